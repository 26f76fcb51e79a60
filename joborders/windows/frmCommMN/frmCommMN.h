#pragma once
// "Monitor Commesse": the job orders of a span of years in one list, with the columns
// and search boxes of the company's settings file, and the rows of the chosen job
// order in its detail (frmCommMN1, read only). The list reads the company's work
// table tbTmpCom, which "Setting" makes again from the settings and "Calcola" fills
// from the yearly headers; both keep the table as it was when they fail.
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include "joborders/engine/MdMonitorComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

namespace morvo {
class MainFrame;
}

class frmCommMN : public QWidget {
  Q_OBJECT
 public:
  explicit frmCommMN(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl* DatMov;
  morvo::DataGrid* GridMov;
  morvo::MaskEdBox* MaskkRic[9];
  RicercheSopra* ricerche_ = nullptr;  // the boxes over their columns
  QString StrAdo0;
  morvo::MainFrame* MainWin = nullptr;

  // Reads the settings file: the list's columns and search boxes, StrAdo0; the work
  // table's definitions, empty when the file is missing or refused (told).
  QString CampiConf();
  const commesse::ImpostazioniMonitor& Impostazioni() const { return imp_; }
  // "Setting", "Calcola", the search of the boxes, "Anteprima" (the detail).
  void ElabSett();
  void Query();
  void Cerca();
  void VisDettaglio();
  // The chosen span: four-digit years; false when a list has no year.
  bool Anni(int& da, int& a) const;
  // The statement the list was opened with.
  void ApriElenco();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void toolClick(morvo::Tool* t);
  morvo::Tool* tool(const char* name) const;
  commesse::ImpostazioniMonitor imp_;
  bool aperta_ = false;
};

class frmCommMN1 : public QDialog {
  Q_OBJECT
 public:
  explicit frmCommMN1(QWidget* parent = nullptr);

  QLabel* Label1[8];
  morvo::MaskEdBox* MaskEdBox1[8];
  morvo::DataControl *DatMov, *DatMovv;
  morvo::DataGrid* GridMovv;
  QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6;
  morvo::ActiveBar* ActiveBar31;
  bool Ricarscon = false;

  // The captions and visibility of the price columns for the current job order.
  void NomiCol();
  // The rows of the current job order; a filter of "%" shows every kind.
  void ElabVis(const QString& filtro);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void toolClick(morvo::Tool* t);
};

// "Monitor Commesse" from the main menu (right 7): the monitor shown in the main
// area. 0 when it opened.
int ApriMonitorComm(morvo::MainFrame* main, const QString& caption);
void RegistraMonitorComm();
