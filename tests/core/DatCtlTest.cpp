#include <gtest/gtest.h>

#include <QFile>

#include <QTest>

#include "core/engine/MdConn.h"
#include "core/windows/MdDatCtl.h"
#include "core/engine/MdRicerca.h"
#include "core/windows/frmSQL.h"
#include "core/engine/MdDiz.h"
#include "platform/sys/Log.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class DatCtlTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    a = connect("ARTICOLI");
    a->executeScript(
        "CREATE TABLE tbProva (NUMERO integer PRIMARY KEY, CODICE citext, DESCRIZION citext);"
        "INSERT INTO tbProva VALUES (1,'A1','Bullone testa esagonale'),(2,'A2','Dado cieco'),(3,'B1','Vite D''Angelo'),"
        "(4,'B2','Rondella piana');");
    apriDizionario();
    dc = new DataControl(&w, "DatProva");
    rs = std::make_shared<db::Recordset>();
    rs->Open("SELECT * FROM tbProva ORDER BY NUMERO", InfoCatalogo("ARTICOLI"));
    dc->SetRecordset(rs);
    QObject::connect(dc, &DataControl::MoveComplete, dc, [this](int r) { AdoNumRec(dc, r); });
  }
  void TearDown() override {
    SetModalHook(nullptr);
    rs.reset();
    ConnDiz.reset();
    a.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  std::unique_ptr<db::Connection> a;
  QWidget w;
  DataControl* dc = nullptr;
  std::shared_ptr<db::Recordset> rs;
};

TEST_F(DatCtlTest, RecordCounterInTheCaption) {
  rs->MoveNext();
  EXPECT_EQ(dc->Caption(), QString("    Record 2 di 4"));
  EXPECT_EQ(dc->Tag(), QString("2"));
  rs->MoveFirst();
  rs->MovePrevious();  // past the first: back on it
  EXPECT_EQ(dc->Caption(), QString("    Record 1 di 4"));
  EXPECT_FALSE(rs->Bof());
  rs->MoveLast();
  rs->MoveNext();  // past the last
  EXPECT_EQ(dc->Caption(), QString("    Record 0 di 4"));
  rs->MoveFirst();
  rs->AddNew();
  AdoNumRec(dc, db::adRsnMove);
  EXPECT_EQ(dc->Caption(), QString("    Record 0 di 4"));
  rs->CancelUpdate();
}

TEST_F(DatCtlTest, RefreshOnActivation) {
  rs->MoveLast();
  a->execute("INSERT INTO tbProva VALUES (5, 'C1', 'Perno')");
  int mode = 1, skip = 0;
  AdoFormAct(mode, dc, skip);  // positioned: no requery, the first row
  EXPECT_EQ(rs->RecordCount(), 4);
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  rs->MoveNext();
  mode = 10;
  AdoFormAct(mode, dc, skip);  // requery and keep the row
  EXPECT_EQ(rs->RecordCount(), 5);
  EXPECT_EQ(rs->Value("CODICE").toString(), QString("A2"));
  mode = 0;
  skip = 1;
  a->execute("DELETE FROM tbProva WHERE NUMERO = 5");
  AdoFormAct(mode, dc, skip);
  EXPECT_EQ(rs->RecordCount(), 5);
}

TEST_F(DatCtlTest, IncrementalSearch) {
  MaskEdBox box(&w, "MaskEdBox1");
  box.SetMask(">");
  struct Case {
    const char* typed;
    const char* prefix;
    const char* found;
  } cases[] = {
      {"cieco", "DESCRIZION LIKE '", "A2"},       // anywhere in the text
      {"rond*", "DESCRIZION LIKE '", "B2"},       // a starts-with search
      {"D'ANGELO", "DESCRIZION LIKE '", "B1"},    // an apostrophe as typed
      {"B1", "CODICE = '", "B1"},
      {"3", "NUMERO = ", "B1"},
  };
  for (const Case& c : cases) {
    rs->MoveFirst();
    box.SetText(c.typed);
    QString prefix = c.prefix;
    ElaboraRicerca(*rs, &box, prefix);
    EXPECT_EQ(rs->Value("CODICE").toString(), QString(c.found)) << c.typed;
    EXPECT_EQ(box.text(), QString(c.typed).toUpper());
  }
  // Nothing found: the last character goes, or the whole text with CnfRicTab.
  box.setText("XYZ");
  QString prefix = "CODICE LIKE '";
  boxes->answer(vbOK);
  ElaboraRicerca(*rs, &box, prefix);
  EXPECT_EQ(box.text(), QString("XY"));
  CnfRicTab = true;
  boxes->answer(vbOK);
  ElaboraRicerca(*rs, &box, prefix);
  EXPECT_EQ(box.text(), QString());
}

TEST_F(DatCtlTest, WordByWordDescriptionSearch) {
  MaskEdBox box(&w, "MaskEdBox2");
  QString first, extra;
  QVariantList params{QString("first")};
  box.setText("bullone testa esag");
  SekkDescr(&box, "DESCRIZION", first, extra, params);
  EXPECT_EQ(first, QString("%bullone"));
  EXPECT_EQ(extra, " AND " + ComeRicerca("\"descrizion\"", "$2") + " AND " + ComeRicerca("\"descrizion\"", "$3"));
  EXPECT_EQ(params, (QVariantList{QString("first"), QString("%testa%"), QString("%esag%")}));
  box.setText("vite d'angelo");
  params = {QString()};
  SekkDescr(&box, "DESCRIZION", first, extra, params);
  EXPECT_EQ(extra, " AND " + ComeRicerca("\"descrizion\"", "$2"));
  EXPECT_EQ(params.value(1), QVariant(QString("% d'angelo%")));
  params[0] = first + "%";
  EXPECT_EQ(a->execute("SELECT CODICE FROM tbProva WHERE DESCRIZION LIKE $1" + extra, params).text(0, 0), QString("B1"));
  // The word typed with the typographic apostrophe finds the one stored with the plain one.
  box.setText(QString::fromUtf8("vite d\u2019angelo"));
  params = {QString()};
  SekkDescr(&box, "DESCRIZION", first, extra, params);
  params[0] = first + "%";
  EXPECT_EQ(a->execute("SELECT CODICE FROM tbProva WHERE DESCRIZION LIKE $1" + extra, params).text(0, 0), QString("B1"));
  box.setText("");
  params.clear();
  SekkDescr(&box, "DESCRIZION", first, extra, params);
  EXPECT_EQ(first, QString());
}

TEST_F(DatCtlTest, QueryDialogOnAGrid) {
  a.reset();
  connect("XIMPOSTAZ")->execute("INSERT INTO tbQuery (NOME, QUERY, TABELLA) VALUES ('Le A', 'SELECT * FROM tbProva WHERE CODICE LIKE ''A%''', 'tbProva')");
  NomUtente = Fisso("ROSSI", 15);
  QString seen;
  SetModalHook([&](QDialog* d) {
    auto* q = static_cast<frmSQL*>(d);
    seen = q->Text1->text();
    EXPECT_FALSE(q->Combo1->isEnabled());
    EXPECT_EQ(q->Label1->text(), QString("tbProva"));
    ASSERT_EQ(q->DBCombo1->count(), 1);
    q->DBCombo1->activated(0);  // the saved query comes back
    EXPECT_EQ(q->Combo1->currentText(), QString("SELECT"));
    EXPECT_EQ(q->Text1->text(), QString("* FROM tbProva WHERE CODICE LIKE 'A%'"));
    QTest::keyClick(q, Qt::Key_F2);
  });
  int shift = 1, button = 2;
  AdoGCMouse(dc, shift, button);
  EXPECT_EQ(seen, QString(" * FROM tbProva WHERE ..."));
  EXPECT_EQ(dc->Recordset()->RecordCount(), 2);

  // A typed statement that would change data runs read-only, and fails.
  SetModalHook([&](QDialog* d) {
    auto* q = static_cast<frmSQL*>(d);
    q->Text1->setText("* FROM tbProva WHERE NUMERO IN (SELECT NUMERO FROM tbProva FOR UPDATE) OR nextval('tbnon') > 0");
    q->Tool("Run")->trigger();
  });
  boxes->answer(vbOK);
  AdoGCMouse(dc, shift, button);
  // Esc keeps the grid's data.
  SetModalHook([&](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  AdoGCMouse(dc, shift, button);
  EXPECT_EQ(dc->Recordset()->RecordCount(), 2);

  // ADMIN given the right may run an UPDATE: it comes from the signed-in user's record.
  NomUtente = Fisso("ADMIN", 15);
  NumUtente = connect("DITTE")->execute("INSERT INTO tbUtenti (NOMINATIVO, C10) VALUES ('ADMIN', 1) RETURNING NUMERO").value(0, 0).toInt();
  SetModalHook([&](QDialog* d) {
    auto* q = static_cast<frmSQL*>(d);
    EXPECT_TRUE(q->Combo1->isEnabled());
    q->Combo1->setCurrentText("UPDATE");
    q->Text1->setText("tbProva SET DESCRIZION = 'X' WHERE NUMERO = 4");
    q->Tool("Run")->trigger();
  });
  AdoGCMouse(dc, shift, button);
  EXPECT_EQ(connect("ARTICOLI")->execute("SELECT DESCRIZION FROM tbProva WHERE NUMERO = 4").text(0, 0), QString("X"));
}

// What a user types reads as the role that can only read: the server's files,
// other sessions, the users' password hashes and the connection's settings are out
// of its reach, and the next list of the program reads the right company.
TEST_F(DatCtlTest, ATypedQueryReadsAndNothingElse) {
  auto typed = [&](const QString& text) {
    SetModalHook([&](QDialog* d) {
      auto* q = static_cast<frmSQL*>(d);
      q->Text1->setText(text);
      q->Tool("Run")->trigger();
    });
    int shift = 1, button = 2;
    AdoGCMouse(dc, shift, button);
  };
  NomUtente = Fisso("ROSSI", 15);
  const int before = int(boxes->boxes().size());
  // Each refusal in the program's words; the server's text only in the log.
  const QString log = root() + "/Morvo.log";
  sys::SetLogFile(log);
  for (const char* bad : {"pg_read_file('/etc/passwd') FROM tbProva",
                          "pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'morvo_app'",
                          "* FROM ditte.tbUtenti", "PSWHASH FROM ditte.tbUtenti",
                          "rolconfig FROM pg_authid"}) {
    boxes->answer(vbOK, DizionMsg(9997));
    typed(QString::fromUtf8(bad));
    EXPECT_FALSE(boxes->boxes().last().text.contains("permission denied")) << bad;
  }
  sys::SetLogFile(QString());
  EXPECT_EQ(int(boxes->boxes().size()), before + 5);
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(logged.contains("pg_read_file")) << logged.toStdString();
  EXPECT_TRUE(logged.contains("permission denied")) << logged.toStdString();
  EXPECT_EQ(dc->Recordset()->RecordCount(), 4);  // the grid keeps what it showed
  // A typed statement that moves its session to another company does so on a
  // connection of its own, rolled back: the program's next reads are unmoved.
  auto other = connect("MOVIMENT");
  other->executeScript("CREATE TABLE tbArticoli (NUMERO integer, CODICE citext); INSERT INTO tbArticoli VALUES (900, 'ALTRO')");
  typed("set_config('search_path', 'moviment', false) AS s FROM tbProva");
  EXPECT_EQ(dc->Recordset()->RecordCount(), 4);
  for (int i = 0; i < 3; ++i) {
    db::Recordset next;
    next.Open("SELECT CODICE FROM tbArticoli WHERE NUMERO = 900", InfoCatalogo("ARTICOLI"));
    EXPECT_EQ(next.RecordCount(), 0);
    EXPECT_EQ(next.Source(), QString("SELECT CODICE FROM tbArticoli WHERE NUMERO = 900"));
  }
  // A requery of the typed rows reads as the query role again.
  typed("current_user AS who FROM tbProva LIMIT 1");
  EXPECT_EQ(dc->Recordset()->Value("who").toString(), QString("morvo_query"));
  dc->Refresh();
  EXPECT_EQ(dc->Recordset()->Value("who").toString(), QString("morvo_query"));
}

// The write right of the query dialog is the user's right C10, whatever the name: a
// user created as SERVICE or ADMIN without it can only read, one given it may
// write. Even an UPDATE chosen behind the disabled list changes nothing.
TEST_F(DatCtlTest, TheQueryDialogsWriteRightComesFromTheUsersRecord) {
  struct Case {
    const char* name;
    int c10;
    bool writes;
  } cases[] = {{"SERVICE", 0, false}, {"ADMIN", 0, false}, {"SERVICE", 1, true}, {"ROSSI", 1, true}, {"VERDI", -1, false}};
  auto ditte = connect("DITTE");
  int round = 0;
  for (const Case& c : cases) {
    ditte->execute("DELETE FROM tbUtenti WHERE NOMINATIVO = $1", {c.name});
    NumUtente = ditte->execute(c.c10 < 0 ? "INSERT INTO tbUtenti (NOMINATIVO) VALUES ($1) RETURNING NUMERO"
                                         : "INSERT INTO tbUtenti (NOMINATIVO, C10) VALUES ($1, $2) RETURNING NUMERO",
                               c.c10 < 0 ? QVariantList{c.name} : QVariantList{c.name, c.c10})
                    .value(0, 0)
                    .toInt();
    NomUtente = Fisso(c.name, 15);
    const QString text = QString("R%1").arg(++round);
    bool enabled = !c.writes;
    SetModalHook([&](QDialog* d) {
      auto* q = static_cast<frmSQL*>(d);
      enabled = q->Combo1->isEnabled();
      q->Combo1->setCurrentText("UPDATE");
      q->Text1->setText("tbProva SET DESCRIZION = '" + text + "' WHERE NUMERO = 4");
      q->Tool("Run")->trigger();
    });
    int shift = 1, button = 2;
    AdoGCMouse(dc, shift, button);
    EXPECT_EQ(enabled, c.writes) << c.name << " " << c.c10;
    EXPECT_EQ(a->execute("SELECT count(*) FROM tbProva WHERE DESCRIZION = $1", {text}).value(0, 0).toInt(), c.writes ? 1 : 0)
        << c.name << " " << c.c10;
  }
}

// An UPDATE of the dialog runs under the record locks like any edit: a row another
// workstation holds stops it whole. The user name alone gives no right to write.
TEST_F(DatCtlTest, ATypedUpdateMeetsTheLocksAndNeedsTheRight) {
  NomUtente = Fisso("ADMIN", 15);
  NumUtente = 0;
  SetModalHook([&](QDialog* d) { EXPECT_FALSE(static_cast<frmSQL*>(d)->Combo1->isEnabled()); QTest::keyClick(d, Qt::Key_Escape); });
  int shift = 1, button = 2;
  AdoGCMouse(dc, shift, button);
  NumUtente = connect("DITTE")->execute("INSERT INTO tbUtenti (NOMINATIVO) VALUES ('ADMIN') RETURNING NUMERO").value(0, 0).toInt();

  db::ConnectionInfo other = InfoCatalogo("ARTICOLI");
  other.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
  db::Connection holder;
  holder.open(other);
  ASSERT_TRUE(holder.TryLock(holder.execute("SELECT morvo.record_key('articoli.tbprova', '3')").value(0, 0).toLongLong()));
  boxes->answer(vbOK, "PC-UFFICIO");
  EXPECT_EQ(EseguiUpdateUtente(InfoCatalogo("ARTICOLI"), "UPDATE tbProva SET DESCRIZION = 'X' WHERE NUMERO >= 2"), -1);
  EXPECT_EQ(a->execute("SELECT count(*) FROM tbProva WHERE DESCRIZION = 'X'").value(0, 0).toInt(), 0);
  holder.UnlockAll();
  EXPECT_EQ(EseguiUpdateUtente(InfoCatalogo("ARTICOLI"), "UPDATE tbProva SET DESCRIZION = 'X' WHERE NUMERO >= 2"), 0);
  EXPECT_EQ(a->execute("SELECT count(*) FROM tbProva WHERE DESCRIZION = 'X'").value(0, 0).toInt(), 3);
}

TEST_F(DatCtlTest, SavingAndDeletingQueries) {
  frmSQL q;
  q.Label1->setText("tbProva");
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> list;
  auto open = [&] {
    list = std::make_shared<db::Recordset>();
    list->Open("SELECT * FROM tbQuery WHERE RTrim(Tabella) = 'tbProva'", InfoCatalogo("XIMPOSTAZ"));
    q.DatQuery->SetRecordset(list);
    q.FillList();
  };
  open();
  boxes->answer(vbOK);  // no name
  q.Tool("Salva")->trigger();
  boxes->answer(vbOK, "20");
  q.Nome->setText("Un nome lungo più di venti");
  EXPECT_EQ(q.Nome->text(), QString("Un nome lungo più di"));
  q.Combo1->setCurrentText("SELECT");
  q.Text1->setText("* FROM tbProva WHERE CODICE LIKE 'A%'");
  boxes->answer(vbOK);
  q.Tool("Salva")->trigger();
  boxes->answer(vbOK);
  q.Tool("Salva")->trigger();  // twice under the same name: two rows
  EXPECT_EQ(q.DBCombo1->count(), 2);
  q.DBCombo1->setCurrentIndex(0);
  q.DBCombo1->activated(0);
  boxes->answer(vbYes);
  q.Tool("Cancella")->trigger();
  EXPECT_EQ(q.DBCombo1->count(), 1);
  EXPECT_EQ(connect("XIMPOSTAZ")->execute("SELECT QUERY FROM tbQuery").text(0, 0), QString("SELECT * FROM tbProva WHERE CODICE LIKE 'A%'"));
}

}  // namespace
