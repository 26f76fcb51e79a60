#pragma once
// "Liste Prelievo": the picking lists of one year's job orders, registered
// "Tremiladue". Its list tab shows the job orders with the quick searches; its card
// tab shows one job order's list: the sign-offs, the type and order choice, the
// rows grid (quantities from pieces, dimensions and specific weight) with its row
// tool bar, under the record lock of the job order while it is edited. Opened from
// the job-order window it shows that window's current job order, read-only.
//
//   frmVarieLista.cpp       the form, the opener, the list, the card and its lock;
//   frmVarieListaRighe.cpp  the rows, the row tools, "Crea", "Cancella", "Spazio",
//                           "Duplica", "Calcola" with its dialog and "Evasione";
//   joborders/engine/MdListaPrel.cpp  the business module.
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "documents/windows/BloccoScheda.h"
#include "joborders/engine/MdListaPrel.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

namespace morvo {
class MainFrame;
}
class CelleGriglia;

class frmVarieLista : public QWidget {
  Q_OBJECT
 public:
  explicit frmVarieLista(QWidget* parent = nullptr);
  ~frmVarieLista() override;

  // ---- Members other windows read ----
  QString Tag;            // "Liste Prelievo ..."
  QString TBAnn;          // the year's two digits
  QString StrAdo0;        // the list's columns
  CondizioneSql SqlFAD0;  // the list's statement
  QString Filtro;         // " WHERE NUMERO_DOC = n" when the job-order window opened it
  morvo::MainFrame* MainWin = nullptr;
  QPointer<QWidget> Chiamante;  // the job-order window it follows

  morvo::ActiveBar* ActiveBar22;  // main tool bar
  morvo::ActiveBar* ActiveBarPP;  // rows tool bar
  morvo::TabControl* SSTab1;
  morvo::DataControl* DatMovCtl;
  morvo::DataControl* DatMovvCtl;
  morvo::DataGrid* GridMov;
  morvo::DataGrid* GridMovv;
  morvo::MaskEdBox *MaskEdBox19, *MaskEdBox3, *MaskEdBox11, *MaskEdBox40;  // number, description, customer, code
  morvo::CheckBox *CheckLav, *CheckOrd;                                   // LAVORATO, ORDINATO
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox4, *MaskEdBox5;    // RESPUFFTEC, DATARUF, RESPPROD, DATARP
  QComboBox* ComboTipo;    // "Tipologie Liste Prelievo"
  QComboBox* ComboStati;   // "Stati Lavorazione"
  QRadioButton *Order1, *Order2;
  QLabel *LabelRete, *LabelPath, *Immagine;
  QPushButton* CommandDoc;  // "Attiva documento"

  morvo::DataControl* DatMov() { return DatMovCtl; }
  morvo::DataControl* DatMovv() { return DatMovvCtl; }

  listaprel::Tabelle Tabelle() const { return listaprel::TabelleDi(TBAnn); }
  bool Vista() const { return !Filtro.isEmpty(); }  // opened from the job-order window
  bool Editando() const;                            // card in edit mode
  bool LockFlag() const { return lock_; }
  long NumeroScheda() const { return schedaNumero_; }

  // ---- Set-up (the opener's order) ----
  bool Form_Initialize();
  void Form_Load();

  // ---- The list and the card ----
  void ActiveBar22_ToolClick(morvo::Tool* tool);
  void ActiveBar22_ComboSelChange(morvo::Tool* tool);
  void VerSql(morvo::MaskEdBox* box, const QString& column);
  void Sekk();
  void EntraScheda();
  bool LasciaScheda();
  void OnOff(bool& enable);
  void ElabTools();
  void ElabVis();
  void Esci();
  // The job order the job-order window moved to (the view follows it).
  void Segui(long numeroDoc);

  // ---- The rows (frmVarieListaRighe.cpp) ----
  void ActiveBarPP_ToolClick(morvo::Tool* tool);
  void ActiveBarPP_ComboSelChange(morvo::Tool* tool);
  void CellaDigitata(int riga, int colonna, const QString& testo);
  void Crea();
  void Cancella();
  void Spazio();
  void Duplica();
  void Calcc();
  void EvasLista();
  void DettaglioRiga();
  void DatiLav();
  void Note();
  void CancNote();
  void Inverti();
  void DoppioClick();
  void AttivaDocumento();
  void righeMosse();
  // The unit of the dimensions by its position in "UM" (0 for an unknown text).
  int PosizioneUnita() const;
  QString UnitaDefault() const;
  int TipoScelto();
  morvo::db::Recordset* RigaCorrente() const;
  // The connection the card's operations run on: the one holding the job order's lock
  // while it is edited.
  std::shared_ptr<morvo::db::Connection> Connessione() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildForm();
  void PreparaRighe();
  void SSTab1_Changed(int tab);
  long numeroCorrente() const;
  morvo::db::Recordset* elenco() const;
  void reopenList(const CondizioneSql& q);
  void rilegiRighe(qlonglong sqz);
  void unload();
  CelleGriglia* celle_ = nullptr;
  bool busy_ = false;
  bool entering_ = false;
  bool unloaded_ = false;
  bool dupPending_ = false;
  long dupSorgente_ = 0;
  long schedaNumero_ = 0;
  std::shared_ptr<morvo::db::Connection> cn_;
  // The card's lock, in the one flow of the document windows.
  BloccoScheda blocco_;
  bool& lock_ = blocco_.preso;
  std::shared_ptr<morvo::db::Connection>& lockConn_ = blocco_.conn;
  CondizioneSql& saved_ = blocco_.salvata;
  QVariant& bookmark_ = blocco_.segno;
  QList<QWidget*> campi_;
 public:
  // The job-order window's moves the view follows; cut when the window goes.
  QMetaObject::Connection Seguito;
};

// "Lista Prelievo (Calcola)": what to total and whether the working rows are rebuilt.
class frmVarieListaCalc : public QDialog {
  Q_OBJECT
 public:
  explicit frmVarieListaCalc(QWidget* parent = nullptr);
  QString Tag;
  QRadioButton *Opt1, *Opt2, *Opt3;
  morvo::CheckBox *Check1, *Check2;  // "Non considera ... Escluso", "Ricalcola Lavorazioni ..."
  QLabel* Label1;
  morvo::ActiveBar* ActiveBar1;
  void Conferma(bool chiedi);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// The opener: the window on a year (four digits, may be empty), the band whose tool
// "Liste Prelievo" is greyed while it is open, the filter of one job order.
void ElabListaPrel(frmVarieLista* w, morvo::MainFrame* main, QWidget* chiamante, const QString& anno, const QString& banda,
                   const QString& filtro);
// The menu tool "Liste Prelievo" and the job-order window's "Lista Prelievo".
void RegistraListePrelievo();
