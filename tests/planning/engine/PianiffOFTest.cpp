// The supplier choice of a plan's purchase proposals: prices from the chosen list,
// notes of the supplier condition by the one customer order behind a proposal, the
// article's supplier on request, and the groups (one supplier order each) by
// supplier, parent code and the plan's days; a supplier missing from the master stops
// the grouping with the groups before it kept.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "planning/engine/PianiffOF.h"
#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

class PianiffOFTest : public test::MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    DataLav = QStringLiteral("010626");
    CnfNumDecD = 2;
    esegui("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES (801, 'ACCIAI NORD'), (802, 'TUBI SUD')");
    a_ = articolo("PF-ART-A");
    b_ = articolo("PF-ART-B");
    esegui("UPDATE articoli.tbArticoli SET PREZZ_LIST = 5, SCONTO = 10, SCONTO200 = 0, SCONTO204 = 0, CODICE_CF = 802 WHERE NUMERO = $1",
           {qlonglong(a_)});
    esegui("UPDATE articoli.tbArticoli SET PREZZ_LIST = 2, CODICE_CF = 801 WHERE NUMERO = $1", {qlonglong(b_)});
    // the supplier conditions of A with 801: the general one and one for customer 55;
    // its first condition also holds list 2
    esegui("INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, CODICE_CFC, NOTE1, NOTE2, PREZZ_LIS2, SCONTO2) VALUES "
           "($1, 801, 0, 'GEN1', 'GEN2', 8, 25), ($1, 801, 55, 'CLI1', 'CLI2', 0, 0)",
           {qlonglong(a_)});
    esegui("INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, CODICE_CF) VALUES (7001, '1', 55), (7002, '2', 56), (7003, '3', 57)");
  }

  struct Riga {
    const char* codice;  // "" a note row
    const char* padre;
    int fornitore;
    double quantita;
    const char* consegna;
    QVector<int> ordini;  // the customer orders behind it
  };
  struct Atteso {
    int sez;
    double importo;
    const char* note1;
    int fornitore;
  };
  struct Caso {
    const char* nome;
    bool unicoLanc, raggCodP;
    int raggrup;
    IngressoPianiffOF1 in;
    QVector<Riga> righe;
    int esito;
    QVector<Atteso> attesi;
    QStringList gruppi;  // supplier/parent/group
  };

  void prepara(const Caso& c) {
    for (const char* t : {"tbOrdForn", "tbTracc1", "tbPianif"}) esegui(QString("DELETE FROM produz.%1").arg(t));
    esegui("INSERT INTO produz.tbPianif (CODPIAN, UNICOLANC, RAGGCODP, RAGGRUP) VALUES (4, $1, $2, $3)",
           {c.unicoLanc ? 1 : 0, c.raggCodP ? 1 : 0, c.raggrup});
    int sqz = 100;
    for (const Riga& r : c.righe) {
      const QString codice = QString::fromLatin1(r.codice);
      const long numero = codice == "PF-ART-A" ? a_ : codice == "PF-ART-B" ? b_ : 0;
      esegui("INSERT INTO produz.tbOrdForn (SQZ, CODPIAN, CODICE, CODICE1, CODICE_CF, NUMERO, QUANTITA, VALUTA, PREZZ_ACQU, SCON_RICAR, "
             "SCONTO1, SCONTO2, PREZZ_VEND, DATACONS) VALUES ($1, 4, $2, $3, $4, $5, $6, 1, 3, 0, 0, 0, 30, $7)",
             {++sqz, codice, QString::fromLatin1(r.padre), r.fornitore, qlonglong(numero), r.quantita, QString::fromLatin1(r.consegna)});
      for (int o : r.ordini) esegui("INSERT INTO produz.tbTracc1 (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (4, $1, $2, 1)", {sqz, o});
    }
  }

  long a_ = 0, b_ = 0;
};

TEST_F(PianiffOFTest, TheProposalsArePricedNotedAndGroupedIntoOrders) {
  const auto in = [](int listino, int regola, bool note) {
    IngressoPianiffOF1 i;
    i.piano = 4;
    i.listino = listino;
    i.regolaFornitore = regola;
    i.note = note;
    i.dataLavoro = QStringLiteral("010626");
    return i;
  };
  const Caso casi[] = {
      {"days 1, 3 and 5 within three days make two orders", false, false, 3, in(0, 0, false),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 801, 1, "030626", {}}, {"PF-ART-B", "", 801, 1, "050626", {}}},
       -1, {{1, 30, "", 801}, {1, 30, "", 801}, {2, 30, "", 801}}, {"801//1", "801//2"}},
      {"without summing the days do not part them", true, false, 3, in(0, 0, false),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 801, 1, "030626", {}}, {"PF-ART-B", "", 801, 1, "050626", {}}},
       -1, {{1, 30, "", 801}, {1, 30, "", 801}, {1, 30, "", 801}}, {"801//1"}},
      {"parent codes kept apart, named in the list", true, true, 3, in(0, 0, false),
       {{"PF-ART-B", "P1", 801, 1, "010626", {}}, {"PF-ART-B", "P2", 801, 1, "010626", {}}},
       -1, {{1, 30, "", 801}, {2, 30, "", 801}}, {"801/P1/1", "801/P2/2"}},
      {"two suppliers, two orders", true, false, 3, in(0, 0, false),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 802, 1, "010626", {}}},
       -1, {{1, 30, "", 801}, {2, 30, "", 802}}, {"801//1", "802//2"}},
      {"a note row stays with its order whatever its date", false, false, 3, in(0, 0, true),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"", "", 0, 0, "301226", {}}, {"PF-ART-B", "", 801, 1, "020626", {}}},
       -1, {{1, 30, "", 801}, {1, 30, "", 0}, {1, 30, "", 801}}, {"801//1"}},
      {"the notes of the one customer's condition win over the general ones", true, false, 3, in(0, 0, false),
       {{"PF-ART-A", "", 801, 1, "010626", {7001}}, {"PF-ART-A", "", 801, 1, "010626", {7002}},
        {"PF-ART-A", "", 801, 1, "010626", {7001, 7002}}},
       -1, {{1, 30, "CLI1", 801}, {1, 30, "GEN1", 801}, {1, 30, "", 801}}, {"801//1"}},
      {"list 1: ten units at 5 less 10% make 45, the next of the article keeps its price", true, false, 3, in(1, 0, false),
       {{"PF-ART-A", "", 801, 10, "010626", {7001}}, {"PF-ART-A", "", 801, 10, "010626", {7001}}},
       -1, {{1, 45, "", 801}, {1, 30, "CLI1", 801}}, {"801//1"}},
      {"list 2 comes from the first supplier condition", true, false, 3, in(2, 0, false),
       {{"PF-ART-A", "", 801, 10, "010626", {}}}, -1, {{1, 60, "", 801}}, {"801//1"}},
      {"the article's supplier on request", true, false, 3, in(0, 1, false),
       {{"PF-ART-A", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 802, 1, "010626", {}}},
       -1, {{2, 30, "", 802}, {1, 30, "", 801}}, {"801//1", "802//2"}},
      {"a supplier missing from the master stops the grouping", true, false, 3, in(0, 0, false),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 899, 1, "010626", {}}},
       0, {{1, 30, "", 801}, {2, 30, "", 899}}, {"801//1"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    prepara(c);
    std::unique_ptr<db::Connection> cn = connect(moviment);
    EsitoPianiffOF1 out;
    EXPECT_EQ(PianiffOF1(*cn, ditta(), c.in, out), c.esito) << out.errore.sezione.toStdString();
    EXPECT_EQ(out.fornitoreMancante, c.esito == 0);
    if (c.esito == 0) EXPECT_TRUE(out.avviso.contains("899"));
    QStringList gruppi;
    for (const GruppoOF& g : out.gruppi) {
      gruppi << QString("%1/%2/%3").arg(g.fornitore).arg(g.codicePadre).arg(g.sez);
      EXPECT_FALSE(g.nominativo.isEmpty());
    }
    EXPECT_EQ(gruppi, c.gruppi);
    const db::Result r = admin->execute("SELECT COALESCE(SEZ, 0), PREZZ_VEND, COALESCE(NOTE1, ''), CODICE_CF FROM produz.tbOrdForn ORDER BY SQZ");
    ASSERT_EQ(r.rows(), c.attesi.size());
    for (int i = 0; i < r.rows(); ++i) {
      EXPECT_EQ(r.value(i, 0).toInt(), c.attesi[i].sez) << i;
      EXPECT_DOUBLE_EQ(r.value(i, 1).toDouble(), c.attesi[i].importo) << i;
      EXPECT_EQ(r.text(i, 2), QString::fromLatin1(c.attesi[i].note1)) << i;
      EXPECT_EQ(r.value(i, 3).toInt(), c.attesi[i].fornitore) << i;
    }
  }
}

}  // namespace
