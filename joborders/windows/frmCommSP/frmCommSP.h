#pragma once
// "Scheda Prodotto": what a job order or production quote makes. The product and its
// requested quantity, notes, schemes, the real or average cost, the sundry costs, the
// pieces per hour or minute and the unit price of the notes record, the product's
// date and, for job orders, the machine data (raw material, program file, two
// parameters). Its fields are bound to the caller's header, saved with the caller's
// record; "Elenco Prodotti Semilavorati-Finiti" chooses the product and builds the
// rows from its bill and cycle, "AggDat" writes the totals back into the product
// (joborders/engine/MdProdottoComm.h). A change ends the caption in " +++", and the
// caller then marks its totals for recalculation.
//
//   frmCommSPForm.cpp      the form: controls, tool bar, layout;
//   frmCommSP.cpp          the behaviour: the opener ElabCommSP, the fields' checks,
//                          "AggDat", the raw material, the program file, the sundry
//                          costs, print and closing;
//   frmCommSPProdotto.cpp  the product picker and the rows from the product.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

// What the sheet reads and writes of its caller: its header and rows (the caller's
// own data controls), the connection that holds the header's record lock (the rows
// from the product are written on it), its Tag ("Invio Dati 4.0 ..." for the machine
// data exchange) and what to do when the sheet changed something.
struct ChiamanteSchedaProdotto {
  QWidget* finestra = nullptr;
  morvo::DataControl* testa = nullptr;
  morvo::DataControl* righe = nullptr;
  std::shared_ptr<morvo::db::Connection> connessione;
  QString tag;
  std::function<void()> ricalcolo;
};

class frmCommSP : public QDialog, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmCommSP(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBar31;     // "AggDat", "Stampa", "Uscita"
  morvo::DataControl* DatMov;        // the caller's header
  morvo::DataControl* DatMovv;       // the caller's rows
  morvo::DataControl* DatLista;      // the notes record (tbListaNote)
  morvo::MaskEdBox* MaskEdBox24;     // CODPROD
  morvo::MaskEdBox* MaskEdBox26;     // DESPROD
  morvo::MaskEdBox* MaskEdBox1;      // NOTEPROD
  morvo::MaskEdBox* MaskEdBox2;      // QTAPROD
  morvo::MaskEdBox* MaskEdBox22;     // SCHEMA1
  morvo::MaskEdBox* MaskEdBox25;     // SCHEMA2
  morvo::MaskEdBox* MaskEdBox29;     // COSTOMEDIO
  morvo::MaskEdBox* MaskEdBox30;     // COSTIVARI
  morvo::MaskEdBox* MaskEdBox92;     // DATASP
  morvo::MaskEdBox* MaskEdBox14;     // PEZZI of the notes record
  morvo::MaskEdBox* MaskEdBox66;     // PREZZ_PROD of the notes record
  QLabel* Label5;                    // pieces times unit price
  QGroupBox* Frame1;                 // " Industria 4.0 "
  morvo::MaskEdBox* MaskEdBox3;      // CODMP
  morvo::TextBox* Text2;             // CNC0
  morvo::MaskEdBox* MaskEdBox4;      // CNC01
  morvo::MaskEdBox* MaskEdBox5;      // CNC02
  morvo::TextBox* Text1;             // the caller's year
  QPushButton* Command1;             // "Elenco Prodotti Semilavorati-Finiti"
  QPushButton* Command10;            // "Elenco dei Costi Vari Aggiuntivi ..."
  QPushButton* Command3;             // raw-material picker
  QPushButton* Command2;             // program file
  QLabel* Image1;
  // The captions the job-order settings rename.
  QLabel *Label10, *Label13, *Label14, *Label18, *Label19, *Label21, *Label23, *Label24;
  QLabel *Label6, *Label7, *Label8, *Label9;  // the unit price's and the cost's captions

  ChiamanteSchedaProdotto Chiamante;
  QString Codice;  // "3000" job order, "3001" production quote
  bool Modificabile = false;

  // Pieces times unit price into Label5.
  void ElabVeriff();
  // The tools and buttons; 0 done, -1 stopped.
  int AggDat();
  int Stampa();
  int Command1_Click();
  int Command2_Click();
  int Command3_Click();
  int Command10_Click();
  // " +++" at the end of the caption, once.
  void Segna();
  bool Segnata() const { return windowTitle().endsWith(QLatin1String("+++")); }
  // A pending change of the notes record saved.
  void SalvaLista();
  morvo::Tool* Strumento(const QString& name) const;

  // SeekXXXCaller
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return QStringLiteral("Scheda Prodotto"); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildForm();
  void campoLasciato(QWidget* w);
  void testaRiletta();
  bool chiusa_ = false;
  QHash<QWidget*, QString> primaDi_;
};

// Sets the sheet up for the caller's current document ("3000" job order, "3001"
// production quote) of year `anno` (its last two characters the tables' suffix),
// editable or not, shows it modally and unloads it; when it changed something, the
// caller's `ricalcolo` runs.
void ElabCommSP(frmCommSP* frm, const ChiamanteSchedaProdotto& caller, const QString& code, const QString& anno, bool editable);

// The glossary of the sheet's design texts.
QVector<int> GlossarioSchedaProdotto();
