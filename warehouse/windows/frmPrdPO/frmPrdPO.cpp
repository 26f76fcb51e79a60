// The behaviour of the quote and order window: the tabs and the states of the card,
// the lock of the header, the main tools, the keys and the window's life. The
// controls are laid out in frmPrdPOForm.cpp; the operations are functions of
// warehouse/engine/MdPrdPO.h, each on a connection in one transaction.
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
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
#include "stock/windows/VisScarica.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
QString testoScheda() { return TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda; }
QString testoSchedaNuova() { return testoScheda() + QStringLiteral("..."); }
QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A guard of the main tools' actions: the keys do nothing meanwhile.
struct Occupata {
  explicit Occupata(bool& f) : flag(f) { flag = true; }
  ~Occupata() { flag = false; }
  bool& flag;
};

}  // namespace

frmPrdPO::~frmPrdPO() {
  qApp->removeEventFilter(this);
  QObject::disconnect(attivazione_);
  unload();
}

void frmPrdPO::wire() {
  connect(barPrc, &ActiveBar::ToolClick, this, &frmPrdPO::ActiveBarPrc_ToolClick);
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmPrdPO::ActiveBar21_ToolClick);
  connect(barPP, &ActiveBar::ToolClick, this, &frmPrdPO::ActiveBarPP_ToolClick);
  connect(ActiveBarPP1, &ActiveBar::ToolClick, this, &frmPrdPO::ActiveBarPP1_ToolClick);
  connect(barPP, &ActiveBar::ComboSelChange, this, &frmPrdPO::ActiveBarPP_ComboSelChange);
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmPrdPO::SSTab1_Click);
  SSTab1->tabBar()->installEventFilter(this);
  connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int) { doppioClicScheda(); });
  connect(datMov, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(datMov, reason); });
  connect(datMovv, &DataControl::MoveComplete, this, &frmPrdPO::RigheMosse);
  for (DataControl* dc : {datMov, datMovv, datTracc, datPagam}) connect(dc, &DataControl::Error, this, &frmPrdPO::gridErrore);
  connect(GridMov, &QTableView::doubleClicked, this, [this] {
    if (!SSTab1->isTabVisible(1) || !Testa() || Testa()->RecordCount() == 0) return;
    SSTab1->setCurrentIndex(1);
  });
  GridMov->viewport()->installEventFilter(this);
  gridMovv->viewport()->installEventFilter(this);
  connect(gridMovv, &QTableView::doubleClicked, this, [this] { DettaglioRiga(); });
  gridMovv->BeforeColUpdate = [this](int col, QVariant& value) { return PrimaDiAggiornare(col, value); };
  connect(gridMovv, &DataGrid::AfterColUpdate, this, &frmPrdPO::DopoAggiornamento);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(CheckEvs, &QCheckBox::clicked, this, [this] { CheckEvs_Click(); });
  for (TextBox* t : {TextNom, TextNom1}) t->installEventFilter(this);
  for (QWidget* f : campiTestata()) f->installEventFilter(this);
  collegaRicerche();
  // The keys of every control, before the control.
  qApp->installEventFilter(this);
}

// ---- Set-up -----------------------------------------------------------------------

int frmPrdPO::Form_Load() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    // The warehouses of the row bar; the first one is the document's default.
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
    Frame1->hide();
    return 0;
  });
}

// ---- The list -------------------------------------------------------------------------

db::Recordset* frmPrdPO::Testa() const {
  const auto& rs = datMov->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

db::Recordset* frmPrdPO::Righe() const {
  const auto& rs = datMovv->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

qlonglong frmPrdPO::NumeroDocCorrente() const {
  db::Recordset* rs = Testa();
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return 0;
  return rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
}

void frmPrdPO::ApriElenco(qlonglong numeroDoc) {
  QString sql = SqlFAD0.sql, none;
  QueryDB2(datMov, QString(), sql, none, SqlFAD0.params);
  db::Recordset* rs = Testa();
  if (rs && numeroDoc > 0 && rs->RecordCount() > 0) rs->FindKey(QStringLiteral("NUMERO_DOC"), numeroDoc);
}

void frmPrdPO::gridErrore(int number, const QString& text) {
  if (number == 383 || number == 7007) return;
  MsgBox(QStringLiteral("[Error] %1 - %2").arg(number).arg(text), vbCritical, kMorvo);
}

Tool* frmPrdPO::tool(const char* bar, const char* name) const {
  auto* b = findChild<ActiveBar*>(QLatin1String(bar));
  return b ? b->FindTool(QStringLiteral("Principale"), QString::fromUtf8(name)) : nullptr;
}

void frmPrdPO::StrumentiPerScheda(int tab) {
  for (Tool* t : barPrc->Bands(QStringLiteral("Principale"))->tools()) {
    if (t->kind() == Tool::Separator) continue;
    const int id = t->Id();
    bool on = t->Enabled();
    if (tab == 1) {
      if (id == 2 || id == 5) on = true;
      if ((id >= 0 && id <= 4 && id != 2) || (id >= 7 && id <= 11)) on = false;
      // The card's print is the document form, not built yet.
      if (id == 6) on = false;
    } else {
      if (id == 0) on = !check1->isChecked();
      if (id >= 1 && id <= 11 && id != 5 && id != 6) on = id != 2;
      if (id == 5) on = true;
      if (id == 6) on = true;
    }
    if (!StrumentoDelTipo(QStringLiteral("ActiveBarPrc"), t->Name())) on = false;
    t->SetEnabled(on);
  }
  if (tab == 0) {
    // From the list the party is not changed; the other destination is looked at.
    for (int id : {1, 2, 5}) ActiveBar21->ToolById(id)->SetEnabled(false);
    ActiveBar21->ToolById(8)->SetEnabled(StrumentoDisponibile(QStringLiteral("ActiveBar21"), QStringLiteral("Altra Destinazione")));
  }
  // The custom fields only on the card of a document not fulfilled.
  const db::Recordset* h = Testa();
  const bool evaso = h && h->RecordCount() > 0 && !h->Eof() && !h->Bof() && h->Value(QStringLiteral("RUNDOC")).toDouble() != 0;
  ActiveBar21->ToolById(6)->SetEnabled(tab == 1 && !evaso && StrumentoDisponibile(QStringLiteral("ActiveBar21"), QStringLiteral("Altro")));
}

void frmPrdPO::ActiveBarPrc_ToolClick(Tool* t) {
  if (occupata_) return;
  const bool ferma = t->Name() == QLatin1String("Duplica") || t->Name() == QLatin1String("Stampa");
  if (ferma) {
    SSTab1->setEnabled(false);
    GridMov->setEnabled(false);
    t->SetEnabled(false);
  }
  {
    Occupata o(occupata_);
    eseguiStrumento(barPrc, t);
  }
  if (ferma) {
    SSTab1->setEnabled(true);
    GridMov->setEnabled(true);
    t->SetEnabled(StrumentoDelTipo(QStringLiteral("ActiveBarPrc"), t->Name()) && !(t->Name() == QLatin1String("Stampa") && SchedaAperta()));
  }
  SetMousePointer(vbDefault);
}

void frmPrdPO::eseguiStrumento(ActiveBar* bar, Tool* t) {
  for (const StrumentoPO& s : Strumenti())
    if (s.azione && QLatin1String(s.barra) == bar->objectName() && t->Name() == QString::fromUtf8(s.nome)) {
      s.azione(*this);
      return;
    }
}

// ---- The card ---------------------------------------------------------------------------

void frmPrdPO::SSTab1_Click(int tab) {
  if (tab == 1) {
    versoScheda();
    return;
  }
  if (!versoElenco()) {
    QSignalBlocker b(SSTab1);
    SSTab1->setCurrentIndex(1);
  }
}

bool frmPrdPO::Modifica() const {
  const QString c = SSTab1->tabText(1);
  return SchedaAperta() && (c == testoScheda() || c == testoSchedaNuova()) && !CheckEvs->isChecked() && Testa() &&
         Testa()->RecordCount() > 0 && !vuoto(Testa()->Value(QStringLiteral("NOMIN_CF")));
}

void frmPrdPO::versoScheda() {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click() - Starting operations ..."));
  const int r = s.run([&] {
    Frame1->show();
    db::Recordset* rs = Testa();
    if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return -1;
    s.step(QStringLiteral("Sect. SSTab1_Click() - 2^ Card ..."));
    const bool nuovo = SSTab1->tabText(1) == testoSchedaNuova();
    if (!nuovo) bookmark_ = rs->Bookmark();
    const qlonglong key = rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Lock record ..."));
    if (!nuovo || CnfNnTerm <= 1) {
      // One workstation edits at once; several read first and lock on a double click.
      salvata_ = {CnfNnTerm > 1 ? QStringLiteral("*") : QString(), {}};
      if (BlockRdAdoTB(lockConn_, datMov, salvata_, SchedaPO(Kind, key), lock_, QVariant()) != 0) return -1;
    }
    StrumentiPerScheda(1);
    s.step(QStringLiteral("Sect. SSTab1_Click() - List records ..."));
    if (codice() != 5) {
      const LuceDocumento l = SemaforoDocumento(*CnMov, ContestoDaGlobali(), QString::number(codice()), RighePO(Kind), long(key));
      MostraSemaforo(Stoplight, l.immagine, l.suggerimento);
    }
    ApriRighe();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Finish operations ..."));
    bool enabled = nuovo || CnfNnTerm <= 1;
    OnOff(enabled);
    Nominativi();
    NomiCol();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Calculate totals ..."));
    db::Recordset* h = Testa();
    const auto num = [&](const char* f) { return h->Value(QLatin1String(f)).toDouble(); };
    MostraTotali(num("TOTACQ"), num("TOTXXX"), num("TOTIVA"));
    ElabLeftCol(gridMovv, 2, 3, 1, 4);
    return 0;
  });
  if (r != 0) {
    {
      QSignalBlocker b(SSTab1);
      SSTab1->setCurrentIndex(0);
    }
    Frame1->hide();
    StrumentiPerScheda(0);
    ripristina();
  }
}

bool frmPrdPO::versoElenco() {
  if (!SchedaAperta() && Frame1->isHidden()) return true;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click() - 1^ Card ..."));
  // The field being left and the row being edited are saved first.
  if (!scriviTestata()) return false;
  if (!SalvaRigaCorrente()) return false;
  if (!SalvaTestataScadenze()) return false;
  const int r = s.run([&] {
    if (NumeroDocCorrente() != 0 && check2->isChecked()) CalcolaDoc();
    s.step(QStringLiteral("Sect. SSTab1_Click() - Unlock record ..."));
    QString key;
    const bool nuovo = bookmark_.isNull();
    if (nuovo) key = QStringLiteral("NUMERO_DOC");
    if (nuovo && !salvata_.sql.isEmpty() && salvata_.sql != QLatin1String("*")) salvata_ = SqlFAD0;
    if (!salvata_.sql.isEmpty()) {
      if (SBlockRdAdoTB(lockConn_, datMov, salvata_, lock_, key, bookmark_) != 0) return -1;
    } else {
      // The card never left the list (a new document no lock was taken for).
      ApriElenco(NumeroDocCorrente());
    }
    salvata_ = CondizioneSql{};
    s.step(QStringLiteral("Sect. SSTab1_Click() - Other operations ..."));
    Frame1->hide();
    StrumentiPerScheda(0);
    SSTab1->setTabText(1, testoScheda());
    righeFiltrate_ = false;
    evasoChiesto_ = parteMancante_ = false;
    if (db::Recordset* h = Testa(); h && h->RecordCount() > 0 && !h->Eof() && !h->Bof()) {
      std::shared_ptr<db::Recordset> lavoro;
      const QString avviso = VrfCampTC0(ContestoDaGlobali(), *h, lavoro, RighePO(Kind), h->Value(QStringLiteral("NUMERO_DOC")).toString());
      if (!avviso.isEmpty()) MsgBox(avviso, vbInformation, kMorvo);
    }
    return 0;
  });
  return r == 0;
}

void frmPrdPO::doppioClicScheda() {
  if (!SchedaAperta() || SSTab1->tabText(1) != testoSchedaDC() || NumeroDocCorrente() == 0) return;
  bool on = true;
  OnOff(on);
}

void frmPrdPO::OnOff(bool& enabled) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    const bool chiesto = enabled;
    evasoChiesto_ = false;
    parteMancante_ = false;
    if (CheckEvs->isChecked()) {
      evasoChiesto_ = enabled;
      enabled = false;
    }
    if (CnfNnTerm > 1 && chiesto && !lock_ && Testa()) {
      CondizioneSql ricevuta;
      const qlonglong key = NumeroDocCorrente();
      if (BlockRdAdoTB(lockConn_, datMov, ricevuta, SchedaPO(Kind, key), lock_, QVariant()) != 0) {
        enabled = false;
        return 0;
      }
      if (SSTab1->tabText(1) == testoSchedaNuova()) salvata_ = ricevuta;
    }
    if (SSTab1->tabText(1) != testoSchedaNuova()) SSTab1->setTabText(1, testoScheda());
    if (!evasoChiesto_ && !enabled) SSTab1->setTabText(1, testoSchedaDC());
    db::Recordset* h = Testa();
    if (enabled && h && vuoto(h->Value(QStringLiteral("NOMIN_CF")))) {
      enabled = false;
      parteMancante_ = true;
    }
    // The header's fields, the party's blocks and codes.
    for (QWidget* w : QList<QWidget*>{MaskEdBox10, MaskEdBox29, MaskEdBox1, MaskEdBox18, Text11, CheckEvs, Text4, Text6, Text1,
                                      TextNom, TextNom1})
      w->setEnabled(enabled);
    // The name blocks stay clickable: a double click opens their address.
    for (TextBox* t : {Text4, Text6, Text1, TextNom, TextNom1}) t->setEnabled(true);
    // The totals show only.
    for (MaskEdBox* m : {MaskEdBox5, MaskEdBox6, MaskEdBox101, MaskEdBox100}) m->setEnabled(false);
    if (h && datPagam->Recordset()) AllineaPagamento(*h, *datPagam->Recordset());
    if (datPagam->Recordset()) datPagam->RefreshBound();
    if (evasoChiesto_) CheckEvs->setEnabled(true);
    const bool senzaRighe = !Righe() || Righe()->RecordCount() == 0;
    const bool codiceZero = h && h->Value(QStringLiteral("CODICE_CF")).toDouble() == 0;
    Command2->setEnabled((enabled || parteMancante_) &&
                         (UtService || senzaRighe || SSTab1->tabText(1) == testoSchedaNuova() || codiceZero || codice() == 5 ||
                          codice() == 6 || codice() == 4000));
    abilitaRighe(enabled);
    for (int id : {1, 2, 5}) {
      Tool* t = ActiveBar21->ToolById(id);
      t->SetEnabled(enabled && StrumentoDisponibile(QStringLiteral("ActiveBar21"), t->Name()));
    }
    return 0;
  });
}

void frmPrdPO::abilitaRighe(bool on) {
  for (Tool* t : barPP->Bands(QStringLiteral("Principale"))->tools()) {
    if (t->kind() == Tool::Separator) continue;
    if (t->Name() == QLatin1String("Deposito")) continue;
    t->SetEnabled(on && StrumentoDisponibile(QStringLiteral("ActiveBarPP"), t->Name()) &&
                  !(t->Name() == QLatin1String("FatturaElettronica") && codice() != 6));
  }
  for (Tool* t : ActiveBarPP1->Bands(QStringLiteral("Principale"))->tools())
    if (t->kind() != Tool::Separator) t->SetEnabled(on && StrumentoDelTipo(QStringLiteral("ActiveBarPP1"), t->Name()));
  gridMovv->AllowUpdate = on;
  gridMovv->AllowAddNew = on;
  gridMovv->ReBind();
  // The warehouse only while the document has no rows.
  GestDeppOnOff(barPP, Testa(), Righe(), on);
}

// A field of the header loses the focus: its check, then its value into the header.
bool frmPrdPO::lasciaCampo(QWidget* field) {
  if (!SchedaAperta()) return true;
  if (field == MaskEdBox18 && !MaskEdBox18_Validate()) return false;
  if (field == MaskEdBox1 && !MaskEdBox1_Validate()) return false;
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

bool frmPrdPO::scriviTestata() {
  QWidget* f = QApplication::focusWidget();
  if (f && campiTestata().contains(f) && !lasciaCampo(f)) return false;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
           datMov->CommitBound();
           return 0;
         }) == 0;
}

void frmPrdPO::ripristina() {
  GridMov->setEnabled(true);
  SSTab1->setEnabled(true);
  SSTab1->setTabEnabled(0, true);
  SSTab1->Tag.clear();
  SetMousePointer(vbDefault);
}

// ---- Creating and duplicating ------------------------------------------------------------

void frmPrdPO::Crea() {
  Tool* t = barPrc->ToolById(0);
  if (!t->Enabled() || SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. CreaDoc()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    bool insValArt = false;
    if (Kind == 4000 && NumeroDocCorrente() != 0 && Testa()->HasField(QStringLiteral("INSVALART")))
      insValArt = Testa()->Value(QStringLiteral("INSVALART")).toInt() != 0;
    const DocumentoPO d = CreaDocumentoPO(*Catalogo::Moviment().connessione(), ContestoDaGlobali(), Kind, insValArt);
    if (!schedaNuova(d.numeroDoc)) return 0;
    MaskEdBox1->setEnabled(true);
    MaskEdBox1->setFocus();
    MaskEdBox1->setSelection(0, 8);
    return 0;
  });
}

bool frmPrdPO::schedaNuova(qlonglong numeroDoc) {
  // The list on the new document, then its card in the new-document state.
  ApriElenco(numeroDoc);
  if (NumeroDocCorrente() != numeroDoc) return false;
  SSTab1->setTabText(1, testoSchedaNuova());
  bookmark_ = QVariant();
  SSTab1->setCurrentIndex(1);
  return SSTab1->currentIndex() == 1;
}

void frmPrdPO::Duplica() {
  const qlonglong origine = NumeroDocCorrente();
  if (origine == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  QString domanda = DizionMsg(989);
  if (codice() == 6 || codice() == 7) domanda += QStringLiteral("\n\n") + DizionMsg(971);
  if (MsgBox(domanda, vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if ((codice() == 6 || codice() == 7) && CnfFrzMovOrd &&
      MsgBox(DizionMsg(1537), vbYesNo | vbExclamation | vbDefaultButton2, kMorvo) != vbYes)
    return;
  ErrSection s(QStringLiteral("Sect. DuplicaDoc()"));
  s.run([&] {
    auto cn = Catalogo::Moviment().connessione();
    if (ContaRighePO(*cn, Kind, origine) == 0 &&
        MsgBox(DizionMsg(4) + QStringLiteral("\n\n") + DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes)
      return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    const DocumentoPO d = DuplicaDocumentoPO(*cn, ContestoDaGlobali(), Kind, origine);
    if (!schedaNuova(d.numeroDoc)) return 0;
    check2->setChecked(true);
    if (MaskEdBox1->isEnabled()) {
      MaskEdBox1->setFocus();
      MaskEdBox1->setSelection(0, 8);
    }
    return 0;
  });
}

void frmPrdPO::Scarica() {
  QString text;
  ElabScarr(codice(), text, datMov);
  ApriElenco();
}

void frmPrdPO::Uscita() {
  SetMousePointer(vbDefault);
  close();
}

// ---- Events ------------------------------------------------------------------------------

bool frmPrdPO::eventFilter(QObject* o, QEvent* e) {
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
    ElabSedeDoc(o == TextNom ? QString() : QStringLiteral("1"), static_cast<TextBox*>(o));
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

bool frmPrdPO::event(QEvent* e) { return QWidget::event(e); }

void frmPrdPO::keyPressEvent(QKeyEvent* e) {
  if (!tasto(e)) QWidget::keyPressEvent(e);
}

// The window sees every key before its controls. True when the key was the window's.
bool frmPrdPO::tasto(QKeyEvent* e) {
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
        if (barPrc->ToolById(6)->Enabled()) barPrc->ToolById(6)->Click();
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
      if (Command2->isEnabled()) Command2_Click();
      break;
    case Qt::Key_F8:
      if (barPrc->ToolById(6)->Enabled()) barPrc->ToolById(6)->Click();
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

void frmPrdPO::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }

void frmPrdPO::closeEvent(QCloseEvent* e) {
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

void frmPrdPO::unload() {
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
      if (Tag.endsWith(QLatin1String("Conferma")))
        tools = {{QStringLiteral("M-4Altro"), QStringLiteral("Conf. Ord. Cliente")}};
      else if (Kind == 5)
        tools = {{QStringLiteral("Morvo"), QStringLiteral("Preventivi")}, {QStringLiteral("zToolbar1"), QStringLiteral("Preventivi")}};
      else if (Kind == 6)
        tools = {{QStringLiteral("Morvo"), QStringLiteral("Ordini Cliente")}, {QStringLiteral("zToolbar1"), QStringLiteral("Ordini Cliente")}};
      else if (Kind == 7)
        tools = {{QStringLiteral("Morvo"), QStringLiteral("Ordini Fornitore")}, {QStringLiteral("zToolbar1"), QStringLiteral("Ordini Fornitore")}};
      else if (Kind == 4000)
        tools = {{QStringLiteral("M-4Altro"), QStringLiteral("Rich. Off. Fornitore")}};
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

QLineEdit* frmPrdPO::Casella(const QString& name) { return findChild<QLineEdit*>(name); }

void frmPrdPO::ElabLeftCol(DataGrid* grid, int c1, int c2, int c3, int c4) { ::ElabLeftCol(grid, c1, c2, c3, c4); }
