#pragma once
// "Listini Speciali": the special price lists of the call types. In maintenance (from
// the main menu) the lists above, each with its layout and switches, and the sheet of
// the current list below, laid out from the list's settings, with the note of the
// current cell in a pane under it. In application (from a job order) the same lists
// read-only, the sheet's price cells picked into staged rows, and the staged rows
// copied into the job order's rows when the window is confirmed. Every change is saved
// as it is typed; what changes more than one row (a list deleted with its own
// attachments, the sheet's rows deleted with their notes, a row inserted with the
// notes moving down, the staged rows copied) is one transaction of the business module
// (joborders/engine/MdListiniSpeciali.h).
//
//   frmCommLSForm.cpp     the form: controls, the tools of both bars, layout;
//   frmCommLS.cpp         maintenance: lists, sheet, notes, pickers, print, openers;
//   frmCommLSApplica.cpp  application to a job order: staging, staged rows, copy.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVector>
#include <functional>

#include "joborders/engine/MdListiniSpeciali.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class CelleGriglia;

class frmCommLS : public QDialog, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmCommLS(QWidget* parent = nullptr);

  // "Listini Speciali"; "X" while one of its pickers is open.
  QString Tag = QStringLiteral("Listini Speciali");

  morvo::ActiveBar* ActiveBarPrc;  // "Crea", "Cancella", "Stampa", "Uscita", "Allegati", "File", "Esegui", "Azzera", "Cancella Record"
  morvo::ActiveBar* ActiveBar31;   // the sheet's: "Crea", "Cancella", "Info", "Cancella Tutto", "Spazio", "Vis. Note", "Conferma"
  morvo::DataControl* DatMov;      // tbList
  morvo::DataControl* DatMovv;     // tbListt of the current list
  morvo::DataControl* DatNote;     // the note of the cell being edited (tbListtNote)
  morvo::DataControl* DatCM;       // the staged rows of the job order (application)
  morvo::DataGrid* GridMov;        // "Parametri Configurazione Listini"
  morvo::DataGrid* GridMovv;       // the sheet
  morvo::DataGrid* GridCM;         // "Descrizione (per fatturazione ...)"
  QPushButton* Command1;           // the rows' heading
  QLabel* Label1;                  // the call type's description
  QLabel* Label2;                  // the sheet's caption (the columns' heading)
  QLabel* Image1;                  // the list's picture
  QTextEdit* RichTextBox1;         // "Note cella ..."

  // ---- Maintenance (frmCommLS.cpp) ----
  // Opens the lists. 0, or -1 after a reported failure.
  int Apri();
  // The tools; 0 done, -1 stopped.
  int Crea();
  int Cancella();
  int File();
  int Allegati();
  int Stampa();
  int CreaRiga();
  int CancellaRiga();
  int Spazio();
  // "Info": the note of the current cell created or edited.
  int Info();
  // "Campi Nm.", "Vis. Cd-Ds", "Vis. Note" of the list grid: the flag of the current
  // list switched and saved.
  int CambiaFlag(const QString& campo);
  // The call-type picker of the list grid.
  int TipoChiamata();
  // The account and nomenclature pickers of the sheet's row.
  int ContoRiga();
  int CodiceRiga();
  int NomenclaturaRiga();
  // Lays out the sheet for the current list and reads its rows.
  void DisMask();
  // The note of the current cell: shown, or (edit) created and edited; a blank one goes.
  void ElabNoteR(bool edit);
  // The notes pane shown or hidden by "Vis. Note".
  void PannelloNote();

  // ---- Application to a job order (frmCommLSApplica.cpp) ----
  // The job order and its VAT; `modificabile` shows the tools that stage, clear and
  // confirm. The window opens on the list of the call type and the row of the code.
  int ApriApplicazione(long commessa, const commesse::IvaCommessa& iva, qlonglong tipoChiamata, const QString& coddes, bool modificabile);
  // The current price cell staged (the sheet's "Conferma" and double click).
  int EseguiConf();
  int Azzera();
  int CancellaRecord();
  // "Esegui" (F2): confirmed, the window closes; Confermata() tells the opener.
  int Esegui();
  bool Confermata() const { return windowTitle().endsWith(QLatin1String("+++")); }
  bool Applicazione() const { return applicazione_; }
  // The account and nomenclature pickers of the staged row.
  int ContoStaged();
  int NomenclaturaStaged();

  morvo::Tool* ToolPrc(const QString& name) const;
  morvo::Tool* ToolFoglio(const QString& name) const;
  // The sheet's columns as laid out (after the row's code).
  const QVector<commesse::ColonnaFoglio>& Colonne() const { return colonne_; }
  // The grid column of a field; -1 when the grid has none.
  static int ColonnaDi(const morvo::DataGrid* grid, const QString& campo);

  // SeekXXXCaller
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildForm();
  void collega();
  void attivazione();
  qlonglong listaCorrente() const;
  void listeRilette(qlonglong numero);
  void righeRilette(qlonglong sqz);
  void stagedRiletti();
  void cellaMossa();
  // Whether the data control stands on a row.
  static bool corrente(const morvo::DataControl* dc);
  // A picker of a grid's cell: run with the window's Tag "X", the row saved, then the
  // same column one row down.
  void conPicker(morvo::DataGrid* grid, morvo::DataControl* dc, const QString& campo, const QString& sezione,
                 const std::function<void()>& picker);
  int regoleStaged(int col, QVariant& v);
  QVector<commesse::ColonnaFoglio> colonne_;
  CelleGriglia* celleFoglio_ = nullptr;
  bool disponendo_ = false;
  bool applicazione_ = false, modificabile_ = false;
  long commessa_ = 0;
  commesse::IvaCommessa iva_;
  QString totaleStaged_;
};

// The main menu's "Listini Speciali" (right C2): the window shown modally.
void ApriListiniSpeciali(QWidget* parent);
void RegistraListiniSpeciali();

// A special price list applied to job order `commessa` (header values: CODICE_TC,
// CODDES, PERC_IVA, ALIQCOD, PERC_IND): the window opens on the list of its call type
// and the row of its code; confirmed, the staged rows are copied into the job order's
// rows (`t`) on `cn`, the connection that holds the card's lock, in one transaction.
// Message 5 when nothing was staged. 0 when rows were copied, -1 otherwise.
int ListiniSpeciali(QWidget* parent, morvo::db::Connection& cn, const commesse::Tabelle& t, long commessa, const QVariantMap& testa,
                    bool modificabile);

// The glossary of the window's design texts.
QVector<int> GlossarioListiniSpeciali();
