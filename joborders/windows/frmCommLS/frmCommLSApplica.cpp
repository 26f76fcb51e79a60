// "Listini Speciali" applied to a job order: the window opened on the list of the job
// order's call type and the row of its code, price cells staged, the staged rows
// corrected, deleted or cleared, and, confirmed, copied into the job order's rows.
#include <QKeyEvent>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "joborders/windows/frmCommLS/frmCommLS.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;
using namespace commesse;

namespace {

// Turns the same window into a picker of prices for one job order. ApriApplicazione must set the
// mode and the job order before it opens the lists, because the layout and the staged rows depend
// on them. Each confirmed cell becomes a staged row through EseguiConf, and the lower grid lets
// those rows be corrected or removed. Esegui copies nothing: it marks the window as confirmed and
// closes it, and ListiniSpeciali then copies the staged rows on the caller's connection.
const QString kMorvo = QStringLiteral("Morvo");

}  // namespace

int frmCommLS::ApriApplicazione(long commessa, const IvaCommessa& iva, qlonglong tipoChiamata, const QString& coddes, bool modificabile) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  // Set before Apri, which ends in DisMask: the layout reads this flag to hide the code column and
  // switch the sheet's buttons off.
  applicazione_ = true;
  modificabile_ = modificabile;
  commessa_ = commessa;
  iva_ = iva;
  setWindowTitle(DizionMsg(1027));
  for (const char* n : {"Crea", "Cancella", "File"}) ToolPrc(QString::fromLatin1(n))->SetVisible(false);
  for (const char* n : {"Esegui", "Azzera", "Cancella Record"}) ToolPrc(QString::fromLatin1(n))->SetVisible(modificabile);
  for (const char* n : {"Crea", "Cancella", "Cancella Tutto", "Spazio"}) ToolFoglio(QString::fromLatin1(n))->SetVisible(false);
  ToolFoglio(QStringLiteral("Conferma"))->SetVisible(true);
  // Besides blocking typing, these two switches are what the flag, call-type and row pickers test
  // before doing anything. Only the staged grid can stay editable.
  GridMov->AllowUpdate = false;
  GridMovv->AllowUpdate = false;
  GridCM->AllowUpdate = modificabile;
  // The lists by their titles only, in a narrower grid.
  for (int i = 0; i < GridMov->Columns().size(); ++i) GridMov->Column(i).Visible = GridMov->Column(i).DataField == QLatin1String("TITOLO");
  GridMov->ReBind();
  // The division gives a maximum width of 400.
  GridMov->setMaximumWidth(6000 / 15);
  GridCM->setVisible(true);
  DatCM->setVisible(true);
  QString formati;
  GestNumDecD(GridCM, formati);
  if (Apri() != 0) return -1;
  db::Recordset& l = *DatMov->Recordset();
  if (l.RecordCount() == 0) {
    // The hourglass guard is still alive here, so the pointer is set back by hand before the
    // message waits for the user.
    SetMousePointer(vbDefault);
    MsgBox(DizionMsg(28) + QStringLiteral(" [") + DizionMsg(1027) + QLatin1Char(']'), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. ListiniSpeciali()"));
  return s.run([&] {
    // The staged rows of an earlier application go.
    AzzeraStaged(*Catalogo::Commesse().connessione(), commessa_);
    stagedRiletti();
    // Without a call type the window stays on the first list, where Apri left it, and the row's
    // code is not searched for either.
    if (tipoChiamata > 0) {
      disponendo_ = true;
      l.MoveFirst();
      l.FindKey(QStringLiteral("CODICE_TC"), tipoChiamata);
      // No list for this call type: the first one is shown instead. The flag covers both moves, so
      // the sheet is laid out once, for the list finally chosen.
      if (l.Eof()) l.MoveFirst();
      disponendo_ = false;
      DisMask();
      db::Recordset& r = *DatMovv->Recordset();
      if (!coddes.trimmed().isEmpty() && r.RecordCount() > 0) {
        // The code compared as a value, never put into a criterion's text.
        const QString cercato = coddes.trimmed().toUpper();
        // Both sides are trimmed and put in upper case, so " ab1 " finds "AB1". The first match
        // ends the loop and leaves the recordset on it; with no match the loop runs to the end and
        // the sheet returns to its first row.
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
          if (r.Value(QStringLiteral("CODDES")).toString().trimmed().toUpper() == cercato) break;
        if (r.Eof()) r.MoveFirst();
      }
    }
    return 0;
  });
}

void frmCommLS::stagedRiletti() {
  QString path = Catalogo::Commesse().percorso();
  const CondizioneSql q = RigheStaged(commessa_);
  QString sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  // On failure the grid keeps the rows it had, since the new recordset is set only after a
  // successful opening.
  if (ApriDBAdo(nullptr, DatCM, path, sql, cn, rs, q.params) != 0) return;
  DatCM->SetRecordset(rs);
  if (rs->RecordCount() > 0 && !CnfFastExe) rs->MoveLast();
}

int frmCommLS::EseguiConf() {
  if (!applicazione_ || !modificabile_) return -1;
  if (!corrente(DatMovv)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  const QModelIndex at = GridMovv->currentIndex();
  // Without a current cell, column 0 is used, the row's code, which leads to staging without a
  // price column.
  const int col = at.isValid() ? at.column() : 0;
  const QString campo = GridMovv->Column(col).DataField;
  const int indice = campo == QLatin1String("CODDES") ? 0 : IndiceColonna(colonne_, campo);
  int iniz = 0;
  // Counts the CAMPO columns that hold no price. With CAMPO1 descriptive and CAMPO2 and CAMPO3 as
  // prices, the count is 1. StageCella gets it together with the cell's index among the sheet's
  // columns.
  for (const ColonnaFoglio& c : colonne_)
    if (!c.prezzo && c.campo.startsWith(QLatin1String("CAMPO"))) ++iniz;
  db::Recordset& r = *DatMovv->Recordset();
  // Only a CAMPO cell passes on its text and index. From any other column the text is empty and
  // the index 0, and the row's code, description, account and nomenclature go along in both cases.
  const QString testo = campo.startsWith(QLatin1String("CAMPO")) ? r.Value(campo).toString() : QString();
  const RigaListino riga{r.Value(QStringLiteral("CODICE")).toString(), r.Value(QStringLiteral("DESCRIZION")).toString(),
                         r.Value(QStringLiteral("PCPART")).toString(), r.Value(QStringLiteral("NOMENCL")).toString()};
  // Declared outside the section because two results come back: run() tells whether the work
  // failed, and `m` carries the number of the message when StageCella refuses the cell.
  int m = 0;
  {
    ErrSection s(QStringLiteral("Sect. EseguiConf()"));
    if (s.run([&] {
          m = StageCella(*Catalogo::Commesse().connessione(), ContestoDaGlobali(), commessa_, iva_, riga,
                         campo.startsWith(QLatin1String("CAMPO")) ? indice : 0, iniz, testo);
          return 0;
        }) != 0)
      return -1;
  }
  if (m != 0) {
    MsgBox(DizionMsg(m), vbInformation, kMorvo);
    return -1;
  }
  stagedRiletti();
  // stagedRiletti skips the move to the last row when CnfFastExe is set; here the last row is
  // wanted in either case.
  DatCM->Recordset()->MoveLast();
  return 0;
}

int frmCommLS::Azzera() {
  if (!corrente(DatCM)) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  try {
    AzzeraStaged(*Catalogo::Commesse().connessione(), commessa_);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. Azzera()"));
  }
  // Read again after a failure as well, so the grid shows the staged rows as they are stored.
  stagedRiletti();
  return 0;
}

int frmCommLS::CancellaRecord() {
  if (!corrente(DatCM)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // While the Tag is "X", regoleStaged lets values through unchecked; it is cleared only after the
  // rows have been read again.
  GridCM->Tag = QStringLiteral("X");
  try {
    CancellaStaged(*Catalogo::Commesse().connessione(), DatCM->Recordset()->Value(QStringLiteral("SQZ")).toLongLong());
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. CancellaRecord()"));
  }
  stagedRiletti();
  GridCM->Tag.clear();
  return 0;
}

int frmCommLS::Esegui() {
  if (!applicazione_ || !modificabile_) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // The suffix is the confirmation itself: Confermata() looks for "+++" at the end of the title,
  // so it must be added before the window closes, and nothing may change the title after it.
  setWindowTitle(windowTitle() + QStringLiteral("+++"));
  accept();
  return 0;
}

// Applies the typing rules of the staged grid: 0 accepts the value, possibly changed in `v`, and
// -1 cancels the edit.
int frmCommLS::regoleStaged(int col, QVariant& v) {
  if (GridCM->Tag == QLatin1String("X")) return 0;
  const QString fld = GridCM->Column(col).DataField;
  if (fld == QLatin1String("CODICE") || fld == QLatin1String("DESCRIZION")) {
    // CODICE keeps 15 characters and DESCRIZION 50, both in upper case.
    v = v.toString().left(fld == QLatin1String("CODICE") ? 15 : 50).toUpper();
    return 0;
  }
  if (fld == QLatin1String("QUANTITA") || fld == QLatin1String("PREZZ_ACQU") || fld == QLatin1String("PREZZ_VEND")) {
    db::Recordset& rs = *DatCM->Recordset();
    // The amounts before the edit come from the record, because `v` holds only the field being
    // typed and the three amounts depend on one another.
    const ImportiStaged prima{rs.Value(QStringLiteral("QUANTITA")).toDouble(), rs.Value(QStringLiteral("PREZZ_ACQU")).toString(),
                              rs.Value(QStringLiteral("PREZZ_VEND")).toString()};
    // Letters cancel the edit without a word; the total follows quantity and unit.
    const auto dopo = DigitaStaged(ContestoDaGlobali(), fld, v.toString(), prima);
    if (!dopo) return -1;
    v = fld == QLatin1String("QUANTITA") ? QVariant(dopo->quantita) : fld == QLatin1String("PREZZ_ACQU") ? QVariant(dopo->unitario)
                                                                                                          : QVariant(dopo->totale);
    // An edit can return only its own column's value through `v`. The recalculated total, which
    // also changes when quantity or unit price is typed, is therefore kept aside in this field.
    totaleStaged_ = dopo->totale;
  }
  return 0;
}

int frmCommLS::ContoStaged() {
  // A missing row is reported, while a read-only grid is refused silently by the next test.
  if (!corrente(DatCM)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (!GridCM->AllowUpdate) return -1;
  conPicker(GridCM, DatCM, QStringLiteral("PCPART"), QStringLiteral("Sect. GridCM_ButtonClick()"), [this] {
    QString filtro, ordine;
    SeekPConti(GridCM, filtro, ordine);
  });
  return 0;
}

int frmCommLS::NomenclaturaStaged() {
  if (!corrente(DatCM)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (!GridCM->AllowUpdate) return -1;
  conPicker(GridCM, DatCM, QStringLiteral("NOMENCL"), QStringLiteral("Sect. GridCM_ButtonClick()"), [this] {
    QString purpose = QStringLiteral("Nomenclature"), extra;
    SeekXXXRs(purpose, this, *DatCM->Recordset(), extra);
  });
  return 0;
}

int ListiniSpeciali(QWidget* parent, db::Connection& cn, const Tabelle& t, long commessa, const QVariantMap& testa, bool modificabile) {
  auto* w = new frmCommLS(parent);
  // Stays -1 unless the copy succeeds, so a failed opening and a window closed without confirming
  // give the caller the same answer.
  int esito = -1;
  const IvaCommessa iva{testa.value(QStringLiteral("PERC_IVA")), testa.value(QStringLiteral("ALIQCOD")), testa.value(QStringLiteral("PERC_IND"))};
  for (int n : GlossarioListiniSpeciali()) DizionGlossario(w, {n});
  DizionForm(2, QStringLiteral("frmCommLS"), w, QString());
  // The window is shown only if it opened. The two header values choose the list and the row it
  // starts from; the VAT values go along for the rows to be staged.
  if (w->ApriApplicazione(commessa, iva, testa.value(QStringLiteral("CODICE_TC")).toLongLong(), testa.value(QStringLiteral("CODDES")).toString(),
                          modificabile) == 0) {
    SetMousePointer(vbDefault);
    ShowModal(w);
    if (w->Confermata()) {
      int m = 0;
      try {
        PointerGuard hourglass(PointerGuard::Hourglass);
        m = CopiaStaged(cn, ContestoDaGlobali(), t, commessa);
      } catch (const MorvoError& e) {
        // Rolled back: not one row reached the job order.
        VisErrSect(e, QStringLiteral("Sect. ListiniSpeciali()"));
        m = -1;
      }
      // Three outcomes: above 0 is a message to show, 0 means rows were copied, and -1 comes from
      // the handler above, which has already reported the error, so no second message appears.
      if (m > 0) MsgBox(DizionMsg(m), vbInformation, QStringLiteral("Morvo"));
      esito = m == 0 ? 0 : -1;
    }
  }
  // Comes last because Confermata() reads the window's title after it has closed; it also covers
  // the path where the window was never shown.
  delete w;
  return esito;
}
