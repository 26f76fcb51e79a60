/*
 * Builds windows that pair a list with a record card, plus the boxes, bars and search row they
 * use. In ElencoScheda a change of tab opens or closes the record through RecordScheda, and a
 * refusal puts the tab back; tool clicks, field exits, keys and closing all pass through the same
 * open and close steps. Barra has to run before the members that read bar_, and Lista or
 * SchedaSola before Righe, which binds fields to dat_. RicercheSopra keeps its search boxes
 * aligned with the visible columns of a grid.
 */
#include "lookup/windows/ElencoScheda.h"

#include <QApplication>

#include "core/windows/MdErr.h"
#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <type_traits>

#include "core/engine/GlbArrays.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdFinestre.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

// ---- The small helpers -----------------------------------------------------------------------

MaskEdBox* Casella(QWidget* parent, const QString& name, const QString& mask, const QString& tip) {
  auto* b = new MaskEdBox(parent, name);
  if (!mask.isEmpty()) Maschera(b, mask);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

QLabel* Etichetta(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

MaskEdBox* CasellaNumero(QWidget* parent, const QString& name, int chars, const QString& format) {
  auto* b = new MaskEdBox(parent, name);
  b->NumberWidth = chars;
  b->setAlignment(Qt::AlignRight);
  if (!format.isEmpty()) b->setProperty("Format", format);
  return b;
}

// Lettere(3) gives ">&&&", which Maschera turns into the mask ">" with a maximum length of 3.
QString Lettere(int n) { return QStringLiteral(">") + QString(n, QLatin1Char('&')); }

// A mask of ">" and a run of "&" only limits the length, so it becomes a free upper-case field
// instead of fixed positions. With no "&" at all the pattern doesn't match and the mask is set as
// it stands.
void Maschera(MaskEdBox* box, const QString& mask) {
  static const QRegularExpression text(QStringLiteral("^>(&+)$"));
  const QRegularExpressionMatch m = text.match(mask);
  if (m.hasMatch()) {
    box->SetMask(QStringLiteral(">"));
    box->setMaxLength(int(m.captured(1).size()));
    return;
  }
  // Lifts the limit that an earlier text mask may have left on the same box.
  box->setMaxLength(32767);
  box->SetMask(mask);
}

// Writes a pending edit of a bound control into the current row, and does nothing for a control
// that is unbound, unchanged or bound to a field the recordset lacks.
void RegistraCampo(DataControl* dc, QWidget* control) {
  auto* b = dynamic_cast<BoundControl*>(control);
  const auto& rs = dc->Recordset();
  if (!b || !b->DataChanged() || b->DataField().isEmpty() || !rs || !rs->IsOpen() || !rs->HasField(b->DataField())) return;
  // Past either end there is no row to write to, unless an edit is already under way, as with a
  // row being added.
  if (rs->EditMode() == db::adEditNone && (rs->Eof() || rs->Bof())) return;
  rs->SetValue(b->DataField(), b->EditedValue());
  // Cleared only after the write, so a SetValue that throws leaves the edit pending.
  b->SetDataChanged(false);
}

void StampaImmagine(QWidget* window) {
  const QPixmap image = window->grab();
  QPrinter printer;
  QPrintDialog dlg(&printer, window);
  if (ShowModal(&dlg) != QDialog::Accepted) return;
  QPainter p(&printer);
  const QRect page = p.viewport();
  // Fits the picture to the page and keeps its proportions: a window of 800 by 600 on a page of
  // 2000 by 3000 prints as 2000 by 1500.
  p.drawPixmap(0, 0, image.scaled(page.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// True tells the event filter to swallow the press, so the grid doesn't also act on it. Any button
// other than the right one is passed on as 1.
bool ClicMaiuscolo(QEvent* e, DataControl* dc) {
  if (e->type() != QEvent::MouseButtonPress) return false;
  auto* me = static_cast<QMouseEvent*>(e);
  if (!(me->modifiers() & Qt::ShiftModifier)) return false;
  int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
  AdoGCMouse(dc, shift, button);
  return true;
}

RicercheSopra::RicercheSopra(QWidget* parent, DataGrid* grid) : QWidget(parent), grid_(grid) {
  setObjectName(QStringLiteral("Ricerche"));
  // Queued, so that the boxes are placed after the header and the grid have finished their own
  // layout. With this object as context, a pending call is dropped if the row is destroyed first.
  const auto segui = [this] { QMetaObject::invokeMethod(this, [this] { Aggiorna(); }, Qt::QueuedConnection); };
  QHeaderView* head = grid_->horizontalHeader();
  QObject::connect(head, &QHeaderView::sectionResized, this, segui);
  QObject::connect(head, &QHeaderView::sectionMoved, this, segui);
  QObject::connect(head, &QHeaderView::geometriesChanged, this, segui);
  QObject::connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, segui);
  // The tips follow the headings at once (a translation); the places once laid out.
  QObject::connect(grid_->model(), &QAbstractItemModel::modelReset, this, [this, segui] {
    Suggerimenti();
    segui();
  });
  QObject::connect(grid_->model(), &QAbstractItemModel::headerDataChanged, this, [this, segui] {
    Suggerimenti();
    segui();
  });
  grid_->installEventFilter(this);
}

void RicercheSopra::Aggiungi(QWidget* box, const QString& campo) {
  box->setParent(this);
  box->installEventFilter(this);
  // Listed with an empty field first, because Cambia only updates boxes it finds in the list.
  boxes_.append({box, QString()});
  Cambia(box, campo);
}

// Can be called again to move a box to another column. An empty field matches no column, so
// Aggiorna hides the box.
void RicercheSopra::Cambia(QWidget* box, const QString& campo) {
  for (auto& b : boxes_)
    if (b.first == box) b.second = campo.toUpper();
  box->setProperty(kCampo, campo.toUpper());
  box->setProperty(kGriglia, QVariant::fromValue<QObject*>(grid_));
  Suggerimenti();
  Aggiorna();
}

// As wide as the grid and as high as the tallest box; without boxes the height is 0.
QSize RicercheSopra::sizeHint() const {
  int h = 0;
  for (const auto& b : boxes_) h = qMax(h, b.first->sizeHint().height());
  return {grid_->width(), h};
}

// Places each box over the visible part of its column and hides it when the column is missing,
// hidden or almost scrolled out of view.
void RicercheSopra::Aggiorna() {
  QHeaderView* head = grid_->horizontalHeader();
  const QVector<GridColumn>& cols = grid_->Columns();
  // The viewport's left edge and width in the row's coordinates.
  const int x0 = grid_->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
  const int visibile = grid_->viewport()->width();
  const QString per = DizionMsg(1499);
  // Marks the tips set here as our own; otherwise eventFilter would answer each ToolTipChange with
  // Suggerimenti.
  scrivendo_ = true;
  for (const auto& [box, campo] : std::as_const(boxes_)) {
    // The index in Columns() also serves as the header's logical section, so a column the user has
    // moved is still found. If two columns share the field, the last one wins.
    int i = -1;
    for (int c = 0; c < cols.size() && !campo.isEmpty(); ++c)
      if (cols[c].DataField.compare(campo, Qt::CaseInsensitive) == 0) i = c;
    if (i < 0 || head->isSectionHidden(i)) {
      box->hide();
      continue;
    }
    // Clips the column to the viewport. With a viewport of 400, a column at -30 that is 100 wide
    // gives a = 0 and b = 70; one at 395 that is 80 wide leaves only 5 pixels and is hidden.
    const int a = qMax(0, head->sectionViewportPosition(i)), b = qMin(visibile, head->sectionViewportPosition(i) + head->sectionSize(i));
    if (b - a < 8) {
      box->hide();
      continue;
    }
    box->setGeometry(x0 + a, 0, b - a, height());
    box->setToolTip(per + QLatin1Char(' ') + grid_->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().simplified());
    box->show();
  }
  scrivendo_ = false;
}

// Renews the tips alone and needs no finished layout, so it can run at once when the headings
// change.
void RicercheSopra::Suggerimenti() {
  const QVector<GridColumn>& cols = grid_->Columns();
  const QString per = DizionMsg(1499);
  scrivendo_ = true;
  for (const auto& [box, campo] : std::as_const(boxes_))
    for (int c = 0; c < cols.size() && !campo.isEmpty(); ++c)
      if (cols[c].DataField.compare(campo, Qt::CaseInsensitive) == 0)
        box->setToolTip(per + QLatin1Char(' ') + grid_->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().simplified());
  scrivendo_ = false;
}

void RicercheSopra::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Aggiorna();
}

bool RicercheSopra::event(QEvent* e) {
  if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) Aggiorna();
  return QWidget::event(e);
}

// Only watches: it returns false, so the grid and the boxes still receive their events.
bool RicercheSopra::eventFilter(QObject* o, QEvent* e) {
  // A tip the translation of the window wrote over, and a grid moved in its page.
  if (e->type() == QEvent::ToolTipChange && !scrivendo_ && o != grid_) Suggerimenti();
  if (o == grid_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
    QMetaObject::invokeMethod(this, [this] { Aggiorna(); }, Qt::QueuedConnection);
  return false;
}

namespace {

// Follows the tools of a bar (added, shown, renamed, translated) with its minimum width.
class LarghezzaBarra : public QObject {
 public:
  // The bar is the parent, so this helper is deleted together with it and bar_ stays valid.
  explicit LarghezzaBarra(QToolBar* bar) : QObject(bar), bar_(bar) { bar->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::ActionAdded:
      case QEvent::ActionChanged:
      case QEvent::ActionRemoved:
      case QEvent::LayoutRequest:
      case QEvent::FontChange:
      case QEvent::Show:
        // Gathers a burst of events into one queued measurement. The flag is cleared as that run
        // starts, so a change made during the run can ask for another.
        if (!attesa_) {
          attesa_ = true;
          QMetaObject::invokeMethod(this, [this] {
            attesa_ = false;
            int w = 0;
            // The tools' own widths: the bar's hint stops at the room it has.
            for (QAction* a : bar_->actions())
              if (QWidget* t = bar_->widgetForAction(a); t && a->isVisible()) w += t->sizeHint().width() + bar_->layout()->spacing();
            const QMargins m = bar_->contentsMargins();
            const int serve = w + m.left() + m.right() + 2 * bar_->layout()->contentsMargins().left() +
                              bar_->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, bar_) + 4;
            // Ends the cycle: setting the minimum width can cause new layout events, which arrive
            // here with nothing left to change.
            if (bar_->minimumWidth() == serve) return;
            bar_->setMinimumWidth(serve);
            // A window that set its own minimum keeps it unless its tools need more.
            QWidget* f = bar_;
            while (f->parentWidget() && !f->isWindow() && !qobject_cast<QMdiSubWindow*>(f->parentWidget())) f = f->parentWidget();
            // The climb stops at a top-level window or at the content of an MDI subwindow, so f is
            // the widget whose minimum counts.
            if (!f->layout()) return;
            f->layout()->activate();
            // Takes the larger value in each direction: a window minimum of 300 by 200 and a
            // layout minimum of 420 by 150 give 420 by 200.
            const QSize minimo = f->minimumSize().expandedTo(f->layout()->minimumSize());
            if (minimo != f->minimumSize()) f->setMinimumSize(minimo);
            // A raised minimum on the content doesn't widen the MDI frame around it, so the frame
            // is resized too, and only when it is too narrow.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()); sub && sub->width() < sub->minimumSizeHint().width())
              sub->resize(sub->minimumSizeHint().width(), sub->height());
            else if (f->isWindow() && f->width() < minimo.width())
              f->resize(minimo.width(), f->height());
          }, Qt::QueuedConnection);
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  QToolBar* bar_;
  bool attesa_ = false;
};

}  // namespace

// Hands back the same bar, so the call can stand inside addWidget; the helper needs no owner other
// than the bar.
QToolBar* BarraIntera(QToolBar* bar) {
  new LarghezzaBarra(bar);
  return bar;
}

// An entry without a name stands for a separator. The texts are read as UTF-8, a missing caption
// becomes an empty one, and a missing tip leaves the tool's tip untouched.
void VociBarra(Band* b, std::initializer_list<VoceBarra> tools) {
  for (const VoceBarra& v : tools) {
    if (!v.nome) {
      b->AddSeparator();
      continue;
    }
    Tool* t = b->Add(v.id, QString::fromUtf8(v.nome), v.didascalia ? QString::fromUtf8(v.didascalia) : QString());
    if (v.suggerimento) t->SetToolTipText(QString::fromUtf8(v.suggerimento));
  }
}

// ---- The frame -------------------------------------------------------------------------------

template <class Finestra>
ElencoScheda<Finestra>::ElencoScheda(QWidget* parent) : elenco_scheda::Fine<Finestra>(parent) {}

// Creates the column on first use and returns it afterwards, so Barra and Schede stack their
// widgets in the order they are called.
template <class Finestra>
QVBoxLayout* ElencoScheda<Finestra>::Cornice() {
  if (auto* top = qobject_cast<QVBoxLayout*>(this->layout())) return top;
  return new QVBoxLayout(this);
}

template <class Finestra>
ActiveBar* ElencoScheda<Finestra>::Barra(const QString& name, std::initializer_list<VoceBarra> tools) {
  return Barra(name, tools, {});
}

// The extra callback receives the band after the listed tools are in it, so what it adds comes
// behind them, and before the toolbar is placed in the window.
template <class Finestra>
ActiveBar* ElencoScheda<Finestra>::Barra(const QString& name, std::initializer_list<VoceBarra> tools,
                                          const std::function<void(Band*)>& altri) {
  bar_ = new ActiveBar(this, name);
  VociBarra(bar_->AddBand(QStringLiteral("Principale"), Band::ToolBar), tools);
  if (altri) altri(bar_->Bands(QStringLiteral("Principale")));
  Cornice()->addWidget(BarraIntera(bar_->ToolBarOf(QStringLiteral("Principale"), this)));
  // Every tool first makes sure the record's lock is still there.
  QObject::connect(bar_, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (!bloccoPerso()) ToolClick(t);
  });
  return bar_;
}

template <class Finestra>
Tool* ElencoScheda<Finestra>::Strumento(const char* name) const {
  return bar_->Bands(QStringLiteral("Principale"))->Tools(QString::fromLatin1(name));
}

template <class Finestra>
void ElencoScheda<Finestra>::Schede(QWidget*& elenco, QWidget*& scheda) {
  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  elenco = new QWidget(SSTab1);
  scheda = new QWidget(SSTab1);
  SSTab1->addTab(elenco, QStringLiteral("Elenco"));
  SSTab1->addTab(scheda, QStringLiteral("Scheda"));
  Cornice()->addWidget(SSTab1, 1);
  // Connected after both pages are in: adding the first tab already emits currentChanged. Index 0
  // is the list and index 1 the record, which the rest of the class relies on.
  QObject::connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { cambioScheda(tab); });
  SSTab1->tabBar()->installEventFilter(this);
}

// Ties the list together. A double click chooses the row when the record tab is hidden; otherwise
// it opens that tab, provided there are rows.
template <class Finestra>
void ElencoScheda<Finestra>::Lista(DataControl* dc, DataGrid* grid, RecordScheda* record) {
  dat_ = dc;
  grid_ = grid;
  record_ = record;
  grid->viewport()->installEventFilter(this);
  QObject::connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
    if (!SSTab1->TabVisible(1))
      Conferma();
    else if (dat_->Recordset() && dat_->Recordset()->RecordCount() > 0)
      SSTab1->setCurrentIndex(1);
  });
  QObject::connect(dc, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(dat_, reason);
    VrfSSTab0(1, SSTab1, nullptr);
  });
  QObject::connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
}

template <class Finestra>
void ElencoScheda<Finestra>::SchedaSola(DataControl* dc) {
  dat_ = dc;
}

// Returns the next free row, so a second call can go on below: starting at 2 with three rows fills
// 2, 3 and 4 and returns 5.
template <class Finestra>
int ElencoScheda<Finestra>::Righe(QGridLayout* g, std::initializer_list<RigaScheda> rows, int first) {
  int row = first;
  QWidget* page = g->parentWidget();
  for (const RigaScheda& r : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(r.etichetta), page), row, 0);
    g->addWidget(r.campo, row, 1);
    if (r.accanto) g->addWidget(r.accanto, row, 2);
    ++row;
    if (auto* bc = dynamic_cast<BoundControl*>(r.campo)) bc->SetDataSource(dat_, r.colonna);
    if (r.verificato) Campo(r.campo);
  }
  return row;
}

template <class Finestra>
void ElencoScheda<Finestra>::Campo(QWidget* field) {
  campi_.insert(field);
  field->installEventFilter(this);
}

// ---- The record tab --------------------------------------------------------------------------

template <class Finestra>
void ElencoScheda<Finestra>::cambioScheda(int tab) {
  // A move the record refuses puts the tab back, without a second click.
  if (tab == 1) {
    if (!ApriScheda(false)) {
      // With signals on, moving back would run cambioScheda again for the other tab.
      QSignalBlocker quiet(SSTab1);
      SSTab1->setCurrentIndex(0);
    }
  } else if (!ChiudiScheda()) {
    QSignalBlocker quiet(SSTab1);
    SSTab1->setCurrentIndex(1);
  }
}

// A record that is already open counts as success, and nuovo is then ignored. ApriRecord answers 0
// for success; on any other value the card's state stays unchanged.
template <class Finestra>
bool ElencoScheda<Finestra>::ApriScheda(bool nuovo) {
  if (SchedaAperta()) return true;
  if (!record_ || record_->ApriRecord(nuovo) != 0) return false;
  nuovo_ = nuovo;
  // Reset after ApriRecord, because connections made for an earlier new record remain and may set
  // the flag while this one loads.
  toccato_ = false;
  if (nuovo) seguiModifiche();
  Strumenti(true);
  SchedaMostrata(nuovo);
  return true;
}

template <class Finestra>
bool ElencoScheda<Finestra>::ChiudiScheda() {
  if (!SchedaAperta()) return true;
  // Judged before Chiudi, which may settle the pending edits that toccato() looks at. The
  // untouched new record is deleted only after closing has succeeded.
  const bool abbandonato = nuovo_ && !toccato();
  if (record_->Chiudi() != 0) return false;
  nuovo_ = false;
  Strumenti(false);
  SchedaLasciata();
  if (abbandonato) CancellaNuovo();
  return true;
}

template <class Finestra>
void ElencoScheda<Finestra>::seguiModifiche() {
  // What the user changes through a list, a check or an option, or types, whether the
  // window writes it into the row or straight into its table; a tool of the card's own
  // bars or a button of it (a picker, a start or stop that writes at once), or a grid of
  // it that gains or changes a row (the record's rows): whatever may have written
  // something keeps the record.
  QWidget* page = SSTab1 && SSTab1->count() > 1 ? SSTab1->widget(1) : nullptr;
  if (!page) return;
  const auto tocca = [this] { toccato_ = true; };
  for (ActiveBar* b : this->template findChildren<ActiveBar*>()) {
    // Connections outlive the record, so seguiti_ keeps a second new record from connecting the
    // same bar or widget twice.
    if (b == bar_ || seguiti_.contains(b)) continue;
    QObject::connect(b, &ActiveBar::ToolClick, this, tocca);
    seguiti_.insert(b);
  }
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (seguiti_.contains(w)) continue;
    if (auto* g = qobject_cast<DataGrid*>(w)) {
      QObject::connect(g->model(), &QAbstractItemModel::rowsInserted, this, tocca);
      QObject::connect(g->model(), &QAbstractItemModel::dataChanged, this, tocca);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      // activated, like textEdited below, fires for the user's action and not when code sets the
      // value, so filling the card doesn't mark it as changed.
      QObject::connect(c, &QComboBox::activated, this, tocca);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      QObject::connect(b, &QAbstractButton::clicked, this, tocca);
    } else if (auto* l = qobject_cast<QLineEdit*>(w)) {
      QObject::connect(l, &QLineEdit::textEdited, this, tocca);
    } else {
      continue;
    }
    seguiti_.insert(w);
  }
}

template <class Finestra>
bool ElencoScheda<Finestra>::toccato() const {
  if (toccato_) return true;
  // A field still holding what was typed, or a value the window wrote into the row.
  QWidget* page = SSTab1 && SSTab1->count() > 1 ? SSTab1->widget(1) : nullptr;
  if (page)
    for (QWidget* w : page->findChildren<QWidget*>())
      if (auto* b = dynamic_cast<BoundControl*>(w); b && b->DataChanged()) return true;
  const auto& rs = dat_ ? dat_->Recordset() : nullptr;
  return rs && rs->IsOpen() && rs->EditMode() != db::adEditNone;
}

// True means that the lock was gone and the window is back on the list, so the caller has to drop
// the action it was about to run.
template <class Finestra>
bool ElencoScheda<Finestra>::bloccoPerso() {
  if (!SchedaAperta() || !record_->BloccoPerso()) return false;
  ChiudiScheda();
  if (SSTab1) {
    QSignalBlocker quiet(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
  return true;
}

// Opens the record before moving the tab, with signals blocked: cambioScheda would ask for an
// existing record, not a new one.
template <class Finestra>
bool ElencoScheda<Finestra>::ApriSchedaNuova() {
  if (!ApriScheda(true)) return false;
  QSignalBlocker quiet(SSTab1);
  SSTab1->setCurrentIndex(1);
  return true;
}

// Not a silent test: without a current row it also shows a message to the user.
template <class Finestra>
bool ElencoScheda<Finestra>::RigaScelta() const {
  const auto& rs = dat_->Recordset();
  if (rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof()) return true;
  MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
  return false;
}

// The compile-time branch is needed because QWidget has no accept(). While a record is open the
// call does nothing.
template <class Finestra>
void ElencoScheda<Finestra>::Conferma() {
  if constexpr (std::is_same_v<Finestra, QDialog>) {
    if (!SchedaAperta()) this->accept();
  }
}

// Compares the caption shown on the first tool with message 953, so F2 confirms only while that
// tool carries exactly this text.
template <class Finestra>
bool ElencoScheda<Finestra>::ConfermaConF2() const {
  return bar_->Bands(QStringLiteral("Principale"))->Tools(0)->Caption() == DizionMsg(953);
}

// The field goes into the row first, so VrfSSTab0 runs with the new value in place. On a window
// without tabs, closeEvent takes false as a refusal to close.
template <class Finestra>
bool ElencoScheda<Finestra>::Lascia(QWidget* field) {
  RegistraCampo(dat_, field);
  if (SSTab1) VrfSSTab0(2, SSTab1, field);
  return true;
}

// A dialog with tabs ends as rejected; other windows go through close(), where closeEvent can
// still refuse.
template <class Finestra>
void ElencoScheda<Finestra>::Esci() {
  SetMousePointer(vbDefault);
  if constexpr (std::is_same_v<Finestra, QDialog>) {
    if (SSTab1) {
      this->reject();
      return;
    }
  }
  this->close();
}

template <class Finestra>
void ElencoScheda<Finestra>::RegistraScheda() {
  if (dat_) dat_->CommitBound();
}

// ---- Printing, pictures, showing -----------------------------------------------------------

template <class Finestra>
void ElencoScheda<Finestra>::StampaFinestra(int question) {
  if (MsgBox(DizionMsg(question), vbYesNo | vbQuestion, QStringLiteral("Morvo")) == vbYes) StampaImmagine(this);
}

template <class Finestra>
void ElencoScheda<Finestra>::Figure(std::initializer_list<const char*> pictures) {
  if (!Zero()) return;
  QStringList l = EmptyTexts(10);
  int i = 0;
  // Fills from index 0 without growing the list, so there must be no more pictures than entries
  // from EmptyTexts(10).
  for (const char* p : pictures) l[i++] = QString::fromUtf8(p);
  int set = 0;
  ActBarIco(*bar_, QString(), l, set);
}

template <class Finestra>
void ElencoScheda<Finestra>::Traduci() {
  DizionForm(0, this->objectName(), this, QString());
}

// Returns the dialog's result; for a plain QWidget nothing is shown and the answer is 0.
template <class Finestra>
int ElencoScheda<Finestra>::MostraModale() {
  SetMousePointer(vbDefault);
  if constexpr (std::is_same_v<Finestra, QDialog>) return ShowModal(this);
  return 0;
}

// ---- Events ------------------------------------------------------------------------------------

template <class Finestra>
bool ElencoScheda<Finestra>::eventFilter(QObject* o, QEvent* e) {
  if (SSTab1 && o == SSTab1->tabBar()) {
    // The filter sees the press before the tab bar does, so the focused field is checked while its
    // page is still current.
    if (e->type() == QEvent::MouseButtonPress) VrfSSTab(QApplication::focusWidget(), SSTab1);
    return false;
  }
  if (grid_ && o == grid_->viewport()) return ClicMaiuscolo(e, dat_);
  // Checked once the focus has moved: a box shown halfway through the move would lose it.
  if (campi_.contains(o) && CampiAttivi() && LasciaIlCampo(e)) {
    // Noted now because Lascia later writes the field and clears DataChanged, after which
    // toccato() could no longer see the edit.
    if (auto* b = dynamic_cast<BoundControl*>(o); b && b->DataChanged()) toccato_ = true;
    DopoLaUscita(this, o, [this](QWidget* f) {
      // Tested again, since the record may have closed between the exit and this delayed call.
      if (CampiAttivi()) Lascia(f);
    });
  }
  return false;
}

template <class Finestra>
void ElencoScheda<Finestra>::keyPressEvent(QKeyEvent* e) {
  // On the record tab Escape goes back to the list through the tab change, so the record can still
  // refuse; elsewhere it leaves the window. Returning here keeps QDialog from rejecting on its
  // own.
  if (e->key() == Qt::Key_Escape) {
    if (SSTab1 && SSTab1->currentIndex() != 0) {
      if (SSTab1->isTabEnabled(0)) SSTab1->setCurrentIndex(0);
    } else {
      Esci();
    }
    return;
  }
  // F2 is consumed even when the first tool isn't the confirming one; with f2_ off it goes to the
  // base class.
  if (e->key() == Qt::Key_F2 && f2_) {
    if (ConfermaConF2()) Conferma();
    return;
  }
  elenco_scheda::Fine<Finestra>::keyPressEvent(e);
}

template <class Finestra>
void ElencoScheda<Finestra>::closeEvent(QCloseEvent* e) {
  if (SSTab1) {
    // A window of the main area leaves its record first; what the record could
    // not save keeps the window open. A modal list ends through Termina.
    if constexpr (!std::is_same_v<Finestra, QDialog>) {
      if (SchedaAperta()) {
        if (!ChiudiScheda()) {
          e->ignore();
          return;
        }
        // The record is already closed, so the tab moves without running cambioScheda.
        QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(0);
      }
    }
    elenco_scheda::Fine<Finestra>::closeEvent(e);
    return;
  }
  // The record alone: the field being edited is checked first.
  if (!PuoChiudere()) {
    e->ignore();
    return;
  }
  // Closing from the title bar needn't take the focus out of the field, so its exit check is run
  // by hand.
  if (QWidget* f = this->focusWidget(); f && !chiusa_ && !Lascia(f)) {
    e->ignore();
    return;
  }
  if (!chiusa_) {
    // Shared with Termina, so RegistraScheda runs once whichever of the two comes first.
    chiusa_ = true;
    RegistraScheda();
  }
  elenco_scheda::Fine<Finestra>::closeEvent(e);
}

// Last step for a window that can no longer stay open: a record that refuses to close is released
// instead.
template <class Finestra>
void ElencoScheda<Finestra>::Termina() {
  if (SSTab1) {
    if (SchedaAperta() && !ChiudiScheda()) record_->Rilascia();
    return;
  }
  if (!chiusa_) {
    chiusa_ = true;
    RegistraScheda();
  }
}

// The member definitions live in this source file, so every base class in use needs its own
// instantiation here, or its users fail to link.
template class ElencoScheda<QDialog>;
template class ElencoScheda<QWidget>;
