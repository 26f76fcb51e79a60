/*
 * Runs the log-in: the user picks company, name, password and working date, and ElabOK() accepts
 * or refuses them. Users and companies are read from DatUT and DatAZ, and the current row of DatAZ
 * decides the code, drive and folder that the later openings use. The date box, the two-digit year
 * in Text1 and the year spinner describe the same year and are kept in step by setYearDigits() and
 * yearOfDate(). The dialog hides itself when done and leaves its result in OK and in the global
 * variables for user, language and drive.
 */
#include "core/windows/login/Login.h"

#include <QCursor>
#include <QDate>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/windows/MdVariab.h"
#include "core/engine/MdAccesso.h"
#include "core/windows/MdApri.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

const QString kTitle = QStringLiteral("Morvo");

// Keeps the leading zero: 2007 gives "07".
QString twoDigits(int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); }

// Clears the typed password however the check ends.
struct ForgetPassword {
  // Refers to a local of ElabOK(), which must be declared before this object so that it still
  // exists when the destructor runs.
  QString& typed;
  ~ForgetPassword() {
    // clear() alone drops the buffer without overwriting it, hence the fill before it.
    PswUtente.fill(QLatin1Char(' '));
    PswUtente.clear();
    typed.fill(QLatin1Char(' '));
    typed.clear();
  }
};

}  // namespace

// Places a two-digit year in the hundred years from 49 before to 50 after the current one. In
// 2030, 80 gives 2080, while 81 would be 2081, beyond the limit, and becomes 1981. The second test
// does the same near the end of a century, where the year belongs to the next one.
int AnnoQuattroCifre(int yy) {
  const int now = QDate::currentDate().year();
  int y = now - now % 100 + yy % 100;
  if (y > now + 50) y -= 100;
  else if (y <= now - 50) y += 100;
  return y;
}

Login::Login(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Login"));
  setModal(true);
  // Kept from before any company is chosen, because choosing one overwrites UnitDati. It serves
  // the companies that name no drive of their own.
  baseDrive_ = UnitDati.trimmed();

  DatUT = new DataControl(this, QStringLiteral("DatUT"));
  DatAZ = new DataControl(this, QStringLiteral("DatAZ"));
  DatDom = new DataControl(this, QStringLiteral("DatDom"));
  for (DataControl* dc : {DatUT, DatAZ, DatDom}) dc->hide();

  picLogo = new QLabel(this);
  picLogo->setObjectName(QStringLiteral("picLogo"));
  Label10 = new QLabel(this);
  Label10->setObjectName(QStringLiteral("Label10"));
  QFont big = Label10->font();
  big.setPointSize(big.pointSize() + 8);
  big.setBold(true);
  Label10->setFont(big);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));

  DBCombo1 = new QComboBox(this);
  DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
  DBCombo2 = new QComboBox(this);
  DBCombo2->setObjectName(QStringLiteral("DBCombo2"));
  txtUserName = new MaskEdBox(this, QStringLiteral("txtUserName"));
  txtUserName->SetMask(QStringLiteral(">&&&&&&&&&&&&&&&"));
  txtUserName->PromptChar = QLatin1Char(' ');
  txtPassword = new TextBox(this, QStringLiteral("txtPassword"));
  txtPassword->setEchoMode(QLineEdit::Password);
  // The same 15 characters that ElabOK() takes from the box.
  txtPassword->setMaxLength(15);
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox1->SetMask(QStringLiteral("##-##-##"));
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  // The user cannot type here: the year changes through the spinner or the company, and
  // checkDate() measures the typed date against it.
  Text1->SetLocked(true);
  Text1->setMaximumWidth(40);
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  // The spinner works on full years, while Text1 and the date box show just their last two digits.
  VScroll1->setRange(1900, 2999);
  // A year spinner: the top stands for the later years, and the upper arrow, the Up
  // key and the wheel turned up all raise the year (a plain scroll bar lowers it).
  VScroll1->setInvertedAppearance(true);
  VScroll1->setInvertedControls(false);
  VScroll1->setPageStep(1);  // one year a step, a notch of the wheel included
  VScroll1->setFixedHeight(txtPassword->sizeHint().height());

  Label8 = new QLabel(this);
  Label8->setObjectName(QStringLiteral("Label8"));
  Label9 = new QLabel(this);
  Label9->setObjectName(QStringLiteral("Label9"));
  lblWarning = new QLabel(this);
  lblWarning->setObjectName(QStringLiteral("lblWarning"));
  lblWarning->setWordWrap(true);

  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* cmd = ActiveBar31->AddBand(QStringLiteral("Comandi"), Band::ToolBar);
  cmd->AddSeparator();
  cmd->Add(1, QStringLiteral("Uscita"));
  cmd->AddSeparator();
  cmd->Add(3, QStringLiteral("OK"));
  cmd->AddSeparator();
  cmd->Add(5, QStringLiteral("Single_User"), QStringLiteral("Monoutente"), Tool::Check);
  ActiveBar32 = new ActiveBar(this, QStringLiteral("ActiveBar32"));
  ActiveBar32->AddBand(QStringLiteral("Info"), Band::ToolBar)->Add(1, QStringLiteral("Info"), QStringLiteral("?"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Hover help stays off until this first interval after the dialog appears has passed.
  Timer1->setInterval(1200);

  auto* head = new QHBoxLayout;
  head->addWidget(picLogo);
  head->addWidget(Label10, 1);
  head->addWidget(Image1);
  head->addWidget(ActiveBar32->ToolBarOf(QStringLiteral("Info"), this));
  auto* grid = new QGridLayout;
  // The box spans three columns, because the date row below splits the same width into date, year
  // and spinner.
  const auto row = [&](int r, const char* caption, QWidget* w) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
    grid->addWidget(w, r, 1, 1, 3);
  };
  row(0, "Azienda", DBCombo1);
  row(1, "Dominio", DBCombo2);
  row(2, "Utente", txtUserName);
  row(3, "Password", txtPassword);
  grid->addWidget(new QLabel(QStringLiteral("Data di lavoro"), this), 4, 0);
  grid->addWidget(MaskEdBox1, 4, 1);
  grid->addWidget(Text1, 4, 2);
  grid->addWidget(VScroll1, 4, 3);
  auto* dealer = new QHBoxLayout;
  auto* dealerLabel = new QLabel(QStringLiteral("Rivenditore autorizzato:"), this);
  dealerLabel->setObjectName(QStringLiteral("Label7"));
  dealer->addWidget(dealerLabel);
  dealer->addWidget(Label8, 1);
  auto* all = new QVBoxLayout(this);
  all->addLayout(head);
  all->addLayout(grid);
  all->addWidget(lblWarning);
  all->addLayout(dealer);
  all->addWidget(Label9);
  all->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Comandi"), this));
  for (DataControl* dc : {DatUT, DatAZ, DatDom}) all->addWidget(dc);

  connect(ActiveBar31, &ActiveBar::ToolClick, this, &Login::ActiveBar31_ToolClick);
  // A click on the information bar counts as a hover.
  connect(ActiveBar32, &ActiveBar::ToolClick, this, [this](Tool*) { ActiveBar32_MouseEnter(); });
  connect(Tool32(QStringLiteral("Info"))->action(), &QAction::hovered, this, &Login::ActiveBar32_MouseEnter);
  connect(Timer1, &QTimer::timeout, this, &Login::Timer1_Timer);
  // Raised only by the user's choice, so setCurrentIndex() in Form_Activate() and
  // selectFirstCompany() does not start a company change.
  connect(DBCombo1, &QComboBox::activated, this, [this](int) { DBCombo1_Click(); });
  // This one is raised by setValue() from code as well; VScroll1_Change() recognises such echoes
  // by comparing with Text1.
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int) { VScroll1_Change(); });
  // The arrows and the trough step as the bar scrolls, whatever its appearance: turned
  // round here, before the new value is taken.
  connect(VScroll1, &QAbstractSlider::actionTriggered, this, [this](int action) {
    // Keys and the wheel arrive here too, but they already go the right way; only steps made with
    // the mouse button down are turned round.
    if (!yearPressed_) return;
    const int v = VScroll1->value();
    switch (action) {
      // Qt has moved the slider position by now but not yet the value, so the position set here
      // becomes the new value. From 2030, an Add step that would reach 2031 ends at 2029.
      case QAbstractSlider::SliderSingleStepAdd: VScroll1->setSliderPosition(v - VScroll1->singleStep()); break;
      case QAbstractSlider::SliderSingleStepSub: VScroll1->setSliderPosition(v + VScroll1->singleStep()); break;
      case QAbstractSlider::SliderPageStepAdd: VScroll1->setSliderPosition(v - VScroll1->pageStep()); break;
      case QAbstractSlider::SliderPageStepSub: VScroll1->setSliderPosition(v + VScroll1->pageStep()); break;
      default: break;
    }
  });
  for (QWidget* w : {static_cast<QWidget*>(txtUserName), static_cast<QWidget*>(txtPassword),
                     static_cast<QWidget*>(MaskEdBox1), static_cast<QWidget*>(DBCombo1), static_cast<QWidget*>(DBCombo2),
                     static_cast<QWidget*>(Text1), static_cast<QWidget*>(VScroll1)})
    w->installEventFilter(this);

  // Comes last because it writes to the warning label and the information bar created above.
  Form_Initialize();
}

Tool* Login::Tool31(const QString& name) const { return ActiveBar31->Bands(QStringLiteral("Comandi"))->Tools(name); }
Tool* Login::Tool32(const QString& name) const { return ActiveBar32->Bands(QStringLiteral("Info"))->Tools(name); }

void Login::Form_Initialize() {
  ErrSection sect(QStringLiteral("Sect. [Login form] Form_Initialize()"));
  sect.run([&] {
    if (CodIso != QLatin1String("IT")) lblWarning->setText(DizionMsg(619));
    if (LoginServizi.ActBarIco) {
      // A list that is too short is replaced by ten empty texts, so that entry 0 exists; a longer
      // one keeps its other entries.
      if (TlbCapt.size() < 10) TlbCapt = EmptyTexts(10);
      TlbCapt[0] = QStringLiteral("Info,Help");
      LoginServizi.ActBarIco(*ActiveBar32, QStringLiteral("Info"), TlbCapt, 0);
    }
    return 0;
  });
}

// Item n of the box is row n + 1 of DatAZ, and DBCombo1_Click() relies on it. Rows with a blank
// TIPO must therefore be added too, and the order must not change.
void Login::CaricaDitte() {
  DBCombo1->clear();
  const auto& rs = DatAZ->Recordset();
  if (!rs || !rs->IsOpen()) return;
  const int tipo = rs->FieldIndex(QStringLiteral("TIPO"));
  for (int p = 1; p <= rs->RecordCount(); ++p) DBCombo1->addItem(rs->ValueAt(p, tipo).toString().trimmed());
}

void Login::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The dialog is hidden rather than destroyed and may be shown again; the initial values are set
  // only the first time.
  if (activated_) return;
  activated_ = true;
  Timer1->start();
  Form_Activate();
}

void Login::Timer1_Timer() {
  hover_ = true;
  // One tick is enough: the help stays allowed from then on.
  Timer1->stop();
}

void Login::Form_Activate() {
  ErrSection sect(QStringLiteral("Sect. [Login form] Form_Activate()"));
  sect.run([&] {
    txtUserName->SetText(QStringLiteral("ADMIN"));
    const auto& ut = DatUT->Recordset();
    const auto& az = DatAZ->Recordset();
    if (ut && ut->IsOpen() && ut->RecordCount() > 0) {
      ut->MoveLast();
      // ADMIN is proposed for a small set of users. With more than two, and a first company that
      // has a name in TIPO, the user must type one.
      if (ut->RecordCount() > 2 && az && az->IsOpen() && az->RecordCount() > 0 &&
          !az->ValueAt(1, az->FieldIndex(QStringLiteral("TIPO"))).toString().trimmed().isEmpty())
        txtUserName->SetText(QString());
    }
    // A locked user box shows the name already in NomUtente instead of a proposal.
    if (!txtUserName->isEnabled()) {
      txtUserName->SetText(NomUtente.trimmed());
    } else {
      txtUserName->setFocus();
      // With a name already proposed, the password is the next thing to type.
      if (!txtUserName->text().trimmed().isEmpty() && txtPassword->isEnabled()) txtPassword->setFocus();
    }
    if (az && az->IsOpen() && az->RecordCount() > 0) {
      az->MoveFirst();
      DBCombo1->setCurrentIndex(0);
    }
    activating_ = true;
    if (MaskEdBox1->isEnabled()) MaskEdBox1_LostFocus();
    activating_ = false;
    // 0 means that neither the date nor Text1 gives a year, and the spinner then keeps its value.
    if (const int y = yearOfDate(); y > 0) VScroll1->setValue(y);
    return 0;
  });
}

// With one company or none the code is "001", whatever the row says. Otherwise it comes from the
// current row of DatAZ, padded to three digits: 7 gives "007".
QString Login::companyCode() const {
  const auto& rs = DatAZ->Recordset();
  if (!rs || rs->RecordCount() <= 1) return QStringLiteral("001");
  return QStringLiteral("%1").arg(rs->Value(QStringLiteral("CODICE")).toInt(), 3, 10, QLatin1Char('0'));
}

// Built from UnitDati as it stands, so the drive must be set before the folder is asked for. Drive
// D and code 7 give the folder DITTA007 on D.
QString Login::companyFolder() const {
  return UnitDati.trimmed() + QStringLiteral(":\\MORVOW\\DITTE\\DITTA") + companyCode() + QLatin1Char('\\');
}

QString Login::driveOfCompany() const {
  const auto& rs = DatAZ->Recordset();
  if (rs && !rs->Eof() && !rs->Bof()) {
    const QString rete = rs->Value(QStringLiteral("RETE")).toString().trimmed();
    // Only the first letter of RETE counts, in upper case: "e:" gives "E".
    if (!rete.isEmpty()) return rete.left(1).toUpper();
  }
  return baseDrive_;
}

// Must follow a change of company, because ServerEUnita() reads the current UnitDati.
void Login::refreshTips(const QString& folder) {
  Image1->setToolTip(ServerEUnita());
  DBCombo1->setToolTip(folder);
}

int Login::yearOfDate() const {
  const QString digits = MaskEdBox1->ClipText();
  // A complete date wins over Text1, which is the fallback while the date is only partly typed.
  if (digits.size() == 6) return AnnoQuattroCifre(digits.right(2).toInt());
  const QString yy = Text1->Text().trimmed();
  return yy.size() == 2 ? AnnoQuattroCifre(yy.toInt()) : 0;
}

// The year is the last pair in both date orders, so the first four digits can stay as they are. A
// date with fewer digits is left alone and only Text1 takes the year.
void Login::setYearDigits(const QString& yy) {
  const QString digits = MaskEdBox1->ClipText();
  if (digits.size() >= 4) MaskEdBox1->SetText(digits.left(4) + yy);
  Text1->SetText(yy);
}

// Back to the first company, its data drive and its last year.
void Login::selectFirstCompany() {
  // Without companies nothing is changed, not even the drive.
  const auto& az = DatAZ->Recordset();
  if (!az || az->RecordCount() == 0) return;
  az->MoveFirst();
  DBCombo1->setCurrentIndex(0);
  // The drive comes from the row just selected and must be known before companyFolder() builds the
  // path.
  UnitDati = driveOfCompany();
  QString path = Catalogo::Di(Db::Anni, companyFolder(), PathAltro).percorso();
  CondizioneSql q = UltimoAnnoDitta();
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs, q.params) == 0 && rs->RecordCount() > 0)
    setYearDigits(twoDigits(rs->Value(0).toInt()));
}

void Login::DBCombo1_Click() {
  Tool* ok = Tool31(QStringLiteral("OK"));
  // Disabled while the databases are opened. This holds back Enter as well, since keyPressEvent()
  // looks at the same tool.
  ok->SetEnabled(false);
  // Declared outside the section because the tips are refreshed after it, also when the opening
  // failed.
  QString folder;
  ErrSection sect(QStringLiteral("Sect. [Login form] DBCombo1_Click()"));
  sect.run([&] {
    const auto& az = DatAZ->Recordset();
    const int chosen = DBCombo1->currentIndex();
    if (!az || chosen < 0 || chosen >= az->RecordCount()) return 0;
    // Items count from 0 and rows from 1. Everything below, from the drive to the code, reads this
    // row.
    az->SetAbsolutePosition(chosen + 1);
    UnitDati = driveOfCompany();
    folder = companyFolder();
    QString path = Catalogo::Di(Db::Anni, folder, PathAltro).percorso();
    CondizioneSql q = UltimoAnnoDitta();
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs, q.params) != 0) {
      // A company whose years cannot be read cannot be worked in.
      selectFirstCompany();
      folder = companyFolder();
      return -1;
    }
    if (rs->RecordCount() > 0) setYearDigits(twoDigits(rs->Value(0).toInt()));
    // The same variable serves the PRODUZ opening below, so the ANNI connection is given up first.
    cn.reset();
    // The company with code 1 is taken without this trial. For the others PRODUZ must open too:
    // readable years alone are not enough, and a failure goes back to the first company.
    if (az->Value(QStringLiteral("CODICE")).toInt() != 1) {
      path = QStringLiteral("SLT") + Catalogo::Di(Db::Produz, folder, PathAltro).percorso();
      q = ProvaConfigurazione();
      std::shared_ptr<db::Recordset> probe;
      if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, probe, q.params) != 0) {
        MsgBox(DizionMsg(748), vbInformation, kTitle);
        selectFirstCompany();
        folder = companyFolder();
      } else {
        // The company may have brought another year, so the date is checked against it.
        MaskEdBox1_LostFocus();
      }
    }
    return 0;
  });
  refreshTips(folder);
  // Reached after a refused company too: the first one has been put back by then and can be
  // confirmed.
  ok->SetEnabled(true);
}

void Login::VScroll1_Change() {
  ErrSection sect(QStringLiteral("Sect. [Login form] VScroll1_Change()"));
  sect.run([&] {
    const int value = VScroll1->value();
    const QString yy = twoDigits(value);
    // Ends the echo of setValue() calls made from code, such as the reset below, before any
    // database is opened.
    if (Text1->Text() == yy) return 0;
    QString path = Catalogo::Di(Db::Anni, companyFolder(), PathAltro).percorso();
    CondizioneSql q = AnnoDitta(value);
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs, q.params) != 0) return -1;
    // A year without a row in ANNI cannot be chosen. With 2030 in the date, a step to 2031 that
    // finds nothing puts the spinner back on 2030.
    if (rs->RecordCount() == 0) {
      const int y = yearOfDate();
      if (y > 0) VScroll1->setValue(y);
      return 0;
    }
    setYearDigits(yy);
    return 0;
  });
}

bool Login::MaskEdBox1_LostFocus() {
  bool valid = true;
  ErrSection sect(QStringLiteral("Sect. [Login form] MaskEdBox1_LostFocus()"));
  sect.run([&] {
    // A Tag that is not empty skips one check. It is cleared at once, so the next loss of focus
    // checks the date again.
    if (MaskEdBox1->Tag.isEmpty()) valid = checkDate(false);
    else MaskEdBox1->Tag.clear();
    return 0;
  });
  return valid;
}

// Returns true when the date can stand. With force false an unchanged box passes without a look;
// ElabOK() passes true, so that a date nobody touched is checked as well.
bool Login::checkDate(bool force) {
  const int year = Text1->Text().trimmed().right(2).toInt();
  // A routine supplied in LoginServizi replaces the whole check below, messages included.
  if (LoginServizi.VrfData) return LoginServizi.VrfData(MaskEdBox1, true, year, force ? -1 : 0);
  if (!force && !MaskEdBox1->DataChanged()) return true;
  const QString d = MaskEdBox1->ClipText();
  bool valid = false;
  if (d.size() == 6) {
    bool okDigits = false;
    d.toInt(&okDigits);
    // Only day and month trade places between the two formats; the year is the last pair in both.
    const bool us = FmtData == QLatin1String("mmddyy");
    const int day = (us ? d.mid(2, 2) : d.left(2)).toInt();
    const int month = (us ? d.left(2) : d.mid(2, 2)).toInt();
    const int yy = d.right(2).toInt();
    // The date must exist and also fall in the year of Text1: a real day of year 29 is refused
    // while Text1 shows 30. The full year is needed to judge 29 February.
    valid = okDigits && QDate(AnnoQuattroCifre(yy), month, day).isValid() && yy == year;
  }
  if (valid) return true;
  MsgBox(DizionMsg(222), vbInformation, kTitle);
  // A refused date gives way to the current working date, selected over its 8 characters,
  // separators included, ready to be typed over.
  MaskEdBox1->SetText(DataLav);
  MaskEdBox1->setSelection(0, 8);
  MaskEdBox1->setFocus();
  return false;
}

void Login::ActiveBar31_ToolClick(Tool* tool) {
  try {
    const QString& name = tool->Name();
    if (name == QLatin1String("OK")) {
      ElabOK();
    } else if (name == QLatin1String("Uscita")) {
      // Set before hiding, so that whoever waits for the dialog finds the refusal in place.
      OK = false;
      hide();
    }
    // "Single_User" is a check tool: the click has toggled it.
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

void Login::ActiveBar32_MouseEnter() {
  ErrSection sect(QStringLiteral("Sect. [Login form] ActiveBar32_MouseEnter()"));
  sect.run([&] {
    if (!hover_) return 0;
    int number = 22;
    QString text = QStringLiteral("*");
    DizionMemo(number, text);
    if (text == QLatin1String("*")) return 0;  // no help text in the dictionary
    Tool32(QStringLiteral("Info"))->SetToolTipText(text);
    QToolTip::showText(QCursor::pos(), text, this);
    return 0;
  });
}

void Login::ElabOK() {
  QString typed;
  // Declared after the text it refers to, so it is destroyed first. It clears both copies on every
  // way out, early returns and exceptions included.
  ForgetPassword forget{typed};
  const auto trail = [](const QString& step) { return QStringLiteral("Sect. [Login form] ElabOK() - [%1]").arg(step); };
  ErrSection sect(trail(QStringLiteral("Starting ...")));
  sect.run([&] {
    // Starts from refusal: OK becomes true only through the result of VerificaAccesso().
    OK = false;
    UtService = false;
    // Enter confirms from any box: the working date is checked here too.
    if (MaskEdBox1->isEnabled() && !checkDate(true)) return 0;
    // As shown: the box's own text drops the blanks inside a name.
    NomUtente = Fisso(txtUserName->Text(), 15);
    PswUtente = Fisso(txtPassword->text(), 15);
    typed = PswUtente.trimmed();
    const QString name = NomUtente.trimmed();
    // With both name and password empty no lookup is made, and the code goes straight to the
    // refusal message.
    if (!name.isEmpty() || !typed.isEmpty()) {
      if (name.compare(QLatin1String("SERVICE"), Qt::CaseInsensitive) == 0) UtService = true;
      sect.step(trail(QStringLiteral("Opening db ...")));
      const EsitoPassword check = VerificaAccesso(name, Label10Tag.toInt(), typed);
      const auto& ut = DatUT->Recordset();
      // The number from the check must also be found among the rows of DatUT, because the user's
      // settings are read from that row. FindKey() leaves the recordset at its end when there is
      // none.
      bool found = check.trovato && ut && ut->RecordCount() > 0;
      if (found) {
        ut->MoveFirst();
        ut->FindKey(QStringLiteral("NUMERO"), qlonglong(check.numero));
        found = !ut->Eof();
      }
      if (!found) {
        MsgBox(DizionMsg(149), vbExclamation, kTitle);
      } else {
        sect.step(trail(QStringLiteral("Setting variables ...")));
        NumUtente = ut->Value(QStringLiteral("NUMERO")).toInt();
        DizUtente = ut->Value(QStringLiteral("DIZIONARIO")).toString().trimmed();
        // Must come before the language is chosen: in the US "Default" then leads to "2",
        // elsewhere it falls through to "1".
        if (CodIso == QLatin1String("US") && DizUtente == QLatin1String("Default")) DizUtente = QStringLiteral("English");
        IdxLingua = DizUtente == QLatin1String("English")   ? QStringLiteral("2")
                    : DizUtente == QLatin1String("Spanish") ? QStringLiteral("3")
                    : DizUtente == QLatin1String("Arabic")  ? QStringLiteral("4")
                                                            : QStringLiteral("1");
        OK = check.valida;
        sect.step(trail(QStringLiteral("Final checks ...")));
        // A notice only: OK keeps its value. It concerns the IT setting and passwords under 8
        // characters, and the SERVICE user is left out.
        if (OK && CodIso == QLatin1String("IT") && !UtService && typed.size() < 8)
          MsgBox(DizionMsg(150), vbOKOnly, kTitle);
        NoCanCom = ut->Value(QStringLiteral("NOCANCOM")).toInt() != 0;
      }
    }
    if (OK) {
      // Without a password of its own the query role stays unreachable on a shared
      // server: the typed queries and the prints that read stored SQL will be refused.
      if (!PasswordQueryPresente()) MsgBox(DizionMsg(9976), vbExclamation, kTitle);
      // From now on every connection of the program carries the user and workstation.
      RinominaConnessioni();
      hide();
    } else {
      MsgBox(DizionMsg(152), vbOKOnly, kTitle);
      // The name is selected so that the next attempt can be typed straight over it.
      txtUserName->setSelection(0, 15);
      txtUserName->setFocus();
    }
    return 0;
  });
}

bool Login::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: {
      // The window sees the keys before its boxes: Esc cancels, Enter confirms.
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        keyPressEvent(k);
        // The key ends here. Passed on, it could travel from the box up to the dialog and be
        // handled a second time.
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The filter runs before the spinner handles the press, so the flag is already set when the
      // first step is signalled.
      if (watched == VScroll1) yearPressed_ = true;
      break;
    case QEvent::MouseButtonRelease:
      if (watched == VScroll1) yearPressed_ = false;
      break;
    case QEvent::FocusIn:
      // Selects the content on entering the box, so that typing replaces it.
      if (watched == txtUserName || watched == txtPassword) static_cast<QLineEdit*>(watched)->setSelection(0, 15);
      break;
    case QEvent::FocusOut: {
      // Leaving the date for another box checks it; a window losing activation does not.
      // The check runs once the focus has moved: a refusal then puts the focus and the
      // selection back into the date, which a box shown halfway through the move loses.
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      // Visibility is asked twice: Esc or a successful OK may hide the dialog between this event
      // and the queued check, which would then show a message for a dialog already finished.
      if (watched == MaskEdBox1 && isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        QMetaObject::invokeMethod(
            this, [this] { if (isVisible()) MaskEdBox1_LostFocus(); }, Qt::QueuedConnection);
      break;
    }
    default: break;
  }
  return QDialog::eventFilter(watched, e);
}

void Login::keyPressEvent(QKeyEvent* e) {
  // Handled here instead of by QDialog, so that OK is false when the dialog goes away.
  if (e->key() == Qt::Key_Escape) {
    OK = false;
    hide();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // The information box has nothing to confirm.
    if (Tool31(QStringLiteral("OK"))->Enabled()) ElabOK();
    // Enter goes no further even while OK is disabled, during a change of company for instance.
    return;
  }
  QDialog::keyPressEvent(e);
}
