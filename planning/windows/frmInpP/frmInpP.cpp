// The planning window: the plan and its settings row held while the options are
// changed, the processing type and the option rules, the run with its phases shown,
// and the planned lines it wrote.
#include "planning/windows/frmInpP/frmInpP.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/GlbArrays.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/Principale.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/frmDetPnf.h"
#include "lookup/windows/helpers/MdGuide.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "lookup/windows/pickers/frmSeekFF.h"
#include "planning/engine/MdOForn.h"
#include "planning/engine/MdPianiProd.h"
#include "planning/windows/DettPianif.h"
#include "platform/forms/DellaFinestra.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
const QString kChiave = QStringLiteral("Duemila");

// Does nothing when CnfSemaforo is 0 or less or there is no main window, so callers can set the
// light without testing the option first.
void semaforo(QLabel* luce, const char* colore) {
  if (CnfSemaforo <= 0 || !Zero()) return;
  QStringList l = EmptyTexts(10);
  l[0] = QString::fromLatin1(colore);
  int set = 5;
  ActBarIco(luce, l, set);
}
}  // namespace

// Covers a window destroyed without a close; after a normal close the unloaded_ flag makes this
// second call do nothing.
frmInpP::~frmInpP() { unload(); }

// Looks on ActiveBar22 first, then on ActiveBar21, so a name present on both gives the first bar's
// tool. The calls in this file use the result without a null test: a name passed here must exist
// on one of the two.
Tool* frmInpP::Strumento(const QString& name) const {
  Tool* t = ActiveBar22->FindTool(QStringLiteral("Principale"), name);
  return t ? t : ActiveBar21->FindTool(QStringLiteral("Principale"), name);
}

int frmInpP::Piano() const {
  const auto& rs = DatPiano->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return 0;
  return rs->Value(QStringLiteral("CODICE")).toInt();
}

// The code of the settings row, not of the plan: the lock, the depot write and the query of the
// lines are keyed on it. 0 means no settings row.
int frmInpP::Impostazioni() const { return RigaCorrente(DatP) ? DatP->Recordset()->Value(QStringLiteral("CODICE")).toInt() : 0; }

// Reads the stored option, which can differ from the tick on screen: outside the edit scrivi()
// stores nothing, and setChecked() calls made by the rules are not saved by themselves.
bool frmInpP::memorizzato(const char* campo) const {
  return RigaCorrente(DatP) && DatP->Recordset()->Value(QString::fromLatin1(campo)).toInt() != 0;
}

// The button's caption is also the state of the results: with idle_ a press plans again, with
// next_ it just shows the last lines. A handler that changes a criterion must therefore call this,
// or Esegui() would take the old results as still valid.
void frmInpP::Pronto() { Command1->setText(idle_); }

void frmInpP::wire() {
  // Clicks still arrive during a run because fase() processes events, so running_ blocks the tools
  // here.
  connect(ActiveBar22, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (running_ || !t) return;
    const QString n = t->Name();
    if (n == QLatin1String("Modify"))
      Modifica();
    else if (n == QLatin1String("Uscita"))
      Uscita();
    else if (n == QLatin1String("Gantt"))
      Gantt();
    else if (n == QLatin1String("Evasione"))
      ElabEvas();
    else if (n == QLatin1String("EvasSkip"))
      EseguiTotaleInpP();
  });
  connect(ActiveBar22, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    if (t && t->Name() == QLatin1String("Deposito")) Deposito();
  });
  connect(DBCombo1, &DataCombo::Click, this, [this](int) { DBCombo1_Click(); });
  // activated() comes from a choice by the user and not from setCurrentIndex(), so code that moves
  // the list has to call Combo1_Click() itself, as Check5_Click() does.
  connect(Combo1_, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
  connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Esegui(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Default(); });
  connect(Command5, &QPushButton::clicked, this, [this] { ScegliArticolo(); });
  connect(Command8, &QPushButton::clicked, this, [this] { ScegliOrdine(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Criteri(); });
  connect(Command3, &QPushButton::clicked, this, [] {
    int n = 10;
    QString testo;
    DizionMemo(n, testo);
  });
  connect(Command706Si, &QPushButton::clicked, this, [this] {
    // the run stops at its next check and keeps nothing
    fermare_ = true;
    // It stays hidden, as fase() does not show it again once fermare_ is set; and with it hidden,
    // Esc raises no second question.
    Label1->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Label706, Command706Si, Command706No}) w->hide();
  });
  connect(Command706No, &QPushButton::clicked, this, [this] {
    fermaChiesto_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{Label706, Command706Si, Command706No}) w->hide();
  });
  // clicked() is used and not toggled(), so only a user's click reaches clicOpzione() and its
  // writes. The setChecked() calls of the rules change the screen and leave the stored options as
  // they were.
  for (CheckBox* c : {Check2, Check4, Check12, Check122, Check1, Check9, Check10, Check14, Check3})
    connect(c, &QCheckBox::clicked, this, [this, c] { clicOpzione(c); });
  // toggled() fires for program changes too, so unticking in Combo1_Click(), OptionScorte() or
  // Default() also empties the range and disables its boxes.
  connect(Check13_, &QCheckBox::toggled, this, [this](bool on) {
    // rule 7: the order range only while the box is ticked
    MaskEdBoxOC1_->SetText(QString());
    MaskEdBoxOC2_->SetText(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBoxOC1_, MaskEdBoxOC2_}) w->setEnabled(on && Bloccato());
    Check6->setEnabled(on);
    if (on) MaskEdBoxOC1_->setFocus();
  });
  connect(Check13_, &QCheckBox::clicked, this, [this] { Pronto(); });
  connect(Check6, &QCheckBox::clicked, this, [this] {
    if (Bloccato() && !Check6->isChecked()) scrivi("OCANALTUT", 0);
  });
  // The first order is copied into the second at each change, so one number typed once makes a
  // range of a single order: 120 gives 120 to 120. A different end must be typed after the start,
  // as editing the start overwrites it.
  connect(MaskEdBoxOC1_, &QLineEdit::textChanged, this, [this](const QString& t) {
    MaskEdBoxOC2_->SetText(t);
    Pronto();
  });
  connect(Option1, &QRadioButton::clicked, this, [this] { OptionOrdini(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { OptionScorte(); });
  // The caption is the state that gets compared: with 1392 shown a click gives 1018 and Tag "1",
  // and the next click goes back to 1392 and "2".
  connect(Check17_, &QCheckBox::clicked, this, [this] {
    // the pair of release modes toggles
    if (Check17_->text() != DizionMsg(1392)) {
      Check17_->setText(DizionMsg(1392));
      Check17_->Tag = QStringLiteral("2");
    } else {
      Check17_->setText(DizionMsg(1018));
      Check17_->Tag = QStringLiteral("1");
    }
    Command1->setFocus();
  });
  connect(SSTab2_, &QTabWidget::currentChanged, this, [this](int t) {
    Label18->setText(DizionMsg(t == 0 ? 870 : 871));
    if (t == 1) {
      MaskEdBox20->setFocus();
      MaskEdBox20->selectAll();
    }
  });
  connect(DatP, &DataControl::MoveComplete, this, [this](int) {
    if (SSTab1_->Tab() == 0 && DatP->Recordset()) GestDeppOnOff(ActiveBar22, DatP->Recordset().get(), nullptr, true);
  });
  connect(GridMovv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid() && RigaCorrente(DatMovv)) DettPianif();
  });
  // the grid, the line fields and the line tools
  wireRighe();
  for (MaskEdBox* b : {MaskEdBox1_, MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox15, MaskEdBox20, MaskEdBoxOC1_, MaskEdBoxOC2_})
    b->installEventFilter(this);
  // a change of the dates, the summing days or the levels asks for a new run
  for (MaskEdBox* b : {MaskEdBox1_, MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox15})
    connect(b, &QLineEdit::textEdited, this, [this] { Pronto(); });
  collegaRicerche();
  // the window sees Esc and its function keys before its controls
  qApp->installEventFilter(this);
}

bool frmInpP::eventFilter(QObject* o, QEvent* e) {
  // The filter sits on the whole application, so keys meant for other windows pass here too;
  // DellaFinestra() keeps those out.
  if (e->type() == QEvent::KeyPress && DellaFinestra(this, o)) {
    auto* k = static_cast<QKeyEvent*>(e);
    bool preso = false;
    // Taken only while Label1 shows that the run is working. A repeated Esc is swallowed without
    // asking again, until No clears fermaChiesto_.
    if (k->key() == Qt::Key_Escape && Label1->isVisible() && running_) {
      // asked beside the run, not in a box: the run's transaction is open
      if (!fermaChiesto_) {
        fermaChiesto_ = true;
        Label706->setText(DizionMsg(706));
        for (QWidget* w : std::initializer_list<QWidget*>{Label706, Command706Si, Command706No}) w->show();
      }
      preso = true;
    } else if (k->key() == Qt::Key_F9 && SSTab1_->Tab() == 1 && RigaCorrente(DatMovv) && !running_) {
      Varianti();
      preso = true;
    }
    if (!Label1->isVisible()) Check100->hide();
    if (preso) return true;
  }
  if (e->type() == QEvent::FocusIn) {
    if (o == MaskEdBox1_) {
      MaskEdBox1_->SetSelStart(0);
      MaskEdBox1_->SetSelLength(8);
    } else if (o == MaskEdBoxOC1_ || o == MaskEdBoxOC2_) {
      auto* b = static_cast<MaskEdBox*>(o);
      b->SetSelStart(0);
      b->SetSelLength(6);
    }
  }
  // No checks during a run: a moving focus must not raise a message box over the run's open
  // transaction.
  if (e->type() == QEvent::FocusOut && !running_) {
    auto* b = qobject_cast<MaskEdBox*>(o);
    if (b && (b == MaskEdBox1_ || b == MaskEdBox2 || b == MaskEdBox3)) {
      const bool cambiata = b->isModified();
      if (!b->ClipText().trimmed().isEmpty() && !VrfData(*b, false, 1, 1)) {
        b->setFocus();
        return false;
      }
      // rule 8: "Analizza Tutti" of the dates only with a first date
      Check66->setEnabled(!MaskEdBox2->ClipText().trimmed().isEmpty());
      if (cambiata) Pronto();
      b->setModified(false);
    } else if (b == MaskEdBox4 && Bloccato()) {
      if (b->text().trimmed().toInt() <= 0) {
        MsgBox(DizionMsg(223), vbInformation, kMorvo);
        b->setFocus();
        return false;
      }
      if (b->isModified()) Pronto();
      b->setModified(false);
    } else if (b == MaskEdBox15) {
      if (b->text().trimmed().toInt() == 0) b->SetText(QStringLiteral("1"));
      if (b->isModified()) Pronto();
      b->setModified(false);
    } else if (b == MaskEdBox20) {
      if (b->text().trimmed().isEmpty()) b->SetText(QStringLiteral("0"));
    }
  }
  return QWidget::eventFilter(o, e);
}

// A result other than 0 makes ElabPianiff() give the window up. It runs before the data controls
// are opened, so it must not rely on a plan or settings row.
int frmInpP::Form_Load() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    if (GestDepp(ActiveBar22) != 0) return -1;
    if (Zero()) {
      QStringList l = EmptyTexts(10);
      const auto figure = [&](ActiveBar* bar, std::initializer_list<const char*> p, int set) {
        l = EmptyTexts(10);
        int i = 0;
        for (const char* x : p) l[i++] = QString::fromUtf8(x);
        ActBarIco(*bar, QString(), l, set);
      };
      figure(ActiveBar22, {"Stampa,Item2", "Ordinato,Item1"}, 2);
      figure(ActiveBar22, {"Tracciabilità,Download", "Ricerca,Search"}, 1);
      figure(ActiveBar22, {"Modify,Edit", "Evasione,Run", "EvasSkip,Run", "Uscita,Exit"}, 0);
      figure(ActiveBar22, {"Gantt,Gantt"}, 3);
      figure(ActiveBar21, {"Fornitori,Supplier", "Cancella,Delete_Record", "Dettaglio Pianif.,Details"}, 2);
      figure(ActiveBar21, {"Forn. Art.,File", "Stesso Fornitore,Select", "Anagrafica Articolo,Articles"}, 0);
    }
    SSTab1_->SetTabVisible(2, false);
    // Esegui() compares the button's caption with next_, so both texts have to be set before the
    // first press and must not be equal.
    idle_ = DizionMsg(865);
    next_ = DizionMsg(866);
    Command1->setText(idle_);
    semaforo(Stoplight, "SLGreen");
    // the tools of the lines wait for the results
    for (const char* t : {"Stampa", "Evasione", "Ricerca", "Ordinato", "Tracciabilità", "EvasSkip"})
      Strumento(QString::fromUtf8(t))->SetEnabled(false);
    for (Tool* t : ActiveBar21->Bands(QStringLiteral("Principale"))->tools()) t->SetEnabled(false);
    Command7->hide();
    Label18->setText(DizionMsg(870));
    return 0;
  });
}

// Loads the nine ticks from the settings row, passing 0 where ricarica() passes 1 to enable the
// box. The first box that fails ends the loading.
void frmInpP::CheckBoxXYZ() {
  ErrSection s(QStringLiteral("Sect. CheckBoxXYZ()"));
  s.run([&] {
    if (!RigaCorrente(DatP)) return 0;
    const std::pair<CheckBox*, const char*> nove[] = {{Check2, "UNICOLANC"}, {Check4, "NOSCORT"},  {Check12, "NOMAG"},
                                                      {Check122, "NOORDFL"}, {Check1, "ESPLODDB"}, {Check9, "RAGGCODP"},
                                                      {Check10, "FORZATOT"}, {Check14, "INSNOTE"}, {Check3, "TRACC"}};
    for (const auto& [box, campo] : nove)
      if (InsCheckBox(box, QString::fromLatin1(campo), 0, *DatP->Recordset()) != 0) return -1;
    return 0;
  });
}

// Puts a box back to its stored tick, which is how an option switched off by one rule returns when
// the rule no longer applies. Without a settings row the tick is left alone and the result is
// still 0, so callers go on.
int frmInpP::ricarica(CheckBox* box, const char* campo, bool abilita) {
  if (!RigaCorrente(DatP)) {
    if (abilita) box->setEnabled(true);
    return 0;
  }
  return InsCheckBox(box, QString::fromLatin1(campo), abilita ? 1 : 0, *DatP->Recordset());
}

void frmInpP::scrivi(const char* campo, int valore) {
  // only the row held for the edit is written; it is saved as the lock is let go
  if (!Bloccato() || !RigaCorrente(DatP)) return;
  DatP->Recordset()->SetValue(QString::fromLatin1(campo), valore);
  QApplication::processEvents();
}

// The row move must come before Piano() is read, as the settings query is made for the plan now
// current. A missing settings row is reported, but the window stays open, which is why other
// methods test RigaCorrente(DatP).
void frmInpP::DBCombo1_Click() {
  ErrSection s(QStringLiteral("Sect. DBCombo1_Click()"));
  s.run([&] {
    const int i = DBCombo1->currentIndex();
    if (i >= 0) DBCombo1->MoveRowSourceTo(i);
    const CondizioneSql q = ImpostazioniInpP(Piano());
    DatP->SetRecordSource(q.sql, q.params);
    DatP->Refresh();
    if (!RigaCorrente(DatP)) MsgBox(DizionMsg(10), vbInformation, kMorvo);
    // the nine options keep their ticks until the processing type is chosen again
    Command1->setEnabled(true);
    Pronto();
    return 0;
  });
}

// Sets the options anew for the chosen processing type, in layers: pending edits are saved, the
// options go to a common start, the branch for the position adds or takes away what differs, and
// Regola2() and Regola9() run on the outcome. The order matters, since later layers overwrite
// earlier ones.
void frmInpP::Combo1_Click() {
  ErrSection s(QStringLiteral("Sect. Combo1_Click()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (Bloccato() && RigaCorrente(DatP)) {
      DatP->CommitBound();
      if (DatP->Recordset()->EditMode() != db::adEditNone) DatP->Recordset()->Update();
    }
    const int pos = std::max(0, Combo1_->currentIndex());
    Option1->setText(DizionMsg(867));
    Option1->setProperty("Tag", QStringLiteral("Ordini Clienti"));
    Option2->setEnabled(true);
    const std::pair<CheckBox*, const char*> cinque[] = {
        {Check2, "UNICOLANC"}, {Check1, "ESPLODDB"}, {Check9, "RAGGCODP"}, {Check10, "FORZATOT"}, {Check3, "TRACC"}};
    for (const auto& [box, campo] : cinque)
      if (ricarica(box, campo, true) != 0) return -1;
    if (Bloccato()) {
      Check13_->setEnabled(true);
      Command8->setEnabled(true);
    }
    MaskEdBox2->SetText(QString());
    MaskEdBox3->SetText(QString());
    if (Bloccato() && RigaCorrente(DatP)) {
      DatP->Recordset()->SetValue(QStringLiteral("DATA1"), QString());
      DatP->Recordset()->SetValue(QStringLiteral("DATA2"), QString());
    }
    Check66->setEnabled(false);
    for (CheckBox* c : {Check12, Check4, Check122}) {
      c->setChecked(false);
      c->setEnabled(false);
    }
    if (pos != 0) {
      Check14->setChecked(false);
      Check14->setEnabled(false);
    }
    Regola9();
    Strumento(QStringLiteral("Deposito"))->SetEnabled(false);
    if (pos != 1 && Option1->isChecked()) {
      if (ricarica(Check12, "NOMAG", true) != 0 || ricarica(Check122, "NOORDFL", true) != 0) return -1;
      // Check4 is reloaded only when Check12 is off, as Check12 excludes it; clicOpzione() keeps
      // the same rule.
      if (!Check12->isChecked() && ricarica(Check4, "NOSCORT", true) != 0) return -1;
    }
    if (pos == 1) {
      Check1->setChecked(false);
      Check1->setEnabled(false);
      MaskEdBox15->setEnabled(false);
    } else if (pos >= 2) {
      Option1->setText(DizionMsg(868));
      Option1->setProperty("Tag", QStringLiteral("Fabbis./Prelievo"));
      Option1->setChecked(true);
      Option2->setEnabled(false);
      // Only the screen is cleared: RAGGCODP, FORZATOT and TRACC keep their stored values, and the
      // reload at the top brings them back when position 0 or 1 is chosen.
      for (CheckBox* c : {Check9, Check10, Check13_, Check3}) {
        c->setChecked(false);
        c->setEnabled(false);
      }
      Check6->setEnabled(false);
      Command8->setEnabled(false);
    } else {
      // Check14 needs position 0, Check2 ticked, and Check1 and Check9 unticked; clicOpzione()
      // tests the same four conditions.
      if (Check2->isChecked() && !Check1->isChecked() && !Check9->isChecked() && ricarica(Check14, "INSNOTE", true) != 0) return -1;
      Strumento(QStringLiteral("Deposito"))->SetEnabled(true);
    }
    Regola2();
    Regola9();
    Command1->setEnabled(true);
    Pronto();
    return 0;
  });
}

// Ticked, it puts the type list on position 0 and locks it. Combo1_Click() enables the depot tool
// for that position, so the tool is disabled after the call and not before.
void frmInpP::Check5_Click() {
  Combo1_->setEnabled(Bloccato());
  Strumento(QStringLiteral("Deposito"))->SetEnabled(true);
  if (Check5->isChecked()) {
    Combo1_->setCurrentIndex(0);
    Combo1_Click();
    Combo1_->setEnabled(false);
    Strumento(QStringLiteral("Deposito"))->SetEnabled(false);
  }
  Command1->setEnabled(true);
  Pronto();
}

// Sets Check7 and Check8 from the stored NOORDFL, Option2 and the type. With NOORDFL 1 and Option2
// off, position 0 clears and locks them, position 1 clears them but leaves them free, and position
// 2 ticks and frees them. With NOORDFL 0 they are ticked and free in each type. As it reads the
// row, a caller must store a new NOORDFL first.
void frmInpP::Regola2() {
  const int pos = Combo1_->currentIndex();
  if (!Option2->isChecked() && memorizzato("NOORDFL") && (pos == 0 || pos == 1)) {
    for (CheckBox* c : {Check7, Check8}) {
      c->setChecked(false);
      c->setEnabled(pos == 1);
    }
  } else {
    for (CheckBox* c : {Check7, Check8}) {
      c->setChecked(true);
      c->setEnabled(true);
    }
  }
}

// The box is offered in positions 2 and 3, but its caption and Tag are kept in step with Check1 in
// the others too. Once ticked, it holds a mode chosen by hand, which is not overwritten.
void frmInpP::Regola9() {
  const int pos = Combo1_->currentIndex();
  Check17_->setVisible(pos == 2 || pos == 3);
  if (Check17_->isChecked()) return;
  if (Check1->isChecked()) {
    Check17_->setText(DizionMsg(1018));
    Check17_->Tag = QStringLiteral("1");
  } else {
    Check17_->setText(DizionMsg(1392));
    Check17_->Tag = QStringLiteral("2");
  }
}

// Stores the clicked option first, then adjusts the options that depend on it, so that the reloads
// and Regola2() read the new value. Apart from Check122, a click that goes through ends in
// Pronto().
void frmInpP::clicOpzione(CheckBox* c) {
  ErrSection s(QStringLiteral("Sect. ") + c->objectName() + QStringLiteral("_MouseUp()"));
  s.run([&] {
    const int pos = Combo1_->currentIndex();
    const bool on = c->isChecked();
    if (c == Check12) {
      scrivi("NOMAG", on);
      if (on) Check4->setChecked(false);
      // setChecked() on Check4 stores nothing by itself, so its field is written here from the
      // tick as it now stands.
      scrivi("NOSCORT", Check4->isChecked());
      Check4->setEnabled(!on && Option1->isChecked());
      Regola2();
    } else if (c == Check4) {
      scrivi("NOSCORT", on);
    } else if (c == Check122) {
      scrivi("NOORDFL", on);
      Regola2();
      // no new run is due for it
      return 0;
    } else if (c == Check2) {
      scrivi("UNICOLANC", on);
      for (QWidget* w : std::initializer_list<QWidget*>{Label4a, Label4b, MaskEdBox4}) w->setEnabled(true);
      if (memorizzato("INSNOTE")) scrivi("INSNOTE", 0);
      Check14->setEnabled(false);
      if (on) {
        Check14->setEnabled(!Check1->isChecked() && !Check9->isChecked() && pos == 0);
        for (QWidget* w : std::initializer_list<QWidget*>{Label4a, Label4b, MaskEdBox4}) w->setEnabled(false);
      }
    } else if (c == Check1) {
      scrivi("ESPLODDB", on);
      MaskEdBox15->setEnabled(false);
      if (Check2->isChecked() && !Check9->isChecked() && pos == 0 && ricarica(Check14, "INSNOTE", true) != 0) return -1;
      if (on) {
        Check14->setChecked(false);
        Check14->setEnabled(false);
        MaskEdBox15->setEnabled(true);
        MaskEdBox15->setFocus();
        MaskEdBox15->selectAll();
      }
      Regola9();
    } else if (c == Check9) {
      scrivi("RAGGCODP", on);
      if (Check2->isChecked() && !Check1->isChecked() && pos == 0 && ricarica(Check14, "INSNOTE", true) != 0) return -1;
      if (ricarica(Check3, "TRACC", true) != 0) return -1;
      if (on) {
        // INSNOTE is stored as 0, but TRACC is left in the row: with TRACC 1, ticking Check9
        // clears Check3 on screen, and unticking it brings the tick back through the reload above.
        scrivi("INSNOTE", 0);
        for (CheckBox* b : {Check14, Check3}) {
          b->setChecked(false);
          b->setEnabled(false);
        }
      }
    } else if (c == Check14) {
      scrivi("INSNOTE", on);
      if (ricarica(Check3, "TRACC", true) != 0) return -1;
      if (on) {
        Check3->setChecked(false);
        Check3->setEnabled(false);
      }
    } else if (c == Check10) {
      scrivi("FORZATOT", on);
    } else if (c == Check3) {
      scrivi("TRACC", on);
    }
    Pronto();
    return 0;
  });
}

// The way back from OptionScorte(): the ticks it cleared are read from the row again, except that
// of Check13_, which is just enabled.
void frmInpP::OptionOrdini() {
  ErrSection s(QStringLiteral("Sect. Option1_Click()"));
  s.run([&] {
    Pronto();
    if (ricarica(Check12, "NOMAG", true) != 0) return -1;
    if (!Check12->isChecked() && ricarica(Check4, "NOSCORT", true) != 0) return -1;
    if (ricarica(Check122, "NOORDFL", true) != 0 || ricarica(Check3, "TRACC", true) != 0) return -1;
    Check13_->setEnabled(true);
    Command8->setEnabled(true);
    Regola2();
    return 0;
  });
}

// Clears these options on screen without writing them to the row. Unticking Check13_ also empties
// its order range through the toggled() handler. Regola2() comes last and, with Option2 chosen,
// ticks and frees Check7 and Check8.
void frmInpP::OptionScorte() {
  for (CheckBox* c : {Check12, Check4, Check122, Check13_, Check3}) {
    c->setChecked(false);
    c->setEnabled(false);
  }
  Command8->setEnabled(false);
  Regola2();
}

// The plan list works the other way round from the rest: while a settings row is held, the user
// cannot move to another plan and leave the lock behind. The type list, the order range and
// MaskEdBox15 depend on another box as well as on the edit.
void frmInpP::OnOff(bool modifica) {
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    DBCombo1->setEnabled(!modifica);
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox1_, Check5, Command1, MaskEdBox2, MaskEdBox3, Check11, Command5,
                                                      MaskEdBox4, Check13_, Command8, Command2})
      w->setEnabled(modifica);
    Combo1_->setEnabled(modifica && !Check5->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBoxOC1_, MaskEdBoxOC2_}) w->setEnabled(modifica && Check13_->isChecked());
    MaskEdBox15->setEnabled(modifica && Check1->isChecked());
    Strumento(QStringLiteral("Modify"))->SetChecked(modifica);
    SSTab2_->SetTabEnabled(1, modifica);
    if (!modifica && SSTab2_->Tab() == 1) SSTab2_->SetTab(0);
    OnOffRighe();
    return 0;
  });
}

// `rilascia` works both ways: coming in, true asks for the release; going out, it tells whether
// the row is still held. A held row is released whatever the value, so false takes the lock only
// when none is held.
void frmInpP::Modd(bool& rilascia) {
  ErrSection s(QStringLiteral("Sect. Modd()"));
  s.run([&] {
    if (rilascia || blocco_.Bloccato() || !RigaCorrente(DatP)) {
      if (blocco_.Bloccato()) {
        // Values still in the controls go to the row before the lock is let go, or they would miss
        // the save. If the release fails, the fields stay as they are and `rilascia` carries the
        // real lock state.
        DatP->CommitBound();
        if (blocco_.Rilascia(DatP) != 0) {
          rilascia = blocco_.Bloccato();
          return 0;
        }
      }
      blocco_.Lascia();
      OnOff(false);
      rilascia = false;
      return 0;
    }
    // the settings row's lock is the one the supplier-order issue and the run take
    if (blocco_.Prendi(DatP, Impostazioni()) && RigaCorrente(DatP)) {
      const auto& rs = DatP->Recordset();
      // Only the last two characters are compared: a date ending in 23 is replaced when the
      // working date ends in 24, one of the same year is kept.
      const QString data = rs->Value(QStringLiteral("DATA")).toString().trimmed();
      // an operation date of another year than the working date's is of no use
      if (data.isEmpty() || data.right(2) != DataLav.right(2)) {
        rs->SetValue(QStringLiteral("DATA"), DataLav);
        MaskEdBox1_->SetText(DataLav);
      }
    }
    // The lock state is asked for and not assumed, so a refused lock leaves the fields disabled.
    OnOff(blocco_.Bloccato());
    rilascia = blocco_.Bloccato();
    return 0;
  });
}

void frmInpP::Modifica() {
  bool stato = blocco_.Bloccato();
  Modd(stato);
  // the tool shows the state the lock routines left
  Strumento(QStringLiteral("Modify"))->SetChecked(blocco_.Bloccato());
}

// Needs the held row, as the defaults go to the controls and to the row's fields together.
// Unticking Check13_ at the end empties the order range through its handler.
void frmInpP::Default() {
  if (!Bloccato() || !RigaCorrente(DatP)) return;
  const auto& rs = DatP->Recordset();
  MaskEdBox2->SetText(QString());
  MaskEdBox3->SetText(QString());
  MaskEdBox4->SetText(QStringLiteral("3"));
  MaskEdBox5->SetText(QString());
  Text1->setText(QString());
  Check11->setChecked(false);
  MaskEdBox20->SetText(QStringLiteral("2"));
  rs->SetValue(QStringLiteral("DATA1"), QString());
  rs->SetValue(QStringLiteral("DATA2"), QString());
  rs->SetValue(QStringLiteral("RAGGRUP"), 3);
  rs->SetValue(QStringLiteral("CODART"), QString());
  rs->SetValue(QStringLiteral("MGCODPAD"), 0);
  rs->SetValue(QStringLiteral("DELTA"), 2);
  Check13_->setChecked(false);
}

void frmInpP::ScegliArticolo() {
  if (CnfLimitMg)
    SeekArtMg(nullptr, Text1, MaskEdBox5, nullptr);
  else
    SeekAA(this, QStringLiteral("2000"), QString(), QStringLiteral("Dist = 1"));
  Pronto();
}

void frmInpP::ScegliOrdine() {
  // Ticked before the picker opens, because the handler of the box empties the range and enables
  // it.
  if (!Check13_->isChecked()) Check13_->setChecked(true);
  SeekFF(QStringLiteral("PO"), 0, QString());
  Pronto();
}

void frmInpP::Deposito() {
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ComboSelChange()"));
  s.run([&] {
    if (!RigaCorrente(DatP)) return 0;
    const int pos = Strumento(QStringLiteral("Deposito"))->ListIndex();
    const auto& rs = DatP->Recordset();
    if (pos < 0 || rs->Value(QStringLiteral("DEPOSITO")).toInt() == pos) return 0;
    if (Bloccato()) {
      rs->SetValue(QStringLiteral("DEPOSITO"), pos);
    } else {
      // outside the edit the choice is saved at once, under the row's lock: refused,
      // naming the holder, while another workstation edits or runs the plan
      Errore errore;
      if (ScriviDepositoInpP(*Catalogo::Produz().connessione(), ContestoDaGlobali(), Impostazioni(), pos, errore) != 0) {
        VisErrore(errore);
        GestDeppOnOff(ActiveBar22, rs.get(), nullptr, true);
        return 0;
      }
      // The write did not go through this recordset, so the row is read again; with the old value
      // in it, the comparison above would misjudge the next choice.
      rs->Resync();
    }
    Pronto();
    return 0;
  });
}

// Gathers the run's input from the controls and not from the row, so changes made on screen only
// count too. Text that is no number reads as 0, and an unset processing type as position 0.
ScelteP frmInpP::Scelte() const {
  ScelteP s;
  s.piano = DBCombo1->Text().trimmed().isEmpty() ? 0 : Piano();
  s.posizione = std::max(0, Combo1_->currentIndex());
  s.tutteModalita = Check5->isChecked();
  s.domanda = Option1->isChecked() ? DomandaP::Ordini : Option2->isChecked() ? DomandaP::SoleScorte : DomandaP::Commesse;
  s.dataOperaz = MaskEdBox1_->ClipText().trimmed();
  s.dataDal = MaskEdBox2->ClipText().trimmed();
  s.dataAl = MaskEdBox3->ClipText().trimmed();
  s.dtAnalTut = Check66->isChecked();
  s.dtAnalTutAbilitato = Check66->isEnabled();
  s.ordiniCliente = Check13_->isChecked();
  s.ordineDal = MaskEdBoxOC1_->text().trimmed();
  s.ordineAl = MaskEdBoxOC2_->text().trimmed();
  s.ocAnalTut = Check6->isChecked();
  // the code box is read whenever the description box holds an article
  s.articolo = MaskEdBox5->text().trimmed().isEmpty() ? QString() : Text1->text().trimmed();
  s.codicePadre = Check11->isChecked();
  s.raggrup = MaskEdBox4->text().trimmed().toInt();
  s.unicoLanc = Check2->isChecked();
  s.esplodi = Check1->isChecked();
  s.livelli = MaskEdBox15->text().trimmed().toInt();
  s.raggCodP = Check9->isChecked();
  s.forzaTot = Check10->isChecked();
  s.insNote = Check14->isChecked();
  s.noMag = Check12->isChecked();
  s.noScort = Check4->isChecked();
  s.tracc = Check3->isChecked();
  s.ordFornitori = Check7->isChecked();
  s.ordLavorazione = Check8->isChecked();
  s.noOrdFornPrima = Check15->isChecked();
  s.noVarianti = Check16->isChecked();
  s.delta = MaskEdBox20->text().trimmed().toInt();
  // The depot is the number in the first two characters of the tool's text: "03" followed by a
  // name gives 3. Without a positive number there, depot 1 is taken.
  const int dep = Strumento(QStringLiteral("Deposito"))->Text().left(2).trimmed().toInt();
  s.deposito = dep > 0 ? dep : 1;
  return s;
}

void frmInpP::fase(FaseP f, int pos, int max) {
  if (f != faseCorrente_) {
    faseCorrente_ = f;
    if (f == FaseP::Domanda) {
      Label1->setText(DizionMsg(872));
      Label1->setToolTip(DizionMsg(Option2->isChecked() ? 874 : 873));
    } else if (f == FaseP::Esplosione) {
      semaforo(Stoplight, "SLYellow");
      Label1->setText(DizionMsg(875));
      Label1->setToolTip(DizionMsg(876));
    } else if (f == FaseP::Consolidamento || f == FaseP::Finitura) {
      semaforo(Stoplight, "SLGreen");
      Label1->setText(DizionMsg(877));
      Label1->setToolTip(DizionMsg(878));
    }
  }
  if (!fermare_) Label1->setVisible(f != FaseP::Avvio);
  Label12->setText(QStringLiteral("(%1)").arg(max));
  if (auto* main = dynamic_cast<Principale*>(Zero())) {
    // The maximum is kept at 1 or more, since a Qt progress bar with a range of 0 to 0 shows as
    // busy. The position is held inside the range: 12 of 10 shows 10.
    main->ProgressBar1->setMaximum(std::max(1, max));
    main->ProgressBar1->setValue(std::clamp(pos, 0, std::max(1, max)));
  }
  // the keys (Esc) and "Block Next Phase" act between rows
  QApplication::processEvents();
}

// Takes back what the start of a run set on screen, and running_ with it. Command1 is not enabled
// here: that depends on the outcome and is left to Esegui().
void frmInpP::fineCorsa() {
  if (auto* main = dynamic_cast<Principale*>(Zero())) main->ProgressBar1->setValue(0);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label12, Check100, Label706, Command706Si, Command706No}) w->hide();
  GridMovv->setProperty("Tag", QString());
  running_ = false;
  SetMousePointer(vbDefault);
}

void frmInpP::Esegui() {
  if (running_) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    // a run has finished and nothing changed since: the lines read again
    if (Command1->text() == next_) {
      mostraRisultati();
      return 0;
    }
    if (Bloccato() && RigaCorrente(DatP)) {
      DatP->CommitBound();
      if (DatP->Recordset()->EditMode() != db::adEditNone) DatP->Recordset()->Update();
    }
    // Taken once before the run, so a control changed while events are processed does not alter
    // the run under way.
    const ScelteP scelte = Scelte();
    Risposte risposte;
    ControlliP controlli;
    controlli.avanzamento = [this](FaseP f, int p, int m) { fase(f, p, m); };
    controlli.fermare = [this] { return fermare_; };
    controlli.bloccaProssima = [this] { return Check100->isChecked(); };
    // on the connection that holds the settings row for Modify: its own lock is no conflict
    std::shared_ptr<db::Connection> cn = blocco_.Bloccato() && blocco_.Connessione() ? blocco_.Connessione() : Catalogo::Produz().connessione();
    OpzioniChiedi opzioni;
    opzioni.mostra = false;
    // the run box shows a run only while one works, not over its questions
    opzioni.primaDiChiedere = [this] {
      for (QWidget* x : std::initializer_list<QWidget*>{Label1, Label12, Check100}) x->hide();
    };
    // The lambda can be called again after an answer. The set-up, which clears the stop request
    // and Check100, belongs to the first pass only; Check100 and Label12 are shown at each pass
    // because primaDiChiedere hides them.
    bool avviata = false;
    int r = ChiediERipeti(risposte, esito_, [&] {
      Check100->show();
      Label12->show();
      if (!avviata) {
        avviata = true;
        running_ = true;
        fermaChiesto_ = fermare_ = false;
        faseCorrente_ = FaseP::Avvio;
        SetMousePointer(vbHourglass);
        semaforo(Stoplight, "SLRed");
        GridMovv->setProperty("Tag", QStringLiteral("X"));
        Command1->setEnabled(false);
        Check100->setChecked(false);
        Label12->setText(QStringLiteral("(0)"));
      }
      return EseguiPianificazione(*cn, ContestoDaGlobali(), scelte, risposte, controlli, esito_);
    }, opzioni);
    fineCorsa();
    semaforo(Stoplight, "SLGreen");
    if (esito_.errore.presente()) {
      // nothing of the run is kept: the plan has the lines of its run before
      VisErrore(esito_.errore);
      MsgBox(DizionMsg(10520), vbInformation, kMorvo);
      return 0;
    }
    // Not reached after an error: Command1 then stays disabled until a newly chosen plan or type,
    // or a new edit, enables it.
    Command1->setEnabled(true);
    if (esito_.rifiuto != 0) {
      MsgBox(esito_.testoRifiuto.isEmpty() ? DizionMsg(esito_.rifiuto) : esito_.testoRifiuto, vbInformation, kMorvo);
      return 0;
    }
    if (r != 0 || esito_.domanda != 0) return 0;
    if (esito_.fermata) {
      MsgBox(DizionMsg(10520), vbInformation, kMorvo);
      return 0;
    }
    // a No to a question: nothing was run
    if (esito_.ultimaFase == FaseP::Avvio && !esito_.vuota && !esito_.bloccata) return 0;
    // the notices of the run (145 for an empty source, whose clearing is kept; 253 a
    // component missing from the articles)
    for (const QString& a : esito_.avvisi)
      if (!a.trimmed().isEmpty()) MsgBox(a, vbInformation, kMorvo);
    Command1->setText(next_);
    mostraRisultati();
    if (CnfFindA == 1)
      MaskEdBox18->setFocus();
    else if (CnfFindA > 1)
      MaskEdBox19->setFocus();
    return 0;
  });
  // Covers a section left early by an error: otherwise running_ would stay true and closeEvent()
  // would refuse to close the window.
  if (running_) fineCorsa();
}

void frmInpP::mostraRisultati() {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const CondizioneSql q = RigheInpP(ContestoDaGlobali(), Impostazioni(), TipoElab(), Check14->isChecked());
    DatMovv->SetRecordSource(q.sql, q.params);
    DatMovv->Refresh();
    // Tab 1 is enabled and brought to the front before tab 0 is disabled, because QTabWidget moves
    // to another tab by itself when the one in front is disabled.
    SSTab1_->SetTabEnabled(1, true);
    SSTab1_->SetTab(1);
    SSTab1_->SetTabEnabled(0, false);
    for (const char* t : {"Deposito", "Modify"}) Strumento(QString::fromUtf8(t))->SetEnabled(false);
    AbilitaRilascio(true);
    strumentiRicerca(true);
    Command7->show();
    if (CnfSemaforo > 0) Stoplight->hide();
    GridMovv->SetLeftCol(2);
    OnOffRighe();
    return 0;
  });
}

// Leaves the caption of Command1 alone: as long as nothing is changed, the next press opens the
// same lines again. The depot tool returns only where the rules of Combo1_Click() and
// Check5_Click() allow it.
void frmInpP::Criteri() {
  SSTab1_->SetTabEnabled(0, true);
  SSTab1_->SetTab(0);
  SSTab1_->SetTabEnabled(1, false);
  AbilitaRilascio(false);
  Command7->hide();
  strumentiRicerca(false);
  Strumento(QStringLiteral("Deposito"))->SetEnabled(Combo1_->currentIndex() == 0 && !Check5->isChecked());
  Strumento(QStringLiteral("Modify"))->SetEnabled(true);
  Frame3->show();
  if (CnfSemaforo > 0) {
    Stoplight->show();
    semaforo(Stoplight, "SLGreen");
  }
}

// The leading :: below is needed, as the plain name would find this member, which takes no
// arguments.
void frmInpP::DettPianif() {
  // the supplier's name as the line fields show it
  ::DettPianif(this, DatMovv, MaskEdBox7->text(), QStringLiteral("tbTracc"));
}

void frmInpP::Gantt() { ElabBIGT(2, nullptr); }

void frmInpP::Uscita() {
  SetMousePointer(vbDefault);
  close();
}

void frmInpP::closeEvent(QCloseEvent* e) {
  // the run ends first: it holds the plan's lock and its transaction
  if (running_) {
    e->ignore();
    return;
  }
  unload();
  e->accept();
}

// Reached from closeEvent() and from the destructor, and done once. The application filter goes
// first, so that later events no longer pass through a window being taken down.
void frmInpP::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  qApp->removeEventFilter(this);
  blocco_.Chiudi(DatP, true);
  // The key is removed only if it still names this window, so one going away late does not
  // unregister another opened under the same key.
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
  if (MainFrame* main = Zero())
    if (main->MainBar())
      for (const char* band : {"Pianificazione", "zToolbar1"})
        if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), QStringLiteral("Pianificazione"))) t->SetEnabled(true);
}
