#pragma once
// "Scheda Contabile": the accounting and fiscal data of the article on the article
// window's record: its state, the sales and purchase VAT, the counter-accounts, the
// analytic account, the Intrastat nomenclature, the currency, the till department,
// the flags, and the packaging levy (subject, material, packaging type).
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <memory>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"

class frmPrdArtC : public QDialog, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmPrdArtC(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBar31;
  morvo::DataControl *DatArticol, *DatAlq, *DatM, *DatTI;
  QComboBox* Combo2;  // STATO, by the index of its item
  morvo::TextBox *Text1, *Text9, *Text3;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox16, *MaskEdBox17, *MaskEdBox115, *MaskEdBox114;
  morvo::CheckBox *Check3, *Check2, *Check1;
  morvo::DataCombo *DBCombo3, *DBCombo4, *DBCombo1, *DBCombo2;
  QPushButton *Command1, *Command2, *Command12;
  QLabel *Label1, *Label8, *Image1;
  bool Editabile = true;

  // A VAT code chosen: suffix "1" the sales VAT, "A" the purchase VAT.
  void ElabDBComboIva(const QString& suffix, int index);
  void DBCombo1_Click(int index);
  // The packaging types of the material DatM stands on.
  void CaricaTipi();
  bool Lascia(QWidget* field);
  void ToolClick(morvo::Tool* tool);
  // Whether a VAT code was changed (the caption ends with "+++").
  bool IvaCambiata() const { return windowTitle().endsWith(QLatin1String("+++")); }

  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return QStringLiteral("Scheda Contabile"); }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void azzera(morvo::DataCombo* combo, const QString& column);
  bool chiusura_ = false;
};

// Prepares and shows the accounting card on the article record; afterwards
// `prices` tells whether the card must show its prices again (a VAT code changed),
// and an article subject to the levy without a unit of weight gets "KG.".
void VisPrdArtC(frmPrdArtC* w, std::shared_ptr<morvo::db::Recordset> record, bool editable, bool& prices);
