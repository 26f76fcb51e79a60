/*
 * Copies the chosen bills of materials from the staging tables of the DocTransf catalog into the
 * company's own tables. One function does it in two stages: it first reads the heads and settles
 * the questions about bills the company already has, writing nothing, then takes its locks and
 * writes everything in one transaction. Articles come first, because new heads and lines carry
 * their numbers; then each bill gets its head, its lines and its work sheet. A question without an
 * answer ends the call, which has to be repeated with the answer added.
 */
#include "engineering/engine/MdExpDist.h"

#include <QHash>

#include "articles/engine/MdNewArt.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace impdist {

namespace {

// Gives the quoted name of a staging table. Tables written without it, such as plain tbDist, are
// the company's own, so the same name means two different tables in the statements below.
QString doc(const ContestoDitta& ditta, const QString& table) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::DocTransf)) + QLatin1Char('.') + table);
}
// The key of the article map: " ab1 " and "AB1" give one entry. Upper case does no harm later, as
// the keys go back to the database as citext, which compares without regard to case.
QString chiave(const QString& c) { return c.trimmed().toUpper(); }

// Every column of a line but its key and its head: what a confirmed line copies.
const QString kColonneRiga = QStringLiteral(
    "CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA_SCARTO, AA, BB, CC, PESOLORDO, VAR, VAR1, VX00, VX1, VX2, "
    "VX3, VX4, VX5, VX6, VX7, VX8, VX9, VX10, DATA1, DATA2, CODDS, CODDSSP, CODDSVR, CODICE_MAT, TRATT_SUP, TRATT_TER, REVV, "
    "DIST, ASSIEME, ORD");
// These names serve as both the insert list and the select list, so a column added here must exist
// in both the staging tbFass and the company's.
const QString kColonneFase = QStringLiteral("CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, ORD, FI");

}  // namespace

// Returns 0 when the work is done or every bill was declined, and -1 for a refusal, an open
// question or the user's stop; `e` tells which. It is cleared on entry, so nothing of an earlier
// call survives in it.
int ExpDistBas(db::Connection& art, const ContestoDitta& ditta, const RichiestaConferma& r, EsitoConferma& e) {
  e = EsitoConferma{};
  Sezione sect(QStringLiteral("Sect. ExpDistBas() - [Opening db(s) ...]"), e.errore);
  return sect.run([&] {
    QVector<qlonglong> sqz;
    for (const QVariant& v : r.teste) sqz << v.toLongLong();
    // The heads come back in the order of `r.teste`, not the table's. The questions follow that
    // order, so a repeated call meets them in the same sequence as the answers given. AZIENDALE is
    // null when the company has no such bill.
    const db::Result h = art.execute(
        QStringLiteral("SELECT s.SQZ, s.NUMERO, s.CODICE, s.DESCRIZION, s.CODSCH, s.DESSCH, s.CODDS, d.NUMERO AS AZIENDALE "
                       "FROM %1 s LEFT JOIN tbDist d ON d.CODICE = s.CODICE AND d.NUMERO <> 0 "
                       "WHERE s.SQZ = ANY(CAST($1 AS integer[])) ORDER BY array_position(CAST($1 AS integer[]), s.SQZ)")
            .arg(doc(ditta, QStringLiteral("tbDist"))),
        {db::ArrayText(sqz)});
    // Refused only when none of the heads is found; if some are missing, the others go on.
    if (h.rows() == 0) {
      e.rifiuto = 5;
      return -1;
    }
    // The bills the company has already: asked first, each one as it is met.
    LetturaRisposte risposte(r.risposte);
    QVector<int> prese;  // the staged heads confirmed, by their row in `h`
    for (int i = 0; i < h.rows(); ++i) {
      if (!h.isNull(i, 7)) {
        const QString codice = h.text(i, 2).trimmed();
        // Answers are used up in order. With known bills A and B and the answers no, no, yes: A is
        // not added, the user does not stop, B is added. Bills new to the company use up no
        // answer.
        const std::optional<bool> aggiungi = risposte.prossima(1564);
        if (!aggiungi) {
          e.domanda = 1564;
          e.codice = codice;
          e.testoDomanda = DizionMsg(1564, ditta) + QStringLiteral("[") + codice + QStringLiteral("]\n\n") + DizionMsg(126, ditta);
          return -1;
        }
        if (!*aggiungi) {
          const std::optional<bool> ferma = risposte.prossima(1560);
          if (!ferma) {
            e.domanda = 1560;
            e.codice = codice;
            return -1;
          }
          if (*ferma) {
            e.rinuncia = true;
            return -1;
          }
          continue;  // this bill left out, the others go on
        }
      }
      prese << i;
    }
    // Every bill was declined: this ends before the transaction and its locks.
    if (prese.isEmpty()) return 0;
    QVector<qlonglong> numeri, sqzPresi;
    QStringList codiciTeste;
    for (int i : prese) {
      numeri << h.value(i, 1).toLongLong();
      codiciTeste << h.text(i, 2).trimmed();
      sqzPresi << h.value(i, 0).toLongLong();
    }
    const db::Result l = art.execute(QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION, DIST, CODDS FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[])) "
                                                    "ORDER BY NUMERO, SQZ")
                                         .arg(doc(ditta, QStringLiteral("tbDistt"))),
                                     {db::ArrayText(numeri)});

    sect.step(QStringLiteral("Sect. ExpDistBas() - [Loop for BOMs ...]"));
    db::Transaction tx(art);
    // One import, clearing or confirmation at a time.
    AttendiBlocco(art, db::CheckedTableName(db::CheckedCatalog(ditta.nomeCatalogo(Db::DocTransf)) + QStringLiteral(".tbDist")),
                  QStringLiteral("import"));
    // A bill, line or article another workstation holds stops it whole, naming the holder.
    const QString cat = art.DefaultDatabase();
    // Components are locked along with the heads, since their articles are looked up or created
    // below.
    QStringList tutti = codiciTeste;
    for (int i = 0; i < l.rows(); ++i) tutti << l.text(i, 1).trimmed();
    BloccaRighe(art, cat, QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")}, QStringLiteral("CODICE = ANY(CAST($1 AS citext[]))"),
                {db::ArrayText(tutti)});
    BloccaRighe(art, cat, QStringLiteral("tbDist"), {QStringLiteral("SQZ")},
                QStringLiteral("NUMERO <> 0 AND CODICE = ANY(CAST($1 AS citext[]))"), {db::ArrayText(codiciTeste)});
    BloccaRighe(art, cat, QStringLiteral("tbDistt"), {QStringLiteral("SQZ")},
                QStringLiteral("NUMERO IN (SELECT NUMERO FROM tbDist WHERE NUMERO <> 0 AND CODICE = ANY(CAST($1 AS citext[])))"),
                {db::ArrayText(codiciTeste)});
    BloccaRighe(art, db::CheckedCatalog(ditta.nomeCatalogo(Db::DocTransf)), QStringLiteral("tbDist"), {QStringLiteral("SQZ")},
                QStringLiteral("SQZ = ANY(CAST($1 AS integer[]))"), {db::ArrayText(sqzPresi)});

    // The articles: found by code, or created (never changed).
    auto articolo = [&](const QString& codice, const QString& descr, bool dist, const QVariant& codds) {
      RichiestaNuovoArt a;
      a.modo = 1;
      a.codice = codice.trimmed();
      a.descrizione = descr;
      a.distinta = dist;
      a.codDis = codds;
      a.revis = QString();
      EsitoNuovoArt esito;
      // Counted before the call, because NuovoArt succeeds for an article found as well as for one
      // created; only a count of zero marks a new one.
      const long prima = long(art.execute(QStringLiteral("SELECT COUNT(*) FROM tbArticoli WHERE CODICE = $1"), {a.codice}).value(0, 0).toLongLong());
      if (NuovoArt(art, ditta, a, esito) != 0) {
        if (esito.errore.presente()) throw esito.errore.errore;
        throw MorvoError(253, QStringLiteral("ExpDistBas"), QStringLiteral("[") + a.codice + QLatin1Char(']'));
      }
      if (prima == 0) ++e.articoliCreati;
      return qlonglong(esito.numero);
    };
    QHash<QString, qlonglong> numeroDi;
    // Heads go before lines because the first entry for a code wins. A code that is both a
    // confirmed head and a component of another bill is thus passed as having a bill, with the
    // head's description, whatever its line says.
    for (int i : prese) {
      const QString c = h.text(i, 2).trimmed();
      if (!numeroDi.contains(chiave(c))) numeroDi.insert(chiave(c), articolo(c, h.text(i, 3), true, h.value(i, 6)));
    }
    for (int i = 0; i < l.rows(); ++i) {
      const QString c = l.text(i, 1).trimmed();
      if (!numeroDi.contains(chiave(c))) numeroDi.insert(chiave(c), articolo(c, l.text(i, 2), l.value(i, 3).toInt() != 0, l.value(i, 4)));
    }
    // The two lists run in parallel: position n of one belongs to position n of the other. The
    // unnest below pairs them again as rows of code and number.
    QStringList codici;
    QVector<qlonglong> numeriArt;
    for (auto it = numeroDi.cbegin(); it != numeroDi.cend(); ++it) {
      codici << it.key();
      numeriArt << it.value();
    }
    const QString mappa = QStringLiteral("unnest(CAST($3 AS citext[]), CAST($4 AS integer[])) AS m(codice, numero)");

    // Pads with zeros on the left to six characters: "50124" becomes "050124". A longer value is
    // left whole.
    const QString data6 = ditta.DataLav.rightJustified(6, QLatin1Char('0'));
    for (int i : prese) {
      const QString codice = h.text(i, 2).trimmed();
      sect.step(QStringLiteral("Sect. ExpDistBas() - [Copying BOM data (Head) ... [") + codice + QStringLiteral("]]"));
      const qlonglong numero = numeroDi.value(chiave(codice));
      // Only a bill the company lacks gets a head, numbered as its article; a blank unit of
      // measure is taken from the article. The head of an existing bill keeps its description,
      // dates and variants.
      if (h.isNull(i, 7)) {
        art.execute(QStringLiteral("INSERT INTO tbDist (NUMERO, CODICE, DESCRIZION, DATAC, DATAI, VAR, VAR1, LIVELDIST, QTAPROD, CODDS, "
                                   "CODDSSP, CODDSVR, UNITA_MIS1) "
                                   "SELECT $1, s.CODICE, s.DESCRIZION, s.DATAC, s.DATAI, s.VAR, s.VAR1, s.LIVELDIST, s.QTAPROD, s.CODDS, "
                                   "s.CODDSSP, s.CODDSVR, CASE WHEN COALESCE(btrim(s.UNITA_MIS1), '') = '' THEN a.UNITA_MIS1 ELSE s.UNITA_MIS1 END "
                                   "FROM %1 s LEFT JOIN tbArticoli a ON a.NUMERO = $1 WHERE s.SQZ = $2")
                        .arg(doc(ditta, QStringLiteral("tbDist"))),
                    {numero, h.value(i, 0)});
      }
      // An existing bill keeps its own number, which the lines and the work sheet must follow.
      const qlonglong target = h.isNull(i, 7) ? numero : h.value(i, 7).toLongLong();
      sect.step(QStringLiteral("Sect. ExpDistBas() - [Copying BOM data (Body-Items) ... [") + codice + QStringLiteral("]]"));
      // Lines: a component the bill has is refreshed, any other added.
      const QVariantList p{h.value(i, 1), target, db::ArrayText(codici), db::ArrayText(numeriArt)};
      // Runs before the insert, or the lines just added would be counted as refreshed too. With A
      // and B staged and A already in the bill, one line is refreshed and one added. Only unit and
      // quantity change, and lines of the bill that are not staged stay. The statement uses two
      // parameters, so only the first two are passed.
      const db::Result agg = art.execute(
          QStringLiteral("UPDATE tbDistt t SET UNITA_MIS1 = s.UNITA_MIS1, QUANTITA = s.QUANTITA FROM %1 s "
                         "WHERE s.NUMERO = $1 AND t.NUMERO = $2 AND t.CODICE = s.CODICE")
              .arg(doc(ditta, QStringLiteral("tbDistt"))),
          p.mid(0, 2));
      e.righeAggiornate += int(agg.affected());
      // The columns need the "s." prefix because CODICE would otherwise be ambiguous with the
      // map's codice. It is put in by replacing ", ", so the list must keep that exact separator.
      const db::Result nuove = art.execute(
          QStringLiteral("INSERT INTO tbDistt (NUMERO, NUMERO1, %2) SELECT $2, m.numero, %3 FROM %1 s JOIN %4 ON m.codice = s.CODICE "
                         "WHERE s.NUMERO = $1 AND NOT EXISTS (SELECT 1 FROM tbDistt t WHERE t.NUMERO = $2 AND t.CODICE = s.CODICE) "
                         "ORDER BY s.SQZ")
              .arg(doc(ditta, QStringLiteral("tbDistt")), kColonneRiga, QStringLiteral("s.") + QString(kColonneRiga).replace(QStringLiteral(", "), QStringLiteral(", s.")),
                   mappa),
          p);
      e.righeNuove += int(nuove.affected());
      // Comes after both statements, since either can bring in a blank unit from staging. It
      // covers all the lines of the bill, including those that were there before.
      art.execute(QStringLiteral("UPDATE tbDistt t SET UNITA_MIS1 = a.UNITA_MIS1 FROM tbArticoli a WHERE t.NUMERO = $1 AND a.NUMERO = t.NUMERO1 "
                                 "AND COALESCE(btrim(t.UNITA_MIS1), '') = ''"),
                  {target});
      // Phases: a new work sheet on every confirmation.
      sect.step(QStringLiteral("Sect. ExpDistBas() - [Copying BOM data (Body-Tasks)(1) ... [") + codice + QStringLiteral("]]"));
      const qlonglong codsch = h.value(i, 4).toLongLong();
      // With no staged sheet, or one without phases, the head keeps the work sheet it has.
      if (codsch > 0) {
        const int fasi = art.execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICE = $1").arg(doc(ditta, QStringLiteral("tbFass"))), {codsch})
                             .value(0, 0)
                             .toInt();
        if (fasi > 0) {
          // The key given back by the insert ties the new sheet to both the head and the copied
          // phases. The sheet the head pointed to before is not deleted.
          const qlonglong scheda = art.execute(QStringLiteral("INSERT INTO tbFas (DESCRIZION, DATAC, DATAI, DATAU) VALUES ($1, $2, $2, '') RETURNING CODICE"),
                                               {h.text(i, 5), data6})
                                       .value(0, 0)
                                       .toLongLong();
          art.execute(QStringLiteral("UPDATE tbDist SET CODSCH = $1, DESSCH = $2 WHERE NUMERO = $3"), {scheda, h.text(i, 5), target});
          art.execute(QStringLiteral("INSERT INTO tbFass (CODICE, %2) SELECT $1, %2 FROM %1 WHERE CODICE = $2 ORDER BY SQZ")
                          .arg(doc(ditta, QStringLiteral("tbFass")), kColonneFase),
                      {scheda, codsch});
          ++e.schede;
        }
      }
      // The staged head is only marked with the working date; it stays in the staging table with
      // its lines.
      art.execute(QStringLiteral("UPDATE %1 SET DATAU = $1 WHERE SQZ = $2").arg(doc(ditta, QStringLiteral("tbDist"))), {ditta.DataLav, h.value(i, 0)});
      ++e.conteggio;
    }
    sect.step(QStringLiteral("Sect. ExpDistBas() - [Process finished ...]"));
    // The single commit comes after the last bill, so an error in any of them leaves none
    // confirmed.
    tx.commit();
    return 0;
  });
}

}  // namespace impdist
