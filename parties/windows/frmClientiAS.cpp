#include "parties/windows/frmClientiAS.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/windows/frmAComun.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kSedi = QStringLiteral("Sedi");

MaskEdBox* casella(QWidget* parent, const char* name, const QString& mask = QString()) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  if (!mask.isEmpty()) Maschera(b, mask);
  return b;
}

QString lettere(int n) { return QStringLiteral(">") + QString(n, QLatin1Char('&')); }

// A new site of a party named with the company's default text: its SQZ.
QVariant nuovaSede(db::Connection& cn, const QString& table, long party) {
  db::Transaction tx(cn);
  const QVariant sqz = cn.execute(QStringLiteral("INSERT INTO ") + db::SafeName(table) +
                                      QStringLiteral(" (CODICE, NOMINATIVO) VALUES ($1, $2) RETURNING SQZ"),
                                  {qlonglong(party), CnfAutoCdA})
                           .value(0, 0);
  tx.commit();
  return sqz;
}

}  // namespace

frmClientiAS::frmClientiAS(QWidget* parent) : QDialog(parent), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmClientiAS"));
  setWindowTitle(QStringLiteral("Altre Sedi"));
  setMinimumSize(12570 / 15, 6915 / 15);
  auto* top = new QVBoxLayout(this);
  bar_ = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = bar_->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Nuova Sede"), QStringLiteral("New"))->SetToolTipText(QStringLiteral("Crea"));
  b->Add(1, QStringLiteral("Elimina"), QStringLiteral("Elimina"));
  b->Add(2, QStringLiteral("Stampa"), QStringLiteral("Stampa"));
  // The e-mail, web and customer-supplier tools belong to the e-mail lists.
  for (const auto& t : {std::pair{3, "Email"}, std::pair{4, "Internet"}, std::pair{5, "CliFor"}})
    b->Add(t.first, QString::fromLatin1(t.second), QString::fromLatin1(t.second))->SetVisible(false);
  b->Add(6, QStringLiteral("Uscita"), QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(bar_->ToolBarOf(QStringLiteral("Principale"), this));
  connect(bar_, &ActiveBar::ToolClick, this, &frmClientiAS::ToolClick);

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  auto* list = new QWidget(SSTab1);
  auto* card = new QWidget(SSTab1);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(card, QStringLiteral("Scheda"));
  top->addWidget(SSTab1, 1);

  auto* lv = new QVBoxLayout(list);
  dat_ = new DataControl(list, QStringLiteral("DatSedi"));
  GridSedi = new DataGrid(list, QStringLiteral("GridSedi"));
  GridSedi->SetColumns({GridColumn::Of(QStringLiteral("Nominativo"), QStringLiteral("NOMINATIVO"), 4200),
                        GridColumn::Of(QStringLiteral("Indirizzo"), QStringLiteral("INDIRIZZO"), 3400),
                        GridColumn::Of(QStringLiteral("Cap"), QStringLiteral("CAP"), 700),
                        GridColumn::Of(QStringLiteral("Località"), QStringLiteral("LOCALITA"), 2600),
                        GridColumn::Of(QStringLiteral("Prov."), QStringLiteral("PROVINCIA"), 600)});
  GridSedi->SetDataSource(dat_);
  lv->addWidget(GridSedi, 1);
  lv->addWidget(dat_);
  Text1 = new TextBox(list, QStringLiteral("Text1"));
  Text1->hide();
  vrf = new TextBox(list, QStringLiteral("vrf"));
  vrf->hide();
  DatAgenti = new DataControl(list, QStringLiteral("DatAgenti"));
  DatAgenti->hide();
  scheda_ = SchedaElenco(dat_);
  GridSedi->viewport()->installEventFilter(this);
  connect(GridSedi, &QAbstractItemView::doubleClicked, this, [this] {
    // The list is the pick where the record is not offered.
    if (!SSTab1->TabVisible(1))
      accept();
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
  connect(DatAgenti, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) MsgBox(DizionMsg(154) + QStringLiteral("%1 - %2").arg(n).arg(text), vbOKOnly, kMorvo);
  });

  auto* g = new QGridLayout(card);
  MaskEdBox55 = casella(card, "MaskEdBox55", lettere(40));
  MaskEdBox56 = casella(card, "MaskEdBox56", lettere(40));
  MaskEdBox57 = casella(card, "MaskEdBox57");
  MaskEdBox58 = casella(card, "MaskEdBox58", lettere(6));
  MaskEdBox60 = casella(card, "MaskEdBox60", lettere(30));
  MaskEdBox59 = casella(card, "MaskEdBox59", QStringLiteral(">&&&&"));
  MaskEdBox64 = casella(card, "MaskEdBox64");
  Text18 = new TextBox(card, QStringLiteral("Text18"));
  Text16 = new TextBox(card, QStringLiteral("Text16"));
  Text21 = new TextBox(card, QStringLiteral("Text21"));
  Text27 = new TextBox(card, QStringLiteral("Text27"));
  Text27->SetLocked(true);
  DBCombo3 = new QComboBox(card);
  DBCombo3->setObjectName(QStringLiteral("DBCombo3"));
  DBCombo3->setToolTip(QStringLiteral("Doppio-Click elimina l'Agente dall'anagrafica"));
  Command5 = new QPushButton(QStringLiteral("..."), card);
  Command5->setObjectName(QStringLiteral("Command5"));
  Command22 = new QPushButton(QStringLiteral("..."), card);
  Command22->setObjectName(QStringLiteral("Command22"));
  connect(Command5, &QPushButton::clicked, this, &frmClientiAS::Command5_Click);
  connect(Command22, &QPushButton::clicked, this, &frmClientiAS::Command22_Click);
  const struct {
    const char* label;
    QWidget* field;
    const char* column;
  } rows[] = {{"Nominativo", MaskEdBox55, "NOMINATIVO"}, {"", MaskEdBox56, "NOMINATIVOO"},
              {"Indirizzo", MaskEdBox57, "INDIRIZZO"},   {"Cap", MaskEdBox58, "CAP"},
              {"Località", MaskEdBox60, "LOCALITA"},     {"Prov.", MaskEdBox59, "PROVINCIA"},
              {"Referente/Codice Plus o Filiale", MaskEdBox64, "CODICEPLUS"},
              {"Telefono e Fax", Text18, "TELEFONO"},    {"", Text16, "FAX"},
              {"Persona di riferimento", Text21, "PERS_RIF"}, {"Tipologia", Text27, "TIPANA"}};
  int row = 0;
  for (const auto& r : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(r.label), card), row, 0);
    g->addWidget(r.field, row, 1);
    if (r.field == MaskEdBox60) g->addWidget(Command5, row, 2);
    if (r.field == Text27) g->addWidget(Command22, row, 2);
    ++row;
    dynamic_cast<BoundControl*>(r.field)->SetDataSource(dat_, QLatin1String(r.column));
    r.field->installEventFilter(this);
  }
  g->addWidget(new QLabel(QStringLiteral("Agente di zona"), card), row, 0);
  g->addWidget(DBCombo3, row++, 1);
  g->setRowStretch(row, 1);
  g->setColumnStretch(1, 1);
  connect(DBCombo3, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    if (!SchedaAperta() || !dat_->Recordset()) return;
    ErrSection s(QStringLiteral("Sect. DBCombo3_Click()"));
    s.run([&] {
      dat_->CommitBound();
      dat_->Recordset()->SetValue(QStringLiteral("CODICE_AG"), i <= 0 ? QVariant(0) : DBCombo3->itemData(i));
      return 0;
    });
  });
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmClientiAS::SSTab1_Click);
  SSTab1->tabBar()->installEventFilter(this);
}

frmClientiAS::~frmClientiAS() { scheda_.Rilascia(); }

Tool* frmClientiAS::Strumento(const char* name) const {
  return bar_->Bands(QStringLiteral("Principale"))->Tools(QString::fromLatin1(name));
}

void frmClientiAS::HideRecordTab() { SSTab1->SetTabVisible(1, false); }

void frmClientiAS::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  int mode = 0, skip = LockFlag() ? 1 : 0;
  AdoFormAct(mode, dat_, skip);
  strumenti(false);
}

// ---- Tools ------------------------------------------------------------------------------

void frmClientiAS::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (tool->Id() == 0) {
    // The first tool acts by its caption: its own adds, "Details" opens, any other confirms.
    if (tool->Caption() == QLatin1String("New"))
      NuovaSede();
    else if (tool->Caption() == QLatin1String("Details"))
      SSTab1->setCurrentIndex(1);
    else if (!SchedaAperta())
      accept();
  } else if (name == QLatin1String("Elimina")) {
    Elimina();
  } else if (name == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (name == QLatin1String("Uscita")) {
    SetMousePointer(vbDefault);
    reject();
  }
}

int frmClientiAS::NuovaSede() {
  if (SchedaAperta() || !MaskEdBox55->isEnabled()) return -1;
  ErrSection s(QStringLiteral("Sect. NuovaSede()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = db::Acquire(dat_->ConnectionString());
    const QVariant sqz = nuovaSede(*cn, tabella(), long(Text1->text().trimmed().toLongLong()));
    RiapriSu(dat_, QStringLiteral("SQZ"), sqz);
    if (!SSTab1->TabVisible(1)) {
      if (dat_->Recordset()->RecordCount() > 0) dat_->Recordset()->MoveLast();
      return 0;
    }
    if (!apriScheda(true)) return -1;
    {
      QSignalBlocker quiet(SSTab1);
      SSTab1->setCurrentIndex(1);
    }
    MaskEdBox55->setFocus();
    MaskEdBox55->setSelection(0, 40);
    return 0;
  });
}

int frmClientiAS::Elimina() {
  if (SchedaAperta()) return -1;
  const auto& rs = dat_->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Elimina()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = db::Acquire(dat_->ConnectionString());
    CancellaRiga(*cn, tabella(), QStringLiteral("SQZ"), rs->Value(QStringLiteral("SQZ")));
    dat_->Refresh();
    const auto& after = dat_->Recordset();
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

void frmClientiAS::Command5_Click() {
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. Command5_Click()"));
  s.run([&] {
    dat_->CommitBound();
    SeekComuni(new frmAComun(this), *dat_->Recordset(), MaskEdBox58->DataField(), MaskEdBox60->DataField(), MaskEdBox59->DataField());
    mostraRiga();
    return 0;
  });
}

void frmClientiAS::Command22_Click() {
  if (!SchedaAperta()) return;
  dat_->CommitBound();
  QString title = QStringLiteral("*Duecento*Tipologie");
  SeekXXX(title, this);
  Text27->setFocus();
}

// ---- Record -------------------------------------------------------------------------------

void frmClientiAS::mostraRiga() {
  const auto& rs = dat_->Recordset();
  if (!rs || rs->RecordCount() == 0) return;
  for (QWidget* w : QList<QWidget*>{MaskEdBox55, MaskEdBox56, MaskEdBox57, MaskEdBox58, MaskEdBox59, MaskEdBox60, MaskEdBox64,
                                     Text18, Text16, Text21, Text27})
    if (auto* bc = dynamic_cast<BoundControl*>(w)) bc->ShowValue(rs->Value(bc->DataField()));
}

void frmClientiAS::riempiAgenti() {
  if (agenti_) return;
  agenti_ = true;
  ErrSection s(QStringLiteral("Sect. DatAgenti()"));
  s.run([&] {
    // The agents belong to the customers' sites only.
    DBCombo3->clear();
    DBCombo3->addItem(QString(), 0);
    if (SpcTB != QLatin1String("C")) return 0;
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("SELECT CODICE_AG, NOMINATIVO FROM tbAgenti ORDER BY NOMINATIVO"), dat_->ConnectionString());
    DatAgenti->SetRecordset(rs);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
      DBCombo3->addItem(rs->Value(QStringLiteral("NOMINATIVO")).toString().trimmed(), rs->Value(QStringLiteral("CODICE_AG")));
    return 0;
  });
}

void frmClientiAS::strumenti(bool record) {
  const bool editable = MaskEdBox55->isEnabled();
  // The first tool is the confirmation of a pick: it stays as the opener set it.
  if (Strumento("Nuova Sede")->Caption() == QLatin1String("New")) Strumento("Nuova Sede")->SetEnabled(!record && editable);
  Strumento("Elimina")->SetEnabled(!record && editable);
  Strumento("Stampa")->SetEnabled(!record);
}

void frmClientiAS::SSTab1_Click(int tab) {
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

bool frmClientiAS::apriScheda(bool nuovo) {
  if (SchedaAperta()) return true;
  if (scheda_.Apri(tabella(), QStringLiteral("SQZ"), nuovo) != 0) return false;
  riempiAgenti();
  const int i = DBCombo3->findData(dat_->Recordset()->Value(QStringLiteral("CODICE_AG")).toInt());
  DBCombo3->setCurrentIndex(i < 0 ? 0 : i);
  strumenti(true);
  return true;
}

bool frmClientiAS::chiudiScheda() {
  if (!SchedaAperta()) return true;
  if (scheda_.Chiudi() != 0) return false;
  strumenti(false);
  return true;
}

// ---- Events ----------------------------------------------------------------------------------

bool frmClientiAS::eventFilter(QObject* o, QEvent* e) {
  if (o == SSTab1->tabBar()) {
    if (e->type() == QEvent::MouseButtonPress) VrfSSTab(QApplication::focusWidget(), SSTab1);
    return false;
  }
  if (o == GridSedi->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(dat_, shift, button);
      return true;
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut && SchedaAperta()) {
    QPointer<QWidget> w(static_cast<QWidget*>(o));
    QMetaObject::invokeMethod(
        this,
        [this, w] {
          if (!w || !SchedaAperta()) return;
          if (w == MaskEdBox55) VrfApici(*MaskEdBox55);
          RegistraCampo(dat_, w);
          VrfSSTab0(2, SSTab1, w);
        },
        Qt::QueuedConnection);
  }
  return false;
}

void frmClientiAS::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    if (SSTab1->currentIndex() == 1) {
      if (SSTab1->isTabEnabled(0)) SSTab1->setCurrentIndex(0);
    } else {
      reject();
    }
    return;
  }
  // The function keys are the window's own.
  if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return;
  QDialog::keyPressEvent(e);
}

void frmClientiAS::done(int r) {
  if (SchedaAperta() && !chiudiScheda()) scheda_.Rilascia();
  QDialog::done(r);
}

void VisSedi(frmClientiAS* frm, const QString& kind, long party, bool editable) {
  QPointer<QDialog> form = frm;
  const QString key = QStringLiteral("Duecento");
  ErrSection s(QStringLiteral("Sect. VisSedi()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The pickers of the record (analysis types) find the window here.
    CollForm.Add(frm, key);
    frm->SetTag(kSedi);
    frm->SpcTB = kind == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("C");
    frm->setWindowTitle(DizionMsg(1180));
    frm->Text1->setText(QString::number(party));
    QString path = PathDitta + QStringLiteral("CLIENTI.mdf");
    QString sql = QStringLiteral("SELECT * FROM tbSedi") + frm->SpcTB + QStringLiteral(" WHERE CODICE = $1 ORDER BY SQZ");
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(frm, frm->DatSedi(), path, sql, cn, rs, {qlonglong(party)}) != 0 || !form) return -1;
    for (QWidget* w : QList<QWidget*>{frm->MaskEdBox55, frm->MaskEdBox56, frm->MaskEdBox57, frm->MaskEdBox58, frm->MaskEdBox59,
                                       frm->MaskEdBox60, frm->MaskEdBox64, frm->Text18, frm->Text16, frm->Text21, frm->DBCombo3,
                                       frm->Command5, frm->Command22})
      w->setEnabled(editable);
    DizionForm(0, frm->objectName(), frm, QString());
    QStringList l = EmptyTexts(10);
    l[0] = QStringLiteral("Nuova Sede,New");
    l[1] = QStringLiteral("Elimina,Delete");
    l[2] = QStringLiteral("Stampa,Print");
    l[3] = QStringLiteral("Uscita,Exit");
    int set = 0;
    if (Zero()) ActBarIco(*frm->ActiveBar21(), QString(), l, set);
    SetMousePointer(vbDefault);
    ShowModal(frm);
    return 0;
  });
  SetMousePointer(vbDefault);
  pickers::Unload(form, key);
}
