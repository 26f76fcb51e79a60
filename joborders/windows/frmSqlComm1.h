#pragma once
// "Calcolo valori medi lavorazioni": the past job orders of a production quote's
// product over a range of years, each with the hours it spent on every work centre
// of the quote and its two cost figures; the user drops the lines that do not fit and
// confirms, and the averages go into the quote's working rows and header. Opened by
// the quote window's "Calcola Medie" and registered as "Duecento" meanwhile (the
// customer picker writes into its Text2).
#include <QComboBox>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QTableWidget>

#include "joborders/engine/MdMedieComm.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"

class frmComm;

class frmSqlComm1 : public QDialog, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmSqlComm1(QWidget* parent = nullptr);

  bool RicarScon = false;      // the quote's price mode
  frmComm* Chiamante = nullptr;  // the production-quote window
  morvo::ActiveBar* ActiveBar21;
  QTableWidget* Flex1;
  QComboBox *Combo1, *Combo2, *Combo3, *Combo5;  // from year, to year, state, conformity
  morvo::TextBox* Text2;       // customer code
  QPushButton* Command2;       // customer picker
  morvo::MaskEdBox* MaskEdBox1;  // product

  // The first three tools only when the quote may be changed.
  void Modificabile(bool editabile);
  // The centres of the quote's working rows, the years and the lists; 0, -1 after the report.
  int Form_Initialize();
  void EstraeComm();
  void Cancella();
  void ConfMedie();
  const QList<commesse::RigaMedie>& Righe() const { return righe_; }
  const QList<commesse::CentroMedie>& Centri() const { return centri_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void intestazione();
  QList<commesse::CentroMedie> centri_;
  QVector<qlonglong> sqz_;
  QList<commesse::RigaMedie> righe_;
};
