// The behaviour of the article window: what its tools, searches, tabs and fields do,
// the states of the card, and the messages. The controls are laid out in
// frmPrdArtForm.cpp; the business operations are functions of MdArticoli.h, each on
// a connection in one transaction.
#include "articles/windows/frmPrdArt/frmPrdArt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTabBar>

#include "articles/windows/InterfacceArticoli.h"
#include "articles/engine/MdArticoli.h"
#include "articles/windows/frmPrdArt/MdServizi.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdRicerca.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdEsporta.h"

using namespace morvo;

namespace {

constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");

QString testoScheda() { return TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda; }
QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }

// The number a box shows, in the configured separators; 0 for none.
double valore(const MaskEdBox* box) {
  double v = 0;
  return ReadNumber(box->text(), v) ? v : 0;
}

// The display formats of the card: prices with the configured decimals, percentages
// with two.
QString formatoPrezzi() {
  const int d = CnfNumDecD >= 2 && CnfNumDecD <= 6 ? CnfNumDecD : 2;
  return QStringLiteral("#,##0.") + QString(d, QLatin1Char('0'));
}
const QString kFormatoPercentuali = QStringLiteral("#,##0.00");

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

// A search whose article the server named before its row of the list has come: the
// list moves there once the row comes, and the keys go on being handled meanwhile.
// It knows the rows that came by their number (an index kept up as they come).
class RicercaInArrivo : public QObject {
 public:
  RicercaInArrivo(QObject* window, DataControl* dc) : QObject(window), dc_(dc) {
    setObjectName(QStringLiteral("RicercaInArrivo"));
    connect(dc, &DataControl::MoveComplete, this, [this](int reason) {
      if (reason == db::adRsnFetchProgress || reason == db::adRsnFetchComplete) arrivate();
    });
    connect(dc, &DataControl::RecordsetChanged, this, [this] { dimentica(); });
  }
  static RicercaInArrivo* Di(QObject* window, DataControl* dc) {
    auto* r = window->findChild<RicercaInArrivo*>(QStringLiteral("RicercaInArrivo"), Qt::FindDirectChildrenOnly);
    return r ? r : new RicercaInArrivo(window, dc);
  }
  // Moves the list to article `numero` now when its row is there; otherwise once it
  // comes (true: moved or to be moved, false: the list has all its rows and not it).
  bool Vai(long numero, MaskEdBox* box) {
    db::Recordset* rs = dc_->Recordset().get();
    if (!rs) return false;
    if (rs_ != rs) dimentica(), rs_ = rs;
    atteso_ = 0;
    if (rs->Fetching() && !venuto(numero)) {
      atteso_ = numero;
      box_ = box;
      return true;
    }
    rs->FindKey(QStringLiteral("NUMERO"), qlonglong(numero));
    return !rs->Eof();
  }
  // No search waits any more (the box emptied, another list).
  void Lascia() { atteso_ = 0; }

 private:
  bool venuto(long numero) {
    db::Recordset* rs = dc_->Recordset().get();
    const int col = rs->FieldIndex(QStringLiteral("NUMERO"));
    if (col < 0) return true;  // no index to keep: FindKey decides
    for (const int n = rs->FetchedCount(); letti_ < n; ++letti_) numeri_.insert(rs->ValueAt(letti_ + 1, col).toLongLong());
    return numeri_.contains(numero);
  }
  void arrivate() {
    db::Recordset* rs = dc_->Recordset().get();
    if (!atteso_ || !rs || rs != rs_) return;
    if (rs->Fetching() && !venuto(atteso_)) return;
    const long numero = atteso_;
    atteso_ = 0;
    ErrSection s(QStringLiteral("Sect. VerSql()"));
    s.run([&] {
      rs->FindKey(QStringLiteral("NUMERO"), qlonglong(numero));
      if (rs->Eof()) {
        MsgBox(DizionMsg(193), vbInformation, kMorvo);
        if (box_) riprova(box_);
      }
      return 0;
    });
  }
  void dimentica() {
    atteso_ = 0;
    rs_ = nullptr;
    numeri_.clear();
    letti_ = 0;
  }
  DataControl* dc_;
  db::Recordset* rs_ = nullptr;
  QSet<qint64> numeri_;
  int letti_ = 0;
  long atteso_ = 0;
  QPointer<MaskEdBox> box_;
};

}  // namespace

frmPrdArt::~frmPrdArt() {
  QObject::disconnect(Attivazione);
  unload();
}

void frmPrdArt::wire() {
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, &frmPrdArt::ActiveBarPrc_ToolClick);
  // The card's bars: a click runs the action of the tool's row.
  for (ActiveBar* bar : {ActiveBar23, ActiveBar24})
    connect(bar, &ActiveBar::ToolClick, this, [this, bar](Tool* t) { eseguiStrumento(bar, t); });
  connect(ActiveBarPrc, &ActiveBar::ComboSelChange, this, &frmPrdArt::ActiveBarPrc_ComboSelChange);
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmPrdArt::SSTab1_Click);
  // Reaching for the tabs with a changed field marks the card as being edited.
  SSTab1->tabBar()->installEventFilter(this);
  connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int i) {
    // The read-only card turns editable on a double click on its tab.
    if (i == 1 && SSTab1->currentIndex() == 1 && SSTab1->tabText(1) == testoSchedaDC() && elenco() &&
        elenco()->FetchedCount() > 0)
      OnOff(true);
  });
  connect(DatArticol, &DataControl::MoveComplete, this, &frmPrdArt::listaMossa);
  for (DataControl* dc : {DatArticol, DatCateg, DatMarche, DatCodA, DatVar, DatCodQta, DatFor})
    connect(dc, &DataControl::Error, this, &frmPrdArt::gridErrore);
  for (MaskEdBox* m : {MaskEdBox52, MaskEdBox53, MaskEdBox14, MaskEdBox4, MaskEdBox15, MaskEdBox1}) {
    m->installEventFilter(this);
    connect(m, &QLineEdit::textEdited, this, [this, m] { cercaAllaModifica(m); });
  }
  GridArt->viewport()->installEventFilter(this);
  connect(GridArt, &QTableView::doubleClicked, this, [this] {
    if (GridArt->isEnabled() && elenco() && elenco()->FetchedCount() > 0) SSTab1->setCurrentIndex(1);
  });
  for (QWidget* f : campiScheda()) f->installEventFilter(this);
  for (QWidget* f : QList<QWidget*>{Check1, MaskEdBox2}) f->installEventFilter(this);
  connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
  connect(Command13, &QPushButton::clicked, this, &frmPrdArt::Command13_Click);
  collegaScheda();
  connect(Option1, &QRadioButton::clicked, this, [this] { VScroll2_Change(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { VScroll2_Change(); });
  connect(VScroll2, &QScrollBar::valueChanged, this, [this] { VScroll2_Change(); });
}

// ---- Set-up -----------------------------------------------------------------------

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
    Check1->setVisible(!AutoCodConSchema(ContestoDaGlobali()));
    if (Zero()) {
      dressTools();
      QStringList l{QStringLiteral("Legend,Legend")};
      int set = 10;
      ActBarIco(Command13, l, set);
    }
    // The warehouses: the first is chosen.
    Tool* dep = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Deposito"));
    dep->Clear();
    for (const Deposito& d : DepositiArticoli(*Catalogo::Articoli().connessione())) dep->AddItem(VoceDeposito(d));
    dep->SetEnabled(true);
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
    ElabVScroll2(10);
    return 0;
  });
}

void frmPrdArt::ApplicaFormati() {
  // Every number box of the card in the configured separators, as the list shows them.
  for (int r = 0; r < 5; ++r) {
    for (MaskEdBox* b : {Prezzo[r], Netto[r], Ivato[r]}) b->setProperty("Format", formatoPrezzi());
    for (MaskEdBox* b : {Sconto1[r], Sconto2[r], Sconto3[r]}) b->setProperty("Format", kFormatoPercentuali);
  }
  MaskEdBox33->setProperty("Format", formatoPrezzi());
}

void frmPrdArt::SetSolaLettura() {
  solaLettura_ = true;
  SSTab1->setTabVisible(1, false);
  for (int id : {0, 1, 2, 4, 5}) ActiveBarPrc->ToolById(id)->SetEnabled(false);
}

// ---- The list ----------------------------------------------------------------------

db::Recordset* frmPrdArt::elenco() const {
  const auto& rs = DatArticol->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

long frmPrdArt::numeroCorrente() const {
  db::Recordset* rs = elenco();
  if (!rs || rs->FetchedCount() == 0 || rs->Eof() || rs->Bof()) return 0;
  return long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
}

QString frmPrdArt::Suffisso() const {
  Tool* dep = ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("Deposito"));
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

void frmPrdArt::ApriElencoRapido() { ApriElenco({}, OrdineRapido(), kRigheRapide); }

QString frmPrdArt::OrdineElenco(const QString& order) {
  if (order.isEmpty() || order == OrdineRapido()) return order;
  return OrdineArticoli(order);
}

QString frmPrdArt::QueryElenco(const QString& condition, const QString& order, int limit) const {
  return QueryElencoArticoli(StrAdo0, Suffisso(), condition, OrdineElenco(order), limit);
}

void frmPrdArt::ApriElenco(const CondizioneSql& condizione, const QString& order, int limit) {
  QString sql = QueryElenco(condizione.sql, order, limit), none;
  QueryDB2(DatArticol, QString(), sql, none, condizione.params);
  Label52->hide();
}

void frmPrdArt::listaMossa(int reason) {
  AdoNumRec(DatArticol, reason);
  if (reason != db::adRsnFetchProgress && reason != db::adRsnFetchComplete) Label52->hide();
}

void frmPrdArt::gridErrore(int number, const QString& text) {
  if (number == 383 || number == 7007) return;
  VisErrDati(number, text);
}

void frmPrdArt::ElabSSTab(int tab) {
  ErrSection s(QStringLiteral("Sect. ElabSSTab()"));
  s.run([&] {
    for (Tool* t : ActiveBarPrc->Bands(QStringLiteral("Principale"))->tools()) {
      if (t->kind() == Tool::Separator) continue;
      bool on = tab == 0 || t->Name() == QLatin1String("Stampa") || t->Name() == QLatin1String("Uscita");
      if (ToolNonDisponibile(t->Name())) on = false;
      if (solaLettura_ && t->Id() >= 0 && t->Id() <= 5) on = false;
      t->SetEnabled(on);
    }
    return 0;
  });
}

// The list as the user left it: usable, whatever stopped the last operation.
void frmPrdArt::ripristinaElenco() {
  GridArt->Tag.clear();
  GridArt->setEnabled(true);
  SSTab1->setTabEnabled(0, true);
  SSTab1->Tag.clear();
  if (!schedaAperta_) ElabSSTab(0);
  SetMousePointer(vbDefault);
}

// ---- Tool bar ----------------------------------------------------------------------

void frmPrdArt::ActiveBarPrc_ToolClick(Tool* tool) { eseguiStrumento(ActiveBarPrc, tool); }

void frmPrdArt::eseguiStrumento(ActiveBar* bar, Tool* tool) {
  for (const StrumentoArticoli& s : Strumenti())
    if (s.azione && QLatin1String(s.barra) == bar->objectName() && tool->Name() == QString::fromUtf8(s.nome)) {
      s.azione(*this);
      return;
    }
}

int frmPrdArt::StrumentoScheda(const QString& section,
                               const std::function<void(long numero, std::shared_ptr<db::Recordset> articolo)>& tool) {
  const bool card = schedaAperta_;
  const long numero = card ? numeroSchedaCorrente() : numeroCorrente();
  if (numero == 0) return -1;
  ErrSection s(section);
  std::shared_ptr<db::Recordset> row;
  bool locked = false;
  const int r = s.run([&] {
    if (card) {
      row = DatArticol->Recordset();
    } else {
      // From the list: the article is held for the time of the tool.
      row = std::make_shared<db::Recordset>();
      const CondizioneSql riga = RigaArticolo(numero);
      row->OpenParams(riga.sql, riga.params, DatArticol->ConnectionString());
      if (row->RecordCount() == 0) {
        MsgBox(DizionMsg(224), vbInformation, kMorvo);
        return -1;
      }
      int mode = 1;
      QString field = QStringLiteral("NUMERO");
      if (BlockDBAdo(mode, *row, field, locked) != 0) return -1;
    }
    tool(numero, row);
    return 0;
  });
  if (locked) {
    int keep = -1;
    SBlockDBAdo(*row, keep, locked);
  }
  if (!card) {
    // The list shows what the tool changed (the counters of its row), on the same row.
    int mode = 10, skip = 0;
    AdoFormAct(mode, DatArticol, skip);
  }
  activateWindow();
  setFocus();
  return r;
}

void frmPrdArt::Situazione() {
  if (!FinestreFrmPrdArt.situazione) return;
  StrumentoScheda(QStringLiteral("Sect. ActiveBar23_ToolClick()"), [this](long numero, std::shared_ptr<db::Recordset> articolo) {
    FinestreFrmPrdArt.situazione(Suffisso(), numero, std::move(articolo));
  });
}

void frmPrdArt::Allegati() {
  if (!FinestreFrmPrdArt.allegati) return;
  const bool editabile = schedaAperta_ && Editabile();
  StrumentoScheda(QStringLiteral("Sect. ActiveBar23_ToolClick()"), [this, editabile](long numero, std::shared_ptr<db::Recordset> articolo) {
    FinestreFrmPrdArt.allegati(this, numero, editabile, std::move(articolo));
  });
}

void frmPrdArt::SchedaProduzione() {
  if (!FinestreFrmPrdArt.schedaProduzione) return;
  MainFrame* main = Zero();
  Tool* menu = main && main->MainBar() ? main->MainBar()->FindTool(QStringLiteral("Analisi"), QStringLiteral("Schede Produzione")) : nullptr;
  if (!menu || !menu->Enabled()) return;
  db::Recordset* rs = elenco();
  if (!rs || rs->FetchedCount() == 0 || rs->Eof() || rs->Bof()) return;
  const long numero = numeroCorrente();
  if (numero <= 0) return;
  QString codice, descrizione;
  if (schedaAperta_) {
    codice = MaskEdBox36->text().trimmed();
    descrizione = MaskEdBox38->text().trimmed();
  } else {
    codice = rs->Value(QStringLiteral("CODICE")).toString().trimmed();
    descrizione = rs->Value(QStringLiteral("DESCRIZION")).toString().trimmed();
  }
  FinestreFrmPrdArt.schedaProduzione(numero, codice, descrizione, schedaAperta_ && Editabile());
}

void frmPrdArt::Esporta(int kind) { EsportaElenco(DatArticol, QStringLiteral("Articoli.rpt"), kind); }

void frmPrdArt::Ordina() {
  Tool* tool = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Ordina"));
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    // The tool has turned its checked state over by itself.
    QString order = OrdineConfigurato();
    if (tool->Checked()) order = order == QLatin1String("CODICE") ? QStringLiteral("DESCRIZION") : QStringLiteral("CODICE");
    GridArt->Tag = QStringLiteral("X");
    ApriElenco({}, order);
    GridArt->Tag.clear();
    if (Zero()) {
      QStringList l{order == QLatin1String("DESCRIZION") ? QStringLiteral("Ordina,Due") : QStringLiteral("Ordina,Uno")};
      int set = 2;
      ActBarIco(*ActiveBarPrc, QString(), l, set);
    }
    return 0;
  });
  GridArt->Tag.clear();
}

void frmPrdArt::ActiveBarPrc_ComboSelChange(Tool* tool) {
  if (tool->Name() != QLatin1String("Deposito")) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ComboSelChange()"));
  s.run([&] {
    // The list of the chosen warehouse, on its counters.
    GridArt->Tag = QStringLiteral("X");
    if (CnfAccesso && !(CnfFastExe && CnfQrySel))
      ApriElencoRapido();
    else
      ApriElenco({}, OrdineConfigurato(), CnfFastExe && CnfQrySel ? 0 : -1);
    GridArt->Tag.clear();
    GridArt->viewport()->update();
    return 0;
  });
  GridArt->Tag.clear();
}

// ---- Searches -----------------------------------------------------------------------

void frmPrdArt::cercaAllaModifica(MaskEdBox* b) {
  if (CnfRicTab) return;
  if (b == MaskEdBox52)
    VerSql(b, QStringLiteral("CODICE"));
  else if (b == MaskEdBox53) {
    if (MaskEdBox52->text().trimmed().isEmpty()) VerSql(b, QStringLiteral("DESCRIZION"));
  } else if (b == MaskEdBox14)
    VerSql(b, QStringLiteral("CODICE1"));
  else if (b == MaskEdBox4)
    VerSql(b, QStringLiteral("CODDS"));
  else if (b == MaskEdBox15)
    VerSqlMask15();
}

void frmPrdArt::cercaAllUscita(MaskEdBox* b) {
  if (b == MaskEdBox1) {
    MaskEdBox1_LostFocus();
    return;
  }
  if (!CnfRicTab) return;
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

void frmPrdArt::VerSql(MaskEdBox* b, const QString& column) {
  if (SSTab1->currentIndex() != 0 || !DatArticol->HasConnectionString() || GridArt->Tag == QLatin1String("X")) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    db::Recordset* rs = elenco();
    const bool emptyList = !rs || rs->FetchedCount() == 0;
    if (b->text().trimmed().isEmpty() && CnfFastExe && CnfQrySel && emptyList) return 0;
    const QString raw = b->text().trimmed();
    if (CnfLimitMg && (raw == QLatin1String("%") || raw == QLatin1String("%%") ||
                       (CnfRicTab && column == QLatin1String("DESCRIZION") && !raw.isEmpty() && raw.size() < 4))) {
      MsgBox(DizionMsg(1510), vbInformation, kMorvo);
      b->clear();
      if (b->isVisible()) b->setFocus();
      return 0;
    }
    ArtApici(b);
    const QString text = b->text().trimmed();
    QString pattern = text, extra;
    QVariantList params{QString()};
    if (column == QLatin1String("DESCRIZION") && !CnfRicIA) SekkDescr(b, column, pattern, extra, params);
    const CondizioneSql ricerca = RicercaColonna(column, pattern, extra, params.mid(1));
    if (RicercaRilegge()) {
      if (text.isEmpty() && !CnfQrySel) {
        // No search any more: back to the quick list.
        ApriElencoRapido();
        return 0;
      }
      int limit = -1;
      if (CnfFastExe) {
        if (text.isEmpty())
          limit = 0;
        else if (text != QLatin1String("%") && CnfLimitMgTop > 0)
          limit = CnfLimitMgTop;
      }
      // In the searched text's order, which the index on it gives.
      ApriElenco(text.isEmpty() ? CondizioneSql{} : ElencoRicerca(ricerca), column == QLatin1String("CODDS") ? OrdineConfigurato() : column,
                 limit);
      return 0;
    }
    if (emptyList || text.isEmpty()) {
      RicercaInArrivo::Di(this, DatArticol)->Lascia();
      return 0;
    }
    // The server finds the first article in the list's order; the list moves there
    // through the index of its rows.
    const long numero =
        PrimoArticoloCome(DatArticol->ConnectionString(), Suffisso(), ricerca.sql, OrdineArticoli(OrdineConfigurato()), ricerca.params);
    if (numero == 0) {
      MsgBox(DizionMsg(193), vbInformation, kMorvo);
      riprova(b);
      return 0;
    }
    // While the list is still coming the row may not be there yet: the list moves
    // there when it comes, and the next keys are not held up by the rest of the list.
    if (!RicercaInArrivo::Di(this, DatArticol)->Vai(numero, b)) {
      MsgBox(DizionMsg(193), vbInformation, kMorvo);
      riprova(b);
    }
    return 0;
  });
}

void frmPrdArt::VerSqlMask15() {
  if (SSTab1->currentIndex() != 0 || !DatArticol->HasConnectionString() || GridArt->Tag == QLatin1String("X")) return;
  ErrSection s(QStringLiteral("Sect. VerSqlMask15()"));
  s.run([&] {
    db::Recordset* rs = elenco();
    const bool emptyList = !rs || rs->FetchedCount() == 0;
    const QString text = MaskEdBox15->text().trimmed();
    if ((CnfFindA > 5 || !RicercaRilegge()) && (text.isEmpty() || (emptyList && !CnfFastExe))) {
      numeroComposto_ = 0;
      return 0;
    }
    const auto refuse = [&](int msg) {
      MsgBox(DizionMsg(msg), vbInformation, kMorvo);
      riprova(MaskEdBox15);
    };

    if (CnfFindA == 4) {
      // A code followed by a variant: the longest beginning of the text that is a code.
      auto cn = Catalogo::Articoli().connessione();
      QString cand = text;
      bool first = true;
      for (;;) {
        const long trovato = PrimoCodiceCome(*cn, cand);
        if (trovato > 0 && first) {
          numeroComposto_ = trovato;
          return 0;
        }
        if (trovato > 0) {
          numeroComposto_ = trovato;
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
      ApriElenco(ElencoArticolo(numeroComposto_), QString());
      const QString code = CodiceArticolo(*cn, numeroComposto_);
      if (text.size() >= code.size()) {
        const CondizioneSql variante = RicercaVariante(numeroComposto_, text.mid(code.size()).trimmed());
        QString sql = variante.sql, none;
        QueryDB2(DatVar, QString(), sql, none, variante.params);
        if (!DatVar->Recordset() || DatVar->Recordset()->RecordCount() == 0) refuse(191);
      } else {
        refuse(224);
      }
      return 0;
    }

    // The article found: the list shows it alone, or moves to it.
    CondizioneSql lista;
    long trovato = 0;
    if (CnfFindA > 5) {
      // The codes that stand for a quantity of an article.
      const CondizioneSql codici = RicercaCodiciQuantita(text);
      QString sql = codici.sql, none;
      codQtaCaricati_ = true;
      QueryDB2(DatCodQta, QString(), sql, none, codici.params);
      const auto& q = DatCodQta->Recordset();
      if (!q || q->RecordCount() == 0) {
        refuse(192);
        return 0;
      }
      q->MoveFirst();
      trovato = long(q->Value(QStringLiteral("NUMERO")).toLongLong());
      lista = ElencoArticolo(trovato);
    } else if (RicercaRilegge()) {
      lista = ElencoCodiceAlternativo(text);
    } else {
      const CondizioneSql codice = RicercaCodiceAlternativo(text);
      QString sql = codice.sql, none;
      QueryDB2(DatCodA, QString(), sql, none, codice.params);
      const auto& a = DatCodA->Recordset();
      if (!a || a->RecordCount() == 0) {
        refuse(192);
        return 0;
      }
      a->MoveFirst();
      if (a->Value(0).isNull() || emptyList) return 0;
      rs->FindKey(QStringLiteral("NUMERO"), a->Value(0));
      if (rs->Eof()) refuse(192);
      return 0;
    }
    if (RicercaRilegge()) {
      ApriElenco(lista, OrdineConfigurato());
      return 0;
    }
    if (emptyList) return 0;
    rs->MoveFirst();
    rs->Find(QStringLiteral("NUMERO = %1").arg(trovato));
    if (rs->Eof()) refuse(192);
    return 0;
  });
}

void frmPrdArt::MaskEdBox1_LostFocus() {
  if (SSTab1->currentIndex() != 0) return;
  db::Recordset* rs = elenco();
  if (!rs || rs->FetchedCount() == 0 || MaskEdBox1->text().trimmed().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. MaskEdBox1_LostFocus()"));
  s.run([&] {
    ArtApici(MaskEdBox1);
    const CondizioneSql fornitore = RicercaCodiceFornitore(MaskEdBox1->text().trimmed());
    QString sql = fornitore.sql, none;
    QueryDB2(DatFor, QString(), sql, none, fornitore.params);
    const auto& f = DatFor->Recordset();
    if (!f || f->RecordCount() == 0) {
      MsgBox(DizionMsg(192), vbInformation, kMorvo);
      if (MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
      return 0;
    }
    f->MoveFirst();
    ApriElenco(ElencoArticolo(long(f->Value(QStringLiteral("NUMERO")).toLongLong())), OrdineConfigurato());
    return 0;
  });
}

// ---- Creating, duplicating, deleting ---------------------------------------------------

void frmPrdArt::riapriSuArticolo(long numero, const QString& code) {
  ApriElenco(ElencoArticolo(numero), QString());
  if (!elenco() || elenco()->RecordCount() == 0) {
    MsgBox(DizionMsg(187) + QStringLiteral(" '") + code + QStringLiteral("'!"), vbInformation, kMorvo);
    return;
  }
  nuovoArt_ = true;
  SSTab1->setCurrentIndex(1);
  if (SSTab1->currentIndex() != 1) return;
  savedPos_ = QVariant();
  MaskEdBox36->setEnabled(true);
  MaskEdBox36->setFocus();
  MaskEdBox36->selectAll();
}

int frmPrdArt::NewArt() {
  Tool* crea = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Crea"));
  if (!crea->Enabled()) return -1;
  ErrSection s(QStringLiteral("Sect. NewArt() - Starting ..."));
  const int r = s.run([&] {
    Tool* dep = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Deposito"));
    if (dep->ListIndex() > 0) {
      MsgBox(DizionMsg(186), vbInformation, kMorvo);
      return -1;
    }
    PointerGuard hourglass(PointerGuard::Hourglass);
    s.step(QStringLiteral("Sect. NewArt() - Creating recordset ..."));
    std::shared_ptr<db::Recordset> prima = DatArticol->Recordset();
    const QVariant pos = prima && prima->IsOpen() && prima->FetchedCount() > 0 && !prima->Eof() && !prima->Bof()
                             ? prima->Bookmark()
                             : QVariant();
    const bool byLength = !Check1->isHidden() && Check1->isChecked() && !MaskEdBox2->isHidden();
    const ArticoloCreato a =
        CreaArticolo(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), byLength ? MaskEdBox2->text().trimmed().toInt() : 0);
    s.step(QStringLiteral("Sect. NewArt() - Completing operation ..."));
    riapriSuArticolo(a.numero, a.codice);
    if (schedaAperta_) {
      creato_ = a.numero;
      elencoPrimaDiCrea_ = prima;
      posPrimaDiCrea_ = pos;
    }
    return 0;
  });
  if (r != 0) ripristinaElenco();
  return r;
}

int frmPrdArt::Duplica() {
  Tool* t = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Duplica"));
  if (!t->Enabled()) return -1;
  const long origine = numeroCorrente();
  if (origine == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  t->SetEnabled(false);
  GridArt->setEnabled(false);
  ErrSection s(QStringLiteral("Sect. Duplica()"));
  ArticoloDuplicato d;
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    d = DuplicaArticoloDa(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), origine);
    return d.numero < 0 ? -1 : 0;
  });
  if (d.codiceUsato) MsgBox(DizionMsg(190) + QLatin1Char(' ') + d.codice + QLatin1Char('!'), vbInformation, kMorvo);
  GridArt->setEnabled(true);
  t->SetEnabled(!solaLettura_);
  if (r != 0) {
    ripristinaElenco();
    return -1;
  }
  riapriSuArticolo(d.numero, d.codice);
  return 0;
}

int frmPrdArt::Cancella() {
  Tool* t = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Cancella"));
  if (!t->Enabled()) return -1;
  const long numero = numeroCorrente();
  if (numero == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Deposito"))->ListIndex() > 0) {
    MsgBox(DizionMsg(186), vbInformation, kMorvo);
    return -1;
  }
  t->SetEnabled(false);
  GridArt->setEnabled(false);
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  bool attempted = false, deleted = false;
  const int r = s.run([&] {
    if (const int refusal = RifiutoCancellazione(*Catalogo::Articoli().connessione(), numero)) {
      MsgBox(DizionMsg(refusal), vbInformation, kMorvo);
      return -1;
    }
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
    PointerGuard hourglass(PointerGuard::Hourglass);
    attempted = true;
    auto cn = Catalogo::Articoli().connessione();
    QStringList files;
    int refusal = 0;
    try {
      refusal = EliminaArticolo(*cn, ContestoDaGlobali(), numero, files);
    } catch (const MorvoError& e) {
      if (e.nativeError() != NATIVE_LOCK_TIMEOUT) throw;
      // A row another workstation holds: nothing is deleted, and the holder is named.
      int32_t n = e.number();
      bool lock = true;
      QString section = QStringLiteral("Cancella()");
      VisErrAdo(cn.get(), e, n, lock, section);
      return -1;
    }
    if (refusal) {
      MsgBox(DizionMsg(refusal), vbInformation, kMorvo);
      return -1;
    }
    deleted = true;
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
      if (!CnfFastExe && rs->FetchedCount() > 0) rs->MoveLast();
    } else if (rs->FetchedCount() > 0) {
      rs->FindKey(QStringLiteral("NUMERO"), qlonglong(numero));
      if (rs->Eof()) MsgBox(DizionMsg(224), vbInformation, kMorvo);
    }
    savedPos_ = rs->FetchedCount() > 0 && !rs->Eof() && !rs->Bof() ? rs->Bookmark() : QVariant();
    return 0;
  });
  return r;
}

// ---- The card ----------------------------------------------------------------------

void frmPrdArt::SSTab1_Click(int tab) {
  if (tab == 1) {
    apriScheda();
    return;
  }
  if (!chiudiScheda()) {
    // The card stays: its code, or a value of it, was refused.
    QSignalBlocker block(SSTab1);
    SSTab1->setCurrentIndex(1);
  }
}

bool frmPrdArt::Editabile() const { return SSTab1->tabText(1) == testoScheda() && lock_; }

void frmPrdArt::apriScheda() {
  if (schedaAperta_) return;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    db::Recordset* rs = elenco();
    if (!rs || rs->FetchedCount() == 0 || rs->Eof() || rs->Bof()) return -1;
    savedPos_ = rs->Bookmark();
    qtaProd_ = rs->HasField(QStringLiteral("QTAPROD")) ? rs->Value(QStringLiteral("QTAPROD")).toDouble() : 0;
    const long numero = long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
    const CondizioneSql sql = RigaArticolo(numero);
    // One workstation locks at once; several read first and lock on request.
    const bool several = CnfNnTerm > 1;
    CondizioneSql saved{several ? QStringLiteral("*") : QString(), {}};
    // The list waits for the card as it is, still coming if it was.
    listaSalvata_ = DatArticol->Recordset();
    if (BlockRdAdoTB(lockConn_, DatArticol, saved, sql, lock_, QVariant()) != 0) {
      if (DatArticol->Recordset() != listaSalvata_) DatArticol->SetRecordset(listaSalvata_);
      listaSalvata_.reset();
      return -1;
    }
    schedaAperta_ = true;
    const QString code = DatArticol->Recordset()->Value(QStringLiteral("CODICE")).toString();
    const QString auto_ = CnfAutoCdA.trimmed();
    const bool editable = !several || nuovoArt_ || (!auto_.isEmpty() && code.startsWith(auto_, Qt::CaseInsensitive));
    OnOff(editable);
    ElabSSTab(1);
    if (!CnfPrdFSc) Option1->setChecked(true);
    VScroll2_Change();
    if (CnfSemaforo != 0) Semaforo_Mngmt(qtaProd_);
    MaskEdBox36->setEnabled(nuovoArt_ || UtService);
    return 0;
  });
  if (r != 0) {
    nuovoArt_ = false;
    {
      QSignalBlocker block(SSTab1);
      SSTab1->setCurrentIndex(0);
    }
    ripristinaElenco();
  }
}

void frmPrdArt::OnOff(bool editable) {
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    bool on = editable;
    if (on && !lock_) {
      // Several workstations: the lock is taken now, or the card stays read-only.
      CondizioneSql current;
      const CondizioneSql sql{DatArticol->Recordset()->Source(), DatArticol->Recordset()->Params()};
      if (BlockRdAdoTB(lockConn_, DatArticol, current, sql, lock_, QVariant()) != 0) on = false;
    }
    SSTab1->setTabText(1, on ? testoScheda() : testoSchedaDC());
    for (QWidget* w : QList<QWidget*>{MaskEdBox37, MaskEdBox38, MaskEdBox3, Text5, Check1, MaskEdBox2}) w->setEnabled(on);
    for (int r = 0; r < 5; ++r) {
      for (MaskEdBox* m : {Prezzo[r], Sconto1[r], Sconto2[r], Sconto3[r]}) m->setEnabled(on && !m->DataField().isEmpty());
      // What the card shows and nobody types in looks so when nothing can be changed.
      Netto[r]->setEnabled(on);
      Ivato[r]->setEnabled(on);
    }
    Text3->setEnabled(on);
    DBCombo5->setEnabled(on);
    DBCombo6->setEnabled(on);
    MaskEdBox33->setEnabled(on && !VistaRicarico());
    Command13->setEnabled(on);
    return 0;
  });
}

bool frmPrdArt::chiudiScheda() {
  if (!schedaAperta_) return true;
  // The code of a new article first: an empty or used one keeps the card.
  if (MaskEdBox36->isEnabled() && !validaCodice()) return false;
  if (!scriviCampi()) return false;
  // A "Crea" left with nothing typed into its card is no article of the user's.
  const bool abbandonato = creato_ != 0 && creato_ == numeroSchedaCorrente() && DatArticol->Recordset() &&
                           DatArticol->Recordset()->EditMode() == db::adEditNone;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    // Saved and released; the list the card came from comes back as it was.
    QString key;
    CondizioneSql keep{QStringLiteral("*"), {}};
    const bool locked = lock_;
    const bool saved = SBlockRdAdoTB(lockConn_, DatArticol, keep, lock_, key, QVariant()) == 0;
    if (!saved) {
      // A save the server refused keeps the card, its lock and the edit.
      if (locked && DatArticol->Recordset() && DatArticol->Recordset()->HoldsLocks()) lock_ = true;
      if (lock_ || !locked) return -1;
      // The lock went with its connection (the user was told): the change is
      // dropped, and so is what it asked for; the card's record has no connection
      // left, so the list comes back.
    }
    dopoSalvataggio(saved);
    long numero = numeroSchedaCorrente();
    std::shared_ptr<db::Recordset> list = listaSalvata_;
    listaSalvata_.reset();
    QVariant pos = savedPos_;
    if (abbandonato && saved && elencoPrimaDiCrea_) {
      QStringList files;
      try {
        if (EliminaArticolo(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), creato_, files) == 0) {
          CancellaFile(files);
          list = elencoPrimaDiCrea_;
          pos = posPrimaDiCrea_;
          numero = 0;
        }
      } catch (const MorvoError& e) {
        // Not removed (another workstation holds it): it stays an article like any other.
        qWarning("Morvo: the article left empty after Crea stays: %s", qPrintable(e.description()));
      }
    }
    creato_ = 0;
    elencoPrimaDiCrea_.reset();
    posPrimaDiCrea_ = QVariant();
    schedaAperta_ = false;
    nuovoArt_ = false;
    Stoplight->hide();
    riportaElenco(list, pos, numero, saved);
    return 0;
  });
  // The list is the user's again, also when putting it back failed.
  schedaAperta_ = schedaAperta_ && r != 0;
  if (r != 0 && schedaAperta_) return false;
  ElabSSTab(0);
  MaskEdBox36->setEnabled(false);
  SSTab1->setTabText(1, testoScheda());
  ripristinaElenco();
  return true;
}

void frmPrdArt::riportaElenco(const std::shared_ptr<db::Recordset>& list, const QVariant& pos, long numero, bool rileggi) {
  if (!list) return;
  DatArticol->SetRecordset(list);
  if (!rileggi) {
    if (!pos.isNull()) list->SetBookmark(pos);
    return;
  }
  if (!pos.isNull()) {
    try {
      list->SetBookmark(pos);
    } catch (const MorvoError& e) {
      if (e.number() != DB_E_BADBOOKMARK) throw;
      list->FindKey(QStringLiteral("NUMERO"), qlonglong(numero));
    }
  } else if (numero > 0) {
    list->FindKey(QStringLiteral("NUMERO"), qlonglong(numero));
  }
  // The row shows what the card saved.
  if (!list->Eof() && !list->Bof()) {
    try {
      list->Resync();
    } catch (const MorvoError& e) {
      if (e.number() != DB_E_ROWCHANGED) throw;
      // Read again, the list starts at its first row: back on the card's article, so
      // that the highlighted row and the record counter are that article's.
      list->Requery();
      if (numero > 0) list->FindKey(QStringLiteral("NUMERO"), qlonglong(numero));
    }
  }
}

long frmPrdArt::numeroSchedaCorrente() const {
  const auto& rs = DatArticol->Recordset();
  if (!rs || !rs->IsOpen() || rs->FetchedCount() == 0 || rs->Eof() || rs->Bof()) return 0;
  return long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
}

bool frmPrdArt::validaCodice() {
  if (!MaskEdBox36->isEnabled() || !schedaAperta_) return true;
  ErrSection s(QStringLiteral("Sect. MaskEdBox36_LostFocus()"));
  return s.run([&] {
           auto cn = Catalogo::Articoli().connessione();
           const ContestoDitta ditta = ContestoDaGlobali();
           int msg = RifiutoCodice(*cn, ditta, MaskEdBox36->text(), numeroSchedaCorrente());
           if (msg == 0) {
             ArtApici(MaskEdBox36);
             msg = RifiutoCodice(*cn, ditta, MaskEdBox36->text(), numeroSchedaCorrente());
           }
           if (msg == 0) return 0;
           const QString proposto = CodiceProposto(*cn, ditta, numeroSchedaCorrente());
           SSTab1->setTabEnabled(0, false);
           MsgBox(DizionMsg(msg), vbInformation, kMorvo);
           // The code and its keys only once the box has gone and the leaving of the
           // box is over (it drops the selection): the next keys replace the code.
           MaskEdBox36->SetText(proposto);
           QPointer<MaskEdBox> box(MaskEdBox36);
           QMetaObject::invokeMethod(
               this,
               [box] {
                 if (!box) return;
                 if (box->isVisible()) box->setFocus();
                 box->selectAll();
               },
               Qt::QueuedConnection);
           return -1;
         }) == 0;
}

bool frmPrdArt::lasciaNumero(MaskEdBox* m) {
  if (!schedaAperta_ || !Editabile() || m->DataField().isEmpty() || !m->DataChanged()) return true;
  const auto& rs = DatArticol->Recordset();
  const QVariant old = rs && rs->HasField(m->DataField()) ? rs->Value(m->DataField()) : QVariant(0);
  bool refused = ArtNumeroRifiutato(m, old);
  if (!refused && campoPrezzo(m) && valore(m) < 0) {
    // A price or a cost below zero means nothing.
    MsgBox(DizionMsg(223), vbInformation, kMorvo);
    m->ShowValue(old);
    refused = true;
  }
  if (!refused) {
    // The row takes the value now: one the column cannot hold is refused, never cut.
    try {
      DatArticol->CommitBound();
    } catch (const MorvoError& e) {
      if (e.number() != DB_E_CANTCONVERTVALUE) throw;
      MsgBox(DizionMsg(223), vbInformation, kMorvo);
      m->ShowValue(old);
      refused = true;
    }
  }
  if (refused) {
    if (m->isVisible()) m->setFocus();
    return false;
  }
  return true;
}

// A field of the card loses the focus: its check, then the data control writes the
// change into the row and the field-being-edited state ends.
bool frmPrdArt::lasciaCampo(QWidget* field) {
  if (!schedaAperta_) return true;
  if (field == MaskEdBox36) {
    if (!validaCodice()) return false;
  } else if (field == MaskEdBox37) {
    if (MaskEdBox37->DataChanged()) ArtApici(MaskEdBox37);
  } else if (auto* m = qobject_cast<MaskEdBox*>(field); m && campoNumerico(m)) {
    if (!lasciaNumero(m)) return false;
    if (m != MaskEdBox33) Ridis();
  }
  ErrSection s(QStringLiteral("Sect. LostFocus() - ") + field->objectName());
  if (s.run([&] {
        DatArticol->CommitBound();
        return 0;
      }) != 0)
    return false;
  SSTab1->setTabEnabled(0, true);
  SSTab1->Tag.clear();
  return true;
}

bool frmPrdArt::scriviCampi() {
  QWidget* f = QApplication::focusWidget();
  if (f && campiScheda().contains(f) && !lasciaCampo(f)) return false;
  for (QWidget* w : campiScheda())
    if (auto* m = qobject_cast<MaskEdBox*>(w); m && campoNumerico(m) && !lasciaNumero(m)) return false;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
           DatArticol->CommitBound();
           return 0;
         }) == 0;
}

void frmPrdArt::Check1_Click() {
  ErrSection s(QStringLiteral("Sect. Check1_Click()"));
  s.run([&] {
    if (MaskEdBox2->text().trimmed().toInt() == 0) MaskEdBox2->setText(QStringLiteral("15"));
    const QString code = MaskEdBox36->text().trimmed();
    if (!MaskEdBox2->isHidden() && MaskEdBox36->isEnabled() && code.size() <= 12) {
      // A prefix typed in the code box is completed to the chosen length.
      Check1->setChecked(true);
      const QString full = CodicePerLunghezza(code, numeroSchedaCorrente(), MaskEdBox2->text().trimmed().toInt());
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
      if (Check1->icon().isNull()) Check1->setText(QStringLiteral("Auto"));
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
    DatArticol->CommitBound();
    // The picker writes the group into the card's row; it is saved with the card.
    QString title = QStringLiteral("Gruppi Merceologici (Articoli)");
    SeekXXX(title, this);
    const auto& rs = DatArticol->Recordset();
    if (rs && rs->IsOpen() && rs->FetchedCount() > 0) Text3->ShowValue(rs->Value(QStringLiteral("CODICE_MRC1")));
    return 0;
  });
}

// ---- Sale lists ----------------------------------------------------------------------

void frmPrdArt::ElabVScroll2(int p) {
  ErrSection s(QStringLiteral("Sect. ElabVScroll2()"));
  s.run([&] {
    DatArticol->CommitBound();
    const QString f = QStringLiteral("%1%2");
    if (!VistaRicarico()) {
      for (int r = 0; r < 5; ++r) {
        Prezzo[r]->SetDataSource(DatArticol, f.arg(QStringLiteral("PREZZ_VEN")).arg(p + r));
        Sconto1[r]->SetDataSource(DatArticol, f.arg(QStringLiteral("SCONTO")).arg(p + r));
      }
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
      const int pm = p == 10 ? 1 : 20;
      for (int r = 0; r < 5; ++r) Sconto3[r]->SetDataSource(DatArticol, f.arg(QStringLiteral("RICARICO")).arg(pm + r));
      MaskEdBox33->setEnabled(false);
    }
    ultimaPagina_ = p;
    return 0;
  });
}

void frmPrdArt::VScroll2_Change() {
  ErrSection s(QStringLiteral("Sect. VScroll2_Change()"));
  s.run([&] {
    const bool markup = VistaRicarico();
    if (markup) {
      Label83->setText(DizionMsg(794));
      Label17->setText(DizionMsg(1117));
      Label17->move(5560 / kTwips, Label17->y());
    } else {
      Label83->setText(DizionMsg(1114));
      Label17->setText(DizionMsg(797));
      Label17->move(4365 / kTwips, Label17->y());
    }
    Prezzo[0]->setVisible(true);
    const bool first = VScroll2->value() <= 1;
    Label3->setText(DizionMsg(first ? 798 : 799));
    ElabVScroll2(first ? 10 : 30);
    Prezzo[0]->setToolTip(markup ? DizionMsg(800) : QString());
    if (markup && NoPrezAcq) Prezzo[0]->setVisible(false);
    for (int r = 0; r < 5; ++r) {
      if (r > 0) Prezzo[r]->setVisible(!markup);
      Sconto1[r]->setVisible(!markup);
      Sconto2[r]->setVisible(!markup);
      // A markup takes the room of the discounts it replaces: 1.234,50 shows whole.
      Sconto3[r]->setGeometry((markup ? 5560 : 6035) / kTwips, Sconto3[r]->y(), (markup ? 1400 : 800) / kTwips,
                              Sconto3[r]->height());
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
    const auto& rs = DatArticol->Recordset();
    const bool card = schedaAperta_ && rs && rs->IsOpen() && rs->HasField(QStringLiteral("PERC_IV1")) && rs->FetchedCount() > 0 &&
                      !rs->Eof() && !rs->Bof();
    const double iva = card ? rs->Value(QStringLiteral("PERC_IV1")).toDouble() : 0;
    for (int r = 0; r < 5; ++r) {
      if (!card || (markup && NoPrezAcq)) {
        // Without the base cost in view, no net price that would give it away.
        Netto[r]->setText(QString());
        Ivato[r]->setText(QString());
        continue;
      }
      double n;
      if (markup) {
        const double base = valore(Prezzo[0]);
        n = base + base * valore(Sconto3[r]) / 100;
      } else {
        const double price = valore(Prezzo[r]);
        n = price - price * valore(Sconto1[r]) / 100;
        n = n - n * valore(Sconto2[r]) / 100;
        n = n - n * valore(Sconto3[r]) / 100;
      }
      Netto[r]->setText(Format(n, fmt));
      Ivato[r]->setText(Format(n + iva * n / 100, fmt));
    }
    if (UtService && schedaAperta_) MaskEdBox36->setEnabled(true);
    return 0;
  });
}

// ---- Events --------------------------------------------------------------------------

bool frmPrdArt::eventFilter(QObject* o, QEvent* e) {
  if (o == SSTab1->tabBar()) {
    if (e->type() == QEvent::MouseButtonPress) {
      QWidget* f = QApplication::focusWidget();
      VrfSSTab(f, SSTab1);
      // Reaching for the tabs leaves the field: its change is written, the mark ends
      // (unless its check refuses, and then the card stays). The code box keeps the
      // list tab disabled while it has the keys: it is checked when it loses them.
      if (f && f != MaskEdBox36 && schedaAperta_ && campiScheda().contains(f) && !lasciaCampo(f)) return true;
    }
    return false;
  }
  if (o == GridArt->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(DatArticol, shift, button);
      return true;
    }
    return false;
  }
  auto* m = qobject_cast<MaskEdBox*>(o);
  const bool search = m && (m == MaskEdBox52 || m == MaskEdBox53 || m == MaskEdBox14 || m == MaskEdBox4 ||
                            m == MaskEdBox15 || m == MaskEdBox1);
  if (e->type() == QEvent::FocusIn) {
    if (search && !CnfQrySel && !CnfRicTab) m->clear();
    // While the code box has the focus the list tab waits for its check.
    if (m == MaskEdBox36 && MaskEdBox36->isEnabled()) SSTab1->setTabEnabled(0, false);
    return false;
  }
  if (!LasciaIlCampo(e)) return false;
  if (search) {
    cercaAllUscita(m);
  } else if (m == MaskEdBox2) {
    if (MaskEdBox2->text().trimmed().toInt() > 15) {
      MsgBox(DizionMsg(276) + QStringLiteral(" (Max. 15)!"), vbInformation, kMorvo);
      MaskEdBox2->setText(QStringLiteral("15"));
    }
    VrfSSTab0(1, SSTab1, MaskEdBox2);
  } else if (o == Check1) {
    VrfSSTab0(1, SSTab1, Check1);
  } else if (auto* w = qobject_cast<QWidget*>(o); w && campiScheda().contains(w)) {
    if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
      // A click elsewhere: the check runs once the click has done its work (a click on
      // the list tab leaves the card, which checks the field itself).
      DopoLaUscita(this, w, [this](QWidget* field) { if (field->isVisible()) lasciaCampo(field); });
    } else {
      lasciaCampo(w);
    }
  }
  return false;
}

void frmPrdArt::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      if (SSTab1->currentIndex() == 0) {
        close();
        return;
      }
      // Esc on the card: the field being edited is left first, then back to the list.
      if (QWidget* f = QApplication::focusWidget(); f && campiScheda().contains(f) && !lasciaCampo(f)) return;
      if (SSTab1->isTabEnabled(0)) SSTab1->setCurrentIndex(0);
      return;
    case Qt::Key_F4: {
      Tool* t = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Crea"));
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
  if (SSTab1->currentIndex() == 1) {
    // The card is left first (its edit saved); the window stays.
    if (QWidget* f = QApplication::focusWidget(); f && campiScheda().contains(f) && !lasciaCampo(f)) {
      e->ignore();
      return;
    }
    SSTab1->setCurrentIndex(0);
    e->ignore();
    return;
  }
  unload();
  e->accept();
}

void frmPrdArt::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  try {
    DatArticol->CommitBound();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  try {
    // The menu tools the opener disabled are usable again.
    if (MainFrame* main = Zero()) {
      ActiveBar* bar = main->MainBar();
      for (const QString& band : BandeMenu)
        if (Tool* t = bar->FindTool(band, QStringLiteral("Articoli"))) t->SetEnabled(true);
    }
    if (CollForm.Find(QStringLiteral("Uno")) == this) CollForm.Remove(QStringLiteral("Uno"));
    if (lock_) {
      QString none;
      CondizioneSql keep{QStringLiteral("*"), {}};
      dopoSalvataggio(SBlockRdAdoTB(lockConn_, DatArticol, keep, lock_, none, QVariant()) == 0);
    }
    if (recsetclone) recsetclone->Close();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}
