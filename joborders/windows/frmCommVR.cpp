/*
 * Builds the window for a job order's sundry fields and runs it modally on the caller's own
 * records. ElabCommVR drives it: it sets captions, opens the call type list, lends the window the
 * caller's header and row recordsets, shows it, then detaches them and deletes the window. While
 * it is open, the event filter checks the dates and writes each field to the header as focus
 * leaves it. A changed delivery date takes a longer path through consegna, which can pass it on to
 * the rows. Chiusa is shared by the exits to tell a deliberate close from one that still needs
 * confirming.
 */
#include "joborders/windows/frmCommVR.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdElenchiComm.h"
#include "joborders/windows/frmVarie/frmVarie.h"
#include "platform/forms/MainFrame.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// The object name is set along with the text so the label can be looked up by name; the parent
// owns it.
QLabel* etichetta(QWidget* p, const char* name, const QString& text) {
  auto* l = new QLabel(text, p);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}
}  // namespace

// Lays out and binds the controls but opens no data: DatMov, DatMovv and DatTC have no recordset
// until ElabCommVR supplies one, so the window is not usable on its own.
frmCommVR::frmCommVR(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCommVR"));
  setWindowTitle(QStringLiteral("Varie"));
  auto* v = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* b = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"), QStringLiteral("Stampa"));
  b->Add(1, QStringLiteral("Uscita"), QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  v->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Stampa")) {
      if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
    } else {
      // Set before closing so that closeEvent, if it is reached from here, does not ask for
      // confirmation.
      Chiusa = true;
      hide();
      done(QDialog::Accepted);
    }
  });
  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatTC = new DataControl(this, QStringLiteral("DatTC"));
  for (DataControl* d : {DatMov, DatMovv, DatTC}) d->hide();
  auto* g = new QGridLayout;
  v->addLayout(g);
  Check5 = new CheckBox(QStringLiteral("Resp. Produzione"), this, QStringLiteral("Check5"));
  Check7 = new CheckBox(QStringLiteral("Direzione"), this, QStringLiteral("Check7"));
  Check8 = new CheckBox(QStringLiteral("Resp. Commerciale"), this, QStringLiteral("Check8"));
  Label19 = etichetta(this, "Label19", QStringLiteral("Inizio Lavori"));
  Label20 = etichetta(this, "Label20", QStringLiteral("Fine Lavori"));
  Label10 = etichetta(this, "Label10", QStringLiteral("Consegna Prev."));
  Label17 = etichetta(this, "Label17", QStringLiteral("Rif. Lancio/Carico Prod."));
  Label22 = etichetta(this, "Label22", QStringLiteral("Matricola"));
  Label39 = etichetta(this, "Label39", QStringLiteral("Manuale"));
  Label5 = etichetta(this, "Label5", QStringLiteral("Tipo Chiamata"));
  Label21 = etichetta(this, "Label21", QStringLiteral("ISO"));
  Label3 = etichetta(this, "Label3", QStringLiteral("Rif. Ticket"));
  MaskEdBox93 = Casella(this, QStringLiteral("MaskEdBox93"), QStringLiteral("##-##-##"));
  MaskEdBox16 = Casella(this, QStringLiteral("MaskEdBox16"), QStringLiteral("##-##-##"));
  MaskEdBox23 = Casella(this, QStringLiteral("MaskEdBox23"), QStringLiteral("##-##-##"));
  MaskEdBox2 = CasellaNumero(this, QStringLiteral("MaskEdBox2"), 5);
  MaskEdBox2->setToolTip(QStringLiteral("(RIFCOMM)"));
  MaskEdBox41 = Casella(this, QStringLiteral("MaskEdBox41"), Lettere(10), QStringLiteral("(RIFCOMMBIS)"));
  MaskEdBox18 = Casella(this, QStringLiteral("MaskEdBox18"), Lettere(15), QStringLiteral("(RIFLANCIO)"));
  MaskEdBox27 = Casella(this, QStringLiteral("MaskEdBox27"), Lettere(20));
  MaskEdBox28 = Casella(this, QStringLiteral("MaskEdBox28"), Lettere(20));
  MaskEdBox8 = Casella(this, QStringLiteral("MaskEdBox8"));
  MaskEdBox22 = Casella(this, QStringLiteral("MaskEdBox22"), Lettere(30));
  MaskEdBox25 = Casella(this, QStringLiteral("MaskEdBox25"), Lettere(30));
  MaskEdBox1 = Casella(this, QStringLiteral("MaskEdBox1"), Lettere(30));
  MaskTickk = Casella(this, QStringLiteral("MaskTickk"), Lettere(10));
  MaskEdBox12 = new TextBox(this, QStringLiteral("MaskEdBox12"));
  DBCombo5 = new DataCombo(this, QStringLiteral("DBCombo5"));
  DBCombo5->setToolTip(QStringLiteral("Doppio-Click elimina ..."));
  Command1 = new QPushButton(QStringLiteral("-->"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("Trasferisce su anagrafica ..."));
  Command8 = new QPushButton(QStringLiteral("..."), this);
  Command8->setObjectName(QStringLiteral("Command8"));
  Command2 = new QPushButton(QStringLiteral("Ticket"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setToolTip(QStringLiteral("Visualizza Ticket"));
  connect(Command8, &QPushButton::clicked, this, [this] { sceltaMatricola(); });
  connect(Command1, &QPushButton::clicked, this, [this] { trasferisciMatricola(); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    if (MaskTickk->text().trimmed().isEmpty()) MsgBox(DizionMsg(24), vbInformation, kMorvo);
  });
  int r = 0;
  g->addWidget(Check5, r, 0);
  g->addWidget(Check7, r, 1);
  g->addWidget(Check8, r++, 2);
  // One grid line per entry: label in column 0, field in column 1, optional second control in
  // column 2. A null label leaves column 0 blank, as for the third quality reference, which
  // continues the line above it.
  const struct {
    QLabel* l;
    QWidget* a;
    QWidget* b;
  } rows[] = {{Label19, MaskEdBox93, nullptr},
              {Label20, MaskEdBox16, nullptr},
              {Label10, MaskEdBox23, nullptr},
              {etichetta(this, "Label2", QStringLiteral("Rif. Movimento/Bis")), MaskEdBox2, MaskEdBox41},
              {Label17, MaskEdBox18, nullptr},
              {Label22, MaskEdBox27, Command8},
              {Label39, MaskEdBox28, Command1},
              {etichetta(this, "Label1", QStringLiteral("Operatore")), MaskEdBox8, nullptr},
              {Label21, MaskEdBox22, MaskEdBox25},
              {nullptr, MaskEdBox1, nullptr},
              {Label5, DBCombo5, nullptr},
              {Label3, MaskTickk, Command2},
              {etichetta(this, "Label11", QStringLiteral("Annotazioni")), MaskEdBox12, nullptr}};
  for (const auto& x : rows) {
    if (x.l) g->addWidget(x.l, r, 0);
    g->addWidget(x.a, r, 1);
    if (x.b) g->addWidget(x.b, r, 2);
    ++r;
  }
  // Pairs each control with its header column. A field added to the window needs an entry here,
  // otherwise it is neither bound nor written when focus leaves it.
  const struct {
    QWidget* w;
    const char* f;
  } bound[] = {{Check5, "VISTOP"},      {Check7, "VISTOD"},     {Check8, "VISTOC"},     {MaskEdBox93, "DATAINIZLAV"},
               {MaskEdBox16, "DATAFINLAV"}, {MaskEdBox23, "DATACONS"}, {MaskEdBox2, "RIFCOMM"},  {MaskEdBox41, "RIFCOMMBIS"},
               {MaskEdBox18, "RIFLANCIO"}, {MaskEdBox27, "MATRICOLA"}, {MaskEdBox28, "MANUALE"}, {MaskEdBox8, "OPERATORE"},
               {MaskEdBox22, "ISO1"},      {MaskEdBox25, "ISO2"},     {MaskEdBox1, "ISO3"},     {DBCombo5, "CODICE_TC"},
               {MaskTickk, "REQNUM"},      {MaskEdBox12, "ANNOTAZ"}};
  for (const auto& x : bound) {
    // The controls are of different classes, so the cast finds the binding interface they share.
    if (auto* bc = dynamic_cast<BoundControl*>(x.w)) bc->SetDataSource(DatMov, QLatin1String(x.f));
    // The filter sees the focus events and campi_ tells it which controls are fields to be
    // written; both are needed for a field to be saved on leaving it.
    x.w->installEventFilter(this);
    campi_.append(x.w);
  }
  // DatTC is still empty at this point; the entries appear when ElabCommVR opens the list and
  // calls Reload.
  DBCombo5->SetRowSource(DatTC, QStringLiteral("XXX"), QStringLiteral("CODICE"));
}

// Opens the serial number register with a title made of the menu's caption and this window's. With
// the texts set in this file it reads "Matricole, ... (Varie)".
void frmCommVR::sceltaMatricola() {
  // The register's caption as the main menu names it, and this window's.
  QString menu = QStringLiteral("Matricole, ...");
  // The text serves both as the key to search the menu with and as the fallback: without a main
  // window, a main bar or a matching tool it is used as it stands.
  if (MainFrame* main = Zero())
    if (main->MainBar())
      if (Tool* t = main->MainBar()->FindTool(QStringLiteral("Morvo"), menu)) menu = t->Caption();
  RifMatricole(new frmVarie(this), this, menu + QStringLiteral(" (") + windowTitle() + QLatin1Char(')'), 2);
}

// The boxes are committed first because the emptiness test looks at the box while the data written
// come from the record; both must hold the same serial number.
void frmCommVR::trasferisciMatricola() {
  DatMov->CommitBound();
  const auto& rs = DatMov->Recordset();
  if (!rs || MaskEdBox27->text().trimmed().isEmpty()) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    // The two schema values have no box in this window and come straight from the caller's header
    // row.
    commesse::DatiMatricola d{rs->Value(QStringLiteral("MATRICOLA")).toString(), rs->Value(QStringLiteral("MANUALE")).toString(),
                              rs->Value(QStringLiteral("SCHEMA1")).toString(), rs->Value(QStringLiteral("SCHEMA2")).toString()};
    auto cn = Catalogo::Commesse().connessione();
    // A serial number already in the register needs a second confirmation; "No" leaves the
    // register untouched.
    if (commesse::MatricolaPresente(*cn, d.matricola) &&
        MsgBox(DizionMsg(159) + QLatin1Char('\n') + DizionMsg(655), vbYesNo | vbQuestion, kMorvo) != vbYes)
      return 0;
    // Raised after the questions, so the user does not answer them under a busy pointer.
    PointerGuard hourglass(PointerGuard::Hourglass);
    commesse::ScriviMatricola(*cn, d);
    return 0;
  });
}

// Handles a delivery date that has just been left. It compares the text with the one noted on
// entry, so passing through the box without a change neither writes nor asks. A date that fails
// the check gets the focus back and is not written by this call.
void frmCommVR::consegna() {
  if (!MaskEdBox23->isEnabled() || MaskEdBox23->ClipText() == vecchiaConsegna_) return;
  if (!VrfData(*MaskEdBox23, false, 0, 0)) {
    MaskEdBox23->setFocus();
    return;
  }
  // Updated before the write and the question, so another focus loss with the same date stops at
  // the first test instead of asking twice.
  vecchiaConsegna_ = MaskEdBox23->ClipText();
  RegistraCampo(DatMov, MaskEdBox23);
  const auto& righe = DatMovv->Recordset();
  // The offer to carry the date over to the rows makes sense with a caller and at least one row.
  // The header already has the new date by now, so a "No" below keeps it there and leaves the rows
  // as they are.
  if (!Chiamante || !righe || righe->RecordCount() == 0) return;
  if (MsgBox(DizionMsg(71), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  Chiamante->RiportaConsegna(MaskEdBox23->EditedValue().toString(), true);
}

// Apart from the double-click on the call type, events are watched and then passed on, so the
// controls keep their normal behaviour.
bool frmCommVR::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && o == MaskEdBox23) vecchiaConsegna_ = MaskEdBox23->ClipText();
  if (e->type() == QEvent::FocusOut) {
    auto* w = static_cast<QWidget*>(o);
    if (w == MaskEdBox23) {
      // Queued because consegna can open message boxes and move the focus, which must wait until
      // the current focus change has finished.
      QMetaObject::invokeMethod(this, [this] { consegna(); }, Qt::QueuedConnection);
    } else if ((w == MaskEdBox93 || w == MaskEdBox16) && !static_cast<MaskEdBox*>(w)->ClipText().trimmed().isEmpty()) {
      auto* m = static_cast<MaskEdBox*>(w);
      if (!VrfData(*m, false, 0, 0)) {
        // The return to the bad date is queued as well: a direct setFocus here would be overtaken
        // by the focus change in progress. The date is not written to the header, since the branch
        // leaves before RegistraCampo.
        QMetaObject::invokeMethod(m, [m] { m->setFocus(); }, Qt::QueuedConnection);
        return false;
      }
      RegistraCampo(DatMov, w);
    } else if (campi_.contains(w)) {
      RegistraCampo(DatMov, w);
    }
  }
  // A double-click empties the call type in the record and then refreshes the bound controls from
  // it. The event is swallowed, so the combo does not also react to it.
  if (o == DBCombo5 && e->type() == QEvent::MouseButtonDblClick && DBCombo5->isEnabled() && !DBCombo5->Text().trimmed().isEmpty()) {
    AzzeraCampo(QStringLiteral("CODICE_TC"), *DatMov->Recordset());
    DatMov->RefreshBound();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// Escape leaves without the confirmation asked by closeEvent, hence the flag before done.
void frmCommVR::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Chiusa = true;
    done(QDialog::Rejected);
    return;
  }
  QDialog::keyPressEvent(e);
}

// Asks when the window is closed by other means, such as the title bar. "No" is the default
// button, and anything but "Yes" ignores the event and keeps the window open.
void frmCommVR::closeEvent(QCloseEvent* e) {
  if (!Chiusa && MsgBox(DizionMsg(620), vbYesNo | vbInformation | vbDefaultButton2, kMorvo) != vbYes) {
    e->ignore();
    return;
  }
  Chiusa = true;
  QDialog::closeEvent(e);
}

// Takes over frm and deletes it at the end, whatever happened in between, so the caller must not
// use the pointer afterwards.
void ElabCommVR(frmCommVR* frm, frmComm* caller, const QString& code, bool enabled) {
  QPointer<frmCommVR> w = frm;
  ErrSection s(QStringLiteral("Sect. ElabCommVR()"));
  s.run([&] {
    w->Chiamante = caller;
    w->setWindowTitle(DizionMsg(1380));
    DizionForm(2, w->objectName(), w, QString());
    // Configured captions replace the translated ones, so this has to come after DizionForm.
    if (!CommConfig.isEmpty()) {
      const struct {
        int entry;
        QWidget* w;
      } map[] = {{5, w->Label17}, {8, w->Label19}, {9, w->Label20}, {11, w->Label22}, {12, w->Label39},
                 {15, w->Check5}, {16, w->Check7}, {17, w->Check8}, {20, w->Label5}, {22, w->Label21}};
      bool any = false;
      for (const auto& m : map) {
        const QString v = CommConfig.value(m.entry);
        // An empty entry keeps the caption already set. Labels and check boxes share the table,
        // and the casts pick the right one.
        if (v.isEmpty()) continue;
        any = true;
        if (auto* l = qobject_cast<QLabel*>(m.w)) l->setText(v);
        if (auto* c = qobject_cast<QCheckBox*>(m.w)) c->setText(v);
      }
      // A single configured caption is enough to switch the ticket box and its button off; the
      // box's state is read again further down.
      if (any) {
        w->MaskTickk->setEnabled(false);
        w->Command2->setEnabled(false);
      }
    }
    // The production quote has no work start and end, so both dates go, labels included.
    if (code == QLatin1String("3001"))
      for (QWidget* x : QList<QWidget*>{w->MaskEdBox93, w->MaskEdBox16, w->Label19, w->Label20}) x->hide();
    // For these callers the serial number can be typed but neither picked from the register nor
    // transferred to it.
    if (caller->Tag == QLatin1String("Invio Dati 4.0 ...") || caller->Tag.endsWith(QLatin1String("Contratti"))) {
      w->Command8->hide();
      w->Command1->hide();
    }
    const CondizioneSql tc = commesse::ListaTipiChiamata();
    QString path = Catalogo::Commesse().percorso(), sql = tc.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // If the list does not open, or the window has gone meanwhile, nothing is shown and control
    // drops to the clean-up below.
    if (ApriDBAdo(w, w->DatTC, path, sql, cn, rs) != 0 || !w) return -1;
    w->DBCombo5->Reload();
    // The window works on the caller's current row rather than loading one of its own, which is
    // why it must let go of both recordsets before it is deleted.
    w->DatMov->SetRecordset(caller->DatMovCtl->Recordset());
    w->DatMovv->SetRecordset(caller->DatMovvCtl->Recordset());
    // Read before the fields are switched. With a configured caption the ticket box is already
    // off, so it stays off even when enabled is true; otherwise it follows enabled like the other
    // fields.
    const bool keepOwn = w->MaskTickk->isEnabled();
    for (QWidget* x : QList<QWidget*>{w->Check5, w->Check7, w->Check8, w->MaskEdBox93, w->MaskEdBox16, w->MaskEdBox23,
                                      w->MaskEdBox2, w->MaskEdBox41, w->MaskEdBox18, w->MaskEdBox27, w->MaskEdBox28,
                                      w->MaskEdBox22, w->MaskEdBox25, w->MaskEdBox1, w->DBCombo5, w->MaskEdBox12})
      x->setEnabled(enabled);
    // The operator is shown for information and stays locked even in an editable order.
    w->MaskEdBox8->setEnabled(false);
    w->MaskTickk->setEnabled(keepOwn && enabled);
    ShowModal(w);
    // Picks up a value still sitting in the last box, whose focus-out may not have been handled
    // before the window closed.
    if (w) w->DatMov->CommitBound();
    return 0;
  });
  // Placed outside the section so that it also runs after an early return. The recordsets are
  // detached first because they belong to the caller, who goes on using them.
  if (w) {
    w->DatMov->SetRecordset(nullptr);
    w->DatMovv->SetRecordset(nullptr);
    delete w.data();
  }
}
