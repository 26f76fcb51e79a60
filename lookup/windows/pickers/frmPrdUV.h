#pragma once
// The last sale prices window in its two modal uses: the prices of one article
// (opened from the article master, nothing chosen) and the prices of one customer
// and article (opened from line entry, where "Cancella" becomes the choose tool and
// the current row is the choice). Its Tag tells the opener the mode while it is
// open, and is empty after "Uscita" or Esc: nothing was chosen.
#include <QDialog>
#include <QLabel>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmPrdUV : public QDialog {
  Q_OBJECT
 public:
  explicit frmPrdUV(QWidget* parent = nullptr);
  ~frmPrdUV() override;

  QString Tag;
  morvo::DataControl *DatUV, *DatCF, *DatPagam;
  morvo::DataGrid* GridUV;
  morvo::MaskEdBox *MaskEdBox52, *MaskEdBox53, *MaskEdBox1, *MaskEdBox2;  // code, description, dates
  morvo::TextBox* Text2;  // customer filter
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;  // the current row's customer, payment, document, date, operator
  QLabel* Image1;
  morvo::ActiveBar* ActiveBarPrc;
  std::shared_ptr<morvo::db::Connection> CnUV;

  // The pick mode's choice: the window hidden with its Tag, the current row chosen.
  void Scegli();
  // "Uscita" and Esc: nothing chosen, the window hidden.
  void Uscita();
  // The lower frame from the current row.
  void VisDati();
  bool Scelta() const { return scelta_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool scelta_ = false;
};
