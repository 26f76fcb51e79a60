#pragma once
// The row a party is written into: the current row of a recordset as it stands,
// or a copy of it whose changes are kept aside and written into the recordset all
// at once, so that a copy that stops half-way leaves the row as it was.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "platform/db/Recordset.h"

class RigaCF {
 public:
  virtual ~RigaCF() = default;
  virtual bool HasField(const QString& field) const = 0;
  // Error 3265 when the row has no such field.
  virtual QVariant Value(const QString& field) const = 0;
  virtual void SetValue(const QString& field, const QVariant& value) = 0;
};

// The current row of a recordset: every change goes to it at once (pending, unsaved).
class RigaRs : public RigaCF {
 public:
  explicit RigaRs(morvo::db::Recordset& rs) : rs_(rs) {}
  bool HasField(const QString& field) const override { return rs_.HasField(field); }
  QVariant Value(const QString& field) const override { return rs_.Value(field); }
  void SetValue(const QString& field, const QVariant& value) override { rs_.SetValue(field, value); }

 private:
  morvo::db::Recordset& rs_;
};

// The current row of a recordset with its changes kept aside: reads see them,
// the recordset sees nothing until Applica.
class RigaSospesa : public RigaCF {
 public:
  explicit RigaSospesa(morvo::db::Recordset& rs) : rs_(rs) {}
  bool HasField(const QString& field) const override { return rs_.HasField(field); }
  QVariant Value(const QString& field) const override;
  void SetValue(const QString& field, const QVariant& value) override;
  int Modifiche() const { return int(values_.size()); }
  // Writes every change into the recordset's current row (pending, not saved).
  // When the recordset refuses one, the row gets back what it held and the error
  // is thrown.
  void Applica();
  void Scarta();

 private:
  morvo::db::Recordset& rs_;
  QVector<QString> fields_;
  QVector<QVariant> values_;
  QHash<QString, int> index_;  // lower-case field name
};

// Helpers of the copies: a field of the party read as the copies test it.
bool Vuoto(const QVariant& v);           // Null or blank text
bool Impostato(const QVariant& v);       // not Null and not 0 / not blank
QString Testo(const QVariant& v);        // Null as ""
double Numero(const QVariant& v);        // Null as 0
bool Vero(const QVariant& v);            // a flag that is set

// A date text of the documents ("ddmmyy", "mmddyy" in the company's US order, or
// with a four-digit year) as a date; invalid when it is none.
QDate DataDaTesto(const QString& text, const ContestoDitta& ditta);
// The month key of a document date: its two month digits and its four year digits.
QString ChiaveMese(const QString& date, const ContestoDitta& ditta);
