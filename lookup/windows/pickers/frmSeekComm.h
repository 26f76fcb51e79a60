#pragma once
// "Elenco Commesse": the job-order picker of the time records (caller code "2021" in
// its vrf). The open job orders of a year on top, the lines of the current one that
// the record's work centre may charge below. With "ALL" off every confirm hands the
// current line to the caller (Aggiungi) and the picker stays open; with "ALL" on a
// confirm asks 126 and hides the picker, vrf still "2021": the caller then takes every
// line of the current job order. Esc or "Uscita" closes it.
#include <QDialog>
#include <QGroupBox>
#include <QVariantMap>
#include <functional>

#include "platform/forms/ActiveBar.h"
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

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void righe();
  bool confermato_ = false;
};
