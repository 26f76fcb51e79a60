#pragma once
// "Operatori": the operators, a list by name and a card locked while it shows, with
// the operator's photo printed on his badge.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>

#include "engineering/windows/ElencoIngegneria.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"

namespace morvo {
class MainFrame;
}

class frmOper : public ElencoIngegneria {
  Q_OBJECT
 public:
  explicit frmOper(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // Crea, Cancella, Foto, Stampa, Uscita
  morvo::MaskEdBox* MaskEdBox9;    // name search
  morvo::DataGrid* GridOper;
  morvo::DataControl* DatOper;
  morvo::TextBox* Text1;           // CODICE
  morvo::MaskEdBox* MaskEdBox1;    // NOMINATIVO
  morvo::MaskEdBox* MaskEdBox2;    // REPARTO
  morvo::MaskEdBox* MaskEdBox3;    // QUALIFICA
  morvo::MaskEdBox* MaskEdBox4;    // COSTUNIT
  morvo::MaskEdBox* MaskEdBox5;    // CODICERIS
  morvo::MaskEdBox* MaskEdBox6;    // MATRICOLA
  morvo::TextBox* Text2;           // NOTE
  morvo::CheckBox* Check1;         // MANDATT
  QLabel* Picture1;                // the photo, 1800 x 2220 twips

  int ElabNuovo();
  int ElabCanc();
  // "Foto": the photo chosen in the file dialog (a cancel takes the photo away).
  void ElabFoto();
  void ElabStmp();
  bool Lascia(QWidget* field) override;
  // Shows a photo file (a path of this machine) in the photo box, cut to the box;
  // false when it cannot be read. `grande` tells whether it was larger than the box.
  bool CaricaFoto(const QString& local, bool* grande = nullptr);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;
  bool CancellaNuovo() override;

 private:
  void form();
};
