// The form of the quote and order window: its controls, their layout and the table
// of its tools. What the controls do is in frmPrdPO.cpp and its parts.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "stock/windows/EditorCella.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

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

const std::vector<StrumentoPO>& frmPrdPO::Strumenti() {
  using K = Tool::Kind;
  static const std::vector<StrumentoPO> t{
      // The main bar. "Copia Dominio" and the document exchange tools belong to windows and works that are not
      // built yet.
      {"ActiveBarPrc", 0, "Crea", "Crea (F4)", K::Button, "New", 1, [](frmPrdPO& w) { w.Crea(); }},
      {"ActiveBarPrc", 1, "Cancella", "Cancella (F5)", K::Button, "Delete", 1, [](frmPrdPO& w) { w.CancellaDoc(); }},
      {"ActiveBarPrc", 2, "Evasione", "Evasione Movimento", K::Button, "Run", 0, [](frmPrdPO& w) { w.EvasDoc(); }},
      {"ActiveBarPrc", 3, "Scarica", "Scarica Movimenti", K::Button, "Download", 1, [](frmPrdPO& w) { w.Scarica(); }},
      {"ActiveBarPrc", 4, "Duplica", "Duplica Documento", K::Button, "Duplicate", 1, [](frmPrdPO& w) { w.Duplica(); }},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 5, "Ricerca", "Condizioni di Ricerca", K::Button, "Search", 1, [](frmPrdPO& w) { w.Ricerca(); }},
      {"ActiveBarPrc", 6, "Stampa", "Stampa (F8)", K::Button, "Print", 0, [](frmPrdPO& w) { w.StampaDoc(); }},
      {"ActiveBarPrc", 7, "Exp. Word", "Esporta in formato Word", K::Button, "Word", 3, [](frmPrdPO& w) { w.Esporta(1); }},
      {"ActiveBarPrc", 8, "Exp. Excel", "Esporta in formato Excel", K::Button, "Excel", 3, [](frmPrdPO& w) { w.Esporta(2); }},
      {"ActiveBarPrc", 9, "Exp. Html", "Esporta in formato Html", K::Button, "Internet", 1, [](frmPrdPO& w) { w.Esporta(3); }},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 10, "Copia Dominio", "Copia dei Preventivi visualizzati su Dominio di rete!!!", K::Button, "Network", 1,
       [](frmPrdPO& w) { w.CopiaDominio(); }},
      {"ActiveBarPrc", 12, "ImpExpDoc", "Esporta Documento (Imp./Exp. Documenti)", K::Button, "Download", 0, nullptr},
      {"ActiveBarPrc", 13, "ImpExpDoc1", "Importa Conferma d'Ordine (Imp./Exp. Documenti)", K::Button, "Load", 0, nullptr},
      {"ActiveBarPrc", 11, "Uscita", "Uscita (Esc)", K::Button, "Exit", 0, [](frmPrdPO& w) { w.Uscita(); }},
      // The header's satellites and the attachments.
      {"ActiveBar21", 1, "Cli.", "Clienti", K::Button, "Customer", 2, [](frmPrdPO& w) { w.ElabDestCF(QStringLiteral("C")); }},
      {"ActiveBar21", 5, "For.", "Fornitori", K::Button, "Supplier", 2, [](frmPrdPO& w) { w.ElabDestCF(QStringLiteral("F")); }},
      {"ActiveBar21", 2, "Altre Sedi", "Altre sedi", K::Button, "File", 0, [](frmPrdPO& w) { w.ElabAltreSedi(); }},
      {"ActiveBar21", 8, "Altra Destinazione", "Altra Destinazione o Mandante", K::Button, "Legend", 0,
       [](frmPrdPO& w) { w.AltraDestinazione(true); }},
      {"ActiveBar21", 3, "Dati Trasp.", "Dati trasporto", K::Button, "Transport", 1, [](frmPrdPO& w) { w.DatiTrasporto(true); }},
      {"ActiveBar21", 7, "Dati Cont.", "Dati contabili", K::Button, "Data", 0, [](frmPrdPO& w) { w.DatiContabili(true); }},
      {"ActiveBar21", 9, "Scadenz.", "Scadenzari", K::Button, "Bank", 0, [](frmPrdPO& w) { w.Scadenzari(true); }},
      {"ActiveBar21", 6, "Altro", "Campi personaliz. da file (\\MorvoW\\Condivisa\\DittaXXX\\QuoteOrder.ini)", K::Button, "Legend", 0,
       [](frmPrdPO& w) { w.CampiPersonalizzati(true); }},
      {"ActiveBar21", 4, "Allegati", "Documenti Allegati", K::Button, "AddOn", 2, [](frmPrdPO& w) { w.Allegati(true); }},
      // The row tools. The formatted notes and the labels are not built yet.
      {"ActiveBarPP", 1, "Articoli", "Articoli (F2)", K::Button, "Articles", 0, [](frmPrdPO& w) { w.Articoli(); }},
      {"ActiveBarPP", 0, "Spazio", "", K::Button, "Space_Record", 2, [](frmPrdPO& w) { w.Spazio(); }},
      {"ActiveBarPP", 2, "Cancella", "", K::Button, "Delete_Record", 2, [](frmPrdPO& w) { w.CancellaRiga(); }},
      {"ActiveBarPP", 8, "Dettaglio Riga", "", K::Button, "Details", 2, [](frmPrdPO& w) { w.DettaglioRiga(); }},
      {"ActiveBarPP", 5, "Auto Art.", "Auto Articoli", K::Check, "Testo", 0, nullptr},
      {"ActiveBarPP", 6, "Calcola", "Calcola Documento", K::Button, "Calculate", 0, [](frmPrdPO& w) { w.CalcolaDoc(); }},
      {"ActiveBarPP", 9, "Inverti Q.tà", "Inversione Valori di Q.tà Cons. (esclusi record evasi)", K::Button, "Undo", 2,
       [](frmPrdPO& w) { w.InvertiQta(); }},
      {"ActiveBarPP", 11, "Eseguito", "Riga Evasa", K::Mark, "Select", 0, [](frmPrdPO& w) { w.Segno(0); }},
      {"ActiveBarPP", 12, "Escluso", "Riga Esclusa dal Calcolo (Omaggio)", K::Mark, "New", 1, [](frmPrdPO& w) { w.Segno(1); }},
      {"ActiveBarPP", 27, "FE_Note", "Riga di note (Fattura Elettronica)", K::Mark, "Item1", 2, [](frmPrdPO& w) { w.Segno(2); }},
      {"ActiveBarPP", 26, "FatturaElettronica", "Fattura Elettronica", K::Button, "FV", 3, [](frmPrdPO& w) { w.FatturaElettronica(); }},
      {"ActiveBarPP", 18, "Note", "Inserisce note formattate", K::Button, "Legend", 0, [](frmPrdPO& w) { w.Note(); }},
      {"ActiveBarPP", 19, "Etichette", "Stampa Etichette", K::Button, "Barcode", 2, nullptr},
      {"ActiveBarPP", 17, "Deposito", "", K::Combo, "", 0, nullptr},
      // The availability and traceability tools. The traceability tree belongs to the
      // production planning, which is not built yet.
      {"ActiveBarPP1", 0, "Stampa Disp.", "Stampa disponibilità di consegna (Back-Order)", K::Button, "Print", 0,
       [](frmPrdPO& w) { w.StampaDisp(); }},
      {"ActiveBarPP1", 1, "Disponib.", "Inserisce disponibilità attuale (Back-Order)", K::Button, "Item1", 2,
       [](frmPrdPO& w) { w.ElabDispp(); }},
      {"ActiveBarPP1", 2, "Situazione", "Situazione di Carico", K::Button, "Edit", 0, [](frmPrdPO& w) { w.Situazione(); }},
      {"ActiveBarPP1", 4, "Tracciabilità", "Dettaglio Tracciabilità Ordini Cliente", K::Button, "Legend", 0, nullptr},
      {"ActiveBarPP1", 5, "Modifica", "", K::Button, "Details", 2, [](frmPrdPO& w) { w.TraccRiga(); }},
  };
  return t;
}

bool frmPrdPO::StrumentoDisponibile(const QString& bar, const QString& name) {
  for (const StrumentoPO& s : Strumenti())
    if (bar == QLatin1String(s.barra) && name == QString::fromUtf8(s.nome)) return bool(s.azione) || s.tipo == Tool::Check || s.tipo == Tool::Combo;
  return false;
}

bool frmPrdPO::StrumentoDelTipo(const QString& bar, const QString& name) const {
  if (!StrumentoDisponibile(bar, name)) return false;
  const int k = codice();
  if (bar == QLatin1String("ActiveBarPrc") && name == QLatin1String("Copia Dominio")) return k == 5;
  if (bar != QLatin1String("ActiveBarPP1")) return true;
  if (name == QLatin1String("Stampa Disp.") || name == QLatin1String("Disponib.")) return k == 5 || k == 6;
  if (name == QLatin1String("Tracciabilità") || name == QLatin1String("Modifica")) return k == 7 || k == 4000;
  return true;
}

frmPrdPO::frmPrdPO(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmPrdPO"));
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
  datTracc = new DataControl(this, QStringLiteral("DatTracc"));
  datPagam = new DataControl(this, QStringLiteral("DatPagam"));
  datTracc->hide();
  datPagam->hide();
  buildList(list);
  buildCard(card);
  wire();
}

void frmPrdPO::buildBars(QVBoxLayout* top) {
  barPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  barPP = new ActiveBar(this, QStringLiteral("ActiveBarPP"));
  ActiveBarPP1 = new ActiveBar(this, QStringLiteral("ActiveBarPP1"));
  for (ActiveBar* bar : {barPrc, ActiveBar21, barPP, ActiveBarPP1}) bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoPO& s : Strumenti()) {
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
  // The header's satellites stand above both tabs: from the list they work on the
  // list's current document.
  auto* bars = new QHBoxLayout;
  bars->addWidget(barPrc->ToolBarOf(QStringLiteral("Principale"), this));
  bars->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  bars->addStretch(1);
  top->addLayout(bars);
}

void frmPrdPO::dressTools() {
  for (ActiveBar* bar : {barPrc, ActiveBar21, barPP, ActiveBarPP1})
    for (const StrumentoPO& s : Strumenti()) {
      if (QLatin1String(s.barra) != bar->objectName() || !*s.immagine) continue;
      QStringList l{QString::fromUtf8(s.nome) + QLatin1Char(',') + QString::fromLatin1(s.immagine)};
      int set = s.insieme;
      ActBarIco(*bar, QString(), l, set);
    }
}

void frmPrdPO::buildList(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* strip = new QHBoxLayout;
  // The searches of the list: number, document key, party name, reference, notes.
  const struct {
    MaskEdBox** b;
    const char* name;
    int chars;
    const char* tip;
  } searches[] = {{&MaskEdBox12, "MaskEdBox12", 10, "Ricerca per Numero"},
                  {&MaskEdBox21, "MaskEdBox21", 10, "Ricerca per Rif."},
                  {&MaskEdBox30, "MaskEdBox30", 40, "Ricerca per Nominativo"},
                  {&MaskEdBox8, "MaskEdBox8", 20, "Ricerca per Riferimento"},
                  {&MaskEdBox7, "MaskEdBox7", 20, "Ricerca per Note"}};
  for (const auto& s : searches) {
    *s.b = box(page, s.name, s.chars);
    (*s.b)->setToolTip(QString::fromUtf8(s.tip));
    strip->addWidget(*s.b);
  }
  v->addLayout(strip);
  GridMov = new DataGrid(page, QStringLiteral("GridMov"));
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
  } columns[] = {{"Numero", "NUMERO", 900, ""},         {"Num.Doc.", "NUMERO_DOC", 0, ""},
                 {"Data", "DATA", 1000, "0#-##-##"},    {"Evaso", "RUNDOC", 600, ""},
                 {"Nominativo", "NOMIN_CF", 4200, ""},  {"Imponibile", "TOTXXX", 1500, "#,##0.00"},
                 {"Note", "NOTE", 2600, ""},            {"Rif. Vs. Offerta", "RIFVSOFF", 1600, ""},
                 {"Rif. Vs. DDT", "RIFVSDDT", 1600, ""}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    g.NumberFormat = QString::fromLatin1(c.format);
    if (QLatin1String(c.field) == QLatin1String("NUMERO_DOC")) g.Visible = false;
    if (QLatin1String(c.field) == QLatin1String("TOTXXX")) g.Alignment = dbgRight;
    if (QLatin1String(c.field) == QLatin1String("RUNDOC")) {
      g.TextFalse = QStringLiteral(" ");
      g.TextTrue = QStringLiteral("X");
      g.Alignment = dbgCenter;
    }
    cols.append(g);
  }
  GridMov->SetColumns(cols);
  GridMov->SetDataSource(datMov);
  v->addWidget(GridMov, 1);
  v->addWidget(datMov);
}

void frmPrdPO::buildCard(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(2, 2, 2, 2);
  auto* head = new QHBoxLayout;
  v->addLayout(head);

  auto* fields = new QGridLayout;
  head->addLayout(fields, 1);
  MaskEdBox10 = box(page, "MaskEdBox10", 10);
  MaskEdBox29 = box(page, "MaskEdBox29", 5);
  MaskEdBox1 = box(page, "MaskEdBox1", 8, QStringLiteral("##-##-##"));
  MaskEdBox18 = box(page, "MaskEdBox18", 8, QStringLiteral("##-##-##"));
  Text11 = new TextBox(page, QStringLiteral("Text11"));
  Text4 = new TextBox(page, QStringLiteral("Text4"));
  Text4->SetLocked(true);
  CheckEvs = new CheckBox(QStringLiteral("Evaso"), page, QStringLiteral("CheckEvs"));
  MaskEdBox10->SetDataSource(datMov, QStringLiteral("NUMERO"));
  MaskEdBox29->SetDataSource(datMov, QStringLiteral("NUMEROBIS"));
  MaskEdBox1->SetDataSource(datMov, QStringLiteral("DATA"));
  MaskEdBox18->SetDataSource(datMov, QStringLiteral("DATACONS"));
  Text11->SetDataSource(datMov, QStringLiteral("FAX1"));
  Text4->SetDataSource(datPagam, QStringLiteral("TIPO"));
  CheckEvs->SetDataSource(datMov, QStringLiteral("RUNDOC"));
  const auto label = [&](const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), page);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  fields->addWidget(label("Label10", "Numero / Bis"), 0, 0);
  auto* num = new QHBoxLayout;
  num->addWidget(MaskEdBox10, 2);
  num->addWidget(MaskEdBox29, 1);
  fields->addLayout(num, 0, 1);
  fields->addWidget(label("Label1", "Data"), 1, 0);
  fields->addWidget(MaskEdBox1, 1, 1);
  fields->addWidget(label("Label18", "Data ..... Consegna"), 2, 0);
  fields->addWidget(MaskEdBox18, 2, 1);
  fields->addWidget(label("Label11", "Telefono o Fax"), 3, 0);
  fields->addWidget(Text11, 3, 1);
  fields->addWidget(label("Label4", "Tipo Pagamento"), 4, 0);
  fields->addWidget(Text4, 4, 1);
  fields->addWidget(CheckEvs, 5, 1);
  Stoplight = new QLabel(page);
  Stoplight->setObjectName(QStringLiteral("Stoplight"));
  Stoplight->setFixedSize(28, 28);
  fields->addWidget(Stoplight, 5, 0);

  // The party block: registered office and second address.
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
  Command2 = new QPushButton(QStringLiteral("..."), Frame1);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setToolTip(QStringLiteral("Inserisce Nominativo (F3)"));
  Command1 = new QPushButton(QStringLiteral("NC"), Frame1);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("Apre una Non Conformità"));
  Command1->hide();
  Command1->setEnabled(false);
  f1->addWidget(label("Label2", "Sede legale"), 0, 0);
  f1->addWidget(Text6, 0, 1);
  f1->addWidget(Command2, 0, 2);
  f1->addWidget(Command1, 0, 3);
  f1->addWidget(TextNom, 1, 0, 1, 4);
  f1->addWidget(label("Label3", "Sede amministrativa o destinazione"), 2, 0);
  f1->addWidget(Text1, 2, 1);
  f1->addWidget(TextNom1, 3, 0, 1, 4);
  head->addWidget(Frame1, 2);

  gridMovv = new GrigliaRighePO(this, page);
  gridMovv->setObjectName(QStringLiteral("GridMovv"));
  // Index, caption, field, width (twips), format: the order grid's columns.
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
    bool visible;
  } columns[] = {{"NUMERO_DOC", "NUMERO_DOC", 0, "", false},       {"Cod. Padre", "CODICE1", 1300, "", true},
                 {"Codice", "CODICE", 1500, "", true},              {"Descrizione", "DESCRIZION", 3800, "", true},
                 {"U.M.", "UNITA_MIS1", 500, "", true},             {"Q.tà-Ord", "QUANTITA2", 900, "#,###.#0", true},
                 {"Residuo", "QUANTITA", 900, "#,###.#0", true},    {"Consegn.", "QUANTITA1", 900, "#,###.#0", true},
                 {"Acquisto", "PREZZ_ACQU", 1100, "#,###.#0", true}, {"Sc.%", "SCON_RICAR", 600, "##.#0", true},
                 {"2°Sc.%", "SCONTO1", 600, "##.#0", false},        {"3°Sc.%", "SCONTO2", 600, "##.#0", false},
                 {"F.M.", "FATMLT1", 600, "#,###.#0", false},       {"Totale Unit.", "PREZZ_SCONT", 1100, "#,###.#0", true},
                 {"Totale", "PREZZ_VEND", 1200, "#,###.#0", true},   {"Iva", "CODICE_IVA", 500, "##", true},
                 {"Totale Ivato", "PREZZ_IVATO", 1200, "#,###.#0", true}, {"Data Cons.", "DATACONS", 1000, "0#-##-##", true},
                 {"Rev.", "", 500, "", false},                      {"ALIQCOD", "ALIQCOD", 0, "", false},
                 {"NUMERO", "NUMERO", 0, "", false},                {"PERC_IND", "PERC_IND", 0, "", false}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    g.NumberFormat = QString::fromLatin1(c.format);
    g.Visible = c.visible;
    if (!g.NumberFormat.isEmpty() && g.NumberFormat != QLatin1String("0#-##-##")) g.Alignment = dbgRight;
    cols.append(g);
  }
  gridMovv->SetColumns(cols);
  gridMovv->SetDataSource(datMovv);
  // Cells are typed as text; the VAT cell has its picker button, the delivery date its mask.
  gridMovv->setItemDelegate(new EditorCella(gridMovv, {17}, {15}, {4}, [this](int col) { BottoneCella(col); }));
  v->addWidget(gridMovv, 1);
  v->addWidget(datMovv);

  // The row tools and the totals.
  Frame100 = new QFrame(page);
  Frame100->setObjectName(QStringLiteral("Frame100"));
  // The row tools on a line of their own, the totals with their checks and the
  // availability tools under them.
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
  MaskEdBox201->setProperty("Format", QStringLiteral("##.#0"));
  MaskEdBox201->setAlignment(Qt::AlignRight);
  MaskEdBox201->setEnabled(false);
  const struct {
    MaskEdBox* b;
    const char* name;
    const char* caption;
  } totals[] = {{MaskEdBox5, "Label5", "Listino/Acquisto"}, {MaskEdBox6, "Label6", "Imponibile"},
                {MaskEdBox101, "Label7", "Totale Iva"}, {MaskEdBox100, "Label8", "Totale Documento"},
                {MaskEdBox201, "Label9", "Sc. %"}};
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
  checks->addWidget(check2);
  checks->addWidget(check1);
  h->addLayout(checks);
  h->addWidget(ActiveBarPP1->ToolBarOf(QStringLiteral("Principale"), Frame100));
  v->addWidget(Frame100);
}

QList<QWidget*> frmPrdPO::campiTestata() const { return {MaskEdBox10, MaskEdBox29, MaskEdBox1, MaskEdBox18, Text11, MaskEdBox201}; }

DataGrid* frmPrdPO::GridMovv() { return gridMovv; }

QWidget* frmPrdPO::ActiveBarPP() { return barPP->ToolBarOf(QStringLiteral("Principale"), Frame100); }
