#pragma once
// "Gestione Componenti": the parameters of an operation over every bill on the
// editor's list (delete, end, replace or add a component, refresh the lines from the
// articles or the phases from the centres), registered as "Duecento" while it is
// open; the article picker writes the chosen codes into it (caller code 56). Its
// costing face (" Calcola Distinta Base ") is read back by the costing run.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "engineering/engine/MdCompDist.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"

class frmPrdDist1 : public QDialog, public ChiamanteSeekA {
  Q_OBJECT
 public:
  explicit frmPrdDist1(QWidget* parent = nullptr);
  ~frmPrdDist1() override;

  QString Tag;
  morvo::ActiveBar* ActiveBar21;  // "Conferma", "Calcola", "Uscita"
  QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6;
  QGroupBox* Frame1;              // " Parametri "
  morvo::MaskEdBox* MaskEdBox1;   // "Componente Distinta"
  morvo::MaskEdBox* MaskEdBox2;   // "Nuovo Componente"
  morvo::MaskEdBox* MaskEdBox3;   // "Data Fine Validità"
  morvo::MaskEdBox* MaskEdBox4;   // "Quantità Componente"
  QPushButton *Command1, *Command2;
  morvo::CheckBox* Check1;        // dimensions, gross weight and scrap
  QGroupBox* Frame2;              // " Calcola Distinta Base " (the costing face)
  morvo::CheckBox* Check2;        // "Tutti i livelli ..."
  morvo::CheckBox* Check3;        // "Quantità - Scarto ..."
  QComboBox* Combo1;              // "Tipo Prezzo (Articoli componenti)"
  QComboBox* Combo2;              // "Deposito"
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox6;  // costing start and end of validity

  // The operation chosen: 1 "Elimina" ... 6 "Aggiorna Lavorazioni".
  int Operazione() const;
  // The field set-up of the chosen operation.
  void OpzComp();
  // "Conferma" (F2): the parameters checked (99), the deletions and ends confirmed
  // (3); the dialog hides with its Tag unchanged.
  void ConfComp();
  // "Calcola" on the costing face.
  void CalcComp();
  void Uscita();
  // The article picker for one of the two boxes.
  void Articolo(morvo::MaskEdBox* box);

  // ChiamanteSeekA
  QWidget* FinestraChiamante() override { return this; }
  QLineEdit* Casella(const QString& name) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  bool lascia(morvo::MaskEdBox* box);
};

// Opens the dialog for the component management over the editor's list (`temp`: the
// staged bills, where the two refreshes cannot be chosen; `didascalie` the captions
// of the lines' dimension and weight columns). True with the operation in `in` when
// the user confirmed it; the dialog is unloaded in every case.
bool ApriGestComp(frmPrdDist1* dlg, bool temp, const QString didascalie[4], distinte::GestioneComp& in);
