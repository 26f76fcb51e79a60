#include "tests/articles/SchedeTest.h"

#include <QApplication>

#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/Semaforo.h"
#include "tests/support/TestCluster.h"
#include "articles/windows/frmPrdArtC.h"
#include "articles/windows/frmPrdArtL.h"
#include "articles/windows/frmPrdArtVR.h"
#include "articles/windows/frmPrdArtXX.h"
#include "articles/windows/frmSeekAQ.h"
#include "articles/windows/frmSeekCV.h"
#include "articles/windows/frmSeekImg.h"
#include "articles/engine/MdArticoli.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdBloccoRecord.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Format.h"
#include "lookup/windows/helpers/MdStd.h"
#include <chrono>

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
  // Only this test's database: the cluster is shared with the other tests.
  admin->execute("SELECT pg_terminate_backend(pid, 5000) FROM pg_locks WHERE locktype = 'advisory' AND "
                 "database = (SELECT oid FROM pg_database WHERE datname = current_database()) AND "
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

// ---- The satellites used as a user does ------------------------------------------------------

namespace morvo::test {
namespace {

using namespace morvo;

class SatellitiTest : public SchedeTest {
 protected:
  void SetUp() override {
    SchedeTest::SetUp();
    prima();
    ASSERT_TRUE(apriFinestra());
  }
  // What a test needs of the tables before the window reads them.
  virtual void prima() {}
  void TearDown() override {
    sys::SetDesktopOpener({});
    if (b) {
      b->SSTab1->setCurrentIndex(0);
      b->close();
      delete b.data();
    }
    SchedeTest::TearDown();
  }
  // A second workstation's article window beside the first.
  frmPrdArt* apriSeconda() {
    CollForm.Remove("Uno");
    come("BIANCHI", "PC-MAGAZZINO");
    auto* f = new frmPrdArt;
    b = f;
    if (VisPrdArt("PR", f, QString(), main) != 0) return nullptr;
    return f;
  }
  QString testo(long n, const char* col) { return campo(n, col).toString(); }
  QPointer<frmPrdArt> b;
};

// "S.C.": the VAT codes and the packaging levy go into the card's record and are
// saved with it, or dropped with it.
TEST_F(SatellitiTest, TheAccountingCardChangesTheRecordSavedWithTheCard) {
  auto admin = connect();
  admin->execute("INSERT INTO varie.tbAlqIva (CODICE_IVA, TIPO, PERC_IVA, PERC_IND) VALUES (40, 'IVA 10%', 10, 0), (41, 'IVA 4% IND.', 4, 50)");
  admin->execute("INSERT INTO anni.tbCnMateriali (CODMAT, MATERIALE) VALUES ('1', 'ACCIAIO'), ('5', 'PLASTICA')");
  admin->execute("INSERT INTO anni.tbCnTipImb (CODMAT, TIPIMB) VALUES ('1', 'FUSTI'), ('5', 'SACCHI'), ('5', 'FILM')");
  for (int giro = 0; giro < 2; ++giro) {
    apriScheda("DADO-M8");
    poi<frmPrdArtC>([](frmPrdArtC* f) {
      EXPECT_EQ(f->windowTitle(), DizionMsg(1261));
      EXPECT_TRUE(f->DBCombo3->isEnabled());
      const int iva10 = f->DBCombo3->findText("IVA 10%");
      const int iva4 = f->DBCombo4->findText("IVA 4% IND.");
      ASSERT_GE(iva10, 0);
      ASSERT_GE(iva4, 0);
      emit f->DBCombo3->activated(iva10);
      emit f->DBCombo4->activated(iva4);
      EXPECT_TRUE(f->windowTitle().endsWith("+++"));
      EXPECT_FALSE(f->windowTitle().endsWith("+++ +++"));
      // The packaging levy: a material, then its packaging type.
      f->Check1->click();
      emit f->DBCombo1->activated(f->DBCombo1->findText("PLASTICA"));
      EXPECT_TRUE(f->DBCombo2->isEnabled());
      EXPECT_EQ(f->DBCombo2->count(), 2);
      emit f->DBCombo2->activated(f->DBCombo2->findText("FILM"));
      f->close();
    });
    strumento("S.C.")->Click();
    const auto& rec = *w->DatArticol->Recordset();
    EXPECT_EQ(rec.Value("CODICE_IV1").toInt(), 40);
    EXPECT_EQ(rec.Value("UNITA_MISP").toString(), QString("KG."));
    if (giro == 0) {
      perdiBlocco(dado);
      boxes->answer(vbOK, DizionMsg(9902));
      lasciaScheda();
      // Dropped with the card, which goes back to the list: nothing of it reached the table.
      EXPECT_EQ(w->SSTab1->currentIndex(), 0);
      EXPECT_FALSE(w->LockFlag());
      EXPECT_EQ(campo(dado, "CODICE_IV1").toInt(), 0);
      EXPECT_EQ(campo(dado, "SOGGCONAI").toInt(), 0);
      EXPECT_NE(testo(dado, "UNITA_MISP"), QString("KG."));
      continue;
    }
    lasciaScheda();
    EXPECT_EQ(campo(dado, "CODICE_IV1").toInt(), 40);
    EXPECT_DOUBLE_EQ(campo(dado, "PERC_IV1").toDouble(), 10);
    EXPECT_EQ(campo(dado, "CODICE_IVA").toInt(), 41);
    EXPECT_DOUBLE_EQ(campo(dado, "PERC_IVA").toDouble(), 4);
    EXPECT_DOUBLE_EQ(campo(dado, "PERC_IND").toDouble(), 50);
    EXPECT_EQ(campo(dado, "SOGGCONAI").toInt(), 1);
    EXPECT_EQ(testo(dado, "CODMATCONAI"), QString("5"));
    EXPECT_EQ(campo(dado, "CODTIPCONAI").toInt(),
              valore("SELECT SQZ FROM tbCnTipImb WHERE TIPIMB = 'FILM'", {}, "ANNI").toInt());
    EXPECT_EQ(testo(dado, "UNITA_MISP"), QString("KG."));
  }
}

// Several workstations: the card opens read-only; its satellites change nothing.
TEST_F(SatellitiTest, TheReadOnlyCardDisablesEverySatelliteAndNoteWithoutAFileSays329) {
  CnfNnTerm = 2;
  apriScheda("VITE-M8");
  ASSERT_EQ(w->SSTab1->tabText(1), TxtSchedaDC);
  poi<frmPrdArtC>([](frmPrdArtC* f) {
    for (QWidget* c : QList<QWidget*>{f->Combo2, f->DBCombo3, f->DBCombo4, f->MaskEdBox16, f->MaskEdBox115, f->Check1, f->DBCombo1,
                                      f->Text9, f->Command12})
      EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    f->close();
  });
  strumento("S.C.")->Click();
  poi<frmSeekAQ>([](frmSeekAQ* f) {
    EXPECT_TRUE(f->SolaLettura());
    for (MaskEdBox* m : f->Campi()) EXPECT_TRUE(!m->isEnabled() || m->isReadOnly()) << m->objectName().toStdString();
    f->close();
  });
  strumento("Acquisto +++")->Click();
  poi<frmPrdArtVR>([](frmPrdArtVR* f) {
    for (QWidget* c : QList<QWidget*>{f->MaskEdBox46, f->MaskEdBox63, f->Combo1, f->Check4, f->Text1, f->DBCombo2, f->Combo6})
      EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    f->close();
  });
  strumento("Other")->Click();
  poi<frmPrdArtL>([](frmPrdArtL* f) {
    EXPECT_FALSE(f->Combo[0]->isEnabled());
    EXPECT_FALSE(f->Qta[1]->isEnabled());
    EXPECT_FALSE(f->GridCodQta->isEnabled() && f->GridCodQta->AllowUpdate);
    f->close();
  });
  strumento("Listini Q.tà")->Click();
  poi<frmSeekCV>([](frmSeekCV* f) {
    for (int id : {0, 1, 3, 4, 6, 8, 9}) EXPECT_FALSE(f->Strumento(id)->Enabled()) << id;
    EXPECT_TRUE(f->Strumento(5)->Enabled());
    EXPECT_FALSE(f->GridCodA->AllowUpdate);
    f->close();
  });
  strumento("Codici Vari")->Click();
  int opened = 0;
  sys::SetDesktopOpener([&](const QUrl&) { return ++opened, true; });
  boxes->answer(vbOK, DizionMsg(329));
  strumento("Note")->Click();
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(QFile::exists(local(CartellaImmagini(ContestoDaGlobali()) + "VITE-M8.txt")));
  lasciaScheda();
}

// "Note" in an editable card: asked, created with its ruler line, opened by the
// desktop's program for text files; a code that leads out of the folder is refused.
// The technical data read by the article's number (the bills of materials' way): a
// number that is no article gives 253 and no window; edited, the article is locked
// while the window shows it, and another workstation's lock refuses the window; read
// only, no lock is taken.
TEST_F(SatellitiTest, TheTechnicalDataByNumberLockTheArticleOnlyWhenEdited) {
  const auto altra = [&](bool& preso) {
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = %1").arg(vite), info("ARTICOLI"));
    int mode = 1;
    QString field = "NUMERO";
    bool lock = false;
    preso = BlockDBAdo(mode, *rs, field, lock) == 0 && lock;
    if (lock) {
      int keep = -1;
      SBlockDBAdo(*rs, keep, lock);
    }
  };
  boxes->answer(vbOK, DizionMsg(253));
  VisPrdArtVR(new frmPrdArtVR, nullptr, 999999, false);
  EXPECT_EQ(boxes->pending(), 0);

  for (bool editabile : {true, false}) {
    SCOPED_TRACE(editabile);
    bool preso = true;
    poi<frmPrdArtVR>([&](frmPrdArtVR* f) {
      EXPECT_EQ(f->MaskEdBox46->isEnabled(), editabile);
      // Another workstation meanwhile.
      if (editabile) boxes->answer(vbOK, DizionMsg(87));
      altra(preso);
      f->close();
    });
    VisPrdArtVR(new frmPrdArtVR, nullptr, vite, editabile);
    EXPECT_EQ(preso, !editabile);
    EXPECT_EQ(boxes->pending(), 0);
  }
  // Let go when the window closed.
  bool preso = false;
  altra(preso);
  EXPECT_TRUE(preso);

  // Held by another workstation: no window.
  auto rs = std::make_shared<db::Recordset>();
  rs->Open(QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = %1").arg(vite), info("ARTICOLI"));
  int mode = 1;
  QString field = "NUMERO";
  bool lock = false;
  ASSERT_EQ(BlockDBAdo(mode, *rs, field, lock), 0);
  boxes->answer(vbOK, DizionMsg(87));
  VisPrdArtVR(new frmPrdArtVR, nullptr, vite, true);
  EXPECT_EQ(boxes->pending(), 0);
  int keep = -1;
  SBlockDBAdo(*rs, keep, lock);
}

TEST_F(SatellitiTest, TheNoteFileIsCreatedOnceAskedAndOpenedByTheDesktop) {
  QList<QUrl> opened;
  sys::SetDesktopOpener([&](const QUrl& u) { return opened << u, true; });
  apriScheda("VITE-M8");
  boxes->answer(vbYes, DizionMsg(3));
  strumento("Note")->Click();
  const QString file = local(CartellaImmagini(ContestoDaGlobali()) + "VITE-M8.txt");
  ASSERT_TRUE(QFile::exists(file));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readLine().startsWith("01--------10--------20"));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(file));
  // Existing: opened without a question.
  strumento("Note")->Click();
  EXPECT_EQ(opened.size(), 2);
  lasciaScheda();

  cn->execute("UPDATE tbArticoli SET CODICE = '..\\..\\MORVO' WHERE NUMERO = $1", {qlonglong(dado)});
  w->DatArticol->Recordset()->Requery();
  vaiA("..\\..\\MORVO");
  boxes->answer(vbOK, "\"..\"");
  strumento("Note")->Click();
  EXPECT_EQ(opened.size(), 2);
}

// A satellite used from the list tab holds the article's lock until it closes.
TEST_F(SatellitiTest, ASatelliteFromTheListLocksTheArticleUntilItCloses) {
  // The second workstation's refusal must come at once: its lock wait is long, the
  // bound a few seconds.
  db::LockWaitMs = 30000;
  db::DrainPool();
  CnfNnTerm = 2;
  QPointer<frmPrdArt> a = w.data();
  vaiA("DADO-M8");
  ASSERT_EQ(a->SSTab1->currentIndex(), 0);
  bool refusedMeanwhile = false;
  poi<frmSeekAQ>([&](frmSeekAQ* f) {
    EXPECT_FALSE(f->SolaLettura());
    frmPrdArt* s = apriSeconda();
    ASSERT_TRUE(s);
    db::Recordset& rs = *s->DatArticol->Recordset();
    rs.MoveFirst();
    rs.Find("CODICE = 'DADO-M8'");
    s->SSTab1->setCurrentIndex(1);
    const auto started = std::chrono::steady_clock::now();
    boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
    doppioClicScheda(s);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    refusedMeanwhile = !s->LockFlag();
    s->SSTab1->setCurrentIndex(0);
    // The purchase card's change is the first workstation's.
    f->Riordino->setFocus();
    f->Riordino->SetText("25");
    ASSERT_TRUE(f->Lascia(f->Riordino));
    f->close();
  });
  strumento("Acquisto +++")->Click();
  EXPECT_TRUE(refusedMeanwhile);
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->LockFlag());
  EXPECT_EQ(a->SSTab1->currentIndex(), 0);
  // Saved when the tool ended, and the article is free again.
  EXPECT_DOUBLE_EQ(campo(dado, "QUANT_RIOR").toDouble(), 25);
  doppioClicScheda(b);
  b->SSTab1->setCurrentIndex(1);
  doppioClicScheda(b);
  EXPECT_TRUE(b->LockFlag());
}

// The status light of the card: yellow below the minimum stock, red with a
// negative layer, from the layers of the warehouse shown.
TEST_F(SatellitiTest, TheStatusLightShowsTheLayersOfTheWarehouseShown) {
  CnfSemaforo = 1;
  cn->execute("UPDATE tbArticoli SET SCORTA_MIN = 4 WHERE NUMERO IN ($1, $2)", {qlonglong(dado), qlonglong(vite)});
  cn->execute("INSERT INTO tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) VALUES ($1, 6, 5, 2), ($1, 4, 0, 10)", {qlonglong(dado)});
  cn->execute("INSERT INTO tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) VALUES ($1, 10, 5, -12)", {qlonglong(vite)});
  // Another warehouse's layers do not count.
  cn->execute("INSERT INTO tbSituaz2 (NUMERO, QUANTITA) VALUES ($1, 100)", {qlonglong(dado)});
  struct Caso {
    const char* code;
    const char* colore;
    int msg;
    const char* lampada;
  } casi[] = {{"DADO-M8", "SLYellow", 1017, "giallo"}, {"VITE-M8", "SLRed", 252, "rosso"}};
  for (const Caso& c : casi) {
    apriScheda(c.code);
    EXPECT_TRUE(w->Stoplight->isVisibleTo(w)) << c.code;
    EXPECT_EQ(w->Stoplight->property("Picture").toString(), QString(c.colore)) << c.code;
    EXPECT_EQ(test::LampadaAccesa(w->Stoplight), QString(c.lampada)) << c.code;
    EXPECT_EQ(w->Stoplight->toolTip(), DizionMsg(c.msg)) << c.code;
    lasciaScheda();
    EXPECT_FALSE(w->Stoplight->isVisibleTo(w));
  }
  cn->execute("DELETE FROM tbSituaz WHERE NUMERO = $1", {qlonglong(dado)});
  apriScheda("DADO-M8");
  EXPECT_EQ(w->Stoplight->property("Picture").toString(), QString("SLYellow"));  // nothing against a minimum of 4
  lasciaScheda();
  cn->execute("UPDATE tbArticoli SET SCORTA_MIN = 0 WHERE NUMERO = $1", {qlonglong(dado)});
  apriScheda("DADO-M8");
  EXPECT_EQ(w->Stoplight->property("Picture").toString(), QString("SLGreen"));
  EXPECT_EQ(test::LampadaAccesa(w->Stoplight), QString("verde"));
  EXPECT_TRUE(w->Stoplight->toolTip().isEmpty());
  lasciaScheda();
}

// "Codici Vari": the variants of the article, the shared list and their guards.
TEST_F(SatellitiTest, VariantsAreGuardedByTheLayersOfTheWarehouseShownAndByTheirList) {
  auto admin = connect();
  admin->execute("INSERT INTO varie.tbVarianti (CODICE, XXX, ORD) VALUES (1, 'ROSSO', 1), (2, 'BLU', 2), (3, 'VERDE', 3)");
  cn->execute("INSERT INTO tbVarianti (NUMERO, CODICE, VAR, ORD) VALUES ($1, 1, 'ROSSO', 1), ($1, 2, 'BLU', 2)", {qlonglong(dado)});
  // ROSSO is in a layer of the warehouse shown, BLU only in another warehouse's.
  cn->execute("INSERT INTO tbSituaz (NUMERO, QUANTITA, VAR) VALUES ($1, 3, 'ROSSO')", {qlonglong(dado)});
  cn->execute("INSERT INTO tbSituaz2 (NUMERO, QUANTITA, VAR) VALUES ($1, 3, 'BLU')", {qlonglong(dado)});
  auto varianti = [&](long n) {
    QStringList l;
    const db::Result r = cn->execute("SELECT VAR FROM tbVarianti WHERE NUMERO = $1 ORDER BY SQZ", {qlonglong(n)});
    for (int i = 0; i < r.rows(); ++i) l << r.text(i, 0);
    return l.join(',');
  };
  auto scegli = [](const char* testo) {
    return [testo](QDialog* d) {
      auto* f = qobject_cast<frmSeekXXX*>(d);
      ASSERT_TRUE(f) << d->metaObject()->className();
      db::Recordset& rs = *f->DatXXX->Recordset();
      rs.MoveFirst();
      rs.Find(QString("XXX = '%1'").arg(testo));
      ASSERT_FALSE(rs.Eof()) << testo;
      QTest::keyClick(f->GridXXX, Qt::Key_F2);
    };
  };
  apriScheda("DADO-M8");
  poi<frmSeekCV>([&](frmSeekCV* f) {
    EXPECT_EQ(f->windowTitle(), DizionMsg(1299));
    EXPECT_EQ(f->DatVar->Recordset()->RecordCount(), 2);
    db::Recordset& v = *f->DatVar->Recordset();
    // In a layer of this warehouse: 47, kept.
    v.MoveFirst();
    v.Find("VAR = 'ROSSO'");
    boxes->answer(vbYes, DizionMsg(3));
    boxes->answer(vbOK, DizionMsg(47));
    f->Strumento(4)->Click();
    // Only in another warehouse: deleted.
    v.MoveFirst();
    v.Find("VAR = 'BLU'");
    boxes->answer(vbYes, DizionMsg(3));
    f->Strumento(4)->Click();
    EXPECT_EQ(f->DatVar->Recordset()->RecordCount(), 1);
    // A variant already in the list: 159; a new one is added with its code and order.
    poi(scegli("ROSSO"));
    boxes->answer(vbOK, DizionMsg(159));
    f->Strumento(3)->Click();
    poi(scegli("VERDE"));
    f->Strumento(3)->Click();
    EXPECT_EQ(f->DatVar->Recordset()->RecordCount(), 2);
    f->close();
  });
  strumento("Codici Vari")->Click();
  EXPECT_EQ(varianti(dado), QString("ROSSO,VERDE"));
  EXPECT_EQ(conta("SELECT count(*) FROM tbVarianti WHERE NUMERO = $1 AND VAR = 'VERDE' AND CODICE = 3 AND ORD = 3", {qlonglong(dado)}), 1);
  lasciaScheda();

  // A list of a hundred rows takes no more: 228.
  cn->execute("INSERT INTO tbVarianti (NUMERO, CODICE, VAR, ORD) SELECT $1, 0, 'V' || g, g FROM generate_series(1, 100) g",
              {qlonglong(vite)});
  apriScheda("VITE-M8");
  poi<frmSeekCV>([&](frmSeekCV* f) {
    poi(scegli("BLU"));
    boxes->answer(vbOK, DizionMsg(228) + "'99'!");
    f->Strumento(3)->Click();
    f->close();
  });
  strumento("Codici Vari")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbVarianti WHERE NUMERO = $1", {qlonglong(vite)}), 100);
  // The whole shared list, twice after message 49: doubled, in one go each time.
  poi<frmSeekCV>([&](frmSeekCV* f) {
    boxes->answer(vbYes, DizionMsg(48));
    boxes->answer(vbYes, DizionMsg(49));
    f->Strumento(6)->Click();
    boxes->answer(vbYes, DizionMsg(48));
    boxes->answer(vbYes, DizionMsg(49));
    f->Strumento(6)->Click();
    EXPECT_EQ(f->DatVar->Recordset()->RecordCount(), 106);
    f->close();
  });
  strumento("Codici Vari")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbVarianti WHERE NUMERO = $1 AND VAR = 'BLU' AND CODICE = 2", {qlonglong(vite)}), 2);
  lasciaScheda();
}

TEST_F(SatellitiTest, TheVariantPairPickerGivesOneVariantOrTwo) {
  cn->execute("INSERT INTO tbVarianti (NUMERO, CODICE, VAR, ORD) VALUES ($1, 1, 'ROSSO ', 1), ($1, 2, 'BLU', 2)", {qlonglong(dado)});
  auto lista = std::make_shared<db::Recordset>();
  lista->OpenParams("SELECT * FROM tbArticoli WHERE NUMERO = $1", {qlonglong(dado)}, InfoCatalogo("ARTICOLI"));
  QPushButton command2;
  for (int giro = 0; giro < 2; ++giro) {
    poi<frmSeekCV>([&](frmSeekCV* f) {
      EXPECT_TRUE(f->Picker());
      EXPECT_EQ(f->windowTitle(), DizionMsg(1100));
      EXPECT_FALSE(f->Strumento(3)->Visible());
      EXPECT_TRUE(f->Strumento(7)->Visible());
      db::Recordset& a = *f->DatCodA->Recordset();
      a.MoveFirst();  // ROSSO comes first by its order
      ASSERT_EQ(a.Value("VAR").toString(), QString("ROSSO "));
      if (giro == 1) {
        db::Recordset& b = *f->DatVar->Recordset();
        b.MoveFirst();
        b.Find("VAR = 'XL'");
        ASSERT_FALSE(b.Eof());
      }
      f->Strumento(7)->Click();
    });
    VisSeekCVVarianti(new frmSeekCV, lista, &command2);
    EXPECT_EQ(command2.text(), giro == 0 ? QString("ROSSO") : QString("ROSSO+XL"));
    cn->execute("INSERT INTO tbVarianti1 (NUMERO, CODICE, VAR, ORD) VALUES ($1, 1, 'S', 1), ($1, 2, 'XL', 2)", {qlonglong(dado)});
  }
  EXPECT_FALSE(CollForm.Find("Duecento"));
}

// "Immagine": pictures in the company folder, named by the article code.
TEST_F(SatellitiTest, PicturesAreCopiedUnderTheCodeAndDeletedOnlyWithTheSavedRecord) {
  QTemporaryDir scelti;
  const QString png = scelti.filePath("foto.png"), jpg = scelti.filePath("foto.jpg");
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(png));
  ASSERT_TRUE(img.save(jpg));
  const QString cartella = CartellaImmagini(ContestoDaGlobali());
  auto salva = [&](const QString& file) {
    return [this, file](frmSeekImg* f) {
      EXPECT_EQ(f->windowTitle(), DizionMsg(1428));
      EXPECT_TRUE(f->StrumentiAttivi());
      f->ScegliFile = [file](QWidget*, const QString&) { return file; };
      f->ActiveBar21->ToolById(0)->Click();
      EXPECT_EQ(f->Check1->Value(), 1);
      boxes->answer(vbYes, DizionMsg(3));
      f->ActiveBar21->ToolById(1)->Click();
    };
  };
  apriScheda("VITE-M8");
  poi<frmSeekImg>(salva(png));
  strumento("Immagine")->Click();
  poi<frmSeekImg>(salva(jpg));
  strumento("Immagine")->Click();
  lasciaScheda();
  // Both copies are there; the article names the last one.
  EXPECT_TRUE(QFile::exists(local(cartella + "VITE-M8.PNG")));
  EXPECT_TRUE(QFile::exists(local(cartella + "VITE-M8.JPG")));
  EXPECT_EQ(testo(vite, "IMMAGINE"), QString(".jpg"));

  // "Cancella" forgets it; the file goes only once the record is saved.
  for (int giro = 0; giro < 2; ++giro) {
    apriScheda("VITE-M8");
    poi<frmSeekImg>([&](frmSeekImg* f) {
      EXPECT_FALSE(f->Picture1->pixmap().isNull());
      boxes->answer(vbYes, DizionMsg(3));
      f->ActiveBar21->ToolById(2)->Click();
      EXPECT_TRUE(f->DatSeekImg->Recordset()->Value("IMMAGINE").toString().isEmpty());
      f->close();
    });
    strumento("Immagine")->Click();
    EXPECT_TRUE(QFile::exists(local(cartella + "VITE-M8.JPG")));
    if (giro == 0) {
      // Dropped with the card: the row and its file stay.
      perdiBlocco(vite);
      boxes->answer(vbOK, DizionMsg(9902));
      lasciaScheda();
      EXPECT_EQ(testo(vite, "IMMAGINE"), QString(".jpg"));
      EXPECT_TRUE(QFile::exists(local(cartella + "VITE-M8.JPG")));
      continue;
    }
    lasciaScheda();
    EXPECT_EQ(testo(vite, "IMMAGINE"), QString(""));
    EXPECT_FALSE(QFile::exists(local(cartella + "VITE-M8.JPG")));
    EXPECT_TRUE(QFile::exists(local(cartella + "VITE-M8.PNG")));
  }

  // A picture no longer there: the editable card forgets it, after message 32 with the path.
  cn->execute("UPDATE tbArticoli SET IMMAGINE = '.gif' WHERE NUMERO = $1", {qlonglong(vite)});
  w->DatArticol->Recordset()->Requery();
  apriScheda("VITE-M8");
  boxes->answer(vbOK, "VITE-M8.gif");
  poi<frmSeekImg>([](frmSeekImg* f) { f->close(); });
  strumento("Immagine")->Click();
  EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(32)));
  lasciaScheda();
  EXPECT_EQ(testo(vite, "IMMAGINE"), QString(""));

  // A code that would lead out of the folder names no file: refused, nothing copied.
  cn->execute("UPDATE tbArticoli SET CODICE = '..\\VITE' WHERE NUMERO = $1", {qlonglong(vite)});
  w->DatArticol->Recordset()->Requery();
  apriScheda("..\\VITE");
  poi<frmSeekImg>([&](frmSeekImg* f) {
    f->ScegliFile = [png](QWidget*, const QString&) { return png; };
    f->ActiveBar21->ToolById(0)->Click();
    boxes->answer(vbYes, DizionMsg(3));
    boxes->answer(vbOK, "\"..\"");
    f->ActiveBar21->ToolById(1)->Click();
    f->Check1->SetValue(0);
    f->close();
  });
  strumento("Immagine")->Click();
  lasciaScheda();
  EXPECT_EQ(testo(vite, "IMMAGINE"), QString(""));
  EXPECT_EQ(QDir(local(cartella)).entryList(QDir::Files).join(','), QString("VITE-M8.PNG"));
  EXPECT_FALSE(QFile::exists(local(PathCondiv + "DITTA001\\VITE.PNG")));
}

// The path mode of the records of other windows: the drive in RETE unless it is the data drive.
TEST_F(SatellitiTest, APictureOnAnotherDriveKeepsItsDriveInRete) {
  QTemporaryDir d;
  sys::SetDrive('D', d.path());
  QDir(d.path()).mkpath("FOTO");
  const QString suD = d.path() + "/FOTO/banco.png";
  const QString suC = local("C:\\MORVOW\\FOTO\\banco.png");
  QDir().mkpath(QFileInfo(suC).absolutePath());
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(suD));
  ASSERT_TRUE(img.save(suC));
  auto produz = connect("PRODUZ");
  produz->execute("INSERT INTO tbLanc (CODLANC, DESCRLANC) VALUES (1, 'LANCIO BANCHI')");
  auto rec = std::make_shared<db::Recordset>();
  rec->Open("SELECT * FROM tbLanc WHERE CODLANC = 1", InfoCatalogo("PRODUZ"));
  struct Caso {
    QString file, rete, pathh;
  } casi[] = {{suD, "D:", "\\FOTO\\banco.png"}, {suC, "", "\\MORVOW\\FOTO\\banco.png"}};
  for (const Caso& c : casi) {
    poi<frmSeekImg>([&](frmSeekImg* f) {
      EXPECT_EQ(f->Modo(), QString("2"));
      f->ScegliFile = [&c](QWidget*, const QString&) { return c.file; };
      f->ActiveBar21->ToolById(0)->Click();
      boxes->answer(vbYes, DizionMsg(3));
      f->ActiveBar21->ToolById(1)->Click();
    });
    SeekImg(new frmSeekImg, rec, 0, true);
    EXPECT_EQ(rec->Value("RETE").toString(), c.rete) << c.file.toStdString();
    EXPECT_EQ(rec->Value("PATHH").toString(), c.pathh) << c.file.toStdString();
    rec->Update();
  }
  // Shown again from its drive.
  poi<frmSeekImg>([](frmSeekImg* f) {
    EXPECT_FALSE(f->Picture1->pixmap().isNull());
    f->close();
  });
  SeekImg(new frmSeekImg, rec, 0, false);
  // A stored path that goes up a folder is refused, and nothing is cleared.
  produz->execute("UPDATE tbLanc SET RETE = 'D:', PATHH = '\\FOTO\\..\\..\\segreto.png' WHERE CODLANC = 1");
  rec->Requery();
  boxes->answer(vbOK, "segreto.png");
  poi<frmSeekImg>([](frmSeekImg* f) {
    EXPECT_TRUE(f->Picture1->pixmap().isNull());
    f->close();
  });
  SeekImg(new frmSeekImg, rec, 0, true);
  EXPECT_EQ(rec->Value("PATHH").toString(), QString("\\FOTO\\..\\..\\segreto.png"));
}

// "CP": the company's own fields, laid out from tbSettWind and saved with the card.
// The company's own columns, there before the program starts.
class CampiPersTest : public SatellitiTest {
 protected:
  void prima() override {
    connect()->execute(
        "ALTER TABLE articoli.tbArticoli ADD COLUMN PARNM1 double precision DEFAULT 0, ADD COLUMN PARNM2 double precision "
        "DEFAULT 0, ADD COLUMN PARTX1 citext DEFAULT '', ADD COLUMN PARBL1 smallint DEFAULT 0");
  }
};

TEST_F(CampiPersTest, CustomFieldsAreLaidOutFromTheirTableAndSavedWithTheCard) {
  auto admin = connect();
  apriScheda("DADO-M8");
  boxes->answer(vbOK, DizionMsg(610));
  strumento("CP")->Click();
  lasciaScheda();
  admin->execute(
      "INSERT INTO ximpostaz.tbSettWind (WINTIPO, SQZ, WINCAPTION, WINXX, WINYY, SETROWX, SETCOL1, SETCOL2, SETCOL3, NOMECAMPO, CAPTION, "
      "MAXLUNGH, MAXLARGH, ONOFF, COLXX) VALUES "
      "(1, 1, NULL, 9000, 4000, 400, 300, 3300, 6300, 'PARNM1', 'Durezza', 8, 1200, 1, 1), "
      "(1, 2, NULL, 0, 0, 0, 0, 0, 0, 'PARNM2', 'Tempo ciclo', 8, 0, 1, 1), "
      "(1, 3, NULL, 0, 0, 0, 0, 0, 0, 'NOTE', 'Non un campo', 8, 0, 1, 1), "
      "(1, 4, NULL, 0, 0, 0, 0, 0, 0, 'PARTX1', 'Norma', 20, 0, 1, 4), "
      "(1, 5, NULL, 0, 0, 0, 0, 0, 0, 'PARBL1', 'Certificato', 0, 0, 0, 2), "
      "(2, 1, 'Altra finestra', 0, 0, 0, 0, 0, 0, 'PARNM1', 'Altro', 8, 0, 1, 1)");
  apriScheda("DADO-M8");
  poi<frmPrdArtXX>([&](frmPrdArtXX* f) {
    // The caller's text when the layout has no caption.
    EXPECT_EQ(f->windowTitle(), QString("Campi personalizzabili ..."));
    ASSERT_EQ(f->Maskk_NM.size(), 2);
    EXPECT_EQ(f->Maskk_NM[0]->property("Top").toInt(), 900);
    EXPECT_EQ(f->Maskk_NM[1]->property("Top").toInt(), 1300);
    EXPECT_EQ(f->Label_NM[0]->property("Top").toInt(), 675);
    EXPECT_EQ(f->Label_NM[1]->property("Top").toInt(), 1075);
    EXPECT_EQ(f->Maskk_NM[1]->property("Left").toInt(), 300);
    EXPECT_EQ(f->Label_NM[1]->text(), QString("Tempo ciclo"));
    // Column 4: bound and shown where its template stands.
    ASSERT_EQ(f->Maskk_TX.size(), 1);
    EXPECT_TRUE(f->Maskk_TX[0]->isVisibleTo(f));
    EXPECT_EQ(f->Maskk_TX[0]->DataField(), QString("PARTX1"));
    EXPECT_EQ(f->Maskk_TX[0]->property("Left").toInt(), 3120);
    // ONOFF 0: read-only although the card is editable.
    ASSERT_EQ(f->Check_BL.size(), 1);
    EXPECT_FALSE(f->Check_BL[0]->isEnabled());
    EXPECT_EQ(f->Check_BL[0]->property("Top").toInt(), 900);
    EXPECT_TRUE(f->Maskk_NM[1]->isEnabled());
    f->Maskk_NM[1]->setFocus();
    f->Maskk_NM[1]->selectAll();
    QTest::keyClicks(f->Maskk_NM[1], "12,5");
    ASSERT_TRUE(f->Lascia(f->Maskk_NM[1]));
    f->Maskk_TX[0]->setFocus();
    QTest::keyClicks(f->Maskk_TX[0], "UNI 5739");
    ASSERT_TRUE(f->Lascia(f->Maskk_TX[0]));
    f->close();
  });
  strumento("CP")->Click();
  EXPECT_DOUBLE_EQ(campo(dado, "PARNM2").toDouble(), 0);  // not yet: the card saves it
  lasciaScheda();
  EXPECT_DOUBLE_EQ(campo(dado, "PARNM2").toDouble(), 12.5);
  EXPECT_EQ(testo(dado, "PARTX1"), QString("UNI 5739"));
}

// "Acquisto +++": the recompute clears a list whose threshold is below 2, writes
// into the card's record and is saved with it.
TEST_F(SatellitiTest, ThePurchaseCardRecomputesIntoTheCardsRecord) {
  cn->execute("UPDATE tbArticoli SET PREZZ_LIST = 100, SCONTO = 10, SCONTO200 = 5, SCONTO204 = NULL, ACQ2B = 1, PREZZ_LIS2 = 80, "
              "SCONTO2 = 10, PREZZ_ACQ2 = 72, ACQ3B = 1, PREZZ_LIS3 = 70, PREZZ_ACQ3 = 70, ACQ4B = 10, PREZZ_LIS4 = 60, PERC_IVA = 22, "
              "VALUTA = 0 WHERE NUMERO = $1",
              {qlonglong(dado)});
  cn->execute("UPDATE tbArt SET DATA_ULTCR = '120324', DATA_ULTSC = '140324' WHERE NUMERO = $1", {qlonglong(dado)});
  apriScheda("DADO-M8");
  poi<frmSeekAQ>([&](frmSeekAQ* f) {
    EXPECT_EQ(f->windowTitle(), DizionMsg(1116) + " +++");
    EXPECT_FALSE(f->SolaLettura());
    EXPECT_EQ(f->Label1->text(), QString("1°    ="));
    EXPECT_EQ(f->Label2->text(), QString("2° > ="));
    const db::Recordset& r = *f->DatArticol->Recordset();
    EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQU").toDouble(), 85.5);
    EXPECT_DOUBLE_EQ(r.Value("SCONTO204").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.Value("PREZZ_LIS2").toDouble(), 0);  // threshold 1
    EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQ2").toDouble(), 0);
    // Factor 0: the total is the net with VAT.
    double totale = 0;
    ASSERT_TRUE(ReadNumber(f->Totale1->text(), totale)) << f->Totale1->text().toStdString();
    EXPECT_DOUBLE_EQ(totale, 104.31);
    // Lists 3 and 4: ACQ3B 1 clears list 3, list 1 stays.
    f->VScroll1->setValue(2);
    EXPECT_EQ(f->Label1->text(), QString("3° > ="));
    EXPECT_TRUE(f->Su[0]->isVisibleTo(f));
    EXPECT_DOUBLE_EQ(r.Value("PREZZ_LIS3").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQ4").toDouble(), 60);
    EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQU").toDouble(), 85.5);
    // Tab goes along a row of prices, left to right, then to the next row.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f->Su[i]->nextInFocusChain(), f->Su[i + 1]) << i;
    EXPECT_EQ(f->Su[4]->nextInFocusChain(), f->Giu[0]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f->Giu[i]->nextInFocusChain(), f->Giu[i + 1]) << i;
    EXPECT_EQ(f->Totale1->focusPolicy(), Qt::ClickFocus);  // computed, only read
    // A discount cleared is no discount: taken as 0, no box, the price computed again.
    f->VScroll1->setValue(1);
    const int shown = int(boxes->boxes().size());
    f->Su[2]->setFocus();
    f->Su[2]->SetText("");
    f->Su[2]->SetDataChanged(true);
    EXPECT_TRUE(f->Lascia(f->Su[2]));
    EXPECT_EQ(int(boxes->boxes().size()), shown);
    EXPECT_DOUBLE_EQ(r.Value("SCONTO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQU").toDouble(), 95);
    EXPECT_FALSE(f->Su[2]->text().trimmed().isEmpty());
    // A bad date keeps the focus.
    f->MaskEdBox5->setFocus();
    f->MaskEdBox5->SetText("31-02-24");
    f->MaskEdBox5->SetDataChanged(true);
    boxes->answer(vbOK);
    EXPECT_FALSE(f->Lascia(f->MaskEdBox5));
    f->MaskEdBox5->SetText("");
    f->close();
  });
  strumento("Acquisto +++")->Click();
  lasciaScheda();
  EXPECT_DOUBLE_EQ(campo(dado, "PREZZ_ACQU").toDouble(), 95);
  EXPECT_DOUBLE_EQ(campo(dado, "SCONTO").toDouble(), 0);
  EXPECT_DOUBLE_EQ(campo(dado, "PREZZ_LIS2").toDouble(), 0);
  EXPECT_DOUBLE_EQ(campo(dado, "PREZZ_LIS3").toDouble(), 0);
  EXPECT_DOUBLE_EQ(campo(dado, "PREZZ_LIS4").toDouble(), 60);
}

// "Other": the multiplier is never 0, a language description starts as "*****".
TEST_F(SatellitiTest, ThePropertiesWindowKeepsTheMultiplierAndTheLanguageDescriptions) {
  apriScheda("VITE-M8");
  poi<frmPrdArtVR>([&](frmPrdArtVR* f) {
    EXPECT_EQ(f->windowTitle(), DizionMsg(1301));
    f->MaskEdBox63->setFocus();
    f->MaskEdBox63->selectAll();
    QTest::keyClicks(f->MaskEdBox63, "0");
    boxes->answer(vbOK, DizionMsg(155));
    EXPECT_FALSE(f->Lascia(f->MaskEdBox63));
    EXPECT_DOUBLE_EQ(f->DatArticol->Recordset()->Value("FATTMOLTP").toDouble(), 1);
    // English: a row "*****" at once.
    f->Combo6->setCurrentIndex(1);
    emit f->Combo6->activated(1);
    EXPECT_EQ(f->MaskEdBox38->text().trimmed(), QString("*****"));
    EXPECT_EQ(valore("SELECT DESCRIZIONE FROM tbLingArt WHERE NUMERO = $1 AND LINGUA = 'GR'", {qlonglong(vite)}).toString(),
              QString("*****"));
    f->MaskEdBox38->setFocus();
    f->MaskEdBox38->selectAll();
    QTest::keyClicks(f->MaskEdBox38, "STAINLESS SCREW M8");
    f->MaskEdBox38_LostFocus();
    EXPECT_EQ(valore("SELECT DESCRIZIONE FROM tbLingArt WHERE NUMERO = $1 AND LINGUA = 'GR'", {qlonglong(vite)}).toString(),
              QString("STAINLESS SCREW M8"));
    // Back to the article's own description, shown only.
    f->Combo6->setCurrentIndex(0);
    emit f->Combo6->activated(0);
    EXPECT_EQ(f->MaskEdBox38->text().trimmed(), QString("VITE INOX M8X20 TE"));
    EXPECT_FALSE(f->MaskEdBox38->isEnabled());
    f->close();
  });
  strumento("Other")->Click();
  lasciaScheda();
  EXPECT_DOUBLE_EQ(campo(vite, "FATTMOLTP").toDouble(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbLingArt WHERE NUMERO = $1", {qlonglong(vite)}), 1);
}

// "Listini Q.tà": the codes standing for a quantity; a line left without a code is no row.
TEST_F(SatellitiTest, CodesForAQuantityAreTypedIntoTheGridAndNeverKeptWithoutACode) {
  apriScheda("DADO-M8");
  poi<frmPrdArtL>([&](frmPrdArtL* f) {
    EXPECT_EQ(f->windowTitle(), DizionMsg(1297));
    EXPECT_EQ(CollForm.Find("Duecento"), f);
    EXPECT_FALSE(f->Qta[0]->isVisibleTo(f));  // list 1 has no threshold
    f->VScroll1->setValue(2);
    EXPECT_TRUE(f->Qta[0]->isVisibleTo(f));
    EXPECT_TRUE(f->Label3->text().endsWith("0°"));
    f->VScroll1->setValue(1);
    QAbstractItemModel* m = f->GridCodQta->model();
    // An empty code on the new line: refused, nothing written.
    boxes->answer(vbOK, DizionMsg(223));
    EXPECT_FALSE(m->setData(m->index(m->rowCount() - 1, 0), "   "));
    EXPECT_EQ(conta("SELECT count(*) FROM tbCodici WHERE NUMERO = $1", {qlonglong(dado)}), 0);
    // A code typed in lower case with blanks around, longer than 20: cut, trimmed, upper case.
    EXPECT_TRUE(m->setData(m->index(m->rowCount() - 1, 0), "  scatola da cento dadi m8  "));
    ASSERT_EQ(f->DatCodQta->Recordset()->RecordCount(), 1);
    EXPECT_TRUE(m->setData(m->index(0, 1), "0"));
    ASSERT_EQ(VerifGridEdt(f->DatCodQta, f->GridCodQta), 0);
    f->close();
  });
  strumento("Listini Q.tà")->Click();
  EXPECT_FALSE(CollForm.Find("Duecento"));
  const db::Result r = cn->execute("SELECT CODICE, QUANTITA FROM tbCodici WHERE NUMERO = $1", {qlonglong(dado)});
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.text(0, 0), QString("SCATOLA DA CENTO D"));  // the first 20 typed, then trimmed
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 1);
  lasciaScheda();
}

// The classification of the card: category and brand from their lists, cleared by
// a double click once confirmed.
class ClassificazioneTest : public SatellitiTest {
 protected:
  void prima() override {
    auto admin = connect();
    admin->execute("INSERT INTO varie.tbSettori (CODICE, XXX) VALUES (7, 'BULLONERIA'), (8, 'RACCORDERIA')");
    admin->execute("INSERT INTO varie.tbMarche (CODICE, CODICE_MARC, MARCA) VALUES (3, 'FX', 'FIXOR'), (4, 'BT', 'BOLTEX')");
  }
  static void doppioClic(QWidget* c) {
    QWidget* target = c;
    if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->lineEdit()) target = combo->lineEdit();
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
  }
};

TEST_F(ClassificazioneTest, CategoryAndBrandAreChosenAndClearedOnlyOnceConfirmed) {
  cn->execute("UPDATE tbArticoli SET CODICE_MRC = 2, CODICE_MRC1 = 'MINUTERIA', PCPARTA = '600010' WHERE NUMERO = $1", {qlonglong(dado)});
  w->DatArticol->Recordset()->Requery();
  apriScheda("DADO-M8");
  ASSERT_TRUE(w->DBCombo5->isEnabled());
  emit w->DBCombo5->activated(w->DBCombo5->findText("RACCORDERIA"));
  emit w->DBCombo6->activated(w->DBCombo6->findText("BOLTEX"));
  const db::Recordset& rec = *w->DatArticol->Recordset();
  EXPECT_EQ(rec.Value("CODICE_CAT").toInt(), 8);
  EXPECT_EQ(rec.Value("CODICE_MARC").toInt(), 4);
  EXPECT_EQ(rec.Value("CODICE_MARC1").toString(), QString("BT"));
  // No keeps them; Yes clears them.
  struct Caso {
    QWidget* campo;
    int msg;
  } casi[] = {{w->DBCombo5, 180}, {w->DBCombo6, 181}, {w->Text3, 182}};
  for (const Caso& c : casi) {
    boxes->answer(vbNo, DizionMsg(c.msg));
    doppioClic(c.campo);
  }
  EXPECT_EQ(rec.Value("CODICE_CAT").toInt(), 8);
  EXPECT_EQ(rec.Value("CODICE_MARC").toInt(), 4);
  EXPECT_EQ(rec.Value("CODICE_MRC").toInt(), 2);
  for (const Caso& c : casi) {
    boxes->answer(vbYes, DizionMsg(c.msg));
    doppioClic(c.campo);
  }
  // Nothing left to clear: no question.
  doppioClic(w->DBCombo5);
  // The second code's apostrophes become the typographic one.
  w->MaskEdBox37->setFocus();
  QTest::keyClicks(w->MaskEdBox37, "DADO D'ACCIAIO");
  lascia(w->MaskEdBox37);
  QApplication::processEvents();
  lasciaScheda();
  EXPECT_EQ(campo(dado, "CODICE_CAT").toInt(), 0);
  EXPECT_EQ(campo(dado, "CODICE_MARC").toInt(), 0);
  EXPECT_EQ(testo(dado, "CODICE_MARC1"), QString(""));
  EXPECT_EQ(campo(dado, "CODICE_MRC").toInt(), 0);
  EXPECT_EQ(testo(dado, "CODICE_MRC1"), QString(""));
  EXPECT_EQ(testo(dado, "PCPARTA"), QString(""));
  EXPECT_EQ(testo(dado, "CODICE1"), QString::fromUtf8("DADO D\u2019ACCIAIO"));
}

// The information picture of the log-in: it goes by itself; its link opens only as
// a web address or a document, never as a program.
TEST_F(SatellitiTest, TheInformationPictureClosesByItselfAndOpensOnlyWebLinksOrDocuments) {
  QImage img(30, 30, QImage::Format_RGB32);
  img.fill(Qt::green);
  QDir().mkpath(local("C:\\MORVOW\\IMMAGINI"));
  ASSERT_TRUE(img.save(local("C:\\MORVOW\\IMMAGINI\\Novita.jpg"), "JPG"));
  QList<QUrl> opened;
  sys::SetDesktopOpener([&](const QUrl& u) { return opened << u, true; });
  poi<frmSeekImg>([](frmSeekImg* f) {
    EXPECT_FALSE(f->Picture1->pixmap().isNull());
    EXPECT_FALSE(f->StrumentiAttivi());
    f->show();
    // It goes at the third tick of its timer; the wait only bounds a failure.
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 600);
    EXPECT_TRUE(QTest::qWaitFor([f] { return !f->isVisible(); }, 120000));
    EXPECT_EQ(f->Tick, 3);
  });
  SeekImg(new frmSeekImg, StrumentoInfo{"Novita", "Le novità", "https://www.example.com/novita"});
  EXPECT_TRUE(opened.isEmpty());
  struct Caso {
    QString link;
    bool apre;
  } casi[] = {{"https://www.example.com/novita", true}, {"C:\\MORVOW\\PROGRAMMI\\aggiorna.exe", false}};
  for (const Caso& c : casi) {
    opened.clear();
    if (!c.apre) boxes->answer(vbOK);
    poi<frmSeekImg>([](frmSeekImg* f) {
      f->show();
      QTest::mouseClick(f->Picture1, Qt::LeftButton);
      EXPECT_EQ(f->Tag, QString("Accesso"));
      EXPECT_FALSE(f->Timer1->isActive());
      f->close();
    });
    SeekImg(new frmSeekImg, StrumentoInfo{"Novita", "Le novità", c.link});
    EXPECT_EQ(opened.size(), c.apre ? 1 : 0) << c.link.toStdString();
  }
}

// The whole shared list goes in at once or not at all; the switches of the variants
// are the article's and are saved with the card.
TEST_F(SatellitiTest, TheSharedListGoesInWholeOrNotAtAllAndTheSwitchesAreSavedWithTheCard) {
  auto admin = connect();
  admin->execute("INSERT INTO varie.tbVarianti (CODICE, XXX, ORD) VALUES (1, 'ROSSO', 1), (2, 'BLU', 2), (3, 'VERDE', 3)");
  // The third row cannot be written: nothing of the list may stay.
  admin->execute("ALTER TABLE articoli.tbVarianti ADD CONSTRAINT prova_verde CHECK (VAR <> 'VERDE')");
  apriScheda("DADO-M8");
  poi<frmSeekCV>([&](frmSeekCV* f) {
    boxes->answer(vbYes, DizionMsg(48));
    boxes->answer(vbOK);
    f->Strumento(6)->Click();
    EXPECT_EQ(f->DatVar->Recordset()->RecordCount(), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM tbVarianti WHERE NUMERO = $1", {qlonglong(dado)}), 0);
    // "Varianti Anagrafica" and "Varianti Anagr.+" go into the article's record.
    f->Strumento(8)->Click();
    f->Strumento(9)->Click();
    EXPECT_EQ(f->DatArt->Recordset()->Value("VARVAR").toInt(), 1);
    f->close();
  });
  strumento("Codici Vari")->Click();
  EXPECT_EQ(campo(dado, "VARVAR").toInt(), 0);
  lasciaScheda();
  EXPECT_EQ(campo(dado, "VARVAR").toInt(), 1);
  EXPECT_EQ(campo(dado, "VARVARQTA").toInt(), 1);
  // With the line-entry variants set to 5 the variant tools are off, the switch too.
  CnfVarSet = 5;
  apriScheda("DADO-M8");
  poi<frmSeekCV>([](frmSeekCV* f) {
    for (int id : {3, 4, 6, 7, 8, 9}) EXPECT_FALSE(f->Strumento(id)->Enabled()) << id;
    EXPECT_TRUE(f->Strumento(0)->Enabled());
    EXPECT_TRUE(f->Strumento(8)->Checked());
    f->close();
  });
  strumento("Codici Vari")->Click();
  lasciaScheda();
}

// "Listini Q.tà": a category box opens the category picker; closing it without a
// choice clears that list's category. Saved with the card.
TEST_F(ClassificazioneTest, AListsCategoryIsPickedOrClearedWhenItsBoxIsEntered) {
  cn->execute("UPDATE tbArticoli SET CODICE_CAT2 = 7, CODICE_CAT3 = 7 WHERE NUMERO = $1", {qlonglong(dado)});
  w->DatArticol->Recordset()->Requery();
  apriScheda("DADO-M8");
  poi<frmPrdArtL>([&](frmPrdArtL* f) {
    EXPECT_EQ(f->Combo[1]->DataField(), QString("CODICE_CAT2"));
    // List 2: closed without a choice.
    poi<frmSeekXXX>([](frmSeekXXX* p) { QTest::keyClick(p->GridXXX, Qt::Key_Escape); });
    f->Combo[1]->setFocus();
    QApplication::processEvents();
    // List 3: another category chosen.
    poi<frmSeekXXX>([](frmSeekXXX* p) {
      db::Recordset& rs = *p->DatXXX->Recordset();
      rs.MoveFirst();
      rs.Find("XXX = 'RACCORDERIA'");
      ASSERT_FALSE(rs.Eof());
      QTest::keyClick(p->GridXXX, Qt::Key_F2);
    });
    f->Combo[2]->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f->Check1->isChecked());
    // Turning the page rebinds the boxes and saves nothing by itself.
    f->VScroll1->setValue(2);
    EXPECT_EQ(f->Combo[1]->DataField(), QString("CODICE_CAT7"));
    EXPECT_EQ(f->Qta[0]->DataField(), QString("QTALIST6"));
    f->VScroll1->setValue(1);
    f->close();
  });
  strumento("Listini Q.tà")->Click();
  EXPECT_EQ(campo(dado, "CODICE_CAT2").toInt(), 7);
  lasciaScheda();
  EXPECT_EQ(campo(dado, "CODICE_CAT2").toInt(), 0);
  EXPECT_EQ(campo(dado, "CODICE_CAT3").toInt(), 8);
}

// "S.C.": the nomenclature typed is the beginning of the codes the picker lists,
// a value and never SQL.
TEST_F(SatellitiTest, TheNomenclaturePickerListsTheCodesBeginningWithWhatWasTyped) {
  connect()->execute("INSERT INTO anni.tbItNomencl (CODICE, XXX) VALUES ('84818011', 'VALVOLE A SFERA'), "
                     "('84818019', 'ALTRE VALVOLE'), ('73181595', 'VITI E BULLONI')");
  apriScheda("VITE-M8");
  poi<frmPrdArtC>([&](frmPrdArtC* f) {
    poi<frmSeekXXX>([](frmSeekXXX* p) {
      db::Recordset& rs = *p->DatXXX->Recordset();
      EXPECT_EQ(rs.RecordCount(), 2);
      rs.MoveFirst();
      rs.Find("CODICE = '84818019'");
      ASSERT_FALSE(rs.Eof());
      QTest::keyClick(p->GridXXX, Qt::Key_F2);
    });
    f->MaskEdBox114->setFocus();
    QTest::keyClicks(f->MaskEdBox114, "8481");
    ASSERT_TRUE(f->Lascia(f->MaskEdBox114));
    EXPECT_EQ(f->DatArticol->Recordset()->Value("NOMENCL").toString(), QString("84818019"));
    f->close();
  });
  strumento("S.C.")->Click();
  lasciaScheda();
  EXPECT_EQ(testo(vite, "NOMENCL"), QString("84818019"));
}

}  // namespace
}  // namespace morvo::test

namespace morvo::test {
namespace {

// The server stopped under a card in edit: leaving the card tells the loss once (the
// edit is not saved), the list comes back and no card opens on the dead connection;
// with the server back the card opens in edit again.
TEST_F(SatellitiTest, TheServerStoppedUnderACardInEditIsToldOnceAndTheCardOpensAgainOnceItIsBack) {
  apriScheda("DADO-M8");
  ASSERT_TRUE(w->LockFlag());
  digita(w->MaskEdBox38, " PERSA");
  const QString db = cn->execute("SELECT current_database()").text(0, 0);
  // The server's side, from outside the company's database.
  db::Connection server;
  server.open(ClusterAdminInfo("postgres"));
  const auto riapri = [&] { server.execute(QString("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(db)); };
  struct Dopo {
    std::function<void()> f;
    ~Dopo() { f(); }
  } dopo{riapri};
  // Stopped: nobody connects, every session of the program's goes.
  server.execute(QString("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(db));
  server.execute("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = $1", {db});
  boxes->answer(vbOK, DizionMsg(9902));
  lasciaScheda();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_NE(w->SSTab1->tabText(1), QString());
  // Back: nothing of the edit reached the table, and the card opens in edit.
  riapri();
  cn = connect("ARTICOLI");
  EXPECT_EQ(testo(dado, "DESCRIZION"), QString("DADO INOX M8"));
  w->SSTab1->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_TRUE(w->LockFlag());
  EXPECT_TRUE(w->Editabile());
  lasciaScheda();
}

}  // namespace
}  // namespace morvo::test
