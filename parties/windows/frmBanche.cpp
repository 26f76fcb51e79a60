#include "parties/windows/frmBanche.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/db/Pool.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kNuovaBanca = QStringLiteral("Nuova Banca");

MaskEdBox* casella(QWidget* parent, const char* name, const QString& mask, const QString& tip = QString()) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  if (!mask.isEmpty()) Maschera(b, mask);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

QString lettere(int n) { return QStringLiteral(">") + QString(n, QLatin1Char('&')); }

}  // namespace

frmBanche::frmBanche(QWidget* parent) : QDialog(parent), elenco_(ElencoDelPaese(CodIso)), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmBanche"));
  setWindowTitle(QStringLiteral("Banche"));
  setMinimumSize(12540 / 15, 7500 / 15);
  const bool italy = elenco_.codiceBanca == QLatin1String("ABI");
  auto* top = new QVBoxLayout(this);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* b = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, kNuovaBanca, kNuovaBanca)->SetToolTipText(QStringLiteral("Crea"));
  b->Add(1, QStringLiteral("Cancella"));
  b->Add(2, QStringLiteral("Stampa"));
  b->Add(3, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, &frmBanche::ToolClick);

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  auto* list = new QWidget(SSTab1);
  auto* card = new QWidget(SSTab1);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(card, QStringLiteral("Scheda"));
  top->addWidget(SSTab1, 1);

  auto* lv = new QVBoxLayout(list);
  auto* searches = new QHBoxLayout;
  MaskEdBox1 = casella(list, "MaskEdBox1", lettere(50), QStringLiteral("Ricerca per Nominativo"));
  MaskEdBox13 = casella(list, "MaskEdBox13", lettere(50), QStringLiteral("Ricerca per Sportello"));
  MaskEdBox2 = casella(list, "MaskEdBox2", italy ? QStringLiteral("#####") : QStringLiteral(">&&&&&&&&&"),
                       italy ? QStringLiteral("Ricerca per ABI") : QStringLiteral("Ricerca per RN"));
  MaskEdBox3 = casella(list, "MaskEdBox3", italy ? QStringLiteral("#####") : QStringLiteral(">&&&&&&&&&&&"),
                       italy ? QStringLiteral("Ricerca per CAB") : QStringLiteral("Ricerca per SWIFT"));
  searches->addWidget(MaskEdBox1, 4);
  searches->addWidget(MaskEdBox2, 1);
  searches->addWidget(MaskEdBox3, 1);
  searches->addWidget(MaskEdBox13, 3);
  lv->addLayout(searches);
  dat_ = new DataControl(list, QStringLiteral("DatBanc"));
  GridBanc = new DataGrid(list, QStringLiteral("GridBanc"));
  GridBanc->SetColumns({GridColumn::Of(QStringLiteral("Nominativo"), QStringLiteral("BANCA"), 3600),
                        GridColumn::Of(italy ? QStringLiteral("A b i") : QStringLiteral("R N"), elenco_.codiceBanca, italy ? 800 : 1200),
                        GridColumn::Of(italy ? QStringLiteral("C a b") : QStringLiteral("S W I F T"), elenco_.codiceSportello,
                                       italy ? 800 : 1200),
                        GridColumn::Of(QStringLiteral("Sportello"), QStringLiteral("SPORTELLO"), 3000),
                        GridColumn::Of(QStringLiteral("Città"), QStringLiteral("CITTA"), 2000),
                        GridColumn::Of(QStringLiteral("Cap"), QStringLiteral("CAP"), 700),
                        GridColumn::Of(QStringLiteral("Prov."), QStringLiteral("PV"), 500)});
  GridBanc->SetDataSource(dat_);
  lv->addWidget(GridBanc, 1);
  lv->addWidget(dat_);
  scheda_ = SchedaElenco(dat_);
  for (MaskEdBox* s : {MaskEdBox1, MaskEdBox13, MaskEdBox2, MaskEdBox3}) s->installEventFilter(this);
  GridBanc->viewport()->installEventFilter(this);
  connect(GridBanc, &QAbstractItemView::doubleClicked, this, [this] {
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
  name_ = casella(card, "MaskEdBox4", lettere(60));
  MaskEdBox5 = casella(card, "MaskEdBox5", QString());
  MaskEdBox6 = casella(card, "MaskEdBox6", QStringLiteral("#####"));
  MaskEdBox7 = casella(card, "MaskEdBox7", QString());
  MaskEdBox8 = casella(card, "MaskEdBox8", QStringLiteral(">&&"));
  abi_ = casella(card, "MaskEdBox9", italy ? QStringLiteral("#####") : QStringLiteral(">&&&&&&&&&"));
  cab_ = casella(card, "MaskEdBox10", italy ? QStringLiteral("#####") : QStringLiteral(">&&&&&&&&&&&"));
  MaskEdBox11 = casella(card, "MaskEdBox11", QString());
  const struct {
    const char* label;
    MaskEdBox* field;
    QString column;
  } rows[] = {{"Nominativo", name_, QStringLiteral("BANCA")},
              {"Indirizzo", MaskEdBox5, QStringLiteral("INDIRIZZO")},
              {"Cap", MaskEdBox6, QStringLiteral("CAP")},
              {"Città", MaskEdBox7, QStringLiteral("CITTA")},
              {"Prov.", MaskEdBox8, QStringLiteral("PV")},
              {italy ? "A b i" : "R N", abi_, elenco_.codiceBanca},
              {italy ? "C a b" : "S W I F T", cab_, elenco_.codiceSportello},
              {"Sportello", MaskEdBox11, QStringLiteral("SPORTELLO")}};
  int row = 0;
  for (const auto& r : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(r.label), card), row, 0);
    g->addWidget(r.field, row++, 1);
    r.field->SetDataSource(dat_, r.column);
    r.field->installEventFilter(this);
  }
  g->setRowStretch(row, 1);
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmBanche::SSTab1_Click);
  SSTab1->tabBar()->installEventFilter(this);
}

frmBanche::~frmBanche() { scheda_.Rilascia(); }

Tool* frmBanche::Strumento(const char* name) const {
  return ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QString::fromLatin1(name));
}

void frmBanche::HideRecordTab() { SSTab1->SetTabVisible(1, false); }

void frmBanche::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (Manutenzione()) return;
  for (const char* t : {"Cancella", "Stampa", "Uscita"}) Strumento(t)->SetVisible(false);
  Tool* first = Strumento("Nuova Banca");
  first->SetToolTipText(QString());
  first->SetCaption(DizionMsg(953));
  if (Zero()) {
    QStringList l = EmptyTexts(10);
    l[0] = QStringLiteral("Nuova Banca,Select");
    int set = 0;
    ActBarIco(*ActiveBarPrc, QString(), l, set);
  }
  MaskEdBox1->setFocus();
}

// ---- Searches ---------------------------------------------------------------------------------

void frmBanche::AttivaSql() {
  if (SSTab1->currentIndex() != 0) return;
  ErrSection s(QStringLiteral("Sect. AttivaSql()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    VrfApici(*MaskEdBox1);
    VrfApici(*MaskEdBox13);
    QStringList conditions;
    QVariantList params;
    const QString name = MaskEdBox1->text().trimmed(), branch = MaskEdBox13->text().trimmed();
    const QString bank = MaskEdBox2->ClipText().trimmed(), counter = MaskEdBox3->ClipText().trimmed();
    if (!name.isEmpty()) conditions << ComeNome(QStringLiteral("BANCA"), name, params);
    if (!branch.isEmpty()) conditions << ComeNome(QStringLiteral("SPORTELLO"), branch, params);
    if (!bank.isEmpty()) {
      params << bank;
      conditions << db::SafeColumn(elenco_.codiceBanca) + QStringLiteral(" = $%1").arg(params.size());
    }
    if (!counter.isEmpty()) {
      params << counter;
      conditions << db::SafeColumn(elenco_.codiceSportello) + QStringLiteral(" = $%1").arg(params.size());
    }
    QString sql = QStringLiteral("SELECT * FROM ") + db::SafeName(elenco_.tabella);
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY BANCA, %1, %2").arg(db::SafeColumn(elenco_.codiceBanca), db::SafeColumn(elenco_.codiceSportello));
    if (conditions.isEmpty()) sql += QStringLiteral(" LIMIT %1").arg(CnfFastExe ? 0 : 17);
    QString none;
    QueryDB2(dat_, QString(), sql, none, params);
    return 0;
  });
}

// ---- Tools ------------------------------------------------------------------------------------

void frmBanche::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (tool->Id() == 0) {
    if (tool->Caption() == kNuovaBanca)
      NuovaBanca();
    else
      conferma();
  } else if (name == QLatin1String("Cancella")) {
    Cancella();
  } else if (name == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (name == QLatin1String("Uscita")) {
    SetMousePointer(vbDefault);
    reject();
  }
}

void frmBanche::conferma() {
  if (SchedaAperta()) return;
  accept();
}

int frmBanche::NuovaBanca() {
  if (!Manutenzione() || SchedaAperta()) return -1;
  ErrSection s(QStringLiteral("Sect. NuovaBanca()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = db::Acquire(dat_->ConnectionString());
    const QVariant sqz = ::NuovaBanca(*cn, elenco_);
    // The row the insert gave, and no other workstation's.
    QString sql = QStringLiteral("SELECT * FROM ") + db::SafeName(elenco_.tabella) + QStringLiteral(" WHERE SQZ = $1"), none;
    if (QueryDB2(dat_, QString(), sql, none, {sqz}) != 0) return -1;
    if (!dat_->Recordset() || dat_->Recordset()->RecordCount() == 0) return -1;
    if (!apriScheda(true)) return -1;
    {
      QSignalBlocker quiet(SSTab1);
      SSTab1->setCurrentIndex(1);
    }
    name_->setFocus();
    name_->setSelection(0, 60);
    return 0;
  });
}

int frmBanche::Cancella() {
  if (!Manutenzione() || SchedaAperta()) return -1;
  const auto& rs = dat_->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  const bool all = MsgBox(DizionMsg(496), vbYesNo | vbQuestion, kMorvo) == vbYes;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = db::Acquire(dat_->ConnectionString());
    CancellaBanca(*cn, elenco_, rs->Value(QStringLiteral("SQZ")), rs->Value(elenco_.codiceBanca).toString(), all);
    dat_->Refresh();
    const auto& after = dat_->Recordset();
    if (after && after->RecordCount() > 0) after->MoveFirst();
    return 0;
  });
}

// ---- Record ---------------------------------------------------------------------------------------

void frmBanche::strumenti(bool record) {
  for (const char* t : {"Nuova Banca", "Cancella", "Stampa"}) Strumento(t)->SetEnabled(!record || !Manutenzione());
}

void frmBanche::SSTab1_Click(int tab) {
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

bool frmBanche::apriScheda(bool nuovo) {
  if (SchedaAperta()) return true;
  if (scheda_.Apri(elenco_.tabella, QStringLiteral("SQZ"), nuovo) != 0) return false;
  strumenti(true);
  return true;
}

bool frmBanche::chiudiScheda() {
  if (!SchedaAperta()) return true;
  if (scheda_.Chiudi() != 0) return false;
  strumenti(false);
  return true;
}

// ---- Events ---------------------------------------------------------------------------------------

bool frmBanche::eventFilter(QObject* o, QEvent* e) {
  if (o == SSTab1->tabBar()) {
    if (e->type() == QEvent::MouseButtonPress) VrfSSTab(QApplication::focusWidget(), SSTab1);
    return false;
  }
  if (o == GridBanc->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(dat_, shift, button);
      return true;
    }
    return false;
  }
  if (e->type() != QEvent::FocusOut) return false;
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (box == MaskEdBox1 || box == MaskEdBox13 || box == MaskEdBox2 || box == MaskEdBox3) {
    if (box->DataChanged() || box->isModified()) {
      box->setModified(false);
      box->SetDataChanged(false);
      AttivaSql();
    }
    return false;
  }
  if (box && SchedaAperta()) {
    QPointer<MaskEdBox> w(box);
    QMetaObject::invokeMethod(
        this,
        [this, w] {
          if (!w || !SchedaAperta()) return;
          RegistraCampo(dat_, w);
          VrfSSTab0(2, SSTab1, w);
        },
        Qt::QueuedConnection);
  }
  return false;
}

void frmBanche::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      if (SSTab1->currentIndex() == 1) {
        if (SSTab1->isTabEnabled(0)) SSTab1->setCurrentIndex(0);
      } else {
        reject();
      }
      return;
    case Qt::Key_F2:
      if (Strumento("Nuova Banca")->Caption() == DizionMsg(953)) conferma();
      return;
    default: QDialog::keyPressEvent(e);
  }
}

void frmBanche::done(int r) {
  if (SchedaAperta() && !chiudiScheda()) scheda_.Rilascia();
  QDialog::done(r);
}

void VisBanche(frmBanche* frm) {
  // The opener's maintenance mode writes nothing back.
  db::Recordset none;
  SeekBanche(frm, QStringLiteral("0"), QString(), none, QString(), QString(), QString());
}
