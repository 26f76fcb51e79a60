#pragma once
// The cell editor of the stock windows' grids: a cell is typed as text, so that the
// column tests read it as the column's type and a wrong value gets its message.
// Date cells show "dd-mm-yy"; the cells of the picker columns carry a button that
// opens the picker; upper-case columns turn what is typed into capitals.
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>

#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/DataGrid.h"
#include "platform/sys/Format.h"

namespace morvo {

class EditorCella : public QStyledItemDelegate {
 public:
  EditorCella(DataGrid* grid, QSet<int> dates, QSet<int> buttons, QSet<int> upper, std::function<void(int)> press)
      : QStyledItemDelegate(grid), grid_(grid), dates_(std::move(dates)), buttons_(std::move(buttons)),
        upper_(std::move(upper)), press_(std::move(press)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("EditorCella"));
    const int col = index.column();
    if (upper_.contains(col))
      QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      });
    if (buttons_.contains(col) && press_) {
      QAction* a = e->addAction(IconaTool(QStringLiteral("Ricerca")), QLineEdit::TrailingPosition);
      a->setObjectName(QStringLiteral("Bottone"));
      a->setToolTip(QStringLiteral("..."));
      auto press = press_;
      DataGrid* grid = grid_;
      QPointer<QLineEdit> ed(e);
      QObject::connect(a, &QAction::triggered, grid, [grid, press, col, ed] {
        // The picker writes into the row itself: the typed text is given up.
        if (ed) ed->setProperty("abbandona", true);
        QMetaObject::invokeMethod(grid, [press, col] { press(col); }, Qt::QueuedConnection);
        grid->setFocus();
      });
    }
    return e;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* e = static_cast<QLineEdit*>(editor);
    const QVariant v = index.data(Qt::EditRole);
    if (dates_.contains(index.column())) {
      const bool us = FmtData == QLatin1String("mmddyy");
      if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        e->setText(Format(v, us ? QStringLiteral("mm-dd-yy") : QStringLiteral("dd-mm-yy")));
      else
        e->setText(v.toString());
    } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
      e->setText(QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), DecimalSeparator()));
    } else {
      e->setText(v.toString());
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* e = static_cast<QLineEdit*>(editor);
    if (e->property("abbandona").toBool()) return;
    model->setData(index, e->text(), Qt::EditRole);
  }

 private:
  DataGrid* grid_;
  QSet<int> dates_, buttons_, upper_;
  std::function<void(int)> press_;
};


}  // namespace morvo
