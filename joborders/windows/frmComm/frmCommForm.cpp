// The form of the job-order window: the table of its tools, the list tab and the card tab.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "joborders/windows/ElencoCommesse.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

namespace {

QLabel* etichetta(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QPushButton* bottone(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

const std::vector<StrumentoDocumento>& frmComm::Strumenti() const { return tabella(); }

const std::vector<StrumentoDocumento>& frmComm::tabella() {
  using K = Tool::Kind;
  const auto A = [](auto f) { return AzioneDi<frmComm>(f); };
  // A rows tool: the rows tools follow the window's state after it.
  const auto R = [](auto f) {
    return AzioneDi<frmComm>([f](frmComm& w) {
      f(w);
      w.StrumentiRighe();
    });
  };
  static const std::vector<StrumentoDocumento> t{
      // The main bar: the positions the code relies on are those of its tool list.
      {"ActiveBarPrc", 0, "Nuova", "", K::Button, "", 0, A([](frmComm& w) { w.CreaComm(); })},
      {"ActiveBarPrc", 1, "Cancella", "", K::Button, "", 0, A([](frmComm& w) { w.CancellaComm(); })},
      {"ActiveBarPrc", 2, "Duplica", "", K::Button, "", 0, A([](frmComm& w) { w.DuplicaComm(); })},
      {"ActiveBarPrc", 3, "Evasione", "", K::Button, "", 0, A([](frmComm& w) { w.EvasComm(); })},
      {"ActiveBarPrc", 4, "Calcola", "", K::Button, "", 0, A([](frmComm& w) { w.CalcolaElenco(); })},
      {"ActiveBarPrc", 5, "Ricerca", "", K::Button, "", 0, A([](frmComm& w) { w.SekkComm(); })},
      {"ActiveBarPrc", 6, "Stampa", "", K::Button, "", 0, A([](frmComm& w) { w.ElabStmpComm(); })},
      {"ActiveBarPrc", 7, "Uscita", "", K::Button, "", 0, A([](frmComm& w) { w.Esci(); })},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 9, "Ricalcolo Mov.to", "", K::Check, "", 0, nullptr},
      {"ActiveBarPrc", 10, "Anno", "", K::Combo, "", 0, nullptr},
      {"ActiveBarPrc", 11, "Anno Dest.", "", K::Combo, "", 0, nullptr},
      {"ActiveBarPrc", 12, "Gruppo", "", K::Combo, "", 0, nullptr},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 14, "Stato", "", K::Combo, "", 0, nullptr},
      {"ActiveBarPrc", 15, "Visto", "", K::Combo, "", 0, nullptr},
      // The header's satellites, from the list under the document's record lock
      // (frmCommSatelliti.cpp): each as the sheet is editable.
      {"ActiveBar21", 0, "Allegati", "Documenti Allegati", K::Button, "", 0, A([](frmComm& w) { w.Satellite(0); })},
      {"ActiveBar21", 1, "Note", "Note Tecniche o altro", K::Button, "", 0, A([](frmComm& w) { w.Satellite(1); })},
      {"ActiveBar21", 2, "Note Offerta", "Note Documento (durante le evasioni ...)", K::Button, "", 0, A([](frmComm& w) { w.Satellite(2); })},
      {"ActiveBar21", 3, "Totali", "Totali Documento", K::Button, "", 0, A([](frmComm& w) { w.Satellite(3); })},
      {"ActiveBar21", 4, "Dati Trasp.", "Dati di trasporto", K::Button, "", 0, A([](frmComm& w) { w.Satellite(4); })},
      {"ActiveBar21", 5, "Dati Cont.", "Dati contabili", K::Button, "", 0, A([](frmComm& w) { w.Satellite(5); })},
      {"ActiveBar21", 6, "Scadenzario", "Scadenzario", K::Button, "", 0, A([](frmComm& w) { w.Satellite(6); })},
      {"ActiveBar21", 7, "L.S.", "Listini Speciali", K::Button, "", 0, A([](frmComm& w) { w.Satellite(7); })},
      {"ActiveBar21", 8, "Calcola", "Ricalcola valori totali ...", K::Button, "", 0, A([](frmComm& w) { w.Satellite(8); })},
      {"ActiveBar21", 9, "Calcola Prezzi Acq.", "Aggiorna Prezzi di Acquisto (soli Articoli nel corpo del doc.to)", K::Button, "", 0,
       A([](frmComm& w) { w.Satellite(9); })},
      {"ActiveBar21", 10, "Scadenz.", "Scadenze di pagamento", K::Button, "", 0, A([](frmComm& w) { w.Satellite(10); })},
      // The production side.
      {"ActiveBar23", 0, "Lista Prelievo", "Lista di Prelievo Materiali ...", K::Button, "", 0, A([](frmComm& w) { w.ListePrelievo(); })},
      {"ActiveBar23", 1, "Scheda Prodotto", "Scheda Prodotto", K::Button, "", 0, A([](frmComm& w) { w.SchedaProdotto(); })},
      {"ActiveBar23", 2, "Calcola Medie", "Calcola valori medi delle lavorazioni (in Commesse), che utilizzano lo stesso prodotto ...",
       K::Button, "", 0, A([](frmComm& w) { w.CalcolaMedie(w.Modificabile()); })},
      {"ActiveBar23", 3, "Varie", "Varie", K::Button, "", 0, A([](frmComm& w) { w.Varie(); })},
      // The rows tools. The notes turned into rows, the labels and the business
      // intelligence are not built yet.
      {"ActiveBarPP", 0, "Spazio", "", K::Button, "", 0, R([](frmComm& w) { w.Spazio(); })},
      {"ActiveBarPP", 1, "Cancella", "", K::Button, "", 0, R([](frmComm& w) { w.CancellaRiga(); })},
      {"ActiveBarPP", 2, "Dettaglio Riga", "", K::Button, "", 0, R([](frmComm& w) { w.DettaglioRiga(); })},
      {"ActiveBarPP", 3, "Etichette", "Stampa Etichette", K::Button, "", 0, nullptr},
      {"ActiveBarPP", 4, "Inversione", "Inversione Valori di Q.tà Cns. (esclusi record evasi)", K::Button, "", 0,
       R([](frmComm& w) { w.Inversione(); })},
      {"ActiveBarPP", 5, "Articoli", "Articoli (F2)", K::Button, "", 0, R([](frmComm& w) { w.Articoli(); })},
      {"ActiveBarPP", 6, "Note", "Inserisce note formattate", K::Button, "", 0, nullptr},
      {"ActiveBarPP", 7, "Auto Art.", "Auto Articoli", K::Check, "", 0, nullptr},
      {"ActiveBarPP", 8, "Lavorazioni", "", K::Button, "", 0, R([](frmComm& w) { w.Lavorazioni(); })},
      {"ActiveBarPP", 9, "Back-Order", "", K::Button, "", 0, R([](frmComm& w) { w.BackOrder(); })},
      {"ActiveBarPP", 10, "BI", "Business Intelligence", K::Button, "", 0, nullptr},
      {"ActiveBarPP", 11, "Evasa", "Riga Evasa", K::Mark, "", 0,
       R([](frmComm& w) { w.ElabFlagRiga(w.tool("ActiveBarPP", "Evasa"), QStringLiteral("RUN")); })},
      {"ActiveBarPP", 12, "Esclusa", "Riga Esclusa dal Calcolo (Omaggio)", K::Mark, "", 0,
       R([](frmComm& w) { w.ElabFlagRiga(w.tool("ActiveBarPP", "Esclusa"), QStringLiteral("ESCL")); })},
      {"ActiveBarPP", 13, "Deposito", "", K::Combo, "", 0, nullptr},
  };
  return t;
}

void frmComm::buildForm() {
  QWidget *list = nullptr, *card = nullptr;
  Costruisci(QStringLiteral("frmComm"), list, card);
  ActiveBar23 = findChild<ActiveBar*>(QStringLiteral("ActiveBar23"));
  // The hidden check the base marks the rows changed with: the main tool shows it.
  check2 = new CheckBox(QStringLiteral("Ricalcola"), this, QStringLiteral("Check2"));
  check2->hide();

  // ---- List ----
  auto* lv = new QVBoxLayout(list);
  MaskEdBox19 = ::Casella(list, QStringLiteral("MaskEdBox19"), QStringLiteral("#######"));
  MaskEdBox3 = ::Casella(list, QStringLiteral("MaskEdBox3"), Lettere(10));
  MaskEdBox40 = ::Casella(list, QStringLiteral("MaskEdBox40"), Lettere(50));
  MaskEdBox20 = ::Casella(list, QStringLiteral("MaskEdBox20"), Lettere(50));
  MaskEdBox11 = ::Casella(list, QStringLiteral("MaskEdBox11"), Lettere(50));
  MaskTck = ::Casella(list, QStringLiteral("MaskTck"), Lettere(10));
  // The suffix and the ticket are columns of the list: their boxes stand over them. The
  // list of the job orders brings its data control, in place of the frame's.
  delete datMov;
  datMov = nullptr;
  ElencoCommesse(list, lv, this,
                 {{MaskEdBox19, "NUMERO"}, {MaskEdBox3, "NUMEROBIS"}, {MaskEdBox40, "CODDES"}, {MaskEdBox20, "DESCRIZIONE"},
                  {MaskEdBox11, "NOMIN_CF"}, {MaskTck, "REQNUM"}},
                 DatMovCtl, GridMov, 4000, 3500,
                 {GridColumn::Of(QStringLiteral("Codice Prodotto"), QStringLiteral("CODPROD"), 1800),
                  GridColumn::Of(QStringLiteral("Bis"), QStringLiteral("NUMEROBIS"), 600),
                  GridColumn::Of(QStringLiteral("Ticket"), QStringLiteral("REQNUM"), 1000)});
  RifCliBox = new TextBox(list, QStringLiteral("RifCli"));
  RifCliBox->hide();

  // ---- Card ----
  auto* cv = new QVBoxLayout(card);
  Semaforo = new QLabel(card);
  Semaforo->setObjectName(QStringLiteral("Image1"));
  Semaforo->setFixedSize(24, 24);
  cv->addWidget(Semaforo, 0, Qt::AlignRight);

  SSTab2 = new TabControl(card, QStringLiteral("SSTab2"));
  auto* gen = new QWidget;
  auto* cli = new QWidget;
  SSTab2->addTab(gen, QStringLiteral("Generale"));
  SSTab2->addTab(cli, QStringLiteral("Rif. Cliente"));
  cv->addWidget(SSTab2);

  auto* g = new QGridLayout(gen);
  Label1 = etichetta(gen, "Label1", QStringLiteral("Numero/Bis"));
  Label2 = etichetta(gen, "Label2", QStringLiteral("Data"));
  Label3 = etichetta(gen, "Label3", QStringLiteral("STATO"));
  Label4 = etichetta(gen, "Label4", QStringLiteral("Descrizione "));
  MaskEdBox1 = ::Casella(gen, QStringLiteral("MaskEdBox1"));
  MaskEdBox1->setReadOnly(true);
  MaskEdBox2 = ::Casella(gen, QStringLiteral("MaskEdBox2"), Lettere(10));
  MaskEdBox4 = ::Casella(gen, QStringLiteral("MaskEdBox4"), QStringLiteral("##-##-##"));
  MaskEdBox4->setReadOnly(true);
  MaskEdBox92 = ::Casella(gen, QStringLiteral("MaskEdBox92"), QStringLiteral("##-##-##"), QStringLiteral("Data Consegna"));
  Combo1 = new QComboBox(gen);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  MaskEdBox5 = ::Casella(gen, QStringLiteral("MaskEdBox5"), Lettere(50));
  MaskEdBox6 = ::Casella(gen, QStringLiteral("MaskEdBox6"), Lettere(15));
  Command8 = bottone(gen, "Command8", QStringLiteral("..."));
  Command8->setToolTip(QStringLiteral("Elenco ..."));
  CheckEvs = new CheckBox(QStringLiteral("Evaso"), gen, QStringLiteral("CheckEvs"));
  Command1 = bottone(gen, "Command1", QStringLiteral("Non Conformità"));
  Command1->setEnabled(false);
  Text3 = new TextBox(gen, QStringLiteral("Text3"));
  Text3->setToolTip(QStringLiteral("Note trasferibili con l'evasione del documento ..."));
  g->addWidget(Label1, 0, 0);
  g->addWidget(MaskEdBox1, 0, 1);
  g->addWidget(MaskEdBox2, 0, 2);
  g->addWidget(Label2, 0, 3);
  g->addWidget(MaskEdBox4, 0, 4);
  g->addWidget(etichetta(gen, "Label7", QStringLiteral("Consegna")), 0, 5);
  g->addWidget(MaskEdBox92, 0, 6);
  g->addWidget(Label3, 1, 0);
  g->addWidget(Combo1, 1, 1, 1, 2);
  g->addWidget(CheckEvs, 1, 3);
  g->addWidget(Command1, 1, 6);
  g->addWidget(Label4, 2, 0);
  g->addWidget(MaskEdBox5, 2, 1, 1, 6);
  g->addWidget(etichetta(gen, "Label9", QStringLiteral("Codice")), 3, 0);
  g->addWidget(MaskEdBox6, 3, 1, 1, 2);
  g->addWidget(Command8, 3, 3);
  g->addWidget(Text3, 4, 0, 1, 7);

  auto* c = new QGridLayout(cli);
  MaskEdBox7 = ::Casella(cli, QStringLiteral("MaskEdBox7"));
  MaskEdBox7->setReadOnly(true);
  Text1 = new TextBox(cli, QStringLiteral("Text1"));
  Text1->SetLocked(true);
  Text1->setToolTip(QStringLiteral("Doppio-click per modifica ..."));
  Text2 = new TextBox(cli, QStringLiteral("Text2"));
  Text2->SetLocked(true);
  Text2->setToolTip(QStringLiteral("Doppio-click per modifica ... (Sede amministrativa)"));
  Command2 = bottone(cli, "Command2", QStringLiteral("Inserisce Nominativo (F3)"));
  Command3 = bottone(cli, "Command3", QStringLiteral("Luogo di destinazione"));
  Label5 = etichetta(cli, "Label5", QStringLiteral("Rif. Ns. Offerta"));
  Label6 = etichetta(cli, "Label6", QStringLiteral("Rif. Ordine"));
  Label8 = etichetta(cli, "Label8", QStringLiteral("Data"));
  Label12 = etichetta(cli, "Label12", QStringLiteral("Rif. Ns. Ordine"));
  LabelZona = etichetta(cli, "Label13", QString());
  LabelNazione = etichetta(cli, "Label14", QString());
  MaskEdBox8 = ::Casella(cli, QStringLiteral("MaskEdBox8"), Lettere(20));
  MaskEdBox9 = ::Casella(cli, QStringLiteral("MaskEdBox9"), Lettere(30));
  MaskEdBox10 = ::Casella(cli, QStringLiteral("MaskEdBox10"), QStringLiteral("##-##-##"));
  MaskEdBox12 = ::Casella(cli, QStringLiteral("MaskEdBox12"), Lettere(30));
  c->addWidget(etichetta(cli, "Label10", QStringLiteral("Cliente")), 0, 0);
  c->addWidget(MaskEdBox7, 0, 1);
  c->addWidget(Command2, 0, 2);
  c->addWidget(Command3, 0, 3);
  c->addWidget(Text1, 1, 0, 1, 2);
  c->addWidget(Text2, 1, 2, 1, 2);
  c->addWidget(Label5, 2, 0);
  c->addWidget(MaskEdBox8, 2, 1);
  c->addWidget(Label12, 2, 2);
  c->addWidget(MaskEdBox12, 2, 3);
  c->addWidget(Label6, 3, 0);
  c->addWidget(MaskEdBox9, 3, 1);
  c->addWidget(Label8, 3, 2);
  c->addWidget(MaskEdBox10, 3, 3);
  c->addWidget(LabelZona, 4, 0);
  c->addWidget(LabelNazione, 4, 1);

  // Rows: shown through the view and order chosen; their editing is the rows grid's.
  auto* views = new QHBoxLayout;
  OptArticoli = new QRadioButton(QStringLiteral("Articoli"), card);
  OptArticoli->setObjectName(QStringLiteral("Option1"));
  OptLavorazioni = new QRadioButton(QStringLiteral("Lavorazioni"), card);
  OptLavorazioni->setObjectName(QStringLiteral("Option2"));
  OptTutte = new QRadioButton(QStringLiteral("Tutte"), card);
  OptTutte->setObjectName(QStringLiteral("Option3"));
  auto* orders = new QWidget(card);
  auto* ol = new QHBoxLayout(orders);
  ol->setContentsMargins(0, 0, 0, 0);
  OptOrd1 = new QRadioButton(QStringLiteral("Ordine 1"), orders);
  OptOrd1->setObjectName(QStringLiteral("Option4"));
  OptOrd2 = new QRadioButton(QStringLiteral("Ordine 2"), orders);
  OptOrd2->setObjectName(QStringLiteral("Option5"));
  OptOrd3 = new QRadioButton(QStringLiteral("Ordine 3"), orders);
  OptOrd3->setObjectName(QStringLiteral("Option6"));
  for (QRadioButton* o : {OptOrd1, OptOrd2, OptOrd3}) ol->addWidget(o);
  OptOrd1->setChecked(true);
  for (QRadioButton* o : {OptArticoli, OptLavorazioni, OptTutte}) views->addWidget(o);
  views->addStretch(1);
  views->addWidget(orders);
  cv->addLayout(views);
  for (QRadioButton* o : {OptArticoli, OptLavorazioni, OptTutte})
    connect(o, &QRadioButton::clicked, this, [this] { ElabVis(QString()); });
  for (QRadioButton* o : {OptOrd1, OptOrd2, OptOrd3})
    connect(o, &QRadioButton::clicked, this, [this] { ElabVis(QString()); });

  // The rows grid of the document windows: the window's keys (F2 the line entry,
  // Shift+F2 the working sheet) go on to the window.
  GridMovv = new GrigliaDocumento(card);
  GridMovv->SetDataSource(DatMovvCtl);
  // The rows grid's columns in their fixed order: the positions the rows' rules name.
  QVector<GridColumn> cols = ColonneDocumento({{"Tipo", "TIPO", 400},
                                               {"Codice", "CODICE", 1500},
                                               {"Descrizione Articolo-Centro", "DESCRIZION", 3600},
                                               {"Q.tà-Ord", "QUANTITA2", 900, "#,###.#0"},
                                               {"Residuo", "QUANTITA", 900, "#,###.#0"},
                                               {"Consegn.", "QUANTITA1", 900, "#,###.#0"},
                                               {"Acquisto", "PREZZ_ACQU", 1000, "#,###.#0"},
                                               {"Sc.%", "SCON_RICAR", 700, "##.#0"},
                                               {"2°Sc.%", "SCONTO1", 700, "##.#0"},
                                               {"3°Sc.%", "SCONTO2", 700, "##.#0"},
                                               {"F.M.", "FATMLT1", 600, "##.#0"},
                                               {"Totale Unit.", "PREZZ_SCONT", 1000, "#,###.#0"},
                                               {"Totale", "PREZZ_VEND", 1100, "#,###.#0"},
                                               {"Iva", "CODICE_IVA", 600},
                                               {"Totale Ivato", "PREZZ_IVATO", 1100, "#,###.#0"},
                                               {"ALIQCOD", "ALIQCOD", 400},
                                               {"PERC_IND", "PERC_IND", 400},
                                               {"Data", "DATACONS", 900, "0#-##-##"},
                                               {"NUMERO", "NUMERO", 400}});
  cols[0].Locked = true;
  for (int hidden : {10, 15, 16, 18}) cols[hidden].Visible = false;
  GridMovv->SetColumns(cols);
  GridMovv->installEventFilter(this);
  cv->addWidget(GridMovv, 1);
  cv->addWidget(ActiveBarPP->ToolBarOf(QStringLiteral("Principale"), card));
  cv->addWidget(DatMovvCtl);

  // The card's fields, bound to the header.
  const struct {
    QWidget* w;
    const char* field;
  } bound[] = {{MaskEdBox1, "NUMERO"}, {MaskEdBox2, "NUMEROBIS"},  {MaskEdBox4, "DATA"},      {MaskEdBox92, "DATACONS"},
               {MaskEdBox5, "DESCRIZIONE"}, {MaskEdBox6, "CODDES"},    {CheckEvs, "RUNDOC"},     {Text3, "ANNOTAZ"},
               {MaskEdBox7, "CODICE_CF"},  {MaskEdBox8, "RIFNSOFF"},   {MaskEdBox9, "RIFORD"},   {MaskEdBox10, "DATARO"},
               {MaskEdBox12, "RIFNSORD"}};
  for (const auto& b : bound) {
    if (auto* bc = dynamic_cast<BoundControl*>(b.w)) bc->SetDataSource(DatMovCtl, QLatin1String(b.field));
    b.w->installEventFilter(this);
    campi_.append(b.w);
    campiTestata_.append(b.w);
  }
  for (QWidget* w : QList<QWidget*>{Combo1, Command8, Command1, Command2, Command3, Text1, Text2}) {
    w->installEventFilter(this);
    campi_.append(w);
  }
  // The name blocks of the base are the customer's boxes: a double click opens them.
  TextNom = Text1;
  TextNom1 = Text2;
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    if (!Editando() || !DatMovCtl->Recordset()) return;
    DatMovCtl->Recordset()->SetValue(QStringLiteral("EVASO"), Combo1->currentText());
  });
  SSTab2->tabBar()->installEventFilter(this);
  connect(DatMovCtl, &DataControl::MoveComplete, this, [this](int reason) { listaMossa(reason); });
  connect(ActiveBar23, &ActiveBar::ToolClick, this, &frmComm::ActiveBar23_ToolClick);
  connect(ActiveBar22, &ActiveBar::ComboSelChange, this, &frmComm::ActiveBar22_ComboSelChange);
  // "Ricalcolo Mov.to" shows the base's mark and sets it; nothing to recompute on an
  // empty list.
  Tool* ricalcolo = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Ricalcolo Mov.to"));
  connect(check2, &QCheckBox::toggled, this, [ricalcolo](bool on) { ricalcolo->SetChecked(on); });
  connect(ActiveBar22, &ActiveBar::ToolClick, this, [this, ricalcolo](Tool* t) {
    if (t != ricalcolo) return;
    if (!Testa() || Testa()->RecordCount() == 0) ricalcolo->SetChecked(false);
    check2->setChecked(ricalcolo->Checked());
  });
  Collega();
}
