// The article list of the line-entry dialog: its searches as a user types them,
// the composite code-and-variant search, the supplier's code, the lists a caller
// code keeps, sorting, the warehouse of the caller's header, and naming a new
// article in the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <future>
#include <thread>

#include "articles/engine/MdArticoli.h"
#include "stock/engine/MdSeekA.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "tests/stock/SeekATest.h"
#include "tests/support/AttesaBlocco.h"

using namespace morvo;

namespace {

class RicercaTest : public test::SeekATest {
 protected:
  void SetUp() override {
    SeekATest::SetUp();
    art100 = articolo("ART100", "ARTICOLO CENTO", 1);
    articolo("ART1000", "ARTICOLO MILLE", 1);
    articolo("ABC", "VITE TCEI INOX M8", 1);
    articolo("ABD", "VITE TE INOX M10", 1);
    articolo("A_B", "DADO A", 1);
    articolo("AXB", "DADO B", 1);
    esegui("INSERT INTO tbVarianti (NUMERO, CODICE, VAR, ORD) VALUES ($1, 7, 'RED', 1)", {qlonglong(art100)});
    doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  }
  long art100 = 0;
  test::ChiamanteProva* doc = nullptr;
};

TEST_F(RicercaTest, TypingInTheCodeBoxSearchesAtEveryKey) {
  // Re-querying (CnfQrySel): A then AB; the list follows each key.
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "A");
    EXPECT_EQ(codici(f).size(), 6);
    digita(f->MaskEdBox6, "B");
    EXPECT_EQ(codici(f), (QStringList{"ABC", "ABD"}));  // by the column searched
    tasto(Qt::Key_Escape);
  });
  // Positioning (CnfQrySel off): the list stays whole and moves; a text that finds
  // nothing gives message 193 and loses its last character.
  CnfQrySel = false;
  boxes->answer(vbOK, DizionMsg(193));
  scegli(doc, "6", [&](frmSeekA* f) {
    EXPECT_EQ(codici(f).size(), 6);
    digita(f->MaskEdBox6, "AX");
    EXPECT_EQ(f->Articolo()->Value("CODICE").toString(), QString("AXB"));
    digita(f->MaskEdBox6, "Q");
    EXPECT_EQ(f->MaskEdBox6->text(), QString("AX"));
    EXPECT_EQ(codici(f).size(), 6);
    tasto(Qt::Key_Escape);
  });
}

TEST_F(RicercaTest, WildcardsAreStarAndPercentAndAnUnderscoreIsItself) {
  const struct {
    const char* typed;
    QStringList found;
  } cases[] = {
      {"A_", {"A_B"}},
      {"A*B", {"A_B", "AXB", "ABC", "ABD"}},
      {"A%B", {"A_B", "AXB", "ABC", "ABD"}},
      {"A_B", {"A_B"}},
  };
  CnfOrdCD = 1;  // by code
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    scegli(doc, "6", [&](frmSeekA* f) {
      digita(f->MaskEdBox6, c.typed);
      QStringList got = codici(f), want = c.found;
      got.sort();
      want.sort();
      EXPECT_EQ(got, want);
      tasto(Qt::Key_Escape);
    });
  }
}

TEST_F(RicercaTest, ADescriptionOfThreeWordsFindsEachWordAnywhere) {
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox7, "VITE INOX 8");
    EXPECT_EQ(codici(f), QStringList{"ABC"});
    tasto(Qt::Key_Escape);
  });
  // With CnfRicTab the search runs on leaving, and emptying the box brings the whole list back.
  CnfRicTab = true;
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox7, "DADO");
    EXPECT_EQ(codici(f).size(), 6);
    tab();
    EXPECT_EQ(codici(f).size(), 2);
    clic(f->MaskEdBox7);
    f->MaskEdBox7->selectAll();
    QTest::keyClick(f->MaskEdBox7, Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(codici(f).size(), 6);
    tasto(Qt::Key_Escape);
  });
}

TEST_F(RicercaTest, AManyArticleDescriptionSearchShowsAScreenfulThenEveryMatchInOrder) {
  // More matches than a screenful; their codes run against their descriptions, so
  // that only the description's order gives P250 ... P001.
  QStringList tutti;
  for (int g = 1; g <= 250; ++g) {
    const QString codice = QStringLiteral("P%1").arg(251 - g, 3, 10, QLatin1Char('0'));
    articolo(codice, QStringLiteral("PERNO ACCIAIO M6 L%1").arg(g, 3, 10, QLatin1Char('0')));
    tutti << codice;
  }
  // The first of them all by description has no counter row in the warehouse: no row
  // of the list, nor of its first screenful, which is read by a statement of its own.
  const long senza = articolo("P000", "PERNO ACCIAIO M6 L000");
  esegui("DELETE FROM tbArt WHERE NUMERO = $1", {qlonglong(senza)});
  articolo("Q1", "PERNO OTTONE M6 L1");
  articolo("G1", "GANCIO_A M6");
  articolo("G2", "GANCIOXA M6");
  articolo("G3", "GANCIO%A M6");
  const struct {
    const char* typed;
    QStringList found;
    bool ordered;  // in the list's order, not only the same codes
  } cases[] = {
      {"PERNO ACC M6", tutti, true},
      {"perno acciaio l02", tutti.mid(19, 10), true},  // L020 ... L029
      {"GANCIO_A", {"G1"}, false},   // an underscore is itself
      {"GANCIO%A", {"G1", "G2", "G3"}, false},  // a percent sign stands for any characters
      {"GANCIO*A M6", {"G1", "G2", "G3"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    scegli(doc, "6", [&](frmSeekA* f) {
      {
        QSignalBlocker quiet(f->MaskEdBox7);
        f->MaskEdBox7->setText(c.typed);
      }
      f->VerSql(f->MaskEdBox7, "DESCRIZION");
      const auto& rs = f->DatSeekA->Recordset();
      ASSERT_TRUE(rs && rs->IsOpen());
      // A long list shows its first screenful before the rest has come; the
      // dialog's own reads of the current article wait for no more.
      if (c.found.size() > 100) {
        EXPECT_EQ(rs->FetchedCount(), 100);
        ASSERT_NE(f->Articolo(), nullptr);
        EXPECT_EQ(f->Articolo()->Value("CODICE").toString(), c.found.first());
        EXPECT_EQ(rs->FetchedCount(), 100);
      }
      QStringList got = codici(f), want = c.found;
      if (!c.ordered) {
        got.sort();
        want.sort();
      }
      EXPECT_EQ(got, want);
      tasto(Qt::Key_Escape);
    });
  }
}

// The composite search as a walk: the whole text, then ever shorter beginnings,
// each a requery of its own.
QStringList perPrefissi(db::Connection& cn, const QString& text, long& numero, QString& codice) {
  numero = 0;
  for (qsizetype n = text.size(); n >= 1; --n) {
    const db::Result r = cn.execute(
        "SELECT tbArticoli.NUMERO, CODICE FROM tbArticoli JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO "
        "WHERE lower(CAST(CODICE AS text)) LIKE lower($1) ORDER BY DESCRIZION",
        {ModelloLike(text.left(n)) + "%"});
    if (r.rows() == 0) continue;
    QStringList l;
    for (int i = 0; i < r.rows(); ++i) l << r.text(i, 1);
    if (n == text.size()) return l;
    numero = long(r.value(0, 0).toLongLong());
    codice = r.text(0, 1);
    return {codice};
  }
  return {};
}

TEST_F(RicercaTest, TheCompositeSearchFindsTheLongestCodeInOneQueryAsThePrefixWalkDoes) {
  CnfFindA = 4;
  const char* texts[] = {"ART100RED", "ART1000", "ART10", "ART100XYZ", "ARTX", "AB", "ABCD", "A_BX", "ZZZ", "A", "A*BX", "AR%100R"};
  auto direct = connect("ARTICOLI");
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    long numero = 0;
    QString codice;
    const QStringList expected = perPrefissi(*direct, t, numero, codice);
    const bool variante = numero > 0 && QString(t).size() >= codice.size();
    const bool trovata = variante && direct->execute("SELECT 1 FROM tbVarianti WHERE NUMERO = $1 AND rtrim(VAR) LIKE $2",
                                                     {qlonglong(numero), ModelloLike(QString(t).mid(codice.size()).trimmed()) + "%"})
                                             .rows() > 0;
    if (variante && !trovata) boxes->answer(vbOK, DizionMsg(191));
    if (numero > 0 && !variante) boxes->answer(vbOK, DizionMsg(224));
    scegli(doc, "6", [&](frmSeekA* f) {
      EXPECT_TRUE(f->MaskEdBox11->hasFocus());
      f->MaskEdBox11->setText(t);
      f->VerSqlMask11();
      EXPECT_EQ(codici(f), expected);
      tasto(Qt::Key_Escape);
    });
    EXPECT_EQ(boxes->pending(), 0);
  }
  // A one-character text that begins no code: message 224.
  boxes->answer(vbOK, DizionMsg(224));
  scegli(doc, "6", [&](frmSeekA* f) {
    f->MaskEdBox11->setText("Q");
    f->VerSqlMask11();
    EXPECT_TRUE(codici(f).isEmpty());
    tasto(Qt::Key_Escape);
  });
  // A search that finds nothing does not take the article of the one before.
  boxes->answer(vbOK, DizionMsg(191));
  scegli(doc, "6", [&](frmSeekA* f) {
    f->MaskEdBox11->setText("ART100RED");
    f->VerSqlMask11();
    EXPECT_EQ(codici(f), QStringList{"ART100"});
    f->MaskEdBox11->setText("ART100GREEN");
    f->VerSqlMask11();
    EXPECT_EQ(codici(f), QStringList{"ART100"});
    f->MaskEdBox11->setText("QQQ");
    f->VerSqlMask11();
    EXPECT_TRUE(codici(f).isEmpty());
    tasto(Qt::Key_Escape);
  });
}

TEST_F(RicercaTest, TheSupplierCodeAndTheCodeTableFindTheirArticle) {
  esegui("INSERT INTO tbArtForn (NUMERO, CODICE_CF, CODICE1) VALUES ($1, 9, 'FORN-77')", {qlonglong(art100)});
  esegui("INSERT INTO tbCodici (NUMERO, CODICE, QUANTITA) VALUES ($1, 'SCATOLA12', 12)", {qlonglong(art100)});
  boxes->answer(vbOK, DizionMsg(192));
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox16, "FORN-77");
    lascia(f->MaskEdBox16);
    EXPECT_EQ(codici(f), QStringList{"ART100"});
    f->MaskEdBox16->setText("NESSUNO");
    lascia(f->MaskEdBox16);
    EXPECT_EQ(codici(f), QStringList{"ART100"});
    tasto(Qt::Key_Escape);
  });
  // The code table gives the article and its quantity.
  CnfFindA = 6;
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox11, "SCATOLA");
    EXPECT_EQ(codici(f), QStringList{"ART100"});
    EXPECT_TRUE(f->qtaDaCodice);
    clic(f->MaskEdBox1);
    EXPECT_EQ(f->MaskEdBox1->text(), QString("12"));
    tasto(Qt::Key_Escape);
  });
}

TEST_F(RicercaTest, CallerCodesKeepTheirListsAlsoAfterSorting) {
  articolo("STAFFA", "STAFFA SALDATA", 1, {{"DIST", 1}});
  articolo("GRUPPO", "GRUPPO MONTATO", 1, {{"ASSIEME", 1}});
  test::ChiamanteProva* job = documento("Tremila", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}});
  scegli(job, "3000", [&](frmSeekA* f) {
    digita(f->MaskEdBox7, "G");
    EXPECT_TRUE(codici(f).isEmpty());
    f->MaskEdBox7->clear();
    digita(f->MaskEdBox7, "S");
    EXPECT_EQ(codici(f), QStringList{"STAFFA"});
    tasto(Qt::Key_Escape);
  });
  // 400 lists the articles with a bill of materials, also after a sort.
  const QString sql = SqlElencoSeekA("*", QString(), " WHERE DIST = 1");
  scegliLista("400", sql, 1, true, [&](frmSeekA* f) {
    EXPECT_EQ(codici(f), QStringList{"STAFFA"});
    digita(f->MaskEdBox6, "ST");
    EXPECT_EQ(codici(f), QStringList{"STAFFA"});
    f->Strumento("Ordina Codice")->Click();
    EXPECT_EQ(codici(f), QStringList{"STAFFA"});
    f->Strumento("Ordina Descrizione")->Click();
    EXPECT_EQ(codici(f), QStringList{"STAFFA"});
    tasto(Qt::Key_Escape);
  });
  // The sort drops the search in force.
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "ART");
    EXPECT_EQ(codici(f).size(), 2);
    f->Strumento("Ordina Codice")->Click();
    EXPECT_EQ(codici(f).first(), QString("A_B"));
    EXPECT_EQ(codici(f).size(), 8);
    f->Strumento("Giù")->Click();
    EXPECT_EQ(f->Articolo()->Value("CODICE").toString(), QString("ABC"));
    f->Strumento("Su")->Click();
    f->Strumento("Su")->Click();
    EXPECT_EQ(f->Articolo()->Value("CODICE").toString(), QString("A_B"));
    tasto(Qt::Key_Escape);
  });
}

TEST_F(RicercaTest, TheOpenerTakesTheWarehouseFilterAndAlternativeCodeOfTheCaller) {
  esegui("UPDATE tbArt2 SET QUANTITA = 77 WHERE NUMERO = $1", {qlonglong(art100)});
  const struct {
    QVariant deposito;
    const char* vrf8;
    double quantita;
  } cases[] = {{QVariant(), "", 1}, {0, "", 1}, {1, "2", 77}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vrf8);
    test::ChiamanteProva* d = documento("Due", "tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"DEPOSITO", c.deposito}});
    scegli(d, "2", [&](frmSeekA* f) {
      EXPECT_EQ(f->vrf8->Text(), QString(c.vrf8));
      digita(f->MaskEdBox6, "ART100");
      vaiA(f, "ART100");
      EXPECT_EQ(f->Articolo()->Value("QUANTITA").toDouble(), c.quantita);
      tasto(Qt::Key_Escape);
    });
    CollForm.Remove("Due");
  }
  // With the fast opening the list is empty until searched; the caller's filter fills it.
  CnfFastExe = true;
  scegli(doc, "6", [&](frmSeekA* f) {
    EXPECT_TRUE(codici(f).isEmpty());
    tasto(Qt::Key_Escape);
  });
  scegli(
      doc, "6",
      [&](frmSeekA* f) {
        EXPECT_EQ(codici(f), (QStringList{"ABC", "ABD"}));
        tasto(Qt::Key_Escape);
      },
      CondizioneSql{"WHERE DESCRIZION LIKE $1", {"VITE%"}});
  CnfFastExe = false;
  // An alternative code of the document's party opens the list on its one article.
  esegui("INSERT INTO tbCodAlt (NUMERO, CODICE_CF, CODALT) VALUES ($1, 5, 'CLI-5-X')", {qlonglong(art100)});
  scegli(
      doc, "6",
      [&](frmSeekA* f) {
        EXPECT_EQ(codici(f), QStringList{"ART100"});
        tasto(Qt::Key_Escape);
      },
      {}, CondizioneSql{"CODICE_CF = $1 AND rtrim(CODALT) = $2", {5, "CLI-5-X"}});
  // A request for quotation whose header values articles becomes 40000.
  test::ChiamanteProva* rc = documento("Quattromila", "tbMovRC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"INSVALART", 1}});
  scegli(rc, "4000", [&](frmSeekA* f) {
    EXPECT_EQ(f->vrf->Text(), QString("40000"));
    EXPECT_TRUE(f->Strumento("Import")->Enabled());
    tasto(Qt::Key_Escape);
  });
  // A second dialog while one holds "Cento": one report, and the first is untouched.
  auto* first = new QWidget;
  first->setObjectName("frmAltro");
  CollForm.Add(first, "Cento");
  boxes->answer(vbOK, "Sect. SeekA() - Form opening ...");
  bool shown = false;
  scegli(doc, "6", [&](frmSeekA*) { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_EQ(CollForm.Find("Cento"), first);
  CollForm.Remove("Cento");
  delete first;
}

TEST_F(RicercaTest, ANewArticleIsNamedInTheListAgainstTheWholeTable) {
  const long nuovo = articolo("NUOVO7", "NUOVO ARTICOLO", 0);
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "NUOVO");
    ASSERT_EQ(codici(f), QStringList{"NUOVO7"});
    EXPECT_TRUE(f->GridSeekA->AllowUpdate);
    // A code that an article outside the list has: message 159, the new-record code stays.
    boxes->answer(vbOK, DizionMsg(159));
    f->GridSeekA->model()->setData(f->GridSeekA->model()->index(0, 0), "art100", Qt::EditRole);
    EXPECT_EQ(f->Articolo()->Value("CODICE").toString(), QString("NUOVO7"));
    EXPECT_EQ(valore("SELECT CODICE FROM tbArticoli WHERE NUMERO = $1", {qlonglong(nuovo)}).toString(), QString("NUOVO7"));
    // A free code is taken, upper-cased and cut to fifteen characters, at once.
    f->GridSeekA->model()->setData(f->GridSeekA->model()->index(0, 0), "bullone-m12x40-zincato", Qt::EditRole);
    EXPECT_EQ(valore("SELECT CODICE FROM tbArticoli WHERE NUMERO = $1", {qlonglong(nuovo)}).toString(), QString("BULLONE-M12X40-"));
    // Only new articles can be renamed.
    f->DatSeekA->Recordset()->Requery();
    EXPECT_FALSE(f->GridSeekA->AllowUpdate);
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(RicercaTest, TwoWorkstationsNamingTheSameCodeGive159NotAServerError) {
  const long nuovo = articolo("NUOVO8", "NUOVO ARTICOLO", 0);
  // The other workstation creates the code and commits while this one saves; its
  // transaction is its own thread's, as another workstation's would be.
  auto other = connect("ARTICOLI");
  std::promise<void> begun;
  bool attese = false;
  const db::ConnectionInfo osserva = InfoCatalogo("ARTICOLI");
  std::thread commit([&] {
    other->execute("BEGIN");
    other->execute("INSERT INTO tbArticoli (CODICE) VALUES ('GEMELLO')");
    begun.set_value();
    attese = test::AttendeBlocco(osserva);
    other->execute("COMMIT");
  });
  begun.get_future().wait();
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "NUOVO");
    boxes->answer(vbOK, DizionMsg(159));
    f->GridSeekA->model()->setData(f->GridSeekA->model()->index(0, 0), "GEMELLO", Qt::EditRole);
    commit.join();
    EXPECT_TRUE(attese) << "the save never waited for the other workstation's code";
    EXPECT_EQ(f->Articolo()->Value("CODICE").toString(), QString("NUOVO8"));
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valore("SELECT CODICE FROM tbArticoli WHERE NUMERO = $1", {qlonglong(nuovo)}).toString(), QString("NUOVO8"));
}

}  // namespace
