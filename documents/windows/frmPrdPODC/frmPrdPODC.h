#pragma once
// "Dati Contabili": the accounting data of one document header (VAT code and
// rates, optionally given to every row; accounting cause and counter-account;
// currency and exchange rate; domestic, foreign and EU flags; withholding; open
// items; packaging-levy exemption; Intrastat cause; charges, advance, rebate and
// deposit), or a party master's defaults. Its "Banca" tool opens the bank data.
// Set up by VisPrdPODC (documents/windows/SatellitiDocumento.h).
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "documents/windows/SatelliteDocumento.h"
#include "platform/forms/DataCombo.h"

class frmPrdPODC : public SatelliteDocumento {
  Q_OBJECT
 public:
  explicit frmPrdPODC(QWidget* parent = nullptr);

  morvo::DataControl *DatMovv, *DatAlq, *DatIntra, *DatCaus;
  morvo::DataCombo *DBCombo4, *DBCombo6;
  morvo::TextBox *Text1, *Text2, *Text3, *Text5, *Text6, *Text24;
  morvo::CheckBox *Check13, *Check1, *Check7, *Check5, *Check4, *Check69, *Check2, *Check6, *Check3, *Check8, *Check15;
  morvo::MaskEdBox *MaskEdBox38, *MaskEdBox350, *MaskEdBox351, *MaskEdBox25, *MaskEdBox1;
  QGroupBox* Frame1;  // the amounts
  morvo::MaskEdBox *MaskEdBox26, *MaskEdBox31, *MaskEdBox32, *MaskEdBox3, *MaskEdBox34, *MaskEdBox35, *MaskEdBox36, *MaskEdBox4,
      *MaskEdBox5;
  QLabel *Label38, *Label40, *Label41;  // levy exemption, Intrastat cause, accruals
  QPushButton *Command1, *Command2, *Command3;

  // The cause's description beside its number.
  void ElabCausCont();
  // A VAT code chosen in the list: into the header and, asked, into every row.
  void DBCombo4_Click(int index);

  bool Lascia(QWidget* field) override;

 protected:
  void ToolClick(morvo::Tool* tool) override;

 private:
  void collega();
  QList<morvo::MaskEdBox*> importi() const;
};
