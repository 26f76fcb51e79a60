/*
 * Prepares a company's books in a database, writes invoices into them and reads back what the
 * journal posting made of each. SetUp fills the tables through one connection, admin, and opens a
 * second, cn, for the posting. A document goes from default head columns to inserted rows, then to
 * recordsets on that connection, then through GestPNota and GestPNota1 inside one transaction. The
 * readers at the end query through admin, so they see a registration only once its transaction has
 * been committed. The year suffix 26 is written into the table names and must match the year that
 * SetUp creates and the globals.
 */
#include "tests/accounting/engine/PNotaTest.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"

namespace morvo::test {

namespace {

// The accounting of the fixture: the accounts, registers, causes and links the
// posting reads.
const char* const kContabilita = R"SQL(
INSERT INTO contab.tbPConti (CODCONTO, DESCR1, DESCR2, NUOVO) VALUES
  ('300000', 'CLIENTI ITALIA', NULL, 0), ('301000', 'CLIENTI ESTERO', NULL, 0),
  ('700000', 'FORNITORI ITALIA', NULL, 0), ('701000', 'FORNITORI ESTERO', NULL, 0),
  ('341000', 'RITENUTE SUBITE', NULL, 0), ('342000', 'IVA SU ACQUISTI', 'IVA A CREDITO', 0),
  ('342100', 'IVA ACQUISTI INTRACOMUNITARI', NULL, 0), ('762000', 'IVA SU VENDITE', 'IVA A DEBITO', 0),
  ('762100', 'IVA VENDITE INTRACOMUNITARIE', NULL, 0), ('410000', 'CASSA', NULL, 0), ('420001', 'BANCA C/C', NULL, 0),
  ('800100', 'ACQUISTO MATERIE PRIME', NULL, 0), ('801000', 'TRASPORTI SU ACQUISTI', NULL, 0),
  ('801100', 'BOLLI SU ACQUISTI', NULL, 0), ('801200', 'SPESE DI INCASSO SU ACQUISTI', NULL, 0),
  ('801300', 'ALTRE SPESE SU ACQUISTI', NULL, 0), ('801400', 'IMBALLI SU ACQUISTI', NULL, 0),
  ('802000', 'ABBUONI PASSIVI', NULL, 0), ('900100', 'VENDITA PRODOTTI', NULL, 0), ('900200', 'PRESTAZIONI DI SERVIZI', NULL, 0),
  ('900300', 'LAVORAZIONI PER TERZI', NULL, 0), ('901000', 'RIMBORSO BOLLI', NULL, 0), ('901100', 'RIMBORSO SPESE INCASSO', NULL, 0),
  ('901200', 'ALTRI RICAVI ACCESSORI', NULL, 0), ('901300', 'RIMBORSO TRASPORTI', NULL, 0), ('901400', 'RIMBORSO IMBALLI', NULL, 0),
  ('902000', 'ABBUONI ATTIVI', NULL, 0), ('761000', 'CONTRIBUTO IMBALLAGGI DA VERSARE', NULL, 0);
INSERT INTO contab.tbRegistri (REGIVA, TIPO, REGIVA1) VALUES
  (1, 'V', 'VENDITE'), (2, 'A', 'ACQUISTI'), (3, 'C', 'CORRISPETTIVI'), (4, 'V', 'INTEGRAZIONE CEE');
INSERT INTO contab.tbVincoli (PVABB, PAABB, GENIVAV, GENIVAA, GENIVAVCEE, GENIVAACEE, GENCAS, GENCLI, GENCLIE, GENFOR, GENFORE,
                              GENVEN, GENACQ, GENCONAI, PVBOLL, PABOLL, PVINCA, PAINCA, PVVAR, PAVAR, PVSPED, PASPED, PVIMB, PAIMB,
                              PVALQB, PAALQB, PVALPB, PAALPB, PVALQI, PAALQI, PVALPI, PAALPI, FORZCONTRVINC) VALUES
  ('802000', '902000', '762000', '342000', '762100', '342100', '410000', '300000', '301000', '700000', '701000',
   '900100', '800100', '761000', '901000', '801100', '901100', '801200', '901200', '801300', '901300', '801000', '901400', '801400',
   4, 4, 0, 0, 1, 1, 22, 22, 0);
INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, TIPODOC, REGIVA, REGIVACEE, SOGGETTO, GESTPART, GESTRIT, NUMDOC, NUMPROT,
                           NOTACRED, CAUSBANCA) VALUES
  (1, 'FATTURA DI VENDITA', 'V', 'TD01', 1, 0, 0, 1, 1, 1, 1, 0, 0),
  (2, 'FATTURA DI ACQUISTO', 'A', 'TD01', 2, 4, 1, 1, 0, 0, 1, 0, 0),
  (3, 'INCASSO', 'V', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 1),
  (7, 'NOTA DI CREDITO A CLIENTE', 'V', 'TD04', 1, 0, 0, 1, 0, 1, 1, 1, 0),
  (8, 'FATTURA ACCOMPAGNATORIA', 'V', 'TD24', 1, 0, 0, 1, 0, 1, 1, 0, 0),
  (9, 'CORRISPETTIVI', 'V', NULL, 3, 0, 0, 0, 0, 0, 0, 0, 0),
  (33, 'RICEVUTA FISCALE', 'V', NULL, 3, 0, 0, 1, 0, 1, 1, 0, 0),
  (34, 'D.D.T. FATTURATO', 'V', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (40, 'AUTOFATTURA', 'V', 'TD20', 1, 0, 1, 0, 0, 1, 1, 0, 0);
INSERT INTO contab.tbCauss (NUMERO, CODCONTO, DAREAVERE, PROFESS) VALUES
  (1, '300000', 'D', 0), (1, '900100', 'A', 0), (1, '762000', 'A', 0),
  (1, '300000', 'D', 1), (1, '900100', 'A', 1), (1, '762000', 'A', 1), (1, '341000', 'D', 1),
  (2, '700000', 'A', 0), (2, '800100', 'D', 0), (2, '342000', 'D', 0),
  (3, '300000', 'A', 0), (3, '410000', 'D', 0),
  (7, '300000', 'A', 0), (7, '900100', 'D', 0), (7, '762000', 'D', 0),
  (8, '300000', 'D', 0), (8, '900100', 'A', 0), (8, '762000', 'A', 0),
  (9, '410000', 'D', 0), (9, '900100', 'A', 0), (9, '762000', 'A', 0),
  (33, '300000', 'D', 0), (33, '900100', 'A', 0), (33, '762000', 'A', 0),
  (34, '300000', 'D', 0), (34, '900100', 'A', 0), (34, '762000', 'A', 0),
  (40, '700000', 'D', 0), (40, '762000', 'A', 0);
INSERT INTO varie.tbAlqIva (CODICE_IVA, TIPO, PERC_IVA, PERC_IND) VALUES
  (1, 'IVA 22%', 22, 0), (2, 'IVA 10%', 10, 0), (3, 'IVA 4%', 4, 0), (4, 'ESENTE', 0, 0), (5, 'IVA 22% INDETR. 50%', 22, 50),
  (41, 'NON IMPONIBILE ART.41', 0, 0);
INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP) VALUES
  (90, 'RI.BA. 60-90 GG F.M.', 2, 4, 0, 2, 0, '1');
INSERT INTO anni.tbItCausali (CODICE, XXX, LAVORAZ, CODNATURA, CODCONDIZ, CODMODI) VALUES
  (1, 'ACQUISTO O VENDITA', 0, 1, 1, 3), (2, 'LAVORAZIONE PER CONTO', 1, 4, 1, 3);
INSERT INTO anni.tbItNomencl (CODICE, XXX) VALUES
  ('73089098', 'COSTRUZIONI IN FERRO O ACCIAIO'), ('84799097', 'MACCHINE E APPARECCHI MECCANICI');
)SQL";

// A NULL amount reads "-" and a stored zero "0.00", so comparing two lists of rows tells an empty
// column from one holding 0.
QString soldi(const QVariant& v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2); }

}  // namespace

// A nonzero r1 means GestPNota stopped the posting, so its messages count; otherwise those of
// GestPNota1 do. Gives 0 when nothing was refused, or when the refusal carries no message.
int EsitoPosta::rifiuto() const {
  const EsitoPNota& e = r1 != 0 ? e1 : e2;
  return e.rifiuto && !e.avvisi.isEmpty() ? e.numeroAvviso(0) : 0;
}

void PNotaTest::SetUp() {
  MotoreDbTest::SetUp();
  admin = connect();
  // The suffix "26" given here is the one in AnnoSfx and in the table names spelled out below,
  // such as fatture.tbMovFV26. Another year means changing all of them together.
  schema::CreateYear(*admin, "001", "26");
  Globali(connect("DIZIONARI"));
  CnfPNota = true;
  admin->executeScript(QString::fromUtf8(kContabilita));
  // Inserts one customer or supplier and returns its code. The names in `extra` and the entries of
  // `valori` pair up by position, so both need the same count and order: "ISO, PART_IVA" with two
  // values becomes (NOMINATIVO, GESTPART, ISO, PART_IVA) VALUES ($1, 1, $2, $3).
  const auto parte = [&](const char* tabella, const QString& nome, const QString& extra, const QVariantList& valori) {
    QVariantList p{nome};
    p += valori;
    QString cols = QStringLiteral("NOMINATIVO, GESTPART");
    QString vals = QStringLiteral("$1, 1");
    if (!extra.isEmpty()) {
      const QStringList c = extra.split(QLatin1Char(','));
      for (int i = 0; i < c.size(); ++i) {
        cols += QStringLiteral(", ") + c[i].trimmed();
        // $1 is the name and GESTPART is a literal 1, so the first extra column (i = 0) takes $2.
        vals += QStringLiteral(", $%1").arg(i + 2);
      }
    }
    // The code comes from the table, and the name is kept under it for the heads written later.
    // Customers and suppliers have a map each, because the two tables number their rows separately
    // and the same code can occur in both.
    const long codice = long(admin->execute(QStringLiteral("INSERT INTO clienti.%1 (%2) VALUES (%3) RETURNING CODICE").arg(tabella, cols, vals), p)
                                 .value(0, 0)
                                 .toLongLong());
    (QLatin1String(tabella) == QLatin1String("tbFornitori") ? nomiF : nomi).insert(codice, nome);
    return codice;
  };
  cliente = parte("tbClienti", "OFFICINE ROSSETTI SRL", "ISO, PART_IVA", {"IT", "01234567890"});
  clienteUe = parte("tbClienti", "MASCHINENBAU HUBER GMBH", "ISO, PART_IVA, ISO1, PROVINTRA, ESTERO, CEE",
                    {"DE", "DE129273398", "DE", "BS", 1, 1});
  clienteRit = parte("tbClienti", "STUDIO ASSOCIATO BELLINI", "ISO, PART_IVA, RITENUTA", {"IT", "09876543210", 1});
  fornitore = parte("tbFornitori", "ACCIAI DEL NORD SPA", "ISO, PART_IVA", {"IT", "11223344556"});
  fornitoreUe = parte("tbFornitori", "STAHLHANDEL WIEN GMBH", "ISO, PART_IVA, ISO1, PROVINTRA, ESTERO, CEE",
                      {"AT", "ATU12345678", "AT", "BS", 1, 1});
  // The posting has a connection apart from admin, so a check made through admin cannot mistake
  // rows still inside an open transaction for committed ones.
  cn = std::shared_ptr<db::Connection>(connect("FATTURE").release());
}

// Fills process-wide globals, which ditta() later turns into the company context for each posting.
// It takes ownership of the connection through ConnDiz, which TearDown has to let go before the
// pool is drained.
void PNotaTest::Globali(std::unique_ptr<db::Connection> dizionario) {
  ConnDiz = std::shared_ptr<db::Connection>(dizionario.release());
  DizAperto = true;
  NomUtente = QStringLiteral("ROSSI");
  // The same date text that testaPredefinita gives a document by default, written in the order set
  // by FmtData.
  DataLav = QStringLiteral("150326");
  AnnoSfx = QStringLiteral("26");
  FmtData = QStringLiteral("ddmmyy");
  StileData = 3;
  NumDec = 2;
  CnfIvaCod = 1;
}

// Columns, placeholders and values grow in one loop, so they stay aligned whatever order the map
// yields: DATA and NUMERO give (DATA, NUMERO) VALUES ($1, $2). Only the values are bound. The
// table, column and key names go into the statement as text, and the map must hold at least one
// column for the statement to be valid.
long PNotaTest::inserisci(db::Connection& c, const QString& tabella, const QVariantMap& colonne, const QString& chiave) {
  QStringList cols, marks;
  QVariantList p;
  for (auto it = colonne.constBegin(); it != colonne.constEnd(); ++it) {
    cols << it.key();
    p << it.value();
    marks << QStringLiteral("$%1").arg(p.size());
  }
  return long(c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                            .arg(tabella, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), chiave),
                        p)
                  .value(0, 0)
                  .toLongLong());
}

// The order matters: recordsets go before the connection they were opened on, then cn and the
// dictionary connection go before the pool is drained. admin, which the readers use, closes last
// before the base class cleans up.
void PNotaTest::TearDown() {
  testa.reset();
  righe.reset();
  cn.reset();
  QCoreApplication::processEvents();
  ConnDiz.reset();
  db::DrainPool();
  admin.reset();
  MotoreDbTest::TearDown();
}

// Kind 10 has no case of its own: it takes the default, and so does a kind not listed here.
QString PNotaTest::testaDi(int tipo) {
  switch (tipo) {
    case 11: return QStringLiteral("fatture.tbMovFA26");
    case 13: return QStringLiteral("fatture.tbMovAC26");
    case 14: return QStringLiteral("fatture.tbMovNA26");
    case 60: return QStringLiteral("fatture.tbMovSC26");
    default: return QStringLiteral("fatture.tbMovFV26");
  }
}

// The lines table differs from the head table by one letter: fatture.tbMovFA26 gives
// fatture.tbMovvFA26.
QString PNotaTest::righeDi(int tipo) {
  QString t = testaDi(tipo);
  return t.replace(QStringLiteral("tbMov"), QStringLiteral("tbMovv"));
}

// Both recordsets must be opened on the connection that wrote the document, since before the
// commit no other connection sees its rows. Ordering by SQZ hands the lines to the posting in the
// same sequence each time, which comparing a rebuild with the first posting relies on.
PNotaTest::Aperti PNotaTest::apriSu(db::Connection& c, int tipo, long numeroDoc) {
  Aperti a;
  a.testa = std::make_shared<db::Recordset>();
  a.testa->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(testaDi(tipo)), {qlonglong(numeroDoc)}, c);
  a.righe = std::make_shared<db::Recordset>();
  a.righe->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(righeDi(tipo)), {qlonglong(numeroDoc)},
                      c);
  return a;
}

void PNotaTest::apri(db::Connection& c, int tipo, long numeroDoc) {
  const Aperti a = apriSu(c, tipo, numeroDoc);
  testa = a.testa;
  righe = a.righe;
}

namespace {

// The head columns of a document with its lines, before the document's own.
QVariantMap testaPredefinita(const PNotaTest& t, const DocTest& d, long numero) {
  // Only kind 11 counts as a purchase here. A self-invoice is kind 10, so its test names the
  // supplier in `parte` and sets CLFR_CAUS to F itself.
  const bool acquisto = d.tipo == 11;
  const long parte = d.parte ? d.parte : (acquisto ? t.fornitore : t.cliente);
  double imponibile = 0, iva = 0;
  for (const RigaTest& r : d.righe) {
    // An excluded line is still written with the document, but adds nothing to the taxable amount
    // or the VAT of the head.
    if (r.escl) continue;
    imponibile += r.prezzo;
    // Price times percentage is already the VAT in cents, so rounding it and dividing by 100 gives
    // whole cents for each line: 33.33 at 10% is 333.3, rounded to 333, or 3.33. The rounding is
    // per line, not on the total.
    iva += std::round(r.prezzo * r.iva) / 100.0;
  }
  QVariantMap h{{"NUMERO", qlonglong(numero)},
                {"DATA", "150326"},
                {"CODICE_CF", qlonglong(parte)},
                {"TIPO_CAUS", acquisto ? "C" : "S"},
                {"CLFR_CAUS", acquisto ? "F" : "C"},
                {"NUMCAUS", d.causale},
                {"CAMBIO", 1},
                {"VALUTA", "EURO"},
                {"NUMDEC", 2},
                {"GESTPART", 1},
                {"CODICE_PAG", 90},
                {"ALIQCOD", 1},
                {"PERC_IVA", 22},
                {"TOTXXX", imponibile},
                {"TOTXXX1", imponibile},
                {"TOTIVA", iva},
                {"TOTIND", imponibile + iva}};
  // The supplier numbers its invoices its own way: never as our purchase is numbered.
  if (acquisto) h.insert("FATTFORN", QString::number(numero + 1000));
  // The document's own columns come last and replace the defaults, so ALIQCOD 41 takes the place
  // of 1, and a null FATTFORN wipes out the number set just above. The totals are not worked out
  // again: adding SPEDIZ leaves TOTXXX as the sum of the lines.
  for (auto it = d.testa.constBegin(); it != d.testa.constEnd(); ++it) h.insert(it.key(), it.value());
  return h;
}

}  // namespace

// The results stay at -1 for a procedure that was not reached, and `scritto` turns true only after
// the commit, so a test should check it before using numReg.
EsitoPosta PNotaTest::posta(const DocTest& d, const QVector<int>& risposte, db::Connection* su,
                            const std::function<void()>& primaDelCommit) {
  db::Connection& c = su ? *su : *cn;
  EsitoPosta e;
  // A number given by the test leaves the counter where it was, while a number taken from it is
  // not given back if the posting is refused.
  const long numero = d.numero ? d.numero : prossimo++;
  const QVariantMap h = testaPredefinita(*this, d, numero);
  // Opened before the head is inserted, so a refused posting takes the document away with it.
  db::Transaction tx(c);
  {
    QVariantMap colonne = h;
    // The side decides which map gives the name, as the same code may belong to a customer and to
    // a supplier. A self-invoice is kind 10 with CLFR_CAUS F and so finds its supplier.
    const bool latoF = d.tipo == 11 || h.value("CLFR_CAUS").toString() == QLatin1String("F");
    colonne.insert("NOMIN_CF", (latoF ? nomiF : nomi).value(h.value("CODICE_CF").toLongLong()));
    e.numeroDoc = inserisci(c, testaDi(d.tipo), colonne);
    for (const RigaTest& r : d.righe)
      c.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, CODICE, PREZZ_VEND, ALIQCOD, CODICE_IVA, PERC_IND, PCPART, ESCL, "
                               "PREZZ_CONAI, NOMENCL, COLLPES) VALUES ($1, $2, 'ART', $3, $4, $5, $6, $7, $8, $9, $10, $11)")
                    .arg(righeDi(d.tipo)),
                {qlonglong(e.numeroDoc), qlonglong(r.articolo), r.prezzo, qlonglong(r.aliq), r.iva, r.ind,
                 r.contro.isEmpty() ? QVariant() : QVariant(r.contro), r.escl ? 1 : 0, r.conai,
                 r.nomencl.isEmpty() ? QVariant() : QVariant(r.nomencl), r.peso});
  }
  const Aperti a = apriSu(c, d.tipo, e.numeroDoc);
  // The shared members are replaced only for a posting on cn. A caller with its own connection
  // keeps its recordsets in `a`.
  if (!su) {
    testa = a.testa;
    righe = a.righe;
  }
  // These names hide the members on purpose: from here on the code works on the pair just opened,
  // whichever connection was used.
  db::Recordset& testa = *a.testa;
  db::Recordset& righe = *a.righe;
  frmCtFV f;
  OpzioniGestPNota o;
  // A purchase is posted by the supplier's invoice number (its own number when it has none).
  o.numero = NumeroPNota(testa, d.tipo == 11);
  o.dataDoc = h.value("DATA").toString();
  o.dataReg = o.dataDoc;
  o.causale = d.causale;
  o.codiceCF = h.value("CODICE_CF").toLongLong();
  o.codicePag = h.value("CODICE_PAG").toLongLong();
  o.totale = Denaro::DaValore(h.value("TOTXXX"));
  o.ricostruzione = true;
  e.r1 = f.GestPNota(c, ditta(), testa, o, e.e1);
  // The rebuild runs only after a creation that returned 0. Otherwise r2 keeps -1 and codice()
  // reports r1.
  if (e.r1 == 0) {
    OpzioniGestPNota1 o1;
    o1.numero = o.numero;
    o1.dataDoc = o.dataDoc;
    o1.causale = d.causale;
    o1.codiceCF = o.codiceCF;
    // Read from the stored row, because NOMIN_CF was added to the copy used for the insert and is
    // not in `h`.
    o1.nomeCF = testa.Value("NOMIN_CF").toString();
    o1.codicePag = o.codicePag;
    // Taken again from the head rather than from `o`, since GestPNota can change the total in its
    // options: for the delivery note cause 34 it turns 0 into 1.
    o1.totale = Denaro::DaValore(h.value("TOTXXX"));
    o1.iva = Denaro::DaValore(h.value("TOTIVA"));
    // 6 records a yes and other values a no; the tests use 7. With no answers at all, a rebuild
    // that meets paid open items stops and returns question 211 in e2.domanda.
    for (const int a : risposte) o1.risposte.registra(211, a == 6);  // Yes to the schedule's question
    e.r2 = f.GestPNota1(c, ditta(), testa, righe, o1, e.e2);
  }
  if (e.r1 == 0 && e.r2 == 0) {
    // An edit still pending on the head has to be stored before the commit, or the values set on
    // it would not reach the table.
    if (testa.EditMode() != db::adEditNone) testa.Update();
    if (primaDelCommit) primaDelCommit();
    tx.commit();
    e.scritto = true;
    // The rebuild's registration number wins when it gives one; otherwise the creation's is used.
    e.numReg = e.e2.numReg ? e.e2.numReg : e.e1.numReg;
  } else {
    // The pending edit is dropped before the rollback, so nothing is left to be written for a row
    // that is about to vanish. After this, e.numeroDoc names a document that no longer exists.
    testa.CancelUpdate();
    tx.rollback();
  }
  return e;
}

// Uses only the kind and cause of `d`; number, date, party and totals come from the stored head,
// and the lines are read afresh. A line raised from 100 to 200 at 22% therefore rebuilds to 244,
// even though `d` still says 100.
EsitoPosta PNotaTest::ricostruisci(const DocTest& d, long numeroDoc, const QVector<int>& risposte, db::Connection* su) {
  db::Connection& c = su ? *su : *cn;
  EsitoPosta e;
  // No creation takes place here; 0 makes codice(), errore() and rifiuto() look at the rebuild's
  // outcome.
  e.r1 = 0;
  e.numeroDoc = numeroDoc;
  db::Transaction tx(c);
  const Aperti a = apriSu(c, d.tipo, numeroDoc);
  db::Recordset& testa = *a.testa;
  frmCtFV f;
  OpzioniGestPNota1 o1;
  o1.numero = NumeroPNota(testa, d.tipo == 11);
  o1.dataDoc = testa.Value("DATA").toString();
  o1.causale = d.causale;
  o1.codiceCF = testa.Value("CODICE_CF").toLongLong();
  o1.nomeCF = testa.Value("NOMIN_CF").toString();
  o1.codicePag = testa.Value("CODICE_PAG").toLongLong();
  o1.totale = Denaro::DaValore(testa.Value("TOTXXX"));
  o1.iva = Denaro::DaValore(testa.Value("TOTIVA"));
  for (const int a : risposte) o1.risposte.registra(211, a == 6);  // Yes to the schedule's question
  e.r2 = f.GestPNota1(c, ditta(), testa, *a.righe, o1, e.e2);
  if (e.r2 == 0) {
    if (testa.EditMode() != db::adEditNone) testa.Update();
    tx.commit();
    e.scritto = true;
    e.numReg = e.e2.numReg;
  } else {
    testa.CancelUpdate();
    // A refused rebuild leaves the earlier registration as it was, with its old amounts and open
    // items.
    tx.rollback();
  }
  return e;
}

QStringList PNotaTest::lineeDi(long numReg) const {
  QStringList out;
  // A debit line keeps its amount in IMPORTO and a credit line in IMPORTO1, so the side picks the
  // column. A VAT credit of 22 starts as "762000|A|22.00|", followed by its note.
  const db::Result r = admin->execute(
      "SELECT NUMCONTO, DAREAVERE, CASE WHEN DAREAVERE = 'D' THEN IMPORTO ELSE IMPORTO1 END, NOTE FROM contabpn.tbPNotaa26 "
      "WHERE NUMREG = $1 ORDER BY SQZ",
      {qlonglong(numReg)});
  for (int i = 0; i < r.rows(); ++i)
    out << QStringLiteral("%1|%2|%3|%4").arg(r.text(i, 0), r.text(i, 1), soldi(r.value(i, 2)), r.text(i, 3));
  return out;
}

QStringList PNotaTest::ivaDi(long numReg) const {
  QStringList out;
  const db::Result r = admin->execute(
      "SELECT CODICE_IVA, IMPONIBILE, IVA, REGIVA, NOVIS FROM contabpn.tbRegIva26 WHERE NUMREG = $1 ORDER BY SQZ", {qlonglong(numReg)});
  for (int i = 0; i < r.rows(); ++i)
    out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.text(i, 0), soldi(r.value(i, 1)), soldi(r.value(i, 2)), r.text(i, 3), r.text(i, 4));
  return out;
}

QStringList PNotaTest::partiteDi(long numReg) const {
  QStringList out;
  // An item has its amount under debit or credit, and a NULL on the other side shows as "-". SQZ
  // settles the order of items sharing an instalment number.
  const db::Result r = admin->execute(
      "SELECT NUMRATA, DATA_SCAD, DARE, AVERE FROM anni.tbPartite WHERE NUMREG = $1 ORDER BY NUMRATA, SQZ", {qlonglong(numReg)});
  for (int i = 0; i < r.rows(); ++i)
    out << QStringLiteral("%1|%2|%3|%4").arg(r.text(i, 0), r.text(i, 1), soldi(r.value(i, 2)), soldi(r.value(i, 3)));
  return out;
}

PNotaTest::Somme PNotaTest::somme(long numReg) const {
  // Each sum is a subquery of its own, because joining lines, VAT rows and open items would
  // multiply the rows and inflate the totals. Open items add debit and credit alike, so the result
  // compares with the absolute balance of the party: 122 less an advance of 50 and an allowance of
  // 2 gives 70.
  const db::Result r = admin->execute(
      "SELECT COALESCE((SELECT sum(IMPORTO) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND DAREAVERE = 'D'), 0), "
      "COALESCE((SELECT sum(IMPORTO1) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND DAREAVERE = 'A'), 0), "
      "h.DARE, h.AVERE, COALESCE(h.TOTIVA, 0), "
      "COALESCE((SELECT sum(IVA) FROM contabpn.tbRegIva26 WHERE NUMREG = $1 AND NOVIS = 0), 0), "
      "COALESCE((SELECT sum(COALESCE(DARE, 0) + COALESCE(AVERE, 0)) FROM anni.tbPartite WHERE NUMREG = $1), 0) "
      "FROM contabpn.tbPNota26 h WHERE h.NUMREG = $1",
      {qlonglong(numReg)});
  Somme s;
  // Without a head row every sum stays 0, even if lines exist under that number.
  if (r.rows() == 0) return s;
  s.dare = r.value(0, 0).toDouble();
  s.avere = r.value(0, 1).toDouble();
  s.testaDare = r.value(0, 2).toDouble();
  s.testaAvere = r.value(0, 3).toDouble();
  s.totIva = r.value(0, 4).toDouble();
  s.righeIva = r.value(0, 5).toDouble();
  s.partite = r.value(0, 6).toDouble();
  return s;
}

// The account must match in full. Party lines carry the party's code after the leading digits, so
// customer 1 is looked up as 3000000001, not 300000.
double PNotaTest::importoSu(long numReg, const QString& conto) const {
  const db::Result r = admin->execute(
      "SELECT CASE WHEN DAREAVERE = 'D' THEN IMPORTO ELSE IMPORTO1 END FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND NUMCONTO = $2 "
      "ORDER BY SQZ LIMIT 1",
      {qlonglong(numReg), conto});
  // NaN equals no number, so a comparison with an expected amount fails when the line is missing,
  // even if the amount expected is 0.
  return r.rows() ? r.value(0, 0).toDouble() : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace morvo::test
