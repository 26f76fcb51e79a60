// The picking-list window: its form and the table of its tools, the opener, the list
// with its searches, the card's states and the hooks of the document-window base.
#include "joborders/windows/frmVarieLista/frmVarieLista.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/AperturaIntera.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdNumerazione.h"
#include "core/windows/principale/Principale.h"
#include "joborders/engine/MdComm.h"
#include "joborders/windows/ElencoCommesse.h"
#include "joborders/windows/MdStampeCommFinestre.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmSqlComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "stock/windows/EditorCella.h"
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// The window's key in CollForm. ElabListaPrel refuses to open a second window while it is there,
// and the menu action reads it to learn whether the opening held.
const QString kChiave = QStringLiteral("Tremiladue");
// Twips in a pixel at 96 dpi. The division is between integers, so the window's 14500 x 9000 twips
// become 966 x 600 pixels.
constexpr int kTwips = 15;
constexpr const char* kPrc = "ActiveBarPrc";
constexpr const char* kPP = "ActiveBarPP";

// The menu tool "Liste Prelievo" of a band and of the buttons' bar, greyed or given back.
void StrumentoMenu(MainFrame* main, bool enabled) {
  // Does nothing without a main window or its bar. A band that lacks the tool is skipped in the
  // loop, so one menu without the entry does not stop the other.
  if (!main || !main->MainBar()) return;
  for (const char* band : {"Produzione", "zToolbar1"})
    if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), QStringLiteral("Liste Prelievo"))) t->SetEnabled(enabled);
}
}  // namespace

// ---- The form -----------------------------------------------------------------------

const std::vector<StrumentoDocumento>& frmVarieLista::Strumenti() const {
  using K = Tool::Kind;
  const auto A = [](auto f) { return AzioneDi<frmVarieLista>(f); };
  // Built once and handed out by reference. For ActiveBarPrc the second value is the id
  // StatoStrumento decides on (0 to 4 write, 7 prints, 8 leaves, 9 and 10 are the years), so
  // renumbering a tool means changing that method too. The names are lookup keys as well:
  // strumento() finds "UM", "Anno" or "Note" by them.
  static const std::vector<StrumentoDocumento> t{
      // The main bar: the first five write into the card's list.
      {"ActiveBarPrc", 0, "Crea", "", K::Button, "", 0, A([](frmVarieLista& w) { w.Crea(); })},
      {"ActiveBarPrc", 1, "Cancella", "", K::Button, "", 0, A([](frmVarieLista& w) { w.Cancella(); })},
      {"ActiveBarPrc", 2, "Spazio", "Inserisce riga di spazio ...", K::Button, "", 0, A([](frmVarieLista& w) { w.SpazioLista(); })},
      {"ActiveBarPrc", 3, "Evasione", "Ordina/Impegna materiali (ancora da ...)", K::Button, "", 0,
       A([](frmVarieLista& w) { w.EvasLista(); })},
      {"ActiveBarPrc", 4, "Calcola", "Calcola Totali Lista Prelievo ...", K::Button, "", 0, A([](frmVarieLista& w) { w.CalcolaDoc(); })},
      {"ActiveBarPrc", 5, "Duplica", "Duplica Lista Prelievo", K::Button, "", 0, A([](frmVarieLista& w) { w.Duplica(); })},
      {"ActiveBarPrc", 6, "Ricerca", "Condizioni di Ricerca", K::Button, "", 0, A([](frmVarieLista& w) { w.Sekk(); })},
      {"ActiveBarPrc", 7, "Stampa", "", K::Button, "", 0, A([](frmVarieLista& w) { w.Stampa(); })},
      {"ActiveBarPrc", 8, "Uscita", "", K::Button, "", 0, A([](frmVarieLista& w) { w.Uscita(); })},
      {"ActiveBarPrc", 9, "Anno", "Anno di riferimento", K::Combo, "", 0, nullptr},
      {"ActiveBarPrc", 10, "Anno Dest.", "Anno di destinazione (per duplicaz.)", K::Combo, "", 0, nullptr},
      // The row tools; the work tickets of a row have no window yet.
      {"ActiveBarPP", 0, "Dati Lav.", "", K::Button, "", 0, A([](frmVarieLista& w) { w.DatiLav(); })},
      {"ActiveBarPP", 1, "Bolle Lav.", "", K::Button, "", 0, nullptr},
      {"ActiveBarPP", 2, "Note", "", K::Button, "", 0, A([](frmVarieLista& w) { w.Note(); })},
      {"ActiveBarPP", 3, "Canc. Note", "Cancella Note", K::Button, "", 0, A([](frmVarieLista& w) { w.CancNote(); })},
      {"ActiveBarPP", 4, "UM", "Unità Misura", K::Combo, "", 0, nullptr},
      {"ActiveBarPP", 5, "Deposito", "", K::Combo, "", 0, nullptr},
      {"ActiveBarPP", 6, "Dettaglio Riga", "", K::Button, "", 0, A([](frmVarieLista& w) { w.DettaglioLista(); })},
      {"ActiveBarPP", 7, "Inverti", "Annulla flag di stampa (su record)", K::Button, "", 0, A([](frmVarieLista& w) { w.Inverti(); })},
  };
  return t;
}

// The order matters: Costruisci gives the two pages, buildList and buildCard fill them, and the
// connections come after, as they need the widgets to exist. The last call puts the tools in the
// state of the list, tab 0.
frmVarieLista::frmVarieLista(QWidget* parent) : FinestraDocumento(parent) {
  QWidget *list = nullptr, *card = nullptr;
  Costruisci(QStringLiteral("frmVarieLista"), list, card);
  resize(14500 / kTwips, 9000 / kTwips);
  buildList(list);
  buildCard(card);
  Collega();
  connect(barPrc, &ActiveBar::ComboSelChange, this, &frmVarieLista::ActiveBarPrc_ComboSelChange);
  // "UM" is the list's; "Deposito" the base's.
  connect(barPP, &ActiveBar::ComboSelChange, this, &frmVarieLista::ActiveBarPP_ComboSelChange);
  // clicked and activated answer the user and not setChecked or setCurrentIndex, so filling the
  // type combo in Form_Initialize does not reopen the rows.
  connect(Order1, &QRadioButton::clicked, this, [this] { ElabVis(); });
  connect(Order2, &QRadioButton::clicked, this, [this] { ElabVis(); });
  connect(ComboTipo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ElabVis(); });
  connect(CommandDoc, &QPushButton::clicked, this, [this] { AttivaDocumento(); });
  StrumentiPerScheda(0);
}

// The link to the job-order window is cut first: its handler calls Segui on this window, which
// must not happen while it is being taken down. Disconnecting a link that was never made does no
// harm.
frmVarieLista::~frmVarieLista() {
  QObject::disconnect(Seguito);
  unload();
}

void frmVarieLista::buildList(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  MaskEdBox19 = ::Casella(page, QStringLiteral("MaskEdBox19"), QStringLiteral("#######"));
  MaskEdBox3 = ::Casella(page, QStringLiteral("MaskEdBox3"), Lettere(50));
  MaskEdBox11 = ::Casella(page, QStringLiteral("MaskEdBox11"), Lettere(50));
  MaskEdBox40 = ::Casella(page, QStringLiteral("MaskEdBox40"), Lettere(50));
  // Pairs each search box with the column it searches. eventFilter repeats the same pairs for the
  // typed searches, so a change to one must be made in the other.
  ListaDocumenti(v, ColonneCommesse(4500, 4000),
                 {{MaskEdBox19, "NUMERO"}, {MaskEdBox40, "CODDES"}, {MaskEdBox3, "DESCRIZIONE"}, {MaskEdBox11, "NOMIN_CF"}});
  // The searches follow the keys typed into their boxes.
  for (MaskEdBox* b : {MaskEdBox19, MaskEdBox3, MaskEdBox11, MaskEdBox40}) b->installEventFilter(this);
}

namespace {
// The cells of the rows grid: the base's editor; a description longer than its 50
// characters beeps as it is typed.
class CelleLista : public EditorCella {
 public:
  explicit CelleLista(DataGrid* grid) : EditorCella(grid, {}, {}, {}, {}) {}
  // Only the description column is touched, and only when the base's editor is a line edit; the
  // other cells get that editor as it is.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QWidget* e = EditorCella::createEditor(parent, o, i);
    if (auto* l = qobject_cast<QLineEdit*>(e); l && i.column() == listaprel::cDescrizione)
      QObject::connect(l, &QLineEdit::textEdited, l, [](const QString& t) {
        // textEdited fires for typing and not for text set by code. The 50th character is silent;
        // the 51st beeps, and so does each later edit while the text is still too long. Nothing is
        // cut here.
        if (t.size() > 50) QApplication::beep();
      });
    return e;
  }
};
}  // namespace

// Three parts from top to bottom: the head fields, the rows grid, the foot with the document's
// path. The object names do not follow the members: Compilatore is "MaskEdBox1" and RespProduzione
// "MaskEdBox4", while "MaskEdBox3" is a search box of the list.
void frmVarieLista::buildCard(QWidget* page) {
  auto* cv = new QVBoxLayout(page);
  cv->setContentsMargins(2, 2, 2, 2);
  auto* head = new QGridLayout;
  CheckLav = new CheckBox(QStringLiteral("Lavorata"), page, QStringLiteral("CheckLav"));
  CheckLav->setToolTip(QStringLiteral("(da attivare se tutta la lista è lavorata ...)"));
  CheckOrd = new CheckBox(QStringLiteral("Ordinata"), page, QStringLiteral("CheckOrd"));
  CheckOrd->setToolTip(QStringLiteral("(da attivare se tutta la lista è ordinata ...)"));
  Compilatore = ::Casella(page, QStringLiteral("MaskEdBox1"), Lettere(30));
  DataCompilatore = ::Casella(page, QStringLiteral("MaskEdBox2"), QStringLiteral("##-##-##"));
  RespProduzione = ::Casella(page, QStringLiteral("MaskEdBox4"), Lettere(30));
  DataProduzione = ::Casella(page, QStringLiteral("MaskEdBox5"), QStringLiteral("##-##-##"));
  head->addWidget(CheckLav, 0, 0);
  head->addWidget(CheckOrd, 1, 0);
  head->addWidget(EtichettaDi(page, "Label1", "Compilatore"), 0, 1);
  head->addWidget(Compilatore, 0, 2);
  head->addWidget(EtichettaDi(page, "Label2", "Data"), 0, 3);
  head->addWidget(DataCompilatore, 0, 4);
  head->addWidget(EtichettaDi(page, "Label3", "Resp. Produzione"), 1, 1);
  head->addWidget(RespProduzione, 1, 2);
  head->addWidget(EtichettaDi(page, "Label4", "Data"), 1, 3);
  head->addWidget(DataProduzione, 1, 4);
  ComboTipo = new QComboBox(page);
  ComboTipo->setObjectName(QStringLiteral("Combo1"));
  ComboTipo->setToolTip(QStringLiteral("Tipologie Liste Prelievo"));
  ComboStati = new QComboBox(page);
  ComboStati->setObjectName(QStringLiteral("Combo2"));
  ComboStati->setToolTip(QStringLiteral("Stati Lavorazione"));
  Order1 = new QRadioButton(QStringLiteral("Ordine 1"), page);
  Order1->setObjectName(QStringLiteral("Order1"));
  Order1->setToolTip(QStringLiteral("Ordinamento naturale"));
  // Natural order is the starting choice; RigheDi asks only whether Order2 is checked.
  Order1->setChecked(true);
  Order2 = new QRadioButton(QStringLiteral("Ordine 2"), page);
  Order2->setObjectName(QStringLiteral("Order2"));
  Order2->setToolTip(QStringLiteral("Ordinamento per posizione"));
  Immagine = new QLabel(page);
  Immagine->setObjectName(QStringLiteral("Image1"));
  head->addWidget(Order1, 0, 5);
  head->addWidget(Order2, 1, 5);
  head->addWidget(ComboTipo, 0, 6);
  head->addWidget(ComboStati, 1, 6);
  head->addWidget(Immagine, 0, 7, 2, 1);
  head->setColumnStretch(2, 1);
  cv->addLayout(head);
  const struct {
    QWidget* w;
    const char* field;
  } bound[] = {{CheckLav, "LAVORATO"},        {CheckOrd, "ORDINATO"},       {Compilatore, "RESPUFFTEC"},
               {DataCompilatore, "DATARUF"}, {RespProduzione, "RESPPROD"}, {DataProduzione, "DATARP"}};
  // The head fields are bound to datMov, the control the list's searches also reopen, so they show
  // its current record. A widget that is no BoundControl would be passed over in silence and stay
  // empty.
  for (const auto& b : bound)
    if (auto* bc = dynamic_cast<BoundControl*>(b.w)) bc->SetDataSource(datMov, QLatin1String(b.field));

  // Makes a right-aligned column with a numeric format. The caption goes through fromUtf8 because
  // one of them, "Q.tà", is not plain ASCII; the field names are.
  const auto numero = [](const char* cap, const char* f, int w) {
    GridColumn c = GridColumn::Of(QString::fromUtf8(cap), QLatin1String(f), w);
    c.NumberFormat = QStringLiteral("#,###.#0");
    c.Alignment = dbgRight;
    return c;
  };
  // CelleLista recognises the description by its position, listaprel::cDescrizione, so columns
  // cannot be moved or inserted here without bringing that constant into line.
  RigheSenzaTotali(cv, new GrigliaDocumento(page),
                   {GridColumn::Of(QStringLiteral("Tavola-Disegno"), QStringLiteral("CODICE1"), 1500),
                    GridColumn::Of(QStringLiteral("Posiz."), QStringLiteral("POSIZIONE"), 500),
                    GridColumn::Of(QStringLiteral("N° Pz."), QStringLiteral("PEZZI"), 700),
                    GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 1600),
                    GridColumn::Of(QStringLiteral("Denominazione"), QStringLiteral("DESCRIZION"), 3500),
                    numero("A x", "AX", 800), numero("B x", "BX", 800), numero("C x", "CX", 800),
                    numero("Q.tà", "QUANTITA", 900), GridColumn::Of(QStringLiteral("U.M."), QStringLiteral("UNITA_MIS1"), 500),
                    numero("Totale Unit.", "PREZZ_ACQU", 1000), GridColumn::Of(QStringLiteral("Totale"), QStringLiteral("PREZZ_VEND"), 1100)},
                   nullptr);
  // Has to come after RigheSenzaTotali, which is handed the new grid; the delegate set here is the
  // one that adds the beep.
  gridMovv->setItemDelegate(new CelleLista(gridMovv));
  // The quantity is what the measures give.
  datMovv->setToolTip(QStringLiteral("( A x B x C x Peso Sp. = Q.tà )"));
  auto* foot = new QHBoxLayout;
  LabelRete = new QLabel(page);
  LabelRete->setObjectName(QStringLiteral("Label10"));
  LabelPath = new QLabel(page);
  LabelPath->setObjectName(QStringLiteral("Label11"));
  LabelPath->setToolTip(QStringLiteral("Percorso del file ... (Tavola-Disegno)"));
  CommandDoc = new QPushButton(QStringLiteral("..."), page);
  CommandDoc->setObjectName(QStringLiteral("Command1"));
  CommandDoc->setToolTip(QStringLiteral("Attiva documento"));
  foot->addWidget(CommandDoc);
  foot->addWidget(LabelRete);
  foot->addWidget(LabelPath, 1);
  cv->addLayout(foot);
}

// The fields OnOff opens or closes for editing. The type combo and the order buttons are not among
// them: they only choose which rows show and in what order, so they stay usable on a read-only
// card.
QList<QWidget*> frmVarieLista::CampiTestata() const {
  return {CheckLav, CheckOrd, Compilatore, DataCompilatore, RespProduzione, DataProduzione};
}

// ---- Set-up ---------------------------------------------------------------------

bool frmVarieLista::Form_Initialize() {
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  return s.run([&] {
           DizionForm(2, objectName(), this, QString());
           Tool* um = strumento(kPP, "UM");
           um->Clear();
           for (const char* u : {"mm", "cm", "dm"}) um->AddItem(QLatin1String(u));
           DizionCmbBx(157, 2, um, false);
           for (MaskEdBox* b : {MaskEdBox3, MaskEdBox11, MaskEdBox40}) InsTextTTT(MaskEdBox19->toolTip(), b);
           Tool* anno = strumento(kPrc, "Anno");
           if (!AnniCommesse(barPrc->Bands(QStringLiteral("Principale")))) {
             MsgBox(DizionMsg(411), vbInformation, kMorvo);
             return -1;
           }
           {
             // Filling the combo must not pass for a choice of year: the blocker keeps the change
             // from reaching ActiveBarPrc_ComboSelChange. The first year is taken when none is
             // selected.
             QSignalBlocker quiet(barPrc);
             ActBarAnn(*barPrc, QStringLiteral("Principale"), QStringLiteral("Anno"), ListAnniTb);
             if (anno->ListIndex() < 0) anno->SetListIndex(0);
           }
           // The year is kept as its last two characters: "2024" gives "24".
           TBAnn = anno->Text().right(2);
           // the types: an empty first item only when there are types
           ComboTipo->clear();
           // Each type goes in with its description as text and its code as item data; one without
           // a description is left out. The blank first item is what lets TipoScelto read position
           // 0 as "no type".
           auto cn = Catalogo::Commesse().connessione();
           const CondizioneSql q = listaprel::Tipi();
           const db::Result r = cn->execute(q.sql, q.params);
           if (r.rows() > 0) ComboTipo->addItem(QString());
           for (int i = 0; i < r.rows(); ++i)
             if (!r.isNull(i, 1)) ComboTipo->addItem(r.text(i, 1), r.value(i, 0));
           MaskEdBox19->setFocus();
           return 0;
         }) == 0;
}

void frmVarieLista::Form_Load() { GestDepp(barPP); }

// ---- The opener ------------------------------------------------------------------

void ElabListaPrel(frmVarieLista* finestra, MainFrame* main, QWidget* chiamante, const QString& anno, const QString& banda,
                   const QString& filtro) {
  // A guarded pointer, because the window can be destroyed while the opening is under way; it then
  // turns null, which is why w is tested again after each ApriDBAdo.
  QPointer<frmVarieLista> w = finestra;
  ErrSection s(QStringLiteral("Sect. ElabListaPrel()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // One window at a time: a second opening raises an error here, and the new window, not the one
    // already open, is closed at the end of the function.
    if (CollForm.Contains(kChiave))
      throw MorvoError(457, QStringLiteral("ElabListaPrel"), QStringLiteral("This key is already associated with an element of this collection"));
    w->DelTipo(QStringLiteral("Liste Prelievo ..."), kChiave, 3002);
    w->setWindowTitle(DizionMsg(796));
    // The main window, the caller and the filter are stored before the set-up, so that the steps
    // below find them in place.
    w->MainWin = main;
    w->Chiamante = chiamante;
    w->Filtro = filtro;
    QString none;
    GestNumDecD(w->gridMovv, none);
    if (!w->Form_Initialize()) return -1;
    w->Form_Load();
    // The caller's year replaces the one Form_Initialize picked: "2023" sets TBAnn to "23".
    // Signals are blocked because the list is opened just below, and a change of year would open
    // it too.
    if (!anno.isEmpty()) {
      QSignalBlocker quiet(w->barPrc);
      w->barPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("Anno"))->SetText(anno);
      w->TBAnn = anno.right(2);
    }
    // Taken only now that TBAnn is final; asked earlier, it could not take account of the caller's
    // year.
    const listaprel::Tabelle t = w->Tabelle();
    w->StrAdo0 = listaprel::ColonneElenco(CampiGrid(w->GridMov));
    CondizioneSql where;
    // An empty filter is passed through the same call. One that CondizioneFiltro refuses stops the
    // opening with error 223 rather than showing a list the caller did not ask for.
    if (!listaprel::CondizioneFiltro(filtro, where)) throw MorvoError(223, QStringLiteral("ElabListaPrel"), DizionMsg(223));
    w->SqlFAD0 = listaprel::Elenco(w->StrAdo0, t, where, CnfAccesso);
    QString path = Catalogo::Commesse().percorso(), sql = w->SqlFAD0.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(w, w->DatMov(), path, sql, cn, rs, w->SqlFAD0.params) != 0 || !w) return -1;
    w->DatMov()->SetConnectionString(cn->info());
    w->DatMov()->SetRecordSource(w->SqlFAD0.sql, w->SqlFAD0.params);
    // The rows' control starts on this query; the rows of a job order are read later, when its
    // card is shown or ElabVis reopens them.
    const CondizioneSql vuote = listaprel::RigheVuote(t);
    QString rsql = vuote.sql;
    std::shared_ptr<db::Recordset> rr;
    if (ApriDBAdo(w, w->DatMovv(), path, rsql, cn, rr) != 0 || !w) return -1;
    w->DatMovv()->SetConnectionString(cn->info());
    // Unless CnfFastExe is set the list starts from its last record. The count is tested first
    // because an empty recordset has no record to move to.
    if (!CnfFastExe && rs && rs->RecordCount() > 0) rs->MoveLast();
    if (w->Vista()) {
      // the job-order window's current job order, read-only
      w->SSTab1->setTabVisible(0, false);
      for (QWidget* x : QList<QWidget*>{w->CommandDoc, w->ComboTipo, w->ComboStati}) x->hide();
      // Each move in the job-order window brings its current number to Segui. With w as context Qt
      // drops the link when this window dies; Seguito is kept so that it can also be cut earlier,
      // on closing. The handler reads the number only from an open recordset standing on a record,
      // so an empty list or a move past the end changes nothing.
      if (auto* comm = qobject_cast<frmComm*>(chiamante))
        w->Seguito = QObject::connect(comm->DatMovCtl, &DataControl::MoveComplete, w, [w, comm](int) {
          if (!w || !comm->DatMovCtl->Recordset()) return;
          const auto& h = comm->DatMovCtl->Recordset();
          if (h->IsOpen() && !h->Eof() && !h->Bof() && h->RecordCount() > 0) w->Segui(long(h->Value(QStringLiteral("NUMERO_DOC")).toLongLong()));
        });
      // With the list's tab hidden, the card is the only page this use shows.
      w->SSTab1->SetTab(1);
    }
    if (VisFinest(main, w, 1000, QStringLiteral("Icon15.jpg")) != 0) return -1;
    AperturaIntera(main, w, QSize(14500 / kTwips, 9000 / kTwips));
    // The band's name only says whether to grey the entry: StrumentoMenu always treats both places
    // where it appears. StrumentiMenu names the same two for the base.
    if (main && !banda.isEmpty()) StrumentoMenu(main, false);
    // Set again at the end because the window may by now stand on the card and no longer on the
    // list the constructor assumed.
    w->StrumentiPerScheda(w->SchedaAperta() ? 1 : 0);
    return 0;
  });
  // A window whose opening failed goes with its key: the menu entry stays usable.
  if (r != 0 && w) {
    // close() may already destroy the window, so w is tested again before it is unloaded.
    w->close();
    if (w) UnloadForm(w);
  }
}

// Sets the two ways in. The menu opens the window with no caller, year or filter; the job-order
// window passes itself, its own year and a filter, and so gets the card that follows it.
void RegistraListePrelievo() {
  Principale::RegistraAzione(QStringLiteral("Liste Prelievo"), [](Principale* main, Tool*, const QString&) {
    if (!VerifUT(5)) return -1;
    ElabListaPrel(new frmVarieLista(), main, nullptr, QString(), QStringLiteral("Produzione"), QString());
    // ElabListaPrel returns nothing, so the outcome is read from the collection: a failed opening
    // leaves no key there and gives -1.
    return CollForm.Contains(kChiave) ? 0 : -1;
  });
  frmComm::ApreListePrelievo = [](frmComm* comm, const QString& filter) {
    MainFrame* main = comm->MainWin ? comm->MainWin : Zero();
    // The job-order window's year goes along, so that both windows look at the same one.
    const QString anno = comm->ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno"))->Text();
    ElabListaPrel(new frmVarieLista(), main, comm, anno, QStringLiteral("Produzione"), filter);
  };
}

// ---- The list --------------------------------------------------------------------

void frmVarieLista::reopenList(const CondizioneSql& q) {
  corrente_ = q;
  ApriElenco();
}

// While a record is locked, reads go through the connection that holds the lock. Otherwise one
// connection is opened at the first request and kept, which is why a const method has to write to
// cn_.
std::shared_ptr<db::Connection> frmVarieLista::Connessione() const {
  if (lock_ && lockConn_) return lockConn_;
  auto* self = const_cast<frmVarieLista*>(this);
  if (!self->cn_) self->cn_ = Catalogo::Commesse().connessione();
  return cn_;
}

void frmVarieLista::ActiveBarPrc_ComboSelChange(Tool* tool) {
  // Ignores the other combo of the bar, "Anno Dest.", which only serves a copy, and a change that
  // comes before the list has been opened.
  if (tool->Name() != QLatin1String("Anno") || tool->ListIndex() < 0 || !datMov->Recordset()) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ComboSelChange()"));
  s.run([&] {
    // TBAnn must change before Tabelle() is asked again. The new list is built with an empty
    // condition, so a search or filter in force is dropped, and the rows go back to their starting
    // query instead of keeping those of the year just left.
    TBAnn = tool->Text().right(2);
    SqlFAD0 = listaprel::Elenco(StrAdo0, Tabelle(), {}, CnfAccesso);
    reopenList(SqlFAD0);
    const CondizioneSql r = listaprel::RigheVuote(Tabelle());
    datMovv->SetRecordSource(r.sql, r.params);
    datMovv->Refresh();
    if (MaskEdBox19->isEnabled()) MaskEdBox19->setFocus();
    return 0;
  });
}

void frmVarieLista::VerSql(MaskEdBox* box, const QString& column) {
  // No search while the card is open, a record is locked or the window is busy: reopening the list
  // would take the current record from under them.
  if (SchedaAperta() || lock_ || occupata_) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    // SqlFAD0 is left alone, so it still holds the list without this search.
    reopenList(listaprel::Elenco(StrAdo0, Tabelle(), commesse::Inizia(column, box->text()), CnfAccesso));
    return 0;
  });
}

void frmVarieLista::Sekk() {
  if (SchedaAperta()) return;
  QPointer<frmSqlComm> dlg = new frmSqlComm(this);
  CondizioneSql cond;
  bool perConsegna = false;
  // Anything but 0 from the dialog leaves the list as it was.
  if (ApriSqlComm(dlg, this, Tabelle().lavori, false, QString(), cond, perConsegna) != 0) return;
  ErrSection s(QStringLiteral("Sect. Sekk()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    reopenList(commesse::Elenco(StrAdo0, Tabelle().testa, cond, CnfAccesso, false, commesse::OrdineRicerca(perConsegna, CnfAccesso, StileData)));
    // The bookmark belonged to the list just replaced, so it is dropped and the new one starts
    // from its first record, if it has any.
    bookmark_ = {};
    if (Testa() && Testa()->RecordCount() > 0) Testa()->MoveFirst();
    return 0;
  });
  activateWindow();
}

void frmVarieLista::Stampa() {
  // Collects what is on screen: list or card, year, job order, type and row order. The type and
  // order are the values RigheDi uses, so the print can match the rows shown.
  FinestraStampaLista f;
  f.finestra = this;
  f.elenco = datMov;
  f.scheda = SchedaAperta();
  f.annoSfx = TBAnn;
  f.numeroDoc = NumeroDocCorrente();
  f.tipoLista = TipoScelto();
  f.ordine2 = Order2->isChecked();
  ElabStmp(f);
}

// ---- The card: the base's hooks ------------------------------------------------------

CondizioneSql frmVarieLista::SchedaDi(qlonglong key) const { return listaprel::Record(Tabelle(), long(key)); }

// The type and the order are read from the controls at each call, so ElabVis has only to reopen
// the rows for a new choice to count. A type of 0 stands for none chosen.
CondizioneSql frmVarieLista::RigheDi(qlonglong key) const {
  return listaprel::Righe(Tabelle(), long(key), TipoScelto(), Order2->isChecked());
}

// Opened from the job-order window the card only shows: that window may hold the job order.
bool frmVarieLista::LeggePrima() const { return Vista() || FinestraDocumento::LeggePrima(); }

// The variants are no part of a picking list. Shown for the job-order window it has no
// list to go back to: Esc closes it, F4 and F5 do nothing.
bool frmVarieLista::TastoDellaFinestra(QKeyEvent* e) {
  const int k = e->key();
  if (Vista() && k == Qt::Key_Escape) {
    // Closing is queued until this key event is over; done at once, it could destroy the window
    // while its own handler is still running.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    return true;
  }
  // True means the key is used up here. F9 is stopped on any open card, F4 and F5 only on one
  // opened from the job-order window; on the list all three go on to the base.
  return SchedaAperta() && (k == Qt::Key_F9 || (Vista() && (k == Qt::Key_F4 || k == Qt::Key_F5)));
}

QVector<QPair<QString, QString>> frmVarieLista::StrumentiMenu() const {
  return {{QStringLiteral("Produzione"), QStringLiteral("Liste Prelievo")}, {QStringLiteral("zToolbar1"), QStringLiteral("Liste Prelievo")}};
}

int frmVarieLista::Ferma(const QString& t) const { return t == QLatin1String("Spazio") || t == QLatin1String("Evasione") ? 1 : 0; }

bool frmVarieLista::DopoStrumento(Tool* t) const {
  return StrumentoAttivo(QString::fromLatin1(kPrc), t->Name()) && StatoStrumento(t->Id(), SchedaAperta() ? 1 : 0, true);
}

// The tests run in order, and the first that applies decides. On an editable card id 3 is on while
// 5 and 8 are off; on a read-only one only 7 stays on. Opened from the job-order window, 7 and 8
// are on whatever the tab. On the list with a copy pending, 9 gives way to 10 while 5, 6 and 8
// stay on.
bool frmVarieLista::StatoStrumento(int id, int tab, bool on) const {
  (void)on;
  if (id == 7) return true;  // "Stampa", of the list and of the card
  if (Vista()) return id == 8;
  // On the card the tools that write, while it is editable.
  if (tab == 1) return id <= 4 && Modifica();
  // On the list: a copy's destination year replaces the year while it is chosen.
  if (id == 9) return !dupPending_;
  if (id == 10) return dupPending_;
  return id == 5 || id == 6 || id == 8;
}

void frmVarieLista::StrumentiAltriPerScheda(int tab) {
  const bool card = tab == 1;
  // a copy started and not finished is abandoned with the tab
  if (card) dupPending_ = false;
  strumento(kPrc, "Anno Dest.")->SetVisible(dupPending_);
  Immagine->setVisible(card);
  // These choose the rows of an open card, so they are hidden on the list, and also when the card
  // follows the job-order window.
  for (QWidget* w : QList<QWidget*>{Order1, Order2, ComboTipo, ComboStati}) w->setVisible(card && !Vista());
  barPrc->RecalcLayout();
}

// enabled goes in as the caller's wish and comes out as what was granted: it can be lowered to
// false here but never raised. With no current record nothing is touched.
void frmVarieLista::OnOff(bool& enabled) {
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!SuRiga(h)) return 0;
    // shown for the job-order window, or a done job order: read-only
    if (Vista() || h->Value(QStringLiteral("RUNDOC")).toInt() != 0) enabled = false;
    // The lock for editing; the job order read again under it brings the rows another
    // workstation saved while this card showed them. Refused: the card stays read-only.
    if (enabled && !BloccaPerModifica()) {
      // Leaves before any field is opened: editing must not start without the lock.
      enabled = false;
      return 0;
    }
    DidascaliaScheda(enabled, false);
    for (QWidget* w : CampiTestata()) w->setEnabled(enabled);
    abilitaRighe(enabled);
    StrumentiPerScheda(SchedaAperta() ? 1 : 0);
    return 0;
  });
}

void frmVarieLista::abilitaRighe(bool on) {
  // The base goes first, since the lines below then override what it set for these row tools.
  FinestraDocumento::abilitaRighe(on);
  // The row windows open read-only on a card that is.
  const bool card = SchedaAperta();
  for (const char* t : {"Dati Lav.", "Dettaglio Riga"}) strumento(kPP, t)->SetEnabled(card);
  strumento(kPP, "Note")->SetEnabled(card && !Vista());
}

void frmVarieLista::AbilitaDeposito(bool on) { GestDeppOnOff(barPP, Testa(), Righe(), on && !Vista()); }

// Returned by reference, hence the static built on first use. Grid columns count from 0, so -1
// matches none of them.
const ColonneRighe& frmVarieLista::Colonne() const {
  // No column of the document rows' rules: the list's engine writes its cells.
  static const ColonneRighe nessuna = [] {
    ColonneRighe c;
    c.codPadre = c.codice = c.descrizione = c.um = c.quantita = c.prezzo = c.percentuale = c.sconto2 = c.sconto3 = c.fattore = -1;
    c.unitario = c.totale = c.iva = c.ivato = c.aliqcod = c.numero = c.percInd = c.primaNumerica = c.ultimaNumerica = -1;
    return c;
  }();
  return nessuna;
}

// Only the two dates are checked, and an empty one is accepted. The comparison comes first because
// it is what makes the cast to MaskEdBox valid.
bool frmVarieLista::VerificaCampo(QWidget* field) {
  if (field != DataCompilatore && field != DataProduzione) return true;
  auto* d = static_cast<MaskEdBox*>(field);
  return d->text().trimmed().isEmpty() || VrfData(*d, false, 0, 0);
}

// A disabled grid cannot take the focus, so on such a card it stays where it is.
void frmVarieLista::SchedaMostrata(bool) {
  if (gridMovv->isEnabled()) gridMovv->setFocus();
}

// Reads the rows again after a new type or order. Does nothing on the list or when there is no job
// order number.
void frmVarieLista::ElabVis() {
  if (!SchedaAperta() || NumeroDocCorrente() == 0) return;
  ErrSection s(QStringLiteral("Sect. ElabVis()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    ApriRighe();
    return 0;
  });
}

int frmVarieLista::TipoScelto() const {
  // Position 0 is the blank item and -1 an empty combo; both give 0, no type, without a query.
  if (ComboTipo->currentIndex() <= 0 || ComboTipo->currentText().trimmed().isEmpty()) return 0;
  // the description looked up as a value, whatever apostrophe it has
  return listaprel::CodiceTipo(*Connessione(), ComboTipo->currentText());
}

void frmVarieLista::Segui(long numeroDoc) {
  // The same number again is ignored, so a move that ends on the job order already shown does not
  // reload the card.
  if (!Vista() || numeroDoc == NumeroScheda()) return;
  ErrSection s(QStringLiteral("Sect. Segui()"));
  s.run([&] {
    // The list is narrowed to that one job order before it is opened on it; ElabVis then reads the
    // rows.
    corrente_ = listaprel::Elenco(StrAdo0, Tabelle(), listaprel::DelDocumento(numeroDoc), false);
    ApriElenco(numeroDoc);
    ElabVis();
    return 0;
  });
}

bool frmVarieLista::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (box && (box == MaskEdBox19 || box == MaskEdBox3 || box == MaskEdBox11 || box == MaskEdBox40)) {
    const QString column = box == MaskEdBox19 ? QStringLiteral("NUMERO")
                           : box == MaskEdBox3 ? QStringLiteral("DESCRIZIONE")
                           : box == MaskEdBox11 ? QStringLiteral("NOMIN_CF")
                                                : QStringLiteral("CODDES");
    // "cercato" holds the text last seen in the box. Typing 1 then 2 counts as two changes, "1"
    // and "12"; an arrow key released afterwards leaves the text the same and starts no search.
    const bool cambio = e->type() == QEvent::KeyRelease && box->property("cercato").toString() != box->text();
    if (cambio) box->setProperty("cercato", box->text());
    // CnfRicTab chooses when to search: off, at each change while typing; on, when the box loses
    // the focus. In the second case an empty box is passed over, except the description's, which
    // searches even when empty.
    if ((cambio && !CnfRicTab) || (e->type() == QEvent::FocusOut && CnfRicTab && (box == MaskEdBox3 || !box->text().isEmpty())))
      VerSql(box, column);
    // The event is only watched: false lets the box go on to handle the key or the focus itself.
    return false;
  }
  return FinestraDocumento::eventFilter(o, e);
}

void frmVarieLista::closeEvent(QCloseEvent* e) {
  FinestraDocumento::closeEvent(e);
  // The base may refuse to close; the window then stays open and must go on following the
  // job-order window, so the link is cut only once the event is accepted.
  if (e->isAccepted()) QObject::disconnect(Seguito);
}
