#pragma once
// "Selezionare un Articolo": the dialog through which a document, production or
// lookup window chooses an article and, for documents, enters one line: quantity,
// unit, price list, price, discounts, variants or batch, delivery date. Its caller
// code (the hidden box vrf) decides the searches, the fields and tools offered and
// what OK does: post a line, write the chosen article into the caller, or hide the
// dialog for the caller to read. Registered as "Cento" while it is loaded.
//
// The dialog is written in three parts, as every window of the program:
//   frmSeekAForm.cpp   the form: controls, their layout, the tool bar;
//   frmSeekA.cpp       the behaviour: events, loading, activation, keys, closing,
//                      and beside it frmSeekALista.cpp (the list and its searches),
//                      frmSeekAQta.cpp (the quantity and its check), frmSeekACampi.cpp
//                      (the entry fields and totals), frmSeekABarra.cpp (tools and
//                      confirmation), frmSeekAImport.cpp (the import tool),
//                      ConfermaRiga.cpp (OK on a document: the line's posting),
//                      DialogoPrezzi.cpp, ElabVariante.cpp and GridVar.cpp (price
//                      proposals, variant quantities);
//   MdSeekA.cpp        (stock/engine) the business module: caller codes, the
//                      statements of the list, the searches and the line's reads;
//                      MdPostaRiga.cpp the postings' transactions, MdVarianti.cpp
//                      the variants' reads.
// Its openers are in VisSeekA.h.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <memory>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "stock/windows/frmSeekA/DialogoPrezzi.h"
#include "stock/windows/frmSeekA/ElabVariante.h"
#include "stock/windows/frmSeekA/GridVar.h"
#include "stock/engine/MdSeekA.h"
#include "stock/windows/frmSeekA/RegistraRiga.h"

class ChiamanteSeekA;

class frmSeekA : public QDialog, public FinestraSeekA {
  Q_OBJECT
 public:
  explicit frmSeekA(QWidget* parent = nullptr);
  ~frmSeekA() override;

  // ---- The window as the article pickers and the satellites see it ------------------
  QDialog* Form() override { return this; }
  int PreparaSeekA(QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
                   const CondizioneSql& altFilter) override;
  int PreparaScelta(const QString& code, const QString& suffix, const QString& sql) override;
  void UltimaRigaChiamante(QWidget* caller, const QString& code) override;
  void MostraVarianti() override;
  QString CodiceChiamante() const override;
  bool Confermata() const override { return stato_ == Nascosta && !unloaded_; }
  void Scarica() override { Unload(); }
  morvo::DataControl* ElencoArticoli() override { return DatSeekA; }
  morvo::MaskEdBox* Campo(const QString& name) override;
  morvo::TextBox* Casella(const QString& name) override;
  bool ModoSconto() const override { return RicarScon; }
  int StatoBlocco() const override { return bloccoArticolo ? -1 : 0; }
  void EntraQuantita() override { MaskEdBox1_GotFocus(); }
  void LasciaQuantita() override { MaskEdBox1_LostFocus(); }
  int CalcolaTotale() override { return CalcTot(); }

  // ---- State ------------------------------------------------------------------------
  QString Tag;  // "0": a list opened without line entry
  // Hidden boxes read and written by name: caller code, price source, over the
  // availability, the party's article code, "D" from the document opener, side,
  // unit in use, party of the last sale prices, warehouse suffix, condition notes.
  morvo::TextBox *vrf, *vrf1, *vrf2, *vrf3, *vrf4, *vrf5, *vrf6, *vrf7, *vrf8, *vrfdati;
  bool RicarScon = true;  // true discount mode, false markup mode

  // ---- Data controls (ARTICOLI unless said otherwise) ------------------------------
  morvo::DataControl* DatSeekA;     // the article list, tbArticoli joined with tbArt<vrf8>
  morvo::DataControl* DatSeekA1;    // layers tbSituaz<vrf8>
  morvo::DataControl* DatSeekA0;    // layer detail tbSituaz0
  morvo::DataControl* DatSeekAL;    // group discounts tbListGrp
  morvo::DataControl* DatSeekVV;    // variants tbVarianti
  morvo::DataControl* DatSeekVV1;   // variants, second list
  morvo::DataControl* DatSeekCodA;  // alternative codes tbCodAlt
  morvo::DataControl* DatListP;     // price lists tbListP (customer orders tbMovOC for 7)
  morvo::DataControl* DatCodQta;    // code table tbCodici
  morvo::DataControl* DatSeekD;     // bill-of-materials rows of the engine procedures
  morvo::DataControl* DatSeekDD;
  std::shared_ptr<morvo::db::Connection> CnSeekA;

  // ---- The list and its searches ----------------------------------------------------
  morvo::DataGrid* GridSeekA;
  QLabel* Label11;                  // the article's NOTE
  morvo::MaskEdBox* MaskEdBox6;     // code
  morvo::MaskEdBox* MaskEdBox7;     // description
  morvo::MaskEdBox* MaskEdBox10;    // second code
  morvo::MaskEdBox* MaskEdBox19;    // drawing code
  morvo::MaskEdBox* MaskEdBox11;    // composite search
  morvo::MaskEdBox* MaskEdBox16;    // supplier's code

  // ---- The entry frame --------------------------------------------------------------
  QLabel *Label1, *Label2, *Label3, *Label5, *Label8, *Label9, *Label12, *Label13, *Label14, *Label15, *Label16;
  QLabel *LabelDT, *LabelORD;
  morvo::MaskEdBox* MaskEdBox1;     // quantity
  QComboBox* Combo1;                // unit
  QComboBox* Combo2;                // price list
  morvo::MaskEdBox* MaskEdBox2;     // price
  morvo::MaskEdBox* MaskEdBox3;     // markup or first discount
  morvo::MaskEdBox* MaskEdBox9;     // second discount
  morvo::MaskEdBox* MaskEdBox12;    // third discount
  morvo::MaskEdBox* MaskEdBox4;     // exchange rate
  morvo::MaskEdBox* MaskEdBox8;     // VAT percentage
  morvo::MaskEdBox* MaskEdBox5;     // unit net amount
  morvo::TextBox* Text2;            // total for the quantity
  morvo::TextBox* Text3;            // total with VAT for the quantity
  morvo::MaskEdBox* MaskEdBox14;    // unit amount with VAT
  morvo::MaskEdBox* MaskEdBox13;    // category of the list
  morvo::MaskEdBox* MaskEdBox15;    // multiplier factor
  morvo::MaskEdBox* MaskEdBox17;    // tare
  morvo::TextBox* Text5;            // purchase price
  morvo::MaskEdBox* MaskEdBox18;    // markup over the purchase price
  morvo::TextBox* Text1;            // first variant, batch or load-document reference
  morvo::TextBox* Text4;            // second variant
  morvo::MaskEdBox* MaskEdBoxDT;    // delivery date
  morvo::MaskEdBox* MaskEdBoxOrd;   // customer-order reference
  QScrollBar* HScroll1;             // the quantity (-1) and price (+1) formula step
  QPushButton* Command2;            // "Variants"
  QPushButton* Command1;            // "[DB]"
  QPushButton* Command13;           // help
  QPushButton* Cmd1;                // OK
  ::GridVar* GridVar;               // the variant quantities, in place of the entry frame
  QCheckBox* Check4;                // no question about the stock of the variants
  QWidget* Frame1;                  // the entry frame
  QTimer* Timer1;                   // the blinking notice
  morvo::ActiveBar* ActiveBar21;

  // How the dialog stands after the user's last action.
  enum Stato { Aperta, Nascosta, Chiusa };
  Stato stato() const { return stato_; }

  // ---- Set-up, activation, keys, closing ------------------------------------------
  int Form_Load();
  void Form_Activate();
  void PosizRicerca();
  // True when the key was the dialog's (F1 to F12 and Esc never reach the fields).
  bool Form_KeyDown(int key);
  void Unload();
  void Nascondi();

  // ---- Searches ---------------------------------------------------------------------
  void VerSql(morvo::MaskEdBox* box, const QString& column);
  void VerSqlMask11();
  void MaskEdBox16_LostFocus();
  void GridSeekA_MouseUp();
  void Ordina(const QString& order);
  void Giu();
  void Su();
  void DatSeekA_MoveComplete(int reason);
  // The current article, or nullptr when the list stands on none.
  morvo::db::Recordset* Articolo() const;

  // ---- Quantity -------------------------------------------------------------------------
  void MaskEdBox1_GotFocus();
  void MaskEdBox1_Change();
  void MaskEdBox1_LostFocus();
  bool VerMinFattQta();
  void Timer1_Timer();
  void FermaLampeggio();
  void AvviaLampeggio(int interval);

  // ---- Entry fields -------------------------------------------------------------------
  void Combo2_Click();
  void Combo1_Click();
  void MaskEdBox2_LostFocus();
  void MaskEdBox3_LostFocus();
  void MaskEdBox9_LostFocus();
  void MaskEdBox12_LostFocus();
  void MaskEdBox4_LostFocus();
  void MaskEdBox15_LostFocus();
  void MaskEdBox17_LostFocus();
  void Text5_LostFocus();
  void MaskEdBox18_LostFocus();
  void MaskEdBoxOrd_LostFocus();
  void MaskEdBoxDT_LostFocus();

  // ---- Totals and units ---------------------------------------------------------------
  // 0, or -1 after message 223 (a box that holds no number).
  int CalcTot();
  void CalcUM();
  // The quantity (-1) or price (+1) from measures (MdCalcQtaLst.h), then the totals.
  void HScroll1_Change();

  // ---- Tool bar and buttons -------------------------------------------------------------
  void ActiveBar21_ToolClick(morvo::Tool* tool);
  void Command1_Click();
  void Command2_Click();
  void Command13_Click();
  morvo::Tool* Strumento(const QString& name) const;
  // Whether the last-sale-prices tool is on by its rules (the window behind it aside).
  bool UltimiPrezziAbilitato() const { return upvAbilitato_; }
  void AbilitaUltimiPrezzi(bool on);
  // Enables the tools whose windows exist, as their rules leave them.
  void AggiornaStrumenti();

  // ---- Confirmation --------------------------------------------------------------------
  void Cmd1_Click();
  RigaSeekA RigaCorrente() const;
  void ImportArt();

  // The dialog as the price proposals see it: its state and its caller's header,
  // its fields, and writing them back.
  IngressoPrezzo Ingresso();
  CampiRiga Campi();
  void ScriviCampi(const CampiRiga& campi);
  DialogoPrezzi* Prezzi() { return prezzi_.get(); }
  // The dialog as the variant quantities grid sees it, and its cells.
  VariantiDialogo* Varianti() { return varianti_.get(); }
  CelleVarianti CelleVar;

  // Flags of the dialog.
  bool bloccoArticolo = false;   // the confirmation holds the lock of the article row
  bool qtaDaCodice = false;      // the article was found through the code table
  QVariant posizioneSalvata;     // the list position of the in-place code check
  // The header of the caller, read by the quantity check (nullptr when there is none).
  morvo::db::Recordset* TestataChiamante() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void buildEntry(QWidget* frame);
  void buildBar();
  void connectEvents();
  void filtraTasti(QWidget* w);
  void datErrore(int number, const QString& text);
  void cercaAllaModifica(morvo::MaskEdBox* box);
  void cercaAllUscita(morvo::MaskEdBox* box);
  void entraRicerca(morvo::MaskEdBox* box);
  void riprova(morvo::MaskEdBox* box);
  void salvaRigaInCorso();
  // `subito` > 0: the list shows its first `subito` rows at once and reads the rest
  // while the user works, as the article window's list does; `schermata`, when
  // given, is the statement of those first rows (SchermataColonnaSeekA).
  bool apriElenco(const CondizioneSql& elenco, int subito = 0, const QString& schermata = QString());
  morvo::db::Connection& connessione();
  bool leggiSu(morvo::DataControl* dc, const CondizioneSql& q, int subito = 0, const QString& schermata = QString());
  void righeColonne();
  void dopoIlNome(int col);
  void aggiornaNota();
  void controllaQuantita();
  bool chiamanteRaggiungibile() const;
  int passiQuantita(ChiamanteSeekA* caller, int from);
  void sbloccaVarianti(morvo::TextBox* box);
  void impostaCombo2(int index);
  int lasciaNumero(morvo::MaskEdBox* box, const QVariant& fallback);
  void dopoRiga();
  void confermaScelta(ChiamanteSeekA* caller, const QString& code);
  bool distintaTestata(ChiamanteSeekA* caller);
  bool distintaRiga(ChiamanteSeekA* caller);
  bool caricoRiga(ChiamanteSeekA* caller);
  bool fabbisognoRiga(ChiamanteSeekA* caller);
  void scriviCasella(ChiamanteSeekA* caller, const QString& name, const QString& value);
  QString colonna(int col) const;
  void postaNonDisponibile();

  std::unique_ptr<DialogoPrezzi> prezzi_;
  std::unique_ptr<VariantiDialogo> varianti_;
  Stato stato_ = Aperta;
  bool unloaded_ = false;
  bool lavoro_ = false;          // a search or a requery is running
  bool controllo_ = false;       // the quantity check is running
  QString chiamanteSegnalato_;   // the caller code whose missing window was told
  bool sospendiCambi_ = false;   // a box is being filled by the program
  bool upvAbilitato_ = false;
  bool activated_ = false;
  bool caricata_ = false;
  int lampeggio_ = 0;            // ticks of the blinking notice
  QList<QPointer<QLabel>> lampeggianti_;
  QString ultimaCondizione_;
};
