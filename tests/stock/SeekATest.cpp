#include "tests/stock/SeekATest.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QTest>

#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "schema/Schema.h"
#include "stock/windows/InterfacceStock.h"
#include "tests/support/UtenteAlBox.h"

namespace morvo::test {

ChiamanteProva::ChiamanteProva() { setObjectName(QStringLiteral("frmProva")); }

DataControl* ChiamanteProva::apri(const QString& name, const QString& catalog, const QString& sql) {
  auto* dc = findChild<DataControl*>(name);
  if (!dc) dc = new DataControl(this, name);
  auto rs = std::make_shared<db::Recordset>();
  rs->Open(sql, InfoCatalogo(catalog));
  dc->SetRecordset(rs);
  return dc;
}

QLineEdit* ChiamanteProva::casella(const QString& name) {
  auto* b = findChild<QLineEdit*>(name);
  if (!b) {
    b = new QLineEdit(this);
    b->setObjectName(name);
  }
  return b;
}

QRadioButton* ChiamanteProva::opzione(const QString& name) {
  auto* o = findChild<QRadioButton*>(name);
  if (!o) {
    o = new QRadioButton(this);
    o->setObjectName(name);
  }
  return o;
}

QString ChiamanteProva::testo(const QString& name) const {
  auto* b = findChild<QLineEdit*>(name);
  return b ? b->text() : QString();
}

void SeekATest::SetUp() {
  MorvoDbTest::SetUp();
  auto admin = connect();
  schema::CreateYear(*admin, "001", "24");
  admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'PRODOTTI FINITI')");
  schema::CreateWarehousesOf(*admin, "001");
  ConnDiz = std::shared_ptr<db::Connection>(connect("DIZIONARI").release());
  DizAperto = true;
  come("ROSSI", "PC-UFFICIO");
  DataLav = "150324";
  AnnoSfx = "24";
  CnfAutoCdA = "NUOVO";
  CnfUmArt = "PZ.";
  CnfNumDecD = 2;
  CnfNumDecQ = 2;
  NumDec = 2;
  CnfFindA = 1;
  CnfQrySel = true;
  StileData = 3;
  cn = connect("ARTICOLI");
  main = new FakeMain;
  CollForm.Add(main, "Zero");
}

void SeekATest::TearDown() {
  SetModalHook(nullptr);
  RegistraRegistrazioneRiga({});
  FinestreDialogoSeekA = FinestreSeekA{};
  QApplication::processEvents();
  CollForm.Clear();
  chiamanti.clear();
  delete main;
  main = nullptr;
  QApplication::processEvents();
  cn.reset();
  ConnDiz.reset();
  db::DrainPool();
  MorvoDbTest::TearDown();
}


long SeekATest::articolo(const QString& code, const QString& descr, double qta, const QVariantMap& columns,
                         const QVariantMap& counters) {
  QStringList names{"CODICE", "DESCRIZION", "UNITA_MIS1"}, marks{"$1", "$2", "$3"};
  QVariantList values{code, descr, "PZ."};
  for (auto i = columns.constBegin(); i != columns.constEnd(); ++i) {
    if (names.contains(i.key(), Qt::CaseInsensitive)) {
      values[names.indexOf(i.key())] = i.value();
      continue;
    }
    names << i.key();
    values << i.value();
    marks << QString("$%1").arg(values.size());
  }
  const long n = long(cn->execute(QString("INSERT INTO tbArticoli (%1) VALUES (%2) RETURNING NUMERO").arg(names.join(", "), marks.join(", ")),
                                  values)
                          .value(0, 0)
                          .toLongLong());
  QStringList cnames{"NUMERO", "QUANTITA"}, cmarks{"$1", "$2"};
  QVariantList cvalues{qlonglong(n), qta};
  for (auto i = counters.constBegin(); i != counters.constEnd(); ++i) {
    cnames << i.key();
    cvalues << i.value();
    cmarks << QString("$%1").arg(cvalues.size());
  }
  cn->execute(QString("INSERT INTO tbArt (%1) VALUES (%2)").arg(cnames.join(", "), cmarks.join(", ")), cvalues);
  cn->execute("INSERT INTO tbArt2 (NUMERO) VALUES ($1)", {qlonglong(n)});
  return n;
}

void SeekATest::strato(long numero, double qta, double ordinato, int fornitore, const QString& var) {
  cn->execute("INSERT INTO tbSituaz (NUMERO, QUANTITA, ORDINATO, CODICE_CF, VAR, DATA) VALUES ($1, $2, $3, $4, $5, now())",
              {qlonglong(numero), qta, ordinato, fornitore, var});
}

ChiamanteProva* SeekATest::documento(const QString& key, const QString& table, const QVariantMap& head) {
  QStringList names{"DATA", "DATACONS"}, marks{"$1", "$2"};
  QVariantList params{"150324", "300324"};
  for (auto it = head.cbegin(); it != head.cend(); ++it) {
    names << it.key();
    params << it.value();
    marks << QString("$%1").arg(params.size());
  }
  testata = cn->execute(QString("INSERT INTO moviment.%1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(table, names.join(", "), marks.join(", ")),
                        params)
                .value(0, 0)
                .toInt();
  auto c = std::make_unique<ChiamanteProva>();
  c->apri("DatMov", "MOVIMENT", QString("SELECT * FROM %1 WHERE NUMERO_DOC = %2").arg(table).arg(testata));
  QString rows = table;
  rows.insert(5, rows.at(4));  // tbMovPR -> tbMovvPR, tbMov24 -> tbMovv24
  DataControl* r = c->apri("DatMovv", "MOVIMENT", QString("SELECT * FROM %1 WHERE NUMERO_DOC = %2 ORDER BY SQZ").arg(rows).arg(testata));
  auto* grid = new DataGrid(c.get(), "GridMovv");
  grid->SetDataSource(r);
  if (!key.isEmpty()) CollForm.Add(c.get(), key);
  chiamanti.push_back(std::move(c));
  return chiamanti.back().get();
}

ChiamanteProva* SeekATest::finestra(const QString& key) {
  auto c = std::make_unique<ChiamanteProva>();
  if (!key.isEmpty()) CollForm.Add(c.get(), key);
  chiamanti.push_back(std::move(c));
  return chiamanti.back().get();
}

ChiamanteProva* SeekATest::distinta(long numeroDist) {
  auto c = std::make_unique<ChiamanteProva>();
  c->apri("DatDist", "ARTICOLI", QString("SELECT * FROM tbDist WHERE NUMERO = %1").arg(numeroDist));
  c->apri("DatDistt", "ARTICOLI", QString("SELECT * FROM tbDistt WHERE NUMERO = %1 ORDER BY SQZ").arg(numeroDist));
  CollForm.Add(c.get(), "Quattrocento");
  chiamanti.push_back(std::move(c));
  return chiamanti.back().get();
}

void SeekATest::scegli(ChiamanteProva* caller, const QString& code, const std::function<void(frmSeekA*)>& play,
                       const CondizioneSql& filter, const CondizioneSql& alt) {
  SetModalHook([&](QDialog* d) {
    if (auto* f = qobject_cast<frmSeekA*>(d)) {
      QPointer<frmSeekA> guard(f);
      attiva(f);
      play(f);
      ultimoStato = guard ? guard->stato() : frmSeekA::Chiusa;
    } else if (other) {
      other(d);
    } else {
      d->close();
    }
  });
  auto* f = new frmSeekA;
  EseguiSeekA(f, caller, code, code, filter, alt);
  SetModalHook(nullptr);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

long SeekATest::scegliLista(const QString& code, const QString& sql, int mode, bool cento,
                            const std::function<void(frmSeekA*)>& play) {
  QPointer<frmSeekA> f(new frmSeekA);
  EXPECT_EQ(ApriSeekA(f, QString(), sql, mode), 0);
  f->vrf->SetText(code);
  f->RicarScon = true;
  if (cento) CollForm.Add(f, "Cento");
  SetModalHook([&](QDialog* d) {
    if (d == f.data()) {
      attiva(d);
      play(f);
      ultimoStato = f ? f->stato() : frmSeekA::Chiusa;
    } else if (other) {
      other(d);
    } else {
      d->close();
    }
  });
  ShowModal(f);
  SetModalHook(nullptr);
  long chosen = 0;
  if (f && f->stato() == frmSeekA::Nascosta && f->Articolo()) chosen = long(f->Articolo()->Value("NUMERO").toLongLong());
  if (f) f->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return chosen;
}

void SeekATest::attiva(QWidget* w) {
  w->activateWindow();
  QApplication::setActiveWindow(w);
  Attendi([w] { return w->isActiveWindow(); }, 1000);
  QApplication::processEvents();
}

void SeekATest::digita(QWidget* box, const QString& text) {
  if (!box->hasFocus()) clic(box);
  QTest::keyClicks(box, text);
  QApplication::processEvents();
}

void SeekATest::tasto(int key) {
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  QTest::keyClick(w, Qt::Key(key));
  QApplication::processEvents();
}

void SeekATest::tab() {
  tasto(Qt::Key_Tab);
  QApplication::processEvents();
}

void SeekATest::clic(QWidget* w) {
  w->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

void SeekATest::lascia(QWidget* w) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
  QApplication::processEvents();
}

void SeekATest::quantita(frmSeekA* f, const QString& q) {
  clic(f->MaskEdBox1);
  f->MaskEdBox1->selectAll();
  QTest::keyClicks(f->MaskEdBox1, q);
  tab();
}

QStringList SeekATest::codici(frmSeekA* f) {
  QStringList l;
  const auto& rs = f->DatSeekA->Recordset();
  if (!rs || !rs->IsOpen()) return l;
  for (int i = 1; i <= rs->RecordCount(); ++i) l << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
  return l;
}

void SeekATest::vaiA(frmSeekA* f, const QString& code) {
  const auto& rs = f->DatSeekA->Recordset();
  ASSERT_TRUE(rs);
  rs->MoveFirst();
  rs->Find("CODICE = '" + code + "'");
  ASSERT_FALSE(rs->Eof()) << code.toStdString();
}

void SeekATest::foto(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("MORVO_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  w->grab().save(dir + "/" + name + ".png");
}

void SeekATest::registraPosting(int result) {
  RegistrazioneRiga r;
  r.postaRiga = [this, result](frmSeekA&, ChiamanteSeekA&, const RigaSeekA& riga) {
    postate.push_back(riga);
    return result;
  };
  RegistraRegistrazioneRiga(r);
}

}  // namespace morvo::test
