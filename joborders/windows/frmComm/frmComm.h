#pragma once
// "Commesse" and "Preventivi Produz.": the job-order window, one for each kind
// (registered "Tremila" for job orders, "Tremilauno" for production quotes). Its list
// tab shows one year's documents with the quick searches and the tool bar's filters;
// its card tab shows one document, its header on two sub-tabs and its rows below,
// browsed or edited under the record lock of its header.
//
//   frmCommForm.cpp    the form: controls, bars, layout;
//   frmComm.cpp        the list: activation, tools, combos, searches, keys, rows view;
//   frmCommScheda.cpp  the card: entering and leaving, edit mode and lock, done box,
//                      delivery date, customer and addresses, captions, stoplight;
//   frmCommRighe.cpp   the rows grid (the rules of a typed cell) and the rows tool bar;
//   frmCommTotali.cpp  the totals: CalcTot, TotFatt, CalcPrzAcq, CalcolaMedie and the
//                      side bars' commands;
//   frmCommProdotto.cpp  "L.S." and "Scheda Prodotto" of the side bars;
//   VisComm.cpp        the opener ApriComm, the captions file, the menu wiring;
//   joborders/engine/MdComm.cpp  the business module.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "documents/windows/BloccoScheda.h"
#include "documents/windows/FinestraDocumento.h"
#include "documents/engine/MdPartite.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdEvasComm.h"
#include "joborders/engine/MdRigheComm.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

namespace morvo {
class MainFrame;
}
class QComboBox;

// The text of a coded value of the dictionary's control texts in the user's language
// (ElabLingArt with an empty text).
QString ElabLingArtTesto(int category, int code);

class CelleGriglia;
class frmEvas;

class frmComm : public QWidget, public ChiamanteCF, public ChiamanteSeekA {
  Q_OBJECT
 public:
  explicit frmComm(QWidget* parent = nullptr);
  ~frmComm() override;

  // ---- Public members other windows read ----
  QString Tag;            // the variant ("Gestione Commesse" ...)
  QString TBCom, TBComm;  // the header and rows tables in use
  QString TBDocc;         // the attachments' owner kind ("C26")
  QString StrAdo0;        // the list's columns
  CondizioneSql SqlFAD0;  // the list's statement
  QString vrf = QStringLiteral("3000");
  QString RifCli;         // the filter of a window opened for one customer or document
  int Variante = 0;
  std::shared_ptr<morvo::db::Connection> CnComm;
  morvo::MainFrame* MainWin = nullptr;
  // The menu tools the opener disabled, given back at close (band, tool).
  QList<QPair<QString, QString>> MenuBloccati;

  morvo::ActiveBar* ActiveBar22;  // main tool bar, band "Principale"
  morvo::ActiveBar* ActiveBar23;  // side tool bar of the card
  morvo::ActiveBar* ActiveBar21;  // header side bar of the card
  morvo::ActiveBar* ActiveBarPP;  // rows tool bar
  morvo::TabControl* SSTab1;      // list, card
  morvo::TabControl* SSTab2;      // "Generale", "Rif. Cliente"
  morvo::DataControl* DatMovCtl;
  morvo::DataControl* DatMovvCtl;
  morvo::DataGrid* GridMov;
  GrigliaDocumento* GridMovv;
  // Quick searches.
  morvo::MaskEdBox *MaskEdBox19, *MaskEdBox3, *MaskEdBox40, *MaskEdBox20, *MaskEdBox11, *MaskTck;
  // Card, "Generale".
  morvo::MaskEdBox* MaskEdBox1;   // NUMERO, the job order's number, shown only
  morvo::MaskEdBox* MaskEdBox2;   // NUMEROBIS
  morvo::MaskEdBox* MaskEdBox4;   // DATA
  morvo::MaskEdBox* MaskEdBox92;  // DATACONS
  QComboBox* Combo1;              // EVASO
  morvo::MaskEdBox* MaskEdBox5;   // DESCRIZIONE
  morvo::MaskEdBox* MaskEdBox6;   // CODDES
  QPushButton* Command8;          // "Elenco ..."
  morvo::CheckBox* CheckEvs;      // RUNDOC "Evaso"
  QPushButton* Command1;          // "Non Conformità"
  morvo::TextBox* Text3;          // ANNOTAZ
  // Card, "Rif. Cliente".
  morvo::MaskEdBox* MaskEdBox7;   // CODICE_CF
  morvo::TextBox* Text1;          // party box
  morvo::TextBox* Text2;          // second party box
  QPushButton* Command2;          // "Inserisce Nominativo (F3)"
  QPushButton* Command3;          // "Luogo di destinazione"
  morvo::MaskEdBox* MaskEdBox8;   // RIFNSOFF
  morvo::MaskEdBox* MaskEdBox9;   // RIFORD
  morvo::MaskEdBox* MaskEdBox10;  // DATARO
  morvo::MaskEdBox* MaskEdBox12;  // RIFNSORD
  QLabel *Label8, *Label12, *LabelZona, *LabelNazione;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;  // captions the settings rename
  QLabel* Semaforo;
  QRadioButton *OptArticoli, *OptLavorazioni, *OptTutte;
  QRadioButton *OptOrd1, *OptOrd2, *OptOrd3;
  morvo::TextBox* RifCliBox;  // hidden filter box

  // ChiamanteCF: the header and rows data controls by their design names.
  morvo::DataControl* DatMov() override { return DatMovCtl; }
  morvo::DataControl* DatMovv() override { return DatMovvCtl; }
  morvo::ActiveBar* ActiveBarPrc() override { return ActiveBar22; }
  // ChiamanteSeekA: the article picker writes the chosen articles as rows.
  QWidget* FinestraChiamante() override { return this; }
  bool RicarScon() const override { return ricarScon_; }
  QString TagChiamante() override { return Tag; }

  bool Preventivi() const { return vrf == QLatin1String("3001"); }
  commesse::Tabelle Tabelle() const;
  bool LockFlag() const { return lock_; }
  bool Occupato() const { return busy_; }

  // ---- Set-up (VisComm.cpp calls them in the opener's order) ----
  // Years, order, groups; false when there is no year (message 411, bars and tabs off).
  bool Form_Initialize();
  void Form_Load();
  void ElabCampiComm();
  void Form_Activate();

  // ---- The list (frmComm.cpp) ----
  void ActiveBar22_ToolClick(morvo::Tool* tool);
  void ActiveBar22_ComboSelChange(morvo::Tool* tool);
  void VerSql(morvo::MaskEdBox* box, const QString& column);
  void VerSql1();
  void Ricerca(morvo::MaskEdBox* box, const QString& column);
  void ElabVis(const QString& mode);
  // "Nuova", "Duplica" (two clicks), "Cancella": 0 done, -1 stopped.
  int CreaComm();
  int DuplicaComm();
  int CancellaComm();
  // "Ricerca" on the list: the search conditions.
  int SekkComm();
  // The list query of the combos' filters.
  CondizioneSql FiltriCorrenti() const;
  // The quick searches emptied and the bar's filters taken off (the list not read again).
  void TogliFiltri();
  void Esci();

  // ---- The card (frmCommScheda.cpp) ----
  void EntraScheda(bool nuovo);
  bool LasciaScheda();
  void OnOff(bool& enable);
  void NomiCol();
  void NominativoBoxes();
  void CheckEvs_Click();
  bool MaskEdBox92_Validate();
  // The delivery date into the header and the open rows (with `soloConQuantita` only
  // those with a quantity), all or nothing; the rows shown again.
  bool RiportaConsegna(const QString& data, bool soloConQuantita);
  void Command2_Click();   // customer
  void Command3_Click();   // destination
  void ElabTextNom(const QString& kind);
  // "Varie" of the side bar: the sundry data of the open document.
  void Varie();
  // "Elenco ..." of the card: the code list as a picker; the chosen code and its
  // description go into the header (saved with the card).
  void SceltaCodice();
  // The picking lists of the document (message 674 when not available).
  void ApriListaPrel();
  // The picking-list window's opener, set by its library; empty until then.
  static inline std::function<void(frmComm*, const QString& filter)> ApreListePrelievo;
  bool Editando() const;

  // ---- The rows (frmCommRighe.cpp) ----
  CelleGriglia* CelleRighe = nullptr;
  void ActiveBarPP_ToolClick(morvo::Tool* tool);
  void ActiveBarPP_ComboSelChange(morvo::Tool* tool);
  // The rows tools by the window's state: editing an open document, a current row.
  void StrumentiRighe();
  // The rows-changed mark, the checked state of the main tool "Ricalcolo Mov.to".
  bool RicalcoloSegnato() const;
  void SegnaRicalcolo(bool on = true);
  // A typed cell of the rows grid (row from 0; the new line is a row past the last).
  void CellaDigitata(int riga, int colonna, const QString& testo);
  void InsArticoli();
  void Spazio();
  void CancellaRiga();
  void ElabFlagRiga(morvo::Tool* tool, const QString& campo);
  void DettaglioRiga();
  // "Ricerca" on the card: the row search over the card's rows.
  void RicercaRighe();
  // F9 on the card: the quantities by variant of the current row.
  // "Back-Order": the purchasing detail of the current row.
  void BackOrder();
  void VariantiRiga();
  void BottoneIva();
  // A cell edit starts (true) or ends: the list tab and the bars wait meanwhile.
  void StatoCella(bool editing);
  // The sound of a description typed longer than a row keeps.
  std::function<void()> Bip = [] { QApplication::beep(); };
  // "Lavorazioni" and Shift+F2: working rows from a work centre's sheet.
  void Lavorazioni();
  // Whether the card's document may be changed (open, being edited).
  bool Modificabile() const;
  // The current row of the rows, or nullptr.
  morvo::db::Recordset* RigaCorrente() const;
  // A working row: one with a work centre or of kind "L".
  static bool RigaLavorazione(const morvo::db::Recordset& r);
  // Whether "Dettaglio Riga" has a window for the current row.
  bool DettaglioDisponibile() const;
  // What the rows tools of later windows need, set by their libraries at start-up;
  // a tool whose slot is empty stays disabled.
  // The quantities to deliver of the open rows set or cleared ("Inversione"), in one
  // transaction on `cn` (the card's connection) under the rows' record locks.
  static inline std::function<void(morvo::db::Connection& cn, morvo::db::Recordset& rows)> InvertiQtaRighe;
  // The row-detail windows: the general one and the working row's; true when they
  // changed an amount of the row (the totals are then marked for recalculation).
  static inline std::function<bool(frmComm*, morvo::DataControl* rows, bool editable)> ApreDettaglioRiga;
  static inline std::function<bool(frmComm*, morvo::DataControl* rows, bool editable)> ApreDettaglioLavorazione;
  // The production commitments an article row gives back when it is deleted.
  static inline commesse::ImpegniProduzione ImpegniProduzione;
  // The last day of a date's month, for the working sheet's "Fine Mese".
  static inline std::function<QDate(const QDate&)> FineMese;

  // ---- The side bars (frmCommSatelliti.cpp) ----
  // The sheets of the current document; from the list tab under its record lock.
  void ActiveBar21_ToolClick(morvo::Tool* tool);
  void ActiveBar23_ToolClick(morvo::Tool* tool);
  // Whether the sheets may change the document: not fulfilled, not a card opened to browse.
  bool Editabile() const;
  // "Totali": the totals sheet of the current document.
  void ApriTotali(bool editabile);
  // The open items a payment change left for the header's save, written with it.
  ScadenzeInSospeso ScadenzeSospese;
  int ScriviScadenze(morvo::db::Connection& cn);

  // ---- The prints (MdStampeCommFinestre.cpp) ----
  // "Stampa" and F8: the print-type dialog of the kind and tab shown, then the print.
  void ElabStmpComm();

  // "Evasione": the job order into its sales document, the quote into a job order or
  // an order, through the fulfilment dialog (frmCommEvas.cpp).
  void EvasComm();
  // The company's field-note boxes into the dialog; the boxes read.
  QVector<CasellaEvas> ElabConfEvas(frmEvas* d);

  // ---- The totals (frmCommTotali.cpp) ----
  // The totals of the card's document recomputed; the mark cleared. 0, -1 after the report.
  int CalcTot();
  void TotFatt();
  void CalcPrzAcq();
  void CalcolaMedie(bool editabile);
  // "L.S." and "Scheda Prodotto" (frmCommProdotto.cpp).
  void ListiniSpecialiScheda();
  void SchedaProdotto();
  // The connection the card's operations run on: the one holding its record lock.
  std::shared_ptr<morvo::db::Connection> ConnessioneScheda() const;
  long NumeroScheda() const { return schedaNumero_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildForm();
  void PreparaRighe();
  void SSTab1_Changed(int tab);
  void listaMossa(int reason);
  void righeMosse(int reason);
  void strumentiScheda(bool scheda);
  void reopenList(const CondizioneSql& q);
  long numeroCorrente() const;
  morvo::db::Recordset* elenco() const;
  void unload();
  void dopoLock();
  bool BloccaDaElenco();
  void RilasciaDaElenco();
  void digitata(int riga, int colonna, const QString& testo);
  void rilegiRighe(qlonglong sqz);
  bool ricarScon_ = false;
  bool digitando_ = false;
  int colonnaPrima_ = 1;

  bool busy_ = false;
  bool unloaded_ = false;
  bool entering_ = false;
  bool nuovo_ = false;
  bool pendingDup_ = false;
  long dupNumero_ = 0;  // the record a pending duplication was asked on
  int ordine_ = 0;
  // The card's lock, in the one flow of the document windows.
  BloccoScheda blocco_;
  bool& lock_ = blocco_.preso;
  std::shared_ptr<morvo::db::Connection>& lockConn_ = blocco_.conn;
  CondizioneSql& saved_ = blocco_.salvata;
  QVariant& bookmark_ = blocco_.segno;
  long schedaNumero_ = 0;
  QString vecchiaData_;
  QList<QWidget*> campi_;
  // The function keys of every control go to the window first (F4 on the year list
  // is "Nuova", not the list's drop).
  TastiFinestra* tasti_ = nullptr;
};
