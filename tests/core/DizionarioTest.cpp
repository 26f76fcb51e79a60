// The message dictionary: messages by number, texts of other tables, long texts,
// coded values and print-form labels, opening and closing, the layout direction.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class DizionarioTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    diz = connect("DIZIONARI");
  }
  void TearDown() override {
    RegistraDocNote(nullptr);
    DizionAC(0);
    diz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  void lingua(const QString& user, const QString& idx) {
    DizUtente = user;
    IdxLingua = idx;
  }
  // A text row of one of the numbered tables, replacing what the seed put there.
  void testo(const QString& table, int n, const QString& it, const QString& en = QString()) {
    diz->execute(QString("DELETE FROM %1 WHERE NUMERO = $1").arg(table), {n});
    diz->execute(QString("INSERT INTO %1 (NUMERO, STRINGA1, STRINGA2) VALUES ($1, $2, $3)").arg(table),
                 {n, it, en.isNull() ? QVariant() : QVariant(en)});
  }
  void controllo(int category, int number, const QVariant& it, const QVariant& en, const QVariant& rif1,
                 const QVariant& rif2) {
    diz->execute("INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, RIF1, RIF2) VALUES ($1,$2,$3,$4,$5,$6)",
                 {category, number, it, en, rif1, rif2});
  }
  std::unique_ptr<db::Connection> diz;
};

TEST_F(DizionarioTest, OpeningChecksTheTablesAndSetsTheLanguageColumn) {
  struct Case {
    const char* codIso;
    const char* idx;
  } cases[] = {{"IT", "1"}, {"US", "2"}, {"FR", ""}};
  for (const Case& c : cases) {
    CodIso = c.codIso;
    IdxLingua.clear();
    ASSERT_EQ(DizionAC(1), 0) << c.codIso;
    EXPECT_TRUE(DizAperto);
    ASSERT_TRUE(ConnDiz && ConnDiz->isOpen());
    for (const auto& rs : {RsDizForm, RsDizMsg, RsDizMemo}) {
      ASSERT_TRUE(rs);
      EXPECT_TRUE(rs->IsOpen());
      EXPECT_EQ(rs->RecordCount(), 0);
    }
    EXPECT_EQ(IdxLingua, QString(c.idx)) << c.codIso;
    EXPECT_EQ(DizionAC(0), 0);
    EXPECT_FALSE(DizAperto);
    EXPECT_FALSE(ConnDiz);
  }
  // A language already chosen stays.
  CodIso = "US";
  IdxLingua = "3";
  ASSERT_EQ(DizionAC(1), 0);
  EXPECT_EQ(IdxLingua, QString("3"));
  // Closing a closed dictionary does nothing.
  ASSERT_EQ(DizionAC(0), 0);
  EXPECT_EQ(DizionAC(0), 0);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(DizionarioTest, ADictionaryWithoutItsTablesDoesNotOpen) {
  diz->execute("DROP TABLE tbMemo");
  boxes->answer(vbOK, "tbmemo");
  EXPECT_EQ(DizionAC(1), -1);
  EXPECT_FALSE(DizAperto);
  ASSERT_EQ(boxes->boxes().size(), 1);
  // Before the dictionary is open the messages have only the not-found text.
  OnMissingMessage = nullptr;
  EXPECT_EQ(DizionMsg(8), QString(">Messagge not found - Ref.8<"));
}

TEST_F(DizionarioTest, MessagesComeFromTheTableOfTheirRange) {
  struct Case {
    int asked;
    const char* table;
    int stored;
  } cases[] = {{10286, "tbMessageStmp", 286}, {20005, "tbMenu", 5}, {9999, "tbMessage", 9999}};
  // Every table holds every number, so a look-up in the wrong table shows.
  for (const Case& c : cases)
    for (const char* t : {"tbMessage", "tbMessageStmp", "tbMenu"})
      testo(t, c.stored, QString("%1 %2 it").arg(t).arg(c.stored), QString("%1 %2 en").arg(t).arg(c.stored));
  ASSERT_EQ(DizionAC(1), 0);
  for (const char* idx : {"1", "2"}) {
    IdxLingua = idx;
    for (const Case& c : cases)
      EXPECT_EQ(DizionMsg(c.asked), QString("%1 %2 %3").arg(c.table).arg(c.stored).arg(idx == QString("1") ? "it" : "en"))
          << c.asked;
  }
}

// The start reads the three message tables in every language in one round trip, and
// their texts stay when the server goes away.
TEST_F(DizionarioTest, TheMessageTablesAreReadInOneRoundTripAndOutliveTheServer) {
  testo("tbMessage", 9004, "Messaggio", "Message");
  testo("tbMessageStmp", 904, "Stampa", "Print");
  testo("tbMenu", 94, "Voce", "Item");
  ASSERT_EQ(DizionAC(1), 0);
  const qint64 before = ConnDiz->roundTrips();
  CaricaDizionario();
  EXPECT_EQ(ConnDiz->roundTrips() - before, 1);
  ConnDiz->close();
  OnMissingMessage = nullptr;
  for (const char* idx : {"1", "2"}) {
    IdxLingua = idx;
    const bool it = idx == QString("1");
    EXPECT_EQ(DizionMsg(9004), QString(it ? "Messaggio" : "Message"));
    EXPECT_EQ(DizionMsg(10904), QString(it ? "Stampa" : "Print"));
    EXPECT_EQ(DizionMsg(20094), QString(it ? "Voce" : "Item"));
  }
}

TEST_F(DizionarioTest, AmpersandsBecomeLineBreaksAndBlankTextsAreMissing) {
  testo("tbMessage", 9001, "Prima riga&seconda riga&");
  testo("tbMessage", 9002, "   ");
  testo("tbMessage", 9003, "  con spazi  ");
  ASSERT_EQ(DizionAC(1), 0);
  lingua("Default", "1");
  EXPECT_EQ(DizionMsg(9001), QString("Prima riga\nseconda riga\n"));
  EXPECT_EQ(DizionMsg(9003), QString("  con spazi  "));  // as stored
  QList<int> missing;
  OnMissingMessage = [&](int n) { missing.append(n); };
  EXPECT_EQ(DizionMsg(9002), QString(">Messagge not found - Ref.9002<"));
  // An English user whose column is empty gets the not-found text, not the Italian one.
  IdxLingua = "2";
  EXPECT_EQ(DizionMsg(9001), QString(">Messagge not found - Ref.9001<"));
  EXPECT_EQ(missing, (QList<int>{9002, 9001}));
}

TEST_F(DizionarioTest, StartupErrorTextBeforeTheDictionaryIsOpen) {
  struct Case {
    const char* codIso;
    const char* text;
  } cases[] = {{"US", "Startup Error (Microsoft Windows) No."},
               {"", "Errore di avvio (Microsoft Windows) N°"},
               {"IT", "Errore di avvio (Microsoft Windows) N°"},
               {"DE", "Startup Error (Microsoft Windows) No."}};
  DizAperto = false;
  for (const Case& c : cases) {
    CodIso = c.codIso;
    EXPECT_EQ(DizionMsg(154), QString::fromUtf8(c.text)) << c.codIso;
  }
  // Once the dictionary is open, 154 is an ordinary message.
  CodIso = "US";
  ASSERT_EQ(DizionAC(1), 0);
  lingua("English", "2");
  EXPECT_EQ(DizionMsg(154), diz->execute("SELECT STRINGA2 FROM tbMessage WHERE NUMERO = 154").text(0, 0));
}

TEST_F(DizionarioTest, AMessageResetsTheMousePointer) {
  ASSERT_EQ(DizionAC(1), 0);
  SetMousePointer(vbHourglass);
  DizionMsg(8);
  EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(DizionarioTest, TextsOfOtherTablesAsStoredWhetherOrNotOpen) {
  diz->execute("INSERT INTO tbForm (NUMERO, CATEGORIA, STRINGA1, STRINGA2) VALUES (8855, 'Allarmi', 'Riga&due', 'Line&two')");
  testo("tbMenu", 5, "Voce cinque", "Item five");
  lingua("English", "2");
  for (bool open : {false, true}) {
    if (open) {
      ASSERT_EQ(DizionAC(1), 0);
    }
    EXPECT_EQ(DizionMsgFrm(8855, "tbForm"), QString("Line&two")) << open;  // no line breaks
    EXPECT_EQ(DizionMsgFrm(5, "tbMenu"), QString("Item five")) << open;
  }
  QList<int> missing;
  OnMissingMessage = [&](int n) { missing.append(n); };
  EXPECT_EQ(DizionMsgFrm(8856, "tbForm"), QString(">Messagge not found - Ref.8856<"));
  EXPECT_EQ(DizionMsgFrm(6, "tbMenu"), QString(">Messagge not found - Ref.6<"));
  // tbMenu texts are the messages from 20000 on; tbForm texts are no messages.
  EXPECT_EQ(missing, (QList<int>{20006}));
}

TEST_F(DizionarioTest, ATableNameThatIsNoNameIsRefused) {
  ASSERT_EQ(DizionAC(1), 0);
  boxes->answer(vbOK, "Sect. DizionMsgFrm()");
  EXPECT_EQ(DizionMsgFrm(1, "tbForm; DROP TABLE tbMemo"), QString(">Messagge not found - Ref.1<"));
  EXPECT_EQ(diz->execute("SELECT count(*) FROM pg_tables WHERE schemaname = 'dizionari' AND tablename = 'tbmemo'")
                .value(0, 0)
                .toInt(),
            1);
}

TEST_F(DizionarioTest, LongTextsGoToTheNotesWindowOrIntoTheText) {
  diz->execute("INSERT INTO tbMemo (NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4) "
               "VALUES (7, 'Guida', 'Help', 'Ayuda', 'مساعدة')");
  struct Shown {
    int kind = 0;
    QString text;
    bool editable = true;
    QVariant extra;
  };
  QList<Shown> shown;
  RegistraDocNote([&](int& kind, const std::shared_ptr<db::Recordset>& source, QVariant& extra, bool& editable) {
    shown.append({kind, source->Value(QString("STRINGA%1").arg(kind - 20)).toString(), editable, extra});
  });

  // Closed: nothing happens.
  int n = 7;
  QString text;
  DizionMemo(n, text);
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(shown.isEmpty());

  ASSERT_EQ(DizionAC(1), 0);
  struct Case {
    const char* user;
    int kind;
    const char* text;
  } cases[] = {{"Default", 21, "Guida"}, {"English", 22, "Help"}, {"Spanish", 23, "Ayuda"},
               {"Arabic", 24, "مساعدة"}, {"Klingon", 21, "Guida"}};
  for (const Case& c : cases) {
    shown.clear();
    DizUtente = c.user;
    n = 7;
    text.clear();
    DizionMemo(n, text);
    EXPECT_EQ(n, c.kind) << c.user;
    ASSERT_EQ(shown.size(), 1) << c.user;
    EXPECT_EQ(shown[0].kind, c.kind);
    EXPECT_EQ(shown[0].text, QString::fromUtf8(c.text));
    EXPECT_FALSE(shown[0].editable);
    EXPECT_EQ(shown[0].extra.toInt(), 0);
    EXPECT_TRUE(text.isEmpty());

    // A text given: the long text goes into it, nothing is shown.
    shown.clear();
    n = 7;
    text = "x";
    DizionMemo(n, text);
    EXPECT_EQ(text, QString::fromUtf8(c.text));
    EXPECT_EQ(n, c.kind);
    EXPECT_TRUE(shown.isEmpty());
  }

  // The notes window may hand back a kind of its own.
  RegistraDocNote([](int& kind, const std::shared_ptr<db::Recordset>&, QVariant&, bool&) { kind = 98; });
  n = 7;
  text.clear();
  DizionMemo(n, text);
  EXPECT_EQ(n, 98);

  // No notes window registered: nothing is shown, the kind still comes back.
  RegistraDocNote(nullptr);
  DizUtente = "English";
  n = 7;
  DizionMemo(n, text);
  EXPECT_EQ(n, 22);

  // A number without a long text shows nothing.
  shown.clear();
  RegistraDocNote([&](int& kind, const std::shared_ptr<db::Recordset>&, QVariant&, bool&) {
    Shown s;
    s.kind = kind;
    shown.append(s);
  });
  n = 8;
  DizionMemo(n, text);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(n, 22);
}

TEST_F(DizionarioTest, ListsOfCodedValues) {
  // Inserted out of order, with a blank and a Null text that are left out.
  controllo(77, 3, "Terzo", "  Third  ", 3, "C");
  controllo(77, 1, "Primo", "First", 1, "A");
  controllo(77, 2, "Secondo", "Second", 2, "B");
  controllo(77, 4, "  ", "  ", 4, "D");
  controllo(77, 5, QVariant(), QVariant(), 5, "E");
  ASSERT_EQ(DizionAC(1), 0);
  lingua("English", "2");

  QComboBox combo;
  combo.addItems({"design 1", "design 2"});
  DizionCmbBx(77, 10, &combo, false);
  ASSERT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(0), QString("First"));
  EXPECT_EQ(combo.itemText(1), QString("Second"));
  EXPECT_EQ(combo.itemText(2), QString("Third"));  // trimmed
  EXPECT_EQ(combo.itemText(3), QString());

  QListWidget list;
  DizionCmbBx(77, 1, &list, false);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(2)->text(), QString("Third"));

  ActiveBar bar;
  Band* band = bar.AddBand("Principale", Band::ToolBar);
  Tool* tool = band->Add(1, "Lista", QString(), Tool::Combo);
  tool->AddItem("design");
  DizionCmbBx(77, 20, tool, false);
  ASSERT_EQ(tool->ListCount(), 4);
  EXPECT_EQ(tool->List(0), QString("First"));
  EXPECT_EQ(tool->List(3), QString());
  DizionCmbBx(77, 2, tool, false);
  EXPECT_EQ(tool->ListCount(), 3);

  // An Italian user keeps the designed items unless the list is forced.
  lingua("Default", "1");
  QComboBox design;
  design.addItems({"design 1", "design 2"});
  DizionCmbBx(77, 1, &design, false);
  EXPECT_EQ(design.count(), 2);
  EXPECT_EQ(design.itemText(0), QString("design 1"));
  DizionCmbBx(77, 1, &design, true);
  ASSERT_EQ(design.count(), 3);
  EXPECT_EQ(design.itemText(0), QString("Primo"));

  // A control that is no list is reported.
  QLabel label;
  boxes->answer(vbOK, "Sect. DizionCmbBx()");
  DizionCmbBx(77, 1, &label, true);
}

TEST_F(DizionarioTest, CodedValuesByTextByTextCodeAndByNumericCode) {
  controllo(360, 1, "Pezzi", "Pieces", 1, "PZ");
  controllo(360, 2, "Chilogrammi", "Kilograms", 2, "KG");
  controllo(360, 3, "Metri dell'asta", "Bar metres", 3, QVariant());
  controllo(361, 1, "Altro", "Other", 2, "KG");
  lingua("English", "2");

  struct Case {
    const char* text;
    const char* textCode;
    int code;
    const char* result;
    const char* textAfter;
    const char* textCodeAfter;
    int codeAfter;
  } cases[] = {
      {"", "", 2, "Kilograms", "*", "KG", 2},                      // by numeric code
      {"kilograms", "", 0, "Kilograms", "*", "KG", 2},             // by text, without regard to case
      {"", "PZ", 0, "Pieces", "*", "PZ", 1},                       // by text code
      {"Pieces", "KG", 0, "Kilograms", "*", "KG", 2},              // the text code wins over the text
      {"Pieces", "PZ", 3, "Bar metres", "*", "PZ", 3},             // the numeric code wins; no RIF2 keeps the code
      {"Tons", "", 0, "", "Tons", "", 0},                          // not found: nothing changes
      {"", "", 0, "", "", "", 0},                                  // code 0: none
  };
  // Whether or not the dictionary is open.
  for (bool open : {false, true}) {
    if (open) {
      ASSERT_EQ(DizionAC(1), 0);
    }
    for (const Case& c : cases) {
      QString text = c.text, textCode = c.textCode;
      int code = c.code;
      EXPECT_EQ(ElabLingArt(360, text, textCode, code), QString(c.result)) << c.text << "/" << c.textCode << "/" << c.code;
      EXPECT_EQ(text, QString(c.textAfter));
      EXPECT_EQ(textCode, QString(c.textCodeAfter));
      EXPECT_EQ(code, c.codeAfter);
    }
  }
  // A text with an apostrophe is a value like any other.
  lingua("Default", "1");
  QString text = "Metri dell'asta", textCode;
  int code = 0;
  EXPECT_EQ(ElabLingArt(360, text, textCode, code), QString("Metri dell'asta"));
  EXPECT_EQ(code, 3);
}

TEST_F(DizionarioTest, PrintFormLabelsInTheUsersLanguage) {
  auto xi = connect("XIMPOSTAZ");
  xi->execute("INSERT INTO tbModuli (MODD, CNT1, STRINGA1, STRINGA2, STRINGA3) VALUES "
              "(1, 'A', 'Totale', 'Total', 'Total'), (2, 'A', 'Totale', 'Grand total', NULL), "
              "(1, 'B', 'Totale', 'Sum', NULL), (1, 'A', 'Q.tà dell''ordine', 'Order qty', NULL)");
  ASSERT_EQ(DizionAC(1), 0);

  lingua("English", "2");
  EXPECT_EQ(ElabLingMod(*xi, 1, "A", "Totale"), QString("Total"));
  EXPECT_EQ(ElabLingMod(*xi, 2, "A", "Totale"), QString("Grand total"));
  EXPECT_EQ(ElabLingMod(*xi, 1, "B", "Totale"), QString("Sum"));
  EXPECT_EQ(ElabLingMod(*xi, 1, "A", "Q.tà dell'ordine"), QString("Order qty"));
  lingua("Spanish", "3");
  EXPECT_EQ(ElabLingMod(*xi, 2, "A", "Totale"), QString());  // Null text

  lingua("English", "2");
  boxes->answer(vbOK, "[ ElabLingMod() -> Mod.3 Cnt1 = 'A' Ref. 'Totale']");
  EXPECT_EQ(ElabLingMod(*xi, 3, "A", "Totale"), QString());
  ASSERT_EQ(boxes->boxes().size(), 1);
  const BoxRecord& box = boxes->boxes()[0];
  EXPECT_EQ(box.text, DizionMsg(10) + "\n\n[ ElabLingMod() -> Mod.3 Cnt1 = 'A' Ref. 'Totale']");
  EXPECT_EQ(box.icon, int(vbInformation));
  EXPECT_EQ(box.title, QString("Morvo"));

  // An Italian user gets the Italian text without a look-up.
  lingua("Default", "1");
  EXPECT_EQ(ElabLingMod(*xi, 99, "Z", "Imponibile"), QString("Imponibile"));
  EXPECT_EQ(boxes->boxes().size(), 1);
}

// The toolkit's own words of a question box (its Yes and No) in the user's
// language, from the translations the system ships.
TEST_F(DizionarioTest, AQuestionBoxAnswersInTheUsersLanguage) {
  SetBoxService(nullptr);
  QString yes, no;
  QTimer t;
  t.setInterval(20);
  QObject::connect(&t, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->button(QMessageBox::No)) return;
    yes = box->button(QMessageBox::Yes)->text().remove('&');
    no = box->button(QMessageBox::No)->text().remove('&');
    box->button(QMessageBox::No)->click();
  });
  t.start();
  struct Case {
    const char* user;
    QString yes, no;
  } cases[] = {{"Default", QString::fromUtf8("Sì"), "No"},
               {"English", "Yes", "No"},
               {"Spanish", QString::fromUtf8("Sí"), "No"},
               {"Default", QString::fromUtf8("Sì"), "No"}};
  for (const Case& c : cases) {
    DizUtente = c.user;
    ApplicaLingua();
    yes.clear();
    EXPECT_EQ(MsgBox("?", vbYesNo | vbQuestion), int(vbNo)) << c.user;
    EXPECT_EQ(yes, c.yes) << c.user;
    EXPECT_EQ(no, c.no) << c.user;
  }
  t.stop();
  SetBoxService(boxes);
  DizUtente = "Default";
  ApplicaLingua();
}

TEST_F(DizionarioTest, ArabicLaysTheProgramOutFromRightToLeft) {
  struct Case {
    const char* user;
    Qt::LayoutDirection dir;
  } cases[] = {{"Arabic", Qt::RightToLeft}, {"English", Qt::LeftToRight}, {"Arabic", Qt::RightToLeft},
               {"Default", Qt::LeftToRight}, {"Spanish", Qt::LeftToRight}};
  for (const Case& c : cases) {
    DizUtente = c.user;
    ApplicaLingua();
    EXPECT_EQ(QGuiApplication::layoutDirection(), c.dir) << c.user;
  }
  DizUtente = "Arabic";
  ApplicaLingua();
  QWidget w2;
  EXPECT_TRUE(w2.isRightToLeft());
  DizUtente = "Default";
  ApplicaLingua();
}

}  // namespace
