#pragma once
// The production pick window: a small modal list of launches, launch phases, work
// centres or operators, by the kind its opener names in Tag (ElabXXXRT,
// MdElabXXXRT.h). Two search boxes narrow the list: MaskEdBox1 to the rows whose
// description begins with what is typed, MaskEdBox2 to the row of the code typed.
// "Conferma", F2 or a double click on a row hide it (the opener reads DatXXX's
// current row); "Uscita" and Esc unload it; "Su" and "Giù" move in the list.
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmProduz1 : public QDialog {
  Q_OBJECT
 public:
  explicit frmProduz1(QWidget* parent = nullptr);
  ~frmProduz1() override;

  // The kind of the list; it stays as it is on a confirmation.
  QString Tag;
  // The caller's current record (the launch and kind of "Centri (Produzione)").
  QVariantMap Record;

  morvo::ActiveBar ActiveBar31;  // "Conferma", "Su", "Giù", "Uscita"
  morvo::MaskEdBox* MaskEdBox1;  // description begins with
  morvo::MaskEdBox* MaskEdBox2;  // code
  morvo::DataGrid* GridXXX;
  morvo::DataControl* DatXXX;
  std::shared_ptr<morvo::db::Connection> CnXXX;

  // Opens the list of the kind with what the search boxes hold; false when that
  // failed (reported).
  bool Apri();
  void Conferma();
  void Uscita();
  void Su();
  void Giu();

  bool Confirmed() const { return confirmed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  void cerca(morvo::MaskEdBox* box, bool uscendo);
  void contatore();
  bool confirmed_ = false;
  bool aprendo_ = false;
};
