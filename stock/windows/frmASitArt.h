#pragma once
// "Situazione Articolo": for one article and one warehouse, the minimum stock, the
// stock on hand and the open supplier orders, customer orders and production
// launches, each with its delivery date, newest first, within a period. The rows
// are the signed-in user's rows of tbSitArt, rebuilt by "Calcola" (Esecc).
#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

namespace morvo {
class MainFrame;
}

class frmASitArt : public QWidget {
  Q_OBJECT
 public:
  explicit frmASitArt(QWidget* parent = nullptr);

  QString Tag;
  morvo::ActiveBar* ActiveBar21;  // "Calcola", "Selez. Articolo", "Stampa", "Deposito", "Uscita"
  morvo::TextBox* Text1;          // CODICE
  morvo::TextBox* Text2;          // DESCRIZION
  morvo::TextBox* Text3;          // NUMERO
  morvo::TextBox* Text4;          // SCORTA_MIN
  morvo::MaskEdBox* MaskEdBox1;   // first day of the period, dd-mm-yy
  morvo::MaskEdBox* MaskEdBox2;   // last day
  morvo::DataControl* DatSit;
  morvo::DataGrid* GridSit;

  // The warehouse chosen in "Deposito" (1 for the first).
  int Deposito() const;
  // Rebuilds the user's rows for the article in Text3 and shows those of the period.
  int Esecc();
  // The article picker (caller code 2010), then Esecc when an article was chosen.
  void SelezArticolo();
  void Form_Load();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void toolClick(morvo::Tool* t);
  bool caricando_ = true;
};

// Opens the window from the main window's menu; 0 when it opened.
int VisASitArt(morvo::MainFrame* main, const QString& caption);
void RegistraSitArt();
