/*
 * Stands in for a document window and prepares the database around it, so that the satellites can
 * be tried without a real one. SetUp() makes the year and sets the globals, documento() inserts a
 * header and opens a DocumentoProva on it, and gioca() plays the modal windows an opener brings
 * up. Open items handed to the double wait in `lavori` until salva() writes them with the header
 * or annulla() drops them. The fixture owns the doubles while CollForm is given plain pointers to
 * them, so the order of the tear-down matters.
 */
#include "tests/documents/SatellitiDocTest.h"

#include <QApplication>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdErr.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"

namespace morvo::test {

DocumentoProva::DocumentoProva(const QString& table, long numeroDoc) {
  setObjectName(QStringLiteral("DocumentoProva"));
  const QString catalog = table.section('.', 0, 0).toUpper();
  const QString name = table.section('.', 1);
  const db::ConnectionInfo info = InfoCatalogo(catalog);
  auto open = [&](const char* dcName, const QString& sql, const db::ConnectionInfo& i) {
    auto* dc = new DataControl(this, QLatin1String(dcName));
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, i);
    dc->SetRecordset(rs);
    dc->SetConnectionString(i);
    return dc;
  };
  Testa = open("DatMov", QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = %2").arg(name).arg(numeroDoc), info);
  QString rows = name;
  rows.insert(5, rows.at(4));  // tbMovAC24 -> tbMovvAC24
  Righe = open("DatMovv", QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = %2 ORDER BY SQZ").arg(rows).arg(numeroDoc), info);
  // LIMIT 0 gives the columns of the payment list without any row, so a satellite finds the fields
  // but no payment.
  Pagamenti = open("DatPagam", QStringLiteral("SELECT CODICE_PAG, TIPO, NUMERO_RATE, SPESE, TP FROM tbPagam LIMIT 0"),
                   InfoCatalogo(QStringLiteral("VARIE")));
  Ricalcola = new CheckBox(QStringLiteral("Ricalcola"), this, QStringLiteral("Check2"));
  Schede = new TabControl(this, QStringLiteral("SSTab1"));
  Schede->addTab(new QWidget(Schede), QStringLiteral("Elenco"));
  Schede->addTab(new QWidget(Schede), TxtScheda);
}

int DocumentoProva::salva() {
  const auto& rs = Testa->Recordset();
  auto cn = rs->Pin();
  QVector<int> messaggi;
  Errore e;
  int r = 0;
  {
    // The block ends the transaction before Unpin() is called; leaving it without a commit,
    // through a non-zero `r` or a MorvoError, writes nothing.
    db::Transaction tx(*cn);
    try {
      if (rs->EditMode() != db::adEditNone) rs->Update();
      r = lavori.Scrivi(*cn, ContestoDaGlobali(), messaggi, e);
      if (r == 0) tx.commit();
    } catch (const MorvoError& x) {
      e = Errore{x, QStringLiteral("Sect. Salva()")};
      r = -1;
    }
  }
  rs->Unpin();
  if (r != 0) {
    VisErrore(e);
    return -1;
  }
  // Reached only after a commit: a failed save keeps the open items, so salva() can be tried
  // again.
  lavori.svuota();
  return 0;
}

void DocumentoProva::annulla() {
  Testa->Recordset()->CancelUpdate();
  lavori.svuota();
}

void SatellitiTest::SetUp() {
  MorvoDbTest::SetUp();
  usaDemo();
  cn = connect();
  // The year made here has to agree with AnnoSfx and DataLav below: "24", and 15 March 2024
  // written as ddmmyy.
  schema::CreateYear(*cn, "001", "24");
  apriDizionario();
  NomUtente = Fisso("ROSSI", 15);
  DataLav = "150324";
  AnnoSfx = "24";
  FmtData = "ddmmyy";
  StileData = 3;
  NumDec = 2;
  CodIso = "IT";
  TxtScheda = "Scheda";
  main = new FakeMain;
  CollForm.Add(main, "Zero");
}

void SatellitiTest::TearDown() {
  // Drops a hook left behind if an opener threw inside gioca(); that hook refers to locals of
  // gioca().
  SetModalHook(nullptr);
  // Cleared before the windows it was given are destroyed.
  CollForm.Clear();
  documenti.clear();
  delete main;
  QApplication::processEvents();
  cn.reset();
  db::DrainPool();
  MorvoDbTest::TearDown();
}

QString SatellitiTest::msg(int n) const {
  return cn->execute("SELECT STRINGA1 FROM dizionari.tbMessage WHERE NUMERO = $1", {n}).text(0, 0).replace('&', '\n');
}

QVariant SatellitiTest::value(const QString& sql, const QVariantList& params) const {
  const db::Result r = cn->execute(sql, params);
  // No row gives an invalid QVariant, which scalar() turns into 0, so customer() and supplier()
  // answer 0 for an unknown name.
  return r.rows() ? r.value(0, 0) : QVariant();
}

void SatellitiTest::exec(const QString& sql, const QVariantList& params) const { cn->execute(sql, params); }

int SatellitiTest::customer(const QString& p) const {
  return scalar("SELECT CODICE FROM clienti.tbClienti WHERE NOMINATIVO LIKE $1", {p + "%"});
}

int SatellitiTest::supplier(const QString& p) const {
  return scalar("SELECT CODICE FROM clienti.tbFornitori WHERE NOMINATIVO LIKE $1", {p + "%"});
}

DocumentoProva* SatellitiTest::documento(const QString& table, const QString& key, const QVariantMap& columns) {
  QVariantMap c = columns;
  if (!c.contains("DATA")) c.insert("DATA", "150324");
  QStringList names, marks;
  QVariantList params;
  for (auto i = c.cbegin(); i != c.cend(); ++i) {
    names << i.key();
    params << i.value();
    // The marks follow the map's key order: DATA and NUMERO give "DATA, NUMERO" with "$1, $2".
    marks << QString("$%1").arg(params.size());
  }
  const long k = cn->execute(QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(table, names.join(", "), marks.join(", ")),
                             params)
                     .value(0, 0)
                     .toLongLong();
  documenti.push_back(std::make_unique<DocumentoProva>(table, k));
  if (!key.isEmpty()) CollForm.Add(documenti.back().get(), key);
  // The fixture keeps the ownership; the pointer stays good until TearDown() even when the vector
  // grows, since the windows themselves do not move.
  return documenti.back().get();
}

QStringList SatellitiTest::rate(const QString& table, long numero, const QString& cnt) const {
  QStringList out;
  const db::Result r = cn->execute(
      QString("SELECT TOTXXX, DATA_SCAD FROM anni.%1 WHERE NUMERO = $1 AND ($2 = '' OR CNT = $2) ORDER BY NUMRATA, SQZ").arg(table),
      {qlonglong(numero), cnt});
  for (int i = 0; i < r.rows(); ++i)
    out << QString("%1|%2").arg(QString::number(r.value(i, 0).toDouble(), 'f', 2), r.value(i, 1).toString());
  return out;
}

void SatellitiTest::gioca(const std::function<void()>& apri, std::vector<std::function<void(QDialog*)>> play) {
  size_t next = 0;
  SetModalHook([&](QDialog* d) {
    if (next < play.size()) {
      // `next` moves on before the player runs, so a window opened from inside that player goes to
      // the following one.
      play[next++](d);
    } else {
      d->close();
    }
  });
  apri();
  SetModalHook(nullptr);
  EXPECT_EQ(next, play.size()) << "a window the test meant to play did not open";
}

void SatellitiTest::foto(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("MORVO_SHOTS");
  if (dir.isEmpty()) return;
  QApplication::processEvents();
  w->grab().save(dir + "/" + name + ".png");
}

void SatellitiTest::strumento(QDialog* w, const char* tool) {
  auto* bar = w->findChild<ActiveBar*>("ActiveBar31");
  // ASSERT_NE returns from this helper only; the calling test goes on, marked as failed.
  ASSERT_NE(bar, nullptr);
  bar->Bands("Principale")->Tools(QString::fromLatin1(tool))->Click();
}

}  // namespace morvo::test
