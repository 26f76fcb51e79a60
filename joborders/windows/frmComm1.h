#pragma once
// "Scheda di Lavorazione": the working sheet, the modal dialog in which the user
// composes the working rows to add to a job order or production quote (the work
// centre with its labour type and unit cost, the hours typed or computed from a
// start and an end time, the date, an article, the operators, the periods). The
// sheet writes nothing itself: InsLavCentro opens it, waits, and writes the rows the
// user confirmed (registered as "Tremilaquatt" meanwhile, so that the pickers write
// into it: window code "3004").
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "joborders/engine/MdLavComm.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmComm;

class frmComm1 : public QDialog, public SeekXXXCaller, public ChiamanteSeekA {
  Q_OBJECT
 public:
  explicit frmComm1(QWidget* parent = nullptr);
  ~frmComm1() override;

  QString Tag;
  bool RicarScon_ = false;  // the document's price mode, for the article picker
  morvo::DataControl* DatMovCtl;  // "DatMov": the document's header
  morvo::ActiveBar* ActiveBar21;
  morvo::MaskEdBox* MaskEdBox1;   // "Data"
  morvo::TextBox* Text2;          // work centre code; its Tag the customer's rate there
  morvo::MaskEdBox* MaskEdBox5;   // centre description
  QComboBox* Combo1;              // labour types, each with its own number as data
  morvo::CheckBox* Check2;        // "...": the labour type names the row
  morvo::MaskEdBox* MaskEdBox4;   // "Importo Unitario"
  morvo::MaskEdBox* MaskEdBox2;   // "Quantità"
  morvo::TextBox* Text1;          // "Totale"
  morvo::MaskEdBox* MaskDal1;     // start time
  morvo::MaskEdBox* MaskAl1;      // end time
  QRadioButton* Option1;          // "Costo Centro Lavoro"
  QRadioButton* Option2;          // "Costo Operatore"
  QTableWidget* FGridFA;          // operators: code, name, cost
  morvo::TextBox *Text11, *Text9, *Text10;  // article key, code, description
  morvo::MaskEdBox* MaskEdBox6;   // "Quantità (U.M.)"
  QRadioButton* Option10;         // "Listino Vendita per l'Articolo"
  morvo::MaskEdBox *MaskEdBox36, *MaskEdBox20, *MaskEdBox21;  // drawing, special, variant
  morvo::MaskEdBox* MaskEdBox8;   // "Posizione (Item)"
  morvo::MaskEdBox* MaskEdBox7;   // the centre's note
  morvo::TextBox *Text6, *Text5, *Text7, *Text8, *Text12;  // unit, TIPP, PCPART, ANALIT, cost centre
  morvo::CheckBox* Check3;        // "Escluso"
  morvo::CheckBox* Check5;        // "No Evasione"
  QGroupBox* Frame1;              // " Periodicità "
  morvo::CheckBox* Check1;        // "Fine Mese"
  QList<QRadioButton*> Periodi;   // "Giorno" ... "Semestre"
  morvo::MaskEdBox* MaskEdBox3;   // "N° Periodi"
  QPushButton *Command4, *Command3, *Command1;  // work centres, operators, articles
  QLabel *Label4, *Label11, *LabelDis;

  // SeekXXXCaller
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }
  // ChiamanteSeekA
  QWidget* FinestraChiamante() override { return this; }
  bool RicarScon() const override { return RicarScon_; }
  morvo::DataControl* DatMov() override { return DatMovCtl; }

  // The total: unit cost times quantity, at the price decimals.
  void CalcTot();
  void Conferma();
  void Uscita();
  // The buttons, also F3, F4 and F5.
  void Command4_Click();
  void Command3_Click();
  void Command1_Click();
  void Combo1_Click();
  // An operator chosen: a line of the grid, its cost with "Costo Operatore".
  void AggiungiOperatore(long codice, const QString& nome, const Denaro& costo);
  bool Confermata() const { return confermata_; }
  // What the user composed, for the insertion.
  commesse::SchedaLavoro Scheda() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void periodicita();
  double numero(const morvo::MaskEdBox* box) const;
  void orari();
  bool confermata_ = false;
  bool attivata_ = false;
  int lunghezzaOra_ = 5;
};

// Opens the working sheet for the job-order window's document and writes the rows the
// user composed (one per operator and period, in one transaction). The rows written,
// in their order; none when the sheet was left or the writing failed (reported).
// The sheet is unloaded at the end.
QList<qlonglong> InsLavCentro(frmComm1* sheet, frmComm* caller);

// The operator picker of the working rows: mode 1 adds the chosen operator to the
// sheet's grid (with its cost when "Costo Operatore" is chosen); mode 2 writes its
// code into CODICE_OPER of the current row of `rs` and saves it (0 when the picker is
// left); any other mode writes its code and name into the caller's Text1 and
// MaskEdBox88.
void OperProduz(int mode, QWidget* caller, morvo::db::Recordset* rs);
