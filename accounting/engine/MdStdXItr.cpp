/*
 * Keeps the tbIntra rows of one document or registration in step with its head and lines.
 * GestIntra first leaves when the head is outside the scope of these rows, then reads its lookups
 * in one batch, works out the document type and either deletes the rows of that type, number and
 * suffix or replaces them. A replacement sums the lines per nomenclature code in memory, sends the
 * sums as one JSON parameter and deletes and inserts in a single locked statement. TipoDocIntra
 * gives the type text that is part of the rows' key, and CambNum calls it too, so both must get
 * the same text for the same cause.
 */
#include "accounting/engine/MdStdXItr.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;
using namespace pnota;

namespace {


// What one row of tbIntra gathers.
struct Somma {
  // `valuta` sums the amounts as the document states them, `euro` the same amounts after the
  // exchange rate.
  Denaro euro, valuta;
  double massa = 0;
  // Tells a weight of 0 from no weight at all: a sum without any weight is written with mass 1.
  bool conMassa = false;
  QString nomen;
};

}  // namespace

// Causes 33 and 8 are settled by number before type or side is looked at. For the others the
// credit note flag picks within the side: side 1 gives "F.A." or "N.F.", side 0 "F.V." or "N.C.".
// The texts are stored in TIPODOC and searched by equality, so changing one would orphan the rows
// already written.
QString TipoDocIntra(int causale, const QString& tipo, int soggetto, bool notaCred) {
  if (causale == 33) return QStringLiteral("R.F.");
  if (causale == 8) return QStringLiteral("F.AC.");
  const QString t = tipo.trimmed().toUpper();
  if (t == QLatin1String("A") && soggetto == 1) return notaCred ? QStringLiteral("N.F.") : QStringLiteral("F.A.");
  if (t == QLatin1String("V") && soggetto == 0) return notaCred ? QStringLiteral("N.C.") : QStringLiteral("F.V.");
  // A cause of no kind of the table: its party's side tells.
  if (soggetto == 1) return notaCred ? QStringLiteral("N.F.") : QStringLiteral("F.A.");
  return notaCred ? QStringLiteral("N.C.") : QStringLiteral("F.V.");
}

// `in.modo` 0 rebuilds the rows, any other value removes them; `in.causale` 5 means that `testa`
// is a journal registration rather than a document. The year resolved here is written back to
// `in.anno`. Leaving without work is not an error: the result is 0 with `out.nessunaModifica` set.
int GestIntra(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& righe, IngressoGestIntra& in,
              EsitoPNota& out) {
  out = EsitoPNota();
  return EseguiPNota(cn, QStringLiteral("Sect. GestIntra()"), QStringLiteral("morvo_intra"), out,
                     [&](Sezione& sect, PuntoPNota& punto) {
    const int nRighe = righe.IsOpen() ? righe.RecordCount() : 0;
    // These tests hold for a removal too, so the head must still carry its foreign, CEE and
    // Intrastat cause values when its rows are to be deleted. A rebuild without lines stops here
    // and leaves the existing rows in place.
    if (!Vero(campo(testa, "ESTERO")) || !Vero(campo(testa, "CEE")) || intero(campo(testa, "CODCAUSINT")) == 0 ||
        (in.modo == 0 && nRighe == 0) || in.causale == 0) {
      out.nessunaModifica = true;
      return 0;
    }
    const QString aa = AnnoPN(ditta, in.anno);
    in.anno = aa;
    const bool registrazione = in.causale == 5;
    const int numCaus = intero(campo(testa, "NUMCAUS"));
    // A registration is looked up by its own NUMCAUS even when that is 0, never by the marker 5. A
    // document falls back to the caller's cause.
    const int causale = numCaus > 0 || registrazione ? numCaus : in.causale;
    const QString tIntra = TabellaPN(ditta, QStringLiteral("tbIntra"), aa);
    const QString bis = testoT(campo(testa, "NUMEROBIS"));
    // A registration keeps its number as text in NUMDOC, so it is converted: "125" gives 125, and
    // text that is no number gives 0.
    const long numero = long(Numero(registrazione ? QVariant(testoT(campo(testa, "NUMDOC")).toDouble()) : campo(testa, "NUMERO")));
    const QVariant codCausInt = campo(testa, "CODCAUSINT");
    const long codiceCF = long(Numero(campo(testa, "CODICE_CF")));

    sect.step(QStringLiteral("Sect. GestIntra() - Opening db ..."));
    // The nomenclature codes the lines name.
    QStringList codici;
    const int cNum = righe.IsOpen() ? righe.FieldIndex(QStringLiteral("NUMERO")) : -1;
    const int cNom = righe.IsOpen() ? righe.FieldIndex(QStringLiteral("NOMENCL")) : -1;
    const int cPrezzo = righe.IsOpen() ? righe.FieldIndex(QStringLiteral("PREZZ_VEND")) : -1;
    const int cPeso = righe.IsOpen() ? righe.FieldIndex(QStringLiteral("COLLPES")) : -1;
    // Positions count from 1. A column the recordset lacks has index -1 and reads as null, so the
    // loops need no check of their own.
    const auto val = [&](int pos, int c) { return c < 0 ? QVariant() : righe.ValueAt(pos, c); };
    if (!registrazione)
      for (int i = 1; i <= nRighe; ++i) {
        const QString c = testoT(val(i, cNom));
        if (!c.isEmpty() && !codici.contains(c)) codici << c;
      }
    db::Batch letture = punto.batch();
    const int iCausa = letture.add(QStringLiteral("SELECT c.NUMERO, c.SOGGETTO, c.REGIVA, c.NOTACRED, COALESCE(r.TIPO, c.TIPO) AS TIPO FROM %1 c "
                               "LEFT JOIN %2 r ON r.REGIVA = c.REGIVA WHERE c.NUMERO = $1")
                    .arg(TabellaDi(ditta, Db::Contab, QStringLiteral("tbCaus")), TabellaDi(ditta, Db::Contab, QStringLiteral("tbRegistri"))),
                {causale});
    const bool ricostruisci = in.modo == 0;
    // These indexes stay -1 for a removal, which does not queue their queries; they may be used
    // only after the removal branch has returned.
    int iIt = -1, iNom = -1, iCli = -1;
    if (ricostruisci) {
      iIt = letture.add(QStringLiteral("SELECT LAVORAZ, CODNATURA, CODCONDIZ, CODMODI FROM %1 WHERE CODICE = $1")
                      .arg(TabellaDi(ditta, Db::Anni, QStringLiteral("tbItCausali"))),
                  {codCausInt});
      iNom = letture.add(QStringLiteral("SELECT CODICE::text, XXX FROM %1 WHERE CODICE::text = ANY(CAST($1 AS text[]))")
                      .arg(TabellaDi(ditta, Db::Anni, QStringLiteral("tbItNomencl"))),
                  {db::ArrayText(codici)});
      // The party: a customer, or a supplier for a cause of the suppliers' side.
      for (const char* t : {"tbClienti", "tbFornitori"}) {
        // The side of the cause is known only once this same batch has run, so both tables are
        // read. `iCli` keeps the customers' index and the suppliers' result must come right after
        // it.
        const int i = letture.add(QStringLiteral("SELECT ISO, PART_IVA, ISO1, PROVINTRA FROM %1 WHERE CODICE = $1")
                        .arg(TabellaDi(ditta, Db::Clienti, QLatin1String(t))),
                    {qlonglong(codiceCF)});
        if (iCli < 0) iCli = i;
      }
    }
    const std::vector<db::Result> r = letture.run();
    const db::Result& causa = r[size_t(iCausa)];
    // Without the cause the document type cannot be told, so neither a removal nor a rebuild goes
    // on.
    if (causa.rows() == 0) {
      out.nessunaModifica = true;
      return 0;
    }
    const QString tipo = testoT(campo(causa, "TIPO")).toUpper();
    const int soggetto = intero(campo(causa, "SOGGETTO"));
    // Registers of type C or S, a cause without a VAT register and side 2 have no Intrastat rows.
    if (tipo == QLatin1String("C") || tipo == QLatin1String("S") || intero(campo(causa, "REGIVA")) == 0 || soggetto == 2) {
      out.nessunaModifica = true;
      return 0;
    }
    // A registration generated by a document has the document's own rows.
    if (ricostruisci && registrazione && Vero(campo(testa, "CNTRLFATT"))) {
      out.nessunaModifica = true;
      return 0;
    }
    const bool notaCred = Vero(campo(causa, "NOTACRED"));
    const QString tipoDoc = TipoDocIntra(causale, tipo, soggetto, notaCred);
    const QString dataReg = testoT(campo(testa, "DATAREG"));
    // Year, quarter and month follow the registration date when there is one, otherwise the
    // document date.
    const QDate periodo = DataDaTesto(dataReg.isEmpty() ? testoT(campo(testa, "DATA")) : dataReg, ditta);

    // The document's own rows: its type, number and series, never another series'.
    QString cond = QStringLiteral("TIPODOC = $1 AND NUMDOC = $2 AND ");
    // The order matters: `cond` names these values by position, and the same list serves the
    // delete, the existence check and the rebuild.
    QVariantList par{tipoDoc, qlonglong(numero)};
    if (bis.isEmpty()) {
      cond += QStringLiteral("(NUMEROBIS IS NULL OR rtrim(NUMEROBIS) = '')");
    } else {
      par << bis;
      cond += QStringLiteral("rtrim(NUMEROBIS) = $3");
    }
    const QString catPN = ditta.nomeCatalogo(Db::ContabPN), stIntra = QStringLiteral("tbIntra") + aa;

    if (!ricostruisci) {
      sect.step(QStringLiteral("Sect. GestIntra() - Removing rows ..."));
      CancellaBloccate(cn, catPN, stIntra, {QStringLiteral("CODICE")}, cond, par);
      return 0;
    }

    sect.step(QStringLiteral("Sect. GestIntra() - Rebuilding rows ..."));
    // Side 1 takes the result after `iCli`, the suppliers'; any other side reaching this point
    // takes the customers'.
    const db::Result &itCausa = r[size_t(iIt)], &nomencl = r[size_t(iNom)], &parte = r[size_t(iCli + (soggetto == 1 ? 1 : 0))];
    if (itCausa.rows() == 0) {
      out.avvisa(111, DizionMsg(111, ditta) + QStringLiteral(" '") + testoT(codCausInt) + QLatin1Char('\''));
      out.nessunaModifica = true;
      return 0;
    }
    if (parte.rows() == 0) {
      out.nessunaModifica = true;
      return 0;
    }
    const bool esistono =
        cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(tIntra, cond), par)
            .value(0, 0)
            .toBool();
    // Without an answer to question 112 the throw ends the work before anything is written. A "no"
    // leaves the rows as they are, and `senzaDomande` replaces them without asking.
    if (esistono && !in.senzaDomande) {
      const std::optional<bool> si = in.risposte.si(112);
      if (!si) throw DomandaPNota{112};
      if (!*si) {
        out.nessunaModifica = true;
        return 0;
      }
    }
    QHash<QString, QString> descrizioni;
    // Keyed in upper case, so a line's code finds its description whatever its case.
    for (int i = 0; i < nomencl.rows(); ++i) descrizioni.insert(testoT(nomencl.value(i, 0)).toUpper(), Testo(nomencl.value(i, 1)));
    // A missing, zero or negative rate counts as 1.
    const Fattore cambio = Numero(campo(testa, "CAMBIO")) > 0 ? Fattore::DaValore(campo(testa, "CAMBIO")) : Fattore::Di(1);
    // The rows, one per nomenclature code in the order the lines name them.
    QMap<int, QString> ordine;
    // The hash has no order of its own; `ordine` maps 0, 1, 2... to the codes as they first appear
    // and drives the output.
    QHash<QString, Somma> somme;
    if (registrazione) {
      Somma s;
      // A registration gives a single row with an empty code, for the amount net of VAT: DARE 122
      // and TOTIVA 22 give 100.
      const Denaro netto = Denaro::DaValore(campo(testa, "DARE")) - Denaro::DaValore(campo(testa, "TOTIVA"));
      s.valuta = netto;
      s.euro = netto.per(cambio);
      ordine.insert(0, QString());
      somme.insert(QString(), s);
    } else {
      for (int i = 1; i <= nRighe; ++i) {
        const QString c = testoT(val(i, cNom));
        // A line with NUMERO 0, without a code or with a code not in the table adds nothing. If
        // every line is skipped, the statement below still deletes the old rows and inserts none.
        if (Numero(val(i, cNum)) == 0 || c.isEmpty() || !descrizioni.contains(c.toUpper())) continue;
        if (!somme.contains(c)) {
          ordine.insert(int(ordine.size()), c);
          somme.insert(c, Somma{});
          somme[c].nomen = descrizioni.value(c.toUpper());
        }
        Somma& s = somme[c];
        // An empty price counts as 0, but its line still opens a row for the code and adds its
        // weight.
        const Denaro v = Vuoto(val(i, cPrezzo)) ? Denaro() : Denaro::DaValore(val(i, cPrezzo));
        s.valuta += v;
        s.euro += v.per(cambio);
        if (!val(i, cPeso).isNull()) {
          s.massa += Numero(val(i, cPeso));
          s.conMassa = true;
        }
      }
    }
    const bool lavorazione = Vero(campo(itCausa, "LAVORAZ"));
    QJsonArray nuove;
    for (auto it = ordine.constBegin(); it != ordine.constEnd(); ++it) {
      const Somma& s = somme.value(it.value());
      QJsonObject o;
      o.insert(QStringLiteral("anno"), periodo.isValid() ? periodo.year() : 0);
      // Integer division gives the quarter: May is (5 - 1) / 3 + 1 = 2. An unreadable date gives 0
      // for all three fields.
      o.insert(QStringLiteral("trimestre"), periodo.isValid() ? (periodo.month() - 1) / 3 + 1 : 0);
      o.insert(QStringLiteral("mese"), periodo.isValid() ? periodo.month() : 0);
      o.insert(QStringLiteral("data"), registrazione ? dataReg : testoT(campo(testa, "DATA")));
      // Only one group of amounts is put in the object; the absent keys arrive as NULL and are
      // turned into 0 by the select list.
      if (lavorazione) {
        o.insert(QStringLiteral("totstat"), s.euro.arrotondato(ditta.NumDec).testo());
      } else {
        o.insert(QStringLiteral("toteuro"), s.euro.arrotondato(ditta.NumDec).testo());
        o.insert(QStringLiteral("totvaluta"), s.valuta.arrotondato(4).testo());
      }
      o.insert(QStringLiteral("codnomen"), it.value());
      o.insert(QStringLiteral("nominativo"), Testo(campo(testa, registrazione ? "NOMINATIVO" : "NOMIN_CF")));
      o.insert(QStringLiteral("tipodoc"), tipoDoc);
      o.insert(QStringLiteral("numdoc"), qlonglong(numero));
      o.insert(QStringLiteral("numerobis"), bis);
      o.insert(QStringLiteral("rettifica"), notaCred ? 1 : 0);
      o.insert(QStringLiteral("codice_cf"), qlonglong(codiceCF));
      o.insert(QStringLiteral("iso"), Testo(campo(parte, "ISO")));
      o.insert(QStringLiteral("part_iva"), Testo(campo(parte, "PART_IVA")).left(16));
      o.insert(QStringLiteral("nomen"), s.nomen);
      for (const auto& [dest, src] : {std::pair{"codnat", "CODNATURA"}, {"codcond", "CODCONDIZ"}, {"codmod", "CODMODI"}}) {
        const QVariant x = campo(itCausa, src);
        // A missing code goes as JSON null, so the column becomes NULL and not 0.
        o.insert(QLatin1String(dest), x.isNull() ? QJsonValue() : QJsonValue(qlonglong(x.toLongLong())));
      }
      o.insert(QStringLiteral("provdest"), Testo(campo(parte, "ISO")));
      o.insert(QStringLiteral("orig"), Testo(campo(parte, "ISO1")));
      o.insert(QStringLiteral("provod"), Testo(campo(parte, "PROVINTRA")));
      o.insert(QStringLiteral("tipo_cf"), soggetto == 1 ? QStringLiteral("F") : QStringLiteral("C"));
      o.insert(QStringLiteral("massa"), s.conMassa ? s.massa : 1.0);
      nuove.append(o);
    }
    // The JSON keys above must be these names in lower case, as PostgreSQL folds unquoted column
    // names; a key that matches no column is ignored and its column gets NULL. The select list is
    // built from this same string, which keeps insert and source in the same order.
    static const QString kColonne = QStringLiteral(
        "ANNO, TRIMESTRE, MESE, DATA, TOTEURO, TOTVALUTA, TOTSTAT, CODNOMEN, NOMINATIVO, TIPODOC, NUMDOC, NUMEROBIS, RETTIFICA, "
        "CODICE_CF, ISO, PART_IVA, NOMEN, CODNAT, CODCOND, CODMOD, PROVDEST, ORIG, PROVOD, TIPO_CF, MASSA");
    QStringList sorgente;
    for (const QString& c : kColonne.split(QStringLiteral(", "))) {
      // The amounts a cause does not write start at 0.
      if (c == QLatin1String("TOTEURO") || c == QLatin1String("TOTVALUTA") || c == QLatin1String("TOTSTAT"))
        sorgente << QStringLiteral("COALESCE(r.%1, 0)").arg(c);
      else sorgente << QStringLiteral("r.") + c;
    }
    QVariantList pw = par;
    // The JSON takes the next free position: $3 without a suffix, $4 with one.
    pw << QString::fromUtf8(QJsonDocument(nuove).toJson(QJsonDocument::Compact));
    // Delete and insert share one statement and the same lock condition, so a row held elsewhere
    // stops both and the old rows are never lost without their replacements.
    ScriviBloccate(cn, catPN, stIntra, {QStringLiteral("CODICE")}, cond,
                   {QStringLiteral("tolte AS (DELETE FROM %1 WHERE (%2) AND %3)").arg(tIntra, cond, kLibere),
                    QStringLiteral("nuove AS (INSERT INTO %1 (%2) SELECT %3 FROM json_populate_recordset(NULL::%1, $%4) WITH ORDINALITY AS r "
                                   "WHERE %5 ORDER BY r.ordinality)")
                        .arg(tIntra, kColonne, sorgente.join(QStringLiteral(", ")))
                        .arg(pw.size())
                        .arg(kLibere)},
                   pw);
    if (registrazione) out.avvisa(113, DizionMsg(113, ditta));
    return 0;
  });
}
