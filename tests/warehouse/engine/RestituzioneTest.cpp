// A delivery note made from an order, deleted: the order rows get back what the note
// took (their open quantity, their open state and the commitment they hold), the order
// is open again and its totals follow its rows, in the deletion's transaction; the
// stock is as it was before the note. The same for a note made by the order schedule
// and for one line of a note; an order another workstation holds keeps the note.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "tests/stock/engine/GenerazioneTest.h"
#include "tests/support/TenutaRighe.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "warehouse/engine/MdEvasScad.h"
#include "warehouse/engine/MdPrdMov.h"

using namespace morvo;

namespace {

class RestituzioneTest : public GenerazioneTest {
 protected:
  // An article whose layer at `prezzo` holds 25 pieces, `impegno` of them committed to
  // the order `doc`, as the line entry leaves an order row priced at the layer.
  long impegnatoA(const QString& code, int doc, double impegno, double prezzo) {
    const long a = articolo(code);
    const qlonglong s = strato(a, test::St(25, 0, impegno, prezzo, 0));
    dettaglio(a, s, "C", doc, impegno);
    return a;
  }
  // A customer order of three rows: 10 of A (4 to deliver), 5 of B, 2 of C, at 10, 8
  // and 5 a piece; its head as the order window makes it (the order cause's flag).
  int ordineTre(long& a, long& b, long& c) {
    const int doc = conta("SELECT COALESCE(max(NUMERO_DOC), 0) + 1 FROM moviment.tbMovOC");
    a = impegnatoA("RSA", doc, 10, 10);
    b = impegnatoA("RSB", doc, 5, 8);
    c = impegnatoA("RSC", doc, 2, 5);
    EXPECT_EQ(ordine({{a, "RSA", 10, 4, 100}, {b, "RSB", 5, 5, 40}, {c, "RSC", 2, 2, 10}}), doc);
    esegui("UPDATE moviment.tbMovvOC SET PREZZ_ACQU = PREZZ_SCONT, QUANTITA2 = QUANTITA WHERE NUMERO_DOC = $1", {doc});
    esegui("UPDATE moviment.tbMovOC SET CNT = 1, PERC_IVA = 22 WHERE NUMERO_DOC = $1", {doc});
    return doc;
  }
  int evadi(int doc) {
    RichiestaEvasDoc r;
    r.sorgente = 6;
    r.numeroDoc = doc;
    r.chiamante = "Ordini Cliente";
    r.opzione = 1;
    r.data = "150324";
    std::unique_ptr<db::Connection> cn = connect(articoli);
    EsitoEvasDoc out;
    EXPECT_EQ(EvasDoc(*cn, ditta(), r, out), 0) << (out.avvisi.join(" ") + out.errore.errore.description()).toStdString();
    return out.numeroDoc;
  }
  int cancella(int nota, EsitoCancMov& out) {
    IngressoCanc in;
    return CancMov(info(articoli), ditta(), 12, QString(), nota, in, out);
  }
  // The order's rows (code, open, to deliver, fulfilled) and its head (fulfilled, flag).
  QString ordineCome(int doc) const {
    return valore("SELECT string_agg(concat_ws(':', CODICE, QUANTITA, QUANTITA1, RUN), ' ' ORDER BY SQZ) FROM moviment.tbMovvOC "
                  "WHERE NUMERO_DOC = $1",
                  {doc})
               .toString() +
           " | " + valore("SELECT concat_ws(':', RUNDOC, CNT) FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString();
  }
  // The order stands as its rows say: each open row's value is what is open at its net
  // unit price, and the head's taxable and VAT add up its open rows (computed here,
  // apart from the engine).
  void ordineCoerente(int doc) {
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 AND RUN = 0 AND "
                    "abs(PREZZ_VEND - round(CAST(QUANTITA * PREZZ_SCONT AS numeric), 2)) >= 0.005",
                    {doc}),
              0);
    const double imponibile =
        valore("SELECT COALESCE(sum(PREZZ_VEND), 0) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 AND RUN = 0 AND ESCL = 0", {doc}).toDouble();
    EXPECT_NEAR(valore("SELECT TOTXXX FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toDouble(), imponibile, 0.005);
    EXPECT_NEAR(valore("SELECT TOTIVA FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toDouble(), std::round(imponibile * 22) / 100, 0.005);
    // every open row's commitment is the order's own detail
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC r WHERE r.NUMERO_DOC = $1 AND abs(CASE WHEN r.RUN = 0 THEN r.QUANTITA ELSE 0 END - "
                    "COALESCE((SELECT sum(d.QUANTITA) FROM articoli.tbSituaz0 d WHERE d.TIPO = 'C' AND d.RIFORD = r.NUMERO_DOC AND d.NUMERO = r.NUMERO), 0)) "
                    ">= 0.005",
                    {doc}),
              0);
  }
};

TEST_F(RestituzioneTest, DeletedNotesGiveTheOrderBackWhatTheyTook) {
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  const QString aperto = ordineCome(doc);
  const test::Giacenza a0 = giacenza(a), b0 = giacenza(b), c0 = giacenza(c);
  // the first note: 4 of A, B and C whole; the second: A's 6 left, the order fulfilled
  const int prima = evadi(doc);
  ASSERT_GT(prima, 0);
  const test::Giacenza a1 = giacenza(a);
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 6 WHERE NUMERO_DOC = $1 AND CODICE = 'RSA'", {doc});
  const int seconda = evadi(doc);
  ASSERT_GT(seconda, 0);
  ASSERT_EQ(ordineCome(doc), "RSA:0:10:1 RSB:0:5:1 RSC:0:2:1 | 1:1");
  ASSERT_DOUBLE_EQ(giacenza(a).i, 0);

  // the second note deleted: A has its 6 open again and committed, the order is open
  EsitoCancMov out;
  ASSERT_EQ(cancella(seconda, out), 0) << out.errore.errore.description().toStdString();
  EXPECT_EQ(ordineCome(doc), "RSA:6:6:0 RSB:0:5:1 RSC:0:2:1 | 0:1");
  EXPECT_EQ(giacenza(a), a1);
  ordineCoerente(doc);
  // the first one: the order as it was before any note, the stock too
  ASSERT_EQ(cancella(prima, out), 0) << out.errore.errore.description().toStdString();
  // what is open is to deliver again, as a delivery leaves an order row
  EXPECT_EQ(ordineCome(doc), QString(aperto).replace("RSA:10:4:0", "RSA:10:10:0"));
  EXPECT_EQ(giacenza(a), a0);
  EXPECT_EQ(giacenza(b), b0);
  EXPECT_EQ(giacenza(c), c0);
  ordineCoerente(doc);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 0);
}

// A line of a note deleted gives its order row back what it took; the note's other
// lines and their order rows stay as they are.
TEST_F(RestituzioneTest, ADeletedLineGivesItsOrderRowBack) {
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  const test::Giacenza b0 = giacenza(b);
  const int nota = evadi(doc);
  ASSERT_GT(nota, 0);
  const qlonglong riga = valore("SELECT SQZ FROM bolle.tbMovv24 WHERE NUMERO_DOC = $1 AND CODICE = 'RSB'", {nota}).toLongLong();
  auto testa = std::make_shared<db::Recordset>();
  testa->OpenParams("SELECT * FROM bolle.tbMov24 WHERE NUMERO_DOC = $1", {nota}, info(articoli));
  testa->MoveFirst();
  IngressoCanc in;
  EsitoCancMov out;
  ASSERT_EQ(CancRigaMov(info(articoli), ditta(), 12, QString(), *testa, riga, in, out), 0)
      << out.errore.errore.description().toStdString();
  EXPECT_EQ(ordineCome(doc), "RSA:6:6:0 RSB:5:5:0 RSC:0:2:1 | 0:1");
  EXPECT_EQ(giacenza(b), b0);
  ordineCoerente(doc);
}

// The order schedule's note deleted gives its order back too; an order another
// workstation holds keeps the note whole, naming the holder.
TEST_F(RestituzioneTest, AScheduleNoteGivesItsOrderBackUnlessTheOrderIsHeld) {
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = QUANTITA WHERE NUMERO_DOC = $1", {doc});
  const QString aperto = ordineCome(doc);
  const test::Giacenza a0 = giacenza(a);
  RichiestaEvasScad r;
  r.filtri.parteRiga = 40;
  r.data = "150324";
  std::unique_ptr<db::Connection> cn = connect(articoli);
  EsitoEvasScad piano, fatto;
  ASSERT_EQ(PreparaEvasScad(*cn, ditta(), r, piano), 0);
  ASSERT_EQ(EvasScadOrd(*cn, ditta(), r, piano.documenti, fatto), 0) << fatto.avvisi.join(" ").toStdString();
  ASSERT_EQ(fatto.documenti.size(), 1);
  const int nota = int(fatto.documenti[0].numeroDoc);
  ASSERT_EQ(ordineCome(doc), "RSA:0:10:1 RSB:0:5:1 RSC:0:2:1 | 1:1");

  {
    db::ConnectionInfo bi = info(moviment);
    bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    test::TenutaRighe tenuta(bi, "tbMovOC", "NUMERO_DOC = $1", {doc}, {"NUMERO_DOC"});
    EsitoCancMov out;
    EXPECT_EQ(cancella(nota, out), -1);
    EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("BIANCHI"));
    EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMovv24 WHERE NUMERO_DOC = $1", {nota}), 3);
    EXPECT_EQ(ordineCome(doc), "RSA:0:10:1 RSB:0:5:1 RSC:0:2:1 | 1:1");
    EXPECT_DOUBLE_EQ(giacenza(a).q, a0.q - 10);
  }
  EsitoCancMov out;
  ASSERT_EQ(cancella(nota, out), 0) << out.errore.errore.description().toStdString();
  EXPECT_EQ(ordineCome(doc), aperto);
  EXPECT_EQ(giacenza(a), a0);
  ordineCoerente(doc);
}

}  // namespace
