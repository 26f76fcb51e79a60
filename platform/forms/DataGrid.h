#pragma once
// The data grid of a window: the rows of its data control's recordset, one column
// per field it shows, the current row following the recordset's cursor both ways.
#include <QFont>
#include <QHash>
#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QVector>
#include <functional>

#include "platform/forms/DataControl.h"

namespace morvo {

// Alignments of a column.
enum { dbgLeft = 0, dbgRight = 1, dbgCenter = 2, dbgGeneral = 3 };

struct GridColumn {
  QString Caption;
  QString DataField;
  int Width = 1300;           // twips, as the window designs give them (15 a pixel)
  bool Visible = true;
  bool Locked = false;
  QString NumberFormat;       // a Format pattern
  int Alignment = dbgGeneral;
  QString TextFalse, TextTrue;  // how a flag column shows 0 and 1, when given

  static GridColumn Of(const QString& caption, const QString& field, int width = 1300) {
    GridColumn c;
    c.Caption = caption;
    c.DataField = field;
    c.Width = width;
    return c;
  }
};

class DataGrid;

class RecordsetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit RecordsetModel(DataGrid* grid);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void reload();
  // Rows of a list read ahead have come: they are added at the end.
  void grow();

 private:
  friend class DataGrid;
  DataGrid* grid_;
  int rows_ = 0;  // the rows shown: those that have come
};

class DataGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget* parent = nullptr, const QString& name = QString());

  DataControl* DataSource() const { return source_; }
  void SetDataSource(DataControl* dc);
  // The columns; an empty list shows every field of the recordset.
  QVector<GridColumn>& Columns() { return columns_; }
  const QVector<GridColumn>& Columns() const { return columns_; }
  void SetColumns(const QVector<GridColumn>& c);
  GridColumn& Column(int i);
  // Applies changed column settings (captions, widths, visibility).
  void ReBind();

  bool AllowUpdate = false;
  // A last, empty line to type a new row into: what is typed there goes to the
  // NuovaRiga signal, and the window decides whether a row is made of it.
  bool AllowAddNew = false;
  bool IsNewLine(int row0) const;
  // Asked before a typed value goes into the recordset: it may change the value,
  // or refuse it (false: the cell keeps its old value).
  std::function<bool(int col, QVariant& value)> BeforeColUpdate;
  // Current column (0-based) and the first column shown.
  int Col() const;
  void SetCol(int c);
  int LeftCol() const;
  void SetLeftCol(int c);
  // The text a cell shows (column as shown, row 1-based).
  QString CellText(int row, int col) const;
  QString Tag;
  // Whether a cell holds typed text not yet in the recordset, and writing it there
  // (into the row the editor was opened on), or dropping it.
  bool DataChanged() const;
  void CommitEdit();
  void CancelEdit();
  // The row (0-based) of the open cell editor; -1 when none is open.
  int EditRow() const;
  using QTableView::edit;

 signals:
  // A cell the user typed into, after its value went into the recordset.
  void AfterColUpdate(int col);
  // A value typed into the new line (AllowAddNew).
  void NuovaRiga(int col, const QVariant& value);

 public:
  // The width a value of a fixed shape (a date format "dd-mm-yy") needs in this grid.
  int larghezzaFissa(const QString& formato) const;
  // The width the widest shown value of column `col` needs (0 with no rows).
  int larghezzaValori(int col) const;

 protected:
  // A cell editor belongs to the row it was opened on: the grid keeps which one it is,
  // writes it there, and closes it without writing when the recordset leaves that row
  // under it (a row window's arrows, a requery, a tool).
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  // A double click the window listens to (a row window) is the window's: the grid
  // stands on the row it was made on and opens no cell editor after it.
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  friend class RecordsetModel;
  void syncFromRecordset();
  void syncToRecordset(const QModelIndex& current);
  int fieldOf(int col) const;
  QPointer<DataControl> source_;
  QVector<GridColumn> columns_;
  mutable QHash<QString, int> fisse_;  // larghezzaFissa's widths, for fontFisse_ and stileFisse_
  mutable QFont fontFisse_;
  mutable const QStyle* stileFisse_ = nullptr;
  RecordsetModel* model_;
  bool syncing_ = false;
  QPersistentModelIndex cima_;
  QPersistentModelIndex editing_;  // the cell the open editor was opened on
  bool committing_ = false;        // the editor is being written into its row
  // The recordset moved or changed under an open editor: an editor whose row is
  // left, or whose rows are read again, is closed without writing.
  void editorSenzaRiga(int reason);  // a found row waiting for the rows below it to go to the top
};

}  // namespace morvo
