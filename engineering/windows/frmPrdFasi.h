#pragma once
// "Schede di Lavoro": the work sheets (routings), a list and a card locked while it
// shows, with the sheet's phases: a phase is added through the work-centre picker
// (which writes into this window's DatFass, the window registered as "Quattrocuno"),
// its labour level chosen from "Num. Cent.", its quantities typed in the grid.
#include <QLabel>
#include <QString>
#include <QWidget>

#include "engineering/windows/ElencoIngegneria.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"

namespace morvo {
class MainFrame;
}

class frmPrdFasi : public ElencoIngegneria, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmPrdFasi(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // Crea, Cancella, Scarica, Stampa, Immagine, Uscita
  morvo::ActiveBar* ActiveBar22;   // the phases: Work Center, Num. Cent., Delete, Note
  morvo::MaskEdBox* MaskEdBox8;    // code search
  morvo::MaskEdBox* MaskEdBox9;    // description search
  morvo::DataGrid* GridFas;
  morvo::DataControl* DatFas;
  morvo::TextBox* Text1;           // CODICE
  morvo::MaskEdBox* MaskEdBox1;    // DESCRIZION
  morvo::MaskEdBox* MaskEdBox2;    // COSTFISS
  morvo::MaskEdBox* MaskEdBox3;    // LOTTOEC
  morvo::MaskEdBox* MaskEdBox4;    // DATAI
  morvo::MaskEdBox* MaskEdBox5;    // DATAF
  morvo::MaskEdBox* MaskEdBox6;    // DATAC
  morvo::MaskEdBox* MaskEdBox7;    // DATAU
  morvo::DataGrid* GridFass;
  morvo::DataControl* DatFass;
  QLabel* Image1;                  // the picture of the card

  int ElabNuovo();
  int ElabCanc();
  void ElabScarica();
  void ElabStmp();
  void ElabImmagine();
  // The phases.
  void NuovaFase();
  void LivelloFase(int indice);
  int CancellaFase();
  void NoteScheda();
  bool Lascia(QWidget* field) override;

  // What the code-table picker reaches.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;
  bool CancellaNuovo() override;

 private:
  void form();
  void toolFasi(morvo::Tool* tool);
  // The phase grid and "Num. Cent." only on a saved phase.
  void abilitaFasi();
  bool fasePresente() const;
};
