#include "warehouse/engine/MdCopiaDominio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <functional>

#include "core/engine/MdChiavi.h"
#include "platform/db/Transaction.h"
#include "warehouse/engine/MdPrdPO.h"

using namespace morvo;

namespace {

// The rows of one table of the source whose key is among `numeri`, as JSON objects
// (lower-case column names) in the list's order, rows in SQZ order.
QJsonArray leggi(db::Connection& cn, const QString& tabella, const QString& chiave, const QString& ordine,
                 const QVector<qlonglong>& numeri) {
  const db::Result r = cn.execute(QStringLiteral("SELECT CAST(COALESCE(json_agg(t ORDER BY k.o%3), '[]') AS text) FROM %1 t "
                                                 "JOIN unnest(CAST($1 AS integer[])) WITH ORDINALITY AS k(n, o) ON t.%2 = k.n")
                                      .arg(db::SafeName(tabella), chiave, ordine),
                                  {db::ArrayText(numeri)});
  return QJsonDocument::fromJson(r.text(0, 0).toUtf8()).array();
}

// The columns of the target's table that the source's rows carry, but those left out.
QStringList colonne(db::Connection& cn, const QString& tabella, const QJsonArray& righe, const QSet<QString>& fuori) {
  QStringList out;
  if (righe.isEmpty()) return out;
  const QJsonObject primo = righe.first().toObject();
  const db::Result r = cn.execute(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = CAST($1 AS regclass) "
                                                 "AND attnum > 0 AND NOT attisdropped AND attgenerated = '' ORDER BY attnum"),
                                  {db::CheckedTableName(tabella)});
  for (int i = 0; i < r.rows(); ++i) {
    const QString c = r.text(i, 0);
    if (!fuori.contains(c) && primo.contains(c)) out << c;
  }
  return out;
}

// A value of a source row as COPY's text form takes it, as the server read it from the
// JSON before: Null, a truth value, a number by its shortest digits, else its text.
void copiaValore(QByteArray& o, const QJsonValue& v) {
  if (v.isNull() || v.isUndefined()) {
    o += "\\N";
    return;
  }
  if (v.isBool()) {
    o += v.toBool() ? "true" : "false";
    return;
  }
  db::Connection::CopyField(o, v.isDouble() ? v.toVariant() : QVariant(v.toString()));
}

// The rows as COPY's lines: the target's key first (`chiave` of each row, 0 for none),
// then the columns `colonne` of the row.
QByteArray righeCopia(const QJsonArray& righe, const QStringList& colonne, const std::function<qlonglong(const QJsonObject&, int)>& chiave) {
  QByteArray o;
  for (int i = 0; i < righe.size(); ++i) {
    const QJsonObject r = righe.at(i).toObject();
    // a row whose head has no key here is not copied
    const qlonglong k = chiave(r, i);
    if (k == 0) continue;
    o += QByteArray::number(k);
    for (const QString& c : colonne) {
      o += '\t';
      copiaValore(o, r.value(c));
    }
    o += '\n';
  }
  return o;
}

// COPY into `tabella` of its key column and `colonne`, the names checked.
QString copiaIn(const QString& tabella, const QStringList& colonne) {
  QStringList cols{QStringLiteral("numero_doc")};
  for (const QString& c : colonne) cols << db::SafeColumn(c);
  return QStringLiteral("COPY %1 (%2) FROM STDIN").arg(db::SafeName(tabella), cols.join(QStringLiteral(", ")));
}

}  // namespace

QString ReteDominio(db::Connection& anni, const QString& nome) {
  const db::Result r = anni.execute(QStringLiteral("SELECT RETE FROM tbDominio WHERE NOMINATIVO = $1 ORDER BY SQZ LIMIT 1"), {nome});
  return r.rows() > 0 && !r.isNull(0, 0) ? r.text(0, 0) : QString();
}

ConfigurazioneDominio LeggiConfigurazioneDominio(const QStringList& righe) {
  ConfigurazioneDominio c;
  int pos = 0;
  for (const QString& riga : righe) {
    if (riga.startsWith(QLatin1Char('#'))) continue;
    switch (pos) {
      case 1: c.server = riga.trimmed(); break;
      case 2: c.autenticazione = riga.left(1).toUpper(); break;
      case 3: c.utente = riga.trimmed(); break;
      case 4: c.password = riga.trimmed(); break;
      case 15: c.database = riga.trimmed(); break;
      default: break;
    }
    ++pos;
  }
  // A provider after the server ("host/provider") is no part of its address.
  const qsizetype slash = c.server.indexOf(QLatin1Char('/'));
  if (slash >= 0) c.server = c.server.left(slash).trimmed();
  const qsizetype pslash = c.password.indexOf(QLatin1Char('/'));
  if (pslash >= 0) c.password = c.password.left(pslash);
  if (c.database.isEmpty()) c.database = QStringLiteral("morvo");
  return c;
}

int CopiaDominio(db::Connection& origine, db::Connection& destinazione, int kind, const QList<qlonglong>& numeri,
                 const Risposte& risposte, EsitoCopiaDominio& out) {
  out = EsitoCopiaDominio{};
  Sezione sect(QStringLiteral("Sect. CopiaDominio()"), out.errore);
  return sect.run([&] {
    if (numeri.isEmpty()) return 0;
    const QString testa = TestaPO(kind), righe = RighePO(kind);
    const QVector<qlonglong> chiavi(numeri.begin(), numeri.end());
    sect.step(QStringLiteral("Sect. CopiaDominio() - [reading]"));
    QJsonArray teste = leggi(origine, testa, QStringLiteral("NUMERO_DOC"), QString(), chiavi);
    QJsonArray dettaglio = leggi(origine, righe, QStringLiteral("NUMERO_DOC"), QStringLiteral(", t.SQZ"), chiavi);
    if (teste.isEmpty()) return 0;

    sect.step(QStringLiteral("Sect. CopiaDominio() - [target]"));
    db::Transaction tx(destinazione);
    const std::optional<bool> confermato = risposte.si(83);
    if (confermato != true) {
      // The target's latest quote with the party, date and total of the quote a copy of
      // this list writes last: the list was copied before.
      const db::Result u = destinazione.execute(
          QStringLiteral("SELECT CODICE_CF, DATA, TOTXXX FROM %1 ORDER BY NUMERO_DOC DESC LIMIT 1").arg(db::SafeName(testa)));
      const QJsonObject primo = teste.last().toObject();
      if (u.rows() > 0 && u.value(0, 0).toLongLong() == primo.value(QStringLiteral("codice_cf")).toVariant().toLongLong() &&
          u.text(0, 1) == primo.value(QStringLiteral("data")).toString() &&
          u.value(0, 2).toDouble() == primo.value(QStringLiteral("totxxx")).toDouble()) {
        // Asked, or answered No: nothing is copied.
        if (!confermato) out.domanda = 83;
        return -1;
      }
    }
    // The target keeps each number once within its series and year: a quote it holds
    // already by number is not copied again (answering Yes to 83 adds what is missing).
    QJsonArray nuoveTeste;
    QJsonArray nuoveRighe;
    {
      QStringList numeri, serie, anni;
      for (const QJsonValue& v : teste) {
        const QJsonObject o = v.toObject();
        numeri << o.value(QStringLiteral("numero")).toVariant().toString();
        serie << o.value(QStringLiteral("numerobis")).toVariant().toString();
        anni << o.value(QStringLiteral("data")).toString().right(2);
      }
      const db::Result g = destinazione.execute(
          QStringLiteral("SELECT u.o FROM unnest(CAST($1 AS text[]), CAST($2 AS text[]), CAST($3 AS text[])) WITH ORDINALITY AS u(n, b, a, o) "
                         "WHERE EXISTS (SELECT 1 FROM %1 t WHERE t.NUMERO = u.n AND COALESCE(t.NUMEROBIS, '') = u.b AND right(t.DATA, 2) = u.a)")
              .arg(db::SafeName(testa)),
          {db::ArrayText(numeri), db::ArrayText(serie), db::ArrayText(anni)});
      QSet<int> presenti;
      for (int i = 0; i < g.rows(); ++i) presenti.insert(g.value(i, 0).toInt() - 1);
      QSet<qlonglong> saltate;
      for (int i = 0; i < teste.size(); ++i) {
        if (presenti.contains(i))
          saltate.insert(teste.at(i).toObject().value(QStringLiteral("numero_doc")).toVariant().toLongLong());
        else
          nuoveTeste.append(teste.at(i));
      }
      for (const QJsonValue& v : dettaglio)
        if (!saltate.contains(v.toObject().value(QStringLiteral("numero_doc")).toVariant().toLongLong())) nuoveRighe.append(v);
      out.giaPresenti = int(saltate.size());
    }
    if (nuoveTeste.isEmpty()) return 0;
    teste = nuoveTeste;
    dettaglio = nuoveRighe;
    const QStringList ct = colonne(destinazione, testa, teste, {QStringLiteral("numero_doc")});
    const QStringList cr = colonne(destinazione, righe, dettaglio, {QStringLiteral("numero_doc"), QStringLiteral("sqz")});
    // The target's own keys, taken in advance so that each row finds its header's.
    const QVector<qlonglong> nuove = ChiaviAvanti(destinazione, testa, QStringLiteral("NUMERO_DOC"), teste.size());
    QHash<qlonglong, qlonglong> nuovaDi;
    for (int i = 0; i < nuove.size(); ++i)
      nuovaDi.insert(teste.at(i).toObject().value(QStringLiteral("numero_doc")).toVariant().toLongLong(), nuove[i]);
    // Heads and rows go by COPY straight into their tables, in the list's order (the
    // rows' SQZ follow it), each head with its key taken above and each row with its head's.
    sect.step(QStringLiteral("Sect. CopiaDominio() - [headers]"));
    destinazione.CopyIn(copiaIn(testa, ct), righeCopia(teste, ct, [&](const QJsonObject&, int i) { return nuove.value(i); }));
    if (!dettaglio.isEmpty()) {
      sect.step(QStringLiteral("Sect. CopiaDominio() - [rows]"));
      destinazione.CopyIn(copiaIn(righe, cr), righeCopia(dettaglio, cr, [&](const QJsonObject& r, int) {
                            return nuovaDi.value(r.value(QStringLiteral("numero_doc")).toVariant().toLongLong());
                          }));
    }
    tx.commit();
    out.copiate = int(teste.size());
    return 0;
  });
}
