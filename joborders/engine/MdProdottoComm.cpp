/*
 * Prices articles and turns a product's bill into the rows of a job order. A price comes from a
 * numbered price list with up to three discounts, or from a cost with a markup, and one
 * calculation serves both single rows and whole products. Taking a product locks the job order and
 * its notes record, reads all it needs, asks up to two questions, builds the component and phase
 * rows in memory and writes them in the same transaction. The header read at the start gathers the
 * weights as rows are built, so it must be written after them. A further path puts a recomputed
 * price back on the article and its bill.
 */
#include "joborders/engine/MdProdottoComm.h"

#include <cmath>

#include "core/engine/Catalogo.h"
#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "documents/engine/MdCalcDoc.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "stock/engine/Scorta.h"

using namespace morvo;

namespace commesse {

namespace {

using Valori = QHash<QString, QVariant>;

// A zero counts as filled: just null and text of nothing but spaces are blank. Callers rely on
// this to tell a price of 0 from no price.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Blank, unreadable, infinite and NaN values all become 0, so the arithmetic that follows needs no
// checks of its own.
double num(const QVariant& v) {
  if (vuoto(v)) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok && std::isfinite(d) ? d : 0;
}

// Gives null when the column is missing or the recordset stands on no row, so optional columns can
// be asked for without a test first.
QVariant campo(const db::Recordset& rs, const char* n) {
  const QString k = QLatin1String(n);
  return rs.HasField(k) && !rs.Eof() && !rs.Bof() ? rs.Value(k) : QVariant();
}

// An amount as given (its digits; a numeric column's exact value), blank as 0.
Denaro importo(const QVariant& v) { return vuoto(v) ? Denaro() : Denaro::DaValore(v); }

// Rounds to the company's quantity decimals, held between 0 and what Denaro can carry; with 2
// decimals, 1.234 becomes 1.23.
double quantita(const ContestoDitta& d, double q) { return Arrotonda(q, std::clamp(d.CnfNumDecQ, 0, Denaro::kDecimali)).toDouble(); }

// A percentage off an amount, exactly.
Denaro meno(const Denaro& a, double p) { return a - a.percento(Fattore::Di(p)); }

// The article tables live in another schema than the job orders, so their names carry it in front;
// the joined name passes through SafeName before it enters any SQL.
QString tabellaArticoli(const ContestoDitta& d, const QString& tabella) {
  return db::SafeName(d.catalogo(Db::Articoli).schema() + QLatin1Char('.') + tabella);
}

}  // namespace

// Maps a list number to its column names, whose numbering jumps after list 5. List 3 gives
// PREZZ_VEN12, SCONTO12, SCONTO102, SCONTO112 and RICARICO3; list 7 gives PREZZ_VEN31, SCONTO31,
// SCONTO106, SCONTO116 and RICARICO21.
ColonneListino ColonneDelListino(int n) {
  // 0 stands for list 10 and must be turned before the range check, which would otherwise send it
  // to list 1 with the other numbers outside 1 to 10.
  if (n == 0) n = 10;
  if (n < 1 || n > 10) n = 1;
  const auto c = [](const char* s, int k) { return QString::fromLatin1(s) + QString::number(k); };
  if (n <= 5) return {c("PREZZ_VEN", n + 9), c("SCONTO", n + 9), c("SCONTO", n + 99), c("SCONTO", n + 109), c("RICARICO", n)};
  return {c("PREZZ_VEN", n + 24), c("SCONTO", n + 24), c("SCONTO", n + 99), c("SCONTO", n + 109), c("RICARICO", n + 14)};
}

// Blank or non-integer text means list 1. A 0 is passed on as it is, since ColonneDelListino reads
// it as list 10.
int NumeroListino(const QVariant& prezzList) {
  if (vuoto(prezzList)) return 1;
  bool ok = false;
  const int n = prezzList.toString().trimmed().toInt(&ok);
  return ok ? n : 1;
}

// With ricarScon the discounts come off one after another, each on what the last one left: 100
// less 10% less 5% is 85.50, not 85. Without it the markup is added to the cost: 80 plus 25% is
// 100.
Prezzo CalcolaPrezzo(bool ricarScon, const ValoriPrezzo& v, std::optional<Denaro> strato) {
  Prezzo prezzo;
  if (ricarScon) {
    // With a blank list price the discounts are not taken either, so the result does not show
    // discounts on a price that is not there.
    if (!vuoto(v.listino)) {
      prezzo.base = importo(v.listino);
      prezzo.sconto1 = num(v.sconto1);
      prezzo.sconto2 = num(v.sconto2);
      prezzo.sconto3 = num(v.sconto3);
    }
    prezzo.prezzo = meno(meno(meno(prezzo.base, prezzo.sconto1), prezzo.sconto2), prezzo.sconto3);
  } else {
    // A layer that is present wins even when its price is 0; PREZZ_VEN1 is the fallback for an
    // article with no layer at all.
    prezzo.base = strato ? *strato : importo(v.prezzoVen1);
    prezzo.ricarico = num(v.ricarico);
    prezzo.prezzo = prezzo.base + prezzo.base.percento(Fattore::Di(prezzo.ricarico));
  }
  return prezzo;
}

// Mode 3 just appends the column names a query must select; any other mode computes `prezzo` from
// `articolo`, keyed by those same names, and modes 0 and 1 also fill `riga` when one is given. A
// key missing from `articolo` counts as blank.
int ElabPrezz(int mode, bool ricarScon, const QVariant& prezzList, const Valori& articolo, std::optional<Denaro> strato,
              db::Recordset* riga, Prezzo& prezzo, QString& colonne) {
  const ColonneListino c = ColonneDelListino(NumeroListino(prezzList));
  if (mode == 3) {
    // The names start with ", " so that they can follow a select list already begun.
    // RigheDaProdotto also replaces each ", " to put its table alias before every name, so the
    // separator must keep this exact form.
    colonne += ricarScon ? QStringLiteral(", %1, %2, %3, %4").arg(c.prezzo, c.sconto1, c.sconto2, c.sconto3)
                         : QStringLiteral(", ") + c.ricarico;
    return 0;
  }
  ValoriPrezzo v;
  v.listino = articolo.value(c.prezzo);
  v.sconto1 = articolo.value(c.sconto1);
  v.sconto2 = articolo.value(c.sconto2);
  v.sconto3 = articolo.value(c.sconto3);
  v.ricarico = articolo.value(c.ricarico);
  v.prezzoVen1 = articolo.value(QStringLiteral("PREZZ_VEN1"));
  prezzo = CalcolaPrezzo(ricarScon, v, strato);
  if ((mode == 1 || mode == 0) && riga) {
    riga->SetValue(QStringLiteral("PREZZ_ACQU"), prezzo.base.perServer());
    // The row's names are one step behind the price's: the first discount, or the markup, goes to
    // SCON_RICAR, the second to SCONTO1 and the third to SCONTO2. The net price is not written
    // here; the caller finds it in `prezzo`.
    riga->SetValue(QStringLiteral("SCON_RICAR"), ricarScon ? prezzo.sconto1 : prezzo.ricarico);
    if (ricarScon) {
      riga->SetValue(QStringLiteral("SCONTO1"), prezzo.sconto2);
      riga->SetValue(QStringLiteral("SCONTO2"), prezzo.sconto3);
    }
  }
  return 0;
}

// A blank, unreadable or zero quantity counts as one product, so multiplying by it does not wipe
// out the rows. A negative one is kept.
double QuantitaProdotto(const QVariant& v) {
  const double q = num(v);
  return q == 0 ? 1 : q;
}

// Pieces times unit price, as 12 at 2.50 make 30; a blank on either side gives 0.
Denaro FatturatoPezzi(const QVariant& pezzi, const QVariant& prezzo) { return importo(prezzo).per(Fattore::Di(num(pezzi))); }

// Finds the notes record of a document, making it when missing, and returns its SQZ. The kind is
// stored as "P" for `preventivo` and as null otherwise, which is why the insert uses NULLIF and
// the reading COALESCE.
qlonglong RecordNote(db::Connection& cn, const Tabelle& t, long numeroDoc) {
  const QString note = db::SafeName(QStringLiteral("tbListaNote") + t.anno);
  const QString tipo = t.preventivo ? QStringLiteral("P") : QString();
  // The unique index on the document and its kind: two workstations make one record.
  cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, TIPO) VALUES ($1, NULLIF($2, '')) ON CONFLICT DO NOTHING").arg(note),
             {qlonglong(numeroDoc), tipo});
  // The number is read back by a query of its own because an insert that meets an existing record
  // does nothing and would return no row.
  return cn.execute(QStringLiteral("SELECT SQZ FROM %1 WHERE NUMERO_DOC = $1 AND COALESCE(btrim(TIPO), '') = $2").arg(note),
                    {qlonglong(numeroDoc), tipo})
      .value(0, 0)
      .toLongLong();
}

// The same search as RecordNote but without making anything, so it can find no row. Its condition
// on TIPO must stay the same as the one there.
CondizioneSql RecordNoteSql(const Tabelle& t, long numeroDoc) {
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 AND COALESCE(btrim(TIPO), '') = $2")
              .arg(db::SafeName(QStringLiteral("tbListaNote") + t.anno)),
          {qlonglong(numeroDoc), t.preventivo ? QStringLiteral("P") : QString()}};
}

CondizioneSql RecordNoteSqzSql(const Tabelle& t, qlonglong sqz) {
  return {QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1").arg(db::SafeName(QStringLiteral("tbListaNote") + t.anno)), {sqz}};
}

// Each filled path replaces the one before: PATHCNC wins over PATHREAD, and that over the shared
// folder. With no row, or both blank, the shared folder stays.
QString CartellaProgrammi(db::Connection& cn, const QString& condivisa) {
  QString cartella = condivisa;
  const db::Result r = cn.execute(QStringLiteral("SELECT PATHREAD, PATHCNC FROM tbConfTech ORDER BY SQZ LIMIT 1"));
  if (r.rows() > 0) {
    if (!r.text(0, 0).trimmed().isEmpty()) cartella = r.text(0, 0).trimmed();
    if (!r.text(0, 1).trimmed().isEmpty()) cartella = r.text(0, 1).trimmed();
  }
  return cartella;
}

namespace {

// The columns of a result by name, found once.
struct Colonne {
  // Held by reference, so the result must outlive this object.
  const db::Result& r;
  // A missing column stops the work with its name, instead of letting an index of -1 reach the
  // result.
  int operator()(const char* n) const {
    const int c = r.column(QLatin1String(n));
    if (c < 0) throw MorvoError(E_FAIL, QStringLiteral("RigheDaProdotto"), QStringLiteral("Missing column %1").arg(QLatin1String(n)));
    return c;
  }
};

// The rows of one kind, written by one COPY in their order.
struct RigheCopia {
  // The names must stand in the same order and number as the values passed to riga(), which does
  // not compare the two; a shifted value would land in its neighbour's column.
  QStringList colonne;
  QByteArray testo;
  int righe = 0;
  void riga(const QVariantList& valori) {
    for (int i = 0; i < valori.size(); ++i) {
      if (i > 0) testo += '\t';
      db::Connection::CopyField(testo, valori[i]);
    }
    testo += '\n';
    ++righe;
  }
};

}  // namespace

// Puts a product on the job order, or takes it off, and adds its component and phase rows. It
// returns 0 on every path: a question still open is told in `out.domanda`, failures are thrown.
// Returning for a question happens before the commit, so the caller collects the answer and runs
// the whole again, reading fresh data.
int RigheDaProdotto(db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, const IngressoProdotto& in, EsitoProdotto& out) {
  out = {};
  db::Transaction tx(cn);
  const QString catalogo = cn.DefaultDatabase();
  const qlonglong doc = in.numeroDoc;
  const QString testa = db::SafeName(t.testa);
  const QString righe = db::SafeName(t.righe);
  const QString note = db::SafeName(QStringLiteral("tbListaNote") + t.anno);
  const auto avanza = [&](int valore, int massimo) {
    if (in.avanzamento) in.avanzamento(valore, massimo);
  };
  // The job order's lock first: one another workstation holds gets nothing.
  BloccaRighe(cn, catalogo, t.testa, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {doc});
  // Builds the error without throwing it, for the three places that may find the header gone: its
  // read, and the update on either path.
  const auto sparita = [] {
    return MorvoError(DB_E_ROWCHANGED, QStringLiteral("RigheDaProdotto"), QStringLiteral("The job order was deleted by another workstation."));
  };

  // The notes record too: made when missing, then held while it is written.
  const qlonglong sqzNote = RecordNote(cn, t, in.numeroDoc);
  // Taken after the header's lock, so a second run on the same job order meets the header first.
  // Keep this order wherever both are locked.
  BloccaRighe(cn, catalogo, QStringLiteral("tbListaNote") + t.anno, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqzNote});

  // Zero or less means no product. Rows already in the job order and QTAPROD are left as they are.
  if (in.articolo <= 0) {
    // The product taken off: its pieces and unit price with it.
    db::Batch b(cn);
    b.add(QStringLiteral("UPDATE %1 SET NUMPROD = 0, CODPROD = '', DESPROD = '', NOTEPROD = '' WHERE NUMERO_DOC = $1").arg(testa), {doc});
    b.add(QStringLiteral("UPDATE %1 SET PEZZI = 0, PREZZ_PROD = 0 WHERE SQZ = $1").arg(note), {sqzNote});
    // Results come in the order the statements were added, so [0] is the header's update; no row
    // touched means the job order is gone.
    if (b.run()[0].affected() == 0) throw sparita();
    tx.commit();
    return 0;
  }

  const db::Result rh = cn.execute(QStringLiteral("SELECT NUMERO_DOC, RICARSCON, PREZZ_LIST, DEPOSITO, FATMLT, PERC_IVA, ALIQCOD, PERC_IND, "
                                                  "DATA, DATACONS, SOGGCONAI, ESENCONAI, CODICE_CF, COLLPES1, NUMCOLLI, PESO, TARA, "
                                                  "NOTEPROD FROM %1 WHERE NUMERO_DOC = $1")
                                       .arg(testa),
                                   {doc});
  if (rh.rows() == 0) throw sparita();
  // From here the header is worked on in memory: AggiornaPesoTara adds to it row by row, and the
  // final UPDATE takes NUMCOLLI, PESO and TARA from it.
  const auto h = mg::RecordDi(rh, 0);
  h->MoveFirst();
  const bool ricarScon = num(campo(*h, "RICARSCON")) != 0;
  const QVariant prezzList = campo(*h, "PREZZ_LIST");
  const ColonneListino cl = ColonneDelListino(NumeroListino(prezzList));
  QString colPrezzi;
  {
    Prezzo p;
    // Mode 3 asks for names alone, so the empty article, the null row and `p` play no part.
    ElabPrezz(3, ricarScon, prezzList, {}, std::nullopt, nullptr, p, colPrezzi);
  }
  const int dep = int(num(campo(*h, "DEPOSITO")));
  // Deposit 0 uses tbSituaz itself and the others are one ahead: deposit 1 reads tbSituaz2,
  // deposit 2 reads tbSituaz3.
  const QString situaz = tabellaArticoli(ditta, QStringLiteral("tbSituaz") + (dep > 0 ? QString::number(dep + 1) : QString()));
  const QString articoli = tabellaArticoli(ditta, QStringLiteral("tbArticoli"));
  const QString distinte = tabellaArticoli(ditta, QStringLiteral("tbDist"));
  const QString linee = tabellaArticoli(ditta, QStringLiteral("tbDistt"));
  const QString cicli = tabellaArticoli(ditta, QStringLiteral("tbFass"));
  const bool perCodice = ditta.CnfOrdCD == 1;
  const bool conConai = num(campo(*h, "SOGGCONAI")) != 0;
  // The bill's head: the first of the product's, its ORD flag ordering lines and phases.
  const QString testaDist = QStringLiteral("(SELECT CODSCH, COALESCE(ORD, 0) <> 0 AS PERORD, PEZZI FROM %1 WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1)")
                                .arg(distinte);

  // Everything read before anything is written, in one round trip: the product and its
  // components with their first layers, the bill's head, its lines and its cycle's
  // phases, and for a job order subject to the packaging levy its materials and the
  // customer's exemptions.
  db::Batch letture(cn);
  // The lateral join picks one layer per article, the lowest SQZ, and keeps articles without one.
  // CON_STRATO tells "no layer" from "a layer with a null price", which PREZZO_STRATO alone could
  // not.
  letture.add(QStringLiteral("SELECT a.NUMERO, a.CODICE, a.DESCRIZION, a.NOTE, a.FATTMOLTP, a.VALUTA, a.CODICE_IV1, a.PERC_IV1, a.PERC_IN1, "
                             "a.PREZZ_VEN1, a.CODICE_CF, a.PCPARTV, a.NOMENCL, a.ANALIT, a.SOGGCONAI, a.CODMATCONAI, a.PESONETTO, "
                             "a.UNITA_MISP, a.TARA, a.PESOLORDO%1, s.PREZZ_ACQU AS PREZZO_STRATO, s.NUMERO IS NOT NULL AS CON_STRATO "
                             "FROM %2 a LEFT JOIN LATERAL (SELECT x.NUMERO, x.PREZZ_ACQU FROM %3 x WHERE x.NUMERO = a.NUMERO "
                             "ORDER BY x.SQZ LIMIT 1) s ON true "
                             "WHERE a.NUMERO = $1 OR a.NUMERO IN (SELECT NUMERO1 FROM %4 WHERE NUMERO = $1)")
                  .arg(QString(colPrezzi).replace(QStringLiteral(", "), QStringLiteral(", a.")), articoli, situaz, linee),
              {in.articolo});
  letture.add(QStringLiteral("SELECT CODSCH, PERORD, PEZZI FROM %1 d").arg(testaDist), {in.articolo});
  // The plain join gives no lines when the product has no bill head. When PERORD is false the
  // first CASE is null for all lines and decides nothing, so the order falls to the code, if the
  // company asks for it, and then to SQZ.
  letture.add(QStringLiteral("SELECT l.NUMERO1, l.CODICE, l.DESCRIZION, l.UNITA_MIS1, l.QUANTITA, l.VAR, l.VAR1, l.CODDS, l.CODDSSP, "
                             "l.CODDSVR, l.VX00, l.VX1, l.VX2, l.VX3, l.VX4, l.VX5, l.VX6, l.VX7, l.VX8, l.VX9, l.VX10 "
                             "FROM %1 l JOIN %2 d ON true WHERE l.NUMERO = $1 "
                             "ORDER BY CASE WHEN d.PERORD THEN l.ORD END NULLS FIRST, CASE WHEN $2 THEN l.CODICE END NULLS FIRST, l.SQZ")
                  .arg(linee, testaDist),
              {in.articolo, perCodice});
  // The cycle hangs on the head's CODSCH, not on the product number. The left join keeps the query
  // running without a head, when it looks for code 0.
  letture.add(QStringLiteral("SELECT f.CODICE_CC, f.NUMLAV_CC, f.DESCRIZ_CC, f.UNITA_MIS1, f.QUANT_CC, f.COSTUNIT_CC, f.FI "
                             "FROM %1 f LEFT JOIN %2 d ON true WHERE f.CODICE = COALESCE(d.CODSCH, 0) "
                             "ORDER BY CASE WHEN d.PERORD THEN f.ORD END NULLS FIRST, CASE WHEN $2 THEN f.CODICE_CC END NULLS FIRST, f.SQZ")
                  .arg(cicli, testaDist),
              {in.articolo, perCodice});
  // These two queries add results 4 and 5 to the batch; without the levy it ends at 3, so whoever
  // reads them must test the same flag.
  if (conConai) {
    const QString anni = db::CheckedCatalog(ditta.nomeCatalogo(Db::Anni));
    // Keyed as the codes compare: trimmed, whatever the case.
    letture.add(QStringLiteral("SELECT DISTINCT ON (lower(btrim(CAST(m.CODMAT AS text)))) lower(btrim(CAST(m.CODMAT AS text))), m.CONTRIBUTO "
                               "FROM %1 m WHERE lower(btrim(CAST(m.CODMAT AS text))) IN (SELECT lower(btrim(CAST(a.CODMATCONAI AS text))) "
                               "FROM %2 a WHERE a.NUMERO IN (SELECT NUMERO1 FROM %3 WHERE NUMERO = $1))")
                    .arg(db::SafeName(anni + QStringLiteral(".tbCnMateriali")), articoli, linee),
                {in.articolo});
    letture.add(QStringLiteral("SELECT DISTINCT ON (lower(btrim(CAST(CODMATCONAI AS text)))) lower(btrim(CAST(CODMATCONAI AS text))), ESENCONAI FROM %1 "
                               "WHERE CODICE_CF = $1")
                    .arg(db::SafeName(anni + QStringLiteral(".tbCnCliEsen"))),
                {qlonglong(num(campo(*h, "CODICE_CF")))});
  }
  const std::vector<db::Result> letto = letture.run();
  const db::Result& comp = letto[0];
  const db::Result& dist = letto[1];
  const db::Result& righeDist = letto[2];
  const db::Result& fasi = letto[3];

  // The questions before any write: each answer given, or asked and run again.
  if (righeDist.rows() > 0 && !in.risposte.contiene(670)) {
    out.domanda = 670;
    return 0;
  }
  if (fasi.rows() > 0 && !in.risposte.contiene(458)) {
    out.domanda = 458;
    return 0;
  }
  // A "no" leaves out that kind of row; the product still goes on the header.
  const bool articoliSi = righeDist.rows() > 0 && in.risposte.si(670) == true;
  const bool fasiSi = fasi.rows() > 0 && in.risposte.si(458) == true;

  const Colonne ca{comp};
  const int cNumero = ca("NUMERO");
  QHash<qlonglong, int> posizione;
  // From article number to its row in `comp`, so that several lines with the same component share
  // one reading.
  for (int i = 0; i < comp.rows(); ++i) posizione.insert(comp.value(i, cNumero).toLongLong(), i);
  if (!posizione.contains(in.articolo))
    throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("RigheDaProdotto"), QStringLiteral("The product was deleted."));
  // The components as one recordset, moved to each line's article: the weights and the
  // levy read it as they read an article.
  QStringList nomi;
  QVector<unsigned> tipi;
  for (int c = 0; c < comp.columns(); ++c) {
    nomi.append(comp.name(c));
    tipi.append(comp.type(c));
  }
  QVector<QVector<QVariant>> valori(comp.rows());
  for (int i = 0; i < comp.rows(); ++i) {
    valori[i].resize(comp.columns());
    for (int c = 0; c < comp.columns(); ++c) valori[i][c] = comp.value(i, c);
  }
  db::Recordset art;
  art.OpenRows(nomi, tipi, valori, QString());
  // The query selected the columns of the current way of pricing and no others, so asking for the
  // other set would throw. The -1 marks columns prezzoDi must not touch.
  const int cPrezzo = ricarScon ? ca(qPrintable(cl.prezzo)) : -1, cS1 = ricarScon ? ca(qPrintable(cl.sconto1)) : -1,
            cS2 = ricarScon ? ca(qPrintable(cl.sconto2)) : -1, cS3 = ricarScon ? ca(qPrintable(cl.sconto3)) : -1,
            cRic = ricarScon ? -1 : ca(qPrintable(cl.ricarico)), cVen1 = ca("PREZZ_VEN1"), cStrato = ca("PREZZO_STRATO"),
            cConStrato = ca("CON_STRATO");
  // The price of row i of `comp`, by the same calculation as ElabPrezz. Amounts are read with
  // exactValue to keep their digits; percentages can be plain numbers.
  const auto prezzoDi = [&](int i) {
    ValoriPrezzo v;
    v.prezzoVen1 = comp.exactValue(i, cVen1);
    if (ricarScon) {
      v.listino = comp.exactValue(i, cPrezzo);
      v.sconto1 = comp.value(i, cS1);
      v.sconto2 = comp.value(i, cS2);
      v.sconto3 = comp.value(i, cS3);
    } else {
      v.ricarico = comp.value(i, cRic);
    }
    const std::optional<Denaro> strato =
        comp.value(i, cConStrato).toBool() ? std::optional<Denaro>(Denaro::DaCella(comp, i, cStrato)) : std::nullopt;
    return CalcolaPrezzo(ricarScon, v, strato);
  };
  const int iProd = posizione.value(in.articolo);
  const auto prod = [&](const char* c) { return comp.value(iProd, ca(c)); };

  // The header takes the product.
  const double qtaProd = vuoto(in.quantita) ? 1 : QuantitaProdotto(in.quantita);
  QVariant noteProd = campo(*h, "NOTEPROD");
  // The product's note replaces the header's when it has text; otherwise the header keeps its own.
  if (!vuoto(prod("NOTE"))) noteProd = prod("NOTE").toString().trimmed();

  const int decD = std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali);
  const bool fatMlt = ditta.CnfNoFatMlt == 1 || ditta.CnfNoFatMlt == 4 || ditta.CnfNoFatMlt == 6;
  const QVariant fatTesta = ditta.CnfNoFatMlt == 1 ? campo(*h, "FATMLT") : QVariant();
  const QVariant dataCons = campo(*h, "DATACONS");
  const int totale = (articoliSi ? righeDist.rows() : 0) + (fasiSi ? fasi.rows() : 0);
  // About twenty steps of progress: 130 rows report every 6. The minimum of 1 keeps the remainder
  // below from dividing by zero when there are fewer than 20.
  const int passo = std::max(1, totale / 20);
  int fatte = 0;
  // The one unit beyond the rows stands for the writes and is reported just before the commit.
  avanza(0, totale + 1);

  RigheCopia a;
  // The values in the loop below follow this order one for one; a column added here needs its
  // value at the same place there.
  a.colonne = QStringList{"NUMERO_DOC", "TIPO", "CODICE", "DESCRIZION", "UNITA_MIS1", "UNITA_MIS2", "NUMERO", "VALUTA", "QUANTITA",
                          "QUANTITA1", "QUANTITA2", "PREZZ_ACQU", "SCON_RICAR", "SCONTO1", "SCONTO2", "FATMLT1", "PREZZ_SCONT",
                          "PREZZ_VEND", "CODICE_IVA", "ALIQCOD", "PERC_IND", "PREZZ_IVATO", "PREZZ_ORIG", "CODICE_CF", "DATACONS",
                          "VAR", "VAR1", "CODDS", "CODDSSP", "CODDSVR", "VX00", "VX1", "VX2", "VX3", "VX4", "VX5", "VX6", "VX7",
                          "VX8", "VX9", "VX10", "PCPART", "NOMENCL", "CODCONTO", "PESONETTO", "CONTRIBCONAI", "QUANTITACONAI",
                          "PREZZ_CONAI"};
  if (articoliSi) {
    const Colonne cd{righeDist};
    const int lNumero1 = cd("NUMERO1"), lQuantita = cd("QUANTITA"), lCodice = cd("CODICE"), lVx00 = cd("VX00");
    const int aFatt = ca("FATTMOLTP"), aValuta = ca("VALUTA"), aIv1 = ca("CODICE_IV1"), aPiv1 = ca("PERC_IV1"), aPin1 = ca("PERC_IN1"),
              aCf = ca("CODICE_CF"), aPcpart = ca("PCPARTV"), aNomencl = ca("NOMENCL"), aAnalit = ca("ANALIT");
    QHash<QString, QVariant> contributi, esenzioni;
    if (conConai) {
      // The keys arrive lower-cased from the queries and are looked up in lower case, so codes
      // differing in case still meet.
      for (int i = 0; i < letto[4].rows(); ++i) contributi.insert(letto[4].text(i, 0), letto[4].exactValue(i, 1));
      for (int i = 0; i < letto[5].rows(); ++i) esenzioni.insert(letto[5].text(i, 0), letto[5].value(i, 1));
    }
    const double esenTestata = num(campo(*h, "ESENCONAI"));
    for (int i = 0; i < righeDist.rows(); ++i) {
      const qlonglong n = righeDist.value(i, lNumero1).toLongLong();
      // A component whose article is gone is passed over.
      const auto at = posizione.constFind(n);
      if (at == posizione.constEnd()) continue;
      const int k = *at;
      // Positions count from 1, rows of `comp` from 0. This must come before the levy and weight
      // calls, which read the article `art` stands on.
      art.SetAbsolutePosition(k + 1);
      const double qLinea = num(righeDist.value(i, lQuantita));
      // The row's quantity is the line's times the product's, then rounded: 1.5 per product for 3
      // products is 4.5.
      const double q = quantita(ditta, qtaProd * qLinea);
      const Prezzo pr = prezzoDi(k);
      Denaro u = pr.prezzo;
      // A blank factor is skipped instead of multiplying by 0, which would wipe out the price.
      if (fatMlt && !vuoto(fatTesta)) u = u.per(Fattore::DaValore(fatTesta));
      u = u.arrotondato(decD);
      // The unit price is already rounded, but the quantities here are the unrounded ones. With
      // 0.1234 per product, 10 products, price 100 and 2 quantity decimals, the row shows 1.23 and
      // the amount is 123.40, not 123.
      const Denaro vend = u.per(Fattore::Di(qLinea)).per(Fattore::Di(qtaProd));
      // The company's VAT holds unless the article has both a code other than 0 and a rate; then
      // rate, code and third value are taken together, so they do not mix sources.
      QVariant iva = double(ditta.PercIva), cod = ditta.CnfIvaCod, ind;
      if (num(comp.value(k, aIv1)) != 0 && !comp.isNull(k, aPiv1)) {
        iva = comp.value(k, aPiv1);
        cod = comp.value(k, aIv1);
        ind = comp.value(k, aPin1);
      }
      const QString analit = comp.text(k, aAnalit).trimmed();
      // The packaging levy of the row, from the materials and exemptions read above.
      QVariant peso, contributo, qConai, pConai;
      const ConaiArticolo conai = conConai ? ConaiDiArticolo(ditta, art, *h) : ConaiArticolo{};
      if (!conai.avviso.isEmpty()) out.avvisi.append(conai.avviso);
      const QString chiave = conai.materiale.toLower();
      // Without a levy, or with a material that has no contribution, the four levy columns stay
      // null.
      if (conai.soggetto && contributi.contains(chiave)) {
        const auto e = esenzioni.constFind(chiave);
        // No exemption for the material is passed as nullopt, distinct from an exemption found
        // with an empty value.
        const ConaiRiga c = ConaiDiRiga(ditta, conai, contributi.value(chiave), esenTestata,
                                        e == esenzioni.constEnd() ? std::nullopt : std::optional<QVariant>(*e), q);
        peso = c.pesonetto;
        contributo = c.contributo.perServer();
        qConai = c.quantita;
        pConai = c.prezzo.perServer();
      }
      QVariantList v{doc, QStringLiteral("A"), righeDist.value(i, lCodice), righeDist.value(i, cd("DESCRIZION")),
                     righeDist.value(i, cd("UNITA_MIS1")), comp.value(k, aFatt), n, comp.value(k, aValuta), q, q, q, pr.base.perServer(),
                     ricarScon ? pr.sconto1 : pr.ricarico, ricarScon ? QVariant(pr.sconto2) : QVariant(),
                     ricarScon ? QVariant(pr.sconto3) : QVariant(), fatTesta, u.perServer(), vend.perServer(), iva, cod, ind,
                     CalcTotIvato(0, vend, iva, decD).perServer(), comp.exactValue(k, cVen1), comp.value(k, aCf), dataCons};
      for (const char* c : {"VAR", "VAR1", "CODDS", "CODDSSP", "CODDSVR"}) v.append(righeDist.value(i, cd(c)));
      // The line keeps its variant values as texts, the row as numbers: blank is none.
      for (int x = 0; x <= 10; ++x) {
        // Read by offset from VX00, so the query must keep VX00 to VX10 side by side and in this
        // order. Text that is not a number is passed on as it is.
        const QString vx = righeDist.text(i, lVx00 + x).trimmed();
        double n = 0;
        v.append(vx.isEmpty() ? QVariant() : ReadNumber(vx, n) ? QVariant(n) : QVariant(vx));
      }
      v << comp.value(k, aPcpart) << comp.value(k, aNomencl) << (analit.isEmpty() ? QVariant() : QVariant(analit.left(6))) << peso
        << contributo << qConai << pConai;
      a.riga(v);
      // The header's weights follow the row's quantity: the pieces of every product.
      double pesoRiga = q;
      Errore e;
      // A refusal becomes an exception here, so it leaves before the commit and no half-built set
      // of rows is stored.
      if (AggiornaPesoTara(QStringLiteral("+"), *h, art, pesoRiga, e) != 0) throw e.errore;
      ++out.righeArticolo;
      if (++fatte % passo == 0) avanza(fatte, totale + 1);
    }
  }
  RigheCopia l;
  // As with the components, this order must match the values given to l.riga below, fixed ones
  // included.
  l.colonne = QStringList{"NUMERO_DOC", "TIPO", "CODCENTRO", "NUMLAV", "CODICE", "DESCRIZION", "UNITA_MIS1", "UNITA_MIS2", "NUMERO",
                          "VALUTA", "SCON_RICAR", "QUANTITA", "QUANTITA1", "QUANTITA2", "PREZZ_ACQU", "PREZZ_SCONT", "PREZZ_ORIG",
                          "PREZZ_VEND", "CODICE_IVA", "ALIQCOD", "PERC_IND", "PREZZ_IVATO", "CODICE_CF", "DATACONS", "FI"};
  if (fasiSi) {
    QVariant iva = double(ditta.PercIva), cod = ditta.CnfIvaCod, ind;
    // With code 7 on the header the phases keep the company's VAT; with any other, a blank one
    // too, they take the header's three values.
    if (int(num(campo(*h, "ALIQCOD"))) != 7) {
      iva = campo(*h, "PERC_IVA");
      cod = campo(*h, "ALIQCOD");
      ind = campo(*h, "PERC_IND");
    }
    // Phases fall back to the job order's own date when there is no delivery date; the component
    // rows leave theirs blank.
    const QVariant consegna = vuoto(dataCons) ? campo(*h, "DATA") : dataCons;
    for (int i = 0; i < fasi.rows(); ++i) {
      // Fields are read by position in the phases query: 4 is the quantity, 5 the unit cost, 6 is
      // FI. Changing that select list changes these numbers.
      const double qf = num(fasi.value(i, 4));
      const double q = quantita(ditta, qtaProd * qf);
      const Denaro costo = Denaro::DaCella(fasi, i, 5);
      const Denaro vend = costo.per(Fattore::Di(qtaProd)).per(Fattore::Di(qf));
      const QVariant c = costo.perServer();
      // A phase has no markup or discount, so the same cost fills the purchase, discounted and
      // original price; the total is that cost times both unrounded quantities.
      l.riga({doc, QStringLiteral("L"), fasi.value(i, 0), fasi.value(i, 1), QString(), fasi.value(i, 2), fasi.value(i, 3), 1, 0, 1, 0, q,
              q, q, c, c, c, vend.perServer(), iva, cod, ind, CalcTotIvato(0, vend, iva, decD).perServer(), 0, consegna,
              fasi.isNull(i, 6) ? QVariant(0) : fasi.value(i, 6)});
      ++out.righeLavoro;
      if (++fatte % passo == 0) avanza(fatte, totale + 1);
    }
  }

  // The writes, per table: the header, the notes record, then each kind's rows in
  // their order by one COPY each (a failing row adds none: the whole rolls back).
  db::Batch scritture(cn);
  // Must stay the first statement of the batch, since the check after the run reads result [0] to
  // learn whether the header still exists.
  scritture.add(QStringLiteral("UPDATE %1 SET NUMPROD = $2, CODPROD = $3, DESPROD = $4, NOTEPROD = $5, QTAPROD = $6, NUMCOLLI = $7, "
                               "PESO = $8, TARA = $9 WHERE NUMERO_DOC = $1")
                    .arg(testa),
                {doc, in.articolo, prod("CODICE"), prod("DESCRIZION"), noteProd, qtaProd, campo(*h, "NUMCOLLI"), campo(*h, "PESO"),
                 campo(*h, "TARA")});
  // Without a bill head the notes record keeps its pieces and price. With one, blank pieces keep
  // the old number while the price is replaced all the same.
  if (dist.rows() > 0) {
    const Prezzo pp = prezzoDi(iProd);
    const QVariant pezzi = dist.value(0, 2);
    scritture.add(QStringLiteral("UPDATE %1 SET PEZZI = CASE WHEN $2::text IS NULL THEN PEZZI ELSE CAST($2 AS double precision) END, "
                                 "PREZZ_PROD = $3 WHERE SQZ = $1")
                      .arg(note),
                  {sqzNote, vuoto(pezzi) ? QVariant() : pezzi, pp.prezzo.perServer()});
  }
  if (scritture.run()[0].affected() == 0) throw sparita();
  // Components go in before phases, and a kind without rows is skipped. Both copies run on the
  // connection that holds the transaction, so they stand or fall with the header.
  for (const RigheCopia* r : {&a, &l})
    if (r->righe > 0)
      cn.CopyIn(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(righe, r->colonne.join(QStringLiteral(", "))), r->testo);
  avanza(totale + 1, totale + 1);
  tx.commit();
  return 0;
}

// Returns the message number that stops the update, or 0 to go on. The sum is what must be above
// zero, so material 0 with labour 20 passes.
int VerificaAggiornaProdotto(const QString& codice, const Denaro& materiale, const Denaro& lavoro) {
  if (codice.trimmed().isEmpty()) return 459;
  if (!(materiale + lavoro > Denaro())) return 145;
  return 0;
}

// Writes material plus labour as the price of the article and of its bill: 12.50 and 7.50 give 20.
// Returns 43 when both are updated, and 253 when either is not found.
int AggiornaProdotto(db::Connection& cn, const ContestoDitta& ditta, const QString& codice, const Denaro& materiale, const Denaro& lavoro) {
  if (const int m = VerificaAggiornaProdotto(codice, materiale, lavoro); m != 0) return m;
  const QString c = codice.trimmed();
  const Denaro& mat = materiale;
  const Denaro& lav = lavoro;
  const Denaro tot = mat + lav;
  db::Transaction tx(cn);
  const QString articoli = tabellaArticoli(ditta, QStringLiteral("tbArticoli"));
  const QString catalogo = ditta.catalogo(Db::Articoli).nome();
  // Should several articles share the code, the lowest number is taken. With none, it returns
  // before anything is written.
  const db::Result a = cn.execute(QStringLiteral("SELECT NUMERO FROM %1 WHERE CODICE = $1 ORDER BY NUMERO LIMIT 1").arg(articoli), {c});
  if (a.rows() == 0) return 253;
  const qlonglong numero = a.value(0, 0).toLongLong();
  BloccaRighe(cn, catalogo, QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")}, QStringLiteral("NUMERO = $1"), {numero});
  cn.execute(QStringLiteral("UPDATE %1 SET PREZZ_VEN1 = $2, DATA_ACQUI = $3 WHERE NUMERO = $1").arg(articoli),
             {numero, tot.perServer(), ditta.DataLav});
  const QString distinte = tabellaArticoli(ditta, QStringLiteral("tbDist"));
  // The bill is found by the code, not by the article's number; heads with NUMERO 0 are passed
  // over and the lowest SQZ wins.
  const db::Result d = cn.execute(QStringLiteral("SELECT SQZ FROM %1 WHERE CODICE = $1 AND NUMERO <> 0 ORDER BY SQZ LIMIT 1").arg(distinte), {c});
  if (d.rows() == 0) {
    // The article keeps its price, as the rule says, and the missing bill is told.
    tx.commit();
    return 253;
  }
  // Locked after the article, and held with it until the commit, so price and cost split change
  // together.
  BloccaRighe(cn, catalogo, QStringLiteral("tbDist"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {d.value(0, 0)});
  cn.execute(QStringLiteral("UPDATE %1 SET PREZZ_VEN1 = $2, COST_MAT = $3, COST_LAV = $4, DATAU = $5 WHERE SQZ = $1").arg(distinte),
             {d.value(0, 0), tot.perServer(), mat.perServer(), lav.perServer(), ditta.DataLav});
  tx.commit();
  return 43;
}

}  // namespace commesse
