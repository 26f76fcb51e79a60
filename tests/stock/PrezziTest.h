#pragma once
// The fixture of the price proposal tests: a company with its main warehouse, the
// dictionary open, a signed-in workstation, and small helpers that add articles,
// price rows, layers and supplier conditions and run a proposal on the article row
// as the line-entry dialog holds it.
#include <QString>
#include <QVariantMap>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stock/engine/PropostaPrezzo.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {

class PrezziTest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A value of the first row of a query on ARTICOLI.
  QVariant valore(const QString& sql, const QVariantList& params = {}) const { return valoreIn("ARTICOLI", sql, params); }
  // Adds an article with the given columns (and its warehouse-1 counters); its NUMERO.
  long articolo(const QString& code, const QVariantMap& columns = {});
  // The article as the dialog's list holds it: tbArticoli joined with tbArt.
  std::shared_ptr<db::Recordset> riga(long numero);
  // A row of a table of ARTICOLI with the given columns.
  void inserisci(const QString& table, const QVariantMap& columns);
  // A free stock layer of warehouse 1.
  void strato(long numero, double qta, double prezzo, int fornitore, const QString& data, const QString& var = QString(),
              const QString& var1 = QString());

  // A sale line of a customer order-like document (caller code 2, cause "S", party
  // kind "C") of customer 5, dated 15 March 2024, on list 1, in discount mode.
  IngressoPrezzo vendita() const;
  // A supplier order line (caller code 7, "X" with "F").
  IngressoPrezzo ordineFornitore() const;

  std::unique_ptr<db::Connection> admin;  // ARTICOLI, to set the fixture up
  std::shared_ptr<db::Connection> cn;     // the program's connection the proposals read on
};

}  // namespace morvo::test
