/*
 * Builds the statements that list and open quotes and orders, and carries out the operations that
 * create, copy, reopen, re-date, total and delete them. The statement builders return only SQL
 * text with its parameters; table names derive from tipoDi, which folds kind 4001 onto kind 6.
 * Creation and copying run on the caller's connection, in one transaction that also takes the
 * number. The operations that can move stock or delete rows acquire their own connection, set the
 * search path with PercorsoOperazione, lock what they change and commit last, so leaving early
 * changes nothing. The deletions return 0 or -1, and a stock question travels back in the result
 * for the caller to ask before running them again.
 */
#include "warehouse/engine/MdPrdPO.h"

#include <QDate>
#include <QDateTime>
#include <optional>

#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdAllegati.h"
#include "documents/engine/MdSegniRighe.h"
#include "documents/engine/MdTotDoc.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "stock/engine/VariaRiga.h"
#include "warehouse/engine/MdTracciaEvas.h"

using namespace morvo;

namespace {

double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
// A field holding only blanks counts as empty; the number 0 does not, since its text is "0".
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A column the recordset lacks, or a cursor that stands on no row, gives a null value instead of
// an error; numero() then turns it into 0. It is meant for headers passed in by the caller, whose
// columns and position are not known here.
QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) && !rs.Eof() && !rs.Bof() ? rs.Value(n) : QVariant();
}

// Kind 4001 is looked up as 6 and so shares its tables and suffix. The TipoPO test comes on top of
// the lookup, so that a document kind known to TipoDocumentoDi but not served here is refused as
// well.
const TipoDocumento& tipoDi(int kind) {
  const TipoDocumento* t = TipoDocumentoDi(kind == 4001 ? 6 : kind);
  if (!t || !TipoPO(kind))
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("MdPrdPO"), QStringLiteral("%1 is no kind of quote or order.").arg(kind));
  return *t;
}

// The columns of a table of the connection's catalog, in their order, identities left out.
QStringList colonne(db::Connection& cn, const QString& tabella) {
  // The catalog is a schema of the database, and names are compared in lower case. Leaving the
  // identity columns out lets the database give a copied record its own keys instead of repeating
  // the source's.
  const db::Result r = cn.execute(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = $1 AND "
                                                 "table_name = $2 AND is_identity = 'NO' ORDER BY ordinal_position"),
                                  {db::CheckedCatalog(cn.DefaultDatabase()), tabella.toLower()});
  QStringList c;
  // Upper case is needed because DuplicaDocumentoPO looks these names up in its tables of replaced
  // columns; a lower-case name would miss its entry and the source's value would be copied.
  for (int i = 0; i < r.rows(); ++i) c.append(r.text(i, 0).toUpper());
  return c;
}

// The next number of the kind and its suffix, taken under the table's numbering
// lock that the transaction on `cn` holds until it ends.
DocumentoPO numera(db::Connection& cn, const ContestoDitta& ditta, int kind) {
  QString table = TestaPO(kind), key = QStringLiteral("NUMERO_DOC"), series = QStringLiteral("NUMEROBIS");
  bool collpes = false;
  QVariant date;
  int gap = 0, seriesMode = -1;
  DocumentoPO d;
  d.numero = NumeroSeguente(ditta, cn.ConnectionString(), table, key, series, collpes, date, gap, seriesMode, &cn);
  // A configured suffix wins, except for kind 7; otherwise the suffix is what `series` holds after
  // the call above, so this line must follow it. With CnfNumeroBis " A ", kind 6 gets "A" and kind
  // 7 keeps its series.
  d.bis = !ditta.CnfNumeroBis.trimmed().isEmpty() && kind != 7 ? ditta.CnfNumeroBis.trimmed() : series;
  return d;
}

// The cause a new document of the kind takes.
struct Causa {
  // The three values stay null for a kind without a cause; the insert of a new header turns a null
  // `cnt` into 0.
  QVariant codice, descrizione, cnt;
  QString tipo, clfr;
};
// Kinds 6 and 4001 take cause 25 and kind 7 takes cause 9, both of type "X". Kinds 5 and 4000 get
// type "P", which CancellaDocumentoPO reads later: such a document reverses no stock and may be
// deleted even with RUNDOC set.
Causa causaDi(const ContestoDitta& ditta, int kind) {
  if (kind == 6 || kind == 4001) return {25, DizionMsg(1019, ditta).toUpper(), 1, QStringLiteral("X"), QStringLiteral("C")};
  if (kind == 7) return {9, DizionMsg(1018, ditta).toUpper(), 1, QStringLiteral("X"), QStringLiteral("F")};
  return {QVariant(), QVariant(), QVariant(), QStringLiteral("P"), QString()};
}

QString catalogoMoviment(const ContestoDitta& ditta) { return ditta.nomeCatalogo(Db::Moviment); }

// The head's weights as they were, put back when the operation does not go through.
struct Pesi {
  // Holds a reference to the header, which must outlive this object and still stand on the same
  // row when ripristina() runs. Fields the header lacks are skipped, and without a current row
  // nothing is kept.
  explicit Pesi(db::Recordset& h) : head(h) {
    for (const char* f : {"NUMCOLLI", "PESO", "TARA"})
      if (h.HasField(QLatin1String(f)) && !h.Eof() && !h.Bof()) valori.append({QLatin1String(f), h.Value(QLatin1String(f))});
  }
  // Writes back only the values that differ, so a header whose weights did not move is not
  // touched.
  void ripristina() {
    for (const auto& [f, v] : valori)
      if (head.Value(f) != v) head.SetValue(f, v);
  }
  db::Recordset& head;
  QVector<QPair<QString, QVariant>> valori;
};

}  // namespace

// The kinds served here; tipoDi throws for any other, so the table names below cannot be built for
// a foreign kind.
bool TipoPO(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 4000 || kind == 4001; }

QString SuffissoPO(int kind) { return tipoDi(kind).suffisso; }
QString TestaPO(int kind) { return TabellaTesta(tipoDi(kind)); }
QString RighePO(int kind) { return TabellaRighe(tipoDi(kind)); }
// Empty for the kinds that have no such table: test the kind before using the name in a statement,
// as the deletions do.
QString TracciabilitaPO(int kind) {
  return kind == 7 || kind == 4000 ? QStringLiteral("tbTraccOrd") + SuffissoPO(kind) : QString();
}

// Only the columns prefixed with the table are safe in a join as they stand; colonneQualificate
// completes the others. It splits this text at the commas, so an entry must not contain one, as a
// function call with two arguments would.
QString ColonneElencoPO(int kind) {
  const QString t = TestaPO(kind);
  QString c = QStringLiteral("NUMERO, NUMERO_DOC, DATA, RUNDOC, NOMIN_CF, TOTXXX, NOTE, RIFVSOFF, RIFVSDDT, RIFERIM, NUMEROBIS, DEPOSITO, "
                             "%1.RICARSCON, %1.CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, CNT, %1.CODICE_PAG")
                  .arg(t);
  if (kind == 4000) c += QStringLiteral(", INSVALART");
  return c;
}

namespace {
// The common body of the window's list and the printed list. With CnfOrdEvas off only documents
// with RUNDOC 0 are shown, whatever the filter.
CondizioneSql elenco(const ContestoDitta& ditta, int kind, const CondizioneSql& filtro, const QString& colonne, bool rapido) {
  CondizioneSql q;
  q.sql = QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + db::SafeName(TestaPO(kind));
  const bool conFiltro = !filtro.sql.trimmed().isEmpty();
  // The brackets keep an OR in the filter from escaping the RUNDOC test: "A OR B" becomes "RUNDOC
  // = 0 AND (A OR B)".
  if (!ditta.CnfOrdEvas)
    q.sql += QStringLiteral(" WHERE RUNDOC = 0") + (conFiltro ? QStringLiteral(" AND (") + filtro.sql + QLatin1Char(')') : QString());
  else if (conFiltro)
    q.sql += QStringLiteral(" WHERE ") + filtro.sql;
  q.params = filtro.params;
  q.sql += QStringLiteral(" ORDER BY NUMERO_DOC");
  // Continues the ORDER BY just written, so nothing may come between the two. The quick list is
  // the 26 highest document keys, highest first; otherwise the order is ascending and unlimited.
  if (rapido && ditta.CnfAccesso) q.sql += QStringLiteral(" DESC LIMIT 26");
  return q;
}
}  // namespace

CondizioneSql ElencoPO(const ContestoDitta& ditta, int kind, const CondizioneSql& filtro) {
  return elenco(ditta, kind, filtro, ColonneElencoPO(kind), true);
}

namespace {
// The list's columns, every one named with the header table (the party master a
// dialog search joins has columns of the same names).
QString colonneQualificate(int kind) {
  const QString t = db::SafeName(TestaPO(kind));
  QStringList out;
  for (QString c : ColonneElencoPO(kind).split(QLatin1Char(','))) {
    c = c.trimmed();
    // A name that already has a table is left alone; prefixing it again would give an invalid
    // name.
    out.append(c.contains(QLatin1Char('.')) ? c : t + QLatin1Char('.') + c);
  }
  return out.join(QStringLiteral(", "));
}
// Unlike elenco, this does not test RUNDOC, so the name and column searches also return documents
// with RUNDOC set when CnfOrdEvas is off. `where` may refer only to the placeholders in `params`,
// counted from $1.
CondizioneSql cerca(const ContestoDitta& ditta, int kind, const QString& where, const QVariantList& params) {
  CondizioneSql q;
  q.sql = QStringLiteral("SELECT ") + ColonneElencoPO(kind) + QStringLiteral(" FROM ") + db::SafeName(TestaPO(kind));
  if (!where.isEmpty()) q.sql += QStringLiteral(" WHERE ") + where;
  q.sql += QStringLiteral(" ORDER BY NUMERO_DOC");
  // The limit of 26 applies only without a condition; a search returns everything it matches,
  // highest key first.
  if (ditta.CnfAccesso) q.sql += where.isEmpty() ? QStringLiteral(" DESC LIMIT 26") : QStringLiteral(" DESC");
  q.params = params;
  return q;
}
}  // namespace

// A blank name gives the unfiltered list of cerca. Otherwise the name travels as a parameter and
// is never part of the SQL text.
CondizioneSql ElencoNominativoPO(const ContestoDitta& ditta, int kind, const QString& nome) {
  const QString n = nome.trimmed();
  if (n.isEmpty()) return cerca(ditta, kind, QString(), {});
  return cerca(ditta, kind, ComeRicerca(QStringLiteral("NOMIN_CF"), QStringLiteral("$1")), {InizioLetterale(n)});
}

// A column name cannot be a parameter and goes into the statement as text, so only the four listed
// names are accepted. It is trimmed and put in upper case first, so "numero " passes; any other
// name throws, even when the search text is blank.
CondizioneSql ElencoColonnaPO(const ContestoDitta& ditta, int kind, const QString& colonna, const QString& testo) {
  static const QStringList ammesse{QStringLiteral("NUMERO"), QStringLiteral("NUMERO_DOC"), QStringLiteral("RIFERIM"), QStringLiteral("NOTE")};
  const QString c = colonna.trimmed().toUpper();
  if (!ammesse.contains(c))
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabMask2187"), QStringLiteral("%1 is not a column of the list's searches.").arg(colonna));
  const QString t = testo.trimmed();
  if (t.isEmpty()) return cerca(ditta, kind, QString(), {});
  // The leading % lets the text match anywhere in the column instead of only at its start.
  return cerca(ditta, kind, ComeRicerca(c, QStringLiteral("$1")), {QLatin1Char('%') + InizioLetterale(t)});
}

// The list for the search dialog, optionally joined to the customer or supplier master. The join
// is a plain comma, so `condizione` must also link the two tables; without that link each document
// would come back once per party.
CondizioneSql ElencoDialogoPO(const ContestoDitta& ditta, int kind, const CondizioneSql& condizione, const QString& anagrafica) {
  QString join;
  const QString a = anagrafica.trimmed();
  if (!a.isEmpty()) {
    const QString cli = ditta.nomeCatalogo(Db::Clienti);
    // The name is pasted into the FROM clause, so it must equal, character for character, the
    // quoted form of one of the two master tables.
    if (a != db::SafeName(cli + QStringLiteral(".tbClienti")) && a != db::SafeName(cli + QStringLiteral(".tbFornitori")))
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("RicercaDoc"), QStringLiteral("The search joins no table but the party master."));
    join = QStringLiteral(", ") + a;
  }
  QString where = condizione.sql.trimmed();
  // The RUNDOC test is only the default for a dialog that gave no condition; a given condition
  // stands alone and can reach documents with RUNDOC set. The column is qualified because a join
  // may be present.
  if (where.isEmpty() && !ditta.CnfOrdEvas) where = db::SafeName(TestaPO(kind)) + QStringLiteral(".RUNDOC = 0");
  CondizioneSql q;
  q.sql = QStringLiteral("SELECT ") + colonneQualificate(kind) + QStringLiteral(" FROM ") + db::SafeName(TestaPO(kind)) + join;
  if (!where.isEmpty()) q.sql += QStringLiteral(" WHERE ") + where;
  q.sql += QStringLiteral(" ORDER BY ") + db::SafeName(TestaPO(kind)) + QStringLiteral(".NUMERO_DOC");
  if (ditta.CnfAccesso) q.sql += QStringLiteral(" DESC");
  q.params = condizione.params;
  return q;
}

// `piuColonne` is appended straight after the last column, so it must be empty or begin with a
// comma. `intero` lifts the limit of 26 that CnfAccesso would impose.
CondizioneSql ElencoStampaPO(const ContestoDitta& ditta, int kind, const CondizioneSql& filtro, const QString& piuColonne,
                             bool intero) {
  return elenco(ditta, kind, filtro, ColonneElencoPO(kind) + piuColonne, !intero);
}

CondizioneSql SchedaPO(int kind, qlonglong numeroDoc) {
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(TestaPO(kind))), {numeroDoc}};
}

CondizioneSql RigheDocumentoPO(int kind, qlonglong numeroDoc) {
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(db::SafeName(RighePO(kind))), {numeroDoc}};
}

// The document number is not added to the condition: `selezione` has to confine the rows to the
// document itself. It must not be empty, and its placeholders start at $1.
CondizioneSql RigheFiltratePO(int kind, qlonglong numeroDoc, const CondizioneSql& selezione) {
  (void)numeroDoc;
  return {QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY SQZ").arg(db::SafeName(RighePO(kind)), selezione.sql), selezione.params};
}

// The condition is never true, so the recordset opens with the table's columns and no rows, ready
// to receive new ones.
QString RigheVuotePO(int kind) { return QStringLiteral("SELECT * FROM %1 WHERE false").arg(db::SafeName(RighePO(kind))); }

// Valid only for kinds 7 and 4000; for the others TracciabilitaPO gives no table name.
QString TracciabilitaVuotaPO(int kind) {
  return QStringLiteral("SELECT SQZ1, SQZ, RIFORD, QUANTITA FROM %1 WHERE false").arg(db::SafeName(TracciabilitaPO(kind)));
}

int ContaRighePO(db::Connection& cn, int kind, qlonglong numeroDoc) {
  return cn.execute(QStringLiteral("SELECT count(*) FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(RighePO(kind))), {numeroDoc})
      .value(0, 0)
      .toInt();
}

// The transaction opens before numera, so the numbering lock lasts until the header is committed.
// With the number taken outside it, two workstations could receive the same one.
DocumentoPO CreaDocumentoPO(db::Connection& cn, const ContestoDitta& ditta, int kind, bool insValArt) {
  db::Transaction tx(cn);
  DocumentoPO d = numera(cn, ditta, kind);
  const Causa c = causaDi(ditta, kind);
  // Kinds 7 and 4000 start with RICARSCON at 1 whatever the configuration; the others follow
  // CnfPrdFSc.
  const bool sconto = ditta.CnfPrdFSc || kind == 7 || kind == 4000;
  // The party starts as an empty name with code 0. Kind 5 gets no delivery date, the others the
  // working date, and INSVALART can be 1 only for kind 4000. RETURNING hands back the key the
  // database assigned, which the caller needs to open the document.
  const db::Result r = cn.execute(
      QStringLiteral("INSERT INTO %1 (NUMERO, NUMEROBIS, DATA, NOMIN_CF, RICARSCON, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, CNT, "
                     "CODICE_CF, DATACONS, PREZZ_LIST, TEMPICONS, ALIQCOD, PERC_IVA, PERC_IND, ALIQIVA, VALUTA, CAMBIO, NUMDEC, "
                     "COLLPES1, GESTPART, INSVALART) VALUES ($1, $2, $3, '', $4, $5, $6, $7, $8, COALESCE($9, 0), 0, $10, '1', '', "
                     "$11, $12, $13, $14, $15, 1, $16, $17, 1, $18) RETURNING NUMERO_DOC")
          .arg(db::SafeName(TestaPO(kind))),
      {QString::number(d.numero), d.bis, ditta.DataLav, sconto ? 1 : 0, c.codice, c.descrizione, c.tipo, c.clfr, c.cnt,
       kind == 5 ? QVariant() : QVariant(ditta.DataLav), ditta.CnfIvaCod, double(ditta.PercIva), double(ditta.PercInd),
       ditta.AliqIva.trimmed(), ditta.ValutaNome, ditta.NumDec, ditta.CnfAutoColPes ? 1 : 0, kind == 4000 && insValArt ? 1 : 0});
  d.numeroDoc = r.value(0, 0).toLongLong();
  tx.commit();
  return d;
}

// Copies header and rows inside the database in one transaction. The column lists are read from
// the catalog at run time, so a column added to a table is copied without a change here; only one
// that must not keep the source's value needs an entry in the replacement tables.
DocumentoPO DuplicaDocumentoPO(db::Connection& cn, const ContestoDitta& ditta, int kind, qlonglong origine) {
  const QString testa = TestaPO(kind), righe = RighePO(kind);
  db::Transaction tx(cn);
  DocumentoPO d = numera(cn, ditta, kind);
  // The header: every field of the source, but its number, date and state.
  const QHash<QString, QString> sopra{{QStringLiteral("NUMERO"), QStringLiteral("CAST($2 AS text)")},
                                     {QStringLiteral("NUMEROBIS"), QStringLiteral("CAST($3 AS text)")},
                                     {QStringLiteral("RUNDOC"), QStringLiteral("0")},
                                     {QStringLiteral("DATA"), QStringLiteral("CAST($4 AS text)")},
                                     {QStringLiteral("DATACONS"), QStringLiteral("CAST($4 AS text)")},
                                     {QStringLiteral("NOTE"), QStringLiteral("''")},
                                     {QStringLiteral("NOTE1"), QStringLiteral("''")}};
  // The two lists run in step: position i of `valori` is the expression that fills column i of
  // `nomi`. A column without a replacement is selected as itself.
  QStringList nomi, valori;
  for (const QString& col : colonne(cn, testa)) {
    nomi.append(db::SafeColumn(col));
    valori.append(sopra.value(col, db::SafeColumn(col)));
  }
  const db::Result h = cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE NUMERO_DOC = $1 RETURNING NUMERO_DOC")
                                      .arg(db::SafeName(testa), nomi.join(QStringLiteral(", ")), valori.join(QStringLiteral(", "))),
                                  {origine, QString::number(d.numero), d.bis, ditta.DataLav});
  // No row inserted means that the source was deleted meanwhile. Throwing before the commit leaves
  // neither a header nor a used number behind.
  if (h.rows() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("Duplica"), QStringLiteral("The document to copy is no longer there."));
  d.numeroDoc = h.value(0, 0).toLongLong();
  // The rows, in their order: quantities back to the ordered one, none fulfilled.
  const bool ordini = kind == 6 || kind == 7;
  // QUANTITA2 is the ordered quantity. A source row with QUANTITA2 10 and 4 still in QUANTITA is
  // copied with 10 in both QUANTITA and QUANTITA1, and 0 in QUANTITA3. When QUANTITA2 is 0 or
  // null, QUANTITA and QUANTITA1 keep their own values.
  QHash<QString, QString> r{
      {QStringLiteral("NUMERO_DOC"), QStringLiteral("CAST($2 AS integer)")},
      {QStringLiteral("QUANTITA2"), QStringLiteral("COALESCE(QUANTITA2, 0)")},
      {QStringLiteral("QUANTITA"), QStringLiteral("CASE WHEN COALESCE(QUANTITA2, 0) = 0 THEN QUANTITA ELSE QUANTITA2 END")},
      {QStringLiteral("QUANTITA1"), QStringLiteral("CASE WHEN COALESCE(QUANTITA2, 0) = 0 THEN QUANTITA1 ELSE QUANTITA2 END")},
      {QStringLiteral("QUANTITA3"), QStringLiteral("0")},
      {QStringLiteral("RUN"), QStringLiteral("0")}};
  // The deletions treat a row whose NUMERO is not 0 as an article line with stock to reverse. The
  // copy has moved no stock, so its rows start at 0; keeping the source's value would make a later
  // deletion reverse what was never posted.
  if (ordini) r.insert(QStringLiteral("NUMERO"), QStringLiteral("0"));
  if (ordini && ditta.CnfFrzMovOrd) r.insert(QStringLiteral("SQZART"), QStringLiteral("0"));
  nomi.clear();
  valori.clear();
  for (const QString& col : colonne(cn, righe)) {
    nomi.append(db::SafeColumn(col));
    valori.append(r.value(col, db::SafeColumn(col)));
  }
  // Inserting in SQZ order keeps the rows in the source's sequence, since RigheDocumentoPO sorts
  // by SQZ.
  cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ")
                 .arg(db::SafeName(righe), nomi.join(QStringLiteral(", ")), valori.join(QStringLiteral(", "))),
             {origine, d.numeroDoc});
  tx.commit();
  return d;
}

// Deletes one row, reversing its stock first where it holds any. Returns 0 when the row is deleted
// or was already gone, and -1 when nothing changed: `out` then carries the question, the refusal
// or the error. `testa` is the caller's own header, and its weights are put back on -1.
int CancellaRigaPO(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, db::Recordset& testa, qlonglong sqz,
                   IngressoCanc& in, EsitoCanc& out) {
  out = EsitoCanc{};
  Pesi pesi(testa);
  Sezione s(QStringLiteral("Sect. CancellaRiga()"), out.errore);
  // Starts as "not done", because the body also returns 0 to Sezione when CancArtt stops the
  // operation: `rc` reports only failures, while `esito` tells whether the deletion went through.
  int esito = -1;
  const int rc = s.run([&] {
    const QString moviment = catalogoMoviment(ditta);
    auto cn = db::Acquire(articoli);
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    const QString righe = db::CheckedCatalog(moviment) + QLatin1Char('.') + RighePO(kind);
    auto riga = std::make_shared<db::Recordset>();
    riga->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1").arg(db::SafeName(righe)), {sqz}, cn);
    if (riga->RecordCount() == 0) {
      // Gone already (another workstation deleted it): nothing to do.
      esito = 0;
      return 0;
    }
    riga->MoveFirst();
    BloccaRighe(*cn, moviment, RighePO(kind), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
    // A row with NUMERO 0 is no article line, and a header with NOMOVMAG set moves no stock; in
    // both cases the row is simply deleted.
    const bool articolo = numero(riga->Value(QStringLiteral("NUMERO"))) != 0 && numero(campo(testa, "NOMOVMAG")) == 0;
    if (articolo) {
      if (kind == 7)
        CancellaBloccate(*cn, moviment, TracciabilitaPO(kind), {QStringLiteral("SQZ1")}, QStringLiteral("SQZ = $1"), {sqz});
      // A row with no quantity left has nothing to give back, so it skips the reversal and its
      // possible questions.
      if ((kind == 6 || kind == 7) && numero(riga->Value(QStringLiteral("QUANTITA"))) > 0) {
        in.codiceChiamante = QString::number(kind);
        // Any result but 0 leaves before the commit, so the traceability rows deleted above come
        // back too.
        if (CancArtt(*cn, ditta, testa, *riga, in, out) != 0) return 0;
      }
    }
    cn->execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(db::SafeName(righe)), {sqz});
    tx.commit();
    esito = 0;
    return 0;
  });
  if (rc != 0 || esito != 0) pesi.ripristina();
  return rc != 0 ? -1 : esito;
}

// Deletes a document with its rows, traceability and attachment records, reversing the stock of
// its open rows. Returns 0 when it is deleted or already gone. It returns -1 when it is refused
// (9150 in `avvisi`), when a question waits in `out.domanda`, when question 76 was answered No, or
// on a failure.
int CancellaDocumentoPO(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, qlonglong numeroDoc, IngressoCanc& in,
                        EsitoCanc& out, QStringList& file) {
  out = EsitoCanc{};
  file.clear();
  // Kind 4001 acts as 6 in the stock calls and as the owner of the attachments.
  const int k = kind == 4001 ? 6 : kind;
  Sezione s(QStringLiteral("Sect. CancellaDoc()"), out.errore);
  int esito = -1;
  QStringList daCancellare;
  const int rc = s.run([&] {
    const QString moviment = catalogoMoviment(ditta);
    const QString testa = db::SafeName(db::CheckedCatalog(moviment) + QLatin1Char('.') + TestaPO(kind));
    const QString righe = db::SafeName(db::CheckedCatalog(moviment) + QLatin1Char('.') + RighePO(kind));
    auto cn = db::Acquire(articoli);
    db::Transaction tx(*cn);
    // The search path and the locks of header and rows in one round trip; the
    // refusals are given in their order (the header's, its own answers, the rows').
    db::Batch blocchi(*cn);
    mg::PercorsoOperazione(blocchi, *cn, moviment);
    // The header's lock: a workstation editing the document stops it here.
    const int bloccoTesta =
        BloccaRighe(blocchi, *cn, moviment, TestaPO(kind), {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
    const int bloccoRighe =
        BloccaRighe(blocchi, *cn, moviment, RighePO(kind), {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
    const std::vector<db::Result> bloccate = blocchi.run();
    // The lock results are found by the position BloccaRighe returned when it joined the batch.
    // This one is checked before the header is read, so the tests below work on a record no other
    // workstation is changing.
    EsitoBlocco(*cn, bloccate[size_t(bloccoTesta)]);
    auto h = std::make_shared<db::Recordset>();
    h->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(testa), {numeroDoc}, cn);
    if (h->RecordCount() == 0) {
      esito = 0;
      return 0;
    }
    h->MoveFirst();
    const QVariant causa = h->Value(QStringLiteral("TIPO_CAUS"));
    const bool senzaCausa = vuoto(causa);
    const bool soloPrezzi = !senzaCausa && causa.toString().trimmed().toUpper() == QLatin1String("P");
    // RUNDOC blocks the deletion unless the cause is of type "P": an order of type "X" with RUNDOC
    // 1 is refused, a quote of type "P" with the same flag goes on.
    if (numero(h->Value(QStringLiteral("RUNDOC"))) != 0 && !soloPrezzi) {
      out.avvisi.append(DizionMsg(9150, ditta));
      return 0;
    }
    if (senzaCausa) {
      // Three outcomes: no answer yet sends the question back, No ends with -1 and no question,
      // Yes continues. Nothing has been written at this point, so running again with the answer
      // starts from the beginning.
      const std::optional<bool> si = in.risposte.si(76);
      if (!si) {
        out.domanda = 76;
        out.argomentiDomanda = {DizionMsg(254, ditta)};
        return 0;
      }
      if (!*si) return 0;
    }
    EsitoBlocco(*cn, bloccate[size_t(bloccoRighe)]);
    const bool storna = (k == 6 || k == 7) && !senzaCausa && !soloPrezzi && numero(h->Value(QStringLiteral("NOMOVMAG"))) == 0;
    if (storna) {
      auto rows = std::make_shared<db::Recordset>();
      const CondizioneSql q = RigheDocumentoPO(kind, numeroDoc);
      rows->OpenParams(q.sql, q.params, cn);
      QStringList codici;
      // Reads the row `rows` stands on. Both loops use this one test, so the articles loaded into
      // the batch are exactly those reversed later. A row with NUMERO 5, RUN 0 and QUANTITA 3 is
      // open; with RUN 1 it is skipped.
      const auto aperta = [&] {
        return numero(rows->Value(QStringLiteral("NUMERO"))) > 0 && numero(rows->Value(QStringLiteral("RUN"))) == 0 &&
               numero(rows->Value(QStringLiteral("QUANTITA"))) > 0;
      };
      for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        if (aperta()) codici.append(rows->Value(QStringLiteral("CODICE")).toString());
      if (!codici.isEmpty()) {
        // The articles of the open rows read and locked at once, the reversals
        // written together: the round trips do not grow with the rows.
        mg::Lotto lotto(*cn);
        lotto.leggiCodici(mg::Magazzino::Di(ditta, mg::SuffissoDeposito(h->Value(QStringLiteral("DEPOSITO")))), codici,
                          QString::fromLatin1(kColonneStorno));
        // The reversals' own questions (a header without cause reverses nothing).
        IngressoCanc inRiga;
        inRiga.codiceChiamante = QString::number(k);
        inRiga.risposte = in.risposte;
        for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
          if (!aperta()) continue;
          // One stopped row stops the whole document: the collected stock changes are never
          // written and the transaction is not committed.
          if (CancArtt(*cn, ditta, *h, *rows, inRiga, out) != 0) return 0;
        }
        lotto.scrivi();
        // A failed write is reported through this flag, so it must be turned into an exception;
        // otherwise the rows would be deleted while their stock stayed unreversed.
        if (lotto.scritturaFallita())
          throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CancellaDoc"), QStringLiteral("The stock of the rows could not be written."));
      }
    }
    // The traceability rows, the attachments, the rows and the header deleted in one
    // round trip; a refused lock is thrown before the commit and rolls them all back.
    db::Batch via(*cn);
    // Stays -1 when no traceability deletion joins the batch, so its result is looked up only if
    // there is one.
    int tracce = -1;
    // Must come before the deletion of the rows: its subquery finds the traceability records
    // through those rows and would match nothing afterwards.
    if (k == 7)
      tracce = CancellaBloccate(via, *cn, moviment, TracciabilitaPO(kind), {QStringLiteral("SQZ1")},
                                QStringLiteral("SQZ IN (SELECT SQZ FROM %1 WHERE NUMERO_DOC = $1)").arg(righe), {numeroDoc});
    const CancellazioneAllegati allegati =
        CancellaAllegati(via, *cn, moviment, QStringLiteral("tbDocc"), k, SuffissoPO(kind), numeroDoc, QString());
    via.add(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(righe), {numeroDoc});
    via.add(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(testa), {numeroDoc});
    const std::vector<db::Result> tolte = via.run();
    if (tracce >= 0) EsitoBlocco(*cn, tolte[size_t(tracce)]);
    EsitoCancellaAllegati(*cn, ditta, allegati, tolte, daCancellare);
    tx.commit();
    esito = 0;
    return 0;
  });
  if (rc != 0) return -1;
  // The caller gets the attachment files only after a deletion that went through, so no file is
  // removed for a document that still exists.
  if (esito == 0) file = daCancellare;
  return esito;
}

// Sets or clears a mark on the current row of `righe`; without a current row it does nothing. Most
// cases go to CambiaSegno, which changes the mark alone. Clearing mark 0 on an order row that
// holds stock must also restore the quantity and adjust the stock, so it takes the longer path
// with its own transaction.
void CambiaSegnoPO(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const db::Recordset& testa,
                   db::Recordset& righe, int mode, bool acceso) {
  if (righe.Eof() || righe.Bof()) return;
  auto cn = db::Acquire(articoli);
  const bool ordini = kind == 6 || kind == 7 || kind == 4001;
  if (mode != 0 || acceso || !ordini || !RigaMuoveScorta(testa, righe)) {
    CambiaSegno(*cn, righe, mode, acceso);
    return;
  }
  // "Eseguito" off on a row that holds stock: the quantity and what it holds together.
  const QString moviment = catalogoMoviment(ditta);
  const QString tabella = RighePO(kind);
  const QVariant sqz = righe.Value(QStringLiteral("SQZ"));
  {
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    BloccaRighe(*cn, moviment, tabella, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
    // The row is read again under the lock instead of being taken from `righe`, whose values may
    // be older than the table's.
    auto riga = std::make_shared<db::Recordset>();
    riga->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1").arg(db::SafeName(db::CheckedCatalog(moviment) + QLatin1Char('.') + tabella)),
                     {sqz}, cn);
    if (riga->RecordCount() == 0)
      throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("CambiaSegnoPO"), QStringLiteral("The row was deleted by another workstation."));
    riga->MoveFirst();
    // Must be read before QUANTITA is overwritten, since the stock is adjusted from the old to the
    // new quantity. With 2 left of 10 ordered, the row goes back to 10 and VariaQuantitaRiga
    // receives 2 and 10.
    const double prima = numero(riga->Value(QStringLiteral("QUANTITA")));
    riga->SetValue(QStringLiteral("RUN"), 0);
    riga->SetValue(QStringLiteral("QUANTITA"), riga->Value(QStringLiteral("QUANTITA2")));
    VariaQuantitaRiga(*cn, ditta, testa, *riga, prima, numero(riga->Value(QStringLiteral("QUANTITA"))));
    riga->Update();
    tx.commit();
  }
  // Runs after the inner block has committed, so the caller's recordset shows the stored quantity
  // and mark.
  righe.Resync();
}

// Puts the rows of a document back to their ordered quantities, clears their marks and, for kinds
// 6 and 7, adjusts the stock to match. The header is only read: its RUNDOC is not changed here.
void RiapriDocumentoPO(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const db::Recordset& testa) {
  const QString moviment = catalogoMoviment(ditta);
  const qlonglong doc = qlonglong(numero(campo(testa, "NUMERO_DOC")));
  const bool ordini = kind == 6 || kind == 7;
  auto cn = db::Acquire(articoli);
  db::Transaction tx(*cn);
  mg::PercorsoOperazione(*cn, moviment);
  BloccaRighe(*cn, moviment, RighePO(kind), {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"), {doc});
  auto righe = std::make_shared<db::Recordset>();
  const CondizioneSql q = RigheDocumentoPO(kind, doc);
  righe->OpenParams(q.sql, q.params, cn);
  // The articles of the rows read and locked at once, the rows written with them.
  mg::Lotto lotto(*cn);
  QStringList codici;
  for (righe->MoveFirst(); !righe->Eof(); righe->MoveNext())
    if (numero(righe->Value(QStringLiteral("NUMERO"))) > 0) codici.append(righe->Value(QStringLiteral("CODICE")).toString());
  if (ordini && !codici.isEmpty()) lotto.leggiCodici(mg::Magazzino::Di(ditta, mg::SuffissoDeposito(campo(testa, "DEPOSITO"))), codici);
  lotto.righe(*righe, 0);
  for (righe->MoveFirst(); !righe->Eof(); righe->MoveNext()) {
    // Both values are taken before the row changes. For a row with 4 left of 10 ordered, the value
    // is recomputed from 4 to 10 and the stock adjusted by the same pair; for a row with nothing
    // left, ValorePerQuantita is skipped and the stock goes from 0 to 10.
    const double prima = numero(righe->Value(QStringLiteral("QUANTITA")));
    const QVariant ordinata = righe->Value(QStringLiteral("QUANTITA2"));
    // The quantities and marks only: the row's prices stay, and its value stays what it
    // is for the ordered quantity; a row left open in part keeps its unit value for it.
    if (!ordinata.isNull() && prima > 0) ValorePerQuantita(ditta, *righe, prima, numero(ordinata));
    righe->SetValue(QStringLiteral("QUANTITA"), ordinata);
    righe->SetValue(QStringLiteral("QUANTITA1"), ordinata);
    righe->SetValue(QStringLiteral("RUN"), 0);
    righe->SetValue(QStringLiteral("ESCL"), 0);
    if (ordini && ditta.CnfFrzMovOrd) righe->SetValue(QStringLiteral("SQZART"), 0);
    if (ordini) VariaQuantitaRiga(*cn, ditta, testa, *righe, prima, numero(righe->Value(QStringLiteral("QUANTITA"))));
    righe->Update();
  }
  lotto.scrivi();
  tx.commit();
}

// Moves the delivery date of an order in the stock's records and, when `righe` is true, on its
// open rows. The header's own DATACONS is not written here. Kinds other than 6 and 7 have only the
// rows' part.
void RidataConsegnaPO(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const db::Recordset& testa,
                      const QString& data, bool righe) {
  const QString moviment = catalogoMoviment(ditta);
  const qlonglong doc = qlonglong(numero(campo(testa, "NUMERO_DOC")));
  auto cn = db::Acquire(articoli);
  db::Transaction tx(*cn);
  mg::PercorsoOperazione(*cn, moviment);
  if (kind == 6 || kind == 7) {
    const mg::Magazzino m = mg::Magazzino::Di(ditta, mg::SuffissoDeposito(campo(testa, "DEPOSITO")));
    // The stock's records are found by warehouse suffix, by type ("C" for kind 6, "F" for kind 7)
    // and by document key; the type keeps apart a kind 6 and a kind 7 order with the same key.
    const QVariantList p{m.suffisso, kind == 6 ? QStringLiteral("C") : QStringLiteral("F"), doc};
    const QString cond = QStringLiteral("RIFMAG = $1 AND TIPO = $2 AND RIFORD = $3");
    BloccaRighe(*cn, m.catalogo, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")}, cond, p);
    // The stock's records hold a real date, the rows the text as given. Text that is no valid date
    // in the company's format clears the stock's date and raises no error.
    const QDate d = mg::DataDiTesto(data, ditta.FmtData);
    cn->execute(QStringLiteral("UPDATE %1 SET DATA = $4 WHERE %2").arg(m.situaz0, cond),
                {p[0], p[1], p[2], d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant()});
  }
  if (righe) {
    // Rows with RUN set keep the date they had; a null RUN counts as open.
    const QString cond = QStringLiteral("NUMERO_DOC = $1 AND COALESCE(RUN, 0) = 0");
    BloccaRighe(*cn, moviment, RighePO(kind), {QStringLiteral("SQZ")}, cond, {doc});
    cn->execute(QStringLiteral("UPDATE %1 SET DATACONS = $2 WHERE %2")
                    .arg(db::SafeName(db::CheckedCatalog(moviment) + QLatin1Char('.') + RighePO(kind)), cond),
                {doc, data});
  }
  tx.commit();
}

// Compares each row's date, trimmed, with the first row's. A document without rows gives false; a
// row without a date counts as different, so it gives true even when it is the only one.
bool DateConsegnaDiverse(db::Connection& cn, const ContestoDitta& ditta, int kind, qlonglong numeroDoc) {
  const db::Result r = cn.execute(QStringLiteral("SELECT DATACONS FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(db::SafeName(RighePO(kind))),
                                  {numeroDoc});
  if (r.rows() == 0) return false;
  const QString riferimento = r.isNull(0, 0) ? ditta.DataLav : r.text(0, 0).trimmed();
  for (int i = 0; i < r.rows(); ++i)
    if (r.isNull(i, 0) || r.text(i, 0).trimmed() != riferimento) return true;
  return false;
}

// Computes the header's totals from the saved rows and then saves the header. Without a current
// header it returns 0 and leaves the three amounts as they were; on -1 the reason is in `errore`.
int CalcolaDocPO(db::Connection& cn, const ContestoDitta& ditta, int kind, db::Recordset& testa, Denaro& acquisto, Denaro& imponibile,
                 Denaro& iva, Errore& errore) {
  if (testa.Eof() || testa.Bof()) return 0;
  acquisto = Denaro::DaValore(-1);
  // The amounts must be set before the call, because CalcTotMov1 receives them as they stand: the
  // taxable amount enters as -1 for kinds 5, 6 and 4001, and as 0 for 7 and 4000.
  imponibile = Denaro::DaValore(kind == 5 || kind == 6 || kind == 4001 ? -1 : 0);
  iva = Denaro();
  const int r = CalcTotMov1(cn, ditta, testa, RighePO(kind), acquisto, imponibile, iva, campo(testa, "BOLLI"), campo(testa, "INCASSO"),
                            campo(testa, "VARIE"), campo(testa, "SPEDIZ"), campo(testa, "IMBALLO"), QString::number(kind == 4001 ? 6 : kind),
                            errore);
  if (r != 0) return -1;
  Sezione s(QStringLiteral("Sect. CalcolaDoc()"), errore);
  return s.run([&] {
    // Saves only when an edit is pending, so totals that changed nothing cause no write.
    if (testa.EditMode() != db::adEditNone) testa.Update();
    return 0;
  });
}

// Turns text typed in an article column into a search. At most one of the two results is filled:
// `filtro` is a complete WHERE clause on tbArticoli, `alt` a bare condition on a party's
// alternative codes. Both stay empty for blank text or a column other than 1, 2 and 3.
void FiltriArticoloDigitato(int colonna, const QString& testo, qlonglong parte, int prdFCod, CondizioneSql& filtro,
                            CondizioneSql& alt) {
  filtro = {};
  alt = {};
  const QString t = testo.trimmed();
  if (t.isEmpty()) return;
  if (colonna == 1) {
    if (prdFCod == 3) {
      filtro = {QStringLiteral("WHERE tbArticoli.CODICE1 LIKE $1"), {InizioLetterale(t)}};
      return;
    }
    // An exact match within one party's codes: the text is put in upper case and the stored code
    // loses its trailing blanks, so "ab1" finds "AB1  ".
    alt = {QStringLiteral("CODICE_CF = $1 AND rtrim(CODALT) = $2"), {parte, t.toUpper()}};
    return;
  }
  if (colonna == 2) filtro = {QStringLiteral("WHERE tbArticoli.CODICE LIKE $1"), {InizioLetterale(t)}};
  if (colonna == 3) filtro = {QStringLiteral("WHERE tbArticoli.DESCRIZION LIKE $1"), {InizioLetterale(t)}};
}
