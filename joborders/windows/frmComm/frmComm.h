#pragma once
// "Commesse" and "Preventivi Produz.": the job-order window, one for each kind
// (registered "Tremila" for job orders, "Tremilauno" for production quotes). Its list
// tab shows one year's documents with the quick searches and the tool bar's filters;
// its card tab shows one document, its header on two sub-tabs and its rows below,
// browsed or edited under the record lock of its header.
//
// The tabs, the data controls of the list and the card, the keys, the card's lock with
// the double click that takes it, the header's save, the rows tool band with its
// shared tools and the cell edits are the document windows' base
// (documents/windows/FinestraDocumento.h); the job order has no party block and no
// totals panel of the base's: its customer is on "Rif. Cliente", its totals on "Totali".
//
//   frmCommForm.cpp    the form: controls, the table of the tools, layout;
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

class frmComm : public FinestraDocumento {
  Q_OBJECT
 public:
  explicit frmComm(QWidget* parent = nullptr);
  ~frmComm() override;

  const std::vector<StrumentoDocumento>& Strumenti() const override;

  // ---- Public members other windows read ----
  // Tag (the variant, "Gestione Commesse" ...), StrAdo0 (the list's columns) and
  // SqlFAD0 (the list's statement) are the base's.
  QString TBCom, TBComm;  // the header and rows tables in use
  QString TBDocc;         // the attachments' owner kind ("C26")
  // The kind as the job-order code ("3000", "3001"); the base's hidden kind box is not used.
  QString vrf = QStringLiteral("3000");
  QString RifCli;         // the filter of a window opened for one customer or document
  int Variante = 0;
  std::shared_ptr<morvo::db::Connection>& CnComm = CnMov;
  morvo::MainFrame* MainWin = nullptr;
  // The menu tools the opener disabled, given back at close (band, tool).
  QList<QPair<QString, QString>> MenuBloccati;

  // The base's controls by the names the job order's rules and its other windows use.
  morvo::ActiveBar*& ActiveBar22 = barPrc;  // main tool bar, band "Principale"
  morvo::ActiveBar* ActiveBar23 = nullptr;  // side tool bar of the card
  morvo::ActiveBar*& ActiveBarPP = barPP;   // rows tool bar
  morvo::DataControl*& DatMovCtl = datMov;
  morvo::DataControl*& DatMovvCtl = datMovv;
  GrigliaDocumento*& GridMovv = gridMovv;
  morvo::TabControl* SSTab2;      // "Generale", "Rif. Cliente"
  // Quick searches.
  morvo::MaskEdBox *MaskEdBox19, *MaskEdBox3, *MaskEdBox40, *MaskEdBox20, *MaskEdBox11, *MaskTck;
  // Card, "Generale" (the done box CheckEvs and "Non Conformità" Command1 are the base's).
  morvo::MaskEdBox* MaskEdBox1;   // NUMERO, the job order's number, shown only
  morvo::MaskEdBox* MaskEdBox2;   // NUMEROBIS
  morvo::MaskEdBox* MaskEdBox4;   // DATA
  morvo::MaskEdBox* MaskEdBox92;  // DATACONS
  QComboBox* Combo1;              // EVASO
  morvo::MaskEdBox* MaskEdBox5;   // DESCRIZIONE
  morvo::MaskEdBox* MaskEdBox6;   // CODDES
  QPushButton* Command8;          // "Elenco ..."
  morvo::TextBox* Text3;          // ANNOTAZ
  // Card, "Rif. Cliente" ("Inserisce Nominativo (F3)" Command2 is the base's).
  morvo::MaskEdBox* MaskEdBox7;   // CODICE_CF
  morvo::TextBox* Text1;          // party box (the base's first name block)
  morvo::TextBox* Text2;          // second party box (the base's second name block)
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

  bool Preventivi() const { return vrf == QLatin1String("3001"); }
  commesse::Tabelle Tabelle() const;
  bool Occupato() const { return occupata_; }

  // ---- Set-up (VisComm.cpp calls them in the opener's order) ----
  // Years, order, groups; false when there is no year (message 411, bars and tabs off).
  bool Form_Initialize();
  void Form_Load();
  void ElabCampiComm();
  // The tables of the year chosen (the list read again at the window's return to the
  // front is the base's).
  void Form_Activate();

  // ---- The list (frmComm.cpp) ----
  void ActiveBar22_ComboSelChange(morvo::Tool* tool);
  void VerSql(morvo::MaskEdBox* box, const QString& column);
  void VerSql1();
  void Ricerca(morvo::MaskEdBox* box, const QString& column);
  void ElabVis(const QString& mode);
  // "Nuova", "Duplica" (two clicks), "Cancella": 0 done, -1 stopped.
  int CreaComm();
  int DuplicaComm();
  int CancellaComm();
  // "Ricerca": on the list the search conditions, on the card the base's row search.
  int SekkComm();
  // "Calcola" of the main bar: the summary of the listed job orders.
  void CalcolaElenco();
  // The list query of the combos' filters.
  CondizioneSql FiltriCorrenti() const;
  // The quick searches emptied and the bar's filters taken off (the list not read again).
  void TogliFiltri();
  void Esci();

  // ---- The card (frmCommScheda.cpp) ----
  void OnOff(bool& enable) override;
  void NomiCol() override;
  void NominativoBoxes();
  void CheckEvs_Click() override;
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
  // The picking-list window's opener, set by its library; empty until then.
  static inline std::function<void(frmComm*, const QString& filter)> ApreListePrelievo;
  bool Editando() const;

  // ---- The rows (frmCommRighe.cpp) ----
  CelleGriglia* CelleRighe = nullptr;
  // The rows tools by the window's state: editing an open document, a current row.
  void StrumentiRighe();
  // The rows-changed mark (the base's "Ricalcola"), shown as the checked state of the
  // main tool "Ricalcolo Mov.to".
  bool RicalcoloSegnato() const;
  void SegnaRicalcolo(bool on = true);
  // "Spazio": an empty row before the current one, under the rows' record locks.
  void Spazio();
  void ElabFlagRiga(morvo::Tool* tool, const QString& campo);
  // "Back-Order": the purchasing detail of the current row.
  void BackOrder();
  // F9 on the card: the quantities by variant of the current row.
  void VariantiRiga();
  void BottoneIva();
  // A cell edit starts (true) or ends: the header's bars wait meanwhile (the list tab
  // and the rows bar wait by the base).
  void StatoCella(bool editing);
  // The sound of a description typed longer than a row keeps.
  std::function<void()> Bip = [] { QApplication::beep(); };
  // "Lavorazioni" and Shift+F2: working rows from a work centre's sheet.
  void Lavorazioni();
  // "Inversione": the quantities to deliver of the open rows.
  void Inversione();
  // Whether the card's document may be changed (open, being edited).
  bool Modificabile() const { return Modifica(); }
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
  // The sheets of the current document: the base's satellites (from the list under the
  // document's record lock) and the production side.
  void ActiveBar23_ToolClick(morvo::Tool* tool);
  // The header satellite `n` of the bar's table (Allegati 0 ... Scadenz. 10), as the
  // base opens it (from the list under the document's record lock).
  void Satellite(int n);
  // "Lista Prelievo": the document's picking lists (message 131 while their window is
  // open, 674 when not available).
  void ListePrelievo();
  // Whether the sheets may change the document: not fulfilled, not a card opened to browse.
  bool Editabile() const;
  // "Totali": the totals sheet of the current document.
  void ApriTotali(bool editabile);
  // The open items a payment change left for the header's save, written with it.
  ScadenzeInSospeso& ScadenzeSospese = scadenze_;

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
  void CalcolaDoc() override { CalcTot(); }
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
  // The base's hooks.
  bool StatoStrumento(int id, int tab, bool on) const override;
  void StrumentiAltriPerScheda(int tab) override;
  QList<QWidget*> CampiTestata() const override { return campiTestata_; }
  CondizioneSql SchedaDi(qlonglong key) const override;
  CondizioneSql RigheDi(qlonglong key) const override;
  CondizioneSql ElencoAttuale() const override { return elencoAttuale_.sql.isEmpty() ? SqlFAD0 : elencoAttuale_; }
  bool ModificaPossibile() const override { return property("editing").toBool(); }
  void PrimaDelleRighe(qlonglong key) override;
  bool TotaliAllApertura() const override { return false; }
  void SchedaMostrata(bool nuovo) override;
  void SchedaChiusa() override;
  QVector<QPair<QString, QString>> StrumentiMenu() const override { return QVector<QPair<QString, QString>>(MenuBloccati.begin(), MenuBloccati.end()); }
  void SedeDoppioClic(const QString& which, morvo::TextBox* box) override { (void)box, ElabTextNom(which); }
  // F3 is the window's own key (TastoDellaFinestra): the customer's sub-tab.
  void TastoF3(QKeyEvent* e) override { (void)e; }
  bool TastoDellaFinestra(QKeyEvent* e) override;
  int Ferma(const QString& tool) const override;
  const ColonneRighe& Colonne() const override;
  int ColonnaQuantitaPostata() const override { return commesse::cQtaOrdinata; }
  bool RigaArticolo(const morvo::db::Recordset& riga) const override { return (void)riga, false; }
  void RigaCambiata(morvo::db::Recordset* righe) override;
  QStringList CampiSpazio() const override { return {}; }
  bool ColonnaMargine(int col) const override { return (void)col, false; }
  int ColonnaIva() const override { return commesse::cIva; }
  bool PrimaDellaModifica(int col) override;
  TotaliTestata TotaliSenza(const morvo::db::Recordset& riga) const override { return (void)riga, TotaliTestata{}; }
  int CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) override;
  QString TabellaRighe() const override { return TBComm; }
  void FiltriArticolo(int col, const QString& testo, CondizioneSql& filtro, CondizioneSql& alt) const override;
  bool DettaglioDellaFinestra(bool editabile, bool& cambiato) override;
  bool ScriveCella(int col, const QVariant& testo, bool nuova) override;
  bool BarraPrincipaleSola() const override { return true; }
  QStringList BarreAccanto() const override { return {QStringLiteral("ActiveBar23")}; }
  bool SatelliteDelTipo(const QString& name) const override;
  void ApriSatellite(morvo::Tool* tool, bool editable, bool elenco) override;
  bool ChiudiScheda() override;

  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  static const std::vector<StrumentoDocumento>& tabella();
  void buildForm();
  void PreparaRighe();
  void listaMossa(int reason);
  void reopenList(const CondizioneSql& q);
  // Rows changed where no card saw them (time recorded against the working rows): the
  // mark set, for the totals to be computed as the card is left.
  void marcaCambiateAltrove();
  void digitata(int riga, int colonna, const QString& testo);
  void rilegiRighe(qlonglong sqz);
  bool digitando_ = false;

  bool pendingDup_ = false;
  long dupNumero_ = 0;  // the record a pending duplication was asked on
  int ordine_ = 0;
  QString vista_;       // the rows shown: "A" articles, "L" working rows, empty all
  CondizioneSql elencoAttuale_;  // the list's statement now (filters, searches)
  long schedaNumero_ = 0;
  QString vecchiaData_;
  QList<QWidget*> campi_;         // what the card's state enables
  QList<QWidget*> campiTestata_;  // the header's bound fields
  // The satellite being opened: editable, from the list.
  bool satelliteModificabile_ = false, satelliteDallElenco_ = false;
};
