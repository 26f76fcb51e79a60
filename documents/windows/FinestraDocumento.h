#pragma once
// The document window: the list of a kind's documents and the card of one of them,
// with its header, its party, the rows grid with its tools and the totals. The quote
// and order window and the warehouse-document window stand on it, and so does every
// head-and-rows document window after them, the job-order card too (its rows' rules its
// own engine's, no party block and no totals panel of the base's); the picking lists
// take its pieces (the keys, the rows grid, the header's lock).
//
// On the frame of the list-and-card windows (lookup/windows/ElencoScheda.h): the tab
// strip and the move between the tabs. The base does what every document window does
// the same way: the list and card data controls, the keys seen before the controls,
// the card read-only while another workstation may hold the document and the double
// click on the tab strip that takes it, the header's lock and its save with the open
// items the satellites left, the satellites opened from the list under the lock, the
// rows tool band and its shared tools (line entry, space, deletion, row detail,
// variants, row search), the cell edits with the one ask-and-run-again loop of the
// grid's rules, the totals panel, the party's name blocks, and the frame of
// "Evasione". A window keeps its kinds, its card's fields, its engine calls and its
// own tools through the hooks below.
#include <QDate>
#include <QList>
#include <QPushButton>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/engine/MdRicerca.h"
#include "core/windows/AperturaIntera.h"
#include "core/windows/Spazz1.h"
#include "documents/engine/MdCalcTotMov.h"
#include "documents/engine/MdGrigliaRighe.h"
#include "documents/engine/MdPartite.h"
#include "documents/windows/BloccoScheda.h"
#include "documents/windows/SatellitiDocumento.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"
#include "stock/engine/CancArtt.h"

class QAbstractItemDelegate;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class FinestraDocumento;
namespace morvo {
class MainFrame;
}

// A label of a window's design, named as the design names it.
QLabel* EtichettaDi(QWidget* parent, const char* name, const char* caption);

// The prints of a document window: a text as a literal of a report formula (in quotes,
// its own quotes doubled), and a date box of a print dialog as a date (invalid when the
// box holds none).
QString LetteraleFormula(const QString& testo);
QDate DataDellaCasella(const morvo::MaskEdBox* casella);
// A date as a report formula's date ("Date(2026,3,15)").
QString FormulaData(const QDate& data);
// The print dialog of a document window on its first choice, with the period's two
// date boxes ("Dal / Al") shown.
class frmSqlXX;
void PeriodoDiStampa(frmSqlXX* dialogo);

// An opener's run of a document window: `apri` under the hourglass with the company
// context, its failure reported, and a window whose opening failed unloaded (unless it
// went meanwhile). 0, or -1.
int AperturaDocumento(FinestraDocumento* finestra, const QString& sezione, const std::function<int(const ContestoDitta&)>& apri);

// A document window's end: when it is the window registered under `chiave` (one refused
// at its opening leaves the first one's state alone), out of the registry and the main
// window's tools it held (band, tool) usable again; then the card's lock given back.
void FineDocumento(QWidget* finestra, const QString& chiave, morvo::MainFrame* main,
                   const QVector<QPair<QString, QString>>& strumenti, BloccoScheda& blocco, morvo::DataControl* testa);

// The keys of a window go to the window before its controls: the function keys (and
// Esc when asked) of every control of the window itself, not of a window opened over
// it. `tasto` gives true when the key was the window's.
class TastiFinestra : public QObject {
 public:
  TastiFinestra(QWidget* finestra, std::function<bool(QKeyEvent*)> tasto, bool esc = true);
  ~TastiFinestra() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* finestra_;
  std::function<bool(QKeyEvent*)> tasto_;
  bool esc_;
};

// The rows grid of a document window: the start of a cell edit goes through the
// window's guard (which can refuse it), the window's keys (F1 to F12, Esc outside an
// edit) go on to the window, and leaving the grid saves its row.
class GrigliaDocumento : public morvo::DataGrid {
  Q_OBJECT
 public:
  explicit GrigliaDocumento(QWidget* parent, const QString& name = QStringLiteral("GridMovv"));
  // A cell is being typed into.
  bool InModifica() const { return state() == EditingState; }
  std::function<void(bool& cancel, int col)> InizioModifica;
  std::function<void()> FineModifica;
  // The grid left (not for its own editor, a popup or another window): its row saved.
  std::function<void()> Lasciata;
  // A cell of a locked column typed into while the grid takes edits: the window says why.
  std::function<void(int col)> CellaBloccata;

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// One tool of a document window's bars. A tool without an action opens a window or
// runs a work that is not built yet: it stays disabled. Wiring a tool is giving its
// row an action.
struct StrumentoDocumento {
  const char* barra;         // "ActiveBarPrc", "ActiveBar21", "ActiveBarPP", ...
  int id;                    // the identifier the window's rules address the tool by; -1 a separator
  const char* nome;
  const char* suggerimento;  // tool tip; empty: the name
  morvo::Tool::Kind tipo;
  const char* immagine;      // the picture key of the installation's image lists
  int insieme;               // and its image set
  std::function<void(FinestraDocumento&)> azione;
  // What the tool shows when it shows a text (no picture): empty, its name. A tool the
  // rules address by a design name ("FE_Note") shows the user's word.
  const char* didascalia = "";
};

// A column of a document window's grid: caption, field, width in twips, format and
// whether it shows. A number's column stands right.
struct ColonnaDocumento {
  const char* didascalia;
  const char* campo;
  int larghezza;
  const char* formato = "";
  bool visibile = true;
};
QVector<morvo::GridColumn> ColonneDocumento(std::initializer_list<ColonnaDocumento> colonne);
// The rows grid's columns every document window shows, in the order of its grid's
// rules: the key, parent code, code, description and unit, the window's quantities,
// the base price (captioned `prezzo`), discounts, factor, unit total, total, VAT and
// total with VAT, the window's columns after them (a delivery date, a revision), and
// the hidden VAT code, article and deductible share.
QVector<morvo::GridColumn> ColonneRigheDocumento(std::initializer_list<ColonnaDocumento> quantita, const char* prezzo,
                                                 std::initializer_list<ColonnaDocumento> dopoIva);

// The action of a tool of a window `W` standing on the base.
template <class W, class F>
std::function<void(FinestraDocumento&)> AzioneDi(F f) {
  return [f](FinestraDocumento& w) { f(static_cast<W&>(w)); };
}

class FinestraDocumento : public ElencoScheda<QWidget>,
                          public ChiamanteCF,
                          public ChiamanteSeekA,
                          public Spazz1Finestra,
                          public MovvCaller,
                          public ChiamanteSatelliti {
  Q_OBJECT
 public:
  explicit FinestraDocumento(QWidget* parent = nullptr);
  ~FinestraDocumento() override;

  // ---- What the opener sets ----------------------------------------------------------
  QString Tag;
  QString SpcTB;     // the kind's table suffix
  QString RifMem;    // the registry key
  QString StrAdo0;   // the list's columns
  CondizioneSql SqlFAD0;  // the list's statement, with its values
  int Kind = 0;
  virtual int codice() const { return Kind; }
  std::shared_ptr<morvo::db::Connection> CnMov, CnVarie;

  // ---- The controls every document window has -----------------------------------------
  morvo::ActiveBar* barPrc = nullptr;       // ActiveBarPrc, the main tools
  morvo::ActiveBar* ActiveBar21 = nullptr;  // the header's satellites
  morvo::ActiveBar* barPP = nullptr;        // ActiveBarPP, the row tools
  morvo::DataControl *datMov = nullptr, *datMovv = nullptr, *datPagam = nullptr;  // DatMov, DatMovv, DatPagam
  morvo::DataGrid* GridMov = nullptr;
  GrigliaDocumento* gridMovv = nullptr;     // GridMovv
  morvo::TextBox* vrf = nullptr;
  morvo::MaskEdBox* MaskEdBox1 = nullptr;   // DATA
  morvo::MaskEdBox* MaskEdBox29 = nullptr;  // NUMEROBIS
  morvo::TextBox* Text4 = nullptr;          // TIPO of the payment
  morvo::CheckBox* CheckEvs = nullptr;      // "Evaso", RUNDOC
  QGroupBox* Frame1 = nullptr;              // the party block
  morvo::TextBox *Text6 = nullptr, *Text1 = nullptr;  // CODICE_CF, CODICE_CF1
  morvo::TextBox *TextNom = nullptr, *TextNom1 = nullptr;
  QPushButton* Command2 = nullptr;          // the party (F3)
  QPushButton* Command1 = nullptr;          // a non-conformity
  QFrame* Frame100 = nullptr;               // the row tools and the totals
  morvo::MaskEdBox *MaskEdBox5 = nullptr, *MaskEdBox6 = nullptr, *MaskEdBox101 = nullptr, *MaskEdBox100 = nullptr;  // the totals
  morvo::MaskEdBox* MaskEdBox201 = nullptr;  // SCONTO1
  morvo::CheckBox* check2 = nullptr;         // Check2 "Ricalcola"
  morvo::CheckBox* check1 = nullptr;         // Check1 "Controllo x buttons del Toolbar"

  // ---- What the other windows reach ----------------------------------------------------
  QWidget* FinestraChiamante() override { return this; }
  morvo::DataControl* DatMov() override { return datMov; }
  morvo::DataControl* DatMovv() override { return datMovv; }
  morvo::DataControl* DatTracc() override { return nullptr; }
  morvo::DataControl* DatPagam() override { return datPagam; }
  morvo::DataGrid* GridMovv() override { return gridMovv; }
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
  QWidget* FinestraSatelliti() override { return this; }
  void ScadenzeAlSalvataggio(const ScadenzeInSospeso& lavori) override { scadenze_.aggiungi(lavori); }
  QString TagSatelliti() override { return Tag; }

  // ---- The opening ------------------------------------------------------------------------
  // The kind the opener gives: the tag, the registry key the window goes under, the kind.
  void DelTipo(const QString& tag, const QString& chiave, int kind);
  // The list (`SqlFAD0`) and the kind's empty rows read on the catalog at `percorso`
  // over `cn`, the window's other data controls (`altri`, 0 or -1), the payment's empty
  // rows on the sundry catalog, then the load. 0, or -1: the window may have gone (the
  // opener checks its pointer).
  int ApriDati(const QString& percorso, std::shared_ptr<morvo::db::Connection>& cn, const QString& righeVuote,
               const std::function<int()>& altri = {});
  // Its design texts in the user's language: the form's captions and the glossary's.
  void Traduci(const QString& form, const QVector<int>& glossario);

  // ---- The window -----------------------------------------------------------------------
  // Every tool of the window's bars, in their order, and whether one has its action (a
  // check or a list always has).
  virtual const std::vector<StrumentoDocumento>& Strumenti() const = 0;
  bool StrumentoAttivo(const QString& bar, const QString& name) const;
  int Form_Load();
  // The window placed in the main window (`posto` as VisFinest takes it), its list read
  // again whenever it comes back to the front, unless the card holds a lock. 0, or -1
  // when it could not be shown. The opener sizes it (core/windows/AperturaIntera.h)
  // once translated.
  int Mostra(morvo::MainFrame* main, int posto);
  // Editing (true) or read-only (false), the lock taken for editing with several
  // workstations; `enabled` comes back as applied.
  virtual void OnOff(bool& enabled) = 0;
  bool LockFlag() const { return lock_; }
  bool Modifica() const;  // the card is editable
  bool SchedaAperta() const { return SSTab1->currentIndex() == 1; }
  // The tools of the list (0) or of the card (1): each tool of the main bar as the
  // window's rule marks it (`StatoStrumento`), on only when it has its action for the
  // kind (`StrumentoDelTipo`); then the window's other bars (`StrumentiAltriPerScheda`).
  void StrumentiPerScheda(int tab);
  // Whether a tool has its action for the window's kind.
  virtual bool StrumentoDelTipo(const QString& bar, const QString& name) const { return StrumentoAttivo(bar, name); }
  void ActiveBarPrc_ToolClick(morvo::Tool* tool);
  void eseguiStrumento(morvo::ActiveBar* bar, morvo::Tool* tool);
  // The list read again, on the document `numeroDoc` when given.
  void ApriElenco(qlonglong numeroDoc = 0);
  qlonglong NumeroDocCorrente() const;
  morvo::db::Recordset* Testa() const;
  morvo::db::Recordset* Righe() const;
  // Whether a recordset stands on a row of its own.
  static bool SuRiga(const morvo::db::Recordset* rs) { return rs && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }
  void Uscita();

  // ---- The rows ---------------------------------------------------------------------------
  virtual void NomiCol() = 0;
  void ApriRighe();
  void RigheMosse(int reason);
  void ActiveBarPP_ToolClick(morvo::Tool* tool);
  void ActiveBarPP_ComboSelChange(morvo::Tool* tool);
  void Articoli();        // "Articoli", F2
  void Spazio();
  void CancellaRiga();
  void DettaglioRiga();   // "Dettaglio Riga", double click
  void Varianti();        // F9
  void RicercaRighe();    // "Ricerca" on the card
  // The grid's before-column-update (value in and out; false refuses it) and what
  // follows the stored cell.
  bool PrimaDiAggiornare(int col, QVariant& value);
  void DopoAggiornamento(int col);
  // The row the grid's empty line becomes, with the checked value of the cell typed
  // into it: run once the cell's editor is gone.
  void RigaNuovaDaCella(int col, const QVariant& valore);
  void InizioModifica(bool& cancel, int col);
  void FineModifica();
  void BottoneCella(int col);
  // Saves the row being edited with the stock its quantity moves. False when refused
  // (the old values back).
  bool SalvaRigaCorrente();

  // ---- The header ---------------------------------------------------------------------------
  void Nominativi();      // both name blocks refreshed
  // The party's address windows, the name block shown again after each: the block of
  // `which` ("" the party, "1" the second address) in its window, editable as the card
  // is; the second address chosen among the parties of `side` (the caller's code
  // `chiamante`); among the other addresses of the party, of `side`.
  void FinestraSede(const QString& which, morvo::TextBox* box);
  void SecondaSedeDa(const QString& side, const QString& chiamante);
  void AltraSedeDi(const QString& side);
  void ActiveBar21_ToolClick(morvo::Tool* tool);
  // The header written with the open items the satellites left, in one transaction;
  // nothing pending: the header's usual save. False when refused (shown; the pending
  // open items stay for the next save).
  bool SalvaTestataScadenze();

  // ---- The totals ---------------------------------------------------------------------------
  void MostraTotali(double costo, double imponibile, double iva);
  void MostraTotali(const Denaro& costo, const Denaro& imponibile, const Denaro& iva);
  void MostraTotali(const TotaliTestata& t);
  // The boxes as the header read last stores them.
  void MostraTotaliTestata();
  TotaliTestata TotaliMostrati() const;
  // "Calcola": the totals from the rows, written into the header and shown.
  virtual void CalcolaDoc() = 0;
  // What "Calcola" needs first: the row being typed and the header saved (with the
  // open items a satellite left), every row read (also those the row search hides).
  // False when a save was refused (the user was told).
  bool PrimaDelCalcolo();
  // "Evaso" clicked on the card.
  virtual void CheckEvs_Click() = 0;

  // ---- The prints ---------------------------------------------------------------------------
  // The print dialog asked, the window back in front after it; whether a print was chosen
  // (the dialog left without one changes its tag).
  bool StampaScelta(frmSqlXX* dialogo);

 protected:
  // ---- Building, from the window's constructor ----
  // The window's frame: the hidden kind box, the bars of Strumenti() (the main and the
  // satellites' above the tabs), the tabs and the data controls of the header, rows
  // and payment. The window then lays out its list and card.
  void Costruisci(const QString& name, QWidget*& elenco, QWidget*& scheda);
  // The tools' pictures, by the table.
  void Vesti();
  // A box of the card's design: its mask (a date's places) or its length.
  static morvo::MaskEdBox* CasellaTestata(QWidget* parent, const char* name, int chars, const QString& mask = QString());
  // The list tab's grid and data control, as the window's columns give them, with the
  // search boxes above it, each over the column of its field ("Ricerca per <heading>").
  void ListaDocumenti(QVBoxLayout* v, const QVector<morvo::GridColumn>& colonne,
                      std::initializer_list<std::pair<morvo::MaskEdBox*, const char*>> ricerche = {});
  // The card's frame: its layout (`v`), the header's line (`testa`) with the fields'
  // grid on its left (`campi`), the number with its suffix (`numero` made by the window,
  // the suffix of `bis` characters) and the date on the grid's first two rows.
  struct SchedaTestata {
    QVBoxLayout* v;
    QHBoxLayout* testa;
    QGridLayout* campi;
  };
  SchedaTestata TestataScheda(QWidget* page, morvo::MaskEdBox* numero, int bis);
  // The row "Tipo Pagamento" of the fields' grid, and "Evaso", both made and bound
  // (the window places "Evaso").
  void RigaPagamento(QWidget* page, QGridLayout* campi, int riga);
  // The party block with its two names and codes; the window puts its buttons in.
  void BloccoParte(QWidget* page);
  // Its layout: the registered office's code, the window's buttons (made on `Frame1`)
  // and the base's "NC", its name under them; the second address's code (its caption
  // named `etichettaSede`) and name. The block stands on the right of the header's line.
  void DisponiParte(const QList<QPushButton*>& bottoni, const char* etichettaSede, QHBoxLayout* testa);
  // The rows grid (its columns and the cells typed as text, the dates with their
  // mask, the VAT with its button) and under it the row tools and the totals panel,
  // its captions' names given; the window's other row bar stands at its right.
  void RigheEdTotali(QVBoxLayout* v, GrigliaDocumento* grid, const QVector<morvo::GridColumn>& colonne,
                     const QSet<int>& date, const QSet<int>& bottoni, const QString& formatoSconto,
                     const QStringList& etichette);
  // The rows grid of a kind without a totals panel (nor a party block): its columns, the
  // cells typed as text (`celle`, none: the base's editor), the row tools and the rows'
  // data control under it.
  void RigheSenzaTotali(QVBoxLayout* v, GrigliaDocumento* grid, const QVector<morvo::GridColumn>& colonne,
                        QAbstractItemDelegate* celle = nullptr);
  // The handlers connected.
  void Collega();

  // ---- Hooks ----
  // A main tool on the list (tab 0) or on the card (1): on or off (`on` its state now).
  virtual bool StatoStrumento(int id, int tab, bool on) const = 0;
  // The window's other bars by the tab.
  virtual void StrumentiAltriPerScheda(int tab) { (void)tab; }
  // The fields of the header checked when left.
  virtual QList<QWidget*> CampiTestata() const = 0;
  // A field's own check when it is left (false keeps the focus there).
  virtual bool VerificaCampo(QWidget* field) { (void)field; return true; }
  // The statement of the card's document and of its rows.
  virtual CondizioneSql SchedaDi(qlonglong key) const = 0;
  virtual CondizioneSql RigheDi(qlonglong key) const = 0;
  // The list's statement now (the searches' filter) and where it stands without a document.
  virtual CondizioneSql ElencoAttuale() const { return SqlFAD0; }
  virtual void SenzaDocumento(morvo::db::Recordset& lista) { (void)lista; }
  // The width of a line of the party's name blocks.
  virtual int LarghezzaNome() const { return 37; }
  // Whether the card of a document that is not fulfilled may be edited now.
  virtual bool ModificaPossibile() const { return true; }
  // Whether the card is read first, without its lock (several workstations, or a window
  // that only shows another's document); the lock then comes with the edit.
  virtual bool LeggePrima() const;
  // A kind whose rows' rules are its own engine's and write the row themselves (the job
  // orders, the picking lists): the typed cell is handed over here, with the empty line's
  // cell making the row (`nuova`); true when taken: the grid then stores nothing. The
  // kind takes the row the cell belongs to now and writes once the editor is gone.
  virtual bool ScriveCella(int col, const QVariant& testo, bool nuova) { (void)col, (void)testo, (void)nuova; return false; }
  // The card is being opened (before the lock), its rows are about to be read, it is
  // open, it was left.
  virtual void SchedaInApertura() {}
  virtual void PrimaDelleRighe(qlonglong key) { (void)key; }
  virtual bool TotaliAllApertura() const { return true; }
  void SchedaMostrata(bool nuovo) override { (void)nuovo; }
  // The card is no more shown (left, or its opening failed); it was left for the list.
  virtual void SchedaChiusa() {}
  void SchedaLasciata() override {}
  // The main-window tools the window gives back when it closes (band, tool).
  virtual QVector<QPair<QString, QString>> StrumentiMenu() const = 0;
  // A name block double-clicked (which: empty the party, "1" the second address).
  virtual void SedeDoppioClic(const QString& which, morvo::TextBox* box) = 0;
  // F3 on the card.
  virtual void TastoF3(QKeyEvent* e) = 0;
  // The tools of a main-bar click that wait for it to end: 0 none, 1 the tool and the
  // list, 2 the tabs too; and whether the tool is usable again after it.
  virtual int Ferma(const QString& tool) const { (void)tool; return 0; }
  virtual bool DopoStrumento(morvo::Tool* tool) const;
  // The warehouse tool "Deposito": filled, and usable only while the document has no rows.
  virtual void RiempiDepositi() {}
  virtual void AbilitaDeposito(bool on) { (void)on; }
  // The row tools and the grid by the card's state; a row tool of this kind.
  virtual void abilitaRighe(bool on);
  virtual bool StrumentoRigaDelTipo(const QString& name) const { (void)name; return true; }
  // A bar of the window's own beside the row tools, which waits while a cell is typed.
  virtual QWidget* BarraRigheAltra() { return nullptr; }
  // The columns of the grid's rules, and whether the revision column shows.
  virtual const ColonneRighe& Colonne() const = 0;
  virtual bool RevisioneVisibile() const { return false; }
  // The column of the quantity an article row keeps (its stock is the posting's), and
  // whether a row is such a row.
  virtual int ColonnaQuantitaPostata() const = 0;
  virtual bool RigaArticolo(const morvo::db::Recordset& riga) const;
  // The current row moved (the row marks of the kind).
  virtual void RigaCambiata(morvo::db::Recordset* righe) { (void)righe; }
  // Whether an article row's quantity moves stock (a commitment or an order).
  virtual bool TieneScorta(const morvo::db::Recordset& testa, const morvo::db::Recordset& riga) const {
    (void)testa, (void)riga;
    return false;
  }
  // The fields of the header an empty row inserted by "Spazio" takes.
  virtual QStringList CampiSpazio() const = 0;
  // The columns whose stored cell changes the margin, the VAT column with its button.
  virtual bool ColonnaMargine(int col) const = 0;
  virtual int ColonnaIva() const = 0;
  // The start of a cell edit by the window's rule: false refuses it (the user told why
  // or asked first).
  virtual bool PrimaDellaModifica(int col) { (void)col; return true; }
  // A locked cell typed into: why it takes nothing.
  virtual void CellaBloccata(int col);
  // The row deletion: a refusal of the kind's (message, 0 none), the shown totals
  // without the row, and the deletion by the window's engine (0, or -1 with the
  // question or the error in `out`).
  virtual int RifiutoCancellazione(const morvo::db::Recordset& riga) const { (void)riga; return 0; }
  virtual TotaliTestata TotaliSenza(const morvo::db::Recordset& riga) const = 0;
  virtual int CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) = 0;
  // The row search's table, and the filters of an article typed into a row.
  virtual QString TabellaRighe() const = 0;
  virtual void FiltriArticolo(int col, const QString& testo, CondizioneSql& filtro, CondizioneSql& alt) const = 0;
  // Whether a row's detail may change it beyond the card's state.
  virtual bool DettaglioModificabile() const;
  // A kind whose rows have windows of their own (the job orders' working rows): the
  // current row's window opened (`editabile` as the card is), true when the window
  // took the row; `cambiato` when it changed an amount (the totals are then marked).
  virtual bool DettaglioDellaFinestra(bool editabile, bool& cambiato) {
    (void)editabile, (void)cambiato;
    return false;
  }
  // A kind's own meaning of a function key (or Esc), before the document windows' own;
  // true when the key was taken.
  virtual bool TastoDellaFinestra(QKeyEvent* e) { (void)e; return false; }
  // A kind with a long main bar (the job orders with their lists) stands it alone on
  // top, the header's bars on the line under it; and the bars of its own that stand at
  // the right of the satellites' bar.
  virtual bool BarraPrincipaleSola() const { return false; }
  virtual QStringList BarreAccanto() const { return {}; }

  // ---- Helpers of the windows' own code ----
  // The lock for editing with several workstations (the card opened read-only); false
  // when refused (reported).
  bool BloccaPerModifica();
  // The card's caption by the state applied.
  void DidascaliaScheda(bool enabled, bool partial);
  // The header's payment shown again.
  void AllineaPagamentoTestata();
  // The list on a document just made and its card opened as a new one; false when not.
  bool SchedaNuova(qlonglong numeroDoc);
  // Before a fulfilment: the row being typed and the header being edited saved, with
  // the open items. False when the save was refused. The connection the run goes on.
  bool PrimaDellEvasione();
  std::shared_ptr<morvo::db::Connection> ConnessioneEvasione() const;
  // After it: the document as the run left it, the card's state with it.
  void DopoLEvasione();
  bool LasciaCampo(QWidget* field);
  morvo::Tool* tool(const char* bar, const char* name) const;
  bool IsNuova() const;
  // The satellites' editable flag, from the list or the card.
  bool SatelliteModificabile(bool elenco) const;
  virtual bool SatelliteDelTipo(const QString& name) const { (void)name; return true; }
  virtual void ApriSatellite(morvo::Tool* tool, bool editable, bool elenco) = 0;

  bool ApriScheda(bool nuovo) override;
  bool ChiudiScheda() override;
  void ToolClick(morvo::Tool* tool) override { ActiveBarPrc_ToolClick(tool); }
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool tasto(QKeyEvent* e);
  void ripristina();
  void unload();
  // The card's lock gone with its connection (a server restart), found at the next
  // action: told once, the card read again read-only; true then, and the action stops.
  bool bloccoPerso();

  // The card's lock, in the one flow of the document windows.
  BloccoScheda blocco_;
  bool& lock_ = blocco_.preso;
  std::shared_ptr<morvo::db::Connection>& lockConn_ = blocco_.conn;
  CondizioneSql& salvata_ = blocco_.salvata;  // the list statement a lock replaced
  QVariant& bookmark_ = blocco_.segno;        // the list position to go back to
  bool occupata_ = false;       // a main-tool action runs
  bool righeFiltrate_ = false;  // the row search filters the rows
  bool prezziAcquisto_ = false; // the pricing mode NomiCol sets
  bool unloaded_ = false;
  bool suScheda_ = false;       // the card is shown (the tab's change comes after the index)
  bool modificaCella_ = false;  // a cell of the rows grid is being edited
  bool evasioneInAttesa_ = false;  // "Evasione" was usable when the cell's edit began
  ScadenzeInSospeso scadenze_;  // the open items for the header's next save
  double quantitaRiga_ = 0;     // the row's stock quantity before the pending change
  bool rigaMuove_ = false;      // the pending change moves the row's stock

 private:
  void versoScheda(bool& ok);
  bool versoElenco();
  void doppioClicScheda();
  bool scriviTestata();
  void gridErrore(int number, const QString& text);
  std::unique_ptr<TastiFinestra> tasti_;
  QMetaObject::Connection riattivata_;  // the list read again at the window's return to the front
};
