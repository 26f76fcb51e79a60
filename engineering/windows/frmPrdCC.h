#pragma once
// "Centri di Lavoro": the work centres, a list and a card locked while it shows,
// with the ten labour types and their costs on two pages of five, the accounts, the
// notes and picture of a centre, and its customers' discounts or mark-ups. One
// window at a time, registered as "Quattroccin" (the party picker writes the chosen
// customer of a row into its DatMov).
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "articles/windows/frmPrdArtVR.h"
#include "engineering/windows/ElencoIngegneria.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"

namespace morvo {
class MainFrame;
}

class frmPrdCC : public ElencoIngegneria, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmPrdCC(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // Crea, Cancella, Stampa, Immagine, Note, Uscita
  morvo::ActiveBar* ActiveBar22;   // the customer rows: Crea, Cancella, Cod.Cli.
  morvo::MaskEdBox* MaskEdBox8;    // code search
  morvo::MaskEdBox* MaskEdBox9;    // description search
  morvo::DataGrid* GridCC;
  morvo::DataControl* DatCC;
  morvo::TextBox* Text1;           // CODICE
  morvo::MaskEdBox* MaskEdBox1;    // DESCRIZION
  ComboTesto* Combo1;              // UNITA_MIS1
  morvo::MaskEdBox* MaskEdBox2;    // PCPART
  morvo::MaskEdBox* MaskEdBox3;    // ANALIT
  morvo::MaskEdBox* MaskEdBox4;    // CODCENTROC
  morvo::MaskEdBox* MaskEdBox5;    // TIPP
  morvo::TextBox* Text2;           // NOTE
  QGroupBox* Frame1;               // " Lavorazioni del Centro "
  morvo::MaskEdBox* Tipo[5];       // MaskEdBox11 ... MaskEdBox15
  morvo::MaskEdBox* Costo[5];      // MaskEdBox21 ... MaskEdBox25
  QLabel* Label10;                 // the rows' caption ("1 - 5", "6 - 10")
  QScrollBar* VScroll2;            // the page of labour types, 1 or 2
  QGroupBox* Frame2;               // " Sconto-Ricarico Cliente per Centro "
  morvo::DataGrid* GridMov;
  morvo::DataControl* DatMov;

  // The labour types' page: 1 types 1 to 5, 2 types 6 to 10.
  void ElabVScroll2(int page);
  int ElabNuovo();
  int ElabCanc();
  void ElabStmp();
  void ElabImmagine();
  void ElabNote();
  // The customer rows.
  int NuovaRigaCliente();
  int CancellaRigaCliente();
  void CodiceCliente();
  void Form_Activate() override;
  bool Lascia(QWidget* field) override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;
  bool CancellaNuovo() override;

 private:
  void form();
  void toolRighe(morvo::Tool* tool);
  bool lasciaConto(morvo::MaskEdBox* box);
  // The leaving warning: the row the list was on, looked at when it moves away.
  void dopoMovimento(int reason);
  void fotografa();
  // A move of the list of several steps, warned about once (from the row it left).
  template <class F>
  void muovi(F&& f);
  struct Lasciata {
    bool valida = false;
    QVariant codice, tipo1, costo1, unita;
  } lasciata_;
  int pagina_ = 1;
};
