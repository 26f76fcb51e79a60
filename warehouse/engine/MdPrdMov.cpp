/*
 * Creates, lists, deletes, totals and renumbers warehouse documents of four kinds, where the kind
 * number (2, 8, 12 or 13) decides the catalogue, the tables and the side effects. Small naming
 * functions turn kind and register into table names, and the query builders and operations both
 * build on them. A deletion locks its rows, gives back stock and orders, undoes the accounting and
 * the register movement, deletes the rows and commits last, so leaving early keeps the database as
 * it was. Posting lines, creating and renumbering follow the same all-or-nothing pattern.
 * Refusals, questions and errors come back in result structures, and accounting work is handed to
 * the ContabilitaMov passed in.
 */
#include "warehouse/engine/MdPrdMov.h"

#include <cmath>
#include <memory>

#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdAllegati.h"
#include "documents/engine/MdCalcPg.h"
#include "documents/engine/MdCausCont.h"
#include "parties/engine/MdStdDocCF.h"
#include "documents/engine/MdMagazFiscal.h"
#include "documents/engine/MdCalcTotMov.h"
#include "documents/engine/MdTotDoc.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "warehouse/engine/MdTracciaEvas.h"

using namespace morvo;

namespace {

// Null counts as 0, so together with campo a flag or key that is missing from the table reads as
// not set.
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A column the table lacks, or a recordset that stands on no row, gives a null value instead of an
// error. The operations rely on this to ask the same field of headers that come from different
// tables.
QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) && !rs.Eof() && !rs.Bof() ? rs.Value(n) : QVariant();
}
// The same for an amount, read exactly.
Denaro importoCampo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) && !rs.Eof() && !rs.Bof() ? ImportoDelCampo(rs, n) : Denaro();
}

// Both checks are needed: the general list of document types may know a kind that is not one of
// the four handled here. Past this point the reference is valid.
const TipoDocumento& documento(int kind) {
  const TipoDocumento* t = TipoDocumentoDi(kind);
  if (!t || !TipoMovOk(kind))
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("MdPrdMov"), QStringLiteral("%1 is no kind of warehouse document.").arg(kind));
  return *t;
}

QString catalogo(const ContestoDitta& ditta, int kind) { return ditta.nomeCatalogo(TipoMovDi(kind).catalogo); }
// Table names cannot be bound as $ parameters, so they are spliced into the statement text; the
// catalogue and then the whole qualified name go through a check first.
QString qualificata(const ContestoDitta& ditta, int kind, const QString& tabella) {
  return db::SafeName(db::CheckedCatalog(catalogo(ditta, kind)) + QLatin1Char('.') + tabella);
}

// A refusal in the program's words: the operation changes nothing.
struct Rifiuto {
  // CancMov throws this from inside its work and catches it in the same lambda. The transaction
  // object is declared within the try block, so it has already ended without a commit when the
  // refusal is reported.
  int messaggio;
};

}  // namespace

// These are the kinds TipoMovDi has an entry for; a kind added to one has to be added to the
// other.
bool TipoMovOk(int kind) { return kind == 2 || kind == 12 || kind == 8 || kind == 13; }

// The table is static, so the returned reference stays valid for the whole run. An unknown kind
// throws, so callers need no null test.
const TipoMov& TipoMovDi(int kind) {
  // The tag of the goods-received notes does not begin with "D": the date checks of
  // the delivery notes go by that letter.
  static const TipoMov tipi[] = {{2, QStringLiteral("Due"), QStringLiteral("Movimenti di Magazzino"), QString(), Db::Moviment},
                                 {12, QStringLiteral("Dodici"), QStringLiteral("D.D.T. di Vendita"), QString(), Db::Bolle},
                                 {8, QStringLiteral("Otto"), QStringLiteral("Bolle di Carico"), QStringLiteral("Car"), Db::Bolle},
                                 {13, QStringLiteral("Tredici"), QStringLiteral("Fatture Accompagnatorie"), QStringLiteral("AC"), Db::Fatture}};
  for (const TipoMov& t : tipi)
    if (t.kind == kind) return t;
  throw MorvoError(ERR_INVALID_CALL, QStringLiteral("MdPrdMov"), QStringLiteral("%1 is no kind of warehouse document.").arg(kind));
}

// The register counts for kind 12 alone. For the other kinds the argument is dropped, so a caller
// may pass whatever register is current.
QString TestaMov(const ContestoDitta& ditta, int kind, const QString& libro) {
  return TabellaTesta(documento(kind), ditta.AnnoSfx, kind == 12 ? libro : QString());
}

QString RigheMov(const ContestoDitta& ditta, int kind, const QString& libro) {
  return TabellaRighe(documento(kind), ditta.AnnoSfx, kind == 12 ? libro : QString());
}

// With register "2" and an AnnoSfx of "25", kind 12 gives tbDocc225, kinds 8 and 13 give tbDocc25,
// and kind 2 gives plain tbDocc. Because kinds can share a table, its rows are also told apart by
// the owner mark from ProprietarioAllegatiMov.
QString AllegatiMov(const ContestoDitta& ditta, int kind, const QString& libro) {
  if (kind == 2) return QStringLiteral("tbDocc");
  if (kind == 12) return QStringLiteral("tbDocc") + libro.trimmed() + ditta.AnnoSfx;
  return QStringLiteral("tbDocc") + ditta.AnnoSfx;
}

// The mark is cut to two characters, so a tag of two letters or more hides the register and
// AnnoSfx. With an empty tag, register "2" and AnnoSfx "25" it is "22". CancMov compares it with
// TIPOSQL, so a change here would no longer find the rows stored under the old mark.
QString ProprietarioAllegatiMov(const ContestoDitta& ditta, int kind, const QString& libro) {
  return (TipoMovDi(kind).spcTB + (kind == 12 ? libro.trimmed() : QString()) + ditta.AnnoSfx).left(2);
}

QString CatalogoBaseMov(int kind) { return TipoMovDi(kind).catalogo == Db::Bolle ? QStringLiteral("BOLLE") : TipoMovDi(kind).catalogo == Db::Fatture ? QStringLiteral("FATTURE") : QStringLiteral("MOVIMENT"); }

// Code 1 and anything below it give an empty suffix, while code 2 gives "2".
QString SuffissoLibro(long codice) { return codice <= 1 ? QString() : QString::number(codice); }

QVector<QPair<long, QString>> LibriMov(db::Connection& bolle, const ContestoDitta& ditta) {
  QVector<QPair<long, QString>> l;
  const db::Result r =
      bolle.execute(QStringLiteral("SELECT CODICE, TIPO FROM %1 ORDER BY CODICE")
                        .arg(db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::Bolle)) + QStringLiteral(".tbBol") + ditta.AnnoSfx)));
  for (int i = 0; i < r.rows(); ++i) l.append({long(r.value(i, 0).toLongLong()), r.text(i, 1)});
  return l;
}

// CODICE_CAUS, RICARSCON and ANNOTAZ carry the table name because ElencoMov can add further tables
// to the FROM, where a bare name found in two of them would be ambiguous.
QString ColonneElencoMov(const ContestoDitta& ditta, int kind, const QString& libro) {
  const QString t = TestaMov(ditta, kind, libro);
  // The list grid's fields first, then what the card and the fulfilment read; both
  // keys always.
  return QStringLiteral("NUMERO, NUMEROBIS, DATA, FATTFORN, RUNDOC, %1.CODICE_CAUS, DESC_CAUS, CODICE_CF, NOMIN_CF, TOTXXX, NUMCAUS, NOTE, "
                        "NUMERO_DOC, RIFERIM, DEPOSITO, COLLPES1, %1.RICARSCON, TOTACQ, TIPO_CAUS, CLFR_CAUS, FISCMG, "
                        "%1.ANNOTAZ")
      .arg(t);
}

// Points a stored condition at another header table by replacing the qualifiers that begin with
// tbMov. With the table tbX, "tbMov25.NUMERO > 3" becomes "tbX.NUMERO > 3". The search ignores
// case.
QString SistemaStrAdo0(const QString& strAdo0, const QString& tabella) {
  QString s = strAdo0;
  qsizetype p = 0;
  for (;;) {
    const qsizetype i = s.indexOf(QLatin1String("tbMov"), p, Qt::CaseInsensitive);
    if (i < 0) break;
    // With no point left in the text, no later occurrence can be a qualifier either, so the search
    // ends.
    const qsizetype dot = s.indexOf(QLatin1Char('.'), i);
    if (dot < 0) break;
    // Only a qualifier: the name runs up to the point without a blank or comma.
    const QString nome = s.mid(i, dot - i);
    // In "tbMov25 WHERE tbMov25.DATA" the first hit runs up to the point across blanks and is left
    // alone; the second hit is a real qualifier and is replaced.
    if (!nome.contains(QLatin1Char(',')) && !nome.contains(QLatin1Char(' '))) s.replace(i, dot - i, tabella);
    // The search moves past the start of the name just handled. Without this step a replacement
    // that itself begins with tbMov would be found again for ever.
    p = i + 5;
  }
  return s;
}

QString ListaGruppiMov() { return QStringLiteral("SELECT CODICE_MRC, TIPO FROM tbGrpMrc"); }
QString ListaCausaliMov() { return QStringLiteral("SELECT CODICE_CAUS, DESC_CAUS FROM tbCausaliMg"); }

// The filter's parameters are the only ones in the statement, so its placeholders must be numbered
// from $1. A parameter added here in front of them would shift their meaning.
CondizioneSql ElencoMov(const ContestoDitta& ditta, int kind, const QString& libro, const CondizioneSql& filtro, bool tutti,
                        const QString& altreTabelle) {
  // The quick list sorts downwards and stops at 26 rows, so it shows the highest numbers first.
  // The full list runs upwards without a limit.
  const bool rapido = ditta.CnfAccesso && !tutti;
  const QString d = rapido ? QStringLiteral(" DESC") : QString();
  CondizioneSql q;
  q.sql = QStringLiteral("SELECT ") + ColonneElencoMov(ditta, kind, libro) + QStringLiteral(" FROM ") +
          db::SafeName(TestaMov(ditta, kind, libro));
  // The party master a search condition joins: only the tables the schema knows.
  for (const QString& t : altreTabelle.split(QLatin1Char(','), Qt::SkipEmptyParts)) q.sql += QStringLiteral(", ") + db::SafeName(t.trimmed());
  if (!filtro.sql.trimmed().isEmpty()) q.sql += QStringLiteral(" WHERE ") + filtro.sql;
  q.params = filtro.params;
  if (ditta.CnfFiscMg && kind == 2)
    q.sql += QStringLiteral(" ORDER BY NUMERO_DOC") + d;
  else
    q.sql += QStringLiteral(" ORDER BY NUMERO") + d + QStringLiteral(", NUMEROBIS") + d;
  if (rapido) q.sql += QStringLiteral(" LIMIT 26");
  return q;
}

// Each value is appended before its placeholder is written, so the numbers follow the parts really
// present: a name alone takes $1, a number with a name takes $1 and $2. With nothing to search for
// the text is empty, which ElencoMov takes as no WHERE at all.
CondizioneSql CondizioneVerSql(long numero, const QString& bis, const QString& nome) {
  CondizioneSql c;
  QStringList parti;
  if (numero > 0) {
    c.params.append(qlonglong(numero));
    parti.append(QStringLiteral("NUMERO = $%1").arg(c.params.size()));
  }
  if (!bis.trimmed().isEmpty()) {
    // The last character of InizioLetterale's pattern is taken off and a percent sign is put at
    // both ends, so the text is found anywhere in the series. The name below uses the pattern as
    // it comes.
    c.params.append(QStringLiteral("%") + InizioLetterale(bis.trimmed()).chopped(1) + QStringLiteral("%"));
    parti.append(QStringLiteral("NUMEROBIS LIKE $%1").arg(c.params.size()));
  }
  if (!nome.trimmed().isEmpty()) {
    c.params.append(InizioLetterale(nome.trimmed()));
    parti.append(QStringLiteral("NOMIN_CF LIKE $%1").arg(c.params.size()));
  }
  c.sql = parti.join(QStringLiteral(" AND "));
  return c;
}

CondizioneSql SchedaMov(const ContestoDitta& ditta, int kind, const QString& libro, qlonglong numeroDoc) {
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(TestaMov(ditta, kind, libro))), {numeroDoc}};
}

CondizioneSql RigheDocumentoMov(const ContestoDitta& ditta, int kind, const QString& libro, qlonglong numeroDoc) {
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(db::SafeName(RigheMov(ditta, kind, libro))), {numeroDoc}};
}

// Returns the columns without a row, which gives the structure of an empty line table without
// reading any document.
QString RigheVuoteMov(const ContestoDitta& ditta, int kind, const QString& libro) {
  return QStringLiteral("SELECT * FROM %1 WHERE false").arg(db::SafeName(RigheMov(ditta, kind, libro)));
}

// Kind 12, number 45 and series A give "12-45A". The register movement of a document is found
// again by this text, so creating, deleting and renumbering must all build it here; another format
// would lose the link to movements already stored.
QString RiferimentoMov(int kind, const db::Recordset& testa) {
  return QString::number(kind) + QLatin1Char('-') + campo(testa, "NUMERO").toString().trimmed() +
         campo(testa, "NUMEROBIS").toString().trimmed();
}

// CreaMov, CancMov and CalcolaDocMov ask this before they touch the accounting, so the three agree
// on which documents have a registration.
bool PostaContabile(const ContestoDitta& ditta, int kind) { return kind == 13 && ditta.CnfPNota; }

namespace {
// The posting an operation needs: without it the operation is refused whole, never
// run without its registration.
bool senzaContabilita(const ContestoDitta& ditta, int kind, const ContabilitaMov* contab) {
  return PostaContabile(ditta, kind) && (!contab || !contab->presente());
}
void avvisiContabili(const EsitoContabMov& e, EsitoOperazione& out) { out.aggiungiAvvisi(e); }
}  // namespace

// Returns 0 when the invoice may go, otherwise the number of the message to show. A failed check
// that brings no message becomes 107, so a check that could not be completed holds the invoice
// back.
int RegistrazioneStampataMov(db::Connection& cn, const ContestoDitta& ditta, const db::Recordset& testa) {
  db::Recordset stampe;
  int messaggio = 0;
  Errore e;
  // A header without a positive NUMCAUS is looked up under cause 8.
  const QVariant causa = numero(campo(testa, "NUMCAUS")) > 0 ? campo(testa, "NUMCAUS") : QVariant(8);
  if (VrfCntb(cn, stampe, causa, campo(testa, "NUMERO").toString(), campo(testa, "NUMEROBIS"), ditta, messaggio, e) != 0)
    return messaggio != 0 ? messaggio : 107;
  return 0;
}

// A refusal comes back in the result with rifiuto set and no document number, while errors are
// thrown; the caller has to look at rifiuto before using the number. The connection is the
// caller's, but the transaction opens and ends here.
DocumentoMov CreaMov(db::Connection& cn, const ContestoDitta& ditta, int kind, const QString& libro, const OpzioniCreaMov& o,
                     const ContabilitaMov* contab) {
  if (senzaContabilita(ditta, kind, contab)) {
    DocumentoMov d;
    d.rifiuto = 9102;
    d.avvisi.append(DizionMsg(9102, ditta));
    return d;
  }
  const QString testa = TestaMov(ditta, kind, libro);
  DocumentoMov d;
  db::Transaction tx(cn);
  // The next number, read under the table's numbering lock that this transaction
  // holds until the header is in: two workstations never get the same number.
  QString table = testa, key = QStringLiteral("NUMERO"), series = QStringLiteral("NUMEROBIS");
  bool collpes = false;
  // A starting value that also means "no date": if it comes back unchanged, dataRif stays empty.
  QVariant date = QStringLiteral("010199");
  const bool serie = !ditta.CnfNumeroBis.trimmed().isEmpty() && !o.correnteCarico;
  int gap = o.recupera ? -1 : 0, seriesMode = serie ? -1 : 0;
  d.numero = NumeroSeguente(ditta, cn.ConnectionString(), table, key, series, collpes, date, gap, seriesMode, &cn);
  d.bis = series;
  // Kinds 12 and 13 take the configured series when series are in use. Kinds 2 and 8 keep what the
  // numbering gave back.
  if (kind != 2 && kind != 8 && serie) d.bis = ditta.CnfNumeroBis.trimmed();
  // The 31st of March 2025 becomes "033125" under mmddyy and "310325" under any other format. A
  // date that comes back as text is used as it is, but not when a number is being recovered.
  if (date.typeId() == QMetaType::QDate) d.dataRif = date.toDate().toString(ditta.FmtData == QLatin1String("mmddyy") ? "MMddyy" : "ddMMyy");
  else if (!o.recupera && !vuoto(date) && date.toString() != QLatin1String("010199")) d.dataRif = date.toString();

  QVariant causa, desc, tipo, clfr;
  // Kinds 8, 12 and 13 get a fixed cause with its description and types. Kind 2 leaves all four
  // null, and CancMov later reads a header without a cause as one that moved no stock.
  if (kind == 8) {
    causa = 3;
    desc = DizionMsg(1116, ditta).toUpper();
    tipo = QStringLiteral("C");
    clfr = QStringLiteral("F");
  } else if (kind == 12 || kind == 13) {
    causa = 5;
    desc = DizionMsg(795, ditta).toUpper();
    tipo = QStringLiteral("S");
    clfr = QStringLiteral("C");
  }
  // Kinds 2 and 8 get 1 in any case, kinds 12 and 13 only with CnfPrdFSc. Otherwise the null
  // becomes 0 through the COALESCE in the statement.
  const bool sconto = ditta.CnfPrdFSc || kind == 2 || kind == 8;
  const QVariant altro = kind == 2 ? QVariant() : QVariant(DizionMsg(974, ditta));
  // CODICE_CF, NOMIN_CF, PREZZ_LIST and CAMBIO are written as literals, so placeholder numbers do
  // not match column positions: CODICE_CAUS is the ninth column but takes $7. A new column needs
  // its value at the right place in both lists. A cause of 0 is stored as null by the NULLIF.
  const db::Result r = cn.execute(
      QStringLiteral("INSERT INTO %1 (NUMERO, NUMEROBIS, DATA, DATAREG, CODICE_CF, NOMIN_CF, COLLPES1, RICARSCON, CODICE_CAUS, DESC_CAUS, "
                     "TIPO_CAUS, CLFR_CAUS, PREZZ_LIST, NOMIN_CF1, CNT, ORA3, ALIQCOD, PERC_IVA, PERC_IND, ALIQIVA, VALUTA, CAMBIO, NUMDEC, "
                     "NUMCAUS) VALUES ($1, $2, $3, $4, 0, '', $5, COALESCE($6, 0), $7, $8, $9, $10, '1', $11, $12, $13, $14, $15, $16, $17, "
                     "$18, 1, $19, NULLIF($20, 0)) RETURNING NUMERO_DOC")
          .arg(db::SafeName(testa)),
      {qlonglong(d.numero), d.bis, ditta.DataLav, kind == 13 ? QVariant(ditta.DataLav) : QVariant(), ditta.CnfAutoColPes ? 1 : 0,
       sconto ? QVariant(1) : QVariant(), causa, desc, tipo, clfr, altro, kind == 2 ? QVariant() : QVariant(0),
       kind == 2 ? QVariant() : QVariant(QString()), ditta.CnfIvaCod, double(ditta.PercIva), double(ditta.PercInd),
       ditta.AliqIva.left(30), ditta.ValutaNome, ditta.NumDec,
       // The accounting cause of the kind (8 for an accompanying invoice; none for the others).
       qlonglong(GestCausCont(QString::number(kind), QString(), QStringLiteral("+"), nullptr, ditta))});
  d.numeroDoc = r.value(0, 0).toLongLong();
  if (kind != 2) {
    // The register movement with its document, in the same transaction.
    db::Recordset h;
    // The header is read back on the same connection, which sees its own uncommitted row, so the
    // posting and the register work from the values as the server stored them.
    h.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(testa)), {d.numeroDoc},
                 cn);
    h.MoveFirst();
    if (PostaContabile(ditta, kind)) {
      // The new invoice's registration at once, its protocol number saved in the header.
      EsitoContabMov e;
      // A failure has three forms. An error is thrown on, a refusal is returned as a fresh result
      // without the number, and a question becomes an exception because CreaMov takes no answers.
      if (contab->crea(cn, ditta, h, e) != 0) {
        if (e.errore.presente()) throw e.errore.errore;
        if (e.rifiuto == 0)
          throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CreaMov"), QStringLiteral("The posting asked %1 at creation.").arg(e.domanda));
        // The transaction goes back with the number: nothing is written.
        DocumentoMov rifiutato;
        rifiutato.rifiuto = e.rifiuto;
        avvisiContabili(e, rifiutato);
        return rifiutato;
      }
      // The posting may leave the header in edit, for instance with its protocol number; it is
      // saved before the register movement is made and inside the same transaction.
      if (h.EditMode() != db::adEditNone) h.Update();
      avvisiContabili(e, d);
    }
    IngressoFiscale f;
    f.modo = ModoFiscale::Crea;
    f.causa = long(numero(causa));
    f.descrizioneCausa = desc;
    f.tipoCausa = tipo.toString();
    f.clfrCausa = clfr.toString();
    f.riferimento = RiferimentoMov(kind, h);
    MagazFiscal(cn, ditta, f, &h, nullptr, nullptr, d.avvisi);
  }
  tx.commit();
  return d;
}

namespace {

// The open items and instalments of an accompanying invoice: the conditions on
// ANNI's tbPartite and tbSosp.
struct Pendenze {
  // Each condition travels with its own parameter list, in the order of its placeholders. CancMov
  // uses the same pair to lock and to delete, so the rows deleted are chosen exactly as the rows
  // locked.
  QString partite, sosp;
  QVariantList pPartite, pSosp;
};
// The number is bound as an integer and the date as the text of the field. The two lists differ in
// length: tbPartite also asks for NUMCAUS as $3, tbSosp stops at $2. The series is not part of
// either condition.
Pendenze pendenze(const db::Recordset& h) {
  const QString num = campo(h, "NUMERO").toString().trimmed();
  const QString data = vuoto(campo(h, "DATA")) ? QString() : campo(h, "DATA").toString();
  return {QStringLiteral("NUMDOC = $1 AND DATADOC = $2 AND SOGGETTO = 0 AND NUMCAUS = $3"),
          QStringLiteral("CNT = 'A' AND NUMERO = $1 AND DATA = $2"),
          {num.toLongLong(), data, qlonglong(numero(campo(h, "NUMCAUS")))},
          {num.toLongLong(), data}};
}

qlonglong chiaveRegistro(db::Connection& cn, const ContestoDitta& ditta, long causa, const QString& rif) {
  return TrovaRegistroFiscale(cn, ditta, causa, rif);
}

}  // namespace

// Returns 0 once the deletion is committed and -1 in every other case, with the reason in out. The
// names in out.fileAllegati are gathered before the commit, so the caller may act on them only
// after a 0.
int CancMov(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const QString& libro, qlonglong numeroDoc,
            IngressoCanc& in, EsitoCancMov& out, const ContabilitaMov* contab) {
  out = EsitoCancMov{};
  Sezione s(QStringLiteral("Sect. CancMov()"), out.errore);
  // Starts as failed and turns to 0 only after the commit. Inside the lambda a "return 0"
  // therefore means only that no exception was met, not that the document is gone.
  int esito = -1;
  const int rc = s.run([&] {
    try {
      if (senzaContabilita(ditta, kind, contab)) throw Rifiuto{9102};
      const QString cat = catalogo(ditta, kind);
      const QString testa = TestaMov(ditta, kind, libro), righe = RigheMov(ditta, kind, libro);
      auto cn = db::Acquire(articoli);
      db::Transaction tx(*cn);
      mg::PercorsoOperazione(*cn, cat);
      s.step(QStringLiteral("Sect. CancMov() - Lock record ..."));
      // Every row the deletion touches is ours before anything changes.
      BloccaRighe(*cn, cat, testa, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
      // Read after the lock is held, so the values checked below cannot be changed by another
      // workstation before the deletion is over.
      auto h = std::make_shared<db::Recordset>();
      h->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(qualificata(ditta, kind, testa)), {numeroDoc}, cn);
      // Another workstation may have deleted the document while this one waited for the lock; that
      // is told as a refusal and not taken as success.
      if (h->RecordCount() == 0) throw Rifiuto{9901};
      h->MoveFirst();
      if (numero(campo(*h, "RUNDOC")) != 0) throw Rifiuto{67};
      // A registration already printed in the journal or a VAT book keeps its invoice.
      if (kind == 13)
        if (const int m = RegistrazioneStampataMov(*cn, ditta, *h); m != 0) throw Rifiuto{m};
      BloccaRighe(*cn, cat, righe, {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
      const QString anni = ditta.nomeCatalogo(Db::Anni);
      const Pendenze p = pendenze(*h);
      if (kind == 13) {
        BloccaRighe(*cn, anni, QStringLiteral("tbPartite"), {QStringLiteral("SQZ")}, p.partite, p.pPartite);
        if (!ditta.CnfNoScPgCl) BloccaRighe(*cn, anni, QStringLiteral("tbSosp"), {QStringLiteral("SQZ")}, p.sosp, p.pSosp);
        const db::Result pag = cn->execute(QStringLiteral("SELECT PAGATO, LIQUID FROM %1 WHERE %2 LIMIT 1")
                                               .arg(db::SafeName(db::CheckedCatalog(anni) + QStringLiteral(".tbPartite")), p.partite),
                                           p.pPartite);
        // An open item with an amount in PAGATO or LIQUID keeps its invoice, unless UtService is
        // set. An invoice without open items passes.
        if (pag.rows() > 0 && (numero(pag.value(0, 0)) != 0 || numero(pag.value(0, 1)) != 0) && !ditta.UtService) throw Rifiuto{88};
      }
      const long causa = long(numero(campo(*h, "CODICE_CAUS")));
      const QString rif = RiferimentoMov(kind, *h);
      // Kind 2 has no separate register movement. The 0 then skips the two locks that follow, as
      // it does when no movement is found for the reference.
      const qlonglong registro = kind != 2 ? chiaveRegistro(*cn, ditta, causa, rif) : 0;
      if (registro != 0) {
        const QString mov = ditta.nomeCatalogo(Db::Moviment);
        BloccaRighe(*cn, mov, QStringLiteral("tbMov") + ditta.AnnoSfx, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"),
                    {registro});
        BloccaRighe(*cn, mov, QStringLiteral("tbMovv") + ditta.AnnoSfx, {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"),
                    {registro});
      }
      const QString allegati = AllegatiMov(ditta, kind, libro), proprietario = ProprietarioAllegatiMov(ditta, kind, libro);
      BloccaRighe(*cn, cat, allegati, {QStringLiteral("SQZ")}, QStringLiteral("TIPOSQL = $1 AND NUMERO_DOC = $2"), {proprietario, numeroDoc});

      // The stock of every article line given back, unless the document moves none.
      s.step(QStringLiteral("Sect. CancMov() - Moviment store ..."));
      // A kind 2 document with FISCMG set gives back neither stock nor orders; both steps below
      // test this flag.
      const bool fiscale = kind == 2 && numero(campo(*h, "FISCMG")) != 0;
      auto r = std::make_shared<db::Recordset>();
      r->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(qualificata(ditta, kind, righe)), {numeroDoc},
                    cn);
      {
        // The articles of every row read and locked at once, in article order, before
        // any row is given back: a deletion taking them row by row, as they come,
        // would lock in an order no posting keeps, and wait for them in a circle.
        mg::Lotto lotto(*cn);
        if (causa != 0 && !fiscale && numero(campo(*h, "NOMOVMAG")) == 0 && r->RecordCount() > 0) {
          QStringList codici;
          // Lines whose NUMERO is 0 or less are left out here and in the pass below. The two tests
          // must stay alike, or CancArtt would meet an article that was not read and locked
          // beforehand.
          for (r->MoveFirst(); !r->Eof(); r->MoveNext())
            if (numero(campo(*r, "NUMERO")) > 0) codici.append(campo(*r, "CODICE").toString());
          if (!codici.isEmpty())
            lotto.leggiCodici(mg::Magazzino::Di(ditta, mg::SuffissoDeposito(campo(*h, "DEPOSITO"))), codici,
                              QString::fromLatin1(kColonneStorno));
          in.codiceChiamante = QString::number(kind);
          for (r->MoveFirst(); !r->Eof(); r->MoveNext()) {
            if (numero(campo(*r, "NUMERO")) <= 0) continue;
            // Leaving here keeps esito at -1 and ends the transaction without a commit, so the
            // lines already given back are undone as well. The reason is what CancArtt put in out.
            if (CancArtt(*cn, ditta, *h, *r, in, out) != 0) return 0;
          }
        }
        // The orders the document was made from get back what its rows took.
        if (!fiscale) RestituisciOrdini(*cn, ditta, kind, *h, *r, false);
        // The stock of all the lines is written in one go. A failed write shows only in
        // scritturaFallita, so it is turned into an exception; otherwise the document would be
        // deleted while its stock stayed taken.
        lotto.scrivi();
        if (lotto.scritturaFallita())
          throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CancMov"), QStringLiteral("The stock of the rows could not be written."));
      }
      s.step(QStringLiteral("Sect. CancMov() - Other operations ..."));
      // The attachment rows; their files go once the deletion is committed.
      CancellaAllegati(*cn, ditta, cat, allegati, kind, proprietario, numeroDoc, QString(), out.fileAllegati);
      if (PostaContabile(ditta, kind)) {
        // The registration and the Intrastat rows go with the invoice.
        EsitoContabMov e;
        if (contab->togli(*cn, ditta, *h, *r, e) != 0) {
          if (e.errore.presente()) {
            out.errore = e.errore;
            return 0;
          }
          // The posting's first notice takes the place of the dictionary text in the catch below.
          // If it gave no refusal number, 9102 is used.
          out.testoRifiuto = e.avvisi.value(0);
          throw Rifiuto{e.rifiuto != 0 ? e.rifiuto : 9102};
        }
        avvisiContabili(e, out);
      }
      cn->execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(qualificata(ditta, kind, righe)), {numeroDoc});
      if (kind == 13) {
        cn->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::SafeName(db::CheckedCatalog(anni) + QStringLiteral(".tbPartite")), p.partite),
                    p.pPartite);
        if (!ditta.CnfNoScPgCl)
          cn->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::SafeName(db::CheckedCatalog(anni) + QStringLiteral(".tbSosp")), p.sosp),
                      p.pSosp);
      }
      if (kind != 2) {
        IngressoFiscale f;
        f.modo = ModoFiscale::Cancella;
        f.causa = causa;
        f.descrizioneCausa = campo(*h, "DESC_CAUS");
        f.riferimento = rif;
        MagazFiscal(*cn, ditta, f, h.get(), nullptr, nullptr, out.avvisi);
      }
      cn->execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(qualificata(ditta, kind, testa)), {numeroDoc});
      tx.commit();
      esito = 0;
    } catch (const Rifiuto& x) {
      // The refusal is told in its own box even beside the reversal's notices.
      out.rifiuta(x.messaggio, out.testoRifiuto.isEmpty() ? DizionMsg(x.messaggio, ditta) : out.testoRifiuto);
    }
    return 0;
  });
  return rc != 0 ? -1 : esito;
}

// Deletes one line with its effects on stock, orders and register, in one transaction. The header
// is the caller's open recordset: it is not read again here, and the document's totals are not
// recalculated.
int CancRigaMov(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const QString& libro, db::Recordset& testa,
                qlonglong sqz, IngressoCanc& in, EsitoCanc& out) {
  out = EsitoCanc{};
  Sezione s(QStringLiteral("Sect. CancRigaMov()"), out.errore);
  int esito = -1;
  const int rc = s.run([&] {
    const QString cat = catalogo(ditta, kind);
    const QString righe = RigheMov(ditta, kind, libro);
    auto cn = db::Acquire(articoli);
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, cat);
    BloccaRighe(*cn, cat, righe, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
    auto riga = std::make_shared<db::Recordset>();
    riga->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1").arg(qualificata(ditta, kind, righe)), {sqz}, cn);
    // A line that is already gone counts as deleted and gives 0 with nothing changed, unlike a
    // missing document in CancMov, which is refused.
    if (riga->RecordCount() == 0) {
      esito = 0;
      return 0;
    }
    riga->MoveFirst();
    const bool fiscale = kind == 2 && numero(campo(testa, "FISCMG")) != 0;
    if (numero(campo(*riga, "NUMERO")) != 0 && numero(campo(testa, "NOMOVMAG")) == 0 && !fiscale) {
      in.codiceChiamante = QString::number(kind);
      if (CancArtt(*cn, ditta, testa, *riga, in, out) != 0) return 0;
    }
    // The order the line was taken from gets it back.
    if (!fiscale) RestituisciOrdini(*cn, ditta, kind, testa, *riga, true);
    if (kind != 2) {
      IngressoFiscale f;
      f.modo = ModoFiscale::TogliRiga;
      f.causa = long(numero(campo(testa, "CODICE_CAUS")));
      f.descrizioneCausa = campo(testa, "DESC_CAUS");
      f.riferimento = RiferimentoMov(kind, testa);
      MagazFiscal(*cn, ditta, f, &testa, riga.get(), nullptr, out.avvisi);
    }
    cn->execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(qualificata(ditta, kind, righe)), {sqz});
    tx.commit();
    esito = 0;
    return 0;
  });
  return rc != 0 ? -1 : esito;
}

// Posts all the lines or none. The entries of righe are changed on the way, since each gets the
// caller's code and the shared register. On success out holds the sum of the lines' written rows
// and notices.
int PostaRigheMov(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const QString& libro, db::Recordset& testa,
                  QVector<IngressoMg>& righe, EsitoMg& out) {
  out = EsitoMg{};
  Sezione s(QStringLiteral("Sect. PostaRigheMov()"), out.errore);
  int esito = -1;
  const int rc = s.run([&] {
    auto cn = db::Acquire(articoli);
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, catalogo(ditta, kind));
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(qualificata(ditta, kind, RigheMov(ditta, kind, libro))),
                     {campo(testa, "NUMERO_DOC")}, cn);
    QVector<qlonglong> numeri;
    // Each article is taken once and in ascending order: lines with articles 40, 7, 40 and 0 give
    // 7 and 40. The fixed order keeps two postings that share articles from waiting for each other
    // in a circle.
    for (const IngressoMg& r : righe)
      if (r.riga.articolo > 0 && !numeri.contains(r.riga.articolo)) numeri.append(r.riga.articolo);
    std::sort(numeri.begin(), numeri.end());
    // The lines only collect their register entries here, and ScriviRegistroFiscale writes them
    // together once the stock is written, still before the commit.
    RegistroFiscale registro;
    registro.differite = true;
    {
      mg::Lotto lotto(*cn);
      lotto.leggi(mg::Magazzino::Di(ditta, mg::SuffissoDeposito(campo(testa, "DEPOSITO"))), numeri);
      lotto.righe(rows, int(righe.size()));
      for (IngressoMg& in : righe) {
        in.riga.codiceChiamante = QString::number(kind);
        in.registro = &registro;
        EsitoMg una;
        if (EsegueMg(*cn, ditta, testa, *rows, in, una) != 0) {
          // The failing line's result replaces the sums gathered so far, which fits the database:
          // without a commit the earlier lines are undone too.
          out = una;
          return 0;
        }
        out.righeScritte += una.righeScritte;
        out.avvisi += una.avvisi;
      }
      lotto.scrivi();
    }
    ScriviRegistroFiscale(*cn, ditta, registro);
    tx.commit();
    esito = 0;
    return 0;
  });
  return rc != 0 ? -1 : esito;
}

// For callers that have no answers to give. A question raised on the way ends as -1, and neither
// its number nor the messages are passed on.
int CalcolaDocMov(db::Connection& cn, const ContestoDitta& ditta, int kind, const QString& libro, db::Recordset& testa, Denaro& costo,
                  Denaro& imponibile, Denaro& iva, Errore& errore) {
  int domanda = 0;
  QVector<int> messaggi;
  return CalcolaDocMov(cn, ditta, kind, libro, testa, costo, imponibile, iva, {}, domanda, messaggi, errore);
}

// Spreads the result structure over separate arguments. Messages are added to those the caller
// already holds, and errore is overwritten only when there is something to report.
int CalcolaDocMov(db::Connection& cn, const ContestoDitta& ditta, int kind, const QString& libro, db::Recordset& testa, Denaro& costo,
                  Denaro& imponibile, Denaro& iva, const Risposte& risposte, int& domanda, QVector<int>& messaggi, Errore& errore) {
  OpzioniCalcolaMov o;
  o.risposte = risposte;
  EsitoCalcolaMov out;
  const int r = CalcolaDocMov(cn, ditta, kind, libro, testa, o, out);
  costo = out.costo;
  imponibile = out.imponibile;
  iva = out.iva;
  domanda = out.domanda;
  messaggi += out.messaggi;
  if (out.errore.presente()) errore = out.errore;
  // This signature has no place for a refusal, so it is turned into an error whose text is the
  // first notice or, without one, the dictionary message.
  if (out.rifiuto != 0 && !out.errore.presente())
    errore = Errore{MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcolaDoc"), out.avvisi.isEmpty() ? DizionMsg(out.rifiuto, ditta) : out.avvisi.first()),
                    QStringLiteral("Sect. CalcolaDoc()")};
  return r;
}

// Returns 0 when all is saved and -1 with an error, a refusal or a question in out. After a
// question the caller runs it again with the answer in the options. A recordset that stands on no
// row gives 0 and empty totals.
int CalcolaDocMov(db::Connection& cn, const ContestoDitta& ditta, int kind, const QString& libro, db::Recordset& testa,
                  const OpzioniCalcolaMov& o, EsitoCalcolaMov& out) {
  out = EsitoCalcolaMov{};
  if (testa.Eof() || testa.Bof()) return 0;
  // A header with BLOC set still gets its totals recalculated and saved, but its instalments and
  // its registration are left as they are.
  const bool bloccata = numero(campo(testa, "BLOC")) != 0;
  const bool contabile = PostaContabile(ditta, kind) && !bloccata && o.ricostruisci;
  if (contabile && (!o.contab || !o.contab->presente())) {
    out.rifiuto = 9102;
    out.avvisa(9102, DizionMsg(9102, ditta));
    return -1;
  }
  out.imponibile = Denaro::DaValore(kind == 8 ? 0 : -1);
  const QString codice = kind == 8 ? QStringLiteral("8") : QString::number(kind);
  if (CalcTotMov1(cn, ditta, testa, RigheMov(ditta, kind, libro), out.costo, out.imponibile, out.iva, campo(testa, "BOLLI"),
                  campo(testa, "INCASSO"), campo(testa, "VARIE"), campo(testa, "SPEDIZ"), campo(testa, "IMBALLO"), codice, out.errore) != 0)
    return -1;
  const bool scadenze = kind == 13 && !ditta.CnfNoScPgCl && !bloccata;
  Sezione s(QStringLiteral("Sect. CalcolaDoc()"), out.errore);
  int esito = -1;
  bool salvata = false;
  const int rc = s.run([&] {
    // With neither instalments nor a registration to write, saving the header is the only step, so
    // no transaction is opened.
    if (!scadenze && !contabile) {
      if (testa.EditMode() != db::adEditNone) testa.Update();
      esito = 0;
      return 0;
    }
    // The totals, the instalments they give and the registration, in one transaction
    // on the connection the header is written through.
    auto hc = testa.Pin();
    // The destructor releases the connection on every way out, exceptions included. It is declared
    // before the transaction and so destroyed after it: the transaction ends while the header's
    // connection is still held.
    struct Rilascio {
      db::Recordset& rs;
      ~Rilascio() { rs.Unpin(); }
    } rilascio{testa};
    db::Transaction tx(*hc);
    QVector<int> messaggi;
    if (scadenze) {
      IngressoCalcPg in;
      in.codice = QStringLiteral("13");
      in.numero = long(numero(campo(testa, "NUMERO")));
      in.data = campo(testa, "DATA").toString();
      in.codiceCF = long(numero(campo(testa, "CODICE_CF")));
      in.nominCF = campo(testa, "NOMIN_CF").toString();
      in.codicePag = in.codicePagPrima = long(numero(campo(testa, "CODICE_PAG")));
      // The instalments cover the taxable amount and the VAT together: 100.00 and 22.00 give
      // 122.00, with the 22.00 also passed on its own. TOTIND goes along only when the header has
      // a value for it.
      in.importo = Denaro::DaValore(campo(testa, "TOTXXX")) + Denaro::DaValore(campo(testa, "TOTIVA"));
      in.iva = Denaro::DaValore(campo(testa, "TOTIVA"));
      if (!campo(testa, "TOTIND").isNull()) in.alternativo = Denaro::DaValore(campo(testa, "TOTIND"));
      in.testa = &testa;
      in.risposte = o.risposte;
      EsitoCalcPg pg;
      // A question or an error ends the run before this method saves the header, so nothing has to
      // be read back afterwards.
      if (CalcPg(*hc, ditta, in, pg) != 0) {
        out.domanda = pg.domanda;
        if (pg.errore.presente()) out.errore = pg.errore;
        return 0;
      }
      // Kept aside until the commit, so a run that is undone by the registration leaves no
      // messages about instalments that do not exist.
      messaggi = pg.messaggi;
    }
    if (testa.EditMode() != db::adEditNone) {
      testa.Update();
      salvata = true;
    }
    if (contabile) {
      // The registration from the totals just saved and every line of the document.
      db::Recordset righe;
      righe.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(qualificata(ditta, kind, RigheMov(ditta, kind, libro))),
                       {campo(testa, "NUMERO_DOC")}, hc);
      EsitoContabMov e;
      if (o.contab->ricostruisci(*hc, ditta, testa, righe, o.risposteContab, e) != 0) {
        out.domanda = e.domanda;
        // Tells the caller which set the answer belongs to: risposteContab for a question of the
        // registration, risposte for one of the instalments.
        out.domandaContab = e.domanda != 0;
        out.rifiuto = e.rifiuto;
        if (e.errore.presente()) out.errore = e.errore;
        else out.aggiungiAvvisi(e);
        return 0;
      }
      // The purchase side may hand back a protocol number; an invoice of ours keeps its own.
      if (testa.EditMode() != db::adEditNone) testa.Update();
      out.aggiungiAvvisi(e);
    }
    tx.commit();
    out.messaggi += messaggi;
    esito = 0;
    return 0;
  });
  // A header saved in the transaction that went back shows the server's row again: the
  // next run then writes its totals anew.
  if (esito != 0 && salvata) {
    try {
      testa.Resync();
    } catch (const MorvoError&) {
      // The row is read again when the card is next opened.
    }
  }
  return rc != 0 ? -1 : esito;
}

// Whatever the kind, the change needs the cambiaNumero function of the accounting; without it the
// request is refused before anything is read. The new number is written by that function, while
// the register movement is brought in line here.
int CambiaNumeroMov(db::Connection& cn, const ContestoDitta& ditta, int kind, db::Recordset& testa, long nuovo, const QString& nuovoBis,
                    const ContabilitaMov* contab, EsitoContabMov& out) {
  out = EsitoContabMov{};
  if (!contab || !contab->cambiaNumero) {
    out.rifiuto = 9102;
    out.avvisa(9102, DizionMsg(9102, ditta));
    return -1;
  }
  Sezione s(QStringLiteral("Sect. MaskEdBox28_Validate()"), out.errore);
  int esito = -1;
  // Kept because the change works on the caller's open header, which a database rollback does not
  // restore.
  const QVariant prima = campo(testa, "NUMERO"), primaBis = campo(testa, "NUMEROBIS");
  const int rc = s.run([&] {
    db::Transaction tx(cn);
    const long causa = long(numero(campo(testa, "CODICE_CAUS")));
    // The register movement goes by the document's reference: it follows the number.
    const qlonglong registro = kind != 2 ? TrovaRegistroFiscale(cn, ditta, causa, RiferimentoFiscale(RiferimentoMov(kind, testa))) : 0;
    // The register movement had to be looked up before this call, while the header still gave the
    // old reference. Afterwards the same expression gives the new one: a movement found as 13-45
    // is stored with the reference built from 13-46.
    if (contab->cambiaNumero(cn, ditta, testa, kind, nuovo, nuovoBis.trimmed(), out) != 0) return 0;
    if (registro != 0) {
      const QString mov = ditta.nomeCatalogo(Db::Moviment);
      const QString t = QStringLiteral("tbMov") + ditta.AnnoSfx;
      BloccaRighe(cn, mov, t, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {registro});
      cn.execute(QStringLiteral("UPDATE %1 SET FATTFORN = $2 WHERE NUMERO_DOC = $1").arg(db::SafeName(db::CheckedCatalog(mov) + QLatin1Char('.') + t)),
                 {registro, RiferimentoFiscale(RiferimentoMov(kind, testa))});
    }
    tx.commit();
    esito = 0;
    return 0;
  });
  // Nothing changed: the header shows its stored number again.
  if (esito != 0 && (campo(testa, "NUMERO") != prima || campo(testa, "NUMEROBIS") != primaBis)) {
    testa.SetValue(QStringLiteral("NUMERO"), prima);
    testa.SetValue(QStringLiteral("NUMEROBIS"), primaBis);
  }
  return rc != 0 ? -1 : esito;
}

// Each amount is rounded before the sum, so the total agrees with the two figures as shown. With
// two decimals 10.004 and 2.004 give 12.00, while rounding their sum would give 12.01.
Denaro TotaleDocumentoMov(const Denaro& imponibile, const Denaro& iva, int numDec) {
  return imponibile.arrotondato(numDec) + iva.arrotondato(numDec);
}

// What one line adds to the totals. A PREZZ_ACQU of 5 with quantity 3 and no VALUTA costs 15; a
// PREZZ_VEND of 100 with sconto1 at 10 gives 90 taxable, and a CODICE_IVA of 22 gives 19.80 VAT.
// PREZZ_VEND is taken as the amount of the whole line and is not multiplied by the quantity.
QuotaRigaMov QuotaRiga(const db::Recordset& riga, double sconto1) {
  QuotaRigaMov q;
  const Fattore quantita = Fattore::DaValore(campo(riga, "QUANTITA"));
  const QVariant cambio = campo(riga, "VALUTA");
  // An empty VALUTA counts as a factor of 1; read as 0 it would wipe out the cost.
  q.costo = importoCampo(riga, "PREZZ_ACQU").per(quantita).per(Fattore::DaValore(vuoto(cambio) ? QVariant(1) : cambio));
  Denaro imp = importoCampo(riga, "PREZZ_VEND");
  if (sconto1 > 0) imp -= imp.percento(Fattore::Di(sconto1));
  q.imponibile = imp;
  // CODICE_IVA is used directly as the percentage, and an empty one gives no VAT.
  q.iva = vuoto(campo(riga, "CODICE_IVA")) ? Denaro() : imp.percento(Fattore::DaValore(campo(riga, "CODICE_IVA")));
  return q;
}

// Works out the totals left once a line is gone, without reading the database. From 300 taxable
// and 66 VAT, a share of 90 and 19.80 leaves 210 and 46.20, total 256.20. When cambiati is false
// the totals are those passed in, either because the taxable amount was not above zero or because
// the line was excluded.
TotaliTestata TotaliSenzaRigaMov(const TotaliTestata& mostrati, const QuotaRigaMov& quota, bool unica, bool esclusa, int numDec) {
  TotaliTestata t = mostrati;
  t.cambiati = false;
  if (!(t.imponibile > Denaro())) return t;
  // Without its only line the document is worth exactly zero. Setting the amounts instead of
  // subtracting leaves no remainder from rounding, and this case comes before the test for an
  // excluded line.
  if (unica) {
    t.costo = t.imponibile = t.iva = Denaro();
  } else if (!esclusa) {
    t.costo -= quota.costo;
    t.imponibile -= quota.imponibile;
    t.iva -= quota.iva;
  } else {
    return t;
  }
  t.totale = TotaleDocumentoMov(t.imponibile, t.iva, numDec);
  t.cambiati = true;
  return t;
}
