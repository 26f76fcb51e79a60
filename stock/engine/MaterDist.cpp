/*
 * Builds the extra lines that come after an article line, either text lines or the components of a
 * bill of materials. NoteDist and MaterDist share one path: check the caller's transaction, then
 * for each line open a row (nuovaRiga), fill the head's columns (comuni), set their own columns
 * and save (salva). The row just saved stays current, so the next one lands after it and the order
 * of texts or components is kept. Neither function commits: a failure half way leaves the earlier
 * lines in place until the caller rolls back.
 */
#include "stock/engine/MaterDist.h"

#include <QRegularExpression>
#include <QVariantMap>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;
using proposta::Codice;
using proposta::Numero;
using proposta::Vuoto;

namespace {

bool oneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// The lines must go into the operation that writes the article line.
void richiediOperazione(db::Connection& cn, const db::Recordset& righe, const QString& source) {
  // Both conditions matter: with no open transaction, or with rows open on another connection, the
  // new lines would be outside the work the caller rolls back on failure.
  if (!cn.inTransaction() || righe.ConnectionInUse().get() != &cn)
    throw MorvoError(ERR_INVALID_CALL, source,
                     QStringLiteral("The lines are written in the transaction of the line they follow."));
}

// A head without the column gives Null instead of an error, so nuovaRiga can ask for the same list
// of fields whatever the kind of head.
QVariant campoTestata(const db::Recordset& testata, const char* name) {
  const QString n = QLatin1String(name);
  return testata.HasField(n) ? testata.Value(n) : QVariant();
}

// A new line: the place the document window opens after the current line, or a row
// added at the end. -1 when the insertion failed (that was reported).
int nuovaRiga(const IngressoDist& in, const db::Recordset& testata, db::Recordset& righe) {
  // With no inserter the new row is only in edit here; it reaches the table at the Update in
  // salva.
  if (!in.inserisci) {
    righe.AddNew();
    return 0;
  }
  // The inserter opens its line before the current one, so stepping forward first puts the new
  // line right after the row just written. Past the last row there is nothing to step over and the
  // line opens at the end.
  if (!righe.Eof()) righe.MoveNext();
  // The inserter may report a problem and return without throwing, so the row count is the only
  // sign of success. Without this check the values that follow would overwrite an existing line.
  const int before = righe.RecordCount();
  QVariantMap defaults;
  for (const char* f : {"NUMERO_DOC", "DATA", "DATACONS", "PERC_IVA", "ALIQCOD", "PERC_IND", "RIFVSOFF"})
    defaults.insert(QLatin1String(f), campoTestata(testata, f));
  in.inserisci(righe, in.codiceChiamante.trimmed(), defaults);
  return righe.RecordCount() == before + 1 ? 0 : -1;
}

// The columns every new line takes from the head.
void comuni(const IngressoDist& in, const db::Recordset& testata, db::Recordset& righe) {
  // The delivery date starts as the document date and the head's own DATACONS replaces it when
  // present, except for codes 5 and 602. So a code 6 line takes the head's delivery date, while a
  // code 5 line keeps DATA. For codes outside the list the column is not touched here.
  const int code = Codice(in.codiceChiamante);
  if (oneOf(code, {5, 6, 7, 602, 3000, 3001})) {
    righe.SetValue(QStringLiteral("DATACONS"), testata.Value(QStringLiteral("DATA")));
    const QVariant cons = testata.Value(QStringLiteral("DATACONS"));
    if (code != 5 && code != 602 && !cons.isNull()) righe.SetValue(QStringLiteral("DATACONS"), cons);
  }
  righe.SetValue(QStringLiteral("NUMERO_DOC"), testata.Value(QStringLiteral("NUMERO_DOC")));
}

// Leaves the recordset on the saved line. An appended row is reached with MoveLast; an inserted
// one is already current, and moving to the end would send the next text or component to the
// bottom of the document.
void salva(const IngressoDist& in, db::Recordset& righe) {
  righe.Update();
  if (!in.inserisci) righe.MoveLast();
}

// A value of the bill of materials into a column of the line, which may keep it as a
// number: blank is Null there, a number its value, any other text a type error.
QVariant perColonna(const db::Recordset& righe, const QString& column, const QVariant& value) {
  // The column's type decides, not the value's. For a numeric column "1,5" becomes 1.5 and a blank
  // becomes Null, while "1.234,5" turns into "1.234.5", cannot be read and throws. Text columns
  // get the value unchanged.
  const int t = righe.FieldType(righe.FieldIndex(column));
  const bool number = t == db::adSmallInt || t == db::adInteger || t == db::adDouble || t == db::adCurrency ||
                      t == db::adBigInt || t == db::adNumeric;
  if (!number || value.isNull()) return value;
  if (value.typeId() != QMetaType::QString) return value;
  const QString text = value.toString().trimmed();
  if (text.isEmpty()) return QVariant();
  bool ok = false;
  const double d = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok)
    throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("Morvo"),
                     QStringLiteral("Type mismatch: \"%1\" in %2").arg(text, column));
  return d;
}

// Collects the texts before any row is opened. An empty list is a normal result: NoteDist then
// writes nothing and returns 0.
QStringList testiNote(db::Connection& cn, const ContestoDitta& ditta, const IngressoDist& in) {
  QStringList texts;
  if (in.nota) {
    if (!Vuoto(in.note)) texts.append(in.note.toString().left(50));
    return texts;
  }
  // The index counts from 0 and the columns from 1: lingua 2 reads STRINGA3. No choice (-1) reads
  // STRINGA1, the same as index 0.
  const int n = in.lingua < 0 ? 1 : in.lingua + 1;
  // The bills of materials keep the notes of five languages.
  if (n > 5) return texts;
  const db::Result r = cn.execute(QStringLiteral("SELECT %1 FROM %2 WHERE CODICE = $1 ORDER BY SQZ LIMIT 1")
                                      .arg(db::SafeColumn(QStringLiteral("STRINGA%1").arg(n)),
                                           proposta::TabellaArticoli(ditta, QStringLiteral("tbDist"))),
                                  {in.codice.trimmed()});
  if (r.rows() == 0 || r.isNull(0, 0)) return texts;
  // The two-character break must be tried first. Matched as two single breaks, it would leave an
  // empty line between any two lines, and the loop below would stop after the first.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  for (const QString& line : r.text(0, 0).split(lineBreak)) {
    // The first blank line ends the notes: of "a", "", "b" only "a" is written.
    if (line.trimmed().isEmpty()) break;
    texts.append(line);
  }
  return texts;
}

// A line left half made by a failure is dropped: the caller rolls the rest back.
template <class F>
int senzaMezzeRighe(db::Recordset& righe, F&& body) {
  // A row still in edit would stay pending on the caller's recordset after the error, so it is
  // cancelled before the exception goes on to Sezione. A plain -1 from the body passes through
  // untouched.
  try {
    return body();
  } catch (...) {
    if (righe.EditMode() != db::adEditNone) righe.CancelUpdate();
    throw;
  }
}

}  // namespace

int NoteDist(db::Connection& cn, const ContestoDitta& ditta, const IngressoDist& in, const db::Recordset& testata,
             db::Recordset& righe, Errore& errore) {
  Sezione es(QStringLiteral("Sect. NoteDist() [%1]").arg(in.codice.trimmed()), errore);
  return es.run([&] { return senzaMezzeRighe(righe, [&] {
    richiediOperazione(cn, righe, QStringLiteral("NoteDist"));
    const int code = Codice(in.codiceChiamante);
    for (const QString& text : testiNote(cn, ditta, in)) {
      if (nuovaRiga(in, testata, righe) != 0) return -1;
      comuni(in, testata, righe);
      if (code == 3000 || code == 3001) righe.SetValue(QStringLiteral("TIPO"), QStringLiteral("V"));
      // Text beyond 50 characters is dropped, not carried on to a further line.
      righe.SetValue(QStringLiteral("DESCRIZION"), text.left(50));
      righe.SetValue(QStringLiteral("UNITA_MIS1"), QString());
      // The company's VAT rate and code are set first and stay unless the head's replace them
      // below.
      righe.SetValue(QStringLiteral("CODICE_IVA"), double(ditta.PercIva));
      righe.SetValue(QStringLiteral("ALIQCOD"), ditta.CnfIvaCod);
      const QVariant perc = testata.Value(QStringLiteral("PERC_IVA"));
      // The head's VAT wins only if it has a rate and either forces it (FORZALIQ not 0) or
      // CnfIvaArt is off. With CnfIvaArt on and FORZALIQ 0 the company's values stay. Code 60
      // never takes the head's.
      if (code != 60 && !perc.isNull() && (Numero(testata.Value(QStringLiteral("FORZALIQ"))) != 0 || !ditta.CnfIvaArt)) {
        righe.SetValue(QStringLiteral("CODICE_IVA"), perc);
        righe.SetValue(QStringLiteral("ALIQCOD"), testata.Value(QStringLiteral("ALIQCOD")));
        righe.SetValue(QStringLiteral("PERC_IND"), testata.Value(QStringLiteral("PERC_IND")));
      }
      salva(in, righe);
    }
    return 0;
  }); });
}

int MaterDist(db::Connection& cn, const ContestoDitta& ditta, const IngressoDist& in, const db::Recordset& testata,
              db::Recordset& righe, Errore& errore) {
  Sezione es(QStringLiteral("Sect. MaterDist() [%1]").arg(in.codice.trimmed()), errore);
  return es.run([&] { return senzaMezzeRighe(righe, [&] {
    richiediOperazione(cn, righe, QStringLiteral("MaterDist"));
    const db::Result head =
        cn.execute(QStringLiteral("SELECT NUMERO FROM %1 WHERE CODICE = $1 ORDER BY SQZ LIMIT 1").arg(proposta::TabellaArticoli(ditta, QStringLiteral("tbDist"))),
                   {in.codice.trimmed()});
    // An article without a bill of materials is no error: no line is added and the result is 0.
    if (head.rows() == 0) return 0;
    db::Recordset comp;
    // The components are read through the caller's connection, so the query also sees what its
    // transaction has already changed. SQZ follows CODICE in the sort to give repeated codes a
    // fixed order.
    comp.OpenVia(QStringLiteral("SELECT VAR, VAR1, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, VX00, VX1, VX2, VX3, "
                                "VX4, VX5, VX6, VX7, VX8, VX9, VX10, CODDS, CODDSSP, CODDSVR FROM %2 "
                                "WHERE (DATA2 IS NULL OR btrim(DATA2) = '') AND NUMERO = $1 ORDER BY %1")
                     .arg(ditta.CnfOrdCD == 1 ? QStringLiteral("CODICE, SQZ") : QStringLiteral("SQZ"),
                          proposta::TabellaArticoli(ditta, QStringLiteral("tbDistt"))),
                 cn.ConnectionString(), cn, {head.value(0, 0)});
    const int code = Codice(in.codiceChiamante);
    const double q = in.quantita;
    for (; !comp.Eof(); comp.MoveNext()) {
      if (nuovaRiga(in, testata, righe) != 0) return -1;
      if (!in.inserisci) {
        righe.SetValue(QStringLiteral("VAR"), comp.Value(QStringLiteral("VAR")));
        righe.SetValue(QStringLiteral("VAR1"), comp.Value(QStringLiteral("VAR1")));
      }
      comuni(in, testata, righe);
      const QVariant codice = comp.Value(QStringLiteral("CODICE"));
      righe.SetValue(QStringLiteral("CODICE"), codice);
      righe.SetValue(QStringLiteral("CODICE1"), QString());
      righe.SetValue(QStringLiteral("DESCRIZION"), comp.Value(QStringLiteral("DESCRIZION")));
      righe.SetValue(QStringLiteral("UNITA_MIS1"), comp.Value(QStringLiteral("UNITA_MIS1")));
      // Quantity per unit times the quantity of the article line: 3 pieces with 0.5 each give 1.5.
      // The product is not rounded here.
      const double quantita = q * Numero(comp.Value(QStringLiteral("QUANTITA")));
      righe.SetValue(QStringLiteral("QUANTITA"), quantita);
      if (code == 3002) {
        righe.SetValue(QStringLiteral("QUANTITA1"), quantita);
        righe.SetValue(QStringLiteral("QUANTITA2"), quantita);
      }
      // For these codes the revision comes from the component's own article record, not from the
      // bill. A component with no article record, or with a blank REVV, leaves the column as the
      // new row has it.
      if (code == 7 || code == 4000 || code == 40000) {
        const db::Result a = cn.execute(QStringLiteral("SELECT REVV FROM %1 WHERE CODICE = $1").arg(proposta::TabellaArticoli(ditta, QStringLiteral("tbArticoli"))),
                       {codice});
        if (a.rows() > 0 && !Vuoto(a.value(0, 0))) righe.SetValue(QStringLiteral("REVV"), a.value(0, 0));
      }
      // These values may be text in the bill and numbers in the document's rows, hence the
      // conversion; one that cannot be read as a number stops the whole operation.
      for (const QString& vx : {QStringLiteral("VX00"), QStringLiteral("VX1"), QStringLiteral("VX2"), QStringLiteral("VX3"),
                                QStringLiteral("VX4"), QStringLiteral("VX5"), QStringLiteral("VX6"), QStringLiteral("VX7"),
                                QStringLiteral("VX8"), QStringLiteral("VX9"), QStringLiteral("VX10")})
        righe.SetValue(vx, perColonna(righe, vx, comp.Value(vx)));
      if (oneOf(code, {5, 6, 7, 602, 3000, 3001, 4000, 40000})) righe.SetValue(QStringLiteral("RUN"), 1);
      if (code == 3000 || code == 3001) righe.SetValue(QStringLiteral("TIPO"), QStringLiteral("A"));
      for (const QString& c : {QStringLiteral("CODDS"), QStringLiteral("CODDSSP"), QStringLiteral("CODDSVR")})
        righe.SetValue(c, comp.Value(c));
      salva(in, righe);
    }
    return 0;
  }); });
}
