/*
 * Turns start, stop and close commands into new values for a working row and writes them to
 * PostgreSQL. EseguiComandoTempi decides on a map of values without touching the database,
 * RegistraPeriodo and PrezzaRiga work out quantities and amounts, and RegistraComandoTempi reads
 * the row, runs the decision and stores it. Concurrent changes are caught through the row version
 * held in RigaTempi, which each successful write refreshes for the next command. Amounts go
 * through Denaro, while times and quantities are doubles rounded to the configured decimals.
 * Changes to a row's worth do not recompute the job order's totals here: they set RICALCOLO on its
 * header.
 */
#include "joborders/engine/MdRilevTempi.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "documents/engine/MdCalcDoc.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace commesse {

namespace {

// The year becomes part of a table name, which cannot be a bound parameter, so it is checked
// before the name is built. With tbComm, "24" gives tbComm24 under the catalogue of the database,
// while "2024" or an empty year stops with 947 before any statement runs.
QString tabella(const ContestoDitta& d, Db db, const QString& famiglia, const QString& anno) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}$"));
  if (!re.match(anno).hasMatch())
    throw MorvoError(947, QStringLiteral("frmCommRT"), QStringLiteral("No job-order tables of the year '%1'").arg(anno));
  return db::SafeName(d.nomeCatalogo(db) + QLatin1Char('.') + famiglia + anno);
}
QString tabella(const ContestoDitta& d, Db db, const QString& nome) {
  return db::SafeName(d.nomeCatalogo(db) + QLatin1Char('.') + nome);
}

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// An amount of a row as given (a numeric column's digits, or a number), none as 0.
Denaro importo(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? Denaro() : Denaro::DaValore(v); }
// A state that is missing, blank or not a number reads as 0, so such a row counts as not started.
int stato(const QVariantMap& r) {
  const QString s = r.value(QStringLiteral("STATO")).toString().trimmed();
  return s.isEmpty() ? 0 : s.toInt();
}
QString testo(const QVariantMap& r, const char* c) { return r.value(QLatin1String(c)).toString().trimmed(); }
// Keeps the ASCII digits alone, so a mask's separators and blanks vanish and an unfilled box
// becomes empty; the callers rely on that to tell an empty box from a filled one.
QString soloCifre(const QString& s) {
  QString c;
  c.reserve(s.size());
  for (const QChar ch : s)
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) c.append(ch);
  return c;
}

// Minutes of a time of day "hhmm" (the mask's colon ignored); -1 when it is none.
int minutiDelGiorno(const QString& t) {
  // "08:30" and "0830" both give 510, while "830" has three digits and gives -1, as do "2400" and
  // "0860".
  const QString s = soloCifre(t);
  if (s.size() != 4) return -1;
  const int h = s.left(2).toInt(), m = s.mid(2).toInt();
  if (h > 23 || m > 59) return -1;
  return h * 60 + m;
}
// Inverse of minutiDelGiorno for 0 to 1439: 570 gives "0930". The caller refuses a later end
// before it comes here.
QString hhmm(int minuti) { return QStringLiteral("%1%2").arg(minuti / 60, 2, 10, QLatin1Char('0')).arg(minuti % 60, 2, 10, QLatin1Char('0')); }

bool dataValida(const ContestoDitta& d, const QString& t) {
  return t.size() == 6 && DataTestoMemorizzato(t, d.FmtData).isValid();
}

double arrotonda(double v, int decimali) { return Arrotonda(v, std::clamp(decimali, 0, 10)).toDouble(); }

// Values that change what a working row is worth: its job order's totals are then to be
// computed again (the card does it as it is left, the fulfilment before it runs).
bool cambiaTotali(const QVariantMap& valori) {
  // What counts is that the column is among the values, not that its value differs. A start sets
  // only dates, times, state and operator, so it marks nothing; a stop or close always brings
  // QUANTITA or TEMPOCNS.
  for (const char* c : {"QUANTITA", "PREZZ_VEND", "TEMPOCNS", "COSTOCNS"})
    if (valori.contains(QLatin1String(c))) return true;
  return false;
}

// The statement that marks the totals of job order $1 of the header table `testa`.
QString sqlSegnaTotali(const QString& testa) {
  // The condition on RICALCOLO leaves a header that is already marked untouched, which spares a
  // needless row version and a wait on its row lock.
  return QStringLiteral("UPDATE %1 SET RICALCOLO = 1 WHERE NUMERO_DOC = $1 AND COALESCE(RICALCOLO, 0) = 0").arg(testa);
}

}  // namespace

QString ColonneTestataTempi() {
  // ALIQCOD, PERC_IVA and PERC_IND must stay in this list: InserisciRigaTempi takes them from the
  // header's values, and a name it does not find there gives a new row without its VAT data.
  return QStringLiteral("NUMERO_DOC, DATA, CODICE_CF, NOMIN_CF, NUMPROD, CODPROD, DESPROD, QTAPROD, DESCRIZIONE,"
                        " DATACONS, ALIQCOD, PERC_IVA, PERC_IND, PREVCONS");
}

bool UnitaInOre(const QVariant& unita, const QString& parolaOre) {
  // An empty hours word matches nothing, otherwise a blank unit would equal it and be taken as
  // hours. Whatever is not hours is counted in minutes by EseguiComandoTempi.
  const QString p = parolaOre.trimmed().toUpper();
  return !unita.isNull() && !p.isEmpty() && unita.toString().trimmed().toUpper() == p;
}

QVariantMap PrezzaRiga(const ContestoDitta& d, const QVariantMap& riga, const Denaro& costo) {
  QVariantMap v;
  v.insert(QStringLiteral("PREZZ_ACQU"), costo.perServer());
  v.insert(QStringLiteral("PREZZ_SCONT"), costo.perServer());
  for (const char* c : {"SCON_RICAR", "SCONTO1", "SCONTO2"}) v.insert(QLatin1String(c), 0.0);
  // The amount is rounded to the configured decimals before the tax is worked out on it, so
  // PREZZ_IVATO agrees with the PREZZ_VEND that is stored. A quantity of 2.5 at a cost of 30 gives
  // 75 before tax; a missing quantity gives 0.
  const int dec = std::clamp(d.CnfNumDecD, 0, Denaro::kDecimali);
  const Denaro vend = costo.per(Fattore::Di(num(riga.value(QStringLiteral("QUANTITA")))), dec);
  v.insert(QStringLiteral("PREZZ_VEND"), vend.perServer());
  v.insert(QStringLiteral("PREZZ_IVATO"), CalcTotIvato(0, vend, riga.value(QStringLiteral("CODICE_IVA")), dec).perServer());
  return v;
}

// Returns only the columns that change. Without prevCons the period raises the row's own quantity
// and the whole row is priced again; with it the quantity and price stay as planned and the period
// adds to TEMPOCNS and COSTOCNS.
QVariantMap RegistraPeriodo(const ContestoDitta& d, const QVariantMap& riga, double t, int st, bool prevCons) {
  QVariantMap v;
  v.insert(QStringLiteral("STATO"), QString::number(st));
  const int decQ = std::clamp(d.CnfNumDecQ, 0, 10);
  if (!prevCons) {
    const double q = arrotonda(num(riga.value(QStringLiteral("QUANTITA"))) + t, decQ);
    // PrezzaRiga reads QUANTITA from the map it is given, so the new total goes into a copy first.
    // With 1.5 already booked, a period of 0.5 and a cost of 30, the quantity becomes 2 and
    // PREZZ_VEND 60; pricing the original map would give 45.
    QVariantMap r = riga;
    r.insert(QStringLiteral("QUANTITA"), q);
    const Denaro costo = importo(riga.value(QStringLiteral("PREZZ_ACQU")));
    v.insert(PrezzaRiga(d, r, costo));
    // The mark-up and discounts stay as the row has them.
    for (const char* c : {"SCON_RICAR", "SCONTO1", "SCONTO2"}) v.remove(QLatin1String(c));
    v.insert(QStringLiteral("QUANTITA"), q);
    v.insert(QStringLiteral("QUANTITA1"), q);
    v.insert(QStringLiteral("QUANTITA2"), q);
    v.insert(QStringLiteral("PREZZ_ORIG"), costo.perServer());
    v.insert(QStringLiteral("COLLPES"), q);
  } else {
    const int dec = std::clamp(d.CnfNumDecD, 0, Denaro::kDecimali);
    const double tempo = arrotonda(num(riga.value(QStringLiteral("TEMPOCNS"))) + t, decQ);
    // Only this period is priced and then added to what is there: 0.5 at 30 adds 15 to COSTOCNS.
    // Earlier periods keep the cost they were booked at, even if PREZZ_ACQU has changed since.
    const Denaro costo = importo(riga.value(QStringLiteral("PREZZ_ACQU"))).per(Fattore::Di(t), dec);
    v.insert(QStringLiteral("TEMPOCNS"), tempo);
    v.insert(QStringLiteral("COSTOCNS"), (importo(riga.value(QStringLiteral("COSTOCNS"))) + costo).arrotondato(dec).perServer());
  }
  return v;
}

// The checks run in a fixed order and the first that fails decides the message. Each early return
// leaves `valori` empty, so a refusal, a question or a given-up command has nothing to write. The
// caller repeats a question's command with the answer added, and all checks run again from the
// top.
EsitoTempi EseguiComandoTempi(const ContestoDitta& d, const QVariantMap& riga, const ComandoTempi& c) {
  EsitoTempi out;
  const int st = stato(riga);
  const bool ore = UnitaInOre(riga.value(QStringLiteral("UNITA_MIS1")), c.parolaOre);
  const QString bDataIniz = soloCifre(c.boxDataIniz), bOraIniz = soloCifre(c.boxOraIniz);
  const QString bDataFin = soloCifre(c.boxDataFin), bOraFin = soloCifre(c.boxOraFin);
  if (c.tipo == ComandoTempi::Inizio) {
    if (num(riga.value(QStringLiteral("CODCENTRO"))) == 0) {
      out.rifiuto = 99;
      return out;
    }
    if (st == 2) {
      out.rifiuto = 306;
      return out;
    }
    // The question comes up only when neither the user nor the row has an operator; one of the two
    // is enough to start.
    if (c.utPrd == 0 && num(riga.value(QStringLiteral("CODICE_OPER"))) == 0) {
      const std::optional<bool> senzaOperatore = c.risposte.si(723);
      if (!senzaOperatore) out.domanda = 723;
      else if (!*senzaOperatore) out.rinuncia = true;
      // An optional without a value also differs from true, so this returns both when the question
      // is still open and when it was answered No.
      if (senzaOperatore != true) return out;
    }
    QString data = c.dataLav, ora = soloCifre(c.adesso);
    // The typed start counts only when both its date and its time are filled; with one of them
    // empty the working date and the present time are used.
    if (!bDataIniz.isEmpty() && !bOraIniz.isEmpty()) {
      bool tipizzato = true;
      // In state 1 the boxes may still show the start of an earlier period, so the user chooses
      // between now and what is shown. In state 0 the typed start is taken without asking.
      if (st == 1) {
        const std::optional<bool> avvioAdesso = c.risposte.si(1582);
        if (!avvioAdesso) {
          out.domanda = 1582;
          return out;
        }
        tipizzato = !*avvioAdesso;
      }
      if (tipizzato) {
        if (!dataValida(d, bDataIniz)) {
          out.rifiuto = 222;
          return out;
        }
        if (minutiDelGiorno(bOraIniz) < 0) {
          out.rifiuto = 223;
          return out;
        }
        data = bDataIniz;
        ora = bOraIniz;
      }
    }
    out.valori.insert(QStringLiteral("DATAINIZ"), data);
    out.valori.insert(QStringLiteral("ORAINIZ"), ora);
    // The end date is set to the start's and the end time emptied, so the row does not keep the
    // end of an earlier period beside its new start.
    out.valori.insert(QStringLiteral("DATAFIN"), data);
    out.valori.insert(QStringLiteral("ORAFIN"), QString());
    out.valori.insert(QStringLiteral("STATO"), QStringLiteral("1"));
    out.leggiOperatore = true;
    return out;
  }
  // Stop and close.
  if (st == 0) {
    out.rifiuto = 725;
    return out;
  }
  // This compares the two boxes with each other; the end actually used is checked against the
  // row's stored start date further down.
  if (!bDataFin.isEmpty() && bDataFin != bDataIniz) {
    out.rifiuto = 726;
    return out;
  }
  if (st == 2) {
    out.rifiuto = 306;
    return out;
  }
  if (!c.daLettura) {
    const int domanda = c.tipo == ComandoTempi::Sosta ? 727 : 728;
    const std::optional<bool> senzaLettura = c.risposte.si(domanda);
    if (!senzaLettura) out.domanda = domanda;
    else if (!*senzaLettura) out.rinuncia = true;
    if (senzaLettura != true) return out;
  }
  // From here the start is the one stored in the row, not the one in the boxes, so the period is
  // measured from what was recorded. A row without a readable start time is answered like one
  // never started.
  const QString dataIniz = testo(riga, "DATAINIZ");
  const int inizio = minutiDelGiorno(testo(riga, "ORAINIZ"));
  if (inizio < 0) {
    out.rifiuto = 725;
    return out;
  }
  double t = 0;
  QString dataFin, oraFin;
  const QString tempo = c.boxTempo.trimmed();
  if (!tempo.isEmpty()) {
    // A typed duration: the end is the start plus that long, on the start's date.
    bool ok = false;
    QString n = tempo;
    n.remove(QLatin1Char(' '));
    if (n.contains(QLatin1Char(',')) && !n.contains(QLatin1Char('.'))) n.replace(QLatin1Char(','), QLatin1Char('.'));
    t = n.toDouble(&ok);
    if (!ok || !std::isfinite(t) || t < 0) {
      out.rifiuto = 223;
      return out;
    }
    // The typed number is in the row's unit, the clock in minutes. From 0800, 1.5 hours make 480 +
    // 90 = 570, stored as 0930. An end at 1440 or beyond would fall on the next day and is
    // refused.
    const double minuti = ore ? t * 60.0 : t;
    const long fine = inizio + std::lround(minuti);
    if (fine >= 24 * 60) {
      out.rifiuto = 726;
      return out;
    }
    dataFin = dataIniz;
    oraFin = hhmm(int(fine));
  } else {
    // Without a complete typed end, the end is the present time on the working date. A row started
    // on an earlier date is therefore refused with 726 and needs a typed end or a typed duration.
    dataFin = c.dataLav;
    oraFin = soloCifre(c.adesso);
    if (!bDataFin.isEmpty() && !bOraFin.isEmpty()) {
      dataFin = bDataFin;
      oraFin = bOraFin;
    }
    if (dataFin != dataIniz) {
      out.rifiuto = 726;
      return out;
    }
    const int fine = minutiDelGiorno(oraFin);
    if (fine < 0) {
      out.rifiuto = 223;
      return out;
    }
    if (fine < inizio) {
      out.rifiuto = 9600;
      return out;
    }
    // Both the first and the last minute count: 0800 to 0929 is 90 minutes, or 1.5 hours, and a
    // stop in the same minute as the start still books 1 minute.
    const int minuti = fine - inizio + 1;
    t = ore ? minuti / 60.0 : double(minuti);
    t = arrotonda(t, std::clamp(d.CnfNumDecQ, 0, 10));
    out.tempo = QString::number(t);
  }
  // A stop leaves state 1, so the row can be started again and gather further periods; a close
  // sets 2, after which start, stop and close are all refused.
  out.valori = RegistraPeriodo(d, riga, t, c.tipo == ComandoTempi::Sosta ? 1 : 2, c.prevCons);
  out.valori.insert(QStringLiteral("DATAFIN"), dataFin);
  out.valori.insert(QStringLiteral("ORAFIN"), oraFin);
  if (out.tempo.isEmpty()) out.tempo = QString::number(t);
  return out;
}

std::optional<CentroTempi> LeggiCentroTempi(db::Connection& cn, const ContestoDitta& d, long codice) {
  QStringList cols{QStringLiteral("CODICE"), QStringLiteral("DESCRIZION"), QStringLiteral("UNITA_MIS1")};
  // The select order fixes the positions read below: three leading columns, then name and cost in
  // pairs, so type 1 sits at 3 and 4 and type 10 at 21 and 22. A column added in front would shift
  // them all.
  for (int k = 1; k <= 10; ++k) cols << QStringLiteral("TIPOLAV%1").arg(k) << QStringLiteral("COSTOL%1").arg(k);
  const db::Result r = cn.execute(
      QStringLiteral("SELECT %1 FROM %2 WHERE CODICE = $1").arg(cols.join(QStringLiteral(", ")), tabella(d, Db::Articoli, QStringLiteral("tbCC"))),
      {qlonglong(codice)});
  if (r.rows() == 0) return std::nullopt;
  CentroTempi c;
  c.codice = r.value(0, 0).toLongLong();
  c.descrizione = r.value(0, 1).toString().trimmed();
  c.unita = r.value(0, 2);
  for (int k = 0; k < 10; ++k) {
    c.tipo[k] = r.value(0, 3 + 2 * k);
    c.costo[k] = r.exactValue(0, 4 + 2 * k);
  }
  return c;
}

QVariantMap CentroInRiga(const ContestoDitta& d, const QVariantMap& riga, const CentroTempi& c) {
  // The first labour type is the default of a centre. When it has no cost the row is priced at 0,
  // unlike TipoLavoroInRiga, which keeps the row's cost.
  QVariantMap v = PrezzaRiga(d, riga, importo(c.costo[0]));
  v.insert(QStringLiteral("CODCENTRO"), qlonglong(c.codice));
  v.insert(QStringLiteral("DESCRIZION"), c.descrizione);
  v.insert(QStringLiteral("NUMLAV"), 1);
  v.insert(QStringLiteral("UNITA_MIS1"), c.unita);
  return v;
}

QVariantMap TipoLavoroInRiga(const ContestoDitta& d, const QVariantMap& riga, const CentroTempi& c, int n) {
  // n counts from 1 while the arrays count from 0; the check keeps n - 1 within their ten places.
  if (n < 1 || n > 10) throw MorvoError(ERR_ARGUMENTS, QStringLiteral("TipoLavoroInRiga"), QStringLiteral("labour type %1").arg(n));
  const QVariant& costo = c.costo[n - 1];
  // A type without a cost keeps the row's present unit cost, and the amounts are still worked out
  // again from it. Likewise a type without a name leaves DESCRIZION out of the result, so the
  // row's text stays.
  QVariantMap v = PrezzaRiga(d, riga, importo(costo.isNull() ? riga.value(QStringLiteral("PREZZ_ACQU")) : costo));
  v.insert(QStringLiteral("NUMLAV"), n);
  if (!c.tipo[n - 1].isNull()) v.insert(QStringLiteral("DESCRIZION"), c.tipo[n - 1].toString().trimmed());
  return v;
}

std::optional<OperatoreTempi> LeggiOperatoreTempi(db::Connection& cn, const ContestoDitta& d, long codice) {
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE, NOMINATIVO, REPARTO FROM %1 WHERE CODICE = $1")
                                      .arg(tabella(d, Db::Articoli, QStringLiteral("tbOperat"))),
                                  {qlonglong(codice)});
  if (r.rows() == 0) return std::nullopt;
  return OperatoreTempi{long(r.value(0, 0).toLongLong()), r.value(0, 1).toString().trimmed(),
                        r.value(0, 2).isNull() ? QString() : r.value(0, 2).toString().trimmed()};
}

long OperatoreUtente(db::Connection& cn, const ContestoDitta& d, const QString& utente) {
  // A user who is not found and a user without an operator both give 0, which the start command
  // treats as no operator.
  const db::Result r =
      cn.execute(QStringLiteral("SELECT CODICE_OPER FROM %1 WHERE NOMINATIVO = $1 AND SW = 1").arg(tabella(d, Db::Ditte, QStringLiteral("tbUtenti"))),
                 {utente.trimmed()});
  return r.rows() == 0 || r.value(0, 0).isNull() ? 0 : long(r.value(0, 0).toLongLong());
}

QString IndirizzoAllarme(db::Connection& cn, const ContestoDitta& d) {
  const db::Result r = cn.execute(QStringLiteral("SELECT ALERT_EMAIL FROM %1 LIMIT 1").arg(tabella(d, Db::Produz, QStringLiteral("tbConf"))));
  return r.rows() == 0 || r.value(0, 0).isNull() ? QString() : r.value(0, 0).toString().trimmed();
}

CondizioneSql TestataTempi(const QString& anno, qlonglong numero) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}$"));
  if (!re.match(anno).hasMatch())
    throw MorvoError(947, QStringLiteral("frmCommRT"), QStringLiteral("No job-order tables of the year '%1'").arg(anno));
  // The table name carries no catalogue here, unlike the names built by tabella, so whoever runs
  // the statement must do so where tbCom of that year can be found.
  return {QStringLiteral("SELECT %1 FROM %2 WHERE NUMERO_DOC = $1").arg(ColonneTestataTempi(), db::SafeName(QStringLiteral("tbCom") + anno)),
          {numero}};
}

CondizioneSql ElencoRigheTempi(const FiltroTempi& f) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}$"));
  if (!re.match(f.anno).hasMatch())
    throw MorvoError(947, QStringLiteral("frmCommRT"), QStringLiteral("No job-order tables of the year '%1'").arg(f.anno));
  QStringList w{QStringLiteral("TIPO = 'L' AND COALESCE(RUN, 0) = 0 AND COALESCE(ESCL, 0) = 0")};
  QVariantList p;
  // The value is appended before the condition is numbered, so the list's size is the parameter's
  // own number. With only centro and operatore set, they become $1 and $2 whatever filters were
  // skipped in between.
  const auto add = [&](const QString& cond, const QVariant& v) {
    p << v;
    w << cond.arg(p.size());
  };
  if (f.commessa != 0) add(QStringLiteral("NUMERO_DOC = $%1"), f.commessa);
  if (f.centro != 0) add(QStringLiteral("CODCENTRO = $%1"), qlonglong(f.centro));
  if (f.schedaProd != 0) add(QStringLiteral("RIFSP = $%1"), f.schedaProd);
  // Contained as plain text: "%" and "_" typed match only themselves.
  if (!f.articolo.trimmed().isEmpty()) add(QStringLiteral("strpos(COALESCE(CODICE, ''), $%1::citext) > 0"), f.articolo.trimmed());
  if (f.operatore != 0) add(QStringLiteral("CODICE_OPER = $%1"), qlonglong(f.operatore));
  // The state is a text column: null and blank are turned into 0 before the cast, so rows without
  // a state are listed as open, in line with stato().
  if (f.stato == 1) w << QStringLiteral("COALESCE(NULLIF(trim(STATO), ''), '0')::int <= 1");
  if (f.stato == 2) w << QStringLiteral("COALESCE(NULLIF(trim(STATO), ''), '0')::int = 2");
  return {QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY SQZ").arg(db::SafeName(QStringLiteral("tbComm") + f.anno), w.join(QStringLiteral(" AND "))),
          p};
}

namespace {
// The columns the commands read, after the row's version; and the same by their names
// as a statement that returns them gives them.
constexpr const char* kColonneComando = "xmin::text AS VERSIONE_RIGA, STATO, UNITA_MIS1, CODCENTRO, CODICE_OPER, DATAINIZ, ORAINIZ, "
                                        "QUANTITA, PREZZ_ACQU, CODICE_IVA, TEMPOCNS, COSTOCNS";
// The names must keep the order of kColonneComando, because nota() takes the first column as the
// version. The outer SELECT sees only what the WITH part returns, so it needs the alias: xmin
// itself cannot be named there.
constexpr const char* kNomiComando = "VERSIONE_RIGA, STATO, UNITA_MIS1, CODCENTRO, CODICE_OPER, DATAINIZ, ORAINIZ, "
                                     "QUANTITA, PREZZ_ACQU, CODICE_IVA, TEMPOCNS, COSTOCNS";
void nota(RigaTempi& n, const db::Result& r) {
  n.versione = r.value(0, 0).toString();
  n.valori.clear();
  // Names go to capitals because PostgreSQL returns unquoted names in lower case while the
  // commands look them up in capitals. The exact values keep the digits of numeric amounts for
  // importo().
  for (int i = 1; i < r.columns(); ++i) n.valori.insert(r.name(i).toUpper(), r.exactValue(0, i));
}
}  // namespace

qlonglong InserisciRigaTempi(db::Connection& cn, const ContestoDitta& d, const NuovaRigaTempi& n, RigaTempi* nota) {
  QVariantMap r;
  r.insert(QStringLiteral("NUMERO_DOC"), n.commessa);
  r.insert(QStringLiteral("TIPO"), QStringLiteral("L"));
  r.insert(QStringLiteral("CODICE1"), QString());
  r.insert(QStringLiteral("UNITA_MIS2"), 1.0);
  r.insert(QStringLiteral("VALUTA"), 1.0);
  r.insert(QStringLiteral("SCON_RICAR"), 0.0);
  r.insert(QStringLiteral("FI"), 1);
  r.insert(QStringLiteral("DATACONS"), d.DataLav);
  r.insert(QStringLiteral("STATO"), QStringLiteral("0"));
  r.insert(QStringLiteral("CODICE_IVA"), n.testata.value(QStringLiteral("PERC_IVA")));
  r.insert(QStringLiteral("ALIQCOD"), n.testata.value(QStringLiteral("ALIQCOD")));
  r.insert(QStringLiteral("PERC_IND"), n.testata.value(QStringLiteral("PERC_IND")));
  // The VAT code must already be in the map, since CentroInRiga prices the row with it. There is
  // no quantity yet, so PREZZ_VEND comes out 0, but PREZZ_ACQU now holds the unit cost that later
  // periods are priced at.
  if (n.centro) r.insert(CentroInRiga(d, r, *n.centro));
  if (n.operatore != 0) r.insert(QStringLiteral("CODICE_OPER"), qlonglong(n.operatore));
  db::ReusedStatements preparate(cn);
  QStringList cols, marks;
  QVariantList vals;
  // Columns, values and marks are filled in the same pass over the map, which keeps each $n beside
  // its own column.
  for (auto it = r.cbegin(); it != r.cend(); ++it) {
    cols << it.key();
    vals << it.value();
    marks << QStringLiteral("$%1").arg(vals.size());
  }
  const db::Result res = cn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING SQZ, %4")
                                        .arg(tabella(d, Db::Commesse, QStringLiteral("tbComm"), n.anno), cols.join(QStringLiteral(", ")),
                                             marks.join(QStringLiteral(", ")), QLatin1String(kColonneComando)),
                                    vals);
  const qlonglong sqz = res.value(0, 0).toLongLong();
  if (nota) {
    nota->sqz = sqz;
    nota->versione = res.value(0, 1).toString();
    nota->valori.clear();
    // SQZ comes first in this result, so the version is column 1 and the values begin at 2, one
    // place later than in nota().
    for (int i = 2; i < res.columns(); ++i) nota->valori.insert(res.name(i).toUpper(), res.exactValue(0, i));
  }
  return sqz;
}

EsitoTempi RegistraComandoTempi(db::Connection& cn, const ContestoDitta& d, const QString& anno, qlonglong sqz, const ComandoTempi& c) {
  // The empty version makes the other overload read the row before running the command.
  RigaTempi n;
  n.sqz = sqz;
  return RegistraComandoTempi(cn, d, anno, n, c);
}

EsitoTempi RegistraComandoTempi(db::Connection& cn, const ContestoDitta& d, const QString& anno, RigaTempi& n, const ComandoTempi& c) {
  const QString t = tabella(d, Db::Commesse, QStringLiteral("tbComm"), anno);
  const QString testa = tabella(d, Db::Commesse, QStringLiteral("tbCom"), anno);
  const QString libero = SaltaBloccati(d.nomeCatalogo(Db::Commesse), QStringLiteral("tbComm") + anno, {QStringLiteral("SQZ")});
  // The record key as the windows' locks name the row.
  const QString nomeBlocco = db::CheckedTableName(db::CheckedCatalog(d.nomeCatalogo(Db::Commesse)) + QStringLiteral(".tbComm") + anno);
  // A station records the same few statements period after period: planned once.
  db::ReusedStatements preparate(cn);
  const auto leggi = [&] {
    const db::Result r = cn.execute(QStringLiteral("SELECT %1 FROM %2 WHERE SQZ = $1 AND TIPO = 'L'").arg(QLatin1String(kColonneComando), t), {n.sqz});
    if (r.rows() == 0)
      throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("frmCommRT"), QStringLiteral("No working row %1 of the year '%2'").arg(n.sqz).arg(anno));
    nota(n, r);
  };
  // Each round runs the command on the values known and tries to write them. The normal end is one
  // write; a round that writes nothing forgets the version, so the next one starts from a fresh
  // read and may then refuse or ask where the first did not.
  for (int prova = 0;; ++prova) {
    // Values known from an earlier write may be old: they are read again before a
    // refusal or a question stands on them.
    bool letta = false;
    if (n.versione.isEmpty()) {
      leggi();
      letta = true;
    }
    EsitoTempi out = EseguiComandoTempi(d, n.valori, c);
    // `letta` keeps this to one repeat per round: values just read need no second look. If the
    // fresh values allow the command after all, it goes on to the write.
    if ((out.rifiuto != 0 || out.domanda != 0 || out.rinuncia) && !letta) {
      leggi();
      out = EseguiComandoTempi(d, n.valori, c);
    }
    if (out.rifiuto != 0 || out.domanda != 0 || out.rinuncia) return out;
    // With no operator for the user, CODICE_OPER is left out of the update and the row keeps the
    // one it has.
    if (out.leggiOperatore && c.utPrd != 0) out.valori.insert(QStringLiteral("CODICE_OPER"), qlonglong(c.utPrd));
    QStringList set;
    // The first three parameters are fixed: the row, its known version and whether to mark the
    // totals. The row's new values therefore begin at $4, and the statement's text relies on that.
    QVariantList p{n.sqz, n.versione, cambiaTotali(out.valori)};
    for (auto it = out.valori.cbegin(); it != out.valori.cend(); ++it) {
      p << it.value();
      set << QStringLiteral("%1 = $%2").arg(db::SafeColumn(it.key())).arg(p.size());
    }
    // One statement: written only as known and while nobody holds the row, the job
    // order's totals marked when the period changed what the row is worth; it gives
    // the row as written for the next command.
    const db::Result w = cn.execute(
        QStringLiteral("WITH w AS (UPDATE %1 SET %2 WHERE SQZ = $1 AND TIPO = 'L' AND xmin::text = $2 AND %3 RETURNING NUMERO_DOC, %4), "
                       "m AS (UPDATE %5 h SET RICALCOLO = 1 FROM w WHERE CAST($3 AS boolean) AND h.NUMERO_DOC = w.NUMERO_DOC AND COALESCE(h.RICALCOLO, 0) = 0) "
                       "SELECT %6 FROM w")
            .arg(t, set.join(QStringLiteral(", ")), libero, QLatin1String(kColonneComando), testa, QLatin1String(kNomiComando)),
        p);
    // No row back means that the version or the lock condition did not hold. The header is then
    // left alone too, because its update joins on the row that was written.
    if (w.rows() == 1) {
      nota(n, w);
      return out;
    }
    // Held by another workstation, or changed since it was known.
    n.versione.clear();
    // If the row's lock cannot be had, the command ends at once. Otherwise the row had merely
    // changed and is tried again, up to five rounds in all, so that a row under constant change
    // cannot keep the loop going forever.
    if (!ProvaBlocco(cn, nomeBlocco, QString::number(n.sqz)) || prova >= 4) throw RifiutoBlocco(&cn);
  }
}

void SalvaRigaTempi(db::Recordset& riga, const ContestoDitta& d, const QString& anno, const QVariantMap& valori) {
  const QString testa = tabella(d, Db::Commesse, QStringLiteral("tbCom"), anno);
  // The row's own connection, or one kept from the pool for the transaction only.
  const bool tenuta = riga.ConnectionInUse() != nullptr;
  const auto lascia = [&] {
    if (!tenuta && !riga.HoldsLocks()) riga.Unpin();
  };
  try {
    // Pinning makes Update and the marking of the totals use the same connection, so the
    // transaction covers both.
    const std::shared_ptr<db::Connection> cn = riga.Pin();
    db::Transaction tx(*cn);
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) riga.SetValue(it.key(), it.value());
    riga.Update();
    if (cambiaTotali(valori)) cn->execute(sqlSegnaTotali(testa), {riga.Value(QStringLiteral("NUMERO_DOC"))});
    tx.commit();
  } catch (...) {
    // By the time this handler runs, the transaction object has already been destroyed by leaving
    // the try block, so the connection is not let go under an open transaction. The successful
    // path keeps the same order.
    lascia();
    throw;
  }
  lascia();
}

void CancellaRigaTempi(db::Connection& cn, const ContestoDitta& d, const QString& anno, qlonglong sqz) {
  const QString righe = tabella(d, Db::Commesse, QStringLiteral("tbComm"), anno);
  // The marking comes first because it finds the job order through the row, which is gone after
  // the deletion. If the deletion is refused, the exception leaves before the commit and the mark
  // does not stay either.
  db::Transaction tx(cn);
  // A row that carried an amount or actuals takes them out of its job order's totals.
  cn.execute(QStringLiteral("WITH r AS (SELECT NUMERO_DOC FROM %1 WHERE SQZ = $1 AND (COALESCE(PREZZ_VEND, 0) <> 0 OR "
                            "COALESCE(TEMPOCNS, 0) <> 0 OR COALESCE(COSTOCNS, 0) <> 0)) "
                            "UPDATE %2 h SET RICALCOLO = 1 FROM r WHERE h.NUMERO_DOC = r.NUMERO_DOC AND COALESCE(h.RICALCOLO, 0) = 0")
                 .arg(righe, tabella(d, Db::Commesse, QStringLiteral("tbCom"), anno)),
             {sqz});
  CancellaBloccate(cn, d.nomeCatalogo(Db::Commesse), QStringLiteral("tbComm") + anno, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"),
                   {sqz});
  tx.commit();
}

}  // namespace commesse
