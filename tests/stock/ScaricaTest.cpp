// The purge of documents by number range: every kind of caller, the refusals and
// gaps of a range, attachments, commitments, two workstations and a failure
// halfway through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <future>
#include <thread>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdScarica.h"
#include "stock/windows/VisScarica.h"
#include "tests/stock/StockTest.h"

using namespace morvo;

namespace {

// Common base of the fixtures below. The helpers write rows and files directly, so a test can lay
// out a range with gaps and unfulfilled documents before it calls the purge.
class ScaricaTest : public test::StockTest {
 public:
  // Orders of a kind (OC, OF, RC, PR): number and fulfilment, two rows each.
  void ordini(const QString& kind, std::initializer_list<std::pair<int, int>> docs) {
    // The same n goes into NUMERO_DOC and NUMERO, so for these kinds it does not matter which of
    // the two a range runs over. The stock movements further down keep them apart.
    for (const auto& [n, run] : docs) {
      // arg() fills in the table suffix, such as OC for tbMovOC, while $1 to $3 stay in the text
      // and are bound as values.
      exec("MOVIMENT", QString("INSERT INTO tbMov%1 (NUMERO_DOC, NUMERO, RUNDOC) VALUES ($1, $2, $3)").arg(kind),
           {n, QString::number(n), run});
      // Both rows reuse $1, so a document brings exactly two dependants: four orders give the 8
      // rows that a later check counts.
      exec("MOVIMENT", QString("INSERT INTO tbMovv%1 (NUMERO_DOC, CODICE) VALUES ($1, 'A'), ($1, 'B')").arg(kind), {n});
    }
  }
  // A value list of a query as text ("1,3"), empty for none.
  QString lista(const char* catalog, const QString& sql) { return valore(catalog, sql).toString(); }

  // The file of an attachment, under the test's drive.
  QString file(const QString& winPath, const QByteArray& content = "x") {
    writeFile(winPath, content);
    return local(winPath);
  }
};

// ---- Every kind of caller --------------------------------------------------------

struct Famiglia {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* nome;
  int codice;
  // Key under which the calling window is opened. It has to match codice, because the purge
  // reports an error when the caller of its code is not open.
  const char* chiave;
  const char* dat;
  const char* catalogo;
  const char* elenco;                 // the caller's list
  std::function<void(ScaricaTest&)> dati;  // numbers 1, 2, 3 and 5
  const char* teste;                  // the numbers left
  // May be nullptr for a kind with no dependent rows, as with the loyalty cards. The test then
  // skips that check.
  const char* dipendenti;             // the heads the dependants left belong to
  QStringList rifiutati;
  QString restano;
  QString dipRestano;
};

// GoogleTest finds this through the argument's namespace and uses it to print a parameter. Without
// it a failure would show the struct as raw bytes.
void PrintTo(const Famiglia& f, std::ostream* os) { *os << f.nome; }

class ScaricaFamiglie : public ScaricaTest, public ::testing::WithParamInterface<Famiglia> {};

// Runs once per entry of kFamiglie over the range 1 to 5, in which 4 is missing. The gap must
// neither stop the purge nor raise a box.
TEST_P(ScaricaFamiglie, ARangeWithAGapPurgesWhatMayGoAndRefusesTheRestOneByOne) {
  const Famiglia& f = GetParam();
  // The rows must exist before the caller opens its list on them.
  f.dati(*this);
  test::Chiamante caller(f.chiave);
  DataControl* head = caller.dati(f.dat, f.elenco, f.catalogo);
  // Answers are queued in the order the boxes come up: one for each refused number, ascending,
  // then the closing message.
  for (const QString& n : f.rifiutati) boxes->answer(vbOK, msg(256) + " (" + n + ")!");
  boxes->answer(vbOK, msg(43));
  // Passed by reference and moved on by the purge, so it has to be a variable and not a literal.
  long first = 1;
  EseScarr(f.codice, first, 5, 0);

  // Comparing the whole list also catches a box too many, for example one for the missing number 4
  // or for a movement that is passed over silently.
  QStringList expected;
  for (const QString& n : f.rifiutati) expected << msg(256) + " (" + n + ")!";
  expected << msg(43);
  EXPECT_EQ(testiBox(), expected);
  EXPECT_EQ(lista(f.catalogo, f.teste), f.restano);
  if (f.dipendenti) EXPECT_EQ(lista(f.catalogo, f.dipendenti), f.dipRestano);
  // The caller's list is read again: the documents left.
  EXPECT_EQ(head->Recordset()->RecordCount(), f.restano.isEmpty() ? 0 : int(f.restano.split(',').size()));
  // After a completed run the first number stands one past the last: 5 + 1 = 6, whether or not
  // documents in between were refused.
  EXPECT_EQ(first, 6);
}

// The dependants' queries sort by the ::text form because PostgreSQL accepts an ORDER BY in a
// DISTINCT aggregate only on the aggregated expression itself. Some entries also hold a number
// above 5, such as card 6 or cycle 7, which must survive because it lies outside the range.
const Famiglia kFamiglie[] = {
    {"OrdiniCliente", 6, "Sei", "DatMov", "MOVIMENT", "SELECT * FROM tbMovOC ORDER BY NUMERO_DOC",
     [](ScaricaTest& t) { t.ordini("OC", {{1, 1}, {2, 0}, {3, 1}, {5, 1}}); },
     "SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbMovOC",
     "SELECT string_agg(DISTINCT NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC::text) FROM tbMovvOC", {"2"}, "2", "2"},
    {"OrdiniFornitore", 7, "Sette", "DatMov", "MOVIMENT", "SELECT * FROM tbMovOF ORDER BY NUMERO_DOC",
     [](ScaricaTest& t) { t.ordini("OF", {{1, 1}, {2, 0}, {3, 1}, {5, 0}}); },
     "SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbMovOF",
     "SELECT string_agg(DISTINCT NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC::text) FROM tbMovvOF", {"2", "5"}, "2,5", "2,5"},
    {"RichiesteOfferta", 4000, "Quattromila", "DatMov", "MOVIMENT", "SELECT * FROM tbMovRC ORDER BY NUMERO_DOC",
     [](ScaricaTest& t) { t.ordini("RC", {{1, 0}, {2, 0}, {3, 1}, {5, 1}}); },
     "SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbMovRC",
     "SELECT string_agg(DISTINCT NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC::text) FROM tbMovvRC", {"1", "2"}, "1,2", "1,2"},
    {"PreventiviInOgniStato", 5, "Cinque", "DatMov", "MOVIMENT", "SELECT * FROM tbMovPR ORDER BY NUMERO_DOC",
     [](ScaricaTest& t) { t.ordini("PR", {{1, 1}, {2, 0}, {3, 0}, {5, 1}}); },
     "SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbMovPR",
     "SELECT string_agg(DISTINCT NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC::text) FROM tbMovvPR", {}, "", ""},
    {"MovimentiDiMagazzino", 2, "Due", "DatMov", "MOVIMENT", "SELECT * FROM tbMov24 ORDER BY NUMERO_DOC",
     [](ScaricaTest& t) {
       // 1 plain, 2 accounted and not fulfilled (refused), 3 of the fiscal register
       // (passed over without a word), 5 accounted and fulfilled.
       t.exec("MOVIMENT", "INSERT INTO tbMov24 (NUMERO_DOC, NUMERO, RUNDOC, CNT, FISCMG) VALUES "
                          "(11, 1, 0, 0, 0), (12, 2, 0, 1, 0), (13, 3, 0, 1, 1), (15, 5, 1, 1, 0)");
       // Here the two numbers differ: the range runs over NUMERO (1 to 5) while the rows hang on
       // NUMERO_DOC (11 to 15). Heads 2 and 3 stay, so the rows left must be those of 12 and 13.
       // Deleting rows by NUMERO would leave all four groups behind.
       t.exec("MOVIMENT", "INSERT INTO tbMovv24 (NUMERO_DOC, CODICE) SELECT NUMERO_DOC, 'A' FROM tbMov24");
     },
     "SELECT string_agg(NUMERO::text, ',' ORDER BY NUMERO) FROM tbMov24",
     "SELECT string_agg(DISTINCT NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC::text) FROM tbMovv24", {"2"}, "2,3", "12,13"},
    {"TessereFedelta", 203, "Duecentotre", "DatMov", "CLIENTI", "SELECT * FROM tbTess ORDER BY SQZ",
     [](ScaricaTest& t) { t.exec("CLIENTI", "INSERT INTO tbTess (SQZ, CODICE, NUMTESS) VALUES (1, 1, 'T1'), (2, 1, 'T2'), (3, 2, 'T3'), (5, 2, 'T5'), (6, 3, 'T6')"); },
     "SELECT string_agg(SQZ::text, ',' ORDER BY SQZ) FROM tbTess", nullptr, {}, "6", ""},
    {"CicliDiLavoro", 401, "Quattrocuno", "DatFas", "ARTICOLI", "SELECT * FROM tbFas ORDER BY CODICE",
     [](ScaricaTest& t) {
       // Cycles have no fulfilment to test, so 1, 2, 3 and 5 all go and 7 stays as the number
       // beyond the range.
       t.exec("ARTICOLI", "INSERT INTO tbFas (CODICE, DESCRIZION) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (5, 'E'), (7, 'G')");
       t.exec("ARTICOLI", "INSERT INTO tbFass (CODICE, DESCRIZ_CC) SELECT CODICE, 'TAGLIO' FROM tbFas");
     },
     "SELECT string_agg(CODICE::text, ',' ORDER BY CODICE) FROM tbFas",
     "SELECT string_agg(DISTINCT CODICE::text, ',' ORDER BY CODICE::text) FROM tbFass", {}, "7", "7"},
    {"CarichiDiProduzione", 402, "Quattrocdue", "DatCarP", "ARTICOLI", "SELECT * FROM tbCarP ORDER BY CODICE",
     [](ScaricaTest& t) {
       // Load 2 is the unfulfilled one: it is refused and keeps its row in tbCarPP, while 1, 3 and
       // 5 go with theirs.
       t.exec("ARTICOLI", "INSERT INTO tbCarP (CODICE, RUNDOC) VALUES (1, 1), (2, 0), (3, 1), (5, 1)");
       t.exec("ARTICOLI", "INSERT INTO tbCarPP (CODICE, CODICED) SELECT CODICE, 'A' FROM tbCarP");
     },
     "SELECT string_agg(CODICE::text, ',' ORDER BY CODICE) FROM tbCarP",
     "SELECT string_agg(DISTINCT CODICE::text, ',' ORDER BY CODICE::text) FROM tbCarPP", {"2"}, "2", "2"},
    {"FabbisogniPrelievo", 403, "Quattroctre", "DatMov", "ARTICOLI", "SELECT * FROM tbFab ORDER BY NUMERO_DOC",
     [](ScaricaTest& t) {
       t.exec("ARTICOLI", "INSERT INTO tbFab (NUMERO_DOC, RUNDOC) VALUES (1, 1), (2, 0), (3, 1), (5, 1)");
       t.exec("ARTICOLI", "INSERT INTO tbFabb (NUMERO_DOC, CODICE) SELECT NUMERO_DOC, 'A' FROM tbFab");
     },
     "SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbFab",
     "SELECT string_agg(DISTINCT NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC::text) FROM tbFabb", {"2"}, "2", "2"},
    {"LanciDiProduzione", 2003, "Duemilatre", "DatLP", "PRODUZ", "SELECT * FROM tbLanc ORDER BY CODLANC",
     [](ScaricaTest& t) {
       // Only a launch with a state and loaded into stock goes.
       t.exec("PRODUZ", "INSERT INTO tbLanc (CODLANC, STATO, CARCOMP) VALUES (1, 2, 1), (2, 0, 1), (3, 2, 0), (5, 1, 1)");
       // A launch has dependants in three tables. The check joins them with UNION ALL, so a row of
       // launch 1 or 5 forgotten in any one of them would appear beside the expected "2,3".
       t.exec("PRODUZ", "INSERT INTO tbLancc (CODLANC, CODICE) SELECT CODLANC, 'A' FROM tbLanc");
       t.exec("PRODUZ", "INSERT INTO tbLancf (CODLANC, CODICE) SELECT CODLANC, 'A' FROM tbLanc");
       t.exec("PRODUZ", "INSERT INTO tbProduz (CODLANC, TIPO) SELECT CODLANC, 'Lavorazione' FROM tbLanc");
     },
     "SELECT string_agg(CODLANC::text, ',' ORDER BY CODLANC) FROM tbLanc",
     "SELECT string_agg(DISTINCT c::text, ',' ORDER BY c::text) FROM (SELECT CODLANC AS c FROM tbLancc UNION ALL SELECT CODLANC FROM tbLancf "
     "UNION ALL SELECT CODLANC FROM tbProduz) d",
     {"2", "3"}, "2,3", "2,3"},
};

INSTANTIATE_TEST_SUITE_P(Chiamanti, ScaricaFamiglie, ::testing::ValuesIn(kFamiglie),
                         [](const auto& info) { return std::string(info.param.nome); });

// Tests the decision by itself, without a database. For code 2 the fiscal register is looked at
// first and gives Salta even when the other fields are unset; otherwise an accounted movement
// needs to be fulfilled. Code 2003 needs both state and loading, and codes 5, 203 and 401 go even
// when not fulfilled.
TEST(EsitoScarico, WhatEachKindTests) {
  // An unset field counts like zero: {6, n} is refused just as {7, 0} is, and a launch with no
  // state is refused although it is loaded.
  const QVariant n;  // Null: not set
  struct Caso {
    int codice;
    QVariant rundoc, cnt, fiscmg, stato, carcomp;
    EsitoScarico atteso;
  } casi[] = {
      {2, 0, 0, 0, n, n, EsitoScarico::Elimina},      {2, 0, 1, 0, n, n, EsitoScarico::Rifiuta},
      {2, 1, 1, 0, n, n, EsitoScarico::Elimina},      {2, 0, 1, 1, n, n, EsitoScarico::Salta},
      {2, n, n, 1, n, n, EsitoScarico::Salta},        {2, n, 1, n, n, n, EsitoScarico::Rifiuta},
      {5, 0, n, n, n, n, EsitoScarico::Elimina},      {6, n, n, n, n, n, EsitoScarico::Rifiuta},
      {6, 1, n, n, n, n, EsitoScarico::Elimina},      {7, 0, n, n, n, n, EsitoScarico::Rifiuta},
      {4000, 1, n, n, n, n, EsitoScarico::Elimina},   {402, 0, n, n, n, n, EsitoScarico::Rifiuta},
      {403, 1, n, n, n, n, EsitoScarico::Elimina},    {203, n, n, n, n, n, EsitoScarico::Elimina},
      {401, 0, n, n, n, n, EsitoScarico::Elimina},    {2003, n, n, n, 2, 1, EsitoScarico::Elimina},
      {2003, n, n, n, 0, 1, EsitoScarico::Rifiuta},   {2003, n, n, n, 1, 0, EsitoScarico::Rifiuta},
      {2003, n, n, n, n, 1, EsitoScarico::Rifiuta},
  };
  // The table has no names for its cases, so the message prints the code and the five values. An
  // unset value prints as nothing.
  for (const Caso& c : casi)
    EXPECT_EQ(EsitoDocumento(c.codice, c.rundoc, c.cnt, c.fiscmg, c.stato, c.carcomp), c.atteso)
        << c.codice << " " << c.rundoc.toString().toStdString() << c.cnt.toString().toStdString()
        << c.fiscmg.toString().toStdString() << c.stato.toString().toStdString() << c.carcomp.toString().toStdString();
}

// ---- The edges of a range ---------------------------------------------------------

TEST_F(ScaricaTest, AFreeFirstNumberSaysSoAndDeletesNothingEvenWithLaterNumbers) {
  // Number 2 is free, and it is the one the range starts from. Unlike a gap further on, this ends
  // the run at once, although 3 and 5 could go.
  ordini("OC", {{1, 1}, {3, 1}, {5, 1}});
  test::Chiamante caller("Sei");
  caller.dati("DatMov", "SELECT * FROM tbMovOC ORDER BY NUMERO_DOC", "MOVIMENT");
  boxes->answer(vbOK, msg(8));
  long first = 2;
  EseScarr(6, first, 5, 0);
  EXPECT_EQ(testiBox(), QStringList{msg(8)});
  EXPECT_EQ(lista("MOVIMENT", "SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbMovOC"), QString("1,3,5"));
  // Three orders with two rows each: all 6 rows are still there.
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMovvOC"), 6);
  // The first number does not move when nothing was run, in contrast to the 6 that a completed
  // range leaves.
  EXPECT_EQ(first, 2);
}

TEST_F(ScaricaTest, AFirstNumberAboveTheLastDoesNothingAndSaysNothing) {
  ordini("OC", {{1, 1}, {3, 1}});
  test::Chiamante caller("Sei");
  caller.dati("DatMov", "SELECT * FROM tbMovOC ORDER BY NUMERO_DOC", "MOVIMENT");
  // Range 3 to 1 is empty although both ends exist. No answer is queued, since no box may appear,
  // not even the closing one.
  long first = 3;
  EseScarr(6, first, 1, 0);
  EXPECT_TRUE(boxes->boxes().isEmpty());
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMovOC"), 2);
}

TEST_F(ScaricaTest, ACallerThatIsNotOpenIsAnErrorAndNothingIsDeleted) {
  ordini("OC", {{1, 1}});
  // No window with the key "Sei" has been opened yet, so the purge of code 6 has no caller to work
  // for.
  boxes->answer(vbOK, "Sect. EseScarr()");
  long first = 1;
  EseScarr(6, first, 1, 0);
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMovOC"), 1);
  // Nor does an unknown code or a year suffix that is no year.
  test::Chiamante caller("Due");
  caller.dati("DatMov", "SELECT * FROM tbMov24", "MOVIMENT");
  exec("MOVIMENT", "INSERT INTO tbMov24 (NUMERO) VALUES (1)");
  boxes->answer(vbOK, "Sect. EseScarr()");
  // The window that is open belongs to code 2, so it is the unknown code itself that must be
  // refused.
  EseScarr(99, first, 1, 0);
  // From here the caller and the code are valid and the suffix is the one thing wrong. The run
  // must end in the error box before it touches tbMov24.
  AnnoSfx = "2;";
  boxes->answer(vbOK, "Sect. EseScarr()");
  EseScarr(2, first, 1, 0);
  // The boxes are not cleared between the calls, so this counts one error for each of the three.
  EXPECT_EQ(boxes->boxes().size(), 3);
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMov24"), 1);
}

// ---- Attachments -----------------------------------------------------------------------

TEST_F(ScaricaTest, AttachmentRecordsGoAndTheirFilesOnlyWhenTheyLieInTheDocumentFolders) {
  // Order 1 goes and order 2 is refused, so the attachments of 2 must keep both record and file.
  ordini("OC", {{1, 1}, {2, 0}});
  // Despite its name this is the one file that must disappear: it belongs to order 1, lies in the
  // document folder and has no network share.
  const QString kept = file("C:\\MORVOW\\DOCUMENTI\\ordine1.pdf");
  const QString net = file("C:\\MORVOW\\DOCUMENTI\\rete.pdf");
  const QString outside = file("C:\\fuori.txt");
  // Target of the link made below. A delete that followed the link would remove this file.
  const QString secret = file("C:\\segreto.txt");
  const QString other = file("C:\\MORVOW\\DOCUMENTI\\ordine2.pdf");
  // Same document number 1 but of kind OF, so it shows that attachments are chosen by kind and
  // number together.
  const QString otherKind = file("C:\\MORVOW\\CONDIVISA\\of1.pdf");
  // A link in the folder that leads out of it.
  ASSERT_TRUE(QFile::link(secret, local("C:\\MORVOW\\DOCUMENTI") + "/link.pdf"));
  // PATHH is stored without a drive letter. The file gia-tolto.pdf is never created, and the path
  // through ".." resolves to C:\fuori.txt, outside the folders although it begins inside them.
  exec("MOVIMENT",
       "INSERT INTO tbDocc (TIPOSQL, NUMERO_DOC, PATHH, RETE) VALUES "
       "('OC', 1, '\\MORVOW\\DOCUMENTI\\ordine1.pdf', ''), ('OC', 1, '\\MORVOW\\DOCUMENTI\\gia-tolto.pdf', NULL), "
       "('OC', 1, '\\MORVOW\\DOCUMENTI\\rete.pdf', '\\\\SERVER\\DOC'), ('OC', 1, '\\MORVOW\\..\\fuori.txt', ''), "
       "('OC', 1, '\\MORVOW\\DOCUMENTI\\link.pdf', ''), "
       "('OC', 2, '\\MORVOW\\DOCUMENTI\\ordine2.pdf', ''), ('OF', 1, '\\MORVOW\\CONDIVISA\\of1.pdf', '')");
  test::Chiamante caller("Sei");
  caller.dati("DatMov", "SELECT * FROM tbMovOC ORDER BY NUMERO_DOC", "MOVIMENT");
  boxes->answer(vbOK, msg(256) + " (2)!");
  // The closing box shows more than the text queued here, because the list of files left behind
  // follows msg(43).
  boxes->answer(vbOK, msg(43));
  long first = 1;
  EseScarr(6, first, 2, 0);
  ASSERT_EQ(boxes->boxes().size(), 2);
  // Only the two paths that lead out of the folders are reported, as stored in PATHH. The file
  // already missing and the one on a network share are passed over without a word.
  EXPECT_EQ(boxes->boxes()[1].text, msg(43) + "\n\n" + msg(9911) + "\n\\MORVOW\\..\\fuori.txt\n\\MORVOW\\DOCUMENTI\\link.pdf");

  EXPECT_FALSE(QFileInfo::exists(kept));
  for (const QString& f : {net, outside, secret, other, otherKind}) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
  // isSymLink() looks at the link itself. An exists() would follow it to segreto.txt and say
  // nothing about the link.
  EXPECT_TRUE(QFileInfo(local("C:\\MORVOW\\DOCUMENTI") + "/link.pdf").isSymLink());
  // All five records of order 1 are gone, including those whose file was left on disk: keeping a
  // file does not keep its record.
  EXPECT_EQ(lista("MOVIMENT", "SELECT string_agg(TIPOSQL || NUMERO_DOC, ',' ORDER BY SQZ) FROM tbDocc"), QString("OC2,OF1"));
}

// ---- Commitments -------------------------------------------------------------------

class ScaricaImpegni : public ScaricaTest {
 protected:
  void SetUp() override {
    ScaricaTest::SetUp();
    for (int n : {1, 2, 3}) {
      exec("ARTICOLI", "INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION) VALUES ($1, $2, 'X')", {n, QString("ART-%1").arg(n)});
      // The starting total of 99 is deliberately wrong, as no sum of the commitments below gives
      // it. A total still at 99 therefore means that no recount took place.
      exec("ARTICOLI", "INSERT INTO tbArt (NUMERO, QTAPROD) VALUES ($1, 99)", {n});
    }
    exec("ARTICOLI", "INSERT INTO tbCarP (CODICE, RUNDOC, DEPOSITO) VALUES (1, 1, 0), (2, 0, 0), (3, 1, 0)");
    // RIFLANCCAR holds the number of a load (TIPO 'C') or of a launch (TIPO 'L'), so number 1
    // occurs in both senses. The sums per article are 5 + 3 = 8, 2 + 4 = 6 and 1.5.
    exec("ARTICOLI",
         "INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD) VALUES "
         "(1, 'C', 1, 5), (2, 'C', 1, 2), (1, 'C', 2, 3), (2, 'L', 1, 4), (3, 'C', 3, 1.5)");
  }
  // Each commitment reads as type, document and article: "C1:2" is load 1 and article 2. The order
  // is that of insertion.
  QString impegni() {
    return lista("ARTICOLI", "SELECT string_agg(TIPO || RIFLANCCAR || ':' || NUMERO, ',' ORDER BY SQZ) FROM tbImpProd");
  }
  QString qtaProd() { return lista("ARTICOLI", "SELECT string_agg(QTAPROD::text, ',' ORDER BY NUMERO) FROM tbArt"); }
};

TEST_F(ScaricaImpegni, LoadsPurgedWithTheirCommitmentsLeaveEveryTotalEqualToWhatRemains) {
  test::Chiamante caller("Quattrocdue");
  caller.dati("DatCarP", "SELECT * FROM tbCarP ORDER BY CODICE", "ARTICOLI");
  boxes->answer(vbOK, msg(256) + " (2)!");
  boxes->answer(vbOK, msg(43));
  long first = 1;
  EseScarr(402, first, 3, 1);
  // The launch's commitment of the same number stays; article 3 has none left.
  EXPECT_EQ(impegni(), QString("C2:1,L1:2"));
  // Article 1 keeps the 3 of refused load 2, article 2 keeps the 4 of launch 1, and article 3
  // falls to 0 instead of staying at its old total.
  EXPECT_EQ(qtaProd(), QString("3,4,0"));
  // Compares the totals with the table itself and not with figures worked out by hand. COALESCE is
  // needed because SUM over no rows is NULL, and a comparison with NULL would let a wrong total go
  // uncounted.
  EXPECT_EQ(conta("ARTICOLI", "SELECT count(*) FROM tbArt a WHERE QTAPROD <> COALESCE((SELECT SUM(QTAPROD) FROM tbImpProd i "
                              "WHERE i.NUMERO = a.NUMERO), 0)"),
            0);
}

TEST_F(ScaricaImpegni, WithoutTheSwitchOrFromAnotherWarehouseTheTotalsStay) {
  test::Chiamante caller("Quattrocdue");
  DataControl* head = caller.dati("DatCarP", "SELECT * FROM tbCarP ORDER BY CODICE", "ARTICOLI");
  boxes->answer(vbOK, msg(43));
  long first = 1;
  EseScarr(402, first, 1, 0);
  // Load 1 was deleted but its two commitments remain: without the switch the purge does not touch
  // tbImpProd at all.
  EXPECT_EQ(impegni(), QString("C1:1,C1:2,C2:1,L1:2,C3:3"));
  EXPECT_EQ(qtaProd(), QString("99,99,99"));

  // The current load is of the second warehouse: commitments go, no recount.
  exec("ARTICOLI", "UPDATE tbCarP SET DEPOSITO = 1 WHERE CODICE = 3");
  // The update went past the caller's list, so the list is read again. The warehouse that counts
  // is that of the caller's current record, which is why Find then moves to load 3.
  head->Refresh();
  head->Recordset()->Find("CODICE = 3");
  ASSERT_EQ(head->Recordset()->Value("DEPOSITO").toInt(), 1);
  boxes->answer(vbOK, msg(43));
  // The earlier run moved the variable on, so it must be set again for the second range.
  first = 3;
  EseScarr(402, first, 3, 1);
  // C3:3 is gone while the totals below are still 99: deleting commitments and recounting are two
  // separate decisions.
  EXPECT_EQ(impegni(), QString("C1:1,C1:2,C2:1,L1:2"));
  EXPECT_EQ(qtaProd(), QString("99,99,99"));
}

TEST_F(ScaricaImpegni, LaunchesTakeTheirOwnCommitmentsOnly) {
  exec("PRODUZ", "INSERT INTO tbLanc (CODLANC, STATO, CARCOMP) VALUES (1, 2, 1)");
  test::Chiamante caller("Duemilatre");
  caller.dati("DatLP", "SELECT * FROM tbLanc", "PRODUZ");
  boxes->answer(vbOK, msg(43));
  long first = 1;
  EseScarr(2003, first, 1, 1);
  EXPECT_EQ(impegni(), QString("C1:1,C1:2,C2:1,C3:3"));
  // Launch 1 had a commitment on article 2 alone, yet 1 and 3 also change from 99 to their true
  // sums. The recount is not limited to the articles of the deleted commitments.
  EXPECT_EQ(qtaProd(), QString("8,2,1.5"));
}

// ---- Two workstations and failures -------------------------------------------------------

class ScaricaPostazioni : public ScaricaTest {
 protected:
  // The attachment belongs to order 1, the first to be purged, while the obstacles in the tests
  // mostly concern later orders. A file deleted before the whole range had succeeded would thus be
  // found missing.
  void SetUp() override {
    ScaricaTest::SetUp();
    ordini("OC", {{1, 1}, {2, 0}, {3, 1}, {5, 1}});
    doc = file("C:\\MORVOW\\DOCUMENTI\\ordine1.pdf");
    exec("MOVIMENT", "INSERT INTO tbDocc (TIPOSQL, NUMERO_DOC, PATHH) VALUES ('OC', 1, '\\MORVOW\\DOCUMENTI\\ordine1.pdf')");
  }
  // The whole range is still there: heads, rows, attachment and its file.
  void tuttoAlSuoPosto() {
    EXPECT_EQ(lista("MOVIMENT", "SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbMovOC"), QString("1,2,3,5"));
    EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMovvOC"), 8);
    EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbDocc"), 1);
    EXPECT_TRUE(QFileInfo::exists(doc));
  }
  // The local variable makes each attempt start again from 1, whatever the previous one did to it.
  void purga() {
    long first = 1;
    EseScarr(6, first, 5, 0);
  }
  QString doc;
};

// The three cases hold a row, a head and an attachment in turn, since a purge has to obtain all
// three kinds of record before it may delete.
TEST_F(ScaricaPostazioni, ARecordAnotherWorkstationHoldsStopsThePurgeWholeAndNamesIt) {
  struct Caso {
    const char* cosa;
    const char* sql;
    const char* campo;
  } casi[] = {{"a row of order 3", "SELECT * FROM tbMovvOC WHERE NUMERO_DOC = 3 ORDER BY SQZ", "CODICE"},
              {"the head of order 5", "SELECT * FROM tbMovOC WHERE NUMERO_DOC = 5", "NOTE"},
              {"an attachment of order 1", "SELECT * FROM tbDocc", "NOTE"}};
  test::Chiamante caller("Sei");
  caller.dati("DatMov", "SELECT * FROM tbMovOC ORDER BY NUMERO_DOC", "MOVIMENT");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    // The other workstation edits the record.
    come("BIANCHI", "PC-MAGAZZINO");
    auto rs = std::make_shared<db::Recordset>();
    // Opened while BIANCHI is the current user, so the lock is taken in that name. The switch to
    // ROSSI afterwards does not alter the connection already made.
    rs->Open(c.sql, InfoCatalogo("MOVIMENT"));
    bool lock = false;
    int mode = 1;
    QString field = c.campo;
    ASSERT_EQ(BlockDBAdo(mode, *rs, field, lock), 0);
    come("ROSSI", "PC-UFFICIO");
    boxes->clear();
    // The refusal of order 2 comes first because the range is classified before anything is
    // deleted. Then come the box naming the holder and the one that closes a stopped purge.
    boxes->answer(vbOK, msg(256) + " (2)!");
    boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
    boxes->answer(vbOK, msg(9910));
    purga();
    ASSERT_EQ(boxes->boxes().size(), 3);
    EXPECT_TRUE(boxes->boxes()[1].text.startsWith(msg(87)));
    tuttoAlSuoPosto();
    int keep = 0;
    // Releases the record so that the next round meets only its own lock, and the final purge
    // meets none.
    ASSERT_EQ(SBlockDBAdo(*rs, keep, lock), 0);
  }
  // Once the other has left, the purge goes through.
  boxes->clear();
  boxes->answer(vbOK, msg(256));
  boxes->answer(vbOK, msg(43));
  purga();
  EXPECT_EQ(lista("MOVIMENT", "SELECT string_agg(NUMERO_DOC::text, ',') FROM tbMovOC"), QString("2"));
  EXPECT_FALSE(QFileInfo::exists(doc));
}

// Here the obstacle is a plain database row lock and not one set through BlockDBAdo, yet the box
// must still name user and workstation.
TEST_F(ScaricaPostazioni, ARowInAnotherWorkstationsOpenTransactionStopsItAfterTheLockWait) {
  test::Chiamante caller("Sei");
  caller.dati("DatMov", "SELECT * FROM tbMovOC ORDER BY NUMERO_DOC", "MOVIMENT");
  come("BIANCHI", "PC-MAGAZZINO");
  // Connection details are taken while BIANCHI is current and handed to the thread, which then
  // does not depend on the global user that changes on the next line.
  const db::ConnectionInfo other = InfoCatalogo("MOVIMENT");
  come("ROSSI", "PC-UFFICIO");
  // The other workstation changes a row of order 5 in a transaction it keeps open.
  std::promise<void> holding, done;
  std::shared_future<void> release = done.get_future().share();
  std::thread b([&] {
    db::Connection c;
    c.open(other);
    c.execute("BEGIN");
    c.execute("UPDATE tbMovvOC SET NOTE = 'in corso' WHERE NUMERO_DOC = 5");
    // Signalled after the UPDATE, when the row lock is really held. The main thread waits for
    // this, otherwise the purge could run before the lock exists.
    holding.set_value();
    release.wait();
    c.execute("ROLLBACK");
  });
  holding.get_future().wait();
  // Shortens the wait so the purge gives up after 300 ms. The other transaction stays open until
  // done is set, after purga() has returned, so the wait cannot end in success.
  db::LockWaitMs = 300;
  boxes->answer(vbOK, msg(256));
  boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
  boxes->answer(vbOK, msg(9910));
  purga();
  db::LockWaitMs = 2000;
  done.set_value();
  // Joined before the first ASSERT, because a failing ASSERT returns from the test and destroying
  // a thread still joinable would terminate the program.
  b.join();
  ASSERT_EQ(boxes->boxes().size(), 3);
  EXPECT_TRUE(boxes->boxes()[1].text.startsWith(msg(87)));
  tuttoAlSuoPosto();
}

TEST_F(ScaricaPostazioni, AFailureOnTheLastDocumentLeavesTheWholeRangeAndEveryFile) {
  exec("MOVIMENT",
       "CREATE FUNCTION morvo_prova_guasto() RETURNS trigger LANGUAGE plpgsql AS "
       "$$ BEGIN RAISE EXCEPTION 'guasto sul documento %', OLD.NUMERO_DOC; END $$");
  // The trigger fires on order 5 alone, so 1 and 3 have already been through their deletion when
  // the error comes. Finding them afterwards shows that the range is one transaction.
  exec("MOVIMENT",
       "CREATE TRIGGER guasto BEFORE DELETE ON tbMovOC FOR EACH ROW WHEN (OLD.NUMERO_DOC = 5) EXECUTE FUNCTION morvo_prova_guasto()");
  test::Chiamante caller("Sei");
  caller.dati("DatMov", "SELECT * FROM tbMovOC ORDER BY NUMERO_DOC", "MOVIMENT");
  boxes->answer(vbOK, msg(256) + " (2)!");
  boxes->answer(vbOK, "Sect. EseScarr()");
  boxes->answer(vbOK, msg(9910));
  purga();
  EXPECT_EQ(boxes->boxes().size(), 3);
  tuttoAlSuoPosto();
}

// Works on the engine directly, without a window, to get between the reading of the range and its
// deletion, which EseScarr performs in a single call.
TEST_F(ScaricaPostazioni, ADocumentChangedSinceItWasReadStopsThePurgeWhole) {
  const FamigliaScarico* f = FamigliaDiScarico(6);
  ASSERT_TRUE(f);
  const AmbitoScarico a = AmbitoDi(ContestoDaGlobali(), *f, QString());
  struct Caso {
    const char* cosa;
    const char* sql;
    const char* numero;
  } casi[] = {{"no longer fulfilled", "UPDATE tbMovOC SET RUNDOC = 0 WHERE NUMERO_DOC = 3", "3"},
              {"deleted by another", "DELETE FROM tbMovOC WHERE NUMERO_DOC = 5", "5"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    auto cn = db::Acquire(InfoCatalogo("MOVIMENT"));
    const ClassificazioneScarico cl = ClassificaScarico(*cn, a, 1, 5);
    ASSERT_EQ(cl.chiavi, (QVector<qlonglong>{1, 3, 5}));
    ASSERT_EQ(cl.rifiutati, QStringList{"2"});
    // Alters the document after the classification has listed it as deletable. The purge must test
    // it again and not rely on the keys it was given.
    exec("MOVIMENT", c.sql);
    FileScarico files;
    QString changed;
    try {
      // The transaction lives inside the try block, so the exception destroys it before commit()
      // is reached and what was deleted is rolled back.
      db::Transaction tx(*cn);
      ScaricaDocumenti(*cn, a, cl, false, false, files);
      tx.commit();
    } catch (const DocumentoCambiato& d) {
      changed = d.numero;
    }
    EXPECT_EQ(changed, QString(c.numero));
    // Order 1 has an attachment and comes before the changed document, yet no file may be left
    // marked for deletion once the run has failed.
    EXPECT_TRUE(files.daEliminare.isEmpty());
    EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMovOC WHERE NUMERO_DOC = 1"), 1);
    EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbDocc"), 1);
    // Makes order 3 deletable again, or the second round would classify it as refused and not find
    // the keys 1, 3 and 5.
    exec("MOVIMENT", "UPDATE tbMovOC SET RUNDOC = 1 WHERE NUMERO_DOC = 3");
  }
}

}  // namespace
