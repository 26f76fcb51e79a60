#pragma once
// "Totali Documento": the totals and costing sheet of a job order or production quote.
// It shows the materials, workings and expenses, the total costs, the offer computed
// with the markup and in the customer's currency, the final offer with its discount,
// VAT and total with VAT, the profit and its percentage; for job orders also the
// estimate stored with the product sheet and the actual values of one day. It edits
// the header's markup, offer, discount, progress and switches through its bound
// boxes; once it changed anything that moves the totals its caption ends with "+++",
// and its opener marks the job order's totals for recalculation.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "joborders/engine/MdTotComm.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmComm0 : public QDialog {
  Q_OBJECT
 public:
  explicit frmComm0(QWidget* parent = nullptr);

  QString vrf = QStringLiteral("3000");  // "3000" job order, "3001" production quote
  commesse::Tabelle Tabelle;             // the document's tables (the day's rows are read there)
  morvo::DataControl *DatMov, *DatMovv, *DatLista;
  morvo::ActiveBar* ActiveBar31;
  QGroupBox *Frame4, *Frame2, *Frame3;
  morvo::CheckBox *Check4, *Check3, *Check1, *Check9, *Check2;
  morvo::MaskEdBox *MaskEdBox39, *MaskEdBox3, *MaskEdBox1, *MaskEdBox7, *MaskEdBox9, *MaskEdBox8;
  morvo::MaskEdBox *MaskEdBox4, *MaskEdBox5, *MaskEdBox6, *MaskEdBox14, *MaskEdBox66;
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox10, *MaskEdBox11;
  QRadioButton *Opt1, *Opt2;  // "Preventivo", "Consuntivo"
  QLabel *Label29, *Label30, *Label31, *Label32, *Label44, *Label46, *Label3, *Label37, *Label49;
  QLabel *Label5, *Label10, *Label9, *Label21, *Label20;
  QLabel *Label13, *Label15, *Label14, *Label17, *Label18, *Label19;

  // The document frame, then the estimate frame.
  void CalcTotDoc();
  void CalcTotDoc1();
  void CalcTotDoc2();
  void ElabOpt12(bool consuntivo);
  // The boxes bound to the header and the product sheet, read again from them.
  void Collega();
  bool Cambiata() const { return windowTitle().endsWith(QLatin1String("+++")); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void segna();
  void chiudi();
  bool preventivo() const { return vrf != QLatin1String("3000"); }
  bool stimato() const { return Opt1->isChecked() || preventivo(); }
  morvo::db::Recordset* testa() const;
  double valore(const morvo::MaskEdBox* box) const;
  void scrivi(const QString& campo, const QVariant& v);
  void campoLasciato(morvo::MaskEdBox* box);
  commesse::FoglioDocumento documento_;
  QHash<QObject*, QString> prima_;
};
