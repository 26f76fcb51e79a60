#include "lookup/windows/dialogs/frmSeekX1.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "lookup/engine/Condizione.h"
#include "lookup/engine/MdTabellaDB.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// A text of the measure table as a number; false when it is none.
bool numeroTabella(const QVariant& v, double& out) {
  if (v.isNull()) return false;
  QString t = v.toString().trimmed();
  if (t.isEmpty()) return false;
  if (ReadNumber(t, out)) return true;
  bool ok = false;
  out = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok;
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}  // namespace

frmSeekX1::frmSeekX1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekX1"));
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 2, 6, 6);

  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* band = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  // Its check is turned over by the click itself.
  Tool* db = band->Add(1, QStringLiteral("DB"), QStringLiteral("[ DB ]"), Tool::Check);
  db->SetVisible(false);
  band->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
  });

  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  DatDB = new DataControl(this, QStringLiteral("DatDB"));
  DatArticol->hide();
  DatDB->hide();
  for (DataControl* dc : {DatArticol, DatDB})
    connect(dc, &DataControl::Error, this, [](int number, const QString& text) {
      if (number != 383) VisErrDati(number, text);
    });

  auto* g = new QGridLayout;
  lay->addLayout(g);
  const auto label = [this](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  Label3 = label("Label3", QStringLiteral("Label3"));
  Label1 = label("Label1", QStringLiteral("Label1"));
  Label11 = label("Label11", QStringLiteral("....."));
  Label12 = label("Label12", QStringLiteral("....."));
  Label13 = label("Label13", QStringLiteral("....."));
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox3 = new MaskEdBox(this, QStringLiteral("MaskEdBox3"));
  MaskEdBox3->setProperty("Format", QStringLiteral("#,##0.00"));
  MaskEdBox3->hide();
  MaskEdBox1->SetDataSource(DatArticol, QStringLiteral("VALORE1"));
  MaskEdBox2->SetDataSource(DatArticol, QStringLiteral("VALORE2"));
  MaskEdBox3->SetDataSource(DatArticol, QStringLiteral("PESONETTO"));
  Combo7 = new QComboBox(this);
  Combo7->setObjectName(QStringLiteral("Combo7"));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo7->hide();
  Combo1->hide();
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text1->setToolTip(QStringLiteral("Unità di misura"));
  Text1->SetDataSource(DatArticol, QStringLiteral("UNITA_MISP"));
  Text1->hide();
  Mis1Mis2 = label("Mis1Mis2", QStringLiteral("."));
  Mis1Mis2->setToolTip(QStringLiteral("Valori fittizi ricavati da DB ..."));
  Mis1Mis2->hide();
  Image1 = label("Image1", QString());
  g->addWidget(Label3, 0, 0);
  g->addWidget(Label11, 0, 1);
  g->addWidget(MaskEdBox1, 0, 2);
  g->addWidget(Combo7, 0, 3);
  g->addWidget(Label1, 1, 0);
  g->addWidget(Label12, 1, 1);
  g->addWidget(MaskEdBox2, 1, 2);
  g->addWidget(Combo1, 1, 3);
  g->addWidget(Label13, 2, 1);
  g->addWidget(MaskEdBox3, 2, 2);
  g->addWidget(Text1, 2, 3);
  g->addWidget(Mis1Mis2, 3, 0, 1, 4);
  Check1 = new CheckBox(QStringLiteral("anche Impegni Produzione ..."), this, QStringLiteral("Check1"));
  Check1->hide();
  g->addWidget(Check1, 4, 0, 1, 3);
  Command13 = new QPushButton(QStringLiteral("Aiuto"), this);
  Command13->setObjectName(QStringLiteral("Command13"));
  Command13->setAutoDefault(false);
  g->addWidget(Command13, 0, 4);
  g->addWidget(Image1, 1, 4, 3, 1);
  connect(Command13, &QPushButton::clicked, this, [] {
    int n = 24;
    QString none;
    DizionMemo(n, none);
  });
  vrf = label("vrf", QStringLiteral("vrf"));
  vrf->hide();

  for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2, MaskEdBox3}) b->installEventFilter(this);

  if (Zero()) {
    QStringList l{QStringLiteral("Conferma,Select"), QStringLiteral("DB,Data"), QStringLiteral("Uscita,Exit")};
    int set = 0;
    ActBarIco(*ActiveBar21, QString(), l, set);
    l = QStringList{QStringLiteral("Aiuto,Help")};
    set = 10;
    ActBarIco(Command13, l, set);
  }
}

long frmSeekX1::Valore(const MaskEdBox* box) { return long(Val(box->ClipText().trimmed())); }

double frmSeekX1::Misura(const QLineEdit* box) {
  const auto* m = qobject_cast<const MaskEdBox*>(box);
  const QString t = (m ? m->ClipText() : box->text()).trimmed();
  double v = 0;
  if (t.isEmpty()) return 0;
  if (ReadNumber(t, v)) return v;
  return Val(t);
}

// ---- Checks of the boxes -------------------------------------------------------------

bool frmSeekX1::valida(MaskEdBox* box) {
  const QString m = modo();
  if (box == MaskEdBox3) return box->ClipText().trimmed().isEmpty() || VrfNum(*box, QVariant()) == 0;
  if (m == QLatin1String("10") && !box->ClipText().trimmed().isEmpty() && !VrfData(*box, false, 0, 0)) return false;
  if (m == QLatin1String("99") || (m == QLatin1String("100") && !box->ClipText().trimmed().isEmpty()))
    return VrfNum(*box, QVariant()) == 0;
  return true;
}

void frmSeekX1::lascia(MaskEdBox* box) {
  controllo_ = true;
  const bool ok = valida(box);
  controllo_ = false;
  if (!ok) {
    // A rejected number keeps the focus in its box.
    if (box->isVisible()) box->setFocus();
    return;
  }
  if (box == MaskEdBox1 && modo() == QLatin1String("2")) MaskEdBox2->SetText(MaskEdBox1->ClipText());
  if (box == MaskEdBox1 || box == MaskEdBox2) ElabMis1Mis2();
}

// ---- Confirm and cancel --------------------------------------------------------------

void frmSeekX1::Conferma() {
  ErrSection s(QStringLiteral("Sect. Conferma()"));
  s.run([&] {
    const QString m = modo();
    // Confirmed from within a box: what leaving it would have done, first.
    if (m == QLatin1String("2") && MaskEdBox2->ClipText().trimmed().isEmpty()) MaskEdBox2->SetText(MaskEdBox1->ClipText());
    for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2}) {
      if (m == QLatin1String("10") && !b->ClipText().trimmed().isEmpty() && !VrfData(*b, false, 2, -1)) {
        if (b->isVisible()) b->setFocus();
        return -1;
      }
      if ((m == QLatin1String("99") || m == QLatin1String("100")) && !b->ClipText().trimmed().isEmpty() && VrfNum(*b, QVariant()) != 0) {
        if (b->isVisible()) b->setFocus();
        return -1;
      }
    }
    if (m == QLatin1String("100")) {
      const double a = Misura(MaskEdBox1), b = Misura(MaskEdBox2);
      if (a == 0 && b == 0) {
        Uscita();
        return 0;
      }
      if (a == 0 || b == 0) return -1;
    } else {
      const long primo = Valore(MaskEdBox1), ultimo = Valore(MaskEdBox2);
      if (primo == 0 || ultimo == 0) {
        MsgBox(DizionMsg(99), vbInformation, kMorvo);
        return -1;
      }
      if (m == QLatin1String("10") &&
          Condizione::LeggiData(MaskEdBox1->ClipText(), FmtData) > Condizione::LeggiData(MaskEdBox2->ClipText(), FmtData)) {
        MsgBox(DizionMsg(268), vbInformation, kMorvo);
        return -1;
      }
      if (m == QLatin1String("2") && ultimo < primo) {
        MsgBox(DizionMsg(269), vbInformation, kMorvo);
        MaskEdBox1->clear();
        MaskEdBox2->clear();
        if (MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
        return -1;
      }
    }
    if (!Text1->isHidden() && !salvaMisure()) return -1;
    hide();
    return 0;
  });
}

void frmSeekX1::Uscita() {
  // The boxes bound to the article row let it go first: emptying them is no change
  // of the article's measures, and what was typed is dropped.
  const auto& rs = DatArticol->Recordset();
  for (BoundControl* b : std::initializer_list<BoundControl*>{MaskEdBox1, MaskEdBox2, MaskEdBox3, Text1}) {
    if (!b->DataField().isEmpty()) b->SetDataSource(nullptr, QString());
    b->SetDataChanged(false);
  }
  if (rs && rs->IsOpen() && rs->EditMode() != db::adEditNone) rs->CancelUpdate();
  MaskEdBox1->clear();
  MaskEdBox2->clear();
  hide();
}

bool frmSeekX1::salvaMisure() {
  const auto& rs = DatArticol->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return true;
  QVector<QPair<QString, QVariant>> columns;
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox1, MaskEdBox2, MaskEdBox3, Text1}) {
    auto* b = dynamic_cast<BoundControl*>(w);
    if (!b || b->DataField().isEmpty() || b->DataSource() != DatArticol) continue;
    columns.append({b->DataField(), b->EditedValue()});
  }
  if (columns.isEmpty()) return true;
  const long numero = long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
  try {
    // The window that holds the article's lock saves on its own connection.
    if (rs->HoldsLocks())
      SalvaMisure(*rs->Pin(), numero, columns);
    else
      SalvaMisure(rs->Info(), numero, columns);
  } catch (const MorvoError& e) {
    VisErr(e);
    return false;
  }
  // The row shows what was saved; nothing is left pending in it.
  for (BoundControl* b : std::initializer_list<BoundControl*>{MaskEdBox1, MaskEdBox2, MaskEdBox3, Text1}) b->SetDataChanged(false);
  if (rs->EditMode() != db::adEditNone) rs->CancelUpdate();
  rs->Resync();
  return true;
}

void frmSeekX1::reject() { Uscita(); }

// ---- The measure table ----------------------------------------------------------------

void frmSeekX1::ElabMis1Mis2() {
  if (modo() != QLatin1String("100") || MaskEdBox1->ClipText().trimmed().isEmpty() || MaskEdBox2->ClipText().trimmed().isEmpty() ||
      CnfNoFatMlt != 5)
    return;
  ErrSection s(QStringLiteral("Sect. ElabMis1Mis2()"));
  s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Conferma"))->SetEnabled(true);
    Mis1Mis2->clear();
    Mis1Mis2->hide();
    Mis1Mis2Tag = 0;
    QString sql = SqlTabellaMisure();
    QString none;
    if (QueryDB2(DatDB, QString(), sql, none) != 0) return -1;
    const auto& rs = DatDB->Recordset();
    const double first = Misura(MaskEdBox1), second = Misura(MaskEdBox2);
    rs->WaitFetched();
    if (rs->RecordCount() == 0) return 0;
    rs->MoveFirst();
    bool found = false;
    for (; !rs->Eof(); rs->MoveNext()) {
      double key = 0;
      if (numeroTabella(rs->Value(QStringLiteral("CAMPO0")), key) && key != 0 && key >= first) {
        found = true;
        break;
      }
    }
    if (!found) return 0;
    // The first heading at least the second measure; an empty heading, or none left,
    // gives no result.
    for (int i = 1; i <= 100; ++i) {
      const QVariant heading = rs->Value(QStringLiteral("X_CAMPO%1").arg(i));
      double step = 0;
      if (testo(heading).isEmpty()) return 0;
      if (!numeroTabella(heading, step) || step < second) continue;
      const QVariant value = rs->Value(QStringLiteral("XX_CAMPO%1").arg(i));
      if (!testo(value).isEmpty()) {
        Mis1Mis2->setText(QStringLiteral("[") + testo(rs->Value(QStringLiteral("CAMPO0"))) + QStringLiteral("  x ") + testo(heading) +
                          QStringLiteral("] -> ") + testo(value));
        Mis1Mis2Tag = i;
        Mis1Mis2->show();
      }
      return 0;
    }
    return 0;
  });
}

// ---- Keys and focus -------------------------------------------------------------------

void frmSeekX1::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmSeekX1::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (!box) return false;
  if (e->type() == QEvent::KeyPress) {
    // F2 and Esc reach the dialog whichever box has the focus.
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_F2 || key == Qt::Key_Escape) {
      keyPressEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
  } else if (e->type() == QEvent::FocusIn) {
    // The whole content selected once the box has taken the focus.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  } else if (e->type() == QEvent::FocusOut && !controllo_ && isVisible()) {
    lascia(box);
  }
  return false;
}
