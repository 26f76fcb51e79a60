#pragma once
// "Condizioni di Ricerca" of the production records: production state, launch,
// work centre and operator. Registered as "Duecento", marker "Condizioni"; no tool
// bar: the button Cmd1 confirms and carries the condition back in its caption.
#include "lookup/windows/dialogs/DialogoCondizioni.h"

class frmSqlPrd : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmSqlPrd(QWidget* parent = nullptr);

  QComboBox* Combo1;                 // production state
  morvo::MaskEdBox* MaskEdBox3;      // launch description
  morvo::MaskEdBox* MaskEdBox1;      // work centre
  morvo::MaskEdBox* MaskEdBox2;      // operator
  QPushButton *Command1, *Command2, *Command3;
  QPushButton* Cmd1;

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString& condition) override { Cmd1->setText(condition); }
};
