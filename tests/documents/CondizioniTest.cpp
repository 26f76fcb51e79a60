// The commercial conditions over a document header: the payment change and its
// schedule written with the header's save, the instalments edited by hand, the
// blocked flag, the rules by kind, the party masters' own fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "documents/windows/frmPrdPODP/frmPrdPODP.h"
#include "platform/db/Transaction.h"
#include "core/engine/MdConn.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Format.h"
#include "tests/documents/SatellitiDocTest.h"

namespace morvo::test {
namespace {

class CondizioniTest : public SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    cliente = customer("OFFICINE MECCANICHE BRESCIANE");  // payment 2, no excluded months
  }
  // An accompanying invoice of 1000.00 + VAT 220.00 with payment 2 and its one
  // instalment of 1220.00, also in the journal (cause 8).
  DocumentoProva* fattura(long numero) {
    DocumentoProva* d = documento("fatture.tbMovAC24", "Tredici",
                                  {{"NUMERO", qlonglong(numero)}, {"CODICE_CF", cliente}, {"NOMIN_CF", "OFFICINE MECCANICHE BRESCIANE SRL"},
                                   {"CODICE_PAG", 2}, {"TIPO", "RI.BA. 30 GG D.F.F.M."}, {"TOTXXX", 1000}, {"TOTIVA", 220},
                                   {"INCASSO", 2.5}, {"SCADTOT1", 1220}, {"SCADDAT1", "14/04/24"}});
    exec("INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, TOTXXX, TOTVALUTA, TOTSALDO, CODICE_CF, CODICE_PAG) "
         "VALUES ('A', $1, '150324', 1, '14/04/24', 1220, 1220, 1220, $2, 2)",
         {qlonglong(numero), cliente});
    return d;
  }
  // A second instalment of the invoice `numero`, whose record lock another
  // workstation (BIANCHI on PC-MAGAZZINO) holds on the connection returned.
  std::unique_ptr<db::Connection> secondaRataTenuta(long numero, QString& sqz) {
    exec("INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, TOTXXX) VALUES ('A', $1, '150324', 2, '14/05/24', 0)",
         {qlonglong(numero)});
    db::ConnectionInfo other = info("ANNI");
    other.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    auto b = std::make_unique<db::Connection>();
    b->open(other);
    sqz = value("SELECT SQZ FROM anni.tbSosp WHERE NUMERO = $1 AND NUMRATA = 2", {qlonglong(numero)}).toString();
    EXPECT_TRUE(b->execute("SELECT pg_try_advisory_lock(morvo.record_key('anni.tbsosp', $1))", {sqz}).value(0, 0).toBool());
    return b;
  }
  // Opens the conditions of `d` for `kind` and plays `play` in them.
  void condizioni(DocumentoProva* d, int kind, const std::function<void(frmPrdPODP*)>& play, long righe = 0, bool ed = true,
                  std::vector<std::function<void(QDialog*)>> more = {}) {
    std::vector<std::function<void(QDialog*)>> players{[&](QDialog* dlg) {
      auto* w = qobject_cast<frmPrdPODP*>(dlg);
      ASSERT_NE(w, nullptr);
      play(w);
      if (w->isVisible()) strumento(w, "Uscita");
    }};
    for (auto& m : more) players.push_back(m);
    gioca([&] { VisPrdPODP(new frmPrdPODP, d, kind, d->Testa->Recordset(), righe, ed); }, players);
  }
  // The list entry of a payment code.
  static int voce(frmPrdPODP* w, int code) {
    for (int i = 0; i < w->DBCombo2->count(); ++i)
      if (w->DBCombo2->ItemValue(i).toInt() == code) return i;
    return -1;
  }
  static void scegli(frmPrdPODP* w, int code) {
    const int i = voce(w, code);
    ASSERT_GE(i, 0);
    w->DBCombo2->setCurrentIndex(i);
    emit w->DBCombo2->activated(i);
  }
  int cliente = 0;
};

// A payment change: the header gets the new schedule at once, the open items only
// with the header's save, the caller's "Ricalcola" is ticked.
TEST_F(CondizioniTest, APaymentChangeRebuildsTheScheduleWithTheHeadersSave) {
  DocumentoProva* d = fattura(501);
  condizioni(d, 13, [&](frmPrdPODP* w) {
    EXPECT_EQ(w->windowTitle(), msg(1433));
    EXPECT_TRUE(w->Frame2->isEnabled());
    boxes->answer(vbOK, msg(539) + " (" + msg(1362) + ")");
    scegli(w, 3);  // 30-60-90 days
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_EQ(w->MaskEdBox21->text(), Format(406.67, "#,###.#0"));
    EXPECT_EQ(w->MaskEdBox24->ClipText(), QString("300624"));
    EXPECT_TRUE(w->windowTitle().endsWith(" +++"));
    foto(w, "frmPrdPODP");
  });
  EXPECT_EQ(d->Ricalcola->Value(), 1);
  EXPECT_EQ(d->consegne, 1);
  const auto& h = *d->Testa->Recordset();
  EXPECT_EQ(h.Value("CODICE_PAG").toInt(), 3);
  EXPECT_DOUBLE_EQ(h.Value("INCASSO").toDouble(), 7.5);  // 2.50 for each of three instalments
  EXPECT_EQ(h.Value("SCADDAT3").toString(), QString("30/06/24"));
  // Nothing written yet.
  EXPECT_EQ(rate("tbSosp", 501, "A"), QStringList{"1220.00|14/04/24"});
  ASSERT_EQ(d->salva(), 0);
  // 30-60-90 days at the ends of the months after the invoice's.
  EXPECT_EQ(rate("tbSosp", 501, "A"), (QStringList{"406.67|30/04/24", "406.67|31/05/24", "406.66|30/06/24"}));
  EXPECT_EQ(value("SELECT SCADTOT3::text FROM fatture.tbMovAC24 WHERE NUMERO = 501").toString(), QString("406.6600"));
  EXPECT_EQ(scalar("SELECT CODICE_PAG FROM fatture.tbMovAC24 WHERE NUMERO = 501"), 3);
}

// Cancelling the document's edit leaves the old open items: the header and its
// instalments never disagree.
TEST_F(CondizioniTest, CancelLeavesTheOldItems) {
  DocumentoProva* d = fattura(502);
  condizioni(d, 13, [&](frmPrdPODP* w) {
    boxes->answer(vbOK, msg(539));
    scegli(w, 3);
  });
  d->annulla();
  EXPECT_EQ(d->Testa->Recordset()->Value("CODICE_PAG").toInt(), 2);
  EXPECT_EQ(rate("tbSosp", 502, "A"), QStringList{"1220.00|14/04/24"});
  EXPECT_EQ(value("SELECT SCADDAT1 FROM fatture.tbMovAC24 WHERE NUMERO = 502").toString(), QString("14/04/24"));
}

// A due date edited by hand blocks the schedule; the save rewrites that instalment
// and its journal open item.
TEST_F(CondizioniTest, AnEditedDueDateIsBlockedAndRewrittenOnSave) {
  DocumentoProva* d = documento("fatture.tbMovAC24", "Tredici",
                                {{"NUMERO", 503}, {"CODICE_CF", cliente}, {"CODICE_PAG", 3}, {"TOTXXX", 1000}, {"TOTIVA", 220},
                                 {"SCADTOT1", 406.67}, {"SCADDAT1", "14/04/24"}, {"SCADTOT2", 406.67}, {"SCADDAT2", "14/05/24"},
                                 {"SCADTOT3", 406.66}, {"SCADDAT3", "13/06/24"}});
  for (int n = 1; n <= 3; ++n) {
    exec("INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, TOTXXX, CODICE_CF) "
         "SELECT 'A', 503, '150324', $1, SCADDAT1, 1, $2 FROM fatture.tbMovAC24 WHERE NUMERO = 503",
         {n, cliente});
    exec("INSERT INTO anni.tbPartite (NUMDOC, DATADOC, NUMCAUS, NUMRATA, DATA_SCAD, DARE, SOGGETTO) VALUES (503, '150324', 8, $1, '140424', 1, 0)",
         {n});
  }
  condizioni(d, 13, [&](frmPrdPODP* w) {
    EXPECT_EQ(w->MaskEdBox24->ClipText(), QString("130624"));
    EXPECT_TRUE(w->Check2->isEnabled());
    w->MaskEdBox24->setFocus();
    w->MaskEdBox24->selectAll();
    QTest::keyClicks(w->MaskEdBox24, "300624");
    EXPECT_TRUE(w->Lascia(w->MaskEdBox24));
    EXPECT_EQ(w->Check2->Value(), 1);
    // Typed again as it stands: nothing more to do.
    EXPECT_TRUE(w->Lascia(w->MaskEdBox24));
  });
  const auto& h = *d->Testa->Recordset();
  EXPECT_EQ(h.Value("BLOC").toInt(), 1);
  EXPECT_EQ(h.Value("SCADDAT3").toString(), QString("30/06/24"));
  EXPECT_EQ(d->Ricalcola->Value(), 1);
  ASSERT_EQ(d->salva(), 0);
  EXPECT_EQ(rate("tbSosp", 503, "A"), (QStringList{"406.67|14/04/24", "406.67|14/05/24", "406.66|30/06/24"}));
  EXPECT_EQ(value("SELECT DATA_SCAD FROM anni.tbPartite WHERE NUMDOC = 503 AND NUMRATA = 3").toString(), QString("300624"));
  EXPECT_DOUBLE_EQ(value("SELECT DARE FROM anni.tbPartite WHERE NUMDOC = 503 AND NUMRATA = 1").toDouble(), 406.67);
  EXPECT_EQ(scalar("SELECT BLOC FROM fatture.tbMovAC24 WHERE NUMERO = 503"), 1);
}

// A bad amount or date is refused with the program's message and nothing is written.
TEST_F(CondizioniTest, BadInstalmentsAreRefused) {
  DocumentoProva* d = fattura(504);
  condizioni(d, 13, [&](frmPrdPODP* w) {
    w->MaskEdBox19->setFocus();
    w->MaskEdBox19->selectAll();
    QTest::keyClicks(w->MaskEdBox19, "12x");
    boxes->answer(vbOK, msg(223));
    EXPECT_FALSE(w->Lascia(w->MaskEdBox19));
    w->MaskEdBox20->setFocus();
    w->MaskEdBox20->selectAll();
    QTest::keyClicks(w->MaskEdBox20, "310224");
    boxes->answer(vbOK, msg(222));
    EXPECT_FALSE(w->Lascia(w->MaskEdBox20));
  });
  const auto& h = *d->Testa->Recordset();
  EXPECT_DOUBLE_EQ(h.Value("SCADTOT1").toDouble(), 1220);
  EXPECT_EQ(h.Value("SCADDAT1").toString(), QString("14/04/24"));
  EXPECT_EQ(h.Value("BLOC").toInt(), 0);
  EXPECT_EQ(d->consegne, 0);
  EXPECT_EQ(boxes->pending(), 0);
}

// Another workstation holds an instalment of the invoice: the payment change is
// refused naming it, and the header and its instalments stay as they were.
TEST_F(CondizioniTest, AnInstalmentAnotherWorkstationHoldsRefusesThePaymentChange) {
  DocumentoProva* d = fattura(505);
  QString sqz;
  const auto b = secondaRataTenuta(505, sqz);
  condizioni(d, 13, [&](frmPrdPODP* w) {
    boxes->answer(vbOK, msg(539));
    boxes->answer(vbOK, "BIANCHI");
    scegli(w, 3);
    EXPECT_EQ(w->Text7->text(), QString("2"));
  });
  const auto& h = *d->Testa->Recordset();
  EXPECT_EQ(h.Value("CODICE_PAG").toInt(), 2);
  EXPECT_DOUBLE_EQ(h.Value("INCASSO").toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(h.Value("SCADTOT1").toDouble(), 1220);
  EXPECT_TRUE(h.Value("SCADTOT2").isNull());
  EXPECT_EQ(d->consegne, 0);
  ASSERT_EQ(d->salva(), 0);
  EXPECT_EQ(rate("tbSosp", 505, "A"), (QStringList{"1220.00|14/04/24", "0.00|14/05/24"}));
}

// After a change another workstation refused, the list still offers every payment and
// stands on the header's: once the other lets go, the same change goes through, the
// collection charge counted from the one instalment of the payment the header kept.
TEST_F(CondizioniTest, AfterARefusedChangeTheListStandsOnTheHeadersPayment) {
  DocumentoProva* d = fattura(508);
  QString sqz;
  const auto b = secondaRataTenuta(508, sqz);
  const auto& h = *d->Testa->Recordset();
  condizioni(d, 13, [&](frmPrdPODP* w) {
    const int payments = w->DBCombo2->count();
    ASSERT_GT(payments, 3);
    boxes->answer(vbOK, msg(539));
    boxes->answer(vbOK, "BIANCHI");
    scegli(w, 3);
    EXPECT_EQ(h.Value("CODICE_PAG").toInt(), 2);
    EXPECT_EQ(w->DBCombo2->count(), payments);
    EXPECT_EQ(w->DatPagam->Recordset()->Value("CODICE_PAG").toInt(), 2);
    ASSERT_TRUE(b->execute("SELECT pg_advisory_unlock(morvo.record_key('anni.tbsosp', $1))", {sqz}).value(0, 0).toBool());
    boxes->answer(vbOK, msg(539));
    scegli(w, 3);
    EXPECT_EQ(h.Value("CODICE_PAG").toInt(), 3);
    EXPECT_DOUBLE_EQ(h.Value("INCASSO").toDouble(), 7.5);
    EXPECT_EQ(w->DatPagam->Recordset()->Value("CODICE_PAG").toInt(), 3);
  });
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(d->consegne, 1);
  ASSERT_EQ(d->salva(), 0);
  EXPECT_EQ(rate("tbSosp", 508, "A"), (QStringList{"406.67|30/04/24", "406.67|31/05/24", "406.66|30/06/24"}));
}

// An instalment already presented to the bank: the question whether to rebuild the
// schedule refused, the header keeps its payment and the list stands on it, so the
// next change counts the collection charge from that payment's instalments.
TEST_F(CondizioniTest, ARefusedRebuildLeavesTheListOnTheHeadersPayment) {
  DocumentoProva* d = fattura(507);
  exec("UPDATE anni.tbSosp SET SURIBA = 1 WHERE NUMERO = 507");
  const auto& h = *d->Testa->Recordset();
  condizioni(d, 13, [&](frmPrdPODP* w) {
    boxes->answer(vbOK, msg(539));
    boxes->answer(vbNo, msg(210));
    scegli(w, 3);
    EXPECT_EQ(h.Value("CODICE_PAG").toInt(), 2);
    EXPECT_DOUBLE_EQ(h.Value("INCASSO").toDouble(), 2.5);
    EXPECT_EQ(w->DatPagam->Recordset()->Value("CODICE_PAG").toInt(), 2);
    EXPECT_EQ(w->Text7->text(), QString("2"));
    boxes->answer(vbOK, msg(539));
    boxes->answer(vbYes, msg(210));
    scegli(w, 3);
    EXPECT_EQ(h.Value("CODICE_PAG").toInt(), 3);
    EXPECT_DOUBLE_EQ(h.Value("INCASSO").toDouble(), 7.5);
    EXPECT_EQ(w->MaskEdBox24->ClipText(), QString("300624"));
  });
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(d->salva(), 0);
  EXPECT_EQ(rate("tbSosp", 507, "A"), (QStringList{"406.67|30/04/24", "406.67|31/05/24", "406.66|30/06/24"}));
}

// A failure at the third new instalment, met by the header's save: one error box and
// nothing changes.
TEST_F(CondizioniTest, AFailureWritingTheScheduleChangesNothing) {
  DocumentoProva* d = fattura(506);
  condizioni(d, 13, [&](frmPrdPODP* w) {
    boxes->answer(vbOK, msg(539));
    scegli(w, 3);
  });
  exec("CREATE FUNCTION anni.rifiuta_terza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
       "IF NEW.NUMRATA = 3 THEN RAISE EXCEPTION 'terza rata'; END IF; RETURN NEW; END $$");
  exec("CREATE TRIGGER rifiuta_terza BEFORE INSERT ON anni.tbSosp FOR EACH ROW EXECUTE FUNCTION anni.rifiuta_terza()");
  const int before = int(boxes->boxes().size());
  boxes->answer(vbOK);
  EXPECT_EQ(d->salva(), -1);
  EXPECT_EQ(int(boxes->boxes().size()), before + 1);
  EXPECT_EQ(rate("tbSosp", 506, "A"), QStringList{"1220.00|14/04/24"});
  EXPECT_EQ(scalar("SELECT CODICE_PAG FROM fatture.tbMovAC24 WHERE NUMERO = 506"), 2);
}

// A quote: the instalments are no business of it; a payment change only sets the
// payment and its collection charge.
TEST_F(CondizioniTest, AQuotesPaymentChangeComputesNoSchedule) {
  DocumentoProva* d = documento("moviment.tbMovPR", "Cinque", {{"NUMERO", 901}, {"CODICE_CF", cliente}, {"CODICE_PAG", 2}, {"INCASSO", 3}});
  condizioni(d, 5, [&](frmPrdPODP* w) {
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_TRUE(w->MaskEdBox19->DataField().isEmpty());
    boxes->answer(vbOK, msg(539));
    scegli(w, 3);
    boxes->answer(vbOK, msg(98));
    scegli(w, 4);  // no collection charges
    EXPECT_EQ(w->windowTitle().count("+++"), 1);
  });
  const auto& h = *d->Testa->Recordset();
  EXPECT_EQ(h.Value("CODICE_PAG").toInt(), 4);
  EXPECT_EQ(h.Value("TIPO").toString(), QString("BONIFICO BANCARIO 60 GG D.F."));
  EXPECT_DOUBLE_EQ(h.Value("INCASSO").toDouble(), 0);
  EXPECT_EQ(d->consegne, 0);
  EXPECT_EQ(d->Ricalcola->Value(), 1);
  // The caller's own payment list stands on the new payment, for its card to show.
  const auto& p = d->Pagamenti->Recordset();
  ASSERT_TRUE(p && p->IsOpen() && !p->Eof());
  EXPECT_EQ(p->Value("CODICE_PAG").toInt(), 4);
  EXPECT_EQ(p->Value("TIPO").toString(), QString("BONIFICO BANCARIO 60 GG D.F."));
}

// The agents: an entry chosen is the header's agent; a double click on one asks and,
// on Yes, clears it.
TEST_F(CondizioniTest, TheAgentsAreChosenAndClearedOnTheHeader) {
  const int primo = scalar("SELECT min(CODICE_AG) FROM clienti.tbAgenti");
  const int secondo = scalar("SELECT max(CODICE_AG) FROM clienti.tbAgenti");
  ASSERT_GT(primo, 0);
  DocumentoProva* d = documento("moviment.tbMovOC", "Sei", {{"NUMERO", 903}, {"CODICE_CF", cliente}});
  const auto& h = *d->Testa->Recordset();
  const auto scegliAgente = [](DataCombo* c, int code) {
    for (int i = 0; i < c->count(); ++i)
      if (c->ItemValue(i).toInt() == code) {
        c->setCurrentIndex(i);
        emit c->activated(i);
        return;
      }
    ADD_FAILURE() << "no agent " << code;
  };
  condizioni(d, 6, [&](frmPrdPODP* w) {
    scegliAgente(w->DBComboAg1, primo);
    scegliAgente(w->DBComboAg2, secondo);
    EXPECT_EQ(h.Value("CODICE_AG").toInt(), primo);
    EXPECT_EQ(h.Value("CODICE_AG1").toInt(), secondo);
    EXPECT_TRUE(w->Segnata());
    boxes->answer(vbNo, msg(230));
    emit w->DBComboAg1->DoubleClick();
    EXPECT_EQ(h.Value("CODICE_AG").toInt(), primo);
    boxes->answer(vbYes, msg(230));
    emit w->DBComboAg1->DoubleClick();
    EXPECT_EQ(h.Value("CODICE_AG").toInt(), 0);
    EXPECT_TRUE(w->DBComboAg1->Text().trimmed().isEmpty());
    // An empty list asks nothing.
    emit w->DBComboAg1->DoubleClick();
  });
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(d->Ricalcola->Value(), 1);
  ASSERT_EQ(d->salva(), 0);
  const QVariant k = h.Value("NUMERO_DOC");
  EXPECT_EQ(scalar("SELECT CODICE_AG FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {k}), 0);
  EXPECT_EQ(scalar("SELECT CODICE_AG1 FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {k}), secondo);
}

// The rules by kind, one table.
TEST_F(CondizioniTest, TheKindsBindAndShowTheirFields) {
  const int forn = supplier("ACCIAI");
  struct Caso {
    const char* nome;
    const char* tabella;
    int tipo;
    long righe;
    bool agenti, opzioni, listino, conformita, rate;
  } casi[] = {
      {"a supplier order", "moviment.tbMovOF", 7, 0, false, false, false, true, false},
      {"a customer order without rows", "moviment.tbMovOC", 6, 0, true, true, true, true, false},
      {"a customer order with rows", "moviment.tbMovOC", 6, 2, true, false, true, true, false},
      {"a delivery note", "bolle.tbMov24", 12, 0, true, true, true, false, false},
      {"an accompanying invoice", "fatture.tbMovAC24", 13, 0, true, true, true, false, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    DocumentoProva* d = documento(c.tabella, QString(), {{"CODICE_CF", c.tipo == 7 ? forn : cliente}, {"CODICE_PAG", 2}});
    condizioni(d, c.tipo, [&](frmPrdPODP* w) {
      EXPECT_EQ(!w->DBComboAg1->isHidden(), c.agenti);
      EXPECT_EQ(w->Option1->isEnabled(), c.opzioni);
      EXPECT_EQ(w->Option2->isEnabled(), c.opzioni);
      EXPECT_EQ(w->Combo2->isEnabled(), c.listino);
      EXPECT_EQ(w->Check12->DataField().isEmpty(), !c.listino);
      EXPECT_EQ(w->Combo5->DataField() == "CNC", c.conformita);
      EXPECT_EQ(w->Frame2->isEnabled(), c.rate);
      EXPECT_EQ(w->Check2->DataField() == "BLOC", c.rate);
      if (c.tipo == 6) {
        EXPECT_EQ(w->Label6->text(), msg(987));
      }
      EXPECT_EQ(w->MaskEdBox7->DataField() == "MRN", c.tipo == 12 || c.tipo == 13);
    }, c.righe);
    // Closed without changes: the caller is left alone.
    EXPECT_EQ(d->Ricalcola->Value(), 0);
  }
  // The user SERVICE may change the pricing mode of a document with rows.
  UtService = true;
  DocumentoProva* d = documento("moviment.tbMovOC", QString(), {{"CODICE_CF", cliente}});
  condizioni(d, 6, [&](frmPrdPODP* w) { EXPECT_TRUE(w->Option1->isEnabled()); }, 2);
}

// A customer's own record: the excluded months, their days and the documents
// excluded; the blank thirteenth month clears the field; unticking the last sale
// price purges the customer's history.
TEST_F(CondizioniTest, APartyMastersOwnFields) {
  exec("UPDATE clienti.tbClienti SET MESIESCL1 = 8, GGSCAD1 = 10, ULTVEND = 1 WHERE CODICE = $1", {cliente});
  exec("INSERT INTO articoli.tbUltVend (NUMERO, CODICE_CF) SELECT NUMERO, $1 FROM articoli.tbArticoli LIMIT 2", {cliente});
  const long others = scalar("SELECT count(*) FROM articoli.tbUltVend WHERE CODICE_CF <> $1", {cliente});
  auto party = std::make_shared<db::Recordset>();
  party->OpenParams("SELECT * FROM tbClienti WHERE CODICE = $1", {cliente}, InfoCatalogo("CLIENTI"));
  bool ed = true;
  SetModalHook([&](QDialog* dlg) {
    auto* w = qobject_cast<frmPrdPODP*>(dlg);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Frame2->isHidden());
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_TRUE(w->Frame3->isEnabled());
    EXPECT_EQ(w->Check7->DataField(), QString("ESCLFV"));
    EXPECT_EQ(w->MaskEdBox3->DataField(), QString("GGSCAD1"));
    EXPECT_EQ(w->Combo8->currentIndex(), 7);
    EXPECT_FALSE(w->ActiveBar31->Bands("Principale")->Tools("Annotaz")->Visible());
    w->Combo8->setCurrentIndex(12);
    emit w->Combo8->activated(12);
    EXPECT_TRUE(party->Value("MESIESCL1").isNull());
    boxes->answer(vbYes, msg(120));
    w->Check12->click();
    strumento(w, "Uscita");
  });
  VisPrdPODP(new frmPrdPODP, nullptr, 50, party, 0, ed);
  SetModalHook(nullptr);
  EXPECT_EQ(party->Value("ULTVEND").toInt(), 0);
  EXPECT_EQ(scalar("SELECT count(*) FROM articoli.tbUltVend WHERE CODICE_CF = $1", {cliente}), 0);
  EXPECT_EQ(scalar("SELECT count(*) FROM articoli.tbUltVend WHERE CODICE_CF <> $1", {cliente}), others);
}

// On a document the last-sale-price flag only changes.
TEST_F(CondizioniTest, ADocumentsLastSalePriceFlagJustChanges) {
  exec("INSERT INTO articoli.tbUltVend (NUMERO, CODICE_CF) SELECT NUMERO, $1 FROM articoli.tbArticoli LIMIT 1", {cliente});
  const int prices = scalar("SELECT count(*) FROM articoli.tbUltVend WHERE CODICE_CF = $1", {cliente});
  DocumentoProva* d = documento("moviment.tbMovOC", QString(), {{"CODICE_CF", cliente}, {"ULTVEND", 1}});
  condizioni(d, 6, [&](frmPrdPODP* w) { w->Check12->click(); });
  EXPECT_EQ(d->Testa->Recordset()->Value("ULTVEND").toInt(), 0);
  EXPECT_EQ(scalar("SELECT count(*) FROM articoli.tbUltVend WHERE CODICE_CF = $1", {cliente}), prices);
}

}  // namespace
}  // namespace morvo::test
