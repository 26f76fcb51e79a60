// The form of "Listini Speciali": its two tool bars, the lists' grid, the sheet with
// the rows' heading beside it and the notes pane under it, and the staged rows of the
// application to a job order.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/windows/MdErr.h"
#include "articles/windows/CelleGriglia.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdFinestre.h"
#include "joborders/windows/frmCommLS/frmCommLS.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

// Turns twips into pixels at 96 dpi: 1440 twips to the inch over 96 pixels is 15. The divisions
// are whole-number ones, so 14000 twips become 933 pixels and 9600 become 640.
constexpr int kTwips = 15;

}  // namespace

frmCommLS::frmCommLS(QWidget* parent) : QDialog(parent) { buildForm(); }

// Builds from top to bottom in the order the controls are stacked. Handlers are connected as soon
// as their control exists, but they reach the other controls through members, so nothing may fire
// them until the build has run to its end.
void frmCommLS::buildForm() {
  setObjectName(QStringLiteral("frmCommLS"));
  setModal(true);
  // The smallest the window goes: 14000 x 9600 twips.
  setMinimumSize(14000 / kTwips, 9600 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  // The names given here are the keys that the click handler, ToolPrc and the icon list go by, so
  // a tool renamed in one place must be renamed in all. The number 6 is left to the separator.
  Band* b = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Crea"))->SetToolTipText(QStringLiteral("Crea listino"));
  b->Add(1, QStringLiteral("Cancella"))->SetToolTipText(QStringLiteral("Cancella listino"));
  b->Add(2, QStringLiteral("Stampa"));
  b->Add(3, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  b->Add(4, QStringLiteral("Allegati"))->SetToolTipText(QStringLiteral("Documenti Allegati (Listino selezionato ...)"));
  b->Add(5, QStringLiteral("File"))->SetToolTipText(QStringLiteral("Allega Immagine"));
  b->AddSeparator();
  b->Add(7, QStringLiteral("Esegui"))->SetToolTipText(QStringLiteral("Conferma dati ... (F2)"));
  b->Add(8, QStringLiteral("Azzera"))->SetToolTipText(QStringLiteral("Azzera dati ..."));
  b->Add(9, QStringLiteral("Cancella Record"))->SetToolTipText(QStringLiteral("Cancella riga"));
  // These three start hidden, though their clicks are wired below like the others.
  for (const char* n : {"Esegui", "Azzera", "Cancella Record"}) b->Tools(QString::fromLatin1(n))->SetVisible(false);
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  // Tools are told apart by name. Uscita goes through reject(), so a caller that runs the dialog
  // with exec() gets Rejected, the same result as Esc.
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    const QString n = t->Name();
    if (n == QLatin1String("Crea")) Crea();
    else if (n == QLatin1String("Cancella")) Cancella();
    else if (n == QLatin1String("File")) File();
    else if (n == QLatin1String("Allegati")) Allegati();
    else if (n == QLatin1String("Stampa")) Stampa();
    else if (n == QLatin1String("Uscita")) reject();
    else if (n == QLatin1String("Esegui")) Esegui();
    else if (n == QLatin1String("Azzera")) Azzera();
    else if (n == QLatin1String("Cancella Record")) CancellaRecord();
  });

  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  GridMov = new DataGrid(this, QStringLiteral("GridMov"));
  GridMov->setToolTip(QStringLiteral("Parametri Configurazione Listini"));
  // Two columns share the caption "Dim. Col." and differ only by field, COLONNADIMINIZ and
  // COLONNADIM. Look a column up by its field, as ColonnaDi does, and not by its caption.
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Tipo Chiam."), QStringLiteral("CODICE_TC"), 1000),
                           GridColumn::Of(QStringLiteral("Titolo del listino"), QStringLiteral("TITOLO"), 3000),
                           GridColumn::Of(QStringLiteral("Riga"), QStringLiteral("RIGA"), 1500),
                           GridColumn::Of(QStringLiteral("Colonna"), QStringLiteral("COLONNA"), 1500),
                           GridColumn::Of(QStringLiteral("Dim. Col."), QStringLiteral("COLONNADIMINIZ"), 900),
                           GridColumn::Of(QStringLiteral("Col. Iniz."), QStringLiteral("COLONNAINIZ"), 900),
                           GridColumn::Of(QStringLiteral("Dim. Col."), QStringLiteral("COLONNADIM"), 900)};
  // Seven columns stand before these, so CAMPO1 to CAMPO15 take the indexes 7 to 21 and the three
  // flags added next take 22 to 24.
  for (int i = 1; i <= 15; ++i) cols.append(GridColumn::Of(QStringLiteral("Colonna %1").arg(i), QStringLiteral("CAMPO%1").arg(i), 1200));
  for (const auto& [c, f] : {std::pair{"Campi Nm.", "CAMPONUM"}, std::pair{"Vis. Cd-Ds", "VISCDDS"}, std::pair{"Vis. Note", "VISNOTE"}}) {
    GridColumn g = GridColumn::Of(QString::fromLatin1(c), QString::fromLatin1(f), 900);
    g.TextFalse = QString();
    g.TextTrue = QStringLiteral("Yes");
    // Switched by their buttons only.
    g.Locked = true;
    cols.append(g);
  }
  // The columns must be in the grid before the next lines: ColonnaDi searches the grid's own
  // columns and would give -1 for each flag if it ran earlier.
  GridMov->SetColumns(cols);
  GridMov->SetDataSource(DatMov);
  GridMov->AllowUpdate = true;
  auto* celleListe = new CelleGriglia(GridMov, {0, ColonnaDi(GridMov, QStringLiteral("CAMPONUM")), ColonnaDi(GridMov, QStringLiteral("VISCDDS")),
                                                ColonnaDi(GridMov, QStringLiteral("VISNOTE"))});
  // Works from the field and not from the index, so a flag column can be moved without touching
  // this. Any button column added to the list above that is not CODICE_TC ends up in CambiaFlag
  // with its field name.
  connect(celleListe, &CelleGriglia::Bottone, this, [this](int col) {
    const QString f = GridMov->Column(col).DataField;
    if (f == QLatin1String("CODICE_TC")) TipoChiamata();
    else CambiaFlag(f);
  });
  top->addWidget(GridMov, 2);
  top->addWidget(DatMov);
  // A table view gets its mouse events on the viewport, so a filter set on the grid itself would
  // miss the clicks on the cells.
  GridMov->viewport()->installEventFilter(this);

  auto* fascia = new QHBoxLayout;
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* f = ActiveBar31->AddBand(QStringLiteral("Foglio"), Band::ToolBar);
  // Crea and Cancella also exist on the upper bar, where they act on whole lists; here they act on
  // rows of the sheet. The two bars have separate handlers and separate finders, so the equal
  // names do not clash.
  f->Add(0, QStringLiteral("Crea"))->SetToolTipText(QStringLiteral("Crea riga"));
  f->Add(1, QStringLiteral("Cancella"));
  f->Add(2, QStringLiteral("Info"), QString(), Tool::Mark)->SetToolTipText(QStringLiteral("Inserisce/Visualizza Note della Cella ..."));
  f->Add(3, QStringLiteral("Cancella Tutto"), QString(), Tool::Check);
  f->Add(4, QStringLiteral("Spazio"));
  f->Add(5, QStringLiteral("Vis. Note"), QString(), Tool::Check)->SetToolTipText(QStringLiteral("Fissa campo Note ..."));
  f->Add(6, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma ..."));
  f->Tools(QStringLiteral("Conferma"))->SetVisible(false);
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    const QString n = t->Name();
    if (n == QLatin1String("Crea")) CreaRiga();
    else if (n == QLatin1String("Cancella")) CancellaRiga();
    else if (n == QLatin1String("Info")) Info();
    else if (n == QLatin1String("Spazio")) Spazio();
    else if (n == QLatin1String("Vis. Note")) PannelloNote();
    else if (n == QLatin1String("Conferma")) EseguiConf();
  });
  fascia->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Foglio"), this));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  fascia->addWidget(Label1, 1);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(120, 60);
  // The picture is stretched to fill 120 x 60 whatever its own proportions.
  Image1->setScaledContents(true);
  fascia->addWidget(Image1);
  top->addLayout(fascia);

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);
  top->addWidget(Label2);
  auto* foglio = new QHBoxLayout;
  Command1 = new QPushButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setMinimumWidth(60);
  // Expanding in height makes the button as tall as the sheet it stands beside.
  Command1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  // Unlike the other two grids, this one is given no columns while the form is built.
  GridMovv = new DataGrid(this, QStringLiteral("GridMovv"));
  GridMovv->SetDataSource(DatMovv);
  GridMovv->AllowUpdate = true;
  foglio->addWidget(Command1);
  foglio->addWidget(GridMovv, 1);
  top->addLayout(foglio, 3);
  top->addWidget(DatMovv);
  GridMovv->viewport()->installEventFilter(this);
  // The visibility of Crea on the upper bar is what tells the two modes apart: while it shows, a
  // double-click here does nothing.
  connect(GridMovv, &QTableView::doubleClicked, this, [this] {
    // In application the chosen cell is staged.
    if (!ToolPrc(QStringLiteral("Crea"))->Visible()) EseguiConf();
  });

  RichTextBox1 = new QTextEdit(this);
  RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setToolTip(QStringLiteral("Note cella ..."));
  // The pane takes 1700 twips of the sheet's height while it shows.
  RichTextBox1->setFixedHeight(1700 / kTwips);
  RichTextBox1->hide();
  top->addWidget(RichTextBox1);
  // Hidden and kept out of the layout: it only carries data and is no navigator for the user.
  DatNote = new DataControl(this, QStringLiteral("DatNote"));
  DatNote->hide();

  DatCM = new DataControl(this, QStringLiteral("DatCM"));
  GridCM = new DataGrid(this, QStringLiteral("GridCM"));
  GridCM->setToolTip(QStringLiteral("Descrizione (per fatturazione ...)"));
  // The positions count: 3 and 4 get the amount format below, and 5 (PCPART) and 6 (NOMENCL) are
  // the button cells. A column put in before them means changing those numbers too.
  QVector<GridColumn> cm{GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 1700),
                         GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 4200),
                         GridColumn::Of(QStringLiteral("Q.tà"), QStringLiteral("QUANTITA"), 900),
                         GridColumn::Of(QStringLiteral("Totale Unit."), QStringLiteral("PREZZ_ACQU"), 1300),
                         GridColumn::Of(QStringLiteral("Totale"), QStringLiteral("PREZZ_VEND"), 1300),
                         GridColumn::Of(QStringLiteral("Partita"), QStringLiteral("PCPART"), 1300),
                         GridColumn::Of(QStringLiteral("Nomencl."), QStringLiteral("NOMENCL"), 1300)};
  for (int i = 3; i <= 4; ++i) cm[i].NumberFormat = QStringLiteral("#,###.#0");
  GridCM->SetColumns(cm);
  GridCM->SetDataSource(DatCM);
  // Zero from regoleStaged lets the edit through and any other result refuses it. The value goes
  // in by reference, so the rules can also correct it before it is stored.
  GridCM->BeforeColUpdate = [this](int col, QVariant& v) { return regoleStaged(col, v) == 0; };
  // A total waiting in totaleStaged_ is written to PREZZ_VEND in the same update as the edited
  // cell. It is emptied at once, otherwise the next edit of an unrelated column would write the
  // old total again. An empty one leaves PREZZ_VEND alone, and the row is still saved.
  connect(GridCM, &DataGrid::AfterColUpdate, this, [this] {
    db::Recordset& rs = *DatCM->Recordset();
    if (!totaleStaged_.isEmpty()) rs.SetValue(QStringLiteral("PREZZ_VEND"), totaleStaged_);
    totaleStaged_.clear();
    rs.Update();
  });
  auto* celleStaged = new CelleGriglia(GridCM, {5, 6});
  connect(celleStaged, &CelleGriglia::Bottone, this, [this](int col) {
    if (col == 5) ContoStaged();
    else NomenclaturaStaged();
  });
  top->addWidget(GridCM, 2);
  top->addWidget(DatCM);
  // The grid and its control are shown or hidden as a pair; hidden widgets give their room in the
  // layout to the sheet and the lists.
  GridCM->setVisible(false);
  DatCM->setVisible(false);
  for (DataControl* dc : {DatMov, DatMovv, DatNote, DatCM})
    connect(dc, &DataControl::Error, this, [](int number, const QString& text) {
      // 7007 of the grids is not shown, nor 383.
      if (number != 383 && number != 7007) VisErrDati(number, text);
    });

  // Each entry is a tool's name, a comma and its icon's name. The first part must match the name
  // given to Add.
  QStringList icone{QStringLiteral("Crea,New"),      QStringLiteral("Cancella,Delete"), QStringLiteral("Stampa,Print"),
                    QStringLiteral("Uscita,Exit"),   QStringLiteral("Allegati,Attach"), QStringLiteral("File,Open"),
                    QStringLiteral("Esegui,Save"),   QStringLiteral("Azzera,Clear"),    QStringLiteral("Cancella Record,Delete")};
  int set = 0;
  if (Zero()) ActBarIco(*ActiveBarPrc, QStringLiteral("Principale"), icone, set);
  resize(14000 / kTwips, 9600 / kTwips);
  // Last, when all the controls, columns and handlers above exist.
  collega();
}

// Gives the index of the first column bound to the field, ignoring case, or -1 when there is none.
// Callers that use the result as an index must be sure the field is there.
int frmCommLS::ColonnaDi(const DataGrid* grid, const QString& campo) {
  for (int i = 0; i < grid->Columns().size(); ++i)
    if (grid->Columns()[i].DataField.compare(campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

Tool* frmCommLS::ToolPrc(const QString& name) const { return ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(name); }
Tool* frmCommLS::ToolFoglio(const QString& name) const { return ActiveBar31->Bands(QStringLiteral("Foglio"))->Tools(name); }

QVector<int> GlossarioListiniSpeciali() { return {9751}; }
