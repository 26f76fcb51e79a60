/*
 * Holds the variant quantities in a table of cells and lets the user edit them in a grid.
 * Costruisci puts row labels in column 0 and variant captions from column 1 on. The model reads
 * and writes that table in place through a pointer it does not own; the view adds column widths,
 * two sizes and the closing of an open editor. After a change to the table made outside the model,
 * SetCelle or Refresh must be called so that the view reads it again.
 */
#include "stock/windows/frmSeekA/GridVar.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

#include "core/engine/MdDiz.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
// Twips of the window designs, 15 a pixel.
constexpr int px(int twips) { return twips / 15; }
}  // namespace

// A comma counts as the decimal point, so "2,5" gives 2.5. Grouped digits do not parse: "1.234,5"
// becomes "1.234.5" and gives 0. Negative numbers pass through.
double QuantitaCella(const QVariant& value) {
  if (value.isNull()) return 0;
  if (value.typeId() != QMetaType::QString) return value.toDouble();
  QString t = value.toString().trimmed();
  if (t.isEmpty()) return 0;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double d = t.toDouble(&ok);
  return ok ? d : 0;
}

CelleVarianti CelleVarianti::Costruisci(const QStringList& prima, const QStringList& seconda, bool varvarqta) {
  CelleVarianti c;
  // One column more than there are variants, for the row labels: 3 variants ask for 4 columns,
  // within the limits. Variants beyond the largest size are dropped; with `varvarqta` the smallest
  // width and one row are used whatever the lists hold.
  const int cols = varvarqta ? kMinColonne : std::clamp(int(prima.size()) + 1, kMinColonne, kMaxColonne);
  c.righe = varvarqta ? 1 : std::clamp(int(seconda.size()), 1, kMaxRighe);
  c.colonne = QStringList(cols, QString());
  // value() gives an empty caption past the end of the list, which marks the column as taking no
  // quantity.
  for (int i = 1; i < cols; ++i) c.colonne[i] = prima.value(i - 1).trimmed();
  c.celle = QVector<QVector<QVariant>>(c.righe, QVector<QVariant>(cols, 0));
  for (int r = 0; r < c.righe; ++r) c.celle[r][0] = varvarqta ? QString() : seconda.value(r).trimmed();
  return c;
}

// value() returns an empty QVariant for an index outside the table, so such a cell counts as 0.
double CelleVarianti::Quantita(int r, int c) const { return QuantitaCella(celle.value(r).value(c)); }

int CelleVarianti::UltimaColonna() const {
  int last = 0;
  // Stops at the first gap: captions A, B, empty, C give 2, and C is not reached. 0 means no
  // variant column.
  for (int c = 1; c < Colonne() && !colonne[c].isEmpty(); ++c) last = c;
  return last;
}

QVector<CelleVarianti::Cella> CelleVarianti::Piene() const {
  QVector<Cella> out;
  for (int c = 1; c <= UltimaColonna(); ++c)
    for (int r = 0; r < righe; ++r) {
      const double q = Quantita(r, c);
      // Goes down each column before the next one. Zero and negative cells are left out.
      if (q > 0) out.append({r, c, colonne[c], righe > 1 ? Riga(r) : QString(), q});
    }
  return out;
}

double CelleVarianti::Totale() const {
  double t = 0;
  // Built on Piene(), so the total covers exactly the cells that the stock check is asked about.
  for (const Cella& c : Piene()) t += c.quantita;
  return t;
}

QVector<QVariant> CelleVarianti::Vx() const {
  QVector<QVariant> vx(9);
  // Reads the first row only, with column 1 in slot 0, and at most nine columns. A zero cell
  // leaves its slot an invalid QVariant.
  const int last = std::min(UltimaColonna(), 9);
  for (int c = 1; c <= last; ++c)
    if (Quantita(0, c) != 0) vx[c - 1] = Quantita(0, c);
  return vx;
}

// ---- The model: the grid's read and write-back of the cell array ------------------

void ModelloVarianti::SetCelle(CelleVarianti* celle) {
  beginResetModel();
  celle_ = celle;
  endResetModel();
}

void ModelloVarianti::Aggiorna() {
  beginResetModel();
  endResetModel();
}

int ModelloVarianti::rowCount(const QModelIndex& parent) const {
  // A valid parent has no rows, as the Qt models require of a flat table.
  return parent.isValid() || !celle_ ? 0 : celle_->righe;
}

int ModelloVarianti::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !celle_ ? 0 : celle_->Colonne();
}

QVariant ModelloVarianti::data(const QModelIndex& index, int role) const {
  if (!celle_ || !index.isValid()) return QVariant();
  const QVariant v = celle_->celle.value(index.row()).value(index.column());
  if (role == Qt::TextAlignmentRole) return index.column() == 0 ? QVariant() : QVariant(Qt::AlignCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
  if (index.column() == 0) return v;
  return Format(QuantitaCella(v), QString());
}

bool ModelloVarianti::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!celle_ || !index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
  const int r = index.row(), c = index.column();
  // Noted before the cell is cleared: typing 5 under no caption stores 0 and raises the signal,
  // while a blank stores 0 silently.
  const bool typed = !value.toString().trimmed().isEmpty();
  // A column without caption takes no quantity; a blank or unreadable text is 0.
  if (celle_->colonne.value(c).isEmpty()) {
    celle_->celle[r][c] = 0;
    emit dataChanged(index, index);
    if (typed) emit ColonnaSenzaVariante(r, c);
    return true;
  }
  celle_->celle[r][c] = QuantitaCella(value);
  emit dataChanged(index, index);
  return true;
}

QVariant ModelloVarianti::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole || !celle_) return QVariant();
  if (o == Qt::Horizontal) return celle_->colonne.value(section);
  return QVariant();
}

Qt::ItemFlags ModelloVarianti::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Columns without caption are editable too; setData turns their input back to 0.
  if (index.column() > 0) f |= Qt::ItemIsEditable;
  return f;
}

// ---- The grid ----------------------------------------------------------------------

GridVar::GridVar(QWidget* parent) : QTableView(parent), model_(new ModelloVarianti(this)) {
  setObjectName(QStringLiteral("GridVar"));
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->hide();
  // Message 236 once the typed text has gone back to 0: a box shown while the cell
  // closes its editor would lose the grid's focus.
  connect(model_, &ModelloVarianti::ColonnaSenzaVariante, this,
          [this](int, int) { MsgBox(DizionMsg(236), vbExclamation, QStringLiteral("Morvo")); }, Qt::QueuedConnection);
}

void GridVar::SetCelle(CelleVarianti* celle) {
  model_->SetCelle(celle);
  colonneLarghe();
}

void GridVar::Refresh() {
  model_->Aggiorna();
  colonneLarghe();
}

void GridVar::colonneLarghe() {
  const CelleVarianti* c = model_->Celle();
  if (!c) return;
  // Column 0 is widened only with several rows, when its labels tell the rows apart. Run after
  // each model reset, since the column count may have changed.
  if (c->righe > 1) setColumnWidth(0, px(2000));
  for (int i = 1; i < c->Colonne(); ++i) setColumnWidth(i, px(1100));
}

void GridVar::CommitPending() {
  if (state() != QAbstractItemView::EditingState) return;
  // Moving off the cell writes the typed text back, as a row move did.
  const QModelIndex at = currentIndex();
  // Any other cell of the same row will do: column 0, or column 1 when already in 0. The second
  // move puts the user back.
  setCurrentIndex(model_->index(at.row(), at.column() == 0 ? 1 : 0));
  setCurrentIndex(at);
}

void GridVar::PrimaColonna() {
  if (model_->rowCount() > 0 && model_->columnCount() > 1) setCurrentIndex(model_->index(0, 1));
  setFocus();
}

void GridVar::SetListaArticoli(QWidget* list, DataControl* dc) {
  lista_ = list;
  datLista_ = dc;
}

void GridVar::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  QRect g = geometry();
  // Switches between two sizes with the same bottom edge: top 244 with height 82, and top 82 with
  // height 244, both ending at 326 pixels. Any other height goes to the low form first.
  if (g.height() != px(1230)) {
    // setTop() keeps the bottom edge and so alters the height; setHeight() has to come after it.
    g.setTop(px(3660));
    g.setHeight(px(1230));
    if (lista_) lista_->show();
    if (datLista_) datLista_->setEnabled(true);
  } else {
    g.setTop(px(1230));
    g.setHeight(px(3660));
    if (lista_) lista_->hide();
    if (datLista_) datLista_->setEnabled(false);
  }
  setGeometry(g);
  setFocus();
}
