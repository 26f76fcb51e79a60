/*
 * Runs a price engine on the fields of the open line-entry dialog and puts the result back into
 * it. Both entry points take one path: check the article record, copy the dialog's header data and
 * fields, call the engine overload of the same name with a callback, then write the fields back.
 * The engine works on the local copy `campi`, while a choice window works on the dialog itself, so
 * the callbacks copy the fields out before the window opens and in again after it closes. A
 * MorvoError thrown on the way is reported here and goes no further.
 */
#include "stock/windows/frmSeekA/DialogoPrezzi.h"

#include <QDialog>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "stock/engine/MdSeekSt.h"
#include "stock/engine/PrezCar.h"
#include "stock/engine/PrezScar.h"

using namespace morvo;
using morvo::pickers::Missing;
using morvo::pickers::Unload;

namespace {

// The connection the proposal reads on: the one the article list holds (its lock
// connection while the dialog edits the article), or one of the pool.
std::shared_ptr<db::Connection> connessione(db::Recordset& articolo) {
  // While the list holds a connection the reads go through it, so that they run inside whatever
  // lock or transaction it carries; the catalog is asked only when the list holds none.
  if (auto cn = articolo.ConnectionInUse()) return cn;
  return Catalogo::Articoli().connessione();
}

// The dialog's article list, on the article the caller named.
std::shared_ptr<db::Recordset> articoloDi(DialogoPrezzi* frm, const QString& articolo) {
  std::shared_ptr<db::Recordset> rs = frm ? frm->DatSeekA() : nullptr;
  // A missing dialog, a closed list and a list standing off its records end in the same error, so
  // the callers get a recordset whose Value() can be read.
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof())
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ADODB.Recordset"),
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  // Both sides are compared as numbers, so "0042" matches article 42. A blank text skips the check
  // and takes the current record as it is.
  if (!articolo.trimmed().isEmpty() && rs->Value(QStringLiteral("NUMERO")).toLongLong() != articolo.trimmed().toLongLong())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Morvo"),
                     QStringLiteral("The article %1 is not the one being entered.").arg(articolo.trimmed()));
  return rs;
}

}  // namespace

void PrezScar(DialogoPrezzi* frm, const QString& articolo, const QString& tipoCaus, const QString& clfrCaus) {
  const QString key = QStringLiteral("Duecento");
  try {
    std::shared_ptr<db::Recordset> rs = articoloDi(frm, articolo);
    IngressoPrezzo in = frm->Ingresso();
    in.TIPO_CAUS = tipoCaus;
    in.CLFR_CAUS = clfrCaus;
    CampiRiga campi = frm->Campi();
    // The layer window, while the user chooses a layer: it writes the chosen layer
    // into the dialog, whose fields the proposal then takes up again.
    const SceltaRighe strato = [&](std::shared_ptr<db::Recordset> strati, CampiRiga& c) {
      if (!NewFrmSeekSt) throw Missing(QStringLiteral("frmSeekSt"));
      // The engine's values so far go into the dialog first; without this the reread after the
      // window closes would bring older ones back into `c`.
      frm->ScriviCampi(c);
      SeekStWindow* w = NewFrmSeekSt();
      QPointer<QDialog> form = w->Form();
      // Declared before the registration, so that a failed open or an exception unloads the window
      // just as a normal return does.
      struct Fine {
        QPointer<QDialog>& form;
        const QString& key;
        ~Fine() { Unload(form, key); }
      } fine{form, key};
      CollForm.Add(form, key);
      w->SetTag(QStringLiteral("Situazione Carico (Articolo)"));
      form->setWindowTitle(DizionMsg(1338));
      w->SetVrf(in.ditta.CnfVarSet > 1 || !in.ricarScon ? QStringLiteral("101") : QStringLiteral("0"));
      QString path = Catalogo::Clienti().percorso();
      QString sql = FornitoriSeekSt().sql;
      std::shared_ptr<db::Connection> cnF;
      std::shared_ptr<db::Recordset> rsF;
      // On a failed open, or when the window was destroyed meanwhile (the QPointer is then null),
      // the engine gets false and `c` keeps its values.
      if (ApriDBAdo(form, w->DatF(), path, sql, cnF, rsF) != 0 || !form) return false;
      w->DatSituaz()->SetRecordset(strati);
      w->DatArt()->SetRecordset(rs);
      SetMousePointer(vbDefault);
      ShowModal(form);
      c = frm->Campi();
      return true;
    };
    auto cn = connessione(*rs);
    Errore errore;
    // The connection as first argument selects the engine's overload, not this function. `strato`
    // captures by reference, so it is valid only while this function runs.
    PrezScar(*cn, in, *rs, campi, strato, errore);
    // Written before `errore` is handed on, so the dialog already holds the new fields when a
    // message comes up. An exception skips this line.
    frm->ScriviCampi(campi);
    VisErrore(errore);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. PrezScar()"));
  }
}

void PrezCar(DialogoPrezzi* frm, const QString& articolo, const QString& party, const QString& tipoCaus,
             const QString& clfrCaus) {
  const QString key = QStringLiteral("Duecentoqua");
  try {
    std::shared_ptr<db::Recordset> rs = articoloDi(frm, articolo);
    IngressoPrezzo in = frm->Ingresso();
    in.TIPO_CAUS = tipoCaus;
    in.CLFR_CAUS = clfrCaus;
    CampiRiga campi = frm->Campi();
    const SceltaRighe condizione = [&](std::shared_ptr<db::Recordset> condizioni, CampiRiga& c) {
      if (!NewFrmSeekAF) throw Missing(QStringLiteral("frmSeekAF"));
      frm->ScriviCampi(c);
      SeekAFWindow* w = NewFrmSeekAF();
      QPointer<QDialog> form = w->Form();
      struct Fine {
        QPointer<QDialog>& form;
        const QString& key;
        ~Fine() { Unload(form, key); }
      } fine{form, key};
      CollForm.Add(form, key);
      form->setWindowTitle(DizionMsg(940));
      // Line-entry use: confirming writes the chosen condition into the dialog "Cento".
      w->SetVrf(QStringLiteral("101"));
      w->SetVrf1(rs->Value(QStringLiteral("NUMERO")).toString());
      w->SetRicarScon(in.ricarScon);
      for (QObject* control : w->NumberControls()) {
        QString none;
        GestNumDecD(control, none);
      }
      w->DatSeekAF()->SetRecordset(condizioni);
      bool allow = false;
      w->SiNoMod(allow);
      if (ActiveBar* bar = w->ActiveBar21(); bar && !bar->bands().isEmpty()) {
        Tool* list = bar->bands().first()->Tools(QStringLiteral("Listino Acquisto"));
        if (list->ListCount() > 0) list->SetListIndex(0);
        bar->RecalcLayout();
      }
      w->SetVrf8(in.magazzino);
      SetMousePointer(vbDefault);
      ShowModal(form);
      // Unlike the layer callback, this one has no false return: once the window closes, the
      // dialog's fields are taken as they stand.
      c = frm->Campi();
      return true;
    };
    auto cn = connessione(*rs);
    Errore errore;
    PrezCar(*cn, in, party, *rs, campi, condizione, errore);
    frm->ScriviCampi(campi);
    VisErrore(errore);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. PrezCar()"));
  }
}
