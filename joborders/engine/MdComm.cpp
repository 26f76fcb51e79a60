/*
 * Builds the SQL that lists and searches job orders and quotes, and creates, duplicates, deletes
 * and updates them in tables named by a two-digit year. The condition builders run nothing: they
 * return text with numbered placeholders next to the values, and the two must travel together.
 * Creation, duplication, deletion and the changes of state or delivery date each work in one
 * transaction, with the locks taken inside it, so an exception on the way undoes the whole
 * operation. New numbers come from ProssimoNumero, which must share the transaction of the insert.
 * The remaining functions format numbers and read settings.
 */
#include "joborders/engine/MdComm.h"

#include <QRegularExpression>
#include <functional>
#include <optional>

#include "articles/engine/MdArticoli.h"
#include "articles/engine/MdListiniCliente.h"
#include "core/engine/MdChiavi.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "lookup/engine/MdCondizioni.h"
#include "platform/db/Transaction.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace commesse {

namespace {

// The key columns handed to the locking functions: document rows and dependants are locked by SQZ,
// the header by NUMERO_DOC.
const QStringList kSqz{QStringLiteral("SQZ")};
const QStringList kNumeroDoc{QStringLiteral("NUMERO_DOC")};
// Takes the document's key as $1, so a statement that adds values to this condition must number
// them from $2.
const QString kDelDoc = QStringLiteral("NUMERO_DOC = $1");

// A condition being built: its pieces joined with " AND ", its values numbered in order.
struct Pezzi {
  QStringList parti;
  QVariantList params;
  // Stores the value and returns its placeholder, $1 for the first call and $2 for the second. The
  // number follows the order of the calls, not the place in the text, and one placeholder may be
  // used more than once.
  QString p(const QVariant& v) { return AggiungiParametro(params, v); }
  void add(const QString& s) { parti.append(s); }
  // A blank text adds nothing, so an empty search field doesn't narrow the list. "AB " is searched
  // as AB%: the % is added after LetteraleLike has treated the typed text, and so stays a
  // wildcard.
  void inizia(const QString& column, const QString& text) {
    if (text.trimmed().isEmpty()) return;
    add(ComeRicerca(db::SafeColumn(column), p(LetteraleLike(text.trimmed()) + QLatin1Char('%'))));
  }
  // With no pieces the text is empty, which Unisci and Elenco recognise through vuota() and leave
  // out of the WHERE.
  CondizioneSql fine() const { return {parti.join(QStringLiteral(" AND ")), params}; }
};

// Whether a table of the connection's catalog is one the program knows and exists.
bool presente(db::Connection& cn, const QString& table) {
  try {
    // A name the program doesn't know throws; here that means "not present". CancellaCommessa
    // relies on it to pass over optional tables, since in PostgreSQL a statement on a missing
    // table would make the whole transaction fail.
    db::CheckedTableName(table);
  } catch (const MorvoError&) {
    return false;
  }
  return EsisteTabella(cn, table);
}

// The columns of a table of the connection's catalog that a copy writes: all but the
// identities.
QStringList colonneCopiabili(db::Connection& cn, const QString& table) {
  // Identity and generated columns are left out because the database fills them in the new row.
  const db::Result r = cn.execute(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                                 "current_schema() AND table_name = $1 AND is_identity = 'NO' AND "
                                                 "is_generated = 'NEVER' ORDER BY ordinal_position"),
                                  {db::CheckedTableName(table)});
  QStringList c;
  // Upper case because DuplicaCommessa compares these names with literals such as "NUMERO_DOC",
  // and that comparison is case sensitive.
  for (int i = 0; i < r.rows(); ++i) c.append(r.text(i, 0).toUpper());
  return c;
}

// The columns of a table of another catalog's schema.
QStringList colonneDi(db::Connection& cn, const QString& schema, const QString& table) {
  // Unlike colonneCopiabili it keeps the identities: it answers which columns exist, not which can
  // be written. Both names are lowered to match the way PostgreSQL stores unquoted ones.
  const db::Result r = cn.execute(QStringLiteral("SELECT upper(column_name) FROM information_schema.columns WHERE "
                                                 "table_schema = lower($1) AND table_name = lower($2)"),
                                  {schema, db::CheckedTableName(table)});
  QStringList c;
  for (int i = 0; i < r.rows(); ++i) c.append(r.text(i, 0));
  return c;
}

// A customer's master record into a new header: what the customer picker writes of
// a job order's party (code, name, address lines, VAT number) and the commercial
// terms the party copy gives the job-order callers, each where both tables have it.
void presetCliente(db::Connection& cn, const ContestoDitta& d, const QString& testa, long key, long cliente) {
  // The customers live in the schema of another catalog, so both the column list and the update
  // name it explicitly.
  const QString schema = d.catalogo(Db::Clienti).schema();
  const QStringList cli = colonneDi(cn, schema, QStringLiteral("tbClienti"));
  const QStringList head = colonneDi(cn, cn.DefaultDatabase(), testa);
  // Header column first, then the customer's column it is filled from.
  static const QList<QPair<const char*, const char*>> pairs{
      {"CODICE_CF", "CODICE"},       {"NOMIN_CF", "NOMINATIVO"}, {"INDIRIZ_CF", "INDIRIZZO"}, {"LOCALIT_CF", "LOCALITA"},
      {"PROVINC_CF", "PROVINCIA"},   {"CAP_CF", "CAP"},          {"PARTIVA_CF", "PART_IVA"}};
  // These have the same name in both tables.
  static const char* const same[] = {"CODICE_AG", "CODICE_AG1", "ESTERO",  "GESTPART", "RITENUTA", "BANCAINC", "CODICE_MRC",
                                     "GRUPPO_MRC", "PREZZ_LIST", "RICARSCON", "FAX",   "PERS_RIF", "TELEFONO", "LINGUART",
                                     "FORZALIQ",  "FATMLT",     "SCONTO",  "SCONTO1"};
  QStringList sets;
  for (const auto& [h, c] : pairs)
    if (head.contains(QLatin1String(h)) && cli.contains(QLatin1String(c)))
      sets << (qstrcmp(h, "PARTIVA_CF") == 0 ? QStringLiteral("%1 = btrim(c.%2)") : QStringLiteral("%1 = c.%2"))
                  .arg(QLatin1String(h), QLatin1String(c));
  // With CnfFrzRic set RICARSCON isn't taken from the customer, and the header keeps the 0 that
  // CreaCommessa inserted.
  for (const char* f : same)
    if (head.contains(QLatin1String(f)) && cli.contains(QLatin1String(f)) && !(d.CnfFrzRic && qstrcmp(f, "RICARSCON") == 0))
      sets << QStringLiteral("%1 = c.%1").arg(QLatin1String(f));
  const db::Result r = cn.execute(QStringLiteral("UPDATE %1 SET %2 FROM %3 c WHERE %1.NUMERO_DOC = $1 AND c.CODICE = $2")
                                      .arg(db::SafeName(testa), sets.join(QStringLiteral(", ")),
                                           db::SafeName(schema + QStringLiteral(".tbClienti"))),
                                  {qlonglong(key), qlonglong(cliente)});
  // No row changed means that the header or the customer isn't there. The exception leaves
  // CreaCommessa before its commit, so the new header goes too and its number is free again.
  if (r.affected() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("CreaCommessa"), ErrorText(ERR_NO_CURRENT_RECORD));
}

// The suffix becomes part of table names, so it is checked before any is built: "24" passes,
// "2024" and an empty text throw.
void anno2(const QString& anno) {
  static const QRegularExpression due(QStringLiteral("^[0-9]{2}$"));
  if (!due.match(anno).hasMatch())
    throw MorvoError(DB_E_ERRORSINCOMMAND, QStringLiteral("commesse"), QStringLiteral("Invalid year suffix: %1").arg(anno));
}

}  // namespace

// For year 24 a quote gets tbPrv24, tbPrvv24 and the attachment key P24; a job order gets tbCom24,
// tbComm24 and C24.
Tabelle TabelleDi(bool preventivo, const QString& anno) {
  anno2(anno);
  Tabelle t;
  t.preventivo = preventivo;
  t.anno = anno;
  t.testa = (preventivo ? QStringLiteral("tbPrv") : QStringLiteral("tbCom")) + anno;
  t.righe = (preventivo ? QStringLiteral("tbPrvv") : QStringLiteral("tbComm")) + anno;
  // The third letter of the header's table, P or C, followed by the year. CancellaCommessa looks
  // for this in TIPOSQL, so a change of the table names would cut documents off from their
  // attachments.
  t.allegati = t.testa.mid(2, 1) + anno;
  return t;
}

// Adds the columns the grid lacks, whatever their case: "numero, DATA" becomes "numero, DATA,
// NUMERO_DOC, NUMEROBIS" and so on, with NUMERO not repeated.
QString ColonneElenco(const QString& campiGriglia) {
  // The window's own columns, then those its behaviour reads that the grid does not show.
  QStringList c = campiGriglia.split(QLatin1Char(','), Qt::SkipEmptyParts);
  // Trimmed first, or " NUMERO" after a comma would not be recognised below and the column would
  // be selected twice.
  for (QString& x : c) x = x.trimmed();
  // The key comes first: the list shows the job order's number, the windows go by the key.
  for (const char* x : {"NUMERO_DOC", "NUMERO", "NUMEROBIS", "TIPO_CAUS", "CLFR_CAUS", "DEPOSITO", "COLLPES1", "RUNDOC", "CODICE_CF", "DATACONS",
                        "DESPROD", "RICARSCON"})
    if (!c.contains(QLatin1String(x), Qt::CaseInsensitive)) c.append(QLatin1String(x));
  return c.join(QStringLiteral(", "));
}

// Both conditions number their values from $1, so those of the second are moved past the first's:
// with two values in a, "X = $1" in b becomes "X = $3". The texts are joined without brackets, so
// a condition with an OR must bring its own.
CondizioneSql Unisci(const CondizioneSql& a, const CondizioneSql& b) {
  if (b.vuota()) return a;
  if (a.vuota()) return b;
  static const QRegularExpression segnaposto(QStringLiteral("\\$([0-9]+)"));
  const int base = int(a.params.size());
  QString s;
  qsizetype last = 0;
  for (auto it = segnaposto.globalMatch(b.sql); it.hasNext();) {
    const auto m = it.next();
    // The offset goes on the number found, not on a running count, so a placeholder used twice in
    // b still points to one value.
    s += b.sql.mid(last, m.capturedStart() - last) + QStringLiteral("$%1").arg(m.captured(1).toInt() + base);
    last = m.capturedEnd();
  }
  // The text after the last placeholder, or the whole of b when it has none.
  s += b.sql.mid(last);
  return {a.sql + QStringLiteral(" AND ") + s, a.params + b.params};
}

// An empty text or a negative visto means no filter, while visto 0 is a filter like 1. With no
// group, a state and visto 0 the result is "EVASO = $1 AND VISTOP = $2".
CondizioneSql FiltriBarra(const QString& gruppo, const QString& stato, int visto) {
  Pezzi w;
  if (!gruppo.isEmpty()) w.add(QStringLiteral("GRUPPO_MRC = ") + w.p(gruppo));
  if (!stato.isEmpty()) w.add(QStringLiteral("EVASO = ") + w.p(stato));
  if (visto >= 0) w.add(QStringLiteral("VISTOP = ") + w.p(visto));
  return w.fine();
}

CondizioneSql Inizia(const QString& column, const QString& text) {
  Pezzi w;
  w.inizia(column, text);
  return w.fine();
}

// The columns, the condition and ordine enter the statement as they are, while testa goes through
// SafeName. Texts such as those of ColonneElenco and OrdineRicerca fit there.
CondizioneSql Elenco(const QString& columns, const QString& testa, const CondizioneSql& where, bool recenti, bool limita,
                     const QString& ordine) {
  QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + db::SafeName(testa);
  if (!where.vuota()) sql += QStringLiteral(" WHERE ") + where.sql;
  if (ordine.isEmpty())
    sql += recenti ? QStringLiteral(" ORDER BY NUMERO_DOC DESC") : QStringLiteral(" ORDER BY NUMERO_DOC");
  else
    sql += QStringLiteral(" ORDER BY ") + ordine;
  // The limit needs both flags. With the default order it keeps the 26 highest keys; with ordine
  // given, the first 26 in that order.
  if (recenti && limita) sql += QStringLiteral(" LIMIT 26");
  return {sql, where.params};
}

CondizioneSql RigheDi(const QString& righe, long numeroDoc, const QString& vista, int ordine, int stileData) {
  QString sql = QStringLiteral("SELECT * FROM ") + db::SafeName(righe) + QStringLiteral(" WHERE NUMERO_DOC = $1");
  // COALESCE keeps the rows whose TIPO is null: compared directly with 'L' they would be neither
  // equal nor different, and would drop out of the view.
  if (vista == QLatin1String("A")) sql += QStringLiteral(" AND COALESCE(TIPO, '') <> 'L'");
  if (vista == QLatin1String("L")) sql += QStringLiteral(" AND TIPO = 'L'");
  QVariantList p{qlonglong(numeroDoc)};
  // The date style is a value of this order alone, so $2 exists just here. Rows without a date or
  // a position are asked for first, since PostgreSQL would put them last, and SQZ settles the
  // ties.
  if (ordine == 1) {
    p.append(stileData);
    sql += QStringLiteral(" ORDER BY morvo.data_iso(DATACONS, $2) NULLS FIRST, SQZ");
  } else if (ordine == 2) {
    sql += QStringLiteral(" ORDER BY POSIZIONE NULLS FIRST, SQZ");
  } else {
    sql += QStringLiteral(" ORDER BY SQZ");
  }
  return {sql, p};
}

// Gives the condition and the order apart, for a caller that puts the statement together itself.
VistaRighe VistaRigheComm(long numeroDoc, const QString& vista, int ordine, int stileData) {
  VistaRighe v;
  v.condizione.sql = QStringLiteral("NUMERO_DOC = ") + v.condizione.parametro(qlonglong(numeroDoc));
  if (vista == QLatin1String("A")) v.condizione.sql += QStringLiteral(" AND TIPO <> 'L'");
  if (vista == QLatin1String("L")) v.condizione.sql += QStringLiteral(" AND TIPO = 'L'");
  // The placeholder in the order belongs to the condition's values: the key is $1 and the date
  // style $2. The two texts must therefore end in the same statement, run with that one list.
  if (ordine == 1)
    v.ordine = QStringLiteral("morvo.data_iso(CAST(DATACONS AS text), %1), SQZ").arg(v.condizione.parametro(stileData));
  else if (ordine == 2)
    v.ordine = QStringLiteral("POSIZIONE, SQZ");
  else
    v.ordine = QStringLiteral("SQZ");
  return v;
}

CondizioneSql Record(const QString& testa, long numeroDoc) {
  return {QStringLiteral("SELECT * FROM ") + db::SafeName(testa) + QStringLiteral(" WHERE NUMERO_DOC = $1"), {qlonglong(numeroDoc)}};
}

CondizioneSql ListaGruppi() { return {QStringLiteral("SELECT CODICE_MRC, TIPO FROM tbGrpMrc ORDER BY TIPO"), {}}; }
CondizioneSql ListaNazioni() { return {QStringLiteral("SELECT NAZIONE FROM tbNazioni ORDER BY NAZIONE"), {}}; }
CondizioneSql ListaZone() { return {QStringLiteral("SELECT CODICE, XXX FROM tbZone ORDER BY XXX"), {}}; }
CondizioneSql ListaTipiChiamata() { return {QStringLiteral("SELECT CODICE, XXX FROM tbTipoCh ORDER BY XXX"), {}}; }
// No rows, but a result that still has all the columns of the table.
CondizioneSql RigheVuote(const QString& righe) {
  return {QStringLiteral("SELECT * FROM ") + db::SafeName(righe) + QStringLiteral(" LIMIT 0"), {}};
}

// The variant decides what valore is: a customer's code for 22, a document's key for any other.
CondizioneSql FiltroApertura(int variante, qlonglong valore) {
  return {variante == 22 ? QStringLiteral("CODICE_CF = $1") : QStringLiteral("NUMERO_DOC = $1"), {valore}};
}

// Carries its own " WHERE " and writes the number into the text, so it is appended to a statement
// as it is and brings no values.
QString FiltroListePrelievo(long numeroDoc) { return QStringLiteral(" WHERE NUMERO_DOC = ") + QString::number(numeroDoc); }

int ContaRighe(db::Connection& cn, const QString& righe, long numeroDoc) {
  const db::Result r =
      cn.execute(QStringLiteral("SELECT count(*) FROM ") + db::SafeName(righe) + QStringLiteral(" WHERE NUMERO_DOC = $1"),
                 {qlonglong(numeroDoc)});
  // A count returns one row even when nothing matches, so there is no empty result to test for.
  return r.value(0, 0).toInt();
}

// ---- New, duplicate, delete ---------------------------------------------------------------

long ProssimoNumero(db::Connection& cn, const QString& testa, const QString& bisDefault, bool conSuffisso, QString& suffisso) {
  // Cleared first, so the caller finds it empty when the table has no rows or the suffix isn't
  // asked for.
  suffisso.clear();
  // Outside a transaction the lock could not cover the insert that follows, and two users could
  // read the same last number.
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ProssimoNumero"),
                     QStringLiteral("The next number of %1 is taken inside the transaction that inserts the row.").arg(testa));
  // Taken before the read: a number read first could be out of date by the time the lock is held.
  LockNumbering(cn, testa);
  // The highest number of the default suffix, or the highest when none has it. The
  // number, not the key: keys a rolled-back operation took are never given back, and a
  // number that followed them would skip.
  const QString bis = bisDefault.trimmed();
  // With numbers 12/A and 15/B, the default suffix A finds 12 and gives 13; an empty default, or a
  // suffix C that no row has, finds 15 and gives 16. NULLS LAST matters because PostgreSQL puts
  // nulls first in a descending order.
  const db::Result r = cn.execute(
      QStringLiteral("SELECT COALESCE(NUMERO, 0), rtrim(COALESCE(NUMEROBIS, '')) FROM %1 ORDER BY "
                     "(CASE WHEN $1 <> '' AND rtrim(COALESCE(NUMEROBIS, '')) = $1 THEN 0 ELSE 1 END), "
                     "NUMERO DESC NULLS LAST, NUMERO_DOC DESC, NUMEROBIS DESC NULLS LAST LIMIT 1")
          .arg(db::SafeName(testa)),
      {bis});
  // The first document of a year's table gets number 1.
  if (r.rows() == 0) return 1;
  if (conSuffisso) suffisso = r.text(0, 1).trimmed();
  return long(r.value(0, 0).toLongLong() + 1);
}

// The number of a new job order comes from the numbering, under its lock: a creation
// that fails gives it back with its rollback. Its key is the table's own (the
// identity's next value), which a rollback does not give back: a gap in the keys,
// never in the numbers.
long CreaCommessa(db::Connection& cn, const ContestoDitta& d, const NuovaCommessa& in) {
  db::Transaction tx(cn);
  const Tabelle& t = in.t;
  QString suffisso;
  // A document made from an empty list doesn't inherit the suffix of the last one numbered.
  const bool conSuffisso = !in.listaVuota;
  const long numero = ProssimoNumero(cn, t.testa, d.CnfNumeroBis, conSuffisso, suffisso);
  // The configured suffix wins; the last document's is used when none is configured.
  const QString bis = !d.CnfNumeroBis.trimmed().isEmpty() ? d.CnfNumeroBis.trimmed() : suffisso;
  // The values stand in the order of the column names in cols, and the placeholders are made from
  // their count. A new value needs its column at the same position, or those after it land in the
  // wrong columns.
  const QVariantList values{
      qlonglong(numero),
      bis.toUpper(),
      d.DataLav,
      d.DataLav,
      in.testoAperto,
      QStringLiteral("P"),
      t.preventivo ? QStringLiteral("P") : QString(),
      d.CnfAutoColPes ? 1 : 0,
      QStringLiteral("....."),
      d.CnfPrdFSc && !d.CnfFrzRic ? 1 : 0,
      QString(),
      !t.preventivo && d.CnfPrevCons ? 1 : 0,
      d.CnfCalcOf ? 1 : 0,
      d.CnfIvaCod,
      d.AliqIva.left(30).trimmed(),
      double(d.PercIva),
      double(d.PercInd),
      d.ValutaNome,
      1,
      d.NumDec,
      d.NomUtente.trimmed(),
      in.gruppo.isEmpty() ? QVariant() : QVariant(in.gruppo),
  };
  // Twenty-two names for twenty-two values, from NUMERO as $1 to GRUPPO_MRC as $22.
  const QString cols = QStringLiteral(
      "NUMERO, NUMEROBIS, DATA, DATACONS, EVASO, TIPO_CAUS, CLFR_CAUS, COLLPES1, DESCRIZIONE, RICARSCON, RIFNSORD, PREVCONS, "
      "CALCOF, ALIQCOD, ALIQIVA, PERC_IVA, PERC_IND, VALUTA, CAMBIO, NUMDEC, OPERATORE, GRUPPO_MRC");
  QStringList marks;
  for (int i = 1; i <= values.size(); ++i) marks << QStringLiteral("$%1").arg(i);
  const QString tab = db::SafeName(t.testa);
  const db::Result r = cn.execute(
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(tab, cols, marks.join(QStringLiteral(", "))),
      values);
  // The key exists once the row is in, so the columns that refer to the document itself can't be
  // part of the insert and are filled by the update below: RIFCOMM for both kinds, RIFNSOFF just
  // for a quote.
  const long key = long(r.value(0, 0).toLongLong());
  // The group's code with its text; the links to itself.
  cn.execute(QStringLiteral("UPDATE %1 SET RIFCOMM = NUMERO_DOC, RIFCOMMBIS = NUMEROBIS, RIFNSOFF = CASE WHEN $2 THEN "
                            "CAST(NUMERO_DOC AS text) ELSE RIFNSOFF END WHERE NUMERO_DOC = $1")
                 .arg(tab),
             {qlonglong(key), t.preventivo});
  // Zero or less means no customer was chosen. This comes before the group's update because the
  // customer's data includes a group as well, and the later write is the one that stays.
  if (in.cliente > 0) presetCliente(cn, d, t.testa, key, in.cliente);
  // The group the list is filtered on wins over the customer's: the new document is
  // one of the list it was made from.
  if (!in.gruppo.isEmpty()) {
    const QString varie = db::SafeName(d.catalogo(Db::Varie).schema() + QStringLiteral(".tbGrpMrc"));
    // If several groups have the same text, the lowest code is taken. If none has it, the update
    // touches no row and the group already in the header stays.
    cn.execute(
        QStringLiteral("UPDATE %1 SET CODICE_MRC = g.CODICE_MRC, GRUPPO_MRC = g.TIPO FROM (SELECT CODICE_MRC, TIPO FROM %2 "
                       "WHERE TIPO = $2 ORDER BY CODICE_MRC LIMIT 1) g WHERE NUMERO_DOC = $1")
            .arg(tab, varie),
        {qlonglong(key), in.gruppo});
  }
  tx.commit();
  // The caller gets the key, NUMERO_DOC, not the number shown to the user.
  return key;
}

// The copy's number comes from the numbering as a new job order's does, under the
// lock of the table it goes into and inside this transaction: a duplication that fails
// gives it back with its rollback. Its key is the table's own, apart from the number.
long DuplicaCommessa(db::Connection& cn, const ContestoDitta& d, const Duplicazione& in) {
  // The copy is of the same kind as the source but may go into another year's tables. A wrong year
  // throws here, before the transaction starts.
  const Tabelle dest = TabelleDi(in.da.preventivo, in.annoDestinazione);
  db::Transaction tx(cn);
  const QVariantList n{qlonglong(in.numeroDoc)};
  // The copy keeps the source's suffix: its number is the next of that suffix.
  const db::Result s = cn.execute(
      QStringLiteral("SELECT rtrim(COALESCE(NUMEROBIS, '')) FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(in.da.testa)), n);
  if (s.rows() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("DuplicaCommessa"), ErrorText(ERR_NO_CURRENT_RECORD));
  QString suffisso;
  // The source's suffix takes the place of the configured one: a copy of 12/A, when the last A in
  // the destination is 20, becomes 21/A. No suffix is asked back, because NUMEROBIS comes over
  // with the header's other columns.
  const long numero = ProssimoNumero(cn, dest.testa, s.text(0, 0), false, suffisso);
  // The key is taken beforehand because the insert names NUMERO_DOC explicitly, and the rows
  // copied later need the same value.
  const qlonglong key =
      ChiaviAvanti(cn, db::CheckedCatalog(cn.DefaultDatabase()) + QLatin1Char('.') + dest.testa, QStringLiteral("NUMERO_DOC"), 1).value(0);
  // The header: every column both tables have but the key, with the new key and number.
  QStringList cols = colonneCopiabili(cn, dest.testa);
  // Read separately because the tables of two years may not have the same columns; one that exists
  // just in the destination is left to its default.
  const QStringList src = colonneCopiabili(cn, in.da.testa);
  cols.erase(std::remove_if(cols.begin(), cols.end(), [&](const QString& c) { return !src.contains(c); }), cols.end());
  QStringList sel = cols;
  // The anchors limit the change to NUMERO itself; without them NUMEROBIS would be altered too.
  // The list of target columns stays as it was, so both lists still match position by position.
  sel.replaceInStrings(QRegularExpression(QStringLiteral("^NUMERO$")), QStringLiteral("$2"));
  // The key was left out of cols with the identities, so it is put in front by hand, against $3 in
  // the select.
  const QString list = QStringLiteral("NUMERO_DOC, ") + cols.join(QStringLiteral(", "));
  const db::Result h = cn.execute(
      QStringLiteral("INSERT INTO %1 (%2) SELECT $3, %4 FROM %5 WHERE NUMERO_DOC = $1 RETURNING NUMERO_DOC")
          .arg(db::SafeName(dest.testa), list, sel.join(QStringLiteral(", ")), db::SafeName(in.da.testa)),
      {qlonglong(in.numeroDoc), qlonglong(numero), key});
  // The source can be deleted by someone else after the first read, and the insert then copies
  // nothing.
  if (h.rows() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("DuplicaCommessa"), ErrorText(ERR_NO_CURRENT_RECORD));
  // The copied header still has the source's history, so dates, state and operator start afresh.
  // CALCOF is raised to 1 when the configuration asks for it and otherwise keeps the source's
  // value.
  cn.execute(
      QStringLiteral("UPDATE %1 SET DATA = $2, DATACONS = $2, RUNDOC = 0, EVASO = $3, "
                     "OPERATORE = $4, PREVENTIVO = 0, CALCOF = CASE WHEN $5 THEN 1 ELSE CALCOF END WHERE NUMERO_DOC = $1")
          .arg(db::SafeName(dest.testa)),
      {key, d.DataLav, in.testoAperto, d.NomUtente.trimmed(), d.CnfCalcOf});
  if (in.righe) {
    // As for the header, the rows copy the columns that both years' tables have.
    QStringList rc = colonneCopiabili(cn, dest.righe);
    const QStringList rs = colonneCopiabili(cn, in.da.righe);
    rc.erase(std::remove_if(rc.begin(), rc.end(), [&](const QString& c) { return !rs.contains(c); }), rc.end());
    // The copy is wholly open: the ordered quantity to fulfil and to deliver, nothing
    // recorded against its workings.
    QStringList sel;
    // Builds the select in step with rc, one expression for each column: NUMERO_DOC, CODICE,
    // QUANTITA gives "$2, CODICE, QUANTITA2". A row of 10 ordered with 4 left is thus copied with
    // 10 to fulfil. The costs, times and states of the workings are reset in a job order, while a
    // quote keeps its own.
    for (const QString& c : rc) {
      if (c == QLatin1String("NUMERO_DOC"))
        sel << QStringLiteral("$2");
      else if (c == QLatin1String("QUANTITA") || c == QLatin1String("QUANTITA1"))
        sel << QStringLiteral("QUANTITA2");
      else if (c == QLatin1String("CODICE_OPER") || c == QLatin1String("RUN"))
        sel << QStringLiteral("0");
      else if (!dest.preventivo && (c == QLatin1String("COSTOCNS") || c == QLatin1String("TEMPOCNS")))
        sel << QStringLiteral("0");
      else if (!dest.preventivo && c == QLatin1String("STATO"))
        sel << QStringLiteral("'0'");
      else
        sel << c;
    }
    // Inserted in the source's order, so that SQZ values given on insertion keep the rows in the
    // same sequence.
    cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE NUMERO_DOC = $1 ORDER BY SQZ")
                   .arg(db::SafeName(dest.righe), rc.join(QStringLiteral(", ")), sel.join(QStringLiteral(", ")),
                        db::SafeName(in.da.righe)),
               {qlonglong(in.numeroDoc), qlonglong(key)});
  }
  tx.commit();
  return key;
}

// Deletes a document with all that hangs from it, or nothing. When rifiuto is set the deletion was
// refused. The files of the attachments are not deleted here: their paths are returned in file and
// the caller sees to them.
EsitoCancellazione CancellaCommessa(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, long numeroDoc) {
  EsitoCancellazione out;
  db::Transaction tx(cn);
  const QString cat = cn.DefaultDatabase();
  const QVariantList n{qlonglong(numeroDoc)};
  // The header is locked before it is read, so the checks that follow hold for the row that is
  // deleted at the end.
  BloccaRighe(cn, cat, t.testa, kNumeroDoc, kDelDoc, n);
  const db::Result h =
      cn.execute(QStringLiteral("SELECT rtrim(COALESCE(DATA, '')) FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa)), n);
  if (h.rows() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("CancellaCommessa"), ErrorText(ERR_NO_CURRENT_RECORD));
  // The last two characters of the document's date, so a date ending in 2024 gives 24. It is
  // needed for the tables that aren't split by year.
  const QString annoData = h.text(0, 0).right(2);
  // A launch of the job order's year forbids it; a quote is never launched.
  if (!t.preventivo) {
    // The launches of different years share one table, and the same NUMERO_DOC can exist in each
    // year's job orders. The key alone could find another year's launch, hence the test on the
    // year.
    const QString lanci = db::SafeName(d.catalogo(Db::Produz).schema() + QStringLiteral(".tbLancc"));
    const db::Result l = cn.execute(QStringLiteral("SELECT CODLANC FROM %1 WHERE TIPO = 'C' AND RIFCOMM = $1 AND "
                                                   "right(rtrim(COALESCE(DATADOC, '')), 2) = $2 LIMIT 1")
                                        .arg(lanci),
                                    {qlonglong(numeroDoc), annoData});
    if (l.rows() > 0) {
      // One launch is enough to refuse; its code goes back with the number so that the user can be
      // told which it is.
      out.rifiuto = 662;
      out.lancio = l.text(0, 0);
      return out;  // rolled back: nothing changed
    }
  }
  // The dependants of the families the catalog has, each locked and deleted whole.
  struct Dipendente {
    // May name a table this catalog doesn't have; presente() is asked before it is used.
    QString tabella;
    QString dove;
    // Each entry brings its own values, because the conditions don't all number the same things.
    QVariantList params;
  };
  QVector<Dipendente> dip;
  for (const char* stem : {"tbCostiVari", "tbComSosp"})
    dip.append({QLatin1String(stem) + t.anno, kDelDoc, n});
  // A picking list belongs to a job order only: a production quote of the same number
  // leaves the job order's list alone.
  if (!t.preventivo) dip.append({QStringLiteral("tbLista") + t.anno, kDelDoc, n});
  // Quotes and job orders share this table: 'P' marks the notes of a quote, a blank or null TIPO
  // those of a job order. Without the test, deleting one would take the notes of the other with
  // the same key.
  dip.append({QStringLiteral("tbListaNote") + t.anno,
              t.preventivo ? QStringLiteral("NUMERO_DOC = $1 AND TIPO = 'P'")
                           : QStringLiteral("NUMERO_DOC = $1 AND COALESCE(btrim(TIPO), '') = ''"),
              n});
  // One table for all the years, so the key is paired with the year, as for the launches.
  if (!t.preventivo)
    dip.append({QStringLiteral("tbComXXParti"), QStringLiteral("RIFCOM = $1 AND right(CAST(ANNO AS text), 2) = $2"),
                {qlonglong(numeroDoc), annoData}});
  for (const Dipendente& x : dip)
    if (presente(cn, x.tabella)) CancellaBloccate(cn, cat, x.tabella, kSqz, x.dove, x.params);
  // Attachments: the rows now, their files once the deletion is committed.
  const QString allegati = QStringLiteral("TIPOSQL = $1 AND NUMERO_DOC = $2");
  // One attachment table serves both kinds and all years; a key such as C24 in TIPOSQL tells the
  // documents apart.
  const QVariantList an{t.allegati, qlonglong(numeroDoc)};
  // The paths must be read before the next step deletes the rows that hold them. Rows with RETE
  // filled in or without a path give no file.
  const db::Result f = cn.execute(QStringLiteral("SELECT PATHH FROM tbDocc WHERE %1 AND COALESCE(rtrim(RETE), '') = '' AND "
                                                 "COALESCE(rtrim(PATHH), '') <> ''")
                                      .arg(allegati),
                                  an);
  CancellaBloccate(cn, cat, QStringLiteral("tbDocc"), kSqz, allegati, an);
  CancellaBloccate(cn, cat, t.righe, kSqz, kDelDoc, n);
  // The header goes last, after the rows and dependants that refer to it.
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa)), n);
  tx.commit();
  // Past the commit, so a deletion that fails returns no paths and its files stay with their rows.
  // A path that FileAllegato resolves to nothing is left out.
  for (int i = 0; i < f.rows(); ++i) {
    const QString file = FileAllegato(d, f.text(i, 0));
    if (!file.isEmpty()) out.file.append(file);
  }
  return out;
}

void CambiaEvaso(db::Connection& cn, const Tabelle& t, long numeroDoc, bool evaso, const QString& testoStato, bool azzeraRighe) {
  db::Transaction tx(cn);
  const QVariantList n{qlonglong(numeroDoc)};
  // The rows are touched just when a document is reopened and the caller asks for it: a row of 10
  // ordered with 3 left goes back to 10 with RUN 0. Closing a document leaves its rows as they
  // are.
  if (azzeraRighe && !evaso) {
    BloccaRighe(cn, cn.DefaultDatabase(), t.righe, kSqz, kDelDoc, n);
    cn.execute(QStringLiteral("UPDATE %1 SET RUN = 0, QUANTITA = QUANTITA2 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.righe)), n);
  }
  // The flag and the text of the state are written together so that they agree; the text must be
  // the one that belongs to evaso.
  cn.execute(QStringLiteral("UPDATE %1 SET RUNDOC = $2, EVASO = $3 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa)),
             {qlonglong(numeroDoc), evaso ? 1 : 0, testoStato});
  tx.commit();
}

// Gives one delivery date to the header and to the rows still open. Rows with RUN set keep theirs,
// and so do those with nothing left when soloConQuantita is true.
int DataConsegnaRighe(db::Connection& cn, const Tabelle& t, long numeroDoc, const QString& data, bool soloConQuantita) {
  db::Transaction tx(cn);
  const QVariantList n{qlonglong(numeroDoc)};
  // The lock and the update share this condition, so the rows changed are the ones locked. It uses
  // $1 alone, which leaves $2 for the date.
  const QString dove = kDelDoc + QStringLiteral(" AND COALESCE(RUN, 0) = 0") +
                       (soloConQuantita ? QStringLiteral(" AND COALESCE(QUANTITA, 0) > 0") : QString());
  BloccaRighe(cn, cn.DefaultDatabase(), t.righe, kSqz, dove, n);
  const db::Result r =
      cn.execute(QStringLiteral("UPDATE %1 SET DATACONS = $2 WHERE ").arg(db::SafeName(t.righe)) + dove, {qlonglong(numeroDoc), data});
  cn.execute(QStringLiteral("UPDATE %1 SET DATACONS = $2 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa)),
             {qlonglong(numeroDoc), data});
  tx.commit();
  // Counts the rows, not the header: 0 can come back although the header's date was changed.
  return int(r.affected());
}

// ---- Helpers of other subsystems ------------------------------------------------------------

QString FormatoNumero(const QString& formato, const QString& numero) {
  const QString f = formato.trimmed(), num = numero.trimmed();
  // No format, one shorter than the number or one that doesn't start with 0: the number goes back
  // exactly as it came, blanks included.
  if (f.isEmpty() || f.size() < num.size() || !f.startsWith(QLatin1Char('0'))) return numero;
  bool ok = false;
  const qlonglong v = num.toLongLong(&ok);
  // A number with other characters in it stays as it is. So one already formatted as "0042-X"
  // isn't formatted twice.
  if (!ok) return numero;
  // The format's zeros are the places; anything after them stays as written.
  int places = 0;
  while (places < f.size() && f.at(places) == QLatin1Char('0')) ++places;
  // Format "0000-X" with number 42 has four places and gives "0042-X". Padding doesn't cut: "00-X"
  // with 123 gives "123-X".
  QString s = QString::number(v).rightJustified(places, QLatin1Char('0')) + f.mid(places);
  return s.left(15).trimmed();
}

// Formats NUMERO in the current record, and does nothing when there is none. The value is set just
// when the text changes.
void ElabFrmNm(const QString& formato, db::Recordset& rs) {
  if (rs.Eof() || rs.Bof()) return;
  const QString now = rs.Value(QStringLiteral("NUMERO")).toString();
  const QString after = FormatoNumero(formato, now);
  if (after != now) rs.SetValue(QStringLiteral("NUMERO"), after);
}

// Document 123, row 45 and year 2024 give "2400123_000045" for modo 0, "00123000045" for -1 and
// "2400123_......" for 1. Without a row the number stands alone, with a final "_" for modo 1.
QString OrderNo(qlonglong numeroDoc, std::optional<qlonglong> sqz, int anno, int modo) {
  QString num = QString::number(numeroDoc).rightJustified(5, QLatin1Char('0'));
  if (num.size() > 5) num = num.left(5);
  // A negative modo leaves the year out.
  if (modo >= 0) num = QString::number(anno).rightJustified(2, QLatin1Char('0')).right(2) + num;
  if (!sqz) return modo == 1 ? num + QLatin1Char('_') : num;
  QString riga = QString::number(*sqz).rightJustified(6, QLatin1Char('0'));
  if (riga.size() > 6) riga = riga.left(6);
  switch (modo) {
    case 0: return num + QLatin1Char('_') + riga;
    case -1: return num + riga;
    case 1: return num + QLatin1Char('_') + QString(riga.size(), QLatin1Char('.'));
    default: return num;
  }
}

QString OrderNo(const db::Recordset& testa, const db::Recordset* riga, int anno, int modo) {
  const qlonglong n = testa.Value(QStringLiteral("NUMERO_DOC")).toLongLong();
  std::optional<qlonglong> sqz;
  // A null, closed or empty recordset, or one past its ends, counts as no row.
  if (riga && riga->IsOpen() && !riga->Eof() && !riga->Bof()) sqz = riga->Value(QStringLiteral("SQZ")).toLongLong();
  return OrderNo(n, sqz, anno, modo);
}

QString PercorsoCommesseConfig(const ContestoDitta& d) {
  // The last four characters of the company's path tell the companies' files apart in the shared
  // folder. Any CodIso but IT takes the "-US" file, so DE with a path ending in 0001 reads
  // DITTA0001CommesseConfig-US.ini.
  return d.PathCondiv + QStringLiteral("DITTA") + d.PathDitta.right(4) + QStringLiteral("CommesseConfig") +
         (d.CodIso != QLatin1String("IT") ? QStringLiteral("-US") : QString()) + QStringLiteral(".ini");
}

QStringList LeggiCommesseConfig(const QStringList& righe) {
  // The result has 25 entries however long the file is; those without a line stay empty, so
  // callers can index it without a check on the size.
  QStringList out(25);
  int entry = 0;
  for (const QString& line : righe) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype at = line.indexOf(QStringLiteral("--"));
    // The first line that is neither a "#" line nor has a "--" ends the list, and this includes a
    // blank one.
    if (at < 0) break;
    // "1--Taglio laser A" gives "Taglio laser": twelve characters are taken first and trimmed
    // after, so leading blanks count among them.
    if (entry < 25) out[entry] = line.mid(at + 2).left(12).trimmed();
    ++entry;
  }
  return out;
}

// ---- Search conditions ------------------------------------------------------------------------

bool ScadenzarioPresente(const QString& righe) {
  // Asks whether the name is known to the program, not whether the table exists. The year comes
  // from the rows' table: tbComm24 leads to tbComSosp24.
  try {
    db::CheckedTableName(QStringLiteral("tbComSosp") + righe.right(2));
    return true;
  } catch (const MorvoError&) {
    return false;
  }
}

QString ArticoliProdotto() {
  RicercaArticoli r;
  r.soloDistinte = true;
  return CondizioneArticoli(r);
}

// Turns the search window's fields into one condition on the header's table. Each field that is
// filled adds a piece, all pieces must hold, and with nothing to restrict the result is empty.
CondizioneSql ElabCondiz(const CondizioniRicerca& c, const ContestoDitta& ditta) {
  const int stileData = ditta.StileData;
  Pezzi w;
  if (!c.esclusi) w.add(QStringLiteral("ESCL = 0"));
  const QString righe = db::SafeName(c.righe);
  // A header passes if at least one of its rows meets the condition. Two separate calls can be met
  // by two different rows.
  const auto inRighe = [&](const QString& cond) {
    w.add(QStringLiteral("NUMERO_DOC IN (SELECT NUMERO_DOC FROM %1 WHERE %2)").arg(righe, cond));
  };
  // The same search as Pezzi::inizia, but returned as text so that it can go inside a subselect.
  // Test for a blank first: here it would become a bare %.
  const auto like = [&](const QString& column, const QString& text) {
    return ComeRicerca(db::SafeColumn(column), w.p(LetteraleLike(text.trimmed()) + QLatin1Char('%')));
  };
  if (!c.stato.trimmed().isEmpty()) w.add(QStringLiteral("EVASO = ") + w.p(c.stato));
  if (!c.cnc.trimmed().isEmpty()) w.add(QStringLiteral("CNC = ") + w.p(c.cnc.trimmed()));
  // Here presence counts, not the value, so a group code that is present but 0 or empty is still
  // searched for.
  if (c.gruppo) w.add(QStringLiteral("CODICE_MRC = ") + w.p(*c.gruppo));
  if (c.tipoChiamata) w.add(QStringLiteral("CODICE_TC = ") + w.p(*c.tipoChiamata));
  w.inizia(QStringLiteral("CODPROD"), c.codProdotto);
  w.inizia(QStringLiteral("DESPROD"), c.desProdotto);
  if (!c.rifOrdine.trimmed().isEmpty()) w.add(QStringLiteral("RIFORD = ") + w.p(c.rifOrdine.trimmed()));
  if (!c.rifOfferta.trimmed().isEmpty()) w.add(QStringLiteral("RIFNSOFF = ") + w.p(c.rifOfferta.trimmed()));
  if (!c.codArticolo.trimmed().isEmpty()) inRighe(like(QStringLiteral("CODICE"), c.codArticolo));
  if (!c.testoRiga.trimmed().isEmpty()) {
    using C = CondizioniRicerca::Colonna;
    const QString col = c.colonnaRiga == C::Note       ? QStringLiteral("NOTE")
                        : c.colonnaRiga == C::Variante ? QStringLiteral("VAR")
                                                       : QStringLiteral("DESCRIZION");
    QString cond = like(col, c.testoRiga);
    // The second variant joins the same subselect, because both must be found on one row. In a
    // call of its own, two rows with half a match each would do.
    if (c.colonnaRiga == C::Variante && !c.variante2.trimmed().isEmpty())
      cond += QStringLiteral(" AND ") + like(QStringLiteral("VAR1"), c.variante2);
    inRighe(cond);
  }
  w.inizia(QStringLiteral("SCHEMA1"), c.schema1);
  w.inizia(QStringLiteral("SCHEMA2"), c.schema2);
  w.inizia(QStringLiteral("CODDES"), c.elenco);
  w.inizia(QStringLiteral("MANUALE"), c.manuale);
  w.inizia(QStringLiteral("ISO1"), c.iso1);
  w.inizia(QStringLiteral("ISO2"), c.iso2);
  w.inizia(QStringLiteral("ISO3"), c.iso3);
  // The party: a code wins over the name and the destination.
  if (c.codiceCF > 0)
    w.add(QStringLiteral("CODICE_CF = ") + w.p(qlonglong(c.codiceCF)));
  else
    w.inizia(c.destinazione ? QStringLiteral("NOMIN_CF1") : QStringLiteral("NOMIN_CF"), c.nominativo);
  // The code and the name must both be filled for the operator to count, though the search itself
  // goes by the code.
  if (!c.codOperatore.trimmed().isEmpty() && !c.nomeOperatore.trimmed().isEmpty())
    inRighe(QStringLiteral("CODICE_OPER = ") + w.p(c.codOperatore.trimmed().toLongLong()));
  // The end date switches the search on; a start date alone does nothing. An end without a start
  // means that single day, as the range then begins and ends on it.
  if (c.al.isValid()) {
    using D = CondizioniRicerca::Data;
    const QDate dal = c.dal.isValid() ? c.dal : c.al;
    // Deadlines are kept in a table of their own, by year. It is the name that ScadenzarioPresente
    // checks.
    if (c.data == D::Scadenze) {
      const QString sosp = db::SafeName(QStringLiteral("tbComSosp") + c.righe.right(2));
      const QString st = w.p(stileData);
      w.add(QStringLiteral("NUMERO_DOC IN (SELECT NUMERO_DOC FROM %1 WHERE morvo.data_iso(DATA_SCAD, %2) BETWEEN "
                           "CAST(%3 AS date) AND CAST(%4 AS date))")
                .arg(sosp, st, w.p(dal.toString(Qt::ISODate)), w.p(c.al.toString(Qt::ISODate))));
    } else {
      const QString col = c.data == D::Inizio ? QStringLiteral("DATAINIZLAV")
                          : c.data == D::Fine ? QStringLiteral("DATAFINLAV")
                                              : QStringLiteral("DATACONS");
      // Registered once and before the two dates, so the placeholders are, say, $1 for the style
      // and $2 and $3 for the range.
      const QString st = w.p(stileData);
      w.add(QStringLiteral("%1 IS NOT NULL AND btrim(%1) <> '' AND morvo.data_iso(%1, %2) BETWEEN CAST(%3 AS date) AND "
                           "CAST(%4 AS date)")
                .arg(col, st, w.p(dal.toString(Qt::ISODate)), w.p(c.al.toString(Qt::ISODate))));
    }
  }
  w.inizia(QStringLiteral("MATRICOLA"), c.matricola);
  w.inizia(QStringLiteral("NAZIONE"), c.nazione);
  // The zone is kept by its code: the codes of the zones whose name begins so.
  if (!c.zona.trimmed().isEmpty())
    w.add(QStringLiteral("ZONA IN (SELECT CODICE FROM %1 WHERE %2)")
              .arg(db::SafeName(ditta.catalogo(Db::Varie).schema() + QStringLiteral(".tbZone")), like(QStringLiteral("XXX"), c.zona)));
  w.inizia(QStringLiteral("LOCALIT_CF"), c.localita);
  w.inizia(QStringLiteral("PROVINC_CF"), c.provincia);
  // The agent's name decides whether to filter and the code gives the value, so emptying the name
  // is enough to drop the filter.
  if (!c.agente.trimmed().isEmpty()) w.add(QStringLiteral("CODICE_AG = ") + w.p(c.codAgente.trimmed().toLongLong()));
  if (!c.agente2.trimmed().isEmpty()) w.add(QStringLiteral("CODICE_AG1 = ") + w.p(c.codAgente2.trimmed().toLongLong()));
  return w.fine();
}

// Returns the order without the words ORDER BY, as Elenco adds them. By delivery, most recent
// first and with date style 3, it is "morvo.data_iso(DATACONS, 3) DESC, NUMERO_DOC DESC"; the key
// gives documents of the same day a fixed order.
QString OrdineRicerca(bool perConsegna, bool recenti, int stileData) {
  const QString desc = recenti ? QStringLiteral(" DESC") : QString();
  const QString numero = QStringLiteral("NUMERO_DOC") + desc;
  if (!perConsegna) return numero;
  return QStringLiteral("morvo.data_iso(DATACONS, %1)%2, %3").arg(stileData).arg(desc, numero);
}

}  // namespace commesse
