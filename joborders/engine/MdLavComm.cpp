/*
 * Turns a labour card of a work centre into rows of a job order or a quote, and supplies the
 * figures such a card needs: the labour types with their unit costs, hours from two times, the
 * total and the next date of a series. The small functions stand alone and keep no state;
 * InsLavCentro does the writing. It checks the card, reads the head and the analytic account
 * inside one transaction, builds the rows as JSON objects and lets PostgreSQL spread them over the
 * table's columns. The keys of the rows written come back in out.righe, and the commit is the last
 * step.
 */
#include "joborders/engine/MdLavComm.h"

#include "engineering/engine/MdStdImpProdOre.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "documents/engine/MdTotMov.h"
#include "joborders/engine/MdDateComm.h"
#include "joborders/engine/MdJsonComm.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace commesse {

namespace {

// A time as "hh:mm" from what a time box holds ("0815", "08:15").
QString orario(const QString& t) {
  // The colon goes first, so both spellings end as the same digits. With fewer than four
  // characters left there is no safe split, and they come back without a colon: "8:5" gives "85".
  QString d = t;
  d.remove(QLatin1Char(':'));
  d = d.trimmed();
  return d.size() >= 4 ? d.left(2) + QLatin1Char(':') + d.mid(2, 2) : d;
}

}  // namespace

// The number of a type is its position plus one, not its rank among the names kept, because
// CostoTipoLavoro builds the column name COSTOLk from it. Names "Cut", "", "Fit" give types 1 and
// 3. Positions after the tenth are ignored.
QList<TipoLavoro> TipiLavoro(const QList<QVariant>& nomi) {
  QList<TipoLavoro> out;
  for (int i = 0; i < nomi.size() && i < 10; ++i) {
    const QString n = nomi[i].isNull() ? QString() : nomi[i].toString().trimmed();
    if (!n.isEmpty()) out.append({i + 1, n});
  }
  return out;
}

// An empty result means that the centre has no row in tbCC, which differs from a cost of zero. The
// type goes into the column name, where a bound parameter cannot stand, so the range check must
// come before the query text is built; the centre's code is bound.
std::optional<Denaro> CostoTipoLavoro(db::Connection& cn, const ContestoDitta& d, long centro, int k) {
  if (k < 1 || k > 10) throw MorvoError(ERR_ARGUMENTS, QStringLiteral("CostoTipoLavoro"), QStringLiteral("labour type %1").arg(k));
  const QString tab = db::SafeName(d.catalogo(Db::Articoli).schema() + QStringLiteral(".tbCC"));
  const db::Result r =
      cn.execute(QStringLiteral("SELECT COSTOL%1 FROM %2 WHERE CODICE = $1").arg(k).arg(tab), {qlonglong(centro)});
  if (r.rows() == 0) return std::nullopt;
  return Denaro::DaCella(r, 0, 0);
}

OrePeriodo CalcolaOre(const ContestoDitta& d, const QString& inizio, const QString& fine, const QString& data, double minimo) {
  // The one arithmetic of the production helpers, in its plain mode.
  IngressoOre in;
  in.inizio = inizio;
  in.fine = fine;
  in.data = data;
  in.minimo = minimo;
  const EsitoOre e = ::CalcolaOre(d, in);
  OrePeriodo o;
  // Copies just the EsitoOperazione part, so a refusal of the shared calculation reaches the
  // caller unchanged. An empty hours text without a refusal becomes vuoto; in both cases ore is 0,
  // so test these two before using the number.
  static_cast<EsitoOperazione&>(o) = e;
  o.vuoto = !o.rifiutato() && e.ore.isEmpty();
  o.ore = o.vuoto || o.rifiutato() ? 0 : e.ore.toDouble();
  return o;
}

CondizioneSql ListaOperatori() {
  return {QStringLiteral("SELECT CODICE, NOMINATIVO, REPARTO, QUALIFICA, COSTUNIT FROM tbOperat ORDER BY NOMINATIVO"), {}};
}

// Cost times quantity at CnfNumDecD decimals, the setting being held between 0 and
// Denaro::kDecimali. With 2 decimals, 20.50 for 1.5 gives 30.75.
Denaro TotaleScheda(const ContestoDitta& d, const Denaro& costo, double quantita) {
  return costo.per(Fattore::Di(quantita), std::clamp(d.CnfNumDecD, 0, Denaro::kDecimali));
}

// Month steps follow the calendar: Qt's addMonths falls back to the last day of a shorter month,
// so 31 January plus one month is 28 February, or 29 in a leap year.
QDate PeriodoSeguente(const QDate& data, Periodo p) {
  switch (p) {
    case Periodo::Giorno: return data.addDays(1);
    case Periodo::Settimana: return data.addDays(7);
    case Periodo::Mese: return data.addMonths(1);
    case Periodo::Bimestre: return data.addMonths(2);
    case Periodo::Trimestre: return data.addMonths(3);
    case Periodo::Quadrimestre: return data.addMonths(4);
    case Periodo::Semestre: return data.addMonths(6);
  }
  // Reached just by a value outside the enumeration, which leaves the date where it was. The
  // switch has no default, so a compiler can warn when a new period is not handled.
  return data;
}

// Returns 0 once committed and -1 when the card is refused with a message number. The refusals
// come before the transaction opens, so they have touched no table. A missing head or a missing
// end-of-month rule throws instead, being an error of the call and not of what the user typed.
int InsLavCentro(db::Connection& cn, const ContestoDitta& d, const IngressoLavorazioni& in, const SchedaLavoro& s,
                 EsitoLavorazioni& out) {
  // The result is emptied first because out.righe is appended to further down; keys of an earlier
  // run would otherwise mix with the new ones.
  out = EsitoLavorazioni{};
  Sezione sect(QStringLiteral("Sect. InsLavCentro()"), out.errore);
  return sect.run([&] {
    if (s.centro <= 0) {
      out.rifiuta(676);
      return -1;
    }
    // The number of periods counts just for a periodic card; otherwise it is not looked at and one
    // round is made.
    if (s.periodicita && s.periodi < 1) {
      out.rifiuta(677);
      return -1;
    }
    if (s.fineMese && !in.fineMese)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("InsLavCentro"), QStringLiteral("No end-of-month rule given."));
    if (!s.data.isValid()) {
      out.rifiuta(222);
      return -1;
    }
    const bool commessa = !in.t.preventivo;
    const QString righe = db::SafeName(in.t.righe);
    // The hours and the article's quantity are quantities: kept at the quantity decimals.
    const int decQ = std::clamp(d.CnfNumDecQ, 0, Denaro::kDecimali);
    const double quantita = Arrotonda(s.quantita, decQ).toDouble();
    const double qtaArticolo = Arrotonda(s.qtaArticolo, decQ).toDouble();
    db::Transaction tx(cn);

    // Read inside the transaction, before any row is built, so that no rows are written under a
    // document number without a head.
    const db::Result h =
        cn.execute(QStringLiteral("SELECT 1 FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(in.t.testa)), {qlonglong(in.numeroDoc)});
    if (h.rows() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("InsLavCentro"), QStringLiteral("No header."));
    // The card's, not the stored header's: a customer chosen on the card and not yet
    // saved gives the rows its VAT code, as it gives the line entry's rows.
    const QVariant percIva = in.testa.percIva, aliqCod = in.testa.aliqCod, percInd = in.testa.percInd;
    const bool ricarScon = in.testa.ricarScon;

    // The analytic account's data, when the account is there.
    QVariantList conto;
    // A blank or unknown account is no refusal: conto stays empty and the rows carry null in the
    // account columns, apart from a cost centre given on the card.
    if (!s.analit.trimmed().isEmpty()) {
      const QString tab = db::SafeName(d.catalogo(Db::Contab).schema() + QStringLiteral(".tbXPConti"));
      const db::Result a = cn.execute(
          QStringLiteral("SELECT CODCONTO, TIPOCONTO, TIPOCOSTO, SPECIFCOSTO, CODCENTROC FROM %1 WHERE CODCONTO = $1").arg(tab),
          {s.analit.trimmed()});
      if (a.rows() > 0) conto = {a.value(0, 0), a.value(0, 1), a.value(0, 2), a.value(0, 3), a.value(0, 4)};
    }

    QString nota;
    const QString ti = s.oraInizio, tf = s.oraFine;
    // Tests for a time really typed: a box holding just its colon and blanks counts as empty.
    const auto pieno = [](QString x) {
      x.remove(QLatin1Char(':'));
      return !x.trimmed().isEmpty();
    };
    // Both times are needed, else there is no note. With the texts "From" and "to", 0815 and 1230
    // give "From 08:15 to 12:30", 19 characters; anything past 25 is cut.
    if (pieno(ti) && pieno(tf))
      nota = (s.testoInizio + QLatin1Char(' ') + orario(ti) + QLatin1Char(' ') + s.testoFine + QLatin1Char(' ') + orario(tf)).left(25);
    const QString descr = (s.nomeDaTipo && s.tipoLavoro > 0 && !s.nomeTipo.trimmed().isEmpty()) ? s.nomeTipo.trimmed()
                                                                                                   : s.descrizione.trimmed();

    // The columns that both the UPDATE and the INSERT write. A value put into a row under a name
    // absent from this list is silently not stored, so a new column needs both places.
    const QStringList colonne{
        QStringLiteral("NUMERO_DOC"), QStringLiteral("TIPO"),        QStringLiteral("CODCENTRO"),   QStringLiteral("NUMLAV"),
        QStringLiteral("QTAARTLAV"),  QStringLiteral("NUMERO"),      QStringLiteral("CODICE"),      QStringLiteral("CODICE1"),
        QStringLiteral("DESCRIZION"), QStringLiteral("UNITA_MIS1"),  QStringLiteral("UNITA_MIS2"),  QStringLiteral("QUANTITA"),
        QStringLiteral("QUANTITA1"),  QStringLiteral("QUANTITA2"),   QStringLiteral("VALUTA"),      QStringLiteral("SCON_RICAR"),
        QStringLiteral("CODICE_IVA"), QStringLiteral("ALIQCOD"),     QStringLiteral("PERC_IND"),    QStringLiteral("PREZZ_ACQU"),
        QStringLiteral("PREZZ_VEND"), QStringLiteral("PREZZ_SCONT"), QStringLiteral("PREZZ_IVATO"), QStringLiteral("PREZZ_SCRC"),
        QStringLiteral("PREZZ_ORIG"), QStringLiteral("CODICE_CF"),   QStringLiteral("CODICE_OPER"), QStringLiteral("COLLPES"),
        QStringLiteral("PCPART"),     QStringLiteral("CODCONTO"),    QStringLiteral("TIPOCONTO"),   QStringLiteral("TIPOCOSTO"),
        QStringLiteral("SPECIFCOSTO"), QStringLiteral("CODCENTROC"), QStringLiteral("FI"),          QStringLiteral("ESCL"),
        QStringLiteral("NOFATT"),     QStringLiteral("DATACONS"),    QStringLiteral("TIPP"),        QStringLiteral("POSIZIONE"),
        QStringLiteral("NOTE"),       QStringLiteral("CODDS"),       QStringLiteral("CODDSSP"),     QStringLiteral("CODDSVR")};

    const auto lavorazione = [&](const QDate& data, const OperatoreScheda* op) {
      QJsonObject o;
      // Keys are lowered because json_populate_recordset matches them exactly with the column
      // names, which PostgreSQL folds to lower case when unquoted. A key never put reads as null.
      const auto put = [&o](const char* c, const QVariant& v) { o.insert(QString::fromLatin1(c).toLower(), ValoreJson(v)); };
      // The operator's own cost wins when the card asks for it and the operator has one; otherwise
      // the card's cost holds. Operators on the same card may therefore give rows with different
      // prices.
      const Denaro costo = s.costoOperatore && op && op->costo ? *op->costo : s.costo;
      put("NUMERO_DOC", qlonglong(in.numeroDoc));
      put("TIPO", QStringLiteral("L"));
      put("CODCENTRO", qlonglong(s.centro));
      put("NUMLAV", s.tipoLavoro);
      put("QTAARTLAV", qtaArticolo);
      put("NUMERO", qlonglong(s.articolo > 0 ? s.articolo : 0));
      put("CODICE", s.codiceArticolo.trimmed());
      put("CODICE1", QString());
      put("DESCRIZION", descr);
      put("UNITA_MIS1", s.unita.trimmed());
      put("UNITA_MIS2", 1.0);
      put("QUANTITA", quantita);
      put("QUANTITA1", quantita);
      put("QUANTITA2", quantita);
      put("VALUTA", 1.0);
      put("SCON_RICAR", s.sconRicar > 0 ? s.sconRicar : 0.0);
      put("CODICE_IVA", percIva);
      put("ALIQCOD", aliqCod);
      put("PERC_IND", percInd);
      put("PREZZ_ACQU", costo.perServer());
      // The price chain of the rows grid, for the sheet's quantity; a row in discount
      // mode without base price is left without prices.
      if (!(ricarScon && costo.zero())) {
        VociCatena v;
        v.prezzo = costo;
        v.valuta = 1;
        // The same rounded quantity that is stored in QUANTITA, so the prices agree with the row
        // as it will be read back.
        v.quantita = quantita;
        v.sconRicar = s.sconRicar > 0 ? s.sconRicar : 0.0;
        v.codiceIva = percIva;
        v.ricarScon = ricarScon;
        const EsitoCatena e = CatenaPrezzi(d, v);
        put("PREZZ_VEND", e.vend.perServer());
        // When the chain reports no discounted price the key is left out, and the column becomes
        // null rather than zero.
        if (e.scontScritto) put("PREZZ_SCONT", e.scont.perServer());
        put("PREZZ_IVATO", e.ivato.perServer());
        put("PREZZ_SCRC", e.scrc.perServer());
        put("PREZZ_ORIG", costo.perServer());
      }
      put("CODICE_CF", 0);
      if (op) put("CODICE_OPER", qlonglong(op->codice));
      put("COLLPES", quantita);
      put("PCPART", s.pcpart.trimmed().isEmpty() ? QVariant() : QVariant(s.pcpart.trimmed()));
      if (!conto.isEmpty()) {
        put("CODCONTO", conto[0]);
        put("TIPOCONTO", conto[1]);
        put("TIPOCOSTO", conto[2]);
        put("SPECIFCOSTO", conto[3]);
        put("CODCENTROC", conto[4]);
      }
      // Must follow the account's data: inserting the same key again replaces it, so a cost centre
      // on the card prevails over the account's.
      if (s.centroCosto > 0) put("CODCENTROC", qlonglong(s.centroCosto));
      put("FI", 1);
      put("ESCL", s.escluso ? 1 : 0);
      put("NOFATT", s.noEvasione ? 1 : 0);
      put("DATACONS", DataCompatta(d, data));
      put("TIPP", s.tipp);
      if (commessa && !s.posizione.trimmed().isEmpty()) put("POSIZIONE", s.posizione.trimmed());
      if (!nota.isEmpty()) put("NOTE", nota);
      put("CODDS", s.codds);
      put("CODDSSP", s.coddssp);
      put("CODDSVR", s.coddsvr);
      return o;
    };
    // The companion text row of a working row, with the same date, operator and VAT data. It has
    // quantity 1 and no prices, article or centre: those keys are not put and are stored as null.
    const auto rigaNota = [&](const QDate& data, const OperatoreScheda* op) {
      QJsonObject o;
      const auto put = [&o](const char* c, const QVariant& v) { o.insert(QString::fromLatin1(c).toLower(), ValoreJson(v)); };
      put("NUMERO_DOC", qlonglong(in.numeroDoc));
      put("TIPO", QStringLiteral("V"));
      put("CODICE1", QString());
      put("DESCRIZION", s.nota.trimmed());
      put("UNITA_MIS1", s.unita.trimmed());
      for (const char* c : {"UNITA_MIS2", "QUANTITA", "QUANTITA1", "QUANTITA2", "VALUTA"}) put(c, 1.0);
      put("SCON_RICAR", 0.0);
      put("CODICE_IVA", percIva);
      put("ALIQCOD", aliqCod);
      put("PERC_IND", percInd);
      if (op) put("CODICE_OPER", qlonglong(op->codice));
      put("COLLPES", 1.0);
      put("FI", 0);
      put("TIPP", 0);
      put("ESCL", s.escluso ? 1 : 0);
      put("NOFATT", s.noEvasione ? 1 : 0);
      put("DATACONS", DataCompatta(d, data));
      if (!s.posizione.trimmed().isEmpty()) put("POSIZIONE", s.posizione.trimmed());
      return o;
    };

    // Every period repeats every operator chosen (or one row without operator).
    QJsonArray nuove;
    QDate data = s.data;
    // Counts the rounds left, the current one included: 3 periods run with 3, 2 and 1. With two
    // operators and a note, a job order then gets 3 x 2 x 2 = 12 rows.
    int restanti = s.periodicita ? s.periodi : 1;
    while (true) {
      // Applied again in each round, since the step starts from the date already moved. With a
      // rule giving the month's last day, 31 January steps to 28 February, then to 28 March, which
      // is moved to 31 March.
      if (s.fineMese) data = in.fineMese(data);
      const int n = s.operatori.isEmpty() ? 1 : int(s.operatori.size());
      for (int i = 0; i < n; ++i) {
        const OperatoreScheda* op = s.operatori.isEmpty() ? nullptr : &s.operatori[i];
        nuove.append(lavorazione(data, op));
        // The note goes right after its working row, so the first element of nuove is a working
        // row, as the reuse of the empty row needs. Quotes get no note rows.
        if (commessa && !s.nota.trimmed().isEmpty()) nuove.append(rigaNota(data, op));
      }
      if (!s.periodicita || restanti <= 1) break;
      data = PeriodoSeguente(data, s.periodo);
      --restanti;
    }

    QStringList cols;
    for (const QString& c : colonne) cols.append(db::SafeColumn(c.toLower()));
    const QString lista = cols.join(QStringLiteral(", "));
    // The empty current row takes the first working row.
    if (in.rigaVuota > 0 && !nuove.isEmpty()) {
      // Locked before the update, and by document number as well as key, so a key belonging to
      // another document matches nothing.
      BloccaRighe(cn, cn.DefaultDatabase(), in.t.righe, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1 AND NUMERO_DOC = $2"),
                  {in.rigaVuota, qlonglong(in.numeroDoc)});
      QJsonObject prima = nuove.first().toObject();
      QJsonArray una;
      una.append(prima);
      QStringList sets;
      for (const QString& c : cols) sets.append(QStringLiteral("%1 = v.%1").arg(c));
      // The WHERE tests again that code and description are blank, at the moment of writing: a row
      // filled in the meantime is not overwritten. The columns listed are all set, so those
      // without a key in the JSON are cleared to null.
      const db::Result u = cn.execute(QStringLiteral("UPDATE %1 t SET %2 FROM json_populate_recordset(NULL::%1, $1) v "
                                                     "WHERE t.SQZ = $2 AND t.NUMERO_DOC = $3 AND COALESCE(btrim(t.CODICE), '') = '' "
                                                     "AND COALESCE(btrim(t.DESCRIZION), '') = ''")
                                          .arg(righe, sets.join(QStringLiteral(", "))),
                                      {QString::fromUtf8(QJsonDocument(una).toJson(QJsonDocument::Compact)), in.rigaVuota,
                                       qlonglong(in.numeroDoc)});
      // The first row leaves the list just when the update took it; otherwise it stays and is
      // inserted with the others, so it is neither lost nor doubled.
      if (u.affected() == 1) {
        out.righe.append(in.rigaVuota);
        nuove.removeFirst();
      }
    }
    if (!nuove.isEmpty()) {
      // WITH ORDINALITY numbers the array's elements, and sorting by it feeds the rows to the
      // insert in the order built, notes beside their working rows.
      const db::Result r =
          cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, $1) WITH ORDINALITY AS v "
                                    "ORDER BY v.ordinality RETURNING SQZ")
                         .arg(righe, lista),
                     {QString::fromUtf8(QJsonDocument(nuove).toJson(QJsonDocument::Compact))});
      QList<qlonglong> sqz;
      for (int i = 0; i < r.rows(); ++i) sqz.append(r.value(i, 0).toLongLong());
      // RETURNING promises no order, hence the sort. In out.righe a reused row comes first,
      // whatever its key, then the inserted ones ascending.
      std::sort(sqz.begin(), sqz.end());
      out.righe += sqz;
    }
    tx.commit();
    return 0;
  });
}

}  // namespace commesse
