/*
 * Runs the article creation service for a window: it packs the arguments into a request, repeats
 * the service call with the user's answers, and turns the outcome into a result or an error
 * message. When the outcome carries an article number, the caller's recordset is replaced by one
 * on that article. A MorvoError thrown along the way ends as a message and false.
 */
#include "articles/windows/VisNewArt.h"

#include "articles/engine/MdNewArt.h"
#include "core/engine/Catalogo.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

bool NewArt(int& ap0, QString& apcod, QString& apdes, bool& distbase, const QVariant& CodDis, const QVariant& Revis,
            std::shared_ptr<db::Recordset>& recsetclone, db::Recordset& Myrd, bool& Simulaz) {
  Q_UNUSED(Myrd);
  if (!recsetclone || !recsetclone->IsOpen()) {
    VisErr(MorvoError(ERR_OBJECT_CLOSED, QStringLiteral("NewArt"), ErrorText(ERR_OBJECT_CLOSED)));
    return false;
  }
  const std::shared_ptr<db::Connection> given = recsetclone->GivenConnection();
  std::shared_ptr<db::Connection> cn;
  RichiestaNuovoArt r;
  r.modo = ap0;
  r.codice = apcod;
  r.descrizione = apdes;
  r.distinta = distbase;
  r.codDis = CodDis;
  r.revis = Revis;
  r.simulazione = Simulaz;
  EsitoNuovoArt esito;
  try {
    // A recordset without a given connection leaves the work to the catalogue's own connection.
    cn = given ? given : Catalogo::Articoli().connessione();
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The generated code is confirmed before the work begins: no lock is held while the user answers.
    OpzioniChiedi chiedi;
    chiedi.mostra = false;  // the failure below, with the lock's holder
    chiedi.primaDiChiedere = [] { SetMousePointer(vbDefault); };
    ChiediERipeti(r.risposte, esito, [&] {
      SetMousePointer(vbHourglass);
      return NuovoArt(*cn, ContestoDaGlobali(), r, esito);
    }, chiedi);
    // Refusing the generated code ends quietly, before apcod is touched.
    if (r.risposte.si(3) == false) return false;
    // Copied before the error test, so the caller gets the code even when creation failed.
    if (!esito.codice.isEmpty()) apcod = esito.codice;
    if (esito.errore.presente()) {
      const MorvoError& e = esito.errore.errore;
      if (e.nativeError() == NATIVE_LOCK_TIMEOUT) {
        // Who holds the article is told.
        int32_t n = e.number();
        bool lock = false;
        QString section = QStringLiteral("NewArt()");
        VisErrAdo(cn.get(), e, n, lock, section);
      } else {
        VisErr(e);
      }
      return false;
    }
    if (!esito.riuscito) return false;
    if (esito.numero > 0) {
      // The caller reads the article from its recordset.
      const CondizioneSql articolo = ArticoloNewArt(apcod);
      auto rs = std::make_shared<db::Recordset>();
      if (given)
        rs->OpenParams(articolo.sql, articolo.params, given);
      else
        rs->OpenParams(articolo.sql, articolo.params, recsetclone->Info());
      // Replaced only once the new recordset has opened: if opening throws, the caller keeps the
      // old one. Reading through the given connection also shows rows its transaction has not yet
      // committed.
      recsetclone = rs;
    }
    return true;
  } catch (const MorvoError& e) {
    VisErr(e);
    return false;
  }
}
