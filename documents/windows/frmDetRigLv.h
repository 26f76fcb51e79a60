#pragma once
// The working-row detail of a job order or production quote: the row's work centre,
// operator and codes, its planned and actual time or cost with two bars that compare
// them, the working state, and the step that advances the actual value. Bound to the
// caller's rows: what changes lands in the caller's row, saved on its connection.
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <functional>

#include "platform/db/Recordset.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmDetRigLv : public QDialog {
  Q_OBJECT
 public:
  explicit frmDetRigLv(QWidget* parent = nullptr);

  QString vrf;  // the caller's kind: "3000" job orders, "3001" (and "602") production quotes
  morvo::DataControl *DatMovv, *DatOper;
  QLabel *Label10, *Label11, *Label7, *Label14;
  morvo::TextBox *Text10, *Text9, *Text5, *Text1, *Text2, *Text8, *Text7, *Text6, *Text3, *Text4;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox39, *MaskEdBox3, *MaskEdBox92, *MaskEdBox45, *MaskEdBox36, *MaskEdBox20, *MaskEdBox21;
  morvo::MaskEdBox *MaskEdBox4, *MaskEdBox2;
  morvo::CheckBox *Check1, *Check2, *Check5, *Check3;
  QComboBox* Combo1;
  QRadioButton *Option1, *Option2;
  QPushButton* Command1;
  // The pickers of the row's operator, analytic account and cost centre.
  QPushButton *Command2, *Command4, *Command5;
  QFrame *Shape2, *Shape3;  // planned and actual bars

  // The view: time while Label14's tag reads "T I M E", else cost.
  bool VistaTempo() const { return vista_ == QLatin1String("T I M E"); }
  void CambiaVista();
  // The display of the current row (state, planned value, actual box, bars).
  void DisMask();
  void DisOper();
  // The activation rules: the step controls only where the state may move.
  void Attiva();
  // The state list clicked (index 0 asks message 685).
  void CambiaStato(int index);
  // The step of MaskEdBox2.
  void Passo();
  bool Modificata() const { return windowTitle().endsWith(QLatin1String("+++")); }
  void Operatore();
  void Conto();
  void CentroCosto();
  // The operators' picker of the job orders, which write the chosen operator into the
  // row (set at start-up by the job orders; the button stays disabled without it).
  static inline std::function<void(QWidget* caller, morvo::db::Recordset* rs)> ScegliOperatore;
  bool SolaLettura() const { return vrf == QLatin1String("602") || vrf == QLatin1String("3001"); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void segna();
  bool salva();
  QString vista_;
  bool caricando_ = false;
};

// The opener (the job-order window's working-row detail): the caption, the kind, the
// controls enabled as the card is (edit mode), the caller's rows, the operator; shown
// modally and unloaded. True when the row changed (the caption's "+++").
bool VisDetRigLv(frmDetRigLv* w, QWidget* caller, const QString& kind, morvo::DataControl* rows, bool editable);
