#include "lookup/engine/MdUltimiPrezzi.h"

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {
constexpr int kTenuti = 5;
}  // namespace

CondizioneSql SqlUltimiPrezzi(int mode, long article, long customer, bool markup, const ContestoDitta& ditta) {
  CondizioneSql q;
  q.sql = QStringLiteral(
      "SELECT tbUltVend.SQZ, tbUltVend.CODICE_CF AS X_CODICE_CF, tbUltVend.CODICE_PAG, tbUltVend.TIPODOC, tbUltVend.NUMDOC, "
      "tbUltVend.DATA, tbUltVend.RICARSCON, tbUltVend.NUMERO, tbArticoli.CODICE, tbArticoli.DESCRIZION, tbArticoli.UNITA_MIS1, "
      "tbUltVend.PREZZ_LIST, tbUltVend.PREZZ_VEND, tbUltVend.PREZZ_ORIG, tbUltVend.CAMBIO, tbUltVend.SCON_RICAR, "
      "tbUltVend.SCONTO1, tbUltVend.SCONTO2, tbUltVend.FATMLT1, tbUltVend.FATMLT2, tbUltVend.FATMLT3, tbUltVend.QUANTITA, "
      "tbUltVend.VAR, tbUltVend.VAR1, tbUltVend.OPERATORE "
      "FROM tbUltVend INNER JOIN tbArticoli ON tbUltVend.NUMERO = tbArticoli.NUMERO WHERE ");
  if (mode == 99) {
    q.params << qlonglong(customer);
    q.sql += QStringLiteral("tbUltVend.CODICE_CF = $%1 AND ").arg(q.params.size());
  }
  q.params << qlonglong(article) << (markup ? 1 : 0);
  q.sql += QStringLiteral("tbUltVend.NUMERO = $%1 AND tbUltVend.RICARSCON = $%2").arg(q.params.size() - 1).arg(q.params.size());
  q.params << ditta.StileData;
  q.sql += QStringLiteral(" ORDER BY X_CODICE_CF, %1, morvo.data_iso(tbUltVend.DATA, $%2), tbUltVend.SQZ")
               .arg(ditta.CnfOrdCD == 1 ? QStringLiteral("tbArticoli.CODICE") : QStringLiteral("tbArticoli.DESCRIZION"))
               .arg(q.params.size());
  return q;
}

CondizioneSql SqlClienteUltimiPrezzi(const std::optional<qlonglong>& customer) {
  if (!customer) return {QStringLiteral("SELECT CODICE, NOMINATIVO FROM tbClienti LIMIT 0"), {}};
  return {QStringLiteral("SELECT CODICE, NOMINATIVO FROM tbClienti WHERE CODICE = $1"), {*customer}};
}

CondizioneSql SqlPagamentoUltimiPrezzi(const std::optional<qlonglong>& payment) {
  if (!payment) return {QStringLiteral("SELECT CODICE_PAG, TIPO FROM tbPagam LIMIT 0"), {}};
  return {QStringLiteral("SELECT CODICE_PAG, TIPO FROM tbPagam WHERE CODICE_PAG = $1"), {*payment}};
}

int PotaUltimiPrezzi(db::Connection& cn, long customer, long article, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  // By key, the rows beyond the five newest (date, then key); a row another
  // workstation holds stays as it is.
  const db::Result r = cn.execute(
      QStringLiteral("DELETE FROM tbUltVend WHERE SQZ IN (SELECT SQZ FROM tbUltVend WHERE CODICE_CF = $1 AND NUMERO = $2 "
                     "ORDER BY morvo.data_iso(DATA, $3) DESC NULLS LAST, SQZ DESC OFFSET $4) AND %1 RETURNING SQZ")
          .arg(SaltaBloccati(cn.DefaultDatabase(), QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")})),
      {qlonglong(customer), qlonglong(article), ditta.StileData, qlonglong(kTenuti)});
  tx.commit();
  return r.rows();
}
