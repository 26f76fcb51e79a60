#pragma once
// "Condizioni di ricerca" of the job orders: some thirty conditions on the header,
// its rows and its payment schedule, turned into one condition for the caller's list.
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "core/engine/MdRicerca.h"
#include "joborders/engine/MdComm.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"

class frmComm;

class frmSqlComm : public QDialog, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmSqlComm(QWidget* parent = nullptr);
  QString Tag;
  morvo::ActiveBar* ActiveBarPrc_;
  morvo::DataControl *DatGrpMr, *DatNaz, *DatZon, *DatTC;
  morvo::CheckBox *Check2, *Check1;
  QComboBox *Combo1, *Combo2;
  morvo::DataCombo *DBCombo5, *DBCombo3, *DBCombo1, *DBCombo2;
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox26, *MaskEdBox6, *MaskEdBox5, *MaskEdBox7, *MaskEdBox9, *MaskEdBox14, *MaskEdBox17,
      *MaskEdBox18, *MaskEdBox11, *MaskEdBox12, *MaskEdBox21, *MaskEdBox22, *MaskEdBox20, *MaskEdBox13, *MaskEdBox1,
      *MaskEdBox88, *MaskEdBox3, *MaskEdBox4, *MaskEdBox10, *MaskEdBox15, *MaskEdBox16, *MaskEdBox8, *MaskEdBox19;
  morvo::TextBox *Text1, *Text2, *Text22, *TBComm;
  QRadioButton *Option1, *Option11, *Option17, *Option12, *Option3, *Option4, *Option2, *Option22, *Option23;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Cmd4, *Cmd5;
  QLabel *Label2, *Label4, *Label5, *Label7, *Label8, *Label11, *Label13, *Label18, *Label19, *Label22;

  morvo::ActiveBar* ActiveBarPrc() override { return ActiveBarPrc_; }
  // The fields as the business module reads them.
  commesse::CondizioniRicerca Condizioni() const;
  // "Run" or F2: the condition into the bar's Tag and the dialog hidden.
  void ElabCondiz();
  CondizioneSql Risultato;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// The caller's side: the dialog registered as "Duecento", its labels from the
// captions file, its lists, shown modally. 0 when confirmed, with the condition and
// the sort choice; -1 when cancelled or failed. The dialog is unloaded.
int ApriSqlComm(frmSqlComm* dlg, frmComm* caller, CondizioneSql& condizione, bool& perConsegna);
// The same for any window: the rows table the conditions look into, whether the
// window shows production quotes, the caption of the code-list label.
int ApriSqlComm(frmSqlComm* dlg, QWidget* caller, const QString& tbComm, bool preventivi, const QString& elenco,
                CondizioneSql& condizione, bool& perConsegna);
