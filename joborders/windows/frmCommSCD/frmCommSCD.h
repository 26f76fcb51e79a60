#pragma once
// "Scadenzario Pagamenti": the payment schedule of the job order shown in the job-order
// window, one grid row per instalment. "Nuovo", "Cancella", "Calcola" (the whole
// schedule from the payment code), the kind button (a double click on the kind) and
// every typed cell go through joborders/engine/MdScadComm.h, each one transaction under
// the rows' locks; the grid shows what was written. Read-only for a fulfilled job order.
#include <QDialog>
#include <QVariantMap>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmCommSCD : public QDialog {
  Q_OBJECT
 public:
  explicit frmCommSCD(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBar31;  // "Nuovo", "Cancella", "Calcola", "Stampa", "Uscita"
  morvo::DataControl* DatSosp;
  morvo::DataGrid* GridSosp;

  // The schedule of job order `numeroDoc` of year `anno`; `testa` its header's DATA,
  // DATACONS and CODICE_PAG. 0, or -1 after a reported failure.
  int Apri(const QString& anno, qlonglong numeroDoc, const QVariantMap& testa, bool editabile);
  void Nuovo();
  void Cancella();
  void Calcola();
  void Stampa();
  // The kind button of the current row.
  void Tipo();
  bool Editabile() const { return editabile_; }

 private:
  bool cella(int col, QVariant& value);
  void rileggi(qlonglong sqz);
  qlonglong corrente() const;
  QString anno_;
  qlonglong numeroDoc_ = 0;
  QVariantMap testa_;
  bool editabile_ = false;
  std::shared_ptr<morvo::db::Connection> cn_;
};

// The opener: the schedule of the job order on the card of `w`, modal.
class frmComm;
void VisCommSCD(frmComm* w, bool editabile);
