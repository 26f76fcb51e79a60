// The order schedule: which rows its filters, searches and sorts list (a date column
// by its real date, "Evase" the fulfilled rows, typed quotes as values), and the window
// as a user opens it from the menu: both sides at once, each holding only its own
// tool, the modes, the narrowing to the selected row's party and the print.
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QTest>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "platform/forms/Modal.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "parties/windows/frmVAgend.h"
#include "platform/sys/Paths.h"
#include "stock/windows/frmIArt.h"
#include "tests/support/FileGrande.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/TenutaRighe.h"
#include "warehouse/engine/MdScadOrd.h"
#include "warehouse/windows/frmScadOrd/VisScadOrd.h"
#include "warehouse/windows/frmScadOrd/frmScadOrd.h"
#include "warehouse/windows/frmScadOrd/frmScadOrd1.h"

using namespace morvo;

namespace {

class ScadOrdTest : public test::SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    // two open orders of two customers and a fulfilled one; a row delivered already
    for (const char* t : {"tbMovvOC", "tbMovOC", "tbMovvOF", "tbMovOF"}) eseguiIn("MOVIMENT", QString("DELETE FROM %1").arg(t));
    eseguiIn("MOVIMENT",
             "INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, DATA, CODICE_CF, NOMIN_CF, DEPOSITO, RUNDOC, RIFERIM, CODICE_PAG) VALUES "
             "(9001, '101', '010324', 1, 'ALFA SRL', 0, 0, 'RIF''A', 1), (9002, '102', '050324', 2, 'BETA SPA', 0, 0, 'RIF B', 1), "
             "(9003, '103', '060324', 1, 'ALFA SRL', 0, 1, NULL, 1)");
    eseguiIn("MOVIMENT",
             "INSERT INTO tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA2, QUANTITA, QUANTITA1, QUANTITA3, DATACONS, RUN, ESCL) VALUES "
             "(9001, 11, 'A1', 'PRIMO', 10, 10, 5, 0, '311223', 0, 0), (9001, 12, 'A2', 'SECONDO', 4, 4, 0, 2, '010124', 0, 0), "
             "(9002, 13, 'B1', 'TERZO', 3, 0, 0, 0, '150224', 1, 0), (9002, 14, 'B2', 'QUARTO', 6, 6, 0, 0, '200224', 0, 0), "
             "(9003, 15, 'C1', 'QUINTO', 1, 1, 0, 0, '010324', 0, 0)");
  }
  void TearDown() override {
    SetModalHook(nullptr);
    SatellitiTest::TearDown();
  }
  QStringList codici(const CondizioneSql& q) {
    auto m = connect("MOVIMENT");
    const db::Result r = m->execute(q.sql, q.params);
    QStringList out;
    for (int i = 0; i < r.rows(); ++i) out << r.text(i, 1).trimmed();
    return out;
  }
  QStringList codici(frmScadOrd* w) {
    QStringList out;
    const auto& rs = w->DatSO->Recordset();
    if (!rs || rs->RecordCount() == 0) return out;
    for (int i = 1; i <= rs->RecordCount(); ++i) out << w->GridSO->CellText(i, 1).trimmed();
    return out;
  }
  void apriMenu() {
    Principale::CancellaAzioni();
    RegistraScadOrd();
    main = new Principale;
    CollForm.Add(main, "Zero");
    main->Load();
    main->show();
    eventi();
  }
  Tool* menu(const char* band, const char* tool) { return main->MainBar()->FindTool(band, tool); }
  frmScadOrd* apri(const char* tool, const char* key) {
    if (!main) apriMenu();
    Tool* t = menu("Morvo", tool);
    EXPECT_TRUE(t && t->Enabled()) << tool;
    if (!t) return nullptr;
    t->Click();
    eventi();
    return qobject_cast<frmScadOrd*>(CollForm.Find(key));
  }
};

TEST_F(ScadOrdTest, TheFiltersSearchesAndSortsListTheRowsTheyName) {
  const ContestoDitta ditta = ContestoDaGlobali();
  struct Caso {
    const char* nome;
    std::function<void(FiltriScad&)> imposta;
    QStringList attesi;
  } casi[] = {
      {"the open rows of the open orders, by party", [](FiltriScad&) {}, {"A1", "A2", "B2"}},
      // the text "010124" comes before "311223"; the dates do not
      {"the delivery date sorts by the date", [](FiltriScad& f) { f.colonna = 9; }, {"A1", "A2", "B2"}},
      {"the order date sorts by the date", [](FiltriScad& f) { f.colonna = 17; }, {"A1", "A2", "B2"}},
      {"the description sorts as text", [](FiltriScad& f) { f.colonna = 2; }, {"A1", "B2", "A2"}},
      {"a unit heading leaves the order", [](FiltriScad& f) { f.colonna = 3; }, {"A1", "A2", "B2"}},
      {"\"Evase\" lists the fulfilled rows", [](FiltriScad& f) { f.statoRighe = StatoRigheScad::Evase; }, {"B1"}},
      {"\"Da ...!\" the rows with a quantity to deliver", [](FiltriScad& f) { f.statoRighe = StatoRigheScad::DaEvadere; }, {"A1"}},
      {"in mode 2 the quantity to produce counts",
       [](FiltriScad& f) {
         f.statoRighe = StatoRigheScad::DaEvadere;
         f.modo = ModoScad::Commessa;
       },
       {"A2"}},
      {"fulfilled orders", [](FiltriScad& f) { f.ordiniEvasi = true; }, {"C1"}},
      {"a typed quote is a value", [](FiltriScad& f) { f.cercaRiferimento = "rif'a"; }, {"A1", "A2"}},
      {"a quote that names nothing", [](FiltriScad& f) { f.cercaRiferimento = "x' OR '1'='1"; }, {}},
      {"the selected row's party", [](FiltriScad& f) { f.parteRiga = 2; }, {"B2"}},
      {"the delivery dates", [](FiltriScad& f) {
         f.dal = QDate(2024, 1, 1);
         f.al = QDate(2024, 1, 31);
       }, {"A2"}},
      {"a percent sign typed matches only itself", [](FiltriScad& f) { f.cercaCodice = "%"; }, {}},
      {"an article code prefix", [](FiltriScad& f) { f.cercaCodice = "a"; }, {"A1", "A2"}},
      {"the order's internal key", [](FiltriScad& f) { f.cercaNumeroDoc = 9002; }, {"B2"}},
  };
  for (const Caso& c : casi) {
    FiltriScad f;
    c.imposta(f);
    EXPECT_EQ(codici(QueryScadOrd(ditta, f)), c.attesi) << c.nome;
  }
  EXPECT_FALSE(ColonnaOrdinabileScad(5));
  EXPECT_TRUE(ColonnaOrdinabileScad(9));
  // in mode 3 the text columns sorted by lead the rows of the documents made
  QString campo;
  FiltriScad f;
  f.modo = ModoScad::DdtScarico;
  f.colonna = 11;
  QueryScadOrd(ditta, f, nullptr, &campo);
  EXPECT_EQ(campo, QString("NOTE"));
  f.colonna = 9;
  QueryScadOrd(ditta, f, nullptr, &campo);
  EXPECT_TRUE(campo.isEmpty());
}

TEST_F(ScadOrdTest, BothSidesOpenTogetherAndEachGivesBackOnlyItsOwnTool) {
  frmScadOrd* oc = apri("Scadenzario Ordini Cliente", "Tremilacinq");
  ASSERT_TRUE(oc);
  frmScadOrd* of = apri("Scadenzario Ordini Fornitore", "Tremilaseic");
  ASSERT_TRUE(of);
  EXPECT_NE(oc, of);
  EXPECT_EQ(of->OCOF, 1);
  for (const char* t : {"Scadenzario Ordini Cliente", "Scadenzario Ordini Fornitore"}) {
    EXPECT_FALSE(menu("Morvo", t)->Enabled()) << t;
    if (Tool* z = menu("zToolbar1", t)) EXPECT_FALSE(z->Enabled()) << t;
  }
  // the supplier side has one mode and no print
  EXPECT_FALSE(of->Strumento("ModDDT")->Visible());
  EXPECT_FALSE(of->Strumento("Simulation")->Visible());
  EXPECT_FALSE(of->Strumento("Stampa")->Enabled());
  EXPECT_FALSE(of->Text2->isVisibleTo(of));
  EXPECT_EQ(of->Modo(), ModoScad::Ddt);
  EXPECT_EQ(of->DBCombo1->ItemValue(of->DBCombo1->currentIndex()).toInt(), 3);
  EXPECT_EQ(oc->DBCombo1->ItemValue(oc->DBCombo1->currentIndex()).toInt(), 5);
  EXPECT_EQ(oc->MaskEdBox1->Text(), QString("01-01-24"));
  EXPECT_EQ(oc->MaskEdBox2->Text(), QString("15-03-24"));
  // the lists start empty
  EXPECT_EQ(oc->DatSO->Recordset()->RecordCount(), 0);
  // the search boxes stand right below the conditions, the party's name below the list
  for (frmScadOrd* w : {oc, of}) {
    const QWidget* row = w->MaskEdBox22->parentWidget();
    EXPECT_LT(row->geometry().top() - w->Frame1->geometry().bottom(), w->MaskEdBox22->height() / 2) << w->OCOF;
    EXPECT_GT(w->LabelCF->geometry().top(), w->GridSO->geometry().bottom()) << w->OCOF;
  }
  oc->Uscita();
  eventi();
  EXPECT_TRUE(menu("Morvo", "Scadenzario Ordini Cliente")->Enabled());
  EXPECT_FALSE(menu("Morvo", "Scadenzario Ordini Fornitore")->Enabled());
  EXPECT_FALSE(CollForm.Contains("Tremilacinq"));
  EXPECT_TRUE(CollForm.Contains("Tremilaseic"));
}

TEST_F(ScadOrdTest, TheListKeepsToTheSelectedPartyUnlessAllAndSortsByHeading) {
  frmScadOrd* w = apri("Scadenzario Ordini Cliente", "Tremilacinq");
  ASSERT_TRUE(w);
  w->MaskEdBox1->SetText("01-12-23");
  Tool* applica = w->Strumento("Applica");
  EXPECT_TRUE(applica->Checked());
  applica->Click();
  eventi();
  EXPECT_FALSE(applica->Checked());
  EXPECT_EQ(codici(w), (QStringList{"A1", "A2", "B2"}));
  // with a row selected the list narrows to its party
  applica->Click();
  eventi();
  EXPECT_EQ(codici(w), (QStringList{"A1", "A2"}));
  w->Strumento("All")->Click();
  eventi();
  EXPECT_TRUE(applica->Checked());
  EXPECT_FALSE(w->Strumento("Blocca")->Enabled());
  applica->Click();
  eventi();
  EXPECT_EQ(codici(w), (QStringList{"A1", "A2", "B2"}));
  w->GridSO->horizontalHeader()->sectionClicked(2);
  eventi();
  EXPECT_EQ(codici(w), (QStringList{"A1", "B2", "A2"}));
  // The order in words, the heading's own; no clause of the statement.
  EXPECT_EQ(w->LabelORD->text(), DizionMsg(9077).arg(w->GridSO->Column(2).Caption));
  EXPECT_FALSE(w->LabelORD->toolTip().contains("SELECT"));
  // a quantity heading leaves the list as it is
  w->GridSO->horizontalHeader()->sectionClicked(5);
  eventi();
  EXPECT_EQ(codici(w), (QStringList{"A1", "B2", "A2"}));
  // a second click on the chosen mode changes nothing; mode 3 shows its quantities
  w->Strumento("ModDDT")->Click();
  EXPECT_TRUE(w->Strumento("ModDDT")->Checked());
  w->Strumento("ModDDTS")->Click();
  eventi();
  EXPECT_EQ(w->Modo(), ModoScad::DdtScarico);
  EXPECT_FALSE(w->Strumento("ModDDT")->Checked());
  EXPECT_EQ(w->GridSO->Column(6).DataField, QString("QTA_SCAR"));
  EXPECT_TRUE(w->GridSO->Column(7).Visible);
  EXPECT_FALSE(w->Strumento("All")->Checked());
  EXPECT_FALSE(w->Strumento("All")->Enabled());
  EXPECT_TRUE(w->Strumento("Blocca")->Enabled());
  EXPECT_EQ(w->DBCombo1->ItemValue(w->DBCombo1->currentIndex()).toInt(), 26);
  w->Strumento("ModCOM")->Click();
  eventi();
  EXPECT_EQ(w->GridSO->Column(6).DataField, QString("QUANTITA3"));
  EXPECT_FALSE(w->GridSO->Column(21).Visible);
  EXPECT_TRUE(w->Check888->isEnabled());
  // "Inverti Q.tà" on the listed rows: the first has a quantity, so all go to 0; then
  // all take their open quantity; the fulfilled row is left alone
  w->Strumento("ModDDT")->Click();
  eventi();
  const auto consegna = [&] {
    QStringList out;
    auto m = connect("MOVIMENT");
    const db::Result r = m->execute("SELECT CODICE, QUANTITA1 FROM tbMovvOC ORDER BY SQZ");
    for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0).trimmed() + "=" + QString::number(r.value(i, 1).toDouble());
    return out;
  };
  w->Strumento("Inverti Q.tà")->Click();
  eventi();
  EXPECT_EQ(consegna(), (QStringList{"A1=0", "A2=0", "B1=0", "B2=0", "C1=0"}));
  w->Strumento("Inverti Q.tà")->Click();
  eventi();
  EXPECT_EQ(consegna(), (QStringList{"A1=10", "A2=4", "B1=0", "B2=6", "C1=0"}));
  EXPECT_EQ(codici(w).size(), 3);
  // the filters back to their defaults keep the dates
  w->Combo2->setCurrentIndex(2);
  w->DefaultFiltri();
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
  EXPECT_EQ(w->MaskEdBox1->Text(), QString("01-12-23"));
}

TEST_F(ScadOrdTest, ThePrintShowsTheListOrSaysThereIsNothing) {
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  frmScadOrd* w = apri("Scadenzario Ordini Cliente", "Tremilacinq");
  ASSERT_TRUE(w);
  int scelta = 1;
  SetModalHook([&](QDialog* d) {
    if (auto* s = qobject_cast<frmSqlXX*>(d)) {
      s->Opt[scelta - 1]->setChecked(true);
      s->hide();
    } else {
      d->close();
    }
  });
  boxes->answer(vbOK, msg(5));
  w->StampaScad();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  w->Strumento("All")->Click();
  w->Strumento("Applica")->Click();
  eventi();
  for (scelta = 1; scelta <= 2; ++scelta) {
    w->StampaScad();
    eventi();
    const auto aperte = AnteprimeAperte();
    ASSERT_EQ(aperte.size(), 1) << scelta;
    aperte.first()->close();
    eventi();
  }
}

TEST_F(ScadOrdTest, APickingFileFillsTheOpenRowsEarliestFirstOrIsRefusedWhole) {
  const ContestoDitta ditta = ContestoDaGlobali();
  // three open rows of one article in order 9001, due on different dates
  eseguiIn("MOVIMENT",
           "INSERT INTO tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA2, QUANTITA, QUANTITA1, DATACONS, RUN, ESCL) VALUES "
           "(9001, 21, 'P1', 'SECONDA', 4, 4, 0, '150324', 0, 0), (9001, 21, 'P1', 'PRIMA', 3, 3, 0, '100324', 0, 0), "
           "(9001, 21, 'P1', 'TERZA', 5, 5, 0, '200324', 0, 0)");
  const auto quantita = [&](const char* codice) {
    QStringList out;
    auto m = connect("MOVIMENT");
    const db::Result r = m->execute("SELECT QUANTITA1 FROM tbMovvOC WHERE CODICE = $1 ORDER BY SQZ", {codice});
    for (int i = 0; i < r.rows(); ++i) out << QString::number(r.value(i, 0).toDouble());
    return out;
  };
  ImpostazioniPicking sep;
  sep.separatore = ";";
  struct Caso {
    const char* nome;
    ImpostazioniPicking imp;
    QStringList file;
    QStringList p1;       // the rows of P1 after, in their order
    QString log;          // what the log holds ("" nothing)
  } casi[] = {
      {"an excess is logged with the last row's description", sep, {"9001;P1;15"}, {"4", "3", "5"}, "TERZA"},
      {"an exact sum logs nothing", sep, {"9001;P1;12"}, {"4", "3", "5"}, ""},
      {"earliest first", sep, {"9001;P1;5"}, {"2", "3", "0"}, ""},
      {"blank and zero quantities are skipped", sep, {"9001;P1;", "9001;P1;0", ";P1;3", "9001;P1;1"}, {"0", "1", "0"}, ""},
      {"the leading lines are not counted",
       [] {
         ImpostazioniPicking i;
         i.separatore = ";";
         i.dopoRec = 2;
         return i;
       }(),
       {"ORDINE;CODICE;Q", "--", "9001;P1;1", "9001;NESSUNO;2"}, {"0", "1", "0"}, "[  2] NESSUNO"},
      {"fixed columns",
       [] {
         ImpostazioniPicking i;
         i.inizRif = 1;
         i.inizCod = 7;
         i.inizQta = 15;
         return i;
       }(),
       {"9001  P1      4,5"}, {"1.5", "3", "0"}, ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    eseguiIn("MOVIMENT", "UPDATE tbMovvOC SET QUANTITA1 = 0 WHERE CODICE = 'P1'");
    LetturaPicking l;
    ASSERT_TRUE(LeggiPicking(ContestoDaGlobali(), c.imp, c.file, l)) << l.errore.toStdString();
    auto m = connect("MOVIMENT");
    EsitoPicking out;
    ASSERT_EQ(ApplicaPicking(*m, ditta, 0, ModoScad::Ddt, false, l.righe, out), 0) << out.errore.sezione.toStdString();
    EXPECT_EQ(quantita("P1"), c.p1);
    if (c.log.isEmpty())
      EXPECT_TRUE(out.log.isEmpty()) << out.log.toStdString();
    else
      EXPECT_TRUE(out.log.contains(c.log)) << out.log.toStdString();
  }
  // a bad line 7 refuses the file, names line 7 and changes nothing, not even the reset
  eseguiIn("MOVIMENT", "UPDATE tbMovvOC SET QUANTITA1 = 2 WHERE CODICE = 'B2'");
  for (const QString& cattiva : {QString("9001;P1;abc"), QString("9001;P1;-1"), QString("X9;P1;1"), QString("9001;P1")}) {
    QStringList file;
    for (int i = 1; i <= 8; ++i) file << (i == 7 ? cattiva : QString("9001;P1;1"));
    LetturaPicking l;
    EXPECT_FALSE(LeggiPicking(ContestoDaGlobali(), sep, file, l)) << cattiva.toStdString();
    EXPECT_TRUE(l.errore.contains("7")) << l.errore.toStdString();
    EXPECT_TRUE(l.errore.contains(cattiva));
    EXPECT_TRUE(l.righe.isEmpty());
  }
  EXPECT_EQ(quantita("B2"), QStringList{"2"});
  // the reset clears the rows of the orders the file does not name
  LetturaPicking l;
  ASSERT_TRUE(LeggiPicking(ContestoDaGlobali(), sep, {"9001;P1;1"}, l));
  auto m = connect("MOVIMENT");
  EsitoPicking out;
  ASSERT_EQ(ApplicaPicking(*m, ditta, 0, ModoScad::Ddt, true, l.righe, out), 0);
  EXPECT_EQ(quantita("B2"), QStringList{"0"});
  EXPECT_EQ(quantita("A1"), QStringList{"0"});
  // line numbers above 999 are shown whole
  QStringList lungo;
  for (int i = 0; i < 1000; ++i) lungo << "9001;NESSUNO;1";
  ASSERT_TRUE(LeggiPicking(ContestoDaGlobali(), sep, lungo, l));
  ASSERT_EQ(ApplicaPicking(*m, ditta, 0, ModoScad::Ddt, false, l.righe, out), 0);
  EXPECT_EQ(out.voci, 1000);
  EXPECT_TRUE(out.log.contains("[1000] NESSUNO"));
  EXPECT_FALSE(out.log.contains(DizionMsg(kPickingAltreVoci).left(10)));
  // beyond the lines the log lists, the rest are counted, not listed
  for (int i = 0; i < 250; ++i) lungo << "9001;NESSUNO;1";
  ASSERT_TRUE(LeggiPicking(ContestoDaGlobali(), sep, lungo, l));
  ASSERT_EQ(ApplicaPicking(*m, ditta, 0, ModoScad::Ddt, false, l.righe, out), 0);
  EXPECT_EQ(out.voci, 1250);
  EXPECT_TRUE(out.log.contains(QString("[%1] NESSUNO").arg(kVociLogPicking)));
  EXPECT_FALSE(out.log.contains(QString("[%1] NESSUNO").arg(kVociLogPicking + 1)));
  EXPECT_TRUE(out.log.endsWith(DizionMsg(kPickingAltreVoci).arg(250))) << out.log.right(200).toStdString();
}

// Bad and awkward picking files, read from disk as the import reads them: a refusal
// names its line and field in the program's words (never the server's), the
// encodings read right, the numbers read as a box reads them.
TEST_F(ScadOrdTest, BadPickingFilesAreRefusedAtTheirLineAndField) {
  QTemporaryDir dir;
  ImpostazioniPicking sep;
  sep.separatore = ";";
  const auto campo = [](int riga, int motivo, const char* nome, const QString& dettaglio = QString()) {
    return RifiutoFile{riga, motivo, QString::fromLatin1(nome), dettaglio}.testo(ContestoDaGlobali());
  };
  const struct {
    const char* nome;
    QByteArray file;
    QString errore;  // empty: read, its first line as below
    const char* codice;
    double qta;
  } casi[] = {
      {"NUL in a code", QByteArray("9001;P1;1\r\n9001;PF-ST\0X;2\r\n", 27), campo(2, kCampoControllo, "CODICE", "U+0000"), "", 0},
      {"a control character in a quantity", "9001;P1;\x07" "1\r\n", campo(1, kCampoControllo, "QUANTITA1", "U+0007"), "", 0},
      {"UTF-8 without its mark", "9001;PERCH\xC3\x89\xE2\x82\xAC;1\r\n", {}, "PERCHÉ€", 1},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "9001;PERCH\xC3\x89\xE2\x82\xAC;1\r\n", {}, "PERCHÉ€", 1},
      {"Windows-1252", "9001;PERCH\xC9-\x80;1\r\n", {}, "PERCHÉ-€", 1},
      {"a 10,000-character code", "9001;" + QByteArray(10000, 'X') + ";1\r\n", campo(1, kCampoLungo, "CODICE", "15"), "", 0},
      {"a truncated last line", "9001;P1;1\r\n9001;P", campo(2, kUltimaTroncata, ""), "", 0},
      {"1e308", "9001;P1;1e308\r\n", campo(1, kCampoTroppoGrande, "QUANTITA1"), "", 0},
      {"a reference beyond 32 bits", "99999999999;P1;1\r\n", campo(1, kCampoTroppoGrande, "NUMERO_DOC"), "", 0},
      {"-0 is a zero quantity, passed over", "9001;P1;-0\r\n9001;P2;2\r\n", {}, "P2", 2},
      {"1.234.567,89", "9001;P1;1.234.567,89\r\n", {}, "P1", 1234567.89},
      {"NaN", "9001;P1;NaN\r\n", DizionMsg(9552).arg(1).arg("9001;P1;NaN"), "", 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString path = dir.filePath("picking.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.file);
    f.close();
    LetturaPicking l;
    bool letto = false;
    const bool ok = LeggiFilePicking(ContestoDaGlobali(), path, sep, {}, l, &letto);
    ASSERT_TRUE(letto);
    if (c.errore.isEmpty()) {
      ASSERT_TRUE(ok) << l.errore.toStdString();
      ASSERT_FALSE(l.righe.isEmpty());
      EXPECT_EQ(l.righe[0].codice, QString::fromUtf8(c.codice));
      EXPECT_DOUBLE_EQ(l.righe[0].quantita, c.qta);
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(l.righe.isEmpty());
    EXPECT_EQ(l.errore, c.errore);
  }
}

// A picking file of 200 MB with a bad last line: refused at that line, nothing kept,
// in memory that does not grow with the file.
TEST_F(ScadOrdTest, ALargePickingFileWithABadLastLineIsRefusedInBoundedMemory) {
  if (test::MisuraInUnFiglio()) return;
  QTemporaryDir dir;
  const QString path = dir.filePath("grande.txt");
  const QByteArray riga = "9001;ARTICOLO-LUNG;12.5;UNA NOTA IN FONDO ALLA RIGA CHE IL PICKING NON LEGGE\r\n";
  ASSERT_TRUE(test::ScriviFileGrande(path, 200ll << 20, riga, "9001;P1;1e308\r\n"));
  const qint64 righe = QFileInfo(path).size() / riga.size() + 1;
  ImpostazioniPicking sep;
  sep.separatore = ";";
  LetturaPicking l;
  const test::PiccoMemoria picco;
  EXPECT_FALSE(LeggiFilePicking(ContestoDaGlobali(), path, sep, {}, l));
  EXPECT_LT(picco.oltre(), 300ll << 20);
  EXPECT_EQ(l.errore, (RifiutoFile{righe, kCampoTroppoGrande, QStringLiteral("QUANTITA1"), {}}.testo(ContestoDaGlobali())));
  EXPECT_TRUE(l.righe.isEmpty());
}

// A good picking file of 64 MB: checked, then applied through the run's table, its
// lines never all in memory at once (kept, its 1.5 million lines take some 150 MB; the
// walk stays near 15 MB whatever the file's size).
TEST_F(ScadOrdTest, ALargeGoodPickingFileIsAppliedInBoundedMemory) {
  if (test::MisuraInUnFiglio()) return;
  const ContestoDitta ditta = ContestoDaGlobali();
  eseguiIn("MOVIMENT",
           "INSERT INTO tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA2, QUANTITA, QUANTITA1, QUANTITA3, DATACONS, RUN, ESCL) VALUES "
           "(9001, 16, 'GRANDE', 'MOLTI', 1e9, 1e9, 0, 0, '010124', 0, 0), (9001, 17, 'GRANDE', 'MOLTI DOPO', 1e9, 3, 0, 0, '020124', 0, 0)");
  QTemporaryDir dir;
  const QString path = dir.filePath("grande.txt");
  const QByteArray riga = "9001;grande;1;NOTA CHE IL PICKING NON LEGGE\r\n";
  // the last line without its end, whole: it counts
  ASSERT_TRUE(test::ScriviFileGrande(path, 64ll << 20, riga, "9001;A2;1"));
  const qint64 righe = (QFileInfo(path).size() - 9) / riga.size();
  ImpostazioniPicking sep;
  sep.separatore = ";";
  const auto quantita = [&](const char* codice) {
    QStringList q;
    const db::Result r = connect("MOVIMENT")->execute("SELECT QUANTITA1 FROM tbMovvOC WHERE CODICE = $1 ORDER BY SQZ", {codice});
    for (int i = 0; i < r.rows(); ++i) q << QString::number(r.value(i, 0).toDouble(), 'f', 0);
    return q;
  };
  LetturaPicking l;
  EsitoPicking out;
  auto m = connect("MOVIMENT");
  const test::PiccoMemoria picco;
  ASSERT_TRUE(LeggiFilePicking(ContestoDaGlobali(), path, sep, {}, l, nullptr, false)) << l.errore.toStdString();
  EXPECT_TRUE(l.righe.isEmpty());
  EXPECT_EQ(l.valide, righe + 1);
  ASSERT_EQ(ApplicaPicking(*m, ditta, 0, ModoScad::Ddt, false, PercorsoFilePicking(ContestoDaGlobali(), path, sep), out), 0) << out.errore.sezione.toStdString();
  EXPECT_LT(picco.oltre(), 80ll << 20);
  // every line placed on the earliest row, in full; the other row and article as they were
  EXPECT_TRUE(out.log.isEmpty()) << out.log.left(500).toStdString();
  EXPECT_EQ(quantita("GRANDE"), (QStringList{QString::number(righe), "0"}));
  EXPECT_EQ(quantita("A2"), QStringList{"1"});
  EXPECT_EQ(quantita("A1"), QStringList{"5"});
}

TEST_F(ScadOrdTest, TheImportToolAppliesAGoodFileWholeAndNothingOfABadOrBlockedOne) {
  // the settings row of the production settings: separated, one heading line, the reset
  // and the file deleted after the import
  eseguiIn("PRODUZ", "UPDATE tbConf SET SEPARAT = ';', INIZRIF = 0, INIZCOD = 0, INIZQTA = 0, DOPOREC = 1, CANCFILE = 1, RESETFLD = 1");
  const QString path = "C:\\MORVOW\\CONDIVISA\\PICKING.TXT";
  frmScadOrd* w = apri("Scadenzario Ordini Cliente", "Tremilacinq");
  ASSERT_TRUE(w);
  // the quantity to produce of mode 2 is not imported
  EXPECT_TRUE(w->Strumento("Import")->Enabled());
  w->Strumento("ModCOM")->Click();
  EXPECT_FALSE(w->Strumento("Import")->Enabled());
  w->Strumento("ModDDT")->Click();
  ASSERT_TRUE(w->Strumento("Import")->Enabled());
  QString nota;
  modale([&](QDialog* d) {
    if (auto* n = qobject_cast<frmVAgend*>(d)) {
      nota = n->RichTextBox1->toPlainText();
      d->close();
      return;
    }
    auto* f = qobject_cast<frmIArt*>(d);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Check1->isVisible() && f->Check1->isChecked());
    EXPECT_FALSE(f->ActiveBarPrc->Bands("Principale")->Tools("Anche Prezzi")->Enabled());
    EXPECT_FALSE(f->ActiveBarPrc->Bands("Principale")->Tools("Crea Articoli")->Enabled());
    EXPECT_FALSE(f->MaskEdBox5->isEnabled());
    f->Text1->SetText(path);
    f->ActiveBarPrc->Bands("Principale")->Tools("Conferma")->Click();
  });
  const auto stato = [&] {
    return connect("MOVIMENT")->execute("SELECT string_agg(concat_ws(':', CODICE, QUANTITA1), ' ' ORDER BY SQZ) FROM tbMovvOC").text(0, 0);
  };
  const auto importa = [&](const QByteArray& testo, const QString& box) {
    writeFile(path, testo);
    nota.clear();
    boxes->answer(vbOK, box);
    w->Strumento("Import")->Click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0) << box.toStdString();
  };
  struct Caso {
    const char* nome;
    QByteArray file;
    QString box;      // what the box that ends it says
    QString dopo;     // the rows after
    bool resta;       // the file is still there
  } casi[] = {
      // line 3 is refused whole: not even the reset, which would clear A1, is made
      {"a bad line", "RIF;COD;QTA\r\n9001;A2;3\r\n9001;A2;tre\r\n", "9001;A2;tre",
       "A1:5 A2:0 B1:0 B2:0 C1:0", true},
      {"a good file", "RIF;COD;QTA\r\n9001;A2;3\r\n9001;XX;1\r\n9002;B2;\r\n", "2/3",
       "A1:0 A2:3 B1:0 B2:0 C1:0", false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    importa(c.file, c.box);
    EXPECT_EQ(stato(), c.dopo);
    EXPECT_EQ(sys::FileExists(path), c.resta);
  }
  // the article without an open row went to the log, shown in the notes window
  EXPECT_TRUE(nota.contains("XX")) << nota.toStdString();
  EXPECT_TRUE(nota.contains(msg(9551))) << nota.toStdString();
  // an open row held at another workstation stops the reset, naming the holder; the
  // file stays for the next try
  eseguiIn("MOVIMENT", "UPDATE tbMovvOC SET QUANTITA1 = 2 WHERE CODICE = 'B2'");
  {
    db::ConnectionInfo bi = info("MOVIMENT");
    bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    test::TenutaRighe b(bi, "tbMovvOC", "CODICE = $1", {QString("B2")});
    importa("RIF;COD;QTA\r\n9001;A2;1\r\n", "BIANCHI");
  }
  EXPECT_EQ(stato(), "A1:0 A2:3 B1:0 B2:2 C1:0");
  EXPECT_TRUE(sys::FileExists(path));
  modale(nullptr);
  w->close();
  eventi();
}

TEST_F(ScadOrdTest, EvasioneSimulatesWithoutWritingAsksFirstAndTheGridTakesTypedQuantities) {
  frmScadOrd* w = apri("Scadenzario Ordini Cliente", "Tremilacinq");
  ASSERT_TRUE(w);
  w->Strumento("All")->Click();
  w->Strumento("Applica")->Click();
  eventi();
  const auto stato = [&] {
    auto m = connect("MOVIMENT");
    return m->execute("SELECT string_agg(concat_ws(':', CODICE, QUANTITA, QUANTITA1, RUN), ' ' ORDER BY SQZ) FROM tbMovvOC").text(0, 0) +
           " " + m->execute("SELECT string_agg(concat_ws(':', NUMERO_DOC, RUNDOC), ' ' ORDER BY NUMERO_DOC) FROM tbMovOC").text(0, 0);
  };
  const QString prima = stato();
  // "Simulation" lists the one document (order 101 of ALFA SRL, the only row with a
  // quantity to deliver) and writes nothing
  w->Strumento("Simulation")->Click();
  boxes->answer(vbOK, msg(9652));
  w->Strumento("Evasione")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(stato(), prima);
  // without it the run asks first; No stops it, with nothing written
  w->Strumento("Simulation")->Click();
  boxes->answer(vbNo, msg(1562));
  w->Strumento("Evasione")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(stato(), prima);

  // a quantity typed in the list is saved into the order row; a text is refused
  DataGrid* g = w->GridSO;
  const auto scrivi = [&](int row, int col, const QString& testo) {
    const QModelIndex i = g->model()->index(row, col);
    g->setFocus();
    g->setCurrentIndex(i);
    eventi();
    g->edit(i);
    eventi();
    // a number is typed into a spin box, a text into a line
    QWidget* e = QApplication::focusWidget();
    if (auto* n = qobject_cast<QAbstractSpinBox*>(e))
      n->selectAll();
    else if (auto* t = qobject_cast<QLineEdit*>(e))
      t->selectAll();
    else
      return false;
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
    eventi();
    return true;
  };
  const auto q1 = [&](const char* codice) {
    return connect("MOVIMENT")->execute("SELECT QUANTITA1 FROM tbMovvOC WHERE CODICE = $1", {codice}).value(0, 0).toDouble();
  };
  // the list keeps to the dates of the panel: A1, due in the year before, is not shown
  ASSERT_EQ(g->CellText(1, 1).trimmed(), "A2");
  ASSERT_TRUE(scrivi(0, 6, "3"));
  EXPECT_DOUBLE_EQ(q1("A2"), 3);
  ASSERT_TRUE(scrivi(0, 6, "x"));
  EXPECT_DOUBLE_EQ(q1("A2"), 3);
  // the open quantity is typed only while "Edit" is checked
  EXPECT_FALSE(scrivi(0, 5, "9") && connect("MOVIMENT")->execute("SELECT QUANTITA FROM tbMovvOC WHERE CODICE = 'A2'").value(0, 0).toDouble() == 9);
  w->Strumento("Edit")->Click();
  eventi();
  ASSERT_TRUE(scrivi(0, 5, "9"));
  EXPECT_DOUBLE_EQ(connect("MOVIMENT")->execute("SELECT QUANTITA FROM tbMovvOC WHERE CODICE = 'A2'").value(0, 0).toDouble(), 9);
  w->close();
  eventi();
}

// "Evasione" with "All": an order another workstation holds is told by its number and
// its holder, in the program's words; once it is free the run's closing message names
// the delivery note it made.
TEST_F(ScadOrdTest, TheRunsClosingMessageNamesItsDocumentsAndTheOrderItCouldNotFulfil) {
  // order 101 as the order window makes it: its cause, its row on a demo article
  eseguiIn("MOVIMENT", "UPDATE tbMovOC SET CODICE_CAUS = 25, TIPO_CAUS = 'X', CLFR_CAUS = 'C', CNT = 1 WHERE NUMERO_DOC = 9001");
  const QVariant vite = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'CM-VITE-M10X40'");
  eseguiIn("MOVIMENT", "UPDATE tbMovvOC SET NUMERO = $1, CODICE = 'CM-VITE-M10X40', UNITA_MIS1 = 'PZ.', VALUTA = 1, CODICE_IVA = 22 "
                       "WHERE NUMERO_DOC = 9001 AND CODICE = 'A1'",
           {vite});
  frmScadOrd* w = apri("Scadenzario Ordini Cliente", "Tremilacinq");
  ASSERT_TRUE(w);
  w->Strumento("All")->Click();
  w->Strumento("Applica")->Click();
  eventi();
  const QString bolle = "tbMov" + AnnoSfx;  // the year's delivery notes
  const int note = valoreIn("BOLLE", "SELECT count(*) FROM " + bolle).toInt();
  const int numero = valoreIn("BOLLE", "SELECT COALESCE(max(NUMERO), 0) + 1 FROM " + bolle).toInt();
  {
    db::ConnectionInfo bi = info("MOVIMENT");
    bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    test::TenutaRighe b(bi, "tbMovvOC", "NUMERO_DOC = $1", {9001});
    boxes->answer(vbYes, msg(1562));
    boxes->answer(vbYes, msg(531));
    boxes->answer(vbOK, msg(9658).arg("101", msg(87) + " (BIANCHI - PC-MAGAZZINO)"));
    w->Strumento("Evasione")->Click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
  }
  EXPECT_EQ(valoreIn("BOLLE", "SELECT count(*) FROM " + bolle).toInt(), note);
  boxes->answer(vbYes, msg(1562));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbOK, msg(43) + "\n\n" + msg(970) + QString::number(numero) + "]");
  w->Strumento("Evasione")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valoreIn("BOLLE", "SELECT count(*) FROM " + bolle).toInt(), note + 1);
  w->close();
  eventi();
}

TEST_F(ScadOrdTest, TheRowDetailShowsTheRowAndSavesWhatIsTypedIntoIt) {
  frmScadOrd* w = apri("Scadenzario Ordini Cliente", "Tremilacinq");
  ASSERT_TRUE(w);
  w->Strumento("All")->Click();
  w->Strumento("Applica")->Click();
  eventi();
  ASSERT_EQ(w->GridSO->CellText(1, 1).trimmed(), "A2");
  bool vista = false;
  QString codice;
  int componenti = -1;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmScadOrd1*>(d);
    if (!f) {
      d->close();
      return;
    }
    vista = true;
    codice = f->Text6->Text().trimmed();
    // an article without a bill of materials shows an empty component grid
    componenti = f->DatDistt->Recordset() ? f->DatDistt->Recordset()->RecordCount() : -1;
    f->MaskEdBox1->SetText(DataLav);
    f->MaskEdBox1->setModified(true);
    emit f->MaskEdBox1->editingFinished();
    f->MaskEdBox2->SetText("rosso");
    f->MaskEdBox2->setModified(true);
    emit f->MaskEdBox2->editingFinished();
    f->close();
  });
  w->Strumento("Dettaglio")->Click();
  eventi();
  SetModalHook(nullptr);
  EXPECT_TRUE(vista);
  EXPECT_EQ(codice, "A2");
  EXPECT_EQ(componenti, 0);
  auto m = connect("MOVIMENT");
  const db::Result r = m->execute("SELECT DATACONS, VAR FROM tbMovvOC WHERE CODICE = 'A2'");
  EXPECT_EQ(r.text(0, 0).trimmed(), QString(DataLav).trimmed());
  EXPECT_EQ(r.text(0, 1).trimmed(), "ROSSO");
  // the list is still on the row it showed
  EXPECT_EQ(w->DatSO->Recordset()->Value("CODICE").toString().trimmed(), "A2");
  w->close();
  eventi();
}

}  // namespace
