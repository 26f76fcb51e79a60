// The behaviour of the supplier-conditions window: its tools, pages, fields, the
// main supplier and the confirmation for a document line. The controls are laid
// out in frmSeekAFForm.cpp; the operations on the rows are functions of
// MdFornitori.h, each in one transaction.
#include "stock/windows/frmSeekAF/frmSeekAF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

#include "core/engine/ContestoDitta.h"
#include "articles/windows/CelleGriglia.h"
#include "articles/engine/MdArticoli.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/Catalogo.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdUtil.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/windows/ConfListino.h"
#include "stock/engine/MdFornitori.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;
using proposta::Numero;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// The order of the tests counts: a null or closed recordset must not be asked for its rows or
// position. Before the first row and after the last one both answer false.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

}  // namespace

// scheda_ starts on nothing because DatSeekAF_ exists only after build(); it gets the real data
// control right after. The signals are connected later still, when the controls they need are
// there.
frmSeekAF::frmSeekAF(QWidget* parent) : QDialog(parent), scheda_(nullptr) {
  build();
  scheda_ = SchedaElenco(DatSeekAF_);
  // The picker is called with F for a supplier and C for a customer. It gives no result: the
  // callers read the choice back from CODICE_CF or CODICE_CFC of the row.
  ScegliParte = [](const QString& kind) { SeekCF(kind, QStringLiteral("1")); };

  connect(ActiveBar21_, &ActiveBar::ToolClick, this, &frmSeekAF::ActiveBar21_ToolClick);
  connect(ActiveBar21_, &ActiveBar::ComboSelChange, this, [this](Tool*) { ListinoScelto(); });
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmSeekAF::SSTab1_Click);
  SSTab1->tabBar()->installEventFilter(this);
  connect(GridSeekAF, &QAbstractItemView::doubleClicked, this, [this] { GridSeekAF_DblClick(); });
  // In a scroll area the mouse presses arrive at the viewport, not at the grid itself, so the
  // filter has to sit there.
  GridSeekAF->viewport()->installEventFilter(this);
  connect(Celle, &CelleGriglia::Bottone, this, &frmSeekAF::Bottone);
  connect(DatSeekAF_, &DataControl::MoveComplete, this, &frmSeekAF::rigaMossa);
  for (DataControl* dc : {DatSeekAF_, DatCF_})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      if (n != 383 && n != 7007) VisErrDati(n, text);
    });
  MaskEdBox1->installEventFilter(this);
  connect(MaskEdBox1, &QLineEdit::textEdited, this, [this] {
    // Back to every row of the article once the reference is taken away.
    if (MaskEdBox1->ClipText().trimmed().toLongLong() == 0) MaskEdBox1_LostFocus();
  });
  for (QWidget* f : campiDettaglio()) f->installEventFilter(this);
  // clicked answers the user alone, unlike toggled, which would also fire when a row is loaded
  // into the box. Moving through the rows therefore does not stamp the working date into DATA2.
  connect(CheckDisp, &QCheckBox::clicked, this, [this] {
    db::Recordset* rs = righe();
    if (!DettaglioAperto() || !modificabile_ || !suRiga(rs)) return;
    RegistraCampo(DatSeekAF_, CheckDisp);
    rs->SetValue(QStringLiteral("DATA2"), DataConTrattini(DataLav));
    MaskEdBoxData2->ShowValue(rs->Value(QStringLiteral("DATA2")));
  });

  // At creation: the translation, the pictures, the fifth choice and the image.
  DizionForm(0, objectName(), this, QString());
  if (Zero()) {
    for (const StrumentoFornitori& s : Strumenti()) {
      if (!*s.immagine) continue;
      QStringList l{QString::fromUtf8(s.nome) + QLatin1Char(',') + QString::fromLatin1(s.immagine)};
      int set = s.insieme;
      ActBarIco(*ActiveBar21_, QString(), l, set);
    }
  }
  QString text, code;
  int n = 0;
  QString quinto = ElabLingArt(176, text, code, n);
  // This entry must stay the fifth: Conferma and ListinoScelto know the last price by index 4 and
  // not by its text, which depends on the translation and may be blank there.
  if (quinto.trimmed().isEmpty()) quinto = QStringLiteral("Ultimo Prezzo");
  Strumento(QStringLiteral("Listino Acquisto"))->AddItem(quinto.trimmed());
  QString folder = QStringLiteral("#"), file = QStringLiteral("Icon5.jpg");
  VerifUDF(Image1, folder, file);
  strumenti();
}

frmSeekAF::~frmSeekAF() { scheda_.Rilascia(); }

Tool* frmSeekAF::Strumento(const QString& name) const { return ActiveBar21_->Bands(QStringLiteral("Principale"))->Tools(name); }

// The caller code decides whether this is maintenance, and with it whether Conferma Listino is
// open, so the tools are worked out again.
void frmSeekAF::SetVrf(const QString& callerCode) {
  vrf->setText(callerCode);
  strumenti();
}

void frmSeekAF::SetVrf1(const QString& article) { vrf1->setText(article.trimmed()); }

void frmSeekAF::SetVrf8(const QString& suffix) { vrf8->setText(suffix); }

// Code 1 is the editing of the article's suppliers; with another code the window picks a purchase
// list for its caller. Row locking, inserting, deleting and the meaning of a double click all hang
// on this answer.
bool frmSeekAF::Manutenzione() const { return vrf->text().trimmed() == QLatin1String("1"); }

long frmSeekAF::numero() const { return long(Numero(vrf1->text())); }

// The data control owns the recordset. The pointer must be taken again after anything that may
// read the rows anew, such as requery or the picker, which is why the methods below call this more
// than once.
db::Recordset* frmSeekAF::righe() const {
  const auto& rs = DatSeekAF_->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

// Zero stands for no current row, and the callers take it as nothing to work on.
long frmSeekAF::sqzCorrente() const {
  db::Recordset* rs = righe();
  return suRiga(rs) ? long(Numero(rs->Value(QStringLiteral("SQZ")))) : 0;
}

std::shared_ptr<db::Connection> frmSeekAF::connessione() {
  // The connection that holds the window's row lock: its own lock is no conflict.
  if (const auto& lock = scheda_.Connessione(); lock && lock->alive()) return lock;
  // The window's own connection is opened at the first need and replaced when it has died, with
  // the same connection string as the list.
  if (!cn_ || !cn_->alive()) {
    cn_ = std::make_shared<db::Connection>();
    cn_->open(DatSeekAF_->ConnectionString());
  }
  return cn_;
}

void frmSeekAF::SiNoMod(bool& allow) {
  // One switch for the whole window: the fields of the detail page, the buttons in the grid cells
  // and the tools follow it. The viewport is repainted because the cell buttons are not widgets
  // that would redraw themselves on being disabled.
  modificabile_ = allow;
  for (QWidget* w : campiDettaglio()) w->setEnabled(allow);
  MaskEdBox1->setEnabled(allow && Manutenzione());
  Celle->BottoniAttivi = allow;
  GridSeekAF->viewport()->update();
  strumenti();
}

// Opens the customer reference outside maintenance too. It has to come after SiNoMod, which reads
// Manutenzione() and would close the box again.
void frmSeekAF::EnableCustomerSearch() { MaskEdBox1->setEnabled(modificabile_); }

// The result depends on the page shown, on modificabile_ and on the caller code, so this has to be
// called after a change of any of them. Inserting and deleting belong to the list page, where no
// row is open for editing.
void frmSeekAF::strumenti() {
  const bool elenco = !DettaglioAperto();
  Strumento(QStringLiteral("Fornitori"))->SetEnabled(elenco && modificabile_);
  Strumento(QStringLiteral("Cancella"))->SetEnabled(elenco && modificabile_);
  Strumento(QStringLiteral("Conferma Listino"))->SetEnabled(!Manutenzione() || modificabile_);
}

// ---- Activation, rows ----------------------------------------------------------------

void frmSeekAF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  attivato_ = true;
  if (GridSeekAF->isEnabled()) GridSeekAF->setFocus();
}

// After a new read the old position means nothing, so the row is found again by its key SQZ. A
// null key leaves the list where Refresh put it.
void frmSeekAF::requery(const QVariant& sqz) {
  DatSeekAF_->Refresh();
  if (db::Recordset* rs = righe(); rs && !sqz.isNull()) VaiA(*rs, QStringLiteral("SQZ"), sqz);
}

void frmSeekAF::rigaMossa(int reason) {
  AdoNumRec(DatSeekAF_, reason);
  // Emptied before any test, so the name of the previous row's customer cannot stay beside a row
  // that has none.
  LabelGriglia->clear();
  db::Recordset* rs = righe();
  // The name is looked up only while the customer reference is open; otherwise moving through the
  // list costs no query.
  if (!MaskEdBox1->isEnabled() || !suRiga(rs) || !rs->HasField(QStringLiteral("CODICE_CFC"))) return;
  const long cliente = long(Numero(rs->Value(QStringLiteral("CODICE_CFC"))));
  if (cliente == 0 || !DatCF_->HasConnectionString()) return;
  ErrSection s(QStringLiteral("Sect. DatSeekAF_MoveComplete()"));
  s.run([&] {
    const QString nome = NominativoCliente(*Catalogo::Clienti().connessione(), cliente);
    if (!nome.isEmpty()) LabelGriglia->setText(nome);
    return 0;
  });
}

void frmSeekAF::MaskEdBox1_LostFocus() {
  // With the detail page open a new read would take the row away from under its fields.
  if (!MaskEdBox1->isEnabled() || DettaglioAperto()) return;
  ErrSection s(QStringLiteral("Sect. MaskEdBox1_LostFocus()"));
  s.run([&] {
    // An empty text converts to 0, which stands for no customer.
    const long cliente = MaskEdBox1->ClipText().trimmed().toLong();
    const CondizioneSql q = CondizioniFornitori(numero(), cliente);
    // The same statement with the same parameters is not run again, so merely passing through the
    // box keeps the current row.
    if (q.sql == DatSeekAF_->RecordSource() && q.params == DatSeekAF_->RecordParams()) return 0;
    DatSeekAF_->SetRecordSource(q.sql, q.params);
    DatSeekAF_->Refresh();
    return 0;
  });
}

// ---- Pages ------------------------------------------------------------------------------

void frmSeekAF::SSTab1_Click(int tab) {
  // The signal comes when the page has already changed, so a refusal can only turn it back.
  // Signals are blocked for that, or turning back would call this method again for the other page.
  const bool ok = tab == 1 ? apriDettaglio() : chiudiDettaglio();
  if (!ok) {
    QSignalBlocker quiet(SSTab1);
    SSTab1->setCurrentIndex(tab == 1 ? 0 : 1);
  }
  strumenti();
}

// False, for no current row or for a lock that was refused, makes SSTab1_Click go back to the
// list. Bookmark and key are noted before the lock is asked for.
bool frmSeekAF::apriDettaglio() {
  db::Recordset* rs = righe();
  if (!suRiga(rs)) return false;
  segnalibro_ = rs->Bookmark();
  sqzDettaglio_ = sqzCorrente();
  // Only an edit locks the row; the document use shows it.
  if (Manutenzione() && modificabile_ && scheda_.Apri(QStringLiteral("tbArtForn"), QStringLiteral("SQZ")) != 0) return false;
  caricaFine();
  return true;
}

bool frmSeekAF::chiudiDettaglio() {
  // Without a row open for editing there is nothing to save, and leaving the page cannot be
  // refused.
  if (!scheda_.Aperta()) {
    caricaFine();
    return true;
  }
  // The field with the focus may not have been left yet, so its value is checked and stored here
  // first. Then the bound fields go into the row, and only then does Chiudi finish the edit; a
  // refusal at the field or at Chiudi keeps the page.
  QWidget* f = QApplication::focusWidget();
  if (f && campiDettaglio().contains(f) && !lasciaCampo(f)) return false;
  DatSeekAF_->CommitBound();
  if (scheda_.Chiudi() != 0) return false;
  caricaFine();
  return true;
}

// The end of validity is filled by hand and not by the data control. The changed mark is taken off
// afterwards, so that the filling is not mistaken for typing.
void frmSeekAF::caricaFine() {
  db::Recordset* rs = righe();
  const QString fine = suRiga(rs) ? rs->Value(QStringLiteral("DATAF")).toString().trimmed() : QString();
  MaskEdBoxFine->SetText(fine);
  MaskEdBoxFine->SetDataChanged(false);
}

// ---- Fields of the detail page -------------------------------------------------------------

int frmSeekAF::listaDi(QWidget* field, bool* soglia) const {
  // Lists are numbered from 1, and 0 means that the field belongs to none. Sconto2[3] gives 3 with
  // soglia false, Soglia[2] gives 2 with soglia true; soglia may be null when the caller does not
  // need it.
  for (int k = 1; k <= 4; ++k) {
    if (soglia) *soglia = field == Soglia[k];
    if (field == Soglia[k] || field == Lordo[k] || field == Sconto1[k] || field == Sconto2[k] || field == Sconto3[k]) return k;
  }
  if (soglia) *soglia = false;
  return 0;
}

// True means that the field may be left, which includes the case of nothing being edited. On a
// refusal the focus has already been put back on the field, so the caller has only to stop.
bool frmSeekAF::lasciaCampo(QWidget* field) {
  db::Recordset* rs = righe();
  if (!DettaglioAperto() || !modificabile_ || !scheda_.Aperta() || !suRiga(rs)) return true;
  ErrSection s(QStringLiteral("Sect. LostFocus() - ") + field->objectName());
  const int r = s.run([&] {
    auto* m = qobject_cast<MaskEdBox*>(field);
    bool soglia = false;
    const int k = listaDi(field, &soglia);
    if (k > 0 && m) {
      // Only what the user changed recomputes the list.
      if (!m->DataChanged()) return 0;
      if (VrfNum(*m, rs->Value(m->DataField())) != 0) {
        m->setFocus();
        return -1;
      }
      if (soglia) {
        // The thresholds are judged before the row changes: the stored ones are taken and the
        // field being left is put in with its typed value. With 10, 50 and 100 stored and 60 typed
        // for list 3, the test sees 10, 60 and 100.
        double v[5] = {};
        for (int j = 2; j <= 4; ++j) v[j] = Numero(rs->Value(ColonnaListino(j, ParteListino::Soglia)));
        v[k] = Numero(m->EditedValue());
        // The answer is the number of the message to show, and 0 accepts. A refused threshold is
        // set to 0 both in the row and in the field, so the two stay alike.
        if (const int msg = RifiutoSoglia(k, v[2], v[3], v[4])) {
          MsgBox(DizionMsg(msg), vbInformation, kMorvo);
          rs->SetValue(m->DataField(), 0);
          m->ShowValue(0);
          m->selectAll();
          m->setFocus();
          return -1;
        }
      }
      // The typed value has to be in the row before Ricalcola, which works on the row and not on
      // the boxes. For the same reason the results are then shown from the row: the gross prices
      // of lists 2 to 4, the net of this list and the two dates.
      RegistraCampo(DatSeekAF_, m);
      Ricalcola(*rs, k, CnfNumDecD, DataLav);
      for (int j = 2; j <= 4; ++j) Lordo[j]->ShowValue(rs->Value(Lordo[j]->DataField()));
      Netto[k]->ShowValue(rs->Value(Netto[k]->DataField()));
      MaskEdBoxData->ShowValue(rs->Value(QStringLiteral("DATA")));
      MaskEdBoxData1->ShowValue(rs->Value(QStringLiteral("DATA1")));
    } else if (field == MaskEdBoxData1 || field == MaskEdBoxData2) {
      // A blank date is no date; a typed one is checked also when left as it was.
      if (!m->ClipText().trimmed().isEmpty() && !VrfData(*m, false, 0, -1)) {
        m->setFocus();
        return -1;
      }
      // A blank date is stored as empty text and not as null.
      rs->SetValue(m->DataField(), m->ClipText().trimmed().isEmpty() ? QString() : DataConTrattini(m->ClipText()));
      m->SetDataChanged(false);
    } else if (field == MaskEdBoxFine) {
      const QString typed = MaskEdBoxFine->ClipText().trimmed();
      const QString stored = rs->Value(QStringLiteral("DATAF")).toString().trimmed();
      // The stored date has separators and the typed text has none, so only the digits are
      // compared. A date that was not altered is neither checked nor written again.
      QString digits;
      for (QChar c : stored)
        if (c.isDigit()) digits += c;
      if (typed != digits) {
        if (typed.isEmpty()) {
          rs->SetValue(QStringLiteral("DATAF"), QString());
        } else if (VrfData(*MaskEdBoxFine, false, 0, -1)) {
          rs->SetValue(QStringLiteral("DATAF"), DataConTrattini(MaskEdBoxFine->ClipText()));
        } else {
          // The field shows the working date; the row keeps its end of validity.
          MaskEdBoxFine->setFocus();
          return -1;
        }
      }
      MaskEdBoxFine->SetDataChanged(false);
    } else if (field == MaskEdBoxRior) {
      if (VrfNum(*MaskEdBoxRior, 1) != 0) {
        MaskEdBoxRior->setFocus();
        return -1;
      }
      RegistraCampo(DatSeekAF_, field);
    } else {
      RegistraCampo(DatSeekAF_, field);
    }
    VrfSSTab0(2, SSTab1, field);
    return 0;
  });
  return r == 0;
}

// ---- Tools ---------------------------------------------------------------------------------------

void frmSeekAF::ActiveBar21_ToolClick(Tool* tool) {
  // The action is found by the tool's name in the table; an entry without an action does nothing
  // when clicked.
  for (const StrumentoFornitori& s : Strumenti())
    if (s.azione && tool->Name() == QString::fromUtf8(s.nome)) {
      s.azione(*this);
      break;
    }
  // Some actions mark the grid with X while another window is open over it. The mark is taken off
  // here for all of them.
  GridSeekAF->Tag.clear();
}

int frmSeekAF::Fornitori() {
  if (!Manutenzione() || !modificabile_ || DettaglioAperto()) return -1;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick() - Fornitori"));
  return s.run([&] {
    long sqz = 0;
    {
      // The hourglass lives only as long as this block, so the picker below opens with the normal
      // pointer.
      PointerGuard hourglass(PointerGuard::Hourglass);
      // The row is created before the supplier is known, because the picker writes into the
      // current row; the requery makes the new row that current one.
      sqz = NuovoFornitore(*connessione(), ContestoDaGlobali(), numero());
      requery(qlonglong(sqz));
    }
    GridSeekAF->Tag = QStringLiteral("X");
    // The picker writes the supplier into the new row and resets its conditions.
    ScegliParte(QStringLiteral("F"));
    db::Recordset* rs = righe();
    // The picker may leave the list on another row, so the new one is sought again before it is
    // examined.
    if (!suRiga(rs) || sqzCorrente() != sqz) requery(qlonglong(sqz));
    rs = righe();
    // The new row becomes the main supplier at once only when it is marked x in CNT and really has
    // a supplier; a CODICE_CF of 0 leaves the main supplier as it was.
    if (suRiga(rs) && sqzCorrente() == sqz && rs->Value(QStringLiteral("CNT")).toString().trimmed() == QLatin1String("x") &&
        Numero(rs->Value(QStringLiteral("CODICE_CF"))) > 0)
      return FornitorePrincipale();
    return 0;
  });
}

int frmSeekAF::Cancella() {
  if (!Manutenzione() || !modificabile_ || DettaglioAperto()) return -1;
  // The key is taken before the question, so the row deleted is the one the user was looking at
  // when asked.
  const long sqz = sqzCorrente();
  if (sqz == 0) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  QStringList files;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick() - Cancella"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CancellaFornitore(*connessione(), ContestoDaGlobali(), sqz, files);
    return 0;
  });
  // The files go once their rows are gone for good.
  CancellaFile(files);
  // The list is read again even after a failed deletion, and in a section of its own, so a failure
  // here does not alter the result returned. The deleted key cannot be sought, hence the first
  // row.
  ErrSection s2(QStringLiteral("Sect. ActiveBar21_ToolClick() - Cancella"));
  s2.run([&] {
    DatSeekAF_->Refresh();
    if (db::Recordset* rs = righe(); rs && rs->RecordCount() > 0) rs->MoveFirst();
    return 0;
  });
  return r;
}

void frmSeekAF::Note() {
  db::Recordset* rs = righe();
  if (!suRiga(rs)) return;
  GridSeekAF->Tag = QStringLiteral("X");
  // The last argument allows editing, and only while the detail page holds the row; from the list,
  // or in document use, it is false.
  DocNote(1, *rs, DettaglioAperto() && scheda_.Aperta() && modificabile_);
}

void frmSeekAF::GridSeekAF_DblClick() { Conferma(); }

void frmSeekAF::Conferma() {
  // In maintenance, confirming makes the current row the main supplier and the window stays open.
  // Otherwise it gathers the chosen list and closes if ConfListino accepts it.
  if (Manutenzione()) {
    if (modificabile_) FornitorePrincipale();
    return;
  }
  Tool* lista = Strumento(QStringLiteral("Listino Acquisto"));
  SceltaListino s;
  s.scelto = lista->Text().trimmed();
  s.quinto = lista->ListIndex() == 4;
  s.RicarScon = RicarScon;
  db::Recordset* rs = righe();
  // The row is lent for the duration of the call and is null when the list has no current row.
  s.riga = suRiga(rs) ? rs : nullptr;
  // The last price is read again at this moment instead of trusting what the label already shows.
  // It is taken from the property with all its digits; when none is found the property holds 0.
  if (s.quinto) {
    ListinoScelto();
    s.ultimoPrezzo = Denaro::DaValore(Label1->property("Valore"));
  }
  if (ConfListino(vrf->text(), s) == 0) accept();
}

int frmSeekAF::FornitorePrincipale() {
  const long sqz = sqzCorrente();
  db::Recordset* rs = righe();
  if (sqz == 0 || !suRiga(rs) || rs->AbsolutePosition() < 1) {
    MsgBox(DizionMsg(260), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. GridSeekAF_DblClick()"));
  return s.run([&] {
    // The article window is required because the supplier's conditions end up in its current
    // record. That it is open and on this very article is made sure before anything is written.
    auto* articoli = qobject_cast<frmPrdArt*>(CollForm.Item(QStringLiteral("Uno")));  // error 5 when it is not open
    if (!articoli) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("frmSeekAF"), QStringLiteral("The article window is not open."));
    const auto& art = articoli->DatArticol->Recordset();
    if (!suRiga(art.get()) || Numero(art->Value(QStringLiteral("NUMERO"))) != numero())
      throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("frmSeekAF"), QStringLiteral("The article window is not on the article."));
    PointerGuard hourglass(PointerGuard::Hourglass);
    // What the user typed on the detail page first, under the row's own lock.
    if (rs->EditMode() != db::adEditNone) rs->Update();
    ::FornitorePrincipale(*connessione(), numero(), sqz);
    // A row open for editing is only refreshed in place, which keeps its lock and position.
    // Otherwise the whole list is read again, and rs with it, since the old pointer may no longer
    // hold.
    if (scheda_.Aperta()) {
      rs->Resync();
    } else {
      requery(qlonglong(sqz));
      rs = righe();
    }
    // Copied from the row as read back, so the article receives what the database now holds and
    // not what the grid showed before.
    CopiaFornitoreInArticolo(*rs, *art);
    return 0;
  });
}

void frmSeekAF::ListinoScelto() {
  Tool* lista = Strumento(QStringLiteral("Listino Acquisto"));
  // Label and value are reset before anything else, so another list, a missing price or an error
  // all leave 0 and no label, and an earlier price cannot be confirmed by mistake.
  Label1->hide();
  Label1->setProperty("Valore", QStringLiteral("0"));
  if (lista->ListIndex() != 4) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ComboSelChange()"));
  s.run([&] {
    const std::optional<Denaro> prezzo = UltimoPrezzoAcquisto(*Catalogo::Articoli().connessione(), numero());
    if (!prezzo) return 0;
    // the price kept as its digits, shown at four decimals
    Label1->setProperty("Valore", prezzo->testo());
    Label1->setText(Format(prezzo->testo(), QStringLiteral("#,##0.0000")));
    Label1->show();
    return 0;
  });
}

void frmSeekAF::Bottone(int col) {
  db::Recordset* rs = righe();
  if (!modificabile_ || DettaglioAperto() || !suRiga(rs)) return;
  GridSeekAF->Tag = QStringLiteral("X");
  ErrSection s(QStringLiteral("Sect. GridSeekAF_ButtonClick()"));
  s.run([&] {
    const long sqz = sqzCorrente();
    if (col == 2) {
      ScegliParte(QStringLiteral("F"));
    } else if (col == 12) {
      // Noted before the picker opens, since it writes into this same row. Going from 15 to 20
      // keeps 20, while 15 both before and after ends as 0.
      const long prima = long(Numero(rs->Value(QStringLiteral("CODICE_CFC"))));
      ScegliParte(QStringLiteral("C"));
      rs = righe();
      if (suRiga(rs)) {
        const long dopo = long(Numero(rs->Value(QStringLiteral("CODICE_CFC"))));
        // The same customer chosen again takes the reference away.
        if (dopo > 0 && dopo == prima) {
          int mode = 1;
          AggRecAdo(mode, *rs, QStringLiteral("CODICE_CFC"), 0);
        }
      }
    }
    // The picker may have moved the list, so the row whose button was pressed is made current
    // again.
    if (sqzCorrente() != sqz) requery(qlonglong(sqz));
    GridSeekAF->SetCol(3);
    GridSeekAF->setFocus();
    return 0;
  });
  // Taken off outside the section, so that an error reported inside it does not leave the mark on
  // the grid.
  GridSeekAF->Tag.clear();
}

// ---- Keys, closing ------------------------------------------------------------------------

bool frmSeekAF::eventFilter(QObject* o, QEvent* e) {
  if (o == SSTab1->tabBar()) {
    if (e->type() == QEvent::MouseButtonPress) VrfSSTab(QApplication::focusWidget(), SSTab1);
    return false;
  }
  if (o == GridSeekAF->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    // A press with Shift is handled here and goes no further, so the grid does not also extend its
    // selection. The button is passed on as 1 for the left and 2 for the right.
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(DatSeekAF_, shift, button);
      return true;
    }
    return false;
  }
  if (o == MaskEdBox1) {
    if (e->type() == QEvent::FocusOut) MaskEdBox1_LostFocus();
    return false;
  }
  if (e->type() == QEvent::FocusOut && DettaglioAperto()) {
    // Checking a field may show a message and move the focus, which must wait until the present
    // change of focus is finished, so it is queued. By then the field may be gone, hence the
    // QPointer, or the page closed, which lasciaCampo tests for itself.
    QPointer<QWidget> w(static_cast<QWidget*>(o));
    QMetaObject::invokeMethod(
        this,
        [this, w] {
          if (w) lasciaCampo(w);
        },
        Qt::QueuedConnection);
  }
  return false;
}

void frmSeekAF::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  if (k == Qt::Key_Escape) {
    // Going back to the list runs through SSTab1_Click, so Escape saves the row like a click on
    // the tab and can be refused in the same way. Only from the list does it close the window.
    if (DettaglioAperto())
      SSTab1->setCurrentIndex(0);
    else
      reject();
    return;
  }
  // The function keys are the window's.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return;
  QDialog::keyPressEvent(e);
}

void frmSeekAF::closeEvent(QCloseEvent* e) {
  // The row being edited keeps the window.
  if (DettaglioAperto()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

// accept and reject both come through here, so confirming a price from the detail page is also
// held up by a row that cannot be saved.
void frmSeekAF::done(int r) {
  // The row being edited is saved and released first; a refused save keeps the window.
  if (DettaglioAperto() && !chiudiDettaglio()) return;
  QDialog::done(r);
}

// Has to run before anything calls NewFrmSeekAF. Each call builds a new window, whose parent is
// the window active at that moment and not at registration.
void RegistraFornitoriArticolo() {
  NewFrmSeekAF = [] { return new frmSeekAF(QApplication::activeWindow()); };
}
