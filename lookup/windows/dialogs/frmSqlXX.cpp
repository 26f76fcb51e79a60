/*
 * A general print dialog that its openers shape: it creates a fixed set of controls, nearly all
 * hidden, and the opener names the options through Opzione and shows what it needs. Tag says which
 * print is being prepared and switches on the special rules for "Stampe Distinte" in
 * RegoleDistinte and Conferma. Both ways out only hide the window, so the opener can still read
 * the choices from it. A cancelled dialog is recognised by its empty Tag, a confirmed one keeps
 * it.
 */
#include "lookup/windows/dialogs/frmSqlXX.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

frmSqlXX::frmSqlXX(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSqlXX"));
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 2, 6, 6);

  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* band = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Anteprima"));
  band->Add(1, QStringLiteral("Stampa"));
  band->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  // Tools are told apart by name, so renaming one in the band above would leave its button without
  // effect. Preview and print share Conferma and differ only in the flag.
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Anteprima"))
      Conferma(false);
    else if (t->Name() == QLatin1String("Stampa"))
      Conferma(true);
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
  });

  for (int i = 0; i < 10; ++i) {
    Opt[i] = new QRadioButton(this);
    // The names run from Opt1 to Opt10 while the array starts at 0, so "Opt2" is Opt[1]. Opzione,
    // Scelta and opzioneScelta use the numbers from 1.
    Opt[i]->setObjectName(QStringLiteral("Opt%1").arg(i + 1));
    Opt[i]->hide();
    lay->addWidget(Opt[i]);
  }
  auto* g = new QGridLayout;
  lay->addLayout(g);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox3 = new MaskEdBox(this, QStringLiteral("MaskEdBox3"));
  MaskEdBox5 = new MaskEdBox(this, QStringLiteral("MaskEdBox5"));
  MaskEdBox6 = new MaskEdBox(this, QStringLiteral("MaskEdBox6"));
  Text3 = new TextBox(this, QStringLiteral("Text3"));
  Check1 = new CheckBox(QString(), this, QStringLiteral("Check1"));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo2 = new QComboBox(this);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo500 = new QComboBox(this);
  Combo500->setObjectName(QStringLiteral("Combo500"));
  Check3 = new CheckBox(QString(), this, QStringLiteral("Check3"));
  Command3 = new QPushButton(this);
  Command3->setObjectName(QStringLiteral("Command3"));
  g->addWidget(Label1, 0, 0);
  g->addWidget(MaskEdBox1, 0, 1);
  g->addWidget(Label2, 1, 0);
  g->addWidget(MaskEdBox2, 1, 1);
  g->addWidget(MaskEdBox3, 2, 1);
  g->addWidget(MaskEdBox5, 3, 1);
  g->addWidget(MaskEdBox6, 4, 1);
  g->addWidget(Text3, 5, 1);
  g->addWidget(Check1, 6, 0, 1, 2);
  g->addWidget(Combo1, 7, 0, 1, 2);
  g->addWidget(Combo2, 11, 0, 1, 2);
  g->addWidget(Combo500, 12, 0, 1, 2);
  g->addWidget(Check3, 13, 0, 1, 2);
  g->addWidget(Command3, 8, 0);
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text1->hide();
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Command6 = new QPushButton(QStringLiteral("..."), this);
  Command6->setObjectName(QStringLiteral("Command6"));
  Command66 = new QPushButton(QStringLiteral("..."), this);
  Command66->setObjectName(QStringLiteral("Command66"));
  g->addWidget(Command6, 5, 2);
  g->addWidget(Text2, 14, 1);
  g->addWidget(Command66, 4, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Command6, Command66}) w->hide();
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command66, &QPushButton::clicked, this, [this] { Command66_Click(); });
  Check2 = new CheckBox(QStringLiteral("Solo Articoli"), this, QStringLiteral("Check2"));
  MaskEdBox4 = new MaskEdBox(this, QStringLiteral("MaskEdBox4"));
  g->addWidget(Check2, 9, 0, 1, 2);
  g->addWidget(MaskEdBox4, 10, 1);
  Check2->hide();
  MaskEdBox4->hide();
  // Everything starts hidden, so a control that an opener does not ask for never appears.
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox5, MaskEdBox6,
                                                    Text3, Check1, Combo1, Command3, Combo2, Combo500, Check3})
    w->hide();
  // Connected before the opzioneScelta handlers, and Qt calls slots in the order of connection, so
  // the rules are already applied when opzioneScelta runs.
  for (QRadioButton* o : Opt) connect(o, &QRadioButton::toggled, this, [this] { RegoleDistinte(); });
  for (int i = 0; i < 10; ++i)
    connect(Opt[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Changing option toggles two buttons, one off and one on. The test lets only the newly
      // chosen one through.
      if (on) opzioneScelta(i + 1);
    });
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { RegoleDistinte(); });
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  lay->addWidget(Label3);
  vrf = new QLabel(this);
  vrf->setObjectName(QStringLiteral("vrf"));
  vrf->hide();

  if (Zero()) {
    QStringList l{QStringLiteral("Anteprima,Preview"), QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
    int set = 0;
    ActBarIco(*ActiveBar21, QString(), l, set);
  }
}

// The number i must lie between 1 and 10, as it is not checked before indexing. A blank caption
// hides the option, and the caption as given is also kept in chiavi_.
void frmSqlXX::Opzione(int i, const QString& caption, bool enabled, const QString& toolTip) {
  QRadioButton* o = Opt[i - 1];
  o->setText(caption);
  chiavi_[i - 1] = caption;
  o->setEnabled(enabled);
  o->setToolTip(toolTip);
  o->setVisible(!caption.trimmed().isEmpty());
}

// Gives the option's number from 1, or 0 when none is checked. Conferma relies on that 0 to refuse
// an empty choice.
int frmSqlXX::Scelta() const {
  for (int i = 0; i < 10; ++i)
    if (Opt[i]->isChecked()) return i + 1;
  return 0;
}

// The enabled state of the preview tool doubles as a result: Conferma may disable it before
// hiding, and the opener asks here afterwards. A missing tool counts as no preview.
bool frmSqlXX::Anteprima() const {
  const Tool* t = ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Anteprima"));
  return t && t->Enabled();
}

// Brings the controls into line with the chosen option; it runs on every toggle and every change
// of Combo1. Options 2 and 3 open the code and date boxes, 3 alone adds the two extra lists and
// Check3, and 4 works on the given code instead. Other prints leave at the first line.
void frmSqlXX::RegoleDistinte() {
  if (Tag != QLatin1String("Stampe Distinte")) return;
  const int o = Scelta();
  const bool esplosione = o == 2 || o == 3, valorizzata = o == 3;
  if (o == 4 && Combo1->currentIndex() != 3) {
    // Without the blocker, setting the index would emit currentIndexChanged and enter this method
    // again halfway through.
    QSignalBlocker quiet(Combo1);
    Combo1->setCurrentIndex(3);
  }
  Combo1->setEnabled(esplosione || o == 4);
  Combo2->setVisible(valorizzata);
  Combo500->setVisible(valorizzata);
  // Lists that are being hidden go back to their first item, so a choice made under option 3 does
  // not linger unseen under another option.
  if (!valorizzata) {
    if (Combo2->count() > 0) Combo2->setCurrentIndex(0);
    if (Combo500->count() > 0) Combo500->setCurrentIndex(0);
  }
  Check3->setEnabled(valorizzata);
  // Needs both option 3 and a Combo1 entry after the first: option 3 with index 0 leaves it
  // disabled, with index 1 enabled.
  Check2->setEnabled(valorizzata && Combo1->currentIndex() > 0);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, MaskEdBox1, MaskEdBox2}) w->setEnabled(esplosione);
  MaskEdBox5->setEnabled(o == 4);
  MaskEdBox3->setEnabled(false);
  if (o == 4) {
    // Copied again on every pass with option 4, so text typed into MaskEdBox5 is replaced when the
    // rules next run.
    MaskEdBox5->SetText(codiceImplosione);
    MaskEdBox3->SetText(descrizioneImplosione);
  }
}

void frmSqlXX::Conferma(bool stampa) {
  if (Tag == QLatin1String("Stampe Distinte")) {
    const int o = Scelta();
    // Option 4 also needs the description that RegoleDistinte copies from descrizioneImplosione.
    // The early return keeps the dialog open with its choices intact.
    if (o == 0 || (o == 4 && MaskEdBox3->text().trimmed().isEmpty())) {
      MsgBox(DizionMsg(99), vbInformation, QStringLiteral("Morvo"));
      return;
    }
    // The validity window of the explosions: a date that is not one is refused.
    if ((o == 2 || o == 3) && Check3->Value() == 0)
      for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2})
        if (!b->ClipText().trimmed().isEmpty() && !VrfData(*b, false, 1, -1)) return;
  }
  // Opt[1] is option 2. Disabling the tool makes Anteprima() return false, which is how the choice
  // to print reaches the opener in this case.
  if (stampa && Tag == QLatin1String("Stampe Articoli") && Opt[1]->isChecked())
    ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Anteprima"))->SetEnabled(false);
  // Hiding a QDialog also ends a running exec(), while the object and its controls stay readable.
  hide();
}

void frmSqlXX::Uscita() {
  // The empty Tag is the sign of a cancelled dialog, so the opener has to set it again before the
  // next use.
  Tag.clear();
  hide();
}

// Qt calls this when the window is closed from its frame, so that way out also clears the Tag.
void frmSqlXX::reject() { Uscita(); }

void frmSqlXX::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  QDialog::keyPressEvent(e);
}
