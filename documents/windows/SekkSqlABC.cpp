// The row search of a document window: the search dialog over the rows, then the rows
// filtered to what it takes or the cursor on the first of them. The selection is the
// document module's (documents/engine/MdRicercaRighe.h).
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdRicercaRighe.h"
#include "documents/windows/FinestreRiga.h"
#include "lookup/windows/dialogs/frmSqlABC.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"

using namespace morvo;

bool SekkSqlABC(DataControl* righe, const QString& tabella, qlonglong chiave) {
  // The guarded pointer turns null if the dialog is destroyed while it is shown, which is why it
  // is tested again after ShowModal and before the unload.
  QPointer<frmSqlABC> d = frmSqlABC::Istanza();
  bool filtrate = false;
  ErrSection s(QStringLiteral("Sect. SekkSqlABC()"));
  s.run([&] {
    const QString marker = QStringLiteral("Ricerca");
    // The same marker is handed to Confermato after the dialog, to tell a confirmed search from a
    // cancelled one.
    d->Tag = marker;
    d->apsql.clear();
    const bool distinta = tabella.compare(QLatin1String("tbDistt"), Qt::CaseInsensitive) == 0;
    if (distinta) {
      d->MaskEdBox6->setEnabled(false);
      d->MaskEdBox7->setEnabled(false);
      d->Frame1->setEnabled(false);
    }
    // The names are compared as prefixes, ignoring case, so a longer table name that begins with
    // one of them also enables the two boxes.
    for (const char* p : {"tbMovvOC", "tbMovvOF", "tbMovvPR", "tbComm", "tbPrvv"}) {
      if (tabella.startsWith(QLatin1String(p), Qt::CaseInsensitive)) {
        d->MaskEdBox9->setEnabled(true);
        d->MaskEdBox10->setEnabled(true);
      }
    }
    ShowModal(d);
    if (!d || !d->Confermato(marker)) return 0;
    const bool filtro = d->ActiveBar31->ToolById(0)->Checked();
    const int opzione = d->Option1->isChecked() ? 1 : d->Option2->isChecked() ? 2 : 3;
    const QString condizione = d->apsql.trimmed();
    const CondizioneSql sel = SelezioneRighe(distinta ? QStringLiteral("NUMERO") : QStringLiteral("NUMERO_DOC"), chiave, condizione, opzione);
    if (filtro) {
      QString cond = sel.sql, ordine = QStringLiteral("SQZ");
      // With the filter tool checked but no condition typed, the query still runs on the
      // document's key alone, and the result is false.
      if (QueryDB2(righe, tabella, cond, ordine, sel.params) == 0) filtrate = !condizione.isEmpty();
      return 0;
    }
    const auto& rs = righe->Recordset();
    if (!rs || !rs->IsOpen()) return 0;
    std::shared_ptr<db::Connection> cn = rs->GivenConnection();
    // Without a connection of its own, the recordset's settings provide one for the search.
    if (!cn) cn = Catalogo::DelleImpostazioni(rs->Info()).connessione();
    const qlonglong sqz = PrimaRigaSelezionata(*cn, tabella, sel);
    // Zero means that no row matched, so the cursor stays where it is.
    if (sqz == 0) return 0;
    const QVariant prima = rs->Eof() || rs->Bof() ? QVariant() : rs->Bookmark();
    rs->FindKey(QStringLiteral("SQZ"), sqz);
    // The row found in the table may be absent from the rows now loaded. The search then ends past
    // the last one, and the bookmark brings the cursor back.
    if (rs->Eof() && prima.isValid()) rs->SetBookmark(prima);
    return 0;
  });
  // Stands outside the section, so the early returns above, which leave only the lambda, still
  // reach the unload.
  if (d) {
    d->Unload();
    delete d;
  }
  return filtrate;
}
