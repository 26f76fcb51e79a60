/*
 * Builds a small modal window around masked boxes and checks their values before hiding itself.
 * Toolbar clicks, F2, Esc and closing the window all lead to Conferma or Uscita, and the opener
 * then reads the boxes. The text of vrf is looked up at each check and each focus change, so the
 * mode has to be set before the user starts typing.
 */
#include "lookup/dialogs/frmSeekX1.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/db/MdErr.h"
#include "core/dictionary/MdDiz.h"
#include "core/startup/Globals.h"
#include "lookup/helpers/MdStd.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

frmSeekX1::frmSeekX1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekX1"));
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 2, 6, 6);

  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* band = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  Tool* db = band->Add(1, QStringLiteral("DB"), QStringLiteral("[ DB ]"), Tool::Check);
  db->SetVisible(false);
  band->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  // Tools are told apart by name, so the strings compared here must match those given to Add
  // above.
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
    else if (t->Name() == QLatin1String("DB"))
      t->SetChecked(!t->Checked());
  });

  auto* g = new QGridLayout;
  lay->addLayout(g);
  Label3 = new QLabel(QStringLiteral("Label3"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label1 = new QLabel(QStringLiteral("Label1"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox3 = new MaskEdBox(this, QStringLiteral("MaskEdBox3"));
  MaskEdBox3->hide();
  g->addWidget(Label3, 0, 0);
  g->addWidget(MaskEdBox1, 0, 1);
  g->addWidget(Label1, 1, 0);
  g->addWidget(MaskEdBox2, 1, 1);
  g->addWidget(MaskEdBox3, 2, 1);
  Check1 = new CheckBox(QStringLiteral("anche Impegni Produzione ..."), this, QStringLiteral("Check1"));
  Check1->hide();
  g->addWidget(Check1, 3, 0, 1, 2);
  Command13 = new QPushButton(QStringLiteral("Aiuto"), this);
  Command13->setObjectName(QStringLiteral("Command13"));
  g->addWidget(Command13, 0, 2);
  connect(Command13, &QPushButton::clicked, this, [] {
    int n = 24;
    QString none;
    DizionMemo(n, none);
  });
  vrf = new QLabel(QStringLiteral("vrf"), this);
  vrf->setObjectName(QStringLiteral("vrf"));
  vrf->hide();

  // Without the filter the boxes would handle their own keys first, and the focus rules in
  // eventFilter would not run.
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

void frmSeekX1::Conferma() {
  ErrSection s(QStringLiteral("Sect. Conferma()"));
  s.run([&] {
    const long primo = Valore(MaskEdBox1), ultimo = Valore(MaskEdBox2);
    // A 0 in either box counts as not filled in, so no range can start or end at 0. The window
    // stays open with the texts as typed.
    if (primo == 0 || ultimo == 0) {
      MsgBox(DizionMsg(99), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    // The order is checked in mode "2" alone: 20 and 10 are refused, while 10 and 10 pass as a
    // range of one.
    if (vrf->text() == QLatin1String("2") && ultimo < primo) {
      MsgBox(DizionMsg(269), vbInformation, QStringLiteral("Morvo"));
      MaskEdBox1->clear();
      MaskEdBox2->clear();
      if (MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
      return -1;
    }
    // Hiding ends a modal exec() without setting a result code, so the opener tells confirm from
    // cancel by the contents of the boxes.
    hide();
    return 0;
  });
}

// The boxes are emptied before hiding: if the first one loses the focus as the window goes,
// eventFilter copies its text to the second, and by then that text is empty.
void frmSeekX1::Uscita() {
  MaskEdBox1->clear();
  MaskEdBox2->clear();
  hide();
}

// QDialog also calls this when the window is closed from its title bar, so that way out empties
// the boxes too.
void frmSeekX1::reject() { Uscita(); }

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
      // The key is consumed here, otherwise it would go on to the box and could reach
      // keyPressEvent a second time.
      return true;
    }
  } else if (e->type() == QEvent::FocusIn) {
    // The whole content selected once the box has taken the focus.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  } else if (e->type() == QEvent::FocusOut && box == MaskEdBox1 && vrf->text() == QLatin1String("2")) {
    // Leaving the first box proposes its value as the end of the range: typing 15 gives 15 to 15.
    // This happens at each exit and replaces what the second box held.
    MaskEdBox2->SetText(MaskEdBox1->ClipText());
  }
  return false;
}
