#pragma once
// The dialog "Query (DB)": the statement for a grid, written by the user or recalled
// from the queries saved for the grid's table.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmSQL : public QDialog {
  Q_OBJECT
 public:
  explicit frmSQL(QWidget* parent = nullptr);

  QGroupBox* Frame1;
  QComboBox* Combo1;          // the verb
  morvo::TextBox* Text1;      // the body
  QLabel* Label1;             // the grid's table
  QComboBox* DBCombo1;        // saved queries of the table
  morvo::DataControl* DatQuery;
  QToolBar* ActiveBar1;
  morvo::TextBox* Nome;       // the name box of the tool bar
  std::shared_ptr<morvo::db::Connection> CnQuery;

  // The tools, by name: "Salva", "Cancella", "Aiuto", "Run", "Uscita".
  QAction* Tool(const QString& name) const;
  void FillList();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void salva();
  void cancella();
  void choose(int index);
  QHash<QString, QAction*> tools_;
};
