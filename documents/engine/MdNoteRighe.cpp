/*
 * Adds a list of texts to a document as description-only lines. DocNote1 turns them into one JSON
 * array, carrying the head's key and VAT values on each, and stores them with a single INSERT in
 * its own db::Transaction; the number written comes back in `out.righe`.
 */
#include "documents/engine/MdNoteRighe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// Longer texts are cut to this many characters, not wrapped onto another line.
constexpr int kDescrizione = 50;

QJsonValue json(const QVariant& v) { return v.isNull() ? QJsonValue() : QJsonValue::fromVariant(v); }

}  // namespace

int DocNote1(db::Connection& cn, int kind, const QString& tabella, const TestaNote& testa, const QStringList& righe, EsitoNote& out) {
  out = EsitoNote{};
  Sezione sect(QStringLiteral("Sect. DocNote1()"), out.errore);
  return sect.run([&] {
    // No texts: success with `righe` 0, before any transaction is opened.
    if (righe.isEmpty()) return 0;
    const QString t = db::SafeName(tabella);
    QStringList colonne{QStringLiteral("NUMERO_DOC"), QStringLiteral("DESCRIZION"), QStringLiteral("UNITA_MIS1"),
                        QStringLiteral("CODICE_IVA"), QStringLiteral("ALIQCOD"), QStringLiteral("PERC_IND")};
    // TIPO must be added both here and to each object below, or it would be stored as Null.
    if (kind == 14) colonne << QStringLiteral("TIPO");
    QJsonArray valori;
    for (const QString& r : righe) {
      // json_populate_recordset matches keys to column names exactly, hence the lower case.
      QJsonObject o{{QStringLiteral("numero_doc"), testa.numeroDoc},
                    {QStringLiteral("descrizion"), r.left(kDescrizione)},
                    {QStringLiteral("unita_mis1"), QString()},
                    {QStringLiteral("codice_iva"), json(testa.percIva)},
                    {QStringLiteral("aliqcod"), json(testa.aliqCod)},
                    {QStringLiteral("perc_ind"), json(testa.percInd)}};
      if (kind == 14) o.insert(QStringLiteral("tipo"), QStringLiteral("V"));
      valori.append(o);
    }
    QStringList cols;
    for (const QString& c : colonne) cols << db::SafeColumn(c);
    // The same list names the target and the selected columns, so columns outside it get the
    // table's defaults instead of Null.
    const QString lista = cols.join(QStringLiteral(", "));
    db::Transaction tx(cn);
    // Their SQZ follow the lines' order.
    const db::Result r = cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, $1) "
                                                   "WITH ORDINALITY AS v ORDER BY v.ordinality")
                                        .arg(t, lista),
                                    {QString::fromUtf8(QJsonDocument(valori).toJson(QJsonDocument::Compact))});
    tx.commit();
    out.righe = int(r.affected());
    return 0;
  });
}
