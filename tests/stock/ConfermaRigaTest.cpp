// The line-entry dialog's OK on a document as a user meets it, through the real
// posting: the line goes into the caller's rows and the article's stock in one
// transaction; a refusal or a failure writes nothing and keeps the dialog open; a
// second workstation holding the article is told who it is.
#include <gtest/gtest.h>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "core/windows/MdCaselle.h"
#include "stock/windows/frmSeekA/ConfermaRiga.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "tests/stock/SeekATest.h"

using namespace morvo;

namespace {

class ConfermaRigaTest : public test::SeekATest {
 protected:
  void SetUp() override {
    SeekATest::SetUp();
    RegistraPostingRighe();
    vite = articolo("VITE-M8", "VITE INOX M8X20", 100, {{"PREZZ_VEN10", 2.5}, {"PREZZ_ACQU", 1.0}});
    strato(vite, 100, 0, 0);
  }
  void TearDown() override {
    RegistraRegistrazioneRiga(RegistrazioneRiga{});
    SeekATest::TearDown();
  }
  int righe() const { return conta("SELECT count(*) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1", {testata}); }
  double impegnato() const { return valore("SELECT IMPEGNATO FROM articoli.tbArt WHERE NUMERO = $1", {qlonglong(vite)}).toDouble(); }
  double impegnatoStrati() const {
    return valore("SELECT COALESCE(sum(IMPEGNATO), 0) FROM articoli.tbSituaz WHERE NUMERO = $1", {qlonglong(vite)}).toDouble();
  }
  int dettaglio() const {
    return conta("SELECT count(*) FROM articoli.tbSituaz0 WHERE NUMERO = $1 AND TIPO = 'C' AND RIFORD = $2", {qlonglong(vite), testata});
  }
  // Picks the screw, 3 of it, and presses OK.
  void riga(test::ChiamanteProva* doc, bool chiusa) {
    scegli(doc, "6", [&](frmSeekA* f) {
      digita(f->MaskEdBox6, "VITE");
      quantita(f, "3");
      tasto(Qt::Key_F2);
      EXPECT_EQ(f->isHidden(), chiusa);
    });
  }
  long vite = 0;
};

TEST_F(ConfermaRigaTest, OKPostsTheLineIntoTheOrderAndCommitsTheStock) {
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  riga(doc, true);
  EXPECT_EQ(righe(), 1);
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1", {testata}).toDouble(), 3);
  EXPECT_DOUBLE_EQ(impegnato(), 3);
  EXPECT_DOUBLE_EQ(impegnatoStrati(), 3);
  EXPECT_EQ(dettaglio(), 1);
  // The caller's rows show the line.
  EXPECT_EQ(doc->DatMovv()->Recordset()->RecordCount(), 1);
}

TEST_F(ConfermaRigaTest, AFailedPostingWritesNothingAndTheDialogStaysOpen) {
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  esegui("CREATE FUNCTION moviment.rifiuta_riga() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'refused by the test'; END $$");
  esegui("CREATE TRIGGER rifiuta_riga BEFORE INSERT ON moviment.tbMovvOC FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta_riga()");
  boxes->answer(vbOK, "Sect.");
  riga(doc, false);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 0);
  EXPECT_DOUBLE_EQ(impegnato(), 0);
  EXPECT_DOUBLE_EQ(impegnatoStrati(), 0);
  EXPECT_EQ(dettaglio(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbUltVend WHERE NUMERO = $1", {qlonglong(vite)}), 0);
}

// The line and its last sale price are one operation: a price that cannot be recorded
// leaves the line unposted and the stock as it was, and the user is told.
TEST_F(ConfermaRigaTest, ALastSalePriceThatCannotBeRecordedPostsNothing) {
  test::ChiamanteProva* doc = documento(
      "Dodici", "tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"ULTVEND", 1}, {"CODICE_CF", 5}});
  const auto righeDdt = [&] { return conta("SELECT count(*) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {testata}); };
  const auto giacenza = [&] { return valore("SELECT QUANTITA FROM articoli.tbArt WHERE NUMERO = $1", {qlonglong(vite)}).toDouble(); };
  const auto prezzi = [&] { return conta("SELECT count(*) FROM articoli.tbUltVend WHERE NUMERO = $1", {qlonglong(vite)}); };
  const auto vendi = [&](bool chiusa) {
    scegli(doc, "12", [&](frmSeekA* f) {
      digita(f->MaskEdBox6, "VITE");
      quantita(f, "3");
      ASSERT_TRUE(f->UltimiPrezziAbilitato());
      ASSERT_GT(seeka::Numero(f->MaskEdBox5->text()), 0);
      tasto(Qt::Key_F2);
      EXPECT_EQ(f->isHidden(), chiusa);
      if (!chiusa) tasto(Qt::Key_Escape);
    });
  };
  esegui("CREATE FUNCTION articoli.rifiuta_prezzo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'refused by the test'; END $$");
  esegui("CREATE TRIGGER rifiuta_prezzo BEFORE INSERT ON articoli.tbUltVend FOR EACH ROW EXECUTE FUNCTION articoli.rifiuta_prezzo()");
  boxes->answer(vbOK, "ElabUltPVend");
  vendi(false);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righeDdt(), 0);
  EXPECT_DOUBLE_EQ(giacenza(), 100);
  EXPECT_EQ(prezzi(), 0);
  // Once the price can be recorded, the same line goes in with it.
  esegui("DROP TRIGGER rifiuta_prezzo ON articoli.tbUltVend");
  vendi(true);
  EXPECT_EQ(righeDdt(), 1);
  EXPECT_DOUBLE_EQ(giacenza(), 97);
  EXPECT_EQ(prezzi(), 1);
}

TEST_F(ConfermaRigaTest, AHeadWithoutCauseIsRefusedWithItsMessage) {
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"RICARSCON", 1}});
  // The quantity's check already says a datum is missing; OK is then refused.
  boxes->answer(vbOK, DizionMsg(60));
  boxes->answer(vbOK, DizionMsg(254));
  riga(doc, false);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 0);
  EXPECT_DOUBLE_EQ(impegnato(), 0);
}

TEST_F(ConfermaRigaTest, ASecondWorkstationHoldingTheArticleIsNamedAndNothingIsWritten) {
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  db::ConnectionInfo b = info("ARTICOLI");
  b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(b);
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog("ARTICOLI") + ".tbArticoli"), QString::number(vite)});
  boxes->answer(vbOK, "LoginName: BIANCHI");
  riga(doc, false);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 0);
  EXPECT_DOUBLE_EQ(impegnato(), 0);
  other.close();
  // Once the other workstation is done, the same line goes in.
  riga(doc, true);
  EXPECT_EQ(righe(), 1);
  EXPECT_DOUBLE_EQ(impegnato(), 3);
}

TEST_F(ConfermaRigaTest, AnAssemblyOrAnArticleOfTheWrongStateIsRefusedAndNothingIsWritten) {
  struct Caso {
    const char* codice;
    QVariantMap colonne;
    int messaggio;
  };
  const Caso casi[] = {{"GRUPPO-A", {{"ASSIEME", 1}}, 239}, {"SOLO-ACQ", {{"STATO", 2}}, 1531}};
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice);
    const long a = articolo(c.codice, QString("ARTICOLO ") + c.codice, 50, c.colonne);
    strato(a, 50, 0, 0);
    boxes->answer(vbOK, DizionMsg(c.messaggio));
    scegli(doc, "6", [&](frmSeekA* f) {
      digita(f->MaskEdBox6, c.codice);
      quantita(f, "3");
      tasto(Qt::Key_F2);
      EXPECT_FALSE(f->isHidden());
    });
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(righe(), 0);
    EXPECT_DOUBLE_EQ(valore("SELECT IMPEGNATO FROM articoli.tbArt WHERE NUMERO = $1", {qlonglong(a)}).toDouble(), 0);
  }
}

TEST_F(ConfermaRigaTest, TheTareComesOffTheQuantityAndMayNotReachIt) {
  CnfPesiArt = true;
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  boxes->answer(vbOK, DizionMsg(984));
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "3");
    f->MaskEdBox17->SetText("3");
    tasto(Qt::Key_F2);
    EXPECT_FALSE(f->isHidden());
  });
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 0);
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "3");
    f->MaskEdBox17->SetText("1");
    tasto(Qt::Key_F2);
    EXPECT_TRUE(f->isHidden());
  });
  EXPECT_EQ(righe(), 1);
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1", {testata}).toDouble(), 2);
  EXPECT_DOUBLE_EQ(impegnato(), 2);
}

// The price, net and cost boxes are read as the user typed them and the cost box is
// shown from the amount's digits: fifteen whole digits keep their cents, which no
// double holds; an empty cost box is no cost.
TEST_F(ConfermaRigaTest, ThePriceAndCostBoxesTravelAsTheUsersDigits) {
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  const Denaro grande = Denaro::DaTesto("999999999999999.99");
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    // The price boxes' mask holds fewer digits than the cost box: a price of its size.
    const Denaro prezzo = Denaro::DaTesto("1234567.89"), netto = Denaro::DaTesto("1111111.1");
    f->MaskEdBox2->SetText(TestoImporto(prezzo, 2));
    f->MaskEdBox5->SetText(TestoImporto(netto, 2));
    f->Text5->SetText(TestoImporto(grande, 2));
    const CampiRiga c = f->Campi();
    EXPECT_EQ(c.prezzo, prezzo) << f->MaskEdBox2->text().toStdString();
    ASSERT_TRUE(c.costo.has_value());
    EXPECT_EQ(*c.costo, grande);
    const RigaDaPostare r = RigaDaDialogo(f->RigaCorrente(), vite);
    EXPECT_EQ(r.prezzoListino, prezzo);
    EXPECT_EQ(r.netto, netto) << f->MaskEdBox5->text().toStdString();
    ASSERT_TRUE(r.costo.has_value());
    EXPECT_EQ(*r.costo, grande);
    // Written back: the amount's digits in the box, or an empty box for no cost.
    CampiRiga scritti = c;
    scritti.costo = Denaro::DaTesto("1234567890123.45");
    f->ScriviCampi(scritti);
    Denaro letto;
    ASSERT_TRUE(ImportoDigitato(f->Text5->Text(), letto)) << f->Text5->Text().toStdString();
    EXPECT_EQ(letto, *scritti.costo);
    scritti.costo.reset();
    f->ScriviCampi(scritti);
    EXPECT_TRUE(f->Text5->Text().trimmed().isEmpty());
    EXPECT_FALSE(f->Campi().costo.has_value());
    EXPECT_FALSE(RigaDaDialogo(f->RigaCorrente(), vite).costo.has_value());
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(righe(), 0);
}

}  // namespace
