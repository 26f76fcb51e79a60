#include "core/engine/MdDiz.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"

using namespace morvo;
using db::Recordset;

namespace {

bool italiano() { return DizUtente == QLatin1String("Default"); }

// The text column of the user's language. IdxLingua is a digit 1 to 4; anything else
// reads the Italian column rather than building a column name from it.
QString colonna(const QString& lingua) {
  const int idx = lingua.toInt();
  return QStringLiteral("STRINGA%1").arg(idx >= 1 && idx <= 4 ? idx : 1);
}

// The texts of one table, as the server sent them (NUMERO, then its text columns),
// each decoded the first time it is asked for: the start reads every message of
// every language, and decoding them all cost it more than reading them.
struct Righe {
  db::Result r;
  QHash<int, int> riga;  // NUMERO -> row
  explicit Righe(db::Result&& res) : r(std::move(res)) {
    riga.reserve(r.rows());
    for (int i = 0; i < r.rows(); ++i) riga.insert(r.value(i, 0).toInt(), i);
  }
};

// The texts of one table in one language column.
struct Testi {
  std::shared_ptr<const Righe> righe;
  int colonna = 1;
  QHash<int, QString> letti;
  bool vuoti() const { return !righe || righe->riga.isEmpty(); }
  // The text of `n`, or none (no row, or a Null text).
  std::optional<QString> testo(int n) {
    if (const auto it = letti.constFind(n); it != letti.constEnd()) return *it;
    if (!righe) return std::nullopt;
    const auto row = righe->riga.constFind(n);
    if (row == righe->riga.constEnd() || righe->r.isNull(*row, colonna)) return std::nullopt;
    return *letti.insert(n, righe->r.text(*row, colonna));
  }
};

// Texts read, by table and language column, kept for the program's life.
QHash<QString, Testi>& testiLetti() {
  static QHash<QString, Testi> t;
  return t;
}

QString notFound(int n) { return QStringLiteral(">Messagge not found - Ref.%1<").arg(n); }

QString colonna() { return colonna(IdxLingua); }

bool blank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Opens one of the program-wide dictionary recordsets on a statement: through ConnDiz
// while it is open, otherwise on a connection of the dictionary's catalog. The rows
// come in a recordset of their own, so that a loop over them is not cut short when a
// control's event, fired by a translation, looks something up in the dictionary.
std::shared_ptr<Recordset> apri(std::shared_ptr<Recordset>& rs, const QString& sql, const QVariantList& params) {
  auto fresh = std::make_shared<Recordset>();
  if (ConnDiz && ConnDiz->isOpen())
    fresh->OpenParams(sql, params, ConnDiz);
  else
    fresh->OpenParams(sql, params, InfoCatalogo(QStringLiteral("DIZIONARI")));
  rs = fresh;
  return fresh;
}

}  // namespace

namespace dizionario {
bool Italiano() { return italiano(); }
QString Colonna() { return colonna(); }
std::shared_ptr<Recordset> Apri(std::shared_ptr<Recordset>& rs, const QString& sql, const QVariantList& params) {
  return apri(rs, sql, params);
}
bool Vuoto(const QVariant& v) { return blank(v); }
}  // namespace dizionario

CondizioneSql ProvaDizionario(const QString& table) {
  // An empty query proves that the table is there.
  return {QStringLiteral("SELECT NUMERO FROM %1 LIMIT 0").arg(db::SafeName(table)), {}};
}

void CaricaDizionario() {
  DimenticaTestiDizionario();  // a dictionary opened afresh is read afresh
  // Every message in every language, now: a box must not lose its text because
  // the server went away later. The tables the lookups use are proved by empty
  // queries, which leave their recordsets open empty; all in one round trip.
  struct Prova {
    const char* table;
    std::shared_ptr<Recordset>* rs;
  } const prove[] = {{"tbForm", &RsDizForm}, {"tbMessage", &RsDizMsg}, {"tbMemo", &RsDizMemo}};
  static constexpr const char* kTabelle[] = {"tbMessage", "tbMessageStmp", "tbMenu"};
  db::Batch batch(*ConnDiz);
  for (const Prova& p : prove) batch.add(ProvaDizionario(QLatin1String(p.table)).sql);
  for (const char* table : kTabelle)
    batch.add(
        QStringLiteral("SELECT NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4 FROM dizionari.%1").arg(QLatin1String(table)));
  std::vector<db::Result> letti = batch.run();
  DizAperto = true;
  for (size_t t = 0; t < std::size(prove); ++t) {
    const db::Result& r = letti[t];
    QStringList names;
    QVector<unsigned> types;
    for (int c = 0; c < r.columns(); ++c) {
      names.append(r.name(c).toUpper());
      types.append(r.type(c));
    }
    auto rs = std::make_shared<Recordset>();
    rs->OpenRows(names, types, {}, ProvaDizionario(QLatin1String(prove[t].table)).sql);
    *prove[t].rs = rs;
  }
  for (size_t t = 0; t < std::size(kTabelle); ++t) {
    const char* table = kTabelle[t];
    const auto righe = std::make_shared<const Righe>(std::move(letti[std::size(prove) + t]));
    for (int c = 1; c <= 4; ++c) testiLetti()[QLatin1String(table) + QStringLiteral(".STRINGA%1").arg(c)] = {righe, c, {}};
  }
}

void ChiudiDizionario() {
  for (auto* rs : {&RsDizForm, &RsDizMsg, &RsDizMemo})
    if (*rs) (*rs)->Close();
  if (ConnDiz) ConnDiz->close();
  ConnDiz.reset();
  DizAperto = false;
}

void LinguaDelPaese() {
  if (!IdxLingua.isEmpty()) return;
  if (CodIso == QLatin1String("IT"))
    IdxLingua = QStringLiteral("1");
  else if (CodIso == QLatin1String("US"))
    IdxLingua = QStringLiteral("2");
}

namespace {
std::vector<std::function<void()>>& lettori() {
  static std::vector<std::function<void()>> l;
  return l;
}
}  // namespace

void RegistraLetturaMessaggio(std::function<void()> f) { lettori().push_back(std::move(f)); }

void DimenticaTestiDizionario() { testiLetti().clear(); }

// The text of message n in the language column `lingua`.
static QString testoMessaggio(int n, const QString& lingua) {
  for (const auto& f : lettori()) f();
  QString result = notFound(n);
  if (!DizAperto) {
    if (n == 154)
      return (CodIso.isEmpty() || CodIso == QLatin1String("IT")) ? QStringLiteral("Errore di avvio (Microsoft Windows) N°")
                                                                 : QStringLiteral("Startup Error (Microsoft Windows) No.");
    if (OnMissingMessage) OnMissingMessage(n);
    return result;
  }
  QString table = QStringLiteral("tbMessage");
  int number = n;
  if (n >= 20000) {
    table = QStringLiteral("tbMenu");
    number = n - 20000;
  } else if (n >= 10000) {
    table = QStringLiteral("tbMessageStmp");
    number = n - 10000;
  }
  bool found = false;
  const QString key = table + QLatin1Char('.') + colonna(lingua);
  auto& texts = testiLetti()[key];
  if (texts.vuoti()) {
    // The whole table in the user's language at once: a box must not lose its
    // text because the server went away after the start.
    try {
      if (ConnDiz && ConnDiz->alive())
        texts = {std::make_shared<const Righe>(
                     ConnDiz->execute(QStringLiteral("SELECT NUMERO, %1 FROM dizionari.%2").arg(colonna(lingua), table))),
                 1, texts.letti};
    } catch (const MorvoError&) {
      // No server: what was read before serves.
    }
  }
  if (const std::optional<QString> t = texts.testo(number); t && !t->trimmed().isEmpty()) {
    result = *t;
    found = true;
  }
  if (!found && OnMissingMessage) OnMissingMessage(n);
  result.replace(QLatin1Char('&'), QLatin1Char('\n'));
  return result;
}

QString DizionMsg(int n) { return testoMessaggio(n, IdxLingua); }

QString DizionMsg(int n, const ContestoDitta& ditta) { return testoMessaggio(n, ditta.IdxLingua); }

std::shared_ptr<Recordset> TestoDiTabella(int n, const QString& table) {
  return apri(RsDizForm, QStringLiteral("SELECT %1 FROM %2 WHERE NUMERO = $1").arg(colonna(), db::SafeName(table.trimmed())),
              {n});
}

static QString testoCodificato(const QString& column, int category, QString& text, QString& textCode, int& code);

QString TestoCodificato(int category, QString& text, QString& textCode, int& code) {
  return testoCodificato(colonna(), category, text, textCode, code);
}

QString TestoCodificato(const ContestoDitta& ditta, int category, QString& text, QString& textCode, int& code) {
  return testoCodificato(colonna(ditta.IdxLingua), category, text, textCode, code);
}

static QString testoCodificato(const QString& column, int category, QString& text, QString& textCode, int& code) {
  QString condition;
  QVariant value;
  if (!text.isEmpty()) {
    condition = column + QStringLiteral(" = $2");
    value = text;
  }
  if (!textCode.isEmpty()) {
    condition = QStringLiteral("RIF2 = $2");
    value = textCode;
  }
  if (code > 0 || (text.isEmpty() && textCode.isEmpty())) {
    condition = QStringLiteral("RIF1 = $2");
    value = code;
  }
  const auto rs = apri(
      RsDizForm,
      QStringLiteral("SELECT %1, RIF1, RIF2 FROM tbControlli WHERE CATEGORIA = $1 AND %2 ORDER BY NUMERO").arg(column, condition),
      {category, value});
  if (rs->Eof()) return QString();
  const QVariant t = rs->Value(0), rif1 = rs->Value(1), rif2 = rs->Value(2);
  text = QStringLiteral("*");
  if (!rif2.isNull()) textCode = rif2.toString();
  if (!rif1.isNull()) code = rif1.toInt();
  return t.isNull() ? QString() : t.toString();
}

std::optional<QString> EtichettaModulo(db::Connection& cn, int modd, const QString& cnt1, const QString& testo) {
  if (italiano()) return testo;
  // On a connection of its own: a failing read leaves the caller's transaction alone.
  const db::Result r = db::Acquire(cn.ConnectionString())->execute(
      QStringLiteral("SELECT %1 FROM tbModuli WHERE MODD = $1 AND CNT1 = $2 AND STRINGA1 = $3").arg(colonna()),
      {modd, cnt1, testo});
  if (r.rows() == 0) return std::nullopt;
  return r.isNull(0, 0) ? QString() : r.text(0, 0);
}
