// The article window's "Calcola": the inventory totals of the listed articles and
// the refresh of what they copy from groups, VAT codes and brands.
#include <QPointer>

#include "articles/engine/MdInventario.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
// Marks an open dialog: Calcola writes it to the dialog's Tag and goes on after ShowModal only if
// the Tag still holds it, so any other value counts as giving up.
const QString kGestione = QStringLiteral("Gestione Articoli");
}

// Collects NUMERO from each row of the list, in list order, for both calculations. A missing or
// closed recordset gives an empty vector, which Calcola answers with a message. Rows count from 1.
QVector<long> frmPrdArt::NumeriElenco() const {
  QVector<long> numeri;
  db::Recordset* rs = elenco();
  if (!rs || !rs->IsOpen()) return numeri;
  // The list is fetched ahead in the background, so without this wait the row count could cover
  // just the part already read.
  rs->WaitFetched();
  const int col = rs->FieldIndex(QStringLiteral("NUMERO"));
  const int n = rs->RecordCount();
  numeri.reserve(n);
  for (int i = 1; i <= n; ++i) numeri.append(long(rs->ValueAt(i, col).toLongLong()));
  return numeri;
}

void frmPrdArt::Calcola() {
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    const QVector<long> numeri = NumeriElenco();
    if (numeri.isEmpty()) {
      MsgBox(DizionMsg(4), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    QPointer<frmSqlXX> d = new frmSqlXX(this);
    // Deletes the dialog on each way out of the lambda, early return or exception included. If the
    // dialog is already gone, the QPointer is null and the delete does nothing.
    struct Scarica {
      QPointer<frmSqlXX>& d;
      ~Scarica() { delete d.data(); }
    } scarica{d};
    d->Tag = kGestione;
    d->setWindowTitle(DizionMsg(871));
    d->Opzione(1, QStringLiteral("Q.tà/Totali Inventariali"));
    d->Opzione(2, QStringLiteral("Aggiorna Articoli"), true, QStringLiteral("Aggiorna Gruppi Merc., Iva Vend./Acq., Marche"));
    d->Opzione(3, QStringLiteral(" "), false);
    d->Opzione(4, QStringLiteral(" "), false);
    d->Opt1()->setChecked(true);
    d->ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(0)->SetCaption(QStringLiteral("Calculate"));
    d->Label3->setText(QStringLiteral("............."));
    d->vrf->setText(QStringLiteral("102"));
    if (CnfQrySel) GridArt->setFocus();
    ShowModal(d);
    if (!d || d->Tag != kGestione) return 0;
    const int scelta = d->Scelta();
    auto cn = Catalogo::Articoli().connessione();
    const ContestoDitta ditta = ContestoDaGlobali();
    if (scelta == 1) {
      TotaliInventario t;
      {
        // The inner block limits the hourglass to the calculation; it ends before the totals are
        // written.
        PointerGuard wait(PointerGuard::Hourglass);
        t = TotaliInventarioArticoli(*cn, ditta, Suffisso(), numeri);
      }
      Label52->setText(Format(t.quantita, QStringLiteral("#,##0.00")) + QStringLiteral(" - ") +
                       Format(t.valore.testo(), QStringLiteral("#,##0.00")));
      Label52->show();
    } else if (scelta == 2) {
      {
        PointerGuard wait(PointerGuard::Hourglass);
        AggiornaDatiArticoli(*cn, ditta, numeri);
      }
      // The list shows the refreshed values, from its first row.
      int mode = 0, skip = 0;
      AdoFormAct(mode, DatArticol, skip);
      // The recordset is asked for again after the refresh, and an empty one is not moved.
      if (db::Recordset* rs = elenco(); rs && rs->RecordCount() > 0) rs->MoveFirst();
    }
    return 0;
  });
}
