/*
 * Assembles the statements of the production sheet window and carries out its writes on tbSdPrd
 * and tbSdPrdd. Functions returning a CondizioneSql only build text and numbered values; those
 * taking a connection run at once. A search condition numbers its values from $1 and can be put in
 * ElencoSP::filtro, where QueryElencoSP renumbers it behind the article's value. Lines are read
 * back by SQZ, so whatever adds several lines must insert them in the wanted order. The writes
 * that open a transaction here commit last, so an exception or an early return before that keeps
 * nothing.
 */
#include "engineering/engine/MdSchedeProd.h"

#include <QLocale>
#include <QStringList>

#include "articles/engine/MdSatellitiArt.h"
#include "core/engine/MdLock.h"
#include "engineering/engine/MdCalcoloSP.h"
#include "lookup/engine/Condizione.h"
#include "parties/engine/MdElenchi.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// Every column of a sheet but its number, and of a line but its key and sheet: what a
// copy copies.
const QString kColonneTesta = QStringLiteral(
    "DATA, DATASP, NUMERO, CODICE, DESCRIZION, CODICE_CF, OPERATORE, CONFIRM, VISTO, ESCL, SPPR, LOTTO, LOTTOFRZ, QTADIV, "
    "AX, BX, CX, CODICE_MAT, PESO, INCRMAT, COSTOMAT, VERNIC, COLOR, COLOR1, COSTOCOL, COSTOCOL1, COSTOVER, COSTO1, COSTO2, "
    "TOTPARZ, INCRTOT, INCRTOT1, TOTXXX, TOTCONC1, TOTCONC, NOTE");
// This list and the head's serve as both the target and the source columns of the copy, which
// keeps the two sides in step. A column added to either table is not copied until it is named
// here.
const QString kColonneRiga = QStringLiteral(
    "CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, ESCL, QUANT_CC, QUANT_SETUP, TOTXXX, ORD, FI");

// A condition's "$n" placeholders moved up by `by`.
QString spostaParametri(const QString& sql, int by) {
  // With nothing numbered ahead of the condition its placeholders are already right.
  if (by == 0) return sql;
  QString out;
  out.reserve(sql.size() + 8);
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql.at(i);
    // A "$" counts as a placeholder only when a digit follows; the whole run of digits is then
    // read as one number, so with `by` 1 "$12" becomes "$13" and not "$22".
    if (c == QLatin1Char('$') && i + 1 < sql.size() && sql.at(i + 1).isDigit()) {
      qsizetype j = i + 1;
      while (j < sql.size() && sql.at(j).isDigit()) ++j;
      // The result goes to a separate string, so a number already moved is not met again: with
      // `by` 1, "A = $1 OR B = $2" becomes "A = $2 OR B = $3".
      out += QLatin1Char('$') + QString::number(sql.mid(i + 1, j - i - 1).toInt() + by);
      // Stops on the last digit, because the loop's own increment steps past it.
      i = j - 1;
      continue;
    }
    out += c;
  }
  return out;
}

// Gives Null for text that is not a whole number, such as "", "12a" or "12.5", so that a typed 0
// stays distinct from an unusable entry.
QVariant numero(const QString& testo) {
  bool ok = false;
  const qlonglong n = testo.trimmed().toLongLong(&ok);
  return ok ? QVariant(n) : QVariant();
}

}  // namespace

CondizioneSql QueryElencoSP(const ElencoSP& e, const QString& altri) {
  CondizioneSql q;
  QStringList where;
  if (e.articolo > 0) {
    // The article must be added first: its condition is fixed as $1, and the filter below is
    // shifted by the number of values already present.
    q.params << e.articolo;
    where << QStringLiteral("NUMERO = $1");
  }
  if (!e.filtro.vuota()) {
    where << QLatin1Char('(') + spostaParametri(e.filtro.sql, int(q.params.size())) + QLatin1Char(')');
    // Values follow in the order of the shifted placeholders: with an article, the filter's $1 has
    // become $2 and its first value is the second in the list. The parentheses around the filter
    // keep an OR inside it from escaping the article's condition.
    q.params << e.filtro.params;
  }
  // `altri` is appended as it stands, so it must bring its own leading comma.
  q.sql = QStringLiteral("SELECT ") + e.campi + altri + QStringLiteral(" FROM tbSdPrd");
  if (!where.isEmpty()) q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  // The order by number wins over `perDescrizione` when both are set. The other two orders end
  // with NUMERO_DOC, so sheets equal in all else keep a fixed sequence.
  if (e.perNumero)
    q.sql += QStringLiteral(" ORDER BY NUMERO_DOC");
  else
    q.sql += e.perDescrizione ? QStringLiteral(" ORDER BY DESCRIZION, CODICE_CF, CONFIRM DESC, LOTTO, DATA, NUMERO_DOC")
                              : QStringLiteral(" ORDER BY CODICE, CODICE_CF, CONFIRM DESC, LOTTO, DATA, NUMERO_DOC");
  // The limit applies after the sort, so the quick list is the top of the full one and not an
  // arbitrary 26 rows.
  if (e.rapido) q.sql += QStringLiteral(" LIMIT 26");
  return q;
}

CondizioneSql RicercaSP(CampoRicercaSP campo, const QString& testo) {
  const QString t = testo.trimmed();
  // A blank box gives an empty condition, which restricts nothing; this is the opposite of the
  // "false" below, which empties the list.
  if (t.isEmpty()) return {};
  switch (campo) {
    case CampoRicercaSP::Numero:
    case CampoRicercaSP::Cliente: {
      const QVariant n = numero(t);
      if (n.isNull()) return {QStringLiteral("false"), {}};
      return {campo == CampoRicercaSP::Numero ? QStringLiteral("NUMERO_DOC = $1") : QStringLiteral("CODICE_CF = $1"), {n}};
    }
    case CampoRicercaSP::Codice:
      return {ComeRicerca(QStringLiteral("CODICE"), QStringLiteral("$1")), {InizioLike(t)}};
    case CampoRicercaSP::Descrizione:
      return {ComeRicerca(QStringLiteral("DESCRIZION"), QStringLiteral("$1")), {InizioLike(t)}};
  }
  return {};
}

CondizioneSql CondizioneSchedeProd(const CondizioniSP& c) {
  Condizione parti;
  CondizioneSql q;
  // Each part asks for its placeholder only when it is used, so the numbers have no gaps: a
  // customer and a centre without a material give $1 and $2.
  if (c.cliente > 0) parti << QStringLiteral("CODICE_CF = ") + q.parametro(c.cliente);
  // Null alone switches this part off; a material of 0 is searched for, unlike a customer or
  // centre of 0.
  if (!c.materiale.isNull()) parti << QStringLiteral("CODICE_MAT = ") + q.parametro(c.materiale.toLongLong());
  if (!c.colore.trimmed().isEmpty()) parti << Condizione::Prefisso(QStringLiteral("COLOR"), c.colore.trimmed());
  // A subquery and not a join, so a sheet with several lines of the same centre appears once.
  if (c.centro > 0) parti << QStringLiteral("NUMERO_DOC IN (SELECT NUMERO_DOC FROM tbSdPrdd WHERE CODICE_CC = ") + q.parametro(c.centro) + QLatin1Char(')');
  if (c.totaleConcordato) parti << QStringLiteral("TOTCONC1 = 1");
  q.sql = parti.Testo();
  return q;
}

CondizioneSql RigaSchedaProd(qlonglong numeroDoc) { return RigaSola(QStringLiteral("tbSdPrd"), QStringLiteral("NUMERO_DOC"), numeroDoc); }

CondizioneSql RigheSchedaProd(qlonglong numeroDoc) {
  return {QStringLiteral("SELECT * FROM tbSdPrdd WHERE NUMERO_DOC = $1 ORDER BY SQZ"), {numeroDoc}};
}

// Selects from the same table with the same columns as RigheSchedaProd, so a control filled with
// it already has the layout of the real lines.
CondizioneSql NessunaRigaSP() { return {QStringLiteral("SELECT * FROM tbSdPrdd WHERE false"), {}}; }

CondizioneSql MaterialiSP(bool soloAttivi) {
  return {soloAttivi ? QStringLiteral("SELECT * FROM tbMateriali WHERE DISATT = 0 ORDER BY XXX, CODICE")
                     : QStringLiteral("SELECT * FROM tbMateriali ORDER BY XXX, CODICE"),
          {}};
}

CondizioneSql CentriPerRigheSP() {
  return {QStringLiteral("SELECT CODICE, DESCRIZION, UNITA_MIS1, COSTOL1 FROM tbCC ORDER BY DESCRIZION, CODICE"), {}};
}

QVariant NomeClienteSP(db::Connection& cn, qlonglong cliente) {
  // Codes of zero or less mean no customer and are answered without a query.
  if (cliente <= 0) return QVariant();
  const db::Result r = cn.execute(QStringLiteral("SELECT NOMINATIVO FROM tbClienti WHERE CODICE = $1"), {cliente});
  // A missing customer and a customer whose name is Null give the same answer.
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

QVariant DescrizioneArticoloSP(db::Connection& cn, qlonglong numero) {
  if (numero <= 0) return QVariant();
  const db::Result r = cn.execute(QStringLiteral("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1"), {numero});
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

std::optional<PresetSP> PresetIncrementoSP(db::Connection& cn, qlonglong cliente, double lotto, double qtaDiv, qlonglong materiale) {
  // Batch and divisor must equal the preset's exactly; there is no nearest match. A DATA2 that is
  // Null, empty or only spaces counts as still current.
  QString sql = QStringLiteral(
      "SELECT LOTTOFRZ, CODICE_MAT, INCRMAT, INCRTOT FROM tbSdPrdIncr WHERE CODICE_CF = $1 AND LOTTO = $2 AND QTADIV = $3 "
      "AND COALESCE(TRIM(DATA2), '') = ''");
  // The fourth value is added only together with the text that uses $4, since the values must
  // match the placeholders. Without a material no such restriction applies, and presets of
  // whatever material compete.
  QVariantList p{cliente, lotto, qtaDiv};
  if (materiale > 0) {
    sql += QStringLiteral(" AND (COALESCE(CODICE_MAT, 0) = 0 OR CODICE_MAT = $4)");
    p << materiale;
  }
  // Several current presets: the material's own before the general one, then the first entered.
  sql += QStringLiteral(" ORDER BY (COALESCE(CODICE_MAT, 0) > 0) DESC, SQZ LIMIT 1");
  // False sorts before true, so DESC puts presets naming a material first: for material 7, its own
  // preset with SQZ 9 beats a general one with SQZ 2.
  const db::Result r = cn.execute(sql, p);
  // Having no preset is kept apart from a preset whose increments are all 0. Null columns of a
  // found row are read as 0.
  if (r.rows() == 0) return std::nullopt;
  PresetSP s;
  s.lottoFrz = r.value(0, 0).toInt() != 0;
  s.materiale = r.value(0, 1).toLongLong();
  s.incrMat = r.value(0, 2).toDouble();
  s.incrTot = r.value(0, 3).toDouble();
  return s;
}

qlonglong NuovaSchedaProd(db::Connection& cn, const NuovaSchedaSP& n) {
  db::Transaction tx(cn);
  const qlonglong key =
      cn.execute(QStringLiteral("INSERT INTO tbSdPrd (CONFIRM, NUMERO, CODICE, DESCRIZION, DATA, OPERATORE, LOTTOFRZ, LOTTO) "
                                "VALUES (1, $1, $2, $3, $4, $5, 1, 1) RETURNING NUMERO_DOC"),
                 {n.articolo, n.codice.trimmed(), n.descrizione.trimmed(), n.dataLav, n.operatore.trimmed()})
          .value(0, 0)
          .toLongLong();
  tx.commit();
  return key;
}

qlonglong DuplicaSchedaProd(db::Connection& cn, qlonglong numeroDoc, const QString& operatore, const QString& dataLav) {
  db::Transaction tx(cn);
  QString testa = kColonneTesta;
  // DATA and OPERATORE are given by hand in the INSERT, and PostgreSQL refuses a column named
  // twice. The comma and space in the search text matter: "DATA, " does not match inside "DATASP,
  // ".
  testa.replace(QStringLiteral("DATA, "), QString()).replace(QStringLiteral("OPERATORE, "), QString());
  // Both occurrences of %1 receive the same list. $1 is the sheet copied, $2 and $3 are the new
  // date and operator, in the order of the two columns named first.
  const db::Result h = cn.execute(QStringLiteral("INSERT INTO tbSdPrd (DATA, OPERATORE, %1) SELECT $2, $3, %1 FROM tbSdPrd "
                                                 "WHERE NUMERO_DOC = $1 RETURNING NUMERO_DOC")
                                      .arg(testa),
                                  {numeroDoc, dataLav, operatore.trimmed()});
  // An INSERT ... SELECT from a sheet that does not exist succeeds with no rows, so the absence
  // has to be detected here, before lines are copied under a key that was never made.
  if (h.rows() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("Esegue"), QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  // The lines need the new head's number, which is why the head is copied first.
  const qlonglong copia = h.value(0, 0).toLongLong();
  // The lines in their order: the copy's SQZ keep it.
  cn.execute(QStringLiteral("INSERT INTO tbSdPrdd (NUMERO_DOC, %1) SELECT $2, %1 FROM tbSdPrdd WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(kColonneRiga),
             {numeroDoc, copia});
  tx.commit();
  return copia;
}

void CancellaSchedaProd(db::Connection& cn, qlonglong numeroDoc) {
  db::Transaction tx(cn);
  const QString cat = cn.DefaultDatabase();
  // The lines' locks, then the head's: a sheet shown or a line held elsewhere stops
  // the deletion whole.
  BloccaRighe(cn, cat, QStringLiteral("tbSdPrdd"), {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
  // A refusal leaves by exception, so the deletes below are reached only with both sets of locks
  // taken.
  BloccaRighe(cn, cat, QStringLiteral("tbSdPrd"), {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
  cn.execute(QStringLiteral("DELETE FROM tbSdPrdd WHERE NUMERO_DOC = $1"), {numeroDoc});
  cn.execute(QStringLiteral("DELETE FROM tbSdPrd WHERE NUMERO_DOC = $1"), {numeroDoc});
  tx.commit();
}

qlonglong NuovaRigaCentroSP(db::Connection& cn, qlonglong numeroDoc, const CentroSP& c) {
  db::Transaction tx(cn);
  // The centre's description is cut to 20 characters for the line; a Null stays Null and does not
  // turn into an empty text.
  const QVariant desc = c.descrizione.isNull() ? QVariant() : QVariant(c.descrizione.toString().left(20));
  const qlonglong sqz = cn.execute(QStringLiteral("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, "
                                                  "COSTUNIT_CC, FI) VALUES ($1, $2, $3, $4, 1, $5, '1') RETURNING SQZ"),
                                   {numeroDoc, c.codice, desc, c.unita, c.costo})
                            .value(0, 0)
                            .toLongLong();
  tx.commit();
  return sqz;
}

int FasiDistintaSP(db::Connection& cn, const ContestoDitta& ditta, qlonglong numeroDoc, qlonglong articolo, double quantita) {
  const QString art = ditta.nomeCatalogo(Db::Articoli);
  db::Transaction tx(cn);
  // With several bills for the article, only the one with the lowest SQZ is used. Table names
  // cannot be bound as values, so the catalogue-qualified name goes through SafeName into the
  // text.
  const db::Result d = cn.execute(QStringLiteral("SELECT CODSCH, ORD FROM %1 WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1")
                                      .arg(db::SafeName(art + QStringLiteral(".tbDist"))),
                                  {articolo});
  // Nothing has been written yet, so leaving without a commit loses nothing; the same holds when
  // the sheet has no phases.
  if (d.rows() == 0) return 0;
  // A Null ORD reads as 0 and so means the order of entry.
  const bool perOrd = d.value(0, 1).toInt() != 0;
  // PostgreSQL puts Nulls last in an ascending sort, so NULLS FIRST is needed for phases without
  // an ORD to lead; SQZ settles equal positions.
  const db::Result f = cn.execute(QStringLiteral("SELECT CODICE_CC, DESCRIZ_CC, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, UNITA_MIS1, FI "
                                                 "FROM %1 WHERE CODICE = $1 ORDER BY %2")
                                      .arg(db::SafeName(art + QStringLiteral(".tbFass")),
                                           perOrd ? QStringLiteral("ORD NULLS FIRST, SQZ") : QStringLiteral("SQZ")),
                                  {d.value(0, 0)});
  if (f.rows() == 0) return 0;
  // One list for each column, with a matching list of Null flags; entry i of every list belongs to
  // phase i. Each pass of the loop must append to all of them, or later values would move to
  // another phase's line.
  QStringList cc, desc, liv, cu, q, s, um, fi, tot;
  QVector<bool> ncc, ndesc, nliv, ncu, nq, ns, num, nfi, ntot;
  // The flag carries the Null, because the empty string stored beside it could equally be a real
  // empty text.
  const auto testo = [](QStringList& l, QVector<bool>& n, const QVariant& v) {
    n.append(v.isNull());
    l.append(v.isNull() ? QString() : v.toString());
  };
  // The shortest form that reads back as the same double is used, so 0.1 is sent as "0.1" and no
  // digits are lost.
  const auto cifra = [](QStringList& l, QVector<bool>& n, const QVariant& v) {
    n.append(v.isNull());
    l.append(v.isNull() ? QString() : QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest));
  };
  for (int i = 0; i < f.rows(); ++i) {
    // A phase without a quantity keeps Null and not 0. Otherwise it is scaled: 2.5 in the phase
    // with `quantita` 10 gives 25.
    const QVariant qta = f.isNull(i, 4) ? QVariant() : QVariant(quantita * f.value(i, 4).toDouble());
    testo(cc, ncc, f.value(i, 0));
    testo(desc, ndesc, f.value(i, 1));
    testo(liv, nliv, f.value(i, 2));
    // the unit cost and the total as amounts: their decimal text
    testo(cu, ncu, f.exactValue(i, 3));
    cifra(q, nq, qta);
    // The set-up quantity is copied unscaled, as it does not grow with `quantita`.
    cifra(s, ns, f.value(i, 5));
    testo(um, num, f.value(i, 6));
    // The mark of the phase, kept as the sheets keep it.
    testo(fi, nfi, f.isNull(i, 7) ? QVariant() : QVariant(QString::number(f.value(i, 7).toInt())));
    // The total takes the scaled quantity, the unscaled set-up and the exact unit cost, so it
    // agrees with the values stored on the same line.
    testo(tot, ntot, TotaleRigaSP(f.exactValue(i, 3), qta, f.value(i, 5), ditta.NumDec).perServer());
  }
  // All lines go in with one statement: unnest sets the arrays side by side, one row per phase,
  // and the ordinality column `o` restores their order so that the new SQZ follow it. The arrays
  // $2 to $10 match the aliases cc to t by position alone; a new column must be added at the same
  // place in the casts, the aliases and the values.
  cn.execute(QStringLiteral("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, "
                            "UNITA_MIS1, FI, TOTXXX) SELECT $1, v.cc, v.d, v.l, v.cu, v.q, v.s, v.um, v.fi, v.t FROM unnest("
                            "CAST($2 AS integer[]), CAST($3 AS text[]), CAST($4 AS integer[]), CAST($5 AS numeric[]), CAST($6 AS float8[]), "
                            "CAST($7 AS float8[]), CAST($8 AS text[]), CAST($9 AS text[]), CAST($10 AS numeric[])) WITH ORDINALITY "
                            "AS v(cc, d, l, cu, q, s, um, fi, t, o) ORDER BY v.o"),
             {numeroDoc, db::ArrayText(cc, ncc), db::ArrayText(desc, ndesc), db::ArrayText(liv, nliv), db::ArrayText(cu, ncu),
              db::ArrayText(q, nq), db::ArrayText(s, ns), db::ArrayText(um, num), db::ArrayText(fi, nfi), db::ArrayText(tot, ntot)});
  tx.commit();
  // Each phase read gives exactly one inserted line, so the rows read are also the count added.
  return f.rows();
}

void CancellaRigaSP(db::Connection& cn, qlonglong sqz) { CancellaRiga(cn, QStringLiteral("tbSdPrdd"), QStringLiteral("SQZ"), sqz); }
