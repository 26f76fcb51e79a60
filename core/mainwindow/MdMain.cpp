/*
 * Runs the start-up in a fixed order: program drive, configuration file, folder paths, then the
 * dictionary connection. The paths are built from the drives, so those must be settled first. A
 * MorvoError from any stage ends in one message box.
 */
#include "core/mainwindow/MdMain.h"

#include <QDir>

#include "core/db/MdConn.h"
#include "core/db/MdErr.h"
#include "core/dictionary/MdDiz.h"
#include "core/startup/Globals.h"
#include "core/startup/MdConf.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

int Main() {
  // Declared outside the try so that the handler can name the stage that failed.
  QString step = QStringLiteral("Starting ...");
  try {
    const QChar cur = sys::DriveOfLocal(QDir::currentPath());
    UnitPrg = cur.isNull() ? QStringLiteral("C") : QString(cur);
    if (!UnitVerify(UnitPrg, QStringLiteral("MorvoW"), QStringLiteral("MorvoERP.Exe"))) UnitPrg = QStringLiteral("C");
    // The data drive starts out as the program's and is handed to the configuration reading; three
    // of the four paths below are built on it.
    UnitDati = UnitPrg;
    if (!VerifFileConf(QString(), NomeUnit, ServerSql, TipoAut, UtSql, PswSql, UnitDati)) return -1;

    PathRoot = UnitDati + QStringLiteral(":\\MORVOW\\");
    PathAltro = UnitDati + QStringLiteral(":\\MORVOW\\ALTRO\\");
    PathImmag = UnitPrg + QStringLiteral(":\\MORVOW\\IMMAGINI\\");
    PathDitta = UnitDati + QStringLiteral(":\\MORVOW\\DITTE\\DITTA001\\");
    MultiUt = true;

    step = QStringLiteral("Opening dictionary ...");
    // The local server has to be started before the connection below is opened.
    if (ServerSql.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) AvviaServerLocale();
    ConnDiz = std::make_shared<db::Connection>();
    ConnDiz->open(InfoCatalogo(QStringLiteral("DIZIONARI")));
    // Set only after open returns, so a failed open leaves the flag as it was.
    DizAperto = true;

    MsgBox(QStringLiteral("Morvo: configuration and dictionary are ready; the log-in is not available in this build."),
           vbInformation, QStringLiteral("Morvo"));
    ConnDiz.reset();
    DizAperto = false;
    return -1;
  } catch (const MorvoError& e) {
    MsgBox(QStringLiteral("[Error] %1  - Sect. %2\n\n%3").arg(e.number()).arg(step, e.description()));
    return -1;
  }
}
