/*
 * Gives the posting procedures their common ground: checked table names, tolerant field readers,
 * refusal texts, the balance check and the frame a procedure runs in. EseguiPNota opens a nested
 * transaction, runs the body and turns its exit into a return code plus an EsitoPNota; bodies
 * refuse or ask by throwing RifiutoPNota or DomandaPNota. The balance check is split into a
 * statement and a judgement of its row, so that it can run alone or inside a batch.
 */
#include "accounting/engine/MdPNota.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace pnota {
QVariant campo(const db::Recordset& rs, const char* f) {
  const QString n = QLatin1String(f);
  return rs.HasField(n) ? rs.Value(n) : QVariant();
}
QVariant campo(const db::Result& r, const char* f, int riga) {
  const int c = r.column(QLatin1String(f));
  // An absent column and a row past the end both read as Null, so callers can read row 0 of an
  // empty result without testing it first.
  return c < 0 || riga >= r.rows() ? QVariant() : r.value(riga, c);
}
// Goes through a double, so a numeric text such as "2.00" reads as 2. Decimals are cut, not
// rounded, and text that is no number gives 0.
int intero(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }
QString testoT(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
}  // namespace pnota

QString AnnoPN(const ContestoDitta& ditta, const QString& anno) {
  const QString a = anno.trimmed().isEmpty() ? ditta.AnnoSfx : anno.trimmed();
  static const QRegularExpression due(QStringLiteral("^[0-9]{2}$"));
  // The suffix is joined to table names, so it must be exactly two digits before it gets there.
  if (!due.match(a).hasMatch())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Journal"), QStringLiteral("Invalid year suffix '%1'").arg(a));
  return a;
}

QString ChiavePN(const ContestoDitta& ditta, const QString& stem, const QString& anno) {
  return db::CheckedTableName(db::CheckedCatalog(ditta.nomeCatalogo(Db::ContabPN)) + QLatin1Char('.') + stem + anno);
}

QString TabellaPN(const ContestoDitta& ditta, const QString& stem, const QString& anno) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::ContabPN)) + QLatin1Char('.') + stem + anno);
}

QString TabellaDi(const ContestoDitta& ditta, Db db, const QString& table) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(db)) + QLatin1Char('.') + table);
}

QString ContoCF(const QString& mastro, bool estero, long codice) {
  // The third character tells foreign from domestic: master "300" with party 45 gives
  // "3000000045", or "3010000045" when foreign.
  return mastro.left(2) + (estero ? QLatin1Char('1') : QLatin1Char('0')) +
         QStringLiteral("%1").arg(codice, 7, 10, QLatin1Char('0')).right(7);
}

QString NomeDocumento(const ContestoDitta& ditta, const QVariant& numero, const QVariant& numeroBis, const QString& data) {
  QString s = numero.toString().trimmed();
  const QString bis = numeroBis.toString().trimmed();
  if (!bis.isEmpty()) s += QLatin1Char('/') + bis;
  if (!data.trimmed().isEmpty()) s += QLatin1Char(' ') + DizionMsg(942, ditta) + QLatin1Char(' ') + data.trimmed();
  return s;
}

RifiutoPNota Rifiuto(const ContestoDitta& ditta, int numero, const QString& nomina) {
  QString t = DizionMsg(numero, ditta);
  if (!nomina.isEmpty()) t += QStringLiteral(" '") + nomina + QStringLiteral("'");
  t += QLatin1Char('\n') + DizionMsg(9928, ditta);
  return RifiutoPNota{numero, t};
}

QString SqlQuadratura(const ContestoDitta& ditta, const QString& anno) {
  // A side without lines sums to Null and is read as 0. A missing head gives no row at all, which
  // GiudicaQuadratura refuses with message 105.
  return QStringLiteral("SELECT h.DARE, h.AVERE, "
                        "COALESCE((SELECT sum(IMPORTO) FROM %2 WHERE NUMREG = $1 AND DAREAVERE = 'D'), 0), "
                        "COALESCE((SELECT sum(IMPORTO1) FROM %2 WHERE NUMREG = $1 AND DAREAVERE = 'A'), 0) "
                        "FROM %1 h WHERE h.NUMREG = $1")
      .arg(TabellaPN(ditta, QStringLiteral("tbPNota"), anno), TabellaPN(ditta, QStringLiteral("tbPNotaa"), anno));
}

void GiudicaQuadratura(const db::Result& r, const ContestoDitta& ditta, const QString& documento) {
  if (r.rows() == 0) throw Rifiuto(ditta, 105, documento);
  const int nd = ditta.NumDec;
  // The sums are rounded after adding, then compared, so differences below the currency's decimals
  // do not count.
  auto importo = [&](int c) { return r.isNull(0, c) ? Denaro() : Denaro::DaValore(r.value(0, c)).arrotondato(nd); };
  const Denaro dare = importo(0), avere = importo(1), righeD = importo(2), righeA = importo(3);
  if (dare == avere && righeD == dare && righeA == dare) return;
  // The largest gap between any two of the four: what the user must look for.
  Denaro minimo = dare, massimo = dare;
  for (const Denaro& d : {avere, righeD, righeA}) {
    if (d < minimo) minimo = d;
    if (d > massimo) massimo = d;
  }
  auto testo = [&](const Denaro& d) { return QString::number(d.comeDouble(), 'f', nd); };
  RifiutoPNota x;
  x.numero = 9925;
  x.testo = DizionMsg(9925, ditta).arg(documento, testo(righeD), testo(righeA), testo(dare), testo(massimo - minimo));
  throw x;
}

void VerificaQuadratura(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, long numReg,
                        const QString& documento) {
  GiudicaQuadratura(cn.execute(SqlQuadratura(ditta, anno), {qlonglong(numReg)}), ditta, documento);
}

int EseguiPNota(db::Connection& cn, const QString& sezione, const QString& nome, EsitoPNota& out,
                const std::function<int(Sezione&, PuntoPNota&)>& corpo) {
  if (!cn.inTransaction()) {
    out.errore = Errore{MorvoError(ERR_INVALID_CALL, QStringLiteral("Journal"),
                                   QStringLiteral("The journal posting runs inside the transaction of its document.")),
                        sezione};
    return -1;
  }
  Q_UNUSED(nome);
  Sezione sect(sezione, out.errore);
  // Declared outside the try block, so that it still exists in the code after the handlers, where
  // a refusal or a question is rolled back.
  PuntoPNota punto(cn);
  try {
    const int r = sect.run([&] {
      const int esito = corpo(sect, punto);
      if (esito == 0) punto.conferma();
      return esito;
    });
    if (r != 0) punto.annulla();
    return r;
  } catch (const RifiutoPNota& r) {
    // A refusal without a number becomes -1, because 0 in rifiuto means that there was none.
    out.rifiuto = r.numero != 0 ? r.numero : -1;
    // Notices gathered before the refusal are dropped: they speak of a registration that is being
    // rolled back, and callers read the first notice as the refusal's.
    out.avvisi.clear();
    out.numeriAvvisi.clear();
    out.avvisa(r.numero, r.testo);
  } catch (const DomandaPNota& d) {
    out.domanda = d.numero;
  }
  punto.annulla();
  return -1;
}

void RecordsetDa(const db::Result& r, db::Recordset& rs) {
  QStringList names;
  QVector<unsigned> types;
  for (int c = 0; c < r.columns(); ++c) {
    names << r.name(c).toUpper();
    types << r.type(c);
  }
  QVector<QVector<QVariant>> rows;
  for (int i = 0; i < r.rows(); ++i) {
    QVector<QVariant> row;
    for (int c = 0; c < r.columns(); ++c) row << r.value(i, c);
    rows << row;
  }
  rs.OpenRows(names, types, rows, QString());
}

Denaro RigaPN::valore() const {
  const QVariant& v = dare() ? importo : importo1;
  return v.isNull() ? Denaro() : Denaro::DaValore(v);
}

// Writes the column of the line's side and leaves the other as it was, so lato must be set before
// the amount.
void RigaPN::imposta(const Denaro& d) { (dare() ? importo : importo1) = d.testo(); }

QString JsonRighe(const QVector<const RigaPN*>& righe, bool conSqz) {
  QJsonArray a;
  for (const RigaPN* r : righe) {
    QJsonObject o;
    if (conSqz) o.insert(QStringLiteral("sqz"), r->sqz);
    o.insert(QStringLiteral("numconto"), r->conto);
    o.insert(QStringLiteral("descr1"), r->descr1);
    o.insert(QStringLiteral("descr2"), r->descr2);
    o.insert(QStringLiteral("dareavere"), r->lato);
    // Null stays a JSON null, distinct from an amount of zero. Amounts travel as text, so they do
    // not pass through a JSON floating-point number.
    o.insert(QStringLiteral("importo"), r->importo.isNull() ? QJsonValue() : QJsonValue(r->importo.toString()));
    o.insert(QStringLiteral("importo1"), r->importo1.isNull() ? QJsonValue() : QJsonValue(r->importo1.toString()));
    o.insert(QStringLiteral("note"), r->nota);
    o.insert(QStringLiteral("profess"), r->profess);
    a.append(o);
  }
  return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}
