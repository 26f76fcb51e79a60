#pragma once
// "Emissione Ordini Fornitori": the purchase proposals a plan's run left, turned into
// supplier orders or requests for quotation. The criteria are changed only while the
// plan's settings row is held (Modify: a record lock, no transaction left open while
// the user works); the search lists the open proposals, the grid corrects their
// prices, discounts and dates, "Evasione" prepares the order list and then issues it.
//
//   frmOFornForm.cpp  the form: tabs, criteria, grid, order list, the table of tools;
//   frmOForn.cpp      the behaviour: plan, edit mode and lock, search, grid, row tools,
//                     preparation and issue;
//   VisOForn.cpp      the opener and the menu tool;
//   planning/engine/MdOForn.cpp  the statements and the issue.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/engine/MdRicerca.h"
#include "lookup/windows/Chiamanti.h"
#include "planning/engine/PianiffOF.h"
#include "planning/windows/BloccoImpostazioni.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

class QComboBox;
class frmOForn;

// One tool of the window's bars; a tool without an action stays disabled.
struct StrumentoOForn {
  const char* barra;  // "ActiveBar22", "ActiveBar21"
  int id;
  const char* nome;
  const char* suggerimento;
  morvo::Tool::Kind tipo;
  std::function<void(frmOForn&)> azione;
};

// The window lends its criteria boxes to the pickers (the party picker writes the
// supplier into Text1 and MaskEdBox3, the article window the article into MaskEdBox5
// and MaskEdBox6) and takes the supplier chosen for a proposal row itself.
class frmOForn : public QWidget, public ChiamanteCF, public ChiamanteSeekA {
  Q_OBJECT
 public:
  explicit frmOForn(QWidget* parent = nullptr);
  ~frmOForn() override;

  static const std::vector<StrumentoOForn>& Strumenti();

  QString Tag;
  std::shared_ptr<morvo::db::Connection> CnProduz, CnClienti;

  // ---- Controls ------------------------------------------------------------------
  morvo::ActiveBar *ActiveBar22, *ActiveBar21;
  morvo::DataControl *DatPiano, *DatP, *DatMovv, *DatForn, *DatTracc;
  morvo::TabControl* SSTab1;
  morvo::DataCombo* DBCombo1;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox4, *MaskEdBox3, *MaskEdBox5, *MaskEdBox6, *MaskEdBox9, *MaskEdBox99;
  morvo::TextBox* Text1;
  QPushButton *Command1, *Command5, *Command3, *Command7, *Command6, *Command4;
  QComboBox* Combo1;
  QRadioButton *Option1, *Option2;
  morvo::CheckBox *Check14, *Check66;
  morvo::DataGrid* GridOF;
  morvo::MaskEdBox *MaskEdBox8, *MaskEdBox7, *MaskEdBox10, *MaskEdBox18, *MaskEdBox19;
  QTableWidget* FGrid1;
  QLabel *Label18, *Label19, *Label20;

  // ---- The window -------------------------------------------------------------------
  int Form_Load();
  // A plan chosen in the combo (area 2): its settings row and the probe of its
  // proposals. The area is handed back as 0.
  void DBCombo1_Click(int& area);
  void ModPiano();
  void OnOff(bool abilitato);
  void Cerca();  // Command3
  void PosizForn();
  // "Fornitori": the supplier picker for the current proposal; the chosen supplier
  // goes to the proposal and to the note rows that follow it.
  void CambFornOF();
  // The chosen supplier saved into the current proposal and, when it is an article
  // row, the note rows after it up to the next article row: the order list is to be
  // prepared again. 0 saved (or nothing to change); -1 refused (reported).
  int ScriviFornitore(long fornitore);
  // "Forn. Art.": the supplier conditions of the proposal's article.
  void FornitoriArticolo();
  // The pickers of the criteria: the supplier (Command1) and the article (Command5).
  void ScegliFornitore();
  void ScegliArticolo();
  // F9 on the results: the row's quantities by variant.
  void Varianti();
  void Cancella();
  // "Dettaglio Pianif." and a double click in the grid: the customer orders the
  // current proposal serves, as a tree, modally.
  void DettPianif();
  void PrepOrdini();
  void EmissOrdini();
  void Evasione();
  // "Stampa" (Pianif2, the listed proposals) and "Tracciabilità" (Pianif22, the
  // plan's open proposals with their customer orders), previewed.
  void Stampa(bool tracciabilita);
  // Tab moves of the buttons.
  void VaiTab(int tab);
  void RimuoviRigaLista();  // double click on FGrid1
  void MostraFornitoreLista();
  void Uscita();
  bool Bloccato() const { return blocco_.Bloccato(); }
  const QVector<GruppoOF>& Gruppi() const { return gruppi_; }
  int Piano() const;
  morvo::Tool* Strumento(const QString& name) const;
  // The row arithmetic of a typed cell (before its update): false refuses the value.
  bool PrimaDiAggiornare(int col, QVariant& value);

  // ChiamanteSeekA, ChiamanteCF.
  QWidget* FinestraChiamante() override { return this; }
  int FornitoreRigaCF(const QString& code, const QVariant& party) override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildBars(class QVBoxLayout* top);
  void buildCriteri();
  void buildRisultati();
  void buildLista();
  void wire();
  void eseguiStrumento(morvo::Tool* tool);
  void unload();
  void fuoco();
  bool tasto(QKeyEvent* e);

  BloccoImpostazioni blocco_;
  QVector<GruppoOF> gruppi_;
  int ultimaRiga_ = -1;
  bool emesso_ = false;  // the run was issued: the window can only be left
  bool unloaded_ = false;
  // The supplier the picker chose for the current proposal, written once it closed.
  QVariant fornitoreScelto_;
  bool sceltaFornitore_ = false;
};
