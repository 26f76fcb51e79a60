/*
 * Reads, edits, totals and fulfils the picking list of a job order, whose rows and notes live in
 * tables named after the year. Most functions take a connection and a Tabelle, the set of table
 * names built by TabelleDi; the small builders return SQL with its parameters and leave running it
 * to the caller. Editing functions open a transaction, lock what they touch and commit, so leaving
 * early writes nothing. CalcolaLista sums the list onto the job order's header and can spread
 * times and costs over its working rows. EvasLista checks the list, prepares a request and hands
 * it to GeneraDocumento, which makes the stock or supplier document.
 */
#include "joborders/engine/MdListaPrel.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdProdottoComm.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MovInvv.h"

using namespace morvo;

namespace listaprel {

namespace {
// Key columns handed to the locking and deleting helpers: list, note and working rows are held by
// SQZ, job order headers by NUMERO_DOC.
const QStringList kSqz{QStringLiteral("SQZ")};
const QStringList kDoc{QStringLiteral("NUMERO_DOC")};

QString nome(const QString& t) { return db::SafeName(t); }

// The leading number of a text, as the position column keeps it ("7", "7a" → 7).
double valoreIniziale(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\d+([.,]\\d+)?"));
  const auto m = re.match(s);
  if (!m.hasMatch()) return 0;
  QString v = m.captured(0).trimmed();
  v.replace(QLatin1Char(','), QLatin1Char('.'));
  return v.toDouble();
}

double tondo(double v, int dec) { return Arrotonda(v, dec).toDouble(); }

// The condition of the rows shown on the card: one job order and the chosen type.
QString righeMostrate(int tipo) { return tipo > 0 ? QStringLiteral("NUMERO_DOC = $1 AND CODICE_TLP = $2") : QStringLiteral("NUMERO_DOC = $1"); }
// Must stay in step with righeMostrate: the type is bound only when the condition has a $2, since
// PostgreSQL refuses a statement given more values than it has placeholders. A type of 0 or less
// means the rows of every type.
QVariantList parametriMostrate(long n, int tipo) {
  QVariantList p{qlonglong(n)};
  if (tipo > 0) p << tipo;
  return p;
}
}  // namespace

// The job order tables come from the commesse namespace; the two list tables are added with the
// year that call returned. The result is filled by position, so the order here must follow the
// fields of Tabelle.
Tabelle TabelleDi(const QString& anno) {
  const commesse::Tabelle c = commesse::TabelleDi(false, anno);  // refuses a year of another shape
  return {c.anno, c.testa, c.righe, QStringLiteral("tbLista") + c.anno, QStringLiteral("tbListaNote") + c.anno};
}

QString ColonneElenco(const QString& campiGriglia) { return commesse::ColonneElenco(campiGriglia); }

// The last argument tells the shared builder whether the caller gave no filter at all.
CondizioneSql Elenco(const QString& colonne, const Tabelle& t, const CondizioneSql& where, bool recenti) {
  return commesse::Elenco(colonne, t.testa, where, recenti, where.vuota());
}

CondizioneSql Record(const Tabelle& t, long numeroDoc) { return commesse::Record(t.testa, numeroDoc); }

CondizioneSql DelDocumento(long numeroDoc) { return {QStringLiteral("NUMERO_DOC = $1"), {qlonglong(numeroDoc)}}; }

// Turns a filter text such as "NUMERO_DOC = 12" into a condition with 12 as its parameter. A blank
// text is accepted and leaves `where` empty, meaning no filter; a text with no "=" or with
// something other than a whole number after it gives false, also with `where` empty.
bool CondizioneFiltro(const QString& filtro, CondizioneSql& where) {
  where = {};
  if (filtro.trimmed().isEmpty()) return true;
  // Only the key's value is taken from the text: it becomes a parameter.
  bool ok = false;
  // Takes everything after the first "=", so "A=1=2" leaves "1=2", which does not convert and is
  // refused.
  const qlonglong n = filtro.section(QLatin1Char('='), 1).trimmed().toLongLong(&ok);
  if (!ok) return false;
  where = DelDocumento(long(n));
  return true;
}

// Rows without a POSIZIONE1 come first, where PostgreSQL would by default put them last. SQZ
// breaks ties, so rows sharing a position keep a fixed order from one reading to the next.
CondizioneSql Righe(const Tabelle& t, long numeroDoc, int tipo, bool perPosizione) {
  return {QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
              .arg(nome(t.lista), righeMostrate(tipo), perPosizione ? QStringLiteral("POSIZIONE1 NULLS FIRST, SQZ") : QStringLiteral("SQZ")),
          parametriMostrate(numeroDoc, tipo)};
}

// Returns the columns of the list without any row, for a grid that needs its layout before a job
// order is chosen.
CondizioneSql RigheVuote(const Tabelle& t) { return {QStringLiteral("SELECT * FROM %1 WHERE false").arg(nome(t.lista)), {}}; }

CondizioneSql Tipi() { return {QStringLiteral("SELECT CODICE, XXX FROM tbTipoLP ORDER BY CODICE"), {}}; }

// Gives 0 for a blank or unknown description, which the row conditions read as "every type". When
// several types share a description the lowest code wins.
int CodiceTipo(db::Connection& cn, const QString& descrizione) {
  if (descrizione.trimmed().isEmpty()) return 0;
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE FROM tbTipoLP WHERE XXX = $1 ORDER BY CODICE LIMIT 1"), {descrizione});
  return r.rows() ? r.value(0, 0).toInt() : 0;
}

// Computes a quantity from the dimensions and the specific weight, falling back to the number of
// pieces when that gives nothing. With weight 7.85, dimensions 1000, 500 and 2 and `unita` 0, the
// volume 1000000 over 1000000 gives 7.85, and 3 pieces make 23.55.
double QuantitaRiga(double pezzi, double a, double b, double c, double pesoSp, int unita, int numDec) {
  // The first dimension is required: at 0 or less the volume is 0 and the result is the pieces,
  // whatever the other two hold. A missing second or third dimension counts as a factor of 1
  // instead.
  double v = a > 0 ? a : 0;
  if (b > 0) v *= b;
  if (c > 0) v *= c;
  double q = 0;
  if (pesoSp > 0) {
    // the divisors as the list has always had them: cm and dm are not the cube of mm
    const double div = unita == 1 ? 100000.0 : unita == 2 ? 10000.0 : 1000000.0;
    // The weight of one piece is rounded before it is multiplied, so the total is a multiple of
    // the rounded weight. Rounding the product instead would give different quantities: 0.333 at
    // two decimals for 3 pieces is 0.99 here, not 1.00.
    q = tondo(pesoSp * v / div, numDec);
    // With no pieces the weight of a single one stands as the quantity, instead of being
    // multiplied to 0.
    if (pezzi != 0) q *= pezzi;
  }
  // A weight that rounds to 0 ends here too and yields the pieces.
  return q == 0 ? pezzi : q;
}

// Multiplies in Denaro, not in binary floating point, and keeps the decimals asked for within what
// Denaro can hold: 2.5 at a unit cost of 3.20 gives 8.00 with two decimals.
Denaro TotaleRiga(double quantita, const Denaro& costoUnitario, int numDec) {
  return costoUnitario.per(Fattore::Di(quantita), std::clamp(numDec, 0, Denaro::kDecimali));
}

// ---- Row operations -------------------------------------------------------------

QString CampoColonna(int c) {
  // The position in this array is the grid's column number, so the names must stay in the order of
  // the column constants and cover all cColonne of them. An index outside the range gives an empty
  // name, which SalvaCella takes as a refusal.
  static const char* const nomi[] = {"CODICE1", "POSIZIONE", "PEZZI", "CODICE", "DESCRIZION", "AX",
                                     "BX",      "CX",        "QUANTITA", "UNITA_MIS1", "PREZZ_ACQU", "PREZZ_VEND"};
  return c >= 0 && c < cColonne ? QString::fromLatin1(nomi[c]) : QString();
}

// Saves one edited cell and brings the row's quantity and total up to date in the same statement.
// It returns false, before any transaction is opened, for an unknown column or an unusable number,
// and throws when the row no longer exists.
bool SalvaCella(db::Connection& cn, const Tabelle& t, qlonglong sqz, int colonna, const QString& testo, int unita, int numDec) {
  const QString campo = CampoColonna(colonna);
  if (campo.isEmpty()) return false;
  const bool numerica = colonna == cPezzi || colonna == cA || colonna == cB || colonna == cC || colonna == cQuantita ||
                        colonna == cCostoUnit || colonna == cTotale;
  QVariant valore;
  if (numerica) {
    QString n = testo.trimmed();
    // A cleared numeric cell is stored as 0, not refused.
    if (n.isEmpty()) n = QStringLiteral("0");
    // the user's decimal comma or point, thousands marks dropped
    n.remove(QLatin1Char(' '));
    // Points are dropped only when a comma is there to mark the decimals: "1.234,5" becomes
    // 1234.5, while "1.234" has no comma and is read as 1.234.
    if (n.contains(QLatin1Char(','))) {
      n.remove(QLatin1Char('.'));
      n.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = n.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) >= 1e15) return false;
    valore = v;
    // a unit cost is an amount: kept as the digits typed, not their binary neighbour
    if (colonna == cCostoUnit) {
      try {
        valore = Denaro::DaTesto(n).perServer();
      } catch (const MorvoError&) {
        valore = Denaro::DaValore(v).perServer();
      }
    }
  } else if (colonna == cPosizione) {
    // Texts are cut to a fixed length before saving: 3 characters for the position, 4 in capitals
    // for the unit and 50 for the description. The remaining text columns are passed on as typed.
    valore = testo.left(3);
  } else if (colonna == cUnita) {
    valore = testo.left(4).toUpper();
  } else if (colonna == cDescrizione) {
    valore = testo.left(50);
  } else {
    valore = testo;
  }
  db::Transaction tx(cn);
  // The lock comes before the reading, so the values the new total is computed from cannot be
  // changed by another workstation before the update.
  BloccaRighe(cn, cn.DefaultDatabase(), t.lista, kSqz, QStringLiteral("SQZ = $1"), {sqz});
  const QString lista = nome(t.lista);
  const db::Result r = cn.execute(QStringLiteral("SELECT COALESCE(PEZZI, 0), COALESCE(AX, 0), COALESCE(BX, 0), COALESCE(CX, 0), "
                                                 "COALESCE(PESOSP, 0), COALESCE(QUANTITA, 0), COALESCE(PREZZ_ACQU, 0) FROM %1 WHERE SQZ = $1")
                                      .arg(lista),
                                  {sqz});
  if (r.rows() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("SalvaCella"), QStringLiteral("The row was deleted by another workstation."));
  // The array follows the order of the SELECT: pieces, the three dimensions, specific weight,
  // quantity, unit cost. `pezzi` and `quantita` are references into it, so the switch below
  // changes the values used in the calculation.
  double v[7];
  for (int i = 0; i < 7; ++i) v[i] = r.value(0, i).toDouble();
  double& pezzi = v[0];
  double& quantita = v[5];
  // the unit cost is an amount: from the column's digits, or the cell as typed
  Denaro costo = Denaro::DaCella(r, 0, 6);
  switch (colonna) {
    case cPezzi: pezzi = valore.toDouble(); break;
    case cA: v[1] = valore.toDouble(); break;
    case cB: v[2] = valore.toDouble(); break;
    case cC: v[3] = valore.toDouble(); break;
    case cQuantita: quantita = valore.toDouble(); break;
    case cCostoUnit: costo = Denaro::DaValore(valore); break;
    default: break;
  }
  // Only a change of pieces or dimensions recomputes the quantity. A quantity typed by hand
  // therefore survives an edit of the unit cost, but is replaced the next time the pieces or a
  // dimension change.
  if (colonna == cPezzi || colonna == cA || colonna == cB || colonna == cC) quantita = QuantitaRiga(pezzi, v[1], v[2], v[3], v[4], unita, numDec);
  // the total always follows the quantity and the unit cost
  const Denaro totale = TotaleRiga(quantita, costo, numDec);
  // the quantity and the total are written once, as computed (a typed total gives way to
  // quantity times unit cost, a typed quantity is the one computed from)
  const bool propria = colonna != cQuantita && colonna != cTotale;
  const QString totali = QStringLiteral("QUANTITA = $2, PREZZ_VEND = round(CAST($3 AS numeric), 4)");
  // The edited column is named only when it is neither the quantity nor the total: PostgreSQL
  // refuses an UPDATE that assigns the same column twice. The other statement has no $4 and so
  // binds three values.
  if (propria)
    cn.execute(QStringLiteral("UPDATE %1 SET %2 = $4, %3 WHERE SQZ = $1").arg(lista, db::SafeColumn(campo), totali),
               {sqz, quantita, totale.perServer(), valore});
  else
    cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE SQZ = $1").arg(lista, totali), {sqz, quantita, totale.perServer()});
  tx.commit();
  return true;
}

// Adds a row and returns its key. With `dopoUltima` the new row continues the last one, taking
// over its CODICE1, RETE and PATHH and the position after it; otherwise these columns stay null.
qlonglong CreaRiga(db::Connection& cn, const Tabelle& t, const NuovaRiga& in) {
  db::Transaction tx(cn);
  const QString lista = nome(t.lista);
  QVariant disegno, rete, percorso, posizione;
  if (in.dopoUltima) {
    const db::Result u = cn.execute(QStringLiteral("SELECT CODICE1, RETE, PATHH, POSIZIONE FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ DESC LIMIT 1")
                                        .arg(lista),
                                    {qlonglong(in.numeroDoc)});
    // Nothing is carried over from a last row whose CODICE1 is blank, not even the position.
    if (u.rows() && !u.text(0, 0).trimmed().isEmpty()) {
      disegno = u.value(0, 0);
      rete = u.value(0, 1);
      percorso = u.value(0, 2);
      // The next position is the leading number plus one: after "7a" comes "8", and after a
      // position without a leading number comes "1". A blank position is left null, so unnumbered
      // lists stay unnumbered.
      if (!u.text(0, 3).trimmed().isEmpty())
        posizione = QString::number(valoreIniziale(u.text(0, 3)) + 1, 'g', 15).left(3);
    }
  }
  const qlonglong sqz = cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, UNITA_MIS11, CODICE_TLP, CODICE1, RETE, PATHH, POSIZIONE) "
                                                  "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING SQZ")
                                       .arg(lista),
                                   {qlonglong(in.numeroDoc), in.unita, in.tipo, disegno, rete, percorso, posizione})
                           .value(0, 0)
                           .toLongLong();
  tx.commit();
  return sqz;
}

// Tells whether work has already been recorded on a row: a non-zero ELAB or LAVORATO, or a
// TEMPOCNS1 above 0. Null counts as 0, and a row that no longer exists gives false.
bool RigaImpegnata(db::Connection& cn, const Tabelle& t, qlonglong sqz) {
  const db::Result r = cn.execute(QStringLiteral("SELECT COALESCE(ELAB, 0) <> 0 OR COALESCE(TEMPOCNS1, 0) > 0 OR COALESCE(LAVORATO, 0) <> 0 "
                                                 "FROM %1 WHERE SQZ = $1")
                                      .arg(nome(t.lista)),
                                  {sqz});
  return r.rows() && r.value(0, 0).toBool();
}

// Does not ask RigaImpegnata itself; a caller that wants to keep rows in use must check before
// calling.
void CancellaRiga(db::Connection& cn, const Tabelle& t, qlonglong sqz) {
  db::Transaction tx(cn);
  CancellaBloccate(cn, cn.DefaultDatabase(), t.lista, kSqz, QStringLiteral("SQZ = $1"), {sqz});
  tx.commit();
}

// Writes a single column as given. Unlike SalvaCella it neither converts the value nor recomputes
// quantity and total, so it does not suit columns those depend on.
void ImpostaRiga(db::Connection& cn, const Tabelle& t, qlonglong sqz, const QString& colonna, const QVariant& valore) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), t.lista, kSqz, QStringLiteral("SQZ = $1"), {sqz});
  cn.execute(QStringLiteral("UPDATE %1 SET %2 = $2 WHERE SQZ = $1").arg(nome(t.lista), db::SafeColumn(colonna)), {sqz, valore});
  tx.commit();
}

// Clears STMPREC on the rows of a job order. The SaltaBloccati condition narrows the update, so
// the number returned can be lower than the number of rows in the list.
int InvertiStampa(db::Connection& cn, const Tabelle& t, long numeroDoc) {
  db::Transaction tx(cn);
  const qlonglong n = cn.execute(QStringLiteral("UPDATE %1 SET STMPREC = 0 WHERE NUMERO_DOC = $1 AND %2")
                                     .arg(nome(t.lista), SaltaBloccati(cn.DefaultDatabase(), t.lista, kSqz)),
                                 {qlonglong(numeroDoc)})
                          .affected();
  tx.commit();
  return int(n);
}

// Appends a copy of the source list to the target, leaving the rows already there. Returns 0, or
// 145 when the source has no rows.
int DuplicaLista(db::Connection& cn, const Tabelle& t, long sorgente, long destinazione) {
  db::Transaction tx(cn);
  const QString lista = nome(t.lista);
  // the target job order is held for the copy, so that nobody edits its list meanwhile
  BloccaRighe(cn, cn.DefaultDatabase(), t.testa, kDoc, QStringLiteral("NUMERO_DOC = $1"), {qlonglong(destinazione)});
  // every column of the rows but the key, the job order and what a copy starts afresh
  static const QStringList azzerate{"SQZ", "NUMERO_DOC", "ELAB", "DISP", "LAVORATO", "ESCL", "TEMPOCNS1", "TEMPOCNS2", "TEMPOCNS3",
                                    "TEMPOCNS4", "COSTOCNS1", "COSTOCNS2", "COSTOCNS3", "COSTOCNS4"};
  // The columns are read from the catalog, so one added to the table later is copied without
  // touching this code, unless it is named among those that start afresh. The name is lowered
  // because PostgreSQL stores unquoted names in lower case.
  const db::Result c = cn.execute(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                                                 "AND table_name = lower($1) ORDER BY ordinal_position"),
                                  {t.lista});
  QStringList colonne;
  for (int i = 0; i < c.rows(); ++i)
    if (!azzerate.contains(c.text(i, 0), Qt::CaseInsensitive)) colonne << db::SafeColumn(c.text(i, 0));
  // The same list serves the INSERT and the SELECT, which keeps each value under its own column.
  // The fixed columns after it must match the twelve zeros in number.
  const QString elenco = colonne.join(QStringLiteral(", "));
  const qlonglong n =
      cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, %2, ELAB, DISP, LAVORATO, ESCL, TEMPOCNS1, TEMPOCNS2, TEMPOCNS3, TEMPOCNS4, "
                                "COSTOCNS1, COSTOCNS2, COSTOCNS3, COSTOCNS4) "
                                "SELECT $2, %2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ")
                     .arg(lista, elenco),
                 {qlonglong(sorgente), qlonglong(destinazione)})
          .affected();
  if (n == 0) return 145;  // rolled back: nothing to copy
  tx.commit();
  return 0;
}

// Hands the work to the job order module, with its table names rebuilt from the year, and commits
// so that whatever it wrote is kept.
qlonglong RecordNote(db::Connection& cn, const Tabelle& t, long numeroDoc) {
  db::Transaction tx(cn);
  const qlonglong sqz = commesse::RecordNote(cn, commesse::TabelleDi(false, t.anno), numeroDoc);
  tx.commit();
  return sqz;
}

// An empty text can mean an empty note or a missing row; the two are not told apart.
QString LeggiNote(db::Connection& cn, const Tabelle& t, qlonglong sqz) {
  const db::Result r = cn.execute(QStringLiteral("SELECT NOTE FROM %1 WHERE SQZ = $1").arg(nome(t.note)), {sqz});
  return r.rows() ? r.text(0, 0) : QString();
}

void ScriviNote(db::Connection& cn, const Tabelle& t, qlonglong sqz, const QString& testo) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), t.note, kSqz, QStringLiteral("SQZ = $1"), {sqz});
  cn.execute(QStringLiteral("UPDATE %1 SET NOTE = $2 WHERE SQZ = $1").arg(nome(t.note)), {sqz, testo});
  tx.commit();
}

// Opens no transaction, unlike the functions around it: the caller must hold one open for row
// locks to last beyond this call.
void BloccaLista(db::Connection& cn, const Tabelle& t, long numeroDoc) {
  BloccaRighe(cn, cn.DefaultDatabase(), t.lista, kSqz, QStringLiteral("NUMERO_DOC = $1"), {qlonglong(numeroDoc)});
}

// Deletes only the notes whose TIPO is null or blank; the others stay. Returns false when there
// are none to delete.
bool CancellaNote(db::Connection& cn, const Tabelle& t, long numeroDoc) {
  db::Transaction tx(cn);
  // One condition serves both the count and the deletion, so they cannot disagree on which notes
  // are meant.
  const QString dove = QStringLiteral("NUMERO_DOC = $1 AND COALESCE(btrim(TIPO), '') = ''");
  const int c = cn.execute(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(nome(t.note), dove), {qlonglong(numeroDoc)}).value(0, 0).toInt();
  if (c == 0) return false;
  CancellaBloccate(cn, cn.DefaultDatabase(), t.note, kSqz, dove, {qlonglong(numeroDoc)});
  tx.commit();
  return true;
}

// ---- Calculation ----------------------------------------------------------------

EsitoCalcolo CalcolaLista(db::Connection& cn, const Tabelle& t, const RichiestaCalcolo& in) {
  EsitoCalcolo out;
  db::Transaction tx(cn);
  const QString cat = cn.DefaultDatabase();
  const qlonglong n = in.numeroDoc;
  // A missing job order is refused with 5 and one with RUNDOC set with 67, before anything is
  // locked or written.
  const db::Result h = cn.execute(QStringLiteral("SELECT COALESCE(RUNDOC, 0) FROM %1 WHERE NUMERO_DOC = $1").arg(nome(t.testa)), {n});
  if (h.rows() == 0) {
    out.rifiuta(5);
    return out;
  }
  if (h.value(0, 0).toInt() != 0) {
    out.rifiuta(67);
    return out;
  }
  // the job order, then every working row: one held elsewhere refuses it all
  BloccaRighe(cn, cat, t.testa, kDoc, QStringLiteral("NUMERO_DOC = $1"), {n});
  // The working rows are held only when they are going to be rewritten.
  if (in.ricalcola) BloccaRighe(cn, cat, t.lavori, kSqz, QStringLiteral("NUMERO_DOC = $1"), {n});
  QString dove = righeMostrate(in.tipo);
  if (in.saltaEsclusi) dove += QStringLiteral(" AND COALESCE(ESCL, 0) = 0");
  const QVariantList p = parametriMostrate(n, in.tipo);
  // The summed value is chosen by `in.valore`: 1 the four recorded costs, 2 those costs plus the
  // row's total, anything else the row's total alone. Each term is wrapped in COALESCE because one
  // null would make the whole sum null.
  const QString costi = QStringLiteral("(COALESCE(COSTOCNS1, 0) + COALESCE(COSTOCNS2, 0) + COALESCE(COSTOCNS3, 0) + COALESCE(COSTOCNS4, 0))");
  const QString valore = in.valore == 1 ? costi : in.valore == 2 ? QStringLiteral("(COALESCE(PREZZ_VEND, 0) + %1)").arg(costi)
                                                                 : QStringLiteral("COALESCE(PREZZ_VEND, 0)");
  const QString lista = nome(t.lista);
  db::Batch b(cn);
  // A SCON_RICAR above 0 raises the row's value by that percentage: 200 at 10 counts as 220. Null,
  // 0 or negative rates leave it as it is.
  const int iTot = b.add(QStringLiteral("SELECT COALESCE(sum(CASE WHEN SCON_RICAR > 0 THEN v + CAST(SCON_RICAR AS numeric) * v / 100 ELSE v END), 0) "
                                        "FROM (SELECT %1::numeric AS v, SCON_RICAR FROM %2 WHERE %3) x")
                             .arg(valore, lista, dove),
                         p);
  if (in.ricalcola) {
    // Must come before the update that adds: without the reset each recalculation would pile the
    // times onto the previous ones. It clears every working row of the job order, even when only
    // one type of list row is summed afterwards.
    b.add(QStringLiteral("UPDATE %1 SET TEMPOCNS = 0, COSTOCNS = 0 WHERE NUMERO_DOC = $1").arg(nome(t.lavori)), {n});
    // each centre of each row whose code and time are both above 0, summed by centre
    // onto the first working row of that centre; a centre without one is passed over
    QStringList parti;
    // Each list row carries up to four centres in numbered columns; this makes one SELECT per
    // number, so they can be added up as plain rows.
    for (int i = 1; i <= 4; ++i)
      parti << QStringLiteral("SELECT CODCENTROC%1 AS c, TEMPOCNS%1 AS tm, COALESCE(COSTOCNS%1, 0) AS co FROM %2 WHERE %3 "
                              "AND CODCENTROC%1 > 0 AND TEMPOCNS%1 > 0")
                   .arg(i)
                   .arg(lista, dove);
    // If one list row has 2 hours at centre 5 and another 1.5, the working row of centre 5 with
    // the lowest SQZ receives 3.5. UNION ALL matters: a plain UNION would merge two entries with
    // equal centre, time and cost and lose one of them.
    b.add(QStringLiteral("UPDATE %1 w SET TEMPOCNS = COALESCE(w.TEMPOCNS, 0) + s.tm, COSTOCNS = COALESCE(w.COSTOCNS, 0) + s.co "
                         "FROM (SELECT c, sum(tm) AS tm, sum(co) AS co FROM (%2) u GROUP BY c) s, "
                         "(SELECT DISTINCT ON (CODCENTRO) CODCENTRO, SQZ FROM %1 WHERE NUMERO_DOC = $1 ORDER BY CODCENTRO, SQZ) f "
                         "WHERE f.CODCENTRO = s.c AND w.SQZ = f.SQZ")
              .arg(nome(t.lavori), parti.join(QStringLiteral(" UNION ALL "))),
          p);
  }
  const std::vector<db::Result> r = b.run();
  out.totale = Denaro::DaCella(r[size_t(iTot)], 0, 0);
  // The header receives the sum over the rows selected above, so with a type chosen or excluded
  // rows skipped it holds that partial total. The value is passed as text to keep the digits the
  // server computed.
  cn.execute(QStringLiteral("UPDATE %1 SET COSTOMEDIO = round(CAST($2 AS numeric), 4) WHERE NUMERO_DOC = $1").arg(nome(t.testa)),
             QVariantList{n, r[size_t(iTot)].text(0, 0)});
  tx.commit();
  return out;
}

// ---- Fulfilment -----------------------------------------------------------------

namespace {
// What distinguishes one kind of target document: its stock cause, the values for the header's
// cause columns, and whether the other party is a supplier.
struct Tipo {
  // 0 means no cause, and then no description is looked up.
  int causa;
  const char* tipoCaus;
  const char* clfr;
  bool cnt;
  const char* codice;
  // Turns on the supplier path in EvasLista: one supplier per document, with its data in the
  // header in place of the customer's.
  bool fornitore;
};
Tipo tipoDi(Destinazione d) {
  switch (d) {
    case Destinazione::Impegno: return {10, "X", "C", true, "2", false};
    case Destinazione::Scarico: return {11, "S", "", false, "2", false};
    case Destinazione::OrdineFornitore: return {9, "X", "F", true, "7", true};
    case Destinazione::RichiestaOfferta: return {0, "P", "", false, "4000", true};
  }
  // Reached only by a value outside the enumeration, which is treated as Impegno.
  return {10, "X", "C", true, "2", false};
}
}  // namespace

// Supplier orders and requests for quotation go to tables without a year; the other kinds use the
// movements table of the company's current year suffix.
QString TabellaDestinazione(Destinazione tipo, const QString& annoSfx) {
  switch (tipo) {
    case Destinazione::OrdineFornitore: return QStringLiteral("tbMovOF");
    case Destinazione::RichiestaOfferta: return QStringLiteral("tbMovRC");
    default: return QStringLiteral("tbMov") + annoSfx;
  }
}

// Orders and requests skip rows already processed, available or excluded, and requests also those
// with ELABROF set. The default case looks only at the exclusion, so a row already processed can
// be taken again.
QString SelezioneRighe(Destinazione tipo) {
  switch (tipo) {
    case Destinazione::OrdineFornitore:
      return QStringLiteral("NUMERO > 0 AND COALESCE(ELAB, 0) = 0 AND COALESCE(DISP, 0) = 0 AND COALESCE(ESCL, 0) = 0");
    case Destinazione::RichiestaOfferta:
      return QStringLiteral("NUMERO > 0 AND COALESCE(ELAB, 0) = 0 AND COALESCE(DISP, 0) = 0 AND COALESCE(ESCL, 0) = 0 AND COALESCE(ELABROF, 0) = 0");
    default: return QStringLiteral("NUMERO > 0 AND COALESCE(ESCL, 0) = 0");
  }
}

// Makes a document from the list, or adds to an existing one. Returns 0 with the document's
// numbers in `out`, or -1 with a refusal or an error there. The checks come first and only read;
// the writing is left to GeneraDocumento.
int EvasLista(db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, const RichiestaEvasione& in, EsitoEvasione& out) {
  out = {};
  Sezione sect(QStringLiteral("Sect. EvasLista()"), out.errore);
  return sect.run([&] {
    const qlonglong n = in.numeroDoc;
    const Tipo k = tipoDi(in.tipo);
    const QString commesse = db::CheckedCatalog(ditta.nomeCatalogo(Db::Commesse));
    const QString moviment = db::CheckedCatalog(ditta.nomeCatalogo(Db::Moviment));
    const QString varie = db::CheckedCatalog(ditta.nomeCatalogo(Db::Varie));
    const QString clienti = db::CheckedCatalog(ditta.nomeCatalogo(Db::Clienti));
    // Records the refusal with its text and returns -1, so that a check can end the function in
    // one statement.
    const auto rifiuta = [&](int m) {
      out.rifiuta(m, DizionMsg(m, ditta));
      return -1;
    };
    const db::Result h = cn.execute(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(nome(commesse + "." + t.testa)), {n});
    if (h.rows() == 0) return rifiuta(5);
    // Gives a null value for a column the header table does not have, instead of failing.
    const auto col = [&](const char* c) {
      const int i = h.column(QLatin1String(c));
      return i < 0 ? QVariant() : h.value(0, i);
    };
    if (col("CODICE_CF").toLongLong() == 0) return rifiuta(89);
    QString selezione = SelezioneRighe(in.tipo);
    QVariantList parametri;
    const QString lista = nome(commesse + "." + t.lista);
    db::Result fornitore;
    if (k.fornitore) {
      if (col("ORDINATO").toInt() != 0) return rifiuta(689);
      // the supplier of the first row still to order, in list order
      const db::Result f = cn.execute(QStringLiteral("SELECT COALESCE(CODICE_CF, 0) FROM %1 WHERE NUMERO_DOC = $1 AND %2 ORDER BY SQZ LIMIT 1")
                                          .arg(lista, selezione),
                                      {n});
      if (f.rows() == 0) return rifiuta(145);
      const qlonglong codice = f.value(0, 0).toLongLong();
      // Only the first eligible row decides: if it has no supplier the request is refused, even
      // when later rows have one.
      if (codice == 0) return rifiuta(290);
      fornitore = cn.execute(QStringLiteral("SELECT CODICE, NOMINATIVO, CODICE_PAG, PREZZ_LIST, INDIRIZZO, LOCALITA, PROVINCIA, CAP, PART_IVA, "
                                            "PERS_RIF, FAX, VAR1, ANNOTAZ, COSTOORA, COSTOTRASF FROM %1 WHERE CODICE = $1")
                                 .arg(nome(clienti + ".tbFornitori")),
                             {codice});
      if (fornitore.rows() == 0) return rifiuta(290);
      // One document covers one supplier: if the first eligible row belongs to 30 and a later one
      // to 45, only the rows of 30 are taken. $1 remains the job order's number, so `parametri`
      // holds just what follows it.
      selezione += QStringLiteral(" AND CODICE_CF = $2");
      parametri << codice;
    }
    // Matters mainly for the kinds without a supplier, which have not yet looked for an eligible
    // row.
    if (cn.execute(QStringLiteral("SELECT count(*) FROM %1 WHERE NUMERO_DOC = $1 AND %2").arg(lista, selezione), QVariantList{n} + parametri)
            .value(0, 0)
            .toInt() == 0)
      return rifiuta(145);

    const QString testaDst = TabellaDestinazione(in.tipo, ditta.AnnoSfx);
    const QString dst = nome(moviment + "." + testaDst);
    // an existing target: by its number (and suffix), or the latest one
    qlonglong esistente = 0;
    // `ultimo` wins over a number given with it. A blank suffix matches documents whose NUMEROBIS
    // is null or blank, and finding nothing is refused with 68.
    if (in.ultimo || in.numeroEsistente > 0) {
      db::Result e;
      if (!in.ultimo)
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 WHERE NUMERO_DOC = $1 AND COALESCE(btrim(NUMEROBIS), '') = $2 "
                                      "ORDER BY NUMERO DESC, NUMEROBIS DESC LIMIT 1")
                           .arg(dst),
                       {qlonglong(in.numeroEsistente), in.suffissoEsistente.trimmed()});
      else
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 ORDER BY NUMERO DESC, NUMEROBIS DESC LIMIT 1").arg(dst));
      if (e.rows() == 0) return rifiuta(68);
      esistente = e.value(0, 0).toLongLong();
    }
    // The party an existing document must belong to: the supplier for orders and requests,
    // otherwise the customer of the job order.
    const QVariant partner = k.fornitore ? fornitore.value(0, 0) : col("CODICE_CF");

    RichiestaGenerazione r;
    r.tabellaSorgente = t.testa;
    r.tabellaRigheSorgente = t.lista;
    r.selezioneRighe = selezione;
    r.parametriSelezione = parametri;
    r.numeroSorgente = int(n);
    r.chiamante = QStringLiteral("Liste Prelievo");
    r.tabellaDestinazione = testaDst;
    r.catalogoDocumenti = ditta.nomeCatalogo(Db::Commesse);
    r.catalogoDestinazione = ditta.nomeCatalogo(Db::Moviment);
    r.modo = in.secondaRiga ? 41 : 4;
    r.codice = QString::fromLatin1(k.codice);
    r.righeNota = in.note;
    r.didascaliaPezzi = in.didascaliaPezzi;
    r.destinazioneEsistente = esistente;
    if (esistente) {
      // under the target's lock: the right party, and not done (an unload may add to one)
      r.primaDelMovimento = [&, partner](LavoroGenerazione& w) {
        if (!w.testa || w.testa->Eof()) return 68;
        if (in.tipo != Destinazione::Scarico && w.testa->Value(QStringLiteral("CODICE_CF")).toLongLong() != partner.toLongLong()) return 68;
        if (in.tipo != Destinazione::Scarico && w.testa->Value(QStringLiteral("RUNDOC")).toInt() != 0) return 68;
        return 0;
      };
    } else {
      QVariantMap& c = r.testa;
      c["DATA"] = in.data;
      // Copies the conditions of the job order that its table actually has; copying a missing
      // column would put a null in the new header.
      for (const char* x : {"SCONTO", "SCONTO1", "FATTMAGG", "FATMLT", "ALIQCOD", "ALIQIVA", "PERC_IVA", "PERC_IND", "VALUTA", "CAMBIO", "NUMDEC",
                            "BOLLI", "NUMCOLLI", "PESO", "TARA", "SPEDIZIONE", "PORTO", "RESA", "TRASPMEZZ", "INCASSO", "VARIE", "SPEDIZ",
                            "IMBALLO", "FORZALIQ", "PCPART", "RITENUTA", "ESTERO", "GESTPART", "ABI", "CAB", "CEE", "CODCAUSINT", "CODCAUSRIT",
                            "ACCONTO", "ABBUONO", "CAPARRA", "DATACAP", "LINGUART", "BANCAINC", "PREZZ_LIST"})
        if (h.column(QLatin1String(x)) >= 0) c[QLatin1String(x)] = col(x);
      if (in.tipo != Destinazione::OrdineFornitore) c["RICARSCON"] = col("RICARSCON");
      if (col("DEPOSITO").toInt() > 0) c["DEPOSITO"] = col("DEPOSITO");
      c["CODICE_PAG"] = col("CODICE_PAG").isNull() ? QVariant(0) : col("CODICE_PAG");
      for (const char* x : {"TOTACQ", "TOTXXX", "TOTXXX1", "TOTIVA", "TOTIND"}) c[QLatin1String(x)] = 0;
      c["NOTE"] = (in.notaTesta + QString::number(n)).trimmed();
      c["CODICE_CAUS"] = k.causa;
      c["TIPO_CAUS"] = QString::fromLatin1(k.tipoCaus);
      c["CLFR_CAUS"] = QString::fromLatin1(k.clfr);
      if (k.cnt) c["CNT"] = 1;
      QString descCaus;
      if (k.causa > 0) {
        const db::Result d = cn.execute(QStringLiteral("SELECT DESC_CAUS FROM %1 WHERE CODICE_CAUS = $1").arg(nome(varie + ".tbCausaliMg")), {k.causa});
        if (d.rows()) descCaus = d.text(0, 0);
      }
      c["DESC_CAUS"] = descCaus;
      if (in.tipo == Destinazione::Impegno) {
        c["CODICE_CF"] = col("CODICE_CF");
        c["NOMIN_CF"] = col("NOMIN_CF");
      }
      // Runs after the copy from the job order on purpose: the supplier's price list replaces the
      // customer's one set above. Moved earlier, it would be overwritten.
      if (k.fornitore) {
        const auto fv = [&](const char* x) { return fornitore.value(0, fornitore.column(QLatin1String(x))); };
        c["CODICE_CF"] = fv("CODICE");
        c["NOMIN_CF"] = fv("NOMINATIVO");
        c["PREZZ_LIST"] = fv("PREZZ_LIST");
        c["DATACONS"] = in.data;
        const struct {
          const char *a, *da;
        } m[] = {{"INDIRIZ_CF", "INDIRIZZO"}, {"LOCALIT_CF", "LOCALITA"}, {"PROVINC_CF", "PROVINCIA"}, {"CAP_CF", "CAP"},
                 {"PARTIVA_CF", "PART_IVA"},  {"PERS_RIF", "PERS_RIF"},   {"FAX", "FAX"},                {"VAR1", "VAR1"},
                 {"ANNOTAZ", "ANNOTAZ"},      {"COSTOORA", "COSTOORA"},   {"COSTOTRASF", "COSTOTRASF"}};
        for (const auto& x : m) c[QLatin1String(x.a)] = fv(x.da);
        const db::Result pg = cn.execute(QStringLiteral("SELECT TIPO FROM %1 WHERE CODICE_PAG = $1").arg(nome(varie + ".tbPagam")), {fv("CODICE_PAG")});
        if (pg.rows()) c["TIPO"] = pg.value(0, 0);
      }
      // only the columns the target table has
      const db::Result cc = cn.execute(QStringLiteral("SELECT upper(column_name) FROM information_schema.columns WHERE table_schema = lower($1) "
                                                      "AND table_name = lower($2)"),
                                       {moviment, testaDst});
      QStringList esistenti;
      for (int i = 0; i < cc.rows(); ++i) esistenti << cc.text(i, 0);
      for (auto it = c.begin(); it != c.end();)
        it = esistenti.contains(it.key().toUpper()) ? std::next(it) : c.erase(it);
    }
    EsitoGenerazione g;
    const int e = GeneraDocumento(cn, ditta, r, g);
    // Warnings are collected before the outcome is examined, so the caller gets them even when the
    // generation fails.
    out.avvisi = g.movinvv.avvisi + g.avvisi;
    if (e != 0) {
      if (g.rifiuto) out.rifiuta(g.rifiuto, DizionMsg(g.rifiuto, ditta));
      if (g.errore.presente()) out.errore = g.errore;
      return -1;
    }
    out.numeroDoc = g.numeroDoc;
    out.numero = g.numero;
    out.righe = g.movinvv.righe;
    return 0;
  });
}

}  // namespace listaprel
