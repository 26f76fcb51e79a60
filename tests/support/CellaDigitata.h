#pragma once
// A cell of a grid typed into as a user does: the cell made current, its editor
// opened, the text typed over what it held, then Enter; `eventi` lets the events run
// between the steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "platform/forms/DataGrid.h"

namespace morvo::test {

inline void DigitaCella(DataGrid* g, int row, int col, const QString& testo, const std::function<void()>& eventi) {
  const QModelIndex i = g->model()->index(row, col);
  ASSERT_TRUE(i.isValid()) << row << "," << col;
  g->setFocus();
  g->setCurrentIndex(i);
  eventi();
  g->edit(i);
  eventi();
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(e) << "no cell editor";
  e->selectAll();
  QTest::keyClicks(e, testo);
  QTest::keyClick(e, Qt::Key_Return);
  eventi();
}

}  // namespace morvo::test
