/*
 * Draws a "..." button in chosen columns of the grid's current row, reports a click on it as a
 * signal, and edits cells as plain text. Painting, click testing and the rectangle given to
 * callers share one geometry, so the drawn button and its active area coincide. Typed text reaches
 * the model only after the optional check accepts it.
 */
#include "articles/windows/CelleGriglia.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "platform/forms/DataGrid.h"

using namespace morvo;

// The grid is the parent and so destroys the delegate, which setItemDelegate does not own. Its
// selection model must exist by now, because the repaint is connected to that object.
CelleGriglia::CelleGriglia(DataGrid* grid, const QSet<int>& bottoni) : QStyledItemDelegate(grid), grid_(grid), bottoni_(bottoni) {
  grid->setItemDelegate(this);
  // The button follows the current row.
  connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid->viewport(), [grid] { grid->viewport()->update(); });
}

// QRect's right edge is inclusive, hence the + 1: with right 99 and height 18 the button is 18
// wide and covers 82 to 99.
QRect CelleGriglia::bottone(const QRect& cell) const {
  const int w = qMin(cell.height(), 22);
  return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

QRect CelleGriglia::RettangoloBottone(int col) const {
  const QModelIndex cur = grid_->currentIndex();
  if (!BottoniAttivi || !bottoni_.contains(col) || !cur.isValid()) return QRect();
  return bottone(grid_->visualRect(grid_->model()->index(cur.row(), col)));
}

void CelleGriglia::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(p, option, index);
  if (!BottoniAttivi || !bottoni_.contains(index.column()) || index.row() != grid_->currentIndex().row()) return;
  QStyleOptionButton b;
  b.rect = bottone(option.rect);
  b.text = QStringLiteral("...");
  b.state = QStyle::State_Enabled | QStyle::State_Raised;
  QApplication::style()->drawControl(QStyle::CE_PushButton, &b, p);
}

bool CelleGriglia::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (BottoniAttivi && bottoni_.contains(index.column()) && event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton && index.row() == grid_->currentIndex().row() &&
        bottone(option.rect).contains(me->position().toPoint())) {
      emit Bottone(index.column());
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* CelleGriglia::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* e = new QLineEdit(parent);
  e->setFrame(false);
  return e;
}

void CelleGriglia::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(index.data(Qt::DisplayRole).toString());
}

void CelleGriglia::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* e = qobject_cast<QLineEdit*>(editor);
  if (!e) return;
  const QString text = e->text();
  // A cell left as it was shown changes nothing.
  if (text == index.data(Qt::DisplayRole).toString()) return;
  // The check finds the text already in value, so without a check, or when it leaves value alone,
  // the typed text is stored.
  QVariant value = text;
  if (Verifica && !Verifica(index.column(), text, value)) return;
  model->setData(index, value, Qt::EditRole);
}
