#include "platform/forms/DataControl.h"

#include <QHBoxLayout>
#include <QRegularExpression>

#include "platform/forms/Controls.h"
#include "platform/sys/Format.h"

namespace morvo {

namespace {
// A statement with a row limit of its own, or without an order that makes two
// readings give the same rows in the same order, is read at once.
int aheadFor(const QString& sql, int rows) {
  static const QRegularExpression limit(QStringLiteral("\\bLIMIT\\s+\\d+\\s*$"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression order(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
  return limit.match(sql).hasMatch() || !order.match(sql).hasMatch() ? 0 : rows;
}
}  // namespace

DataControl::DataControl(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(1);
  auto button = [&](const char* text, auto move) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(text));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, move] {
      if (!rs_ || !rs_->IsOpen()) return;
      try {
        CommitBound();
        move(*rs_);
      } catch (const MorvoError& e) {
        emit Error(e.number(), e.description());
      }
    });
    lay->addWidget(b);
  };
  button("|<", [](db::Recordset& r) { r.MoveFirst(); });
  button("<", [](db::Recordset& r) {
    if (!r.Bof()) r.MovePrevious();
  });
  caption_ = new QLabel(this);
  lay->addWidget(caption_, 1);
  button(">", [](db::Recordset& r) {
    if (!r.Eof()) r.MoveNext();
  });
  button(">|", [](db::Recordset& r) { r.MoveLast(); });
}

DataControl::~DataControl() { detach(); }

void DataControl::detach() {
  if (rs_ && listener_) rs_->RemoveListener(listener_);
  listener_ = 0;
}

void DataControl::attach() {
  if (!rs_) return;
  listener_ = rs_->AddListener([this](int reason) {
    if (reason != db::adRsnFirstChange && reason != db::adRsnFetchProgress && reason != db::adRsnFetchComplete) refreshBound();
    emit MoveComplete(reason);
  });
}

void DataControl::SetRecordset(std::shared_ptr<db::Recordset> rs) {
  detach();
  rs_ = std::move(rs);
  if (rs_ && rs_->IsOpen()) {
    source_ = rs_->Source();
    params_ = rs_->Params();
    info_ = rs_->Info();
    hasInfo_ = true;
  }
  attach();
  refreshBound();
  emit RecordsetChanged();
  emit MoveComplete(db::adRsnMove);
}

void DataControl::Refresh() {
  auto rs = std::make_shared<db::Recordset>();
  try {
    // typed text reads again as the role that only reads; a statement of the program's
    // set since is the program's, with its values
    if (rs_ && rs_->IsUserQuery() && source_ == rs_->Source())
      rs->OpenUserQuery(source_, rs_->UserQueryReader(), info_);
    else if (rs_ && rs_->GivenConnection())
      rs->OpenParams(source_, params_, rs_->GivenConnection());
    else if (ahead_ > 0)
      rs->OpenAhead(source_, params_, info_, aheadFor(source_, ahead_));
    else
      rs->OpenParams(source_, params_, info_);
  } catch (const MorvoError& e) {
    emit Error(e.number(), e.description());
    throw;
  }
  SetRecordset(rs);
}

void DataControl::Bind(QObject* control) {
  if (!bound_.contains(control)) bound_.append(control);
  refreshBound();
}

void DataControl::Unbind(QObject* control) { bound_.removeAll(control); }

void DataControl::refreshBound() {
  const bool current = rs_ && rs_->IsOpen() && !rs_->Eof() && !rs_->Bof();
  for (const auto& o : bound_) {
    auto* b = dynamic_cast<BoundControl*>(o.data());
    if (!b) continue;
    QVariant v;
    if (current && rs_->HasField(b->DataField())) {
      try {
        const db::Field campo = rs_->Fields(b->DataField());
        // A formatted box shows an amount from the server's digits.
        const bool esatto = campo.Type() == db::adNumeric && !o->property("Format").toString().isEmpty();
        v = esatto ? campo.ExactValue() : campo.Value();
      } catch (const MorvoError&) {
        // A deleted current row shows nothing until the cursor moves.
      }
    }
    b->ShowValue(v);
  }
}

void DataControl::CommitBound() {
  if (!rs_ || !rs_->IsOpen()) return;
  if (rs_->EditMode() == db::adEditNone && (rs_->Eof() || rs_->Bof())) return;
  for (const auto& o : bound_) {
    auto* b = dynamic_cast<BoundControl*>(o.data());
    if (!b || !b->DataChanged() || !rs_->HasField(b->DataField())) continue;
    QVariant v = b->EditedValue();
    // An amount typed into a formatted box goes to its numeric column as the decimal
    // text typed, not through a double: fifteen whole digits keep their cents.
    if (v.typeId() == QMetaType::Double && rs_->Fields(b->DataField()).Type() == db::adNumeric) {
      QString testo, decimale;
      if (auto* m = dynamic_cast<MaskEdBox*>(o.data())) testo = m->ClipText();
      else if (auto* t = dynamic_cast<TextBox*>(o.data())) testo = t->text();
      if (ReadNumberText(testo.trimmed(), decimale)) v = decimale;
    }
    rs_->SetValue(b->DataField(), v);
    b->SetDataChanged(false);
  }
}

void UnloadForm(QWidget* window) {
  if (!window) return;
  window->close();
  window->deleteLater();
}

}  // namespace morvo
