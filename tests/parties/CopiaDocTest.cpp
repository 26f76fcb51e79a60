// The copy of a chosen party into a document head, field by field for each family
// of callers, its second pass, the carrier, the checks on a document that already
// has a party, and a copy that is applied whole or not at all.
#include <gtest/gtest.h>

#include <cmath>

#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/Chiamanti.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/windows/frmSeekCF/MdCopiaCF.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "tests/parties/PartiesTest.h"

using namespace morvo;
using morvo::test::FakeCaller;

namespace {

// Expected head fields; a Null expectation is a field the copy leaves alone.
using Campi = QList<QPair<QString, QVariant>>;

// Null is compared first, so a field the copy leaves alone differs from one it sets to an empty
// string: an expected "" fails on a Null field, and an expected Null fails on "" or 0.
bool uguale(const QVariant& got, const QVariant& want) {
  if (want.isNull()) return got.isNull();
  if (got.isNull()) return false;
  bool a = false, b = false;
  const double x = got.toDouble(&a), y = want.toDouble(&b);
  // When both sides read as numbers the text form is ignored, so a list code given as "3" matches
  // a stored 3. The tolerance absorbs binary rounding of values such as 1.1 or 8.5.
  if (a && b) return std::fabs(x - y) < 1e-9;
  // Text is compared without its outer blanks on either side.
  return got.toString().trimmed() == want.toString().trimmed();
}

// Holds the two prepared parties and the usual round of a test: documento() opens a caller with
// its head, conferma() picks the party and confirms, controlla() reads the head back. Answers to
// message boxes are queued before conferma(), because the boxes appear while it runs.
class CopiaDocTest : public test::PartiesTest {
 protected:
  // Runs before each test, so every test starts from the same party fields, causes and
  // configuration. The base SetUp goes first, since the lookups and updates below need what it
  // prepares.
  void SetUp() override {
    PartiesTest::SetUp();
    cliente = customer("OFFICINE MECCANICHE BRESCIANE");
    fornitore = supplier("ACCIAI SPECIALI");
    // A customer and a supplier with every field the copy reads.
    const char* fields =
        "ULTVEND = 1, CODICE_AG = 1, CODICE_AG1 = 2, FORZALIQ = 1, SCONTO = 5, SCONTO1 = 2.5, FATTMAGG = 1.1, "
        "FATMLT = 1.2, PREZZ_LIST = 3, RICARSCON = 1, RESA = 'FRANCO DESTINO', GARANZIA = '24 MESI', "
        "TRASPMEZZ = 'VETTORE', PORTO = 'FRANCO', VAR1 = 'CONSEGNA AL MATTINO', PERS_RIF = 'SIG. BONOMI', "
        "FAX = '030 2313451', TELEFONO = '030 2313450', SPEDIZIONE = 'CORRIERE', VAR2 = '03069 BANCA', "
        "VAR22 = '11200 FILIALE', BANCAINC = 'BANCA INTESA BRESCIA', LINGUART = 'INGLESE', ALIQCOD = 22, "
        "ALIQIVA = 'IVA 22%', PERC_IVA = 22, PERC_IND = 10, VALUTA = 'DOLLARO USA', CODICE_PAG = 3, BOLLI = 2, "
        "VIRT_CHECK = 0, VARIE = 1.5, INCASSO = 2, PCPART = 'C01', RITENUTA = 0, ESTERO = 0, NAZIONE = ' ITALIA ', "
        "ZONA = 2, GESTPART = 1, ANNOTAZ = 'FATTURARE A FINE MESE', ISO = 'IT', CEE = 1, CODCAUSRIT = 'A', "
        "CODICE_MRC = 4, GRUPPO_MRC = 'G', COSTOORA = 45, COSTOTRASF = 30, OREMINFATT = 2, SOGGCONAI = 1, "
        "ESENCONAI = 50, VETTORE1 = 'TRASPORTI CAVAGNINI SRL', VETTORE2 = '25038 ROVATO (BS)', "
        "VETTORE3 = 'ALBO BS/4471829/N', TIPODOC = 'TD01', PREFATTURA = 1, AUTOFATT = 1, CODICE_CAUS = 30, "
        "PART_IVA = ' 18101110171 '";
    // %1 takes the field list as text, while $1 stays in the SQL as a bound parameter for the
    // code. ULTVEND is cut out here and set by the next statement, so the customer ends with the
    // whole list.
    exec(QString("UPDATE clienti.tbClienti SET %1 WHERE CODICE = $1").arg(fields).remove("ULTVEND = 1, "), {cliente});
    exec("UPDATE clienti.tbClienti SET ULTVEND = 1 WHERE CODICE = $1", {cliente});
    QString f = fields;
    // The supplier is written without ULTVEND and the two agent codes. remove() needs the exact
    // opening text of the list, so reordering the first three fields above would leave them in the
    // supplier's update.
    f.remove("ULTVEND = 1, CODICE_AG = 1, CODICE_AG1 = 2, ");
    exec(QString("UPDATE clienti.tbFornitori SET %1 WHERE CODICE = $1").arg(f), {fornitore});
    // One cause for each side: 30 with type S for customers, 31 with type C and CNT 1 for
    // suppliers. The delivery note and the goods-received note read these values back from their
    // heads.
    exec("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN, CNT) VALUES "
         "(30, ' VENDITA CLIENTI ', 'S', 'C', 0), (31, 'CARICO DA FORNITORE', 'C', 'F', 1)");
    // Has to follow the shared update, which gave the supplier cause 30 as well; run earlier, it
    // would be overwritten and the goods-received note would no longer find 31.
    exec("UPDATE clienti.tbFornitori SET CODICE_CAUS = 31 WHERE CODICE = $1", {fornitore});
    // Figures that belong to the configuration and not to the party. The sales invoice is expected
    // to show them in its head, while the order and the credit note leave RITACC Null.
    exec("UPDATE anni.tbConf SET INTEGRAT = 4, RITACC = 20, RITIMP = 50, ENASARCO = 8.5, TIPOCAUSRIT = 'A'");
    GestConai = true;
  }

  // Picks a party for a caller code and confirms.
  void conferma(const QString& kind, const QString& code, int party, const std::function<void(frmSeekCF*)>& before = {}) {
    // The order inside the picker matters: the party is chosen first, then the optional hook acts
    // on the picker with that party shown, and Conferma() comes last. The outcome is left in
    // lastState and in the head.
    scegli(kind, code, [&](frmSeekCF* p) {
      suCodice(p, party);
      // The hook is empty by default, and calling an empty std::function throws, hence the test.
      if (before) before(p);
      p->Conferma();
    });
  }

  // Uses EXPECT and not ASSERT, so one run lists every field that differs instead of stopping at
  // the first. Fields missing from the list are not checked at all.
  void controlla(const Campi& expected) {
    for (const auto& [field, want] : expected) {
      const QVariant got = head(field);
      EXPECT_TRUE(uguale(got, want)) << field.toStdString() << ": got '" << got.toString().toStdString() << "' want '"
                                     << want.toString().toStdString() << "'";
    }
  }

  // Codes of the prepared customer and supplier, filled in by SetUp.
  int cliente = 0, fornitore = 0;
};

// What every main-party copy writes from the party fixed above.
Campi identita(const QString& name, int code) {
  // The second party is expected cleared to 0 and to an empty string, not to Null, so a copy that
  // merely skipped these fields on a new head would be noticed.
  return {{"CODICE_CF", code},
          {"NOMIN_CF", name},
          {"PARTIVA_CF", "18101110171"},
          {"CODICE_CF1", 0},
          {"NOMIN_CF1", ""},
          {"SEDEAMM", 0}};
}

TEST_F(CopiaDocTest, ACustomerOrderTakesTheCustomersDataFieldByField) {
  // The head starts with an old second party, 99 and a name, so that the 0 and "" expected below
  // prove a real clearing and not just untouched fields.
  documento("Sei", "MOVIMENT", "tbMovOC", {{"CODICE_CF1", 99}, {"NOMIN_CF1", "VECCHIA DESTINAZIONE"}});
  conferma("C", "6", cliente);
  EXPECT_EQ(lastState, frmSeekCF::Chiusa);
  Campi want = identita("OFFICINE MECCANICHE BRESCIANE SRL", cliente);
  // The Null rows count as much as the others: TELEFONO, NAZIONE, ZONA and TIPODOC are filled on
  // the party, yet an order must not take them. CAMBIO and NUMDEC are not among the party fields
  // set in SetUp; they accompany its currency.
  want += Campi{
      // addresses
      {"INDIRIZ_CF", "VIA SAN POLO 210"}, {"LOCALIT_CF", "BRESCIA"}, {"PROVINC_CF", "BS"}, {"CAP_CF", "25134"},
      {"INDIRIZ_CF1", ""}, {"LOCALIT_CF1", ""}, {"PROVINC_CF1", ""}, {"CAP_CF1", ""}, {"PARTIVA_CF1", ""},
      // agents and commercial conditions
      {"ULTVEND", 1}, {"CODICE_AG", 1}, {"CODICE_AG1", 2}, {"FORZALIQ", 1}, {"SCONTO", 5}, {"SCONTO1", 2.5},
      {"FATTMAGG", 1.1}, {"FATMLT", 1.2}, {"PREZZ_LIST", "3"}, {"RICARSCON", 1},
      // terms
      {"RESA", "FRANCO DESTINO"}, {"GARANZIA", "24 MESI"}, {"TRASPMEZZ", "VETTORE"}, {"PORTO", "FRANCO"},
      {"VAR1", "CONSEGNA AL MATTINO"}, {"PERS_RIF", "SIG. BONOMI"}, {"FAX", "030 2313451"}, {"SPEDIZIONE", "CORRIERE"},
      {"TELEFONO", QVariant()}, {"CF_CAUS", QVariant()},
      // bank, language, VAT
      {"ABI", "03069"}, {"CAB", "11200"}, {"BANCAINC", "BANCA INTESA BRESCIA"}, {"LINGUART", "INGLESE"},
      {"ALIQCOD", 22}, {"ALIQIVA", "IVA 22%"}, {"PERC_IVA", 22}, {"PERC_IND", 10},
      // currency
      {"VALUTA", "DOLLARO USA"}, {"CAMBIO", 1.08}, {"NUMDEC", 2},
      // payment: three instalments charged at 2.00 each
      {"CODICE_PAG", 3}, {"TIPO", "RI.BA. 30-60-90 GG D.F.F.M."}, {"INCASSO", 6}, {"BOLLI", 2}, {"VARIE", 1.5},
      {"PCPART", "C01"}, {"RITENUTA", 0},
      // withholding: not an invoice
      {"RITACC", QVariant()}, {"ENASARCO", QVariant()},
      // tax position
      {"ESTERO", 0}, {"NAZIONE", QVariant()}, {"ZONA", QVariant()}, {"GESTPART", 1}, {"ANNOTAZ", "FATTURARE A FINE MESE"},
      {"CEE", 1}, {"CODCAUSINT", 1}, {"CODCAUSRIT", "A"}, {"CODICE_MRC", 4}, {"GRUPPO_MRC", "G"},
      {"COSTOORA", 45}, {"COSTOTRASF", 30}, {"OREMINFATT", 2},
      // carrier lines of the party
      {"VETTORE1", "TRASPORTI CAVAGNINI SRL"}, {"VETTORE2", "25038 ROVATO (BS)"}, {"VETTORE3", "ALBO BS/4471829/N"},
      // packaging levy
      {"SOGGCONAI", 1}, {"ESENCONAI", 50},
      // not for orders
      {"AUTOFATT", 0}, {"TIPODOC", QVariant()}, {"PREFATTURA", 0}};
  controlla(want);
  // Not saved: the order saves its head itself.
  EXPECT_EQ(value("SELECT CODICE_CF FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {headKey}), QVariant());
  // The order has a collection charge of 6 in its head, but leaves nothing to be written to the
  // party at its save, unlike the invoices in the next test.
  EXPECT_TRUE(callers.back()->pending.empty());
}

// Each family of callers, against what its steps write and leave.
TEST_F(CopiaDocTest, EachFamilyOfCallersTakesItsOwnFields) {
  // Each row gives the caller code and party kind passed to the picker, then the form key, catalog
  // and table of the head to open. Its want list holds only the fields that tell the family apart;
  // the code, the name and the currency are checked in the loop for all rows.
  const struct {
    const char* name;
    const char* code;
    const char* kind;
    const char* key;
    const char* catalog;
    const char* table;
    Campi want;
  } cases[] = {
      {"quote", "5", "C", "Cinque", "MOVIMENT", "tbMovPR",
       {{"ULTVEND", 1}, {"RICARSCON", 1}, {"PERS_RIF", "SIG. BONOMI"}, {"SPEDIZIONE", "CORRIERE"}, {"COSTOORA", 45},
        {"VETTORE1", "TRASPORTI CAVAGNINI SRL"}, {"SOGGCONAI", 1}, {"TIPODOC", QVariant()}, {"CODICE_CAUS", QVariant()}}},
      {"supplier order", "7", "F", "Sette", "MOVIMENT", "tbMovOF",
       {{"CODICE_CF", 0 /* replaced below */}, {"CODICE_AG", QVariant()}, {"ULTVEND", 0}, {"RICARSCON", 0},
        {"PERS_RIF", "SIG. BONOMI"}, {"COSTOORA", 45}, {"VETTORE1", "TRASPORTI CAVAGNINI SRL"}, {"SOGGCONAI", 0}}},
      {"delivery note", "12", "C", "Dodici", "BOLLE", "tbMov24",
       {{"CF_CAUS", "C"}, {"CODICE_CAUS", 30}, {"DESC_CAUS", "VENDITA CLIENTI"}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"},
        {"PERS_RIF", QVariant()}, {"SPEDIZIONE", QVariant()}, {"RICARSCON", 1}, {"COSTOORA", QVariant()},
        {"VETTORE1", "TRASPORTI CAVAGNINI SRL"}, {"SOGGCONAI", 1}}},
      {"goods-received note", "8", "F", "Otto", "BOLLE", "tbMovCar24",
       {{"CODICE_CAUS", 31}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"CNT", 1}, {"RICARSCON", 0}, {"CF_CAUS", QVariant()},
        {"VETTORE1", "TRASPORTI CAVAGNINI SRL"}, {"SOGGCONAI", 0}}},
      {"sales invoice", "10", "C", "Dieci", "FATTURE", "tbMovFV24",
       {{"INTEGRAT", 4}, {"RITACC", 20}, {"RITIMP", 50}, {"ENASARCO", 8.5}, {"TIPOCAUSRIT", "A"}, {"RICARSCON", 1},
        {"PERS_RIF", QVariant()}, {"SPEDIZIONE", QVariant()}, {"TIPODOC", "TD01"}, {"AUTOFATT", 0}, {"INCASSO", 6},
        {"VETTORE1", QVariant()}, {"COSTOORA", QVariant()}, {"SOGGCONAI", 1}}},
      {"purchase invoice", "11", "F", "Undici", "FATTURE", "tbMovFA24",
       {{"PREFATTURA", 1}, {"RICARSCON", 0}, {"AUTOFATT", 1}, {"TIPODOC", QVariant()}, {"RITACC", QVariant()},
        {"CODICE_AG", QVariant()}, {"SOGGCONAI", 0}}},
      {"credit note", "14", "C", "Quattordici", "FATTURE", "tbMovNA24",
       {{"ULTVEND", 0}, {"CODICE_AG", 1}, {"TIPODOC", "TD01"}, {"RITACC", QVariant()}, {"PERS_RIF", QVariant()},
        {"SOGGCONAI", 1}}},
      {"warehouse movement", "2", "C", "Due", "MOVIMENT", "tbMov24",
       {{"RICARSCON", 1}, {"PERS_RIF", QVariant()}, {"SPEDIZIONE", QVariant()}, {"VETTORE1", QVariant()}, {"SOGGCONAI", 1}}},
      {"job order", "3000", "C", "Tremila", "MOVIMENT", "tbMovPR",
       {{"PERS_RIF", "SIG. BONOMI"}, {"FAX", "030 2313451"}, {"TELEFONO", "030 2313450"}, {"SPEDIZIONE", "CORRIERE"},
        {"NAZIONE", "ITALIA"}, {"ZONA", 2}, {"TIPO", "RI.BA. 30-60-90 GG D.F.F.M."}, {"INCASSO", 6},
        {"CODICE_MRC", 4}, {"COSTOORA", QVariant()}, {"VETTORE1", QVariant()}, {"SOGGCONAI", 0}}},
      {"contract", "6001", "C", "Seicento", "MOVIMENT", "tbMovPR",
       {{"ULTVEND", 0}, {"CODICE_AG", 1}, {"SCONTO", QVariant()}, {"PREZZ_LIST", "1"}, {"RESA", "FRANCO DESTINO"},
        {"TELEFONO", "030 2313450"}, {"SPEDIZIONE", QVariant()}, {"ABI", QVariant()}, {"ALIQCOD", QVariant()},
        {"VALUTA", "DOLLARO USA"}, {"TIPO", "RI.BA. 30-60-90 GG D.F.F.M."}, {"INCASSO", 6}, {"NAZIONE", "ITALIA"},
        {"GESTPART", 1 /* the head's default */}, {"ANNOTAZ", QVariant()}, {"COSTOORA", 45}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with just the main form in the collection, so a caller opened for the
    // previous family cannot be taken for the current one.
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    documento(c.key, c.catalog, c.table, {{"TOTXXX", 500}});
    // The kind decides both which prepared party is picked and, further down, which name and which
    // party table are expected.
    const bool supplierKind = QString(c.kind) == "F";
    const int party = supplierKind ? fornitore : cliente;
    conferma(c.kind, c.code, party);
    EXPECT_EQ(head("CODICE_CF").toInt(), party);
    EXPECT_EQ(head("NOMIN_CF").toString(), supplierKind ? QString("ACCIAI SPECIALI LOMBARDI SPA") : QString("OFFICINE MECCANICHE BRESCIANE SRL"));
    EXPECT_TRUE(uguale(head("VALUTA"), "DOLLARO USA"));
    Campi want;
    // Drops the placeholder code of the supplier order row; the real code has already been
    // compared with the chosen party above.
    for (const auto& w : c.want)
      if (w.first != "CODICE_CF") want << w;
    controlla(want);
    // Invoices carry the month of their collection charge to the party, at their save.
    const bool invoice = QString(c.code) == "10" || QString(c.code) == "11";
    // ASSERT here, because the lines below read pending[0], which does not exist when the list is
    // empty.
    ASSERT_EQ(callers.back()->pending.size(), invoice ? 1u : 0u);
    if (invoice) {
      // The key is the month followed by the year, so 032024 is March 2024. It has the same form
      // as MESERIBA on the party.
      EXPECT_EQ(callers.back()->pending[0].monthKey, QString("032024"));
      EXPECT_EQ(callers.back()->pending[0].code, party);
      EXPECT_EQ(callers.back()->pending[0].table, supplierKind ? QString("tbFornitori") : QString("tbClienti"));
    }
  }
}

// The first pass fills the main party and clears the second; the answer to the question then
// decides whether a second pass fills the second party from the other address.
TEST_F(CopiaDocTest, ASecondAddressThatIsNotTheOfficeAsksBeforeFillingTheSecondParty) {
  const int zanardi = customer("CARPENTERIA METALLICA ZANARDI");
  for (int answer : {vbYes, vbNo}) {
    SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    // An old second party is put in the head so that the No case can show it is cleared even when
    // nothing replaces it.
    documento("Sei", "MOVIMENT", "tbMovOC", {{"CODICE_CF1", 7}, {"NOMIN_CF1", "VECCHIA"}, {"INDIRIZ_CF1", "VIA VECCHIA"}});
    // Queued before confirming, with the text the box must show. The question comes up inside
    // Conferma(), when the test can no longer step in.
    boxes->answer(answer, msg(202));
    conferma("C", "6", zanardi);
    EXPECT_EQ(head("NOMIN_CF").toString(), QString("CARPENTERIA METALLICA ZANARDI SNC"));
    // The second party's code stays 0 for both answers: the second address is another site of the
    // same customer, so only its name, address and VAT number are copied.
    EXPECT_EQ(head("CODICE_CF1").toInt(), 0);
    EXPECT_EQ(head("SEDEAMM").toInt(), 0);
    if (answer == vbYes) {
      controlla({{"NOMIN_CF1", "CARPENTERIA METALLICA ZANARDI - STABILIMENTO 2"}, {"INDIRIZ_CF1", "VIA DELLE CAVE 3"},
                 {"LOCALIT_CF1", "PIAN CAMUNO"}, {"PROVINC_CF1", "BS"}, {"CAP_CF1", "25040"}, {"PARTIVA_CF1", "99906080173"}});
    } else {
      // Cleared by the first pass, and left so.
      controlla({{"NOMIN_CF1", ""}, {"INDIRIZ_CF1", ""}, {"LOCALIT_CF1", ""}, {"PARTIVA_CF1", ""}});
    }
  }
}

// No answer is queued, since no question is expected. The office goes into the second party with
// code 0 as in the previous test, and SEDEAMM 1 is what marks it as the administrative office.
TEST_F(CopiaDocTest, AnInvoiceTakesTheAdministrativeOfficeWithoutAsking) {
  const int ail = customer("AUTOMAZIONI INDUSTRIALI LOMBARDE");
  documento("Dieci", "FATTURE", "tbMovFV24");
  conferma("C", "10", ail);
  controlla({{"CODICE_CF", ail}, {"NOMIN_CF", "AUTOMAZIONI INDUSTRIALI LOMBARDE SPA"}, {"LOCALIT_CF", "SEGRATE"},
             {"SEDEAMM", 1}, {"CODICE_CF1", 0}, {"NOMIN_CF1", "AUTOMAZIONI INDUSTRIALI LOMBARDE SPA"},
             {"INDIRIZ_CF1", "VIA MONTE NAPOLEONE 8"}, {"LOCALIT_CF1", "MILANO"}, {"CAP_CF1", "20121"},
             {"PROVINC_CF1", "MI"}, {"PARTIVA_CF1", "25792400159"}});
}

TEST_F(CopiaDocTest, WithOtherSitePressedTheMainAddressIsTheSecondOne) {
  const int zanardi = customer("CARPENTERIA METALLICA ZANARDI");
  documento("Sei", "MOVIMENT", "tbMovOC");
  // The button is pressed after the party is chosen and before confirming. The code remains the
  // customer's own, the main address comes from the second site, and the second party stays empty
  // with no question asked.
  conferma("C", "6", zanardi, [](frmSeekCF* p) { p->ActiveBar21->Bands("Principale")->Tools("Altra Sede")->Click(); });
  controlla({{"CODICE_CF", zanardi}, {"NOMIN_CF", "CARPENTERIA METALLICA ZANARDI - STABILIMENTO 2"},
             {"INDIRIZ_CF", "VIA DELLE CAVE 3"}, {"LOCALIT_CF", "PIAN CAMUNO"}, {"PARTIVA_CF", "99906080173"},
             {"NOMIN_CF1", ""}, {"CODICE_CF1", 0}});
}

// MESERIBA on the party holds the last month charged. The copy compares it with the document's
// month to decide the charge, and only hands the new month to the caller as a pending write, to be
// made when the invoice is saved.
TEST_F(CopiaDocTest, MonthlyReceiptsChargeCollectionOnceAMonthAndMarkItWhenSaved) {
  const int pezzotti = customer("MECCANICA FRATELLI PEZZOTTI");  // RBCUMUL, INCASSO 2.50, payment 2 (one instalment, TP 1)
  const struct {
    // The month already on the party before the copy. With 032024, the document's own month, the
    // charge is 0; with 022024 it is due again, one instalment at 2.50.
    const char* month;
    double incasso;
  } cases[] = {{"032024", 0}, {"022024", 2.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    exec("UPDATE clienti.tbClienti SET MESERIBA = $1 WHERE CODICE = $2", {c.month, pezzotti});
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    FakeCaller* doc = documento("Dieci", "FATTURE", "tbMovFV24");
    conferma("C", "10", pezzotti);
    EXPECT_DOUBLE_EQ(head("INCASSO").toDouble(), c.incasso);
    // The party's month is written with the invoice, not before.
    EXPECT_EQ(value("SELECT MESERIBA FROM clienti.tbClienti WHERE CODICE = $1", {pezzotti}).toString(), QString(c.month));
    // A pending month is left in both cases, even when the charge came out as 0.
    ASSERT_EQ(doc->pending.size(), 1u);
    // Plays the part of the invoice's save on a connection of its own: the head and the party's
    // month are written in one transaction, so neither can be stored without the other.
    auto saver = connect("FATTURE");
    saver->BeginTrans();
    db::Recordset rs;
    rs.Open(QString("SELECT * FROM tbMovFV24 WHERE NUMERO_DOC = %1").arg(headKey), *saver);
    // Only the party code and the charge are carried over from the edited head, enough to stand
    // for a saved invoice in this test.
    rs.SetValue("CODICE_CF", head("CODICE_CF"));
    rs.SetValue("INCASSO", head("INCASSO"));
    rs.Update();
    Errore errore;
    // Receives the connection that has the open transaction, so the month is committed or undone
    // together with the head. A result of 0 means success.
    EXPECT_EQ(ScriviMeseRiba(*saver, doc->pending[0], errore), 0);
    saver->CommitTrans();
    // Read after the commit. The first case finds the month it already had; the second has moved
    // from 022024 to 032024.
    EXPECT_EQ(value("SELECT MESERIBA FROM clienti.tbClienti WHERE CODICE = $1", {pezzotti}).toString(), QString("032024"));
  }
  // An invoice whose head is never saved leaves the party as it was.
  exec("UPDATE clienti.tbClienti SET MESERIBA = '012024' WHERE CODICE = $1", {pezzotti});
  CollForm.Clear();
  CollForm.Add(main, "Zero");
  FakeCaller* doc = documento("Dieci", "FATTURE", "tbMovFV24");
  conferma("C", "10", pezzotti);
  // Drops the edited head without calling ScriviMeseRiba, so the pending month is discarded with
  // the caller and the party still shows 012024.
  doc->DatMov()->Recordset()->CancelUpdate();
  EXPECT_EQ(value("SELECT MESERIBA FROM clienti.tbClienti WHERE CODICE = $1", {pezzotti}).toString(), QString("012024"));
}

// The prepared customer pays 2.00 for each instalment. Payment 3 has three, giving 6; payment 2
// has one, giving 2; payments 4 and 1 have TP 0 and are not charged.
TEST_F(CopiaDocTest, TheCollectionChargeCountsTheInstalmentsOfItsPayment) {
  const struct {
    int payment;
    double incasso;
  } cases[] = {{3, 6}, {2, 2}, {4, 0}, {1, 0}};  // TP 1 with 3 and 1 instalments; TP 0
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payment);
    exec("UPDATE clienti.tbClienti SET CODICE_PAG = $1 WHERE CODICE = $2", {c.payment, cliente});
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    documento("Sei", "MOVIMENT", "tbMovOC");
    conferma("C", "6", cliente);
    EXPECT_DOUBLE_EQ(head("INCASSO").toDouble(), c.incasso);
    // The payment code is copied in every case, also where no charge results.
    EXPECT_EQ(head("CODICE_PAG").toInt(), c.payment);
  }
}

// The three choices are made on the same open document, with no clearing in between, because each
// one has to know what the previous carrier added to SPEDIZ.
TEST_F(CopiaDocTest, TheCarrierSetsItsLinesAndItsChargeOnce) {
  const int cavagnini = supplier("TRASPORTI CAVAGNINI");
  const int ghidini = supplier("AUTOTRASPORTI FRATELLI GHIDINI");
  // A fixed part of 10 and a percentage of 2, the latter taken on the head's TOTXXX.
  exec("UPDATE clienti.tbFornitori SET VETTSPFIS = 10, VETTSPPER = 2 WHERE CODICE = $1", {cavagnini});
  documento("Sei", "MOVIMENT", "tbMovOC", {{"TOTXXX", 500}, {"SPEDIZ", 7}});
  // 10 + 2% of 500 on top of the 7 already charged.
  conferma("V", "6666", cavagnini);
  EXPECT_DOUBLE_EQ(head("SPEDIZ").toDouble(), 27);
  // VETTORE1 has the first 15 characters of the name, two blanks and the street, so CAVAGNINI is
  // cut to CAVAG. VETTORE3 joins VAT number, telephone and register entry and is cut at 80
  // characters. The main party's code is not touched.
  controlla({{"VETTORE1", "TRASPORTI CAVAG  VIA DELLA FERROVIA 17"},
             {"VETTORE2", "25038 ROVATO (BS)"},
             {"VETTORE3", QString(msg(1121) + " 81738080175  " + msg(1122) + " 030 7241588  " + msg(1123) +
                                  " ALBO AUTOTRASPORTATORI BS/4471829/N").left(80)},
             {"CODICE_CF", QVariant()}});
  // Chosen again, the charge is the same, not added twice.
  conferma("V", "6666", cavagnini);
  // Adding without first taking off the earlier charge would give 47: 27 plus another 20.
  EXPECT_DOUBLE_EQ(head("SPEDIZ").toDouble(), 27);
  // Another carrier replaces the first one's charge.
  conferma("V", "6666", ghidini);
  // This is the 7 present at the start plus 28 for the new carrier. With the first carrier's 20
  // still inside it would be 55.
  EXPECT_DOUBLE_EQ(head("SPEDIZ").toDouble(), 35);
  EXPECT_TRUE(head("VETTORE1").toString().startsWith("AUTOTRASPORTI F"));
}

// Caller 666 writes the fields ending in CF1 and caller 66666 those ending in CF2. All three
// choices work on one head, so each check also shows what the earlier choices left there.
TEST_F(CopiaDocTest, SecondAndThirdPartiesTakeTheShownAddress) {
  const int zanardi = customer("CARPENTERIA METALLICA ZANARDI");
  const int ail = customer("AUTOMAZIONI INDUSTRIALI LOMBARDE");
  documento("Sei", "MOVIMENT", "tbMovOC", {{"CODICE_CF", cliente}});
  conferma("C", "666", ail);
  // Unlike the second pass of a main party, a directly chosen second party does give its code to
  // CODICE_CF1. The main customer's code stays as it was.
  controlla({{"CODICE_CF", cliente}, {"CODICE_CF1", ail}, {"NOMIN_CF1", "AUTOMAZIONI INDUSTRIALI LOMBARDE SPA"},
             {"INDIRIZ_CF1", "VIA GIUSEPPE DI VITTORIO 31"}, {"CAP_CF1", "20090"}, {"LOCALIT_CF1", "SEGRATE"},
             {"PROVINC_CF1", "MI"}, {"PARTIVA_CF1", "25792400159"}, {"SEDEAMM", 1}});
  // The third party, from its second address: no code, no office mark.
  conferma("C", "66666", zanardi, [](frmSeekCF* p) { p->ActiveBar21->Bands("Principale")->Tools("Altra Sede")->Click(); });
  // SEDEAMM is still 1 from the previous choice: the third party neither sets nor resets it.
  controlla({{"CODICE_CF2", QVariant()}, {"NOMIN_CF2", "CARPENTERIA METALLICA ZANARDI - STABILIMENTO 2"},
             {"LOCALIT_CF2", "PIAN CAMUNO"}, {"PARTIVA_CF2", "99906080173"}, {"SEDEAMM", 1}});
  // A private customer without VAT number gives its fiscal code.
  conferma("C", "666", customer("ESPOSITO"));
  // With a customer that has no administrative office shown, the mark left by the earlier second
  // party goes back to 0.
  controlla({{"PARTIVA_CF1", "SPSCML72C15B157B"}, {"SEDEAMM", 0}});
}

// The same message appears for both documents. The quote goes on and the picker closes; the order
// stops, the picker stays open for another choice, and no edit is started on the head.
TEST_F(CopiaDocTest, ASuspendedCustomerIsTakenByAQuoteButNotByAnOrder) {
  const int rizzi = customer("IDROTERMICA RIZZI");
  documento("Cinque", "MOVIMENT", "tbMovPR");
  boxes->answer(vbOK, msg(203));
  conferma("C", "5", rizzi);
  EXPECT_EQ(lastState, frmSeekCF::Chiusa);
  EXPECT_EQ(head("CODICE_CF").toInt(), rizzi);
  documento("Sei", "MOVIMENT", "tbMovOC");
  boxes->answer(vbOK, msg(203));
  conferma("C", "6", rizzi);
  EXPECT_EQ(lastState, frmSeekCF::Aperta);
  EXPECT_TRUE(head("CODICE_CF").isNull());
  EXPECT_EQ(callers.back()->DatMov()->Recordset()->EditMode(), db::adEditNone);
}

// A copy that fails half-way leaves the head as it was.
TEST_F(CopiaDocTest, ACopyIsAppliedWholeOrNotAtAll) {
  // A head without one of the fields the copy writes late (SEDEAMM, after most of the others).
  documento("Sei", "MOVIMENT", "tbMovOC", {{"CODICE_CF", 0}, {"NOMIN_CF", "PRIMA"}});
  // Builds the column list from the database catalogue, so the reduced head keeps pace with the
  // table. The names are compared in lower case because PostgreSQL folds unquoted identifiers that
  // way.
  const QString columns = value("SELECT string_agg(column_name, ', ' ORDER BY ordinal_position) FROM information_schema.columns "
                                "WHERE table_schema = 'moviment' AND table_name = 'tbmovoc' AND column_name <> 'sedeamm'")
                              .toString();
  auto small = std::make_shared<db::Recordset>();
  small->Open(QString("SELECT %1 FROM tbMovOC WHERE NUMERO_DOC = %2").arg(columns).arg(headKey), InfoCatalogo("MOVIMENT"));
  // The caller now works on a head without SEDEAMM. The copy gets through the earlier fields and
  // fails when it reaches this one, which the queued message must name.
  callers.back()->DatMov()->SetRecordset(small);
  boxes->answer(vbOK, "SEDEAMM");
  conferma("C", "6", cliente);
  EXPECT_EQ(lastState, frmSeekCF::Aperta);
  // The edit begun by the copy must be gone, and not merely have its values put back, or a later
  // save could still write a half-filled head.
  EXPECT_EQ(small->EditMode(), db::adEditNone);
  EXPECT_EQ(small->Value("CODICE_CF").toInt(), 0);
  EXPECT_EQ(small->Value("NOMIN_CF").toString(), QString("PRIMA"));
  for (const char* f : {"INDIRIZ_CF", "ULTVEND", "SCONTO", "RESA", "VALUTA", "TIPO", "INCASSO"})
    EXPECT_TRUE(small->Value(f).isNull() || small->Value(f).toInt() == 0) << f;
  // The customer's currency would have brought 1.08, so a 1 here shows that the exchange rate was
  // undone too.
  EXPECT_DOUBLE_EQ(small->Value("CAMBIO").toDouble(), 1);

  // A currency that cannot be read closes the picker and writes nothing.
  CollForm.Remove("Sei");
  documento("Sei", "MOVIMENT", "tbMovOC");
  boxes->answer(vbOK, "GestValuteDoc");
  // Points the currency source at another catalog once the party is chosen, so that reading the
  // currencies fails during Conferma(). Here the picker closes, whereas after the missing field
  // above it stayed open.
  conferma("C", "6", cliente, [](frmSeekCF* p) { p->DatValut->SetConnectionString(InfoCatalogo("ARTICOLI")); });
  EXPECT_EQ(lastState, frmSeekCF::Chiusa);
  EXPECT_TRUE(head("CODICE_CF").isNull());
  EXPECT_EQ(callers.back()->DatMov()->Recordset()->EditMode(), db::adEditNone);

  // A head that was being edited keeps its own pending changes.
  auto& rs = *callers.back()->DatMov()->Recordset();
  // Setting a value opens an edit on the head before the picker is used. Undoing a failed copy
  // with a plain CancelUpdate would lose this note, so the copy has to tell its own changes from
  // those already pending.
  rs.SetValue("NOTE", "IN CORSO");
  boxes->answer(vbOK, "GestValuteDoc");
  conferma("C", "6", cliente, [](frmSeekCF* p) { p->DatValut->SetConnectionString(InfoCatalogo("ARTICOLI")); });
  EXPECT_EQ(rs.EditMode(), db::adEditInProgress);
  EXPECT_EQ(rs.Value("NOTE").toString(), QString("IN CORSO"));
  EXPECT_TRUE(rs.Value("CODICE_CF").isNull());
}

// The order has a row, so changing its party needs a confirmation, and after a Yes the new party
// must still agree with the order's price mode. A No and a refusal both leave the old party in
// place and the picker open.
TEST_F(CopiaDocTest, ReplacingThePartyOfADocumentWithRowsAsksAndChecks) {
  const int tornerai = customer("TORNERIA");
  const struct {
    const char* name;
    int answer;
    QString ricarscon;  // the order's price mode
    bool written;
    // Number of the message that refuses the change after the Yes; 0 means no further box is
    // expected.
    int refusal;
  } cases[] = {{"No", vbNo, "1", false, 0},
               {"Yes, another price mode", vbYes, "0", false, 198},
               {"Yes", vbYes, "1", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    FakeCaller* doc = documento("Sei", "MOVIMENT", "tbMovOC", {{"CODICE_CF", cliente}, {"NOMIN_CF", "OMB"},
                                                                {"RICARSCON", c.ricarscon.toInt()}, {"ALIQCOD", 22},
                                                                {"GESTPART", 1}});
    exec("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE) VALUES ($1, 'A1')", {headKey});
    // The row was inserted by SQL behind the open recordset, so the caller sees it only after a
    // refresh.
    doc->DatMovv()->Refresh();
    // The customer has no fiscal code: a warning.
    exec("UPDATE clienti.tbClienti SET COD_FISC = NULL, ALIQCOD = 10 WHERE CODICE = $1", {tornerai});
    // The answers are queued in the order the boxes appear: the warning on the fiscal code,
    // message 196, the question, and the refusal if there is one. The head has ALIQCOD 22 and the
    // new customer 10; the invoice test below sets no ALIQCOD in its head and gets no 196.
    boxes->answer(vbOK, msg(1007) + "!");
    boxes->answer(vbOK, msg(196));
    boxes->answer(c.answer, msg(197));
    if (c.refusal) boxes->answer(vbOK, msg(c.refusal));
    conferma("C", "6", tornerai);
    EXPECT_EQ(lastState, c.written ? frmSeekCF::Chiusa : frmSeekCF::Aperta);
    EXPECT_EQ(head("CODICE_CF").toInt(), c.written ? tornerai : cliente);
    EXPECT_EQ(head("NOMIN_CF").toString(), c.written ? QString("TORNERIA DI PRECISIONE MAFFEI SNC") : QString("OMB"));
  }
  // The service user is not asked.
  UtService = true;
  CollForm.Clear();
  CollForm.Add(main, "Zero");
  documento("Sei", "MOVIMENT", "tbMovOC", {{"CODICE_CF", cliente}, {"RICARSCON", 0}});
  exec("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE) VALUES ($1, 'A1')", {headKey});
  callers.back()->DatMovv()->Refresh();
  // No answers are queued, and the head has price mode 0, which was refused above with message
  // 198. For the service user the party is replaced all the same.
  conferma("C", "6", tornerai);
  EXPECT_EQ(head("CODICE_CF").toInt(), tornerai);
}

TEST_F(CopiaDocTest, AnInvoiceWithAPaidOpenItemKeepsItsParty) {
  // The open item carries document number 41 and is marked as paid; there is none for 42.
  exec("INSERT INTO anni.tbPartite (NUMDOC, DATADOC, SOGGETTO, NUMCAUS, PAGATO, LIQUID) VALUES (41, '150324', 0, 1, 1, 0)");
  const int tornerai = customer("TORNERIA");
  // The two invoices differ only in their number: 41 meets the paid item and keeps its customer,
  // 42 has no item and takes the new one.
  for (const auto& [number, written] : {std::pair{41, false}, std::pair{42, true}}) {
    SCOPED_TRACE(number);
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    documento("Dieci", "FATTURE", "tbMovFV24", {{"CODICE_CF", cliente}, {"NUMERO", number}, {"GESTPART", 1}, {"RICARSCON", 1}});
    exec("INSERT INTO fatture.tbMovvFV24 (NUMERO_DOC, CODICE) VALUES ($1, 'A1')", {headKey});
    callers.back()->DatMovv()->Refresh();
    boxes->answer(vbOK, msg(1007) + "!");
    boxes->answer(vbYes, msg(197));
    // Queued after the question, because the refusal comes only once the user has answered Yes.
    if (!written) boxes->answer(vbOK, msg(88));
    exec("UPDATE clienti.tbClienti SET ALIQCOD = 10 WHERE CODICE = $1", {tornerai});
    conferma("C", "10", tornerai);
    EXPECT_EQ(head("CODICE_CF").toInt(), written ? tornerai : cliente);
  }
}

}  // namespace
