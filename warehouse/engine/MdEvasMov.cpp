/*
 * Turns one stored document into another: a source head and its rows become a counter-movement, an
 * invoice, a delivery note or a job order, or just update stock costs. EvasMov drives this. It
 * checks the source, picks the target from a family and an option, then hands GeneraDocumento
 * callbacks that compose the head, act before the rows, sometimes replace the row step, and finish
 * afterwards. The callbacks share one Corsa, so what the head step records is used by the closing
 * step. The remaining entry points work alone: a load lot or supplier order head, a journal mark
 * over a date range, and the company's print lines.
 */
#include "warehouse/engine/MdEvasMov.h"

#include <QDate>
#include <QSet>
#include <QTime>

#include "core/engine/NomeCatalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdCalcPg.h"
#include "documents/engine/MdMagazFiscal.h"
#include "documents/engine/MdTotDoc.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "warehouse/engine/MdDDT.h"

using namespace morvo;

namespace {

// Blank text counts as empty just like null, but a stored 0 does not, since its text is "0".
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// A document's series, where its table has one.
QString serieDi(const db::Recordset& r) {
  return r.HasField(QStringLiteral("NUMEROBIS")) ? r.Value(QStringLiteral("NUMEROBIS")).toString() : QString();
}
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// A flag is any non-zero number, so -1 is true as well as 1; null, or text that does not parse as
// a number, is false.
bool vero(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }
QString testo(const QVariant& v) { return v.toString().trimmed().toUpper(); }
// Stored dates are text in the company's own format. Text that does not parse gives an invalid
// QDate, so callers test isValid() before comparing.
QDate data(const QVariant& v, const ContestoDitta& ditta) { return DataTestoMemorizzato(v.toString().trimmed(), ditta.FmtData); }

// One choice of the dialog. famiglia and opzione together are the lookup key; codice is what the
// run branches on, and kind selects the TipoDocumento that gives catalog and table. The same
// codice can lead to different kinds: 3 is kind 8 in family 36 but kind 12 in families 35 and 292.
struct Voce {
  int famiglia, opzione;
  const char* didascalia;
  int codice, kind;
};
// The options of each family, as the dialog shows them.
constexpr Voce kVoci[] = {
    {36, 1, "Fattura Acquisto", 2, 11}, {36, 2, "Movimento", 0, 2},         {36, 3, "D D T di Carico", 3, 8},
    {35, 1, "Fattura Vendita", 1, 10},  {35, 2, "D D T", 3, 12},            {35, 3, "Movimento", 0, 2},
    {292, 1, "D D T", 3, 12},           {292, 2, "Movimento Vendita", 0, 2},
    {100, 1, "Fattura Acquisto", 2, 11}, {100, 2, "D D T di Vendita", 100, 12}, {100, 3, "Commessa Cliente", 101, 3000},
    {100, 4, "Aggiorna Prezzi Costo su Magazzino", 4, 0},
};

// Table names cannot be bound as statement parameters, so each one is composed here and passed
// through SafeName before it is put into the SQL text.
QString tabellaDi(const ContestoDitta& ditta, const QString& catalogo, const QString& tabella) {
  return db::SafeName(NomeCatalogoDitta(ditta, catalogo).toLower() + QLatin1Char('.') + tabella);
}

}  // namespace

// The family decides which options exist. X with F gives 36 and X with C gives 35 in both modes.
// What is left is 292 in mode 0 and 100 in mode 1: cause type C with subject F gives 292 for a
// movement but 100 for a delivery document.
int FamigliaEvasMov(int modo, const QString& tipoCausa, const QString& clfrCausa) {
  const QString tipo = tipoCausa.trimmed().toUpper(), clfr = clfrCausa.trimmed().toUpper();
  // In mode 0 a cause type other than X or C has no choice of target: family 0 leads straight to
  // the counter-movement.
  if (modo == 0 && tipo != QLatin1String("X") && tipo != QLatin1String("C")) return 0;
  if (tipo == QLatin1String("X") && clfr == QLatin1String("F")) return 36;
  if (tipo == QLatin1String("X") && clfr == QLatin1String("C")) return 35;
  return modo == 0 ? 292 : 100;
}

// Resolves family and option to a target. The result is usable when disponibile is true; a codice
// still at -1 means that no row of the table matched, and EvasMov refuses both cases with 9994.
DestinazioneEvasMov DestinazioneEvasMovDi(int famiglia, int opzione, const ContestoDitta& ditta, const QString& libro) {
  DestinazioneEvasMov d;
  // Family 0 has no rows in kVoci, so any option passed with it is dropped and the
  // counter-movement is chosen below.
  if (famiglia == 0) opzione = 0;
  for (const Voce& v : kVoci) {
    if (v.famiglia != famiglia || v.opzione != opzione) continue;
    d.codice = v.codice;
    d.kind = v.kind;
    d.didascalia = QString::fromUtf8(v.didascalia);
  }
  // no target option chosen: the counter-movement
  if (d.codice == -1 && opzione == 0 && famiglia != 100) {
    d.codice = 0;
    d.kind = 2;
  }
  // Codes 0 and 4 need no target table: the first writes into the source's own table, the second
  // creates no document. Both are available without a catalog lookup.
  if (d.codice == 0) {
    d.disponibile = true;
    return d;
  }
  if (d.codice == 4) {
    d.disponibile = true;
    return d;
  }
  const TipoDocumento* t = TipoDocumentoDi(d.kind);
  if (!t) return d;
  d.catalogo = t->catalogo;
  // Book "1" is the same as no book, so it adds nothing to the table name. Book " 2 " becomes "2",
  // and it matters for kind 12 alone.
  const QString b = libro.trimmed() == QLatin1String("1") ? QString() : libro.trimmed();
  d.tabella = TabellaTesta(*t, ditta.AnnoSfx, d.kind == 12 ? b : QString());
  d.disponibile = !d.tabella.isEmpty();
  return d;
}

namespace {

// The state of one run, built by EvasMov and passed to each callback. It holds references to the
// company and the request, so it must not outlive the EvasMov call that received them.
struct Corsa {
  const ContestoDitta& ditta;
  const RichiestaEvasMov& in;
  int famiglia = 0;
  DestinazioneEvasMov dst;
  // catSrc is the bare catalog name of the document type; tabellaDi turns it into the company's
  // own when a statement is built.
  QString catSrc, tabSrc;
  QString parti;              // the party table, with its catalog
  bool clienti = true;        // the party table is the customers'
  QString documento;          // "10", "11" or the cause type
  QSet<QString> colonne;      // the target head's columns, lower case
  // Read by position: 0 RBCUMUL, 1 MESERIBA, 2 CODVETT, 3 CODICE_AG, 4 CODICE_AG1, 5 ULTVEND. The
  // last three are null when the party is a supplier.
  db::Result parte;           // the party's record (RBCUMUL, MESERIBA, CODVETT ...), maybe empty
  // Set by componi and read by dopoIlMovimento, which leaves the source's note alone while this is
  // 0.
  int etichetta = 0;          // the label of the source's note; 0 none
  bool maiuscola = false;     // the label in upper case
};

QSet<QString> colonneDi(db::Connection& cn, const QString& catalogo, const QString& tabella) {
  // Names are matched and returned in lower case, so callers lower a column name before looking it
  // up in the set.
  const db::Result r = cn.execute(QStringLiteral("SELECT lower(column_name) FROM information_schema.columns WHERE table_schema = $1 AND table_name = $2"),
                                  {catalogo.toLower(), tabella.toLower()});
  QSet<QString> s;
  for (int i = 0; i < r.rows(); ++i) s.insert(r.text(i, 0));
  return s;
}

// The month and year of a stored date as the party's month of bank receipts keeps it.
QString meseAnno(const QString& d, const ContestoDitta& ditta) {
  // Works on dates stored as digits without separators. "15032024" gives "032024"; for a US
  // company, where the month comes first, "03152024" gives the same "032024".
  return (ditta.CodIso == QLatin1String("US") ? d.mid(0, 2) : d.mid(2, 2)) + d.mid(4);
}

// The new head from the source (the target header's rules), under the numbering lock.
int componi(Corsa& c, LavoroGenerazione& l, QVariantMap& t) {
  // Fills t and returns 0, or a message number that refuses the run. Inserting into the map
  // replaces the earlier value, so the order of the steps below is part of the rules: defaults
  // come first, and copied or chosen values override them.
  const db::Recordset& s = l.testaSorgente;
  const RichiestaEvasMov& in = c.in;
  const int k = c.dst.codice;
  // PreparaEvasMov has tested this flag already. Testing it again on the head the run itself works
  // with catches a source marked between the two reads.
  if (vero(s.Value(QStringLiteral("RUNDOC")))) return 67;
  // Target heads differ in their columns, so a value for a column the target lacks is dropped
  // silently. The direct inserts into t for DATA, NUMEROBIS, TIPO_CAUS and CLFR_CAUS skip this
  // filter, so those four must exist in every target head.
  const auto metti = [&](const QString& col, const QVariant& v) {
    if (c.colonne.contains(col.toLower())) t.insert(col, v);
  };
  // A column is copied when both heads have it. This is why one list can serve all targets.
  const auto copia = [&](std::initializer_list<const char*> cols) {
    for (const char* n : cols) {
      const QString col = QString::fromLatin1(n);
      if (s.HasField(col)) metti(col, s.Value(col));
    }
  };
  // the latest target, read under the numbering lock this transaction holds
  const QString dst = tabellaDi(c.ditta, c.dst.catalogo, c.dst.tabella);
  // PostgreSQL sorts nulls first in descending order. NULLS LAST makes a number with a series
  // count as later than the same number without one. Job orders are ordered by their key instead.
  const db::Result ultimo = l.cn.execute(QStringLiteral("SELECT DATA, NUMEROBIS FROM %1 ORDER BY %2 LIMIT 1")
                                              .arg(dst, k == 101 ? QStringLiteral("NUMERO_DOC DESC")
                                                                 : QStringLiteral("NUMERO DESC, NUMEROBIS DESC NULLS LAST")));
  // Sales invoices, customers' delivery notes and target 100 must not be dated before the latest
  // one. If the latest is of 10 March, 9 March is refused with 69 and 10 March passes. An empty
  // table or a date that does not parse skips the test.
  if ((k == 1 || (k == 3 && c.clienti) || k == 100) && ultimo.rows() > 0) {
    const QDate ultima = data(ultimo.value(0, 0), c.ditta), nostra = data(in.data, c.ditta);
    if (ultima.isValid() && nostra.isValid() && nostra < ultima) return 69;
  }
  // The new document continues the series of the latest one, unless the party is a customer and
  // the company has a fixed series configured. Purchase invoices and supplier loads therefore
  // always inherit.
  QString bis = ultimo.rows() > 0 ? ultimo.text(0, 1).trimmed() : QString();
  if (c.clienti && !c.ditta.CnfNumeroBis.trimmed().isEmpty()) bis = c.ditta.CnfNumeroBis.trimmed();
  t.insert(QStringLiteral("DATA"), in.data);
  // Holds for targets 100 and 101, which do not take the source's party. For the others the party
  // block below overwrites it with the source's name.
  metti(QStringLiteral("NOMIN_CF"), DizionMsg(1317, c.ditta));
  if (k == 100) metti(QStringLiteral("CODICE_CF"), 0);
  if (k < 100) {
    // Two passes over the same columns: first the party's own data, then the second set whose
    // names end in "1", as in NOMIN_CF and NOMIN_CF1. A sales invoice skips the second set when
    // the source's SEDEAMM is 0.
    for (const QString& suf : {QString(), QStringLiteral("1")}) {
      if (suf == QLatin1String("1") && k == 1 && num(s.Value(QStringLiteral("SEDEAMM"))) == 0) break;
      for (const char* n : {"CODICE_CF", "NOMIN_CF", "INDIRIZ_CF", "LOCALIT_CF", "PROVINC_CF", "CAP_CF", "PARTIVA_CF"}) {
        const QString col = QString::fromLatin1(n) + suf;
        if (s.HasField(col)) metti(col, s.Value(col));
      }
    }
    copia({"SEDEAMM", "SEDEALTRA", "PREZZ_LIST"});
  }
  if (k != 101) copia({"MEZZOTRASP", "AUTISTA", "RIFVSOFF", "RIFVSDDT"});
  copia({"SCONTO", "SCONTO1", "FATTMAGG", "FATMLT"});
  // Starting values that must be set before the later steps: CODICE_PAG is replaced when the
  // source has a payment, and the totals are replaced when a goods-received note is invoiced
  // unchanged.
  for (const char* z : {"TOTACQ", "TOTXXX", "TOTIVA", "TOTIND", "CODICE_PAG"}) metti(QString::fromLatin1(z), 0);
  // No series is stored as null, not as empty text. The search for an existing target in EvasMov
  // reads null as '' to match.
  t.insert(QStringLiteral("NUMEROBIS"), bis.isEmpty() ? QVariant() : QVariant(bis));
  if (!in.rifDoc.trimmed().isEmpty()) metti(QStringLiteral("FATTFORN"), in.rifDoc.trimmed());
  copia({"RICARSCON", "ALIQCOD", "ALIQIVA", "PERC_IVA", "PERC_IND", "VALUTA", "CAMBIO", "NUMDEC", "COLLPES1"});
  // A null count becomes 0 here, whereas DEPOSITO below is left unset when the source has none or
  // 0.
  metti(QStringLiteral("COLLPES"), num(s.Value(QStringLiteral("COLLPES"))));
  if (num(s.Value(QStringLiteral("DEPOSITO"))) > 0) metti(QStringLiteral("DEPOSITO"), s.Value(QStringLiteral("DEPOSITO")));
  if (k != 101) copia({"NOTE1"});
  copia({"FORZALIQ", "PCPART", "RITENUTA", "ESTERO", "GESTPART", "CODCAUSINT", "CODCAUSRIT", "CODICE_MRC", "GRUPPO_MRC", "ANNOTAZ",
         "ACCONTO", "ABBUONO", "CAPARRA", "DATACAP", "LINGUART", "VAR1", "ABI", "CAB", "BANCAINC", "RESA", "SPEDIZIONE", "PORTO",
         "TEMPICONS", "GARANZIA", "TRASPMEZZ"});
  const QString tipoSrc = testo(s.Value(QStringLiteral("TIPO_CAUS"))), clfrSrc = testo(s.Value(QStringLiteral("CLFR_CAUS")));
  if (k == 1 || (k == 3 && tipoSrc != QLatin1String("C") && tipoSrc != QLatin1String("X") && clfrSrc != QLatin1String("F")))
    copia({"SOGGCONAI", "ESENCONAI"});
  if ((k == 1 || k == 2) && (in.kindSorgente == 12 || in.kindSorgente == 8)) copia({"MRN"});
  if (k < 100) {
    // TIPO is taken from the payment table, not from the source head. A payment code not found
    // there carries over without a TIPO.
    if (!s.Value(QStringLiteral("CODICE_PAG")).isNull()) {
      metti(QStringLiteral("CODICE_PAG"), s.Value(QStringLiteral("CODICE_PAG")));
      const db::Result p = l.cn.execute(QStringLiteral("SELECT TIPO FROM %1 WHERE CODICE_PAG = $1")
                                            .arg(db::SafeName(c.ditta.nomeCatalogo(Db::Varie).toLower() + QStringLiteral(".tbPagam"))),
                                        {s.Value(QStringLiteral("CODICE_PAG"))});
      if (p.rows() > 0) metti(QStringLiteral("TIPO"), p.value(0, 0));
    }
    // Positions 3 to 5 hold values for customers alone, so a supplier's document never gets agents
    // from here.
    if (c.parte.rows() > 0 && c.clienti && (k == 1 || k == 3)) {
      metti(QStringLiteral("CODICE_AG"), c.parte.value(0, 3));
      metti(QStringLiteral("CODICE_AG1"), c.parte.value(0, 4));
      metti(QStringLiteral("ULTVEND"), c.parte.value(0, 5));
    }
  }
  if (k == 3 || k == 100 || k == 101) {
    // When the source has no second name, a dictionary text fills it, overriding any blank value
    // copied above.
    if (vuoto(s.Value(QStringLiteral("NOMIN_CF1")))) metti(QStringLiteral("NOMIN_CF1"), DizionMsg(974, c.ditta));
    if (k != 101) {
      metti(QStringLiteral("DATA3"), in.data);
      metti(QStringLiteral("ORA3"), QTime::currentTime().toString(QStringLiteral("HH:mm")));
      // mid(1) drops the first character of message 970 because the text opens the note here; the
      // closing message in EvasMov uses the same text whole and ends it with "]".
      metti(QStringLiteral("NOTE"), DizionMsg(970, c.ditta).mid(1) + NumeroConSerie(s.Value(QStringLiteral("NUMERO")).toString(), serieDi(s)));
    }
    metti(QStringLiteral("CNT"), 1);
    // The label for the line that dopoIlMovimento appends to the source's note. Sales invoices set
    // none, and purchase invoices set one further down in mode 1 alone.
    c.etichetta = k == 101 ? 1318 : 946;
  }
  if (k == 101) {
    // a job order opens in the first of its states, delivered on its date, as one made in its own window
    QString testoStato, codiceStato;
    int stato = 0;
    metti(QStringLiteral("EVASO"), TestoCodificato(c.ditta, 12, testoStato, codiceStato, stato));
    metti(QStringLiteral("DATACONS"), in.data);
  }
  // the cause and the registration date
  const QString varie = db::SafeName(c.ditta.nomeCatalogo(Db::Varie).toLower() + QStringLiteral(".tbCausaliMg"));
  // Sets the type and subject of the cause: C/F for a purchase invoice, S/C for a sales invoice,
  // and for the rest a pair derived from the source's cause. A blank registration date falls back
  // to the document's date.
  if (k == 2) {
    metti(QStringLiteral("DATAREG"), in.dataReg.trimmed().isEmpty() ? in.data : in.dataReg);
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("C"));
    t.insert(QStringLiteral("CLFR_CAUS"), QStringLiteral("F"));
    if (in.modo == 1) metti(QStringLiteral("FATTRIEP"), 1);
  } else if (k == 1) {
    metti(QStringLiteral("DATAREG"), in.dataReg.trimmed().isEmpty() ? in.data : in.dataReg);
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("S"));
    t.insert(QStringLiteral("CLFR_CAUS"), QStringLiteral("C"));
    const db::Result r = l.cn.execute(QStringLiteral("SELECT TIPODOC FROM %1 WHERE NUMERO = 1")
                                          .arg(db::SafeName(c.ditta.nomeCatalogo(Db::Contab).toLower() + QStringLiteral(".tbCaus"))));
    if (r.rows() > 0 && !r.value(0, 0).isNull()) metti(QStringLiteral("TIPODOC"), r.text(0, 0).trimmed());
  } else {
    // These two are starting values that the cases below may replace. Targets under 100 keep the
    // source's subject; 100 and 101 start as a customer's.
    t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("S"));
    t.insert(QStringLiteral("CLFR_CAUS"), k < 100 ? clfrSrc : QStringLiteral("C"));
    int codice = 0;
    // The first match wins, so target 100 gets cause 5 whatever the source is. A source X/F going
    // to a load gets cause 3 and type C. A source C/F going to a delivery note becomes type P with
    // an empty subject, and codice stays 0, so no cause code or description is written.
    if ((tipoSrc == QLatin1String("X") && clfrSrc == QLatin1String("C")) || k == 100 || (k == 101 && tipoSrc != QLatin1String("C"))) codice = 5;
    else if (tipoSrc == QLatin1String("C") && clfrSrc == QLatin1String("X")) codice = 14;
    else if (tipoSrc == QLatin1String("C") && clfrSrc == QLatin1String("C")) codice = 22;
    else if (tipoSrc == QLatin1String("X") && clfrSrc == QLatin1String("F")) {
      codice = 3;
      t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("C"));
    } else if (tipoSrc == QLatin1String("C") && clfrSrc == QLatin1String("F")) {
      t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("P"));
      t.insert(QStringLiteral("CLFR_CAUS"), QString());
    }
    if (codice != 0) {
      metti(QStringLiteral("CODICE_CAUS"), codice);
      const db::Result r = l.cn.execute(QStringLiteral("SELECT DESC_CAUS FROM %1 WHERE CODICE_CAUS = $1").arg(varie), {codice});
      // A job order given cause 5 receives the code without its description.
      if (r.rows() > 0 && !(codice == 5 && k == 101)) metti(QStringLiteral("DESC_CAUS"), r.value(0, 0));
    }
  }
  // This must follow the derivation above to win over it. A chosen code that is not in the table
  // changes nothing, and the derived cause stands. CNT is reduced to 1 or 0 and replaces the 1 set
  // earlier for delivery notes and job orders.
  if (!vuoto(in.causa)) {
    // the cause chosen in the dialog replaces the cause, its type, subject and inverse flag
    const db::Result r =
        l.cn.execute(QStringLiteral("SELECT CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN, CNT FROM %1 WHERE CODICE_CAUS = $1").arg(varie), {in.causa});
    if (r.rows() > 0) {
      metti(QStringLiteral("CODICE_CAUS"), r.value(0, 0));
      metti(QStringLiteral("DESC_CAUS"), r.value(0, 1));
      t.insert(QStringLiteral("TIPO_CAUS"), r.value(0, 2));
      t.insert(QStringLiteral("CLFR_CAUS"), r.value(0, 3));
      metti(QStringLiteral("CNT"), vero(r.value(0, 4)) ? 1 : 0);
    }
  }
  // a goods-received note invoiced unchanged keeps its totals
  if (in.modo == 1 && k == 2) {
    // Replaces the zeros set earlier. The copied rows are the note's own, so its totals still hold
    // for them.
    copia({"TOTACQ", "TOTXXX", "TOTIVA", "TOTIND"});
    c.etichetta = 1319;
    c.maiuscola = true;
  }
  // INCASSO has to be copied before the monthly test below, which may reset it to 0; in the
  // opposite order the copy would bring the charge back.
  copia({"BOLLI", "INCASSO"});
  // the collection charge of cumulative bank receipts: once a month
  if ((k == 1 || k == 2) && c.parte.rows() > 0 && vero(c.parte.value(0, 0)) && !c.parte.value(0, 1).isNull() &&
      c.parte.text(0, 1).trimmed() == meseAnno(in.data.trimmed(), c.ditta))
    metti(QStringLiteral("INCASSO"), 0);
  copia({"VARIE", "SPEDIZ", "IMBALLO"});
  if (k != 101) copia({"RIFERIM"});
  if (k == 1) {
    // the company's withholding settings
    const db::Result w = l.cn.execute(QStringLiteral("SELECT INTEGRAT, RITACC, RITIMP, ENASARCO, TIPOCAUSRIT FROM %1 LIMIT 1")
                                          .arg(db::SafeName(c.ditta.nomeCatalogo(Db::Anni).toLower() + QStringLiteral(".tbConf"))));
    // The i-th column of the SELECT goes to the i-th name of the list, so the two lists must keep
    // the same order. A null setting is not written.
    if (w.rows() > 0)
      for (int i = 0; i < 5; ++i)
        if (!w.value(0, i).isNull()) metti(QStringLiteral("INTEGRAT,RITACC,RITIMP,ENASARCO,TIPOCAUSRIT").split(QLatin1Char(','))[i], w.value(0, i));
  }
  return 0;
}

// An existing target checked under its lock; a new one's register movement, the
// party's month and the carrier lines.
int primaDelMovimento(Corsa& c, LavoroGenerazione& l) {
  // Returns 0 to go on, or a message number that refuses the run. An existing target is just
  // checked and leaves early; the steps after that belong to a new head.
  db::Recordset& t = *l.testa;
  db::Recordset& s = l.testaSorgente;
  const int k = c.dst.codice;
  if (vero(s.Value(QStringLiteral("RUNDOC")))) return 67;
  if (!l.nuova) {
    // Rows may be added to a document of the same party only. A job order is exempt, because its
    // customer is not the party of the source.
    if (k != 101 && num(t.Value(QStringLiteral("CODICE_CF"))) != num(s.Value(QStringLiteral("CODICE_CF")))) return 206;
    // a delivery note already invoiced would never invoice the rows added to it
    if ((k == 3 || k == 100 || k == 101) && vero(t.Value(QStringLiteral("RUNDOC")))) return 206;
    return 0;
  }
  // The cause under which the register movement is made: 3 for purchase invoices, 5 for sales
  // invoices, the head's own for a target in BOLLE. 0 means no register movement.
  long causa = 0;
  if (k == 2) causa = 3;
  else if (k == 1) causa = 5;
  else if (c.dst.catalogo == QLatin1String("BOLLE")) causa = long(num(t.Value(QStringLiteral("CODICE_CAUS"))));
  if (causa != 0) {
    IngressoFiscale f;
    f.modo = ModoFiscale::Crea;
    f.causa = causa;
    // Invoices pass an empty description; delivery documents pass the one composed in their head.
    f.descrizioneCausa = (k == 1 || k == 2) ? QVariant(QString()) : QVariant(t.Value(QStringLiteral("DESC_CAUS")).toString());
    f.tipoCausa = t.Value(QStringLiteral("TIPO_CAUS")).toString();
    f.clfrCausa = t.Value(QStringLiteral("CLFR_CAUS")).toString();
    // Kind, number and series in one text: kind 10, number 57 and series A give "10-57A".
    f.riferimento = QString::number(c.dst.kind) + QLatin1Char('-') + t.Value(QStringLiteral("NUMERO")).toString().trimmed() +
                    t.Value(QStringLiteral("NUMEROBIS")).toString().trimmed();
    MagazFiscal(l.cn, c.ditta, f, &t, nullptr, nullptr, l.avvisi);
  }
  const qlonglong codice = qlonglong(num(s.Value(QStringLiteral("CODICE_CF"))));
  // Closes the monthly rule that componi applies to INCASSO. With MESERIBA at "022024", the first
  // invoice of March 2024 keeps the charge and stores "032024" here; the next one of that month
  // finds the same value and gets 0. Writing it before the head is composed would cancel the
  // charge on the first invoice too.
  if ((k == 1 || k == 2) && c.parte.rows() > 0)
    l.cn.execute(QStringLiteral("UPDATE %1 SET MESERIBA = $2 WHERE CODICE = $1").arg(c.parti),
                 {codice, meseAnno(c.in.data.trimmed(), c.ditta)});
  // Applies to a customer's delivery note whose party has a carrier code. The carrier is looked up
  // among the suppliers, not in the customers' table.
  if (k == 3 && c.clienti && c.parte.rows() > 0 && num(c.parte.value(0, 2)) != 0) {
    const db::Result v = l.cn.execute(QStringLiteral("SELECT NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, PART_IVA, TELEFONO, ALBO FROM %1 "
                                                     "WHERE CODICE = $1")
                                          .arg(db::SafeName(c.ditta.nomeCatalogo(Db::Clienti).toLower() + QStringLiteral(".tbFornitori"))),
                                      {c.parte.value(0, 2)});
    if (v.rows() > 0) {
      // the carrier's three lines, as the carrier copy writes them
      const auto campo = [&](int i) { return v.value(0, i).isNull() ? QString() : v.text(0, i).trimmed(); };
      // The name is cut to 15 characters and the address to 25, so both share the first line.
      QString r1 = campo(0).left(15);
      if (!v.value(0, 1).isNull()) r1 += QStringLiteral("  ") + campo(1).left(25);
      // Postcode, town and province in brackets: 20100, Milano and MI give "20100 Milano (MI)". A
      // null part is left out together with its punctuation.
      QString r2 = campo(2);
      if (!v.value(0, 3).isNull()) r2 += QLatin1Char(' ') + campo(3).left(28);
      if (!v.value(0, 4).isNull()) r2 += QStringLiteral(" (") + campo(4) + QLatin1Char(')');
      // Each part brings its own leading spaces. When the first is absent the line starts with
      // blanks, which trimmed() removes before the cut to 80.
      QString r3;
      if (!vuoto(v.value(0, 5))) r3 = DizionMsg(1121, c.ditta) + QLatin1Char(' ') + campo(5);
      if (!vuoto(v.value(0, 6))) r3 += QStringLiteral("  ") + DizionMsg(1122, c.ditta) + QLatin1Char(' ') + campo(6);
      if (!vuoto(v.value(0, 7))) r3 += QStringLiteral("  ") + DizionMsg(1123, c.ditta) + QLatin1Char(' ') + campo(7);
      // Replaces the TRASPMEZZ that componi copied from the source, now that a carrier is known.
      t.SetValue(QStringLiteral("TRASPMEZZ"), DizionMsg(1320, c.ditta));
      t.SetValue(QStringLiteral("VETTORE1"), r1.trimmed().left(80));
      t.SetValue(QStringLiteral("VETTORE2"), r2.trimmed().left(80));
      t.SetValue(QStringLiteral("VETTORE3"), r3.trimmed().left(80));
      t.Update();
    }
  }
  return 0;
}

// A goods-received note invoiced unchanged: its rows copied as they stand, no stock moved.
int copiaRighe(Corsa& c, LavoroGenerazione& l) {
  // Copies in a single statement the columns both row tables share. NUMERO_DOC is left out because
  // the rows take the invoice's key, and sqz because the target must number its own rows; ORDER BY
  // SQZ keeps the note's order.
  const QString righeSrc = TabellaRigheDi(c.tabSrc), righeDst = l.tabellaRighe;
  const QSet<QString> a = colonneDi(l.cn, c.catSrc, righeSrc), b = colonneDi(l.cn, c.dst.catalogo, righeDst);
  QStringList comuni;
  for (const QString& x : a)
    if (b.contains(x) && x != QLatin1String("numero_doc") && x != QLatin1String("sqz")) comuni << x;
  // A QSet has no fixed order. Sorting gives the same statement text on each run, which the
  // statement reuse set up in EvasMov needs to recognise it.
  std::sort(comuni.begin(), comuni.end());
  QStringList cols;
  for (const QString& x : comuni) cols << db::SafeColumn(x);
  const qlonglong chiave = l.testa->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
  l.cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, %3) SELECT $1, %3 FROM %2 WHERE NUMERO_DOC = $2 ORDER BY SQZ")
                   .arg(tabellaDi(c.ditta, c.dst.catalogo, righeDst), tabellaDi(c.ditta, c.catSrc, righeSrc), cols.join(QStringLiteral(", "))),
               {chiave, c.in.numeroDoc});
  // the note's packages and weights go to the invoice's head
  double q = -3;
  Errore e;
  // A failure here is thrown, not returned, because a returned value is a message number that
  // refuses the run.
  if (AggiornaPesoTara(QStringLiteral("+"), *l.testa, l.testaSorgente, q, e) != 0) throw e.errore;
  if (l.testa->EditMode() != db::adEditNone) l.testa->Update();
  // The rows were inserted by SQL behind the open recordset, which has to be read again to contain
  // them.
  l.righe->Requery();
  return 0;
}

// A goods-received note's rows added to an existing job order, priced as DDTCComm
// prices them, inside the run's transaction; then the job order's totals.
int righeInCommessa(Corsa& c, LavoroGenerazione& l, EsitoDDTCComm& e) {
  IngressoDDTCComm d;
  d.modo = 101;
  d.annoCarico = c.ditta.AnnoSfx;
  d.numeroDocCarico = int(c.in.numeroDoc);
  // The year is whatever follows the first five characters of the job order table's name. It can
  // differ from annoCarico, the company's current year, when another year was chosen in the
  // dialog.
  d.anno = c.dst.tabella.mid(5);
  d.numeroDoc = int(l.testa->Value(QStringLiteral("NUMERO_DOC")).toLongLong());
  // A real error is thrown. A refusal is turned into a message number: 4 when the first message is
  // that one, otherwise 9994. value(0) yields an empty string on an empty list, so a refusal
  // without messages also ends as 9994. The messages themselves stay in e, which belongs to
  // EvasMov.
  if (DDTCComm(l.cn, c.ditta, d, e) != 0) {
    if (e.errore.presente()) throw e.errore.errore;
    return e.avvisi.value(0) == DizionMsg(4, c.ditta) ? 4 : 9994;
  }
  // the job order's totals follow after the rows, by the job orders' own rule
  l.righe->Requery();
  return 0;
}

// After the rows: the source's note and marks, an invoice's posting and schedule.
int dopoIlMovimento(Corsa& c, LavoroGenerazione& l) {
  const RichiestaEvasMov& in = c.in;
  db::Recordset& t = *l.testa;
  const int k = c.dst.codice;
  const QString src = tabellaDi(c.ditta, c.catSrc, c.tabSrc);
  QStringList set;
  // Parameter $1 is the source's key, so the columns start at $2. A note invoiced for the first
  // time gives "NOTE = $2, RUNDOC = $3, CNT = $4".
  QVariantList valori{in.numeroDoc};
  const auto metti = [&](const char* col, const QVariant& v) {
    valori << v;
    set << QStringLiteral("%1 = $%2").arg(QString::fromLatin1(col)).arg(valori.size());
  };
  // Rows added to an existing target leave the source's note as it is; the log entry goes with a
  // new document.
  if (l.nuova && c.etichetta != 0) {
    // the source's log of what it became, at most 50 characters: the oldest entry drops out
    const QString etichetta = c.maiuscola ? DizionMsg(c.etichetta, c.ditta).toUpper() : DizionMsg(c.etichetta, c.ditta);
    const db::Result n = l.cn.execute(QStringLiteral("SELECT NOTE FROM %1 WHERE NUMERO_DOC = $1").arg(src), {in.numeroDoc});
    const QString numero = t.Value(k == 101 ? QStringLiteral("NUMERO_DOC") : QStringLiteral("NUMERO")).toString();
    const QString serie = k == 101 ? QString() : serieDi(t);
    metti("NOTE", AccodaVoce(n.rows() > 0 ? n.text(0, 0) : QString(), etichetta + NumeroConSerie(numero, serie), 50));
  }
  // Outside the test on a new head, so the note counts as invoiced also when its rows joined an
  // existing invoice. RUNDOC is the flag that makes a later attempt on it stop with 67.
  if (in.modo == 1 && k == 2) {
    metti("RUNDOC", 1);
    metti("CNT", 1);
  }
  if (!set.isEmpty()) l.cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE NUMERO_DOC = $1").arg(src, set.join(QStringLiteral(", "))), valori);
  // a job order, new or with rows added, totalled as the job orders total themselves
  // (their estimate or actual costs), not as a plain document
  if (k == 101) in.totaliCommessa(l.cn, c.ditta, c.dst.tabella.mid(5), t);
  // Delivery notes and job orders end here; posting and payment schedule concern invoices.
  if (k != 1 && k != 2) return 0;
  ChiusuraFatturaEvas f;
  f.causale = k == 1 ? 1 : 2;
  // Posting needs both the company's setting and the request's consent.
  f.posta = c.ditta.CnfPNota && in.posta;
  f.nuova = l.nuova;
  f.scadenze = true;
  f.codice = k == 1 ? QStringLiteral("10") : QStringLiteral("11");
  // Purchases and sales have separate company settings for skipping this part.
  f.salta = k == 2 ? c.ditta.CnfNoScPgFr : c.ditta.CnfNoScPgCl;
  f.acquisti = k == 2 ? 2 : 0;
  f.righe = tabellaDi(c.ditta, c.dst.catalogo, l.tabellaRighe);
  f.chiave = t.Value(QStringLiteral("NUMERO_DOC")).toLongLong();
  return ChiudiFatturaEvas(l.cn, c.ditta, t, f, in.posta, l.avvisi);
}

// Records the message number and its text and returns -1, so a refusal can be written as one
// return statement. Messages gathered so far are replaced.
int rifiuta(const ContestoDitta& ditta, EsitoEvasMov& out, int m) {
  out.rifiuto = m;
  out.avvisi = QStringList{DizionMsg(m, ditta)};
  return -1;
}

}  // namespace

// Checks that the source may be fulfilled and works out its family, without writing anything.
// Returns 0, or -1 with the reason in out; famiglia stays 0 on a refusal.
int PreparaEvasMov(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasMov& in, int& famiglia, EsitoEvasMov& out) {
  famiglia = 0;
  const TipoDocumento* ts = TipoDocumentoDi(in.kindSorgente);
  if (!ts) return rifiuta(ditta, out, 5);
  // the flag of the head's own cause beside the head's copy of it
  const db::Result s = cn.execute(QStringLiteral("SELECT h.CNT, h.CODICE_CAUS, h.RUNDOC, h.TIPO_CAUS, h.CLFR_CAUS, c.CNT FROM %1 h LEFT JOIN %2 c "
                                                 "ON c.CODICE_CAUS = h.CODICE_CAUS WHERE h.NUMERO_DOC = $1")
                                      .arg(tabellaDi(ditta, ts->catalogo, TabellaTesta(*ts, ditta.AnnoSfx, in.libroSorgente)),
                                           db::SafeName(ditta.nomeCatalogo(Db::Varie).toLower() + QStringLiteral(".tbCausaliMg"))),
                                  {in.numeroDoc});
  if (s.rows() == 0) return rifiuta(ditta, out, 5);
  // A movement is fulfilled only when its cause has the inverse flag; a delivery
  // document when its cause has it or is the supplier's load. A delivery document's
  // head flag says it was made by a fulfilment, not what its cause allows: its cause
  // decides, the head's copy only when the cause is not in the table.
  const bool inverso = in.modo == 1 && !s.value(0, 5).isNull() ? vero(s.value(0, 5)) : vero(s.value(0, 0));
  // Cause 3 passes without the flag for a delivery document, not for a movement: with the flag at
  // 0 and cause 3, mode 1 goes on and mode 0 gets 87.
  if (!inverso && (in.modo == 0 || num(s.value(0, 1)) != 3)) return rifiuta(ditta, out, 87);
  // Tested after the cause, so a document failing both tests reports 87, not 67.
  if (vero(s.value(0, 2))) return rifiuta(ditta, out, 67);
  famiglia = FamigliaEvasMov(in.modo, s.text(0, 3), s.text(0, 4));
  out.famiglia = famiglia;
  return 0;
}

// Returns 0 on success, with the result in out, which is reset first. The cheap refusals come
// before anything is written. Then code 4, code 0 and an existing target 100 each take their own
// way out, and the remaining targets go through GeneraDocumento with the callbacks above.
int EvasMov(db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasMov& in, EsitoEvasMov& out) {
  out = EsitoEvasMov{};
  Sezione sect(QStringLiteral("Sect. EvasMov()"), out.errore);
  return sect.run([&] {
    // the same statements document after document: each parsed and planned once a connection
    db::ReusedStatements reuse(cn);
    int famiglia = 0;
    if (PreparaEvasMov(cn, ditta, in, famiglia, out) != 0) return -1;
    const TipoDocumento* ts = TipoDocumentoDi(in.kindSorgente);
    Corsa c{ditta, in, famiglia, DestinazioneEvasMovDi(famiglia, in.opzione, ditta, in.libro)};
    if (c.dst.codice == 101 && !in.annoCommessa.trimmed().isEmpty()) {
      // the job orders of the year chosen in the dialog
      const QString anno = in.annoCommessa.trimmed().right(2);
      if (anno.size() != 2 || !anno.at(0).isDigit() || !anno.at(1).isDigit()) return rifiuta(ditta, out, 9994);
      c.dst.tabella = TabellaTesta(*TipoDocumentoDi(3000), anno);
    }
    out.famiglia = famiglia;
    out.destinazione = c.dst;
    c.catSrc = ts->catalogo;
    c.tabSrc = TabellaTesta(*ts, ditta.AnnoSfx, in.libroSorgente);
    if (c.dst.codice == -1 || !c.dst.disponibile) return rifiuta(ditta, out, 9994);
    // dopoIlMovimento calls this function without testing it. Refusing here avoids calling an
    // empty one after the rows have been written.
    if (c.dst.codice == 101 && !in.totaliCommessa) return rifiuta(ditta, out, 9659);
    // The counter-movement makes a head of its own, so adding to an existing document makes no
    // sense for it.
    if (c.dst.codice == 0 && in.esistente) return rifiuta(ditta, out, 205);
    if (in.data.trimmed().isEmpty()) return rifiuta(ditta, out, 509);
    const db::Result s = cn.execute(QStringLiteral("SELECT CLFR_CAUS, TIPO_CAUS, CODICE_CF FROM %1 WHERE NUMERO_DOC = $1")
                                        .arg(tabellaDi(ditta, c.catSrc, c.tabSrc)),
                                    {in.numeroDoc});
    // a customer's document is never invoiced as a purchase: the supplier of its code is another party
    if (c.dst.codice == 2 && testo(s.value(0, 0)) == QLatin1String("C")) return rifiuta(ditta, out, 206);
    if (c.dst.codice == 4) {
      // the goods-received note's net prices into the stock's costs
      IngressoDDTMAGAZ m;
      // No document is generated on this path. The question, messages and return value of DDTMAGAZ
      // are passed on as they are, and the answers come in through risposte.
      m.anno = ditta.AnnoSfx;
      m.numeroDoc = int(in.numeroDoc);
      m.risposte = in.risposte;
      EsitoDDTMAGAZ e;
      const int r = DDTMAGAZ(cn, ditta, m, e);
      out.domanda = e.domanda;
      out.testoDomanda = e.testoDomanda;
      out.avvisi = e.avvisi;
      if (e.errore.presente()) out.errore = e.errore;
      return r;
    }
    RichiestaGenerazione r;
    r.tabellaSorgente = c.tabSrc;
    r.numeroSorgente = int(in.numeroDoc);
    r.chiamante = in.chiamante;
    r.catalogoDocumenti = NomeCatalogoDitta(c.ditta, c.catSrc);
    r.righeNota = in.note;
    r.log = in.log;
    r.titoloLog = in.chiamante;
    r.risposte = in.risposte;
    EsitoGenerazione& g = out.generazione;
    // Brings the engine's outcome into out. Any non-zero result becomes -1 together with the
    // refusal and the open question; on success the messages of the engine and of its stock step
    // are joined.
    const auto esito = [&](int e) {
      if (e != 0) {
        out.rifiuto = g.rifiuto;
        out.avvisi = g.movinvv.avvisi;
        out.domanda = g.movinvv.domanda;
        out.testoDomanda = g.movinvv.testoDomanda;
        if (g.errore.presente()) out.errore = g.errore;
        return -1;
      }
      out.numero = g.numero;
      out.numeroDoc = g.numeroDoc;
      out.avvisi = g.avvisi + g.movinvv.avvisi;
      return 0;
    };
    if (c.dst.codice == 0) {
      // the counter-movement: the stock engine makes its head, posts and marks the source, and says 43 itself
      r.modo = 1;
      // Source and target are the same table. The callbacks are not set on this path, so none of
      // the head rules above apply to a counter-movement.
      r.tabellaDestinazione = c.tabSrc;
      r.codice = famiglia == 0 ? QString() : QStringLiteral("2");
      return esito(GeneraDocumento(cn, ditta, r, g));
    }
    const int k = c.dst.codice;
    // Decides the party table and several customer rules in the callbacks. Code 3 alone is not
    // enough: in family 36 it is a supplier's load, in families 35 and 292 a customer's delivery
    // note.
    c.clienti = !(k == 2 || (k == 3 && famiglia == 36));
    c.parti = db::SafeName(ditta.nomeCatalogo(Db::Clienti).toLower() + (c.clienti ? QStringLiteral(".tbClienti") : QStringLiteral(".tbFornitori")));
    c.documento = k == 1 ? QStringLiteral("10") : k == 2 ? QStringLiteral("11") : famiglia == 36 ? QStringLiteral("C") : QStringLiteral("S");
    const QString dst = tabellaDi(ditta, c.dst.catalogo, c.dst.tabella);
    if (in.esistente) {
      db::Result e;
      // a job order is named by its key, the others by their number
      const bool perChiave = k == 101;
      // Without a usable number the latest document is taken, by the same order componi uses to
      // find it.
      if (in.ultimo || in.numeroEsistente <= 0) {
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 ORDER BY %2 LIMIT 1")
                           .arg(dst, perChiave ? QStringLiteral("NUMERO_DOC DESC") : QStringLiteral("NUMERO DESC, NUMEROBIS DESC NULLS LAST")));
      } else {
        // A null or blank-padded series matches an empty request. If several documents share
        // number and series, the one with the highest key is taken.
        e = cn.execute(QStringLiteral("SELECT NUMERO_DOC FROM %1 WHERE %2 = $1 AND COALESCE(RTRIM(NUMEROBIS), '') = $2 "
                                      "ORDER BY NUMERO_DOC DESC LIMIT 1")
                           .arg(dst, perChiave ? QStringLiteral("NUMERO_DOC") : QStringLiteral("NUMERO")),
                       {qlonglong(in.numeroEsistente), in.bisEsistente.trimmed()});
      }
      if (e.rows() == 0) return rifiuta(ditta, out, 206);
      r.destinazioneEsistente = e.value(0, 0).toLongLong();
      if (k == 100) {
        // the goods-received note's rows priced into the existing sales delivery note
        const db::Result h = cn.execute(QStringLiteral("SELECT CODICE_CF, RUNDOC FROM %1 WHERE NUMERO_DOC = $1").arg(dst), {r.destinazioneEsistente});
        // The same rule primaDelMovimento applies to an invoiced target. It is repeated here
        // because this path never reaches GeneraDocumento or its callbacks.
        if (h.rows() == 0 || vero(h.value(0, 1))) return rifiuta(ditta, out, 206);
        IngressoDDTCComm d;
        d.modo = 100;
        d.annoCarico = ditta.AnnoSfx;
        d.numeroDocCarico = int(in.numeroDoc);
        d.anno = ditta.AnnoSfx;
        d.libro = in.libro.trimmed() == QLatin1String("1") ? QString() : in.libro.trimmed();
        d.numeroDoc = int(r.destinazioneEsistente);
        EsitoDDTCComm de;
        if (DDTCComm(cn, ditta, d, de) != 0) {
          out.avvisi = de.avvisi;
          if (de.errore.presente()) out.errore = de.errore;
          return -1;
        }
        out.numeroDoc = r.destinazioneEsistente;
        // The target was found by its key, so the number shown to the user has to be read from its
        // head.
        out.numero = cn.execute(QStringLiteral("SELECT NUMERO FROM %1 WHERE NUMERO_DOC = $1").arg(dst), {r.destinazioneEsistente}).value(0, 0).toLongLong();
        out.avvisi = de.avvisi;
        out.chiusura = DizionMsg(43, ditta) + QStringLiteral("\n\n") + DizionMsg(970, ditta) + QString::number(out.numero) + QLatin1Char(']');
        return 0;
      }
    }
    r.tabellaDestinazione = c.dst.tabella;
    r.catalogoDestinazione = NomeCatalogoDitta(c.ditta, c.dst.catalogo);
    r.modo = k == 100 ? 100 : k == 101 ? 101 : 3;
    // The first two digits of the kind: 11 stays "11", 8 stays "8", and 3000 becomes "30".
    r.codice = QString::number(c.dst.kind).left(2);
    r.testa = {{QStringLiteral("DATA"), in.data}};
    // Must be loaded before the engine runs: componi drops each column that is not in this set.
    c.colonne = colonneDi(cn, c.dst.catalogo, c.dst.tabella);
    if (k < 100) {
      // Suppliers get three nulls in place of the customers' columns, so positions 3 to 5 can be
      // read whichever table is used.
      const QString extra = c.clienti ? QStringLiteral(", CODICE_AG, CODICE_AG1, ULTVEND") : QStringLiteral(", NULL, NULL, NULL");
      c.parte = cn.execute(QStringLiteral("SELECT RBCUMUL, MESERIBA, CODVETT%1 FROM %2 WHERE CODICE = $1").arg(extra, c.parti),
                           {qlonglong(num(s.value(0, 2)))});
      // The customer is passed on when ULTVEND is set, which is never the case for a supplier
      // because position 5 is null there.
      if (c.parte.rows() > 0 && vero(c.parte.value(0, 5))) r.cliente = s.value(0, 2);
    }
    // The callbacks capture c by reference. This holds because GeneraDocumento is called below,
    // while c is still in scope.
    r.componi = [&](LavoroGenerazione& l, QVariantMap& t) { return componi(c, l, t); };
    r.primaDelMovimento = [&](LavoroGenerazione& l) { return primaDelMovimento(c, l); };
    if (in.modo == 1 && k == 2) r.alPostoDelMovimento = [&](LavoroGenerazione& l) { return copiaRighe(c, l); };
    // Declared out here so that its messages are still available once the callback has returned
    // and the run has been refused.
    EsitoDDTCComm righeCommessa;
    if (k == 101 && r.destinazioneEsistente != 0)
      r.alPostoDelMovimento = [&](LavoroGenerazione& l) { return righeInCommessa(c, l, righeCommessa); };
    r.dopoIlMovimento = [&](LavoroGenerazione& l) { return dopoIlMovimento(c, l); };
    if (esito(GeneraDocumento(cn, ditta, r, g)) != 0) {
      // what the rows' copy refused the run with is its own message
      if (righeCommessa.rifiuto && !righeCommessa.avvisi.isEmpty()) out.avvisi = righeCommessa.avvisi;
      return -1;
    }
    // a job order is told by its key
    const qlonglong numero = k == 101 ? qlonglong(g.numeroDoc) : qlonglong(g.numero);
    out.chiusura = DizionMsg(43, ditta) + QStringLiteral("\n\n") + DizionMsg(970, ditta) + QString::number(numero) + QLatin1Char(']');
    return 0;
  });
}

// Returns 0 or the number of the refusal message; unlike PreparaEvasMov it fills no result. A
// delivery note of kind 12 must be addressed to a supplier, while other kinds just have to exist.
int PreparaContoLav(db::Connection& cn, const ContestoDitta& ditta, const RichiestaContoLav& in) {
  const TipoDocumento* ts = TipoDocumentoDi(in.kindSorgente);
  if (!ts) return 5;
  const db::Result s = cn.execute(QStringLiteral("SELECT CLFR_CAUS FROM %1 WHERE NUMERO_DOC = $1")
                                      .arg(tabellaDi(ditta, ts->catalogo, TabellaTesta(*ts, ditta.AnnoSfx, in.libroSorgente))),
                                  {in.numeroDoc});
  if (s.rows() == 0) return 5;
  if (in.kindSorgente == 12 && testo(s.value(0, 0)) != QLatin1String("F")) return 87;
  return 0;
}

void BloccaLottoCarico(db::Connection& cn, const ContestoDitta& ditta, const QString& lotto, const QString& data) {
  // Keyed like the load rows' own locks, by the company's table, on a key no load's
  // code can take.
  AttendiBlocco(cn, db::CheckedCatalog(ditta.nomeCatalogo(Db::Articoli)) + QStringLiteral(".tbCarP"),
                QStringLiteral("lotto|") + lotto.trimmed() + QLatin1Char('|') + data.trimmed());
}

// Option 1 opens a load lot from a goods-received note, option 2 a supplier order. Both write a
// head without rows in one transaction. Any other option returns 0 and writes nothing.
int EvasContoLav(db::Connection& cn, const ContestoDitta& ditta, const RichiestaContoLav& in, EsitoContoLav& out) {
  out = EsitoContoLav{};
  Sezione sect(QStringLiteral("Sect. EvasContoLav()"), out.errore);
  return sect.run([&] {
    if (const int m = PreparaContoLav(cn, ditta, in); m != 0) {
      out.rifiuto = m;
      return -1;
    }
    if (in.opzione != 1 && in.opzione != 2) return 0;
    if (in.opzione == 1 && in.kindSorgente != 8) {
      out.rifiuto = 9994;
      return -1;
    }
    if (in.data.trimmed().isEmpty()) {
      out.rifiuto = 509;
      return -1;
    }
    const TipoDocumento* ts = TipoDocumentoDi(in.kindSorgente);
    const QString src = tabellaDi(ditta, ts->catalogo, TabellaTesta(*ts, ditta.AnnoSfx, in.libroSorgente));
    db::Transaction tx(cn);
    db::Recordset s;
    s.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(src), {in.numeroDoc}, cn);
    s.MoveFirst();
    // Refusal 99 is for a source lacking a field that the new record is built on.
    const auto manca = [&] {
      out.rifiuto = 99;
      return -1;
    };
    if (in.opzione == 1) {
      // The supplier's document number becomes the lot, so a lot cannot be opened without it.
      if (vuoto(s.Value(QStringLiteral("FATTFORN"))) || num(s.Value(QStringLiteral("CODICE_CF"))) == 0) return manca();
      const QString carichi = db::SafeName(ditta.nomeCatalogo(Db::Articoli).toLower() + QStringLiteral(".tbCarP"));
      const QString lotto = s.Value(QStringLiteral("FATTFORN")).toString().trimmed();
      // The lock comes before the search. Two runs on the same lot and date then take turns, and
      // the second finds the first one's record and stops with 1181 instead of opening the lot
      // twice.
      BloccaLottoCarico(cn, ditta, lotto, s.Value(QStringLiteral("DATA")).toString());
      if (cn.execute(QStringLiteral("SELECT 1 FROM %1 WHERE LOTTO = $1 AND LOTTODATA = $2 LIMIT 1").arg(carichi), {lotto, s.Value(QStringLiteral("DATA"))})
              .rows() > 0) {
        out.rifiuto = 1181;
        return -1;
      }
      QString t, tc;
      int codice = 0;
      const QString evaso = TestoCodificato(ditta, 12, t, tc, codice);
      // $4 fills the load date and the three further dates with the request's date. The lot takes
      // its date from the source document, not from the request.
      out.chiave = cn.execute(QStringLiteral("INSERT INTO %1 (DEPOSITO, EVASO, NOTE, DATACAR, DATA1, DATA2, DATA3, DISIMPEGN, LOTTO, LOTTODATA, TST1) "
                                             "VALUES ($1, $2, $3, $4, $4, $4, $4, 0, $5, $6, $7) RETURNING CODICE")
                                  .arg(carichi),
                              {s.Value(QStringLiteral("DEPOSITO")).isNull() ? QVariant(0) : s.Value(QStringLiteral("DEPOSITO")), evaso,
                               s.Value(QStringLiteral("NOTE")), in.data, s.Value(QStringLiteral("FATTFORN")), s.Value(QStringLiteral("DATA")),
                               s.Value(QStringLiteral("NOMIN_CF")).toString().left(20)})
                       .value(0, 0)
                       .toLongLong();
      tx.commit();
      return 0;
    }
    if (num(s.Value(QStringLiteral("CODICE_CF"))) == 0) return manca();
    // The true passed to set_config below limits the search path to this transaction, so the
    // connection goes back to its own path afterwards.
    const QString ordini = tabellaDi(ditta, QStringLiteral("MOVIMENT"), QStringLiteral("tbMovOF"));
    // the order's number is its key, under the numbering lock (which finds the table by its plain name)
    cn.execute(QStringLiteral("SELECT set_config('search_path', $1, true)"),
               {db::CheckedCatalog(ditta.nomeCatalogo(Db::Moviment)) + QStringLiteral(",morvo,public")});
    QString table = QStringLiteral("tbMovOF"), key = QStringLiteral("NUMERO_DOC"), series;
    bool collpes = false;
    QVariant date = in.data;
    int gap = 0, seriesMode = 0;
    const long numero = NumeroSeguente(ditta, ditta.catalogo(Db::Moviment).info(), table, key, series, collpes, date, gap, seriesMode, &cn);
    // Read after the number is assigned, so the series and COLLPES come from the latest order as
    // it stands under the numbering lock.
    const db::Result ultimo = cn.execute(QStringLiteral("SELECT NUMEROBIS, COLLPES FROM %1 ORDER BY NUMERO_DOC DESC LIMIT 1").arg(ordini));
    const db::Result causa = cn.execute(QStringLiteral("SELECT DESC_CAUS, TIPOLOGIA, CLIENT_FORN, CNT FROM %1 WHERE CODICE_CAUS = 9")
                                            .arg(db::SafeName(ditta.nomeCatalogo(Db::Varie).toLower() + QStringLiteral(".tbCausaliMg"))));
    const QSet<QString> colonne = colonneDi(cn, QStringLiteral("MOVIMENT"), QStringLiteral("tbMovOF"));
    QStringList nomi;
    QVariantList valori;
    const auto metti = [&](const QString& c, const QVariant& v) {
      // The first value given to a column wins here, the reverse of componi, because PostgreSQL
      // rejects an INSERT naming a column twice. Values that must prevail therefore have to come
      // before the copied lists.
      if (!colonne.contains(c.toLower()) || nomi.contains(c)) return;
      nomi << c;
      valori << v;
    };
    const auto copia = [&](std::initializer_list<const char*> cols) {
      for (const char* n : cols) {
        const QString c = QString::fromLatin1(n);
        if (s.HasField(c)) metti(c, s.Value(c));
      }
    };
    metti(QStringLiteral("NUMERO"), QString::number(numero));
    metti(QStringLiteral("NUMEROBIS"), ultimo.rows() > 0 ? ultimo.value(0, 0) : QVariant());
    metti(QStringLiteral("DATA"), in.data);
    metti(QStringLiteral("DATACONS"), in.data);
    metti(QStringLiteral("CODICE_CAUS"), 9);
    // If cause 9 is not in the table, the order still gets type X and subject F, but no
    // description or CNT.
    if (causa.rows() > 0) {
      metti(QStringLiteral("DESC_CAUS"), causa.value(0, 0));
      metti(QStringLiteral("TIPO_CAUS"), causa.value(0, 1));
      metti(QStringLiteral("CLFR_CAUS"), causa.value(0, 2));
      metti(QStringLiteral("CNT"), causa.value(0, 3));
    } else {
      metti(QStringLiteral("TIPO_CAUS"), QStringLiteral("X"));
      metti(QStringLiteral("CLFR_CAUS"), QStringLiteral("F"));
    }
    for (const QString& suf : {QString(), QStringLiteral("1")})
      for (const char* n : {"CODICE_CF", "NOMIN_CF", "INDIRIZ_CF", "LOCALIT_CF", "PROVINC_CF", "CAP_CF", "PARTIVA_CF"}) {
        const QString c = QString::fromLatin1(n) + suf;
        if (s.HasField(c)) metti(c, s.Value(c));
      }
    copia({"SEDEAMM", "SEDEALTRA", "SCONTO", "SCONTO1", "ALIQIVA", "PERC_IVA", "PERC_IND"});
    // The order starts without rows, so its totals are zero and are not copied from the source.
    for (const char* z : {"TOTACQ", "TOTXXX1", "TOTIVA", "TOTXXX", "TOTIND"}) metti(QString::fromLatin1(z), 0);
    copia({"BOLLI", "PREZZ_LIST", "ALIQCOD", "VALUTA", "CAMBIO", "NUMDEC", "COLLPES1"});
    // Adds the source's count to that of the latest order: 12 and 3 give 15. A null, or an empty
    // table, counts as 0.
    metti(QStringLiteral("COLLPES"), (ultimo.rows() > 0 ? num(ultimo.value(0, 1)) : 0.0) + num(s.Value(QStringLiteral("COLLPES"))));
    if (num(s.Value(QStringLiteral("DEPOSITO"))) > 0) metti(QStringLiteral("DEPOSITO"), s.Value(QStringLiteral("DEPOSITO")));
    copia({"INCASSO", "RESA", "SPEDIZIONE", "PORTO", "CODICE_MRC", "GRUPPO_MRC", "VARIE", "SPEDIZ", "IMBALLO", "RIFERIM", "FORZALIQ",
           "ESTERO", "GESTPART", "VAR1", "ABI", "CAB", "BANCAINC", "CEE", "ACCONTO", "ABBUONO", "LINGUART"});
    metti(QStringLiteral("CODICE_PAG"), s.Value(QStringLiteral("CODICE_PAG")).isNull() ? QVariant(0) : s.Value(QStringLiteral("CODICE_PAG")));
    copia({"TIPO", "PCPART"});
    metti(QStringLiteral("NOTE"), DizionMsg(1332, ditta).mid(1) + NumeroConSerie(s.Value(QStringLiteral("NUMERO")).toString(), serieDi(s)));
    QStringList segni;
    // nomi and valori grow together in metti, so the n-th marker always belongs to the n-th
    // column.
    for (int i = 1; i <= valori.size(); ++i) segni << QStringLiteral("$%1").arg(i);
    QStringList cols;
    for (const QString& n : nomi) cols << db::SafeColumn(n);
    out.chiave = cn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC")
                                .arg(ordini, cols.join(QStringLiteral(", ")), segni.join(QStringLiteral(", "))),
                            valori)
                     .value(0, 0)
                     .toLongLong();
    out.numero = numero;
    tx.commit();
    return 0;
  });
}

// Returns how many movements were marked, or -1 on an error. Dates that do not parse or a negative
// deposit mark nothing and return 0, as does a range whose start is after its end.
int MarcaGiornaleMov(db::Connection& cn, const ContestoDitta& ditta, const QString& dal, const QString& al, int deposito, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. MarcaGiornaleMov()"), errore);
  int marcati = 0;
  if (sect.run([&] {
        const QDate da = data(dal, ditta), a = data(al, ditta);
        if (!da.isValid() || !a.isValid() || deposito < 0) return 0;
        const QString tab = tabellaDi(ditta, QStringLiteral("MOVIMENT"), QStringLiteral("tbMov") + ditta.AnnoSfx);
        db::Transaction tx(cn);
        // Both end dates are included, and a null deposit counts as deposit 0. SKIP LOCKED passes
        // over movements another transaction is holding instead of waiting, so the count can be
        // lower than the number in the range. Movements already marked are counted again.
        marcati = cn.execute(QStringLiteral("WITH m AS (SELECT NUMERO_DOC FROM %1 WHERE morvo.data_iso(DATA, 0) BETWEEN $1 AND $2 AND "
                                            "COALESCE(DEPOSITO, 0) = $3 FOR UPDATE SKIP LOCKED) "
                                            "UPDATE %1 t SET STMPMGFS = 1 FROM m WHERE t.NUMERO_DOC = m.NUMERO_DOC")
                                 .arg(tab),
                             {da, a, deposito})
                      .affected();
        tx.commit();
        return 0;
      }) != 0)
    return -1;
  return marcati;
}

QStringList RigaAziendaStampa(db::Connection& cn, const ContestoDitta& ditta) {
  const db::Result c = cn.execute(QStringLiteral("SELECT NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, PART_IVA FROM %1 LIMIT 1")
                                      .arg(db::SafeName(ditta.nomeCatalogo(Db::Anni).toLower() + QStringLiteral(".tbConf"))));
  QStringList r;
  // The list has six entries even when the table is empty or a value is null, so the caller can
  // read it by position, from 0 for NOMINATIVO to 5 for PART_IVA.
  for (int i = 0; i < 6; ++i) r << (c.rows() > 0 && !c.value(0, i).isNull() ? c.text(0, i).trimmed() : QString());
  return r;
}
