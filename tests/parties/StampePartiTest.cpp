// The prints of the code-table editor, the towns and the loyalty cards: each runs its
// report over the rows it names (the kind's table, the towns, the cards' list) and
// the kinds without a report print the window's image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>

#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "parties/engine/MdAXXX.h"
#include "parties/windows/frmAComun.h"
#include "parties/windows/frmAXXX.h"
#include "parties/windows/frmClientiTS.h"
#include "platform/forms/Modal.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/FakeMain.h"

using namespace morvo;

namespace {

// What a preview shows: its report file, the rows printed and its texts one a line.
struct Stampato {
  QString file;
  // Stays -1 when no preview was read, so it differs from a report that printed no rows.
  int rows = -1;
  QString text;
  bool modal = false;
};

// `modal`: the preview came through the modal hook.
Stampato leggi(frmSttpV* w, bool modal) {
  Stampato s;
  if (!w) return s;
  s.file = w->Text1->text();
  s.modal = modal;
  const report::Document& doc = w->CARViewer1->document();
  s.rows = doc.rows;
  // Only text operations are kept, one a line, so a test can look for a value wherever the report
  // places it.
  for (const report::Page& p : doc.pages)
    for (const report::Op& op : p.ops)
      if (op.kind == report::Op::Text) s.text += op.text + "\n";
  return s;
}

class StampePartiTest : public test::SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    bool ok = false;
    InstallaDefinizioni(local(PathStampe), true, &ok);
    ASSERT_TRUE(ok);
  }
  void TearDown() override {
    // The hook goes first, because it may refer to locals of the test that has ended; then the
    // previews close, and CollForm is emptied before the fake main window it lists is deleted.
    SetModalHook(nullptr);
    chiudiAnteprime();
    CollForm.Clear();
    delete fake;
    SatellitiTest::TearDown();
  }
  static void chiudiAnteprime() {
    for (auto& p : AnteprimeAperte())
      if (p) p->close();
    QApplication::processEvents();
  }
  static QString percorso(const QString& report) { return (PathStampe + report + ".rpt").toLower(); }

  frmAXXX* apri(const QString& tag) {
    if (!main) apriPrincipale();
    if (VisAXXX(tag, main) != 0) return nullptr;
    frmAXXX* last = nullptr;
    // subWindowList gives the windows in creation order, so the last match is the editor just
    // opened.
    for (QMdiSubWindow* s : main->MdiArea->subWindowList())
      if (auto* f = qobject_cast<frmAXXX*>(s->widget())) last = f;
    return last;
  }
  static Tool* tool(frmAXXX* f, const char* name) { return f->ActiveBarPrc->Bands("Principale")->Tools(QString::fromUtf8(name)); }
  void chiudi(frmAXXX* f) {
    if (!f) return;
    f->close();
    // Closing may only post the deletion; delivering it here keeps a closed editor out of the next
    // apri.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void principaleFinta() {
    fake = new test::FakeMain;
    CollForm.Add(fake, "Zero");
  }
  test::FakeMain* fake = nullptr;
};

// ---- Code tables ---------------------------------------------------------------------------

// The purpose text a window of the kind is opened with.
QString tagDi(const TipoAXXX& k) {
  // A kind compared as InizioFine2 is opened with 2 after its tag, so a tag X is asked for as X 2;
  // other kinds use the tag as it stands.
  if (k.confronto == ConfrontoTag::InizioFine2) return QString::fromLatin1(k.tag) + " 2";
  return QString::fromUtf8(k.tag);
}

TEST_F(StampePartiTest, EveryKindWithAReportPrintsItsWholeTableTheOthersTheirImage) {
  struct Case {
    QString tag;
    const TipoAXXX* kind;
  };
  QVector<Case> cases;
  // The cases keep pointers to the entries, so the list TipiAXXX returns has to outlive this loop.
  for (const TipoAXXX& k : TipiAXXX()) cases.append({tagDi(k), &k});
  // A provinces' window of another purpose has no report.
  cases.append({"Province Estere", TipoDiTag("Province Estere")});
  int reports = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag.toStdString());
    ASSERT_TRUE(c.kind);
    const TipoAXXX& k = *c.kind;
    // The report depends on the kind and on the purpose text; an empty name means that only the
    // window's image can be printed.
    const QString report = ReportAXXX(k, c.tag);
    const QString catalog = NomeFile(k.catalogo);
    const QString table = TabellaAXXX(k, ContestoDaGlobali());
    // A row of its own, so that the print shows what this test wrote.
    const QString mark = QStringLiteral("PROVA STAMPA %1").arg(reports + 1);
    // Written before the editor opens; the number in the mark is that of the report, PROVA STAMPA
    // 1 for the first, so rows of different kinds are told apart.
    if (!report.isEmpty())
      eseguiIn(catalog, QString("INSERT INTO %1 (%2) VALUES ($1)").arg(table, QLatin1String(k.descrizione)), {mark});
    frmAXXX* f = apri(c.tag);
    ASSERT_TRUE(f);
    Tool* stampa = tool(f, "Stampa");
    EXPECT_TRUE(stampa->Enabled());
    const int before = AnteprimeAperte().size();
    if (report.isEmpty()) {
      // Only the image is offered; declined, nothing prints.
      boxes->answer(vbNo, msg(118));
      stampa->Click();
      EXPECT_EQ(AnteprimeAperte().size(), before);
      chiudi(f);
      continue;
    }
    ++reports;
    stampa->Click();
    ASSERT_EQ(AnteprimeAperte().size(), before + 1);
    // Not modal: the click came back with the preview still shown.
    ASSERT_TRUE(AnteprimeAperte().last()->isVisible());
    const Stampato s = leggi(AnteprimeAperte().last(), false);
    EXPECT_EQ(s.file, percorso(report));
    // The whole table: the report reads it itself, with no selection.
    EXPECT_EQ(s.rows, conta("SELECT count(*) FROM " + table, {}, catalog));
    EXPECT_GT(s.rows, 0);
    EXPECT_TRUE(s.text.contains(mark)) << s.text.toStdString();
    // Closed before the next case, which counts the open previews anew.
    chiudiAnteprime();
    chiudi(f);
  }
  // Without this count a kind that lost its report would slip into the image branch above and
  // still pass.
  EXPECT_EQ(reports, 18);
}

TEST_F(StampePartiTest, TheEditorsPrintIsOffWhileARecordIsOpen) {
  frmAXXX* f = apri("Zone");
  ASSERT_TRUE(f);
  // Page 1 of the tab is the record and page 0 the list; LockFlag is set while the record is open,
  // and the print tool goes off with it.
  f->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_TRUE(f->LockFlag());
  EXPECT_FALSE(tool(f, "Stampa")->Enabled());
  f->SSTab1->setCurrentIndex(0);
  eventi();
  EXPECT_TRUE(tool(f, "Stampa")->Enabled());
  chiudi(f);
}

TEST_F(StampePartiTest, AMissingReportIsNamedAndTheEditorGoesOn) {
  QFile::remove(local(PathStampe) + "/Zone.rpt");
  frmAXXX* f = apri("Zone");
  ASSERT_TRUE(f);
  boxes->answer(vbOK, msg(581));
  tool(f, "Stampa")->Click();
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  EXPECT_TRUE(tool(f, "Stampa")->Enabled());
  chiudi(f);
}

// ---- Towns -------------------------------------------------------------------------------------

TEST_F(StampePartiTest, TheTownsPrintTheirWholeTableModallyButNotFromTheRecord) {
  principaleFinta();
  // More towns than the list's first 22, the marked one last by name.
  for (int i = 0; i < 10; ++i) eseguiIn("VARIE", "INSERT INTO tbComuni (COMUNE) VALUES ($1)", {QString("PAESE %1").arg(i)});
  eseguiIn("VARIE",
           "INSERT INTO tbComuni (COMUNE, CAP, PROVINCIA, REGIONE) VALUES ('ZZ PROVA STAMPA', '99999', 'ZZ', 'NESSUNA')");
  const int towns = conta("SELECT count(*) FROM tbComuni");
  Stampato s;
  bool recordOff = false, listOn = false;
  // The hook is entered twice, the second time from inside the first: the click on Stampa opens
  // the preview, which is read and closed before the click returns. Only then is the towns window
  // rejected.
  modale([&](QDialog* d) {
    if (auto* w = qobject_cast<frmSttpV*>(d)) {
      s = leggi(w, true);
      w->close();
      return;
    }
    auto* f = qobject_cast<frmAComun*>(d);
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(1);
    eventi();
    recordOff = f->SchedaAperta() && !f->Strumento("Stampa")->Enabled();
    f->SSTab1->setCurrentIndex(0);
    eventi();
    listOn = f->Strumento("Stampa")->Enabled();
    f->Strumento("Stampa")->Click();
    f->reject();
  });
  // VisComuni returns only after the hook has rejected the window, so the flags and s are filled
  // by then.
  VisComuni(new frmAComun);
  EXPECT_TRUE(recordOff);
  EXPECT_TRUE(listOn);
  EXPECT_EQ(s.file, percorso("Comuni"));
  EXPECT_TRUE(s.modal);
  // Every town, not only the 22 the list shows.
  EXPECT_GT(towns, 22);
  EXPECT_EQ(s.rows, towns);
  for (const char* t : {"ZZ PROVA STAMPA", "99999", "NESSUNA"}) EXPECT_TRUE(s.text.contains(t)) << t << "\n" << s.text.toStdString();
}

// ---- Loyalty cards --------------------------------------------------------------------------

class StampeTessereTest : public StampePartiTest {
 protected:
  void SetUp() override {
    StampePartiTest::SetUp();
    if (HasFatalFailure()) return;
    principaleFinta();
    maffei = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE NOMINATIVO = 'TORNERIA DI PRECISIONE MAFFEI SNC'").toInt();
    // A name not found reads as 0, which would attach the cards to no customer.
    ASSERT_GT(maffei, 0);
    // Dates are stored as day, month and year in six digits: 150324 must print as 15-03-24 and
    // 311224 as 31-12-24. This card has an empty DATAAL and the points 900 and 345 that the point
    // statement looks for.
    eseguiIn("CLIENTI",
             "INSERT INTO tbTess (CODICE, NOMINATIVO, NUMTESS, DATA, DATADAL, DATAAL, DESCRIZION, TIPOPROM, PUNTITOT, TOTPUNTI, "
             "TOTPUNTIUT) VALUES ($1, 'TORNERIA DI PRECISIONE MAFFEI SNC', 'ST-4711', '150324', '150324', '', 'RACCOLTA PUNTI "
             "2024', 0, "
             "900, 345, 12)",
             {maffei});
    eseguiIn("CLIENTI",
             "INSERT INTO tbTess (CODICE, NOMINATIVO, NUMTESS, DATA, DATADAL, DATAAL, DESCRIZION, TOTPUNTI) VALUES ($1, "
             "'TORNERIA DI PRECISIONE MAFFEI SNC', 'ST-0815', '010224', '010224', '311224', 'SCONTI ESTATE', 77)",
             {maffei});
  }
  // Runs the cards window (every customer's cards when `customer` is 0): `list` plays
  // the user in it, `choice` in the print dialog (nullptr cancels); the previews are
  // collected.
  void carte(long customer, const std::function<void(frmClientiTS*)>& list, const std::function<void(frmSqlXX*)>& choice) {
    // Three windows come through one hook, nested: the cards window, the print choice its Stampa
    // opens, and the preview that a confirmed choice opens.
    modale([&](QDialog* d) {
      if (auto* w = qobject_cast<frmSttpV*>(d)) {
        printed.append(leggi(w, true));
        w->close();
      } else if (auto* q = qobject_cast<frmSqlXX*>(d)) {
        // Recorded before the choice runs, so a cancelled dialog can be checked too.
        dialog = {q->windowTitle(), q->Opt2()->text(), q->vrf->text(), q->Opt3()->isEnabled() || q->Opt4()->isEnabled()};
        if (choice)
          choice(q);
        else
          q->Uscita();
      } else if (auto* f = qobject_cast<frmClientiTS*>(d)) {
        list(f);
        f->reject();
      }
    });
    SeekTessere(new frmClientiTS, 0, customer, nullptr, true);
  }
  static void scegli(frmSqlXX* q, int option) {
    // Options count from 1 and the Opt array from 0: option 2, the point statement, is Opt[1].
    q->Opt[option - 1]->setChecked(true);
    q->Conferma(false);
  }
  struct {
    QString caption, second, code;
    // True to begin with, so that the check for false fails if the dialog never came.
    bool othersOn = true;
  } dialog;
  QVector<Stampato> printed;
  int maffei = 0;
};

TEST_F(StampeTessereTest, TheCardListPrintsTheCardsTheWindowLists) {
  carte(maffei, [](frmClientiTS* f) { f->Strumento("Stampa")->Click(); }, [](frmSqlXX* q) { scegli(q, 1); });
  EXPECT_EQ(dialog.caption, msg(1246));
  EXPECT_EQ(dialog.second, QString("Situazione Punti Clienti"));
  EXPECT_EQ(dialog.code, QString("203"));
  EXPECT_FALSE(dialog.othersOn);
  ASSERT_EQ(printed.size(), 1);
  const Stampato& s = printed[0];
  EXPECT_EQ(s.file, percorso("Tessere"));
  EXPECT_TRUE(s.modal);
  // The customer's cards only, as the window lists them.
  EXPECT_EQ(s.rows, conta("SELECT count(*) FROM tbTess WHERE CODICE = $1", {maffei}, "CLIENTI"));
  // Other customers must have cards too, or the count above would not show the restriction.
  EXPECT_LT(s.rows, conta("SELECT count(*) FROM tbTess", {}, "CLIENTI"));
  for (const char* t : {"ST-4711", "ST-0815", "15-03-24", "31-12-24"}) EXPECT_TRUE(s.text.contains(t)) << t << "\n" << s.text.toStdString();
}

TEST_F(StampeTessereTest, ThePointStatementFollowsTheListsSearch) {
  // Every customer's cards, searched by number: the statement has the search's cards only.
  carte(0,
        [&](frmClientiTS* f) {
          // ST-47 matches ST-4711 and not ST-0815, which leaves one card; the text is typed key by
          // key so the search runs as it does for a user.
          digita(f->MaskEdBox9, "ST-47");
          ASSERT_EQ(f->DatMov->Recordset()->RecordCount(), 1);
          f->Strumento("Stampa")->Click();
        },
        [](frmSqlXX* q) { scegli(q, 2); });
  ASSERT_EQ(printed.size(), 1);
  const Stampato& s = printed[0];
  EXPECT_EQ(s.file, percorso("TesserePunti"));
  EXPECT_EQ(s.rows, 1);
  for (const char* t : {"ST-4711", "RACCOLTA PUNTI 2024", "900", "345"})
    EXPECT_TRUE(s.text.contains(t)) << t << "\n" << s.text.toStdString();
  EXPECT_FALSE(s.text.contains("ST-0815"));
}

TEST_F(StampeTessereTest, ACancelledChoicePrintsNothingAndTheRecordOffersItsImage) {
  carte(maffei,
        [&](frmClientiTS* f) {
          EXPECT_TRUE(f->Strumento("Stampa")->Enabled());
          f->Strumento("Stampa")->Click();
          f->SSTab1->setCurrentIndex(1);
          eventi();
          ASSERT_TRUE(f->LockFlag());
          EXPECT_TRUE(f->Strumento("Stampa")->Enabled());
          // With the record open the tool asks question 118 for the window's image instead of
          // showing the choice dialog; No ends it without a print.
          boxes->answer(vbNo, msg(118));
          f->Strumento("Stampa")->Click();
          f->SSTab1->setCurrentIndex(0);
          eventi();
        },
        nullptr);
  // The caption shows that the dialog did open, so the empty list below comes from the cancelling.
  EXPECT_EQ(dialog.caption, msg(1246));
  EXPECT_TRUE(printed.isEmpty());
}

}  // namespace
