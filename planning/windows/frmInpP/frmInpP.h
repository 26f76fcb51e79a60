#pragma once
// "Pianificazione della Produzione": a plan, its processing type and options, the run
// that writes its planned lines, and the lines it wrote. The options are the plan's
// settings row, changed only while it is held (Modify: the record lock the
// supplier-order issue takes too, no transaction left open while the user works); the
// run takes the same lock for its whole length, and shows its phases as it goes.
//
//   frmInpPForm.cpp  the form: tabs, criteria, options, run box, results;
//   frmInpP.cpp      the behaviour: plan, type, option rules, edit mode, run, results;
//   frmInpPRighe.cpp the planned lines corrected: grid, line fields, line tools;
//   VisInpP.cpp      the opener, the menu commands and the order hand-over;
//   planning/engine/MdPianiProd.cpp  the statements; planning/engine/Pianificazione.h the run.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "core/windows/MdUtil.h"
#include "lookup/windows/Chiamanti.h"
#include "planning/engine/Pianificazione.h"
#include "planning/engine/Rilascio.h"
#include "planning/engine/RighePianif.h"
#include "planning/windows/BloccoImpostazioni.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

class QGroupBox;
class QTimer;
class QVBoxLayout;

class frmInpP : public QWidget, public frmInpPMembri, public ChiamanteSeekA, public ChiamanteFF, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmInpP(QWidget* parent = nullptr);
  ~frmInpP() override;

  QString Tag;
  std::shared_ptr<morvo::db::Connection> CnProduz, CnClienti;

  // ---- Controls ------------------------------------------------------------------
  morvo::ActiveBar *ActiveBar22, *ActiveBar21;
  morvo::DataControl *DatPiano, *DatP, *DatMovv, *DatTracc, *DatForn;
  morvo::TabControl *SSTab1_, *SSTab2_;
  morvo::DataCombo* DBCombo1;
  QComboBox* Combo1_;
  morvo::CheckBox* Check5;
  morvo::MaskEdBox* MaskEdBox1_;  // "Data Operaz."
  QPushButton* Command3;          // help
  // the run box
  QGroupBox* Frame3;
  QPushButton* Command1;          // "RUN >>"
  QLabel *Label1, *Label12, *Label18, *Stoplight;
  morvo::CheckBox* Check100;      // "Block Next Phase"
  // the stop asked with Esc while the run works: its question and answers, in the run
  // box (no box may open over the run's transaction)
  QLabel* Label706;
  QPushButton *Command706Si, *Command706No;
  // options, tab 0
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBoxOC1_, *MaskEdBoxOC2_;
  morvo::TextBox* Text1;
  QPushButton *Command2, *Command5, *Command8;
  morvo::CheckBox *Check13_, *Check6, *Check66, *Check11;
  QLabel *Label4a, *Label4b;  // "Data Consegna compresa ..." and "gg."
  // options, tab 1
  morvo::CheckBox *Check2, *Check4, *Check12, *Check122, *Check1, *Check9, *Check10, *Check14, *Check3, *Check7, *Check8,
      *Check15, *Check16, *Check17_;
  morvo::MaskEdBox *MaskEdBox15, *MaskEdBox20;
  QGroupBox* Frame2;
  QRadioButton *Option1, *Option2, *Option11;
  // results
  morvo::DataGrid* GridMovv;
  morvo::MaskEdBox *MaskEdBox18, *MaskEdBox19, *MaskEdBox7;
  QPushButton* Command7;
  // the line fields (frmInpPRighe.cpp)
  morvo::TextBox* Text2;  // the line's supplier
  morvo::MaskEdBox *MaskEdBox8, *MaskEdBox10, *MaskEdBox16;  // article, need date, procurement days
  QLabel* Label11;  // the procurement warning, blinking
  QTimer* Timer1;

  // ---- frmInpPMembri (the order hand-over) -------------------------------------------
  QTabWidget* SSTab1() override { return SSTab1_; }
  QTabWidget* SSTab2() override { return SSTab2_; }
  QComboBox* Combo1() override { return Combo1_; }
  void Modd(bool& rilascia) override;
  morvo::CheckBox* Check13() override { return Check13_; }
  morvo::MaskEdBox* MaskEdBoxOC1() override { return MaskEdBoxOC1_; }
  morvo::MaskEdBox* MaskEdBoxOC2() override { return MaskEdBoxOC2_; }
  morvo::CheckBox* Check17() override { return Check17_; }
  morvo::MaskEdBox* MaskEdBox1() override { return MaskEdBox1_; }

  // ChiamanteSeekA, ChiamanteFF: the article into Text1 and MaskEdBox5, the order
  // range into the two order boxes.
  QWidget* FinestraChiamante() override { return this; }
  QWidget* FinestraFF() override { return this; }

  // ---- The window -------------------------------------------------------------------
  int Form_Load();
  // The nine options written on click, from the settings row.
  void CheckBoxXYZ();
  void DBCombo1_Click();
  void Combo1_Click();
  void Check5_Click();
  void OnOff(bool modifica);
  // "Modify": the settings row held or let go.
  void Modifica();
  void Default();
  void ScegliArticolo();
  void ScegliOrdine();
  void Deposito();
  // "RUN >>".
  void Esegui();
  // Back to the criteria.
  void Criteri();
  // A double click on a line and "Dettaglio Pianif.": the customer orders it serves.
  void DettPianif();

  // ---- The planned lines corrected (frmInpPRighe.cpp) ---------------------------------
  // The supplier's name of the current line.
  void VisForn();
  // The line tools: "Fornitori", "Cancella", "Anagrafica Articolo", "Forn. Art.", "Stesso Fornitore".
  void SceltaForn();
  void CancellaRiga();
  void VisAnagArt();
  void FornitoriArticolo();
  void StessoForn();
  // F9: the line's variants, editable.
  void Varianti();
  // ChiamanteCF (code 2000): the supplier chosen for the line, written once the picker has closed.
  int FornitoreRigaCF(const QString& code, const QVariant& party) override;
  // ChiamanteSeekA (code 2000): the condition chosen for the line, written once its window has closed.
  void CondizioneScelta(int condizione, int lista, const Denaro& ultimoPrezzo) override;
  void Gantt();
  void Uscita();
  // "Evasione" and "EvasSkip" (frmInpPRilascio.cpp): the shown lines released, or
  // released and ordered from their suppliers in one step.
  void ElabEvas();
  void EseguiTotaleInpP();
  void AbilitaRilascio(bool evasione);
  // The SQZ of the lines the grid shows, in their order; the grid put on a line.
  QVector<int> RigheMostrate() const;
  void VaiARiga(int sqz);
  IngressoRilascio IngressoRilascioInpP() const;

  // ---- Search, sort and prints of the lines (frmInpPRicerca.cpp) ---------------------
  // The processing type the lines are selected by: 0 under "Tutte le modalità".
  int TipoElab() const;
  // The grid to the first shown line whose `colonna` begins with the box's text.
  void RicPianiff(morvo::MaskEdBox* box, const QString& colonna);
  void GridMovv_HeadClick(int col);
  // "Ricerca": the lines narrowed by the search conditions.
  void CondPianif();
  // "Stampa", "Ordinato", "Tracciabilità".
  void StampaPianif(morvo::Tool* t);

  // The option rules the clicks run (the numbers of their description).
  void Regola2();  // "No Ordini Forn./Lavoraz." over the two supply boxes
  void Regola9();  // "Carico da Produzione"
  void OptionOrdini();
  void OptionScorte();

  bool Bloccato() const { return blocco_.Bloccato(); }
  bool InCorso() const { return running_; }
  int Piano() const;
  int Impostazioni() const;
  morvo::Tool* Strumento(const QString& name) const;
  // The choices of the run as the boxes hold them.
  ScelteP Scelte() const;
  // What the last run said.
  const EsitoPianificazione& UltimoEsito() const { return esito_; }
  // The caption that says a new run is due.
  void Pronto();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildBars(class QVBoxLayout* top);
  void buildCriteri();
  void buildRisultati();
  void wire();
  void collegaRicerche();
  void strumentiRicerca(bool risultati);
  void unload();
  void scrivi(const char* campo, int valore);
  int ricarica(morvo::CheckBox* box, const char* campo, bool abilita);
  void clicOpzione(morvo::CheckBox* box);
  void mostraRisultati();
  // frmInpPRighe.cpp
  void costruisciRighe(QWidget* pagina, QVBoxLayout* v);
  void wireRighe();
  void OnOffRighe();
  void strumentoRiga(morvo::Tool* t);
  void rigaCambiata(int reason);
  void campiRiga();
  bool primaDiAggiornare(int col, QVariant& v);
  void consegnaLasciata();
  void scriviRiga(const std::function<int(morvo::db::Connection&, const ContestoDitta&, const RigaPianif&, EsitoRigaPianif&)>& op,
                  bool cancella = false);
  void fase(FaseP f, int pos, int max);
  void fineCorsa();
  bool memorizzato(const char* campo) const;

  BloccoImpostazioni blocco_;
  bool running_ = false;
  bool fermaChiesto_ = false;  // Esc pressed: the question shown
  bool fermare_ = false;       // Yes to it: the run stops and keeps nothing
  bool unloaded_ = false;
  QString idle_, next_;
  EsitoPianificazione esito_;
  FaseP faseCorrente_ = FaseP::Avvio;
  // the choices of the supplier picker and of the article-suppliers window
  bool sceltaFornitore_ = false, sceltaCondizione_ = false;
  QVariant fornitoreScelto_;
  CondizioneSceltaP condizioneScelta_;
};
