// The import of document lines from a text file: the layouts of a line, the checks
// of the whole file before anything is written, the question about missing
// articles, the one transaction of rows and created articles, the encodings, and
// the prices of the rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/sys/Paths.h"
#include "stock/engine/MdImportArt.h"
#include "stock/windows/frmIArt.h"
#include "tests/stock/SeekATest.h"
#include "tests/support/FileGrande.h"

using namespace morvo;

namespace {

ImpostazioniImport separatore(int rif) {
  ImpostazioniImport s;
  s.separatore = ";";
  s.inizRif = rif;
  return s;
}

TEST(ImportRigheTest, TheLayoutsOfALine) {
  const struct {
    ImpostazioniImport s;
    const char* line;
    QVariant rif;
    const char* code;
    double qty;
    const char* descr;
  } cases[] = {
      {separatore(0), "A100;5", QVariant(), "A100", 5, ""},
      {separatore(0), "A100;5;X", QVariant(), "A100", 5, ""},  // one character after the separator
      {separatore(0), "A100;5;Bolt", QVariant(), "A100", 5, "Bolt"},
      {separatore(0), " A100 ;2,5;Bolt;M6", QVariant(), "A100", 2.5, "Bolt;M6"},
      {separatore(1), "77;A100;5;Bolt M6", 77, "A100", 5, "Bolt M6"},
      {separatore(0), "D'ANGELO;3", QVariant(), "D'ANGELO", 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const LetturaImport r = LeggiRigheImport({c.line}, c.s);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.righe.size(), 1);
    EXPECT_EQ(r.righe[0].riferimento, c.rif);
    EXPECT_EQ(r.righe[0].codice, QString(c.code));
    EXPECT_DOUBLE_EQ(r.righe[0].quantita, c.qty);
    EXPECT_EQ(r.righe[0].descrizione, QString(c.descr));
  }
  // Fixed columns 1, 8, 25, 35: reference 1-6, code 8-23, quantity 25-33, description from 35.
  ImpostazioniImport fisse;
  fisse.inizRif = 1;
  fisse.inizCod = 8;
  fisse.inizQta = 25;
  fisse.inizDes = 35;
  const QString line = QString("000042") + " " + QString("A100").leftJustified(16) + " " + QString("12,5").rightJustified(9) + " " +
                       "BULLONE ZINCATO";
  const LetturaImport r = LeggiRigheImport({line}, fisse);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.righe.size(), 1);
  EXPECT_EQ(r.righe[0].riferimento, QVariant(42));
  EXPECT_EQ(r.righe[0].codice, QString("A100"));
  EXPECT_DOUBLE_EQ(r.righe[0].quantita, 12.5);
  EXPECT_EQ(r.righe[0].descrizione, QString("BULLONE ZINCATO"));
}

TEST(ImportRigheTest, AWrongLineIsNamedWithWhatIsWrong) {
  const struct {
    ImpostazioniImport s;
    QStringList lines;
    int riga;
    int errore;
  } cases[] = {
      {separatore(0), {"A1;1", "A2;2", "", "A4;4", "A5;abc", "A6;6"}, 5, kImportQta},
      {separatore(1), {"x;A1;1"}, 1, kImportRif},
      {separatore(0), {"A1;1", "CODICELUNGOSEDICI;1"}, 2, kImportCodice},
      {separatore(0), {"A1"}, 1, kImportCorta},
      {separatore(0), {"A1;"}, 1, kImportQta},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.join('|').toStdString());
    const LetturaImport r = LeggiRigheImport(c.lines, c.s);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.rigaErrata, c.riga);
    EXPECT_EQ(r.errore, c.errore);
  }
  ImpostazioniImport fisse;
  fisse.inizCod = 1;
  fisse.inizQta = 10;
  const LetturaImport corta = LeggiRigheImport({"A1       3", "A2"}, fisse);
  EXPECT_EQ(corta.rigaErrata, 2);
  EXPECT_EQ(corta.errore, kImportCorta);
  // Skipped lines and lines without a code are read, not imported.
  ImpostazioniImport s = separatore(0);
  s.dopoRec = 2;
  const LetturaImport r = LeggiRigheImport({"intestazione", "A;B", "A1;1", "", ";7", "A2;2"}, s);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.lette, 4);
  EXPECT_EQ(r.righe.size(), 2);
  EXPECT_EQ(r.righe[1].riga, 6);
}

// Bad and awkward files, read from disk as the import reads them: each refusal names
// its line, its reason and its field; the encodings a file may come in read right;
// the numbers read as a box reads them.
TEST(ImportRigheTest, BadFilesAreRefusedAtTheirLineAndField) {
  QTemporaryDir dir;
  ImpostazioniImport s = separatore(0);
  s.inizDes = 3;  // code;quantity;description
  const QString accenti = QString::fromUtf8("PERCHÉ €URO");
  const struct {
    const char* nome;
    QByteArray file;
    int riga;        // 0: read
    int motivo;
    const char* campo;
    double qta;
    QString descr;
  } cases[] = {
      {"NUL in a code", QByteArray("A1;1;OK\r\nPF-ST\0XX;2;BAD\r\n", 25), 2, kCampoControllo, "CODICE", 0, {}},
      {"escape in a description", "A1;1;BOLT\x1B[0m\r\n", 1, kCampoControllo, "DESCRIZION", 0, {}},
      {"form feed in a quantity", "A1;1\x0C;XY\r\n", 1, kCampoControllo, "QUANTITA", 0, {}},
      {"UTF-8 without its mark", "A1;1;PERCH\xC3\x89 \xE2\x82\xAC" "URO\r\n", 0, 0, "", 1, accenti},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "A1;1;PERCH\xC3\x89 \xE2\x82\xAC" "URO\n", 0, 0, "", 1, accenti},
      {"Windows-1252", "A1;1;PERCH\xC9 \x80URO\r\n", 0, 0, "", 1, accenti},
      {"a 10,000-character code", QByteArray(10000, 'X') + ";1;XY\r\n", 1, kImportCodice, "", 0, {}},
      {"a description longer than the card's", "A1;1;" + QByteArray(51, 'D') + "\r\n", 1, kCampoLungo, "DESCRIZION", 0, {}},
      {"a truncated last line", "A1;1;BOLT\r\nMP-LA", 2, kUltimaTroncata, "", 0, {}},
      {"a last line without its end but whole", "A1;1;BOLT\r\nA2;2;NUT", 0, 0, "", 1, "BOLT"},
      {"1e308", "A1;1e308;XY\r\n", 1, kCampoTroppoGrande, "QUANTITA", 0, {}},
      {"-0", "A1;-0;XY\r\n", 0, 0, "", 0, "XY"},
      {"1.234.567,89", "A1;1.234.567,89;XY\r\n", 0, 0, "", 1234567.89, "XY"},
      {"NaN", "A1;NaN;XY\r\n", 1, kImportQta, "", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nome);
    const QString path = dir.filePath("righe.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.file);
    f.close();
    bool letto = false;
    const LetturaImport r = LeggiFileImport(path, s, {}, &letto);
    ASSERT_TRUE(letto);
    if (c.riga == 0) {
      ASSERT_TRUE(r.ok()) << r.rifiuto.motivo;
      ASSERT_GE(r.righe.size(), 1);
      EXPECT_DOUBLE_EQ(r.righe[0].quantita, c.qta);
      EXPECT_FALSE(std::signbit(r.righe[0].quantita));
      EXPECT_EQ(r.righe[0].descrizione, c.descr);
      continue;
    }
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.righe.isEmpty());
    EXPECT_EQ(r.rigaErrata, c.riga);
    EXPECT_EQ(r.rifiuto.linea, c.riga);
    EXPECT_EQ(r.rifiuto.motivo, c.motivo);
    EXPECT_EQ(r.rifiuto.campo, QString(c.campo));
  }
  // A reference in its own column: beyond 32 bits it is refused, not cut.
  const QString path = dir.filePath("rif.txt");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("7;A1;1\r\n99999999999;A1;1\r\n");
  f.close();
  const LetturaImport r = LeggiFileImport(path, separatore(1));
  EXPECT_EQ(r.rifiuto.linea, 2);
  EXPECT_EQ(r.rifiuto.motivo, kCampoTroppoGrande);
  EXPECT_EQ(r.rifiuto.campo, QString("RIFOCF"));
}

// A file of 200 MB with a bad last line: the check reads it as a stream, refuses it at
// that line keeping nothing, in memory that does not grow with the file; the progress
// is told the line reached, and its stop ends the check.
TEST(ImportRigheTest, ALargeFileWithABadLastLineIsRefusedInBoundedMemory) {
  if (test::MisuraInUnFiglio()) return;
  QTemporaryDir dir;
  const QString path = dir.filePath("grande.txt");
  const QByteArray riga = "A1234567;12.5;DESCRIZIONE DI UNA RIGA DA RIPETERE NEL FILE\r\n";
  ASSERT_TRUE(test::ScriviFileGrande(path, 200ll << 20, riga, "A7654321;abc;ULTIMA\r\n"));
  const qint64 righe = QFileInfo(path).size() / riga.size() + 1;
  ImpostazioniImport s = separatore(0);
  s.inizDes = 3;
  qint64 raggiunta = 0;
  const test::PiccoMemoria picco;
  const LetturaImport r = LeggiFileImport(path, s, [&](qint64 linea, qint64, qint64) {
    raggiunta = linea;
    return true;
  });
  EXPECT_LT(picco.oltre(), 300ll << 20);
  EXPECT_EQ(r.rigaErrata, righe);
  EXPECT_EQ(r.errore, kImportQta);
  EXPECT_TRUE(r.righe.isEmpty());
  EXPECT_GT(raggiunta, righe - 4096);
  EXPECT_LE(raggiunta, righe);
  // Stopped at the progress (Esc): the check ends there, refused as stopped.
  const LetturaImport fermata = LeggiFileImport(path, s, [](qint64 linea, qint64, qint64) { return linea < 10000; });
  EXPECT_EQ(fermata.rifiuto.motivo, kImportInterrotta);
  EXPECT_LE(fermata.rifiuto.linea, 12288);
  EXPECT_TRUE(fermata.righe.isEmpty());
}

class ImportTest : public test::SeekATest {
 protected:
  void SetUp() override {
    SeekATest::SetUp();
    a1 = articolo("A1", "ARTICOLO UNO", 10, {{"PREZZ_VEN10", 10.0}, {"SCONTO10", 10.0}, {"PREZZ_VEN1", 6.0}});
    articolo("A2", "ARTICOLO DUE", 10);
    articolo("C3", "ARTICOLO TRE", 10);
    articolo("D'ANGELO", "CHIAVE D'ANGELO", 10);
    doc = documento("Cinque", "tbMovPR",
                    {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"PERC_IVA", 22.0}, {"ALIQCOD", 22}, {"PREZZ_LIST", "1"}});
    esegui("UPDATE anni.tbConf1 SET SEPARAT = ';', INIZRIF = 0, INIZCOD = 0, INIZQTA = 0, DOPOREC = 0, CANCFILE = 0, PREZZI = 0");
  }
  QString file(const QString& name, const QByteArray& content) {
    const QString win = "C:\\MORVOW\\ORDINI\\" + name;
    writeFile(win, content);
    return win;
  }
  // The import as a user runs it: the tool, the settings window filled, Conferma.
  void importa(const QString& path, const std::function<void(frmIArt*)>& settings = {}) {
    other = [&](QDialog* d) {
      auto* w = qobject_cast<frmIArt*>(d);
      ASSERT_TRUE(w);
      attiva(w);
      EXPECT_EQ(w->windowTitle(), DizionMsg(1330));
      w->Text1->SetText(path);
      if (settings) settings(w);
      w->ActiveBarPrc->Bands("Principale")->Tools("Conferma")->Click();
    };
    scegli(doc, "5", [&](frmSeekA* f) {
      ASSERT_TRUE(f->Strumento("Import")->Enabled());
      f->Strumento("Import")->Click();
      attiva(f);
      tasto(Qt::Key_Escape);
    });
    other = nullptr;
  }
  int righe() const { return conta(QString("SELECT count(*) FROM moviment.tbMovvPR WHERE NUMERO_DOC = %1").arg(testata)); }
  long a1 = 0;
  test::ChiamanteProva* doc = nullptr;
};

TEST_F(ImportTest, TheLinesOfAFileBecomeRowsOfTheQuote) {
  esegui("UPDATE anni.tbConf1 SET DOPOREC = 2, INIZRIF = 1, CANCFILE = 1");
  const QString path = file("ORDINE.TXT",
                            "ordine n. 12 del 15/03/24\r\nrif;codice;qta\r\n1;A1;3\r\n2;A2;2,5\r\n3;C3;1\r\n\r\n"
                            "5;A1;4\r\n6;A2;1\r\n7;D'ANGELO;2\r\n8;C3;9\r\n");
  boxes->answer(vbOK, "7/8");
  importa(path);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 7);
  const db::Result r = cn->execute(
      QString("SELECT CODICE, QUANTITA, QUANTITA1, QUANTITA2, RIFOCF, DATACONS, VALUTA, CODICE_IVA, ALIQCOD, UNITA_MIS1, PREZZ_VEND "
              "FROM moviment.tbMovvPR WHERE NUMERO_DOC = %1 ORDER BY SQZ")
          .arg(testata));
  EXPECT_EQ(r.text(0, 0), QString("A1"));
  EXPECT_EQ(r.value(1, 1).toDouble(), 2.5);
  EXPECT_EQ(r.value(1, 2).toDouble(), 2.5);
  EXPECT_EQ(r.value(1, 3).toDouble(), 2.5);
  EXPECT_EQ(r.value(6, 4).toInt(), 8);
  EXPECT_EQ(r.text(5, 0), QString("D'ANGELO"));
  EXPECT_EQ(r.text(0, 5), QString("150324"));
  EXPECT_EQ(r.value(0, 6).toDouble(), 1.0);
  EXPECT_EQ(r.value(0, 7).toDouble(), 22.0);
  EXPECT_EQ(r.value(0, 8).toInt(), 22);
  EXPECT_EQ(r.text(0, 9), QString("PZ."));
  // Not priced: "Anche Prezzi" was off.
  EXPECT_TRUE(r.isNull(0, 10));
  // The file goes once the rows are in.
  EXPECT_FALSE(sys::FileExists(path));
  // The caller's rows show them.
  EXPECT_EQ(doc->DatMovv()->Recordset()->RecordCount(), 7);
}

TEST_F(ImportTest, AFileThatIsNoTextFileOrAWrongLineWritesNothing) {
  // ".TXT" in any case is taken; ".csv" gets message 60.
  const QString csv = file("ordine.csv", "A1;1\r\n");
  boxes->answer(vbOK, DizionMsg(60));
  importa(csv);
  EXPECT_EQ(righe(), 0);
  // Line 5 holds "abc" as its quantity: that line and field are named, and nothing is written.
  const QString bad = file("ordine.txt", "A1;1\r\nA2;2\r\nNUOVO-X;3\r\nC3;4\r\nA1;abc\r\nA2;6\r\n");
  boxes->answer(vbOK, DizionMsg(9965).arg(5).arg(DizionMsg(9968)));
  importa(bad, [](frmIArt* w) {
    w->ActiveBarPrc->Bands("Principale")->Tools("Crea Articoli")->SetChecked(true);
  });
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE CODICE = 'NUOVO-X'"), 0);
  EXPECT_TRUE(sys::FileExists(bad));
}

TEST_F(ImportTest, AMissingArticleIsAskedAboutBeforeAnythingIsWritten) {
  const QString path = file("ORDINE.TXT", "A1;1\r\nNUOVO-Y;2;BULLONE NUOVO\r\nA2;3\r\n");
  // Yes stops: not even the first line is written.
  boxes->answer(vbYes, "NUOVO-Y");
  importa(path);
  EXPECT_EQ(righe(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE CODICE = 'NUOVO-Y'"), 0);
  // No: the article is created with the description read and the line imported.
  boxes->answer(vbNo, "NUOVO-Y");
  boxes->answer(vbOK, "3/3");
  importa(path);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 3);
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'NUOVO-Y'").toString(), QString("BULLONE NUOVO"));
  // Every warehouse has its counters.
  EXPECT_EQ(conta("SELECT count(*) FROM tbArt2 JOIN tbArticoli USING (NUMERO) WHERE CODICE = 'NUOVO-Y'"), 1);
}

TEST_F(ImportTest, AFailureOnTheThirdRowLeavesNoRowAndNoCreatedArticle) {
  auto admin = connect();
  admin->execute(
      "CREATE FUNCTION moviment.guasto_prova() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF NEW.CODICE = 'C3' THEN RAISE EXCEPTION 'guasto del disco'; END IF; RETURN NEW; END $$");
  admin->execute("CREATE TRIGGER guasto_prova BEFORE INSERT ON moviment.tbMovvPR FOR EACH ROW EXECUTE FUNCTION moviment.guasto_prova()");
  esegui("UPDATE anni.tbConf1 SET CANCFILE = 1");
  const QString path = file("ORDINE.TXT", "NUOVO-Z;1;CREATO DAL FILE\r\nA1;2\r\nC3;3\r\nA2;4\r\n");
  boxes->answer(vbOK, "Entry item (C3)");
  importa(path, [](frmIArt* w) {
    w->ActiveBarPrc->Bands("Principale")->Tools("Crea Articoli")->SetChecked(true);
  });
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE CODICE = 'NUOVO-Z'"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbArt2 WHERE NUMERO NOT IN (SELECT NUMERO FROM tbArticoli)"), 0);
  EXPECT_TRUE(sys::FileExists(path));
  // The server's words stay in the log; the box names the item.
  EXPECT_EQ(doc->DatMovv()->Recordset()->RecordCount(), 0);
}

// A file whose last line is bad is refused at that line, and the walk that would write
// it stops there with nothing written (the check of 200 MB of it is the test above); a
// good file of 200 MB is written whole, its new article created, its lines never all
// in memory (kept, its 3.6 million lines would take several hundred MB).
TEST_F(ImportTest, ALargeFileIsWrittenWholeOrNotAtAllInBoundedMemory) {
  if (test::MisuraInUnFiglio()) return;
  QTemporaryDir dir;
  const QByteArray riga = "A2;2;DESCRIZIONE DI UNA RIGA DA RIPETERE NEL FILE\r\n";
  ImpostazioniImport s = separatore(0);
  s.inizDes = 3;
  TestataImport h;
  h.NUMERO_DOC = testata;
  h.DATA = "150324";
  h.PERC_IVA = 22.0;
  h.ALIQCOD = 22;
  DataControl* rows = doc->DatMovv();
  const auto scrivi = [&](const QString& path) {
    auto cnRighe = Catalogo::DelleImpostazioni(rows->ConnectionString()).connessione();
    return ImportaRighe(cnRighe, ContestoDaGlobali(), rows->RecordSource(), rows->RecordParams(), h, PercorsoFileImport(path, s), false);
  };
  const test::PiccoMemoria picco;
  {
    const QString path = dir.filePath("cattivo.txt");
    const QByteArray coda = "NUOVO-H;1;MAI CREATO\r\nA1;abc;ULTIMA\r\n";
    ASSERT_TRUE(test::ScriviFileGrande(path, 20ll << 20, riga, coda));
    const qint64 ultima = (QFileInfo(path).size() - coda.size()) / riga.size() + 2;
    const LetturaImport l = LeggiFileImport(path, s, {}, nullptr, false);
    EXPECT_EQ(l.rigaErrata, ultima);
    EXPECT_EQ(l.errore, kImportQta);
    EXPECT_THROW(scrivi(path), MorvoError);
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE CODICE = 'NUOVO-H'"), 0);
  }
  const QString path = dir.filePath("buono.txt");
  // the last line without its end, whole: it counts
  ASSERT_TRUE(test::ScriviFileGrande(path, 64ll << 20, riga, "NUOVO-G;3;CREATO DAL FILE GRANDE"));
  const qint64 linee = QFileInfo(path).size() / riga.size() + 1;
  bool letto = false;
  const LetturaImport l = LeggiFileImport(path, s, {}, &letto, false);
  ASSERT_TRUE(letto);
  ASSERT_TRUE(l.ok()) << l.rigaErrata;
  EXPECT_TRUE(l.righe.isEmpty());
  EXPECT_EQ(l.conCodice, linee);
  EXPECT_EQ(scrivi(path), linee);
  EXPECT_LT(picco.oltre(), 300ll << 20);
  EXPECT_EQ(righe(), linee);
  EXPECT_EQ(conta(QString("SELECT count(*) FROM moviment.tbMovvPR WHERE NUMERO_DOC = %1 AND CODICE = 'A2' AND QUANTITA = 2").arg(testata)),
            linee - 1);
  // the rows in the file's order: the new article's last
  EXPECT_EQ(valore(QString("SELECT CODICE FROM moviment.tbMovvPR WHERE NUMERO_DOC = %1 ORDER BY SQZ DESC LIMIT 1").arg(testata)).toString(),
            QString("NUOVO-G"));
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'NUOVO-G'").toString(), QString("CREATO DAL FILE GRANDE"));
}

TEST_F(ImportTest, Windows1252AndUtf8WithItsMarkAreReadRight) {
  const QString cp = file("CP1252.TXT", QByteArray("NUOVO-E;1;VITE \xC8 PI\xD9 LUNGA\r\n"));
  boxes->answer(vbOK, "1/1");
  importa(cp, [](frmIArt* w) { w->ActiveBarPrc->Bands("Principale")->Tools("Crea Articoli")->SetChecked(true); });
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'NUOVO-E'").toString(), QString::fromUtf8("VITE È PIÙ LUNGA"));
  const QString utf = file("UTF8.TXT", QByteArray("\xEF\xBB\xBFNUOVO-F;1;") + QString::fromUtf8("DADO è").toUtf8() + "\r\n");
  boxes->answer(vbOK, "1/1");
  importa(utf, [](frmIArt* w) { w->ActiveBarPrc->Bands("Principale")->Tools("Crea Articoli")->SetChecked(true); });
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'NUOVO-F'").toString(), QString::fromUtf8("DADO è"));
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(ImportTest, TheSettingsWindowChecksItsBoxesAndKeepsThem) {
  const QString path = file("ORDINE.TXT", "A1;1\r\n");
  boxes->answer(vbOK, DizionMsg(32));
  boxes->answer(vbOK, DizionMsg(99) + " (1)");
  boxes->answer(vbOK, DizionMsg(99) + " (2)");
  other = [&](QDialog* d) {
    auto* w = qobject_cast<frmIArt*>(d);
    ASSERT_TRUE(w);
    Tool* conferma = w->ActiveBarPrc->Bands("Principale")->Tools("Conferma");
    test::SeekATest::foto(w, "seeka-importazione");
    w->Text1->SetText("C:\\MORVOW\\ORDINI\\NESSUNO.TXT");
    conferma->Click();
    w->Text1->SetText(path);
    w->MaskEdBox3->SetText("");
    conferma->Click();
    w->MaskEdBox1->SetText("8");
    conferma->Click();
    EXPECT_TRUE(w->isVisible());
    // "Crea Articoli" asks first; No leaves it off.
    boxes->answer(vbNo, DizionMsg(3));
    w->ActiveBarPrc->Bands("Principale")->Tools("Crea Articoli")->Click();
    EXPECT_FALSE(w->CreaArticoli());
    // "Cancella File" is saved at once; closing saves the rest.
    w->ActiveBarPrc->Bands("Principale")->Tools("Cancella File")->Click();
    w->MaskEdBox2->SetText("20");
    w->ActiveBarPrc->Bands("Principale")->Tools("Uscita")->Click();
  };
  scegli(doc, "5", [&](frmSeekA* f) {
    f->Strumento("Import")->Click();
    attiva(f);
    tasto(Qt::Key_Escape);
  });
  other = nullptr;
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 0);
  EXPECT_EQ(conta("SELECT CANCFILE FROM anni.tbConf1"), 1);
  EXPECT_EQ(conta("SELECT INIZCOD FROM anni.tbConf1"), 8);
  EXPECT_EQ(conta("SELECT INIZQTA FROM anni.tbConf1"), 20);
  EXPECT_EQ(valore("SELECT PATHFILEA FROM anni.tbConf1").toString(), path);
}

TEST_F(ImportTest, TheRowsArePricedFromTheHeadersList) {
  esegui("UPDATE tbArticoli SET PREZZ_VEN34 = 40, SCONTO34 = 10, SCONTO109 = 5, SCONTO119 = 2, RICARICO24 = 50, PREZZ_VEN1 = 8 "
         "WHERE NUMERO = $1",
         {qlonglong(a1)});
  db::Recordset art;
  art.Open(QString("SELECT * FROM tbArticoli WHERE NUMERO = %1").arg(a1), InfoCatalogo("ARTICOLI"));
  TestataImport h;
  h.PERC_IVA = 22.0;
  const struct {
    const char* what;
    QVariant list, ricarscon;
    bool dc;
    double q;
    double acquisto, sconto, vendita, scontato, ivato;
  } cases[] = {
      // List 1 in discount mode: 10.00 less 10, times 3.
      {"list 1", "1", 1, false, 3, 10, 10, 27.00, 9.00, 32.94},
      {"list 1 with CnfDC", "1", 1, true, 3, 10, 10, 27.00, 9.00, 32.94},
      {"no list is list 1", QVariant(), 1, false, 3, 10, 10, 27.00, 9.00, 32.94},
      // List 10: price column 34, discounts 34, 109, 119.
      {"list 10", "0", 1, false, 1, 40, 10, 33.52, 33.52, 40.89},
      // List 10 in markup mode: the base cost with markup column 24.
      {"list 10 markup", "0", 0, false, 2, 8, 50, 24.00, 12.00, 29.28},
      // A list that does not exist prices nothing.
      {"list 12", "12", 1, false, 3, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CnfDC = c.dc;
    h.PREZZ_LIST = c.list;
    h.RICARSCON = c.ricarscon;
    const PrezziImport p = PrezziRigaImport(RegoleRiga::Di(ContestoDaGlobali()), h, art, c.q);
    EXPECT_NEAR(p.PREZZ_ACQU.comeDouble(), c.acquisto, 1e-9);
    EXPECT_NEAR(p.SCON_RICAR, c.sconto, 1e-9);
    EXPECT_NEAR(p.PREZZ_VEND.comeDouble(), c.vendita, 1e-9);
    EXPECT_NEAR(p.PREZZ_SCONT.comeDouble(), c.scontato, 1e-9);
    EXPECT_NEAR(p.PREZZ_IVATO.comeDouble(), c.ivato, 1e-9);
    EXPECT_NEAR(p.PREZZ_ORIG.comeDouble(), 8, 1e-9);
    EXPECT_NEAR(p.PREZZ_SCRC.comeDouble(), c.vendita - c.q * c.acquisto, 1e-9);
  }
  // In the import: "Anche Prezzi" writes them.
  CnfDC = false;
  esegui("UPDATE anni.tbConf1 SET PREZZI = 1");
  const QString path = file("ORDINE.TXT", "A1;3\r\n");
  boxes->answer(vbOK, "1/1");
  importa(path);
  EXPECT_EQ(valore(QString("SELECT PREZZ_VEND FROM moviment.tbMovvPR WHERE NUMERO_DOC = %1").arg(testata)).toDouble(), 27.0);
  EXPECT_EQ(valore(QString("SELECT PREZZ_IVATO FROM moviment.tbMovvPR WHERE NUMERO_DOC = %1").arg(testata)).toDouble(), 32.94);
}

}  // namespace
