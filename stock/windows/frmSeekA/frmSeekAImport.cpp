// The tool "Import" of the line-entry dialog: the lines of a text file into the
// rows of the caller's quote or request for quotation.
#include <QFile>

#include "core/engine/Catalogo.h"
#include "core/windows/AvanzamentoFile.h"
#include "core/windows/MdErr.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/engine/MdImportArt.h"
#include "stock/windows/frmIArt.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

// Brings the lines of a text file into the rows of the form that opened this dialog, found through
// the code in vrf. The user confirms the settings in a modal frmIArt, the file is read once to
// check and count it, and missing article codes are asked about. Only then does ImportaRighe write
// the rows, using values copied from the document's header. Each stage names itself through the
// error section, so a failure can be placed.
void frmSeekA::ImportArt() {
  const QString kMorvo = QStringLiteral("Morvo");
  ErrSection s(QStringLiteral("Sect. ImportArt() - [Starting ...]"));
  // Declared outside the lambda so that the closing line after run can reach it whichever return
  // ended the work. It stays null if the caller was not accepted.
  std::unique_ptr<frmIArt> w;
  s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    const QString c = vrf->Text().trimmed();
    if (!CodiceSeekATra(c, {"5", "36", "37", "4000", "40000"})) return 0;
    ChiamanteSeekA* caller = TrovaChiamanteSeekA(c);
    if (!caller) return 0;
    DataControl* headDc = caller->DatMov();
    DataControl* rowsDc = caller->DatMovv();
    if (!headDc || !headDc->Recordset() || !headDc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QStringLiteral("DatMov"), c);
    if (!rowsDc || !rowsDc->Recordset() || !rowsDc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QStringLiteral("DatMovv"), c);
    w = std::make_unique<frmIArt>(this);
    w->Tag = QStringLiteral("Importazione Articoli");
    w->move(w->x(), 0);
    if (w->Apri() != 0) return -1;
    // The hourglass guard is still in force, so the pointer is set back by hand before the user
    // has to answer; the message boxes below do the same.
    SetMousePointer(vbDefault);
    ShowModal(w.get());
    if (w->stato() != frmIArt::Confermata) return 0;
    const ImpostazioniImport imp = ImpostazioniImport::Da(*w->DatIArt->Recordset());
    const bool crea = w->CreaArticoli();
    // Case does not matter: a path ending in "righe.txt" yields "TXT" and goes on.
    if (imp.percorso.right(3).toUpper() != QLatin1String("TXT")) {
      MsgBox(DizionMsg(60), vbInformation, kMorvo);
      return 0;
    }

    s.step(QStringLiteral("Sect. ImportArt() - [Open file ...]"));
    const QString local = sys::LocalPath(imp.percorso);
    bool letto = false;
    s.step(QStringLiteral("Sect. ImportArt() - [Reading records ...]"));
    LetturaImport lettura;
    {
      // The inner block ends the progress object before any message below is shown.
      AvanzamentoFile avanzamento(this);
      // only checked and counted: the rows go to the server from the file itself
      lettura = LeggiFileImport(local, imp, avanzamento.funzione(), &letto, false);
    }
    // A file that could not be read is raised as an error, while one that was read but refused
    // gets its own message and a plain return.
    if (!letto) throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("ImportArt"), imp.percorso);
    if (!lettura.ok()) {
      SetMousePointer(vbDefault);
      MsgBox(lettura.rifiuto.testo(ContestoDaGlobali()), vbExclamation, kMorvo);
      return 0;
    }
    const PercorsoImport righe = PercorsoFileImport(local, imp);
    // The articles the file names and the company lacks: asked about before anything is written.
    if (!crea) {
      for (const QString& codice : CodiciMancanti(*Catalogo::Articoli().connessione(), righe)) {
        SetMousePointer(vbDefault);
        // Yes abandons the import; any other answer moves on to the next missing code, so three
        // codes can mean three questions.
        if (MsgBox(DizionMsg(187) + QStringLiteral(" ('") + codice + QStringLiteral("')!\n\n") + DizionMsg(706), vbYesNo + vbQuestion,
                   kMorvo) == vbYes)
          return 0;
      }
    }

    db::Recordset& h = *headDc->Recordset();
    // A missing field or a header without a current row gives an empty QVariant instead of a
    // failed read.
    const auto hv = [&](const char* f) { return h.HasField(QLatin1String(f)) && !h.Eof() && !h.Bof() ? h.Value(QLatin1String(f)) : QVariant(); };
    TestataImport testata;
    testata.NUMERO_DOC = hv("NUMERO_DOC");
    testata.DATA = hv("DATA");
    testata.PERC_IVA = hv("PERC_IVA");
    testata.ALIQCOD = hv("ALIQCOD");
    testata.PERC_IND = hv("PERC_IND");
    testata.PREZZ_LIST = hv("PREZZ_LIST");
    testata.RICARSCON = hv("RICARSCON");
    testata.FATMLT = hv("FATMLT");

    SetMousePointer(vbHourglass);
    auto cn = Catalogo::DelleImpostazioni(rowsDc->ConnectionString()).connessione();
    const int scritte = ImportaRighe(cn, ContestoDaGlobali(), rowsDc->RecordSource(), rowsDc->RecordParams(), testata,
                                     righe, imp.prezzi, [&](const QString& code) {
                                       s.step(QStringLiteral("Sect. ImportArt() - [Entry item (") + code.trimmed() + QStringLiteral(") ...]"));
                                     });
    // The connection used for writing is let go before the rows are read again.
    cn.reset();
    rowsDc->Refresh();
    if (rowsDc->Recordset()->RecordCount() > 0) rowsDc->Recordset()->MoveLast();

    s.step(QStringLiteral("Sect. ImportArt() - [End operations ...]"));
    // Reached only once ImportaRighe has returned, so an error during the import leaves the file
    // in place.
    if (imp.cancFile) QFile::remove(local);
    SetMousePointer(vbDefault);
    // Shows rows written over lines read, for example 8/10.
    MsgBox(DizionMsg(158) + QStringLiteral(" %1/%2!").arg(scritte).arg(lettura.lette), vbExclamation, kMorvo);
    return 0;
  });
  if (w) w->close();
}
