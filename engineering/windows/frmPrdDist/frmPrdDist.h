#pragma once
// "Distinte Basi": the bill-of-materials editor, registered as "Quattrocento". Its
// list tab shows the bill heads with the searches; its card shows one bill, its head
// fields and work data, and an inner tab with the components ("Materiali") and the
// phases of its work sheet ("Lavorazioni"). In the temporary mode ("Elab. Distinte
// Basi") it works on the bills an import staged in DOCTRANSF.
//
//   frmPrdDistForm.cpp   the form: bars, tabs, fields, grids;
//   frmPrdDist.cpp       the list, the main tools, the card and its edit state, keys, closing;
//   frmPrdDistRighe.cpp  the components and phases grids, their bars and cell checks;
//   VisPrdDist.cpp       the opener and the menu wiring;
//   engineering/engine/MdDistinte.cpp, MdCompDist.cpp  the business modules.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/Spazz1.h"
#include "engineering/engine/MdDistinte.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

struct InsiemeAlbero;

namespace morvo {
class MainFrame;
}

class frmPrdDist : public QWidget, public ChiamanteSeekA, public SeekXXXCaller, public Spazz1Finestra {
  Q_OBJECT
 public:
  explicit frmPrdDist(QWidget* parent = nullptr);
  ~frmPrdDist() override;

  // ---- Members other windows read ----
  QString Tag;
  QString StrAdo0;             // the columns of every list query
  bool DistBaseTemp = false;   // the temporary mode (DOCTRANSF)
  QString ExtraDitta;          // the administrator's clause of the first list
  QString FiltroComponente;    // the component code of the last search
  morvo::MainFrame* MainWin = nullptr;

  morvo::ActiveBar* ActiveBarPrc;  // the main tools
  morvo::ActiveBar* ActiveBar21;   // the components bar
  morvo::ActiveBar* ActiveBar22;   // the phases bar
  morvo::TabControl* SSTab1;       // "Elenco", "Scheda"
  morvo::TabControl* SSTab2;       // "Materiali", "Lavorazioni"
  morvo::DataControl* DatDistCtl;
  morvo::DataControl* DatDisttCtl;
  morvo::DataControl* DatDisttL;
  morvo::DataGrid* GridDist;
  morvo::DataGrid* GridDistt;
  morvo::DataGrid* GridDisttL;
  // List searches: parent code, description, drawing code.
  morvo::MaskEdBox *MaskEdBox9, *MaskEdBox10, *MaskEdBox11;
  // Card.
  morvo::TextBox* Text1;          // CODICE, never editable
  morvo::MaskEdBox* MaskEdBox1;   // DESCRIZION
  morvo::MaskEdBox* MaskEdBox2;   // UNITA_MIS1
  morvo::MaskEdBox* MaskEdBox3;   // VAR
  morvo::MaskEdBox* MaskEdBox4;   // VAR1
  morvo::MaskEdBox* MaskEdBox5;   // REVV
  morvo::CheckBox* Check3;        // ASSIEME
  morvo::CheckBox* Check1;        // ORD
  morvo::CheckBox* Check2;        // hidden: a search disabled "Crea Distinta"
  QGroupBox* Frame1;              // " Dati Lavorazione "
  morvo::MaskEdBox* MaskEdBox6;   // CODSCH, shown
  morvo::MaskEdBox* MaskEdBox7;   // DESSCH
  morvo::MaskEdBox* MaskEdBox8;   // COSTFISS
  QPushButton* Command1;          // "Articolo Distinta"
  QPushButton* Command2;          // "Scheda Produzione" (a bill from a production sheet)
  QPushButton* Command3;          // "Inserisce la Scheda di Lavoro"
  QLabel *Label1, *Label2, *Label3, *Label4;

  // ---- ChiamanteSeekA: the pickers write the parent and the components here ----
  QWidget* FinestraChiamante() override { return this; }
  morvo::DataControl* DatDist() override { return DatDistCtl; }
  morvo::DataControl* DatDistt() override { return DatDisttCtl; }
  QLineEdit* Casella(const QString& name) override;
  int SalvaRigaDistinta(morvo::db::Recordset& righe, bool aggiunta) override;
  // ---- SeekXXXCaller: the work sheet picked into the head, the variants into a line ----
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }
  morvo::DataControl* DataControlNamed(const QString& name) override;
  // ---- Spazz1Finestra ----
  morvo::DataGrid* GridMovv() override { return GridDistt; }
  void ElabLeftCol(morvo::DataGrid* grid, int c1, int c2, int c3, int c4) override;
  QWidget* ActiveBarPP() override { return nullptr; }
  QString ActiveBarPPUM() override { return QString(); }
  morvo::DataControl* DatTracc() override { return nullptr; }
  morvo::DataControl* DatNote() override { return nullptr; }

  // ---- Set-up (the opener) ----
  // The list: the first one, with the company's clause (read as the query role).
  int ApriElenco();
  void Form_Activate();

  // ---- State ----
  bool LockFlag() const { return lock_; }
  // The card shown for editing (its caption TxtScheda).
  bool Editando() const;
  bool SchedaAperta() const { return SSTab1->currentIndex() == 1 && !testa_.isNull(); }
  morvo::Tool* Strumento(const char* name) const;
  morvo::Tool* StrumentoRighe(const char* name) const;
  morvo::Tool* StrumentoFasi(const char* name) const;
  // The connection of the bills' catalog: the lock's while one is held.
  std::shared_ptr<morvo::db::Connection> Connessione() const;
  // The catalog door of the mode (ARTICOLI, or DOCTRANSF in the temporary mode).
  Catalogo CatalogoDistinte() const;

  // ---- The list and the main tools (frmPrdDist.cpp) ----
  void ActiveBarPrc_ToolClick(morvo::Tool* tool);
  void ElabMask910(morvo::MaskEdBox* box, const QString& column);
  int CercaDist();
  int CreaDist();
  int DuplDist();
  int CancDist();
  void ImmDist();
  void Gantt(morvo::Tool* tool);
  void Other();
  void SchedaDisegno();
  void SchedaProduzione();
  int GestComp();
  // "Calcola": the costing of the card's bill (every level below it first, when asked)
  // or of every bill on the list, in one run (frmPrdDistCalcola.cpp).
  int Calcc();
  // "Stampa": the prints of the bills (frmPrdDistStampe.cpp).
  int StampaDist();
  int ExpDistBas();
  // ---- The card ----
  bool EntraScheda();
  bool LasciaScheda();
  void OnOff(bool edit);
  void ArticoloDistinta();
  void SchedaLavoro();
  void AssiemeCliccato();
  // The parent the article picker wrote into the pending head, taken by the head
  // (and, for a duplication, the source's lines copied) in one transaction.
  void ArticoloScelto();
  // "Scheda Produzione": the parent and the work cycle from a production sheet.
  void Command2_Click();
  // The article master on the current line's component.
  void ArticoloDellaRiga();
  void Esci();

  // ---- The grids (frmPrdDistRighe.cpp) ----
  void ActiveBar21_ToolClick(morvo::Tool* tool);
  void ActiveBar22_ToolClick(morvo::Tool* tool);
  void CaricaRighe();
  // The lines read again in the line order (as CaricaRighe).
  // `lette`: the lines already read in another statement's round trip, when they were.
  void RicaricaRighe(InsiemeAlbero* lette = nullptr);
  // A heading clicked: the code's orders the lines by code, the description's by
  // description (then by sequence); the others do nothing.
  void OrdinaRighe(int colonna);
  void ElabSchedL();
  // Both, in one round trip (the card entered); `letti` the answers of `gia` when
  // they were read with the head.
  void CaricaRigheEFasi(const QVector<CondizioneSql>& gia = {}, std::vector<morvo::db::Batch::Answer>* letti = nullptr);
  CondizioneSql righeDellaTesta(const morvo::db::Recordset& rs) const;
  CondizioneSql fasiDellaTesta(const morvo::db::Recordset& rs) const;
  void SeekCompDist();
  // F9: the quantities by variant of the current line; "Ricerca" on the card: the
  // lines filtered by the rows search dialog.
  void VariantiRiga();
  void CercaRighe();
  int SpazioDist();
  int CancellaRiga();
  void NoteDist();
  void AllegatiDist();
  void Diagramma();
  int CentroDist();
  void LivelloFase(int indice);
  int CancellaFase();
  void FineIniz();
  // A cell typed into the lines grid: its check (false: refused, the old value back).
  bool GridDistt_BeforeColUpdate(int col, QVariant& value);
  // The current line saved, its commitments moved with it, in one transaction.
  int SalvaRiga();
  // The buttons of the variant columns.
  void VarianteRiga(int col);
  void MostraBarre();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  friend class frmPrdDistForm;
  void buildForm();
  void wire();
  void SSTab1_Changed(int tab);
  // The card about to be shown: its head's lock and reads sent, to be read once its page is.
  void preparaScheda(int tab);
  // What entering the card sends for the list's row `rs`: the head's statement, the
  // key of its lock as the list gives it and the lines and phases the row names
  // (false: the list does not give them, the head is read and locked by itself).
  struct InvioScheda {
    CondizioneSql saved, testa;
    QString tabella, chiave;
    QVector<CondizioneSql> gia;
  };
  bool invioScheda(const morvo::db::Recordset& rs, InvioScheda& out) const;
  void elencoMosso(int reason);
  void righeMosse(int reason);
  void strumentiScheda(bool scheda);
  void riapriElenco(const CondizioneSql& q);
  // The list the card goes back to.
  CondizioneSql listaDopo() const;
  void riapriTesta();
  void righeStrumenti();
  void abilitaFasi();
  void ripristinaTab();
  void unload();
  // The head of the list's or the card's current row.
  QVariant sqzCorrente() const;
  qlonglong numeroCorrente() const;
  morvo::db::Recordset* testa() const;
  morvo::db::Recordset* righe() const;
  // The head's pending edit saved (on its lock), before an operation reads it.
  bool salvaTesta();
  // The dates and numbers of the head fields left.
  bool lasciaCampo(QWidget* field);

  bool busy_ = false;
  bool lock_ = false;
  bool unloaded_ = false;
  bool entering_ = false;
  bool nuovo_ = false;        // the card was opened on a pending head just made
  qlonglong sorgente_ = 0;    // the bill a pending duplication copies
  std::shared_ptr<morvo::db::Connection> lockConn_;
  CondizioneSql saved_;
  CondizioneSql lista_;       // the list's statement, as the window last opened it
  QVariant bookmark_;
  QVariant testa_;            // the SQZ of the head the card shows
  QList<QWidget*> campi_;
  QPointer<QDialog> albero_;  // the tree window ("Diagramma"), kept for the next tree
  BloccoInviato invio_;       // the card's lock and reads, sent while its page is shown
};
