#pragma once
// "Proprietà, Package, U.M.": the technical and logistic data of one article on its
// record (units and multiplier, packages, minimum invoiceable amounts, weights and
// dimensions, material and appearance, treatments, location, the bill-of-materials
// and assembly flags) and its description in another language (tbLingArt).
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QString>
#include <memory>

#include "lookup/windows/ElencoScheda.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataCombo.h"

// A combo box whose chosen text is the value of its field.
class ComboTesto : public QComboBox, public morvo::BoundControl {
 public:
  explicit ComboTesto(QWidget* parent, const QString& name);
  void ShowValue(const QVariant& v) override;
  QVariant EditedValue() const override { return currentText(); }
};

class frmPrdArtVR : public ElencoScheda<QDialog> {
  Q_OBJECT
 public:
  explicit frmPrdArtVR(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl *DatArticol, *DatAspM, *DatMat;
  morvo::MaskEdBox *MaskEdBox46, *MaskEdBox63, *MaskEdBox62, *MaskEdBox4, *MaskEdBox60, *MaskEdBox61, *MaskEdBox1, *MaskEdBox2,
      *MaskEdBox3, *MaskEdBox39, *MaskEdBox56, *MaskEdBox55, *MaskEdBox5, *MaskEdBox58, *MaskEdBox59, *MaskEdBox57, *MaskEdBox38;
  ComboTesto *Combo1, *Combo2, *Combo3;
  QComboBox* Combo6;  // the language of MaskEdBox38
  morvo::CheckBox *Check1, *Check4, *Check2;
  morvo::TextBox *Text1, *Text2, *Text12;
  morvo::DataCombo *DBCombo2, *DBCombo3;
  QLabel *Label12, *Label5, *Label6;
  bool Editabile = true;

  // The article's number (0 without a record).
  long Numero() const;
  void Combo6_Click(int index);
  // Leaving the language description stores it.
  void MaskEdBox38_LostFocus();
  // Unticking "Distinta Base" or "Assieme" of an article whose code has a bill of materials.
  void Elab_Check42(morvo::CheckBox* box, const QString& column);
  bool Lascia(QWidget* field) override;
  void ToolClick(morvo::Tool* tool) override;
  QList<morvo::MaskEdBox*> Numeri() const;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void Esci() override;
  bool PuoChiudere() override;

 private:
  QString lingua_;  // the language shown in MaskEdBox38; empty: the article's own
};

// Prepares and shows the window on the article record (or, with none, on the row
// of `numero`, locked when editable): message 253 when the article does not exist.
// The article window passes its record, 0 and its card's editable state.
void VisPrdArtVR(frmPrdArtVR* w, std::shared_ptr<morvo::db::Recordset> record, long numero, bool editable);
