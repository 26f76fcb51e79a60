#pragma once
// The work centres of one picking-list row: up to four centres that work its
// material, each with its quantity (time) and cost. Steps are gathered here per
// centre and written only when the user confirms, into the row and, when asked,
// into the job order's own working rows, in one transaction.
//
// Three parts: frmDetRigLvLstForm.cpp the controls, frmDetRigLvLst.cpp the behaviour
// and the opener, documents/engine/MdRigaLista.h the confirmation.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmDetRigLvLst : public QDialog, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmDetRigLvLst(QWidget* parent = nullptr);

  morvo::DataControl *DatMovv, *DatCC;
  // Per centre k (0 to 3): its frame, option, code label, description label, its
  // initial quantity and cost (bound), its added quantity and cost, its button.
  QGroupBox* Frame[4];
  QRadioButton* Opzione[4];
  QLabel* Codice[4];
  QLabel* Descrizione[4];
  morvo::MaskEdBox* Iniziale[4];
  morvo::MaskEdBox* CostoIniziale[4];
  morvo::MaskEdBox* Aggiunta[4];
  morvo::MaskEdBox* CostoAggiunto[4];
  QPushButton* Centro[4];
  morvo::MaskEdBox *MaskEdBox18, *MaskEdBox28, *MaskEdBox2;
  morvo::CheckBox *Check7, *Check5, *Check4, *Check6, *Check11, *Check3, *Check10;
  QRadioButton *Option3, *Option2;  // + and -
  QPushButton* Command1;            // the step
  morvo::CheckBox *Check1, *Check2;  // the job order's rows too; additions pending (caption: the year)
  morvo::ActiveBar* ActiveBar21;

  // The window for the current row: the centres it names, nothing added.
  void DisMask();
  // The active centre (1 to 4) chosen.
  void Seleziona(int k);
  int Attivo() const;
  // The work centre of slot k (1 to 4) chosen in the picker.
  void ElabCentt(int k);
  // The step of MaskEdBox2 on the active centre.
  void Passo();
  // "Conferma" (F2): the additions written, the window closed.
  void Conferma();
  // "Modifica Campi".
  void ModificaCampi();
  void ToolClick(morvo::Tool* t);
  bool Segnato(int k) const;

  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return QString(); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void costruisci();
  void collega();
  void ElabCentri();
  bool segnato_[4] = {false, false, false, false};
  double costoOra_ = 0;
};

// The opener (the picking-list window's working detail): message 695 for a worked
// row, the caption, the controls the list allows, the list's rows, centre 1 chosen,
// the list's year (its last two digits name the job orders' rows table); shown
// modally and unloaded. Nothing without a current row.
void VisDetRigLvLst(frmDetRigLvLst* w, QWidget* caller, morvo::DataControl* righe, bool editable, const QString& anno);
