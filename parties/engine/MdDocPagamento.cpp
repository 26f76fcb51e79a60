/*
 * Carries payment, party and delivery-note data between the recordsets of a document window. Reads
 * go mostly through small helpers that turn a missing column or row into Null, and Null into zero
 * or empty text, so a head lacking some fields still works. One function moves the payment
 * recordset to the head's code, another copies the chosen payment into the head; the rest compose
 * the address text and the delivery-note reference. Changes stay in the recordsets passed in.
 */
#include "parties/engine/MdDocPagamento.h"

#include <QStringList>

#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"

using namespace morvo;

namespace {

bool suRiga(const db::Recordset& rs) { return rs.IsOpen() && rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof(); }
// The field is looked up before the value is read, so the same code serves heads with different
// columns; with no current row the result is Null too.
QVariant campo(const db::Recordset& rs, const QString& f) { return rs.HasField(f) && suRiga(rs) ? rs.Value(f) : QVariant(); }
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}  // namespace

int CambioPagam(const QString& codice, db::Recordset& testa, const db::Recordset& pagamento, const QVariant& ratePrima) {
  const QString c = codice.trimmed();
  const bool spese = numero(campo(pagamento, QStringLiteral("SPESE"))) == 2;
  // With no current payment row this writes Null, and the costs further down become 0, since SPESE
  // then counts as 0.
  testa.SetValue(QStringLiteral("CODICE_PAG"), campo(pagamento, QStringLiteral("CODICE_PAG")));
  if (c != QLatin1String("50") && c != QLatin1String("51")) {
    testa.SetValue(QStringLiteral("TIPO"), campo(pagamento, QStringLiteral("TIPO")));
    if (c == QLatin1String("60") && testa.HasField(QStringLiteral("PCPART")))
      testa.SetValue(QStringLiteral("PCPART"), campo(pagamento, QStringLiteral("PCPART")));
    if (testa.HasField(QStringLiteral("INCASSO"))) {
      // Exactly, as money: back to one instalment, then one for each new instalment.
      Denaro incasso = Denaro::DaValore(testa.Value(QStringLiteral("INCASSO")));
      const double prima = numero(ratePrima);
      // Costs of 9.00 over 3 old instalments give 3.00 each, and 6.00 for a new payment of 2. A
      // previous count of Null, 0 or 1 skips the division, so the amount is taken as that of one
      // instalment.
      if (prima > 1) incasso = incasso.diviso(Fattore::Di(prima), 4);
      incasso = incasso.per(Fattore::DaValore(campo(pagamento, QStringLiteral("NUMERO_RATE"))), 4);
      if (!spese) incasso = Denaro();
      testa.SetValue(QStringLiteral("INCASSO"), incasso.perServer());
    }
  }
  return spese ? 539 : 98;
}

void AllineaPagamento(const db::Recordset& testa, db::Recordset& pagamento) {
  const double codice = numero(campo(testa, QStringLiteral("CODICE_PAG")));
  // Being on the right code already avoids a new query and keeps the current row.
  if (codice > 0 && suRiga(pagamento) && numero(pagamento.Value(QStringLiteral("CODICE_PAG"))) == codice) return;
  if (codice <= 0) {
    if (pagamento.IsOpen() && pagamento.RecordCount() > 0) {
      // Moving past the last row leaves no current row, so later reads through `campo` give Null
      // instead of the previous payment's values.
      pagamento.MoveLast();
      pagamento.MoveNext();
    }
    return;
  }
  const QString sql = QStringLiteral("SELECT CODICE_PAG, TIPO, NUMERO_RATE, SPESE, TP FROM tbPagam WHERE CODICE_PAG = $1");
  // A recordset opened on a given connection is reopened on that one; otherwise its own connection
  // details are used.
  if (auto cn = pagamento.GivenConnection())
    pagamento.OpenParams(sql, {qlonglong(codice)}, cn);
  else
    pagamento.OpenParams(sql, {qlonglong(codice)}, pagamento.Info());
  if (pagamento.RecordCount() > 0) pagamento.MoveFirst();
}

QString TestoNominativo(const ContestoDitta& ditta, const db::Recordset& testa, int larghezza, const QString& suffisso, const QString& owner) {
  const bool anagrafica = suffisso.startsWith(QLatin1Char('*'));
  const QString sfx = anagrafica ? suffisso.mid(1) : suffisso;
  const auto f = [&](const char* doc, const char* master) {
    return campo(testa, QLatin1String(anagrafica ? master : doc) + sfx);
  };
  const bool seicento = owner == QLatin1String("600") || owner == QLatin1String("602");
  QStringList righe;
  const QVariant nome = f("NOMIN_CF", "NOMINATIVO"), indirizzo = f("INDIRIZ_CF", "INDIRIZZO");
  if (!nome.isNull()) righe.append(nome.toString());
  if (!indirizzo.isNull()) righe.append(indirizzo.toString());
  QString terza;
  const QVariant cap = f("CAP_CF", "CAP"), loc = f("LOCALIT_CF", "LOCALITA"), prov = f("PROVINC_CF", "PROVINCIA");
  if (!cap.isNull()) terza += testo(cap);
  if (!loc.isNull()) terza += QLatin1Char(' ') + testo(loc);
  if (!prov.isNull() && !testo(prov).trimmed().isEmpty()) terza += QStringLiteral(" (") + testo(prov) + QLatin1Char(')');
  // Added even when blank, so the block keeps its third line. "20100", "Milano" and "MI" give
  // "20100 Milano (MI)"; a Null province leaves out the brackets.
  righe.append(terza);
  if (owner != QLatin1String("611") && (anagrafica || seicento) && !terza.trimmed().isEmpty()) {
    const QVariant iva = seicento ? campo(testa, QStringLiteral("PARTIVA_CF") + sfx) : campo(testa, QStringLiteral("PART_IVA"));
    // Five blanks hold the place of a Null VAT number, so a fiscal code after it reads "
    // -CODE". With neither, the line is blank and is dropped; the telephone and fax lines work the
    // same way.
    QString riga = iva.isNull() ? QStringLiteral("     ") : testo(iva);
    if (!seicento && !campo(testa, QStringLiteral("COD_FISC")).isNull()) riga += QLatin1Char('-') + testo(campo(testa, QStringLiteral("COD_FISC")));
    if (!riga.trimmed().isEmpty()) righe.append(riga);
    // Of the two special owners only "600" gets telephone and fax, and not for slot "1".
    if (!seicento || (owner != QLatin1String("602") && sfx != QLatin1String("1"))) {
      // These owners show one telephone and one fax number, without the second of each.
      const bool secondo = owner != QLatin1String("52") && owner != QLatin1String("600") && owner != QLatin1String("609");
      const QVariant tel = campo(testa, QStringLiteral("TELEFONO")), tel2 = campo(testa, QStringLiteral("TELEFONOO"));
      QString numeri = tel.isNull() ? QStringLiteral("     ") : testo(tel);
      if (secondo && !tel2.isNull()) numeri += QLatin1Char('-') + testo(tel2);
      if (!numeri.trimmed().isEmpty()) righe.append(DizionMsg(1122, ditta) + QLatin1Char(' ') + numeri);
      const QVariant fax = campo(testa, QStringLiteral("FAX")), fax2 = campo(testa, QStringLiteral("FAXX"));
      QString numeriFax = fax.isNull() ? QStringLiteral("     ") : testo(fax);
      if (secondo && !fax2.isNull()) numeriFax += QLatin1Char('-') + testo(fax2);
      if (!numeriFax.trimmed().isEmpty()) righe.append(QString(9, QLatin1Char(' ')) + numeriFax);
    }
  }
  // The cut comes last, so it also shortens the labels and brackets added above.
  for (QString& r : righe) r = r.left(larghezza);
  return righe.join(QStringLiteral("\r\n"));
}

void ElabDDTRif(const db::Recordset& ddt, db::Recordset& riga) {
  QString numero = campo(ddt, QStringLiteral("NUMERO")).toString().trimmed();
  const QString bis = testo(campo(ddt, QStringLiteral("NUMEROBIS")));
  // A suffix stored as "B" or as "/B" gives the same "125/B", without a doubled slash.
  if (!bis.isEmpty()) numero += bis.startsWith(QLatin1Char('/')) ? bis : QLatin1Char('/') + bis;
  riga.SetValue(QStringLiteral("DDT_NUMDOC"), numero);
  riga.SetValue(QStringLiteral("DDT_DATA"), campo(ddt, QStringLiteral("DATA")));
  const QVariant aliq = riga.Value(QStringLiteral("ALIQCOD"));
  // The three VAT fields are replaced together or not at all, so a row never mixes its own code
  // with the note's rates. The note's PERC_IVA goes into the row's CODICE_IVA.
  if (aliq.isNull() || aliq.toDouble() <= 0) {
    riga.SetValue(QStringLiteral("ALIQCOD"), campo(ddt, QStringLiteral("ALIQCOD")));
    riga.SetValue(QStringLiteral("CODICE_IVA"), campo(ddt, QStringLiteral("PERC_IVA")));
    riga.SetValue(QStringLiteral("PERC_IND"), campo(ddt, QStringLiteral("PERC_IND")));
  }
}

// The false condition returns the columns without rows, so `AllineaPagamento` finds no current row
// and queries once the head has a code. The column list matches the one read there.
QString PagamentiVuoti() { return QStringLiteral("SELECT CODICE_PAG, TIPO, NUMERO_RATE, SPESE, TP FROM tbPagam WHERE false"); }
