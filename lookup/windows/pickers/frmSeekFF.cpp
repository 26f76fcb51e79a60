/*
 * Builds the dialog, opens its list and carries the picked number into the window that asked.
 * SeekFF drives it: it sets Tag, AnnTB and StrAdo0 first, because Query reads them, then opens the
 * recordset, fits the grid to the list and shows the dialog modally. While it is open, the name
 * box re-runs the query, the number box only moves the current row, and Conferma takes whatever
 * row is current in DatSeekFF. The last two letters of Tag decide which caller, and which of its
 * controls, receives the pick.
 */
#include "lookup/windows/pickers/frmSeekFF.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdRicerca.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// Only builds the error, the callers throw it. The name ends up in brackets in the text, as in
// "(MaskEdBoxOC1)", which tells which control or window was not found.
MorvoError membroMancante(const QString& what) {
  return MorvoError(438, QStringLiteral("frmSeekFF"), QStringLiteral("Object doesn't support this property or method (") + what + QLatin1Char(')'));
}

// The key under which each kind's caller is registered.
QString chiaveChiamante(const QString& kind) {
  if (kind == QLatin1String("PO")) return QStringLiteral("Duemila");
  if (kind == QLatin1String("CO")) return QStringLiteral("Quattrocdue");
  if (kind == QLatin1String("LO")) return QStringLiteral("Duemiladuece");
  if (kind == QLatin1String("CM")) return QStringLiteral("Cento");
  // An unknown kind gives an empty key, and Conferma then reports a missing caller without
  // searching CollForm.
  return QString();
}

}  // namespace

// Finds the box by its Qt object name, at any depth in the caller's window. The names Conferma
// asks for are therefore a contract: renaming a control there makes this return null. Null also
// comes back when there is no window.
QLineEdit* ChiamanteFF::CasellaFF(const QString& name) {
  QWidget* w = FinestraFF();
  return w ? w->findChild<QLineEdit*>(name) : nullptr;
}

DataControl* ChiamanteFF::DatiFF(const QString& name) {
  QWidget* w = FinestraFF();
  return w ? w->findChild<DataControl*>(name) : nullptr;
}

frmSeekFF::frmSeekFF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekFF"));
  setModal(true);
  // The integer divisions give a minimum of 836 by 416 pixels.
  setMinimumSize(12540 / 15, 6240 / 15);
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* band = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Conferma"), QStringLiteral("Ok"));
  band->Add(1, QStringLiteral("Uscita"), QStringLiteral("Exit"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else if (t->Name() == QLatin1String("Uscita"))
      reject();
  });
  auto* boxes = new QHBoxLayout;
  lay->addLayout(boxes);
  MaskEdBox11 = new MaskEdBox(this, QStringLiteral("MaskEdBox11"));
  MaskEdBox11->SetMask(QStringLiteral(">"));
  MaskEdBox11->setMaxLength(6);
  MaskEdBox11->setToolTip(QStringLiteral("Ricerca per ..."));
  MaskEdBox12 = new MaskEdBox(this, QStringLiteral("MaskEdBox12"));
  MaskEdBox12->SetMask(QStringLiteral(">"));
  MaskEdBox12->setMaxLength(40);
  MaskEdBox12->setToolTip(MaskEdBox11->toolTip());
  // Stays hidden until SeekFF has opened the list, since a name search needs a list to replace.
  MaskEdBox12->hide();
  boxes->addWidget(MaskEdBox11);
  boxes->addWidget(MaskEdBox12, 1);
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->hide();
  DatSeekFF = new DataControl(this, QStringLiteral("DatSeekFF"));
  GridSeekFF = new DataGrid(this, QStringLiteral("GridSeekFF"));
  // The order matters: the formats below and SeekFF address these columns by index, counted from
  // 0, so 2 is the date, 5 the amount and 6 the last one. Inserting a column means renumbering
  // them all.
  GridSeekFF->SetColumns({GridColumn::Of(QStringLiteral("Num."), QStringLiteral("NUMERO"), 900),
                          GridColumn::Of(QStringLiteral("Bis"), QStringLiteral("NUMEROBIS"), 900),
                          GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATA"), 1000),
                          GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE_CF"), 800),
                          GridColumn::Of(QStringLiteral("Nominativo"), QStringLiteral("NOMIN_CF"), 3600),
                          GridColumn::Of(QStringLiteral("Imponibile"), QStringLiteral("TOTXXX"), 1400),
                          GridColumn::Of(QStringLiteral("TIPO"), QStringLiteral("TIPO"), 3700)});
  GridSeekFF->Column(2).NumberFormat = QStringLiteral("0#-##-##");
  GridSeekFF->Column(5).NumberFormat = QStringLiteral("#,##0.00");
  GridSeekFF->Column(5).Alignment = dbgRight;
  GridSeekFF->SetDataSource(DatSeekFF);
  // With editing off, a double click confirms the row instead of opening a cell editor.
  GridSeekFF->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lay->addWidget(GridSeekFF, 1);
  lay->addWidget(DatSeekFF);
  connect(DatSeekFF, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatSeekFF, reason); });
  connect(DatSeekFF, &DataControl::Error, this, [](int number, const QString& text) {
    if (number != 383) VisErrDati(number, text);
  });
  connect(GridSeekFF, &QAbstractItemView::doubleClicked, this, [this] { Conferma(); });
  // With CnfRicTab off the query runs again at each edit. With it on, the search waits until the
  // box loses focus (see eventFilter), except that emptying the box brings the whole list back at
  // once.
  connect(MaskEdBox12, &QLineEdit::textEdited, this, [this] {
    if (MaskEdBox12->text().trimmed().isEmpty() || !CnfRicTab) VerSql();
  });
  // Only these two boxes are watched, and eventFilter relies on it when it casts the watched
  // object to QLineEdit.
  for (QWidget* w : {static_cast<QWidget*>(MaskEdBox11), static_cast<QWidget*>(MaskEdBox12)}) w->installEventFilter(this);
  DizionForm(0, QStringLiteral("frmSeekFF"), this, QString());
}

frmSeekFF::~frmSeekFF() = default;

// Appends to `params` without clearing it, so the caller must pass a list holding nothing else, or
// the values no longer line up with the statement.
QString frmSeekFF::Query(const QString& name, QVariantList& params) const {
  const CondizioneSql q = SqlDocumentiAperti(Commesse(), AnnTB, StrAdo0, name, CnfAccesso);
  params.append(q.params);
  return q.sql;
}

void frmSeekFF::VerSql() {
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    QVariantList params;
    QString sql = Query(MaskEdBox12->text().trimmed(), params), none;
    return QueryDB2(DatSeekFF, QString(), sql, none, params);
  });
}

// Searches the rows already in the recordset, not the database, so a number left out by the
// current name search is not found. The whole trimmed text must match, ignoring case: "12" does
// not find "120". With duplicates the first row wins.
void frmSeekFF::CercaNumero() {
  const QString text = MaskEdBox11->text().trimmed();
  const auto& rs = DatSeekFF->Recordset();
  if (text.isEmpty() || !rs || !rs->IsOpen()) return;
  ErrSection s(QStringLiteral("Sect. MaskEdBox11_LostFocus()"));
  s.run([&] {
    // The row count and the loop below need the complete list, so the fetch has to finish first.
    rs->WaitFetched();
    if (rs->RecordCount() == 0) return 0;
    PointerGuard wait(PointerGuard::Hourglass);
    // Uses the field that the grid's first column shows for the list in use.
    const QString field = Commesse() ? QStringLiteral("NUMERO_DOC") : QStringLiteral("NUMERO");
    // A job order's number must be an integer: "12A" raises a type mismatch here instead of the
    // "not found" message.
    if (Commesse()) {
      bool ok = false;
      text.toLongLong(&ok);
      if (!ok) throw MorvoError(13, QStringLiteral("frmSeekFF"), QStringLiteral("Type mismatch"));
    }
    const int f = rs->FieldIndex(field);
    for (int i = 1; i <= rs->RecordCount(); ++i)
      if (rs->ValueAt(i, f).toString().trimmed().compare(text, Qt::CaseInsensitive) == 0) {
        rs->SetAbsolutePosition(i);
        return 0;
      }
    MsgBox(DizionMsg(8), vbInformation, kMorvo);
    // After a miss the first row becomes current, and that is the row a following confirm would
    // take.
    rs->MoveFirst();
    return 0;
  });
}

void frmSeekFF::Conferma() {
  const auto& rs = DatSeekFF->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof() || DatSeekFF->Tag() == QLatin1String("0")) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  ErrSection s(QStringLiteral("Sect. Conferma()"));
  const int r = s.run([&] {
    // "Ordine ClientePO" gives "PO" and "CommessaCM" gives "CM".
    const QString kind = Tag.right(2);
    const QString key = chiaveChiamante(kind);
    // The cast also gives null for a registered window that does not implement ChiamanteFF, so
    // both cases end in the same error.
    auto* caller = dynamic_cast<ChiamanteFF*>(key.isEmpty() ? nullptr : CollForm.Find(key));
    if (!caller) throw membroMancante(QStringLiteral("CollForm(") + key + QLatin1Char(')'));
    const QVariant numeroDoc = rs->Value(QStringLiteral("NUMERO_DOC"));
    const auto casella = [&](const char* name) {
      QLineEdit* b = caller->CasellaFF(QString::fromLatin1(name));
      if (!b) throw membroMancante(QString::fromLatin1(name));
      return b;
    };
    if (kind == QLatin1String("PO")) {
      // Both boxes are looked up before either is written, so a missing one leaves the caller
      // untouched. With an empty "from", Val gives 0 and the pick goes there; with 15 in it the
      // pick goes into "to", replacing what was there.
      QLineEdit* from = casella("MaskEdBoxOC1");
      QLineEdit* to = casella("MaskEdBoxOC2");
      // One pick fills exactly one box: the "to" once the "from" holds a number.
      if (long(Val(from->text())) != 0)
        to->setText(numeroDoc.toString());
      else
        from->setText(numeroDoc.toString());
    } else if (kind == QLatin1String("CO") || kind == QLatin1String("LO")) {
      const QString name = kind == QLatin1String("CO") ? QStringLiteral("DatCarP") : QStringLiteral("DatLP");
      DataControl* dc = caller->DatiFF(name);
      const auto& target = dc ? dc->Recordset() : nullptr;
      if (!target || !target->IsOpen() || target->FieldIndex(QStringLiteral("RIFORDCLI")) < 0) throw membroMancante(name + QStringLiteral(".RIFORDCLI"));
      // The number goes into the caller's current record, so there must be one. No save is
      // requested here.
      if (target->Eof() || target->Bof()) throw MorvoError(3021, QStringLiteral("ADODB.Recordset"), QStringLiteral("No current record."));
      target->SetValue(QStringLiteral("RIFORDCLI"), numeroDoc);
    } else if (kind == QLatin1String("CM")) {
      // As above, both boxes are found first, so a number never arrives without its bis.
      QLineEdit* number = casella("MaskEdBox19");
      QLineEdit* bis = casella("MaskEdBox18");
      number->setText(numeroDoc.toString());
      bis->setText(rs->Value(QStringLiteral("NUMEROBIS")).toString());
    }
    return 0;
  });
  if (r != 0) return;
  // Reached only when the write succeeded; after a failure the dialog stays open with scelto_
  // still false. The dialog is hidden, not accepted, so scelto_ rather than the result code tells
  // a pick from a cancel.
  scelto_ = true;
  hide();
  QApplication::processEvents();
}

void frmSeekFF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Focus is set once the event loop runs again, after the show is done. The pointer and the
  // visibility test cover a box that has gone or is hidden by then.
  QTimer::singleShot(0, MaskEdBox12, [b = QPointer<MaskEdBox>(MaskEdBox12)] {
    if (b && b->isVisible()) b->setFocus();
  });
}

void frmSeekFF::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmSeekFF::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Handled here and swallowed: passed on, the key could climb from the box to the dialog and
    // confirm a second time.
    if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_Escape) {
      keyPressEvent(k);
      return true;
    }
  } else if (e->type() == QEvent::FocusIn) {
    // Each visit starts with an empty box, so leaving it without typing makes CercaNumero return
    // at once.
    if (o == MaskEdBox11) MaskEdBox11->clear();
    auto* b = static_cast<QLineEdit*>(o);
    // Deferred because the mouse press that gives the focus would otherwise place the cursor
    // afterwards and drop the selection.
    QTimer::singleShot(0, b, [b] { b->selectAll(); });
  } else if (e->type() == QEvent::FocusOut && isVisible()) {
    if (o == MaskEdBox11)
      CercaNumero();
    else if (o == MaskEdBox12 && CnfRicTab && !MaskEdBox12->text().trimmed().isEmpty())
      VerSql();
  }
  return false;
}

void SeekFF(const QString& kind, long number, const QString& anno) {
  // The dialog may have a parent that destroys it while it is open. The guarded pointer is then
  // null and the delete at the end does nothing.
  QPointer<frmSeekFF> f;
  ErrSection s(QStringLiteral("Sect. SeekFF()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    f = new frmSeekFF(qobject_cast<QWidget*>(CollForm.Find(QStringLiteral("Zero"))));
    QString piece;
    // Tag must be set before anything else, since Commesse() reads it to choose the columns, the
    // statement and the table.
    if (kind.endsWith(QLatin1Char('M'))) {
      f->Tag = QStringLiteral("Commessa") + kind;
      f->AnnTB = anno;
      piece = DizionMsg(1042);
    } else {
      f->Tag = QStringLiteral("Ordine Cliente") + kind;
      piece = DizionMsg(1019);
    }
    f->setWindowTitle(DizionMsg(775) + QStringLiteral(" (") + piece + QLatin1Char(')'));
    f->Text2->setText(QString::number(number));
    f->StrAdo0 = QStringLiteral("NUMERO, NUMERO_DOC, DATA, CODICE_CF, NOMIN_CF, TOTXXX, ") +
                 (f->Commesse() ? QStringLiteral("DESCRIZIONE, NUMEROBIS") : QStringLiteral("NOTE"));
    QVariantList params;
    QString sql = f->Query(QString(), params);
    QString path = (f->Commesse() ? Catalogo::Commesse() : Catalogo::Moviment()).percorso();
    std::shared_ptr<db::Recordset> rs;
    // On failure the dialog is never shown, and control goes straight to the clean-up after the
    // section.
    if (ApriDBAdo(f, f->DatSeekFF, path, sql, f->CnFF, rs, params) != 0) return -1;
    f->MaskEdBox12->show();
    GridColumn& c0 = f->GridSeekFF->Column(0);
    GridColumn& c1 = f->GridSeekFF->Column(1);
    GridColumn& c6 = f->GridSeekFF->Column(6);
    // Only the job orders' statement selects NUMEROBIS, so the second column keeps it for them and
    // turns to NUMERO_DOC for customer orders.
    if (f->Commesse()) {
      c0.DataField = QStringLiteral("NUMERO_DOC");
      c6.Caption = DizionMsg(787);
      c6.DataField = QStringLiteral("DESCRIZIONE");
    } else {
      c1.Caption = DizionMsg(1249);
      c1.DataField = QStringLiteral("NUMERO_DOC");
      c6.Caption = DizionMsg(995);
      c6.DataField = QStringLiteral("NOTE");
    }
    c6.Width = 3700;
    DizionForm(0, QStringLiteral("frmSeekFF"), f, QStringLiteral("00775"));
    f->GridSeekFF->ReBind();
    if (Zero()) {
      QStringList l{QStringLiteral("Stampa,Print"), QStringLiteral("Conferma,Select"), QStringLiteral("Uscita,Exit")};
      int set = 0;
      ActBarIco(*f->ActiveBarPrc, QString(), l, set);
    }
    // Restored before the modal loop, or the user would work under the hourglass. The call after
    // the section serves the paths that never get here.
    SetMousePointer(vbDefault);
    ShowModal(f);
    return 0;
  });
  SetMousePointer(vbDefault);
  delete f.data();
}
