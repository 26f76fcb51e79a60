#include "tests/articles/SchedeTest.h"

#include <QApplication>

#include "core/startup/Globals.h"
#include "platform/forms/Modal.h"

namespace morvo::test {

void SchedeTest::SetUp() {
  ArticoliTest::SetUp();
  dado = articolo("DADO-M8", "DADO INOX M8", 40);
  vite = articolo("VITE-M8", "VITE INOX M8X20 TE", 10);
  SetModalHook([this](QDialog* d) {
    ++aperte_;
    if (modali_.empty()) {
      ADD_FAILURE() << "an unexpected window: " << d->metaObject()->className() << " " << d->windowTitle().toStdString();
      d->reject();
      return;
    }
    auto play = std::move(modali_.front());
    modali_.pop_front();
    play(d);
    // A window the test left open is closed as its close box would.
    if (d->isVisible()) d->close();
  });
}

void SchedeTest::TearDown() {
  SetModalHook(nullptr);
  EXPECT_TRUE(modali_.empty()) << modali_.size() << " windows did not come";
  modali_.clear();
  ArticoliTest::TearDown();
}

void SchedeTest::poi(std::function<void(QDialog*)> play) { modali_.push_back(std::move(play)); }

void SchedeTest::vaiA(const QString& code) {
  db::Recordset& rs = *w->DatArticol->Recordset();
  rs.MoveFirst();
  rs.Find("CODICE = '" + code + "'");
  ASSERT_FALSE(rs.Eof()) << code.toStdString();
}

void SchedeTest::apriScheda(const QString& code) {
  vaiA(code);
  w->SSTab1->setCurrentIndex(1);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
}

void SchedeTest::lasciaScheda() {
  w->SSTab1->setCurrentIndex(0);
  QApplication::processEvents();
}

void SchedeTest::perdiBlocco(long numero) {
  auto admin = connect();
  const qint64 key = db::RecordKey(*admin, "articoli.tbarticoli", QString::number(numero));
  admin->execute("SELECT pg_terminate_backend(pid, 5000) FROM pg_locks WHERE locktype = 'advisory' AND "
                 "((classid::bigint << 32) | objid::bigint) = $1",
                 {key});
}

Tool* SchedeTest::strumento(const char* name) {
  const QString n = QString::fromUtf8(name);
  if (Tool* t = w->ActiveBar23->FindTool("Principale", n)) return t;
  return w->ActiveBar24->FindTool("Principale", n);
}

QVariant SchedeTest::campo(long numero, const QString& column) {
  return valore(QString("SELECT %1 FROM tbArticoli WHERE NUMERO = $1").arg(column), {qlonglong(numero)});
}

}  // namespace morvo::test
