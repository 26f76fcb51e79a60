// "Import" of the order schedule: the quantities to fulfil of a picking file spread over
// the open rows (warehouse/engine/MdScadOrd.h). The whole file is read and checked
// before anything is written; a good file is applied in one transaction, and deleted
// afterwards when the dialog says so.
#include <QFile>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/AvanzamentoFile.h"
#include "core/windows/MdErr.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "stock/engine/MdImportArt.h"
#include "stock/windows/frmIArt.h"
#include "warehouse/windows/frmScadOrd/frmScadOrd.h"

using namespace morvo;

void frmScadOrd::ImportArt() {
  const QString kMorvo = QStringLiteral("Morvo");
  if (OCOF == 1 || modo_ == ModoScad::Commessa || !CnMov) return;
  if (GridSO->DataChanged()) GridSO->CommitEdit();
  std::unique_ptr<frmIArt> w;
  ErrSection s(QStringLiteral("Sect. ImportArt() - [Start-up ...]"));
  s.run([&] {
    w = std::make_unique<frmIArt>(this);
    w->Picking = true;
    w->Tag = QStringLiteral("Importazione Articoli");
    w->move(w->x(), 0);
    s.step(QStringLiteral("Sect. ImportArt() - [Opening db(s) ...]"));
    if (w->Apri() != 0) return -1;
    ShowModal(w.get());
    if (w->stato() != frmIArt::Confermata || w->Tag != QLatin1String("Importazione Articoli")) return 0;
    const ImpostazioniImport imp = ImpostazioniImport::Da(*w->DatIArt->Recordset());

    s.step(QStringLiteral("Sect. ImportArt() - [Open file ...]"));
    const QString local = sys::LocalPath(imp.percorso);
    bool letto = false;
    s.step(QStringLiteral("Sect. ImportArt() - [Reading records ...]"));
    ImpostazioniPicking p;
    p.inizRif = imp.inizRif;
    p.inizCod = imp.inizCod;
    p.inizQta = imp.inizQta;
    p.separatore = imp.separatore;
    p.dopoRec = imp.dopoRec;
    p.azzera = imp.azzera;
    LetturaPicking lettura;
    bool buono = false;
    if (!local.isEmpty()) {
      AvanzamentoFile avanzamento(this);
      buono = LeggiFilePicking(ContestoDaGlobali(), local, p, avanzamento.funzione(), lettura, &letto, false);
    }
    if (!letto) {
      MsgBox(DizionMsg(581) + QStringLiteral("\n\n[") + imp.percorso + QLatin1Char(']'), vbExclamation, kMorvo);
      return 0;
    }
    if (!buono) {
      // the file is refused whole: nothing written, not even the reset
      MsgBox(lettura.errore, vbExclamation, kMorvo);
      return 0;
    }
    PointerGuard hourglass(PointerGuard::Hourglass);
    EsitoPicking esito;
    std::shared_ptr<db::Connection> cn = Catalogo::Moviment().connessione();
    const int r = ApplicaPicking(*cn, ContestoDaGlobali(), OCOF, modo_, p.azzera, PercorsoFilePicking(ContestoDaGlobali(), local, p), esito);
    SetMousePointer(vbDefault);
    if (r != 0) {
      VisErrore(esito.errore);
      return 0;
    }

    s.step(QStringLiteral("Sect. ImportArt() - [End operations ...]"));
    // only once the quantities are committed may the file go
    if (w->CancellaFile()) QFile::remove(local);
    DatSO->Refresh();
    mostraMossa();
    MsgBox(DizionMsg(158) + QStringLiteral(" %1/%2!").arg(lettura.valide).arg(lettura.lette), vbExclamation, kMorvo);
    if (!esito.log.isEmpty()) DocNote(13, esito.log, false);
    return 0;
  });
  SetMousePointer(vbDefault);
  if (w) w->close();
}
