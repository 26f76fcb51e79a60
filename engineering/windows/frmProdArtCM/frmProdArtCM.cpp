// The time records over job orders: the form, the list and its searches, the card and
// its rows, the tools, and the opener.
#include "engineering/windows/frmProdArtCM/frmProdArtCM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/principale/Principale.h"
#include "engineering/engine/MdTempiComm.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/dialogs/frmSqlLnc.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/frmSeekComm.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Sizes are written in twips and divided by 15 to get pixels, in whole numbers: 420 gives 28, and
// 13000 gives 866 with the remainder dropped.
constexpr int kTwips = 15;
const QString kNumero = QStringLiteral("#,###.#0");

// The text of a fulfilment state (category 12): 0 open, 1 fulfilled.
QString testoStato(int code) {
  QString none, noCode;
  int c = code;
  return ElabLingArt(12, none, noCode, c).trimmed();
}

QPushButton* bottone(QWidget* parent, const char* name) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMaximumWidth(420 / kTwips);
  return b;
}

// Guards the reads of a current row. The order of the tests matters: the pointer comes first, then
// the open state, and only then the count and position, which need an open recordset.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }
}  // namespace

frmProdArtCM::frmProdArtCM(QWidget* parent)
    : ElencoIngegneria(parent, QStringLiteral("Duemilaventu"), {{"Produzione", "... Tempi +++Commesse"}}) {
  // form() hands TBCom to Elenco, so the year and both table names must be set before it runs. A
  // suffix of 24 gives tbProduzCm24 for the records and tbProduzCmm24 for their rows.
  Anno = AnnoSfx;
  TBCom = QStringLiteral("tbProduzCm") + Anno;
  TBComm = QStringLiteral("tbProduzCmm") + Anno;
  form();
  Azioni({{"Nuovo", [this] { Nuovo(); }},
          {"Cancella", [this] { Cancella(); }},
          {"Evasione", [this] { Evasione(); }},
          {"Ricerca", [this] { Ricerca(); }},
          {"Stampa", [this] {
             // Tab 0 is the list, so printing works from the card only.
             if (SSTab1->currentIndex() != 0) StampaFinestra(118);
           }},
          {"Uscita", [this] { Esci(); }}});
  connect(ActiveBarPrc, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Anno")) CambiaAnno();
  });
  connect(ActiveBar22, &ActiveBar::ToolClick, this, [this](Tool* t) {
    // A click on a disabled tool is dropped here. CancCm() checks only for a current row and asks
    // for a confirmation, so it relies on this test and on abilita() to stay closed while the
    // record is not editable.
    if (!t->Enabled()) return;
    if (t->Name() == QLatin1String("Commessa"))
      SelezCm();
    else if (t->Name() == QLatin1String("Cancella"))
      CancCm();
  });
  connect(Command1, &QPushButton::clicked, this, [this] {
    // The picker receives the card's own recordset, so it opens only under the lock. The boxes for
    // the code and description are read only; RefreshBound makes them show what the recordset
    // holds afterwards.
    if (!LockFlag() || !DatCm->Recordset()) return;
    QString purpose = QStringLiteral("Centri Lavoro (Produzione) (Rilev. Tempi)"), extra;
    SeekXXXRs(purpose, this, *DatCm->Recordset(), extra);
    DatCm->RefreshBound();
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    if (!LockFlag() || !DatCm->Recordset()) return;
    QString purpose = QStringLiteral("Operatori (Rilev. Tempi)"), extra;
    SeekXXXRs(purpose, this, *DatCm->Recordset(), extra);
    DatCm->RefreshBound();
  });
  // STATO counts from 1 and the combo from 0, so choosing index 1 stores 2; SchedaMostrata() does
  // the reverse. The activated signal comes from the user's choice alone, so setting the index in
  // code does not write to the record.
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    if (LockFlag() && suRiga(DatCm->Recordset().get()) && i >= 0) DatCm->Recordset()->SetValue(QStringLiteral("STATO"), i + 1);
  });
  connect(Check1, &QCheckBox::clicked, this, [this] {
    db::Recordset* rs = DatCm->Recordset().get();
    if (!LockFlag() || !suRiga(rs)) return;
    // EVASO carries the wording that matches the flag, so it is written only once VrfCheckBox has
    // accepted the change. abilita() follows because a fulfilled record closes its fields, and one
    // taken back opens them again.
    if (!VrfCheckBox(Check1, QStringLiteral("RUNDOC"), 3, *rs)) return;
    rs->SetValue(QStringLiteral("EVASO"), testoStato(Check1->isChecked() ? 1 : 0));
    abilita();
  });
  // A typed quantity is a number ("1.5" as "1,5"); a text that is none keeps the old value.
  GridCmm->BeforeColUpdate = [this](int col, QVariant& v) {
    if (GridCmm->Columns().value(col).DataField != QLatin1String("QUANTITA")) return true;
    double d = 0;
    if (!ReadNumber(v.toString(), d)) return false;
    v = d;
    return true;
  };
  // A row's cell as the grid stores it: the texts cut to their columns, then the row saved.
  connect(GridCmm, &DataGrid::AfterColUpdate, this, [this](int col) {
    db::Recordset* r = DatMovv->Recordset().get();
    if (!suRiga(r)) return;
    ErrSection s(QStringLiteral("Sect. GridCmm_AfterColUpdate()"));
    s.run([&] {
      // The column numbers follow the order given to SetColumns in form(), so moving a column
      // there means changing them here and in the loops that set formats and locks. A note of 30
      // characters in column 9 keeps its first 25.
      const struct {
        int col;
        const char* field;
        int len;
      } cuts[] = {{2, "CODICE1", 15}, {4, "DESCRIZION", 50}, {9, "NOTE", 25}};
      for (const auto& c : cuts) {
        const QString v = r->Value(QLatin1String(c.field)).toString();
        if (c.col == col && v.size() > c.len) r->SetValue(QLatin1String(c.field), v.left(c.len));
      }
      if (r->EditMode() != db::adEditNone) r->Update();
      return 0;
    });
  });
  for (MaskEdBox* b : {MaskEdBox51, MaskEdBox52}) b->installEventFilter(this);
  // With CnfRicTab off, the list is read again at each edit of the description. With it on, the
  // reading waits until the box is left, and happens only if the number box is empty. The number
  // box waits for the end of its editing in both cases.
  connect(MaskEdBox52, &QLineEdit::textEdited, this, [this] {
    if (!CnfRicTab) ElabMaskRic(false);
  });
  connect(MaskEdBox51, &QLineEdit::editingFinished, this, [this] { ElabMaskRic(true); });
  connect(MaskEdBox52, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab && MaskEdBox51->ClipText().trimmed().isEmpty()) ElabMaskRic(false);
  });
  // With several workstations a record shows read only until a double click on the
  // tab strip takes its lock.
  scheda_.SolaLettura([] { return CnfNnTerm != 1; });
  connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int) {
    if (!SchedaAperta() || LockFlag()) return;
    // A result other than 0 means the lock was not obtained, so the card keeps its read-only
    // caption and its closed fields.
    if (scheda_.Blocca() != 0) return;
    if (!TxtScheda.isEmpty()) SSTab1->SetTabCaption(1, TxtScheda);
    abilita();
  });
  Strumento("Duplica")->SetEnabled(false);
  ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Dettaglio Riga"))->SetEnabled(false);
  // The window starts on the list, so the tools are put in the state that belongs to it.
  Strumenti(false);
}

void frmProdArtCM::form() {
  setObjectName(QStringLiteral("frmProdArtCM"));
  setWindowTitle(QStringLiteral("Rilevamento Tempi +++Commesse"));
  setMinimumSize(13000 / kTwips, 8400 / kTwips);
  Cornice()->setContentsMargins(2, 2, 2, 2);
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"),
                       {{0, "Nuovo"}, {1, "Cancella"}, {2, "Duplica"}, {-1, nullptr}},
                       [](Band* b) {
                         b->Add(3, QStringLiteral("Simulazione"), QString(), Tool::Check);
                         b->Add(4, QStringLiteral("Evasione"));
                         b->Add(5, QStringLiteral("Ricerca"));
                         b->Add(6, QStringLiteral("Stampa"));
                         b->Add(7, QStringLiteral("Anno"), QStringLiteral("Anno"), Tool::Combo)->SetToolTipText(QStringLiteral("Anno"));
                         b->AddSeparator();
                         b->Add(8, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
                       });
  QWidget *list, *card;
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  MaskEdBox51 = Casella(list, QStringLiteral("MaskEdBox51"), QStringLiteral("######"), QStringLiteral("Ricerca per ..."));
  MaskEdBox52 = Casella(list, QStringLiteral("MaskEdBox52"), Lettere(50), QStringLiteral("Ricerca per ..."));
  DatCm = new DataControl(list, QStringLiteral("DatCm"));
  GridCm = new DataGrid(list, QStringLiteral("GridCm"));
  GridCm->SetColumns({GridColumn::Of(QStringLiteral("Rif."), QStringLiteral("NUMERO_DOC"), 800),
                      GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATA"), 1000),
                      GridColumn::Of(QStringLiteral("Evs"), QStringLiteral("RUNDOC"), 500),
                      GridColumn::Of(QStringLiteral("Centro di lavoro"), QStringLiteral("DESCRIZ_CC"), 2800),
                      GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), 4000),
                      GridColumn::Of(QStringLiteral("Rif. Produzione"), QStringLiteral("RIFPROD"), 2000)});
  // The leading 0 in the format keeps a six-digit look when the first digit is missing: 50324
  // shows as 05-03-24.
  GridCm->Column(1).NumberFormat = QStringLiteral("0#-##-##");
  GridCm->Column(2).TextFalse = QStringLiteral("NO");
  GridCm->Column(2).TextTrue = QStringLiteral("SI");
  GridCm->SetDataSource(DatCm);
  auto* ricerche = new RicercheSopra(list, GridCm);
  ricerche->Aggiungi(MaskEdBox51, QStringLiteral("NUMERO_DOC"));
  ricerche->Aggiungi(MaskEdBox52, QStringLiteral("DESCRIZIONE"));
  lv->addWidget(ricerche);
  lv->addWidget(GridCm, 1);
  lv->addWidget(DatCm);
  Elenco(DatCm, GridCm, TBCom, QStringLiteral("NUMERO_DOC"));
  // The table name is passed as a function, not as a value, because TBCom changes with the chosen
  // year and must be read at the moment of use.
  scheda_.Su([this] { return TBCom; }, QStringLiteral("NUMERO_DOC"));

  auto* cv = new QVBoxLayout(card);
  auto* g = new QGridLayout;
  cv->addLayout(g);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  Text1->SetLocked(true);
  MaskEdBox1 = Casella(card, QStringLiteral("MaskEdBox1"), QStringLiteral("##-##-##"));
  MaskEdBox2 = Casella(card, QStringLiteral("MaskEdBox2"), Lettere(50));
  MaskEdBox5 = Casella(card, QStringLiteral("MaskEdBox5"), QStringLiteral("######"));
  MaskEdBox5->setReadOnly(true);
  MaskEdBox3 = Casella(card, QStringLiteral("MaskEdBox3"), QString());
  MaskEdBox3->setReadOnly(true);
  Command1 = bottone(card, "Command1");
  MaskEdBox6 = Casella(card, QStringLiteral("MaskEdBox6"), QStringLiteral("######"));
  MaskEdBox6->setReadOnly(true);
  MaskEdBox7 = Casella(card, QStringLiteral("MaskEdBox7"), QString());
  MaskEdBox7->setMaxLength(15);
  MaskEdBox7->setReadOnly(true);
  Command2 = bottone(card, "Command2");
  MaskEdBox8 = CasellaNumero(card, QStringLiteral("MaskEdBox8"), 15, kNumero);
  MaskEdBox9 = Casella(card, QStringLiteral("MaskEdBox9"), Lettere(30));
  MaskEdBox10 = Casella(card, QStringLiteral("MaskEdBox10"), QStringLiteral("##-##-##"));
  Text2 = new TextBox(card, QStringLiteral("Text2"));
  // Righe returns the first free row of the grid layout, and the state combo and the check box
  // continue from there.
  int row = Righe(g, {{"Numero", Text1, QStringLiteral("NUMERO_DOC"), nullptr, false},
                      {"Data", MaskEdBox1, QStringLiteral("DATA")},
                      {"Descrizione", MaskEdBox2, QStringLiteral("DESCRIZIONE")},
                      {"Centro di lavoro", MaskEdBox5, QStringLiteral("CODICE_CC"), Command1, false},
                      {"", MaskEdBox3, QStringLiteral("DESCRIZ_CC"), nullptr, false},
                      {"Operatore", MaskEdBox6, QStringLiteral("CODICE_OPER"), Command2, false},
                      {"", MaskEdBox7, QStringLiteral("OPERATORE"), nullptr, false},
                      {"Tempo totale (da ripartire)", MaskEdBox8, QStringLiteral("TEMPOTOT")},
                      {"Rif. Produzione", MaskEdBox9, QStringLiteral("RIFPROD")},
                      {"Data Evs.", MaskEdBox10, QStringLiteral("DATACONS")},
                      {"Note", Text2, QStringLiteral("NOTE")}});
  // The combo and the check box below are not tied to a field as the boxes above are.
  // SchedaMostrata() fills them from the record, and their own signal handlers write the user's
  // changes back.
  Combo1 = new QComboBox(card);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  auto* l = new QLabel(QStringLiteral("Stato produzione"), card);
  l->setObjectName(QStringLiteral("Label20"));
  g->addWidget(l, row, 0);
  g->addWidget(Combo1, row++, 1);
  Check1 = new CheckBox(QStringLiteral("Evaso"), card, QStringLiteral("Check1"));
  g->addWidget(Check1, row++, 1);
  g->setColumnStretch(1, 1);

  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  Band* rows = ActiveBar22->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  rows->Add(0, QStringLiteral("Commessa"));
  rows->Add(1, QStringLiteral("Cancella"));
  rows->Add(2, QStringLiteral("Dettaglio Riga"));
  cv->addWidget(ActiveBar22->ToolBarOf(QStringLiteral("Principale"), this));
  DatMovv = new DataControl(card, QStringLiteral("DatMovv"));
  GridCmm = new DataGrid(card, QStringLiteral("GridCmm"));
  GridCmm->SetColumns({GridColumn::Of(QStringLiteral("Rif.Doc."), QStringLiteral("RIFCOMM"), 800),
                       GridColumn::Of(QStringLiteral("Data Doc."), QStringLiteral("DATADOC"), 1000),
                       GridColumn::Of(QStringLiteral("Cod. Padre"), QStringLiteral("CODICE1"), 1500),
                       GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 1800),
                       GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 3500),
                       GridColumn::Of(QStringLiteral("Q.tà"), QStringLiteral("QUANTITA"), 1100),
                       GridColumn::Of(QStringLiteral("Q.tà Calc."), QStringLiteral("QUANTITA1"), 1100),
                       GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATACONS"), 1000),
                       GridColumn::Of(QStringLiteral("S.P."), QStringLiteral("RIFSP"), 700),
                       GridColumn::Of(QStringLiteral("Note"), QStringLiteral("NOTE"), 2000)});
  GridCmm->Column(0).Caption = QStringLiteral("Rif.Doc.");
  for (int c : {1, 7}) GridCmm->Column(c).NumberFormat = QStringLiteral("0#-##-##");
  for (int c : {5, 6}) {
    GridCmm->Column(c).NumberFormat = kNumero;
    GridCmm->Column(c).Alignment = dbgRight;
  }
  // This leaves columns 2, 4, 5 and 9 open to typing: parent code, description, quantity and note.
  // They are the same four that the two column handlers in the constructor check or cut.
  for (int c : {0, 1, 3, 6, 7, 8}) GridCmm->Column(c).Locked = true;
  GridCmm->SetDataSource(DatMovv);
  GridCmm->setToolTip(QStringLiteral("Rif. Comm. + Articolo + ... + Scheda Prod."));
  cv->addWidget(GridCmm, 1);
  cv->addWidget(DatMovv);
}

// Two names lead to the list's control, so a caller that asks for DatMov gets the same records as
// one that asks for DatCm. Names not handled here go to the base class.
DataControl* frmProdArtCM::DataControlNamed(const QString& name) {
  if (name == QLatin1String("DatMov") || name == QLatin1String("DatCm")) return DatCm;
  if (name == QLatin1String("DatMovv")) return DatMovv;
  return SeekXXXCaller::DataControlNamed(name);
}

// Returns 0 when there is no current row; righe() uses the same 0 to ask for the rows of no
// record.
qlonglong frmProdArtCM::RecordCorrente() const {
  const db::Recordset* rs = DatCm->Recordset().get();
  return suRiga(rs) ? rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong() : 0;
}

bool frmProdArtCM::Simulazione() const { return Strumento("Simulazione")->Checked(); }

// Reads the list again from the year, the two search boxes and the condition left by the last
// Ricerca(). Since filtro_ is kept, typing in a box or changing the year narrows within that
// condition and does not drop it. SqlFAD0 stores the text alone, while the bound values go to
// QueryDB2 separately.
void frmProdArtCM::listaAperti() {
  ElencoTempi e;
  e.anno = Anno;
  e.rapido = CnfAccesso;
  e.numero = MaskEdBox51->ClipText();
  e.descrizione = MaskEdBox52->text();
  e.filtro = filtro_;
  const CondizioneSql q = QueryElencoTempi(ContestoDaGlobali(), e);
  SqlFAD0 = q.sql;
  QString sql = q.sql, none;
  QueryDB2(DatCm, QString(), sql, none, q.params);
}

// The combo may show a full year, of which the last two digits count: 2024 gives 24 and
// tbProduzCm24. An empty combo falls back to AnnoSfx. The names are renewed before the base class
// takes over, so that its work finds the right tables.
void frmProdArtCM::Form_Activate() {
  const QString t = Strumento("Anno")->Text().trimmed();
  Anno = t.isEmpty() ? AnnoSfx : t.right(2);
  TBCom = QStringLiteral("tbProduzCm") + Anno;
  TBComm = QStringLiteral("tbProduzCmm") + Anno;
  ElencoIngegneria::Form_Activate();
}

void frmProdArtCM::CambiaAnno() {
  // The year cannot change under an open card, whose record belongs to the table of the current
  // year.
  if (SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ComboSelChange()"));
  s.run([&] {
    const QString t = Strumento("Anno")->Text().trimmed();
    Anno = t.isEmpty() ? AnnoSfx : t.right(2);
    TBCom = QStringLiteral("tbProduzCm") + Anno;
    TBComm = QStringLiteral("tbProduzCmm") + Anno;
    listaAperti();
    // No card is open at this point, so righe() asks for record 0 and the rows of the previous
    // year leave the grid.
    righe();
    return 0;
  });
}

void frmProdArtCM::ElabMaskRic(bool perNumero) {
  if (SSTab1->currentIndex() != 0 || LockFlag() || SchedaAperta()) return;
  // Leaving the number box ends its editing even if nothing was typed, so an empty and unchanged
  // box causes no new reading. A box that was just emptied counts as changed and does reread,
  // which lifts the search by number.
  if (perNumero && MaskEdBox51->ClipText().trimmed().isEmpty() && !MaskEdBox51->DataChanged()) return;
  ErrSection s(QStringLiteral("Sect. ElabMaskRic()"));
  s.run([&] {
    listaAperti();
    return 0;
  });
}

void frmProdArtCM::Ricerca() {
  if (SchedaAperta() || LockFlag()) return;
  QPointer<frmSqlLnc> d = new frmSqlLnc(this);
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    // The dialog is registered under a fixed key, so an entry left there by an earlier one has to
    // go before the new one is added.
    if (CollForm.Contains(QStringLiteral("Duecento"))) CollForm.Remove(QStringLiteral("Duecento"));
    CollForm.Add(d, QStringLiteral("Duecento"));
    d->Tag = QStringLiteral("Ricerca di Rilevam.");
    d->setWindowTitle(DizionMsg(1220));
    d->DBCombo4->setEnabled(false);
    if (d->Combo1->count() > 0) d->Combo1->removeItem(0);
    d->MaskEdBox1->Tag = TBComm;
    ShowModal(d);
    // The pointer is tested again because a QPointer becomes null if the dialog is destroyed while
    // it is shown.
    if (d && d->Confermato(QStringLiteral("Ricerca di Rilevam."))) {
      const QString c = d->ActiveBarPrc->Tag.trimmed();
      // Confirming with no condition clears the filter, so the list is no longer restricted by an
      // earlier search. Otherwise the dialog's text is used as it stands, with no bound values.
      filtro_ = c.isEmpty() ? CondizioneSql{} : CondizioneSql{c, {}};
      listaAperti();
    }
    return 0;
  });
  if (d) {
    d->Unload();
    delete d.data();
  }
}

// Opens the rows of the card's record, or those of record 0 when the list is showing. abilita()
// comes last because the work-centre button depends on how many rows were just read.
void frmProdArtCM::righe() {
  const qlonglong n = SchedaAperta() ? RecordCorrente() : 0;
  const CondizioneSql q = RigheTempi(ContestoDaGlobali(), Anno, n);
  QString path = Catalogo::Produz().percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  ApriDBAdo(this, DatMovv, path, sql, cn, rs, q.params);
  abilita();
}

// Sets what may be changed from three facts: a card open on a row, the lock held, and the record
// not fulfilled. With all three, the fields, the row tools and the grid open; if one is missing,
// they close.
void frmProdArtCM::abilita() {
  const db::Recordset* rs = DatCm->Recordset().get();
  const bool card = SchedaAperta() && suRiga(rs);
  const bool evaso = card && rs->Value(QStringLiteral("RUNDOC")).toInt() != 0;
  const bool edit = card && LockFlag() && !evaso;
  for (QWidget* w : QList<QWidget*>{MaskEdBox1, MaskEdBox2, MaskEdBox8, MaskEdBox9, MaskEdBox10, Text2, Combo1, Command2})
    w->setEnabled(edit);
  // The rows are picked for the record's work centre, as SelezCm() shows, so the centre can be
  // changed only while there are none.
  const bool senzaRighe = !DatMovv->Recordset() || DatMovv->Recordset()->RecordCount() == 0;
  Command1->setEnabled(edit && senzaRighe);
  // The check box asks for the lock but not for an unfulfilled record; otherwise a fulfilled one
  // could not be taken back from here.
  Check1->setEnabled(card && LockFlag());
  Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
  b->Tools(QStringLiteral("Commessa"))->SetEnabled(edit);
  b->Tools(QStringLiteral("Cancella"))->SetEnabled(edit);
  GridCmm->AllowUpdate = edit;
}

// Tools that change or replace the list work only while no card is open. The simulation is the
// opposite and belongs to the card, while the fulfilment is available in both.
void frmProdArtCM::Strumenti(bool scheda) {
  for (const char* t : {"Nuovo", "Cancella", "Ricerca"}) Strumento(t)->SetEnabled(!scheda);
  Strumento("Simulazione")->SetEnabled(scheda);
  Strumento("Evasione")->SetEnabled(true);
  Strumento("Anno")->SetEnabled(!scheda);
}

void frmProdArtCM::SchedaMostrata(bool nuovo) {
  DidascaliaScheda(nuovo);
  if (!nuovo && !LockFlag() && !TxtSchedaDC.isEmpty()) SSTab1->SetTabCaption(1, TxtSchedaDC);
  const db::Recordset* rs = DatCm->Recordset().get();
  if (suRiga(rs)) {
    // STATO 2 selects index 1, while an empty or zero state would give -1 and is raised to 0.
    // Neither this call nor setChecked emits the signals handled in the constructor, so showing a
    // record does not modify it.
    Combo1->setCurrentIndex(std::max(0, rs->Value(QStringLiteral("STATO")).toInt() - 1));
    Check1->setChecked(rs->Value(QStringLiteral("RUNDOC")).toInt() != 0);
  }
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    righe();
    return 0;
  });
}

void frmProdArtCM::SchedaLasciata() {
  DidascaliaScheda(false);
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    righe();
    return 0;
  });
}

// Returns false when the box being left holds a value that is not acceptable. Only a changed box
// is checked, and an emptied date passes, since both dates may be blank. What passes here still
// goes through the base class.
bool frmProdArtCM::Lascia(QWidget* w) {
  if (!SchedaAperta() || !suRiga(DatCm->Recordset().get())) return true;
  if (w == MaskEdBox8 && MaskEdBox8->DataChanged() && !NumeroNonNegativo(MaskEdBox8)) return false;
  if ((w == MaskEdBox1 || w == MaskEdBox10) && static_cast<MaskEdBox*>(w)->DataChanged() &&
      !static_cast<MaskEdBox*>(w)->ClipText().trimmed().isEmpty() && !VrfData(*static_cast<MaskEdBox*>(w), false, 0, 0))
    return false;
  return ElencoScheda::Lascia(w);
}

// ---- The tools ------------------------------------------------------------------------------

int frmProdArtCM::Nuovo() {
  if (!Strumento("Nuovo")->Enabled() || SchedaAperta()) return -1;
  ErrSection s(QStringLiteral("Sect. ElabNuovo()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The row in one transaction, then the card on the key it was given.
    const qlonglong key = NuovoTempoComm(*Catalogo::Produz().connessione(), ContestoDaGlobali(), Anno, testoStato(0));
    RiapriSu(DatCm, QStringLiteral("NUMERO_DOC"), key);
    // Reopening the list does not by itself prove that the new row is in it, so the card opens
    // only after the key has been found.
    if (!DatCm->Recordset() || !VaiA(*DatCm->Recordset(), QStringLiteral("NUMERO_DOC"), key)) return -1;
    if (!ApriSchedaNuova()) return -1;
    Combo1->setCurrentIndex(1);
    MaskEdBox2->setFocus();
    return 0;
  });
}

// Removes the record of the card without asking, unlike Cancella(). A key of 0 means there is
// nothing to delete and gives false; otherwise the result tells whether the deletion succeeded.
bool frmProdArtCM::CancellaNuovo() {
  const qlonglong n = scheda_.Chiave().toLongLong();
  if (n == 0) return false;
  return elimina(n, QStringLiteral("Sect. SSTab1_Click()")) == 0;
}

// The record's deletion through its engine, then the list as after any deletion.
int frmProdArtCM::elimina(qlonglong n, const QString& sezione) {
  // The section name comes from the caller, so an error is reported under the action the user
  // started.
  ErrSection s(sezione);
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CancellaTempoComm(*Catalogo::Produz().connessione(), ContestoDaGlobali(), Anno, n);
    DopoCancellazione();
    return 0;
  });
}

int frmProdArtCM::Cancella() {
  if (SchedaAperta()) return -1;
  const db::Recordset* rs = DatCm->Recordset().get();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(329), vbInformation, kMorvo);
    return -1;
  }
  const qlonglong n = RecordCorrente();
  // A fulfilled record takes two confirmations, this one and the general one below; an open record
  // takes only the second. Anything but Yes ends with -1 and deletes nothing.
  if (rs->Value(QStringLiteral("RUNDOC")).toInt() != 0 && MsgBox(DizionMsg(520), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  if (MsgBox(DizionMsg(985), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  return elimina(n, QStringLiteral("Sect. CancellaCm()"));
}

// Runs the fulfilment in two passes with the same input: first a check that collects refusals and
// answers, then, after the user confirms, the real run. Returns 0 only when the second pass ends
// without a refusal, an open question or an error.
int frmProdArtCM::Evasione() {
  const db::Recordset* rs = DatCm->Recordset().get();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  const ContestoDitta ditta = ContestoDaGlobali();
  IngressoEvasione in;
  in.anno = Anno;
  in.numeroDoc = RecordCorrente();
  // The simulation counts only with the card open. Started from the list, the run is a real one
  // even if the tool is still checked.
  in.simulazione = SchedaAperta() && Simulazione();
  in.testoEvaso = testoStato(1);
  ErrSection s(QStringLiteral("Sect. Evasione()"));
  // The card's edit first, so that the sharing reads what the card shows.
  if (LockFlag() && s.run([&] {
        DatCm->CommitBound();
        if (DatCm->Recordset()->EditMode() != db::adEditNone) DatCm->Recordset()->Update();
        return 0;
      }) != 0)
    return -1;
  // While the lock is held, the work goes through the card's own connection if it has one; in the
  // other cases it uses the catalogue's.
  std::shared_ptr<db::Connection> cn = LockFlag() && scheda_.Connessione() ? scheda_.Connessione() : Catalogo::Produz().connessione();
  // An error is looked at before a refusal. Number 947 can arrive as either: as an error it is
  // shown with the year, for example [24], and as a refusal with the number of the job order.
  // Refusals without a text of their own go to MostraEsito.
  const auto mostra = [&](const EsitoEvasione& out) {
    if (out.errore.presente()) {
      if (out.errore.errore.number() == 947)
        MsgBox(DizionMsg(947) + QStringLiteral("[") + Anno + QStringLiteral("]\n") + DizionMsg(698), vbInformation, kMorvo);
      else
        VisErrore(out.errore);
    } else if (out.rifiuto == 1542) {
      MsgBox(DizionMsg(1542) + QStringLiteral(" [") + out.dettaglio + QStringLiteral("]\n") + DizionMsg(1015) + QLatin1Char(' ') +
                 QString::number(out.rifSp),
             vbInformation, kMorvo);
    } else if (out.rifiuto == 947) {
      MsgBox(DizionMsg(947) + QString::number(out.rifComm) + QLatin1Char('\n') + DizionMsg(8) + QLatin1Char('\n') + DizionMsg(698),
             vbInformation, kMorvo);
    } else if (out.rifiutato()) {
      MostraEsito(out);
    }
  };
  // Everything read and checked first: refusals and the question of alike lines.
  EsitoEvasione out;
  in.soloVerifica = true;
  OpzioniChiedi chiedi;
  chiedi.mostra = false;  // the refusals name what the window adds
  // The answers are gathered in in.risposte, and the same input is used for the final run, which
  // therefore receives them too.
  ChiediERipeti(in.risposte, out, [&] {
    // The hourglass lives inside the function, so it covers the engine's work and is gone while a
    // question is on the screen.
    PointerGuard hourglass(PointerGuard::Hourglass);
    const int r = EvasioneTempiComm(*cn, ditta, in, out);
    if (out.domanda == 275) out.testoDomanda = DizionMsg(275) + QLatin1Char('\n') + DizionMsg(126);
    return r;
  }, chiedi);
  // The user gave up at a question, so there is nothing to explain and no message follows.
  if (out.rinuncia) return -1;
  if (out.rifiutato() || out.errore.presente()) {
    mostra(out);
    return -1;
  }
  // A simulation asks one question. A real run asks two, and both need a Yes.
  if (MsgBox(DizionMsg(in.simulazione ? 506 : 126), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  if (!in.simulazione && MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  in.soloVerifica = false;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    EvasioneTempiComm(*cn, ditta, in, out);
  }
  // The window is refreshed before the outcome is examined, so it shows the stored state whether
  // the run succeeded or not. Check1 is set by hand because RefreshBound does not reach it.
  s.run([&] {
    if (DatCm->Recordset()) DatCm->Recordset()->Resync();
    DatCm->RefreshBound();
    if (SchedaAperta()) Check1->setChecked(DatCm->Recordset()->Value(QStringLiteral("RUNDOC")).toInt() != 0);
    righe();
    return 0;
  });
  // A question still open after the real run counts as a failure too, since no more answers are
  // collected at this point.
  if (out.rifiutato() || out.domanda || out.errore.presente()) {
    mostra(out);
    return -1;
  }
  MsgBox(DizionMsg(in.simulazione ? 1544 : 43), vbInformation, kMorvo);
  return 0;
}

// Adds rows from job orders to the open record in two ways: one at a time through the Aggiungi
// function while the picker is open, or all the eligible rows of one order once the picker is
// confirmed. Both end in AggiungiRigheTempi.
void frmProdArtCM::SelezCm() {
  db::Recordset* head = DatCm->Recordset().get();
  if (!SchedaAperta() || !LockFlag() || !suRiga(head)) return;
  const qlonglong centro = head->Value(QStringLiteral("CODICE_CC")).toLongLong();
  // Without a work centre there is nothing to choose the eligible rows by, so the picker does not
  // open.
  if (centro == 0) {
    MsgBox(DizionMsg(99), vbInformation, kMorvo);
    return;
  }
  const ContestoDitta ditta = ContestoDaGlobali();
  const qlonglong n = RecordCorrente();
  ErrSection s(QStringLiteral("Sect. SelezCm()"));
  // The card's edit is stored first because the Resync at the end reads the record again from the
  // database. If saving fails, no row is added.
  if (s.run([&] {
        DatCm->CommitBound();
        if (head->EditMode() != db::adEditNone) head->Update();
        return 0;
      }) != 0)
    return;
  // The order's number and date come from its header t, and everything else from the row r. A name
  // missing from either map gives an empty text or 0, as QVariantMap does.
  const auto riga = [&](const QVariantMap& r, const QVariantMap& t) {
    RigaCommessa c;
    c.rifComm = t.value(QStringLiteral("NUMERO_DOC")).toLongLong();
    c.dataComm = t.value(QStringLiteral("DATA")).toString();
    c.rifSp = r.value(QStringLiteral("RIFSP")).toLongLong();
    c.codice = r.value(QStringLiteral("CODICE")).toString();
    c.codice1 = r.value(QStringLiteral("CODICE1")).toString();
    c.descrizion = r.value(QStringLiteral("DESCRIZION")).toString();
    c.dataCons = r.value(QStringLiteral("DATACONS")).toString();
    c.note = r.value(QStringLiteral("NOTE")).toString();
    c.quantita1 = r.value(QStringLiteral("QUANTITA1")).toDouble();
    return c;
  };
  QPointer<frmSeekComm> p = new frmSeekComm(this);
  p->Tag = QStringLiteral("Elenco Commesse");
  p->setWindowTitle(DizionMsg(1364));
  p->vrf = QStringLiteral("2021");
  p->Anno = Anno;
  p->Centro = centro;
  p->Record = n;
  p->Frame1->setEnabled(false);
  p->StrAdo0 = QStringLiteral("NUMERO_DOC, DATA, DESCRIZIONE, CODPROD, DATACONS, QTAPROD");
  p->StrAdo1 = QStringLiteral("TIPO, CODICE1, CODICE, DESCRIZION, QUANTITA1, PREZZ_VEND, CODICE_IVA, PREZZ_IVATO, DATACONS, RIFSP, STATO, NOTE");
  // The function captures local variables by reference, so it must not be called after SelezCm()
  // returns; the picker is deleted before that. It has an error section of its own, and reloads
  // the rows so that the grid shows each addition at once.
  p->Aggiungi = [&](const QVariantMap& r, const QVariantMap& t) {
    ErrSection a(QStringLiteral("Sect. SelezCm()"));
    a.run([&] {
      AggiungiRigheTempi(*Catalogo::Produz().connessione(), ditta, Anno, n, Anno, {riga(r, t)});
      righe();
      return 0;
    });
  };
  // Stays 0 when the picker does not open, is not confirmed, or comes back with another vrf; the
  // block that adds a whole order is then skipped.
  qlonglong commessa = 0;
  if (p->Apri(CnfAccesso)) {
    ShowModal(p);
    if (p && p->Confermato() && p->vrf == QLatin1String("2021")) commessa = p->Commessa();
  }
  QVariantMap testa = p ? p->Testa() : QVariantMap();
  delete p.data();
  if (commessa != 0) {
    QVector<RigaCommessa> l;
    if (s.run([&] {
          l = RigheEleggibili(*Catalogo::Produz().connessione(), ditta, Anno, commessa, centro);
          return 0;
        }) != 0)
      return;
    if (l.isEmpty()) {
      MsgBox(DizionMsg(673), vbInformation, kMorvo);
    } else {
      s.run([&] {
        AggiungiRigheTempi(*Catalogo::Produz().connessione(), ditta, Anno, n, Anno, l);
        return 0;
      });
    }
  }
  // This runs even when the picker was cancelled, because rows may have been added one by one
  // while it was open. The cursor then goes to the last row.
  s.run([&] {
    head->Resync();
    DatCm->RefreshBound();
    righe();
    if (DatMovv->Recordset() && DatMovv->Recordset()->RecordCount() > 0) DatMovv->Recordset()->MoveLast();
    return 0;
  });
}

void frmProdArtCM::CancCm() {
  const db::Recordset* r = DatMovv->Recordset().get();
  if (!suRiga(r)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // The key is read before righe() runs, since that opens DatMovv again and r may no longer be
  // valid. For the same reason the recordset is fetched anew afterwards.
  const qlonglong sqz = r->Value(QStringLiteral("SQZ")).toLongLong();
  ErrSection s(QStringLiteral("Sect. CancCm()"));
  s.run([&] {
    CancellaRigaTempi(*Catalogo::Produz().connessione(), ContestoDaGlobali(), Anno, sqz);
    righe();
    if (DatMovv->Recordset() && DatMovv->Recordset()->RecordCount() > 0) DatMovv->Recordset()->MoveLast();
    return 0;
  });
}

// ---- The opener --------------------------------------------------------------------------

int VisProdArtCM(MainFrame* main, const QString& caption, frmProdArtCM** opened) {
  if (!VerifUT(9)) return -1;
  QPointer<frmProdArtCM> w = new frmProdArtCM();
  ErrSection s(QStringLiteral("Sect. VisProdArtCM()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    if (CollForm.Contains(QStringLiteral("Duemilaventu"))) CollForm.Remove(QStringLiteral("Duemilaventu"));
    CollForm.Add(w, QStringLiteral("Duemilaventu"));
    w->Tag = QStringLiteral("... Tempi +++Commesse");
    w->setWindowTitle(caption.isEmpty() ? w->Tag : caption);
    QString none;
    GestNumDecD(w->MaskEdBox8, none);
    GestNumDecD(w->GridCmm, none);
    // The years that have time records, the first chosen.
    Tool* anni = w->Strumento("Anno");
    // The years must be in the combo before Form_Activate(), which takes Anno and the table names
    // from it. With no years at all the combo stays empty and AnnoSfx is used.
    const QStringList years = AnniTempiComm(*Catalogo::Produz().connessione());
    for (const QString& y : years) anni->AddItem(y);
    if (!years.isEmpty()) anni->SetListIndex(0);
    w->Form_Activate();
    w->StrAdo0 = QStringLiteral("NUMERO_DOC, DATA, RUNDOC, DESCRIZ_CC, DESCRIZIONE, RIFPROD, STATO");
    // The state list: the production states "In Esecuzione" and "Terminato!".
    w->Combo1->addItems({QStringLiteral("Da Iniziare"), QStringLiteral("In Esecuzione"), QStringLiteral("Terminato!")});
    DizionCmbBx(250, 1, w->Combo1, false);
    if (w->Combo1->count() > 0) w->Combo1->removeItem(0);
    w->Combo1->setCurrentIndex(1);
    // The first list is restricted by neither number, description nor search condition; only the
    // year and the CnfAccesso setting are passed.
    ElencoTempi e;
    e.anno = w->Anno;
    e.rapido = CnfAccesso;
    const CondizioneSql q = QueryElencoTempi(ContestoDaGlobali(), e);
    w->SqlFAD0 = q.sql;
    QString path = Catalogo::Produz().percorso(), sql = q.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // The window is tested as well as the result, because it may have been destroyed while the
    // data was being opened.
    if (ApriDBAdo(w, w->DatCm, path, sql, cn, rs, q.params) != 0 || !w) return -1;
    // Unless CnfFastExe is set, the list opens on its last record.
    if (!CnfFastExe && w->DatCm->Recordset() && w->DatCm->Recordset()->RecordCount() > 0) w->DatCm->Recordset()->MoveLast();
    if (VisFinest(main, w, 0, QString()) != 0) return -1;
    DisabilitaStrumenti(main, {{"Produzione", "... Tempi +++Commesse"}});
    DizionForm(0, w->objectName(), w, QString());
    w->Figure({"Nuovo,New", "Cancella,Delete", "Duplica,Duplicate", "Evasione,Run", "Ricerca,Search", "Stampa,Print", "Uscita,Exit"});
    // The activation function is kept by the main window and may be called after this one has
    // closed, so it holds a guarded pointer and tests it each time.
    QPointer<frmProdArtCM> self = w;
    AllAttivazione(main, w, [self] {
      if (self) self->Form_Activate();
    });
    w->MaskEdBox52->setFocus();
    return 0;
  });
  // A failure at any step above unloads the half-built window, and the caller gets a null pointer
  // together with the nonzero result.
  if (r != 0 && w) UnloadForm(w);
  if (opened) *opened = r == 0 ? w.data() : nullptr;
  SetMousePointer(vbDefault);
  return r;
}
