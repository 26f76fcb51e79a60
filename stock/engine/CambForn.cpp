/*
 * Takes a line's quantity off one stock layer and puts it on another, choosing column and sign by
 * the document's cause. CambForn first turns quantity and price into layer terms, then locks the
 * candidate layers, picks the old one, changes it, finds or inserts the target, and has ScriviRiga
 * record the price. The lambdas inside it share one condition, one parameter list and one
 * connection, so the lock, the reads and the writes concern the same rows. Locking must come
 * before reading, and an emptied old layer must be gone before the target is sought.
 */
#include "stock/engine/CambForn.h"

#include <algorithm>
#include <cmath>

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;
using proposta::Numero;

namespace {

// Quantities are doubles, so sums leave residues: 0.1 + 0.2 - 0.3 gives about 5.6e-17, which must
// still count as an empty layer.
bool nulla(double v) { return std::fabs(v) < 1e-9; }

// One layer as the move reads it.
struct Strato {
  long sqz = 0;
  // 0 is a layer of no supplier; both searches accept it for whichever supplier they look for.
  long cf = 0;
  Denaro prezzo;
  double quantita = 0, ordinato = 0, impegnato = 0;
};

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}  // namespace

void InTerminiStrato(double fattore, int decimali, double& quantita, Denaro& prezzo) {
  // Written as a negated test so that a NaN factor also leaves both values alone.
  if (!(fattore > 0)) return;
  quantita *= fattore;
  prezzo = mg::PrezzoStrato(prezzo, fattore, decimali);
}

QString SuffissoTestata(const QVariant& deposito) {
  // A DEPOSITO of 1 gives "2", so no warehouse has the suffix "1"; a negative value gives the
  // empty suffix too.
  const long d = long(Numero(deposito));
  return d > 0 ? QString::number(d + 1) : QString();
}

void ScriviRiga(db::Connection& cn, const db::Recordset& righe, const QVariantMap& valori) {
  if (valori.isEmpty()) return;
  const int col = righe.FieldIndex(QStringLiteral("SQZ"));
  QString table, key;
  if (col < 0 || !righe.RecordKeyText(col, table, key))
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ScriviRiga"), QStringLiteral("The document's rows have no row key."));
  QStringList sets;
  QVariantList p;
  for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
    p.append(it.value());
    // The value is appended first, so the list's size is its placeholder number. One column gives
    // "SET PREZZ_ORIG = $1 WHERE SQZ = $2", with the row key last. Names go into the SQL text and
    // pass through SafeColumn; values are bound.
    sets.append(db::SafeColumn(it.key()) + QStringLiteral(" = $%1").arg(p.size()));
  }
  p.append(righe.Value(col));
  const db::Result r = cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE SQZ = $%3 RETURNING SQZ")
                                      .arg(db::SafeName(table), sets.join(QStringLiteral(", ")))
                                      .arg(p.size()),
                                  p);
  // RETURNING yields a row for each one updated, so an empty result means the key matched nothing.
  // Throwing keeps the caller from committing a move whose line was not written.
  if (r.rows() == 0)
    throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("ScriviRiga"),
                     QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
}

int CambForn(db::Connection& cn, const ContestoDitta& ditta, int codice, const db::Recordset& testata, const db::Recordset& riga,
             const QString& suffisso, const Denaro& newpraa, long oldCF, long newcf, Errore& errore) {
  const long numero = long(Numero(riga.Value(QStringLiteral("NUMERO"))));
  Sezione sect(QStringLiteral("Sect. CambForn() (%1)").arg(numero), errore);
  return sect.run([&] {
    const QString art = proposta::CatalogoArticoli(ditta);
    if (cn.DefaultDatabase().compare(art, Qt::CaseInsensitive) != 0)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CambForn"), QStringLiteral("The layers move on a connection of the article catalog."));
    const QString tipo = testo(testata.Value(QStringLiteral("TIPO_CAUS"))).toUpper();
    const QString lato = testo(testata.Value(QStringLiteral("CLFR_CAUS"))).toUpper();
    const bool ricarico = Numero(testata.Value(QStringLiteral("RICARSCON"))) != 0;
    // A cause without a stock effect: nothing moves.
    if (tipo == QLatin1String("P")) return 0;

    // Prices at the decimals the layers are priced at; the same price is the same amount there.
    const int decimali = std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali);
    const Denaro nuovo = newpraa.arrotondato(decimali);
    // Both sides are rounded: at 2 decimals 1.234 and 1.23 are one price, while 1.236 is another.
    const auto stessoPrezzo = [decimali](const Denaro& a, const Denaro& b) {
      return a.arrotondato(decimali) == b.arrotondato(decimali);
    };
    double f = Numero(riga.Value(QStringLiteral("QUANTITA")));
    Denaro vecchio = Denaro::DaValore(riga.Value(QStringLiteral("PREZZ_ACQU")));
    // In these cases the old price comes from PREZZ_VEND, taken as the amount of the whole line:
    // 30.00 for a quantity of 12 gives 2.50. It needs the quantity as the document states it, so
    // this must run before InTerminiStrato multiplies it. A zero quantity skips the division.
    if (ricarico || tipo == QLatin1String("C") || (tipo == QLatin1String("X") && lato == QLatin1String("F"))) {
      const Denaro pv = Denaro::DaValore(riga.Value(QStringLiteral("PREZZ_VEND")));
      vecchio = f != 0 ? pv.diviso(Fattore::Di(f)) : pv;
    }
    // The layers keep their currency value in single precision: it is compared as stored.
    const double valuta = double(float(Numero(riga.Value(QStringLiteral("VALUTA")))));
    InTerminiStrato(Numero(riga.Value(QStringLiteral("UNITA_MIS2"))), decimali, f, vecchio);
    const QString var = testo(riga.Value(QStringLiteral("VAR"))), var1 = testo(riga.Value(QStringLiteral("VAR1")));

    const QString tabella = TabellaDeposito(QStringLiteral("tbSituaz"), suffisso);
    const QString t = db::SafeName(art + QLatin1Char('.') + tabella);
    // `p` and `cond` grow together and serve both the lock and the read. An empty variant adds no
    // condition, so layers of every variant qualify; with only VAR1 filled, it takes $3.
    QVariantList p{qlonglong(numero), valuta};
    QString cond = QStringLiteral("NUMERO = $1 AND VALUTA = $2::real");
    if (!var.isEmpty()) {
      p.append(var);
      cond += QStringLiteral(" AND RTRIM(VAR) = $%1").arg(p.size());
    }
    if (!var1.isEmpty()) {
      p.append(var1);
      cond += QStringLiteral(" AND RTRIM(VAR1) = $%1").arg(p.size());
    }
    const auto strati = [&] {
      QVector<Strato> l;
      const db::Result r = cn.execute(
          QStringLiteral("SELECT SQZ, CODICE_CF, PREZZ_ACQU, QUANTITA, ORDINATO, IMPEGNATO FROM %1 WHERE %2 ORDER BY SQZ").arg(t, cond), p);
      for (int i = 0; i < r.rows(); ++i)
        l.append({long(r.value(i, 0).toLongLong()), long(Numero(r.value(i, 1))), Denaro::DaCella(r, i, 2), Numero(r.value(i, 3)),
                  Numero(r.value(i, 4)), Numero(r.value(i, 5))});
      return l;
    };
    // The column a move changes, by the cause.
    const bool carico = tipo == QLatin1String("C");
    const bool ordine = tipo == QLatin1String("X") && lato == QLatin1String("F");
    const bool impegno = tipo == QLatin1String("X") && lato == QLatin1String("C");
    const QString colonna = ordine ? QStringLiteral("ORDINATO") : impegno ? QStringLiteral("IMPEGNATO") : QStringLiteral("QUANTITA");
    QString rifMag = suffisso;
    long ordineDoc = long(Numero(testata.Value(QStringLiteral("NUMERO_DOC"))));
    const QVariant consegna = testata.Value(QStringLiteral("DATACONS"));
    // inside the move's own transaction: a failure undoes it whole
    const auto dettaglio = [&](long sqz, const QString& kind, double q) {
      // A fresh copy for each call: whatever CambiaDettaglio does to it, `lato` keeps its value
      // for the later calls.
      QString k = kind;
      CambiaDettaglio(ditta, rifMag, numero, sqz, k, ordineDoc, consegna, cn, q);
    };
    const auto vuoto = [&](long sqz) {
      const db::Result r = cn.execute(QStringLiteral("SELECT QUANTITA, ORDINATO, IMPEGNATO FROM %1 WHERE SQZ = $1").arg(t), {qlonglong(sqz)});
      // Read back from the table because the updates add in SQL and the list in memory still holds
      // the former amounts. A missing row is not reported as empty.
      return r.rows() > 0 && nulla(Numero(r.value(0, 0))) && nulla(Numero(r.value(0, 1))) && nulla(Numero(r.value(0, 2)));
    };
    const auto elimina = [&](long sqz) {
      dettaglio(sqz, lato.isEmpty() ? QStringLiteral("F") : lato, 0);
      cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(t), {qlonglong(sqz)});
    };

    db::Transaction tx(cn);
    // Every layer the move may touch, before any changes: one another workstation
    // holds stops the whole move.
    BloccaRighe(cn, art, tabella, {QStringLiteral("SQZ")}, cond, p);
    // Read only once the locks are held, so the amounts the choice rests on cannot change before
    // the update.
    QVector<Strato> l = strati();

    // The old layer: of the old supplier (or of none), at the old price when one has room.
    int scelto = -1, ricordato = -1;
    // A layer at the old price always beats one at another price, and the first with enough
    // available ends the search. With f = 24, a layer at another price may be remembered first;
    // one at the old price with 10 available then replaces it, and is used if no later one has 24.
    // The whole quantity leaves a single layer; it is never split.
    for (int i = 0; i < l.size(); ++i) {
      const Strato& s = l[i];
      if (s.cf > 0 && s.cf != oldCF) continue;
      if (stessoPrezzo(s.prezzo, vecchio)) {
        ricordato = i;
        if (s.quantita + s.ordinato - s.impegnato >= f) {
          scelto = i;
          break;
        }
      } else if (ricordato < 0) {
        const bool ultimo = i == l.size() - 1;
        const bool serve = codice == 6 ? s.impegnato >= f || ultimo : codice == 7 ? s.ordinato >= f || ultimo : true;
        if (serve) ricordato = i;
      }
    }
    if (scelto < 0) scelto = ricordato;
    if (scelto < 0) return 257;

    // A copy, since `l` is read again below once the layer is deleted.
    const Strato old = l[scelto];
    // Undoes what the posting did: for 24 pieces a load takes 24 off the old layer, while an
    // unload gives 24 back to it. `verso` is the opposite sign for the target.
    const double segno = carico || ordine || impegno ? -1 : 1;
    cn.execute(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + $1 WHERE SQZ = $2").arg(t, colonna), {segno * f, qlonglong(old.sqz)});
    if (ordine || impegno) dettaglio(old.sqz, lato, -f);
    if (vuoto(old.sqz)) {
      elimina(old.sqz);
      // Without this second read the search below could pick the deleted layer, and its update
      // would match no row.
      l = strati();
    }

    // The target layer: of the new supplier (or of none) at the new price, or a new one.
    long target = 0;
    // The lowest SQZ wins. A layer of no supplier found here becomes the new supplier's, as the
    // update below sets CODICE_CF.
    for (const Strato& s : l)
      if ((s.cf == 0 || s.cf == newcf) && stessoPrezzo(s.prezzo, nuovo)) {
        target = s.sqz;
        break;
      }
    if (target == 0) {
      // Only the keys go in here; the update that follows fills the price, currency and supplier
      // of new and existing layers alike, and its COALESCE counts a Null quantity as 0.
      target = long(cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO, VAR, VAR1) VALUES ($1, $2, $3) RETURNING SQZ").arg(t),
                               {qlonglong(numero), var, var1})
                        .value(0, 0)
                        .toLongLong());
    }
    const double verso = carico || ordine || impegno ? 1 : -1;
    cn.execute(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + $1, NUMERO = $2, DATA = morvo.data_iso($3, %3)::timestamp, "
                              "PREZZ_ACQU = $4, VALUTA = $5::real, CODICE_CF = $6 WHERE SQZ = $7")
                   .arg(t, colonna)
                   .arg(ditta.StileData),
               {verso * f, qlonglong(numero), ditta.DataLav, nuovo.perServer(), valuta, qlonglong(newcf), qlonglong(target)});
    if (tipo == QLatin1String("X")) dettaglio(target, lato, f);
    // The target can end empty as well: an unload of 24 onto a layer holding just 24 leaves
    // nothing to keep.
    if (vuoto(target)) elimina(target);

    // Stored with the same rounding as the layer's price, because CancArtt looks for the layer by
    // PREZZ_ORIG when the line is reversed.
    ScriviRiga(cn, riga, {{QStringLiteral("PREZZ_ORIG"), nuovo.perServer()}});
    tx.commit();
    return 0;
  });
}
