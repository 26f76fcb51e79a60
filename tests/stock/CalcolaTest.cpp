// The article window's "Calcola": the inventory totals of the listed articles in the
// chosen warehouse and the refresh of what the articles copy from their group, VAT
// codes and brand, driven from the window and checked against the tables.
#include <QApplication>
#include <QLabel>

#include "articles/windows/InterfacceArticoli.h"
#include "articles/engine/MdInventario.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Format.h"
#include "tests/stock/SeekStTest.h"

namespace morvo::test {
namespace {

class CalcolaTest : public SeekStTest {
 protected:
  void TearDown() override {
    if (art) {
      art->close();
      delete art.data();
    }
    FinestreFrmPrdArt = FinestreArticoli{};
    SeekStTest::TearDown();
  }
  void apriArticoli() {
    art = new frmPrdArt;
    ASSERT_EQ(VisPrdArt("PR", art, QString(), main), 0);
    art->DatArticol->Recordset()->WaitFetched();
  }
  // Clicks "Calcola" and plays the dialog: `opzione` chosen and confirmed, 0 to leave.
  void calcola(int opzione) {
    bool shown = false;
    SetModalHook([&](QDialog* d) {
      auto* w = qobject_cast<frmSqlXX*>(d);
      ASSERT_TRUE(w);
      shown = true;
      EXPECT_EQ(w->Tag, QString("Gestione Articoli"));
      EXPECT_EQ(w->windowTitle(), DizionMsg(871));
      EXPECT_EQ(w->vrf->text(), QString("102"));
      EXPECT_EQ(w->Opt1()->text(), QString("Q.tà/Totali Inventariali"));
      EXPECT_EQ(w->Opt2()->text(), QString("Aggiorna Articoli"));
      EXPECT_FALSE(w->Opt3()->isEnabled());
      EXPECT_FALSE(w->Opt4()->isEnabled());
      Tool* first = w->ActiveBar21->Bands("Principale")->Tools(0);
      EXPECT_EQ(first->Caption(), QString("Calculate"));
      if (opzione == 0) {
        w->ActiveBar21->FindTool("Principale", "Uscita")->Click();
        return;
      }
      w->Opt[opzione - 1]->setChecked(true);
      first->Click();
    });
    art->ActiveBarPrc->FindTool("Principale", "Calcola")->Click();
    SetModalHook(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(shown);
  }
  QPointer<frmPrdArt> art;
};

// The totals of layer sets: quantity, and value as quantity x factor x price.
TEST_F(CalcolaTest, TheTotalsAddTheLayersOfTheListedInventoryArticles) {
  struct Caso {
    const char* nome;
    QVector<QPair<double, double>> strati;  // quantity, price
    int inventario;
    double quantita;
    const char* valore;  // to the cent, as the server's decimal sum gives it
  };
  const QVector<Caso> casi{
      {"10 at 2.5 and -4 at 3", {{10, 2.5}, {-4, 3}}, 1, 6, "13"},
      {"a layer at zero counts nothing", {{0, 99}, {2, 1.25}}, 1, 2, "2.5"},
      {"not for the inventory", {{100, 1}}, 0, 0, "0"},
      {"no layers", {}, 1, 0, "0"},
      {"a value rounded to the currency", {{3, 0.3333}}, 1, 3, "1"},
      {"0.1 and 0.2, ten times each: 3 exactly", {{10, 0.1}, {10, 0.2}}, 1, 20, "3"},
      {"1001 at 0.005: half a cent up", {{1001, 0.005}}, 1, 1001, "5.01"},
  };
  QVector<long> tutti;
  double q = 0;
  QStringList valori;  // the layers' values, for the server to add up
  int inventario = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const long n = articolo(QString("A%1").arg(tutti.size()), c.nome, 0, {{"INVENTARIO", c.inventario}});
    for (const auto& s : c.strati) strato(n, s.first, 0, 0, 0, "", "", s.second);
    // The second warehouse's layers do not count for the first.
    strato(n, 50, 0, 0, 0, "", "", 7, "2024-03-01", "2");
    const TotaliInventario t = TotaliInventarioArticoli(*cn, ContestoDaGlobali(), "", {n});
    EXPECT_DOUBLE_EQ(t.quantita, c.quantita);
    EXPECT_EQ(t.valore.testo(), c.valore);
    tutti << n;
    q += c.quantita;
    if (c.inventario == 1) {
      ++inventario;
      for (const auto& s : c.strati) valori << QString("%1 * %2").arg(s.first).arg(s.second);
    }
  }
  // The whole list rounded once, as the server adds the same figures.
  const TotaliInventario t = TotaliInventarioArticoli(*cn, ContestoDaGlobali(), "", tutti);
  EXPECT_DOUBLE_EQ(t.quantita, q);
  EXPECT_EQ(t.valore, Denaro::DaTesto(cn->execute("SELECT round(" + valori.join(" + ") + ", 2)::text").value(0, 0).toString()));
  // Warehouse 2: each inventory article with a layer of 50 at 7.
  const TotaliInventario t2 = TotaliInventarioArticoli(*cn, ContestoDaGlobali(), "2", tutti);
  EXPECT_DOUBLE_EQ(t2.quantita, 50 * inventario);
  EXPECT_EQ(t2.valore, Denaro::DaTesto(QString::number(350 * inventario)));
  EXPECT_DOUBLE_EQ(TotaliInventarioArticoli(*cn, ContestoDaGlobali(), "", {}).quantita, 0);
}

// A list that names most numbers of its range and one whose numbers lie far apart are
// sent in different forms; either way each listed inventory article counts once, and
// an article inside the range but not listed does not count.
TEST_F(CalcolaTest, DenseAndSparseListsCountEachListedArticleOnce) {
  // Articles 7001 ... 7010 with 1 ... 10 pieces, 200000 with 100, 900000 with 1000 (not
  // for the inventory); each piece at 2.
  QVector<long> serie;
  for (long n = 7001; n <= 7010; ++n) serie << n;
  for (long n : serie + QVector<long>{200000, 900000}) {
    const double q = n <= 7010 ? double(n - 7000) : n == 200000 ? 100 : 1000;
    articolo(QString("N%1").arg(n), "ARTICOLO", 0, {{"NUMERO", qlonglong(n)}, {"INVENTARIO", n == 900000 ? 0 : 1}});
    strato(n, q, 0, 0, 0, "", "", 2);
  }
  struct Caso {
    const char* nome;
    QVector<long> numeri;
    double quantita;
  };
  const QVector<Caso> casi{
      {"the whole run", serie, 55},
      {"the run without 7005", {7001, 7002, 7003, 7004, 7006, 7007, 7008, 7009, 7010}, 50},
      {"across a byte of the bitmap: 7001, 7008, 7009", {7009, 7001, 7008}, 18},
      {"the run named twice", serie + serie, 55},
      {"far apart", {7001, 200000, 900000}, 101},
      {"far apart, named twice", {200000, 7002, 200000, 7002}, 102},
      {"far apart, with a number no article has", {7003, 500000, 200000}, 103},
      {"one article", {200000}, 100},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const TotaliInventario t = TotaliInventarioArticoli(*cn, ContestoDaGlobali(), "", c.numeri);
    EXPECT_DOUBLE_EQ(t.quantita, c.quantita);
    EXPECT_EQ(t.valore, Denaro::Di(2 * c.quantita));
  }
}

// From the window: only the articles of the list, and the label hides when the list moves.
TEST_F(CalcolaTest, TheWindowShowsTheTotalsOfItsListInLabel52) {
  const long a = articolo("VITE", "VITE M6");
  strato(a, 10, 0, 0, 0, "", "", 2.5);
  strato(a, -4, 0, 0, 0, "", "", 3);
  const long b = articolo("BULLONE", "BULLONE", 0, {{"INVENTARIO", 0}});
  strato(b, 100, 0, 0, 0, "", "", 1);
  const long c = articolo("DADO", "DADO M6");
  strato(c, 1, 0, 0, 0, "", "", 1000);
  apriArticoli();
  calcola(1);
  EXPECT_FALSE(art->Label52->isHidden());
  EXPECT_EQ(art->Label52->text(), Format(7.0, "#,###.#0") + " - " + Format(1013.0, "#,###.#0"));
  art->DatArticol->Recordset()->MoveNext();
  QApplication::processEvents();
  EXPECT_TRUE(art->Label52->isHidden());
  // Leaving the dialog computes nothing.
  calcola(0);
  EXPECT_TRUE(art->Label52->isHidden());
}

TEST_F(CalcolaTest, AnEmptyListSaysSoAndOpensNoDialog) {
  apriArticoli();
  ASSERT_EQ(art->DatArticol->Recordset()->RecordCount(), 0);
  boxes->answer(vbOK, DizionMsg(4));
  bool shown = false;
  SetModalHook([&](QDialog* d) {
    shown = true;
    d->close();
  });
  art->ActiveBarPrc->FindTool("Principale", "Calcola")->Click();
  SetModalHook(nullptr);
  EXPECT_FALSE(shown);
}

class AggiornaTest : public CalcolaTest {
 protected:
  void SetUp() override {
    CalcolaTest::SetUp();
    if (HasFatalFailure()) return;
    esegui("INSERT INTO varie.tbGrpMrc (CODICE_MRC, TIPO, PCPARTA, PCPARTV, NOFATMLT) VALUES "
           "(1, 'FERR', '60.01.001', '58.01.001', 1), (2, 'VARI', NULL, NULL, 0)");
    esegui("INSERT INTO varie.tbAlqIva (CODICE_IVA, TIPO, PERC_IVA, PERC_IND) VALUES (1, 'IVA 22', 22, 0), (2, 'IVA 10 40%', 10, 40)");
    esegui("INSERT INTO varie.tbMarche (CODICE, CODICE_MARC, MARCA) VALUES (1, 'ACME', 'Acme')");
  }
  QVariantList riga(long n) {
    const db::Result r = cn->execute(
        "SELECT PCPARTA, PCPARTV, CODICE_MRC1, NOFATMLT, PERC_IV1, PERC_IN1, PERC_IVA, PERC_IND, CODICE_MARC1 "
        "FROM tbArticoli WHERE NUMERO = $1",
        {qlonglong(n)});
    QVariantList l;
    for (int i = 0; i < 9; ++i) l << r.value(0, i).toString();
    return l;
  }
  long vecchio(const QString& code, const QVariantMap& extra) {
    QVariantMap m{{"PCPARTA", "OLD-A"}, {"PCPARTV", "OLD-V"}, {"CODICE_MRC1", "OLD"}, {"NOFATMLT", 0},
                  {"PERC_IV1", 4},      {"PERC_IN1", 5},      {"PERC_IVA", 6},        {"PERC_IND", 7},
                  {"CODICE_MARC1", "OLDM"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return articolo(code, code, 0, m);
  }
};

TEST_F(AggiornaTest, TheRefreshCopiesGroupVatAndBrandIntoEveryListedArticle) {
  struct Caso {
    const char* nome;
    QVariantMap codici;
    QVariantList atteso;  // PCPARTA ... CODICE_MARC1 after the refresh
  };
  const QVector<Caso> casi{
      {"all sources found",
       {{"CODICE_MRC", 1}, {"CODICE_IV1", 1}, {"CODICE_IVA", 2}, {"CODICE_MARC", 1}},
       {"60.01.001", "58.01.001", "FERR", "1", "22", "0", "10", "40", "ACME"}},
      {"a group without accounts empties them",
       {{"CODICE_MRC", 2}},
       {"", "", "VARI", "0", "4", "5", "6", "7", "OLDM"}},
      {"codes 0 keep the copies", {}, {"OLD-A", "OLD-V", "OLD", "0", "4", "5", "6", "7", "OLDM"}},
      {"sources gone keep the copies",
       {{"CODICE_MRC", 9}, {"CODICE_IV1", 9}, {"CODICE_IVA", 9}, {"CODICE_MARC", 9}},
       {"OLD-A", "OLD-V", "OLD", "0", "4", "5", "6", "7", "OLDM"}},
  };
  QVector<long> numeri;
  for (const Caso& c : casi) numeri << vecchio(QString("ART%1").arg(numeri.size()), c.codici);
  // An article not in the list is left alone.
  const long fuori = vecchio("FUORI", {{"CODICE_MRC", 1}, {"CODICE_IV1", 1}});
  EXPECT_EQ(AggiornaDatiArticoli(*cn, ContestoDaGlobali(), numeri), 2);
  for (int i = 0; i < casi.size(); ++i) {
    SCOPED_TRACE(casi[i].nome);
    EXPECT_EQ(riga(numeri[i]), casi[i].atteso);
  }
  EXPECT_EQ(riga(fuori)[0], QVariant("OLD-A"));
  // Again: nothing differs, nothing is written.
  EXPECT_EQ(AggiornaDatiArticoli(*cn, ContestoDaGlobali(), numeri), 0);
}

// The window's refresh over its list, and a held article stopping it whole.
TEST_F(AggiornaTest, AnArticleAnotherWorkstationHoldsStopsTheWholeRefresh) {
  const long a = vecchio("PRIMO", {{"CODICE_MRC", 1}});
  const long b = vecchio("SECONDO", {{"CODICE_IV1", 1}});
  apriArticoli();
  db::ConnectionInfo i = info("ARTICOLI");
  i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection bianchi;
  bianchi.open(i);
  ASSERT_TRUE(bianchi.TryLock(db::RecordKey(bianchi, "articoli.tbarticoli", QString::number(b))));
  boxes->answer(vbOK, "BIANCHI");
  calcola(2);
  EXPECT_EQ(riga(a)[0], QVariant("OLD-A"));
  EXPECT_EQ(riga(b)[4], QVariant("4"));
  bianchi.UnlockAll();
  calcola(2);
  EXPECT_EQ(riga(a)[0], QVariant("60.01.001"));
  EXPECT_EQ(riga(b)[4], QVariant("22"));
  // The list shows the refreshed rows from its first one.
  EXPECT_EQ(art->DatArticol->Recordset()->AbsolutePosition(), 1);
}

}  // namespace
}  // namespace morvo::test
