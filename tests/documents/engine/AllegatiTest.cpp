// The rules of the attachments: the names of new files, the full path of a row kept
// under the drive it names, the files the program refuses to open, and the deletion
// of an owner's attachments all or nothing, never of the whole table.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <latch>
#include <thread>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "documents/engine/MdAllegati.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

// The attachment rules run here against real files on two temporary drives and a test database.
// Paths are written in drive form, and local() turns them into native ones to create or check the
// files. A name is built from the owner's code and key, the model is copied under it, and the
// stored drive and path are later resolved again to open or delete the file. Deletion has a fixed
// order: the rows go inside a transaction, which also collects the file names, and the files are
// removed after the commit.
class AllegatiTest : public ConDatabaseTest<MotoreTest> {
 protected:
  void SetUp() override {
    ConDatabaseTest<MotoreTest>::SetUp();
    altro = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/morvo-d-XXXXXX"));
    // Drive D gets a folder of its own, apart from drive C, so a path resolved on the wrong drive
    // gives a visibly different result.
    sys::SetDrive(QLatin1Char('D'), altro->path());
    QDir().mkpath(local("C:\\DOCUMENTI"));
    writeFile("C:\\DOCUMENTI\\MODELLO.DOCX", "model");
    apriDizionario();
  }
  // The dictionary connection and its open flag are cleared together and before the base class
  // cleans up, so the flag does not stay set without a connection.
  void TearDown() override {
    ConnDiz.reset();
    DizAperto = false;
    ConDatabaseTest<MotoreTest>::TearDown();
  }
  // The temporary folder is deleted when this object is destroyed, so it has to live as long as
  // the test that uses drive D.
  std::unique_ptr<QTemporaryDir> altro;
};

// The owner's code picks the prefix, and codes 1 and 4000 have none. The key is padded to four
// digits, 12 giving 0012, and a longer one keeps its first four, 12345 giving 1234. The extension
// is put in capitals and gets its dot if it lacks one.
TEST_F(AllegatiTest, NewFilesAreNamedByOwnerKeyAndSuffix) {
  struct Caso {
    int codice;
    qlonglong chiave;
    const char* suffisso;
    const char* estensione;
    const char* nome;
  } casi[] = {{6, 12, "", ".DOCX", "CO0012.DOCX"},  {6, 12, "A", ".docx", "CO0012A.DOCX"}, {6, 12, "B", "DOCX", "CO0012B.DOCX"},
              {3000, 12345, "", ".DOCX", "JO1234.DOCX"}, {1, 42, "", ".XLSX", "0042.XLSX"},   {4000, 7, "", ".DWG", "0007.DWG"},
              {400, 3, "", ".DOCX", "BOM0003.DOCX"}, {5, 9999, "", ".ODT", "CQ9999.ODT"}};
  for (const Caso& c : casi) EXPECT_EQ(NomeAllegato(c.codice, c.chiave, c.suffisso, c.estensione), QString(c.nome)) << c.nome;
}

// Two workstations copying the model for the same order at once get two names; the
// copies stop at "Z".
TEST_F(AllegatiTest, CopiesOfAModelAreCreatedExclusivelyUpToZ) {
  const ContestoDitta d = ContestoDaGlobali();
  QString modello, estensione;
  ASSERT_TRUE(ModelloDelTipo(d, 0, modello, estensione));
  EXPECT_EQ(estensione, ".DOCX");
  QStringList presi[2];
  // Both threads wait here until the other has arrived, so that their copies really overlap.
  std::latch via(2);
  std::thread t[2];
  for (int w = 0; w < 2; ++w)
    t[w] = std::thread([&, w] {
      // The thread's index is captured by value because the loop goes on changing it. Each thread
      // appends only to its own list, so the lists need no lock.
      via.arrive_and_wait();
      for (int i = 0; i < 5; ++i) {
        QString locale;
        presi[w] << CopiaModello(d, 6, 12, modello, estensione, locale);
      }
    });
  for (auto& x : t) x.join();
  QStringList tutti = presi[0] + presi[1];
  tutti.sort();
  // Ten names are left only if no name was given twice. Sorted, they run from the plain CO0012
  // through the suffixes A to I, which is 1 + 9.
  tutti.removeDuplicates();
  ASSERT_EQ(tutti.size(), 10);
  EXPECT_EQ(tutti.first(), "\\DOCUMENTI\\CO0012.DOCX");
  EXPECT_EQ(tutti.last(), "\\DOCUMENTI\\CO0012I.DOCX");
  // Seventeen more copies use up J to Z. Together with the first ten that makes 27, the plain name
  // and 26 letters, so the next call has no name left and must throw.
  for (int i = 10; i < 27; ++i) {
    QString locale;
    CopiaModello(d, 6, 12, modello, estensione, locale);
  }
  QString locale;
  EXPECT_THROW(CopiaModello(d, 6, 12, modello, estensione, locale), MorvoError);
  EXPECT_TRUE(QFileInfo::exists(local("C:\\DOCUMENTI\\CO0012Z.DOCX")));
}

TEST_F(AllegatiTest, PathsStayUnderTheDriveTheyNameAndProgramsAreNotOpened) {
  const ContestoDitta d = ContestoDaGlobali();
  // The stored drive is put before the path, a null drive means C:, and a blank path gives an
  // empty result instead of a bare drive.
  EXPECT_EQ(PercorsoAllegato(d, "D:", "\\X\\A.PDF"), "D:\\X\\A.PDF");
  EXPECT_EQ(PercorsoAllegato(d, QVariant(), "\\DOCUMENTI\\JO0001.DOC"), "C:\\DOCUMENTI\\JO0001.DOC");
  EXPECT_EQ(PercorsoAllegato(d, "", "  "), "");
  // The native path is returned although no such file has been written, so resolving a path does
  // not require the file to exist.
  EXPECT_EQ(FileAllegato(d, "D:", "\\X\\A.PDF"), QDir::cleanPath(altro->path() + "/X/A.PDF"));
  // A native path is read on the shared drive, as every path without a drive.
  EXPECT_TRUE(FileAllegato(d, "", "/etc/passwd").startsWith(QDir::cleanPath(root()) + "/"));
  // The first two paths climb above the root of their drive, and the third names a drive the
  // fixture has not mapped. An empty result is the refusal.
  for (const auto& [rete, pathh] : {std::pair{"", "\\..\\..\\etc\\passwd"}, std::pair{"D:", "\\X\\..\\..\\..\\etc\\passwd"},
                                    std::pair{"Q:", "\\X.PDF"}}) {
    SCOPED_TRACE(pathh);
    EXPECT_EQ(FileAllegato(d, rete, pathh), "");
  }
  // None of these files exists, so the extension alone decides, in capitals or not.
  for (const char* f : {"/tmp/a/run.sh", "/tmp/a/SETUP.EXE", "/tmp/a/x.desktop", "/tmp/a/y.BAT", "/tmp/a/lib.so"})
    EXPECT_FALSE(TipoDocumentoApribile(f)) << f;
  for (const char* f : {"/tmp/a/A.B.DOCX", "/tmp/a/x.pdf", "/tmp/a/p.JPG"}) EXPECT_TRUE(TipoDocumentoApribile(f)) << f;
  writeFile("D:\\BIN\\PROG", "#!/bin/sh\n");
  // This file has no extension, so the refusal has to come from the file itself, which is a script
  // its owner may execute.
  QFile(local("D:\\BIN\\PROG")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_FALSE(TipoDocumentoApribile(local("D:\\BIN\\PROG")));
}

// How a file is opened: the program table's entry of its three-letter type, the
// path one argument after the entry's own, without a shell; the desktop otherwise.
TEST_F(AllegatiTest, AFileOpensWithItsTypesProgramOrTheDesktopAndNeverThroughAShell) {
  writeFile("D:\\PROGRAMMI\\VISORE PDF\\VIEW.EXE", "x");
  const QString visore = local("D:\\PROGRAMMI\\VISORE PDF\\VIEW.EXE");
  // The entries cover a path with a space without quotes, the same path quoted with an argument,
  // and a bare command. Then come three that must fail with 131: a path that climbs out of its
  // drive, an unmapped drive and a relative path with a slash.
  const QVector<ProgrammaFile> tabella{{"PDF", "D:\\PROGRAMMI\\VISORE PDF\\VIEW.EXE"},
                                       {"TXT", "\"D:\\PROGRAMMI\\VISORE PDF\\VIEW.EXE\" --sola-lettura"},
                                       {"CSV", "soffice --calc"},
                                       {"XML", "D:\\..\\..\\bin\\sh"},
                                       {"LOG", "Q:\\EDIT.EXE"},
                                       {"INI", "bin/sh -c"},
                                       {"", "dopo-il-vuoto"},
                                       {"PNG", "dopo-il-vuoto"}};
  // NONCE.PDF is left out on purpose, since its case expects 12 for a file that does not exist.
  for (const char* f : {"A.pdf", "A.pdfx", "A.B.TXT", "A.CSV", "A.XML", "A.LOG", "A.INI", "A.PNG", "A.MSG", "A.BMP", "SENZA", "A.ZIP",
                        "A.RAR", "A; rm -rf ~.pdf"})
    writeFile(QString("D:\\FILE\\") + f, "data");
  struct Caso {
    const char* file;
    int esito;
    // The "@" stands for the full path of the file, known only at run time. An empty list together
    // with desktop false means that nothing is started, as for the archives, which return 60, and
    // for A.MSG, which still returns 0.
    QStringList avviato;  // program, its arguments
    bool desktop;
  } casi[] = {
      {"A.pdf", 0, {visore, "@"}, false},
      {"A.pdfx", 0, {}, true},
      {"A.B.TXT", 0, {visore, "--sola-lettura", "@"}, false},
      {"A.CSV", 0, {"soffice", "--calc", "@"}, false},
      {"A.XML", 131, {}, false},
      {"A.LOG", 131, {}, false},
      {"A.INI", 131, {}, false},
      {"A.PNG", 0, {}, true},  // the table ends at its first empty entry
      {"A.MSG", 0, {}, false},
      {"A.BMP", 0, {}, true},
      {"SENZA", 0, {}, true},
      {"A.ZIP", 60, {}, false},
      {"A.RAR", 60, {}, false},
      {"A; rm -rf ~.pdf", 0, {visore, "@"}, false},
      {"NONCE.PDF", 12, {}, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.file);
    const QString file = local(QString("D:\\FILE\\") + c.file);
    QStringList avviato;
    bool desktop = false;
    // The two callbacks stand in for starting a program and for the desktop. They record what they
    // are given and report success, so the test launches nothing.
    const int esito = ApriFileAllegato(
        file, tabella,
        [&](const QString& programma, const QStringList& argomenti) {
          avviato = QStringList{programma} + argomenti;
          return true;
        },
        [&](const QString& f) {
          EXPECT_EQ(f, file);
          desktop = true;
          return true;
        });
    EXPECT_EQ(esito, c.esito);
    QStringList atteso = c.avviato;
    // The anchors limit the replacement to the item that is exactly "@".
    atteso.replaceInStrings(QRegularExpression("^@$"), file);
    // Whole lists are compared, so a name with spaces and a semicolon, such as "A; rm -rf ~.pdf",
    // must arrive as one argument.
    EXPECT_EQ(avviato, atteso);
    EXPECT_EQ(desktop, c.desktop);
  }
  // A program that does not start leaves the file to the desktop.
  bool desktop = false;
  // The program callback reports failure and the desktop one success, so the result is still 0.
  EXPECT_EQ(ApriFileAllegato(local("D:\\FILE\\A.pdf"), tabella, [](const QString&, const QStringList&) { return false; },
                             [&](const QString&) { return desktop = true; }),
            0);
  EXPECT_TRUE(desktop);
}

TEST_F(AllegatiTest, AnOwnersAttachmentsGoWithTheirCopiesAndNeverTheWholeTable) {
  const ContestoDitta d = ContestoDaGlobali();
  const QString mov = d.nomeCatalogo(Db::Moviment);
  writeFile("C:\\DOCUMENTI\\CO0012.DOCX", "copy");
  writeFile("D:\\P\\LINK.PDF", "linked");
  // Three rows belong to OC 12. The others share only the kind (OC 13) or only the number (OF 12),
  // so a deletion that looked at just one of the two would take too many.
  eseguiIn("MOVIMENT",
           "INSERT INTO tbDocc (TIPOSQL, NUMERO_DOC, RETE, PATHH) VALUES ('OC', 12, '', '\\DOCUMENTI\\CO0012.DOCX'), "
           "('OC', 12, 'D:', '\\P\\LINK.PDF'), ('OC', 12, '', '\\..\\..\\etc\\passwd'), ('OC', 13, '', '\\DOCUMENTI\\CO0013.DOCX'), "
           "('OF', 12, '', '\\DOCUMENTI\\SO0012.DOCX')");
  auto cn = connect("ARTICOLI");
  // No owner: refused, nothing deleted.
  for (const auto& [kind, key] : {std::pair{"", qlonglong(0)}, std::pair{"OC", qlonglong(0)}}) {
    db::Transaction tx(*cn);
    QStringList file;
    EXPECT_THROW(CancellaAllegati(*cn, d, mov, "tbDocc", 6, kind, key, QString(), file), MorvoError);
  }
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbDocc").toInt(), 5);
  {
    db::Transaction tx(*cn);
    QStringList file;
    CancellaAllegati(*cn, d, mov, "tbDocc", 6, "OC", 12, QString(), file);
    // The commit comes before the files are removed: if the deletion of the rows failed, their
    // files would still be on disk.
    tx.commit();
    // Only the copy in the documents folder is to go; the linked file and a path
    // out of its drive are not.
    ASSERT_EQ(file.size(), 1);
    EXPECT_EQ(file.first(), QDir::cleanPath(local("C:\\DOCUMENTI\\CO0012.DOCX")));
    CancellaFileAllegati(file);
  }
  EXPECT_FALSE(QFileInfo::exists(local("C:\\DOCUMENTI\\CO0012.DOCX")));
  EXPECT_TRUE(QFileInfo::exists(local("D:\\P\\LINK.PDF")));
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT string_agg(TIPOSQL || NUMERO_DOC, ',' ORDER BY SQZ) FROM tbDocc").toString(), "OC13,OF12");
  // A row another workstation holds: nothing goes.
  const qlonglong sqz = valoreIn("MOVIMENT", "SELECT SQZ FROM tbDocc WHERE NUMERO_DOC = 13").toLongLong();
  db::ConnectionInfo i = info("MOVIMENT");
  // A different user and computer name make this connection appear as another workstation.
  i.applicationName = db::ApplicationName("BIANCHI", "PC-UFFICIO");
  db::Connection altra;
  altra.open(i);
  // The key is built from the catalog and table in lower case and the row's SQZ. It must be the
  // same key the deletion tries to lock, or the two would not meet.
  const qint64 k = db::RecordKey(altra, mov.toLower() + ".tbdocc", QString::number(sqz));
  ASSERT_TRUE(altra.TryLock(k));
  {
    db::Transaction tx(*cn);
    QStringList file;
    EXPECT_THROW(CancellaAllegati(*cn, d, mov, "tbDocc", 6, "OC", 13, QString(), file), MorvoError);
  }
  altra.Unlock(k);
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbDocc").toInt(), 2);
}

// The production sheets of a job order's rows, on a folder of this test: the folder
// of a key found by the number part of the folders' names (not by their order on
// disk), the key from the drawing codes or after the description's marker.
TEST_F(AllegatiTest, TheProductionSheetsOfTheRowsAreFoundByTheirKeysFolder) {
  // Compared as text, DIS100 would come before DIS20. By number, key 15 belongs in DIS20, 50 in
  // DIS100 and 150 in DIS300. The DIS015 in ALTRO and the TXT file are there to be passed over.
  for (const char* f : {"DIS100\\DIS050-A.PDF", "DIS100\\DIS050.TXT", "DIS20\\DIS015.PDF", "DIS20\\DIS020 rev2.pdf",
                        "DIS300\\DIS150.PDF", "DIS300\\DIS999.PDF", "ALTRO\\DIS015.PDF"})
    writeFile(QString("C:\\MORVOW\\DOCPRD\\") + f, "%PDF");
  // The text before "--" is the root folder. The parts after it, separated by semicolons, give ll,
  // where "03" is read as 3, then p, then the marker.
  const RegoleDocPrd r = LeggiRegoleDocPrd("C:\\MORVOW\\DOCPRD--03;2;DIS:");
  EXPECT_EQ(r.radice, "C:\\MORVOW\\DOCPRD");
  EXPECT_EQ(r.ll, 3);
  EXPECT_EQ(r.p, 2);
  EXPECT_EQ(r.marcatore, "DIS:");
  eseguiIn("ARTICOLI", "CREATE TABLE tbRigheProva (SQZ integer PRIMARY KEY, CODICE citext, DESCRIZION citext, RIFSP integer, "
                       "CODDS citext, CODDSSP citext, CODDSVR citext)");
  // Row 2 takes its key from the text after the marker, up to the slash: DIS050. Row 3 joins its
  // three drawing codes, DIS + 15 + 0, into DIS150. Rows 1 and 4 have no drawing codes and fall
  // back on CODICE.
  eseguiIn("ARTICOLI", "INSERT INTO tbRigheProva VALUES "
                       "(1, 'DIS015', '', 7, NULL, NULL, NULL), "
                       "(2, 'X', 'STAFFA DIS: DIS050/B', 8, NULL, NULL, NULL), "
                       "(3, 'Y', '', 9, 'DIS', '15', '0'), "
                       "(4, 'DIS020', '', 10, '', NULL, NULL), "
                       "(5, 'DIS777', '', 11, NULL, NULL, NULL), "
                       "(6, '../../etc', '', 12, NULL, NULL, NULL)");
  db::Recordset rs;
  // The order by SQZ ties the results to the rows: s[0] is the row with SQZ 1.
  rs.OpenParams("SELECT CODICE, DESCRIZION, RIFSP, CODDS, CODDSSP, CODDSVR FROM tbRigheProva ORDER BY SQZ", {}, info("ARTICOLI"));
  const QVector<SchedaDiRiga> s = CompilaDatiSP(r, rs);
  ASSERT_EQ(s.size(), 6);
  const QString base = QDir::cleanPath(local("C:\\MORVOW\\DOCPRD"));
  const auto file = [&](int i) { return s[i].file.isEmpty() ? QString() : QDir::cleanPath(s[i].file).mid(base.size() + 1); };
  EXPECT_EQ(file(0), "DIS20/DIS015.PDF");
  EXPECT_EQ(s[1].chiave, "DIS050");
  EXPECT_EQ(file(1), "DIS100/DIS050-A.PDF");
  EXPECT_EQ(s[2].chiave, "DIS150");
  EXPECT_EQ(file(2), "DIS300/DIS150.PDF");
  EXPECT_EQ(file(3), "DIS20/DIS020 rev2.pdf");
  EXPECT_EQ(file(4), "");  // DIS300 has no DIS777
  // The folder is reported even when it holds no matching sheet. Key 777 is above every folder
  // number and ends up in the highest one.
  EXPECT_EQ(QDir::cleanPath(s[4].cartella).mid(base.size() + 1), "DIS300");
  EXPECT_EQ(file(5), "");
  EXPECT_EQ(s[0].rifsp.toInt(), 7);
  // A missing sheet only leaves its row without a file, while a root folder that does not exist
  // stops the whole search with an error.
  EXPECT_THROW(CompilaDatiSP(LeggiRegoleDocPrd("C:\\MORVOW\\NESSUNA--03;1;"), rs), MorvoError);
}

}  // namespace
}  // namespace morvo::test
