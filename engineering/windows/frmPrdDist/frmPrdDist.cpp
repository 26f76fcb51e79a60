// The bill-of-materials editor: the list and its searches, the main tools, the card
// with its record lock and edit state, the pending head and its parent, the keys and
// the closing.
#include "engineering/windows/frmPrdDist/frmPrdDist.h"

#include <QApplication>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <optional>

#include "articles/windows/frmPrdArtVR.h"
#include "articles/windows/frmSeekImg.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRigVxx.h"
#include "engineering/engine/MdCompDist.h"
#include "engineering/engine/MdExpDist.h"
#include "engineering/windows/frmPrdDist1.h"
#include "engineering/windows/frmPrdDistVr.h"
#include "engineering/windows/frmProdArtDis.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/dialogs/frmSqlIP.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdGuide.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// The key this window is registered under in CollForm. unload() frees it only when the entry found
// there is this very window.
const QString kChiave = QStringLiteral("Quattrocento");

// The tab caption is also state: Editando() compares it with this text, and the tools compare it
// with schedaDC(). A change to how captions are built therefore changes when the card counts as
// being edited.
QString scheda() { return TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda; }
QString schedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }

// True when the recordset is open, not empty and standing on a row, so a caller may read Value()
// straight after it. A null pointer gives false.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

}  // namespace

// The order counts: the controls must exist before wire() connects them. The last call,
// OnOff(false), finds no head in testa_ and so disables the fields and tools without asking for a
// lock.
frmPrdDist::frmPrdDist(QWidget* parent) : QWidget(parent) {
  buildForm();
  wire();
  SSTab1->SetTab(0);
  // The confirmation of staged bills belongs to the temporary mode (its opener shows it).
  Strumento("Export")->SetEnabled(false);
  Strumento("Export")->SetVisible(false);
  StrumentoRighe("Scheda Produzione")->SetEnabled(false);
  Command2->setEnabled(false);
  strumentiScheda(false);
  OnOff(false);
}

// closeEvent() may have run unload() already; unloaded_ lets its body run once.
frmPrdDist::~frmPrdDist() { unload(); }

Tool* frmPrdDist::Strumento(const char* name) const {
  return ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QString::fromUtf8(name));
}
Tool* frmPrdDist::StrumentoRighe(const char* name) const {
  return ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QString::fromUtf8(name));
}
Tool* frmPrdDist::StrumentoFasi(const char* name) const {
  return ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QString::fromUtf8(name));
}

// The mode picks the database: staged bills live in the DocTransf catalogue, the company's in
// Articoli. Bill work that goes through here or through Connessione() follows that choice.
Catalogo frmPrdDist::CatalogoDistinte() const { return DistBaseTemp ? Catalogo::DocTransf() : Catalogo::Articoli(); }

// While the lock's connection is alive the work goes through it, so the transactions of
// ArticoloScelto() and AssiemeCliccato() run on the connection the card's lock was taken with.
// Otherwise the catalogue's own connection serves.
std::shared_ptr<db::Connection> frmPrdDist::Connessione() const {
  if (lockConn_ && lockConn_->alive()) return lockConn_;
  return CatalogoDistinte().connessione();
}

// The pointer belongs to the data control. riapriElenco() puts another recordset in its place, so
// a pointer taken before a reopening must be fetched again after it.
db::Recordset* frmPrdDist::testa() const {
  const auto& rs = DatDistCtl->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

db::Recordset* frmPrdDist::righe() const {
  const auto& rs = DatDisttCtl->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

QVariant frmPrdDist::sqzCorrente() const {
  db::Recordset* rs = testa();
  return suRiga(rs) ? rs->Value(QStringLiteral("SQZ")) : QVariant();
}

// 0 has two meanings: no current row, or a pending head that has no parent article yet. Callers
// that must tell them apart test suRiga() first.
qlonglong frmPrdDist::numeroCorrente() const {
  db::Recordset* rs = testa();
  return suRiga(rs) ? rs->Value(QStringLiteral("NUMERO")).toLongLong() : 0;
}

// All three must hold: the card page is shown, its caption is the plain one set by OnOff(), and a
// head was entered. A pending head has "..." after the caption and a browsed one has the
// double-click caption, so neither counts.
bool frmPrdDist::Editando() const { return SSTab1->currentIndex() == 1 && SSTab1->TabCaption(1) == scheda() && !testa_.isNull(); }

QLineEdit* frmPrdDist::Casella(const QString& name) { return ChiamanteSeekA::Casella(name); }

DataControl* frmPrdDist::DataControlNamed(const QString& name) {
  if (name == QLatin1String("DatDist")) return DatDistCtl;
  if (name == QLatin1String("DatDistt")) return DatDisttCtl;
  if (name == QLatin1String("DatDisttL")) return DatDisttL;
  return SeekXXXCaller::DataControlNamed(name);
}

void frmPrdDist::ElabLeftCol(DataGrid* grid, int c1, int, int, int) {
  if (grid) grid->SetLeftCol(c1);
}

// ---- Events ---------------------------------------------------------------------------------

void frmPrdDist::wire() {
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, &frmPrdDist::ActiveBarPrc_ToolClick);
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmPrdDist::ActiveBar21_ToolClick);
  connect(ActiveBar22, &ActiveBar::ToolClick, this, &frmPrdDist::ActiveBar22_ToolClick);
  connect(ActiveBar22, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Num. Cent.")) LivelloFase(t->ListIndex());
  });
  // preparaScheda() returns unless the current page is still the list, so it depends on this
  // signal coming before the page changes. SSTab1_Changed() then finishes the entry after the
  // change.
  connect(SSTab1, &TabControl::Cambiando, this, [this](int tab) { preparaScheda(tab); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Changed(tab); });
  connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) { MostraBarre(); });
  SSTab1->tabBar()->installEventFilter(this);
  connect(DatDistCtl, &DataControl::MoveComplete, this, [this](int reason) { elencoMosso(reason); });
  connect(DatDisttCtl, &DataControl::MoveComplete, this, [this](int reason) { righeMosse(reason); });
  connect(DatDisttL, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatDisttL, reason);
    abilitaFasi();
  });
  // Error 383 is dropped for the three data controls; other numbers are shown.
  for (DataControl* dc : {DatDistCtl, DatDisttCtl, DatDisttL})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      if (n != 383) VisErrDati(n, text);
    });
  for (MaskEdBox* b : {MaskEdBox9, MaskEdBox10, MaskEdBox11}) {
    b->installEventFilter(this);
    connect(b, &QLineEdit::textEdited, this, [this, b] {
      // With CnfRicTab on, typed text waits for the focus to leave the box, where eventFilter()
      // starts the search. Emptying the box still goes through here at once and brings the whole
      // list back.
      if (CnfRicTab && !b->text().isEmpty()) return;
      // The list follows one search at a time, so a description typed in takes the place of a code
      // left in the other box.
      if (b == MaskEdBox10 && !MaskEdBox9->text().isEmpty()) {
        QSignalBlocker quiet(MaskEdBox9);
        MaskEdBox9->clear();
      }
      ElabMask910(b, b == MaskEdBox9 ? QStringLiteral("CODICE") : b == MaskEdBox10 ? QStringLiteral("DESCRIZION") : QStringLiteral("CODDS"));
    });
  }
  GridDist->viewport()->installEventFilter(this);
  GridDistt->viewport()->installEventFilter(this);
  GridDisttL->viewport()->installEventFilter(this);
  GridDistt->installEventFilter(this);
  // BeforeColUpdate can refuse a value by returning false and can change it, since it is passed by
  // reference. AfterColUpdate follows an accepted value and saves the line.
  GridDistt->BeforeColUpdate = [this](int col, QVariant& v) { return GridDistt_BeforeColUpdate(col, v); };
  connect(GridDistt, &DataGrid::AfterColUpdate, this, [this](int) { SalvaRiga(); });
  connect(GridDistt->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { OrdinaRighe(col); });
  GridDisttL->BeforeColUpdate = [this](int col, QVariant& v) {
    // Only the use and the set-up are typed; the rest comes from the centre.
    if (col != 6 && col != 9) {
      MsgBox(DizionMsg(87), vbInformation, kMorvo);
      return false;
    }
    // The typed text is replaced by the number read from it, so the column receives a double and
    // not a string. Text that is no number is refused.
    double d = 0;
    if (!ReadNumber(v.toString(), d)) return false;
    v = d;
    return true;
  };
  connect(GridDisttL, &DataGrid::AfterColUpdate, this, [this](int) { VerifGridEdt(DatDisttL, GridDisttL); });
  connect(Command1, &QPushButton::clicked, this, [this] { ArticoloDistinta(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { SchedaLavoro(); });
  // clicked comes from the user's action and not from a value set by code, so loading a head into
  // the card does not start AssiemeCliccato().
  connect(Check3, &QCheckBox::clicked, this, [this] { AssiemeCliccato(); });
}

bool frmPrdDist::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (box && (box == MaskEdBox9 || box == MaskEdBox10 || box == MaskEdBox11)) {
    if (e->type() == QEvent::FocusIn) {
      // Queued so that the selection is made after the box has handled the focus event itself,
      // which could otherwise undo it. At most 50 characters are selected in the description and
      // 15 in the other two: a code of 20 characters gets its first 15 selected, one of 6 gets all
      // 6.
      QMetaObject::invokeMethod(
          box, [box, n = box == MaskEdBox10 ? 50 : 15] { box->setSelection(0, std::min(n, int(box->text().size()))); },
          Qt::QueuedConnection);
    } else if (e->type() == QEvent::FocusOut && CnfRicTab && !box->text().isEmpty()) {
      ElabMask910(box, box == MaskEdBox9 ? QStringLiteral("CODICE") : box == MaskEdBox10 ? QStringLiteral("DESCRIZION") : QStringLiteral("CODDS"));
    }
    // The event still has to reach the box, so it is observed here and not consumed.
    return false;
  }
  if (o == GridDist->viewport()) {
    if (ClicMaiuscolo(e, DatDistCtl)) return true;
    if (e->type() == QEvent::MouseButtonDblClick && SSTab1->isTabEnabled(1)) {
      // Queued because entering the card replaces the recordset behind this grid, which must not
      // happen while the grid is still handling its own double click.
      QMetaObject::invokeMethod(this, [this] { SSTab1->SetTab(1); }, Qt::QueuedConnection);
      return true;
    }
  }
  if (o == GridDistt->viewport()) {
    if (ClicMaiuscolo(e, DatDisttCtl)) return true;
    if (e->type() == QEvent::MouseButtonDblClick && !Editando()) {
      // Browsing: the double click opens the component's article master.
      QMetaObject::invokeMethod(this, [this] { ArticoloDellaRiga(); }, Qt::QueuedConnection);
      return true;
    }
  }
  if (o == GridDisttL->viewport() && ClicMaiuscolo(e, DatDisttL)) return true;
  // The line being typed is saved when the focus leaves the grid, not when it goes into its editor.
  if (o == GridDistt && e->type() == QEvent::FocusOut) {
    QWidget* now = QApplication::focusWidget();
    if (!now || !GridDistt->isAncestorOf(now)) SalvaRiga();
  }
  // The double click on the tab strip of a card browsed by several workstations edits it.
  if (o == SSTab1->tabBar() && e->type() == QEvent::MouseButtonDblClick) {
    // A pending head is left out by the NUMERO test: it becomes editable by getting a parent
    // article, not by a double click.
    if (SSTab1->currentIndex() == 1 && SSTab1->TabCaption(1) == schedaDC() && numeroCorrente() != 0) OnOff(true);
    return true;
  }
  if (e->type() == QEvent::FocusOut && campi_.contains(static_cast<QWidget*>(o)) && Editando()) {
    auto* w = static_cast<QWidget*>(o);
    if (LasciaIlCampo(e)) DopoLaUscita(this, w, [this](QWidget* f) { lasciaCampo(f); });
  }
  return QWidget::eventFilter(o, e);
}

// Returns false when the field's value is refused and the focus has been sent back to it. Outside
// editing there is nothing to store, so leaving is accepted at once.
bool frmPrdDist::lasciaCampo(QWidget* w) {
  if (!Editando() || !suRiga(testa())) return true;
  if (w == MaskEdBox8) {
    const QVariant old = testa()->Value(QStringLiteral("COSTFISS"));
    // The value now in the row is passed along with the typed one for the check. On a non-zero
    // result the row is left untouched, because RegistraCampo() is not reached.
    if (VrfNum(*MaskEdBox8, old) != 0) {
      MaskEdBox8->setFocus();
      return false;
    }
  }
  // The upper case must come before RegistraCampo(), which takes the field into the row as it then
  // stands.
  if (w == MaskEdBox1) MaskEdBox1->SetText(MaskEdBox1->text().toUpper());
  RegistraCampo(DatDistCtl, w);
  return true;
}

// F2 needs the "Store" tool enabled, so it works when the lines can be edited, while F9 also works
// on a browsed card. Escape goes back one step: from the card to the list, from the list to
// closing.
void frmPrdDist::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  const bool card = SSTab1->currentIndex() == 1;
  switch (k) {
    case Qt::Key_F2:
      if (card && SSTab2->currentIndex() == 0 && StrumentoRighe("Store")->Enabled()) SeekCompDist();
      return;
    case Qt::Key_F9:
      if (card && SSTab2->currentIndex() == 0) VariantiRiga();
      return;
    case Qt::Key_Escape:
      if (card) {
        // A disabled tab control makes Escape do nothing on the card.
        if (SSTab1->isEnabled()) SSTab1->SetTab(0);
      } else {
        Esci();
      }
      return;
    default:
      // The function keys without a use here are swallowed, so they do not travel on to the parent
      // widget.
      if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return;
      QWidget::keyPressEvent(e);
  }
}

void frmPrdDist::closeEvent(QCloseEvent* e) {
  // Closing while the card is shown goes back to the list.
  if (SSTab1->currentIndex() == 1) {
    // The page change runs LasciaScheda(), which saves and releases the lock, and puts the card
    // back if that fails. The window stays open either way, and a second close from the list ends
    // it.
    SSTab1->SetTab(0);
    e->ignore();
    return;
  }
  unload();
  e->accept();
}

void frmPrdDist::Esci() { close(); }

// Closes in a fixed order: what was sent ahead is dropped, the window leaves the registry and the
// menu commands come back, the lock is released, and the connection the lock lives on is closed
// last.
void frmPrdDist::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // Statements sent ahead travel on lockConn_, so they are let go before the lock release uses
  // that connection.
  invio_.Lascia();
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
    if (MainFrame* main = MainWin ? MainWin : Zero())
      if (main->MainBar())
        for (const auto& [band, tool] : {std::pair{"Morvo", "Distinte Basi"}, {"Utilità", "Elab. Distinte Basi"},
                                         {"zToolbar1", "Distinte Basi"}})
          if (Tool* t = main->MainBar()->FindTool(QString::fromUtf8(band), QString::fromUtf8(tool))) t->SetEnabled(true);
    return 0;
  });
  if (lock_) {
    // A held lock goes with the window, whatever its save.
    try {
      QString key = QStringLiteral("SQZ");
      saved_ = {QStringLiteral("*"), {}};
      // An error here is swallowed because the destructor also comes this way, and because the
      // connection must still be closed below.
      SBlockRdAdoTB(lockConn_, DatDistCtl, saved_, lock_, key, QVariant());
    } catch (const MorvoError&) {
    }
  }
  lock_ = false;
  if (lockConn_) lockConn_->close();
  lockConn_.reset();
  SetMousePointer(vbDefault);
}

void frmPrdDist::Form_Activate() {
  // Refreshing on activation is for the list alone: with a lock held or the card shown it would
  // disturb the head being worked on, and before the first list there is nothing to refresh.
  if (lock_ || SSTab1->currentIndex() != 0 || !DatDistCtl->Recordset()) return;
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    int mode = 10, skip = 0;
    AdoFormAct(mode, DatDistCtl, skip);
    return 0;
  });
}

void frmPrdDist::elencoMosso(int reason) {
  AdoNumRec(DatDistCtl, reason);
  if (SSTab1->currentIndex() == 1) {
    // The card's head came back from a pick or a requery: the assembly decides the work data.
    db::Recordset* rs = testa();
    if (suRiga(rs)) {
      const bool assieme = rs->Value(QStringLiteral("ASSIEME")).toInt() != 0;
      // The same rule as in OnOff(), repeated because a pick or a requery can change ASSIEME
      // without passing through there.
      Frame1->setEnabled(Editando() && !assieme);
      if (!DistBaseTemp) SSTab2->SetTabVisible(1, !assieme);
    }
  }
}

// ---- The list ------------------------------------------------------------------------------

int frmPrdDist::ApriElenco() {
  ErrSection s(QStringLiteral("Sect. ApriElenco()"));
  return s.run([&] {
    // The administrator's clause is passed for the company's bills and left empty for the staged
    // ones.
    riapriElenco(distinte::ElencoDistinte(StrAdo0, DistBaseTemp ? QString() : ExtraDitta, QString(), CnfOrdCD));
    return 0;
  });
}

// The list is opened here in all cases. The new recordset is opened before it replaces the old one
// and before lista_ is updated, so a statement that fails leaves the previous list on screen and
// lista_ still describing it.
void frmPrdDist::riapriElenco(const CondizioneSql& q) {
  const db::ConnectionInfo info = CatalogoDistinte().info();
  auto rs = std::make_shared<db::Recordset>();
  // The administrator's clause is stored text: the list it makes is read as the role
  // that can only read.
  const bool utente = !DistBaseTemp && !ExtraDitta.isEmpty() && q.sql.contains(ExtraDitta.trimmed());
  if (utente)
    rs->OpenUserQuery(q.sql, InfoQuery(info), info);
  else
    rs->OpenParams(q.sql, q.params, info);
  DatDistCtl->SetRecordset(rs);
  lista_ = q;
}

void frmPrdDist::ElabMask910(MaskEdBox* box, const QString& column) {
  // A search is ignored on the card page, where the data control holds the card's head, and while
  // a main tool is at work.
  if (SSTab1->currentIndex() != 0 || busy_) return;
  ErrSection s(QStringLiteral("Sect. ElabMask910()"));
  s.run([&] {
    const QString typed = box->text().trimmed();
    // The typed text is kept as a component filter when the search is by code; a search on the
    // other columns clears it.
    FiltroComponente = column == QLatin1String("CODICE") ? typed : QString();
    // A search that narrows the list keeps "Crea Distinta" off until it is emptied.
    Check2->SetValue(typed.isEmpty() ? 0 : 1);
    Strumento("Crea Distinta")->SetEnabled(typed.isEmpty());
    riapriElenco(typed.isEmpty() ? distinte::ElencoDistinte(StrAdo0, QString(), QString(), CnfOrdCD)
                                 : distinte::CercaDistinte(StrAdo0, column, typed, CnfOrdCD));
    // The bookmark belonged to the recordset just replaced.
    bookmark_ = QVariant();
    return 0;
  });
}

// The dialog hands its result back through tags: the condition in its bar's Tag, the component in
// MaskEdBox2's. Returns 0 when the list was reopened, and -1 when the dialog was not confirmed.
int frmPrdDist::CercaDist() {
  FiltroComponente.clear();
  // A QPointer, because the dialog may be destroyed while it runs modally; the tests on dlg below
  // rely on its becoming null.
  QPointer<frmSqlIP> dlg = new frmSqlIP(this);
  const QString marker = QStringLiteral("Condizioni ...");
  if (CollForm.Contains(QStringLiteral("Duecento"))) CollForm.Remove(QStringLiteral("Duecento"));
  CollForm.Add(dlg, QStringLiteral("Duecento"));
  dlg->Tag = marker;
  dlg->setWindowTitle(DizionMsg(1220));
  dlg->Label1->setText(QStringLiteral("Scheda Lavoro"));
  dlg->Label3->setText(QStringLiteral("Data Inizio Validità (Testa)"));
  dlg->MaskEdBox7->setEnabled(true);
  dlg->MaskEdBox8->setEnabled(true);
  dlg->Check1->setEnabled(true);
  dlg->Check2->setChecked(true);
  ShowModal(dlg);
  int r = -1;
  if (dlg && dlg->Confermato(marker)) {
    const QString cond = dlg->ActiveBarPrc->Tag;
    FiltroComponente = dlg->MaskEdBox2->Tag;
    ErrSection s(QStringLiteral("Sect. CercaDist()"));
    r = s.run([&] {
      PointerGuard hourglass(PointerGuard::Hourglass);
      riapriElenco(distinte::ElencoDistinte(StrAdo0, QString(), cond, CnfOrdCD));
      bookmark_ = QVariant();
      // Only the dialog's first settings keep the list open to a new bill.
      const bool iniziale = cond == distinte::DistinteCorrenti();
      Strumento("Crea Distinta")->SetEnabled(iniziale);
      Check2->SetValue(iniziale ? 0 : 1);
      return 0;
    });
  }
  if (dlg) {
    dlg->Unload();
    delete dlg.data();
  }
  // With the dialog gone, the slot is cleared when no form is found in it, and left alone when one
  // is.
  if (CollForm.Find(QStringLiteral("Duecento")) == nullptr) CollForm.Remove(QStringLiteral("Duecento"));
  activateWindow();
  return r;
}

// ---- The main tools ------------------------------------------------------------------------

void frmPrdDist::ActiveBarPrc_ToolClick(Tool* tool) {
  // Several tools open dialogs that keep events running, so a second click can arrive before the
  // first tool has ended. It is ignored until busy_ is cleared.
  if (busy_) return;
  const QString name = tool->Name();
  const bool guarded = name == QLatin1String("Cancella") || name == QLatin1String("Duplica") || name == QLatin1String("Export") ||
                       name == QLatin1String("Componenti") || name == QLatin1String("Calcola");
  // The tools that work on the bills of the list also freeze the grid, so the current row cannot
  // be changed by a click while they run.
  if (guarded) {
    tool->SetEnabled(false);
    GridDist->setEnabled(false);
  }
  busy_ = true;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    if (name == QLatin1String("Crea Distinta"))
      CreaDist();
    else if (name == QLatin1String("Cancella"))
      CancDist();
    else if (name == QLatin1String("Duplica"))
      DuplDist();
    else if (name == QLatin1String("Componenti"))
      GestComp();
    else if (name == QLatin1String("Calcola"))
      Calcc();
    else if (name == QLatin1String("Stampa"))
      StampaDist();
    else if (name == QLatin1String("Scheda Produzione"))
      SchedaProduzione();
    else if (name == QLatin1String("Other"))
      Other();
    else if (name == QLatin1String("Scheda Disegno"))
      SchedaDisegno();
    else if (name == QLatin1String("Ricerca") && SSTab1->currentIndex() == 0)
      CercaDist();
    else if (name == QLatin1String("Ricerca") && SchedaAperta())
      CercaRighe();
    else if (name == QLatin1String("Immagine"))
      ImmDist();
    else if (name == QLatin1String("Gantt"))
      Gantt(tool);
    else if (name == QLatin1String("Export") && DistBaseTemp)
      ExpDistBas();
    return 0;
  });
  busy_ = false;
  GridDist->setEnabled(true);
  // The tool's state is worked out again from the page shown and not simply switched back on,
  // because the command may have ended on the card: a successful "Duplica" does, and must stay off
  // there.
  if (guarded) strumentiScheda(SSTab1->currentIndex() == 1);
  // Leaving comes last, with busy_ cleared and the section closed, because nothing after it may
  // count on the window.
  if (name == QLatin1String("Uscita")) Esci();
}

void frmPrdDist::strumentiScheda(bool card) {
  // A new bill needs both the list page and a list that no search has narrowed.
  Strumento("Crea Distinta")->SetEnabled(!card && Check2->Value() == 0);
  for (const char* t : {"Cancella", "Duplica", "Componenti"}) Strumento(t)->SetEnabled(!card);
  Strumento("Calcola")->SetEnabled(true);
  Strumento("Export")->SetEnabled(DistBaseTemp && !card);
  // On the card "Ricerca" searches the lines.
  Strumento("Ricerca")->SetEnabled(true);
}

// "Export": every bill the list shows confirmed into the company's bills. The
// existing bills are asked about before the work, which then runs whole or not at all.
int frmPrdDist::ExpDistBas() {
  if (!DistBaseTemp || SSTab1->currentIndex() != 0) return -1;
  // The list is read again first, so the confirmation covers the staged bills present now and not
  // those of an earlier reading.
  riapriElenco(lista_);
  impdist::RichiestaConferma r;
  const std::shared_ptr<db::Recordset> rs = DatDistCtl->Recordset();
  // Rows are read by position, from 1 to RecordCount(), without moving the current row. The shared
  // pointer keeps the recordset alive during the loop.
  for (int i = 1; rs && i <= rs->RecordCount(); ++i) r.teste << rs->ValueAt(i, rs->FieldIndex(QStringLiteral("SQZ")));
  if (r.teste.isEmpty()) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return -1;
  }
  // The staged bills go into the company's bills: no file is written.
  if (MsgBox(DizionMsg(9076), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes)
    return -1;
  if (MsgBox(DizionMsg(531), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return -1;
  const ContestoDitta ditta = ContestoDaGlobali();
  impdist::EsitoConferma e;
  // Each bill the company has already is asked about (1564, then 1560 after a No)
  // before anything is written.
  const int rc = ChiediERipeti(r.risposte, e, [&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    return impdist::ExpDistBas(*Catalogo::Articoli().connessione(), ditta, r, e);
  });
  if (rc != 0) {
    riapriElenco(lista_);
    return -1;
  }
  riapriElenco(lista_);
  MsgBox(DizionMsg(43) + QStringLiteral("\n\n[") + DizionMsg(158) + QStringLiteral(": ") + QString::number(e.conteggio) + QLatin1Char(']'),
         vbInformation);
  return 0;
}

void frmPrdDist::VariantiRiga() {
  if (!SchedaAperta()) return;
  bool editabile = Editando();
  // On a browsed card the variants can still be looked at, with editabile false.
  VisDetRigVxx(new frmDetRigVxx, this, 400, DatDistCtl, DatDisttCtl, editabile);
}

void frmPrdDist::CercaRighe() {
  const auto& t = DatDistCtl->Recordset();
  if (!t || t->Eof() || t->Bof()) return;
  SekkSqlABC(DatDisttCtl, QStringLiteral("tbDistt"), t->Value(QStringLiteral("NUMERO")).toLongLong());
}

// Makes a pending head, or takes the one already waiting (a.esistente, message 459), and opens the
// card on it. Returns 0 only if the card was really entered.
int frmPrdDist::CreaDist() {
  if (SSTab1->currentIndex() != 0 || DistBaseTemp) return -1;
  Errore err;
  distinte::Attesa a;
  {
    Sezione sect(QStringLiteral("Sect. CreaDist()"), err);
    sect.run([&] {
      PointerGuard hourglass(PointerGuard::Hourglass);
      a = distinte::CreaDistinta(*CatalogoDistinte().connessione(), DataLav);
      return 0;
    });
  }
  // The error is collected in err and shown here, after the section and its hourglass are gone.
  if (err.presente()) {
    VisErrore(err);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. CreaDist()"));
  if (s.run([&] {
        // The list is cut down to the one new head, because the card is entered from the list's
        // current row.
        riapriElenco(distinte::ElencoDellaTesta(StrAdo0, a.sqz));
        return suRiga(testa()) ? 0 : -1;
      }) != 0)
    return -1;
  if (a.esistente) MsgBox(DizionMsg(459), vbInformation, kMorvo);
  bookmark_ = QVariant();
  // Tells EntraScheda() not to keep a bookmark: the list now holds this head alone, so its
  // position means nothing for the list to come back to.
  nuovo_ = true;
  sorgente_ = 0;
  SSTab1->SetTab(1);
  // SetTab() runs the whole entry before it returns, and an entry that fails puts the page back to
  // 0. The page index is therefore the result to test.
  return SSTab1->currentIndex() == 1 ? 0 : -1;
}

// Works in two stages: a pending head is made from the current bill, then the user picks its
// parent, and ArticoloScelto() completes the copy using sorgente_. A bill without a parent or
// without lines is refused before anything is written.
int frmPrdDist::DuplDist() {
  db::Recordset* rs = testa();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (rs->Value(QStringLiteral("NUMERO")).toLongLong() == 0) {
    MsgBox(DizionMsg(459), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(989), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  const QVariant sqz = rs->Value(QStringLiteral("SQZ"));
  const qlonglong numero = rs->Value(QStringLiteral("NUMERO")).toLongLong();
  const bool scheda = rs->Value(QStringLiteral("CODSCH")).toLongLong() > 0;
  int righeSorgente = 0;
  {
    ErrSection s(QStringLiteral("Sect. DuplDist()"));
    if (s.run([&] {
          righeSorgente = distinte::ContaRighe(*CatalogoDistinte().connessione(), numero);
          return 0;
        }) != 0)
      return -1;
  }
  if (righeSorgente == 0) {
    MsgBox(DizionMsg(99), vbInformation, kMorvo);
    return -1;
  }
  // The question about the work sheet is asked when the bill has one, that is with CODSCH above 0.
  // Otherwise conScheda is false without asking.
  const bool conScheda = scheda && MsgBox(DizionMsg(458), vbYesNo | vbQuestion, kMorvo) == vbYes;
  Errore err;
  distinte::Attesa a;
  {
    Sezione sect(QStringLiteral("Sect. DuplDist()"), err);
    sect.run([&] {
      a = distinte::DuplicaDistinta(*CatalogoDistinte().connessione(), sqz, conScheda, DataLav);
      return 0;
    });
  }
  if (err.presente()) {
    VisErrore(err);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. DuplDist()"));
  if (s.run([&] {
        riapriElenco(distinte::ElencoDellaTesta(StrAdo0, a.sqz));
        return suRiga(testa()) ? 0 : -1;
      }) != 0)
    return -1;
  bookmark_ = QVariant();
  nuovo_ = true;
  // A pending head that was there already is no copy of this bill.
  sorgente_ = a.esistente ? 0 : numero;
  SSTab1->SetTab(1);
  if (SSTab1->currentIndex() != 1) return -1;
  MsgBox(DizionMsg(459), vbInformation, kMorvo);
  if (a.esistente) return 0;
  // The parent, in the picker of the articles with a bill.
  QPointer<frmSeekA> f(new frmSeekA);
  bool scelto = false;
  s.run([&] {
    if (ApriSeekA(f, QString(), QStringLiteral(", VARVAR, DIST, UNITA_MIS1, CODICE_MAT, TRATT_SUP, TRATT_TER, REVV"), -2) != 0) return -1;
    f->vrf->SetText(QStringLiteral("400"));
    f->MaskEdBox1->setEnabled(false);
    f->Cmd1->setEnabled(true);
    const bool slot = !CollForm.Contains(QStringLiteral("Cento"));
    // The slot is taken only when free, and given back below only if this picker still holds it,
    // so another picker's registration is not disturbed.
    if (slot) CollForm.Add(f, QStringLiteral("Cento"));
    ShowModal(f);
    if (slot && CollForm.Find(QStringLiteral("Cento")) == f.data()) CollForm.Remove(QStringLiteral("Cento"));
    // A picker left hidden is one that was confirmed. The state must be read before Unload()
    // below.
    scelto = f && f->stato() == frmSeekA::Nascosta;
    return 0;
  });
  if (f) f->Unload();
  db::Recordset* head = testa();
  // The picker writes its choice into the head row, so a good choice shows as a row in edit with a
  // non-zero NUMERO. Anything else is undone with CancelUpdate(), so no half-written row is saved
  // later.
  if (!scelto || !suRiga(head) || head->EditMode() == db::adEditNone || head->Value(QStringLiteral("NUMERO")).toLongLong() == 0) {
    if (suRiga(head)) head->CancelUpdate();
    // The duplication ends here: the pending head stays without lines, and a parent
    // chosen later on it makes a bill of its own, not a copy.
    sorgente_ = 0;
    MsgBox(DizionMsg(87), vbInformation, kMorvo);
    return -1;
  }
  ArticoloScelto();
  // A parent refused (240) or a head taken meanwhile (9901) ends the duplication too.
  sorgente_ = 0;
  return 0;
}

// Checks come first, then the question, then the deletion, which can itself refuse. The service
// user sees the same refusals but may go on after the first two.
int frmPrdDist::CancDist() {
  db::Recordset* rs = testa();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  const QVariant sqz = rs->Value(QStringLiteral("SQZ"));
  const qlonglong numero = rs->Value(QStringLiteral("NUMERO")).toLongLong();
  const ContestoDitta ditta = ContestoDaGlobali();
  distinte::ControlloCanc c;
  // A pending head has no number to look up, so the checks are skipped and c keeps its initial
  // state.
  if (numero != 0) {
    ErrSection s(QStringLiteral("Sect. CancDist()"));
    if (s.run([&] {
          c = distinte::ControllaCancellazione(*CatalogoDistinte().connessione(), ditta, numero, DistBaseTemp);
          return 0;
        }) != 0)
      return -1;
  }
  if (c.rifiutato()) {
    MostraEsito(c);
    if (!UtService) return -1;
  }
  if (c.componente) {
    MsgBox(DizionMsg(457), vbInformation, kMorvo);
    if (!UtService) return -1;
  }
  distinte::EsitoCanc e;
  for (;;) {
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
    Errore err;
    {
      Sezione sect(QStringLiteral("Sect. CancDist()"), err);
      sect.run([&] {
        PointerGuard hourglass(PointerGuard::Hourglass);
        // A pending head has no parent to look at.
        e = distinte::CancellaDistinta(*CatalogoDistinte().connessione(), ditta, sqz, numero, DistBaseTemp || numero == 0, UtService);
        return 0;
      });
    }
    if (err.presente()) {
      VisErrore(err);
      return -1;
    }
    if (!e.rifiutato()) break;
    MostraEsito(e);
    // An open launch: the service user is asked again, until the answer is no.
    if (!(e.lancio && UtService)) return -1;
  }
  ErrSection s(QStringLiteral("Sect. CancDist()"));
  return s.run([&] {
    const int pos = testa() ? testa()->AbsolutePosition() : 1;
    DatDistCtl->Refresh();
    bookmark_ = QVariant();
    db::Recordset* after = testa();
    // The selection stays near the deleted row: deleting row 7 of 7 leaves 6 rows and clamp gives
    // 6, while deleting row 3 of 7 gives 3, the row that followed. The test for an empty list must
    // come first, since clamp needs its upper bound to be at least 1.
    if (after && after->RecordCount() > 0) after->SetAbsolutePosition(std::clamp(pos, 1, after->RecordCount()));
    return 0;
  });
}

// The project-planning guide; the tool stays off while it opens.
void frmPrdDist::Gantt(Tool* tool) {
  tool->SetEnabled(false);
  ElabBIGT(2, nullptr);
  tool->SetEnabled(true);
}

// The article depends on the page: the bill's own on the list, the current line's component
// (NUMERO1) on the lines of the card. The second inner page has no picture. The picture is read
// from the company's articles in both modes.
void frmPrdDist::ImmDist() {
  if (SSTab1->currentIndex() == 1 && SSTab2->currentIndex() == 1) return;
  qlonglong numero = 0;
  if (SSTab1->currentIndex() == 0) {
    if (!suRiga(testa())) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return;
    }
    numero = numeroCorrente();
  } else {
    db::Recordset* r = righe();
    if (!suRiga(r)) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return;
    }
    numero = r->Value(QStringLiteral("NUMERO1")).toLongLong();
  }
  ErrSection s(QStringLiteral("Sect. ImmDist()"));
  s.run([&] {
    const CondizioneSql q = distinte::ImmagineArticolo(numero);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(q.sql, q.params, Catalogo::Articoli().info());
    if (rs->RecordCount() == 0) {
      MsgBox(DizionMsg(253), vbInformation, kMorvo);
      return 0;
    }
    const bool editable = SSTab1->currentIndex() == 1 && SSTab1->TabCaption(1) != schedaDC();
    SeekImg(new frmSeekImg(this), rs, 0, editable);
    // A new picture named is the article's: saved at once, as the article window saves it.
    if (rs->IsOpen() && rs->EditMode() != db::adEditNone) rs->Update();
    return 0;
  });
}

void frmPrdDist::Other() {
  const qlonglong numero = numeroCorrente();
  if (numero == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  const bool editable = SSTab1->currentIndex() == 1 && SSTab1->TabCaption(1) != schedaDC();
  VisPrdArtVR(new frmPrdArtVR(this), nullptr, long(numero), editable);
}

void frmPrdDist::SchedaDisegno() {
  const qlonglong numero = numeroCorrente();
  if (numero == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  const bool editable = SSTab1->currentIndex() == 1 && SSTab1->TabCaption(1) != schedaDC();
  VisProdArtDis(new frmProdArtDis(this), nullptr, long(numero), editable ? -1 : 0);
}

void frmPrdDist::SchedaProduzione() {
  if (!suRiga(testa())) {
    MsgBox(DizionMsg(4), vbInformation, kMorvo);
    return;
  }
  // The head is saved before the window opens, so that it starts from what the user sees. If the
  // save fails nothing is opened.
  if (salvaTesta()) {
    const bool editable = SSTab1->currentIndex() == 1 && SSTab1->TabCaption(1) != schedaDC() && numeroCorrente() != 0;
    // Copied now because the callback below runs after the list has been reopened, when only the
    // SQZ can find the head again.
    const QVariant sqz = sqzCorrente();
    VisSchedaProd(new frmPrdDistVr(this), lockConn_, saved_, lock_, bookmark_, 0, SSTab1, DatDistCtl, editable, [this, sqz] {
      // From the list the head was shown alone: the list comes back on it.
      riapriElenco(listaDopo());
      if (testa()) VaiA(*testa(), QStringLiteral("SQZ"), sqz);
    });
  }
  activateWindow();
}

// Applies one component operation to all the bills on the list, not just the current one, so the
// search in force decides how far it reaches.
int frmPrdDist::GestComp() {
  db::Recordset* rs = testa();
  if (!rs || rs->RecordCount() == 0) {
    MsgBox(DizionMsg(4), vbInformation, kMorvo);
    return -1;
  }
  QPointer<frmPrdDist1> dlg = new frmPrdDist1(this);
  distinte::GestioneComp in;
  QString didascalie[4];
  // The dialog shows the grid's own captions for four columns: i = 0, 1, 2 gives columns 6, 7, 8,
  // and i = 3 gives column 19. Moving columns in GridDistt means changing these numbers too.
  for (int i = 0; i < 4; ++i) didascalie[i] = GridDistt->Columns().value(i < 3 ? 6 + i : 19).Caption;
  if (!ApriGestComp(dlg, DistBaseTemp, didascalie, in)) return -1;
  // The bills on the list, in its order.
  const QVariant dove = rs->Bookmark();
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    const qlonglong n = rs->Value(QStringLiteral("NUMERO")).toLongLong();
    // Pending heads, with NUMERO 0, are left out. The loop ends past the last row, and the refresh
    // with MoveFirst() below puts the list back on one.
    if (n != 0) in.distinte.append(n);
  }
  Q_UNUSED(dove);
  in.temp = DistBaseTemp;
  in.dataLav = DataLav;
  Errore err;
  distinte::EsitoComp out;
  {
    Sezione sect(QStringLiteral("Sect. GestCompDist()"), err);
    sect.run([&] {
      PointerGuard hourglass(PointerGuard::Hourglass);
      out = distinte::GestCompDist(*CatalogoDistinte().connessione(), ContestoDaGlobali(), in);
      return 0;
    });
  }
  if (err.presente())
    VisErrore(err);
  else if (out.rifiuto == 460)
    MsgBox(DizionMsg(460) + QStringLiteral(" '") + out.codice + QStringLiteral("'!"), vbInformation, kMorvo);
  ErrSection s(QStringLiteral("Sect. GestCompDist()"));
  s.run([&] {
    DatDistCtl->Refresh();
    if (testa() && testa()->RecordCount() > 0) testa()->MoveFirst();
    return 0;
  });
  activateWindow();
  return err.presente() || out.rifiuto != 0 ? -1 : 0;
}

// ---- The card ------------------------------------------------------------------------------

void frmPrdDist::SSTab1_Changed(int tab) {
  // Entering and leaving change the page themselves when they fail, and those changes must not
  // start another entry or exit.
  if (entering_) return;
  righeStrumenti();
  if (tab == 1)
    EntraScheda();
  else
    LasciaScheda();
}

// Brings the page back in line with testa_, which tells whether a card is open, without saving,
// locking or loading anything.
void frmPrdDist::ripristinaTab() {
  entering_ = true;
  SSTab1->SetTab(testa_.isNull() ? 0 : 1);
  entering_ = false;
}

// Prepares what the lock call needs. Returns true when the row has the columns and the key text
// for the single round trip; on false the caller must lock the head first and read the lines
// afterwards.
bool frmPrdDist::invioScheda(const db::Recordset& rs, InvioScheda& out) const {
  const QVariant sqz = rs.Value(QStringLiteral("SQZ"));
  // With one workstation the card is locked at once; with several it is browsed.
  out.saved = CnfNnTerm > 1 ? CondizioneSql{QStringLiteral("*"), {}} : CondizioneSql{};
  out.testa = distinte::Testa(sqz);
  // The head, its lock and the lines and phases the list's row names go in one
  // round trip; the lines and phases are read again when the head names others.
  const int colSqz = rs.FieldIndex(QStringLiteral("SQZ"));
  const bool insieme = rs.HasField(QStringLiteral("NUMERO")) && rs.HasField(QStringLiteral("ORD")) &&
                       rs.HasField(QStringLiteral("CODSCH")) && colSqz >= 0 && rs.RecordKeyText(colSqz, out.tabella, out.chiave);
  out.gia = insieme ? QVector<CondizioneSql>{righeDellaTesta(rs), fasiDellaTesta(rs)} : QVector<CondizioneSql>{};
  return insieme;
}

void frmPrdDist::preparaScheda(int tab) {
  // A send still waiting from an earlier page change is dropped first, so that at most one is in
  // flight.
  invio_.Lascia();
  // Only the card entered from the list, on the lock connection a card before opened:
  // its four statements are prepared there.
  if (tab != 1 || entering_ || lock_ || !testa_.isNull() || SSTab1->currentIndex() != 0) return;
  if (!lockConn_ || !lockConn_->isOpen()) return;
  db::Recordset* rs = testa();
  if (!suRiga(rs)) return;
  try {
    InvioScheda invio;
    if (!invioScheda(*rs, invio)) return;
    db::ReusedStatements riuso(*lockConn_);
    InviaBlockRdAdoTB(lockConn_, invio.saved, invio.testa, lock_, invio.tabella, invio.chiave, invio.gia, invio_);
  } catch (const MorvoError&) {
    // Entering the card does it all again, and tells what fails.
    invio_.Lascia();
  }
}

// Replaces the list in DatDistCtl with the single head, locked or browsed, then loads its lines
// and phases and sets the edit state. A failure at any step ends back on the list page with testa_
// null. Returns true when the card is whole.
bool frmPrdDist::EntraScheda() {
  entering_ = true;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  QVariant mostrata;  // the head shown alone under its lock, until the card is whole
  const int r = s.run([&] {
    db::Recordset* rs = testa();
    if (!suRiga(rs)) {
      invio_.Lascia();
      return -1;
    }
    // Kept as a second way back to the row, for when LasciaScheda() cannot find the head by its
    // SQZ.
    if (!nuovo_) bookmark_ = rs->Bookmark();
    const QVariant sqz = rs->Value(QStringLiteral("SQZ"));
    const bool multi = CnfNnTerm > 1;
    InvioScheda invio;
    const bool insieme = invioScheda(*rs, invio);
    saved_ = invio.saved;
    const QString &tabella = invio.tabella, &chiave = invio.chiave;
    const QVector<CondizioneSql>& gia = invio.gia;
    // Receives the answers read in the same round trip, in the order of gia: lines first, then
    // phases.
    std::vector<db::Batch::Answer> letti;
    // The card's four statements (the lock, the head, its lines, its phases) are the
    // same at every card: prepared once on the lock's connection, they are neither
    // parsed nor planned again. The connection is kept alive with its count of users
    // even if the lock service replaces it meanwhile. What was sent while the card's
    // page was being shown is read here.
    const int bloccata = [&] {
      const std::shared_ptr<db::Connection> preparata = lockConn_ && lockConn_->isOpen() ? lockConn_ : nullptr;
      std::optional<db::ReusedStatements> riuso;
      if (preparata) riuso.emplace(*preparata);
      // Without the single round trip there is nothing to match an earlier send with, so it is
      // dropped before the connection is used again.
      if (!insieme) invio_.Lascia();
      return insieme ? BlockRdAdoTB(lockConn_, DatDistCtl, saved_, invio.testa, lock_, QVariant(), tabella, chiave, gia, letti, invio_)
                     : BlockRdAdoTB(lockConn_, DatDistCtl, saved_, invio.testa, lock_, QVariant());
    }();
    if (bloccata != 0) {
      // The lock call works on the list's own data control, so after a refusal the list is opened
      // again by its statement.
      riapriElenco(listaDopo());
      return -1;
    }
    if (!suRiga(testa())) {
      // Another workstation deleted it meanwhile.
      MsgBox(DizionMsg(9901), vbInformation, kMorvo);
      QString key;
      saved_ = {QStringLiteral("*"), {}};
      SBlockRdAdoTB(lockConn_, DatDistCtl, saved_, lock_, key, QVariant());
      riapriElenco(distinte::ElencoDistinte(StrAdo0, QString(), QString(), CnfOrdCD));
      return -1;
    }
    // Set only from here on, when the head is in place of the list. The cleanup below uses it to
    // know that there is a lock to release and a list to bring back.
    mostrata = sqz;
    // testa_ must be set before OnOff(), which takes a null testa_ to mean that no card is open.
    testa_ = sqz;
    strumentiScheda(true);
    CaricaRigheEFasi(gia, &letti);
    const bool pending = testa()->Value(QStringLiteral("NUMERO")).toLongLong() == 0;
    // With one workstation a bill with a parent opens in edit at once; with several it opens
    // browsed and the double click on the tab asks for the lock. OnOff() itself keeps the fields
    // of a pending head closed.
    OnOff(!multi || pending);
    SSTab2->SetTab(0);
    MostraBarre();
    return 0;
  });
  // Nothing sent ahead outlives the entry, whatever stopped it.
  invio_.Lascia();
  nuovo_ = false;
  if (r != 0) {
    testa_ = QVariant();
    // entering_ is still true here, so this page change does not run LasciaScheda() on a card that
    // was never completed.
    SSTab1->SetTab(0);
    strumentiScheda(false);
    if (!mostrata.isNull()) {
      // A card that failed after its head was locked and shown alone (its lines could
      // not be read): the lock goes and the list comes back on that head.
      ErrSection back(QStringLiteral("Sect. SSTab1_Click()"));
      back.run([&] {
        QString key;
        saved_ = {QStringLiteral("*"), {}};
        SBlockRdAdoTB(lockConn_, DatDistCtl, saved_, lock_, key, QVariant());
        saved_ = {};
        riapriElenco(listaDopo());
        if (testa()) VaiA(*testa(), QStringLiteral("SQZ"), mostrata);
        return 0;
      });
    }
  }
  entering_ = false;
  righeStrumenti();
  return r == 0;
}

CondizioneSql frmPrdDist::listaDopo() const {
  // The list the card came from: its own statement, or the whole list.
  if (!lista_.sql.isEmpty()) return lista_;
  return distinte::ElencoDistinte(StrAdo0, DistBaseTemp ? QString() : ExtraDitta, QString(), CnfOrdCD);
}

// Saves in this order: the line being typed, the phases, the bound fields, and then the release of
// the lock with the head. The first failure stops the rest and keeps the user on the card with
// testa_ still set, so nothing typed is dropped.
bool frmPrdDist::LasciaScheda() {
  if (testa_.isNull()) return true;
  entering_ = true;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    if (SalvaRiga() != 0) return -1;
    if (VerifGridEdt(DatDisttL, GridDisttL) != 0) return -1;
    DatDistCtl->CommitBound();
    // A copy, because testa_ is cleared before the list comes back and the head must still be
    // found in it.
    const QVariant sqz = testa_;
    // The lock service saves and releases; the list comes back by its own statement.
    QString key;
    saved_ = {QStringLiteral("*"), {}};
    if (SBlockRdAdoTB(lockConn_, DatDistCtl, saved_, lock_, key, QVariant()) != 0) return -1;
    saved_ = {};
    testa_ = QVariant();
    sorgente_ = 0;
    riapriElenco(listaDopo());
    // The head is looked for by SQZ first. If it is not in the list, the position kept at the
    // entry is tried, and a bookmark the new recordset does not accept is ignored.
    if (testa() && !VaiA(*testa(), QStringLiteral("SQZ"), sqz) && !bookmark_.isNull() && testa()->RecordCount() > 0) {
      try {
        testa()->SetBookmark(bookmark_);
      } catch (const MorvoError&) {
      }
    }
    strumentiScheda(false);
    SSTab1->SetTabCaption(1, scheda());
    const CondizioneSql vuote = distinte::RigheVuote(), fasi = distinte::FasiVuote();
    DatDisttCtl->SetRecordset(nullptr);
    DatDisttL->SetRecordset(nullptr);
    Q_UNUSED(vuote);
    Q_UNUSED(fasi);
    return 0;
  });
  // Back to the card with entering_ still set, so the page returns without a second entry or a
  // second lock.
  if (r != 0) SSTab1->SetTab(1);
  entering_ = false;
  righeStrumenti();
  return r == 0;
}

// edit is a request, not the result: it is turned off when the lock is refused, when the head is
// pending or when no card is open. Everything on the card that depends on editing is then set from
// what is left of it.
void frmPrdDist::OnOff(bool edit) {
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    db::Recordset* rs = testa();
    const bool card = !testa_.isNull() && suRiga(rs);
    const qlonglong numero = card ? rs->Value(QStringLiteral("NUMERO")).toLongLong() : 0;
    if (card && CnfNnTerm > 1 && edit && numero != 0 && !lock_) {
      // Several workstations: editing takes the head's lock now.
      CondizioneSql keep = saved_;
      // BlockRdAdoTB() reads the mode from saved_, and an empty one asks for the lock. The former
      // value is put back afterwards on both paths.
      saved_ = {};
      if (BlockRdAdoTB(lockConn_, DatDistCtl, saved_, distinte::Testa(testa_), lock_, QVariant()) != 0) {
        saved_ = keep;
        edit = false;
        // The refused attempt may have left no head on screen; it is then shown again without a
        // lock, so the card can still be browsed.
        if (!suRiga(testa())) {
          CondizioneSql ro{QStringLiteral("*"), {}};
          bool none = false;
          BlockRdAdoTB(lockConn_, DatDistCtl, ro, distinte::Testa(testa_), none, QVariant());
        }
      } else {
        saved_ = keep;
        // While the card was only browsed another workstation may have changed the lines, so they
        // are read again now that the lock is held.
        CaricaRighe();
        ElabSchedL();
      }
      rs = testa();
    }
    const bool pending = card && numero == 0;
    // A parent can be chosen while the head is pending and has no lines, and for the company's
    // bills alone.
    Command1->setEnabled(pending && !DistBaseTemp && (!righe() || righe()->RecordCount() == 0));
    Command2->setEnabled(Command1->isEnabled());
    if (pending || !card) edit = false;
    if (card) {
      // Three cases: a pending head gets the plain caption with "...", a bill browsed among
      // several workstations gets the double-click caption, and the others get the plain one. With
      // one workstation a bill with a parent therefore has the plain caption even with edit false.
      const QString caption = pending ? scheda() + QStringLiteral("...") : (CnfNnTerm > 1 && !edit ? schedaDC() : scheda());
      SSTab1->SetTabCaption(1, caption);
    }
    for (QWidget* w : campi_) {
      // Command1 and Command2 were set above by their own rule, and Text1 and MaskEdBox6 do not
      // follow the edit state.
      if (w == Text1 || w == Command1 || w == Command2 || w == MaskEdBox6) continue;
      w->setEnabled(edit);
    }
    // These exceptions come after the loop because it would overwrite them: MaskEdBox1 is open for
    // staged bills only, the work sheet button for the company's only.
    MaskEdBox1->setEnabled(edit && DistBaseTemp);
    Command3->setEnabled(edit && !DistBaseTemp);
    const bool assieme = card && rs->Value(QStringLiteral("ASSIEME")).toInt() != 0;
    Frame1->setEnabled(edit && !assieme);
    for (const char* t : {"Store", "Space", "Delete"}) StrumentoRighe(t)->SetEnabled(edit);
    for (const char* t : {"Work Center", "Num. Cent.", "Delete"}) StrumentoFasi(t)->SetEnabled(edit);
    GridDistt->AllowUpdate = edit;
    GridDisttL->AllowUpdate = edit;
    if (card && !DistBaseTemp) SSTab2->SetTabVisible(1, !assieme);
    abilitaFasi();
    return 0;
  });
}

void frmPrdDist::righeStrumenti() {
  // The line tools act only on a card being edited.
  const bool on = Editando();
  for (const char* t : {"Store", "Space", "Delete"}) StrumentoRighe(t)->SetEnabled(on);
}

// CommitBound() must come first: it moves what is typed in the controls into the row, and only
// then does EditMode() tell whether there is something to write. Returns false with no current row
// or when the save fails.
bool frmPrdDist::salvaTesta() {
  db::Recordset* rs = testa();
  if (!suRiga(rs)) return false;
  ErrSection s(QStringLiteral("Sect. SalvaTesta()"));
  return s.run([&] {
           DatDistCtl->CommitBound();
           if (rs->EditMode() != db::adEditNone) rs->Update();
           return 0;
         }) == 0;
}

void frmPrdDist::riapriTesta() {
  db::Recordset* rs = testa();
  if (!suRiga(rs)) return;
  ErrSection s(QStringLiteral("Sect. RiapriTesta()"));
  s.run([&] {
    // Reads the current row again in place, after a transaction has changed the head behind the
    // recordset, and then shows it in the controls.
    rs->Resync();
    DatDistCtl->RefreshBound();
    return 0;
  });
}

void frmPrdDist::ArticoloDistinta() {
  db::Recordset* rs = testa();
  if (!suRiga(rs) || rs->Value(QStringLiteral("NUMERO")).toLongLong() != 0) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    SeekAA(this, QStringLiteral("400"), QString(), distinte::ArticoliDaDistinta());
    return 0;
  });
  db::Recordset* head = testa();
  // A row in edit with a number means an article was chosen. A row in edit without one is undone,
  // and a row the picker did not touch needs nothing.
  if (suRiga(head) && head->EditMode() != db::adEditNone && head->Value(QStringLiteral("NUMERO")).toLongLong() != 0)
    ArticoloScelto();
  else if (suRiga(head) && head->EditMode() != db::adEditNone)
    head->CancelUpdate();
  activateWindow();
}

// Turns the pending head into a bill. The picker's values are copied out of the row, the row's own
// edit is cancelled, and ScegliPadre() writes them. DuplDist() comes here with sorgente_ set to
// the bill to copy; otherwise it is 0.
void frmPrdDist::ArticoloScelto() {
  db::Recordset* head = testa();
  if (!suRiga(head)) return;
  // The picker wrote the article into the head row: the head takes it in one
  // transaction, under its lock, read again there.
  distinte::Padre p;
  // A column the head does not have gives a null value, which becomes an empty text or 0 instead
  // of an error.
  const auto v = [&](const char* f) { return head->HasField(QLatin1String(f)) ? head->Value(QLatin1String(f)) : QVariant(); };
  p.numero = v("NUMERO").toLongLong();
  p.codice = v("CODICE").toString();
  p.descrizion = v("DESCRIZION").toString();
  p.unita = v("UNITA_MIS1").toString();
  p.codiceMat = v("CODICE_MAT").toString();
  p.trattSup = v("TRATT_SUP").toString();
  p.trattTer = v("TRATT_TER").toString();
  p.revv = v("REVV").toString();
  const int iv = head->FieldIndex(QStringLiteral("VAR")), iv1 = head->FieldIndex(QStringLiteral("VAR1"));
  p.var = v("VAR").toString();
  p.var1 = v("VAR1").toString();
  // True when the picker changed VAR or VAR1 from what the row held when read. This must be worked
  // out before CancelUpdate(), which puts the original values back.
  p.varianti = (iv >= 0 && head->Value(iv) != head->OriginalValue(iv)) || (iv1 >= 0 && head->Value(iv1) != head->OriginalValue(iv1));
  head->CancelUpdate();
  // Kept aside because sorgente_ is cleared on success, while the closing message still has to
  // know whether this was a copy.
  const qlonglong sorgente = sorgente_;
  Errore err;
  distinte::EsitoPadre out;
  {
    Sezione sect(QStringLiteral("Sect. ScegliPadre()"), err);
    sect.run([&] {
      out = distinte::ScegliPadre(*Connessione(), testa_, p, sorgente);
      return 0;
    });
  }
  if (err.presente()) {
    VisErrore(err);
    return;
  }
  if (out.rifiuto == 240) {
    MsgBox(DizionMsg(240), vbInformation, kMorvo);
    return;
  }
  if (out.rifiuto == 9901) {
    // Another workstation made the pending head a bill: the list shows that bill.
    MsgBox(DizionMsg(9901), vbInformation, kMorvo);
    // Set before the page change, because LasciaScheda() reopens the list from lista_. With no
    // number it stays empty and listaDopo() gives the whole list.
    lista_ = out.numero != 0 ? distinte::ElencoDelPadre(StrAdo0, out.numero) : CondizioneSql{};
    SSTab1->SetTab(0);
    return;
  }
  sorgente_ = 0;
  lista_ = distinte::ElencoDelPadre(StrAdo0, p.numero);
  ErrSection s(QStringLiteral("Sect. ScegliPadre()"));
  s.run([&] {
    // The head comes first, because its new NUMERO is what lets OnOff(true) open the fields: with
    // 0 it would still treat the head as pending. righeStrumenti() follows OnOff() because it
    // reads the caption set there.
    riapriTesta();
    CaricaRighe();
    ElabSchedL();
    OnOff(true);
    righeStrumenti();
    return 0;
  });
  if (sorgente != 0) MsgBox(DizionMsg(43), vbInformation, kMorvo);
}

void frmPrdDist::SchedaLavoro() {
  if (!Editando() || DistBaseTemp) return;
  db::Recordset* rs = testa();
  if (!suRiga(rs)) return;
  // Typed fields go into the row before the picker works on it, so that RefreshBound() below does
  // not show older values over them.
  DatDistCtl->CommitBound();
  const QVariant before = rs->Value(QStringLiteral("CODSCH"));
  QString title = QStringLiteral("Schede di Lavorazione");
  SeekXXX(title, this);
  ErrSection s(QStringLiteral("Sect. Command3_Click()"));
  s.run([&] {
    const QVariant after = rs->Value(QStringLiteral("CODSCH"));
    // The sheet already linked, confirmed again: unlinked when the user says so.
    if (!after.isNull() && after.toLongLong() != 0 && after.toLongLong() == before.toLongLong() &&
        MsgBox(DizionMsg(230) + QStringLiteral("\n[") + QStringLiteral("Scheda di Lavorazione") + QLatin1Char(']'), vbYesNo | vbQuestion,
               kMorvo) == vbYes) {
      rs->SetValue(QStringLiteral("CODSCH"), 0);
      rs->SetValue(QStringLiteral("DESSCH"), QString());
    }
    DatDistCtl->RefreshBound();
    ElabSchedL();
    return 0;
  });
}

// The box has already changed when this runs, so valore is the state wanted and each refusal must
// put the old one back. The order is the check, the confirmation, the save of the other fields,
// and then the change itself in CambiaAssieme().
void frmPrdDist::AssiemeCliccato() {
  db::Recordset* rs = testa();
  if (!Editando() || !suRiga(rs)) return;
  const bool valore = Check3->Value() == 1;
  const auto indietro = [&] {
    QSignalBlocker quiet(Check3);
    Check3->SetValue(valore ? 0 : 1);
    // The box put back must not count as a user's change, or the next CommitBound() would write
    // it.
    Check3->SetDataChanged(false);
  };
  int rifiuto = 0;
  {
    ErrSection s(QStringLiteral("Sect. Check3_Click()"));
    if (s.run([&] {
          rifiuto = distinte::RifiutoAssieme(*Connessione(), testa_, valore);
          return 0;
        }) != 0) {
      indietro();
      return;
    }
  }
  if (rifiuto != 0) {
    MsgBox(DizionMsg(rifiuto), vbInformation, kMorvo);
    indietro();
    return;
  }
  // Only turning the flag on asks for confirmation.
  if (valore && MsgBox(DizionMsg(452), vbYesNo | vbQuestion, kMorvo) != vbYes) {
    indietro();
    return;
  }
  // Keeps the new flag out of the save that follows: salvaTesta() writes the other pending fields,
  // and the flag is left to CambiaAssieme().
  Check3->SetDataChanged(false);
  if (!salvaTesta()) {
    indietro();
    return;
  }
  Errore err;
  int esito = 0;
  {
    Sezione sect(QStringLiteral("Sect. Check3_Click()"), err);
    sect.run([&] {
      esito = distinte::CambiaAssieme(*Connessione(), ContestoDaGlobali(), testa_, valore);
      return 0;
    });
  }
  // Done after success and failure alike, so the box ends up showing what is really stored.
  riapriTesta();
  if (err.presente()) {
    VisErrore(err);
    return;
  }
  if (esito != 0) MsgBox(DizionMsg(esito), vbInformation, kMorvo);
  // Works out again what depends on the flag: the work data frame and whether the second inner
  // page is visible.
  OnOff(true);
}
