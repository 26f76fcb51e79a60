#pragma once
// The range and measure dialog: a small modal window that asks for two values (in
// one mode a third). Its mode, in the hidden label vrf:
//   "2"    a first and a last document number (the purge by number): leaving the
//          first box copies it into the second; both needed, the last not below the
//          first (message 269, both boxes emptied);
//   "10"   a first and a last date (the purge by date): each box a date; both
//          needed, the first not after the last (message 268);
//   "99"   the start row and column of a label sheet: two numbers, both needed;
//   "100"  the measures a document row's quantity is computed from: two measures
//          (and a third), looked up in the measure table (ElabMis1Mis2) and, on
//          confirmation, saved into the article row the opener bound to DatArticol.
// The opener creates it, sets the mode, captions and masks, shows it modally, reads
// the boxes and unloads it; the dialog never unloads itself.
//
// After the modal show the two boxes hold the confirmed values, or are both empty
// when the user cancelled. A cancel in the measures mode also drops what was typed
// into the article row: the row keeps the measures it had.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include "lookup/engine/MdTabellaDB.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmSeekX1 : public QDialog {
  Q_OBJECT
 public:
  explicit frmSeekX1(QWidget* parent = nullptr);

  QLabel* vrf;                   // the mode, hidden
  morvo::MaskEdBox* MaskEdBox1;  // first value (VALORE1 of DatArticol)
  morvo::MaskEdBox* MaskEdBox2;  // second value (VALORE2)
  morvo::MaskEdBox* MaskEdBox3;  // third value of the measures mode (PESONETTO); hidden
  QLabel* Label3;                // caption of the first value
  QLabel* Label1;                // caption of the second value
  QLabel *Label11, *Label12, *Label13;  // captions of the three measures
  QComboBox *Combo7, *Combo1;    // operators of the measures formula
  morvo::TextBox* Text1;         // the article's unit (UNITA_MISP); hidden
  QLabel* Mis1Mis2;              // the measure-table result; hidden
  int Mis1Mis2Tag = 0;           // the column the look-up found
  QLabel* Image1;
  morvo::CheckBox* Check1;       // "anche Impegni Produzione ...", hidden unless the opener shows it
  QPushButton* Command13;        // "Aiuto"
  morvo::ActiveBar* ActiveBar21; // "Conferma", "DB" (hidden), "Uscita"
  morvo::DataControl* DatArticol;  // the article row of the measures mode
  morvo::DataControl* DatDB;       // the measure table

  // The checks of the mode; when they hold, the measures saved (mode "100" with an
  // article) and the dialog hidden. Otherwise the dialog stays open.
  void Conferma();
  // Both boxes emptied (a pending change of the article row dropped), the dialog hidden.
  void Uscita();
  // The measure-table look-up of the measures mode with CnfNoFatMlt 5: the table
  // value at the steps the two measures round up to, shown in Mis1Mis2.
  void ElabMis1Mis2();
  // The value of a box as its leading digits read it (0 for none).
  static long Valore(const morvo::MaskEdBox* box);
  // A measure as typed (the configured number format), 0 for none.
  static double Misura(const QLineEdit* box);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  QString modo() const { return vrf->text().trimmed(); }
  bool valida(morvo::MaskEdBox* box);
  void lascia(morvo::MaskEdBox* box);
  bool salvaMisure();
  bool controllo_ = false;
};
