// The form of the warehouse-document window: its controls, their layout and the table
// of its tools. What the controls do is in frmPrdMov.cpp and its parts.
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
#include "documents/windows/MdDocNote.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

// The base reaches the tools through this override. Every window, whatever its Kind, gets the same
// table, so a difference between kinds cannot be made here and belongs in code that knows the
// window, such as StatoStrumento().
const std::vector<StrumentoDocumento>& frmPrdMov::Strumenti() const { return tabella(); }

// The table is built at the first call and then shared by all windows of this class. For that
// reason no action captures a window: each one receives as w the window it must act on. Capturing
// one here would send the clicks of a second window to the first.
const std::vector<StrumentoDocumento>& frmPrdMov::tabella() {
  using K = Tool::Kind;
  // Wraps a lambda on frmPrdMov& into the form the table stores, so that the rows need no cast of
  // their own.
  const auto A = [](auto f) { return AzioneDi<frmPrdMov>(f); };
  // A row is found by its bar and its name together: "Cancella" stands both in ActiveBarPrc, where
  // it deletes the document, and in ActiveBarPP, where it deletes a line. Names are keys as well
  // as labels: EvasContoLav() looks up "Conto Lav." to title its dialog, and falls back to a fixed
  // text if the name no longer matches. Rows stand in an order of their own, not by number:
  // "Uscita" has 9 but comes after 14. Separators have -1 and no name.
  static const std::vector<StrumentoDocumento> t{
      // The main bar. "Caus. Cont." belongs to a work that is not built yet; "Chiude Partite"
      // says that the open items cannot be shown yet.
      {"ActiveBarPrc", 0, "Crea", "Crea (F4)", K::Button, "New", 1, A([](frmPrdMov& w) { w.CreaMov(); })},
      {"ActiveBarPrc", 1, "Cancella", "Cancella (F5)", K::Button, "Delete", 1, A([](frmPrdMov& w) { w.CancMov(); })},
      {"ActiveBarPrc", 2, "Evasione", "Evasione Movimento", K::Button, "Run", 0, A([](frmPrdMov& w) { w.EvasMov(); })},
      {"ActiveBarPrc", 3, "Scarica", "Scarica Movimenti", K::Button, "Download", 1, A([](frmPrdMov& w) { w.Scarica(); })},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 4, "Ricerca", "Condizioni di Ricerca", K::Button, "Search", 1, A([](frmPrdMov& w) {
         // One button serves both tabs: with the card open it searches among the lines of the
         // document, otherwise it sets the conditions of the list.
         if (w.SchedaAperta()) w.RicercaRighe(); else w.RicercaMov();
       })},
      {"ActiveBarPrc", 5, "Stampa", "Stampa (F8)", K::Button, "Print", 0, A([](frmPrdMov& w) { w.StampMov(); })},
      {"ActiveBarPrc", 6, "Exp. Word", "Esporta in formato Word", K::Button, "Word", 3, A([](frmPrdMov& w) { w.Esporta(1); })},
      {"ActiveBarPrc", 7, "Exp. Excel", "Esporta in formato Excel", K::Button, "Excel", 3, A([](frmPrdMov& w) { w.Esporta(2); })},
      {"ActiveBarPrc", 8, "Exp. Html", "Esporta in formato Html", K::Button, "Internet", 1, A([](frmPrdMov& w) { w.Esporta(3); })},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 10, "Recup. Num.", "Recupera numero del doc.to cancellato", K::Check, "Undo", 2, nullptr},
      {"ActiveBarPrc", 11, "Bollettari", "Bollettari", K::Combo, "", 0, nullptr},
      {"ActiveBarPrc", 12, "Chiude Partite", "Chiude Partite/Scadenze", K::Button, "Item1", 2,
       A([](frmPrdMov& w) { ElabPartDoc(w.Testa(), QString::number(w.codice())); })},
      {"ActiveBarPrc", 13, "Caus. Cont.", "Causale Contabile", K::Button, "", 0, nullptr},
      {"ActiveBarPrc", 14, "Conto Lav.", "Trasformazioni per la produzione", K::Button, "Work", 1, A([](frmPrdMov& w) { w.EvasContoLav(); })},
      {"ActiveBarPrc", 9, "Uscita", "Uscita (Esc)", K::Button, "Exit", 0, A([](frmPrdMov& w) { w.Uscita(); })},
      // The header's satellites; the loader panel and the adjustment registration are
      // not built yet.
      {"ActiveBar21", 0, "Clienti", "Clienti", K::Button, "Customer", 2, A([](frmPrdMov& w) { w.SceltaDestMov(QStringLiteral("C")); })},
      {"ActiveBar21", 1, "Fornitori", "Fornitori", K::Button, "Supplier", 2, A([](frmPrdMov& w) { w.SceltaDestMov(QStringLiteral("F")); })},
      {"ActiveBar21", 2, "Altre Sedi", "Altre sedi", K::Button, "File", 0, A([](frmPrdMov& w) { w.SceltaSediMov(); })},
      {"ActiveBar21", 3, "Dati Trasp.", "Dati trasporto", K::Button, "Transport", 1, A([](frmPrdMov& w) { w.DatiTrasporto(true); })},
      {"ActiveBar21", 4, "Dati Cont.", "Dati contabili", K::Button, "Data", 0, A([](frmPrdMov& w) { w.DatiContabili(true); })},
      {"ActiveBar21", 5, "Caricatore", "Caricatore", K::Button, "Legend", 0, nullptr},
      {"ActiveBar21", 6, "Allegati", "Documenti Allegati", K::Button, "AddOn", 2, A([](frmPrdMov& w) { w.Allegati(true); })},
      {"ActiveBar21", 7, "Reg. Rettifica", "Registrazione di rettifica", K::Button, "Item1", 2, nullptr},
      {"ActiveBar21", 8, "Scadenz.", "Scadenzari", K::Button, "Bank", 0, A([](frmPrdMov& w) { w.Scadenzari(true); })},
      // The line tools. The formatted notes and the e-invoice note mark are not built yet.
      {"ActiveBarPP", 0, "Spazio", "", K::Button, "Space_Record", 2, A([](frmPrdMov& w) { w.Spazio(); })},
      {"ActiveBarPP", 1, "Articoli", "Articoli (F2)", K::Button, "Articles", 0, A([](frmPrdMov& w) { w.Articoli(); })},
      {"ActiveBarPP", 2, "Cancella", "", K::Button, "Delete_Record", 2, A([](frmPrdMov& w) { w.CancellaRiga(); })},
      {"ActiveBarPP", 5, "Auto Art.", "Auto Articoli", K::Check, "Testo", 0, nullptr},
      {"ActiveBarPP", 6, "Calcola", "Calcola Documento", K::Button, "Calculate", 0, A([](frmPrdMov& w) { w.CalcolaDoc(); })},
      {"ActiveBarPP", 8, "Dettaglio Riga", "", K::Button, "Details", 2, A([](frmPrdMov& w) { w.DettaglioRiga(); })},
      {"ActiveBarPP", 9, "Deposito", "", K::Combo, "", 0, nullptr},
      {"ActiveBarPP", 10, "Note", "Inserisce note formattate", K::Button, "Legend", 0, nullptr},
      {"ActiveBarPP", 12, "FatturaElettronica", "Fattura Elettronica", K::Button, "FV", 3, nullptr},
      {"ActiveBarPP", 13, "FE_Note", "Riga di note (Fattura Elettronica)", K::Button, "Item1", 2, nullptr, "Note FE"},
  };
  return t;
}

// The order matters. The two pages must exist before they are filled, and the controls before
// connect() takes their pointers. Costruisci() is called from this body and not from the base's
// constructor, so the virtual methods it may call already resolve to this class.
frmPrdMov::frmPrdMov(QWidget* parent) : FinestraDocumento(parent) {
  QWidget *list = nullptr, *card = nullptr;
  Costruisci(QStringLiteral("frmPrdMov"), list, card);
  buildList(list);
  buildCard(card);
  Collega();
  connect(barPrc, &ActiveBar::ComboSelChange, this, &frmPrdMov::ActiveBarPrc_ComboSelChange);
  connect(Command2, &QPushButton::clicked, this, [this] { SceltaCFMov(QStringLiteral("C")); });
  connect(Command3, &QPushButton::clicked, this, [this] { SceltaCFMov(QStringLiteral("F")); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  // The searches of the list: the number and the bis when their box is left (or
  // emptied), the name as it is typed unless CnfRicTab asks for its leaving.
  connect(MaskEdBox22, &QLineEdit::editingFinished, this, [this] { VerSql(QStringLiteral("NUMERO")); });
  // An emptied box searches again at once, without waiting for the focus to leave. textChanged is
  // also emitted when code sets the text, so clearing the box from code runs the search too.
  connect(MaskEdBox22, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) VerSql(QStringLiteral("NUMERO"));
  });
  connect(MaskEdBox30, &QLineEdit::editingFinished, this, [this] { VerSql(QStringLiteral("NUMEROBIS")); });
  connect(MaskEdBox30, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) VerSql(QStringLiteral("NUMEROBIS"));
  });
  // With CnfRicTab off each keystroke searches: typing "ROS" runs three searches. With it on, the
  // same three letters run none until Enter or the leaving of the box, but emptying the box still
  // searches at once. The text is not trimmed here, so a lone space counts as text.
  connect(MaskEdBox39, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!CnfRicTab || t.isEmpty()) VerSql(QString());
  });
  // With CnfRicTab off there is nothing to do on leaving, because the last keystroke has already
  // run the search.
  connect(MaskEdBox39, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab) VerSql(QString());
  });
}

void frmPrdMov::buildList(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  MaskEdBox22 = CasellaTestata(page, "MaskEdBox22", 0);
  MaskEdBox22->NumberWidth = 6;
  MaskEdBox22->setProperty("Format", QStringLiteral("######"));
  MaskEdBox30 = CasellaTestata(page, "MaskEdBox30", 10);
  MaskEdBox39 = CasellaTestata(page, "MaskEdBox39", 40);
  QVector<GridColumn> cols = ColonneDocumento({{"Num.", "NUMERO", 800},
                                               {"Bis", "NUMEROBIS", 500},
                                               {"Data", "DATA", 900, "0#-##-##"},
                                               {"Rif. Doc.", "FATTFORN", 1100},
                                               {"Evs", "RUNDOC", 500},
                                               {"Cod.", "CODICE_CAUS", 500},
                                               {"Causale", "DESC_CAUS", 2000},
                                               {"Cod.", "CODICE_CF", 700},
                                               {"Cliente/Fornitore", "NOMIN_CF", 3500},
                                               {"Totale", "TOTXXX", 1300, "#,###.#0"},
                                               {"Caus.Cont.", "NUMCAUS", 800},
                                               {"Note", "NOTE", 2500}});
  // Index 4 is the "Evs" column (RUNDOC), counted from zero in the list above. A column added or
  // removed before it must move this index, or SI and NO would land on another field.
  cols[4].TextFalse = QStringLiteral("NO");
  cols[4].TextTrue = QStringLiteral("SI");
  cols[4].Alignment = dbgCenter;
  ListaDocumenti(v, cols, {{MaskEdBox22, "NUMERO"}, {MaskEdBox30, "NUMEROBIS"}, {MaskEdBox39, "NOMIN_CF"}});
}

void frmPrdMov::buildCard(QWidget* page) {
  // The number box is made before the rest of the header because TestataScheda() takes it as an
  // argument.
  MaskEdBox28 = CasellaTestata(page, "MaskEdBox28", 0);
  MaskEdBox28->NumberWidth = 6;
  MaskEdBox28->setProperty("Format", QStringLiteral("######"));
  const SchedaTestata t = TestataScheda(page, MaskEdBox28, 10);
  QVBoxLayout* v = t.v;
  QGridLayout* fields = t.campi;
  MaskEdBox47 = CasellaTestata(page, "MaskEdBox47", 8, QStringLiteral("##-##-##"));
  MaskEdBox35 = CasellaTestata(page, "MaskEdBox35", 10);
  Text10 = new TextBox(page, QStringLiteral("Text10"));
  Text2 = new TextBox(page, QStringLiteral("Text2"));
  // The cause's code and description take no typing; the cause is changed through Command10, and
  // the boxes show what datMov holds.
  for (TextBox* x : {Text10, Text2}) x->SetLocked(true);
  // The 5 fits the one row left free here between the cause (4) and the marks (6).
  RigaPagamento(page, fields, 5);
  CheckMF = new CheckBox(QStringLiteral("Movimento Fiscale"), page, QStringLiteral("CheckMF"));
  CheckMF->hide();
  CheckMF->setEnabled(false);
  MaskEdBox47->SetDataSource(datMov, QStringLiteral("DATAREG"));
  Text10->SetDataSource(datMov, QStringLiteral("CODICE_CAUS"));
  Text2->SetDataSource(datMov, QStringLiteral("DESC_CAUS"));
  const auto label = [&](const char* name, const char* caption) { return EtichettaDi(page, name, caption); };
  Command10 = new QPushButton(QStringLiteral("..."), page);
  Command10->setObjectName(QStringLiteral("Command10"));
  Command10->setToolTip(QStringLiteral("Causale di Magazzino"));
  fields->addWidget(label("Label47", "Data Reg."), 2, 0);
  fields->addWidget(MaskEdBox47, 2, 1);
  // Kept as a member because its caption is read later: EvasContoLav() quotes it in the message
  // about a missing party or reference.
  Label6 = label("Label6", "N° Documento");
  fields->addWidget(Label6, 3, 0);
  fields->addWidget(MaskEdBox35, 3, 1);
  fields->addWidget(label("Label3", "Causale"), 4, 0);
  auto* caus = new QHBoxLayout;
  // Stretches 1 and 4 share the width left by the button: of 500 pixels the code gets about 100
  // and the description 400.
  caus->addWidget(Text10, 1);
  caus->addWidget(Text2, 4);
  caus->addWidget(Command10);
  fields->addLayout(caus, 4, 1);
  auto* marks = new QHBoxLayout;
  marks->addWidget(CheckEvs);
  marks->addWidget(CheckMF);
  fields->addLayout(marks, 6, 1);
  // Only the accompanying invoices have a registration date; movements a reference.
  MaskEdBox47->hide();
  // The "Data Reg." label has no member, so it is fetched from its cell. Row and column must
  // follow the addWidget() above: for an empty cell itemAtPosition() returns null and this line
  // would crash. A row whose widgets are all hidden takes no height, so the gap closes.
  fields->itemAtPosition(2, 0)->widget()->hide();
  Label6->hide();
  MaskEdBox35->hide();

  // Frame1 must exist before the two buttons below take it as their parent.
  BloccoParte(page);
  Command2 = new QPushButton(QStringLiteral("C"), Frame1);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setToolTip(QStringLiteral("Inserisce Cliente (F3)"));
  Command3 = new QPushButton(QStringLiteral("F"), Frame1);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setToolTip(QStringLiteral("Inserisce Fornitore (Shift-F3)"));
  // The non-conformity window is not built yet (Command1 stays disabled).
  DisponiParte({Command2, Command3}, "Label5", t.testa);

  // The warehouse grid's eighteen columns (ColonneRighe::Magazzino()).
  const QVector<GridColumn> cols = ColonneRigheDocumento({{"Q.tà", "QUANTITA", 900, "#,###.#0"}}, "Listino", {});
  // Column 13 is the one ColonnaIva() returns; if the columns are reordered, both numbers must
  // change together.
  RigheEdTotali(v, new GrigliaDocumento(page), cols, {}, {13}, QStringLiteral("##0.0"),
                {QStringLiteral("Label15"), QStringLiteral("Label16"), QStringLiteral("Label17"), QStringLiteral("Label18"), QStringLiteral("Label19")});
  // Must stay after the calls that build the card, since check2 comes from the base and has to
  // exist by now.
  check2->hide();
}

// Usable only once buildCard() has run, as the pointers are not set before. The registration date
// and the reference are listed even while hidden, whereas the locked cause boxes are left out.
QList<QWidget*> frmPrdMov::CampiTestata() const { return {MaskEdBox28, MaskEdBox29, MaskEdBox1, MaskEdBox47, MaskEdBox35, MaskEdBox201}; }

