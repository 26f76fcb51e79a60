#pragma once
// "Distinte Basi - Importazione": the import of bills of materials from a text file
// (by a saved layout) or from the staging tables a CAD export fills, into the staged
// bills (mode "1", "Importazione Distinte Basi"); and the job orders and production
// loads made from the staged bills (mode "2", "Genera Commesse/Carichi Produz.",
// registered as "Duemilatrece" so that the customer picker writes back). The options
// row is edited under its record lock ("Modifica").
//
//   frmPrdDistImpForm.cpp  the form: the bar, the source, the options, the results;
//   frmPrdDistImp.cpp      the behaviour: the runs, the options, the clearing;
//   VisPrdDistImp.cpp      the openers;
//   engineering/engine/MdImpDist.cpp, MdCommCarP.cpp  the business modules.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <QVector>
#include <QWidget>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "engineering/engine/MdImpDist.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

namespace morvo {
class MainFrame;
}

class frmPrdDistImp : public QWidget, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmPrdDistImp(QWidget* parent = nullptr);
  ~frmPrdDistImp() override;

  QString vrf = QStringLiteral("1");  // "1" the import, "2" the job orders and loads
  morvo::MainFrame* MainWin = nullptr;

  morvo::ActiveBar* ActiveBarPrc;
  QRadioButton *Option1, *Option2;  // "da file Ascii", "... database"
  QLabel *Label5, *Label2, *Label3, *Label8;
  QComboBox* DBCombo1;               // the layouts of kind "L"
  morvo::TextBox* Text1;             // the file's path
  morvo::TextBox* Text2;             // the customer's code (mode "2"), hidden
  morvo::DataControl* DatDBI;        // the options row
  morvo::MaskEdBox* MaskEdBox25;     // LIVELLO
  morvo::CheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8;
  QPlainTextEdit* TextNote;          // the results
  QLabel* Image1;

  morvo::Tool* Strumento(const char* name) const;
  bool Modifica() const { return lock_; }

  // ---- Set-up (the openers) ----
  int ApriOpzioni();
  void CaricaLayout();
  void Modo2();

  // ---- Tools ----
  void ActiveBarPrc_ToolClick(morvo::Tool* tool);
  int Esegue1();
  int Esegue2();
  int EsegueCommCarP();
  int ScarMovDist();
  int Modd();
  void OnOff(bool edit);
  void PathFile();
  void InsNomin();
  void Option1_2(bool file);
  void DBCombo1_Click();
  // The maximum level left: 1 to 10, else 223 and the old value back.
  bool MaskEdBox25_Validate();
  void Esci();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildForm();
  void unload();
  void fine(const QVector<impdist::Nota>& note, bool aggiungi = false);
  void contaTemp();

  bool lock_ = false;
  bool busy_ = false;
  bool unloaded_ = false;
  QString livelloPrima_;
  std::shared_ptr<morvo::db::Connection> lockConn_, optConn_;
  std::shared_ptr<morvo::db::Recordset> optRs_;
  CondizioneSql saved_;
  QVector<impdist::VoceLayout> layouts_;
};
