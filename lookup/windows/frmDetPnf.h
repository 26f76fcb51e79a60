#pragma once
// "Dettaglio Pianificazione": the tree window of planning and of the bills of
// materials. Its caller fills the tree (nodes by key under their parents' keys) and
// shows it modally; Esc closes it; node texts cannot be edited; the tree follows the
// window's size.
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QTreeWidget>

#include "platform/forms/ImageList.h"

class frmDetPnf : public QDialog {
  Q_OBJECT
 public:
  explicit frmDetPnf(QWidget* parent = nullptr);
  ~frmDetPnf() override;

  QTreeWidget* TreeView1;
  morvo::ImageList ImageList1{QStringLiteral("ImageList1")};

  // Empties the tree.
  void Svuota();
  // Adds a node under the node `padre` (empty: a root); `ramo` marks one that takes
  // children (kept as the item's user data). False when the parent key is unknown or
  // the key is taken. The nodes join TreeView1 when a node is first expanded or the
  // window is shown.
  bool Aggiungi(const QString& chiave, const QString& padre, const QString& testo, bool ramo = false);
  QTreeWidgetItem* Nodo(const QString& chiave) const { return nodi_.value(chiave); }
  void Espandi(const QString& chiave);
  // Hides the window with its result and signals, keeping its native window for the
  // next show (closing would destroy it, to be made again at every tree).
  void done(int r) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void attacca();
  QHash<QString, QTreeWidgetItem*> nodi_;
  QList<QTreeWidgetItem*> nuove_;  // roots not yet in the tree
  QIcon icona_;  // of every node, made with the first
};
