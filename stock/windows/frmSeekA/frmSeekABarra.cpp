// The tool bar and buttons of the line-entry dialog, and its confirmation: the
// paths that post nothing (pure pickers, hide codes, bill-of-materials, load and
// requirement rows) and the hand-over of a document line to the posting.
#include <QApplication>
#include <QRadioButton>

#include "core/engine/Catalogo.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/frmSeekA/RegistraRiga.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

// The tools whose rule needs a current article.
bool serveArticolo(const QString& name) {
  // Checked once before the tool branches run: "Ordinato Fornitori" and "Allegati" read NUMERO
  // through Articolo() with no null test of their own, so a tool that starts to read the current
  // article must be added here.
  return name == QLatin1String("Ordinato Fornitori") || name == QLatin1String("Ultimi P. Vend.") || name == QLatin1String("Allegati");
}

// The variants shown on the "Variants" button into VAR and VAR1 of a row.
void variantiDelBottone(const QPushButton* b, db::Recordset& rs) {
  // isHidden() tells whether the button itself was hidden, whatever the state of the window around
  // it, so a dialog not on screen at that moment still passes its variants on.
  if (b->isHidden()) return;
  const QString t = b->text().trimmed();
  // The untouched caption, or a blank one, means that no variant was chosen, and the row keeps its
  // VAR and VAR1.
  if (t == QLatin1String("Variants") || t.isEmpty()) return;
  // A caption "RED+42" gives VAR "RED" and VAR1 "42". Without a plus the whole caption goes to VAR
  // and VAR1 is not written. The cut is at the first plus, so "A+B+C" gives "A" and "B+C".
  const qsizetype plus = t.indexOf(QLatin1Char('+'));
  if (rs.HasField(QStringLiteral("VAR"))) rs.SetValue(QStringLiteral("VAR"), plus < 0 ? t : t.left(plus));
  if (plus >= 0 && rs.HasField(QStringLiteral("VAR1"))) rs.SetValue(QStringLiteral("VAR1"), t.mid(plus + 1));
}

// Turns the zero that BlockDBAdo returns on success into true. The row functions below pass mode 2
// to add a row and mode 1 to take over an existing one; the text and the flag the call asks for
// are dropped here.
bool bloccaRiga(db::Recordset& rs, int mode) {
  QString none;
  bool flag = false;
  return BlockDBAdo(mode, rs, none, flag) == 0;
}

// The row functions call this after the last field is set. On false they return at once, leaving
// the dialog open and skipping the steps that would move on or close it.
bool salva(db::Recordset& rs) { return bloccaRiga(rs, 1); }

}  // namespace

// ---- Tool states ------------------------------------------------------------------------

void frmSeekA::AbilitaUltimiPrezzi(bool on) {
  // Two conditions are kept apart: upvAbilitato_ holds the rule alone, while the tool also needs
  // its window. With the rule true and no window registered the tool is grey, yet
  // UltimiPrezziAbilitato() and the row handed to the posting still say true.
  upvAbilitato_ = on && !NoPrezVen;
  Strumento(QStringLiteral("Ultimi P. Vend."))->SetEnabled(upvAbilitato_ && bool(FinestreDialogoSeekA.ultimiPrezzi));
}

// Can be called again whenever the registered windows change, since it works from the current
// state. With NoPrezAcq set, "Ordinato Fornitori" is not switched on here: it keeps the state it
// had, or goes off if its window is missing.
void frmSeekA::AggiornaStrumenti() {
  // A tool whose window the program does not have yet stays disabled.
  if (!FinestreDialogoSeekA.situazione) Strumento(QStringLiteral("Ordinato Fornitori"))->SetEnabled(false);
  else if (!NoPrezAcq) Strumento(QStringLiteral("Ordinato Fornitori"))->SetEnabled(true);
  Strumento(QStringLiteral("Immagine"))->SetEnabled(bool(FinestreDialogoSeekA.immagine));
  Strumento(QStringLiteral("Allegati"))->SetEnabled(bool(FinestreDialogoSeekA.allegati));
  // Passing the stored rule back in recomputes the tool against the window without deciding the
  // rule anew. If NoPrezVen has become true meanwhile, the stored rule turns false too, and stays
  // so until a call with true finds NoPrezVen off.
  AbilitaUltimiPrezzi(upvAbilitato_);
  Command1->setEnabled(bool(FinestreDialogoSeekA.datiAggiuntivi));
  Command2->setEnabled(bool(FinestreDialogoSeekA.varianti));
}

// ---- Tool click -------------------------------------------------------------------------

void frmSeekA::ActiveBar21_ToolClick(Tool* tool) {
  const QString name = tool->Name();
  // With the variants shown only "Uscita" works; a tick the click gave is taken back.
  if ((GridVar->isVisible() || Command2->isVisible()) && name != QLatin1String("Uscita")) {
    if (tool->kind() == Tool::Check) tool->SetChecked(!tool->Checked());
    return;
  }
  // Must stay ahead of the dispatch, because the branches dereference the article directly.
  if (serveArticolo(name) && !Articolo()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    if (name == QLatin1String("Ordina Codice")) {
      Ordina(QStringLiteral("CODICE"));
    } else if (name == QLatin1String("Ordina Descrizione")) {
      Ordina(QStringLiteral("DESCRIZION"));
    } else if (name == QStringLiteral("Giù")) {
      Giu();
    } else if (name == QLatin1String("Su")) {
      Su();
    } else if (name == QLatin1String("Ordinato Fornitori")) {
      if (FinestreDialogoSeekA.situazione)
        FinestreDialogoSeekA.situazione(vrf8->Text().trimmed(), long(seeka::Valore(Articolo()->Value(QStringLiteral("NUMERO")))),
                                        DatSeekA->Recordset());
      activateWindow();
    } else if (name == QLatin1String("Ultimi P. Vend.")) {
      // The tool is off while the window's call runs, so a second click cannot enter it again.
      // Afterwards the stored rule decides its state, not a plain true, because the rule may have
      // changed during the call.
      tool->SetEnabled(false);
      if (FinestreDialogoSeekA.ultimiPrezzi) FinestreDialogoSeekA.ultimiPrezzi(*this);
      AbilitaUltimiPrezzi(upvAbilitato_);
    } else if (name == QLatin1String("Immagine")) {
      if (FinestreDialogoSeekA.immagine) FinestreDialogoSeekA.immagine(DatSeekA->Recordset());
    } else if (name == QLatin1String("Allegati")) {
      if (FinestreDialogoSeekA.allegati) FinestreDialogoSeekA.allegati(long(seeka::Valore(Articolo()->Value(QStringLiteral("NUMERO")))));
    } else if (name == QLatin1String("Import")) {
      ImportArt();
    } else if (name == QLatin1String("Uscita")) {
      Unload();
      return 0;
    } else if (name == QLatin1String("Note")) {
      // "Note" and "Distinta Base" exclude each other: ticking one clears the other. Clearing one
      // does not tick the other, so both may be off.
      if (tool->Checked()) Strumento(QStringLiteral("Distinta Base"))->SetChecked(false);
    } else if (name == QLatin1String("Distinta Base")) {
      if (tool->Checked()) Strumento(QStringLiteral("Note"))->SetChecked(false);
    } else if (name == QLatin1String("Conto Lav.")) {
      // The click ticked it already: the answer decides whether it stays so.
      const bool voluto = tool->Checked();
      // The old state is put back before the question, so the bar shows it while the message is
      // open and any answer but Yes needs no further step. Example: a click on an unticked tool
      // gives voluto true, the tick is removed here, and Yes sets it again.
      tool->SetChecked(!voluto);
      if (MsgBox(DizionMsg(977), vbYesNo + vbQuestion, kMorvo) == vbYes) tool->SetChecked(voluto);
    }
    return 0;
  });
}

void frmSeekA::Command1_Click() {
  if (!Articolo() || !FinestreDialogoSeekA.datiAggiuntivi) return;
  FinestreDialogoSeekA.datiAggiuntivi(*this, DatSeekA->Recordset());
}

void frmSeekA::Command2_Click() {
  const QString c = vrf->Text().trimmed();
  // The variants open when the price or the first discount can be edited. Codes 400 and 401, the
  // bill head and bill row, are let through whatever the state of those boxes.
  if (!(MaskEdBox2->isEnabled() || MaskEdBox3->isEnabled() || c == QLatin1String("400") || c == QLatin1String("401"))) return;
  if (!FinestreDialogoSeekA.varianti) return;
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    FinestreDialogoSeekA.varianti(*this);
    return 0;
  });
}

void frmSeekA::Command13_Click() {
  // Chooses the help text by the variant setting: 0 gives 13, 3 gives 16, 4 gives 27, and anything
  // above 4 falls back to 16.
  int n = CnfVarSet <= 3 ? CnfVarSet + 13 : (CnfVarSet == 4 ? 27 : 16);
  QString none;
  DizionMemo(n, none);
}

// ---- Confirmation ---------------------------------------------------------------------------

RigaSeekA frmSeekA::RigaCorrente() const {
  // Gathers the dialog into one structure, so that the posting functions need not read the
  // controls one by one. Box contents travel as text, not yet converted or checked. Call it after
  // the last change to the fields: the tare step of Cmd1_Click, for one, rewrites the quantity
  // first.
  RigaSeekA r;
  r.vrf = vrf->Text().trimmed();
  r.articolo = DatSeekA->Recordset();
  r.MaskEdBox1 = MaskEdBox1->text();
  r.MaskEdBox2 = MaskEdBox2->text();
  r.MaskEdBox3 = MaskEdBox3->text();
  r.MaskEdBox9 = MaskEdBox9->text();
  r.MaskEdBox12 = MaskEdBox12->text();
  r.MaskEdBox15 = MaskEdBox15->text();
  r.MaskEdBox5 = MaskEdBox5->text();
  r.MaskEdBox4 = MaskEdBox4->text();
  r.MaskEdBox17 = MaskEdBox17->text();
  r.MaskEdBox8 = MaskEdBox8->text();
  // With no unit selected the combo reports -1; the row then carries index 0, so the receiver can
  // use it as a position without testing for a negative.
  r.Combo1ListIndex = Combo1->currentIndex() < 0 ? 0 : Combo1->currentIndex();
  r.Combo1Text = Combo1->currentText();
  r.Label2 = Label2->text();
  r.Text1 = Text1->Text();
  r.Text4 = Text4->Text();
  r.Command2Visible = !Command2->isHidden();
  r.Command2Caption = Command2->text();
  r.GridVar = CelleVar;
  r.MaskEdBoxDT = MaskEdBoxDT->text();
  r.MaskEdBoxOrd = MaskEdBoxOrd->ClipText();
  // An empty Tag becomes an invalid QVariant, which lets the receiver tell "no reference" from a
  // text.
  r.MaskEdBoxOrdTag = MaskEdBoxOrd->Tag.isEmpty() ? QVariant() : QVariant(MaskEdBoxOrd->Tag);
  r.Text5 = Text5->Text();
  r.vrf1 = vrf1->Text();
  r.vrf2 = vrf2->Text();
  r.vrf3 = vrf3->Text();
  r.vrf6 = vrf6->Text();
  r.vrf7 = vrf7->Text();
  r.vrf8 = vrf8->Text();
  r.vrfdati = vrfdati->Text();
  r.Note = Strumento(QStringLiteral("Note"))->Checked();
  r.Materiali = Strumento(QStringLiteral("Materiali"))->Checked();
  r.DistintaBase = Strumento(QStringLiteral("Distinta Base"))->Checked();
  r.ContoLav = Strumento(QStringLiteral("Conto Lav."))->Checked();
  r.Lingua = Strumento(QStringLiteral("Lingua"))->Text();
  r.LinguaIndice = Strumento(QStringLiteral("Lingua"))->ListIndex();
  // The rule is passed, not the enabled state of the tool, which also depends on whether its
  // window is registered.
  r.UltimiPrezziAbilitato = upvAbilitato_;
  r.RicarScon = RicarScon;
  r.MaskEdBox13 = MaskEdBox13->text();
  r.Combo1Enabled = Combo1->isEnabled();
  r.Label2Tag = Label2->property("Tag").toString();
  r.MaskEdBoxDTVisible = !MaskEdBoxDT->isHidden();
  r.MaskEdBox2Visible = !MaskEdBox2->isHidden();
  r.Command1ToolTip = Command1->toolTip();
  const auto& codici = DatCodQta->Recordset();
  // Three cases: with the code table closed CodiceParte keeps the value the structure starts with;
  // open but standing on no row, or lacking the CODICE field, it becomes an empty string;
  // otherwise it takes the code of the current row.
  if (codici && codici->IsOpen())
    r.CodiceParte = !codici->Eof() && !codici->Bof() && codici->HasField(QStringLiteral("CODICE"))
                        ? Testo(codici->Value(QStringLiteral("CODICE")))
                        : QString();
  return r;
}

// Reads the field that the grid binds to the column, so the result follows the grid's column
// layout and not a fixed field name. Without a current article it gives an empty string.
QString frmSeekA::colonna(int col) const {
  db::Recordset* a = Articolo();
  if (!a) return QString();
  return Testo(a->Value(GridSeekA->Columns().value(col).DataField)).trimmed();
}

void frmSeekA::scriviCasella(ChiamanteSeekA* caller, const QString& name, const QString& value) {
  // A missing caller or box ends in an exception that names the box. In confermaScelta this skips
  // the remaining boxes and the closing of the dialog, while boxes already written keep their new
  // text.
  QLineEdit* b = caller ? caller->Casella(name) : nullptr;
  if (!b) throw MembroMancanteSeekA(name, vrf->Text());
  if (auto* t = qobject_cast<TextBox*>(b))
    t->SetText(value);
  else if (auto* m = qobject_cast<MaskEdBox*>(b))
    m->SetText(value);
  else
    b->setText(value);
}

// Told when the table from RegistrazioneRigaAttuale() holds no function for the posting that was
// asked for.
void frmSeekA::postaNonDisponibile() { MsgBox(DizionMsg(9960), vbInformation, kMorvo); }

void frmSeekA::dopoRiga() {
  // After a posted line: closed, or open for the next one.
  Cmd1->setEnabled(false);
  // Code "0" closes the dialog even when CnfMagOpen asks to keep it open. In the other cases
  // PosizRicerca prepares the search for the next article.
  if (!CnfMagOpen || vrf->Text().trimmed() == QLatin1String("0")) {
    Unload();
    return;
  }
  PosizRicerca();
}

// Confirms what the dialog holds, in a fixed order: the variant grid if it is showing, then the
// tare, then outside work if "Conto Lav." is ticked, then a document line, and last the codes that
// post nothing. The first path that applies ends the click, so a new path must be placed with this
// precedence in mind.
void frmSeekA::Cmd1_Click() {
  if (!Cmd1->isEnabled() || unloaded_) return;
  ErrSection s(QStringLiteral("Sect. Cmd1_Click() - Initializing ...(1)"));
  // Hidden for the whole run, so that OK cannot be pressed again while a posting or one of its
  // messages is open. The last statement brings it back.
  Cmd1->hide();
  // The work below may close the dialog and lead to its deletion. The QPointer then becomes null,
  // and both uses of members after a posting test it first.
  QPointer<frmSeekA> self(this);
  s.run([&] {
    // 2. The variant quantities are confirmed by their own grid.
    if (GridVar->isVisible()) {
      ElabVarianteOk(Varianti());
      return 0;
    }
    PointerGuard wait(PointerGuard::Hourglass);
    const QString c = vrf->Text().trimmed();
    // May be null. Each path that needs the caller tests for it and throws, while the hide codes
    // go on without one.
    ChiamanteSeekA* caller = TrovaChiamanteSeekA(c);
    s.step(QStringLiteral("Sect. Cmd1_Click() - Initializing ...(2)"));
    FermaLampeggio();
    s.step(QStringLiteral("Sect. Cmd1_Click() - Tare/Waste definitions ..."));
    if (CnfPesiArt && !seeka::Vuota(MaskEdBox17->text())) {
      const double q = seeka::Numero(MaskEdBox1->text()), tara = seeka::Numero(MaskEdBox17->text());
      // The quantity typed is gross. With 10 and a tare of 2 the box is rewritten to 8 and the
      // totals follow; with 2 and 2 nothing would be left, so the line is refused. The net figure
      // goes into the box itself because RigaCorrente reads it from there.
      if (q <= tara) {
        MsgBox(DizionMsg(10) + QStringLiteral("\n\n[") + DizionMsg(984) + QLatin1Char(']'), vbInformation, kMorvo);
        return 0;
      }
      MaskEdBox1->SetText(seeka::Scritto(q - tara));
      CalcTot();
    }
    s.step(QStringLiteral("Sect. Cmd1_Click() - To Work definitions ..."));
    const auto& reg = RegistrazioneRigaAttuale();
    // Tested before the caller code, so the tick sends the line to the outside-work posting even
    // when the code is one of a document.
    if (Strumento(QStringLiteral("Conto Lav."))->Checked()) {
      if (!caller) throw MembroMancanteSeekA(QStringLiteral("DatMov"), c);
      if (!reg.postaContoLavoro) {
        postaNonDisponibile();
        return 0;
      }
      for (MaskEdBox* b : {MaskEdBox6, MaskEdBox7})
        if (!b->text().isEmpty()) {
          // With its signals blocked the box empties without its change handlers running, so no
          // search can start and move the list off the article that RigaCorrente is about to hand
          // over.
          const QSignalBlocker quiet(b);
          b->clear();
        }
      reg.postaContoLavoro(*this, *caller, RigaCorrente());
      return 0;
    }
    // Cleared before a document line or a choice is confirmed, so that this article's finding
    // through the code table does not carry over to the next one. The outside-work path returned
    // earlier and leaves the flag as it was.
    qtaDaCodice = false;
    if (CodiceDocumentoSeekA(c)) {
      s.step(QStringLiteral("Sect. Cmd1_Click() - Process execution ..."));
      if (!Articolo()) {
        MsgBox(DizionMsg(5), vbInformation, kMorvo);
        return 0;
      }
      if (!reg.postaRiga) {
        postaNonDisponibile();
        return 0;
      }
      if (!caller) throw MembroMancanteSeekA(QStringLiteral("DatMov"), c);
      // Zero means the line was posted. Any other result leaves the dialog open with its fields as
      // they are. self is tested after the call because the posting may have ended the dialog.
      if (reg.postaRiga(*this, *caller, RigaCorrente()) == 0 && self) dopoRiga();
      return 0;
    }
    s.step(QStringLiteral("Sect. Cmd1_Click() - BOM execution ... [") + c + QLatin1Char(']'));
    confermaScelta(caller, c);
    return 0;
  });
  // Restores visibility, not the enabled state: after a posted line dopoRiga has disabled the
  // button, and showing it does not undo that. A dialog already unloaded is left alone.
  if (self && !unloaded_) Cmd1->show();
}

// Hands the chosen article to a caller that takes no document line, by caller code. Branches that
// fill boxes fall through to the common end, which activates the caller and unloads the dialog.
// The branches for 400 to 403 return by themselves, because their functions decide whether the
// dialog hides, closes or stays.
void frmSeekA::confermaScelta(ChiamanteSeekA* caller, const QString& c) {
  const auto serve = [&] {
    if (!caller) throw MembroMancanteSeekA(QStringLiteral("frmSeekA"), c);
  };
  // The hide codes are exempt: their caller reads the dialog afterwards, so they may be confirmed
  // with no current article.
  if (!Articolo() && !CodiceNascondiSeekA(c)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  const QString col0 = colonna(0), col1 = colonna(1);
  if (CodiceNascondiSeekA(c)) {
    Nascondi();
    return;
  }
  if (c == QLatin1String("55")) {
    serve();
    scriviCasella(caller, QStringLiteral("MaskEdBox5"), col0);
  } else if (c == QLatin1String("56")) {
    serve();
    // The components window: by its options the component, the new component, or both.
    const bool elimina = caller->Opzione(QStringLiteral("Option1")), fine = caller->Opzione(QStringLiteral("Option2"));
    const bool modifica = caller->Opzione(QStringLiteral("Option3")), aggiunta = caller->Opzione(QStringLiteral("Option4"));
    QLineEdit* componente = caller->Casella(QStringLiteral("MaskEdBox1"));
    if (!componente) throw MembroMancanteSeekA(QStringLiteral("MaskEdBox1"), c);
    // With Option3 an empty first box takes the article too: choosing A fills both boxes with A,
    // and choosing B later changes the second box alone. Option1 and Option2 write the first box,
    // Option4 the second.
    if (elimina || fine || (modifica && componente->text().trimmed().isEmpty()))
      scriviCasella(caller, QStringLiteral("MaskEdBox1"), col0);
    if (modifica || aggiunta) scriviCasella(caller, QStringLiteral("MaskEdBox2"), col0);
  } else if (CodiceSeekATra(c, {"66", "67", "2100"})) {
    serve();
    scriviCasella(caller, QStringLiteral("MaskEdBox2"), col0);
  } else if (CodiceSeekATra(c, {"155", "156", "157"})) {
    serve();
    QLineEdit* da = caller->Casella(QStringLiteral("MaskEdBox8"));
    if (!da) throw MembroMancanteSeekA(QStringLiteral("MaskEdBox8"), c);
    // The pair works as a range. From empty boxes, choosing "A100" fills both; choosing "B200"
    // next leaves the first at "A100", since its length is not below 4, and moves the second. A
    // shorter start such as "A1" is replaced.
    if (da->text().trimmed().isEmpty() || da->text().trimmed().size() < col0.size()) scriviCasella(caller, QStringLiteral("MaskEdBox8"), col0);
    scriviCasella(caller, QStringLiteral("MaskEdBox11"), col0);
  } else if (CodiceSeekATra(c, {"606", "2001", "2002"})) {
    serve();
    scriviCasella(caller, QStringLiteral("MaskEdBox5"), col0);
    scriviCasella(caller, QStringLiteral("MaskEdBox6"), col1);
  } else if (c == QLatin1String("2000")) {
    serve();
    scriviCasella(caller, QStringLiteral("Text1"), col0);
    scriviCasella(caller, QStringLiteral("MaskEdBox5"), col1);
  } else if (c == QLatin1String("2005")) {
    serve();
    scriviCasella(caller, QStringLiteral("Text6"), col0);
    scriviCasella(caller, QStringLiteral("Text1"), col1);
  } else if (c == QLatin1String("2006")) {
    serve();
    scriviCasella(caller, QStringLiteral("Text8"), col0);
    scriviCasella(caller, QStringLiteral("Text15"), col1);
  } else if (c == QLatin1String("3004")) {
    serve();
    db::Recordset* a = Articolo();
    scriviCasella(caller, QStringLiteral("Text9"), col0);
    scriviCasella(caller, QStringLiteral("Text10"), col1);
    scriviCasella(caller, QStringLiteral("Text11"), Testo(a->Value(QStringLiteral("NUMERO"))));
    scriviCasella(caller, QStringLiteral("MaskEdBox6"), MaskEdBox1->text());
    const std::pair<const char*, const char*> disegni[] = {{"MaskEdBox36", "CODDS"}, {"MaskEdBox20", "CODDSSP"}, {"MaskEdBox21", "CODDSVR"}};
    // A null drawing code leaves the caller's box with the text it had.
    for (const auto& [box, field] : disegni)
      if (!a->Value(QLatin1String(field)).isNull()) scriviCasella(caller, QLatin1String(box), Testo(a->Value(QLatin1String(field))));
  } else if (c == QLatin1String("400")) {
    serve();
    distintaTestata(caller);
    return;
  } else if (c == QLatin1String("401")) {
    serve();
    distintaRiga(caller);
    return;
  } else if (c == QLatin1String("402")) {
    serve();
    caricoRiga(caller);
    return;
  } else if (c == QLatin1String("403")) {
    serve();
    fabbisognoRiga(caller);
    return;
  } else {
    // A code with no rule: nothing; the dialog stays open.
    return;
  }
  if (caller && caller->FinestraChiamante()) caller->FinestraChiamante()->activateWindow();
  Unload();
}

// A new bill head: the article of the caller's head row, unless it has a bill already.
bool frmSeekA::distintaTestata(ChiamanteSeekA* caller) {
  DataControl* dc = caller->DatDist();
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QStringLiteral("DatDist"), vrf->Text());
  db::Recordset& head = *dc->Recordset();
  db::Recordset* a = Articolo();
  // Tested before the first SetValue, so a refusal leaves the caller's head row untouched and the
  // dialog open for another choice.
  if (HaDistintaBase(*Catalogo::Articoli().connessione(), a->Value(QStringLiteral("CODICE")))) {
    MsgBox(DizionMsg(240), vbInformation, kMorvo);
    return false;
  }
  // The values are set in the caller's current head row and no save is made here; that row stays
  // in the caller's recordset when the dialog hides.
  for (const char* f : {"NUMERO", "CODICE", "DESCRIZION", "UNITA_MIS1"}) head.SetValue(QLatin1String(f), a->Value(QLatin1String(f)));
  variantiDelBottone(Command2, head);
  // These fields are copied where the head table has them; the four above are taken as present.
  for (const char* f : {"CODICE_MAT", "TRATT_SUP", "TRATT_TER", "REVV"})
    if (head.HasField(QLatin1String(f))) head.SetValue(QLatin1String(f), a->Value(QLatin1String(f)));
  DoEvents();
  Nascondi();
  return true;
}

// A new component row of the caller's bill: a blank last row is reused in place.
bool frmSeekA::distintaRiga(ChiamanteSeekA* caller) {
  DataControl* headDc = caller->DatDist();
  DataControl* dc = caller->DatDistt();
  if (!headDc || !headDc->Recordset()) throw MembroMancanteSeekA(QStringLiteral("DatDist"), vrf->Text());
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QStringLiteral("DatDistt"), vrf->Text());
  db::Recordset& rows = *dc->Recordset();
  db::Recordset* a = Articolo();
  // Mode 2 adds a row and mode 1 reuses the one on which the recordset stands.
  int mode = 2;
  if (rows.RecordCount() > 0) {
    // An empty current line (the one a "Space" inserted) takes the component, else an
    // empty last line, else a new line is added.
    const auto vuota = [&] {
      return Testo(rows.Value(QStringLiteral("CODICE"))).trimmed().isEmpty() && Testo(rows.Value(QStringLiteral("DESCRIZION"))).trimmed().isEmpty();
    };
    const bool corrente = dc->Tag().trimmed() != QLatin1String("0") && !rows.Eof() && !rows.Bof();
    // The emptiness test reads whatever row is current, so it is run again after the move. Blank
    // current row: no move, reused. Filled current row and blank last row: the last is reused.
    // Both filled: mode stays 2. A Tag of "0" on the data control rules out the current row, and
    // so does standing past either end.
    if (!(corrente && vuota())) rows.MoveLast();
    if (vuota()) mode = 1;
  }
  const bool aggiunta = mode == 2;
  if (!bloccaRiga(rows, mode)) {
    Nascondi();
    return false;
  }
  // In a bill row NUMERO links to the head and NUMERO1 to the component. The load and requirement
  // rows below differ: there NUMERO is the article.
  rows.SetValue(QStringLiteral("NUMERO"), headDc->Recordset()->Value(QStringLiteral("NUMERO")));
  rows.SetValue(QStringLiteral("NUMERO1"), a->Value(QStringLiteral("NUMERO")));
  rows.SetValue(QStringLiteral("CODICE"), colonna(0));
  rows.SetValue(QStringLiteral("DESCRIZION"), colonna(1));
  // Zero is written first, so a reused row cannot keep an old quantity and an empty box stores 0.
  rows.SetValue(QStringLiteral("QUANTITA"), 0.0);
  if (!seeka::Vuota(MaskEdBox1->text())) rows.SetValue(QStringLiteral("QUANTITA"), seeka::Numero(MaskEdBox1->text()));
  for (const char* f : {"UNITA_MIS1", "DIST", "ASSIEME"}) rows.SetValue(QLatin1String(f), a->Value(QLatin1String(f)));
  rows.SetValue(QStringLiteral("DATA1"), DataLav);
  variantiDelBottone(Command2, rows);
  for (const char* f : {"CODDS", "CODDSSP", "CODDSVR", "CODICE_MAT", "TRATT_SUP", "TRATT_TER"})
    rows.SetValue(QLatin1String(f), a->Value(QLatin1String(f)));
  const std::pair<const char*, const char*> misure[] = {
      {"AA", "LARGHEZZA"}, {"BB", "PROFONDITA"}, {"CC", "ALTEZZA"}, {"PESOLORDO", "PESOLORDO"}, {"QUANTITA_SCARTO", "TARA"}, {"REVV", "REVV"}};
  // Null measures are skipped, leaving the row's own value, whereas the drawing and material
  // fields above are copied even when null.
  for (const auto& [to, from] : misure)
    if (!a->Value(QLatin1String(from)).isNull()) rows.SetValue(QLatin1String(to), a->Value(QLatin1String(from)));
  // The bill window writes the line with its commitments; any other caller lets the dialog save it.
  const int scritta = caller->SalvaRigaDistinta(rows, aggiunta);
  if (scritta == 1) {
    if (!salva(rows)) return false;
  } else if (scritta != 0) {
    Nascondi();
    return false;
  }
  // An added row is made the current one; a reused row keeps its place.
  if (aggiunta && rows.RecordCount() > 0) rows.MoveLast();
  Cmd1->setEnabled(false);
  if (!CnfMagOpen)
    Nascondi();
  else
    PosizRicerca();
  return true;
}

// A new row of the caller's production load.
bool frmSeekA::caricoRiga(ChiamanteSeekA* caller) {
  DataControl* headDc = caller->DatCarP();
  DataControl* dc = caller->DatCarPP();
  if (!headDc || !headDc->Recordset()) throw MembroMancanteSeekA(QStringLiteral("DatCarP"), vrf->Text());
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QStringLiteral("DatCarPP"), vrf->Text());
  db::Recordset& head = *headDc->Recordset();
  db::Recordset& rows = *dc->Recordset();
  db::Recordset* a = Articolo();
  // Each confirmation adds a row here: no blank row is looked for, unlike in the bill and the
  // requirement.
  if (!bloccaRiga(rows, 2)) {
    Nascondi();
    return false;
  }
  // CODICE holds the code of the load itself; the article's code goes to CODICED.
  rows.SetValue(QStringLiteral("CODICE"), head.Value(QStringLiteral("CODICE")));
  rows.SetValue(QStringLiteral("NUMERO"), a->Value(QStringLiteral("NUMERO")));
  rows.SetValue(QStringLiteral("CODICED"), a->Value(QStringLiteral("CODICE")));
  rows.SetValue(QStringLiteral("DESCRIZION"), a->Value(QStringLiteral("DESCRIZION")));
  // An empty quantity box counts as 1 in a load, where a bill row would store 0.
  rows.SetValue(QStringLiteral("QUANTITA"), seeka::Vuota(MaskEdBox1->text()) ? 1.0 : seeka::Numero(MaskEdBox1->text()));
  variantiDelBottone(Command2, rows);
  // Later writes win, so a typed variant replaces the one taken from the button's caption.
  if (!Text1->Text().trimmed().isEmpty()) rows.SetValue(QStringLiteral("VAR"), Text1->Text().trimmed());
  if (!Text4->Text().trimmed().isEmpty()) rows.SetValue(QStringLiteral("VAR1"), Text4->Text().trimmed());
  rows.SetValue(QStringLiteral("ELAB"), 1);
  // The head's batch is used when both typed boxes are empty. In VAR it therefore ranks above the
  // button's caption and below a typed value.
  if (Text1->Text().trimmed().isEmpty() && Text4->Text().trimmed().isEmpty() && !head.Value(QStringLiteral("LOTTO")).isNull())
    rows.SetValue(QStringLiteral("VAR"), Testo(head.Value(QStringLiteral("LOTTO"))).trimmed());
  rows.SetValue(QStringLiteral("DATACONS"), head.Value(QStringLiteral("DATACAR")));
  if (!salva(rows)) return false;
  rows.MoveLast();
  Cmd1->setEnabled(false);
  if (!CnfMagOpen)
    Nascondi();
  else
    PosizRicerca();
  return true;
}

// A new row of the caller's requirement document: an empty current row is reused.
bool frmSeekA::fabbisognoRiga(ChiamanteSeekA* caller) {
  DataControl* headDc = caller->DatMov();
  DataControl* dc = caller->DatMovv();
  if (!headDc || !headDc->Recordset()) throw MembroMancanteSeekA(QStringLiteral("DatMov"), vrf->Text());
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QStringLiteral("DatMovv"), vrf->Text());
  db::Recordset& head = *headDc->Recordset();
  db::Recordset& rows = *dc->Recordset();
  db::Recordset* a = Articolo();
  int mode = 2;
  // A row with a price but no code or description counts as used, so a new one is added after it.
  // Only the current row is considered; a blank last row elsewhere is not searched for.
  if (rows.RecordCount() > 0 && !rows.Eof() && !rows.Bof() && seeka::Valore(rows.Value(QStringLiteral("PREZZ_VEND"))) == 0 &&
      Testo(rows.Value(QStringLiteral("CODICE"))).trimmed().isEmpty() &&
      Testo(rows.Value(QStringLiteral("DESCRIZION"))).trimmed().isEmpty())
    mode = 1;
  const bool aggiunta = mode == 2;
  if (!bloccaRiga(rows, mode)) {
    Nascondi();
    return false;
  }
  rows.SetValue(QStringLiteral("NUMERO_DOC"), head.Value(QStringLiteral("NUMERO_DOC")));
  rows.SetValue(QStringLiteral("NUMERO"), a->Value(QStringLiteral("NUMERO")));
  rows.SetValue(QStringLiteral("CODICE"), colonna(0));
  rows.SetValue(QStringLiteral("DESCRIZION"), colonna(1));
  // An empty box leaves the row's QUANTITA unwritten, with no default put in its place.
  if (!seeka::Vuota(MaskEdBox1->text())) rows.SetValue(QStringLiteral("QUANTITA"), seeka::Numero(MaskEdBox1->text()));
  rows.SetValue(QStringLiteral("UNITA_MIS1"), a->Value(QStringLiteral("UNITA_MIS1")));
  // Rows keep the VAT percentage in CODICE_IVA and the VAT code in ALIQCOD.
  rows.SetValue(QStringLiteral("CODICE_IVA"), a->Value(QStringLiteral("PERC_IVA")));
  rows.SetValue(QStringLiteral("ALIQCOD"), a->Value(QStringLiteral("CODICE_IVA")));
  rows.SetValue(QStringLiteral("DATACONS"), head.Value(QStringLiteral("DATACONS")));
  variantiDelBottone(Command2, rows);
  if (!Text1->Text().trimmed().isEmpty()) rows.SetValue(QStringLiteral("VAR"), Text1->Text().trimmed());
  if (!Text4->Text().trimmed().isEmpty()) rows.SetValue(QStringLiteral("VAR1"), Text4->Text().trimmed());
  // For articles kept by variant quantities, cell 0 goes to VX1 and cell 8 to VX9; further cells
  // are not stored, and a null cell leaves its column as it is.
  if (Vero(a->Value(QStringLiteral("VARVARQTA")))) {
    const QVector<QVariant> vx = CelleVar.Vx();
    for (int i = 0; i < vx.size() && i < 9; ++i)
      if (!vx[i].isNull()) rows.SetValue(QStringLiteral("VX%1").arg(i + 1), vx[i]);
  }
  if (!salva(rows)) return false;
  if (aggiunta) rows.MoveLast();
  // Closes after one row whatever CnfMagOpen says, unlike the bill and load rows, which can stay
  // open for the next article.
  Unload();
  return true;
}
