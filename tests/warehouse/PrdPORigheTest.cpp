// The row windows of the quote and order window on the demo documents: the e-invoice
// data by kind, the quantities by variant, the row search, and the rows' marks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "documents/windows/frmDetRigFE.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/dialogs/frmSqlABC.h"
#include "platform/db/Connection.h"
#include "platform/forms/Modal.h"
#include "tests/support/TestiGlossario.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class PrdPORigheTest : public test::PrdPOFinestraTest {
 protected:
  void SetUp() override {
    PrdPOFinestraTest::SetUp();
    CnfNnTerm = 1;
  }
  // The card of a demo document, open for editing.
  frmPrdPO* scheda(const char* band, const char* tool, const char* key, int doc) {
    frmPrdPO* w = qobject_cast<frmPrdPO*>(CollForm.Find(key));
    if (!w) w = apri(band, tool, key);
    if (!w) return nullptr;
    if (w->SchedaAperta()) elenco(w);
    w->Testa()->FindKey("NUMERO_DOC", doc);
    EXPECT_FALSE(w->Testa()->Eof()) << doc;
    w->SSTab1->setCurrentIndex(1);
    eventi();
    EXPECT_TRUE(w->Modifica());
    return w;
  }
};

// The e-invoice data: an order's row has its worked state and no delivery note, a
// quote's neither; what is typed is saved in the row.
TEST_F(PrdPORigheTest, TheEInvoiceDataOfARowFollowTheKind) {
  struct Caso {
    const char* tool;
    const char* key;
    int doc;
    bool statoLavorato;
  } casi[] = {{"Ordini Cliente", "Sei", 909, true}, {"Preventivi", "Cinque", 3, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tool);
    frmPrdPO* w = scheda("Morvo", c.tool, c.key, c.doc);
    ASSERT_TRUE(w);
    bool vista = false;
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmDetRigFE*>(d);
      ASSERT_TRUE(f);
      vista = true;
      EXPECT_EQ(f->windowTitle(), DizionMsg(1382));
      EXPECT_EQ(f->MaskEdBox8->isEnabled(), c.statoLavorato);
      EXPECT_EQ(f->MaskEdBox8->DataField().isEmpty(), !c.statoLavorato);
      EXPECT_FALSE(f->MaskEdBox6->isEnabled());
      EXPECT_FALSE(f->MaskEdBox7->isEnabled());
      EXPECT_TRUE(f->MaskEdBox3->isEnabled());
      scrivi(f->MaskEdBox3, "Z1234567");
      lascia(f->MaskEdBox3);
      // An impossible date is refused with message 222; a blank one is accepted.
      boxes->answer(vbOK, DizionMsg(222));
      scrivi(f->MaskEdBox1, "310226");
      EXPECT_FALSE(f->Lascia(f->MaskEdBox1));
      f->MaskEdBox1->clear();
      f->MaskEdBox1->SetDataChanged(true);
      EXPECT_TRUE(f->Lascia(f->MaskEdBox1));
      f->Chiudi();
    });
    w->FatturaElettronica();
    SetModalHook(nullptr);
    eventi();
    EXPECT_TRUE(vista);
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(mov(QString("SELECT NOTE20 FROM %1 WHERE SQZ = $1").arg(c.doc == 909 ? "tbMovvOC" : "tbMovvPR"),
                  {w->Righe()->Value("SQZ")})
                  .toString(),
              QString("Z1234567"));
  }
}

// The quantities by variant: columns headed "..." for an article without variants and
// with the names of its own for one that has them; a typed letter keeps the old value.
TEST_F(PrdPORigheTest, TheVariantQuantitiesAreHeadedByTheRowsArticle) {
  const QVariant numero = art("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'CM-CUSC-6206'");
  eseguiIn("ARTICOLI", "INSERT INTO tbVarianti (NUMERO, VAR, ORD) VALUES ($1, 'ROSSO', 1), ($1, 'BLU', 2)", {numero});
  frmPrdPO* w = scheda("Morvo", "Preventivi", "Cinque", 3);
  ASSERT_TRUE(w);
  w->Righe()->MoveFirst();
  bool vista = false;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmDetRigVxx*>(d);
    ASSERT_TRUE(f);
    vista = true;
    EXPECT_EQ(f->windowTitle(), DizionMsg(1438));
    EXPECT_EQ(f->GridMovv->Column(1).Caption, QString("ROSSO"));
    EXPECT_EQ(f->GridMovv->Column(2).Caption, QString("BLU"));
    EXPECT_EQ(f->GridMovv->Column(3).Caption, QString("..."));
    EXPECT_TRUE(f->GridMovv->AllowUpdate);
    QVariant v = QString("abc");
    EXPECT_FALSE(f->GridMovv->BeforeColUpdate(1, v));
    EXPECT_FALSE(f->Cambiata());
    v = QString("4");
    EXPECT_TRUE(f->GridMovv->BeforeColUpdate(1, v));
    EXPECT_TRUE(f->Cambiata());
    // The text row has no article: every column "...".
    f->DatMovv->Recordset()->MoveNext();
    eventi();
    EXPECT_EQ(f->GridMovv->Column(1).Caption, QString("..."));
    f->close();
  });
  w->Varianti();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(vista);
  EXPECT_EQ(boxes->pending(), 0);
}

// The row search: the filter shows the rows it takes; the search moves to the first
// of them; a cancelled dialog changes nothing.
TEST_F(PrdPORigheTest, TheRowSearchFiltersOrFindsTheDocumentsRows) {
  frmPrdPO* w = scheda("Morvo", "Preventivi", "Cinque", 3);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Righe()->RecordCount(), 2);
  const auto cerca = [&](const QString& codice, bool filtro, bool conferma) {
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmSqlABC*>(d);
      ASSERT_TRUE(f);
      if (filtro) f->Flag();
      f->MaskEdBox2->setText(codice);
      if (conferma)
        f->Conferma();
      else
        f->Uscita();
    });
    w->RicercaRighe();
    SetModalHook(nullptr);
    eventi();
  };
  w->Righe()->MoveLast();
  cerca("CUSCINETTO", false, true);
  EXPECT_EQ(w->Righe()->RecordCount(), 2);
  EXPECT_EQ(w->Righe()->Value("CODICE").toString(), QString("CM-CUSC-6206"));
  w->Righe()->MoveLast();
  cerca("CUSCINETTO", false, false);
  EXPECT_EQ(w->Righe()->AbsolutePosition(), 2);
  cerca("IMBALLO", true, true);
  EXPECT_EQ(w->Righe()->RecordCount(), 1);
  EXPECT_EQ(w->Righe()->Value("DESCRIZION").toString(), QString("IMBALLO IN CASSA DI LEGNO A PERDERE"));
  // Back to the list and on the card again: every row.
  elenco(w);
  w->SSTab1->setCurrentIndex(1);
  eventi();
  EXPECT_EQ(w->Righe()->RecordCount(), 2);
}

// An order's ordered quantity typed in the grid: on Yes to message 76 its
// commitment follows with the row; on No the cell keeps its quantity and nothing moves.
TEST_F(PrdPORigheTest, AnOrderedQuantityTypedInTheGridMovesTheCommitmentOnlyOnYes) {
  const QVariant numero = art("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'CM-CUSC-6304'");
  const double prima = art("SELECT IMPEGNATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble();
  frmPrdPO* w = scheda("Morvo", "Ordini Cliente", "Sei", 909);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Righe()->RecordCount(), 2);
  const auto impegno = [&] {
    return art("SELECT sum(QUANTITA) FROM tbSituaz0 WHERE NUMERO = $1 AND TIPO = 'C' AND RIFORD = 909", {numero}).toDouble();
  };
  ASSERT_DOUBLE_EQ(impegno(), 5);
  Tool* evasione = w->barPrc->FindTool("Principale", "Evasione");
  ASSERT_TRUE(evasione && evasione->Enabled());
  boxes->answer(vbYes, DizionMsg(76));
  cella(w, 0, 5, "8");
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(evasione->Enabled()) << "the fulfilment waited for the cell only";
  EXPECT_DOUBLE_EQ(mov("SELECT QUANTITA FROM tbMovvOC WHERE NUMERO_DOC = 909 AND NUMERO = $1", {numero}).toDouble(), 8);
  EXPECT_DOUBLE_EQ(art("SELECT IMPEGNATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble(), prima + 3);
  EXPECT_DOUBLE_EQ(impegno(), 8);
  boxes->answer(vbNo, DizionMsg(76));
  cella(w, 0, 5, "2");
  EXPECT_EQ(boxes->pending(), 0);
  w->Righe()->MoveFirst();
  EXPECT_DOUBLE_EQ(w->Righe()->Value("QUANTITA2").toDouble(), 8);
  elenco(w);
  EXPECT_DOUBLE_EQ(mov("SELECT QUANTITA2 FROM tbMovvOC WHERE NUMERO_DOC = 909 AND NUMERO = $1", {numero}).toDouble(), 8);
  EXPECT_DOUBLE_EQ(impegno(), 8);
}

// "Eseguito" switched off gives the row its ordered quantity back with the
// commitment of it. While another workstation holds the row the switch is refused,
// naming it, and the tool keeps its state.
TEST_F(PrdPORigheTest, EseguitoOffGivesTheRowItsQuantityWithItsCommitment) {
  const QVariant numero = art("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'CM-CUSC-6304'");
  const double prima = art("SELECT IMPEGNATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble();
  const auto impegnato = [&] { return art("SELECT IMPEGNATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble(); };
  const auto riga = [&](const char* campo) {
    return mov(QString("SELECT %1 FROM tbMovvOC WHERE NUMERO_DOC = 909 AND NUMERO = $1").arg(campo), {numero});
  };
  frmPrdPO* w = scheda("Morvo", "Ordini Cliente", "Sei", 909);
  ASSERT_TRUE(w);
  w->Righe()->MoveFirst();
  eventi();
  // The residual 5 -> 3 in the row detail, its commitment with it.
  boxes->answer(vbYes, DizionMsg(76));
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmDetRig*>(d);
    ASSERT_TRUE(f);
    scrivi(f->MaskEdBox5, "3");
    lascia(f->MaskEdBox5);
    f->Chiudi();
  });
  w->DettaglioRiga();
  SetModalHook(nullptr);
  eventi();
  ASSERT_DOUBLE_EQ(riga("QUANTITA").toDouble(), 3);
  ASSERT_DOUBLE_EQ(impegnato(), prima - 2);
  Tool* t = w->barPP->ToolById(11);
  boxes->answer(vbYes, DizionMsg(74));
  w->Segno(0);
  EXPECT_TRUE(t->Checked());
  EXPECT_EQ(riga("RUN").toInt(), 1);
  EXPECT_DOUBLE_EQ(impegnato(), prima - 2);
  {
    db::ConnectionInfo i = InfoCatalogo("MOVIMENT");
    i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    db::Connection b;
    b.open(i);
    const QString sqz = w->Righe()->Value("SQZ").toString();
    ASSERT_TRUE(b.execute("SELECT pg_try_advisory_lock(morvo.record_key('moviment.tbmovvoc', $1))", {sqz}).value(0, 0).toBool());
    boxes->answer(vbYes, DizionMsg(74));
    boxes->answer(vbOK, "BIANCHI");
    w->Segno(0);
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_TRUE(t->Checked());
    EXPECT_EQ(riga("RUN").toInt(), 1);
    EXPECT_DOUBLE_EQ(riga("QUANTITA").toDouble(), 3);
    EXPECT_DOUBLE_EQ(impegnato(), prima - 2);
    b.execute("SELECT pg_advisory_unlock(morvo.record_key('moviment.tbmovvoc', $1))", {sqz});
  }
  boxes->answer(vbYes, DizionMsg(74));
  w->Segno(0);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(t->Checked());
  EXPECT_EQ(riga("RUN").toInt(), 0);
  EXPECT_DOUBLE_EQ(riga("QUANTITA").toDouble(), 5);
  EXPECT_DOUBLE_EQ(w->Righe()->Value("QUANTITA").toDouble(), 5);
  EXPECT_DOUBLE_EQ(impegnato(), prima);
  EXPECT_DOUBLE_EQ(art("SELECT sum(QUANTITA) FROM tbSituaz0 WHERE NUMERO = $1 AND TIPO = 'C' AND RIFORD = 909", {numero}).toDouble(), 5);
}

// A request for quotation orders nothing, even one whose header still carries a
// supplier order's cause: a quantity typed in its grid moves no stock.
TEST_F(PrdPORigheTest, ARequestForQuotationsQuantityMovesNoStock) {
  eseguiIn("MOVIMENT", "UPDATE tbMovRC SET TIPO_CAUS = 'X', CLFR_CAUS = 'F' WHERE NUMERO_DOC = 1");
  const QVariant numero = art("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'MP-LAM-INOX-2'");
  const double ordinato = art("SELECT ORDINATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble();
  frmPrdPO* w = scheda("M-4Altro", "Rich. Off. Fornitore", "Quattromila", 1);
  ASSERT_TRUE(w);
  boxes->answer(vbYes, DizionMsg(76));
  cella(w, 0, 5, "250");
  elenco(w);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_DOUBLE_EQ(mov("SELECT QUANTITA2 FROM tbMovvRC WHERE NUMERO_DOC = 1 AND NUMERO = $1", {numero}).toDouble(), 250);
  EXPECT_DOUBLE_EQ(art("SELECT ORDINATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble(), ordinato);
  EXPECT_EQ(art("SELECT count(*) FROM tbSituaz0 WHERE NUMERO = $1 AND RIFORD = 1", {numero}).toInt(), 0);
}

// The grid's empty new line: a number column typed with no number is refused with
// message 223 before any row is made; a long text is cut to its column.
TEST_F(PrdPORigheTest, TheNewLinesFirstCellIsCheckedBeforeItsRowIsMade) {
  frmPrdPO* w = scheda("Morvo", "Preventivi", "Cinque", 3);
  ASSERT_TRUE(w);
  const int righe = w->Righe()->RecordCount();
  const auto conta = [&] { return mov("SELECT count(*) FROM tbMovvPR WHERE NUMERO_DOC = 3").toInt(); };
  ASSERT_EQ(conta(), righe);
  struct Caso {
    int colonna;
    const char* digitato;
  } rifiutati[] = {{5, "abc"}, {9, "1x"}, {14, "9999999999999999"}};
  for (const Caso& c : rifiutati) {
    SCOPED_TRACE(c.digitato);
    boxes->answer(vbOK, DizionMsg(223));
    cella(w, righe, c.colonna, c.digitato);
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(conta(), righe);
  }
  const QString lunga = QString(60, QChar('D'));
  cella(w, righe, 3, lunga);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(conta(), righe + 1);
  EXPECT_EQ(mov("SELECT DESCRIZION FROM tbMovvPR WHERE NUMERO_DOC = 3 ORDER BY SQZ DESC LIMIT 1").toString(), lunga.left(50));
}

// The opener's further condition keeps its values as values: the list holds what it
// names, and a value with quotes in it finds nothing.
TEST_F(PrdPORigheTest, TheOpenersConditionTakesItsValuesAsParameters) {
  const QString nome = mov("SELECT NOMIN_CF FROM tbMovOC WHERE NUMERO_DOC = 909").toString();
  struct Caso {
    QString valore;
    int attesi;
  } casi[] = {{nome, mov("SELECT count(*) FROM tbMovOC WHERE RUNDOC = 0 AND NOMIN_CF = $1", {nome}).toInt()},
              {"X' OR '1'='1", 0}};
  ASSERT_GT(casi[0].attesi, 0);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.valore.toStdString());
    int kind = 6;
    auto* w = new frmPrdPO;
    ASSERT_EQ(VisPrdPO(w, kind, nullptr, CondizioneSql{"NOMIN_CF = $1", {c.valore}}, "Ordini Cliente", 0), 0);
    EXPECT_EQ(w->Testa()->RecordCount(), c.attesi);
    w->close();
    eventi();
  }
  EXPECT_EQ(boxes->pending(), 0);
}

// The window's words: each text it is designed with is a line of its glossary, and a
// window of each kind opened for an English, Spanish or Arabic user shows none of them
// in Italian.
TEST_F(PrdPORigheTest, TheWindowsWordsAreTheUsersLanguage) {
  {
    frmPrdPO progetto;
    test::OgniTestoNelGlossario(&progetto, GlossarioPO());
  }
  struct Lingua {
    const char *dictionary, *index, *crea, *data, *codice;
  } lingue[] = {{"English", "2", "Create", "Date", "Code"}, {"Spanish", "3", "Crear", "Fecha", "Código"},
                {"Arabic", "4", "إنشاء", "التاريخ", "الرمز"}};
  struct Tipo {
    const char *band, *tool, *key;
  } tipi[] = {{"Morvo", "Preventivi", "Cinque"},
              {"Morvo", "Ordini Cliente", "Sei"},
              {"Morvo", "Ordini Fornitore", "Sette"},
              {"M-4Altro", "Rich. Off. Fornitore", "Quattromila"}};
  for (const Lingua& l : lingue) {
    SCOPED_TRACE(l.dictionary);
    DizUtente = l.dictionary;
    IdxLingua = l.index;
    TxtScheda = DizionMsg(1508);
    TxtSchedaDC = DizionMsg(1509);
    for (const Tipo& t : tipi) {
      SCOPED_TRACE(t.tool);
      frmPrdPO* w = apri(t.band, t.tool, t.key);
      ASSERT_TRUE(w);
      test::NessunTestoItaliano(w, GlossarioPO(), l.index);
      EXPECT_EQ(w->barPrc->FindTool("Principale", "Crea")->Caption(), QString::fromUtf8(l.crea));
      EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(l.data));
      EXPECT_EQ(w->gridMovv->Column(2).Caption, QString::fromUtf8(l.codice));
      // The card still opens and edits in the user's words.
      w->Testa()->MoveFirst();
      w->SSTab1->setCurrentIndex(1);
      eventi();
      EXPECT_TRUE(w->Modifica());
      EXPECT_EQ(w->SSTab1->tabText(1), TxtScheda);
      elenco(w);
      w->close();
      eventi();
    }
  }
  DizUtente = "Default";
  IdxLingua = "1";
  TxtScheda = "Scheda";
  TxtSchedaDC = "Scheda (doppio-click)";
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
