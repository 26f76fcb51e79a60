#pragma once
// The cells of a list grid whose rows are edited in place: every cell is typed as
// text and checked before its value goes into the row, and some columns carry a
// small button in the current row (a picker of the value), as the grids of the
// designs show them.
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>

namespace morvo {
class DataGrid;
}

class CelleGriglia : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Puts itself on `grid`; `bottoni` are the columns with a button.
  CelleGriglia(morvo::DataGrid* grid, const QSet<int>& bottoni);

  // The check of a typed cell: it may change the text it is given into the value
  // the row takes; false refuses it (the cell keeps the row's value).
  std::function<bool(int col, const QString& text, QVariant& value)> Verifica;
  // Whether the buttons are offered (a read-only window has none).
  bool BottoniAttivi = true;

  // Where the button of a column stands in the current row (viewport coordinates);
  // an empty rectangle when the column has none there.
  QRect RettangoloBottone(int col) const;

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 signals:
  // The button of a column was pressed in the current row.
  void Bottone(int col);

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override;

 private:
  QRect bottone(const QRect& cell) const;
  morvo::DataGrid* grid_;
  QSet<int> bottoni_;
};
