// Translation of windows (tbForm rows) and of the main window's bar (tbMenu and
// tbToolbar rows, the seed's captions and tool-tips).
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QSet>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/forms/MsgBoxDettaglio.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/principale/BarraPrincipale.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/TabControl.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// A window with one control of every kind the translation knows.
class frmProva : public QWidget {
 public:
  frmProva() {
    // The translation finds a control by its object name, the OBJJ of a tbForm row; the window's
    // own name is the CATEGORIA the rows are written under. The tab control gets no name here
    // because SSTab1 is its default.
    setObjectName("frmProva");
    tab = new TabControl(this);
    tab->addTab(new QWidget, "Elenco");
    tab->addTab(new QWidget, "Scheda");
    grid = new DataGrid(this, "GridMov");
    grid->SetColumns({GridColumn::Of("Codice", "CODICE"), GridColumn::Of("Prezzo", "PREZZO"),
                      GridColumn::Of("Chiuso", "CHIUSO")});
    bar = new ActiveBar(this, "ActiveBarPrc");
    Band* b = bar->AddBand("Principale", Band::ToolBar);
    crea = b->Add(0, "Crea");
    crea->SetToolTipText("Crea un record");
    list = new QTreeWidget(this);
    list->setObjectName("ListView1");
    list->setHeaderLabels({"Data", "Utente", "Evento"});
    text = new TextBox(this, "Text1");
    text->setText("Descrizione");
    // A bare widget stands in for the chart: its title is a dynamic property, so no chart library
    // is needed.
    chart = new QWidget(this);
    chart->setObjectName("MSChart1");
    chart->setProperty("title", "Andamento");
    flex = new QTableWidget(2, 3, this);
    // Two rows and no items: the cells are null until something writes to them. The second table
    // has the same columns but no row at all, for the case where there is nowhere to put a
    // heading.
    flex->setObjectName("MSHFGrid1");
    empty = new QTableWidget(0, 3, this);
    empty->setObjectName("MSHFGrid2");
    label = new QLabel("Cliente", this);
    label->setObjectName("Label1");
    button = new QPushButton("Conferma", this);
    button->setObjectName("Command1");
    frame = new QGroupBox("Opzioni", this);
    frame->setObjectName("Frame1");
    data = new DataControl(this, "DatMov");
    data->SetCaption("Movimenti");
    label2 = new QLabel("Fornitore", frame);  // inside a frame: found all the same
    label2->setObjectName("Label2");
  }
  // Shortcuts for the tests, set once in the constructor. The window has no destructor that
  // deletes them; Qt children such as the labels go with their parent.
  TabControl* tab;
  DataGrid* grid;
  ActiveBar* bar;
  Tool* crea;
  QTreeWidget* list;
  TextBox* text;
  QWidget* chart;
  QTableWidget* flex;
  QTableWidget* empty;
  QLabel* label;
  QPushButton* button;
  QGroupBox* frame;
  DataControl* data;
  QLabel* label2;
};

// The tests write dictionary rows through their own connection, open the dictionary with
// DizionAC(1), choose a language and then run the translation on a fresh window or bar. The rows
// can also be written after the opening, since tbForm is read when DizionForm runs.
class TraduzioneTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    diz = connect("DIZIONARI");
  }
  void TearDown() override {
    // The dictionary is closed and the test's own connection released before the pool is drained;
    // the base fixture is taken down last.
    DizionAC(0);
    diz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  void english() {
    // Both globals are needed: a user other than Default lets the translation run at all, and "2"
    // selects STRINGA2, the column that riga() fills with the translated text.
    DizUtente = "English";
    IdxLingua = "2";
  }
  // One tbForm row of the window frmProva (group 1, no ORD unless given).
  void riga(const QString& objj, const QVariant& rif1, const QVariant& en, bool tip = false, const QVariant& ord = {},
            const QString& rif2 = {}, const QString& rif3 = {}, const QString& category = "frmProva") {
    // Empty RIF2 and RIF3 are stored as NULL. SW is fixed at 1, so only DizionForm(1, ...) sees
    // these rows, and STRINGA1 is always 'it', so a translation that read the wrong column would
    // show that text.
    diz->execute("INSERT INTO tbForm (CATEGORIA, SW, ORD, OBJJ, TOOLTIPTEXT, RIF1, RIF2, RIF3, STRINGA1, STRINGA2) "
                 "VALUES ($1, 1, $2, $3, $4, $5, $6, $7, 'it', $8)",
                 {category, ord, objj, tip ? 1 : 0, rif1, rif2.isEmpty() ? QVariant() : QVariant(rif2),
                  rif3.isEmpty() ? QVariant() : QVariant(rif3), en});
  }
  std::unique_ptr<db::Connection> diz;
};

TEST_F(TraduzioneTest, EveryKindOfControl) {
  // RIF1 is the zero-based position inside the control: tab 1, grid column 0, list header 2. The
  // bar uses RIF2 for the band and RIF3 for the tool instead.
  riga("SSTab1", 1, "Card");
  riga("SSTab1", 0, "List tab tip", true);  // a tab control's tool-tip
  riga("GridMov", 0, "Code");
  riga("ActiveBarPrc", {}, "Create", false, {}, "Principale", "Crea");
  riga("ActiveBarPrc", {}, "Create a record", true, {}, "Principale", "Crea");
  riga("ListView1", 2, "Event");
  riga("Text1", {}, "Description");
  riga("Text1", {}, "Type the description", true);
  riga("MSChart1", {}, "Trend");
  riga("MSHFGrid1", 1, "User");
  riga("MSHFGrid2", 1, "Nobody");  // no rows: nothing
  riga("Label1", {}, "Customer");
  riga("Label2", {}, "Supplier");
  riga("Command1", {}, "Confirm");
  riga("Command1", {}, "Confirms the choice", true);
  riga("Frame1", {}, "Options");
  riga("DatMov", {}, "Movements");
  riga("Missing1", {}, "   ");  // a blank text is skipped before its control is looked for
  riga("Missing2", {}, {});
  riga("Label1", {}, "Other window", false, {}, {}, {}, "frmAltra");
  ASSERT_EQ(DizionAC(1), 0);
  english();
  CodIso = "US";

  frmProva w;
  SetMousePointer(vbDefault);
  DizionForm(1, "frmProva", &w, QString());
  // No box also proves that the two Missing rows were skipped: a row with a text and an unknown
  // control would raise one.
  EXPECT_TRUE(boxes->boxes().isEmpty());
  EXPECT_EQ(MousePointer(), vbDefault);

  // Tab 0 had only a tool-tip row, so its caption stays, and the tip belongs to the control as a
  // whole.
  EXPECT_EQ(w.tab->TabCaption(0), QString("Elenco"));
  EXPECT_EQ(w.tab->TabCaption(1), QString("Card"));
  EXPECT_EQ(w.tab->toolTip(), QString("List tab tip"));
  EXPECT_EQ(w.grid->Column(0).Caption, QString("Code"));
  // The caption has to reach the header the user sees, not only the column's own record.
  EXPECT_EQ(w.grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Code"));
  EXPECT_EQ(w.crea->Caption(), QString("Create"));
  EXPECT_EQ(w.crea->ToolTipText(), QString("Create a record"));
  EXPECT_EQ(w.list->headerItem()->text(2), QString("Event"));
  EXPECT_EQ(w.list->headerItem()->text(1), QString("Utente"));
  EXPECT_EQ(w.text->text(), QString("Description"));
  EXPECT_FALSE(w.text->DataChanged());  // a translation is no change of the record
  EXPECT_EQ(w.text->toolTip(), QString("Type the description"));
  EXPECT_EQ(w.chart->property("title").toString(), QString("Trend"));
  // A table cell has no item until one is set, so this guards the next line. Row 0 serves as the
  // heading row: RIF1 1 is the cell (0, 1).
  ASSERT_TRUE(w.flex->item(0, 1));
  EXPECT_EQ(w.flex->item(0, 1)->text(), QString("User"));
  EXPECT_EQ(w.empty->rowCount(), 0);
  // Also shows that the frmAltra row for the same Label1, written later, was not applied.
  EXPECT_EQ(w.label->text(), QString("Customer"));
  EXPECT_EQ(w.label2->text(), QString("Supplier"));
  EXPECT_EQ(w.button->text(), QString("Confirm"));
  EXPECT_EQ(w.button->toolTip(), QString("Confirms the choice"));
  EXPECT_EQ(w.frame->title(), QString("Options"));
  EXPECT_EQ(w.data->Caption(), QString("Movements"));
}

TEST_F(TraduzioneTest, ItalianUsersAndAClosedDictionaryChangeNothing) {
  riga("Label1", {}, "Customer");
  frmProva w;
  english();
  // The row is in the table and the language is chosen, so the closed dictionary alone keeps the
  // label as it was.
  DizAperto = false;
  DizionForm(1, "frmProva", &w, QString());
  EXPECT_EQ(w.label->text(), QString("Cliente"));
  ASSERT_EQ(DizionAC(1), 0);
  DizUtente = "Default";
  IdxLingua = "2";  // even with another column chosen
  DizionForm(1, "frmProva", &w, QString());
  EXPECT_EQ(w.label->text(), QString("Cliente"));
  english();
  // The same window and the same row now translate, which proves that the two calls before changed
  // nothing because of the flag and the user, not because of a bad row.
  DizionForm(1, "frmProva", &w, QString());
  EXPECT_EQ(w.label->text(), QString("Customer"));
}

TEST_F(TraduzioneTest, TheOrdFilterPicksItsGroup) {
  riga("Label1", {}, "Customer of 3010", false, "3010");
  riga("Label2", {}, "Supplier without group", false, {});
  // A group of blanks counts as no group, as the empty filter below shows.
  riga("Command1", {}, "Confirm with an empty group", false, "  ");
  riga("Frame1", {}, "Options of 4000", false, "4000");
  ASSERT_EQ(DizionAC(1), 0);
  english();
  {
    frmProva w;
    // A filter picks its own group only: the rows without a group are not added to it, so three of
    // the four controls keep their Italian text.
    DizionForm(1, "frmProva", &w, "3010");
    EXPECT_EQ(w.label->text(), QString("Customer of 3010"));
    EXPECT_EQ(w.label2->text(), QString("Fornitore"));
    EXPECT_EQ(w.button->text(), QString("Conferma"));
    EXPECT_EQ(w.frame->title(), QString("Opzioni"));
  }
  {
    frmProva w;
    DizionForm(1, "frmProva", &w, QString());
    EXPECT_EQ(w.label->text(), QString("Cliente"));
    EXPECT_EQ(w.label2->text(), QString("Supplier without group"));
    EXPECT_EQ(w.button->text(), QString("Confirm with an empty group"));
    EXPECT_EQ(w.frame->title(), QString("Opzioni"));
  }
  {
    // A group text with an apostrophe is a value, not SQL.
    frmProva w;
    DizionForm(1, "frmProva", &w, "30'10");
    EXPECT_EQ(w.label->text(), QString("Cliente"));
  }
  // Another group number SW reads other rows.
  frmProva w;
  // riga() writes SW 1 only. With SW 1 and the same empty filter Label2 would be translated, so
  // the Italian text here comes from the group number.
  DizionForm(2, "frmProva", &w, QString());
  EXPECT_EQ(w.label2->text(), QString("Fornitore"));
}

TEST_F(TraduzioneTest, GridFormatsAndFlagTextsOnlyOutsideItaly) {
  riga("GridMov", 1, "Price");
  // For a grid RIF1 carries both the property and the column: 1 is the caption of column 1, 101
  // the number format of column 101 - 100 = 1, 202 the false text of column 202 - 200 = 2, and 252
  // the true text of column 252 - 250 = 2.
  riga("GridMov", 101, "#,##0.00");
  riga("GridMov", 202, "Open");
  riga("GridMov", 252, "Closed");
  riga("GridMov", 150, "#0.0");  // column 50: the grid has none
  riga("GridMov", 300, "beyond the ranges");
  ASSERT_EQ(DizionAC(1), 0);
  english();

  CodIso = "IT";
  {
    frmProva w;
    DizionForm(1, "frmProva", &w, QString());
    EXPECT_TRUE(boxes->boxes().isEmpty());  // RIF1 150 under IT changes nothing, not even fails
    EXPECT_EQ(w.grid->Column(1).Caption, QString("Price"));
    EXPECT_TRUE(w.grid->Column(1).NumberFormat.isEmpty());
    EXPECT_TRUE(w.grid->Column(2).TextFalse.isEmpty());
    EXPECT_TRUE(w.grid->Column(2).TextTrue.isEmpty());
  }
  CodIso = "US";
  {
    frmProva w;
    // The answer is queued before the call, since the box comes up inside DizionForm. The row with
    // 150 causes it, as 150 - 100 is column 50 of a grid with three.
    boxes->answer(vbOK, "[Category: frmProva Ref. GridMov]");
    DizionForm(1, "frmProva", &w, QString());
    // The rows before the failing one keep their effect: nothing is rolled back.
    EXPECT_EQ(w.grid->Column(1).Caption, QString("Price"));
    EXPECT_EQ(w.grid->Column(1).NumberFormat, QString("#,##0.00"));
    EXPECT_EQ(w.grid->Column(2).TextFalse, QString("Open"));
    EXPECT_EQ(w.grid->Column(2).TextTrue, QString("Closed"));
    // Column 50 does not exist outside Italy either: the translation stops there.
    ASSERT_EQ(boxes->boxes().size(), 1);
    // The box text and its detail are joined, so the check holds whichever of the two carries the
    // section name.
    EXPECT_TRUE((boxes->boxes()[0].text + DettaglioBox(*boxes, 0)).contains("Sect. DizionForm()\n[Category: frmProva Ref. GridMov]"));
  }
}

TEST_F(TraduzioneTest, AControlEventThatReadsTheDictionaryDoesNotCutTheTranslationShort) {
  riga("Text1", {}, "Description");
  riga("Label1", {}, "Customer");
  diz->execute("INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, RIF1) VALUES (5, 1, 'Uno', 'One', 1)");
  ASSERT_EQ(DizionAC(1), 0);
  english();
  frmProva w;
  QString seen;
  // This runs inside DizionForm, at the moment it sets the text of Text1, and so makes a second
  // dictionary read while the rows of the window are still being walked.
  QObject::connect(w.text, &QLineEdit::textChanged, [&] {
    QString t, c;
    int code = 1;
    seen = ElabLingArt(5, t, c, code);
  });
  DizionForm(1, "frmProva", &w, QString());
  EXPECT_EQ(seen, QString("One"));
  EXPECT_EQ(w.text->text(), QString("Description"));
  // Label1 comes after Text1. If the nested read disturbed the walk over the rows, this label
  // would still be Cliente.
  EXPECT_EQ(w.label->text(), QString("Customer"));
}

TEST_F(TraduzioneTest, ARowNamingAControlTheWindowLacksEndsTheTranslation) {
  riga("Label1", {}, "Customer");
  riga("Label9", {}, "Nowhere");
  // The outcome relies on the rows being walked in the order written here: Label1 before the
  // unknown Label9, Label2 after it.
  riga("Label2", {}, "Supplier");
  ASSERT_EQ(DizionAC(1), 0);
  english();
  frmProva w;
  SetMousePointer(vbDefault);
  boxes->answer(vbOK, "Sect. DizionForm()\n[Category: frmProva Ref. Label9]");
  DizionForm(1, "frmProva", &w, QString());
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_TRUE((boxes->boxes()[0].text + DettaglioBox(*boxes, 0)).contains("Label9"));
  EXPECT_EQ(w.label->text(), QString("Customer"));
  EXPECT_EQ(w.label2->text(), QString("Fornitore"));  // after the failing row: untranslated
  // The wait pointer must not stay behind when the translation ends on an error.
  EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(TraduzioneTest, WrongIndexesAndPropertiesEndTheTranslation) {
  struct Case {
    const char* objj;
    QVariant rif1;
    const char* rif2;
    const char* rif3;
  } cases[] = {
      {"SSTab1", 5, "", ""},                 // no tab 5
      {"SSTab1", QVariant(), "", ""},        // no tab number
      {"ListView1", 3, "", ""},              // three headers: 0 to 2
      {"MSHFGrid1", 7, "", ""},              // three columns
      {"ActiveBarPrc", QVariant(), "Principale", "Cancella"},  // no such tool
      {"ActiveBarPrc", QVariant(), "Secondaria", "Crea"},      // no such band
      {"Text1x", QVariant(), "", ""},        // no such control
      {"GridMov", QVariant(), "", ""},       // a grid without column number has no caption
  };
  // Opened once for all the cases, though the rows change in each round.
  ASSERT_EQ(DizionAC(1), 0);
  english();
  for (const Case& c : cases) {
    // Leaves just two rows for each case, the broken one first and a good one after it.
    diz->execute("DELETE FROM tbForm");
    riga(c.objj, c.rif1, "Broken", false, {}, c.rif2, c.rif3);
    riga("Label1", {}, "Customer");
    frmProva w;
    boxes->answer(vbOK, QString("[Category: frmProva Ref. %1]").arg(c.objj));
    DizionForm(1, "frmProva", &w, QString());
    // The good row was not reached, so the broken one ended the translation instead of being
    // skipped.
    EXPECT_EQ(w.label->text(), QString("Cliente")) << c.objj;
    // The queued answer was used up, so the box naming this control did appear.
    EXPECT_EQ(boxes->pending(), 0) << c.objj;
  }
}

// ---------------------------------------------------------------------------

// The tool with identifier `id` in the band `band`, or none.
Tool* strumentoDi(const ActiveBar& bar, const QString& band, int id) {
  Band* b = bar.FindBand(band);
  if (!b) return nullptr;
  for (Tool* t : b->tools())
    if (t->Id() == id) return t;
  return nullptr;
}

// Every tool a user reads: the bar's tools but separators and the progress-bar host.
QList<Tool*> strumentiConTesto(const ActiveBar& bar) {
  // Status bar panes are left out too, so no caption is asked of menu.tsv for them; their
  // tool-tips are checked apart.
  QList<Tool*> l;
  for (Band* b : bar.bands())
    for (Tool* t : b->tools())
      if (t->kind() != Tool::Separator && t->kind() != Tool::Custom && b->kind() != Band::StatusBar) l.append(t);
  return l;
}

// Checked in both directions: each seed row must name a tool of the bar, and each tool with a text
// must have its seed row. A tool added to the bar therefore needs its row in the seed files.
TEST_F(TraduzioneTest, TheSeedCoversEveryToolOfTheMainWindowOnce) {
  ActiveBar bar;
  CreaBarraPrincipale(bar);
  QSet<QString> captions, tips;
  for (const schema::SeedMenuRow& r : schema::SeedMenuRows()) {
    ASSERT_TRUE(bar.FindBand(r.menu)) << r.menu.toStdString();
    // Kept in a local so that begin() and end() come from one and the same list.
    const auto tools = bar.Bands(r.menu)->tools();
    const bool present = std::any_of(tools.begin(), tools.end(), [&](Tool* t) { return t->Id() == r.id; });
    EXPECT_TRUE(present) << r.menu.toStdString() << "/" << r.id;
    const QString key = QString("%1|%2|%3").arg(r.menu).arg(r.id).arg(r.sw);
    EXPECT_FALSE(captions.contains(key)) << "menu.tsv has " << key.toStdString() << " twice";
    captions.insert(key);
    // The Italian text is the design's caption.
    if (present) {
      // Text 0 is the Italian one. value() gives an empty string when a row has no texts, where an
      // index would go out of range.
      EXPECT_EQ(r.texts.value(0), strumentoDi(bar, r.menu, r.id)->Caption()) << key.toStdString();
    }
  }
  for (const schema::SeedMenuRow& r : schema::SeedToolbarRows()) {
    const QString key = QString("%1|%2|%3").arg(r.menu).arg(r.id).arg(r.sw);
    EXPECT_FALSE(tips.contains(key)) << "toolbar.tsv has " << key.toStdString() << " twice";
    tips.insert(key);
    Tool* t = strumentoDi(bar, r.menu, r.id);
    ASSERT_TRUE(t) << key.toStdString();
    EXPECT_EQ(r.texts.value(0), t->ToolTipText()) << key.toStdString();
  }
  // Only a row with SW 1 satisfies this; the same tool under another SW is not enough.
  for (Tool* t : strumentiConTesto(bar))
    EXPECT_TRUE(captions.contains(QString("%1|%2|1").arg(t->band()->Name()).arg(t->Id())))
        << "menu.tsv lacks " << t->band()->Name().toStdString() << "/" << t->Id();
  for (Band* b : bar.bands())
    for (Tool* t : b->tools())
      if ((b->kind() == Band::ToolBar || b->kind() == Band::StatusBar) && !t->ToolTipText().isEmpty()) {
        // Asked only of tool bar and status bar tools that have a tool-tip; a menu entry needs no
        // row in toolbar.tsv.
        EXPECT_TRUE(tips.contains(QString("%1|%2|1").arg(b->Name()).arg(t->Id())))
            << "toolbar.tsv lacks " << b->Name().toStdString() << "/" << t->Id();
      }
}

TEST_F(TraduzioneTest, TheMainWindowBarInEnglishAndArabic) {
  struct Case {
    const char* user;
    const char* idx;
    // Zero-based index into the seed's texts, while idx is the one-based STRINGA number: "2" goes
    // with 1, "4" with 3.
    int column;
    Qt::LayoutDirection dir;
  } cases[] = {{"English", "2", 1, Qt::LeftToRight}, {"Arabic", "4", 3, Qt::RightToLeft}};
  for (const Case& c : cases) {
    // A new bar for each language, because the translation overwrites the captions in place.
    ActiveBar bar;
    CreaBarraPrincipale(bar);
    DizUtente = c.user;
    IdxLingua = c.idx;
    DizAperto = false;  // the translation opens what it needs
    SetMousePointer(vbDefault);
    DizionTraduz("1", bar);
    EXPECT_TRUE(DizAperto);
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_TRUE(boxes->boxes().isEmpty());
    int checked = 0;
    for (const schema::SeedMenuRow& r : schema::SeedMenuRows()) {
      Tool* t = strumentoDi(bar, r.menu, r.id);
      ASSERT_TRUE(t) << r.id;
      EXPECT_EQ(t->Caption(), r.texts.value(c.column)) << c.user << " " << r.id;
      ++checked;
    }
    for (const schema::SeedMenuRow& r : schema::SeedToolbarRows()) {
      Tool* t = strumentoDi(bar, r.menu, r.id);
      ASSERT_TRUE(t) << r.id;
      EXPECT_EQ(t->ToolTipText(), r.texts.value(c.column)) << c.user << " " << r.id;
    }
    // Guards against a seed list that comes back empty or cut short, with which the loop above
    // would pass without checking much.
    EXPECT_GT(checked, 100);
    // Some fixed samples, so that a seed shifted by one column shows.
    if (c.column == 1) {
      EXPECT_EQ(bar.ToolById(7)->Caption(), QString("Exit"));
      EXPECT_EQ(bar.ToolById(18)->Caption(), QString("Customer Orders"));
      EXPECT_EQ(bar.ToolById(151)->ToolTipText(), QString("Warehouse Articles"));
      EXPECT_EQ(bar.ToolById(151)->Caption(), QString("Articles"));
    } else {
      EXPECT_EQ(bar.ToolById(7)->Caption(), QString::fromUtf8("خروج"));
      // Read from the Qt action, to see that the translated caption gets as far as the menu
      // itself.
      EXPECT_EQ(bar.ToolById(18)->action()->text(), QString::fromUtf8("طلبيات العملاء"));
    }
    // A menu entry has no tool-tip of its own to translate.
    EXPECT_TRUE(bar.FindTool("Morvo", "Articoli")->ToolTipText().isEmpty());
    DizionAC(0);
    // Set again after the closing, so that ApplicaLingua() works from this case's user whatever
    // DizionAC(0) left behind.
    DizUtente = c.user;
    ApplicaLingua();
    EXPECT_EQ(QGuiApplication::layoutDirection(), c.dir);
  }
  // The layout direction belongs to the whole application. Arabic is the last case, so without
  // this reset the tests that follow would run right to left.
  DizUtente = "Default";
  ApplicaLingua();
}

TEST_F(TraduzioneTest, AnItalianUserKeepsTheDesignedBar) {
  ActiveBar bar, design;
  CreaBarraPrincipale(bar);
  CreaBarraPrincipale(design);
  DizUtente = "Default";
  IdxLingua = "2";
  DizionTraduz("1", bar);
  // For the Default user the dictionary is not even opened, although IdxLingua names another
  // column.
  EXPECT_FALSE(DizAperto);
  const QList<Tool*> a = strumentiConTesto(bar), b = strumentiConTesto(design);
  // Must stop the test on a difference, as the loop indexes both lists with the size of the first.
  ASSERT_EQ(a.size(), b.size());
  for (int i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->Caption(), b[i]->Caption());
    EXPECT_EQ(a[i]->ToolTipText(), b[i]->ToolTipText());
  }
}

TEST_F(TraduzioneTest, ARowForAToolTheBarLacksIsReported) {
  // SW 7 keeps this row apart from the rows under SW 1 that the bar needs; DizionTraduz("7") asks
  // for it.
  diz->execute("INSERT INTO tbMenu (MENU, ID, SW, STRINGA1, STRINGA2) VALUES ('zToolbarZ', 1, 7, 'x', 'y')");
  diz->execute("INSERT INTO tbMenu (MENU, ID, SW, STRINGA1, STRINGA2) VALUES ('   ', 1, 7, 'x', 'y')");  // no band: skipped
  ActiveBar bar;
  CreaBarraPrincipale(bar);
  english();
  boxes->answer(vbOK, "Sect. DizionTraduz()");
  DizionTraduz("7", bar);
  // Nothing pending means the error box was really shown and took its answer.
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
