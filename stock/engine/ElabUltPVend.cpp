/*
 * Keeps a short history in tbUltVend of the prices at which each customer bought each article,
 * either overwriting the newest row or adding one and trimming the oldest. Both recording
 * functions end in scrivi, which builds the columns, locks the customer and article pair, writes
 * and commits in one transaction. ElabUltPVend writes whatever it is given in the mode asked for,
 * while UltPVendRiga first filters by caller and price and adds a row only when the price has
 * changed. The pair must be locked before its last price is read, or two workstations could both
 * record the same change. TipoDocUltPVend stands apart and only supplies a document label.
 */
#include "stock/engine/ElabUltPVend.h"

#include "core/engine/MdLock.h"
#include "core/engine/MdDiz.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/PropostaPrezzo.h"

#include <algorithm>
#include <optional>

using namespace morvo;
using proposta::Codice;
using proposta::Numero;
using proposta::Vuoto;

namespace {

// How many rows an addition leaves for one customer and article, the new one included.
constexpr int kKept = 5;

// The price decimals as an amount can be rounded to.
int decimaliPrezzo(const ContestoDitta& ditta) { return std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali); }

// A date text "ddmmyy" as "dd-mm-yy" (the format "0#-##-##" of its digits).
QString dataTrattini(const QVariant& v) {
  QString digits;
  for (const QChar c : v.toString())
    if (c.isDigit()) digits.append(c);
  if (digits.isEmpty()) return QString();
  // A number loses its leading zero, so short texts are padded: "50324" becomes "050324" and then
  // "05-03-24". A text without digits has already returned empty.
  if (digits.size() < 6) digits = QString(6 - digits.size(), QLatin1Char('0')) + digits;
  return digits.left(digits.size() - 4) + QLatin1Char('-') + digits.mid(digits.size() - 4, 2) + QLatin1Char('-') +
         digits.right(2);
}

// The columns of the row, in the order the rule lists them, and their values.
void colonne(const ContestoDitta& ditta, const UltPVend& v, const db::Recordset& testata, const db::Recordset* riga,
             const db::Recordset& articolo, QStringList& cols, QVariantList& vals) {
  // `cols` and `vals` stay parallel, because scrivi numbers the placeholders by position. A column
  // left out keeps its former value when a row is updated.
  const int fatMlt = ditta.CnfNoFatMlt;
  const auto put = [&](const char* c, const QVariant& value) {
    cols.append(QLatin1String(c));
    vals.append(value);
  };
  put("NUMERO", articolo.Value(QStringLiteral("NUMERO")));
  put("CODICE_CF", qlonglong(Numero(v.cliente)));
  put("PREZZ_LIST", v.listino.arrotondato(decimaliPrezzo(ditta)).perServer());
  put("SCON_RICAR", double(v.sconRicar));
  // Only an empty discount is left out; a 0 that was entered is written. FATMLT1 below differs:
  // there a 0 is skipped too.
  if (!Vuoto(v.sconto1)) put("SCONTO1", Numero(v.sconto1));
  if (!Vuoto(v.sconto2)) put("SCONTO2", Numero(v.sconto2));
  if (!Vuoto(v.fatMlt1) && Numero(v.fatMlt1) != 0 && (fatMlt == 1 || fatMlt == 4 || fatMlt == 6))
    put("FATMLT1", Numero(v.fatMlt1));
  // In these two modes the factors come from the article's own row instead of `v`; modes outside
  // both tests write no factor at all.
  if (fatMlt == 2 || fatMlt == 3) {
    put("FATMLT1", articolo.Value(QStringLiteral("VALORE1")));
    put("FATMLT2", articolo.Value(QStringLiteral("VALORE2")));
    put("FATMLT3", articolo.Value(QStringLiteral("PESONETTO")));
  }
  // Stored unrounded, unlike PREZZ_LIST, which is why scrivi rounds both sides when it compares
  // net prices.
  put("PREZZ_VEND", v.netto.perServer());
  put("PREZZ_ORIG", v.riferimento.perServer());
  put("RICARSCON", v.ricarScon ? 1 : 0);
  // Fulfilment gives the date in the note.
  put("DATA", v.tipoDoc == DizionMsg(1527, ditta) ? dataTrattini(v.nota) : dataTrattini(testata.Value(QStringLiteral("DATA"))));
  put("QUANTITA", v.quantita);
  // The text put in place of a missing dictionary message is not worth recording, so the column is
  // omitted; other labels are cut to 10 characters.
  if (!v.tipoDoc.startsWith(QLatin1String(">Messagge not found - Ref."))) put("TIPODOC", v.tipoDoc.left(10));
  // `colonnaNumero` names the header column that holds the document's number; when it is blank,
  // NUMDOC is not written.
  if (!v.colonnaNumero.trimmed().isEmpty())
    put("NUMDOC", qlonglong(Numero(testata.Value(v.colonnaNumero.trimmed()))));
  put("CODICE_PAG", testata.Value(QStringLiteral("CODICE_PAG")));
  put("VALUTA", testata.Value(QStringLiteral("VALUTA")).toString().left(10));
  put("CAMBIO", testata.Value(QStringLiteral("CAMBIO")));
  put("CODICE1", v.codice1);
  put("NOTE", v.nota);
  // `riga` may be null. The two variant columns are listed even then, so an update does not leave
  // the previous sale's variant in the row.
  put("VAR", riga ? riga->Value(QStringLiteral("VAR")) : QVariant(QString()));
  put("VAR1", riga ? riga->Value(QStringLiteral("VAR1")) : QVariant(QString()));
  put("OPERATORE", ditta.NomUtente.trimmed());
}

// A statement on the company's tbUltVend (%T), whatever the catalog of the
// operation's connection.
db::Result esegui(db::Connection& cn, const ContestoDitta& ditta, QString sql, const QVariantList& params) {
  // Every %T is replaced, as the trimming statement names the table twice. The marker is not a
  // number, so the callers' arg() calls pass over it.
  sql.replace(QStringLiteral("%T"), proposta::TabellaArticoli(ditta, QStringLiteral("tbUltVend")));
  return cn.execute(sql, params);
}

// Waits for the other workstation recording for the same customer and article (as
// long as a lock wait lasts), then holds them until the transaction ends.
void bloccaCoppia(db::Connection& cn, const ContestoDitta& ditta, const QVariant& cliente, const QVariant& numero) {
  const QString table = db::CheckedTableName(db::CheckedCatalog(proposta::CatalogoArticoli(ditta)) + QStringLiteral(".tbUltVend"));
  // The lock is on a text, not on a row, so it also works for a pair that has no row yet. The
  // separator keeps customer 1 with article 23 apart from customer 12 with article 3.
  AttendiBlocco(cn, table, QStringLiteral("CF:%1|%2").arg(qlonglong(Numero(cliente))).arg(numero.toString()));
}

// The net price of the newest row of the pair, read by its digits; none when there is no row.
std::optional<Denaro> ultimoPrezzo(db::Connection& cn, const ContestoDitta& ditta, const QVariant& cliente, const QVariant& numero) {
  const db::Result r = esegui(cn, ditta, QStringLiteral("SELECT PREZZ_VEND FROM %T WHERE CODICE_CF = $1 AND NUMERO = $2 "
                                                 "ORDER BY SSMA_TimeStamp DESC LIMIT 1"),
                                  {qlonglong(Numero(cliente)), numero});
  // No row differs from a price of zero: without a row scrivi has nothing to compare and writes.
  if (r.rows() == 0) return std::nullopt;
  return Denaro::DaCella(r, 0, 0);
}

// 1 written, 0 not (same price), throws on failure.
int scrivi(db::Connection& cn, const ContestoDitta& ditta, int modo, const UltPVend& v, const db::Recordset& testata,
           const db::Recordset* riga, const db::Recordset& articolo, bool soloSeNuovo) {
  const QString catalogo = proposta::CatalogoArticoli(ditta);
  const QVariant numero = articolo.Value(QStringLiteral("NUMERO"));
  const qlonglong cliente = qlonglong(Numero(v.cliente));
  QStringList cols;
  QVariantList vals;
  // Built before the transaction opens, so a failure while reading the fields happens with no lock
  // held.
  colonne(ditta, v, testata, riga, articolo, cols, vals);
  db::Transaction tx(cn);
  bloccaCoppia(cn, ditta, v.cliente, numero);
  if (soloSeNuovo) {
    const std::optional<Denaro> last = ultimoPrezzo(cn, ditta, v.cliente, numero);
    // At 2 decimals a last price of 10.004 equals a new 10.00 and nothing is recorded, while
    // 10.006 counts as 10.01 and is. Returning here leaves the transaction uncommitted, with
    // nothing written in it.
    if (last && last->arrotondato(decimaliPrezzo(ditta)) == v.netto.arrotondato(decimaliPrezzo(ditta))) return 0;
  }
  // Mode 1 overwrites the pair's newest row and fails when there is none; any other value adds a
  // row.
  if (modo == 1) {
    const db::Result r = esegui(cn, ditta, QStringLiteral("SELECT SQZ FROM %T WHERE CODICE_CF = $1 AND NUMERO = $2 "
                                                   "ORDER BY SSMA_TimeStamp DESC LIMIT 1"),
                                    {cliente, numero});
    if (r.rows() == 0)
      throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    const QVariant sqz = r.value(0, 0);
    BloccaRighe(cn, catalogo, QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"),
                {sqz});
    QStringList set;
    for (int i = 0; i < cols.size(); ++i) set.append(QStringLiteral("%1 = $%2").arg(cols[i]).arg(i + 1));
    // Appended only after the SET list is numbered, so the key takes the next placeholder: after
    // 20 columns it is $21.
    vals.append(sqz);
    esegui(cn, ditta, QStringLiteral("UPDATE %T SET %1 WHERE SQZ = $%2").arg(set.join(QStringLiteral(", "))).arg(vals.size()),
               vals);
  } else {
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks.append(QStringLiteral("$%1").arg(i + 1));
    esegui(cn, ditta, QStringLiteral("INSERT INTO %T (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")),
                                                                         marks.join(QStringLiteral(", "))),
               vals);
    // Rows another workstation holds stay until the next addition.
    esegui(cn, ditta, QStringLiteral("DELETE FROM %T WHERE SQZ IN (SELECT SQZ FROM %T WHERE CODICE_CF = $1 "
                              "AND NUMERO = $2 ORDER BY SSMA_TimeStamp DESC, SQZ DESC OFFSET $3) AND %1")
                   .arg(SaltaBloccati(catalogo, QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")})),
               {cliente, numero, kKept});
  }
  tx.commit();
  return 1;
}

}  // namespace

int ElabUltPVend(db::Connection& cn, const ContestoDitta& ditta, int modo, const UltPVend& v, const db::Recordset& testata,
                 const db::Recordset* riga, const db::Recordset& articolo, Errore& errore) {
  Sezione es(QStringLiteral("Sect. ElabUltPVend()"), errore);
  return es.run([&] {
    // The last argument turns the price comparison off, so an unchanged price is written too;
    // scrivi's result is dropped, and 0 here means done.
    scrivi(cn, ditta, modo, v, testata, riga, articolo, false);
    return 0;
  });
}

int UltPVendRiga(db::Connection& cn, const ContestoDitta& ditta, const QString& codice, bool strumentoAttivo,
                 const UltPVend& v, const db::Recordset& testata, const db::Recordset* riga, const db::Recordset& articolo,
                 Errore& errore) {
  const int code = Codice(codice);
  if (code == 38 && ditta.CnfAutoFatt) return 0;
  if (!strumentoAttivo) return 0;
  // Tested after rounding: at 2 decimals a net of 0.004 is 0.00 and is not recorded, nor is a
  // negative one.
  if (!(v.netto.arrotondato(decimaliPrezzo(ditta)) > Denaro())) return 0;
  if (code == 5 || code == 6 || code == 36 || code == 37 || code == 602) return 0;
  int written = 0;
  Sezione es(QStringLiteral("Sect. ElabUltPVend()"), errore);
  const int r = es.run([&] {
    // The result leaves through `written` because the value of run() tells only success or
    // failure. That gives the caller three answers: 1 recorded, 0 skipped, -1 failed.
    written = scrivi(cn, ditta, 2, v, testata, riga, articolo, true);
    return 0;
  });
  return r != 0 ? -1 : written;
}

QString TipoDocUltPVend(const ContestoDitta& ditta, const QString& codice) {
  int n = 0;
  switch (Codice(codice)) {
    case 10: n = 1283; break;
    case 12: n = 946; break;
    case 13: n = 1284; break;
    case 33: n = 1329; break;
    // Other callers have no label, and return before the dictionary is consulted.
    default: return QString();
  }
  const QString t = DizionMsg(n, ditta);
  // Drops the last three characters of the message. The qMax matters for shorter texts: left()
  // with a negative length would return the whole text instead of an empty one.
  return t.left(qMax(0, t.size() - 3)).trimmed();
}
