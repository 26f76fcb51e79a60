// The form of "Scheda Prodotto": the tool bar, the product's fields, the costs, the
// pieces and unit price, and the Industry 4.0 frame.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/windows/MdFinestre.h"
#include "joborders/windows/frmCommSP/frmCommSP.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

namespace {

// The parent p owns the label, so nothing here has to delete it. For the machine fields p is
// Frame1, and disabling that frame disables everything in it.
QLabel* etichetta(QWidget* p, const char* name, const QString& text) {
  auto* l = new QLabel(text, p);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QPushButton* bottone(QWidget* p, const char* name, const QString& text, const QString& tip = QString()) {
  auto* b = new QPushButton(text, p);
  b->setObjectName(QString::fromLatin1(name));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

}  // namespace

frmCommSP::frmCommSP(QWidget* parent) : QDialog(parent) { buildForm(); }

// Builds, places and connects the controls but binds none to a field; that is left to ElabCommSP,
// which knows the document kind. The texts are design captions, some of which ElabCommSP replaces
// from the settings.
void frmCommSP::buildForm() {
  setObjectName(QStringLiteral("frmCommSP"));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* b = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("AggDat"))->SetToolTipText(QStringLiteral("Calcola Distinta Base da Commessa ..."));
  b->Add(1, QStringLiteral("Stampa"));
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  v->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  // Any tool other than "AggDat" and "Stampa" closes the sheet, so a new tool needs its own branch
  // ahead of the last one.
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("AggDat")) AggDat();
    else if (t->Name() == QLatin1String("Stampa")) Stampa();
    else {
      // Leaves as Esc does, saving the notes and asking nothing, but with Accepted as the result.
      // The flag is set before the window is hidden so that closeEvent would not ask either.
      SalvaLista();
      chiusa_ = true;
      hide();
      done(QDialog::Accepted);
    }
  });
  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatLista = new DataControl(this, QStringLiteral("DatLista"));
  // The three data controls just link boxes to recordsets. They are in no layout, so if left
  // visible they would lie over the other controls in the top left corner.
  for (DataControl* d : {DatMov, DatMovv, DatLista}) d->hide();

  auto* g = new QGridLayout;
  v->addLayout(g);
  Label23 = etichetta(this, "Label23", QStringLiteral("Codice Distinta Base"));
  Label24 = etichetta(this, "Label24", QStringLiteral("Prodotto"));
  Label13 = etichetta(this, "Label13", QStringLiteral("Note varie"));
  Label10 = etichetta(this, "Label10", QStringLiteral("Q.tà Richiesta"));
  Label14 = etichetta(this, "Label14", QStringLiteral("Schemi vari"));
  Label18 = etichetta(this, "Label18", QStringLiteral("Elenco Materie Prime"));
  Label19 = etichetta(this, "Label19", QStringLiteral("Elenco Varie"));
  Label21 = etichetta(this, "Label21", QStringLiteral("Data Prodotto"));
  Label6 = etichetta(this, "Label6", QStringLiteral("(Costo Reale o Medio Calcolato ...)"));
  Label7 = etichetta(this, "Label7", QStringLiteral("Prezzo unitario"));
  Label8 = etichetta(this, "Label8", QStringLiteral("(ricavato dal magazzino articoli)"));
  Label9 = etichetta(this, "Label9", QStringLiteral("(Fatturato per Pezzi)"));
  MaskEdBox24 = Casella(this, QStringLiteral("MaskEdBox24"), Lettere(15));
  MaskEdBox26 = Casella(this, QStringLiteral("MaskEdBox26"), Lettere(50));
  MaskEdBox1 = Casella(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = CasellaNumero(this, QStringLiteral("MaskEdBox2"), 12);
  MaskEdBox22 = Casella(this, QStringLiteral("MaskEdBox22"));
  MaskEdBox25 = Casella(this, QStringLiteral("MaskEdBox25"));
  // With this format an amount below one starts at the separator, so a half shows as ".50". The
  // unit price further down uses "#,##0.00" and shows "0.50".
  MaskEdBox29 = CasellaNumero(this, QStringLiteral("MaskEdBox29"), 15, QStringLiteral("#,###.#0"));
  MaskEdBox30 = CasellaNumero(this, QStringLiteral("MaskEdBox30"), 15, QStringLiteral("#,###.#0"));
  // The mask takes six digits and supplies the dashes itself, so an empty date still shows "- -".
  // This is why campoLasciato tests ClipText, which leaves the dashes out.
  MaskEdBox92 = Casella(this, QStringLiteral("MaskEdBox92"), QStringLiteral("##-##-##"));
  MaskEdBox14 = CasellaNumero(this, QStringLiteral("MaskEdBox14"), 12);
  MaskEdBox66 = CasellaNumero(this, QStringLiteral("MaskEdBox66"), 15, QStringLiteral("#,##0.00"));
  Label5 = etichetta(this, "Label5", QStringLiteral("0"));
  Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  // The year is set by ElabCommSP and passed on by Command10_Click, so it must not be typed over.
  Text1->setReadOnly(true);
  Command1 = bottone(this, "Command1", QStringLiteral("..."), QStringLiteral("Elenco Prodotti Semilavorati-Finiti"));
  Command10 = bottone(this, "Command10", QStringLiteral("..."), QStringLiteral("Elenco dei Costi Vari Aggiuntivi ..."));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(64, 64);
  // The picture is stretched to the fixed 64 by 64 pixels whatever its own proportions.
  Image1->setScaledContents(true);

  // r is the grid row, and the last widget of a row moves it on with r++. Label24 is placed with r
  // = 1, MaskEdBox26 uses 1 and leaves 2, and Label13 starts the next row at 2. A widget added to
  // a row has to go before the call that holds the r++.
  int r = 0;
  g->addWidget(Label23, r, 0);
  g->addWidget(MaskEdBox24, r, 1);
  g->addWidget(Command1, r, 2);
  g->addWidget(Text1, r, 3);
  // The picture covers rows 0 to 2 of column 4, so the wide boxes beside it span columns 1 to 3
  // and no further.
  g->addWidget(Image1, r, 4, 3, 1);
  ++r;
  g->addWidget(Label24, r, 0);
  g->addWidget(MaskEdBox26, r++, 1, 1, 3);
  g->addWidget(Label13, r, 0);
  g->addWidget(MaskEdBox1, r++, 1, 1, 3);
  g->addWidget(Label10, r, 0);
  g->addWidget(MaskEdBox2, r, 1);
  g->addWidget(Label21, r, 2);
  g->addWidget(MaskEdBox92, r++, 3);
  g->addWidget(Label14, r, 0);
  g->addWidget(MaskEdBox22, r, 1);
  g->addWidget(MaskEdBox25, r++, 2, 1, 2);
  g->addWidget(Label18, r, 0);
  g->addWidget(MaskEdBox29, r, 1);
  g->addWidget(Label6, r++, 2, 1, 2);
  g->addWidget(Label19, r, 0);
  g->addWidget(MaskEdBox30, r, 1);
  g->addWidget(Command10, r++, 2);
  g->addWidget(etichetta(this, "Label15", QStringLiteral("Pezzi/Ora-Min. ...")), r, 0);
  g->addWidget(MaskEdBox14, r, 1);
  g->addWidget(etichetta(this, "Label16", QStringLiteral("(ricavati dal prodotto/distinta base)")), r++, 2, 1, 2);
  g->addWidget(Label7, r, 0);
  g->addWidget(MaskEdBox66, r, 1);
  g->addWidget(Label8, r++, 2, 1, 2);
  g->addWidget(Label9, r, 0);
  g->addWidget(Label5, r++, 1);

  Frame1 = new QGroupBox(QStringLiteral(" Industria 4.0 "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // The frame has a grid of its own with fixed row numbers, independent of r above.
  auto* f = new QGridLayout(Frame1);
  MaskEdBox3 = Casella(Frame1, QStringLiteral("MaskEdBox3"), Lettere(15));
  Text2 = new TextBox(Frame1, QStringLiteral("Text2"));
  MaskEdBox4 = Casella(Frame1, QStringLiteral("MaskEdBox4"));
  MaskEdBox5 = Casella(Frame1, QStringLiteral("MaskEdBox5"));
  Command3 = bottone(Frame1, "Command3", QStringLiteral("..."));
  Command2 = bottone(Frame1, "Command2", QStringLiteral("..."));
  f->addWidget(etichetta(Frame1, "Label25", QStringLiteral("Codice Materia Prima (Tecn. 4.0)")), 0, 0);
  f->addWidget(MaskEdBox3, 0, 1);
  f->addWidget(Command3, 0, 2);
  f->addWidget(etichetta(Frame1, "Label26", QStringLiteral("CNC")), 1, 0);
  f->addWidget(Text2, 1, 1);
  f->addWidget(Command2, 1, 2);
  f->addWidget(etichetta(Frame1, "Label27", QStringLiteral("Parametro 1")), 2, 0);
  f->addWidget(MaskEdBox4, 2, 1);
  f->addWidget(etichetta(Frame1, "Label28", QStringLiteral("Parametro 2")), 3, 0);
  f->addWidget(MaskEdBox5, 3, 1);
  v->addWidget(Frame1);
  // Both buttons start disabled. ElabCommSP enables them for an editable job order and leaves them
  // alone for a quote.
  Command3->setEnabled(false);
  Command2->setEnabled(false);

  // The click handlers return 0 or -1 for callers in code; the lambdas drop that result because a
  // click has no use for it.
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  // These fifteen boxes report focus changes to eventFilter. One left out would never reach
  // campoLasciato, so its text would be neither checked nor registered there. Text1 is missing
  // because it is read-only.
  for (QWidget* w : QList<QWidget*>{MaskEdBox24, MaskEdBox26, MaskEdBox1, MaskEdBox2, MaskEdBox22, MaskEdBox25, MaskEdBox29, MaskEdBox30,
                                    MaskEdBox92, MaskEdBox14, MaskEdBox66, MaskEdBox3, Text2, MaskEdBox4, MaskEdBox5})
    w->installEventFilter(this);

  // The part before each comma repeats a tool name given to Add above, so renaming a tool means
  // changing it here, in the click handler and in the Strumento calls.
  QStringList icone{QStringLiteral("AggDat,Update"), QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
  int set = 0;
  if (Zero()) ActBarIco(*ActiveBar31, QString(), icone, set);
}

// Looks in the one band the form creates; name is the tool's internal name, not its caption.
Tool* frmCommSP::Strumento(const QString& name) const { return ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(name); }

// ElabCommSP hands these numbers to DizionGlossario one at a time, before DizionForm runs and the
// caption is set.
QVector<int> GlossarioSchedaProdotto() { return {9753}; }
