#pragma once
// The words of a window as its glossary translates them (DizionGlossario): the
// texts the glossary looks at, and the two checks a window test makes of them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QVector>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdGlossario.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataGrid.h"

namespace morvo::test {

// The texts of a window the glossary looks at, with where each stands: labels,
// buttons, frames, tabs, tool-tips, tools and the headings of the visible grid
// columns. The entries of lists come from the dictionary's coded values, not from
// the glossary. A text with no letter (".", "...", "<>") needs no words.
inline QStringList TestiFinestra(QWidget* window) {
  QStringList out;
  const auto add = [&](const QString& where, const QString& text) {
    if (text.trimmed().contains(QRegularExpression(QStringLiteral("\\p{L}")))) out << where + QLatin1Char('\t') + text.trimmed();
  };
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    const QString n = w->objectName();
    add(n + QStringLiteral(" tip"), w->toolTip());
    if (auto* l = qobject_cast<QLabel*>(w)) add(n, l->text());
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) add(n, b->text());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) add(n, g->title());
    else if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) add(n + QStringLiteral(" tab"), t->tabText(i));
    else if (auto* grid = qobject_cast<DataGrid*>(w))
      for (const GridColumn& c : grid->Columns())
        if (c.Visible) add(n + QStringLiteral(" column"), c.Caption);
  }
  for (ActiveBar* bar : window->findChildren<ActiveBar*>())
    for (Band* band : bar->bands())
      for (Tool* tool : band->tools()) {
        add(bar->objectName() + QStringLiteral(" ") + tool->Name(), tool->Caption());
        add(bar->objectName() + QStringLiteral(" ") + tool->Name() + QStringLiteral(" tip"), tool->ToolTipText());
      }
  return out;
}

// The glossary of these messages: each Italian line and its line in column `column`
// (2 English, 3 Spanish, 4 Arabic).
inline QHash<QString, QString> Glossario(const QVector<int>& messages, const QString& column) {
  QHash<QString, QString> g;
  const QString kept = IdxLingua;
  for (int n : messages) {
    const QStringList it = DizionMsgItaliano(n).split('\n');
    IdxLingua = column;
    const QStringList other = DizionMsg(n).split('\n');
    IdxLingua = kept;
    EXPECT_EQ(it.size(), other.size()) << "message " << n << " in column " << column.toStdString();
    for (int i = 0; i < it.size() && i < other.size(); ++i)
      if (!it[i].trimmed().isEmpty() && !g.contains(it[i].trimmed())) g.insert(it[i].trimmed(), other[i].trimmed());
  }
  return g;
}

// Every design text of `window` is a line of the glossary.
inline void OgniTestoNelGlossario(QWidget* window, const QVector<int>& messages) {
  const QHash<QString, QString> g = Glossario(messages, QStringLiteral("2"));
  for (const QString& t : TestiFinestra(window)) {
    const QString text = t.section('\t', 1);
    EXPECT_TRUE(g.contains(text)) << window->objectName().toStdString() << ": " << t.toStdString();
  }
}

// No text `window` shows is an Italian line of the glossary whose translation in
// `column` differs: the window is in the user's language.
inline void NessunTestoItaliano(QWidget* window, const QVector<int>& messages, const QString& column) {
  const QHash<QString, QString> g = Glossario(messages, column);
  for (const QString& t : TestiFinestra(window)) {
    const QString text = t.section('\t', 1);
    const auto it = g.constFind(text);
    EXPECT_FALSE(it != g.constEnd() && *it != text) << window->objectName().toStdString() << " in column " << column.toStdString()
                                                    << ": " << t.toStdString();
  }
}

}  // namespace morvo::test
