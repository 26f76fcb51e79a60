/*
 * Carries the instalments edited in a document header into its instalment rows and then its
 * journal open items. RateDellaTesta takes a detached copy of the header's keys and amount/date
 * pairs. Scrivi later replays the queued work in order and hands each such copy to CalcDocScPr,
 * which builds a filter for each table, locks both sets of rows, and has CalcPartScad fill each
 * row before saving it. All of it relies on the caller's transaction: rows saved before a failure
 * are undone only when the caller rolls back.
 */
#include "documents/engine/MdPartite.h"

#include <memory>

#include "core/engine/MdLock.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace {

// Falls back to 1 when CAMBIO is absent, null, zero or negative, so the divisions in CalcPartScad
// have a divisor above 0.
Fattore cambio(const db::Recordset& riga) {
  const QVariant c = riga.HasField(QStringLiteral("CAMBIO")) ? riga.Value(QStringLiteral("CAMBIO")) : QVariant();
  return !c.isNull() && c.toDouble() > 0 ? Fattore::DaValore(c) : Fattore::Di(1);
}

// A due date text read in the company's order ("dd/mm/yy", "ddmmyy").
QDate dataScadenza(const QString& t, const ContestoDitta& d) { return DataDaTesto(t, d); }

// The kind letter and the journal cause of the instalments a kind edits by hand
// (self-invoices only with a self-invoice cause of their own).
QString lettera(const QString& c, const ContestoDitta& d) {
  // An empty letter means that CalcDocScPr puts no condition on CNT. Kind 11 gets none: its rows
  // are in a table of their own, tbSospA.
  if (c == QLatin1String("10")) return QStringLiteral("V");
  if (c == QLatin1String("13")) return QStringLiteral("A");
  if (c == QLatin1String("14")) return QStringLiteral("N");
  if (c == QLatin1String("33")) return QStringLiteral("R");
  if (c == QLatin1String("38") && d.CnfAutoFattCod > 0 && !d.CnfAutoFatt) return QStringLiteral("X");
  return QString();
}
int causa(const QString& c, const ContestoDitta& d) {
  // As with the letter, 0 stands for no condition, here on NUMCAUS.
  if (c == QLatin1String("10")) return 1;
  if (c == QLatin1String("11")) return 2;
  if (c == QLatin1String("13")) return 8;
  if (c == QLatin1String("14")) return 7;
  if (c == QLatin1String("33")) return 33;
  if (c == QLatin1String("38") && d.CnfAutoFattCod > 0 && !d.CnfAutoFatt) return d.CnfAutoFattCod;
  return 0;
}

// A null and an amount of zero both count as the end of the instalments in CalcDocScPr.
bool vuota(const QVariant& v) { return v.isNull() || Denaro::DaValore(v).zero(); }

}  // namespace

int CalcPartScad(int modo, const RataTesta& rata, int lato, db::Recordset& riga, const ContestoDitta& ditta, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcPartScad()"), errore);
  return sect.run([&] {
    const int nd = ditta.NumDec;
    const Fattore r = cambio(riga);
    const QString own = Testo(riga.Value(QStringLiteral("DATA_SCAD"))).trimmed();
    if (modo == 3) {
      const Denaro a = Denaro::DaValore(rata.importo);
      QString date = rata.data.trimmed();
      // A longer text such as "05/03/24" is parsed and rewritten as "050324"; one of six
      // characters or fewer is stored as it came.
      if (date.size() > 6) date = TestoScadenza(dataScadenza(date, ditta), ditta, QString());
      if (date.isEmpty()) {
        // With no date in the header the row keeps its own, put in six digits if it can be read
        // and left as it stands if not.
        const QDate d = dataScadenza(own, ditta);
        date = d.isValid() ? TestoScadenza(d, ditta, QString()) : own;
      }
      // The header's amount is divided by the rate: 110 at 1.1 gives 100 for DARE or AVERE and for
      // TOTDOC, while TOTVALUTA keeps 110.
      const Denaro home = a.diviso(r, nd);
      riga.SetValue(lato == 1 ? QStringLiteral("AVERE") : QStringLiteral("DARE"), home.testo());
      riga.SetValue(QStringLiteral("TOTVALUTA"), a.testo());
      riga.SetValue(QStringLiteral("TOTDOC"), home.testo());
      riga.SetValue(QStringLiteral("DATA_SCAD"), date);
    } else if (modo == 4) {
      Denaro a = Denaro::DaValore(rata.importo);
      // CalcDocScPr stops before a zero amount, so this fallback to the row's own TOTVALUTA
      // matters only to a direct call.
      if (a.zero()) a = Denaro::DaValore(riga.Value(QStringLiteral("TOTVALUTA")));
      QString date = rata.data.trimmed();
      if (date.isEmpty()) date = own;
      // Only a six-character text is rewritten, "050324" to "05/03/24"; other lengths are stored
      // unchanged.
      if (date.size() == 6) date = TestoScadenza(dataScadenza(date, ditta), ditta, QStringLiteral("/"));
      riga.SetValue(QStringLiteral("TOTXXX"), a.testo());
      // The columns take the opposite parts from mode 3: 110 at 1.1 puts 100 in TOTVALUTA and 110
      // in TOTXXX and TOTSALDO.
      riga.SetValue(QStringLiteral("TOTVALUTA"), a.diviso(r, nd).testo());
      riga.SetValue(QStringLiteral("TOTSALDO"), a.testo());
      riga.SetValue(QStringLiteral("DATA_SCAD"), date);
    } else {
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcPartScad"), QStringLiteral("Mode %1 has no caller").arg(modo));
    }
    riga.SetValue(QStringLiteral("ACCONTO"), 0);
    riga.SetValue(QStringLiteral("ABBUONO"), 0);
    return 0;
  });
}

RateModificate RateDellaTesta(const QString& codice, const db::Recordset& testa) {
  RateModificate r;
  r.codice = codice.trimmed();
  r.numero = testa.Value(QStringLiteral("NUMERO")).toLongLong();
  r.numeroBis = Testo(testa.Value(QStringLiteral("NUMEROBIS"))).trimmed();
  r.data = Testo(testa.Value(QStringLiteral("DATA"))).trimmed();
  // Slot i holds instalment i + 1, so CalcDocScPr reads rate[n - 1] for a row whose NUMRATA is n.
  for (int i = 0; i < 5; ++i) {
    r.rate[i].importo = testa.Value(QStringLiteral("SCADTOT%1").arg(i + 1));
    r.rate[i].data = Testo(testa.Value(QStringLiteral("SCADDAT%1").arg(i + 1))).trimmed();
  }
  return r;
}

int CalcDocScPr(db::Connection& cn, const ContestoDitta& ditta, const RateModificate& rate, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcDocScPr()"), errore);
  return sect.run([&] {
    // The rows are saved one by one, and row locks last until the transaction ends; outside one, a
    // failure halfway would leave some instalments changed.
    if (!cn.inTransaction())
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcDocScPr"), QStringLiteral("The instalments are written inside a transaction."));
    const QString code = rate.codice;
    const bool purchase = code == QLatin1String("11");
    const int side = purchase ? 1 : 0;
    const QString catalog = ditta.nomeCatalogo(Db::Anni);
    const QString table = purchase ? QStringLiteral("tbSospA") : QStringLiteral("tbSosp");

    // The document's rows in both tables, by the same keys.
    QString w1 = QStringLiteral("NUMERO = $1 AND DATA = $2");
    QVariantList p1{qlonglong(rate.numero), rate.data};
    QString w2 = QStringLiteral("NUMDOC = $1 AND DATADOC = $2");
    QVariantList p2{qlonglong(rate.numero), rate.data};
    if (!rate.numeroBis.isEmpty()) {
      w1 += QStringLiteral(" AND NUMEROBIS = $3");
      w2 += QStringLiteral(" AND NUMEROBIS = $3");
      p1 << rate.numeroBis;
      p2 << rate.numeroBis;
    }
    const QString letter = lettera(code, ditta);
    if (!letter.isEmpty()) {
      // The placeholder number comes from the list's size before the append: the letter is $3
      // without a NUMEROBIS and $4 with one. Condition and value must be added together.
      w1 += QStringLiteral(" AND CNT = $%1").arg(p1.size() + 1);
      p1 << letter;
    }
    const int cause = causa(code, ditta);
    if (cause != 0) {
      w2 += QStringLiteral(" AND NUMCAUS = $%1").arg(p2.size() + 1);
      p2 << cause;
    }
    // Every row of both first, or none.
    BloccaRighe(cn, catalog, table, {QStringLiteral("SQZ")}, w1, p1);
    BloccaRighe(cn, catalog, QStringLiteral("tbPartite"), {QStringLiteral("SQZ")}, w2, p2);

    const auto pass = [&](const QString& t, const QString& where, const QVariantList& params, int mode) {
      sect.step(QStringLiteral("Sect. CalcDocScPr() - ") + t);
      db::Recordset rs;
      // The order by NUMRATA gives the stop below its meaning: with header amounts 100, 0, 50 only
      // rows of instalment 1 are written, and those of 2 and 3 stay as they were.
      rs.OpenParams(QStringLiteral("SELECT * FROM ") + TabellaAnni(ditta, t) + QStringLiteral(" WHERE ") + where +
                        QStringLiteral(" ORDER BY NUMRATA, SQZ"),
                    params, cn);
      while (!rs.Eof()) {
        const int n = rs.Value(QStringLiteral("NUMRATA")).toInt();
        // Rows numbered outside 1 to 5 have no slot in the header; they are passed over unchanged,
        // and the array index stays in range.
        if (n >= 1 && n <= 5) {
          const RataTesta& r = rate.rate[n - 1];
          if (vuota(r.importo)) break;
          Errore e;
          // The inner error is thrown again so that the enclosing section also fails and the walk
          // over the second table does not start.
          if (CalcPartScad(mode, r, side, rs, ditta, e) != 0) throw e.errore;
          rs.Update();
        }
        rs.MoveNext();
      }
    };
    pass(table, w1, p1, 4);
    pass(QStringLiteral("tbPartite"), w2, p2, 3);
    return 0;
  });
}

int ScadenzeInSospeso::Scrivi(db::Connection& cn, const ContestoDitta& ditta, QVector<int>& messaggi, Errore& errore) const {
  // The first failure ends the loop and leaves later entries unwritten. The queue itself is not
  // emptied here, even on success; that is left to svuota.
  for (const Lavoro& l : lavori_) {
    if (l.piano && ScriviPianoScadenze(cn, ditta, *l.piano, messaggi, errore) != 0) return -1;
    if (l.rate && CalcDocScPr(cn, ditta, *l.rate, errore) != 0) return -1;
  }
  return 0;
}
