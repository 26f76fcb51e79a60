#pragma once
// The registry of open windows: keys are the Italian number words of the window
// codes, compared without regard to case; order is insertion order.
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class FormRegistry {
 public:
  // Fails with error 457 when the key is present.
  void Add(QWidget* window, const QString& key);
  // Fail with error 5 when the key is absent, 9 when the position is out of range.
  QWidget* Item(const QString& key) const;
  QWidget* Item(int position) const;  // 1-based
  void Remove(const QString& key);
  void Remove(int position);
  int Count() const { return int(entries_.size()); }
  bool Contains(const QString& key) const;
  // The window under a key, or nullptr (no error).
  QWidget* Find(const QString& key) const;
  void Clear() { entries_.clear(); }
  // Removes the first entry whose window has this object name; nothing when none has.
  void RemoveByName(const QString& formName);

 private:
  struct Entry {
    QString key;
    QPointer<QWidget> window;
  };
  qsizetype indexOf(const QString& key) const;
  QVector<Entry> entries_;
};

inline FormRegistry CollForm;

// Removes from the registry the first window named `formName`.
void ScaricaForm(const QString& formName);

// The key word of a window code ("Zero" for 0, "Tremila" for 3000); empty for a code
// with no word. Code 4001 has two windows: its own word is "Quattromilu"; the order
// confirmations, which register as customer orders, use "Sei".
QString ChiaveForm(int code);
// The code of a key word, -1 when it is no key.
int CodiceForm(const QString& key);
