#pragma once
// "Scheda Disegno": the technical identification of one article (drawing code with
// its special and variant codes, revision, nature of goods, two sub-categories, the
// spare-part flag, the raw-material codes of the machine exchange), bound to a row
// of the articles table: the row the caller holds, or one the opener reads (locked
// while an editable card shows it).
#include <QDialog>
#include <memory>

#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/DataCombo.h"

namespace morvo::db {
class Recordset;
}

class frmProdArtDis : public ElencoScheda<QDialog> {
  Q_OBJECT
 public:
  explicit frmProdArtDis(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBar31;  // "Stampa", "Uscita"
  morvo::DataControl *DatArticol, *DatCateg;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3;  // CODDS, CODDSSP, CODDSVR
  morvo::MaskEdBox *MaskEdBox4, *MaskEdBox5;               // REVV, NATMER
  morvo::DataCombo *DBCombo1, *DBCombo2;                   // CODICE_CATT1, CODICE_CATT2
  morvo::CheckBox* Check1;                                 // CODSPARE
  morvo::MaskEdBox *MaskEdBox6, *MaskEdBox7;               // CODMP, CODMP1
  QLabel *Label1, *Label2, *Label3, *Label4;

  void ToolClick(morvo::Tool* tool) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void sottocategoria(morvo::DataCombo* c, int index);
  void azzera(morvo::DataCombo* c);
  bool attivata_ = false;
};

// Opens the card on the article `numero` read here (`articolo` null: plainly, or
// locked when `editable` is -1; a missing article gives message 253 and no card), or
// on the caller's own article row `articolo` (its changes the caller's). Any
// `editable` other than -1 opens it read only. The window is unloaded afterwards.
void VisProdArtDis(frmProdArtDis* w, std::shared_ptr<morvo::db::Recordset> articolo, long numero, int editable);
