/*
 * Runs a modal pick list over one data control: Apri turns Tag, Record and the text of the two
 * search boxes into a query, and the grid shows its rows. Typing in a box goes through cerca back
 * to Apri, so a search reopens the list instead of filtering the rows already loaded. Moves and a
 * change of recordset both end in contatore, which rewrites the caption. The window ends through
 * Conferma, which keeps Tag, or through Uscita, which empties it.
 */
#include "lookup/windows/pickers/frmProduz1.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/windows/MdDatCtl.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "lookup/engine/MdListeRT.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
// Twips to a pixel at 96 dpi. The divisions are whole: 1100 gives 73 pixels, 12000 gives 800.
constexpr int kTwips = 15;

// True only with an open recordset standing on a real row; the callers test it before they move or
// confirm.
bool suRiga(const DataControl* dc) {
  const auto& rs = dc->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
}
}  // namespace

frmProduz1::frmProduz1(QWidget* parent) : QDialog(parent), ActiveBar31(this, QStringLiteral("ActiveBar31")) {
  setObjectName(QStringLiteral("frmProduz1"));
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 2, 4, 2);
  Band* band = ActiveBar31.AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(1, QStringLiteral("Conferma"), QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  band->Add(2, QStringLiteral("Su"), QStringLiteral("Su"))->SetToolTipText(QStringLiteral("Su"));
  band->Add(3, QString::fromUtf8("Giù"), QString::fromUtf8("Giù"))->SetToolTipText(QString::fromUtf8("Giù"));
  band->Add(4, QStringLiteral("Uscita"), QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar31.ToolBarOf(QStringLiteral("Principale"), this));
  connect(&ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else if (t->Name() == QLatin1String("Su"))
      Su();
    else if (t->Name() == QString::fromUtf8("Giù"))
      Giu();
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
  });

  auto* boxes = new QHBoxLayout;
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox1->SetMask(QStringLiteral(">") + QString(20, QLatin1Char('&')));
  MaskEdBox1->setToolTip(QStringLiteral("Ricerca per Descrizione"));
  MaskEdBox1->setFixedWidth(3000 / kTwips);
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox2->SetMask(QStringLiteral("######"));
  MaskEdBox2->setToolTip(QStringLiteral("Ricerca per Codice"));
  MaskEdBox2->setFixedWidth(1100 / kTwips);
  boxes->addWidget(MaskEdBox2);
  boxes->addWidget(MaskEdBox1);
  boxes->addStretch(1);
  lay->addLayout(boxes);

  DatXXX = new DataControl(this, QStringLiteral("DatXXX"));
  DatXXX->SetCaption(QStringLiteral("    Record  0 / 0"));
  GridXXX = new DataGrid(this, QStringLiteral("GridXXX"));
  GridXXX->AllowUpdate = false;
  GridXXX->SetDataSource(DatXXX);
  lay->addWidget(GridXXX, 1);
  lay->addWidget(DatXXX);

  connect(DatXXX, &DataControl::MoveComplete, this, [this](int) { contatore(); });
  connect(DatXXX, &DataControl::RecordsetChanged, this, [this] { contatore(); });
  // On an empty list a double click stays silent, while Conferma called directly would show its
  // message.
  connect(GridXXX, &QAbstractItemView::doubleClicked, this, [this] {
    if (suRiga(DatXXX)) Conferma();
  });
  // A search on every change, or with CnfRicTab on when the box is left.
  for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2}) {
    connect(b, &QLineEdit::textEdited, this, [this, b] { cerca(b, false); });
    connect(b, &QLineEdit::editingFinished, this, [this, b] { cerca(b, true); });
  }
  // Must follow the creation of the children: a widget added later would not pass its keys through
  // eventFilter.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  resize(12000 / kTwips, 6000 / kTwips);
}

frmProduz1::~frmProduz1() = default;

// Tag must be set before this call, as it selects the query; the query's catalogue name then
// decides which database is opened. The grid is rebound only on success, but the caption is
// rewritten either way.
bool frmProduz1::Apri() {
  const ListaXXXRT l = ListaElabXXXRT(Tag, Record, {MaskEdBox1->text().trimmed(), MaskEdBox2->ClipText().trimmed()});
  QString path = l.catalogo == QLatin1String("ARTICOLI") ? Catalogo::Articoli().percorso() : Catalogo::Produz().percorso();
  QString sql = l.sql.sql;
  std::shared_ptr<db::Recordset> rs;
  // While the list is being opened, cerca returns at once, so a box signal cannot start a second
  // opening inside the first.
  aprendo_ = true;
  const bool ok = ApriDBAdo(this, DatXXX, path, sql, CnXXX, rs, l.sql.params) == 0;
  aprendo_ = false;
  if (ok) GridXXX->ReBind();
  contatore();
  return ok;
}

void frmProduz1::cerca(MaskEdBox* box, bool uscendo) {
  if (!isVisible() || aprendo_) return;
  // With CnfRicTab on a search runs when the box is left, otherwise at every change.
  if (uscendo != CnfRicTab) return;
  // editingFinished also comes on Enter and on leaving an untouched box. Clearing the modified
  // mark before the search means Enter followed by leaving the box searches once.
  if (uscendo && !box->isModified()) return;
  box->setModified(false);
  ErrSection s(QStringLiteral("Sect. VerSqlMsk()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    Apri();
    return 0;
  });
}

void frmProduz1::contatore() {
  const auto& rs = DatXXX->Recordset();
  int p = 0, n = 0;
  if (rs && rs->IsOpen()) {
    n = rs->RecordCount();
    // The position stays 0 when the cursor is off the rows, and a negative one is shown as 0 too.
    if (n > 0 && !rs->Eof() && !rs->Bof()) p = qMax(0, rs->AbsolutePosition());
  }
  DatXXX->SetCaption(DidascaliaRecord(p, n));
}

void frmProduz1::Conferma() {
  if (!suRiga(DatXXX)) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return;
  }
  confirmed_ = true;
  hide();
  QDialog::done(QDialog::Accepted);
}

// Tag is emptied, so it has to be set again before the next Apri.
void frmProduz1::Uscita() {
  confirmed_ = false;
  Tag.clear();
  QDialog::done(QDialog::Rejected);
}

// Qt sends the title bar's close here as well, so it also counts as leaving without a choice.
void frmProduz1::reject() { Uscita(); }

void frmProduz1::Su() {
  if (!suRiga(DatXXX)) return;
  auto& rs = *DatXXX->Recordset();
  // Positions count from 1, so on row 1 nothing moves and the cursor never steps before the first
  // row from here.
  if (rs.AbsolutePosition() > 1) rs.MovePrevious();
}

void frmProduz1::Giu() {
  if (!suRiga(DatXXX)) return;
  auto& rs = *DatXXX->Recordset();
  if (rs.AbsolutePosition() < rs.RecordCount()) rs.MoveNext();
}

// Sees the keys before the focused child does, so the grid or a box cannot consume F2 or Esc;
// returning true ends their handling.
bool frmProduz1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_F2) {
      Conferma();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      Uscita();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Covers F2 when the dialog itself has the focus, since the filter sits on its children only.
void frmProduz1::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  QDialog::keyPressEvent(e);
}
