// The job-order time recording: the form, the list page with its filters, the
// detail page and its commands, the tools and keys, and the opener.
#include "joborders/windows/frmCommRT.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdUtil.h"
#include "core/windows/principale/Principale.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdElabXXXRT.h"
#include "lookup/windows/pickers/frmSeekComm.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;
using commesse::ComandoTempi;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Form sizes are written in twips, fifteen to a pixel, and divided as integers: 14000 / 15 gives a
// minimum width of 933 pixels and 9000 / 15 a height of 600.
constexpr int kTwips = 15;

QPushButton* bottone(QWidget* parent, const char* name, const QString& tip = QString()) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}
// The test to pass before a field is read. The order matters: the pointer first, then whether it
// is open, then count and position, since a closed recordset has no rows to ask about.
bool suRs(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }
// An empty box, or text that is not a number, gives 0, because toLongLong answers 0 when it fails.
// The form therefore uses 0 for "nothing typed" throughout.
qlonglong numero(const MaskEdBox* b) { return b->ClipText().trimmed().toLongLong(); }
// Takes the first row and ignores others. The names go to upper case so that lookups such as
// NUMERO_DOC do not depend on how the query spells them; no rows gives an empty map, which
// ElabMask2 reads as "not found".
QVariantMap mappa(const db::Result& r) {
  QVariantMap m;
  if (r.rows() == 0) return m;
  for (int i = 0; i < r.columns(); ++i) m.insert(r.name(i).toUpper(), r.value(0, i));
  return m;
}
}  // namespace

// The order of the steps counts: scheda_ starts on a null pointer because DatP exists only after
// form(), then it is built again on the real control. The bindings and connections below also need
// the widgets that form() makes.
frmCommRT::frmCommRT(QWidget* parent) : ElencoScheda<QWidget>(parent), scheda_(nullptr) {
  // Closed, the window goes with its frame in the main area.
  setAttribute(Qt::WA_DeleteOnClose);
  form();
  scheda_ = SchedaElenco(DatP);
  // The table name is given as a function, not as text: no list is open yet, and the year of the
  // list changes later with the year box and the picker.
  scheda_.Su([this] { return QStringLiteral("tbComm") + AnnoLista(); }, QStringLiteral("SQZ"));
  Lista(DatP, GridP, &scheda_);
  // The detail page's bound fields.
  Text3->SetDataSource(DatP, QStringLiteral("CODCENTRO"));
  Text4->SetDataSource(DatP, QStringLiteral("DESCRIZION"));
  Text6->SetDataSource(DatP, QStringLiteral("CODICE_OPER"));
  MaskEdBox3->SetDataSource(DatP, QStringLiteral("POSIZIONE"));
  MaskEdBox5->SetDataSource(DatP, QStringLiteral("DATAINIZ"));
  MaskEdBox6->SetDataSource(DatP, QStringLiteral("ORAINIZ"));
  MaskEdBox7->SetDataSource(DatP, QStringLiteral("DATAFIN"));
  MaskEdBox8->SetDataSource(DatP, QStringLiteral("ORAFIN"));
  // MaskEdBox1 is the one box here without a bound column; what leaving it does is decided in
  // Lascia.
  for (QWidget* w : QList<QWidget*>{MaskEdBox3, MaskEdBox5, MaskEdBox6, MaskEdBox7, MaskEdBox8, MaskEdBox1}) Campo(w);
  // Without the filter installed here, eventFilter would not see the focus of these boxes: closed
  // fields could be entered, and readings would not fire on leaving with CnfRicTab1 on.
  for (QWidget* w : QList<QWidget*>{MaskEdBox5, MaskEdBox6, MaskEdBox7, MaskEdBox8, MaskEdBox1, MaskEdBoxBC1, MaskEdBoxBC2,
                                    MaskEdBoxBC3, MaskEdBox0, MaskEdBox2, MaskEdBox4, MaskEdBox9})
    w->installEventFilter(this);

  connect(Command1, &QPushButton::clicked, this, [this] { SelezionaCommessa(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Nuovo(); });
  connect(Command9, &QPushButton::clicked, this, [this] { ListaOperatore(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Comando(ComandoTempi::Inizio); });
  connect(Command4, &QPushButton::clicked, this, [this] { Comando(ComandoTempi::Sosta); });
  connect(Command6, &QPushButton::clicked, this, [this] { Comando(ComandoTempi::Chiusura); });
  connect(Command5, &QPushButton::clicked, this, [this] { CentroDaElenco(); });
  connect(Command2, &QPushButton::clicked, this, [this] { OperatoreDaElenco(); });
  connect(Command11, &QPushButton::clicked, this, [this] { Allegati(); });
  // The list counts from 0 and the kinds of work from 1, so the third entry calls TipoLavoro(3).
  // The activated signal comes from the user's choice and not from setCurrentIndex, so
  // SchedaMostrata can show a row's kind without saving it again.
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { TipoLavoro(i + 1); });
  // For the same reason SelezionaCommessa can move the year list by code without CambiaAnno
  // emptying the boxes it has just filled.
  connect(Combo2, QOverload<int>::of(&QComboBox::activated), this, [this](int) { CambiaAnno(); });
  connect(Option1, &QRadioButton::clicked, this, [this] { Option123(0); });
  connect(Option2, &QRadioButton::clicked, this, [this] { Option123(1); });
  connect(Option3, &QRadioButton::clicked, this, [this] { Option123(2); });
  // The job order is read when Return ends the reading or the box is left: a reading
  // typed key by key is not read at each of its digits.
  connect(MaskEdBox2, &QLineEdit::editingFinished, this, [this] {
    // editingFinished also comes when an untouched box loses the focus; isModified keeps such a
    // passage from reading the job order and reopening the list.
    if (!MaskEdBox2->ClipText().trimmed().isEmpty() && SSTab1->currentIndex() == 0 && MaskEdBox2->isModified()) {
      // Cleared before the reading, because ElabMask2 can show a message or move the focus, and
      // either makes the box finish editing a second time.
      MaskEdBox2->setModified(false);
      ElabMask2(0);
    }
  });
  connect(MaskEdBox0, &QLineEdit::editingFinished, this, [this] { Stazione(); });
  // With CnfRicTab1 off the filter follows each key typed; with it on, the editingFinished twin
  // below waits for Return or for the box to be left. Just one of the two acts for a given
  // setting.
  connect(MaskEdBox4, &QLineEdit::textEdited, this, [this] {
    if (!CnfRicTab1 && !MaskEdBox4->ClipText().trimmed().isEmpty()) ElabMask4();
  });
  connect(MaskEdBox4, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab1 && !MaskEdBox4->ClipText().trimmed().isEmpty()) ElabMask4();
  });
  connect(MaskEdBox9, &QLineEdit::textEdited, this, [this] {
    if (!CnfRicTab1) FiltroArticolo();
  });
  connect(MaskEdBox9, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab1) FiltroArticolo();
  });
  // A reading: the whole code (five characters) or Return with CnfRicTab1 off, the
  // field left with it on.
  for (MaskEdBox* b : {MaskEdBoxBC1, MaskEdBoxBC2, MaskEdBoxBC3}) {
    // One reading fires once: the Return a reader sends after the code adds nothing.
    connect(b, &QLineEdit::textEdited, this, [this, b] {
      // The limit matches the five characters of the box. A five-character code fires at its last
      // character and clears the mark, so the reader's Return finds isModified false; a code of
      // three characters fires on Return instead.
      if (!CnfRicTab1 && b->text().trimmed().size() >= 5) {
        b->setModified(false);
        lettura(b);
      }
    });
    connect(b, &QLineEdit::returnPressed, this, [this, b] {
      if (!CnfRicTab1 && b->isModified()) {
        b->setModified(false);
        lettura(b);
      }
    });
  }
  Strumenti(false);
}

// Covers a window destroyed without having been closed. After an accepted close this second call
// finds unloaded_ set and does nothing.
frmCommRT::~frmCommRT() { unload(); }

// Builds the widgets of both pages and binds the grid to DatP; the detail fields are bound later,
// in the constructor. No query runs here: the list stays without a recordset until the opener
// gives it one.
void frmCommRT::form() {
  setObjectName(QStringLiteral("frmCommRT"));
  setWindowTitle(QStringLiteral("Rilevamento Tempi"));
  setMinimumSize(14000 / kTwips, 9000 / kTwips);
  Cornice()->setContentsMargins(2, 2, 2, 2);
  // The second item of each entry is the key of the tool. ToolClick, Strumenti, keyPressEvent and
  // the opener's table of pictures look tools up by these names, so a name changed here must be
  // changed there too.
  ActiveBar21 = Barra(QStringLiteral("ActiveBar21"), {{0, "dbDown", "Giù", "Giù (F1)"},
                                                       {1, "dbUp", "Su", "Su (F2)"},
                                                       {2, "Cancella", "Cancella", "Cancella (F5)"},
                                                       {3, "Stampa"},
                                                       {-1, nullptr},
                                                       {4, "Uscita", "Uscita", "Uscita (Esc)"}});
  QWidget *list, *card;
  Schede(list, card);

  // ---- The list page.
  auto* lv = new QVBoxLayout(list);
  auto* g = new QGridLayout;
  lv->addLayout(g);
  Combo2 = new QComboBox(list);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  MaskEdBox2 = Casella(list, QStringLiteral("MaskEdBox2"), QStringLiteral("#######"), QStringLiteral("Codice Commessa"));
  Text2 = new TextBox(list, QStringLiteral("Text2"));
  Text2->SetLocked(true);
  Text2->setToolTip(QStringLiteral("Descrizione Commessa"));
  Command1 = bottone(list, "Command1", QStringLiteral("Seleziona una Commessa (F3)"));
  MaskEdBox0 = Casella(list, QStringLiteral("MaskEdBox0"), QStringLiteral("######"), QStringLiteral("Codice Centro"));
  MaskEdBox4 = Casella(list, QStringLiteral("MaskEdBox4"), QStringLiteral("#######"), QStringLiteral("Scheda Produzione"));
  MaskEdBox9 = Casella(list, QStringLiteral("MaskEdBox9"), Lettere(15), QStringLiteral("Codice Articolo"));
  Command9 = bottone(list, "Command9");
  const auto etichetta = [&](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), list);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  g->addWidget(etichetta("Label20", "Anno"), 0, 0);
  g->addWidget(Combo2, 0, 1);
  g->addWidget(etichetta("Label1", "Commessa"), 0, 2);
  g->addWidget(MaskEdBox2, 0, 3);
  g->addWidget(Command1, 0, 4);
  g->addWidget(Text2, 0, 5, 1, 3);
  g->addWidget(etichetta("Label2", "Centro di Lavoro"), 1, 0);
  g->addWidget(MaskEdBox0, 1, 1);
  g->addWidget(etichetta("Label3", "S.P."), 1, 2);
  g->addWidget(MaskEdBox4, 1, 3);
  g->addWidget(etichetta("Label4", "Articolo"), 1, 5);
  g->addWidget(MaskEdBox9, 1, 6);
  g->addWidget(Command9, 1, 7);
  auto* opts = new QHBoxLayout;
  Option1 = new QRadioButton(QStringLiteral("Tutti"), list);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Aperti"), list);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option3 = new QRadioButton(QStringLiteral("Chiusi"), list);
  Option3->setObjectName(QStringLiteral("Option3"));
  // The choice is set before any connection exists, and the radio buttons are wired to clicked,
  // which setChecked does not send: showing "Tutti" at the start runs no query.
  Option1->setChecked(true);
  for (QRadioButton* o : {Option1, Option2, Option3}) opts->addWidget(o);
  opts->addStretch(1);
  Command7 = bottone(list, "Command7", QStringLiteral("Nuovo rilevamento tempi (F4)"));
  opts->addWidget(Command7);
  DatP = new DataControl(list, QStringLiteral("DatP"));
  GridP = new DataGrid(list, QStringLiteral("GridP"));
  GridP->SetColumns({GridColumn::Of(QStringLiteral("Commessa"), QStringLiteral("NUMERO_DOC"), 1000),
                     GridColumn::Of(QStringLiteral("S.P."), QStringLiteral("RIFSP"), 800),
                     GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 1800),
                     GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODCENTRO"), 700),
                     GridColumn::Of(QStringLiteral("Centro di Lavoro"), QStringLiteral("DESCRIZION"), 4000),
                     GridColumn::Of(QStringLiteral("U.M."), QStringLiteral("UNITA_MIS1"), 700),
                     GridColumn::Of(QStringLiteral("Operatore"), QStringLiteral("CODICE_OPER"), 1000),
                     GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATACONS"), 1000),
                     GridColumn::Of(QStringLiteral("Stato"), QStringLiteral("STATO"), 700)});
  // Columns count from 0, so 7 is DATACONS. A column inserted before it in the list above moves
  // the date and needs this index changed.
  GridP->Column(7).NumberFormat = QStringLiteral("0#-##-##");
  // Rows are changed from the detail page and its commands, which save through applica or the
  // bound boxes; typing in the grid would go round both.
  GridP->AllowUpdate = false;
  GridP->SetDataSource(DatP);
  lv->addWidget(GridP, 1);
  lv->addLayout(opts);
  lv->addWidget(DatP);

  // ---- The detail page.
  auto* cv = new QVBoxLayout(card);
  auto* d = new QGridLayout;
  cv->addLayout(d);
  Text3 = new TextBox(card, QStringLiteral("Text3"));
  // The centre's code and description are locked because they change together with other values of
  // the row: CentroDaElenco also passes the unit and the cost. Typing a code alone would leave
  // those of the old centre.
  Text3->SetLocked(true);
  Text4 = new TextBox(card, QStringLiteral("Text4"));
  Text4->SetLocked(true);
  Command5 = bottone(card, "Command5", QStringLiteral("Inserisce un Centro di lavoro"));
  Combo1 = new QComboBox(card);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  // Ten kinds of work, the same range that SchedaMostrata accepts from NUMLAV. A change of the
  // limit has to be made in both places.
  for (int i = 1; i <= 10; ++i) Combo1->addItem(QString::number(i));
  Text6 = new TextBox(card, QStringLiteral("Text6"));
  Text6->SetLocked(true);
  Text7 = new TextBox(card, QStringLiteral("Text7"));
  Text7->SetLocked(true);
  Text8 = new TextBox(card, QStringLiteral("Text8"));
  Text8->SetLocked(true);
  Command2 = bottone(card, "Command2", QStringLiteral("Inserisce un Operatore"));
  MaskEdBox3 = Casella(card, QStringLiteral("MaskEdBox3"), QStringLiteral(">&&&"));
  Command11 = bottone(card, "Command11", QStringLiteral("Documenti Allegati (Add-On)"));
  Command8 = bottone(card, "Command8", QStringLiteral("Apre una Non Conformità"));
  const auto lab = [&](const char* text) { return new QLabel(QString::fromUtf8(text), card); };
  d->addWidget(lab("Centro di Lavoro"), 0, 0);
  d->addWidget(Text3, 0, 1);
  d->addWidget(Text4, 0, 2, 1, 2);
  d->addWidget(Command5, 0, 4);
  d->addWidget(lab("Num. Lavoraz."), 1, 0);
  d->addWidget(Combo1, 1, 1);
  d->addWidget(lab("Operatore o Gruppo di lavoro"), 2, 0);
  d->addWidget(Text6, 2, 1);
  d->addWidget(Text7, 2, 2, 1, 2);
  d->addWidget(Command2, 2, 4);
  d->addWidget(lab("Reparto"), 3, 0);
  d->addWidget(Text8, 3, 1, 1, 2);
  d->addWidget(lab("Posizione (Item)"), 4, 0);
  d->addWidget(MaskEdBox3, 4, 1);
  d->addWidget(Command11, 4, 3);
  d->addWidget(Command8, 4, 4);
  Frame1 = new QGroupBox(QStringLiteral("  R i l e v a m e n t o   T e m p i  "), card);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QGridLayout(Frame1);
  MaskEdBox5 = Casella(Frame1, QStringLiteral("MaskEdBox5"), QStringLiteral("##-##-##"));
  MaskEdBox6 = Casella(Frame1, QStringLiteral("MaskEdBox6"), QStringLiteral("##:##"));
  MaskEdBox7 = Casella(Frame1, QStringLiteral("MaskEdBox7"), QStringLiteral("##-##-##"));
  MaskEdBox8 = Casella(Frame1, QStringLiteral("MaskEdBox8"), QStringLiteral("##:##"));
  // The period has no column behind it: it is calculated when a closed row is shown, or typed and
  // handed to Comando as boxTempo.
  MaskEdBox1 = CasellaNumero(Frame1, QStringLiteral("MaskEdBox1"), 9, QStringLiteral("#,###.#0"));
  Label15 = new QLabel(Frame1);
  Label15->setObjectName(QStringLiteral("Label15"));
  MaskEdBoxBC1 = Casella(Frame1, QStringLiteral("MaskEdBoxBC1"), Lettere(5));
  MaskEdBoxBC2 = Casella(Frame1, QStringLiteral("MaskEdBoxBC2"), Lettere(5));
  MaskEdBoxBC3 = Casella(Frame1, QStringLiteral("MaskEdBoxBC3"), Lettere(5));
  Command3 = bottone(Frame1, "Command3", QStringLiteral("Inizio Fase produttiva"));
  Command4 = bottone(Frame1, "Command4", QStringLiteral("Fine Fase Produttiva"));
  Command6 = bottone(Frame1, "Command6", QStringLiteral("Termine Lavorazione del Centro"));
  const auto fl = [&](const char* text) { return new QLabel(QString::fromUtf8(text), Frame1); };
  f->addWidget(fl("Inizio"), 0, 0);
  f->addWidget(MaskEdBox5, 0, 1);
  f->addWidget(MaskEdBox6, 0, 2);
  f->addWidget(MaskEdBoxBC1, 0, 3);
  f->addWidget(Command3, 0, 4);
  f->addWidget(fl("Fine"), 1, 0);
  f->addWidget(MaskEdBox7, 1, 1);
  f->addWidget(MaskEdBox8, 1, 2);
  f->addWidget(MaskEdBoxBC2, 1, 3);
  f->addWidget(Command4, 1, 4);
  f->addWidget(fl("Tempo"), 2, 0);
  f->addWidget(MaskEdBox1, 2, 1);
  f->addWidget(Label15, 2, 2);
  f->addWidget(MaskEdBoxBC3, 2, 3);
  f->addWidget(Command6, 2, 4);
  cv->addWidget(Frame1);
  cv->addStretch(1);
  // The non-conformity waits for the quality windows.
  Command8->setEnabled(false);
}

// ---- Small helpers ------------------------------------------------------------------------------

bool frmCommRT::suRiga() const { return suRs(DatP->Recordset().get()); }

// The current row as a detached copy with upper-case names, the form in which the engine functions
// take it. With no row the map is empty, so a lookup gives a null value, which becomes 0 or an
// empty text in the callers.
QVariantMap frmCommRT::riga() const {
  QVariantMap m;
  const db::Recordset* rs = DatP->Recordset().get();
  if (!suRs(rs)) return m;
  // amounts as their digits: the row's prices are computed exactly
  for (int i = 0; i < rs->FieldCount(); ++i) m.insert(rs->FieldName(i).toUpper(), rs->ExactValue(i));
  return m;
}

// The state steers the detail page: 0 lets the start be recorded, 1 the two ending commands, 2
// locks the page (see OnOff). A null or blank STATO, or no current row, counts as 0, not started.
int frmCommRT::statoRiga() const {
  const QString s = riga().value(QStringLiteral("STATO")).toString().trimmed();
  return s.isEmpty() ? 0 : s.toInt();
}

// The word that tells a unit in hours from the others. SchedaMostrata and Comando both take it
// from here, so the period shown and the period calculated judge the unit by the same word.
QString frmCommRT::parolaOre() const {
  QString none, noCode;
  int c = 0;
  return ElabLingArt(160, none, noCode, c).trimmed();
}

// The common way for the detail commands to change the row: values go in, and either they are
// saved or the fields they name get back their earlier contents. False means nothing was taken
// over, and callers then leave the page as it is.
bool frmCommRT::applica(const QVariantMap& valori, const QString& sezione) {
  db::Recordset* rs = DatP->Recordset().get();
  if (!suRs(rs)) return false;
  QVariantMap prima;
  ErrSection s(sezione);
  const int r = s.run([&] {
    // The typed fields go into the row before the copy is taken. In the opposite order a failed
    // save would put back values older than what the user sees in the boxes.
    DatP->CommitBound();
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) prima.insert(it.key(), rs->Value(it.key()));
    try {
      // Saved with the mark of the job order's totals when the row's worth changed.
      commesse::SalvaRigaTempi(*rs, ContestoDaGlobali(), AnnoLista(), valori);
    } catch (...) {
      // The row as it was before the command: nothing half-changed is saved later.
      for (auto it = prima.cbegin(); it != prima.cend(); ++it) rs->SetValue(it.key(), it.value());
      DatP->RefreshBound();
      // Thrown on after the repair, so that the failure still reaches the error section and the
      // command is not taken as done.
      throw;
    }
    return 0;
  });
  // Needed after a success too: the values were written to the row and not to the boxes, which
  // would otherwise go on showing the old ones.
  DatP->RefreshBound();
  return r == 0;
}

// The row holds the operator's code alone; name and department come from the operators' archive.
// Both boxes are emptied first, so a row without an operator, or with one no longer found, does
// not show those of the row before.
void frmCommRT::mostraOperatore() {
  Text7->clear();
  Text8->clear();
  const long op = long(riga().value(QStringLiteral("CODICE_OPER")).toLongLong());
  if (op <= 0) return;
  ErrSection s(QStringLiteral("Sect. ElabOper()"));
  s.run([&] {
    if (auto o = commesse::LeggiOperatoreTempi(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), op)) {
      Text7->setText(o->nome);
      Text8->setText(o->reparto);
    }
    return 0;
  });
}

// ---- The list page ------------------------------------------------------------------------------

bool frmCommRT::ElabMask2(int mode) {
  Text2->clear();
  // Mode 0 looks up the job order and lists its rows; mode 1 reads its header into testata_ and
  // Text2 and leaves the list alone. True means the number is usable.
  const qlonglong n = numero(MaskEdBox2);
  if (n == 0) return false;
  if (SchedaAperta() && mode == 0) return true;
  // With an operator's list on screen a typed number does not replace the list: it reads the
  // header, which Nuovo then uses.
  if (!SchedaAperta() && modoOperatore_ && mode == 0) mode = 1;
  ErrSection s(QStringLiteral("Sect. ElabMask2()"));
  bool ok = false;
  s.run([&] {
    // The yearly tables end in two digits: "2024" in the list gives "24", hence tbComm24.
    const QString anno = Combo2->currentText().right(2);
    const CondizioneSql q = commesse::TestataTempi(anno, n);
    const QVariantMap t = mappa(Catalogo::Commesse().connessione()->execute(q.sql, q.params));
    if (t.isEmpty()) {
      MsgBox(DizionMsg(8) + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'), vbInformation, kMorvo);
      MaskEdBox2->SetText(QString());
      MaskEdBox2->setFocus();
      return 0;
    }
    if (mode == 1) {
      testata_ = t;
      Text2->setText(t.value(QStringLiteral("DESCRIZIONE")).toString().trimmed());
      ok = true;
      return 0;
    }
    modoOperatore_ = false;
    if (ElabSlzCm(-1, &t, anno)) {
      MaskEdBox4->setFocus();
      // A job order with a single row leaves nothing to choose, so its detail opens at once.
      if (DatP->Recordset() && DatP->Recordset()->RecordCount() == 1) ApriDettaglio();
    }
    ok = true;
    return 0;
  });
  return ok;
}

// Opens the list again from the state of the form. Mode -1 binds it to the job order of the header
// passed in, mode 0 keeps the one already in testata_. The centre, the production sheet, the
// article and the operator are added in both cases.
bool frmCommRT::ElabSlzCm(int mode, const QVariantMap* testata, const QString& anno) {
  ErrSection s(QStringLiteral("Sect. ElabSlzCm()"));
  return s.run([&] {
           // Outside the operator's list a leftover operator must not narrow the rows, so it is
           // dropped here, together with the tip that shows the name. Callers that want the
           // operator kept set modoOperatore_ first.
           if (!modoOperatore_) {
             operatoreLista_ = 0;
             Command9->setToolTip(QString());
           }
           commesse::FiltroTempi f;
           f.anno = anno;
           if (!modoOperatore_ && mode == -1) {
             if (!testata || testata->isEmpty()) return 0;
             const qlonglong n = testata->value(QStringLiteral("NUMERO_DOC")).toLongLong();
             // Written only when different, as happens when the job order comes from the picker
             // and not from the box.
             if (numero(MaskEdBox2) != n) MaskEdBox2->SetText(QString::number(n));
             Text2->setText(testata->value(QStringLiteral("DESCRIZIONE")).toString().trimmed());
             testata_ = *testata;
             f.commessa = n;
           } else if (modoOperatore_) {
             // An operator's rows can belong to several job orders, so none stays bound. Nuovo and
             // ApriScheda read the header again from the row they work on.
             testata_.clear();
           } else if (!testata_.isEmpty()) {
             // A filter keeps the job order bound: the list never mixes job orders.
             f.commessa = testata_.value(QStringLiteral("NUMERO_DOC")).toLongLong();
           }
           // A station fixed by Stazione narrows each list opened here until Option123 releases
           // it.
           if (stazione_) f.centro = stazione_->codice;
           f.schedaProd = numero(MaskEdBox4);
           f.articolo = MaskEdBox9->ClipText().trimmed();
           f.operatore = operatoreLista_;
           const CondizioneSql q = commesse::ElencoRigheTempi(f);
           QString path = Catalogo::Commesse().percorso(), sql = q.sql;
           std::shared_ptr<db::Connection> cn;
           std::shared_ptr<db::Recordset> rs;
           if (ApriDBAdo(this, DatP, path, sql, cn, rs, q.params) != 0) return -1;
           // Marked after the opening has succeeded: when ApriDBAdo fails, the button keeps the
           // year it had.
           Command1->setProperty("Tag", anno);
           return 0;
         }) == 0;
}

// Filters by production sheet within a job order, hence the return when no number is in
// MaskEdBox2. It leaves the operator's list, and like ElabMask2 it goes straight to the detail
// when one row remains.
void frmCommRT::ElabMask4() {
  if (numero(MaskEdBox2) == 0 || SchedaAperta()) return;
  if (numero(MaskEdBox4) == 0) {
    GridP->setFocus();
    return;
  }
  ErrSection s(QStringLiteral("Sect. ElabMask4()"));
  s.run([&] {
    modoOperatore_ = false;
    if (ElabSlzCm(0, nullptr, Combo2->currentText().right(2))) {
      if (DatP->Recordset() && DatP->Recordset()->RecordCount() == 1) ApriDettaglio();
    }
    return 0;
  });
}

// Unlike the production sheet filter it does not open a single match, so the user can go on typing
// the article while the list narrows. An empty box runs no query.
void frmCommRT::FiltroArticolo() {
  if (SchedaAperta() || MaskEdBox9->ClipText().trimmed().isEmpty() || numero(MaskEdBox2) == 0) return;
  modoOperatore_ = false;
  ElabSlzCm(0, nullptr, Combo2->currentText().right(2));
}

// The argument goes into the filter as it is: 0 for all rows, 1 for the open ones, 2 for the
// closed ones. The query is built here and not in ElabSlzCm, which has no state to pass and would
// add the other boxes again.
void frmCommRT::Option123(int stato) {
  if (SchedaAperta()) return;
  if (numero(MaskEdBox2) == 0) {
    MsgBox(DizionMsg(738), vbInformation, kMorvo);
    return;
  }
  ErrSection s(QStringLiteral("Sect. Option123()"));
  s.run([&] {
    MaskEdBox0->SetText(QString());
    MaskEdBox0->setEnabled(true);
    // The station locked by Stazione is released here: its box has been emptied and enabled above,
    // and another centre can be typed.
    stazione_.reset();
    MaskEdBox4->SetText(QString());
    MaskEdBox9->SetText(QString());
    commesse::FiltroTempi f;
    // The year of the list on screen comes before the year box, which is used when no list has a
    // year yet.
    f.anno = AnnoLista().isEmpty() ? Combo2->currentText().right(2) : AnnoLista();
    f.commessa = numero(MaskEdBox2);
    f.stato = stato;
    const CondizioneSql q = commesse::ElencoRigheTempi(f);
    QString path = Catalogo::Commesse().percorso(), sql = q.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    return ApriDBAdo(this, DatP, path, sql, cn, rs, q.params);
  });
}

// A job order number belongs to one year, so the change of year empties the number, the filters
// and testata_. With testata_ empty, Nuovo reads the header again even when the same number is
// typed for the new year.
void frmCommRT::CambiaAnno() {
  if (SchedaAperta()) return;
  MaskEdBox2->SetText(QString());
  MaskEdBox4->SetText(QString());
  MaskEdBox9->SetText(QString());
  Text2->clear();
  testata_.clear();
  // With no list open yet there is nothing to replace; the boxes have been emptied and the new
  // year is used by the next search.
  if (AnnoLista().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. Combo2_Click()"));
  s.run([&] {
    const QString anno = Combo2->currentText().right(2);
    commesse::FiltroTempi f;
    f.anno = anno;
    // The same job order number the opener starts the list with.
    f.commessa = -1;
    const CondizioneSql q = commesse::ElencoRigheTempi(f);
    QString path = Catalogo::Commesse().percorso(), sql = q.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(this, DatP, path, sql, cn, rs, q.params) != 0) return -1;
    Command1->setProperty("Tag", anno);
    return 0;
  });
}

void frmCommRT::Stazione() {
  // Disabling the box and moving the focus can make it finish editing again. The test on isEnabled
  // stops that second call, so the centre is read once.
  if (SchedaAperta() || !MaskEdBox0->isEnabled()) return;
  const long c = long(numero(MaskEdBox0));
  if (c == 0) return;
  ErrSection s(QStringLiteral("Sect. MaskEdBox0_LostFocus()"));
  s.run([&] {
    auto centro = commesse::LeggiCentroTempi(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), c);
    if (!centro) {
      MsgBox(DizionMsg(676), vbInformation, kMorvo);
      // An unknown centre leaves neither text nor station, so the next list is not narrowed by a
      // centre that was refused.
      MaskEdBox0->SetText(QString());
      stazione_.reset();
      return 0;
    }
    stazione_ = centro;
    // The station keeps its centre.
    MaskEdBox0->setEnabled(false);
    MaskEdBox2->setFocus();
    return 0;
  });
}

void frmCommRT::ListaOperatore() {
  if (SchedaAperta()) return;
  // The earlier operator goes before the picker opens. Leaving the picker without a choice
  // therefore ends with no operator and no tip, and the list on screen stays as it was.
  operatoreLista_ = 0;
  Command9->setToolTip(QString());
  const auto o = ElabXXXRT(QStringLiteral("Commesse/Operatori (Produzione)"), this);
  if (!o) return;
  operatoreLista_ = long(o->value(QStringLiteral("CODICE")).toLongLong());
  Command9->setToolTip(o->value(QStringLiteral("NOMINATIVO")).toString().trimmed());
  if (operatoreLista_ == 0) return;
  // Set before ElabSlzCm, which otherwise would reset operatoreLista_ to 0 and list the rows
  // without the operator.
  modoOperatore_ = true;
  MaskEdBox2->SetText(QString());
  Text2->clear();
  ElabSlzCm(0, nullptr, Combo2->currentText().right(2));
}

void frmCommRT::SelezionaCommessa() {
  if (SchedaAperta()) return;
  // The picker runs its own event loop and may be gone when ShowModal returns. The QPointer is
  // then null, which the test on p catches, and deleting a null pointer at the end does nothing.
  QPointer<frmSeekComm> p = new frmSeekComm(this);
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    p->Tag = QStringLiteral("Elenco Commesse");
    p->setWindowTitle(DizionMsg(1364));
    p->vrf = QStringLiteral("2003");
    p->Anno = AnnoSfx;
    p->StrAdo0 = StrAdo0.isEmpty() ? commesse::ColonneTestataTempi() : StrAdo0;
    p->Frame1->setEnabled(false);
    if (!p->Apri(CnfAccesso)) return -1;
    ShowModal(p);
    if (p && p->Confermato() && p->vrf == QLatin1String("2003")) {
      const QVariantMap t = p->Testa();
      // The rows of the picker's year, and the year list on it.
      const QString anno = p->Anno;
      // A year missing from the list leaves the box where it was; the rows are still read from the
      // right table, because ElabSlzCm gets the picker's year as an argument.
      for (int i = 0; i < Combo2->count(); ++i)
        if (Combo2->itemText(i).right(2) == anno) Combo2->setCurrentIndex(i);
      modoOperatore_ = false;
      ElabSlzCm(-1, &t, anno);
    }
    return 0;
  });
  delete p.data();
}

// Adds a row to the job order and opens it: first the checks and the question, then the insert,
// then the list read again and placed on the new key. 0 when the detail is open, -1 at any step
// that stops it.
int frmCommRT::Nuovo() {
  if (SchedaAperta() && !ChiudiScheda()) return -1;
  if (SSTab1->currentIndex() != 0) {
    // The signals are held back so that this change of page does not start the handling tied to
    // the tabs while the new row is being prepared.
    QSignalBlocker quiet(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
  // In the operator's list the number box is usually empty, so the job order is taken from the row
  // the user is on.
  if (modoOperatore_ && numero(MaskEdBox2) == 0 && suRiga())
    MaskEdBox2->SetText(QString::number(riga().value(QStringLiteral("NUMERO_DOC")).toLongLong()));
  const qlonglong n = numero(MaskEdBox2);
  if (n == 0) {
    MsgBox(DizionMsg(738), vbInformation, kMorvo);
    return -1;
  }
  // The header is read again only when it is not that of the number in the box, for instance after
  // an operator's list, which empties it.
  if (testata_.value(QStringLiteral("NUMERO_DOC")).toLongLong() != n && !ElabMask2(1)) return -1;
  if (testata_.value(QStringLiteral("PREVCONS")).toInt() != 0 &&
      MsgBox(DizionMsg(1543) + QLatin1Char('\n') + DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return -1;
  // The operator's list ends here, after the question: a refusal returns above and keeps the list
  // and its operator.
  modoOperatore_ = false;
  operatoreLista_ = 0;
  Command9->setToolTip(QString());
  const ContestoDitta ditta = ContestoDaGlobali();
  ErrSection s(QStringLiteral("Sect. Command7_Click()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    commesse::NuovaRigaTempi r;
    r.anno = AnnoLista().isEmpty() ? Combo2->currentText().right(2) : AnnoLista();
    r.commessa = n;
    r.testata = testata_;
    r.centro = stazione_;
    // The user's own operator goes into the new row if the archive still has it. If not, the user
    // is told and the row is inserted without one; with UT_PRD at 0 nothing is looked up.
    if (UT_PRD != 0) {
      if (commesse::LeggiOperatoreTempi(*Catalogo::Articoli().connessione(), ditta, UT_PRD))
        r.operatore = UT_PRD;
      else
        MsgBox(DizionMsg(193), vbInformation, kMorvo);
    }
    const qlonglong sqz = commesse::InserisciRigaTempi(*Catalogo::Commesse().connessione(), ditta, r);
    // The list is the job order's rows, read again with the new one.
    scheda_.NuovaRiga(sqz, false);
    // Kept apart from the list's year, because CancellaNuovo must delete from the table the row
    // was inserted in.
    annoNuovo_ = r.anno;
    // Mode 0 takes the job order from testata_, which the check above has matched to the number.
    if (!ElabSlzCm(0, nullptr, r.anno)) return -1;
    // Found by key and not by position: the order of the list need not put the new row last.
    if (!DatP->Recordset() || !VaiA(*DatP->Recordset(), QStringLiteral("SQZ"), sqz)) return -1;
    return ApriSchedaNuova() ? 0 : -1;
  });
}

// Each No stops the deletion. A started row tied to a production sheet is asked about three times:
// for its state, for the sheet and for the deletion itself. The row is copied before the questions
// and deleted by its SQZ, not by its place in the list.
int frmCommRT::Cancella() {
  if (SchedaAperta()) return -1;
  if (!suRiga()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  const QVariantMap r = riga();
  if (statoRiga() > 0 && MsgBox(DizionMsg(731), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  if (r.value(QStringLiteral("RIFSP")).toLongLong() > 0 &&
      MsgBox(DizionMsg(1553) + QStringLiteral(",\n") + DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  return s.run([&] {
    commesse::CancellaRigaTempi(*Catalogo::Commesse().connessione(), ContestoDaGlobali(), AnnoLista(),
                                r.value(QStringLiteral("SQZ")).toLongLong());
    // The deletion went straight to the table, so the open list has to be read again to lose the
    // row.
    if (DatP->Recordset()) DatP->Recordset()->Requery();
    if (!CnfFastExe && DatP->Recordset() && DatP->Recordset()->RecordCount() > 0) DatP->Recordset()->MoveLast();
    return 0;
  });
}

// Removes the row that Nuovo inserted, through the same engine function as Cancella but with the
// year stored at the insert and without the questions.
bool frmCommRT::CancellaNuovo() {
  const QString anno = annoNuovo_;
  return scheda_.CancellaNuova([&anno](const QVariant& sqz) {
    commesse::CancellaRigaTempi(*Catalogo::Commesse().connessione(), ContestoDaGlobali(), anno, sqz.toLongLong());
    return 0;
  });
}

// On the detail page it prints the window; on the list it prints the report of the current row's
// job order. The filters of the list do not reach the report.
void frmCommRT::Stampa() {
  if (!suRiga()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (SSTab1->currentIndex() != 0) {
    StampaFinestra(118);
    return;
  }
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    QStringList tab{AnnoLista(), QStringLiteral("COMMESSE+tbCom+tbCom"), QStringLiteral("COMMESSE+tbComm+tbComm")}, frm, ord, par;
    // For job order 125 the selection reads {tbCom.Numero_Doc} = 125 AND {tbComm.Tipo} = 'L'.
    QString sel = QStringLiteral("{tbCom.Numero_Doc} = ") + QString::number(riga().value(QStringLiteral("NUMERO_DOC")).toLongLong()) +
                  QStringLiteral(" AND {tbComm.Tipo} = 'L'");
    int mode = 0;
    StampRpt(0, mode, 0, PathStampe + QStringLiteral("CommRilevTemp.rpt"), FonteStampa{}, tab, frm, sel, ord, par);
    return 0;
  });
}

// ---- The detail page ----------------------------------------------------------------------------

bool frmCommRT::ApriScheda(bool nuovo) {
  if (!suRiga()) return false;
  // In the operator's list each row may have another job order. Its header is read before the page
  // opens, because Comando takes PREVCONS and Allegati the number from testata_.
  if (modoOperatore_) {
    MaskEdBox2->SetText(QString::number(riga().value(QStringLiteral("NUMERO_DOC")).toLongLong()));
    if (!ElabMask2(1)) return false;
  }
  return ElencoScheda::ApriScheda(nuovo);
}

void frmCommRT::OnOff(bool abilita) {
  // Disabling Frame1 disables the boxes and buttons inside it too, so a closed row needs nothing
  // more and the method can return early.
  for (QWidget* w : QList<QWidget*>{Combo1, Command5, Command2, MaskEdBox3, Frame1}) w->setEnabled(abilita);
  Command8->setEnabled(false);
  if (!abilita) return;
  const int st = statoRiga();
  // Only the reading that fits the state stays open: the start for 0, pause and closing for 1. The
  // focus goes to the box expected next, so a reader can be used without touching the mouse.
  MaskEdBoxBC1->setEnabled(st == 0);
  MaskEdBoxBC2->setEnabled(st == 1);
  MaskEdBoxBC3->setEnabled(st == 1);
  if (st == 0) MaskEdBoxBC1->setFocus();
  if (st == 1) MaskEdBoxBC3->setFocus();
}

// Fills what the bound fields do not show by themselves: the unit, the kind of work, the
// operator's names and the period. It also sets what may be changed from the row's state.
void frmCommRT::SchedaMostrata(bool nuovo) {
  (void)nuovo;
  const QVariantMap r = riga();
  const int st = statoRiga();
  OnOff(st != 2);
  const QVariant u = r.value(QStringLiteral("UNITA_MIS1"));
  Label15->setText(u.isNull() ? QString() : QStringLiteral("(") + u.toString().trimmed() + QLatin1Char(')'));
  const int lav = r.value(QStringLiteral("NUMLAV")).toInt();
  // A NUMLAV outside 1 to 10 selects nothing instead of a wrong kind; 3 selects index 2.
  Combo1->setCurrentIndex(lav >= 1 && lav <= 10 ? lav - 1 : -1);
  for (MaskEdBox* b : {MaskEdBoxBC1, MaskEdBoxBC2, MaskEdBoxBC3}) b->SetText(QString());
  mostraOperatore();
  MaskEdBox1->SetText(QString());
  if (st == 2) {
    const QTime a = QTime::fromString(r.value(QStringLiteral("ORAINIZ")).toString().trimmed(), QStringLiteral("HHmm"));
    const QTime b = QTime::fromString(r.value(QStringLiteral("ORAFIN")).toString().trimmed(), QStringLiteral("HHmm"));
    if (a.isValid() && b.isValid()) {
      // Both the first and the last minute count: from 0800 to 0930 is 90 + 1 = 91 minutes, and
      // equal times give 1. With a unit in hours, 91 / 60 is shown as 1.51667. A missing or
      // unreadable time leaves the box empty.
      double t = a.secsTo(b) / 60 + 1;
      if (commesse::UnitaInOre(u, parolaOre())) t /= 60.0;
      MaskEdBox1->SetText(QString::number(t));
    }
  }
}

void frmCommRT::SchedaLasciata() {
  if (DatP->Recordset() && DatP->Recordset()->AbsolutePosition() == DatP->Recordset()->RecordCount()) {
    ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
    s.run([&] {
      // The key is taken before the list is read again, because Requery gives up the current
      // position; VaiA then returns to the same row.
      const QVariant k = riga().value(QStringLiteral("SQZ"));
      DatP->Recordset()->Requery();
      VaiA(*DatP->Recordset(), QStringLiteral("SQZ"), k);
      return 0;
    });
  }
  if (Command7->isEnabled()) Command7->setFocus();
}

// Moving and deleting belong to the list and are off while a detail is open. "Stampa" and "Uscita"
// stay on for both pages.
void frmCommRT::Strumenti(bool scheda) {
  for (const char* t : {"dbDown", "dbUp", "Cancella"}) Strumento(t)->SetEnabled(!scheda);
}

// Decides whether a detail box may be left; false keeps the user in it. The boxes are checked
// before the base class deals with the field, so a refused date does not get that far.
bool frmCommRT::Lascia(QWidget* w) {
  if (!SchedaAperta() || !suRiga()) return true;
  auto* b = qobject_cast<MaskEdBox*>(w);
  if (b && (b == MaskEdBox5 || b == MaskEdBox7) && b->isModified() && !b->ClipText().trimmed().isEmpty() && !VrfData(*b, false, 0, 0))
    return false;
  // End and period exclude each other: changing the end empties the period, and a typed period
  // empties the end below. Comando thus does not receive a period that contradicts a newly typed
  // end.
  if (b && (b == MaskEdBox7 || b == MaskEdBox8) && b->isModified()) MaskEdBox1->SetText(QString());
  if (b == MaskEdBox1) {
    if (b->isModified() && !b->ClipText().trimmed().isEmpty()) {
      if (VrfNum(*b, QVariant()) != 0) return false;
      // A typed period replaces the end.
      MaskEdBox7->SetText(QString());
      MaskEdBox8->SetText(QString());
      // Emptying the boxes changes the screen; registering them carries the empty date and time
      // into the row's DATAFIN and ORAFIN.
      RegistraCampo(DatP, MaskEdBox7);
      RegistraCampo(DatP, MaskEdBox8);
    }
    return true;
  }
  return ElencoScheda::Lascia(w);
}

// The box that was read decides the command, not the text in it. A box disabled for the row's
// state is ignored, and so is a reading that arrives while a command is still at work.
void frmCommRT::lettura(MaskEdBox* b) {
  if (b->text().trimmed().isEmpty() || !b->isEnabled() || inComando_) return;
  if (b == MaskEdBoxBC1) Comando(ComandoTempi::Inizio);
  if (b == MaskEdBoxBC2) Comando(ComandoTempi::Sosta);
  if (b == MaskEdBoxBC3) Comando(ComandoTempi::Chiusura);
}

// Start, pause and closing share this path: collect the boxes, let the engine decide, ask what it
// needs to know, save the values it returns, then set the page for the new state. Nothing is
// written to the row by the engine call; applica does that afterwards.
void frmCommRT::Comando(ComandoTempi::Tipo tipo) {
  if (!SchedaAperta() || !LockFlag() || inComando_) return;
  // The questions and messages below let other events in, and a second command could start from
  // them. Each way out of the method has to clear the flag, or the commands stay dead.
  inComando_ = true;
  const ContestoDitta ditta = ContestoDaGlobali();
  ComandoTempi c;
  c.tipo = tipo;
  c.dataLav = DataLav;
  c.adesso = QTime::currentTime().toString(QStringLiteral("HHmm"));
  c.boxDataIniz = MaskEdBox5->ClipText();
  c.boxOraIniz = MaskEdBox6->ClipText();
  c.boxDataFin = MaskEdBox7->ClipText();
  c.boxOraFin = MaskEdBox8->ClipText();
  c.boxTempo = MaskEdBox1->ClipText();
  MaskEdBox* bc = tipo == ComandoTempi::Sosta ? MaskEdBoxBC2 : MaskEdBoxBC3;
  c.daLettura = !bc->text().trimmed().isEmpty();
  c.utPrd = UT_PRD;
  c.prevCons = testata_.value(QStringLiteral("PREVCONS")).toInt() != 0;
  c.parolaOre = parolaOre();
  // Comes before riga() is read in the loop, so that the engine sees what is still only typed in
  // the bound boxes.
  DatP->CommitBound();
  commesse::EsitoTempi e;
  OpzioniChiedi chiedi;
  // The helper does not show the refusals, since MostraEsito does it below and a message would
  // appear twice.
  chiedi.mostra = false;
  // The engine is run again after each answer, with the answers so far in c.risposte, until it has
  // no more questions. A result of -1 marks a question, a refusal or a withdrawal.
  ChiediERipeti(c.risposte, e, [&] {
    e = commesse::EseguiComandoTempi(ditta, riga(), c);
    return e.domanda || e.rifiuto || e.rinuncia ? -1 : 0;
  }, chiedi);
  // The user withdrew, which needs no message; a refusal does.
  if (e.rinuncia) {
    inComando_ = false;
    return;
  }
  if (e.rifiutato()) {
    MostraEsito(e);
    inComando_ = false;
    return;
  }
  QVariantMap valori = e.valori;
  if (e.leggiOperatore && UT_PRD != 0) {
    ErrSection s(QStringLiteral("Sect. ElabOper()"));
    s.run([&] {
      // The operator joins the values of the command and is saved with them in one go. If the
      // archive no longer has the code, the user is told and the rest of the command is still
      // saved.
      if (commesse::LeggiOperatoreTempi(*Catalogo::Articoli().connessione(), ditta, UT_PRD))
        valori.insert(QStringLiteral("CODICE_OPER"), qlonglong(UT_PRD));
      else
        MsgBox(DizionMsg(193), vbInformation, kMorvo);
      return 0;
    });
  }
  if (applica(valori, tipo == ComandoTempi::Inizio ? QStringLiteral("Sect. Command3_Click()") : QStringLiteral("Sect. ElabCmd46()"))) {
    mostraOperatore();
    if (tipo == ComandoTempi::Inizio) {
      MaskEdBox1->SetText(QString());
      // The row is now started, so reading the state again enables the ending boxes and puts the
      // focus on the closing one. The other two commands lock the page and show the period
      // calculated by the engine.
      OnOff(true);
    } else {
      MaskEdBox1->SetText(e.tempo);
      OnOff(false);
    }
  }
  inComando_ = false;
}

// The row keeps the centre's code, so the centre is read again from its archive before the engine
// works out the values for kind n. If the centre cannot be read or is not found, nothing is saved.
void frmCommRT::TipoLavoro(int n) {
  if (!SchedaAperta() || !LockFlag()) return;
  ErrSection s(QStringLiteral("Sect. Combo1_Click()"));
  std::optional<commesse::CentroTempi> c;
  const ContestoDitta ditta = ContestoDaGlobali();
  if (s.run([&] {
        c = commesse::LeggiCentroTempi(*Catalogo::Articoli().connessione(), ditta,
                                       long(riga().value(QStringLiteral("CODCENTRO")).toLongLong()));
        return 0;
      }) != 0 ||
      !c)
    return;
  applica(commesse::TipoLavoroInRiga(ditta, riga(), *c, n), QStringLiteral("Sect. Combo1_Click()"));
}

void frmCommRT::CentroDaElenco() {
  if (!SchedaAperta() || !LockFlag()) return;
  const auto o = ElabXXXRT(QStringLiteral("Ricerca Centri (Commesse)"), this);
  if (!o) return;
  commesse::CentroTempi c;
  c.codice = long(o->value(QStringLiteral("CODICE")).toLongLong());
  c.descrizione = o->value(QStringLiteral("DESCRIZION")).toString().trimmed();
  c.unita = o->value(QStringLiteral("UNITA_MIS1"));
  // The picker supplies the first cost only, which is why the kind of work goes back to the first
  // entry once the centre is saved.
  c.costo[0] = o->value(QStringLiteral("COSTOL1"));
  if (applica(commesse::CentroInRiga(ContestoDaGlobali(), riga(), c), QStringLiteral("Sect. ElabXXXRT()"))) {
    // Read from the saved row and not from the picker, so the label shows what the row now holds.
    const QVariant u = riga().value(QStringLiteral("UNITA_MIS1"));
    Label15->setText(u.isNull() ? QString() : QStringLiteral("(") + u.toString().trimmed() + QLatin1Char(')'));
    Combo1->setCurrentIndex(0);
  }
}

void frmCommRT::OperatoreDaElenco() {
  if (!SchedaAperta() || !LockFlag()) return;
  const auto o = ElabXXXRT(QStringLiteral("Commesse/Operatori (Produzione)"), this);
  if (!o) return;
  QVariantMap v;
  v.insert(QStringLiteral("CODICE_OPER"), o->value(QStringLiteral("CODICE")));
  // The names come from the picker's row, which spares a second reading, and they appear only if
  // the code was saved.
  if (applica(v, QStringLiteral("Sect. ElabXXXRT()"))) {
    Text7->setText(o->value(QStringLiteral("NOMINATIVO")).toString().trimmed());
    Text8->setText(o->value(QStringLiteral("REPARTO")).isNull() ? QString() : o->value(QStringLiteral("REPARTO")).toString().trimmed());
  }
}

// The documents hang on the job order and not on the single row: year and number identify them,
// with "C24" as the year part for 2024. Without a header read there is no number, and nothing
// opens.
void frmCommRT::Allegati() {
  const qlonglong n = testata_.value(QStringLiteral("NUMERO_DOC")).toLongLong();
  if (n == 0) return;
  ErrSection s(QStringLiteral("Sect. Command11_Click()"));
  s.run([&] {
    DocAllegati(QStringLiteral("3000"), QStringLiteral("COMMESSE"), QStringLiteral("tbDocc"), QStringLiteral("C") + Combo2->currentText().right(2), n,
                0, false, this);
    return 0;
  });
}

// ---- Tools, keys, closing -----------------------------------------------------------------------

void frmCommRT::ToolClick(Tool* t) {
  const QString n = t->Name();
  // Handled before the tests on the recordset and on the tool, so the window can be closed even
  // when no list was opened.
  if (n == QLatin1String("Uscita")) {
    SetMousePointer(vbDefault);
    close();
    return;
  }
  if (!DatP->Recordset() || !t->Enabled()) return;
  db::Recordset* rs = DatP->Recordset().get();
  if (n == QLatin1String("dbDown")) {
    // Positions count from 1. On row 3 of 3 the tool does nothing, so the cursor does not run past
    // the last row and leave the form without a current one; "dbUp" does the same at row 1.
    if (rs->AbsolutePosition() < rs->RecordCount()) rs->MoveNext();
  } else if (n == QLatin1String("dbUp")) {
    if (rs->AbsolutePosition() > 1) rs->MovePrevious();
  } else if (n == QLatin1String("Cancella")) {
    Cancella();
  } else if (n == QLatin1String("Stampa")) {
    Stampa();
  }
}

// Asks before closing, which the "Uscita" tool does not do.
void frmCommRT::Esci() {
  if (MsgBox(DizionMsg(478), vbYesNo | vbQuestion, kMorvo) == vbYes) close();
}

// F1, F2, F5 and F9 act on the list page alone. F3 and F4 are passed on from both pages:
// SelezionaCommessa returns by itself when a detail is open, while Nuovo closes it first.
void frmCommRT::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  const bool lista = SSTab1->currentIndex() == 0;
  switch (k) {
    case Qt::Key_F1:
      if (lista) ToolClick(Strumento("dbDown"));
      return;
    case Qt::Key_F2:
      if (lista) ToolClick(Strumento("dbUp"));
      return;
    case Qt::Key_F3:
      SelezionaCommessa();
      return;
    case Qt::Key_F4:
      Nuovo();
      return;
    case Qt::Key_F5:
      if (lista) Cancella();
      return;
    case Qt::Key_F9:
      if (lista && suRiga()) ApriDettaglio();
      return;
    default:
      break;
  }
  // The function keys without a use here stop at this point and do not reach the base class; the
  // other keys do.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return;
  ElencoScheda::keyPressEvent(e);
}

bool frmCommRT::eventFilter(QObject* o, QEvent* e) {
  // Returning true keeps the focus event from the box, and the focus goes to the tabs, so the
  // field is refused before anything can be typed. With state 1 the start is closed but the end
  // and the period can still be entered.
  if (e->type() == QEvent::FocusIn && SchedaAperta()) {
    const int st = statoRiga();
    // The start of a started row, the end and period of a closed one, are not typed.
    if ((o == MaskEdBox5 || o == MaskEdBox6) && st > 0) {
      MsgBox(DizionMsg(717), vbInformation, kMorvo);
      SSTab1->setFocus();
      return true;
    }
    if ((o == MaskEdBox7 || o == MaskEdBox8 || o == MaskEdBox1) && st == 2) {
      MsgBox(DizionMsg(730), vbInformation, kMorvo);
      SSTab1->setFocus();
      return true;
    }
  }
  // With CnfRicTab1 on a reading fires when its field is left.
  if (e->type() == QEvent::FocusOut && CnfRicTab1) {
    if (auto* b = qobject_cast<MaskEdBox*>(o); b && (b == MaskEdBoxBC1 || b == MaskEdBoxBC2 || b == MaskEdBoxBC3) && b->isModified()) {
      b->setModified(false);
      QPointer<MaskEdBox> box = b;
      // Put off until the change of focus is finished, because the command may open a message or
      // move the focus itself. The timer ends with the form, and the QPointer covers a box that is
      // gone by then.
      QTimer::singleShot(0, this, [this, box] {
        if (box) lettura(box);
      });
    }
  }
  if (e->type() == QEvent::FocusIn) {
    // Selected whole, so that the next reading replaces the old text instead of being added to it.
    if (auto* b = qobject_cast<MaskEdBox*>(o); b && (b == MaskEdBoxBC1 || b == MaskEdBoxBC2 || b == MaskEdBoxBC3 || b == MaskEdBox2 || b == MaskEdBox0))
      b->selectAll();
  }
  return ElencoScheda::eventFilter(o, e);
}

// The base class may refuse the close; the form is released only when the event is still accepted
// afterwards.
void frmCommRT::closeEvent(QCloseEvent* e) {
  ElencoScheda::closeEvent(e);
  if (e->isAccepted()) unload();
}

// Undoes what the opening set up: the entry in CollForm, the menu tool and the list. It can be
// reached from the close and from the destructor, and unloaded_ lets it run once.
void frmCommRT::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    // The entry is compared with this window because ElabCommRT may have given the same key to a
    // newer one, whose entry must stay.
    if (CollForm.Find(QStringLiteral("Tremilasei")) == this) CollForm.Remove(QStringLiteral("Tremilasei"));
    // Only the menu tool that opened it: the launches' own time recording is another's.
    if (MenuTool) {
      MenuTool->SetEnabled(true);
    } else if (MainFrame* main = MainWin ? MainWin : Zero(); main && main->MainBar()) {
      if (Tool* tool = main->MainBar()->FindTool(QStringLiteral("Produzione"), QStringLiteral("Rilevamento Tempi Commesse")))
        tool->SetEnabled(true);
    }
    scheda_.Rilascia();
    return 0;
  });
  SetMousePointer(vbDefault);
}

// ---- The opener ---------------------------------------------------------------------------------

int ElabCommRT(MainFrame* main, frmCommRT** opened) {
  // Cleared before the first way out, so a caller does not find an old pointer after a result of
  // -1.
  if (opened) *opened = nullptr;
  if (!VerifUT(9)) return -1;
  // The window deletes itself when closed, and that can happen during the opening. The QPointer
  // makes it visible: w is tested after the list is opened and again before the clean-up.
  QPointer<frmCommRT> w = new frmCommRT();
  ErrSection s(QStringLiteral("Sect. ElabCommRT()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    // One window is registered under this key. The older one loses its entry here but is not
    // closed, which is why unload checks whose entry it finds.
    if (CollForm.Contains(QStringLiteral("Tremilasei"))) CollForm.Remove(QStringLiteral("Tremilasei"));
    CollForm.Add(w, QStringLiteral("Tremilasei"));
    w->Tag = QStringLiteral("Rilevamento Tempi");
    w->setWindowTitle(DizionMsg(1212));
    // The pictures of the tools and buttons, each only when its file is there.
    const char* strumenti[][2] = {{"dbDown", "Icon56.gif"}, {"dbUp", "Icon55.gif"}, {"Cancella", "Icon37.gif"},
                                  {"Stampa", "Icon40.gif"}, {"Uscita", "Icon41.gif"}};
    for (const auto& t : strumenti)
      if (Tool* tool = w->ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QString::fromLatin1(t[0]))) {
        const QString file = PathImmag + QString::fromLatin1(t[1]);
        QPixmap pic;
        // The installation's picture, else the theme's for what the tool does.
        if (sys::FileExists(file) && pic.load(sys::LocalPath(file))) tool->SetIcon(QIcon(pic));
        else tool->SetIcon(IconaTool(tool->Name()));
      }
    const std::pair<QPushButton*, const char*> bottoni[] = {{w->Command1, "Icon35.gif"}, {w->Command2, "Icon30.gif"},
                                                            {w->Command3, "Icon31.gif"}, {w->Command4, "Icon32.gif"},
                                                            {w->Command5, "Icon36.gif"}, {w->Command6, "Icon33.gif"},
                                                            {w->Command7, "Icon34.gif"}, {w->Command9, "Icon30.gif"}};
    for (const auto& [b, f] : bottoni) {
      QString cartella = QStringLiteral("#"), file = QString::fromLatin1(f);
      VerifUDF(b, cartella, file);
    }
    if (main) {
      QStringList nc{QStringLiteral("Tickets_Princ,Tickets_Princ"), QString()}, all{QStringLiteral("AddOn,AddOn"), QString()};
      int sedici = 16, dodici = 12;
      ActBarIco(w->Command8, nc, sedici);
      ActBarIco(w->Command11, all, dodici);
    }
    const ContestoDitta ditta = ContestoDaGlobali();
    w->AlertEmail = commesse::IndirizzoAllarme(*Catalogo::Produz().connessione(), ditta);
    w->UT_PRD = commesse::OperatoreUtente(*Catalogo::Ditte().connessione(), ditta, NomUtente);
    w->StrAdo0 = commesse::ColonneTestataTempi();
    // The years that have job-order rows, the working year chosen.
    QStringList anni = AnniTabelle(ContestoDaGlobali(), QStringLiteral("COMMESSE"), QStringLiteral("tbComm"));
    // Keeps the names of four characters, the full years whose last two digits the form uses to
    // build the table names.
    anni.erase(std::remove_if(anni.begin(), anni.end(), [](const QString& a) { return a.size() != 4; }), anni.end());
    ActBarAnn(w->Combo2, anni);
    const CondizioneSql q = commesse::ElencoRigheTempi({DataLav.right(2), -1});
    QString path = Catalogo::Commesse().percorso(), sql = q.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // The list must be open before the window is shown; a failure of either goes to the common
    // clean-up below.
    if (ApriDBAdo(w, w->DatP, path, sql, cn, rs, q.params) != 0 || !w) return -1;
    if (VisFinest(main, w, 0, QString()) != 0) return -1;
    DizionForm(2, w->objectName(), w, QString());
    w->MaskEdBox2->setFocus();
    return 0;
  });
  // A window that could not be opened completely is unloaded here, and the caller gets a null
  // pointer together with the result.
  if (r != 0 && w) UnloadForm(w);
  if (opened) *opened = r == 0 ? w.data() : nullptr;
  SetMousePointer(vbDefault);
  return r;
}

void RegistraRilevTempiComm() {
  Principale::RegistraAzione(QStringLiteral("Rilevamento Tempi Commesse"), [](Principale* main, Tool* tool, const QString&) {
    frmCommRT* w = nullptr;
    const int r = ElabCommRT(main, &w);
    // Set once the window is open, so that unload enables the very tool that opened it. Without it
    // unload looks the tool up by name in the main bar.
    if (r == 0 && w) w->MenuTool = tool;
    return r;
  });
}
