// The document window's base: the tabs and the states of the card, the header's lock,
// the main tools' frame, the keys, the rows grid and its shared tools, the totals
// panel, the satellites opened from the list and the window's life.
#include "documents/windows/FinestraDocumento.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdDocHelp.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/engine/MdDocPagamento.h"
#include "parties/windows/frmClientiAS.h"
#include "parties/windows/frmClientiSA.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DellaFinestra.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/engine/VariaRiga.h"
#include "stock/windows/EditorCella.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// Sizes written in the larger unit are divided by this to get pixels: the minimum window of 14040
// by 9000 becomes 936 by 600.
constexpr int kTwips = 15;
// The caption of the card's tab doubles as the card's state, and three texts tell the states
// apart: this one for a card open to edits, the same with dots for a new document, and
// testoSchedaDC for a card read without edits. IsNuova, Modifica and doppioClicScheda compare the
// whole text, so a caption set in other words changes what the card allows.
QString testoScheda() { return TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda; }
QString testoSchedaNuova() { return testoScheda() + QStringLiteral("..."); }
QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }
// Null, empty and blank text all count as empty; a stored 0 does not, since its text is "0". Tests
// for a missing number go through numero instead.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
// A null recordset is accepted, so callers can pass Testa() or Righe() straight in. It has to hold
// before a field is read, since an open recordset may be empty or stand past either end.
bool suRiga(const db::Recordset* rs) { return rs && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }
// The row data control's position: 0 when it stands on no row.
int posizione(DataControl* dc) { return dc->Tag().trimmed().toInt(); }

// A total box's amount, read exactly from the user's form; no number is 0.
Denaro importo(const MaskEdBox* b) {
  Denaro d;
  // On text that is no amount, whatever the reading left in `d` is replaced by a zero amount, so
  // an empty total box takes part in the sums as 0.
  if (!ImportoDigitato(b->text(), d)) d = Denaro();
  return d;
}

MaskEdBox* totale(QWidget* parent, const QString& name) {
  auto* b = new MaskEdBox(parent, name);
  b->setAlignment(Qt::AlignRight);
  b->setReadOnly(true);
  b->setProperty("Format", QStringLiteral("#,##0.00"));
  return b;
}

QLabel* etichetta(QWidget* parent, const QString& name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}


// A guard of the main tools' actions: the keys do nothing meanwhile.
struct Occupata {
  // The flag goes down in the destructor, so an action that throws does not leave the keys dead.
  // Guards on one flag must not be nested: the inner one would lower it while the outer action
  // still runs, so the tool click tests the flag before making a guard.
  explicit Occupata(bool& f) : flag(f) { flag = true; }
  ~Occupata() { flag = false; }
  bool& flag;
};

}  // namespace

// ---- The keys ---------------------------------------------------------------------------

TastiFinestra::TastiFinestra(QWidget* finestra, std::function<bool(QKeyEvent*)> tasto, bool esc)
    : QObject(finestra), finestra_(finestra), tasto_(std::move(tasto)), esc_(esc) {
  // Installed on the application, the filter is offered the events of every object in the program,
  // not just this window's. That is why eventFilter first asks whether the receiver belongs to the
  // window.
  qApp->installEventFilter(this);
}

TastiFinestra::~TastiFinestra() { qApp->removeEventFilter(this); }

bool TastiFinestra::eventFilter(QObject* o, QEvent* e) {
  // The window itself is left out because its own keyPressEvent already passes the key to `tasto`;
  // handled here as well, one press would act twice.
  if ((e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) || o == finestra_ || !DellaFinestra(finestra_, o))
    return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const bool funzione = k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12;
  // A shortcut is no key of the window: the key itself comes next.
  if (e->type() == QEvent::ShortcutOverride) return false;
  // The callback's answer is the filter's: true stops the key before the control sees it, false
  // lets it go on, as for Escape while a cell is being edited.
  if (funzione || (esc_ && k->key() == Qt::Key_Escape)) return tasto_(k);
  return false;
}

// ---- The rows grid ----------------------------------------------------------------------

GrigliaDocumento::GrigliaDocumento(QWidget* parent, const QString& name) : DataGrid(parent, name) {}

// Each start of a cell edit passes here. A typed key on a locked cell is turned into a notice, a
// real start is first offered to InizioModifica, which may refuse it, and then the base class
// opens the editor.
bool GrigliaDocumento::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // A key typed into a locked cell of a grid that takes edits is told why it went nowhere.
  if (CellaBloccata && trigger == AnyKeyPressed && state() != EditingState && index.isValid() && AllowUpdate &&
      !(model()->flags(index) & Qt::ItemIsEditable) && Column(index.column()).Locked) {
    CellaBloccata(index.column());
    return false;
  }
  // Only an edit that would really start goes through the start's guards.
  const bool avvia = InizioModifica && state() != EditingState && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable) &&
                     (trigger == AllEditTriggers || (trigger & editTriggers()));
  // `avvia` was worked out before the base class runs, because opening the editor changes the
  // state it depends on. An edit asked for by code comes with AllEditTriggers and so passes
  // whatever triggers the grid has.
  if (avvia) {
    bool cancel = false;
    InizioModifica(cancel, index.column());
    if (cancel) return false;
  }
  const bool r = DataGrid::edit(index, trigger, event);
  // When the base class opens no editor after all, FineModifica undoes what InizioModifica closed
  // (the list's tab, the row tools); without it they would stay disabled with no edit to end.
  if (avvia && !r && FineModifica) FineModifica();
  return r;
}

void GrigliaDocumento::focusOutEvent(QFocusEvent* e) {
  DataGrid::focusOutEvent(e);
  // The focus going into the grid's own editor is no leaving of the grid.
  if (state() == EditingState) return;
  // A popup menu or a switch to another program takes the focus for a moment; the user comes back
  // to the same row, so it is not saved and the edit is not ended.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  // The row is saved first and the edit declared over afterwards, so that the list's tab and the
  // tools open again once the save has been tried.
  if (Lasciata) Lasciata();
  if (FineModifica) FineModifica();
}

void GrigliaDocumento::keyPressEvent(QKeyEvent* e) {
  // The window's keys are the window's: F2 is the line entry, not a cell edit.
  if ((e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) || (e->key() == Qt::Key_Escape && state() != EditingState)) {
    // An ignored key travels on to the parent widgets and so reaches the window. Escape is passed
    // on just when no editor is open, since with one open it has to cancel the cell.
    e->ignore();
    return;
  }
  DataGrid::keyPressEvent(e);
}

// ---- Building ----------------------------------------------------------------------------

QVector<GridColumn> ColonneDocumento(std::initializer_list<ColonnaDocumento> colonne) {
  QVector<GridColumn> cols;
  for (const ColonnaDocumento& c : colonne) {
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.didascalia), QString::fromLatin1(c.campo), c.larghezza);
    g.NumberFormat = QString::fromLatin1(c.formato);
    g.Visible = c.visibile;
    // A format without a dash is taken as a number and set to the right: "#,###.#0" and "##" are,
    // while a date pattern with dashes and an empty format keep the default alignment.
    if (!g.NumberFormat.isEmpty() && !g.NumberFormat.contains(QLatin1Char('-'))) g.Alignment = dbgRight;
    cols.append(g);
  }
  return cols;
}

// The first five columns keep fixed places, and other code reaches them by number: 1 to 3 are the
// codes and the description, 4 the unit of measure. The window's quantities begin at 5, so with
// two of them the price stands at 7. A column added before these would shift the widths, the
// upper-casing and the article search to the wrong cells.
QVector<GridColumn> ColonneRigheDocumento(std::initializer_list<ColonnaDocumento> quantita, const char* prezzo,
                                          std::initializer_list<ColonnaDocumento> dopoIva) {
  QVector<GridColumn> c = ColonneDocumento({{"NUMERO_DOC", "NUMERO_DOC", 0, "", false},
                                            {"Cod. Padre", "CODICE1", 1300},
                                            {"Codice", "CODICE", 1500},
                                            {"Descrizione", "DESCRIZION", 3800},
                                            {"U.M.", "UNITA_MIS1", 500}});
  c += ColonneDocumento(quantita);
  c += ColonneDocumento({{prezzo, "PREZZ_ACQU", 1100, "#,###.#0"},
                         {"Sc.%", "SCON_RICAR", 600, "##.#0"},
                         {"2°Sc.%", "SCONTO1", 600, "##.#0", false},
                         {"3°Sc.%", "SCONTO2", 600, "##.#0", false},
                         {"F.M.", "FATMLT1", 600, "#,###.#0", false},
                         {"Totale Unit.", "PREZZ_SCONT", 1100, "#,###.#0"},
                         {"Totale", "PREZZ_VEND", 1200, "#,###.#0"},
                         {"Iva", "CODICE_IVA", 500, "##"},
                         {"Totale Ivato", "PREZZ_IVATO", 1200, "#,###.#0"}});
  c += ColonneDocumento(dopoIva);
  // These hidden columns come last, so that they carry their fields without moving the number of a
  // column the user sees.
  c += ColonneDocumento({{"ALIQCOD", "ALIQCOD", 0, "", false}, {"NUMERO", "NUMERO", 0, "", false}, {"PERC_IND", "PERC_IND", 0, "", false}});
  return c;
}

QLabel* EtichettaDi(QWidget* parent, const char* name, const char* caption) {
  return etichetta(parent, QString::fromLatin1(name), QString::fromUtf8(caption));
}

// Quotes inside the text are doubled so that they do not end the literal early: L'Aquila becomes
// 'L''Aquila'.
QString LetteraleFormula(const QString& t) { return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

QDate DataDellaCasella(const MaskEdBox* b) {
  QString s = b->text().trimmed();
  // The mask's blanks and separators do not count as input: an untouched box holding "__-__-__"
  // comes down to "--", then to nothing, and gives an invalid date. Callers have to test isValid
  // before using the result.
  s.remove(QLatin1Char('_'));
  QString cifre = s;
  cifre.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  if (cifre.trimmed().isEmpty()) return {};
  // Digits typed without separators get them first, so that LeggiDataTesto reads both ways of
  // typing in the order FmtData sets.
  if (TuttoCifre(s)) s = DataCifreTrattini(s);
  return LeggiDataTesto(s, FmtData);
}

// Year, month and day are written as plain numbers without leading zeros, which does not depend on
// the user's date format: 5 March 2024 gives Date(2024,3,5).
QString FormulaData(const QDate& d) { return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day()); }

void PeriodoDiStampa(frmSqlXX* d) {
  d->Opt1()->setChecked(true);
  d->Label1->setText(QStringLiteral("Dal / Al"));
  for (MaskEdBox* b : {d->MaskEdBox1, d->MaskEdBox2}) {
    b->SetMask(QStringLiteral("##-##-##"));
    b->show();
  }
}

FinestraDocumento::FinestraDocumento(QWidget* parent) : ElencoScheda<QWidget>(parent) {}

int AperturaDocumento(FinestraDocumento* finestra, const QString& sezione, const std::function<int(const ContestoDitta&)>& apri) {
  // The opening may let events run, and the window can be closed and destroyed meanwhile. The
  // guarded pointer then reads null, and a failed opening does not unload a window that has gone.
  QPointer<FinestraDocumento> w = finestra;
  ErrSection s(sezione);
  const int esito = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    return apri(ContestoDaGlobali());
  });
  SetMousePointer(vbDefault);
  // Any result but 0 takes the half-opened window away, so `apri` can return at its first failure
  // without undoing what it opened.
  if (esito != 0 && w) UnloadForm(w);
  return esito;
}

void FineDocumento(QWidget* finestra, const QString& chiave, MainFrame* main, const QVector<QPair<QString, QString>>& strumenti,
                   BloccoScheda& blocco, DataControl* testa) {
  // The menu tools are given back just by the window registered under the key. If another window
  // holds the key now, its registration and its disabled tools are left as they are.
  const bool registrata = !chiave.isEmpty() && CollForm.Find(chiave) == finestra;
  if (registrata) {
    CollForm.Remove(chiave);
    if (main && main->MainBar())
      for (const auto& [band, name] : strumenti)
        if (Tool* t = main->MainBar()->FindTool(band, name)) t->SetEnabled(true);
  }
  // Outside the test above on purpose: the lock is given back for an unregistered window too, for
  // instance one whose opening failed before it had a key.
  blocco.Chiudi(testa);
}

// RifMem keeps the key under which the window is registered, and unload hands it to FineDocumento
// to remove the entry and free the menu tools. A window that skips this call has nothing to
// unregister there.
void FinestraDocumento::DelTipo(const QString& tag, const QString& chiave, int kind) {
  Tag = tag;
  CollForm.Add(this, chiave);
  RifMem = chiave;
  Kind = kind;
}

int FinestraDocumento::ApriDati(const QString& percorso, std::shared_ptr<db::Connection>& cn, const QString& righeVuote,
                                const std::function<int()>& altri) {
  // Each opening below may let the window be closed, so the guarded pointer is tested after every
  // step and before a member is touched again. The first failure returns -1 and leaves the
  // clearing up to the caller.
  QPointer<FinestraDocumento> w = this;
  QString path = percorso, sql = SqlFAD0.sql;
  std::shared_ptr<db::Recordset> rs;
  if (ApriDBAdo(this, datMov, path, sql, cn, rs, SqlFAD0.params) != 0 || !w) return -1;
  sql = righeVuote;
  // The recordset is let go before the next opening, so that the rows get one of their own instead
  // of sharing the list's.
  rs.reset();
  if (ApriDBAdo(this, datMovv, path, sql, cn, rs) != 0 || !w) return -1;
  if (altri && (altri() != 0 || !w)) return -1;
  QString varie = Catalogo::Varie().percorso();
  sql = PagamentiVuoti();
  rs.reset();
  if (ApriDBAdo(this, datPagam, varie, sql, CnVarie, rs) != 0 || !w) return -1;
  if (Form_Load() != 0) return -1;
  // Pending events run here, and a close among them can destroy the window; the answer is then -1,
  // and no caller goes on with it as open.
  QApplication::processEvents();
  return w ? 0 : -1;
}

void FinestraDocumento::Traduci(const QString& form, const QVector<int>& glossario) {
  DizionForm(0, form, this, QString());
  for (int n : glossario) DizionGlossario(this, {n});
}

bool FinestraDocumento::StampaScelta(frmSqlXX* d) {
  // The dialog reports through its Tag: true means it closed with the Tag it was opened with.
  // Since the Tag is read after ShowModal returns, the dialog must still exist then.
  const QString tag = d->Tag;
  ShowModal(d);
  activateWindow();
  return d->Tag == tag;
}

FinestraDocumento::~FinestraDocumento() {
  // The area's signal is cut first, then the key filter goes, then the unload runs, so that
  // neither an activation nor a key reaches the window while it is being taken down.
  QObject::disconnect(riattivata_);
  tasti_.reset();
  // Covers a window destroyed without a close event; after a normal close the call returns at once
  // on its flag.
  unload();
}

// Builds the frame from the Strumenti table and gives back the two empty pages in `elenco` and
// `scheda`. The window fills them with its list, header and rows, and calls Collega last, because
// Collega connects controls that those steps create.
void FinestraDocumento::Costruisci(const QString& name, QWidget*& elenco, QWidget*& scheda) {
  setObjectName(name);
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(14040 / kTwips, 9000 / kTwips);
  QVBoxLayout* top = Cornice();
  top->setContentsMargins(2, 2, 2, 2);
  vrf = new TextBox(this, QStringLiteral("vrf"));
  vrf->hide();
  QStringList barre;
  // One bar is made for each name in the table, in order of first appearance. The name becomes the
  // object name, which is how the bars are found again below and in `tool`.
  for (const StrumentoDocumento& s : Strumenti())
    if (!barre.contains(QLatin1String(s.barra))) barre << QLatin1String(s.barra);
  for (const QString& b : barre) {
    auto* bar = new ActiveBar(this, b);
    bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  }
  barPrc = findChild<ActiveBar*>(QStringLiteral("ActiveBarPrc"));
  // Null in a window whose table names no such bar, so later uses of ActiveBar21 test it. The main
  // bar and the row bar are used without a test, so the table has to name both.
  ActiveBar21 = findChild<ActiveBar*>(QStringLiteral("ActiveBar21"));
  barPP = findChild<ActiveBar*>(QStringLiteral("ActiveBarPP"));
  for (const StrumentoDocumento& s : Strumenti()) {
    Band* band = findChild<ActiveBar*>(QLatin1String(s.barra))->Bands(QStringLiteral("Principale"));
    if (s.tipo == Tool::Separator) {
      band->AddSeparator();
      continue;
    }
    Tool* t = band->Add(s.id, QString::fromUtf8(s.nome), QString::fromUtf8(s.didascalia), s.tipo);
    t->SetToolTipText(*s.suggerimento ? QString::fromUtf8(s.suggerimento) : QString::fromUtf8(s.nome));
    // A tool of the table with nothing to run starts disabled; check and combo tools count as
    // live, since their state is what the code reads.
    if (!StrumentoAttivo(QLatin1String(s.barra), t->Name())) t->SetEnabled(false);
  }
  // The header's satellites stand above both tabs: from the list they work on the
  // list's current document.
  auto* bars = new QHBoxLayout;
  if (BarraPrincipaleSola())
    top->addWidget(barPrc->ToolBarOf(QStringLiteral("Principale"), this));
  else
    bars->addWidget(barPrc->ToolBarOf(QStringLiteral("Principale"), this));
  // A window without the satellites' bar (the picking list) has none to show.
  if (ActiveBar21) bars->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  bars->addStretch(1);
  for (const QString& b : BarreAccanto()) bars->addWidget(findChild<ActiveBar*>(b)->ToolBarOf(QStringLiteral("Principale"), this));
  top->addLayout(bars);
  Schede(elenco, scheda);
  // With no focus on the tab bar, clicking a tab leaves the focus in the field being edited, and
  // eventFilter can still find that field and save it before the tab changes.
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  SSTab1->setTabText(1, testoScheda());
  // The "Dat" at the start of these names matters: Collega connects the error handler to the data
  // controls whose name begins so. One named otherwise would report no errors to the window.
  datMov = new DataControl(elenco, QStringLiteral("DatMov"));
  datMovv = new DataControl(scheda, QStringLiteral("DatMovv"));
  datPagam = new DataControl(this, QStringLiteral("DatPagam"));
  datPagam->hide();
}

bool FinestraDocumento::StrumentoAttivo(const QString& bar, const QString& name) const {
  for (const StrumentoDocumento& s : Strumenti())
    if (bar == QLatin1String(s.barra) && name == QString::fromUtf8(s.nome)) return bool(s.azione) || s.tipo == Tool::Check || s.tipo == Tool::Combo;
  return false;
}

void FinestraDocumento::StrumentiPerScheda(int tab) {
  for (Tool* t : barPrc->Bands(QStringLiteral("Principale"))->tools()) {
    if (t->kind() == Tool::Separator) continue;
    // The tool's present state goes into StatoStrumento, so a window can keep it as it is for a
    // given tab. Whatever that answers, a tool that does not belong to the document's kind ends up
    // disabled. Tab 0 is the list, 1 the card.
    t->SetEnabled(StatoStrumento(t->Id(), tab, t->Enabled()) && StrumentoDelTipo(QStringLiteral("ActiveBarPrc"), t->Name()));
  }
  StrumentiAltriPerScheda(tab);
}

MaskEdBox* FinestraDocumento::CasellaTestata(QWidget* parent, const char* name, int chars, const QString& mask) {
  MaskEdBox* b = ::Casella(parent, QString::fromLatin1(name), mask);
  // The length is set for plain boxes alone; a masked box gets its length from the mask, and a
  // count of 0 leaves a plain box without a limit of its own.
  if (mask.isEmpty() && chars > 0) b->setMaxLength(chars);
  return b;
}

void FinestraDocumento::Vesti() {
  for (ActiveBar* bar : findChildren<ActiveBar*>())
    for (const StrumentoDocumento& s : Strumenti()) {
      if (QLatin1String(s.barra) != bar->objectName() || !*s.immagine) continue;
      // Icons go one tool at a time, as a list holding a single "name,image" entry, because the
      // image set can differ from one tool to the next.
      QStringList l{QString::fromUtf8(s.nome) + QLatin1Char(',') + QString::fromLatin1(s.immagine)};
      int set = s.insieme;
      ActBarIco(*bar, QString(), l, set);
    }
}

void FinestraDocumento::ListaDocumenti(QVBoxLayout* v, const QVector<GridColumn>& colonne,
                                       std::initializer_list<std::pair<MaskEdBox*, const char*>> ricerche) {
  // The page is taken from the layout, so `v` must already be installed on its page; a layout not
  // yet given to a widget has no parent to build the grid in.
  QWidget* page = v->parentWidget();
  GridMov = new DataGrid(page, QStringLiteral("GridMov"));
  GridMov->SetColumns(colonne);
  GridMov->SetDataSource(datMov);
  if (ricerche.size() > 0) {
    auto* sopra = new RicercheSopra(page, GridMov);
    for (const auto& [box, campo] : ricerche) sopra->Aggiungi(box, QString::fromLatin1(campo));
    v->addWidget(sopra);
  }
  v->addWidget(GridMov, 1);
  v->addWidget(datMov);
}

// Lays out what the headers share and returns the layouts for the window to go on with. Rows 0 and
// 1 of `campi` are taken by the number and the date, so the window's own fields start at row 2.
FinestraDocumento::SchedaTestata FinestraDocumento::TestataScheda(QWidget* page, MaskEdBox* numero, int bis) {
  SchedaTestata t;
  t.v = new QVBoxLayout(page);
  t.v->setContentsMargins(2, 2, 2, 2);
  t.testa = new QHBoxLayout;
  t.v->addLayout(t.testa);
  t.campi = new QGridLayout;
  t.testa->addLayout(t.campi, 1);
  MaskEdBox29 = CasellaTestata(page, "MaskEdBox29", bis);
  MaskEdBox1 = CasellaTestata(page, "MaskEdBox1", 8, QStringLiteral("##-##-##"));
  numero->SetDataSource(datMov, QStringLiteral("NUMERO"));
  MaskEdBox29->SetDataSource(datMov, QStringLiteral("NUMEROBIS"));
  MaskEdBox1->SetDataSource(datMov, QStringLiteral("DATA"));
  t.campi->addWidget(EtichettaDi(page, "Label10", "Numero / Bis"), 0, 0);
  auto* num = new QHBoxLayout;
  num->addWidget(numero, 2);
  num->addWidget(MaskEdBox29, 1);
  t.campi->addLayout(num, 0, 1);
  t.campi->addWidget(EtichettaDi(page, "Label1", "Data"), 1, 0);
  t.campi->addWidget(MaskEdBox1, 1, 1);
  return t;
}

void FinestraDocumento::RigaPagamento(QWidget* page, QGridLayout* campi, int riga) {
  // Made here, after the window's own fields: the Tab key goes through them first.
  Text4 = new TextBox(page, QStringLiteral("Text4"));
  Text4->SetLocked(true);
  // Made and bound here but not placed: the caller puts it in its own layout. Its tick comes from
  // RUNDOC and is one of the things that make Modifica answer false.
  CheckEvs = new CheckBox(QStringLiteral("Evaso"), page, QStringLiteral("CheckEvs"));
  Text4->SetDataSource(datPagam, QStringLiteral("TIPO"));
  CheckEvs->SetDataSource(datMov, QStringLiteral("RUNDOC"));
  campi->addWidget(EtichettaDi(page, "Label4", "Tipo Pagamento"), riga, 0);
  campi->addWidget(Text4, riga, 1);
}

void FinestraDocumento::BloccoParte(QWidget* page) {
  Frame1 = new QGroupBox(page);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Text6 = new TextBox(Frame1, QStringLiteral("Text6"));
  Text1 = new TextBox(Frame1, QStringLiteral("Text1"));
  Text6->SetDataSource(datMov, QStringLiteral("CODICE_CF"));
  Text1->SetDataSource(datMov, QStringLiteral("CODICE_CF1"));
  for (TextBox* t : {Text6, Text1}) {
    t->SetLocked(true);
    t->setMaximumWidth(1000 / kTwips);
  }
  // The two name boxes have no field behind them. Nominativi and the seat windows write their
  // text, so a change of party on the header shows here after one of those has run.
  TextNom = new TextBox(Frame1, QStringLiteral("TextNom"));
  TextNom1 = new TextBox(Frame1, QStringLiteral("TextNom1"));
  for (TextBox* t : {TextNom, TextNom1}) {
    t->SetLocked(true);
    t->setToolTip(QStringLiteral("Doppio-click per modifica ..."));
    t->setMinimumWidth(4500 / kTwips);
  }
  Command1 = new QPushButton(QStringLiteral("NC"), Frame1);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("Apre una Non Conformità"));
  Command1->setEnabled(false);
}

void FinestraDocumento::DisponiParte(const QList<QPushButton*>& bottoni, const char* etichettaSede, QHBoxLayout* testa) {
  const auto etichetta = [&](const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), Frame1);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto* f1 = new QGridLayout(Frame1);
  f1->addWidget(etichetta("Label2", "Sede legale"), 0, 0);
  f1->addWidget(Text6, 0, 1);
  // The column moves past each button so that the names below span the whole width: with two
  // buttons they take columns 2 and 3, Command1 takes 4, and the names span 5 columns.
  int col = 2;
  for (QPushButton* b : bottoni) f1->addWidget(b, 0, col++);
  f1->addWidget(Command1, 0, col++);
  f1->addWidget(TextNom, 1, 0, 1, col);
  f1->addWidget(etichetta(etichettaSede, "Sede amministrativa o destinazione"), 2, 0);
  f1->addWidget(Text1, 2, 1);
  f1->addWidget(TextNom1, 3, 0, 1, col);
  testa->addWidget(Frame1, 2);
}

void FinestraDocumento::RigheEdTotali(QVBoxLayout* v, GrigliaDocumento* grid, const QVector<GridColumn>& colonne,
                                      const QSet<int>& date, const QSet<int>& bottoni, const QString& formatoSconto,
                                      const QStringList& etichette) {
  QWidget* page = v->parentWidget();
  gridMovv = grid;
  gridMovv->SetColumns(colonne);
  gridMovv->SetDataSource(datMovv);
  // Cells are typed as text; the VAT cell has its picker button, the dates their mask.
  gridMovv->setItemDelegate(new EditorCella(gridMovv, date, bottoni, {4}, [this](int col) { BottoneCella(col); }));
  v->addWidget(gridMovv, 1);
  v->addWidget(datMovv);

  // The row tools on a line of their own, the totals with their checks under them.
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
  MaskEdBox5 = totale(Frame100, QStringLiteral("MaskEdBox5"));
  MaskEdBox6 = totale(Frame100, QStringLiteral("MaskEdBox6"));
  MaskEdBox101 = totale(Frame100, QStringLiteral("MaskEdBox101"));
  MaskEdBox100 = totale(Frame100, QStringLiteral("MaskEdBox100"));
  MaskEdBox201 = ::Casella(Frame100, QStringLiteral("MaskEdBox201"));
  MaskEdBox201->setMaxLength(6);
  // The discount is the one box of this panel bound to a header field. The four totals are filled
  // by MostraTotali and read back by TotaliMostrati, so a text set there by hand would enter the
  // next calculation.
  MaskEdBox201->SetDataSource(datMov, QStringLiteral("SCONTO1"));
  MaskEdBox201->setProperty("Format", formatoSconto);
  MaskEdBox201->setAlignment(Qt::AlignRight);
  MaskEdBox201->setEnabled(false);
  const QStringList didascalie{QStringLiteral("Listino/Acquisto"), QStringLiteral("Imponibile"), QStringLiteral("Totale Iva"),
                               QStringLiteral("Totale Documento"), QStringLiteral("Sc. %")};
  const MaskEdBox* caselle[] = {MaskEdBox5, MaskEdBox6, MaskEdBox101, MaskEdBox100, MaskEdBox201};
  // Labels and boxes are paired by position, so the captions, `etichette` and `caselle` must keep
  // the same order. A shorter `etichette` is accepted: the missing labels get an empty object
  // name.
  for (int c = 0; c < 5; ++c) {
    tot->addWidget(etichetta(Frame100, etichette.value(c), didascalie[c]), 0, c);
    tot->addWidget(const_cast<MaskEdBox*>(caselle[c]), 1, c);
  }
  h->addLayout(tot, 1);
  auto* checks = new QVBoxLayout;
  check2 = new CheckBox(QStringLiteral("Ricalcola"), Frame100, QStringLiteral("Check2"));
  check1 = new CheckBox(QStringLiteral("Controllo x buttons del Toolbar"), Frame100, QStringLiteral("Check1"));
  check2->setEnabled(false);
  check1->setEnabled(false);
  // The mark of a filtered list the tools read: never the user's to see.
  check1->hide();
  checks->addWidget(check2);
  checks->addWidget(check1);
  h->addLayout(checks);
  if (QWidget* altra = BarraRigheAltra()) h->addWidget(altra);
  v->addWidget(Frame100);
}

// A window built this way has no total boxes and no check2, so shared code that can run for it
// must test those pointers before use, as versoElenco does with check2.
void FinestraDocumento::RigheSenzaTotali(QVBoxLayout* v, GrigliaDocumento* grid, const QVector<GridColumn>& colonne,
                                          QAbstractItemDelegate* celle) {
  QWidget* page = v->parentWidget();
  gridMovv = grid;
  gridMovv->SetColumns(colonne);
  gridMovv->SetDataSource(datMovv);
  // The grid does not take ownership of a delegate. The default one is deleted with the grid that
  // is its parent, while one passed in `celle` stays the caller's and has to live as long as the
  // grid.
  gridMovv->setItemDelegate(celle ? celle : new EditorCella(gridMovv, {}, {}, {}, {}));
  v->addWidget(gridMovv, 1);
  Frame100 = new QFrame(page);
  Frame100->setObjectName(QStringLiteral("Frame100"));
  auto* tools = new QHBoxLayout(Frame100);
  tools->setContentsMargins(0, 0, 0, 0);
  tools->addWidget(barPP->ToolBarOf(QStringLiteral("Principale"), Frame100));
  tools->addStretch(1);
  tools->addWidget(datMovv);
  v->addWidget(Frame100);
}

// Call it once, after the pages are built. The bar of the satellites, CheckEvs and the two name
// boxes may be missing and are tested; the list, the rows grid and the row bar must exist.
void FinestraDocumento::Collega() {
  // Every tool first makes sure the card's lock is still there.
  connect(barPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (!bloccoPerso()) ActiveBarPrc_ToolClick(t);
  });
  if (ActiveBar21)
    connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
      if (!bloccoPerso()) ActiveBar21_ToolClick(t);
    });
  connect(barPP, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (!bloccoPerso()) ActiveBarPP_ToolClick(t);
  });
  connect(barPP, &ActiveBar::ComboSelChange, this, &FinestraDocumento::ActiveBarPP_ComboSelChange);
  connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int) { doppioClicScheda(); });
  connect(datMov, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(datMov, reason); });
  connect(datMovv, &DataControl::MoveComplete, this, &FinestraDocumento::RigheMosse);
  for (DataControl* dc : findChildren<DataControl*>())
    if (dc->objectName().startsWith(QLatin1String("Dat"))) connect(dc, &DataControl::Error, this, &FinestraDocumento::gridErrore);
  connect(GridMov, &QTableView::doubleClicked, this, [this] {
    if (!SSTab1->isTabVisible(1) || !Testa() || Testa()->RecordCount() == 0) return;
    // Changing the tab is enough: the opening of the card, with its lock and its rows, hangs on
    // that change. A list without rows stays where it is, since there is no document to open.
    SSTab1->setCurrentIndex(1);
  });
  // Mouse presses on a grid arrive at its viewport, not at the grid itself, so the filter goes
  // there.
  GridMov->viewport()->installEventFilter(this);
  gridMovv->viewport()->installEventFilter(this);
  connect(gridMovv, &QTableView::doubleClicked, this, [this] { DettaglioRiga(); });
  gridMovv->BeforeColUpdate = [this](int col, QVariant& value) { return PrimaDiAggiornare(col, value); };
  gridMovv->InizioModifica = [this](bool& cancel, int col) { InizioModifica(cancel, col); };
  gridMovv->FineModifica = [this] { FineModifica(); };
  // The grid reports the events and the window decides: leaving the grid saves the row, while the
  // start and the end of an edit close and reopen the tools that must not run on a half-typed
  // cell.
  gridMovv->Lasciata = [this] { SalvaRigaCorrente(); };
  gridMovv->CellaBloccata = [this](int col) { CellaBloccata(col); };
  connect(gridMovv, &DataGrid::AfterColUpdate, this, &FinestraDocumento::DopoAggiornamento);
  if (CheckEvs) connect(CheckEvs, &QCheckBox::clicked, this, [this] { CheckEvs_Click(); });
  for (TextBox* t : {TextNom, TextNom1})
    if (t) t->installEventFilter(this);
  for (QWidget* f : CampiTestata()) f->installEventFilter(this);
  // The keys of every control, before the control.
  tasti_ = std::make_unique<TastiFinestra>(this, [this](QKeyEvent* k) { return tasto(k); });
}

// ---- Set-up -----------------------------------------------------------------------

int FinestraDocumento::Form_Load() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    // The warehouses of the row bar; the first one is the document's default.
    Tool* dep = barPP->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Deposito"));
    // Emptied before it is filled, so that a second load does not list the warehouses twice.
    dep->Clear();
    RiempiDepositi();
    if (dep->ListCount() > 0) dep->SetListIndex(0);
    if (Zero()) Vesti();
    // The code columns 1 and 2 share one width and the description, 3, has its own. A setting of 0
    // leaves the width the window gave.
    if (CnfDimCod > 0) gridMovv->Column(1).Width = gridMovv->Column(2).Width = CnfDimCod;
    if (CnfDimDes > 0) gridMovv->Column(3).Width = CnfDimDes;
    gridMovv->ReBind();
    for (DataGrid* g : {GridMov, static_cast<DataGrid*>(gridMovv)}) {
      // The header's font is set apart from the cells'. A blank font name leaves the font alone,
      // size included, because the size is looked at just when a name is given.
      if (!CnfHFontName.trimmed().isEmpty()) {
        QFont f = g->horizontalHeader()->font();
        f.setFamily(CnfHFontName.trimmed());
        if (CnfHFontSize > 0) f.setPointSize(CnfHFontSize);
        g->horizontalHeader()->setFont(f);
      }
      if (!CnfFontName.trimmed().isEmpty()) {
        QFont f = g->font();
        f.setFamily(CnfFontName.trimmed());
        if (CnfFontSize > 0) f.setPointSize(CnfFontSize);
        g->setFont(f);
      }
    }
    return 0;
  });
}

int FinestraDocumento::Mostra(MainFrame* main, int posto) {
  if (VisFinest(main, this, posto, QString()) != 0) return -1;
  // Without a main area there are no activations to follow, and the window counts as shown.
  if (!main || !main->ChildArea()) return 0;
  // Disconnected as the window goes: while it is being destroyed the area activates
  // another sub-window, and the window is then no whole document window any more.
  riattivata_ = QObject::connect(main->ChildArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    // Coming back to the front refreshes a window on its list. An open card is left alone, since
    // its header and rows may hold edits not yet written.
    if (unloaded_ || !sub || sub->widget() != this || SchedaAperta()) return;
    int m = 10, skip = LockFlag() ? 1 : 0;
    AdoFormAct(m, datMov, skip);
  });
  return 0;
}

// ---- The list -------------------------------------------------------------------------

db::Recordset* FinestraDocumento::Testa() const {
  // The pointer is borrowed from the data control and null while no recordset is open. Take it
  // again after a query instead of keeping it across one, as ApriElenco does.
  const auto& rs = datMov->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

db::Recordset* FinestraDocumento::Righe() const {
  const auto& rs = datMovv->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

// Zero means no current document: no open list, an empty one, or a position before the first row
// or past the last. Callers test for 0 before locking or opening.
qlonglong FinestraDocumento::NumeroDocCorrente() const {
  db::Recordset* rs = Testa();
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return 0;
  return rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
}

void FinestraDocumento::ApriElenco(qlonglong numeroDoc) {
  const CondizioneSql q = ElencoAttuale();
  QString sql = q.sql, none;
  QueryDB2(datMov, QString(), sql, none, q.params);
  db::Recordset* rs = Testa();
  if (!rs || rs->RecordCount() == 0) return;
  // A number that is given is looked up in the list just read. The caller must check where the
  // list stands afterwards, as SchedaNuova does, because the document may not be in the list's
  // statement.
  if (numeroDoc > 0)
    rs->FindKey(QStringLiteral("NUMERO_DOC"), numeroDoc);
  else
    SenzaDocumento(*rs);
}

void FinestraDocumento::gridErrore(int number, const QString& text) {
  if (number == 383 || number == 7007) return;
  VisErrDati(number, text);
}

Tool* FinestraDocumento::tool(const char* bar, const char* name) const {
  auto* b = findChild<ActiveBar*>(QLatin1String(bar));
  return b ? b->FindTool(QStringLiteral("Principale"), QString::fromUtf8(name)) : nullptr;
}

bool FinestraDocumento::DopoStrumento(Tool* t) const { return StrumentoAttivo(QStringLiteral("ActiveBarPrc"), t->Name()); }

void FinestraDocumento::ActiveBarPrc_ToolClick(Tool* t) {
  // A click that arrives while an action is still running, for instance from a dialog's event
  // loop, is dropped here, before the guard is made.
  if (occupata_) return;
  if (t->kind() == Tool::Check) return;  // a check tool: its state is what counts
  // Ferma grades what is closed during the action: 0 nothing, 1 the list and the tool, more than 1
  // the tabs as well. The same grade reopens them, so it is asked once and kept.
  const int ferma = Ferma(t->Name());
  if (ferma) {
    if (ferma > 1) SSTab1->setEnabled(false);
    GridMov->setEnabled(false);
    t->SetEnabled(false);
  }
  {
    // The guard lives in a block of its own, so the keys work again before the controls are
    // reopened below.
    Occupata o(occupata_);
    eseguiStrumento(barPrc, t);
  }
  if (ferma) {
    if (ferma > 1) SSTab1->setEnabled(true);
    GridMov->setEnabled(true);
    // The state is worked out anew instead of put back, because the action may have changed what
    // the document allows.
    t->SetEnabled(DopoStrumento(t));
  }
  SetMousePointer(vbDefault);
}

void FinestraDocumento::eseguiStrumento(ActiveBar* bar, Tool* t) {
  for (const StrumentoDocumento& s : Strumenti())
    if (s.azione && QLatin1String(s.barra) == bar->objectName() && t->Name() == QString::fromUtf8(s.nome)) {
      s.azione(*this);
      return;
    }
}

// ---- The card ---------------------------------------------------------------------------

bool FinestraDocumento::IsNuova() const { return SSTab1->tabText(1) == testoSchedaNuova(); }

// The one test for whether the document shown may change. The card must be open, its caption must
// be one of the two editable ones, the document must not be ticked in CheckEvs, a header must
// exist and the window's own rule must agree. With the read-only caption it is false even though
// the card is open.
bool FinestraDocumento::Modifica() const {
  const QString c = SSTab1->tabText(1);
  return SchedaAperta() && (c == testoScheda() || c == testoSchedaNuova()) && !(CheckEvs && CheckEvs->isChecked()) && Testa() &&
         Testa()->RecordCount() > 0 && ModificaPossibile();
}

// The index of the tab has already changed when this runs. False means the opening failed and
// versoScheda has put the window back on the list.
bool FinestraDocumento::ApriScheda(bool) {
  bool ok = false;
  versoScheda(ok);
  return ok;
}

bool FinestraDocumento::ChiudiScheda() { return versoElenco(); }

void FinestraDocumento::versoScheda(bool& ok) {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click() - Starting operations ..."));
  bool nuovo = false;
  const int r = s.run([&] {
    SchedaInApertura();
    db::Recordset* rs = Testa();
    if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) {
      // With no document to open there is no statement to go back to; a leftover one would send
      // the next return to the wrong list.
      salvata_ = CondizioneSql{};
      return -1;
    }
    s.step(QStringLiteral("Sect. SSTab1_Click() - 2^ Card ..."));
    nuovo = IsNuova();
    // Kept for a document opened from the list and left null by SchedaNuova, so a null bookmark is
    // also how versoElenco later recognises a new document.
    if (!nuovo) bookmark_ = rs->Bookmark();
    const qlonglong key = rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Lock record ..."));
    // Three cases: with one workstation the header is locked at once, new or not; with several, an
    // existing document is read without a lock; with several, a new one skips this step and stays
    // on the list's statement.
    if (!nuovo || !LeggePrima()) {
      // One workstation edits at once; several read first and lock on a double click.
      if (blocco_.Entra(datMov, SchedaDi(key), LeggePrima()) != 0) return -1;
    }
    StrumentiPerScheda(1);
    s.step(QStringLiteral("Sect. SSTab1_Click() - List records ..."));
    PrimaDelleRighe(key);
    // The rows come after the header is in place, because ApriRighe builds its statement from the
    // number of the current header.
    ApriRighe();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Finish operations ..."));
    // A new document, or the only workstation, opens ready for edits; otherwise the card opens for
    // reading, and the double click on the tab asks for the edit.
    bool enabled = nuovo || !LeggePrima();
    OnOff(enabled);
    Nominativi();
    NomiCol();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Calculate totals ..."));
    if (TotaliAllApertura()) MostraTotaliTestata();
    ElabLeftCol(gridMovv, 2, 3, 1, 4);
    // Raised last, once header, rows and totals are shown. Until then BloccaPerModifica does not
    // read the rows and the totals a second time.
    suScheda_ = true;
    return 0;
  });
  ok = r == 0;
  if (ok) {
    SchedaMostrata(nuovo);
    return;
  }
  {
    // Signals are held while the tab goes back, or the change would be taken for a card being left
    // and would run the saves of versoElenco on a card that never opened.
    QSignalBlocker b(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
  SchedaChiusa();
  StrumentiPerScheda(0);
  ripristina();
}

bool FinestraDocumento::versoElenco() {
  // Both are tested because the tab may already stand on the list while the card's closing work is
  // still to be done; with neither true there is nothing to save or unlock.
  if (!SchedaAperta() && !suScheda_) return true;
  // A lock gone with the server: told, and the list comes back without a save.
  bloccoPerso();
  ErrSection s(QStringLiteral("Sect. SSTab1_Click() - 1^ Card ..."));
  // The field being left and the row being edited are saved first.
  if (!scriviTestata()) return false;
  // The saves go in order: the field with the focus, the row, then the header with its open items.
  // Any refusal returns false with the lock still held, so the user can correct the value and
  // nothing is lost.
  if (!SalvaRigaCorrente()) return false;
  if (!SalvaTestataScadenze()) return false;
  const int r = s.run([&] {
    // Totals marked as out of date are computed before the lock is given back, since afterwards
    // another workstation could hold the header.
    if (NumeroDocCorrente() != 0 && check2 && check2->isChecked()) CalcolaDoc();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Unlock record ..."));
    QString key;
    const bool nuovo = bookmark_.isNull();
    // Naming the key field makes Lascia look for the document by its number. A new document has no
    // list row to go back to; for the others the empty key keeps the row already known.
    if (nuovo) key = QStringLiteral("NUMERO_DOC");
    // A new document may not meet the condition the list was filtered by, so the way back is the
    // SqlFAD0 list. An empty statement or "*" is left as it is.
    if (nuovo && !salvata_.sql.isEmpty() && salvata_.sql != QLatin1String("*")) salvata_ = SqlFAD0;
    if (!salvata_.sql.isEmpty()) {
      // A refusal here keeps the card open: the caption, the flags and the saved statement below
      // are not touched, and the user can try again.
      if (blocco_.Lascia(datMov, salvata_, key) != 0) return -1;
    } else {
      // The card never left the list (a new document no lock was taken for).
      ApriElenco(NumeroDocCorrente());
    }
    salvata_ = CondizioneSql{};
    s.step(QStringLiteral("Sect. SSTab1_Click() - Other operations ..."));
    StrumentiPerScheda(0);
    // The dots of a new document are taken off here. Left on, the next document opened from the
    // list would be treated as new and its row would not be remembered.
    SSTab1->setTabText(1, testoScheda());
    righeFiltrate_ = false;
    suScheda_ = false;
    return 0;
  });
  if (r != 0) return false;
  SchedaChiusa();
  SchedaLasciata();
  return true;
}

void FinestraDocumento::doppioClicScheda() {
  // Acts just on the read-only caption, so a double click on a card already open for edits, or on
  // a new one, does nothing.
  if (!SchedaAperta() || SSTab1->tabText(1) != testoSchedaDC() || NumeroDocCorrente() == 0) return;
  bool on = true;
  OnOff(on);
}

bool FinestraDocumento::bloccoPerso() {
  // No lock held means none to lose, and a new document has its own path; the check is therefore
  // cheap enough to run before each tool.
  if (!lock_ || !Testa() || IsNuova()) return false;
  if (!blocco_.Perso(datMov, SchedaDi(NumeroDocCorrente()))) return false;
  // The card as the server has it now, read-only until locked again.
  bool off = false;
  // After the loss the card is turned read-only, given the double-click caption and filled again
  // with rows and names. The tool that was clicked does not run, because the callers stop on true.
  OnOff(off);
  DidascaliaScheda(false, false);
  ApriRighe();
  Nominativi();
  return true;
}

bool FinestraDocumento::BloccaPerModifica() {
  // With one workstation, or with the lock already held, the edit may begin at once. Otherwise the
  // header is read again under the lock, and on a refusal the caller must not enable the fields.
  if (CnfNnTerm <= 1 || lock_ || !Testa()) return true;
  if (!blocco_.PerModifica(datMov, SchedaDi(NumeroDocCorrente()), bookmark_)) return false;
  if (suScheda_) {
    // The header was read again under the lock: the rows and the totals another
    // workstation saved while this card showed it come with it.
    ApriRighe();
    if (TotaliAllApertura()) MostraTotaliTestata();
  }
  return true;
}

void FinestraDocumento::DidascaliaScheda(bool enabled, bool partial) {
  // An enabled or partly enabled card gets the plain caption, and a new one keeps its dots.
  // Neither enabled nor partial gives the double-click caption, new or not, and Modifica then
  // answers false.
  if (!IsNuova()) SSTab1->setTabText(1, testoScheda());
  if (!enabled && !partial) SSTab1->setTabText(1, testoSchedaDC());
}

void FinestraDocumento::AllineaPagamentoTestata() {
  // The totals show only.
  for (MaskEdBox* m : {MaskEdBox5, MaskEdBox6, MaskEdBox101, MaskEdBox100}) m->setEnabled(false);
  db::Recordset* h = Testa();
  // The payment's recordset is brought to the header's payment first and the bound box refreshed
  // after; the other way round the box would show the previous document's.
  if (h && datPagam->Recordset()) AllineaPagamento(*h, *datPagam->Recordset());
  if (datPagam->Recordset()) datPagam->RefreshBound();
}

void FinestraDocumento::abilitaRighe(bool on) {
  for (Tool* t : barPP->Bands(QStringLiteral("Principale"))->tools()) {
    if (t->kind() == Tool::Separator) continue;
    // The warehouse is skipped in the loop because it follows a rule of its own, applied last by
    // AbilitaDeposito.
    if (t->Name() == QLatin1String("Deposito")) continue;
    t->SetEnabled(on && StrumentoAttivo(QStringLiteral("ActiveBarPP"), t->Name()) && StrumentoRigaDelTipo(t->Name()));
  }
  gridMovv->AllowUpdate = on;
  gridMovv->AllowAddNew = on;
  gridMovv->ReBind();
  // The warehouse only while the document has no rows.
  AbilitaDeposito(on);
}

// True lets the focus leave. The window's own check runs first, then the discount if its text has
// changed, and the bound fields are written to the header once both accept. On a list there is
// nothing to check.
bool FinestraDocumento::LasciaCampo(QWidget* field) {
  if (!SchedaAperta()) return true;
  if (!VerificaCampo(field)) return false;
  if (auto* m = qobject_cast<MaskEdBox*>(field); m && m == MaskEdBox201 && m->DataChanged() && VrfNum(*m, Testa()->Value("SCONTO1")) != 0)
    return false;
  ErrSection s(QStringLiteral("Sect. LostFocus() - ") + field->objectName());
  if (s.run([&] {
        datMov->CommitBound();
        return 0;
      }) != 0)
    return false;
  VrfSSTab0(2, SSTab1, field);
  return true;
}

bool FinestraDocumento::scriviTestata() {
  // A key such as F4 or Escape leaves the card without moving the focus, so the field still being
  // typed in has had no check of its own; it gets one here before the bound fields are written.
  QWidget* f = QApplication::focusWidget();
  if (f && CampiTestata().contains(f) && !LasciaCampo(f)) return false;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
           datMov->CommitBound();
           return 0;
         }) == 0;
}

void FinestraDocumento::ripristina() {
  GridMov->setEnabled(true);
  SSTab1->setEnabled(true);
  SSTab1->setTabEnabled(0, true);
  SSTab1->Tag.clear();
  SetMousePointer(vbDefault);
}

bool FinestraDocumento::SchedaNuova(qlonglong numeroDoc) {
  // The list on the new document, then its card in the new-document state.
  ApriElenco(numeroDoc);
  // The document may not be in the list's present statement. The list then stands on another row
  // or on none, and opening the card would show the wrong document.
  if (NumeroDocCorrente() != numeroDoc) return false;
  // Caption and null bookmark have to be set before the tab changes, because versoScheda reads the
  // caption to decide on lock and state.
  SSTab1->setTabText(1, testoSchedaNuova());
  bookmark_ = QVariant();
  SSTab1->setCurrentIndex(1);
  // A failed opening puts the tab back on 0, so the index tells the caller whether the card is
  // really open.
  return SSTab1->currentIndex() == 1;
}

void FinestraDocumento::Uscita() {
  SetMousePointer(vbDefault);
  close();
}

// ---- Events ------------------------------------------------------------------------------

bool FinestraDocumento::eventFilter(QObject* o, QEvent* e) {
  if (o == SSTab1->tabBar() && e->type() == QEvent::MouseButtonPress) {
    QWidget* f = QApplication::focusWidget();
    VrfSSTab(f, SSTab1);
    // Returning true swallows the press, so the tab does not change while the field holds a
    // refused value.
    if (f && CampiTestata().contains(f) && !LasciaCampo(f)) return true;
    return false;
  }
  if ((o == GridMov->viewport() || o == gridMovv->viewport()) && e->type() == QEvent::MouseButtonPress)
    return ClicMaiuscolo(e, o == GridMov->viewport() ? datMov : datMovv);
  if ((o == TextNom || o == TextNom1) && e->type() == QEvent::MouseButtonDblClick) {
    // The empty text stands for the first name box and "1" for the second, the same marks
    // TestoNominativo takes.
    SedeDoppioClic(o == TextNom ? QString() : QStringLiteral("1"), static_cast<TextBox*>(o));
    return true;
  }
  if (auto* w = qobject_cast<QWidget*>(o); w && CampiTestata().contains(w) && LasciaIlCampo(e)) {
    // After a mouse click the check waits until the click has been dealt with, and is dropped if
    // the field is hidden by then; a notice raised at once would come in the middle of the click.
    // Leaving by the keyboard is checked immediately.
    if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
      DopoLaUscita(this, w, [this](QWidget* field) {
        if (field->isVisible()) LasciaCampo(field);
      });
    else
      LasciaCampo(w);
  }
  return false;
}

void FinestraDocumento::keyPressEvent(QKeyEvent* e) {
  // Reached by keys sent to the window itself, which the application filter skips, and by those
  // its controls did not take.
  if (!tasto(e)) QWidget::keyPressEvent(e);
}

// The window sees every key before its controls. True when the key was the window's.
bool FinestraDocumento::tasto(QKeyEvent* e) {
  const int k = e->key();
  const bool funzione = k >= Qt::Key_F1 && k <= Qt::Key_F12;
  if (!funzione && k != Qt::Key_Escape) return false;
  // While an action runs, the function keys and Escape are swallowed, not passed on, so they
  // cannot start a second action or reach a control.
  if (occupata_) return true;
  if (TastoDellaFinestra(e)) return true;
  const auto premi = [&](const char* bar, const char* name) {
    // A key works as a click on its tool and respects its state: a missing or disabled tool makes
    // the key do nothing.
    if (Tool* t = tool(bar, name); t && t->Enabled()) t->Click();
  };
  if (!SchedaAperta()) {
    switch (k) {
      case Qt::Key_F2:
      case Qt::Key_F3:
        if (NumeroDocCorrente() != 0) SSTab1->setCurrentIndex(1);
        break;
      case Qt::Key_F4: premi("ActiveBarPrc", "Crea"); break;
      case Qt::Key_F5: premi("ActiveBarPrc", "Cancella"); break;
      case Qt::Key_F8: premi("ActiveBarPrc", "Stampa"); break;
      // The close is queued because the key is still being delivered, and closing deletes the
      // window.
      case Qt::Key_Escape: QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection); break;
      default: break;
    }
    return true;
  }
  switch (k) {
    case Qt::Key_F4:
    case Qt::Key_F5:
      // The list's tab is disabled while a cell is being edited, so these keys cannot leave the
      // card with a value half typed.
      if (SSTab1->isTabEnabled(0)) SSTab1->setCurrentIndex(0);
      break;
    case Qt::Key_F3: TastoF3(e); break;
    case Qt::Key_F8: premi("ActiveBarPrc", "Stampa"); break;
    case Qt::Key_F2:
      if (Tool* t = tool("ActiveBarPP", "Articoli"); t && t->Enabled()) Articoli();
      break;
    case Qt::Key_F9: Varianti(); break;
    case Qt::Key_F12:
      if (Tool* t = tool("ActiveBarPP", "Auto Art."); t && t->Checked()) t->SetChecked(false);
      break;
    case Qt::Key_Escape:
      // Back to the list, unless a cell is being edited or the list is closed: then
      // the key goes on to the control.
      if (modificaCella_ || gridMovv->InModifica() || !SSTab1->isTabEnabled(0) || !gridMovv->isEnabled()) return false;
      SSTab1->setCurrentIndex(0);
      break;
    default: break;
  }
  return true;
}

void FinestraDocumento::closeEvent(QCloseEvent* e) {
  if (SchedaAperta()) {
    // The card is left first: the totals recomputed, the header saved and released.
    if (!versoElenco()) {
      e->ignore();
      return;
    }
    // The card has just been left by versoElenco; with the signals on, moving the tab would start
    // the leaving again.
    QSignalBlocker b(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
  unload();
  e->accept();
}

void FinestraDocumento::unload() {
  if (unloaded_) return;
  // Raised before the work, so that a second call, from the destructor or from an event during the
  // unload, does nothing, and the activation handler stops answering.
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    if (lock_) {
      // The header goes with its open items or not at all.
      if (!SalvaTestataScadenze()) {
        // The window is going and cannot ask again, so a header that could not be saved drops its
        // pending edit and its open items before the lock is given back.
        if (db::Recordset* h = Testa(); h && h->EditMode() != db::adEditNone) h->CancelUpdate();
      }
      scadenze_.svuota();
    }
    // The menu tools of the kind are usable again.
    FineDocumento(this, RifMem, Zero(), StrumentiMenu(), blocco_, datMov);
    return 0;
  });
  // Let go last: FineDocumento has just given the lock back, and the header's writes went on this
  // connection.
  lockConn_.reset();
}

// ---- What the line entry and the other windows reach -----------------------------------

QLineEdit* FinestraDocumento::Casella(const QString& name) { return findChild<QLineEdit*>(name); }

void FinestraDocumento::ElabLeftCol(DataGrid* grid, int c1, int c2, int c3, int c4) { ::ElabLeftCol(grid, c1, c2, c3, c4); }

QWidget* FinestraDocumento::ActiveBarPP() { return barPP->ToolBarOf(QStringLiteral("Principale"), Frame100); }

// ---- The rows ---------------------------------------------------------------------------

void FinestraDocumento::ApriRighe() {
  const CondizioneSql q = RigheDi(NumeroDocCorrente());
  QString sql = q.sql, none;
  QueryDB2(datMovv, QString(), sql, none, q.params);
}

void FinestraDocumento::RigheMosse(int reason) {
  if (AdoNumRec(datMovv, reason) != 0) return;
  // The rows' control can also move while the window is on the list; nothing of the card is
  // updated then.
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. DatMovv_MoveComplete()"));
  s.run([&] {
    db::Recordset* r = Righe();
    AbilitaDeposito(Modifica());
    RigaCambiata(r);
    // Article rows change their posted quantity through the line entry and the stock only.
    const int c = ColonnaQuantitaPostata();
    // The lock belongs to the column, not to the row, so it is set again at each move: closed on
    // an article row, open on a descriptive one, and open on both when UtService is set.
    gridMovv->Column(c).Locked = suRiga(r) && RigaArticolo(*r) && !UtService;
    return 0;
  });
}

bool FinestraDocumento::RigaArticolo(const db::Recordset& r) const {
  // Either mark is enough: a blank CODICE with NUMERO 12 is an article row, while a blank code
  // with NUMERO 0 or null is a descriptive line.
  return !vuoto(r.Value(QStringLiteral("CODICE"))) || numero(r.Value(QStringLiteral("NUMERO"))) > 0;
}

void FinestraDocumento::ActiveBarPP_ToolClick(Tool* t) {
  if (occupata_) return;
  const QString n = t->Name();
  const bool ferma = n == QLatin1String("Spazio") || n == QLatin1String("Articoli") || n == QLatin1String("Cancella") ||
                     n == QLatin1String("Inverti Q.tà");
  if (ferma) {
    t->SetEnabled(false);
    // The grid is closed for the tools that add, remove or change rows, so that no cell edit
    // starts on a row that is about to move.
    gridMovv->setEnabled(false);
  }
  {
    ErrSection s(QStringLiteral("Sect. ActiveBarPP_ToolClick()"));
    s.run([&] {
      // A check tool that has no entry to run from the table: its click just moves the cursor to
      // fit the new state.
      if (n == QLatin1String("Auto Art.")) {
        SettCursA(datMovv, gridMovv);
        return 0;
      }
      eseguiStrumento(barPP, t);
      return 0;
    });
  }
  if (ferma) {
    // The tool goes by what the document allows now, since the action may have changed that.
    t->SetEnabled(Modifica());
    gridMovv->setEnabled(true);
    gridMovv->Tag.clear();
  }
}

void FinestraDocumento::ActiveBarPP_ComboSelChange(Tool* t) {
  if (t->Name() != QLatin1String("Deposito")) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPP_ComboSelChange()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!suRiga(h) || !Modifica()) return 0;
    // The position in the list is the value stored, so RiempiDepositi must list the warehouses in
    // the order of their numbers from 0. An unchanged value is not written, so merely showing it
    // does not open an edit on the header.
    if (numero(h->Value(QStringLiteral("DEPOSITO"))) != t->ListIndex()) h->SetValue(QStringLiteral("DEPOSITO"), t->ListIndex());
    return 0;
  });
}

void FinestraDocumento::Articoli() {
  if (!Modifica()) return;
  ErrSection s(QStringLiteral("Sect. SeekA()"));
  s.run([&] {
    datMov->CommitBound();
    // The row in hand is saved before the line entry opens, because the entry works on the same
    // rows; a refused save keeps it closed.
    if (!SalvaRigaCorrente()) return 0;
    const QString code = QString::number(codice());
    const int prima = Righe() ? Righe()->RecordCount() : 0;
    EseguiSeekA(new frmSeekA, this, code, code, {}, {});
    // the rows the line entry wrote change the totals: they are computed when the card is left
    if (Righe() && Righe()->RecordCount() != prima) check2->setChecked(true);
    return 0;
  });
  barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setFocus();
  if (gridMovv->isEnabled()) gridMovv->setFocus();
}

void FinestraDocumento::Spazio() {
  if (!Modifica() || !Righe()) return;
  if (!SalvaRigaCorrente()) return;
  db::Recordset* h = Testa();
  QVariantMap defaults;
  // The new line takes these values from the header, so it agrees with the document it belongs to.
  for (const QString& f : CampiSpazio()) defaults.insert(f, h->Value(f));
  QString code = QString::number(codice()), field = QStringLiteral("NUMERO_DOC"), key = QStringLiteral("SQZ");
  int leftCol = 0;
  Spazz1(this, code, field, key, defaults, *Righe(), leftCol);
}

void FinestraDocumento::CancellaRiga() {
  if (!SchedaAperta()) return;
  db::Recordset* r = Righe();
  if (!suRiga(r) || posizione(datMovv) == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // Zero lets the row go; any other value is the number of the message that explains the refusal.
  if (const int m = RifiutoCancellazione(*r)) {
    MsgBox(DizionMsg(m), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // The user has agreed to delete the row, so what was typed in it is dropped instead of being
  // saved first.
  if (r->EditMode() != db::adEditNone) r->CancelUpdate();
  ErrSection s(QStringLiteral("Sect. CancellaRiga()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    datMov->CommitBound();
    // Computed while the row is still there, since its amounts are what has to come off the
    // totals; they are shown once the deletion has succeeded.
    const TotaliTestata dopo = TotaliSenza(*r);
    const qlonglong sqz = r->Value(QStringLiteral("SQZ")).toLongLong();
    const int pos = r->AbsolutePosition();
    IngressoCanc in;
    EsitoCanc out;
    // The failure, the question and the notices, once the transaction has ended.
    if (ChiediERipeti(in.risposte, out, [&] { return CancellaRigaDocumento(sqz, in, out); }) != 0) return 0;
    if (dopo.cambiati) MostraTotali(dopo);
    if (check2) check2->setChecked(true);
    // The mark makes PrimaDiAggiornare accept values without checks while the rows are read again.
    // It is cleared after the run, also when the deletion did not go through.
    gridMovv->Tag = QStringLiteral("X");
    datMovv->Refresh();
    // The cursor stays where the row was, or goes to the new last one: with row 5 of 5 deleted, 4
    // are left and it stands on 4.
    if (Righe() && Righe()->RecordCount() > 0) Righe()->SetAbsolutePosition(qMin(pos, Righe()->RecordCount()));
    ::ElabLeftCol(gridMovv, 2, 3, 1, 5);
    return 0;
  });
  gridMovv->Tag.clear();
  barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setFocus();
}

bool FinestraDocumento::LeggePrima() const { return CnfNnTerm > 1; }

bool FinestraDocumento::DettaglioModificabile() const { return Modifica() && SSTab1->tabText(1) != testoSchedaDC(); }

void FinestraDocumento::DettaglioRiga() {
  db::Recordset* r = Righe();
  if (!SchedaAperta() || !suRiga(r) || posizione(datMovv) == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (!SalvaRigaCorrente()) return;
  const bool editabile = DettaglioModificabile();
  // A window may have a detail of its own. When it handles the call, its answer in `cambiato`
  // marks the totals, and the shared form below is not opened.
  if (bool cambiato = false; DettaglioDellaFinestra(editabile, cambiato)) {
    if (cambiato) check2->setChecked(true);
    if (gridMovv->isEnabled()) gridMovv->setFocus();
    return;
  }
  // The row saved with the stock its quantity moves, in one transaction.
  const SalvaRigaDettaglio salva = [this](db::Recordset& righe, double prima) {
    db::Recordset* h = Testa();
    // A plain update is enough when the row keeps no stock or its quantity is the one it had on
    // opening; no question is asked then.
    if (!h || !TieneScorta(*h, righe) || numero(righe.Value(QStringLiteral("QUANTITA"))) == prima) {
      righe.Update();
      return true;
    }
    // The stock would move, so the user is asked first. A no or a failed save cancels the row's
    // edit, so the row never shows a quantity the stock does not have.
    if (MsgBox(TestoDomandaMg(ContestoDaGlobali(), 76), StileDomanda(76), kMorvo) != vbYes) {
      righe.CancelUpdate();
      return false;
    }
    Errore e;
    const int r2 = SalvaRigaConScorta(Catalogo::Articoli().info(), ContestoDaGlobali(), *h, righe, prima, e);
    if (r2 != 0) {
      righe.CancelUpdate();
      VisErrore(e);
      return false;
    }
    return true;
  };
  auto* f = new frmDetRig;
  if (VisDetRig(f, this, Kind, datMov, datMovv, editabile, salva) && check2) {
    // An amount of the row changed: the boxes show the totals the card will save.
    check2->setChecked(true);
    CalcolaDoc();
  }
  if (gridMovv->isEnabled()) gridMovv->setFocus();
}

void FinestraDocumento::Varianti() {
  if (!SchedaAperta()) return;
  if (!SalvaRigaCorrente()) return;
  bool editabile = Modifica();
  VisDetRigVxx(new frmDetRigVxx, this, codice(), datMov, datMovv, editabile);
}

void FinestraDocumento::RicercaRighe() {
  if (!SchedaAperta() || NumeroDocCorrente() == 0) return;
  if (!SalvaRigaCorrente()) return;
  // Remembered because the grid may now show part of the rows; PrimaDelCalcolo reads them all
  // again before totals are computed.
  righeFiltrate_ = SekkSqlABC(datMovv, TabellaRighe(), NumeroDocCorrente());
}

// ---- Cell edits ---------------------------------------------------------------------------

void FinestraDocumento::InizioModifica(bool& cancel, int col) {
  cancel = false;
  if (!PrimaDellaModifica(col)) {
    cancel = true;
    return;
  }
  modificaCella_ = true;
  // The still-enabled tab marks the first start. A second one before the end would otherwise
  // record "Evasione" as disabled, since the first has disabled it, and it would stay so.
  if (SSTab1->isTabEnabled(0)) {
    SSTab1->setTabEnabled(0, false);
    if (Tool* t = tool("ActiveBarPrc", "Evasione")) {
      evasioneInAttesa_ = t->Enabled();
      t->SetEnabled(false);
    }
    barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setEnabled(false);
    if (QWidget* altra = BarraRigheAltra()) altra->setEnabled(false);
  }
}

void FinestraDocumento::CellaBloccata(int col) {
  // The posted quantity of an article row moves stock: only the line entry changes it.
  if (col == ColonnaQuantitaPostata()) MsgBox(DizionMsg(9072), vbInformation, kMorvo);
}

// May run more than once for one edit, on leaving the grid and after the update. The flag for
// "Evasione" is lowered once used, so a repeat enables nothing that was disabled for another
// reason.
void FinestraDocumento::FineModifica() {
  modificaCella_ = false;
  // "Evasione" waited for the cell: usable again as it was.
  if (Tool* t = tool("ActiveBarPrc", "Evasione"); t && evasioneInAttesa_) t->SetEnabled(true);
  evasioneInAttesa_ = false;
  // A Tag on the tabs means something else is keeping the list closed, and the end of a cell edit
  // must not open it.
  if (!SSTab1->isTabEnabled(0) && SSTab1->Tag.isEmpty()) SSTab1->setTabEnabled(0, true);
  barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setEnabled(true);
  if (QWidget* altra = BarraRigheAltra()) altra->setEnabled(true);
}

// True lets the grid store `value`, which may have been changed here; false means the grid stores
// nothing, because the value was refused or is written by another path.
bool FinestraDocumento::PrimaDiAggiornare(int col, QVariant& value) {
  if (gridMovv->Tag == QLatin1String("X")) return true;
  db::Recordset* h = Testa();
  db::Recordset* r = Righe();
  if (!h || !r || !Modifica()) return false;
  // A kind whose engine writes each typed cell into its row: the grid stores nothing.
  if (ScriveCella(col, value, gridMovv->IsNewLine(gridMovv->currentIndex().row()) || r->Eof() || posizione(datMovv) == 0)) {
    FineModifica();
    return false;
  }
  const ContestoDitta ditta = ContestoDaGlobali();
  const ColonneRighe& c = Colonne();
  // A delivery date typed: a date, or the working date back (message 222).
  if (c.dataCons >= 0 && col == c.dataCons && !vuoto(value)) {
    QString t = value.toString().trimmed();
    if (TuttoCifre(t)) t = DataCifreTrattini(t);
    const QDate d = LeggiDataTesto(t, FmtData);
    if (!d.isValid()) {
      MsgBox(DizionMsg(222), vbInformation, kMorvo);
      // A text that is no date is replaced, not refused: the cell goes on with the working date
      // after the message.
      value = ditta.DataLav;
    } else {
      // The date goes on as six digits in the company's order: 5 March 2024 is "050324", or
      // "030524" where the format is mmddyy.
      value = Format(d, ditta.FmtData == QLatin1String("mmddyy") ? QStringLiteral("mmddyy") : QStringLiteral("ddmmyy"));
    }
  }
  // Any of three signs means there is no stored row yet: the grid's empty line, a recordset past
  // its end, or a data control standing on no row.
  const bool nuova = gridMovv->IsNewLine(gridMovv->currentIndex().row()) || r->Eof() || posizione(datMovv) == 0;
  ErrSection s(QStringLiteral("Sect. GridMovv_BeforeColUpdate()"));
  bool tenere = false;
  s.run([&] {
    if (nuova) {
      // The empty line typed into: the cell checked first (a refused one makes no
      // row), then, once its editor is gone, a row of the document with the cell.
      QVariant cella;
      if (const int m = CellaRigaNuova(c, col, value, RevisioneVisibile(), cella); m != 0) {
        MsgBox(DizionMsg(m), vbInformation, kMorvo);
        return 0;
      }
      QPointer<FinestraDocumento> self = this;
      // Adding a row while the cell's editor is still open would change the grid under it, so the
      // work is queued; the guarded pointer covers a window closed before it runs.
      QMetaObject::invokeMethod(
          this,
          [self, col, cella] {
            if (self) self->RigaNuovaDaCella(col, cella);
          },
          Qt::QueuedConnection);
      return 0;
    }
    IngressoCella in;
    in.colonna = col;
    in.testo = value;
    in.codice = codice();
    in.ricarScon = numero(h->Value(QStringLiteral("RICARSCON"))) != 0;
    in.revisioneVisibile = RevisioneVisibile();
    in.totali = TotaliMostrati();
    EsitoCella out;
    // The loop tells the refusal (223) in its information box.
    if (ChiediERipeti(in.risposte, out, [&] { return PrimaDiAggiornareCella(ditta, c, *h, *r, in, out); }) != 0) return 0;
    if (out.annulla) return 0;
    if (out.totali.cambiati) MostraTotali(out.totali);
    // The old quantity is taken at the first change only. If it goes from 10 to 12 and then to 15
    // before a save, 10 is kept, and the stock is moved by the whole difference.
    if (out.quantitaArticolo && TieneScorta(*h, *r) && !rigaMuove_) {
      rigaMuove_ = true;
      quantitaRiga_ = out.quantitaPrima;
    }
    value = out.valore;
    tenere = true;
    return 0;
  });
  // A value not kept brings no after-update call, so the edit is ended here; otherwise the list's
  // tab and the row bar would stay closed.
  if (!tenere) FineModifica();
  return tenere;
}

void FinestraDocumento::RigaNuovaDaCella(int col, const QVariant& valore) {
  db::Recordset* h = Testa();
  db::Recordset* r = Righe();
  // Tested again because this runs later from the queue, and the card may have been left or become
  // read-only since the cell was typed.
  if (!h || !r || !Modifica()) return;
  const ContestoDitta ditta = ContestoDaGlobali();
  const ColonneRighe& c = Colonne();
  ErrSection s(QStringLiteral("Sect. GridMovv_BeforeColUpdate()"));
  const int esito = s.run([&] {
    Errore e;
    if (NuovaRigaGriglia(ditta, codice(), *h, *r, e) != 0) {
      VisErrore(e);
      return -1;
    }
    QVariant cella = valore;
    if (col == (c.ordine() ? c.ordinata : c.quantita)) {
      // The quantity prices the row as a typed one does; a row without an article
      // asks nothing.
      IngressoCella in;
      in.colonna = col;
      in.testo = valore;
      in.codice = codice();
      in.ricarScon = numero(h->Value(QStringLiteral("RICARSCON"))) != 0;
      in.revisioneVisibile = RevisioneVisibile();
      in.totali = TotaliMostrati();
      EsitoCella out;
      if (PrimaDiAggiornareCella(ditta, c, *h, *r, in, out) != 0) {
        // The row already exists, so it is stored without the refused quantity instead of being
        // left in a pending edit.
        r->Update();
        if (out.errore.presente()) VisErrore(out.errore);
        return -1;
      }
      if (out.totali.cambiati) MostraTotali(out.totali);
      cella = out.valore;
    }
    if (!cella.isNull()) r->SetValue(c.campo(col), cella);
    r->Update();
    return 0;
  });
  if (esito != 0) return;
  datMovv->RefreshBound();
  gridMovv->viewport()->update();
  // The grid stored nothing for this cell and raised no update of its own, so the steps that
  // follow a typed cell are called by hand.
  DopoAggiornamento(col);
}

void FinestraDocumento::DopoAggiornamento(int col) {
  ErrSection s(QStringLiteral("Sect. GridMovv_AfterColUpdate()"));
  s.run([&] {
    check2->setChecked(true);
    db::Recordset* r = Righe();
    if (!suRiga(r)) return 0;
    // The unit of measure is kept in capitals: "kg" typed becomes "KG".
    if (col == 4) r->SetValue(QStringLiteral("UNITA_MIS1"), r->Value(QStringLiteral("UNITA_MIS1")).toString().toUpper());
    Tool* autoArt = tool("ActiveBarPP", "Auto Art.");
    const bool auto_ = autoArt && autoArt->Checked();
    const bool senzaArticolo = numero(r->Value(QStringLiteral("NUMERO"))) == 0;
    const bool codici = col >= 1 && col <= 3;
    if (ColonnaMargine(col) && CnfNoFatMlt != 4) r->SetValue(QStringLiteral("PREZZ_SCRC"), AggioRiga(ContestoDaGlobali(), *r));
    // A changed stock quantity is saved now, with its stock; the rest as the row is left.
    if (rigaMuove_ && !SalvaRigaCorrente()) return 0;
    if (!(auto_ && senzaArticolo && codici)) {
      // A code or description typed on a row without an article is saved at once when it is not to
      // start the article search; other cells wait until the row is left.
      if (codici && senzaArticolo) SalvaRigaCorrente();
      return 0;
    }
    // The article typed into a row without one: the line entry on what it begins with.
    const QString testo = r->Value(gridMovv->Column(col).DataField).toString().trimmed();
    if (testo.isEmpty()) return 0;
    r->SetValue(QStringLiteral("PERC_IND"), -1);
    // The row is stored before the line entry opens, as Articoli does; if it cannot be saved, the
    // search does not start.
    if (!SalvaRigaCorrente()) return 0;
    CondizioneSql filtro, alt;
    FiltriArticolo(col, testo, filtro, alt);
    const QString code = QString::number(codice());
    // Queued so that the cell's editor is closed before the search window opens over the grid.
    QMetaObject::invokeMethod(
        this,
        [this, code, filtro, alt] {
          EseguiSeekA(new frmSeekA, this, code, code, filtro, alt);
          if (gridMovv->isEnabled()) gridMovv->setFocus();
        },
        Qt::QueuedConnection);
    return 0;
  });
  FineModifica();
}

void FinestraDocumento::BottoneCella(int col) {
  db::Recordset* r = Righe();
  if (!suRiga(r) || posizione(datMovv) == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if ((r->HasField(QStringLiteral("RUN")) && numero(r->Value(QStringLiteral("RUN"))) != 0 && Colonne().ordine()) || !gridMovv->AllowUpdate)
    return;
  if (col == ColonnaIva()) {
    QString field = QStringLiteral("*");
    ElabCampoMovv(2, this, field);
  }
  gridMovv->setFocus();
}

bool FinestraDocumento::SalvaRigaCorrente() {
  db::Recordset* r = Righe();
  // The open editor is emptied into the row first. That runs the checks and may itself raise
  // rigaMuove_ or save the row, so the edit state is read after it.
  if (gridMovv->InModifica()) gridMovv->CommitEdit();
  if (!r || r->EditMode() == db::adEditNone) {
    rigaMuove_ = false;
    // True also covers nothing to save, so callers can read it as leave to go on.
    return true;
  }
  if (!rigaMuove_) return VerifGridEdt(datMovv, gridMovv) == 0;
  // Lowered before the save, so that after a failure the old quantity is not used again for a
  // later edit.
  rigaMuove_ = false;
  Errore e;
  const int esito = SalvaRigaConScorta(Catalogo::Articoli().info(), ContestoDaGlobali(), *Testa(), *r, quantitaRiga_, e);
  if (esito != 0) {
    // The stock could not follow: the row's old values come back.
    r->CancelUpdate();
    VisErrore(e);
    datMovv->RefreshBound();
    gridMovv->viewport()->update();
    return false;
  }
  return true;
}

// ---- The header ------------------------------------------------------------------------

void FinestraDocumento::Nominativi() {
  ErrSection s(QStringLiteral("Sect. VisNominativo()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!suRiga(h) || !TextNom) return 0;
    TextNom->ShowValue(TestoNominativo(ContestoDaGlobali(), *h, LarghezzaNome(), QString(), QString::number(codice())));
    TextNom1->ShowValue(TestoNominativo(ContestoDaGlobali(), *h, LarghezzaNome(), QStringLiteral("1"), QString::number(codice())));
    return 0;
  });
}

void FinestraDocumento::FinestraSede(const QString& which, TextBox* box) {
  ErrSection s(QStringLiteral("Sect. VisSede()"));
  s.run([&] {
    // The seat can be changed just with the header's lock in hand; without it the window opens for
    // reading.
    bool editable = !CheckEvs->isChecked() && SSTab1->tabText(1) != testoSchedaDC() && SchedaAperta() && lock_;
    // What is typed in the bound boxes is moved to the header first, because the window opened
    // next works on the header's recordset.
    datMov->CommitBound();
    QString w = which;
    VisClientiSA(new frmClientiSA, codice(), w, datMov, datMovv, editable);
    box->ShowValue(TestoNominativo(ContestoDaGlobali(), *Testa(), LarghezzaNome(), which, QString::number(codice())));
    return 0;
  });
}

void FinestraDocumento::SecondaSedeDa(const QString& side, const QString& chiamante) {
  ErrSection s(QStringLiteral("Sect. SceltaDest()"));
  s.run([&] {
    datMov->CommitBound();
    SeekCF(side, chiamante);
    TextNom1->ShowValue(TestoNominativo(ContestoDaGlobali(), *Testa(), LarghezzaNome(), QStringLiteral("1"), QString::number(codice())));
    return 0;
  });
}

void FinestraDocumento::AltraSedeDi(const QString& side) {
  ErrSection s(QStringLiteral("Sect. AltreSedi()"));
  s.run([&] {
    db::Recordset* h = Testa();
    datMov->CommitBound();
    QString kind = side;
    SeekSEDI(new frmClientiAS, kind, long(h->Value(QStringLiteral("CODICE_CF")).toLongLong()), true, h);
    TextNom1->ShowValue(TestoNominativo(ContestoDaGlobali(), *h, LarghezzaNome(), QStringLiteral("1"), QString::number(codice())));
    return 0;
  });
}

bool FinestraDocumento::SalvaTestataScadenze() {
  const std::shared_ptr<db::Recordset> rs = datMov->Recordset();
  // With no open items waiting this answers true without writing, so a pending edit of the header
  // is still pending afterwards.
  if (scadenze_.vuoto() || !rs || !suRiga(rs.get())) return true;
  QVector<int> messaggi;
  Errore e;
  int r = 0;
  // Pinned so that the items, the header and the transaction share one connection. Errors are
  // caught inside the block, so the Unpin below runs on the failed path too.
  const auto cn = rs->Pin();
  {
    // The open items first: a lock another workstation holds on the old ones refuses
    // the save before the header is touched, and the header keeps its pending edit.
    db::Transaction tx(*cn);
    try {
      r = scadenze_.Scrivi(*cn, ContestoDaGlobali(), messaggi, e);
      if (r == 0 && rs->EditMode() != db::adEditNone) rs->Update();
      // Committed just when both writes went through; items and header are stored together or not
      // at all.
      if (r == 0) tx.commit();
    } catch (const MorvoError& x) {
      e = Errore{x, QStringLiteral("Sect. SalvaTestata()")};
      r = -1;
    }
  }
  rs->Unpin();
  if (r != 0) {
    VisErrore(e);
    return false;
  }
  // Cleared after a success. On a failure the items are kept, so the next save can try them again.
  scadenze_.svuota();
  // The notices wait until the transaction has ended, so no open message box holds locks against
  // the other workstations.
  for (int m : messaggi) MsgBox(DizionMsg(m), vbInformation, kMorvo);
  return true;
}

bool FinestraDocumento::SatelliteModificabile(bool elenco) const {
  // From the list the document has just been held by DallElenco, so the lock flag is not asked
  // for; from a card it must be set.
  return !CheckEvs->isChecked() && SSTab1->tabText(1) != testoSchedaDC() && (elenco || lock_);
}

void FinestraDocumento::ActiveBar21_ToolClick(Tool* t) {
  db::Recordset* rs = Testa();
  if (occupata_ || !suRiga(rs) || datMov->Tag().trimmed() == QLatin1String("0")) return;
  if (!StrumentoAttivo(QStringLiteral("ActiveBar21"), t->Name()) || !SatelliteDelTipo(t->Name())) return;
  t->SetEnabled(false);
  // Noted before the satellite opens, so the release below follows the state in which the lock was
  // taken.
  const bool elenco = !SchedaAperta();
  bool bloccato = false;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    if (elenco) {
      // From the list the document is held for the time of the satellite.
      if (blocco_.DallElenco(datMov, SchedaDi(rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong()), rs->Bookmark()) != 0) return -1;
      bloccato = true;
    }
    ApriSatellite(t, SatelliteModificabile(elenco), elenco);
    return 0;
  });
  // The lock the list took goes, whatever happened; the list comes back on its row.
  // What a satellite changed is written first, with the open items it left.
  if (elenco && (bloccato || lock_)) {
    if (!SalvaTestataScadenze()) {
      // The satellite has closed and nobody can correct the value any more, so a refused save
      // drops the edit and its open items, and the lock goes back all the same.
      if (db::Recordset* h = Testa(); h && h->EditMode() != db::adEditNone) h->CancelUpdate();
      scadenze_.svuota();
    }
    blocco_.LasciaComunque(datMov, ElencoAttuale(), QString());
  }
  // The tools that change the party follow the card; the others stay.
  const QString n = t->Name();
  const bool parte = n == QLatin1String("Cli.") || n == QLatin1String("For.") || n == QLatin1String("Clienti") ||
                     n == QLatin1String("Fornitori") || n == QLatin1String("Altre Sedi");
  // The state is computed again instead of restored: the satellite may have left a document that
  // no longer takes changes, and the tools for the party then stay closed.
  t->SetEnabled((parte ? Modifica() : true) && StrumentoAttivo(QStringLiteral("ActiveBar21"), n));
  activateWindow();
  setFocus();
}

// ---- The totals ------------------------------------------------------------------------

void FinestraDocumento::MostraTotali(double costo, double imponibile, double iva) {
  MostraTotali(Denaro::Di(costo), Denaro::Di(imponibile), Denaro::Di(iva));
}

void FinestraDocumento::MostraTotali(const Denaro& costo, const Denaro& imponibile, const Denaro& iva) {
  db::Recordset* h = Testa();
  // The document's own decimals count when the field exists and is filled, kept between 0 and the
  // most an amount holds; otherwise the general setting does.
  const int dec = h && h->HasField(QStringLiteral("NUMDEC")) && !h->Value(QStringLiteral("NUMDEC")).isNull()
                      ? std::clamp(h->Value(QStringLiteral("NUMDEC")).toInt(), 0, Denaro::kDecimali)
                      : NumDec;
  // Taxable amount and VAT are rounded first and added after, so the total matches its parts: at 2
  // decimals 10.004 and 2.204 give 10.00 + 2.20 = 12.20, where rounding the sum 12.208 would show
  // 12.21.
  MostraTotali(TotaliTestata{costo, imponibile, iva, imponibile.arrotondato(dec) + iva.arrotondato(dec), true});
}

// Brings the stored data level with the screen before a calculation: the row, the header's fields,
// then the open items. False means something could not be saved and the totals must not be
// computed.
bool FinestraDocumento::PrimaDelCalcolo() {
  if (!SalvaRigaCorrente()) return false;
  datMov->CommitBound();
  if (!SalvaTestataScadenze()) return false;
  if (righeFiltrate_) {
    // Totals need all the document's rows, so a filtered grid is read again in full and its mark
    // taken off.
    ApriRighe();
    righeFiltrate_ = false;
  }
  return true;
}

void FinestraDocumento::MostraTotaliTestata() {
  db::Recordset* h = Testa();
  if (!suRiga(h)) return;
  const auto importo = [&](const char* f) { return Denaro::DaCampo(h->Fields(QLatin1String(f))); };
  MostraTotali(importo("TOTACQ"), importo("TOTXXX"), importo("TOTIVA"));
}

void FinestraDocumento::MostraTotali(const TotaliTestata& t) {
  // "#,##0.00" written from the amounts' decimals, not through a double
  MaskEdBox5->setText(TestoImporto(t.costo, 2));
  MaskEdBox6->setText(TestoImporto(t.imponibile, 2));
  MaskEdBox101->setText(TestoImporto(t.iva, 2));
  MaskEdBox100->setText(TestoImporto(t.totale, 2));
}

TotaliTestata FinestraDocumento::TotaliMostrati() const {
  // The last value says that nothing has changed yet; the engine sets it when a cell moves the
  // totals, and the boxes are rewritten just then.
  return TotaliTestata{importo(MaskEdBox5), importo(MaskEdBox6), importo(MaskEdBox101), importo(MaskEdBox100), false};
}

// ---- "Evasione" -------------------------------------------------------------------------

bool FinestraDocumento::PrimaDellEvasione() {
  // A row being typed and a header being edited are saved first.
  db::Recordset* h = Testa();
  if (SchedaAperta() && gridMovv->InModifica()) VerifGridEdt(datMovv, gridMovv);
  if (lock_ && h && h->EditMode() != db::adEditNone && !SalvaTestataScadenze()) return false;
  // Reached with an edit still pending when there were no open items, since SalvaTestataScadenze
  // then writes nothing.
  if (lock_ && h && h->EditMode() != db::adEditNone) h->Update();
  return true;
}

std::shared_ptr<db::Connection> FinestraDocumento::ConnessioneEvasione() const {
  // The window's own lock is no conflict: the run goes on its connection.
  return lock_ && lockConn_ ? lockConn_ : Catalogo::Articoli().connessione();
}

void FinestraDocumento::DopoLEvasione() {
  db::Recordset* h = Testa();
  if (!h) return;
  // The window shows the document as the run left it.
  if (h->RecordCount() > 0 && !h->Eof()) h->Resync();
  datMov->RefreshBound();
  if (SchedaAperta()) ApriRighe();
  bool on = h->Value(QStringLiteral("RUNDOC")).toDouble() == 0;
  // Setting the tick by code does not raise `clicked`, so CheckEvs_Click does not run as if the
  // user had done it.
  if (CheckEvs) CheckEvs->setChecked(!on);
  // Last, after rows and tick are up to date: a RUNDOC of 0 leaves the card open to edits, any
  // other value closes it.
  if (SchedaAperta()) OnOff(on);
}
