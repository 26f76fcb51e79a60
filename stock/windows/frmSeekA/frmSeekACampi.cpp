// The entry fields of the line-entry dialog: the list and unit selectors, what
// each field does when it is left, the line totals and units, the quantity and
// price formula step, and the dialog as the price proposals see it.
#include <QApplication>
#include <QScopeGuard>

#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "documents/engine/MdCalcDoc.h"
#include "lookup/windows/helpers/MdStd.h"
#include "stock/windows/MdCalcQtaLst.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/engine/MdTotRiga.h"
#include "stock/engine/PrezScar.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

// The list number of a selector entry: "1" ... "9", "0" for list 10.
int numeroListino(const QString& entry) {
  // toInt gives 0 both for "0" and for text that is no integer, so an unreadable entry counts as
  // list 10 too.
  const int n = entry.trimmed().toInt();
  return n == 0 ? 10 : n;
}

QString numeroTesto(double v) { return seeka::Scritto(v); }

}  // namespace

// ---- Selectors ------------------------------------------------------------------------------

void frmSeekA::impostaCombo2(int index) {
  if (index < 0 || index >= Combo2->count()) return;
  // In Qt setCurrentIndex emits no change signal when the index stays the same, so this case has
  // to call the handler itself.
  if (Combo2->currentIndex() == index) {
    // Choosing the entry shown runs the choice as well, which then does nothing
    // when the label names that list already.
    Combo2_Click();
    return;
  }
  Combo2->setCurrentIndex(index);
}

// Refills the line from the article's columns for the chosen list, then has CalcTot rebuild the
// totals from the boxes. With no entry chosen, code "9", the list already shown or no article, it
// returns before touching a field.
void frmSeekA::Combo2_Click() {
  if (Combo2->currentIndex() < 0) return;
  const QString c = vrf->Text().trimmed();
  const QString entry = Combo2->currentText();
  const int n = numeroListino(entry);
  if (c == QLatin1String("9")) return;
  // The label is the record of the list in use: entry "3" gives n = 3 and stops here when the
  // label's index is 2. The label is therefore rewritten below as soon as a change goes through.
  if (IndiceListino(Label2->text()) + 1 == n) return;
  db::Recordset* art = Articolo();
  if (!art) return;
  ErrSection s(QStringLiteral("Sect. Combo2_Click()"));
  s.run([&] {
    // A column the article lacks reads as null, and metti leaves the box alone on null. A box that
    // must not keep the former list's value is therefore set to "0" before metti is called.
    const auto av = [&](const QString& f) { return art->HasField(f) ? art->Value(f) : QVariant(); };
    const auto metti = [&](MaskEdBox* b, const QString& column) {
      const QVariant v = av(column);
      if (!v.isNull()) b->SetText(seeka::Testo(b, seeka::Valore(v)));
    };
    Label2->setText(EtichettaListino(ContestoDaGlobali(), entry, RicarScon));
    const bool acquisto = vrf5->Text().trimmed() == QLatin1String("C");
    if (RicarScon) {
      if (acquisto) {
        metti(MaskEdBox9, QStringLiteral("SCONTO%1").arg(n + 199));
        metti(MaskEdBox12, QStringLiteral("SCONTO%1").arg(n + 203));
      } else {
        metti(MaskEdBox9, ColonneDelListino(n).sconto2);
        metti(MaskEdBox12, ColonneDelListino(n).sconto3);
      }
    } else {
      // Without this zero, a null column would leave the former list's figure in the box, and
      // CalcTot would count it for the new list.
      MaskEdBox3->SetText(QStringLiteral("0"));
      metti(MaskEdBox3, ColonneDelListino(n).ricarico);
    }
    if (!acquisto) {
      if (RicarScon) {
        MaskEdBox2->SetText(QStringLiteral("0"));
        metti(MaskEdBox2, ColonneDelListino(n).prezzo);
        if (vrf6->Text().trimmed() == QLatin1String("2") && Combo1->isEnabled()) {
          // The list price is of the first unit; the second is in use.
          const QString inUso = vrf6->Text();
          // CalcUM passes vrf6 on as the unit in use, so it must read "1" during the call for the
          // price to be taken as one of the first unit. The real unit is put back straight after,
          // because the rest of the dialog reads it.
          vrf6->SetText(QStringLiteral("1"));
          CalcUM();
          vrf6->SetText(inUso);
        }
        MaskEdBox3->SetText(QStringLiteral("0"));
        metti(MaskEdBox3, ColonneDelListino(n).sconto);
        metti(MaskEdBox4, QStringLiteral("VALUTA"));
      }
      if (c == QLatin1String("60")) {
        Denaro prezzo = seeka::Importo(MaskEdBox2->text());
        // The snapshot is taken after the boxes above were refilled, so the formula step works on
        // the new list's values and not on those of the list just left.
        CampiRiga campi = Campi();
        Errore errore;
        // The fields are written back only when the step returns 0; otherwise the boxes keep the
        // plain list values. VisErrore is called in both cases.
        if (PrezScar2(*art, prezzo, false, RicarScon, CnfNumDecD, campi, errore) == 0) {
          // ScriviCampi fills the price box from campi.prezzo, so the computed price must be
          // copied there before the write-back.
          campi.prezzo = prezzo;
          ScriviCampi(campi);
        }
        VisErrore(errore);
      }
    } else {
      // List 1 has columns without a number, the others carry theirs: list 1 reads PREZZ_LIST and
      // SCONTO, list 3 reads PREZZ_LIS3 and SCONTO3. A null column leaves the present price or
      // discount standing.
      metti(MaskEdBox2, n == 1 ? QStringLiteral("PREZZ_LIST") : QStringLiteral("PREZZ_LIS%1").arg(n));
      metti(MaskEdBox3, n == 1 ? QStringLiteral("SCONTO") : QStringLiteral("SCONTO%1").arg(n));
    }
    if (!av(QStringLiteral("CODICE_CAT")).isNull()) MaskEdBox13->SetText(Testo(av(QStringLiteral("CODICE_CAT"))));
    // The article's general category is written first, and the list's own replaces it only when
    // above zero. For list 4 that is CODICE_CAT4; if it is 0, the value of CODICE_CAT stays.
    if (n != 1) {
      const QVariant cat = av(QStringLiteral("CODICE_CAT%1").arg(n));
      if (seeka::Valore(cat) > 0) MaskEdBox13->SetText(Testo(cat));
    }
    CalcTot();
    if (MaskEdBox2->isEnabled() && MaskEdBox2->isVisible()) MaskEdBox2->setFocus();
    return 0;
  });
}

// Moves the line to the other unit. No selection gives scelta 0 and is ignored, as are the unit
// already in use and a quantity that reads as zero.
void frmSeekA::Combo1_Click() {
  const int scelta = Combo1->currentIndex() + 1;
  if (scelta <= 0 || QString::number(scelta) == vrf6->Text().trimmed() || seeka::Numero(MaskEdBox1->text()) == 0) return;
  ErrSection s(QStringLiteral("Sect. Combo1_Click()"));
  s.run([&] {
    // This must come before vrf6 changes: CalcUM needs the old unit from vrf6 together with the
    // new one from Combo1. The quantity then restarts at 1, and the totals follow from the
    // converted price.
    CalcUM();
    vrf6->SetText(QString::number(scelta));
    MaskEdBox1->SetText(QStringLiteral("1"));
    CalcTot();
    Combo2->setEnabled(scelta == 2);
    return 0;
  });
}

// ---- Leaving a field ----------------------------------------------------------------------

int frmSeekA::lasciaNumero(MaskEdBox* b, const QVariant& fallback) {
  // An empty box is no wrong number: each field's own rule fills it.
  if (seeka::Vuota(b->text())) return 0;
  return VrfNum(*b, fallback);
}

// There is no fill for an empty price here, since CalcTot writes the "0" itself, provided the
// quantity box is not empty.
void frmSeekA::MaskEdBox2_LostFocus() {
  if (!MaskEdBox2->isEnabled()) return;
  lasciaNumero(MaskEdBox2, QStringLiteral("0"));
  CalcTot();
}

void frmSeekA::MaskEdBox3_LostFocus() {
  lasciaNumero(MaskEdBox3, QStringLiteral("0"));
  // CalcTot would fill this box as well, but it returns early on an empty quantity; filling it
  // here makes the "0" appear in that case too.
  if (seeka::Vuota(MaskEdBox3->text())) MaskEdBox3->SetText(QStringLiteral("0"));
  CalcTot();
  // When both fields named here are disabled, the focus goes straight to Cmd1. The handlers of
  // MaskEdBox9 and MaskEdBox12 do the same, each testing the one field that comes next.
  if (!MaskEdBox9->isEnabled() && !MaskEdBox4->isEnabled() && Cmd1->isEnabled()) Cmd1->setFocus();
}

void frmSeekA::MaskEdBox9_LostFocus() {
  lasciaNumero(MaskEdBox9, QStringLiteral("0"));
  // CalcTot treats an empty MaskEdBox9 as no value at all. Once the field has been left, it holds
  // an explicit 0 instead.
  if (seeka::Vuota(MaskEdBox9->text())) MaskEdBox9->SetText(QStringLiteral("0"));
  CalcTot();
  if (!MaskEdBox12->isEnabled() && Cmd1->isEnabled()) Cmd1->setFocus();
}

void frmSeekA::MaskEdBox12_LostFocus() {
  lasciaNumero(MaskEdBox12, QStringLiteral("0"));
  if (seeka::Vuota(MaskEdBox12->text())) MaskEdBox12->SetText(QStringLiteral("0"));
  CalcTot();
  if (!MaskEdBox4->isEnabled() && Cmd1->isEnabled()) Cmd1->setFocus();
}

// Keeps this factor above zero: empty or 0 quietly becomes 1, while a negative value brings a
// message, goes back to 1 and keeps the focus here without recalculating.
void frmSeekA::MaskEdBox4_LostFocus() {
  lasciaNumero(MaskEdBox4, QStringLiteral("1"));
  if (seeka::Vuota(MaskEdBox4->text()) || seeka::Numero(MaskEdBox4->text()) == 0) MaskEdBox4->SetText(QStringLiteral("1"));
  if (seeka::Numero(MaskEdBox4->text()) < 0) {
    MsgBox(DizionMsg(223), vbOKOnly, QStringLiteral(" "));
    MaskEdBox4->SetText(QStringLiteral("1"));
    MaskEdBox4->setFocus();
    return;
  }
  // A result other than 0 means that some amount of the line could not be read, which need not be
  // the one in this box.
  if (CalcTot() != 0) {
    MaskEdBox4->SetText(QStringLiteral("1"));
    MaskEdBox4->setFocus();
    MaskEdBox4->selectAll();
  }
}

void frmSeekA::MaskEdBox15_LostFocus() {
  lasciaNumero(MaskEdBox15, QStringLiteral("1"));
  db::Recordset* art = Articolo();
  // An empty factor becomes 1 only for articles flagged NOFATMLT. For the others it stays empty,
  // and CalcTot then passes on no factor.
  if (seeka::Vuota(MaskEdBox15->text()) && art && Vero(art->Value(QStringLiteral("NOFATMLT"))))
    MaskEdBox15->SetText(QStringLiteral("1"));
  if (CnfNoFatMlt == 4 || CnfNoFatMlt == 6) CalcTot();
}

void frmSeekA::MaskEdBox17_LostFocus() {
  db::Recordset* art = Articolo();
  // A missing article or TARA column counts as 0. A box that still reads the article's own value
  // skips the number check below; unreadable or changed text goes through it.
  const double tara = art && art->HasField(QStringLiteral("TARA")) ? seeka::Valore(art->Value(QStringLiteral("TARA"))) : 0;
  bool ok = false;
  const double v = seeka::Numero(MaskEdBox17->text(), &ok);
  if (!ok || v != tara) lasciaNumero(MaskEdBox17, QStringLiteral("0"));
}

void frmSeekA::Text5_LostFocus() {
  if (Text5->isReadOnly()) return;
  ErrSection s(QStringLiteral("Sect. Text5_LostFocus()"));
  s.run([&] {
    if (seeka::Vuota(Text5->Text())) Text5->SetText(QStringLiteral("0"));
    bool ok = false;
    const double p = seeka::Numero(Text5->Text(), &ok);
    if (!ok) throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("frmSeekA"), DizionMsg(223));
    // Text5 is rewritten in the number format of MaskEdBox5, so that cost and unit price show
    // alike.
    Text5->SetText(seeka::Testo(MaskEdBox5, p));
    // The margin is a percentage of the cost: a unit price of 12 in MaskEdBox5 against a cost of
    // 10 gives (12 - 10) / 10 * 100 = 20.00. A cost of 0 is left out because it is the divisor.
    if (MaskEdBox18->isVisible() && p != 0)
      MaskEdBox18->SetText(Format(Arrotonda((seeka::Numero(MaskEdBox5->text()) - p) / p * 100, CnfNumDecD), QStringLiteral("#,##0.00")));
    return 0;
  });
}

// Works the opposite way to Text5_LostFocus: the cost and the percentage typed here produce a new
// price in MaskEdBox2, and CalcTot then rebuilds the totals from it.
void frmSeekA::MaskEdBox18_LostFocus() {
  FermaLampeggio();
  lasciaNumero(MaskEdBox18, QStringLiteral("0"));
  if (seeka::Vuota(MaskEdBox18->text())) MaskEdBox18->SetText(QStringLiteral("0"));
  const Denaro p = seeka::Importo(Text5->Text());
  MaskEdBox2->SetText(seeka::Testo(MaskEdBox2, CalcTotIvato(0, p, seeka::Numero(MaskEdBox18->text()), CnfNumDecD)));
  CalcTot();
}

void frmSeekA::MaskEdBoxOrd_LostFocus() {
  ErrSection s(QStringLiteral("Sect. MaskEdBoxOrd_LostFocus()"));
  s.run([&] {
    // The Tag holds the customer found for the order number, and Ingresso hands it on. Clearing it
    // first means that a zero number, a failed query or an order not found leaves no customer from
    // an earlier lookup.
    MaskEdBoxOrd->Tag.clear();
    const long numero = MaskEdBoxOrd->ClipText().trimmed().toLong();
    const auto& rs = DatListP->Recordset();
    if (numero == 0 || !rs || !rs->IsOpen()) return 0;
    const CondizioneSql q = ClienteOrdineSeekA(qlonglong(numero));
    QString sql = q.sql, none;
    lavoro_ = true;
    const int ok = QueryDB2(DatListP, QString(), sql, none, q.params);
    lavoro_ = false;
    if (ok != 0) return -1;
    const auto& r = DatListP->Recordset();
    if (r->RecordCount() > 0) {
      MaskEdBoxOrd->Tag = Testo(r->Value(QStringLiteral("CODICE_CF")));
      return 0;
    }
    MsgBox(DizionMsg(8) + QStringLiteral(" (") + DizionMsg(1019) + QLatin1Char(')'), vbInformation, kMorvo);
    MaskEdBoxOrd->setFocus();
    MaskEdBoxOrd->setSelection(0, 6);
    return 0;
  });
}

void frmSeekA::MaskEdBoxDT_LostFocus() {
  if (!MaskEdBoxDT->isVisible()) return;
  VrfData(*MaskEdBoxDT, false, 0, 0);
}

// ---- Totals and units -----------------------------------------------------------------------

int frmSeekA::CalcTot() {
  // An empty quantity is no error: the method returns 0 and leaves the totals as they stand.
  // Otherwise it gathers the amounts, and either writes the results or returns -1.
  if (seeka::Vuota(MaskEdBox1->text())) return 0;
  if (seeka::Vuota(MaskEdBox2->text())) MaskEdBox2->SetText(QStringLiteral("0"));
  if (seeka::Vuota(MaskEdBox3->text())) MaskEdBox3->SetText(QStringLiteral("0"));
  if (seeka::Vuota(MaskEdBox4->text())) MaskEdBox4->SetText(QStringLiteral("1"));
  bool ok = true;
  // Failures add up in ok instead of stopping the reading, so several bad fields bring one
  // message.
  const auto leggi = [&](const QString& t) {
    bool good = false;
    const double v = seeka::Numero(t, &good);
    ok = ok && good;
    return v;
  };
  // An empty box becomes nullopt, not 0, so the calculation can tell a value left out from a typed
  // zero.
  const auto facoltativo = [&](MaskEdBox* b) -> std::optional<double> {
    if (seeka::Vuota(b->text())) return std::nullopt;
    return leggi(b->text());
  };
  // The amounts read exactly, as typed; the quantity, rates and factor as numbers.
  const auto importo = [&](const QString& t) {
    Denaro d;
    if (!ImportoDigitato(t, d)) ok = false;
    return d;
  };
  VociRiga v;
  v.quantita = leggi(MaskEdBox1->text());
  v.prezzo = importo(MaskEdBox2->text());
  v.cambio = leggi(MaskEdBox4->text());
  v.sconto1 = leggi(MaskEdBox3->text());
  v.sconto2 = facoltativo(MaskEdBox9);
  v.sconto3 = facoltativo(MaskEdBox12);
  v.fattore = facoltativo(MaskEdBox15);
  v.ricarScon = RicarScon;
  v.codice60 = vrf->Text().trimmed() == QLatin1String("60");
  if (db::Recordset* art = Articolo()) {
    if (art->HasField(QStringLiteral("CODICE_IV1"))) v.codiceIva1 = art->Value(QStringLiteral("CODICE_IV1"));
    if (art->HasField(QStringLiteral("PERC_IV1"))) v.percIva1 = art->Value(QStringLiteral("PERC_IV1"));
  }
  const QString costo = Text5->Text().trimmed();
  // isHidden is used because isVisible is also false while the dialog itself is not yet shown.
  // Text such as ",00" or ".00" counts as no cost, whereas "0.00" does not match the test and is
  // read as an amount.
  if (!costo.isEmpty() && !MaskEdBox18->isHidden() && !costo.startsWith(QLatin1String(",00")) &&
      !costo.startsWith(QLatin1String(".00")))
    v.costo = importo(costo);
  // The result boxes have not been written at this point, so after a failure they still show the
  // previous totals.
  if (!ok) {
    MsgBox(DizionMsg(223), vbOKOnly, QStringLiteral(" "));
    return -1;
  }
  // The leading :: is needed, as a plain CalcTot would name this member function.
  const TotaliRiga t = ::CalcTot(v, RegoleRiga::Di(ContestoDaGlobali()));
  MaskEdBox5->SetText(seeka::Testo(MaskEdBox5, t.unitario));
  MaskEdBox14->SetText(seeka::Testo(MaskEdBox14, t.unitarioIvato));
  // The line totals borrow the formats of the unit price boxes: Text2 follows MaskEdBox5 and Text3
  // follows MaskEdBox14.
  Text2->SetText(seeka::Testo(MaskEdBox5, t.totale));
  Text3->SetText(seeka::Testo(MaskEdBox14, t.totaleIvato));
  // When the calculation gives no margin, the box keeps its present text.
  if (t.margine) MaskEdBox18->SetText(Format(*t.margine, QStringLiteral("#,##0.00")));
  return 0;
}

// Converts only the price in MaskEdBox2. It leaves vrf6 as it is, so a caller that changes the
// unit updates vrf6 after this returns. Without an article the factor is passed as null.
void frmSeekA::CalcUM() {
  ErrSection s(QStringLiteral("Sect. CalcUM()"));
  s.run([&] {
    db::Recordset* art = Articolo();
    CampiRiga campi;
    campi.prezzo = seeka::Importo(MaskEdBox2->text());
    ::CalcUM(campi, vrf6->Text(), Combo1->currentIndex(), art ? art->Value(QStringLiteral("FATTMOLTP")) : QVariant(), CnfNumDecD);
    MaskEdBox2->SetText(seeka::Testo(MaskEdBox2, campi.prezzo));
    return 0;
  });
}

void frmSeekA::HScroll1_Change() {
  const int which = HScroll1->value();
  if (which == 0) return;
  ErrSection s(QStringLiteral("Sect. HScroll1_Change()"));
  s.run([&] {
    (void)which;
    ::CalcQtaLst(HScroll1, MaskEdBox1, MaskEdBox2, MaskEdBox15, Articolo());
    // If the dialog has been unloaded by the time CalcQtaLst returns, nothing more is done with
    // its fields.
    if (unloaded_) return 0;
    salvaRigaInCorso();
    CalcTot();
    // In these two settings a non-zero answer ends the step before Cmd1 is enabled; the quantity
    // and totals have already been updated by then.
    if ((CnfNoFatMlt == 3 || CnfNoFatMlt == 5) && VerMinFattQta()) return 0;
    if (CnfNoFatMlt == 5) Command1->setToolTip(HScroll1->property("Tag").toString());
    Cmd1->setEnabled(true);
    return 0;
  });
}

// ---- The dialog as the price proposals see it ------------------------------------------------

IngressoPrezzo frmSeekA::Ingresso() {
  IngressoPrezzo in;
  in.codice = vrf->Text().trimmed();
  in.unitaInUso = vrf6->Text().trimmed();
  in.magazzino = vrf8->Text().trimmed();
  in.ricarScon = RicarScon;
  // The header is read only when it stands on a record. Otherwise its members keep the defaults of
  // IngressoPrezzo, and a column it lacks arrives as null.
  if (db::Recordset* h = TestataChiamante(); h && !h->Eof() && !h->Bof()) {
    const auto hv = [&](const char* f) { return h->HasField(QLatin1String(f)) ? h->Value(QLatin1String(f)) : QVariant(); };
    in.TIPO_CAUS = Testo(hv("TIPO_CAUS")).trimmed();
    in.CLFR_CAUS = Testo(hv("CLFR_CAUS")).trimmed();
    in.testata.CODICE_CF = hv("CODICE_CF");
    in.testata.CODICE_CFF = hv("CODICE_CFF");
    in.testata.CODICE_MRC = hv("CODICE_MRC");
    in.testata.DATA = hv("DATA");
    in.testata.PREZZ_LIST = hv("PREZZ_LIST");
  }
  in.senzaRicercaVariante = seeka::Vuota(MaskEdBox11->text());
  in.sceltaUnita = Combo1->isEnabled();
  // Combo1 gives -1 when nothing is selected, which is passed on as 0, the first entry.
  in.unitaScelta = Combo1->currentIndex() < 0 ? 0 : Combo1->currentIndex();
  in.articoloBloccato = bloccoArticolo;
  in.ditta = ContestoDaGlobali();
  // A change of the article row the dialog holds is saved under its record lock.
  in.salvaArticolo = [](db::Recordset& articolo) {
    int mode = 1;
    QString none;
    bool noLock = false;
    return BlockDBAdo(mode, articolo, none, noLock) == 0;
  };
  // An empty Tag means that no order was matched by MaskEdBoxOrd_LostFocus, and it is passed as
  // null rather than as an empty text.
  in.clienteOrdine = MaskEdBoxOrd->Tag.isEmpty() ? QVariant() : QVariant(MaskEdBoxOrd->Tag);
  return in;
}

// Takes a snapshot of the fields that ScriviCampi can write back. The two must stay in step: a
// member added to just one of them is lost or reset on the round trip through a price step.
CampiRiga frmSeekA::Campi() {
  CampiRiga c;
  // Empty boxes become null so that ScriviCampi can leave them empty again instead of showing a 0.
  const auto opt = [](MaskEdBox* b) { return seeka::Vuota(b->text()) ? QVariant() : QVariant(seeka::Numero(b->text())); };
  c.quantita = seeka::Numero(MaskEdBox1->text());
  c.prezzo = seeka::Importo(MaskEdBox2->text());
  c.sconto = seeka::Numero(MaskEdBox3->text());
  c.sconto2 = seeka::Numero(MaskEdBox9->text());
  c.sconto3 = seeka::Numero(MaskEdBox12->text());
  c.cambio = opt(MaskEdBox4);
  c.categoria = opt(MaskEdBox13);
  c.fattore = opt(MaskEdBox15);
  // With no cost typed the member stays unset, and ScriviCampi then clears Text5.
  if (!seeka::Vuota(Text5->Text())) c.costo = seeka::Importo(Text5->Text());
  c.margine = MaskEdBox18->text();
  c.var = Text1->Text();
  c.var1 = Text4->Text();
  c.sceltaVarianti = !Command2->isHidden();
  c.variantiScelte = Command2->text();
  c.nomeListino = Label2->text();
  c.prezziParte = Label2->property("Tag").toString() == QLatin1String("Lis.Cli.");
  // The interval of the running timer stands for the price warning, and 0 means that none is
  // active.
  c.avvisoPrezzo = Timer1->isActive() ? Timer1->interval() : 0;
  c.listinoScelto = Combo2->currentIndex();
  c.fornitore = vrf1->Text();
  c.codiceParte = vrf3->Text();
  c.noteFornitore = vrfdati->Text();
  c.prezzoModificabile = MaskEdBox2->isEnabled();
  c.etichettaCostoVisibile = !Label16->isHidden();
  c.costoVisibile = !Text5->isHidden();
  c.costoBloccato = Text5->isReadOnly();
  c.margineVisibile = !MaskEdBox18->isHidden();
  return c;
}

// Puts a set of fields back into the dialog without calling CalcTot itself, so the caller has to
// refresh the totals, as Combo2_Click does.
void frmSeekA::ScriviCampi(const CampiRiga& c) {
  const auto num = [](MaskEdBox* b, double v) { b->SetText(seeka::Testo(b, v)); };
  const auto opt = [](MaskEdBox* b, const QVariant& v) {
    b->SetText(v.isNull() ? QString() : seeka::Scritto(seeka::Valore(v)));
  };
  // The comparison is by value, so a quantity that has not changed keeps the text as it was typed.
  if (seeka::Numero(MaskEdBox1->text()) != c.quantita) MaskEdBox1->SetText(numeroTesto(c.quantita));
  MaskEdBox2->SetText(seeka::Testo(MaskEdBox2, c.prezzo));
  num(MaskEdBox3, c.sconto);
  num(MaskEdBox9, c.sconto2);
  num(MaskEdBox12, c.sconto3);
  opt(MaskEdBox4, c.cambio);
  opt(MaskEdBox13, c.categoria);
  opt(MaskEdBox15, c.fattore);
  Text5->SetText(c.costo ? seeka::Testo(MaskEdBox5, *c.costo) : QString());
  MaskEdBox18->SetText(c.margine);
  Text1->SetText(c.var);
  Text4->SetText(c.var1);
  Command2->setVisible(c.sceltaVarianti);
  Command2->setText(c.variantiScelte);
  Label2->setText(c.nomeListino);
  // Campi reads this property back as prezziParte, so the marker text must be the same in both
  // places.
  Label2->setProperty("Tag", c.prezziParte ? QStringLiteral("Lis.Cli.") : QString());
  // A value of 0 starts nothing, but it does not stop a warning already running either.
  if (c.avvisoPrezzo > 0)
    AvviaLampeggio(c.avvisoPrezzo);
  if (c.listinoScelto >= 0 && c.listinoScelto < Combo2->count() && c.listinoScelto != Combo2->currentIndex()) {
    // Without the blocker the new index would count as a choice of list, and Combo2_Click could
    // overwrite the prices and discounts just written.
    const QSignalBlocker quiet(Combo2);
    Combo2->setCurrentIndex(c.listinoScelto);
  }
  vrf1->SetText(c.fornitore);
  vrf3->SetText(c.codiceParte);
  vrfdati->SetText(c.noteFornitore);
  MaskEdBox2->setEnabled(c.prezzoModificabile);
  Label16->setVisible(c.etichettaCostoVisibile);
  Text5->setVisible(c.costoVisibile);
  Text5->setReadOnly(c.costoBloccato);
  MaskEdBox18->setVisible(c.margineVisibile);
}

