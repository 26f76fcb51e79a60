#include "lookup/windows/dialogs/frmSqlXX.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "lookup/windows/helpers/MdStd.h"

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
  g->addWidget(Command3, 8, 0);
  Check2 = new CheckBox(QStringLiteral("Solo Articoli"), this, QStringLiteral("Check2"));
  MaskEdBox4 = new MaskEdBox(this, QStringLiteral("MaskEdBox4"));
  g->addWidget(Check2, 9, 0, 1, 2);
  g->addWidget(MaskEdBox4, 10, 1);
  Check2->hide();
  MaskEdBox4->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox5, MaskEdBox6,
                                                    Text3, Check1, Combo1, Command3})
    w->hide();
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

void frmSqlXX::Opzione(int i, const QString& caption, bool enabled, const QString& toolTip) {
  QRadioButton* o = Opt[i - 1];
  o->setText(caption);
  o->setEnabled(enabled);
  o->setToolTip(toolTip);
  o->setVisible(!caption.trimmed().isEmpty());
}

int frmSqlXX::Scelta() const {
  for (int i = 0; i < 10; ++i)
    if (Opt[i]->isChecked()) return i + 1;
  return 0;
}

bool frmSqlXX::Anteprima() const {
  const Tool* t = ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Anteprima"));
  return t && t->Enabled();
}

void frmSqlXX::Conferma(bool stampa) {
  if (stampa && Tag == QLatin1String("Stampe Articoli") && Opt[1]->isChecked())
    ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Anteprima"))->SetEnabled(false);
  hide();
}

void frmSqlXX::Uscita() {
  Tag.clear();
  hide();
}

void frmSqlXX::reject() { Uscita(); }

void frmSqlXX::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  QDialog::keyPressEvent(e);
}
