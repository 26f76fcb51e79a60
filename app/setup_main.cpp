// morvo-setup demo <folder>: creates the demo installation in <folder> (the folder
// behind drive C): its folder tree, Morvo.ini naming the server "local", the
// report definitions, the private cluster, the catalogs of the shared files and of the companies 001 and
// 002, the demo rows, the demo's documents (made by the program's engines, as its
// users would make them) and the demo users.
// morvo-setup demo-database <socket folder> <database>: the same catalogs, rows and
// documents in a database that holds the installation's catalogs already (the tests'
// demo template is made so).
// morvo-setup verifica <folder> [company [year]]: the data health check of a company
// (default 001) in a working year (two digits, default 26) of the installation in
// <folder>, on its private cluster: one line a finding; exit status 1 when it finds
// anything.
// morvo-setup scramble: reads a password from standard input and prints it
// scrambled, as the installation's settings files keep passwords.
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "admin/engine/MdVerificaDati.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdAvvio.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdInterruttori.h"
#include "core/engine/MdPassword.h"
#include "demo/engine/CreaDemo.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Paths.h"
#include "platform/db/Connection.h"
#include "platform/db/PgCluster.h"
#include "core/windows/MdConf.h"
#include "joborders/engine/MonitorCommIniziale.h"
#include "platform/office/Segnalibri.h"
#include "platform/sys/MorvoError.h"
#include "platform/sys/TextFile.h"
#include "printing/engine/MdDefinizioni.h"
#include "schema/Schema.h"

using namespace morvo;

namespace {

void writeFile(const QString& path, const QByteArray& content, bool privateFile) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("morvo-setup"), QStringLiteral("cannot write %1").arg(path));
  f.write(content);
  if (privateFile) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The installation state the program's start-up reads from the demo's Morvo.ini (drive
// C behind `root`, the server "local"), on the cluster of the socket folder `socket`
// and its database `database`; and the dictionary open, for the engines' messages.
void installazioneDemo(const QString& root, const QString& socket, const QString& database) {
  ResetGlobals();
  sys::ClearDrives();
  sys::SetDrive(QLatin1Char('C'), root);
  sys::SetCurrentDrive(QLatin1Char('C'));
  UnitPrg = UnitDati = QStringLiteral("C");
  PathRoot = QStringLiteral("C:\\MORVOW\\");
  PathAltro = QStringLiteral("C:\\MORVOW\\ALTRO\\");
  PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA001\\");
  PathImmag = QStringLiteral("C:\\MORVOW\\IMMAGINI\\");
  PathCondiv = QStringLiteral("C:\\MORVOW\\CONDIVISA\\");
  PathStampe = PathCondiv + QStringLiteral("STAMPE\\");
  PathDocGen = PathDocOrd = PathDocPrd = QStringLiteral("C:\\MORVOW\\DOCUMENTI");
  NomeUnit = QSysInfo::machineHostName();
  ServerSql = QStringLiteral("local");
  TipoAut = QStringLiteral("W");
  TimeoutConn = 15;
  TimeoutCmd = 600;
  CodIso = QStringLiteral("IT");
  NazBase = QStringLiteral("ITALIA");
  FmtData = QStringLiteral("ddmmyy");
  FmtData2 = QStringLiteral("dd/mm/yy");
  StileData = 0;
  DizUtente = QStringLiteral("Default");
  IdxLingua = QStringLiteral("1");
  MultiUt = true;
  NomeDatabase = database;
  ServerLocaleDir = socket;
  ConnDiz = Catalogo::Dizionari().connessione();
  DizAperto = true;
}

// Company 001 as the demo's user ADMIN signs in to it: the switches of its settings,
// its year's currency and its VAT default, as the start-up loads them.
ContestoDitta accessoDemo() {
  NomUtente = QStringLiteral("ADMIN").leftJustified(15, QLatin1Char(' '));
  NomDitta = QStringLiteral("MORVO DEMO S.R.L.");
  DataLav = QStringLiteral("020126");
  AnnoSfx = QStringLiteral("26");
  ListAnni = QStringList{QStringLiteral("2026"), QStringLiteral("2025")};
  const auto apri = [](Catalogo c, const CondizioneSql& q) {
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(q.sql, q.params, c.connessione());
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
  };
  QString step;
  LeggiInterruttoriAnni(*apri(Catalogo::Anni(), InterruttoriAnni()), *apri(Catalogo::Anni(), InterruttoriAnni1()), step);
  LeggiInterruttoriProduz(*apri(Catalogo::Produz(), InterruttoriProduz()), [](const QVariant&) {});
  const auto valuta = apri(Catalogo::Anni(), ValutaAnno(2026));
  if (valuta->RecordCount() > 0) {
    CodValuta = valuta->Value(QStringLiteral("VALUTACOD")).toInt();
    ValutaNome = valuta->Value(QStringLiteral("VALUTAPRDF")).toString();
  }
  const auto decimali = apri(Catalogo::Varie(), DecimaliValuta(CodValuta));
  if (decimali->RecordCount() > 0 && !decimali->Value(QStringLiteral("DECIMALI")).isNull())
    NumDec = decimali->Value(QStringLiteral("DECIMALI")).toInt();
  const auto iva = apri(Catalogo::Varie(), AliquotaIva(CnfIvaCod));
  if (iva->RecordCount() > 0) {
    AliqIva = iva->Value(QStringLiteral("TIPO")).toString().leftJustified(30, QLatin1Char(' '), true);
    PercIva = iva->Value(QStringLiteral("PERC_IVA")).toFloat();
    PercInd = iva->Value(QStringLiteral("PERC_IND")).toFloat();
  }
  return ContestoDaGlobali();
}

// The demo's documents, made by the engines once the demo rows are in, then the rows
// that name them. What was made is printed with `eco`.
void documentiDemo(db::Connection& cn, bool eco) {
  QStringList diario;
  try {
    demo::CreaDocumentiDemo(accessoDemo(), diario);
  } catch (const MorvoError&) {
    if (eco)
      for (const QString& riga : diario) std::printf("  %s\n", qPrintable(riga));
    throw;
  }
  if (eco)
    for (const QString& riga : diario) std::printf("  %s\n", qPrintable(riga));
  schema::LoadDemoDataAfterDocuments(cn);
  ConnDiz.reset();
  DizAperto = false;
  db::DrainPool();
}

int createDemo(const QString& root, const QString& program) {
  for (const char* d : {"MORVOW/ALTRO", "MORVOW/DITTE/DITTA001", "MORVOW/DITTE/DITTA002",
                        "MORVOW/IMMAGINI", "MORVOW/CONDIVISA/STAMPE",
                        "MORVOW/CONDIVISA/STAMPE-US", "MORVOW/CONDIVISA/Documenti", "MORVOW/CONDIVISA/Temp",
                        "MORVOW/DOCUMENTI"})
    if (!QDir().mkpath(root + QLatin1Char('/') + QLatin1String(d)))
      throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("morvo-setup"), QStringLiteral("cannot create %1/%2").arg(root, QLatin1String(d)));
  // The report definitions the program ships, in both reports folders.
  for (const char* d : {"MORVOW/CONDIVISA/STAMPE", "MORVOW/CONDIVISA/STAMPE-US"}) {
    bool ok = false;
    InstallaDefinizioni(root + QLatin1Char('/') + QLatin1String(d), true, &ok);
    if (!ok) throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("morvo-setup"), QStringLiteral("cannot write the reports into %1/%2").arg(root, QLatin1String(d)));
  }
  // The program files the start-up looks for: the installed executable under both names.
  for (const char* exe : {"MORVOW/MorvoERP.Exe", "MORVOW/Morvo.Exe"}) {
    const QString link = root + QLatin1Char('/') + QLatin1String(exe);
    QFile::remove(link);
    QFile::link(program, link);
  }

  const QByteArray ini =
      "# Morvo demo installation\r\n" + QSysInfo::machineHostName().toUtf8() +
      "\r\n"
      "local\r\n"
      "W\r\n"
      "\r\n"
      "\r\n"
      "C\r\n"
      "C:\\MORVOW\\CONDIVISA\r\n"
      "IT\r\n"
      "15\r\n"
      "30\r\n"
      "C:\\MORVOW\\DOCUMENTI\r\n"
      "C:\\MORVOW\\DOCUMENTI\r\n"
      "C:\\MORVOW\\DOCUMENTI\r\n"
      "\r\n"
      "\r\n";
  writeFile(root + QStringLiteral("/MORVOW/ALTRO/Morvo.ini"), ini, true);
  // The file of the demo's customer price-list import (its definition is a demo row).
  writeFile(root + QStringLiteral("/MORVOW/DOCUMENTI/ListiniClienti.txt"),
            "PF-STAFFA-90;;0;D'ANGELO MACCHINE UTENSILI SRL;6,45;T;010324;\r\n"
            "PF-CERN-INOX60;;0;CARPENTERIA METALLICA ZANARDI SNC;5,20;T;;\r\n"
            "PF-STAFFA-120;;0;OFFICINE MECCANICHE BRESCIANE SRL;9,80;T;;staffa rinforzata 120 mm\r\n",
            false);

  // The picking files of the demo's order schedule, one a layout (the settings row names
  // the separated one; the fixed-column one reads with 1, 7 and 23 as its starts).
  writeFile(root + QStringLiteral("/MORVOW/DOCUMENTI/Picking.txt"),
            "ORDINE;CODICE;QUANTITA\r\n940;PF-STAFFA-90;30\r\n940;PF-RULLO-D60;24\r\n941;PF-RULLO-D60;35\r\n", false);
  writeFile(root + QStringLiteral("/MORVOW/DOCUMENTI/PickingColonne.txt"),
            "ORDINE CODICE          QUANTITA\r\n"
            "940   PF-STAFFA-90    30\r\n"
            "941   PF-STAFFA-90    40\r\n",
            false);

  // The files of the demo's bill-of-materials layouts (their definitions are demo rows):
  // a welded frame over a bracket over its sheet, with an apostrophe and an accent.
  writeFile(root + QStringLiteral("/MORVOW/DOCUMENTI/DistintaCad.csv"),
            sys::EncodeCp1252(QStringLiteral("LIVELLO;CODICE;DESCRIZIONE;QUANTITA;PESO\r\n"
                                             "0;PF-TELAIO-CAD;TELAIO D'APPOGGIO SALDATO;2;48\r\n"
                                             "1;SL-STAFFA-CAD;STAFFA DI RINFORZO;4;1,2\r\n"
                                             "2;MP-LAM-S235-5;LAMIERA S235 SP. 5;0,35;\r\n"
                                             "1;CM-VITE-M8X25;VITE TE M8X25 ZINCATA;16;\r\n"
                                             "1;CM-DADO-M8;DADO M8 CLASSE 8 ZINCATO;16;\r\n"
                                             "1;MP-TUBO-40X40;TUBO QUADRO 40X40X3 (LUNGHEZZA PIÙ SCARTO);6,5;\r\n")),
            false);
  writeFile(root + QStringLiteral("/MORVOW/DOCUMENTI/DistintaCad.txt"),
            "0 PF-TELAIO-CAD2 TELAIO D'APPOGGIO RIDOTTO     1       \r\n"
            "1 SL-STAFFA-CAD  STAFFA DI RINFORZO            2       \r\n"
            "2 MP-LAM-S235-5  LAMIERA S235 SP. 5            0.35    \r\n"
            "1 CM-VITE-M8X25  VITE TE M8X25 ZINCATA         8       \r\n",
            false);

  // The models of new attachments, with the bookmarks the filling writes, and the
  // copy one demo order keeps of the document model.
  QDir().mkpath(root + QStringLiteral("/DOCUMENTI"));
  for (const char* m : {"/DOCUMENTI/MODELLO.DOCX", "/DOCUMENTI/CO0010.DOCX", "/MORVOW/CONDIVISA/DITTA001/Modelli/OFFERTA.DOCX"}) {
    QDir().mkpath(QFileInfo(root + QLatin1String(m)).absolutePath());
    if (!office::CreaModelloDocx(root + QLatin1String(m), {QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("NOMIN_CF")},
                                 QStringLiteral("............................")))
      throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("morvo-setup"), QStringLiteral("cannot write %1%2").arg(root, QLatin1String(m)));
  }
  // The field-note boxes of the job orders' fulfilment of company 001.
  writeFile(root + QStringLiteral("/MORVOW/CONDIVISA/DITTA001/CommesseConfigEvas.ini"),
            sys::EncodeCp1252(QStringLiteral("# Note di campo dell'evasione commesse: didascalia--colonna della commessa\r\n"
                                             "Prodotto:--DESPROD\r\n"
                                             "Matricola:--MATRICOLA\r\n"
                                             "Rif. ordine cliente:--RIFORD\r\n")),
            false);
  writeFile(root + QStringLiteral("/MORVOW/DOCUMENTI/Capitolato-ordine-10.txt"), "Capitolato di fornitura dell'ordine 10.\r\n", false);

  // The picture of the demo price list of steelwork: a frame drawn in a few strokes.
  {
    QImage img(240, 120, QImage::Format_RGB32);
    img.fill(QColor(236, 240, 244));
    QPainter p(&img);
    p.setPen(QPen(QColor(70, 90, 110), 6));
    p.drawRect(30, 20, 180, 80);
    p.drawLine(30, 100, 120, 20);
    p.drawLine(120, 20, 210, 100);
    p.end();
    const QString picture = root + QStringLiteral("/MORVOW/IMMAGINI/LISTINO-CARPENTERIA.JPG");
    if (!img.save(picture, "JPG") && !img.save(picture, "PNG"))
      throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("morvo-setup"), QStringLiteral("cannot write %1").arg(picture));
  }

  // The captions of the custom header fields of company 001, as a company writes them
  // (Windows-1252, "#" lines are comments).
  QDir().mkpath(root + QStringLiteral("/MORVOW/CONDIVISA/DITTA001"));
  writeFile(root + QStringLiteral("/MORVOW/CONDIVISA/DITTA001/QuoteOrder.ini"),
            sys::EncodeCp1252(QStringLiteral("# Didascalie dei campi personalizzabili di preventivi e ordini\r\n"
                                             "# testi 1-3, numeri 4-6, caselle 7-12\r\n"
                                             "Commessa del cliente\r\nRiferimento cantiere\r\nNote di consegna\r\n"
                                             "Peso teorico (kg)\r\nQuantità prevista\r\nSconto extra %\r\n"
                                             "Collaudo richiesto\r\nCertificato 3.1\r\nImballo speciale\r\n"
                                             "Consegna urgente\r\nDocumentazione CE\r\nFatturazione anticipata\r\n")),
            false);

  // The job-order monitor's columns of company 001 (the same file for both languages).
  {
    const QByteArray monitor = sys::EncodeCp1252(commesse::ImpostazioniMonitorIniziali().join(QStringLiteral("\r\n")) +
                                                  QStringLiteral("\r\n"));
    for (const char* f : {"/MORVOW/CONDIVISA/DITTA001/CommesseMonitor.ini", "/MORVOW/CONDIVISA/DITTA001/CommesseMonitor-US.ini"})
      writeFile(root + QLatin1String(f), monitor, false);
  }

  db::PgCluster cluster(db::PrivateClusterDir(root));
  cluster.destroy();  // a cluster left by an earlier demo in the same place
  std::printf("morvo-setup: creating the database cluster in %s\n", qPrintable(cluster.dataDir()));
  cluster.init(false);
  cluster.start();

  db::ConnectionInfo i;
  i.host = cluster.socketDir();
  i.user = db::PgCluster::superUser();
  i.database = QStringLiteral("postgres");
  db::Connection admin;
  admin.open(i);
  admin.execute(QStringLiteral("CREATE DATABASE morvo"));
  i.database = QStringLiteral("morvo");
  db::Connection cn;
  cn.open(i);
  schema::CreateDemo(cn);
  std::printf("morvo-setup: making the demo's documents\n");
  installazioneDemo(root, cluster.socketDir(), QStringLiteral("morvo"));
  documentiDemo(cn, false);
  // The demo users (their passwords are in the README): one with every right (the
  // query dialog's write right, nobody's by default, included), one without job
  // orders, quality, order schedule and picking lists.
  // ADMIN is the shop floor's operator 4 when recording times.
  ImpostaUtente(cn, QStringLiteral("ADMIN"), QStringLiteral("morvo"), {{QStringLiteral("C10"), 1}, {QStringLiteral("CODICE_OPER"), 4}});
  ImpostaUtente(cn, QStringLiteral("ROSSI"), QStringLiteral("rossi"),
                {{QStringLiteral("C5"), 0}, {QStringLiteral("C7"), 0}, {QStringLiteral("A4"), 0},
                 {QStringLiteral("A5"), 0}, {QStringLiteral("A6"), 0}});
  std::printf("morvo-setup: demo installation ready in %s\n", qPrintable(root));
  return 0;
}

// The demo installation's rows and documents in the database `database` of the cluster
// whose socket folder is `socket`, which holds the installation's catalogs (company
// 001): company 002, the demo rows and the documents, made as the program's role, in a
// temporary installation folder of their own.
int demoDatabase(const QString& socket, const QString& database) {
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/morvo-demo-XXXXXX"));
  if (!root.isValid())
    throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("morvo-setup"), QStringLiteral("cannot create a temporary folder"));
  for (const char* d : {"MORVOW/ALTRO", "MORVOW/DITTE/DITTA001", "MORVOW/DITTE/DITTA002", "MORVOW/IMMAGINI", "MORVOW/CONDIVISA/STAMPE",
                        "MORVOW/CONDIVISA/Temp", "MORVOW/DOCUMENTI"})
    QDir().mkpath(root.path() + QLatin1Char('/') + QLatin1String(d));
  db::ConnectionInfo i;
  i.host = socket;
  i.user = schema::kRuoloProgramma;
  i.database = database;
  i.commandTimeout = 600;
  db::Connection cn;
  cn.open(i);
  schema::CreateCompany(cn, QStringLiteral("002"));
  schema::LoadDemoData(cn);
  installazioneDemo(root.path(), socket, database);
  documentiDemo(cn, qEnvironmentVariableIsSet("MORVO_DEMO_DIARIO"));
  return 0;
}

// The health check of company `ditta` in year `anno` of the installation in `root`:
// its private cluster started when it is not running, the findings printed in the
// dictionary's words. 0 when it finds nothing, 1 otherwise.
int verifica(const QString& root, const QString& ditta, const QString& anno) {
  db::PgCluster cluster(db::PrivateClusterDir(root));
  if (!cluster.running()) cluster.start();
  installazioneDemo(root, cluster.socketDir(), QStringLiteral("morvo"));
  ContestoDitta c = accessoDemo();
  c.PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA") + ditta + QLatin1Char('\\');
  c.AnnoSfx = anno;
  auto cn = Catalogo::Articoli().connessione();
  EsitoVerificaDati esito;
  if (VerificaDati(*cn, c, esito) != 0) {
    std::fprintf(stderr, "morvo-setup: %s\n", qPrintable(esito.errore.errore.description()));
    return 1;
  }
  for (const Rilievo& r : esito.rilievi)
    std::printf("[%d] %s | %s | %s | %s | %s\n", r.controllo, qPrintable(DizionMsg(r.controllo)), qPrintable(r.tabella),
                qPrintable(r.chiave), qPrintable(r.atteso), qPrintable(r.trovato));
  std::printf("morvo-setup: company %s, year %s: %lld finding(s)\n", qPrintable(ditta), qPrintable(anno),
              static_cast<long long>(esito.rilievi.size()));
  return esito.rilievi.isEmpty() ? 0 : 1;
}

// The password is read from standard input, never from the command line, where
// other users of the machine could see it; typed at a terminal it is not echoed.
int scramble() {
  termios saved{};
  const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (tty) {
    std::fprintf(stderr, "password: ");
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  QByteArray line;
  for (int c; (c = std::getchar()) != EOF && c != '\n';) line.append(char(c));
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fprintf(stderr, "\n");
  }
  if (line.endsWith('\r')) line.chop(1);
  std::printf("%s\n", qPrintable(ScramblePsw(QString::fromUtf8(line))));
  return 0;
}

// The catalogs of a new installation on a server of one's own: connected as a
// superuser of it (host, port, database and user as libpq reads them; the password
// from PGPASSWORD or ~/.pgpass, never the command line), with the program's roles.
int install(const QString& host, const QString& port, const QString& database, const QString& user) {
  db::ConnectionInfo i;
  i.host = host;
  i.port = port;
  i.database = database;
  i.user = user;
  i.commandTimeout = 600;
  db::Connection cn;
  cn.open(i);
  schema::CreateInstallation(cn);
  std::printf("morvo-setup: catalogs of company 001 created in %s as %s\n", qPrintable(database),
              qPrintable(schema::kRuoloProgramma));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  morvo::schema::RegisterNames();
  if (argc == 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("scramble")) return scramble();
  if (argc == 6 && QString::fromLocal8Bit(argv[1]) == QLatin1String("install")) {
    try {
      return install(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                     QString::fromLocal8Bit(argv[5]));
    } catch (const MorvoError& e) {
      std::fprintf(stderr, "morvo-setup: %s\n", qPrintable(e.description()));
      return 1;
    }
  }
  if (argc == 4 && QString::fromLocal8Bit(argv[1]) == QLatin1String("demo-database")) {
    try {
      return demoDatabase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    } catch (const MorvoError& e) {
      std::fprintf(stderr, "morvo-setup: %s\n", qPrintable(e.description()));
      return 1;
    }
  }
  if (argc >= 3 && argc <= 5 && QString::fromLocal8Bit(argv[1]) == QLatin1String("verifica")) {
    try {
      return verifica(QDir(QString::fromLocal8Bit(argv[2])).absolutePath(),
                      argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("001"),
                      argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("26"));
    } catch (const MorvoError& e) {
      std::fprintf(stderr, "morvo-setup: %s\n", qPrintable(e.description()));
      return 2;
    }
  }
  if (argc != 3 || QString::fromLocal8Bit(argv[1]) != QLatin1String("demo")) {
    std::fprintf(stderr,
                 "usage: morvo-setup demo <folder>\n"
                 "       morvo-setup demo-database <socket folder> <database>\n"
                 "       morvo-setup verifica <folder> [company [year]]\n"
                 "       morvo-setup install <host> <port> <database> <superuser>  (password in PGPASSWORD or ~/.pgpass)\n"
                 "       morvo-setup scramble  (password on standard input)\n");
    return 2;
  }
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/morvo");
  try {
    return createDemo(QDir(QString::fromLocal8Bit(argv[2])).absolutePath(), program);
  } catch (const MorvoError& e) {
    std::fprintf(stderr, "morvo-setup: %s\n", qPrintable(e.description()));
    return 1;
  }
}
