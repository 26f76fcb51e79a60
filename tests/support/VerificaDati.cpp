#include "tests/support/VerificaDati.h"

#include <QStringList>
#include <memory>

#include "admin/engine/MdVerificaDati.h"
#include "core/engine/GlbConn.h"
#include "core/engine/GlbLogin.h"
#include "core/engine/MdDiz.h"

namespace morvo::test {

namespace {

// The dictionary the lines' texts come from: the one open, or one opened on the
// test's database for the while, and closed again (a connection left open would keep
// the test's database from being dropped).
class Dizionario {
 public:
  explicit Dizionario(const db::Connection& cn) {
    if (DizAperto) return;
    db::ConnectionInfo i = cn.info();
    i.catalog = QStringLiteral("DIZIONARI");
    auto c = std::make_shared<db::Connection>();
    c->open(i);
    ConnDiz = c;
    DizAperto = true;
    proprio_ = true;
  }
  ~Dizionario() {
    if (!proprio_) return;
    ConnDiz.reset();
    DizAperto = false;
    DimenticaTestiDizionario();
  }
  Dizionario(const Dizionario&) = delete;
  Dizionario& operator=(const Dizionario&) = delete;

 private:
  bool proprio_ = false;
};

}  // namespace

QString VerificaDati(db::Connection& cn, const ContestoDitta& contesto) {
  Dizionario d(cn);
  EsitoVerificaDati esito;
  if (::VerificaDati(cn, contesto, esito) != 0)
    return QStringLiteral("error: ") + esito.errore.errore.description() + QStringLiteral(" (") + esito.errore.sezione +
           QLatin1Char(')');
  QStringList righe;
  for (const Rilievo& r : esito.rilievi)
    righe << QStringLiteral("[%1] %2 | %3 | %4 | expected %5 | found %6")
                 .arg(r.controllo)
                 .arg(DizionMsg(r.controllo), r.tabella, r.chiave, r.atteso, r.trovato);
  return righe.join(QLatin1Char('\n'));
}

QString VerificaDati(db::Connection& cn, const QString& ditta, const QString& anno) {
  ContestoDitta c = ContestoDaGlobali();
  const QString radice = c.PathRoot.isEmpty() ? QStringLiteral("C:\\MORVOW\\") : c.PathRoot;
  c.PathDitta = radice + QStringLiteral("DITTE\\DITTA") + ditta + QLatin1Char('\\');
  if (c.PathAltro.isEmpty()) c.PathAltro = radice + QStringLiteral("ALTRO\\");
  c.AnnoSfx = anno;
  // The company's own settings that the check reads: journal posting, customer
  // instalments, quantity decimals.
  const db::Result a = cn.execute(QStringLiteral("SELECT PNOTA, NOSCPGCL FROM %1 LIMIT 1")
                                      .arg(db::SafeName(c.nomeCatalogo(Db::Anni) + QStringLiteral(".tbConf"))));
  if (a.rows() > 0) {
    c.CnfPNota = a.value(0, 0).toInt() != 0;
    c.CnfNoScPgCl = a.value(0, 1).toInt() != 0;
  }
  const db::Result q = cn.execute(QStringLiteral("SELECT NUMDECQ FROM %1 LIMIT 1")
                                      .arg(db::SafeName(c.nomeCatalogo(Db::Produz) + QStringLiteral(".tbConf"))));
  if (q.rows() > 0 && !q.isNull(0, 0)) c.CnfNumDecQ = q.value(0, 0).toInt();
  return VerificaDati(cn, c);
}

}  // namespace morvo::test
