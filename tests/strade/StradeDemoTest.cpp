// The commercial roads on the demo as shipped, as an office user takes them without
// editing anything first: a customer order delivered in part and then the rest, orders
// straight into a sales and an accompanying invoice with their registration and
// instalments, orders into warehouse movements, the order schedule's run over every
// open order, a supplier order received and invoiced, job orders invoiced.
//
// Every road is judged the same way: each line made is worth its quantity times the
// net unit price of the row it came from, read from the source rows before the road
// (the price chain of the row, or the row's value over its quantity where the price was
// typed), never 0 where the row had a price; the rows the road left alone keep their
// values, a row taken in part keeps the price of what remains; and the data health
// check reports nothing at the end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <cmath>

#include "accounting/engine/MdPNotaEvas.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdAvvio.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdInterruttori.h"
#include "documents/engine/MdGrigliaRighe.h"
#include "joborders/engine/MdEvasComm.h"
#include "joborders/engine/MdTotComm.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "stock/engine/MdStrati.h"
#include "tests/support/MotoreTest.h"
#include "tests/support/VerificaDati.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "warehouse/engine/MdEvasMov.h"
#include "warehouse/engine/MdEvasScad.h"
#include "warehouse/engine/MdPrdPO.h"

namespace morvo::test {
namespace {

// The date of the roads: after every document of the demo's year.
const char* const kData = "300626";

// A source row as it stood before the road.
struct Riga {
  qlonglong doc = 0, sqz = 0;
  QString codice, descrizione;
  double quantita = 0, valore = 0;
  double netto = 0;  // the net unit price the lines made from it are worth
  QString stato;     // the row's quantities, prices, marks and VAT, as text
  bool evasa = false;
  bool base = false;    // it has a base price
  bool catena = false;  // and its price chain gives back its value
};
using Righe = QHash<qlonglong, Riga>;

class StradeDemoTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    usaDemo();
    admin = connect();
    apriDizionario();
    // Signed in as the demo's office user, on the company's own switches.
    NomUtente = QStringLiteral("ADMIN").leftJustified(15, QLatin1Char(' '));
    DataLav = QLatin1String(kData);
    AnnoSfx = QStringLiteral("26");
    ListAnni = QStringList{QStringLiteral("2026"), QStringLiteral("2025")};
    FmtData = QStringLiteral("ddmmyy");
    StileData = 3;
    const std::shared_ptr<db::Connection> anni(connect("ANNI").release()), produz(connect("PRODUZ").release()),
        varie(connect("VARIE").release());
    const auto apri = [](const std::shared_ptr<db::Connection>& c, const CondizioneSql& q) {
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenParams(q.sql, q.params, c);
      if (rs->RecordCount() > 0) rs->MoveFirst();
      return rs;
    };
    QString passo;
    LeggiInterruttoriAnni(*apri(anni, InterruttoriAnni()), *apri(anni, InterruttoriAnni1()), passo);
    LeggiInterruttoriProduz(*apri(produz, InterruttoriProduz()), [](const QVariant&) {});
    const auto valuta = apri(anni, ValutaAnno(2026));
    if (valuta->RecordCount() > 0) {
      CodValuta = valuta->Value(QStringLiteral("VALUTACOD")).toInt();
      ValutaNome = valuta->Value(QStringLiteral("VALUTAPRDF")).toString();
    }
    NumDec = 2;
    const auto decimali = apri(varie, DecimaliValuta(CodValuta));
    if (decimali->RecordCount() > 0 && !decimali->Value(QStringLiteral("DECIMALI")).isNull())
      NumDec = decimali->Value(QStringLiteral("DECIMALI")).toInt();
    const auto iva = apri(varie, AliquotaIva(CnfIvaCod));
    if (iva->RecordCount() > 0) {
      PercIva = iva->Value(QStringLiteral("PERC_IVA")).toFloat();
      PercInd = iva->Value(QStringLiteral("PERC_IND")).toFloat();
    }
    ASSERT_TRUE(CnfPNota) << "the demo posts its invoices to the journal";
    ASSERT_EQ(test::VerificaDati(*connect("ARTICOLI"), "001", "26"), QString()) << "the demo as shipped";
  }
  void TearDown() override {
    QCoreApplication::processEvents();
    ConnDiz.reset();
    db::DrainPool();
    admin.reset();
    MotoreDbTest::TearDown();
  }

  QVariant valore(const QString& sql, const QVariantList& p = {}) const {
    const db::Result r = admin->execute(sql, p);
    return r.rows() && !r.isNull(0, 0) ? r.value(0, 0) : QVariant();
  }

  // The rows of `righe` (heads `testa`) that `dove` selects, as they stand: the net
  // unit price from the row's price chain (its base price in home currency through
  // its discounts, or its markup, the line value rounded once) where the chain gives
  // back the row's value, else the row's value over its quantity.
  // A job order that bills its actual values (PREVCONS) bills a working row's recorded
  // time at its recorded cost per hour.
  Righe fotografia(const QString& righe, const QString& testa, const QString& sconto, const QString& dove, const QVariantList& p = {},
                   bool tempi = false) const {
    const QString catena = QStringLiteral(
                               "CAST(COALESCE(NULLIF(r.VALUTA, 0), 1) AS numeric) * CAST(COALESCE(r.PREZZ_ACQU, 0) AS numeric) * "
                               "CASE WHEN %1 THEN (1 - CAST(COALESCE(r.SCON_RICAR, 0) AS numeric) / 100) * "
                               "(1 - CAST(COALESCE(r.SCONTO1, 0) AS numeric) / 100) * (1 - CAST(COALESCE(r.SCONTO2, 0) AS numeric) / 100) "
                               "ELSE 1 + CAST(COALESCE(r.SCON_RICAR, 0) AS numeric) / 100 END")
                               .arg(sconto);
    QStringList colonne;
    for (const char* c : {"QUANTITA", "QUANTITA1", "QUANTITA2", "VALUTA", "PREZZ_ACQU", "SCON_RICAR", "SCONTO1", "SCONTO2", "PREZZ_SCONT",
                          "PREZZ_VEND", "PREZZ_IVATO", "RUN", "ESCL", "CODICE_IVA", "ALIQCOD"})
      colonne << QStringLiteral("COALESCE(CAST(r.%1 AS text), '-')").arg(QLatin1String(c));
    const QString stato = colonne.join(QStringLiteral(", "));
    const db::Result q = admin->execute(
        QStringLiteral("SELECT r.NUMERO_DOC, r.SQZ, COALESCE(r.CODICE, ''), COALESCE(r.DESCRIZION, ''), COALESCE(r.QUANTITA, 0), "
                       "COALESCE(r.PREZZ_VEND, 0), "
                       "CASE %6 WHEN COALESCE(r.PREZZ_ACQU, 0) <> 0 AND round(CAST(COALESCE(r.QUANTITA, 0) AS numeric) * %3, 2) = "
                       "round(CAST(COALESCE(r.PREZZ_VEND, 0) AS numeric), 2) THEN %3 "
                       "WHEN COALESCE(r.QUANTITA, 0) <> 0 THEN CAST(COALESCE(r.PREZZ_VEND, 0) AS numeric) / CAST(r.QUANTITA AS numeric) "
                       "ELSE CAST(COALESCE(r.PREZZ_SCONT, 0) AS numeric) END, "
                       "concat_ws('/', %5), COALESCE(r.RUN, 0), COALESCE(r.PREZZ_ACQU, 0) <> 0, "
                       "round(CAST(COALESCE(r.QUANTITA, 0) AS numeric) * %3, 2) = round(CAST(COALESCE(r.PREZZ_VEND, 0) AS numeric), 2) "
                       "FROM %1 r JOIN %2 h ON h.NUMERO_DOC = r.NUMERO_DOC WHERE %4")
            .arg(righe, testa, catena, dove, stato,
                 tempi ? QStringLiteral("WHEN COALESCE(h.PREVCONS, 0) <> 0 AND r.TIPO = 'L' THEN round(CAST(r.COSTOCNS AS numeric) / "
                                        "NULLIF(CAST(r.TEMPOCNS AS numeric), 0), %1)")
                             .arg(CnfNumDecD)
                       : QString()),
        p);
    Righe out;
    for (int i = 0; i < q.rows(); ++i) {
      Riga r;
      r.doc = q.value(i, 0).toLongLong();
      r.sqz = q.value(i, 1).toLongLong();
      r.codice = q.text(i, 2).trimmed();
      r.descrizione = q.text(i, 3).trimmed();
      r.quantita = q.value(i, 4).toDouble();
      r.valore = q.value(i, 5).toDouble();
      r.netto = q.value(i, 6).toDouble();
      r.stato = q.text(i, 7);
      r.evasa = q.value(i, 8).toInt() != 0;
      r.base = q.value(i, 9).toBool();
      r.catena = q.value(i, 10).toBool();
      out.insert(r.sqz, r);
    }
    return out;
  }

  // The lines of document `numeroDoc` in `righe`, each against its source row (the
  // order row it names, else the row of `doc` of the same article and description):
  // worth quantity times that row's net unit price. What each source row gave.
  // (A job order's rows name no order row: by the order they name, article and description.)
  QHash<qlonglong, double> controllaRighe(const Righe& prima, const QString& righe, qlonglong numeroDoc, qlonglong doc = 0) const {
    QHash<qlonglong, double> prese;
    const db::Result q = admin->execute(
        QStringLiteral("SELECT COALESCE(NULLIF(btrim(CAST(RIFSQZ AS text)), ''), '0'), COALESCE(CODICE, ''), COALESCE(DESCRIZION, ''), "
                       "COALESCE(QUANTITA, 0), COALESCE(PREZZ_VEND, 0), SQZ, COALESCE(RIFOCF, 0) FROM %1 WHERE NUMERO_DOC = $1 "
                       "AND (COALESCE(NUMERO, 0) > 0 OR COALESCE(QUANTITA, 0) <> 0 OR COALESCE(PREZZ_VEND, 0) <> 0) ORDER BY SQZ")
            .arg(righe),
        {numeroDoc});
    EXPECT_GT(q.rows(), 0) << righe.toStdString() << " " << numeroDoc << ": no line";
    for (int i = 0; i < q.rows(); ++i) {
      const QString codice = q.text(i, 1).trimmed(), descrizione = q.text(i, 2).trimmed();
      const std::string linea = righe.toStdString() + " " + std::to_string(numeroDoc) + " line " + q.text(i, 5).toStdString() + " " +
                                codice.toStdString() + " " + descrizione.toStdString();
      qlonglong sqz = q.text(i, 0).toLongLong();
      if (!prima.contains(sqz)) {
        // the order the line names, else the document's source
        sqz = 0;
        for (const qlonglong ordine : {q.value(i, 6).toLongLong(), doc})
          for (const Riga& r : prima)
            if (sqz == 0 && ordine != 0 && r.doc == ordine && r.codice == codice && r.descrizione == descrizione) sqz = r.sqz;
      }
      if (sqz == 0) {
        ADD_FAILURE() << linea << ": from no source row";
        continue;
      }
      const Riga& r = prima[sqz];
      const double quantita = q.value(i, 3).toDouble(), importo = q.value(i, 4).toDouble();
      const double atteso = std::round(quantita * r.netto * 100) / 100;
      EXPECT_NEAR(importo, atteso, 0.001) << linea << ": " << quantita << " x " << r.netto;
      if (r.netto != 0 && quantita != 0) EXPECT_NE(importo, 0) << linea;
      prese[sqz] += quantita;
    }
    return prese;
  }

  // The source rows after the road: untouched ones as they were; one taken in part
  // keeps what remains at its net unit price. `dopo` the rows of `prima` read again.
  void controllaSorgente(const Righe& prima, const Righe& dopo, const QHash<qlonglong, double>& prese) const {
    for (const Riga& r : prima) {
      const std::string riga = "source row " + std::to_string(r.sqz) + " " + r.codice.toStdString() + " " + r.descrizione.toStdString();
      if (!dopo.contains(r.sqz)) {
        ADD_FAILURE() << riga << ": gone";
        continue;
      }
      const Riga& d = dopo[r.sqz];
      const double presa = prese.value(r.sqz);
      if (presa == 0) {
        EXPECT_EQ(d.stato, r.stato) << riga << ": untouched";
      } else if (!d.evasa && d.quantita > 0) {
        EXPECT_NEAR(d.quantita, r.quantita - presa, 1e-9) << riga;
        EXPECT_NEAR(d.valore, std::round(d.quantita * r.netto * 100) / 100, 0.001) << riga << ": what remains";
        if (r.netto != 0) EXPECT_NE(d.valore, 0) << riga << ": what remains";
      }
    }
  }

  void salute() const { EXPECT_EQ(test::VerificaDati(*connect("ARTICOLI"), "001", "26"), QString()); }

  // The order window's "Evasione" with the dialog's choices, its questions answered Yes
  // as the demo's user does.
  EsitoEvasDoc evadi(int sorgente, qlonglong numeroDoc, int opzione, const QString& rifDoc = QString()) const {
    RichiestaEvasDoc r;
    r.sorgente = sorgente;
    r.numeroDoc = numeroDoc;
    r.chiamante = sorgente == 6 ? QStringLiteral("Ordini Cliente") : QStringLiteral("Ordini Fornitore");
    r.opzione = opzione;
    r.data = r.dataReg = QLatin1String(kData);
    r.rifDoc = rifDoc;
    if (sorgente == 6 && opzione == 1) r.causa = 5;  // "VENDITA"
    r.posta = PostaEvasione;
    std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
    for (;;) {
      EsitoEvasDoc out;
      if (EvasDoc(*cn, ContestoDaGlobali(), r, out) == 0) return out;
      if (out.domanda == 246 || out.domanda == 249 || out.domanda == 76) {
        r.risposte.registra(out.domanda, true);
        continue;
      }
      ADD_FAILURE() << "fulfilment of " << numeroDoc << " option " << opzione << ": message " << out.rifiuto << " question "
                    << out.domanda << " " << (out.avvisi.join(" ") + out.errore.errore.description() + out.errore.sezione).toStdString();
      return out;
    }
  }

  // The quantity to deliver of an order's open row of article `codice`, typed in the
  // order's rows grid.
  void daEvadere(int kind, qlonglong numeroDoc, const QString& codice, double quantita) const {
    std::shared_ptr<db::Connection> cn(connect("MOVIMENT").release());
    db::Recordset testa;
    testa.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(kind == 6 ? "tbMovOC" : "tbMovOF"), {numeroDoc}, cn);
    const ColonneRighe& c = ColonneRighe::Ordini();
    const CondizioneSql q = RigheDocumentoPO(kind, numeroDoc);
    db::Recordset rows;
    rows.OpenParams(q.sql, q.params, cn);
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
      if (rows.Value(QStringLiteral("CODICE")).toString().trimmed() == codice && rows.Value(QStringLiteral("RUN")).toInt() == 0) break;
    ASSERT_FALSE(rows.Eof()) << codice.toStdString();
    IngressoCella in;
    in.colonna = c.consegna;
    in.testo = QString::number(quantita);
    in.codice = kind;
    in.ricarScon = testa.Value(QStringLiteral("RICARSCON")).toInt() != 0;
    for (;;) {
      EsitoCella out;
      const int esito = PrimaDiAggiornareCella(ContestoDaGlobali(), c, testa, rows, in, out);
      if (esito != 0 && out.domanda != 0) {
        in.risposte.registra(out.domanda, true);
        continue;
      }
      ASSERT_EQ(esito, 0) << out.errore.errore.description().toStdString();
      ASSERT_FALSE(out.annulla);
      rows.SetValue(c.campo(c.consegna), out.valore);
      break;
    }
    rows.Update();
  }

  // An invoice of the road: posted to the journal in a registration of its own, its
  // instalments making its total.
  void controllaFattura(const QString& testa, qlonglong numeroDoc, const char* lettera) const {
    const db::Result f = admin->execute(
        QStringLiteral("SELECT NUMERO, COALESCE(TOTXXX, 0) + COALESCE(TOTIVA, 0), NUMEROPROT, COALESCE(CODICE_PAG, 0) FROM %1 "
                       "WHERE NUMERO_DOC = $1")
            .arg(testa),
        {numeroDoc});
    ASSERT_EQ(f.rows(), 1);
    const double totale = f.value(0, 1).toDouble();
    EXPECT_GT(totale, 0) << testa.toStdString();
    EXPECT_GT(f.value(0, 2).toInt(), 0) << "protocol number";
    EXPECT_EQ(valore("SELECT count(*) FROM contabpn.tbPNota26 WHERE rtrim(CAST(NUMDOC AS text)) = $1 AND NUMPROT = $2 "
                     "AND COALESCE(FATTFORN, '') = ''",
                     {f.text(0, 0).trimmed(), f.value(0, 2)})
                  .toInt(),
              1)
        << "its registration";
    // a document without payment terms has no instalments (the demo's job orders name none)
    if (f.value(0, 3).toInt() != 0)
      EXPECT_NEAR(valore("SELECT sum(TOTXXX) FROM anni.tbSosp WHERE CNT = $1 AND NUMERO = $2", {QString::fromLatin1(lettera), f.value(0, 0)})
                    .toDouble(),
                totale, 0.005)
        << "its instalments";
  }

  std::unique_ptr<db::Connection> admin;
};

const char* const kRigheOC = "moviment.tbMovvOC";
const char* const kTestaOC = "moviment.tbMovOC";
const char* const kRigheOF = "moviment.tbMovvOF";
const char* const kTestaOF = "moviment.tbMovOF";

// An order of the demo into a document by the order window's "Evasione".
struct Strada {
  const char* nome;
  int sorgente;  // 6 customer order, 7 supplier order
  long ordine;
  int opzione;
  const char *testa, *righe;  // the document made
  const char* fattura;        // its instalments' letter; nullptr not an invoice
  bool resto;                 // after the rows to deliver, the rest of the order
};

const Strada kStrade[] = {
    // 20 of the 50 brackets and the 12 supports, the rollers left; then the rest
    {"OrderDeliveredInPartThenTheRest", 6, 940, 1, "bolle.tbMov26", "bolle.tbMovv26", nullptr, true},
    {"OrderIntoASalesInvoice", 6, 908, 2, "fatture.tbMovFV26", "fatture.tbMovvFV26", "V", false},
    {"OrderIntoAnAccompanyingInvoice", 6, 907, 4, "fatture.tbMovAC26", "fatture.tbMovvAC26", "A", false},
    // discounted rows, the frame and the transport
    {"DiscountedOrderIntoASalesMovement", 6, 4, 3, "moviment.tbMov26", "moviment.tbMovv26", nullptr, false},
    {"SupplierOrderIntoAPurchaseMovement", 7, 903, 1, "moviment.tbMov26", "moviment.tbMovv26", nullptr, false},
};

class StradaOrdineTest : public StradeDemoTest, public ::testing::WithParamInterface<Strada> {};

TEST_P(StradaOrdineTest, TheLinesAreWorthTheOrdersPricesAndTheDataStayWhole) {
  const Strada& s = GetParam();
  const QString righe = s.sorgente == 6 ? kRigheOC : kRigheOF, testa = s.sorgente == 6 ? kTestaOC : kTestaOF;
  const QString sconto = s.sorgente == 6 ? QStringLiteral("h.RICARSCON <> 0") : QStringLiteral("true");
  const QString dove = QStringLiteral("r.NUMERO_DOC = $1 AND COALESCE(r.NUMERO, 0) > 0");
  for (int giro = 0; giro < (s.resto ? 2 : 1); ++giro) {
    SCOPED_TRACE(giro == 0 ? "the rows to deliver" : "the rest");
    if (giro == 1) {
      const db::Result aperte = admin->execute(
          QStringLiteral("SELECT CODICE, QUANTITA FROM %1 WHERE NUMERO_DOC = $1 AND NUMERO > 0 AND COALESCE(RUN, 0) = 0").arg(righe),
          {qlonglong(s.ordine)});
      ASSERT_GT(aperte.rows(), 0);
      for (int i = 0; i < aperte.rows(); ++i) daEvadere(s.sorgente, s.ordine, aperte.text(i, 0).trimmed(), aperte.value(i, 1).toDouble());
    }
    const Righe prima = fotografia(righe, testa, sconto, dove, {qlonglong(s.ordine)});
    ASSERT_FALSE(prima.isEmpty());
    // the order's rows carry what the line entry writes: their price chain gives their value
    for (const Riga& r : prima)
      if (r.base && r.quantita > 0) EXPECT_TRUE(r.catena) << r.codice.toStdString() << " " << r.stato.toStdString();
    const EsitoEvasDoc out = evadi(s.sorgente, s.ordine, s.opzione, s.sorgente == 7 ? QStringLiteral("DDT 77") : QString());
    ASSERT_GT(out.numeroDoc, 0);
    const QHash<qlonglong, double> prese = controllaRighe(prima, s.righe, out.numeroDoc, s.ordine);
    controllaSorgente(prima, fotografia(righe, testa, sconto, dove, {qlonglong(s.ordine)}), prese);
    if (s.fattura) controllaFattura(QString::fromLatin1(s.testa), out.numeroDoc, s.fattura);
  }
  // taken whole, the order is fulfilled: its rows and its head marked
  bool tutto = true;
  for (const Riga& r : fotografia(righe, testa, sconto, dove, {qlonglong(s.ordine)})) tutto = tutto && r.evasa;
  const bool atteso = s.resto || s.ordine != 940;
  EXPECT_EQ(tutto, atteso);
  EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(RUNDOC, 0) FROM %1 WHERE NUMERO_DOC = $1").arg(testa), {qlonglong(s.ordine)}).toInt(),
            atteso ? 1 : 0);
  salute();
}

INSTANTIATE_TEST_SUITE_P(Strade, StradaOrdineTest, ::testing::ValuesIn(kStrade),
                         [](const ::testing::TestParamInfo<Strada>& i) { return std::string(i.param.nome); });

// The order schedule's "Evasione" over every open order of the demo, on one side:
// the customers' rows to deliver into delivery notes (one an order) or into job
// orders (one a customer and warehouse), the suppliers' into goods-received notes.
struct Scadenzario {
  const char* nome;
  int ocof;
  DestinazioneScad destinazione;
  ModoScad modo;
  const char *righe, *testa, *sconto, *fatte;
};
const Scadenzario kScadenzari[] = {
    {"CustomersIntoDeliveryNotes", 0, DestinazioneScad::Ddt, ModoScad::Ddt, kRigheOC, kTestaOC, "h.RICARSCON <> 0", "bolle.tbMovv26"},
    {"CustomersIntoJobOrders", 0, DestinazioneScad::Commessa, ModoScad::Ddt, kRigheOC, kTestaOC, "h.RICARSCON <> 0", "commesse.tbComm26"},
    {"SuppliersIntoGoodsReceivedNotes", 1, DestinazioneScad::DdtCarico, ModoScad::Ddt, kRigheOF, kTestaOF, "true", "bolle.tbMovvCar26"},
};

class ScadenzarioTest : public StradeDemoTest, public ::testing::WithParamInterface<Scadenzario> {};

TEST_P(ScadenzarioTest, TheRunOverEveryOrderPricesWhatItTakesAndWhatRemains) {
  const Scadenzario& l = GetParam();
  const QString dove = QStringLiteral("COALESCE(h.RUNDOC, 0) = 0 AND COALESCE(r.NUMERO, 0) > 0");
  const Righe prima = fotografia(l.righe, l.testa, l.sconto, dove);
  RichiestaEvasScad r;
  r.filtri.ocof = l.ocof;
  r.filtri.modo = l.modo;
  r.all = true;
  r.destinazione = l.destinazione;
  r.data = QLatin1String(kData);
  std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
  EsitoEvasScad piano;
  ASSERT_EQ(PreparaEvasScad(*cn, ContestoDaGlobali(), r, piano), 0) << piano.avvisi.join(" ").toStdString();
  ASSERT_GT(piano.documenti.size(), 1);
  EsitoEvasScad out;
  for (;;) {
    out = EsitoEvasScad{};
    if (EvasScadOrd(*cn, ContestoDaGlobali(), r, piano.documenti, out) == 0) break;
    ASSERT_NE(out.domanda, 0) << (out.fallito + " " + out.avvisi.join(" ") + out.errore.errore.description()).toStdString();
    r.risposte.registra(out.domanda, true);
  }
  ASSERT_EQ(out.documenti.size(), piano.documenti.size());
  QHash<qlonglong, double> prese;
  for (const DocumentoScad& d : out.documenti) {
    const QHash<qlonglong, double> p = controllaRighe(prima, QLatin1String(l.fatte), d.numeroDoc, d.righe.first().numeroDoc);
    for (auto i = p.begin(); i != p.end(); ++i) prese[i.key()] += i.value();
  }
  controllaSorgente(prima, fotografia(l.righe, l.testa, l.sconto, QStringLiteral("COALESCE(r.NUMERO, 0) > 0")), prese);
  salute();
}

INSTANTIATE_TEST_SUITE_P(Strade, ScadenzarioTest, ::testing::ValuesIn(kScadenzari),
                         [](const ::testing::TestParamInfo<Scadenzario>& i) { return std::string(i.param.nome); });

// Supplier order 904 received into a goods-received note, then the note invoiced: a
// purchase invoice at the order's prices, registered with the supplier's number.
TEST_F(StradeDemoTest, ASupplierOrderReceivedThenInvoiced) {
  const QString dove = QStringLiteral("r.NUMERO_DOC = $1 AND COALESCE(r.NUMERO, 0) > 0");
  const Righe ordine = fotografia(kRigheOF, kTestaOF, "true", dove, {904});
  const EsitoEvasDoc ddt = evadi(7, 904, 3, QStringLiteral("DDT 501"));
  ASSERT_GT(ddt.numeroDoc, 0);
  controllaSorgente(ordine, fotografia(kRigheOF, kTestaOF, "true", dove, {904}), controllaRighe(ordine, "bolle.tbMovvCar26", ddt.numeroDoc, 904));

  const Righe nota = fotografia("bolle.tbMovvCar26", "bolle.tbMovCar26", "true", dove, {ddt.numeroDoc});
  RichiestaEvasMov r;
  r.modo = 1;
  r.kindSorgente = 8;
  r.numeroDoc = ddt.numeroDoc;
  r.chiamante = QStringLiteral("D.D.T.");
  r.opzione = 1;
  r.data = r.dataReg = QLatin1String(kData);
  r.rifDoc = QStringLiteral("FT 2026/318");
  r.posta = PostaEvasione;
  r.totaliCommessa = [](db::Connection& cn, const ContestoDitta& d, const QString& anno, db::Recordset& t) {
    commesse::RicalcolaTotali(cn, d, commesse::TabelleDi(false, anno), t);
  };
  std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
  EsitoEvasMov fa;
  ASSERT_EQ(EvasMov(*cn, ContestoDaGlobali(), r, fa), 0)
      << (fa.avvisi.join(" ") + " " + fa.errore.errore.description() + " " + fa.errore.sezione).toStdString() << " " << fa.rifiuto;
  controllaRighe(nota, "fatture.tbMovvFA26", fa.numeroDoc, ddt.numeroDoc);
  // registered once, for the supplier, under the supplier's invoice number
  EXPECT_EQ(valore("SELECT count(*) FROM contabpn.tbPNota26 WHERE SOGGETTO = 1 AND CODICE_CF = 2 AND "
                   "'FT 2026/318' IN (rtrim(CAST(FATTFORN AS text)), rtrim(CAST(NUMDOC AS text)))")
                .toInt(),
            1);
  EXPECT_EQ(valore("SELECT RUNDOC FROM bolle.tbMovCar26 WHERE NUMERO_DOC = $1", {ddt.numeroDoc}).toInt(), 1);
  salute();
}

// The demo's open job orders invoiced from the job-order window: materials, workings
// and the rows typed on the grid, each at its value.
TEST_F(StradeDemoTest, JobOrdersIntoTheirInvoices) {
  const db::Result aperte = admin->execute(
      "SELECT h.NUMERO_DOC, h.DESCRIZIONE FROM commesse.tbCom26 h WHERE COALESCE(h.RUNDOC, 0) = 0 AND COALESCE(h.CODICE_CF, 0) <> 0 "
      "AND EXISTS (SELECT 1 FROM commesse.tbComm26 r WHERE r.NUMERO_DOC = h.NUMERO_DOC AND COALESCE(r.PREZZ_VEND, 0) <> 0) "
      "AND EXISTS (SELECT 1 FROM commesse.tbComm26 r WHERE r.NUMERO_DOC = h.NUMERO_DOC AND r.TIPO = 'V') ORDER BY 1");
  ASSERT_GT(aperte.rows(), 0);
  // the rows typed on the grid carry their currency factor as every new line does
  EXPECT_EQ(valore("SELECT count(*) FROM commesse.tbComm26 WHERE TIPO = 'V' AND VALUTA IS NULL").toInt(), 0);
  const QString dove = QStringLiteral("r.NUMERO_DOC = $1 AND COALESCE(r.ESCL, 0) = 0 AND COALESCE(r.RUN, 0) = 0 AND "
                                      "(COALESCE(r.QUANTITA, 0) <> 0 OR COALESCE(r.PREZZ_VEND, 0) <> 0)");
  for (int i = 0; i < aperte.rows(); ++i) {
    const qlonglong doc = aperte.value(i, 0).toLongLong();
    SCOPED_TRACE(aperte.text(i, 1).toStdString());
    const Righe prima = fotografia("commesse.tbComm26", "commesse.tbCom26", "h.RICARSCON <> 0", dove, {doc}, true);
    RichiestaEvasComm r;
    r.numeroDoc = doc;
    r.chiamante = QStringLiteral("Gestione Commesse");
    r.opzione = 2;
    r.data = r.dataReg = QLatin1String(kData);
    r.note = r.righe = true;
    r.posta = PostaEvasione;
    std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
    EsitoEvasComm out;
    ASSERT_EQ(EvasComm(*cn, ContestoDaGlobali(), r, out), 0)
        << (out.avvisi.join(" ") + " " + out.errore.errore.description() + " " + out.errore.sezione).toStdString() << " " << out.rifiuto;
    controllaRighe(prima, "fatture.tbMovvFV26", out.numeroDoc, doc);
    controllaFattura("fatture.tbMovFV26", out.numeroDoc, "V");
    // every line of a value has its VAT code
    EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1 AND COALESCE(PREZZ_VEND, 0) <> 0 "
                     "AND (COALESCE(ALIQCOD, 0) = 0 OR CODICE_IVA IS NULL)",
                     {out.numeroDoc})
                  .toInt(),
              0);
    // every line carries its currency factor: the price chain multiplies the base price by it
    EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1 AND VALUTA IS NULL AND COALESCE(PREZZ_ACQU, 0) <> 0",
                     {out.numeroDoc})
                  .toInt(),
              0);
  }
  salute();
}

}  // namespace
}  // namespace morvo::test
