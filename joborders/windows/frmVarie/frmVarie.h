#pragma once
// The code list of job orders ("Elenco ...") and the register of machine serial
// numbers ("Matricole, ..."): one window in four uses. Kept from the main menu, a list
// with its record tab, the row locked while the tab shows it; as a picker, the list
// alone with "Conferma", whose choice goes to the caller.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QString>

#include "joborders/engine/MdElenchiComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"

namespace morvo {
class MainFrame;
}

class frmVarie : public ElencoScheda<QDialog> {
  Q_OBJECT
 public:
  explicit frmVarie(QWidget* parent = nullptr);

  QString Tag;      // "Elenco ..." or "Matricole, ..."
  QString StrAdo0;  // the list's columns
  morvo::ActiveBar* ActiveBar21;
  morvo::DataControl* DatMov;
  morvo::DataGrid* GridMov;
  morvo::MaskEdBox* MaskEdBox20;  // search by code (serial number)
  morvo::MaskEdBox* MaskEdBox1;   // search by description (manual)
  RicercheSopra* ricerche_ = nullptr;  // the searches over their columns
  morvo::MaskEdBox* MaskEdBox2;   // CODDES
  morvo::MaskEdBox* MaskEdBox3;   // DESCRIZIONE (the register: XXX)
  morvo::MaskEdBox* Campi[10];    // MaskEdBox4 .. MaskEdBox13, CAMPO1 .. CAMPO10
  QGroupBox* Frame1;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;

  commesse::Registro Registro() const { return registro_; }
  // The list of the window's register and its search, as the picker modes open it.
  void ImpostaElenco(bool picker);
  // The serial-number register, mode 1 kept, 2 picked.
  void ImpostaMatricole(int mode);
  // The search of a box: kind 1 the code, 2 the description.
  void VerSql(int kind);
  int NuovoRec();
  int CancRec();
  void Note();
  void Stampa();
  bool Picker() const { return picker_; }

 protected:
  void ToolClick(morvo::Tool* tool) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  bool CancellaNuovo() override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void apri(const CondizioneSql& q);
  commesse::Registro registro_ = commesse::Registro::Elenco;
  bool picker_ = false;
  SchedaElenco scheda_;
};

// "Elenco ..." from the main menu (right 5): the code list kept, modal. 0 shown.
int ApriElenco(morvo::MainFrame* main, const QString& caption);
// The code list as a picker. Mode 1: the chosen code into the caller's box
// "MaskEdBox11"; mode 2: into CODDES of the current row of the caller's data
// control "DatMovv", saved at once. 0 when a code was written, -1 otherwise.
int RifElenco(int mode, frmVarie* w, QWidget* caller);
// The serial-number register: mode 1 kept (the main menu, right 2); mode 2 a picker
// whose chosen entry's MATRICOLA, MANUALE, SCHEMA1 and SCHEMA2 go into the current
// row of the caller's data control "DatMov" (unsaved: the caller saves its record).
int RifMatricole(frmVarie* w, QWidget* caller, const QString& caption, int mode);
// The menu entries "Elenco ..." and "Matricole, ...".
void RegistraElenchiComm();
