#pragma once
// "Auto-Fatture (Commesse)": the batch invoicing of the year's open job orders into
// deferred or accompanying sales invoices. The criteria (dates or numbers, invoice
// date, plus code, the customer list the picker fills), the options (summary
// invoices, reference rows), the tools (pick, clear, "Not", simulation, monitor, run,
// print, exit) and the results text with its print. One window at a time, registered
// as "Tremiladieci"; its menu tool stays disabled while it is open.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include "accounting/engine/MdAutoFatt.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/TabControl.h"

namespace morvo {
class MainFrame;
}

class frmCtFVA : public QWidget, public ChiamanteCF, public GrigliaFlexCF {
  Q_OBJECT
 public:
  explicit frmCtFVA(QWidget* parent = nullptr);
  ~frmCtFVA() override;

  QString Tag;
  morvo::ActiveBar* BarPrc;
  morvo::TabControl* SSTab1;
  QRadioButton *Option1, *Option2, *Option3;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox6;
  QTableWidget* FGrid;
  QLabel* Label5;
  morvo::CheckBox *Check1, *Check3, *Check2, *Check11;
  QPlainTextEdit* Text1;

  // What the picker finds in the window.
  morvo::ActiveBar* ActiveBarPrc() override { return BarPrc; }
  GrigliaFlexCF* FGridFA() override { return this; }
  int Rows() const override;
  QString TextMatrix(int row, int col) const override;
  void AddItem(const QString& cells) override;

  // The grid's heading only (ElabFlexGrid).
  void ElabFlexGrid();
  // The invoice kind of the options.
  void TipoFattura();
  // The tab's tools.
  void Scheda(int tab);
  void Seleziona();
  void Annulla();
  void Esegue();
  void Stampa();
  // The run's request from the boxes, options and tools.
  RichiestaAutoFatt Richiesta() const;
  morvo::Tool* Strumento(const QString& name) const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void form();
  void unload();
  bool unloaded_ = false;
};

// The opener of the menu tool: right C2, the window placed in the main window.
int VisCtFVA(morvo::MainFrame* main, frmCtFVA** opened = nullptr);
void RegistraCtFVA();
