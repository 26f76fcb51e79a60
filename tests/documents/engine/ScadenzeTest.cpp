/*
 * Prepares a company with one customer, one supplier and one payment, and runs the instalment
 * calculation on a document header built for the test. A test sets the payment's terms, inserts a
 * header, turns it into the calculation's input and runs it, then reads the instalments back as
 * short "amount|date" texts. The header must be inserted first, since the later steps work on the
 * recordset it leaves open. Test data is written and results are read through the admin
 * connection, while the calculation runs on a connection of its own, so what is read back is what
 * was committed.
 */
#include "tests/documents/engine/ScadenzeTest.h"

#include <QCoreApplication>

#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"

namespace morvo::test {

void ScadenzeTest::SetUp() {
  MotoreDbTest::SetUp();
  admin = connect();
  // The year suffix here must match AnnoSfx below, because the journal and document tables carry
  // it in their names.
  schema::CreateYear(*admin, "001", "24");
  apriDizionario();
  NomUtente = QStringLiteral("ROSSI");
  DataLav = QStringLiteral("150324");
  AnnoSfx = QStringLiteral("24");
  FmtData = QStringLiteral("ddmmyy");
  StileData = 3;
  NumDec = 2;
  cliente = admin->execute("INSERT INTO clienti.tbClienti (NOMINATIVO, GESTPART) VALUES ('OFFICINE ROSSETTI SRL', 1) RETURNING CODICE")
                .value(0, 0).toInt();
  fornitore = admin->execute("INSERT INTO clienti.tbFornitori (NOMINATIVO) VALUES ('ACCIAI DEL NORD SPA') RETURNING CODICE")
                  .value(0, 0).toInt();
  // Payment 90 is the only one inserted here; termini rewrites this same row, and headers refer to
  // it by its code.
  admin->execute("INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, TP) VALUES (90, 'RI.BA. DI PROVA', 1, '1')");
  cn = std::shared_ptr<db::Connection>(connect("FATTURE").release());
}

// Things are let go from the inside out: the open header before its connection, then pending Qt
// events, the dictionary connection and the pool, and the admin connection last before the base
// class cleans up.
void ScadenzeTest::TearDown() {
  head.reset();
  cn.reset();
  QCoreApplication::processEvents();
  ConnDiz.reset();
  db::DrainPool();
  admin.reset();
  MotoreDbTest::TearDown();
}

// Writes the full set of terms on every call, so nothing from earlier terms can linger in the
// payment row.
void ScadenzeTest::termini(const Termini& t) const {
  admin->execute("UPDATE varie.tbPagam SET NUMERO_RATE = $1, INIZIO_SCAD = $2, INIZIO_GG = $3, INTERVALLO = $4, INTERV_GG = $5, "
                 "IVA1RATA = $6, IVA1RATASOLO = $7, NOMESIESCL = $8 WHERE CODICE_PAG = 90",
                 {t.rate, t.inizioScad, t.inizioGg, t.intervallo, t.intervGg, t.iva1Rata ? 1 : 0, t.iva1RataSolo ? 1 : 0,
                  t.noMesiEscl ? 1 : 0});
}

// The exclusions are written to tbClienti only, so party has to be a customer's code.
void ScadenzeTest::esclusioni(int party, int m1, int g1, int m2, int g2, int piu) const {
  admin->execute("UPDATE clienti.tbClienti SET MESIESCL1 = $1, GGSCAD1 = $2, MESIESCL2 = $3, GGSCAD2 = $4, GGPIU = $5 WHERE CODICE = $6",
                 {m1, g1, m2, g2, piu, party});
}

long ScadenzeTest::testata(const QString& table, const QVariantMap& columns) {
  QStringList names, marks;
  QVariantList values;
  for (auto i = columns.constBegin(); i != columns.constEnd(); ++i) {
    names << i.key();
    values << i.value();
    marks << QStringLiteral("$%1").arg(values.size());
  }
  // Journal headers are keyed by NUMREG and the other ones by NUMERO_DOC. The key is needed twice:
  // to get the new row's number back and to reopen that row.
  const bool journal = table.startsWith(QLatin1String("contabpn."), Qt::CaseInsensitive);
  const QString key = journal ? QStringLiteral("NUMREG") : QStringLiteral("NUMERO_DOC");
  const long k = admin->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                    .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), key),
                                values)
                     .value(0, 0)
                     .toLongLong();
  // The table name is kept for testataRate, and head now points to the new row. A second call
  // replaces both, so pointers taken from the earlier head are no longer good.
  headTable = table;
  head = std::make_shared<db::Recordset>();
  head->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE %2 = $1").arg(table, key), {qlonglong(k)}, cn);
  return k;
}

IngressoCalcPg ScadenzeTest::ingresso(const QString& code) const {
  IngressoCalcPg in;
  in.codice = code;
  in.numero = head->Value("NUMERO").toLongLong();
  in.data = head->Value("DATA").toString();
  in.codiceCF = head->Value("CODICE_CF").toLongLong();
  in.nominCF = head->Value("NOMIN_CF").toString();
  in.codicePag = head->Value("CODICE_PAG").toLongLong();
  // The amount to split is the total with its VAT, while the VAT is also passed alone for terms
  // that put it on the first instalment.
  in.importo = Denaro::DaValore(head->Value("TOTXXX")) + Denaro::DaValore(head->Value("TOTIVA"));
  in.iva = Denaro::DaValore(head->Value("TOTIVA"));
  // The input only borrows the header: it must be used before the next testata call or the
  // teardown releases it.
  in.testa = head.get();
  in.senzaDomande = true;
  in.acquisti = code == QLatin1String("11") ? 2 : 0;
  return in;
}

// Runs the calculation and saves the header in one transaction, so the instalment rows and the
// header's own figures are committed together. When it fails, the header's unsaved changes are
// dropped and nothing is committed.
int ScadenzeTest::calcola(IngressoCalcPg& in, EsitoCalcPg& out) {
  db::Transaction tx(*cn);
  const int r = CalcPg(*cn, ditta(), in, out);
  if (r == 0) {
    // CalcPg may leave changes pending in the header; they have to be written before the commit to
    // be part of it.
    if (head->EditMode() != db::adEditNone) head->Update();
    tx.commit();
  } else {
    head->CancelUpdate();
  }
  return r;
}

// An empty cnt takes the rows of every kind with that number. SQZ settles the order when two rows
// have the same instalment number.
QStringList ScadenzeTest::rate(const QString& table, long numero, const QString& cnt) const {
  QStringList out;
  const db::Result r = admin->execute(
      QStringLiteral("SELECT TOTXXX, DATA_SCAD FROM anni.%1 WHERE NUMERO = $1 AND ($2 = '' OR CNT = $2) ORDER BY NUMRATA, SQZ").arg(table),
      {qlonglong(numero), cnt});
  for (int i = 0; i < r.rows(); ++i)
    out << QStringLiteral("%1|%2").arg(QString::number(r.value(i, 0).toDouble(), 'f', 2), r.value(i, 1).toString());
  return out;
}

QStringList ScadenzeTest::testataRate() const {
  QStringList out;
  const db::Result r = admin->execute(
      QStringLiteral("SELECT SCADTOT1, SCADDAT1, SCADTOT2, SCADDAT2, SCADTOT3, SCADDAT3, SCADTOT4, SCADDAT4, SCADTOT5, SCADDAT5 "
                     "FROM %1 WHERE NUMERO_DOC = $1")
          .arg(headTable),
      {head->Value("NUMERO_DOC")});
  // Amounts and dates alternate in the SELECT, so instalment i has its amount in column 2i and its
  // date in 2i + 1: the second one uses columns 2 and 3.
  for (int i = 0; i < 5; ++i) {
    const QString date = r.value(0, 2 * i + 1).toString();
    // Only a slot without amount and without date is skipped, so a zero amount with a date still
    // shows as 0.00. After a gap, positions in the list no longer match the instalment numbers.
    if (r.value(0, 2 * i).toDouble() == 0 && date.isEmpty()) continue;
    out << QStringLiteral("%1|%2").arg(QString::number(r.value(0, 2 * i).toDouble(), 'f', 2), date);
  }
  return out;
}

}  // namespace morvo::test
