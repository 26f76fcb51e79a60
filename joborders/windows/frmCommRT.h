#pragma once
#include <QPointer>
// "Rilevamento Tempi": the shop-floor window that records working time against the
// working rows of job orders. The list page ("Elenco") fixes the station's work
// centre, reads a job order by number, bar code or picker, narrows its working rows
// and makes new recordings; the detail page ("Scheda") locks one row and starts,
// stops and closes it, also from three bar-code fields. Registered as "Tremilasei";
// the business rules are joborders/engine/MdRilevTempi.h.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVariantMap>
#include <optional>

#include "joborders/engine/MdRilevTempi.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"

namespace morvo {
class MainFrame;
}

class frmCommRT : public ElencoScheda<QWidget> {
  Q_OBJECT
 public:
  explicit frmCommRT(QWidget* parent = nullptr);
  ~frmCommRT() override;

  // Set by the opener.
  QString Tag;
  QString AlertEmail;
  long UT_PRD = 0;
  QString StrAdo0;
  morvo::MainFrame* MainWin = nullptr;
  // The menu tool that opened the window, given back when it closes (only that one).
  QPointer<morvo::Tool> MenuTool;

  morvo::ActiveBar* ActiveBar21;  // dbDown, dbUp, Cancella, Stampa, Uscita
  // List page.
  QComboBox* Combo2;               // year
  morvo::MaskEdBox* MaskEdBox2;    // job-order number
  morvo::TextBox* Text2;           // its description
  QPushButton* Command1;           // job-order picker (its Tag: the list's year)
  morvo::MaskEdBox* MaskEdBox0;    // station work centre
  morvo::MaskEdBox* MaskEdBox4;    // production sheet
  morvo::MaskEdBox* MaskEdBox9;    // article
  QPushButton* Command9;           // list by operator
  QRadioButton *Option1, *Option2, *Option3;
  morvo::DataGrid* GridP;
  morvo::DataControl* DatP;
  QPushButton* Command7;           // new recording
  // Detail page.
  morvo::TextBox *Text3, *Text4;   // CODCENTRO, DESCRIZION
  QComboBox* Combo1;               // NUMLAV
  QPushButton* Command5;           // work-centre picker
  morvo::TextBox *Text6, *Text7, *Text8;  // CODICE_OPER, name, department
  QPushButton* Command2;           // operator picker
  morvo::MaskEdBox* MaskEdBox3;    // POSIZIONE
  QGroupBox* Frame1;               // the recording frame
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox6, *MaskEdBox7, *MaskEdBox8;  // start / end
  morvo::MaskEdBox* MaskEdBox1;    // the period
  QLabel* Label15;                 // the unit
  morvo::MaskEdBox *MaskEdBoxBC1, *MaskEdBoxBC2, *MaskEdBoxBC3;
  QPushButton *Command3, *Command4, *Command6;  // start, stop, close
  QPushButton *Command11, *Command8;            // attachments, non-conformity

  QString AnnoLista() const { return Command1->property("Tag").toString(); }
  bool ModoOperatore() const { return modoOperatore_; }
  bool LockFlag() const { return scheda_.Bloccata(); }
  const QVariantMap& Testata() const { return testata_; }

  // The procedures of the window.
  bool ElabMask2(int mode);
  bool ElabSlzCm(int mode, const QVariantMap* testata, const QString& anno);
  void ElabMask4();
  void FiltroArticolo();
  void Option123(int stato);
  void CambiaAnno();
  void Stazione();
  void ListaOperatore();
  void SelezionaCommessa();  // F3
  int Nuovo();               // F4
  int Cancella();            // F5
  void Stampa();
  // Start, stop, close (also from the bar-code fields).
  void Comando(commesse::ComandoTempi::Tipo tipo);
  void TipoLavoro(int n);
  void CentroDaElenco();
  void OperatoreDaElenco();
  void Allegati();
  void OnOff(bool abilita);
  void ApriDettaglio() { SSTab1->setCurrentIndex(1); }
  // In operator-list mode the row's own job order is bound first.
  bool ApriScheda(bool nuovo) override;

 protected:
  void ToolClick(morvo::Tool* tool) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;
  bool CancellaNuovo() override;
  bool Lascia(QWidget* field) override;
  void Esci() override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void form();
  void unload();
  int statoRiga() const;
  QVariantMap riga() const;
  // The new values set together on the locked row and saved; on a failure the row
  // keeps what it had. True when saved.
  bool applica(const QVariantMap& valori, const QString& sezione);
  void mostraOperatore();
  void lettura(morvo::MaskEdBox* box);
  QString parolaOre() const;
  bool suRiga() const;

  SchedaElenco scheda_;
  QVariantMap testata_;
  std::optional<commesse::CentroTempi> stazione_;
  bool modoOperatore_ = false;
  long operatoreLista_ = 0;
  bool unloaded_ = false;
  bool inComando_ = false;
  QString annoNuovo_;  // the year of the row "Crea" made
};

// The opener of the main window ("Rilevamento Tempi Commesse"): right C9, the alert
// address, the user's operator, the window shown. 0, or -1.
int ElabCommRT(morvo::MainFrame* main, frmCommRT** opened = nullptr);
// The menu tool wired to the opener.
void RegistraRilevTempiComm();
