#pragma once
// The fixture of the tests of the party satellites and code tables: the demo
// company with its years 23 and 24, the dictionary open, two workstations' users,
// the configuration of a small installation, and (for the menu tests) the program's
// main window with the code-table tools wired.
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

#include "core/windows/principale/Principale.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {

class SatellitiTest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A count of a query of a catalog (company 001, as the administrator).
  int conta(const QString& sql, const QVariantList& params = {}, const QString& catalog = QStringLiteral("VARIE")) const {
    return valoreIn(catalog, sql, params).toInt();
  }
  bool tabella(const QString& qualified);
  QString msg(int n) const;

  // The program's main window, with the code-table tools wired.
  void apriPrincipale();
  Principale* main = nullptr;

  // Plays the user in every modal window opened meanwhile; nullptr closes them.
  void modale(std::function<void(QDialog*)> play);

  // The user's hand: typing, leaving and entering a box, as the focus moving does,
  // and letting the queued checks run.
  static void digita(QWidget* w, const QString& text);
  static void scrivi(QWidget* w, const QString& text);  // replaces the text
  static void lascia(QWidget* w);
  static void entra(QWidget* w);
  static void eventi();
  static void doppioClic(QAbstractItemView* view, int row);

  std::unique_ptr<db::Connection> cn;  // the administrator's, no catalog
};

}  // namespace morvo::test
