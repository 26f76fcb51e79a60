/*
 * Opens the modal window of an article's last sale prices and hands a chosen row back to the
 * caller. The statements come from the SQL builders with their parameters and the database paths
 * from Catalogo, and ApriDBAdo binds the results to the window's data controls. In mode 99 the
 * customer's history is pruned on the same connection before the list is read.
 */
#include "lookup/windows/pickers/VisUltimiPrezzi.h"

#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kTag = QStringLiteral("Ultimi Prezzi di Vendita");
}  // namespace

void ElabArtMgUPV(frmPrdUV* w, int mode, ChiamanteUPV& caller, int markup, int lineLock) {
  (void)lineLock;
  const bool line = mode == 99;
  // Stays false when one of the openings fails, which keeps the code after the section from
  // reading a choice.
  bool shown = false;
  ErrSection s(QStringLiteral("Sect. ElabArtMgUPV()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    CollForm.Add(w, QStringLiteral("Centocinqua"));
    w->Tag = kTag + (line ? QStringLiteral(" (Articoli)") : QStringLiteral(" (Magazzino)"));
    w->setWindowTitle(DizionMsg(1467));
    w->ImpostaColonne(markup != 0);
    QVector<GridColumn>& c = w->GridUV->Columns();
    // One article's prices: its code, description and unit are the same on every row.
    c[1].Visible = c[2].Visible = false;
    for (MaskEdBox* b : {w->MaskEdBox52, w->MaskEdBox53, w->MaskEdBox1, w->MaskEdBox2}) b->setEnabled(false);
    w->GridUV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Band* band = w->ActiveBarPrc->Bands(QStringLiteral("Principale"));
    Tool* choose = band->Tools(QStringLiteral("Cancella"));
    choose->SetToolTipText(QString());
    choose->SetCaption(DizionMsg(953));
    if (Zero()) {
      QStringList l{QStringLiteral("Cancella,Select"), QStringLiteral("Uscita,Exit")};
      int set = 0;
      ActBarIco(*w->ActiveBarPrc, QString(), l, set);
    }
    // Choosing needs line entry and a filled quantity box; in mode 98 the first test fails and the
    // caller is not asked about the quantity.
    choose->SetVisible(line && !caller.QuantitaVuotaUPV());
    for (int id : {1, 2, 3, 5, 6}) band->Tools(id)->SetVisible(false);
    w->ActiveBarPrc->RecalcLayout();
    std::shared_ptr<db::Recordset> rs;
    std::shared_ptr<db::Connection> cnCF, cnPagam;
    QString path = Catalogo::Clienti().percorso();
    CondizioneSql q = SqlClienteUltimiPrezzi(std::nullopt);
    if (ApriDBAdo(w, w->DatCF, path, q.sql, cnCF, rs, q.params) != 0) return -1;
    path = Catalogo::Varie().percorso();
    q = SqlPagamentoUltimiPrezzi(std::nullopt);
    if (ApriDBAdo(w, w->DatPagam, path, q.sql, cnPagam, rs, q.params) != 0) return -1;
    const long article = caller.ArticoloUPV();
    const long customer = line ? caller.ClienteUPV() : 0;
    // Taken once, so that the pruning and the list work with the same company context.
    const ContestoDitta ditta = ContestoDaGlobali();
    path = Catalogo::Articoli().percorso();
    QString none;
    // The empty statement and null control serve to obtain CnUV, which the pruning needs before
    // the list exists.
    if (ApriDBAdo(w, nullptr, path, none, w->CnUV, rs) != 0) return -1;
    // Line entry keeps the customer's five newest prices of the article.
    if (line && customer != 0) PotaUltimiPrezzi(*w->CnUV, customer, article, ditta);
    q = SqlUltimiPrezzi(mode, article, customer, markup != 0, ditta);
    if (ApriDBAdo(w, w->DatUV, path, q.sql, w->CnUV, rs, q.params) != 0) return -1;
    w->VisDati();
    SetMousePointer(vbDefault);
    shown = true;
    ShowModal(w);
    return 0;
  });
  SetMousePointer(vbDefault);
  // The Tag must still be the one set above for mode 99; a changed Tag drops the choice silently.
  if (!shown || !line || !w->Scelta() || w->Tag != kTag + QStringLiteral(" (Articoli)")) return;
  const auto& rs = w->DatUV->Recordset();
  // A confirmed choice without a current row, or with the data control's Tag at "0", ends in
  // message 5 and the caller receives nothing.
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof() || w->DatUV->Tag() == QLatin1String("0")) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return;
  }
  caller.PrezzoSceltoUPV(*rs);
}
