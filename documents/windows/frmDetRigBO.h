#pragma once
// The back-order window: the purchasing detail of one job-order or production-quote
// row (supplier, covering supplier order, delivery date, variants, notes, item
// position, print flag, quantity per produced article, production sheet) with the
// header of the supplier order it names. Bound to the caller's rows.
//
// Three parts: the controls (costruisci), the behaviour and the opener in
// frmDetRigBO.cpp, the statements in documents/engine/MdBackOrder.h.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmDetRigBO : public QDialog, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmDetRigBO(QWidget* parent = nullptr);
  ~frmDetRigBO() override;

  QString Tag;  // the caller code: "3000", "3001", or "0" (the job-order monitor, read only)
  morvo::DataControl *datMovv, *DatMovCtl;  // the caller's rows; the supplier order's header
  QLabel *Label10, *Label11, *Label4;
  morvo::TextBox *Text2, *Text1;
  QPushButton *Command1, *Command2;
  morvo::MaskEdBox *MaskEdBox3, *MaskEdBox6, *MaskEdBox1, *MaskEdBox7, *MaskEdBox2, *MaskEdBox9, *MaskEdBox5, *MaskEdBox45,
      *MaskEdBox8;
  morvo::MaskEdBox *MaskEdBox10, *MaskEdBox29, *MaskEdBox4, *MaskEdBox18;
  QComboBox* Combo5;
  morvo::CheckBox* CheckEvs;
  QPlainTextEdit* TextNom;
  morvo::ActiveBar* ActiveBar21;

  // The frame of the supplier order from the current row.
  void DisMask();
  // "Rif. Ordine Fornitore" left: the row saved, the frame follows it.
  void LasciaRiferimento();
  // The supplier button: the article's suppliers, or the suppliers' list for a row
  // without article.
  void Fornitore();
  void ToolClick(morvo::Tool* t);

  // ChiamanteCF: the party picker writes the supplier into this window's row.
  morvo::DataControl* DatMov() override { return DatMovCtl; }
  morvo::DataControl* DatMovv() override { return datMovv; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void costruisci();
  void chiudi(bool daUtente);
};

// The opener (the job-order window's "Back-Order", or the job-order monitor with
// "0" and not editable): nothing without a current row; registered as
// "Tremilaventi", shown modally on the caller's rows and unloaded.
void VisDetRigBO(const QString& codice, morvo::DataControl* righe, bool editable, QWidget* caller = nullptr);
