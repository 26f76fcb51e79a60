/*
 * Provides the queries behind a document's choice lists and the actions that follow a choice. The
 * list functions return SQL with its parameters for the caller to run; only CausaliIntraSatellite
 * first asks the database something. ApplicaPagamento changes the header in memory without saving
 * it, while AliquotaARighe and CancellaUltimiPrezziCliente each write in a transaction of their
 * own and report failure as -1. The last two functions build the path of a captions file and read
 * such a file from a local path.
 */
#include "documents/engine/MdSatellitiDoc.h"

#include <QFileInfo>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/TextFile.h"

using namespace morvo;

CondizioneSql ElencoPagamentiSatellite() {
  return {QStringLiteral("SELECT CODICE_PAG, TIPO, NUMERO_RATE, SPESE, TP, PCPART FROM tbPagam ORDER BY TIPO, CODICE_PAG"), {}};
}

CondizioneSql ElencoAgentiSatellite() {
  return {QStringLiteral("SELECT CODICE_AG, NOMINATIVO FROM tbAgenti ORDER BY NOMINATIVO, CODICE_AG"), {}};
}

CondizioneSql CausaliMagazzinoSatellite(int kind) {
  return {QStringLiteral("SELECT CODICE_CAUS, DESC_CAUS FROM tbCausaliMg WHERE TIPOLOGIA = $1 ORDER BY CODICE_CAUS"),
          {kind == 50 ? QStringLiteral("S") : QStringLiteral("C")}};
}

CondizioneSql AspettiMerceSatellite() { return {QStringLiteral("SELECT TIPO FROM tbAspMerc ORDER BY TIPO"), {}}; }

CondizioneSql AliquoteSatellite() {
  return {QStringLiteral("SELECT CODICE_IVA, TIPO, PERC_IVA, PERC_IND FROM tbAlqIva ORDER BY CODICE_IVA"), {}};
}

CondizioneSql CausaliIntraSatellite(db::Connection& anni) {
  // to_regclass gives null for a table that does not exist, where a plain SELECT would raise an
  // error and abort a transaction in progress.
  if (anni.execute(QStringLiteral("SELECT to_regclass('tbItCausali') IS NOT NULL")).value(0, 0).toBool())
    return {QStringLiteral("SELECT CODICE, XXX FROM tbItCausali ORDER BY CODICE"), {}};
  // The typed nulls keep the column names of the real list, so the caller can read either result
  // alike.
  return {QStringLiteral("SELECT NULL::integer AS CODICE, NULL::citext AS XXX LIMIT 0"), {}};
}

CondizioneSql DescrizioneCausaSatellite(long numero) {
  return {QStringLiteral("SELECT CAUSALE FROM tbCaus WHERE NUMERO = $1"), {qlonglong(numero)}};
}

CondizioneSql NomeBancaSatellite(long rifBanca) {
  return {QStringLiteral("SELECT NOMINATIVO FROM tbBanche WHERE RIFBANCA = $1"), {qlonglong(rifBanca)}};
}

CondizioneSql NienteDi(const QString& columns, const QString& table) {
  // The table name passes through SafeName, but `columns` enters the statement as written and must
  // be a valid select list.
  return {QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(columns, db::SafeName(table)), {}};
}

int ApplicaPagamento(int kind, db::Recordset& testa, const QVariant& ratePrima, const db::Recordset& pagamento,
                     const ContestoDitta& ditta) {
  const QVariant spese = pagamento.Value(QStringLiteral("SPESE"));
  // Only a SPESE of 2 counts as charging; null or another value sets INCASSO to 0 below and
  // changes the returned code.
  const bool charges = !spese.isNull() && spese.toInt() == 2;
  testa.SetValue(QStringLiteral("CODICE_PAG"), pagamento.Value(QStringLiteral("CODICE_PAG")));
  // Kinds 50 and 51 take only the payment code; their TIPO and INCASSO stay as they are.
  if (kind != 50 && kind != 51) {
    testa.SetValue(QStringLiteral("TIPO"), pagamento.Value(QStringLiteral("TIPO")));
    if (kind == 60 && pagamento.HasField(QStringLiteral("PCPART")))
      testa.SetValue(QStringLiteral("PCPART"), pagamento.Value(QStringLiteral("PCPART")));
    if (testa.HasField(QStringLiteral("INCASSO"))) {
      Denaro incasso = Denaro::DaValore(testa.Value(QStringLiteral("INCASSO")));
      // Brings the amount back to one instalment before multiplying by the new count: 6 over 2
      // instalments becomes 3, and 9 for 3 instalments. A previous count that is null, 0 or 1
      // leaves it undivided.
      if (!ratePrima.isNull() && ratePrima.toInt() > 1) incasso = incasso.diviso(Fattore::Di(ratePrima.toInt()));
      incasso = incasso.per(Fattore::DaValore(pagamento.Value(QStringLiteral("NUMERO_RATE"))), ditta.NumDec);
      if (!charges) incasso = Denaro();
      testa.SetValue(QStringLiteral("INCASSO"), incasso.comeDouble());
    }
  }
  return charges ? 539 : 98;
}

int AliquotaARighe(db::Connection& cn, db::Recordset& righe, const QVariant& codice, const QVariant& perc, const QVariant& ind,
                   Errore& errore) {
  Sezione sect(QStringLiteral("Sect. DBCombo4_Click()"), errore);
  return sect.run([&] {
    // Closed or empty rows are a success with nothing to do, and no transaction is opened.
    if (!righe.IsOpen() || righe.RecordCount() == 0) return 0;
    QVector<qlonglong> keys;
    QString table;
    const int key = righe.FieldIndex(QStringLiteral("SQZ"));
    if (key < 0) throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("AliquotaARighe"), QStringLiteral("The rows have no SQZ"));
    for (int p = 1; p <= righe.RecordCount(); ++p) keys.append(righe.ValueAt(p, key).toLongLong());
    {
      // The table of the rows, as their record keys name it ("schema.table").
      const QVariant bookmark = righe.Bookmark();
      righe.MoveFirst();
      QString keyText;
      if (!righe.RecordKeyText(key, table, keyText))
        throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("AliquotaARighe"), QStringLiteral("The rows have no key"));
      righe.SetBookmark(bookmark);
    }
    const QString catalog = table.section(QLatin1Char('.'), 0, 0);
    const QString name = table.section(QLatin1Char('.'), 1);
    db::Transaction tx(cn);
    // Locks the whole set before the update, so a refused lock leaves every row unchanged.
    BloccaRighe(cn, catalog, name, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = ANY(CAST($1 AS integer[]))"),
                {db::ArrayText(keys)});
    // The parameter order matters: `codice` goes to ALIQCOD and `perc` to CODICE_IVA. The update
    // bypasses `righe`, which is not reread here.
    cn.execute(QStringLiteral("UPDATE %1 SET ALIQCOD = $2, CODICE_IVA = $3, PERC_IND = $4 WHERE SQZ = ANY(CAST($1 AS integer[]))")
                   .arg(db::SafeName(table)),
               {db::ArrayText(keys), codice, perc, ind});
    tx.commit();
    return 0;
  });
}

int CancellaUltimiPrezziCliente(db::Connection& cn, long cliente, const ContestoDitta& ditta, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. Check12_Click()"), errore);
  int deleted = 0;
  const int r = sect.run([&] {
    const QString catalog = ditta.nomeCatalogo(Db::Articoli);
    db::Transaction tx(cn);
    // The count is taken from the rows the DELETE returns, so rows left out by the added condition
    // on SQZ are not included.
    const db::Result res = cn.execute(
        QStringLiteral("WITH tolte AS (DELETE FROM %1 WHERE CODICE_CF = $1 AND %2 RETURNING 1) SELECT count(*) FROM tolte")
            .arg(db::SafeName(db::CheckedCatalog(catalog) + QStringLiteral(".tbUltVend")),
                 SaltaBloccati(catalog, QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")})),
        {qlonglong(cliente)});
    deleted = res.value(0, 0).toInt();
    tx.commit();
    return 0;
  });
  // 0 is a valid answer, no price deleted. A failed commit gives -1 even though `deleted` was
  // already set.
  return r == 0 ? deleted : -1;
}

QString PercorsoQuoteOrder(const ContestoDitta& ditta) {
  // No separator is added after PathCondiv, so it must bring its own. A PathDitta ending in "0001"
  // gives "DITTA0001QuoteOrder.ini" for "IT" and "DITTA0001QuoteOrder-US.ini" for other codes.
  return ditta.PathCondiv + QStringLiteral("DITTA") + ditta.PathDitta.right(4) + QStringLiteral("QuoteOrder") +
         (ditta.CodIso == QLatin1String("IT") ? QString() : QStringLiteral("-US")) + QStringLiteral(".ini");
}

QStringList DidascalieQuoteOrder(const QString& localPath, bool& ok) {
  QStringList out;
  const QStringList lines = sys::ReadLines(localPath, &ok);
  // An unreadable file gives an empty list too; only `ok` tells it from a file without captions.
  if (!ok) return out;
  // Only a "#" in the first position drops a line; blank lines are kept and count in the captions'
  // positions.
  for (const QString& l : lines)
    if (!l.startsWith(QLatin1Char('#'))) out.append(l);
  return out;
}
