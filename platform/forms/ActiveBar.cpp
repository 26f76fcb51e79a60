/*
 * Keeps a model of bands and tools and builds the Qt menus, tool bars and status panes from it. A
 * tool holds its state in its own fields; the state setters change a field, and sync() pushes the
 * whole state to the QAction and to the widgets that exist by then. Clicks travel the other way: a
 * tool emits Clicked, which Band::Add() has wired to the bar's ToolClick. Menus and tool bars are
 * built once, from the tools present at that moment, so a band must be filled before menu(),
 * toolBar() or Attach() reaches it.
 */
#include "platform/forms/ActiveBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMouseEvent>
#include <QWidgetAction>

#include "platform/sys/MorvoError.h"

namespace morvo {
namespace {
[[noreturn]] void missing(const QString& what) {
  throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ActiveBar"), ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (") + what + QLatin1Char(')'));
}

// The check box a check tool without a picture shows, as the style draws one.
QIcon checkBoxIcon(QWidget* w, bool on) {
  QStyle* st = w ? w->style() : QApplication::style();
  const int wd = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
  const int ht = st->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w);
  const qreal ratio = w ? w->devicePixelRatioF() : 1.0;
  // Sized in device pixels but painted in logical ones: a 16 by 16 indicator at ratio 1.5 gets 24
  // by 24 pixels and stays sharp.
  QPixmap pm(QSize(wd, ht) * ratio);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QStyleOptionButton opt;
  if (w) opt.initFrom(w);
  opt.rect = QRect(0, 0, wd, ht);
  opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  QPainter p(&pm);
  st->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, w);
  p.end();
  return QIcon(pm);
}

// A status pane that tells when it is clicked.
class PaneLabel : public QLabel {
 public:
  explicit PaneLabel(Tool* t) : tool_(t) { setFrameShape(QFrame::StyledPanel); }

 protected:
  // Reacts to the press, not the release, and to whichever mouse button is used.
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    if (tool_->Enabled()) tool_->Click();
  }

 private:
  Tool* tool_;
};
}  // namespace

// ---------------------------------------------------------------------------

Tool::Tool(Band* band, int id, const QString& name, const QString& caption, Kind kind)
    : QObject(band), band_(band), id_(id), name_(name), caption_(caption.isEmpty() ? name : caption), kind_(kind) {
  setObjectName(name);
  action_ = new QAction(caption_, this);
  action_->setObjectName(name);
  if (kind == Separator) {
    action_->setSeparator(true);
    caption_.clear();
  }
  if (kind == Check || kind == Mark) action_->setCheckable(true);
  // triggered follows a user's click but not setChecked(), so sync() can set the check without
  // reporting a click. Qt has toggled a checkable action before this runs: a Check tool takes the
  // new state over, a Mark tool goes back to checked_ until SetChecked() changes it.
  connect(action_, &QAction::triggered, this, [this](bool checked) {
    if (kind_ == Check) {
      checked_ = checked;
      sync();
    }
    if (kind_ == Mark) action_->setChecked(checked_);  // its command sets the mark
    emit Clicked(this);
  });
}

// The widget pointers are null until a menu, tool bar or status bar is built and again after the
// widget is destroyed, so this can run at any stage of the tool's life.
void Tool::sync() {
  action_->setText(caption_);
  action_->setToolTip(tip_.isEmpty() ? caption_ : tip_);
  action_->setEnabled(enabled_);
  action_->setVisible(visible_);
  if (kind_ == Check || kind_ == Mark) action_->setChecked(checked_);
  // The check box is a painted picture that does not follow the action's state, so it is drawn
  // anew here.
  if (checkBox_) action_->setIcon(checkBoxIcon(button(), checked_));
  if (pane_) {
    pane_->setText(caption_);
    pane_->setToolTip(tip_);
    pane_->setVisible(visible_);
    pane_->setEnabled(enabled_);
  }
  if (combo_) {
    combo_->setEnabled(enabled_);
    combo_->setToolTip(tip_);
  }
  if (edit_) {
    edit_->setEnabled(enabled_);
    edit_->setToolTip(tip_);
  }
  if (custom_) custom_->setEnabled(enabled_);
  // A QToolBar lays out an added widget by the action that addWidget() returned; hiding the widget
  // itself would not last.
  if (widgetAction_) widgetAction_->setVisible(visible_);
}

void Tool::SetCaption(const QString& c) {
  caption_ = c;
  sync();
}
void Tool::SetToolTipText(const QString& t) {
  tip_ = t;
  sync();
}
void Tool::SetEnabled(bool e) {
  // Every widget of the tool takes its state from here (sync), also when it is made:
  // a state it already has changes nothing.
  if (e == enabled_) return;
  enabled_ = e;
  sync();
}
void Tool::SetVisible(bool v) {
  visible_ = v;
  sync();
}
void Tool::SetChecked(bool c) {
  checked_ = c;
  sync();
}
void Tool::SetIcon(const QIcon& icon) {
  // No picture: the tool keeps its caption (or its check box).
  if (icon.isNull() && !ownIcon_) return;
  // A null icon gets this far only when the tool had a picture of its own, which is then taken
  // away.
  ownIcon_ = !icon.isNull();
  if (checkBox_) {
    checkBox_ = false;
    // Takes back the caption-beside-icon style that Band::toolBar() gave this one button for its
    // check box.
    if (QToolButton* b = button()) b->setToolButtonStyle(band_->toolbar_->toolButtonStyle());
  }
  action_->setIcon(icon);
}

QToolButton* Tool::button() const {
  if (!band_->toolbar_) return nullptr;
  return qobject_cast<QToolButton*>(band_->toolbar_->widgetForAction(action_));
}

// What the user types stays in the widget and is not copied to text_, so the widget is asked
// first; text_ answers while none is built.
QString Tool::Text() const {
  if (combo_) return combo_->currentText();
  if (edit_) return edit_->text();
  return text_;
}
void Tool::SetText(const QString& t) {
  text_ = t;
  if (combo_) combo_->setCurrentText(t);
  if (edit_) edit_->setText(t);
}
void Tool::AddItem(const QString& item) {
  items_.append(item);
  if (combo_) combo_->addItem(item);
}
void Tool::Clear() {
  items_.clear();
  if (combo_) combo_->clear();
}
int Tool::ListCount() const { return int(items_.size()); }
QString Tool::List(int i) const { return items_.value(i); }
// Without a combo box the index is looked up from text_: -1 when it matches no entry, the first
// match when entries repeat.
int Tool::ListIndex() const {
  if (combo_) return combo_->currentIndex();
  return int(items_.indexOf(text_));
}
// An index outside the list, such as -1, empties text_, because value() gives an empty string for
// it.
void Tool::SetListIndex(int i) {
  text_ = items_.value(i);
  if (combo_) combo_->setCurrentIndex(i);
}

void Tool::SetSoloVoci(bool on) {
  soloVoci_ = on;
  if (combo_) combo_->setEditable(!on);
}
void Tool::SetCustom(QWidget* w) {
  custom_ = w;
  sync();
}
// Does not go through the action, so the toggle its handler would take over is done here. The
// setChecked() inside sync() raises no triggered signal, so Clicked is emitted once.
void Tool::Click() {
  if (!enabled_ || kind_ == Separator) return;
  if (kind_ == Check) {
    checked_ = !checked_;
    sync();
  }
  emit Clicked(this);
}
// setCurrentIndex() does not raise activated, the signal toolBar() listens to, so ComboSelChange
// is emitted from here.
void Tool::Choose(int i) {
  if (!enabled_ || kind_ != Combo || i < 0 || i >= items_.size()) return;
  SetListIndex(i);
  emit ComboSelChange(this);
}

// ---------------------------------------------------------------------------

Band::Band(ActiveBar* bar, const QString& name, Kind kind) : QObject(bar), bar_(bar), name_(name), kind_(kind) {
  setObjectName(name);
}

// A pop-up menu has no widget parent: the band owns it.
Band::~Band() { delete menu_; }

Tool* Band::Find(const QString& name) const {
  for (Tool* t : tools_)
    if (t->Name().compare(name, Qt::CaseInsensitive) == 0) return t;
  return nullptr;
}

Tool* Band::Tools(const QString& name) const {
  Tool* t = Find(name);
  // missing() throws, so the return below is reached only with a tool. Find() is the call for a
  // name that may be absent.
  if (!t) missing(name_ + QLatin1Char('/') + name);
  return t;
}

Tool* Band::Tools(int index) const {
  if (index < 0 || index >= tools_.size()) missing(name_ + QLatin1Char('/') + QString::number(index));
  return tools_[index];
}

void Band::SetVisible(bool v) {
  visible_ = v;
  if (toolbar_) toolbar_->setVisible(v);
}

Tool* Band::Add(int id, const QString& name, const QString& caption, Tool::Kind kind) {
  // The band is the tool's QObject parent and deletes it; the pointers in tools_ and byId_ own
  // nothing.
  auto* t = new Tool(this, id, name, caption, kind);
  tools_.append(t);
  // Negative identifiers, like the -1 of separators, stay out of the lookup. A tool added with an
  // identifier already in use takes its place in ToolById().
  if (id >= 0) bar_->byId_.insert(id, t);
  connect(t, &Tool::Clicked, bar_, &ActiveBar::ToolClick);
  connect(t, &Tool::ComboSelChange, bar_, &ActiveBar::ComboSelChange);
  return t;
}

Tool* Band::AddSeparator() { return Add(-1, QString(), QString(), Tool::Separator); }

Tool* Band::AddMenu(int id, const QString& name, const QString& subBand, const QString& caption) {
  Tool* t = Add(id, name, caption);
  t->sub_ = subBand;
  return t;
}

QMenu* Band::menu() {
  if (menu_) return menu_;
  // Stored before the loop, so that a band whose sub-bands lead back to it gets this same menu
  // instead of recursing without end.
  menu_ = new QMenu(name_);
  menu_->setObjectName(name_);
  for (Tool* t : tools_) {
    if (!t->SubBand().isEmpty()) {
      // A sub-band name that matches no band leaves the tool a plain entry.
      if (Band* sub = bar_->FindBand(t->SubBand())) {
        QMenu* m = sub->menu();
        m->setTitle(t->Caption());
        t->action_->setMenu(m);
      }
    }
    menu_->addAction(t->action_);
  }
  return menu_;
}

// Later calls return the first tool bar and ignore their parent argument.
QToolBar* Band::toolBar(QWidget* parent) {
  if (toolbar_) return toolbar_;
  toolbar_ = new QToolBar(name_, parent);
  toolbar_->setObjectName(name_);
  for (Tool* t : tools_) {
    switch (t->kind()) {
      case Tool::Combo: {
        t->combo_ = new QComboBox(toolbar_);
        t->combo_->addItems(t->items_);
        t->combo_->setEditable(!t->soloVoci_);
        // As wide as its widest entry, also one added later: an entry is read whole.
        t->combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Comes after the entries and the editable flag: a closed list accepts only text equal to
        // one of its entries, an editable one shows whatever it is given.
        t->combo_->setCurrentText(t->text_);
        // activated is raised by the user's choice only, so SetText() and SetListIndex() cause no
        // ComboSelChange.
        connect(t->combo_, &QComboBox::activated, t, [t](int i) {
          t->text_ = t->items_.value(i);
          emit t->ComboSelChange(t);
        });
        t->widgetAction_ = toolbar_->addWidget(t->combo_);
        break;
      }
      case Tool::Edit: {
        t->edit_ = new QLineEdit(toolbar_);
        t->edit_->setText(t->text_);
        t->widgetAction_ = toolbar_->addWidget(t->edit_);
        break;
      }
      case Tool::Custom:
        // The widget must have been given by SetCustom() beforehand; without one the tool gets no
        // place in the bar.
        if (t->custom_) t->widgetAction_ = toolbar_->addWidget(t->custom_);
        break;
      default:
        toolbar_->addAction(t->action_);
        // Must follow addAction(), since button() finds the tool button through the action.
        if (t->kind() == Tool::Check && !t->ownIcon_) {
          t->checkBox_ = true;
          if (QToolButton* b = t->button()) b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        break;
    }
    // The new widgets start with Qt's defaults; this gives them the states and tool-tips set
    // earlier.
    t->sync();
  }
  toolbar_->setVisible(visible_);
  return toolbar_;
}

// ---------------------------------------------------------------------------

ActiveBar::ActiveBar(QObject* parent, const QString& name) : QObject(parent) { setObjectName(name); }

Band* ActiveBar::FindBand(const QString& name) const { return byName_.value(name.toLower()); }

Band* ActiveBar::Bands(const QString& name) const {
  Band* b = FindBand(name);
  if (!b) missing(name);
  return b;
}

Band* ActiveBar::AddBand(const QString& name, Band::Kind kind) {
  auto* b = new Band(this, name, kind);
  bands_.append(b);
  // Keyed in lower case, so "File" and "FILE" name one band. A name added twice finds the later
  // band, though both stay in bands_.
  byName_.insert(name.toLower(), b);
  return b;
}

Tool* ActiveBar::ToolById(int id) const {
  Tool* t = byId_.value(id);
  if (!t) missing(QString::number(id));
  return t;
}

Tool* ActiveBar::FindTool(const QString& band, const QString& tool) const {
  Band* b = FindBand(band);
  return b ? b->Find(tool) : nullptr;
}

void ActiveBar::Attach(QMainWindow* window) {
  window_ = window;
  for (Band* b : bands_) {
    switch (b->kind()) {
      case Band::MenuBar: {
        QMenuBar* mb = window->menuBar();
        for (Tool* t : b->tools()) {
          if (t->kind() == Tool::Custom) {
            // A menu bar takes actions, not widgets, so a hosted widget goes to its right corner.
            if (t->custom_) mb->setCornerWidget(t->custom_, Qt::TopRightCorner);
            continue;
          }
          if (!t->SubBand().isEmpty()) {
            if (Band* sub = FindBand(t->SubBand())) {
              QMenu* m = sub->menu();
              m->setTitle(t->Caption());
              t->action_->setMenu(m);
            }
          }
          mb->addAction(t->action_);
          t->sync();
        }
        break;
      }
      case Band::ToolBar: window->addToolBar(b->toolBar(window)); break;
      case Band::StatusBar: {
        QStatusBar* sb = window->statusBar();
        for (Tool* t : b->tools()) {
          auto* pane = new PaneLabel(t);
          pane->setObjectName(t->Name());
          t->pane_ = pane;
          // The equal stretch factor of 1 lets the panes share the free width.
          sb->addWidget(pane, 1);
          t->sync();
        }
        break;
      }
      // Has no place of its own on the window; it is reached through menu(), for instance as the
      // sub-band of a menu title.
      case Band::Popup: break;
    }
  }
}

QToolBar* ActiveBar::ToolBarOf(const QString& band, QWidget* parent) { return Bands(band)->toolBar(parent); }

// Puts the tool bars back to the visibility kept in the bands; visible_ does not follow a bar
// shown or hidden directly through Qt.
void ActiveBar::RecalcLayout() {
  for (Band* b : bands_)
    if (b->toolbar_) b->toolbar_->setVisible(b->visible_);
}

}  // namespace morvo
