#pragma once
// "Articoli di magazzino": the article master window. Its list tab shows the
// articles with their counters in the chosen warehouse and the searches over
// codes and descriptions; its card tab shows one article, with its sale price
// lists, locked while it is edited. Registered under "Uno" (window code 1).
//
// The window is written in three parts, as every window of the program:
//   frmPrdArtForm.cpp  the form: controls, their layout, the tool table;
//   frmPrdArt.cpp      the behaviour: events, states, messages (with the card's tools
//                      in frmPrdArtScheda.cpp, the prints in frmPrdArtStampe.cpp,
//                      "Calcola" in frmPrdArtCalcola.cpp, the opener in VisPrdArt.cpp);
//   articles/engine/MdArticoli.cpp  the business module: the operations, each on a
//                      connection in one transaction, and the statements of the
//                      list and its searches, given the company context.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"
#include "lookup/windows/Chiamanti.h"

class QHBoxLayout;
class QVBoxLayout;
class frmSqlXX;
struct CondizioniInventario;

class frmPrdArt;

// One tool of the window's bars. A tool without an action opens a window that is
// not built yet: it stays disabled. Wiring a tool is giving its row an action.
struct StrumentoArticoli {
  const char* barra;        // "ActiveBarPrc", "ActiveBar23", "ActiveBar24"
  int id;                   // -1: a separator
  const char* nome;
  const char* suggerimento; // tool tip; empty: the name
  morvo::Tool::Kind tipo;
  const char* immagine;     // the picture key of the installation's image lists
  int insieme;              // and its image set
  std::function<void(frmPrdArt&)> azione;
  // For a tool whose window another library sets at start-up: whether it is there.
  std::function<bool()> disponibile = nullptr;
};

class frmPrdArt : public QWidget, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmPrdArt(QWidget* parent = nullptr);
  ~frmPrdArt() override;

  // Every tool of the window's three bars, in their order.
  static const std::vector<StrumentoArticoli>& Strumenti();

  QString Tag;
  // The list's columns: the grid's fields and the article number.
  QString StrAdo0;
  // Scratch recordset on the article catalog (satellite windows read it).
  std::shared_ptr<morvo::db::Recordset> recsetclone;
  // The connection the opener opened the data controls with.
  std::shared_ptr<morvo::db::Connection> CnArt;
  std::shared_ptr<morvo::db::Connection> CnVarie;
  // The bands of the main window whose "Articoli" tool the opener disabled.
  QStringList BandeMenu;
  // The requery on activation, given up when the window goes.
  QMetaObject::Connection Attivazione;

  morvo::TabControl* SSTab1;
  morvo::ActiveBar* ActiveBarPrc;
  morvo::ActiveBar* ActiveBar23;
  morvo::ActiveBar* ActiveBar24;
  morvo::DataControl *DatArticol, *DatCateg, *DatMarche, *DatCodA, *DatVar, *DatCodQta, *DatFor;

  // List tab.
  morvo::DataGrid* GridArt;
  morvo::MaskEdBox* MaskEdBox52;  // code
  morvo::MaskEdBox* MaskEdBox53;  // description
  morvo::MaskEdBox* MaskEdBox14;  // second code
  morvo::MaskEdBox* MaskEdBox4;   // drawing code
  morvo::MaskEdBox* MaskEdBox15;  // composite search
  morvo::MaskEdBox* MaskEdBox1;   // supplier's code
  QLabel* Label52;

  // Card tab.
  morvo::MaskEdBox* MaskEdBox36;  // CODICE
  morvo::MaskEdBox* MaskEdBox37;  // CODICE1
  morvo::MaskEdBox* MaskEdBox38;  // DESCRIZION
  morvo::MaskEdBox* MaskEdBox3;   // CODDS
  morvo::TextBox* Text5;          // NOTE
  morvo::TextBox* Text3;          // CODICE_MRC1, shown only
  QPushButton* Command13;         // product group
  morvo::DataCombo* DBCombo5;     // CODICE_CAT, from DatCateg
  morvo::DataCombo* DBCombo6;     // CODICE_MARC, from DatMarche
  QLabel* Stoplight;              // the status light
  morvo::CheckBox* Check1;        // "Auto"
  morvo::MaskEdBox* MaskEdBox2;   // code length of the automatic coding
  // Sale lists, five rows: list price, discounts, third discount or markup, net, with VAT.
  morvo::MaskEdBox* Prezzo[5];
  morvo::MaskEdBox* Sconto1[5];
  morvo::MaskEdBox* Sconto2[5];
  morvo::MaskEdBox* Sconto3[5];
  morvo::MaskEdBox* Netto[5];
  morvo::MaskEdBox* Ivato[5];
  morvo::MaskEdBox* MaskEdBox33;  // FISSOIVATO
  QRadioButton* Option1;          // markup view
  QRadioButton* Option2;          // discount view
  QScrollBar* VScroll2;
  QLabel *Label83, *Label17, *Label3;

  // The code-table picker writes the product group into DatArticol.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }
  void Command13_Click();

  // ---- The card's satellites (frmPrdArtScheda.cpp) ----
  // The common frame of a tool of the card's bars: nothing without a current
  // article; used from the list tab, the article is locked for the time of the
  // tool and its change saved afterwards; `run` gets the article's record and
  // whether the satellite may change it. `focus`: the window takes the keys back.
  void StrumentoScheda(const QString& section, const std::function<void(std::shared_ptr<morvo::db::Recordset>, bool)>& run,
                       bool focus = true);
  void SchedaContabile();   // "S.C."
  void ListiniQta();        // "Listini Q.tà"
  void CodiciVari();        // "Codici Vari"
  void Acquisto();          // "Acquisto +++"
  void Immagine();          // "Immagine"
  void NoteArticolo();      // "Note"
  void Proprieta();         // "Other"
  void SchedaDisegno();     // the drawing card of the article
  void Diagramma();         // the tree of the article's bill
  void StampaDistinta();    // "D.B.": the list of materials of the article's bill
  void CampiPersonali();    // "CP"
  // The status light of the card, from the article's layers in the chosen warehouse.
  void Semaforo_Mngmt(double inProduzione);
  // A file the card's record stops naming: deleted once the record's change is
  // saved, kept when the change is dropped.
  void CancellaDopoSalvataggio(const QString& path);
  const QStringList& FileDaCancellare() const { return fileDaCancellare_; }
  // The classification fields.
  void DBCombo5_Click(int index);
  void DBCombo6_Click(int index);
  void ClassificazioneDoppioClic(QWidget* field);

  // Set-up at creation, once the opener has registered the window.
  int Form_Load();
  // The display formats of the card's number boxes (prices, percentages).
  void ApplicaFormati();

  // Main tool bar.
  void ActiveBarPrc_ToolClick(morvo::Tool* tool);
  void ActiveBarPrc_ComboSelChange(morvo::Tool* tool);
  // Runs the action of a tool's row of Strumenti().
  void eseguiStrumento(morvo::ActiveBar* bar, morvo::Tool* tool);
  // "Crea", "Duplica", "Cancella"; 0 done, -1 stopped.
  int NewArt();
  int Duplica();
  int Cancella();
  void Ordina();
  // "Exp. Word" (1), "Exp. Excel" (2), "Exp. Html" (3): the list through its report definition.
  void Esporta(int kind);

  // The suffix of the chosen warehouse ("" for the first).
  QString Suffisso() const;
  // The list query: the grid's columns joined with the chosen warehouse's counters.
  QString QueryElenco(const QString& condition, const QString& order, int limit = -1) const;
  // The configured order of lists: DESCRIZION, or CODICE when CnfOrdCD is 1.
  static QString OrdineConfigurato();
  static bool RicercaRilegge();
  // The quick list: the newest articles, newest first.
  static constexpr int kRigheRapide = 26;
  // The rows a list shows at once; the rest follows while the user works.
  static constexpr int kPrimaSchermata = 100;
  static const QString& OrdineRapido();
  // The ORDER BY of a list by a column, or the order given as it stands.
  static QString OrdineElenco(const QString& order);
  void ApriElencoRapido();
  // Reopens the list with a tail of its statement (MdArticoli.h: ElencoArticolo ...);
  // the order is a column of the list (CODICE, DESCRIZION ...) or an order of its
  // own (OrdineRapido()).
  void ApriElenco(const CondizioneSql& condizione, const QString& order, int limit = -1);

  // Searches.
  void VerSql(morvo::MaskEdBox* box, const QString& column);
  void VerSqlMask15();
  void MaskEdBox1_LostFocus();

  // The card.
  bool LockFlag() const { return lock_; }
  bool Editabile() const;
  void OnOff(bool editable);
  // Rebinds the five rows to a page (10 first, 30 second) in the chosen view.
  void ElabVScroll2(int p);
  void VScroll2_Change();
  void Ridis();
  bool VistaRicarico() const { return Option1->isChecked(); }
  void Check1_Click();

  // Tool states of the list (tab 0) or the card (tab 1).
  void ElabSSTab(int tab);
  // Read-only view (opening mode "A"): no card, no tools that change data.
  void SetSolaLettura();
  // Tools whose window is not built yet: never enabled.
  static bool ToolNonDisponibile(const QString& name);

  // The frame of the tools of the card's bars: nothing without a current article;
  // used from the list, the article's row is locked while the tool works (a lock
  // another workstation holds stops it, naming the holder); errors are reported
  // with `section`; the lock goes and the focus comes back afterwards. The tool is
  // given the article's number and its row. 0, or -1 when it did not run.
  int StrumentoScheda(const QString& section,
                      const std::function<void(long numero, std::shared_ptr<morvo::db::Recordset> articolo)>& tool);
  // "Situazione": the stock layers of the article in the chosen warehouse.
  void Situazione();
  void Allegati();          // the attachments of the article
  // "Scheda Produzione": the article's production sheets, while the main window's
  // command of them is free (one such window at a time); they may be changed when
  // the card is open for editing.
  void SchedaProduzione();
  // "Calcola": the inventory totals into Label52, or the refresh of the listed
  // articles' group, VAT and brand data (frmPrdArtCalcola.cpp).
  void Calcola();
  // "Stampa" and F8: the article print menu (frmPrdArtStampe.cpp); the inventory
  // dialog reusing the print dialog, and the inventory print (preview or printer).
  void ElabStampeArt();
  int DialogoInventario(frmSqlXX* d);
  int StampaInventario(const CondizioniInventario& c, bool anteprima, bool perArticolo);
  // The article numbers of the whole list, in its order.
  QVector<long> NumeriElenco() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The form (frmPrdArtForm.cpp).
  void wire();
  void buildBars(QVBoxLayout* top, QHBoxLayout* cardBars, QWidget* card);
  void buildList(QWidget* page);
  void buildCard(QWidget* page);
  void dressTools();
  QList<QWidget*> campiScheda() const;
  bool campoNumerico(QObject* o) const;
  bool campoPrezzo(morvo::MaskEdBox* m) const;

  // The behaviour (frmPrdArt.cpp).
  void SSTab1_Click(int tab);
  void apriScheda();
  bool chiudiScheda();
  bool validaCodice();
  long numeroSchedaCorrente() const;
  bool lasciaCampo(QWidget* field);
  bool lasciaNumero(morvo::MaskEdBox* m);
  bool scriviCampi();
  void cercaAllaModifica(morvo::MaskEdBox* box);
  void cercaAllUscita(morvo::MaskEdBox* box);
  morvo::db::Recordset* elenco() const;
  long numeroCorrente() const;
  void riapriSuArticolo(long numero, const QString& code);
  void gridErrore(int number, const QString& text);
  void listaMossa(int reason);
  void ripristinaElenco();
  void unload();

  // The list the card or a tool came from, shown again on its article.
  // `rileggi` false: the server went with the card's lock, the list comes back as it
  // was read, without a round trip (the loss was told once).
  void riportaElenco(const std::shared_ptr<morvo::db::Recordset>& list, const QVariant& pos, long numero, bool rileggi = true);
  // After the record's change was saved, or dropped.
  void dopoSalvataggio(bool saved);
  void collegaScheda();
  QStringList fileDaCancellare_;

  // The card's lock and the list it came from.
  bool lock_ = false;
  std::shared_ptr<morvo::db::Connection> lockConn_;
  // The list the card was opened from, shown again when the card closes.
  std::shared_ptr<morvo::db::Recordset> listaSalvata_;
  QVariant savedPos_;
  bool schedaAperta_ = false;
  bool nuovoArt_ = false;
  // The article "Crea" made, and the list shown before it: the card left with none of
  // its fields changed removes the article and gives that list back.
  long creato_ = 0;
  std::shared_ptr<morvo::db::Recordset> elencoPrimaDiCrea_;
  QVariant posPrimaDiCrea_;
  double qtaProd_ = 0;
  bool solaLettura_ = false;
  bool unloaded_ = false;
  // The article found by the composite search, kept between its searches.
  long numeroComposto_ = 0;
  bool codQtaCaricati_ = false;
  int ultimaPagina_ = 10;
};
