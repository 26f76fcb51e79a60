#pragma once
// "Elenco Commesse": the picker of open job orders. Caller code "2021" (the time
// sharing of production sheets): the open job orders of a year on top, the lines of
// the current one that the record's work centre may charge below. With "ALL" off
// every confirm hands the current line to the caller (Aggiungi) and the picker stays
// open; with "ALL" on a confirm asks 126 and hides the picker, vrf still "2021": the
// caller then takes every line of the current job order. Caller code "2003" (the
// job-order time recording, the launches): the job order alone with a quantity
// (refused with 736 when none) and "Da Commessa" / "Da Distinta"; no lines. The year
// list changes the tables (Anno); a Tag other than "Elenco Commesse" then lists only
// job orders with a product code. The number and description boxes search the list.
// Esc or "Uscita" closes it.
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QVariantMap>
#include <functional>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmSeekComm : public QDialog {
  Q_OBJECT
 public:
  explicit frmSeekComm(QWidget* parent = nullptr);

  QString Tag;
  QString vrf;
  QString Anno;          // two digits, from the caller's year list
  qlonglong Centro = 0;  // the work centre (the lines grid's Tag)
  qlonglong Record = 0;  // the time record's number (DatMovv's Tag)
  QString StrAdo0, StrAdo1;  // head and line columns
  morvo::ActiveBar* ActiveBar21;  // "Conferma", "ALL", "Uscita"
  QGroupBox* Frame1;              // the quantity options, disabled by this caller
  QRadioButton* Option1;          // "Da Commessa"
  QRadioButton* Option2;          // "Da Distinta"
  morvo::MaskEdBox* MaskEdBox1;   // quantity
  morvo::MaskEdBox* MaskEdBox3;   // number search
  morvo::MaskEdBox* MaskEdBox2;   // description search
  morvo::DataControl* DatCom;
  morvo::DataGrid* GridCom;
  morvo::DataControl* DatComm;
  morvo::DataGrid* GridComm;
  // A line confirmed with "ALL" off: the line's fields and its job order's.
  std::function<void(const QVariantMap& riga, const QVariantMap& testa)> Aggiungi;

  // Opens the open job orders of the year; false after the failure was reported.
  bool Apri(bool rapido);
  void Conferma();
  // The job order the picker stands on (0 none).
  qlonglong Commessa() const;
  QVariantMap Testa() const;
  bool Confermato() const { return confermato_; }
  // The list of the year chosen in the tool bar's list.
  void CambiaAnno();
  // The list searched by what a box holds (its column begins with it).
  void VerSql(morvo::MaskEdBox* box, const QString& column);
  double Quantita() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void righe();
  void quantita();
  bool confermato_ = false;
  bool rapido_ = false;
};
