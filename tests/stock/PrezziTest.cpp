/*
 * Gives each price test a known starting point and the material for a proposal. SetUp() fixes the
 * global settings and opens two connections on ARTICOLI, the insert helpers write their rows
 * through admin, and vendita() and ordineFornitore() build the input. The globals go into that
 * input when it is built, so a test that changes one must do so first.
 */
#include "tests/stock/PrezziTest.h"

#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"

namespace morvo::test {

void PrezziTest::SetUp() {
  MorvoDbTest::SetUp();
  apriDizionario();
  come("ROSSI", "PC-UFFICIO");
  DataLav = "150324";
  AnnoSfx = "24";
  CnfNumDecD = 2;
  CnfNumDecQ = 2;
  NumDec = 2;
  StileData = 3;
  admin = connect("ARTICOLI");
  cn = db::Acquire(InfoCatalogo("ARTICOLI"));
}

// The connections are given up before the pool is drained, and the base class, set up first, is
// torn down last.
void PrezziTest::TearDown() {
  CollForm.Clear();
  cn.reset();
  admin.reset();
  ConnDiz.reset();
  db::DrainPool();
  MorvoDbTest::TearDown();
}

void PrezziTest::inserisci(const QString& table, const QVariantMap& columns) {
  QStringList names, marks;
  QVariantList values;
  for (auto i = columns.constBegin(); i != columns.constEnd(); ++i) {
    names.append(i.key());
    values.append(i.value());
    // The value is already appended, so the size is its place counted from 1: DATA and VAR, in the
    // map's key order, become ($1, $2).
    marks.append(QStringLiteral("$%1").arg(values.size()));
  }
  admin->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")), values);
}

long PrezziTest::articolo(const QString& code, const QVariantMap& columns) {
  QVariantMap c = columns;
  c.insert("CODICE", code);
  if (!c.contains("DESCRIZION")) c.insert("DESCRIZION", "ARTICOLO " + code);
  inserisci("tbArticoli", c);
  // The number is read back by code, so a code must not be in the table twice.
  const long n = long(valore("SELECT NUMERO FROM tbArticoli WHERE CODICE = $1", {code}).toLongLong());
  // riga() joins the two tables, so without this row it would find nothing.
  admin->execute("INSERT INTO tbArt (NUMERO) VALUES ($1)", {qlonglong(n)});
  return n;
}

std::shared_ptr<db::Recordset> PrezziTest::riga(long numero) {
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenParams("SELECT * FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO WHERE tbArticoli.NUMERO = $1",
                 {qlonglong(numero)}, InfoCatalogo("ARTICOLI"));
  return rs;
}

void PrezziTest::strato(long numero, double qta, double prezzo, int fornitore, const QString& data, const QString& var,
                        const QString& var1) {
  inserisci("tbSituaz", {{"NUMERO", qlonglong(numero)}, {"QUANTITA", qta}, {"PREZZ_ACQU", prezzo}, {"VALUTA", 1},
                         {"CODICE_CF", fornitore}, {"DATA", data}, {"VAR", var}, {"VAR1", var1}});
}

IngressoPrezzo PrezziTest::vendita() const {
  IngressoPrezzo in;
  in.codice = "2";
  in.unitaInUso = "1";
  in.ricarScon = true;
  in.TIPO_CAUS = "S";
  in.CLFR_CAUS = "C";
  in.testata.CODICE_CF = 5;
  in.testata.CODICE_MRC = 0;
  in.testata.DATA = "150324";
  in.testata.PREZZ_LIST = "1";
  in.ditta = ContestoDaGlobali();
  return in;
}

IngressoPrezzo PrezziTest::ordineFornitore() const {
  IngressoPrezzo in = vendita();
  in.codice = "7";
  in.TIPO_CAUS = "X";
  in.CLFR_CAUS = "F";
  in.testata.CODICE_CF = 120;
  return in;
}

}  // namespace morvo::test
