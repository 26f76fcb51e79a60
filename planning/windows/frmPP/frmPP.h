#pragma once
// "Piani Produttivi": the production plans, a list by code and a card locked while it
// shows. "Crea" makes a plan with its settings row, "Cancella" removes a plan with
// everything that hangs on it, "Note" the plan's notes, "Stampa" the list.
//
//   frmPPForm.cpp  the form: band, list, card;
//   frmPP.cpp      the behaviour: the tools and the card;
//   VisPP.cpp      the opener and the menu command;
//   planning/engine/MdPianiProd.cpp  the statements, the creation and the deletion.
#include <QLabel>
#include <QString>
#include <QWidget>

#include "engineering/windows/ElencoIngegneria.h"
#include "platform/forms/DataCombo.h"

namespace morvo {
class MainFrame;
}

class frmPP : public ElencoIngegneria {
  Q_OBJECT
 public:
  explicit frmPP(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBar21;  // Crea, Cancella, Note, Stampa, Uscita
  morvo::DataGrid* GridPP;
  morvo::DataControl *DatPP, *DatCal;
  morvo::TextBox* Text1;          // CODICE
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox5, *MaskEdBox3, *MaskEdBox4;  // descriptions, dates
  morvo::DataCombo* DBCombo1;     // the calendar
  morvo::CheckBox *Check1, *Check2, *Check3;
  QLabel* Image1;

  // "Crea": a new plan with its settings row, its card open on it.
  int CreaPiano();
  // "Cancella": the current plan with its settings, lines, proposals, work orders and
  // trace rows, after message 3.
  int CancPiano();
  void Note();
  void Stampa();
  bool Lascia(QWidget* field) override;

 protected:
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;

 private:
  void form();
};
