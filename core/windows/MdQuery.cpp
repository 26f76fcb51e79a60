#include "core/windows/MdQuery.h"

#include "core/engine/MdInterrogazioni.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/Globals.h"

using namespace morvo;
using db::Recordset;


int QueryDB2(DataControl* dc, const QString& table, QString& condition, QString& order, const QVariantList& params) {
  try {
    if (!table.isEmpty()) condition = IstruzioneTabella(table, condition, order);
    dc->SetRecordSource(condition, params);
    dc->Refresh();
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. QueryDB2() - ") + condition);
    return -1;
  }
}

int QueryDB3(const db::ConnectionInfo& cs, std::shared_ptr<Recordset>& rs, const QString& table, QString& condition,
             QString& order, int mode, const QVariantList& params) {
  try {
    if (!table.isEmpty() && mode != -1) condition = IstruzioneTabella(table, condition, order);
    if (!rs) rs = std::make_shared<Recordset>();
    rs->Close();
    rs->OpenParams(condition, params, cs);
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. QueryDB3() - ") + condition);
    return -1;
  }
}

int EsegueExcRst(const db::ConnectionInfo& cs, const QString& sql, std::shared_ptr<Recordset>* result, QString& caller,
                 const QVariantList& params) {
  if (!caller.isEmpty()) caller = QStringLiteral(" [") + caller + QLatin1Char(']');
  try {
    db::ConnectionInfo i = cs;
    i.commandTimeout = TimeoutCmd;
    if (result) {
      auto rs = std::make_shared<Recordset>();
      rs->OpenParams(sql, params, i);
      *result = rs;
    } else {
      EseguiIstruzione(i, sql, params);
    }
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. EsegueExcRst()") + caller + QLatin1Char('\n') + sql);
    return -1;
  }
}

int EsegueExcRst0(const db::ConnectionInfo& cs, const QString& sql, std::shared_ptr<Recordset>& rs, QString& caller,
                  const QVariantList& params) {
  if (!caller.isEmpty()) caller = QStringLiteral(" [") + caller + QLatin1Char(']');
  try {
    auto fresh = std::make_shared<Recordset>();
    fresh->OpenParams(sql, params, cs);
    rs = fresh;
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. EsegueExcRst0()") + caller + QLatin1Char('\n') + sql);
    return -1;
  }
}

int AggRecAdo(int& mode, Recordset& rs, const QString& field, const QVariant& value) {
  try {
    bool noLock = false;
    QString none;
    if (mode == 2) {
      int add = 2;
      if (BlockDBAdo(add, rs, none, noLock) != 0) return -1;
    } else {
      const QVariant cur = rs.Value(field);
      if (cur == value && cur.isNull() == value.isNull()) return 0;
    }
    rs.SetValue(field, value);
    if (mode != 11) {
      int save = 1;
      if (BlockDBAdo(save, rs, none, noLock) != 0) return -1;
    }
    return 0;
  } catch (const MorvoError& e) {
    if (mode != 10) VisErrSect(e, QStringLiteral("Sect. AggRecAdo() - [%1/%2]").arg(field, value.toString()));
    return -1;
  }
}

int EsegueFindMltp(const db::ConnectionInfo& cs, const QString& table, QString& condition, Recordset& rs,
                   QString& keyField, const QVariantList& params) {
  if (!rs.IsOpen() || rs.FetchedCount() == 0) return 0;
  try {
    if (!table.isEmpty())
      condition = IstruzioneChiave(keyField, table, condition);
    Recordset tmp;
    tmp.OpenParams(condition, params, cs);
    if (tmp.RecordCount() == 0) {
      rs.MoveLast();
      rs.MoveNext();
      return 0;
    }
    const QVariant v = tmp.Value(0);
    if (keyField.toUpper() == QLatin1String("TBARTICOLI.NUMERO")) keyField = QStringLiteral("NUMERO");
    rs.MoveFirst();
    rs.Find(keyField + QStringLiteral(" = ") + QString::number(v.toLongLong()));
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. EsegueFindMltp() - ") + condition);
    return -1;
  }
}

QString QueryAttiva(const Recordset& rs, const QString& fields, int plain) {
  return IstruzioneConCampi(rs.Source(), fields, plain);
}

void CancRecMov(int mode, Recordset& rs) {
  try {
    if (rs.Eof() || rs.Bof()) return;
    int remembered = -1;
    if (mode > 0 && rs.RecordCount() > 1) {
      rs.MoveNext();
      if (!rs.Eof()) remembered = rs.AbsolutePosition();
      rs.MovePrevious();
    }
    bool noLock = false;
    QString none;
    int del = 3;
    if (BlockDBAdo(del, rs, none, noLock) != 0) return;
    if (mode == 10) rs.Requery();
    if (remembered > 0) {
      // The row that followed now stands one place earlier.
      const int p = remembered - 1;
      if (p >= 1 && p <= rs.RecordCount()) rs.SetAbsolutePosition(p);
    } else if (rs.RecordCount() > 0) {
      rs.MoveLast();
    }
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. CancRecMov()"));
  }
}

int EsegueVrfRcst(Recordset& rs) {
  try {
    int n = 0;
    while (!rs.Eof()) {
      ++n;
      rs.MoveNext();
    }
    return n;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. EsegueVrfRcst()"));
    return 0;
  }
}
