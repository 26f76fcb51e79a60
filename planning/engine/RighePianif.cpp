/*
 * Corrects planned lines one at a time or reassigns the supplier of a whole set of them. The
 * single-line operations hand a small body to suRiga, which opens the transaction, has comeLetta
 * lock and re-read the row, lets the body change a copy of the current line, and then writes and
 * commits it. Bodies answer with a code rather than committing, so a refusal leaves before the
 * commit. Values come by two routes: grid edits use TotaleOForn, while lines priced from a
 * supplier condition or the last purchase price go through CatenaPrezzi. StessoFornitorePianif
 * works outside suRiga, with one lock call and one UPDATE for its whole set.
 */
#include "planning/engine/RighePianif.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "documents/engine/MdTotMov.h"
#include "planning/engine/MdOForn.h"
#include "planning/engine/Pianificazione.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// The bare table name goes to BloccaRighe, which takes the catalogue as a separate argument; SQL
// text uses the qualified name from tabella() instead.
const QString kTabella = QStringLiteral("tbPianiff");

QString tabella(const ContestoDitta& d) { return db::SafeName(d.nomeCatalogo(Db::Produz).toLower() + QStringLiteral(".tbPianiff")); }

// A discount or a factor as the line keeps it: Null stays Null, a number its double.
QVariant numeroONull(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toDouble()); }

// Null and zero count as different here: Null against 0 is a change, Null against Null is not.
// Converting both to double first would hide a discount going from Null to 0.
bool stessoNumeroONull(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a.toDouble() == b.toDouble();
}

double tondo(double v, int decimali) {
  const double f = std::pow(10.0, std::clamp(decimali, 0, 10));
  return std::round(v * f) / f;
}

// The order is a contract with daRisultato, which reads positions 0 to 18 by number, and with
// comeLetta, which reads ELAB at position 19. A column added or moved here needs those indexes
// changed with it.
const char* const kColonne =
    "NUMERO, CODART, CODART1, NOTE, REVV, VAR, VAR1, DATACONS, QUANTITA, PREZZ_ACQU, VALUTA, SCON_RICAR, SCONTO1, SCONTO2, "
    "PREZZ_VEND, CODICE_CF, CODICE_CFC, CODICE_IVA, TEMP_APPRV, ELAB";

// Reads row 0 only, so the caller must have checked that a row exists. The key is passed in
// because the column list does not select it.
RigaPianif daRisultato(const db::Result& r, int codice, int sqz) {
  RigaPianif l;
  l.codice = codice;
  l.sqz = sqz;
  l.numero = r.value(0, 0).toInt();
  l.codart = r.value(0, 1).toString();
  l.codart1 = r.value(0, 2).toString();
  l.note = r.value(0, 3).toString();
  l.revv = r.value(0, 4).toString();
  l.var = r.value(0, 5).toString();
  l.var1 = r.value(0, 6).toString();
  l.datacons = r.value(0, 7).toString();
  l.quantita = r.value(0, 8).toDouble();
  l.prezzo = Denaro::DaCella(r, 0, 9);
  l.valuta = numeroONull(r.value(0, 10));
  l.sconto = r.value(0, 11).toDouble();
  l.sconto1 = numeroONull(r.value(0, 12));
  l.sconto2 = numeroONull(r.value(0, 13));
  l.valore = Denaro::DaCella(r, 0, 14);
  l.fornitore = long(r.value(0, 15).toLongLong());
  l.cliente = long(r.value(0, 16).toLongLong());
  l.codiceIva = r.value(0, 17);
  l.tempAppr = r.value(0, 18).toDouble();
  return l;
}

// The groups of values another workstation changed, in the user's words.
QStringList cambiamenti(const ContestoDitta& ditta, const RigaPianif& a, const RigaPianif& b) {
  // Each differing group adds one caption, so a line with a new quantity and two new discounts
  // gives two entries. The doubles are compared without tolerance, which relies on both sides
  // having been converted from the stored columns in the same way. Article, customer, VAT code and
  // procurement days are not compared.
  QStringList c;
  if (a.quantita != b.quantita) c << DizionMsg(10622, ditta);
  if (a.prezzo != b.prezzo || !stessoNumeroONull(a.valuta, b.valuta) || a.sconto != b.sconto || !stessoNumeroONull(a.sconto1, b.sconto1) ||
      !stessoNumeroONull(a.sconto2, b.sconto2) || a.valore != b.valore)
    c << DizionMsg(10623, ditta);
  if (a.note != b.note) c << DizionMsg(10624, ditta);
  if (a.fornitore != b.fornitore) c << DizionMsg(10625, ditta);
  if (a.codart1 != b.codart1 || a.revv != b.revv || a.var != b.var || a.var1 != b.var1) c << DizionMsg(10626, ditta);
  if (a.datacons != b.datacons) c << DizionMsg(10627, ditta);
  return c;
}

// The line's record lock, then the line as it stands: false with the refusal when it
// is gone, released, or not as the window read it.
bool comeLetta(db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, EsitoRigaPianif& out, RigaPianif& attuale) {
  // The lock has to come before the SELECT: a line read first could still be changed by someone
  // else between the comparison and the write.
  BloccaRighe(cn, ditta.nomeCatalogo(Db::Produz), kTabella, {QStringLiteral("CODICE"), QStringLiteral("SQZ")},
              QStringLiteral("CODICE = $1 AND SQZ = $2"), {letta.codice, letta.sqz});
  const db::Result r =
      cn.execute(QStringLiteral("SELECT %1 FROM %2 WHERE CODICE = $1 AND SQZ = $2").arg(QLatin1String(kColonne), tabella(ditta)),
                 {letta.codice, letta.sqz});
  // The row count is tested first because ELAB can only be read from an existing row. A non-zero
  // ELAB marks a released line, which gets the same refusal as a deleted one.
  if (r.rows() == 0 || r.value(0, 19).toInt() != 0) {
    out.rifiuta(10621, DizionMsg(10621, ditta).arg(letta.codart.trimmed()));
    return false;
  }
  // From here on the operation builds on the row just read, not on the window's copy, so the
  // fields left out of the comparison are also current.
  attuale = daRisultato(r, letta.codice, letta.sqz);
  const QStringList c = cambiamenti(ditta, letta, attuale);
  if (!c.isEmpty()) {
    out.rifiuta(10620, DizionMsg(10620, ditta).arg(letta.codart.trimmed(), c.join(QStringLiteral(", "))));
    return false;
  }
  return true;
}

void scrivi(db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& n) {
  cn.execute(QStringLiteral("UPDATE %1 SET QUANTITA = CAST($3 AS numeric), PREZZ_ACQU = CAST($4 AS numeric), SCON_RICAR = $5, "
                            "SCONTO1 = $6, SCONTO2 = $7, PREZZ_VEND = CAST($8 AS numeric), NOTE = $9, REVV = $10, VAR = $11, "
                            "VAR1 = $12, CODART1 = $13, DATACONS = $14, CODICE_CF = $15 WHERE CODICE = $1 AND SQZ = $2")
                 .arg(tabella(ditta)),
             {n.codice, n.sqz, QString::number(n.quantita, 'g', 15), n.prezzo.perServer(), n.sconto, n.sconto1, n.sconto2, n.valore.perServer(), n.note, n.revv, n.var, n.var1, n.codart1,
              n.datacons, qlonglong(n.fornitore)});
}

// The value of a line priced from a supplier condition: the price chain of the
// documents, as the run prices its lines.
Denaro valoreCatena(const ContestoDitta& ditta, const RigaPianif& n) {
  // With a zero price the chain is not run and the value already on the line stays.
  if (n.prezzo.zero()) return n.valore;
  VociCatena v;
  v.prezzo = n.prezzo;
  // A Null currency factor counts as 1, which leaves the price unconverted; the discounts below
  // keep their Null.
  v.valuta = n.valuta.isNull() ? 1 : n.valuta.toDouble();
  v.quantita = n.quantita;
  v.sconRicar = n.sconto;
  v.sconto1 = n.sconto1;
  v.sconto2 = n.sconto2;
  v.codiceIva = n.codiceIva;
  v.ricarScon = true;
  return CatenaPrezzi(ditta, v).vend;
}

// What the line's numeric(19,4) amounts hold: 15 whole digits.
bool entroColonna(const Denaro& d) {
  // Built once and used for both signs; the limits themselves pass, and 1000000000000000 is the
  // first whole amount refused.
  static const Denaro limite = Denaro::DaTesto(QStringLiteral("999999999999999.9999"));
  return !(limite < d) && !(d < -limite);
}

// One operation on one line: its transaction, the check against what was read, the
// write; an amount the line cannot hold is refused with 223.
template <class F>
int suRiga(db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, EsitoRigaPianif& out, const QString& sezione, F&& corpo) {
  // The body receives the line as it stands in the table and a copy to change. Code 0 has the copy
  // checked and written, 1 leaves without commit after the body has set its refusal, and 2 skips
  // check and UPDATE but still commits. On success the copy is returned as the line, so after a
  // deletion it holds the values the line had.
  out = EsitoRigaPianif{};
  Sezione sect(sezione, out.errore);
  return sect.run([&]() -> int {
    out = EsitoRigaPianif{};
    db::Transaction tx(cn);
    RigaPianif attuale;
    if (!comeLetta(cn, ditta, letta, out, attuale)) return 0;
    RigaPianif nuova = attuale;
    // Covers the body as well as the column check, so an overflow raised while a price is being
    // calculated ends in the same refusal as an amount too large for the column. Errors with
    // another number go on to the section.
    try {
      // 0 the line to write, 1 refused, 2 the body wrote it itself
      const int r = corpo(attuale, nuova);
      if (r == 1) return 0;
      if (r == 0) {
        if (!entroColonna(nuova.prezzo) || !entroColonna(nuova.valore)) throw MorvoError(6, QStringLiteral("tbPianiff"), QStringLiteral("Overflow"));
        scrivi(cn, ditta, nuova);
      }
    } catch (const MorvoError& e) {
      // an amount beyond what the line holds (Overflow): refused, never cut
      if (e.number() != 6) throw;
      out.rifiuta(223, DizionMsg(223, ditta));
      return 0;
    }
    tx.commit();
    out.riga = nuova;
    out.scritta = true;
    return 0;
  });
}

// The line priced from one supplier condition, band by the line's quantity.
void daCondizione(const ContestoDitta& ditta, RigaPianif& n, const CondizioneFornP& c) {
  // The supplier, need date and quantity are taken from the line, so the caller must have put the
  // new supplier on it beforehand.
  RigaPrezzoP r;
  r.fornitore = n.fornitore;
  r.cliente = n.cliente;
  r.dataCons = n.datacons;
  r.quantita = Denaro::Di(n.quantita);
  OpzioniPrezzoP o;
  o.fmtData = ditta.FmtData;
  // The null article tells CalcPVend0 to use the single condition passed, without searching for
  // one.
  const PrezzoP p = CalcPVend0(r, SorgentePrezzoP(), nullptr, {c}, o);
  n.prezzo = p.prezzo;
  n.sconto = p.sconto;
  n.sconto1 = p.sconto1;
  n.sconto2 = p.sconto2;
  // A condition without its own article code leaves the code already on the line.
  if (!p.codArt1.trimmed().isEmpty()) n.codart1 = p.codArt1.trimmed();
  // Must follow the assignments above, since the chain reads the new price and discounts from the
  // line.
  n.valore = valoreCatena(ditta, n);
}

}  // namespace

// The counterpart of daRisultato, reading by column name. The two must convert each field alike,
// Null included: a difference between them would show up in cambiamenti as a change nobody made
// and refuse the edit.
RigaPianif RigaPianifDa(const db::Recordset& rs) {
  RigaPianif l;
  l.codice = rs.Value("CODICE").toInt();
  l.sqz = rs.Value("SQZ").toInt();
  l.numero = rs.Value("NUMERO").toInt();
  l.codart = rs.Value("CODART").toString();
  l.codart1 = rs.Value("CODART1").toString();
  l.note = rs.Value("NOTE").toString();
  l.revv = rs.Value("REVV").toString();
  l.var = rs.Value("VAR").toString();
  l.var1 = rs.Value("VAR1").toString();
  l.datacons = rs.Value("DATACONS").toString();
  l.quantita = rs.Value("QUANTITA").toDouble();
  l.prezzo = Denaro::DaCampo(rs.Fields("PREZZ_ACQU"));
  l.valuta = numeroONull(rs.Value("VALUTA"));
  l.sconto = rs.Value("SCON_RICAR").toDouble();
  l.sconto1 = numeroONull(rs.Value("SCONTO1"));
  l.sconto2 = numeroONull(rs.Value("SCONTO2"));
  l.valore = Denaro::DaCampo(rs.Fields("PREZZ_VEND"));
  l.fornitore = long(rs.Value("CODICE_CF").toLongLong());
  l.cliente = long(rs.Value("CODICE_CFC").toLongLong());
  l.codiceIva = rs.Value("CODICE_IVA");
  l.tempAppr = rs.Value("TEMP_APPRV").toDouble();
  return l;
}

// Case and surrounding blanks are ignored. The names are offset by one: VAR is the first variant
// and VAR1 the second, while CODART1 is the parent code.
CampoRigaP CampoRigaPDi(const QString& colonna) {
  static const QHash<QString, CampoRigaP> campi{
      {QStringLiteral("QUANTITA"), CampoRigaP::Quantita},  {QStringLiteral("PREZZ_ACQU"), CampoRigaP::Prezzo},
      {QStringLiteral("SCON_RICAR"), CampoRigaP::Sconto},  {QStringLiteral("SCONTO1"), CampoRigaP::Sconto1},
      {QStringLiteral("SCONTO2"), CampoRigaP::Sconto2},    {QStringLiteral("PREZZ_VEND"), CampoRigaP::Valore},
      {QStringLiteral("NOTE"), CampoRigaP::Note},          {QStringLiteral("REVV"), CampoRigaP::Revisione},
      {QStringLiteral("VAR"), CampoRigaP::Variante1},      {QStringLiteral("VAR1"), CampoRigaP::Variante2},
      {QStringLiteral("CODART1"), CampoRigaP::CodPadre},   {QStringLiteral("DATACONS"), CampoRigaP::Consegna}};
  return campi.value(colonna.trimmed().toUpper(), CampoRigaP::Nessuno);
}

// Price and value count as numeric although their edit travels in the amount member of
// ModificaRigaP and not in its number.
bool NumericoRigaP(CampoRigaP c) {
  switch (c) {
    case CampoRigaP::Quantita:
    case CampoRigaP::Prezzo:
    case CampoRigaP::Sconto:
    case CampoRigaP::Sconto1:
    case CampoRigaP::Sconto2:
    case CampoRigaP::Valore:
      return true;
    default:
      return false;
  }
}

// Works in three steps that depend on their order: the edited field is set, the texts are cut to
// width, then the value or the first discount is recalculated from the updated line. Text and date
// edits leave price, discounts and value alone.
RigaPianif ApplicaModificaRigaP(const ContestoDitta& ditta, const RigaPianif& letta, const ModificaRigaP& m) {
  RigaPianif n = letta;
  switch (m.campo) {
    case CampoRigaP::Quantita: n.quantita = tondo(m.numero, ditta.CnfNumDecQ); break;
    case CampoRigaP::Prezzo: n.prezzo = m.importo; break;
    case CampoRigaP::Sconto: n.sconto = m.numero; break;
    case CampoRigaP::Sconto1: n.sconto1 = m.numero; break;
    case CampoRigaP::Sconto2: n.sconto2 = m.numero; break;
    case CampoRigaP::Valore: n.valore = m.importo; break;
    case CampoRigaP::Note: n.note = m.testo; break;
    case CampoRigaP::Revisione: n.revv = m.testo; break;
    case CampoRigaP::Variante1: n.var = m.testo; break;
    case CampoRigaP::Variante2: n.var1 = m.testo; break;
    case CampoRigaP::CodPadre: n.codart1 = m.testo; break;
    case CampoRigaP::Consegna: n.datacons = m.testo.trimmed(); break;
    case CampoRigaP::Nessuno: break;
  }
  // the widths the line's texts are kept at, whichever cell was edited
  n.codart1 = n.codart1.left(15);
  n.var = n.var.left(15);
  n.var1 = n.var1.left(15);
  n.note = n.note.left(25);
  n.revv = n.revv.left(2);
  // Upper case is applied only when the revision itself is edited, so changing another cell does
  // not alter a revision stored in lower case.
  if (m.campo == CampoRigaP::Revisione) n.revv = n.revv.toUpper();
  // Filled after the edit has been applied, so the calculation below sees the new quantity, price
  // or discount.
  RigaOForn r;
  r.quantita = n.quantita;
  r.prezzo = n.prezzo;
  r.valuta = n.valuta;
  r.sconto = n.sconto;
  r.sconto1 = n.sconto1;
  r.sconto2 = n.sconto2;
  switch (m.campo) {
    case CampoRigaP::Quantita:
    case CampoRigaP::Prezzo:
    case CampoRigaP::Sconto:
    case CampoRigaP::Sconto1:
    case CampoRigaP::Sconto2:
      n.valore = TotaleOForn(r, ditta.CnfNoFatMlt, ditta.CnfDC, ditta.CnfNumDecD);
      break;
    case CampoRigaP::Valore:
      // the value typed by hand: the first discount that gives it, the other two none
      n.sconto = ScontoDaTotaleOForn(n.valore, r, ditta.CnfNumDecD);
      n.sconto1 = 0.0;
      n.sconto2 = 0.0;
      break;
    default:
      break;
  }
  return n;
}

int ModificaRigaPianif(db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, const ModificaRigaP& m,
                       EsitoRigaPianif& out) {
  return suRiga(cn, ditta, letta, out, QStringLiteral("Sect. GridMovv_BeforeColUpdate()"), [&](const RigaPianif& attuale, RigaPianif& nuova) {
    // The date is checked before anything is applied; a blank one is accepted and clears the need
    // date.
    if (m.campo == CampoRigaP::Consegna && !m.testo.trimmed().isEmpty() && !DataTestoMemorizzato(m.testo.trimmed(), ditta.FmtData).isValid()) {
      out.rifiuta(223, DizionMsg(223, ditta));
      return 1;
    }
    // The edit is applied to the row read under the lock, not to the window's copy.
    nuova = ApplicaModificaRigaP(ditta, attuale, m);
    return 0;
  });
}

int CambiaFornitoreRigaPianif(db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, long fornitore,
                              EsitoRigaPianif& out) {
  return suRiga(cn, ditta, letta, out, QStringLiteral("Sect. SceltaForn()"), [&](const RigaPianif& attuale, RigaPianif& nuova) {
    nuova = attuale;
    // Set before the search because daCondizione prices for the supplier it finds on the line.
    nuova.fornitore = fornitore;
    // Supplier 0 removes the supplier, and a line without an article key has no conditions to look
    // up; both keep their prices.
    if (fornitore != 0 && attuale.numero != 0) {
      ArticoloPrezzoP articolo;
      QVector<CondizioneFornP> condizioni;
      Errore errore;
      // A failed read is thrown, so neither the UPDATE nor the commit is reached and the old
      // supplier stays.
      if (LeggiPrezziArticoloP(cn, ditta, attuale.numero, articolo, condizioni, errore) != 0) throw errore.errore;
      const QDate bisogno = DataTestoMemorizzato(attuale.datacons, ditta.FmtData);
      for (const CondizioneFornP& c : condizioni) {
        if (c.fornitore != fornitore) continue;
        // a condition ended before the need date no longer applies
        if (bisogno.isValid() && !c.dataF.trimmed().isEmpty()) {
          // The last day still counts: for a need on 1 June a condition ending 31 May is skipped
          // and one ending 1 June applies. An end date that cannot be read does not exclude the
          // condition, and without a readable need date no end date is looked at.
          const QDate f = DataTestoMemorizzato(c.dataF.trimmed(), ditta.FmtData);
          if (f.isValid() && f < bisogno) continue;
        }
        daCondizione(ditta, nuova, c);
        out.condizione = true;
        // The order in which the conditions were read decides between several for the same
        // supplier: the first one still valid wins.
        break;
      }
    }
    return 0;
  });
}

int CondizioneRigaPianif(db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, const CondizioneSceltaP& scelta,
                         EsitoRigaPianif& out) {
  return suRiga(cn, ditta, letta, out, QStringLiteral("Sect. SeekAF()"), [&](const RigaPianif& attuale, RigaPianif& nuova) {
    nuova = attuale;
    if (scelta.lista == 0) {
      // the article's last purchase price, as it stands
      nuova.prezzo = scelta.ultimoPrezzo;
      // The second and third discounts become zero and not Null, so a later comparison sees them
      // as values.
      nuova.sconto = 0;
      nuova.sconto1 = 0.0;
      nuova.sconto2 = 0.0;
      nuova.valore = valoreCatena(ditta, nuova);
      return 0;
    }
    ArticoloPrezzoP articolo;
    QVector<CondizioneFornP> condizioni;
    Errore errore;
    if (LeggiPrezziArticoloP(cn, ditta, attuale.numero, articolo, condizioni, errore) != 0) throw errore.errore;
    const CondizioneFornP* c = nullptr;
    for (const CondizioneFornP& x : condizioni)
      if (x.sqz == scelta.condizione) c = &x;
    // A list number outside 1 to 4 is refused together with a missing condition, which also
    // protects the array index below.
    if (!c || scelta.lista < 1 || scelta.lista > 4) {
      out.rifiuta(10628, DizionMsg(10628, ditta));
      return 1;
    }
    // List 1 is the base band at index 0, list 4 the band at index 3. The user's choice stands:
    // the line's quantity is not compared with the band's starting quantity.
    const FasciaP& f = c->fasce[scelta.lista - 1];
    nuova.fornitore = c->fornitore;
    // Takes the band's list price, not its purchase price, because the chain below applies the
    // discounts itself.
    nuova.prezzo = f.listino;
    nuova.sconto = f.sconto;
    nuova.sconto1 = f.sconto1;
    nuova.sconto2 = f.sconto2;
    if (!c->codice1.trimmed().isEmpty()) nuova.codart1 = c->codice1.trimmed().left(15);
    nuova.valore = valoreCatena(ditta, nuova);
    return 0;
  });
}

int CancellaRigaPianif(db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, EsitoRigaPianif& out) {
  return suRiga(cn, ditta, letta, out, QStringLiteral("Sect. Cancella()"), [&](const RigaPianif&, RigaPianif&) {
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE CODICE = $1 AND SQZ = $2").arg(tabella(ditta)), {letta.codice, letta.sqz});
    // Code 2 keeps suRiga from running its UPDATE on the deleted row, while the deletion is still
    // committed.
    return 2;
  });
}

int StessoFornitorePianif(db::Connection& cn, const ContestoDitta& ditta, int codice, int tipo, long fornitore, EsitoStessoForn& out) {
  out = EsitoStessoForn{};
  Sezione sect(QStringLiteral("Sect. StessoForn()"), out.errore);
  return sect.run([&]() -> int {
    out = EsitoStessoForn{};
    // Refused before the transaction opens, so no lock is taken.
    if (fornitore == 0) {
      out.rifiuta(707, DizionMsg(707, ditta));
      return 0;
    }
    db::Transaction tx(cn);
    // The same condition selects the rows to lock and the rows to update. It uses $1 and $2, which
    // is why the supplier is bound as $3.
    const QString dove = QStringLiteral("CODICE = $1 AND TIPOELAB = $2 AND ELAB = 0");
    // every open line of the type, or none: a line held elsewhere refuses the change whole
    BloccaRighe(cn, ditta.nomeCatalogo(Db::Produz), kTabella, {QStringLiteral("CODICE"), QStringLiteral("SQZ")}, dove, {codice, tipo});
    const db::Result u = cn.execute(QStringLiteral("UPDATE %1 SET CODICE_CF = $3 WHERE %2").arg(tabella(ditta), dove),
                                    {codice, tipo, qlonglong(fornitore)});
    tx.commit();
    // Set after the commit, so the count is reported only for a change that was kept.
    out.righe = int(u.affected());
    return 0;
  });
}

bool ApprovvigionamentoTardivoP(const ContestoDitta& ditta, const QString& datacons, double tempAppr) {
  if (tempAppr == 0) return false;
  const QDate lav = DataTestoMemorizzato(ditta.DataLav, ditta.FmtData);
  const QDate cons = DataTestoMemorizzato(datacons.trimmed(), ditta.FmtData);
  if (!lav.isValid() || !cons.isValid()) return false;
  // Days are rounded to whole ones, so 2.5 counts as 3. With a working date of 1 June and 10 days
  // the goods arrive on 11 June: late for a need on 10 June, on time for 11 June.
  return lav.addDays(qint64(std::llround(tempAppr))) > cons;
}
