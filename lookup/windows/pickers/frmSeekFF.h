#pragma once
// The source-document picker: the open customer orders or job orders of the company,
// one of which the user picks for the window that asked (a production load, a launch
// work sheet, the production planning, the fulfilment dialog). The kind's last letter
// chooses the list ("O" customer orders, "M" job orders of a year), its last two
// letters the caller, found in CollForm; the choice is written through the caller's
// ChiamanteFF. Nothing is written back to the listed table.
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <memory>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmSeekFF : public QDialog {
  Q_OBJECT
 public:
  explicit frmSeekFF(QWidget* parent = nullptr);
  ~frmSeekFF() override;

  QString Tag;      // "Ordine Cliente" or "Commessa", followed by the kind
  QString AnnTB;    // year suffix of the job orders
  QString StrAdo0;  // the list's columns

  morvo::DataControl* DatSeekFF;
  morvo::DataGrid* GridSeekFF;
  morvo::MaskEdBox* MaskEdBox11;  // number search
  morvo::MaskEdBox* MaskEdBox12;  // name search
  QLineEdit* Text2;               // the number argument, hidden
  morvo::ActiveBar* ActiveBarPrc; // "Conferma", "Uscita"
  std::shared_ptr<morvo::db::Connection> CnFF;

  // The current row written into the caller, then hidden; message 5 without a row.
  void Conferma();
  // The list again, narrowed by the name typed in MaskEdBox12.
  void VerSql();
  // The row whose number equals MaskEdBox11; message 8 when none.
  void CercaNumero();
  bool Commesse() const { return Tag.startsWith(QLatin1String("Commessa")); }
  // The list's statement, with the name's value in `params` when one is typed.
  QString Query(const QString& name, QVariantList& params) const;
  bool Scelto() const { return scelto_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool scelto_ = false;
};

// Opens the picker for the kind ("CO", "LO", "PO", "CM"); `anno` is the year suffix
// of the job orders. Returns when the picker closes; the caller gets only what the
// choice wrote into it.
void SeekFF(const QString& kind, long number, const QString& anno);
