#pragma once
// "Condizioni di ricerca" of the article lists: code range, drawing code,
// description, the suppliers' and customers' alternative codes, commodity group,
// brand, category, nature of goods, location, inventory flag and four check boxes.
// Registered as "Duecentouno" by its opener, marker "Condizioni"; the condition
// (on tbArticoli joined with a warehouse's counters) is handed back in the Tag of
// its tool bar ActiveBarPrc.
#include <QComboBox>
#include <QPushButton>

#include "lookup/windows/dialogs/DialogoCondizioni.h"

class frmSqlA : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmSqlA(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // "Run", "Uscita"
  morvo::MaskEdBox *MaskEdBox4, *MaskEdBox2;  // code from, code to
  morvo::MaskEdBox* MaskEdBox7;               // drawing code
  morvo::MaskEdBox* MaskEdBox5;               // description
  morvo::MaskEdBox* MaskEdBox6;               // supplier (alternative codes)
  morvo::MaskEdBox* MaskEdBox3;               // customer (alternative codes)
  QPushButton *Cmd32, *Cmd33;                 // supplier and customer pickers
  DataCombo *DBCombo7, *DBCombo1, *DBCombo2;  // group, brand, category
  morvo::DataControl *DatGrupp, *DatMarche, *DatCategorie;
  morvo::MaskEdBox* MaskEdBox1;   // nature of goods
  morvo::MaskEdBox* MaskEdBox39;  // location
  QComboBox* Combo1;              // inventory
  morvo::CheckBox *Check1, *Check2, *Check3, *Check4;

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString& condition) override;
};

// The opening of the dialog by an article list: created, registered as
// "Duecentouno", marker "Condizioni" and caption message 1220, its three lists
// opened on VARIE (groups, brands and categories: only the top-level ones when
// `topCategories`), "Situazione Scorte" disabled unless `stock`, shown modally.
// True with the condition (empty: no condition) when the user confirmed; the dialog
// is unloaded in every case.
bool SqlA(QWidget* parent, bool stock, bool topCategories, QString& condition);
