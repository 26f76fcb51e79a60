// The rows of the picking-list window: the typed cells, the row tool bar, the main
// tools that make, delete, insert and copy rows, the calculation with its dialog and
// the fulfilment through the shared fulfilment dialog.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/SpazioBloccato.h"
#include "documents/windows/frmDetRigLista/frmDetRigLP.h"
#include "documents/windows/frmDetRigLista/frmDetRigLvLst.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "joborders/windows/frmVarieLista/frmVarieLista.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "warehouse/windows/GestSelettori.h"
#include "warehouse/windows/frmEvas.h"

using namespace morvo;

namespace {
// Title of every message box this file opens itself.
const QString kMorvo = QStringLiteral("Morvo");
constexpr const char* kPP = "ActiveBarPP";
// Asks dictionary message n and returns true on Yes alone, so closing the box counts as a refusal.
bool si(int n) { return MsgBox(DizionMsg(n), vbYesNo | vbQuestion, kMorvo) == vbYes; }
}  // namespace

// Null when there are no rows or the recordset stands on none; callers test it before reading a
// field. The pointer is the grid's own recordset, so a re-read moves it: take SQZ first when the
// row is needed afterwards.
db::Recordset* frmVarieLista::RigaCorrente() const {
  db::Recordset* rs = Righe();
  return SuRiga(rs) ? rs : nullptr;
}

// The result is zero-based, so 0 stands both for the first unit in the list and for a text that is
// not there; a caller cannot tell the two apart.
int frmVarieLista::PosizioneUnita() const {
  Tool* um = strumento(kPP, "UM");
  const QString u = um->Text();
  for (int i = 0; i < um->ListCount(); ++i)
    if (um->List(i) == u) return i;
  return 0;
}

// New rows take the first unit in the list, or mm while the list is still empty.
QString frmVarieLista::UnitaDefault() const {
  Tool* um = strumento(kPP, "UM");
  return um->ListCount() > 0 ? um->List(0) : QStringLiteral("mm");
}

// Every write of this window ends here, because the engine changes the table and not the
// recordset. A key that is no longer among the rows lands on the last one, just as -1 does; an
// empty list returns before any move.
void frmVarieLista::rilegiRighe(qlonglong sqz) {
  datMovv->Refresh();
  // Asked for after the refresh, so the search runs on the rows just read.
  db::Recordset* rs = Righe();
  if (!rs || rs->RecordCount() == 0) return;
  if (sqz != -1)
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
      if (rs->Value(QStringLiteral("SQZ")).toLongLong() == sqz) return;
  rs->MoveLast();
}

// Tells the user itself when the card is read-only; callers simply stop on false.
bool frmVarieLista::Scrivibile() const {
  if (Editando()) return true;
  MsgBox(DizionMsg(87), vbInformation, kMorvo);
  return false;
}

// ---- The cells: the base's grid, the list's engine ------------------------------

bool frmVarieLista::PrimaDellaModifica(int col) { return gridMovv->Tag != QLatin1String("X") && col != listaprel::cQuantita; }

// Returns true before anything is stored: the write is queued and ScriviCella does it on the next
// turn of the event loop. The row travels as its SQZ, 0 for a new one, since the current row may
// have changed by then.
bool frmVarieLista::ScriveCella(int col, const QVariant& testo, bool nuova) {
  // The row the cell belongs to, taken now: the write comes once the editor is gone.
  const qlonglong sqz = nuova || !RigaCorrente() ? 0 : RigaCorrente()->Value(QStringLiteral("SQZ")).toLongLong();
  // The window may be closed before the queued call runs; the guarded pointer then reads null and
  // the write is dropped.
  QPointer<frmVarieLista> self(this);
  const QString t = testo.toString();
  QMetaObject::invokeMethod(
      this, [self, sqz, col, t] {
        if (self) self->ScriviCella(sqz, col, t);
      },
      Qt::QueuedConnection);
  return true;
}

void frmVarieLista::ScriviCella(qlonglong sqz, int colonna, const QString& testo) {
  // Checked again here because the call was queued: by now the card may have left editing, or a
  // fulfilment may have marked the grid with X.
  if (gridMovv->Tag == QLatin1String("X") || !Editando()) return;
  ErrSection s(QStringLiteral("Sect. GridMovv_BeforeColUpdate()"));
  s.run([&] {
    // the first cell of a new row: the row with the job order's key, the unit and the type
    if (sqz == 0) sqz = listaprel::CreaRiga(*Connessione(), Tabelle(), {long(NumeroDocCorrente()), UnitaDefault(), TipoScelto(), false});
    // a text that is no number puts the old value back, and the user is told
    const bool salvata = listaprel::SalvaCella(*Connessione(), Tabelle(), sqz, colonna, testo, PosizioneUnita(), NumDec);
    // Done after a refused text too: reading the row again is what puts the old value back in the
    // grid. The message follows, so the user sees the restored cell behind it.
    rilegiRighe(sqz);
    if (!salvata) MsgBox(DizionMsg(223), vbInformation, kMorvo);
    return 0;
  });
}

// Brings the tools and labels in line with the current row; with no row the document button and
// the two row tools go grey and both labels empty. It works from RigaCorrente and ignores the
// recordset it is passed.
void frmVarieLista::RigaCambiata(db::Recordset*) {
  if (gridMovv->Tag == QLatin1String("X")) return;
  db::Recordset* r = RigaCorrente();
  // A row with a blank PATHH has no document to open.
  CommandDoc->setEnabled(r && !r->Value(QStringLiteral("PATHH")).toString().trimmed().isEmpty());
  strumento(kPP, "Canc. Note")->SetEnabled(r && Editando());
  strumento(kPP, "UM")->SetEnabled(r && Editando());
  LabelRete->setText(r ? r->Value(QStringLiteral("RETE")).toString() : QString());
  LabelPath->setText(r ? r->Value(QStringLiteral("PATHH")).toString() : QString());
  // A row without a unit leaves the tool on its previous text.
  if (r && !r->Value(QStringLiteral("UNITA_MIS11")).toString().trimmed().isEmpty()) {
    // Showing the row's unit must not pass for a choice by the user, which
    // ActiveBarPP_ComboSelChange would write to the row; the bar's signals stay blocked until the
    // block ends.
    QSignalBlocker quiet(barPP);
    strumento(kPP, "UM")->SetText(r->Value(QStringLiteral("UNITA_MIS11")).toString().trimmed());
  }
}

// ---- Row tool bar ----------------------------------------------------------------

void frmVarieLista::ActiveBarPP_ComboSelChange(Tool* tool) {
  if (tool->Name() != QLatin1String("UM") || !Editando()) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPP_ComboSelChange()"));
  s.run([&] {
    db::Recordset* r = RigaCorrente();
    // Picking the unit the row already has writes nothing and saves a re-read.
    if (!r || tool->Text() == r->Value(QStringLiteral("UNITA_MIS11")).toString()) return 0;
    const qlonglong sqz = r->Value(QStringLiteral("SQZ")).toLongLong();
    listaprel::ImpostaRiga(*Connessione(), Tabelle(), sqz, QStringLiteral("UNITA_MIS11"), tool->Text());
    rilegiRighe(sqz);
    return 0;
  });
}

// Opens on a read-only card as well, with Editando() telling the detail window whether it may
// write. Crea relies on this working on the current row.
void frmVarieLista::DettaglioLista() {
  if (!RigaCorrente()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // A cell being typed is the row's before its window opens.
  if (!SalvaRigaCorrente()) return;
  QPointer<frmDetRigLP> w = new frmDetRigLP(this);
  w->setWindowTitle(DizionMsg(1382) + QStringLiteral(" (") + DizionMsg(1025) + QStringLiteral(")"));
  // Read after the save, which may have moved or re-read the rows, and kept so that the grid
  // returns to the same row once the detail closes.
  const qlonglong sqz = RigaCorrente()->Value(QStringLiteral("SQZ")).toLongLong();
  VisDetRigLP(w, this, datMov, datMovv, Editando(), UnitaDefault());
  rilegiRighe(sqz);
  gridMovv->setFocus();
}

void frmVarieLista::DatiLav() {
  if (!RigaCorrente()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (!SalvaRigaCorrente()) return;
  QPointer<frmDetRigLvLst> w = new frmDetRigLvLst(this);
  const qlonglong sqz = RigaCorrente()->Value(QStringLiteral("SQZ")).toLongLong();
  // The working data also depend on the year, taken from the main tool bar and not from the row.
  VisDetRigLvLst(w, this, datMovv, Editando(), strumento("ActiveBarPrc", "Anno")->Text());
  rilegiRighe(sqz);
  gridMovv->setFocus();
}

// These notes belong to the job order as a whole, not to the current row: the record is found by
// its number alone.
void frmVarieLista::Note() {
  const listaprel::Tabelle t = Tabelle();
  auto cn = Connessione();
  const qlonglong sqz = listaprel::RecordNote(*cn, t, NumeroDocCorrente());
  QDialog d(this);
  d.setObjectName(QStringLiteral("frmNote"));
  d.setWindowTitle(DizionMsg(1382));
  auto* lay = new QVBoxLayout(&d);
  auto* text = new QPlainTextEdit(&d);
  lay->addWidget(text);
  auto* ok = new QPushButton(QStringLiteral("Salva Conf."), &d);
  lay->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  text->setPlainText(listaprel::LeggiNote(*cn, t, sqz));
  // Taken once, before the dialog opens, so the same answer governs the text box, the button and
  // the final write.
  const bool scrive = Editando();
  text->setReadOnly(!scrive);
  ok->setEnabled(scrive);
  DizionForm(2, d.objectName(), &d, QString());
  if (ShowModal(&d) != QDialog::Accepted || !scrive) return;
  listaprel::ScriviNote(*cn, t, sqz, text->toPlainText());
}

// Clears the notes of the whole job order, whichever row is current.
void frmVarieLista::CancNote() {
  if (!si(3)) return;
  listaprel::CancellaNote(*Connessione(), Tabelle(), NumeroDocCorrente());
}

// Acts on all the list's rows through the job-order number, hence the full re-read by ElabVis
// rather than a return to one row.
void frmVarieLista::Inverti() {
  if (!si(3)) return;
  listaprel::InvertiStampa(*Connessione(), Tabelle(), NumeroDocCorrente());
  ElabVis();
}

void frmVarieLista::AttivaDocumento() {
  db::Recordset* r = RigaCorrente();
  if (!r) return;
  // The two parts are joined with no separator between them: RETE "S:\dis" and PATHH "\a.doc" give
  // "S:\dis\a.doc", so one of the two has to carry the backslash.
  const QString path = r->Value(QStringLiteral("RETE")).toString().trimmed() + r->Value(QStringLiteral("PATHH")).toString().trimmed();
  DocOffice(this, nullptr, path);
}

// ---- Main-tool row commands ------------------------------------------------------

void frmVarieLista::Crea() {
  // The order matters: a read-only card is told first, then the row being typed is saved, since
  // the re-read below would lose it.
  if (!Scrivibile() || !SalvaRigaCorrente()) return;
  PointerGuard hourglass(PointerGuard::Hourglass);
  const qlonglong sqz = listaprel::CreaRiga(*Connessione(), Tabelle(), {long(NumeroDocCorrente()), UnitaDefault(), TipoScelto(), true});
  // Puts the grid on the new row, which is the one DettaglioLista then opens.
  rilegiRighe(sqz);
  DettaglioLista();
}

// The base's row deletion: message 3 asked, then the engine's deletion, which asks
// again for a row already ordered or committed (688) through the one loop.
int frmVarieLista::CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) {
  LetturaRisposte risposte(in.risposte);
  if (listaprel::RigaImpegnata(*Connessione(), Tabelle(), sqz)) {
    const std::optional<bool> si = risposte.prossima(688);
    if (!si) {
      out.domanda = 688;
      return -1;
    }
    if (!*si) return -1;
  }
  // A failure of the engine is gathered in out.errore for the caller to show, not shown here.
  Sezione s(QStringLiteral("Sect. Cancella()"), out.errore);
  return s.run([&] {
    listaprel::CancellaRiga(*Connessione(), Tabelle(), sqz);
    return 0;
  });
}

void frmVarieLista::SpazioLista() {
  db::Recordset* rs = Righe();
  if (!rs || !Scrivibile()) return;
  if (!SalvaRigaCorrente()) return;
  // The current row is remembered so that a failed insertion can return to it.
  const qlonglong a = SuRiga(rs) ? rs->Value(QStringLiteral("SQZ")).toLongLong() : 0;
  const long numeroDoc = long(NumeroDocCorrente());
  Errore err;
  // The rows it moves are ours first: one another workstation holds stops it whole.
  SpazioBloccato(gridMovv, *rs, QStringLiteral("3002"),
                 {{QStringLiteral("NUMERO_DOC"), qlonglong(numeroDoc)}, {QStringLiteral("UNITA_MIS11"), UnitaDefault()}},
                 UnitaDefault(), [&](db::Connection& cn) { listaprel::BloccaLista(cn, Tabelle(), numeroDoc); }, err);
  // After a failure the grid may show rows already shifted; reading them again brings back what
  // the database holds.
  if (err.presente()) {
    VisErrore(err);
    rilegiRighe(a);
  }
}

// Works in two presses. The first, on the source job order, only remembers its number; the user
// then moves to another job order and presses again, and the source's rows are copied into that
// one. With 12 remembered and 15 open, the list of 12 goes into 15.
void frmVarieLista::Duplica() {
  Tool* dest = strumento("ActiveBarPrc", "Anno Dest.");
  const long n = long(NumeroDocCorrente());
  if (!dupPending_) {
    if (n == 0) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return;
    }
    if (!si(691)) return;
    dupSorgente_ = n;
    dupPending_ = true;
    dest->SetText(strumento("ActiveBarPrc", "Anno")->Text());
    // Refreshes the tools so they reflect the waiting copy.
    StrumentiPerScheda(0);
    return;
  }
  ErrSection s(QStringLiteral("Sect. Duplica()"));
  s.run([&] {
    // A list cannot be copied onto itself.
    if (n == dupSorgente_) {
      MsgBox(DizionMsg(692), vbInformation, kMorvo);
      return 0;
    }
    if (MsgBox(DizionMsg(693) + QString::number(dupSorgente_) + QStringLiteral(" ]"), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    const int m = listaprel::DuplicaLista(*Connessione(), Tabelle(), dupSorgente_, n);
    // The engine returns 0 for success, shown as message 43, or else the number of the message
    // that explains the refusal.
    MsgBox(DizionMsg(m == 0 ? 43 : m), vbInformation, kMorvo);
    return 0;
  });
  // Reached after every outcome of the second press, whether copied, refused, declined or failed,
  // so the next press starts again by choosing a source.
  dupPending_ = false;
  StrumentiPerScheda(0);
}

// ---- Calculation -----------------------------------------------------------------

frmVarieListaCalc::frmVarieListaCalc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVarieListaCalc"));
  setWindowTitle(QStringLiteral("Lista Prelievo (Calcola)"));
  auto* v = new QVBoxLayout(this);
  ActiveBar1 = new ActiveBar(this, QStringLiteral("ActiveBar1"));
  Band* b = ActiveBar1->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Conferma"), QStringLiteral("Ok"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  b->Add(1, QStringLiteral("Uscita"), QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  v->addWidget(ActiveBar1->ToolBarOf(QStringLiteral("Principale"), this));
  Opt1 = new QRadioButton(QStringLiteral("Totali Articoli"), this);
  Opt2 = new QRadioButton(QStringLiteral("Totali Lavorazioni (Consuntivi ...)"), this);
  Opt3 = new QRadioButton(QStringLiteral("Totali Articoli e Lavorazioni"), this);
  Opt1->setChecked(true);
  Check1 = new CheckBox(QStringLiteral("Non considera record con Escluso attivo"), this, QStringLiteral("Check1"));
  Check1->setChecked(true);
  Check2 = new CheckBox(QStringLiteral("Ricalcola Lavorazioni Commessa (corpo) ..."), this, QStringLiteral("Check2"));
  for (CheckBox* c : {Check1, Check2}) c->setToolTip(QStringLiteral("Somma valori a consuntivo (per tipo di reparto) per reinserirli nel corpo commessa ..."));
  Label1 = new QLabel(QStringLiteral("Calcolo delle Commesse impostato per valori a "), this);
  for (QWidget* w : QList<QWidget*>{Opt1, Opt2, Opt3, Check1, Check2, Label1}) v->addWidget(w);
  int i = 1;
  for (QRadioButton* o : {Opt1, Opt2, Opt3}) o->setObjectName(QStringLiteral("Option%1").arg(i++));
  // Bound to clicked, which fires on the user's action only: unticking the box from code does not
  // ask again.
  QObject::connect(Check2, &QCheckBox::clicked, this, [this](bool on) {
    if (on && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) Check2->setChecked(false);
  });
  // Both ways out leave a trace: Conferma accepts and keeps Tag, while the other tool clears it
  // and rejects. CalcolaDoc checks the two together.
  QObject::connect(ActiveBar1, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma")) Conferma(true);
    else {
      Tag.clear();
      reject();
    }
  });
}

// With chiedi set and the recalculation ticked, message 702 is asked and a No leaves the dialog
// open. The tool bar passes true; F2 passes false and accepts at once.
void frmVarieListaCalc::Conferma(bool chiedi) {
  if (chiedi && Check2->isChecked() && MsgBox(DizionMsg(702), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  accept();
}

void frmVarieListaCalc::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) return Conferma(false);
  if (e->key() == Qt::Key_Escape) {
    Tag.clear();
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Checks the job order, collects the choices, saves what is pending, lets the engine compute and
// write the total, then reads everything again. Nothing is saved or written until the dialog is
// confirmed.
void frmVarieLista::CalcolaDoc() {
  db::Recordset* h = Testa();
  const long numeroDoc = long(NumeroDocCorrente());
  if (!SchedaAperta() || numeroDoc == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // A job order with RUNDOC set is refused before the dialog opens.
  if (h->Value(QStringLiteral("RUNDOC")).toInt() != 0) {
    MsgBox(DizionMsg(67), vbInformation, kMorvo);
    return;
  }
  QPointer<frmVarieListaCalc> d = new frmVarieListaCalc(this);
  DizionForm(2, d->objectName(), d, QString());
  d->Tag = QStringLiteral("Calcola Lista Prelievo");
  d->setWindowTitle(DizionMsg(1387));
  d->Label1->setText(DizionMsg(859) + QStringLiteral(" ") + DizionMsg(h->Value(QStringLiteral("PREVCONS")).toInt() != 0 ? 861 : 860));
  const int r = ShowModal(d);
  // The dialog is a child of this window and dies with it; if that happened while it was open, no
  // member may be touched any more.
  if (!d) return;
  const bool confermato = r == QDialog::Accepted && d->Tag == QLatin1String("Calcola Lista Prelievo");
  listaprel::RichiestaCalcolo in;
  in.numeroDoc = numeroDoc;
  // 0 totals the articles, 1 the workings, 2 both; the first option is the default, so it needs no
  // test.
  in.valore = d->Opt2->isChecked() ? 1 : d->Opt3->isChecked() ? 2 : 0;
  in.saltaEsclusi = d->Check1->isChecked();
  in.ricalcola = d->Check2->isChecked();
  in.tipo = TipoScelto();
  // All the choices are already copied into the request, so the dialog can go before the long part
  // starts.
  delete d.data();
  if (!confermato) return;
  // The cell being typed and the job order's pending changes are saved first: the
  // total is written under its lock.
  if (!PrimaDelCalcolo()) return;
  // Update is called only when a change is pending on the header and this window holds the lock.
  if (lock_ && h->EditMode() != db::adEditNone) h->Update();
  listaprel::EsitoCalcolo e;
  Risposte risposte;
  ErrSection s(QStringLiteral("Sect. Calcc()"));
  // Starts as a failure, so an error that leaves the section early cannot pass for a finished
  // calculation.
  int esito = -1;
  if (s.run([&] {
        // a refusal (no job order, a done one) told by the one loop
        esito = ChiediERipeti(risposte, e, [&] {
          // Set inside the repeated step, so the hourglass is gone whenever the loop stops to show
          // a message.
          PointerGuard hourglass(PointerGuard::Hourglass);
          e = listaprel::CalcolaLista(*Connessione(), Tabelle(), in);
          return e.rifiutato() ? -1 : 0;
        });
        return 0;
      }) != 0 ||
      esito != 0)
    return;
  // The engine wrote the total straight to the table; the header and its bound fields must be read
  // again to show it.
  datMov->Refresh();
  datMov->RefreshBound();
  ElabVis();
  MsgBox(DizionMsg(690) + QStringLiteral("\n") + Format(e.totale.testo(), QStringLiteral("#,###.#0")), vbInformation, kMorvo);
  activateWindow();
}

// ---- Fulfilment ------------------------------------------------------------------

void frmVarieLista::EvasLista() {
  db::Recordset* h = Testa();
  const long numeroDoc = long(NumeroDocCorrente());
  if (!SchedaAperta() || numeroDoc == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // Without a customer or supplier code on the job order there is nobody to make the document out
  // to.
  if (h->Value(QStringLiteral("CODICE_CF")).toLongLong() == 0) {
    MsgBox(DizionMsg(89), vbInformation, kMorvo);
    return;
  }
  // The dialog is shared with other windows, so captions, tips and enabled options are all set
  // here before it is shown.
  QPointer<frmEvas> d = new frmEvas(this);
  listaprel::RichiestaEvasione in;
  bool confermato = false;
  ErrSection s(QStringLiteral("Sect. EvasLista()"));
  s.run([&] {
    d->setWindowTitle(DizionMsg(1278));
    d->Label1->setText(QStringLiteral("Evasione Lista P.?"));
    const struct {
      QRadioButton* o;
      const char *cap, *tip;
    } opts[] = {{d->Opt1, "Movimento Impegno", ""},
                {d->Opt2, "......... Scarico", ""},
                {d->Opt3, "Ordini Fornitore", "(1 Ordine ...)"},
                {d->Opt4, "Rich. Offerta Fornitore", "(+++Esplosione Articoli Distinta - 1 Ordine ...)"}};
    for (const auto& o : opts) {
      o.o->setText(QString::fromUtf8(o.cap));
      o.o->setToolTip(QString::fromUtf8(o.tip));
      o.o->setEnabled(true);
    }
    for (QRadioButton* o : {d->Opt5, d->Opt6, d->Opt7, d->Opt8}) o->setEnabled(false);
    d->Opt1->setChecked(true);
    d->MaskEdBox16->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
    d->Check4->setEnabled(false);
    d->Check2->setText(QStringLiteral("su 2° riga Ax, Bx, Cx"));
    d->Check2->setToolTip(QStringLiteral("per ogni riga d'ordine viene creata un riga con valori ..."));
    d->Check2->setChecked(true);
    // The same mark is handed to Confermato below; only a dialog confirmed under it counts.
    d->vrf() = QStringLiteral("3002");
    ShowModal(d);
    confermato = d && d->Confermato(QStringLiteral("3002"));
    if (!confermato) return 0;
    const int o = d->Opzione();
    // Options 2, 3 and 4 are matched one by one; whatever else comes back falls to the commitment,
    // the option preselected above.
    in.tipo = o == 2 ? listaprel::Destinazione::Scarico
              : o == 3 ? listaprel::Destinazione::OrdineFornitore
              : o == 4 ? listaprel::Destinazione::RichiestaOfferta
                       : listaprel::Destinazione::Impegno;
    in.data = d->Data();
    in.secondaRiga = d->Check2->isChecked();
    in.note = d->Check6->isChecked();
    in.ultimo = d->Check3->isChecked();
    // A number is taken only when Check1 is ticked; otherwise 0 goes to the engine whatever the
    // box holds.
    in.numeroEsistente = d->Check1->isChecked() ? frmEvas::Digitato(d->MaskEdBox19).toLong() : 0;
    in.suffissoEsistente = frmEvas::Digitato(d->MaskEdBox18);
    return 0;
  });
  // Kept outside the section so the dialog is unloaded and freed even when an error cut the
  // section short.
  if (d) {
    d->Unload();
    delete d.data();
  }
  if (!confermato) return;
  in.numeroDoc = numeroDoc;
  in.notaTesta = DizionMsg(1367);
  // The label for the pieces follows the grid's column heading: a heading "Pezzi" gives "Pezzi: ".
  in.didascaliaPezzi = gridMovv->Columns().value(listaprel::cPezzi).Caption + QStringLiteral(": ");
  // The cell being typed and the job order being edited are saved first.
  if (!PrimaDellEvasione()) return;
  // While the mark stands, cells cannot be edited, a queued cell write is dropped and RigaCambiata
  // does nothing. It comes after PrimaDellEvasione, whose save of the typed cell it would block,
  // and is lifted before ElabVis so the row's tools are filled again.
  gridMovv->Tag = QStringLiteral("X");
  listaprel::EsitoEvasione out;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    listaprel::EvasLista(*Connessione(), ContestoDaGlobali(), Tabelle(), in, out);
  }
  gridMovv->Tag.clear();
  if (out.errore.presente()) {
    VisErrore(out.errore);
    for (const QString& a : out.avvisi) MsgBox(a, vbInformation, kMorvo);
  } else {
    MostraEsito(out);
  }
  // Tested apart from the error: whenever the engine reports a document, its number is shown.
  if (out.numeroDoc != 0)
    MsgBox(DizionMsg(43) + QStringLiteral("\n\n") + DizionMsg(970) + QString::number(out.numero) + QStringLiteral("]"), vbInformation, kMorvo);
  ElabVis();
}
