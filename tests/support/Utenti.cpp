/*
 * Stores test users through ImpostaUtente and signs one in by driving the log-in window from a
 * modal hook. The hook has to be in place before ElabInfoMorvo runs, since the window is worked
 * while that call waits.
 */
#include "tests/support/Utenti.h"

#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "core/windows/login/Login.h"
#include "core/windows/login/MdLogin.h"
#include "core/engine/MdPassword.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"

namespace morvo::test {

int CreaUtenteTest(db::Connection& cn, const QString& name, const QString& password, const QVariantMap& columns) {
  return ImpostaUtente(cn, name, password, columns, 1000);
}

int AccediTest(const QString& name, const QString& password, const QString& company) {
  SetModalHook([&](QDialog* d) {
    auto* w = static_cast<Login*>(d);
    // CODICE is padded to three digits before it is compared, so 1 matches "001". With no match
    // the window keeps the company it opened on.
    for (int i = 0; i < w->DBCombo1->count(); ++i) {
      const auto& az = w->DatAZ->Recordset();
      if (QStringLiteral("%1").arg(az->ValueAt(i + 1, az->FieldIndex(QStringLiteral("CODICE"))).toInt(), 3, 10,
                                   QLatin1Char('0')) == company) {
        w->DBCombo1->setCurrentIndex(i);
        w->DBCombo1_Click();
        break;
      }
    }
    w->txtUserName->SetText(name);
    w->txtPassword->SetText(password);
    w->Tool31(QStringLiteral("OK"))->Click();
    // A log-in that was not accepted leaves the window open, and Uscita ends it so that
    // ElabInfoMorvo can return its result.
    if (w->isVisible()) w->Tool31(QStringLiteral("Uscita"))->Click();
  });
  QString caption = QStringLiteral("@/MORVO ERP");
  QString year;
  {
    db::Recordset anni;
    anni.Open(QStringLiteral("SELECT ANNO FROM tbAnni ORDER BY ANNO DESC LIMIT 1"),
              InfoPath(PathDitta + QStringLiteral("ANNI.mdf")));
    if (anni.RecordCount() > 0) year = anni.Value(0).toString();
  }
  QString code = QStringLiteral("001");
  int enabled = -1, single = 0;
  std::shared_ptr<db::Recordset> user;
  const int r = ElabInfoMorvo(caption, year, code, enabled, single, user);
  SetModalHook(nullptr);
  return r;
}

}  // namespace morvo::test
