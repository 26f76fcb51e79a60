// The costing of bills of materials (DistBaseCalc, its multi-level run and the
// editor's "Calcola"): exact decimals throughout, rounded half away from zero where
// prices round; one transaction a run, the record locks of what it writes first.
#include <QDate>
#include <QSet>
#include <optional>

#include "core/engine/MdLock.h"
#include "documents/engine/MdCalcDoc.h"
#include "engineering/engine/MdDistinte.h"
#include "engineering/engine/MdStdImpProd.h"
#include "lookup/engine/MdLogProcesso.h"
#include "platform/db/Transaction.h"
#include "platform/sys/FileNumbers.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdStrati.h"

using namespace morvo;

namespace costo {

namespace {

constexpr int kMassimoVoci = 198;
constexpr int kFileLog = 1;
// Beyond this many rows the record locks are checked, not taken.
constexpr int kMassimoBlocchi = 1000;

Denaro dec(const db::Result& r, int i, int c) { return r.isNull(i, c) ? Denaro() : Denaro::DaTesto(r.text(i, c)); }
Fattore fat(const Denaro& d) { return Fattore::DaTesto(d.testo()); }
bool vuoto(const QString& s) { return s.trimmed().isEmpty(); }

QString isoDi(const ContestoDitta& ditta, const QString& testo) {
  if (vuoto(testo)) return QString();
  const QDate d = mg::DataDiTesto(testo.trimmed(), ditta.FmtData);
  return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

EsitoCosto ferma(EsitoCosto out, int messaggio, const QString& codice, const QString& dettaglio = QString()) {
  out.messaggio = messaggio;
  out.codice = codice;
  out.dettaglio = dettaglio;
  return out;
}

}  // namespace

void BloccaCosto(db::Connection& cn, const ContestoDitta& ditta, const QStringList& codici, bool fogli, bool fasi) {
  if (codici.isEmpty()) return;
  const QString cat = cn.DefaultDatabase();
  const QString art = ditta.nomeCatalogo(Db::Articoli);
  const QString ids = db::ArrayText(codici);
  const QString teste = QStringLiteral("NUMERO <> 0 AND CODICE = ANY(CAST($1 AS citext[]))");
  const QString schede = QStringLiteral("CODICE IN (SELECT CODSCH FROM tbDist WHERE NUMERO <> 0 AND CODSCH > 0 AND CODICE = ANY(CAST($1 AS citext[])))");
  const bool molti = codici.size() > kMassimoBlocchi;
  const bool altri = !molti || AltreBloccate(cn);
  const auto blocca = [&](const QString& catalogo, const QString& tabella, const QString& chiave, const QString& where) {
    if (molti) {
      if (altri) VerificaBloccate(cn, catalogo, tabella, {chiave}, where, {ids});
    } else {
      BloccaRighe(cn, catalogo, tabella, {chiave}, where, {ids});
    }
  };
  blocca(art, QStringLiteral("tbArticoli"), QStringLiteral("NUMERO"), QStringLiteral("CODICE = ANY(CAST($1 AS citext[]))"));
  blocca(cat, QStringLiteral("tbDist"), QStringLiteral("SQZ"), teste);
  if (fogli) blocca(cat, QStringLiteral("tbFas"), QStringLiteral("CODICE"), schede);
  if (fasi) blocca(cat, QStringLiteral("tbFass"), QStringLiteral("SQZ"), schede);
}

EsitoCosto DistBaseCalc(db::Connection& cn, const ContestoDitta& ditta, const QString& codiceIn, const OpzioniCosto& o) {
  EsitoCosto out;
  const QString codice = codiceIn.trimmed();
  out.codice = codice;
  Sezione sect(QStringLiteral("Sect. DistBaseCalc() - Starting process ..."), out.errore);
  const int d = ditta.CnfNumDecD;
  const bool lancio = o.modo == 1 || o.modo == 2;
  const bool datau = o.modo == 1 || o.modo == 2 || o.modo == 5;
  const int esito = sect.run([&] {
    // A caller that took the locks undoes its whole run on a stop: no savepoint here.
    std::optional<db::Transaction> tx;
    if (!o.bloccate) {
      tx.emplace(cn);
      BloccaCosto(cn, ditta, {codice}, datau, o.modo == 2);
    }
    // The period: on for the launches always, for the others when a bound is given;
    // the reference date is the end, or the working date.
    const bool filtro = lancio || !vuoto(o.inizio) || !vuoto(o.fine);
    const QString rif = !vuoto(o.fine) ? isoDi(ditta, o.fine) : isoDi(ditta, ditta.DataLav);
    const QString inizio = isoDi(ditta, o.inizio);
    const QString stile = QString::number(ditta.StileData);
    const QString strati =
        o.tipoPrezzo == 1 ? QStringLiteral("(SELECT round(avg(CAST(COALESCE(s.VALUTA, 1) AS numeric) * CAST(s.PREZZ_ACQU AS numeric)), $2) "
                                           "FROM %1 s WHERE s.NUMERO = d.NUMERO1 AND (COALESCE(s.QUANTITA, 0) - COALESCE(s.IMPEGNATO, 0)) > 0)")
                                .arg(db::SafeName(QStringLiteral("tbSituaz") + o.deposito.trimmed()))
                          : QStringLiteral("round(CAST(NULL AS numeric), $2)");
    const QString testa = QStringLiteral("(SELECT SQZ FROM tbDist WHERE NUMERO <> 0 AND CODICE = CAST($1 AS citext) ORDER BY SQZ LIMIT 1)");
    db::Batch b(cn);
    b.add(QStringLiteral("SELECT NUMERO, COALESCE(UNITA_MISP, ''), COALESCE(ESCLCALCPES, 0) FROM tbArticoli WHERE CODICE = CAST($1 AS citext) "
                         "ORDER BY NUMERO LIMIT 1"),
          {codice});
    b.add(QStringLiteral("SELECT SQZ, NUMERO, COALESCE(CODSCH, 0), CAST(COALESCE(COSTFISS, 0) AS numeric), CAST(PREZZ_VEN1 AS numeric) "
                         "FROM tbDist WHERE SQZ = ") + testa,
          {codice});
    b.add(QStringLiteral(
              "SELECT RTrim(d.CODICE), CAST(d.QUANTITA AS numeric), CAST(d.QUANTITA_SCARTO AS numeric), CAST(d.AA AS numeric), "
              "CAST(d.BB AS numeric), CAST(d.CC AS numeric), CAST(d.PESOLORDO AS numeric), a.NUMERO IS NOT NULL, "
              "CAST(a.PREZZ_VEN1 AS numeric), COALESCE(a.UNITA_MISP, ''), CAST(a.PESONETTO AS numeric), CAST(a.TARA AS numeric), %1 "
              "FROM tbDist h JOIN tbDistt d ON d.NUMERO = h.NUMERO "
              "LEFT JOIN LATERAL (SELECT * FROM tbArticoli x WHERE x.CODICE = CAST(RTrim(d.CODICE) AS citext) ORDER BY x.NUMERO LIMIT 1) a ON true "
              "WHERE h.SQZ = %2 AND (NOT $3 OR ((d.DATA1 IS NULL OR RTrim(d.DATA1) = '' OR COALESCE(morvo.data_iso(d.DATA1, %3) <= CAST($4 AS date), true)) "
              "AND (CAST($5 AS date) IS NULL OR d.DATA2 IS NULL OR RTrim(d.DATA2) = '' OR COALESCE(morvo.data_iso(d.DATA2, %3) >= CAST($5 AS date), true)))) "
              "ORDER BY d.SQZ")
              .arg(strati, testa, stile),
          {codice, d, filtro, rif.isEmpty() ? QVariant() : QVariant(rif), inizio.isEmpty() ? QVariant() : QVariant(inizio)});
    if (lancio)
      b.add(QStringLiteral("SELECT count(*) FILTER (WHERE TEMPUNIT_CC IS NULL OR COSTOCNS IS NULL OR QUANT_SETUP IS NULL), "
                           "SUM(CAST(COALESCE(QUANT_SETUP, 0) AS numeric) + CAST(TEMPUNIT_CC AS numeric)), "
                           "SUM(CASE WHEN CAST($3 AS numeric) > 0 THEN CAST(COSTOCNS AS numeric) / CAST($3 AS numeric) ELSE CAST(COSTOCNS AS numeric) END), "
                           "min(RTrim(CODICE_CC::text)) FILTER (WHERE TEMPUNIT_CC IS NULL OR COSTOCNS IS NULL) "
                           "FROM %1 WHERE CODLANC = $1 AND CODICE = CAST($2 AS citext)")
                .arg(db::SafeName(ditta.nomeCatalogo(Db::Produz) + QStringLiteral(".tbLancf"))),
            {o.lancio, codice, QString::number(o.quantita, 'g', 17)});
    else
      b.add(QStringLiteral("SELECT count(*) FILTER (WHERE QUANT_CC IS NULL OR COSTUNIT_CC IS NULL), "
                           "SUM(CAST(COALESCE(QUANT_SETUP, 0) AS numeric) + CAST(QUANT_CC AS numeric)), "
                           "SUM((CAST(QUANT_CC AS numeric) + CAST(COALESCE(QUANT_SETUP, 0) AS numeric)) * CAST(COSTUNIT_CC AS numeric)), "
                           "min(RTrim(CODICE_CC::text)) FILTER (WHERE QUANT_CC IS NULL OR COSTUNIT_CC IS NULL) "
                           "FROM tbFass WHERE CODICE = (SELECT CODSCH FROM tbDist WHERE SQZ = ") +
                testa + QStringLiteral(")"),
            {codice});
    sect.step(QStringLiteral("Sect. DistBaseCalc() - Items BOM ..."));
    std::vector<db::Result> r = b.run();
    if (r[0].rows() == 0) {
      out = ferma(out, 463, codice);
      return 0;
    }
    if (r[1].rows() == 0) {
      out = ferma(out, 253, codice);
      return 0;
    }
    const qlonglong prodotto = r[0].value(0, 0).toLongLong();
    const QString unitaPeso = r[0].text(0, 1).trimmed();
    const bool calcolaLordo = r[0].value(0, 2).toInt() == 0;
    const qlonglong sqzTesta = r[1].value(0, 0).toLongLong();
    const qlonglong codsch = r[1].value(0, 2).toLongLong();
    const Denaro fisso = dec(r[1], 0, 3);
    const bool prezzoTesta = !r[1].isNull(0, 4);
    const Denaro pTesta = dec(r[1], 0, 4);

    Denaro materiale, netto, tara;
    const db::Result& l = r[2];
    for (int i = 0; i < l.rows(); ++i) {
      const QString c = l.text(i, 0);
      sect.step(QStringLiteral("Sect. DistBaseCalc() - Items BOM ... (") + c + QLatin1Char(')'));
      if (!l.value(i, 7).toBool()) {
        out.mancanti << c;
        continue;
      }
      if (l.isNull(i, 1) || (o.scarto && l.isNull(i, 2))) {
        out = ferma(out, 9252, codice, c);
        return 0;
      }
      Denaro q = dec(l, i, 1);
      if (o.scarto) q -= dec(l, i, 2);
      if (o.misure)
        for (int k = 3; k <= 6; ++k)
          if (!l.isNull(i, k) && !dec(l, i, k).zero()) q = q.per(fat(dec(l, i, k)));
      Denaro prezzo;
      if (o.tipoPrezzo == 1 && !l.isNull(i, 12)) {
        prezzo = dec(l, i, 12);
      } else {
        if (l.isNull(i, 8)) {
          out = ferma(out, 9252, codice, c);
          return 0;
        }
        prezzo = dec(l, i, 8).arrotondato(d);
      }
      materiale += prezzo.per(fat(q));
      const double f = FattorePeso(ditta, unitaPeso, l.text(i, 9).trimmed());
      const Fattore conv = Fattore::DaTesto(QString::number(f, 'g', 17));
      if (!l.isNull(i, 10)) netto += dec(l, i, 10).per(conv);
      if (!l.isNull(i, 11)) tara += dec(l, i, 11).per(conv);
    }
    materiale = (materiale + fisso).arrotondato(d);

    Denaro lavoro;
    double ore = 0;
    if (codsch != 0) {
      sect.step(lancio ? QStringLiteral("Sect. DistBaseCalc() - Tasks BOM ... (Production Launch)")
                       : QStringLiteral("Sect. DistBaseCalc() - Tasks BOM ... (BOM)"));
      const db::Result& f = r[3];
      if (f.value(0, 0).toInt() > 0) {
        out = ferma(out, 9252, codice, f.text(0, 3));
        return 0;
      }
      ore = dec(f, 0, 1).comeDouble();
      lavoro = dec(f, 0, 2).arrotondato(d);
    }
    const Denaro prezzo = materiale + lavoro;

    // Tolerance (launches): a price too far from the head's stored one leaves the
    // head's costs as they were.
    bool scriviTesta = true;
    if (lancio && o.tolleranza > 0 && prezzoTesta) {
      const Denaro margine = pTesta.percento(Fattore::DaTesto(QString::number(o.tolleranza)));
      if (prezzo > pTesta) {
        if (pTesta + margine < prezzo) scriviTesta = false;
      } else if (pTesta - margine > prezzo) {
        scriviTesta = false;
      }
    }

    sect.step(QStringLiteral("Sect. DistBaseCalc() - Data record ... (1)"));
    db::Batch w(cn);
    if (o.modo == 2 && codsch != 0) {
      w.add(QStringLiteral("DELETE FROM tbFass WHERE CODICE = $1"), {codsch});
      w.add(QStringLiteral("INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, UNITA_MIS1, QUANT_SETUP, COSTUNIT_CC, QUANT_CC, ORD) "
                           "SELECT $1, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, UNITA_MIS1, QUANT_SETUP, "
                           "CASE WHEN CAST($4 AS numeric) > 0 THEN CAST(CAST(COSTOCNS AS numeric) / CAST($4 AS numeric) AS float8) ELSE COSTUNIT_CC END, "
                           "CASE WHEN CAST($4 AS numeric) > 0 THEN CAST(CAST(TEMPOCNS AS numeric) / CAST($4 AS numeric) AS float8) ELSE TEMPUNIT_CC END, "
                           "row_number() OVER (ORDER BY SQZ) FROM %1 WHERE CODLANC = $2 AND CODICE = CAST($3 AS citext) ORDER BY SQZ")
                .arg(db::SafeName(ditta.nomeCatalogo(Db::Produz) + QStringLiteral(".tbLancf"))),
            {codsch, o.lancio, codice, QString::number(o.quantita, 'g', 17)});
    }
    const QString p = prezzo.testo();
    w.add(QStringLiteral("UPDATE tbArticoli SET PREZZ_LIST = CAST($2 AS float8), PREZZ_ACQU = CAST($2 AS float8), PREZZ_LIS2 = CAST($2 AS float8), "
                         "PREZZ_ACQ2 = CAST($2 AS float8), PREZZ_VEN1 = CAST($2 AS float8), SCONTO = 0, SCONTO200 = 0, SCONTO204 = 0, "
                         "SCONTO2 = 0, SCONTO201 = 0, SCONTO205 = 0, PESONETTO = CAST($3 AS float8), TARA = CAST($4 AS float8), "
                         "PESOLORDO = CASE WHEN $5 THEN CAST($6 AS float8) ELSE PESOLORDO END WHERE NUMERO = $1"),
          {prodotto, p, netto.testo(), tara.testo(), calcolaLordo, (netto + tara).testo()});
    w.add(QStringLiteral("UPDATE tbDist SET PREZZ_VEN1 = CASE WHEN $2 THEN CAST($3 AS float8) ELSE PREZZ_VEN1 END, "
                         "COST_MAT = CASE WHEN $2 THEN CAST($4 AS float8) ELSE COST_MAT END, "
                         "COST_LAV = CASE WHEN $2 THEN CAST($5 AS float8) ELSE COST_LAV END, "
                         "TOTORE = CASE WHEN $2 THEN CAST($6 AS float8) ELSE TOTORE END, "
                         "DATAU = CASE WHEN $7 THEN CAST($8 AS citext) ELSE DATAU END WHERE SQZ = $1"),
          {sqzTesta, scriviTesta, p, materiale.testo(), lavoro.testo(), QString::number(ore, 'g', 17), datau, ditta.DataLav});
    if (datau && codsch > 0) w.add(QStringLiteral("UPDATE tbFas SET DATAU = $2 WHERE CODICE = $1"), {codsch, ditta.DataLav});
    sect.step(QStringLiteral("Sect. DistBaseCalc() - Data record ... (2)"));
    w.run();
    if (tx) tx->commit();
    out.costata = true;
    out.prezzo = prezzo;
    out.materiale = materiale;
    out.lavoro = lavoro;
    out.ore = ore;
    out.testaScritta = scriviTesta;
    return 0;
  });
  if (esito != 0) out.costata = false;
  return out;
}

Livelli DistBaseCalcLiv0(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const OpzioniCosto& o) {
  Livelli out;
  const bool filtro = !vuoto(o.inizio) || !vuoto(o.fine);
  const QString rif = !vuoto(o.fine) ? isoDi(ditta, o.fine) : isoDi(ditta, ditta.DataLav);
  // Breadth first: a level's entries in the order of their parents' entries, each
  // parent's lines by SQZ; a chain that meets one of its own bills again stops there.
  const db::Result r = cn.execute(
      QStringLiteral(
          "WITH RECURSIVE c(n, codice, lvl, ord, path, catena, ciclo) AS ("
          "SELECT h.NUMERO, CAST(RTrim(h.CODICE) AS text), 0, ARRAY[]::bigint[], ARRAY[h.NUMERO], CAST(RTrim(h.CODICE) AS text), false "
          "FROM (SELECT NUMERO, CODICE FROM tbDist WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1) h "
          "UNION ALL SELECT d.NUMERO1, CAST(RTrim(d.CODICE) AS text), c.lvl + 1, c.ord || CAST(d.SQZ AS bigint), c.path || d.NUMERO1, "
          "c.catena || ' > ' || RTrim(d.CODICE), d.NUMERO1 = ANY(c.path) FROM c JOIN tbDistt d ON d.NUMERO = c.n "
          "WHERE NOT c.ciclo AND c.lvl <= %2 AND d.DIST = 1 AND (NOT $2 OR ("
          "(d.DATA1 IS NULL OR RTrim(d.DATA1) = '' OR COALESCE(morvo.data_iso(d.DATA1, %1) <= CAST($3 AS date), true)) AND "
          "(d.DATA2 IS NULL OR RTrim(d.DATA2) = '' OR COALESCE(morvo.data_iso(d.DATA2, %1) >= CAST($3 AS date), true))))) "
          "SELECT k, n, codice, lvl, catena FROM ("
          "SELECT 0 AS k, row_number() OVER (ORDER BY lvl, ord) AS o, n, codice, lvl, catena FROM c WHERE NOT ciclo "
          "UNION ALL SELECT 1, 0, n, codice, lvl, catena FROM (SELECT * FROM c WHERE ciclo ORDER BY lvl, ord LIMIT 1) y) z "
          "WHERE k = 1 OR o <= %3 ORDER BY k, o")
          .arg(QString::number(ditta.StileData))
          .arg(kMassimoVoci + 1)
          .arg(kMassimoVoci + 2),
      {numero, filtro, rif.isEmpty() ? QVariant() : QVariant(rif)});
  for (int i = 0; i < r.rows(); ++i) {
    if (r.value(i, 0).toInt() == 1) {
      out.messaggio = 9250;
      out.dettaglio = r.text(i, 4);
      return out;
    }
    out.voci.append({r.value(i, 1).toLongLong(), r.text(i, 2).trimmed(), r.value(i, 3).toInt()});
  }
  if (out.voci.size() - 1 > kMassimoVoci) out.messaggio = 9;
  return out;
}

EsitoCalcolo Calcc(db::Connection& cn, const ContestoDitta& ditta, const IngressoCalcolo& in) {
  EsitoCalcolo out;
  Sezione sect(QStringLiteral("Sect. Calcc() - Starting processs ..."), out.errore);
  bool logAperto = false;
  sect.run([&] {
    Livelli liv;
    if (in.tuttiLivelli) {
      sect.step(QStringLiteral("Sect. DistBaseCalcLiv() Extracting BOMs ..."));
      liv = DistBaseCalcLiv0(cn, ditta, in.numeroScheda, in.opzioni);
      if (liv.messaggio != 0) {
        out.messaggio = liv.messaggio;
        out.dettaglio = liv.dettaglio;
        out.codice = liv.voci.isEmpty() ? QString() : liv.voci[0].codice;
        return 0;
      }
      const int n = int(liv.voci.size()) - 1;
      if (n > 0 && !in.confermato) {
        out.domanda = 461;
        out.testoDomanda = in.testi.domanda + QStringLiteral("\n\n[") + in.testi.elenco + QLatin1Char('(') + QString::number(n) + QStringLiteral(")]");
        return 0;
      }
    }
    db::Transaction tx(cn);
    // The same few statements for every bill: prepared once for the run.
    db::ReusedStatements reuse(cn);
    QStringList tutti;
    for (int i = 1; i < liv.voci.size(); ++i) tutti << liv.voci[i].codice;
    tutti << in.codici;
    tutti.removeDuplicates();
    BloccaCosto(cn, ditta, tutti, in.tuttiLivelli || in.opzioni.modo != 0, in.opzioni.modo == 2);
    OpzioniCosto opz = in.opzioni;
    opz.bloccate = true;
    const int massimo = int(liv.voci.size()) + int(in.codici.size());
    int passo = 0;
    if (in.avanzamento) in.avanzamento(0, massimo);
    const auto stop = [&](const EsitoCosto& e) {
      out.messaggio = e.messaggio;
      out.codice = e.codice;
      out.dettaglio = e.dettaglio;
      if (e.errore.presente()) {
        out.errore = e.errore;
        out.errore.sezione += QStringLiteral(" [") + e.codice + QLatin1Char(']');
      }
    };
    if (in.tuttiLivelli) {
      Errore le;
      QString section;
      if (LogFile_Open(1, in.testi.titolo, section, kFileLog, ditta, le) != 0) throw le.errore;
      logAperto = true;
      sys::FilePrint(kFileLog, QStringLiteral("  ") + in.testi.diagramma + QStringLiteral(" ..."));
      sys::FilePrint(kFileLog, QStringLiteral(" >") + liv.voci[0].codice);
      for (int i = 1; i < liv.voci.size(); ++i)
        sys::FilePrint(kFileLog, QString(2 * (liv.voci[i].livello - 1), QLatin1Char(' ')) + QStringLiteral("  >") + liv.voci[i].codice);
      sys::FilePrint(kFileLog, QStringLiteral("\r\n  ") + in.testi.elenco + QStringLiteral(" arrayyLv()"));
      for (const VoceLivello& v : liv.voci) sys::FilePrint(kFileLog, QStringLiteral("  ") + v.codice);
      sys::FilePrint(kFileLog, QString());
      sys::FilePrint(kFileLog, QStringLiteral("  ") + in.testi.valorizzazione + QStringLiteral(" (") + in.testi.elaborate + QLatin1Char(')'));
      sect.step(QStringLiteral("Sect. DistBaseCalcLiv() Processing BOMs ..."));
      OpzioniCosto cinque = opz;
      cinque.modo = 5;
      for (int i = int(liv.voci.size()) - 1; i >= 1; --i) {
        const EsitoCosto e = DistBaseCalc(cn, ditta, liv.voci[i].codice, cinque);
        for (const QString& m : e.mancanti) {
          out.mancanti << liv.voci[i].codice + QStringLiteral(": ") + m;
          sys::FilePrint(kFileLog, QStringLiteral("  ? ") + liv.voci[i].codice + QStringLiteral(": ") + in.testi.mancante + QStringLiteral(" [") + m +
                                       QLatin1Char(']'));
        }
        if (!e.costata) {
          stop(e);
          return 0;
        }
        out.ordine << liv.voci[i].codice;
        sys::FilePrint(kFileLog, QStringLiteral(" >") + liv.voci[i].codice.left(15).leftJustified(15) + QLatin1Char(' ') + in.testi.importo +
                                     QStringLiteral(": ") + Format(e.prezzo.comeDouble(), QStringLiteral("#,###.#0")));
        if (in.avanzamento) in.avanzamento(++passo, massimo);
      }
      sys::FilePrint(kFileLog, QString());
    }
    sect.step(QStringLiteral("Sect. Calcc() - Loop processing ..."));
    for (const QString& c : in.codici) {
      const EsitoCosto e = DistBaseCalc(cn, ditta, c, opz);
      for (const QString& m : e.mancanti) out.mancanti << c.trimmed() + QStringLiteral(": ") + m;
      if (!e.costata) {
        stop(e);
        return 0;
      }
      out.ordine << c.trimmed();
      out.prezzo = e.prezzo;
      ++out.costate;
      if (in.avanzamento) in.avanzamento(++passo, massimo);
    }
    tx.commit();
    return 0;
  });
  if (out.messaggio != 0 || out.errore.presente()) out.costate = 0;
  if (logAperto) {
    Errore le;
    out.log = LogFile_Close(kFileLog, le);
  }
  if (in.avanzamento) in.avanzamento(0, 0);
  return out;
}

}  // namespace costo
