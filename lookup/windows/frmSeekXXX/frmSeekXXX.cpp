/*
 * Runs the modal picker window: a grid over one recordset, with two search boxes, ordering options
 * and a record counter. Typing or leaving a box leads to a search that, depending on Tag and the
 * Cnf settings, either runs a new query or moves within the loaded rows. The opener must set Tag
 * and vrf before the window is shown, since searches, ordering and the confirm all branch on them.
 * Confirming or leaving only ends the dialog; the object stays alive for the opener to read and
 * delete. Two shared states guard this flow: busy_ counts running procedures and silences data
 * control errors, and unloaded_ stops searches once the window is closing.
 */
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdRicerca.h"
#include "core/engine/MdDiz.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdElenchiConti.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

// A twip is 1/1440 inch, so at 96 pixels per inch one pixel is 15 twips. The divisions are whole:
// 1480 twips give 98 pixels.
constexpr int kTwipsPerPixel = 15;

// True also when the recordset is missing or closed, so a caller that gets false may dereference
// it at once.
bool noRows(const DataControl* dc) {
  const auto& rs = dc->Recordset();
  return !rs || !rs->IsOpen() || rs->RecordCount() == 0;
}

// The typed search of a box: what was typed, without prompts and outer blanks.
QString typedText(const MaskEdBox* box) { return box->text().trimmed(); }

// Tests isHidden and not isVisible, so a box that was not hidden itself can take the focus even
// before its window is on screen.
void focusBox(MaskEdBox* box) {
  if (!box->isHidden() && box->isEnabled()) box->setFocus();
}

}  // namespace

// Builds the controls first, then connects the signals, and installs the event filters last so
// that they cover the controls just made. Tag, caption and data are not known yet; the openers
// supply them afterwards.
frmSeekXXX::frmSeekXXX(QWidget* parent) : QDialog(parent), ActiveBar21(this, QStringLiteral("ActiveBar21")) {
  setObjectName(QStringLiteral("frmSeekXXX"));
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 2, 4, 2);

  Band* band = ActiveBar21.AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(1, QStringLiteral("Conferma"), QStringLiteral("Ok"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  band->Add(2, QStringLiteral("Uscita"), QStringLiteral("Exit"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar21.ToolBarOf(QStringLiteral("Principale"), this));
  // Tools are told apart by name, not by caption, so the texts shown to the user can change
  // without breaking the buttons.
  connect(&ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Uscita"))
      Uscita();
    else if (t->Name() == QLatin1String("Conferma"))
      Conferma();
  });

  // The search boxes stand where the openers put them, in twips from the left.
  boxes_ = new QWidget(this);
  // This container has no layout on purpose of position: a layout would override the geometry that
  // SetBoxLeft and SetBoxWidth give the boxes.
  boxes_->setFixedHeight(24);
  MaskEdBox1 = new MaskEdBox(boxes_, QStringLiteral("MaskEdBox1"));
  MaskEdBox1->SetMask(QStringLiteral(">") + QString(20, QLatin1Char('&')));
  MaskEdBox1->setToolTip(QStringLiteral("Ricerca per ..."));
  MaskEdBox2 = new MaskEdBox(boxes_, QStringLiteral("MaskEdBox2"));
  MaskEdBox2->SetMask(QStringLiteral("######"));
  MaskEdBox2->setToolTip(QStringLiteral("Ricerca per ..."));
  MaskEdBox2->hide();
  MaskEdBox1->setGeometry(1480 / kTwipsPerPixel, 1, 3000 / kTwipsPerPixel, 22);
  MaskEdBox2->setGeometry(5000 / kTwipsPerPixel, 1, 1500 / kTwipsPerPixel, 22);
  lay->addWidget(boxes_);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* fl = new QHBoxLayout(Frame1);
  Option1 = new QRadioButton(QStringLiteral("Numero"), Frame1);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setToolTip(QStringLiteral("Ordina per ..."));
  Option2 = new QRadioButton(QStringLiteral("Per ..."), Frame1);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option2->setToolTip(QStringLiteral("Ordina per ..."));
  Check1 = new CheckBox(QStringLiteral("No Predef."), Frame1, QStringLiteral("Check1"));
  fl->addWidget(Option1);
  fl->addWidget(Option2);
  fl->addWidget(Check1);
  fl->addStretch();
  Frame1->hide();
  lay->addWidget(Frame1);
  // The clicked signal comes from the user and not from setChecked, so presetting an option in
  // code does not start a query.
  connect(Option1, &QRadioButton::clicked, this, [this] { orderOption(true); });
  connect(Option2, &QRadioButton::clicked, this, [this] { orderOption(false); });
  connect(Check1, &QCheckBox::clicked, this, [this] { check1Clicked(); });

  DatXXX = new DataControl(this, QStringLiteral("DatXXX"));
  DatXXX->SetCaption(QStringLiteral("    Record  0 / 0"));
  GridXXX = new DataGrid(this, QStringLiteral("GridXXX"));
  GridXXX->SetDataSource(DatXXX);
  lay->addWidget(GridXXX, 1);
  lay->addWidget(DatXXX);
  vrf = new QLabel(QStringLiteral("Label1"), this);
  vrf->setObjectName(QStringLiteral("vrf"));
  vrf->hide();

  // The counter depends on both the position and the recordset: a re-query replaces the rows, a
  // move changes the current one, and either signal refreshes it.
  connect(DatXXX, &DataControl::MoveComplete, this, [this](int) { RefreshCounter(); });
  connect(DatXXX, &DataControl::RecordsetChanged, this, [this] { RefreshCounter(); });
  connect(DatXXX, &DataControl::Error, this, [this](int n, const QString& d) { dataError(n, d); });
  connect(GridXXX, &QAbstractItemView::doubleClicked, this, [this] { Conferma(); });
  connect(MaskEdBox1, &QLineEdit::textChanged, this, [this] { boxChanged(MaskEdBox1); });
  connect(MaskEdBox2, &QLineEdit::textChanged, this, [this] { boxChanged(MaskEdBox2); });

  // F2 and Esc reach the window whichever control has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // Mouse presses on the rows arrive at the viewport, not at the grid itself, and eventFilter
  // compares against it.
  GridXXX->viewport()->installEventFilter(this);

  // Tool pictures from the main window's status icons.
  if (Zero()) {
    // Entries 0 and 1 are assigned just below, so a shorter shared list is first replaced by one
    // of ten texts.
    if (TlbCapt.size() < 10) TlbCapt = EmptyTexts(10);
    TlbCapt[0] = QStringLiteral("Conferma,Select");
    TlbCapt[1] = QStringLiteral("Uscita,Exit");
    int set = 0;
    ActBarIco(ActiveBar21, QStringLiteral("Principale"), TlbCapt, set);
  }
  InsTextTTT(MaskEdBox2->toolTip(), MaskEdBox1);
  resize(6500 / kTwipsPerPixel, 5200 / kTwipsPerPixel);
}

frmSeekXXX::~frmSeekXXX() = default;

void frmSeekXXX::SetBoxLeft(MaskEdBox* box, int twips) {
  QRect g = box->geometry();
  // moveLeft shifts the whole rectangle and keeps its width; setting the left edge alone would
  // stretch or shrink the box.
  g.moveLeft(twips / kTwipsPerPixel);
  box->setGeometry(g);
}

void frmSeekXXX::SetBoxWidth(MaskEdBox* box, int twips) {
  QRect g = box->geometry();
  // At least one pixel remains: a width below 15 twips would otherwise divide to 0.
  g.setWidth(qMax(1, twips / kTwipsPerPixel));
  box->setGeometry(g);
}

void frmSeekXXX::SetWidthTwips(int twips) { resize(twips / kTwipsPerPixel, height()); }

void frmSeekXXX::RefreshCounter() {
  const auto& rs = DatXXX->Recordset();
  int p = 0, n = 0;
  if (rs && rs->IsOpen()) {
    n = rs->RecordCount();
    // Past either end there is no current record, so the position stays 0 while the total is still
    // shown. A negative position is raised to 0.
    if (n > 0 && !rs->Eof() && !rs->Bof()) p = qMax(0, rs->AbsolutePosition());
  }
  DatXXX->SetCaption(DidascaliaRecord(p, n));
}

// Ends the dialog as cancelled without deleting it. unloaded_ is set before done, because hiding
// the window takes the focus from the box, and boxLeft would otherwise start a search during the
// close.
void frmSeekXXX::Unload() {
  unloaded_ = true;
  confirmed_ = false;
  QDialog::done(QDialog::Rejected);
}

// Qt calls this for its own ways of closing a dialog, such as the title bar button, so they end
// like the Exit tool. Unload calls done and not reject, which avoids a loop.
void frmSeekXXX::reject() { Uscita(); }

void frmSeekXXX::Uscita() {
  VisErr(MorvoError::none());
  Unload();
}

// With a current row, the code "00" just hides the window and leaves the pick to the opener, while
// another code writes into the caller through writeBack and closes. Without a current row a
// message appears and the window closes as a cancel.
void frmSeekXXX::Conferma() {
  // A second confirm that arrives while the window is closing must not write the pick again.
  if (unloaded_) return;
  ++busy_;
  try {
    const auto& rs = DatXXX->Recordset();
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    } else if (vrf->text() == QLatin1String("00")) {
      // This path returns early and skips the common end of the method, so it releases its own
      // count here.
      --busy_;
      confirmed_ = true;
      QDialog::done(QDialog::Accepted);
      return;
    } else {
      writeBack();
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  } catch (const std::exception& e) {
    VisErr(AsMorvoError(e, QStringLiteral("frmSeekXXX")));
  }
  SetMousePointer(vbDefault);
  --busy_;
  // Reached after a write-back, after the no-row message and after a reported error: in each case
  // the window closes with no confirmed pick left for the opener.
  Unload();
}

// ---- Searches ------------------------------------------------------------------

void frmSeekXXX::boxChanged(MaskEdBox* box) {
  // Only the user searches, while the window shows: not the openers laying it out.
  if (!isVisible() || unloaded_) return;
  // Without CnfRicTab each change searches. With it, typing "AB" waits until the box loses the
  // focus, but emptying the box still searches at once.
  if (!CnfRicTab || typedText(box).isEmpty()) search(box);
}

// The other half of the CnfRicTab rule. An empty box is passed over because boxChanged has already
// searched when it was emptied.
void frmSeekXXX::boxLeft(MaskEdBox* box) {
  if (!isVisible() || unloaded_) return;
  if (CnfRicTab && !typedText(box).isEmpty()) search(box);
}

void frmSeekXXX::search(MaskEdBox* box) {
  if (box == MaskEdBox1)
    VerSqlMsk1();
  else
    VerSqlMsk2();
  RefreshCounter();
}

// Articles go to VerSqlMg, production sheets, orders and raw materials run a new query on the
// typed text, and other lists search within the loaded rows unless ElabQrySel1 takes over.
void frmSeekXXX::VerSqlMsk1() {
  // A count and not a flag, because these procedures nest: clearing a box inside a search fires
  // textChanged and starts another. Errors stay silenced until the outermost one ends.
  ++busy_;
  ErrSection sect(QStringLiteral("Sect. VerSqlMsk1()"));
  sect.run([&] {
    SetMousePointer(vbHourglass);
    const QString typed = typedText(MaskEdBox1);
    if (Tag == QLatin1String("Articoli di Magazzino")) {
      VerSqlMg(MaskEdBox1, QStringLiteral("CODICE"));
    } else if (Tag == QLatin1String("Scheda Produzione") || Tag == QStringLiteral("Qualità - Commesse") ||
               Tag.startsWith(QLatin1String("Codici Materia Prima"))) {
      // These lists are re-queried on what was typed, never loaded whole.
      const int limit = typed.isEmpty() ? 0 : CnfLimitMgTop;
      CondizioneSql q = SqlRicercaDigitataXXX(Tag, typed, StrAdo0, Anno, limit);
      QString none;
      QueryDB2(DatXXX, QString(), q.sql, none, q.params);
    } else {
      QString t = typed;
      // ElabQrySel1 must be tested first: it re-queries the sub-accounts even for empty text, and
      // its -1 then skips the search in the loaded rows. Three leading prompts mean that nothing
      // was typed at the start of the mask.
      if (ElabQrySel1(t, QStringLiteral("DESCR1")) == 0 && !typed.isEmpty() &&
          !MaskEdBox1->Text().startsWith(QLatin1String("___")) && !noRows(DatXXX)) {
        QString prefix = CriterioRicercaXXX(Tag);
        if (!prefix.isEmpty()) ElaboraRicerca(*DatXXX->Recordset(), MaskEdBox1, prefix);
      }
    }
    SetMousePointer(vbDefault);
    return 0;
  });
  --busy_;
}

void frmSeekXXX::VerSqlMsk2() {
  ++busy_;
  ErrSection sect(QStringLiteral("Sect. VerSqlMsk2()"));
  sect.run([&] {
    SetMousePointer(vbHourglass);
    const QString typed = typedText(MaskEdBox2);
    if (Tag == QLatin1String("Articoli di Magazzino")) {
      VerSqlMg(MaskEdBox2, QStringLiteral("DESCRIZION"));
    } else if (Tag == QStringLiteral("Qualità - Commesse")) {
      // Without CnfQrySel the orders already loaded are searched for the code; with it they are
      // queried again, also when the box is empty.
      if (!CnfQrySel) {
        QString prefix = CriterioCodiceXXX(Tag);
        if (!typed.isEmpty() && !noRows(DatXXX)) ElaboraRicerca(*DatXXX->Recordset(), MaskEdBox2, prefix);
      } else {
        CondizioneSql q = SqlCommesseXXX(StrAdo0, Anno, typed, ContestoDaGlobali());
        QString none;
        QueryDB2(DatXXX, QString(), q.sql, none, q.params);
      }
    } else if (!MaskEdBox2->Text().startsWith(QString(10, QLatin1Char('_')))) {
      QString t = typed;
      if (ElabQrySel1(t, QStringLiteral("CODCONTO")) == 0 && !typed.isEmpty() && !noRows(DatXXX)) {
        QString prefix = CriterioCodiceXXX(Tag);
        if (!prefix.isEmpty()) ElaboraRicerca(*DatXXX->Recordset(), MaskEdBox2, prefix);
      }
    }
    SetMousePointer(vbDefault);
    return 0;
  });
  --busy_;
}

// Returns 0 when the setting is off or the list is not one of accounts, so the caller goes on with
// its own search. Otherwise it returns -1, even if the query failed, and the caller must not
// search again.
int frmSeekXXX::ElabQrySel1(QString& text, const QString& column) {
  if (!CnfQrySel1 || !(Tag.startsWith(QLatin1String("Piano dei Conti")) || Tag.endsWith(QLatin1String("Elenco SottoConti"))))
    return 0;
  ++busy_;
  ErrSection sect(QStringLiteral("Sect. ElabQrySel1()"));
  sect.run([&] {
    SetMousePointer(vbHourglass);
    CondizioneSql q = SqlRicercaSottoconti(column, text);
    QString none;
    QueryDB2(DatXXX, QString(), q.sql, none, q.params);
    SetMousePointer(vbDefault);
    return 0;
  });
  --busy_;
  return -1;
}

// Serves both boxes of the article list; column is the field the box searches. Depending on
// CnfQrySel it loads the matching articles or moves to the first match in the loaded ones.
void frmSeekXXX::VerSqlMg(MaskEdBox* box, const QString& column) {
  ++busy_;
  ErrSection sect(QStringLiteral("Sect. VerSqlMg()"));
  sect.run([&] {
    QString t = typedText(box);
    // An empty box over an empty list has nothing to refresh, so with both settings on the query
    // is spared.
    if (t.isEmpty() && CnfFastExe && CnfQrySel && noRows(DatXXX)) return 0;
    // Under CnfLimitMg a bare "%" or "%%" is refused. The length rule holds only when the search
    // waits for the box to be left: "VIT" is refused as a description and "VITE" passes, whereas a
    // search at each key has to let short texts through.
    const bool refused = (CnfLimitMg && (t == QLatin1String("%") || t == QLatin1String("%%"))) ||
                         (CnfLimitMg && CnfRicTab && column == QLatin1String("DESCRIZION") && !t.isEmpty() && t.size() < 4);
    if (refused) {
      MsgBox(DizionMsg(1510), vbInformation, QStringLiteral("Morvo"));
      box->clear();
      focusBox(box);
      return 0;
    }
    SetMousePointer(vbHourglass);
    if (CnfQrySel) {
      CondizioneSql q = SqlArticoliXXX(column, t, ContestoDaGlobali());
      QString none;
      QueryDB2(DatXXX, QString(), q.sql, none, q.params);
    } else if (!noRows(DatXXX) && !t.isEmpty()) {
      // The first article, in the searched column's order, that begins with the text.
      CondizioneSql q = SqlPrimoArticoloXXX(column, t);
      QString key = QStringLiteral("NUMERO");
      db::Recordset& rs = *DatXXX->Recordset();
      // A result of 0 with no current row means the search ran but found nothing. When searching
      // at each key only the last character goes, so "ABX" becomes "AB" and that change searches
      // again; otherwise the box is emptied.
      if (EsegueFindMltp(DatXXX->ConnectionString(), QString(), q.sql, rs, key, q.params) == 0 &&
          (rs.Eof() || rs.Bof())) {
        MsgBox(DizionMsg(193), vbInformation, QStringLiteral("Morvo"));
        focusBox(box);
        if (!CnfRicTab)
          box->backspace();
        else
          box->clear();
      }
    }
    SetMousePointer(vbDefault);
    return 0;
  });
  --busy_;
}

// ---- Ordering options ------------------------------------------------------------

bool frmSeekXXX::isWorkSheetList() const {
  return Tag.startsWith(QLatin1String("Schede di Lavorazione")) || Tag == QLatin1String("Scheda Lavoro (Produzione)");
}

bool frmSeekXXX::isSubAccountList() const { return Tag.endsWith(QLatin1String("Elenco SottoConti")); }

// Sorts by running the statement again in the new order, not by rearranging the loaded rows, so
// the row the user stood on is not kept.
void frmSeekXXX::OrdPer(const QString& column) {
  ++busy_;
  ErrSection sect(QStringLiteral("Sect. OrdPer()"));
  sect.run([&] {
    SetMousePointer(vbHourglass);
    const bool accounts = isSubAccountList();
    QString sql = SqlOrdinaXXX(accounts, column), none;
    QueryDB2(DatXXX, QString(), sql, none);
    focusBox(MaskEdBox1);
    if (accounts) Check1->setEnabled(false);
    SetMousePointer(vbDefault);
    return 0;
  });
  --busy_;
}

// Sub-accounts and the other lists name their code and description columns differently, so the
// list kind is settled before the column.
void frmSeekXXX::orderOption(bool byCode) {
  const bool accounts = isSubAccountList();
  if (byCode)
    OrdPer(accounts ? QStringLiteral("CODCONTO") : QStringLiteral("CODICE"));
  else
    OrdPer(accounts ? QStringLiteral("DESCR1") : QStringLiteral("DESCRIZION"));
}

void frmSeekXXX::check1Clicked() {
  if (Check1->isHidden() || Frame1->isHidden()) return;
  if (isSubAccountList()) Check1->setEnabled(false);
  // The list is loaded again in the order now selected. If Option1 is not checked, the description
  // order is used.
  orderOption(Option1->isChecked());
}

// ---- Events --------------------------------------------------------------------

void frmSeekXXX::dataError(int number, const QString&) {
  // A procedure of the window reports its own errors once.
  if (busy_ > 0 || number == 383) return;
  VisErrDati(number, ErrorText(number));
}

bool frmSeekXXX::editingCell() const {
  // A cell editor is a child of the grid that has the focus.
  QWidget* fw = QApplication::focusWidget();
  return fw && fw != GridXXX && GridXXX->isAncestorOf(fw);
}

// Chooses the box that gets the focus. The second box wins only for articles with CnfFindA at 2,
// and only if it can be used; otherwise the first box is tried.
void frmSeekXXX::activate() {
  RefreshCounter();
  if (Tag == QLatin1String("Articoli di Magazzino") && CnfFindA == 2 && !MaskEdBox2->isHidden() && MaskEdBox2->isEnabled())
    MaskEdBox2->setFocus();
  else
    focusBox(MaskEdBox1);
}

void frmSeekXXX::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  activate();
}

void frmSeekXXX::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // The event comes both on gaining and on losing activation, so the window state is tested.
  // Coming back from a message box puts the focus on the search box again.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) activate();
}

// Handles keys that reach the dialog itself, while eventFilter catches them at the controls. Other
// keys keep the behaviour of QDialog.
void frmSeekXXX::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Returning true consumes F2 and Esc at the control, so they do not travel on to keyPressEvent and
// act twice. Focus and mouse events are only observed and still reach their control.
bool frmSeekXXX::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_F2) {
        Conferma();
        return true;
      }
      // A grid cell being edited takes its own Esc.
      if (k->key() == Qt::Key_Escape && !editingCell()) {
        Uscita();
        return true;
      }
      break;
    }
    case QEvent::FocusOut:
      if (watched == MaskEdBox1) boxLeft(MaskEdBox1);
      if (watched == MaskEdBox2) boxLeft(MaskEdBox2);
      break;
    case QEvent::MouseButtonPress:
      if (watched == GridXXX->viewport()) {
        auto* m = static_cast<QMouseEvent*>(event);
        // Shift counts 1, Ctrl 2 and Alt 4, added together. The test for exactly 1 lets Shift
        // alone through, while Shift with Ctrl gives 3 and is passed over.
        int shift = (m->modifiers() & Qt::ShiftModifier ? 1 : 0) | (m->modifiers() & Qt::ControlModifier ? 2 : 0) |
                    (m->modifiers() & Qt::AltModifier ? 4 : 0);
        int button = m->button() == Qt::LeftButton ? 1 : (m->button() == Qt::RightButton ? 2 : 4);
        if (shift == 1) {
          // Errors of the data control are silenced during this call, and the counter is refreshed
          // afterwards since the call may change the rows or the position.
          ++busy_;
          AdoGCMouse(DatXXX, shift, button);
          --busy_;
          RefreshCounter();
        }
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}
