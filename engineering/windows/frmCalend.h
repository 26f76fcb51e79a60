#pragma once
// "Calendari Produttivi": one production calendar a month at a time, as a grid of
// weeks: a day marked as a day off or an ordinary working day again, the weekends of
// the working year marked at once, the calendar's hours and description. The
// calendars are stepped through with the data control.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

namespace morvo {
class MainFrame;
}

class frmCalend : public QWidget {
  Q_OBJECT
 public:
  explicit frmCalend(QWidget* parent = nullptr);
  ~frmCalend() override;

  QString Tag;
  morvo::MainFrame* MainWin = nullptr;

  morvo::ActiveBar* ActiveBar21;  // Crea, Cancella, Duplica, Calendario, Uscita
  morvo::MaskEdBox* TextCal;      // the description, in the tool "Calendario"
  morvo::DataControl* DatCal;
  morvo::TextBox* Text1;          // the month's title: month name, a space, the year
  QScrollBar* VScroll1;           // the month, 1 to 12
  QScrollBar* VScroll2;           // the year, 1 to 5 (the working year at 3)
  QTableWidget* FGridCal;         // the weeks of the month, Monday first
  QGroupBox* Frame1;              // " Date selezionate "
  QRadioButton *Option1, *Option2, *Option3;  // Lavorativo, Non Lavorativo, Straordinario
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2;  // AM from, to
  morvo::MaskEdBox *MaskEdBox3, *MaskEdBox4;  // PM from, to
  QGroupBox* Frame2;              // " Legenda "
  QPushButton* Command1;          // "Sabato e Domenica"

  // Titles and draws the month of VScroll1.
  void VScroll1_Change();
  // The year of VScroll2: the title on its January, the month drawn.
  void VScroll2_Change();
  // Draws the month of the title and VScroll1, one query for its days.
  void ElabMese();
  // The weekends of the working year marked on the current calendar.
  int ElabSD();
  int ElabNuovo();
  int ElabCanc();
  // "Sabato e Domenica": message 705, the marking, message 43.
  void SabatoDomenica();
  // The current cell entered: its day's kind in its colour and option.
  void FGridCal_EnterCell();
  void Option1_Click();
  void Option2_Click();
  // The date of the current cell, as the day rows keep it; empty for an empty cell.
  QString DataCella() const;
  // The calendar shown.
  QVariant Calendario() const;
  // Goes to the cell of a day of the month shown; false when the month has none.
  bool VaiAlGiorno(int day);

  // The colours of the cells: none, a day off, overtime.
  static QColor ColoreGiorno(int tipo);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void form();
  void toolClick(morvo::Tool* tool);
  void dopoMovimento(int reason);
  void descrizioneLasciata();
  bool oraLasciata(morvo::MaskEdBox* box);
  void mostraOrari();
  int annoTitolo() const;
  int tipoCella(int row, int col) const;
  bool unloaded_ = false;
  bool drawing_ = false;
};
