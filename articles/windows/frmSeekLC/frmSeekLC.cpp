// The behaviour of the customer price-list window: its searches, the checks of the
// grid's cells, the tools and the import. The controls are laid out in
// frmSeekLCForm.cpp; the operations on the rows are functions of MdListiniCliente.h,
// each in one transaction.
#include "articles/windows/frmSeekLC/frmSeekLC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QToolBar>

#include "articles/windows/CelleGriglia.h"
#include "articles/engine/MdListiniCliente.h"
#include "articles/windows/frmPrdArt/MdServizi.h"
#include "core/windows/AvanzamentoFile.h"
#include "core/windows/principale/Principale.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// True only when there is a row to read; a null, closed or empty recordset and one past either end
// all give false. Being open is not enough, so field reads are preceded by this test.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

// Columns of the grid that hold numbers: reading as 0 or empty they become 0, the
// multiplier factors 1.
bool colonnaNumero(int col) { return (col >= 5 && col <= 12); }

}  // namespace

frmSeekLC::frmSeekLC(QWidget* parent) : QDialog(parent) {
  // Comes first because the connections below need the controls to exist.
  build();
  ScegliCliente = [] { SeekCF(QStringLiteral("C"), QStringLiteral("211")); };
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmSeekLC::ActiveBar21_ToolClick);
  connect(Celle, &CelleGriglia::Bottone, this, &frmSeekLC::Bottone);
  Celle->Verifica = [this](int col, const QString& text, QVariant& value) { return verificaCella(col, text, value); };
  connect(GridListP, &DataGrid::AfterColUpdate, this, [this](int) { normalizza(); });
  // RICARSCON can differ from row to row, so each move has to check again which columns are shown.
  connect(DatListP_, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatListP_, reason);
    VisDati();
  });
  connect(DatListP_, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383 && n != 7007) VisErrDati(n, text);
  });
  for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2}) {
    b->installEventFilter(this);
    // textEdited comes from typing and not from text set by code. With CnfRicTab on, typing starts
    // no search; it waits until the box loses the focus.
    connect(b, &QLineEdit::textEdited, this, [this] {
      if (!CnfRicTab) ElabMask12();
    });
  }
  GridListP->installEventFilter(this);
  if (Zero()) {
    for (const StrumentoListini& t : Strumenti()) {
      if (!*t.immagine) continue;
      QStringList l{QString::fromUtf8(t.nome) + QLatin1Char(',') + QString::fromLatin1(t.immagine)};
      int set = t.insieme;
      ActBarIco(*ActiveBar21, QString(), l, set);
    }
  }
}

frmSeekLC::~frmSeekLC() = default;

Tool* frmSeekLC::Strumento(const QString& name) const { return ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(name); }

// Null when the list is not open. An open list may still have no current row, so callers that read
// fields also ask suRiga.
db::Recordset* frmSeekLC::righe() const {
  const auto& rs = DatListP_->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

// Gives 0 both in mode 1, which is not tied to an article, and in mode 0 without a current
// article; ElabMask12 tells the two apart by Modo.
long frmSeekLC::articolo() const {
  if (Modo != 0) return 0;
  const auto& art = DatArt_->Recordset();
  return suRiga(art.get()) ? art->Value(QStringLiteral("NUMERO")).toLongLong() : 0;
}

// An edit can be in two places: typed in the grid and not yet passed on, or already in the
// recordset and not yet saved. Either one keeps the window from closing.
bool frmSeekLC::RigaInModifica() const {
  const db::Recordset* rs = righe();
  return GridListP->DataChanged() || (rs && rs->EditMode() != db::adEditNone);
}

// ---- First activation, rows ---------------------------------------------------------

void frmSeekLC::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // An empty Tag marks the first showing. It takes the window title, which VisSeekLC sets
  // beforehand, so the set-up below is not repeated on later shows.
  if (!Tag.isEmpty()) return;
  Tag = windowTitle();
  DizionForm(0, objectName(), this, QString());
  InsTextTTT(MaskEdBox2->toolTip(), MaskEdBox1);
  QString none;
  GestNumDecD(GridListP, none);
  if (CnfNoSconti)
    for (int i : {7, 8}) GridListP->Column(i).Visible = false;
  // With CnfNoFatMlt at 1 or 6 only column 9 appears; any other positive value, such as 2, shows
  // columns 9, 10 and 11.
  if (CnfNoFatMlt > 0) {
    GridListP->Column(9).Visible = true;
    if (CnfNoFatMlt != 1 && CnfNoFatMlt != 6)
      for (int i : {10, 11}) GridListP->Column(i).Visible = true;
  }
  GridListP->ReBind();
  VisDati();
}

// Fits the columns to the current row: a nonzero RICARSCON shows column 5, and columns 7 and 8 too
// unless CnfNoSconti hides them for good.
void frmSeekLC::VisDati() {
  db::Recordset* rs = righe();
  if (!suRiga(rs)) return;
  const bool sconti = rs->Value(QStringLiteral("RICARSCON")).toInt() != 0;
  // Column 5 doubles as the memory of the present layout. When it already agrees with the row, the
  // grid is not bound again, which spares a ReBind on most moves between rows of the same kind.
  if (GridListP->Column(5).Visible == sconti) return;
  GridListP->Column(5).Visible = sconti;
  if (!CnfNoSconti)
    for (int i : {7, 8}) GridListP->Column(i).Visible = sconti;
  GridListP->Column(6).Caption = DizionMsg(sconti ? 1115 : 1117);
  GridListP->ReBind();
}

void frmSeekLC::requery() {
  ErrSection s(QStringLiteral("Sect. Requery()"));
  s.run([&] {
    // Runs the present source again, so the conditions set by the last search stay in force.
    DatListP_->Refresh();
    return 0;
  });
}

// Builds the list's query from the two boxes and the article. The code box counts only in mode 1,
// where the list is not limited to one article.
void frmSeekLC::ElabMask12() {
  ErrSection s(QStringLiteral("Sect. ElabMask12()"));
  s.run([&] {
    const QString cliente = MaskEdBox1->ClipText().trimmed();
    const QString codice = Modo == 1 ? MaskEdBox2->ClipText().trimmed() : QString();
    const long numero = articolo();
    const bool nessuna = numero == 0 && cliente.isEmpty() && codice.isEmpty();
    // With both settings on and no condition given, an empty list is asked for instead of every
    // row.
    const bool vuota = CnfFastExe && CnfQrySel && nessuna;
    // Mode 0 without an article passes -1, not 0, because 0 is what mode 1 passes for a list not
    // tied to an article.
    const CondizioneSql elenco = SqlListini(Modo == 0 ? (numero > 0 ? numero : -1) : 0, cliente, codice, vuota);
    // A list that is already empty need not be asked for again.
    if (vuota) {
      db::Recordset* rs = righe();
      if (rs && rs->RecordCount() == 0) return 0;
    }
    DatListP_->SetRecordSource(elenco.sql, elenco.params);
    DatListP_->Refresh();
    return 0;
  });
}

// ---- Cells -------------------------------------------------------------------------

bool frmSeekLC::verificaCella(int col, const QString& text, QVariant& value) {
  // Returning false refuses the cell; on true, `value` holds what is to be stored. Columns 3 and 4
  // are dates read by DataListino, 5 to 12 are numbers, and the others take the text as typed.
  if (!suRiga(righe())) return false;
  if (col == 3 || col == 4) {
    QString d;
    if (!DataListino(ContestoDaGlobali(), text, d)) {
      MsgBox(DizionMsg(222), vbInformation, kMorvo);
      return false;
    }
    value = d;
    return true;
  }
  if (colonnaNumero(col)) {
    QString t = text.trimmed();
    double v = 0;
    // Empty text skips the reading and leaves 0. If ReadNumber does not accept "12.5" as typed, it
    // is tried once more as "12,5".
    if (!t.isEmpty() && !ReadNumber(t, v)) {
      // A point typed for the decimal comma.
      QString c = t;
      c.replace(QLatin1Char('.'), QLatin1Char(','));
      if (!ReadNumber(c, v)) return false;  // a mismatch cancels without a message
    }
    // Column 6 is the one number column that may be negative.
    if (v < 0 && col != 6) {
      MsgBox(DizionMsg(223), vbInformation, kMorvo);
      return false;
    }
    value = v;
    return true;
  }
  value = text;
  return true;
}

// Runs after a cell has been updated. The first group turns null as well as 0 into a stored 0; a
// factor becomes 1 only when it holds 0, and a null factor stays null.
void frmSeekLC::normalizza() {
  db::Recordset* rs = righe();
  if (!suRiga(rs)) return;
  for (const char* c : {"LISTINO", "SCONTO", "SCONTO1", "SCONTO2", "QUANTITA"}) {
    const QVariant v = rs->Value(QLatin1String(c));
    if (v.isNull() || v.toDouble() == 0) rs->SetValue(QLatin1String(c), 0);
  }
  for (const char* c : {"FATMLT1", "FATMLT2", "FATMLT3"}) {
    const QVariant v = rs->Value(QLatin1String(c));
    if (!v.isNull() && v.toDouble() == 0) rs->SetValue(QLatin1String(c), 1);
  }
}

void frmSeekLC::Bottone(int col) {
  db::Recordset* rs = righe();
  if (!Modificabile || !suRiga(rs)) return;
  ErrSection s(QStringLiteral("Sect. GridListP_ButtonClick()"));
  s.run([&] {
    // The actions below work on the current row, so an edit still open must be settled first; any
    // answer but 0 stops here and leaves the row alone.
    if (VerifGridEdt(DatListP_, GridListP) != 0) return -1;
    if (col == 13) {
      QString field = QStringLiteral("CODICE_CAT");
      ElabCampoMovv(4, this, field);
    } else if (col == 14 || col == 15) {
      QString purpose = col == 14 ? QStringLiteral("Varianti dei Listini") : QStringLiteral("Varianti dei Listini 2");
      QString extra;
      SeekXXXRs(purpose, this, *rs, extra, {});
    } else if (col == 17) {
      int mode = 1;
      // Works as a switch: any nonzero SIMUL becomes 0, and 0 becomes 1.
      AggRecAdo(mode, *rs, QStringLiteral("SIMUL"), rs->Value(QStringLiteral("SIMUL")).toInt() != 0 ? 0 : 1);
    }
    return 0;
  });
  // Stands outside the section, so the focus also returns to the grid when the action stopped
  // early.
  GridListP->setFocus();
}

// ---- Tools --------------------------------------------------------------------------

void frmSeekLC::lavora(Tool* tool, const std::function<void()>& fn) {
  // The work may open dialogs that run their own event loop, and the window or the tool may be
  // gone on return; the QPointers show that. Disabling the tool and the grid meanwhile keeps a
  // second click from starting the work again inside the first.
  QPointer<frmSeekLC> self(this);
  QPointer<Tool> t(tool);
  tool->SetEnabled(false);
  GridListP->setEnabled(false);
  fn();
  if (!self) return;
  if (t) t->SetEnabled(true);
  GridListP->setEnabled(true);
}

void frmSeekLC::ActiveBar21_ToolClick(Tool* tool) {
  // The same table supplies the names, icons and actions; an entry without an action is passed
  // over.
  for (const StrumentoListini& s : Strumenti())
    if (s.azione && tool->Name() == QString::fromUtf8(s.nome)) {
      if (!tool->Enabled()) return;
      // These two run without lavora. In mode 1 Gruppi has no work to do when clicked: Esegg reads
      // its checked state later.
      if (tool->Name() == QLatin1String("Uscita") || (tool->Name() == QLatin1String("Gruppi") && Modo == 1)) {
        s.azione(*this);
        return;
      }
      lavora(tool, [&] { s.azione(*this); });
      return;
    }
}

void frmSeekLC::Clienti() {
  // In mode 1 this tool is the import; only in mode 0 does it choose a customer, and then it needs
  // an editable window and a current article.
  if (Modo == 1) {
    Esegg();
    return;
  }
  if (!Modificabile || !suRiga(DatArt_->Recordset().get())) return;
  if (VerifGridEdt(DatListP_, GridListP) != 0) return;
  ScegliCliente();
}

void frmSeekLC::Gruppi() {
  // In the general use the tool is the check "Articles" of the import.
  if (Modo == 1) return;
  db::Recordset* rs = righe();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (VerifGridEdt(DatListP_, GridListP) != 0) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick() - Gruppi"));
  s.run([&] {
    QString purpose = QStringLiteral("Gruppi (Articoli)");
    QString extra;
    SeekXXXRs(purpose, this, *rs, extra, {});
    return 0;
  });
}

// Deletes the current row, or works on the whole list when "All" is checked. The whole list asks a
// second question and needs no current row.
void frmSeekLC::EliminaListino() {
  db::Recordset* rs = righe();
  const bool tutti = Strumento(QStringLiteral("All"))->Checked();
  if (!tutti && !suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (VerifGridEdt(DatListP_, GridListP) != 0) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (tutti && MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. EliminaListino()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = Catalogo::Articoli().connessione();
    if (!tutti) {
      EliminaRigaListino(*cn, rs->Value(QStringLiteral("SQZ")).toLongLong());
      return 0;
    }
    // The rows listed, whatever the grid shows of them; the deletion keeps the open-ended ones.
    QList<qlonglong> sqz;
    // The loop below walks the whole recordset, so the place is noted first and restored
    // afterwards. It stays null when there was no current row.
    const QVariant pos = rs && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof() ? rs->Bookmark() : QVariant();
    if (rs)
      for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) sqz.append(rs->Value(QStringLiteral("SQZ")).toLongLong());
    if (rs && !pos.isNull()) rs->SetBookmark(pos);
    // The numbers were all gathered beforehand, so the walk is over before any row is deleted.
    EliminaListiniScaduti(*cn, sqz);
    return 0;
  });
  // Outside the section, so the list is read again even after a failed deletion. The closing
  // message needs success and comes only for the whole list.
  requery();
  if (r == 0 && tutti) MsgBox(DizionMsg(43), vbInformation, kMorvo);
}

void frmSeekLC::Stampa() {
  // The report is fed from the list's own DataControl, so an open edit is settled before printing.
  if (VerifGridEdt(DatListP_, GridListP) != 0) return;
  SvuotaRichiesta();
  QString selection;
  int mode = 0;
  StampRpt(-1, mode, 0, PathStampe + QStringLiteral("ListiniSpec.rpt"), FonteStampa::Da(DatListP_), StmpTab, StmpFrm,
           selection, StmpOrd, StmpPar);
}

// ---- The import ---------------------------------------------------------------------

void frmSeekLC::Esegg() {
  // All the choices are made before any file is opened. Replacing asks two more questions, and a
  // no to either gives up the whole import rather than going on without replacing.
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  OpzioniImport o;
  o.sostituisci = MsgBox(DizionMsg(576), vbYesNo | vbQuestion, kMorvo) == vbYes;
  if (o.sostituisci) {
    if (MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
    if (MsgBox(DizionMsg(504), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  }
  o.dataPerTutti = MsgBox(DizionMsg(1555) + QStringLiteral("?"), vbYesNo | vbQuestion, kMorvo) == vbYes;
  o.creaArticoli = Strumento(QStringLiteral("Gruppi"))->Checked();

  const QString trail = QStringLiteral("Sect. Esegg() - ");
  ErrSection s(trail + QStringLiteral("Opening db(s) ..."));
  // These results outlive the section because the messages come after it. A `scritte` still at -1
  // means the writing did not complete; 0 or more leads to the new reading of the list and the
  // final message.
  int scritte = -1;
  RifiutoImport rifiuto;
  int messaggio = 0;
  QString campoIgnoto;
  bool fermato = false;
  s.run([&] {
    SetMousePointer(vbHourglass);
    const ContestoDitta ditta = ContestoDaGlobali();
    auto ximp = Catalogo::XImpostaz().connessione();
    auto art = std::make_shared<db::Connection>();
    // The import opens a connection of its own, and the same one serves the definition, the
    // reading of the file and the writing.
    art->open(Catalogo::Articoli().info());
    DefinizioneImport def;
    messaggio = LeggiDefinizione(*ximp, *art, def, campoIgnoto);
    if (messaggio) return 0;
    s.step(trail + QStringLiteral("Opening file ascii ... [") + def.path + QStringLiteral("]"));
    bool letto = false;
    s.step(trail + QStringLiteral("Reading records ..."));
    QVector<RigaListino> righeFile;
    // Reading can stop to ask a question, so the normal pointer is shown; the hourglass comes back
    // for the writing.
    SetMousePointer(vbDefault);
    bool ok = false;
    {
      // The inner block ends the progress display before anything is written or reported.
      AvanzamentoFile avanzamento(this);
      ok = LeggiFileListino(
          sys::LocalPath(def.path), ditta, def, *art, o.creaArticoli, VrfFormato,
          [](int n) { return MsgBox(DizionMsg(514) + QString::number(n), vbYesNo | vbQuestion, kMorvo) == vbYes; },
          avanzamento.funzione(), righeFile, rifiuto, fermato, &letto);
    }
    // `letto` separates a file that could not be read, reported by message 581, from one that was
    // read and then refused or stopped.
    if (!letto) {
      messaggio = 581;
      return 0;
    }
    // The rows are only collected up to here, so a refused or interrupted file writes nothing.
    if (!ok || fermato) return 0;
    SetMousePointer(vbHourglass);
    scritte = ScriviImport(art, ditta, righeFile, o, def.colonne);
    return 0;
  });
  SetMousePointer(vbDefault);
  // At most one message appears: a message number comes before a refused line, and only 9993
  // carries the name of the unknown field.
  if (messaggio == 9993)
    MsgBox(DizionMsg(9993).arg(campoIgnoto), vbExclamation, kMorvo);
  else if (messaggio)
    MsgBox(DizionMsg(messaggio), vbInformation, kMorvo);
  else if (rifiuto.linea > 0)
    MsgBox(rifiuto.testo(ContestoDaGlobali()), vbExclamation, kMorvo);
  if (scritte < 0) return;
  requery();
  MsgBox(DizionMsg(43), vbInformation, kMorvo);
}

// ---- Keys, closing -------------------------------------------------------------------

bool frmSeekLC::eventFilter(QObject* o, QEvent* e) {
  // On entry a box is emptied unless CnfQrySel or CnfRicTab is on. On leaving, a filled box starts
  // the search; with CnfRicTab an empty one does too, so that clearing a condition takes effect.
  if ((o == MaskEdBox1 || o == MaskEdBox2) && (e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn)) {
    auto* b = static_cast<MaskEdBox*>(o);
    if (e->type() == QEvent::FocusIn) {
      if (!CnfQrySel && !CnfRicTab) b->clear();
    } else if (!b->ClipText().trimmed().isEmpty() || CnfRicTab) {
      ElabMask12();
    }
    return false;
  }
  if (o == GridListP && e->type() == QEvent::FocusOut) {
    // The check waits for the event loop because the focus may be on its way back to the grid, in
    // which case the edit goes on. The QPointer covers a window closed in the meantime.
    QMetaObject::invokeMethod(
        this, [self = QPointer<frmSeekLC>(this)] {
          if (self && !self->GridListP->hasFocus()) VerifGridEdt(self->DatListP_, self->GridListP);
        },
        Qt::QueuedConnection);
  }
  if (o == GridListP && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    if (RigaInModifica()) return false;  // the grid cancels the cell
    // With no edit open, Esc moves from the grid to the toolbar and is used up there, so a further
    // Esc is needed to close the window.
    if (auto* bar = findChild<QToolBar*>()) bar->setFocus();
    return true;
  }
  return false;
}

void frmSeekLC::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // While a row is being edited, Esc is swallowed and the window stays.
    if (!RigaInModifica()) reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmSeekLC::closeEvent(QCloseEvent* e) {
  // A row being edited keeps the window.
  if (RigaInModifica()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

// ---- The opener ----------------------------------------------------------------------

void VisSeekLC(int mode, frmSeekLC* frm, std::shared_ptr<db::Recordset> article, bool editable) {
  // The window is registered under this key while it is open and unloaded at the end, also when
  // opening fails, so the caller must not use it afterwards.
  const QString key = QStringLiteral("Duecento");
  QPointer<frmSeekLC> form(frm);
  try {
    SetMousePointer(vbHourglass);
    CollForm.Add(frm, key);
    frm->setWindowTitle(DizionMsg(1298));
    frm->Modo = mode;
    frm->Modificabile = mode == 1 || editable;
    long numero = 0;
    if (mode == 0) {
      frm->DatArt_->SetRecordset(article);
      // A missing row and a number of 0 both become -1, because 0 would ask for a list not tied to
      // an article.
      numero = suRiga(article.get()) ? article->Value(QStringLiteral("NUMERO")).toLongLong() : -1;
      if (numero == 0) numero = -1;
    }
    const CondizioneSql elenco = SqlListini(numero, QString(), QString(), mode == 1 && CnfFastExe && CnfQrySel);
    QString path = Catalogo::Articoli().percorso(), source = elenco.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // The window is shown only when the list opened without error and the window still exists.
    if (ApriDBAdo(frm, frm->DatListP_, path, source, cn, rs, elenco.params) == 0 && form) {
      if (mode == 0) {
        frm->GridListP->AllowUpdate = editable;
        // A read-only opening locks the cells, the buttons in them and the four tools that change
        // rows; searching and printing remain.
        frm->Celle->BottoniAttivi = editable;
        for (const char* t : {"Clienti", "Elimina Listino", "Gruppi", "All"}) frm->Strumento(QLatin1String(t))->SetEnabled(editable);
      } else {
        frm->GridListP->AllowUpdate = true;
        frm->GridListP->Column(0).Visible = true;
        frm->GridListP->ReBind();
        frm->MaskEdBox2->show();
        // 9000 twips make 600 pixels.
        frm->resize(frm->width(), 9000 / 15);
        Tool* clienti = frm->Strumento(QStringLiteral("Clienti"));
        // In mode 1 two tools change their role: Clienti starts the import, and Gruppi becomes a
        // check, on at first, that Esegg reads as creaArticoli.
        clienti->SetCaption(QStringLiteral(" Import ... "));
        const QString m = DizionMsg(434);
        const int bang = m.indexOf(QLatin1Char('!'));
        // Keeps the message up to its first "!", then skips four characters: "Done!----Next"
        // becomes "Done! Next". Without a "!" the whole message is used.
        clienti->SetToolTipText(bang < 0 ? m : m.left(bang + 1) + QLatin1Char(' ') + m.mid(bang + 5));
        QStringList l{QStringLiteral("Clienti,Download")};
        int set = 2;
        if (Zero()) ActBarIco(*frm->ActiveBar21, QString(), l, set);
        Tool* gruppi = frm->Strumento(QStringLiteral("Gruppi"));
        gruppi->SetCaption(QStringLiteral("Articles"));
        gruppi->SetChecked(true);
        gruppi->SetToolTipText(DizionMsg(1089));
      }
      SetMousePointer(vbDefault);
      ShowModal(frm);
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  if (form) {
    // Removed only if the key still belongs to this window, so another one registered under it in
    // the meantime stays.
    if (CollForm.Find(key) == form) CollForm.Remove(key);
    UnloadForm(form);
  }
}

void RegistraListiniCliente() {
  Principale::RegistraAzione(QStringLiteral("Listini Personalizzati"), [](Principale* main, Tool*, const QString&) {
    if (!ArtDiritto(2)) return -1;
    // Mode 1 needs no article, hence the null record; VisSeekLC also unloads the window made here.
    VisSeekLC(1, new frmSeekLC(main), nullptr, true);
    // The window is modal: the command stays usable once it has closed.
    return -1;
  });
}
