#pragma once
// "... Tempi +++Commesse": the time records of a year, a block of working time of one
// work centre and one operator shared over job-order lines. The list of the open
// records ("Elenco") with two search boxes, the card ("Scheda") with its rows; a card
// is locked while it shows. Registered as "Duemilaventu" (window code 2021); the
// sharing itself ("Evasione") is engineering/engine/MdTempiComm.h.
#include <QComboBox>
#include <QPushButton>
#include <QString>

#include "engineering/windows/ElencoIngegneria.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/DataGrid.h"

namespace morvo {
class MainFrame;
}

class frmProdArtCM : public ElencoIngegneria, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmProdArtCM(QWidget* parent = nullptr);

  // The tables of the chosen year.
  QString TBCom, TBComm, Anno;
  QString SqlFAD0;

  morvo::ActiveBar* ActiveBarPrc;  // Nuovo, Cancella, Duplica, Simulazione, Evasione, Ricerca, Stampa, Anno, Uscita
  morvo::MaskEdBox* MaskEdBox51;   // number search
  morvo::MaskEdBox* MaskEdBox52;   // description search
  morvo::DataGrid* GridCm;
  morvo::DataControl* DatCm;
  morvo::TextBox* Text1;           // NUMERO_DOC
  morvo::MaskEdBox* MaskEdBox1;    // DATA
  morvo::MaskEdBox* MaskEdBox2;    // DESCRIZIONE
  morvo::MaskEdBox* MaskEdBox5;    // CODICE_CC
  morvo::MaskEdBox* MaskEdBox3;    // DESCRIZ_CC
  QPushButton* Command1;           // work-centre picker
  morvo::MaskEdBox* MaskEdBox6;    // CODICE_OPER
  morvo::MaskEdBox* MaskEdBox7;    // OPERATORE
  QPushButton* Command2;           // operator picker
  morvo::MaskEdBox* MaskEdBox8;    // TEMPOTOT
  morvo::MaskEdBox* MaskEdBox9;    // RIFPROD
  morvo::MaskEdBox* MaskEdBox10;   // DATACONS
  morvo::TextBox* Text2;           // NOTE
  QComboBox* Combo1;               // "Stato produzione": STATO - 1
  morvo::CheckBox* Check1;         // "Evaso": RUNDOC
  morvo::ActiveBar* ActiveBar22;   // rows: Commessa, Cancella, Dettaglio Riga
  morvo::DataGrid* GridCmm;
  morvo::DataControl* DatMovv;

  void Form_Activate() override;
  // The year list's choice: the tables, the list and no rows.
  void CambiaAnno();
  int Nuovo();
  int Cancella();
  int Evasione();
  void SelezCm();   // "Commessa"
  void CancCm();    // rows' "Cancella"
  void ElabMaskRic(bool perNumero);
  void Ricerca();   // the search dialog of the time records
  qlonglong RecordCorrente() const;
  bool Simulazione() const;

  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }
  morvo::DataControl* DataControlNamed(const QString& name) override;

 protected:
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;
  bool CancellaNuovo() override;
  int elimina(qlonglong n, const QString& sezione);
  bool Lascia(QWidget* field) override;

 private:
  void form();
  void righe();
  void abilita();
  void listaAperti();
  // A search's condition in place of the open records (empty: the open ones).
  CondizioneSql filtro_;
};

// The opener of the main window: right C9, the window created, registered, its list
// opened and shown. 0, or -1.
int VisProdArtCM(morvo::MainFrame* main, const QString& caption, frmProdArtCM** opened = nullptr);
