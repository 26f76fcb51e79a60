#pragma once
// "Schede Produzione Increm.": the increments of the production sheets by customer. The
// customers on the left, the chosen customer's increments on the right; one row is
// edited at a time, under its record lock ("Modifica"). Registered as "Duemilaventd".
#include <QCloseEvent>
#include <QWidget>

#include "parties/windows/SchedaElenco.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

namespace morvo {
class MainFrame;
}

class frmProdArtSPIN : public QWidget {
  Q_OBJECT
 public:
  explicit frmProdArtSPIN(QWidget* parent = nullptr);
  ~frmProdArtSPIN() override;

  QString Tag;
  QString StrAdo0;  // the customers' columns
  morvo::MainFrame* MainWin = nullptr;

  morvo::ActiveBar* ActiveBar31;  // Neww, Cancc, Modifica, Aggiorna, Uscita
  morvo::MaskEdBox* MaskFF1;      // customer code search
  morvo::MaskEdBox* MaskFF2;      // customer name search
  morvo::DataGrid* GridCF;
  morvo::DataControl* DatCF;
  morvo::DataGrid* GridIncr;
  morvo::DataControl* DatIncr;
  morvo::DataControl* DatMat;
  morvo::MaskEdBox* MaskEdBox1;   // INCRTOT
  morvo::MaskEdBox* MaskEdBox5;   // INCRMAT
  morvo::MaskEdBox* MaskEdBox26;  // LOTTO
  morvo::MaskEdBox* MaskEdBox15;  // QTADIV
  morvo::CheckBox* Check4;        // LOTTOFRZ
  morvo::DataCombo* DBCombo2;     // CODICE_MAT

  morvo::Tool* Strumento(const char* name) const;
  int Neww();
  int Cancc();
  // Enters (true) or leaves editing of the current increment: 0, or -1.
  int OnOff(bool editing);
  bool Editando() const { return riga_.Bloccata(); }
  // The current customer's increments again.
  void ElabRic0();
  void ElabRic(morvo::MaskEdBox* box, const QString& column);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void form();
  void abilita();
  void unload();
  qlonglong cliente() const;
  SchedaElenco riga_;
  bool unloaded_ = false;
};

int VisProdArtSPIN(morvo::MainFrame* main, const QString& caption, frmProdArtSPIN** opened = nullptr);
