#pragma once
// The search over documents (quotes, orders, requests for quotation, warehouse
// movements): pieces on the header table tbMov<SpcTB>, on its rows through a
// sub-select of tbMovv<SpcTB>, and on the party master of the company, which the
// opener then joins. Registered as "Duecento"; the marker is the opener's window
// code; the condition goes back in the Tag of ActiveBarPrc with its values in
// Parametri() ($1 ...), and, when the party master is used, the caption becomes
// "***, " followed by that table (the opener joins only TabellaAnagrafica()).
#include <QGroupBox>
#include <QRadioButton>

#include "lookup/windows/dialogs/DialogoCondizioni.h"

class frmSqlM : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmSqlM(QWidget* parent = nullptr);

  QString SpcTB;                  // suffix of the document tables
  morvo::TextBox* vrf;            // the opener's window code (quotes and orders)
  morvo::TextBox *Text1, *Text2, *Text22, *Text3;  // party kind, agent, second agent, party
  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl *DatGrp, *DatSeekMv1;
  QComboBox *Combo1, *Combo5, *Combo2, *Combo3;  // fulfilled, C/CN, foreign, EU
  DataCombo *DBCombo2, *DBCombo4;                // group, cause
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox55;    // article code, drawing code
  morvo::CheckBox *Check2, *Check1;              // "C.P.", "Articoli"
  QPushButton* Cmd5;
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox4;     // dates
  QRadioButton *Opt7, *Opt13;                    // "Data Cons.", "Data Doc.to"
  morvo::MaskEdBox *MaskEdBox8, *MaskEdBox19;    // agents
  QPushButton *Cmd4, *Cmd44;
  morvo::MaskEdBox* MaskEdBox3;                  // party name
  QPushButton *Cmd31, *Cmd32;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox11;    // free text, second variant
  QGroupBox* Frame1;
  QRadioButton *Opt6, *Opt11, *Opt12, *Opt15, *Opt16;
  morvo::MaskEdBox* MaskEdBox12;                 // row description
  morvo::MaskEdBox* MaskEdBox7;                  // your order / offer
  morvo::MaskEdBox* MaskEdBox13;                 // M.R.N.
  morvo::CheckBox* Check4;                       // "Not"
  morvo::MaskEdBox* MaskEdBox9;                  // vehicle
  QPushButton* Cmd6;
  morvo::MaskEdBox* MaskEdBox10;                 // amount
  morvo::MaskEdBox* MaskEdBox6;                  // party type
  QPushButton* Command10;
  morvo::CheckBox *Check7, *Check3;              // natural person, private subject
  QLabel* Label9;

  // The party master the pieces join: the company's CLIENTI, customers or suppliers.
  QString TabellaAnagrafica() const;
  // The values of the condition the dialog gave back, in the order of its parameters.
  const QVariantList& Parametri() const { return parametri_; }

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString& condition) override { ActiveBarPrc->Tag = condition; }

 private:
  QVariantList parametri_;
};
