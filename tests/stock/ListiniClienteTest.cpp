// The customer price lists: the list's search matched literally, the deletion of
// the rows with an end of validity all or none, and the import of rows from a text
// file by the company's definition, in its replace and update modes, read and
// checked whole before anything is written.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "articles/windows/CelleGriglia.h"
#include "articles/engine/MdListiniCliente.h"
#include "articles/windows/frmSeekLC/frmSeekLC.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "tests/stock/PrezziTest.h"
#include "tests/support/FileGrande.h"

using namespace morvo;

namespace {

const char* kFile = "C:\\MORVOW\\IMPORT\\listini.txt";

class ListiniClienteTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    CnfAutoCdA = "NUOVO";
    ximp = connect("XIMPOSTAZ");
    clienti = connect("CLIENTI");
    a = articolo("VITE-M6");
    b = articolo("DADO-M6");
  }
  void TearDown() override {
    ximp.reset();
    clienti.reset();
    PrezziTest::TearDown();
  }
  // The definition of kind "D": its head and one field row for each (name, type).
  void definizione(const QList<QPair<QString, QString>>& campi, const QString& path = kFile, int separato = 1) {
    ximp->execute("INSERT INTO tbImEx (NUMERO, NOME, TIPOTABELLA, SEPCAMP, SEPCAMPD, PATHH) VALUES (1, 'LISTINI', 'D', $1, ';', $2)",
                  {separato, path});
    for (const auto& [campo, tipo] : campi)
      ximp->execute("INSERT INTO tbImExx (NUMERO, CAMPO, TIPOCAMPO) VALUES (1, $1, $2)", {campo, tipo});
  }
  // The usual definition: article code, code to create, customer, name, price, mode, start, description.
  void definizioneSolita() {
    definizione({{"CODICE", "C"}, {"CODICE", "C"}, {"CODICE_CF", "N"}, {"NOMINATIVO", "C"}, {"LISTINO", "N"},
                 {"RICARSCON", "N"}, {"DATA1", "C"}, {"DESCRIZ-ART", "C"}});
  }
  void listino(long numero, int cliente, const QString& data2, int simul = 0, double prezzo = 1) {
    inserisci("tbListP", {{"NUMERO", qlonglong(numero)}, {"CODICE_CF", cliente}, {"DATA1", "010124"}, {"DATA2", data2},
                          {"SIMUL", simul}, {"LISTINO", prezzo}});
  }
  int righe(const QString& where = "TRUE", const QVariantList& p = {}) {
    return valore("SELECT count(*) FROM tbListP WHERE " + where, p).toInt();
  }

  // Reads the definition and the file and writes them as the window does; the
  // message that stopped it (0 when it was written), the line refused in `rifiuto`.
  int importa(const QByteArray& file, const OpzioniImport& o, RifiutoImport& rifiuto, const std::function<bool(int)>& chiedi = nullptr,
              int* scritte = nullptr) {
    writeFile(kFile, file);
    DefinizioneImport def;
    QString campo;
    auto art = std::make_shared<db::Connection>();
    art->open(InfoCatalogo("ARTICOLI"));
    if (const int m = LeggiDefinizione(*db::Acquire(InfoCatalogo("XIMPOSTAZ")), *art, def, campo)) return m;
    QVector<RigaListino> lette;
    bool fermato = false;
    const QStringList lines = QString::fromUtf8(file).split('\n');
    if (!LeggiRighe(ContestoDaGlobali(), def, lines, *art, o.creaArticoli, VrfFormato, chiedi, lette, rifiuto, fermato)) return 9965;
    if (fermato) return 514;
    const int n = ScriviImport(art, ContestoDaGlobali(), lette, o, def.colonne);
    if (scritte) *scritte = n;
    return 0;
  }
  std::shared_ptr<db::Connection> altra() {
    db::ConnectionInfo i = InfoCatalogo("ARTICOLI");
    i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    auto c = std::make_shared<db::Connection>();
    c->open(i);
    return c;
  }

  std::unique_ptr<db::Connection> ximp, clienti;
  long a = 0, b = 0;
};

TEST_F(ListiniClienteTest, TheSearchBoxesMatchWhatIsTypedLiterally) {
  inserisci("tbListP", {{"NUMERO", qlonglong(a)}, {"CODICE", "VITE-M6"}, {"NOMINATIVO", "SCONTO 50% SRL"}});
  inserisci("tbListP", {{"NUMERO", qlonglong(a)}, {"CODICE", "VITE-M6"}, {"NOMINATIVO", "SCONTO 50X SRL"}});
  inserisci("tbListP", {{"NUMERO", qlonglong(b)}, {"CODICE", "DADO_M6"}, {"NOMINATIVO", "L'ANGOLO"}});
  inserisci("tbListP", {{"NUMERO", qlonglong(b)}, {"CODICE", "DADOXM6"}, {"NOMINATIVO", "ROSSI"}});
  struct Caso {
    const char* cliente;
    const char* codice;
    int trovate;
  } casi[] = {{"SCONTO 50%", "", 1}, {"sconto 5", "", 2}, {"", "DADO_", 1}, {"L’ANGOLO", "", 1}, {"L'ANG", "", 1}, {"", "%", 0}};
  for (const Caso& c : casi) {
    const CondizioneSql elenco = SqlListini(0, c.cliente, c.codice);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(elenco.sql, elenco.params, InfoCatalogo("ARTICOLI"));
    EXPECT_EQ(rs->RecordCount(), c.trovate) << c.cliente << "/" << c.codice;
  }
  const CondizioneSql elenco = SqlListini(a, "", "");
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenParams(elenco.sql, elenco.params, InfoCatalogo("ARTICOLI"));
  EXPECT_EQ(rs->RecordCount(), 2);
}

TEST_F(ListiniClienteTest, AllDeletesTheListedRowsWithAnEndDateAllOrNone) {
  listino(a, 5, "");
  listino(a, 5, "311224");
  listino(a, 6, "300624");
  listino(b, 5, "311224");  // not listed
  QList<qlonglong> listed;
  const db::Result r = admin->execute("SELECT SQZ FROM tbListP WHERE NUMERO = $1 ORDER BY SQZ", {qlonglong(a)});
  for (int i = 0; i < r.rows(); ++i) listed.append(r.value(i, 0).toLongLong());
  // Another workstation edits one of them: nothing goes.
  auto bianchi = altra();
  ASSERT_TRUE(bianchi->TryLock(db::RecordKey(*bianchi, "articoli.tblistp", QString::number(listed[2]))));
  try {
    EliminaListiniScaduti(*cn, listed);
    FAIL() << "the deletion went through";
  } catch (const MorvoError& e) {
    ASSERT_EQ(e.lockHolder().size(), 3);
    EXPECT_EQ(e.lockHolder().at(1), QString("BIANCHI"));
  }
  EXPECT_EQ(righe(), 4);
  // The other workstation lets the row go (a closed connection frees it only once its server process ends).
  bianchi->UnlockAll();
  bianchi.reset();
  EXPECT_EQ(EliminaListiniScaduti(*cn, listed), 2);
  EXPECT_EQ(righe("NUMERO = $1", {qlonglong(a)}), 1);  // the open-ended row stays
  EXPECT_EQ(righe("DATA2 = ''"), 1);
  EXPECT_EQ(righe("NUMERO = $1", {qlonglong(b)}), 1);
}

TEST_F(ListiniClienteTest, TheDefinitionIsCheckedBeforeTheFile) {
  struct Caso {
    QList<QPair<QString, QString>> campi;
    QString path;
    bool file;
    int messaggio;
  } casi[] = {
      {{{"CODICE", "C"}}, kFile, true, 28},
      {{{"CODICE", "C"}}, "", true, 12},
      {{{"CODICE", "C"}, {"CODICE", "C"}}, "C:\\MORVOW\\IMPORT\\manca.txt", false, 581},
      {{{"CODICE", "C"}, {"CODICE", "C"}, {"PREZZO; DROP", "N"}}, kFile, true, 9993},
      {{{"CODICE", "C"}, {"CODICE", "C"}, {"LISTINO", "N"}}, kFile, true, 0},
  };
  writeFile(kFile, "VITE-M6;;1\n");
  for (const Caso& c : casi) {
    ximp->execute("DELETE FROM tbImExx");
    ximp->execute("DELETE FROM tbImEx");
    definizione(c.campi, c.path);
    DefinizioneImport def;
    QString campo;
    EXPECT_EQ(LeggiDefinizione(*db::Acquire(InfoCatalogo("XIMPOSTAZ")), *cn, def, campo), c.messaggio) << c.path.toStdString();
    if (c.messaggio == 9993) EXPECT_EQ(campo, QString("PREZZO; DROP"));
  }
}

TEST_F(ListiniClienteTest, ReplaceModeRemovesEveryOpenEndedRealRowAndKeepsTheRest) {
  definizioneSolita();
  listino(a, 5, "");           // goes
  listino(b, 7, "");           // goes too: its article is not in the file
  listino(a, 5, "311224");     // stays: it has an end
  listino(b, 7, "", 1);        // stays: a simulation
  clienti->execute("INSERT INTO tbClienti (CODICE, NOMINATIVO) VALUES (5, 'FERRAMENTA BIANCHI')");
  OpzioniImport o;
  o.sostituisci = true;
  RifiutoImport rifiuto;
  int scritte = 0;
  ASSERT_EQ(importa("VITE-M6;;5;;12,50;T;010324;\nMANCA;;5;;3;T;;\n", o, rifiuto, nullptr, &scritte), 0);
  EXPECT_EQ(scritte, 1);  // the missing article is skipped without "Articles"
  EXPECT_EQ(righe(), 3);
  EXPECT_EQ(righe("NUMERO = $1 AND DATA2 = '' AND SIMUL = 0", {qlonglong(a)}), 1);
  EXPECT_EQ(righe("NUMERO = $1 AND DATA2 = '' AND SIMUL = 0", {qlonglong(b)}), 0);
  EXPECT_EQ(valore("SELECT LISTINO FROM tbListP WHERE DATA2 = '' AND SIMUL = 0").toDouble(), 12.5);
  // The customer's name comes from the master; the start date from the file.
  EXPECT_EQ(valore("SELECT NOMINATIVO FROM tbListP WHERE DATA2 = '' AND SIMUL = 0").toString(), QString("FERRAMENTA BIANCHI"));
  EXPECT_EQ(valore("SELECT DATA1 FROM tbListP WHERE DATA2 = '' AND SIMUL = 0").toString(), QString("010324"));
  EXPECT_EQ(valore("SELECT RICARSCON FROM tbListP WHERE DATA2 = '' AND SIMUL = 0").toInt(), 1);
  EXPECT_EQ(valore("SELECT count(*) FROM tbArticoli WHERE CODICE = 'MANCA'").toInt(), 0);
}

TEST_F(ListiniClienteTest, UpdateModeReplacesTheCustomersEarlierRowsOfTheArticleOnly) {
  definizioneSolita();
  listino(a, 5, "");
  listino(a, 5, "311223");     // expired: goes too
  listino(a, 5, "", 1);        // simulated: goes too
  listino(a, 6, "");           // another customer: stays
  listino(b, 5, "");           // another article: stays
  clienti->execute("INSERT INTO tbClienti (CODICE, NOMINATIVO) VALUES (5, 'FERRAMENTA BIANCHI'), (9, 'L''ANGOLO SNC')");
  OpzioniImport o;
  o.dataPerTutti = true;
  RifiutoImport rifiuto;
  // Two rows of the same customer: both are kept; a flag "F"; a customer found by
  // its name with either apostrophe; a row for a group only.
  ASSERT_EQ(importa("VITE-M6;;5;;10;T;;\nVITE-M6;;5;;9;F;010224;\nDADO-M6;;0;L'ANGOLO SNC;4;T;;\nDADO-M6;;0;;2;T;;\n", o, rifiuto), 0);
  EXPECT_EQ(righe("NUMERO = $1 AND CODICE_CF = 5", {qlonglong(a)}), 2);
  EXPECT_EQ(righe("NUMERO = $1 AND CODICE_CF = 5 AND RICARSCON = 0 AND LISTINO = 9", {qlonglong(a)}), 1);
  EXPECT_EQ(righe("NUMERO = $1 AND CODICE_CF = 6", {qlonglong(a)}), 1);
  EXPECT_EQ(righe("NUMERO = $1 AND CODICE_CF = 5", {qlonglong(b)}), 1);
  EXPECT_EQ(righe("NUMERO = $1 AND CODICE_CF = 9 AND NOMINATIVO = 'L''ANGOLO SNC'", {qlonglong(b)}), 1);
  EXPECT_EQ(righe("NUMERO = $1 AND CODICE_CF = 0 AND NOMINATIVO = '' AND LISTINO = 2", {qlonglong(b)}), 1);
  // Every imported row starts on the working date; no work mark is left.
  EXPECT_EQ(righe("DATA1 = '150324'"), 4);
  EXPECT_EQ(righe("ELAB <> 0"), 0);
}

TEST_F(ListiniClienteTest, ArticlesCreatesAMissingArticleWithItsDescription) {
  definizioneSolita();
  OpzioniImport o;
  o.creaArticoli = true;
  RifiutoImport rifiuto;
  int scritte = 0;
  ASSERT_EQ(importa("BULLONE-M8;;0;;7;T;;bullone testa esagonale\nBULLONE-M8;;0;;6;T;;\n;;0;;1;T;;\n", o, rifiuto,
                    [](int) { return true; }, &scritte),
            0);
  EXPECT_EQ(scritte, 2);
  const long n = long(valore("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'BULLONE-M8'").toLongLong());
  ASSERT_GT(n, 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbArticoli WHERE CODICE = 'BULLONE-M8'").toInt(), 1);
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(n)}).toString(), QString("BULLONE TESTA ESAGONALE"));
  EXPECT_EQ(righe("NUMERO = $1 AND CODICE = 'BULLONE-M8'", {qlonglong(n)}), 2);
  EXPECT_EQ(valore("SELECT count(*) FROM tbArt WHERE NUMERO = $1", {qlonglong(n)}).toInt(), 1);
}

TEST_F(ListiniClienteTest, ABadLineInTheMiddleChangesNothingAndIsNamed) {
  definizioneSolita();
  listino(a, 5, "");
  OpzioniImport o;
  o.sostituisci = true;
  o.creaArticoli = true;
  struct Caso {
    const char* file;
    int linea;
    const char* campo;
  } casi[] = {{"VITE-M6;;5;;10;T;;\nVITE-M6;;5;;dieci;T;;\nDADO-M6;;5;;3;T;;\n", 2, "LISTINO"},
              {"VITE-M6;;5;;10;T;;\nNUOVO-1;;5;;1;T;;\nDADO-M6;;5;;3;T;310299;\n", 3, "DATA1"},
              {"VITE-M6;;5;;10;T;;\nVITE-M6 senza separatori\n", 2, ""},
              {"VITE-M6;;5,5;;10;T;;\n", 1, "CODICE_CF"}};
  for (const Caso& c : casi) {
    RifiutoImport rifiuto;
    EXPECT_EQ(importa(c.file, o, rifiuto), 9965) << c.file;
    EXPECT_EQ(rifiuto.linea, c.linea) << c.file;
    if (*c.campo) EXPECT_TRUE(rifiuto.motivo.contains(c.campo)) << rifiuto.motivo.toStdString();
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(valore("SELECT count(*) FROM tbArticoli WHERE CODICE = 'NUOVO-1'").toInt(), 0);
  }
}

// Bad and awkward files, read from disk as the window reads them: a refusal names
// its line and field in the program's words and writes nothing; the encodings read
// right; the numbers read as a box reads them.
TEST_F(ListiniClienteTest, BadFilesAreRefusedAtTheirLineAndFieldAndWriteNothing) {
  definizioneSolita();
  OpzioniImport o;
  o.creaArticoli = true;
  const auto motivo = [](int m, const char* campo, const QString& dettaglio = QString()) {
    return RifiutoFile{1, m, QString::fromLatin1(campo), dettaglio}.motivoTesto(ContestoDaGlobali());
  };
  const QString accenti = QString::fromUtf8("PERCHÉ €URO");
  const struct {
    const char* nome;
    QByteArray file;
    int linea;  // 0: written
    QString motivo;
    const char* codice;
    QString descrizione;
    const char* listino;  // the price as the server writes it
  } casi[] = {
      {"NUL in a code", QByteArray("VITE-M6;;5;;10;T;;\nPF-ST\0X;;5;;1;T;;\n", 38), 2, motivo(kCampoControllo, "CODICE", "U+0000"), "", {}, ""},
      {"a control character in a name", "VITE-M6;;5;ROSSI\x01;10;T;;\n", 1, motivo(kCampoControllo, "NOMINATIVO", "U+0001"), "", {}, ""},
      {"UTF-8 without its mark", "NUOVO-A;;5;;10;T;;Perch\xC3\xA9 \xE2\x82\xAC" "uro\n", 0, {}, "NUOVO-A", accenti, "10"},
      {"UTF-8 with its mark", "\xEF\xBB\xBFNUOVO-B;;5;;10;T;;Perch\xC3\xA9 \xE2\x82\xAC" "uro\n", 0, {}, "NUOVO-B", accenti, "10"},
      {"Windows-1252", "NUOVO-C;;5;;10;T;;Perch\xE9 \x80uro\r\n", 0, {}, "NUOVO-C", accenti, "10"},
      {"a 10,000-character code", QByteArray(10000, 'X') + ";;5;;10;T;;\n", 1, motivo(kCampoLungo, "CODICE", "15"), "", {}, ""},
      {"a truncated last line", "VITE-M6;;5;;10;T;;\nDADO-M6;;5", 2, motivo(kUltimaTroncata, ""), "", {}, ""},
      {"1e308", "VITE-M6;;5;;1e308;T;;\n", 1, motivo(kCampoTroppoGrande, "LISTINO"), "", {}, ""},
      {"-0", "NUOVO-D;;5;;-0;T;;\n", 0, {}, "NUOVO-D", {}, "0"},
      {"1.234.567,89", "NUOVO-E;;5;;1.234.567,89;T;;\n", 0, {}, "NUOVO-E", {}, "1234567.89"},
      {"NaN", "VITE-M6;;5;;NaN;T;;\n", 1, DizionMsg(9990).arg("LISTINO"), "", {}, ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    writeFile(kFile, c.file);
    DefinizioneImport def;
    QString campo;
    auto art = std::make_shared<db::Connection>();
    art->open(InfoCatalogo("ARTICOLI"));
    ASSERT_EQ(LeggiDefinizione(*db::Acquire(InfoCatalogo("XIMPOSTAZ")), *art, def, campo), 0);
    const int prima = righe(), articoli = valore("SELECT count(*) FROM tbArticoli").toInt();
    QVector<RigaListino> lette;
    RifiutoImport rifiuto;
    bool fermato = false, letto = false;
    const bool ok = LeggiFileListino(sys::LocalPath(def.path), ContestoDaGlobali(), def, *art, o.creaArticoli, VrfFormato, nullptr, {},
                                     lette, rifiuto, fermato, &letto);
    ASSERT_TRUE(letto);
    if (c.linea == 0) {
      ASSERT_TRUE(ok) << rifiuto.motivo.toStdString();
      ASSERT_EQ(ScriviImport(art, ContestoDaGlobali(), lette, o, def.colonne), 1);
      if (!c.descrizione.isNull())
        EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = $1", {QString(c.codice)}).toString(), c.descrizione);
      EXPECT_EQ(valore("SELECT CAST(LISTINO AS text) FROM tbListP WHERE CODICE = $1", {QString(c.codice)}).toString(), QString(c.listino));
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(lette.isEmpty());
    EXPECT_EQ(rifiuto.linea, c.linea);
    EXPECT_EQ(rifiuto.motivo, c.motivo);
    EXPECT_EQ(righe(), prima);
    EXPECT_EQ(valore("SELECT count(*) FROM tbArticoli").toInt(), articoli);
  }
}

// A price list of 200 MB with a bad last line: checked as a stream, refused at that
// line before anything is read from the server or written, in memory that does not
// grow with the file; the progress's stop ends the check.
TEST_F(ListiniClienteTest, ALargeFileWithABadLastLineIsRefusedInBoundedMemory) {
  if (test::MisuraInUnFiglio()) return;
  definizioneSolita();
  QTemporaryDir dir;
  const QString path = dir.filePath("grande.txt");
  // Lines as long as their fields take: a name and a description of 50 characters.
  const QByteArray riga = "VITE-M6;;5;" + QByteArray("ROSSI E FIGLI COSTRUZIONI MECCANICHE DI PRECISIONE").left(50) +
                          ";10,25;T;010126;" + QByteArray("VITE A TESTA ESAGONALE ZINCATA M6 PER LAMIERA SOTTILE").left(50) + "\r\n";
  ASSERT_TRUE(test::ScriviFileGrande(path, 200ll << 20, riga, "VITE-M6;;5;ROSSI SRL;1e308;T;010126;\r\n"));
  const int linea = int(QFileInfo(path).size() / riga.size()) + 1;
  DefinizioneImport def;
  QString campo;
  auto art = std::make_shared<db::Connection>();
  art->open(InfoCatalogo("ARTICOLI"));
  writeFile(kFile, "");  // the definition names a file that is there
  ASSERT_EQ(LeggiDefinizione(*db::Acquire(InfoCatalogo("XIMPOSTAZ")), *art, def, campo), 0);
  QVector<RigaListino> lette;
  RifiutoImport rifiuto;
  bool fermato = false;
  const test::PiccoMemoria picco;
  EXPECT_FALSE(LeggiFileListino(path, ContestoDaGlobali(), def, *art, true, VrfFormato, nullptr, {}, lette, rifiuto, fermato));
  EXPECT_LT(picco.oltre(), 300ll << 20);
  EXPECT_EQ(rifiuto.linea, linea);
  EXPECT_EQ(rifiuto.motivo, (RifiutoFile{linea, kCampoTroppoGrande, QStringLiteral("LISTINO"), {}}.motivoTesto(ContestoDaGlobali())));
  EXPECT_TRUE(lette.isEmpty());
  EXPECT_EQ(righe(), 0);
  const auto esc = [](qint64 l, qint64, qint64) { return l < 10000; };
  EXPECT_FALSE(LeggiFileListino(path, ContestoDaGlobali(), def, *art, true, VrfFormato, nullptr, esc, lette, rifiuto, fermato));
  EXPECT_TRUE(rifiuto.interrotta);
  EXPECT_EQ(rifiuto.testo(ContestoDaGlobali()), DizionMsg(kImportInterrotta));
  EXPECT_EQ(righe(), 0);
}

TEST_F(ListiniClienteTest, ALineWithoutAKeyAsksWhetherToGoOn) {
  definizioneSolita();
  listino(a, 5, "");
  OpzioniImport o;
  o.sostituisci = true;
  QList<int> chieste;
  RifiutoImport rifiuto;
  // No: the run ends with nothing written.
  EXPECT_EQ(importa("VITE-M6;;5;;10;T;;\n;;5;;3;T;;\nDADO-M6;;5;;3;T;;\n", o, rifiuto, [&](int n) {
              chieste.append(n);
              return false;
            }),
            514);
  EXPECT_EQ(chieste, QList<int>{2});
  EXPECT_EQ(righe(), 1);
  EXPECT_EQ(valore("SELECT LISTINO FROM tbListP").toDouble(), 1);
  // Yes: the line is skipped.
  int scritte = 0;
  EXPECT_EQ(importa("VITE-M6;;5;;10;T;;\n;;5;;3;T;;\nDADO-M6;;5;;3;T;;\n", o, rifiuto, [](int) { return true; }, &scritte), 0);
  EXPECT_EQ(scritte, 2);
  EXPECT_EQ(righe(), 2);
}

TEST_F(ListiniClienteTest, ARowHeldElsewhereStopsTheImportWholeAndNamesTheHolder) {
  definizioneSolita();
  listino(a, 5, "");
  listino(b, 5, "");
  const long held = long(valore("SELECT SQZ FROM tbListP WHERE NUMERO = $1", {qlonglong(b)}).toLongLong());
  auto bianchi = altra();
  ASSERT_TRUE(bianchi->TryLock(db::RecordKey(*bianchi, "articoli.tblistp", QString::number(held))));
  OpzioniImport o;
  o.sostituisci = true;
  RifiutoImport rifiuto;
  try {
    importa("VITE-M6;;5;;10;T;;\n", o, rifiuto);
    FAIL() << "the import went through";
  } catch (const MorvoError& e) {
    ASSERT_EQ(e.lockHolder().size(), 3);
    EXPECT_EQ(e.lockHolder().at(2), QString("PC-MAGAZZINO"));
  }
  EXPECT_EQ(righe(), 2);
  EXPECT_EQ(righe("LISTINO = 10"), 0);
}

// The window's import, as a user runs it from the menu: the questions, then a file
// refused whole with the line named.
TEST_F(ListiniClienteTest, TheWindowsImportNamesTheBadLineAndWritesNothing) {
  definizioneSolita();
  listino(a, 5, "");
  writeFile(kFile, "VITE-M6;;5;;10;T;;\nVITE-M6;;5;;dieci;T;;\n");
  auto* w = new frmSeekLC;
  w->Modo = 1;
  w->Strumento("Gruppi")->SetChecked(true);
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbYes, DizionMsg(576).left(20));
  boxes->answer(vbYes, DizionMsg(531).left(20));
  boxes->answer(vbYes, DizionMsg(504).left(20));
  boxes->answer(vbNo, DizionMsg(1555).left(20));
  boxes->answer(vbOK, "2");
  w->Esegg();
  ASSERT_FALSE(boxes->boxes().isEmpty());
  EXPECT_TRUE(boxes->boxes().last().text.contains("LISTINO")) << boxes->boxes().last().text.toStdString();
  EXPECT_EQ(righe(), 1);
  EXPECT_EQ(valore("SELECT LISTINO FROM tbListP").toDouble(), 1);
  delete w;
}

// The window on one article, as the card opens it: its rows only, the customer
// picker adding one, a typed end date checked, "All" deleting the ended rows and Esc.
TEST_F(ListiniClienteTest, TheArticlesWindowAddsEditsAndDeletesItsRows) {
  listino(a, 5, "");
  listino(a, 6, "311223");
  listino(b, 5, "311223");
  inserisci("tbListP", {{"NUMERO", qlonglong(a)}, {"CODICE", "VITE-M6"}, {"CODICE_CF", 7}, {"NOMINATIVO", "ZETA"}, {"DATA2", "300624"}});
  auto art = std::make_shared<db::Recordset>();
  art->OpenParams("SELECT * FROM tbArticoli WHERE NUMERO = $1", {qlonglong(a)}, InfoCatalogo("ARTICOLI"));
  bool played = false;
  SetModalHook([&](QDialog* d) {
    auto* w = qobject_cast<frmSeekLC*>(d);
    ASSERT_TRUE(w);
    played = true;
    db::Recordset& rs = *w->DatListP()->Recordset();
    EXPECT_EQ(rs.RecordCount(), 3);  // the article's own
    EXPECT_TRUE(w->Strumento("Clienti")->Enabled());
    // "Clienti": the picker adds the row of the chosen customer.
    w->ScegliCliente = [&] {
      rs.AddNew();
      rs.SetValue("NUMERO", qlonglong(a));
      rs.SetValue("CODICE", "VITE-M6");
      rs.SetValue("CODICE_CF", 9);
      rs.SetValue("NOMINATIVO", "NUOVO CLIENTE");
      rs.Update();
    };
    w->ActiveBar21_ToolClick(w->Strumento("Clienti"));
    EXPECT_EQ(righe("NUMERO = $1", {qlonglong(a)}), 4);
    // A typed end date is checked: an impossible one is refused with 222.
    QVariant v;
    boxes->answer(vbOK, DizionMsg(222));
    EXPECT_FALSE(w->Celle->Verifica(4, "31-02-24", v));
    EXPECT_TRUE(w->Celle->Verifica(4, "28-02-24", v));
    EXPECT_EQ(v.toString(), QString("280224"));
    EXPECT_TRUE(w->Celle->Verifica(4, "", v));
    // "All": the listed rows with an end date go, after both questions.
    w->Strumento("All")->SetChecked(true);
    boxes->answer(vbYes, DizionMsg(3));
    boxes->answer(vbYes, DizionMsg(531).left(20));
    boxes->answer(vbOK, DizionMsg(43));
    w->ActiveBar21_ToolClick(w->Strumento("Elimina Listino"));
    EXPECT_EQ(righe("NUMERO = $1", {qlonglong(a)}), 2);
    EXPECT_EQ(righe("NUMERO = $1 AND DATA2 <> ''", {qlonglong(a)}), 0);
    EXPECT_EQ(righe("NUMERO = $1", {qlonglong(b)}), 1);  // another article's
    EXPECT_EQ(w->DatListP()->Recordset()->RecordCount(), 2);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  VisSeekLC(0, new frmSeekLC, art, true);
  SetModalHook(nullptr);
  EXPECT_TRUE(played);
  EXPECT_EQ(CollForm.Find("Duecento"), nullptr);
}

}  // namespace
