#pragma once
// The band-and-tool bar of a window: menu bar, pop-up menus, tool bars and the
// status bar in one control. Bands are addressed by name, tools by name within their
// band or by their identifier in the whole bar; a tool has a caption, a tool-tip, a
// tag and the states Enabled, Visible and Checked. A tool of a tool bar and the menu
// entry of the same name are two tools: changing one leaves the other alone.
#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QVector>

namespace morvo {

class ActiveBar;
class Band;

class Tool : public QObject {
  Q_OBJECT
 public:
  // Check tools toggle when clicked; Mark tools show a check mark that their command sets.
  enum Kind { Button, Check, Mark, Separator, Combo, Edit, Pane, Custom };

  int Id() const { return id_; }
  const QString& Name() const { return name_; }
  Kind kind() const { return kind_; }
  Band* band() const { return band_; }
  // The pop-up band a menu title opens (empty for a command).
  const QString& SubBand() const { return sub_; }

  QString Caption() const { return caption_; }
  void SetCaption(const QString& c);
  QString ToolTipText() const { return tip_; }
  void SetToolTipText(const QString& t);
  QString Tag;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  // A picture of its own; a check tool of a tool bar without one shows a check box
  // that is ticked while the tool is checked, its caption beside it.
  void SetIcon(const QIcon& icon);
  QIcon Icon() const { return action_->icon(); }

  // Combo and edit tools.
  QString Text() const;
  void SetText(const QString& t);
  void AddItem(const QString& item);
  void Clear();
  int ListCount() const;
  QString List(int i) const;
  int ListIndex() const;
  void SetListIndex(int i);
  // A combo tool of a closed list (the years of a family of tables): one of its
  // entries is chosen, nothing is typed into it.
  void SetSoloVoci(bool on);
  // A custom tool hosts a widget of the window (a progress bar, a box).
  void SetCustom(QWidget* w);
  QWidget* CustomWidget() const { return custom_; }

  // The tool's action in menus and tool bars.
  QAction* action() const { return action_; }
  // Clicks the tool as a user would (tests, keys).
  void Click();
  // Picks an entry of a combo tool as a user would (tests).
  void Choose(int i);

 signals:
  void Clicked(Tool* tool);
  // The user picked an entry of a combo tool.
  void ComboSelChange(Tool* tool);

 private:
  friend class Band;
  friend class ActiveBar;
  Tool(Band* band, int id, const QString& name, const QString& caption, Kind kind);
  void sync();
  // The button of a tool bar that shows this tool (null when none).
  QToolButton* button() const;
  Band* band_;
  int id_;
  QString name_, caption_, tip_, sub_;
  Kind kind_;
  bool enabled_ = true, visible_ = true, checked_ = false;
  bool ownIcon_ = false, checkBox_ = false, soloVoci_ = false;
  QAction* action_ = nullptr;
  QPointer<QComboBox> combo_;
  // The bar's place of a combo, edit or custom tool: it shows or hides the widget.
  QPointer<QAction> widgetAction_;
  QPointer<QLineEdit> edit_;
  QPointer<QLabel> pane_;
  QPointer<QWidget> custom_;
  QStringList items_;
  QString text_;
};

class Band : public QObject {
  Q_OBJECT
 public:
  enum Kind { MenuBar, Popup, ToolBar, StatusBar };

  ~Band() override;
  const QString& Name() const { return name_; }
  Kind kind() const { return kind_; }
  // A tool by name; error 5 when the band has none of that name.
  Tool* Tools(const QString& name) const;
  Tool* Tools(int index) const;
  Tool* Find(const QString& name) const;
  int Count() const { return int(tools_.size()); }
  const QVector<Tool*>& tools() const { return tools_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  Tool* Add(int id, const QString& name, const QString& caption = QString(), Tool::Kind kind = Tool::Button);
  Tool* AddSeparator();
  // A menu title that opens another band.
  Tool* AddMenu(int id, const QString& name, const QString& subBand, const QString& caption = QString());

  QMenu* menu();
  QToolBar* toolBar(QWidget* parent);

 private:
  friend class ActiveBar;
  friend class Tool;
  Band(ActiveBar* bar, const QString& name, Kind kind);
  ActiveBar* bar_;
  QString name_;
  Kind kind_;
  QVector<Tool*> tools_;
  bool visible_ = true;
  QPointer<QMenu> menu_;
  QPointer<QToolBar> toolbar_;
};

class ActiveBar : public QObject {
  Q_OBJECT
 public:
  explicit ActiveBar(QObject* parent = nullptr, const QString& name = QString());

  // A band by name; error 5 when the bar has none.
  Band* Bands(const QString& name) const;
  Band* FindBand(const QString& name) const;
  Band* AddBand(const QString& name, Band::Kind kind);
  const QVector<Band*>& bands() const { return bands_; }
  // A tool of the whole bar by its identifier; error 5 when none.
  Tool* ToolById(int id) const;
  Tool* FindTool(const QString& band, const QString& tool) const;

  // Places the bands on a main window: the menu bar, the tool bars, the status bar.
  void Attach(QMainWindow* window);
  // Tool bars of a plain window, in a layout of the window's own.
  QToolBar* ToolBarOf(const QString& band, QWidget* parent);
  void RecalcLayout();
  // What a window keeps with its bar (a search dialog hands its condition back here).
  QString Tag;

 signals:
  void ToolClick(Tool* tool);
  void ComboSelChange(Tool* tool);

 private:
  friend class Band;
  friend class Tool;
  QVector<Band*> bands_;
  QHash<QString, Band*> byName_;
  QHash<int, Tool*> byId_;
  QPointer<QMainWindow> window_;
};

}  // namespace morvo
