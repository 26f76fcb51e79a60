// The quantity of the line-entry dialog: entering and typing it, and the check
// that runs when it is left (open supplier orders, variant and batch boxes, the
// load-document reference, availability, packs, reorder and minimum invoicing
// quantities, units, lists and price proposal, VAT and discounts), and the
// blinking notice.
#include <QApplication>
#include <QScopeGuard>
#include <QTime>

#include "articles/engine/MdArticoli.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/engine/PrezCar.h"
#include "stock/engine/PrezScar.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

// A check that ended early: the cursor is back where the user must act.
struct Fine {};

// A data control of the dialog on a statement; a failure is the check's to report.
void rileggi(DataControl* dc, bool& lavoro, const CondizioneSql& q) {
  // The flag is raised before the statement is set, and the scope guard lowers it on every way
  // out, so a Refresh that throws cannot leave the dialog marked as working. It ends false
  // whatever it was before, so one reading must not be nested in another.
  lavoro = true;
  const auto fine = qScopeGuard([&] { lavoro = false; });
  dc->SetRecordSource(q.sql, q.params);
  dc->Refresh();
}

}  // namespace

// Null means that no caller matches the code in vrf. A caller that is found but has no open DatMov
// is an error and throws. The recordset stays the property of the caller's data control, so the
// pointer is for use at once and not for keeping.
db::Recordset* frmSeekA::TestataChiamante() const {
  ChiamanteSeekA* c = TrovaChiamanteSeekA(vrf->Text());
  if (!c) return nullptr;
  DataControl* dc = c->DatMov();
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QStringLiteral("DatMov"), vrf->Text());
  return dc->Recordset().get();
}

// ---- Entering and typing ----------------------------------------------------------------

bool frmSeekA::chiamanteRaggiungibile() const {
  // A caller that cannot be found is reported once, by the check that leaves the quantity.
  if (CodiceSeekATra(vrf->Text(), {"999", "400", "401", "402", "403", "2003", "2020", "3004"})) return true;
  // A missing caller and a thrown MorvoError both become false here, so entering the quantity just
  // skips the variant work and leaves the message to the check on leaving.
  try {
    return TestataChiamante() != nullptr;
  } catch (const MorvoError&) {
    return false;
  }
}

// The check puts the focus back on this box while controllo_ is up; without the first test that
// would run the entry steps in the middle of the check. Code 999 skips the whole block on last
// prices and the grid.
void frmSeekA::MaskEdBox1_GotFocus() {
  if (controllo_) return;
  if (!Articolo()) {
    MsgBox(DizionMsg(5), vbOKOnly, QStringLiteral(" "));
    return;
  }
  const QString c = vrf->Text().trimmed();
  ErrSection s(QStringLiteral("Sect. MaskEdBox1_GotFocus()"));
  s.run([&] {
    if (c != QLatin1String("999")) {
      if (seeka::Valore(vrf7->Text()) > 0) AbilitaUltimiPrezzi(false);
      // With CnfNoFatMlt 3 or 5 a disabled HScroll1 ends the entry here, before the default
      // quantity is written and the text selected.
      if ((CnfNoFatMlt == 3 || CnfNoFatMlt == 5) && !HScroll1->isEnabled()) return 0;
      if (CnfNoFatMlt != 3 && CnfNoFatMlt != 5 && GridSeekA->DataChanged()) {
        // The cell being edited goes into its row, as a move away and back would do.
        GridSeekA->CommitEdit();
        salvaRigaInCorso();
        // Saving may leave no current article. The list is then read again with lavoro_ raised,
        // the same flag that rileggi uses around its own readings.
        if (!Articolo()) {
          lavoro_ = true;
          DatSeekA->Refresh();
          lavoro_ = false;
        }
      }
    }
    // An empty quantity starts at 1. With CnfNoFatMlt 3 it goes back to 1 at every entry, so a 7
    // typed earlier is lost when the box is entered again.
    if (seeka::Vuota(MaskEdBox1->text()) || CnfNoFatMlt == 3) MaskEdBox1->SetText(QStringLiteral("1"));
    if (!CodiceSeekATra(c, {"999", "3004", "4000", "40000"}) && chiamanteRaggiungibile()) {
      controllo_ = true;  // the grid's own boxes are no leaving of the quantity
      ElabVariante(Varianti());
      controllo_ = false;
    }
    // A quantity found through DatCodQta replaces both the default 1 and anything typed, but only
    // when the recordset is open and stands on a row.
    if (qtaDaCodice && DatCodQta->Recordset() && DatCodQta->Recordset()->IsOpen() && !DatCodQta->Recordset()->Eof() &&
        !DatCodQta->Recordset()->Bof() && DatCodQta->Recordset()->RecordCount() > 0)
      MaskEdBox1->SetText(Testo(DatCodQta->Recordset()->Value(QStringLiteral("QUANTITA"))));
    // A check that gets through leaves Cmd1 enabled. Coming back to the quantity in that state
    // opens the boxes that follow it again; MaskEdBox3 is left as it is for code 9 and under
    // CnfNoSconti1.
    if (Cmd1->isEnabled()) {
      Command2->hide();
      if (!CodiceSeekATra(c, {"999", "400", "401", "402", "403", "2003", "2020", "4000"})) {
        MaskEdBox2->setEnabled(true);
        MaskEdBox4->setEnabled(true);
        if (c != QLatin1String("9") && !CnfNoSconti1) MaskEdBox3->setEnabled(true);
      }
    }
    // The selection is repeated from the event queue because a mouse click that gives the focus
    // goes on to place the cursor and would drop a selection made now. QPointer covers a box
    // destroyed before the call runs, hasFocus a focus that has already moved on.
    QPointer<MaskEdBox> b(MaskEdBox1);
    QMetaObject::invokeMethod(
        this, [b] {
          if (b && b->hasFocus()) b->selectAll();
        },
        Qt::QueuedConnection);
    MaskEdBox1->selectAll();
    return 0;
  });
}

// Runs at each change of the text, also when the program writes it. MaskEdBox9, MaskEdBox12,
// MaskEdBox15 and the two labels are closed here but not opened again: passiQuantita does that,
// according to the configuration.
void frmSeekA::MaskEdBox1_Change() {
  const QString c = vrf->Text().trimmed();
  if (!seeka::Vuota(MaskEdBox1->text()) &&
      !CodiceSeekATra(c, {"999", "400", "401", "402", "403", "2003", "2020", "3004", "4000"})) {
    MaskEdBox2->setEnabled(true);
    MaskEdBox4->setEnabled(true);
    if (c != QLatin1String("9") && !CnfNoSconti1) MaskEdBox3->setEnabled(true);
    if (MaskEdBoxDT->isVisible()) MaskEdBoxDT->setEnabled(true);
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox9, MaskEdBox12, MaskEdBox15,
                                                       Label8, Label12})
      w->setEnabled(false);
  }
}

// ---- The check ----------------------------------------------------------------------------

void frmSeekA::MaskEdBox1_LostFocus() {
  // The check opens message boxes and moves the focus, and each of these makes the quantity lose
  // it again. controllo_ turns those inner calls away, so one leaving gives one check.
  if (controllo_ || unloaded_) return;
  controllo_ = true;
  controllaQuantita();
  controllo_ = false;
}

// VrfNum first makes sure of a number, then the caller is looked up, then the codes that work
// without a document leave with Cmd1 enabled. The others go through passiQuantita, where Fine is
// an orderly stop and any other exception is reported and tried again.
void frmSeekA::controllaQuantita() {
  if (seeka::Valore(vrf7->Text()) > 0 && !NoPrezVen) AbilitaUltimiPrezzi(true);
  if (Command2->isVisible()) Command2->setEnabled(true);
  if (GridVar->isVisible()) return;
  const QString c = vrf->Text().trimmed();
  ChiamanteSeekA* caller = nullptr;
  {
    ErrSection s(QStringLiteral("Sect. MaskEdBox1_LostFocus()"));
    if (s.run([&] {
          VrfNum(*MaskEdBox1, QStringLiteral("1"));
          return 0;
        }) != 0)
      return;
    // A caller whose window is not open is told once: every later leaving of the
    // quantity meets the same missing window.
    try {
      // The remembered code is cleared as soon as a lookup succeeds, so a caller's window that is
      // closed again later is reported once more.
      caller = TrovaChiamanteSeekA(c);
      chiamanteSegnalato_.clear();
    } catch (const MorvoError& e) {
      if (chiamanteSegnalato_ == c) return;
      chiamanteSegnalato_ = c;
      VisErrSect(e, QStringLiteral("Sect. MaskEdBox1_LostFocus()"));
      return;
    }
  }
  if (CodiceSeekATra(c, {"999", "400", "401", "402", "403", "2003", "2020", "3004"})) {
    // Cmd1 is enabled already here because codes 402 and 403, the only ones of this group that go
    // on, are stopped at step 10, well before the line that enables it for the rest.
    Cmd1->setEnabled(true);
    if (CodiceSeekATra(c, {"400", "401", "402"})) ElabVariante(Varianti());
    if (!CodiceSeekATra(c, {"402", "403"})) return;
  }
  // After an error the check runs again from the article on with the quantity 1, a
  // few times; an error that persists ends it once reported.
  QString ultimo;
  // There are four passes at most. Only the last error is remembered, by number and description:
  // the same error twice running is shown once and ends the loop, while A, B, A is shown three
  // times.
  for (int tentativo = 0; tentativo <= 3; ++tentativo) {
    try {
      passiQuantita(caller, 5);
      return;
    } catch (const Fine&) {
      return;
    } catch (const MorvoError& e) {
      const QString chiave = QString::number(e.number()) + e.description();
      if (chiave == ultimo) return;
      ultimo = chiave;
      VisErrSect(e, QStringLiteral("Sect. MaskEdBox1_LostFocus()"));
    } catch (const std::exception& e) {
      const MorvoError m = AsMorvoError(e, QStringLiteral("Sect. MaskEdBox1_LostFocus()"));
      const QString chiave = QString::number(m.number()) + m.description();
      if (chiave == ultimo) return;
      ultimo = chiave;
      VisErrSect(m, QStringLiteral("Sect. MaskEdBox1_LostFocus()"));
    }
    // Looked at again after the report and before the next lines touch the controls, as the dialog
    // may have been unloaded in the meantime.
    if (unloaded_) return;
    MaskEdBox1->SetText(QStringLiteral("1"));
    MaskEdBox3->SetText(QStringLiteral("0"));
    MaskEdBox1->selectAll();
  }
}

// The colours come from the application's palette, not from the box, so they do not depend on what
// the box was given before. StrongFocus lets it be reached by Tab as well as by click.
void frmSeekA::sbloccaVarianti(TextBox* t) {
  t->setReadOnly(false);
  QPalette p = t->palette();
  p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Highlight));
  p.setColor(QPalette::Text, QApplication::palette().color(QPalette::HighlightedText));
  t->setPalette(p);
  t->setFocusPolicy(Qt::StrongFocus);
}

// The steps must keep their order, since later ones use what earlier ones wrote: packs and
// minimums may change the quantity that the availability test compares. Zero is returned only from
// the very end; each orderly stop on the way throws Fine.
int frmSeekA::passiQuantita(ChiamanteSeekA* caller, int) {
  const QString c = vrf->Text().trimmed();
  const bool speciale = CodiceSeekATra(c, {"999", "400", "401", "402", "403", "2003", "2020", "3004"});
  db::Recordset* head = nullptr;
  // Without a document the line counts as type C with an empty second value. Otherwise both come
  // from the head row, and lato then decides in every step which side the line is on.
  LatoRiga lato(QStringLiteral("C"), QString());
  if (!speciale) {
    if (!caller) throw MembroMancanteSeekA(QStringLiteral("DatMov"), c);
    DataControl* dc = caller->DatMov();
    if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QStringLiteral("DatMov"), c);
    head = dc->Recordset().get();
    lato = LatoRiga(head->Value(QStringLiteral("TIPO_CAUS")), head->Value(QStringLiteral("CLFR_CAUS")));
  }
  // A missing document, row or field reads as a null value, so the steps below need to handle only
  // null. av does the same for a field the article lacks.
  const auto hv = [&](const char* f) -> QVariant {
    if (!head || head->Eof() || head->Bof() || !head->HasField(QLatin1String(f))) return QVariant();
    return head->Value(QLatin1String(f));
  };
  // Taken now because step 20 empties Combo1 and sets vrf6 back to 1.
  const bool secondaInUso = vrf6->Text().trimmed() == QLatin1String("2") && Combo1->isEnabled();
  if (!speciale) vrf5->SetText(lato.vrf5());
  // This does not return: it throws Fine after moving the focus. The code after a refused question
  // therefore runs only when the user accepted.
  const auto ritorna = [&] {
    if (MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
    throw Fine{};
  };
  const auto qta = [&] { return seeka::Numero(MaskEdBox1->text()); };
  const auto setQta = [&](double v) { MaskEdBox1->SetText(seeka::Scritto(v)); };

  // 5.
  db::Recordset* art = Articolo();
  if (!art) {
    if (MaskEdBox7->isVisible()) MaskEdBox7->setFocus();
    throw Fine{};
  }
  const auto av = [&](const char* f) -> QVariant { return art->HasField(QLatin1String(f)) ? art->Value(QLatin1String(f)) : QVariant(); };
  const qlonglong numero = qlonglong(seeka::Valore(av("NUMERO")));
  const QString suffisso = vrf8->Text().trimmed();
  // 6.
  if (qta() == 0) MaskEdBox1->SetText(QStringLiteral("1"));

  // Code 4000 goes straight to units and prices, past steps 8 to 19. After the block exactly one
  // of the two flags is true, so step 20 to 22 are either run whole or skipped whole.
  bool alleUnita = CodiceSeekATra(c, {"4000"});
  bool allaFine = false;  // the second unit in use keeps its selector: on to the discounts
  if (!alleUnita) {
    // 8. Open supplier orders.
    if (lato.ordineFornitore()) {
      // DatSeekA1 is used again at step 13 with another statement, so its rows must be read before
      // then.
      rileggi(DatSeekA1, lavoro_, OrdinatoFornitoreSeekA(suffisso, numero, qlonglong(seeka::Valore(hv("CODICE_CF")))));
      if (DatSeekA1->Recordset()->RecordCount() > 0 && MsgBox(DizionMsg(242), vbYesNo + vbQuestion, kMorvo) == vbNo) ritorna();
    }
    // 9. Variant and batch boxes.
    if (CnfVarSet > 3 || (CnfVarSet == 3 && (lato.tipo == QLatin1String("C") || lato.tipo == QLatin1String("X"))) ||
        (CnfVarSet > 1 && c == QLatin1String("2"))) {
      // Both boxes are emptied at every pass, so a variant or batch typed before an earlier check
      // does not survive. The automatic batch then fills Text1 alone.
      for (TextBox* t : {Text1, Text4}) {
        sbloccaVarianti(t);
        t->SetText(QString());
      }
      if (CnfAutoLotto) Text1->SetText(LottoAutomatico(DataLav, QTime::currentTime()));
    }
    // 10.
    if (CodiceSeekATra(c, {"402", "403"})) throw Fine{};
    // 11. The load-document reference.
    if (CnfVarSet == 2 && CodiceSeekATra(c, {"8", "11"})) {
      // Going on without a supplier reference is allowed: the empty value is handed to
      // RiferimentoDocCarico, and Text1 is opened and filled only if its answer says so.
      if (Vuoto(hv("FATTFORN")) && MsgBox(DizionMsg(243), vbYesNo + vbQuestion, kMorvo) == vbNo) ritorna();
      Text1->SetText(QString());
      const RiferimentoCarico rif = RiferimentoDocCarico(c, hv("FATTFORN"));
      if (rif.sblocca) {
        sbloccaVarianti(Text1);
        Text1->SetText(rif.testo);
      }
    }
    // 12. Availability in this warehouse, less the minimum stock.
    double disponibile = seeka::Valore(av("QUANTITA")) - seeka::Valore(av("IMPEGNATO"));
    // A null or negative SCORTA_MIN counts as 0. With QUANTITA 50, IMPEGNATO 10 and SCORTA_MIN 5
    // the limit at step 19 is 40 less 5: 35 passes, 36 is too much.
    const double scorta = seeka::Valore(av("SCORTA_MIN")) > 0 ? seeka::Valore(av("SCORTA_MIN")) : 0;
    // 13. Of the variant.
    const bool variante = (Command2->isVisible() && Command2->text() != QLatin1String("Variants")) || CnfVarSet == 2 || CnfVarSet == 3;
    // Only a positive stock is narrowed to the variant. When the statement gives no row, or a null
    // X_QUANTITA, the figure of the whole article stands.
    if (disponibile > 0 && variante) {
      const QString v = CnfVarSet > 1 ? Text1->Text().trimmed() : Command2->text();
      rileggi(DatSeekA1, lavoro_, DisponibileSeekA(suffisso, numero, v, Text4->Text()));
      const auto& l = DatSeekA1->Recordset();
      if (l->RecordCount() > 0 && !l->Value(QStringLiteral("X_QUANTITA")).isNull())
        disponibile = seeka::Valore(l->Value(QStringLiteral("X_QUANTITA"))) - seeka::Valore(l->Value(QStringLiteral("X_IMPEGNATO")));
    }
    // 14.
    const double moltiplicatore = MoltiplicatoreUnita(av("FATTMOLTP"));
    // 15. Packs; 16. reorder quantity; 17. minimum invoicing quantity.
    const double pack = seeka::Valore(lato.caricoOrdineFornitore() ? av("QTAPACKC") : av("QTAPACKS"));
    // Set when the user keeps a quantity that does not fit the pack; it then also spares that
    // quantity the minimum invoicing test below.
    bool tieni = false;
    if (FuoriConfezione(qta(), pack)) {
      // Refusing writes exactly one pack, not the nearest multiple: with a pack of 12, a refused
      // 30 becomes 12 and not 24 or 36.
      if (MsgBox(DizionMsg(244), vbYesNo + vbQuestion, kMorvo) == vbYes)
        tieni = true;
      else
        setQta(pack);
    } else if (!(pack > 0) && lato.caricoOrdineFornitore() && qta() < seeka::Valore(av("QUANT_RIOR"))) {
      // Reached only when the article has no pack. With QUANT_RIOR 20 and 15 typed, No writes 20
      // and Yes keeps 15.
      if (MsgBox(DizionMsg(245), vbYesNo + vbQuestion, kMorvo) == vbNo) setQta(seeka::Valore(av("QUANT_RIOR")));
    }
    // VerMinFattQta has by now raised the quantity and put the focus back, so the check stops and
    // starts over when the box is left again.
    if (!tieni && CnfNoFatMlt != 3 && CnfNoFatMlt != 5 && VerMinFattQta()) throw Fine{};
    // 18.
    if (CnfNoFatMlt == 4 || CnfNoFatMlt == 6) MaskEdBox15->setEnabled(true);
    // Read only now, after packs and minimums may have rewritten the box; what MaskEdBox17 holds
    // is taken off.
    double netta = qta();
    if (!seeka::Vuota(MaskEdBox17->text())) netta -= seeka::Numero(MaskEdBox17->text());
    // Cleared at each pass and set to 1 below when the net quantity goes beyond the limit. In the
    // second unit the quantity is converted first: 3 with a multiplier of 12 is compared as 36.
    vrf2->SetText(QStringLiteral("0"));
    // 19. Availability warning.
    if ((secondaInUso ? netta * moltiplicatore : netta) > disponibile - scorta && !lato.senzaAvvisoDisponibilita()) {
      // With no minimum stock and CnfMessaggi set, the question is left out, but vrf2 still
      // records the shortage.
      if ((scorta != 0 || !CnfMessaggi) && MsgBox(DizionMsg(744), vbYesNo + vbQuestion, kMorvo) == vbNo) ritorna();
      vrf2->SetText(QStringLiteral("1"));
    }
    if (seeka::Vuota(MaskEdBox2->text())) MaskEdBox2->SetText(QStringLiteral("0"));
    if (seeka::Vuota(MaskEdBox3->text())) MaskEdBox3->SetText(QStringLiteral("0"));
    if (seeka::Vuota(MaskEdBox4->text())) MaskEdBox4->SetText(QStringLiteral("1"));
    // On the supplier side the document's CAMBIO replaces whatever MaskEdBox4 held. It is written
    // with a point and then given the local separator, so 0.925 becomes 0,925 where that is a
    // comma.
    if (lato.caricoOrdineFornitore() && !hv("CAMBIO").isNull())
      MaskEdBox4->SetText(QString::number(seeka::Valore(hv("CAMBIO")), 'g', 15).replace(QLatin1Char('.'), DecimalSeparator()));
    if (seeka::Vuota(MaskEdBox8->text())) MaskEdBox8->SetText(QStringLiteral("0"));
    // Rebuilding the units would put the selector back on the first one, so a second unit chosen
    // by the user skips steps 20 to 22 and keeps list, price and VAT as they are.
    if (secondaInUso && Combo1->currentIndex() == 1) {
      Combo1->setEnabled(true);
      allaFine = true;
    }
    alleUnita = !allaFine;
  }

  if (alleUnita) {
    // 20. Units: rebuilt on the first unit, the quantity as entered.
    {
      // Emptying and filling the combo would otherwise signal a change of unit for choices the
      // user did not make.
      const QSignalBlocker quiet(Combo1);
      Combo1->setEnabled(true);
      Combo1->clear();
      // UNITA_MIS1 goes before the configured default, and UNITA_MIS0 before both, but the latter
      // only for supplier orders and codes 4000 and 40000.
      QString prima = CnfUmArt;
      if (!av("UNITA_MIS1").isNull()) prima = Testo(av("UNITA_MIS1"));
      if ((lato.ordineFornitore() || CodiceSeekATra(c, {"4000", "40000"})) && !Vuoto(av("UNITA_MIS0"))) prima = Testo(av("UNITA_MIS0"));
      Combo1->addItem(prima);
      const double f = seeka::Valore(av("FATTMOLTP"));
      // A second unit is offered only with a factor that converts something: null, 0 and 1 give a
      // single unit and a closed selector.
      const bool una = Vero(av("DIST")) || Vuoto(av("UNITA_MIS2")) || av("FATTMOLTP").isNull() || f == 0 || f == 1 ||
                       lato.caricoOrdineFornitore();
      if (una)
        Combo1->setEnabled(false);
      else
        Combo1->addItem(Testo(av("UNITA_MIS2")));
      Combo1->setCurrentIndex(0);
      vrf6->SetText(QStringLiteral("1"));
    }
    // 21. Lists and price proposal.
    const bool acquisto = lato.acquisto() || CodiceSeekATra(c, {"4000", "40000"});
    // Purchases have lists 1 to 4, sales 1 to 9 followed by 0, so index 9 is list 0. Code 4000
    // leaves Combo2 untouched.
    if (c != QLatin1String("4000")) {
      const QSignalBlocker quiet(Combo2);
      Combo2->setEnabled(true);
      Combo2->clear();
      Combo2->addItems({QStringLiteral("1"), QStringLiteral("2")});
      if (acquisto)
        Combo2->addItems({QStringLiteral("3"), QStringLiteral("4")});
      else
        for (const char* l : {"3", "4", "5", "6", "7", "8", "9", "0"}) Combo2->addItem(QString::fromLatin1(l));
    }
    const QString articolo = QString::number(numero);
    if (acquisto)
      PrezCar(Prezzi(), articolo, Testo(hv("CODICE_CF")).isEmpty() ? QString() : QString::number(qlonglong(seeka::Valore(hv("CODICE_CF")))),
              lato.tipo, lato.clfr);
    else
      PrezScar(Prezzi(), articolo, lato.tipo, lato.clfr);
    // Tested straight after the price proposal, so that nothing more is written to a dialog
    // unloaded meanwhile. Code 4000 then ends with the proposal and needs neither VAT nor list.
    if (unloaded_) throw Fine{};
    if (c == QLatin1String("4000")) {
      Cmd1->setEnabled(true);
      throw Fine{};
    }
    // 22. VAT and the list the proposal used.
    // The purchase VAT (CODICE_IVA) on the purchase side, the sale VAT (CODICE_IV1) on the other.
    if (!av(acquisto ? "CODICE_IVA" : "CODICE_IV1").isNull())
      MaskEdBox8->SetText(Format(av(acquisto ? "PERC_IVA" : "PERC_IV1"), QString()));
    // An index that the combo does not hold, such as one beyond the four purchase lists, falls
    // back to the first. Code 9 stays on the first list and cannot change it.
    int indice = IndiceListino(Label2->text());
    if (indice < 0 || indice >= Combo2->count() || c == QLatin1String("9")) indice = 0;
    impostaCombo2(indice);
    if (c == QLatin1String("9")) Combo2->setEnabled(false);
    bool ok = false;
    // For a numeric code below 60, other than 0 and 9, a document with FORZALIQ overrides the
    // article's VAT written above, so this must come after it.
    const int n = c.toInt(&ok);
    if (ok && n != 0 && n != 9 && n < 60 && Vero(hv("FORZALIQ"))) MaskEdBox8->SetText(Format(hv("PERC_IVA"), QString()));
  }

  // 23. Discounts, factor, totals, cursor.
  if (c != QLatin1String("60")) {
    if (RicarScon && !CnfNoSconti) {
      if (seeka::Vuota(MaskEdBox9->text())) MaskEdBox9->SetText(QStringLiteral("0"));
      if (seeka::Vuota(MaskEdBox12->text())) MaskEdBox12->SetText(QStringLiteral("0"));
      Label8->setEnabled(true);
      Label12->setEnabled(true);
      if (!CnfNoSconti1) {
        MaskEdBox9->setEnabled(true);
        MaskEdBox12->setEnabled(true);
      }
    }
  }
  MaskEdBox15->SetText(QString());
  if (CnfNoFatMlt == 1 && !CodiceSeekATra(c, {"0", "9", "60"}) && !hv("FATMLT").isNull() && Vero(av("NOFATMLT")))
    MaskEdBox15->SetText(Format(hv("FATMLT"), QString()));
  // An interval of 500 means that Label1 is the label set to blink; with CnfNoFatMlt 5 the scroll
  // bar is then left where it is.
  if (seeka::Valore(av("VALORE1")) > 0 && (CnfNoFatMlt == 3 || (CnfNoFatMlt == 5 && Timer1->interval() != 500)) &&
      HScroll1->isEnabled())
    HScroll1->setValue(-1);
  if (unloaded_) throw Fine{};
  // The totals come last, once quantity, unit, list, VAT and discounts have their values. The
  // cursor moves on only after that, and not while GridVar is shown.
  CalcTot();
  if (!RicarScon && lato.tipo != QLatin1String("P") && MaskEdBox3->isEnabled() && MaskEdBox3->isVisible()) {
    if (GridVar->isVisible()) throw Fine{};
    MaskEdBox3->setFocus();
    MaskEdBox3->selectAll();
  } else if (MaskEdBox2->isEnabled() && MaskEdBox2->isVisible()) {
    MaskEdBox2->setFocus();
    MaskEdBox2->selectAll();
  }
  // 24.
  Cmd1->setEnabled(true);
  return 0;
}

// True means that the quantity was too low, has been replaced and must be checked anew. A missing,
// null or zero MINFATTQTA sets no minimum; with 10, a typed 10 passes and a 7 becomes 10.
bool frmSeekA::VerMinFattQta() {
  db::Recordset* art = Articolo();
  if (!art || !art->HasField(QStringLiteral("MINFATTQTA"))) return false;
  const QVariant m = art->Value(QStringLiteral("MINFATTQTA"));
  if (m.isNull() || seeka::Valore(m) == 0) return false;
  if (seeka::Numero(MaskEdBox1->text()) >= seeka::Valore(m)) return false;
  MsgBox(DizionMsg(988), vbInformation, kMorvo);
  AvviaLampeggio(500);
  if (seeka::Vuota(MaskEdBox2->text())) MaskEdBox2->SetText(QStringLiteral("0"));
  MaskEdBox1->SetText(seeka::Scritto(seeka::Valore(m)));
  if (MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
  return true;
}

// ---- The blinking notice ------------------------------------------------------------------

void frmSeekA::AvviaLampeggio(int interval) {
  // The interval also chooses what blinks in Timer1_Timer: 500 is Label1, 600 is Label2, 610 is
  // the other three. A different positive value starts the timer but moves no label.
  if (interval <= 0) {
    FermaLampeggio();
    return;
  }
  // Stopping first shows again what a running blink had hidden. Otherwise a label caught in its
  // dark phase would fail the isHidden test below, be left out of the list and stay hidden.
  FermaLampeggio();
  // Only the labels the set-up shows blink, and only they are shown again at the end.
  lampeggianti_.clear();
  for (QLabel* l : {Label1, Label2, Label3, Label8, Label12})
    if (!l->isHidden()) lampeggianti_.append(l);
  lampeggio_ = 0;
  Timer1->setInterval(interval);
  Timer1->start();
}

void frmSeekA::FermaLampeggio() {
  Timer1->stop();
  // The interval goes back to 0 because passiQuantita reads it to learn which notice is on, and a
  // stopped timer would still answer 500.
  Timer1->setInterval(0);
  lampeggio_ = 0;
  for (const QPointer<QLabel>& l : lampeggianti_)
    if (l) l->show();
  lampeggianti_.clear();
}

void frmSeekA::Timer1_Timer() {
  if (NoPrezVen) return;
  // Odd ticks hide and even ticks show, so the first tick after a start hides the label. Labels
  // not in lampeggianti_ are never touched, which keeps hidden those the set-up does not show.
  const bool mostra = (++lampeggio_ % 2) == 0;
  const auto tocca = [&](QLabel* l) {
    if (lampeggianti_.contains(l)) l->setVisible(mostra);
  };
  switch (Timer1->interval()) {
    case 500: tocca(Label1); break;
    case 600: tocca(Label2); break;
    case 610:
      for (QLabel* l : {Label3, Label8, Label12}) tocca(l);
      break;
    default: break;
  }
}
