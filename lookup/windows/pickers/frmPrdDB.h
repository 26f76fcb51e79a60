#pragma once
// An article's table of values ("D.B."): a layout row (title, row and column
// headings, one caption a column, a picture) and value rows (a row key and one value
// a column). Kept from the article master (layout and values created, edited and
// deleted, a picture attached) and used from line entry to pick a cell by its row
// key and column caption. In the line-factor modes 5 and 6 it holds the one
// company-wide table (article 0).
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "lookup/engine/MdTabellaDB.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

// The file dialog of "Apre File": title and folder in, the chosen path out (empty
// when cancelled). Tests set it; empty, the system's dialog is used.
inline std::function<QString(const QString& title, const QString& folder)> ScegliFileDB;

class frmPrdDB : public QDialog {
  Q_OBJECT
 public:
  explicit frmPrdDB(QWidget* parent = nullptr);
  ~frmPrdDB() override;

  morvo::DataControl *DatMov, *DatMovv, *DatArticol;
  morvo::DataGrid *GridMov, *GridMovv;
  QPushButton* Command1;
  QLabel* Label1;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2;  // row key, column caption
  QLabel* Image1;
  morvo::ActiveBar* ActiveBarPrc;  // Crea, Cancella, Stampa, Run, Uscita, Apre File
  std::shared_ptr<morvo::db::Connection> CnDB;

  // The values grid laid out from the current layout row; `focus` gives the row box the keys.
  void DisMask(bool focus = true);
  // The cell named by the two search boxes made current.
  void CercaCella();
  // Pick: hidden with the current cell when it holds text.
  void ConfermaDB();
  // "Crea": a value row, or the layout row when there is none (after message 3).
  void NuovaRiga();
  // "Cancella": the current value row, or the layout row once it has no values.
  void CancellaRiga();
  // "Apre File": the picture of the table; a cancelled choice changes nothing.
  void AllegaImmagine();
  // "Stampa": the window's image printed, after message 118.
  void Stampa();
  // The picture of the layout row shown in Image1.
  void CaricaImmagine();
  // The article number of the table (0 in mode 5).
  long Articolo() const;
  // The text of the values grid's current cell when one other than the key is
  // current; empty otherwise.
  QString CellaScelta() const;
  bool Nascosta() const { return nascosta_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  bool layoutCorrente() const;
  bool valoriCorrenti() const;
  void salvaCella(morvo::DataGrid* grid, int col);
  bool nascosta_ = false;
};

// Opens the window for an article: `edit` from the article master (the layout and
// values kept, with `allowed` the permission to change them), otherwise as a picker.
// Returns the picked cell's text (pick only; empty when nothing was picked).
QString VisPrdDB(QWidget* parent, std::shared_ptr<morvo::db::Recordset> article, bool edit, bool allowed);
