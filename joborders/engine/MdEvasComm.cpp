/*
 * Turns a job order or a quote into another document: a delivery note, an invoice, a receipt, an
 * order and so on. EvasComm resolves the target from the chosen option, refuses what it can early,
 * and hands GeneraDocumento three callbacks: componi fills the new head, primaDelMovimento works
 * before the rows are written, dopoIlMovimento after them. The callbacks share one Corsa and
 * return 0 to go on or a message number to refuse. ControlloEvasComm, ChiedeClienteComm and
 * CasellaSenzaColonna only read, so a window can ask them beforehand. FileConfEvas and
 * ElabConfEvas supply the field-note boxes that a request carries.
 */
#include "joborders/engine/MdEvasComm.h"

#include <QFile>

#include "core/engine/NomeCatalogo.h"
#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdMagazFiscal.h"
#include "joborders/engine/MdTotComm.h"
#include "parties/engine/MdStdDocCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

using namespace morvo;

namespace {

// Null and a text of blanks both count as empty; num and vero below likewise take null as zero and
// as false.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Box columns are compared with zero, so -1 counts as ticked just like 1.
bool vero(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }
QString senzaPrimo(const ContestoDitta& ditta, int messaggio) { return DizionMsg(messaggio, ditta).mid(1); }
// The catalog is lowered and joined to the table before SafeName sees them, so the whole name is
// checked as one.
QString tabella(const QString& catalogo, const QString& nome) { return db::SafeName(catalogo.toLower() + QLatin1Char('.') + nome); }

// A "ddmmyy" text as the trail shows it ("0#-##-##").
QString dataTrattini(const QString& d) {
  const QString t = d.trimmed();
  // Only a six-character text is split: "310126" becomes "31-01-26", while a text of another
  // length is returned trimmed and otherwise unchanged.
  if (t.size() != 6) return t;
  return t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4, 2);
}

// The columns of a new head, written into a map and read back from it (the carrier's
// lines are composed by the parties' own copy).
class RigaMappa : public RigaCF {
 public:
  // Both arguments are kept by reference, so the map and the result must outlive this object.
  RigaMappa(QVariantMap& m, const db::Result& colonne) : m_(m), c_(colonne) {}
  // Answers from the target's columns, not from the map: a column nobody has filled yet still
  // exists and simply reads as null. Names are put in upper case on both reading and writing, to
  // meet the keys that componi inserts.
  bool HasField(const QString& f) const override { return c_.column(f) >= 0; }
  QVariant Value(const QString& f) const override { return m_.value(f.toUpper()); }
  void SetValue(const QString& f, const QVariant& v) override { m_.insert(f.toUpper(), v); }

 private:
  QVariantMap& m_;
  const db::Result& c_;
};

}  // namespace

// Looks the option up in one of two tables, since the same number means different documents for a
// job order and for a quote. An unknown option, an unregistered kind or an empty table name ends
// without setting disponibile to true, and EvasComm refuses on that flag.
DestinazioneComm DestinazioneEvasComm(bool preventivo, int opzione, const QString& serie, const QString& anno) {
  DestinazioneComm d;
  struct Voce {
    int opzione;
    const char* didascalia;
    int kind;
    const char* codice;
    int fiscale, contabile;
    const char* scadenze;
    int etichetta;
  };
  // the job order's options, then the quote's
  static const Voce commessa[] = {
      {1, "D D T", 12, "12", 5, 0, "", 946},
      {2, "Fattura Vendita", 10, "10", 5, 1, "10", 1283},
      {3, "Movimento Vendita", 2, "2", 0, 0, "", 1328},
      {4, "Fattura Accomp.", 13, "13", 5, 8, "13", 1284},
      {5, "Ricevuta Fattura", 33, "33", 5, 33, "33", 1329},
      {6, "Fattura Proforma", 37, "37", 0, 0, "36", 1368},
      {7, "Scontrino Fiscale", 60, "60", 0, 0, "", 0},
      {8, "Ricevuta Fiscale", 16, "16", 5, 34, "34", 1285},
  };
  // Options 3 and 4 lead to the same kinds as 1 and 2. The difference lies in how the option is
  // read later: EvasComm sets mode 0 for them, so the quote's rows stay behind.
  static const Voce preventivo_[] = {
      {1, "Commessa Cliente", 3000, "3000", 0, 0, "", 1318},
      {2, "Ordine Cliente", 6, "6", 0, 0, "", 1326},
      {3, "Commessa ... (senza record)", 3000, "3000", 0, 0, "", 1318},
      {4, "Ordine Cliente ... (senza record)", 6, "6", 0, 0, "", 1326},
  };
  const Voce* v = nullptr;
  if (preventivo) {
    for (const Voce& x : preventivo_)
      if (x.opzione == opzione) v = &x;
  } else {
    for (const Voce& x : commessa)
      if (x.opzione == opzione) v = &x;
  }
  if (!v) return d;
  d.didascalia = QString::fromUtf8(v->didascalia);
  d.codice = QString::fromLatin1(v->codice);
  d.causaFiscale = v->fiscale;
  d.causaContabile = v->contabile;
  d.scadenze = QString::fromLatin1(v->scadenze);
  d.etichetta = v->etichetta;
  // Tells componi to look up the customer's carrier without going through the monthly collection
  // charge.
  d.trasporto = opzione == 1 || opzione == 3 || opzione == 4;
  d.kind = v->kind;
  const TipoDocumento* t = TipoDocumentoDi(v->kind);
  if (!t) return d;
  d.catalogo = t->catalogo;
  // Series "1" is the plain one and carries no suffix. The series counts only for kind 12; the
  // other kinds pass an empty one.
  const QString s = serie.trimmed() == QLatin1String("1") ? QString() : serie.trimmed();
  d.tabella = TabellaTesta(*t, anno, v->kind == 12 ? s : QString());
  d.disponibile = !d.tabella.isEmpty();
  return d;
}

QString FileConfEvas(const ContestoDitta& ditta) {
  // the company's number closes its folder's name ("...\DITTA002\")
  QString cartella = ditta.PathDitta;
  while (cartella.endsWith(QLatin1Char('\\')) || cartella.endsWith(QLatin1Char('/'))) cartella.chop(1);
  // The separators had to go first, or the last three characters would include one.
  // "...\DITTA002\" gives "002", and the file is then looked for in the folder DITTA002 below
  // PathCondiv.
  const QString numero = cartella.right(3);
  // A blank country code counts as Italy; a code other than IT takes the US file.
  const QString nome = ditta.CodIso.trimmed().compare(QLatin1String("IT"), Qt::CaseInsensitive) == 0 || ditta.CodIso.trimmed().isEmpty()
                           ? QStringLiteral("CommesseConfigEvas.ini")
                           : QStringLiteral("CommesseConfigEvas-US.ini");
  return sys::LocalPath(ditta.PathCondiv + QStringLiteral("DITTA") + numero + QLatin1Char('\\') + nome);
}

// Reads up to nine boxes from lines of the form caption, two dashes, column. A file that is
// missing or cannot be opened gives an empty vector; otherwise the vector has nine entries, and
// those without a line stay blank.
QVector<CasellaEvas> ElabConfEvas(const QString& percorso) {
  QFile f(percorso);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return {};
  const QString testo = sys::DecodeCp1252(f.readAll());
  QVector<CasellaEvas> caselle(9);
  QStringList linee = testo.split(QLatin1Char('\n'));
  // the piece after the last line break is no line
  if (!linee.isEmpty() && linee.last().isEmpty()) linee.removeLast();
  int k = 0;
  for (QString riga : linee) {
    if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
    // Remark lines take no box, so they can stand anywhere without shifting the boxes after them.
    if (riga.startsWith(QLatin1Char('#'))) continue;
    if (k >= 9) break;
    const qsizetype p = riga.indexOf(QStringLiteral("--"));
    // "Codice--CODPROD" gives the caption "Codice" and the column "CODPROD". A line without the
    // dashes leaves its box blank but still uses up the position, because boxes are matched with
    // the ticks of the request by index.
    if (p >= 0) caselle[k] = {riga.left(p), riga.mid(p + 2).trimmed()};
    ++k;
  }
  return caselle;
}

namespace {

// Relies on TipoDocumentoDi knowing both kinds, 3000 for job orders and 3001 for quotes.
const TipoDocumento& tipoSorgente(bool preventivo) { return *TipoDocumentoDi(preventivo ? 3001 : 3000); }

// A job order already fulfilled: its done box, or a closed state.
bool chiuso(const db::Recordset& s, const QStringList& chiusi) {
  // A source table without the EVASO column is judged by RUNDOC alone.
  const QString evaso = s.HasField(QStringLiteral("EVASO")) ? s.Value(QStringLiteral("EVASO")).toString().trimmed() : QString();
  return vero(s.Value(QStringLiteral("RUNDOC"))) || (!evaso.isEmpty() && chiusi.contains(evaso, Qt::CaseInsensitive));
}

// The state of one run, shared by the three callbacks. The company and the request are references,
// so it must not outlive EvasComm's arguments. componi writes causaDescr and primaDelMovimento
// reads it for the register movement.
struct Corsa {
  const ContestoDitta& ditta;
  const RichiestaEvasComm& in;
  DestinazioneComm dst;
  QString tabSrc;          // "tbCom24" / "tbPrv24"
  QString causaDescr;
  QString catSrc, catDst;  // the company's catalogs of the source and the target
  // The option number alone is not enough, as quotes have their own numbering; both tests
  // therefore rule the quote out first.
  bool fiscale() const { return !in.preventivo && in.opzione == 7; }
  bool proforma() const { return !in.preventivo && in.opzione == 6; }
};

// Copies the named columns that both source and target have. A null in the source is copied too
// and replaces what the map held under that name.
void copia(const db::Recordset& s, QVariantMap& t, const db::Result& colonne, std::initializer_list<const char*> nomi) {
  for (const char* c : nomi) {
    const QString n = QString::fromLatin1(c);
    if (s.HasField(n) && colonne.column(n) >= 0) t.insert(n, s.Value(n));
  }
}

// Gives an empty text for an unknown cause, and componi then leaves DESC_CAUS unset.
QString descrizioneCausa(db::Connection& cn, const ContestoDitta& ditta, const QVariant& causa) {
  const db::Result r = cn.execute(QStringLiteral("SELECT DESC_CAUS FROM %1 WHERE CODICE_CAUS = $1").arg(tabella(ditta.nomeCatalogo(Db::Varie), QStringLiteral("tbCausaliMg"))),
                                  {causa});
  return r.rows() > 0 ? r.text(0, 0) : QString();
}

// The latest target document, read under the numbering lock of this transaction.
QString ordineUltimo(const Corsa& c) {
  // Receipts are ranked by date first and number second, with undated ones last so that they
  // cannot pass for the latest.
  if (c.dst.kind == 60) return QStringLiteral("morvo.data_iso(DATA, 0) DESC NULLS LAST, NUMERO DESC");
  // Where numbering goes by document, and for the targets of a quote, the highest NUMERO_DOC is
  // the latest. Elsewhere the printed number decides, then its bis, with a missing bis ranked
  // lowest.
  if (NumeraPerDocumento(c.dst.tabella) || c.in.preventivo) return QStringLiteral("NUMERO_DOC DESC");
  return QStringLiteral("NUMERO DESC, NUMEROBIS DESC NULLS LAST");
}

// The new head, from the locked source: the columns of 10.107 step 4, the customer,
// the collection month, the carrier, the fields of the kind and the causes.
int componi(Corsa& c, LavoroGenerazione& l, QVariantMap& t) {
  const db::Recordset& s = l.testaSorgente;
  const RichiestaEvasComm& in = c.in;
  const bool prev = in.preventivo;
  const int op = in.opzione;
  const bool fisc = c.fiscale();
  // Tested again on the locked source: another workstation may have closed it since EvasComm or
  // ControlloEvasComm read it.
  if (chiuso(s, in.chiusi)) return 664;
  const QString dst = tabella(c.catDst, c.dst.tabella);
  // Fetches no row, only the column names, which decide below what may be copied into the head.
  const db::Result colonne = l.cn.execute(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(dst));
  // Dates are stored as six-digit texts and must go through data_iso to be compared: as plain text
  // "310125" would come after "010226", although it is a year older.
  const db::Result ultimo = l.cn.execute(
      QStringLiteral("SELECT morvo.data_iso($1, 0) < morvo.data_iso(DATA, 0), NUMEROBIS FROM %1 ORDER BY %2 LIMIT 1").arg(dst, ordineUltimo(c)),
      {in.data});
  // A document may not be dated before the latest one of its table; the same day is accepted.
  // Sales movements and the targets of a quote are exempt.
  if (!prev && op != 3 && ultimo.rows() > 0 && ultimo.value(0, 0).toBool()) return 69;
  QString bis;
  if (!fisc && ultimo.rows() > 0) {
    // The new document carries on with the bis of the latest one, unless the company has set a bis
    // of its own.
    bis = ultimo.text(0, 1).trimmed();
    if (!c.ditta.CnfNumeroBis.trimmed().isEmpty()) bis = c.ditta.CnfNumeroBis.trimmed();
  }
  if (!fisc) t.insert(QStringLiteral("NUMEROBIS"), bis.isEmpty() ? QVariant() : QVariant(bis));
  t.insert(QStringLiteral("DATA"), in.data);
  // Invoices and receipts that are registered need a registration date; without one typed, the
  // document's date serves.
  if (!prev && (op == 2 || op == 4 || op == 5 || op == 8)) t.insert(QStringLiteral("DATAREG"), in.dataReg.trimmed().isEmpty() ? in.data : in.dataReg);
  if (prev && (op == 1 || op == 3) && !s.Value(QStringLiteral("DATACONS")).isNull()) t.insert(QStringLiteral("DATACONS"), s.Value(QStringLiteral("DATACONS")));
  // the parties, plain then with "1"; a sales invoice with no separate office takes the first only
  for (const QString& suf : {QString(), QStringLiteral("1")}) {
    // Leaving here keeps NOMIN_CF1 out of the map, so message 974 is put in its place below.
    if (suf == QLatin1String("1") && !prev && op == 2 && num(s.Value(QStringLiteral("SEDEAMM"))) == 0) break;
    // The fiscal receipt takes just the code and name of the customer; the address and VAT columns
    // are added for the other documents.
    QStringList nomi{QStringLiteral("CODICE_CF"), QStringLiteral("NOMIN_CF")};
    if (!fisc) nomi << QStringLiteral("INDIRIZ_CF") << QStringLiteral("LOCALIT_CF") << QStringLiteral("PROVINC_CF") << QStringLiteral("CAP_CF") << QStringLiteral("PARTIVA_CF");
    for (const QString& n : nomi)
      if (s.HasField(n + suf) && colonne.column(n + suf) >= 0) t.insert(n + suf, s.Value(n + suf));
  }
  if (!fisc) {
    if (vuoto(t.value(QStringLiteral("NOMIN_CF1")))) t.insert(QStringLiteral("NOMIN_CF1"), DizionMsg(974, c.ditta));
    copia(s, t, colonne, {"SEDEAMM", "SEDEALTRA", "SCONTO", "SCONTO1", "FATTMAGG", "FATMLT", "ALIQIVA", "PERC_IVA", "PERC_IND", "BOLLI"});
    // Totals start at zero instead of being copied, because they have to grow with what is written
    // into the new document, such as the value row of primaDelMovimento.
    for (const char* z : {"TOTACQ", "TOTXXX1", "TOTIVA"}) t.insert(QString::fromLatin1(z), 0);
  }
  copia(s, t, colonne, {"PREZZ_LIST", "ALIQCOD", "VALUTA", "CAMBIO", "NUMDEC"});
  if (num(s.Value(QStringLiteral("DEPOSITO"))) > 0) t.insert(QStringLiteral("DEPOSITO"), s.Value(QStringLiteral("DEPOSITO")));
  t.insert(QStringLiteral("TOTXXX"), 0);
  t.insert(QStringLiteral("TOTIND"), 0);
  copia(s, t, colonne, {"NUMCOLLI", "PESO", "TARA", "COLLPES1", "RESA", "GARANZIA", "SPEDIZIONE", "PORTO", "TRASPMEZZ", "SOGGCONAI",
                        "ESENCONAI", "CODICE_MRC", "GRUPPO_MRC", "INCASSO"});
  // the customer: found by name (a value, never spliced), or added when asked for (70)
  const QString clienti = tabella(c.ditta.nomeCatalogo(Db::Clienti), QStringLiteral("tbClienti"));
  // A null code and a zero code both mean that the source is not linked to a customer record.
  qlonglong cliente = qlonglong(num(t.value(QStringLiteral("CODICE_CF"))));
  // The name is looked up again before inserting, so a customer added since ChiedeClienteComm
  // asked is reused and not entered twice.
  if (cliente == 0 && in.creaCliente && !vuoto(s.Value(QStringLiteral("NOMIN_CF")))) {
    const db::Result trovato = l.cn.execute(QStringLiteral("SELECT CODICE FROM %1 WHERE NOMINATIVO = $1 LIMIT 1").arg(clienti), {s.Value(QStringLiteral("NOMIN_CF"))});
    if (trovato.rows() == 0) {
      // A blank VAT number is stored as null, and a longer one is cut to 16 characters.
      const QVariant partita = vuoto(s.Value(QStringLiteral("PARTIVA_CF"))) ? QVariant() : QVariant(s.Value(QStringLiteral("PARTIVA_CF")).toString().left(16));
      const QVariant altro = s.HasField(QStringLiteral("NOMIN_CF0")) ? s.Value(QStringLiteral("NOMIN_CF0")) : QVariant();
      cliente = l.cn.execute(QStringLiteral("INSERT INTO %1 (NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, PART_IVA, NOMINATIVOO, PREZZ_LIST, "
                                            "RICARSCON, VAR2, VAR22, VAR3, ALIQCOD, ALIQIVA, PERC_IVA, PERC_IND, VALUTA, LINGUART, NAZIONE, ISO, "
                                            "GESTPART) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, '', '', '', $10, $11, $12, $13, $14, $15, $16, $17, 1) "
                                            "RETURNING CODICE")
                                 .arg(clienti),
                             {s.Value(QStringLiteral("NOMIN_CF")), s.Value(QStringLiteral("INDIRIZ_CF")), s.Value(QStringLiteral("CAP_CF")),
                              s.Value(QStringLiteral("LOCALIT_CF")), s.Value(QStringLiteral("PROVINC_CF")), partita, altro,
                              s.Value(QStringLiteral("PREZZ_LIST")), c.ditta.CnfPrdFSc && !c.ditta.CnfFrzRic ? 1 : 0, c.ditta.CnfIvaCod,
                              c.ditta.AliqIva.trimmed(), double(c.ditta.PercIva), double(c.ditta.PercInd), s.Value(QStringLiteral("VALUTA")),
                              DizionMsg(1071, c.ditta), in.nazione, c.ditta.CodIso})
                    .value(0, 0)
                    .toLongLong();
    } else {
      cliente = trovato.value(0, 0).toLongLong();
    }
    // With the code in the head, dopoIlMovimento can write it back to the source as well.
    t.insert(QStringLiteral("CODICE_CF"), cliente);
  }
  if (cliente != 0) {
    // the collection charge of cumulative bank receipts once a month, and the carrier
    const QString d = in.data.trimmed();
    // Year then month, whatever the company's date order: "310126" gives "2601", and in the US
    // "013126" gives "2601" too.
    const QString mese = d.mid(4) + (c.ditta.CodIso == QLatin1String("US") ? d.mid(0, 2) : d.mid(2, 2));
    // The customer row stays locked to the end of the transaction, so two documents made at once
    // for the same customer cannot both read the old month and both charge the collection fee.
    const db::Result p = l.cn.execute(QStringLiteral("SELECT RBCUMUL, MESERIBA, CODVETT FROM %1 WHERE CODICE = $1 FOR UPDATE").arg(clienti), {cliente});
    if (p.rows() > 0) {
      bool vettore = true;
      if (!c.dst.trasporto) {
        vettore = false;
        if (num(p.value(0, 0)) != 0 && !p.value(0, 1).isNull()) {
          // With MESERIBA at "2512", the first invoice of January 2026 keeps its INCASSO and
          // stores "2601"; the next one that month finds "2601" and gets a zero charge.
          if (p.text(0, 1).trimmed() == mese) t.insert(QStringLiteral("INCASSO"), 0);
          l.cn.execute(QStringLiteral("UPDATE %1 SET MESERIBA = $2 WHERE CODICE = $1").arg(clienti), {cliente, mese});
          vettore = true;
        }
      }
      if (vettore && num(p.value(0, 2)) != 0) {
        db::Recordset v;
        v.OpenParams(QStringLiteral("SELECT NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, PART_IVA, TELEFONO, ALBO FROM %1 WHERE CODICE = $1")
                         .arg(tabella(c.ditta.nomeCatalogo(Db::Clienti), QStringLiteral("tbFornitori"))),
                     {p.value(0, 2)}, l.cn);
        if (!v.Eof()) {
          v.MoveFirst();
          t.insert(QStringLiteral("TRASPMEZZ"), QStringLiteral("Vettore"));
          if (!prev) {
            // The adapter lets CopiaVettore write the carrier's lines straight into the head being
            // composed, though no record exists yet.
            RigaMappa r(t, colonne);
            CopiaVettore(c.ditta, r, v, QString());
          }
        }
      }
    }
  }
  if (!fisc)
    copia(s, t, colonne, {"VARIE", "SPEDIZ", "IMBALLO", "TEMPICONS", "FORZALIQ", "RITENUTA", "ESTERO", "GESTPART", "VAR1", "ABI", "CAB",
                          "BANCAINC", "CEE", "CODCAUSINT", "CODCAUSRIT", "ACCONTO", "ABBUONO", "CAPARRA", "DATACAP", "LINGUART", "ULTVEND",
                          "CODICE_AG", "CODICE_AG1"});
  // A missing payment code is stored as 0, not as null.
  t.insert(QStringLiteral("CODICE_PAG"), s.Value(QStringLiteral("CODICE_PAG")).isNull() ? QVariant(0) : s.Value(QStringLiteral("CODICE_PAG")));
  copia(s, t, colonne, {"TIPO", "PCPART", "ANNOTAZ", "RICARSCON"});
  // the fields of the kind
  const QString numeroSrc = s.Value(QStringLiteral("NUMERO_DOC")).toString().trimmed();
  // Set when the user picked a stock cause. The default descriptions are then not looked up, since
  // the chosen cause replaces them further down.
  const bool scelta = !vuoto(in.causa);
  // Options 1 and 3 of a quote make a job order, which takes far more of the quote's columns than
  // a customer order does.
  if (prev && op != 2 && op != 4) {
    if (op == 1) {
      copia(s, t, colonne, {"RIFCOMM", "RIFCOMMBIS"});
      t.insert(QStringLiteral("EVASO"), in.testoAperto);
    }
    copia(s, t, colonne, {"CNC", "NOMIN_CF0", "DESCRIZIONE", "CODDES", "RIFORD", "DATARO", "RIFLANCIO", "MATRICOLA", "MANUALE", "NUMPROD",
                          "CODPROD", "DESPROD", "QTAPROD", "NOTEPROD", "SCHEMA1", "SCHEMA2", "PREVENTIVO", "ANNOTAZ1", "ANNOTAZ2",
                          "NAZIONE", "ZONA", "RICARICO", "DATASP", "ISO1", "ISO2", "ISO3", "TELEFONO", "FAX"});
    // With CnfPrevCons the costs stay with the quote and the new job order is flagged PREVCONS
    // instead; without it the costs are copied and the flag is left alone.
    if (!c.ditta.CnfPrevCons) copia(s, t, colonne, {"COSTOMEDIO", "COSTIVARI"});
    if (c.ditta.CnfPrevCons) t.insert(QStringLiteral("PREVCONS"), 1);
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("P"));
    t.insert(QStringLiteral("CLFR_CAUS"), QString());
    // The job order keeps the quote's NUMERO_DOC here as its link back to it.
    t.insert(QStringLiteral("RIFNSOFF"), s.Value(QStringLiteral("NUMERO_DOC")));
    t.insert(QStringLiteral("RIFNSORD"), QString());
  } else if (prev) {
    copia(s, t, colonne, {"CNC", "PERS_RIF", "CODPROD", "DESPROD", "QTAPROD"});
    // Cause 25 is the default for a customer order made from a quote; a chosen cause overrides it
    // below.
    t.insert(QStringLiteral("CODICE_CAUS"), 25);
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("X"));
    t.insert(QStringLiteral("CLFR_CAUS"), QStringLiteral("C"));
    if (!scelta) {
      const QString d = descrizioneCausa(l.cn, c.ditta, 25);
      if (!d.isEmpty()) t.insert(QStringLiteral("DESC_CAUS"), d);
    }
    t.insert(QStringLiteral("NOTE"), senzaPrimo(c.ditta, 1366) + numeroSrc);
    t.insert(QStringLiteral("ANNOTAZ"), s.Value(QStringLiteral("DESCRIZIONE")));
  } else if (op == 2 || op == 5 || op == 8) {
    t.insert(QStringLiteral("RIFERIM"), senzaPrimo(c.ditta, 1367) + numeroSrc);
    if (op == 8) t.insert(QStringLiteral("CORRISPETT"), in.corrispettivo ? 1 : 0);
  } else if (op == 1 || op == 3 || op == 4 || op == 6) {
    if (op != 3) t.insert(QStringLiteral("CNT"), 1);
    if (op != 6) {
      t.insert(QStringLiteral("NOTE"), senzaPrimo(c.ditta, 1367) + numeroSrc);
      t.insert(QStringLiteral("CODICE_CAUS"), 5);
    }
    if (!scelta) {
      const QString d = descrizioneCausa(l.cn, c.ditta, 5);
      if (!d.isEmpty()) t.insert(QStringLiteral("DESC_CAUS"), d);
    }
  }
  // the causes
  if (!prev) {
    // Defaults for what comes from a job order, placed before the chosen cause so that its own
    // type and party can replace them.
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("S"));
    t.insert(QStringLiteral("CLFR_CAUS"), QStringLiteral("C"));
    // A pro-forma has no accounting cause of its own, so it borrows the document type of cause 1.
    if (c.dst.causaContabile != 0 || op == 6) {
      const db::Result r = l.cn.execute(QStringLiteral("SELECT TIPODOC FROM %1 WHERE NUMERO = $1").arg(tabella(c.ditta.nomeCatalogo(Db::Contab), QStringLiteral("tbCaus"))),
                                        {c.dst.causaContabile != 0 ? c.dst.causaContabile : 1});
      if (r.rows() > 0 && !r.value(0, 0).isNull() && colonne.column(QStringLiteral("TIPODOC")) >= 0) t.insert(QStringLiteral("TIPODOC"), r.text(0, 0).trimmed());
    }
  }
  // Must follow the defaults, because the chosen cause wins over them in all four columns. A code
  // that is not in the table leaves the defaults standing.
  if (scelta) {
    const db::Result r = l.cn.execute(QStringLiteral("SELECT CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN FROM %1 WHERE CODICE_CAUS = $1")
                                          .arg(tabella(c.ditta.nomeCatalogo(Db::Varie), QStringLiteral("tbCausaliMg"))),
                                      {in.causa});
    if (r.rows() > 0) {
      t.insert(QStringLiteral("CODICE_CAUS"), r.value(0, 0));
      t.insert(QStringLiteral("DESC_CAUS"), r.value(0, 1));
      t.insert(QStringLiteral("TIPO_CAUS"), r.value(0, 2));
      t.insert(QStringLiteral("CLFR_CAUS"), r.value(0, 3));
    }
  }
  // Saved once the final cause is settled and before the map is pruned: the register movement can
  // then use the description even when the target has no DESC_CAUS column.
  c.causaDescr = t.value(QStringLiteral("DESC_CAUS")).toString();
  // an invoice, an invoice receipt and a pro-forma take the company's withholding settings
  if (!prev && (c.dst.scadenze == QLatin1String("10") || c.dst.scadenze == QLatin1String("33") || c.dst.scadenze == QLatin1String("36"))) {
    // These codes belong to options 2, 5 and 6. The settings come from the first row of tbConf,
    // and a null setting leaves the head as it was.
    const db::Result r = l.cn.execute(QStringLiteral("SELECT INTEGRAT, RITACC, RITIMP, ENASARCO, TIPOCAUSRIT FROM %1 ORDER BY SQZ LIMIT 1")
                                          .arg(tabella(c.ditta.nomeCatalogo(Db::Anni), QStringLiteral("tbConf"))));
    for (int i = 0; r.rows() > 0 && i < r.columns(); ++i)
      if (!r.isNull(0, i)) t.insert(r.name(i).toUpper(), r.value(0, i));
  }
  // only what the target holds
  for (auto i = t.begin(); i != t.end();) i = colonne.column(i.key()) >= 0 ? std::next(i) : t.erase(i);
  return 0;
}

// The notes of the source as text rows: one per line, each cut to 50 characters and
// a longer line in several; an empty line ends them (except the first when the rows
// do not go: then it is message 880).
QStringList righeNote(const ContestoDitta& ditta, const QString& note, bool righe, bool& finitaVuota) {
  QStringList out;
  finitaVuota = false;
  QString t = note;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // An empty note is treated as one empty line, so that the loop runs once and can put message 880
  // in its place.
  const QStringList linee = t.isEmpty() ? QStringList{QString()} : t.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < linee.size(); ++i) {
    QString l = linee[i];
    // Text after the first blank line is not carried over, apart from the replaced first line,
    // after which reading goes on.
    if (l.trimmed().isEmpty()) {
      if (i == 0 && !righe) {
        l = DizionMsg(880, ditta);
      } else {
        finitaVuota = true;
        break;
      }
    }
    // A line of 120 characters gives rows of 50, 50 and 20.
    for (qsizetype p = 0; p < l.size(); p += 50) out << l.mid(p, 50);
  }
  return out;
}

// Before the rows: an existing target checked under its lock, the register movement
// of a new one, the notes rows.
int primaDelMovimento(Corsa& c, LavoroGenerazione& l) {
  const RichiestaEvasComm& in = c.in;
  db::Recordset& t = *l.testa;
  db::Recordset& s = l.testaSorgente;
  // Tested before anything is written here: the recalculated totals, the register movement and the
  // note rows all come after it.
  if (chiuso(s, in.chiusi)) return 664;
  // Rows changed where no card saw them (time recorded against the working rows): the
  // totals are computed again first, so that the header says what its document does.
  if (s.HasField(QStringLiteral("RICALCOLO")) && vero(s.Value(QStringLiteral("RICALCOLO")))) {
    // The year is the end of the table name, "24" in "tbCom24". Both names then get the source's
    // catalog in front, which can differ from the target's.
    commesse::Tabelle ts = commesse::TabelleDi(in.preventivo, c.tabSrc.right(2));
    ts.testa = c.catSrc.toLower() + QLatin1Char('.') + ts.testa;
    ts.righe = c.catSrc.toLower() + QLatin1Char('.') + ts.righe;
    commesse::RicalcolaTotali(l.cn, c.ditta, ts, s);
  }
  if (!l.nuova) {
    // Rows can join an existing document only when customer and payment agree on both sides; null
    // and 0 count as equal.
    if (num(t.Value(QStringLiteral("CODICE_CF"))) != num(s.Value(QStringLiteral("CODICE_CF"))) ||
        num(t.Value(QStringLiteral("CODICE_PAG"))) != num(s.Value(QStringLiteral("CODICE_PAG"))))
      return 666;
    // A job order or order that is already done takes no further rows from a quote.
    if (in.preventivo && vero(t.Value(QStringLiteral("RUNDOC")))) return 666;
  } else if (c.dst.causaFiscale != 0) {
    // Only a new document opens a register movement, and only when its kind has a fiscal cause:
    // options 1, 2, 4, 5 and 8 of a job order.
    IngressoFiscale f;
    f.modo = ModoFiscale::Crea;
    f.causa = c.dst.causaFiscale;
    f.descrizioneCausa = c.causaDescr;
    f.tipoCausa = t.Value(QStringLiteral("TIPO_CAUS")).toString();
    f.clfrCausa = t.Value(QStringLiteral("CLFR_CAUS")).toString();
    // Kind code, a dash, then number and bis: invoice 125 with bis A becomes "10-125A".
    f.riferimento = c.dst.codice + QLatin1Char('-') + t.Value(QStringLiteral("NUMERO")).toString().trimmed() +
                    t.Value(QStringLiteral("NUMEROBIS")).toString().trimmed();
    MagazFiscal(l.cn, c.ditta, f, &t, nullptr, nullptr, l.avvisi);
  }
  if (c.fiscale() || !in.note) return 0;
  // For a quote this is false even when rows were asked for, so its notes begin with a row
  // carrying the value.
  const bool righe = in.righe && !in.preventivo;
  bool finitaVuota = false;
  QStringList testi = righeNote(c.ditta, s.Value(QStringLiteral("ANNOTAZ1")).toString(), righe, finitaVuota);
  // with the rows, a separator row parts the notes from them
  if (testi.isEmpty() && !righe) return 0;
  const QString tab = tabella(c.catDst, l.tabellaRighe);
  const qlonglong chiave = t.Value(QStringLiteral("NUMERO_DOC")).toLongLong();
  // Rows of a job order are marked V; those of other documents have no type.
  const QVariant tipo = c.dst.kind == 3000 ? QVariant(QStringLiteral("V")) : QVariant();
  const double iva = num(s.Value(QStringLiteral("PERC_IVA")));
  double valore = 0;
  if (!righe && !testi.isEmpty()) {
    // the first row carries the whole value of the source
    const double v = vero(s.Value(QStringLiteral("PREVCONS"))) ? num(s.Value(QStringLiteral("TOTLXXX"))) + num(s.Value(QStringLiteral("TOTXXX")))
                                                               : num(s.Value(QStringLiteral("PREVENTIVO")));
    // A missing exchange rate counts as 1. An estimate of 1000 at a rate of 1.1 gives a value of
    // 1100, rounded to the company's decimals.
    const double cambio = s.Value(QStringLiteral("CAMBIO")).isNull() ? 1.0 : num(s.Value(QStringLiteral("CAMBIO")));
    valore = Denaro::Di(cambio * v).arrotondato(c.ditta.CnfNumDecD).comeDouble();
  }
  // the rows in one statement, in their order: the value row first, the separator last
  QStringList descr = testi;
  // The empty description becomes the separator row. It is not counted in testi.size(), which is
  // how the statement tells it apart.
  if (righe) descr << QString();
  // The position o decides what a row gets. Up to $8, the number of note rows, it has currency and
  // VAT; the separator at $8 + 1 has neither. Quantity and prices go to row 1 only, and only when
  // $7 says that no rows follow. Three notes with rows thus make four lines without a price. A
  // value of 1000 at 22 per cent is written with 1220 in PREZZ_IVATO.
  l.cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, TIPO, DESCRIZION, UNITA_MIS1, VALUTA, CODICE_IVA, ALIQCOD, PERC_IND, QUANTITA, "
                              "PREZZ_ACQU, PREZZ_VEND, PREZZ_SCONT, PREZZ_IVATO) "
                              "SELECT $1, 0, CAST($3 AS text), d, '', CASE WHEN o <= $8 THEN 1 END, CASE WHEN o <= $8 THEN CAST($4 AS float8) END, "
                              "CASE WHEN o <= $8 THEN CAST($5 AS integer) END, CASE WHEN o <= $8 THEN CAST($6 AS float8) END, "
                              "CASE WHEN o = 1 AND $7 THEN 1 END, CASE WHEN o = 1 AND $7 THEN CAST($9 AS float8) END, "
                              "CASE WHEN o = 1 AND $7 THEN CAST($9 AS float8) END, CASE WHEN o = 1 AND $7 THEN CAST($9 AS float8) END, "
                              "CASE WHEN o = 1 AND $7 THEN CAST($10 AS float8) END "
                              "FROM unnest(CAST($2 AS text[])) WITH ORDINALITY AS v(d, o) ORDER BY o")
                   .arg(tab),
               {chiave, db::ArrayText(descr), tipo, iva, s.Value(QStringLiteral("ALIQCOD")), s.Value(QStringLiteral("PERC_IND")), !righe,
                qlonglong(testi.size()), valore, valore + valore * iva / 100});
  if (!righe && !testi.isEmpty()) {
    // the head's totals grow by the value row's
    const double ind = valore * iva / 100 * num(s.Value(QStringLiteral("PERC_IND"))) / 100;
    t.SetValue(QStringLiteral("TOTACQ"), num(t.Value(QStringLiteral("TOTACQ"))) + valore);
    t.SetValue(QStringLiteral("TOTXXX"), num(t.Value(QStringLiteral("TOTXXX"))) + valore);
    // Not every target has this second total, so it is tested first.
    if (t.HasField(QStringLiteral("TOTXXX1"))) t.SetValue(QStringLiteral("TOTXXX1"), num(t.Value(QStringLiteral("TOTXXX1"))) + valore);
    t.SetValue(QStringLiteral("TOTIVA"), num(t.Value(QStringLiteral("TOTIVA"))) + valore * iva / 100);
    t.SetValue(QStringLiteral("TOTIND"), num(t.Value(QStringLiteral("TOTIND"))) + ind);
    t.Update();
  }
  return 0;
}

// After the rows: the field notes, the quote's summary row and attachments, the
// source's trail and customer, an invoice's registration and instalments.
int dopoIlMovimento(Corsa& c, LavoroGenerazione& l) {
  const RichiestaEvasComm& in = c.in;
  db::Recordset& t = *l.testa;
  db::Recordset& s = l.testaSorgente;
  const qlonglong chiave = t.Value(QStringLiteral("NUMERO_DOC")).toLongLong();
  const QString righe = tabella(c.catDst, l.tabellaRighe);
  if (in.noteCampo) {
    QStringList descr;
    // Stops at the shorter of the two lists, so a tick without a box, or a box without a tick, is
    // passed over.
    for (int k = 0; k < in.caselle.size() && k < in.spuntate.size(); ++k) {
      if (!in.spuntate[k]) continue;
      const QString col = in.caselle[k].colonna.trimmed();
      // EvasComm has already looked for such boxes through CasellaSenzaColonna; the test stays
      // here because the value is about to be read from the source.
      if (col.isEmpty() || !s.HasField(col)) return 9553;
      const QVariant v = s.Value(col);
      // A null field makes no row, while a field holding blanks still gives a row with its
      // caption.
      if (v.isNull()) continue;
      // The statement cuts the whole text to 50 characters again, so a caption of 45 leaves room
      // for a space and four characters of the value.
      descr << in.caselle[k].didascalia.left(50) + QLatin1Char(' ') + v.toString().trimmed();
    }
    if (!descr.isEmpty())
      l.cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, TIPO, DESCRIZION, UNITA_MIS1, VALUTA, CODICE_IVA, ALIQCOD, PERC_IND, QUANTITA) "
                                  "SELECT $1, 0, CAST($3 AS text), left(d, 50), '', 1, CAST($4 AS float8), CAST($5 AS integer), CAST($6 AS float8), 1 FROM unnest(CAST($2 AS text[])) WITH ORDINALITY AS v(d, o) ORDER BY o")
                       .arg(righe),
                   {chiave, db::ArrayText(descr), in.preventivo && in.opzione == 1 ? QVariant(QStringLiteral("V")) : QVariant(),
                    num(s.Value(QStringLiteral("PERC_IVA"))), s.Value(QStringLiteral("ALIQCOD")), s.Value(QStringLiteral("PERC_IND"))});
  }
  if (in.preventivo && c.dst.kind == 3000 && l.nuova) {
    // the summary row the quote hands to its job order
    const QString anno = c.dst.tabella.right(2);
    const QString note = tabella(c.catDst, QStringLiteral("tbListaNote") + anno);
    // The one-row subquery on the left of the join guarantees one summary row. If the quote has no
    // row of type P, PEZZI and PREZZ_PROD are null. TOTSXXX is the sum of stamps, collection,
    // sundry, shipping and packing charges, with nulls as zero.
    l.cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, TOTXXX, TOTLXXX, TOTSXXX, PEZZI, PREZZ_PROD) "
                                "SELECT $1, CAST($2 AS numeric), CAST($3 AS numeric), CAST($4 AS numeric), p.PEZZI, p.PREZZ_PROD FROM (SELECT 1) u "
                                "LEFT JOIN %2 p ON p.NUMERO_DOC = $5 AND btrim(p.TIPO) = 'P'")
                     .arg(note, tabella(c.catDst, QStringLiteral("tbListaNote") + c.tabSrc.right(2))),
                 {chiave, s.Value(QStringLiteral("TOTXXX")), s.Value(QStringLiteral("TOTLXXX")),
                  num(s.Value(QStringLiteral("BOLLI"))) + num(s.Value(QStringLiteral("INCASSO"))) + num(s.Value(QStringLiteral("VARIE"))) +
                      num(s.Value(QStringLiteral("SPEDIZ"))) + num(s.Value(QStringLiteral("IMBALLO"))),
                  in.numeroDoc});
    // Option 3, the job order made without rows, takes no attachments either.
    if (in.opzione == 1 && in.allegati && !in.tipoAllegati.trimmed().isEmpty()) {
      // the quote's attachments, copied in their order to the job order
      const QString docc = tabella(c.catDst, QStringLiteral("tbDocc"));
      const db::Result cols = l.cn.execute(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(docc));
      QStringList altre;
      // The column list is read from the table, so a column added to tbDocc is copied without a
      // change here. SQZ is left out for the database to number the copies, and the other two are
      // written by the statement itself.
      for (int i = 0; i < cols.columns(); ++i) {
        const QString n = cols.name(i).toUpper();
        if (n != QLatin1String("SQZ") && n != QLatin1String("NUMERO_DOC") && n != QLatin1String("TIPOSQL")) altre << db::SafeColumn(n);
      }
      const QString elenco = altre.join(QStringLiteral(", "));
      // The first letter of the type becomes C and the rest stays, which moves the copy from the
      // quote's attachments to the job order's.
      l.cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, TIPOSQL, %2) SELECT $1, 'C' || substr(TIPOSQL, 2), %2 FROM %1 "
                                  "WHERE TIPOSQL = $2 AND NUMERO_DOC = $3 ORDER BY SQZ")
                       .arg(docc, elenco),
                   {chiave, in.tipoAllegati.trimmed(), in.numeroDoc});
    }
  }
  // the source's trail of what it became (at most 60 characters) and the customer code the document found or created
  const qlonglong parte = qlonglong(num(t.Value(QStringLiteral("CODICE_CF"))));
  // Read afresh from the table at this point, as the trail is extended from the text stored now
  // and the customer code is tested for being still empty.
  const db::Result src = l.cn.execute(QStringLiteral("SELECT ANNOTAZ, CODICE_CF FROM %1 WHERE NUMERO_DOC = $1").arg(tabella(c.catSrc, c.tabSrc)),
                                      {in.numeroDoc});
  QStringList set;
  // The source's number is always $1. Each further value takes its placeholder from the length of
  // the list, so the customer code is $3 after a trail entry and $2 without one.
  QVariantList valori{in.numeroDoc};
  // Adding to an existing document leaves no new trail entry, nor does the fiscal receipt, whose
  // label is 0.
  if (l.nuova && c.dst.etichetta != 0) {
    QString voce = src.text(0, 0).trimmed() + DizionMsg(c.dst.etichetta, c.ditta) + t.Value(QStringLiteral("NUMERO")).toString().trimmed() + QLatin1Char(' ') +
                   DizionMsg(1101, c.ditta) + QLatin1Char(' ') + dataTrattini(t.Value(QStringLiteral("DATA")).toString()) + QLatin1Char('-');
    // the oldest entries drop out until the newest fits
    while (voce.size() > 60 && voce.indexOf(QLatin1Char('-')) >= 0 && voce.indexOf(QLatin1Char('-')) < voce.size() - 1)
      voce = voce.mid(voce.indexOf(QLatin1Char('-')) + 1);
    valori << voce.left(60);
    set << QStringLiteral("ANNOTAZ = $%1").arg(valori.size());
  }
  // Only a source without a customer code receives one; an existing code is not replaced.
  if (parte > 0 && num(src.value(0, 1)) == 0) {
    valori << parte;
    set << QStringLiteral("CODICE_CF = $%1").arg(valori.size());
  }
  if (!set.isEmpty())
    l.cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE NUMERO_DOC = $1").arg(tabella(c.catSrc, c.tabSrc), set.join(QStringLiteral(", "))),
                 valori);
  // an invoice's registration, its instalments, then the registration rebuilt from its rows
  if (!in.preventivo && c.dst.causaContabile != 0 && c.ditta.CnfPNota) {
    // Reached by options 2, 4, 5 and 8 when the company keeps CnfPNota. EvasComm has already
    // refused a request without in.posta in that case, so it is set here.
    ChiusuraFatturaEvas f;
    f.causale = c.dst.causaContabile;
    f.posta = true;
    f.nuova = l.nuova;
    f.scadenze = true;
    f.codice = c.dst.scadenze;
    f.salta = c.dst.scadenze == QLatin1String("34") || c.ditta.CnfNoScPgCl;
    f.righe = righe;
    f.chiave = chiave;
    // A message number from the closing is passed on as this callback's own refusal.
    if (const int m = ChiudiFatturaEvas(l.cn, c.ditta, t, f, in.posta, l.avvisi); m != 0) return m;
  }
  return 0;
}

}  // namespace

// Names the first ticked box whose column is blank or absent from the source table, and gives an
// empty text when all ticked boxes can be read. A box without a caption is named by its index,
// such as Chk3.
QString CasellaSenzaColonna(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasComm& in) {
  if (!in.noteCampo) return {};
  const QString tab = tabella(NomeCatalogoDitta(ditta, tipoSorgente(in.preventivo).catalogo), TabellaTesta(tipoSorgente(in.preventivo), in.anno.isEmpty() ? ditta.AnnoSfx : in.anno));
  const db::Result colonne = cn.execute(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tab));
  for (int k = 0; k < in.caselle.size() && k < in.spuntate.size(); ++k) {
    if (!in.spuntate[k]) continue;
    const QString col = in.caselle[k].colonna.trimmed();
    if (col.isEmpty() || colonne.column(col) < 0) return in.caselle[k].didascalia.trimmed().isEmpty() ? QStringLiteral("Chk%1").arg(k) : in.caselle[k].didascalia.trimmed();
  }
  return {};
}

// Answers with the first reason against fulfilling the source, or 0. It takes no lock, so its
// answer may be out of date by the time the document is made, and the callbacks test the closed
// state again.
int ControlloEvasComm(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasComm& in, double& qtaProd) {
  qtaProd = 0;
  if (in.numeroDoc <= 0) return 5;
  const TipoDocumento& ts = tipoSorgente(in.preventivo);
  const db::Result s = cn.execute(QStringLiteral("SELECT NOMIN_CF, RUNDOC, EVASO, CODICE_PAG, QTAPROD FROM %1 WHERE NUMERO_DOC = $1")
                                      .arg(tabella(NomeCatalogoDitta(ditta, ts.catalogo), TabellaTesta(ts, in.anno.isEmpty() ? ditta.AnnoSfx : in.anno))),
                                  {in.numeroDoc});
  if (s.rows() == 0) return 5;
  // Filled before the refusals below, so the caller has the quantity even when one of them is
  // returned.
  qtaProd = num(s.value(0, 4));
  // a missing customer is told before a closed job order
  if (vuoto(s.value(0, 0))) return 89;
  const QString evaso = s.text(0, 2).trimmed();
  if (vero(s.value(0, 1)) || (!evaso.isEmpty() && in.chiusi.contains(evaso, Qt::CaseInsensitive))) return 664;
  // Without a payment code the source cannot be fulfilled; a null code counts as missing.
  if (num(s.value(0, 3)) == 0) return 208;
  return 0;
}

// True only when componi would have to add a customer: a new document, a source with a name but no
// code, and no customer of exactly that name. The caller passes the user's answer back as
// creaCliente.
bool ChiedeClienteComm(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasComm& in) {
  if (in.esistente || in.ultimo) return false;
  const TipoDocumento& ts = tipoSorgente(in.preventivo);
  const db::Result s = cn.execute(QStringLiteral("SELECT CODICE_CF, NOMIN_CF FROM %1 WHERE NUMERO_DOC = $1")
                                      .arg(tabella(NomeCatalogoDitta(ditta, ts.catalogo), TabellaTesta(ts, in.anno.isEmpty() ? ditta.AnnoSfx : in.anno))),
                                  {in.numeroDoc});
  if (s.rows() == 0 || num(s.value(0, 0)) != 0 || vuoto(s.value(0, 1))) return false;
  return cn.execute(QStringLiteral("SELECT count(*) FROM %1 WHERE NOMINATIVO = $1").arg(tabella(ditta.nomeCatalogo(Db::Clienti), QStringLiteral("tbClienti"))),
                    {s.value(0, 1)})
             .value(0, 0)
             .toInt() == 0;
}

// Runs the whole fulfilment. The cheap refusals come first and touch no table; the source is then
// read, an existing target is found if one was asked for, and the generation runs with the
// callbacks.
int EvasComm(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasComm& in, EsitoEvasComm& out) {
  out = EsitoEvasComm{};
  Sezione sect(QStringLiteral("Sect. EvasComm()"), out.errore);
  // Ends the run with -1, leaving the message number in rifiuto and its text in avvisi, followed
  // by coda when more has to be said.
  const auto rifiuta = [&](int m, const QString& coda = QString()) {
    out.rifiuto = m;
    out.avvisi = QStringList{DizionMsg(m, ditta) + coda};
    return -1;
  };
  // An empty year means the company's current one. The target follows the source's year unless
  // annoDestinazione names another.
  const QString anno = in.anno.isEmpty() ? ditta.AnnoSfx : in.anno;
  Corsa c{ditta, in, DestinazioneEvasComm(in.preventivo, in.opzione, in.serie, in.annoDestinazione.isEmpty() ? anno : in.annoDestinazione), {}, {}};
  if (!c.dst.disponibile) return rifiuta(9994);
  c.catDst = NomeCatalogoDitta(ditta, c.dst.catalogo);
  // Refused before any work, as dopoIlMovimento needs in.posta to register the invoice.
  if (c.dst.causaContabile != 0 && ditta.CnfPNota && !in.posta) return rifiuta(9500);
  if (in.data.trimmed().isEmpty()) return rifiuta(509);
  // A job order must hand over its notes, its rows or both, or the new document would be empty. A
  // quote is not tested.
  if (!in.preventivo && !in.note && !in.righe) return rifiuta(511);
  const TipoDocumento& ts = tipoSorgente(in.preventivo);
  c.tabSrc = TabellaTesta(ts, anno);
  c.catSrc = NomeCatalogoDitta(ditta, ts.catalogo);
  RichiestaGenerazione r;
  r.tabellaSorgente = c.tabSrc;
  r.numeroSorgente = int(in.numeroDoc);
  r.chiamante = in.chiamante;
  r.tabellaDestinazione = c.dst.tabella;
  r.catalogoDocumenti = c.catSrc;
  r.catalogoDestinazione = c.catDst;
  // the stock engine's mode: the rows with their stock, none, the fiscal receipt's; a
  // pro-forma always writes the rows, moving no stock and leaving the job order open
  r.modo = 5;
  // For a quote the option alone decides, whatever in.righe says; for a job order in.righe does,
  // and the fiscal receipt's mode applies only with rows.
  if (in.preventivo ? (in.opzione == 3 || in.opzione == 4) : !in.righe) r.modo = 0;
  else if (c.fiscale()) r.modo = 9;
  // Has to come last, because a pro-forma asked for without rows was given mode 0 just above.
  if (c.proforma()) r.modo = 103;
  r.codice = c.dst.codice;
  r.righeNota = in.noteEvasione;
  r.log = in.log;
  r.titoloLog = in.chiamante;
  r.risposte = in.risposte;
  r.testa = {{QStringLiteral("DATA"), in.data}};
  const int esito = sect.run([&] {
    // Looked at here whether or not the caller ran ControlloEvasComm first.
    const db::Result f = cn.execute(QStringLiteral("SELECT RUNDOC, QTAPROD, EVASO FROM %1 WHERE NUMERO_DOC = $1").arg(tabella(NomeCatalogoDitta(ditta, ts.catalogo), c.tabSrc)), {in.numeroDoc});
    if (f.rows() == 0) return rifiuta(5);
    if (vero(f.value(0, 0))) return rifiuta(664);
    // the rows hold quantities per unit of product
    if (num(f.value(0, 1)) > 1) r.coefficiente = num(f.value(0, 1));
    // Checked before anything is generated, so that the message can name the box; dopoIlMovimento
    // could only return the bare number.
    if (const QString senza = CasellaSenzaColonna(cn, ditta, in); !senza.isEmpty()) return rifiuta(9553, QStringLiteral("\n") + senza);
    if (in.esistente || in.ultimo) {
      const QString dst = tabella(c.catDst, c.dst.tabella);
      db::Result e;
      // Without a usable number the latest document is taken, by the same order that componi uses
      // for its date check.
      if (in.ultimo || in.numeroEsistente <= 0) {
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 ORDER BY %2 LIMIT 1").arg(dst, ordineUltimo(c)));
      } else if (c.fiscale()) {
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 WHERE NUMERO = $1 ORDER BY NUMERO_DOC DESC LIMIT 1").arg(dst), {qlonglong(in.numeroEsistente)});
      } else {
        // A null bis and a blank one are the same here. If a number occurs more than once, the row
        // with the highest NUMERO_DOC is chosen.
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 WHERE NUMERO = $1 AND COALESCE(btrim(NUMEROBIS), '') = $2 ORDER BY NUMERO_DOC DESC LIMIT 1").arg(dst),
                       {qlonglong(in.numeroEsistente), in.bisEsistente.trimmed()});
      }
      if (e.rows() == 0) return rifiuta(666);
      r.destinazioneEsistente = e.value(0, 0).toLongLong();
    }
    // The lambdas hold c and in by reference, which works because GeneraDocumento is called inside
    // this same block, while both are alive.
    r.componi = [&](LavoroGenerazione& l, QVariantMap& t) { return componi(c, l, t); };
    r.primaDelMovimento = [&](LavoroGenerazione& l) { return primaDelMovimento(c, l); };
    r.dopoIlMovimento = [&](LavoroGenerazione& l) { return dopoIlMovimento(c, l); };
    // The outcome of the generation is carried over into out, and the resulting code is what
    // EvasComm returns.
    return RiportaGenerazione(ditta, GeneraDocumento(cn, ditta, r, out.generazione), out);
  });
  return esito;
}
