/*
 * Posts the line confirmed in the article dialog to the document of the window that called it.
 * RigaDaDialogo turns the dialog's texts into typed values, PostaRigaDocumento checks the article,
 * runs the posting as often as its questions require and then updates the caller's rows, totals
 * and the dialog, and PostaContoLavoro does a shorter run for work definitions. Both work on the
 * caller's own head and rows recordsets, which must be open, with a current head row. The head's
 * weights are saved before posting and put back whenever the line is not kept.
 * RegistraPostingRighe hands the two functions over as callbacks.
 */
#include "stock/windows/frmSeekA/ConfermaRiga.h"

#include <algorithm>

#include "core/windows/MdCaselle.h"

#include <QLineEdit>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/Spazz1.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/engine/CancArtt.h"
#include "stock/engine/MdPostaRiga.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/engine/PropostaPrezzo.h"
#include "stock/windows/frmSeekA/RegistraRiga.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// The leading digits of a code text ("120*" is 120).
qlonglong codiceDi(const QString& t) {
  QString d;
  for (const QChar c : t.trimmed()) {
    if (!c.isDigit()) break;
    d.append(c);
  }
  // Without a leading digit d is empty and the result is 0, as for "A12"; a number too long for
  // qlonglong gives 0 as well.
  return d.toLongLong();
}

// Keeps an empty box apart from a typed 0: the first gives no value, the second the value 0.
std::optional<double> opzionale(const QString& text) {
  return seeka::Vuota(text) ? std::nullopt : std::optional<double>(seeka::Numero(text));
}

// The purchase list (1 to 4) the list label "(n°) ..." names; 0 none.
int listaAcquisto(const QString& label) {
  if (label.startsWith(QLatin1String("(1°)"))) return 1;
  // The character after the bracket decides: "(3°) ..." gives 3, and a label with no digit there
  // gives 0.
  if (label.size() > 1 && label.at(1).isDigit()) return label.at(1).digitValue();
  return 0;
}

// Hands out a recordset of the caller or throws, so the code after it needs no tests. With
// corrente a current row is required too: the head must have one, while the rows may still be
// empty.
db::Recordset& aperto(DataControl* dc, const char* name, const QString& code, bool corrente) {
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QLatin1String(name), code);
  db::Recordset& rs = *dc->Recordset();
  if (corrente && (rs.Eof() || rs.Bof()))
    throw MorvoError(ERR_NO_CURRENT_RECORD, QLatin1String(name),
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  return rs;
}

// The weights of the head as they were, for a line that is not kept.
struct PesiTesta {
  // Notes whether the head was already being edited, and its three values if the columns exist. It
  // must be built before the first posting attempt, as it keeps what it finds at that moment.
  explicit PesiTesta(db::Recordset& h) : head(h), mode(h.EditMode()) {
    for (const char* f : {"NUMCOLLI", "PESO", "TARA"})
      if (h.HasField(QLatin1String(f))) values.append({QLatin1String(f), h.Value(QLatin1String(f))});
  }
  // Two ways back. If the head was not in editing, the whole edit the posting began is cancelled.
  // If it was, only the three weights return to their old values, so other changes the user has
  // not saved yet survive.
  void ripristina() {
    if (mode == db::adEditNone) {
      if (head.EditMode() != db::adEditNone) head.CancelUpdate();
      return;
    }
    for (const auto& [f, v] : values) head.SetValue(f, v);
  }
  db::Recordset& head;
  int mode;
  QVector<QPair<QString, QVariant>> values;
};

double valoreCasella(QLineEdit* b) { return b ? seeka::Numero(b->text()) : 0; }

// A totals box's amount, read exactly from the user's form (what is no number is 0).
Denaro importoCasella(QLineEdit* b) {
  Denaro d;
  if (b && !ImportoDigitato(b->text(), d)) d = Denaro();
  return d;
}
// An amount into a totals box at the places of its pattern ("#,##0.00": 2), without a
// pattern at `decimali`.
void scriviImporto(QLineEdit* b, const Denaro& v, int decimali) {
  if (!b) return;
  const QString f = b->property("Format").toString();
  int posti = decimali;
  if (!f.isEmpty()) {
    const qsizetype punto = f.indexOf(QLatin1Char('.'));
    // A pattern without a point means no decimals, whatever decimali says: "#,##0" writes whole
    // amounts. After the point both 0 and # count, so "#,##0.0#" gives 2.
    posti = 0;
    if (punto >= 0)
      for (qsizetype i = punto + 1; i < f.size() && (f.at(i) == QLatin1Char('0') || f.at(i) == QLatin1Char('#')); ++i) ++posti;
  }
  const QString t = TestoImporto(v, posti);
  // The program's own boxes are filled through their SetText, and only a plain QLineEdit through
  // setText.
  if (auto* m = qobject_cast<MaskEdBox*>(b))
    m->SetText(t);
  else if (auto* x = qobject_cast<TextBox*>(b))
    x->SetText(t);
  else
    b->setText(t);
}

// The caller's rows shown again, on the row the posting wrote last.
void righeDopo(DataControl* dc, qlonglong sqz) {
  dc->Refresh();
  const auto& rs = dc->Recordset();
  if (!rs || rs->RecordCount() == 0) return;
  // Without a key, or with one not found among the refreshed rows, the last row becomes current;
  // PostaContoLavoro passes 0 to get this.
  if (sqz > 0) {
    rs->FindKey(QStringLiteral("SQZ"), sqz);
    if (!rs->Eof()) return;
  }
  rs->MoveLast();
}

// Whether the article's state lets it into a document of the head's cause.
bool statoAmmesso(const QVariant& stato, const QString& tipo, const QString& clfr) {
  const int s = stato.isNull() ? 0 : stato.toInt();
  // A null state counts as 0. States 0 and 3 pass for every cause, 1 only for the customer's side
  // and 2 only for the supplier's, and other states are refused. The letter C differs by field: in
  // clfr it is the customer, in tipo a supplier's cause. State 1 with type X and clfr F is
  // therefore refused.
  if (s == 0 || s == 3) return true;
  const bool cliente = (tipo == QLatin1String("X") && clfr == QLatin1String("C")) || tipo == QLatin1String("S") || tipo == QLatin1String("P");
  const bool fornitore = (tipo == QLatin1String("X") && clfr == QLatin1String("F")) || tipo == QLatin1String("C");
  return (s == 1 && cliente) || (s == 2 && fornitore);
}

// The caller's rows as the posting opens them again: its statement, its document's
// catalog and the row it stands on.
RigheChiamante righeDi(DataControl* dc, db::Recordset& own) {
  RigheChiamante r;
  // Statement and parameters are chosen by the same test, so they come from the same source, the
  // control or its recordset, and always match.
  r.sql = dc->RecordSource().isEmpty() ? own.Source() : dc->RecordSource();
  r.params = dc->RecordSource().isEmpty() ? own.Params() : dc->RecordParams();
  r.catalogo = dc->ConnectionString().catalog.isEmpty() ? own.Info().catalog : dc->ConnectionString().catalog;
  r.fuori = own.Eof() || own.Bof() || own.RecordCount() == 0;
  r.haSqz = own.HasField(QStringLiteral("SQZ"));
  // The key is read only when there is a current row and the column exists; otherwise fuori or
  // haSqz says why it is missing.
  if (!r.fuori && r.haSqz) r.sqz = own.Value(QStringLiteral("SQZ"));
  return r;
}

}  // namespace

// Converts without checking: the decision whether the line is acceptable is left to the posting.
// The texts come as typed in the dialog, and the article number is passed separately.
RigaDaPostare RigaDaDialogo(const RigaSeekA& d, qlonglong articolo) {
  RigaDaPostare r;
  r.codiceChiamante = d.vrf;
  r.articolo = articolo;
  r.magazzino = d.vrf8;
  r.quantita = seeka::Numero(d.MaskEdBox1);
  r.prezzoListino = seeka::Importo(d.MaskEdBox2);
  r.sconto = seeka::Numero(d.MaskEdBox3);
  // The second and third discounts and the factor may be absent, unlike the first discount, where
  // an empty box has no separate meaning.
  r.sconto2 = opzionale(d.MaskEdBox9);
  r.sconto3 = opzionale(d.MaskEdBox12);
  r.fattore = opzionale(d.MaskEdBox15);
  r.cambio = seeka::Numero(d.MaskEdBox4);
  r.netto = seeka::Importo(d.MaskEdBox5);
  r.ricarScon = d.RicarScon;
  // The second unit counts only if it is selected and the unit box is enabled.
  r.secondaUnita = d.vrf6.trimmed() == QLatin1String("2") && d.Combo1Enabled;
  r.fornitore = codiceDi(d.vrf1);
  // The closing asterisk is a mark and not part of the code: "120*" gives supplier 120 with this
  // flag set.
  r.prezzoAlFornitore = d.vrf1.trimmed().endsWith(QLatin1Char('*'));
  r.condizioneFornitore = listaAcquisto(d.Label2);
  // The two characters after the bracket give the list number, so "(12)" is 12; the customer's own
  // list, known by the label's tag, is 99.
  r.listino = d.Label2Tag == QLatin1String("Lis.Cli.") ? 99 : int(Val(d.Label2.mid(1, 2)));
  r.categoria = qlonglong(Val(d.MaskEdBox13));
  r.var = d.Text1;
  r.var1 = d.Text4;
  // "Variants" is the button's neutral caption; any other text on a visible button is the choice
  // made.
  if (d.Command2Visible && d.Command2Caption != QLatin1String("Variants")) r.variantiScelte = d.Command2Caption;
  // The second variant is passed on only if the grid has more than one row; with a single row it
  // is left empty.
  for (const CelleVarianti::Cella& c : d.GridVar.Piene())
    r.celle.append({c.var, d.GridVar.righe > 1 ? c.var1 : QString(), c.quantita});
  r.quantitaVx = d.GridVar.Vx();
  if (!seeka::Vuota(d.Text5)) r.costo = seeka::Importo(d.Text5);
  // An untouched mask is not a date: "__-__-__" without dashes and underscores is empty and leaves
  // the field unset. A typed 05-03-24 is passed as 050324.
  if (d.MaskEdBoxDTVisible && !seeka::Vuota(QString(d.MaskEdBoxDT).remove(QLatin1Char('-')).remove(QLatin1Char('_'))))
    r.dataConsegna = QString(d.MaskEdBoxDT).remove(QLatin1Char('-'));
  r.ordineCliente = qlonglong(Val(d.MaskEdBoxOrd));
  r.clienteOrdine = qlonglong(Val(d.MaskEdBoxOrdTag.toString()));
  r.codice1 = d.vrf3;
  r.codiceDellaParte = d.CodiceParte;
  r.noteFornitore = d.vrfdati;
  r.datiAggiuntivi = d.Command1ToolTip;
  r.forzaStrati = d.vrf2.trimmed() == QLatin1String("1");
  r.note = d.Note;
  r.distinta = d.DistintaBase;
  r.materiali = d.Materiali;
  r.lingua = d.LinguaIndice;
  return r;
}

// The returned function keeps the bare pointer and does not own the window, so it may be called
// only while the window exists. PostaRigaDocumento uses it within its own run.
InserisciRiga InserimentoNellaFinestra(Spazz1Finestra* finestra) {
  return [finestra](db::Recordset& righe, const QString& codice, const QVariantMap& valori) {
    QString code = codice, field = QStringLiteral("NUMERO_DOC"), key = QStringLiteral("NUMERO_DOC");
    int leftCol = 0;
    Spazz1(finestra, code, field, key, valori, righe, leftCol);
  };
}

int PostaRigaDocumento(frmSeekA& dialog, ChiamanteSeekA& caller, const RigaSeekA& rigaData) {
  const QString code = rigaData.vrf.trimmed();
  ErrSection s(QStringLiteral("Sect. Cmd1_Click() - Process execution ..."));
  // Stays -1 until the last step. The returns of 0 inside the section only end it, so a refused
  // article or a failed posting still reaches the dialog as -1.
  int esito = -1;
  s.run([&] {
    db::Recordset* articolo = dialog.Articolo();
    if (!articolo) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    DataControl* headDc = caller.DatMov();
    DataControl* rowsDc = caller.DatMovv();
    db::Recordset& head = aperto(headDc, "DatMov", code, true);
    db::Recordset& own = aperto(rowsDc, "DatMovv", code, false);
    const QString tipo = head.HasField(QStringLiteral("TIPO_CAUS")) ? Testo(head.Value(QStringLiteral("TIPO_CAUS"))).trimmed().toUpper() : QString();
    const QString clfr = head.HasField(QStringLiteral("CLFR_CAUS")) ? Testo(head.Value(QStringLiteral("CLFR_CAUS"))).trimmed().toUpper() : QString();
    // An article marked as an assembly cannot be posted as a line; the user is told and nothing is
    // written.
    if (Vero(articolo->Value(QStringLiteral("ASSIEME")))) {
      MsgBox(DizionMsg(239), vbInformation, kMorvo);
      return 0;
    }
    if (!statoAmmesso(articolo->Value(QStringLiteral("STATO")), tipo, clfr)) {
      MsgBox(DizionMsg(1531), vbInformation, kMorvo);
      return 0;
    }
    // A row of the caller being edited is saved first, as the caller would on leaving it.
    if (rowsDc->Tag().trimmed() != QLatin1String("0") && own.EditMode() != db::adEditNone) {
      QString none;
      bool flag = false;
      int mode = 1;
      if (BlockDBAdo(mode, own, none, flag) != 0) return 0;
    }
    // The net amount has to be computed before the dialog is read below, or the line would be
    // posted with an empty one.
    if (seeka::Vuota(dialog.MaskEdBox5->text())) dialog.CalcTot();
    RigaSeekA riga = dialog.RigaCorrente();
    riga.vrf = code;
    const ContestoDitta ditta = ContestoDaGlobali();
    const qlonglong numero = articolo->Value(QStringLiteral("NUMERO")).toLongLong();
    IngressoMg in;
    in.riga = RigaDaDialogo(riga, numero);
    in.chiamante = caller.TagChiamante();
    in.scontoTestata = valoreCasella(caller.Casella(QStringLiteral("MaskEdBox201")));
    // The tag "0" says that the caller's rows have no current one to respect; for the same reason
    // the saving above is skipped.
    in.righeSenzaCorrente = rowsDc->Tag().trimmed() == QLatin1String("0");
    in.inserisciRiga = InserimentoNellaFinestra(dynamic_cast<Spazz1Finestra*>(caller.FinestraChiamante()));
    // The configured decimals are held between 0 and what Denaro can carry before rounding.
    const Denaro netto = seeka::Importo(riga.MaskEdBox5).arrotondato(std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali));
    // Taken before the first attempt, when the head still has the user's values.
    PesiTesta pesi(head);
    EsitoMg out;
    Errore erroreUpv;
    bool upvFallita = false;
    OpzioniChiedi chiedi;
    // A question interrupts an attempt that may already have changed the head's weights. They are
    // put back first, so the next attempt starts from the same figures and does not add the line
    // twice.
    chiedi.primaDiChiedere = [&] { pesi.ripristina(); };
    chiedi.mostra = false;  // the line's own ending below
    const int r = ChiediERipeti(in.risposte, out, [&] {
      // Each attempt starts from an empty result, or warnings and totals of the interrupted one
      // would remain. The answers live in in.risposte, outside this function, and so carry over.
      out = EsitoMg{};
      erroreUpv = Errore{};
      upvFallita = false;
      int esito = -1;
      {
        // The inner block ends the wait cursor before a question is shown.
        PointerGuard wait(PointerGuard::Hourglass);
        try {
          UltPVend v;
          v.cliente = riga.vrf7;
          v.listino = in.riga.prezzoListino;
          v.sconRicar = float(in.riga.sconto);
          v.sconto1 = in.riga.sconto2 ? QVariant(*in.riga.sconto2) : QVariant();
          v.sconto2 = in.riga.sconto3 ? QVariant(*in.riga.sconto3) : QVariant();
          v.fatMlt1 = in.riga.fattore ? QVariant(*in.riga.fattore) : QVariant();
          v.netto = netto;
          v.ricarScon = riga.RicarScon;
          v.quantita = in.riga.quantita;
          v.tipoDoc = TipoDocUltPVend(ContestoDaGlobali(), code);
          v.colonnaNumero = QStringLiteral("NUMERO");
          v.codice1 = riga.vrf3;
          esito = PostaRigaSeekA(Catalogo::Articoli().info(), ditta, righeDi(rowsDc, own), head, in, out, v,
                                 riga.UltimiPrezziAbilitato, *articolo, upvFallita, erroreUpv);
        } catch (const MorvoError& e) {
          VisErrSect(e, s.text());
          esito = -1;
          // After an exception no question may stay pending, or the user would be asked and the
          // posting tried again.
          out.domanda = 0;
        }
      }
      return esito;
    }, chiedi);
    // The failures are told once the transaction has ended.
    if (r != 0) VisErrore(out.errore);
    // The last prices have their own error, told even when the line itself was written.
    VisErrore(erroreUpv);
    if (r != 0) {
      pesi.ripristina();
      for (const QString& a : out.avvisi) MsgBox(a, vbInformation, kMorvo);
      // When the price is what stopped the line, it is selected ready to be typed over, provided
      // its box is visible.
      if (out.fuocoListino && riga.MaskEdBox2Visible) {
        dialog.MaskEdBox2->selectAll();
        dialog.MaskEdBox2->setFocus();
      }
      return 0;
    }
    // The line is written: the caller and the dialog show it.
    righeDopo(rowsDc, out.ultimaRiga);
    if (out.tracciabilita)
      if (DataControl* t = caller.DatTracc(); t && t->Recordset()) t->Refresh();
    if (out.totali) {
      QLineEdit* costo = caller.Casella(QStringLiteral("MaskEdBox5"));
      QLineEdit* imponibile = caller.Casella(QStringLiteral("MaskEdBox6"));
      QLineEdit* iva = caller.Casella(QStringLiteral("MaskEdBox101"));
      QLineEdit* totale = caller.Casella(QStringLiteral("MaskEdBox100"));
      // The boxes' amounts and the line's, added exactly.
      const int dec = std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali);
      // Both sums are taken before any box is written, since the total below uses them unrounded
      // by the boxes' patterns.
      const Denaro nuovoImponibile = importoCasella(imponibile) + out.imponibile, nuovaIva = importoCasella(iva) + out.iva;
      scriviImporto(costo, importoCasella(costo) + out.costo, dec);
      scriviImporto(imponibile, nuovoImponibile, dec);
      scriviImporto(iva, nuovaIva, dec);
      // The total adds the rounded amounts so that it agrees with the two shown. With 2 decimals,
      // 10.004 and 2.204 give 10.00 + 2.20 = 12.20, where rounding their sum 12.208 would give
      // 12.21.
      scriviImporto(totale, nuovoImponibile.arrotondato(dec) + nuovaIva.arrotondato(dec), dec);
    }
    // RigaDaDialogo reads a "1" here as forzaStrati, so a forced posting leaves the mark set in
    // the dialog.
    dialog.vrf2->SetText(out.forzata ? QStringLiteral("1") : riga.vrf2);
    // If only a portion was posted, the dialog shows the quantity, exchange rate and net amount
    // the posting returned in place of the typed ones.
    if (out.porzione) {
      dialog.MaskEdBox1->SetText(seeka::Scritto(out.quantita));
      dialog.MaskEdBox4->SetText(seeka::Scritto(out.cambio));
      dialog.MaskEdBox5->SetText(seeka::Scritto(out.netto));
    }
    // The list shows the article's stock as the line left it.
    try {
      if (dialog.Articolo()) dialog.Articolo()->Resync();
    } catch (const MorvoError&) {
      // The list keeps what it showed; the next search reads it again.
    }
    for (const QString& a : out.avvisi) MsgBox(a, vbInformation, kMorvo);
    esito = 0;
    return 0;
  });
  return esito;
}

// Follows the same outline as PostaRigaDocumento but makes a single attempt, with no questions, no
// check of the article's state and no totals to update. The result is that of the posting itself,
// or -1 if it was never reached.
int PostaContoLavoro(frmSeekA& dialog, ChiamanteSeekA& caller, const RigaSeekA& riga) {
  const QString code = riga.vrf.trimmed();
  ErrSection s(QStringLiteral("Sect. Cmd1_Click() - To Work definitions ..."));
  int esito = -1;
  s.run([&] {
    db::Recordset* articolo = dialog.Articolo();
    if (!articolo) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    DataControl* headDc = caller.DatMov();
    DataControl* rowsDc = caller.DatMovv();
    db::Recordset& head = aperto(headDc, "DatMov", code, true);
    db::Recordset& own = aperto(rowsDc, "DatMovv", code, false);
    IngressoDistinta in;
    in.operazione = 2;
    in.tipo = head.HasField(QStringLiteral("TIPO_CAUS")) ? Testo(head.Value(QStringLiteral("TIPO_CAUS"))) : QString();
    in.quantita = seeka::Numero(riga.MaskEdBox1);
    in.articolo = articolo->Value(QStringLiteral("NUMERO"));
    in.magazzino = riga.vrf8;
    in.chiamante = dialog.Tag;
    const ContestoDitta ditta = ContestoDaGlobali();
    EsitoDistinta out;
    // Starts as a failure and returns to it on an exception, so the rows below are refreshed only
    // after a posting that really ended with 0.
    int r = -1;
    {
      PointerGuard wait(PointerGuard::Hourglass);
      try {
        r = PostaContoLavoroSeekA(Catalogo::Articoli().info(), ditta, righeDi(rowsDc, own), head, in, out);
      } catch (const MorvoError& e) {
        VisErrSect(e, s.text());
        r = -1;
      }
    }
    if (r != 0) VisErrore(out.errore);
    if (r == 0) righeDopo(rowsDc, 0);
    // The warnings are shown after a failure too, following the error.
    for (const QString& a : out.avvisi) MsgBox(a, vbInformation, kMorvo);
    esito = r;
    return 0;
  });
  return esito;
}

void RegistraPostingRighe() {
  RegistrazioneRiga r;
  r.postaRiga = PostaRigaDocumento;
  r.postaContoLavoro = PostaContoLavoro;
  RegistraRegistrazioneRiga(std::move(r));
}
