// The line-entry dialog: its controls and their layout, loading, activation, keys
// and closing. The searches, the quantity check, the fields, the tool bar and the
// confirmation are in the files beside this one.
#include "stock/windows/frmSeekA/frmSeekA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MsgBox.h"
#include "stock/windows/InterfacceStock.h"

using namespace morvo;

namespace {

constexpr int kTwips = 15;

MaskEdBox* box(QWidget* parent, const char* name, int chars, const QString& mask = QString(), const QString& tip = QString()) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  if (!mask.isEmpty()) b->SetMask(mask);
  if (chars > 0) b->setMaxLength(chars);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

TextBox* testo(QWidget* parent, const char* name, const QString& tip = QString()) {
  auto* t = new TextBox(parent, QString::fromLatin1(name));
  if (!tip.isEmpty()) t->setToolTip(tip);
  return t;
}

QLabel* etichetta(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QPushButton* bottone(QWidget* parent, const char* name, const QString& caption, const QString& tip = QString()) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Enter in a box is no confirmation: no button is the dialog's default.
  b->setAutoDefault(false);
  b->setDefault(false);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

}  // namespace

namespace {

// What the price proposals read and write of the dialog.
class PrezziSeekA : public DialogoPrezzi {
 public:
  explicit PrezziSeekA(frmSeekA* f) : f_(f) {}
  QWidget* Form() override { return f_; }
  IngressoPrezzo Ingresso() override { return f_->Ingresso(); }
  CampiRiga Campi() override { return f_->Campi(); }
  void ScriviCampi(const CampiRiga& campi) override { f_->ScriviCampi(campi); }
  std::shared_ptr<db::Recordset> DatSeekA() override { return f_->DatSeekA->Recordset(); }

 private:
  frmSeekA* f_;
};

// What the variant quantities grid reads and writes of the dialog.
class VariantiSeekA : public VariantiDialogo {
 public:
  explicit VariantiSeekA(frmSeekA* f) : f_(f) {}
  QWidget* Form() override { return f_; }
  ::GridVar* Griglia() override { return f_->GridVar; }
  QWidget* GridSeekA() override { return f_->GridSeekA; }
  DataControl* DatSeekA() override { return f_->DatSeekA; }
  QWidget* Frame() override { return f_->Frame1; }
  QAbstractButton* Command2() override { return f_->Command2; }
  QAbstractButton* Check4() override { return f_->Check4; }
  QWidget* Cmd1() override { return f_->Cmd1; }
  QLineEdit* MaskEdBox1() override { return f_->MaskEdBox1; }
  QLineEdit* MaskEdBox2() override { return f_->MaskEdBox2; }
  QString vrf() override { return f_->vrf->Text().trimmed(); }
  QString vrf8() override { return f_->vrf8->Text().trimmed(); }
  QVariant TipoCaus() override { return causa(QStringLiteral("TIPO_CAUS")); }
  QVariant ClfrCaus() override { return causa(QStringLiteral("CLFR_CAUS")); }
  CelleVarianti& Celle() override { return f_->CelleVar; }
  void ControlloQuantita() override { f_->MaskEdBox1_LostFocus(); }

 private:
  // The cause of the caller's header; the codes without a document head take a load.
  QVariant causa(const QString& field) {
    if (CodiceSeekATra(vrf(), {"999", "400", "401", "402", "403", "2003", "2020", "3004"}))
      return field == QLatin1String("TIPO_CAUS") ? QVariant(QStringLiteral("C")) : QVariant();
    db::Recordset* h = f_->TestataChiamante();
    if (!h || h->Eof() || h->Bof() || !h->HasField(field)) return QVariant();
    return h->Value(field);
  }
  frmSeekA* f_;
};

}  // namespace

frmSeekA::frmSeekA(QWidget* parent)
    : QDialog(parent), prezzi_(std::make_unique<PrezziSeekA>(this)), varianti_(std::make_unique<VariantiSeekA>(this)) {
  setObjectName(QStringLiteral("frmSeekA"));
  setWindowTitle(QStringLiteral("Selezionare un Articolo"));
  setModal(true);
  build();
  connectEvents();
}

frmSeekA::~frmSeekA() {
  // A dialog deleted without closing leaves the "Cento" slot free all the same.
  if (!unloaded_) ScaricaForm(QStringLiteral("frmSeekA"));
}

void frmSeekA::build() {
  setMinimumSize(13800 / kTwips, 8200 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);

  buildBar();
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));

  // Hidden state boxes, read and written by name.
  for (auto [p, n] : {std::pair{&vrf, "vrf"}, {&vrf1, "vrf1"}, {&vrf2, "vrf2"}, {&vrf3, "vrf3"}, {&vrf4, "vrf4"},
                      {&vrf5, "vrf5"}, {&vrf6, "vrf6"}, {&vrf7, "vrf7"}, {&vrf8, "vrf8"}, {&vrfdati, "vrfdati"}}) {
    *p = testo(this, n);
    (*p)->hide();
  }

  // The searches above the list.
  auto* searches = new QHBoxLayout;
  MaskEdBox6 = box(this, "MaskEdBox6", 15, QStringLiteral(">"), QStringLiteral("Ricerca per Codice"));
  MaskEdBox7 = box(this, "MaskEdBox7", 50, QStringLiteral(">"), QStringLiteral("Ricerca per Descrizione"));
  MaskEdBox10 = box(this, "MaskEdBox10", 15, QStringLiteral(">"), QStringLiteral("Ricerca per 2°Codice"));
  MaskEdBox19 = box(this, "MaskEdBox19", 20, QStringLiteral(">"), QStringLiteral("Ricerca per Codice Disegno"));
  MaskEdBox11 = box(this, "MaskEdBox11", 20, QStringLiteral(">"), QStringLiteral("Ricerca composta per Codice + Variante"));
  MaskEdBox16 = box(this, "MaskEdBox16", 20, QStringLiteral(">"), QStringLiteral("Ricerca per Codice Fornitore"));
  MaskEdBox6->setMinimumWidth(2300 / kTwips);
  MaskEdBox7->setMinimumWidth(4200 / kTwips);
  searches->addWidget(MaskEdBox6);
  searches->addWidget(MaskEdBox7, 3);
  searches->addWidget(MaskEdBox10);
  searches->addWidget(MaskEdBox19);
  searches->addWidget(MaskEdBox11);
  searches->addWidget(MaskEdBox16);
  top->addLayout(searches);

  DatSeekA = new DataControl(this, QStringLiteral("DatSeekA"));
  GridSeekA = new DataGrid(this, QStringLiteral("GridSeekA"));
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 2300),
                           GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 4950),
                           GridColumn::Of(QStringLiteral("Quantità"), QStringLiteral("QUANTITA"), 1150),
                           GridColumn::Of(QStringLiteral("Ordinato"), QStringLiteral("ORDINATO"), 1100),
                           GridColumn::Of(QStringLiteral("Impegnato"), QStringLiteral("IMPEGNATO"), 1100),
                           GridColumn::Of(QStringLiteral("Acquisto"), QStringLiteral("PREZZ_VEN1"), 1150)};
  for (int i = 2; i < cols.size(); ++i) cols[i].Alignment = dbgRight;
  cols[2].NumberFormat = QStringLiteral("#,###.#0");
  cols[3].NumberFormat = QStringLiteral("#,###.#0");
  cols[4].NumberFormat = QStringLiteral("#,###.#0");
  cols[5].NumberFormat = QStringLiteral("#,###.#0");
  GridSeekA->SetColumns(cols);
  GridSeekA->SetDataSource(DatSeekA);
  GridSeekA->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  top->addWidget(GridSeekA, 1);
  auto* under = new QHBoxLayout;
  under->addWidget(DatSeekA);
  Label11 = etichetta(this, "Label11", QString());
  Label11->setToolTip(QStringLiteral("Note"));
  under->addWidget(Label11, 1);
  top->addLayout(under);

  for (auto [p, n] : {std::pair{&DatSeekA1, "DatSeekA1"}, {&DatSeekA0, "DatSeekA0"}, {&DatSeekAL, "DatSeekAL"},
                      {&DatSeekVV, "DatSeekVV"}, {&DatSeekVV1, "DatSeekVV1"}, {&DatSeekCodA, "DatSeekCodA"},
                      {&DatListP, "DatListP"}, {&DatCodQta, "DatCodQta"}, {&DatSeekD, "DatSeekD"}, {&DatSeekDD, "DatSeekDD"}}) {
    *p = new DataControl(this, QString::fromLatin1(n));
    (*p)->hide();
  }

  Frame1 = new QWidget(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  buildEntry(Frame1);
  top->addWidget(Frame1);
  GridVar = new ::GridVar(this);
  GridVar->setObjectName(QStringLiteral("GridVar"));
  GridVar->setToolTip(QStringLiteral("Inserire per ogni Variante la quantità corrispondente"));
  GridVar->SetCelle(&CelleVar);
  GridVar->hide();
  top->addWidget(GridVar);
  // OK and the dialog's own buttons stay below the frame and the grid alike.
  auto* buttons = new QHBoxLayout;
  Check4 = new QCheckBox(QStringLiteral("Nessun controllo disponibilità"), this);
  Check4->setObjectName(QStringLiteral("Check4"));
  Command1 = bottone(this, "Command1", QStringLiteral("[DB]"), QStringLiteral("Database esterno ..."));
  Command13 = bottone(this, "Command13", QStringLiteral("?"), QStringLiteral("Aiuto"));
  Cmd1 = bottone(this, "Cmd1", QStringLiteral("OK"), QStringLiteral("Conferma l'Articolo selezionato (F2)"));
  Cmd1->setEnabled(false);
  buttons->addWidget(Check4);
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command13);
  buttons->addWidget(Cmd1);
  top->addLayout(buttons);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(0);
}

void frmSeekA::buildEntry(QWidget* frame) {
  auto* g = new QGridLayout(frame);
  g->setContentsMargins(0, 4, 0, 0);
  Label1 = etichetta(frame, "Label1", QStringLiteral("Q.tà"));
  MaskEdBox1 = box(frame, "MaskEdBox1", 14, QString(), QStringLiteral("Inserire Q.tà e premere [Tab]"));
  MaskEdBox1->Tag = QStringLiteral("QUANTITA");  // the quantity format, not the price's
  MaskEdBox1->setProperty("Format", QStringLiteral("#,###.#0"));
  Combo1 = new QComboBox(frame);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setToolTip(QStringLiteral("Unità di Misura di Acquisto o Vendita"));
  Label2 = etichetta(frame, "Label2", QStringLiteral("Listino"));
  Combo2 = new QComboBox(frame);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->setToolTip(QStringLiteral("Listini Prezzi"));
  MaskEdBox2 = box(frame, "MaskEdBox2", 18, QString(), QStringLiteral("Importo riferito a una unità"));
  MaskEdBox2->setProperty("Format", QStringLiteral("#,##0.00"));
  Label3 = etichetta(frame, "Label3", QStringLiteral("Ric.%"));
  MaskEdBox3 = box(frame, "MaskEdBox3", 8);
  MaskEdBox3->setProperty("Format", QStringLiteral("##.00"));
  Label8 = etichetta(frame, "Label8", QStringLiteral("2°Sc."));
  MaskEdBox9 = box(frame, "MaskEdBox9", 8);
  MaskEdBox9->setProperty("Format", QStringLiteral("##.00"));
  Label12 = etichetta(frame, "Label12", QStringLiteral("3°Sc."));
  MaskEdBox12 = box(frame, "MaskEdBox12", 8);
  MaskEdBox12->setProperty("Format", QStringLiteral("##.00"));
  auto* label4 = etichetta(frame, "Label4", QStringLiteral("Valuta"));
  MaskEdBox4 = box(frame, "MaskEdBox4", 12);
  auto* label6 = etichetta(frame, "Label6", QStringLiteral("Iva"));
  MaskEdBox8 = box(frame, "MaskEdBox8", 6);

  Label5 = etichetta(frame, "Label5", QStringLiteral("Totali"));
  MaskEdBox5 = box(frame, "MaskEdBox5", 18, QString(), QStringLiteral("Importo riferito a una unità"));
  MaskEdBox5->setProperty("Format", QStringLiteral("#,##0.00"));
  Label13 = etichetta(frame, "Label13", QStringLiteral("Totali Ivati"));
  MaskEdBox14 = box(frame, "MaskEdBox14", 18);
  MaskEdBox14->setProperty("Format", QStringLiteral("#,##0.00"));
  Text2 = testo(frame, "Text2", QStringLiteral("Totale per Q.tà"));
  Text3 = testo(frame, "Text3", QStringLiteral("Totale Ivato per Q.tà"));
  Text2->setReadOnly(true);
  Text3->setReadOnly(true);
  MaskEdBox13 = box(frame, "MaskEdBox13", 6);
  Label15 = etichetta(frame, "Label15", QStringLiteral("Fattore Mlt."));
  MaskEdBox15 = box(frame, "MaskEdBox15", 10, QString(), QStringLiteral("(Fattore moltiplicativo, ricavato da Cli./For.)"));
  Label14 = etichetta(frame, "Label14", QStringLiteral("Tara"));
  MaskEdBox17 = box(frame, "MaskEdBox17", 10);

  Label16 = etichetta(frame, "Label16", QStringLiteral("Prezzo Acquisto  +  Ric. %"));
  Text5 = testo(frame, "Text5");
  MaskEdBox18 = box(frame, "MaskEdBox18", 8);
  Label9 = etichetta(frame, "Label9", QStringLiteral("Doc.to Carico"));
  Text1 = testo(frame, "Text1", QStringLiteral("Rif. Doc.to Carico o Alternativo ..."));
  Text4 = testo(frame, "Text4", QStringLiteral("Variante 2"));
  LabelDT = etichetta(frame, "LabelDT", QStringLiteral("Data Cons."));
  MaskEdBoxDT = box(frame, "MaskEdBoxDT", 0, QStringLiteral("##-##-##"));
  LabelORD = etichetta(frame, "LabelORD", QStringLiteral("Rif. Ord."));
  MaskEdBoxOrd = box(frame, "MaskEdBoxOrd", 0, QStringLiteral("######"));

  HScroll1 = new QScrollBar(Qt::Horizontal, frame);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setRange(-1, 1);
  HScroll1->setValue(0);
  HScroll1->setMaximumWidth(600 / kTwips);
  HScroll1->setToolTip(QStringLiteral("F5 Q.tà, F6 Prezzo"));
  Command2 = bottone(frame, "Command2", QStringLiteral("Variants"));

  // Wide enough for the amounts as they are written ("1.234,50", "30-03-24").
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox1, MaskEdBox2, MaskEdBox5, MaskEdBox14, MaskEdBox4, MaskEdBox15,
                                                     MaskEdBox17, MaskEdBox18, MaskEdBoxDT, MaskEdBoxOrd})
    w->setMinimumWidth(1300 / kTwips);
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox3, MaskEdBox9, MaskEdBox12, MaskEdBox8, MaskEdBox13})
    w->setMinimumWidth(800 / kTwips);
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text5, Text1, Text4}) w->setMinimumWidth(1500 / kTwips);
  Combo1->setMinimumWidth(900 / kTwips);
  // Three rows of fields, each at its own width, and the step control with "Variants".
  const auto riga = [&](int row, std::initializer_list<QWidget*> widgets) {
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    for (QWidget* w : widgets) h->addWidget(w);
    h->addStretch(1);
    g->addLayout(h, row, 0);
  };
  riga(0, {Label1, MaskEdBox1, Combo1, Label2, Combo2, MaskEdBox2, Label3, MaskEdBox3, Label8, MaskEdBox9, Label12, MaskEdBox12, label4,
           MaskEdBox4, label6, MaskEdBox8});
  riga(1, {Label5, MaskEdBox5, Label13, MaskEdBox14, Text2, Text3, MaskEdBox13, Label15, MaskEdBox15, Label14, MaskEdBox17});
  riga(2, {Label16, Text5, MaskEdBox18, Label9, Text1, Text4, LabelDT, MaskEdBoxDT, LabelORD, MaskEdBoxOrd});
  riga(3, {HScroll1, Command2});

  // The state of a dialog with no article yet: the quantity first.
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox9, MaskEdBox12, MaskEdBox15,
                                                     Label8, Label12, Combo1, Combo2, MaskEdBox5, MaskEdBox14, MaskEdBox13})
    w->setEnabled(false);
  for (TextBox* t : {Text1, Text4}) {
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::ClickFocus);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Label15, MaskEdBox15, Label14, MaskEdBox17, Text4, LabelDT, MaskEdBoxDT,
                                                     LabelORD, MaskEdBoxOrd, Command2, Label16, Text5, MaskEdBox18})
    w->hide();
}

void frmSeekA::buildBar() {
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  const auto add = [&](int id, const char* name, const QString& caption, const QString& tip, Tool::Kind kind = Tool::Button) {
    Tool* t = b->Add(id, QString::fromUtf8(name), caption, kind);
    if (!tip.isEmpty()) t->SetToolTipText(tip);
    return t;
  };
  add(0, "Ordina Codice", QStringLiteral("Ordina Codice"), QStringLiteral("Ordina per Codice"));
  add(1, "Ordina Descrizione", QStringLiteral("Ordina Descrizione"), QStringLiteral("Ordina per Descrizione"));
  add(2, "Giù", QStringLiteral("Giù"), QString());
  add(3, "Su", QStringLiteral("Su"), QString());
  b->AddSeparator();
  add(4, "Ordinato Fornitori", QStringLiteral("Ordinato Fornitori"), QStringLiteral("Ordinato a Fornitori (Articolo corrente)"));
  add(11, "Ultimi P. Vend.", QStringLiteral("L.P."), QStringLiteral("Ultimo Prezzo Vendita"))->SetEnabled(false);
  add(5, "Immagine", QStringLiteral("..."), QStringLiteral("Immagine Articolo"));
  add(17, "Allegati", QStringLiteral("Add-On"), QStringLiteral("Documenti Allegati"));
  add(6, "Import", QStringLiteral("Import"), QStringLiteral("Importa Articoli da file esterno"))->SetEnabled(false);
  b->AddSeparator();
  add(8, "Uscita", QStringLiteral("Exit"), QStringLiteral("Uscita senza conferma (Esc)"));
  b->AddSeparator();
  add(13, "Note", QStringLiteral("Note"), QStringLiteral("Inserisce 2° riga di descrizione Articolo"), Tool::Check);
  add(14, "Materiali", QStringLiteral("Materials"), QStringLiteral("Inserisce Componenti Distinta Base (senza movim. magazzino)"), Tool::Check);
  add(15, "Distinta Base", QStringLiteral("Note D.B."), QStringLiteral("Inserisce Note della Distinta Base"), Tool::Check);
  Tool* lingua = add(19, "Lingua", QStringLiteral("Lingua"), QString(), Tool::Combo);
  for (const char* l : {"Default", "Inglese", "Francese", "Tedesco", "Spagnolo"}) lingua->AddItem(QString::fromLatin1(l));
  add(16, "Conto Lav.", QStringLiteral("To Work"), QStringLiteral("Inserisce Componenti Distinta Base (C/to Lavoro)"), Tool::Check)
      ->SetEnabled(false);
}

void frmSeekA::connectEvents() {
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmSeekA::ActiveBar21_ToolClick);
  for (MaskEdBox* m : {MaskEdBox6, MaskEdBox7, MaskEdBox10, MaskEdBox19, MaskEdBox11}) {
    connect(m, &QLineEdit::textEdited, this, [this, m] { cercaAllaModifica(m); });
  }
  connect(MaskEdBox1, &QLineEdit::textChanged, this, [this] { MaskEdBox1_Change(); });
  connect(Combo2, &QComboBox::currentIndexChanged, this, [this] {
    if (!sospendiCambi_) Combo2_Click();
  });
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
    if (!sospendiCambi_) Combo1_Click();
  });
  connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
  connect(Cmd1, &QPushButton::clicked, this, [this] { Cmd1_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(DatSeekA, &DataControl::MoveComplete, this, &frmSeekA::DatSeekA_MoveComplete);
  connect(GridSeekA, &QTableView::doubleClicked, this, [this] {
    if (MaskEdBox1->isEnabled() && MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
  });
  connect(GridSeekA, &DataGrid::AfterColUpdate, this, [this](int col) { dopoIlNome(col); });
  connect(GridSeekA->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { righeColonne(); });
  for (DataControl* dc : {DatSeekA, DatSeekA1, DatSeekA0, DatSeekAL, DatSeekVV, DatSeekVV1, DatSeekCodA, DatListP, DatCodQta,
                          DatSeekD, DatSeekDD})
    connect(dc, &DataControl::Error, this, &frmSeekA::datErrore);
  GridSeekA->viewport()->installEventFilter(this);
  filtraTasti(this);
}

// Every control lets the dialog see the keys first, and tells it when the focus
// comes and goes.
void frmSeekA::filtraTasti(QWidget* w) {
  for (QWidget* c : w->findChildren<QWidget*>()) c->installEventFilter(this);
}

void frmSeekA::datErrore(int number, const QString& text) {
  // A requery of the dialog's own reports its failure itself, once.
  if (number == 383 || lavoro_) return;
  // The list's own data errors are not shown.
  if (number == 7007 || number == 6152 || number == 6153) return;
  MsgBox(QStringLiteral("[Error] ") + QString::number(number) + QStringLiteral(" - ") + text, vbCritical, QStringLiteral("Morvo"));
}

// ---- Loading ------------------------------------------------------------------------------

int frmSeekA::Form_Load() {
  if (caricata_) return 0;
  caricata_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    DizionForm(0, QStringLiteral("frmSeekA"), this, QString());
    setWindowTitle(DizionMsg(636));
    if (Zero()) {
      QStringList l{QStringLiteral("Ordina Codice,Articles"), QStringLiteral("Ordina Descrizione,Articles"),
                    QStringLiteral("Giù,Download"), QStringLiteral("Su,Load"), QStringLiteral("Ordinato Fornitori,Supplier"),
                    QStringLiteral("Ultimi P. Vend.,File"), QStringLiteral("Immagine,Image"), QStringLiteral("Allegati,AddOn"),
                    QStringLiteral("Import,Download"), QStringLiteral("Uscita,Exit")};
      int set = 0;
      ActBarIco(*ActiveBar21, QString(), l, set);
      l = QStringList{QStringLiteral("Conto Lav.,Work")};
      set = 0;
      ActBarIco(*ActiveBar21, QString(), l, set);
    }
    if (NoPrezAcq) {
      Strumento(QStringLiteral("Ordinato Fornitori"))->SetEnabled(false);
      GridSeekA->Column(5).Visible = false;
      GridSeekA->ReBind();
    }
    if (NoPrezVen) {
      Strumento(QStringLiteral("Ultimi P. Vend."))->SetEnabled(false);
      for (QWidget* w : std::initializer_list<QWidget*>{HScroll1, Label2, MaskEdBox2, Combo2, Label3, MaskEdBox3, MaskEdBox9,
                                                         MaskEdBox12, Label5, MaskEdBox5, Text2, Label13, MaskEdBox14, Text3})
        w->hide();
    }
    if (CnfNoFatMlt == 1 || CnfNoFatMlt == 4 || CnfNoFatMlt == 6) {
      Label15->show();
      MaskEdBox15->show();
    }
    if (CnfNoFatMlt == 4) {
      HScroll1->hide();
      MaskEdBox15->setToolTip(QString());
      Text2->setToolTip(QString());
      Text3->setToolTip(QString());
    }
    Tool* lingua = Strumento(QStringLiteral("Lingua"));
    DizionCmbBx(91, 2, lingua, false);
    if (lingua->ListCount() > 0) lingua->SetListIndex(CodIso == QLatin1String("US") && lingua->ListCount() > 1 ? 1 : 0);
    if (CnfVarSet >= 3 && CnfVarSet <= 6) {
      Label9->setText(DizionMsg(CnfVarSet == 6 ? 1406 : 980));
      Text1->setToolTip(DizionMsg(981));
      if (CnfVarSet == 3 || CnfVarSet == 4) Text4->show();
    }
    if (CnfPesiArt) {
      Label1->setText(DizionMsg(1119));
      Label14->show();
      MaskEdBox17->show();
    }
    CelleVar = CelleVarianti();
    GridVar->Refresh();
    if (!CnfHFontName.trimmed().isEmpty()) {
      QFont f = GridSeekA->horizontalHeader()->font();
      f.setFamily(CnfHFontName);
      if (CnfHFontSize > 0) f.setPointSize(CnfHFontSize);
      GridSeekA->horizontalHeader()->setFont(f);
    }
    if (!CnfFontName.trimmed().isEmpty()) {
      QFont f = GridSeekA->font();
      f.setFamily(CnfFontName);
      if (CnfFontSize > 0) f.setPointSize(CnfFontSize);
      GridSeekA->setFont(f);
    }
    AggiornaStrumenti();
    return 0;
  });
}

// ---- Activation --------------------------------------------------------------------------

void frmSeekA::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (activated_) return;
  activated_ = true;
  // The cursor is in the search box before the first key is typed.
  Form_Activate();
}

void frmSeekA::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    if (CodiceSeekATra(vrf->Text(), {"601", "606", "2000"})) PosizRicerca();
    if (Cmd1->isEnabled()) return 0;
    if ((CnfNoFatMlt == 3 || CnfNoFatMlt == 5) && !HScroll1->isEnabled()) return 0;
    PosizRicerca();
    QString none;
    for (QObject* b : std::initializer_list<QObject*>{MaskEdBox1, MaskEdBox2, MaskEdBox5, MaskEdBox4, MaskEdBox14})
      GestNumDecD(b, none);
    GestNumDecD(GridSeekA, none);
    if (vrf->Text().trimmed() == QLatin1String("60") && NumDec < CnfNumDecD) {
      MaskEdBox5->setProperty("Format", QStringLiteral("#,###.#0"));
      MaskEdBox14->setProperty("Format", QStringLiteral("#,###.#0"));
    }
    if (CnfDimCod > 0) {
      GridSeekA->Column(0).Width = CnfDimCod;
      MaskEdBox10->setMinimumWidth(CnfDimCod / kTwips);
      MaskEdBox6->setMinimumWidth(CnfDimCod / kTwips);
    }
    if (CnfDimDes > 0) GridSeekA->Column(1).Width = CnfDimDes;
    if (CnfDimCod > 0 || CnfDimDes > 0) GridSeekA->ReBind();
    return 0;
  });
}

void frmSeekA::PosizRicerca() {
  MaskEdBox* b = nullptr;
  if (CnfFindA == 1 || CnfFindA == 61)
    b = MaskEdBox6;
  else if (CnfFindA == 2 || CnfFindA == 62)
    b = MaskEdBox7;
  else if (CnfFindA == 3)
    b = MaskEdBox10;
  else if (CnfFindA >= 4 && CnfFindA <= 6) {
    b = MaskEdBox11;
    if (CnfFindA >= 5) MaskEdBox11->setToolTip(DizionMsg(832));
  }
  if (!b || b->isHidden() || !b->isEnabled()) return;
  b->setFocus();
  b->selectAll();
}

// ---- Keys -----------------------------------------------------------------------------------

void frmSeekA::keyPressEvent(QKeyEvent* e) {
  if (Form_KeyDown(e->key())) return;
  // Enter is no confirmation of the dialog (only OK and F2 are).
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

bool frmSeekA::Form_KeyDown(int key) {
  const bool function = key >= Qt::Key_F1 && key <= Qt::Key_F12;
  if (!function && key != Qt::Key_Escape) return false;
  ErrSection s(QStringLiteral("Sect. Form_KeyDown()"));
  s.run([&] {
    if (key == Qt::Key_Escape) {
      Unload();
    } else if (key == Qt::Key_F5) {
      if (HScroll1->isEnabled()) HScroll1->setValue(-1);
    } else if (key == Qt::Key_F6) {
      if (HScroll1->isEnabled()) HScroll1->setValue(1);
    } else if (key == Qt::Key_F2 && (MaskEdBox1->isEnabled() || vrf->Text().trimmed() == QLatin1String("601"))) {
      if (Cmd1->isEnabled()) {
        MaskEdBox2_LostFocus();
        if (!unloaded_ && Cmd1->isEnabled()) Cmd1_Click();
      } else {
        MaskEdBox1_GotFocus();
        if (Articolo()) {
          // The user's Tab: the quantity is left and checked.
          if (!MaskEdBox1->hasFocus() && MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
          focusNextChild();
        }
      }
    }
    return 0;
  });
  return true;
}

bool frmSeekA::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool function = k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12;
    if (function || k->key() == Qt::Key_Escape) {
      // An open cell editor gives Esc to the grid: the edit is cancelled, nothing more.
      if (k->key() == Qt::Key_Escape && GridSeekA->DataChanged() && GridSeekA->isAncestorOf(qobject_cast<QWidget*>(o)))
        return false;
      if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
      }
      Form_KeyDown(k->key());
      return true;
    }
  }
  if (o == GridSeekA->viewport() && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->modifiers() & Qt::ShiftModifier) {
      // Shift and the left button requery the list, the right one opens the user query.
      int shift = 1, button = m->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(DatSeekA, shift, button);
      return true;
    }
    if (m->button() == Qt::RightButton) {
      GridSeekA_MouseUp();
      return true;
    }
  }
  if (o == GridSeekA && e->type() == QEvent::FocusIn) FermaLampeggio();
  if (e->type() == QEvent::FocusIn) {
    if (auto* m = qobject_cast<MaskEdBox*>(o)) {
      if (m == MaskEdBox6 || m == MaskEdBox7 || m == MaskEdBox10 || m == MaskEdBox19 || m == MaskEdBox11)
        entraRicerca(m);
      else if (m == MaskEdBox1)
        MaskEdBox1_GotFocus();
      else if (m == MaskEdBox2 || m == MaskEdBox3 || m == MaskEdBox9 || m == MaskEdBox12 || m == MaskEdBox15 ||
               m == MaskEdBox18 || m == MaskEdBoxDT) {
        QPointer<MaskEdBox> b(m);
        QMetaObject::invokeMethod(
            this, [b] {
              if (b && b->hasFocus()) b->selectAll();
            },
            Qt::QueuedConnection);
      } else if (m == MaskEdBoxOrd) {
        QPointer<MaskEdBox> b(m);
        QMetaObject::invokeMethod(
            this, [b] {
              if (b && b->hasFocus()) b->setSelection(0, 6);
            },
            Qt::QueuedConnection);
      }
    }
  }
  if (e->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    // A box or a window coming up over the dialog is no leaving of the field.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      QPointer<frmSeekA> self(this);
      QObject* src = o;
      const auto later = [self, this](std::function<void()> fn) {
        QMetaObject::invokeMethod(
            this, [self, fn] {
              if (self && !self->unloaded_) fn();
            },
            Qt::QueuedConnection);
      };
      if (src == MaskEdBox6 || src == MaskEdBox7 || src == MaskEdBox10 || src == MaskEdBox19 || src == MaskEdBox11 ||
          src == MaskEdBox16) {
        auto* m = static_cast<MaskEdBox*>(src);
        later([this, m] { cercaAllUscita(m); });
      } else if (src == MaskEdBox1) {
        later([this] { MaskEdBox1_LostFocus(); });
      } else if (src == MaskEdBox2) {
        later([this] { MaskEdBox2_LostFocus(); });
      } else if (src == MaskEdBox3) {
        later([this] { MaskEdBox3_LostFocus(); });
      } else if (src == MaskEdBox9) {
        later([this] { MaskEdBox9_LostFocus(); });
      } else if (src == MaskEdBox12) {
        later([this] { MaskEdBox12_LostFocus(); });
      } else if (src == MaskEdBox4) {
        later([this] { MaskEdBox4_LostFocus(); });
      } else if (src == MaskEdBox15) {
        later([this] { MaskEdBox15_LostFocus(); });
      } else if (src == MaskEdBox17) {
        later([this] { MaskEdBox17_LostFocus(); });
      } else if (src == Text5) {
        later([this] { Text5_LostFocus(); });
      } else if (src == MaskEdBox18) {
        later([this] { MaskEdBox18_LostFocus(); });
      } else if (src == MaskEdBoxOrd) {
        later([this] { MaskEdBoxOrd_LostFocus(); });
      } else if (src == MaskEdBoxDT) {
        later([this] { MaskEdBoxDT_LostFocus(); });
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- Closing ---------------------------------------------------------------------------------

void frmSeekA::Unload() {
  if (unloaded_) return;
  FermaLampeggio();
  unloaded_ = true;
  stato_ = Chiusa;
  ScaricaForm(QStringLiteral("frmSeekA"));
  close();
  deleteLater();
}

void frmSeekA::Nascondi() {
  stato_ = Nascosta;
  accept();
}

void frmSeekA::closeEvent(QCloseEvent* e) {
  // Form_Unload: the dialog leaves the registry; errors are ignored.
  if (!unloaded_) {
    unloaded_ = true;
    stato_ = Chiusa;
    ScaricaForm(QStringLiteral("frmSeekA"));
  }
  QDialog::closeEvent(e);
}

Tool* frmSeekA::Strumento(const QString& name) const {
  return ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(name);
}

db::Recordset* frmSeekA::Articolo() const {
  const auto& rs = DatSeekA->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return nullptr;
  return rs.get();
}

QString frmSeekA::OrdineConfigurato() {
  return CnfOrdCD == 1 ? QStringLiteral("CODICE") : QStringLiteral("DESCRIZION");
}
