/*
 * Reads, locks, changes and deletes the stock layers of an article, with the warehouse counters
 * and the order detail that go with them. Magazzino::Di gives the table names and rounding that
 * the rest works with. A Strati object loads an article's layers through Leggi, and its other
 * methods change those rows in memory and in storage together. Where Scorta::Di(cn) returns an
 * object, layers, counters and detail go through it instead of direct SQL, so both branches have
 * to give the same result. Layers, counters and detail are written by separate calls, and the
 * caller combines them to keep the sums equal.
 */
#include "stock/engine/MdStrati.h"


#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/PropostaPrezzo.h"
#include "stock/engine/Scorta.h"

using namespace morvo;

namespace mg {

namespace {

// The layer's key for the record locks of the windows: the table and its SQZ.
QString tabellaChiave(const Magazzino& m) {
  // The warehouse suffix is part of the key, so the same SQZ in two warehouses gives two different
  // locks.
  return db::CheckedTableName(db::CheckedCatalog(m.catalogo) + QStringLiteral(".tbSituaz") + m.suffisso);
}

// A layer's date column from the date of the movement.
QVariant dataStrato(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); }
}  // namespace

namespace {
// Builds the schema search order: the connection's default catalog first, then the document's
// catalog if it is given and differs, then morvo and public. An unqualified table name resolves to
// the first schema that has it, so the order decides which table is used.
QString percorso(const db::Connection& cn, const QString& catalogoDocumento) {
  QStringList path{db::CheckedCatalog(cn.DefaultDatabase())};
  if (!catalogoDocumento.trimmed().isEmpty()) {
    const QString doc = db::CheckedCatalog(catalogoDocumento);
    if (!path.contains(doc)) path.append(doc);
  }
  path << QStringLiteral("morvo") << QStringLiteral("public");
  return path.join(QLatin1Char(','));
}
}  // namespace

void PercorsoOperazione(db::Connection& cn, const QString& catalogoDocumento) {
  // The last argument, true, makes the setting local to the transaction. It has to be called
  // inside the transaction of the operation, because outside one it ends with this very statement.
  cn.execute(QStringLiteral("SELECT set_config('search_path', $1, true)"), {percorso(cn, catalogoDocumento)});
}

void PercorsoOperazione(db::Batch& b, const db::Connection& cn, const QString& catalogoDocumento) {
  // The path is worked out now, from the connection's catalog at this moment, and takes effect for
  // the statements that run after this one in the same transaction.
  b.add(QStringLiteral("SELECT set_config('search_path', $1, true)"), {percorso(cn, catalogoDocumento)});
}

// The table names are cached per thread under catalog and suffix, while rounding and date settings
// are filled in on each call. Two companies that share a catalog can therefore share the names
// without sharing the settings.
Magazzino Magazzino::Di(const ContestoDitta& ditta, const QString& suffisso) {
  const QString s = suffisso.trimmed();
  const QString catalogo = proposta::CatalogoArticoli(ditta);
  // Every line asks for its warehouse's tables: checked once for each catalog.
  thread_local QHash<QString, Magazzino> noti;
  const QString chiave = catalogo + QLatin1Char('|') + s;
  auto it = noti.constFind(chiave);
  if (it == noti.constEnd()) {
    Magazzino m;
    m.suffisso = s;
    m.catalogo = catalogo;
    m.articoli = proposta::TabellaArticoli(ditta, QStringLiteral("tbArticoli"));
    m.art = proposta::TabellaArticoli(ditta, QStringLiteral("tbArt") + m.suffisso);
    m.situaz = proposta::TabellaArticoli(ditta, QStringLiteral("tbSituaz") + m.suffisso);
    m.situaz0 = proposta::TabellaArticoli(ditta, QStringLiteral("tbSituaz0"));
    m.riduzioni = proposta::TabellaArticoli(ditta, QStringLiteral("tbSituaz0Rid"));
    // The cache is emptied before it would pass 64 entries. The iterator is set again by the
    // insert that follows, so clearing here leaves nothing dangling.
    if (noti.size() >= 64) noti.clear();
    it = noti.insert(chiave, m);
  }
  // A copy, so that the company settings written below never reach the cached entry.
  Magazzino m = *it;
  m.decimali = std::clamp(ditta.CnfNumDecQ, 0, 10);
  m.dataLavoro = ditta.DataLav;
  m.fmtData = ditta.FmtData;
  m.stileData = ditta.StileData;
  return m;
}

// Warehouse numbers are shifted by one to make the suffix: 1 gives "2" and 2 gives "3". Null,
// zero, negative or non-numeric input gives the empty suffix, which names the tables without a
// number. A fraction is cut, so 1.9 counts as 1.
QString SuffissoDeposito(const QVariant& deposito) {
  if (deposito.isNull()) return QString();
  bool ok = false;
  const long d = long(deposito.toDouble(&ok));
  if (!ok || d <= 0) return QString();
  return QString::number(d + 1);
}

double Tondo(double q, int decimali) { return Arrotonda(q, decimali).toDouble(); }

// Tests the rounded value: with 2 decimals 0.004 counts as zero, so the residue of binary
// arithmetic does not pass for stock.
bool Zero(double q, int decimali) { return Tondo(q, decimali) == 0; }

bool StessoPrezzo(const Denaro& a, const Denaro& b) { return a.arrotondato(6) == b.arrotondato(6); }

// Compares in single precision because Salva and Aggiungi write VALUTA as a float. A rate such as
// 1936.27 read back from the table differs from the original double in its last digits, and a
// plain comparison would call them different.
bool StessoCambio(double a, double b) { return float(a) == float(b); }

// Each condition is kept twice, as SQL text with its parameter and as an entry that ammette checks
// in memory. A new case has to be added to both switches with the same meaning.
void FiltroStrati::aggiungi(Su su, const QVariant& value) {
  params.append(value);
  // The value is already appended, so the first condition gets $2. $1 is left for the article
  // number, which Leggi puts before the filter's parameters.
  const QString n = QStringLiteral("$%1").arg(params.size() + 1);
  QString c;
  switch (su) {
    case Su::Var: c = QStringLiteral("rtrim(VAR) = ") + n; break;
    case Su::Var1: c = QStringLiteral("rtrim(VAR1) = ") + n; break;
    case Su::Prezzo: c = QStringLiteral("PREZZ_ACQU = ") + n; break;
    case Su::Prezzo6: c = QStringLiteral("round(CAST(PREZZ_ACQU AS numeric), 6) = round(CAST(%1 AS numeric), 6)").arg(n); break;
    case Su::LiberoOltre: c = QStringLiteral("QUANTITA - IMPEGNATO > ") + n; break;
    case Su::FornitoreOZero: c = QStringLiteral("COALESCE(CODICE_CF, 0) IN (0, %1)").arg(n); break;
    case Su::Sqz: c = QStringLiteral("SQZ = ") + n; break;
  }
  sql += QStringLiteral(" AND ") + c;
  condizioni.append({su, value});
}

// Applies to a layer in memory the conditions that sql expresses for the database. All of them
// must hold, and a filter without conditions admits any layer.
bool FiltroStrati::ammette(const Strato& s) const {
  for (const Condizione& c : condizioni) {
    bool ok = false;
    switch (c.su) {
      case Su::Var: ok = s.VAR == c.valore.toString(); break;
      case Su::Var1: ok = s.VAR1 == c.valore.toString(); break;
      // In SQL a comparison with NULL does not match, but in memory a null price is an ordinary
      // number. The flag keeps such a layer out, as the query would; LiberoOltre does the same for
      // its two quantities.
      case Su::Prezzo: ok = !(s.nulli & Strato::kNulloPrezzo) && s.PREZZ_ACQU == Denaro::DaValore(c.valore); break;
      case Su::Prezzo6: ok = !(s.nulli & Strato::kNulloPrezzo) && StessoPrezzo(s.PREZZ_ACQU, Denaro::DaValore(c.valore)); break;
      case Su::LiberoOltre:
        ok = !(s.nulli & (Strato::kNullaQuantita | Strato::kNulloImpegnato)) && s.QUANTITA - s.IMPEGNATO > c.valore.toDouble();
        break;
      case Su::FornitoreOZero: ok = s.CODICE_CF == 0 || s.CODICE_CF == c.valore.toLongLong(); break;
      case Su::Sqz: ok = s.SQZ == c.valore.toLongLong(); break;
    }
    if (!ok) return false;
  }
  return true;
}

// A blank variant adds no condition, so it matches layers of any variant and not just those
// without one. With conVar1 false, var1 is ignored even when filled.
FiltroStrati FiltroVarianti(const QString& var, const QString& var1, bool conVar1) {
  FiltroStrati f;
  if (!var.trimmed().isEmpty()) f.aggiungi(FiltroStrati::Su::Var, var.trimmed());
  if (conVar1 && !var1.trimmed().isEmpty()) f.aggiungi(FiltroStrati::Su::Var1, var1.trimmed());
  return f;
}

// Reads the counters and keeps the row locked until the transaction ends, so that a decision based
// on them still holds when they are changed. An article without a row in this warehouse gives
// trovato false, and no row is created.
Contatori BloccaContatori(db::Connection& cn, const Magazzino& m, qlonglong numero) {
  if (Scorta* s = Scorta::Di(cn)) return s->ContatoriDi(m, numero);
  Contatori c;
  const db::Result r = cn.execute(QStringLiteral("SELECT COALESCE(QUANTITA, 0), COALESCE(ORDINATO, 0), COALESCE(IMPEGNATO, 0), "
                                                 "COALESCE(QTAPROD, 0) FROM %1 WHERE NUMERO = $1 FOR UPDATE")
                                      .arg(m.art),
                                  {numero});
  if (r.rows() == 0) return c;
  c.trovato = true;
  c.QUANTITA = r.value(0, 0).toDouble();
  c.ORDINATO = r.value(0, 1).toDouble();
  c.IMPEGNATO = r.value(0, 2).toDouble();
  c.QTAPROD = r.value(0, 3).toDouble();
  return c;
}

void BloccaContatori(db::Connection& cn, const Magazzino& m, const QVector<qlonglong>& numeri) {
  if (numeri.isEmpty()) return;
  if (Scorta* s = Scorta::Di(cn)) {
    s->Carica(m, numeri);
    return;
  }
  // Rows are locked in ascending NUMERO, so two operations with overlapping articles take them in
  // the same order and do not block each other in a circle.
  cn.execute(QStringLiteral("SELECT NUMERO FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[])) ORDER BY NUMERO FOR UPDATE").arg(m.art),
             {db::ArrayText(numeri)});
}

// Adds signed differences to the counters, it does not set them. The addition is done by the
// database on the stored value, so the caller needs no earlier reading to get the right total.
void CambiaContatori(db::Connection& cn, const Magazzino& m, qlonglong numero, const Variazione& v) {
  if (Scorta* s = Scorta::Di(cn)) {
    s->Cambia(m, numero, v);
    return;
  }
  QStringList sets;
  QVariantList p{numero};
  const auto somma = [&](const char* col, double d) {
    // Counters that do not change stay out of the statement, and placeholders are numbered by what
    // was appended. With QUANTITA 5 and IMPEGNATO -2 the parameters are $1 the article, $2 = 5 and
    // $3 = -2, and ORDINATO is not touched.
    if (d == 0) return;
    p.append(d);
    sets.append(QStringLiteral("%1 = round(CAST(COALESCE(%1, 0) + $%2 AS numeric), %3)::float8")
                    .arg(QLatin1String(col))
                    .arg(p.size())
                    .arg(m.decimali));
  };
  somma("QUANTITA", v.QUANTITA);
  somma("ORDINATO", v.ORDINATO);
  somma("IMPEGNATO", v.IMPEGNATO);
  somma("QTAPROD", v.QTAPROD);
  if (!v.carico.isEmpty()) {
    p.append(v.carico);
    sets.append(QStringLiteral("DATA_ULTCR = $%1").arg(p.size()));
  }
  if (!v.scarico.isEmpty()) {
    p.append(v.scarico);
    sets.append(QStringLiteral("DATA_ULTSC = $%1").arg(p.size()));
  }
  // With no difference and no date there is nothing to set, and an UPDATE with an empty SET list
  // would be a syntax error.
  if (sets.isEmpty()) return;
  cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE NUMERO = $1").arg(m.art, sets.join(QStringLiteral(", "))), p);
}

void BloccaArticolo(db::Connection& cn, const Magazzino& m, qlonglong numero) {
  Scorta* s = Scorta::Di(cn);
  // Held until the transaction ends: taken once.
  if (s && s->ArticoloBloccato(m, numero)) return;
  BloccaRigheAttese(cn, m.catalogo, QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")}, QStringLiteral("NUMERO = $1"), {numero});
  // Marked only after the lock call has returned, so a refused lock is not remembered as held.
  if (s) s->SegnaBloccato(m, numero);
}

void BloccaArticoli(db::Connection& cn, const Magazzino& m, QVector<qlonglong> numeri) {
  // Sorting is needed for std::unique, which drops only neighbouring duplicates. The vector is
  // passed by value, so the caller's order is unchanged.
  std::sort(numeri.begin(), numeri.end());
  numeri.erase(std::unique(numeri.begin(), numeri.end()), numeri.end());
  if (numeri.isEmpty()) return;
  BloccaRigheAttese(cn, m.catalogo, QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")},
                    QStringLiteral("NUMERO = ANY(CAST($1 AS integer[]))"), {db::ArrayText(numeri)});
  if (Scorta* s = Scorta::Di(cn))
    for (qlonglong n : numeri) s->SegnaBloccato(m, n);
}

Strati::Strati(db::Connection& cn, const Magazzino& m, qlonglong numero) : cn_(cn), m_(m), numero_(numero) {}

// Replaces the rows held so far with the layers that match the filter, in SQZ order, and puts the
// cursor back to the start. Indexes taken before this call no longer apply.
void Strati::Leggi(const FiltroStrati& filtro) {
  filtro_ = filtro;
  if (Scorta* s = Scorta::Di(cn_)) {
    righe_ = s->StratiDi(m_, numero_, filtro);
    cursore = 0;
    return;
  }
  // The parameter order must match the text: $1 the article, then the filter's values from $2,
  // then the lock key last. With two conditions the key is $4, which is why its number is taken
  // from p.size().
  QVariantList p{numero_};
  p.append(filtro.params);
  p.append(tabellaChiave(m_));
  // Locked as they are read: by the row (another operation waits its turn) and by the
  // record lock of a window editing a layer (a conflict stops the operation at once).
  const db::Result r = cn_.execute(
      QStringLiteral("SELECT SQZ, COALESCE(QUANTITA, 0), COALESCE(ORDINATO, 0), COALESCE(IMPEGNATO, 0), COALESCE(PREZZ_ACQU, 0), "
                     "COALESCE(VALUTA, 1), COALESCE(CODICE_CF, 0), COALESCE(rtrim(VAR), ''), COALESCE(rtrim(VAR1), ''), "
                     "COALESCE(UNITA_MIS1, ''), DATA, morvo.record_free($%2, CAST(SQZ AS text)) FROM %1 WHERE NUMERO = $1")
              .arg(m_.situaz)
              .arg(p.size()) +
          filtro.sql + QStringLiteral(" ORDER BY SQZ FOR UPDATE"),
      p);
  righe_.clear();
  righe_.reserve(r.rows());
  for (int i = 0; i < r.rows(); ++i) {
    // The last column tells whether the layer's record lock is free. If it is not, the row goes
    // through BloccaRigheAttese before it is accepted, so a layer being edited in a window is not
    // changed underneath it.
    if (!r.value(i, 11).toBool())
      BloccaRigheAttese(cn_, m_.catalogo, QStringLiteral("tbSituaz") + m_.suffisso, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"),
                  {r.value(i, 0)});
    // Null columns have been read as 0, as empty text or, for VALUTA, as 1. Since Salva writes all
    // these columns, a saved layer has these values in place of its nulls; only DATA goes back as
    // null.
    Strato s;
    s.SQZ = r.value(i, 0).toLongLong();
    s.NUMERO = numero_;
    s.QUANTITA = r.value(i, 1).toDouble();
    s.ORDINATO = r.value(i, 2).toDouble();
    s.IMPEGNATO = r.value(i, 3).toDouble();
    s.PREZZ_ACQU = Denaro::DaCella(r, i, 4);
    s.VALUTA = r.value(i, 5).toDouble();
    s.CODICE_CF = r.value(i, 6).toLongLong();
    s.VAR = r.value(i, 7).toString();
    s.VAR1 = r.value(i, 8).toString();
    s.UNITA_MIS1 = r.value(i, 9).toString();
    s.DATA = r.value(i, 10).toDateTime();
    righe_.append(s);
  }
  cursore = 0;
}

// Writes the whole layer, after rounding the row in memory so that it equals what is stored. The
// index is not checked. Counters and detail rows are left as they are, so a caller that changes a
// quantity has to change those too.
void Strati::Salva(int i) {
  Strato& s = righe_[i];
  s.QUANTITA = Tondo(s.QUANTITA, m_.decimali);
  s.ORDINATO = Tondo(s.ORDINATO, m_.decimali);
  s.IMPEGNATO = Tondo(s.IMPEGNATO, m_.decimali);
  if (Scorta* sc = Scorta::Di(cn_)) {
    s.NUMERO = numero_;
    sc->SalvaStrato(m_, s);
    return;
  }
  cn_.execute(QStringLiteral("UPDATE %1 SET QUANTITA = $2, ORDINATO = $3, IMPEGNATO = $4, PREZZ_ACQU = $5, VALUTA = $6, "
                             "CODICE_CF = $7, VAR = $8, VAR1 = $9, UNITA_MIS1 = $10, DATA = $11 WHERE SQZ = $1")
                  .arg(m_.situaz),
              {s.SQZ, s.QUANTITA, s.ORDINATO, s.IMPEGNATO, s.PREZZ_ACQU.perServer(), float(s.VALUTA), s.CODICE_CF, s.VAR, s.VAR1,
               s.UNITA_MIS1, dataStrato(s.DATA)});
}

// Works on its own copy of the layer and returns the index of the new row, which goes at the end
// whether or not it matches the filter of the last Leggi. The SQZ comes from the insert, or from
// Scorta, and any value passed in is not used by the insert.
int Strati::Aggiungi(Strato s) {
  s.NUMERO = numero_;
  s.QUANTITA = Tondo(s.QUANTITA, m_.decimali);
  s.ORDINATO = Tondo(s.ORDINATO, m_.decimali);
  s.IMPEGNATO = Tondo(s.IMPEGNATO, m_.decimali);
  if (Scorta* sc = Scorta::Di(cn_)) {
    righe_.append(sc->AggiungiStrato(m_, s));
    return int(righe_.size()) - 1;
  }
  const db::Result r = cn_.execute(
      QStringLiteral("INSERT INTO %1 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, VAR, VAR1, "
                     "UNITA_MIS1, DATA) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) RETURNING SQZ")
          .arg(m_.situaz),
      {numero_, s.QUANTITA, s.ORDINATO, s.IMPEGNATO, s.PREZZ_ACQU.perServer(), float(s.VALUTA), s.CODICE_CF, s.VAR.trimmed(),
       s.VAR1.trimmed(), s.UNITA_MIS1, dataStrato(s.DATA)});
  s.SQZ = r.value(0, 0).toLongLong();
  righe_.append(s);
  return int(righe_.size()) - 1;
}

// Deletes the layer together with its detail and drops it from the rows in memory. Later rows move
// down by one and the cursor returns to 0, so a loop over indexes must not step forward after this
// call.
void Strati::Elimina(int i) {
  const qlonglong sqz = righe_[i].SQZ;
  if (Scorta* sc = Scorta::Di(cn_)) {
    sc->EliminaStrato(m_, numero_, sqz);
    righe_.remove(i);
    cursore = 0;
    return;
  }
  const QVariantList p{m_.suffisso, sqz};
  // Rows another posting holds are waited for; then the deletion takes them at once.
  BloccaRigheAttese(cn_, m_.catalogo, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")},
                    QStringLiteral("RIFMAG = $1 AND SQZ = $2"), p);
  // The layer goes with its detail rows, whose record locks are taken first: rows
  // another workstation holds stop the operation, naming the holder, none is skipped.
  CancellaBloccate(cn_, m_.catalogo, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")},
                   QStringLiteral("RIFMAG = $1 AND SQZ = $2"), p, m_.catalogo + QStringLiteral(".tbSituaz") + m_.suffisso,
                   QStringLiteral("SQZ = $2"));
  righe_.remove(i);
  cursore = 0;
}

// Returns true if the layer was empty and has been deleted, in which case index i already means
// the next layer. Rounding comes before the test, so the decision is made on the values that would
// be stored.
bool Strati::SalvaOElimina(int i) {
  Strato& s = righe_[i];
  s.QUANTITA = Tondo(s.QUANTITA, m_.decimali);
  s.ORDINATO = Tondo(s.ORDINATO, m_.decimali);
  s.IMPEGNATO = Tondo(s.IMPEGNATO, m_.decimali);
  if (!s.vuoto(m_.decimali)) {
    Salva(i);
    return false;
  }
  Elimina(i);
  return true;
}

// Accepts any index, also the -1 that Indice returns for a missing layer. Unlike SalvaOElimina it
// writes nothing when the layer still holds something.
bool Strati::EliminaSeVuoto(int i) {
  if (i < 0 || i >= Conta() || !righe_[i].vuoto(m_.decimali)) return false;
  Elimina(i);
  return true;
}

// Searches only the rows now in memory: a layer left out by the filter or already deleted gives -1
// even if other layers of the article exist.
int Strati::Indice(qlonglong sqz) const {
  for (int i = 0; i < Conta(); ++i)
    if (righe_[i].SQZ == sqz) return i;
  return -1;
}

namespace {
struct RigaDettaglio {
  qlonglong sqz = 0, riford = 0;
  double quantita = 0;
};
// The detail rows of kind `tipo` on the given layers: of document `riford` (0: of
// any), in the order asked; read in one statement.
QVector<RigaDettaglio> righeDettaglio(db::Connection& cn, const Magazzino& m, qlonglong numero, const QVector<qlonglong>& strati,
                                      const QString& tipo, qlonglong riford, const QString& ordine) {
  QVector<RigaDettaglio> v;
  if (strati.isEmpty()) return v;
  if (Scorta* s = Scorta::Di(cn)) {
    // Ordered by SQZ1 (the only order asked for).
    for (const Scorta::Dett& d : s->Dettagli(m, numero, tipo, riford))
      if (strati.contains(d.sqz)) v.append({d.sqz, d.riford, d.quantita});
    return v;
  }
  QVariantList p{m.suffisso, numero, tipo, db::ArrayText(strati)};
  QString sql = QStringLiteral("SELECT SQZ, RIFORD, COALESCE(QUANTITA, 0) FROM %1 WHERE RIFMAG = $1 AND NUMERO = $2 AND TIPO = $3 "
                               "AND SQZ = ANY(CAST($4 AS integer[]))")
                    .arg(m.situaz0);
  if (riford > 0) {
    p.append(riford);
    sql += QStringLiteral(" AND RIFORD = $5");
  }
  // The order goes into the statement as text and not as a parameter, so it has to be a column
  // name fixed in the code.
  const db::Result r = cn.execute(sql + QStringLiteral(" ORDER BY ") + ordine, p);
  for (int i = 0; i < r.rows(); ++i) v.append({r.value(i, 0).toLongLong(), r.value(i, 1).toLongLong(), r.value(i, 2).toDouble()});
  return v;
}
}  // namespace

// Takes a quantity off the detail of one document, from the layer `primo` first, and returns what
// could really be taken. With 3 on layer 7, 5 on layer 9 and primo 9, a request for 6 takes 5 from
// layer 9 and 1 from layer 7; a request for 10 returns 8. Only layers already read by Leggi are
// considered.
double Strati::Rilascia(const QString& tipo, qlonglong riford, double quantita, qlonglong primo) {
  const double voluta = Tondo(quantita, m_.decimali);
  if (voluta <= 0 || riford <= 0) return 0;
  QVector<qlonglong> sqz;
  for (const Strato& s : righe_) sqz.append(s.SQZ);
  QVector<RigaDettaglio> righe = righeDettaglio(cn_, m_, numero_, sqz, tipo, riford, QStringLiteral("SQZ1"));
  // True sorts before false here, which brings the rows of `primo` to the front. The stable sort
  // keeps the rest in SQZ1 order.
  std::stable_sort(righe.begin(), righe.end(), [&](const RigaDettaglio& a, const RigaDettaglio& b) {
    return (a.sqz == primo) > (b.sqz == primo);
  });
  double resto = voluta;
  for (const RigaDettaglio& d : righe) {
    if (resto <= 0) break;
    const int i = Indice(d.sqz);
    const double q = Tondo(std::min(resto, d.quantita), m_.decimali);
    if (i < 0 || q <= 0) continue;
    Strato& s = righe_[i];
    (tipo == QLatin1String("F") ? s.ORDINATO : s.IMPEGNATO) -= q;
    // The same q leaves the layer and its detail row, which keeps the two sums equal. A layer
    // brought to 0 is saved and not deleted here, and the warehouse counters are not changed: both
    // are left to the caller.
    Salva(i);
    Dettaglio(cn_, m_, numero_, d.sqz, tipo, riford, QVariant(), -q);
    resto = Tondo(resto - q, m_.decimali);
  }
  return Tondo(voluta - resto, m_.decimali);
}

namespace {
// One detail row changed by a signed quantity, whatever its sign: created when
// missing (below zero too, for the row of no document), deleted when it reaches 0.
void cambiaRiga(db::Connection& cn, const Magazzino& m, qlonglong numero, qlonglong sqz, const QString& tipo, qlonglong riford,
                const QDateTime& data, double quantita) {
  const double q = Tondo(quantita, m.decimali);
  if (q == 0) return;
  // Scorta handles the change only for a layer it knows; for another one the tables are changed
  // directly, even during a posting.
  if (Scorta* s = Scorta::Di(cn); s && s->Conosce(m, numero, sqz)) {
    s->CambiaDettaglio(m, numero, sqz, tipo, riford, data, q, true);
    return;
  }
  const QVariantList chiave{m.suffisso, sqz, tipo, riford};
  BloccaRigheAttese(cn, m.catalogo, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")},
                    QStringLiteral("RIFMAG = $1 AND SQZ = $2 AND TIPO = $3 AND RIFORD = $4"), chiave);
  // One statement changes or creates the row; a row brought to 0 goes with a second.
  const db::Result r =
      cn.execute(QStringLiteral("WITH u AS (UPDATE %1 SET QUANTITA = round(CAST(QUANTITA + $5 AS numeric), %2)::float8 "
                                "WHERE RIFMAG = $1 AND SQZ = $2 AND TIPO = $3 AND RIFORD = $4 RETURNING SQZ1, QUANTITA), "
                                "i AS (INSERT INTO %1 (RIFMAG, NUMERO, SQZ, TIPO, RIFORD, DATA, QUANTITA) "
                                "SELECT $1, $6, $2, $3, $4, $7, $5 WHERE NOT EXISTS (SELECT 1 FROM u)) "
                                "SELECT SQZ1 FROM u WHERE QUANTITA = 0")
                     .arg(m.situaz0)
                     .arg(m.decimali),
                 {m.suffisso, sqz, tipo, riford, q, numero, data.isValid() ? QVariant(data) : QVariant()});
  // PostgreSQL cannot dependably update and delete the same row within one statement, so the
  // deletion is separate. A row of 5 changed by -5 comes back here and is removed, while a missing
  // row changed by -2 has just been created at -2 and stays.
  if (r.rows() > 0) cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ1 = $1").arg(m.situaz0), {r.value(0, 0)});
}
}  // namespace

// Lowers the detail of one layer without naming a document, and appends to `fatte` what was taken
// from whom. To lower 10 with 4 due first and 3 due later, it takes 4 and 3 and puts the remaining
// -3 on the row of document 0. The detail thus falls by the full quantity; the layer's own column
// is the caller's to change.
void Strati::AbbassaDettaglio(int i, const QString& tipo, double quantita, QVector<Riduzione>& fatte) {
  double resto = Tondo(quantita, m_.decimali);
  if (resto <= 0 || i < 0 || i >= Conta()) return;
  const qlonglong sqz = righe_[i].SQZ;
  // The rows that hold some of it, the earliest delivery first.
  QVector<Riduzione> righe;
  if (Scorta* s = Scorta::Di(cn_)) {
    QVector<Scorta::Dett> d = s->Dettagli(m_, numero_, tipo, 0);
    // Gives the same order as the query in the other branch: rows without a date last, equal dates
    // in the order received.
    std::stable_sort(d.begin(), d.end(), [](const Scorta::Dett& a, const Scorta::Dett& b) {
      if (a.data.isValid() != b.data.isValid()) return a.data.isValid();
      return a.data < b.data;
    });
    // Dettagli returns the rows of the whole article, so the layer is selected here. The row of
    // document 0 and rows not above zero have nothing to give, as in the query.
    for (const Scorta::Dett& x : d)
      if (x.sqz == sqz && x.riford != 0 && x.quantita > 0) righe.append({tipo, x.riford, x.data, x.quantita});
  } else {
    const db::Result r = cn_.execute(QStringLiteral("SELECT RIFORD, DATA, QUANTITA FROM %1 WHERE RIFMAG = $1 AND NUMERO = $2 AND SQZ = $3 "
                                                    "AND TIPO = $4 AND RIFORD <> 0 AND QUANTITA > 0 ORDER BY DATA NULLS LAST, SQZ1")
                                         .arg(m_.situaz0),
                                     {m_.suffisso, numero_, sqz, tipo});
    for (int k = 0; k < r.rows(); ++k) righe.append({tipo, r.value(k, 0).toLongLong(), r.value(k, 1).toDateTime(), r.value(k, 2).toDouble()});
  }
  for (int k = 0; k < righe.size() && resto > 0; ++k) {
    const double q = Tondo(std::min(resto, righe[k].quantita), m_.decimali);
    if (q <= 0) continue;
    const Riduzione d{tipo, righe[k].riford, righe[k].data, q};
    cambiaRiga(cn_, m_, numero_, sqz, tipo, d.riford, d.data, -q);
    fatte.append(d);
    resto = Tondo(resto - q, m_.decimali);
  }
  if (resto > 0) {
    const Riduzione d{tipo, 0, QDateTime(DataDiTesto(m_.dataLavoro, QString()), QTime(0, 0)), resto};
    cambiaRiga(cn_, m_, numero_, sqz, tipo, 0, d.data, -resto);
    fatte.append(d);
  }
}

// Gives back what AbbassaDettaglio took, the latest entry first, and shortens `fatte` accordingly.
// With entries of 4, 3 and 3, giving back 5 returns the last 3 whole and 2 of the middle one, and
// leaves entries of 4 and 1. A detail row deleted at 0 is created again with the date kept in its
// entry.
void Strati::RialzaDettaglio(int i, const QString& tipo, double quantita, QVector<Riduzione>& fatte) {
  double resto = Tondo(quantita, m_.decimali);
  if (resto <= 0 || i < 0 || i >= Conta()) return;
  const qlonglong sqz = righe_[i].SQZ;
  // Going backwards keeps the remaining indexes valid when an entry is removed.
  for (int k = int(fatte.size()) - 1; k >= 0 && resto > 0; --k) {
    Riduzione& d = fatte[k];
    if (d.tipo != tipo) continue;
    const double q = Tondo(std::min(resto, d.quantita), m_.decimali);
    cambiaRiga(cn_, m_, numero_, sqz, tipo, d.riford, d.data, q);
    d.quantita = Tondo(d.quantita - q, m_.decimali);
    // An entry already at 0, as CediRiduzioni can leave it, changes no detail row and is dropped
    // here too.
    if (d.quantita <= 0) fatte.remove(k);
    resto = Tondo(resto - q, m_.decimali);
  }
  // What no entry accounts for goes to the row of document 0, so the detail still rises by the
  // full quantity asked.
  if (resto > 0) cambiaRiga(cn_, m_, numero_, sqz, tipo, 0, QDateTime(DataDiTesto(m_.dataLavoro, QString()), QTime(0, 0)), resto);
}

void RegistraRiduzioni(db::Connection& cn, const Magazzino& m, const QString& tabella, const QString& chiave, qlonglong numero,
                       const QVector<Riduzione>& fatte) {
  if (fatte.isEmpty()) return;
  QStringList tipi, rif, date, qta;
  for (const Riduzione& d : fatte) {
    tipi.append(d.tipo);
    rif.append(QString::number(d.riford));
    // NULL without quotes is a null element in a PostgreSQL array literal, so a missing date stays
    // missing.
    date.append(d.data.isValid() ? d.data.toString(Qt::ISODate) : QStringLiteral("NULL"));
    // Seventeen significant digits are enough to bring a double back unchanged.
    qta.append(QString::number(d.quantita, 'g', 17));
  }
  // Elements are joined without quoting, so none may contain a comma, brace or quote; this
  // concerns the kind, since the others are numbers and dates.
  const auto arr = [](const QStringList& v) { return QStringLiteral("{") + v.join(QLatin1Char(',')) + QLatin1Char('}'); };
  // One statement for the whole record, in the order it was taken.
  cn.execute(QStringLiteral("INSERT INTO %1 (TABELLA, CHIAVE, RIFMAG, NUMERO, TIPO, RIFORD, DATA, QUANTITA) "
                            "SELECT $1, $2, $3, $4, t, r, d, q FROM unnest(CAST($5 AS text[]), CAST($6 AS integer[]), "
                            "CAST($7 AS timestamp[]), CAST($8 AS float8[])) WITH ORDINALITY AS x(t, r, d, q, n) ORDER BY n")
                 .arg(m.riduzioni),
             {tabella, chiave, m.suffisso, numero, arr(tipi), arr(rif), arr(date), arr(qta)});
}

// Reads and deletes the record in one statement, so a second call for the same key finds nothing
// and a reduction cannot be given back twice. The outer SELECT sorts by SQZ1 because RETURNING
// promises no order, and RialzaDettaglio relies on the latest entry being last.
QVector<Riduzione> PrendiRiduzioni(db::Connection& cn, const Magazzino& m, const QString& tabella, const QString& chiave) {
  const db::Result r = cn.execute(QStringLiteral("WITH d AS (DELETE FROM %1 WHERE TABELLA = $1 AND CHIAVE = $2 AND RIFMAG = $3 "
                                                 "RETURNING TIPO, RIFORD, DATA, QUANTITA, SQZ1) SELECT * FROM d ORDER BY SQZ1")
                                      .arg(m.riduzioni),
                                  {tabella, chiave, m.suffisso});
  QVector<Riduzione> v;
  for (int k = 0; k < r.rows(); ++k)
    v.append({r.value(k, 0).toString(), r.value(k, 1).toLongLong(), r.value(k, 2).toDateTime(), r.value(k, 3).toDouble()});
  return v;
}

// Lowers the recorded reductions of a document, whatever movement row they belong to, once part of
// its quantity is no longer owed back. A quantity or document number not above zero does nothing.
void CediRiduzioni(db::Connection& cn, const Magazzino& m, qlonglong numero, const QString& tipo, qlonglong riford, double quantita) {
  const double q = Tondo(quantita, m.decimali);
  if (q <= 0 || riford <= 0) return;
  // Inside a posting the release waits with the stock's other writes: one statement
  // for all the lines, in the round trip that writes them.
  if (auto* s = dynamic_cast<Scorta*>(cn.deferred())) {
    s->CediRiduzione(m, numero, tipo, riford, q);
    return;
  }
  // One statement: each record, the latest first, gives what the ones after it left
  // of the quantity; a record brought to 0 stays (its row owes nothing, and says so).
  db::Batch b(cn);
  // `prima` is the sum of the later records. With 4, 3 and 2 in SQZ1 order and 4 to release, the
  // last gives its 2, the middle one has prima 2 and gives 2 of its 3, and the first has prima 5,
  // not below 4, and is not touched.
  b.add(QStringLiteral("WITH c AS (SELECT SQZ1, QUANTITA, COALESCE(sum(QUANTITA) OVER (ORDER BY SQZ1 DESC ROWS BETWEEN "
                                 "UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS prima FROM %1 WHERE RIFMAG = $1 AND NUMERO = $2 "
                                 "AND TIPO = $3 AND RIFORD = $4 AND QUANTITA > 0) "
                                 "UPDATE %1 t SET QUANTITA = round(CAST(GREATEST(0, t.QUANTITA - LEAST(c.QUANTITA, CAST($5 AS float8) - "
                                 "c.prima)) AS numeric), %2)::float8 FROM c WHERE t.SQZ1 = c.SQZ1 AND c.prima < CAST($5 AS float8)")
            .arg(m.riduzioni)
            .arg(m.decimali),
        {m.suffisso, numero, tipo, riford, q});
  b.later();
}

// Turns the price of a document line into the price of the layer's unit: 24 with factor 12 gives
// 2. Written as !(fattore > 0), the test also catches a NaN, so zero, negative and invalid factors
// return the price unchanged instead of dividing.
Denaro PrezzoStrato(const Denaro& prezzoRiga, double fattore, int decimali) {
  if (!(fattore > 0) || fattore == 1) return prezzoRiga;
  return prezzoRiga.diviso(Fattore::Di(fattore), std::clamp(decimali, 0, Denaro::kDecimali));
}

// What the shared detail change reads of the company: the warehouse's own.
static ContestoDitta contesto(const Magazzino& m) {
  // Only these four settings are filled and the rest keep their defaults. If CambiaDettaglio comes
  // to need another one, it has to be carried in Magazzino and copied here.
  ContestoDitta d;
  d.DataLav = m.dataLavoro;
  d.FmtData = m.fmtData;
  d.StileData = m.stileData;
  d.CnfNumDecQ = m.decimali;
  return d;
}

// Adds a signed quantity to the detail row of a document on a layer. A quantity that rounds to 0
// returns before anything is locked, and only the first letter of the kind is used, which must be
// the same in the lock and in the change.
void Dettaglio(db::Connection& cn, const Magazzino& m, qlonglong numero, qlonglong sqz, const QString& tipo, qlonglong riford,
               const QVariant& data, double quantita) {
  const double q = Tondo(quantita, m.decimali);
  if (q == 0) return;
  QString rif = m.suffisso, kind = tipo.trimmed().left(1);
  long n = long(numero), layer = long(sqz), ord = long(riford);
  // A missing or blank date becomes the working date, so Rilascia can pass none.
  const QVariant date = data.isNull() || data.toString().trimmed().isEmpty() ? QVariant(m.dataLavoro) : data;
  if (Scorta* s = Scorta::Di(cn); s && s->Conosce(m, numero, sqz)) {
    // A new row's date as the detail's own change reads it.
    s->CambiaDettaglio(m, numero, sqz, kind, riford, QDateTime(DataTestoMemorizzato(date.toString(), m.fmtData), QTime(0, 0)), q, false);
    return;
  }
  // The row another posting holds is waited for, one a window holds refused; the
  // change below then finds it taken.
  if (cn.inTransaction())
    BloccaRigheAttese(cn, m.catalogo, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")},
                      QStringLiteral("RIFMAG = $1 AND SQZ = $2 AND TIPO = $3 AND RIFORD = $4"),
                      {m.suffisso, sqz, kind, riford});
  // inside a posting, whose transaction goes back whole on a failure, the change
  // needs no savepoint of its own; alone it is a transaction of its own
  if (cn.inTransaction()) {
    CambiaDettaglio(contesto(m), rif, n, layer, kind, ord, date, cn, q);
    return;
  }
  db::Transaction tx(cn);
  CambiaDettaglio(contesto(m), rif, n, layer, kind, ord, date, cn, q);
  tx.commit();
}

// Keeps just the digits and reads them by position, so any separator will do but day and month
// need two digits each. "05/03/24" is 5 March 2024, or 3 May with the format "mmddyy". Fewer than
// six digits, or a day that does not exist, gives an invalid date.
QDate DataDiTesto(const QString& testo, const QString& fmtData) {
  QString s;
  for (const QChar c : testo)
    if (c.isDigit()) s.append(c);
  if (s.size() < 6) return QDate();
  const int a = s.mid(0, 2).toInt(), b = s.mid(2, 2).toInt();
  int y = s.mid(4).toInt();
  // Two-digit years turn at 50: 49 becomes 2049 and 50 becomes 1950. A longer year is taken as
  // written.
  if (s.mid(4).size() <= 2) y += y < 50 ? 2000 : 1900;
  return fmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
}

}  // namespace mg
