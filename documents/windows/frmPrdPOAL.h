#pragma once
// "Altro ... (campi personalizzabili)": three free texts, three free numbers and six
// free flags of a header, captioned by the company's settings file QuoteOrder.ini;
// for quotes and orders also a product code, abbreviation, description and quantity.
// Set up by VisPrdPOAL (documents/windows/SatellitiDocumento.h).
#include <QLabel>

#include "documents/windows/SatelliteDocumento.h"

class frmPrdPOAL : public SatelliteDocumento {
  Q_OBJECT
 public:
  explicit frmPrdPOAL(QWidget* parent = nullptr);

  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox6;
  morvo::CheckBox *Check7, *Check8, *Check9, *Check10, *Check11, *Check12;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  morvo::MaskEdBox *MaskEdBox250, *MaskEdBox251, *MaskEdBox252, *MaskEdBox253;
  QLabel *Label253, *Label254, *Label255;

  // The captions of the settings file, in order: line j captions "Label<j>" and, from
  // the seventh on, "Check<j>".
  void Didascalie(const QStringList& righe);

  bool Lascia(QWidget* field) override;

 protected:
  void ToolClick(morvo::Tool* tool) override;
  void Esci() override;
};
