/*
 * Turns open order rows picked in the order schedule into delivery notes, goods-received notes,
 * job orders or supplier orders. PreparaEvasScad reads the open rows, customer or supplier side,
 * and groups them into planned documents without writing anything. EvasScadOrd takes that plan and
 * calls GeneraDocumento once per document, hooking in componi for the head, primaDelMovimento for
 * the checks and register entry, and righe for the rows. The three share a Corsa, whose `doc` must
 * point at the current document before the generation starts. Since time passes between plan and
 * run, righe compares the planned rows with the locked ones and leaves out those that changed.
 */
#include "warehouse/engine/MdEvasScad.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <memory>

#include "core/engine/NomeCatalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdMagazFiscal.h"
#include "documents/engine/MdTotDoc.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/FileNumbers.h"
#include "platform/sys/Log.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/MovInvv.h"
#include "stock/engine/Scorta.h"
#include "warehouse/engine/MdTracciaEvas.h"

using namespace morvo;

namespace {

// Text of blanks alone counts as empty, but a numeric 0 does not, since its text is "0"; use
// `vero` to test a flag or a number.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Whatever is not zero is true, so a flag stored as -1 counts as well as one stored as 1.
bool vero(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }
// Quantities are compared with an absolute tolerance: 2.5 and 2.5000000001 are equal, 2.50 and
// 2.51 are not.
bool uguale(double a, double b) { return std::fabs(a - b) < 1e-9; }

// A document whose every row was fulfilled or changed elsewhere: rolled back, the run goes on.
constexpr int kNienteDaFare = 9650;
// The stock engine asked a question or refused: its own words are kept in the run.
constexpr int kMotore = 9651;

// The catalog and table name end up inside the statement text, where a bound parameter cannot
// stand for an identifier, so the pair goes through SafeName first.
QString qualificata(const ContestoDitta& ditta, Db db, const QString& tabella) {
  return db::SafeName(ditta.nomeCatalogo(db).toLower() + QLatin1Char('.') + tabella);
}

// Targets that start a new document at each change of order. The same test decides whether rows
// are traced back to their order rows and whether the orders get their RUNDOC mark.
bool perOrdine(DestinazioneScad d) { return d == DestinazioneScad::Ddt || d == DestinazioneScad::DdtCarico; }
// Targets addressed to the subcontractor named in the request (`fornitore`) and not to the order's
// own party; their head is built from the supplier's record.
bool modoTre(DestinazioneScad d) { return d == DestinazioneScad::DdtContoLavoro || d == DestinazioneScad::OrdineFornitore; }

// Where the run writes and how: `modo` and `codice` are handed as they are to both the generation
// and the stock engine. `disponibile` starts false, so a target that no branch resolves is
// refused.
struct Bersaglio {
  QString catalogo, tabella;
  int modo = 2;
  QString codice;
  bool disponibile = false;
};

// Resolves the requested target to its table, mode and code, and decides whether this schedule may
// make it. EvasScadOrd refuses the run with 9994 when `disponibile` comes back false.
Bersaglio bersaglio(const ContestoDitta& ditta, const RichiestaEvasScad& in) {
  // Book "1" and an empty book are the same one, so both become an empty suffix.
  const QString libro = in.libro.trimmed() == QLatin1String("1") ? QString() : in.libro.trimmed();
  const auto di = [&](int kind, const QString& l) {
    Bersaglio b;
    if (const TipoDocumento* t = TipoDocumentoDi(kind)) {
      // the company's own catalog ("BOLLE002" for company 002)
      b.catalogo = NomeCatalogoDitta(ditta, t->catalogo);
      b.tabella = TabellaTesta(*t, ditta.AnnoSfx, l);
      // A kind that has no table for this year and book yields an empty name, which makes the
      // target unavailable.
      b.disponibile = !b.tabella.isEmpty();
    }
    return b;
  };
  // `ocof` 0 is the customer orders' schedule and 1 the suppliers'. The cases below allow
  // DdtCarico for suppliers and the other targets for customers.
  const bool cliente = in.filtri.ocof == 0;
  Bersaglio b;
  switch (in.destinazione) {
    case DestinazioneScad::Ddt:
      b = di(12, libro);
      b.modo = 2;
      b.codice = QStringLiteral("12");
      b.disponibile = b.disponibile && cliente && in.filtri.modo == ModoScad::Ddt;
      break;
    case DestinazioneScad::DdtCarico:
      b = di(8, QString());
      b.modo = 300;
      b.codice = QStringLiteral("8");
      b.disponibile = b.disponibile && !cliente;
      break;
    case DestinazioneScad::Commessa:
      b = di(3000, QString());
      b.codice = QStringLiteral("3000");
      // The mode depends on the schedule and on two options. In the job-order schedule `schede`
      // gives 106, otherwise 107. In the others `schede` gives 105 and wins over `senzaRighe`,
      // which gives 500; with neither it is 2.
      if (in.filtri.modo == ModoScad::Commessa)
        b.modo = in.schede ? 106 : 107;
      else
        b.modo = in.schede ? 105 : in.senzaRighe ? 500 : 2;
      b.disponibile = b.disponibile && cliente && in.filtri.modo != ModoScad::DdtScarico;
      break;
    case DestinazioneScad::DdtContoLavoro:
      b = di(12, libro);
      // Same table and code "12" as the plain delivery note: the mode, 200 against 2, is what
      // tells the two apart downstream.
      b.modo = 200;
      b.codice = QStringLiteral("12");
      b.disponibile = b.disponibile && cliente && in.filtri.modo == ModoScad::DdtScarico;
      break;
    case DestinazioneScad::OrdineFornitore:
      b = di(7, QString());
      b.modo = 201;
      b.codice = QStringLiteral("7");
      b.disponibile = b.disponibile && cliente && in.filtri.modo == ModoScad::DdtScarico;
      break;
  }
  return b;
}

// The column holding the quantity still to fulfil. PreparaEvasScad and righe must both take it
// from here: righe compares the value read now with the planned one, and a different column would
// make unchanged rows look changed.
QString campoQta(const RichiestaEvasScad& in) {
  return in.filtri.ocof == 1 ? QStringLiteral("QUANTITA1") : CampoQtaScad(in.filtri.modo);
}

// The run's state inside one document's transaction.
struct Corsa {
  // The company and the request are held by reference, so both must outlive the run.
  const ContestoDitta& ditta;
  const RichiestaEvasScad& in;
  Bersaglio b;
  QString suffisso;                // "OC", "OF"
  QVariantMap fornitore;           // mode 3: the subcontractor's record
  QVariantMap pagamento;           // mode 3: its payment's TIPO, TP, NUMERO_RATE
  // Points at the loop's own copy in EvasScadOrd and is set again for every document; righe writes
  // the kept and skipped rows through it.
  DocumentoScad* doc = nullptr;    // the document being made
  // The generation hands back just a refusal number, so righe stores the engine's full answer here
  // and returns kMotore; EvasScadOrd then reads the question or the words from it.
  EsitoMovInvv motore;             // the stock engine's question or refusal
  // Stays empty for a job order, which is why componi tests for four values before it indexes
  // them.
  QVariantList causa;              // CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN of the documents
  std::unique_ptr<db::Recordset> colonne;  // the target head's columns, read once for the run
  std::shared_ptr<MemoriaGenerazione> memoria = std::make_shared<MemoriaGenerazione>();  // causes and constraints, read once
};

// Copies row `i`, which must exist, into a map keyed by upper-case column name, so lookups such as
// "CODICE" work whatever case the server returns. If two columns share a name the last one stays.
QVariantMap riga(const db::Result& r, int i) {
  QVariantMap m;
  for (int c = 0; c < r.columns(); ++c) m.insert(r.name(c).toUpper(), r.value(i, c));
  return m;
}

// The suffix (NUMEROBIS) of the target's newest head.
QString sqlUltimoBis(const Corsa& c) {
  // For a table numbered by document the newest head is the one with the highest key; otherwise
  // the highest number, then the highest suffix. NULLS LAST matters because PostgreSQL puts nulls
  // first in a descending sort: among 12, 12A and 12B the answer is B, not the head without a
  // suffix.
  return QStringLiteral("SELECT NUMEROBIS FROM %1 ORDER BY %2 LIMIT 1")
      .arg(db::SafeName(c.b.catalogo.toLower() + QLatin1Char('.') + c.b.tabella),
           NumeraPerDocumento(c.b.tabella) ? QStringLiteral("NUMERO_DOC DESC") : QStringLiteral("NUMERO DESC, NUMEROBIS DESC NULLS LAST"));
}

// The new head (the run's header rules), under the numbering lock of its transaction.
int componi(Corsa& c, LavoroGenerazione& l, QVariantMap& t) {
  // The values are gathered in `m` and pass into `t` at the end through the filter on the target's
  // columns, so the steps between may set fields that some targets lack. Later inserts replace
  // earlier ones under the same key, which makes the order of the blocks matter.
  const db::Recordset& s = l.testaSorgente;
  const RichiestaEvasScad& in = c.in;
  const DestinazioneScad d = in.destinazione;
  const bool commessa = d == DestinazioneScad::Commessa;
  const bool cl = d == DestinazioneScad::DdtContoLavoro;
  const QString dst = db::SafeName(c.b.catalogo.toLower() + QLatin1Char('.') + c.b.tabella);
  // the target's columns: a head takes only what its table has
  if (!c.colonne) {
    c.colonne = std::make_unique<db::Recordset>();
    // The false condition brings back the columns without a row. The target is the same for the
    // whole run, so one read serves every document.
    c.colonne->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE false").arg(dst), {}, l.cn);
  }
  const db::Recordset& colonne = *c.colonne;
  // the suffix of the newest head, read with the number under its lock
  const db::Result letto = l.lettureNumerate.empty() ? l.cn.execute(sqlUltimoBis(c)) : db::Result();
  // EvasScadOrd registers a single query in `sottoNumerazione`, so the first reading is the
  // suffix; when the generation brought no reading, the same query has just been run above.
  const db::Result& ultimo = l.lettureNumerate.empty() ? letto : l.lettureNumerate.front();
  QString bis;
  if (ultimo.rows() > 0) bis = ultimo.text(0, 0).trimmed();
  // A suffix set in the company's settings takes the place of the newest head's. When both are
  // blank the field is stored as null further down.
  if (!c.ditta.CnfNumeroBis.trimmed().isEmpty()) bis = c.ditta.CnfNumeroBis.trimmed();
  QVariantMap m;
  // `da` returns null for a column the order lacks, and inserting that result writes a null.
  // `copia` leaves the key out altogether, so the field is not touched.
  const auto da = [&](const QString& n) { return s.HasField(n) ? s.Value(n) : QVariant(); };
  const auto copia = [&](std::initializer_list<const char*> nomi) {
    for (const char* n : nomi) {
      const QString k = QString::fromLatin1(n);
      if (s.HasField(k)) m.insert(k, s.Value(k));
    }
  };
  m.insert(QStringLiteral("DATA"), in.data);
  // A job order keeps the order's total as its estimate: TOTXXX goes to PREVENTIVO here, because
  // TOTXXX itself is set to zero below. Its cause type is fixed to "P" and does not come from the
  // cause table.
  if (commessa) {
    m.insert(QStringLiteral("EVASO"), in.testoEvaso);
    m.insert(QStringLiteral("DATACONS"), da(QStringLiteral("DATACONS")));
    m.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("P"));
    m.insert(QStringLiteral("CLFR_CAUS"), QString());
    m.insert(QStringLiteral("PREVENTIVO"), da(QStringLiteral("TOTXXX")));
    m.insert(QStringLiteral("PREVCONS"), c.ditta.CnfPrevCons ? 1 : 0);
  }
  // The party block for subcontract documents comes from the supplier's record read by
  // EvasScadOrd, with the payment's TIPO, TP and NUMERO_RATE alongside. The order supplies just
  // the commercial terms further down.
  if (modoTre(d)) {
    const QVariantMap& f = c.fornitore;
    const auto fv = [&](const char* n) { return f.value(QString::fromLatin1(n)); };
    if (cl) m.insert(QStringLiteral("CF_CAUS"), QStringLiteral("F"));
    // Two passes fill the main address and the second one: with the empty suffix CODICE_CF takes
    // CODICE, with "1" CODICE_CF1 takes CODICE1.
    for (const QString& suf : {QString(), QStringLiteral("1")}) {
      const struct {
        const char* a;
        const char* da;
      } coppie[] = {{"CODICE_CF", "CODICE"},     {"NOMIN_CF", "NOMINATIVO"}, {"INDIRIZ_CF", "INDIRIZZO"},
                    {"LOCALIT_CF", "LOCALITA"}, {"PROVINC_CF", "PROVINCIA"}, {"CAP_CF", "CAP"}};
      for (const auto& p : coppie) m.insert(QString::fromLatin1(p.a) + suf, f.value(QString::fromLatin1(p.da) + suf));
    }
    // A supplier without a second address gets code 0 here, not null; on a subcontract delivery
    // note a blank second name is also replaced by message 974.
    if (m.value(QStringLiteral("CODICE_CF1")).isNull()) m.insert(QStringLiteral("CODICE_CF1"), 0);
    if (cl && vuoto(m.value(QStringLiteral("NOMIN_CF1")))) m.insert(QStringLiteral("NOMIN_CF1"), DizionMsg(974, c.ditta));
    m.insert(QStringLiteral("PARTIVA_CF"), fv("PART_IVA"));
    m.insert(QStringLiteral("CAMBIO"), 1);
    m.insert(QStringLiteral("TIPO"), c.pagamento.value(QStringLiteral("TIPO")));
    const bool rate = c.pagamento.value(QStringLiteral("TP")).toString().trimmed() == QLatin1String("1");
    // The collection charge is per instalment and counts only when the payment's TP is "1": a
    // charge of 2.5 over 3 instalments gives 7.5. With another TP, or a payment that was not
    // found, it is 0.
    m.insert(QStringLiteral("INCASSO"), num(fv("INCASSO")) * (rate ? num(c.pagamento.value(QStringLiteral("NUMERO_RATE"))) : 0.0));
    // CEE and CODCAUSINT start at 0 and change only if the supplier has an ISO code; CODCAUSINT
    // becomes 1 only when the supplier's CEE is also not zero.
    m.insert(QStringLiteral("CEE"), 0);
    m.insert(QStringLiteral("CODCAUSINT"), 0);
    if (!vuoto(fv("ISO"))) {
      m.insert(QStringLiteral("CEE"), fv("CEE"));
      if (vero(fv("CEE"))) m.insert(QStringLiteral("CODCAUSINT"), 1);
    }
    if (!fv("CODCAUSRIT").isNull()) m.insert(QStringLiteral("CODCAUSRIT"), fv("CODCAUSRIT"));
    // The flag needs a second name, a filled site type and a match with the text the request
    // gives. Without the test on the blank type, an empty type would match an empty text and set
    // it.
    m.insert(QStringLiteral("SEDEAMM"), !vuoto(fv("NOMINATIVO1")) && !vuoto(fv("TIPOSEDE")) &&
                                                fv("TIPOSEDE").toString().trimmed() == in.testoSedeAmm.trimmed()
                                            ? 1
                                            : 0);
    m.insert(QStringLiteral("RICARSCON"), c.ditta.CnfPrdFSc && !c.ditta.CnfFrzRic ? 1 : 0);
    // ABI and CAB take at most the first five characters of their source columns; a null there
    // becomes an empty text.
    m.insert(QStringLiteral("ABI"), fv("VAR2").toString().left(5));
    m.insert(QStringLiteral("CAB"), fv("VAR22").toString().left(5));
    m.insert(QStringLiteral("BANCAINC"), fv("BANCAINC"));
  } else {
    // For the other targets the party is the one on the order head, both address sets, copied
    // column by column where the order has them.
    for (const QString& suf : {QString(), QStringLiteral("1")})
      for (const char* n : {"CODICE_CF", "NOMIN_CF", "INDIRIZ_CF", "LOCALIT_CF", "PROVINC_CF", "CAP_CF", "PARTIVA_CF"}) {
        const QString k = QString::fromLatin1(n) + suf;
        if (s.HasField(k)) m.insert(k, s.Value(k));
      }
    copia({"CAMBIO", "TIPO", "INCASSO", "CEE", "CODCAUSINT", "CODCAUSRIT", "SEDEAMM", "RICARSCON", "ABI", "CAB", "BANCAINC"});
  }
  // the commercial terms, from the order of the document's first row
  m.insert(QStringLiteral("CODICE_PAG"), da(QStringLiteral("CODICE_PAG")).isNull() ? QVariant(0) : da(QStringLiteral("CODICE_PAG")));
  copia({"BOLLI", "VARIE", "FORZALIQ", "SCONTO", "SCONTO1", "FATTMAGG", "FATMLT", "PREZZ_LIST", "RESA", "GARANZIA", "TRASPMEZZ", "PORTO",
         "VAR1"});
  // Job orders are left out here so that the "P" type and the blank CLFR_CAUS set above are not
  // overwritten.
  if (!commessa && c.causa.size() == 4) {
    m.insert(QStringLiteral("CODICE_CAUS"), c.causa[0]);
    m.insert(QStringLiteral("DESC_CAUS"), c.causa[1]);
    m.insert(QStringLiteral("TIPO_CAUS"), c.causa[2]);
    m.insert(QStringLiteral("CLFR_CAUS"), c.causa[3]);
  }
  copia({"SPEDIZIONE", "LINGUART", "ALIQCOD", "ALIQIVA", "PERC_IVA", "PERC_IND", "VALUTA", "PCPART", "GESTPART", "RITENUTA", "ESTERO",
         "ANNOTAZ", "CODICE_MRC", "GRUPPO_MRC"});
  m.insert(QStringLiteral("NUMDEC"), c.ditta.NumDec);
  // Subcontract documents take COLLPES1 from the company's settings and start COLLPES at 0; the
  // others carry over the order's values, with a null COLLPES turned into 0.
  if (modoTre(d)) {
    m.insert(QStringLiteral("COLLPES1"), c.ditta.CnfAutoColPes ? 1 : 0);
    m.insert(QStringLiteral("COLLPES"), 0);
  } else {
    copia({"COLLPES1", "SPEDIZ", "IMBALLO", "ACCONTO", "ABBUONO", "CAPARRA", "DATACAP"});
    // These columns are carried from customer orders and not from supplier orders.
    if (in.filtri.ocof == 0) copia({"ULTVEND", "CODICE_AG", "CODICE_AG1", "SOGGCONAI", "ESENCONAI"});
    m.insert(QStringLiteral("COLLPES"), num(da(QStringLiteral("COLLPES"))));
    if (!commessa) copia({"RIFERIM"});
  }
  // the document's warehouse is that of its rows' orders (the grouping keeps one)
  m.insert(QStringLiteral("DEPOSITO"), c.doc->deposito);
  m.insert(QStringLiteral("NUMEROBIS"), bis.isEmpty() ? QVariant() : QVariant(bis));
  // The order's totals are not carried over, since the document may hold just some of its rows.
  for (const char* z : {"TOTACQ", "TOTXXX1", "TOTIVA", "TOTXXX", "TOTIND"}) m.insert(QString::fromLatin1(z), 0);
  // A name the target table lacks is dropped without a message. An insert also replaces whatever
  // `t` already held under that key.
  for (auto i = m.constBegin(); i != m.constEnd(); ++i)
    if (colonne.HasField(i.key())) t.insert(i.key(), i.value());
  return 0;
}

// Before the rows: an existing document checked under its lock, a new one's register movement.
int primaDelMovimento(Corsa& c, LavoroGenerazione& l) {
  // Returns 0 to go on or the refusal number, which reaches EvasScadOrd as `g.rifiuto`. An
  // existing target is only checked; a new one gets its register movement.
  db::Recordset& t = *l.testa;
  const RigaScad& prima = c.doc->righe.first();
  if (!l.nuova) {
    // An existing document may take the rows only if it belongs to the same party, which for
    // subcontract targets is the chosen supplier and not the customer on the order.
    const long parte = modoTre(c.in.destinazione) ? c.in.fornitore : prima.parte;
    if (long(num(t.Value(QStringLiteral("CODICE_CF")))) != parte) return 68;
    // The rows must share the document's payment too; the first row's code stands for the whole
    // plan. A document already marked RUNDOC is refused as well, where its table has that column.
    if (qlonglong(num(t.Value(QStringLiteral("CODICE_PAG")))) != prima.codicePag) return 68;
    if (t.HasField(QStringLiteral("RUNDOC")) && vero(t.Value(QStringLiteral("RUNDOC")))) return 68;
    // The cause is compared only when the user chose one. The default that EvasScadOrd fills in is
    // not held against the existing document.
    if (!vuoto(c.in.causa) && t.HasField(QStringLiteral("CODICE_CAUS")) && num(t.Value(QStringLiteral("CODICE_CAUS"))) != num(c.in.causa))
      return 68;
    return 0;
  }
  const DestinazioneScad d = c.in.destinazione;
  // Job orders and supplier orders get no register movement, and neither does a head whose cause
  // is 0.
  if (d == DestinazioneScad::Commessa || d == DestinazioneScad::OrdineFornitore) return 0;
  const long causa = long(num(t.Value(QStringLiteral("CODICE_CAUS"))));
  if (causa == 0) return 0;
  IngressoFiscale f;
  f.modo = ModoFiscale::Crea;
  f.causa = causa;
  f.descrizioneCausa = t.Value(QStringLiteral("DESC_CAUS"));
  f.tipoCausa = t.Value(QStringLiteral("TIPO_CAUS")).toString();
  f.clfrCausa = t.Value(QStringLiteral("CLFR_CAUS")).toString();
  // The reference joins kind, number and suffix: a delivery note 345 with suffix A gives
  // "12-345A", a goods-received note 345 without suffix "8-345".
  f.riferimento = (d == DestinazioneScad::DdtCarico ? QStringLiteral("8") : QStringLiteral("12")) + QLatin1Char('-') +
                  t.Value(QStringLiteral("NUMERO")).toString().trimmed() + t.Value(QStringLiteral("NUMEROBIS")).toString().trimmed();
  MagazFiscal(l.cn, c.ditta, f, &t, nullptr, nullptr, l.avvisi);
  return 0;
}

// The rows: the orders locked and read again, each order's rows through the stock
// engine after its reference rows, then the work state, the returned quantities and
// the orders' fulfilled marks, each for the whole document at once.
int righe(Corsa& c, LavoroGenerazione& l) {
  const RichiestaEvasScad& in = c.in;
  DocumentoScad& doc = *c.doc;
  const QString catMov = c.ditta.nomeCatalogo(Db::Moviment);
  // The suffix picks the side: "OC" gives tbMovOC and tbMovvOC, "OF" gives tbMovOF and tbMovvOF.
  const QString testaNome = QStringLiteral("tbMov") + c.suffisso, righeNome = QStringLiteral("tbMovv") + c.suffisso;
  const QString testa = qualificata(c.ditta, Db::Moviment, testaNome), righeTab = qualificata(c.ditta, Db::Moviment, righeNome);
  const QString q = campoQta(in);
  QVector<qlonglong> sqz, ordini;
  // `sqz` keeps the rows in document order, which the comparison with the order's own sequence
  // relies on; `ordini` holds each order once, by first appearance.
  for (const RigaScad& r : doc.righe) {
    sqz << r.sqz;
    if (!ordini.contains(r.numeroDoc)) ordini << r.numeroDoc;
  }
  // A row's state as read under the lock, to be compared with what the plan saw. `rifocf` is the
  // customer order row that a supplier row was bought for; 0 when there is none or on the customer
  // side.
  struct Adesso {
    bool run, escl, evasa;
    double quantita, q;
    qlonglong rifocf;
  };
  QHash<qlonglong, Adesso> adesso;
  // The rows of one order, the one the generation took: it locked that order and all
  // its rows and read them again under the lock, in this transaction; they are taken
  // from there. `sorgenteIntera`: the document holds every row of it, in its order.
  bool letti = false, sorgenteIntera = false;
  db::Recordset& rs = l.righeSorgente;
  // The rows already in hand can serve only if the document draws on a single order and that order
  // is the one the generation loaded as its source.
  if (ordini.size() == 1 && ordini.first() == qlonglong(num(l.testaSorgente.Value(QStringLiteral("NUMERO_DOC")))) && rs.RecordCount() > 0) {
    const bool evasa = vero(l.testaSorgente.Value(QStringLiteral("RUNDOC")));
    QVector<qlonglong> ordine;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      const qlonglong k = qlonglong(num(rs.Value(QStringLiteral("SQZ"))));
      ordine << k;
      adesso.insert(k, Adesso{vero(rs.Value(QStringLiteral("RUN"))), vero(rs.Value(QStringLiteral("ESCL"))), evasa,
                              num(rs.Value(QStringLiteral("QUANTITA"))), num(rs.Value(q)),
                              in.filtri.ocof == 1 ? qlonglong(num(rs.Value(QStringLiteral("RIFOCF")))) : 0});
    }
    rs.MoveFirst();
    letti = true;
    // A planned row that is not among those read sends the whole document to the fresh read below.
    for (qlonglong k : sqz)
      if (!adesso.contains(k)) letti = false;
    // The vectors must match in content and sequence. With order rows 10, 11, 12 and a plan of 10,
    // 12 the values read still serve (`letti`), but the document does not hold the whole order, so
    // `sorgenteIntera` is false.
    sorgenteIntera = letti && ordine == sqz;
    // Emptied so that the fresh read does not mix with values from the first attempt.
    if (!letti) adesso.clear();
  }
  if (!letti) {
    // every order and row of the document is ours before anything is read again
    BloccaRighe(l.cn, catMov, testaNome, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = ANY(CAST($1 AS bigint[]))"),
                {db::ArrayText(ordini)});
    BloccaRighe(l.cn, catMov, righeNome, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = ANY(CAST($1 AS bigint[]))"), {db::ArrayText(sqz)});
    // Read after both locks, so the values hold until the transaction ends. A row deleted in the
    // meantime has no entry in `adesso` and ends up among the skipped ones.
    const db::Result ora = l.cn.execute(QStringLiteral("SELECT r.SQZ, r.RUN, r.ESCL, r.QUANTITA, COALESCE(r.%1, 0), h.RUNDOC, %2 "
                                                       "FROM %3 r JOIN %4 h ON h.NUMERO_DOC = r.NUMERO_DOC WHERE r.SQZ = ANY(CAST($1 AS bigint[]))")
                                            .arg(q, in.filtri.ocof == 1 ? QStringLiteral("COALESCE(r.RIFOCF, 0)") : QStringLiteral("0"),
                                                 righeTab, testa),
                                        {db::ArrayText(sqz)});
    for (int i = 0; i < ora.rows(); ++i)
      adesso.insert(ora.value(i, 0).toLongLong(), Adesso{vero(ora.value(i, 1)), vero(ora.value(i, 2)), vero(ora.value(i, 5)),
                                                         num(ora.value(i, 3)), num(ora.value(i, 4)), ora.value(i, 6).toLongLong()});
  }
  QVector<RigaScad> tenute;
  doc.saltate.clear();
  for (const RigaScad& r : doc.righe) {
    const auto a = adesso.constFind(r.sqz);
    // A row is kept only if it is still open and both its quantities are the planned ones. If the
    // plan saw 4 to deliver and 3 are left, the row is skipped whole rather than delivered for 3,
    // and `saltate` names it by order number and article code.
    const bool uguali = a != adesso.constEnd() && !a->run && !a->escl && !a->evasa && uguale(a->quantita, r.quantita) && uguale(a->q, r.daEvadere);
    if (uguali)
      tenute << r;
    else
      doc.saltate << QStringLiteral("%1 %2").arg(r.numero.trimmed(), r.codice.trimmed());
  }
  // Description rows alone do not make a document. This is tested again after the skipping and
  // before a row is written; the return code makes EvasScadOrd pass on to the next document.
  bool articoli = false;
  for (const RigaScad& r : tenute)
    if (!r.codice.trimmed().isEmpty() && r.daEvadere > 0) articoli = true;
  if (!articoli) return kNienteDaFare;

  const qlonglong chiave = l.testa->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
  const QString righeDst = db::SafeName(c.b.catalogo.toLower() + QLatin1Char('.') + l.tabellaRighe);
  std::unique_ptr<db::Recordset> tracc;
  // An empty recordset on the trace table, opened for subcontract supplier orders; for other
  // targets the stock engine receives a null pointer.
  if (in.destinazione == DestinazioneScad::OrdineFornitore) {
    tracc = std::make_unique<db::Recordset>();
    tracc->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE false").arg(db::SafeName(c.b.catalogo.toLower() + QStringLiteral(".tbTraccOrdOF"))),
                      {}, l.cn);
  }
  // The articles of every order's rows of the document, read and locked up front in
  // article order: the rows go to the stock engine an order at a time, and a later
  // order's lower article locked after a higher one breaks the order every engine keeps.
  // One order's rows go to it together, locked in article order there.
  bool piuOrdini = false;
  for (const RigaScad& r : tenute)
    if (r.numeroDoc != tenute.first().numeroDoc) piuOrdini = true;
  // Skipped when the kept rows come from one order, or when the connection has no Scorta to load
  // into.
  if (mg::Scorta* scorta = piuOrdini ? mg::Scorta::Di(l.cn) : nullptr) {
    QVector<qlonglong> tutte;
    for (const RigaScad& r : tenute) tutte << r.sqz;
    // Description rows have NUMERO 0 and no article to lock, so the condition leaves them out.
    const db::Result a = l.cn.execute(
        QStringLiteral("SELECT DISTINCT NUMERO FROM %1 WHERE SQZ = ANY(CAST($1 AS bigint[])) AND NUMERO > 0").arg(righeTab),
        {db::ArrayText(tutte)});
    QVector<qlonglong> numeri;
    for (int i = 0; i < a.rows(); ++i) numeri << a.value(i, 0).toLongLong();
    if (!numeri.isEmpty())
      scorta->Carica(mg::Magazzino::Di(c.ditta, mg::SuffissoDeposito(l.testa->Value(QStringLiteral("DEPOSITO")))), numeri,
                     QStringLiteral("CODICE"), true);
  }
  QString rifOff, rifDdt;
  // Two lists filled across the orders by AbbinaRighe and written together after the loop.
  QVector<qlonglong> tracciate, ordineRighe;
  bool primo = true;
  bool righeLetteUsate = false;  // the order's rows as the generation read them went to the stock engine
  // The loop has no increment of its own: the inner while moves `i` past a run of consecutive rows
  // of one order. When the user's sort column mixes orders together, the same order can come up in
  // more than one turn.
  for (int i = 0; i < tenute.size();) {
    const qlonglong ordine = tenute[i].numeroDoc;
    QVector<qlonglong> suoi;
    const RigaScad& r0 = tenute[i];
    while (i < tenute.size() && tenute[i].numeroDoc == ordine) suoi << tenute[i++].sqz;
    // the reference rows, when the document starts or the order's references change
    if (primo || r0.rifVsOff != rifOff || r0.rifVsDdt != rifDdt) {
      // Up to two heading rows, for the order reference and the delivery-note reference. They are
      // written only when a reference changes: orders with references A1, A1, B2 get two headings,
      // not three.
      QStringList descr;
      if (in.rifOrdine && !r0.rifVsOff.trimmed().isEmpty()) descr << in.testoRifOrdine.left(50) + QLatin1Char(' ') + r0.rifVsOff.trimmed();
      if (in.rifDdt && !r0.rifVsDdt.trimmed().isEmpty()) descr << in.testoRifDdt.left(50) + QLatin1Char(' ') + r0.rifVsDdt.trimmed();
      // WITH ORDINALITY keeps the headings in the order they were added. They go in with NUMERO 0,
      // as description rows, and before the order's articles so that they precede them.
      if (!descr.isEmpty())
        l.cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, UNITA_MIS1, DESCRIZION) "
                                    "SELECT $1, 0, '', d FROM unnest(CAST($2 AS text[])) WITH ORDINALITY AS v(d, o) ORDER BY o")
                         .arg(righeDst),
                     {chiave, db::ArrayText(descr)});
    }
    primo = false;
    // Remembered even when no heading was written, so the next order is compared with its direct
    // predecessor.
    rifOff = r0.rifVsOff;
    rifDdt = r0.rifVsDdt;
    IngressoMovInvv run;
    run.sorgente.chiamante = in.filtri.ocof == 1 ? QStringLiteral("Scadenzario Ordini Fornitore") : QStringLiteral("Scadenzario Ordini Cliente");
    // The head the generation already holds is reused. The empty deleter is needed because `l`
    // owns the recordset and the shared pointer must not destroy it.
    if (ordine == qlonglong(num(l.testaSorgente.Value(QStringLiteral("NUMERO_DOC"))))) {
      run.sorgente.testa = std::shared_ptr<db::Recordset>(&l.testaSorgente, [](db::Recordset*) {});
    } else {
      run.sorgente.testa = std::make_shared<db::Recordset>();
      run.sorgente.testa->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(testa), {ordine}, l.cn);
      // The order's head is gone: the document is refused with 9901, as it is below when none of
      // its rows can be read.
      if (run.sorgente.testa->Eof()) return 9901;
    }
    run.sorgente.testa->MoveFirst();
    // The second condition matters: a row skipped above is still in the generation's recordset and
    // would be delivered with the others.
    if (sorgenteIntera && tenute.size() == sqz.size()) {
      // every row of the order, as the generation read them under the lock
      run.sorgente.righe = std::shared_ptr<db::Recordset>(&l.righeSorgente, [](db::Recordset*) {});
      righeLetteUsate = true;
    } else {
      run.sorgente.righe = std::make_shared<db::Recordset>();
      // Sorting by position in the array keeps the sequence of the document, including a sort
      // column the user chose, where the key order would lose it.
      run.sorgente.righe->OpenParams(
          QStringLiteral("SELECT * FROM %1 WHERE SQZ = ANY(CAST($1 AS bigint[])) ORDER BY array_position(CAST($1 AS bigint[]), CAST(SQZ AS bigint))")
              .arg(righeTab),
          {db::ArrayText(suoi)}, l.cn);
    }
    if (run.sorgente.righe->Eof()) return 9901;
    run.sorgente.righe->MoveFirst();
    run.modo = c.b.modo;
    run.tabellaRighe = l.tabellaRighe;
    run.catalogoRighe = c.b.catalogo;
    run.tracciabilita = tracc.get();
    run.codice = c.b.codice;
    run.righeNota = true;
    run.escluse = in.escluse;
    // Logging needs both the request's flag and file number 1 open.
    run.log = in.log && sys::FileIsOpen(1) ? 1 : 0;
    run.risposte = in.risposte;
    run.righeScadenzario = true;
    run.memoria = c.memoria;
    TracciaEvas traccia;
    // PrimaDelleRighe and AbbinaRighe must enclose the call to the stock engine: the first notes
    // the state in `traccia` before the rows are written, the second pairs the new rows with their
    // order rows. `traccia` is new for each turn.
    if (perOrdine(in.destinazione)) PrimaDelleRighe(*run.sorgente.righe, l.righe, traccia);
    EsitoMovInvv mv;
    // An error is thrown on. A question or a refusal is kept in `c.motore` instead, and kMotore
    // ends this document.
    if (MovInvv(l.cn, c.ditta, run, *l.testa, *l.righe, mv) != 0) {
      if (mv.errore.presente()) throw mv.errore.errore;
      c.motore = mv;
      return kMotore;
    }
    l.avvisi << mv.avvisi;
    if (perOrdine(in.destinazione)) AbbinaRighe(*run.sorgente.righe, *l.righe, traccia, tracciate, ordineRighe);
  }
  // each row of the document names the order row it was taken from, for a deletion to give it back
  ScriviTraccia(l.cn, righeDst, tracciate, ordineRighe);
  QVector<qlonglong> fatte;
  for (const RigaScad& r : tenute) fatte << r.sqz;
  // The work state is written on customer order rows only, and only when the request gives one.
  if (in.filtri.ocof == 0 && !in.statoLav.trimmed().isEmpty())
    l.cn.execute(QStringLiteral("UPDATE %1 SET STATOLAV = $2 WHERE SQZ = ANY(CAST($1 AS bigint[]))").arg(righeTab),
                 {db::ArrayText(fatte), in.statoLav.trimmed()});
  if (in.filtri.ocof == 1) {
    // what a supplier delivered comes back on the customer rows it was bought for
    QHash<qlonglong, double> resi;
    // Quantities are summed by customer row first: two supplier rows of 3 and 2 for the same
    // customer row become one entry of 5. PostgreSQL applies just one match per target row in
    // UPDATE ... FROM, so separate entries would lose one of them.
    for (const RigaScad& r : tenute) {
      const qlonglong k = adesso.value(r.sqz).rifocf;
      if (k != 0) resi[k] += r.daEvadere;
    }
    if (!resi.isEmpty()) {
      QVector<qlonglong> k;
      QStringList v;
      for (auto i = resi.constBegin(); i != resi.constEnd(); ++i) {
        k << i.key();
        // Seventeen significant digits bring a double back unchanged when the server reads the
        // text.
        v << QString::number(i.value(), 'g', 17);
      }
      const QString oc = qualificata(c.ditta, Db::Moviment, QStringLiteral("tbMovvOC"));
      // The customer rows are locked before QTA_RESO is raised, since the update adds to the value
      // already there.
      BloccaRighe(l.cn, catMov, QStringLiteral("tbMovvOC"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = ANY(CAST($1 AS bigint[]))"),
                  {db::ArrayText(k)});
      l.cn.execute(QStringLiteral("UPDATE %1 c SET QTA_RESO = COALESCE(c.QTA_RESO, 0) + v.q FROM unnest(CAST($1 AS bigint[]), CAST($2 AS float8[])) "
                                  "AS v(k, q) WHERE c.SQZ = v.k")
                       .arg(oc),
                   {db::ArrayText(k), QStringLiteral("{%1}").arg(v.join(QLatin1Char(',')))});
    }
  }
  if (perOrdine(in.destinazione) && righeLetteUsate) {
    // Every row of the order went through the stock engine in the rows read under the
    // lock, which hold what it wrote: the order is fulfilled when none is left open.
    bool aperta = false;
    // A row with quantity 0, such as a description, or an excluded one does not keep the order
    // open.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      if (num(rs.Value(QStringLiteral("QUANTITA"))) > 0 && num(rs.Value(QStringLiteral("ESCL"))) == 0) aperta = true;
    if (!aperta)
      l.cn.execute(QStringLiteral("UPDATE %1 SET RUNDOC = 1 WHERE NUMERO_DOC = ANY(CAST($1 AS bigint[]))").arg(testa), {db::ArrayText(ordini)});
  } else if (perOrdine(in.destinazione)) {
    // Same rule as the branch above, asked of the table: here the document held part of an order
    // or several orders, so rows outside it may still be open.
    l.cn.execute(QStringLiteral("UPDATE %1 h SET RUNDOC = 1 WHERE h.NUMERO_DOC = ANY(CAST($1 AS bigint[])) AND NOT EXISTS "
                                "(SELECT 1 FROM %2 r WHERE r.NUMERO_DOC = h.NUMERO_DOC AND r.QUANTITA > 0 AND COALESCE(r.ESCL, 0) = 0)")
                     .arg(testa, righeTab),
                 {db::ArrayText(ordini)});
  }
  if (!modoTre(in.destinazione)) {
    // An order left open keeps the totals of what remains, as its own window computes
    // them from its rows (a fulfilled one keeps those it had; a subcontract run leaves
    // the rows' quantities and values as they are).
    db::Recordset aperti;
    // Read after the RUNDOC marks, so the orders just closed are no longer in the result.
    aperti.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = ANY(CAST($1 AS bigint[])) AND COALESCE(RUNDOC, 0) = 0").arg(testa),
                      {db::ArrayText(ordini)}, l.cn);
    const int kind = in.filtri.ocof == 1 ? 7 : 6;
    for (aperti.MoveFirst(); !aperti.Eof(); aperti.MoveNext()) {
      Denaro costo = Denaro::DaValore(-1), imponibile = Denaro::DaValore(kind == 7 ? 0 : -1), iva;
      Errore et;
      // A failure here is thrown like the other errors, so the document is not made with an
      // order's totals left behind.
      if (CalcTotMov1(l.cn, c.ditta, aperti, catMov.toLower() + QLatin1Char('.') + righeNome, costo, imponibile, iva, aperti.Value(QStringLiteral("BOLLI")),
                      aperti.Value(QStringLiteral("INCASSO")), aperti.Value(QStringLiteral("VARIE")), aperti.Value(QStringLiteral("SPEDIZ")),
                      aperti.Value(QStringLiteral("IMBALLO")), QString::number(kind), et) != 0)
        throw et.errore;
      aperti.Update();
    }
  }
  // From here the document lists what it really holds; the caller copies it into `out.documenti`,
  // with the skipped rows in `saltate`.
  doc.righe = tenute;
  return 0;
}

}  // namespace

// Reads the open rows and proposes the documents in `out.documenti`, which the caller passes to
// EvasScadOrd as its plan. It takes no locks of its own, so the plan can be out of date by the
// time it runs. Returns 0, or -1 with a refusal.
int PreparaEvasScad(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasScad& in, EsitoEvasScad& out) {
  out = EsitoEvasScad{};
  Sezione sect(QStringLiteral("Sect. Starting ... (frmScadOrd)"), out.errore);
  // Sets the refusal number and its text together and gives the -1 to return.
  const auto rifiuta = [&](int m) {
    out.rifiuto = m;
    out.avvisi = QStringList{DizionMsg(m, ditta)};
    return -1;
  };
  const FiltriScad& f = in.filtri;
  // The subcontract schedule, which exists on the customer side. It needs a supplier and does not
  // filter by the order's party.
  const bool tre = f.ocof == 0 && f.modo == ModoScad::DdtScarico;
  if (tre && in.fornitore <= 0) return rifiuta(290);
  // Without `all` a party is required: either a code or, for other sites, a site name.
  if (!in.all && !tre && f.parteRiga <= 0 && !(f.altreSedi && !f.nomeSede.isEmpty())) return rifiuta(5);
  return sect.run([&] {
    sect.step(QStringLiteral("Sect. Menu ... (frmScadOrd)"));
    const QString s = SuffissoScad(f.ocof);
    const QString testa = qualificata(ditta, Db::Moviment, QStringLiteral("tbMov") + s);
    const QString righe = qualificata(ditta, Db::Moviment, QStringLiteral("tbMovv") + s);
    const QString q = campoQta(in);
    QVariantList p;
    QString dove = QStringLiteral("r.ESCL = 0 AND r.RUN = 0 AND h.RUNDOC = 0 AND ");
    // Description rows have no quantity and would fail the first test, so NUMERO 0 lets them
    // through unless articles alone are wanted.
    dove += f.soloArticoli ? QStringLiteral("COALESCE(r.%1, 0) > 0").arg(q)
                           : QStringLiteral("(COALESCE(r.%1, 0) > 0 OR r.NUMERO = 0)").arg(q);
    if (!in.all && !tre) {
      if (f.altreSedi && !f.nomeSede.isEmpty())
        dove += QStringLiteral(" AND h.NOMIN_CF1 = ") + AggiungiParametro(p, f.nomeSede);
      else
        dove += QStringLiteral(" AND h.CODICE_CF = ") + AggiungiParametro(p, qlonglong(f.parteRiga));
    }
    // The period applies only when it is switched on and both dates are valid; both end days are
    // included.
    if (in.blocca && f.dal.isValid() && f.al.isValid()) {
      const QString a = AggiungiParametro(p, f.dal), b = AggiungiParametro(p, f.al);
      dove += QStringLiteral(" AND morvo.data_iso(r.DATACONS, %1) BETWEEN CAST(%2 AS date) AND CAST(%3 AS date)").arg(ditta.StileData).arg(a, b);
    }
    // the sort column the user chose goes ahead of the row order, when it is one of the row's texts
    QString ordine = QStringLiteral("h.NUMERO_DOC, r.SQZ");
    // The column name comes from the request and goes into the statement text, so it must be one
    // of these. With another name the rows stay in order and key sequence.
    static const QSet<QString> kOrdinabili{QStringLiteral("CODICE1"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZION"),
                                           QStringLiteral("STATOLAV"), QStringLiteral("NOTE")};
    const QString campo = in.campoOrd.trimmed().toUpper();
    if (!campo.isEmpty() && kOrdinabili.contains(campo)) ordine = QStringLiteral("r.") + db::SafeColumn(campo) + QStringLiteral(", r.SQZ");
    // The orders' warehouse, name and payment put in order once an order, not once a
    // row (the names compare case aside, the dearest part of the sort): each order's
    // place among them, its equals sharing it, then the rows by it as before.
    const db::Result r = cn.execute(
        QStringLiteral("SELECT r.SQZ, r.NUMERO_DOC, h.NUMERO, h.CODICE_CF, h.NOMIN_CF, COALESCE(h.DEPOSITO, 0), COALESCE(h.CODICE_PAG, 0), "
                       "h.RIFVSOFF, h.RIFVSDDT, r.CODICE, r.QUANTITA, COALESCE(r.%1, 0) FROM %2 r JOIN (SELECT NUMERO_DOC, NUMERO, CODICE_CF, "
                       "NOMIN_CF, NOMIN_CF1, DEPOSITO, CODICE_PAG, RIFVSOFF, RIFVSDDT, RUNDOC, dense_rank() OVER (ORDER BY COALESCE(DEPOSITO, 0), "
                       "NOMIN_CF, COALESCE(CODICE_PAG, 0)) AS gruppo FROM %3 WHERE RUNDOC = 0) h ON h.NUMERO_DOC = r.NUMERO_DOC "
                       "WHERE %4 ORDER BY h.gruppo, %5")
            .arg(q, righe, testa, dove, ordine),
        p);
    QVector<RigaScad> tutte;
    bool articoli = false;
    for (int i = 0; i < r.rows(); ++i) {
      RigaScad x;
      x.sqz = r.value(i, 0).toLongLong();
      x.numeroDoc = r.value(i, 1).toLongLong();
      x.numero = r.text(i, 2).trimmed();
      x.parte = long(num(r.value(i, 3)));
      x.nomeParte = r.text(i, 4).trimmed();
      x.deposito = int(num(r.value(i, 5)));
      x.codicePag = qlonglong(num(r.value(i, 6)));
      x.rifVsOff = r.text(i, 7);
      x.rifVsDdt = r.text(i, 8);
      x.codice = r.text(i, 9).trimmed();
      // These two quantities are what righe later compares with the locked row to tell whether it
      // changed.
      x.quantita = num(r.value(i, 10));
      x.daEvadere = num(r.value(i, 11));
      if (!x.codice.isEmpty() && x.daEvadere > 0) articoli = true;
      tutte << x;
    }
    if (!articoli) return rifiuta(5);
    // the documents: a new one at the first row and whenever its grouping changes
    const DestinazioneScad d = in.destinazione;
    const bool perParte = d == DestinazioneScad::Ddt || d == DestinazioneScad::DdtCarico || d == DestinazioneScad::Commessa;
    const RigaScad* prec = nullptr;
    for (const RigaScad& x : tutte) {
      // Order rows 101, 101, 102 of one party and warehouse give two delivery notes, but one job
      // order. Subcontract targets split by warehouse alone, and an existing target takes
      // everything into a single document. Only neighbouring rows are compared, so the result
      // depends on the query's sort.
      const bool nuovo = !prec || (!in.esistente && ((perOrdine(d) && x.numeroDoc != prec->numeroDoc) || x.deposito != prec->deposito ||
                                                     (perParte && x.parte != prec->parte)));
      if (nuovo) {
        DocumentoScad doc;
        // The party is the subcontractor for those targets, while `nomeParte` stays the name on
        // the order.
        doc.parte = modoTre(d) ? in.fornitore : x.parte;
        doc.nomeParte = x.nomeParte;
        doc.deposito = x.deposito;
        out.documenti << doc;
      }
      out.documenti.last().righe << x;
      // The pointer stays valid because `tutte` does not change during the loop.
      prec = &x;
    }
    // a document of description rows alone has nothing to deliver
    for (int i = out.documenti.size() - 1; i >= 0; --i) {
      bool a = false;
      for (const RigaScad& x : out.documenti[i].righe)
        if (!x.codice.isEmpty() && x.daEvadere > 0) a = true;
      // Walking backwards, a removal does not shift the documents still to be visited.
      if (!a) out.documenti.removeAt(i);
    }
    return 0;
  });
}

// Turns an error into the sentence shown to the user. `detto` tells the caller whether that
// sentence already explains it; false means a generic message, with the error's own report still
// to be shown.
QString MotivoEvasScad(const ContestoDitta& ditta, const Errore& errore, bool& detto) {
  const MorvoError& e = errore.errore;
  detto = true;
  if (e.nativeError() == NATIVE_LOCK_TIMEOUT) {
    // The first element of the holder list is left out and the rest joined: three parts a, b, c
    // give " (b - c)". A list with a single part adds nothing.
    const QStringList h = e.lockHolder();
    return DizionMsg(87, ditta) + (h.size() > 1 ? QStringLiteral(" (") + QStringList(h.mid(1)).join(QStringLiteral(" - ")) + QLatin1Char(')') : QString());
  }
  if (const int m = MessaggioUtente(e); m != 0) return DizionMsg(m, ditta);
  // the server's own text goes to the log; the error's report follows the message
  sys::Log(QStringLiteral("EvasScadOrd: %1 %2").arg(e.description(), errore.sezione));
  detto = false;
  return DizionMsg(9555, ditta);
}

// Makes the planned documents one after the other. Every planned document must hold at least one
// row, since the first one supplies the source order and the payment. Returns 0, or -1 at the
// first document that cannot be made.
int EvasScadOrd(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasScad& in, const QVector<DocumentoScad>& piano,
                EsitoEvasScad& out) {
  out = EsitoEvasScad{};
  Sezione sect(QStringLiteral("Sect. Open db(s) ... (frmScadOrd)"), out.errore);
  const auto rifiuta = [&](int m) {
    out.rifiuto = m;
    out.avvisi = QStringList{DizionMsg(m, ditta)};
    return -1;
  };
  // Values are given by position, so a new field in Corsa must respect this order; `colonne` and
  // `memoria`, at the end, take their own defaults.
  Corsa c{ditta, in, bersaglio(ditta, in), SuffissoScad(in.filtri.ocof), {}, {}, nullptr, {}, {}};
  if (!c.b.disponibile) return rifiuta(9994);
  if (piano.isEmpty()) return rifiuta(5);
  if (modoTre(in.destinazione) && in.fornitore <= 0) return rifiuta(290);
  if (in.data.trimmed().isEmpty()) return rifiuta(509);
  return sect.run([&] {
    if (modoTre(in.destinazione)) {
      const db::Result f = cn.execute(QStringLiteral("SELECT * FROM %1 WHERE CODICE = $1").arg(qualificata(ditta, Db::Clienti, QStringLiteral("tbFornitori"))),
                                      {qlonglong(in.fornitore)});
      // The chosen supplier must exist, because componi fills the whole party block from this
      // record.
      if (f.rows() == 0) return rifiuta(68);
      c.fornitore = riga(f, 0);
    }
    // the documents' cause: the one chosen, else the schedule's own for the target
    if (in.destinazione != DestinazioneScad::Commessa) {
      QVariant causa = in.causa;
      // A subcontract supplier order takes cause 9 whatever the request says.
      if (in.destinazione == DestinazioneScad::OrdineFornitore) causa = 9;
      // With no cause chosen the target decides: 3 for a goods-received note, 26 for a subcontract
      // delivery note, 5 for a plain one.
      if (vuoto(causa))
        causa = in.destinazione == DestinazioneScad::DdtCarico ? 3 : in.destinazione == DestinazioneScad::DdtContoLavoro ? 26 : 5;
      const db::Result k = cn.execute(QStringLiteral("SELECT CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN FROM %1 WHERE CODICE_CAUS = $1")
                                          .arg(qualificata(ditta, Db::Varie, QStringLiteral("tbCausaliMg"))),
                                      {causa});
      // A cause missing from the table stops the run before a document is started.
      if (k.rows() == 0) return rifiuta(254);
      c.causa = {k.value(0, 0), k.value(0, 1), k.value(0, 2), k.value(0, 3)};
    }
    // an existing document: the latest, or the one named by number and suffix
    qlonglong esistente = 0;
    // The target is found once and serves the whole plan. A request for the latest, or a number
    // not above 0, takes the newest head; otherwise number and suffix must match, a null suffix
    // counting as blank, and the highest key wins among equals.
    if (in.esistente) {
      const QString dst = db::SafeName(c.b.catalogo.toLower() + QLatin1Char('.') + c.b.tabella);
      const bool perDocumento = NumeraPerDocumento(c.b.tabella);
      db::Result e;
      if (in.ultimo || in.numeroEsistente <= 0)
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 ORDER BY %2 LIMIT 1")
                           .arg(dst, perDocumento ? QStringLiteral("NUMERO_DOC DESC") : QStringLiteral("NUMERO DESC, NUMEROBIS DESC NULLS LAST")));
      else
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 WHERE %2 = $1 AND COALESCE(RTRIM(NUMEROBIS), '') = $2 ORDER BY NUMERO_DOC DESC LIMIT 1")
                           .arg(dst, perDocumento ? QStringLiteral("NUMERO_DOC") : QStringLiteral("NUMERO")),
                       {qlonglong(in.numeroEsistente), in.bisEsistente.trimmed()});
      if (e.rows() == 0) return rifiuta(68);
      esistente = e.value(0, 0).toLongLong();
    }
    // The payment is read again only when its code changes. Starting from an empty text, which no
    // number equals, makes the first document read it.
    QString ultimoPag;
    // Every document runs the same statements of the generation: each parsed and
    // planned once for the run, not once a document.
    db::ReusedStatements reuse(cn);
    for (const DocumentoScad& pianificato : piano) {
      sect.step(QStringLiteral("Sect. Loop ... (frmScadOrd)(1)"));
      // A copy, because the run changes the rows and fills in the number while the plan must stay
      // as it was given.
      DocumentoScad doc = pianificato;
      c.doc = &doc;
      const RigaScad& prima = doc.righe.first();
      if (modoTre(in.destinazione) && QString::number(prima.codicePag) != ultimoPag) {
        const db::Result pg = cn.execute(QStringLiteral("SELECT TIPO, TP, NUMERO_RATE FROM %1 WHERE CODICE_PAG = $1")
                                             .arg(qualificata(ditta, Db::Varie, QStringLiteral("tbPagam"))),
                                         {prima.codicePag});
        // A payment not found leaves an empty map, and must replace the previous document's values
        // so that they are not used again.
        c.pagamento = pg.rows() > 0 ? riga(pg, 0) : QVariantMap{};
        ultimoPag = QString::number(prima.codicePag);
      }
      RichiestaGenerazione r;
      r.tabellaSorgente = QStringLiteral("tbMov") + c.suffisso;
      // the head comes from the order of the document's own first row
      r.numeroSorgente = int(prima.numeroDoc);
      r.chiamante = in.filtri.ocof == 1 ? QStringLiteral("Scadenzario Ordini Fornitore") : QStringLiteral("Scadenzario Ordini Cliente");
      r.tabellaDestinazione = c.b.tabella;
      r.catalogoDocumenti = ditta.nomeCatalogo(Db::Moviment);
      r.catalogoDestinazione = c.b.catalogo;
      r.modo = c.b.modo;
      r.codice = c.b.codice;
      r.righeNota = true;
      r.escluse = in.escluse;
      r.log = in.log;
      r.titoloLog = r.chiamante;
      r.risposte = in.risposte;
      r.testa = {{QStringLiteral("DATA"), in.data}};
      r.memoria = c.memoria;
      // 0 unless the request names an existing document, in which case its key was found above.
      r.destinazioneEsistente = esistente;
      // The hooks hold `c` by reference and reach the current document through `c.doc`, set at the
      // top of the loop. A number other than 0 returned by them comes back as `g.rifiuto`.
      r.componi = [&](LavoroGenerazione& l, QVariantMap& t) { return componi(c, l, t); };
      r.sottoNumerazione = {{sqlUltimoBis(c), {}}};
      r.primaDelMovimento = [&](LavoroGenerazione& l) { return primaDelMovimento(c, l); };
      r.alPostoDelMovimento = [&](LavoroGenerazione& l) { return righe(c, l); };
      EsitoGenerazione g;
      sect.step(QStringLiteral("Sect. Loop ... (frmScadOrd)(2)"));
      if (GeneraDocumento(cn, ditta, r, g) != 0) {
        // Not a failure: the document is listed with number 0 and its `saltate`, so the caller can
        // tell what was passed over.
        if (g.rifiuto == kNienteDaFare) {
          // taken elsewhere whole: nothing of it was written, the run goes on
          doc.numero = 0;
          doc.numeroDoc = 0;
          out.documenti << doc;
          continue;
        }
        out.fallito = prima.numero;
        QString motivo;
        // The engine's question goes out with its text, so the caller can ask it and run again
        // with the answer in `risposte`.
        if (g.rifiuto == kMotore) {
          out.domanda = c.motore.domanda;
          out.testoDomanda = c.motore.testoDomanda;
          motivo = c.motore.avvisi.join(QLatin1Char(' '));
        } else if (g.rifiuto != 0) {
          out.rifiuto = g.rifiuto;
          motivo = DizionMsg(g.rifiuto, ditta);
        } else {
          motivo = g.movinvv.avvisi.join(QLatin1Char(' '));
        }
        // An error takes precedence over the reason found above.
        if (g.errore.presente()) {
          out.errore = g.errore;
          motivo = MotivoEvasScad(ditta, g.errore, out.erroreDetto);
        }
        // the run names the order whose document was not made, and why; a question is asked instead
        if (out.domanda == 0) out.avvisi = QStringList{DizionMsg(9658, ditta).arg(prima.numero.trimmed(), motivo.trimmed())};
        // The rest of the plan is not attempted; the documents made before this one remain listed
        // in `out.documenti`.
        return -1;
      }
      doc.numero = g.numero;
      doc.numeroDoc = g.numeroDoc;
      out.avvisi << g.avvisi;
      out.documenti << doc;
    }
    sect.step(QStringLiteral("Sect. End operations ... (frmScadOrd)"));
    // the closing message names every document made
    QStringList fatti;
    // Documents passed over have key 0 and are not named; if none was made the closing message
    // stays empty.
    for (const DocumentoScad& d : out.documenti)
      if (d.numeroDoc > 0) fatti << QString::number(d.numero);
    if (!fatti.isEmpty())
      out.chiusura = DizionMsg(43, ditta) + QStringLiteral("\n\n") + DizionMsg(970, ditta) + fatti.join(QStringLiteral(", ")) + QLatin1Char(']');
    out.disabilitaEvasione = in.destinazione == DestinazioneScad::OrdineFornitore;
    return 0;
  });
}
