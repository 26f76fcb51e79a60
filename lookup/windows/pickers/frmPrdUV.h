#pragma once
// The last sale prices window in its three uses: every customer's prices (opened from
// the main menu, a child window registered as "Cinquecento", with its filters, the
// price editing and the bulk tools), the prices of one article (opened from the
// article master, nothing chosen) and the prices of one customer and article (opened
// from line entry, where "Cancella" becomes the choose tool and the current row is
// the choice). Its Tag tells the mode while it is open, and is empty after "Uscita"
// or Esc in the modal uses: nothing was chosen.
#include <QDialog>
#include <QLabel>
#include <memory>

#include "lookup/engine/MdUltimiPrezzi.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MainFrame.h"

class frmPrdUV : public QDialog, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmPrdUV(QWidget* parent = nullptr);
  ~frmPrdUV() override;

  // The Tag of the menu use.
  static QString TagMenu();

  QString Tag;
  morvo::DataControl *DatUV, *DatCF, *DatPagam;
  morvo::DataGrid* GridUV;
  morvo::MaskEdBox *MaskEdBox52, *MaskEdBox53, *MaskEdBox1, *MaskEdBox2;  // code, description, dates
  morvo::TextBox* Text2;  // customer filter
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;  // the current row's customer, address, contact, document, -, payment
  QLabel* Image1;
  morvo::ActiveBar* ActiveBarPrc;
  std::shared_ptr<morvo::db::Connection> CnUV;

  bool Menu() const { return Tag == TagMenu(); }
  // The price columns both uses show by the company's settings; the purchase price
  // only where it is asked and the user may see it.
  void ImpostaColonne(bool prezzoAcquisto);
  // The pick mode's choice: the window hidden with its Tag, the current row chosen.
  void Scegli();
  // "Uscita": nothing chosen, the window hidden; the menu use is unloaded.
  void Uscita();
  // The lower frame from the current row, and the price columns by its pricing mode.
  void VisDati();
  bool Scelta() const { return scelta_; }

  // ---- The menu use -----------------------------------------------------------------
  // The list again by the filter boxes (or, with CnfQrySel off, the first row that
  // meets them); false when a box holds no valid value (its message shown).
  bool VerSql();
  // The filter the boxes hold; false (message shown) for a bad date.
  bool Filtro(FiltroUltimiPrezzi& f, bool tell = true);
  void Cancella();
  void Scarica();
  void ScaricaCorrisp();
  void Stampa();
  // "Ins. Nomin." (F2): the customer picker; the same customer again removes the filter.
  void InsNomin();
  // The recomputed "Totale" of the current row with `value` in column `col`.
  bool CellaPrezzo(int col, QVariant& value);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void toolClick(morvo::Tool* t);
  void salvaRiga();
  bool scelta_ = false;
  bool scarica_ = false;  // unloading: the close is the window's own
  bool lock_ = false;     // the current row's record lock held for a price edit
};

// Opens the window of every customer's prices from the main window (the tool
// "Ultimi Prezzi Vendita"), one at a time; 0 when it opened.
int VisPrdUVMenu(morvo::MainFrame* main);
// Wires that tool of the main window.
void RegistraUltimiPrezzi();
