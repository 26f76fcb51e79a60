#include "tests/parties/PartiesTest.h"

#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"

namespace morvo::test {

FakeCaller::FakeCaller() {
  bar = std::make_unique<ActiveBar>(this, "ActiveBarPrc");
  Band* b = bar->AddBand("Principale", Band::ToolBar);
  Tool* language = b->Add(1, "Lingua", "Lingua", Tool::Combo);
  for (const char* l : {"", "INGLESE", "TEDESCO", "FRANCESE"}) language->AddItem(l);
  b->Add(2, "Nomin. Cli.", "Nomin. Cli.");
}

DataControl* FakeCaller::open(const QString& name, const QString& catalog, const QString& sql, const db::ConnectionInfo& info) {
  (void)catalog;
  auto* dc = new DataControl(this, name);
  auto rs = std::make_shared<db::Recordset>();
  rs->Open(sql, info);
  dc->SetRecordset(rs);
  dat.insert(name, dc);
  return dc;
}

QLineEdit* FakeCaller::box(const QString& name) {
  if (!boxes.contains(name)) {
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    boxes.insert(name, b);
  }
  return boxes[name];
}

void PartiesTest::SetUp() {
  MorvoDbTest::SetUp();
  usaDemo();
  cn = connect();
  schema::CreateYear(*cn, "001", "24");
  apriDizionario();
  NomUtente = Fisso("ROSSI", 15);
  DataLav = "150324";
  AnnoSfx = "24";
  main = new FakeMain;
  CollForm.Add(main, "Zero");
}

void PartiesTest::TearDown() {
  SetModalHook(nullptr);
  CollForm.Clear();
  callers.clear();
  delete main;
  cn.reset();
  db::DrainPool();
  MorvoDbTest::TearDown();
}

QString PartiesTest::msg(int n) const {
  return cn->execute("SELECT STRINGA1 FROM dizionari.tbMessage WHERE NUMERO = $1", {n}).text(0, 0).replace('&', '\n');
}

int PartiesTest::scalar(const QString& sql, const QVariantList& params) const { return value(sql, params).toInt(); }

QVariant PartiesTest::value(const QString& sql, const QVariantList& params) const {
  const db::Result r = cn->execute(sql, params);
  return r.rows() ? r.value(0, 0) : QVariant();
}

void PartiesTest::exec(const QString& sql, const QVariantList& params) const { cn->execute(sql, params); }

int PartiesTest::customer(const QString& namePrefix) const {
  return scalar("SELECT CODICE FROM clienti.tbClienti WHERE NOMINATIVO LIKE $1", {namePrefix + "%"});
}

int PartiesTest::supplier(const QString& namePrefix) const {
  return scalar("SELECT CODICE FROM clienti.tbFornitori WHERE NOMINATIVO LIKE $1", {namePrefix + "%"});
}

FakeCaller* PartiesTest::documento(const QString& key, const QString& catalog, const QString& table, const QVariantMap& fields) {
  const QString schemaName = catalog.toLower();
  QStringList names{"DATA"}, marks{"$1"};
  QVariantList params{"150324"};
  for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
    names << it.key();
    params << it.value();
    marks << QString("$%1").arg(params.size());
  }
  headKey = cn->execute(QString("INSERT INTO %1.%2 (%3) VALUES (%4) RETURNING NUMERO_DOC")
                            .arg(schemaName, table, names.join(", "), marks.join(", ")),
                        params)
                .value(0, 0)
                .toInt();
  auto caller = std::make_unique<FakeCaller>();
  const db::ConnectionInfo info = InfoCatalogo(catalog);
  caller->open("DatMov", catalog, QString("SELECT * FROM %1 WHERE NUMERO_DOC = %2").arg(table).arg(headKey), info);
  QString rows = table;
  rows.insert(5, rows.at(4));  // tbMovOC -> tbMovvOC
  caller->open("DatMovv", catalog, QString("SELECT * FROM %1 WHERE NUMERO_DOC = %2").arg(rows).arg(headKey), info);
  caller->open("DatPagam", "VARIE", "SELECT CODICE_PAG, TIPO, NUMERO_RATE, SPESE, TP FROM tbPagam LIMIT 0", InfoCatalogo("VARIE"));
  CollForm.Add(caller.get(), key);
  callers.push_back(std::move(caller));
  return callers.back().get();
}

QVariant PartiesTest::head(const QString& field) const {
  return callers.back()->DatMov()->Recordset()->Value(field);
}

void PartiesTest::scegli(const QString& kind, const QString& code, const std::function<void(frmSeekCF*)>& play) {
  SetModalHook([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekCF*>(d)) {
      play(p);
      lastState = p->stato();
    } else if (other) {
      other(d);
    } else {
      d->close();
    }
  });
  SeekCF(kind, code);
  SetModalHook(nullptr);
}

void PartiesTest::suCodice(frmSeekCF* p, int code) {
  p->MaskEdBox1->setText(QString::number(code));
  ASSERT_EQ(p->DatSeekCF->Recordset()->Value(p->GridSeekCF->Columns()[0].DataField).toInt(), code);
}

}  // namespace morvo::test
