/*
 * Builds the query for an article's last sale prices, trims a customer's history of that article,
 * and runs the modal window that lists it. ElabArtMgUPV prepares the window and opens its data
 * controls; in mode 99 it prunes before reading the list, so deleted rows are not shown. After the
 * window closes, a chosen row goes back through the caller's PrezzoSceltoUPV.
 */
#include "lookup/windows/pickers/MdUltimiPrezzi.h"

#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
constexpr int kTenuti = 5;
const QString kTag = QStringLiteral("Ultimi Prezzi di Vendita");
}  // namespace

// The text starts at the column list: the opener puts SELECT before it and the order after it. The
// inner join drops price rows whose NUMERO has no match in tbArticoli.
QString StrAdoUltimiPrezzi(int mode, long article, long customer, bool markup) {
  QString s = QStringLiteral(
      "tbUltVend.SQZ, tbUltVend.CODICE_CF AS X_CODICE_CF, tbUltVend.CODICE_PAG, tbUltVend.TIPODOC, tbUltVend.NUMDOC, tbUltVend.DATA, "
      "tbUltVend.RICARSCON, tbUltVend.NUMERO, tbArticoli.CODICE, tbArticoli.DESCRIZION, tbArticoli.UNITA_MIS1, tbUltVend.PREZZ_LIST, "
      "tbUltVend.PREZZ_VEND, tbUltVend.PREZZ_ORIG, tbUltVend.CAMBIO, tbUltVend.SCON_RICAR, tbUltVend.SCONTO1, tbUltVend.SCONTO2, "
      "tbUltVend.FATMLT1, tbUltVend.FATMLT2, tbUltVend.FATMLT3, tbUltVend.QUANTITA, tbUltVend.VAR, tbUltVend.VAR1, tbUltVend.OPERATORE "
      "FROM tbUltVend INNER JOIN tbArticoli ON tbUltVend.NUMERO = tbArticoli.NUMERO WHERE ");
  // Modes other than 99 list the article across customers. Mode 99 with customer 12, article 340
  // and markup gives CODICE_CF = 12 AND NUMERO = 340 AND RICARSCON = 1.
  if (mode == 99) s += QStringLiteral("tbUltVend.CODICE_CF = %1 AND ").arg(customer);
  s += QStringLiteral("tbUltVend.NUMERO = %1 AND tbUltVend.RICARSCON = %2").arg(article).arg(markup ? 1 : 0);
  return s;
}

// X_CODICE_CF is the alias set in StrAdoUltimiPrezzi, so the two texts must change together. Dates
// ascend, which puts a customer's newest price last.
QString OrdineUltimiPrezzi() {
  return QStringLiteral("X_CODICE_CF, %1, morvo.data_iso(tbUltVend.DATA, %2), tbUltVend.SQZ")
      .arg(CnfOrdCD == 1 ? QStringLiteral("tbArticoli.CODICE") : QStringLiteral("tbArticoli.DESCRIZION"))
      .arg(StileData);
}

// With seven rows the OFFSET skips five and the subquery yields two; if another workstation holds
// one of them, one row goes and 1 is returned. Five rows or fewer lose nothing. NULLS LAST matters
// because PostgreSQL sorts nulls first in descending order, where they would take the places of
// dated rows.
int PotaUltimiPrezzi(db::Connection& cn, long customer, long article) {
  db::Transaction tx(cn);
  // By key, the rows beyond the five newest (date, then key); a row another
  // workstation holds stays as it is.
  const db::Result r = cn.execute(
      QStringLiteral("DELETE FROM tbUltVend WHERE SQZ IN (SELECT SQZ FROM tbUltVend WHERE CODICE_CF = $1 AND NUMERO = $2 "
                     "ORDER BY morvo.data_iso(DATA, %1) DESC NULLS LAST, SQZ DESC OFFSET %2) AND %3 RETURNING SQZ")
          .arg(StileData)
          .arg(kTenuti)
          .arg(SaltaBloccati(cn.DefaultDatabase(), QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")})),
      {qlonglong(customer), qlonglong(article)});
  tx.commit();
  return r.rows();
}

void ElabArtMgUPV(frmPrdUV* w, int mode, ChiamanteUPV& caller, int markup, int lineLock) {
  (void)lineLock;
  const bool line = mode == 99;
  // Turns true only just before the modal call, so an early return of -1 leaves it false and no
  // choice is read.
  bool shown = false;
  ErrSection s(QStringLiteral("Sect. ElabArtMgUPV()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    CollForm.Add(w, QStringLiteral("Centocinqua"));
    w->Tag = kTag + (line ? QStringLiteral(" (Articoli)") : QStringLiteral(" (Magazzino)"));
    w->setWindowTitle(DizionMsg(1467));
    QVector<GridColumn>& c = w->GridUV->Columns();
    if (CnfNoSconti) c[5].Visible = c[6].Visible = false;
    if (CnfNoFatMlt > 1) c[7].Locked = true;
    // Setting 1 shows column 7 alone and leaves its lock as it was; 2 locks it and shows 8 and 9
    // too; 4 and 6 lock it and hide 8 and 9.
    if (CnfNoFatMlt > 0) {
      c[7].Visible = true;
      const bool more = CnfNoFatMlt != 1 && CnfNoFatMlt != 4 && CnfNoFatMlt != 6;
      c[8].Visible = c[9].Visible = more;
    }
    if (NoPrezAcq || !markup) c[15].Visible = false;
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
    choose->SetVisible(line && !caller.QuantitaVuotaUPV());
    for (int id : {1, 2, 3, 5, 6}) band->Tools(id)->SetVisible(false);
    w->ActiveBarPrc->RecalcLayout();
    std::shared_ptr<db::Recordset> rs;
    std::shared_ptr<db::Connection> cnCF, cnPagam;
    QString path = PathDitta + QStringLiteral("CLIENTI.mdf");
    QString sql = QStringLiteral("SELECT CODICE, NOMINATIVO FROM tbClienti LIMIT 0");
    if (ApriDBAdo(w, w->DatCF, path, sql, cnCF, rs) != 0) return -1;
    path = PathAltro + QStringLiteral("VARIE.mdf");
    sql = QStringLiteral("SELECT CODICE_PAG, TIPO FROM tbPagam LIMIT 0");
    if (ApriDBAdo(w, w->DatPagam, path, sql, cnPagam, rs) != 0) return -1;
    const long article = caller.ArticoloUPV();
    const long customer = line ? caller.ClienteUPV() : 0;
    w->StrAdo = StrAdoUltimiPrezzi(mode, article, customer, markup != 0);
    path = PathDitta + QStringLiteral("ARTICOLI.mdf");
    sql = QString();
    // Opened without a statement or data control, just to have the connection on which the pruning
    // runs before the list is read.
    if (ApriDBAdo(w, nullptr, path, sql, w->CnUV, rs) != 0) return -1;
    // Line entry keeps the customer's five newest prices of the article.
    if (line && customer != 0) PotaUltimiPrezzi(*w->CnUV, customer, article);
    sql = QStringLiteral("SELECT ") + w->StrAdo + QStringLiteral(" ORDER BY ") + OrdineUltimiPrezzi();
    if (ApriDBAdo(w, w->DatUV, path, sql, w->CnUV, rs) != 0) return -1;
    w->VisDati();
    SetMousePointer(vbDefault);
    shown = true;
    ShowModal(w);
    return 0;
  });
  // Repeated here because the early returns leave the hourglass on.
  SetMousePointer(vbDefault);
  if (!shown || !line || !w->Scelta() || w->Tag != kTag + QStringLiteral(" (Articoli)")) return;
  const auto& rs = w->DatUV->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof() || w->DatUV->Tag() == QLatin1String("0")) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return;
  }
  caller.PrezzoSceltoUPV(*rs);
}
