#pragma once
// The warehouse-document window: warehouse movements (2), delivery notes (12),
// goods-received notes (8) and accompanying invoices (13), one window per kind. Its
// list tab shows the documents of the working year of the kind (of a delivery-note
// book); its card tab one document with its party, cause, lines and totals. The card
// of a document is locked while it is edited: at once with one workstation, after a
// double click on the tab strip with several; going back to the list saves the
// header and lets go of the lock. Lines are posted as they are confirmed.
//
// The window is written in three parts, as every window of the program:
//   frmPrdMovForm.cpp   the form: controls, their layout and the table of the tools;
//   frmPrdMov.cpp       the behaviour: tabs, states, the lock, keys, life, "Crea" and
//                       "Cancella"; the lines in frmPrdMovRighe.cpp, the party, cause,
//                       dates and satellites in frmPrdMovTestata.cpp, the totals and the
//                       fulfilled mark in frmPrdMovTotali.cpp, the openers in VisPrdMov.cpp;
//   warehouse/engine/MdPrdMov.cpp  the business module: its statements and operations.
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
class frmPrdMov;
class GrigliaRigheMov;

// One tool of the window's bars. A tool without an action opens a window or runs a
// work that is not built yet: it stays disabled (the README lists them).
struct StrumentoMov {
  const char* barra;         // "ActiveBarPrc", "ActiveBar21", "ActiveBarPP"
  int id;                    // the identifier the window's rules address the tool by; -1 a separator
  const char* nome;
  const char* suggerimento;  // tool tip; empty: the name
  morvo::Tool::Kind tipo;
  const char* immagine;      // the picture key of the installation's image lists
  int insieme;               // and its image set
  std::function<void(frmPrdMov&)> azione;
};

class frmPrdMov : public QWidget,
                  public ChiamanteCF,
                  public ChiamanteSeekA,
                  public Spazz1Finestra,
                  public MovvCaller,
                  public ChiamanteSatelliti {
  Q_OBJECT
 public:
  explicit frmPrdMov(QWidget* parent = nullptr);
  ~frmPrdMov() override;

  static const std::vector<StrumentoMov>& Strumenti();
  static bool StrumentoDisponibile(const QString& bar, const QString& name);

  // ---- What the opener sets ----------------------------------------------------------
  QString Tag;
  QString SpcTB;     // "", "Car", "AC"
  QString SpcBoll;   // the delivery-note book's suffix; empty for the base book
  QString RifMem;    // the registry key
  QString StrAdo0;   // the list's columns
  CondizioneSql SqlFAD0;  // the list's statement, with its values
  int Kind = 0;      // 2, 12, 8, 13
  int codice() const { return Kind; }
  std::shared_ptr<morvo::db::Connection> CnMov, CnVarie;
  QString DataRif;   // the date of the document the last new number followed

  // ---- Controls ----------------------------------------------------------------------
  morvo::TabControl* SSTab1;
  morvo::ActiveBar* barPrc;        // ActiveBarPrc, the main tools
  morvo::ActiveBar* ActiveBar21;   // the header's satellites
  morvo::ActiveBar* barPP;         // ActiveBarPP, the line tools
  morvo::DataControl *datMov, *datMovv, *datPagam;  // DatMov, DatMovv, DatPagam
  morvo::DataGrid* GridMov;
  GrigliaRigheMov* gridMovv;       // GridMovv
  morvo::TextBox* vrf;
  // List tab: the search boxes (number, bis, name).
  morvo::MaskEdBox *MaskEdBox22, *MaskEdBox30, *MaskEdBox39;
  // Card tab: the header.
  morvo::MaskEdBox* MaskEdBox28;  // NUMERO
  morvo::MaskEdBox* MaskEdBox29;  // NUMEROBIS
  morvo::MaskEdBox* MaskEdBox1;   // DATA
  morvo::MaskEdBox* MaskEdBox47;  // DATAREG (accompanying invoices)
  morvo::MaskEdBox* MaskEdBox35;  // FATTFORN
  QLabel* Label6;
  morvo::TextBox *Text10, *Text2; // CODICE_CAUS, DESC_CAUS
  morvo::TextBox* Text4;          // TIPO of the payment
  morvo::CheckBox* CheckEvs;      // "Evaso", RUNDOC
  morvo::CheckBox* CheckMF;       // "Movimento Fiscale", FISCMG
  QGroupBox* Frame1;              // the party block
  morvo::TextBox *Text6, *Text1;  // CODICE_CF, CODICE_CF1
  morvo::TextBox *TextNom, *TextNom1;
  QPushButton* Command2;          // customer (F3)
  QPushButton* Command3;          // supplier (Shift+F3)
  QPushButton* Command10;         // the cause
  QPushButton* Command1;          // a non-conformity
  QFrame* Frame100;
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox6, *MaskEdBox101, *MaskEdBox100;  // the totals
  morvo::MaskEdBox* MaskEdBox201;  // SCONTO1
  morvo::CheckBox* check2;         // Check2 "Ricalcola"
  morvo::CheckBox* check1;         // Check1 "Controllo x buttons del Toolbar"

  // ---- What the other windows reach ----------------------------------------------------
  QWidget* FinestraChiamante() override { return this; }
  morvo::DataControl* DatMov() override { return datMov; }
  morvo::DataControl* DatMovv() override { return datMovv; }
  morvo::DataControl* DatTracc() override { return nullptr; }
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
  QWidget* FinestraSatelliti() override { return this; }
  void ScadenzeAlSalvataggio(const ScadenzeInSospeso& lavori) override { scadenze_.aggiungi(lavori); }
  QString TagSatelliti() override { return Tag; }

  // ---- The window (frmPrdMov.cpp) --------------------------------------------------------
  int Form_Load();
  void OnOff(bool& enabled);
  bool LockFlag() const { return lock_; }
  bool Modifica() const;  // the card is editable
  bool SchedaAperta() const { return SSTab1->currentIndex() == 1; }
  void StrumentiPerScheda(int tab);
  void ActiveBarPrc_ToolClick(morvo::Tool* tool);
  void ActiveBarPrc_ComboSelChange(morvo::Tool* tool);
  void eseguiStrumento(morvo::ActiveBar* bar, morvo::Tool* tool);
  void ApriElenco(qlonglong numeroDoc = 0);
  qlonglong NumeroDocCorrente() const;
  morvo::db::Recordset* Testa() const;
  morvo::db::Recordset* Righe() const;
  void Uscita();
  // The list from its search boxes: the kind of search ("NUMERO", "NUMEROBIS", empty
  // for the name).
  void VerSql(const QString& kind);

  void CreaMov();
  void CancMov();
  void Scarica();
  void RicercaMov();
  void Esporta(int kind);
  // "Evasione": the document into its next one, or its counter-movement (frmPrdMovEvas.cpp).
  void EvasMov();
  // "Conto Lav.": a subcontract order or a production load from the document.
  void EvasContoLav();
  // "Stampa" (F8): the card's document or the list's prints (frmPrdMovStampe.cpp).
  void StampMov();

  // ---- The lines (frmPrdMovRighe.cpp) ------------------------------------------------------
  void NomiCol();
  void ApriRighe();
  void RigheMosse(int reason);
  void ActiveBarPP_ToolClick(morvo::Tool* tool);
  void ActiveBarPP_ComboSelChange(morvo::Tool* tool);
  void Articoli();        // "Articoli", F2
  void Spazio();
  void CancRigaMov();
  void DettaglioRiga();
  void Varianti();        // F9
  void RicercaRighe();    // "Ricerca" on the card
  bool PrimaDiAggiornare(int col, QVariant& value);
  void DopoAggiornamento(int col);
  void RigaNuovaDaCella(int col, const QVariant& valore);
  void InizioModifica(bool& cancel, int col);
  void FineModifica();
  void BottoneCella(int col);
  bool SalvaRigaCorrente();

  // ---- Party, cause, dates and satellites (frmPrdMovTestata.cpp) ----------------------------
  void SceltaCFMov(const QString& side);  // Command2 "C" (F3), Command3 "F" (Shift+F3)
  void SceltaDestMov(const QString& side);
  void SceltaSediMov();
  void VisSedeMov(const QString& panel, morvo::TextBox* box);
  void Command10_Click();                  // the cause
  void Nominativi();
  void ActiveBar21_ToolClick(morvo::Tool* tool);
  void DatiTrasporto(bool editable);
  void DatiContabili(bool editable);
  void Scadenzari(bool editable);
  void Allegati(bool editable);
  bool SalvaTestataScadenze();
  bool MaskEdBox1_Validate();
  bool MaskEdBox47_Validate();
  // The number and series boxes: a changed number carried into everything that names
  // the document (refused: the stored number shows again).
  bool MaskEdBox28_Validate();

  // ---- Totals and the fulfilled mark (frmPrdMovTotali.cpp) ---------------------------------
  void CalcolaDoc();
  void MostraTotali(double costo, double imponibile, double iva);
  TotaliTestata TotaliMostrati() const;
  void MostraTotali(const TotaliTestata& t);
  void CheckEvs_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  friend class GrigliaRigheMov;
  void buildBars(class QVBoxLayout* top);
  void buildList(QWidget* page);
  void buildCard(QWidget* page);
  void wire();
  void dressTools();
  QList<QWidget*> campiTestata() const;

  void SSTab1_Click(int tab);
  void versoScheda();
  bool versoElenco();
  void doppioClicScheda();
  bool schedaNuova(qlonglong numeroDoc);
  bool lasciaCampo(QWidget* field);
  bool scriviTestata();
  void gridErrore(int number, const QString& text);
  void ripristina();
  void unload();
  morvo::Tool* tool(const char* bar, const char* name) const;
  void abilitaRighe(bool on);
  bool tasto(QKeyEvent* e);
  CondizioneSql scheda(qlonglong key) const;

  bool lock_ = false;
  std::shared_ptr<morvo::db::Connection> lockConn_;
  CondizioneSql salvata_;       // the list statement a lock replaced; "*" read-only
  QVariant bookmark_;           // the list position to go back to
  bool occupata_ = false;       // a main-tool action runs
  bool righeFiltrate_ = false;  // the row search filters the rows
  bool prezziAcquisto_ = false; // the pricing mode NomiCol sets
  bool parziale_ = false;       // editing was asked, only the completing fields open
  bool unloaded_ = false;
  bool suScheda_ = false;       // the card is shown (the tab's change comes after the index)
  bool modificaCella_ = false;  // a cell of the lines grid is being edited
  CondizioneSql filtro_;        // the list's condition (search boxes, search dialog)
  QString altreTabelle_;        // the tables the search dialog's condition joins
  ScadenzeInSospeso scadenze_;  // the open items for the header's next save
  double quantitaRiga_ = 0;     // the line's stock quantity before the pending change
  bool rigaMuove_ = false;      // the pending change moves the line's stock
};

// The lines grid: its start of a cell edit can be refused, its VAT cells carry a button.
class GrigliaRigheMov : public morvo::DataGrid {
  Q_OBJECT
 public:
  GrigliaRigheMov(frmPrdMov* w, QWidget* parent);
  bool InModifica() const { return state() == EditingState; }

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  frmPrdMov* w_;
};
