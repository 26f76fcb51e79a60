#pragma once
// "Costi Vari": the sundry costs of one job order, free rows with a description,
// a unit, a quantity, a unit cost and their total. Its list tab shows the rows,
// its card tab one row, locked while it shows. Closing it writes the sum of the
// totals into the job order's COSTIVARI in the job-order window ("Tremila"), whose
// own save keeps it. Opened modally from the product sheet of the job order.
#include <QDialog>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

class frmVarieCosti : public QDialog {
  Q_OBJECT
 public:
  explicit frmVarieCosti(QWidget* parent = nullptr);
  ~frmVarieCosti() override;

  // The two digits of the job order's tables and the job order (its NUMERO_DOC).
  QString Anno;
  long NumeroDoc = 0;

  morvo::TabControl* SSTab1;
  morvo::ActiveBar* ActiveBar21;  // "Crea", "Cancella", "Stampa", "Uscita"
  morvo::DataControl* DatCV;
  morvo::DataGrid* GridCV;
  morvo::MaskEdBox* MaskEdBox3;   // DESCRIZION
  morvo::MaskEdBox* MaskEdBox4;   // UNITA_MIS1
  morvo::MaskEdBox* MaskEdBox1;   // QUANTITA
  morvo::MaskEdBox* MaskEdBox2;   // PREZZ_ACQU
  morvo::TextBox* Text1;          // PREZZ_VEND, shown only

  // The tools; 0 done, -1 stopped.
  int Crea();
  int Cancella();
  // The costs of the job order in the report "CommCostiVari.rpt", previewed.
  void Stampa();
  void Uscita();
  morvo::Tool* ToolNamed(const QString& name) const;
  // Read-only: no creating, deleting or card (a fulfilled job order, a sheet that
  // may not be changed).
  void SetSolaLettura();
  bool SolaLettura() const { return solaLettura_; }
  bool LockFlag() const { return lock_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void SSTab1_Click(int tab);
  bool apriScheda();
  bool chiudiScheda();
  void totaleRiga(morvo::MaskEdBox* box);
  void strumentiElenco(bool on);
  void chiusura();
  bool chiudibile();
  void listaMossa(int reason);
  morvo::db::Recordset* elenco() const;
  void mostraTotale();

  bool lock_ = false;
  std::shared_ptr<morvo::db::Connection> lockConn_;
  CondizioneSql savedSql_;
  QVariant savedPos_;
  bool schedaAperta_ = false;
  bool solaLettura_ = false;
  bool chiusa_ = false;
};

// Opens the window from a job order's product sheet: the year from the last two
// characters of `annoText` (the sheet's year text), the job order `numeroDoc`;
// not `editable` (the sheet may not be changed) or a fulfilled job order makes it
// read-only. Shown modally; afterwards the sheet's caption is marked " +++" and the
// window unloaded. 0 when it was shown, -1 after a reported failure.
int VisVarieCosti(QWidget* sheet, const QString& annoText, long numeroDoc, bool editable);
