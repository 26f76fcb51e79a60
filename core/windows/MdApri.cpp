/*
 * Opens a database connection and, when a statement is given, a recordset on it: one function for
 * the installation's own databases, one for outside servers with explicit settings. Both work out
 * the settings first, then open the connection and the recordset in separate RetryRete calls, and
 * replace the caller's recordset only once the new one is open. The first reuses a connection that
 * is already open, while the second builds a new one at each call. A MorvoError that reaches their
 * catch blocks is told apart by number and ends in -1.
 */
#include "core/windows/MdApri.h"

#include "core/engine/Catalogo.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdRete.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

int ApriDBAdo(QWidget* window, DataControl* dc, QString& path, QString& sql, std::shared_ptr<db::Connection>& cn,
              std::shared_ptr<db::Recordset>& rs, const QVariantList& params) {
  bool silent = false;
  // `path` belongs to the caller and loses its prefix below ("SLTDati" becomes "Dati"). Putting it
  // back lets a repeated call be silent again, and the test keeps it from being added twice. After
  // a success the path stays without it.
  const auto putPrefixBack = [&] {
    if (silent && !path.startsWith(QLatin1String("SLT"))) path = QStringLiteral("SLT") + path;
  };
  try {
    db::ConnectionInfo info;
    // The prefix is looked at only when a connection must be built; with an open one `path` is
    // left alone and `silent` stays false.
    if (!cn || !cn->isOpen()) {
      if (path.startsWith(QLatin1String("SLT"))) {
        path = path.mid(3);
        silent = true;
      }
      info = Catalogo::DalPercorso(path).info();
    } else {
      // The settings come from the open connection itself, so a reconnection during the retry
      // reaches the same database whatever `path` says.
      info = cn->ConnectionString();
    }
    bool boxOnly = false;
    const auto text = [&](const MorvoError& e) {
      return RetryText{QStringLiteral("\n[%1 - %2]\n\n%3\n%4").arg(path, sql, e.source(), e.description()), silent, false};
    };
    if (!cn || !cn->isOpen()) {
      const int r = RetryRete(
          [&] {
              cn = ConnessioneCon(info);
          },
          text, &boxOnly);
      if (r != 0) {
        if (!boxOnly) UnloadForm(window);
        return -1;
      }
    }
    if (sql.isEmpty()) return 0;
    // Filled apart from `rs`, so a failed open leaves the caller's old recordset in place.
    auto fresh = std::make_shared<db::Recordset>();
    const int r = RetryRete(
        [&] {
          if (!cn->alive()) cn = ConnessioneCon(info);  // the connection went down: a new one for the retry
          fresh->OpenVia(sql, info, *cn, params);
        },
        text, &boxOnly);
    if (r != 0) {
      if (!boxOnly) UnloadForm(window);
      return -1;
    }
    rs = fresh;
    // The data control is set only when a window is given too; otherwise the caller has the
    // recordset through `rs` alone.
    if (window && dc) dc->SetRecordset(rs);
    return 0;
  } catch (const MorvoError& e) {
    SetMousePointer(vbDefault);
    if (e.number() == DB_SEC_E_AUTH_FAILED) {
      MsgBox(QStringLiteral("Source: %1\n%2").arg(e.source(), e.description()));
      putPrefixBack();
      return -1;
    }
    if (e.number() == DB_E_ABORTLIMITREACHED) {
      // Message 132 is read only when DizAperto is true; before that a fixed English text stands
      // in.
      MsgBox((DizAperto ? DizionMsg(132) : QStringLiteral("Operation denied for the server!")) +
                 QStringLiteral("\n[Timeout query scaduto]\n\n[%1]\n[%2]").arg(path, sql),
             vbInformation, QStringLiteral("Morvo"));
      UnloadForm(window);
      return -1;
    }
    // For a silent open, a failing statement unloads the window with no message from here;
    // otherwise VisErr reports it.
    if (e.number() == DB_E_ERRORSINCOMMAND && silent) {
      UnloadForm(window);
      return -1;
    }
    VisErr(e);
    putPrefixBack();
    return -1;
  }
}

int ApriDBVVAdo(QString& path, QString& source, QString& provider, QString& server, QString& auth, QString& user,
                QString& password, VVConn& cn, std::shared_ptr<db::Recordset>& rs, QString& connText) {
  // Names the stage reached, for the error texts. It must be updated before each stage, or a
  // failure is reported under the previous one.
  QString step = QStringLiteral("Defining catalog name ...");
  try {
    const QString name = NomeDbPath(path);
    // The default provider; an older settings file may still name it by its old code.
    if (provider.isEmpty() || provider == QLatin1String("SQLNCLI10.1")) provider = QStringLiteral("Default");
    step = QStringLiteral("Defining string connection ...");
    // Blanks and case do not matter: " s " counts as "S".
    const QString kind = auth.trimmed().toUpper();
    QString odbcString;
    db::ConnectionInfo info;
    if (kind == QLatin1String("O")) {
      QString driver = provider;
      if (driver == QLatin1String("Default")) {
        driver = qEnvironmentVariable("MORVO_ODBC_DRIVER");
        if (driver.isEmpty()) driver = QStringLiteral("PostgreSQL Unicode");
      }
      odbcString = db::OdbcConnectionString(driver, server, name.toLower(), user, password);
      connText = QStringLiteral("Driver={%1};Server=%2;Database=%3;Uid=%4").arg(driver, server, name.toLower(), user);
    } else if (kind == QLatin1String("W") || kind == QLatin1String("S")) {
      // "srv:5433" gives host "srv" and port "5433". Without a colon, or with a leading "/", the
      // whole text is the host and the port is left unset.
      const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
      info.host = colon > 0 && !server.startsWith(QLatin1Char('/')) ? server.left(colon) : server;
      if (colon > 0 && !server.startsWith(QLatin1Char('/'))) info.port = server.mid(colon + 1);
      info.database = name.toLower();
      // "W" takes the user from the environment and sets no password; "S" takes both from the
      // caller.
      info.user = kind == QLatin1String("S") ? user : qEnvironmentVariable("USER");
      if (kind == QLatin1String("S")) info.password = password;
      info.connectTimeout = TimeoutConn;
      info.commandTimeout = TimeoutCmd;
      info.applicationName = db::ApplicationName(NomUtente.trimmed(), NomeWorkstation());
      connText = info.displayText();
    } else {
      // Caught by this function's own handler, which reports it and returns -1 before `cn` is
      // touched.
      throw MorvoError(ERR_ARGUMENTS, QStringLiteral("ApriDBVVAdo"),
                       QStringLiteral("No log-in of kind '%1' for %2").arg(auth, path));
    }
    step = QStringLiteral("Defining connection ...(1)");
    // `step` is captured by reference, so the text shows its value when a try fails, not the one
    // it has here.
    const auto text = [&](const MorvoError& e) {
      return RetryText{QStringLiteral("\n[%1 - %2]\n\n%3\n%4\n[%5]").arg(path, source, e.source(), e.description(), step),
                       false, true};
    };
    step = QStringLiteral("Defining connection ...(2)");
    if (RetryRete(
            [&] {
              if (!odbcString.isEmpty()) {
                auto c = std::make_shared<db::OdbcConnection>();
                c->open(odbcString, TimeoutConn);
                // Assigned only after open() has succeeded: a failed try leaves `cn` as it was,
                // and the next one starts with a new object.
                cn.odbc = c;
              } else {
                auto c = std::make_shared<db::Connection>();
                c->open(info);
                cn.pg = c;
              }
            },
            text) != 0)
      return -1;
    // With no statement the connection alone is the result, and `rs` is not changed.
    if (source.isEmpty()) return 0;
    step = QStringLiteral("Table/Instruction connection ...");
    auto fresh = std::make_shared<db::Recordset>();
    if (RetryRete(
            [&] {
              if (cn.odbc)
                db::OpenOdbc(*fresh, source, *cn.odbc);
              else
                fresh->Open(source, cn.pg->ConnectionString());
            },
            text) != 0)
      return -1;
    rs = fresh;
    return 0;
  } catch (const MorvoError& e) {
    SetMousePointer(vbDefault);
    if (e.number() == DB_SEC_E_AUTH_FAILED) {
      MsgBox(QStringLiteral("Source: %1\n%2\n[%3]").arg(e.source(), e.description(), step));
      return -1;
    }
    if (e.number() == DB_E_ABORTLIMITREACHED) {
      MsgBox((DizAperto ? DizionMsg(132) : QStringLiteral("Operation denied for the server!")) +
                 QStringLiteral("\n[Timeout query scaduto]\n\n[%1]\n[%2]\n[%3]").arg(path, source, step),
             vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    VisErrSect(e, QStringLiteral("Sect. ApriDBVVAdo()"));
    return -1;
  }
}
