#include "core/windows/login/MdLogin.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>

#include "core/engine/Catalogo.h"
#include "core/windows/MdVariab.h"
#include "core/engine/MdAccesso.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdGlossario.h"
#include "core/engine/Globals.h"
#include "core/windows/login/Login.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

#ifndef MORVO_VERSION
#define MORVO_VERSION "0.0.0"
#endif

using namespace morvo;

namespace {

void loadPicture(QLabel* target, const QString& file) {
  const QString path = sys::LocalPath(PathImmag + file);
  if (!sys::FileExists(PathImmag + file)) return;
  QPixmap p(path);
  if (!p.isNull()) target->setPixmap(p);
}

bool flagOf(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

std::unique_ptr<Login>& fattaPrima() {
  static std::unique_ptr<Login> w;
  return w;
}

}  // namespace

void PreparaLogin() {
  if (!fattaPrima()) fattaPrima() = std::make_unique<Login>();
}

void ScartaLogin() { fattaPrima().reset(); }


int ElabInfoMorvo(QString& caption, QString& year, QString& company, int& enabled, int& singleUser,
                  std::shared_ptr<db::Recordset>& user) {
  int result = -1;
  std::unique_ptr<Login> w;
  ErrSection sect(QStringLiteral("Sect. ElabInfoMorvo()"));
  sect.run([&] {
    SetMousePointer(vbHourglass);
    w = fattaPrima() ? std::move(fattaPrima()) : std::make_unique<Login>();

    QString path = Catalogo::Produz().percorso();
    CondizioneSql q = RivenditoreDitta();
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> conf;
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, conf, q.params) != 0) return -1;
    const QString reseller = conf->RecordCount() > 0 ? conf->Value(0).toString() : QString();
    cn.reset();

    w->Label10Tag = QStringLiteral("1");
    path = Catalogo::Ditte().percorso();
    q = UtentiDelProgramma(w->Label10Tag.toInt());
    std::shared_ptr<db::Recordset> ut, az;
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, ut, q.params) != 0) return -1;
    q = DitteInstallazione();
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, az, q.params) != 0) return -1;
    cn.reset();
    w->DatUT->SetRecordset(ut);
    w->DatAZ->SetRecordset(az);
    w->CaricaDitte();
    if (ut->RecordCount() == 0) {
      MsgBox(DizionMsg(10) + QLatin1Char('\n') + DizionMsg(149), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }

    const QString yy = year.right(2);
    if (!DataLav.trimmed().isEmpty()) {
      w->MaskEdBox1->SetText(DataLav.trimmed());
    } else if (CodIso == QLatin1String("IT")) {
      w->MaskEdBox1->SetText(QDate::currentDate().toString(QStringLiteral("ddMM")) + yy);
    } else if (CodIso == QLatin1String("US")) {
      w->MaskEdBox1->SetText(QDate::currentDate().toString(QStringLiteral("MMdd")) + yy);
    }
    w->Text1->SetText(yy);

    w->setWindowTitle(caption);
    w->Label10->setText(caption);
    w->Label9->setText(DizionMsg(10420).arg(QStringLiteral(MORVO_VERSION)));
    const QString exe = UnitPrg + QStringLiteral(":\\MORVOW\\MorvoERP.Exe");
    if (sys::FileExists(exe))
      w->Label9->setToolTip(QFileInfo(sys::LocalPath(exe)).lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    w->Image1->setToolTip(ServerEUnita());
    w->Label8->setText(reseller);

    const bool login = enabled != 0;
    for (QWidget* c : std::initializer_list<QWidget*>{w->txtUserName, w->txtPassword, w->MaskEdBox1, w->VScroll1,
                                                      w->DBCombo1, w->DBCombo2})
      c->setEnabled(login);
    w->Tool31(QStringLiteral("OK"))->SetEnabled(login);
    w->Tool31(QStringLiteral("Single_User"))->SetEnabled(login);

    DizionForm(1, QStringLiteral("Login"), w.get(), QString());
    DizionGlossario(w.get(), {9906});
    loadPicture(w->picLogo, QStringLiteral("LogoXX.bmp"));
    loadPicture(w->Image1, QStringLiteral("Icon3.gif"));

    w->MaskEdBox1->Tag = QStringLiteral("1");
    SetMousePointer(vbDefault);
    ShowModal(w.get());

    if (w->OK) result = 0;
    if (login && w->OK && w->windowTitle() == caption && !ut->Eof() && !ut->Bof()) {
      singleUser = w->Tool31(QStringLiteral("Single_User"))->Checked() ? -1 : 0;
      NoPrezAcq = flagOf(ut->Value(QStringLiteral("NOPREZACQ")));
      NoPrezVen = flagOf(ut->Value(QStringLiteral("NOPREZVEN")));
      DizUtente = ut->Value(QStringLiteral("DIZIONARIO")).toString().trimmed();
      if (CodIso == QLatin1String("US") && DizUtente == QLatin1String("Default")) DizUtente = QStringLiteral("English");
      ApplicaLingua();
      DataLav = w->MaskEdBox1->ClipText().trimmed();
      AnnoSfx = DataLav.right(2);
      year = QString::number(AnnoQuattroCifre(AnnoSfx.toInt()));
      user = ut;
      NomDitta = w->DBCombo1->currentText().trimmed();
      if (az->RecordCount() > 1)
        company = QStringLiteral("%1").arg(az->Value(QStringLiteral("CODICE")).toInt(), 3, 10, QLatin1Char('0'));
      if (CodIso == QLatin1String("US") || ut->Value(QStringLiteral("STAMPE")).toString().trimmed() != QLatin1String("Default"))
        PathStampe = PathCondiv + QStringLiteral("STAMPE-US\\");
      if (DizUtente == QLatin1String("Default")) {
        TxtScheda = QStringLiteral("Scheda");
        TxtSchedaDC = QStringLiteral("Scheda (doppio-click)");
      } else {
        TxtScheda = DizionMsg(1508);
        TxtSchedaDC = DizionMsg(1509);
      }
    }
    return 0;
  });
  SetMousePointer(vbDefault);
  return result;
}

int EserciziAzienda(db::Recordset& anni, int mode) {
  ErrSection sect(QStringLiteral("Sect. EserciziAzienda()"));
  return sect.run([&] {
    const bool atEnd = anni.Eof(), atStart = anni.Bof();
    const int position = anni.AbsolutePosition();
    ListAnni = EmptyTexts(10);
    if (anni.RecordCount() > 0) {
      if (mode != -1 || atEnd || atStart) anni.MoveLast();
      for (int i = 0; i < 10 && !anni.Bof(); ++i) {
        ListAnni[i] = anni.Value(QStringLiteral("ANNO")).toString();
        anni.MovePrevious();
      }
      if (atEnd) {
        anni.MoveLast();
        anni.MoveNext();
      } else if (atStart) {
        anni.MoveFirst();
        anni.MovePrevious();
      } else {
        anni.SetAbsolutePosition(position);
      }
    }
    return 0;
  });
}
