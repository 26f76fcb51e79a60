// The selectors of the document windows on a company's data: the warehouse tool
// (and a plain combo box) filled from tbDepositi, enabled and set for a document's
// head and lines, and the delivery-note books of a year.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

#include "platform/forms/MsgBoxDettaglio.h"
#include "articles/engine/MdArticoli.h"
#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

namespace {

class SelettoriTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    auto admin = connect();
    schema::CreateYear(*admin, "001", "24");
    schema::CreateYear(*admin, "001", "25");
    admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'PRODOTTI FINITI E SEMILAVORATI'), (12, 'CONTO LAVORO')");
    admin->execute("INSERT INTO bolle.tbBol24 (CODICE, TIPO) VALUES (2, 'C/VISIONE'), (123, 'RESI A FORNITORI')");
    apriDizionario();
    window = std::make_unique<QWidget>();
    bar = new ActiveBar(window.get(), "ActiveBarPrc");
    Band* b = bar->AddBand("Principale", Band::ToolBar);
    b->Add(9, "Deposito", QString(), Tool::Combo);
    b->Add(10, "Bollettari", QString(), Tool::Combo)->SetVisible(false);
    bar->ToolBarOf("Principale", window.get());
  }
  void TearDown() override {
    window.reset();
    ConnDiz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  Tool* tool(const char* name) const { return bar->FindTool("Principale", name); }
  QStringList entries(const char* name) const {
    QStringList l;
    for (int i = 0; i < tool(name)->ListCount(); ++i) l << tool(name)->List(i);
    return l;
  }
  // A document head of tbMovOC with its warehouse, and `lines` lines; its key.
  int documento(const QVariant& deposito, int lines) {
    const int key = valoreIn("MOVIMENT", "INSERT INTO tbMovOC (NUMERO, DATA, DEPOSITO) VALUES ($1, '150324', $2) RETURNING NUMERO_DOC",
                             {QString::number(++numero), deposito})
                        .toInt();
    for (int i = 0; i < lines; ++i) eseguiIn("MOVIMENT", "INSERT INTO tbMovvOC (NUMERO_DOC) VALUES ($1)", {key});
    return key;
  }
  static std::shared_ptr<db::Recordset> apri(const QString& sql) {
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, InfoCatalogo("MOVIMENT"));
    return rs;
  }
  std::unique_ptr<QWidget> window;
  ActiveBar* bar = nullptr;
  int numero = 0;
};

const QStringList kDepositi{" 1 MAGAZZINO", " 2 PRODOTTI FIN", "12 CONTO LAVORO"};

TEST_F(SelettoriTest, TheWarehousesAreAddedToTheToolOrTheComboBoxByCode) {
  ASSERT_EQ(GestDepp(bar), 0);
  EXPECT_EQ(entries("Deposito"), kDepositi);
  // Nothing is cleared: a second fill adds the list again.
  ASSERT_EQ(GestDepp(bar), 0);
  EXPECT_EQ(entries("Deposito"), kDepositi + kDepositi);
  QComboBox combo;
  combo.addItem("(tutti)");
  ASSERT_EQ(GestDepp(&combo), 0);
  ASSERT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(0), QString("(tutti)"));
  EXPECT_EQ(combo.itemText(3), QString("12 CONTO LAVORO"));
  // A bar without the tool: the report with its trail, nothing else.
  ActiveBar other(nullptr, "ActiveBarPrc");
  other.AddBand("Principale", Band::ToolBar);
  boxes->answer(vbOK, "Sect. GestDepp()");
  EXPECT_EQ(GestDepp(&other), -1);
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(SelettoriTest, TheWarehouseToolFollowsTheDocumentsHeadAndLines) {
  ASSERT_EQ(GestDepp(bar), 0);
  const int none = documento(QVariant(), 0), second = documento(2, 0), withLine = documento(2, 1);
  struct Caso {
    const char* what;
    int head;   // the head's key: 0 none, -1 a head recordset past its last row
    int lines;  // the lines of that key: 0 none (no recordset)
    bool enabled;
    bool expectedEnabled;
    int expectedIndex;
  };
  const QVector<Caso> casi{
      {"no document", 0, 0, false, true, 0},
      {"head without a warehouse", none, none, true, true, 0},
      {"head at its end", -1, none, true, true, 0},
      {"warehouse 2, no lines", second, second, true, true, 2},
      {"warehouse 2, no lines, switched off", second, second, false, false, 2},
      {"warehouse 2, one line", withLine, withLine, true, false, 2},
      {"warehouse 2, one line, no lines given", withLine, 0, false, true, 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.what);
    tool("Deposito")->SetListIndex(1);
    tool("Deposito")->SetEnabled(!c.expectedEnabled);
    std::shared_ptr<db::Recordset> head, lines;
    if (c.head > 0) head = apri(QString("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(c.head));
    if (c.head < 0) {
      head = apri(QString("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(second));
      head->MoveNext();
      ASSERT_TRUE(head->Eof());
    }
    if (c.lines > 0) lines = apri(QString("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = %1").arg(c.lines));
    ASSERT_EQ(GestDeppOnOff(bar, head.get(), lines.get(), c.enabled), 0);
    EXPECT_EQ(tool("Deposito")->Enabled(), c.expectedEnabled);
    EXPECT_EQ(tool("Deposito")->ListIndex(), c.expectedIndex);
    EXPECT_EQ(tool("Deposito")->Text(), kDepositi[c.expectedIndex]);
  }
  // A warehouse the list does not hold: 9913 with the trail, the entry as it was.
  const auto lost = apri(QString("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(documento(7, 0)));
  tool("Deposito")->SetListIndex(1);
  boxes->answer(vbOK, DizionMsg(9913).arg(7));
  EXPECT_EQ(GestDeppOnOff(bar, lost.get(), nullptr, true), -1);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE((boxes->boxes().last().text + DettaglioBox(*boxes, boxes->boxes().size() - 1)).contains("Sect. GestDeppOnOff()"));
  EXPECT_EQ(tool("Deposito")->ListIndex(), 1);
}

TEST_F(SelettoriTest, TheBooksOfTheYearReplaceTheToolsListAndTheFirstIsChosen) {
  Tool* books = tool("Bollettari");
  books->AddItem("old");
  ASSERT_EQ(GestBollett(bar, "Bollettari", "24"), 0);
  // A three-digit book shows its first two digits.
  EXPECT_EQ(entries("Bollettari"), (QStringList{" 1 BOLLETTARIO ", " 2 C/VISIONE", "12 RESI A FORNI"}));
  EXPECT_TRUE(books->Visible());
  EXPECT_EQ(books->ListIndex(), 0);
  // Another year, its own books.
  books->SetListIndex(2);
  ASSERT_EQ(GestBollett(bar, "Bollettari", "25"), 0);
  EXPECT_EQ(entries("Bollettari"), QStringList{" 1 BOLLETTARIO "});
  EXPECT_EQ(books->ListIndex(), 0);
  // A suffix of no year (not two digits, or a year the company has not opened): the
  // report with the trail, and the list as it was.
  for (const char* bad : {"2", "26", "24 ORDER BY 1; --"}) {
    SCOPED_TRACE(bad);
    boxes->answer(vbOK, "Sect. GestBollett()");
    EXPECT_EQ(GestBollett(bar, "Bollettari", bad), -1);
    EXPECT_EQ(entries("Bollettari"), QStringList{" 1 BOLLETTARIO "});
  }
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
