// The behaviour of the picking-list row's work centres and its opener.
#include "documents/windows/frmDetRigLista/frmDetRigLvLst.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdRigaLista.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// Books amounts and costs on the up to four work centres of a picking-list row. DisMask shows the
// row's centres, Seleziona enables the frame of one, and ElabCentri reads its description and unit
// cost into costoOra_. Passo adds to or takes from the boxes of the active centre and marks it in
// segnato_; these additions stay in the window until Conferma passes the marked centres to
// ConfermaLavorazioniLista. Centre numbers run from 1 to 4 in columns and method arguments, while
// the arrays use the number less one.
const QString kMorvo = QStringLiteral("Morvo");
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof(); }
double num(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
// Text that ReadNumber refuses counts as 0.
double numeroDi(const QLineEdit* box) {
  double v = 0;
  return ReadNumber(box->text().trimmed(), v) ? v : 0;
}
QString testoNumero(double v) { return Format(v, QString()); }
// The number counts from 1: colonna("CODCENTROC", 2) gives CODCENTROC2.
QString colonna(const char* nome, int k) { return QLatin1String(nome) + QString::number(k); }

}  // namespace

void frmDetRigLvLst::collega() {
  auto* centri = new QButtonGroup(this);
  for (int k = 0; k < 4; ++k) {
    centri->addButton(Opzione[k], k + 1);
    connect(Opzione[k], &QRadioButton::clicked, this, [this, k] { Seleziona(k + 1); });
    connect(Centro[k], &QPushButton::clicked, this, [this, k] { ElabCentt(k + 1); });
  }
  // A group of its own, so that choosing the sign does not uncheck the chosen centre.
  auto* segno = new QButtonGroup(this);
  segno->addButton(Option3);
  segno->addButton(Option2);
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmDetRigLvLst::ToolClick);
  connect(Command1, &QPushButton::clicked, this, &frmDetRigLvLst::Passo);
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) {
    // DisMask sets the added amounts back to 0, so it runs only when AdoNumRec returns 0.
    if (AdoNumRec(DatMovv, reason) == 0) DisMask();
  });
  for (DataControl* dc : {DatMovv, DatCC})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      if (n != 383) VisErrDati(n, text);
    });
  // Numbers are normalised as they are left (223 and 0 for a bad one).
  QList<MaskEdBox*> numeri{MaskEdBox2, MaskEdBox28};
  for (int k = 0; k < 4; ++k) numeri << Iniziale[k] << CostoIniziale[k];
  for (MaskEdBox* m : numeri)
    connect(m, &QLineEdit::editingFinished, this, [this, m] {
      // Queued with the dialog as context: a call still waiting when the dialog is deleted is
      // dropped with it and does not reach a dead box.
      QMetaObject::invokeMethod(this, [m] { VrfNum(*m, 0); }, Qt::QueuedConnection);
    });
  // Outside the field-editing mode the boxes only show.
  for (MaskEdBox* m : findChildren<MaskEdBox*>())
    if (m != MaskEdBox2) m->setEnabled(false);
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  s.run([&] {
    DizionForm(2, objectName(), this, QString());
    QStringList icone{QStringLiteral("Modifica Campi,Edit"), QStringLiteral("Conferma,Select"), QStringLiteral("Uscita,Exit")};
    int set = 0;
    ActBarIco(*ActiveBar21, QString(), icone, set);
    QList<std::pair<QPushButton*, const char*>> figure{{Command1, "Detection_Time"}};
    for (QPushButton* b : Centro) figure.append({b, "Legend"});
    for (const auto& [b, nome] : figure) {
      const QIcon i = IconaTool(QLatin1String(nome));
      if (!i.isNull()) {
        b->setIcon(i);
        b->setText(QString());
      }
    }
    return 0;
  });
}

// A number outside 1 to 4 gives false instead of reading past the array.
bool frmDetRigLvLst::Segnato(int k) const { return k >= 1 && k <= 4 && segnato_[k - 1]; }

// Finds the active centre from the enabled frame, which Seleziona leaves on for one centre only.
// With frame 3 enabled and CODCENTROC3 at 12 the result is 3; with CODCENTROC3 empty it falls back
// to 1.
int frmDetRigLvLst::Attivo() const {
  const auto& rs = DatMovv->Recordset();
  int attivo = 1;
  for (int k = 2; k <= 4; ++k)
    if (suRiga(rs.get()) && num(rs->Value(colonna("CODCENTROC", k))) > 0 && Frame[k - 1]->isEnabled()) return k;
  return attivo;
}

void frmDetRigLvLst::DisMask() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  ErrSection s(QStringLiteral("Sect. DisMask()"));
  s.run([&] {
    for (int k = 0; k < 4; ++k) {
      const double codice = num(rs->Value(colonna("CODCENTROC", k + 1)));
      Codice[k]->setText(codice > 0 ? QString::number(qlonglong(codice)) : QString());
      // A centre without a code cannot be chosen by its option; it has to be filled through its
      // button first.
      Opzione[k]->setEnabled(codice > 0);
      Aggiunta[k]->setText(QStringLiteral("0"));
      CostoAggiunto[k]->setText(QStringLiteral("0"));
    }
    MaskEdBox2->setText(QStringLiteral("0"));
    // Seleziona ends in ElabCentri itself, so the other branch is only for a row whose first
    // centre is empty.
    if (Opzione[0]->isEnabled()) Seleziona(1);
    else ElabCentri();
    return 0;
  });
}

// Expects 1 to 4. The frames are switched before ElabCentri, because Attivo reads them to know
// which centre to look up.
void frmDetRigLvLst::Seleziona(int k) {
  Opzione[k - 1]->setEnabled(true);
  Opzione[k - 1]->setChecked(true);
  for (int i = 0; i < 4; ++i) Frame[i]->setEnabled(i == k - 1);
  ElabCentri();
}

void frmDetRigLvLst::ElabCentri() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. ElabCentri()"));
  s.run([&] {
    // Descriptions and cost are cleared first, so a centre that is not found leaves no cost of the
    // previous one for Passo to multiply.
    for (QLabel* l : Descrizione) l->setText(QStringLiteral("..."));
    costoOra_ = 0;
    const int k = Attivo();
    if (!DatCC->HasConnectionString() && !DatCC->Recordset()) return 0;
    CondizioneSql q = SqlCentroLista(qlonglong(num(rs->Value(colonna("CODCENTROC", k)))));
    QString none;
    if (QueryDB2(DatCC, QString(), q.sql, none, q.params) != 0) return -1;
    const auto& c = DatCC->Recordset();
    if (c && c->RecordCount() > 0) {
      c->MoveFirst();
      // The description is cut to its first 16 characters.
      Descrizione[k - 1]->setText(c->Value(QStringLiteral("DESCRIZION")).toString().left(16));
      costoOra_ = num(c->Value(QStringLiteral("COSTOL1")));
    }
    return 0;
  });
}

void frmDetRigLvLst::ElabCentt(int k) {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  ErrSection s(QStringLiteral("Sect. ElabCentt()"));
  s.run([&] {
    // Centres are filled in order: asking for 3 while CODCENTROC2 is empty or 0 stops with 696.
    if (k > 1 && num(rs->Value(colonna("CODCENTROC", k - 1))) == 0) {
      MsgBox(DizionMsg(696), vbInformation, kMorvo);
      return 0;
    }
    // A centre that already carries a cost is changed only after a yes to 697.
    if (num(rs->Value(colonna("COSTOCNS", k))) > 0 && MsgBox(DizionMsg(697), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    DatMovv->CommitBound();
    // Read after the commit, so the comparison below sees only what the picker changed.
    const QVariant prima = rs->Value(colonna("CODCENTROC", k));
    // The slot tells the picker which of the four centres is being chosen.
    QString purpose = QStringLiteral("Centri Lavoro (Produzione)"), slot = QString::number(k);
    SeekXXXRs(purpose, this, *rs, slot, {});
    DatMovv->RefreshBound();
    const double codice = num(rs->Value(colonna("CODCENTROC", k)));
    Codice[k - 1]->setText(codice > 0 ? QString::number(qlonglong(codice)) : QString());
    if (rs->Value(colonna("CODCENTROC", k)) != prima) ElabCentri();
    // Also enables the option, which DisMask had left off while the centre had no code.
    Seleziona(k);
    return 0;
  });
}

void frmDetRigLvLst::Passo() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  double v = 0;
  // An amount of 0 is refused like an unreadable one, and the focus goes back to the box.
  if (!ReadNumber(MaskEdBox2->text().trimmed(), v) || v == 0) {
    MsgBox(DizionMsg(353), vbInformation, kMorvo);
    MaskEdBox2->setFocus();
    return;
  }
  const int k = Attivo() - 1;
  const bool aggiunge = Option3->isChecked();
  // The test looks at what was added so far, without the new amount. With 8 initial and 8 added,
  // one more goes in unasked; the next addition, at 9, asks 687.
  if (aggiunge && numeroDi(Aggiunta[k]) > numeroDi(Iniziale[k]) && MsgBox(DizionMsg(687), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // With costoOra_ at 30, adding 2 to empty totals gives 2 and 60; taking away 0.5 then gives 1.5
  // and 45.
  const double costo = v * costoOra_;
  const double segno = aggiunge ? 1 : -1;
  Aggiunta[k]->setText(testoNumero(numeroDi(Aggiunta[k]) + segno * v));
  CostoAggiunto[k]->setText(testoNumero(numeroDi(CostoAggiunto[k]) + segno * costo));
  segnato_[k] = true;
  Frame[k]->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
  // The tick stands for additions not yet confirmed: Conferma requires it and Esc asks before
  // dropping them.
  Check2->setChecked(true);
  MaskEdBox2->clear();
}

void frmDetRigLvLst::Conferma() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  if (!Check2->isChecked()) {
    MsgBox(DizionMsg(673), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  QVector<AggiuntaCentro> aggiunte;
  for (int k = 0; k < 4; ++k) {
    if (!segnato_[k]) continue;
    // the cost as the box shows it, read exactly
    Denaro costo;
    // A cost that cannot be read is passed on as a zero amount.
    if (!ImportoDigitato(CostoAggiunto[k]->text().trimmed(), costo)) costo = Denaro();
    aggiunte.append({k + 1, numeroDi(Aggiunta[k]), costo});
  }
  QVector<int> mancanti;
  // Becomes true only after the confirmation has returned. If it throws, the window stays open
  // with its additions still in the boxes.
  bool fatto = false;
  {
    // The inner block ends the hourglass before the messages below are shown.
    PointerGuard hourglass(PointerGuard::Hourglass);
    ErrSection s(QStringLiteral("Sect. Conferma()"));
    s.run([&] {
      DatMovv->CommitBound();
      const ContestoDitta ditta = ContestoDaGlobali();
      const QString anno = Check2->text().trimmed();
      // With Check1 ticked and the year "2024" this gives tbComm24; without the tick the name
      // stays empty.
      const QString tbComm = Check1->isChecked() ? QStringLiteral("tbComm") + anno.right(2) : QString();
      // The row and the job order's working rows in one transaction, on the row's own
      // connection; a row another workstation holds refuses the whole.
      std::shared_ptr<db::Connection> cn = rs->Pin();
      try {
        mancanti = ConfermaLavorazioniLista(*cn, *rs, aggiunte, ditta.nomeCatalogo(Db::Commesse), tbComm);
      } catch (...) {
        // The pin is released on failure as on success, unless the recordset still holds locks,
        // which need the same connection. The exception then goes on to the error section.
        if (!rs->HoldsLocks()) rs->Unpin();
        throw;
      }
      if (!rs->HoldsLocks()) rs->Unpin();
      fatto = true;
      return 0;
    });
  }
  DatMovv->RefreshBound();
  if (!fatto) return;
  // One message for each centre number that comes back.
  for (int k : mancanti) MsgBox(DizionMsg(701) + QStringLiteral(" (") + QString::number(k) + QLatin1Char(')'), vbInformation, kMorvo);
  Check2->setChecked(false);
  hide();
  done(QDialog::Accepted);
}

void frmDetRigLvLst::ModificaCampi() {
  Tool* t = ActiveBar21->ToolById(0);
  // The tool's state is read as the new one: checked means editing is being switched on. A refusal
  // has to uncheck it again, or the bar would show a mode that is off.
  if (t->Checked() && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) {
    t->SetChecked(false);
    return;
  }
  const bool on = t->Checked();
  for (MaskEdBox* m : findChildren<MaskEdBox*>())
    if (m != MaskEdBox2) m->setEnabled(on);
  // No row moves while the fields are edited.
  DatMovv->setEnabled(!on);
  // Switching the mode off writes the edited boxes to the row, without a question.
  if (!on) DatMovv->CommitBound();
}

void frmDetRigLvLst::ToolClick(Tool* t) {
  const QString n = t->Name();
  if (n == QLatin1String("Modifica Campi")) ModificaCampi();
  else if (n == QLatin1String("Conferma")) Conferma();
  else if (n == QLatin1String("Uscita")) {
    // Leaves at once: what was added and not confirmed is not written.
    hide();
    done(QDialog::Rejected);
  }
}

void frmDetRigLvLst::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    // F2 does not pass through the tool bar, so the tool's state is tested here; the opener
    // disables it for a list that may not be changed.
    if (Tool* t = ActiveBar21->ToolById(1); t && t->Enabled()) Conferma();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    // Asked only with additions pending, and No is the default, so a second key press does not
    // lose them.
    if (Check2->isChecked() && MsgBox(DizionMsg(700), vbYesNo | vbExclamation | vbDefaultButton2, kMorvo) != vbYes) return;
    hide();
    done(QDialog::Rejected);
    return;
  }
  QDialog::keyPressEvent(e);
}

// Takes over frm and deletes it at the end, whether or not it was shown.
void VisDetRigLvLst(frmDetRigLvLst* frm, QWidget* caller, DataControl* righe, bool editable, const QString& anno) {
  QPointer<frmDetRigLvLst> w = frm;
  ErrSection s(QStringLiteral("Sect. VisDetRigLvLst()"));
  s.run([&] {
    if (!righe || !suRiga(righe->Recordset().get())) return 0;
    const auto& r = righe->Recordset();
    // A worked row only gets the notice 695; the window still opens.
    if (r->HasField(QStringLiteral("LAVORATO")) && num(r->Value(QStringLiteral("LAVORATO"))) != 0)
      MsgBox(DizionMsg(695), vbInformation, kMorvo);
    if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
    w->setWindowTitle(DizionMsg(1388));
    if (!editable) {
      // Tools 0 and 1 are the field editing and the confirm; "Uscita" stays usable.
      w->ActiveBar21->ToolById(0)->SetEnabled(false);
      w->ActiveBar21->ToolById(1)->SetEnabled(false);
      for (QWidget* c : w->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(c) || qobject_cast<QGroupBox*>(c) || c == w->DatMovv || c == w->DatCC) continue;
        if (qobject_cast<MaskEdBox*>(c) || qobject_cast<QAbstractButton*>(c)) c->setEnabled(false);
      }
    }
    QString path = Catalogo::Articoli().percorso();
    // Opened without a centre code; ElabCentri repeats the query for the active centre.
    CondizioneSql q = SqlCentroLista(std::nullopt);
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // DatCC is opened before the rows are attached, because showing a row runs ElabCentri, which
    // queries through it. The window pointer is tested again in case the dialog was destroyed
    // meanwhile.
    if (ApriDBAdo(w, w->DatCC, path, q.sql, cn, rs, q.params) != 0 || !w) return -1;
    w->DatMovv->SetRecordset(r);
    w->DisMask();
    if (editable && num(r->Value(QStringLiteral("CODCENTROC1"))) > 0) w->Seleziona(1);
    w->DatMovv->SetCaption(righe->Caption());
    // Conferma takes the year from this text, so it is data as well as a caption.
    w->Check2->setText(anno);
    ShowModal(w);
    return 0;
  });
  delete w.data();
  if (caller) caller->setFocus();
}
