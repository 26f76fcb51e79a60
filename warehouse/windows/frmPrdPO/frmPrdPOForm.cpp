// The form of the quote and order window: its controls, their layout and the table
// of its tools. What the controls do is in frmPrdPO.cpp and its parts.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "warehouse/windows/InterfacceMagazzino.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

const std::vector<StrumentoDocumento>& frmPrdPO::Strumenti() const { return tabella(); }

const std::vector<StrumentoDocumento>& frmPrdPO::tabella() {
  using K = Tool::Kind;
  const auto A = [](auto f) { return AzioneDi<frmPrdPO>(f); };
  static const std::vector<StrumentoDocumento> t{
      // The main bar. "Copia Dominio" and the document exchange tools belong to windows and works that are not
      // built yet.
      {"ActiveBarPrc", 0, "Crea", "Crea (F4)", K::Button, "New", 1, A([](frmPrdPO& w) { w.Crea(); })},
      {"ActiveBarPrc", 1, "Cancella", "Cancella (F5)", K::Button, "Delete", 1, A([](frmPrdPO& w) { w.CancellaDoc(); })},
      {"ActiveBarPrc", 2, "Evasione", "Evasione Movimento", K::Button, "Run", 0, A([](frmPrdPO& w) { w.EvasDoc(); })},
      {"ActiveBarPrc", 3, "Scarica", "Scarica Movimenti", K::Button, "Download", 1, A([](frmPrdPO& w) { w.Scarica(); })},
      {"ActiveBarPrc", 4, "Duplica", "Duplica Documento", K::Button, "Duplicate", 1, A([](frmPrdPO& w) { w.Duplica(); })},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 5, "Ricerca", "Condizioni di Ricerca", K::Button, "Search", 1, A([](frmPrdPO& w) { w.Ricerca(); })},
      {"ActiveBarPrc", 6, "Stampa", "Stampa (F8)", K::Button, "Print", 0, A([](frmPrdPO& w) { w.StampaDoc(); })},
      {"ActiveBarPrc", 7, "Exp. Word", "Esporta in formato Word", K::Button, "Word", 3, A([](frmPrdPO& w) { w.Esporta(1); })},
      {"ActiveBarPrc", 8, "Exp. Excel", "Esporta in formato Excel", K::Button, "Excel", 3, A([](frmPrdPO& w) { w.Esporta(2); })},
      {"ActiveBarPrc", 9, "Exp. Html", "Esporta in formato Html", K::Button, "Internet", 1, A([](frmPrdPO& w) { w.Esporta(3); })},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 10, "Copia Dominio", "Copia dei Preventivi visualizzati su Dominio di rete!!!", K::Button, "Network", 1,
       A([](frmPrdPO& w) { w.CopiaDominio(); })},
      {"ActiveBarPrc", 12, "ImpExpDoc", "Esporta Documento (Imp./Exp. Documenti)", K::Button, "Download", 0, nullptr},
      {"ActiveBarPrc", 13, "ImpExpDoc1", "Importa Conferma d'Ordine (Imp./Exp. Documenti)", K::Button, "Load", 0, nullptr},
      {"ActiveBarPrc", 11, "Uscita", "Uscita (Esc)", K::Button, "Exit", 0, A([](frmPrdPO& w) { w.Uscita(); })},
      // The header's satellites and the attachments.
      {"ActiveBar21", 1, "Cli.", "Clienti", K::Button, "Customer", 2, A([](frmPrdPO& w) { w.ElabDestCF(QStringLiteral("C")); })},
      {"ActiveBar21", 5, "For.", "Fornitori", K::Button, "Supplier", 2, A([](frmPrdPO& w) { w.ElabDestCF(QStringLiteral("F")); })},
      {"ActiveBar21", 2, "Altre Sedi", "Altre sedi", K::Button, "File", 0, A([](frmPrdPO& w) { w.ElabAltreSedi(); })},
      {"ActiveBar21", 8, "Altra Destinazione", "Altra Destinazione o Mandante", K::Button, "Legend", 0,
       A([](frmPrdPO& w) { w.AltraDestinazione(true); })},
      {"ActiveBar21", 3, "Dati Trasp.", "Dati trasporto", K::Button, "Transport", 1, A([](frmPrdPO& w) { w.DatiTrasporto(true); })},
      {"ActiveBar21", 7, "Dati Cont.", "Dati contabili", K::Button, "Data", 0, A([](frmPrdPO& w) { w.DatiContabili(true); })},
      {"ActiveBar21", 9, "Scadenz.", "Scadenzari", K::Button, "Bank", 0, A([](frmPrdPO& w) { w.Scadenzari(true); })},
      {"ActiveBar21", 6, "Altro", "Campi personaliz. da file (\\MorvoW\\Condivisa\\DittaXXX\\QuoteOrder.ini)", K::Button, "Legend", 0,
       A([](frmPrdPO& w) { w.CampiPersonalizzati(true); })},
      {"ActiveBar21", 4, "Allegati", "Documenti Allegati", K::Button, "AddOn", 2, A([](frmPrdPO& w) { w.Allegati(true); })},
      // The row tools. The formatted notes and the labels are not built yet.
      {"ActiveBarPP", 1, "Articoli", "Articoli (F2)", K::Button, "Articles", 0, A([](frmPrdPO& w) { w.Articoli(); })},
      {"ActiveBarPP", 0, "Spazio", "", K::Button, "Space_Record", 2, A([](frmPrdPO& w) { w.Spazio(); })},
      {"ActiveBarPP", 2, "Cancella", "", K::Button, "Delete_Record", 2, A([](frmPrdPO& w) { w.CancellaRiga(); })},
      {"ActiveBarPP", 8, "Dettaglio Riga", "", K::Button, "Details", 2, A([](frmPrdPO& w) { w.DettaglioRiga(); })},
      {"ActiveBarPP", 5, "Auto Art.", "Auto Articoli", K::Check, "Testo", 0, nullptr},
      {"ActiveBarPP", 6, "Calcola", "Calcola Documento", K::Button, "Calculate", 0, A([](frmPrdPO& w) { w.CalcolaDoc(); })},
      {"ActiveBarPP", 9, "Inverti Q.tà", "Inversione Valori di Q.tà Cons. (esclusi record evasi)", K::Button, "Undo", 2,
       A([](frmPrdPO& w) { w.InvertiQta(); })},
      {"ActiveBarPP", 11, "Eseguito", "Riga Evasa", K::Mark, "Select", 0, A([](frmPrdPO& w) { w.Segno(0); })},
      {"ActiveBarPP", 12, "Escluso", "Riga Esclusa dal Calcolo (Omaggio)", K::Mark, "New", 1, A([](frmPrdPO& w) { w.Segno(1); })},
      {"ActiveBarPP", 27, "FE_Note", "Riga di note (Fattura Elettronica)", K::Mark, "Item1", 2, A([](frmPrdPO& w) { w.Segno(2); }), "Note FE"},
      {"ActiveBarPP", 26, "FatturaElettronica", "Fattura Elettronica", K::Button, "FV", 3, A([](frmPrdPO& w) { w.FatturaElettronica(); })},
      {"ActiveBarPP", 18, "Note", "Inserisce note formattate", K::Button, "Legend", 0, A([](frmPrdPO& w) { w.Note(); })},
      {"ActiveBarPP", 19, "Etichette", "Stampa Etichette", K::Button, "Barcode", 2, nullptr},
      {"ActiveBarPP", 17, "Deposito", "", K::Combo, "", 0, nullptr},
      // The availability and traceability tools; the traceability tree is the
      // production planning's (DettaglioPianifRiga).
      {"ActiveBarPP1", 0, "Stampa Disp.", "Stampa disponibilità di consegna (Back-Order)", K::Button, "Print", 0,
       A([](frmPrdPO& w) { w.StampaDisp(); })},
      {"ActiveBarPP1", 1, "Disponib.", "Inserisce disponibilità attuale (Back-Order)", K::Button, "Item1", 2,
       A([](frmPrdPO& w) { w.ElabDispp(); })},
      {"ActiveBarPP1", 2, "Situazione", "Situazione di Carico", K::Button, "Edit", 0, A([](frmPrdPO& w) { w.Situazione(); })},
      {"ActiveBarPP1", 4, "Tracciabilità", "Dettaglio Tracciabilità Ordini Cliente", K::Button, "Legend", 0,
       A([](frmPrdPO& w) { w.DettPianifRiga(); })},
      {"ActiveBarPP1", 5, "Modifica", "", K::Button, "Details", 2, A([](frmPrdPO& w) { w.TraccRiga(); })},
  };
  return t;
}

bool frmPrdPO::StrumentoDelTipo(const QString& bar, const QString& name) const {
  if (!StrumentoAttivo(bar, name)) return false;
  const int k = codice();
  // the customer orders hand the current order to planning, when planning is there
  if (bar == QLatin1String("ActiveBarPrc") && name == QLatin1String("Copia Dominio")) return k == 5 || (k == 6 && ApriPianificazione);
  if (bar != QLatin1String("ActiveBarPP1")) return true;
  if (name == QLatin1String("Stampa Disp.") || name == QLatin1String("Disponib.")) return k == 5 || k == 6;
  if (name == QStringLiteral("Tracciabilità")) return (k == 7 || k == 4000) && DettaglioPianifRiga;
  if (name == QLatin1String("Modifica")) return k == 7 || k == 4000;
  return true;
}

frmPrdPO::frmPrdPO(QWidget* parent) : FinestraDocumento(parent) {
  QWidget *list = nullptr, *card = nullptr;
  Costruisci(QStringLiteral("frmPrdPO"), list, card);
  ActiveBarPP1 = findChild<ActiveBar*>(QStringLiteral("ActiveBarPP1"));
  datTracc = new DataControl(this, QStringLiteral("DatTracc"));
  datTracc->hide();
  buildList(list);
  buildCard(card);
  Collega();
  connect(ActiveBarPP1, &ActiveBar::ToolClick, this, &frmPrdPO::ActiveBarPP1_ToolClick);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  collegaRicerche();
  Frame1->hide();
}

void frmPrdPO::buildList(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  // The searches of the list: number, document key, party name, reference, notes; each
  // over its column, so the document key and the reference are columns of the list.
  MaskEdBox12 = CasellaTestata(page, "MaskEdBox12", 10);
  MaskEdBox21 = CasellaTestata(page, "MaskEdBox21", 10);
  MaskEdBox30 = CasellaTestata(page, "MaskEdBox30", 40);
  MaskEdBox8 = CasellaTestata(page, "MaskEdBox8", 20);
  MaskEdBox7 = CasellaTestata(page, "MaskEdBox7", 20);
  QVector<GridColumn> cols = ColonneDocumento({{"Numero", "NUMERO", 900},
                                               {"Num.Doc.", "NUMERO_DOC", 900},
                                               {"Data", "DATA", 1000, "0#-##-##"},
                                               {"Evaso", "RUNDOC", 600},
                                               {"Nominativo", "NOMIN_CF", 4200},
                                               {"Imponibile", "TOTXXX", 1500, "#,##0.00"},
                                               {"Note", "NOTE", 2600},
                                               {"Rif. Vs. Offerta", "RIFVSOFF", 1600},
                                               {"Rif. Vs. DDT", "RIFVSDDT", 1600},
                                               {"Riferimento", "RIFERIM", 1600}});
  cols[3].TextFalse = QStringLiteral(" ");
  cols[3].TextTrue = QStringLiteral("X");
  cols[3].Alignment = dbgCenter;
  ListaDocumenti(v, cols, {{MaskEdBox12, "NUMERO"}, {MaskEdBox21, "NUMERO_DOC"}, {MaskEdBox30, "NOMIN_CF"}, {MaskEdBox8, "RIFERIM"}, {MaskEdBox7, "NOTE"}});
}

void frmPrdPO::buildCard(QWidget* page) {
  MaskEdBox10 = CasellaTestata(page, "MaskEdBox10", 10);
  const SchedaTestata t = TestataScheda(page, MaskEdBox10, 5);
  QVBoxLayout* v = t.v;
  QGridLayout* fields = t.campi;
  MaskEdBox18 = CasellaTestata(page, "MaskEdBox18", 8, QStringLiteral("##-##-##"));
  Text11 = new TextBox(page, QStringLiteral("Text11"));
  RigaPagamento(page, fields, 4);
  MaskEdBox18->SetDataSource(datMov, QStringLiteral("DATACONS"));
  Text11->SetDataSource(datMov, QStringLiteral("FAX1"));
  const auto label = [&](const char* name, const char* caption) { return EtichettaDi(page, name, caption); };
  fields->addWidget(label("Label18", "Data ..... Consegna"), 2, 0);
  fields->addWidget(MaskEdBox18, 2, 1);
  fields->addWidget(label("Label11", "Telefono o Fax"), 3, 0);
  fields->addWidget(Text11, 3, 1);
  fields->addWidget(CheckEvs, 5, 1);
  Stoplight = new QLabel(page);
  Stoplight->setObjectName(QStringLiteral("Stoplight"));
  Stoplight->setFixedSize(28, 28);
  fields->addWidget(Stoplight, 5, 0);

  // The party block: registered office and second address.
  BloccoParte(page);
  Command2 = new QPushButton(QStringLiteral("..."), Frame1);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setToolTip(QStringLiteral("Inserisce Nominativo (F3)"));
  Command1->hide();
  DisponiParte({Command2}, "Label3", t.testa);

  // The order grid's twenty-two columns (ColonneRighe::Ordini()).
  const QVector<GridColumn> cols = ColonneRigheDocumento(
      {{"Q.tà-Ord", "QUANTITA2", 900, "#,###.#0"}, {"Residuo", "QUANTITA", 900, "#,###.#0"}, {"Consegn.", "QUANTITA1", 900, "#,###.#0"}},
      "Acquisto", {{"Data Cons.", "DATACONS", 1000, "0#-##-##"}, {"Rev.", "", 500, "", false}});
  // The availability tools beside the totals (BarraRigheAltra).
  RigheEdTotali(v, new GrigliaDocumento(page), cols, {17}, {15}, QStringLiteral("##.#0"),
                {QStringLiteral("Label5"), QStringLiteral("Label6"), QStringLiteral("Label7"), QStringLiteral("Label8"), QStringLiteral("Label9")});
}

QList<QWidget*> frmPrdPO::CampiTestata() const { return {MaskEdBox10, MaskEdBox29, MaskEdBox1, MaskEdBox18, Text11, MaskEdBox201}; }
