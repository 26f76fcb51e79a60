#pragma once
// The data control of a window: it holds the recordset the window shows, knows the
// statement and the connection it came from, and tells its grid and bound boxes
// when the recordset moves or changes. Shown as a small navigator with a caption.
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "platform/db/Recordset.h"

namespace morvo {

class DataControl : public QWidget {
  Q_OBJECT
 public:
  explicit DataControl(QWidget* parent = nullptr, const QString& name = QString());
  ~DataControl() override;

  const std::shared_ptr<db::Recordset>& Recordset() const { return rs_; }
  // The recordset to show; its source and connection become the control's own.
  void SetRecordset(std::shared_ptr<db::Recordset> rs);
  // What the control opens on Refresh, and where.
  const QString& RecordSource() const { return source_; }
  // Values for $1, $2 ... of the source: typed text never becomes SQL.
  const QVariantList& RecordParams() const { return params_; }
  void SetRecordSource(const QString& sql, const QVariantList& params = {}) {
    source_ = sql;
    params_ = params;
  }
  const db::ConnectionInfo& ConnectionString() const { return info_; }
  void SetConnectionString(const db::ConnectionInfo& info) { info_ = info; hasInfo_ = true; }
  bool HasConnectionString() const { return hasInfo_; }
  // Opens the record source again; errors go to the Error signal and are thrown.
  void Refresh();
  // Rows a list reads at once: the rest of a long list comes while the user works
  // (Recordset::OpenAhead). 0, the default, reads every row before showing any.
  int FetchAhead() const { return ahead_; }
  void SetFetchAhead(int rows) { ahead_ = rows; }

  QString Caption() const { return caption_->text(); }
  void SetCaption(const QString& c) { caption_->setText(c); }
  const QString& Tag() const { return tag_; }
  void SetTag(const QString& t) { tag_ = t; }

  // Writes the bound boxes the user changed into the current row.
  void CommitBound();
  // Shows the current row's values in the bound boxes again (another window
  // changed the row).
  void RefreshBound() { refreshBound(); }
  void Bind(QObject* control);
  void Unbind(QObject* control);

 signals:
  // After every move or change of the recordset, with the reason.
  void MoveComplete(int reason);
  // A recordset was set or reopened.
  void RecordsetChanged();
  void Error(int number, const QString& description);

 private:
  void attach();
  void detach();
  void refreshBound();
  std::shared_ptr<db::Recordset> rs_;
  int listener_ = 0;
  QString source_;
  QVariantList params_;
  db::ConnectionInfo info_;
  bool hasInfo_ = false;
  int ahead_ = 0;
  QString tag_;
  QLabel* caption_;
  QList<QPointer<QObject>> bound_;
};

// Unloads a window: closes it and deletes it once control returns to the event loop.
void UnloadForm(QWidget* window);

}  // namespace morvo
