// The side bars' "L.S." (special price lists applied to the card's document) and
// "Scheda Prodotto" (what the document makes, and its rows from the product).
#include "core/engine/Globals.h"
#include "core/windows/MdErr.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmCommLS/frmCommLS.h"
#include "joborders/windows/frmCommSP/frmCommSP.h"

using namespace morvo;

void frmComm::ListiniSpecialiScheda() {
  const auto& testa = DatMovCtl->Recordset();
  if (SSTab1->Tab() != 1 || schedaNumero_ == 0 || !testa || testa->Eof() || testa->Bof()) return;
  const bool modificabile = Modificabile();
  QVariantMap t;
  ErrSection s(QStringLiteral("Sect. ListiniSpeciali()"));
  if (s.run([&] {
        // What the card holds of the header first: the lists read its call type and code.
        DatMovCtl->CommitBound();
        if (modificabile && testa->EditMode() != db::adEditNone) testa->Update();
        for (const char* c : {"CODICE_TC", "PERC_IVA", "ALIQCOD", "PERC_IND"}) t.insert(QLatin1String(c), testa->Value(QLatin1String(c)));
        t.insert(QStringLiteral("CODDES"), MaskEdBox6->ClipText().trimmed());
        return 0;
      }) != 0)
    return;
  if (ListiniSpeciali(this, *ConnessioneScheda(), Tabelle(), schedaNumero_, t, modificabile) == 0) rilegiRighe(0);
}

void frmComm::SchedaProdotto() {
  const auto& testa = DatMovCtl->Recordset();
  if (SSTab1->Tab() != 1 || schedaNumero_ == 0 || !testa || testa->Eof() || testa->Bof()) return;
  DatMovCtl->CommitBound();
  const QString anno = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno"))->Text();
  ChiamanteSchedaProdotto c;
  c.finestra = this;
  c.testa = DatMovCtl;
  c.righe = DatMovvCtl;
  c.connessione = ConnessioneScheda();
  c.tag = Tag;
  c.ricalcolo = [this] {
    SegnaRicalcolo(true);
    if (!OptTutte->isChecked()) OptTutte->setChecked(true);
  };
  ElabCommSP(new frmCommSP(this), c, vrf, anno.isEmpty() ? QStringLiteral("20") + AnnoSfx : anno, Modificabile());
  DatMovCtl->RefreshBound();
  StrumentiRighe();
}
