/*
 * Runs the article window: a list page with search boxes over a grid, and a card page that edits
 * one article. Both share the data control DatArticol. Opening the card puts the single article in
 * place of the list, and leaving it saves the row and brings the list back, so elenco() means
 * whatever DatArticol holds at that moment. Searches reread the list or move within it; creating
 * and duplicating reopen it on the new article and go straight to the card. The flags
 * schedaAperta_, lock_ and nuovoArt_ decide what can be edited and what must be released at the
 * end.
 */
#include "articles/frmPrdArt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "articles/MdArticoli.h"
#include "articles/MdServizi.h"
#include "core/db/MdConn.h"
#include "core/db/MdDatCtl.h"
#include "core/db/MdErr.h"
#include "core/db/MdLock.h"
#include "core/db/MdQuery.h"
#include "core/dictionary/MdDiz.h"
#include "core/startup/CollForm.h"
#include "core/startup/Globals.h"
#include "lookup/helpers/MdStd.h"
#include "lookup/pickers/MdSeekXXX.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/MdEsporta.h"

using namespace morvo;

namespace {

// The geometry below is written in twips and divided by this. A twip is 1/1440 inch, so at 96 dots
// per inch 15 of them make a pixel, and 300 becomes 20.
constexpr int kTwips = 15;

// The two captions double as state: OnOff() writes one of them on the card's tab and Editabile()
// compares it. The configured texts must therefore differ, or a read-only card could not be told
// from an editable one.
QString testoScheda() { return TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda; }
QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }

// The number shown in a box: "," or "." as the decimal point.
double valore(const MaskEdBox* box) {
  // With both signs present the dots are taken as thousands separators, so 1.234,50 becomes
  // 1234.50. A dot on its own is the decimal point, so 1.234 is a little over one. Empty or
  // unreadable text gives 0.
  QString t = box->text().trimmed();
  if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.'))) t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}

// The display format of prices with the configured decimals.
QString formatoPrezzi() {
  // A setting outside 2 to 6 falls back to two decimals; 3 gives the format #,##0.000.
  const int d = CnfNumDecD >= 2 && CnfNumDecD <= 6 ? CnfNumDecD : 2;
  return QStringLiteral("#,##0.") + QString(d, QLatin1Char('0'));
}

MaskEdBox* box(QWidget* parent, const char* name, int chars, const QString& mask = QString()) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  if (!mask.isEmpty()) b->SetMask(mask);
  if (chars > 0) b->setMaxLength(chars);
  return b;
}

// The messages of the box's leaving: the focus back and the last typed character
// taken back (the box emptied with CnfRicTab).
void riprova(MaskEdBox* b) {
  if (b->isVisible()) b->setFocus();
  // Taking the character back is no new search.
  QSignalBlocker quiet(b);
  if (!CnfRicTab)
    b->backspace();
  else
    b->clear();
}

}  // namespace

frmPrdArt::frmPrdArt(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmPrdArt"));
  // Closing the window also deletes it, so its pointer is not to be used afterwards. unload() then
  // runs twice, from closeEvent() and from the destructor, and guards itself with unloaded_.
  setAttribute(Qt::WA_DeleteOnClose);
  // The smallest size the list and the card are drawn for; the layouts stretch the rest.
  setMinimumSize(14050 / kTwips, 9270 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* b = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  // The names given here are compared in ActiveBarPrc_ToolClick() and ElabSSTab(), and the ids are
  // used by SetSolaLettura() and ElabSSTab(). Ids 0 to 5 are the range that the read-only use
  // switches off, so a new tool's id decides on which side it falls.
  b->Add(0, QStringLiteral("Crea"))->SetToolTipText(QStringLiteral("Crea (F4)"));
  b->Add(1, QStringLiteral("Cancella"));
  b->Add(2, QStringLiteral("Duplica"));
  b->AddSeparator();
  b->Add(4, QStringLiteral("Ricerca"));
  b->Add(5, QStringLiteral("Calcola"));
  b->Add(6, QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa (F8)"));
  b->Add(7, QStringLiteral("Exp. Word"));
  b->Add(8, QStringLiteral("Exp. Excel"));
  b->Add(9, QStringLiteral("Exp. Html"));
  b->AddSeparator();
  b->Add(12, QStringLiteral("Ordina"), QString(), Tool::Check);
  b->Add(11, QStringLiteral("Deposito"), QString(), Tool::Combo);
  b->Add(10, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  for (Tool* t : b->tools())
    if (ToolNonDisponibile(t->Name())) t->SetEnabled(false);
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, &frmPrdArt::ActiveBarPrc_ToolClick);
  connect(ActiveBarPrc, &ActiveBar::ComboSelChange, this, &frmPrdArt::ActiveBarPrc_ComboSelChange);

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  auto* list = new QWidget(SSTab1);
  auto* card = new QWidget(SSTab1);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(card, testoScheda());
  top->addWidget(SSTab1, 1);

  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  // These controls stay hidden. DatCodA, DatVar, DatCodQta and DatFor hold the results of the
  // lookups that the searches make; they are not there to be browsed.
  for (DataControl** dc : {&DatCateg, &DatMarche, &DatCodA, &DatVar, &DatCodQta, &DatFor}) {
    *dc = new DataControl(this);
    (*dc)->hide();
  }
  DatCateg->setObjectName(QStringLiteral("DatCateg"));
  DatMarche->setObjectName(QStringLiteral("DatMarche"));
  DatCodA->setObjectName(QStringLiteral("DatCodA"));
  DatVar->setObjectName(QStringLiteral("DatVar"));
  DatCodQta->setObjectName(QStringLiteral("DatCodQta"));
  DatFor->setObjectName(QStringLiteral("DatFor"));

  buildList(list);
  buildCard(card);

  // Connected after the pages are in place, because adding the first page to a QTabWidget already
  // emits currentChanged. From here on a change of page, by the user or by code, opens or closes
  // the card unless the signals are blocked.
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmPrdArt::SSTab1_Click);
  // Reaching for the tabs with a changed field marks the card as being edited.
  SSTab1->tabBar()->installEventFilter(this);
  connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int i) {
    // The read-only card turns editable on a double click on its tab.
    if (i == 1 && SSTab1->currentIndex() == 1 && SSTab1->tabText(1) == testoSchedaDC() && elenco() &&
        elenco()->RecordCount() > 0)
      OnOff(true);
  });
  connect(DatArticol, &DataControl::MoveComplete, this, &frmPrdArt::listaMossa);
  connect(DatArticol, &DataControl::Error, this, &frmPrdArt::gridErrore);
  for (DataControl* dc : {DatCateg, DatMarche, DatCodA, DatVar, DatCodQta, DatFor})
    connect(dc, &DataControl::Error, this, &frmPrdArt::gridErrore);
}

frmPrdArt::~frmPrdArt() {
  // The connection is cut before the clean-up, so that its signal cannot reach a window already
  // being taken apart.
  QObject::disconnect(Attivazione);
  unload();
}

void frmPrdArt::buildList(QWidget* page) {
  auto* g = new QGridLayout(page);
  MaskEdBox52 = box(page, "MaskEdBox52", 15, QStringLiteral(">"));
  MaskEdBox52->setToolTip(QStringLiteral("Ricerca per Codice"));
  MaskEdBox53 = box(page, "MaskEdBox53", 50);
  MaskEdBox53->setToolTip(QStringLiteral("Ricerca per Descrizione"));
  MaskEdBox14 = box(page, "MaskEdBox14", 15);
  MaskEdBox14->setToolTip(QStringLiteral("Ricerca per 2°Codice"));
  MaskEdBox4 = box(page, "MaskEdBox4", 20);
  MaskEdBox4->setToolTip(QStringLiteral("Ricerca per Codice Disegno"));
  MaskEdBox15 = box(page, "MaskEdBox15", 20);
  MaskEdBox15->setToolTip(QStringLiteral("Ricerca composta per Codice + Variante"));
  MaskEdBox1 = box(page, "MaskEdBox1", 20);
  MaskEdBox1->setToolTip(QStringLiteral("Ricerca per Codice Fornitore"));
  int col = 0;
  // The boxes are wired for two ways of searching: on each edit through textEdited, and on leaving
  // through the event filter. CnfRicTab decides which of the two acts, except for MaskEdBox1,
  // which searches on leaving in both cases.
  for (MaskEdBox* m : {MaskEdBox52, MaskEdBox53, MaskEdBox14, MaskEdBox4, MaskEdBox15, MaskEdBox1}) {
    g->addWidget(m, 0, col++);
    m->installEventFilter(this);
    connect(m, &QLineEdit::textEdited, this, [this, m] { cercaAllaModifica(m); });
  }
  g->setColumnStretch(1, 3);

  GridArt = new DataGrid(page, QStringLiteral("GridArt"));
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 2200),
                           GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 5200),
                           GridColumn::Of(QStringLiteral("U.M."), QStringLiteral("UNITA_MIS1"), 700),
                           GridColumn::Of(QStringLiteral("Q.tà"), QStringLiteral("QUANTITA"), 1200),
                           GridColumn::Of(QStringLiteral("Ord.to"), QStringLiteral("ORDINATO"), 1200),
                           GridColumn::Of(QStringLiteral("Impegn."), QStringLiteral("IMPEGNATO"), 1200),
                           GridColumn::Of(QStringLiteral("Q.tà Prd."), QStringLiteral("QTAPROD"), 1200)};
  // The figures start at the fourth column. A text column inserted before them would have to move
  // this start as well.
  for (int i = 3; i < cols.size(); ++i) {
    cols[i].NumberFormat = QStringLiteral("#,###.#0");
    cols[i].Alignment = dbgRight;
  }
  GridArt->SetColumns(cols);
  GridArt->SetDataSource(DatArticol);
  GridArt->viewport()->installEventFilter(this);
  connect(GridArt, &QTableView::doubleClicked, this, [this] {
    if (GridArt->isEnabled() && elenco() && elenco()->RecordCount() > 0) SSTab1->setCurrentIndex(1);
  });
  g->addWidget(GridArt, 1, 0, 1, 6);
  DatArticol->setParent(page);
  g->addWidget(DatArticol, 2, 0, 1, 3);
  Label52 = new QLabel(page);
  Label52->setObjectName(QStringLiteral("Label52"));
  Label52->setToolTip(QStringLiteral("Totale Q.tà e Prezzo Acquisto reale"));
  Label52->hide();
  g->addWidget(Label52, 2, 3, 1, 3);
  g->setRowStretch(1, 1);
}

void frmPrdArt::buildCard(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  // The card bars of the satellite windows.
  struct CardTool {
    int id;
    const char* name;
    const char* tip;
  };
  // Every tool of these bars opens a window not in this build: they stay disabled.
  const auto disabledBar = [this](const char* name, std::initializer_list<CardTool> tools) {
    auto* bar = new ActiveBar(this, QString::fromLatin1(name));
    Band* band = bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
    for (const CardTool& t : tools) {
      Tool* tool = band->Add(t.id, QString::fromUtf8(t.name));
      tool->SetToolTipText(QString::fromUtf8(t.tip));
      tool->SetEnabled(false);
    }
    return bar;
  };
  ActiveBar23 = disabledBar("ActiveBar23", {{0, "S.C.", "Scheda Contabile + Conai"},
             {1, "Listini Q.tà", "Listini Vendita Q.tà/Categ. + Codici Alternativi Q.tà"},
             {5, "Codici Vari", "Codici Alternativi Cliente, Varianti ..."},
             {6, "Listini Cliente", "Listini personalizzati a Cliente"},
             {7, "Fornitori", "Fornitori Articolo"},
             {9, "Situazione", "Situazione di Carico"},
             {10, "Acquisto +++", "Listini Acquisto (se nessun Fornitore ...) + Varie ..."},
             {14, "Allegati", "Documenti Allegati"},
             {15, "Etichette", "Stampa Etichetta"},
             {16, "DB", "Database esterno ..."},
             {18, "Ultimi P.Vendita", "Ultimo Prezzo Vendita"}});
  ActiveBar24 = disabledBar("ActiveBar24", {{0, "Diagramma", "Diagramma Distinta Base (Max.4 livelli)"},
             {1, "D.B.", "Stampa Distinta Base"},
             {2, "Scheda Produzione", "Scheda lavorazione"},
             {3, "Immagine", "Immagine Articolo (Bmp, Tif, JPeg, ...)"},
             {4, "Note", "Note Articolo (file esterno collegato)"},
             {5, "Other", "Proprietà, Package, U.M. ..."},
             {6, "Scheda Disegno", ""},
             {7, "CP", "Campi personalizzabili ..."}});
  auto* bars = new QHBoxLayout;
  bars->addWidget(ActiveBar23->ToolBarOf(QStringLiteral("Principale"), page));
  bars->addWidget(ActiveBar24->ToolBarOf(QStringLiteral("Principale"), page));
  bars->addStretch(1);
  v->addLayout(bars);

  auto* g = new QGridLayout;
  v->addLayout(g);
  MaskEdBox36 = box(page, "MaskEdBox36", 15, QStringLiteral(">"));
  MaskEdBox37 = box(page, "MaskEdBox37", 15, QStringLiteral(">"));
  MaskEdBox38 = box(page, "MaskEdBox38", 50);
  MaskEdBox3 = box(page, "MaskEdBox3", 15, QStringLiteral(">"));
  MaskEdBox3->setToolTip(QStringLiteral("Codice Disegno"));
  Text5 = new TextBox(page, QStringLiteral("Text5"));
  Text3 = new TextBox(page, QStringLiteral("Text3"));
  Text3->SetLocked(true);
  Text3->setToolTip(QStringLiteral("Doppio-Click per eliminare ..."));
  Command13 = new QPushButton(page);
  Command13->setObjectName(QStringLiteral("Command13"));
  Command13->setText(QStringLiteral("..."));
  Command13->setEnabled(false);
  connect(Command13, &QPushButton::clicked, this, &frmPrdArt::Command13_Click);
  Check1 = new CheckBox(QStringLiteral("Auto"), page, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Attiva autocodifica ..."));
  MaskEdBox2 = box(page, "MaskEdBox2", 2, QStringLiteral("##"));
  MaskEdBox2->hide();
  connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
  Check1->installEventFilter(this);
  MaskEdBox2->installEventFilter(this);
  MaskEdBox36->installEventFilter(this);

  const struct {
    MaskEdBox* b;
    const char* field;
    const char* label;
  } fields[] = {{MaskEdBox36, "CODICE", "Codice"}, {MaskEdBox37, "CODICE1", "2° Codice"},
                {MaskEdBox38, "DESCRIZION", "Descrizione"}, {MaskEdBox3, "CODDS", "Cod. Disegno"}};
  int row = 0;
  for (const auto& f : fields) {
    g->addWidget(new QLabel(QString::fromUtf8(f.label), page), row, 0);
    g->addWidget(f.b, row, 1);
    f.b->SetDataSource(DatArticol, QString::fromLatin1(f.field));
    ++row;
  }
  g->addWidget(Check1, 0, 2);
  g->addWidget(MaskEdBox2, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Note"), page), row, 0);
  g->addWidget(Text5, row++, 1);
  Text5->SetDataSource(DatArticol, QStringLiteral("NOTE"));
  g->addWidget(new QLabel(QStringLiteral("Gruppo"), page), row, 0);
  g->addWidget(Text3, row, 1);
  g->addWidget(Command13, row++, 2);
  Text3->SetDataSource(DatArticol, QStringLiteral("CODICE_MRC1"));
  // The code box starts disabled. apriScheda() enables it for a new article or with UtService, and
  // validaCodice() accepts whatever a disabled box holds.
  MaskEdBox36->setEnabled(false);

  // The sale lists: five rows placed as the card draws them.
  auto* frame = new QWidget(page);
  frame->setObjectName(QStringLiteral("FrameListini"));
  frame->setMinimumSize(9800 / kTwips, 2600 / kTwips);
  v->addWidget(frame);
  v->addStretch(1);
  Label83 = new QLabel(frame);
  Label83->setObjectName(QStringLiteral("Label83"));
  Label83->setGeometry(120 / kTwips, 0, 2800 / kTwips, 300 / kTwips);
  Label17 = new QLabel(frame);
  Label17->setObjectName(QStringLiteral("Label17"));
  Label17->setGeometry(4365 / kTwips, 0, 2800 / kTwips, 300 / kTwips);
  Label3 = new QLabel(frame);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(0, 320 / kTwips, 110 / kTwips, 1700 / kTwips);
  // Object names from the top row to the bottom one. Position r in these arrays belongs to the
  // same sale list, and the rest of the window reaches the boxes through that index.
  const char* prezzi[] = {"MaskEdBox66", "MaskEdBox65", "MaskEdBox64", "MaskEdBox49", "MaskEdBox48"};
  const char* sc1[] = {"MaskEdBox71", "MaskEdBox70", "MaskEdBox69", "MaskEdBox68", "MaskEdBox67"};
  const char* sc2[] = {"MaskEdBox99", "MaskEdBox98", "MaskEdBox97", "MaskEdBox96", "MaskEdBox95"};
  const char* sc3[] = {"MaskEdBox113", "MaskEdBox112", "MaskEdBox111", "MaskEdBox110", "MaskEdBox109"};
  const char* netti[] = {"MaskEdBox81", "MaskEdBox80", "MaskEdBox79", "MaskEdBox78", "MaskEdBox77"};
  const char* ivati[] = {"MaskEdBox76", "MaskEdBox75", "MaskEdBox74", "MaskEdBox73", "MaskEdBox72"};
  for (int r = 0; r < 5; ++r) {
    // Rows lie 340 twips apart: r = 2 gives (320 + 680) / 15, cut to 66 pixels.
    const int y = (320 + r * 340) / kTwips, h = 300 / kTwips;
    Prezzo[r] = box(frame, prezzi[r], 14);
    Prezzo[r]->setGeometry(2000 / kTwips, y, 1500 / kTwips, h);
    Sconto1[r] = box(frame, sc1[r], 8);
    Sconto1[r]->setGeometry(4365 / kTwips, y, 800 / kTwips, h);
    Sconto2[r] = box(frame, sc2[r], 8);
    Sconto2[r]->setGeometry(5200 / kTwips, y, 800 / kTwips, h);
    Sconto3[r] = box(frame, sc3[r], 8);
    Sconto3[r]->setGeometry(6035 / kTwips, y, 800 / kTwips, h);
    Netto[r] = box(frame, netti[r], 16);
    Netto[r]->setGeometry(7000 / kTwips, y, 1400 / kTwips, h);
    // The net and taxed prices are worked out by Ridis() and bound to no field, so they are
    // read-only and get no event filter.
    Netto[r]->setReadOnly(true);
    Ivato[r] = box(frame, ivati[r], 16);
    Ivato[r]->setGeometry(8450 / kTwips, y, 1400 / kTwips, h);
    Ivato[r]->setReadOnly(true);
    for (MaskEdBox* m : {Prezzo[r], Sconto1[r], Sconto2[r], Sconto3[r]}) m->installEventFilter(this);
  }
  MaskEdBox33 = box(frame, "MaskEdBox33", 14);
  MaskEdBox33->setToolTip(QStringLiteral("(per Vendita con Scontrini)"));
  MaskEdBox33->setGeometry(2000 / kTwips, 2080 / kTwips, 1500 / kTwips, 300 / kTwips);
  MaskEdBox33->SetDataSource(DatArticol, QStringLiteral("FISSOIVATO"));
  MaskEdBox33->installEventFilter(this);
  Option2 = new QRadioButton(QStringLiteral("Listini Vendita (Sc.%)"), frame);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option2->setGeometry(120 / kTwips, 2400 / kTwips, 2600 / kTwips, 260 / kTwips);
  Option2->setChecked(true);
  Option1 = new QRadioButton(QStringLiteral("Listini Vendita (Ric.%)"), frame);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setGeometry(2800 / kTwips, 2400 / kTwips, 2600 / kTwips, 260 / kTwips);
  // `clicked` is not emitted by setChecked(), which is why apriScheda() calls VScroll2_Change()
  // itself after choosing a view.
  connect(Option1, &QRadioButton::clicked, this, [this] { VScroll2_Change(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { VScroll2_Change(); });
  VScroll2 = new QScrollBar(Qt::Vertical, frame);
  VScroll2->setObjectName(QStringLiteral("VScroll2"));
  // Two positions for two pages of five sale lists; VScroll2_Change() turns them into the field
  // numbers starting at 10 and at 30.
  VScroll2->setRange(1, 2);
  VScroll2->setPageStep(1);
  VScroll2->setGeometry(9880 / kTwips, 320 / kTwips, 240 / kTwips, 1660 / kTwips);
  connect(VScroll2, &QScrollBar::valueChanged, this, [this] { VScroll2_Change(); });
}

// ---- Set-up -----------------------------------------------------------------------

bool frmPrdArt::ToolNonDisponibile(const QString& name) {
  // The condition dialog, the inventory totals and the prints come with their own windows.
  static const QStringList later{QStringLiteral("Ricerca"), QStringLiteral("Calcola"), QStringLiteral("Stampa")};
  // Asked when the bar is built and again whenever ElabSSTab() sets the tools, so that returning
  // to the list does not switch these three on.
  return later.contains(name);
}

int frmPrdArt::Form_Load() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    // The cursor starts in the search box of the default search.
    if (CnfFindA == 1 || CnfFindA == 61)
      MaskEdBox52->setFocus();
    else if (CnfFindA == 2 || CnfFindA == 62)
      MaskEdBox53->setFocus();
    else if (CnfFindA == 3)
      MaskEdBox14->setFocus();
    else
      MaskEdBox15->setFocus();
    // The configured widths are twips: the grid column takes them as they are, while the search
    // box needs pixels. Zero or less keeps the width given in buildList().
    if (CnfDimCod > 0) {
      GridArt->Column(0).Width = CnfDimCod;
      MaskEdBox52->setMinimumWidth(CnfDimCod / kTwips);
      MaskEdBox14->setMinimumWidth(CnfDimCod / kTwips);
    }
    if (CnfDimDes > 0) {
      GridArt->Column(1).Width = CnfDimDes;
      MaskEdBox53->setMinimumWidth(CnfDimDes / kTwips);
    }
    GridArt->ReBind();
    // The automatic coding by length only where no pattern or suffix is configured.
    Check1->setVisible(!AutoCodConSchema());
    // Each entry pairs the name of a tool with the name of its icon, separated by a comma. The
    // whole step is skipped when Zero() gives no main frame.
    if (Zero()) {
      QStringList l{QStringLiteral("Crea,New"), QStringLiteral("Cancella,Delete"), QStringLiteral("Duplica,Duplicate"),
                    QStringLiteral("Ricerca,Search"), QStringLiteral("Exp. Html,Internet")};
      int set = 1;
      ActBarIco(*ActiveBarPrc, QString(), l, set);
      l = QStringList{CnfOrdCD == 2 ? QStringLiteral("Ordina,Due") : QStringLiteral("Ordina,Uno")};
      set = 2;
      ActBarIco(*ActiveBarPrc, QString(), l, set);
      l = QStringList{QStringLiteral("Calcola,Calculate"), QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
      set = 0;
      ActBarIco(*ActiveBarPrc, QString(), l, set);
      l = QStringList{QStringLiteral("Exp. Word,Word"), QStringLiteral("Exp. Excel,Excel")};
      set = 3;
      ActBarIco(*ActiveBarPrc, QString(), l, set);
      l = QStringList{QStringLiteral("S.C.,Data"), QStringLiteral("Listini Q.tà,Legend"), QStringLiteral("Listini Cliente,File"),
                      QStringLiteral("Ultimi P.Vendita,Bank"), QStringLiteral("Situazione,Edit")};
      set = 0;
      ActBarIco(*ActiveBar23, QString(), l, set);
      l = QStringList{QStringLiteral("Legend,Legend")};
      set = 10;
      ActBarIco(Command13, l, set);
    }
    // The warehouses: the first is chosen.
    Tool* dep = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Deposito"));
    dep->Clear();
    {
      auto cn = db::Acquire(InfoPath(PathDitta + QStringLiteral("ARTICOLI.mdf")));
      for (const Deposito& d : DepositiArticoli(*cn)) dep->AddItem(VoceDeposito(d));
    }
    dep->SetEnabled(true);
    // Position 0 is more than a default: NewArt() and Cancella() refuse to work while a later
    // warehouse is chosen.
    if (dep->ListCount() > 0) dep->SetListIndex(0);
    if (!CnfHFontName.trimmed().isEmpty() || CnfHFontSize > 0) {
      QFont f = GridArt->horizontalHeader()->font();
      if (!CnfHFontName.trimmed().isEmpty()) f.setFamily(CnfHFontName.trimmed());
      if (CnfHFontSize > 0) f.setPointSize(CnfHFontSize);
      GridArt->horizontalHeader()->setFont(f);
    }
    if (!CnfFontName.trimmed().isEmpty() || CnfFontSize > 0) {
      QFont f = GridArt->font();
      if (!CnfFontName.trimmed().isEmpty()) f.setFamily(CnfFontName.trimmed());
      if (CnfFontSize > 0) f.setPointSize(CnfFontSize);
      GridArt->setFont(f);
    }
    // Binds the price boxes to the first page of sale lists, so they have their fields before a
    // card is opened.
    ElabVScroll2(10);
    return 0;
  });
}

// Turns the window into a plain list to consult. Disabling the tools once would not be enough,
// because ElabSSTab(), Duplica() and Cancella() enable them again; they look at solaLettura_
// before doing so. With the card's tab hidden there is no page to edit on.
void frmPrdArt::SetSolaLettura() {
  solaLettura_ = true;
  SSTab1->setTabVisible(1, false);
  for (int id : {0, 1, 2, 4, 5}) ActiveBarPrc->ToolById(id)->SetEnabled(false);
}

// ---- The list ----------------------------------------------------------------------

db::Recordset* frmPrdArt::elenco() const {
  // A missing recordset and a closed one both come back as null, so callers have one pointer to
  // test. While the card is open the result is the card's single row, not the list.
  const auto& rs = DatArticol->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

long frmPrdArt::numeroCorrente() const {
  db::Recordset* rs = elenco();
  // 0 stands for no current article: an empty list, or a position before the first or after the
  // last row. Duplica() and Cancella() answer it with a message.
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return 0;
  return long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
}

QString frmPrdArt::Suffisso() const {
  Tool* dep = ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("Deposito"));
  // The chosen warehouse is known by the text of its entry, written by VoceDeposito();
  // SuffissoVoce() takes the suffix back out of it.
  return dep ? SuffissoVoce(dep->Text()) : QString();
}

QString frmPrdArt::OrdineConfigurato() { return CnfOrdCD == 1 ? QStringLiteral("CODICE") : QStringLiteral("DESCRIZION"); }

// The quick list holds the newest articles only: a search reads the table instead of
// moving within the list.
bool frmPrdArt::RicercaRilegge() { return CnfQrySel || CnfAccesso; }

const QString& frmPrdArt::OrdineRapido() {
  static const QString order = QStringLiteral("tbArticoli.NUMERO DESC");
  return order;
}

void frmPrdArt::ApriElencoRapido() { ApriElenco(QString(), OrdineRapido(), kRigheRapide); }

// Joins the articles with the counters of the chosen warehouse. `condition` brings its own leading
// blank and WHERE. A negative limit means no LIMIT at all, while 0 is a real limit that gives an
// open list with columns and no rows. Condition and order enter the text as they stand, so typed
// values belong in the parameters of ApriElenco().
QString frmPrdArt::QueryElenco(const QString& condition, const QString& order, int limit) const {
  const QString t = TabellaDeposito(QStringLiteral("tbArt"), Suffisso());
  QString sql = QStringLiteral("SELECT ") + StrAdo0 + QStringLiteral(" FROM tbArticoli INNER JOIN ") + t +
                QStringLiteral(" ON tbArticoli.NUMERO = ") + t + QStringLiteral(".NUMERO") + condition;
  if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
  if (limit >= 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  return sql;
}

void frmPrdArt::ApriElenco(const QString& condition, const QString& order, int limit, const QVariantList& params) {
  QString sql = QueryElenco(condition, order, limit), none;
  QueryDB2(DatArticol, QString(), sql, none, params);
  Label52->hide();
}

void frmPrdArt::listaMossa(int reason) {
  AdoNumRec(DatArticol, reason);
  Label52->hide();
}

void frmPrdArt::gridErrore(int number, const QString& text) {
  if (number == 383 || number == 7007) return;
  MsgBox(QStringLiteral("[Error] %1 - %2").arg(number).arg(text), vbCritical, QStringLiteral("Morvo"));
}

void frmPrdArt::ElabSSTab(int tab) {
  ErrSection s(QStringLiteral("Sect. ElabSSTab()"));
  s.run([&] {
    for (Tool* t : ActiveBarPrc->Bands(QStringLiteral("Principale"))->tools()) {
      if (t->kind() == Tool::Separator) continue;
      // The list allows the whole bar, the card just the print and the exit. The two tests that
      // follow can only switch a tool off, so they have to come after this one.
      bool on = tab == 0 || t->Name() == QLatin1String("Stampa") || t->Name() == QLatin1String("Uscita");
      if (ToolNonDisponibile(t->Name())) on = false;
      if (solaLettura_ && t->Id() >= 0 && t->Id() <= 5) on = false;
      t->SetEnabled(on);
    }
    return 0;
  });
}

// ---- Tool bar ----------------------------------------------------------------------

void frmPrdArt::ActiveBarPrc_ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (name == QLatin1String("Crea")) {
    NewArt();
  } else if (name == QLatin1String("Cancella")) {
    Cancella();
  } else if (name == QLatin1String("Duplica")) {
    Duplica();
  } else if (name == QLatin1String("Ordina")) {
    ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
    s.run([&] {
      // The tool has turned its checked state over by itself.
      QString order = OrdineConfigurato();
      // Unchecked means the configured order, checked the other one: with CnfOrdCD at 1 the tool
      // goes from CODICE to DESCRIZION and back. The setting itself is not changed.
      if (tool->Checked()) order = order == QLatin1String("CODICE") ? QStringLiteral("DESCRIZION") : QStringLiteral("CODICE");
      // The X marks the grid as being refilled. VerSql() and VerSqlMask15() return at once while
      // it stands, so reopening the list cannot start a search. It has to be cleared afterwards,
      // or searching would stay off.
      GridArt->Tag = QStringLiteral("X");
      ApriElenco(QString(), order);
      GridArt->Tag.clear();
      if (Zero()) {
        QStringList l{order == QLatin1String("DESCRIZION") ? QStringLiteral("Ordina,Due") : QStringLiteral("Ordina,Uno")};
        int set = 2;
        ActBarIco(*ActiveBarPrc, QString(), l, set);
      }
      return 0;
    });
  } else if (name == QLatin1String("Exp. Word") || name == QLatin1String("Exp. Excel") || name == QLatin1String("Exp. Html")) {
    // Exports of the list through the report definition (printing/MdEsporta.h).
    const int kind = name == QLatin1String("Exp. Word") ? 1 : (name == QLatin1String("Exp. Excel") ? 2 : 3);
    EsportaElenco(DatArticol, QStringLiteral("Articoli.rpt"), kind);
  } else if (name == QLatin1String("Uscita")) {
    close();
  }
}

void frmPrdArt::ActiveBarPrc_ComboSelChange(Tool* tool) {
  if (tool->Name() != QLatin1String("Deposito")) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ComboSelChange()"));
  s.run([&] {
    // The list of the chosen warehouse, on its counters.
    GridArt->Tag = QStringLiteral("X");
    // Three outcomes: CnfFastExe together with CnfQrySel opens an empty list with limit 0, waiting
    // for a search; otherwise CnfAccesso gives the quick list; with neither case the whole table
    // is read in the configured order.
    if (CnfAccesso && !(CnfFastExe && CnfQrySel))
      ApriElencoRapido();
    else
      ApriElenco(QString(), OrdineConfigurato(), CnfFastExe && CnfQrySel ? 0 : -1);
    GridArt->Tag.clear();
    GridArt->viewport()->update();
    return 0;
  });
}

// ---- Searches -----------------------------------------------------------------------

void frmPrdArt::cercaAllaModifica(MaskEdBox* b) {
  // With CnfRicTab nothing happens while typing; cercaAllUscita() does the search when the box is
  // left.
  if (CnfRicTab) return;
  if (b == MaskEdBox52)
    VerSql(b, QStringLiteral("CODICE"));
  else if (b == MaskEdBox53) {
    // A code typed in MaskEdBox52 has precedence: the description does not search until that box
    // is empty.
    if (MaskEdBox52->text().trimmed().isEmpty()) VerSql(b, QStringLiteral("DESCRIZION"));
  } else if (b == MaskEdBox14)
    VerSql(b, QStringLiteral("CODICE1"));
  else if (b == MaskEdBox4)
    VerSql(b, QStringLiteral("CODDS"));
  else if (b == MaskEdBox15)
    VerSqlMask15();
}

void frmPrdArt::cercaAllUscita(MaskEdBox* b) {
  // The supplier's code is searched on leaving in both modes, so it is taken before the CnfRicTab
  // test.
  if (b == MaskEdBox1) {
    MaskEdBox1_LostFocus();
    return;
  }
  if (!CnfRicTab) return;
  // Text in the composite box holds back the code and description searches. Merely tabbing through
  // those boxes would otherwise replace the list it had produced.
  const bool compositeEmpty = MaskEdBox15->text().trimmed().isEmpty();
  if (b == MaskEdBox52) {
    if (compositeEmpty) VerSql(b, QStringLiteral("CODICE"));
  } else if (b == MaskEdBox53) {
    if (compositeEmpty && MaskEdBox52->text().trimmed().isEmpty()) VerSql(b, QStringLiteral("DESCRIZION"));
  } else if (b == MaskEdBox14)
    VerSql(b, QStringLiteral("CODICE1"));
  else if (b == MaskEdBox4)
    VerSql(b, QStringLiteral("CODDS"));
  else if (b == MaskEdBox15)
    VerSqlMask15();
}

// Looks for the box's text at the beginning of one column. When RicercaRilegge() holds, the list
// is replaced by the matches; otherwise a query finds the first match and the cursor moves to it
// within the loaded list. Nothing is done while the card shows, before a connection is set or
// while the list is being refilled.
void frmPrdArt::VerSql(MaskEdBox* b, const QString& column) {
  if (SSTab1->currentIndex() != 0 || !DatArticol->HasConnectionString() || GridArt->Tag == QLatin1String("X")) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    db::Recordset* rs = elenco();
    const bool emptyList = !rs || rs->RecordCount() == 0;
    // Nothing typed and nothing listed, in the mode that starts empty: the list is left as it is.
    if (b->text().trimmed().isEmpty() && CnfFastExe && CnfQrySel && emptyList) return 0;
    const QString raw = b->text().trimmed();
    // With CnfLimitMg, searches that would bring back too much are refused: a bare % or %%, and
    // with CnfRicTab a description of one to three characters. Searching while typing is exempt
    // from the length rule, since there any description begins with a single character.
    if (CnfLimitMg && (raw == QLatin1String("%") || raw == QLatin1String("%%") ||
                       (CnfRicTab && column == QLatin1String("DESCRIZION") && !raw.isEmpty() && raw.size() < 4))) {
      MsgBox(DizionMsg(1510), vbInformation, QStringLiteral("Morvo"));
      b->clear();
      if (b->isVisible()) b->setFocus();
      return 0;
    }
    ArtApici(b);
    const QString text = b->text().trimmed();
    QString pattern = text, extra;
    // Slot 0 is kept for the main pattern, which the condition calls $1. SekkDescr() gets the
    // pattern, the extra condition and the list to work on, so slot 0 is filled after it: AB then
    // becomes AB%.
    QVariantList params{QString()};
    if (column == QLatin1String("DESCRIZION") && !CnfRicIA) SekkDescr(b, column, pattern, extra, params);
    params[0] = pattern + QLatin1Char('%');
    const QString like =
        (column == QLatin1String("CODICE") ? CodiceComeSql(QStringLiteral("$1")) : column + QStringLiteral(" LIKE $1")) + extra;
    if (RicercaRilegge()) {
      if (text.isEmpty() && !CnfQrySel) {
        // No search any more: back to the quick list.
        ApriElencoRapido();
        return 0;
      }
      const QString cond = text.isEmpty() ? QString() : QStringLiteral(" WHERE ") + like;
      int limit = -1;
      // With CnfFastExe an emptied box lists nothing, a text lists at most CnfLimitMgTop rows when
      // that is above zero, and a lone % goes through without a limit. Without CnfFastExe no limit
      // applies.
      if (CnfFastExe) {
        if (text.isEmpty())
          limit = 0;
        else if (text != QLatin1String("%") && CnfLimitMgTop > 0)
          limit = CnfLimitMgTop;
      }
      QString order = column == QLatin1String("CODDS") ? OrdineConfigurato() : column;
      // The same order; on CODICE itself the server would read the codes from the
      // first one on until it met the limit's worth that begin with the text.
      if (order == QLatin1String("CODICE")) order = Minuscolo(order);
      // With no text there is no condition and so no $1 in the statement; the parameters are left
      // out to match.
      ApriElenco(cond, order, limit, text.isEmpty() ? QVariantList() : params);
      return 0;
    }
    if (emptyList || text.isEmpty()) return 0;
    const QString t = TabellaDeposito(QStringLiteral("tbArt"), Suffisso());
    QString join = QStringLiteral("tbArticoli INNER JOIN ") + t + QStringLiteral(" ON tbArticoli.NUMERO = ") + t + QStringLiteral(".NUMERO");
    // The first in the list's order is all the move needs.
    QString cond = like + QStringLiteral(" ORDER BY ") + Minuscolo(OrdineConfigurato()) + QStringLiteral(" LIMIT 1");
    QString key = QStringLiteral("tbArticoli.NUMERO");
    // The query gives the NUMERO of the first match and the list is moved to that article. Ending
    // past the last row means that the list has no such article.
    if (EsegueFindMltp(DatArticol->ConnectionString(), join, cond, *rs, key, params) != 0) return -1;
    if (rs->Eof()) {
      MsgBox(DizionMsg(193), vbInformation, QStringLiteral("Morvo"));
      // Undoes the keystroke that led nowhere: when ABX finds nothing the box holds AB again, or
      // nothing at all with CnfRicTab.
      riprova(b);
    }
    return 0;
  });
}

// One box with three meanings, chosen by CnfFindA: 4 reads an article code followed by a variant,
// a value above 5 reads a code of tbCodici, and any other an alternative code of tbCodAlt. The
// last two end in a condition on NUMERO, which either rereads the list or moves within it.
void frmPrdArt::VerSqlMask15() {
  if (SSTab1->currentIndex() != 0 || !DatArticol->HasConnectionString() || GridArt->Tag == QLatin1String("X")) return;
  ErrSection s(QStringLiteral("Sect. VerSqlMask15()"));
  s.run([&] {
    db::Recordset* rs = elenco();
    const bool emptyList = !rs || rs->RecordCount() == 0;
    const QString text = MaskEdBox15->text().trimmed();
    // An empty box ends the search here and forgets the article found while typing. For
    // alternative codes in the rereading mode the test is passed over, because there an empty text
    // has a result of its own: the articles that have an alternative code.
    if ((CnfFindA > 5 || !RicercaRilegge()) && (text.isEmpty() || (emptyList && !CnfFastExe))) {
      numeroComposto_ = 0;
      return 0;
    }
    auto cs = DatArticol->ConnectionString();
    auto cn = db::Acquire(cs);
    const auto refuse = [&](int msg) {
      MsgBox(DizionMsg(msg), vbInformation, QStringLiteral("Morvo"));
      riprova(MaskEdBox15);
    };

    if (CnfFindA == 4) {
      // A code followed by a variant: the longest beginning of the text that is a code.
      QString cand = text;
      bool first = true;
      // While the whole text still begins some code, the number found is remembered and the list
      // stays as it is. When it no longer does, the remembered number is used; without one,
      // characters are dropped from the end until a code matches. If typing AB1 has found the
      // article AB1, then AB1R fails in the first query, stops the loop and leaves R as the
      // variant.
      for (;;) {
        const db::Result r = cn->execute(
            QStringLiteral("SELECT NUMERO, CODICE FROM tbArticoli WHERE ") + CodiceComeSql(QStringLiteral("$1")) + QStringLiteral(" ORDER BY ") +
                Minuscolo(QStringLiteral("CODICE")) + QStringLiteral(" LIMIT 1"),
            {cand + QLatin1Char('%')});
        if (r.rows() > 0 && first) {
          numeroComposto_ = long(r.value(0, 0).toLongLong());
          return 0;
        }
        if (r.rows() > 0) {
          numeroComposto_ = long(r.value(0, 0).toLongLong());
          break;
        }
        if (first && numeroComposto_ > 0) break;
        if (numeroComposto_ == 0 && text.size() == 1) {
          refuse(224);
          return 0;
        }
        cand.chop(1);
        first = false;
        if (cand.isEmpty()) return 0;
      }
      ApriElenco(QStringLiteral(" WHERE tbArticoli.NUMERO = %1").arg(numeroComposto_), QString());
      // The stored code is read back because its length tells where the variant begins: with AB1,
      // the text "AB1 R" is cut after three characters and trimmed to R.
      const db::Result c = cn->execute(QStringLiteral("SELECT CODICE FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(numeroComposto_)});
      const QString code = c.rows() > 0 ? c.text(0, 0).trimmed() : QString();
      if (text.size() >= code.size()) {
        const QString variant = text.mid(code.size()).trimmed();
        QString sql = QStringLiteral("SELECT NUMERO FROM tbVarianti WHERE NUMERO = $1 AND (rtrim(CAST(CODICE AS text)) LIKE $2 OR rtrim(VAR) LIKE $2) LIMIT 1");
        QString none;
        // The rest of the text may begin the variant's code or its VAR, so $2 serves both
        // comparisons.
        QueryDB2(DatVar, QString(), sql, none, {qlonglong(numeroComposto_), variant + QLatin1Char('%')});
        if (!DatVar->Recordset() || DatVar->Recordset()->RecordCount() == 0) refuse(191);
      } else {
        refuse(224);
      }
      return 0;
    }

    // Written to follow a NUMERO: an = for one article, or an IN for several. Numbers read from
    // the tables as integers go straight into the text, while what the user typed stays a
    // parameter.
    QString condition;
    QVariantList conditionParams;
    if (CnfFindA > 5) {
      // The codes that stand for a quantity of an article.
      QString sql = QStringLiteral("SELECT * FROM tbCodici WHERE CODICE LIKE $1"), none;
      codQtaCaricati_ = true;
      QueryDB2(DatCodQta, QString(), sql, none, {text + QLatin1Char('%')});
      const auto& q = DatCodQta->Recordset();
      if (!q || q->RecordCount() == 0) {
        refuse(192);
        return 0;
      }
      q->MoveFirst();
      condition = QStringLiteral(" = %1").arg(q->Value(QStringLiteral("NUMERO")).toLongLong());
    } else if (RicercaRilegge()) {
      condition = text.isEmpty() ? QStringLiteral(" IN (SELECT NUMERO FROM tbCodAlt WHERE CODALT > '')")
                                 : QStringLiteral(" IN (SELECT NUMERO FROM tbCodAlt WHERE CODALT LIKE $1)");
      if (!text.isEmpty()) conditionParams = {text + QLatin1Char('%')};
    } else {
      QString sql = QStringLiteral("SELECT NUMERO FROM tbCodAlt WHERE CODALT LIKE $1 ORDER BY CODALT LIMIT 1"), none;
      QueryDB2(DatCodA, QString(), sql, none, {text + QLatin1Char('%')});
      const auto& a = DatCodA->Recordset();
      if (!a || a->RecordCount() == 0) {
        refuse(192);
        return 0;
      }
      a->MoveFirst();
      if (a->Value(0).isNull()) return 0;
      condition = QStringLiteral(" = %1").arg(a->Value(0).toLongLong());
    }
    if (RicercaRilegge()) {
      ApriElenco(QStringLiteral(" WHERE tbArticoli.NUMERO") + condition, OrdineConfigurato(), -1, conditionParams);
      return 0;
    }
    if (emptyList) return 0;
    rs->MoveFirst();
    // Find() gets a plain comparison here: the IN conditions arise in the rereading mode, which
    // has already returned above.
    rs->Find(QStringLiteral("NUMERO") + condition);
    if (rs->Eof()) refuse(192);
    return 0;
  });
}

void frmPrdArt::MaskEdBox1_LostFocus() {
  if (SSTab1->currentIndex() != 0) return;
  db::Recordset* rs = elenco();
  if (!rs || rs->RecordCount() == 0 || MaskEdBox1->text().trimmed().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. MaskEdBox1_LostFocus()"));
  s.run([&] {
    ArtApici(MaskEdBox1);
    // Unlike the other searches this one wants the whole code. When several rows share it, the one
    // with the lowest SQZ decides which article is listed.
    QString sql = QStringLiteral("SELECT CODICE1, NUMERO FROM tbArtForn WHERE CODICE1 = $1 ORDER BY SQZ LIMIT 1"), none;
    QueryDB2(DatFor, QString(), sql, none, {MaskEdBox1->text().trimmed()});
    const auto& f = DatFor->Recordset();
    if (!f || f->RecordCount() == 0) {
      MsgBox(DizionMsg(192), vbInformation, QStringLiteral("Morvo"));
      if (MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
      return 0;
    }
    f->MoveFirst();
    ApriElenco(QStringLiteral(" WHERE tbArticoli.NUMERO = %1").arg(f->Value(QStringLiteral("NUMERO")).toLongLong()), OrdineConfigurato());
    return 0;
  });
}

// ---- Creating, duplicating, deleting ---------------------------------------------------

void frmPrdArt::riapriSuArticolo(long numero, const QString& code) {
  // Narrowing the list to this one article makes it the current row, and the current row is what
  // apriScheda() opens.
  ApriElenco(QStringLiteral(" WHERE tbArticoli.NUMERO = %1").arg(numero), QString());
  if (!elenco() || elenco()->RecordCount() == 0) {
    MsgBox(DizionMsg(187) + QStringLiteral(" '") + code + QStringLiteral("'!"), vbInformation, QStringLiteral("Morvo"));
    return;
  }
  // Set before the change of page, because setCurrentIndex() runs apriScheda() through
  // SSTab1_Click(), and that reads the flag to open the card for editing with its code box
  // enabled. Set afterwards, the new article could come up read-only where several workstations
  // are configured.
  nuovoArt_ = true;
  SSTab1->setCurrentIndex(1);
  // When the card cannot be opened, apriScheda() has already gone back to the list and cleared
  // nuovoArt_, so the code box is left alone.
  if (SSTab1->currentIndex() != 1) return;
  // Without a saved position chiudiScheda() looks the article up by NUMERO when it restores the
  // list.
  savedPos_ = QVariant();
  MaskEdBox36->setEnabled(true);
  MaskEdBox36->setFocus();
  MaskEdBox36->selectAll();
}

int frmPrdArt::NewArt() {
  Tool* crea = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Crea"));
  if (!crea->Enabled()) return -1;
  ErrSection s(QStringLiteral("Sect. NewArt() - Starting ..."));
  return s.run([&] {
    Tool* dep = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Deposito"));
    if (dep->ListIndex() > 0) {
      MsgBox(DizionMsg(186), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    PointerGuard hourglass(PointerGuard::Hourglass);
    s.step(QStringLiteral("Sect. NewArt() - Creating recordset ..."));
    // isHidden() and not isVisible(): both boxes lie on the card, and while the list is in front
    // isVisible() would be false for them even when they are in use.
    const bool byLength = !Check1->isHidden() && Check1->isChecked() && !MaskEdBox2->isHidden();
    const int length = MaskEdBox2->text().trimmed().toInt();
    auto cn = db::Acquire(DatArticol->ConnectionString());
    long numero = 0;
    QString code;
    {
      db::Transaction tx(*cn);
      // Under the numbering lock, as a duplicate takes its code: the two never
      // propose the same one.
      numero = ProssimoNumeroArticolo(*cn);
      code = CodiceBase(numero);
      if (byLength) {
        code = CodicePerLunghezza(CnfAutoCdA, numero, length);
        // Getting the bare prefix back means that no code of that length came out. It could not
        // stay as it is, since validaCodice() refuses the prefix alone, so the base code takes its
        // place.
        if (code == CnfAutoCdA) code = CodiceBase(numero);
      } else {
        AutoCodArt(code, numero);
      }
      NuovoArticolo a;
      a.codice = code;
      s.step(QStringLiteral("Sect. NewArt() - Recordsets Warehouse ..."));
      InserisciArticolo(*cn, numero, a);
      // Committed before the card opens: riapriSuArticolo() reads the article again through
      // DatArticol and not through cn.
      tx.commit();
    }
    s.step(QStringLiteral("Sect. NewArt() - Completing operation ..."));
    riapriSuArticolo(numero, code.trimmed());
    return 0;
  });
}

int frmPrdArt::Duplica() {
  Tool* t = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Duplica"));
  if (!t->Enabled()) return -1;
  const long origine = numeroCorrente();
  if (origine == 0) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return -1;
  // Disabled for the whole operation, so that a second click cannot start another copy and the
  // grid cannot be used meanwhile. Both are restored below whether or not the copy succeeds.
  t->SetEnabled(false);
  GridArt->setEnabled(false);
  ErrSection s(QStringLiteral("Sect. Duplica()"));
  long numero = -1;
  QString code;
  bool used = false;
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = db::Acquire(DatArticol->ConnectionString());
    {
      db::Transaction tx(*cn);
      // The code is proposed, tested and used within one transaction. Each return before the
      // commit leaves it uncommitted, so a refused copy stores nothing.
      code = CodiceDuplicato(*cn);
      if (code.isEmpty()) return -1;
      used = CodiceUsato(*cn, code);
      if (used) return -1;  // told once the transaction is over
      numero = DuplicaArticolo(*cn, origine, code);
      if (numero < 0) return -1;
      tx.commit();
    }
    return 0;
  });
  // A message box waits for the user, and inside the transaction it would keep the locks for as
  // long as that takes. The flag carries the outcome out to this point.
  if (used) MsgBox(DizionMsg(190) + QLatin1Char(' ') + code + QLatin1Char('!'), vbInformation, QStringLiteral("Morvo"));
  GridArt->setEnabled(true);
  t->SetEnabled(!solaLettura_);
  if (r != 0) return -1;
  riapriSuArticolo(numero, code);
  return 0;
}

int frmPrdArt::Cancella() {
  Tool* t = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Cancella"));
  if (!t->Enabled()) return -1;
  const long numero = numeroCorrente();
  if (numero == 0) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return -1;
  }
  if (ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Deposito"))->ListIndex() > 0) {
    MsgBox(DizionMsg(186), vbInformation, QStringLiteral("Morvo"));
    return -1;
  }
  t->SetEnabled(false);
  GridArt->setEnabled(false);
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  // `attempted` separates a refusal or a No, which leave the list untouched, from a real attempt,
  // after which the list is read again even if it failed. `deleted` then decides whether the old
  // article is looked for.
  bool attempted = false, deleted = false;
  const int r = s.run([&] {
    {
      // The connection of this first check is given back before the confirmation is asked, so none
      // is held here while the user decides. A second one is taken for the deletion.
      auto cn = db::Acquire(DatArticol->ConnectionString());
      if (const int refusal = RifiutoCancellazione(*cn, numero)) {
        MsgBox(DizionMsg(refusal), vbInformation, QStringLiteral("Morvo"));
        return -1;
      }
    }
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return -1;
    PointerGuard hourglass(PointerGuard::Hourglass);
    attempted = true;
    auto cn = db::Acquire(DatArticol->ConnectionString());
    QStringList files;
    int refusal = 0;
    try {
      db::Transaction tx(*cn);
      // Stock may have been posted since the question: asked again under the transaction.
      refusal = RifiutoCancellazione(*cn, numero);
      if (refusal == 0) {
        CancellaArticolo(*cn, numero, files);
        tx.commit();
      }
    } catch (const MorvoError& e) {
      // A lock timeout alone is dealt with here; other errors go on to the surrounding section.
      // The transaction lived inside the try block, so it is over before the message waits for the
      // user.
      if (e.nativeError() != NATIVE_LOCK_TIMEOUT) throw;
      // A row another workstation holds: nothing is deleted, and the holder is named.
      int32_t n = e.number();
      bool lock = true;
      QString section = QStringLiteral("Cancella()");
      VisErrAdo(cn.get(), e, n, lock, section);
      return -1;
    }
    if (refusal) {
      MsgBox(DizionMsg(refusal), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    deleted = true;
    // Files cannot be rolled back, so they are removed last, when the commit has gone through.
    // CancellaArticolo() fills the list of their names while the transaction is open.
    CancellaFile(files);
    return 0;
  });
  GridArt->setEnabled(true);
  t->SetEnabled(!solaLettura_);
  if (!attempted) return -1;
  ErrSection s2(QStringLiteral("Sect. Cancella()"));
  s2.run([&] {
    db::Recordset* rs = elenco();
    if (!rs) return 0;
    rs->Requery();
    if (deleted) {
      if (!CnfFastExe && rs->RecordCount() > 0) rs->MoveLast();
    } else if (rs->RecordCount() > 0) {
      // After a failed attempt the cursor is put back on the same article in the list just read
      // again. Message 224 appears when the article is no longer in it.
      rs->Find(QStringLiteral("NUMERO = %1").arg(numero));
      if (rs->Eof()) MsgBox(DizionMsg(224), vbInformation, QStringLiteral("Morvo"));
    }
    // The position is taken again from the reread list, or emptied when there is no current row.
    savedPos_ = rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof() ? rs->Bookmark() : QVariant();
    return 0;
  });
  return r;
}

// ---- The card ----------------------------------------------------------------------

void frmPrdArt::SSTab1_Click(int tab) {
  if (tab == 1)
    apriScheda();
  else
    chiudiScheda();
}

// Both halves are needed: the caption says that the card is in its editing state, and lock_ that
// the row is held by this window.
bool frmPrdArt::Editabile() const { return SSTab1->tabText(1) == testoScheda() && lock_; }

// Turns the current list row into the card: it notes where the list stood, has BlockRdAdoTB() load
// the article, then sets the state of tools and boxes. Any failure returns to the list. nuovoArt_
// is cleared there, so that the next card opened is not taken for a new article.
void frmPrdArt::apriScheda() {
  if (schedaAperta_) return;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    db::Recordset* rs = elenco();
    if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return -1;
    // What is needed from the list is taken now. The call below puts the article's own row into
    // DatArticol, and this recordset is then no longer the current one.
    savedPos_ = rs->Bookmark();
    qtaProd_ = rs->HasField(QStringLiteral("QTAPROD")) ? rs->Value(QStringLiteral("QTAPROD")).toDouble() : 0;
    const long numero = long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
    QString sql = QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = %1").arg(numero);
    // One workstation locks at once; several read first and lock on request.
    const bool several = CnfNnTerm > 1;
    // savedSql_ goes in holding the choice, a * to read first or nothing to lock at once. It is
    // kept while the card is open, because chiudiScheda() and unload() hand it to SBlockRdAdoTB().
    savedSql_ = several ? QStringLiteral("*") : QString();
    if (BlockRdAdoTB(lockConn_, DatArticol, savedSql_, sql, lock_, QVariant()) != 0) {
      savedSql_.clear();
      return -1;
    }
    // Set before the calls that follow: with it false, VScroll2_Change() would leave the price
    // boxes disabled and Ridis() would leave the net prices blank.
    schedaAperta_ = true;
    const QString code = DatArticol->Recordset()->Value(QStringLiteral("CODICE")).toString();
    const QString auto_ = CnfAutoCdA.trimmed();
    // Editing starts at once with a single workstation, for an article just created, or while the
    // code still begins with the automatic prefix: with the prefix NEW, the article new27 opens
    // for editing too, since case is ignored. Otherwise it takes a double click on the tab.
    const bool editable = !several || nuovoArt_ || (!auto_.isEmpty() && code.startsWith(auto_, Qt::CaseInsensitive));
    OnOff(editable);
    ElabSSTab(1);
    if (!CnfPrdFSc) Option1->setChecked(true);
    VScroll2_Change();
    MaskEdBox36->setEnabled(nuovoArt_ || UtService);
    return 0;
  });
  if (r != 0) {
    nuovoArt_ = false;
    // Blocked so that going back is not handled by SSTab1_Click() as the leaving of a card.
    QSignalBlocker block(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
}

void frmPrdArt::OnOff(bool editable) {
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    bool on = editable;
    if (on && !lock_) {
      // Several workstations: the lock is taken now, or the card stays read-only.
      QString current;
      // The card's own statement is run again, so the same article is the one locked. `current` is
      // empty, the value that asks for the lock, where apriScheda() had passed a *.
      QString sql = DatArticol->Recordset()->Source();
      if (BlockRdAdoTB(lockConn_, DatArticol, current, sql, lock_, QVariant()) != 0) on = false;
    }
    SSTab1->setTabText(1, on ? testoScheda() : testoSchedaDC());
    for (QWidget* w : QList<QWidget*>{MaskEdBox37, MaskEdBox38, MaskEdBox3, Text5, Check1, MaskEdBox2})
      w->setEnabled(on);
    // A box bound to no field stays disabled, since what is typed there would have nowhere to be
    // stored.
    for (int r = 0; r < 5; ++r)
      for (MaskEdBox* m : {Prezzo[r], Sconto1[r], Sconto2[r], Sconto3[r]}) m->setEnabled(on && !m->DataField().isEmpty());
    MaskEdBox33->setEnabled(on && !VistaRicarico());
    Command13->setEnabled(on);
    return 0;
  });
}

void frmPrdArt::chiudiScheda() {
  if (!schedaAperta_) return;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    // Comes first because a box may still hold text that has not reached the row, and the call
    // below saves the row.
    DatArticol->CommitBound();
    // Back on the saved row, or on the article the card showed.
    QString key = savedPos_.isNull() ? QStringLiteral("NUMERO") : QString();
    // SBlockRdAdoTB() gets lock_ itself and may change it even when the save fails. This copy,
    // together with HoldsLocks(), shows whether the row is still held, so that Editabile() keeps
    // telling the truth.
    const bool locked = lock_;
    if (SBlockRdAdoTB(lockConn_, DatArticol, savedSql_, lock_, key, savedPos_) != 0) {
      // A save the server refused keeps the card, its lock and the edit.
      if (locked && DatArticol->Recordset() && DatArticol->Recordset()->HoldsLocks()) lock_ = true;
      return -1;
    }
    schedaAperta_ = false;
    nuovoArt_ = false;
    savedSql_.clear();
    ElabSSTab(0);
    MaskEdBox36->setEnabled(false);
    SSTab1->setTabText(1, testoScheda());
    return 0;
  });
  if (r != 0) {
    // The card has remained open with its edit, so its page is shown again without a signal;
    // nothing has to be loaded.
    QSignalBlocker block(SSTab1);
    SSTab1->setCurrentIndex(1);
  }
}

// Tells whether the code may stay. An empty code or the bare automatic prefix gives message 183, a
// code of another article 159. In both cases the box receives a proposal, selected so that typing
// replaces it, and the focus. The proposal is not tested here; that happens when the box is left
// again.
bool frmPrdArt::validaCodice() {
  if (!MaskEdBox36->isEnabled() || !schedaAperta_) return true;
  ErrSection s(QStringLiteral("Sect. MaskEdBox36_LostFocus()"));
  return s.run([&] {
           const QString code = MaskEdBox36->text().trimmed();
           int msg = 0;
           if (code.isEmpty() || code.compare(CnfAutoCdA.trimmed(), Qt::CaseInsensitive) == 0) {
             msg = 183;
           } else {
             ArtApici(MaskEdBox36);
             auto cn = db::Acquire(DatArticol->ConnectionString());
             // The article's own number goes along, so that its present code is not taken for a
             // duplicate.
             if (CodiceUsato(*cn, MaskEdBox36->text().trimmed(), numeroCorrente())) msg = 159;
           }
           if (msg == 0) return 0;
           MsgBox(DizionMsg(msg), vbInformation, QStringLiteral("Morvo"));
           const int count = elenco() ? elenco()->RecordCount() : 0;
           MaskEdBox36->SetText(CnfAutoCdA.trimmed() + QString::number(count + 1));
           MaskEdBox36->selectAll();
           if (MaskEdBox36->isVisible()) MaskEdBox36->setFocus();
           return -1;
         }) == 0;
}

void frmPrdArt::Check1_Click() {
  ErrSection s(QStringLiteral("Sect. Check1_Click()"));
  s.run([&] {
    // An empty or zero length becomes 15, the most that the length box accepts when it is left.
    if (MaskEdBox2->text().trimmed().toInt() == 0) MaskEdBox2->setText(QStringLiteral("15"));
    const QString code = MaskEdBox36->text().trimmed();
    // A click has two meanings. With the length box in view and a code of up to 12 characters in
    // an enabled code box, it completes that code, and the check is set again because the click
    // itself had just turned it over. In the other cases it shows or hides the length box.
    if (!MaskEdBox2->isHidden() && MaskEdBox36->isEnabled() && code.size() <= 12) {
      // A prefix typed in the code box is completed to the chosen length.
      Check1->setChecked(true);
      const QString full = CodicePerLunghezza(code, numeroCorrente(), MaskEdBox2->text().trimmed().toInt());
      if (full != code) MaskEdBox36->SetText(full);
      if (MaskEdBox36->isVisible()) MaskEdBox36->setFocus();
      return 0;
    }
    const bool on = Check1->isChecked();
    if (on) {
      Check1->setText(QString());
      QStringList l{QStringLiteral("Default,Default")};
      int set = 10;
      if (Zero()) ActBarIco(Check1, l, set);
      Check1->setFixedHeight(600 / kTwips);
      MaskEdBox2->show();
      MaskEdBox2->setSelection(0, 2);
      MaskEdBox2->setFocus();
    } else {
      Check1->setText(QStringLiteral("Auto"));
      Check1->setIcon(QIcon());
      Check1->setFixedHeight(330 / kTwips);
      MaskEdBox2->hide();
    }
    return 0;
  });
}

void frmPrdArt::Command13_Click() {
  if (!schedaAperta_ || !Editabile()) return;
  ErrSection s(QStringLiteral("Sect. Command13_Click()"));
  s.run([&] {
    // The text typed so far goes into the row first, because the picker works on that same row.
    DatArticol->CommitBound();
    // The picker writes the group into the card's row; it is saved with the card.
    QString title = QStringLiteral("Gruppi Merceologici (Articoli)");
    SeekXXX(title, this);
    const auto& rs = DatArticol->Recordset();
    // The picker changes the row and not the box, so the new group is shown explicitly.
    if (rs && rs->IsOpen() && rs->RecordCount() > 0) Text3->ShowValue(rs->Value(QStringLiteral("CODICE_MRC1")));
    return 0;
  });
}

// ---- Sale lists ----------------------------------------------------------------------

void frmPrdArt::ElabVScroll2(int p) {
  ErrSection s(QStringLiteral("Sect. ElabVScroll2()"));
  s.run([&] {
    // The boxes are emptied into the row while they are still bound to their old fields. After the
    // rebinding below, a price typed for one page could be lost or end up in a field of the other.
    DatArticol->CommitBound();
    const QString f = QStringLiteral("%1%2");
    if (!VistaRicarico()) {
      // Page p = 10 binds PREZZ_VEN10 to PREZZ_VEN14 and SCONTO10 to SCONTO14, one number a row;
      // page p = 30 binds the fields from 30 to 34.
      for (int r = 0; r < 5; ++r) {
        Prezzo[r]->SetDataSource(DatArticol, f.arg(QStringLiteral("PREZZ_VEN")).arg(p + r));
        Sconto1[r]->SetDataSource(DatArticol, f.arg(QStringLiteral("SCONTO")).arg(p + r));
      }
      // The second and third discounts have a numbering of their own: the first page uses
      // SCONTO100 to 104 and 110 to 114, the second SCONTO105 to 109 and 115 to 119.
      const int p2 = p == 10 ? 100 : 105;
      for (int r = 0; r < 5; ++r) Sconto2[r]->SetDataSource(DatArticol, f.arg(QStringLiteral("SCONTO")).arg(p2 + r));
      const int p3 = p2 + 10;
      for (int r = 0; r < 5; ++r) Sconto3[r]->SetDataSource(DatArticol, f.arg(QStringLiteral("SCONTO")).arg(p3 + r));
      MaskEdBox33->setEnabled(schedaAperta_ && Editabile());
    } else {
      // The base cost is the last purchase price: a user who may not see purchase
      // prices gets no box that holds it.
      if (NoPrezAcq) {
        Prezzo[0]->SetDataSource(nullptr, QString());
        Prezzo[0]->ShowValue(QVariant());
        Prezzo[0]->hide();
      } else {
        Prezzo[0]->SetDataSource(DatArticol, QStringLiteral("PREZZ_VEN1"));
      }
      // In this view the boxes of the third discount hold mark-up percentages: RICARICO1 to
      // RICARICO5 on the first page, RICARICO20 to RICARICO24 on the second.
      const int pm = p == 10 ? 1 : 20;
      for (int r = 0; r < 5; ++r) Sconto3[r]->SetDataSource(DatArticol, f.arg(QStringLiteral("RICARICO")).arg(pm + r));
      MaskEdBox33->setEnabled(false);
    }
    ultimaPagina_ = p;
    return 0;
  });
}

// Redraws the sale lists after a change of page, of view or of card. The order counts:
// ElabVScroll2() binds the boxes first, the enabling then looks at their new fields, and Ridis()
// comes last because it computes from the values the boxes now show.
void frmPrdArt::VScroll2_Change() {
  ErrSection s(QStringLiteral("Sect. VScroll2_Change()"));
  s.run([&] {
    const bool markup = VistaRicarico();
    if (markup) {
      Label83->setText(DizionMsg(794));
      Label17->setText(DizionMsg(1117));
      Label17->move(5960 / kTwips, Label17->y());
    } else {
      Label83->setText(DizionMsg(1114));
      Label17->setText(DizionMsg(797));
      Label17->move(4365 / kTwips, Label17->y());
    }
    // Undoes the hiding left by an earlier mark-up view. ElabVScroll2() and the test further down
    // hide the box again if the user still may not see it.
    Prezzo[0]->setVisible(true);
    const bool first = VScroll2->value() <= 1;
    Label3->setText(DizionMsg(first ? 798 : 799));
    ElabVScroll2(first ? 10 : 30);
    Prezzo[0]->setToolTip(markup ? DizionMsg(800) : QString());
    if (markup && NoPrezAcq) Prezzo[0]->setVisible(false);
    // The mark-up view has one base cost, in the first row. The other four prices and the first
    // two discount columns are hidden, while the third column stays to show the mark-ups.
    for (int r = 0; r < 5; ++r) {
      if (r > 0) Prezzo[r]->setVisible(!markup);
      Sconto1[r]->setVisible(!markup);
      Sconto2[r]->setVisible(!markup);
    }
    const bool on = schedaAperta_ && Editabile();
    for (int r = 0; r < 5; ++r)
      for (MaskEdBox* m : {Prezzo[r], Sconto1[r], Sconto2[r], Sconto3[r]}) m->setEnabled(on && !m->DataField().isEmpty());
    MaskEdBox33->setEnabled(on && !markup);
    Ridis();
    return 0;
  });
}

void frmPrdArt::Ridis() {
  ErrSection s(QStringLiteral("Sect. Ridis()"));
  s.run([&] {
    const QString fmt = formatoPrezzi();
    const bool markup = VistaRicarico();
    // Besides an open card, a loaded row with PERC_IV1 is required. Without it there is no tax
    // rate to use, and the computed boxes are blanked.
    const bool card = schedaAperta_ && DatArticol->Recordset() && DatArticol->Recordset()->HasField(QStringLiteral("PERC_IV1")) &&
                      DatArticol->Recordset()->RecordCount() > 0;
    const double iva = card ? DatArticol->Recordset()->Value(QStringLiteral("PERC_IV1")).toDouble() : 0;
    for (int r = 0; r < 5; ++r) {
      if (!card || (markup && NoPrezAcq)) {
        // Without the base cost in view, no net price that would give it away.
        Netto[r]->setText(QString());
        Ivato[r]->setText(QString());
        continue;
      }
      double n;
      if (markup) {
        // The five rows start from the same base cost in the first box: 40 with a mark-up of 25
        // gives 50.
        const double base = valore(Prezzo[0]);
        n = base + base * valore(Sconto3[r]) / 100;
      } else {
        // The discounts are applied one after the other and not added up: 100 with 10, 5 and 0
        // goes to 90, then to 85.5, where a single 15 would give 85.
        const double price = valore(Prezzo[r]);
        n = price - price * valore(Sconto1[r]) / 100;
        n = n - n * valore(Sconto2[r]) / 100;
        n = n - n * valore(Sconto3[r]) / 100;
      }
      Netto[r]->setText(Format(n, fmt));
      // The tax is worked out on the unrounded net price; both figures are rounded for display
      // only. A net of 85.5 at 22 gives 104.31.
      Ivato[r]->setText(Format(n + iva * n / 100, fmt));
    }
    // The card may have been set up with this box disabled; with UtService each redraw of an open
    // card enables it again.
    if (UtService && schedaAperta_) MaskEdBox36->setEnabled(true);
    return 0;
  });
}

// ---- Events --------------------------------------------------------------------------

bool frmPrdArt::eventFilter(QObject* o, QEvent* e) {
  if (o == SSTab1->tabBar()) {
    // Handled on the press itself, before the page changes, while the box being edited can still
    // be found as the one with the focus.
    if (e->type() == QEvent::MouseButtonPress) VrfSSTab(QApplication::focusWidget(), SSTab1);
    return false;
  }
  if (o == GridArt->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->modifiers() & Qt::ShiftModifier) {
      // The modifier and the button are passed on as numbers, 1 for Shift and 2 for the right
      // button or 1 for any other. Returning true keeps the click from the grid, which would
      // otherwise handle it as well.
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(DatArticol, shift, button);
      return true;
    }
    return false;
  }
  // Null when the object is not a MaskEdBox, as for Check1; the comparisons with the boxes then
  // fail without further tests.
  auto* m = qobject_cast<MaskEdBox*>(o);
  const bool search = m && (m == MaskEdBox52 || m == MaskEdBox53 || m == MaskEdBox14 || m == MaskEdBox4 ||
                            m == MaskEdBox15 || m == MaskEdBox1);
  if (e->type() == QEvent::FocusIn) {
    // When searches run while typing and CnfQrySel is off, a search box starts from nothing
    // whenever it is entered.
    if (search && !CnfQrySel && !CnfRicTab) m->clear();
    // The list's tab is shut while the code box has the focus and opened again on leaving, after
    // validaCodice() has looked at the code. The Escape key respects this too, by asking
    // isTabEnabled(0).
    if (m == MaskEdBox36 && MaskEdBox36->isEnabled()) SSTab1->setTabEnabled(0, false);
    return false;
  }
  if (e->type() != QEvent::FocusOut) return false;
  if (search) {
    cercaAllUscita(m);
  } else if (m == MaskEdBox36) {
    validaCodice();
    SSTab1->setTabEnabled(0, true);
  } else if (m == MaskEdBox2) {
    if (MaskEdBox2->text().trimmed().toInt() > 15) {
      MsgBox(DizionMsg(276) + QStringLiteral(" (Max. 15)!"), vbInformation, QStringLiteral("Morvo"));
      MaskEdBox2->setText(QStringLiteral("15"));
    }
    VrfSSTab0(1, SSTab1, MaskEdBox2);
  } else if (o == Check1) {
    VrfSSTab0(1, SSTab1, Check1);
  } else if (m == MaskEdBox33) {
    if (schedaAperta_ && Editabile()) {
      const auto& rs = DatArticol->Recordset();
      if (ArtNumeroRifiutato(m, rs && rs->HasField(m->DataField()) ? rs->Value(m->DataField()) : QVariant(0))) {
        m->setFocus();
        return false;
      }
      VrfSSTab0(2, SSTab1, m);
    }
  } else if (m) {
    for (int r = 0; r < 5; ++r) {
      if (m != Prezzo[r] && m != Sconto1[r] && m != Sconto2[r] && m != Sconto3[r]) continue;
      if (!schedaAperta_ || !Editabile() || m->DataField().isEmpty()) return false;
      const auto& rs = DatArticol->Recordset();
      // The row's present value goes along with the box. A refused number brings the focus back
      // and skips what follows, so neither the net prices nor the edit mark are updated from it.
      if (ArtNumeroRifiutato(m, rs && rs->HasField(m->DataField()) ? rs->Value(m->DataField()) : QVariant(0))) {
        m->setFocus();
        return false;
      }
      Ridis();
      VrfSSTab0(2, SSTab1, m);
      return false;
    }
  }
  // False passes the event on: the filter just listens, and the boxes still need their own focus
  // events.
  return false;
}

void frmPrdArt::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      // Escape goes back one step, from the card to the list and from the list out of the window.
      // While the list's tab is disabled it has no effect.
      if (SSTab1->currentIndex() == 0)
        close();
      else if (SSTab1->isTabEnabled(0))
        SSTab1->setCurrentIndex(0);
      return;
    case Qt::Key_F4: {
      Tool* t = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Crea"));
      // The key acts through the tool, so it is dead whenever the tool is disabled, as on the card
      // or in the read-only use.
      if (t->Enabled()) t->Click();
      return;
    }
    case Qt::Key_F8: {
      Tool* t = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Stampa"));
      if (t->Enabled()) t->Click();
      return;
    }
    default: QWidget::keyPressEvent(e);
  }
}

void frmPrdArt::closeEvent(QCloseEvent* e) {
  // Leaving the card may itself fail, and chiudiScheda() then shows the card again. The request is
  // refused in either case, so closing from the card takes a second one.
  if (SSTab1->currentIndex() == 1) {
    // The card is left first (its edit saved); the window stays.
    SSTab1->setCurrentIndex(0);
    e->ignore();
    return;
  }
  unload();
  e->accept();
}

void frmPrdArt::unload() {
  // Reached from closeEvent() and again from the destructor. The flag is set before the work
  // begins, so an error halfway does not lead to a second attempt.
  if (unloaded_) return;
  unloaded_ = true;
  try {
    DatArticol->CommitBound();
    // The menu tools the opener disabled are usable again.
    if (MainFrame* main = Zero()) {
      ActiveBar* bar = main->MainBar();
      for (const QString& band : BandeMenu)
        if (Tool* t = bar->FindTool(band, QStringLiteral("Articoli"))) t->SetEnabled(true);
    }
    // The entry is removed only if it still points to this window; one registered by another
    // window stays.
    if (CollForm.Find(QStringLiteral("Uno")) == this) CollForm.Remove(QStringLiteral("Uno"));
    // A lock is still held here when the window is destroyed with its card open, a way that does
    // not pass through closeEvent(). No key and no position are given, since no list will be shown
    // afterwards.
    if (lock_) {
      QString none;
      SBlockRdAdoTB(lockConn_, DatArticol, savedSql_, lock_, none, QVariant());
    }
    if (recsetclone) recsetclone->Close();
  } catch (const MorvoError& e) {
    // Shown here and not passed on, because the destructor calls this method too and an exception
    // leaving a destructor would end the program.
    VisErr(e);
  }
}
