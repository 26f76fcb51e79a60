#pragma once
// "Dati Bancari": the party's bank of a document header (name, ABI, CAB) and its
// bank of collection, or a party master's bank details (also CIN, account, IBAN,
// BIC). Opened from the accounting data's "Banca" tool by VisPrdPOBK
// (documents/windows/SatellitiDocumento.h).
#include <QLabel>
#include <QPushButton>

#include "documents/windows/SatelliteDocumento.h"

class frmPrdPOBK : public SatelliteDocumento {
  Q_OBJECT
 public:
  explicit frmPrdPOBK(QWidget* parent = nullptr);

  morvo::DataControl* DatBanc;  // the company's banks
  morvo::MaskEdBox *MaskEdBox16, *MaskEdBox9, *MaskEdBox21, *MaskEdBox54, *MaskEdBox10, *MaskEdBox15, *MaskEdBox18;
  morvo::TextBox *Text4, *Text22;
  QLabel* Label9;  // "ABI  CAB  CIN"
  QPushButton *Command16, *Command7;

  // The name of the collection bank beside its number.
  void ElabBancInc();
  // The pickers: a branch of the bank directory, the company's bank of collection.
  void Command16_Click();
  void Command7_Click();

  bool Lascia(QWidget* field) override;
};
