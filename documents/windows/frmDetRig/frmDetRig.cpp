// The behaviour of the row-detail window and its opener: the checks of the boxes as
// they are left, the row recomputed from the box that changed, the change mark, the
// tools, the buttons, the keys and the set-up for the caller's kind. A changed row is
// saved through the caller's save, so that a quantity that moves stock is saved with
// its stock; the window writes nothing of its own.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdRicerca.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "documents/engine/MdDettaglioRiga.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "stock/windows/MdCalcQtaLst.h"
#include <QScrollBar>
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// The two widths in pixels, 1000 with the accounting half and 540 without it.
constexpr int kLargo = 15000 / 15, kStretto = 8100 / 15;
// What a row keeps as its action state, in the order of the combo's texts (category 7).
constexpr const char* kStatiRiga[] = {"Added", "Changed", "Cancelled!"};

// A null column counts as 0, so the tests on OMAG, CARPROD or DEPOSITO treat "never filled" and
// "zero" alike.
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof(); }
bool tra(int k, std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

// Binds a box to a column of the rows, when the rows have it.
void lega(BoundControl* b, DataControl* dc, const QString& col, bool enabled) {
  // A column the rows lack leaves the box with an empty field name and disabled. Lascia and the
  // opener's loop over Caselle read that empty name as "not bound".
  const auto& rs = dc->Recordset();
  const bool c = rs && rs->IsOpen() && rs->HasField(col);
  b->SetDataSource(dc, c ? col : QString());
  if (auto* w = dynamic_cast<QWidget*>(b)) w->setEnabled(c && enabled);
}

}  // namespace

// ---- Start ---------------------------------------------------------------------------------

namespace {

// What the window does at its start: translated, the drawing codes' caption, the
// pictures, the state list, the number formats.
void avvia(frmDetRig* w) {
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  s.run([&] {
    DizionForm(0, QStringLiteral("frmDetRig"), w, QString());
    if (!CnfDrawingCodes.isEmpty()) {
      // The setting carries a two-character tail that is not part of the caption: "Disegno 2"
      // shows "Disegno", and its final 2 hides the second code box.
      w->Label4->setText(CnfDrawingCodes.left(CnfDrawingCodes.size() - 2));
      if (CnfDrawingCodes.endsWith(QLatin1Char('2'))) w->MaskEdBox21->hide();
    }
    QStringList icone{QStringLiteral("Stampa,Print"), QStringLiteral("Accounting,Data"), QStringLiteral("Uscita,Exit"), QString()};
    int set = 0;
    ActBarIco(*w->ActiveBarPrc, QString(), icone, set);
    for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command4, w->Command5}) {
      const QString tool = b == w->Command1 ? QStringLiteral("Supplier") : b == w->Command3 ? QStringLiteral("Articles") : QStringLiteral("Legend");
      const QIcon i = IconaTool(tool);
      if (!i.isNull()) {
        b->setIcon(i);
        b->setText(QString());
      }
    }
    // The row's state in the user's words; the row keeps the word it has always kept.
    DizionCmbBx(7, 1, w->Combo3, true);
    // The fixed word goes in as item data, beside the translated text. CalcTot1 finds the entry by
    // that word and the combo's handler writes it back, so the stored state does not depend on the
    // user's language.
    for (int i = 0; i < w->Combo3->count() && i < int(std::size(kStatiRiga)); ++i)
      w->Combo3->setItemData(i, QString::fromLatin1(kStatiRiga[i]));
    for (MaskEdBox* m : {w->MaskEdBox5, w->MaskEdBox8, w->MaskEdBox9, w->MaskEdBox10, w->MaskEdBox42, w->MaskEdBox37, w->MaskEdBox4,
                         w->MaskEdBox38, w->MaskEdBox40, w->MaskEdBox11}) {
      QString none;
      GestNumDecD(m, none);
    }
    if (CodIso != QLatin1String("IT")) w->SettaDim(true);
    return 0;
  });
}

}  // namespace

// The tool's checked state alone decides the layout. Forcing unchecks it first, so the result is
// then the narrow window with Contabile hidden. The window is centred again only when its width
// really changes: on a screen 1920 wide starting at 0 the centre is 959, and a width of 1000 puts
// the left edge at 459.
void frmDetRig::SettaDim(bool force) {
  ErrSection s(QStringLiteral("Sect. SettaDim()"));
  s.run([&] {
    Tool* t = ActiveBarPrc->ToolById(1);
    if (force) t->SetChecked(false);
    const int w = t->Checked() ? kLargo : kStretto;
    Contabile->setVisible(t->Checked());
    if (width() != w) {
      setFixedWidth(w);
      if (QScreen* sc = screen()) move(sc->availableGeometry().center().x() - w / 2, y());
    }
    return 0;
  });
}

// Reads the recordset and not the boxes, so a value still being typed must be committed before the
// call, as Lascia does for its display-only mode. It changes nothing in the row.
void frmDetRig::CalcTot1() {
  ErrSection s(QStringLiteral("Sect. CalcTot1()"));
  s.run([&] {
    const auto& rs = datMovv->Recordset();
    if (!suRiga(rs.get())) return 0;
    Label10->setText(rs->Value(QStringLiteral("CODICE")).toString());
    Label11->setText(rs->Value(QStringLiteral("DESCRIZION")).toString());
    Label10->setToolTip(QStringLiteral("(%1)").arg(rs->Value(QStringLiteral("NUMERO")).toString()));
    if (CnfNoFatMlt == 0) {
      // The gross weight: the net weight and the tare, each when there is one.
      const QString netto = Codice() == 3002 ? QStringLiteral("PESOSP") : QStringLiteral("PESONETTO");
      double lordo = 0;
      // A null or absent part adds nothing: 12.5 net with a tare of 0.5 shows 13, and the same net
      // without a tare shows 12.5. The opener leaves MaskEdBox10 without a column in this mode, so
      // the sum is shown and not stored.
      for (const QString& f : {netto, QStringLiteral("TARA")})
        if (rs->HasField(f) && !rs->Value(f).isNull()) lordo += rs->Value(f).toDouble();
      MaskEdBox10->ShowValue(lordo);
    }
    QString margine, perc;
    MargineRiga(ContestoDaGlobali(), *rs, Codice(), margine, perc);
    Text4->setText(margine);
    Text5->setText(perc);
    // A state that matches none of the stored words gives index -1, which leaves the combo with no
    // selection.
    if (Combo3->property("legata").toBool()) Combo3->setCurrentIndex(Combo3->findData(rs->Value(QStringLiteral("ACTN")).toString().trimmed()));
    return 0;
  });
}

// The title itself holds the changed state: Cambiata looks for the final "+", CalcTot refuses to
// work without it, and VisDetRig returns it to the caller. Setting the title anew after this call
// would lose the mark.
void frmDetRig::Segna() {
  if (!Cambiata()) setWindowTitle(windowTitle() + QLatin1Char('+'));
}

void frmDetRig::mossa(int reason) {
  if (AdoNumRec(datMovv, reason) != 0) return;
  const auto& rs = datMovv->Recordset();
  // The quantity is taken as the saved one only when no edit is pending. Otherwise a value not yet
  // saved would become the starting point, and the next save would see no difference in quantity.
  if (suRiga(rs.get()) && rs->EditMode() == db::adEditNone) quantitaSalvata_ = numero(rs->Value(QStringLiteral("QUANTITA")));
  CalcTot1();
}

// Returns true also when there is nothing to save, so callers can read false as "stop here". The
// caller's save receives the quantity as last saved beside the row with the new one: after a
// change from 10 to 12 it gets 10, and once the row is saved the kept value becomes 12.
bool frmDetRig::SalvaRiga() {
  const auto& rs = datMovv->Recordset();
  if (!rs || !rs->IsOpen()) return true;
  // The boxes are committed before the edit mode is read, because a value still only in a box
  // would otherwise look like an unchanged row.
  datMovv->CommitBound();
  if (rs->EditMode() == db::adEditNone) return true;
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. SalvaRiga()"));
  const int r = s.run([&] {
    if (salva)
      ok = salva(*rs, quantitaSalvata_);
    else
      rs->Update();
    return 0;
  });
  // A save that ended in an error drops the pending edit, so the refused values do not travel with
  // the next save. The boxes are then loaded again to show what the row holds.
  if (r != 0) {
    rs->CancelUpdate();
    ok = false;
  }
  if (!ok) datMovv->RefreshBound();
  if (suRiga(rs.get()) && rs->EditMode() == db::adEditNone) quantitaSalvata_ = numero(rs->Value(QStringLiteral("QUANTITA")));
  return ok;
}

// ---- The checks of the boxes --------------------------------------------------------------

bool frmDetRig::VrfCampo(MaskEdBox* box, const QVariant& reset) {
  // An untouched box passes without a check and without a mark. MaskEdBox44 is checked like the
  // others, but a change in it alone does not mark the window as changed.
  if (!box->DataChanged()) return true;
  if (VrfNum(*box, reset) != 0) {
    // The reset value stands in the box and goes into the row.
    box->SetDataChanged(true);
    return false;
  }
  if (box != MaskEdBox44) Segna();
  return true;
}

// Leaving a field runs its check, then its recomputation, then its save. True lets the focus go
// on; a closed window, a missing row, a disabled field or an unbound box has nothing to check and
// gives true.
bool frmDetRig::Lascia(QWidget* field) {
  const auto& rs = datMovv->Recordset();
  if (chiusa_ || !suRiga(rs.get()) || !field || !field->isEnabled()) return true;
  auto* m = qobject_cast<MaskEdBox*>(field);
  if (!m) {
    if (field == Check3) {
      // A free-of-charge row says so in its note, saved at once.
      if (Check3->isChecked() && rs->HasField(QStringLiteral("NOTE"))) {
        datMovv->CommitBound();
        // The note is replaced by the first 15 characters of the message. It is compared first, so
        // leaving the box again with the same note saves nothing.
        const QString nota = DizionMsg(967).left(15);
        if (rs->Value(QStringLiteral("NOTE")).toString() != nota) {
          rs->SetValue(QStringLiteral("NOTE"), nota);
          SalvaRiga();
          datMovv->RefreshBound();
        }
      }
    }
    return true;
  }
  if (m->DataField().isEmpty()) return true;
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  s.run([&] {
    // Remembered before the steps below, since they commit or reload the boxes and the flag may no
    // longer tell whether the user typed something.
    const bool cambiato = m->DataChanged();
    if (m == MaskEdBox6) {
      if (cambiato && !VrfData(*m, false, 1, 0)) ok = false;
      return 0;
    }
    if (m == MaskEdBox43) {
      if (cambiato && !m->ClipText().trimmed().isEmpty()) {
        QString filtro, ordine;
        SeekPConti(m, filtro, ordine);
      }
      // Marked also when the box was emptied, a case in which the account search is skipped.
      if (cambiato) Segna();
      return 0;
    }
    if (m == MaskEdBox114) {
      const QString t = m->ClipText().trimmed();
      if (cambiato && !t.isEmpty()) {
        datMovv->CommitBound();
        // The condition's text and its parameters come from the same object and must reach the
        // search together.
        const CondizioneSql codici = NomenclatureDa(t);
        QString purpose = QStringLiteral("Nomenclature"), extra = codici.sql;
        SeekXXXRs(purpose, this, *rs, extra, codici.params);
        datMovv->RefreshBound();
      }
      return 0;
    }
    struct Reset {
      MaskEdBox* box;
      QVariant value;
      int mode;  // the recomputation; -1 none, 9 the display only
    };
    // Each box is paired with the value that replaces a refused entry and the mode for CalcTot. A
    // changed and accepted MaskEdBox42 runs CalcTot(3); MaskEdBox16 has -1 and stops after its
    // check; MaskEdBox11 has 9, so it refreshes the display even when unchanged. A box missing
    // from the table passes unchecked.
    const Reset resets[] = {{MaskEdBox5, 1, 5},   {MaskEdBox16, 1, -1}, {MaskEdBox8, 1, 2},   {MaskEdBox9, 1, 2},
                            {MaskEdBox10, 1, 2},  {MaskEdBox39, double(PercIva), 1}, {MaskEdBox3, 0, -1}, {MaskEdBox42, 1, 3},
                            {MaskEdBox37, 0, 4},  {MaskEdBox4, 0, -1},  {MaskEdBox38, 0, -1}, {MaskEdBox40, 0, -1},
                            {MaskEdBox11, 0, 9},  {MaskEdBox44, 0, -1}};
    for (const Reset& r : resets) {
      if (r.box != m) continue;
      if (!VrfCampo(m, r.value)) {
        ok = false;
        return 0;
      }
      if (r.mode == 9) {
        datMovv->CommitBound();
        CalcTot1();
      } else if (r.mode >= 0 && cambiato) {
        CalcTot(r.mode);
      }
      // A quantity left changed is saved at once: the stock it moves with it.
      if (m == MaskEdBox5 && cambiato) SalvaRiga();
      return 0;
    }
    return 0;
  });
  if (!ok) m->setFocus();
  return ok;
}

// Recomputes the row from the box named by the mode, in two saves: first what the user typed, then
// what follows from it. It needs the change mark, so VrfCampo must have run Segna before it.
void frmDetRig::CalcTot(int mode) {
  ErrSection s(QStringLiteral("Sect. CalcTot()"));
  s.run([&] {
    const auto& rs = datMovv->Recordset();
    if (!Cambiata() || MaskEdBox37->ClipText().trimmed().isEmpty() || !suRiga(rs.get())) return 0;
    // The typed change is saved on its own. If the recomputation then fails, CancelUpdate drops
    // only the computed values. With a quantity going from 10 to 12 this save gets 10 as the
    // earlier quantity, and the one after the recomputation gets 12, so the difference is
    // presented once.
    if (!SalvaRiga()) return 0;
    CampiDettaglio campi;
    // The column names come from the boxes' bindings, so the computation follows what the opener
    // bound: for kind 3002 the net price is PREZZ_ACQU. MaskEdBox8 speaks for all three factors
    // when it tells whether they are enabled.
    campi.netto = MaskEdBox37->DataField();
    campi.fattori[0] = MaskEdBox8->DataField();
    campi.fattori[1] = MaskEdBox9->DataField();
    campi.fattori[2] = MaskEdBox10->DataField();
    campi.fattoriAbilitati = MaskEdBox8->isEnabled();
    Errore e;
    if (CalcTotDettaglio(ContestoDaGlobali(), mode, campi, *rs, e) != 0) {
      rs->CancelUpdate();
      VisErrore(e);
      datMovv->RefreshBound();
      return 0;
    }
    SalvaRiga();
    datMovv->RefreshBound();
    Segna();
    CalcTot1();
    return 0;
  });
}

void frmDetRig::Check3_Click() {
  const auto& rs = datMovv->Recordset();
  if (!suRiga(rs.get()) || !Check3->DataChanged()) return;
  // The question comes only when the row is not yet free of charge. A refusal unticks the box,
  // clears its changed flag and returns before Segna, so the click leaves no mark.
  if (Check3->isChecked() && numero(rs->Value(QStringLiteral("OMAG"))) == 0) {
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) {
      const QSignalBlocker b(Check3);
      Check3->SetValue(0);
      Check3->SetDataChanged(false);
      return;
    }
  }
  Segna();
}

void frmDetRig::Check4_Click() {
  const auto& rs = datMovv->Recordset();
  if (!suRiga(rs.get()) || Check4->DataField().isEmpty()) return;
  const bool prima = numero(rs->Value(QStringLiteral("CARPROD"))) != 0;
  if (!Check4->isChecked() && !prima) return;
  db::Recordset* h = testa && testa->Recordset() ? testa->Recordset().get() : nullptr;
  // A missing header and a DEPOSITO that is null or 0 both count as no deposit. Ticking the box
  // then asks for a confirmation, unless the row already had CARPROD set; with a DEPOSITO of 3
  // nothing is asked.
  const bool senzaDeposito = !suRiga(h) || numero(h->Value(QStringLiteral("DEPOSITO"))) == 0;
  if (Check4->isChecked() && senzaDeposito && !prima && MsgBox(DizionMsg(78), vbYesNo | vbQuestion, kMorvo) != vbYes) {
    const QSignalBlocker b(Check4);
    Check4->SetValue(0);
    Check4->SetDataChanged(false);
  }
}

// ---- Tools and buttons ------------------------------------------------------------------------

void frmDetRig::ActiveBarPrc_ToolClick(Tool* tool) {
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    if (tool->Name() == QLatin1String("Stampa")) {
      if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
    } else if (tool->Name() == QLatin1String("Accounting")) {
      SettaDim(false);
    } else if (tool->Name() == QLatin1String("Uscita")) {
      SetMousePointer(vbDefault);
      Chiudi();
    }
    return 0;
  });
}

void frmDetRig::Command1_Click() {
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    const auto& rs = datMovv->Recordset();
    if (!suRiga(rs.get())) return 0;
    // The list is opened by the row's NUMERO, so the row is saved first. A row that still has 0
    // afterwards gets the message instead of the list.
    if (!SalvaRiga()) return 0;
    if (numero(rs->Value(QStringLiteral("NUMERO"))) == 0) {
      MsgBox(DizionMsg(77), vbInformation, kMorvo);
      return 0;
    }
    db::Recordset* h = testa && testa->Recordset() ? testa->Recordset().get() : nullptr;
    const QString tipo = suRiga(h) ? h->Value(QStringLiteral("TIPO_CAUS")).toString() : QString();
    const QString clfr = suRiga(h) ? h->Value(QStringLiteral("CLFR_CAUS")).toString() : QString();
    QString fornitore = QStringLiteral("0");
    SeekAF(vrf->text(), tipo, clfr, rs->Value(QStringLiteral("NUMERO")).toString(), fornitore, true);
    datMovv->RefreshBound();
    CalcTot1();
    return 0;
  });
}

void frmDetRig::Command2_Click() {
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    // What was typed goes into the row before the picker works on it, and the boxes are reloaded
    // afterwards to show its choice. Without the first step the reload could overwrite the typed
    // text; Command4_Click keeps the same order.
    datMovv->CommitBound();
    QString field = QStringLiteral("CODICE_CAT");
    ElabCampoMovv(3, this, field);
    datMovv->RefreshBound();
    return 0;
  });
}

void frmDetRig::Command3_Click() {
  ErrSection s(QStringLiteral("Sect. Command3_Click()"));
  s.run([&] {
    // Each later test overrides the earlier ones, so their order matters. A kind 5 row starts from
    // "8", a kind 7 row from "9"; a box already holding 4010 clears the prefix, while 8120 keeps
    // it. "RITENUTA" comes last and wins over all of them.
    QString prefisso = QStringLiteral("8");
    const int k = Codice();
    if (k == 11 || k == 7 || vrf1->text() == QLatin1String("C")) prefisso = QStringLiteral("9");
    const QString ora = MaskEdBox43->ClipText().trimmed();
    if (!ora.isEmpty() && !ora.startsWith(QLatin1Char('8')) && !ora.startsWith(QLatin1Char('9'))) prefisso.clear();
    if (vrf1->text() == QLatin1String("RITENUTA")) prefisso = QStringLiteral("**");
    QString ordine;
    SeekPConti(MaskEdBox43, prefisso, ordine);
    Segna();
    return 0;
  });
}

// Serves both variant buttons; the purpose text is the only difference between them.
void frmDetRig::Command4_Click(bool seconda) {
  ErrSection s(QStringLiteral("Sect. Command4_Click()"));
  s.run([&] {
    const auto& rs = datMovv->Recordset();
    if (!suRiga(rs.get())) return 0;
    datMovv->CommitBound();
    QString purpose = seconda ? QStringLiteral("Varianti Distinta 2") : QStringLiteral("Varianti Distinta"), extra;
    SeekXXXRs(purpose, this, *rs, extra);
    datMovv->RefreshBound();
    return 0;
  });
}

// ---- Keys and closing ---------------------------------------------------------------------------

void frmDetRig::Chiudi() {
  if (chiusa_) return;
  // The focused box is checked and recomputed first; a refused one keeps the window.
  if (Codice() != 3030) {
    if (QWidget* f = focusWidget(); f && !Lascia(f)) return;
    if (!SalvaRiga()) return;
  }
  // Set before hiding, because hiding moves the focus: Lascia and the event filter then find the
  // window closed and start no further check or save.
  chiusa_ = true;
  hide();
  // Confirming and cancelling end with the same dialog code. The opener learns of a change from
  // the title's mark and not from this result.
  done(QDialog::Rejected);
}

bool frmDetRig::eventFilter(QObject* o, QEvent* e) {
  // The arrows of the data control move the row: the box being left is checked
  // first, so that a changed quantity is saved with its stock and not by the move.
  if (auto* b = qobject_cast<QToolButton*>(o); b && b->parent() == datMovv && e->type() == QEvent::MouseButtonPress) {
    QWidget* f = focusWidget();
    // Returning true swallows the mouse press, so the arrow does not move the row while a box is
    // refused or the save fails.
    if (f && f != b && !Lascia(f)) return true;
    if (!SalvaRiga()) return true;
    return false;
  }
  // Other ways of leaving a field are not consumed: the event goes on and Lascia is handed over to
  // run for the field.
  if (!chiusa_ && LasciaIlCampo(e)) DopoLaUscita(this, o, [this](QWidget* f) { Lascia(f); });
  return false;
}

// Drops only the edit still pending. Changes saved earlier stay in the rows and the title keeps
// its mark, so the opener still reports them.
void frmDetRig::Annulla() {
  if (chiusa_) return;
  const auto& rs = datMovv->Recordset();
  if (Codice() != 3030 && rs && rs->IsOpen() && rs->EditMode() != db::adEditNone) rs->CancelUpdate();
  datMovv->RefreshBound();
  chiusa_ = true;
  hide();
  done(QDialog::Rejected);
}

void frmDetRig::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  if (k == Qt::Key_F2) {
    Chiudi();
    return;
  }
  // Caught before the base class, because QDialog would answer Esc by rejecting the dialog without
  // cancelling the pending edit.
  if (k == Qt::Key_Escape) {
    Annulla();
    return;
  }
  if (k == Qt::Key_F5 || k == Qt::Key_F6) {
    // Works through the scroll bar's valueChanged handler, the same path as a click on it. Qt
    // emits that signal only when the value really changes.
    if (HScroll1->isEnabled() && HScroll1->isVisible()) HScroll1->setValue(1);
    return;
  }
  // The remaining function keys stop here and do not reach the base class.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return;
  QDialog::keyPressEvent(e);
}

void frmDetRig::closeEvent(QCloseEvent* e) {
  // The close box is a close request: hidden, for the opener to read the change mark.
  if (Codice() == 602 || Codice() == 3030) {
    chiusa_ = true;
    QDialog::closeEvent(e);
    return;
  }
  e->ignore();
  Chiudi();
}

// ---- The opener ---------------------------------------------------------------------------------

void frmDetRig::collega() {
  frmDetRig* w = this;
  connect(datMovv, &DataControl::MoveComplete, this, &frmDetRig::mossa);
  // The quantity (left) or the net unit price (right) from measures, then the totals.
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
    // The bar going back to 0 also fires the signal and must not start a second computation.
    if (v == 0) return;
    ::CalcQtaLst(HScroll1, MaskEdBox5, MaskEdBox37, nullptr, nullptr);
    CalcTot(0);
  });
  QObject::connect(w->ActiveBarPrc, &ActiveBar::ToolClick, w, &frmDetRig::ActiveBarPrc_ToolClick);
  QObject::connect(w->Command1, &QPushButton::clicked, w, &frmDetRig::Command1_Click);
  QObject::connect(w->Command2, &QPushButton::clicked, w, &frmDetRig::Command2_Click);
  QObject::connect(w->Command3, &QPushButton::clicked, w, &frmDetRig::Command3_Click);
  QObject::connect(w->Command4, &QPushButton::clicked, w, [w] { w->Command4_Click(false); });
  QObject::connect(w->Command5, &QPushButton::clicked, w, [w] { w->Command4_Click(true); });
  QObject::connect(w->Check3, &QCheckBox::clicked, w, &frmDetRig::Check3_Click);
  QObject::connect(w->Check4, &QCheckBox::clicked, w, &frmDetRig::Check4_Click);
  QObject::connect(w->Check1, &QCheckBox::clicked, w, [w] {
    if (w->Check1->DataChanged()) w->Segna();
  });
  // Activated fires only for the user's choice, so the selection made by CalcTot1 does not write
  // back into the row. The new state stays pending until the next SalvaRiga.
  QObject::connect(w->Combo3, QOverload<int>::of(&QComboBox::activated), w, [w](int) {
    const auto& rs = w->DatMovv()->Recordset();
    if (!suRiga(rs.get()) || !w->Combo3->property("legata").toBool()) return;
    w->DatMovv()->CommitBound();
    rs->SetValue(QStringLiteral("ACTN"), w->Combo3->currentData());
  });
  QObject::connect(w->DatMovv(), &DataControl::Error, w, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
}

// Prepares the window for the kind, runs it modally, then reads the change mark and unloads it. It
// needs a current row and a rows control whose tag is not "0", otherwise it shows a message and
// returns false. The window arrives already built and is unloaded here, so the caller must not use
// it afterwards.
bool VisDetRig(frmDetRig* frm, QWidget* caller, int kind, DataControl* testa, DataControl* righe, bool editable,
               const SalvaRigaDettaglio& salva) {
  QPointer<frmDetRig> w = frm;
  bool cambiata = false;
  ErrSection s(QStringLiteral("Sect. VisDetRig()"));
  s.run([&] {
    if (!righe || !suRiga(righe->Recordset().get()) || righe->Tag().trimmed() == QLatin1String("0")) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    {
    // The enclosing block ends before ShowModal, so the hourglass covers the set-up only.
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
    w->chiamante = caller;
    w->testa = testa;
    w->salva = salva;
    db::Recordset* h = testa && testa->Recordset() ? testa->Recordset().get() : nullptr;
    // A missing header, row or column gives an empty value, which the tests below read as 0 or as
    // an empty text.
    const auto hv = [&](const char* f) { return suRiga(h) && h->HasField(QLatin1String(f)) ? h->Value(QLatin1String(f)) : QVariant(); };
    db::Recordset& r = *righe->Recordset();

    // The rows first: the columns are bound on them.
    w->DatMovv()->SetRecordset(righe->Recordset());
    avvia(w);
    w->setWindowTitle(DizionMsg(1382));
    // Must come before CalcTot1 and the window's events, since Codice reads the kind back from
    // this box.
    w->vrf->setText(QString::number(kind));
    if (kind == 10 && numero(hv("RITENUTA")) != 0) w->vrf1->setText(QStringLiteral("RITENUTA"));
    if (tra(kind, {2, 8, 12}) && hv("TIPO_CAUS").toString() == QLatin1String("C")) w->vrf1->setText(QStringLiteral("C"));
    if (kind == 3000 || kind == 3001) {
      // The accounting half shut; without a right to either price it stays shut.
      w->SettaDim(true);
      if (NoPrezAcq && NoPrezVen) w->ActiveBarPrc->ToolById(1)->SetEnabled(false);
    }
    bool ed = editable;
    DataControl* dc = w->DatMovv();
    QVector<QObject*> legati;
    // Takes the editing flag by reference, so a binding follows its value at that moment. A row
    // with RUN set clears the flag below before the first box is bound.
    const auto lg = [&](BoundControl* b, const char* col) {
      lega(b, dc, QLatin1String(col), ed);
      legati.append(dynamic_cast<QObject*>(b));
    };
    if (tra(kind, {5, 6, 7, 4000, 4001})) {
      if (numero(r.Value(QStringLiteral("RUN"))) != 0) ed = false;
      w->Combo3->setProperty("legata", r.HasField(QStringLiteral("ACTN")));
      lg(w->MaskEdBox18, "NOTE1");
      lg(w->MaskEdBox19, "NOTE2");
    }
    if (UtService) w->Text6->SetLocked(false);
    // Every control follows the editing, but for the factors and the CONAI boxes.
    const QList<QWidget*> fissi{w->MaskEdBox8, w->MaskEdBox9, w->MaskEdBox10, w->MaskEdBox13, w->MaskEdBox14, w->MaskEdBox15,
                                w->DatMovv(), w->Label10, w->Label11};
    // Runs before most of the bindings by kind, because each of those sets its own enabled state,
    // which this loop would overwrite.
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (fissi.contains(c) || qobject_cast<QLabel*>(c) || qobject_cast<QToolBar*>(c) || c->parent() == w->DatMovv()) continue;
      if (qobject_cast<QToolButton*>(c) && c->parent() && qobject_cast<QToolBar*>(c->parent())) continue;
      if (qobject_cast<MaskEdBox*>(c) || qobject_cast<TextBox*>(c) || qobject_cast<CheckBox*>(c) || qobject_cast<QComboBox*>(c) ||
          qobject_cast<QPushButton*>(c) || qobject_cast<QScrollBar*>(c))
        c->setEnabled(ed);
    }
    // Boxes without a column go back to disabled after the loop above. One bound further down,
    // such as MaskEdBox6 on DATACONS, is enabled again by its own binding.
    for (MaskEdBox* m : w->Caselle())
      if (m->DataField().isEmpty()) m->setEnabled(false);
    if (!w->Combo3->property("legata").toBool()) w->Combo3->setEnabled(false);
    w->Text4->setEnabled(true);
    w->Text5->setEnabled(true);
    if (tra(kind, {2, 7, 8, 9, 11, 602, 3030, 4000})) w->Command1->setEnabled(false);
    // Kind 602 is set up like 5 from here on, but vrf keeps 602, so closeEvent still recognises
    // it.
    int k = kind;
    if (kind == 602) {
      w->HScroll1->setEnabled(false);
      lg(w->MaskEdBox22, "RMA");
      k = 5;
    }
    // No quantity from measures in mode 5.
    if (CnfNoFatMlt == 5) w->HScroll1->hide();
    // In this mode the factor boxes show weights: net and tare are bound for display only, and the
    // third has no column because CalcTot1 fills it with their sum.
    if (CnfNoFatMlt == 0) {
      // Message 984 is the tare refusal of the line entry; the weight boxes have their own caption.
      w->Label18->setText(DizionMsg(9935));
      lega(w->MaskEdBox8, dc, k == 3002 ? QStringLiteral("PESOSP") : QStringLiteral("PESONETTO"), false);
      lega(w->MaskEdBox9, dc, QStringLiteral("TARA"), false);
      w->MaskEdBox10->SetDataSource(nullptr, QString());
      w->MaskEdBox10->setEnabled(false);
    } else if (CnfNoFatMlt > 1) {
      for (MaskEdBox* f : {w->MaskEdBox8, w->MaskEdBox9, w->MaskEdBox10}) f->setEnabled(ed);
    }
    if (k == 3002) {
      lega(w->MaskEdBox37, dc, QStringLiteral("PREZZ_ACQU"), ed);
      for (QWidget* c : std::initializer_list<QWidget*>{w->Label3, w->MaskEdBox39, w->MaskEdBox3, w->MaskEdBox43, w->MaskEdBox45, w->Label20})
        c->setEnabled(false);
      w->MaskEdBox2->setMaxLength(50);
      w->Check2->setText(DizionMsg(1184));
      lega(w->Check2, dc, QStringLiteral("ELAB"), ed);
      w->MaskEdBox12->SetDataSource(nullptr, QString());
      w->MaskEdBox12->setEnabled(false);
    }
    if (tra(k, {5, 6, 7, 4000, 3000, 3001, 3030})) lg(w->MaskEdBox6, "DATACONS");
    if (tra(k, {5, 6, 7})) {
      w->Check1->setText(DizionMsg(1185));
      lega(w->Check1, dc, QStringLiteral("DIST"), ed);
      if (k == 6 || k == 7) lg(w->MaskEdBox17, "SQZART");
    }
    QString col4;
    if (k == 7 || k == 4000) {
      col4 = QStringLiteral("CARPROD");
    } else if (k == 3000 || k == 3001) {
      col4 = QStringLiteral("FI");
      w->Check4->setText(DizionMsg(1514));
      w->Check6->setText(DizionMsg(634));
      lega(w->Check6, dc, QStringLiteral("SENDD"), ed);
      w->Check6->show();
    }
    if (!col4.isEmpty()) {
      lega(w->Check4, dc, col4, ed);
      w->Check4->setToolTip(QStringLiteral("(%1 '%2')").arg(DizionMsg(1214), col4));
      w->Check4->show();
    }
    if (k != 3002) lg(w->MaskEdBox114, "NOMENCL");
    if (CodIso == QLatin1String("IT")) {
      if (tra(k, {5, 6, 10, 12, 13, 14, 33, 3000, 3001, 4001}) && GestConai) {
        lega(w->MaskEdBox13, dc, QStringLiteral("QUANTITACONAI"), true);
        lega(w->MaskEdBox14, dc, QStringLiteral("CONTRIBCONAI"), true);
        lega(w->MaskEdBox15, dc, QStringLiteral("PREZZ_CONAI"), true);
      }
    } else {
      for (QWidget* c : std::initializer_list<QWidget*>{w->Label21, w->MaskEdBox13, w->MaskEdBox14, w->Label30, w->MaskEdBox15}) c->hide();
    }
    dc->SetCaption(righe->Caption());
    // Called once the boxes are bound and the combo's property is set, as it relies on both the
    // kind and that property.
    w->CalcTot1();
    if (k == 36 && hv("TIPO_CAUS").toString() == QLatin1String("C") && hv("CLFR_CAUS").toString() == QLatin1String("F")) {
      w->Check2->setEnabled(false);
      w->Command2->setEnabled(false);
    }
    // These come after the bindings on purpose: binding DIST or ELAB would enable the check boxes
    // again.
    if (tra(k, {7, 11, 3000, 3001, 3030})) w->Check2->setEnabled(false);
    if (tra(k, {5, 6, 7, 4000})) w->Check1->setEnabled(false);
    if (k != 9 && numero(hv("RICARSCON")) == 0) {
      w->Label1->setText(DizionMsg(1186));
      w->Label9->setText(DizionMsg(632));
    }
    }
    SetMousePointer(vbDefault);
    ShowModal(w);
    // The pointer is tested because the window may have been destroyed while the modal loop ran.
    if (w) cambiata = w->Cambiata();
    return 0;
  });
  // Outside the section, so the window is unloaded also when the set-up ended in an error, and
  // only after its mark was read.
  if (w) UnloadForm(w);
  if (caller) caller->activateWindow();
  return cambiata;
}
