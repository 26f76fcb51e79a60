#pragma once
// "Schede Produzione": the production sheets, a product priced for one customer and
// batch. The list ("Elenco") with four search boxes and the search conditions, and the
// sheet ("Scheda") with its blank, material, painting, costs and working lines. One
// window at a time, registered as "Duemilaventi" (window code 2020: the party picker
// writes the chosen customer into DatMov, the list's row the sheet tab shows).
//
// The sheet's row is locked while it is edited: at once with one workstation
// (CnfNnTerm 1); with several the sheet shows read only, and a double click on the tab
// strip takes the lock when the window may create sheets (opened from an article card
// open for editing).
//
// The window in three parts: frmProdArtForm.cpp the form, frmProdArt.cpp the list,
// tabs and tools, frmProdArtScheda.cpp the sheet tab's fields and lines,
// frmProdArtCalcola.cpp the computations; engineering/engine/MdSchedeProd.h and
// MdCalcoloSP.h the business module and the cost arithmetic; VisAnalisiSdPrd.h the
// opener.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "engineering/engine/MdCalcoloSP.h"
#include "engineering/engine/MdSchedeProd.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/DataCombo.h"

namespace morvo {
class MainFrame;
}

class frmProdArt : public ElencoScheda<QWidget>, public ChiamanteCF, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmProdArt(QWidget* parent = nullptr);
  ~frmProdArt() override;

  QString Tag;
  // The list's columns, and the list the opener built.
  QString StrAdo0;
  ElencoSP SqlFAD0;
  // What the list shows now (a search, the conditions, the order after a duplication).
  ElencoSP ElencoCorrente;
  // The article the window was opened for (0 all), and whether its card was open for
  // editing; its code and description, for the new sheets.
  qlonglong RifArt = 0;
  bool OnOffMain = false;
  QString CodiceArt, DescrArt;
  morvo::MainFrame* MainWin = nullptr;

  // ---- The tool bar, by the tools' numbers ----
  morvo::ActiveBar* ActiveBarPrc;
  using ElencoScheda::Strumento;
  morvo::Tool* Strumento(int id) const;
  // The tools' state on the list (false) or the sheet (true).
  void Strumenti(bool scheda) override;

  // ---- The list ----
  morvo::MaskEdBox* MaskEdBox51;  // sheet number
  morvo::MaskEdBox* MaskEdBox52;  // article code
  morvo::MaskEdBox* MaskEdBox53;  // description
  morvo::MaskEdBox* MaskEdBox54;  // customer code
  morvo::CheckBox* Check9;        // "Controllo x buttons del Toolbar": the list is a search's result
  morvo::DataGrid* GridSdPrd;
  morvo::DataControl* DatMovCtl;  // the sheets (its object name "DatMov")

  // ---- The sheet ----
  morvo::TextBox* Text1;          // CODICE
  QLabel* Label30;                // the article's description
  morvo::MaskEdBox* MaskEdBox6;   // DESCRIZION
  morvo::TextBox* Text3;          // OPERATORE
  QPushButton* Command1;          // operator picker
  morvo::MaskEdBox* MaskEdBox7;   // CODICE_CF
  QLabel* Label31;                // the customer's name
  QPushButton* Command2;          // customer picker
  morvo::MaskEdBox* MaskEdBox8;   // DATA
  morvo::MaskEdBox* MaskEdBox9;   // DATASP
  morvo::MaskEdBox* MaskEdBox10;  // LOTTO
  morvo::MaskEdBox* MaskEdBox11;  // QTADIV
  morvo::CheckBox* Check2;        // LOTTOFRZ "Forza lotto/q.tà"
  morvo::MaskEdBox* MaskEdBox12;  // AX
  morvo::MaskEdBox* MaskEdBox13;  // BX
  morvo::MaskEdBox* MaskEdBox14;  // CX
  morvo::DataCombo* DBCombo2;     // CODICE_MAT, from DatMat
  morvo::MaskEdBox* MaskEdBox15;  // INCRMAT
  morvo::MaskEdBox* MaskEdBox16;  // PESO
  morvo::MaskEdBox* MaskEdBox17;  // COSTOMAT
  morvo::CheckBox* Check3;        // CONFIRM
  morvo::CheckBox* Check4;        // VISTO
  morvo::CheckBox* Check5;        // ESCL
  morvo::CheckBox* Check6;        // SPPR, set by the special prices only
  morvo::CheckBox* Check1;        // VERNIC "Verniciatura/Colore"
  morvo::TextBox* Text5;          // COLOR
  QPushButton* Command3;          // first colour
  morvo::TextBox* Text6;          // COLOR1
  QPushButton* Command4;          // second colour
  morvo::TextBox* Text7;          // NOTE
  morvo::MaskEdBox* MaskEdBox18;  // COSTOVER
  morvo::MaskEdBox* MaskEdBox19;  // COSTO1
  morvo::MaskEdBox* MaskEdBox20;  // COSTO2
  morvo::MaskEdBox* MaskEdBox21;  // TOTPARZ
  morvo::MaskEdBox* MaskEdBox22;  // INCRTOT
  QPushButton* Command5;          // the increment preset
  morvo::MaskEdBox* MaskEdBox23;  // INCRTOT1
  morvo::MaskEdBox* MaskEdBox24;  // TOTXXX
  morvo::CheckBox* Check7;        // TOTCONC1 "Totale concordato"
  morvo::MaskEdBox* MaskEdBox25;  // TOTCONC
  morvo::CheckBox* Check8;        // "Ricalcola": the computed values are out of date
  morvo::ActiveBar* ActiveBar22;  // the lines: Work Center, Distinta base, Delete, Num. Cent.
  morvo::DataGrid* GridSdPrdd;
  morvo::DataControl* DatMovv;    // the lines
  morvo::DataControl* DatMat;     // the materials of the list
  // The batch table, read once with the window.
  QVector<LottoSP> Lotti;

  // ---- The list and its tools (frmProdArt.cpp) ----
  // The list again, on the row of `chiave` when given.
  void ApriElenco(const ElencoSP& e, const QVariant& chiave = QVariant());
  // A search box's text as the list's condition.
  void ElabMaskRic(morvo::MaskEdBox* box, CampoRicercaSP campo);
  void Ricerca();    // "Ricerca": the search conditions
  int NuovaSP();     // "Neww"
  int Esegue();      // "Duplica"
  int CancSP();      // "Cancc"
  void StampaSP();   // "Stampa" on the list
  void OnOff(bool editable);
  // The sheet shown, and whether it may be changed now.
  bool Modificabile() const;
  qlonglong SchedaCorrente() const;
  bool LockFlag() const { return scheda_.Bloccata(); }
  void Form_Activate();

  // ---- The sheet tab (frmProdArtScheda.cpp) ----
  bool Lascia(QWidget* field) override;
  void DBCombo2_Click(int index);  // a material picked
  void Command1_Click();           // operator
  void Command2_Click();           // customer
  void Check1_Click();             // painting
  void ElabCmd34(int colore);      // colour 1 or 2
  void Check7_Click();             // agreed total
  void NuovoCentroSP();            // "Work Center"
  void ElabFasiDist();             // "Distinta base"
  void CancellaRigaSP();           // "Delete"
  void LivelloRiga(int indice);    // "Num. Cent."
  void RigaFI(int colonna);        // the FineIniz and Escluso cells
  void ApplicaIncrSP();            // the increment preset button
  // The recalculation mark.
  bool Marcata() const;
  void Marca(bool on = true);

  // ---- Computations (frmProdArtCalcola.cpp) ----
  // The whole computation of the shown sheet from its boxes (mode 0): 0, or -1 after
  // the failure was shown.
  int CalcoloCompleto();
  // Step 3 alone (mode 0, or 2 when the batch changed); steps 2 and 3.
  int CalcoloTotali(int mode);
  int CalcoloVerniciatura();
  // "Calcola": the shown sheet, or the sheets of the list.
  void CalcolaSP();

  // ---- The runs over the list (frmProdArtAggiorna.cpp) ----
  void CalcRicSco();         // "RicScon"
  void ElabCentriSP();       // "WC"
  void ElabSpecialPrices();  // "Special Prices"
  // The listed sheets' numbers in the list's order (the list read again first when
  // asked), the list kept on its row.
  QVector<qlonglong> SchedeElencate(bool rileggi);

  // ---- Lent to the pickers ----
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }
  morvo::DataControl* DatMov() override { return DatMovCtl; }

 protected:
  void ToolClick(morvo::Tool* tool) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;
  bool CancellaNuovo() override;
  bool ChiudiScheda() override;
  void Esci() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void form();
  void wire();
  void unload();
  // The sheet's numbers as its boxes show them.
  NumeriSP numeriDalleCaselle() const;
  // What a computation gave, into the row and the boxes.
  void scriviEsito(const EsitoSP& e);
  // The sheet's lines read again (a pending line saved first); false when that save failed.
  bool righeRilette(QVector<RigaSP>& righe);
  // A computation's failure shown.
  void mostraFallimento(const EsitoSP& e);
  // The material of the list's current entry (nullptr: none chosen).
  bool materialeScelto(MaterialeSP& m) const;
  void mostraNomi();
  bool rigaPresente() const;
  void abilitaCampi(bool editable);
  bool lasciaNumero(morvo::MaskEdBox* box);
  void aggiornaRighe(const QVariant& sqz = QVariant());
  QString codiceTraccia() const;

  SchedaElenco scheda_;
  bool editabile_ = false;
  bool unloaded_ = false;
  bool cancellandoRiga_ = false;
  QVariant clienteMostrato_;
  // The sheet's field the focus last left, until its check has run: the tab strip moves
  // the focus before the sheet closes, and the check it queues would come too late.
  QPointer<QWidget> lasciato_;
};
