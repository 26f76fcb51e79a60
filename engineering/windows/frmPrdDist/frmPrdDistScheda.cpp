// "Scheda Produzione" of the card (Command2): a pending bill takes a production
// sheet's product as its parent and the sheet's working lines as its work cycle.
// The questions come first; then one transaction makes the head the product's bill,
// writes the work sheet and its phases and links them to the head.
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "engineering/engine/MdDistDaScheda.h"
#include "engineering/engine/MdDistinte.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

// The caption is a message number resolved through DizionMsg(), so the heading follows the
// program's dictionary, while field is the recordset column shown under it.
GridColumn colonna(const char* field, int caption, int width, int alignment = dbgGeneral, const QString& format = QString()) {
  GridColumn c = GridColumn::Of(DizionMsg(caption), QString::fromLatin1(field), width);
  c.Alignment = alignment;
  c.NumberFormat = format;
  return c;
}
}  // namespace

// Works on the current row of the head recordset and does nothing without one, or while
// DistBaseTemp is set. A NUMERO above 0 means the card already has a product, so replacing it is
// confirmed first; a pending head goes straight to the picker.
void frmPrdDist::Command2_Click() {
  const auto& head = DatDistCtl->Recordset();
  if (!head || !head->IsOpen() || head->RecordCount() == 0 || head->Eof() || head->Bof() || DistBaseTemp) return;
  if (head->Value(QStringLiteral("NUMERO")).toLongLong() > 0 &&
      MsgBox(DizionMsg(1564) + QStringLiteral("\n\n") + DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return;
  // The sheet, from the generic picker.
  QPointer<frmSeekXXX> frm = new frmSeekXXX(this);
  // Stays 0 when the picker fails to open, is closed without confirming or is destroyed meanwhile,
  // and that 0 is what ends the procedure below.
  qlonglong scheda = 0;
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    frm->Tag = QStringLiteral("Scheda Produzione");
    frm->setWindowTitle(Command2->toolTip().isEmpty() ? Command2->text() : Command2->toolTip());
    QString path = Catalogo::Produz().percorso();
    QString sql = SchedePerDistinta().sql;
    std::shared_ptr<db::Recordset> rs;
    // The QPointer is tested again after the call because the dialog is used right below and may
    // have gone while the data was being opened.
    if (ApriDBAdo(frm, frm->DatXXX, path, sql, frm->CnXXX, rs) != 0 || !frm) return -1;
    frm->GridXXX->SetColumns({colonna("NUMERO_DOC", 1249, 1000, dbgCenter), colonna("DATA", 1101, 1200, dbgCenter, QStringLiteral("0#-##-##")),
                              colonna("CODICE", 1084, 1700), colonna("DESCRIZION", 1099, 5300), colonna("LOTTO", 1130, 900, dbgCenter)});
    frm->GridXXX->ReBind();
    frm->SetWidthTwips(8650);
    frm->vrf->setText(QStringLiteral("00"));
    SetMousePointer(vbDefault);
    ShowModal(frm);
    if (frm && frm->Confirmed() && frm->DatXXX->Recordset())
      scheda = frm->DatXXX->Recordset()->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
    return 0;
  });
  // The number has been copied into scheda, so the picker and its recordset can go before the next
  // questions appear.
  if (frm) {
    frm->Unload();
    delete frm.data();
  }
  if (scheda == 0) return;
  const ContestoDitta ditta = ContestoDaGlobali();
  ProdottoScheda p;
  if (s.run([&] {
        p = LeggiProdottoScheda(*Connessione(), ditta, scheda);
        return 0;
      }) != 0)
    return;
  // Three checks in order: the product must exist as an article, must be flagged as having a bill
  // (or the user agrees to flag it now), and must not already own one.
  if (!p.articoloTrovato) {
    MsgBox(DizionMsg(463), vbInformation, kMorvo);
    return;
  }
  if (!p.dist) {
    if (MsgBox(DizionMsg(1463), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
    if (s.run([&] {
          AttivaDistinta(*Connessione(), ditta, p.numero);
          return 0;
        }) != 0)
      return;
  }
  if (p.distintaEsiste) {
    MsgBox(DizionMsg(1564) + QStringLiteral("\n\n") + DizionMsg(87), vbInformation, kMorvo);
    return;
  }
  // The head becomes the product's bill, with its work cycle, all or nothing.
  distinte::Padre padre;
  padre.numero = p.numero;
  padre.codice = p.codice;
  padre.descrizion = p.descrizione;
  padre.unita = ditta.CnfUmArt;
  // Read before the transaction, while the head row is still the current one; riapriTesta()
  // reopens it only at the end.
  const qlonglong codSch = head->Value(QStringLiteral("CODSCH")).toLongLong();
  // A card that had a product takes the sheet's instead (asked above).
  const qlonglong attuale = head->Value(QStringLiteral("NUMERO")).toLongLong();
  // Declared outside the section so that the refusal and the error outlive it: both are shown once
  // the transaction has ended and the hourglass is gone, not while a message box would hold the
  // transaction open.
  distinte::EsitoPadre esito;
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. Command2_Click()"), err);
    sect.run([&] {
      PointerGuard hourglass(PointerGuard::Hourglass);
      auto cn = Connessione();
      db::Transaction tx(*cn);
      esito = distinte::ScegliPadre(*cn, testa_, padre, 0, attuale);
      // Leaving here skips commit(), so a refused parent gets no work sheet and no phases; the
      // refusal is shown after the block.
      if (esito.rifiuto != 0) return 0;
      // The parent is settled first, then the cycle is built from the sheet's lines, and its
      // result is what gets linked to the head testa_.
      const CicloScheda ciclo = CicloDaScheda(*cn, ditta, scheda, codSch, p.descrizione);
      CollegaCicloDistinta(*cn, testa_, ciclo, ditta.DataLav);
      tx.commit();
      return 0;
    });
  }
  if (err.presente()) {
    VisErrore(err);
    return;
  }
  if (esito.rifiutato()) {
    MostraEsito(esito);
    return;
  }
  // The list is narrowed to the product's bill before the head is reopened; rows, work sheet and
  // tool states are then refreshed on the new head, in that order.
  lista_ = distinte::ElencoDelPadre(StrAdo0, p.numero);
  s.run([&] {
    riapriTesta();
    CaricaRighe();
    ElabSchedL();
    OnOff(true);
    righeStrumenti();
    return 0;
  });
  MsgBox(DizionMsg(43), vbInformation, kMorvo);
}
