#include "engineering/windows/VisDiagrDist.h"

#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "engineering/engine/MdStdImpProd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

namespace {
constexpr int kTwips = 15;
}

namespace {

// Fills and shows the window; false when nothing was shown (no bill, or an error
// while the tree was made, reported).
bool mostraAlbero(frmDetPnf& w, db::Connection& cn, qlonglong numero, InsiemeAlbero* insieme = nullptr) {
  Albero albero;
  {
    ErrSection s(QStringLiteral("Sect. DiagrDist()"));
    if (s.run([&] {
          PointerGuard hourglass(PointerGuard::Hourglass);
          // The statement goes first: the texts are read and the hidden window's old
          // tree emptied while the server answers.
          AlberoInviato inviato = InviaDiagrDist(cn, ContestoDaGlobali(), numero, insieme);
          const TestiAlbero testi{DizionMsg(1538), DizionMsg(1566), DizionMsg(1190)};
          w.Svuota();
          albero = DiagrDist(inviato, testi);
          return 0;
        }) != 0)
      return false;
  }
  if (!albero.trovata) return false;
  for (const NodoAlbero& n : albero.nodi) w.Aggiungi(n.chiave, n.padre, n.testo, n.ramo);
  w.Espandi(kRadice);
  w.Espandi(kComponenti);
  w.resize(w.width(), 8500 / kTwips);
  w.setWindowTitle(DizionMsg(335));
  SetMousePointer(vbDefault);
  ShowModal(&w);
  if (albero.errore.presente()) VisErrore(albero.errore);
  return true;
}

}  // namespace

void DiagrDist(frmDetPnf* w, db::Connection& cn, qlonglong numero) {
  QPointer<frmDetPnf> form(w);
  mostraAlbero(*w, cn, numero);
  delete form.data();
}

void DiagrDist(frmDetPnf& w, db::Connection& cn, qlonglong numero) { mostraAlbero(w, cn, numero); }

void DiagrDist(frmDetPnf& w, db::Connection& cn, qlonglong numero, InsiemeAlbero* insieme) { mostraAlbero(w, cn, numero, insieme); }

void VisDiagrDist(long numero) {
  ErrSection s(QStringLiteral("Sect. VisDiagrDist()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = Catalogo::Articoli().connessione();
    DiagrDist(new frmDetPnf, *cn, numero);
    return 0;
  });
}
