/*
 * Builds a sale line's price in steps that overwrite one another in a shared CampiRiga, so their
 * order decides which value survives. The party's own row in tbListP comes first; without one the
 * article's list applies, and the party's group discounts may then replace the list's. Stock
 * layers with free quantity follow, read directly or chosen through a callback, and can replace
 * price, cost and supplier. The displayed cost is settled after that, because it depends on the
 * current layer and on the quantity the earlier steps left.
 */
#include "stock/engine/PrezScar.h"

#include <algorithm>

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/PrezCar.h"

using namespace morvo;
using proposta::Codice;
using proposta::Importo;
using proposta::Numero;
using proposta::TestoCodice;
using proposta::Vuoto;

namespace {

QString sect(const QString& step) { return QStringLiteral("Sect. PrezScar() - ") + step; }

bool oneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// The party of the price rows and of the group discounts: the header's, or for
// caller code 602 its second party when it has one.
QVariant partyOf(const IngressoPrezzo& in) {
  if (Codice(in.codice) == 602 && Numero(in.testata.CODICE_CFF) > 0) return in.testata.CODICE_CFF;
  return in.testata.CODICE_CF;
}

// "(CODICE_CF = party OR <group column> = group)": the group alternative only for a
// header group above 0, and never for caller codes 15 and 16.
QString partyCondition(const IngressoPrezzo& in, const QString& groupColumn, QVariantList& params) {
  // The placeholder number comes from the list's size, so the caller may already have put its own
  // parameters in front.
  params.append(partyOf(in));
  QString p = QStringLiteral("CODICE_CF = $%1").arg(params.size());
  const int code = Codice(in.codice);
  if (code != 15 && code != 16 && !in.testata.CODICE_MRC.isNull() && Numero(in.testata.CODICE_MRC) > 0) {
    params.append(in.testata.CODICE_MRC);
    p = QStringLiteral("(%1 OR %2 = $%3)").arg(p, groupColumn).arg(params.size());
  }
  return p;
}

// The party's price row that applies to the line, or -1: among the rows in force on
// the document date (started, and not ended before it), in start-date and quantity
// order, the last one whose minimum quantity is above 0 and not above q; without
// one, the first with no minimum quantity.
int rigaCliente(const db::Recordset& rows, double q) {
  // Start date outranks the size of the minimum. Two January rows with minimums 10 and 50,
  // followed by a February row with minimum 10, give the February row for a quantity of 60.
  // Positions count from 1, which is why a chosen value above 0 means found.
  int chosen = -1, base = -1;
  for (int i = 1; i <= rows.RecordCount(); ++i) {
    const QVariant qta = rows.ValueAt(i, rows.FieldIndex(QStringLiteral("QUANTITA")));
    const double m = Numero(qta);
    if (m > 0 && m <= q) chosen = i;
    else if (m == 0 && base < 0) base = i;
  }
  return chosen > 0 ? chosen : base;
}

// Gives -1 when the proposal ends here (reported), else 0; `used` tells whether a
// row of the party was used.
int prezziCliente(db::Connection& cn, const IngressoPrezzo& in, db::Recordset& articolo, CampiRiga& campi,
                  Sezione& es, bool& used) {
  // The row is picked by the quantity as it stands on entry; the factors below may replace
  // campi.quantita afterwards.
  const double q = campi.quantita;
  const QVariant numero = articolo.Value(QStringLiteral("NUMERO"));
  QVariantList params{numero, in.testata.DATA};
  // This first arg() fills %1 with the date style and leaves %2 open, so each later day.arg(...)
  // puts its column or parameter there.
  const QString day = QStringLiteral("morvo.data_iso(%2, %1)").arg(in.ditta.StileData);
  QString sql = QStringLiteral(
                    "SELECT SQZ, LISTINO, SCONTO, SCONTO1, SCONTO2, FATMLT1, FATMLT2, FATMLT3, CODICE_CAT, QUANTITA "
                    "FROM tbListP WHERE NUMERO = $1 AND SIMUL = 0 AND %1 <= %2 "
                    "AND (DATA2 IS NULL OR btrim(DATA2) = '' OR %3 >= %2)")
                    .arg(day.arg(QStringLiteral("DATA1")), day.arg(QStringLiteral("$2")), day.arg(QStringLiteral("DATA2")));
  // The variant the user chose on the "Variants" button.
  if (campi.sceltaVarianti && campi.variantiScelte != QLatin1String("Variants")) {
    const QString caption = campi.variantiScelte;
    // A caption "A+B" filters VAR on "A" and VAR1 on "B", split at the first plus; without a plus
    // only VAR is filtered. stratoDiretto writes captions in this same form, so the two must
    // change together.
    const qsizetype plus = caption.indexOf(QLatin1Char('+'));
    if (plus < 0) {
      params.append(caption);
      sql += QStringLiteral(" AND VAR = $%1").arg(params.size());
    } else {
      params.append(caption.left(plus));
      sql += QStringLiteral(" AND VAR = $%1").arg(params.size());
      params.append(caption.mid(plus + 1));
      sql += QStringLiteral(" AND VAR1 = $%1").arg(params.size());
    }
  }
  sql += QStringLiteral(" AND ") + partyCondition(in, QStringLiteral("CODICE_MRC"), params);
  sql += QStringLiteral(" ORDER BY %1, QUANTITA NULLS FIRST, VAR, VAR1, SQZ").arg(day.arg(QStringLiteral("DATA1")));
  db::Recordset rows;
  rows.OpenVia(sql, cn.ConnectionString(), cn, params);
  const int pos = rigaCliente(rows, q);
  // Nothing has been written yet and `used` stays as it was, which sends PrezScar on to the
  // article's lists.
  if (pos < 0) return 0;
  rows.SetAbsolutePosition(pos);

  es.step(sect(QStringLiteral("Fields Inizialization ...(1)")));
  campi.listinoScelto = 0;
  campi.nomeListino = QStringLiteral("(1°) ") + DizionMsg(1118, in.ditta);
  campi.prezziParte = true;
  campi.avvisoPrezzo = 600;
  campi.prezzo = Importo(rows, QStringLiteral("LISTINO"));
  campi.sconto = Numero(rows.Value(QStringLiteral("SCONTO")));
  // The column names run one behind the fields: SCONTO1 fills sconto2 and SCONTO2 fills sconto3.
  // scontiGruppo pairs them the same way.
  campi.sconto2 = Numero(rows.Value(QStringLiteral("SCONTO1")));
  campi.sconto3 = Numero(rows.Value(QStringLiteral("SCONTO2")));

  es.step(sect(QStringLiteral("Fields Inizialization ...(2)(%1)").arg(in.ditta.CnfNoFatMlt)));
  const QVariant f1 = rows.Value(QStringLiteral("FATMLT1"));
  const QVariant f2 = rows.Value(QStringLiteral("FATMLT2"));
  const QVariant f3 = rows.Value(QStringLiteral("FATMLT3"));
  if (in.ditta.CnfNoFatMlt == 1) {
    // In this mode only the first factor counts, and only for an article whose NOFATMLT is not 0;
    // the quantity is left alone.
    if (Numero(articolo.Value(QStringLiteral("NOFATMLT"))) != 0 && !f1.isNull()) campi.fattore = f1;
  } else if (in.ditta.CnfNoFatMlt == 2) {
    if (!in.articoloBloccato) {
      // A change of the article row still pending in the dialog goes first.
      if (articolo.EditMode() != db::adEditNone) {
        if (in.salvaArticolo) {
          // A refused save ends the whole proposal with -1 before any factor is stored, though the
          // price fields above are already filled. Without a callback the recordset writes its own
          // change.
          if (!in.salvaArticolo(articolo)) return -1;
        } else {
          articolo.Update();
        }
      }
      // The row is locked before the update and within the same transaction. Resync has to follow
      // the commit: the update goes past the recordset, whose copy of the article would otherwise
      // keep the old factors.
      db::Transaction tx(cn);
      BloccaRighe(cn, cn.info().catalog, QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")},
                  QStringLiteral("NUMERO = $1"), {numero});
      cn.execute(QStringLiteral("UPDATE tbArticoli SET VALORE1 = $1, VALORE2 = $2, PESONETTO = $3 WHERE NUMERO = $4"),
                 {f1, f2, f3, numero});
      tx.commit();
      articolo.Resync();
    } else {
      // The dialog saves the row with its own lock.
      articolo.SetValue(QStringLiteral("VALORE1"), f1);
      articolo.SetValue(QStringLiteral("VALORE2"), f2);
      articolo.SetValue(QStringLiteral("PESONETTO"), f3);
    }
    // A factor of 0 multiplies nothing: it is a factor not given, as Null is.
    double qty = 1;
    // Factors 2, Null and 3 give 6, and the product replaces the quantity entered; with no factor
    // given it becomes 1. The later search for the customer's cost level works from this product.
    for (const QVariant& f : {f1, f2, f3})
      if (Numero(f) != 0) qty *= Numero(f);
    campi.quantita = qty;
  }
  campi.cambio = articolo.Value(QStringLiteral("VALUTA"));

  es.step(sect(QStringLiteral("'Categories'")));
  const QVariant cat = articolo.Value(QStringLiteral("CODICE_CAT"));
  // The article's category is only the starting value: one above 0 on the price row replaces it.
  // When neither has one, the category already in the line stays.
  if (!cat.isNull()) campi.categoria = cat;
  if (Numero(rows.Value(QStringLiteral("CODICE_CAT"))) > 0) campi.categoria = rows.Value(QStringLiteral("CODICE_CAT"));
  used = true;
  return 0;
}

// The party's discounts for the article's group, in place of the list's.
void scontiGruppo(db::Connection& cn, const IngressoPrezzo& in, const db::Recordset& articolo, CampiRiga& campi) {
  const QVariant gruppo = articolo.Value(QStringLiteral("CODICE_MRC"));
  if (Numero(in.testata.CODICE_CF) == 0 || gruppo.isNull()) return;
  QVariantList params;
  // The list must be empty at this call. partyCondition appends the party first, which makes it
  // $1, and the ORDER BY below relies on that number to put the party's own row on top.
  const QString p = partyCondition(in, QStringLiteral("CODICE_MRC1"), params);
  params.append(gruppo);
  // The party's own row before the rows of its group.
  const QString sql = QStringLiteral(
                          "SELECT SCONTO, SCONTO1, SCONTO2 FROM tbListGrp WHERE %1 AND CODICE_MRC = $%2 "
                          "ORDER BY (CODICE_CF = $1) DESC, CODICE_CF DESC, SQZ LIMIT 1")
                          .arg(p)
                          .arg(params.size());
  const db::Result r = cn.execute(sql, params);
  // Without a row the discounts and list name set by PrezScar1 stand. With one, all three
  // discounts are replaced together, so none of the list's remains beside a group discount.
  if (r.rows() == 0) return;
  campi.sconto = Numero(r.value(0, 0));
  campi.sconto2 = Numero(r.value(0, 1));
  campi.sconto3 = Numero(r.value(0, 2));
  campi.nomeListino = QStringLiteral("(1°) ") + DizionMsg(1118, in.ditta);
  campi.prezziParte = true;
  campi.avvisoPrezzo = 610;
}

// The layer itself, or the article when there is none, without asking the user.
void stratoDiretto(const IngressoPrezzo& in, const db::Recordset& articolo, db::Recordset& strati, bool v,
                   CampiRiga& campi) {
  // When w holds, the layer supplies only supplier and variant, and the price, cost and `cambio`
  // set by earlier steps are kept. In markup mode w is false, so the layer's purchase price
  // becomes the line's price.
  const bool w = in.ricarScon && v;
  if (strati.RecordCount() == 0) {
    if (!w) {
      campi.prezzo = Importo(articolo, QStringLiteral("PREZZ_VEN1"));
      campi.costo = Importo(articolo, QStringLiteral("PREZZ_VEN1"));
      campi.cambio = articolo.Value(QStringLiteral("VALUTA"));
    }
    campi.fornitore = TestoCodice(articolo.Value(QStringLiteral("CODICE_CF")));
  } else {
    // More than one layer can arrive here, when markup mode meets NoPrezAcq; the first in the
    // query's order is then taken.
    strati.MoveFirst();
    if (!w) {
      campi.prezzo = Importo(strati, QStringLiteral("PREZZ_ACQU"));
      campi.costo = Importo(strati, QStringLiteral("PREZZ_ACQU"));
      campi.cambio = strati.Value(QStringLiteral("VALUTA"));
    }
    campi.fornitore = TestoCodice(strati.Value(QStringLiteral("CODICE_CF")));
    const QVariant var = strati.Value(QStringLiteral("VAR"));
    const QVariant var1 = strati.Value(QStringLiteral("VAR1"));
    // Settings 2 to 4 fill both variant fields, and from 5 up only the first. Below 2 the variants
    // go into the button's caption instead, as "A+B" or just "A".
    if (in.ditta.CnfVarSet > 1) {
      if (!var.isNull()) campi.var = var.toString();
      if (in.ditta.CnfVarSet < 5 && !var1.isNull()) campi.var1 = var1.toString();
    } else if (campi.sceltaVarianti && !Vuoto(var)) {
      campi.variantiScelte = var.toString().trimmed();
      if (!Vuoto(var1)) campi.variantiScelte += QLatin1Char('+') + var1.toString().trimmed();
    }
  }
  // Needed only when the price was set just above. With w the price may be PrezScar1's, which can
  // already have been through CalcUM, and a second pass would apply it twice.
  if (!w && in.sceltaUnita && in.unitaInUso.trimmed() == QLatin1String("2"))
    CalcUM(campi, in.unitaInUso, in.unitaScelta, articolo.Value(QStringLiteral("FATTMOLTP")), in.ditta.CnfNumDecD);
}

// The cost of a customer's supplier condition (the one kept for this customer before
// the general ones), by the quantity level q reaches.
void costoCliente(db::Connection& cn, const IngressoPrezzo& in, const QVariant& numero, double q, CampiRiga& campi,
                  Denaro& costo) {
  // Only the displayed cost is cleared. `costo` keeps the caller's value unless a price above 0 is
  // found below, and SSLstAcqRic then puts it on display.
  campi.costo.reset();
  const db::Result r = cn.execute(
      QStringLiteral("SELECT CODICE_CF, PREZZ_ACQU, ACQ2B, PREZZ_ACQ2, ACQ3B, PREZZ_ACQ3, ACQ4B, PREZZ_ACQ4, DLVCND "
                     "FROM tbArtForn WHERE NUMERO = $1 AND (CODICE_CFC = 0 OR CODICE_CFC = $2) "
                     "ORDER BY CODICE_CFC DESC, SQZ LIMIT 1"),
      {numero, in.testata.CODICE_CF});
  if (r.rows() == 0) return;
  campi.fornitore = TestoCodice(r.value(0, 0));
  const double acq2b = Numero(r.value(0, 2));
  if (acq2b == 0 || q < acq2b) {
    if (Numero(r.value(0, 1)) > 0) costo = Denaro::DaCella(r, 0, 1);
  } else {
    for (int n = 4; n >= 2; --n) {
      // Thresholds and prices alternate in the select list from column 2 on: level 2 sits in
      // columns 2 and 3, level 3 in 4 and 5, level 4 in 6 and 7. Adding or moving a column in the
      // query breaks this arithmetic.
      const double threshold = Numero(r.value(0, 2 + (n - 2) * 2));
      if (threshold > 0 && threshold <= q) {
        const QVariant price = r.value(0, 3 + (n - 2) * 2);
        // The search stops at the highest level reached even if its price is missing; it does not
        // fall back to a lower level, and the caller's cost then stands.
        if (!price.isNull() && Numero(price) > 0) costo = Denaro::DaCella(r, 0, 3 + (n - 2) * 2);
        break;
      }
    }
  }
  // A blank delivery condition is none: it does not empty the variant box.
  if (!Vuoto(r.value(0, 8))) campi.var = r.value(0, 8).toString().trimmed();
}

}  // namespace

int PrezScar(db::Connection& cn, const IngressoPrezzo& in, db::Recordset& articolo, CampiRiga& campi,
             const SceltaRighe& sceltaStrato, Errore& errore) {
  Sezione es(sect(QStringLiteral("Inizialing ...")), errore);
  return es.run([&] {
    const int code = Codice(in.codice);
    // With ricarScon off, PrezScar1 puts a markup into `sconto` and leaves the price alone, so the
    // price has to come from a party row or a stock layer.
    const bool markup = !in.ricarScon;
    const QVariant numero = articolo.Value(QStringLiteral("NUMERO"));
    // What the line before may have left: this proposal tells afresh.
    campi.prezziParte = false;
    campi.avvisoPrezzo = 0;
    // A variant is still to be chosen.
    const bool v = (in.ditta.CnfVarSet >= 2 && in.ditta.CnfVarSet <= 5) || (in.senzaRicercaVariante && campi.sceltaVarianti);

    bool used = false;
    if (code != 0 && code != 9 && code != 60 && in.codice.trimmed() != QLatin1String("00")) {
      es.step(sect(QStringLiteral("'Last Sale Prices'")));
      if (prezziCliente(cn, in, articolo, campi, es, used) != 0) return -1;
    }
    bool u = used;
    if (!used) {
      // A failure of the sale lists is reported; the proposal goes on without them.
      PrezScar1(in, articolo, campi, errore);
      es.step(sect(QStringLiteral("'Product Group'")));
      if (markup || in.codice.trimmed().startsWith(QLatin1Char('0')) || oneOf(code, {9, 16, 60})) {
        u = false;
      } else {
        // This holds even if scontiGruppo finds no row, and the stock layers are then consulted
        // only while a variant is still to be chosen.
        u = true;
        scontiGruppo(cn, in, articolo, campi);
      }
    }

    es.step(sect(QStringLiteral("'SQL String'")));
    auto strati = std::make_shared<db::Recordset>();
    // A table name cannot be bound as a parameter, so the name built from the warehouse goes
    // through SafeName. Layers whose quantity is fully committed drop out: 10 in stock with 10
    // committed leaves 0.
    strati->OpenVia(QStringLiteral("SELECT * FROM %1 WHERE NUMERO = $1 AND QUANTITA - IMPEGNATO > 0 "
                                   "ORDER BY DATA ASC NULLS FIRST, SQZ")
                        .arg(db::SafeName(QStringLiteral("tbSituaz") + in.magazzino)),
                    cn.ConnectionString(), cn, {numero});
    // This amounts to v || (!u && markup): outside markup mode the layers matter only for choosing
    // a variant, and in markup mode a party row already used keeps its price unless a variant is
    // open.
    if ((u && v) || (!u && (v || markup))) {
      // With fewer than two layers there is nothing to choose. Markup mode with NoPrezAcq also
      // goes this way, so the layer window does not open there.
      if ((markup && in.ditta.NoPrezAcq) || strati->RecordCount() < 2) {
        stratoDiretto(in, articolo, *strati, v, campi);
      } else if (v || markup) {
        if (!sceltaStrato) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("PrezScar"), QStringLiteral("frmSeekSt"));
        // A refusal ends the proposal with -1, and the fields written by the earlier steps keep
        // their values.
        if (!sceltaStrato(strati, campi)) return -1;
      }
    }

    es.step(sect(QStringLiteral("'Supplier List for Customer'")));
    // Read again at this point because the factors of a party row or the choice callback may have
    // changed the quantity since the start.
    const double q = campi.quantita;
    Denaro costo = Importo(articolo, QStringLiteral("PREZZ_VEN1"));
    // This uses the recordset's current row, so after the window it is the layer on which the
    // callback left the cursor. The two end checks prevent a read with no current row; in that
    // case the article's PREZZ_VEN1 remains the cost.
    if (strati->RecordCount() > 0 && !strati->Eof() && !strati->Bof()) costo = Importo(*strati, QStringLiteral("PREZZ_ACQU"));
    const QString t = in.TIPO_CAUS.trimmed().toUpper();
    const QString k = in.CLFR_CAUS.trimmed().toUpper();
    if ((t == QLatin1String("S") || t == QLatin1String("X")) && k == QLatin1String("C") && in.ditta.CnfLstVndSpp &&
        in.ricarScon)
      costoCliente(cn, in, numero, q, campi, costo);
    // Must come after costoCliente, which may still change `costo`. Where SSLstAcqRic returns
    // early, for example in markup mode, a cost set by stratoDiretto stays in the line.
    SSLstAcqRic(true, in.TIPO_CAUS, in.CLFR_CAUS, costo, in.ricarScon, in.ditta, campi);

    es.step(sect(QStringLiteral("Ending Up ...")));
    // campi.prezzo is passed by reference and changed in place. The result is not checked, so a
    // failure in this step does not stop the proposal.
    if (code == 60) PrezScar2(articolo, campi.prezzo, false, in.ricarScon, in.ditta.CnfNumDecD, campi, errore);
    // Cleared for every caller code, so neither a code outside the list below nor a party without
    // a CODALT row keeps the previous line's value.
    campi.codiceParte.clear();
    if (oneOf(code, {2, 5, 6, 10, 12, 13, 16, 33, 602})) {
      const db::Result r = cn.execute(
          QStringLiteral("SELECT CODALT FROM tbCodAlt WHERE NUMERO = $1 AND CODICE_CF = $2 ORDER BY SQZ LIMIT 1"),
          {numero, in.testata.CODICE_CF});
      if (r.rows() > 0 && !r.isNull(0, 0)) campi.codiceParte = r.text(0, 0);
    }
    // In markup mode the price is locked for every kind but "P", and for "P" as well with codes
    // 3000 and 3004. PrezScar itself does not unlock it again.
    if (markup && (t != QLatin1String("P") || code == 3000 || code == 3004)) campi.prezzoModificabile = false;
    // Has to follow all the steps above, since several of them copy VALUTA even when it is empty.
    if (Vuoto(campi.cambio)) campi.cambio = 1;
    return 0;
  });
}

int PrezScar1(const IngressoPrezzo& in, const db::Recordset& articolo, CampiRiga& campi, Errore& errore) {
  Sezione es(QStringLiteral("Sect. PrezScar1()"), errore);
  return es.run([&] {
    const double q = campi.quantita;
    // List 1 applies for caller code 9 and for a header without a list, and in both cases the
    // quantity thresholds are not looked at.
    int j = 1;
    const QVariant list = in.testata.PREZZ_LIST;
    if (Codice(in.codice) != 9 && !Vuoto(list)) {
      bool ok = false;
      const double l = list.toString().trimmed().toDouble(&ok);
      // Whole numbers from 0 to 9 pass; 2.5, 12 or text that is no number do not. The result is
      // still 0, so PrezScar carries on with a zero price instead of stopping.
      if (!ok || l != double(int(l)) || l < 0 || l > 9) {
        // No list of the party: nothing of the line before may stand as its price.
        campi.prezzo = Denaro();
        campi.sconto = campi.sconto2 = campi.sconto3 = 0;
        return 0;
      }
      const int party = int(l);
      // List 0 of the party stands for the tenth set of columns, and the loop below does not run
      // for it.
      j = party == 0 ? 10 : party;
      const auto threshold = [&articolo](int n) { return Numero(articolo.Value(QStringLiteral("QTALIST%1").arg(n))); };
      // Finds the first reached threshold from QTALIST2 up to the one after the party's list, then
      // climbs while the next is set and reached. For party list 2 with QTALIST2 to QTALIST5 at 5,
      // 20, 50 and 0, a quantity of 30 climbs from 2 to 3 and stops before 50.
      for (int n = 1; n <= party && n < 10; ++n) {
        if (threshold(n + 1) > 0 && q >= threshold(n + 1)) {
          int k = n + 1;
          while (k < 10 && threshold(k + 1) > 0 && q >= threshold(k + 1)) ++k;
          j = k;
          break;
        }
      }
    }
    const ColonneListino c = ColonneDelListino(j);
    const QVariant cat = articolo.Value(QStringLiteral("CODICE_CAT"));
    if (!cat.isNull()) campi.categoria = cat;
    // For lists other than 1, the list's own category column replaces the article's category when
    // it is above 0.
    if (j != 1 && Numero(articolo.Value(c.categoria)) > 0) campi.categoria = articolo.Value(c.categoria);
    if (in.ricarScon) {
      campi.prezzo = Importo(articolo, c.prezzo);
      campi.sconto = Numero(articolo.Value(c.sconto));
      const QVariant d2 = articolo.Value(c.sconto2);
      const QVariant d3 = articolo.Value(c.sconto3);
      if (!d2.isNull()) campi.sconto2 = Numero(d2);
      if (!d3.isNull()) campi.sconto3 = Numero(d3);
      if (in.unitaInUso.trimmed() == QLatin1String("2") && in.codice.trimmed() != QLatin1String("60") && in.sceltaUnita)
        CalcUM(campi, in.unitaInUso, in.unitaScelta, articolo.Value(QStringLiteral("FATTMOLTP")), in.ditta.CnfNumDecD);
      campi.cambio = articolo.Value(QStringLiteral("VALUTA"));
      campi.nomeListino = QStringLiteral("(%1°) ").arg(j) + DizionMsg(1114, in.ditta);
    } else {
      campi.sconto = Numero(articolo.Value(c.ricarico));
      campi.nomeListino = QStringLiteral("(%1°) ").arg(j) + DizionMsg(1116, in.ditta);
    }
    return 0;
  });
}

int PrezScar2(const db::Recordset& articolo, Denaro& importo, bool soloIva, bool ricarScon, int decimals,
              CampiRiga& campi, Errore& errore) {
  Sezione es(QStringLiteral("Sect. PrezScar2()"), errore);
  return es.run([&] {
    const QVariant fisso = articolo.Value(QStringLiteral("FISSOIVATO"));
    // A fixed amount replaces the price as it is and returns before the percentage is added; the
    // discounts are zeroed so that nothing is taken off it. With soloIva set, or in markup mode,
    // this branch is skipped.
    if (ricarScon && !soloIva && !fisso.isNull() && Numero(fisso) > 0) {
      importo = Importo(articolo, QStringLiteral("FISSOIVATO"));
      campi.sconto = campi.sconto2 = campi.sconto3 = 0;
      return 0;
    }
    const QVariant codice = articolo.Value(QStringLiteral("CODICE_IV1"));
    const QVariant perc = articolo.Value(QStringLiteral("PERC_IV1"));
    // 100 with PERC_IV1 22 becomes 122. Without both the code and the percentage the amount is not
    // even rounded. The clamp keeps a decimals setting outside the range Denaro supports from
    // reaching the rounding.
    if (!codice.isNull() && !perc.isNull())
      importo = (importo + importo.percento(Fattore::Di(Numero(perc)))).arrotondato(std::clamp(decimals, 0, Denaro::kDecimali));
    return 0;
  });
}
