// The variant quantities of the caller's rows: the form, its behaviour and its opener.
// The names of the variants are read by the stock module (stock/engine/MdVarianti.h).
#include "documents/windows/frmDetRigVxx.h"

#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdUtil.h"
#include "documents/windows/FinestreRiga.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdVarianti.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// This one number sets how many variant columns are built, how many names are requested and which
// columns primaDiAggiornare checks.
constexpr int kVarianti = 9;

bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof(); }

}  // namespace

frmDetRigVxx::frmDetRigVxx(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDetRigVxx"));
  setWindowTitle(QStringLiteral("Dettaglio riga ... (Varianti)"));
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  head->addWidget(Image1);
  head->addWidget(new QLabel(QStringLiteral("Variante 1-2"), this));
  MaskEdBox1 = Casella(this, QStringLiteral("MaskEdBox1"), Lettere(20));
  MaskEdBox7 = Casella(this, QStringLiteral("MaskEdBox7"), Lettere(20));
  head->addWidget(MaskEdBox1);
  head->addWidget(MaskEdBox7);
  head->addStretch(1);
  top->addLayout(head);
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  GridMovv = new DataGrid(this, QStringLiteral("GridMovv"));
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 2000)};
  // Counting from 1 makes grid column i show VXi, since column 0 holds the code. DisMask and
  // primaDiAggiornare rely on that match.
  for (int i = 1; i <= kVarianti; ++i) {
    GridColumn c = GridColumn::Of(QStringLiteral("..."), QStringLiteral("VX%1").arg(i), 900);
    c.Alignment = dbgCenter;
    cols.append(c);
  }
  GridMovv->SetColumns(cols);
  GridMovv->Column(0).Locked = true;
  GridMovv->SetDataSource(DatMovv);
  GridMovv->BeforeColUpdate = [this](int col, QVariant& v) { return primaDiAggiornare(col, v); };
  // Each accepted cell is passed on as soon as it is left, after primaDiAggiornare has checked it,
  // rather than when the window closes.
  connect(GridMovv, &DataGrid::AfterColUpdate, this, [this](int) { VerifGridEdt(DatMovv, GridMovv); });
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) {
    // The rows may belong to different articles, so the headings are rebuilt at each move, but
    // only when AdoNumRec returned 0 and the tag holds a non-zero number.
    if (AdoNumRec(DatMovv, reason) == 0 && DatMovv->Tag().trimmed().toInt() != 0) DisMask();
  });
  connect(DatMovv, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383 && n != 7007) VisErrDati(n, text);
  });
  top->addWidget(GridMovv, 1);
  top->addWidget(DatMovv);
  resize(11000 / 15, 5000 / 15);
}

void frmDetRigVxx::DisMask() {
  ErrSection s(QStringLiteral("Sect. DisMask()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // All headings go back to dots first; otherwise an article with fewer variants would keep
    // names from the row shown before.
    for (int i = 1; i <= kVarianti; ++i) {
      GridMovv->Column(i).Caption = QStringLiteral("...");
      GridMovv->Column(i).Width = 750;
    }
    const auto& rs = DatMovv->Recordset();
    // A null NUMERO converts to 0 and is treated like a row without an article: the dots stay and
    // no message appears.
    if (suRiga(rs.get()) && rs->Value(QStringLiteral("NUMERO")).toLongLong() != 0) {
      QStringList nomi;
      // The names are read over the articles catalogue's connection, not the one the rows came
      // from. On failure the grid is rebound before the message, so the dots are already in place
      // behind it.
      if (!NomiVariantiRiga(*Catalogo::Articoli().connessione(), rs->Value(QStringLiteral("NUMERO")), kVarianti, nomi)) {
        GridMovv->ReBind();
        MsgBox(DizionMsg(193), vbInformation, kMorvo);
        return 0;
      }
      // Names count from 0 and variant columns from 1. With the names "S", "" and "L", column 1
      // reads "S", column 2 keeps its dots and column 3 reads "L".
      for (int i = 0; i < nomi.size(); ++i)
        if (!nomi[i].trimmed().isEmpty()) GridMovv->Column(i + 1).Caption = nomi[i];
    }
    GridMovv->ReBind();
    return 0;
  });
}

bool frmDetRigVxx::primaDiAggiornare(int col, QVariant& value) {
  // The code column and anything beyond the ninth variant pass through unchecked and don't mark
  // the window as changed.
  if (col < 1 || col > kVarianti) return true;
  double v = 0;
  if (!value.toString().trimmed().isEmpty() && !ReadNumber(value.toString(), v)) return false;  // the old value stays
  // An emptied cell is stored as null, not as 0, while a typed 12 is stored as the number 12.
  value = value.toString().trimmed().isEmpty() ? QVariant() : QVariant(v);
  // The mark is added once, however many cells change, because Cambiata looks for it at the end of
  // the caption.
  if (!Cambiata()) setWindowTitle(windowTitle() + QStringLiteral("+++"));
  return true;
}

void frmDetRigVxx::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // The open cell is settled while the window is still up. The VAR and VAR1 boxes are committed
    // later, by VisDetRigVxx after the modal loop.
    VerifGridEdt(DatMovv, GridMovv);
    hide();
    done(QDialog::Rejected);
    return;
  }
  QDialog::keyPressEvent(e);
}

// editable is also an output: when the document's state forbids changes it is set to false for the
// caller too. The window is unloaded on every path.
void VisDetRigVxx(frmDetRigVxx* frm, QWidget* caller, int kind, DataControl* testa, DataControl* righe, bool& editable) {
  QPointer<frmDetRigVxx> w = frm;
  ErrSection s(QStringLiteral("Sect. VisDetRigVxx()"));
  s.run([&] {
    if (!righe || !suRiga(righe->Recordset().get()) || righe->Tag().trimmed().toInt() == 0) return 0;
    {
      PointerGuard hourglass(PointerGuard::Hourglass);
      static const int liberi[] = {15, 60, 400, 402, 2000, 2001, 2002, 2003};
      // A non-zero RUNDOC on the heading makes the rows read-only, except for the kinds listed
      // above. With RUNDOC 1, kind 60 keeps the caller's setting and kind 100 loses it. Without a
      // heading row or that column the setting stands; HasField is tested before the value is
      // read.
      if (std::find(std::begin(liberi), std::end(liberi), kind) == std::end(liberi) && testa && suRiga(testa->Recordset().get()) &&
          testa->Recordset()->HasField(QStringLiteral("RUNDOC")) && testa->Recordset()->Value(QStringLiteral("RUNDOC")).toInt() != 0)
        editable = false;
      if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
      DizionForm(0, QStringLiteral("frmDetRigVxx"), w, QString());
      w->setWindowTitle(DizionMsg(1438));
      // These two kinds keep the code in another column, so the grid is redirected before it
      // receives their rows.
      if (kind == 402) w->GridMovv->Column(0).DataField = QStringLiteral("CODICED");
      if (kind == 2000) w->GridMovv->Column(0).DataField = QStringLiteral("CODART");
      // The caller's own recordset is used, so edits and moves here act on its rows.
      w->DatMovv->SetRecordset(righe->Recordset());
      for (MaskEdBox* m : {w->MaskEdBox1, w->MaskEdBox7}) {
        m->SetDataSource(w->DatMovv, m == w->MaskEdBox1 ? QStringLiteral("VAR") : QStringLiteral("VAR1"));
        m->setEnabled(editable);
      }
      w->DatMovv->SetCaption(righe->Caption());
      w->DisMask();
      w->GridMovv->SetCol(0);
      w->GridMovv->AllowUpdate = editable;
      QString folder = QStringLiteral("#"), file = QStringLiteral("Icon15.jpg");
      VerifUDF(w->Image1, folder, file);
    }
    ShowModal(w);
    // The window may have been destroyed while it was open. If it remains, the two boxes are
    // committed first and then the grid's open cell.
    if (w) {
      w->DatMovv->CommitBound();
      VerifGridEdt(w->DatMovv, w->GridMovv);
    }
    return 0;
  });
  if (w) UnloadForm(w);
  if (caller) caller->activateWindow();
}
