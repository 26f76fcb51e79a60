#pragma once
// The search over production launches ("Ricerca di Lanci"), production loads
// ("Ricerca di Carichi") and time recordings ("Ricerca di Rilevam."): warehouse,
// production state, delivery dates and material. Registered as "Duecento"; the
// condition goes back in the Tag of ActiveBarPrc. The time-recording opener names
// its row table in the Tag of MaskEdBox1.
#include "lookup/windows/dialogs/DialogoCondizioni.h"

class frmSqlLnc : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmSqlLnc(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl* DatDep;
  DataCombo* DBCombo4;              // warehouse
  QComboBox* Combo1;                // production state
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox3;  // delivery from, to
  morvo::MaskEdBox* MaskEdBox2;     // material
  QPushButton* Command2;
  QLabel* Label2;

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString& condition) override { ActiveBarPrc->Tag = condition; }
};
