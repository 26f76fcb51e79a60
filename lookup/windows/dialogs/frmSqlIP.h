#pragma once
// The search over bills of materials ("Condizioni ...") and over the production
// plan ("Condizioni Pianif."): validity, assemblies, supplier or work sheet, article,
// drawing code, dates and a code range. Registered as "Duecento"; the condition goes
// back in the Tag of ActiveBarPrc and the article code in the Tag of MaskEdBox2.
#include "lookup/windows/dialogs/DialogoCondizioni.h"

class frmSqlIP : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmSqlIP(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;
  morvo::CheckBox *Check1, *Check2;
  QLabel *Label1, *Label2, *Label3, *Label4;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox13;  // supplier name or work sheet, supplier code
  QPushButton *Command1, *Command2;
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox9;   // article, drawing code
  morvo::MaskEdBox *MaskEdBox3, *MaskEdBox4;   // delivery or validity start
  morvo::MaskEdBox *MaskEdBox7, *MaskEdBox8;   // validity from, to
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox6;   // code from, to
  // The captions of Label1 to Label4 as the window was first shown (the pieces read
  // Label1's, whatever the translation made of it).
  QString LabelTag[4];

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString& condition) override { ActiveBarPrc->Tag = condition; }
  void showEvent(QShowEvent* e) override;

 private:
  bool pianificazione() const { return Tag == QLatin1String("Condizioni Pianif."); }
  bool attivata_ = false;
};
