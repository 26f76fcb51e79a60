#include "lookup/engine/MdElenchiConti.h"

#include "platform/db/Connection.h"

using namespace morvo;

QString CondizioneSottoconti() { return QStringLiteral("CODCONTO <> '999999' AND length(rtrim(CODCONTO)) = 6"); }

CondizioneSql SqlElencoSottoconti(bool perRicerca, bool classe9, const std::optional<QString>& inizio, const QString& order) {
  CondizioneSql q{QStringLiteral("SELECT CODCONTO, DESCR1, DESCR2 FROM tbPConti"), {}};
  if (perRicerca) return q;
  const QString column = db::CheckedColumn(order);
  q.sql += QStringLiteral(" WHERE ") + CondizioneSottoconti();
  if (classe9) {
    q.sql += QStringLiteral(" AND RTrim(CodConto) LIKE '9%'");
  } else if (inizio) {
    q.params << *inizio + QLatin1Char('%');
    q.sql += QStringLiteral(" AND ") + ComeRicerca(QStringLiteral("RTrim(") + column + QLatin1Char(')'), QStringLiteral("$1"));
  }
  q.sql += QStringLiteral(" ORDER BY ") + column;
  return q;
}

QString SqlPianoConti() {
  return QStringLiteral("SELECT CODCONTO, DESCR1, DESCR2 FROM tbPConti WHERE ") + CondizioneSottoconti() +
         QStringLiteral(" AND rtrim(DESCR1) <> '' ORDER BY CODCONTO");
}

CondizioneSql SqlRicercaSottoconti(const QString& column, const QString& typed) {
  const QString c = db::SafeColumn(column);
  CondizioneSql q{QStringLiteral("SELECT * FROM ") + db::SafeName(QStringLiteral("tbPConti")) + QStringLiteral(" WHERE ") + CondizioneSottoconti(), {}};
  const QString t = typed.trimmed();
  if (!t.isEmpty() && !t.startsWith(QString(6, QLatin1Char('_')))) {
    q.params << t + QLatin1Char('%');
    q.sql += QStringLiteral(" AND ") + ComeRicerca(c, QStringLiteral("$1")) + QStringLiteral(" ESCAPE ''");
  }
  q.sql += QStringLiteral(" ORDER BY ") + c;
  return q;
}

CondizioneSql SqlContiAnalitici(const QString& extra, const QVariantList& params) {
  const QString more = extra.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + extra;
  return {QStringLiteral("SELECT * FROM tbXPConti WHERE length(rtrim(CODCONTO)) > 4") + more + QStringLiteral(" ORDER BY CODCONTO"),
          params};
}

QString SqlCentriCosto() { return QStringLiteral("SELECT NUMERO, CENTRO FROM tbXCdC ORDER BY NUMERO"); }

QString SqlCausaliAnalitiche() { return QStringLiteral("SELECT NUMERO, CAUSALE, TIPOCAUS FROM tbXCaus ORDER BY NUMERO"); }

CondizioneSql SqlDescrizioneConto(const QVariant& code) {
  return {QStringLiteral("SELECT DESCR1 FROM tbPConti WHERE CODCONTO = $1"), {code.toString()}};
}
