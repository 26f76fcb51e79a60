#include "articles/windows/frmVarieCosti.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "articles/engine/MdVarieCosti.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {

constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");
const QString kImporti = QStringLiteral("#,##0.00");

QString testoScheda() { return TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda; }

MaskEdBox* box(QWidget* parent, const char* name, int chars, const QString& mask = QString()) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  if (!mask.isEmpty()) b->SetMask(mask);
  if (chars > 0) b->setMaxLength(chars);
  return b;
}

// The header of the job order in the job-order window, on the job order's row.
db::Recordset& testaCommessa(long numeroDoc) {
  QWidget* w = CollForm.Item(QStringLiteral("Tremila"));
  auto* dc = w->findChild<DataControl*>(QStringLiteral("DatMov"));
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen())
    throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("frmVarieCosti"), ErrorText(ERR_ITEM_NOT_FOUND) + QStringLiteral(" (DatMov)"));
  db::Recordset& rs = *dc->Recordset();
  // The total goes to the job order the costs are of, never to another one.
  if (rs.Eof() || rs.Bof() || rs.Value(QStringLiteral("NUMERO_DOC")).toLongLong() != numeroDoc)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("frmVarieCosti"), ErrorText(ERR_NO_CURRENT_RECORD));
  return rs;
}

}  // namespace

frmVarieCosti::frmVarieCosti(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVarieCosti"));
  setModal(true);
  setMinimumSize(9800 / kTwips, 5200 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Crea"))->SetToolTipText(QStringLiteral("Crea (F4)"));
  b->Add(1, QStringLiteral("Cancella"))->SetToolTipText(QStringLiteral("Cancella (F5)"));
  b->Add(2, QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa (F8)"));
  b->Add(3, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita e ricalcolo totale costi (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Crea"))
      Crea();
    else if (t->Name() == QLatin1String("Cancella"))
      Cancella();
    else if (t->Name() == QLatin1String("Stampa"))
      Stampa();
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
  });

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  auto* list = new QWidget(SSTab1);
  auto* card = new QWidget(SSTab1);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(card, testoScheda());
  top->addWidget(SSTab1, 1);

  auto* lv = new QVBoxLayout(list);
  DatCV = new DataControl(list, QStringLiteral("DatCV"));
  GridCV = new DataGrid(list, QStringLiteral("GridCV"));
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 4200),
                           GridColumn::Of(QStringLiteral("U.M."), QStringLiteral("UNITA_MIS1"), 700),
                           GridColumn::Of(QStringLiteral("Quantità"), QStringLiteral("QUANTITA"), 1200),
                           GridColumn::Of(QStringLiteral("Totale Unit."), QStringLiteral("PREZZ_ACQU"), 1300),
                           GridColumn::Of(QStringLiteral("Totale"), QStringLiteral("PREZZ_VEND"), 1400)};
  for (int i = 2; i < cols.size(); ++i) {
    cols[i].NumberFormat = kImporti;
    cols[i].Alignment = dbgRight;
  }
  GridCV->SetColumns(cols);
  GridCV->SetDataSource(DatCV);
  lv->addWidget(GridCV, 1);
  lv->addWidget(DatCV);
  connect(GridCV, &QTableView::doubleClicked, this, [this] {
    if (SSTab1->TabVisible(1) && elenco() && elenco()->RecordCount() > 0) SSTab1->setCurrentIndex(1);
  });
  GridCV->viewport()->installEventFilter(this);

  auto* g = new QGridLayout(card);
  MaskEdBox3 = box(card, "MaskEdBox3", 50, QStringLiteral(">"));
  MaskEdBox4 = box(card, "MaskEdBox4", 4, QStringLiteral(">"));
  MaskEdBox1 = box(card, "MaskEdBox1", 20);
  MaskEdBox2 = box(card, "MaskEdBox2", 20);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  Text1->SetLocked(true);
  Text1->setAlignment(Qt::AlignRight);
  MaskEdBox1->setAlignment(Qt::AlignRight);
  MaskEdBox2->setAlignment(Qt::AlignRight);
  const struct {
    QWidget* w;
    const char* label;
  } rows[] = {{MaskEdBox3, "Descrizione"}, {MaskEdBox4, "U.M."}, {MaskEdBox1, "Quantità"},
              {MaskEdBox2, "Totale Unitario"}, {Text1, "Totale"}};
  int r = 0;
  for (const auto& row : rows) {
    auto* l = new QLabel(QString::fromUtf8(row.label), card);
    l->setObjectName(QStringLiteral("Label%1").arg(r + 1));
    g->addWidget(l, r, 0);
    g->addWidget(row.w, r++, 1);
  }
  g->setColumnStretch(1, 1);
  g->setRowStretch(r, 1);
  MaskEdBox3->SetDataSource(DatCV, QStringLiteral("DESCRIZION"));
  MaskEdBox4->SetDataSource(DatCV, QStringLiteral("UNITA_MIS1"));
  MaskEdBox1->SetDataSource(DatCV, QStringLiteral("QUANTITA"));
  MaskEdBox2->SetDataSource(DatCV, QStringLiteral("PREZZ_ACQU"));

  connect(SSTab1, &QTabWidget::currentChanged, this, &frmVarieCosti::SSTab1_Click);
  SSTab1->tabBar()->installEventFilter(this);
  connect(DatCV, &DataControl::MoveComplete, this, &frmVarieCosti::listaMossa);
  connect(DatCV, &DataControl::Error, this, [](int number, const QString& text) {
    if (number != 383) VisErrDati(number, text);
  });

  // The window sees the keys before its controls.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  if (Zero()) {
    QStringList l{QStringLiteral("Crea,New"), QStringLiteral("Cancella,Delete"), QStringLiteral("Stampa,Print"),
                  QStringLiteral("Uscita,Exit")};
    int set = 0;
    ActBarIco(*ActiveBar21, QString(), l, set);
  }
  DizionForm(0, QStringLiteral("frmVarieCosti"), this, QString());
}

frmVarieCosti::~frmVarieCosti() {
  if (lock_) {
    QString none;
    SBlockRdAdoTB(lockConn_, DatCV, savedSql_, lock_, none, QVariant());
  }
}

db::Recordset* frmVarieCosti::elenco() const { return DatCV->Recordset().get(); }

Tool* frmVarieCosti::ToolNamed(const QString& name) const { return ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(name); }

void frmVarieCosti::SetSolaLettura() {
  solaLettura_ = true;
  ToolNamed(QStringLiteral("Crea"))->SetEnabled(false);
  ToolNamed(QStringLiteral("Cancella"))->SetEnabled(false);
  SSTab1->SetTabVisible(1, false);
}

void frmVarieCosti::strumentiElenco(bool on) {
  ToolNamed(QStringLiteral("Crea"))->SetEnabled(on && !solaLettura_);
  ToolNamed(QStringLiteral("Cancella"))->SetEnabled(on && !solaLettura_);
  ToolNamed(QStringLiteral("Stampa"))->SetEnabled(on);
}

void frmVarieCosti::listaMossa(int reason) {
  AdoNumRec(DatCV, reason);
  mostraTotale();
}

void frmVarieCosti::mostraTotale() {
  db::Recordset* rs = elenco();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) {
    Text1->ShowValue(QVariant());
    return;
  }
  const QVariant v = rs->Value(QStringLiteral("PREZZ_VEND"));
  Text1->ShowValue(v.isNull() ? QVariant() : QVariant(Format(v, kImporti)));
}

// ---- Tools ---------------------------------------------------------------------

int frmVarieCosti::Crea() {
  if (!ToolNamed(QStringLiteral("Crea"))->Enabled()) return -1;
  ErrSection s(QStringLiteral("Sect. Crea()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    long sqz = 0;
    sqz = CreaCostoVario(*Catalogo::Commesse().connessione(), ContestoDaGlobali(), Anno, NumeroDoc);
    db::Recordset* rs = elenco();
    rs->Requery();
    if (rs->RecordCount() > 0) rs->MoveFirst();
    rs->Find(QStringLiteral("SQZ = %1").arg(sqz));
    if (rs->Eof()) return -1;
    SSTab1->setCurrentIndex(1);
    if (!schedaAperta_) return -1;
    // Back from the card, the list finds the new row by its key.
    savedPos_ = QVariant();
    MaskEdBox3->setFocus();
    MaskEdBox3->setSelection(0, 50);
    return 0;
  });
}

int frmVarieCosti::Cancella() {
  if (!ToolNamed(QStringLiteral("Cancella"))->Enabled()) return -1;
  db::Recordset* rs = elenco();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const long sqz = long(rs->Value(QStringLiteral("SQZ")).toLongLong());
    int result = 0;
    try {
      CancellaCostoVario(*Catalogo::Commesse().connessione(), Anno, sqz);
    } catch (const MorvoError& e) {
      // Rolled back; a row another workstation holds names it.
      VisErrSect(e, QStringLiteral("Sect. Cancella()"));
      result = -1;
    }
    rs->Requery();
    savedPos_ = QVariant();
    if (rs->RecordCount() > 0) {
      if (!CnfFastExe) rs->MoveLast();
      if (!rs->Eof() && !rs->Bof()) savedPos_ = rs->Bookmark();
    }
    return result;
  });
}

void frmVarieCosti::Stampa() {
  if (!ToolNamed(QStringLiteral("Stampa"))->Enabled()) return;
  // The year entry points the definition's table to the job order's year.
  SvuotaRichiesta();
  StmpTab[0] = Anno;
  StmpTab[1] = QStringLiteral("COMMESSE+tbCostiVari+tbCostiVari");
  QString selection = QStringLiteral("{tbCostiVari.NUMERO_DOC} = %1").arg(NumeroDoc);
  int mode = 0;
  StampRpt(-1, mode, 0, PathStampe + QStringLiteral("CommCostiVari.rpt"), FonteStampa(), StmpTab, StmpFrm, selection,
           StmpOrd, StmpPar);
}

void frmVarieCosti::Uscita() { reject(); }

// ---- The card ------------------------------------------------------------------------

void frmVarieCosti::SSTab1_Click(int tab) {
  if (tab == 1) {
    if (!apriScheda()) {
      QSignalBlocker block(SSTab1);
      SSTab1->setCurrentIndex(0);
    }
  } else if (!chiudiScheda()) {
    QSignalBlocker block(SSTab1);
    SSTab1->setCurrentIndex(1);
  }
}

bool frmVarieCosti::apriScheda() {
  if (schedaAperta_) return true;
  if (solaLettura_) return false;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
           db::Recordset* rs = elenco();
           if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return -1;
           savedPos_ = rs->Bookmark();
           const CondizioneSql sql = SqlCostoVario(Anno, long(rs->Value(QStringLiteral("SQZ")).toLongLong()));
           savedSql_ = {};
           // The row is this window's while the card shows it.
           if (BlockRdAdoTB(lockConn_, DatCV, savedSql_, sql, lock_, QVariant()) != 0) {
             savedSql_ = {};
             return -1;
           }
           schedaAperta_ = true;
           strumentiElenco(false);
           mostraTotale();
           return 0;
         }) == 0;
}

bool frmVarieCosti::chiudiScheda() {
  if (!schedaAperta_) return true;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
           // A number still being typed counts.
           QWidget* f = QApplication::focusWidget();
           if (f == MaskEdBox1 || f == MaskEdBox2) totaleRiga(static_cast<MaskEdBox*>(f));
           DatCV->CommitBound();
           QString key = savedPos_.isNull() ? QStringLiteral("SQZ") : QString();
           if (SBlockRdAdoTB(lockConn_, DatCV, savedSql_, lock_, key, savedPos_) != 0) return -1;
           schedaAperta_ = false;
           savedSql_ = {};
           strumentiElenco(true);
           SSTab1->SetTabCaption(1, testoScheda());
           return 0;
         }) == 0;
}

void frmVarieCosti::totaleRiga(MaskEdBox* b) {
  if (!schedaAperta_) return;
  db::Recordset* rs = elenco();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return;
  ErrSection s(QStringLiteral("Sect. ") + b->objectName() + QStringLiteral("_LostFocus()"));
  s.run([&] {
    if (VrfNum(*b, QVariant(0)) != 0) {
      // A text that is no number counts as 0.
      rs->SetValue(b->DataField(), 0.0);
      b->SetDataChanged(false);
    }
    DatCV->CommitBound();
    const double q = rs->Value(QStringLiteral("QUANTITA")).toDouble();
    const double p = rs->Value(QStringLiteral("PREZZ_ACQU")).toDouble();
    rs->SetValue(QStringLiteral("PREZZ_VEND"), p * q);
    mostraTotale();
    return 0;
  });
}

// ---- Closing ---------------------------------------------------------------------------

void frmVarieCosti::chiusura() {
  if (chiusa_) return;
  if (SSTab1->TabVisible(1)) {
    ErrSection s(QStringLiteral("Sect. Form_Unload()"));
    s.run([&] {
      // The job order's total from the table: the rows of every workstation.
      const double sum = TotaleCostiVari(*Catalogo::Commesse().connessione(), Anno, NumeroDoc);
      db::Recordset& head = testaCommessa(NumeroDoc);
      if (head.Value(QStringLiteral("COSTIVARI")).toDouble() > 0 &&
          MsgBox(DizionMsg(684), vbYesNo | vbQuestion, kMorvo) == vbNo)
        return 0;
      // The job-order window saves its header itself.
      head.SetValue(QStringLiteral("COSTIVARI"), sum);
      return 0;
    });
  }
  if (lock_) {
    QString none;
    SBlockRdAdoTB(lockConn_, DatCV, savedSql_, lock_, none, QVariant());
  }
  chiusa_ = true;
}

bool frmVarieCosti::chiudibile() {
  if (chiusa_) return true;
  if (schedaAperta_) {
    SSTab1->setCurrentIndex(0);
    // The row could not be saved: the card stays with what was typed.
    if (schedaAperta_) return false;
  }
  chiusura();
  return true;
}

void frmVarieCosti::closeEvent(QCloseEvent* e) {
  if (!chiudibile()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void frmVarieCosti::reject() {
  if (chiudibile()) QDialog::reject();
}

// ---- Events --------------------------------------------------------------------------

void frmVarieCosti::keyPressEvent(QKeyEvent* e) {
  const bool card = SSTab1->currentIndex() == 1;
  switch (e->key()) {
    case Qt::Key_Escape:
      if (!card)
        reject();
      else if (SSTab1->TabEnabled(0))
        SSTab1->setCurrentIndex(0);
      return;
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F8:
      if (card) {
        if (SSTab1->TabEnabled(0)) SSTab1->setCurrentIndex(0);
        return;
      }
      if (e->key() == Qt::Key_F4)
        Crea();
      else if (e->key() == Qt::Key_F5)
        Cancella();
      else
        Stampa();
      return;
    case Qt::Key_F3:
      if (!card && SSTab1->TabVisible(1)) SSTab1->setCurrentIndex(1);
      return;
    default:
      if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return;
      QDialog::keyPressEvent(e);
  }
}

bool frmVarieCosti::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && o != this && o->isWidgetType() && isAncestorOf(static_cast<QWidget*>(o))) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Escape || (key >= Qt::Key_F1 && key <= Qt::Key_F12)) {
      keyPressEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
  }
  if (o == SSTab1->tabBar()) {
    if (e->type() == QEvent::MouseButtonPress) VrfSSTab(QApplication::focusWidget(), SSTab1);
    return false;
  }
  if (o == GridCV->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(DatCV, shift, button);
      return true;
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut && schedaAperta_) {
    if (o == MaskEdBox1 || o == MaskEdBox2) {
      totaleRiga(static_cast<MaskEdBox*>(o));
      VrfSSTab0(2, SSTab1, static_cast<QWidget*>(o));
    } else if (o == MaskEdBox3 || o == MaskEdBox4) {
      VrfSSTab0(2, SSTab1, static_cast<QWidget*>(o));
    }
  }
  return false;
}

// ---- Opening ---------------------------------------------------------------------------

namespace {

// Whether the job order is fulfilled: as the job-order window shows it, or as its
// table holds it when that window shows another one.
bool commessaEvasa(const QString& anno, long numeroDoc) {
  if (QWidget* w = CollForm.Find(QStringLiteral("Tremila")))
    if (auto* dc = w->findChild<DataControl*>(QStringLiteral("DatMov")); dc && dc->Recordset() && dc->Recordset()->IsOpen()) {
      db::Recordset& rs = *dc->Recordset();
      if (!rs.Eof() && !rs.Bof() && rs.Value(QStringLiteral("NUMERO_DOC")).toLongLong() == numeroDoc)
        return rs.Value(QStringLiteral("RUNDOC")).toInt() != 0;
    }
  return CommessaEvasa(*Catalogo::Commesse().connessione(), anno, numeroDoc);
}

}  // namespace

int VisVarieCosti(QWidget* sheet, const QString& annoText, long numeroDoc, bool editable) {
  auto* w = new frmVarieCosti;
  ErrSection s(QStringLiteral("Sect. VisVarieCosti()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->Anno = annoText.trimmed().right(2);
    w->NumeroDoc = numeroDoc;
    w->setWindowTitle(DizionMsg(1384));
    const CondizioneSql costi = CostiVariCommessa(w->Anno, numeroDoc);
    QString path = Catalogo::Commesse().percorso(), sql = costi.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // The window is this opener's to unload: the opening hands the rows over only.
    if (ApriDBAdo(nullptr, w->DatCV, path, sql, cn, rs, costi.params) != 0) return -1;
    w->DatCV->SetRecordset(rs);
    if (!editable || commessaEvasa(w->Anno, numeroDoc)) w->SetSolaLettura();
    SetMousePointer(vbDefault);
    ShowModal(w);
    if (sheet && !sheet->windowTitle().endsWith(QLatin1String("+++")))
      sheet->setWindowTitle(sheet->windowTitle() + QStringLiteral(" +++"));
    return 0;
  });
  delete w;
  return r;
}
