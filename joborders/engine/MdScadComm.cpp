/*
 * Maintains the payment instalments of a job order in a table chosen by year. The functions that
 * write open an error section and a transaction inside it, and commit as their last database step,
 * so a failure on the way never reaches the commit. Functions that change or delete existing rows
 * lock them first. ControllaCella stays apart from the database: it turns typed text into a map of
 * columns, the form ScriviRata takes. CalcolaScadenze empties the schedule and has CalcPg fill it
 * again.
 */
#include "joborders/engine/MdScadComm.h"

#include <cmath>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "documents/engine/MdCalcPg.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace commesse {

namespace {
// The company's own job-order catalog (COMMESSE002 for company 002).
QString catalogo(const ContestoDitta& ditta) { return ditta.nomeCatalogo(Db::Commesse); }
// A table name cannot be a bound parameter, so it goes into the SQL text, and only after passing
// through db::SafeName.
QString tab(const ContestoDitta& ditta, const QString& nome) { return db::SafeName(ditta.catalogo(Db::Commesse).schema() + QLatin1Char('.') + nome); }
// Null counts as 0, and so does text that is no number, so a caller cannot tell a missing value
// from a zero.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
}  // namespace

// Only the last two characters count: "2024" and "24" lead to the same table.
QString TabellaScadenze(const QString& anno) { return QStringLiteral("tbComSosp") + anno.right(2); }

CondizioneSql RateSql(const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc) {
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tab(ditta, TabellaScadenze(anno))), {numeroDoc}};
}

// The values are written as they come: only the column names are checked here, so the caller runs
// ControllaCella first.
int ScriviRata(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz, const QVariantMap& valori, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ScriviRata()"), errore);
  return sect.run([&] {
    // A refused cell carries no columns, and an UPDATE with an empty SET list is not valid SQL, so
    // this leaves before a transaction is opened.
    if (valori.isEmpty()) return 0;
    db::Transaction tx(cn);
    BloccaRighe(cn, catalogo(ditta), TabellaScadenze(anno), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
    QStringList set;
    QVariantList p{sqz};
    for (auto i = valori.constBegin(); i != valori.constEnd(); ++i) {
      // The value goes in before its placeholder is written, so p.size() is already its number. $1
      // is the SQZ; two columns ACCONTO and TOTSALDO become $2 and $3.
      p << i.value();
      set << QStringLiteral("%1 = $%2").arg(db::SafeColumn(i.key())).arg(p.size());
    }
    cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE SQZ = $1").arg(tab(ditta, TabellaScadenze(anno)), set.join(QStringLiteral(", "))), p);
    tx.commit();
    return 0;
  });
}

qlonglong NuovaRata(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. NuovaRata()"), errore);
  qlonglong sqz = 0;
  sect.run([&] {
    db::Transaction tx(cn);
    // The columns are read by position below: 0 DATA, 1 CODICE_PAG, 2 TIPO, 3 CAMBIO. A change to
    // this list must be carried into the INSERT.
    const db::Result h = cn.execute(QStringLiteral("SELECT DATA, CODICE_PAG, TIPO, CAMBIO FROM %1 WHERE NUMERO_DOC = $1").arg(tab(ditta, QStringLiteral("tbCom") + anno.right(2))),
                                    {numeroDoc});
    if (h.rows() == 0) throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("NuovaRata"), QStringLiteral("No job order %1").arg(numeroDoc));
    const QDate d = DataTestoMemorizzato(h.text(0, 0).trimmed(), ditta.FmtData);
    // DATA is copied as the job order stores it, while DATA_SCAD is rewritten from the parsed
    // date, or left empty if that date cannot be read. A payment code of 0 is stored as no code,
    // and a missing exchange rate as 1. RETURNING gives the new SQZ without a second query.
    sqz = cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, CNT, CODICE_PAG, TIPO, DATA, DATA_SCAD, NUMRATA, VALUTA, CAMBIO) "
                                    "VALUES ($1, 'V', $2, $3, $4, $5, 1, $6, $7) RETURNING SQZ")
                         .arg(tab(ditta, TabellaScadenze(anno))),
                     {numeroDoc, num(h.value(0, 1)) > 0 ? h.value(0, 1) : QVariant(), h.value(0, 2), h.value(0, 0),
                      d.isValid() ? QVariant(TestoScadenza(d, ditta, QStringLiteral("/"))) : QVariant(), ditta.ValutaNome,
                      h.value(0, 3).isNull() ? QVariant(1.0) : h.value(0, 3)})
              .value(0, 0)
              .toLongLong();
    tx.commit();
    return 0;
  });
  return sqz;
}

// Only this row goes: the other instalments keep their NUMRATA and amounts.
int CancellaRata(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CancellaRata()"), errore);
  return sect.run([&] {
    db::Transaction tx(cn);
    BloccaRighe(cn, catalogo(ditta), TabellaScadenze(anno), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(tab(ditta, TabellaScadenze(anno))), {sqz});
    tx.commit();
    return 0;
  });
}

// Blanks and case do not matter, so " v " gives "A". An empty kind matches no case and stays
// empty, so the cycle cannot be entered again from here.
QString TipoSeguente(const QString& tipo) {
  const QString t = tipo.trimmed().toUpper();
  if (t == QLatin1String("V")) return QStringLiteral("A");
  if (t == QLatin1String("A")) return QStringLiteral("N");
  if (t == QLatin1String("N")) return QStringLiteral("R");
  if (t == QLatin1String("R")) return QStringLiteral("V");
  return QString();
}

QVariant CambiaTipoRata(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CambiaTipoRata()"), errore);
  QVariant nuovo;
  sect.run([&] {
    db::Transaction tx(cn);
    // The lock comes before the read, so the kind advanced is the one in the row now and not one
    // another workstation is about to replace.
    BloccaRighe(cn, catalogo(ditta), TabellaScadenze(anno), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
    const db::Result r = cn.execute(QStringLiteral("SELECT CNT FROM %1 WHERE SQZ = $1").arg(tab(ditta, TabellaScadenze(anno))), {sqz});
    if (r.rows() == 0) throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("CambiaTipoRata"), QStringLiteral("No instalment %1").arg(sqz));
    const QString t = TipoSeguente(r.text(0, 0));
    cn.execute(QStringLiteral("UPDATE %1 SET CNT = $2 WHERE SQZ = $1").arg(tab(ditta, TabellaScadenze(anno))), {sqz, t});
    tx.commit();
    // Set after the commit, so any earlier failure leaves the returned value null.
    nuovo = t;
    return 0;
  });
  return nuovo;
}

// The column name picks the branch: text, number, date, or anything else unchanged. A refusal
// returns before anything is put in `valori`. `testa` is needed only for an empty DATA.
CellaScadenza ControllaCella(const ContestoDitta& ditta, const QVariantMap& riga, const QString& colonna, const QString& testo,
                             const QVariantMap& testa) {
  CellaScadenza out;
  const QString c = colonna.trimmed().toUpper();
  QString t = testo;
  // Longer text is cut without a refusal: "AB" typed in CONTROLLO is kept as "A".
  static const QHash<QString, int> lunghezze{{QStringLiteral("NUMEROBIS"), 10}, {QStringLiteral("TIPO"), 30}, {QStringLiteral("CONTROLLO"), 1},
                                             {QStringLiteral("VALUTA"), 30}, {QStringLiteral("NOTE"), 80}};
  if (lunghezze.contains(c)) {
    out.valori.insert(c, t.left(lunghezze.value(c)));
    return out;
  }
  static const QStringList numeri{QStringLiteral("NUMERO"), QStringLiteral("TOTXXX"), QStringLiteral("NUMRATA"), QStringLiteral("TOTVALUTA"),
                                  QStringLiteral("ACCONTO"), QStringLiteral("ABBUONO"), QStringLiteral("TOTSALDO")};
  if (numeri.contains(c)) {
    if (t.trimmed().isEmpty()) t = QStringLiteral("0");
    // These two are whole numbers from 0 to the largest signed 32-bit value, so "12.5" and "-1"
    // are refused.
    if (c == QLatin1String("NUMERO") || c == QLatin1String("NUMRATA")) {
      bool ok = false;
      const qlonglong n = t.trimmed().toLongLong(&ok);
      if (!ok || n < 0 || n > 2147483647) {
        out.rifiuto = 223;
        return out;
      }
      out.valori.insert(c, n);
      return out;
    }
    // an amount, read as the program reads numbers; a too large one is refused, never cut
    double d = 0;
    if (!ReadNumber(t.trimmed(), d) || std::abs(d) >= 1e15) {
      out.rifiuto = 223;
      return out;
    }
    Denaro v;
    v = Denaro::Di(d);
    out.valori.insert(c, v.testo());
    // These are the row's amounts before the edit; the typed one is in `v`.
    const Denaro acconto = Denaro::DaValore(riga.value(QStringLiteral("ACCONTO"))), abbuono = Denaro::DaValore(riga.value(QStringLiteral("ABBUONO")));
    // With 100 typed and a rate of 1.1, TOTVALUTA and TOTSALDO both become 110, and ACCONTO and
    // ABBUONO go back to 0. A null rate counts as 1.
    if (c == QLatin1String("TOTXXX")) {
      const double cambio = riga.value(QStringLiteral("CAMBIO")).isNull() ? 1.0 : num(riga.value(QStringLiteral("CAMBIO")));
      const Denaro valuta = Denaro::Di(d * cambio).arrotondato(ditta.CnfNumDecD);
      out.valori.insert(QStringLiteral("TOTVALUTA"), valuta.testo());
      out.valori.insert(QStringLiteral("ACCONTO"), 0);
      out.valori.insert(QStringLiteral("ABBUONO"), 0);
      out.valori.insert(QStringLiteral("TOTSALDO"), valuta.testo());
    } else if (c == QLatin1String("ACCONTO") || c == QLatin1String("ABBUONO")) {
      // The typed amount takes the place of the stored one: TOTVALUTA 110, ABBUONO 10 and a typed
      // ACCONTO of 30 leave 70. TOTVALUTA or TOTSALDO typed directly reach neither branch and
      // change only themselves.
      const Denaro valuta = Denaro::DaValore(riga.value(QStringLiteral("TOTVALUTA")));
      const Denaro saldo = c == QLatin1String("ACCONTO") ? valuta - v - abbuono : valuta - acconto - v;
      out.valori.insert(QStringLiteral("TOTSALDO"), saldo.testo());
    }
    return out;
  }
  if (c == QLatin1String("DATA") || c == QLatin1String("DATA_SCAD")) {
    QString d = t.trimmed();
    d.remove(QLatin1Char('-'));
    d.remove(QLatin1Char('/'));
    // Only DATA has this fallback; an empty DATA_SCAD goes on to the date check as it is.
    if (d.isEmpty() && c == QLatin1String("DATA")) {
      d = !vuoto(testa.value(QStringLiteral("DATACONS"))) ? testa.value(QStringLiteral("DATACONS")).toString().trimmed()
          : !vuoto(testa.value(QStringLiteral("DATA")))   ? testa.value(QStringLiteral("DATA")).toString().trimmed()
                                                          : ditta.DataLav;
    }
    const QDate q = DataTestoMemorizzato(d, ditta.FmtData);
    if (!q.isValid()) {
      out.rifiuto = 24;
      return out;
    }
    // DATA keeps the text without separators, while DATA_SCAD is formatted again from the parsed
    // date.
    out.valori.insert(c, c == QLatin1String("DATA") ? QVariant(d) : QVariant(TestoScadenza(q, ditta, QStringLiteral("/"))));
    return out;
  }
  out.valori.insert(c, t);
  return out;
}

int CalcolaScadenze(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcolaScadenze()"), errore);
  return sect.run([&] {
    db::Transaction tx(cn);
    db::Recordset testa;
    testa.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(tab(ditta, QStringLiteral("tbCom") + anno.right(2))), {numeroDoc}, cn);
    if (testa.Eof()) throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("CalcolaScadenze"), QStringLiteral("No job order %1").arg(numeroDoc));
    testa.MoveFirst();
    // Returned before the delete, so a job order without a payment code keeps the schedule it has.
    if (num(testa.Value(QStringLiteral("CODICE_PAG"))) == 0) return 208;
    // every instalment is ours before any goes: a held one refuses the whole, naming its holder
    BloccaRighe(cn, catalogo(ditta), TabellaScadenze(anno), {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(tab(ditta, TabellaScadenze(anno))), {numeroDoc});
    db::Recordset rate;
    // Opened after the delete and on the same connection, so CalcPg receives a recordset with the
    // table's columns and no old instalments.
    rate.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tab(ditta, TabellaScadenze(anno))), {numeroDoc}, cn);
    IngressoCalcPg in;
    in.codice = QStringLiteral("3000");
    in.numero = 0;
    in.data = testa.Value(QStringLiteral("DATA")).toString();
    in.codiceCF = long(num(testa.Value(QStringLiteral("CODICE_CF"))));
    in.nominCF = testa.Value(QStringLiteral("NOMIN_CF")).toString();
    in.codicePag = long(num(testa.Value(QStringLiteral("CODICE_PAG"))));
    // The amount to split includes the tax, which is also passed by itself: 100 plus 22 gives
    // `importo` 122 and `iva` 22.
    in.importo = Denaro::DaValore(testa.Value(QStringLiteral("TOTXXX"))) + Denaro::DaValore(testa.Value(QStringLiteral("TOTIVA")));
    in.iva = Denaro::DaValore(testa.Value(QStringLiteral("TOTIVA")));
    // Left unset when TOTIND is null, so that a missing amount is not passed on as a zero.
    if (!testa.Value(QStringLiteral("TOTIND")).isNull()) in.alternativo = Denaro::DaValore(testa.Value(QStringLiteral("TOTIND")));
    // Both pointers refer to recordsets local to this lambda and are valid only until it returns.
    in.rate = &rate;
    in.testa = &testa;
    in.senzaDomande = true;
    EsitoCalcPg e;
    // Both ways out skip the commit, so the delete is not made permanent without a new schedule. A
    // recorded error is thrown on to the section; otherwise 9501 stands for the failure.
    if (CalcPg(cn, ditta, in, e) != 0) {
      if (e.errore.presente()) throw e.errore.errore;
      return 9501;
    }
    tx.commit();
    return 0;
  });
}

}  // namespace commesse
