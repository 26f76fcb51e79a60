#pragma once
// The log-in window: company, working date, user name and password, and the
// single-user choice. Its driver (ElabInfoMorvo, MdLogin.h) prepares it, shows it
// modally, reads it back and unloads it; prepared with its inputs disabled it is the
// program's information box.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

// What the window takes from the modules above the core library (the shared value
// checks and tool pictures). The start-up sets them; an unset one is skipped, except
// the date check, which then falls back on the window's own check of the date and its year.
struct ServiziLogin {
  // The date check of a masked box (VrfData: box, year-check flag, year, force flag).
  std::function<bool(morvo::MaskEdBox* box, bool yearCheck, int year, int force)> VrfData;
  // Gives the tools named in the request list their pictures (ActBarIco).
  std::function<void(morvo::ActiveBar& bar, const QString& band, QStringList& request, int pictureList)> ActBarIco;
};
inline ServiziLogin LoginServizi;

class Login : public QDialog {
  Q_OBJECT
 public:
  explicit Login(QWidget* parent = nullptr);

  // Controls, named as in the window's design.
  QComboBox* DBCombo1;              // companies (tbDitte TIPO, bound to DatAZ)
  QComboBox* DBCombo2;              // domains: never filled
  morvo::MaskEdBox* txtUserName;
  morvo::TextBox* txtPassword;
  morvo::MaskEdBox* MaskEdBox1;     // working date; Tag "1" skips the next check
  morvo::TextBox* Text1;            // two-digit working year
  QScrollBar* VScroll1;             // the year, four digits
  morvo::DataControl* DatUT;        // users (no password column)
  morvo::DataControl* DatAZ;        // companies
  morvo::DataControl* DatDom;       // domains
  morvo::ActiveBar* ActiveBar31;    // band "Comandi": "Uscita", "OK", "Single_User"
  morvo::ActiveBar* ActiveBar32;    // band "Info": "Info"
  QLabel* Label10;                  // product caption
  QString Label10Tag;               // the product number
  QLabel* Label9;                   // version
  QLabel* Label8;                   // reseller
  QLabel* Image1;                   // server tool tip
  QLabel* picLogo;
  QLabel* lblWarning;
  QTimer* Timer1;

  // True after a successful check.
  bool OK = false;

  // The tools of the two bars.
  morvo::Tool* Tool31(const QString& name) const;
  morvo::Tool* Tool32(const QString& name) const;

  // Event handlers, run by the window's events; tests may call them.
  void Form_Activate();
  void DBCombo1_Click();
  void VScroll1_Change();
  // False when the date was checked and refused.
  bool MaskEdBox1_LostFocus();
  void ActiveBar31_ToolClick(morvo::Tool* tool);
  void ActiveBar32_MouseEnter();
  void ElabOK();

  // The company list from DatAZ's rows (the driver calls it after opening DatAZ).
  void CaricaDitte();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Form_Initialize();
  void Timer1_Timer();
  // Checks the working date against the working year.
  bool checkDate(bool force);
  // The company code of DatAZ's current row and the folder of its data.
  QString companyCode() const;
  QString companyFolder() const;
  // The data drive of DatAZ's current row: its RETE, or the installation's.
  QString driveOfCompany() const;
  void selectFirstCompany();
  int yearOfDate() const;
  void setYearDigits(const QString& yy);
  void refreshTips(const QString& folder);

  QString baseDrive_;       // the installation's data drive when the window was made
  bool activating_ = false;
  bool hover_ = false;
  bool activated_ = false;
  bool yearPressed_ = false;  // a mouse button is down on the year spinner
};

// The four-digit year of a two-digit one: the one nearest to the current year.
int AnnoQuattroCifre(int yy);
