#include "parties/windows/SchedaElenco.h"

#include <QPainter>
#include <QRegularExpression>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "core/windows/MdErr.h"
#include "core/engine/MdRicerca.h"
#include "platform/forms/Controls.h"
#include "core/windows/MdBloccoRecord.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"

using namespace morvo;

namespace {

QString letterale(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return db::QuoteLiteral(v.toString());
  return v.isNull() ? QStringLiteral("NULL") : QString::number(v.toLongLong());
}

}  // namespace

bool VaiA(db::Recordset& rs, const QString& key, const QVariant& value) {
  if (!rs.IsOpen() || rs.RecordCount() == 0 || value.isNull()) return false;
  rs.MoveFirst();
  rs.Find(db::CheckedColumn(key) + QStringLiteral(" = ") + letterale(value));
  if (!rs.Eof()) return true;
  rs.MoveFirst();
  return false;
}

void RiapriSu(DataControl* dc, const QString& key, const QVariant& value) {
  dc->Refresh();
  if (dc->Recordset()) VaiA(*dc->Recordset(), key, value);
}

int SchedaElenco::Apri(const QString& table, const QString& key, bool nuovo) {
  if (open_) return 0;
  const std::shared_ptr<db::Recordset> list = dc_->Recordset();
  if (!list || !list->IsOpen() || list->RecordCount() == 0 || list->Eof() || list->Bof()) return -1;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
    const QVariant value = list->Value(key);
    listSql_ = list->Source();
    listParams_ = list->Params();
    listInfo_ = list->Info();
    QString sql = QStringLiteral("SELECT * FROM ") + db::SafeName(table) + QStringLiteral(" WHERE ") + db::SafeColumn(key) +
                  QStringLiteral(" = ") + letterale(value);
    saved_.clear();
    if (BlockRdAdoTB(lockConn_, dc_, saved_, sql, lock_, QVariant()) != 0) return -1;
    key_ = key;
    keyValue_ = value;
    open_ = true;
    nuovo_ = nuovo;
    return 0;
  });
}

int SchedaElenco::Chiudi() {
  if (!open_) return 0;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
    dc_->CommitBound();
    const bool locked = lock_;
    // The list comes back below, with its own values: the lock service only saves
    // and releases.
    saved_ = QStringLiteral("*");
    QString none;
    if (SBlockRdAdoTB(lockConn_, dc_, saved_, lock_, none, QVariant()) != 0) {
      // A save the server refused keeps the record, its lock and the edit.
      if (locked && dc_->Recordset() && dc_->Recordset()->HoldsLocks()) lock_ = true;
      if (lock_) return -1;
    }
    open_ = false;
    nuovo_ = false;
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(listSql_, listParams_, listInfo_);
    dc_->SetRecordset(rs);
    VaiA(*rs, key_, keyValue_);
    return 0;
  });
}

void SchedaElenco::Rilascia() {
  if (!open_) return;
  open_ = false;
  nuovo_ = false;
  try {
    dc_->CommitBound();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  saved_ = QStringLiteral("*");
  QString none;
  const int r = SBlockRdAdoTB(lockConn_, dc_, saved_, lock_, none, QVariant());
  const std::shared_ptr<db::Recordset> rs = dc_->Recordset();
  if (r != 0 && rs && rs->HoldsLocks() && lockConn_) {
    // What could not be saved is not kept: the lock goes with the window.
    rs->CancelUpdate();
    rs->TakeHeldLocks();
    try {
      lockConn_->UnlockAll();
    } catch (const MorvoError&) {
      lockConn_->close();
    }
  }
  lock_ = false;
}

QString ComeNome(const QString& column, const QString& typed, QVariantList& params, bool anywhere) {
  // Compared as every search of the program compares texts (core/db/MdRicerca.h).
  params.append((anywhere ? QStringLiteral("%") : QString()) + typed.trimmed() + QLatin1Char('%'));
  return ComeRicerca(db::SafeColumn(column), QStringLiteral("$%1").arg(params.size()));
}

QString StessoNome(const QString& column, const QString& name, QVariantList& params) {
  params.append(name.trimmed());
  return UgualeRicerca(db::SafeColumn(column), QStringLiteral("$%1").arg(params.size()));
}

void Maschera(MaskEdBox* box, const QString& mask) {
  static const QRegularExpression text(QStringLiteral("^>(&+)$"));
  const QRegularExpressionMatch m = text.match(mask);
  if (m.hasMatch()) {
    box->SetMask(QStringLiteral(">"));
    box->setMaxLength(int(m.captured(1).size()));
    return;
  }
  box->setMaxLength(32767);
  box->SetMask(mask);
}

void RegistraCampo(DataControl* dc, QWidget* control) {
  auto* b = dynamic_cast<BoundControl*>(control);
  const auto& rs = dc->Recordset();
  if (!b || !b->DataChanged() || b->DataField().isEmpty() || !rs || !rs->IsOpen() || !rs->HasField(b->DataField())) return;
  if (rs->EditMode() == db::adEditNone && (rs->Eof() || rs->Bof())) return;
  rs->SetValue(b->DataField(), b->EditedValue());
  b->SetDataChanged(false);
}

void StampaImmagine(QWidget* window) {
  const QPixmap image = window->grab();
  QPrinter printer;
  QPrintDialog dlg(&printer, window);
  if (ShowModal(&dlg) != QDialog::Accepted) return;
  QPainter p(&printer);
  const QRect page = p.viewport();
  p.drawPixmap(0, 0, image.scaled(page.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CancellaRiga(db::Connection& cn, const QString& table, const QString& key, const QVariant& value) {
  db::Transaction tx(cn);
  const QString k = db::SafeColumn(key);
  BloccaRighe(cn, cn.DefaultDatabase(), table, {key}, k + QStringLiteral(" = $1"), {value});
  cn.execute(QStringLiteral("DELETE FROM ") + db::SafeName(table) + QStringLiteral(" WHERE ") + k + QStringLiteral(" = $1"), {value});
  tx.commit();
}
