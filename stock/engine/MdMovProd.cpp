/*
 * Writes the head of one warehouse movement as a single parameterised insert. The transaction is
 * opened first, then the number is taken on the same connection, the columns are gathered
 * according to the cause, and the database returns the key. The caller's testa is filled only
 * after the commit, so a failure before that leaves it as it was.
 */
#include "stock/engine/MdMovProd.h"

#include "core/engine/MdNumera.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Transaction.h"

using namespace morvo;

int EsegueDistMv(db::Connection& cn, const ContestoDitta& ditta, long codcaus, const QString& descaus, const QString& DataMv,
                 const QVariant& Deposito, const QString& rifLotto, const QString& RifMv, const QString& RifCL,
                 const std::function<void(const QString&)>& log, TestaMovimento& testa, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. EsegueDistMv() - (") + DizionMsg(1090, ditta) + QStringLiteral(": ") + QString::number(codcaus) +
                   QLatin1Char('/') + RifMv + QLatin1Char(')'),
               errore);
  if (log) log(QStringLiteral("\n  Warehouse Mov.: ") + descaus);
  return sect.run([&] {
    // Only a two-digit year names a table of the movements.
    const QString table = QStringLiteral("tbMov") + ditta.AnnoSfx;
    const QString name = db::SafeName(table);
    db::Transaction tx(cn);
    QString t = table, key = QStringLiteral("NUMERO"), series;
    bool collpes = false;
    QVariant date;
    int gap = 0, seriesMode = 0;
    // Passing cn makes the numbering work on the connection that tx covers, so the number and the
    // head stand or fall together.
    const long numero = NumeroSeguente(ditta, ditta.catalogo(Db::Moviment).info(), t, key, series, collpes, date, gap, seriesMode, &cn);

    QStringList cols;
    QVariantList values;
    // Column and value are appended together, so both lists keep the same order and the nth
    // placeholder meets the nth column.
    const auto set = [&](const char* col, const QVariant& v) {
      cols.append(QString::fromLatin1(col));
      values.append(v);
    };
    set("NUMERO", qlonglong(numero));
    set("DATA", DataMv);
    const bool fiscale = (codcaus == 12 || codcaus == 11) && ditta.CnfFiscMg;
    if (fiscale) {
      // A movement of the fiscal warehouse register.
      set("FATTFORN", QStringLiteral("80-") + RifMv);
      set("NOTE", QStringLiteral("FW-DOC. ") + RifCL);
      set("FISCMG", 1);
    } else {
      // Without a batch, FATTFORN and RIFERIM are left out of the insert, and RifMv then shows
      // only in the section title.
      if (!rifLotto.isEmpty()) {
        set("FATTFORN", RifMv);
        set("RIFERIM", DizionMsg(1130, ditta) + rifLotto);
      }
      set("NOTE", DizionMsg(1081, ditta));
    }
    set("CODICE_CF", 0);
    set("NOMIN_CF", QStringLiteral(""));
    set("PREZZ_LIST", QStringLiteral("1"));
    set("CODICE_CAUS", qlonglong(codcaus));
    set("CLFR_CAUS", codcaus == 100 ? QStringLiteral("X") : QStringLiteral(""));
    // Other causes leave DESC_CAUS and TIPO_CAUS out of the insert. Among these three, 12 is
    // written as "C", and 11 and 100 as "S".
    if (codcaus == 12 || codcaus == 11 || codcaus == 100) {
      set("DESC_CAUS", descaus);
      set("TIPO_CAUS", codcaus == 12 ? QStringLiteral("C") : QStringLiteral("S"));
    }
    if (!Deposito.isNull() && Deposito.toInt() > 0) set("DEPOSITO", Deposito.toInt());
    set("RICARSCON", 1);
    set("CNT", 0);
    set("CODICE_MRC", 0);
    set("ALIQCOD", ditta.CnfIvaCod);
    set("PERC_IVA", QString::number(ditta.PercIva).toDouble());
    set("PERC_IND", QString::number(ditta.PercInd).toDouble());
    set("ALIQIVA", ditta.AliqIva);
    set("VALUTA", ditta.ValutaNome);
    set("CAMBIO", 1);
    set("NUMDEC", ditta.NumDec);
    // Placeholders are counted from the columns actually set, since their number varies with the
    // branches above: three columns would give $1, $2, $3.
    QStringList marks;
    for (int i = 1; i <= cols.size(); ++i) marks.append(QStringLiteral("$%1").arg(i));
    const db::Result r =
        cn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC")
                       .arg(name, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
    tx.commit();
    testa.NUMERO_DOC = long(r.value(0, 0).toLongLong());
    testa.NUMERO = numero;
    return 0;
  });
}
