/*
 * Lets the user edit, on the article's own record, ten quantity thresholds and categories shown
 * five at a time, and, in a grid, the codes that stand for a quantity. VisPrdArtL opens the
 * recordsets, hands them to the window's data controls, runs it modally and destroys it.
 * ElabVScroll1 ties the same five pairs of boxes to other columns when the scroll bar moves. The
 * boxes write into the shared article record, which is not saved here, while adding or deleting a
 * code goes straight to the database through the Articoli connection and is followed by a requery.
 */
#include "articles/windows/frmPrdArtL.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "articles/engine/MdSatellitiArt.h"
#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/engine/MdStdFido.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// Key of this window in CollForm. Each removal first checks that the entry is this very window, so
// another one registered under the same key stays.
const QString kChiave = QStringLiteral("Duecento");

// True only when a row can be read: a missing, closed or empty recordset, or one standing past
// either end, gives false. Handlers ask this before they touch a field.
bool corrente(DataControl* dc) {
  const auto& rs = dc->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
}

}  // namespace

frmPrdArtL::frmPrdArtL(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrdArtL"));
  setWindowTitle(QStringLiteral("Listini Q.tà/Categ. + Codici Alternativi Q.tà"));
  auto* top = new QVBoxLayout(this);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(1, QStringLiteral("Stampa"));
  b->Add(0, QStringLiteral("Elimina Codice"));
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmPrdArtL::ToolClick);
  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  DatCateg = new DataControl(this, QStringLiteral("DatCateg"));
  DatArticol->hide();
  DatCateg->hide();
  DatCodQta = new DataControl(this, QStringLiteral("DatCodQta"));
  Check1 = new CheckBox(QString(), this, QStringLiteral("Check1"));
  Check1->hide();
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));

  auto* g = new QGridLayout;
  top->addLayout(g);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  g->addWidget(new QLabel(QStringLiteral("Listino"), this), 0, 0);
  g->addWidget(Label3, 0, 1, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Categoria"), this), 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Q.tà da"), this), 2, 0);
  for (int i = 0; i < 5; ++i) {
    Combo[i] = new DataCombo(this, QStringLiteral("Combo%1").arg(i + 1));
    Combo[i]->SetRowSource(DatCateg, QStringLiteral("XXX"), QStringLiteral("CODICE"));
    Combo[i]->installEventFilter(this);
    Qta[i] = new MaskEdBox(this, QStringLiteral("MaskEdBox%1").arg(i + 1));
    Qta[i]->setProperty("Format", QStringLiteral("#,##0.00"));
    Qta[i]->NumberWidth = 12;
    Qta[i]->setAlignment(Qt::AlignRight);
    Qta[i]->installEventFilter(this);
    g->addWidget(Combo[i], 1, i + 1);
    g->addWidget(Qta[i], 2, i + 1);
    connect(Combo[i], &DataCombo::Click, this, [this, i] { RegistraCampo(DatArticol, Combo[i]); });
  }
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  // Moves the bar from 0 to 1 before valueChanged is connected, so no page is bound while the data
  // controls still have no recordset.
  VScroll1->setRange(1, 2);
  VScroll1->setPageStep(1);
  g->addWidget(VScroll1, 1, 6, 2, 1);
  g->addWidget(Image1, 0, 7, 3, 1);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { ElabVScroll1(); });

  top->addWidget(new QLabel(QStringLiteral("Codici Alternativi per Quantità"), this));
  GridCodQta = new DataGrid(this, QStringLiteral("GridCodQta"));
  GridColumn q = GridColumn::Of(QStringLiteral("Q.tà"), QStringLiteral("QUANTITA"), 1200);
  q.NumberFormat = QStringLiteral("#,##0.00");
  q.Alignment = dbgRight;
  GridCodQta->SetColumns({GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 3000), q});
  GridCodQta->SetDataSource(DatCodQta);
  // Edits to existing rows pass through codiceDigitato, which may rewrite or refuse the value; a
  // line being added goes to nuovaRiga, which inserts it itself.
  GridCodQta->BeforeColUpdate = [this](int col, QVariant& v) { return codiceDigitato(col, v); };
  connect(GridCodQta, &DataGrid::NuovaRiga, this, &frmPrdArtL::nuovaRiga);
  GridCodQta->viewport()->installEventFilter(this);
  top->addWidget(GridCodQta, 1);
  top->addWidget(DatCodQta);
  connect(DatCodQta, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatCodQta, reason); });
  for (DataControl* dc : {DatArticol, DatCodQta})
    connect(dc, &DataControl::Error, this, [](int number, const QString& text) {
      if (number == 383 || number == 7007) return;
      VisErrDati(number, text);
    });
}

frmPrdArtL::~frmPrdArtL() {
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
}

// Gives 0 when the article record has no current row.
long frmPrdArtL::Numero() const {
  return corrente(DatArticol) ? long(DatArticol->Recordset()->Value(QStringLiteral("NUMERO")).toLongLong()) : 0;
}

void frmPrdArtL::ElabVScroll1() {
  ErrSection s(QStringLiteral("Sect. ElabVScroll1()"));
  s.run([&] {
    // What was typed must reach the record while the boxes are still tied to the old page's
    // columns; after the rebinding below it would be lost or land in another list.
    DatArticol->CommitBound();
    const bool first = VScroll1->value() == 1;
    const int p = first ? 0 : 5;
    // Both the country and the language must match to drop the ordinal sign; English with another
    // country still shows "1° 2°".
    const bool plain = CodIso == QLatin1String("US") && DizUtente == QLatin1String("English");
    if (first)
      Label3->setText(plain ? QStringLiteral("1  2  3  4  5") : QStringLiteral("1° 2° 3° 4° 5°"));
    else
      Label3->setText(plain ? QStringLiteral("6  7  8  9  0") : QStringLiteral("6° 7° 8° 9° 0°"));
    // List 1 has no threshold of its own.
    Qta[0]->setVisible(!first);
    // The first category column has no number, the others do. With the bar at 1, p is 0 and the
    // boxes take CODICE_CAT, then CODICE_CAT2 to CODICE_CAT5; with the bar at 2, p is 5 and they
    // take CODICE_CAT6 to CODICE_CAT10. The thresholds follow the same count, from QTALIST2.
    Combo[0]->SetDataSource(DatArticol, p == 0 ? QStringLiteral("CODICE_CAT") : QStringLiteral("CODICE_CAT%1").arg(p + 1));
    for (int i = 1; i < 5; ++i) Combo[i]->SetDataSource(DatArticol, QStringLiteral("CODICE_CAT%1").arg(p + i + 1));
    Qta[0]->SetDataSource(DatArticol, p == 5 ? QStringLiteral("QTALIST6") : QString());
    for (int i = 1; i < 5; ++i) Qta[i]->SetDataSource(DatArticol, QStringLiteral("QTALIST%1").arg(p + i + 1));
    DatArticol->RefreshBound();
    return 0;
  });
}

// Runs from the event queue after a category box gains focus. It does nothing on a read-only
// window, without a current article, or while Check1 says a picker is already open.
void frmPrdArtL::SceltaCategoria(int box) {
  if (!Editabile || Check1->isChecked() || !corrente(DatArticol)) return;
  ErrSection s(QStringLiteral("Sect. Combo_GotFocus()"));
  s.run([&] {
    Check1->SetValue(1);
    QVariant chosen;
    if (ScegliCategoria(chosen)) {
      // Into the record: it is saved with the article.
      DatArticol->Recordset()->SetValue(Combo[box]->DataField(), chosen);
      Combo[box]->ShowValue(chosen);
    }
    Check1->SetValue(0);
    // The focus goes on, so that its coming back does not open the picker again.
    if (Qta[box]->isVisible()) Qta[box]->setFocus();
    else focusNextChild();
    return 0;
  });
}

// Checks a cell before the grid takes it: v is replaced by the normalised code or quantity, and
// false refuses the entry. A blank quantity is not an error; it goes on as 0.
bool frmPrdArtL::codiceDigitato(int col, QVariant& v) {
  if (col == 0) {
    const QString code = CodiceQuantita(v.toString());
    if (code.isEmpty()) {
      // A row without its code is no code.
      MsgBox(DizionMsg(223), vbInformation, kMorvo);
      return false;
    }
    v = code;
    return true;
  }
  double q = 0;
  const QString t = v.toString().trimmed();
  if (!t.isEmpty() && !ReadNumber(t, q)) {
    MsgBox(DizionMsg(223), vbInformation, kMorvo);
    return false;
  }
  v = QuantitaCodice(q);
  return true;
}

void frmPrdArtL::nuovaRiga(int col, const QVariant& value) {
  if (!Editabile || !corrente(DatArticol)) return;
  ErrSection s(QStringLiteral("Sect. GridCodQta_BeforeColUpdate()"));
  s.run([&] {
    if (col != 0) {
      // A new line begins with its code.
      MsgBox(DizionMsg(223), vbInformation, kMorvo);
      return 0;
    }
    // An edit still open in the grid has to be settled first, because the requery below reloads
    // the rows; if it cannot be, no code is added.
    if (VerifGridEdt(DatCodQta, GridCodQta) != 0) return 0;
    const long sqz = NuovoCodiceQuantita(*Catalogo::Articoli().connessione(), Numero(), value.toString(), 1);
    db::Recordset& rs = *DatCodQta->Recordset();
    rs.Requery();
    // The requery loses the position, so the new row is found again by its SQZ; with no positive
    // number returned the grid stays where the requery left it.
    if (sqz > 0) rs.FindKey(QStringLiteral("SQZ"), qlonglong(sqz));
    return 0;
  });
}

void frmPrdArtL::EliminaCodice() {
  if (!corrente(DatCodQta)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    db::Recordset& rs = *DatCodQta->Recordset();
    // A half-made edit of the row is dropped, not saved, since the row is about to be deleted.
    if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
    EliminaCodiceQuantita(*Catalogo::Articoli().connessione(), rs.Value(QStringLiteral("SQZ")));
    rs.Requery();
    return 0;
  });
}

void frmPrdArtL::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (tool->Name() == QLatin1String("Elimina Codice")) {
    if (tool->Enabled()) EliminaCodice();
  } else if (tool->Name() == QLatin1String("Uscita")) {
    close();
  }
}

// Watches three things: a category box gaining focus, a press on the grid with Shift held, and a
// number box losing focus.
bool frmPrdArtL::eventFilter(QObject* o, QEvent* e) {
  for (int i = 0; i < 5; ++i)
    if (o == Combo[i] && e->type() == QEvent::FocusIn) {
      // Once the focus has arrived: the picker is a window of its own.
      QMetaObject::invokeMethod(this, [this, i] { SceltaCategoria(i); }, Qt::QueuedConnection);
      return false;
    }
  if (o == GridCodQta->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    // With Shift held, the press goes to AdoGCMouse and stops here, so the grid does not also
    // handle it. Any button but the right one counts as 1.
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(DatCodQta, shift, button);
      return true;
    }
  }
  if (e->type() == QEvent::FocusOut && !chiusura_) {
    auto* m = qobject_cast<MaskEdBox*>(o);
    const auto why = static_cast<QFocusEvent*>(e)->reason();
    // Switching to another window or opening a popup is not leaving the field, so neither checks
    // nor writes the number. An unchanged box is skipped too.
    if (m && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && m->DataChanged() && corrente(DatArticol)) {
      // A bad number goes back to 0.
      if (VrfNum(*m, 0) == 0) RegistraCampo(DatArticol, m);
    }
  }
  return false;
}

void frmPrdArtL::keyPressEvent(QKeyEvent* e) {
  // Escape takes the same way out as "Uscita", so closeEvent can store what is pending or refuse
  // to close.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmPrdArtL::closeEvent(QCloseEvent* e) {
  // Set first, so that focus changes during the closing do not make eventFilter check the same
  // number again. It is cleared if the grid's edit keeps the window open, otherwise later edits
  // would no longer be written on leaving a box.
  chiusura_ = true;
  GridCodQta->CommitEdit();
  if (VerifGridEdt(DatCodQta, GridCodQta) != 0) {
    chiusura_ = false;
    e->ignore();
    return;
  }
  // The box that still has the focus has not been written by eventFilter, so its number is checked
  // and stored here.
  if (QWidget* f = focusWidget(); auto* m = qobject_cast<MaskEdBox*>(f))
    if (m->DataChanged() && corrente(DatArticol) && VrfNum(*m, 0) == 0) RegistraCampo(DatArticol, m);
  DatArticol->CommitBound();
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
  QDialog::closeEvent(e);
}

// Takes over the window: w is deleted at the end, also when a query fails and it was never shown,
// so the caller must not use it afterwards. The record must stand on an article, as NUMERO is read
// from it without a check.
void VisPrdArtL(frmPrdArtL* w, std::shared_ptr<db::Recordset> record, DataControl* datCodQta, bool editable) {
  QPointer<frmPrdArtL> form(w);
  ErrSection s(QStringLiteral("Sect. ActiveBar23_ToolClick()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CollForm.Add(w, kChiave);
    w->setWindowTitle(DizionMsg(1297));
    w->Editabile = editable;
    const CondizioneSql settori = ElencoSettori();
    QString varie = Catalogo::Varie().percorso(), sc = settori.sql;
    std::shared_ptr<db::Connection> cv;
    std::shared_ptr<db::Recordset> rc;
    if (ApriDBAdo(w, w->DatCateg, varie, sc, cv, rc, settori.params) != 0) return -1;
    const CondizioneSql codici = CodiciQuantitaArticolo(long(record->Value(QStringLiteral("NUMERO")).toLongLong()));
    QString sql = codici.sql, none;
    if (QueryDB2(datCodQta, QString(), sql, none, codici.params) != 0) return -1;
    // Both controls now share one recordset, so codes added or deleted here also change what the
    // caller's control holds. It is taken after QueryDB2, which reopens it.
    w->DatCodQta->SetRecordset(datCodQta->Recordset());
    w->DatArticol->SetRecordset(record);
    // Binds the first page; the record has to be in DatArticol already.
    w->ElabVScroll1();
    w->GridCodQta->AllowUpdate = editable;
    w->GridCodQta->AllowAddNew = editable;
    w->GridCodQta->ReBind();
    if (!editable) {
      // Id 0 is "Elimina Codice"; printing and leaving remain available. The loop below also
      // spares the scroll bar and the DatCodQta navigator, so a read-only window can still be
      // browsed.
      w->ActiveBar21->ToolById(0)->SetEnabled(false);
      for (QWidget* c : w->findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(c) && !c->inherits("QToolBar") && !c->inherits("QToolButton") && c != w->VScroll1 &&
            c != w->DatCodQta && !w->DatCodQta->isAncestorOf(c))
          c->setEnabled(false);
    }
    // The position of each text matches the id its tool was given in the constructor: 0, 1 and 2.
    QStringList l = EmptyTexts(10);
    l[0] = QStringLiteral("Elimina Codice,Delete");
    l[1] = QStringLiteral("Stampa,Print");
    l[2] = QStringLiteral("Uscita,Exit");
    int set = 0;
    if (Zero()) ActBarIco(*w->ActiveBar21, QString(), l, set);
    DizionForm(0, w->objectName(), w, QString());
    // The hourglass guard lives until this block ends, which is after the modal window closes, so
    // the normal pointer is restored by hand before showing it.
    SetMousePointer(vbDefault);
    ShowModal(w);
    return 0;
  });
  // Needed when closeEvent never ran, as after a failed query. The QPointer is null if the window
  // has already been destroyed, and deleting null does nothing.
  if (form && CollForm.Find(kChiave) == form.data()) CollForm.Remove(kChiave);
  delete form.data();
}
