#include "stock/engine/MdPostaRiga.h"

#include <memory>

#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"

using namespace morvo;

namespace {

// The caller's rows, open on the operation's connection and standing where the
// caller's own stand.
std::shared_ptr<db::Recordset> righeSu(const std::shared_ptr<db::Connection>& cn, const RigheChiamante& righe) {
  auto rows = std::make_shared<db::Recordset>();
  rows->OpenParams(righe.sql, righe.params, cn);
  if (righe.fuori) {
    if (rows->RecordCount() > 0) {
      rows->MoveLast();
      rows->MoveNext();
    }
  } else if (rows->RecordCount() > 0 && righe.haSqz) {
    rows->FindKey(QStringLiteral("SQZ"), righe.sqz);
  }
  return rows;
}

}  // namespace

int PostaRigaSeekA(const db::ConnectionInfo& info, const ContestoDitta& ditta, const RigheChiamante& righe,
                   db::Recordset& testa, IngressoMg& in, EsitoMg& out, UltPVend prezzo, bool strumentoPrezzi,
                   const db::Recordset& articolo, bool& prezzoFallito, Errore& errorePrezzo) {
  prezzoFallito = false;
  const QString code = in.riga.codiceChiamante.trimmed();
  auto cn = db::Acquire(info);
  db::Transaction tx(*cn);
  mg::PercorsoOperazione(*cn, righe.catalogo);
  // The counter row first, then the article's record lock: the order every posting
  // engine takes them in, so that two postings never wait on each other crosswise.
  const mg::Magazzino m = mg::Magazzino::Di(ditta, in.riga.magazzino);
  mg::BloccaContatori(*cn, m, qlonglong(in.riga.articolo));
  mg::BloccaArticolo(*cn, m, in.riga.articolo);
  auto rows = righeSu(cn, righe);
  const int r = EsegueMg(*cn, ditta, testa, *rows, in, out);
  if (r != 0) return r;
  prezzo.riferimento = out.prezzoStrato;
  // The price belongs to the line: one that cannot be recorded leaves the line unposted.
  if (UltPVendRiga(*cn, ditta, code, strumentoPrezzi, prezzo, testa, rows.get(), articolo, errorePrezzo) < 0) {
    prezzoFallito = true;
    out.avvisi.clear();
    return -1;
  }
  tx.commit();
  return r;
}

int PostaContoLavoroSeekA(const db::ConnectionInfo& info, const ContestoDitta& ditta, const RigheChiamante& righe,
                          db::Recordset& testa, IngressoDistinta& in, EsitoDistinta& out) {
  auto cn = db::Acquire(info);
  db::Transaction tx(*cn);
  mg::PercorsoOperazione(*cn, righe.catalogo);
  auto rows = righeSu(cn, righe);
  if (rows->RecordCount() > 0) rows->MoveLast();
  const int r = EsegueDist(*cn, ditta, in, testa, *rows, out);
  if (r == 0) tx.commit();
  return r;
}
