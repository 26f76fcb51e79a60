#pragma once
// What a window shows cut, as the user sees it laid out: a tool bar narrower than its
// tools (its last tools behind the arrow), a list of a tool bar narrower than its
// widest entry and a code in a grid's column narrower than
// the code ("CM-..."). One line a finding, naming the control; empty when nothing is cut.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

#include "platform/forms/DataGrid.h"

namespace morvo::test {

// The main window on the screen of an office workstation (1600 x 1000), whatever the
// test's own screen: a window opened in it has the room a user's has.
inline void PostoDiLavoro(QWidget* principale) {
  principale->setWindowState(Qt::WindowNoState);
  principale->setGeometry(0, 0, 1600, 1000);
}

inline QStringList Tagli(QWidget* finestra) {
  QStringList out;
  for (QToolBar* t : finestra->findChildren<QToolBar*>()) {
    if (!t->isVisibleTo(finestra) || !t->isVisible()) continue;
    const int bisogno = t->sizeHint().width();
    if (t->width() < bisogno)
      out << QStringLiteral("tool bar %1 cut (%2 of %3 px)")
                 .arg(t->parentWidget() ? t->parentWidget()->objectName() + QLatin1Char('/') + t->objectName() : t->objectName())
                 .arg(t->width())
                 .arg(bisogno);
  }
  for (QToolBar* t : finestra->findChildren<QToolBar*>()) {
    if (!t->isVisibleTo(finestra) || !t->isVisible()) continue;
    for (QComboBox* c : t->findChildren<QComboBox*>()) {
      if (!c->isVisible()) continue;
      // The room the box gives its text: its width less the frame and the arrow.
      QStyleOptionComboBox o;
      o.initFrom(c);
      o.editable = c->isEditable();
      const QRect testo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
      for (int i = 0; i < c->count(); ++i)
        if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > testo.width()) {
          out << QStringLiteral("tool bar %1 list %2 cuts \"%3\"").arg(t->objectName(), c->parentWidget()->objectName(), c->itemText(i));
          break;
        }
    }
  }
  static const QSet<QString> codici{QStringLiteral("CODICE"), QStringLiteral("CODICE1"), QStringLiteral("CODPROD"), QStringLiteral("CODDES")};
  for (DataGrid* g : finestra->findChildren<DataGrid*>()) {
    if (!g->isVisible() || !g->model()) continue;
    const QFontMetrics fm = g->fontMetrics();
    // The room a cell gives its text: its width less the margins the style draws.
    const int margini = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (int c = 0; c < g->Columns().size() && c < g->model()->columnCount(); ++c) {
      if (g->isColumnHidden(c) || !codici.contains(g->Columns()[c].DataField.trimmed().toUpper())) continue;
      for (int r = 0; r < qMin(g->model()->rowCount(), 200); ++r) {
        const QString testo = g->model()->data(g->model()->index(r, c), Qt::DisplayRole).toString();
        if (fm.horizontalAdvance(testo) + margini > g->columnWidth(c)) {
          out << QStringLiteral("%1 column %2 cuts \"%3\"").arg(g->objectName(), g->Columns()[c].Caption, testo);
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace morvo::test
