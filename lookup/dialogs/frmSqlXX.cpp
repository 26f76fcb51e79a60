/*
 * Shows up to ten radio options with a preview and a print button, then hides so that the opener
 * can read the outcome. The opener fills the options through Opzione before showing the window and
 * asks Scelta and Anteprima afterwards. Tag carries the kind of request in, and is emptied on
 * cancel.
 */
#include "lookup/dialogs/frmSqlXX.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "lookup/helpers/MdStd.h"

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

  // The buttons share one parent, so Qt keeps them mutually exclusive and Scelta can stop at the
  // first checked one. Names run from Opt1 to Opt10 over indexes 0 to 9.
  for (int i = 0; i < 10; ++i) {
    Opt[i] = new QRadioButton(this);
    Opt[i]->setObjectName(QStringLiteral("Opt%1").arg(i + 1));
    Opt[i]->hide();
    lay->addWidget(Opt[i]);
  }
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
  // i counts from 1 and must lie within 1 to 10, as it is not checked before indexing.
  QRadioButton* o = Opt[i - 1];
  o->setText(caption);
  o->setEnabled(enabled);
  o->setToolTip(toolTip);
  o->setVisible(!caption.trimmed().isEmpty());
}

// Returns the same 1-based number that Opzione takes, or 0 when nothing is checked.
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
  // The print choice for the second option of this Tag is passed on by disabling the preview tool,
  // whose state Anteprima() reports.
  if (stampa && Tag == QLatin1String("Stampe Articoli") && Opt[1]->isChecked())
    ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Anteprima"))->SetEnabled(false);
  hide();
}

void frmSqlXX::Uscita() {
  // An empty Tag is the trace of a cancel, since Conferma leaves Tag as it was.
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
