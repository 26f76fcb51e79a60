#include "lookup/windows/frmDetPnf.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {
constexpr int kTwips = 15;

// The column follows its widest node shown: the view asks each node's size at every
// layout (shown, expanded, resized) and each answer lays its text out again. A node's
// size depends only on its text, the font, the style and the picture's size (every
// node has the same picture), so each text is measured once.
class MisuraNodi : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QStyle* stile = option.widget ? option.widget->style() : nullptr;
    if (stile != stile_ || option.decorationSize != figura_ || option.font != font_ || misure_.size() > 20000) {
      misure_.clear();
      stile_ = stile;
      figura_ = option.decorationSize;
      font_ = option.font;
    }
    const QString testo = index.data(Qt::DisplayRole).toString();
    auto it = misure_.constFind(testo);
    if (it != misure_.constEnd()) return *it;
    const QSize s = QStyledItemDelegate::sizeHint(option, index);
    misure_.insert(testo, s);
    return s;
  }

 private:
  mutable QHash<QString, QSize> misure_;
  mutable const QStyle* stile_ = nullptr;
  mutable QSize figura_;
  mutable QFont font_;
};

// A node of the tree: its text, its picture (the window's, the same for every node)
// and whether it takes children kept in the node itself, not in the general store of
// values each by its role (a list of lists of values a node, made and freed with it:
// most of the making and emptying of a tree of hundreds of nodes). Any other value set
// on it goes to that store as on any node.
class NodoDettaglio : public QTreeWidgetItem {
 public:
  NodoDettaglio(const QString& testo, const QIcon& icona, bool ramo) : testo_(testo), icona_(icona), utente_(ramo) {
    setFlags(flags() & ~Qt::ItemIsEditable);
  }
  QVariant data(int column, int role) const override {
    if (column == 0) {
      if (role == Qt::DisplayRole || role == Qt::EditRole) return testo_;
      if (role == Qt::DecorationRole && !icona_.isNull()) return icona_;
      if (role == Qt::UserRole) return utente_;
    }
    return QTreeWidgetItem::data(column, role);
  }
  void setData(int column, int role, const QVariant& value) override {
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
      if (value.toString() == testo_) return;
      testo_ = value.toString();
    } else if (column == 0 && role == Qt::DecorationRole) {
      // A picture of its own: kept with its other values from now on.
      icona_ = QIcon();
      QTreeWidgetItem::setData(column, role, value);
      return;
    } else if (column == 0 && role == Qt::UserRole) {
      if (value == utente_) return;
      utente_ = value;
    } else {
      QTreeWidgetItem::setData(column, role, value);
      return;
    }
    emitDataChanged();
  }

 private:
  QString testo_;
  QIcon icona_;  // shared with the window's, not copied
  QVariant utente_;  // whether it takes children, unless its caller put another value
};

}  // namespace

frmDetPnf::frmDetPnf(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDetPnf"));
  setWindowTitle(QStringLiteral("Dettaglio Pianificazione"));
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setColumnCount(1);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setUniformRowHeights(true);
  TreeView1->setItemDelegate(new MisuraNodi(TreeView1));
  // The lines line up their columns (code, description, unit, quantity).
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  TreeView1->setFont(f);
  TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TreeView1->header()->setStretchLastSection(false);
  // The heading is hidden: the column is as wide as its nodes, and the heading's own
  // text is not measured at every layout of the column (the view lays it out at each
  // show, expansion and change of the current node).
  TreeView1->headerItem()->setSizeHint(0, QSize(1, 1));
  resize(12000 / kTwips, 8500 / kTwips);
}

void frmDetPnf::Svuota() {
  qDeleteAll(nuove_);
  nuove_.clear();
  TreeView1->clear();
  nodi_.clear();
}

void frmDetPnf::attacca() {
  if (nuove_.isEmpty()) return;
  TreeView1->addTopLevelItems(nuove_);
  nuove_.clear();
}

bool frmDetPnf::Aggiungi(const QString& chiave, const QString& padre, const QString& testo, bool ramo) {
  if (nodi_.contains(chiave)) return false;
  QTreeWidgetItem* sopra = nullptr;
  if (!padre.isEmpty()) {
    sopra = nodi_.value(padre);
    if (!sopra) return false;
  }
  // Picture 2 of the list, picture 1 when selected.
  if (icona_.isNull()) {
    icona_.addPixmap(ImageList1.ListImage(QStringLiteral("2")).pixmap(16, 16), QIcon::Normal);
    icona_.addPixmap(ImageList1.ListImage(QStringLiteral("1")).pixmap(16, 16), QIcon::Selected);
  }
  // The node is made whole before it joins the tree: each value set on a node already
  // in the tree is a change the view hears of and lays out again.
  auto* n = new NodoDettaglio(testo, icona_, ramo);
  // The roots join the tree with all their nodes at once, when the tree is first
  // expanded or shown: one insertion the view lays out, not one a node.
  if (sopra)
    sopra->addChild(n);
  else
    nuove_.append(n);
  nodi_.insert(chiave, n);
  return true;
}

void frmDetPnf::Espandi(const QString& chiave) {
  attacca();
  if (QTreeWidgetItem* n = nodi_.value(chiave)) n->setExpanded(true);
}

void frmDetPnf::showEvent(QShowEvent* e) {
  attacca();
  QDialog::showEvent(e);
}

void frmDetPnf::done(int r) {
  QPointer<frmDetPnf> vivo(this);
  setResult(r);
  hide();
  if (!vivo) return;
  if (r == QDialog::Accepted)
    emit accepted();
  else if (r == QDialog::Rejected)
    emit rejected();
  if (vivo) emit finished(r);
}

frmDetPnf::~frmDetPnf() { qDeleteAll(nuove_); }

void frmDetPnf::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmDetPnf::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The tree keeps 315 twips of the width and 765 of the height for the window's edges.
  TreeView1->setGeometry(4, 4, std::max(50, width() - 315 / kTwips), std::max(50, height() - 765 / kTwips));
}
