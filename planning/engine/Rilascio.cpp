#include "planning/engine/Rilascio.h"

#include <QDate>

#include "core/engine/Catalogo.h"
#include "core/engine/MdChiavi.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "planning/engine/MdOForn.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

QString tabella(const ContestoDitta& d, const QString& nome) {
  return db::SafeName(d.nomeCatalogo(Db::Produz).toLower() + QLatin1Char('.') + nome);
}

// What the release reads before it asks anything: the plan's settings row and the
// shown lines, in their order.
struct Linea {
  int sqz = 0;
  QString codice;
  long fornitore = 0;
  double tempApprv = 0;
  QString dataCons;
};
struct Lettura {
  int impostazioni = 0;  // tbPianif.CODICE
  int deposito = 0;
  QVector<Linea> linee;
};

// An integer array as the server reads it.
QString interi(const QVector<int>& v) {
  QVector<qlonglong> l;
  l.reserve(v.size());
  for (int x : v) l << x;
  return db::ArrayText(l);
}

void avanza(const IngressoRilascio& in, int pos, int max) {
  if (in.avanzamento) in.avanzamento(pos, max);
}

// The settings row and the lines, one round trip; then the refusals and questions that
// come before anything is written. 0 go on, 1 stopped (refused, asking or answered No).
int leggi(db::Connection& cn, const ContestoDitta& ditta, const IngressoRilascio& in, LetturaRisposte& lr, bool fornitori,
          Sezione& sect, EsitoRilascio& out, Lettura& l) {
  sect.step(QStringLiteral("Sect. EseguiElab() - Sect. Starting ..."));
  if (in.righe.isEmpty()) {
    out.rifiuta(145, DizionMsg(145, ditta));
    return 1;
  }
  db::Batch b(cn);
  b.add(QStringLiteral("SELECT CODICE, COALESCE(DEPOSITO, 0) FROM %1 WHERE CODPIAN = $1 ORDER BY CODICE LIMIT 1")
            .arg(tabella(ditta, QStringLiteral("tbPianif"))),
        {in.piano});
  b.add(QStringLiteral("SELECT p.SQZ, trim(COALESCE(CAST(p.CODART AS text), '')), COALESCE(p.CODICE_CF, 0), "
                       "CAST(COALESCE(p.TEMP_APPRV, 0) AS float8), COALESCE(CAST(p.DATACONS AS text), '') "
                       "FROM unnest(CAST($2 AS integer[])) WITH ORDINALITY u(sqz, ord) "
                       "JOIN %1 p ON p.SQZ = u.sqz AND p.CODICE = (SELECT CODICE FROM %2 WHERE CODPIAN = $1 ORDER BY CODICE LIMIT 1) "
                       "AND p.ELAB = 0 ORDER BY u.ord")
            .arg(tabella(ditta, QStringLiteral("tbPianiff")), tabella(ditta, QStringLiteral("tbPianif"))),
        {in.piano, interi(in.righe)});
  const std::vector<db::Result> r = b.run();
  if (r[0].rows() == 0) {
    out.rifiuta(10, DizionMsg(10, ditta));
    return 1;
  }
  l.impostazioni = r[0].value(0, 0).toInt();
  l.deposito = r[0].value(0, 1).toInt();
  for (int i = 0; i < r[1].rows(); ++i)
    l.linee.append(Linea{r[1].value(i, 0).toInt(), r[1].text(i, 1), long(r[1].value(i, 2).toLongLong()),
                         r[1].value(i, 3).toDouble(), r[1].text(i, 4)});
  // a shown line released or deleted by another workstation since the grid read it
  if (l.linee.size() != in.righe.size()) {
    out.rifiuta(9901, DizionMsg(9901, ditta));
    return 1;
  }
  if (fornitori) {
    for (const Linea& x : l.linee)
      if (x.fornitore == 0) {
        out.rifiuta(707, DizionMsg(707, ditta));
        out.sqzDomanda = x.sqz;
        return 1;
      }
  }
  sect.step(QStringLiteral("Sect. EseguiElab() - Sect. Verify procurement ..."));
  const QDate lav = DataTestoMemorizzato(ditta.DataLav, ditta.FmtData);
  for (const Linea& x : l.linee) {
    if (x.tempApprv <= 0 || !lav.isValid()) continue;
    const QDate cons = DataTestoMemorizzato(x.dataCons, ditta.FmtData);
    if (!cons.isValid() || !(lav.addDays(qint64(x.tempApprv)) > cons)) continue;
    const std::optional<bool> a = lr.prossima(709);
    if (!a) {
      out.domanda = 709;
      out.argomentiDomanda = {x.codice};
      out.sqzDomanda = x.sqz;
      return 1;
    }
    if (!*a) return 1;
  }
  return 0;
}

// The writes, inside the caller's transaction: the plan's lock, the check that no
// proposal or line is held elsewhere, then each table in one statement.
// False when a line was released or deleted meanwhile: the caller rolls back and refuses.
bool scrivi(db::Connection& cn, const ContestoDitta& ditta, const IngressoRilascio& in, const Lettura& l, Sezione& sect,
            EsitoRilascio& out) {
  const DestinazioneRilascio d = DestinazioneDi(in);
  out.destinazione = d;
  const QString produz = ditta.nomeCatalogo(Db::Produz);
  const QString tPf = tabella(ditta, QStringLiteral("tbPianiff"));
  const QString tTarget = tabella(ditta, d.proposte);
  const QString tTrace = tabella(ditta, d.tracce);
  const int n = int(l.linee.size());
  QVector<int> righe;
  righe.reserve(n);
  for (const Linea& x : l.linee) righe << x.sqz;

  sect.step(QStringLiteral("Sect. EseguiElab() - Sect. Opening databases ..."));
  avanza(in, 0, n);
  // the plan's lock, as the run and "Modify" take it: a second release, a run or an
  // edit of the plan elsewhere is refused at once, naming the holder
  {
    db::Batch b(cn);
    const int lock = BloccaRighe(b, cn, produz, QStringLiteral("tbPianif"), {QStringLiteral("CODICE")}, QStringLiteral("CODICE = $1"),
                                 {l.impostazioni});
    const int chiavi =
        ChiaviAvanti(b, db::CheckedCatalog(produz) + QLatin1Char('.') + d.proposte, QStringLiteral("SQZ"), n);
    std::vector<db::Batch::Answer> a = b.send();
    if (a[lock].error) throw *a[lock].error;
    EsitoBlocco(cn, a[lock].result);
    if (a[chiavi].error) throw *a[chiavi].error;
    out.chiavi.clear();
    for (qlonglong k : ChiaviDa(a[chiavi].result)) out.chiavi << int(k);
  }
  // a proposal or a line held by another workstation's edit: nothing is deleted
  VerificaBloccate(cn, produz, d.proposte, {QStringLiteral("SQZ")}, QStringLiteral("CODPIAN = $1"), {in.piano});
  VerificaBloccate(cn, produz, QStringLiteral("tbPianiff"), {QStringLiteral("CODICE"), QStringLiteral("SQZ")},
                   QStringLiteral("CODICE = $1 AND SQZ = ANY(CAST($2 AS integer[]))"),
                   {l.impostazioni, interi(righe)});

  sect.step(QStringLiteral("Sect. EseguiElab() - Sect. Purge processes ..."));
  // the columns of a proposal from its line
  QStringList colonne{QStringLiteral("SQZ"),        QStringLiteral("CODPIAN"),    QStringLiteral("CODICE"),
                      QStringLiteral("CODICE1"),    QStringLiteral("DESCRIZION"), QStringLiteral("UNITA_MIS1"),
                      QStringLiteral("QUANTITA"),   QStringLiteral("PREZZ_ACQU"), QStringLiteral("VALUTA"),
                      QStringLiteral("SCON_RICAR"), QStringLiteral("SCONTO1"),    QStringLiteral("SCONTO2"),
                      QStringLiteral("PREZZ_VEND"), QStringLiteral("CODICE_IVA"), QStringLiteral("ALIQCOD"),
                      QStringLiteral("PERC_IND"),   QStringLiteral("NOTE"),       QStringLiteral("CODICE_CF"),
                      QStringLiteral("NUMERO"),     QStringLiteral("DATACONS"),   QStringLiteral("UNITA_MIS2"),
                      QStringLiteral("VAR"),        QStringLiteral("VAR1"),       QStringLiteral("VX00")};
  QStringList valori{QStringLiteral("u.nuovo"),     QStringLiteral("$1"),           QStringLiteral("p.CODART"),
                     QStringLiteral("p.CODART1"),   QStringLiteral("p.DESCRIZION"), QStringLiteral("p.UNITA_MIS1"),
                     QStringLiteral("p.QUANTITA"),  QStringLiteral("p.PREZZ_ACQU"), QStringLiteral("p.VALUTA"),
                     QStringLiteral("p.SCON_RICAR"), QStringLiteral("p.SCONTO1"),   QStringLiteral("p.SCONTO2"),
                     QStringLiteral("p.PREZZ_VEND"), QStringLiteral("p.CODICE_IVA"), QStringLiteral("p.ALIQCOD"),
                     QStringLiteral("p.PERC_IND"),
                     // a blank note leaves the column's default
                     QStringLiteral("CASE WHEN trim(COALESCE(CAST(p.NOTE AS text), '')) = '' THEN NULL ELSE p.NOTE END"),
                     QStringLiteral("p.CODICE_CF"), QStringLiteral("p.NUMERO"), QStringLiteral("p.DATACONS"),
                     QStringLiteral("p.UNITA_MIS2"), QStringLiteral("p.VAR"), QStringLiteral("p.VAR1"), QStringLiteral("p.VX00")};
  for (int i = 1; i <= 10; ++i) {
    colonne << QStringLiteral("VX%1").arg(i);
    valori << QStringLiteral("p.VX%1").arg(i);
  }
  for (const char* c : {"CODDS", "CODDSSP", "CODDSVR", "PESONETTO", "TARA", "NOMENCL", "REVV"}) {
    colonne << QString::fromLatin1(c);
    valori << QStringLiteral("p.") + QString::fromLatin1(c);
  }
  colonne << QStringLiteral("ESCL") << QStringLiteral("PERFCORR") << QStringLiteral("CARPROD");
  valori << QStringLiteral("COALESCE(p.ESCL, 0)") << QStringLiteral("CAST($3 AS smallint)")
         // a production load only for a bill of materials with a warehouse to load into
         << QStringLiteral("CAST(CASE WHEN p.DIST = 1 AND $4 > 0 THEN 1 ELSE 0 END AS smallint)");
  if (d.riford) {
    colonne << QStringLiteral("RIFORD");
    valori << QStringLiteral("COALESCE(p.RIFORD, 0)");
  }
  if (d.datadoc) {
    colonne << QStringLiteral("DATADOC");
    valori << QStringLiteral("p.DATADOC");
  }
  const QVector<int> nuove = out.chiavi;

  db::Batch b(cn);
  // every earlier proposal of the plan in the target, whatever its type, and their trace
  // the proposals, each with the key taken for it in the order of the lines
  const QString inserisci = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM unnest(CAST($5 AS integer[]), CAST($6 AS integer[])) "
                                           "WITH ORDINALITY u(sqz, nuovo, ord) JOIN %4 p ON p.SQZ = u.sqz AND p.CODICE = $2 "
                                           "ORDER BY u.ord RETURNING SQZ")
                                .arg(tTarget, colonne.join(QStringLiteral(", ")), valori.join(QStringLiteral(", ")), tPf);
  const auto parametri = [&](const QVector<int>& linee, const QVector<int>& chiavi) {
    return QVariantList{in.piano, l.impostazioni, in.forzaTot ? 1 : 0, l.deposito, interi(linee), interi(chiavi)};
  };
  const QString purgaTracce = QStringLiteral("DELETE FROM %1 WHERE CODPIAN IS NULL OR CODPIAN = $1").arg(tTrace);
  const QString purgaProposte = QStringLiteral("DELETE FROM %1 WHERE CODPIAN = $1").arg(tTarget);
  b.add(purgaTracce, {in.piano});
  b.add(purgaProposte, {in.piano});
  const int ins = b.add(inserisci, parametri(righe, nuove));
  // their trace rows, from the lines' own, in the lines' then the rows' order
  const int tr = b.add(QStringLiteral("INSERT INTO %1 (CODPIAN, SQZ, RIFORD, QUANTITA) SELECT $1, u.nuovo, t.RIFORD, t.QUANTITA "
                                      "FROM unnest(CAST($2 AS integer[]), CAST($3 AS integer[])) WITH ORDINALITY u(sqz, nuovo, ord) "
                                      "JOIN %2 t ON t.SQZ = u.sqz ORDER BY u.ord, t.SQZ1")
                           .arg(tTrace, tabella(ditta, QStringLiteral("tbTracc"))),
                       {in.piano, interi(righe), interi(nuove)});
  const int up = b.add(QStringLiteral("UPDATE %1 SET ELAB = 1 WHERE CODICE = $1 AND SQZ = ANY(CAST($2 AS integer[])) AND ELAB = 0")
                           .arg(tPf),
                       {l.impostazioni, interi(righe)});
  const bool tutte = in.tutteModalita;
  const int e1 = tutte || in.posizione == 0 ? 1 : 0, e2 = tutte || in.posizione == 1 ? 1 : 0,
            e3 = tutte || in.posizione >= 2 ? 1 : 0;
  // DATAULT "dd/mm/yy" from the working date as it is kept
  const QString lav = ditta.DataLav;
  const QString dataUlt = lav.size() >= 6 ? lav.mid(0, 2) + QLatin1Char('/') + lav.mid(2, 2) + QLatin1Char('/') + lav.mid(4, 2) : lav;
  b.add(QStringLiteral("UPDATE %1 SET ELAB1 = CASE WHEN $2 = 1 THEN 1 ELSE ELAB1 END, "
                                      "ELAB2 = CASE WHEN $3 = 1 THEN 1 ELSE ELAB2 END, ELAB3 = CASE WHEN $4 = 1 THEN 1 ELSE ELAB3 END, "
                                      "DATAULT = $5 WHERE CODICE = $1")
                           .arg(tabella(ditta, QStringLiteral("tbPianoP"))),
                       {in.piano, e1, e2, e3, dataUlt});
  sect.step(QStringLiteral("Sect. EseguiElab() - Sect. Loop ..."));
  std::vector<db::Result> r;
  {
    // a savepoint: when a proposal cannot be written, the lines are tried one by one
    // (in one round trip, then undone) to name the one that failed
    db::Transaction punto(cn);
    try {
      r = b.run();
    } catch (const MorvoError&) {
      if (b.failed() != ins) throw;
      punto.rollback();
      db::Transaction prova(cn);
      db::Batch uno(cn);
      uno.add(purgaTracce, {in.piano});
      uno.add(purgaProposte, {in.piano});
      for (int i = 0; i < n; ++i) uno.add(inserisci, parametri({righe[i]}, {nuove[i]}));
      const std::vector<db::Batch::Answer> a = uno.send();
      prova.rollback();
      for (int i = 0; i < n; ++i)
        if (a[size_t(2 + i)].error) {
          const Linea& x = l.linee[i];
          sect.step(QStringLiteral("Sect. EseguiElab() - Sect. Loop ... [%1 %2]").arg(x.sqz).arg(x.codice));
          out.sqzFallita = x.sqz;
          break;
        }
      throw;
    }
    punto.commit();
  }
  out.proposte = r[ins].rows();
  out.tracce = int(r[tr].affected());
  // a line released or gone since it was read
  if (out.proposte != n || int(r[up].affected()) != n) return false;
  avanza(in, n, n);
  sect.step(QStringLiteral("Sect. EseguiElab() - Sect. Update status ..."));
  return true;
}

// The refusal of a release that met a line changed meanwhile: nothing kept.
void cambiata(const ContestoDitta& ditta, EsitoRilascio& out) {
  out.proposte = out.tracce = 0;
  out.chiavi.clear();
  out.rifiuta(9901, DizionMsg(9901, ditta));
}

}  // namespace

CondizioneSql VuotoInpP() { return {QStringLiteral("SELECT * FROM tbPianiff WHERE false"), {}}; }

DestinazioneRilascio DestinazioneDi(const IngressoRilascio& in) {
  DestinazioneRilascio d;
  const int pos = in.tutteModalita ? 0 : in.posizione;
  d.lavorazione = pos == 1 || (pos >= 2 && in.modoCarico == 2);
  d.proposte = d.lavorazione ? QStringLiteral("tbOrdLav") : QStringLiteral("tbOrdForn");
  d.tracce = d.lavorazione ? QStringLiteral("tbTracc2") : QStringLiteral("tbTracc1");
  d.riford = pos == 1;
  d.datadoc = pos >= 2 && in.modoCarico == 2;
  return d;
}

int RilasciaPianificazione(db::Connection& cn, const ContestoDitta& ditta, const IngressoRilascio& in, const Risposte& risposte,
                           EsitoRilascio& out) {
  out = EsitoRilascio{};
  Sezione sect(QStringLiteral("Sect. EseguiElab() - Sect. Starting ..."), out.errore);
  const int r = sect.run([&]() -> int {
    out = EsitoRilascio{};
    LetturaRisposte lr(risposte);
    const std::optional<bool> si = lr.prossima(126);
    if (!si) {
      out.domanda = 126;
      return 0;
    }
    if (!*si) return 0;
    Lettura l;
    if (leggi(cn, ditta, in, lr, false, sect, out, l) != 0) return 0;
    db::Transaction tx(cn);
    if (!scrivi(cn, ditta, in, l, sect, out)) {
      tx.rollback();
      cambiata(ditta, out);
      return 0;
    }
    tx.commit();
    out.avvisa(43, DizionMsg(43, ditta));
    return 0;
  });
  avanza(in, 0, 0);
  return r;
}

int EseguiTotale(db::Connection& cn, const ContestoDitta& ditta, const IngressoTotale& in, const Risposte& risposte,
                 EsitoTotale& out) {
  out = EsitoTotale{};
  Sezione sect(QStringLiteral("Sect. EseguiTotale()"), out.errore);
  const int r = sect.run([&]() -> int {
    out = EsitoTotale{};
    LetturaRisposte lr(risposte);
    const std::optional<bool> si = lr.prossima(1546);
    if (!si) {
      out.domanda = 1546;
      return 0;
    }
    if (!*si) return 0;
    IngressoRilascio ir = in.rilascio;
    ir.posizione = 0;
    ir.modoCarico = 1;
    Lettura l;
    if (leggi(cn, ditta, ir, lr, true, sect, out.rilascio, l) != 0) {
      // the release's refusal or question is the total's
      out.rifiuto = out.rilascio.rifiuto;
      out.testoRifiuto = out.rilascio.testoRifiuto;
      out.domanda = out.rilascio.domanda;
      out.argomentiDomanda = out.rilascio.argomentiDomanda;
      return 0;
    }
    // the plan's numbering of its supplier orders
    const db::Result piano = cn.execute(
        QStringLiteral("SELECT COALESCE(NUMORDCPNM, 0), COALESCE(CAST(NUMORDCPNMF AS text), ''), COALESCE(CAST(NUMORDCPNMN AS text), '') "
                       "FROM %1 WHERE CODICE = $1")
            .arg(tabella(ditta, QStringLiteral("tbPianoP"))),
        {in.rilascio.piano});
    if (piano.rows() == 0) {
      out.rifiuta(711, DizionMsg(711, ditta));
      return 0;
    }
    // the release and the supplier choice: all or none
    {
      db::Transaction tx(cn);
      if (!scrivi(cn, ditta, ir, l, sect, out.rilascio)) {
        tx.rollback();
        cambiata(ditta, out.rilascio);
        out.rifiuta(9901, out.rilascio.testoRifiuto);
        return 0;
      }
      IngressoPianiffOF1 i1;
      i1.piano = in.rilascio.piano;
      i1.listino = 0;
      i1.regolaFornitore = 0;
      i1.note = in.note;
      i1.dataLavoro = ditta.DataLav;
      i1.avanzamento = in.rilascio.avanzamento;
      EsitoOForn prep;
      const int p = PreparaOrdiniOForn(cn, ditta, i1, prep);
      out.gruppi = prep.gruppi;
      if (prep.gruppi.errore.presente()) {
        out.errore = prep.gruppi.errore;
        return -1;  // rolled back whole
      }
      if (p != -1) {
        // refused (a missing supplier): nothing of the release is kept
        out.rifiuta(prep.rifiuto ? prep.rifiuto : 193, prep.testoRifiuto);
        out.avvisi = prep.gruppi.avvisi;
        out.numeriAvvisi = prep.gruppi.numeriAvvisi;
        if (out.rifiuto == 193 && out.testoRifiuto.isEmpty() && !out.avvisi.isEmpty()) {
          out.testoRifiuto = out.avvisi.join(QLatin1Char('\n'));
          out.avvisi.clear();
          out.numeriAvvisi.clear();
        }
        return 0;
      }
      tx.commit();
    }
    // each order its own transaction: a failed one keeps the orders before it, and
    // the proposals of the groups after it stay open for the issue window
    IngressoPianiffOF2 i2;
    i2.piano = in.rilascio.piano;
    i2.tipo = QStringLiteral("OF");
    i2.numera = piano.value(0, 0).toInt() != 0;
    i2.formato = piano.text(0, 1).trimmed();
    i2.inizio = piano.text(0, 2).trimmed().toInt();
    i2.note = true;
    i2.perSqz = in.note;
    QString data = in.dataOperaz;
    data.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    i2.data = data.trimmed().isEmpty() ? ditta.DataLav : data.trimmed();
    i2.deposito = in.deposito;
    i2.gruppi = out.gruppi.gruppi;
    EsitoOForn em;
    const int e = EmettiOrdiniOForn(cn, ditta, i2, em);
    out.ordini = em.ordini;
    out.completa = e == -1;
    if (!out.completa) {
      // what was made and what failed, in the orders' words
      out.avvisi << out.ordini.testo();
      out.numeriAvvisi << 0;
      return 0;
    }
    out.avvisa(43, DizionMsg(43, ditta) + QStringLiteral("\n\n[") + DizionMsg(1506, ditta) + QLatin1Char(']'));
    return 0;
  });
  if (in.rilascio.avanzamento) in.rilascio.avanzamento(0, 0);
  return r;
}
