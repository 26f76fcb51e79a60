#pragma once
// The working detail of one phase of a production launch: the phase's work centre,
// its unit and total cost and time, the actual cost and time (the only values that
// may change, and only while the launch is edited), its start and end, and the
// state, with two bars that compare the planned and the actual value in a time or
// a cost view. Bound to the launch's phase rows.
//
// Three parts: the controls (costruisci), the behaviour and the opener in
// frmDetRigLvL.cpp, the bars' computation in documents/engine/MdLavorazioni.h.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QSlider>

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmDetRigLvL : public QDialog {
  Q_OBJECT
 public:
  explicit frmDetRigLvL(QWidget* parent = nullptr);

  morvo::DataControl* DatMovv;
  QLabel *Label10, *Label11, *Label4, *Label8, *Label14;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox6, *MaskEdBox92, *MaskEdBox8, *MaskEdBox7,
      *MaskEdBox9;
  morvo::CheckBox* Check1;
  morvo::TextBox *Text1, *Text2;
  QFrame *Shape2, *Shape3;  // planned and actual bars
  QSlider* Slider1;

  bool VistaTempo() const { return tempo_; }
  // The view toggled (the double click on Label14).
  void CambiaVista();
  // The row shown: its codes, the state text and the bars.
  void Mostra();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void costruisci();
  bool tempo_ = true;
};

// The opener (the launch window's phase grid): nothing without a current phase; the
// caption, the launch's phases on the same row, the actual cost and time editable
// only while the launch is edited; shown modally and unloaded.
void VisDetRigLvL(frmDetRigLvL* w, QWidget* caller, morvo::DataControl* fasi, bool editable);
