#include <gtest/gtest.h>

#include <QBrush>
#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>
#include <QTreeWidget>

#include "lookup/windows/frmDetPnf.h"

namespace {

// The tree's nodes as its callers fill it: texts, the picture every node shares, the
// mark of a node that takes children, and the refusals (a key taken, a parent unknown).
TEST(DetPnf, NodesByKeyUnderTheirParents) {
  frmDetPnf w;
  EXPECT_TRUE(w.Aggiungi("R", "", "radice", true));
  EXPECT_TRUE(w.Aggiungi("R/1", "R", "prima riga", false));
  EXPECT_TRUE(w.Aggiungi("R/2", "R", "seconda riga", true));
  EXPECT_TRUE(w.Aggiungi("R/2/1", "R/2", "sotto la seconda", false));
  EXPECT_FALSE(w.Aggiungi("R/1", "R", "di nuovo"));
  EXPECT_FALSE(w.Aggiungi("X/1", "X", "senza padre"));
  w.Espandi("R");
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  QTreeWidgetItem* r = w.TreeView1->topLevelItem(0);
  ASSERT_EQ(r->childCount(), 2);
  EXPECT_TRUE(r->isExpanded());
  EXPECT_EQ(r->child(1)->child(0), w.Nodo("R/2/1"));
  EXPECT_EQ(w.Nodo("R/1")->text(0), QString("prima riga"));
  EXPECT_EQ(r->data(0, Qt::UserRole).toBool(), true);
  EXPECT_EQ(w.Nodo("R/1")->data(0, Qt::UserRole).toBool(), false);
  EXPECT_FALSE(w.Nodo("R/1")->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(r->icon(0).isNull());
  EXPECT_EQ(r->icon(0).cacheKey(), w.Nodo("R/2/1")->icon(0).cacheKey());
  // What the view reads is the node's.
  const QModelIndex primo = w.TreeView1->model()->index(0, 0, w.TreeView1->model()->index(0, 0));
  EXPECT_EQ(primo.data(Qt::DisplayRole).toString(), QString("prima riga"));
  EXPECT_FALSE(primo.data(Qt::DecorationRole).value<QIcon>().isNull());
  w.Svuota();
  EXPECT_EQ(w.TreeView1->topLevelItemCount(), 0);
  EXPECT_EQ(w.Nodo("R"), nullptr);
  EXPECT_TRUE(w.Aggiungi("R", "", "di nuovo"));
}

// A value set on a node already in the tree is what the node and the view give back
// afterwards, and the view hears of the change; setting the value it has is no change.
TEST(DetPnf, ValuesSetOnANodeInTheTree) {
  QPixmap rosso(8, 8);
  rosso.fill(Qt::red);
  const QIcon propria(rosso);
  struct Caso {
    const char* nome;
    int ruolo;
    QVariant valore;
    bool cambia;
  };
  const Caso casi[] = {
      {"the text", Qt::DisplayRole, QString("nuovo testo"), true},
      {"the same text", Qt::DisplayRole, QString("nodo"), false},
      {"the text as edited", Qt::EditRole, QString("modificato"), true},
      {"the mark, another value", Qt::UserRole, QString("dato"), true},
      {"the same mark", Qt::UserRole, true, false},
      {"a picture of its own", Qt::DecorationRole, propria, true},
      {"a colour", Qt::ForegroundRole, QBrush(Qt::blue), true},
      {"a tip", Qt::ToolTipRole, QString("suggerimento"), true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    frmDetPnf w;
    ASSERT_TRUE(w.Aggiungi("R", "", "radice", true));
    ASSERT_TRUE(w.Aggiungi("R/1", "R", "nodo", true));
    w.Espandi("R");
    QTreeWidgetItem* n = w.Nodo("R/1");
    const QIcon condivisa = n->icon(0);
    QSignalSpy cambi(w.TreeView1->model(), &QAbstractItemModel::dataChanged);
    n->setData(0, c.ruolo, c.valore);
    EXPECT_EQ(cambi.count(), c.cambia ? 1 : 0);
    const QModelIndex i = w.TreeView1->model()->index(0, 0, w.TreeView1->model()->index(0, 0));
    if (c.ruolo == Qt::DecorationRole) {
      EXPECT_EQ(n->icon(0).cacheKey(), propria.cacheKey());
      EXPECT_EQ(i.data(c.ruolo).value<QIcon>().cacheKey(), propria.cacheKey());
    } else {
      EXPECT_EQ(n->data(0, c.ruolo), c.valore);
      EXPECT_EQ(i.data(c.ruolo), c.valore);
      // The other values stay.
      EXPECT_EQ(n->icon(0).cacheKey(), condivisa.cacheKey());
    }
    if (c.ruolo != Qt::DisplayRole && c.ruolo != Qt::EditRole) EXPECT_EQ(n->text(0), QString("nodo"));
    if (c.ruolo != Qt::UserRole) EXPECT_EQ(n->data(0, Qt::UserRole).toBool(), true);
  }
}

}  // namespace
