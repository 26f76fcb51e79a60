/*
 * Purges a range of documents for the window that asks. ElabScarr gets the range from a modal
 * dialog and passes it to EseScarr, which finds the calling window through its code, classifies
 * the documents, lets the engine delete them and then refreshes the caller's head data control.
 * Files are removed only after the deletion has gone through.
 */
#include "stock/windows/VisScarica.h"

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/dialogs/frmSeekX1.h"
#include "parties/windows/frmClientiTS.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "stock/engine/MdScarica.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// The window of a caller code as the window registry keeps it, and its head data control.
struct FinestraScarico {
  int codice;
  const char* chiave;
  const char* testa;
};
// A code needs a row here as well as a family from FamigliaDiScarico; EseScarr throws when either
// is missing.
constexpr FinestraScarico kFinestre[] = {
    {2, "Due", "DatMov"},          {5, "Cinque", "DatMov"},         {6, "Sei", "DatMov"},
    {7, "Sette", "DatMov"},        {4000, "Quattromila", "DatMov"}, {203, "Duecentotre", "DatMov"},
    {401, "Quattrocuno", "DatFas"}, {402, "Quattrocdue", "DatCarP"}, {403, "Quattroctre", "DatMov"},
    {2003, "Duemilatre", "DatLP"},
};

const FinestraScarico* finestraDi(int codice) {
  for (const FinestraScarico& f : kFinestre)
    if (f.codice == codice) return &f;
  return nullptr;
}

}  // namespace

void EseScarr(int ap1, long& ap11, long ap12, int ChkIP) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection sect(QStringLiteral("Sect. EseScarr()"));
  sect.run([&] {
    const FamigliaScarico* f = FamigliaDiScarico(ap1);
    const FinestraScarico* w = finestraDi(ap1);
    if (!f || !w)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("EseScarr"),
                       ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (%1)").arg(ap1));
    QWidget* caller = CollForm.Item(QLatin1String(w->chiave));
    auto* head = caller->findChild<DataControl*>(QLatin1String(w->testa));
    if (!head)
      throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("EseScarr"),
                       ErrorText(ERR_ITEM_NOT_FOUND) + QStringLiteral(" (") + QLatin1String(w->testa) + QLatin1Char(')'));
    // A reversed range ends without a message: first 12 and last 10 purge nothing.
    if (ap11 > ap12) return 0;

    const AmbitoScarico a =
        AmbitoDi(ContestoDaGlobali(), *f, head->HasConnectionString() ? head->ConnectionString().catalog : QString());
    // The warehouse of the caller's current head: the recount is of the first one.
    bool firstWarehouse = true;
    // The field is read only from an open recordset that stands on a row; otherwise the caller
    // counts as being of the first warehouse. A DEPOSITO of 0 or null does too, while 2 turns the
    // recount off.
    if (const auto& rs = head->Recordset(); rs && rs->IsOpen() && !rs->Eof() && !rs->Bof() && rs->HasField(QStringLiteral("DEPOSITO")))
      firstWarehouse = rs->Value(QStringLiteral("DEPOSITO")).toInt() <= 0;
    const bool impegni = ChkIP == 1 && !f->impegni.isEmpty();
    const bool ricalcola = impegni && firstWarehouse;

    const ClassificazioneScarico c = ClassificaScarico(a, ap11, ap12);
    if (c.primoMancante) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(8), vbInformation, kMorvo);
      return 0;
    }
    // Refused documents do not stop the run. Each is named in its own message, under a normal
    // pointer, and the rest go on to the purge.
    for (const QString& n : c.rifiutati) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(256) + QStringLiteral(" (") + n + QStringLiteral(")!"), vbInformation, kMorvo);
      SetMousePointer(vbHourglass);
    }

    FileScarico file;
    // With no document to delete the engine is still called when the commitments have to be
    // recounted.
    if (!c.chiavi.isEmpty() || ricalcola) {
      QString changed;
      bool cambiato = false;
      try {
        Scarica(a, c, impegni, ricalcola, file);
      } catch (const DocumentoCambiato& d) {
        // Number and flag are copied out because the exception ends with its handler; the message
        // follows below.
        cambiato = true;
        changed = d.numero;
      } catch (const MorvoError& e) {
        // Rolled back: the error, then that nothing went.
        VisErrSect(e, sect.text());
        MsgBox(DizionMsg(9910), vbInformation, kMorvo);
        return -1;
      }
      if (cambiato) {
        SetMousePointer(vbDefault);
        MsgBox(DizionMsg(9901) + QStringLiteral(" (") + changed + QStringLiteral(")!\n\n") + DizionMsg(9910), vbExclamation, kMorvo);
        return -1;
      }
      // Reached only when Scarica has thrown nothing, so a purge that was rolled back keeps its
      // files.
      EliminaFileScarico(file.daEliminare);
    }
    // After 10 to 20 the caller holds 21, so a repeated call with the same last number returns at
    // once. This happens also when every document was refused.
    ap11 = ap12 + 1;
    head->Refresh();
    SetMousePointer(vbDefault);
    QString text = DizionMsg(43);
    if (!file.fuori.isEmpty()) text += QStringLiteral("\n\n") + DizionMsg(9911) + QLatin1Char('\n') + file.fuori.join(QLatin1Char('\n'));
    MsgBox(text, vbInformation, kMorvo);
    return 0;
  });
}

void ElabScarr(int code, QString& text, DataControl* head) {
  ErrSection sect(QStringLiteral("Sect. ElabScarr()"));
  sect.run([&] {
    const auto& rs = head ? head->Recordset() : nullptr;
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) {
      MsgBox(DizionMsg(4), vbInformation, kMorvo);
      return 0;
    }
    auto* dlg = new frmSeekX1;
    // Deletes the dialog on every way out of the section, an exception included.
    struct Unload {
      frmSeekX1* d;
      ~Unload() { delete d; }
    } unload{dlg};
    dlg->vrf->setText(QStringLiteral("2"));
    dlg->setWindowTitle(DizionMsg(845));
    dlg->Label3->setText(DizionMsg(845));
    dlg->Label1->setText(DizionMsg(822));
    dlg->MaskEdBox1->SetMask(QStringLiteral("######"));
    dlg->MaskEdBox2->SetMask(QStringLiteral("######"));
    dlg->Check1->setVisible(code == 402 || code == 2003);
    DizionForm(0, QStringLiteral("frmSeekX1"), dlg, QString());
    ShowModal(dlg);
    long first = frmSeekX1::Valore(dlg->MaskEdBox1);
    const long last = frmSeekX1::Valore(dlg->MaskEdBox2);
    // Without a first number nothing happens. The last one is not checked here, since EseScarr
    // turns away a reversed range.
    if (first == 0) return 0;
    if (code < 1) {
      // First 5 and last 9 come back as "5+9".
      text = QString::number(first) + QLatin1Char('+') + QString::number(last);
      return 0;
    }
    // The dialog is already closed here, so isVisible() would be false for the box in any case;
    // isHidden() tells whether it was hidden on purpose for this code.
    EseScarr(code, first, last, !dlg->Check1->isHidden() && dlg->Check1->isChecked() ? 1 : 0);
    return 0;
  });
}

void RegistraScarico() {
  ScaricoTessere = [](int code, QString& text, DataControl* head) { ElabScarr(code, text, head); };
}
