#pragma once
// The code-table picker: the one modal list window behind every pick of a row from
// a small table. It knows no table of its own: an opener names its purpose in Tag,
// opens DatXXX, lays out GridXXX and the search boxes, sets the caller code in vrf
// and shows it modally. The user searches, may re-sort some lists, and confirms
// (tool "Conferma", F2, double click) or cancels (tool "Uscita", Esc).
//
// Endings, as the opener sees them after ShowModal: Confirmed() when a confirm with
// the caller code "00" hid the window, DatXXX then standing on the chosen row;
// Unloaded() after every other ending (cancel, a confirm that wrote into the caller
// window or closed without writing, an error). The opener deletes the window.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmSeekXXX : public QDialog {
  Q_OBJECT
 public:
  explicit frmSeekXXX(QWidget* parent = nullptr);
  ~frmSeekXXX() override;

  // The purpose; every choice of the window compares it with fixed texts.
  QString Tag;
  // Column list and year suffix of the job-order list ("Qualità - Commesse").
  QString StrAdo0;
  QString Anno;

  morvo::DataGrid* GridXXX;
  morvo::MaskEdBox* MaskEdBox1;  // first search box, as a rule on the description
  morvo::MaskEdBox* MaskEdBox2;  // second search box, as a rule on a code; hidden
  QGroupBox* Frame1;             // ordering options; hidden
  QRadioButton* Option1;         // "Numero": order by the code column
  QRadioButton* Option2;         // "Per ...": order by the description column
  morvo::CheckBox* Check1;       // "No Predef."
  morvo::ActiveBar ActiveBar21;  // band "Principale": "Conferma", "Uscita"
  morvo::DataControl* DatXXX;    // the list; its current row is the pick
  QLabel* vrf;                   // the caller code, hidden; design text "Label1"
  // The connection the list was opened on (ApriDBAdo keeps it here).
  std::shared_ptr<morvo::db::Connection> CnXXX;

  void Conferma();
  void Uscita();
  void VerSqlMsk1();
  void VerSqlMsk2();
  // -1 when it re-queried the list (the chart of accounts), 0 when it did nothing.
  int ElabQrySel1(QString& text, const QString& column);
  void VerSqlMg(morvo::MaskEdBox* box, const QString& column);
  void OrdPer(const QString& column);

  // Places and sizes a search box in twips, as the openers lay them out.
  static void SetBoxLeft(morvo::MaskEdBox* box, int twips);
  static void SetBoxWidth(morvo::MaskEdBox* box, int twips);
  // The window's width in twips.
  void SetWidthTwips(int twips);
  // The record counter of the data control: "    Record p / n".
  void RefreshCounter();

  bool Confirmed() const { return confirmed_; }
  bool Unloaded() const { return unloaded_; }
  // Closes the window for good: every ending but the confirm for the opener.
  void Unload();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void reject() override;

 private:
  void activate();
  bool editingCell() const;
  void boxChanged(morvo::MaskEdBox* box);
  void boxLeft(morvo::MaskEdBox* box);
  void search(morvo::MaskEdBox* box);
  void orderOption(bool byCode);
  void check1Clicked();
  void dataError(int number, const QString& description);
  // Writes the chosen row into the caller window (or hides for "00").
  void writeBack();
  bool isWorkSheetList() const;
  bool isSubAccountList() const;
  bool confirmed_ = false;
  bool unloaded_ = false;
  int busy_ = 0;  // inside a procedure of the window: its errors are its own
  bool searching_ = false;
  QWidget* boxes_;
};
