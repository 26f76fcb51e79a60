#pragma once
// "Dati Trasporto": the transport data of one document header (shipment, port and
// delivery terms, means of transport, packages and weights, vehicle and driver, the
// three carrier lines, goods aspect, places, the carrier's and the sender's dates
// and times, costs and validity), or a party master's default warehouse cause,
// carrier and vehicle. Set up by VisPrdPODT (documents/windows/SatellitiDocumento.h).
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "documents/windows/SatelliteDocumento.h"
#include "platform/forms/DataCombo.h"

class frmPrdPODT : public SatelliteDocumento {
  Q_OBJECT
 public:
  explicit frmPrdPODT(QWidget* parent = nullptr);

  morvo::DataControl* DatCaus;   // warehouse causes
  morvo::DataControl* DatAspMe;  // aspects of the goods
  morvo::TextBox *Text9, *Text14, *Text10, *Text7, *Text1, *Text5, *Text17, *Text18, *Text2, *Text3, *Text6, *Text4, *Text29;
  ComboVoci *Combo3, *Combo4;
  morvo::CheckBox* Check8;  // "Auto Colli/Peso"
  morvo::MaskEdBox *MaskEdBox16, *MaskEdBox20, *MaskEdBox27, *MaskEdBox1;
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox19, *MaskEdBox17, *MaskEdBox3, *MaskEdBox18, *MaskEdBox21;
  morvo::MaskEdBox *MaskEdBox47, *MaskEdBox48, *MaskEdBox65, *MaskEdBox62;
  QLabel* Label20;  // the costs' label
  morvo::DataCombo *DBCombo2, *DBCombo5;
  QPushButton *Command9, *Command12, *Command13, *Command14, *Command20, *Command21;

  // The carrier fields by the means of transport.
  void Ddtt();
  // Today's date and the time now into DATA<suffix> and ORA<suffix>.
  void SettaDataOra(const QString& suffisso);
  // The carrier entry of the means of transport, in the user's language.
  static QString VoceVettore();
  // The carrier picker's caller code of the kind.
  QString CodiceVettore() const;

  bool Lascia(QWidget* field) override;

 protected:
  void ToolClick(morvo::Tool* tool) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void collega();
  void data(morvo::MaskEdBox* box, const char* field);
};
