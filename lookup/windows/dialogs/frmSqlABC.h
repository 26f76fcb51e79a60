#pragma once
// The search over the rows of one document or bill of materials: code, parent code,
// drawing code, description, unit, delivery dates, variants, notes and position.
// Not registered; marker "Ricerca"; the condition is handed back in apsql. The
// options "Executed", "Not Exec." and "All" and the tool "Flag" (filter the rows,
// or only move to the first match) are read by the opener.
#include <QGroupBox>
#include <QRadioButton>

#include "lookup/windows/dialogs/DialogoCondizioni.h"

class frmSqlABC : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmSqlABC(QWidget* parent = nullptr);

  // The shared instance, made on first use (and again after it was deleted).
  static frmSqlABC* Istanza();

  QString apsql;
  morvo::ActiveBar* ActiveBar31;  // "Flag", "Conferma", "Uscita"
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox6, *MaskEdBox66, *MaskEdBox2, *MaskEdBox3;
  morvo::MaskEdBox *MaskEdBox9, *MaskEdBox10;  // delivery date from, to
  morvo::MaskEdBox *MaskEdBox4, *MaskEdBox5, *MaskEdBox7, *MaskEdBox8;
  QGroupBox* Frame1;
  QRadioButton *Option1, *Option2, *Option3;

  // The tool "Flag": its check turned over, the boxes emptied, the row fields
  // enabled exactly when it is checked.
  void Flag();

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString& condition) override { apsql = condition; }
};
