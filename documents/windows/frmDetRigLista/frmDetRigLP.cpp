// The behaviour of the picking-list row detail and its opener.
#include "documents/windows/frmDetRigLista/frmDetRigLP.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "documents/engine/MdRigaLista.h"
#include "documents/windows/MdDocFile.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// Runs the detail dialog of one picking-list row on the recordset that VisDetRigLP takes from the
// caller and sets in DatMovv. Signals wired in collega bring a changed number to Lascia, which
// commits the boxes to the row, has CalcTotQta recompute it and refreshes the boxes. The buttons
// keep the same cycle of commit, change and refresh, so typed text is not lost under reloaded
// values. Chiudi saves and Annulla drops; both set chiusa_, which turns a check still waiting in
// the event queue into a no-op.
const QString kMorvo = QStringLiteral("Morvo");
// A null or closed recordset gives false, and so do the positions before the first and after the
// last row. The pointer is tested first, so callers may pass whatever the control holds.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof(); }
double num(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

}  // namespace

void frmDetRigLP::collega() {
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmDetRigLP::ToolClick);
  connect(Command7, &QPushButton::clicked, this, &frmDetRigLP::FileDisegno);
  connect(Command1, &QPushButton::clicked, this, &frmDetRigLP::TipologiaLista);
  connect(Command10, &QPushButton::clicked, this, &frmDetRigLP::CancellaArticolo);
  // The suppliers of the article and the article's choice write into the picking-list
  // window's own row, which this build has not: they wait for it.
  for (QPushButton* b : {Command8, Command9}) b->setProperty("attesa", true);
  // Qt also emits editingFinished on Return, with the focus still in the box; Lascia then does
  // nothing unless the box has changed data.
  for (MaskEdBox* m : {MaskEdBox17, MaskEdBox5, MaskEdBox6, MaskEdBox7, MaskEdBox8, MaskEdBox9, MaskEdBox29, MaskEdBox10, MaskEdBox11})
    connect(m, &QLineEdit::editingFinished, this, [this, m] {
      // Checked once the focus has moved, so that a box shown meanwhile keeps it.
      QMetaObject::invokeMethod(this, [this, m] { Lascia(m); }, Qt::QueuedConnection);
    });
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatMovv, reason);
    const auto& rs = DatMovv->Recordset();
    // A rowset without UNITA_MIS1, or no current row, leaves the label empty instead of showing
    // the unit of the row before.
    Label13->setText(suRiga(rs.get()) && rs->HasField(QStringLiteral("UNITA_MIS1")) ? rs->Value(QStringLiteral("UNITA_MIS1")).toString()
                                                                                    : QString());
  });
  for (DataControl* dc : {DatMov, DatMovv})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      // Error 383 is passed over in silence; other numbers go to VisErrDati with their text.
      if (n != 383) VisErrDati(n, text);
    });
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  s.run([&] {
    DizionForm(2, objectName(), this, QString());
    DizionForm(0, objectName(), this, QString());
    QStringList icone{QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
    int set = 0;
    ActBarIco(*ActiveBar21, QString(), icone, set);
    const std::pair<QPushButton*, const char*> figure[] = {
        {Command7, "Item1"}, {Command8, "Supplier"}, {Command9, "Articles"}, {Command1, "Legend"}};
    for (const auto& [b, nome] : figure) {
      const QIcon i = IconaTool(QLatin1String(nome));
      // Where no figure is found the button keeps the "..." it was built with.
      if (!i.isNull()) {
        b->setIcon(i);
        b->setText(QString());
      }
    }
    // MaskEdBox17 (PEZZI) is not in this list, though Lascia checks it like the others.
    for (MaskEdBox* m : {MaskEdBox5, MaskEdBox6, MaskEdBox7, MaskEdBox8, MaskEdBox9, MaskEdBox10, MaskEdBox11, MaskEdBox29}) {
      QString none;
      GestNumDecD(m, none);
    }
    return 0;
  });
}

// True with nothing done when the window is closing, no row is current or the box is unchanged, so
// Chiudi may call it on whichever box has the focus. A refused number gives false, yet its reset
// value is still committed and the totals recomputed from it.
bool frmDetRigLP::Lascia(MaskEdBox* box) {
  const auto& rs = DatMovv->Recordset();
  if (chiusa_ || !suRiga(rs.get()) || !box->DataChanged()) return true;
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. CalcTotQta()"));
  s.run([&] {
    // A bad number is refused (223) and the reset value stands in its place.
    if (VrfNum(*box, box == MaskEdBox9 ? QVariant(1) : QVariant(0)) != 0) {
      box->SetDataChanged(true);
      ok = false;
    }
    // Leaving MaskEdBox6 (BX) gives mode 0 and MaskEdBox10 (PREZZ_ACQU) mode 1. MaskEdBox17,
    // MaskEdBox29 and MaskEdBox11 keep -1: they are committed and nothing is recomputed.
    int mode = -1;
    if (box == MaskEdBox5 || box == MaskEdBox6 || box == MaskEdBox7 || box == MaskEdBox8) mode = 0;
    if (box == MaskEdBox9 || box == MaskEdBox10) mode = 1;
    // CalcTotQta works on the recordset, not on the boxes, so the commit has to come before it and
    // the refresh after it.
    DatMovv->CommitBound();
    if (mode >= 0) {
      CalcTotQta(*rs, mode, Unita, NumDec);
      DatMovv->RefreshBound();
    }
    return 0;
  });
  return ok;
}

// The boxes are committed before BlockDBAdo gets the row, or what is still only typed would be
// left out. Callers must stop on false.
bool frmDetRigLP::salva() {
  const auto& rs = DatMovv->Recordset();
  DatMovv->CommitBound();
  int mode = 1;
  QString none;
  bool lock = false;
  return BlockDBAdo(mode, *rs, none, lock) == 0;
}

// A worked row asks 688 first. The path passes its checks before salva runs, so a cancelled or
// refused choice leaves the row as it was.
void frmDetRigLP::FileDisegno() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  if (RigaListaLavorata(*rs) && MsgBox(DizionMsg(688), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. Command7_Click() [") + PathDocPrd + QLatin1Char(']'));
  s.run([&] {
    QString modo = QStringLiteral("O"), filtro = QStringLiteral("... (*.*)|*.*"), titolo = kMorvo, cartella = PathDocPrd;
    bool rifiutato = false;
    const QString locale = DocApriFile(modo, filtro, titolo, cartella, this, &rifiutato);
    // Cancelled, or 587 for a path too long: nothing changes.
    if (locale.isEmpty()) return 0;
    // The file is kept as the installation names it: one outside the installation's
    // drives could not be found again from another workstation.
    const QString percorso = sys::InstallationPath(locale);
    // A result such as "P:\tavole\a.dwg" has its colon at index 1 and passes;
    // "\\server\tavole\a.dwg" has a backslash there and stops with 9204. The size test keeps at(1)
    // within the string.
    if (percorso.size() < 2 || percorso.at(1) != QLatin1Char(':')) {
      MsgBox(DizionMsg(9204) + QStringLiteral("\n\n[ ") + locale + QStringLiteral(" ]"), vbInformation, kMorvo);
      return 0;
    }
    // The limit applies to the converted path, which is the one stored: 255 characters pass, 256
    // do not.
    if (percorso.size() >= 256) {
      MsgBox(DizionMsg(587), vbInformation, kMorvo);
      return 0;
    }
    // The struct keyword is needed: inside this class the plain name FileDisegno finds the method,
    // which hides the type.
    const struct FileDisegno f = DisegnoDaPercorso(percorso, UnitDati);
    if (!salva()) return -1;
    rs->SetValue(QStringLiteral("CODICE1"), f.nome);
    rs->SetValue(QStringLiteral("RETE"), f.rete);
    rs->SetValue(QStringLiteral("PATHH"), f.percorso);
    // A new drawing sets the quantity back to 1, whatever the row held.
    rs->SetValue(QStringLiteral("QUANTITA"), 1);
    rs->Update();
    DatMovv->RefreshBound();
    return 0;
  });
}

void frmDetRigLP::TipologiaLista() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    // Without this commit the refresh after the picker would put the row's older values over what
    // was typed.
    DatMovv->CommitBound();
    QString purpose = QStringLiteral("Tipologie Liste Prelievo"), extra;
    SeekXXXRs(purpose, this, *rs, extra, {});
    DatMovv->RefreshBound();
    return 0;
  });
}

void frmDetRigLP::CancellaArticolo() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // A code above 0 in CODCENTROC1 means the row has a work centre, hence the second question,
  // where No is the default button.
  if (num(rs->Value(QStringLiteral("CODCENTROC1"))) > 0 &&
      MsgBox(DizionMsg(694), vbYesNo | vbExclamation | vbDefaultButton2, kMorvo) != vbYes)
    return;
  ErrSection s(QStringLiteral("Sect. Command10_Click()"));
  s.run([&] {
    // Saved before the clearing, so a later Esc drops the clearing and not what was typed before
    // it.
    if (!salva()) return -1;
    // The row stays in edit: the list saves it with its next save.
    CancellaArticoloRiga(*rs);
    DatMovv->RefreshBound();
    return 0;
  });
}

void frmDetRigLP::ToolClick(Tool* t) {
  // Tools are told apart by the names given in costruisci; the two places must agree.
  if (t->Name() == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (t->Name() == QLatin1String("Uscita")) {
    Chiudi();
  }
}

void frmDetRigLP::Chiudi() {
  if (chiusa_) return;
  // The box being edited is checked before the window goes, and the row saved: the
  // list reads its rows again once the window is gone.
  if (auto* m = qobject_cast<MaskEdBox*>(focusWidget()); m && !Lascia(m)) return;
  const auto& rs = DatMovv->Recordset();
  if (suRiga(rs.get()) && !salva()) return;
  // Set before hide(), because losing the focus can fire editingFinished and queue one more
  // Lascia.
  chiusa_ = true;
  hide();
  done(QDialog::Accepted);
}

void frmDetRigLP::Annulla() {
  if (chiusa_) return;
  const auto& rs = DatMovv->Recordset();
  // The focused box is not checked, as its text is being dropped anyway; CancelUpdate is called
  // only with an edit pending.
  if (rs && rs->IsOpen() && rs->EditMode() != db::adEditNone) rs->CancelUpdate();
  DatMovv->RefreshBound();
  chiusa_ = true;
  hide();
  done(QDialog::Rejected);
}

void frmDetRigLP::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Chiudi();
    return;
  }
  // Handled before QDialog, whose own Esc would reject the window without cancelling the row's
  // edit.
  if (e->key() == Qt::Key_Escape) {
    Annulla();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmDetRigLP::closeEvent(QCloseEvent* e) {
  // Ignored first, so that Qt does not close the window itself: it stays open when the check or
  // the save in Chiudi fails.
  e->ignore();
  Chiudi();
}

// Takes over frm and deletes it on the way out, also when there is no row to show. The caller must
// not use the pointer afterwards.
void VisDetRigLP(frmDetRigLP* frm, QWidget* caller, DataControl* testa, DataControl* righe, bool editable, const QString& unita) {
  // The dialog becomes a child of the caller and could be destroyed with it during the modal loop;
  // the pointer then reads null and the delete does nothing.
  QPointer<frmDetRigLP> w = frm;
  ErrSection s(QStringLiteral("Sect. VisDetRigLP()"));
  s.run([&] {
    if (!righe || !suRiga(righe->Recordset().get())) return 0;
    if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
    w->setWindowTitle(DizionMsg(1382) + QStringLiteral(" (") + DizionMsg(1025) + QLatin1Char(')'));
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (qobject_cast<QLabel*>(c) || qobject_cast<TextBox*>(c) || c == w->DatMovv) continue;
      // Buttons marked "attesa" stay disabled even in an editable list. Text boxes are locked
      // below instead of disabled.
      if (qobject_cast<MaskEdBox*>(c) || qobject_cast<QPushButton*>(c)) c->setEnabled(editable && !c->property("attesa").toBool());
    }
    for (TextBox* t : {w->Text11, w->Text5, w->Text3, w->Text2, w->Text1, w->Text4}) t->SetLocked(!editable);
    // The article's code and the drawing come from their buttons.
    w->Text11->SetLocked(true);
    w->Unita = unita;
    if (testa && testa->Recordset()) w->DatMov->SetRecordset(testa->Recordset());
    w->DatMovv->SetRecordset(righe->Recordset());
    w->DatMovv->SetCaption(righe->Caption());
    const auto& r = righe->Recordset();
    w->Label13->setText(r->HasField(QStringLiteral("UNITA_MIS1")) ? r->Value(QStringLiteral("UNITA_MIS1")).toString() : QString());
    ShowModal(w);
    return 0;
  });
  delete w.data();
  if (caller) caller->setFocus();
}
