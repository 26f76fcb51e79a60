// GestPNota: the registration of a document, created with its head and the model
// lines of its cause.
#include "accounting/engine/MdPNotaDoc.h"

#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "documents/engine/MdCausCont.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;
using namespace pnota;

namespace {

QString prefisso(const QString& conto) { return conto.trimmed().left(3); }

// The registration the program keeps for the document (its cause, number and own
// series) removed whole: its lines, VAT rows and open items with its head, every row
// locked first (one another workstation holds stops it, naming the holder). A
// document without one (written while the journal was off) leaves nothing to do.
int TogliRegistrazione(db::Connection& cn, const ContestoDitta& ditta, const QString& aa, const db::Recordset& testa,
                       const OpzioniGestPNota& o, Sezione& sect, PuntoPNota& punto, EsitoPNota& out) {
  sect.step(QStringLiteral("Sect. GestPNota() - Removing registration ..."));
  const QString bis = testoT(campo(testa, "NUMEROBIS"));
  QVariantList par{o.causale, QString::number(o.numero)};
  // CNTRLFATT = 1 keeps the search to registrations held by a document; GestPNota writes 0 there
  // for bank causes, so those are not found. NUMDOC is text that may carry trailing blanks, hence
  // the rtrim.
  QString cond = QStringLiteral("NUMCAUS = $1 AND rtrim(NUMDOC) = $2 AND CNTRLFATT = 1 AND ");
  // A document without a series must match only registrations without one, or deleting 15 could
  // remove 15/A. The third parameter is bound only in the branch whose text names $3, since the
  // bound values must agree with the statement.
  if (bis.isEmpty()) {
    cond += QStringLiteral("(NUMEROBIS IS NULL OR rtrim(NUMEROBIS) = '')");
  } else {
    par << bis;
    cond += QStringLiteral("rtrim(NUMEROBIS) = $3");
  }
  db::Batch letture = punto.batch();
  const int iReg = letture.add(
      QStringLiteral("SELECT NUMREG FROM %1 WHERE %2 ORDER BY NUMREG LIMIT 1").arg(TabellaPN(ditta, QStringLiteral("tbPNota"), aa), cond), par);
  const std::vector<db::Result> r = letture.run();
  const db::Result& trovata = r[size_t(iReg)];
  // Returning 0 here lets the deletion of the document go on; nessunaModifica tells the caller
  // that no registration was found.
  if (trovata.rows() == 0) {
    out.nessunaModifica = true;
    return 0;
  }
  const qlonglong numReg = trovata.value(0, 0).toLongLong();
  const QString pn = ditta.nomeCatalogo(Db::ContabPN), anni = ditta.nomeCatalogo(Db::Anni);
  const QString perReg = QStringLiteral("NUMREG = $1");
  BloccaRighe(cn, pn, QStringLiteral("tbPNota") + aa, {QStringLiteral("NUMREG")}, perReg, {numReg});
  BloccaRighe(cn, pn, QStringLiteral("tbPNotaa") + aa, {QStringLiteral("SQZ")}, perReg, {numReg});
  BloccaRighe(cn, pn, QStringLiteral("tbRegIva") + aa, {QStringLiteral("SQZ")}, perReg, {numReg});
  // The open items are in the Anni catalog in a table without a year suffix, unlike the other
  // three. They are locked and deleted by NUMREG alone.
  BloccaRighe(cn, anni, QStringLiteral("tbPartite"), {QStringLiteral("SQZ")}, perReg, {numReg});
  // The deletions run after the four locks are held and go from the dependent rows to the head,
  // which is last.
  db::Batch via(cn);
  via.add(QStringLiteral("DELETE FROM %1 WHERE NUMREG = $1").arg(TabellaDi(ditta, Db::Anni, QStringLiteral("tbPartite"))), {numReg});
  for (const char* t : {"tbRegIva", "tbPNotaa", "tbPNota"})
    via.add(QStringLiteral("DELETE FROM %1 WHERE NUMREG = $1").arg(TabellaPN(ditta, QLatin1String(t), aa)), {numReg});
  via.run();
  out.numReg = long(numReg);
  return 0;
}

}  // namespace

long NumeroFornitore(const db::Recordset& testa) {
  bool ok = false;
  // The whole text must be a positive number: "123" gives 123, while "123/A", an empty field or a
  // number too large for a long gives 0.
  const long n = testoT(campo(testa, "FATTFORN")).toLong(&ok);
  return ok && n > 0 ? n : 0;
}

long NumeroPNota(const db::Recordset& testa, bool acquisto) {
  // Without a usable supplier number a purchase falls back on the document's own NUMERO, as a sale
  // does.
  const long f = acquisto ? NumeroFornitore(testa) : 0;
  return f > 0 ? f : long(Numero(campo(testa, "NUMERO")));
}

int frmCtFV::GestPNota(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, OpzioniGestPNota& o,
                       EsitoPNota& out) {
  out = EsitoPNota();
  // The options are the caller's own object. The steps below may change causale, numero, totale
  // and abbuono in it, and the caller sees those values afterwards.
  return EseguiPNota(cn, QStringLiteral("Sect. GestPNota()"), QStringLiteral("morvo_pnota"), out,
                     [&](Sezione& sect, PuntoPNota& punto) {
    const QString aa = AnnoPN(ditta, o.anno);
    // The deletion of an accompanying invoice: its registration goes with it.
    if (o.modo == 1) return TogliRegistrazione(cn, ditta, aa, testa, o, sect, punto, out);
    if (o.modo != 0 && o.modo != 5)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("GestPNota"), QStringLiteral("Unknown mode %1").arg(o.modo));
    const double cambio = Numero(campo(testa, "CAMBIO")) > 0 ? Numero(campo(testa, "CAMBIO")) : 1.0;
    // The currency is chosen while o.numero still has the caller's value. A bank cause sets the
    // number to 0 further down, and after that a negative number could no longer select EURO.
    const QString valuta = !Vuoto(campo(testa, "VALUTA")) && o.numero >= 0 ? Testo(campo(testa, "VALUTA")).trimmed()
                                                                             : QStringLiteral("EURO");
    const QString tPN = TabellaPN(ditta, QStringLiteral("tbPNota"), aa);
    const QString tCaus = TabellaDi(ditta, Db::Contab, QStringLiteral("tbCaus"));
    const QString tConti = TabellaDi(ditta, Db::Contab, QStringLiteral("tbPConti"));

    sect.step(QStringLiteral("Sect. GestPNota() - Opening db ..."));
    // Everything the creation reads, in one round trip; the cause's readings, the same
    // for every document of a run, kept in the run's when the caller keeps them.
    const QString chiaveCausa = aa + QLatin1Char('|') + QString::number(o.causale) + QLatin1Char('|') + o.contropartita.trimmed();
    // The key uses the cause as the caller gave it, before mode 5 replaces it; for year 26, cause
    // 1 and no counterpart it is "26|1|". An unknown key gives a null pointer, which leads to the
    // full reading below.
    std::shared_ptr<const LetturePNota::Causa> letta = o.letture ? o.letture->cause.value(chiaveCausa) : nullptr;
    db::Batch letture = punto.batch();
    int iCausa = -1, iRegistro = -1, iModello = -1, iVincoli = -1, iContro = -1, iSagoma = -1;
    if (!letta) {
      iCausa = letture.add(QStringLiteral("SELECT * FROM %1 WHERE NUMERO = $1").arg(tCaus), {o.causale});
      iRegistro = letture.add(QStringLiteral("SELECT r.TIPO FROM %1 r JOIN %2 c ON r.REGIVA = c.REGIVA WHERE c.NUMERO = $1")
                      .arg(TabellaDi(ditta, Db::Contab, QStringLiteral("tbRegistri")), tCaus),
                  {o.causale});
      // The left join keeps a model line whose account is not in the chart, so it can be posted
      // with notice 102. The order by SQZ matters, because the loop over the model treats the
      // first cash line differently from later ones.
      iModello = letture.add(QStringLiteral("SELECT m.CODCONTO, m.DAREAVERE, m.NOTE, m.PROFESS, p.CODCONTO IS NOT NULL AS NELPIANO, "
                                 "p.DESCR1, p.DESCR2 FROM %1 m LEFT JOIN %2 p ON p.CODCONTO = m.CODCONTO "
                                 "WHERE m.NUMERO = $1 ORDER BY m.SQZ")
                      .arg(TabellaDi(ditta, Db::Contab, QStringLiteral("tbCauss")), tConti),
                  {o.causale});
      iVincoli = letture.add(QStringLiteral("SELECT v.PVABB, v.PAABB, pv.CODCONTO IS NOT NULL AS PVNELPIANO, pv.DESCR1 AS PVDESCR1, "
                                 "pv.DESCR2 AS PVDESCR2, pa.CODCONTO IS NOT NULL AS PANELPIANO, pa.DESCR1 AS PADESCR1, "
                                 "pa.DESCR2 AS PADESCR2 FROM %1 v LEFT JOIN %2 pv ON pv.CODCONTO = v.PVABB "
                                 "LEFT JOIN %2 pa ON pa.CODCONTO = v.PAABB ORDER BY v.ID LIMIT 1")
                      .arg(TabellaDi(ditta, Db::Contab, QStringLiteral("tbVincoli")), tConti));
      iContro = letture.add(QStringLiteral("SELECT CODCONTO, DESCR1, DESCR2 FROM %1 WHERE CODCONTO = $1").arg(tConti),
                  {o.contropartita.trimmed()});
      // No row is read: the columns and their types are enough to build the empty head below.
      iSagoma = letture.add(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tPN));
    }
    // The registrations the document may have already: of its cause, by its number as
    // its own or as the supplier's, or of its day for takings (only takings look at the
    // day: the other causes' registrations of the day, a batch of invoices of one date,
    // would be read for every invoice).
    // One branch an index: the statement is planned once for a run of invoices, and as
    // one condition with ORs its plan, made while the year had few registrations, read
    // every registration of the cause for each invoice once there were many.
    const QString colonneEsistenti = QStringLiteral("SELECT NUMREG, NUMPROT, rtrim(NUMDOC) AS NUMDOC, rtrim(FATTFORN) AS FATTFORN, DATAREG, "
                                                    "COALESCE(CODICE_CF, 0) AS CODICE_CF, COALESCE(rtrim(NUMEROBIS), '') AS NUMEROBIS, CNTRLFATT "
                                                    "FROM %1 WHERE NUMCAUS = $1 AND ")
                                         .arg(tPN);
    // UNION returns a registration once even when it matches in more than one branch. For causes
    // other than 9 the last branch selects nothing, but it still names $3 and gives it a type, so
    // the same three values can be bound in both cases. Mode 5 searches under cause -1, not under
    // the cause given.
    const int iEsistenti = letture.add(colonneEsistenti + QStringLiteral("rtrim(NUMDOC) = $2 UNION ") + colonneEsistenti +
                                           QStringLiteral("rtrim(FATTFORN) = $2 UNION ") + colonneEsistenti +
                                           (o.causale == 9 ? QStringLiteral("DATAREG = $3") : QStringLiteral("CAST($3 AS text) IS NULL AND false")) +
                                           QStringLiteral(" ORDER BY NUMREG"),
                {o.modo == 5 ? -1 : o.causale, QString::number(o.numero), o.dataDoc.trimmed()});
    std::vector<db::Result> r = letture.run();
    if (!letta) {
      // The six results are moved out of r, while the existing registrations stay in it and are
      // read again for each document. They must not be kept with the cause, since the run itself
      // adds to them.
      auto l = std::make_shared<LetturePNota::Causa>();
      l->causa = std::move(r[size_t(iCausa)]);
      l->registro = std::move(r[size_t(iRegistro)]);
      l->modello = std::move(r[size_t(iModello)]);
      l->vincoli = std::move(r[size_t(iVincoli)]);
      l->contro = std::move(r[size_t(iContro)]);
      l->sagoma = std::move(r[size_t(iSagoma)]);
      letta = l;
      if (o.letture) o.letture->cause.insert(chiaveCausa, letta);
    }
    // These are references: letta and r must both live to the end of the body.
    const db::Result &causa = letta->causa, &registro = letta->registro, &modello = letta->modello, &vincoli = letta->vincoli,
                     &contro = letta->contro, &sagoma = letta->sagoma, &esistenti = r[size_t(iEsistenti)];

    sect.step(QStringLiteral("Sect. GestPNota() - Reading cause ..."));
    if (causa.rows() == 0) throw Rifiuto(ditta, 10, QString::number(o.causale));
    const int regIva = intero(campo(causa, "REGIVA"));
    if (regIva > 0 && registro.rows() == 0) throw Rifiuto(ditta, 10, QString::number(regIva));
    // Reading row 0 is possible because a cause with a register but no register row has just been
    // refused.
    const QString tipoRegistro = regIva > 0 ? Testo(registro.value(0, 0)).trimmed().toUpper() : QString();
    const bool banca = Vero(campo(causa, "CAUSBANCA"));
    const int gestPartCausa = intero(campo(causa, "GESTPART"));
    const int soggetto = intero(campo(causa, "SOGGETTO"));

    // The party, only when one is given.
    QString nome;
    bool estero = false;
    int gestPart = 0, ritenuta = 0;
    if (o.codiceCF != 0 && (banca || gestPartCausa == 2)) {
      nome = Testo(o.modo == 5 || (soggetto <= 1 && gestPartCausa == 2) ? campo(testa, "NOMIN_CF") : campo(testa, "NOMINATIVO"));
      estero = Vero(campo(testa, "ESTERO"));
      gestPart = Vero(campo(testa, "GESTPART")) ? 1 : 0;
      ritenuta = Vero(campo(testa, "RITENUTA")) ? 1 : 0;
    }
    // The new cause number is used from here on, but the settings and model lines remain those of
    // the cause the caller gave. soggetto 1 gives 4, anything else 3.
    if (o.modo == 5) o.causale = soggetto == 1 ? 4 : 3;
    bool copiaBis = true;
    if (banca) {
      // A bank registration carries no document number. The values -1 and -2 also drop the series,
      // so they must be tested before the number is cleared.
      if (o.numero == -1 || o.numero == -2) copiaBis = false;
      o.numero = 0;
    }
    const auto vuotoAUno = [&] {
      // Changes what the caller gets back, not what is posted: for cause 9 it runs after the
      // registration has been written, and cause 34 writes none.
      if ((o.causale == 9 || o.causale == 34) && o.totale.zero()) o.totale = Denaro::Di(1);
    };
    // The invoiced delivery notes are not posted.
    if (o.causale == 34) {
      out.nessunaModifica = true;
      vuotoAUno();
      return 0;
    }
    const QString numero = QString::number(o.numero);
    const QString bis = copiaBis && o.causale != 9 ? Testo(campo(testa, "NUMEROBIS")).trimmed() : QString();
    // Takings are one registration a day.
    if (o.causale == 9) {
      for (int i = 0; i < esistenti.rows(); ++i) {
        // The day is compared again because the number branches of the query can bring in takings
        // of other days. Stopping on one of those would leave this day without its registration.
        if (Testo(campo(esistenti, "DATAREG", i)).trimmed() != o.dataDoc.trimmed()) continue;
        out.avvisa(100,
                                  DizionMsg(100, ditta) + QStringLiteral("\n\n[") + DizionMsg(1015, ditta) + QLatin1Char(' ') +
                                      Testo(campo(esistenti, "NUMREG", i)) + QLatin1Char(']'));
        out.numReg = long(campo(esistenti, "NUMREG", i).toLongLong());
        out.nessunaModifica = true;
        // The caller gets a zero total here, because this exit does not pass through vuotoAUno.
        o.totale = Denaro();
        return 0;
      }
    }

    sect.step(QStringLiteral("Sect. GestPNota() - Adding head ..."));
    // The head, in a row of its own as the cause's settings are copied into it.
    db::Recordset voce;
    {
      QStringList nomi;
      QVector<unsigned> tipi;
      QVector<QVariant> vuota;
      for (int c = 0; c < sagoma.columns(); ++c) {
        nomi << sagoma.name(c).toUpper();
        tipi << sagoma.type(c);
        vuota << QVariant();
      }
      // One row of Nulls with the columns of the journal table, for ElabDatiCaus to fill.
      voce.OpenRows(nomi, tipi, {vuota}, QString());
    }
    db::Recordset causaRs;
    RecordsetDa(causa, causaRs);
    QMap<QString, QVariant> h;  // the head's columns as they will be written
    // voce is the row ElabDatiCaus works on and h is what gets inserted. A value set in voce alone
    // is lost unless the copy below carries it over, so changes to the head should go through
    // metti.
    auto metti = [&](const QString& c, const QVariant& v) {
      voce.SetValue(c, v);
      h.insert(c, v);
    };
    metti(QStringLiteral("DATAREG"), o.dataReg.trimmed());
    metti(QStringLiteral("DATAREGCMP"), o.dataReg.trimmed());
    if (Vero(campo(causa, "IVA74TER")) && regIva > 0 && tipoRegistro == QLatin1String("C"))
      metti(QStringLiteral("DATAIVA74TER"), o.dataReg.trimmed());
    metti(QStringLiteral("CNTRLFATT"), 1);
    Errore ec;
    if (ElabDatiCaus(1, voce, causaRs, o.causale, QString(), o.nota, gestPart, ritenuta, ditta, ec) != 0) throw ec.errore;
    // The copy comes after ElabDatiCaus, which fills these columns from the cause, and overwrites
    // what h already held, DATAREGCMP included. The settings that must win over the cause, such as
    // RETTIFICA, VALUTA and CAMBIO, are therefore placed after it.
    for (const char* c : {"OPERATORE", "VALUTA", "CAMBIO", "NUMDEC", "NUMCAUS", "CAUSALE", "NOTE", "REGIVA", "REGIVACEE",
                          "IVASOSP", "IVA74TER", "CONTSEMPL", "SOGGETTO", "NUMDOC", "FATTFORN", "DATAREGCMP", "GESTPART",
                          "NOAPRCHIUD", "GESTRIT", "NOPAGFATT", "TIPOPAG0", "NUMDOC0", "NUMPROT0", "AUTONUM", "NOTACRED",
                          "RETTIFICA", "INSOLUTO", "CAUSANA", "CAUSTES"})
      h.insert(QLatin1String(c), voce.Value(QLatin1String(c)));
    if (o.rettifica) metti(QStringLiteral("RETTIFICA"), 1);
    metti(QStringLiteral("VALUTA"), valuta);
    metti(QStringLiteral("CAMBIO"), cambio);
    Denaro totaleTesta;
    if (o.causale != 6 && Vero(campo(causa, "NUMDOC"))) {
      metti(QStringLiteral("NUMDOC"), numero);
      metti(QStringLiteral("FATTFORN"), QString());
      metti(QStringLiteral("DATADOC"), o.dataDoc.trimmed());
    }
    // On a purchase register the number belongs to the supplier: document 57 is stored as NUMDOC
    // "0" and FATTFORN "57". On a sale whose cause has NUMDOC set it is NUMDOC "57" with an empty
    // FATTFORN. The search for an existing registration below depends on this split.
    if (tipoRegistro == QLatin1String("A") || o.causale == 9) {
      metti(QStringLiteral("NUMDOC"), QStringLiteral("0"));
      if (o.causale != 9) metti(QStringLiteral("FATTFORN"), numero);
    }
    if (gestPartCausa == 2) {
      // A positive allowance is part of what the party settles: total 100 and allowance 5 give a
      // head of 105. A negative one leaves the head at 100 and lowers the cash line instead.
      totaleTesta = o.totale + (o.abbuono > Denaro() ? o.abbuono : Denaro());
      metti(QStringLiteral("CODICE_CF"), qlonglong(o.codiceCF));
      metti(QStringLiteral("NOMINATIVO"), nome);
      metti(QStringLiteral("CODICE_PAG"), qlonglong(o.codicePag));
      metti(QStringLiteral("ESTERO"), estero ? 1 : 0);
      metti(QStringLiteral("PARTCHIUSA"), 1);
      metti(QStringLiteral("CODICE_AG"), campo(testa, "CODICE_AG"));
      metti(QStringLiteral("CODICE_AG1"), campo(testa, "CODICE_AG1"));
      if (soggetto == 1 && !campo(testa, "FATTFORN").isNull())
        metti(QStringLiteral("NUMDOC"), Testo(campo(testa, "FATTFORN")).trimmed());
    }
    if (banca) {
      // Comes after the party block so that it prevails when a cause is both. With CNTRLFATT 0 the
      // registration does not count as held by the document: the duplicate search below is
      // skipped, and a later removal by document does not find it.
      metti(QStringLiteral("CNTRLFATT"), 0);
      totaleTesta = o.totale;
      metti(QStringLiteral("CODICE_CF"), qlonglong(o.codiceCF));
      metti(QStringLiteral("NOMINATIVO"), nome);
      metti(QStringLiteral("ESTERO"), estero ? 1 : 0);
    }
    // Both sides of the head take the same amount. It stays zero for a cause that is neither a
    // bank one nor of GESTPART 2, to agree with model lines that also start at zero.
    h.insert(QStringLiteral("DARE"), totaleTesta.testo());
    h.insert(QStringLiteral("AVERE"), totaleTesta.testo());
    if (!bis.isEmpty()) metti(QStringLiteral("NUMEROBIS"), bis);
    // The document's own TIPODOC is set second and so replaces the cause's; a blank one leaves the
    // cause's in place.
    if (o.causale == 1 || o.causale == 8 || o.causale == 33 || (ditta.CnfAutoFattCod > 0 && o.causale == ditta.CnfAutoFattCod)) {
      if (!Vuoto(campo(causa, "TIPODOC"))) metti(QStringLiteral("TIPODOC"), Testo(campo(causa, "TIPODOC")).trimmed());
      if (!Vuoto(campo(testa, "TIPODOC"))) metti(QStringLiteral("TIPODOC"), Testo(campo(testa, "TIPODOC")).trimmed());
    }
    // A purchase registration is the supplier's invoice: it is found again by its
    // supplier too, so the party goes with it from the start.
    const QString fattForn = Testo(h.value(QStringLiteral("FATTFORN"))).trimmed();
    const long parte = o.codiceCF != 0 ? o.codiceCF : long(Numero(campo(testa, "CODICE_CF")));
    if (!fattForn.isEmpty() && h.value(QStringLiteral("CODICE_CF")).isNull() && parte != 0)
      metti(QStringLiteral("CODICE_CF"), qlonglong(parte));
    const bool tenuta = intero(h.value(QStringLiteral("CNTRLFATT"))) == 1;

    // A document that has its registration already gets no other.
    const QString numDoc = Testo(h.value(QStringLiteral("NUMDOC"))).trimmed();
    // A NUMDOC of "0" is the filler written above, not a number. Without a supplier number beside
    // it there is nothing to recognise the document by, and the search is skipped.
    if (tenuta && o.causale != 9 && (!fattForn.isEmpty() || (!numDoc.isEmpty() && numDoc != QLatin1String("0")))) {
      for (int i = 0; i < esistenti.rows(); ++i) {
        if (intero(campo(esistenti, "CNTRLFATT", i)) != 1 || Testo(campo(esistenti, "NUMEROBIS", i)) != bis) continue;
        // A supplier's number counts together with the party, since two suppliers can both issue
        // an invoice 57. A sale is matched on NUMDOC, and only against registrations with no
        // supplier number, so a purchase is not taken for it.
        const bool stessa = !fattForn.isEmpty()
                                ? Testo(campo(esistenti, "FATTFORN", i)) == fattForn &&
                                      long(campo(esistenti, "CODICE_CF", i).toLongLong()) == long(Numero(h.value(QStringLiteral("CODICE_CF"))))
                                : Testo(campo(esistenti, "NUMDOC", i)) == numDoc && Vuoto(campo(esistenti, "FATTFORN", i));
        if (!stessa) continue;
        // The registration found is handed back as a new one would be, protocol included, so
        // posting the same document twice gives the same numbers and adds no rows.
        out.numReg = long(campo(esistenti, "NUMREG", i).toLongLong());
        out.protocollo = long(Numero(campo(esistenti, "NUMPROT", i)));
        if (out.protocollo > 0 && testa.HasField(QStringLiteral("NUMEROPROT")))
          testa.SetValue(QStringLiteral("NUMEROPROT"), qlonglong(out.protocollo));
        out.nessunaModifica = true;
        return 0;
      }
    }

    sect.step(QStringLiteral("Sect. GestPNota() - Adding rows ..."));
    // The lines of the model.
    QVector<RigaPN> righe;
    // When false, the lines are written at zero, in balance with a head that is also zero.
    const bool importi = banca || gestPartCausa == 2;
    const Denaro abbPos = o.abbuono > Denaro() ? o.abbuono : Denaro();
    const Denaro abbNeg = o.abbuono < Denaro() ? o.abbuono : Denaro();
    int controRiga = -1;
    QString controLato;
    bool controEsiste = false, primaCassa = true;
    for (int i = 0; i < modello.rows(); ++i) {
      RigaPN l;
      l.conto = Testo(campo(modello, "CODCONTO", i)).trimmed();
      if (Vero(campo(modello, "NELPIANO", i))) {
        l.descr1 = Testo(campo(modello, "DESCR1", i));
        l.descr2 = Testo(campo(modello, "DESCR2", i));
      } else {
        out.avvisa(102, DizionMsg(102, ditta) + QStringLiteral(" '") + l.conto + QStringLiteral("'!"));
      }
      l.lato = Testo(campo(modello, "DAREAVERE", i)).trimmed().toUpper() == QLatin1String("A") ? QStringLiteral("A")
                                                                                              : QStringLiteral("D");
      l.imposta(Denaro());
      l.nota = Testo(campo(modello, "NOTE", i));
      l.profess = intero(campo(modello, "PROFESS", i));
      bool fine = false;
      if (importi) {
        const QString p = prefisso(l.conto);
        if (p == QLatin1String("300") || p == QLatin1String("700")) {
          // The model names a master account, replaced here by the party's own: "300" for domestic
          // party 123 becomes "3000000123". The prefix p was taken before this and still drives
          // the tests below.
          l.conto = ContoCF(l.conto, estero, o.codiceCF);
          l.descr1 = nome.left(30);
          l.descr2 = nome.mid(30, 10);
        }
        if (p == QLatin1String("300") || p == QLatin1String("301") || p == QLatin1String("700") || p == QLatin1String("701")) {
          l.imposta(o.totale + abbPos);
        } else if (p == QLatin1String("410") || p == QLatin1String("411") || p == QLatin1String("420") || p == QLatin1String("421")) {
          // In a model of more than two lines the first cash line takes the amount and later ones
          // stay at zero, since filling them too would count the money more than once. controRiga
          // is the index this line will have once it is appended.
          if (modello.rows() <= 2 || primaCassa) {
            l.imposta(o.totale + abbNeg);
            primaCassa = false;
            controRiga = int(righe.size());
            controLato = l.lato;
            if (banca) controEsiste = true;
          }
        } else if ((o.causale == 3 || o.causale == 4) && l.conto.startsWith(QLatin1Char('0'))) {
          l.imposta(o.totale);
          controRiga = int(righe.size());
        }
        if (banca) {
          const bool esclusa = p == QLatin1String("300") || p == QLatin1String("301") || p == QLatin1String("700") ||
                               p == QLatin1String("701") || p == QLatin1String("420") || p == QLatin1String("421");
          // Finds the two sides of a bank registration. With total 100, a 410 debit line has
          // already set controLato to "D", so it is skipped here; an 800 credit line that follows
          // takes 100 and sets fine. Without a cash line, the first eligible line takes the total
          // and the search goes on for one on the opposite side.
          if (!esclusa && !(controEsiste && l.lato == controLato)) {
            l.imposta(o.totale);
            controLato = l.lato;
            if (controEsiste) fine = true;
            else controEsiste = true;
          }
        }
      }
      // The append precedes the break, so the line that closes the pair is kept while the model
      // lines after it are left out.
      righe << l;
      if (fine) break;
    }
    // The counterpart line on the account the caller names.
    if (!o.contropartita.trimmed().isEmpty() && controRiga >= 0 && contro.rows() > 0) {
      // The account and its descriptions change, while side and amount stay as the model gave
      // them. If the account is not in the chart, the model's own account remains.
      RigaPN& l = righe[controRiga];
      l.conto = o.contropartita.trimmed();
      l.descr1 = Testo(campo(contro, "DESCR1"));
      l.descr2 = Testo(campo(contro, "DESCR2"));
    }
    // The allowance, on its own account.
    if (!o.abbuono.zero()) {
      // The sign has already done its work in abbPos and abbNeg. From here the allowance is a
      // plain positive amount, and the side of its line is decided by vendite.
      o.abbuono = o.abbuono < Denaro() ? -o.abbuono : o.abbuono;
      const bool vendite = soggetto == 0;
      const QString conto = Testo(campo(vincoli, vendite ? "PVABB" : "PAABB")).trimmed();
      // A missing link refuses the whole registration, since without the allowance line it could
      // not balance. An account that is named but absent from the chart only gives notice 102.
      if (conto.isEmpty()) throw Rifiuto(ditta, 103, vendite ? QStringLiteral("PVABB") : QStringLiteral("PAABB"));
      RigaPN l;
      l.conto = conto;
      l.lato = vendite ? QStringLiteral("D") : QStringLiteral("A");
      if (Vero(campo(vincoli, vendite ? "PVNELPIANO" : "PANELPIANO"))) {
        l.descr1 = Testo(campo(vincoli, vendite ? "PVDESCR1" : "PADESCR1"));
        l.descr2 = Testo(campo(vincoli, vendite ? "PVDESCR2" : "PADESCR2"));
      } else {
        out.avvisa(102, DizionMsg(102, ditta) + QStringLiteral(" '") + conto + QStringLiteral("'!"));
      }
      l.imposta(o.abbuono);
      righe << l;
    }
    // The lines are rounded one by one to the company's decimals before writing, so the sums
    // checked later are sums of rounded amounts.
    for (RigaPN& l : righe) {
      const Denaro v = l.valore().arrotondato(ditta.NumDec);
      l.imposta(v);
    }

    sect.step(QStringLiteral("Sect. GestPNota() - Writing registration ..."));
    const bool protocollo = regIva > 0 && Vero(campo(causa, "NUMPROT"));
    QStringList colonne, valori;
    QVariantList par;
    for (auto it = h.constBegin(); it != h.constEnd(); ++it) {
      // A Null column is left out of the insert and takes the table's default. DATAREGCMP is the
      // exception and is written even when Null.
      if (it.value().isNull() && it.key() != QLatin1String("DATAREGCMP")) continue;
      par << it.value();
      colonne << db::SafeColumn(it.key());
      valori << QStringLiteral("$%1").arg(par.size());
    }
    // These pointers look into righe, so no line may be added to it until JsonRighe has read them.
    QVector<const RigaPN*> nuove;
    for (const RigaPN& l : righe) nuove << &l;
    par << JsonRighe(nuove, false);
    // The position of the lines' parameter is noted now, because the register may be appended
    // after it.
    const int pRighe = int(par.size());
    QString numProt = QStringLiteral("NULL");
    db::Batch scritture(cn);
    if (protocollo) {
      // The protocol is read and written under the numbering lock of the year and the
      // register: it is the next one of the latest registration of the register.
      AttendiBlocco(scritture, ChiavePN(ditta, QStringLiteral("tbPNota"), aa), QStringLiteral("protocollo|") + QString::number(regIva));
      par << QString::number(regIva);
      // The register's latest numbered registration decides: after protocol 41 comes 42, and a
      // register without one starts at 1. The lock was queued first in the same batch, so by the
      // time this subquery runs no other posting that takes the lock can be reading the same
      // number.
      numProt = QStringLiteral("COALESCE((SELECT NUMPROT FROM %1 WHERE REGIVA = $%2 AND NUMPROT > 0 ORDER BY NUMREG DESC LIMIT 1), 0) + 1")
                    .arg(tPN)
                    .arg(par.size());
    }
    const QString tRighe = TabellaPN(ditta, QStringLiteral("tbPNotaa"), aa);
    // Head and lines go in one statement, so the lines take the NUMREG the head has just been
    // given without a second trip. The ordinality keeps them in the order of the model. The righe
    // part is carried out although the final select does not read it, as PostgreSQL does with
    // data-modifying WITH clauses.
    scritture.add(QStringLiteral("WITH testa AS (INSERT INTO %1 (%2, NUMPROT) VALUES (%3, %4) RETURNING NUMREG, NUMPROT), "
                                 "righe AS (INSERT INTO %5 (NUMREG, NUMCONTO, DESCR1, DESCR2, DAREAVERE, IMPORTO, IMPORTO1, NOTE, PROFESS) "
                                 "SELECT t.NUMREG, r.NUMCONTO, r.DESCR1, r.DESCR2, r.DAREAVERE, r.IMPORTO, r.IMPORTO1, r.NOTE, r.PROFESS "
                                 "FROM testa t CROSS JOIN json_populate_recordset(NULL::%5, $%6) WITH ORDINALITY AS r "
                                 "ORDER BY r.ordinality) "
                                 "SELECT NUMREG, NUMPROT FROM testa")
                      .arg(tPN, colonne.join(QStringLiteral(", ")), valori.join(QStringLiteral(", ")), numProt, tRighe)
                      .arg(pRighe),
                  par);
    const std::vector<db::Result> w = scritture.run();
    // The insert is the last statement of the batch, whether or not the lock comes before it, so
    // its result is taken from the end.
    const db::Result& nuova = w.back();
    out.numReg = long(nuova.value(0, 0).toLongLong());
    out.protocollo = nuova.isNull(0, 1) ? 0 : long(nuova.value(0, 1).toLongLong());
    if (out.protocollo > 0 && testa.HasField(QStringLiteral("NUMEROPROT")))
      testa.SetValue(QStringLiteral("NUMEROPROT"), qlonglong(out.protocollo));
    vuotoAUno();
    // A registration the caller rebuilds before its commit is checked by the rebuild;
    // any other must balance as it stands: one that settles its party within it (its
    // party and cash lines filled, its revenue and VAT lines left to the rebuild) is
    // refused with an amount.
    if (!o.ricostruzione) VerificaQuadratura(cn, ditta, aa, out.numReg, NomeDocumento(ditta, qlonglong(o.numero), bis, o.dataDoc));
    return 0;
  });
}
