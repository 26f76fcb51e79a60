/*
 * Turns a source document (kinds 5, 6, 7 and 4000) into the next one: a new head, or rows added to
 * an existing one. EvasDoc resolves the target, refuses bad requests and hands three callbacks to
 * GeneraDocumento: componi fills the new head, primaDelMovimento works before the lines and
 * dopoIlMovimento after them. The callbacks share one Corsa and return 0 or a message number. For
 * invoices the last step goes through ChiudiFatturaEvas, which posts and builds the payment
 * schedule. ChiedeParteOccasionale is a separate check on whether an invoice's party is still
 * missing from the master.
 */
#include "warehouse/engine/MdEvasDoc.h"

#include <QDate>

#include "core/engine/NomeCatalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdCalcPg.h"
#include "documents/engine/MdMagazFiscal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "warehouse/engine/MdTracciaEvas.h"

using namespace morvo;

namespace {

// Blanks count as empty, so a text column padded with spaces is treated like a null one.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Null and text that is not a number both give 0, so a missing code and a code of 0 compare as
// equal throughout this code.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
bool vero(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }

// One entry of the options table. An option number means something only together with its source:
// option 1 is kind 6 from source 5, but kind 12 from source 6.
struct Voce {
  int sorgente, opzione;
  const char* didascalia;
  int kind;
};
// The options each source kind offers, in the dialog's order.
constexpr Voce kVoci[] = {
    {5, 1, "Ordine Cliente", 6},     {5, 2, "D D T", 12},          {5, 3, "Fattura Vendita", 10},
    {5, 4, "Fattura Accomp.", 13},   {5, 5, "Commessa Cliente", 3000}, {5, 6, "Scontrino Fiscale", 60},
    {5, 7, "Movimento Vendita", 2},  {5, 8, "Preventivo Produzione", 3001},
    {6, 1, "D D T", 12},             {6, 2, "Fattura Vendita", 10}, {6, 3, "Movimento Vendita", 2},
    {6, 4, "Fattura Accomp.", 13},   {6, 5, "Commessa Cliente", 3000}, {6, 6, "Scontrino Fiscale", 60},
    {7, 1, "Movimento Acquisto", 2}, {7, 2, "Fattura Acquisto", 11}, {7, 3, "D D T di Carico", 8},
    {4000, 1, "Ordine Fornitore", 7}, {4000, 2, "Fattura Acquisto", 11}, {4000, 3, "D D T di Carico", 8},
};

// The other sources, 7 and 4000, are on the supplier side and take their party from tbFornitori
// instead of tbClienti.
bool cliente(int sorgente) { return sorgente == 5 || sorgente == 6; }
bool trasporto(int kind) { return kind == 12 || kind == 13 || kind == 8; }
// Kind 13 is in this group and in trasporto, so it gets the carrier's columns as well as the
// invoice's registration date, posting and schedule.
bool fattura(int kind) { return kind == 10 || kind == 11 || kind == 13; }
bool commessa(int kind) { return kind == 3000 || kind == 3001; }
bool scontrino(int kind) { return kind == 60; }
// The latest document of a target table first: a receipt's series by date.
QString ordineUltimo(int kind, bool perDocumento) {
  // DATA is stored as text, so it is converted before sorting. This is the one order with a
  // parameter: callers bind StileData as $1 for kind 60 and must bind nothing for the other kinds.
  if (scontrino(kind)) return QStringLiteral("morvo.data_iso(DATA, $1) DESC NULLS LAST, NUMERO DESC");
  // Among rows with the same NUMERO those with a suffix come first, highest suffix ahead, and the
  // one without a suffix last.
  return perDocumento ? QStringLiteral("NUMERO_DOC DESC") : QStringLiteral("NUMERO DESC, NUMEROBIS DESC NULLS LAST");
}

// A stored date text as a date (the company's order of day and month).
QDate data(const QVariant& v, const ContestoDitta& ditta) { return DataTestoMemorizzato(v.toString().trimmed(), ditta.FmtData); }

// The message's text without its first character (the note texts keep a mark there).
QString senzaPrimo(const ContestoDitta& ditta, int messaggio) { return DizionMsg(messaggio, ditta).mid(1); }

}  // namespace

// Looks the pair up in kVoci, then derives catalog and head table from the kind's TipoDocumento
// and the year suffix. Callers must check disponibile before using the table.
DestinazioneEvas DestinazioneEvasDoc(int sorgente, int opzione, const ContestoDitta& ditta, const QString& libro) {
  DestinazioneEvas d;
  for (const Voce& v : kVoci) {
    if (v.sorgente != sorgente || v.opzione != opzione) continue;
    d.kind = v.kind;
    d.didascalia = QString::fromUtf8(v.didascalia);
    break;
  }
  const TipoDocumento* t = TipoDocumentoDi(d.kind);
  // A kind without a document type comes back as kind 0 and not available, but still with its
  // caption.
  if (!t) return DestinazioneEvas{0, {}, {}, d.didascalia, false};
  d.catalogo = t->catalogo;
  // Book "1" and an empty book both stand for the base book. The book matters for kind 12 alone;
  // the other kinds get an empty one below.
  const QString b = libro.trimmed() == QLatin1String("1") ? QString() : libro.trimmed();
  d.tabella = TabellaTesta(*t, ditta.AnnoSfx, d.kind == 12 ? b : QString());
  // a request for quotation's purchase invoice has no numbering nor causes of its own
  d.disponibile = !d.tabella.isEmpty() && !(sorgente == 4000 && d.kind == 11);
  return d;
}

// The number of the label that dopoIlMovimento writes in front of the target's number in the
// source's NOTE. Kinds 12 and 8 share one label; 0 means the kind has none.
int EtichettaEvas(int, int kind) {
  switch (kind) {
    case 6: return 1326;
    case 7: return 1327;
    case 12:
    case 8: return 946;
    case 13: return 1284;
    case 10: return 1283;
    case 11: return 1319;
    case 2: return 1328;
    case 3000: return 1318;
    case 3001: return 1324;
    default: return 0;
  }
}

// Number 12 with suffix B gives "12-B"; a null or blank suffix gives "12" with no hyphen left
// over.
QString NumeroConSerie(const QString& numero, const QString& bis) {
  return bis.trimmed().isEmpty() ? numero.trimmed() : numero.trimmed() + QLatin1Char('-') + bis.trimmed();
}

// Appends an entry and drops the oldest ones until the text fits. With massimo 12, "AB 1; AB 2"
// plus "AB 3" would take 16 characters, so "AB 1" goes and "AB 2; AB 3" remains.
QString AccodaVoce(const QString& traccia, const QString& voce, int massimo) {
  const QString sep = QStringLiteral("; ");
  QStringList voci;
  const QString t = traccia.trimmed();
  // Two layouts are read: a text ending in a hyphen is split at its hyphens, any other at "; ".
  // The result is written with "; ", so the hyphen layout disappears at the first append.
  if (t.endsWith(QLatin1Char('-')))
    voci = t.chopped(1).split(QLatin1Char('-'), Qt::SkipEmptyParts);
  else if (!t.isEmpty())
    voci = t.split(sep, Qt::SkipEmptyParts);
  voci << voce;
  while (voci.size() > 1 && voci.join(sep).size() > massimo) voci.removeFirst();
  // The loop keeps at least the new entry, which can be longer than massimo by itself; the cut
  // makes the limit hold in that case too.
  return voci.join(sep).left(massimo);
}

namespace {

// The run's working state, shared by its steps inside the transaction.
struct Corsa {
  // References to EvasDoc's own arguments, so a Corsa must not outlive that call.
  const ContestoDitta& ditta;
  const RichiestaEvasDoc& in;
  DestinazioneEvas dst;
  // Catalog and head table of the source, set by EvasDoc once the request is accepted; the later
  // steps build their UPDATE statements on the source from them.
  QString catSrc, tabSrc;
  QString catDst;      // the company's catalog of the target ("MOVIMENT002" for company 002)
  QString causaDescr;  // the description of the target's cause, for the register
  TracciaEvas traccia; // the order's rows as they stood before the lines
};

// An order's rows are traced into the rows they became (not a job order's, whose rows
// keep their production sheets there, nor a receipt's).
bool tracciata(const Corsa& c) { return (c.in.sorgente == 6 || c.in.sorgente == 7) && !commessa(c.dst.kind) && !scontrino(c.dst.kind); }

// The columns of the source head copied as they stand, when it has them.
void copia(const db::Recordset& s, QVariantMap& t, std::initializer_list<const char*> colonne) {
  for (const char* c : colonne) {
    const QString n = QString::fromLatin1(c);
    // A column the source lacks leaves no key in t, while one it has is copied even when null.
    // Without the check, the same column list could not serve source tables with different
    // columns.
    if (s.HasField(n)) t.insert(n, s.Value(n));
  }
}

// The description of a warehouse cause, empty when there is none.
QString descrizioneCausa(db::Connection& cn, const ContestoDitta& ditta, const QVariant& causa) {
  const db::Result r = cn.execute(QStringLiteral("SELECT DESC_CAUS FROM %1 WHERE CODICE_CAUS = $1")
                                      .arg(db::SafeName(ditta.nomeCatalogo(Db::Varie).toLower() + QStringLiteral(".tbCausaliMg"))),
                                  {causa});
  return r.rows() > 0 ? r.text(0, 0) : QString();
}

// The new head from the source (the run's header rules), under the numbering lock.
int componi(Corsa& c, LavoroGenerazione& l, QVariantMap& t) {
  // The order of the steps matters, because insert replaces the value a key already has: general
  // copies come first and exceptions after. INCASSO, for example, is copied and may then be set to
  // 0, and RICARSCON is copied and then zeroed for a job order when CnfFrzRic is on.
  const db::Recordset& s = l.testaSorgente;
  const RichiestaEvasDoc& in = c.in;
  const int k = c.dst.kind, src = in.sorgente;
  if (vero(s.Value(QStringLiteral("RUNDOC")))) return 67;
  const QString dst = db::SafeName(c.catDst.toLower() + QLatin1Char('.') + c.dst.tabella);
  // the latest target, read under the numbering lock this transaction holds
  const bool perDocumento = NumeraPerDocumento(c.dst.tabella) || commessa(k);
  const db::Result ultimo = l.cn.execute(QStringLiteral("SELECT DATA, NUMEROBIS FROM %1 ORDER BY %2 LIMIT 1").arg(dst, ordineUltimo(k, perDocumento)),
                                         scontrino(k) ? QVariantList{c.ditta.StileData} : QVariantList{});
  // A receipt is checked whatever its source. A quote is checked for kinds 12, 10 and 13, an order
  // for all its targets but kind 2, and the supplier sources not at all.
  const bool controllaData = scontrino(k) || (src == 5 && (k == 12 || k == 10 || k == 13)) || (src == 6 && k != 2);
  // Numbers must not run against dates: if the latest target is of 10 March, 9 March is refused
  // with 69 and 10 March passes. An empty table, or a date that cannot be read, sets no limit.
  if (controllaData && ultimo.rows() > 0) {
    const QDate ultima = data(ultimo.value(0, 0), c.ditta), nostra = data(in.data, c.ditta);
    if (ultima.isValid() && nostra.isValid() && nostra < ultima) return 69;
  }
  QString bis;
  // a receipt has no suffix
  if (ultimo.rows() > 0 && !scontrino(k)) {
    // The new document continues the suffix of the latest one; on the customer side a configured
    // CnfNumeroBis replaces it. In a table with no documents bis stays empty, and NUMEROBIS is
    // written as null.
    bis = ultimo.text(0, 1).trimmed();
    if (cliente(src) && !c.ditta.CnfNumeroBis.trimmed().isEmpty()) bis = c.ditta.CnfNumeroBis.trimmed();
  }
  t.insert(QStringLiteral("DATA"), in.data);
  // the address blocks: the party, the second, the third (a delivery note from an order only)
  for (const QString& suf : {QString(), QStringLiteral("1"), QStringLiteral("2")}) {
    if (suf == QLatin1String("2") && !(k == 12 && src == 6)) break;
    // The third block brings name, address and telephone but no party code, hence the exclusion of
    // suffix 2 here.
    if (suf != QLatin1String("2") && s.HasField(QStringLiteral("CODICE_CF") + suf))
      t.insert(QStringLiteral("CODICE_CF") + suf, s.Value(QStringLiteral("CODICE_CF") + suf));
    for (const char* n : {"NOMIN_CF", "INDIRIZ_CF", "LOCALIT_CF", "PROVINC_CF", "CAP_CF", "PARTIVA_CF"}) {
      const QString col = QString::fromLatin1(n) + suf;
      if (s.HasField(col)) t.insert(col, s.Value(col));
    }
    if (suf == QLatin1String("2") && s.HasField(QStringLiteral("TELEFONO_CF2"))) t.insert(QStringLiteral("TELEFONO_CF2"), s.Value(QStringLiteral("TELEFONO_CF2")));
    // A receipt stops after the party's own block. So does a sales invoice whose SEDEAMM is 0 or
    // null; with another value it goes on to the second block.
    if (suf.isEmpty() && (scontrino(k) || (k == 10 && num(s.Value(QStringLiteral("SEDEAMM"))) == 0))) break;
  }
  if (!commessa(k) && !scontrino(k)) copia(s, t, {"MEZZOTRASP", "AUTISTA"});
  if (!scontrino(k)) copia(s, t, {"SEDEAMM", "SEDEALTRA", "SCONTO", "SCONTO1", "FATTMAGG", "FATMLT", "ALIQIVA", "PERC_IVA", "PERC_IND", "BOLLI"});
  copia(s, t, {"PREZZ_LIST", "ALIQCOD", "VALUTA", "CAMBIO", "NUMDEC", "COLLPES1", "COLLPES", "INCASSO",
               "RESA", "SPEDIZIONE", "GARANZIA", "PORTO", "TRASPMEZZ", "CODICE_MRC", "GRUPPO_MRC"});
  // The head is composed before its rows exist, so the totals start at zero instead of taking over
  // the source's sums.
  for (const char* z : {"TOTACQ", "TOTXXX1", "TOTIVA", "TOTXXX", "TOTIND"}) t.insert(QString::fromLatin1(z), 0);
  // A null, zero or negative warehouse is not copied, and the key is then missing from t.
  if (num(s.Value(QStringLiteral("DEPOSITO"))) > 0) t.insert(QStringLiteral("DEPOSITO"), s.Value(QStringLiteral("DEPOSITO")));
  if (cliente(src)) copia(s, t, {"SOGGCONAI", "ESENCONAI"});
  if (cliente(src) && !scontrino(k)) copia(s, t, {"ULTVEND", "CODICE_AG", "CODICE_AG1"});
  if (fattura(k)) t.insert(QStringLiteral("DATAREG"), in.dataReg.trimmed().isEmpty() ? in.data : in.dataReg);
  // the collection charge of cumulative bank receipts: the party's first invoice of a month only
  if (k == 10 || k == 11) {
    const QString parti = db::SafeName(c.ditta.nomeCatalogo(Db::Clienti).toLower() +
                                       (src == 7 || src == 4000 ? QStringLiteral(".tbFornitori") : QStringLiteral(".tbClienti")));
    // Code 0 marks an occasional party, known only by the name and address written on the
    // document.
    qlonglong parte = qlonglong(num(s.Value(QStringLiteral("CODICE_CF"))));
    if (parte == 0 && in.creaParte && !vuoto(s.Value(QStringLiteral("NOMIN_CF")))) {
      // the occasional party asked for (message 70) joins the master, unless it is there by now
      const db::Result trovata = l.cn.execute(QStringLiteral("SELECT CODICE FROM %1 WHERE NOMINATIVO = $1 LIMIT 1").arg(parti),
                                              {s.Value(QStringLiteral("NOMIN_CF"))});
      if (trovata.rows() == 0) {
        const bool clienti = !(src == 7 || src == 4000);
        // A blank VAT number is stored as null, and a longer one is cut to 16 characters.
        const QVariant partita = vuoto(s.Value(QStringLiteral("PARTIVA_CF"))) ? QVariant() : QVariant(s.Value(QStringLiteral("PARTIVA_CF")).toString().left(16));
        // RETURNING gives the code the table assigned to the new party, which then goes onto the
        // invoice head. The insert belongs to the document's transaction, so a later failure
        // undoes the party as well.
        parte = l.cn.execute(QStringLiteral("INSERT INTO %1 (NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, PART_IVA, VAR2, VAR22, VAR3, ALIQCOD, "
                                            "ALIQIVA, PERC_IVA, PERC_IND, VALUTA, LINGUART, NAZIONE, ISO, GESTPART, PREZZ_LIST, RICARSCON) "
                                            "VALUES ($1, $2, $3, $4, $5, $6, '', '', '', $7, $8, $9, $10, $11, $12, $13, $14, 1, $15, $16) RETURNING CODICE")
                                 .arg(parti),
                             {s.Value(QStringLiteral("NOMIN_CF")), s.Value(QStringLiteral("INDIRIZ_CF")), s.Value(QStringLiteral("CAP_CF")),
                              s.Value(QStringLiteral("LOCALIT_CF")), s.Value(QStringLiteral("PROVINC_CF")), partita, c.ditta.CnfIvaCod,
                              c.ditta.AliqIva.trimmed(), double(c.ditta.PercIva), double(c.ditta.PercInd), s.Value(QStringLiteral("VALUTA")),
                              DizionMsg(1071, c.ditta), in.nazione, c.ditta.CodIso,
                              clienti ? s.Value(QStringLiteral("PREZZ_LIST")) : QVariant(),
                              clienti && c.ditta.CnfPrdFSc && !c.ditta.CnfFrzRic ? 1 : 0})
                    .value(0, 0)
                    .toLongLong();
        t.insert(QStringLiteral("CODICE_CF"), parte);
      }
    }
    if (parte != 0) {
      const QString d = in.data.trimmed();
      // Builds a year-month key from a date written as six digits. "150324" gives "24" and "03",
      // so "2403"; for US the month comes first, and "031524" gives the same "2403".
      const QString mese = d.mid(4, 2) + (c.ditta.CodIso == QLatin1String("US") ? d.mid(0, 2) : d.mid(2, 2));
      // one statement: the month kept, and what it was before, for the charge
      const db::Result r = l.cn.execute(
          QStringLiteral("WITH p AS (SELECT CODICE, MESERIBA FROM %1 WHERE CODICE = $1 AND COALESCE(RBCUMUL, 0) <> 0 AND MESERIBA IS NOT NULL "
                         "FOR UPDATE) UPDATE %1 c SET MESERIBA = $2 FROM p WHERE c.CODICE = p.CODICE RETURNING p.MESERIBA")
              .arg(parti),
          {parte, mese});
      // RETURNING gives the month stored before the update. With "2402" stored, a March invoice
      // writes "2403" and keeps its charge; the next March invoice finds "2403" and has INCASSO
      // set to 0. Parties with RBCUMUL 0 or a null MESERIBA return no row and keep the charge.
      if (r.rows() > 0 && r.text(0, 0).trimmed() == mese) t.insert(QStringLiteral("INCASSO"), 0);
    }
  }
  // the carrier's line
  if (trasporto(k) || (src == 5 && k == 6) || (src == 4000 && k == 7)) copia(s, t, {"VETTORE1", "ASPETMERC", "LUOGOCAR", "LUOGOSCAR"});
  if (!scontrino(k))
    copia(s, t, {"VARIE", "SPEDIZ", "IMBALLO", "TEMPICONS", "FORZALIQ", "RITENUTA", "ESTERO", "GESTPART", "VAR1", "ABI", "CAB",
                 "BANCAINC", "CEE", "CODCAUSINT", "CODCAUSRIT", "ACCONTO", "ABBUONO", "CAPARRA", "DATACAP", "LINGUART"});
  copia(s, t, {"TIPO", "PCPART", "ANNOTAZ"});
  if (!commessa(k)) copia(s, t, {"RIFERIM", "NOTE1"});
  if (!commessa(k) && !scontrino(k)) copia(s, t, {"RIFVSOFF", "RIFVSDDT"});
  t.insert(QStringLiteral("NUMEROBIS"), bis.isEmpty() ? QVariant() : QVariant(bis));
  if (!in.rifDoc.trimmed().isEmpty() && !scontrino(k)) t.insert(QStringLiteral("FATTFORN"), in.rifDoc.trimmed());
  // A missing payment code is written as 0, never as null.
  t.insert(QStringLiteral("CODICE_PAG"), s.Value(QStringLiteral("CODICE_PAG")).isNull() ? QVariant(0) : s.Value(QStringLiteral("CODICE_PAG")));
  if (src != 7) copia(s, t, {"RICARSCON"});
  if (commessa(k)) {
    // a job order or production quote: numbered by its key, it names the quote or order it comes from
    if (c.ditta.CnfFrzRic) t.insert(QStringLiteral("RICARSCON"), 0);
    const QString numeroSrc = s.Value(QStringLiteral("NUMERO")).toString().trimmed();
    // A quote is referred to by its NUMERO, an order by its key NUMERO_DOC; the description below
    // uses NUMERO for both.
    if (src == 5) t.insert(QStringLiteral("RIFNSOFF"), numeroSrc);
    else t.insert(QStringLiteral("RIFNSORD"), s.Value(QStringLiteral("NUMERO_DOC")).toString());
    t.insert(QStringLiteral("DESCRIZIONE"), senzaPrimo(c.ditta, src == 5 ? 1322 : 1323) + numeroSrc);
    copia(s, t, {"DATACONS"});
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("P"));
    t.insert(QStringLiteral("CLFR_CAUS"), QString());
    // The source's total is kept here because the job order's own TOTXXX has just been set to
    // zero.
    t.insert(QStringLiteral("PREVENTIVO"), s.Value(QStringLiteral("TOTXXX")));
    if (k == 3000) t.insert(QStringLiteral("PREVCONS"), c.ditta.CnfPrevCons ? 1 : 0);
    QString testoStato, codiceStato;
    int stato = 0;
    t.insert(QStringLiteral("EVASO"), TestoCodificato(c.ditta, 12, testoStato, codiceStato, stato));
    if (src == 5) copia(s, t, {"FAX", "PERS_RIF", "CODPROD", "DESPROD", "QTAPROD"});
  }
  // the number's note, the causes by source and target
  const QString numeroSrc = s.Value(QStringLiteral("NUMERO")).toString().trimmed();
  // "4-B" for a number with its suffix, "4" for one without (never "4-").
  const QString bisSrc = s.HasField("NUMEROBIS") ? s.Value(QStringLiteral("NUMEROBIS")).toString().trimmed() : QString();
  const auto nota = [&](int m) {
    t.insert(QStringLiteral("NOTE"), senzaPrimo(c.ditta, m) + numeroSrc + (bisSrc.isEmpty() ? QString() : QLatin1Char('-') + bisSrc));
  };
  const int notaSrc = src == 5 ? 1322 : 1323;
  const auto causa = [&](int codice, const char* tipo, const char* clfr) {
    t.insert(QStringLiteral("CODICE_CAUS"), codice);
    t.insert(QStringLiteral("TIPO_CAUS"), QString::fromLatin1(tipo));
    t.insert(QStringLiteral("CLFR_CAUS"), QString::fromLatin1(clfr));
  };
  const auto descr = [&](int codice) {
    // When the cause has no record or no description, DESC_CAUS is left unset instead of being
    // overwritten with an empty text.
    const QString d = descrizioneCausa(l.cn, c.ditta, codice);
    if (!d.isEmpty()) t.insert(QStringLiteral("DESC_CAUS"), d);
  };
  // the cause chosen in the dialog, copied as the cause's own row gives it
  const auto scelta = [&]() {
    // False means that no cause was chosen or that its code is not in tbCausaliMg. Nothing has
    // been written to t in that case, so the caller can rely on its fixed cause.
    if (vuoto(in.causa)) return false;
    const db::Result r = l.cn.execute(QStringLiteral("SELECT CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN FROM %1 WHERE CODICE_CAUS = $1")
                                          .arg(db::SafeName(c.ditta.nomeCatalogo(Db::Varie).toLower() + QStringLiteral(".tbCausaliMg"))),
                                      {in.causa});
    if (r.rows() == 0) return false;
    t.insert(QStringLiteral("CODICE_CAUS"), r.value(0, 0));
    t.insert(QStringLiteral("DESC_CAUS"), r.value(0, 1));
    t.insert(QStringLiteral("TIPO_CAUS"), r.value(0, 2));
    t.insert(QStringLiteral("CLFR_CAUS"), r.value(0, 3));
    return true;
  };
  const bool daOfferta = src == 5 || src == 4000;
  if ((src == 5 && k == 6) || (src == 4000 && k == 7)) {
    t.insert(QStringLiteral("DATACONS"), in.data);
    copia(s, t, {"FAX1", "SIGLA", "COSTOORA", "COSTOTRASF", "OREMINFATT", "FAX", "PERS_RIF", "CODPROD", "DESPROD", "QTAPROD",
                 "TST1", "TST2", "TST3", "NUM1", "NUM2", "NUM3", "SN1", "SN2", "SN3", "SN4", "SN5", "SN6"});
    if (k == 6) {
      nota(1322);
      causa(25, "X", "C");
      descr(25);
    } else {
      nota(1325);
      // A new supplier order holds code -1 but shows the description of cause 9. When that order
      // is fulfilled in its turn, dopoIlMovimento changes its -1 to 9.
      causa(-1, "X", "F");
      descr(9);
    }
  } else if (cliente(src) && (k == 12 || k == 13)) {
    if (vuoto(s.Value(QStringLiteral("NOMIN_CF1")))) t.insert(QStringLiteral("NOMIN_CF1"), DizionMsg(974, c.ditta));
    t.insert(QStringLiteral("CNT"), 1);
    nota(notaSrc);
    // The chosen cause applies to kind 12 only. Because of the short circuit, kind 13 never calls
    // scelta and always gets cause 5.
    if (!(k == 12 && scelta())) {
      causa(5, "S", "C");
      descr(5);
    }
  } else if (cliente(src) && scontrino(k)) {
    nota(notaSrc);
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("S"));
    t.insert(QStringLiteral("CLFR_CAUS"), QStringLiteral("C"));
  } else if (cliente(src) && (k == 10 || k == 2)) {
    if (k == 2) {
      causa(5, "S", "C");
      descr(5);
      nota(notaSrc);
    } else {
      // A sales invoice gets the type and party letters but no CODICE_CAUS from this step;
      // causaFiscale gives the register 5 for it on its own.
      t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("S"));
      t.insert(QStringLiteral("CLFR_CAUS"), QStringLiteral("C"));
    }
  } else if (!cliente(src) && (k == 2 || k == 8)) {
    // Cause 3 is set first as the default. For kind 8 a successful scelta then replaces code, type
    // and description together, and only otherwise is the description of cause 3 looked up.
    causa(3, "C", "F");
    nota(1323);
    if (!(k == 8 && scelta())) descr(3);
    if (k == 8 && vuoto(s.Value(QStringLiteral("NOMIN_CF1")))) t.insert(QStringLiteral("NOMIN_CF1"), DizionMsg(974, c.ditta));
  } else if (k == 11) {
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("C"));
    t.insert(QStringLiteral("CLFR_CAUS"), QStringLiteral("F"));
  }
  (void)daOfferta;
  // an invoice's document kind, from its accounting cause
  if (k == 10 || k == 13) {
    // Accounting cause 1 belongs to the plain sales invoice and 8 to kind 13, the same numbers
    // dopoIlMovimento passes on as causale.
    const db::Result r = l.cn.execute(QStringLiteral("SELECT TIPODOC FROM %1 WHERE NUMERO = $1")
                                          .arg(db::SafeName(c.ditta.nomeCatalogo(Db::Contab).toLower() + QStringLiteral(".tbCaus"))),
                                      {k == 10 ? 1 : 8});
    if (r.rows() > 0 && !r.value(0, 0).isNull()) t.insert(QStringLiteral("TIPODOC"), r.text(0, 0).trimmed());
  }
  // Kept in the Corsa for primaDelMovimento, which passes it to the register; it is empty when no
  // step has set a description.
  c.causaDescr = t.value(QStringLiteral("DESC_CAUS")).toString();
  return 0;
}

// The fiscal register's cause of the target (0 none).
long causaFiscale(const Corsa& c, const db::Recordset& testa) {
  const int k = c.dst.kind;
  // Heads in the BOLLE catalog carry their own cause, possibly the one chosen in the dialog, so
  // the register follows it. Outside that catalog the cause is fixed: 5 for the customer kinds
  // listed, 3 for the supplier ones, and 0 for the rest, which makes no register movement.
  if (c.dst.catalogo.compare(QLatin1String("BOLLE"), Qt::CaseInsensitive) == 0) return long(num(testa.Value(QStringLiteral("CODICE_CAUS"))));
  if (cliente(c.in.sorgente) && (k == 12 || k == 10 || k == 13 || k == 60)) return 5;
  if (!cliente(c.in.sorgente) && (k == 11 || k == 8)) return 3;
  return 0;
}

// Before the lines: an existing target checked under its lock, a new one's register
// movement, the shares of a partial production.
int primaDelMovimento(Corsa& c, LavoroGenerazione& l) {
  const RichiestaEvasDoc& in = c.in;
  db::Recordset& t = *l.testa;
  db::Recordset& s = l.testaSorgente;
  if (vero(s.Value(QStringLiteral("RUNDOC")))) return 67;
  // This must happen before the movement touches the rows: dopoIlMovimento matches the new rows to
  // their order rows against the state recorded here.
  if (tracciata(c)) PrimaDelleRighe(l.righeSorgente, l.righe, c.traccia);
  if (!l.nuova) {
    // Rows may join an existing document only if it has the same party. Two occasional parties
    // both count as code 0 and pass; receipts are exempt from the test.
    if (c.dst.kind != 60 && num(t.Value(QStringLiteral("CODICE_CF"))) != num(s.Value(QStringLiteral("CODICE_CF")))) return 68;
    // A target that is already fulfilled takes no more rows, except a purchase invoice fed from a
    // supplier order.
    if (!(c.dst.kind == 11 && in.sorgente == 7) && vero(t.Value(QStringLiteral("RUNDOC")))) return 68;
    // A cause chosen in the dialog cannot change an existing document, so it has to be the one the
    // document already has. Without a choice there is nothing to compare.
    if (!vuoto(in.causa) && num(t.Value(QStringLiteral("CODICE_CAUS"))) != num(in.causa)) return 68;
  } else {
    const long causa = causaFiscale(c, t);
    if (causa != 0) {
      // The register movement is tied to its document by a reference of kind, hyphen, number and
      // suffix: kind 12, number 45 and suffix B give "12-45B".
      IngressoFiscale f;
      f.modo = ModoFiscale::Crea;
      f.causa = causa;
      f.descrizioneCausa = c.causaDescr;
      f.tipoCausa = t.Value(QStringLiteral("TIPO_CAUS")).toString();
      f.clfrCausa = t.Value(QStringLiteral("CLFR_CAUS")).toString();
      // a receipt is told by its date
      f.riferimento = scontrino(c.dst.kind) ? QStringLiteral("60-") + t.Value(QStringLiteral("DATA")).toString().trimmed()
                                            : QString::number(c.dst.kind) + QLatin1Char('-') + t.Value(QStringLiteral("NUMERO")).toString().trimmed() +
                                                  t.Value(QStringLiteral("NUMEROBIS")).toString().trimmed();
      MagazFiscal(l.cn, c.ditta, f, &t, nullptr, nullptr, l.avvisi);
    }
  }
  // a partial production: each positive row's quantity to deliver in proportion
  const double qtaProd = num(s.Value(QStringLiteral("QTAPROD")));
  // A negative prodotto means that no partial production was asked for, while 0 is a real value
  // and brings the quotas down to 0. QTAPROD must be positive because it is the divisor.
  if (in.sorgente == 6 && !scontrino(c.dst.kind) && in.prodotto >= 0 && qtaProd > 0 && l.righeSorgente.RecordCount() > 0) {
    QVariantList sqz, quote;
    for (l.righeSorgente.MoveFirst(); !l.righeSorgente.Eof(); l.righeSorgente.MoveNext()) {
      const double q = num(l.righeSorgente.Value(QStringLiteral("QUANTITA")));
      // Rows with a zero or negative quantity take no share and keep the QUANTITA1 they have.
      if (q <= 0) continue;
      // With QTAPROD 10 and 4 produced, a row of 5 gets 4 * 5 / 10 = 2.
      const double quota = in.prodotto * q / qtaProd;
      if (q == quota) continue;
      sqz << l.righeSorgente.Value(QStringLiteral("SQZ"));
      quote << quota;
    }
    if (!sqz.isEmpty()) {
      const QString righe = db::SafeName(c.catSrc.toLower() + QLatin1Char('.') + TabellaRigheDi(c.tabSrc));
      QStringList k, v;
      for (const QVariant& x : sqz) k << x.toString();
      // Seventeen significant digits let a double pass through text and come back unchanged.
      for (const QVariant& x : quote) v << QString::number(x.toDouble(), 'g', 17);
      // One statement updates all the rows. unnest pairs the two arrays by position, which is why
      // sqz and quote are always appended together.
      l.cn.execute(QStringLiteral("UPDATE %1 r SET QUANTITA1 = v.q FROM unnest(CAST($1 AS bigint[]), CAST($2 AS float8[])) AS v(k, q) "
                                  "WHERE r.SQZ = v.k AND r.NUMERO_DOC = $3")
                       .arg(righe),
                   {QStringLiteral("{%1}").arg(k.join(QLatin1Char(','))), QStringLiteral("{%1}").arg(v.join(QLatin1Char(','))), in.numeroDoc});
      // The open recordset still holds the old QUANTITA1 values; it is read again so that the
      // steps after this one see the quotas just written.
      l.righeSorgente.Requery();
    }
    // The loop above leaves the cursor past the last row, so it goes back to the first for whoever
    // reads the rows next.
    if (l.righeSorgente.RecordCount() > 0) l.righeSorgente.MoveFirst();
  }
  return 0;
}

// After the lines: the source's marks, the reference rows, an invoice's schedule.
int dopoIlMovimento(Corsa& c, LavoroGenerazione& l, EsitoEvasDoc& out) {
  const RichiestaEvasDoc& in = c.in;
  db::Recordset& t = *l.testa;
  // The source's head as this transaction read and locked it, with what the run changed
  // in it: nothing else writes it meanwhile.
  const db::Recordset& testaSrc = l.testaSorgente;
  // Gives a null value for a column this kind of source does not have, so the tests below need no
  // check of their own.
  const auto campo = [&](const char* col) { return testaSrc.HasField(col) ? testaSrc.Value(col) : QVariant(); };
  QStringList set;
  // The source's key is $1 of the UPDATE. metti appends the value before it builds the text, so
  // its first column becomes $2, the next $3, and so on.
  QVariantList valori{in.numeroDoc};
  const auto metti = [&](const char* col, const QVariant& v) {
    valori << v;
    set << QStringLiteral("%1 = $%2").arg(QString::fromLatin1(col)).arg(valori.size());
  };
  // A receipt leaves no log entry or suffix on the source and does not reduce its QTAPROD.
  const bool segna = !scontrino(c.dst.kind);
  if (in.rifEvasione && segna) {
    // the source's log of what it became, at most 50 characters: the oldest entry drops out
    const QString numero = t.Value(commessa(c.dst.kind) ? QStringLiteral("NUMERO_DOC") : QStringLiteral("NUMERO")).toString();
    // Job orders are named by their key and have no suffix here, so NumeroConSerie returns the
    // bare number for them.
    const QString serie = commessa(c.dst.kind) || !t.HasField(QStringLiteral("NUMEROBIS")) ? QString() : t.Value(QStringLiteral("NUMEROBIS")).toString();
    metti("NOTE", AccodaVoce(campo("NOTE").toString(), DizionMsg(EtichettaEvas(in.sorgente, c.dst.kind), c.ditta) + NumeroConSerie(numero, serie), 50));
  }
  const QString bis = t.Value(QStringLiteral("NUMEROBIS")).toString().trimmed();
  if (!bis.isEmpty() && segna) metti("NUMEROBIS", bis);
  if (in.sorgente == 7 && num(campo("CODICE_CAUS")) == -1) metti("CODICE_CAUS", 9);
  if (in.sorgente == 4000 && c.dst.kind == 7) {
    metti("CODICE_CAUS", -1);
    metti("TIPO_CAUS", QStringLiteral("X"));
  }
  // Leaves the quantity still to be produced: 10 with 4 produced becomes 6, and the next partial
  // run divides by that 6.
  if (in.sorgente == 6 && segna && in.prodotto >= 0 && num(campo("QTAPROD")) > 0) metti("QTAPROD", num(campo("QTAPROD")) - in.prodotto);
  // With nothing to mark, the SET list would be empty and the statement invalid, so it is not sent
  // at all.
  if (!set.isEmpty()) {
    // the source's head is this transaction's, under its lock: the write goes with the next statement
    db::Batch b(l.cn);
    b.add(QStringLiteral("UPDATE %1 SET %2 WHERE NUMERO_DOC = $1").arg(db::SafeName(c.catSrc.toLower() + QLatin1Char('.') + c.tabSrc),
                                                                       set.join(QStringLiteral(", "))),
          valori);
    b.later();
  }
  // the reference rows, "Rif. Vs. Ord./Off." first
  const QString righe_ = db::SafeName(c.catDst.toLower() + QLatin1Char('.') + l.tabellaRighe);
  const qlonglong chiave = t.Value(QStringLiteral("NUMERO_DOC")).toLongLong();
  if (tracciata(c) && l.righe) {
    // each new row names the order row it was taken from, for a deletion to give it back
    QVector<qlonglong> sqz, sorgente;
    // Fills two parallel lists, the new row's SQZ and the order row it came from, out of the state
    // PrimaDelleRighe recorded; ScriviTraccia then stores the pairs.
    AbbinaRighe(l.righeSorgente, *l.righe, c.traccia, sqz, sorgente);
    ScriviTraccia(l.cn, righe_, sqz, sorgente);
  }
  QStringList descr;
  if (in.rifOrdine) descr << (in.testoRifOrdine.left(50) + QLatin1Char(' ') + campo("RIFVSOFF").toString().trimmed());
  if (in.rifDdt) descr << (in.testoRifDdt.left(50) + QLatin1Char(' ') + campo("RIFVSDDT").toString().trimmed());
  if (!descr.isEmpty()) {
    QStringList lista;
    // Builds the elements of a PostgreSQL array literal. Backslashes are doubled before the quotes
    // are escaped; in the other order the backslash added for a quote would be doubled too and the
    // literal would break.
    for (QString d : descr) lista << QLatin1Char('"') + d.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\"")) + QLatin1Char('"');
    // The ordinality keeps the list's order, so the order reference is inserted ahead of the
    // delivery note's. These rows have article 0, and RIFOCF holds the source's key.
    l.cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, DESCRIZION, UNITA_MIS1, CODICE_IVA, ALIQCOD, PERC_IND, RIFOCF) "
                                "SELECT $1, 0, d, '', $3, $4, $5, $6 FROM unnest(CAST($2 AS text[])) WITH ORDINALITY AS v(d, o) ORDER BY o")
                     .arg(righe_),
                 {chiave, QStringLiteral("{%1}").arg(lista.join(QLatin1Char(','))), campo("PERC_IVA"), campo("ALIQCOD"), campo("PERC_IND"), in.numeroDoc});
  }
  // an invoice's registration, then its payment schedule, then its lines
  ChiusuraFatturaEvas f;
  // Targets that are not invoices fall through to 2 here and to "11" below. That has no effect,
  // since posta and scadenze are then both false and ChiudiFatturaEvas does nothing.
  f.causale = c.dst.kind == 10 ? 1 : c.dst.kind == 13 ? 8 : 2;
  f.posta = fattura(c.dst.kind) && c.ditta.CnfPNota && in.posta;
  f.nuova = l.nuova;
  f.scadenze = fattura(c.dst.kind);
  f.codice = c.dst.kind == 10 ? QStringLiteral("10") : c.dst.kind == 13 ? QStringLiteral("13") : QStringLiteral("11");
  f.salta = f.codice == QLatin1String("11") ? c.ditta.CnfNoScPgFr : c.ditta.CnfNoScPgCl;
  f.acquisti = f.codice == QLatin1String("11") ? 2 : 0;
  f.righe = righe_;
  f.chiave = chiave;
  if (const int m = ChiudiFatturaEvas(l.cn, c.ditta, t, f, in.posta, l.avvisi); m != 0) return m;
  (void)out;
  return 0;
}

}  // namespace

int ChiudiFatturaEvas(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& t, const ChiusuraFatturaEvas& f,
                      const PostaFatturaEvas& posta, QStringList& avvisi) {
  // Posting takes two calls: phase 0 with the head alone, for a new invoice only, and phase 1 with
  // the rows, once the schedule is done. A message number from either call ends the closing at
  // once.
  if (f.posta && f.nuova) {
    PostaEvas p{cn, ditta, t, nullptr, 0, f.causale, avvisi, f.letture};
    if (const int m = posta(p); m != 0) return m;
    // The posting may leave an edit open on the head; it is written now, before the schedule is
    // worked out from the same recordset.
    if (t.EditMode() != db::adEditNone) t.Update();
  }
  if (f.scadenze && !f.salta) {
    IngressoCalcPg p;
    p.codice = f.codice;
    p.numero = long(num(t.Value(QStringLiteral("NUMERO"))));
    p.data = t.Value(QStringLiteral("DATA")).toString();
    p.codiceCF = long(num(t.Value(QStringLiteral("CODICE_CF"))));
    p.nominCF = t.Value(QStringLiteral("NOMIN_CF")).toString();
    p.codicePag = long(num(t.Value(QStringLiteral("CODICE_PAG"))));
    // The schedule covers the total with VAT: a TOTXXX of 100 and a TOTIVA of 22 give 122.
    p.importo = Denaro::DaValore(t.Value(QStringLiteral("TOTXXX"))) + Denaro::DaValore(t.Value(QStringLiteral("TOTIVA")));
    p.iva = Denaro::DaValore(t.Value(QStringLiteral("TOTIVA")));
    // alternativo is left untouched when TOTIND is null, so that null is not passed on as an
    // amount of 0.
    if (!t.Value(QStringLiteral("TOTIND")).isNull()) p.alternativo = Denaro::DaValore(t.Value(QStringLiteral("TOTIND")));
    p.testa = &t;
    p.senzaDomande = true;
    p.acquisti = f.acquisti;
    EsitoCalcPg e;
    if (CalcPg(cn, ditta, p, e) != 0) {
      // A real error is thrown again as it is, so its own details reach the caller's error
      // handling. A failure without one becomes message 9501.
      if (e.errore.presente()) throw e.errore.errore;
      return 9501;
    }
    if (t.EditMode() != db::adEditNone) t.Update();
    for (int m : e.messaggi) avvisi << DizionMsg(m, ditta);
  }
  if (f.posta) {
    db::Recordset lette;
    db::Recordset* righe = f.righeAperte;
    // A caller that already has the rows open can lend them and save a read; otherwise they are
    // read by the head's key in SQZ order. lette is declared outside this block because the
    // pointer is still used by the call below.
    if (!righe) {
      lette.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(f.righe), {f.chiave}, cn);
      righe = &lette;
    }
    PostaEvas p{cn, ditta, t, righe, 1, f.causale, avvisi, f.letture};
    if (const int m = posta(p); m != 0) return m;
    if (t.EditMode() != db::adEditNone) t.Update();
  }
  return 0;
}

// True only for a new invoice of kind 10 or 11 whose source has party code 0, a name, and no
// record of that name in the master. It takes no lock, so the answer can be out of date when the
// run starts; componi searches for the name again before it inserts.
bool ChiedeParteOccasionale(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasDoc& in) {
  const DestinazioneEvas d = DestinazioneEvasDoc(in.sorgente, in.opzione, ditta, in.libro);
  const TipoDocumento* ts = TipoDocumentoDi(in.sorgente);
  if (!ts || (d.kind != 10 && d.kind != 11) || in.esistente) return false;
  const db::Result s = cn.execute(QStringLiteral("SELECT CODICE_CF, NOMIN_CF FROM %1 WHERE NUMERO_DOC = $1")
                                      .arg(db::SafeName(NomeCatalogoDitta(ditta, ts->catalogo).toLower() + QLatin1Char('.') + TabellaTesta(*ts, ditta.AnnoSfx))),
                                  {in.numeroDoc});
  // A source that is not found also gives false, leaving its refusal to EvasDoc.
  if (s.rows() == 0 || num(s.value(0, 0)) != 0 || vuoto(s.value(0, 1))) return false;
  const QString parti = db::SafeName(ditta.nomeCatalogo(Db::Clienti).toLower() +
                                     (in.sorgente == 7 || in.sorgente == 4000 ? QStringLiteral(".tbFornitori") : QStringLiteral(".tbClienti")));
  return cn.execute(QStringLiteral("SELECT count(*) FROM %1 WHERE NOMINATIVO = $1").arg(parti), {s.value(0, 1)}).value(0, 0).toInt() == 0;
}

int EvasDoc(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasDoc& in, EsitoEvasDoc& out) {
  // Clears what a previous run left, so the same result object can be used again.
  out = EsitoEvasDoc{};
  Sezione sect(QStringLiteral("Sect. EvasDoc()"), out.errore);
  // Records a refusal: its number, its text as the only notice, and -1 for the caller. It works
  // both before the run and inside it.
  const auto rifiuta = [&](int m) {
    out.rifiuto = m;
    out.avvisi = QStringList{DizionMsg(m, ditta)};
    return -1;
  };
  Corsa c{ditta, in, DestinazioneEvasDoc(in.sorgente, in.opzione, ditta, in.libro)};
  const TipoDocumento* ts = TipoDocumentoDi(in.sorgente);
  if (!ts || !c.dst.disponibile) return rifiuta(9994);
  // an invoice's journal posting is not run by the fulfilment yet
  if (fattura(c.dst.kind) && ditta.CnfPNota && !in.posta) return rifiuta(9500);
  c.catSrc = NomeCatalogoDitta(ditta, ts->catalogo);
  c.catDst = NomeCatalogoDitta(ditta, c.dst.catalogo);
  c.tabSrc = TabellaTesta(*ts, ditta.AnnoSfx);
  // The date is required because the month key, the date check and the head's DATA all depend on
  // it.
  if (in.data.trimmed().isEmpty()) return rifiuta(509);
  RichiestaGenerazione r;
  r.tabellaSorgente = c.tabSrc;
  r.numeroSorgente = int(in.numeroDoc);
  r.chiamante = in.chiamante;
  r.tabellaDestinazione = c.dst.tabella;
  r.catalogoDocumenti = c.catSrc;
  r.catalogoDestinazione = c.catDst;
  // a job order takes the order's rows without moving stock, or with the production sheets' costs
  r.modo = commessa(c.dst.kind) && in.schede ? 105 : in.sorgente == 6 && c.dst.kind == 3000 ? 102 : scontrino(c.dst.kind) ? 9 : 2;
  r.codice = QString::number(c.dst.kind);
  r.righeNota = in.note;
  r.escluse = in.escluse;
  r.log = in.log;
  r.titoloLog = in.chiamante;
  r.risposte = in.risposte;
  r.testa = {{QStringLiteral("DATA"), in.data}};
  const int esito = sect.run([&] {
    // The run's statements are the same order after order: each parsed and planned
    // once a connection, not at every document.
    db::ReusedStatements reuse(cn);
    // a fulfilled document is refused before anything is locked (and again under the lock)
    const db::Result f = cn.execute(QStringLiteral("SELECT RUNDOC FROM %1 WHERE NUMERO_DOC = $1")
                                        .arg(db::SafeName(c.catSrc.toLower() + QLatin1Char('.') + c.tabSrc)),
                                    {in.numeroDoc});
    if (f.rows() == 0) return rifiuta(5);
    if (vero(f.value(0, 0))) return rifiuta(67);
    if (in.esistente) {
      // the existing target: the latest, or the one named by number and suffix
      const QString dst = db::SafeName(c.catDst.toLower() + QLatin1Char('.') + c.dst.tabella);
      const bool perDocumento = NumeraPerDocumento(c.dst.tabella) || commessa(c.dst.kind);
      db::Result e;
      // With no usable number the latest target is taken, in the same order componi uses to find
      // the last document.
      if (in.ultimo || in.numeroEsistente <= 0) {
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 ORDER BY %2 LIMIT 1").arg(dst, ordineUltimo(c.dst.kind, perDocumento)),
                       scontrino(c.dst.kind) ? QVariantList{ditta.StileData} : QVariantList{});
      } else if (scontrino(c.dst.kind)) {
        // a receipt is named by its number alone
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 WHERE NUMERO = $1 ORDER BY NUMERO_DOC DESC LIMIT 1").arg(dst),
                       {qlonglong(in.numeroEsistente)});
      } else {
        // A null suffix and a blank one are treated as equal, so a request without a suffix finds
        // a document stored with null. If several match, the one with the highest key is taken.
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 WHERE %2 = $1 AND COALESCE(RTRIM(NUMEROBIS), '') = $2 "
                                      "ORDER BY NUMERO_DOC DESC LIMIT 1")
                           .arg(dst, perDocumento ? QStringLiteral("NUMERO_DOC") : QStringLiteral("NUMERO")),
                       {qlonglong(in.numeroEsistente), in.bisEsistente.trimmed()});
      }
      if (e.rows() == 0) return rifiuta(68);
      r.destinazioneEsistente = e.value(0, 0).toLongLong();
    }
    // The three callbacks hold c and out by reference. Both are still alive when they are called,
    // since GeneraDocumento is run inside this same block.
    r.componi = [&](LavoroGenerazione& l, QVariantMap& t) { return componi(c, l, t); };
    r.primaDelMovimento = [&](LavoroGenerazione& l) { return primaDelMovimento(c, l); };
    r.dopoIlMovimento = [&](LavoroGenerazione& l) { return dopoIlMovimento(c, l, out); };
    // "Senza righe di dati": the head alone
    if (commessa(c.dst.kind) && in.senzaRighe && !in.schede) r.alPostoDelMovimento = [](LavoroGenerazione&) { return 0; };
    return RiportaGenerazione(ditta, GeneraDocumento(cn, ditta, r, out.generazione), out);
  });
  return esito;
}
