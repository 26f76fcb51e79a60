// The form of the picking-list row's work centres: four centre frames with their
// initial and added quantity and cost, the row's marks, the step and the tool bar.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/windows/frmDetRigLista/frmDetRigLvLst.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

frmDetRigLvLst::frmDetRigLvLst(QWidget* parent) : QDialog(parent) {
  costruisci();
  collega();
}

void frmDetRigLvLst::costruisci() {
  setObjectName(QStringLiteral("frmDetRigLvLst"));
  setWindowTitle(QStringLiteral("Dettaglio riga ... Lavorazione (Lista Prelievo)"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Modifica Campi"), QString(), Tool::Check);
  b->Add(1, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatCC = new DataControl(this, QStringLiteral("DatCC"));
  DatCC->hide();

  // The names of the design, centre by centre.
  const struct {
    const char *frame, *option, *code, *label, *qta, *cost, *addQta, *addCost, *button, *caption;
  } nomi[4] = {
      {"Frame1", "Option1", "Label10", "Label1", "MaskEdBox14", "MaskEdBox15", "MaskEdBox1", "MaskEdBox3", "Command2", " 1° Centro "},
      {"Frame3", "Option4", "Label6", "Label5", "MaskEdBox4", "MaskEdBox5", "MaskEdBox6", "MaskEdBox7", "Command4", " 2° Centro "},
      {"Frame4", "Option5", "Label11", "Label9", "MaskEdBox8", "MaskEdBox9", "MaskEdBox10", "MaskEdBox11", "Command5", " 3° Centro "},
      {"Frame5", "Option6", "Label12", "Label13", "MaskEdBox12", "MaskEdBox13", "MaskEdBox16", "MaskEdBox17", "Command6", " 4° Centro "},
  };
  auto* centri = new QGridLayout;
  top->addLayout(centri);
  for (int k = 0; k < 4; ++k) {
    const auto& n = nomi[k];
    Frame[k] = new QGroupBox(QString::fromUtf8(n.caption), this);
    Frame[k]->setObjectName(QLatin1String(n.frame));
    Opzione[k] = new QRadioButton(this);
    Opzione[k]->setObjectName(QLatin1String(n.option));
    Codice[k] = new QLabel(this);
    Codice[k]->setObjectName(QLatin1String(n.code));
    Descrizione[k] = new QLabel(QStringLiteral("..."), Frame[k]);
    Descrizione[k]->setObjectName(QLatin1String(n.label));
    Iniziale[k] = CasellaNumero(Frame[k], QLatin1String(n.qta), 15);
    CostoIniziale[k] = CasellaNumero(Frame[k], QLatin1String(n.cost), 15);
    Aggiunta[k] = CasellaNumero(Frame[k], QLatin1String(n.addQta), 15);
    CostoAggiunto[k] = CasellaNumero(Frame[k], QLatin1String(n.addCost), 15);
    // Beside its frame: a centre is chosen while another one is active.
    Centro[k] = new QPushButton(QStringLiteral("..."), this);
    Centro[k]->setObjectName(QLatin1String(n.button));
    Centro[k]->setToolTip(QStringLiteral("Elenco Centri ..."));
    Centro[k]->setMaximumWidth(30);
    Iniziale[k]->SetDataSource(DatMovv, QStringLiteral("TEMPOCNS%1").arg(k + 1));
    CostoIniziale[k]->SetDataSource(DatMovv, QStringLiteral("COSTOCNS%1").arg(k + 1));
    auto* g = new QGridLayout(Frame[k]);
    g->addWidget(new QLabel(QStringLiteral("Cod."), Frame[k]), 0, 0);
    g->addWidget(Descrizione[k], 0, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Q.tà/Costo  Iniziali"), Frame[k]), 1, 0);
    g->addWidget(Iniziale[k], 1, 1);
    g->addWidget(CostoIniziale[k], 1, 2);
    g->addWidget(new QLabel(QStringLiteral("..........        Aggiunti"), Frame[k]), 2, 0);
    g->addWidget(Aggiunta[k], 2, 1);
    g->addWidget(CostoAggiunto[k], 2, 2);
    centri->addWidget(Opzione[k], k, 0);
    centri->addWidget(Codice[k], k, 1);
    centri->addWidget(Centro[k], k, 2);
    centri->addWidget(Frame[k], k, 3);
  }
  auto* dati = new QGridLayout;
  top->addLayout(dati);
  MaskEdBox18 = CasellaNumero(this, QStringLiteral("MaskEdBox18"), 10);
  MaskEdBox18->SetDataSource(DatMovv, QStringLiteral("RIFCOMM"));
  MaskEdBox28 = CasellaNumero(this, QStringLiteral("MaskEdBox28"), 10);
  MaskEdBox28->SetDataSource(DatMovv, QStringLiteral("SCON_RICAR"));
  MaskEdBox28->setToolTip(QStringLiteral("Valore % da ricaricare nei costi dei centri, per il calcolo della lista ..."));
  dati->addWidget(new QLabel(QStringLiteral("Rif. Commessa"), this), 0, 0);
  dati->addWidget(MaskEdBox18, 0, 1);
  dati->addWidget(new QLabel(QStringLiteral("% Ricarico"), this), 0, 2);
  dati->addWidget(MaskEdBox28, 0, 3);
  const struct {
    CheckBox** box;
    const char *name, *caption, *field, *tip;
  } segni[] = {
      {&Check7, "Check7", "Stampa record", "STMPREC", ""},
      {&Check5, "Check5", "Materiale acquistato/in acquisto", "MATACQ", ""},
      {&Check4, "Check4", "Richiesta Offerta Fornitore", "ELABROF", "Articolo già su Rich.Off. Fornitore"},
      {&Check6, "Check6", "Escluso", "ESCL", "Riga esclusa dalle evasioni e calcoli ..."},
      {&Check11, "Check11", "Disponibile", "DISP", "Articolo già disponibile ..."},
      {&Check3, "Check3", "Ordinato", "ELAB", "Articolo già ordinato (viene automaticamente evaso ...)"},
      {&Check10, "Check10", "Lavorato", "LAVORATO", ""},
  };
  int r = 1;
  for (const auto& s : segni) {
    *s.box = new CheckBox(QString::fromUtf8(s.caption), this, QLatin1String(s.name));
    (*s.box)->SetDataSource(DatMovv, QLatin1String(s.field));
    if (*s.tip) (*s.box)->setToolTip(QString::fromUtf8(s.tip));
    dati->addWidget(*s.box, r / 2 + 1, (r % 2) * 2, 1, 2);
    ++r;
  }
  auto* passo = new QHBoxLayout;
  top->addLayout(passo);
  MaskEdBox2 = CasellaNumero(this, QStringLiteral("MaskEdBox2"), 15);
  MaskEdBox2->setToolTip(QStringLiteral("Inserire il valore (per avanzare la lavorazione del centro)"));
  Option3 = new QRadioButton(QStringLiteral("+"), this);
  Option3->setObjectName(QStringLiteral("Option3"));
  Option3->setToolTip(QStringLiteral("Aggiunge il valore ..."));
  Option3->setChecked(true);
  Option2 = new QRadioButton(QStringLiteral("-"), this);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option2->setToolTip(QStringLiteral("Sottrae il valore ..."));
  Command1 = new QPushButton(QStringLiteral("..."), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("Conferma il valore ..."));
  Check1 = new CheckBox(QStringLiteral("Aggiorna anche lavorazioni presenti nel corpo commessa"), this, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("(come valori riepilogativi ...)"));
  Check2 = new CheckBox(QString(), this, QStringLiteral("Check2"));
  Check2->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox2, Option3, Option2, Command1, Check1, Check2}) passo->addWidget(w);
  top->addWidget(DatMovv);
}
