#include "platform/forms/DataGrid.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSet>
#include <QStyle>

#include "platform/sys/Format.h"

namespace morvo {

namespace {

// A heading measured once for its text: the view asks for every heading's size
// whenever a column is resized, a row comes or the grid is shown or hidden, and each
// answer lays out the text again. The answer depends only on the text, the font, the
// style and the sort arrow, so it is kept until one of those changes.
class IntestazioneGriglia : public QHeaderView {
 public:
  IntestazioneGriglia(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {}

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override {
    ensurePolished();
    const bool freccia = isSortIndicatorShown();
    if (freccia != freccia_) {
      misure_.clear();
      freccia_ = freccia;
    }
    const QString testo = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    auto it = misure_.constFind(testo);
    if (it != misure_.constEnd()) return *it;
    const QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    misure_.insert(testo, s);
    return s;
  }
  bool viewportEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) misure_.clear();
    return QHeaderView::viewportEvent(e);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) misure_.clear();
    QHeaderView::changeEvent(e);
  }

 private:
  mutable QHash<QString, QSize> misure_;
  mutable bool freccia_ = false;
};

}  // namespace

RecordsetModel::RecordsetModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !grid_->source_) return 0;
  return rows_ + (grid_->AllowAddNew ? 1 : 0);
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return int(grid_->columns_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !grid_->source_) return QVariant();
  const auto& rs = grid_->source_->Recordset();
  if (!rs || !rs->IsOpen()) return QVariant();
  if (index.row() >= rows_) return QVariant();  // the new line
  const GridColumn& c = grid_->columns_[index.column()];
  if (role == Qt::TextAlignmentRole) {
    switch (c.Alignment) {
      case dbgRight: return int(Qt::AlignRight | Qt::AlignVCenter);
      case dbgCenter: return int(Qt::AlignCenter);
      case dbgLeft: return int(Qt::AlignLeft | Qt::AlignVCenter);
      default: return QVariant();
    }
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
  const int f = grid_->fieldOf(index.column());
  if (f < 0) return QVariant();
  QVariant v;
  try {
    v = rs->ValueAt(index.row() + 1, f);
  } catch (const MorvoError&) {
    return QVariant();
  }
  if (role == Qt::EditRole) return v;
  if (!c.TextFalse.isEmpty() || !c.TextTrue.isEmpty()) return v.toInt() != 0 ? c.TextTrue : c.TextFalse;
  // An amount is shown from the digits the server keeps, not from its nearest double.
  if (!c.NumberFormat.isEmpty() && rs->FieldType(f) == db::adNumeric) {
    try {
      v = rs->ExactValueAt(index.row() + 1, f);
    } catch (const MorvoError&) {
      return QVariant();
    }
  }
  return Format(v, c.NumberFormat);
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !grid_->source_) return false;
  const auto& rs = grid_->source_->Recordset();
  const int f = grid_->fieldOf(index.column());
  if (!rs || f < 0) return false;
  QVariant v = value;
  // The window's rules see the row the cell belongs to, not another the recordset
  // stands on.
  if (index.row() < rows_) {
    try {
      if (rs->AbsolutePosition() != index.row() + 1) rs->SetAbsolutePosition(index.row() + 1);
    } catch (const MorvoError& e) {
      emit grid_->source_->Error(e.number(), e.description());
      return false;
    }
  }
  if (grid_->BeforeColUpdate && !grid_->BeforeColUpdate(index.column(), v)) return false;
  if (index.row() >= rows_) {
    emit grid_->NuovaRiga(index.column(), v);
    return true;
  }
  try {
    if (rs->AbsolutePosition() != index.row() + 1) rs->SetAbsolutePosition(index.row() + 1);
    rs->SetValue(f, v);
  } catch (const MorvoError& e) {
    emit grid_->source_->Error(e.number(), e.description());
    return false;
  }
  emit dataChanged(index, index);
  emit grid_->AfterColUpdate(index.column());
  return true;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (o == Qt::Horizontal && section < grid_->columns_.size()) return grid_->columns_[section].Caption;
  return QVariant();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (grid_->AllowUpdate && index.isValid() && !grid_->columns_[index.column()].Locked) f |= Qt::ItemIsEditable;
  return f;
}

void RecordsetModel::reload() {
  beginResetModel();
  const auto& rs = grid_->source_ ? grid_->source_->Recordset() : nullptr;
  // A list still coming shows the rows that have come; the others follow (grow).
  rows_ = rs && rs->IsOpen() ? rs->FetchedCount() : 0;
  endResetModel();
}

void RecordsetModel::grow() {
  const auto& rs = grid_->source_ ? grid_->source_->Recordset() : nullptr;
  const int n = rs && rs->IsOpen() ? rs->FetchedCount() : 0;
  if (n <= rows_) return;
  beginInsertRows(QModelIndex(), rows_, n - 1);
  rows_ = n;
  endInsertRows();
}

// ---------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent, const QString& name) : QTableView(parent), model_(new RecordsetModel(this)) {
  setObjectName(name);
  // The headings the view makes of its own, with the same settings, measured once each.
  for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
    QHeaderView* was = o == Qt::Horizontal ? horizontalHeader() : verticalHeader();
    auto* h = new IntestazioneGriglia(o, this);
    h->setSectionsClickable(was->sectionsClickable());
    h->setHighlightSections(was->highlightSections());
    h->setDefaultAlignment(was->defaultAlignment());
    if (o == Qt::Horizontal)
      setHorizontalHeader(h);
    else
      setVerticalHeader(h);
  }
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(20);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& cur, const QModelIndex&) { syncToRecordset(cur); });
}

void DataGrid::SetDataSource(DataControl* dc) {
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = dc;
  if (source_) {
    connect(source_, &DataControl::RecordsetChanged, this, [this] { ReBind(); });
    connect(source_, &DataControl::MoveComplete, this, [this](int reason) {
      if (reason == db::adRsnFetchProgress || reason == db::adRsnFetchComplete) {
        model_->grow();
        // A found row that could not go to the top while the rows below it were still
        // coming goes there once they have come.
        if (cima_.isValid() && currentIndex().row() == cima_.row()) {
          scrollTo(cima_, QAbstractItemView::PositionAtTop);
          if (rowAt(0) == cima_.row()) cima_ = QPersistentModelIndex();
        } else {
          cima_ = QPersistentModelIndex();
        }
        return;
      }
      editorSenzaRiga(reason);
      if (reason == db::adRsnAddNew || reason == db::adRsnDelete || reason == db::adRsnRequery ||
          reason == db::adRsnUpdate || reason == db::adRsnUndoAddNew || reason == db::adRsnResynch)
        model_->reload();
      syncFromRecordset();
    });
  }
  ReBind();
}

void DataGrid::SetColumns(const QVector<GridColumn>& c) {
  columns_ = c;
  ReBind();
}

GridColumn& DataGrid::Column(int i) {
  if (i < 0 || i >= columns_.size()) throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("DataGrid"), ErrorText(ERR_SUBSCRIPT));
  return columns_[i];
}

int DataGrid::fieldOf(int col) const {
  if (!source_ || !source_->Recordset() || col < 0 || col >= columns_.size()) return -1;
  const auto& rs = source_->Recordset();
  return rs->IsOpen() ? rs->FieldIndex(columns_[col].DataField) : -1;
}

namespace {

// The width a column shows at: the design's, or what its heading and a value of a
// fixed shape need.
// A column of an article's, a job order's or a product's code.
bool colonnaCodice(const GridColumn& c) {
  static const QSet<QString> codici{QStringLiteral("CODICE"), QStringLiteral("CODICE1"), QStringLiteral("CODPROD"), QStringLiteral("CODDES")};
  return codici.contains(c.DataField.trimmed().toUpper());
}

int larghezzaColonna(const DataGrid& grid, const GridColumn& c, int i) {
  int w = qMax(1, c.Width / 15);
  if (!c.Visible) return w;
  // A heading is read whole, however narrow the design drew its column.
  w = qMax(w, grid.horizontalHeader()->sectionSizeHint(i));
  // So is a value of a fixed shape (a date "10-01-25"): every place a digit.
  const QString& f = c.NumberFormat;
  if (!f.isEmpty() && !f.contains(QLatin1Char(',')) &&
      (f.contains(QLatin1Char('-')) || f.contains(QLatin1Char('/')) || f.contains(QLatin1Char(':'))))
    w = qMax(w, grid.larghezzaFissa(f));
  // An amount is never cut ("2.000,00" shown as "2...."): the column is as wide as the
  // widest value of the rows that have come, a screenful or two of them measured.
  else if (!f.isEmpty() && (f.contains(QLatin1Char('#')) || f.contains(QLatin1Char('0'))))
    w = qMax(w, grid.larghezzaValori(i));
  // So is a code ("CM-0001-ABC" shown as "CM-..."): the user picks rows by it.
  else if (colonnaCodice(c))
    w = qMax(w, grid.larghezzaValori(i));
  return w;
}

}  // namespace

int DataGrid::larghezzaValori(int col) const {
  const int rows = qMin(model_->rowCount(), 200);
  const QFontMetrics fm = fontMetrics();
  int w = 0;
  for (int r = 0; r < rows; ++r)
    w = qMax(w, fm.horizontalAdvance(model_->data(model_->index(r, col), Qt::DisplayRole).toString()));
  return w == 0 ? 0 : w + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
}

int DataGrid::larghezzaFissa(const QString& formato) const {
  // Measured once for a format, the font and the style: a grid is bound again at every
  // recordset it is given.
  if (font() != fontFisse_ || style() != stileFisse_) {
    fisse_.clear();
    fontFisse_ = font();
    stileFisse_ = style();
  }
  const auto it = fisse_.constFind(formato);
  if (it != fisse_.constEnd()) return *it;
  QString sample = formato;
  for (QChar& ch : sample)
    if (ch.isLetterOrNumber() || ch == QLatin1Char('#')) ch = QLatin1Char('0');
  const int w = fontMetrics().horizontalAdvance(sample) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
  fisse_.insert(formato, w);
  return w;
}

void DataGrid::ReBind() {
  if (columns_.isEmpty() && source_ && source_->Recordset() && source_->Recordset()->IsOpen()) {
    const auto& rs = source_->Recordset();
    for (int i = 0; i < rs->FieldCount(); ++i) {
      GridColumn c;
      c.Caption = c.DataField = rs->FieldName(i);
      columns_.append(c);
    }
  }
  model_->reload();
  for (int i = 0; i < columns_.size(); ++i) {
    setColumnHidden(i, !columns_[i].Visible);
    setColumnWidth(i, larghezzaColonna(*this, columns_[i], i));
  }
  syncFromRecordset();
}

void DataGrid::syncFromRecordset() {
  if (syncing_ || !source_ || !source_->Recordset() || !source_->Recordset()->IsOpen()) return;
  const int pos = source_->Recordset()->AbsolutePosition();
  syncing_ = true;
  if (pos >= 1) {
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = model_->index(pos - 1, col);
    // A row the program moved to out of sight (a search) shows at the top, with what
    // follows it below; a move within sight scrolls nothing.
    // A hidden grid scrolls nothing: its rows are not laid out for the question.
    const bool visibile = isVisible();
    const QRect r = visibile ? visualRect(target) : QRect();
    const bool inSight = r.isValid() && r.top() >= 0 && r.bottom() <= viewport()->height();
    setCurrentIndex(target);
    cima_ = QPersistentModelIndex();
    if (!inSight && visibile) {
      scrollTo(target, QAbstractItemView::PositionAtTop);
      if (rowAt(0) != target.row()) cima_ = target;
    }
  } else {
    selectionModel()->clearCurrentIndex();
  }
  syncing_ = false;
}

bool DataGrid::IsNewLine(int row0) const { return AllowAddNew && row0 >= model_->rows_; }

void DataGrid::syncToRecordset(const QModelIndex& cur) {
  if (syncing_ || !cur.isValid() || !source_ || !source_->Recordset()) return;
  if (IsNewLine(cur.row())) return;
  const auto& rs = source_->Recordset();
  if (rs->AbsolutePosition() == cur.row() + 1) return;
  syncing_ = true;
  try {
    source_->CommitBound();
    rs->SetAbsolutePosition(cur.row() + 1);
  } catch (const MorvoError& e) {
    emit source_->Error(e.number(), e.description());
  }
  syncing_ = false;
}

int DataGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : 0; }
void DataGrid::SetCol(int c) {
  const int row = currentIndex().isValid() ? currentIndex().row() : 0;
  setCurrentIndex(model_->index(row, c));
}
int DataGrid::LeftCol() const { return columnAt(0) < 0 ? 0 : columnAt(0); }
void DataGrid::SetLeftCol(int c) {
  if (c >= 0 && c < columns_.size()) scrollTo(model_->index(rowAt(0) < 0 ? 0 : rowAt(0), c), QAbstractItemView::PositionAtTop);
}

QString DataGrid::CellText(int row, int col) const {
  return model_->data(model_->index(row - 1, col), Qt::DisplayRole).toString();
}

bool DataGrid::DataChanged() const { return state() == QAbstractItemView::EditingState; }

int DataGrid::EditRow() const { return editing_.isValid() && indexWidget(editing_) ? editing_.row() : -1; }

void DataGrid::CommitEdit() {
  // Written once: the rules the writing runs may ask for it again.
  if (committing_ || state() != QAbstractItemView::EditingState) return;
  QWidget* editor = editing_.isValid() ? indexWidget(editing_) : nullptr;
  if (!editor) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DataGrid::CancelEdit() {
  QWidget* editor = editing_.isValid() ? indexWidget(editing_) : nullptr;
  if (!editor) return;
  const bool focused = editor->isAncestorOf(QApplication::focusWidget()) || editor == QApplication::focusWidget();
  closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  if (focused) setFocus();
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool r = QTableView::edit(index, trigger, event);
  if (r && state() == QAbstractItemView::EditingState && indexWidget(index)) editing_ = index;
  return r;
}

void DataGrid::commitData(QWidget* editor) {
  if (committing_) return;
  committing_ = true;
  QTableView::commitData(editor);
  committing_ = false;
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  // The next cell's editor (Tab) took its place, or none is open.
  if (!editing_.isValid() || !indexWidget(editing_)) editing_ = QPersistentModelIndex();
}

void DataGrid::editorSenzaRiga(int reason) {
  if (committing_ || reason == db::adRsnFirstChange) return;
  if (!editing_.isValid() || !indexWidget(editing_)) return;
  const auto& rs = source_ ? source_->Recordset() : nullptr;
  const bool righe = reason == db::adRsnAddNew || reason == db::adRsnDelete || reason == db::adRsnRequery ||
                     reason == db::adRsnUndoAddNew || reason == db::adRsnResynch || reason == db::adRsnClose;
  const bool lasciata = !rs || !rs->IsOpen() || (!IsNewLine(editing_.row()) && rs->AbsolutePosition() != editing_.row() + 1);
  if (righe || lasciata) CancelEdit();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  static const QMetaMethod doppio = QMetaMethod::fromSignal(&QAbstractItemView::doubleClicked);
  const QPersistentModelIndex i = indexAt(e->position().toPoint());
  if (!i.isValid() || e->button() != Qt::LeftButton || !isSignalConnected(doppio)) {
    QTableView::mouseDoubleClickEvent(e);
    return;
  }
  // What was typed goes into its own row first; then the grid and its recordset stand
  // on the row clicked, the one the window opens.
  CommitEdit();
  if (i.isValid() && !IsNewLine(i.row()) && currentIndex().row() != i.row()) setCurrentIndex(model_->index(i.row(), i.column()));
  e->accept();
  if (i.isValid()) emit doubleClicked(i);
}

}  // namespace morvo
