#pragma once
// The quote and order window: quotes (5), customer orders (6, and their confirmation
// view 4001), supplier orders (7) and requests for quotation (4000), one window per
// kind. Its list tab shows the open documents of the kind; its card tab one document
// with its party, its rows, their tools and the totals. The card of an existing
// document is locked while it is edited: at once with one workstation, after a
// double click on the tab strip with several; going back to the list saves the
// header and lets go of the lock. Rows and their stock are saved as they are made.
//
// The window is written in three parts, as every window of the program:
//   frmPrdPOForm.cpp   the form: controls, their layout and the table of the tools;
//   frmPrdPO.cpp       the behaviour of the window: tabs, states, the lock, keys, life;
//                      with the rows and their tools in frmPrdPORighe.cpp, the party
//                      and the header's satellites in frmPrdPOTestata.cpp, the totals,
//                      the fulfilled mark and the delivery date in frmPrdPOTotali.cpp,
//                      the prints in frmPrdPOStampe.cpp and the opener in VisPrdPO.cpp;
//   warehouse/engine/MdPrdPO.cpp  the business module: its statements and its
//                      operations, each on a connection in one transaction.
// The line grid's rules are the document module's (documents/engine/MdGrigliaRighe.h).
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/engine/MdRicerca.h"
#include "core/windows/Spazz1.h"
#include "documents/engine/MdCalcTotMov.h"
#include "documents/engine/MdPartite.h"
#include "documents/windows/SatellitiDocumento.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

class QFrame;
class QGroupBox;
class frmPrdPO;
class GrigliaRighePO;

// One tool of the window's bars. A tool without an action opens a window or runs a
// work that is not built yet: it stays disabled (the README lists them). Wiring a
// tool is giving its row an action (the header's satellites also get their branch in
// ActiveBar21_ToolClick, which computes whether the satellite may edit).
struct StrumentoPO {
  const char* barra;         // "ActiveBarPrc", "ActiveBar21", "ActiveBarPP", "ActiveBarPP1"
  int id;                    // the identifier the window's rules address the tool by; -1 a separator
  const char* nome;
  const char* suggerimento;  // tool tip; empty: the name
  morvo::Tool::Kind tipo;
  const char* immagine;      // the picture key of the installation's image lists
  int insieme;               // and its image set
  std::function<void(frmPrdPO&)> azione;
};

class frmPrdPO : public QWidget,
                 public ChiamanteCF,
                 public ChiamanteSeekA,
                 public Spazz1Finestra,
                 public MovvCaller,
                 public ChiamanteSatelliti {
  Q_OBJECT
 public:
  explicit frmPrdPO(QWidget* parent = nullptr);
  ~frmPrdPO() override;

  // Every tool of the window's four bars, in their order.
  static const std::vector<StrumentoPO>& Strumenti();
  // Whether a tool has its action here (false: it stays disabled).
  static bool StrumentoDisponibile(const QString& bar, const QString& name);
  // The same for this window's kind: the availability tools serve the quotes and
  // customer orders, the traceability tools the supplier orders and requests for
  // quotation, the copy to a network domain the quotes.
  bool StrumentoDelTipo(const QString& bar, const QString& name) const;

  // ---- What the opener sets ----------------------------------------------------------
  QString Tag;
  QString SpcTB;     // "PR", "OC", "OF", "RC"
  QString RifMem;    // the registry key
  QString StrAdo0;   // the list's columns
  CondizioneSql SqlFAD0;  // the list's statement, with its values
  int Kind = 0;      // 5, 6, 7, 4000; 4001 (the confirmation view) for the customer orders' tables
  int codice() const { return Kind == 4001 ? 6 : Kind; }
  bool Conferma() const { return Kind == 4001; }
  std::shared_ptr<morvo::db::Connection> CnMov, CnVarie;

  // ---- Controls ----------------------------------------------------------------------
  // Each carries the object name the business rules give it (ActiveBarPrc, DatMov,
  // GridMovv ...); those the interfaces below lend by that name are reached through
  // the functions of the same name.
  morvo::TabControl* SSTab1;
  morvo::ActiveBar* barPrc;  // ActiveBarPrc, the main tools
  morvo::ActiveBar* ActiveBar21;   // the header's satellites
  morvo::ActiveBar* barPP;   // ActiveBarPP, the row tools
  morvo::ActiveBar* ActiveBarPP1;  // availability and traceability
  morvo::DataControl *datMov, *datMovv, *datTracc, *datPagam;  // DatMov, DatMovv, DatTracc, DatPagam
  morvo::DataGrid* GridMov;
  GrigliaRighePO* gridMovv;  // GridMovv
  morvo::TextBox* vrf;
  // List tab: the search boxes.
  morvo::MaskEdBox *MaskEdBox12, *MaskEdBox21, *MaskEdBox30, *MaskEdBox7, *MaskEdBox8;
  // Card tab: the header.
  morvo::MaskEdBox* MaskEdBox10;  // NUMERO
  morvo::MaskEdBox* MaskEdBox29;  // NUMEROBIS
  morvo::MaskEdBox* MaskEdBox1;   // DATA
  morvo::MaskEdBox* MaskEdBox18;  // DATACONS
  morvo::TextBox* Text11;         // FAX1
  morvo::TextBox* Text4;          // TIPO of the payment
  morvo::CheckBox* CheckEvs;      // "Evaso", RUNDOC
  QGroupBox* Frame1;              // the party block
  morvo::TextBox *Text6, *Text1;  // CODICE_CF, CODICE_CF1
  morvo::TextBox *TextNom, *TextNom1;
  QPushButton* Command2;          // the party choice
  QPushButton* Command1;          // a non-conformity of a supplier order
  QLabel* Stoplight;
  QFrame* Frame100;
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox6, *MaskEdBox101, *MaskEdBox100;  // the totals
  morvo::MaskEdBox* MaskEdBox201;  // SCONTO1
  morvo::CheckBox* check2;         // Check2 "Ricalcola"
  morvo::CheckBox* check1;         // Check1 "Controllo x buttons del Toolbar"

  // ---- What the other windows reach ----------------------------------------------------
  // The party picker (ChiamanteCF), the line entry (ChiamanteSeekA), the line
  // insertion (Spazz1Finestra) and the VAT picker of a row (MovvCaller).
  QWidget* FinestraChiamante() override { return this; }
  morvo::DataControl* DatMov() override { return datMov; }
  morvo::DataControl* DatMovv() override { return datMovv; }
  morvo::DataControl* DatTracc() override { return datTracc; }
  morvo::DataControl* DatPagam() override { return datPagam; }
  morvo::DataGrid* GridMovv() override;
  QLineEdit* Casella(const QString& name) override;
  bool RicarScon() const override { return prezziAcquisto_; }
  QString TagChiamante() override { return Tag; }
  morvo::ActiveBar* ActiveBarPrc() override { return barPrc; }
  void ElabLeftCol(morvo::DataGrid* grid, int c1, int c2, int c3, int c4) override;
  QWidget* ActiveBarPP() override;
  QString ActiveBarPPUM() override { return QString(); }
  morvo::DataControl* DatNote() override { return nullptr; }
  morvo::CheckBox* Check1() override { return check1; }
  morvo::CheckBox* Check2() override { return check2; }
  QString FormTag() const override { return Tag; }
  // The header's satellites (ChiamanteSatelliti): the open items a payment change or
  // an instalment edit leaves are kept for the header's save.
  QWidget* FinestraSatelliti() override { return this; }
  void ScadenzeAlSalvataggio(const ScadenzeInSospeso& lavori) override { scadenze_.aggiungi(lavori); }
  QString TagSatelliti() override { return Tag; }

  // ---- The window (frmPrdPO.cpp) --------------------------------------------------------
  int Form_Load();
  // Editing (true) or read-only (false), the lock taken for editing with several
  // workstations; `enabled` comes back as applied.
  void OnOff(bool& enabled);
  bool LockFlag() const { return lock_; }
  bool Modifica() const;  // the card is editable
  bool SchedaAperta() const { return SSTab1->currentIndex() == 1; }
  // The tools of the list (0) or of the card (1).
  void StrumentiPerScheda(int tab);
  void ActiveBarPrc_ToolClick(morvo::Tool* tool);
  void eseguiStrumento(morvo::ActiveBar* bar, morvo::Tool* tool);
  // The list read again (its statement SqlFAD0), on the document `numeroDoc` when given.
  void ApriElenco(qlonglong numeroDoc = 0);
  qlonglong NumeroDocCorrente() const;
  // The header and rows as the engines and other windows read them.
  morvo::db::Recordset* Testa() const;
  morvo::db::Recordset* Righe() const;
  void Uscita();

  // ---- The list's searches and the deletion (frmPrdPORicerche.cpp) ----------------------
  // "Ricerca" on the list: the search dialog; on the card: the rows' search.
  void Ricerca();
  void RicercaDoc();
  // The list by party name (MaskEdBox30) and by one column of a search box.
  void VerSql1();
  void ElabMask2187(morvo::MaskEdBox* box, const QString& column);
  // "Cancella", F5 on the list: the current document with its rows, traceability,
  // attachments and the stock its open rows hold, all or nothing.
  void CancellaDoc();
  // "Allegati": the attachments of the current document, changed only when `editabile`
  // (the card edits it, or the list holds it for the time of the window).
  void Allegati(bool editabile);

  // "Crea", "Duplica", "Scarica" (frmPrdPO.cpp).
  void Crea();
  void Duplica();
  void Scarica();
  // "Evasione": the document into its next one through the fulfilment dialog
  // (frmPrdPOEvas.cpp).
  void EvasDoc();

  // ---- The rows (frmPrdPORighe.cpp) ------------------------------------------------------
  void NomiCol();
  void ApriRighe();
  void RigheMosse(int reason);
  void ActiveBarPP_ToolClick(morvo::Tool* tool);
  void ActiveBarPP_ComboSelChange(morvo::Tool* tool);
  void Articoli();        // "Articoli", F2
  void Spazio();
  void CancellaRiga();
  void DettaglioRiga();   // "Dettaglio Riga", double click
  void InvertiQta();
  void Segno(int mode);   // "Eseguito" 0, "Escluso" 1, "FE_Note" 2
  void FatturaElettronica();
  void Varianti();        // F9
  void RicercaRighe();    // "Ricerca" on the card
  // The grid's before-column-update (value in and out; false refuses it) and what
  // follows the stored cell.
  bool PrimaDiAggiornare(int col, QVariant& value);
  void DopoAggiornamento(int col);
  // The row the grid's empty line becomes, with the checked value of the cell typed
  // into it: run once the cell's editor is gone (the grid reads its rows again when
  // the row comes).
  void RigaNuovaDaCella(int col, const QVariant& valore);
  void InizioModifica(bool& cancel, int col);
  void FineModifica();
  void BottoneCella(int col);
  // Saves the row being edited with the stock its quantity moves. False when refused
  // (the old values back).
  bool SalvaRigaCorrente();

  // ---- Availability, stock, traceability and notes of the rows (frmPrdPODisp.cpp) ---------
  // The tools of ActiveBarPP1: message 5 without a current row; the tool pressed is
  // disabled while it works.
  void ActiveBarPP1_ToolClick(morvo::Tool* tool);
  // "Stampa Disp.": the delivery availability of the document (DispCons.rpt).
  void StampaDisp();
  // "Disponib.": after questions the tool's caption with 3, and 126, the available
  // stock of each open article row into its quantity to deliver, all rows or none.
  void ElabDispp();
  // "Situazione": the stock situation of the current row's article.
  void Situazione();
  // "Modifica": the traceability rows of the current row.
  void TraccRiga();
  // "Note" of the rows: free text added as description rows.
  void Note();
  // "Copia Dominio" of the quotes: the listed quotes with their rows copied into
  // another installation of the network, all of them or none (frmPrdPOCopia.cpp).
  void CopiaDominio();

  // ---- The party and the header's satellites (frmPrdPOTestata.cpp) -----------------------
  void Command2_Click();  // the party, F3
  void ElabSedeDoc(const QString& which, morvo::TextBox* box);
  void ElabDestCF(const QString& kind);
  void ElabAltreSedi();
  void Nominativi();      // both name blocks refreshed
  void ActiveBar21_ToolClick(morvo::Tool* tool);
  // The satellites, each opened with whether it may edit the header: "Altra
  // Destinazione" (the other destination or principal), "Dati Trasp.", "Dati Cont.",
  // "Scadenz." (the commercial conditions and the payment) and "Altro" (the custom
  // fields). "Allegati" waits for the attachments window.
  void AltraDestinazione(bool editable);
  void DatiTrasporto(bool editable);
  void DatiContabili(bool editable);
  void Scadenzari(bool editable);
  void CampiPersonalizzati(bool editable);
  // The header written with the open items the satellites left, in one transaction;
  // nothing pending: the header's usual save. False when refused (shown; the pending
  // open items stay for the next save).
  bool SalvaTestataScadenze();

  // ---- Totals, the fulfilled mark, the delivery date (frmPrdPOTotali.cpp) -----------------
  void CalcolaDoc();
  void MostraTotali(double acquisto, double imponibile, double iva);
  TotaliTestata TotaliMostrati() const;
  void MostraTotali(const TotaliTestata& t);
  void CheckEvs_Click();
  bool MaskEdBox18_Validate();
  bool MaskEdBox1_Validate();

  // ---- Prints (frmPrdPOStampe.cpp) -------------------------------------------------------
  void StampaDoc();
  void Esporta(int kind);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class GrigliaRighePO;
  // The form (frmPrdPOForm.cpp).
  void buildBars(class QVBoxLayout* top);
  // The search boxes' events: a change of the text, the box left.
  void collegaRicerche();
  void ricercaCambiata(morvo::MaskEdBox* box);
  void ricercaLasciata(morvo::MaskEdBox* box);
  bool ricercaPossibile() const;
  void buildList(QWidget* page);
  void buildCard(QWidget* page);
  void wire();
  void dressTools();
  QList<QWidget*> campiTestata() const;

  // The behaviour.
  void SSTab1_Click(int tab);
  void versoScheda();
  bool versoElenco();
  void doppioClicScheda();
  // The list on a document just made and its card opened as a new one; false when not.
  bool schedaNuova(qlonglong numeroDoc);
  bool lasciaCampo(QWidget* field);
  bool scriviTestata();
  void gridErrore(int number, const QString& text);
  void ripristina();
  void unload();
  morvo::Tool* tool(const char* bar, const char* name) const;
  void abilitaRighe(bool on);
  bool tasto(QKeyEvent* e);

  bool lock_ = false;
  std::shared_ptr<morvo::db::Connection> lockConn_;
  CondizioneSql salvata_;       // the list statement a lock replaced; "*" read-only
  QVariant bookmark_;           // the list position to go back to
  bool occupata_ = false;       // a main-tool action runs
  bool righeFiltrate_ = false;  // the row search filters the rows
  bool prezziAcquisto_ = false; // the pricing mode NomiCol sets
  bool evasoChiesto_ = false;   // editing was asked of a fulfilled document
  bool parteMancante_ = false;  // editing was asked of a document without party
  bool unloaded_ = false;
  bool modificaCella_ = false;  // a cell of the rows grid is being edited
  ScadenzeInSospeso scadenze_;  // the open items for the header's next save
  double quantitaRiga_ = 0;     // the row's stock quantity before the pending change
  bool rigaMuove_ = false;      // the pending change moves the row's stock
  QMetaObject::Connection attivazione_;
};

// The rows grid: its start of a cell edit can be refused, its VAT cells carry a button.
class GrigliaRighePO : public morvo::DataGrid {
  Q_OBJECT
 public:
  GrigliaRighePO(frmPrdPO* w, QWidget* parent);
  // A cell is being typed into.
  bool InModifica() const { return state() == EditingState; }

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  frmPrdPO* w_;
};
