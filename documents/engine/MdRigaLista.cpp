/*
 * Fills, recalculates and clears the current row of a picking list, and confirms the work time and
 * cost added to its centres. ElabCodd, CalcTotQta and CancellaArticoloRiga change the row in
 * memory and leave saving to the caller; ConfermaLavorazioniLista saves it, in the same
 * transaction as the job order's rows. Row access goes through campo and poni, with numero reading
 * null as 0.
 */
#include "documents/engine/MdRigaLista.h"

#include <QLocale>
#include <QSet>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace {
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
// An absent column reads as null here and is silently passed over by poni, so the same code serves
// recordsets with different columns; a misspelt name therefore raises no error.
QVariant campo(const db::Recordset& rs, const char* nome) {
  const QString n = QLatin1String(nome);
  return rs.HasField(n) ? rs.Value(n) : QVariant();
}
void poni(db::Recordset& rs, const char* nome, const QVariant& v) {
  const QString n = QLatin1String(nome);
  if (rs.HasField(n)) rs.SetValue(n, v);
}
QString tabella(const ContestoDitta& ditta, const char* nome) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::Articoli)) + QLatin1Char('.') + QLatin1String(nome));
}
}  // namespace

bool RigaListaLavorata(const db::Recordset& riga) {
  // One of the three is enough; null or absent columns count as 0.
  return numero(campo(riga, "ELAB")) != 0 || numero(campo(riga, "TEMPOCNS1")) > 0 || numero(campo(riga, "LAVORATO")) != 0;
}

void ElabCodd(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& riga, qlonglong art) {
  if (riga.Eof() || riga.Bof())
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ElabCodd"), QStringLiteral("No current row."));
  // The article with its preferred supplier, one statement.
  const db::Result a = cn.execute(
      QStringLiteral("SELECT a.CODICE, a.DESCRIZION, a.PESONETTO, a.TARA, a.UNITA_MIS1, a.CODICE_CF, a.PREZZ_VEN1, a.DIST, "
                     "f.CODICE_CF, f.CODICE1 FROM %1 a LEFT JOIN LATERAL (SELECT CODICE_CF, CODICE1 FROM %2 WHERE NUMERO = a.NUMERO "
                     "AND CNT = 'x' ORDER BY SQZ LIMIT 1) f ON true WHERE a.NUMERO = $1")
          .arg(tabella(ditta, "tbArticoli"), tabella(ditta, "tbArtForn")),
      {art});
  // Checked before the first write, so a missing article leaves the row as it was.
  if (a.rows() == 0)
    throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("ElabCodd"), QStringLiteral("The article %1 is no longer there.").arg(art));
  poni(riga, "NUMERO", art);
  poni(riga, "CODICE", a.value(0, 0));
  // A description already typed is kept, unlike the code, unit and note, which are overwritten.
  if (campo(riga, "DESCRIZION").toString().trimmed().isEmpty()) poni(riga, "DESCRIZION", a.value(0, 1));
  // Must come before q is read: with a blank quantity, a unit weight of 2.5 and a cost of 4 give
  // PESOSP 2.5 and PREZZ_VEND 4 instead of zeros. With quantity 3 they are 7.5 and 12.
  if (numero(campo(riga, "QUANTITA")) == 0) poni(riga, "QUANTITA", 1);
  const double q = numero(campo(riga, "QUANTITA"));
  // A null weight or tare in the article leaves the row's own value in place.
  if (!a.isNull(0, 2)) poni(riga, "PESOSP", q * a.value(0, 2).toDouble());
  if (!a.isNull(0, 3)) poni(riga, "TARA", q * a.value(0, 3).toDouble());
  poni(riga, "UNITA_MIS1", a.value(0, 4));
  poni(riga, "NOTE", a.value(0, 1));
  // Column 8 is null when the lateral join finds no supplier row. The article's own CODICE_CF is
  // used then, and CODICE11 is emptied so that no earlier supplier's code remains.
  const bool preferito = !a.isNull(0, 8);
  poni(riga, "CODICE_CF", preferito ? a.value(0, 8) : a.value(0, 5));
  poni(riga, "CODICE11", preferito ? a.value(0, 9) : QVariant(QString()));
  const double costo = numero(a.value(0, 6));
  poni(riga, "PREZZ_ACQU", costo);
  poni(riga, "PREZZ_ORIG", costo);
  poni(riga, "PREZZ_VEND", q * costo);
  poni(riga, "DIST", a.value(0, 7));
  // Starting from zeros makes the last loop overwrite all four slots, so an article with fewer
  // phases, or no bill, keeps no centre of the previous one.
  QVariantList centri{0, 0, 0, 0};
  // When the bill's ORD is 0 the CASE gives null for every phase, and SQZ alone sets the order.
  if (numero(a.value(0, 7)) != 0) {
    // The first four phases of the bill's work sheet, in its order.
    const db::Result c = cn.execute(
        QStringLiteral("SELECT f.CODICE_CC FROM (SELECT ORD, CODSCH FROM %1 WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1) d "
                       "JOIN %2 f ON f.CODICE = d.CODSCH ORDER BY CASE WHEN d.ORD <> 0 THEN f.ORD END, f.SQZ LIMIT 4")
            .arg(tabella(ditta, "tbDist"), tabella(ditta, "tbFass")),
        {art});
    for (int i = 0; i < c.rows() && i < 4; ++i) centri[i] = c.isNull(i, 0) ? QVariant(0) : c.value(i, 0);
  }
  for (int i = 0; i < 4; ++i) poni(riga, QStringLiteral("CODCENTROC%1").arg(i + 1).toLatin1().constData(), centri[i]);
}

// ---- Quantities, drawing file and working centres ----------------------------------

double QuantitaDaDimensioni(const DimensioniRiga& d, int decimali) {
  // Only ax can lift q from 0; bx and cx multiply what is there, so without ax the result is 0.
  double q = 0;
  if (d.ax > 0) q = d.ax;
  if (d.bx > 0) q = d.bx * q;
  if (d.cx > 0) q = d.cx * q;
  if (d.pesoSpecifico > 0) {
    const double div = d.unita.trimmed() == QLatin1String("dm") ? 10000 : d.unita.trimmed() == QLatin1String("cm") ? 100000 : 1000000;
    // Rounded before the pieces multiply. In "mm", 1000 x 500 x 2 is 1000000, divided by 1000000
    // is 1, times a weight of 7.85 is 7.85; 4 pieces then give 31.4.
    q = Denaro::Di(d.pesoSpecifico * (q / div)).arrotondato(decimali).comeDouble();
  }
  if (d.pezzi > 1) q = d.pezzi * q;
  return q;
}

void CalcTotQta(db::Recordset& riga, int mode, const QString& unita, int decimali) {
  if (mode != 1) {
    DimensioniRiga d;
    d.ax = numero(campo(riga, "AX"));
    d.bx = numero(campo(riga, "BX"));
    d.cx = numero(campo(riga, "CX"));
    d.pesoSpecifico = numero(campo(riga, "PESOSP"));
    d.pezzi = numero(campo(riga, "PEZZI"));
    d.unita = unita;
    poni(riga, "QUANTITA", QuantitaDaDimensioni(d, decimali));
  }
  // Reads QUANTITA back from the row, so it must follow the block above; in mode 1 it uses the
  // quantity already there.
  poni(riga, "PREZZ_VEND", numero(campo(riga, "PREZZ_ACQU")) * numero(campo(riga, "QUANTITA")));
}

FileDisegno DisegnoDaPercorso(const QString& winPath, const QString& unitaDati) {
  FileDisegno f;
  // With no backslash lastIndexOf gives -1, and the whole text is the name. For "D:\dis\ab.12.dwg"
  // and data drive "C:" the results are "AB", "D:" and "\dis\ab.12.dwg".
  QString name = winPath.mid(winPath.lastIndexOf(QLatin1Char('\\')) + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name = name.left(dot);
  f.nome = name.toUpper();
  f.percorso = winPath;
  // A path without a drive letter is kept whole, with rete empty.
  if (winPath.size() > 1 && winPath.at(1) == QLatin1Char(':')) {
    if (winPath.left(1).compare(unitaDati.left(1), Qt::CaseInsensitive) != 0) f.rete = winPath.left(2);
    f.percorso = winPath.mid(2);
  }
  return f;
}

void CancellaArticoloRiga(db::Recordset& riga) {
  // QUANTITA and the dimensions are not among the cleared columns, so they outlast the article.
  for (const char* c : {"NUMERO", "PESOSP", "CODICE_CF", "PREZZ_ACQU", "SCON_RICAR", "SCONTO1", "SCONTO2", "PREZZ_VEND", "DIST", "TARA",
                        "CODCENTROC1", "CODCENTROC2", "CODCENTROC3", "CODCENTROC4"})
    poni(riga, c, 0);
  poni(riga, "UNITA_MIS2", 1);
  for (const char* c : {"CODICE", "UNITA_MIS1", "DESCRIZION", "NOTE"}) poni(riga, c, QString());
}

CondizioneSql SqlCentroLista(const std::optional<qlonglong>& codice) {
  // LIMIT 0 gives the same columns with no rows, so the reader of the result needs no separate
  // case.
  if (!codice) return {QStringLiteral("SELECT CODICE, DESCRIZION, COSTOL1 FROM tbCC LIMIT 0"), {}};
  return {QStringLiteral("SELECT CODICE, DESCRIZION, COSTOL1 FROM tbCC WHERE CODICE = $1"), {*codice}};
}

QVector<int> ConfermaLavorazioniLista(db::Connection& cn, db::Recordset& riga, const QVector<AggiuntaCentro>& aggiunte,
                                      const QString& commesse, const QString& tbComm) {
  QVector<int> mancanti;
  db::Transaction tx(cn);
  // Without a job orders' table, or without additions, no job row is touched and no slot is
  // reported missing.
  if (!tbComm.isEmpty() && !aggiunte.isEmpty()) {
    const QString t = db::SafeName(db::CheckedCatalog(commesse) + QLatin1Char('.') + tbComm);
    QVector<qlonglong> centri;
    QStringList quantita, costi;
    // The three lists grow in step because unnest pairs them by position, and centri[i] is matched
    // with aggiunte[i] again below.
    for (const AggiuntaCentro& a : aggiunte) {
      centri << qlonglong(numero(campo(riga, QStringLiteral("CODCENTROC%1").arg(a.centro).toLatin1().constData())));
      // Seventeen significant digits bring a double back unchanged from its text.
      quantita << QString::number(a.quantita, 'g', 17);
      costi << a.costo.testo();
    }
    const QVariant doc = campo(riga, "NUMERO_DOC");
    const QVariantList params{doc, db::ArrayText(centri), db::ArrayText(quantita), db::ArrayText(costi)};
    // The first working row of each centre, locked before it changes.
    const QString primi = QStringLiteral("SQZ IN (SELECT DISTINCT ON (CODCENTRO) SQZ FROM %1 WHERE NUMERO_DOC = $1 "
                                         "AND CODCENTRO = ANY(CAST($2 AS integer[])) ORDER BY CODCENTRO, SQZ)")
                              .arg(t);
    // The tests on $3 and $4 select nothing; they make this statement mention all four parameters,
    // so the same list serves the lock and the update.
    BloccaRighe(cn, commesse, tbComm, {QStringLiteral("SQZ")}, primi + QStringLiteral(" AND CAST($3 AS text[]) IS NOT NULL AND CAST($4 AS text[]) IS NOT NULL"), params);
    // Additions are summed by centre first, because UPDATE ... FROM applies only one matching
    // source row to a target. Slots 1 and 3 both on centre 12, with 2 and 3, add 5 once.
    const db::Result r = cn.execute(
        QStringLiteral("UPDATE %1 AS c SET STATO = '1', TEMPOCNS = COALESCE(c.TEMPOCNS, 0) + v.q, COSTOCNS = COALESCE(c.COSTOCNS, 0) + v.k "
                       "FROM (SELECT centro, sum(q) AS q, sum(k) AS k FROM unnest(CAST($2 AS integer[]), CAST($3 AS float8[]), "
                       "CAST($4 AS numeric[])) AS u(centro, q, k) GROUP BY centro) AS v "
                       "WHERE c.CODCENTRO = v.centro AND c.%2 RETURNING c.CODCENTRO")
            .arg(t, primi),
        params);
    // The centres given back by RETURNING are those with a working row; slots sharing an absent
    // centre are each reported.
    QSet<qlonglong> fatti;
    for (int i = 0; i < r.rows(); ++i) fatti.insert(r.value(i, 0).toLongLong());
    for (int i = 0; i < aggiunte.size(); ++i)
      if (!fatti.contains(centri[i])) mancanti << aggiunte[i].centro;
  }
  try {
    for (const AggiuntaCentro& a : aggiunte) {
      // Kept in named arrays because their constData pointers are used in several calls.
      const QByteArray tq = QStringLiteral("TEMPOCNS%1").arg(a.centro).toLatin1(), tc = QStringLiteral("COSTOCNS%1").arg(a.centro).toLatin1();
      poni(riga, tq.constData(), numero(campo(riga, tq.constData())) + a.quantita);
      // The cost is added as Denaro, not as a double like the time, to stay exact.
      const Denaro costo = riga.HasField(QLatin1String(tc)) ? Denaro::DaCampo(riga.Fields(QLatin1String(tc))) : Denaro();
      poni(riga, tc.constData(), (costo + a.costo).perServer());
    }
    if (riga.EditMode() != db::adEditNone) riga.Update();
    // The commit is inside the try so that its failure also cancels a pending edit of the list's
    // row.
    tx.commit();
  } catch (...) {
    // Nothing of it stays: neither the working rows nor the list's row.
    if (riga.EditMode() != db::adEditNone) riga.CancelUpdate();
    throw;
  }
  return mancanti;
}
