// The special price lists' window as a user drives it: "Crea", a layout of two
// description and three price columns typed into the list grid, the sheet laid out
// from it, three rows with codes, "Cancella" refused while the list has rows,
// "Cancella Tutto" refused whole while another workstation holds a row, then done.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "joborders/windows/frmCommLS/frmCommLS.h"
#include "joborders/windows/frmVarie/frmVarie.h"
#include "parties/windows/SchedaElenco.h"
#include "parties/windows/frmVAgend.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "schema/Schema.h"
#include <QKeyEvent>
#include "tests/support/MorvoTest.h"
#include "tests/support/TestiGlossario.h"
#include <QPrintDialog>

using namespace morvo;

namespace {

class ListiniSpecialiFinestraTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    apriDizionario();
    come("ROSSI", "PC-UFFICIO");
    CnfAutoCdA = "NUOVO";
    eseguiIn("COMMESSE", "INSERT INTO tbTipoCh (CODICE, XXX) VALUES (1, 'MANUTENZIONE'), (2, 'INSTALLAZIONE')");
    w = std::make_unique<frmCommLS>();
    ASSERT_EQ(w->Apri(), 0);
  }
  void TearDown() override {
    w.reset();
    ConnDiz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  QString msg(int n) { return DizionMsg(n); }
  int conta(const QString& sql) { return valoreIn("COMMESSE", sql).toInt(); }
  // A value typed into a cell of a grid, by its field.
  static void digita(DataGrid* g, const QString& campo, const QVariant& v) {
    int col = -1;
    for (int i = 0; i < g->Columns().size(); ++i)
      if (g->Columns()[i].DataField == campo) col = i;
    ASSERT_GE(col, 0) << campo.toStdString();
    const int row = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
    ASSERT_TRUE(g->model()->setData(g->model()->index(row, col), v, Qt::EditRole)) << campo.toStdString();
  }
  std::unique_ptr<frmCommLS> w;
};

TEST_F(ListiniSpecialiFinestraTest, CreateLayOutFillAndDelete) {
  boxes->answer(vbYes, msg(3));
  ASSERT_EQ(w->Crea(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbList WHERE TITOLO = 'NUOVO'"), 1);
  digita(w->GridMov, "CODICE_TC", "1");
  digita(w->GridMov, "RIGA", "misure");
  digita(w->GridMov, "COLONNAINIZ", "2");
  const char* didascalie[] = {"MISURA", "FINITURA", "BASE", "PLUS", "TOP"};
  for (int i = 0; i < 5; ++i) digita(w->GridMov, QString("CAMPO%1").arg(i + 1), didascalie[i]);
  // Letters in a number column keep the old value.
  int col = 0;
  for (int i = 0; i < w->GridMov->Columns().size(); ++i)
    if (w->GridMov->Columns()[i].DataField == "COLONNADIM") col = i;
  EXPECT_FALSE(w->GridMov->model()->setData(w->GridMov->model()->index(0, col), "largo", Qt::EditRole));
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT RIGA FROM tbList").toString(), "MISURE") << "the rows' heading in upper case";
  EXPECT_EQ(w->Command1->text(), "MISURE");
  EXPECT_EQ(w->Label1->text(), "MANUTENZIONE");
  ASSERT_EQ(w->Colonne().size(), 5);
  EXPECT_TRUE(w->Colonne()[2].prezzo);
  EXPECT_EQ(w->GridMovv->Columns().size(), 6) << "the row's code and the five columns";

  for (const char* codice : {"A1", "A2", "A3"}) {
    ASSERT_EQ(w->CreaRiga(), 0);
    digita(w->GridMovv, "CODDES", codice);
    digita(w->GridMovv, "CAMPO3", "12,50");
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbListt WHERE CAMPO3 = '12,50'"), 3);
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT string_agg(CODDES, ',' ORDER BY SQZ) FROM tbListt").toString(), "A1,A2,A3");

  // A list with rows is not deleted.
  boxes->answer(vbOK, msg(204));
  EXPECT_EQ(w->Cancella(), -1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbList"), 1);

  // "Cancella Tutto" while another workstation holds the second row: nothing goes.
  w->ToolFoglio("Cancella Tutto")->SetChecked(true);
  {
    // Held as a window holds the row it edits: a lock outside any transaction.
    auto b = connect("COMMESSE");
    b->execute("SELECT pg_advisory_lock(morvo.record_key('commesse.tblistt', CAST(SQZ AS text))) FROM tbListt WHERE CODDES = 'A2'");
    boxes->answer(vbYes, msg(3));
    boxes->answer(vbYes, msg(1012));
    boxes->answer(vbOK);
    EXPECT_EQ(w->CancellaRiga(), -1);
    b->execute("SELECT pg_advisory_unlock_all()");
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbListt"), 3);
  boxes->answer(vbYes, msg(3));
  boxes->answer(vbYes, msg(1012));
  EXPECT_EQ(w->CancellaRiga(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbListt"), 0);
  boxes->answer(vbYes, msg(985));
  boxes->answer(vbYes, msg(504));
  EXPECT_EQ(w->Cancella(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbList"), 0);
}

}  // namespace

// From a job order of the list's call type: the window opens on the list and on the
// job order's row; two price cells staged, one quantity changed to 3, F2: the job
// order gains two rows of kind "V" with amounts, VAT and delivery date.
namespace {
TEST_F(ListiniSpecialiFinestraTest, AppliedToAJobOrder) {
  auto admin = connect();
  schema::CreateYear(*admin, "001", "26");
  DataLav = "150326";
  CnfNumDecD = 2;
  NumDec = 2;
  eseguiIn("COMMESSE", "INSERT INTO tbList (NUMERO_DOC, TITOLO, CODICE_TC, COLONNAINIZ, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5) VALUES "
                       "(1, 'ALTRO', 2, 1, 'A', 'B', 'C', '', ''), (2, 'MANUTENZIONI', 1, 2, 'MISURA', 'TIPO', 'BASE', 'PLUS', 'TOP')");
  eseguiIn("COMMESSE", "INSERT INTO tbListt (NUMERO_DOC, CODDES, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5, CODICE, DESCRIZION) VALUES "
                       "(2, 'R1', '10', 'X', '1', '2', '3', 'S1', 'PRIMA'), (2, 'R2', '20', 'Y', '12,50', '100', '', 'S2', 'seconda')");
  eseguiIn("COMMESSE", "INSERT INTO tbCom26 (NUMERO_DOC, NUMERO, DATA, CODICE_TC, CODDES) VALUES (40, 40, '010326', 1, 'R2')");
  auto cn = connect("COMMESSE");
  const commesse::Tabelle t = commesse::TabelleDi(false, "26");
  const QVariantMap testa{{"CODICE_TC", 1}, {"CODDES", "R2"}, {"PERC_IVA", 22}, {"ALIQCOD", 1}, {"PERC_IND", 0}};
  int mostrata = 0;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmCommLS*>(d);
    ASSERT_TRUE(f);
    ++mostrata;
    EXPECT_EQ(f->DatMov->Recordset()->Value("NUMERO_DOC").toInt(), 2) << "the list of the job order's call type";
    EXPECT_EQ(f->DatMovv->Recordset()->Value("CODDES").toString(), "R2") << "the job order's row";
    EXPECT_FALSE(f->ToolPrc("Crea")->Visible());
    const auto cella = [&](const char* campo) {
      for (int i = 0; i < f->GridMovv->Columns().size(); ++i)
        if (f->GridMovv->Columns()[i].DataField == campo) f->GridMovv->setCurrentIndex(f->GridMovv->model()->index(1, i));
    };
    // A description cell and an empty price cell are refused.
    cella("CAMPO2");
    boxes->answer(vbOK, DizionMsg(87));
    EXPECT_EQ(f->EseguiConf(), -1);
    cella("CAMPO5");
    boxes->answer(vbOK, DizionMsg(145));
    EXPECT_EQ(f->EseguiConf(), -1);
    cella("CAMPO3");
    EXPECT_EQ(f->EseguiConf(), 0);
    cella("CAMPO4");
    EXPECT_EQ(f->EseguiConf(), 0);
    db::Recordset& cm = *f->DatCM->Recordset();
    ASSERT_EQ(cm.RecordCount(), 2);
    cm.MoveFirst();
    f->GridCM->setCurrentIndex(f->GridCM->model()->index(0, 2));
    EXPECT_FALSE(f->GridCM->model()->setData(f->GridCM->model()->index(0, 2), "tre", Qt::EditRole)) << "letters keep the old value";
    ASSERT_TRUE(f->GridCM->model()->setData(f->GridCM->model()->index(0, 2), "3", Qt::EditRole));
    boxes->answer(vbYes, DizionMsg(3));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(f, &f2);
    EXPECT_TRUE(f->Confermata());
  });
  EXPECT_EQ(ListiniSpeciali(nullptr, *cn, t, 40, testa, true), 0);
  SetModalHook(nullptr);
  EXPECT_EQ(mostrata, 1);
  const db::Result r = cn->execute("SELECT TIPO, CODICE, QUANTITA, PREZZ_VEND, PREZZ_IVATO, CODICE_IVA, DATACONS FROM tbComm26 "
                                   "WHERE NUMERO_DOC = 40 ORDER BY SQZ");
  ASSERT_EQ(r.rows(), 2);
  EXPECT_EQ(r.value(0, 0).toString(), "V");
  EXPECT_EQ(r.value(0, 1).toString(), "S2");
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 3);
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 37.5);
  EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 45.75);
  EXPECT_DOUBLE_EQ(r.value(0, 5).toDouble(), 22);
  EXPECT_EQ(r.value(0, 6).toString(), "150326");
  EXPECT_DOUBLE_EQ(r.value(1, 3).toDouble(), 100);
  // Without the right to change the job order nothing can be confirmed.
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmCommLS*>(d);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ToolPrc("Esegui")->Visible());
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(f, &f2);
    EXPECT_FALSE(f->Confermata());
  });
  EXPECT_EQ(ListiniSpeciali(nullptr, *cn, t, 40, testa, false), -1);
  SetModalHook(nullptr);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 2);
}
}  // namespace

// A list of five rows with notes: a cell's note shown as the cell becomes current, made
// and edited with "Info", gone when edited to blank; "Spazio" on the third row moves
// the third row's content and note to the fourth; the list's switches; print.
namespace {
TEST_F(ListiniSpecialiFinestraTest, CellNotesSpaceSwitchesAndPrint) {
  eseguiIn("COMMESSE", "INSERT INTO tbList (NUMERO_DOC, TITOLO, CODICE_TC, COLONNAINIZ, CAMPO1, CAMPO2, CAMPO3, VISNOTE) VALUES "
                       "(3, 'RIPARAZIONI', 2, 1, 'LAVORO', 'BASE', 'PLUS', 1)");
  eseguiIn("COMMESSE", "INSERT INTO tbListt (NUMERO_DOC, CODDES, CAMPO1, CAMPO2) VALUES (3, 'R1', 'UNO', '1'), (3, 'R2', 'DUE', '2'), "
                       "(3, 'R3', 'TRE', '3'), (3, 'R4', 'QUATTRO', '4'), (3, 'R5', 'CINQUE', '5')");
  eseguiIn("COMMESSE", "INSERT INTO tbListtNote (SQZ, COL, NOTE_VARIE) SELECT SQZ, 2, 'ENTRO 24 ORE' FROM tbListt WHERE CODDES = 'R3'");
  w = std::make_unique<frmCommLS>();
  ASSERT_EQ(w->Apri(), 0);
  EXPECT_FALSE(w->RichTextBox1->isHidden()) << "the list opens its notes pane";
  EXPECT_TRUE(w->ToolFoglio("Vis. Note")->Checked());
  DataGrid* g = w->GridMovv;
  const auto cella = [&](int riga, int col) { g->setCurrentIndex(g->model()->index(riga, col)); };
  const auto testo = [&](int riga) { return g->model()->index(riga, 1).data().toString(); };
  cella(2, 2);
  EXPECT_TRUE(w->ToolFoglio("Info")->Checked());
  EXPECT_EQ(w->RichTextBox1->toPlainText(), "ENTRO 24 ORE");
  cella(2, 1);
  EXPECT_FALSE(w->ToolFoglio("Info")->Checked()) << "a note belongs to its column";
  EXPECT_TRUE(w->RichTextBox1->toPlainText().isEmpty());

  // "Spazio" on the third of five rows.
  cella(2, 2);
  ASSERT_EQ(w->Spazio(), 0);
  ASSERT_EQ(g->model()->rowCount(), 6);
  EXPECT_TRUE(testo(2).isEmpty());
  EXPECT_EQ(testo(3), "TRE");
  EXPECT_EQ(testo(5), "CINQUE");
  EXPECT_FALSE(w->ToolFoglio("Info")->Checked()) << "the emptied row has no note";
  cella(3, 2);
  EXPECT_TRUE(w->ToolFoglio("Info")->Checked());
  EXPECT_EQ(w->RichTextBox1->toPlainText(), "ENTRO 24 ORE") << "the note moved with its row";

  // "Info" on the row's code does nothing; on a cell it makes the note and edits it.
  const int note = conta("SELECT count(*) FROM tbListtNote");
  SetModalHook([&](QDialog*) { ADD_FAILURE() << "no notes window on the row's code"; });
  cella(0, 0);
  w->Info();
  EXPECT_EQ(conta("SELECT count(*) FROM tbListtNote"), note);
  QString scritto = "SOLO ACCIAIO INOX";
  int viste = 0;
  SetModalHook([&](QDialog* d) {
    auto* n = qobject_cast<frmVAgend*>(d);
    ASSERT_TRUE(n);
    ++viste;
    n->RichTextBox1->setPlainText(scritto);
    d->close();
  });
  cella(0, 3);
  w->Info();
  EXPECT_EQ(viste, 1);
  EXPECT_TRUE(w->ToolFoglio("Info")->Checked());
  EXPECT_EQ(w->RichTextBox1->toPlainText(), scritto);
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT NOTE_VARIE FROM tbListtNote WHERE COL = 3").toString(), scritto);
  // Edited to blank: the note goes.
  scritto = "  ";
  w->Info();
  SetModalHook(nullptr);
  EXPECT_EQ(viste, 2);
  EXPECT_FALSE(w->ToolFoglio("Info")->Checked());
  EXPECT_EQ(conta("SELECT count(*) FROM tbListtNote WHERE COL = 3"), 0);

  // "Vis. Note" released hides the pane; the list's switches are saved as clicked.
  w->ToolFoglio("Vis. Note")->Click();
  EXPECT_TRUE(w->RichTextBox1->isHidden());
  ASSERT_EQ(w->CambiaFlag("CAMPONUM"), 0);
  EXPECT_EQ(conta("SELECT CAMPONUM FROM tbList WHERE NUMERO_DOC = 3"), 1);
  EXPECT_EQ(g->Column(2).NumberFormat, "#,###.#0") << "the price columns take the number format";
  ASSERT_EQ(w->CambiaFlag("VISNOTE"), 0);
  EXPECT_EQ(conta("SELECT VISNOTE FROM tbList WHERE NUMERO_DOC = 3"), 0);
  EXPECT_TRUE(w->RichTextBox1->isHidden());

  // "Stampa" asks first; on yes the printer dialog comes.
  int stampe = 0;
  SetModalHook([&](QDialog* d) {
    EXPECT_TRUE(qobject_cast<QPrintDialog*>(d));
    ++stampe;
    d->reject();
  });
  boxes->answer(vbNo, msg(118));
  EXPECT_EQ(w->Stampa(), -1);
  EXPECT_EQ(stampe, 0);
  boxes->answer(vbYes, msg(118));
  EXPECT_EQ(w->Stampa(), 0);
  SetModalHook(nullptr);
  EXPECT_EQ(stampe, 1);
  EXPECT_EQ(boxes->pending(), 0);
}

// The row's code of a sheet row picked from the job orders' code list and saved at
// once; a picker closed without a choice leaves the row as it was.
TEST_F(ListiniSpecialiFinestraTest, TheRowCodeIsPickedFromTheCodeList) {
  eseguiIn("COMMESSE", "INSERT INTO tbVarie (CODDES, DESCRIZIONE) VALUES ('CARP-01', 'CARPENTERIA'), ('COLL-02', 'COLLAUDO')");
  eseguiIn("COMMESSE", "INSERT INTO tbList (NUMERO_DOC, TITOLO, CODICE_TC, COLONNAINIZ, CAMPO1) VALUES (3, 'RIPARAZIONI', 2, 1, 'LAVORO')");
  eseguiIn("COMMESSE", "INSERT INTO tbListt (NUMERO_DOC, CODDES, CAMPO1) VALUES (3, 'R1', 'UNO'), (3, 'R2', 'DUE')");
  w = std::make_unique<frmCommLS>();
  ASSERT_EQ(w->Apri(), 0);
  DataGrid* g = w->GridMovv;
  ASSERT_EQ(g->Column(0).DataField, "CODDES");
  g->setCurrentIndex(g->model()->index(1, 1));
  const auto scegli = [](const char* codice) {
    return [codice](QDialog* d) {
      auto* v = qobject_cast<frmVarie*>(d);
      ASSERT_TRUE(v);
      if (!codice) {
        v->Strumento("Uscita")->Click();
        return;
      }
      ASSERT_TRUE(VaiA(*v->DatMov->Recordset(), QStringLiteral("CODDES"), QString::fromLatin1(codice)));
      v->Strumento("Conferma")->Click();
    };
  };
  SetModalHook(scegli(nullptr));
  w->CodiceRiga();
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT string_agg(CODDES, ',' ORDER BY SQZ) FROM tbListt WHERE NUMERO_DOC = 3").toString(), "R1,R2");
  SetModalHook(scegli("COLL-02"));
  w->CodiceRiga();
  SetModalHook(nullptr);
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT string_agg(CODDES || ':' || CAMPO1, ',' ORDER BY SQZ) FROM tbListt WHERE NUMERO_DOC = 3").toString(),
            "R1:UNO,COLL-02:DUE");
}

// Where the application opens: the list of the job order's call type and the row of its
// code, else the first list by title and its first row.
TEST_F(ListiniSpecialiFinestraTest, TheApplicationOpensOnTheJobOrdersListAndRowOrTheFirst) {
  eseguiIn("COMMESSE", "INSERT INTO tbList (NUMERO_DOC, TITOLO, CODICE_TC, COLONNAINIZ, CAMPO1, CAMPO2) VALUES "
                       "(1, 'B-MANUTENZIONI', 1, 1, 'A', 'B'), (2, 'A-INSTALLAZIONI', 2, 1, 'A', 'B')");
  eseguiIn("COMMESSE", "INSERT INTO tbListt (NUMERO_DOC, CODDES, CAMPO1) VALUES (1, 'M1', 'X'), (1, 'M2', 'Y'), (2, 'I1', 'Z'), "
                       "(2, 'I2', 'W')");
  const struct {
    qlonglong tipo;
    const char* coddes;
    int lista;
    const char* riga;
  } casi[] = {{1, "M2", 1, "M2"}, {1, "NESSUNA", 1, "M1"}, {2, " I2 ", 2, "I2"}, {9, "M2", 2, "I1"}, {0, "", 2, "I1"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(QString("%1 %2").arg(c.tipo).arg(c.coddes).toStdString());
    frmCommLS f;
    ASSERT_EQ(f.ApriApplicazione(40, {22, 1, QVariant()}, c.tipo, c.coddes, true), 0);
    EXPECT_EQ(f.DatMov->Recordset()->Value("NUMERO_DOC").toInt(), c.lista);
    EXPECT_EQ(f.DatMovv->Recordset()->Value("CODDES").toString(), c.riga);
    EXPECT_TRUE(f.GridMovv->isColumnHidden(0) || !f.GridMovv->Column(0).Visible) << "the row's code is not shown in application";
  }
}

// Every caption, tip, tool and heading of the window has its words in the glossary, and
// the opened window shows them in the user's language.
TEST_F(ListiniSpecialiFinestraTest, TheWindowsWordsAreTheUsersLanguage) {
  {
    frmCommLS f;
    test::OgniTestoNelGlossario(&f, GlossarioListiniSpeciali());
  }
  // The menu's opener asks the user's right first: the administrator has it.
  const QString utente = NomUtente;
  NomUtente = "ADMIN";
  struct Lingua {
    const char *dictionary, *index, *crea, *titolo;
  } lingue[] = {{"English", "2", "Create", "List title"}, {"Spanish", "3", "Crear", "Título de la lista"},
                {"Arabic", "4", "إنشاء", "عنوان القائمة"}};
  for (const Lingua& l : lingue) {
    SCOPED_TRACE(l.dictionary);
    DizUtente = l.dictionary;
    IdxLingua = l.index;
    int viste = 0;
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmCommLS*>(d);
      ASSERT_TRUE(f);
      ++viste;
      test::NessunTestoItaliano(f, GlossarioListiniSpeciali(), l.index);
      EXPECT_EQ(f->ToolPrc("Crea")->Caption(), QString::fromUtf8(l.crea));
      EXPECT_EQ(f->GridMov->Column(1).Caption, QString::fromUtf8(l.titolo));
      d->reject();
    });
    ApriListiniSpeciali(nullptr);
    SetModalHook(nullptr);
    EXPECT_EQ(viste, 1);
  }
  DizUtente = "Default";
  IdxLingua = "1";
  NomUtente = utente;
}
}  // namespace
