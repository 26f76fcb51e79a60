#pragma once
// The line-entry dialog as its parts see it, for the tests of those parts: what it
// lends to the price proposals (its fields and its caller's header, as the test sets
// them; registered as "Cento") and to the variant quantities grid (the article list,
// the entry frame with the quantity and price boxes, "Variants", the stock check and
// OK, laid out as the dialog lays them out).
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "core/windows/CollForm.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "stock/windows/frmSeekA/DialogoPrezzi.h"
#include "stock/windows/frmSeekA/ElabVariante.h"

namespace morvo::test {

// px of the window designs' twips.
constexpr int px(int twips) { return twips / 15; }

// The two interfaces name the article list DatSeekA each in its own way: the price
// proposals take its recordset, the variant grid its data control.
class PrezziDelDialogo : public DialogoPrezzi {
 public:
  std::shared_ptr<db::Recordset> DatSeekA() final { return articolo; }
  std::shared_ptr<db::Recordset> articolo;  // the article being entered
};

class VariantiDelDialogo : public VariantiDialogo {
 public:
  DataControl* DatSeekA() final { return elenco(); }

 protected:
  virtual DataControl* elenco() = 0;
};

class TestSeekA : public QDialog, public PrezziDelDialogo, public VariantiDelDialogo {
 public:
  TestSeekA() : dat(this, "DatSeekA"), list(this, "GridSeekA"), grid(this) {
    setObjectName("frmSeekA");
    setWindowTitle("Selezionare un Articolo");
    CollForm.Add(this, "Cento");
    resize(720, 430);
    list.SetColumns({GridColumn::Of("Codice", "CODICE", 1800), GridColumn::Of("Descrizione", "DESCRIZION", 5000)});
    list.SetDataSource(&dat);
    list.setGeometry(5, 5, 710, 240);
    frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setGeometry(5, 250, 710, 120);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* lq = new QLabel("Q.tà", frame);
    lq->setGeometry(10, 10, 60, 22);
    qty = new QLineEdit(frame);
    qty->setObjectName("MaskEdBox1");
    qty->setGeometry(80, 10, 100, 22);
    auto* lp = new QLabel("Listino", frame);
    lp->setGeometry(200, 10, 60, 22);
    price = new QLineEdit(frame);
    price->setObjectName("MaskEdBox2");
    price->setGeometry(270, 10, 100, 22);
    variants = new QPushButton("Variants", frame);
    variants->setObjectName("Command2");
    variants->setGeometry(400, 10, 120, 24);
    variants->hide();
    check4 = new QCheckBox("Nessun controllo disponibilità", this);
    check4->setObjectName("Check4");
    check4->setGeometry(10, 380, 260, 22);
    ok = new QPushButton("OK", this);
    ok->setObjectName("Cmd1");
    ok->setGeometry(620, 378, 90, 26);
    ok->setEnabled(false);
    grid.setGeometry(5, px(1230), 710, px(3660));
    grid.hide();
    // OK confirms the grid while it is shown.
    QObject::connect(ok, &QPushButton::clicked, this, [this] {
      if (grid.isVisible()) ElabVarianteOk(this);
    });
  }
  ~TestSeekA() override { CollForm.RemoveByName("frmSeekA"); }

  QWidget* Form() override { return this; }

  // ---- The price proposals -----------------------------------------------------------
  IngressoPrezzo Ingresso() override { return in; }
  CampiRiga Campi() override { return campi; }
  void ScriviCampi(const CampiRiga& c) override {
    campi = c;
    ++scritture;
  }
  IngressoPrezzo in;
  CampiRiga campi;
  int scritture = 0;

  // ---- The variant quantities grid ---------------------------------------------------
  GridVar* Griglia() override { return &grid; }
  QWidget* GridSeekA() override { return &list; }
  QWidget* Frame() override { return frame; }
  QAbstractButton* Command2() override { return variants; }
  QAbstractButton* Check4() override { return check4; }
  QWidget* Cmd1() override { return ok; }
  QLineEdit* MaskEdBox1() override { return qty; }
  QLineEdit* MaskEdBox2() override { return price; }
  QString vrf() override { return code; }
  QString vrf8() override { return QString(); }
  QVariant TipoCaus() override { return tipo; }
  QVariant ClfrCaus() override { return clfr; }
  CelleVarianti& Celle() override { return celle; }
  void ControlloQuantita() override { controlli.append(qty->text()); }

  DataControl dat;
  DataGrid list;
  GridVar grid;
  QFrame* frame;
  QLineEdit *qty, *price;
  QPushButton *variants, *ok;
  QCheckBox* check4;
  CelleVarianti celle;
  QString code = "2";
  QVariant tipo = "S", clfr = "C";
  QStringList controlli;

 protected:
  DataControl* elenco() override { return &dat; }
};

}  // namespace morvo::test
