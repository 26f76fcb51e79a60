#pragma once
// The fixture of the posting-engine tests: a company with two warehouses and the
// year 24, articles with counters in both, layers and their detail, document heads
// and rows, and the engine run as its callers run it: inside one transaction on a
// connection of the article catalog that reaches the document's catalog. After
// every test the stock invariants (counters equal the sums of the layers; the
// ordered and committed detail of each layer equals the layer) are checked by one
// query.
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>

#include "core/engine/ContestoDitta.h"
#include "core/engine/GlbLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stock/engine/CancArtt.h"
#include "stock/engine/EsegueDist.h"
#include "stock/engine/EsegueMg.h"
#include "stock/engine/MdStrati.h"
#include "tests/support/MotoreTest.h"
#include "tests/support/RisposteInOrdine.h"

namespace morvo::test {

// The answers a window hands back to the engine's questions.
constexpr int kSi = mg::kSi;
constexpr int kNo = mg::kSi + 1;

// One layer as the tests write and compare it.
struct StratoProva {
  double q = 0, o = 0, i = 0;
  double prezzo = 0;
  double valuta = 1;
  int fornitore = 0;
  QString var, var1;
  qlonglong sqz = 0;  // given by the database
};
// A layer of quantities on hand, ordered and committed, price, supplier, variant.
inline StratoProva St(double q, double o, double i, double prezzo, int fornitore, const QString& var = QString(), double valuta = 1) {
  StratoProva s;
  s.q = q;
  s.o = o;
  s.i = i;
  s.prezzo = prezzo;
  s.fornitore = fornitore;
  s.var = var;
  s.valuta = valuta;
  return s;
}

// What the stock of one article in one warehouse is: counters, layers (without
// their SQZ and date, in a fixed order) and detail rows (by layer price, kind and
// document).
struct Giacenza {
  double q = 0, o = 0, i = 0;
  QStringList strati;
  QStringList dettaglio;
  bool operator==(const Giacenza& g) const { return q == g.q && o == g.o && i == g.i && strati == g.strati && dettaglio == g.dettaglio; }
};
void PrintTo(const Giacenza& g, std::ostream* os);

class MagazzinoTest : public MotoreDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The company the tests work in: year 24 and a second warehouse; the demo
  // installation's fixture loads the demo rows instead.
  virtual void preparaDitta();

 public:
  // A value, or a change, on the whole database.
  QVariant valore(const QString& sql, const QVariantList& params = {}) const { return valoreIn(QString(), sql, params); }
  int conta(const QString& sql, const QVariantList& params = {}) const { return valore(sql, params).toInt(); }
  void esegui(const QString& sql, const QVariantList& params = {}) const { eseguiIn(QString(), sql, params); }
  // The company as the program-wide state the test set describes it.
  static ContestoDitta ditta() { return ContestoDaGlobali(); }

  // An article with its counter rows in both warehouses; its NUMERO.
  long articolo(const QString& code, const QVariantMap& columns = {});
  // A layer of warehouse `dep` ("" or "2"); the counters of the article follow it.
  qlonglong strato(long numero, const StratoProva& s, const QString& dep = QString());
  // A detail row of a layer.
  void dettaglio(long numero, qlonglong sqz, const QString& tipo, int riford, double q, const QString& dep = QString());
  // The counters of the article as the sums of its layers.
  void allinea(long numero, const QString& dep = QString());

  Giacenza giacenza(long numero, const QString& dep = QString()) const;
  QVector<StratoProva> strati(long numero, const QString& dep = QString()) const;

  // A document head in MOVIMENT (`table` "tbMov24", "tbMovOC" ...) dated 15-03-24,
  // delivery 30-03-24; its NUMERO_DOC. The head and rows recordsets follow it.
  int testa(const QString& table, const QVariantMap& columns = {});
  int ultimoNumero = 0;  // heads the fixture numbered: each takes its own number
  // An existing head; the head and rows recordsets follow it.
  void apriTesta(const QString& table, int numero);
  std::shared_ptr<db::Recordset> head;  // the head, on its own connection
  QString tabellaRighe;                 // "tbMovv24" ...
  int numeroDoc = 0;
  // The rows of the head, in SQZ order.
  QVector<QVariantMap> righe(const QString& columns = QStringLiteral("*")) const;

  // The line as the line entry hands it over: article, caller code, quantity, list
  // price, net price, mode and markup or discount.
  IngressoMg linea(long numero, const QString& codice, double qta, double listino, double netto, bool ricarScon,
                   double sconto = 0) const;
  // Posts one line (as OK posts it) in a transaction of its own; committed when the
  // engine gives 0, with the answers given to its questions in turn.
  int posta(IngressoMg& in, EsitoMg& out, const QVector<int>& risposte = {});
  // The same for the company context `d` instead of the signed-in one.
  int posta(const ContestoDitta& d, IngressoMg& in, EsitoMg& out, const QVector<int>& risposte = {});
  // Reverses the row of SQZ `sqz` and deletes it, in a transaction of its own.
  int storna(const QString& codice, qlonglong sqz, EsitoCanc& out, const QVector<int>& risposte = {});
  // Puts the head's weights back as they are now.
  std::function<void()> pesiTesta();
  // Posts one level of a bill of materials into the head's rows.
  int distinta(IngressoDistinta& in, EsitoDistinta& out);

  // Rows that break the stock invariants (counters and layer sums, layer and detail),
  // of every article or of the article `numero`.
  int violazioni(long numero = 0) const;
  // Checked after every test; a test that leaves them broken on purpose clears it.
  bool controllaInvarianti = true;

  std::unique_ptr<db::Connection> admin;  // the whole database, as the program's role
  QString articoli, moviment;             // catalogs
};

// The demo company as shipped, on a working date of its year. Its other articles keep
// ordered and committed quantities without detail by order, so the invariants are not
// checked on every article after each step: a test checks the articles it moves.
class MagazzinoDemoTest : public MagazzinoTest {
 protected:
  void preparaDitta() override {
    admin.reset();
    usaDemo();
    admin = connect();
  }
  void SetUp() override {
    MagazzinoTest::SetUp();
    DataLav = QStringLiteral("100326");
    AnnoSfx = QStringLiteral("26");
    controllaInvarianti = false;
  }
};

}  // namespace morvo::test
