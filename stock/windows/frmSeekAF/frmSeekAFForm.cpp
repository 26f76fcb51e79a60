// The form of the supplier-conditions window: its controls, their layout and the
// table of its tools. What the controls do is in frmSeekAF.cpp.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/windows/CelleGriglia.h"
#include "core/engine/Globals.h"
#include "stock/engine/MdFornitori.h"
#include "stock/windows/frmSeekAF/frmSeekAF.h"

using namespace morvo;

namespace {

// Divisor for the sizes below, which are written in twips: the minimum window of 12000 by 7200
// becomes 800 by 480 pixels. The division is on integers, so a size that is no multiple of 15 is
// rounded down (1400 gives 93).
constexpr int kTwips = 15;

// Binds the box only when both a data control and a field name are given. With either missing the
// box stays unbound, and its value must be loaded and saved by code; the end of validity is made
// that way.
MaskEdBox* casella(QWidget* parent, const QString& name, DataControl* dc, const QString& field) {
  auto* b = new MaskEdBox(parent, name);
  if (dc && !field.isEmpty()) b->SetDataSource(dc, field);
  return b;
}

// A number box: typing is never cut at its width; a longer number is refused when
// the box is left.
MaskEdBox* casellaNumero(QWidget* parent, const QString& name, DataControl* dc, const QString& field, int chars, const QString& format) {
  MaskEdBox* b = casella(parent, name, dc, field);
  b->NumberWidth = chars;
  b->setAlignment(Qt::AlignRight);
  b->setProperty("Format", format);
  return b;
}

// The decimals of prices follow the setting CnfNumDecD, but only from 2 to 6; other values fall
// back to 2. With 3 the result is "#,##0.000", with 0 or 9 it is "#,##0.00".
QString formatoPrezzi() {
  const int d = CnfNumDecD >= 2 && CnfNumDecD <= 6 ? CnfNumDecD : 2;
  return QStringLiteral("#,##0.") + QString(d, QLatin1Char('0'));
}

}  // namespace

// The table is built at the first call and then shared by all windows of this class, so an action
// must keep no window of its own: it works on the one it receives as argument. build() turns each
// row into a tool of the bar.
const std::vector<StrumentoFornitori>& frmSeekAF::Strumenti() {
  using K = Tool::Kind;
  // The names are keys as well as texts: build() finds the list combo again by "Listino Acquisto",
  // so renaming it here means changing that lookup too.
  static const std::vector<StrumentoFornitori> t{
      {0, "Fornitori", "", "Fornitori", K::Button, "Supplier", 2, [](frmSeekAF& w) { w.Fornitori(); }},
      {1, "Cancella", "", "Cancella", K::Button, "Delete", 0, [](frmSeekAF& w) { w.Cancella(); }},
      {2, "Listino Acquisto", "", "Listino di acquisto", K::Combo, "", 0, nullptr},
      {3, "Conferma Listino", "Ok", "Conferma", K::Button, "Select", 0, [](frmSeekAF& w) { w.Conferma(); }},
      {4, "Uscita", "", "Uscita (Esc)", K::Button, "Exit", 0, [](frmSeekAF& w) { w.reject(); }},
      {5, "Note", "", "Note", K::Button, "Default", 0, [](frmSeekAF& w) { w.Note(); }},
      // The attachments come with the attachments window.
      {6, "Allegati", "", "Documenti Allegati", K::Button, "AddOn", 2, nullptr},
  };
  return t;
}

// Creates the whole form. The order counts: both data controls must exist before buildList and
// buildDetail, which bind the grid and the boxes to DatSeekAF_. The other members reach the
// controls through plain pointers, so nothing may use them before this has run.
void frmSeekAF::build() {
  setObjectName(QStringLiteral("frmSeekAF"));
  setWindowTitle(QStringLiteral("Elenco Fornitori"));
  setMinimumSize(12000 / kTwips, 7200 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  ActiveBar21_ = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* band = ActiveBar21_->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoFornitori& s : Strumenti()) {
    Tool* t = band->Add(s.id, QString::fromUtf8(s.nome), QString::fromUtf8(s.caption), s.tipo);
    if (*s.suggerimento) t->SetToolTipText(QString::fromUtf8(s.suggerimento));
    // A row without an action gives a disabled tool, as with "Allegati". The combo has no action
    // either but must stay usable, because its choice is handled by ListinoScelto, so it is left
    // out of the test.
    if (!s.azione && s.tipo != Tool::Combo) t->SetEnabled(false);
  }
  Tool* lista = band->Tools(QStringLiteral("Listino Acquisto"));
  // Only the four lists are fixed items; the fifth choice, the last purchase price, is not added
  // here.
  for (const char* i : {"1", "2", "3", "4"}) lista->AddItem(QString::fromLatin1(i));
  auto* head = new QHBoxLayout;
  head->addWidget(ActiveBar21_->ToolBarOf(QStringLiteral("Principale"), this));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setToolTip(QStringLiteral("Ultimo prezzo di carico ..."));
  Label1->setMinimumWidth(1400 / kTwips);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Hidden at the start, since the price belongs to the fifth choice of the list combo only.
  Label1->hide();
  head->addWidget(Label1);
  head->addStretch(1);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  head->addWidget(Image1);
  top->addLayout(head);

  // The hidden boxes the openers and the confirmation read.
  vrf = new TextBox(this, QStringLiteral("vrf"));
  vrf1 = new TextBox(this, QStringLiteral("vrf1"));
  vrf8 = new TextBox(this, QStringLiteral("vrf8"));
  // The caller code starts as "Text1" and not empty, so testing it for an empty string does not
  // tell whether an opener has set it.
  vrf->setText(QStringLiteral("Text1"));
  for (TextBox* b : {vrf, vrf1, vrf8}) b->hide();

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  // A click on a tab never takes the keys from the field being edited.
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  auto* list = new QWidget(SSTab1);
  auto* detail = new QWidget(SSTab1);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(detail, QStringLiteral("Scheda"));
  top->addWidget(SSTab1, 1);

  // This one is a child of the list page because buildList places it visibly under the grid.
  // DatCF_ enters no layout and is hidden, so it serves as a data source only.
  DatSeekAF_ = new DataControl(list, QStringLiteral("DatSeekAF"));
  DatCF_ = new DataControl(this, QStringLiteral("DatCF"));
  DatCF_->hide();
  buildList(list);
  buildDetail(detail);
}

// Builds the first page: the search box, the caption, the grid and the data control that moves
// through its rows.
void frmSeekAF::buildList(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* search = new QHBoxLayout;
  MaskEdBox1 = new MaskEdBox(page, QStringLiteral("MaskEdBox1"));
  MaskEdBox1->SetMask(QStringLiteral("######"));
  MaskEdBox1->setToolTip(QStringLiteral("Ricerca per Cliente di riferimento"));
  MaskEdBox1->setMaximumWidth(1200 / kTwips);
  // Disabled until an opener asks for the search with EnableCustomerSearch.
  MaskEdBox1->setEnabled(false);
  search->addWidget(new QLabel(QStringLiteral("Rif. Cl."), page));
  search->addWidget(MaskEdBox1);
  search->addStretch(1);
  v->addLayout(search);
  LabelGriglia = new QLabel(page);
  LabelGriglia->setObjectName(QStringLiteral("LabelGriglia"));
  v->addWidget(LabelGriglia);

  GridSeekAF = new DataGrid(page, QStringLiteral("GridSeekAF"));
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
  } columns[] = {{"", "CODICE1", 0, ""},
                 {"*", "CNT", 300, ""},
                 {"Cod.", "CODICE_CF", 900, ""},
                 {"Fornitore", "NOMINATIVO", 3600, ""},
                 {"1° Listino", "PREZZ_LIST", 1300, "#,##0.00"},
                 {"Sc.%", "SCONTO", 700, "##0.00"},
                 {"2°Sc.%", "SCONTO200", 700, "##0.00"},
                 {"3°Sc.%", "SCONTO204", 700, "##0.00"},
                 {"Acquisto", "PREZZ_ACQU", 1300, "#,##0.00"},
                 {"Inizio Val.", "DATA", 1000, "0#-##-##"},
                 {"Fine Val.", "DATAF", 1000, "0#-##-##"},
                 {"Codice For.", "CODICE1", 1800, ""},
                 {"Rif. Cl.", "CODICE_CFC", 900, ""}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn gc = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    gc.NumberFormat = QString::fromLatin1(c.format);
    // The date columns have a format too, so they are excluded by comparing its text; comparing
    // the bare char pointers would compare addresses. Prices and discounts go to the right, while
    // dates and columns without a format keep the default alignment.
    if (*c.format && QLatin1String(c.format) != QLatin1String("0#-##-##")) gc.Alignment = dbgRight;
    cols.append(gc);
  }
  // The first column is hidden but still counts: CODICE_CF is column 2 and CODICE_CFC column 12
  // only because it is there. CODICE1 is shown by column 11.
  cols[0].Visible = false;
  GridSeekAF->SetColumns(cols);
  GridSeekAF->SetDataSource(DatSeekAF_);
  // The two button columns are given by position and match those tested by Bottone. Adding,
  // removing or moving a column before them means changing the numbers here and there.
  Celle = new CelleGriglia(GridSeekAF, {2, 12});
  v->addWidget(GridSeekAF, 1);
  v->addWidget(DatSeekAF_);
}

// Builds the second page: a grid of the four price lists, one per row, and below it the other
// fields of the supplier row. The boxes bind to DatSeekAF_, the same control as the grid, so they
// show its current row.
void frmSeekAF::buildDetail(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* lists = new QGroupBox(page);
  lists->setObjectName(QStringLiteral("Frame1"));
  auto* g = new QGridLayout(lists);
  const char* heads[] = {"", "Q.tà >=", "Listino", "Sc.%", "2°Sc.%", "3°Sc.%", "Netto"};
  for (int c = 0; c < 7; ++c) g->addWidget(new QLabel(QString::fromUtf8(heads[c]), lists), 0, c);
  const QString prezzi = formatoPrezzi(), sconti = QStringLiteral("#0.00");
  int n = 2;
  // Numbers the boxes in order of creation, from 2 because the search box is already MaskEdBox1.
  // List 1 takes 2 to 6, list 2 takes 7 to 12, list 3 takes 13 to 18, list 4 takes 19 to 24, and
  // the fields below continue from 25. A box inserted in between renames all the later ones.
  const auto nome = [&n] { return QStringLiteral("MaskEdBox%1").arg(n++); };
  for (int k = 1; k <= 4; ++k) {
    g->addWidget(new QLabel(QStringLiteral("%1°").arg(k), lists), k, 0);
    // Soglia[1] stays null, as does index 0 of each array, so code that walks the lists must test
    // the threshold before using it.
    if (k >= 2) {
      Soglia[k] = casellaNumero(lists, nome(), DatSeekAF_, ColonnaListino(k, ParteListino::Soglia), 7, QStringLiteral("0"));
      g->addWidget(Soglia[k], k, 1);
    }
    Lordo[k] = casellaNumero(lists, nome(), DatSeekAF_, ColonnaListino(k, ParteListino::Lordo), 14, prezzi);
    Sconto1[k] = casellaNumero(lists, nome(), DatSeekAF_, ColonnaListino(k, ParteListino::Sconto1), 6, sconti);
    Sconto2[k] = casellaNumero(lists, nome(), DatSeekAF_, ColonnaListino(k, ParteListino::Sconto2), 6, sconti);
    Sconto3[k] = casellaNumero(lists, nome(), DatSeekAF_, ColonnaListino(k, ParteListino::Sconto3), 6, sconti);
    Netto[k] = casellaNumero(lists, nome(), DatSeekAF_, ColonnaListino(k, ParteListino::Netto), 16, prezzi);
    // The net price can be neither typed nor reached with the keyboard; it is shown next to the
    // gross price and discounts of its list.
    Netto[k]->setReadOnly(true);
    Netto[k]->setFocusPolicy(Qt::NoFocus);
    int c = 2;
    for (MaskEdBox* b : {Lordo[k], Sconto1[k], Sconto2[k], Sconto3[k], Netto[k]}) g->addWidget(b, k, c++);
  }
  v->addWidget(lists);

  auto* f = new QGridLayout;
  MaskEdBoxData = casella(page, nome(), DatSeekAF_, QStringLiteral("DATA"));
  MaskEdBoxData->SetMask(QStringLiteral("##-##-##"));
  MaskEdBoxData->setReadOnly(true);
  MaskEdBoxData->setFocusPolicy(Qt::NoFocus);
  // Takes its number from nome() like the others but has no data source, so moving to another row
  // does not refresh it; caricaFine is there for that.
  MaskEdBoxFine = casella(page, nome(), nullptr, QString());
  MaskEdBoxFine->SetMask(QStringLiteral("##-##-##"));
  MaskEdBoxData1 = casella(page, nome(), DatSeekAF_, QStringLiteral("DATA1"));
  MaskEdBoxData1->SetMask(QStringLiteral("##-##-##"));
  MaskEdBoxRior = casellaNumero(page, nome(), DatSeekAF_, QStringLiteral("QUANT_RIOR"), 11, QStringLiteral("#,##0.00"));
  MaskEdBoxCod = casella(page, nome(), DatSeekAF_, QStringLiteral("CODICE1"));
  MaskEdBoxCod->SetMask(QStringLiteral(">"));
  // The mask has no digit positions, unlike the date masks, so the length needs its own limit.
  MaskEdBoxCod->setMaxLength(16);
  MaskEdBoxDlv = casella(page, nome(), DatSeekAF_, QStringLiteral("DLVCND"));
  CheckDisp = new CheckBox(QStringLiteral("Disponibile dal ..."), page, QStringLiteral("Check1"));
  CheckDisp->SetDataSource(DatSeekAF_, QStringLiteral("DISP"));
  MaskEdBoxData2 = casella(page, nome(), DatSeekAF_, QStringLiteral("DATA2"));
  MaskEdBoxData2->SetMask(QStringLiteral("##-##-##"));
  TextNote = new TextBox(page, QStringLiteral("Text1"));
  TextNote1 = new TextBox(page, QStringLiteral("Text2"));
  TextNote2 = new TextBox(page, QStringLiteral("Text3"));
  TextNote->SetDataSource(DatSeekAF_, QStringLiteral("NOTE"));
  TextNote1->SetDataSource(DatSeekAF_, QStringLiteral("NOTE1"));
  TextNote2->SetDataSource(DatSeekAF_, QStringLiteral("NOTE2"));
  // The row number advances only with the last widget of each line, so a widget added at the end
  // of a line must take over the increment.
  int r = 0;
  f->addWidget(new QLabel(QStringLiteral("Inizio/Fine Validità"), page), r, 0);
  f->addWidget(MaskEdBoxData, r, 1);
  f->addWidget(MaskEdBoxFine, r, 2);
  f->addWidget(new QLabel(QStringLiteral("Variazione Listini 2-4"), page), r, 3);
  f->addWidget(MaskEdBoxData1, r++, 4);
  f->addWidget(new QLabel(QStringLiteral("Quantità di riordino"), page), r, 0);
  f->addWidget(MaskEdBoxRior, r, 1);
  f->addWidget(CheckDisp, r, 3);
  f->addWidget(MaskEdBoxData2, r++, 4);
  f->addWidget(new QLabel(QStringLiteral("Codice Fornitore"), page), r, 0);
  f->addWidget(MaskEdBoxCod, r++, 1, 1, 2);
  f->addWidget(new QLabel(QStringLiteral("Condizioni Consegna (Delivery Condition)"), page), r, 0);
  f->addWidget(MaskEdBoxDlv, r++, 1, 1, 4);
  f->addWidget(new QLabel(QStringLiteral("Note"), page), r, 0);
  f->addWidget(TextNote, r++, 1, 1, 4);
  f->addWidget(new QLabel(QStringLiteral("Rif. Offerta fornitore"), page), r, 0);
  f->addWidget(TextNote1, r, 1, 1, 2);
  f->addWidget(TextNote2, r++, 3, 1, 2);
  v->addLayout(f);
  v->addStretch(1);
}

// The fields the user can edit, in page order: the net prices and the start date are left out
// because they are read-only. List 1 gives four boxes and the others five, which with the ten
// fields below makes 29. A new editable field must be added here too.
QList<QWidget*> frmSeekAF::campiDettaglio() const {
  QList<QWidget*> l;
  for (int k = 1; k <= 4; ++k) {
    if (Soglia[k]) l << Soglia[k];
    l << Lordo[k] << Sconto1[k] << Sconto2[k] << Sconto3[k];
  }
  l << MaskEdBoxFine << MaskEdBoxData1 << MaskEdBoxRior << MaskEdBoxCod << MaskEdBoxDlv << CheckDisp << MaskEdBoxData2 << TextNote
    << TextNote1 << TextNote2;
  return l;
}

// The grid and the eight price boxes, gross and net of each list. Thresholds, discounts and the
// reorder quantity are left out; their formats do not depend on the price decimals.
QList<QObject*> frmSeekAF::NumberControls() {
  QList<QObject*> l{GridSeekAF};
  for (int k = 1; k <= 4; ++k) l << Lordo[k] << Netto[k];
  return l;
}
