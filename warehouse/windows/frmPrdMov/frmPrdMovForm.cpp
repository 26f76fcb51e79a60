// The form of the warehouse-document window: its controls, their layout and the table
// of its tools. What the controls do is in frmPrdMov.cpp and its parts.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "documents/windows/MdDocNote.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "stock/windows/EditorCella.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

namespace {

constexpr int kTwips = 15;

// A box of the design: its mask (a date's places) or its length.
MaskEdBox* box(QWidget* parent, const char* name, int chars, const QString& mask = QString()) {
  MaskEdBox* b = Casella(parent, QString::fromLatin1(name), mask);
  if (mask.isEmpty() && chars > 0) b->setMaxLength(chars);
  return b;
}

MaskEdBox* totale(QWidget* parent, const char* name) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  b->setAlignment(Qt::AlignRight);
  b->setReadOnly(true);
  b->setProperty("Format", QStringLiteral("#,##0.00"));
  return b;
}

}  // namespace

const std::vector<StrumentoMov>& frmPrdMov::Strumenti() {
  using K = Tool::Kind;
  static const std::vector<StrumentoMov> t{
      // The main bar. "Caus. Cont." belongs to a work that is not built yet; "Chiude Partite"
      // says that the open items cannot be shown yet.
      {"ActiveBarPrc", 0, "Crea", "Crea (F4)", K::Button, "New", 1, [](frmPrdMov& w) { w.CreaMov(); }},
      {"ActiveBarPrc", 1, "Cancella", "Cancella (F5)", K::Button, "Delete", 1, [](frmPrdMov& w) { w.CancMov(); }},
      {"ActiveBarPrc", 2, "Evasione", "Evasione Movimento", K::Button, "Run", 0, [](frmPrdMov& w) { w.EvasMov(); }},
      {"ActiveBarPrc", 3, "Scarica", "Scarica Movimenti", K::Button, "Download", 1, [](frmPrdMov& w) { w.Scarica(); }},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 4, "Ricerca", "Condizioni di Ricerca", K::Button, "Search", 1, [](frmPrdMov& w) {
         if (w.SchedaAperta()) w.RicercaRighe(); else w.RicercaMov();
       }},
      {"ActiveBarPrc", 5, "Stampa", "Stampa (F8)", K::Button, "Print", 0, [](frmPrdMov& w) { w.StampMov(); }},
      {"ActiveBarPrc", 6, "Exp. Word", "Esporta in formato Word", K::Button, "Word", 3, [](frmPrdMov& w) { w.Esporta(1); }},
      {"ActiveBarPrc", 7, "Exp. Excel", "Esporta in formato Excel", K::Button, "Excel", 3, [](frmPrdMov& w) { w.Esporta(2); }},
      {"ActiveBarPrc", 8, "Exp. Html", "Esporta in formato Html", K::Button, "Internet", 1, [](frmPrdMov& w) { w.Esporta(3); }},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 10, "Recup. Num.", "Recupera numero del doc.to cancellato", K::Check, "Undo", 2, nullptr},
      {"ActiveBarPrc", 11, "Bollettari", "Bollettari", K::Combo, "", 0, nullptr},
      {"ActiveBarPrc", 12, "Chiude Partite", "Chiude Partite/Scadenze", K::Button, "Item1", 2,
       [](frmPrdMov& w) { ElabPartDoc(w.Testa(), QString::number(w.codice())); }},
      {"ActiveBarPrc", 13, "Caus. Cont.", "Causale Contabile", K::Button, "", 0, nullptr},
      {"ActiveBarPrc", 14, "Conto Lav.", "Trasformazioni per la produzione", K::Button, "Work", 1, [](frmPrdMov& w) { w.EvasContoLav(); }},
      {"ActiveBarPrc", 9, "Uscita", "Uscita (Esc)", K::Button, "Exit", 0, [](frmPrdMov& w) { w.Uscita(); }},
      // The header's satellites; the loader panel and the adjustment registration are
      // not built yet.
      {"ActiveBar21", 0, "Clienti", "Clienti", K::Button, "Customer", 2, [](frmPrdMov& w) { w.SceltaDestMov(QStringLiteral("C")); }},
      {"ActiveBar21", 1, "Fornitori", "Fornitori", K::Button, "Supplier", 2, [](frmPrdMov& w) { w.SceltaDestMov(QStringLiteral("F")); }},
      {"ActiveBar21", 2, "Altre Sedi", "Altre sedi", K::Button, "File", 0, [](frmPrdMov& w) { w.SceltaSediMov(); }},
      {"ActiveBar21", 3, "Dati Trasp.", "Dati trasporto", K::Button, "Transport", 1, [](frmPrdMov& w) { w.DatiTrasporto(true); }},
      {"ActiveBar21", 4, "Dati Cont.", "Dati contabili", K::Button, "Data", 0, [](frmPrdMov& w) { w.DatiContabili(true); }},
      {"ActiveBar21", 5, "Caricatore", "Caricatore", K::Button, "Legend", 0, nullptr},
      {"ActiveBar21", 6, "Allegati", "Documenti Allegati", K::Button, "AddOn", 2, [](frmPrdMov& w) { w.Allegati(true); }},
      {"ActiveBar21", 7, "Reg. Rettifica", "Registrazione di rettifica", K::Button, "Item1", 2, nullptr},
      {"ActiveBar21", 8, "Scadenz.", "Scadenzari", K::Button, "Bank", 0, [](frmPrdMov& w) { w.Scadenzari(true); }},
      // The line tools. The formatted notes and the e-invoice note mark are not built yet.
      {"ActiveBarPP", 0, "Spazio", "", K::Button, "Space_Record", 2, [](frmPrdMov& w) { w.Spazio(); }},
      {"ActiveBarPP", 1, "Articoli", "Articoli (F2)", K::Button, "Articles", 0, [](frmPrdMov& w) { w.Articoli(); }},
      {"ActiveBarPP", 2, "Cancella", "", K::Button, "Delete_Record", 2, [](frmPrdMov& w) { w.CancRigaMov(); }},
      {"ActiveBarPP", 5, "Auto Art.", "Auto Articoli", K::Check, "Testo", 0, nullptr},
      {"ActiveBarPP", 6, "Calcola", "Calcola Documento", K::Button, "Calculate", 0, [](frmPrdMov& w) { w.CalcolaDoc(); }},
      {"ActiveBarPP", 8, "Dettaglio Riga", "", K::Button, "Details", 2, [](frmPrdMov& w) { w.DettaglioRiga(); }},
      {"ActiveBarPP", 9, "Deposito", "", K::Combo, "", 0, nullptr},
      {"ActiveBarPP", 10, "Note", "Inserisce note formattate", K::Button, "Legend", 0, nullptr},
      {"ActiveBarPP", 12, "FatturaElettronica", "Fattura Elettronica", K::Button, "FV", 3, nullptr},
      {"ActiveBarPP", 13, "FE_Note", "Riga di note (Fattura Elettronica)", K::Button, "Item1", 2, nullptr},
  };
  return t;
}

bool frmPrdMov::StrumentoDisponibile(const QString& bar, const QString& name) {
  for (const StrumentoMov& s : Strumenti())
    if (bar == QLatin1String(s.barra) && name == QString::fromUtf8(s.nome)) return bool(s.azione) || s.tipo == Tool::Check || s.tipo == Tool::Combo;
  return false;
}

frmPrdMov::frmPrdMov(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmPrdMov"));
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(14040 / kTwips, 9000 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  vrf = new TextBox(this, QStringLiteral("vrf"));
  vrf->hide();
  buildBars(top);

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  auto* list = new QWidget(SSTab1);
  auto* card = new QWidget(SSTab1);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(card, TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda);
  top->addWidget(SSTab1, 1);

  datMov = new DataControl(list, QStringLiteral("DatMov"));
  datMovv = new DataControl(card, QStringLiteral("DatMovv"));
  datPagam = new DataControl(this, QStringLiteral("DatPagam"));
  datPagam->hide();
  buildList(list);
  buildCard(card);
  wire();
}

void frmPrdMov::buildBars(QVBoxLayout* top) {
  barPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  barPP = new ActiveBar(this, QStringLiteral("ActiveBarPP"));
  for (ActiveBar* bar : {barPrc, ActiveBar21, barPP}) bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoMov& s : Strumenti()) {
    ActiveBar* bar = findChild<ActiveBar*>(QString::fromLatin1(s.barra));
    Band* band = bar->Bands(QStringLiteral("Principale"));
    if (s.tipo == Tool::Separator) {
      band->AddSeparator();
      continue;
    }
    Tool* t = band->Add(s.id, QString::fromUtf8(s.nome), QString(), s.tipo);
    t->SetToolTipText(*s.suggerimento ? QString::fromUtf8(s.suggerimento) : QString::fromUtf8(s.nome));
    if (!StrumentoDisponibile(QLatin1String(s.barra), t->Name())) t->SetEnabled(false);
  }
  auto* bars = new QHBoxLayout;
  bars->addWidget(barPrc->ToolBarOf(QStringLiteral("Principale"), this));
  bars->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  bars->addStretch(1);
  top->addLayout(bars);
}

void frmPrdMov::dressTools() {
  for (ActiveBar* bar : {barPrc, ActiveBar21, barPP})
    for (const StrumentoMov& s : Strumenti()) {
      if (QLatin1String(s.barra) != bar->objectName() || !*s.immagine) continue;
      QStringList l{QString::fromUtf8(s.nome) + QLatin1Char(',') + QString::fromLatin1(s.immagine)};
      int set = s.insieme;
      ActBarIco(*bar, QString(), l, set);
    }
}

void frmPrdMov::buildList(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* strip = new QHBoxLayout;
  MaskEdBox22 = box(page, "MaskEdBox22", 0);
  MaskEdBox22->NumberWidth = 6;
  MaskEdBox22->setProperty("Format", QStringLiteral("######"));
  MaskEdBox22->setToolTip(QStringLiteral("Ricerca per Numero"));
  MaskEdBox30 = box(page, "MaskEdBox30", 10);
  MaskEdBox30->setToolTip(QStringLiteral("Ricerca per Bis"));
  MaskEdBox39 = box(page, "MaskEdBox39", 40);
  MaskEdBox39->setToolTip(QStringLiteral("Ricerca per Nominativo"));
  strip->addWidget(MaskEdBox22);
  strip->addWidget(MaskEdBox30);
  strip->addWidget(MaskEdBox39, 3);
  strip->addStretch(1);
  v->addLayout(strip);
  GridMov = new DataGrid(page, QStringLiteral("GridMov"));
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
  } columns[] = {{"Num.", "NUMERO", 800, ""},           {"Bis", "NUMEROBIS", 500, ""},
                 {"Data", "DATA", 900, "0#-##-##"},    {"Rif. Doc.", "FATTFORN", 1100, ""},
                 {"Evs", "RUNDOC", 500, ""},           {"Cod.", "CODICE_CAUS", 500, ""},
                 {"Causale", "DESC_CAUS", 2000, ""},    {"Cod.", "CODICE_CF", 700, ""},
                 {"Cliente/Fornitore", "NOMIN_CF", 3500, ""}, {"Totale", "TOTXXX", 1300, "#,###.#0"},
                 {"Caus.Cont.", "NUMCAUS", 800, ""},    {"Note", "NOTE", 2500, ""}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    g.NumberFormat = QString::fromLatin1(c.format);
    if (QLatin1String(c.field) == QLatin1String("TOTXXX")) g.Alignment = dbgRight;
    if (QLatin1String(c.field) == QLatin1String("RUNDOC")) {
      g.TextFalse = QStringLiteral("NO");
      g.TextTrue = QStringLiteral("SI");
      g.Alignment = dbgCenter;
    }
    cols.append(g);
  }
  GridMov->SetColumns(cols);
  GridMov->SetDataSource(datMov);
  v->addWidget(GridMov, 1);
  v->addWidget(datMov);
}

void frmPrdMov::buildCard(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(2, 2, 2, 2);
  auto* head = new QHBoxLayout;
  v->addLayout(head);

  auto* fields = new QGridLayout;
  head->addLayout(fields, 1);
  MaskEdBox28 = box(page, "MaskEdBox28", 0);
  MaskEdBox28->NumberWidth = 6;
  MaskEdBox28->setProperty("Format", QStringLiteral("######"));
  MaskEdBox29 = box(page, "MaskEdBox29", 10);
  MaskEdBox1 = box(page, "MaskEdBox1", 8, QStringLiteral("##-##-##"));
  MaskEdBox47 = box(page, "MaskEdBox47", 8, QStringLiteral("##-##-##"));
  MaskEdBox35 = box(page, "MaskEdBox35", 10);
  Text10 = new TextBox(page, QStringLiteral("Text10"));
  Text2 = new TextBox(page, QStringLiteral("Text2"));
  Text4 = new TextBox(page, QStringLiteral("Text4"));
  for (TextBox* t : {Text10, Text2, Text4}) t->SetLocked(true);
  CheckEvs = new CheckBox(QStringLiteral("Evaso"), page, QStringLiteral("CheckEvs"));
  CheckMF = new CheckBox(QStringLiteral("Movimento Fiscale"), page, QStringLiteral("CheckMF"));
  CheckMF->hide();
  CheckMF->setEnabled(false);
  MaskEdBox28->SetDataSource(datMov, QStringLiteral("NUMERO"));
  MaskEdBox29->SetDataSource(datMov, QStringLiteral("NUMEROBIS"));
  MaskEdBox1->SetDataSource(datMov, QStringLiteral("DATA"));
  MaskEdBox47->SetDataSource(datMov, QStringLiteral("DATAREG"));
  Text10->SetDataSource(datMov, QStringLiteral("CODICE_CAUS"));
  Text2->SetDataSource(datMov, QStringLiteral("DESC_CAUS"));
  Text4->SetDataSource(datPagam, QStringLiteral("TIPO"));
  CheckEvs->SetDataSource(datMov, QStringLiteral("RUNDOC"));
  const auto label = [&](const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), page);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  Command10 = new QPushButton(QStringLiteral("..."), page);
  Command10->setObjectName(QStringLiteral("Command10"));
  Command10->setToolTip(QStringLiteral("Causale di Magazzino"));
  fields->addWidget(label("Label10", "Numero / Bis"), 0, 0);
  auto* num = new QHBoxLayout;
  num->addWidget(MaskEdBox28, 2);
  num->addWidget(MaskEdBox29, 1);
  fields->addLayout(num, 0, 1);
  fields->addWidget(label("Label1", "Data"), 1, 0);
  fields->addWidget(MaskEdBox1, 1, 1);
  fields->addWidget(label("Label47", "Data Reg."), 2, 0);
  fields->addWidget(MaskEdBox47, 2, 1);
  Label6 = label("Label6", "N° Documento");
  fields->addWidget(Label6, 3, 0);
  fields->addWidget(MaskEdBox35, 3, 1);
  fields->addWidget(label("Label3", "Causale"), 4, 0);
  auto* caus = new QHBoxLayout;
  caus->addWidget(Text10, 1);
  caus->addWidget(Text2, 4);
  caus->addWidget(Command10);
  fields->addLayout(caus, 4, 1);
  fields->addWidget(label("Label4", "Tipo Pagamento"), 5, 0);
  fields->addWidget(Text4, 5, 1);
  auto* marks = new QHBoxLayout;
  marks->addWidget(CheckEvs);
  marks->addWidget(CheckMF);
  fields->addLayout(marks, 6, 1);
  // Only the accompanying invoices have a registration date; movements a reference.
  MaskEdBox47->hide();
  fields->itemAtPosition(2, 0)->widget()->hide();
  Label6->hide();
  MaskEdBox35->hide();

  Frame1 = new QGroupBox(page);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f1 = new QGridLayout(Frame1);
  Text6 = new TextBox(Frame1, QStringLiteral("Text6"));
  Text1 = new TextBox(Frame1, QStringLiteral("Text1"));
  Text6->SetDataSource(datMov, QStringLiteral("CODICE_CF"));
  Text1->SetDataSource(datMov, QStringLiteral("CODICE_CF1"));
  for (TextBox* t : {Text6, Text1}) {
    t->SetLocked(true);
    t->setMaximumWidth(1000 / kTwips);
  }
  TextNom = new TextBox(Frame1, QStringLiteral("TextNom"));
  TextNom1 = new TextBox(Frame1, QStringLiteral("TextNom1"));
  for (TextBox* t : {TextNom, TextNom1}) {
    t->SetLocked(true);
    t->setToolTip(QStringLiteral("Doppio-click per modifica ..."));
    t->setMinimumWidth(4500 / kTwips);
  }
  Command2 = new QPushButton(QStringLiteral("C"), Frame1);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setToolTip(QStringLiteral("Inserisce Cliente (F3)"));
  Command3 = new QPushButton(QStringLiteral("F"), Frame1);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setToolTip(QStringLiteral("Inserisce Fornitore (Shift-F3)"));
  Command1 = new QPushButton(QStringLiteral("NC"), Frame1);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("Apre una Non Conformità"));
  // The non-conformity window is not built yet.
  Command1->setEnabled(false);
  f1->addWidget(label("Label2", "Sede legale"), 0, 0);
  f1->addWidget(Text6, 0, 1);
  f1->addWidget(Command2, 0, 2);
  f1->addWidget(Command3, 0, 3);
  f1->addWidget(Command1, 0, 4);
  f1->addWidget(TextNom, 1, 0, 1, 5);
  f1->addWidget(label("Label5", "Sede amministrativa o destinazione"), 2, 0);
  f1->addWidget(Text1, 2, 1);
  f1->addWidget(TextNom1, 3, 0, 1, 5);
  head->addWidget(Frame1, 2);

  gridMovv = new GrigliaRigheMov(this, page);
  gridMovv->setObjectName(QStringLiteral("GridMovv"));
  // The warehouse grid's eighteen columns (ColonneRighe::Magazzino()).
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
    bool visible;
  } columns[] = {{"NUMERO_DOC", "NUMERO_DOC", 0, "", false},        {"Cod. Padre", "CODICE1", 1300, "", true},
                 {"Codice", "CODICE", 1500, "", true},               {"Descrizione", "DESCRIZION", 3800, "", true},
                 {"U.M.", "UNITA_MIS1", 500, "", true},              {"Q.tà", "QUANTITA", 900, "#,###.#0", true},
                 {"Listino", "PREZZ_ACQU", 1100, "#,###.#0", true},  {"Sc.%", "SCON_RICAR", 600, "##.#0", true},
                 {"2°Sc.%", "SCONTO1", 600, "##.#0", false},         {"3°Sc.%", "SCONTO2", 600, "##.#0", false},
                 {"F.M.", "FATMLT1", 600, "#,###.#0", false},        {"Totale Unit.", "PREZZ_SCONT", 1100, "#,###.#0", true},
                 {"Totale", "PREZZ_VEND", 1200, "#,###.#0", true},    {"Iva", "CODICE_IVA", 500, "##", true},
                 {"Totale Ivato", "PREZZ_IVATO", 1200, "#,###.#0", true}, {"ALIQCOD", "ALIQCOD", 0, "", false},
                 {"NUMERO", "NUMERO", 0, "", false},                 {"PERC_IND", "PERC_IND", 0, "", false}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    g.NumberFormat = QString::fromLatin1(c.format);
    g.Visible = c.visible;
    if (!g.NumberFormat.isEmpty()) g.Alignment = dbgRight;
    cols.append(g);
  }
  gridMovv->SetColumns(cols);
  gridMovv->SetDataSource(datMovv);
  gridMovv->setItemDelegate(new EditorCella(gridMovv, {}, {13}, {4}, [this](int col) { BottoneCella(col); }));
  v->addWidget(gridMovv, 1);
  v->addWidget(datMovv);

  Frame100 = new QFrame(page);
  Frame100->setObjectName(QStringLiteral("Frame100"));
  auto* lines = new QVBoxLayout(Frame100);
  lines->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QHBoxLayout;
  tools->addWidget(barPP->ToolBarOf(QStringLiteral("Principale"), Frame100));
  tools->addStretch(1);
  lines->addLayout(tools);
  auto* h = new QHBoxLayout;
  lines->addLayout(h);
  auto* tot = new QGridLayout;
  MaskEdBox5 = totale(Frame100, "MaskEdBox5");
  MaskEdBox6 = totale(Frame100, "MaskEdBox6");
  MaskEdBox101 = totale(Frame100, "MaskEdBox101");
  MaskEdBox100 = totale(Frame100, "MaskEdBox100");
  MaskEdBox201 = box(Frame100, "MaskEdBox201", 6);
  MaskEdBox201->SetDataSource(datMov, QStringLiteral("SCONTO1"));
  MaskEdBox201->setProperty("Format", QStringLiteral("##0.0"));
  MaskEdBox201->setAlignment(Qt::AlignRight);
  MaskEdBox201->setEnabled(false);
  const struct {
    MaskEdBox* b;
    const char* name;
    const char* caption;
  } totals[] = {{MaskEdBox5, "Label15", "Listino/Acquisto"}, {MaskEdBox6, "Label16", "Imponibile"},
                {MaskEdBox101, "Label17", "Totale Iva"}, {MaskEdBox100, "Label18", "Totale Documento"},
                {MaskEdBox201, "Label19", "Sc. %"}};
  int c = 0;
  for (const auto& t : totals) {
    tot->addWidget(label(t.name, t.caption), 0, c);
    tot->addWidget(t.b, 1, c++);
  }
  h->addLayout(tot, 1);
  auto* checks = new QVBoxLayout;
  check2 = new CheckBox(QStringLiteral("Ricalcola"), Frame100, QStringLiteral("Check2"));
  check1 = new CheckBox(QStringLiteral("Controllo x buttons del Toolbar"), Frame100, QStringLiteral("Check1"));
  check2->setEnabled(false);
  check1->setEnabled(false);
  check2->hide();
  check1->hide();
  checks->addWidget(check2);
  checks->addWidget(check1);
  h->addLayout(checks);
  v->addWidget(Frame100);
}

QList<QWidget*> frmPrdMov::campiTestata() const { return {MaskEdBox28, MaskEdBox29, MaskEdBox1, MaskEdBox47, MaskEdBox35, MaskEdBox201}; }

DataGrid* frmPrdMov::GridMovv() { return gridMovv; }

QWidget* frmPrdMov::ActiveBarPP() { return barPP->ToolBarOf(QStringLiteral("Principale"), Frame100); }
