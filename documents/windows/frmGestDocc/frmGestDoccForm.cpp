// The form of the attachments window: its tool bar, the list and its columns, the
// type filter, the search boxes, the drive list.
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

namespace {
// One row of the tool table: number, caption, tooltip and kind. The number is what Strumento()
// looks up and what the click handler switches on, so it must stay unique and cannot be changed
// here alone.
struct StrumentoDocc {
  int id;
  const char* nome;
  const char* suggerimento;
  Tool::Kind tipo;
};
// The tools by the number the window addresses them by.
const StrumentoDocc kStrumenti[] = {
    {0, "Nuovo", "Crea", Tool::Button},
    {2, "Tipo Doc.", "Tipo Doc.", Tool::Combo},
    {4, "Allega Doc.", " Allega file ...", Tool::Button},
    {7, "Apre", "Apre il documento selez.", Tool::Button},
    {8, "Elimina", "Cancella", Tool::Button},
    {11, "Tipo Alleg.", "Filtro per Tipologia Allegati", Tool::Combo},
    {15, "Sommatoria", "Elimina/Stampa tutti i documenti", Tool::Check},
    {16, "Stampa", "Stampa Doc.to (solo elaboratore di testi)", Tool::Button},
    {17, "Modelli", "Inserisce Modelli Standard", Tool::Button},
    {18, "Config.", "Configura programmi per aprire gli Allegati", Tool::Button},
    {19, "Compila Dati", "Compila dati (solo elaboratore di testi)", Tool::Button},
    {20, "Info", "Info", Tool::Button},
    {21, "Compila SP", "Per ogni articolo nel doc.to, inserisce doc.to allegato corrisp.", Tool::Button},
    {14, "Uscita", "Uscita (Esc)", Tool::Button},
};
}  // namespace

// Builds the whole window in code, every control parented to it so that Qt frees them together.
// Start values are set before the signals are connected at the end; otherwise setting them would
// already run the handlers. The owner is not known yet: DocAllegati or Modelli sets it afterwards
// and loads the list.
frmGestDocc::frmGestDocc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmGestDocc"));
  setWindowTitle(QStringLiteral("Documenti Allegati"));
  auto* top = new QVBoxLayout(this);
  ActiveBarDocc = new ActiveBar(this, QStringLiteral("ActiveBarDocc"));
  Band* band = ActiveBarDocc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  // The tools appear in the order of the table, which is why 14, the exit, is its last row.
  for (const StrumentoDocc& s : kStrumenti) {
    Tool* t = band->Add(s.id, QString::fromUtf8(s.nome), QString(), s.tipo);
    t->SetToolTipText(QString::fromUtf8(s.suggerimento));
  }
  top->addWidget(ActiveBarDocc->ToolBarOf(QStringLiteral("Principale"), this));

  auto* cerca = new QHBoxLayout;
  MaskEdBox11 = Casella(this, QStringLiteral("MaskEdBox11"), QString(), QStringLiteral("Ricerca per Prot."));
  MaskEdBox12 = Casella(this, QStringLiteral("MaskEdBox12"), QString(), QStringLiteral("Ricerca per Note"));
  Drive1 = new QComboBox(this);
  Drive1->setObjectName(QStringLiteral("Drive1"));
  Drive1->setToolTip(QStringLiteral("Unità di rete"));
  // One entry for each letter, "A:" to "Z:". DriveCambiato stores the first two characters, so an
  // entry must begin with the letter and colon.
  for (char c = 'A'; c <= 'Z'; ++c) Drive1->addItem(QStringLiteral("%1:").arg(QLatin1Char(c)));
  LabelFile1 = new QLabel(this);
  LabelFile1->setObjectName(QStringLiteral("LabelFile1"));
  cerca->addWidget(MaskEdBox11);
  cerca->addWidget(MaskEdBox12);
  cerca->addWidget(Drive1);
  cerca->addWidget(LabelFile1, 1);
  top->addLayout(cerca);

  DatDocc = new DataControl(this, QStringLiteral("DatDocc"));
  GridDocc = new DataGrid(this, QStringLiteral("GridDocc"));
  // The order is fixed by other code that uses positions: clicks act on 0 and 11, header clicks on
  // 4 and 8, DocAllegati shows or hides 9, and PrimaDiAggiornare checks values by number. A column
  // inserted in the middle shifts them all.
  const struct {
    const char* caption;
    const char* field;
    int width;
  } colonne[] = {{"Run", "RUN", 450},          {"Tipo Doc.", "TIPODOC", 1300}, {"...", "RETE", 400},      {"Nome File", "PATHH", 3600},
                 {"Note", "NOTE", 1800},       {"Rif. 1", "CODRIF1", 800},     {"Rif. 2", "CODRIF2", 900}, {"Data", "DATARIF1", 900},
                 {"Prot.", "SQZ", 700},        {"Sch. Prod.", "RIFSP", 900},   {"Rif. Ord.", "RIFOCF", 900}, {"C/NC", "CNC", 500},
                 {"Posiz.", "POSIZIONE", 600}};
  QVector<GridColumn> cols;
  for (const auto& c : colonne) {
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    // The date is kept as six digits, day month year, and this only dresses it for display: 311224
    // shows as 31-12-24.
    if (QLatin1String(c.field) == QLatin1String("DATARIF1")) g.NumberFormat = QStringLiteral("0#-##-##");
    // RUN is a number used as a flag: the cell shows "X" or a blank instead of 1 or 0.
    if (QLatin1String(c.field) == QLatin1String("RUN")) {
      g.TextFalse = QStringLiteral(" ");
      g.TextTrue = QStringLiteral("X");
      g.Alignment = dbgCenter;
    }
    // Not typed by hand: SQZ identifies the row for finding and deleting it, while RUN and CNC
    // change by a click handled in ColonnaCliccata.
    if (QLatin1String(c.field) == QLatin1String("SQZ") || QLatin1String(c.field) == QLatin1String("RUN") ||
        QLatin1String(c.field) == QLatin1String("CNC"))
      g.Locked = true;
    cols.append(g);
  }
  GridDocc->SetColumns(cols);
  GridDocc->SetDataSource(DatDocc);
  top->addWidget(GridDocc, 1);
  top->addWidget(DatDocc);

  auto* tipi = new QHBoxLayout;
  QRadioButton** opzioni[] = {&Option4, &Option5, &Option6, &Option7, &Option8, &Option9};
  const char* testi[] = {"Tutti", "Documento", "Foglio Excel", "Immagine", "Disegno", "Altro ..."};
  // The object names run from Option4 to Option9, index plus 4. The first button means no filter,
  // so button i stands for entry i - 1 of the type list.
  for (int i = 0; i < 6; ++i) {
    *opzioni[i] = new QRadioButton(QString::fromUtf8(testi[i]), this);
    (*opzioni[i])->setObjectName(QStringLiteral("Option%1").arg(i + 4));
    tipi->addWidget(*opzioni[i]);
  }
  tipi->addStretch(1);
  Option4->setChecked(true);
  top->addLayout(tipi);

  TextRif = new TextBox(this, QStringLiteral("TextRif"));
  TextRif1 = new TextBox(this, QStringLiteral("TextRif1"));
  TextApri = new TextBox(this, QStringLiteral("TextApri"));
  // Never seen by the user; they carry values. TextApri passes the chosen file from AllegaDoc to
  // Nuovo, the other two hold the owner's key and party.
  for (TextBox* t : {TextRif, TextRif1, TextApri}) t->hide();
  // Integer division gives 1000 by 553 pixels.
  resize(15000 / 15, 8300 / 15);

  // Every type of the list; "Altro ..." chosen, so that a file can be attached.
  Tool* tipo = Strumento(2);
  // The position in this list is the type number used throughout the window, 0 for "Documento" to
  // 4 for "Altro ...", and the order matches that of kTipi and of the buttons. A new type can only
  // go at the end, and the handlers must be told which way of adding it uses.
  for (const char* t : {"Documento", "Foglio XLS", "Immagine", "Disegno", "Altro ..."}) tipo->AddItem(QString::fromUtf8(t));
  // Entry 4 agrees with the starting value of tipo_. TipoDocCambiato is not connected yet, so the
  // matching state of tools 0 and 4 is set by hand on the next two lines.
  tipo->SetListIndex(4);
  Strumento(0)->SetEnabled(false);
  Strumento(4)->SetEnabled(true);
  // Printing through the word processor, the programs' table and the production
  // sheets belong to windows not built yet.
  for (int id : {16, 18, 21}) Strumento(id)->SetEnabled(false);
  GridDocc->horizontalHeader()->setSectionsClickable(true);

  connect(ActiveBarDocc, &ActiveBar::ToolClick, this, &frmGestDocc::ActiveBarDocc_ToolClick);
  // Both combos share one signal, told apart by the tool's number: 2 affects only which way of
  // adding is enabled, 11 reloads the list.
  connect(ActiveBarDocc, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    if (t->Id() == 2) TipoDocCambiato();
    if (t->Id() == 11) CategoriaScelta();
  });
  for (QRadioButton* o : {Option4, Option5, Option6, Option7, Option8, Option9})
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      // A change of choice makes two buttons toggle, one off and one on. Reacting only to the one
      // turned on loads the list once.
      if (on) ElabVis();
    });
  // Keeps the file label and the drive box with the row whenever the list moves.
  connect(DatDocc, &DataControl::MoveComplete, this, [this](int) { RigaCorrente(); });
  // activated is sent for a choice made by the user and not for one set by code, so a row's drive
  // cannot be changed by filling the box. It is also sent when the same entry is picked again.
  connect(Drive1, &QComboBox::activated, this, [this](int) { DriveCambiato(); });
  connect(GridDocc, &QTableView::doubleClicked, this, [this] { Apre(); });
  connect(GridDocc, &QTableView::clicked, this, [this](const QModelIndex& i) { ColonnaCliccata(i.column()); });
  // Only the notes and the SQZ headings sort; the others do nothing. The order holds for that
  // load, since any later ElabVis without an argument goes back to SQZ.
  connect(GridDocc->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
    if (col == 4) ElabVis(QStringLiteral("NOTE"));
    if (col == 8) ElabVis(QStringLiteral("SQZ"));
  });
  // The grid asks this before taking a typed value and may receive it changed, because it is
  // passed by reference.
  GridDocc->BeforeColUpdate = [this](int col, QVariant& v) { return PrimaDiAggiornare(col, v); };
  for (MaskEdBox* b : {MaskEdBox11, MaskEdBox12})
    connect(b, &QLineEdit::textEdited, this, [this] { ElabVis(); });
}
