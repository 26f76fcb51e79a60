#pragma once
// The order schedule: the open rows of customer orders (OCOF 0) or supplier orders
// (OCOF 1) by delivery date, across all orders. The filter panel and the search boxes
// narrow the list, a heading click sorts it (dates by their real date), the three
// modes choose which quantity is to be fulfilled now and into what. Both sides may be
// open together, each with its own filters and menu tool.
//
//   frmScadOrdForm.cpp  the form: controls, layout and the table of the tools;
//   frmScadOrd.cpp      the behaviour: filters, modes, sorts, toggles, print, life;
//   frmScadOrdEvas.cpp  "Evasione": the bulk fulfilment, its dialog and simulation;
//   frmScadOrdGriglia.cpp  the list's editing and "Edit";
//   frmScadOrdImport.cpp   "Import" of a picking file;
//   frmScadOrd1.cpp     the row detail ("Dettaglio");
//   VisScadOrd.cpp      the openers of the two sides;
//   warehouse/engine/MdScadOrd.cpp  the statements.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "warehouse/engine/MdEvasScad.h"
#include "warehouse/engine/MdScadOrd.h"

class QGroupBox;
class frmScadOrd;

// One tool of the window's bars; a tool without an action belongs to a work not
// built yet and stays disabled.
struct StrumentoScad {
  const char* barra;  // "ActiveBar31", "ActiveBarPP"
  int id;
  const char* nome;
  const char* didascalia;
  const char* suggerimento;
  morvo::Tool::Kind tipo;
  const char* immagine;
  std::function<void(frmScadOrd&)> azione;
};

class frmScadOrd : public QWidget, public ChiamanteCF, public ChiamanteSeekAA {
  Q_OBJECT
 public:
  explicit frmScadOrd(QWidget* parent = nullptr);
  ~frmScadOrd() override;

  static const std::vector<StrumentoScad>& Strumenti();

  // ---- What the opener sets ---------------------------------------------------------
  int OCOF = 0;
  QString StrAdo0;
  QString Tag;
  QString Chiave;  // "Tremilacinq", "Tremilaseic"
  std::shared_ptr<morvo::db::Connection> CnMov, CnVarie;

  // ---- Controls ------------------------------------------------------------------
  morvo::ActiveBar* ActiveBar31;
  morvo::ActiveBar* ActiveBarPP;
  morvo::DataControl *DatSO, *DatSL, *DatGrpMr, *DatCaus;
  morvo::DataGrid* GridSO;
  QGroupBox* Frame1;
  QComboBox *Combo1, *Combo5, *Combo2;
  morvo::DataCombo *DBCombo2, *DBCombo5, *DBCombo1;
  QLabel *Label4, *Label1, *LabelCF, *LabelORD;
  morvo::CheckBox *Check1, *Check2, *Check3, *Check5, *Check888;
  morvo::MaskEdBox *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox1, *MaskEdBox2;
  morvo::TextBox *Text1, *Text2, *Text5;
  QPushButton *Command1, *Command2, *Command3;
  morvo::MaskEdBox *MaskEdBox22, *MaskEdBox20, *MaskEdBox6, *MaskEdBox12, *MaskEdBox21;

  // ---- What the pickers reach (the boxes by their names) ---------------------------
  QWidget* FinestraSeekAA() override { return this; }

  // ---- The window --------------------------------------------------------------------
  int Form_Load();
  ModoScad Modo() const { return modo_; }
  // Builds and runs the list query; `colonna` the grid column to sort by, or -1.
  void Applica(int colonna);
  void DefaultFiltri();
  void ModdXXX(morvo::Tool* tool);
  void StampaScad();
  // "Inverti Q.tà": the listed rows not fulfilled all take their open quantity as the
  // quantity to fulfil, or all 0 when the first row has one.
  void InvertiQtaScad();
  // "Evasione": the rows with a quantity to fulfil into documents; with "Simulation"
  // the documents it would make are listed and nothing is written.
  void EvasioneScad();
  // The run as the window's filters and tools ask it (before the dialog).
  RichiestaEvasScad RichiestaEvasione() const;
  // "Edit": the locked quantity columns of the list opened to typing, or locked again.
  void EditFields(bool blocca);
  // "Import": the quantities to fulfil from a picking file (modes 1 and 3).
  void ImportArt();
  void Edit_Click();
  // "Dettaglio" and a double click on a list row: the row's detail, modally.
  void Dettaglio();
  void All_Click();
  void Blocca_Click();
  void Uscita();
  void SceltaParte();      // Command1
  void SceltaFornitore();  // Command3
  void SceltaArticolo();   // Command2
  QString CampoOrd() const { return campoOrd_; }
  // The filters as the panel shows them.
  FiltriScad Filtri(int colonna) const;
  morvo::Tool* Strumento(const QString& name) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildBars(class QVBoxLayout* top);
  void buildFilters(class QVBoxLayout* top);
  void buildList(class QVBoxLayout* top);
  void wire();
  void segnaApplica();
  void cercaDa(morvo::MaskEdBox* box);
  void posizionaCausa(int causa);
  void mostraMossa();
  void eseguiStrumento(morvo::Tool* tool);
  void unload();
  void preparaGriglia();

  ModoScad modo_ = ModoScad::Ddt;
  QString campoOrd_;
  QString testoPrima5_, testoPrima2_;  // the party boxes before a pick
  bool unloaded_ = false;
};
