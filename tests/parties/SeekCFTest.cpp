// The party picker: its lists by kind and caller, its searches, "Altra Sede",
// the notes, the keys and the ends of a confirmation.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "parties/engine/MdRicercaCF.h"
#include "parties/windows/frmSeekCF/MdSeekCF.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/Modal.h"
#include "tests/parties/PartiesTest.h"

using namespace morvo;
using morvo::test::FakeCaller;

namespace {

// Tests open the picker through scegli with a kind letter and a caller code; the function passed
// in plays the user in the open window and ends it by Uscita, a key, a click or a confirmation.
class SeekCFTest : public test::PartiesTest {};

int rows(frmSeekCF* p) { return p->DatSeekCF->Recordset()->RecordCount(); }
// Reads the row the recordset stands on, which is how a test sees where a search has moved the
// list.
QString current(frmSeekCF* p, const char* field = "NOMINATIVO") { return p->DatSeekCF->Recordset()->Value(field).toString(); }
Tool* tool(frmSeekCF* p, const char* name) { return p->ActiveBar21->Bands("Principale")->Tools(name); }

TEST_F(SeekCFTest, EachKindListsItsTableWithItsCaption) {
  // V and R are suppliers narrowed by a flag, so they share caption 940 with F. The expected
  // counts come from the tables at run time, so demo rows may be added without changing the cases.
  const struct {
    const char* kind;
    int caption;
    const char* count;
    const char* firstField;
  } cases[] = {
      {"C", 939, "SELECT count(*) FROM clienti.tbClienti", "CODICE"},
      {"F", 940, "SELECT count(*) FROM clienti.tbFornitori", "CODICE"},
      {"A", 1112, "SELECT count(*) FROM clienti.tbAgenti", "CODICE_AG"},
      {"V", 940, "SELECT count(*) FROM clienti.tbFornitori WHERE VETTORE = 1", "CODICE"},
      {"R", 940, "SELECT count(*) FROM clienti.tbFornitori WHERE RITENUTA = 1", "CODICE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Without this flag a picker that never opened would pass, as its checks would simply not run.
    bool seen = false;
    scegli(c.kind, "00", [&](frmSeekCF* p) {
      seen = true;
      EXPECT_EQ(p->windowTitle(), msg(c.caption));
      EXPECT_EQ(rows(p), scalar(c.count));
      EXPECT_EQ(p->GridSeekCF->Columns()[0].DataField, QString(c.firstField));
      EXPECT_EQ(p->vrf1->text(), QString(c.kind));
      // The list is in name order.
      auto& rs = *p->DatSeekCF->Recordset();
      rs.MoveFirst();
      QString previous;
      while (!rs.Eof()) {
        // The first name is compared with an empty string, which sorts before it; equal names in a
        // row are allowed, hence LE.
        EXPECT_LE(previous.compare(rs.Value("NOMINATIVO").toString(), Qt::CaseInsensitive), 0);
        previous = rs.Value("NOMINATIVO").toString();
        rs.MoveNext();
      }
      p->Uscita();
    });
    EXPECT_TRUE(seen);
  }
}

TEST_F(SeekCFTest, ToolsFollowTheCallerCode) {
  // The two tools are independent: code 100 shows Altra Sede but has Scadenzario disabled, while
  // codes 2 and 3000 offer neither. The first is judged by its visibility, the second by its
  // enabled state.
  const struct {
    const char* code;
    bool otherSite;
    bool schedule;
  } cases[] = {{"2", false, false}, {"6", true, true}, {"3000", false, false}, {"10", true, true}, {"100", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    scegli("C", c.code, [&](frmSeekCF* p) {
      EXPECT_EQ(tool(p, "Altra Sede")->Visible(), c.otherSite);
      EXPECT_EQ(tool(p, "Scadenzario")->Enabled(), c.schedule);
      EXPECT_FALSE(tool(p, "Altra Sede")->Checked());
      p->Uscita();
    });
  }
}

TEST_F(SeekCFTest, ForeignCallersListForeignPartiesOnly) {
  scegli("C", "70", [&](frmSeekCF* p) {
    EXPECT_EQ(rows(p), 1);
    EXPECT_EQ(current(p), QString("MASCHINENBAU HUBER GMBH"));
    p->Uscita();
  });
  // Agents never take the company's condition.
  CnfQryIntegrCF = "PROVINCIA = 'BS'";
  scegli("A", "68", [&](frmSeekCF* p) {
    EXPECT_EQ(rows(p), 3);
    p->Uscita();
  });
  // The customers do take the condition, which shows that it was in force when the agents still
  // gave three rows.
  scegli("C", "6", [&](frmSeekCF* p) {
    EXPECT_EQ(rows(p), scalar("SELECT count(*) FROM clienti.tbClienti WHERE PROVINCIA = 'BS'"));
    p->Uscita();
  });
}

TEST_F(SeekCFTest, TheCompanysConditionRunsReadOnly) {
  // A sequence that has been advanced is not set back by a rollback, so an unchanged last_value
  // shows that nextval never took effect.
  const int before = scalar("SELECT last_value FROM clienti.tbclienti_codice_seq");
  CnfQryIntegrCF = "CODICE = nextval('clienti.tbclienti_codice_seq')";
  boxes->answer(vbOK, "soltanto leggere");  // the program's words, not the server's
  bool shown = false;
  scegli("C", "6", [&](frmSeekCF*) { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_EQ(scalar("SELECT last_value FROM clienti.tbclienti_codice_seq"), before);
}

// "D'ANGELO" is found by every search, its apostrophe as typed.
TEST_F(SeekCFTest, DAngeloIsFoundByEverySearch) {
  const int code = customer("D'ANGELO");
  // requery sets CnfQrySelCF, onLeave sets CnfRicTab, and box is the number of the MaskEdBox typed
  // in. The text 'ANGELO MAC begins inside the name, so the search in the list has to match a part
  // and not just the start.
  const struct {
    const char* name;
    bool requery;
    bool onLeave;
    int box;
    QString text;
  } cases[] = {
      {"name in the list", false, false, 2, "D'ANGELO"},
      {"name in the list, typed partly", false, false, 2, "'ANGELO MAC"},
      {"name re-queried", true, false, 2, "D'ANGELO"},
      {"name re-queried on leaving", true, true, 2, "D'ANGELO M"},
      {"code in the list", false, false, 1, QString::number(code)},
      {"code re-queried", true, false, 1, QString::number(code)},
      {"plus-code in the list", false, false, 5, "C002"},
      {"plus-code re-queried", true, false, 5, "C002"},
      {"VAT number", false, true, 3, "22152790378"},
      {"fiscal code", false, true, 4, "22152790378"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CnfQrySelCF = c.requery;
    CnfRicTab = c.onLeave;
    scegli("C", "6", [&](frmSeekCF* p) {
      MaskEdBox* b = c.box == 1 ? p->MaskEdBox1 : c.box == 2 ? p->MaskEdBox2 : c.box == 3 ? p->MaskEdBox3 : c.box == 4 ? p->MaskEdBox4 : p->MaskEdBox5;
      if (c.box == 3 || c.box == 4) {
        b->setFocus();
        QApplication::processEvents();
      }
      b->setText(c.text);
      // Setting the text from code does not emit editingFinished, so leaving the box is signalled
      // by hand for the searches that wait for it.
      if (c.onLeave) emit b->editingFinished();
      ASSERT_FALSE(p->DatSeekCF->Recordset()->Eof());
      EXPECT_EQ(p->DatSeekCF->Recordset()->Value("CODICE").toInt(), code);
      EXPECT_EQ(current(p), QString("D'ANGELO MACCHINE UTENSILI SRL"));
      p->Uscita();
    });
  }
}

// Stored with one apostrophe, typed with the other: found either way.
// The criteria the picker looks for a row with among the rows it read: a name with
// its apostrophe, a code, a part of a VAT number; a name that is not there finds none.
TEST_F(SeekCFTest, TheCriteriaFindTheRowAmongTheRowsRead) {
  const int code = customer("D'ANGELO");
  const auto cn = connect("CLIENTI");
  db::Recordset rs;
  // The code is selected under the name CODICE_CF alone, so CriterioCodiceCF can find its row only
  // by that name.
  rs.Open("SELECT CODICE AS CODICE_CF, NOMINATIVO, PART_IVA FROM tbClienti ORDER BY CODICE", *cn);
  // The blanks around the first name must not matter, while D'ANGELO alone finds nothing because
  // the whole name has to match. CriterioCF returns the opening of a pattern that the caller
  // closes: %2152790% lies inside 22152790378.
  const struct {
    QString criterio;
    int trovato;  // 0: none
  } cases[] = {
      {CriterioNominativo(" D'ANGELO MACCHINE UTENSILI SRL "), code},
      {CriterioCodiceCF(code), code},
      {CriterioCF("PART_IVA", false) + "%2152790%'", code},
      {CriterioNominativo("D'ANGELO"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.criterio.toStdString());
    // Rewound before each search, since the case before left the recordset on its hit or at the
    // end.
    rs.MoveFirst();
    rs.Find(c.criterio);
    ASSERT_EQ(rs.Eof(), c.trovato == 0);
    if (c.trovato) EXPECT_EQ(rs.Value("CODICE_CF").toInt(), c.trovato);
  }
}

TEST_F(SeekCFTest, ANameIsFoundWhateverApostropheItWasStoredOrTypedWith) {
  const int plain = customer("D'ANGELO");
  const QString typographic = QString::fromUtf8("D\u2019AMICO");
  const int other = scalar("SELECT max(CODICE) FROM clienti.tbClienti");
  exec("UPDATE clienti.tbClienti SET NOMINATIVO = $1 WHERE CODICE = $2", {typographic + " SNC", other});
  // The apostrophes are crossed: the name stored with the plain one is typed with U+2019, and the
  // other way round.
  const struct {
    int code;
    QString typed;
  } names[] = {{plain, QString::fromUtf8("D\u2019ANGELO")}, {other, "D'AMICO"}};
  for (const bool requery : {false, true}) {
    for (const auto& n : names) {
      SCOPED_TRACE((n.typed + (requery ? " re-queried" : " in the list")).toStdString());
      CnfQrySelCF = requery;
      scegli("C", "6", [&](frmSeekCF* p) {
        p->MaskEdBox2->setText(n.typed);
        ASSERT_FALSE(p->DatSeekCF->Recordset()->Eof());
        EXPECT_EQ(p->DatSeekCF->Recordset()->Value("CODICE").toInt(), n.code);
        p->Uscita();
      });
    }
  }
  // What is stored stays as it was stored.
  EXPECT_EQ(scalar(QString("SELECT count(*) FROM clienti.tbClienti WHERE CAST(NOMINATIVO AS text) LIKE '%") + QString::fromUtf8("\u2019") + "AMICO%'"), 1);
}

TEST_F(SeekCFTest, FastOpeningListsNothingUntilSearched) {
  CnfFastExe = CnfQrySelCF = true;
  scegli("C", "6", [&](frmSeekCF* p) {
    EXPECT_EQ(rows(p), 0);
    p->MaskEdBox2->setText("A");
    // A re-queried name search goes by the beginning of the name, so A lists what LIKE 'A%'
    // counts.
    EXPECT_EQ(rows(p), scalar("SELECT count(*) FROM clienti.tbClienti WHERE NOMINATIVO LIKE 'A%'"));
    EXPECT_GT(rows(p), 1);
    // With fast opening an emptied box brings back the empty list and not the whole table.
    p->MaskEdBox2->clear();
    EXPECT_EQ(rows(p), 0);
    // Emptying an empty list does nothing (no statement, no box).
    const QString source = p->DatSeekCF->RecordSource();
    p->ElabRic125(p->MaskEdBox2, 1);
    EXPECT_EQ(p->DatSeekCF->RecordSource(), source);
    p->Uscita();
  });
}

TEST_F(SeekCFTest, ANameNotInTheListTakesBackTheLastLetter) {
  scegli("C", "6", [&](frmSeekCF* p) {
    p->MaskEdBox2->setText("OFFICINE");
    EXPECT_EQ(current(p), QString("OFFICINE MECCANICHE BRESCIANE SRL"));
    boxes->answer(vbOK, msg(224));
    // OFFICINE has eight letters, so the cursor goes to its end and the key makes OFFICINEX, which
    // no name matches; message 224 appears and the X is taken back.
    p->MaskEdBox2->setCursorPosition(8);
    QTest::keyClick(p->MaskEdBox2, Qt::Key_X);
    EXPECT_EQ(p->MaskEdBox2->text(), QString("OFFICINE"));
    p->Uscita();
  });
}

TEST_F(SeekCFTest, OtherSiteShowsAndSearchesTheSecondAddress) {
  CnfQrySelCF = true;
  scegli("C", "6", [&](frmSeekCF* p) {
    p->ActiveBar21->Bands("Principale")->Tools("Altra Sede")->Click();
    EXPECT_TRUE(p->AltraSede());
    const QStringList second{"NOMINATIVO1", "INDIRIZZO1", "CAP1", "LOCALITA1", "PROVINCIA1"};
    // Column 0 is left out of the check; the five address columns after it change to the second
    // address.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p->GridSeekCF->Columns()[i + 1].DataField, second[i]);
    // The dash after ZANARDI belongs to the second address's name, as the found party's own name
    // goes on with SNC; the hit shows that NOMINATIVO1 was searched.
    p->MaskEdBox2->setText("CARPENTERIA METALLICA ZANARDI - ");
    EXPECT_EQ(rows(p), 1);
    EXPECT_EQ(current(p), QString("CARPENTERIA METALLICA ZANARDI SNC"));
    // Column 4 is the town, shown from LOCALITA1 here and from LOCALITA after the tool is clicked
    // again: PIAN CAMUNO becomes ARTOGNE for the same party.
    EXPECT_EQ(p->GridSeekCF->CellText(1, 4), QString("PIAN CAMUNO"));
    p->ActiveBar21->Bands("Principale")->Tools("Altra Sede")->Click();
    EXPECT_FALSE(p->AltraSede());
    EXPECT_EQ(p->GridSeekCF->Columns()[1].DataField, QString("NOMINATIVO"));
    EXPECT_EQ(p->GridSeekCF->CellText(1, 4), QString("ARTOGNE"));
    p->Uscita();
  });
}

// Agents are keyed by CODICE_AG whatever the caller: their table has no CODICE.
TEST_F(SeekCFTest, AgentsAreSearchedByTheirOwnCode) {
  for (bool requery : {false, true}) {
    CnfQrySelCF = requery;
    for (const char* code : {"68", "44"}) {
      SCOPED_TRACE(code);
      scegli("A", code, [&](frmSeekCF* p) {
        p->MaskEdBox1->setText("3");
        EXPECT_EQ(current(p), QString("MORETTI ALESSANDRA"));
        p->Uscita();
      });
    }
  }
}

TEST_F(SeekCFTest, KeysAndDoubleClickConfirmEscCancels) {
  FakeCaller* c = new FakeCaller;
  callers.emplace_back(c);
  CollForm.Add(c, "Duecento");
  // Text29 is the box a confirmation for caller code 50 writes the party's code to.
  c->box("Text29");
  const int code = customer("TORNERIA");
  // Esc: nothing written, the picker closed.
  scegli("C", "50", [&](frmSeekCF* p) {
    suCodice(p, code);
    QTest::keyClick(p, Qt::Key_Escape);
  });
  EXPECT_EQ(lastState, frmSeekCF::Chiusa);
  EXPECT_EQ(c->text("Text29"), QString());
  // F2.
  scegli("C", "50", [&](frmSeekCF* p) {
    suCodice(p, code);
    QTest::keyClick(p, Qt::Key_F2);
  });
  EXPECT_EQ(lastState, frmSeekCF::Chiusa);
  EXPECT_EQ(c->text("Text29"), QString::number(code));
  // A double click on the list.
  c->box("Text29")->clear();
  // Text29 was emptied first, so the code found in it afterwards comes from this double click and
  // not from F2.
  scegli("C", "50", [&](frmSeekCF* p) {
    suCodice(p, code);
    // AbsolutePosition counts from 1 and model rows from 0: the third record is row 2.
    const int row = p->DatSeekCF->Recordset()->AbsolutePosition() - 1;
    p->GridSeekCF->scrollTo(p->GridSeekCF->model()->index(row, 1));
    const QRect r = p->GridSeekCF->visualRect(p->GridSeekCF->model()->index(row, 1));
    QTest::mouseClick(p->GridSeekCF->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(p->GridSeekCF->viewport(), Qt::LeftButton, {}, r.center());
  });
  EXPECT_EQ(c->text("Text29"), QString::number(code));
  // The tool "Conferma".
  c->box("Text29")->clear();
  scegli("C", "50", [&](frmSeekCF* p) {
    suCodice(p, code);
    tool(p, "Conferma")->Click();
  });
  EXPECT_EQ(c->text("Text29"), QString::number(code));
}

TEST_F(SeekCFTest, ConfirmingAnEmptyListKeepsThePickerOpen) {
  CnfFastExe = CnfQrySelCF = true;
  scegli("C", "6", [&](frmSeekCF* p) {
    boxes->answer(vbOK, msg(5));
    p->Conferma();
    EXPECT_EQ(p->stato(), frmSeekCF::Aperta);
    p->Uscita();
  });
}

TEST_F(SeekCFTest, CodeZeroHidesAndLetsTheOpenerReadTheRow) {
  const int code = customer("TORNERIA");
  scegli("C", "0", [&](frmSeekCF* p) {
    suCodice(p, code);
    // For code 0 a confirmation hides the picker and does not close it, so the opener can still
    // read the row; vrf keeps 0 as the sign of a choice, and Uscita empties it.
    p->Conferma();
    EXPECT_EQ(p->stato(), frmSeekCF::Nascosta);
    EXPECT_EQ(p->vrf->text(), QString("0"));
    EXPECT_EQ(p->DatSeekCF->Recordset()->Value("CODICE").toInt(), code);
  });
  scegli("C", "0", [&](frmSeekCF* p) {
    p->Uscita();
    EXPECT_EQ(p->vrf->text(), QString());
  });
}

TEST_F(SeekCFTest, TheNotesToolShowsThePartysNotesReadOnly) {
  const int code = customer("IDROTERMICA RIZZI");
  bool seen = false;
  other = [&](QDialog* d) {
    auto* notes = qobject_cast<frmVAgend*>(d);
    ASSERT_NE(notes, nullptr);
    seen = true;
    EXPECT_EQ(notes->windowTitle(), msg(995));
    EXPECT_TRUE(notes->RichTextBox1->toPlainText().startsWith("CLIENTE SOSPESO"));
    EXPECT_TRUE(notes->RichTextBox1->isReadOnly());
    // The notes window is modal, so Comando returns only once it is closed here.
    d->close();
  };
  scegli("C", "6", [&](frmSeekCF* p) {
    suCodice(p, code);
    p->Comando("Note");
    p->Uscita();
  });
  EXPECT_TRUE(seen);
}

TEST_F(SeekCFTest, TheDictionarysLongTextsShowInTheNotesWindow) {
  exec("INSERT INTO dizionari.tbMemo (NUMERO, STRINGA1, STRINGA2) VALUES (22, 'Testo lungo', 'Long text')");
  RegistraNote();
  // STRINGA2 holds the English text of the inserted row, so this language must show Long text and
  // not Testo lungo.
  DizUtente = "English";
  QString shown;
  bool readOnly = false;
  SetModalHook([&](QDialog* d) {
    auto* notes = qobject_cast<frmVAgend*>(d);
    ASSERT_NE(notes, nullptr);
    shown = notes->RichTextBox1->toPlainText();
    readOnly = notes->RichTextBox1->isReadOnly();
    d->close();
  });
  int n = 22;
  QString text;
  // The text goes to the window and not back through the arguments: n is still 22 and text still
  // empty afterwards.
  DizionMemo(n, text);
  SetModalHook(nullptr);
  RegistraDocNote(nullptr);
  EXPECT_EQ(shown, QString("Long text"));
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(n, 22);
  EXPECT_TRUE(text.isEmpty());
}

}  // namespace
