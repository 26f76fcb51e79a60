/*
 * Builds the parametrised SELECTs that list order rows joined to their headers, for customer (OC)
 * and supplier (OF) orders, and loads picking files into those rows' quantities. Reading and
 * posting are separate: LeggiPicking turns lines into checked RigaPicking values and refuses a bad
 * file whole, while ApplicaPicking spreads those values over the open rows in one transaction. The
 * two meet through a callback, so rows can go to a list, to nobody (a pure check) or straight to
 * the server without the file being held in memory. LeggiFilePicking checks a file;
 * PercorsoFilePicking reopens it when the posting asks for its rows.
 */
#include "warehouse/engine/MdScadOrd.h"

#include <QHash>
#include <QStringList>
#include <cmath>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdTesti.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// The data field of each grid column, in the grid's order.
const char* const kCampi[] = {"CODICE1", "CODICE",      "DESCRIZION", "UNITA_MIS1", "QUANTITA2", "QUANTITA",
                              "QUANTITA1", "QTA_SCARTOT", "QTA_RESO",   "DATACONS",   "STATOLAV",  "NOTE",
                              "X_CODICE_CF", "VAR",       "VAR1",       "NUMERO",     "NUMERO_DOC", "DATA",
                              "NOMIN_CF",  "RIFERIM",     "RIFVSOFF",   "RIFVSDDT"};
// Taken from the array, so a field added to kCampi widens the range by itself; the column numbers
// written out in ColonnaOrdinabileScad and QueryScadOrd are positions in kCampi and must be moved
// by hand.
constexpr int kColonne = int(sizeof(kCampi) / sizeof(kCampi[0]));

// Adds a value to the referenced list and returns its placeholder, so a condition and its value
// are written together. A call whose result is not put in the SQL would leave a value that no
// placeholder uses.
class Parametri {
 public:
  explicit Parametri(QVariantList& p) : p_(p) {}
  QString operator()(const QVariant& v) { return AggiungiParametro(p_, v); }

 private:
  QVariantList& p_;
};

}  // namespace

QString SuffissoScad(int ocof) { return ocof == 1 ? QStringLiteral("OF") : QStringLiteral("OC"); }

// Gives the customer-order column that holds the quantity of a mode. QueryScadOrd does not ask it
// for supplier orders, whose column list has neither QUANTITA3 nor QTA_SCAR.
QString CampoQtaScad(ModoScad modo) {
  switch (modo) {
    case ModoScad::Commessa: return QStringLiteral("QUANTITA3");
    case ModoScad::DdtScarico: return QStringLiteral("QTA_SCAR");
    default: return QStringLiteral("QUANTITA1");
  }
}

// Names found in both tables are qualified, and the row's own NUMERO and, for customer orders,
// CODICE_CF get an X_ alias: the header's columns keep the plain names, so a bare name in ORDER BY
// matches one output column.
QString ColonneScad(int ocof) {
  if (ocof == 1)
    return QStringLiteral(
        "CODICE1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,"
        " tbMovvOF.DATACONS, tbMovvOF.NOTE, VAR, tbMovvOF.VAR1,"
        " tbMovOF.NUMERO, tbMovOF.NUMERO_DOC, tbMovOF.DATA, tbMovOF.CODICE_CF, NOMIN_CF, RIFERIM, RIFVSOFF, RIFVSDDT,"
        " RUN, DEPOSITO, PREZZ_SCONT, tbMovvOF.NUMERO AS X_NUMERO, CODDS, CODDSSP, CODDSVR");
  return QStringLiteral(
      "CODICE1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, QUANTITA3,"
      " QTA_SCAR, QTA_SCARTOT, QTA_RESO,"
      " tbMovvOC.DATACONS, STATOLAV, tbMovvOC.NOTE, tbMovvOC.CODICE_CF AS X_CODICE_CF, VAR, tbMovvOC.VAR1,"
      " tbMovOC.NUMERO, tbMovOC.NUMERO_DOC, tbMovOC.DATA, tbMovOC.CODICE_CF, NOMIN_CF, RIFERIM, RIFVSOFF, RIFVSDDT,"
      " RUN, DEPOSITO, PREZZ_SCONT, tbMovvOC.NUMERO AS X_NUMERO, CODDS, CODDSSP, CODDSVR");
}

// Refuses columns 3 to 8, the unit of measure and the quantities, and any number outside the grid.
bool ColonnaOrdinabileScad(int colonna) { return colonna >= 0 && colonna < kColonne && !(colonna >= 3 && colonna <= 8); }

// Collects conditions in `w` and values in `out.params` side by side, then joins them with AND; a
// filter left blank or at zero adds nothing. `ordine` and `campoOrd` may be null when the caller
// does not need them.
CondizioneSql QueryScadOrd(const ContestoDitta& ditta, const FiltriScad& f, QString* ordine, QString* campoOrd) {
  const QString s = SuffissoScad(f.ocof);
  const QString testa = QStringLiteral("tbMov") + s, righe = QStringLiteral("tbMovv") + s;
  const QString q = f.ocof == 1 ? QStringLiteral("QUANTITA1") : CampoQtaScad(f.modo);
  CondizioneSql out;
  Parametri p(out.params);

  // The closing part of every sort: a chosen column is put in front of it, so rows equal on that
  // column still come in a fixed order, down to SQZ.
  QString order = QStringLiteral("DEPOSITO, NOMIN_CF, CODICE_PAG, %1.NUMERO_DOC, SQZ").arg(testa);
  QString campo;
  const int c = f.colonna;
  // The dates are stored in the company's style, so they are sorted through data_iso. Inside a
  // function call ORDER BY sees table columns and not output names, hence the qualified name.
  // Column 9 on customer orders gives "morvo.data_iso(tbMovvOC.DATACONS, style), DEPOSITO, ...".
  if (c == 9 || c == 17) {
    const QString col = c == 9 ? righe + QStringLiteral(".DATACONS") : testa + QStringLiteral(".DATA");
    order = QStringLiteral("morvo.data_iso(%1, %2), ").arg(col).arg(ditta.StileData) + order;
  } else if (c >= 0 && c < kColonne && (c <= 2 || (c >= 10 && c != 14 && c != 16 && c != 17 && c != 18))) {
    // A bare name is enough here because ORDER BY looks at the output columns first; X_CODICE_CF
    // exists only as such an alias.
    const QString field = QString::fromLatin1(kCampi[c]);
    order = field + QStringLiteral(", ") + order;
    // the mode-3 documents keep the rows in the order of the text columns the user sorted by
    if (f.modo == ModoScad::DdtScarico && (c <= 2 || c == 10 || c == 11)) campo = field;
  }

  QStringList w;
  // Holds for every row state, so excluded rows stay out of the "Evase" list too.
  w << QStringLiteral("%1.ESCL = 0").arg(righe);
  // "Evase" lists the fulfilled rows: the open-row condition gives way to it
  if (f.statoRighe != StatoRigheScad::Evase) w << QStringLiteral("%1.RUN = 0").arg(righe);
  // One or the other, not both: with `ordiniEvasi` the list holds just the fulfilled documents,
  // without it just the open ones.
  w << QStringLiteral("%1.RUNDOC = %2").arg(testa).arg(f.ordiniEvasi ? 1 : 0);
  if (!f.cnc.trimmed().isEmpty()) w << QStringLiteral("CNC = ") + p(f.cnc.trimmed());
  if (f.ocof == 0 && !f.statoLav.trimmed().isEmpty()) w << QStringLiteral("STATOLAV = ") + p(f.statoLav.trimmed());
  switch (f.statoRighe) {
    case StatoRigheScad::Aperte: w << QStringLiteral("(RUN = 0 AND %1.ESCL = 0)").arg(righe); break;
    case StatoRigheScad::Evase: w << QStringLiteral("RUN = 1"); break;
    case StatoRigheScad::DaEvadere:
      // The quantity tested follows the mode: customer orders in Commessa need QUANTITA3 above
      // zero, supplier orders QUANTITA1 in any mode. COALESCE makes an empty quantity count as
      // zero.
      w << QStringLiteral("(RUN = 0 AND %1.ESCL = 0)").arg(righe) << QStringLiteral("COALESCE(%1, 0) > 0").arg(q);
      break;
    default: break;
  }
  if (f.soloArticoli) w << QStringLiteral("%1.NUMERO > 0").arg(righe);
  if (!f.gruppo.trimmed().isEmpty()) w << QStringLiteral("%1.GRUPPO_MRC = ").arg(testa) + p(f.gruppo.trimmed());
  // Adds a "begins with" condition, or none for blank text. The "%" is appended after
  // InizioLetterale has handled the typed text, so it remains the pattern's own wildcard.
  const auto inizia = [&](const QString& col, const QString& testo) {
    if (!testo.trimmed().isEmpty()) w << ComeRicerca(col, p(InizioLetterale(testo.trimmed()) + QLatin1Char('%')));
  };
  inizia(righe + QStringLiteral(".CODICE1"), f.codicePadre);
  // The whole code must match here, unlike `cercaCodice` further down, which takes a beginning;
  // when both are filled a row must meet both.
  if (!f.codice.trimmed().isEmpty()) w << UgualeRicerca(righe + QStringLiteral(".CODICE"), p(f.codice.trimmed()));
  inizia(righe + QStringLiteral(".VAR"), f.variante);
  inizia(righe + QStringLiteral(".VAR1"), f.variante1);
  // With `altreSedi` the party number only switches the filter on: the comparison is then on the
  // header's NOMIN_CF1 with `nomeSede`, not on the code.
  if (f.parte > 0) {
    if (f.altreSedi)
      w << QStringLiteral("%1.NOMIN_CF1 = ").arg(testa) + p(f.nomeSede);
    else
      w << QStringLiteral("%1.CODICE_CF = ").arg(testa) + p(qlonglong(f.parte));
  }
  // Also tests the header's party, not the row's. Together with `parte` both conditions apply, so
  // two different codes give an empty list.
  if (f.parteRiga > 0) w << QStringLiteral("%1.CODICE_CF = ").arg(testa) + p(qlonglong(f.parteRiga));
  // This one reads CODICE_CF of the row, which on customer orders is a different value from the
  // header's party.
  if (f.ocof == 0 && f.fornitore > 0 && f.modo != ModoScad::DdtScarico)
    w << QStringLiteral("%1.CODICE_CF = ").arg(righe) + p(qlonglong(f.fornitore));
  // Both dates are needed; one alone does not filter. BETWEEN takes in both end days, and a row
  // whose delivery date converts to NULL drops out.
  if (f.dal.isValid() && f.al.isValid()) {
    const QString a = p(f.dal), b = p(f.al);
    w << QStringLiteral("morvo.data_iso(%1.DATACONS, %2) BETWEEN CAST(%3 AS date) AND CAST(%4 AS date)")
             .arg(righe)
             .arg(ditta.StileData)
             .arg(a, b);
  }
  inizia(righe + QStringLiteral(".CODICE"), f.cercaCodice);
  inizia(righe + QStringLiteral(".DESCRIZION"), f.cercaDescrizione);
  inizia(testa + QStringLiteral(".RIFERIM"), f.cercaRiferimento);
  inizia(testa + QStringLiteral(".NUMERO"), f.cercaNumero);
  if (f.cercaNumeroDoc > 0) w << QStringLiteral("%1.NUMERO_DOC = ").arg(testa) + p(qlonglong(f.cercaNumeroDoc));

  // the rows' key goes with the list, for the tools that change its rows
  out.sql = QStringLiteral("SELECT %1, %2.SQZ FROM %2 INNER JOIN %3 ON %2.NUMERO_DOC = %3.NUMERO_DOC WHERE %4 ORDER BY %5")
                .arg(ColonneScad(f.ocof), righe, testa, w.join(QStringLiteral(" AND ")), order);
  if (ordine) *ordine = order;
  // Stays empty unless the mode is DdtScarico and the sort is on column 0, 1, 2, 10 or 11.
  if (campoOrd) *campoOrd = campo;
  return out;
}

// WHERE false returns the columns with no rows, so a grid can be set up before any search. The SQZ
// that QueryScadOrd adds at the end is not among them.
CondizioneSql ElencoVuotoScad(int ocof) {
  const QString s = SuffissoScad(ocof);
  return {QStringLiteral("SELECT %1 FROM tbMovv%2 INNER JOIN tbMov%2 ON tbMovv%2.NUMERO_DOC = tbMov%2.NUMERO_DOC WHERE false")
              .arg(ColonneScad(ocof), s),
          {}};
}

CondizioneSql StatiLavScad() { return {QStringLiteral("SELECT * FROM tbStatiLav ORDER BY TIPO"), {}}; }

CondizioneSql GruppiScad() { return {QStringLiteral("SELECT TIPO FROM tbGrpMrc ORDER BY TIPO"), {}}; }

CondizioneSql CausaliScad(const QString& tipologia, const QString& clientForn) {
  return {QStringLiteral("SELECT * FROM tbCausaliMg WHERE TIPOLOGIA = $1 AND CLIENT_FORN = $2 ORDER BY CODICE_CAUS"),
          {tipologia, clientForn}};
}

CondizioneSql DistintaScad(long articolo) {
  return {QStringLiteral("SELECT NUMERO, ORD FROM tbDist WHERE NUMERO = $1"), {qlonglong(articolo)}};
}

// `perOrd` wins over `cnfOrdCD`. SQZ closes each order, so rows with equal ORD or CODICE keep a
// stable sequence.
CondizioneSql RigheDistintaScad(long distinta, int cnfOrdCD, bool perOrd) {
  const QString ordine = perOrd ? QStringLiteral("ORD, SQZ") : cnfOrdCD == 1 ? QStringLiteral("CODICE, SQZ") : QStringLiteral("SQZ");
  return {QStringLiteral("SELECT * FROM tbDistt WHERE NUMERO = $1 ORDER BY %1").arg(ordine), {qlonglong(distinta)}};
}

// ---- Picking files ---------------------------------------------------------------------

namespace {

QString campo(const QString& line, int da, int a) {
  // 1-based columns, `a` included; beyond the line: what there is
  if (da < 1) da = 1;
  // Needed because mid() takes a length of -1 as "to the end": da 1 with a -1 would otherwise
  // return the whole line instead of nothing.
  if (a < da) return QString();
  return line.mid(da - 1, a - da + 1).trimmed();
}

QString voce(int riga, const QString& codice, const QString& descrizione, double quantita) {
  // the line number whole, however many digits it has
  return QStringLiteral("\n[%1] %2 %3 %4")
      .arg(riga, 3)
      .arg(codice.left(15), -15)
      .arg(descrizione.left(50), -50)
      .arg(NumeroComeSistema(quantita));
}

}  // namespace

bool LeggiPicking(const ContestoDitta& ditta, const ImpostazioniPicking& imp, const QStringList& lines, LetturaPicking& out) {
  return LeggiPicking(ditta, imp, RigheDaLista(lines), true, out);
}

// Without `tieni` an empty callback is passed: the file is checked and counted in full, but
// `out.righe` stays empty.
bool LeggiPicking(const ContestoDitta& ditta, const ImpostazioniPicking& imp, const FonteRighe& fonte, bool tieni, LetturaPicking& out) {
  if (!tieni) return LeggiPicking(ditta, imp, fonte, DaiRigaPicking(), out);
  return LeggiPicking(ditta, imp, fonte, [&out](const RigaPicking& r) { out.righe.append(r); }, out);
}

// The reader behind the other overloads. When it returns true, `lette` equals `saltate` plus
// `valide`. When it returns false, rows already given to `dai` cannot be taken back, so a caller
// that stores them elsewhere must discard them itself.
bool LeggiPicking(const ContestoDitta& ditta, const ImpostazioniPicking& imp, const FonteRighe& fonte, const DaiRigaPicking& dai, LetturaPicking& out) {
  out = LetturaPicking{};
  // A code position above zero selects fixed columns; otherwise the line is split at the
  // separator.
  const bool fisso = imp.inizCod > 0;
  static const QString kRif = QStringLiteral("NUMERO_DOC"), kCod = QStringLiteral("CODICE"), kQta = QStringLiteral("QUANTITA1");
  static const LimiteCampo lCod = LimiteColonna(kCod), lQta = LimiteColonna(kQta);
  // One character is used, the first of the setting, with ";" when the setting is empty.
  const QString sep = imp.separatore.isEmpty() ? QStringLiteral(";") : imp.separatore.left(1);
  QString line;
  bool senzaFine = false;
  int i = -1;
  // Drops the rows collected so far, so a refused file leaves an error text and no partial list.
  const auto rifiuta = [&](const QString& testo) {
    out.errore = testo;
    out.righe.clear();
    return false;
  };
  while (fonte(line, senzaFine)) {
    ++i;
    if (i < imp.dopoRec) continue;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Two numberings run side by side: messages use i + 1, the line's place in the file, while
    // `numero` starts after the skipped lines. With dopoRec 2 the third line is 3 in a message and
    // 1 in its RigaPicking.
    const int numero = ++out.lette;
    QString rif, cod, qta;
    bool corta = false;
    if (fisso) {
      // Each field stops two columns before the next one starts, leaving one unread column between
      // them. With starts 1, 10 and 30 the reference is columns 1-8, the code 10-28 and the
      // quantity 30 to the end.
      rif = campo(line, imp.inizRif, imp.inizCod - 2);
      cod = campo(line, imp.inizCod, imp.inizQta - 2);
      qta = line.mid(qMax(0, imp.inizQta - 1)).trimmed();
      corta = line.size() < imp.inizQta;
    } else if (!line.trimmed().isEmpty()) {
      const QStringList f = line.split(sep);
      corta = f.size() < 3;
      // A complete line with fewer than three fields refuses the file here. One without its line
      // end goes on to the checks below, which refuse it as truncated. A blank line does not enter
      // this branch and counts as skipped.
      if (corta && !senzaFine) return rifiuta(DizionMsg(9552, ditta).arg(i + 1).arg(line));
      rif = f.value(0).trimmed();
      cod = f.value(1).trimmed();
      qta = f.value(2).trimmed();
    }
    RifiutoFile r;
    // No field holds a control character; a last line cut short is refused.
    if (!VerificaControllo(rif, kRif, i + 1, r) || !VerificaControllo(cod, kCod, i + 1, r) || !VerificaControllo(qta, kQta, i + 1, r) ||
        !VerificaRiga(line, i + 1, r) || (senzaFine && corta && !line.trimmed().isEmpty() && !RifiutaTroncata(i + 1, r)) ||
        !VerificaTesto(cod, kCod, lCod, i + 1, r))
      return rifiuta(r.testo(ditta));
    double q = 0;
    qlonglong rr = 0;
    // a reference or quantity that is there must be a number not below zero
    if (!qta.isEmpty() && !LeggiNumeroCampo(qta, kQta, lQta, i + 1, q, r)) {
      // Text that is not a number gets message 9552, which shows the line itself; other reasons,
      // such as a value out of range, keep their own wording.
      if (r.motivo != kCampoNonNumero) return rifiuta(r.testo(ditta));
      return rifiuta(DizionMsg(9552, ditta).arg(i + 1).arg(line));
    }
    if (!rif.isEmpty() && !LeggiInteroCampo(rif, kRif, i + 1, rr, r)) {
      if (r.motivo == kCampoTroppoGrande) return rifiuta(r.testo(ditta));
      return rifiuta(DizionMsg(9552, ditta).arg(i + 1).arg(line));
    }
    if (q < 0 || rr < 0) return rifiuta(DizionMsg(9552, ditta).arg(i + 1).arg(line));
    // A zero quantity or a missing field skips the line without refusing the file, unlike the
    // negative numbers just above.
    if (qta.isEmpty() || q == 0 || rif.isEmpty() || cod.isEmpty()) {
      ++out.saltate;
      continue;
    }
    if (dai) dai(RigaPicking{numero, rr, cod, q});
    ++out.valide;
  }
  return true;
}

// A false result has two meanings: `letto` false says the file could not be opened and leaves
// `out.errore` empty, `letto` true says the content was refused and `out.errore` tells why.
bool LeggiFilePicking(const ContestoDitta& ditta, const QString& localPath, const ImpostazioniPicking& imp, const LettoreImport::Avanzamento& avanzamento,
                      LetturaPicking& out, bool* letto, bool righe) {
  // Checked whole first, keeping nothing; a good file read again for its lines.
  for (const bool tieni : {false, true}) {
    // When the caller wants no rows, the checking pass is enough and `out` keeps its counts. If
    // the second pass runs, it starts `out` afresh, so nothing is counted twice.
    if (tieni && !righe) break;
    LettoreImport lettore(tieni ? LettoreImport::Avanzamento() : avanzamento);
    if (!lettore.open(localPath)) {
      if (letto) *letto = false;
      out = LetturaPicking{};
      return false;
    }
    if (letto) *letto = true;
    const bool ok = LeggiPicking(ditta, imp, lettore.fonte(), tieni, out);
    // Tested before `ok`: the reader can refuse the file by itself, and its lines then simply end,
    // which LeggiPicking alone would take for a good file.
    if (lettore.rifiuto().presente()) {
      out.righe.clear();
      out.errore = lettore.rifiuto().testo(ditta);
      return false;
    }
    if (!ok) return false;
  }
  return true;
}

// Captures copies, so the returned function can outlive the arguments, and opens the file anew at
// each call. A false result carries no reason, and may come after some rows have already been
// handed over.
PercorsoPicking PercorsoFilePicking(const ContestoDitta& ditta, const QString& localPath, const ImpostazioniPicking& imp) {
  return [localPath, imp, ditta](const DaiRigaPicking& dai) {
    LettoreImport lettore;
    if (!lettore.open(localPath)) return false;
    LetturaPicking l;
    return LeggiPicking(ditta, imp, lettore.fonte(), dai, l) && !lettore.rifiuto().presente();
  };
}

int ApplicaPicking(db::Connection& cn, const ContestoDitta& ditta, int ocof, ModoScad modo, bool azzera, const QVector<RigaPicking>& righe,
                   EsitoPicking& out) {
  return ApplicaPicking(cn, ditta, ocof, modo, azzera,
                        [&righe](const DaiRigaPicking& dai) {
                          for (const RigaPicking& r : righe) dai(r);
                          return true;
                        },
                        out);
}

// Posts the rows in steps whose order matters: optional reset, file lines into a temporary table,
// lock and read of the matching open rows, distribution in memory, one UPDATE, commit. Lines that
// find no room are not an error: they go to `out.log` and the result is still 0.
int ApplicaPicking(db::Connection& cn, const ContestoDitta& ditta, int ocof, ModoScad modo, bool azzera, const PercorsoPicking& percorso,
                   EsitoPicking& out) {
  out = EsitoPicking{};
  Sezione sect(QStringLiteral("Sect. ImportArt() - [Start-up ...]"), out.errore);
  return sect.run([&] {
    db::Transaction tx(cn);
    // A large picking file's set-based writes without the bound of a window's statements.
    db::SenzaLimiteTempo(cn);
    const QString catalogo = ditta.nomeCatalogo(Db::Moviment);
    const QString nome = QStringLiteral("tbMovv") + SuffissoScad(ocof);
    const QString tabella = db::SafeName(catalogo.toLower() + QLatin1Char('.') + nome);
    // QTA_SCAR is written just for customer orders in DdtScarico. Commessa writes QUANTITA1 here,
    // although CampoQtaScad names QUANTITA3 for that mode.
    const QString f = ocof == 1 || modo != ModoScad::DdtScarico ? QStringLiteral("QUANTITA1") : QStringLiteral("QTA_SCAR");
    // The same condition serves the locks, the reset and the reading, so the rows written are
    // among the rows locked.
    const QString aperte = QStringLiteral("ESCL = 0 AND RUN = 0 AND QUANTITA > 0");
    // The reset covers every open row of the table, not just the file's orders. Without it the
    // quantities already present count as taken, and the file adds to them.
    if (azzera) {
      sect.step(QStringLiteral("Sect. ImportArt() - [Reset fields (QUANTITA1, QTA_SCAR) ...]"));
      // every open row, none skipped: one another workstation holds stops the import
      BloccaRighe(cn, catalogo, nome, {QStringLiteral("SQZ")}, aperte);
      cn.execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3").arg(tabella, f, aperte));
    }
    sect.step(QStringLiteral("Sect. ImportArt() - [Reading records ...]"));
    // The lines reach the server by COPY, a block at a time, into a table of the run:
    // nothing of the file is kept here, however long it is.
    cn.execute(QStringLiteral("CREATE TEMP TABLE imp_picking (p_o integer PRIMARY KEY, p_rif integer, p_cod citext, p_qta double precision) "
                              "ON COMMIT DROP"));
    constexpr qsizetype kBlocco = 1 << 20;
    const QString copia = QStringLiteral("COPY imp_picking FROM STDIN");
    QByteArray blocco;
    qlonglong linee = 0;
    const bool letto = percorso([&](const RigaPicking& r) {
      // One line of COPY text, tab between fields. `riga` is the table's primary key, so two rows
      // with the same number would make the COPY fail; LeggiPicking's running count keeps them
      // distinct. Seventeen digits bring a double back unchanged.
      blocco += QByteArray::number(r.riga) + '\t' + QByteArray::number(r.riferimento) + '\t';
      db::Connection::CopyField(blocco, r.codice);
      blocco += '\t' + QByteArray::number(r.quantita, 'g', 17) + '\n';
      ++linee;
      if (blocco.size() >= kBlocco) {
        cn.CopyIn(copia, blocco);
        // resize(0) empties the buffer but keeps its memory for the next block.
        blocco.resize(0);
      }
    });
    // Thrown before any file quantity is posted; blocks already copied, and a reset already made,
    // belong to the uncommitted transaction.
    if (!letto) throw MorvoError(E_FAIL, QStringLiteral("ImportArt"), DizionMsg(10391, ditta));
    if (!blocco.isEmpty()) cn.CopyIn(copia, blocco);
    blocco = QByteArray();
    // An open row during the distribution. `presa` starts from the quantity already in the column
    // and grows as lines are placed; `cambiata` marks the rows to write back.
    struct Aperta {
      qlonglong sqz;
      QString descrizione;
      double quantita, presa;
      bool cambiata = false;
    };
    // Holds indexes into `rows`, not pointers, because `rows` may move in memory while it grows.
    QHash<QString, QVector<int>> perChiave;  // order|code: the open rows, earliest first
    QVector<Aperta> rows;
    if (linee > 0) {
      // The open rows of the file's orders and articles: the file's pairs read on the server.
      const QString dove = QStringLiteral("(NUMERO_DOC, CODICE) IN (SELECT p_rif, p_cod FROM imp_picking) AND ") + aperte;
      BloccaRighe(cn, catalogo, nome, {QStringLiteral("SQZ")}, dove);
      // The sort decides who is served first: within an order and article the earliest delivery
      // date, undated rows last, SQZ between equals. The citext code ignores case, as the
      // lower-cased key of `perChiave` does.
      const db::Result a = cn.execute(QStringLiteral("SELECT SQZ, NUMERO_DOC, CODICE, DESCRIZION, QUANTITA, COALESCE(%1, 0) FROM %2 WHERE %3 "
                                                     "ORDER BY NUMERO_DOC, CODICE, morvo.data_iso(DATACONS, %4) NULLS LAST, SQZ FOR UPDATE")
                                          .arg(f, tabella, dove)
                                          .arg(ditta.StileData));
      for (int i = 0; i < a.rows(); ++i) {
        rows.append(Aperta{a.value(i, 0).toLongLong(), a.text(i, 3).trimmed(), a.value(i, 4).toDouble(), a.value(i, 5).toDouble()});
        perChiave[a.text(i, 1) + QLatin1Char('|') + a.text(i, 2).trimmed().toLower()] << rows.size() - 1;
      }
    }
    const int dec = ditta.CnfNumDecQ;
    // Rounds to the configured quantity decimals, so binary residue does not pass for a remainder:
    // with 2 decimals 0.3 - 0.1 gives 0.2, not 0.19999999999999998.
    const auto tondo = [dec](double v) {
      const double k = std::pow(10.0, dec);
      return std::round(v * k) / k;
    };
    // The log shows the first lines not placed and counts the rest: a file whose
    // lines mostly miss would otherwise make a log as long as itself.
    QString log;
    const auto annota = [&](int riga, const QString& codice, const QString& descrizione, double quantita) {
      if (out.voci < kVociLogPicking) log += voce(riga, codice, descrizione, quantita);
      ++out.voci;
    };
    // Fills the open rows in turn. A line of 12 on rows of 5 (nothing taken) and 8 (2 taken) puts
    // 5 in the first, leaving 7, then 6 in the second, and logs the remaining 1. `presa` stays in
    // `rows`, so a later line for the same article continues from there.
    const auto colloca = [&](const RigaPicking& r) {
      const QVector<int> l = perChiave.value(QString::number(r.riferimento) + QLatin1Char('|') + r.codice.trimmed().toLower());
      if (l.isEmpty()) {
        annota(r.riga, r.codice, DizionMsg(9551, ditta), r.quantita);
        return;
      }
      double resto = r.quantita;
      for (int k : l) {
        Aperta& x = rows[k];
        const double libero = tondo(x.quantita - x.presa);
        // A row already full, or taken beyond its quantity, is passed over and not rewritten.
        if (libero <= 0) continue;
        x.cambiata = true;
        if (libero >= resto) {
          x.presa = tondo(x.presa + resto);
          resto = 0;
          break;
        }
        resto = tondo(resto - libero);
        x.presa = x.quantita;
      }
      if (resto > 0) {
        // Only the part not placed is logged, with the description of the last row tried.
        annota(r.riga, r.codice, rows[l.last()].descrizione, resto);
      }
    };
    // The lines in the file's order, read back a page at a time.
    constexpr int kPagina = 65536;
    for (qlonglong dopo = -1; linee > 0;) {
      const db::Result p = cn.execute(QStringLiteral("SELECT p_o, p_rif, p_cod, p_qta FROM imp_picking WHERE p_o > $1 ORDER BY p_o LIMIT %1").arg(kPagina),
                                      {dopo});
      for (int i = 0; i < p.rows(); ++i)
        colloca(RigaPicking{p.value(i, 0).toInt(), p.value(i, 1).toLongLong(), p.text(i, 2), p.value(i, 3).toDouble()});
      // A short page is the last one. With exactly 65536 lines a second query returns no rows and
      // ends the loop here, before the last row of an empty page is asked for.
      if (p.rows() < kPagina) break;
      dopo = p.value(p.rows() - 1, 0).toLongLong();
    }
    // `k` and `v` are filled together because unnest pairs them by position; the changed rows then
    // go out in a single statement.
    QVector<qlonglong> k;
    QStringList v;
    for (const Aperta& x : rows)
      if (x.cambiata) {
        k << x.sqz;
        v << QString::number(x.presa, 'g', 17);
      }
    if (!k.isEmpty())
      cn.execute(QStringLiteral("UPDATE %1 AS t SET %2 = v.q FROM unnest(CAST($1 AS integer[]), CAST($2 AS float8[])) AS v(k, q) WHERE t.SQZ = v.k")
                     .arg(tabella, f),
                 {db::ArrayText(k), db::ArrayText(v)});
    sect.step(QStringLiteral("Sect. ImportArt() - [End operations ...]"));
    tx.commit();
    // `voci` counts the entries left out of the log too, so the difference is the number not
    // shown. With every line placed `out.log` stays empty.
    if (out.voci > kVociLogPicking) log += QStringLiteral("\n\n") + DizionMsg(kPickingAltreVoci, ditta).arg(out.voci - kVociLogPicking);
    if (out.voci > 0) out.log = DizionMsg(9550, ditta) + QStringLiteral(":\n") + log;
    return 0;
  });
}
