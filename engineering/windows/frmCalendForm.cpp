// The form of the production calendars' window: the band, the month and year, the
// grid of weeks, the options and hours of the selected days, the legend.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "engineering/windows/frmCalend.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

namespace {
// Sizes are written in twips and divided by 15 to get pixels: 9000 by 7200 makes a window of at
// least 600 by 480.
constexpr int kTwips = 15;

// A small colour sample for the legend. 300 by 240 twips give 20 by 16 pixels.
QLabel* campione(QWidget* parent, const char* name, const QColor& c) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFixedSize(300 / kTwips, 240 / kTwips);
  // A label does not paint its own background by default; without this the palette colour would
  // not show.
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Box);
  QPalette p = l->palette();
  // ColoreGiorno gives an invalid colour for an ordinary day, which is shown here as white.
  p.setColor(QPalette::Window, c.isValid() ? c : QColor(Qt::white));
  l->setPalette(p);
  return l;
}
}  // namespace

// Creates every widget the class points to. The pointers have no value before this runs, so the
// constructor calls it first; no handler is connected yet, and setting the bars here draws
// nothing.
void frmCalend::form() {
  setObjectName(QStringLiteral("frmCalend"));
  // Closing the window also destroys it, so no pointer to it may be kept past an accepted close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Calendari Produttivi"));
  setMinimumSize(9000 / kTwips, 7200 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  // The band's name and the tools' names are keys: the constructor looks up "Principale" and
  // "Duplica", and toolClick compares the others.
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Crea"));
  b->Add(1, QStringLiteral("Cancella"));
  b->AddSeparator();
  b->Add(2, QStringLiteral("Duplica"), QStringLiteral("&Duplica Calendario"));
  b->AddSeparator();
  TextCal = new MaskEdBox(this, QStringLiteral("TextCal"));
  TextCal->setMinimumWidth(2400 / kTwips);
  Tool* cal = b->Add(3, QStringLiteral("Calendario"), QString(), Tool::Custom);
  // The description box lives inside the band as a custom tool, while the class still reaches it
  // through TextCal.
  cal->SetCustom(TextCal);
  b->AddSeparator();
  b->Add(4, QStringLiteral("Uscita"), QString())->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));

  DatCal = new DataControl(this, QStringLiteral("DatCal"));
  top->addWidget(DatCal);

  auto* month = new QHBoxLayout;
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  // The title cannot be typed in, because annoTitolo reads the year back from its text.
  Text1->SetLocked(true);
  Text1->setAlignment(Qt::AlignCenter);
  QFont f = Text1->font();
  f.setBold(true);
  Text1->setFont(f);
  VScroll1 = new QScrollBar(Qt::Horizontal, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  // The bar's value is used directly as the month number of a date, so the range must stay 1 to
  // 12.
  VScroll1->setRange(1, 12);
  // Qt's default page step is 10, which would jump from January to November.
  VScroll1->setPageStep(1);
  VScroll1->setValue(1);
  VScroll2 = new QScrollBar(Qt::Horizontal, this);
  VScroll2->setObjectName(QStringLiteral("VScroll2"));
  VScroll2->setRange(1, 5);
  VScroll2->setPageStep(1);
  // Position 3 stands for the working year in VScroll2_Change; a different range would need that
  // offset changed too.
  VScroll2->setValue(3);
  month->addWidget(Text1, 2);
  month->addWidget(VScroll1, 2);
  month->addWidget(VScroll2, 1);
  top->addLayout(month);

  auto* body = new QHBoxLayout;
  // Seven columns for the days, Monday first. The six rows are only a start, as ElabMese sets the
  // number for each month.
  FGridCal = new QTableWidget(6, 7, this);
  FGridCal->setObjectName(QStringLiteral("FGridCal"));
  // The day numbers are data as well as display: DataCella turns the cell's text into a date.
  FGridCal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGridCal->setSelectionMode(QAbstractItemView::SingleSelection);
  FGridCal->verticalHeader()->hide();
  FGridCal->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The rows share the height, so a month of five weeks fills the same space as one of six.
  FGridCal->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  body->addWidget(FGridCal, 3);

  auto* side = new QVBoxLayout;
  Frame1 = new QGroupBox(QStringLiteral(" Date selezionate "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* g1 = new QGridLayout(Frame1);
  // The three options share the parent Frame1, which is what makes them exclude one another.
  Option1 = new QRadioButton(QStringLiteral("Lavorativo"), Frame1);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Non Lavorativo"), Frame1);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option3 = new QRadioButton(QStringLiteral("Straordinario"), Frame1);
  Option3->setObjectName(QStringLiteral("Option3"));
  g1->addWidget(Option1, 0, 0, 1, 3);
  g1->addWidget(Option2, 1, 0, 1, 3);
  g1->addWidget(Option3, 2, 0, 1, 3);
  auto* dalle = new QLabel(QStringLiteral("Dalle"), Frame1);
  dalle->setObjectName(QStringLiteral("Label1"));
  auto* alle = new QLabel(QStringLiteral("Alle"), Frame1);
  alle->setObjectName(QStringLiteral("Label2"));
  auto* am = new QLabel(QStringLiteral("AM"), Frame1);
  am->setObjectName(QStringLiteral("Label3"));
  auto* pm = new QLabel(QStringLiteral("PM"), Frame1);
  pm->setObjectName(QStringLiteral("Label4"));
  // The four boxes go from, to for the morning and from, to for the afternoon, in the order in
  // which mostraOrari fills them.
  MaskEdBox1 = Casella(Frame1, QStringLiteral("MaskEdBox1"), QStringLiteral("##:##"));
  MaskEdBox2 = Casella(Frame1, QStringLiteral("MaskEdBox2"), QStringLiteral("##:##"));
  MaskEdBox3 = Casella(Frame1, QStringLiteral("MaskEdBox3"), QStringLiteral("##:##"));
  MaskEdBox4 = Casella(Frame1, QStringLiteral("MaskEdBox4"), QStringLiteral("##:##"));
  g1->addWidget(dalle, 3, 1);
  g1->addWidget(alle, 3, 2);
  g1->addWidget(am, 4, 0);
  g1->addWidget(MaskEdBox1, 4, 1);
  g1->addWidget(MaskEdBox2, 4, 2);
  g1->addWidget(pm, 5, 0);
  g1->addWidget(MaskEdBox3, 5, 1);
  g1->addWidget(MaskEdBox4, 5, 2);
  side->addWidget(Frame1);

  Frame2 = new QGroupBox(QStringLiteral(" Legenda "), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* g2 = new QGridLayout(Frame2);
  // The numbers in the last column are passed to ColoreGiorno and must match the kinds it tests; a
  // legend row would otherwise show the wrong colour.
  const struct {
    const char* sample;
    const char* label;
    const char* text;
    int kind;
  } legend[] = {{"Shape1", "Label5", "Giorno lavorativo", 0},
                {"Shape2", "Label6", "Giorno non lavorativo", 1},
                {"Shape3", "Label7", "Lavoro straordinario", 2}};
  int r = 0;
  for (const auto& l : legend) {
    g2->addWidget(campione(Frame2, l.sample, ColoreGiorno(l.kind)), r, 0);
    auto* t = new QLabel(QString::fromUtf8(l.text), Frame2);
    t->setObjectName(QString::fromLatin1(l.label));
    // The row advances only here, after the sample and its text have both been placed on it.
    g2->addWidget(t, r++, 1);
  }
  side->addWidget(Frame2);
  Command1 = new QPushButton(QStringLiteral("Sabato e Domenica"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setVisible(false);
  side->addWidget(Command1);
  side->addStretch(1);
  body->addLayout(side, 1);
  top->addLayout(body, 1);
}
