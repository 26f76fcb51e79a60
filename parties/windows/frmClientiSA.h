#pragma once
// "Sede Amministrativa": the small panel of one address of a party, over the
// record of its opener: the main party, the second or the third party of a
// document, the registered office of a party master record (with its name,
// VAT-number and fiscal-code checks) or a party's second address. What the user
// types goes into the opener's record; the opener saves it. A customer renamed in
// its registered office is renamed on its cards and till receipts at close.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmClientiSA : public QDialog {
  Q_OBJECT
 public:
  explicit frmClientiSA(QWidget* parent = nullptr);

  QString Tag;
  morvo::ActiveBar* ActiveBar31;
  morvo::DataControl* DatMov;
  morvo::MaskEdBox *MaskEdBox16, *MaskEdBox53, *MaskEdBox17, *MaskEdBox20, *MaskEdBox18, *MaskEdBox19, *MaskEdBox8, *MaskEdBox5;
  morvo::TextBox *Text5, *Text6, *Text3, *Text1, *Text2;
  QComboBox* Combo4;
  QString Combo4Tag;  // the party table of a registered office ("tbClienti" ...)
  QLabel* Label4;     // "Tipo Sede"
  morvo::CheckBox* Check1;
  QPushButton *Command1, *Command2;

  // The registered office of a master record takes the name and tax-code checks.
  bool SedeLegale() const { return Tag == QLatin1String("Sede legale"); }
  morvo::Tool* Strumento(const char* name) const;
  void ToolClick(morvo::Tool* tool);
  // Name editing: the name box (and the second name for customers, suppliers and
  // job orders) enabled, its text selected.
  void ElabModNom();
  // The checks of leaving a box; false when the box keeps the focus.
  bool LasciaNome();
  bool LasciaPartitaIva();
  bool LasciaCodiceFiscale();
  void Command1_Click();
  void Command2_Click();
  // Whether the customer's name was changed here (renamed on its cards at close).
  bool NomeCambiato() const { return nomeCambiato_; }
  // The binding of the site-type list (TIPOSEDE for a party's second address).
  QString Combo4Field;
  void MostraCombo4();
  // Keeps what the checked boxes hold now, to tell a change from it.
  void Ricorda();
  void done(int r) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void lascia(QWidget* w);
  void mostraTutto();
  QString chiaveTabella() const;
  QVariant chiaveRecord() const;
  void chiusura();
  bool nomeCambiato_ = false;
  bool chiuso_ = false;
  QString nomePrima_, ivaPrima_;
};

// Prepares and shows the panel for the opener's window code and a kind: "" the
// main party of a document (or a party's second address), "0" the registered
// office of a party master (50 customers, 51 suppliers, 52 agents, 609 another
// master), "00" the same with its name editable, "1" the second party, "2" the
// loader or owner of the goods, "3" another destination or principal (both the
// third party). `header` is the opener's record; a fulfilled document is shown
// only. The panel is unloaded afterwards.
void VisClientiSA(frmClientiSA* frm, int code, QString& kind, morvo::DataControl* header, morvo::DataControl* rows,
                  bool& editable);
