#pragma once
// "Liste Prelievo": the picking lists of one year's job orders, registered
// "Tremiladue". Its list tab shows the job orders with the quick searches; its card
// tab shows one job order's list: the sign-offs, the type and order choice, the
// rows grid (quantities from pieces, dimensions and specific weight) with its row
// tool bar, under the record lock of the job order while it is edited. Opened from
// the job-order window it shows that window's current job order, read-only.
//
// A document window of the base (documents/windows/FinestraDocumento.h) of a kind
// without a party block or totals panel: the tabs, the list's record counter, the
// card read-only while another workstation may hold the job order and the double
// click that takes it, the keys, the rows grid with its cell edits and row save, the
// generic row window of a double click and the header's save are the base's. The
// window keeps its tools, its card's fields and its engine calls through the base's
// hooks; each typed cell is written by the engine into its row.
//
//   frmVarieLista.cpp       the form, the table of the tools, the opener, the list,
//                           the card's states and the base's hooks;
//   frmVarieListaRighe.cpp  the rows, the row tools, "Crea", "Cancella", "Spazio",
//                           "Duplica", "Calcola" with its dialog and "Evasione";
//   joborders/engine/MdListaPrel.cpp  the business module.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/engine/MdRicerca.h"
#include "documents/windows/FinestraDocumento.h"
#include "joborders/engine/MdListaPrel.h"

namespace morvo {
class MainFrame;
}

class frmVarieLista : public FinestraDocumento {
  Q_OBJECT
 public:
  explicit frmVarieLista(QWidget* parent = nullptr);
  ~frmVarieLista() override;

  const std::vector<StrumentoDocumento>& Strumenti() const override;

  // ---- Members other windows read ----
  QString TBAnn;          // the year's two digits
  QString Filtro;         // " WHERE NUMERO_DOC = n" when the job-order window opened it
  morvo::MainFrame* MainWin = nullptr;
  QPointer<QWidget> Chiamante;  // the job-order window it follows

  // List tab: the search boxes (number, description, customer, code).
  morvo::MaskEdBox *MaskEdBox19, *MaskEdBox3, *MaskEdBox11, *MaskEdBox40;
  // Card tab: the sign-offs (LAVORATO, ORDINATO; RESPUFFTEC, DATARUF, RESPPROD, DATARP).
  morvo::CheckBox *CheckLav, *CheckOrd;
  morvo::MaskEdBox *Compilatore, *DataCompilatore, *RespProduzione, *DataProduzione;
  QComboBox* ComboTipo;    // "Tipologie Liste Prelievo"
  QComboBox* ComboStati;   // "Stati Lavorazione"
  QRadioButton *Order1, *Order2;
  QLabel *LabelRete, *LabelPath, *Immagine;
  QPushButton* CommandDoc;  // "Attiva documento"

  listaprel::Tabelle Tabelle() const { return listaprel::TabelleDi(TBAnn); }
  bool Vista() const { return !Filtro.isEmpty(); }  // opened from the job-order window
  bool Editando() const { return Modifica(); }      // the card editable
  long NumeroScheda() const { return SchedaAperta() ? long(NumeroDocCorrente()) : 0; }

  // ---- Set-up (the opener's order) ----
  bool Form_Initialize();
  void Form_Load();

  // ---- The window ----
  void OnOff(bool& enabled) override;
  bool StatoStrumento(int id, int tab, bool on) const override;
  void StrumentiAltriPerScheda(int tab) override;
  void ActiveBarPrc_ComboSelChange(morvo::Tool* tool);
  void VerSql(morvo::MaskEdBox* box, const QString& column);
  void Sekk();
  void Stampa();
  // The rows read again on the type and order chosen.
  void ElabVis();
  // The job order the job-order window moved to (the view follows it).
  void Segui(long numeroDoc);

  // ---- The rows (frmVarieListaRighe.cpp) ----
  void NomiCol() override {}
  void ActiveBarPP_ComboSelChange(morvo::Tool* tool);
  void Crea();
  void Cancella() { CancellaRiga(); }
  void SpazioLista();
  void Duplica();
  // "Calcola": the dialog, then the total into the job order.
  void CalcolaDoc() override;
  void CheckEvs_Click() override {}
  void EvasLista();
  // "Dettaglio Riga": the picking list's own row detail.
  void DettaglioLista();
  void DatiLav();
  void Note();
  void CancNote();
  void Inverti();
  void AttivaDocumento();
  // The unit of the dimensions by its position in "UM" (0 for an unknown text).
  int PosizioneUnita() const;
  QString UnitaDefault() const;
  int TipoScelto() const;
  morvo::db::Recordset* RigaCorrente() const;
  // The connection the card's operations run on: the one holding the job order's lock
  // while it is edited.
  std::shared_ptr<morvo::db::Connection> Connessione() const;

 protected:
  // The base's hooks.
  QList<QWidget*> CampiTestata() const override;
  bool VerificaCampo(QWidget* field) override;
  CondizioneSql SchedaDi(qlonglong key) const override;
  CondizioneSql RigheDi(qlonglong key) const override;
  CondizioneSql ElencoAttuale() const override { return corrente_.sql.isEmpty() ? SqlFAD0 : corrente_; }
  bool TotaliAllApertura() const override { return false; }
  bool LeggePrima() const override;
  bool TastoDellaFinestra(QKeyEvent* e) override;
  QVector<QPair<QString, QString>> StrumentiMenu() const override;
  void SedeDoppioClic(const QString&, morvo::TextBox*) override {}
  void TastoF3(QKeyEvent*) override {}
  int Ferma(const QString& tool) const override;
  bool DopoStrumento(morvo::Tool* tool) const override;
  void AbilitaDeposito(bool on) override;
  void abilitaRighe(bool on) override;
  const ColonneRighe& Colonne() const override;
  int ColonnaQuantitaPostata() const override { return listaprel::cQuantita; }
  // The quantity is the measures' product: never typed.
  bool RigaArticolo(const morvo::db::Recordset&) const override { return true; }
  void CellaBloccata(int) override {}
  void RigaCambiata(morvo::db::Recordset* righe) override;
  QStringList CampiSpazio() const override { return {}; }
  bool ColonnaMargine(int) const override { return false; }
  int ColonnaIva() const override { return -1; }
  bool PrimaDellaModifica(int col) override;
  bool ScriveCella(int col, const QVariant& testo, bool nuova) override;
  TotaliTestata TotaliSenza(const morvo::db::Recordset&) const override { return {}; }
  int CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) override;
  QString TabellaRighe() const override { return Tabelle().lista; }
  void FiltriArticolo(int, const QString&, CondizioneSql&, CondizioneSql&) const override {}
  void ApriSatellite(morvo::Tool*, bool, bool) override {}
  void SchedaMostrata(bool nuovo) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildList(QWidget* page);
  void buildCard(QWidget* page);
  morvo::Tool* strumento(const char* bar, const char* name) const { return tool(bar, name); }
  // The list on `q` (a search, the year), kept as the list's statement now.
  void reopenList(const CondizioneSql& q);
  // The rows read again, on the row `sqz` (-1: the last).
  void rilegiRighe(qlonglong sqz);
  // The engine's write of a typed cell of the row `sqz` (0: a new row).
  void ScriviCella(qlonglong sqz, int colonna, const QString& testo);
  // Crea, Cancella and Spazio on a card being edited only (message 87).
  bool Scrivibile() const;
  bool dupPending_ = false;
  long dupSorgente_ = 0;
  CondizioneSql corrente_;  // the list's statement now (searches)
  std::shared_ptr<morvo::db::Connection> cn_;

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
