/*
 * Sets up and takes down what the stock-engine tests share: the program's global settings, the
 * dictionary, the tables of company 001 for year 24 and the windows that act as callers. SetUp
 * fixes the globals before any test runs, and TearDown clears windows and files before
 * connections, then drains the pool ahead of the base fixture.
 */
#include "tests/stock/StockTest.h"

#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/sys/FileNumbers.h"
#include "schema/Schema.h"

namespace morvo::test {

Chiamante::Chiamante(const QString& key) : key_(key) { CollForm.Add(this, key); }

Chiamante::~Chiamante() {
  // A later window may have taken the same key, so only this window's own entry is removed.
  if (CollForm.Find(key_) == this) CollForm.Remove(key_);
}

DataControl* Chiamante::dati(const QString& name, const QString& sql, const QString& catalog) {
  auto* dc = new DataControl(this, name);
  auto rs = std::make_shared<db::Recordset>();
  rs->Open(sql, InfoCatalogo(catalog));
  if (rs->RecordCount() > 0) rs->MoveFirst();
  dc->SetRecordset(rs);
  return dc;
}

void StockTest::SetUp() {
  MorvoDbTest::SetUp();
  apriDizionario();
  come("ROSSI", "PC-UFFICIO");
  DataLav = "150324";
  AnnoSfx = "24";
  CnfAutoCdA = "NUOVO";
  CnfIvaCod = 22;
  PercIva = 22;
  PercInd = 0;
  AliqIva = Fisso("IVA 22%", 30);
  ValutaNome = "EURO";
  NumDec = 2;
  TxtScheda = "Scheda";
  TxtSchedaDC = "Scheda (doppio-click)";
  admin = connect();
  schema::CreateYear(*admin, "001", "24");
}

void StockTest::TearDown() {
  CollForm.Clear();
  sys::FileCloseAll();
  admin.reset();
  ConnDiz.reset();
  db::DrainPool();
  MorvoDbTest::TearDown();
}

QString StockTest::msg(int n) const {
  auto c = connect("DIZIONARI");
  return c->execute("SELECT STRINGA1 FROM tbMessage WHERE NUMERO = $1", {n}).text(0, 0).replace('&', '\n');
}

QStringList StockTest::testiBox() const {
  QStringList t;
  for (const BoxRecord& b : boxes->boxes()) t << b.text;
  return t;
}

}  // namespace morvo::test
