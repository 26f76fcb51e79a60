#pragma once
// "Operatori - Badge, Barcode": the badges of the operators (company name, name,
// number, bar code, photo, in a frame) or the list of their bar codes, for one
// operator or all, printed or previewed as a PDF. Registered as "Duemilasette": the
// operator picker writes the chosen operator into Text6 and Text7.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "engineering/engine/MdBadge.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"

namespace morvo {
class MainFrame;
}

class frmSqlOp : public QWidget, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmSqlOp(QWidget* parent = nullptr);
  ~frmSqlOp() override;

  QString Tag;
  morvo::MainFrame* MainWin = nullptr;

  morvo::ActiveBar* ActiveBar21;  // Anteprima, Stampa, Uscita
  morvo::TextBox* Text6;          // the operator's number (empty, 0 or a text: all)
  morvo::TextBox* Text7;          // his name
  QPushButton* Command1;          // the operator picker
  QGroupBox* Frame1;              // " Tipo di stampa "
  QRadioButton* Option1;          // "BADGE"
  QRadioButton* Option2;          // "Codici a barre"
  QLabel* Image1;
  // The preview printers' names.
  QStringList Anteprime;

  // Prints on the current printer: message 58 asked first when `chiedi`. 0 when
  // printed, -1 when stopped (99: no operator) or failed.
  int ElabStamp(bool chiedi = true);
  // The preview: message 58, a PDF of the print, opened with its program.
  int Anteprima();
  // The operator picker.
  void ScegliOperatore();
  // The pages the print draws, from what it reads.
  QVector<PaginaBadge> Pagine();

  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void form();
  void toolClick(morvo::Tool* tool);
  // The pages drawn on Printer().
  void disegna(const QVector<PaginaBadge>& pages, const ImpostazioniBC& bc);
  int stampa(bool chiedi);
  // The pages read for the print; false after message 99 (no operator) or an error.
  bool leggiPagine(QVector<PaginaBadge>& pages);
  bool unloaded_ = false;
  ImpostazioniBC bc_;
};
