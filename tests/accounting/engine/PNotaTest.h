#pragma once
// The fixture of the journal posting's tests: the year 26 of company 001 with a small
// chart of accounts, its VAT registers, the causes with their model lines, the
// posting links, a payment code of two instalments, customers and suppliers (domestic,
// EU, one with withholding), two Intrastat causes and two nomenclature codes; and a
// caller that writes a document (head and lines) and posts it in one transaction, as
// the fulfilment will: GestPNota, then GestPNota1, committed only when both went
// through.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>

#include "accounting/engine/MdPNotaDoc.h"
#include "core/engine/ContestoDitta.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {

// One line of a test document.
struct RigaTest {
  double prezzo = 0;          // PREZZ_VEND
  long aliq = 1;              // ALIQCOD (the fixture's codes: 1 22%, 2 10%, 3 4%, 5 22% half non-deductible, 41 0%)
  double iva = 22;            // CODICE_IVA, the rate
  double ind = 0;             // PERC_IND
  QString contro = {};        // PCPART
  bool escl = false;          // ESCL
  double conai = 0;           // PREZZ_CONAI
  QString nomencl = {};       // NOMENCL
  QVariant peso = {};         // COLLPES
  long articolo = 1;          // NUMERO (0: a line with no article)
};

// A test document: its kind (10 sales invoice, 11 purchase invoice, 13 accompanying
// invoice, 14 credit note, 60 takings), cause, party, lines and any head columns.
struct DocTest {
  QString nome = {};
  int tipo = 10;
  int causale = 1;
  long parte = 0;            // 0: the fixture's domestic customer (supplier for kind 11)
  QVector<RigaTest> righe = {};
  QVariantMap testa = {};    // head columns over the defaults
  long numero = 0;           // 0: the next one
};

// What one posting gave.
struct EsitoPosta {
  int r1 = -1, r2 = -1;      // GestPNota, GestPNota1
  EsitoPNota e1, e2;
  long numReg = 0;
  long numeroDoc = 0;        // the document's NUMERO_DOC
  bool scritto = false;      // committed
  int codice() const { return r1 != 0 ? r1 : r2; }
  // The message of a refusal (the first of whichever refused).
  int rifiuto() const;
  const Errore& errore() const { return r1 != 0 ? e1.errore : e2.errore; }
};

class PNotaTest : public MotoreDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  static ContestoDitta ditta() { return ContestoDaGlobali(); }
  // The signed-in user, working date and year of the tests, and the dictionary open.
  static void Globali(std::unique_ptr<db::Connection> dizionario);
  // One row of `tabella` with the columns given, on `c`; its key `chiave`.
  static long inserisci(db::Connection& c, const QString& tabella, const QVariantMap& colonne,
                        const QString& chiave = QStringLiteral("NUMERO_DOC"));
  QVariant valore(const QString& sql, const QVariantList& params = {}) const { return valoreIn(QString(), sql, params); }
  int conta(const QString& sql, const QVariantList& params = {}) const { return valore(sql, params).toInt(); }
  void esegui(const QString& sql, const QVariantList& params = {}) const { admin->execute(sql, params); }

  // The header and rows tables of a kind in FATTURE ("fatture.tbMovFV26" ...).
  static QString testaDi(int tipo);
  static QString righeDi(int tipo);
  // The domestic customer, the EU customer, the customer subject to withholding, the
  // domestic supplier, the EU supplier.
  long cliente = 0, clienteUe = 0, clienteRit = 0, fornitore = 0, fornitoreUe = 0;
  QHash<long, QString> nomi, nomiF;  // their names: customers, suppliers

  // Writes the document and posts it on `cn` (or the given connection), in one
  // transaction that is committed only when both procedures gave 0.
  // `primaDelCommit` runs with everything written, just before the commit.
  EsitoPosta posta(const DocTest& d, const QVector<int>& risposte = {}, db::Connection* su = nullptr,
                   const std::function<void()>& primaDelCommit = {});
  // The rebuild alone, of a document written before, in a transaction of its own.
  EsitoPosta ricostruisci(const DocTest& d, long numeroDoc, const QVector<int>& risposte = {}, db::Connection* su = nullptr);
  // The head and lines of a document as the posting is given them, on `c` (into
  // `testa` and `righe`, or into the pair given: what a thread of its own uses).
  struct Aperti {
    std::shared_ptr<db::Recordset> testa, righe;
  };
  static Aperti apriSu(db::Connection& c, int tipo, long numeroDoc);
  void apri(db::Connection& c, int tipo, long numeroDoc);
  std::shared_ptr<db::Recordset> testa, righe;

  // The registration's rows, as comparable texts.
  QStringList lineeDi(long numReg) const;     // "account|side|amount|note" in SQZ order
  QStringList ivaDi(long numReg) const;       // "code|taxable|VAT|register|novis"
  QStringList partiteDi(long numReg) const;   // "instalment|due date|debit|credit"
  // The sums of the registration: debit lines, credit lines, DARE, AVERE, TOTIVA, the
  // VAT rows NOVIS 0, the open items.
  struct Somme {
    double dare = 0, avere = 0, testaDare = 0, testaAvere = 0, totIva = 0, righeIva = 0, partite = 0;
  };
  Somme somme(long numReg) const;
  // The amount of the line on an account (first one), on its side; NaN when none.
  double importoSu(long numReg, const QString& conto) const;

  std::unique_ptr<db::Connection> admin;
  std::shared_ptr<db::Connection> cn;  // the operation's connection
  long prossimo = 1;                   // next document number
};

}  // namespace morvo::test
