// The back-order window: its controls, behaviour and opener.
#include "documents/windows/frmDetRigBO.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdBackOrder.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof(); }
QString testo(const db::Recordset& rs, const char* c) {
  const QString n = QLatin1String(c);
  return rs.HasField(n) && !rs.Value(n).isNull() ? rs.Value(n).toString() : QString();
}

}  // namespace

frmDetRigBO::frmDetRigBO(QWidget* parent) : QDialog(parent) {
  costruisci();
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  s.run([&] {
    DizionForm(0, objectName(), this, QString());
    QStringList icone{QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
    int set = 0;
    ActBarIco(*ActiveBar21, QString(), icone, set);
    for (auto [b, nome] : {std::pair{Command1, "Supplier"}, std::pair{Command2, "File"}}) {
      const QIcon i = IconaTool(QLatin1String(nome));
      if (!i.isNull()) {
        b->setIcon(i);
        b->setText(QString());
      }
    }
    DizionCmbBx(15, 0, Combo5, false);
    return 0;
  });
}

// VisDetRigBO registers the window under this name. Removing it in the destructor covers every way
// the window can be destroyed, including with its parent, and keeps CollForm from listing a
// deleted window.
frmDetRigBO::~frmDetRigBO() { CollForm.Remove(QStringLiteral("Tremilaventi")); }

// Sets up two data controls with different roles: datMovv holds the caller's rows and is bound to
// the upper fields, DatMovCtl stays hidden and holds the supplier order's header for the frame. A
// row move, a changed order number and the opener all lead to DisMask, which keeps the second in
// step with the first.
void frmDetRigBO::costruisci() {
  setObjectName(QStringLiteral("frmDetRigBO"));
  setWindowTitle(QStringLiteral("Back-Order"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa (F8)"));
  b->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  datMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatMovCtl = new DataControl(this, QStringLiteral("DatMov"));
  DatMovCtl->hide();
  Label10 = new QLabel(this);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label11 = new QLabel(this);
  Label11->setObjectName(QStringLiteral("Label11"));
  Label4 = new QLabel(QStringLiteral("Riga di descrizione ..."), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->hide();
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Command1 = new QPushButton(QStringLiteral("..."), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("..."), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  MaskEdBox3 = ::Casella(this, QStringLiteral("MaskEdBox3"), QStringLiteral("#####"));
  MaskEdBox6 = ::Casella(this, QStringLiteral("MaskEdBox6"), QStringLiteral("##-##-##"));
  MaskEdBox1 = ::Casella(this, QStringLiteral("MaskEdBox1"), Lettere(15));
  MaskEdBox7 = ::Casella(this, QStringLiteral("MaskEdBox7"), Lettere(15));
  MaskEdBox2 = ::Casella(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox9 = ::Casella(this, QStringLiteral("MaskEdBox9"));
  MaskEdBox5 = ::Casella(this, QStringLiteral("MaskEdBox5"), Lettere(3));
  MaskEdBox45 = ::Casella(this, QStringLiteral("MaskEdBox45"));
  MaskEdBox8 = CasellaNumero(this, QStringLiteral("MaskEdBox8"), 15, QStringLiteral("#,###.#0"));
  auto* g = new QGridLayout;
  top->addLayout(g);
  g->addWidget(new QLabel(QStringLiteral("Codice ..."), this), 0, 0);
  g->addWidget(Label10, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Descrizione ..."), this), 1, 0);
  g->addWidget(Label11, 1, 1, 1, 2);
  g->addWidget(Label4, 2, 1);
  // One line per field: caption, box, column of datMovv and the button beside it, if there is one.
  // An empty caption marks the second box of a pair, so VAR1 sits under "Variante 1-2" and NOTE1
  // under the notes.
  const struct {
    const char* caption;
    QWidget* box;
    const char* field;
    QWidget* beside;
  } campi[] = {{"Fornitore", Text2, "CODICE_CF", Command1},        {"Rif. Ordine Fornitore", MaskEdBox3, "RIFOF", Command2},
               {"Data Consegna", MaskEdBox6, "DATACONS", nullptr}, {"Variante 1-2", MaskEdBox1, "VAR", nullptr},
               {"", MaskEdBox7, "VAR1", nullptr},                  {"Note/Note Integrative", MaskEdBox2, "NOTE", nullptr},
               {"", MaskEdBox9, "NOTE1", nullptr},                 {"Posizione (Item)", MaskEdBox5, "POSIZIONE", nullptr},
               {"Flag Stampa", MaskEdBox45, "TIPP", nullptr},      {"Q.tà-Articolo Prod.", MaskEdBox8, "QTAARTLAV", nullptr},
               {"Scheda Produzione", Text1, "RIFSP", nullptr}};
  // Rows 0 to 2 hold the code, the description and Label4, so the eleven fields take rows 3 to 13.
  int r = 3;
  for (const auto& c : campi) {
    g->addWidget(new QLabel(QString::fromUtf8(c.caption), this), r, 0);
    g->addWidget(c.box, r, 1);
    if (c.beside) g->addWidget(c.beside, r, 2);
    // box is a plain QWidget pointer, so the cast is needed to reach SetDataSource. A widget put
    // in the table has to be a BoundControl as well, or the cast gives null.
    dynamic_cast<BoundControl*>(c.box)->SetDataSource(datMovv, QLatin1String(c.field));
    ++r;
  }
  // The supplier order's header: shown only, nothing here saves it.
  auto* frame = new QGroupBox(QStringLiteral(" Back-Order "), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QGridLayout(frame);
  MaskEdBox10 = ::Casella(frame, QStringLiteral("MaskEdBox10"), Lettere(15));
  MaskEdBox29 = ::Casella(frame, QStringLiteral("MaskEdBox29"), Lettere(10));
  MaskEdBox4 = ::Casella(frame, QStringLiteral("MaskEdBox4"), QStringLiteral("##-##-##"));
  MaskEdBox18 = ::Casella(frame, QStringLiteral("MaskEdBox18"), QStringLiteral("##-##-##"));
  Combo5 = new QComboBox(frame);
  Combo5->setObjectName(QStringLiteral("Combo5"));
  CheckEvs = new CheckBox(QStringLiteral("Evaso"), frame, QStringLiteral("CheckEvs"));
  TextNom = new QPlainTextEdit(frame);
  TextNom->setObjectName(QStringLiteral("TextNom"));
  TextNom->setReadOnly(true);
  TextNom->setMaximumHeight(70);
  for (auto [box, col] : {std::pair{MaskEdBox10, "NUMERO"}, std::pair{MaskEdBox29, "NUMEROBIS"}, std::pair{MaskEdBox4, "DATA"},
                          std::pair{MaskEdBox18, "DATACONS"}}) {
    box->SetDataSource(DatMovCtl, QLatin1String(col));
    box->setReadOnly(true);
  }
  CheckEvs->SetDataSource(DatMovCtl, QStringLiteral("RUNDOC"));
  CheckEvs->setEnabled(false);
  Combo5->setEnabled(false);
  f->addWidget(new QLabel(QStringLiteral("Numero / Bis"), frame), 0, 0);
  f->addWidget(MaskEdBox10, 0, 1);
  f->addWidget(MaskEdBox29, 0, 2);
  f->addWidget(new QLabel(QStringLiteral("Data Ordine ..... Consegna"), frame), 1, 0);
  f->addWidget(MaskEdBox4, 1, 1);
  f->addWidget(MaskEdBox18, 1, 2);
  f->addWidget(new QLabel(QStringLiteral("Conforme/Non Conf."), frame), 2, 0);
  f->addWidget(Combo5, 2, 1);
  f->addWidget(CheckEvs, 2, 2);
  f->addWidget(TextNom, 3, 0, 1, 3);
  top->addWidget(frame);
  top->addWidget(datMovv);

  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmDetRigBO::ToolClick);
  connect(Command1, &QPushButton::clicked, this, &frmDetRigBO::Fornitore);
  connect(datMovv, &DataControl::MoveComplete, this, [this](int reason) {
    if (AdoNumRec(datMovv, reason) == 0) DisMask();
  });
  for (DataControl* dc : {datMovv, DatMovCtl})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      if (n != 383) VisErrDati(n, text);
    });
  // editingFinished fires while the focus is still changing. Queuing the call lets that finish
  // first, so the save, the lock check and the new query run from the event loop. The same holds
  // for the two checks below.
  connect(MaskEdBox3, &QLineEdit::editingFinished, this, [this] {
    QMetaObject::invokeMethod(this, [this] { LasciaRiferimento(); }, Qt::QueuedConnection);
  });
  connect(MaskEdBox6, &QLineEdit::editingFinished, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] {
          if (MaskEdBox6->DataChanged()) VrfData(*MaskEdBox6, false, 1, 0);
        },
        Qt::QueuedConnection);
  });
  connect(MaskEdBox8, &QLineEdit::editingFinished, this, [this] {
    QMetaObject::invokeMethod(this, [this] { VrfNum(*MaskEdBox8, 0); }, Qt::QueuedConnection);
  });
}

// Fills the labels and the frame for the current row: the code and description come from the row,
// the header from a new query on DatMovCtl keyed by the row's RIFOF. It writes nothing to the row.
void frmDetRigBO::DisMask() {
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. DisMask()"));
  s.run([&] {
    // Reset before the row test, so that leaving early doesn't keep the notice or the address of
    // the previous row.
    Label4->hide();
    TextNom->clear();
    const auto& rs = datMovv->Recordset();
    if (!suRiga(rs.get())) return 0;
    Label10->setText(testo(*rs, "CODICE"));
    Label11->setText(testo(*rs, "DESCRIZION"));
    // A null NUMERO converts to 0 too, so both mark the row as a description without an article.
    if (rs->Value(QStringLiteral("NUMERO")).toLongLong() == 0) Label4->show();
    const qlonglong rifof = rs->Value(QStringLiteral("RIFOF")).toLongLong();
    // A RIFOF of 125 queries for order 125; 0 or null passes nullopt, the argument the opener also
    // uses.
    CondizioneSql q = SqlBackOrder(rifof != 0 ? std::optional<qlonglong>(rifof) : std::nullopt);
    QString none;
    // The query runs only once the opener has given DatMovCtl a recordset. A failed one ends the
    // section with the address already cleared.
    if (DatMovCtl->Recordset() && QueryDB2(DatMovCtl, QString(), q.sql, none, q.params) != 0) return -1;
    const auto& h = DatMovCtl->Recordset();
    Combo5->setCurrentIndex(-1);
    if (h && h->RecordCount() > 0) {
      h->MoveFirst();
      TextNom->setPlainText(RigheNominativo(testo(*h, "NOMIN_CF"), testo(*h, "INDIRIZ_CF"), testo(*h, "CAP_CF"), testo(*h, "LOCALIT_CF"),
                                            testo(*h, "PROVINC_CF"), 37)
                                .join(QLatin1Char('\n')));
      // CNC is used directly as a zero-based index: 2 selects the third entry, null selects none.
      Combo5->setCurrentIndex(h->Value(QStringLiteral("CNC")).isNull() ? -1 : h->Value(QStringLiteral("CNC")).toInt());
    }
    return 0;
  });
}

// Puts an edited order number into the row, then refreshes the frame. CommitBound has to come
// before the rest: DisMask reads RIFOF from the row, not from the box, so without it the frame
// would show the old order.
void frmDetRigBO::LasciaRiferimento() {
  const auto& rs = datMovv->Recordset();
  if (!suRiga(rs.get()) || !MaskEdBox3->DataChanged()) return;
  datMovv->CommitBound();
  int mode = 1;
  QString none;
  bool lock = false;
  // A row another workstation holds: the lock layer has said who, nothing follows.
  if (BlockDBAdo(mode, *rs, none, lock) != 0) return;
  DisMask();
}

// The pickers write into the row, not into the boxes. Pending edits are therefore committed before
// one opens, and RefreshBound afterwards brings the row's new values to the screen.
void frmDetRigBO::Fornitore() {
  const auto& rs = datMovv->Recordset();
  if (!suRiga(rs.get())) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    datMovv->CommitBound();
    const qlonglong articolo = rs->Value(QStringLiteral("NUMERO")).toLongLong();
    if (articolo > 0) {
      // The article's suppliers write into the job-order window's current row, the
      // one shown here.
      QWidget* comm = CollForm.Item(Tag == QLatin1String("3001") ? QStringLiteral("Tremilauno") : QStringLiteral("Tremila"));
      // Tag "3001" selects Tremilauno, any other value Tremila. If that window isn't found, testa
      // and h stay null, and tipo and clfr are passed empty.
      DataControl* testa = comm ? comm->findChild<DataControl*>(QStringLiteral("DatMov")) : nullptr;
      const auto& h = testa ? testa->Recordset() : nullptr;
      const QString tipo = suRiga(h.get()) ? testo(*h, "TIPO_CAUS") : QString();
      const QString clfr = suRiga(h.get()) ? testo(*h, "CLFR_CAUS") : QString();
      QString fornitore = QStringLiteral("0");
      SeekAF(Tag, tipo, clfr, QString::number(articolo), fornitore, true);
    } else {
      SeekCF(QStringLiteral("F"), QStringLiteral("3020"));
    }
    datMovv->RefreshBound();
    return 0;
  });
}

void frmDetRigBO::ToolClick(Tool* t) {
  if (t->Name() == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (t->Name() == QLatin1String("Uscita")) {
    chiudi(false);
  }
}

void frmDetRigBO::chiudi(bool daUtente) {
  Q_UNUSED(daUtente);
  // The field being edited is checked and written before the window goes.
  if (QWidget* f = focusWidget()) f->clearFocus();
  // Clearing the focus emits editingFinished, whose handlers are queued; this runs them now, while
  // the window is still open. Without it the checks on MaskEdBox3, MaskEdBox6 and MaskEdBox8 would
  // come after the commit and the hide.
  QApplication::processEvents();
  datMovv->CommitBound();
  hide();
  done(QDialog::Rejected);
}

// Both keys go through chiudi because QDialog's own Escape handling would close without the
// commit.
void frmDetRigBO::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F2) {
    chiudi(false);
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmDetRigBO::closeEvent(QCloseEvent* e) {
  // From a job order the close box hides the window, which its opener unloads.
  e->ignore();
  chiudi(true);
}

// Opens the window on the caller's rows, waits until it closes, then deletes it. The order inside
// matters: the header query is opened before the rows are attached, because DisMask, which a row
// move triggers, skips its query while DatMovCtl has no recordset.
void VisDetRigBO(const QString& codice, DataControl* righe, bool editable, QWidget* caller) {
  if (!righe || !suRiga(righe->Recordset().get())) return;
  // The guard turns null if the window is deleted along with its caller while it is open; deleting
  // null at the end then does nothing.
  QPointer<frmDetRigBO> w = new frmDetRigBO;
  ErrSection s(QStringLiteral("Sect. VisDetRigBO()"));
  s.run([&] {
    // Without a window flag such as Qt::Dialog, a widget given a parent would become an embedded
    // child.
    if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
    CollForm.Add(w, QStringLiteral("Tremilaventi"));
    // Fornitore reads Tag to choose the job-order window, so it is set before the dialog is shown.
    w->Tag = codice;
    w->setWindowTitle(DizionMsg(1377));
    QString path = Catalogo::Moviment().percorso();
    CondizioneSql q = SqlBackOrder(std::nullopt);
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(w, w->DatMovCtl, path, q.sql, cn, rs, q.params) != 0 || !w) return -1;
    // The caller's own recordset, not a second query: edits and moves made here act on the
    // caller's rows.
    w->datMovv->SetRecordset(righe->Recordset());
    w->datMovv->SetCaption(righe->Caption());
    for (QWidget* c : std::initializer_list<QWidget*>{w->MaskEdBox5, w->MaskEdBox2, w->MaskEdBox1, w->MaskEdBox7, w->MaskEdBox6, w->MaskEdBox3,
                                                     w->MaskEdBox45, w->MaskEdBox8, w->Command1})
      c->setEnabled(editable);
    for (TextBox* t : {w->Text2, w->Text1}) t->SetLocked(!editable);
    w->DisMask();
    ShowModal(w);
    return 0;
  });
  // Stands after the section, so a failed open also removes the window.
  delete w.data();
}
