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

void DiagrDist(frmDetPnf* w, db::Connection& cn, qlonglong numero) {
  QPointer<frmDetPnf> form(w);
  Albero albero;
  {
    ErrSection s(QStringLiteral("Sect. DiagrDist()"));
    if (s.run([&] {
          PointerGuard hourglass(PointerGuard::Hourglass);
          albero = DiagrDist(cn, ContestoDaGlobali(), numero, {DizionMsg(1538), DizionMsg(1566), DizionMsg(1190)});
          return 0;
        }) != 0) {
      delete form.data();
      return;
    }
  }
  if (!albero.trovata) {
    delete form.data();
    return;
  }
  w->Svuota();
  for (const NodoAlbero& n : albero.nodi) w->Aggiungi(n.chiave, n.padre, n.testo, n.ramo);
  w->Espandi(kRadice);
  w->Espandi(kComponenti);
  w->resize(w->width(), 8500 / kTwips);
  w->setWindowTitle(DizionMsg(335));
  SetMousePointer(vbDefault);
  ShowModal(w);
  if (albero.errore.presente()) VisErrore(albero.errore);
  delete form.data();
}

void VisDiagrDist(long numero) {
  ErrSection s(QStringLiteral("Sect. VisDiagrDist()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = Catalogo::Articoli().connessione();
    DiagrDist(new frmDetPnf, *cn, numero);
    return 0;
  });
}
