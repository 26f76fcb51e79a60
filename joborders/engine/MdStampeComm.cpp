/*
 * Turns the choices of the print dialogs into plain request values for the report runner, without
 * touching the database. Each builder starts from an empty request of kind Nulla and returns it as
 * such when the option has no print, so a caller has to look at the kind first. Otherwise the
 * option fixes the report and its tables, and the filters are joined into one selection formula.
 * Texts become literals through LetteraleFormula and dates go through DataFormula. Only the last
 * analysis option also produces an SQL statement.
 */
#include "joborders/engine/MdStampeComm.h"

#include <QRegularExpression>

#include "platform/db/Connection.h"

using namespace morvo;

namespace commesse {

namespace {

// Skipping an empty part avoids a dangling AND. No brackets are added, so a part containing OR
// would have to bring its own.
void aggiungi(QString& selezione, const QString& parte) {
  if (parte.isEmpty()) return;
  selezione = selezione.isEmpty() ? parte : selezione + QStringLiteral(" AND ") + parte;
}

// The value must already be an expression of the formula language, as in Form1+Date(2026,3,5).
QString formula(const QString& nome, const QString& valore) { return nome + QLatin1Char('+') + valore; }

// The two date formulas of the dialog's boxes.
void date(RichiestaStampa& r, const QDate& dal, const QDate& al) {
  // The names matter: the selection of the record tab's full detail refers to these values as
  // {@Form1} and {@Form2}.
  r.frm.append(formula(QStringLiteral("Form1"), DataFormula(dal)));
  r.frm.append(formula(QStringLiteral("Form2"), DataFormula(al)));
}

// The formulas of the prints with the notes: labels, then the notes' pieces.
void formuleNote(RichiestaStampa& r, const SceltaStampaComm& s) {
  r.frm.append(formula(QStringLiteral("Descrizione"), LetteraleFormula(s.etichettaDescrizione)));
  r.frm.append(formula(QStringLiteral("Prodotto"), LetteraleFormula(s.etichettaProdotto)));
  r.frm.append(formula(QStringLiteral("QtaRich"), LetteraleFormula(s.etichettaQuantita)));
  static const char* const kNomi[] = {"Note", "Note1", "Note2", "Note3"};
  const QStringList pezzi = PezziNote(s.note);
  // Four names are enough because PezziNote stops at 1016 characters, which is 4 times 254. A
  // higher total or shorter pieces would need more names, or the index would run past the array.
  for (int i = 0; i < pezzi.size(); ++i) r.frm.append(formula(QLatin1String(kNomi[i]), LetteraleFormula(pezzi[i])));
}

QString anno2(const QString& anno) { return anno.trimmed().right(2); }

}  // namespace

// replace() changes the string it is called on, hence the copy. Without the doubling, O'BRIEN
// would close the literal after the O. An empty text gives two quotes, still a valid literal.
QString LetteraleFormula(const QString& testo) {
  return QLatin1Char('\'') + QString(testo).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString DataFormula(const QDate& data) {
  const QDate d = data.isValid() ? data : QDate(1899, 12, 30);
  return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

QStringList PezziNote(const QString& testo) {
  QStringList righe;
  for (QString riga : testo.split(QLatin1Char('\n'))) {
    riga.remove(QLatin1Char('\r'));
    if (riga.trimmed().isEmpty()) break;
    // The backquote replaces the apostrophe one for one, so LetteraleFormula later finds nothing
    // to double and a piece does not grow beyond its 254 characters.
    righe.append(riga.left(50).replace(QLatin1Char('\''), QLatin1Char('`')));
  }
  const QString tutto = righe.join(QLatin1Char(' ')).left(1016);
  QStringList pezzi;
  // One empty piece instead of none, so the formula Note still receives a value when there are no
  // notes.
  if (tutto.isEmpty()) return {QString()};
  // A text of 600 characters gives pieces of 254, 254 and 92.
  for (int i = 0; i < tutto.size(); i += 254) pezzi.append(tutto.mid(i, 254));
  return pezzi;
}

// An entry's place, counted from 1, is the `opzione` that ElabStmpComm expects. An option that is
// not offered therefore stays in the list: removing it would shift the numbers after it.
QVector<OpzioneStampa> OpzioniStampaComm(bool preventivi, bool scheda) {
  if (preventivi) {
    if (scheda)
      return {{QStringLiteral("Dettaglio completo")},
              {QStringLiteral("Stampa Documento"), false},
              {QStringLiteral("Preventivi-Consuntivi")},
              {QStringLiteral("Testata e Note")}};
    return {{QStringLiteral("Dettaglio completo")},
            {QStringLiteral("Videata + dati")},
            {QStringLiteral("Videata completa")},
            {QStringLiteral("....... + dati anagrafici")}};
  }
  QVector<OpzioneStampa> o;
  if (scheda)
    o = {{QStringLiteral("Dettaglio completo")},  {QStringLiteral("Solo Articoli")},
         {QStringLiteral("Solo Lavorazioni")},    {QStringLiteral("Stampa Documento"), false},
         {QStringLiteral("Preventivi-Consuntivi")}, {QStringLiteral("Testata e Note")}};
  else
    o = {{QStringLiteral("Dettaglio completo")}, {QStringLiteral("Elenco Lavoraz./Operat.")},
         {QStringLiteral("Stati di Lavorazione")}, {QStringLiteral("Videata + dati")},
         {QStringLiteral("Videata completa")},    {QStringLiteral("Ore Differenza")}};
  // Both lists above have six entries, so these four are options 7 to 10 on either tab, the
  // numbers ElabStmpComm uses for them.
  o.append({{QStringLiteral("Dettaglio per Gruppo Merc.")},
            {QStringLiteral("Dettaglio per Categoria")},
            {QStringLiteral("Stampa Commissioni"), false},
            {QStringLiteral("Lista Articoli/Lavoraz. ...")}});
  return o;
}

// Works in three steps: the option is brought to a common number in `scelta`, the number picks the
// report, and the filters build the selection. Some later tests use the dialog's own number `o`,
// so the two must not be swapped.
RichiestaStampa ElabStmpComm(const SceltaStampaComm& s) {
  RichiestaStampa r;
  const QString testa = s.preventivi ? QStringLiteral("tbPrv") : QStringLiteral("tbCom");
  const QString righe = s.preventivi ? QStringLiteral("tbPrvv") : QStringLiteral("tbComm");
  const int o = s.opzione;
  // The quotes' options as the job orders' of the same meaning.
  int scelta = o;
  if (s.preventivi) {
    // The fourth option of the quotes' list becomes 105, outside the job orders' 1 to 10, because
    // it shares the branch of 5 but needs another report and more columns. An unknown option
    // becomes 0 and gives an empty request.
    if (!s.scheda) scelta = o == 1 ? 1 : o == 2 ? 4 : o == 3 ? 5 : o == 4 ? 105 : 0;
    else scelta = o == 1 ? 1 : o == 2 ? 4 : o == 3 ? 5 : o == 4 ? 6 : 0;
  }
  if (scelta < 1) return r;
  const bool dettaglio = scelta == 1;
  if (dettaglio || (!s.scheda && scelta == 2) || scelta == 10) date(r, s.dal, s.al);

  QString extra;
  // The special prints of the list tab end the command.
  if (!s.scheda && scelta == 4) {
    r.genere = GenereStampa::VideataDati;
    r.colonneExtra = QStringLiteral(", TOTXXX, TOTIVA, TIPO, CODICE_PAG");
    return r;
  }
  // Returns before tables and selection are set: this report is fed with the records the window
  // already lists, so the dialog's filters play no part.
  if (!s.scheda && (scelta == 5 || scelta == 105)) {
    r.genere = GenereStampa::Elenco;
    r.report = scelta == 105 ? QStringLiteral("CommVidCompl1") : QStringLiteral("CommVidCompl");
    r.frm.append(formula(QStringLiteral("Descriz"), LetteraleFormula(s.etichettaDescrizione)));
    r.frm.append(formula(QStringLiteral("QtaProd"), LetteraleFormula(s.etichettaQuantita)));
    if (s.preventivi) r.frm.append(formula(QStringLiteral("Titolo"), LetteraleFormula(s.titolo1375)));
    if (scelta == 105) r.colonneExtra = QStringLiteral(", LOCALIT_CF, PROVINC_CF, FAX, TELEFONO, PREVENTIVO, TOTXXX, TOTLXXX");
    return r;
  }
  // The document layouts and the commissions print are not offered.
  if ((s.scheda && scelta == 4) || scelta == 9) return r;

  if (dettaglio) {
    r.report = s.preventivi ? QStringLiteral("Prev1") : QStringLiteral("Comm1");
    if (s.scheda) {
      r.frm.append(formula(QStringLiteral("Titolo"), LetteraleFormula(s.titolo1374)));
      // Starts with " And" because it is appended to the NUMERO_DOC condition, which the record
      // tab always writes.
      extra = QStringLiteral(" And {@Dataa} >= {@Form1} And {@Dataa} <= {@Form2}");
    }
  } else if (s.scheda) {
    // Options from 7 up match nothing here and leave the report name empty for the shared switch
    // further down.
    switch (scelta) {
      case 2: r.report = QStringLiteral("Comm2"); extra = QStringLiteral(" And {tbComm.Tipo} <> 'L'"); break;
      case 3: r.report = QStringLiteral("Comm3"); extra = QStringLiteral(" And {tbComm.Tipo} = 'L'"); break;
      case 5: r.report = s.preventivi ? QStringLiteral("CommPrevCons1") : QStringLiteral("CommPrevCons"); formuleNote(r, s); break;
      case 6: r.report = s.preventivi ? QStringLiteral("CommTestaNote1") : QStringLiteral("CommTestaNote"); formuleNote(r, s); break;
      default: break;
    }
  } else {
    switch (scelta) {
      case 2: r.report = s.check1 ? QStringLiteral("CommLavOper1") : QStringLiteral("CommLavOper"); break;
      case 3: r.report = QStringLiteral("CommStati"); break;
      case 6: r.report = QStringLiteral("CommOreDiff"); break;
      default: break;
    }
  }
  // Reached with no name by the options common to both tabs. A number unknown here too returns
  // while the kind is still Nulla.
  if (r.report.isEmpty()) {
    switch (scelta) {
      case 7: r.report = QStringLiteral("CommGrpMrc"); break;
      case 8: r.report = QStringLiteral("CommCateg"); break;
      case 10: r.report = QStringLiteral("CommListaAL"); break;
      default: return r;
    }
  }
  r.genere = GenereStampa::Report;
  // The two-digit year comes first, then the header table and the row table. A single arg() fills
  // both places of %1, giving COMMESSE+tbCom+tbCom.
  r.tab = {anno2(s.anno), QStringLiteral("COMMESSE+%1+%1").arg(testa), QStringLiteral("COMMESSE+%1+%1").arg(righe)};

  QString& sel = r.selezione;
  // The rows' state of "Ore Differenza" (list tab).
  if (!s.scheda && scelta == 6 && !s.combo1.trimmed().isEmpty())
    aggiungi(sel, QStringLiteral("{tbCom.Evaso} = ") + LetteraleFormula(s.combo1.trimmed()));
  // For document 42, option 3 and operator 7, the finished selection reads {tbCom.NUMERO_DOC} = 42
  // And {tbComm.Tipo} = 'L' AND {tbComm.Codice_Oper} = 7.
  if (s.scheda) aggiungi(sel, QStringLiteral("{%1.NUMERO_DOC} = %2").arg(testa).arg(s.numeroDoc) + extra);
  // `codice` has two meanings: in the full detail it filters the customer on the header table, in
  // the other reports the work centre on the row table.
  if (dettaglio && s.codice > 0) aggiungi(sel, QStringLiteral("{%1.CODICE_CF} = %2").arg(testa).arg(s.codice));
  if (s.cliente > 0 && (o == 2 || o == 10)) aggiungi(sel, QStringLiteral("{%1.CODICE_CF} = %2").arg(testa).arg(s.cliente));
  // The rows' state: "No" the open rows, "Sì" the fulfilled ones, "Tutti" all.
  if (s.combo1Attivo && !s.combo1.trimmed().isEmpty() && (s.scheda || scelta == 10) && (s.combo1Indice == 0 || s.combo1Indice == 1))
    aggiungi(sel, QStringLiteral("{%1.RUN} = %2").arg(righe, s.combo1Indice == 0 ? QStringLiteral("False") : QStringLiteral("True")));
  if (s.codice > 0 && !dettaglio) aggiungi(sel, QStringLiteral("{%1.CodCentro} = %2").arg(righe).arg(s.codice));
  if (s.operatore > 0) aggiungi(sel, QStringLiteral("{%1.Codice_Oper} = %2").arg(righe).arg(s.operatore));
  // Matches by prefix, so "1" also takes in department "12". A customer number above 0 turns this
  // filter off, whatever the option.
  if (!s.reparto.trimmed().isEmpty() && s.cliente <= 0)
    aggiungi(sel, QStringLiteral("StartsWith({tbOperat.Reparto}, %1)").arg(LetteraleFormula(s.reparto.trimmed())));
  if (!s.scheda && !s.preventivi && (o == 2 || o == 3) && !s.gruppo.trimmed().isEmpty())
    aggiungi(sel, QStringLiteral("{tbCom.Gruppo_Mrc} = ") + LetteraleFormula(s.gruppo.trimmed()));
  return r;
}

// Here too the place in the list is the option number: seven on the record tab, in the order of
// the report names in ElabStmpLista, and four on the list tab.
QVector<OpzioneStampa> OpzioniStampaLista(bool scheda) {
  if (scheda)
    return {{QStringLiteral("Dettaglio completo")},    {QStringLiteral("Lista Prelievo (Ax-Bx-Cx)")},
            {QStringLiteral("Lista Centri Produzione")}, {QStringLiteral("Lista Ordinato")},
            {QStringLiteral("Lista Costi Produzione")},  {QStringLiteral("Lista Prelievo (Q.tà)")},
            {QStringLiteral("Lista Prelievo (Q.tà/Dispon.)")}};
  return {{QStringLiteral("Dettaglio completo")},
          {QStringLiteral("Videata + dati")},
          {QStringLiteral("Videata completa")},
          {QStringLiteral("Dettaglio completo (Liste Prelievo)")}};
}

// The list tab prints by date range and sets no selection; the record tab is tied to the one
// document in `numeroDoc`.
RichiestaStampa ElabStmpLista(const SceltaStampaLista& s) {
  RichiestaStampa r;
  const int o = s.opzione;
  const QString sfx = s.annoSfx.trimmed().right(2);
  if (!s.scheda) {
    if (o == 2) {
      r.genere = GenereStampa::VideataDati;
      r.colonneExtra = QStringLiteral(", TOTXXX, TOTIVA, TIPO, CODICE_PAG");
      return r;
    }
    if (o == 3) {
      r.genere = GenereStampa::DatiLista;
      r.report = QStringLiteral("CommVidCompl");
      return r;
    }
    if (o != 1 && o != 4) return r;
    r.genere = GenereStampa::Report;
    r.report = o == 1 ? QStringLiteral("Comm1") : QStringLiteral("CommLista");
    date(r, s.dal, s.al);
    // Both reports share the header table; the full detail takes its rows from tbComm, the picking
    // lists from tbLista.
    r.tab = {sfx, QStringLiteral("COMMESSE+tbCom+tbCom"),
             o == 1 ? QStringLiteral("COMMESSE+tbComm+tbComm") : QStringLiteral("COMMESSE+tbLista+tbLista")};
    return r;
  }
  static const char* const kReport[] = {"Comm1", "CommListaPrel", "CommListaProd", "CommListaOrd", "CommListaCosti",
                                        "CommListaPrelQta", "CommListaPrelQtaDisp"};
  // Must stay ahead of the array access below, which uses the option minus 1 as its index.
  if (o < 1 || o > 7) return r;
  r.genere = GenereStampa::Report;
  r.report = QLatin1String(kReport[o - 1]);
  if (o == 1) {
    date(r, s.dal, s.al);
    r.tab = {sfx, QStringLiteral("COMMESSE+tbCom+tbCom"), QStringLiteral("COMMESSE+tbComm+tbComm")};
    r.selezione = QStringLiteral("{tbCom.NUMERO_DOC} = %1").arg(s.numeroDoc);
    return r;
  }
  // Each addition begins with " AND" since it always follows the NUMERO_DOC condition.
  QString extra;
  if ((o == 6 || o == 7) && !s.posizione.trimmed().isEmpty())
    extra += QStringLiteral(" AND UpperCase({tbLista.POSIZIONE}) = ") + LetteraleFormula(s.posizione.trimmed());
  // Only index 1 narrows the rows; with no choice (-1) or the first entry, marked and unmarked
  // rows are both printed.
  if ((o == 5 || o == 6 || o == 7) && s.combo1Indice == 1) extra += QStringLiteral(" AND {tbLista.STMPREC} = True");
  r.tab = {sfx, QStringLiteral("COMMESSE+tbCom+tbCom"), QStringLiteral("COMMESSE+tbLista+tbLista")};
  r.selezione = QStringLiteral("{tbLista.NUMERO_DOC} = %1").arg(s.numeroDoc) + extra;
  if (s.tipoLista > 0) r.selezione += QStringLiteral(" AND {tbLista.CODICE_TLP} = %1").arg(s.tipoLista);
  // SQZ settles the order of rows with the same POSIZIONE1. Without this choice no sort fields are
  // passed.
  if (s.ordine2) r.ord = {QStringLiteral("tbLista+POSIZIONE1"), QStringLiteral("tbLista+SQZ")};
  return r;
}

// The order has to match the report names in ElabAnalComm, which takes the option number as an
// index.
QStringList OpzioniAnalisi() {
  return {QStringLiteral("Dettaglio completo"),         QStringLiteral("Elenco Lavoraz./Operat."),
          QStringLiteral("Situazione Lavorazioni"),     QStringLiteral("Preventivo/Consuntivo"),
          QStringLiteral("Dettaglio per Gruppo Merc."), QStringLiteral("Dettaglio per Categoria"),
          QStringLiteral("Riassunto Articoli/Lavorazioni")};
}

RichiestaAnalisi ElabAnalComm(const SceltaAnalisi& s) {
  static const char* const kReport[] = {"Comm1", "CommLavOper", "CommSitLav", "CommAnalisiPrevCons", "CommGrpMrc", "CommCateg", "CommRiep"};
  RichiestaAnalisi a;
  const int o = s.opzione;
  if (o < 1 || o > 7) return a;
  const bool soloData = o == 5 || o == 6;
  // A single year is read, that of the first date: a range from December 2025 to January 2026 uses
  // the tables of 2025 alone. Options 5 and 6 take the year from `dataLav`, which must be a valid
  // date because it has no fallback.
  const QDate primo = soloData ? s.dataLav : (s.dal.isValid() ? s.dal : QDate(1899, 12, 30));
  a.anno = primo.year();
  // Padded to two digits, so 2005 gives "05" and the table tbCom05, not tbCom5.
  const QString y = QStringLiteral("%1").arg(a.anno % 100, 2, 10, QLatin1Char('0'));
  RichiestaStampa& r = a.stampa;
  r.report = QLatin1String(kReport[o - 1]);
  if (o != 7) r.tab = {y, QStringLiteral("COMMESSE+tbCom+tbCom"), QStringLiteral("COMMESSE+tbComm+tbComm")};
  if (!soloData) date(r, s.dal, s.al);
  // Options 1 to 6 end in this block with `riepilogo` left empty, and `cliente` has no effect on
  // them.
  if (o != 7) {
    r.genere = GenereStampa::Report;
    if (s.centro > 0) aggiungi(r.selezione, QStringLiteral("{tbComm.CodCentro} = %1").arg(s.centro));
    if (s.operatore > 0) aggiungi(r.selezione, QStringLiteral("{tbComm.Codice_Oper} = %1").arg(s.operatore));
    if (!s.reparto.trimmed().isEmpty())
      aggiungi(r.selezione, QStringLiteral("StartsWith({tbOperat.Reparto}, %1)").arg(LetteraleFormula(s.reparto.trimmed())));
    return a;
  }
  r.genere = GenereStampa::Elenco;
  // The names carry no schema, so the statement needs a connection on which they are found as they
  // stand.
  const QString t = db::SafeName(QStringLiteral("tbCom") + y), tr = db::SafeName(QStringLiteral("tbComm") + y);
  // The order fixes the placeholders: the two dates are $1 and $2, and the customer becomes $3
  // only when there is one, so values and placeholders agree in number.
  QVariantList p{s.dal.isValid() ? s.dal : QDate(1899, 12, 30), s.al.isValid() ? s.al : QDate(1899, 12, 30)};
  QString cliente;
  if (s.cliente > 0) {
    p.append(s.cliente);
    cliente = QStringLiteral(" AND t.CODICE_CF = $3");
    r.frm.append(formula(QStringLiteral("Cliente"), LetteraleFormula(s.reparto.trimmed())));
  }
  // Each arg() fills the lowest places still open, so the calls must keep this order: tables, date
  // style, customer condition. That condition is an empty text without a customer. BETWEEN
  // includes both end dates, and the inner join leaves out job orders that have no rows.
  a.riepilogo.sql = QStringLiteral(
                        "SELECT r.CODICE, r.CODCENTRO, r.DESCRIZION, r.UNITA_MIS1, SUM(r.QUANTITA) AS QTA, SUM(r.PREZZ_VEND) AS TOT "
                        "FROM %1 AS t INNER JOIN %2 AS r ON t.NUMERO_DOC = r.NUMERO_DOC "
                        "WHERE morvo.data_iso(CAST(r.DATACONS AS text), %3) BETWEEN $1 AND $2%4 "
                        "GROUP BY r.CODICE, r.CODCENTRO, r.DESCRIZION, r.UNITA_MIS1 ORDER BY r.CODICE, r.DESCRIZION")
                        .arg(t, tr)
                        .arg(s.stileData)
                        .arg(cliente);
  a.riepilogo.params = p;
  return a;
}

}  // namespace commesse
