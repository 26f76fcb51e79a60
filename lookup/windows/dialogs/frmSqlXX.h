#pragma once
// The print-choice dialog: the opener sets its Tag (what it is used for), caption,
// option captions and states, the code in vrf and a label, shows it modally and
// reads the chosen option once it comes back.
//
// "Anteprima" and "Stampa" confirm: the dialog hides with its Tag unchanged (used
// as "Stampe Articoli" with the second option chosen, "Stampa" first disables
// "Anteprima", so an enabled "Anteprima" means preview). "Uscita", Esc and the
// window's close cancel: the Tag is emptied and the dialog hides. The dialog never
// deletes itself; the opener unloads it.
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <functional>

#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class QComboBox;
class QPushButton;

class frmSqlXX : public QDialog, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmSqlXX(QWidget* parent = nullptr);

  // The code-table pickers write their choice into its boxes.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }

  QString Tag;
  QRadioButton* Opt[10];  // Opt1 to Opt10; an option without caption stays hidden
  QLabel* Label1;  // captions of MaskEdBox1 and MaskEdBox2
  QLabel* Label2;
  QLabel* Label3;
  // The boxes of the print menus, hidden until an opener shows them: two dates (or a
  // code range), two variant prefixes, a group, a brand and a party code.
  morvo::MaskEdBox* MaskEdBox1;
  morvo::MaskEdBox* MaskEdBox2;
  morvo::MaskEdBox* MaskEdBox3;
  morvo::MaskEdBox* MaskEdBox5;
  morvo::MaskEdBox* MaskEdBox6;
  morvo::TextBox* Text3;
  morvo::CheckBox* Check1;
  // The document prints' "Solo Articoli" and the name of the agent whose code is in Text3.
  morvo::CheckBox* Check2;
  morvo::MaskEdBox* MaskEdBox4;
  QComboBox* Combo1;
  // The bill-of-materials prints ("Stampe Distinte"): the price choice, the warehouse
  // of the stock layers and the validity switch; Combo1 is then the depth.
  QComboBox* Combo2;
  QComboBox* Combo500;
  morvo::CheckBox* Check3;
  QPushButton* Command3;
  // The job-order families ("Stampe Commesse", "Analisi Commesse"): the caller's year
  // (its last two digits give the default dates), the operator picker beside Text3
  // (tool tip message 1138) and the customer code and picker beside MaskEdBox6.
  morvo::TextBox* Text1;
  morvo::TextBox* Text2;
  QPushButton* Command6;
  QPushButton* Command66;
  QLabel* vrf;  // the use's code, hidden
  morvo::ActiveBar* ActiveBar21;  // "Anteprima", "Stampa", "Uscita"

  QRadioButton* Opt1() const { return Opt[0]; }
  QRadioButton* Opt2() const { return Opt[1]; }
  QRadioButton* Opt3() const { return Opt[2]; }
  QRadioButton* Opt4() const { return Opt[3]; }
  // Sets the caption of option i (1 to 10), shown when not blank.
  void Opzione(int i, const QString& caption, bool enabled = true, const QString& toolTip = QString());
  // 1 to 10, the first chosen option; 0 for none.
  int Scelta() const;
  // The "Anteprima" tool as the choice to preview.
  bool Anteprima() const;

  // "Stampe Distinte": the depth for the explosions and the implosion, price choice,
  // warehouse and validity switch for "Esplosione valorizzata", progressive costs
  // with a depth above 1; the implosion at depth 4 on the code and description the
  // caller gave (kept in codiceImplosione / descrizioneImplosione).
  void RegoleDistinte();
  QString codiceImplosione, descrizioneImplosione;

  void Conferma(bool stampa);
  void Uscita();

  // ---- The job-order families (frmSqlXXCommesse.cpp) ----
  bool FamigliaCommesse() const;
  // The key of option i (1 to 10): its caption as the caller gave it, untranslated.
  QString Chiave(int i) const { return chiavi_[i - 1]; }
  QString ChiaveLabel3() const { return chiaveLabel3_; }
  // The first option's fields; the fields of option i of the job-order families.
  void Opt1_Click();
  void AttivaCC(int i);
  // The default dates: 1 January and the working day and month, of the caller's year.
  QString DataDa() const;
  QString DataA() const;
  // The pickers of the job-order families: customers or work centres (Command3),
  // operators (Command6), customers (Command66).
  void Command3_Click();
  void Command6_Click();
  void Command66_Click();
  // The customer picker the parties library lends (code and name of the choice).
  static inline std::function<bool(QWidget* parent, qlonglong& codice, QString& nome)> ScegliCliente;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  void opzioneScelta(int i);
  QString chiavi_[10];
  QString chiaveLabel3_;
  bool chiaviPrese_ = false;
};
