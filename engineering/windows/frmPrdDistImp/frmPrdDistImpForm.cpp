// The form of the import window: the main bar, the source (file and layout, or the
// staging tables), the options bound to their row, the results.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engineering/windows/frmPrdDistImp/frmPrdDistImp.h"
#include "core/engine/MdDiz.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

namespace {
// Window sizes below are written in twips, 15 to a pixel at 96 dpi. The division is whole: 9510 /
// 15 gives 634 pixels, and 9500 / 15 / 2 goes 633, then 316.
constexpr int kTwips = 15;

// The name is plain Latin-1 text, while caption and tip are QString and so can carry accents, as
// in "già". Without a tip the control's own tooltip is left alone.
CheckBox* casella(QWidget* parent, const char* name, const QString& caption, const QString& tip = QString()) {
  auto* c = new CheckBox(caption, parent, QString::fromLatin1(name));
  if (!tip.isEmpty()) c->setToolTip(tip);
  return c;
}
}  // namespace

// Creates the controls and hands them to Qt parents, which delete them with the window. It
// connects no signals and gives DatDBI no recordset, so both must come from elsewhere. It must run
// before anything touches the member pointers, since they are set only as it goes.
void frmPrdDistImp::buildForm() {
  setObjectName(QStringLiteral("frmPrdDistImp"));
  // Qt deletes the window once a close is accepted, so it must live on the heap and no pointer to
  // it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Distinte Basi - Importazione"));
  setMinimumSize(9500 / kTwips / 2, 9525 / kTwips / 2);
  resize(9510 / kTwips, 9525 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* band = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  // The tool numbers do not follow the order in which the tools are added: here it is 0, 4, 6, 5,
  // 3, 1, 9, 10, 2. Keep each number with its name when moving an entry.
  VociBarra(band, {{0, "Esegue", "Esegue", "Importazione Distinte Basi (Temporanee)"}});
  band->Add(4, QStringLiteral("Simulazione"), QStringLiteral("Simulazione"), Tool::Check)
      ->SetToolTipText(QStringLiteral("Solo Simulazione (Non aggiorna Magazzino, solo Distinte Basi temporanee)"));
  VociBarra(band, {{6, "Scarica", "Scarica", "Scarica Movimenti (Distinte Basi temporanee)"}});
  band->Add(5, QStringLiteral("Modifica"), QStringLiteral("Modifica"), Tool::Check)->SetToolTipText(QStringLiteral("Modifica Valori"));
  VociBarra(band, {{3, "PathFile", "File", "Scelta del file da importare"},
                   {1, "Stampa", "Stampa", "Stampa risultati di elaborazione"},
                   {9, "Nomin. Cli.", ""},
                   {10, "Ins. Nomin.", ".....", "Cliente"},
                   {2, "Uscita", "Uscita", "Uscita (Esc)"}});
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));

  // The source.
  auto* source = new QGridLayout;
  // Both radio buttons have the window as parent, and Qt makes such siblings exclusive: choosing
  // one clears the other. A further radio button with the same parent would join the group.
  // Neither is checked here.
  Option1 = new QRadioButton(QStringLiteral("da file Ascii"), this);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("... database"), this);
  Option2->setObjectName(QStringLiteral("Option2"));
  Label5 = new QLabel(QStringLiteral("Rif. Configurazione"), this);
  Label5->setObjectName(QStringLiteral("Label5"));
  DBCombo1 = new QComboBox(this);
  DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
  Label2 = new QLabel(QStringLiteral("Distinte basi da importare ..."), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text1->setToolTip(QStringLiteral("Percorso del file"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  // Hidden and in no layout: if it were shown it would sit at the window's top left corner, over
  // other controls.
  Text2->hide();
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  source->addWidget(Option1, 0, 0);
  source->addWidget(Option2, 0, 1);
  source->addWidget(Label5, 1, 0);
  source->addWidget(DBCombo1, 1, 1);
  source->addWidget(Label2, 1, 2);
  // The path takes columns 0 to 2 of the third row; the image stands in column 3 beside all three
  // rows.
  source->addWidget(Text1, 2, 0, 1, 3);
  source->addWidget(Image1, 0, 3, 3, 1);
  top->addLayout(source);

  // The options, bound to their row.
  DatDBI = new DataControl(this, QStringLiteral("DatDBI"));
  // Only supplies the row to the option controls, so it is hidden and placed in no layout.
  DatDBI->hide();
  auto* opt = new QGroupBox(this);
  auto* g = new QGridLayout(opt);
  Label8 = new QLabel(QStringLiteral("Livello Max. Elaborazione"), opt);
  Label8->setObjectName(QStringLiteral("Label8"));
  MaskEdBox25 = CasellaNumero(opt, QStringLiteral("MaskEdBox25"), 2);
  MaskEdBox25->SetDataSource(DatDBI, QStringLiteral("LIVELLO"));
  Check1 = casella(opt, "Check1", QStringLiteral("Crea Articoli se mancanti"), QStringLiteral("(Su Magazzino e nelle Distinte Basi)"));
  Check2 = casella(opt, "Check2", QStringLiteral("Controlla Revisione Articoli"));
  Check3 = casella(opt, "Check3", QStringLiteral("Visualizza risultati ..."));
  Check4 = casella(opt, "Check4", QStringLiteral("Anche Articoli uguali"), QStringLiteral("(Nella stessa Distinta Base anche Articoli uguali)"));
  Check5 = casella(opt, "Check5", QStringLiteral("Unisce Livelli"));
  Check6 = casella(opt, "Check6", QStringLiteral("Carica lavorazioni"), QStringLiteral("(Centri Lavoro)"));
  Check7 = casella(opt, "Check7", QStringLiteral("Codice CAD (Livello)"), QStringLiteral("(1.1, 1.2, 1.2.1, ...)"));
  Check8 = casella(opt, "Check8", QStringLiteral("Aggiorna dati magazzino"), QStringLiteral("(su articoli già codificati)"));
  // This table is the only link between a check box and its column. The two must stay paired:
  // swapping the names of Check5 and Check8 would store one option under the other without any
  // error at build time.
  const std::pair<CheckBox*, const char*> campi[] = {{Check1, "NEWART"}, {Check2, "REVIS"},    {Check3, "MONITOR"},
                                                     {Check4, "ARTUGUAL"}, {Check5, "GENULIV1"}, {Check6, "CARLAV"},
                                                     {Check7, "CODCAD"}, {Check8, "MODART"}};
  for (const auto& [c, f] : campi) c->SetDataSource(DatDBI, QString::fromLatin1(f));
  g->addWidget(Label8, 0, 0);
  g->addWidget(MaskEdBox25, 0, 1);
  g->addWidget(Check1, 1, 0);
  g->addWidget(Check2, 1, 1);
  g->addWidget(Check3, 2, 0);
  g->addWidget(Check4, 2, 1);
  g->addWidget(Check5, 3, 0);
  g->addWidget(Check6, 3, 1);
  g->addWidget(Check7, 4, 0);
  g->addWidget(Check8, 4, 1);
  top->addWidget(opt);

  TextNote = new QPlainTextEdit(this);
  TextNote->setObjectName(QStringLiteral("TextNote"));
  TextNote->setToolTip(QStringLiteral("Risultati di elaborazione"));
  // Stops typing only; code can still write the results into it.
  TextNote->setReadOnly(true);
  // Stretch 1 against 0 for the other rows: the extra height of a larger window goes to the
  // results.
  top->addWidget(TextNote, 1);
  // The text is looked up once, while the form is built; a later change of dictionary does not
  // reach it.
  Label3 = new QLabel(DizionMsg(9073), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  top->addWidget(Label3, 0, Qt::AlignRight);
}
