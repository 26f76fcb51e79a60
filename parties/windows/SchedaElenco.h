#pragma once
// What the list-and-record windows of the parties share: the record tab, whose row
// is shown alone and locked on the window's own connection while it shows and put
// back into its list when it closes; the search of a name whatever apostrophe it
// was stored with; the image of a window on the printer; the deletion of one row.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

class QWidget;
namespace morvo {
class MaskEdBox;
}

class SchedaElenco {
 public:
  explicit SchedaElenco(morvo::DataControl* dc) : dc_(dc) {}

  // Opens the record of the list's current row: the row of `table` whose `key` is
  // the current row's, locked (the holder is named when another workstation has
  // it). `nuovo` marks a row just added. 0, or -1 (nothing changed, reported).
  int Apri(const QString& table, const QString& key, bool nuovo = false);
  // Back to the list: the edit saved, the lock released, the list as it was
  // (its statement and values) reopened on the record's row. 0, or -1 when the
  // save was refused (the record stays open, locked, with the edit).
  int Chiudi();
  // The window goes: as Chiudi, without putting the list back; errors are reported
  // and the lock goes all the same.
  void Rilascia();

  bool Aperta() const { return open_; }
  bool Bloccata() const { return lock_; }
  bool Nuovo() const { return nuovo_; }
  void SetNuovo(bool n) { nuovo_ = n; }
  // The key column and the key of the open record.
  const QString& Colonna() const { return key_; }
  const QVariant& Chiave() const { return keyValue_; }
  // The row to show when the list comes back (after a row of it was removed, the
  // first row).
  void SetChiave(const QVariant& v) { keyValue_ = v; }
  // The window's own connection (the lock's).
  const std::shared_ptr<morvo::db::Connection>& Connessione() const { return lockConn_; }

 private:
  morvo::DataControl* dc_;
  std::shared_ptr<morvo::db::Connection> lockConn_;
  QString saved_;
  bool lock_ = false;
  bool open_ = false;
  bool nuovo_ = false;
  QString listSql_;
  QVariantList listParams_;
  morvo::db::ConnectionInfo listInfo_;
  QString key_;
  QVariant keyValue_;
};

// Reopens a data control on its statement (and values) and puts it on the row
// whose `key` is `value` (the first row when that row is gone).
void RiapriSu(morvo::DataControl* dc, const QString& key, const QVariant& value);
// Puts a list on the row whose `key` is `value`; false when it has no such row.
bool VaiA(morvo::db::Recordset& rs, const QString& key, const QVariant& value);

// A condition that finds `column` beginning with the typed text (or containing it,
// with `anywhere`), whatever apostrophe the stored name and the typed text carry
// (the plain one or the typographic one the boxes turn it into), in any case. The
// text goes in `params` as the next value.
QString ComeNome(const QString& column, const QString& typed, QVariantList& params, bool anywhere = false);
// The same for a name equal to `name`.
QString StessoNome(const QString& column, const QString& name, QVariantList& params);

// Sets the mask of a box: a mask of free characters only (">" and n "&") becomes
// capitals and a length of n, typed from wherever the cursor stands; any other
// mask ("##-##-##", "#####") stays a mask of places.
void Maschera(morvo::MaskEdBox* box, const QString& mask);

// Writes what the user left in one bound control into its data control's current
// row (the others wait for their own leaving, or for the record to close).
void RegistraCampo(morvo::DataControl* dc, QWidget* control);

// Asks nothing: prints the image of the window on the printer the user picks.
void StampaImmagine(QWidget* window);

// Deletes one row of a table of the connection's catalog by its key, in one
// transaction, after taking its record lock: a row another workstation holds
// stops it (the lock refusal names the holder) and nothing is deleted.
void CancellaRiga(morvo::db::Connection& cn, const QString& table, const QString& key, const QVariant& value);
