/*
 * Translates the fixed texts of an open window by whole-text look-up. Glossary messages are read
 * twice, in Italian and in the user's language, and paired line by line into one hash. The
 * window's widgets, grid columns and bar tools are then walked, and a text found in the hash is
 * replaced through its own setter.
 */
#include "core/windows/MdGlossario.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QTabWidget>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataGrid.h"

using namespace morvo;

QString DizionMsgItaliano(int n) {
  // The dictionary reads the column of IdxLingua; the Italian one for this look-up.
  const QString kept = IdxLingua;
  // DizionMsg takes its language from this global, so it must be put back before the next call for
  // the user's text.
  IdxLingua = QStringLiteral("1");
  const QString text = DizionMsg(n);
  IdxLingua = kept;
  return text;
}

void DizionGlossario(QWidget* window, std::initializer_list<int> messages) {
  if (!window || !DizAperto || dizionario::Colonna() == QLatin1String("STRINGA1")) return;
  QHash<QString, QString> glossary;
  for (int n : messages) {
    const QStringList design = DizionMsgItaliano(n).split(QLatin1Char('\n'));
    const QStringList user = DizionMsg(n).split(QLatin1Char('\n'));
    // Lines pair by position: "Codice", "", "Data" against "Code", "", "Date" gives Codice to Code
    // and Data to Date. Blank lines and surplus lines of the longer text give no entry; a repeated
    // Italian line keeps its last translation.
    for (int i = 0; i < design.size() && i < user.size(); ++i)
      if (!design[i].trimmed().isEmpty() && !user[i].trimmed().isEmpty()) glossary.insert(design[i].trimmed(), user[i]);
  }
  const auto tradotto = [&](const QString& text, const auto& set) {
    const auto it = glossary.constFind(text.trimmed());
    if (it != glossary.constEnd()) set(*it);
  };
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  // findChildren leaves out the window itself, whose tool-tip may also need translating.
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    tradotto(w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
    if (auto* l = qobject_cast<QLabel*>(w)) {
      tradotto(l->text(), [l](const QString& t) { l->setText(t); });
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      tradotto(b->text(), [b](const QString& t) { b->setText(t); });
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      tradotto(g->title(), [g](const QString& t) { g->setTitle(t); });
    } else if (auto* tab = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tab->count(); ++i) tradotto(tab->tabText(i), [tab, i](const QString& t) { tab->setTabText(i, t); });
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) tradotto(c->itemText(i), [c, i](const QString& t) { c->setItemText(i, t); });
    } else if (auto* grid = qobject_cast<DataGrid*>(w)) {
      bool changed = false;
      for (GridColumn& col : grid->Columns())
        tradotto(col.Caption, [&](const QString& t) {
          col.Caption = t;
          changed = true;
        });
      // Headings are changed in the column data, so the grid is bound again, once, and only if one
      // changed.
      if (changed) grid->ReBind();
    }
  }
  for (ActiveBar* bar : window->findChildren<ActiveBar*>())
    for (Band* band : bar->bands())
      for (Tool* tool : band->tools()) {
        tradotto(tool->Caption(), [tool](const QString& t) { tool->SetCaption(t); });
        tradotto(tool->ToolTipText(), [tool](const QString& t) { tool->SetToolTipText(t); });
      }
}
