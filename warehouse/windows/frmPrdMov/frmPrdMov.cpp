// The behaviour of the warehouse-document window: the tabs and the states of the card,
// the lock of the header, the main tools, the list's searches, "Crea" and "Cancella",
// the keys and the window's life. The controls are laid out in frmPrdMovForm.cpp;
// the operations are functions of warehouse/engine/MdPrdMov.h, each on a connection
// in one transaction.
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFile>
#include <QTabBar>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdDocHelp.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/MdDocPagamento.h"
#include "platform/forms/DellaFinestra.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "platform/sys/Paths.h"
#include "printing/windows/MdEsporta.h"
#include "documents/engine/MdAllegati.h"
#include "lookup/windows/dialogs/frmSqlM.h"
#include "core/windows/MdApri.h"
#include <QPointer>
#include "stock/windows/VisScarica.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/windows/GestSelettori.h"
#include "warehouse/windows/InterfacceMagazzino.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
QString testoScheda() { return TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda; }
QString testoSchedaNuova() { return testoScheda() + QStringLiteral("..."); }
QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }

// A guard of the main tools' actions: the keys do nothing meanwhile.
struct Occupata {
  explicit Occupata(bool& f) : flag(f) { flag = true; }
  ~Occupata() { flag = false; }
  bool& flag;
};

}  // namespace

frmPrdMov::~frmPrdMov() {
  qApp->removeEventFilter(this);
  unload();
}

void frmPrdMov::wire() {
  connect(barPrc, &ActiveBar::ToolClick, this, &frmPrdMov::ActiveBarPrc_ToolClick);
  connect(barPrc, &ActiveBar::ComboSelChange, this, &frmPrdMov::ActiveBarPrc_ComboSelChange);
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmPrdMov::ActiveBar21_ToolClick);
  connect(barPP, &ActiveBar::ToolClick, this, &frmPrdMov::ActiveBarPP_ToolClick);
  connect(barPP, &ActiveBar::ComboSelChange, this, &frmPrdMov::ActiveBarPP_ComboSelChange);
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmPrdMov::SSTab1_Click);
  SSTab1->tabBar()->installEventFilter(this);
  connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int) { doppioClicScheda(); });
  connect(datMov, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(datMov, reason); });
  connect(datMovv, &DataControl::MoveComplete, this, &frmPrdMov::RigheMosse);
  for (DataControl* dc : {datMov, datMovv, datPagam}) connect(dc, &DataControl::Error, this, &frmPrdMov::gridErrore);
  connect(GridMov, &QTableView::doubleClicked, this, [this] {
    if (!SSTab1->isTabVisible(1) || !Testa() || Testa()->RecordCount() == 0) return;
    SSTab1->setCurrentIndex(1);
  });
  GridMov->viewport()->installEventFilter(this);
  gridMovv->viewport()->installEventFilter(this);
  connect(gridMovv, &QTableView::doubleClicked, this, [this] { DettaglioRiga(); });
  gridMovv->BeforeColUpdate = [this](int col, QVariant& value) { return PrimaDiAggiornare(col, value); };
  connect(gridMovv, &DataGrid::AfterColUpdate, this, &frmPrdMov::DopoAggiornamento);
  connect(Command2, &QPushButton::clicked, this, [this] { SceltaCFMov(QStringLiteral("C")); });
  connect(Command3, &QPushButton::clicked, this, [this] { SceltaCFMov(QStringLiteral("F")); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  connect(CheckEvs, &QCheckBox::clicked, this, [this] { CheckEvs_Click(); });
  // The searches of the list: the number and the bis when their box is left (or
  // emptied), the name as it is typed unless CnfRicTab asks for its leaving.
  connect(MaskEdBox22, &QLineEdit::editingFinished, this, [this] { VerSql(QStringLiteral("NUMERO")); });
  connect(MaskEdBox22, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) VerSql(QStringLiteral("NUMERO"));
  });
  connect(MaskEdBox30, &QLineEdit::editingFinished, this, [this] { VerSql(QStringLiteral("NUMEROBIS")); });
  connect(MaskEdBox30, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) VerSql(QStringLiteral("NUMEROBIS"));
  });
  connect(MaskEdBox39, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!CnfRicTab || t.isEmpty()) VerSql(QString());
  });
  connect(MaskEdBox39, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab) VerSql(QString());
  });
  for (TextBox* t : {TextNom, TextNom1}) t->installEventFilter(this);
  for (QWidget* f : campiTestata()) f->installEventFilter(this);
  qApp->installEventFilter(this);
}

// ---- Set-up -----------------------------------------------------------------------

int frmPrdMov::Form_Load() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    // The warehouses of the line bar; the first one is the document's default.
    Tool* dep = barPP->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Deposito"));
    dep->Clear();
    GestDepp(barPP);
    if (dep->ListCount() > 0) dep->SetListIndex(0);
    if (Zero()) dressTools();
    if (CnfDimCod > 0) gridMovv->Column(1).Width = gridMovv->Column(2).Width = CnfDimCod;
    if (CnfDimDes > 0) gridMovv->Column(3).Width = CnfDimDes;
    gridMovv->ReBind();
    for (DataGrid* g : {GridMov, static_cast<DataGrid*>(gridMovv)}) {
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

// ---- The list -------------------------------------------------------------------------

db::Recordset* frmPrdMov::Testa() const {
  const auto& rs = datMov->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

db::Recordset* frmPrdMov::Righe() const {
  const auto& rs = datMovv->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

qlonglong frmPrdMov::NumeroDocCorrente() const {
  db::Recordset* rs = Testa();
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return 0;
  return rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
}

CondizioneSql frmPrdMov::scheda(qlonglong key) const { return SchedaMov(ContestoDaGlobali(), Kind, SpcBoll, key); }

void frmPrdMov::ApriElenco(qlonglong numeroDoc) {
  const CondizioneSql q = filtro_.sql.isEmpty() ? SqlFAD0 : ElencoMov(ContestoDaGlobali(), Kind, SpcBoll, filtro_, true, altreTabelle_);
  QString sql = q.sql, none;
  QueryDB2(datMov, QString(), sql, none, q.params);
  db::Recordset* rs = Testa();
  if (!rs || rs->RecordCount() == 0) return;
  if (numeroDoc > 0)
    rs->FindKey(QStringLiteral("NUMERO_DOC"), numeroDoc);
  else if (!CnfFastExe)
    rs->MoveLast();
}

void frmPrdMov::VerSql(const QString& kind) {
  if (SchedaAperta() || lock_ || occupata_) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    double n = 0;
    ReadNumber(MaskEdBox22->text(), n);
    // A number too large for the box is no number: nothing is searched by it.
    const long numero = n > 0 && n < 1e9 ? long(n) : 0;
    (void)kind;
    filtro_ = CondizioneVerSql(numero, MaskEdBox30->text(), MaskEdBox39->text());
    altreTabelle_.clear();
    check1->setChecked(!filtro_.sql.isEmpty());
    ApriElenco();
    StrumentiPerScheda(0);
    return 0;
  });
}

void frmPrdMov::gridErrore(int number, const QString& text) {
  if (number == 383 || number == 7007) return;
  MsgBox(QStringLiteral("[Error] %1 - %2").arg(number).arg(text), vbCritical, kMorvo);
}

Tool* frmPrdMov::tool(const char* bar, const char* name) const {
  auto* b = findChild<ActiveBar*>(QLatin1String(bar));
  return b ? b->FindTool(QStringLiteral("Principale"), QString::fromUtf8(name)) : nullptr;
}

void frmPrdMov::StrumentiPerScheda(int tab) {
  for (Tool* t : barPrc->Bands(QStringLiteral("Principale"))->tools()) {
    if (t->kind() == Tool::Separator) continue;
    const int id = t->Id();
    bool on = t->Enabled();
    if (tab == 1) {
      // On the card: the row search, the print, the fulfilment, "Conto Lav." and
      // "Recup. Num.".
      if (id == 0 || id == 1 || id == 3 || (id >= 6 && id <= 9) || id == 11 || id == 12) on = false;
      if (id == 2 || id == 14 || id == 4 || id == 5 || id == 10) on = true;
    } else {
      if (id == 0) on = !check1->isChecked();
      if (id == 3) on = Kind == 2;
      if (id == 1 || id == 4 || id == 5 || (id >= 6 && id <= 9) || id == 10 || id == 11 || id == 12) on = true;
      if (id == 2 || id == 14) on = false;
    }
    if (!StrumentoDisponibile(QStringLiteral("ActiveBarPrc"), t->Name())) on = false;
    t->SetEnabled(on);
  }
  if (tab == 0)
    for (int id : {0, 1, 2}) ActiveBar21->ToolById(id)->SetEnabled(false);
}

void frmPrdMov::ActiveBarPrc_ToolClick(Tool* t) {
  if (occupata_) return;
  if (t->Name() == QLatin1String("Recup. Num.")) return;  // a check tool: its state is what counts
  const bool ferma = t->Name() == QLatin1String("Crea") || t->Name() == QLatin1String("Cancella") ||
                     t->Name() == QLatin1String("Evasione") || t->Name() == QLatin1String("Stampa");
  if (ferma) {
    GridMov->setEnabled(false);
    t->SetEnabled(false);
  }
  {
    Occupata o(occupata_);
    eseguiStrumento(barPrc, t);
  }
  if (ferma) {
    GridMov->setEnabled(true);
    // "Crea" stays off on the new document's card.
    t->SetEnabled(StrumentoDisponibile(QStringLiteral("ActiveBarPrc"), t->Name()) && !SchedaAperta() &&
                  !(t->Name() == QLatin1String("Crea") && check1->isChecked()));
  }
  SetMousePointer(vbDefault);
}

void frmPrdMov::ActiveBarPrc_ComboSelChange(Tool* t) {
  if (!Tag.startsWith(QLatin1String("D.D.T.")) || t->Name() != QLatin1String("Bollettari")) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ComboSelChange()"));
  s.run([&] {
    const QString b = t->Text().left(2).trimmed();
    if (b == QLatin1String("1") && SpcBoll.isEmpty()) return 0;
    const long codice = b.toLong();
    SpcBoll = SuffissoLibro(codice);
    const ContestoDitta ditta = ContestoDaGlobali();
    StrAdo0 = SistemaStrAdo0(StrAdo0, TestaMov(ditta, Kind, SpcBoll));
    SqlFAD0 = ElencoMov(ditta, Kind, SpcBoll);
    ApriElenco();
    return 0;
  });
}

void frmPrdMov::eseguiStrumento(ActiveBar* bar, Tool* t) {
  for (const StrumentoMov& s : Strumenti())
    if (s.azione && QLatin1String(s.barra) == bar->objectName() && t->Name() == QString::fromUtf8(s.nome)) {
      s.azione(*this);
      return;
    }
}

// ---- The card ---------------------------------------------------------------------------

void frmPrdMov::SSTab1_Click(int tab) {
  if (tab == 1) {
    versoScheda();
    return;
  }
  if (!versoElenco()) {
    QSignalBlocker b(SSTab1);
    SSTab1->setCurrentIndex(1);
  }
}

bool frmPrdMov::Modifica() const {
  const QString c = SSTab1->tabText(1);
  return SchedaAperta() && (c == testoScheda() || c == testoSchedaNuova()) && !CheckEvs->isChecked() && Testa() &&
         Testa()->RecordCount() > 0 && !parziale_;
}

void frmPrdMov::versoScheda() {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click() - Starting operations ..."));
  const int r = s.run([&] {
    for (int id : {0, 1, 2}) ActiveBar21->ToolById(id)->SetEnabled(true);
    db::Recordset* rs = Testa();
    if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) {
      salvata_ = CondizioneSql{};
      return -1;
    }
    const bool nuovo = SSTab1->tabText(1) == testoSchedaNuova();
    if (!nuovo) bookmark_ = rs->Bookmark();
    const qlonglong key = rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Lock record ..."));
    if (!nuovo || CnfNnTerm <= 1) {
      // One workstation edits at once; several read first and lock on a double click.
      salvata_ = {CnfNnTerm > 1 ? QStringLiteral("*") : QString(), {}};
      if (BlockRdAdoTB(lockConn_, datMov, salvata_, scheda(key), lock_, QVariant()) != 0) {
        salvata_ = CondizioneSql{};
        return -1;
      }
    }
    StrumentiPerScheda(1);
    ApriRighe();
    bool enabled = nuovo || CnfNnTerm <= 1;
    OnOff(enabled);
    Nominativi();
    NomiCol();
    if (!check2->isChecked()) {
      db::Recordset* h = Testa();
      const auto num = [&](const char* f) { return h->Value(QLatin1String(f)).toDouble(); };
      MostraTotali(num("TOTACQ"), num("TOTXXX"), num("TOTIVA"));
    }
    ElabLeftCol(gridMovv, 2, 3, 1, 4);
    suScheda_ = true;
    return 0;
  });
  if (r != 0) {
    {
      QSignalBlocker b(SSTab1);
      SSTab1->setCurrentIndex(0);
    }
    StrumentiPerScheda(0);
    ripristina();
  }
}

bool frmPrdMov::versoElenco() {
  if (!SchedaAperta() && !suScheda_) return true;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click() - 1^ Card ..."));
  // The field being left and the line being edited are saved first.
  if (!scriviTestata()) return false;
  if (!SalvaRigaCorrente()) return false;
  if (!SalvaTestataScadenze()) return false;
  const int r = s.run([&] {
    for (int id : {0, 1, 2}) ActiveBar21->ToolById(id)->SetEnabled(false);
    if (NumeroDocCorrente() != 0 && check2->isChecked()) CalcolaDoc();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Unlock record ..."));
    QString key;
    const bool nuovo = bookmark_.isNull();
    if (nuovo) key = QStringLiteral("NUMERO_DOC");
    if (nuovo && !salvata_.sql.isEmpty() && salvata_.sql != QLatin1String("*")) salvata_ = SqlFAD0;
    if (!salvata_.sql.isEmpty()) {
      if (SBlockRdAdoTB(lockConn_, datMov, salvata_, lock_, key, bookmark_) != 0) return -1;
    } else {
      ApriElenco(NumeroDocCorrente());
    }
    salvata_ = CondizioneSql{};
    s.step(QStringLiteral("Sect. SSTab1_Click() - Other operations ..."));
    StrumentiPerScheda(0);
    SSTab1->setTabText(1, testoScheda());
    righeFiltrate_ = false;
    parziale_ = false;
    suScheda_ = false;
    return 0;
  });
  return r == 0;
}

void frmPrdMov::doppioClicScheda() {
  if (!SchedaAperta() || SSTab1->tabText(1) != testoSchedaDC() || NumeroDocCorrente() == 0) return;
  bool on = true;
  OnOff(on);
}

void frmPrdMov::OnOff(bool& enabled) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) return 0;
    const auto t = [&](const char* f) { return h->Value(QLatin1String(f)).toString().trimmed().toUpper(); };
    const auto n = [&](const char* f) { return h->Value(QLatin1String(f)).toDouble(); };
    bool partial = false;
    // A document that still lacks its party or cause, or is fulfilled, opens only the
    // fields that complete it; a cause that needs no party asks for none.
    const bool senzaParte = t("CLFR_CAUS").isEmpty() && n("CODICE_CAUS") != 0 && !CheckEvs->isChecked();
    if (!senzaParte && (n("CODICE_CF") == 0 || n("CODICE_CAUS") == 0 || CheckEvs->isChecked())) {
      partial = enabled;
      enabled = false;
    }
    // An accompanying invoice whose registration is printed in the books stays as it is.
    if (Kind == 13 && enabled && SSTab1->tabText(1) != testoSchedaNuova()) {
      if (const int m = RegistrazioneStampataMov(*CnMov, ContestoDaGlobali(), *h); m != 0) {
        MsgBox(DizionMsg(m), vbInformation, kMorvo);
        enabled = false;
      }
    }
    if (CnfNnTerm > 1 && (enabled || partial) && !lock_) {
      CondizioneSql ricevuta;
      if (BlockRdAdoTB(lockConn_, datMov, ricevuta, scheda(NumeroDocCorrente()), lock_, bookmark_) != 0) {
        enabled = false;
        return 0;
      }
      if (SSTab1->tabText(1) == testoSchedaNuova()) salvata_ = ricevuta;
      h = Testa();
    }
    if (UtService) partial = true;
    parziale_ = partial && !enabled;
    if (SSTab1->tabText(1) != testoSchedaNuova()) SSTab1->setTabText(1, testoScheda());
    if (!enabled && !partial) SSTab1->setTabText(1, testoSchedaDC());
    const bool evaso = CheckEvs->isChecked();
    for (QWidget* w : QList<QWidget*>{MaskEdBox35, CheckEvs, Text4, Text6, Text1, TextNom, TextNom1, Command10, Command2, Command3})
      w->setEnabled(enabled);
    for (TextBox* x : {Text4, Text6, Text1, TextNom, TextNom1, Text10, Text2}) x->setEnabled(true);
    for (MaskEdBox* m : {MaskEdBox5, MaskEdBox6, MaskEdBox101, MaskEdBox100}) m->setEnabled(false);
    if (datPagam->Recordset()) {
      AllineaPagamento(*h, *datPagam->Recordset());
      datPagam->RefreshBound();
    }
    if (partial) CheckEvs->setEnabled(true);
    if (Kind == 13) Command10->setEnabled(false);
    // The party buttons, narrowed by the cause's side.
    const bool righe = Righe() && Righe()->RecordCount() > 0;
    bool parti = !evaso && (enabled || partial) && !((Kind == 2 || Kind == 8) && righe);
    Command2->setEnabled(parti);
    Command3->setEnabled(parti);
    if (parti) {
      const QString lato = t("CLFR_CAUS");
      if (lato == QLatin1String("C")) Command3->setEnabled(false);
      if (lato == QLatin1String("F")) Command2->setEnabled(false);
      if (lato != QLatin1String("X") && lato != QLatin1String("C") && lato != QLatin1String("F")) {
        Command2->setEnabled(false);
        Command3->setEnabled(false);
      }
    }
    // Number, bis and dates: the number only in partial editing or for the service
    // user; the date as the card.
    for (MaskEdBox* m : {MaskEdBox28, MaskEdBox29, MaskEdBox1, MaskEdBox47}) m->setEnabled(false);
    if (UtService || (partial && !evaso)) {
      // A new number is carried into everything that names the document (CambNum).
      if (Kind != 2) MaskEdBox28->setEnabled(true);
      MaskEdBox1->setEnabled(true);
      if (Kind != 13) Command10->setEnabled(true);
      if (Kind != 12 && Kind != 13) MaskEdBox35->setEnabled(true);
    } else {
      MaskEdBox1->setEnabled(enabled);
    }
    if (Kind == 13 && MaskEdBox1->isEnabled()) MaskEdBox47->setEnabled(true);
    if (MaskEdBox28->isEnabled()) MaskEdBox29->setEnabled(true);
    // A register movement is found by its cause and reference: its reference stays.
    if (Kind == 2 && n("FISCMG") != 0) MaskEdBox35->setEnabled(false);
    abilitaRighe(enabled);
    for (int id : {0, 1, 2}) {
      Tool* x = ActiveBar21->ToolById(id);
      x->SetEnabled((enabled || partial) && !evaso && StrumentoDisponibile(QStringLiteral("ActiveBar21"), x->Name()));
    }
    return 0;
  });
}

void frmPrdMov::abilitaRighe(bool on) {
  for (Tool* t : barPP->Bands(QStringLiteral("Principale"))->tools()) {
    if (t->kind() == Tool::Separator) continue;
    if (t->Name() == QLatin1String("Deposito")) continue;
    t->SetEnabled(on && StrumentoDisponibile(QStringLiteral("ActiveBarPP"), t->Name()));
  }
  gridMovv->AllowUpdate = on;
  gridMovv->AllowAddNew = on;
  gridMovv->ReBind();
  GestDeppOnOff(barPP, Testa(), Righe(), on);
}

// A field of the header loses the focus: its check, then its value into the header.
bool frmPrdMov::lasciaCampo(QWidget* field) {
  if (!SchedaAperta()) return true;
  if (field == MaskEdBox1 && !MaskEdBox1_Validate()) return false;
  if (field == MaskEdBox47 && !MaskEdBox47_Validate()) return false;
  if (auto* m = qobject_cast<MaskEdBox*>(field); m && m == MaskEdBox201 && m->DataChanged() && VrfNum(*m, Testa()->Value("SCONTO1")) != 0)
    return false;
  if (auto* m = qobject_cast<MaskEdBox*>(field); m && m == MaskEdBox28 && m->DataChanged() && VrfNum(*m, Testa()->Value("NUMERO")) != 0)
    return false;
  if ((field == MaskEdBox28 || field == MaskEdBox29) && !MaskEdBox28_Validate()) return false;
  ErrSection s(QStringLiteral("Sect. LostFocus() - ") + field->objectName());
  if (s.run([&] {
        datMov->CommitBound();
        return 0;
      }) != 0)
    return false;
  VrfSSTab0(2, SSTab1, field);
  return true;
}

bool frmPrdMov::scriviTestata() {
  QWidget* f = QApplication::focusWidget();
  if (f && campiTestata().contains(f) && !lasciaCampo(f)) return false;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
           datMov->CommitBound();
           return 0;
         }) == 0;
}

void frmPrdMov::ripristina() {
  GridMov->setEnabled(true);
  SSTab1->setEnabled(true);
  SSTab1->setTabEnabled(0, true);
  SSTab1->Tag.clear();
  SetMousePointer(vbDefault);
}

// ---- Creating and deleting ------------------------------------------------------------------

void frmPrdMov::CreaMov() {
  Tool* t = barPrc->ToolById(0);
  if (SchedaAperta() || check1->isChecked()) return;
  (void)t;
  const ContestoDitta ditta = ContestoDaGlobali();
  ErrSection s(QStringLiteral("Sect. CreaMov()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    OpzioniCreaMov o;
    Tool* recupera = barPrc->ToolById(10);
    o.recupera = recupera && recupera->Visible() && recupera->Checked();
    if (db::Recordset* h = Testa(); NumeroDocCorrente() != 0) {
      const QString tipo = h->Value(QStringLiteral("TIPO_CAUS")).toString().trimmed().toUpper();
      const QString clfr = h->Value(QStringLiteral("CLFR_CAUS")).toString().trimmed().toUpper();
      o.correnteCarico = tipo == QLatin1String("C") || (clfr == QLatin1String("F") && tipo == QLatin1String("X"));
    }
    const DocumentoMov d = ::CreaMov(*CnMov, ditta, Kind, SpcBoll, o, &ContabilitaFattureMov);
    if (d.rifiuto != 0) {
      // The journal refused the new invoice: nothing was written, the number is free.
      for (const QString& a : d.avvisi) MsgBox(a, vbInformation, kMorvo);
      return 0;
    }
    if (recupera) recupera->SetChecked(false);
    DataRif = d.dataRif;
    for (const QString& a : d.avvisi) MsgBox(a, vbInformation, kMorvo);
    if (!schedaNuova(d.numeroDoc)) return 0;
    if (MaskEdBox1->isEnabled()) {
      MaskEdBox1->setFocus();
      MaskEdBox1->setSelection(0, 8);
    }
    return 0;
  });
}

bool frmPrdMov::schedaNuova(qlonglong numeroDoc) {
  // The list on the new document, then its card in the new-document state.
  ApriElenco(numeroDoc);
  if (NumeroDocCorrente() != numeroDoc) return false;
  SSTab1->setTabText(1, testoSchedaNuova());
  bookmark_ = QVariant();
  SSTab1->setCurrentIndex(1);
  return SSTab1->currentIndex() == 1;
}

void frmPrdMov::CancMov() {
  if (SchedaAperta()) return;
  db::Recordset* h = Testa();
  const qlonglong key = NumeroDocCorrente();
  if (key == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // Every question before anything is touched; the deletion then is one transaction.
  if (h->Value(QStringLiteral("RUNDOC")).toDouble() != 0) {
    MsgBox(DizionMsg(67), vbInformation, kMorvo);
    return;
  }
  const ContestoDitta ditta = ContestoDaGlobali();
  if (Kind != 2 && h->RecordCount() > 1 && h->AbsolutePosition() == 1 && MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return;
  if (Kind == 2 && h->Value(QStringLiteral("FISCMG")).toDouble() != 0 && MsgBox(DizionMsg(440), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return;
  if (MsgBox(DizionMsg(985), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. CancMov()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    IngressoCanc in;
    EsitoCancMov out;
    int esito = -1;
    for (;;) {
      esito = ::CancMov(Catalogo::Articoli().info(), ditta, Kind, SpcBoll, key, in, out, &ContabilitaFattureMov);
      VisErrore(out.storno.errore);
      if (esito != 0 && out.storno.domanda != 0) {
        in.risposte.append(MsgBox(TestoDomandaMg(out.storno.domanda, out.storno.senzaCausa),
                                  vbYesNo | (out.storno.domanda == 76 ? vbExclamation : vbQuestion), kMorvo));
        continue;
      }
      break;
    }
    if (out.rifiuto) MsgBox(out.testoRifiuto.isEmpty() ? DizionMsg(out.rifiuto) : out.testoRifiuto, vbInformation, kMorvo);
    for (const QString& a : out.storno.avvisi) MsgBox(a, vbInformation, kMorvo);
    if (esito != 0) return 0;
    // The attachment files go once their rows are gone for good.
    CancellaFileAllegati(out.fileAllegati);
    ApriElenco();
    bookmark_ = QVariant();
    if (Testa() && Testa()->RecordCount() > 0) bookmark_ = Testa()->Bookmark();
    return 0;
  });
}

void frmPrdMov::RicercaMov() {
  if (SchedaAperta()) return;
  const QString kSlot = QStringLiteral("Duecento");
  QPointer<frmSqlM> d = new frmSqlM(this);
  ErrSection s(QStringLiteral("Sect. RicercaMov()"));
  s.run([&] {
    CollForm.Add(d, kSlot);
    d->Tag = vrf->text();
    d->vrf->setText(vrf->text());
    d->setWindowTitle(DizionMsg(1220));
    const struct {
      DataControl* dc;
      QString sql;
    } liste[] = {{d->DatGrp, ListaGruppiMov()}, {d->DatSeekMv1, ListaCausaliMov()}};
    for (const auto& l : liste) {
      QString path = Catalogo::Varie().percorso(), sql = l.sql;
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      if (ApriDBAdo(d, l.dc, path, sql, cn, rs) != 0 || !d) return -1;
    }
    for (::DataCombo* c : {d->DBCombo2, d->DBCombo4}) c->Riempi();
    // The fields each kind searches by.
    if (Kind == 2 || Kind == 8) {
      d->Cmd4->setEnabled(false);
      d->Cmd44->setEnabled(false);
    }
    if (Kind == 13) d->Cmd32->setEnabled(false);
    d->MaskEdBox9->setEnabled(Kind != 2);
    d->Cmd6->setEnabled(Kind != 2);
    d->Opt7->setEnabled(false);
    d->Opt11->setEnabled(false);
    d->MaskEdBox7->setEnabled(false);
    if (Kind == 2) d->Opt16->setEnabled(false);
    d->MaskEdBox6->setEnabled(Kind != 2);
    d->Check4->setEnabled(Kind != 2);
    d->SpcTB = SpcTB + SpcBoll + AnnoSfx;
    ShowModal(d);
    if (d && d->Confermato(vrf->text())) {
      const QString condizione = d->ActiveBarPrc->Tag.trimmed();
      const QString caption = d->windowTitle();
      filtro_ = {condizione, d->Parametri()};
      // The party master only as the dialog itself names it.
      altreTabelle_ = !condizione.isEmpty() && caption.startsWith(QLatin1String("***, ")) && caption.mid(5) == d->TabellaAnagrafica()
                          ? caption.mid(5)
                          : QString();
      check1->setChecked(!condizione.isEmpty());
      ApriElenco();
      StrumentiPerScheda(0);
      bookmark_ = QVariant();
      if (Testa() && Testa()->RecordCount() > 0) bookmark_ = Testa()->Bookmark();
    }
    return 0;
  });
  if (d) {
    if (CollForm.Find(kSlot) == d) CollForm.Remove(kSlot);
    delete d.data();
  }
  activateWindow();
}

void frmPrdMov::Scarica() {
  if (Kind != 2) return;
  QString text;
  ElabScarr(2, text, datMov);
  ApriElenco();
}

void frmPrdMov::Esporta(int kind) { EsportaElenco(datMov, QStringLiteral("Moviment.rpt"), kind, QStringLiteral(", TOTIVA, TIPO, CAMBIO")); }

void frmPrdMov::Uscita() {
  SetMousePointer(vbDefault);
  close();
}

// ---- Events ------------------------------------------------------------------------------

bool frmPrdMov::eventFilter(QObject* o, QEvent* e) {
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && o != this && DellaFinestra(this, o)) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool funzione = k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12;
    if (e->type() == QEvent::ShortcutOverride) return false;
    if (funzione || k->key() == Qt::Key_Escape) return tasto(k);
    return false;
  }
  if (o == SSTab1->tabBar() && e->type() == QEvent::MouseButtonPress) {
    QWidget* f = QApplication::focusWidget();
    VrfSSTab(f, SSTab1);
    if (f && campiTestata().contains(f) && !lasciaCampo(f)) return true;
    return false;
  }
  if ((o == GridMov->viewport() || o == gridMovv->viewport()) && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(o == GridMov->viewport() ? datMov : datMovv, shift, button);
      return true;
    }
    return false;
  }
  if ((o == TextNom || o == TextNom1) && e->type() == QEvent::MouseButtonDblClick) {
    VisSedeMov(o == TextNom ? QString() : QStringLiteral("1"), static_cast<TextBox*>(o));
    return true;
  }
  if (auto* w = qobject_cast<QWidget*>(o); w && campiTestata().contains(w) && LasciaIlCampo(e)) {
    if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
      DopoLaUscita(this, w, [this](QWidget* field) {
        if (field->isVisible()) lasciaCampo(field);
      });
    else
      lasciaCampo(w);
  }
  return false;
}

void frmPrdMov::keyPressEvent(QKeyEvent* e) {
  if (!tasto(e)) QWidget::keyPressEvent(e);
}

// The window sees every key before its controls. True when the key was the window's.
bool frmPrdMov::tasto(QKeyEvent* e) {
  const int k = e->key();
  const bool funzione = k >= Qt::Key_F1 && k <= Qt::Key_F12;
  if (!funzione && k != Qt::Key_Escape) return false;
  if (occupata_) return true;
  const bool scheda = SchedaAperta();
  if (!scheda) {
    switch (k) {
      case Qt::Key_F2:
      case Qt::Key_F3:
        if (NumeroDocCorrente() != 0) SSTab1->setCurrentIndex(1);
        break;
      case Qt::Key_F4:
        if (barPrc->ToolById(0)->Enabled()) barPrc->ToolById(0)->Click();
        break;
      case Qt::Key_F5:
        if (barPrc->ToolById(1)->Enabled()) barPrc->ToolById(1)->Click();
        break;
      case Qt::Key_F8:
        if (barPrc->ToolById(5)->Enabled()) barPrc->ToolById(5)->Click();
        break;
      case Qt::Key_Escape:
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        break;
      default: break;
    }
    return true;
  }
  switch (k) {
    case Qt::Key_F4:
    case Qt::Key_F5:
      if (SSTab1->isTabEnabled(0)) SSTab1->setCurrentIndex(0);
      break;
    case Qt::Key_F3:
      if (e->modifiers() & Qt::ShiftModifier) {
        if (Command3->isEnabled()) SceltaCFMov(QStringLiteral("F"));
      } else if (Command2->isEnabled()) {
        SceltaCFMov(QStringLiteral("C"));
      }
      break;
    case Qt::Key_F8:
      if (barPrc->ToolById(5)->Enabled()) barPrc->ToolById(5)->Click();
      break;
    case Qt::Key_F2:
      if (barPP->ToolById(1)->Enabled()) Articoli();
      break;
    case Qt::Key_F9: Varianti(); break;
    case Qt::Key_F12:
      if (barPP->ToolById(5)->Checked()) barPP->ToolById(5)->SetChecked(false);
      break;
    case Qt::Key_Escape:
      // Back to the list, unless a cell is being edited or the list is closed: then
      // the key goes on to the control.
      if (modificaCella_ || gridMovv->InModifica() || !SSTab1->isTabEnabled(0) ||
          !gridMovv->isEnabled())
        return false;
      SSTab1->setCurrentIndex(0);
      break;
    default: break;
  }
  return true;
}

void frmPrdMov::closeEvent(QCloseEvent* e) {
  if (SchedaAperta()) {
    // The card is left first: the totals recomputed, the header saved and released.
    if (!versoElenco()) {
      e->ignore();
      return;
    }
    QSignalBlocker b(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
  unload();
  e->accept();
}

void frmPrdMov::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    // A window that never got its key (another of the kind was open) leaves the
    // registry and the menu tools to that one.
    const bool registrata = !RifMem.isEmpty() && CollForm.Find(RifMem) == this;
    if (registrata) CollForm.Remove(RifMem);
    // The menu tools of the kind are usable again.
    if (MainFrame* main = Zero(); main && registrata) {
      ActiveBar* bar = main->MainBar();
      QVector<QPair<QString, QString>> tools;
      if (Kind == 2) tools = {{QStringLiteral("Produzione"), QStringLiteral("Movimenti")}};
      const QString nome = Kind == 12 ? QStringLiteral("D.D.T.") : Kind == 8 ? QStringLiteral("D.D.T. di Carico") : QStringLiteral("Fatture Accompagn.");
      if (Kind != 2) tools = {{QStringLiteral("Documenti"), nome}, {QStringLiteral("zToolbar1"), nome}};
      for (const auto& [band, name] : tools)
        if (Tool* t = bar->FindTool(band, name)) t->SetEnabled(true);
    }
    if (lock_) {
      // The header goes with its open items or not at all.
      if (!SalvaTestataScadenze()) {
        if (db::Recordset* h = Testa(); h && h->EditMode() != db::adEditNone) h->CancelUpdate();
      }
      scadenze_.svuota();
      QString none;
      CondizioneSql keep{QStringLiteral("*"), {}};
      SBlockRdAdoTB(lockConn_, datMov, keep, lock_, none, QVariant());
    }
    return 0;
  });
  lockConn_.reset();
}

// ---- What the line entry and the other windows reach -----------------------------------

QLineEdit* frmPrdMov::Casella(const QString& name) { return findChild<QLineEdit*>(name); }

void frmPrdMov::ElabLeftCol(DataGrid* grid, int c1, int c2, int c3, int c4) { ::ElabLeftCol(grid, c1, c2, c3, c4); }
