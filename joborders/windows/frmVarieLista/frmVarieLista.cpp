// The picking-list window: its form, the opener, the list with its searches, the
// card with the job order's record lock, the year and the tool bar.
#include "joborders/windows/frmVarieLista/frmVarieLista.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/AperturaIntera.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdNumerazione.h"
#include "core/windows/principale/Principale.h"
#include "documents/windows/FinestraDocumento.h"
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
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
const QString kChiave = QStringLiteral("Tremiladue");
constexpr int kTwips = 15;

Band* banda(ActiveBar* bar, std::initializer_list<std::pair<const char*, Tool::Kind>> voci) {
  Band* b = bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  int id = 0;
  for (const auto& v : voci) b->Add(id++, QString::fromUtf8(v.first), QString(), v.second);
  return b;
}
Tool* strumento(ActiveBar* bar, const char* nome) { return bar->Bands(QStringLiteral("Principale"))->Tools(QString::fromUtf8(nome)); }

// The menu tool "Liste Prelievo" of a band and of the buttons' bar, greyed or given back.
void StrumentoMenu(MainFrame* main, bool enabled) {
  if (!main || !main->MainBar()) return;
  for (const char* band : {"Produzione", "zToolbar1"})
    if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), QStringLiteral("Liste Prelievo"))) t->SetEnabled(enabled);
}
}  // namespace

frmVarieLista::frmVarieLista(QWidget* parent) : QWidget(parent) {
  buildForm();
  PreparaRighe();
  SSTab1->SetTab(0);
  strumento(ActiveBar22, "Anno Dest.")->SetVisible(false);
  // The work tickets of a row have no window yet.
  strumento(ActiveBarPP, "Bolle Lav.")->SetEnabled(false);
  ElabTools();
}

frmVarieLista::~frmVarieLista() { unload(); }

void frmVarieLista::buildForm() {
  setObjectName(QStringLiteral("frmVarieLista"));
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(14500 / kTwips / 2, 9000 / kTwips / 2);
  resize(14500 / kTwips, 9000 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  banda(ActiveBar22, {{"Crea", Tool::Button},
                      {"Cancella", Tool::Button},
                      {"Spazio", Tool::Button},
                      {"Evasione", Tool::Button},
                      {"Calcola", Tool::Button},
                      {"Duplica", Tool::Button},
                      {"Ricerca", Tool::Button},
                      {"Stampa", Tool::Button},
                      {"Uscita", Tool::Button},
                      {"Anno", Tool::Combo},
                      {"Anno Dest.", Tool::Combo}});
  const struct {
    const char *tool, *tip;
  } tips[] = {{"Spazio", "Inserisce riga di spazio ..."},         {"Evasione", "Ordina/Impegna materiali (ancora da ...)"},
              {"Calcola", "Calcola Totali Lista Prelievo ..."},   {"Duplica", "Duplica Lista Prelievo"},
              {"Ricerca", "Condizioni di Ricerca"},               {"Anno", "Anno di riferimento"},
              {"Anno Dest.", "Anno di destinazione (per duplicaz.)"}};
  for (const auto& t : tips) strumento(ActiveBar22, t.tool)->SetToolTipText(QString::fromUtf8(t.tip));
  top->addWidget(ActiveBar22->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar22, &ActiveBar::ToolClick, this, &frmVarieLista::ActiveBar22_ToolClick);
  connect(ActiveBar22, &ActiveBar::ComboSelChange, this, &frmVarieLista::ActiveBar22_ComboSelChange);

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  top->addWidget(SSTab1, 1);
  auto* list = new QWidget;
  auto* card = new QWidget;
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(card, TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda);

  // ---- List ----
  auto* lv = new QVBoxLayout(list);
  MaskEdBox19 = ::Casella(list, QStringLiteral("MaskEdBox19"), QStringLiteral("#######"));
  MaskEdBox3 = ::Casella(list, QStringLiteral("MaskEdBox3"), Lettere(50));
  MaskEdBox11 = ::Casella(list, QStringLiteral("MaskEdBox11"), Lettere(50));
  MaskEdBox40 = ::Casella(list, QStringLiteral("MaskEdBox40"), Lettere(50));
  ElencoCommesse(list, lv, this, {{MaskEdBox19, "NUMERO"}, {MaskEdBox40, "CODDES"}, {MaskEdBox3, "DESCRIZIONE"}, {MaskEdBox11, "NOMIN_CF"}},
                 DatMovCtl, GridMov, 4500, 4000);

  // ---- Card ----
  auto* cv = new QVBoxLayout(card);
  auto* head = new QGridLayout;
  CheckLav = new CheckBox(QStringLiteral("Lavorata"), card, QStringLiteral("CheckLav"));
  CheckLav->setToolTip(QStringLiteral("(da attivare se tutta la lista è lavorata ...)"));
  CheckOrd = new CheckBox(QStringLiteral("Ordinata"), card, QStringLiteral("CheckOrd"));
  CheckOrd->setToolTip(QStringLiteral("(da attivare se tutta la lista è ordinata ...)"));
  MaskEdBox1 = ::Casella(card, QStringLiteral("MaskEdBox1"), Lettere(30));
  MaskEdBox2 = ::Casella(card, QStringLiteral("MaskEdBox2"), QStringLiteral("##-##-##"));
  MaskEdBox4 = ::Casella(card, QStringLiteral("MaskEdBox4"), Lettere(30));
  MaskEdBox5 = ::Casella(card, QStringLiteral("MaskEdBox5"), QStringLiteral("##-##-##"));
  auto lab = [&](const char* n, const char* t) {
    auto* l = new QLabel(QString::fromUtf8(t), card);
    l->setObjectName(QString::fromLatin1(n));
    return l;
  };
  head->addWidget(CheckLav, 0, 0);
  head->addWidget(CheckOrd, 1, 0);
  head->addWidget(lab("Label1", "Compilatore"), 0, 1);
  head->addWidget(MaskEdBox1, 0, 2);
  head->addWidget(lab("Label2", "Data"), 0, 3);
  head->addWidget(MaskEdBox2, 0, 4);
  head->addWidget(lab("Label3", "Resp. Produzione"), 1, 1);
  head->addWidget(MaskEdBox4, 1, 2);
  head->addWidget(lab("Label4", "Data"), 1, 3);
  head->addWidget(MaskEdBox5, 1, 4);
  ComboTipo = new QComboBox(card);
  ComboTipo->setObjectName(QStringLiteral("Combo1"));
  ComboTipo->setToolTip(QStringLiteral("Tipologie Liste Prelievo"));
  ComboStati = new QComboBox(card);
  ComboStati->setObjectName(QStringLiteral("Combo2"));
  ComboStati->setToolTip(QStringLiteral("Stati Lavorazione"));
  Order1 = new QRadioButton(QStringLiteral("Ordine 1"), card);
  Order1->setObjectName(QStringLiteral("Order1"));
  Order1->setToolTip(QStringLiteral("Ordinamento naturale"));
  Order1->setChecked(true);
  Order2 = new QRadioButton(QStringLiteral("Ordine 2"), card);
  Order2->setObjectName(QStringLiteral("Order2"));
  Order2->setToolTip(QStringLiteral("Ordinamento per posizione"));
  Immagine = new QLabel(card);
  Immagine->setObjectName(QStringLiteral("Image1"));
  head->addWidget(Order1, 0, 5);
  head->addWidget(Order2, 1, 5);
  head->addWidget(ComboTipo, 0, 6);
  head->addWidget(ComboStati, 1, 6);
  head->addWidget(Immagine, 0, 7, 2, 1);
  head->setColumnStretch(2, 1);
  cv->addLayout(head);
  ActiveBarPP = new ActiveBar(this, QStringLiteral("ActiveBarPP"));
  banda(ActiveBarPP, {{"Dati Lav.", Tool::Button},
                      {"Bolle Lav.", Tool::Button},
                      {"Note", Tool::Button},
                      {"Canc. Note", Tool::Button},
                      {"UM", Tool::Combo},
                      {"Deposito", Tool::Combo},
                      {"Dettaglio Riga", Tool::Button},
                      {"Inverti", Tool::Button}});
  strumento(ActiveBarPP, "Canc. Note")->SetToolTipText(QStringLiteral("Cancella Note"));
  strumento(ActiveBarPP, "UM")->SetToolTipText(QStringLiteral("Unità Misura"));
  strumento(ActiveBarPP, "Inverti")->SetToolTipText(QStringLiteral("Annulla flag di stampa (su record)"));
  cv->addWidget(ActiveBarPP->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPP, &ActiveBar::ToolClick, this, &frmVarieLista::ActiveBarPP_ToolClick);
  connect(ActiveBarPP, &ActiveBar::ComboSelChange, this, &frmVarieLista::ActiveBarPP_ComboSelChange);
  DatMovvCtl = new DataControl(card, QStringLiteral("DatMovv"));
  DatMovvCtl->SetCaption(QStringLiteral("( A x B x C x Peso Sp. = Q.tà )"));
  GridMovv = new DataGrid(card, QStringLiteral("GridMovv"));
  GridMovv->SetDataSource(DatMovvCtl);
  const auto numero = [](const char* cap, const char* f, int w) {
    GridColumn c = GridColumn::Of(QString::fromUtf8(cap), QLatin1String(f), w);
    c.NumberFormat = QStringLiteral("#,###.#0");
    return c;
  };
  GridMovv->SetColumns({GridColumn::Of(QStringLiteral("Tavola-Disegno"), QStringLiteral("CODICE1"), 1500),
                        GridColumn::Of(QStringLiteral("Posiz."), QStringLiteral("POSIZIONE"), 500),
                        GridColumn::Of(QStringLiteral("N° Pz."), QStringLiteral("PEZZI"), 700),
                        GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 1600),
                        GridColumn::Of(QStringLiteral("Denominazione"), QStringLiteral("DESCRIZION"), 3500),
                        numero("A x", "AX", 800), numero("B x", "BX", 800), numero("C x", "CX", 800),
                        numero("Q.tà", "QUANTITA", 900), GridColumn::Of(QStringLiteral("U.M."), QStringLiteral("UNITA_MIS1"), 500),
                        numero("Totale Unit.", "PREZZ_ACQU", 1000), GridColumn::Of(QStringLiteral("Totale"), QStringLiteral("PREZZ_VEND"), 1100)});
  cv->addWidget(GridMovv, 1);
  auto* foot = new QHBoxLayout;
  LabelRete = new QLabel(card);
  LabelRete->setObjectName(QStringLiteral("Label10"));
  LabelPath = new QLabel(card);
  LabelPath->setObjectName(QStringLiteral("Label11"));
  LabelPath->setToolTip(QStringLiteral("Percorso del file ... (Tavola-Disegno)"));
  CommandDoc = new QPushButton(QStringLiteral("..."), card);
  CommandDoc->setObjectName(QStringLiteral("Command1"));
  CommandDoc->setToolTip(QStringLiteral("Attiva documento"));
  foot->addWidget(CommandDoc);
  foot->addWidget(LabelRete);
  foot->addWidget(LabelPath, 1);
  foot->addWidget(DatMovvCtl);
  cv->addLayout(foot);
  GridMovv->viewport()->installEventFilter(this);

  const struct {
    QWidget* w;
    const char* field;
  } bound[] = {{CheckLav, "LAVORATO"}, {CheckOrd, "ORDINATO"}, {MaskEdBox1, "RESPUFFTEC"},
               {MaskEdBox2, "DATARUF"},  {MaskEdBox4, "RESPPROD"}, {MaskEdBox5, "DATARP"}};
  for (const auto& b : bound) {
    if (auto* bc = dynamic_cast<BoundControl*>(b.w)) bc->SetDataSource(DatMovCtl, QLatin1String(b.field));
    b.w->installEventFilter(this);
    campi_.append(b.w);
  }
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Changed(tab); });
  SSTab1->tabBar()->installEventFilter(this);
  connect(DatMovvCtl, &DataControl::MoveComplete, this, [this](int) { righeMosse(); });
  connect(Order1, &QRadioButton::clicked, this, [this] { ElabVis(); });
  connect(Order2, &QRadioButton::clicked, this, [this] { ElabVis(); });
  connect(ComboTipo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ElabVis(); });
  connect(CommandDoc, &QPushButton::clicked, this, [this] { AttivaDocumento(); });
}

// ---- Set-up ---------------------------------------------------------------------

bool frmVarieLista::Form_Initialize() {
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  return s.run([&] {
           DizionForm(2, objectName(), this, QString());
           Tool* um = strumento(ActiveBarPP, "UM");
           um->Clear();
           for (const char* u : {"mm", "cm", "dm"}) um->AddItem(QLatin1String(u));
           DizionCmbBx(157, 2, um, false);
           for (MaskEdBox* b : {MaskEdBox3, MaskEdBox11, MaskEdBox40}) InsTextTTT(MaskEdBox19->toolTip(), b);
           Tool* anno = strumento(ActiveBar22, "Anno");
           if (!AnniCommesse(ActiveBar22->Bands(QStringLiteral("Principale")))) {
             MsgBox(DizionMsg(411), vbInformation, kMorvo);
             return -1;
           }
           {
             QSignalBlocker quiet(ActiveBar22);
             ActBarAnn(*ActiveBar22, QStringLiteral("Principale"), QStringLiteral("Anno"), ListAnniTb);
             if (anno->ListIndex() < 0) anno->SetListIndex(0);
           }
           TBAnn = anno->Text().right(2);
           // the types: an empty first item only when there are types
           ComboTipo->clear();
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

void frmVarieLista::Form_Load() { GestDepp(ActiveBarPP); }

// ---- The opener ------------------------------------------------------------------

void ElabListaPrel(frmVarieLista* finestra, MainFrame* main, QWidget* chiamante, const QString& anno, const QString& banda,
                   const QString& filtro) {
  QPointer<frmVarieLista> w = finestra;
  ErrSection s(QStringLiteral("Sect. ElabListaPrel()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (CollForm.Contains(kChiave))
      throw MorvoError(457, QStringLiteral("ElabListaPrel"), QStringLiteral("This key is already associated with an element of this collection"));
    CollForm.Add(w, kChiave);
    w->Tag = QStringLiteral("Liste Prelievo ...");
    w->setWindowTitle(DizionMsg(796));
    w->MainWin = main;
    w->Chiamante = chiamante;
    w->Filtro = filtro;
    QString none;
    GestNumDecD(w->GridMovv, none);
    if (!w->Form_Initialize()) return -1;
    w->Form_Load();
    if (!anno.isEmpty()) {
      QSignalBlocker quiet(w->ActiveBar22);
      strumento(w->ActiveBar22, "Anno")->SetText(anno);
      w->TBAnn = anno.right(2);
    }
    const listaprel::Tabelle t = w->Tabelle();
    w->StrAdo0 = listaprel::ColonneElenco(CampiGrid(w->GridMov));
    CondizioneSql where;
    if (!listaprel::CondizioneFiltro(filtro, where)) throw MorvoError(223, QStringLiteral("ElabListaPrel"), DizionMsg(223));
    w->SqlFAD0 = listaprel::Elenco(w->StrAdo0, t, where, CnfAccesso);
    QString path = Catalogo::Commesse().percorso(), sql = w->SqlFAD0.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(w, w->DatMovCtl, path, sql, cn, rs, w->SqlFAD0.params) != 0 || !w) return -1;
    w->DatMovCtl->SetConnectionString(cn->info());
    w->DatMovCtl->SetRecordSource(w->SqlFAD0.sql, w->SqlFAD0.params);
    const CondizioneSql vuote = listaprel::RigheVuote(t);
    QString rsql = vuote.sql;
    std::shared_ptr<db::Recordset> rr;
    if (ApriDBAdo(w, w->DatMovvCtl, path, rsql, cn, rr) != 0 || !w) return -1;
    w->DatMovvCtl->SetConnectionString(cn->info());
    if (!CnfFastExe && rs && rs->RecordCount() > 0) rs->MoveLast();
    if (w->Vista()) {
      // the job-order window's current job order, read-only
      w->SSTab1->setTabVisible(0, false);
      for (QWidget* x : QList<QWidget*>{w->CheckLav, w->CheckOrd, w->MaskEdBox1, w->MaskEdBox2, w->MaskEdBox4, w->MaskEdBox5})
        x->setEnabled(false);
      w->GridMovv->AllowUpdate = false;
      w->GridMovv->AllowAddNew = false;
      for (QWidget* x : QList<QWidget*>{w->CommandDoc, w->ComboTipo, w->ComboStati}) x->hide();
      if (auto* comm = qobject_cast<frmComm*>(chiamante))
        w->Seguito = QObject::connect(comm->DatMovCtl, &DataControl::MoveComplete, w, [w, comm](int) {
          if (!w || !comm->DatMovCtl->Recordset()) return;
          const auto& h = comm->DatMovCtl->Recordset();
          if (h->IsOpen() && !h->Eof() && !h->Bof() && h->RecordCount() > 0) w->Segui(long(h->Value(QStringLiteral("NUMERO_DOC")).toLongLong()));
        });
      w->SSTab1->SetTab(1);
    }
    if (VisFinest(main, w, 1000, QStringLiteral("Icon15.jpg")) != 0) return -1;
    AperturaIntera(main, w, QSize(14500 / kTwips, 9000 / kTwips));
    if (main && !banda.isEmpty()) StrumentoMenu(main, false);
    w->ElabTools();
    return 0;
  });
  // A window whose opening failed goes with its key: the menu entry stays usable.
  if (r != 0 && w) {
    w->close();
    if (w) UnloadForm(w);
  }
}

void RegistraListePrelievo() {
  Principale::RegistraAzione(QStringLiteral("Liste Prelievo"), [](Principale* main, Tool*, const QString&) {
    if (!VerifUT(5)) return -1;
    ElabListaPrel(new frmVarieLista(), main, nullptr, QString(), QStringLiteral("Produzione"), QString());
    return CollForm.Contains(kChiave) ? 0 : -1;
  });
  frmComm::ApreListePrelievo = [](frmComm* comm, const QString& filter) {
    MainFrame* main = comm->MainWin ? comm->MainWin : Zero();
    const QString anno = strumento(comm->ActiveBar22, "Anno")->Text();
    ElabListaPrel(new frmVarieLista(), main, comm, anno, QStringLiteral("Produzione"), filter);
  };
}

// ---- The list --------------------------------------------------------------------

db::Recordset* frmVarieLista::elenco() const {
  const auto& rs = DatMovCtl->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

long frmVarieLista::numeroCorrente() const {
  db::Recordset* rs = elenco();
  if (!rs || rs->Eof() || rs->Bof() || rs->RecordCount() == 0) return 0;
  return long(rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong());
}

void frmVarieLista::reopenList(const CondizioneSql& q) {
  DatMovCtl->SetRecordSource(q.sql, q.params);
  DatMovCtl->Refresh();
}

bool frmVarieLista::Editando() const { return SSTab1->Tab() == 1 && SSTab1->TabCaption(1) != TxtSchedaDC && property("editing").toBool(); }

std::shared_ptr<db::Connection> frmVarieLista::Connessione() const {
  if (lock_ && lockConn_) return lockConn_;
  auto* self = const_cast<frmVarieLista*>(this);
  if (!self->cn_) self->cn_ = Catalogo::Commesse().connessione();
  return cn_;
}

void frmVarieLista::ActiveBar22_ToolClick(Tool* tool) {
  if (busy_) return;
  const QString name = tool->Name();
  const bool card = SSTab1->Tab() == 1;
  if ((name == QLatin1String("Crea") || name == QLatin1String("Cancella") || name == QLatin1String("Spazio")) &&
      (!card || SSTab1->TabCaption(1) == TxtSchedaDC || !Editando())) {
    MsgBox(DizionMsg(87), vbInformation, kMorvo);
    return;
  }
  busy_ = true;
  const bool guarded = name == QLatin1String("Spazio") || name == QLatin1String("Evasione");
  if (guarded) {
    tool->SetEnabled(false);
    GridMov->setEnabled(false);
  }
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  s.run([&] {
    if (name == QLatin1String("Crea")) Crea();
    else if (name == QLatin1String("Cancella")) Cancella();
    else if (name == QLatin1String("Spazio")) Spazio();
    else if (name == QLatin1String("Evasione")) EvasLista();
    else if (name == QLatin1String("Calcola")) Calcc();
    else if (name == QLatin1String("Duplica")) Duplica();
    else if (name == QLatin1String("Ricerca")) Sekk();
    else if (name == QLatin1String("Stampa")) {
      FinestraStampaLista f;
      f.finestra = this;
      f.elenco = DatMovCtl;
      f.scheda = card;
      f.annoSfx = TBAnn;
      f.numeroDoc = card ? schedaNumero_ : numeroCorrente();
      f.tipoLista = TipoScelto();
      f.ordine2 = Order2->isChecked();
      ElabStmp(f);
    } else if (name == QLatin1String("Uscita")) {
      busy_ = false;
      SetMousePointer(vbDefault);
      Esci();
    }
    return 0;
  });
  if (guarded) {
    tool->SetEnabled(true);
    GridMov->setEnabled(true);
  }
  busy_ = false;
}

void frmVarieLista::ActiveBar22_ComboSelChange(Tool* tool) {
  if (tool->Name() != QLatin1String("Anno") || tool->ListIndex() < 0 || !DatMovCtl->Recordset()) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ComboSelChange()"));
  s.run([&] {
    TBAnn = tool->Text().right(2);
    SqlFAD0 = listaprel::Elenco(StrAdo0, Tabelle(), {}, CnfAccesso);
    reopenList(SqlFAD0);
    const CondizioneSql r = listaprel::RigheVuote(Tabelle());
    DatMovvCtl->SetRecordSource(r.sql, r.params);
    DatMovvCtl->Refresh();
    if (MaskEdBox19->isEnabled()) MaskEdBox19->setFocus();
    return 0;
  });
}

void frmVarieLista::VerSql(MaskEdBox* box, const QString& column) {
  if (SSTab1->Tab() != 0 || lock_ || busy_) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    reopenList(listaprel::Elenco(StrAdo0, Tabelle(), commesse::Inizia(column, box->text()), CnfAccesso));
    return 0;
  });
}

void frmVarieLista::Sekk() {
  if (SSTab1->Tab() != 0) return;
  QPointer<frmSqlComm> dlg = new frmSqlComm(this);
  CondizioneSql cond;
  bool perConsegna = false;
  if (ApriSqlComm(dlg, this, Tabelle().lavori, false, QString(), cond, perConsegna) != 0) return;
  ErrSection s(QStringLiteral("Sect. Sekk()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    reopenList(commesse::Elenco(StrAdo0, Tabelle().testa, cond, CnfAccesso, false, commesse::OrdineRicerca(perConsegna, CnfAccesso, StileData)));
    bookmark_ = {};
    if (elenco() && elenco()->RecordCount() > 0) elenco()->MoveFirst();
    return 0;
  });
  activateWindow();
}

void frmVarieLista::Esci() { close(); }

// ---- The card --------------------------------------------------------------------

void frmVarieLista::SSTab1_Changed(int tab) {
  if (entering_) return;
  if (tab == 1)
    EntraScheda();
  else
    LasciaScheda();
}

void frmVarieLista::EntraScheda() {
  entering_ = true;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    db::Recordset* rs = elenco();
    if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return -1;
    schedaNumero_ = numeroCorrente();
    if (!Vista()) {
      bookmark_ = rs->Bookmark();
      const bool multi = CnfNnTerm > 1;
      if (blocco_.Entra(DatMovCtl, listaprel::Record(Tabelle(), schedaNumero_), multi, bookmark_) != 0) return -1;
      bool on = !multi;
      OnOff(on);
    } else {
      SSTab1->SetTabCaption(1, TxtSchedaDC);
      setProperty("editing", false);
    }
    ElabVis();
    GridMovv->setFocus();
    ElabTools();
    return 0;
  });
  if (r != 0) {
    schedaNumero_ = 0;
    SSTab1->SetTab(0);
    ElabTools();
  }
  entering_ = false;
}

bool frmVarieLista::LasciaScheda() {
  if (schedaNumero_ == 0) {
    ElabTools();
    return true;
  }
  entering_ = true;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    VerifGridEdt(DatMovvCtl, GridMovv);
    DatMovCtl->CommitBound();
    if (blocco_.Lascia(DatMovCtl, SqlFAD0, QStringLiteral("NUMERO_DOC")) != 0) return -1;
    setProperty("editing", false);
    SSTab1->SetTabCaption(1, TxtScheda);
    schedaNumero_ = 0;
    return 0;
  });
  if (r != 0) SSTab1->SetTab(1);
  entering_ = false;
  ElabTools();
  return r == 0;
}

void frmVarieLista::OnOff(bool& enable) {
  if (Vista()) return;
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    const auto& rs = DatMovCtl->Recordset();
    if (!rs || rs->RecordCount() == 0) return 0;
    if (rs->Value(QStringLiteral("RUNDOC")).toInt() != 0) enable = false;  // a done job order stays read-only
    if (CnfNnTerm > 1 && enable && !lock_) {
      if (!blocco_.PerModifica(DatMovCtl, listaprel::Record(Tabelle(), schedaNumero_))) {
        enable = false;
        return 0;
      }
      // The job order was read again under the lock: the rows another workstation
      // saved while this card showed them come with it.
      db::Recordset* righe = RigaCorrente();
      rilegiRighe(righe ? righe->Value(QStringLiteral("SQZ")).toLongLong() : -1);
    }
    SSTab1->SetTabCaption(1, enable ? TxtScheda : TxtSchedaDC);
    for (QWidget* w : campi_) w->setEnabled(enable);
    GridMovv->AllowUpdate = enable;
    GridMovv->AllowAddNew = enable;
    setProperty("editing", enable);
    ElabTools();
    return 0;
  });
}

void frmVarieLista::ElabTools() {
  Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
  for (Tool* t : b->tools())
    if (t->Name() != QLatin1String("Stampa")) t->SetEnabled(false);
  const bool card = SSTab1->Tab() == 1;
  if (Vista()) {
    strumento(ActiveBar22, "Uscita")->SetEnabled(true);
  } else if (card) {
    for (const char* t : {"Crea", "Cancella", "Spazio", "Evasione", "Calcola"}) strumento(ActiveBar22, t)->SetEnabled(true);
  } else {
    for (const char* t : {"Duplica", "Ricerca", "Uscita", "Anno"}) strumento(ActiveBar22, t)->SetEnabled(true);
  }
  Immagine->setVisible(card);
  ActiveBarPP->Bands(QStringLiteral("Principale"))->SetVisible(card);
  for (QWidget* w : QList<QWidget*>{Order1, Order2, ComboTipo, ComboStati}) w->setVisible(card && !Vista());
  // a copy started and not finished is abandoned with the tab
  if (strumento(ActiveBar22, "Anno Dest.")->Visible() && !dupPending_) {
    strumento(ActiveBar22, "Anno Dest.")->SetVisible(false);
  }
  if (dupPending_ && card) {
    dupPending_ = false;
    strumento(ActiveBar22, "Anno Dest.")->SetVisible(false);
  }
  if (dupPending_) {
    strumento(ActiveBar22, "Anno")->SetEnabled(false);
    strumento(ActiveBar22, "Anno Dest.")->SetEnabled(true);
  }
  const bool scrive = card && Editando();
  for (const char* t : {"Note", "Canc. Note", "Inverti"}) strumento(ActiveBarPP, t)->SetEnabled(card && !Vista() && (scrive || qstrcmp(t, "Note") == 0));
  strumento(ActiveBarPP, "UM")->SetEnabled(scrive);
  for (const char* t : {"Dati Lav.", "Dettaglio Riga"}) strumento(ActiveBarPP, t)->SetEnabled(card);
  ActiveBar22->RecalcLayout();
}

void frmVarieLista::ElabVis() {
  if (SSTab1->Tab() != 1 || schedaNumero_ == 0) return;
  ErrSection s(QStringLiteral("Sect. ElabVis()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const CondizioneSql q = listaprel::Righe(Tabelle(), schedaNumero_, TipoScelto(), Order2->isChecked());
    DatMovvCtl->SetRecordSource(q.sql, q.params);
    DatMovvCtl->Refresh();
    righeMosse();
    return 0;
  });
}

int frmVarieLista::TipoScelto() {
  if (ComboTipo->currentIndex() <= 0 || ComboTipo->currentText().trimmed().isEmpty()) return 0;
  // the description looked up as a value, whatever apostrophe it has
  return listaprel::CodiceTipo(*Connessione(), ComboTipo->currentText());
}

void frmVarieLista::Segui(long numeroDoc) {
  if (!Vista() || numeroDoc == schedaNumero_) return;
  ErrSection s(QStringLiteral("Sect. Segui()"));
  s.run([&] {
    reopenList(listaprel::Elenco(StrAdo0, Tabelle(), listaprel::DelDocumento(numeroDoc), false));
    schedaNumero_ = numeroCorrente();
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
    const bool cambio = e->type() == QEvent::KeyRelease && box->property("cercato").toString() != box->text();
    if (cambio) box->setProperty("cercato", box->text());
    if ((cambio && !CnfRicTab) || (e->type() == QEvent::FocusOut && CnfRicTab && (box == MaskEdBox3 || !box->text().isEmpty())))
      VerSql(box, column);
    return false;
  }
  if (o == GridMov->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    QMetaObject::invokeMethod(this, [this] { SSTab1->SetTab(1); }, Qt::QueuedConnection);
    return true;
  }
  if (o == GridMovv->viewport() && e->type() == QEvent::MouseButtonDblClick && SSTab1->Tab() == 1) {
    QMetaObject::invokeMethod(this, [this] { DoppioClick(); }, Qt::QueuedConnection);
    return true;
  }
  if (o == SSTab1->tabBar() && e->type() == QEvent::MouseButtonDblClick && SSTab1->Tab() == 1 && !Vista() &&
      SSTab1->TabCaption(1) == TxtSchedaDC && schedaNumero_ != 0) {
    bool on = true;
    OnOff(on);
    return true;
  }
  if ((o == MaskEdBox2 || o == MaskEdBox5) && e->type() == QEvent::FocusOut) {
    auto* d = static_cast<MaskEdBox*>(o);
    if (!d->text().trimmed().isEmpty() && !VrfData(*d, false, 0, 0)) {
      QMetaObject::invokeMethod(d, [d] { d->setFocus(); }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmVarieLista::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  QObject::disconnect(Seguito);
  FineDocumento(this, kChiave, MainWin ? MainWin : Zero(),
                {{QStringLiteral("Produzione"), QStringLiteral("Liste Prelievo")}, {QStringLiteral("zToolbar1"), QStringLiteral("Liste Prelievo")}},
                blocco_, DatMovCtl);
}

void frmVarieLista::closeEvent(QCloseEvent* e) {
  if (SSTab1->Tab() == 1 && !Vista()) VerifGridEdt(DatMovvCtl, GridMovv);
  unload();
  e->accept();
}
