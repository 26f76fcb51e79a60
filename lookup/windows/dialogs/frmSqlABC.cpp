#include "lookup/windows/dialogs/frmSqlABC.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/windows/MdErr.h"
#include "core/engine/Globals.h"
#include "lookup/engine/Condizione.h"

using namespace morvo;

frmSqlABC::frmSqlABC(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmSqlABC"), parent) {
  auto* lay = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* band = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Flag"), QString(), Tool::Mark);
  band->Add(1, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  band->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Flag"))
      Flag();
    else if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
  });

  auto* g = new QGridLayout;
  lay->addLayout(g);
  const struct {
    MaskEdBox** box;
    const char* name;
    int chars;
    bool upper;
    const char* tip;
  } fields[] = {{&MaskEdBox1, "MaskEdBox1", 15, true, "Ricerca per Codice"},
                {&MaskEdBox6, "MaskEdBox6", 15, true, "Ricerca per Codice Padre"},
                {&MaskEdBox66, "MaskEdBox66", 15, true, "Ricerca per Codice Disegno"},
                {&MaskEdBox2, "MaskEdBox2", 50, false, "Ricerca per Descrizione"},
                {&MaskEdBox3, "MaskEdBox3", 4, true, "Ricerca per UM"},
                {&MaskEdBox4, "MaskEdBox4", 15, true, "Ricerca per Variante 1"},
                {&MaskEdBox5, "MaskEdBox5", 15, true, "Ricerca per Variante 2"},
                {&MaskEdBox7, "MaskEdBox7", 25, false, "Ricerca per Note"},
                {&MaskEdBox8, "MaskEdBox8", 3, true, "Ricerca per Posizione (Item)"}};
  int row = 0;
  for (const auto& f : fields) {
    *f.box = NuovaCasella(f.name, f.chars, f.upper);
    (*f.box)->setToolTip(QString::fromUtf8(f.tip));
    g->addWidget(*f.box, row++, 0, 1, 2);
  }
  MaskEdBox9 = NuovaData("MaskEdBox9");
  MaskEdBox10 = NuovaData("MaskEdBox10");
  for (MaskEdBox* b : {MaskEdBox9, MaskEdBox10}) b->setToolTip(QStringLiteral("Ricerca per Data Cons."));
  g->addWidget(MaskEdBox9, row, 0);
  g->addWidget(MaskEdBox10, row++, 1);
  // The dates are for the rows that have them (the opener enables them); the row
  // fields go with the tool "Flag".
  for (MaskEdBox* b : {MaskEdBox9, MaskEdBox10, MaskEdBox3, MaskEdBox4, MaskEdBox5, MaskEdBox7, MaskEdBox8}) b->setEnabled(false);
  CoppiaDate(MaskEdBox9, MaskEdBox10);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* h = new QHBoxLayout(Frame1);
  Option1 = new QRadioButton(QStringLiteral("Executed"), Frame1);
  Option2 = new QRadioButton(QStringLiteral("Not Exec."), Frame1);
  Option3 = new QRadioButton(QStringLiteral("All"), Frame1);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2->setObjectName(QStringLiteral("Option2"));
  Option3->setObjectName(QStringLiteral("Option3"));
  Option3->setChecked(true);
  for (QRadioButton* o : {Option1, Option2, Option3}) h->addWidget(o);
  g->addWidget(Frame1, row++, 0, 1, 2);
  g->addWidget(Image1, 0, 2, 4, 1);

  Pictures(*ActiveBar31, {QStringLiteral("Flag,File"), QStringLiteral("Conferma,Select"), QStringLiteral("Uscita,Exit")}, 0);
  Prepara(QStringLiteral("Icon11.jpg"));
}

frmSqlABC* frmSqlABC::Istanza() {
  static QPointer<frmSqlABC> instance;
  if (!instance) instance = new frmSqlABC;
  return instance;
}

void frmSqlABC::Flag() {
  Tool* flag = ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Flag"));
  ErrSection s(QStringLiteral("Sect. ActiveBar31_ToolClick()"));
  s.run([&] {
    flag->SetChecked(!flag->Checked());
    for (MaskEdBox* b : findChildren<MaskEdBox*>()) b->clear();
    for (MaskEdBox* b : {MaskEdBox3, MaskEdBox4, MaskEdBox5, MaskEdBox7, MaskEdBox8}) b->setEnabled(flag->Checked());
    return 0;
  });
}

bool frmSqlABC::Costruisci(QString& condition) {
  apsql.clear();
  if (!VerificaDate(MaskEdBox9, MaskEdBox10, 0)) return false;
  Condizione c;
  const struct {
    MaskEdBox* box;
    const char* column;
  } before[] = {{MaskEdBox1, "CODICE"}, {MaskEdBox6, "CODICE1"}, {MaskEdBox66, "CODDS"}, {MaskEdBox2, "DESCRIZION"},
                {MaskEdBox3, "UNITA_MIS1"}};
  for (const auto& f : before)
    if (!Testo(f.box).isEmpty()) c << Condizione::Prefisso(QLatin1String(f.column), Testo(f.box));
  if (Piena(MaskEdBox9))
    c << Condizione::Presente(QStringLiteral("DATACONS")) << Condizione::TraDate(QStringLiteral("DATACONS"), Testo(MaskEdBox9), Testo(MaskEdBox10), StileData);
  if (!Testo(MaskEdBox4).isEmpty()) c << Condizione::Prefisso(QStringLiteral("VAR"), Testo(MaskEdBox4));
  if (!Testo(MaskEdBox5).isEmpty()) c << Condizione::Prefisso(QStringLiteral("VAR1"), Testo(MaskEdBox5));
  if (!Testo(MaskEdBox7).isEmpty()) c << Condizione::Prefisso(QStringLiteral("NOTE"), Testo(MaskEdBox7));
  if (!Testo(MaskEdBox8).isEmpty()) c << Condizione::Uguale(QStringLiteral("POSIZIONE"), Testo(MaskEdBox8));
  condition = c.Testo();
  return true;
}
