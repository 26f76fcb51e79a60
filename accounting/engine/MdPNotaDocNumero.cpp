// CambNum: a document's new number or suffix, carried into the document and into
// everything that names it by number (its registration, the withholding rows of a
// purchase registration, its Intrastat rows, the party's open items and the
// document's payment items), all in the caller's transaction.
//
// A purchase document has two numbers: its own (NUMERO), which the document, its
// Intrastat rows and its payment items name, and the supplier's invoice number
// (FATTFORN), by which its registration, withholding rows and open items are kept. A
// renumbering changes the own number: the rows of the supplier's number keep it and
// take only the new suffix, unless the registration was posted with the own number
// (a document without the supplier's number).
#include "accounting/engine/MdStdXItr.h"
#include "accounting/engine/MdPNotaDoc.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;
using namespace pnota;

namespace {


// What a document kind carries: its cause, the kind letter of its payment items (an
// empty letter with `sospA` for the purchase table) and the side of its open items.
struct Genere {
  int causale = 0;
  bool conRegistrazione = false;
  bool conRate = false;
  QString cnt;
  bool sospA = false;
  int soggetto = 0;
};

Genere GenereDi(const QString& tipo, const ContestoDitta& ditta) {
  const QString t = tipo.trimmed();
  Genere g;
  if (t == QLatin1String("10")) g = {1, true, true, QStringLiteral("V"), false, 0};
  else if (t == QLatin1String("33")) g = {33, true, true, QStringLiteral("R"), false, 0};
  else if (t == QLatin1String("16")) g = {34, false, false, QString(), false, 0};
  else if (t == QLatin1String("11")) g = {2, true, true, QString(), true, 1};
  else if (t == QLatin1String("14")) g = {7, true, true, QStringLiteral("N"), false, 0};
  else if (t == QLatin1String("13")) g = {8, true, true, QStringLiteral("A"), false, 0};
  else if (t == QLatin1String("38")) g = {ditta.CnfAutoFattCod, ditta.CnfAutoFattCod > 0, true, QStringLiteral("X"), false, 0};
  return g;
}

// The rows of `table` of `catalog` that meet `cond` changed by `set`, only when every
// record lock was taken (ScriviBloccate: one another workstation holds is thrown as the
// lock refusal once the batch is answered); `key` its key column.
void Aggiorna(db::Batch& b, const db::Connection& cn, const QString& catalog, const QString& table, const QString& key,
              const QString& cond, const QString& set, const QVariantList& params) {
  ScriviBloccate(b, cn, catalog, table, {key}, cond,
                 {QStringLiteral("fatte AS (UPDATE %1 SET %2 WHERE (%3) AND %4 RETURNING 1)")
                      .arg(db::SafeName(db::CheckedCatalog(catalog) + QLatin1Char('.') + table), set, cond, kLibere)},
                 params, QStringLiteral("(SELECT count(*) FROM fatte)"));
}

}  // namespace

int frmCtFV::CambNum(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, OpzioniCambNum& o, EsitoPNota& out) {
  out = EsitoPNota();
  return EseguiPNota(cn, QStringLiteral("Sect. CambNum()"), QStringLiteral("morvo_cambnum"), out,
                     [&](Sezione& sect, PuntoPNota& punto) {
    const QString vecchioBis = testoT(o.vecchioBis), nuovoBis = testoT(o.nuovoBis);
    if (o.nuovo == o.vecchio && nuovoBis == vecchioBis) {
      out.nessunaModifica = true;
      return 0;
    }
    if (o.nuovo <= 0) throw Rifiuto(ditta, 114, QString::number(o.nuovo));
    const QString aa = AnnoPN(ditta, QString());

    // The document itself: its table, its key and the year of its date.
    QString tabella, chiave;
    const int colNumero = testa.FieldIndex(QStringLiteral("NUMERO"));
    if (colNumero < 0 || !testa.RecordKeyText(colNumero, tabella, chiave) || !testa.HasField(QStringLiteral("NUMERO_DOC")))
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CambNum"), QStringLiteral("The document's head names no table."));
    const QString tDoc = db::SafeName(tabella);
    const qlonglong numeroDoc = campo(testa, "NUMERO_DOC").toLongLong();
    const QString anno = testoT(campo(testa, "DATA")).right(2);
    const QString documento = NomeDocumento(ditta, qlonglong(o.vecchio), vecchioBis, testoT(campo(testa, "DATA")));
    const QDate dataDoc = DataDaTesto(testoT(campo(testa, "DATA")), ditta);
    const Genere g = GenereDi(o.tipo, ditta);
    const bool contabile = ditta.CnfPNota && g.conRegistrazione && g.causale > 0;
    const QString tPN = TabellaPN(ditta, QStringLiteral("tbPNota"), aa);

    sect.step(QStringLiteral("Sect. CambNum() - Checking number ..."));
    // The number is checked in the table, under the numbering lock of the document's
    // table (the lock new numbers take): of its series, no other document may hold it
    // or lie between the old number and the new one.
    const bool stessaSerie = nuovoBis.compare(vecchioBis, Qt::CaseInsensitive) == 0;
    db::Batch letture = punto.batch();
    AttendiBlocco(letture, NumberingKey(tabella.section(QLatin1Char('.'), 0, 0), tabella.section(QLatin1Char('.'), 1)),
                  QStringLiteral("numbering"));
    const int iVicino = letture.add(QStringLiteral("SELECT NUMERO FROM %1 WHERE COALESCE(rtrim(NUMEROBIS), '') = $1 AND right(DATA, 2) = $2 "
                               "AND NUMERO_DOC <> $3 AND NUMERO BETWEEN $4 AND $5 ORDER BY NUMERO LIMIT 1")
                    .arg(tDoc),
                {nuovoBis, anno, numeroDoc, qlonglong(stessaSerie ? std::min(o.vecchio, o.nuovo) : o.nuovo),
                 qlonglong(stessaSerie ? std::max(o.vecchio, o.nuovo) : o.nuovo)});
    // The number the registration goes by (NumeroPNota): a purchase one by the
    // supplier's number, which stays, when the document has it.
    const bool acquisto = g.causale == 2;
    const long fornitore = acquisto ? NumeroFornitore(testa) : 0;
    const long pnVecchio = fornitore > 0 ? fornitore : o.vecchio, pnNuovo = fornitore > 0 ? fornitore : o.nuovo;
    const bool cambiaPN = pnNuovo != pnVecchio || nuovoBis != vecchioBis;
    // The registration, by the old number and suffix: a purchase one by its supplier
    // too; and the kept registrations that hold the new ones already (that of a
    // document since deleted, say).
    const auto condPN = [&](long numero, const QString& bis, QVariantList& par) {
      par = {g.causale, QString::number(numero)};
      QString c;
      if (acquisto) {
        c = QStringLiteral("NUMCAUS = $1 AND rtrim(FATTFORN) = $2 AND COALESCE(CODICE_CF, 0) = $3");
        par << qlonglong(o.codiceCF);
      } else {
        c = QStringLiteral("NUMCAUS = $1 AND rtrim(NUMDOC) = $2");
      }
      if (bis.isEmpty()) {
        c += QStringLiteral(" AND (NUMEROBIS IS NULL OR rtrim(NUMEROBIS) = '')");
      } else {
        par << bis;
        c += QStringLiteral(" AND rtrim(NUMEROBIS) = $%1").arg(par.size());
      }
      return c;
    };
    QVariantList parReg, parNuova;
    const QString condReg = condPN(pnVecchio, vecchioBis, parReg);
    const QString condNuova = condPN(pnNuovo, nuovoBis, parNuova);
    int iReg = -1, iCausa = -1, iTiene = -1;
    if (contabile) {
      iReg = letture.add(QStringLiteral("SELECT NUMREG, STAMPIVA FROM %1 WHERE %2 ORDER BY CNTRLFATT DESC, NUMREG LIMIT 1").arg(tPN, condReg),
                  parReg);
      if (cambiaPN)
        iTiene = letture.add(QStringLiteral("SELECT NUMREG FROM %1 WHERE %2 AND CNTRLFATT = 1 ORDER BY NUMREG LIMIT 2").arg(tPN, condNuova),
                             parNuova);
    }
    // The Intrastat type of the document's rows, as they were written.
    const bool intrastat = contabile && Numero(campo(testa, "CODCAUSINT")) != 0 && Vero(campo(testa, "CEE"));
    if (intrastat)
      iCausa = letture.add(QStringLiteral("SELECT c.NUMERO, c.SOGGETTO, c.NOTACRED, COALESCE(r.TIPO, c.TIPO) FROM %1 c "
                                 "LEFT JOIN %2 r ON r.REGIVA = c.REGIVA WHERE c.NUMERO = $1")
                      .arg(TabellaDi(ditta, Db::Contab, QStringLiteral("tbCaus")),
                           TabellaDi(ditta, Db::Contab, QStringLiteral("tbRegistri"))),
                  {Numero(campo(testa, "NUMCAUS")) > 0 ? int(Numero(campo(testa, "NUMCAUS"))) : g.causale});
    const std::vector<db::Result> r = letture.run();
    if (r[size_t(iVicino)].rows() > 0) throw Rifiuto(ditta, 114, QString::number(r[size_t(iVicino)].value(0, 0).toLongLong()));
    long numReg = 0;
    const QString nuovoDoc = NomeDocumento(ditta, qlonglong(o.nuovo), nuovoBis, testoT(campo(testa, "DATA")));
    if (contabile) {
      const db::Result& reg = r[size_t(iReg)];
      if (reg.rows() == 0) throw Rifiuto(ditta, 105, documento);
      if (Vero(reg.value(0, 1))) throw Rifiuto(ditta, 107, documento);
      numReg = long(reg.value(0, 0).toLongLong());
      // The new number is another registration's: a number in use.
      if (iTiene >= 0)
        for (int i = 0; i < r[size_t(iTiene)].rows(); ++i)
          if (r[size_t(iTiene)].value(i, 0).toLongLong() != numReg) throw Rifiuto(ditta, 114, nuovoDoc);
    }

    sect.step(QStringLiteral("Sect. CambNum() - Renumbering ..."));
    db::Batch scritture(cn);
    const QString catPN = ditta.nomeCatalogo(Db::ContabPN);
    // The condition of the old suffix on the rows that name the document.
    const auto suffisso = [&](QVariantList& p) {
      if (vecchioBis.isEmpty()) return QStringLiteral(" AND (NUMEROBIS IS NULL OR rtrim(NUMEROBIS) = '')");
      p << vecchioBis;
      return QStringLiteral(" AND rtrim(NUMEROBIS) = $%1").arg(p.size());
    };
    const QString pnNuovoT = QString::number(pnNuovo);
    if (contabile && cambiaPN) {
      // A purchase registration of the supplier's number takes only the suffix.
      const QString set = !acquisto       ? QStringLiteral("NUMDOC = $2, NUMEROBIS = $3")
                          : fornitore > 0 ? QStringLiteral("NUMEROBIS = $3")
                                          : QStringLiteral("FATTFORN = $2, NUMDOC = '0', NUMEROBIS = $3");
      Aggiorna(scritture, cn, catPN, QStringLiteral("tbPNota") + aa, QStringLiteral("NUMREG"),
               QStringLiteral("NUMREG = $1 AND $2::text IS NOT NULL"), set, {qlonglong(numReg), pnNuovoT, nuovoBis});
      if (acquisto && Vero(campo(testa, "RITENUTA")))
        Aggiorna(scritture, cn, catPN, QStringLiteral("tbRitAcc") + aa, QStringLiteral("SQZ"), QStringLiteral("MOVFATT = $1 OR MOVPAG = $1"),
                 QStringLiteral("NUMFATT = $2, NUMEROBIS = $3"), {qlonglong(numReg), pnNuovoT, nuovoBis});
    }
    // The Intrastat rows name the document's own number.
    if (intrastat && r[size_t(iCausa)].rows() > 0) {
      const db::Result& c = r[size_t(iCausa)];
      const QString tipo = TipoDocIntra(c.value(0, 0).toInt(), testoT(c.value(0, 3)), c.value(0, 1).toInt(), Vero(c.value(0, 2)));
      QVariantList p{tipo, qlonglong(o.vecchio), qlonglong(o.nuovo), nuovoBis};
      const QString cond = QStringLiteral("TIPODOC = $1 AND NUMDOC = $2") + suffisso(p);
      Aggiorna(scritture, cn, catPN, QStringLiteral("tbIntra") + aa, QStringLiteral("CODICE"), cond,
               QStringLiteral("NUMDOC = $3, NUMEROBIS = $4"), p);
    }
    // The party's open items, of the document's year: by the registration's number.
    if (ditta.CnfPNota && Vero(campo(testa, "GESTPART")) && g.causale != 0 && cambiaPN) {
      QVariantList p{g.soggetto, qlonglong(o.codiceCF), qlonglong(pnVecchio), qlonglong(pnNuovo), nuovoBis, g.causale,
                     qlonglong(numReg), DizionMsg(1257, ditta).trimmed(), ditta.StileData, dataDoc.year()};
      const QString cond = QStringLiteral("SOGGETTO = $1 AND CODICE_CF = $2 AND NUMDOC = $3 AND "
                                          "EXTRACT(YEAR FROM morvo.data_iso(DATADOC, $9)) = $10 AND "
                                          "(NUMCAUS = $6 OR (NUMREG = $7 AND COALESCE(NUMCAUS, 0) = 0 AND rtrim(NOTE) = $8))") +
                           suffisso(p);
      Aggiorna(scritture, cn, ditta.nomeCatalogo(Db::Anni), QStringLiteral("tbPartite"), QStringLiteral("SQZ"), cond,
               QStringLiteral("NUMDOC = $4, NUMEROBIS = $5"), p);
    }
    // The document's payment items, of its year.
    if (g.causale != 34 && g.conRate) {
      const QString t = g.sospA ? QStringLiteral("tbSospA") : QStringLiteral("tbSosp");
      QVariantList p{qlonglong(o.vecchio), qlonglong(o.nuovo), nuovoBis, ditta.StileData, dataDoc.year()};
      QString cond = QStringLiteral("NUMERO = $1 AND EXTRACT(YEAR FROM morvo.data_iso(DATA, $4)) = $5");
      if (!g.cnt.isEmpty()) {
        p << g.cnt;
        cond += QStringLiteral(" AND CNT = $%1").arg(p.size());
      }
      // The company's own numbers, of the document's supplier.
      if (g.sospA) {
        p << qlonglong(o.codiceCF);
        cond += QStringLiteral(" AND CODICE_CF = $%1").arg(p.size());
      }
      cond += suffisso(p);
      Aggiorna(scritture, cn, ditta.nomeCatalogo(Db::Anni), t, QStringLiteral("SQZ"), cond, QStringLiteral("NUMERO = $2, NUMEROBIS = $3"), p);
    }
    // The document's own row.
    Aggiorna(scritture, cn, tabella.section(QLatin1Char('.'), 0, 0), tabella.section(QLatin1Char('.'), 1), QStringLiteral("NUMERO_DOC"),
             QStringLiteral("NUMERO_DOC = $1"), QStringLiteral("NUMERO = $2, NUMEROBIS = $3"),
             {numeroDoc, qlonglong(o.nuovo), nuovoBis.isEmpty() ? QVariant() : QVariant(nuovoBis)});
    std::vector<db::Result> w;
    try {
      w = scritture.run();
    } catch (const MorvoError& e) {
      // A kept registration that came to hold the new number meanwhile: a number in use.
      if (!e.providerErrors().isEmpty() && e.providerErrors().first().sqlState == QLatin1String("23505"))
        throw Rifiuto(ditta, 114, nuovoDoc);
      throw;
    }
    for (const db::Result& x : w) EsitoBlocco(cn, x);
    testa.SetValue(QStringLiteral("NUMERO"), qlonglong(o.nuovo));
    if (testa.HasField(QStringLiteral("NUMEROBIS"))) testa.SetValue(QStringLiteral("NUMEROBIS"), nuovoBis.isEmpty() ? QVariant() : QVariant(nuovoBis));
    out.numReg = numReg;
    return 0;
  });
}
