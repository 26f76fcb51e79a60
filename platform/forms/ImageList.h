#pragma once
// A named set of pictures addressed by key, as the windows' tool bars take them.
// Pictures come from the installation's pictures folder when a file of that name
// is there (<key>.png, .gif, .jpg, .ico), otherwise they are drawn: the status
// lights ("SLGreen", "SLYellow", "SLRed") as a traffic light with its lamp lit, any
// other key as a small tile with its initials, so every key has a picture of its own.
#include <QHash>
#include <QIcon>
#include <QString>

namespace morvo {

class ImageList {
 public:
  explicit ImageList(QString name = QString(), QString folder = QString());
  const QString& Name() const { return name_; }
  // The picture of a key (drawn when no file has it).
  QIcon ListImage(const QString& key) const;
  // The picture of a key from the installation's pictures folder; null when none.
  QIcon FileImage(const QString& key) const;
  void SetFolder(const QString& localFolder) { folder_ = localFolder; }

 private:
  QString name_, folder_;
  mutable QHash<QString, QIcon> cache_;
};

}  // namespace morvo
