#pragma once
// "Listini Q.tà/Categ. + Codici Alternativi Q.tà": for each of the article's ten
// sale lists, the quantity from which it applies and its category, on the article
// window's record; and the codes that stand for a quantity of the article
// (tbCodici). Registered as "Duecento" while it is open.
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <memory>

#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmPrdArtL : public QDialog {
  Q_OBJECT
 public:
  explicit frmPrdArtL(QWidget* parent = nullptr);
  ~frmPrdArtL() override;

  morvo::ActiveBar* ActiveBar21;
  morvo::DataControl *DatArticol, *DatCodQta, *DatCateg;
  morvo::DataCombo* Combo[5];       // Combo1 .. Combo5: the lists' categories
  morvo::MaskEdBox* Qta[5];         // MaskEdBox1 .. MaskEdBox5: their thresholds
  QScrollBar* VScroll1;
  QLabel *Label3, *Image1;
  morvo::DataGrid* GridCodQta;
  morvo::CheckBox* Check1;          // the guard against the picker opening twice
  bool Editabile = true;

  // The page of lists shown by the scroll bar: lists 1-5 (p 0) or 6-10 (p 5).
  void ElabVScroll1();
  // The category picker for a category box that takes the focus.
  void SceltaCategoria(int box);
  void EliminaCodice();
  void ToolClick(morvo::Tool* tool);
  long Numero() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool codiceDigitato(int col, QVariant& value);
  void nuovaRiga(int col, const QVariant& value);
  bool chiusura_ = false;
};

// Opens the window on the article record and the card's DatCodQta (reopened on the
// article's codes); modal, unloaded afterwards.
void VisPrdArtL(frmPrdArtL* w, std::shared_ptr<morvo::db::Recordset> record, morvo::DataControl* datCodQta, bool editable);
