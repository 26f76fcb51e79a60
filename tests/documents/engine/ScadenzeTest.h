#pragma once
// The fixture of the payment-schedule tests: the year 24, a customer and a supplier
// with the schedule's party terms, a payment code whose rules each test sets, and
// document headers of accompanying invoices, credit notes, purchase invoices and
// journal registrations. The engine runs as its callers run it: inside one
// transaction on an operation's connection, committed by the test.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "core/engine/ContestoDitta.h"
#include "documents/engine/MdCalcPg.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {

// The rules of the payment code the tests use (code 90).
struct Termini {
  int rate = 1;
  QVariant inizioScad = 0, inizioGg = 0, intervallo = 0, intervGg = 0;
  bool iva1Rata = false, iva1RataSolo = false, noMesiEscl = false;
};

class ScadenzeTest : public MotoreDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  QVariant valore(const QString& sql, const QVariantList& params = {}) const { return valoreIn(QString(), sql, params); }
  int conta(const QString& sql, const QVariantList& params = {}) const { return valore(sql, params).toInt(); }
  void esegui(const QString& sql, const QVariantList& params = {}) const { eseguiIn(QString(), sql, params); }
  static ContestoDitta ditta() { return ContestoDaGlobali(); }

  // The payment code 90 with these rules; the party's excluded months and extra days.
  void termini(const Termini& t) const;
  void esclusioni(int cliente, int m1, int g1, int m2, int g2, int piu) const;

  // A header of a table of FATTURE (tbMovAC24 ...) or of CONTABPN (tbPNota24), its
  // key, and `head` open on it.
  long testata(const QString& table, const QVariantMap& columns);
  std::shared_ptr<db::Recordset> head;
  QString headTable;

  // CalcPg for the open header, in a transaction on a connection of its own that the
  // test commits when the run went through (0) and nothing was asked.
  int calcola(IngressoCalcPg& in, EsitoCalcPg& out);
  // The arguments a document window passes for the open header of kind `code`.
  IngressoCalcPg ingresso(const QString& code) const;

  // The instalment rows of a document as "amount|due date" in NUMRATA order.
  QStringList rate(const QString& table, long numero, const QString& cnt = QString()) const;
  // The header's SCADTOT1..5 / SCADDAT1..5 pairs that are set, as "amount|date".
  QStringList testataRate() const;

  int cliente = 0, fornitore = 0;
  std::unique_ptr<db::Connection> admin;
  std::shared_ptr<db::Connection> cn;  // the operation's connection
  int prossimo = 1;                     // next document number
};

}  // namespace morvo::test
