/*
 * Does the price arithmetic and the database work on an article's supplier rows (tbArtForn), each
 * holding four purchase lists. List 1 has no threshold, lists 2 to 4 start from a quantity;
 * ColonnaListino turns list and part into a column name, and both the recalculation and the copy
 * to the article rely on it. Functions that receive a row only set values and leave saving to the
 * caller. Those that add, mark or delete a row open their own transaction and take their lock
 * before reading.
 */
#include "stock/engine/MdFornitori.h"

#include <cmath>

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// Null and text that does not convert count as 0, which the list functions take as "no threshold"
// or "no discount".
double numero(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d : 0;
}

// What a price field shows and gives back: the value with the configured decimals.
double mostrato(double v, int decimali) { return Arrotonda(v, decimali).toDouble(); }

}  // namespace

// List 1 has its own names and an empty one for the threshold, so do not ask a row for that
// column. For k = 3 the names are ACQ3B, PREZZ_LIS3, SCONTO3, SCONTO202, SCONTO206 and PREZZ_ACQ3.
// The range of k is not checked here.
QString ColonnaListino(int k, ParteListino parte) {
  if (k == 1) {
    switch (parte) {
      case ParteListino::Soglia: return QString();
      case ParteListino::Lordo: return QStringLiteral("PREZZ_LIST");
      case ParteListino::Sconto1: return QStringLiteral("SCONTO");
      case ParteListino::Sconto2: return QStringLiteral("SCONTO200");
      case ParteListino::Sconto3: return QStringLiteral("SCONTO204");
      case ParteListino::Netto: return QStringLiteral("PREZZ_ACQU");
    }
  }
  switch (parte) {
    case ParteListino::Soglia: return QStringLiteral("ACQ%1B").arg(k);
    case ParteListino::Lordo: return QStringLiteral("PREZZ_LIS%1").arg(k);
    case ParteListino::Sconto1: return QStringLiteral("SCONTO%1").arg(k);
    case ParteListino::Sconto2: return QStringLiteral("SCONTO%1").arg(199 + k);
    case ParteListino::Sconto3: return QStringLiteral("SCONTO%1").arg(203 + k);
    case ParteListino::Netto: return QStringLiteral("PREZZ_ACQ%1").arg(k);
  }
  return QString();
}

// The discounts apply one after another and each step is rounded, so the result can differ from
// rounding once. At 2 decimals, 0.96 less 10 and 10 percent goes 0.86, then 0.77; rounding only at
// the end would give 0.78.
double NettoListino(double lordo, double sconto1, double sconto2, double sconto3, int decimali) {
  double netto = mostrato(lordo - lordo * sconto1 / 100, decimali);
  netto = mostrato(netto - netto * sconto2 / 100, decimali);
  netto = Arrotonda(netto - netto * sconto3 / 100, decimali).toDouble();
  // Turns a tiny remainder or a negative zero into a plain 0.
  return std::fabs(netto) < 0.000001 ? 0 : netto;
}

void Ricalcola(db::Recordset& riga, int k, int decimali, const QString& dataLavoro) {
  if (k < 1 || k > 4) return;
  if (k >= 2) {
    // A list without a threshold cannot be reached, so its gross price is cleared, for all three
    // lists and not just list k. This must come before the net is computed, which then starts from
    // the cleared price.
    for (int j = 2; j <= 4; ++j)
      if (numero(riga.Value(ColonnaListino(j, ParteListino::Soglia))) == 0) riga.SetValue(ColonnaListino(j, ParteListino::Lordo), 0.0);
    riga.SetValue(QStringLiteral("DATA1"), DataConTrattini(dataLavoro));
  }
  const double n = NettoListino(numero(riga.Value(ColonnaListino(k, ParteListino::Lordo))),
                                numero(riga.Value(ColonnaListino(k, ParteListino::Sconto1))),
                                numero(riga.Value(ColonnaListino(k, ParteListino::Sconto2))),
                                numero(riga.Value(ColonnaListino(k, ParteListino::Sconto3))), decimali);
  riga.SetValue(ColonnaListino(k, ParteListino::Netto), n);
  // List 1 has its own date, stored as received; lists 2 to 4 share DATA1, stored with dashes.
  if (k == 1) riga.SetValue(QStringLiteral("DATA"), dataLavoro);
}

// Returns the number of the message refusing the threshold just edited, or 0 to accept it.
// Thresholds must rise from list 2 to list 4, and a following one of 0 is not set and is not
// compared. With 10, 50 and 20, editing list 3 gives 264 because 50 is above 20.
int RifiutoSoglia(int k, double acq2b, double acq3b, double acq4b) {
  switch (k) {
    case 2: return acq3b > 0 && acq2b > acq3b ? 263 : 0;
    case 3: return (acq3b > 0 && acq3b <= acq2b) || (acq4b > 0 && acq3b > acq4b) ? 264 : 0;
    case 4: return acq4b > 0 && acq4b < acq3b ? 265 : 0;
    default: return 0;
  }
}

// Without a threshold for list 2, list 1 applies whatever the others say. Otherwise the highest
// list whose threshold is reached wins, and a threshold of 0 is skipped: with 10, 50 and 0, a
// quantity of 70 gives list 3, 10 gives list 2 and 9 gives list 1.
int ListinoPerQuantita(double quantita, double acq2b, double acq3b, double acq4b) {
  if (acq2b == 0 || quantita < acq2b) return 1;
  // The two leading zeros make the index equal to the list number.
  const double soglie[] = {0, 0, acq2b, acq3b, acq4b};
  for (int k = 4; k >= 2; --k)
    if (soglie[k] > 0 && soglie[k] <= quantita) return k;
  return 1;
}

// Only the digits count, so "150324", "15/03/24" and "15-03-24" all give "15-03-24". Anything
// without exactly six digits comes back trimmed but otherwise unchanged.
QString DataConTrattini(const QString& ddmmyy) {
  QString d;
  for (QChar c : ddmmyy)
    if (c.isDigit()) d += c;
  if (d.size() != 6) return ddmmyy.trimmed();
  return d.left(2) + QLatin1Char('-') + d.mid(2, 2) + QLatin1Char('-') + d.right(2);
}

void CopiaFornitoreInArticolo(const db::Recordset& f, db::Recordset& a) {
  QStringList colonne{QStringLiteral("CODICE_CF")};
  for (ParteListino p : {ParteListino::Lordo, ParteListino::Sconto1, ParteListino::Sconto2, ParteListino::Sconto3})
    colonne.append(ColonnaListino(1, p));
  for (int k = 2; k <= 4; ++k)
    for (ParteListino p : {ParteListino::Soglia, ParteListino::Lordo, ParteListino::Sconto1, ParteListino::Sconto2, ParteListino::Sconto3})
      colonne.append(ColonnaListino(k, p));
  for (const QString& c : colonne) a.SetValue(c, f.Value(c));
  // The supplier's net price goes into two article columns; PREZZ_VEN1 is the one
  // UltimoPrezzoAcquisto reads back.
  a.SetValue(QStringLiteral("PREZZ_VEN1"), f.Value(QStringLiteral("PREZZ_ACQU")));
  // The article keeps this date as bare digits, so any separators are removed.
  QString data;
  for (QChar c : f.Value(QStringLiteral("DATA")).toString())
    if (c.isDigit()) data += c;
  a.SetValue(QStringLiteral("DATA_ACQUI"), data);
  a.SetValue(QStringLiteral("PREZZ_ACQU"), f.Value(QStringLiteral("PREZZ_ACQU")));
}

long NuovoFornitore(db::Connection& cn, const ContestoDitta& ditta, long numero) {
  db::Transaction tx(cn);
  // Two workstations adding the first row of an article do not both make it main.
  LockNumbering(cn, QStringLiteral("tbArtForn"));
  const QVariantList n{qlonglong(numero)};
  // This check must stay after the lock: made earlier, two callers could both find no row and both
  // write 'x'.
  const bool primo = cn.execute(QStringLiteral("SELECT 1 FROM tbArtForn WHERE NUMERO = $1 LIMIT 1"), n).rows() == 0;
  const db::Result r = cn.execute(
      QStringLiteral("INSERT INTO tbArtForn (NUMERO, NOMINATIVO, DATA, QUANT_RIOR, CNT) VALUES ($1, $2, $3, 1, $4) RETURNING SQZ"),
      {qlonglong(numero), ditta.CnfAutoCdA.trimmed(), ditta.DataLav, primo ? QStringLiteral("x") : QStringLiteral(" ")});
  const long sqz = long(r.value(0, 0).toLongLong());
  tx.commit();
  return sqz;
}

void FornitorePrincipale(db::Connection& cn, long numero, long sqz) {
  db::Transaction tx(cn);
  const QVariantList n{qlonglong(numero)};
  // All rows of the article are locked, not just the chosen one, since the mark moves between them
  // and two changes at once could leave two main rows.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbArtForn"), {QStringLiteral("SQZ")}, QStringLiteral("NUMERO = $1"), n);
  cn.execute(QStringLiteral("UPDATE tbArtForn SET CNT = ' ' WHERE NUMERO = $1 AND SQZ <> $2"), {qlonglong(numero), qlonglong(sqz)});
  // If the chosen row is gone, nothing comes back and the throw skips the commit, so the marks
  // cleared just above are not lost.
  if (cn.execute(QStringLiteral("UPDATE tbArtForn SET CNT = 'x' WHERE NUMERO = $1 AND SQZ = $2 RETURNING SQZ"), {qlonglong(numero), qlonglong(sqz)})
          .rows() == 0)
    throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("FornitorePrincipale"),
                     QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
  tx.commit();
}

void CancellaFornitore(db::Connection& cn, const ContestoDitta& ditta, long sqz, QStringList& files) {
  db::Transaction tx(cn);
  const QString art = cn.DefaultDatabase();
  BloccaRighe(cn, art, QStringLiteral("tbArtForn"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {qlonglong(sqz)});
  // Article and supplier are the key of the attachments, so they must be read before the row is
  // deleted.
  const db::Result row = cn.execute(QStringLiteral("SELECT NUMERO, CODICE_CF FROM tbArtForn WHERE SQZ = $1"), {qlonglong(sqz)});
  if (row.rows() == 0)
    throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("CancellaFornitore"),
                     QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
  // A row without a supplier has its attachments looked up under supplier 0, because a comparison
  // with Null would match nothing.
  const QVariantList owner{row.value(0, 0), row.value(0, 1).isNull() ? QVariant(0) : row.value(0, 1)};
  const QString allegati = QStringLiteral("TIPOSQL = 'F' AND NUMERO_DOC = $1 AND CODICE_CF = $2");
  BloccaRighe(cn, art, QStringLiteral("tbDocc"), {QStringLiteral("SQZ")}, allegati, owner);
  // The paths must be collected before the delete below removes them. Only attachments with a path
  // and a blank RETE are listed.
  const db::Result att = cn.execute(
      QStringLiteral("SELECT PATHH FROM tbDocc WHERE %1 AND COALESCE(RTRIM(RETE), '') = '' AND COALESCE(RTRIM(PATHH), '') <> ''").arg(allegati),
      owner);
  cn.execute(QStringLiteral("DELETE FROM tbDocc WHERE ") + allegati, owner);
  cn.execute(QStringLiteral("DELETE FROM tbArtForn WHERE SQZ = $1"), {qlonglong(sqz)});
  tx.commit();
  // The caller's list grows only after the commit, so a failed deletion never names files whose
  // records still exist.
  for (int i = 0; i < att.rows(); ++i) {
    const QString f = FileAllegato(ditta, att.text(i, 0));
    if (!f.isEmpty()) files.append(f);
  }
}

// ---- Reads of the window ----------------------------------------------------------

CondizioneSql CondizioniFornitori(long numero, long cliente) {
  CondizioneSql c{QStringLiteral("SELECT * FROM tbArtForn WHERE NUMERO = $1"), {qlonglong(numero)}};
  // A customer of 0 or less means no filter: all supplier rows of the article are returned.
  if (cliente > 0) {
    c.sql += QStringLiteral(" AND CODICE_CFC = $2");
    c.params.append(qlonglong(cliente));
  }
  c.sql += QStringLiteral(" ORDER BY NOMINATIVO");
  return c;
}

QString NominativoCliente(db::Connection& cn, long cliente) {
  const db::Result r = cn.execute(QStringLiteral("SELECT NOMINATIVO FROM tbClienti WHERE CODICE = $1"), {qlonglong(cliente)});
  return r.rows() > 0 ? r.text(0, 0).trimmed() : QString();
}

// An empty optional means that the article does not exist, which differs from a price of zero.
std::optional<Denaro> UltimoPrezzoAcquisto(db::Connection& cn, long articolo) {
  const db::Result r = cn.execute(QStringLiteral("SELECT PREZZ_VEN1 FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(articolo)});
  if (r.rows() == 0) return std::nullopt;
  return Denaro::DaCella(r, 0, 0);
}
