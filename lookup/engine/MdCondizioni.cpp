/*
 * Translates filled search forms into SQL conditions for articles, bills of materials, production
 * lists, documents and launch states. Each form function goes through its fields in a fixed order,
 * skips those left empty and lets Condizione join the rest with AND. The document search hands its
 * typed values over as parameters next to the SQL text, while the others write quoted literals
 * into it. A form with nothing filled in can give an empty condition, so the opener must cope with
 * having nothing to put after WHERE.
 */
#include "lookup/engine/MdCondizioni.h"

#include "core/engine/MdRicerca.h"
#include "lookup/engine/Condizione.h"
#include "platform/db/Connection.h"

using namespace morvo;

// ---- Articles ------------------------------------------------------------------------

QString CondizioneArticoli(const RicercaArticoli& r) {
  Condizione c;
  // A start code alone is a prefix search, and both codes make a range: AB to AC also takes in
  // AC99, as just two characters are compared. An end code without a start code is ignored.
  if (!r.codiceDa.isEmpty())
    c << (r.codiceA.isEmpty() ? Condizione::Prefisso(QStringLiteral("CODICE"), r.codiceDa)
                              : Condizione::Intervallo(QStringLiteral("CODICE"), r.codiceDa, r.codiceA));
  if (!r.disegno.isEmpty()) c << Condizione::Prefisso(QStringLiteral("CODDS"), r.disegno);
  if (!r.descrizione.isEmpty()) c << Condizione::Prefisso(QStringLiteral("DESCRIZION"), r.descrizione);
  // The subquery keeps an article to one row however many of its supplier rows match, which a join
  // would not. The customer search below works the same way.
  if (!r.fornitore.isEmpty())
    c << QStringLiteral("tbArticoli.NUMERO IN (SELECT NUMERO FROM tbArtForn WHERE ") +
             Condizione::Prefisso(QStringLiteral("NOMINATIVO"), r.fornitore) + QLatin1Char(')');
  if (!r.cliente.isEmpty())
    c << QStringLiteral("tbArticoli.NUMERO IN (SELECT NUMERO FROM tbCodAlt WHERE ") +
             Condizione::Prefisso(QStringLiteral("NOMINATIVO"), r.cliente) + QLatin1Char(')');
  // These three test whether a choice was made, not its value, so a code of 0 still filters.
  if (r.gruppo) c << QStringLiteral("CODICE_MRC = ") + Condizione::Codice(*r.gruppo);
  if (r.marca) c << QStringLiteral("CODICE_MARC = ") + Condizione::Codice(*r.marca);
  if (r.categoria) c << QStringLiteral("CODICE_CAT = ") + Condizione::Codice(*r.categoria);
  if (!r.natura.isEmpty()) c << Condizione::Uguale(QStringLiteral("NATMER"), r.natura);
  if (!r.ubicazione.isEmpty()) c << Condizione::Prefisso(QStringLiteral("UBICAZ"), r.ubicazione);
  // Values other than 0 and 1 leave the inventory flag out of the condition.
  if (r.inventario == 0) c << QStringLiteral("INVENTARIO = 0");
  if (r.inventario == 1) c << QStringLiteral("INVENTARIO = 1");
  // With QUANTITA 5, ORDINATO 10, IMPEGNATO 8 and SCORTA_MIN 8 the sum is 7, so the article is
  // listed; at exactly 8 it would not be.
  if (r.sottoScorta) c << QStringLiteral("QUANTITA + ORDINATO - IMPEGNATO < SCORTA_MIN");
  if (r.soloDistinte) c << QStringLiteral("DIST = 1");
  if (r.conQuantita) c << QStringLiteral("QUANTITA > 0");
  if (r.soggettoConai) c << QStringLiteral("SOGGCONAI = 1");
  return c.Testo();
}

// ---- Bills of materials and the production plan -----------------------------------------

namespace {

// A condition on the components of a bill (tbDistt) it holds.
QString componente(const QString& piece) {
  return QStringLiteral("NUMERO IN (SELECT NUMERO FROM tbDistt WHERE ") + piece + QLatin1Char(')');
}

}  // namespace

QString CondizioneDistinte(const RicercaDistinte& r, int stileData) {
  Condizione c;
  // An empty end date, Null or blank, marks a bill still in force. The parentheses keep the OR
  // together once other pieces follow.
  if (!r.pianificazione && !r.ancheScadute) c << QStringLiteral("(DATAF IS NULL OR RTrim(DATAF) = '')");
  if (!r.ancheAssiemi) c << QStringLiteral("ASSIEME = 0");
  if (!r.schedaOFornitore.isEmpty()) {
    // For a supplier search the text just shows that the field is filled; the comparison uses the
    // number in r.fornitore.
    if (r.perFornitore)
      c << QStringLiteral("CODICE_CF = %1").arg(r.fornitore);
    else
      c << Condizione::Uguale(QStringLiteral("DESSCH"), r.schedaOFornitore);
  }
  // A planned line carries the article code itself, while a bill is found through the components
  // it holds. The drawing below is looked up among the components in both cases.
  if (!r.articolo.isEmpty())
    c << (r.pianificazione ? Condizione::Prefisso(QStringLiteral("CODART"), r.articolo)
                           : componente(Condizione::Prefisso(QStringLiteral("CODICE"), r.articolo)));
  if (!r.disegno.isEmpty()) c << componente(Condizione::Prefisso(QStringLiteral("CODDS"), r.disegno));
  // The date works in opposite directions: plan lines due on that day or earlier, but bills whose
  // DATAI is that day or later. Bills with no DATAI are left out.
  if (!r.consegna.isEmpty()) {
    const QString d = Condizione::DataDigitata(r.consegna, stileData);
    c << (r.pianificazione ? Condizione::DataCampo(QStringLiteral("DATACONS"), stileData) + QStringLiteral(" <= ") + d
                           : QStringLiteral("DATAI IS NOT NULL AND RTrim(DATAI) <> '' AND ") +
                                 Condizione::DataCampo(QStringLiteral("DATAI"), stileData) + QStringLiteral(" >= ") + d);
  }
  // Both limits go into one subquery, so the same component line must satisfy them. It has to
  // start on or after validaDa and, if validaA is given, end by then or have no end date. validaA
  // alone has no effect.
  if (!r.validaDa.isEmpty()) {
    QString x = Condizione::DataCampo(QStringLiteral("tbDistt.DATA1"), stileData) + QStringLiteral(" >= ") +
                Condizione::DataDigitata(r.validaDa, stileData);
    if (!r.validaA.isEmpty())
      x += QStringLiteral(" AND (") + Condizione::DataCampo(QStringLiteral("tbDistt.DATA2"), stileData) + QStringLiteral(" <= ") +
           Condizione::DataDigitata(r.validaA, stileData) + QStringLiteral(" OR DATA2 IS NULL OR RTrim(DATA2) = '')");
    c << componente(QStringLiteral("DATA1 IS NOT NULL AND RTrim(DATA1) <> '' AND ") + x);
  }
  // the planned lines' code is the article's (their CODICE is the plan's settings key)
  if (!r.codiceDa.isEmpty())
    c << Condizione::Intervallo(r.pianificazione ? QStringLiteral("CODART") : QStringLiteral("CODICE"), r.codiceDa, r.codiceA);
  return c.Testo();
}

// ---- Production launches, loads and time records -------------------------------------------

QString CondizioneProduzione(const RicercaProduzione& r, int stileData) {
  // A list that is neither loads nor launches takes the final else branches below.
  const bool loads = r.elenco == ElencoProduzione::Carichi;
  const bool launches = r.elenco == ElencoProduzione::Lanci;
  Condizione c;
  // The choice counts from 1 and the stored depot from 0, so choice 1 becomes DEPOSITO = 0.
  if (r.deposito) c << QStringLiteral("DEPOSITO = %1").arg(*r.deposito - 1);
  // A negative state means no filter. Launches store the choice as it is, loads compare the text
  // in EVASO, and the remaining list stores it one higher, so choice 0 becomes STATO = 1.
  if (r.stato >= 0) {
    if (launches)
      c << QStringLiteral("STATO = %1").arg(r.stato);
    else if (loads)
      c << Condizione::Uguale(QStringLiteral("EVASO"), r.statoTesto.trimmed());
    else
      c << QStringLiteral("STATO = %1").arg(r.stato + 1);
  }
  // Both ends are required; a single date is ignored. The RTrim test drops blank dates and also
  // Null ones, because a comparison with Null is not true in SQL.
  if (!r.consegnaDa.isEmpty() && !r.consegnaA.isEmpty()) {
    const QString f = loads ? QStringLiteral("DATACAR") : QStringLiteral("DATACONS");
    const QString e = launches ? QStringLiteral("tbLanc.DATACONS") : f;
    c << QStringLiteral("RTrim(") + e + QStringLiteral(") <> '' AND ") + Condizione::TraDate(f, r.consegnaDa, r.consegnaA, stileData);
  }
  // The material is looked for in the line table of each list and matched back through that list's
  // key. For loads CODICE is that key, so the material stands in CODICED.
  if (!r.materiale.isEmpty()) {
    const QString t = Condizione::Uguale(loads ? QStringLiteral("CODICED") : QStringLiteral("CODICE"), r.materiale);
    if (launches)
      c << QStringLiteral("CODLANC IN (SELECT CODLANC FROM tbLancc WHERE ") + t + QLatin1Char(')');
    else if (loads)
      c << QStringLiteral("CODICE IN (SELECT CODICE FROM tbCarPP WHERE ") + t + QLatin1Char(')');
    else
      c << QStringLiteral("NUMERO_DOC IN (SELECT NUMERO_DOC FROM ") + db::SafeName(r.tabellaRighe.trimmed()) +
               QStringLiteral(" WHERE ") + t + QLatin1Char(')');
  }
  return c.Testo();
}

// ---- Documents ------------------------------------------------------------------------------

bool UsaAnagrafica(const RicercaDocumenti& r) { return !r.tipologia.isEmpty() || r.personaFisica || r.privato; }

// The helper lambdas mirror the builders of Condizione but pass values through out.parametro,
// which returns the text to put in their place. New conditions on typed values should use them
// rather than Condizione::Letterale.
CondizioneSql CondizioneDocumenti(const RicercaDocumenti& r, int stileData) {
  CondizioneSql out;
  // Every typed value is a parameter of the condition.
  const auto prefisso = [&](const QString& column, const QString& t) {
    return ComeRicerca(column, out.parametro(t + QLatin1Char('%'))) + QStringLiteral(" ESCAPE ''");
  };
  const auto contiene = [&](const QString& column, const QString& t) {
    return ComeRicerca(column, out.parametro(QLatin1Char('%') + t + QLatin1Char('%'))) + QStringLiteral(" ESCAPE ''");
  };
  const auto uguale = [&](const QString& column, const QString& t) { return UgualeRicerca(column, out.parametro(t)); };
  // Null is written into the SQL as a keyword and texts are trimmed; other types keep their type
  // as parameters, so numeric codes are compared as numbers.
  const auto codice = [&](const QVariant& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    return out.parametro(v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
  };
  // Both limits are included. The two parameters are filled in first, and the later arg() replaces
  // both occurrences of %3 with the date style.
  const auto traDate = [&](const QString& field, const QString& from, const QString& to) {
    return Condizione::DataCampo(field, stileData) + QStringLiteral(" BETWEEN morvo.data_iso(%1, %3) AND morvo.data_iso(%2, %3)")
                                                         .arg(out.parametro(from.trimmed()), out.parametro(to.trimmed()))
                                                         .arg(stileData);
  };
  const QString tag = r.codiceFinestra.trimmed();
  // Header and line tables share the suffix: X gives tbMovX and tbMovvX. Table names cannot be SQL
  // parameters, hence SafeName.
  const QString m = db::SafeName(QStringLiteral("tbMov") + r.suffisso);
  const QString rows = db::SafeName(QStringLiteral("tbMovv") + r.suffisso);
  // The header's own columns, named with their table: the party master joins it.
  const auto h = [&](const char* column) { return m + QLatin1Char('.') + QLatin1String(column); };
  // A condition on the lines of the document.
  const auto line = [&](const QString& where) {
    // Each call makes a subquery of its own, so two separate line conditions may be met by
    // different lines of one document. Conditions that must hold on the same line have to go into
    // a single call.
    return h("NUMERO_DOC") + QStringLiteral(" IN (SELECT NUMERO_DOC FROM ") + rows + QStringLiteral(" WHERE ") + where +
           QLatin1Char(')');
  };
  Condizione c;
  // State 0 asks for an open header and also at least one line with ESCL = 0. For the four window
  // codes listed below, that same line must have RUN = 0 as well.
  if (r.evaso == 0) {
    QString p = h("RUNDOC") + QStringLiteral(" = 0");
    if (tag == QLatin1String("2")) p += QStringLiteral(" AND ") + h("CNT") + QStringLiteral(" = 1");
    QString w = QStringLiteral("ESCL = 0");
    if (tag == QLatin1String("5") || tag == QLatin1String("6") || tag == QLatin1String("7") || tag == QLatin1String("4000"))
      w += QStringLiteral(" AND RUN = 0");
    c << p + QStringLiteral(" AND ") + line(w);
  } else if (r.evaso == 2) {
    // Choice 2 stands for either 0 or 1 in RUNDOC; other positive values are compared as they are,
    // and negative ones add nothing.
    c << QStringLiteral("(") + h("RUNDOC") + QStringLiteral(" = 0 OR ") + h("RUNDOC") + QStringLiteral(" = 1)");
  } else if (r.evaso > 0) {
    c << h("RUNDOC") + QStringLiteral(" = %1").arg(r.evaso);
  }
  if (r.cnc) {
    const QString cnc = r.cnc->trimmed();
    QString p = QStringLiteral("(") + uguale(h("CNC"), cnc);
    // "C" also covers documents whose CNC was left Null or blank, so these count as "C".
    if (cnc == QLatin1String("C"))
      p += QStringLiteral(" OR ") + h("CNC") + QStringLiteral(" IS NULL OR RTrim(") + h("CNC") + QStringLiteral(") = ''");
    c << p + QLatin1Char(')');
  }
  if (r.gruppo) c << h("CODICE_MRC") + QStringLiteral(" = ") + codice(*r.gruppo);
  if (r.causale) c << h("CODICE_CAUS") + QStringLiteral(" = ") + codice(*r.causale);
  if (!r.articolo.isEmpty()) {
    const QString column = r.codiceCliente ? QStringLiteral("CODICE1") : QStringLiteral("CODICE");
    // A trailing "<" asks for the exact code: AB1< finds AB1 alone, while AB1 also finds AB10.
    if (r.articolo.endsWith(QLatin1Char('<')))
      c << line(uguale(column, r.articolo.left(r.articolo.size() - 1).trimmed()));
    else
      c << line(prefisso(column, r.articolo));
  }
  if (!r.disegno.isEmpty()) c << line(prefisso(QStringLiteral("CODDS"), r.disegno));
  // dataDa alone decides whether the filter applies, so dataA has to be filled along with it. The
  // document date is read from the header; the delivery date comes from the header or, with
  // consegnaRighe, from any one line.
  if (!r.dataDa.isEmpty()) {
    const QString field = r.perDataDocumento ? QStringLiteral("DATA") : QStringLiteral("DATACONS");
    if (!r.perDataDocumento && r.consegnaRighe)
      c << line(QStringLiteral("DATACONS IS NOT NULL AND ") +
                traDate(QStringLiteral("DATACONS"), r.dataDa, r.dataA));
    else
      c << m + QLatin1Char('.') + field + QStringLiteral(" IS NOT NULL AND ") +
               traDate(m + QLatin1Char('.') + field, r.dataDa, r.dataA);
  }
  if (r.agente) c << h("CODICE_AG") + QStringLiteral(" = ") + out.parametro(*r.agente);
  if (r.agente2) c << h("CODICE_AG1") + QStringLiteral(" = ") + out.parametro(*r.agente2);
  if (!r.nominativo.isEmpty()) c << prefisso(h("NOMIN_CF"), r.nominativo);
  if (!r.testo.isEmpty()) {
    switch (r.campoTesto) {
      case TestoDocumento::Note: c << contiene(h("NOTE"), r.testo); break;
      case TestoDocumento::Riferimento: c << contiene(h("RIFERIM"), r.testo); break;
      case TestoDocumento::Localita: c << contiene(h("LOCALIT_CF"), r.testo); break;
      case TestoDocumento::Varianti: {
        // Both variant texts are gathered in w before the single call to line, so they must occur
        // on the same line of the document.
        QString w = contiene(QStringLiteral("VAR"), r.testo);
        if (!r.variante2.isEmpty()) w += QStringLiteral(" AND ") + contiene(QStringLiteral("VAR1"), r.variante2);
        c << line(w);
        break;
      }
      case TestoDocumento::NoteRighe: c << line(contiene(QStringLiteral("NOTE"), r.testo)); break;
    }
  }
  if (!r.descrizioneRiga.isEmpty()) c << line(prefisso(QStringLiteral("DESCRIZION"), r.descrizioneRiga));
  if (!r.vostroRiferimento.isEmpty()) {
    // Window 4000 keeps the customer's reference in a different column from the other windows.
    const QString g = h(tag == QLatin1String("4000") ? "RIFOFFCLI" : "RIFVSOFF");
    c << g + QStringLiteral(" IS NOT NULL AND ") + prefisso(g, r.vostroRiferimento);
  }
  // Asking for documents without MRN takes precedence, and a typed MRN is then ignored.
  if (r.senzaMrn)
    c << QStringLiteral("(") + h("MRN") + QStringLiteral(" IS NULL OR RTrim(") + h("MRN") + QStringLiteral(") = '')");
  else if (!r.mrn.isEmpty())
    c << h("MRN") + QStringLiteral(" IS NOT NULL AND ") + prefisso(h("MRN"), r.mrn);
  if (!r.mezzo.isEmpty()) c << prefisso(h("MEZZOTRASP"), r.mezzo);
  // One line with exactly this price is enough; the document total plays no part.
  if (r.importo) c << line(QStringLiteral("PREZZ_VEND = ") + out.parametro(*r.importo));
  // Here and for cee, any value other than 0 or 1 means the user made no choice.
  if (r.estero == 0 || r.estero == 1) c << h("ESTERO") + (r.estero ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
  if (r.cee == 0 || r.cee == 1) c << h("CEE") + (r.cee ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
  // The join to the party master is written into the condition, so the opener's FROM must contain
  // the table named by r.anagrafica. UsaAnagrafica tells it when; a new filter on that table has
  // to be added there too. Each piece repeats the join, so it holds whichever of the three is
  // filled.
  if (UsaAnagrafica(r)) {
    const QString& p = r.anagrafica;
    const QString join = QStringLiteral("(") + h("CODICE_CF") + QStringLiteral(" = ") + p + QStringLiteral(".CODICE AND ");
    if (!r.tipologia.isEmpty()) c << join + uguale(p + QStringLiteral(".TIPANA"), r.tipologia) + QLatin1Char(')');
    if (r.personaFisica) c << join + p + QStringLiteral(".PERS_FIS0 = 1)");
    if (r.privato) c << join + p + QStringLiteral(".PRIVATO = 1)");
  }
  out.sql = c.Testo();
  return out;
}

// Choice 2 combines the first two states, which shifts the next one: choice 3 selects STATO = 2.
// Any other choice returns an empty text, meaning no restriction.
QString CondizioneStatoLancio(int scelta) {
  switch (scelta) {
    case 0: return QStringLiteral("STATO = 0");
    case 1: return QStringLiteral("STATO = 1");
    case 2: return QStringLiteral("STATO <= 1");
    case 3: return QStringLiteral("STATO = 2");
    default: return QString();
  }
}
