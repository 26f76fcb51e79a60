#pragma once
// "Importazione Articoli": the settings of the import of document lines from a text
// file (the path, the columns or the separator, the lines to skip, whether to delete
// the file, price the rows and create missing articles), kept in the company's
// settings row. Confirming hides the window for the import to read it; closing ends
// it. The settings are saved either way.
#include <QDialog>
#include <QLabel>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmIArt : public QDialog {
  Q_OBJECT
 public:
  explicit frmIArt(QWidget* parent = nullptr);

  QString Tag;
  // The order schedule's import: its settings are the production settings row, with
  // the reset of the quantities ("Resetta campi ..."); no prices, no new articles, no
  // description column. Set before Apri.
  bool Picking = false;
  morvo::TextBox* Text1;        // PATHFILEA
  morvo::MaskEdBox* MaskEdBox0;  // INIZRIF
  morvo::MaskEdBox* MaskEdBox1;  // INIZCOD
  morvo::MaskEdBox* MaskEdBox2;  // INIZQTA
  morvo::MaskEdBox* MaskEdBox5;  // INIZDES
  morvo::MaskEdBox* MaskEdBox3;  // SEPARAT
  morvo::MaskEdBox* MaskEdBox4;  // DOPOREC
  QLabel* Label1;
  morvo::CheckBox* Check1;       // RESETFLD (the order schedule's import)
  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl* DatIArt;   // the settings row of tbConf1 (ANNI)

  enum Stato { Aperta, Confermata, Chiusa };
  Stato stato() const { return stato_; }
  bool CreaArticoli() const;
  bool CancellaFile() const;

  // Opens the settings row; 0, or -1 after the report.
  int Apri();
  void Form_Activate();
  void ToolClick(morvo::Tool* tool);
  void Conferma();
  void Chiudi();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  int salva();
  morvo::Tool* strumento(const QString& name) const;
  Stato stato_ = Aperta;
  bool chiuso_ = false;
};

// The file dialog of "Selezione File" (filter, title, start folder): the chosen path,
// empty when cancelled. Tests replace it.
inline std::function<QString(const QString& filter, const QString& title, const QString& folder)> ScegliFileImport;
