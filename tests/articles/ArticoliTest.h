#pragma once
// The fixture of the article tests: a company with the warehouses 1, 2 and 12, a
// few articles with their counters, the dictionary open, the configuration of a
// small installation, and (for the window tests) the main window registered as
// "Zero" with the menu command "Articoli" wired.
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <memory>

#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/windows/principale/Principale.h"
#include "platform/db/Connection.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {

class ArticoliTest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A value of the first row of a query on ARTICOLI (or the catalog given).
  QVariant valore(const QString& sql, const QVariantList& params = {}, const char* catalog = "ARTICOLI") const {
    return valoreIn(catalog, sql, params);
  }
  int conta(const QString& sql, const QVariantList& params = {}, const char* catalog = "ARTICOLI") {
    return valore(sql, params, catalog).toInt();
  }
  // The internal number of an article by its code (0 when none).
  long numero(const QString& code);
  // Adds an article with its counter row in every warehouse (quantities of warehouse 1).
  long articolo(const QString& code, const QString& descr, double qta = 0);

  // The main window and the article window opened as the menu opens it.
  void apriPrincipale();
  frmPrdArt* apriFinestra();
  // The main bar's tool of the article window.
  Tool* tool(frmPrdArt* w, const char* name);
  // Leaving a box, as the focus moving away does.
  static void lascia(QWidget* w);
  static void entra(QWidget* w);
  // Typing into a box, character by character (the box takes the focus first).
  static void digita(QWidget* w, const QString& text);
  // The double click on the card tab.
  static void doppioClicScheda(frmPrdArt* w);

  std::unique_ptr<db::Connection> cn;  // ARTICOLI, as the administrator
  Principale* main = nullptr;
  QPointer<frmPrdArt> w;
};

}  // namespace morvo::test
