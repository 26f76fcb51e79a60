#pragma once
// "Scadenzario Pagamenti": a party's open instalments with their total and the
// overdue part, and, with the credit switch on, what the party owes on delivery
// notes, orders and open movements against its credit limit, as two bars and a
// traffic light.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmClientiSC : public QDialog {
  Q_OBJECT
 public:
  explicit frmClientiSC(QWidget* parent = nullptr);

  QString Tag;                    // "Clienti" or "Fornitori"
  bool Editabile = false;
  morvo::DataControl* DatCF;      // the party, on its row
  morvo::DataControl* DatScad;    // its open instalments
  morvo::DataGrid* GridScad;
  morvo::MaskEdBox* MaskEdBox35;  // credit limit
  morvo::MaskEdBox* MaskEdBox36;  // total of unpaid items
  morvo::MaskEdBox* MaskEdBox37;  // number of unpaid items
  morvo::TextBox* Text1;          // delivery notes not invoiced
  morvo::TextBox* Text3;          // orders not fulfilled
  morvo::TextBox* Text4;          // open movements
  morvo::TextBox* Text5;          // exposure
  morvo::TextBox* Text6;          // limit minus exposure
  morvo::TextBox* Text7;          // total of the listed instalments
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;                 // total, and the overdue part
  QFrame* Shape2;                 // limit bar
  QFrame* Shape3;                 // exposure bar
  QLabel* Stoplight;
  QLabel* Image1;
  QTimer* Timer1;
  QSlider* Slider1;
  morvo::ActiveBar* ActiveBar21;
  std::shared_ptr<morvo::db::Connection> CnScad;

  // Widths of the bars in twips (4000 is the full length).
  int LarghezzaShape2() const { return shape2_; }
  int LarghezzaShape3() const { return shape3_; }
  // The picture the light shows ("SLGreen", "SLYellow", "SLRed"; empty before any).
  const QString& Luce() const { return light_; }

  void Form_Activate();
  int CalcolaTotali();
  int ElabFido();
  int Semaforo();
  // The tools: "Stampa", "Uscita", "Calcola".
  void Comando(const QString& tool);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setBar(QFrame* bar, int& store, double twips);
  void leaveBox(morvo::MaskEdBox* box, const QString& field, bool recalc);
  int shape2_ = 0, shape3_ = 0;
  QString light_;
  bool activated_ = false;
};

// Opens the window on a party: side "Clienti" lists tbSosp, any other text tbSospA
// (ANNI); `party` stands on the party's row; not editable the credit fields and
// "Calcola" are disabled. The window is shown modally and unloaded afterwards.
void VisClientiSC(frmClientiSC* window, std::shared_ptr<morvo::db::Recordset> party, int code, const QString& side,
                  bool editable);
