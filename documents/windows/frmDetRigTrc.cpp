// The traceability rows of a document row: the form, its behaviour and its opener.
// The statement is the documents module's (documents/engine/MdTracciabilita.h).
#include "documents/windows/frmDetRigTrc.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/MdUtil.h"
#include "documents/engine/MdTracciabilita.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// The number of characters of a note that PrimaDiAggiornare keeps.
constexpr int kNota = 25;

bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

}  // namespace

frmDetRigTrc::frmDetRigTrc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDetRigTrc"));
  setWindowTitle(QStringLiteral("Dettaglio riga ... (Tracciabilità)"));
  auto* top = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  // The click handler below recognises the tools by these names, and VisTraccRiga uses them again
  // to assign the icons, so a name must change in all three places.
  Band* band = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Crea"));
  band->Add(1, QStringLiteral("Cancella"));
  band->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    const QString n = t->Name();
    if (n == QLatin1String("Crea"))
      Crea();
    else if (n == QLatin1String("Cancella"))
      Cancella();
    else if (n == QLatin1String("Uscita")) {
      SetMousePointer(vbDefault);
      close();
    }
  });
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  top->addWidget(Image1);
  DatTracc = new DataControl(this, QStringLiteral("DatTracc"));
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  // This control only carries the caller's document row, from which Crea and PrimaDiAggiornare
  // take the key and the quantity; there is nothing in it for the user to move through.
  DatMovv->hide();
  GridTracc = new DataGrid(this, QStringLiteral("GridTracc"));
  GridColumn q = GridColumn::Of(QStringLiteral("Quantità"), QStringLiteral("QUANTITA"), 1300);
  q.NumberFormat = QStringLiteral("#,###.#0");
  q.Alignment = dbgRight;
  // The order of the columns is a contract with PrimaDiAggiornare, which tests them by index: 0
  // the order, 1 the quantity, 2 the note.
  GridTracc->SetColumns({GridColumn::Of(QStringLiteral("Rif. Ord."), QStringLiteral("RIFORD"), 1300), q,
                         GridColumn::Of(QStringLiteral("Note"), QStringLiteral("NOTE"), 3000)});
  GridTracc->SetDataSource(DatTracc);
  GridTracc->AllowUpdate = true;
  GridTracc->BeforeColUpdate = [this](int col, QVariant& v) { return PrimaDiAggiornare(col, v); };
  connect(DatTracc, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatTracc, reason); });
  for (DataControl* dc : {DatTracc, DatMovv})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      // 7007 is the grid's own report of a refused value; the window says nothing of it.
      if (n != 383 && n != 7007) VisErrDati(n, text);
    });
  top->addWidget(GridTracc, 1);
  top->addWidget(DatTracc);
  resize(6500 / 15, 4500 / 15);
}

bool frmDetRigTrc::PrimaDiAggiornare(int col, QVariant& value) {
  // Cancella sets this tag while it deletes; a cell value that the grid hands over in that time is
  // accepted unchecked, so it can't be refused in the middle of the deletion.
  if (GridTracc->Tag == QLatin1String("X")) return true;
  const QString testo = value.toString().trimmed();
  const auto& riga = DatMovv->Recordset();
  if (col == 0 || col == 1) {
    if (testo.isEmpty()) {
      // The quantity falls back to 0 when there is no current document row to take it from.
      value = col == 0 ? QVariant(0) : (suRiga(riga.get()) ? riga->Value(QStringLiteral("QUANTITA")) : QVariant(0.0));
      return true;
    }
    double v = 0;
    // Letters typed into a number leave the old value, silently.
    if (!ReadNumber(testo, v)) return false;
    if (col == 0) {
      // An order number must be whole and fit a signed 32-bit integer. A value read as 12.5 is cut
      // to 12, differs from it and is refused; 12 passes and is stored as an integer. 0 is allowed
      // and stands for no order.
      if (v != double(qlonglong(v)) || v < 0 || v > 2147483647) return false;
      value = qlonglong(v);
    } else {
      value = v;
    }
    return true;
  }
  if (col == 2) value = value.toString().left(kNota);
  return true;
}

void frmDetRigTrc::Crea() {
  ErrSection s(QStringLiteral("Sect. ActiveBar31_ToolClick()"));
  s.run([&] {
    const auto& rs = DatTracc->Recordset();
    const auto& riga = DatMovv->Recordset();
    // Without a document row there is no key or quantity to copy, so nothing is created and no
    // message appears.
    if (!rs || !suRiga(riga.get())) return 0;
    // The cell being edited is dealt with first, while its row is still current, so the order read
    // next already reflects it.
    VerifGridEdt(DatTracc, GridTracc);
    // Read before the new row is started, because from then on the recordset's current row is the
    // new one.
    const QVariant ordine = suRiga(rs.get()) ? rs->Value(QStringLiteral("RIFORD")) : QVariant(0);
    int mode = 2;
    QString none;
    bool lock = false;
    if (BlockDBAdo(mode, *rs, none, lock) != 0) return 0;
    // SQZ ties the new row to the document row; VisTraccRiga selects the rows to list by this same
    // key.
    rs->SetValue(QStringLiteral("SQZ"), riga->Value(QStringLiteral("SQZ")));
    rs->SetValue(QStringLiteral("RIFORD"), ordine.isNull() ? QVariant(0) : ordine);
    // What other rows already trace is not subtracted: with 10 on the document row and 4 traced,
    // the new row still starts at 10, and the grid lets the user change it.
    rs->SetValue(QStringLiteral("QUANTITA"), riga->Value(QStringLiteral("QUANTITA")));
    rs->Update();
    rs->MoveLast();
    return 0;
  });
}

void frmDetRigTrc::Cancella() {
  ErrSection s(QStringLiteral("Sect. ActiveBar31_ToolClick()"));
  s.run([&] {
    const auto& rs = DatTracc->Recordset();
    // A blank or non-numeric tag converts to 0 and so counts as no row to delete.
    if (!suRiga(rs.get()) || DatTracc->Tag().trimmed().toInt() == 0) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    GridTracc->Tag = QStringLiteral("X");
    // The destructor clears the grid's tag on every way out of the block, an exception included.
    // If the tag stayed set, PrimaDiAggiornare would go on accepting every value unchecked.
    struct Smarca {
      DataGrid* g;
      ~Smarca() { g->Tag.clear(); }
    } smarca{GridTracc};
    int mode = 3;
    QString none;
    bool lock = false;
    if (BlockDBAdo(mode, *rs, none, lock) == 0) {
      DatTracc->Refresh();
      // The recordset is asked for again after the refresh, and the count is tested because the
      // deleted row may have been the last one left.
      if (DatTracc->Recordset()->RecordCount() > 0) DatTracc->Recordset()->MoveLast();
    }
    return 0;
  });
}

void frmDetRigTrc::keyPressEvent(QKeyEvent* e) {
  // No open edit is settled here or by "Uscita": VisTraccRiga does it once the modal loop has
  // ended.
  if (e->key() == Qt::Key_Escape) {
    SetMousePointer(vbDefault);
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

// The window is unloaded on every path, even when nothing was shown, so the caller must not use it
// afterwards. The QPointer tells whether it still exists after each step that may run events.
void VisTraccRiga(frmDetRigTrc* frm, QWidget* caller, const QString& tabella, DataControl* righe) {
  QPointer<frmDetRigTrc> w = frm;
  ErrSection s(QStringLiteral("Sect. VisTraccRiga()"));
  s.run([&] {
    if (!righe || !suRiga(righe->Recordset().get()) || righe->Tag().trimmed().toInt() == 0) return 0;
    {
      // The hourglass lasts only for this inner block. It has to end before ShowModal, or it would
      // stay on while the user works in the window.
      PointerGuard hourglass(PointerGuard::Hourglass);
      if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
      DizionForm(0, QStringLiteral("frmDetRigTrc"), w, QString());
      DizionGlossario(w, {9201});
      w->setWindowTitle(DizionMsg(1440));
      QStringList figure{QStringLiteral("Crea,New"), QStringLiteral("Cancella,Delete")};
      int set = 1;
      ActBarIco(*w->ActiveBar31, QStringLiteral("Principale"), figure, set);
      QStringList uscita{QStringLiteral("Uscita,Exit")};
      set = 0;
      ActBarIco(*w->ActiveBar31, QStringLiteral("Principale"), uscita, set);
      QString folder = QStringLiteral("#"), file = QStringLiteral("Icon59.jpg");
      VerifUDF(w->Image1, folder, file);
      const CondizioneSql q = TracciabilitaRiga(tabella, righe->Recordset()->Value(QStringLiteral("SQZ")).toLongLong());
      QString moviment = Catalogo::Moviment().percorso(), sql = q.sql;
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      // The window is tested again after the opening, since it may have been destroyed meanwhile;
      // either failure leaves before anything is shown.
      if (ApriDBAdo(w, w->DatTracc, moviment, sql, cn, rs, q.params) != 0 || !w) return -1;
      // Crea does nothing without this row, so it must be set before the window is shown.
      w->DatMovv->SetRecordset(righe->Recordset());
    }
    ShowModal(w);
    if (w) VerifGridEdt(w->DatTracc, w->GridTracc);
    return 0;
  });
  // Repeated here so that the pointer is normal again however the section ended.
  SetMousePointer(vbDefault);
  if (w) UnloadForm(w);
  if (caller) caller->activateWindow();
}
