#include "parties/windows/frmAComun.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/engine/MdBanche.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

MaskEdBox* casella(QWidget* parent, const char* name, const QString& mask, const QString& tip = QString()) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  Maschera(b, mask);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

QString lettere(int n) { return QStringLiteral(">") + QString(n, QLatin1Char('&')); }

}  // namespace

frmAComun::frmAComun(QWidget* parent) : QDialog(parent), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmAComun"));
  setWindowTitle(QStringLiteral("Comuni"));
  setMinimumSize(640, 420);
  auto* top = new QVBoxLayout(this);
  bar_ = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* b = bar_->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Nuovo"))->SetToolTipText(QStringLiteral("Crea"));
  b->Add(1, QStringLiteral("Cancella"));
  b->Add(2, QStringLiteral("Stampa"));
  b->Add(3, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(bar_->ToolBarOf(QStringLiteral("Principale"), this));
  connect(bar_, &ActiveBar::ToolClick, this, &frmAComun::ToolClick);

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  auto* list = new QWidget(SSTab1);
  auto* card = new QWidget(SSTab1);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(card, QStringLiteral("Scheda"));
  top->addWidget(SSTab1, 1);

  auto* lv = new QVBoxLayout(list);
  auto* searches = new QHBoxLayout;
  town_ = casella(list, "MaskEdBox1", lettere(35), QStringLiteral("Ricerca per ..."));
  cap_ = casella(list, "MaskEdBox7", lettere(6), QStringLiteral("Ricerca per ..."));
  searches->addWidget(town_, 3);
  searches->addWidget(cap_, 1);
  searches->addStretch(1);
  lv->addLayout(searches);
  dat_ = new DataControl(list, QStringLiteral("DatCom"));
  grid_ = new DataGrid(list, QStringLiteral("GridCom"));
  grid_->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 700),
                     GridColumn::Of(QStringLiteral("Comune"), QStringLiteral("COMUNE"), 3800),
                     GridColumn::Of(QStringLiteral("Cap"), QStringLiteral("CAP"), 800),
                     GridColumn::Of(QStringLiteral("Prov."), QStringLiteral("PROVINCIA"), 600)});
  grid_->SetDataSource(dat_);
  lv->addWidget(grid_, 1);
  lv->addWidget(dat_);
  scheda_ = SchedaElenco(dat_);
  for (MaskEdBox* s : {town_, cap_}) {
    s->installEventFilter(this);
    connect(s, &QLineEdit::textEdited, this, [this, s] {
      if (!CnfRicTab) Ricerca(s);
    });
  }
  grid_->viewport()->installEventFilter(this);
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
    if (!SSTab1->TabVisible(1))
      conferma();
    else if (dat_->Recordset() && dat_->Recordset()->RecordCount() > 0)
      SSTab1->setCurrentIndex(1);
  });
  connect(dat_, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(dat_, reason);
    VrfSSTab0(1, SSTab1, nullptr);
  });
  connect(dat_, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) MsgBox(QStringLiteral("[Error] %1 - %2").arg(n).arg(text), vbOKOnly, kMorvo);
  });

  auto* g = new QGridLayout(card);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  Text1->SetLocked(true);
  MaskEdBox2 = casella(card, "MaskEdBox2", lettere(35));
  MaskEdBox4 = casella(card, "MaskEdBox4", lettere(6));
  MaskEdBox5 = casella(card, "MaskEdBox5", QStringLiteral(">&&&&"));
  MaskEdBox3 = casella(card, "MaskEdBox3", lettere(25));
  MaskEdBox6 = casella(card, "MaskEdBox6", QStringLiteral("#####"));
  const struct {
    const char* label;
    QWidget* field;
    const char* column;
  } rows[] = {{"Cod.", Text1, "CODICE"},         {"Comune", MaskEdBox2, "COMUNE"},   {"CAP", MaskEdBox4, "CAP"},
              {"Provincia", MaskEdBox5, "PROVINCIA"}, {"Regione", MaskEdBox3, "REGIONE"}, {"Pref. Teleselettivo", MaskEdBox6, "PREFTEL"}};
  int row = 0;
  for (const auto& r : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(r.label), card), row, 0);
    g->addWidget(r.field, row++, 1);
    dynamic_cast<BoundControl*>(r.field)->SetDataSource(dat_, QLatin1String(r.column));
    r.field->installEventFilter(this);
  }
  g->setRowStretch(row, 1);
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmAComun::SSTab1_Click);
  SSTab1->tabBar()->installEventFilter(this);
}

frmAComun::~frmAComun() { scheda_.Rilascia(); }

Tool* frmAComun::Strumento(const char* name) const {
  return bar_->Bands(QStringLiteral("Principale"))->Tools(QString::fromLatin1(name));
}

void frmAComun::HideRecordTab() { SSTab1->SetTabVisible(1, false); }

void frmAComun::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  town_->setFocus();
  if (!Manutenzione()) Strumento("Cancella")->SetVisible(false);
}

// ---- Searches --------------------------------------------------------------------------

void frmAComun::Ricerca(MaskEdBox* box) {
  if (SSTab1->currentIndex() != 0 || StrAdo0.isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. Ricerca()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The apostrophes as names keep them, the user typing on where the cursor was.
    const int at = box->cursorPosition();
    VrfApici(*box);
    box->setCursorPosition(at);
    const QString column = box == cap_ ? QStringLiteral("CAP") : QStringLiteral("COMUNE");
    const QString text = box->text().trimmed();
    QVariantList params;
    QString sql = QStringLiteral("SELECT ") + StrAdo0 + QStringLiteral(" FROM tbComuni");
    if (!text.isEmpty())
      sql += QStringLiteral(" WHERE ") + ComeNome(column, text, params) + QStringLiteral(" ORDER BY ") + column;
    else
      sql += QStringLiteral(" ORDER BY ") + column + QStringLiteral(" LIMIT %1").arg(CnfFastExe ? 0 : 22);
    QString none;
    QueryDB2(dat_, QString(), sql, none, params);
    return 0;
  });
}

// ---- Tools -------------------------------------------------------------------------------

void frmAComun::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (tool->Id() == 0) {
    // The first tool confirms a pick, or adds a town in the maintenance.
    if (tool->ToolTipText().isEmpty())
      conferma();
    else
      Nuovo();
  } else if (name == QLatin1String("Cancella")) {
    Cancella();
  } else if (name == QLatin1String("Stampa")) {
    Stampa();
  } else if (name == QLatin1String("Uscita")) {
    SetMousePointer(vbDefault);
    reject();
  }
}

void frmAComun::conferma() {
  if (SchedaAperta()) return;
  accept();
}

int frmAComun::Nuovo() {
  if (!Manutenzione() || SchedaAperta()) return -1;
  ErrSection s(QStringLiteral("Sect. Nuovo()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = db::Acquire(dat_->ConnectionString());
    const QVariant code = NuovoComune(*cn);
    // The list shows the new town alone: the row the insert gave, no other.
    QString sql = QStringLiteral("SELECT ") + StrAdo0 + QStringLiteral(" FROM tbComuni WHERE CODICE = $1"), none;
    if (QueryDB2(dat_, QString(), sql, none, {code}) != 0) return -1;
    if (!dat_->Recordset() || dat_->Recordset()->RecordCount() == 0) return -1;
    if (!apriScheda(true)) return -1;
    {
      QSignalBlocker quiet(SSTab1);
      SSTab1->setCurrentIndex(1);
    }
    MaskEdBox2->setFocus();
    MaskEdBox2->setSelection(0, 35);
    return 0;
  });
}

void frmAComun::Stampa() {
  if (SchedaAperta()) return;
  int mode = 0;
  QString selection;
  StampRpt(-1, mode, 0, PathStampe + QStringLiteral("Comuni.rpt"), FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
}

int frmAComun::Cancella() {
  if (!Manutenzione() || SchedaAperta()) return -1;
  const auto& rs = dat_->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = db::Acquire(dat_->ConnectionString());
    CancellaRiga(*cn, QStringLiteral("tbComuni"), QStringLiteral("CODICE"), rs->Value(QStringLiteral("CODICE")));
    dat_->Refresh();
    const auto& after = dat_->Recordset();
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

// ---- Record ------------------------------------------------------------------------------

void frmAComun::strumenti(bool record) {
  for (const char* t : {"Nuovo", "Cancella", "Stampa"}) Strumento(t)->SetEnabled(!record);
}

void frmAComun::SSTab1_Click(int tab) {
  if (tab == 1) {
    if (!apriScheda(false)) {
      QSignalBlocker quiet(SSTab1);
      SSTab1->setCurrentIndex(0);
    }
  } else if (!chiudiScheda()) {
    QSignalBlocker quiet(SSTab1);
    SSTab1->setCurrentIndex(1);
  }
}

bool frmAComun::apriScheda(bool nuovo) {
  if (SchedaAperta()) return true;
  if (scheda_.Apri(QStringLiteral("tbComuni"), QStringLiteral("CODICE"), nuovo) != 0) return false;
  strumenti(true);
  return true;
}

bool frmAComun::chiudiScheda() {
  if (!SchedaAperta()) return true;
  if (scheda_.Chiudi() != 0) return false;
  strumenti(false);
  return true;
}

// ---- Events --------------------------------------------------------------------------------

bool frmAComun::eventFilter(QObject* o, QEvent* e) {
  if (o == SSTab1->tabBar()) {
    if (e->type() == QEvent::MouseButtonPress) VrfSSTab(QApplication::focusWidget(), SSTab1);
    return false;
  }
  if (o == grid_->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(dat_, shift, button);
      return true;
    }
    return false;
  }
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (box == town_ || box == cap_) {
    if (e->type() == QEvent::FocusIn && !box->text().trimmed().isEmpty()) {
      QSignalBlocker quiet(box);
      box->clear();
    } else if (e->type() == QEvent::FocusOut && CnfRicTab) {
      Ricerca(box);
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut && SchedaAperta()) {
    // Checked once the focus has moved.
    QPointer<QWidget> w(static_cast<QWidget*>(o));
    QMetaObject::invokeMethod(
        this,
        [this, w] {
          if (!w || !SchedaAperta() || !dat_->Recordset()) return;
          if (w == MaskEdBox2) VrfApici(*MaskEdBox2);
          if (w == MaskEdBox6 && VrfNum(*MaskEdBox6, dat_->Recordset()->Value(QStringLiteral("PREFTEL"))) != 0) {
            MaskEdBox6->setFocus();
            return;
          }
          RegistraCampo(dat_, w);
          VrfSSTab0(2, SSTab1, w);
        },
        Qt::QueuedConnection);
  }
  return false;
}

void frmAComun::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      if (SSTab1->currentIndex() == 1) {
        if (SSTab1->isTabEnabled(0)) SSTab1->setCurrentIndex(0);
      } else {
        reject();
      }
      return;
    case Qt::Key_F2:
      if (Strumento("Nuovo")->Caption() == DizionMsg(953)) conferma();
      return;
    default: QDialog::keyPressEvent(e);
  }
}

void frmAComun::closeEvent(QCloseEvent* e) {
  // A town just made stays open until its name is given a look.
  if (e->spontaneous() && SchedaAperta() && scheda_.Nuovo()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void frmAComun::done(int r) {
  if (SchedaAperta() && !chiudiScheda()) scheda_.Rilascia();
  QDialog::done(r);
}

void VisComuni(frmAComun* frm) {
  QPointer<QDialog> form = frm;
  ErrSection s(QStringLiteral("Sect. VisComuni()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    frm->SetStrAdo0(CampiGrid(frm->GridCom()));
    QString path = PathAltro + QStringLiteral("VARIE.mdf");
    QString sql = QStringLiteral("SELECT ") + frm->StrAdo0 + QStringLiteral(" FROM tbComuni ORDER BY COMUNE LIMIT %1").arg(CnfFastExe ? 0 : 22);
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(frm, frm->DatCom(), path, sql, cn, rs) != 0 || !form) return -1;
    frm->SetTag(QStringLiteral("Comuni"));
    frm->setWindowTitle(DizionMsg(1170));
    DizionForm(0, frm->objectName(), frm, QString());
    InsTextTTT(frm->MaskEdBox1()->toolTip(), frm->MaskEdBox7());
    SetMousePointer(vbDefault);
    ShowModal(frm);
    return 0;
  });
  SetMousePointer(vbDefault);
  pickers::Unload(form);
}
