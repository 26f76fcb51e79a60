// The behaviour of the work sheets' window: the searches, the tools, the card and its
// phases.
#include "engineering/windows/frmPrdFasi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>

#include "articles/windows/frmSeekImg.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "engineering/engine/MdSchede.h"
#include "engineering/engine/MdStdImpProd.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"
#include "stock/windows/VisScarica.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Key under which NuovaFase registers this window in CollForm, where the picker looks for it. The
// constructor passes the same text to the base class; change them together.
const QString kChiave = QStringLiteral("Quattrocuno");
}  // namespace

frmPrdFasi::frmPrdFasi(QWidget* parent) : ElencoIngegneria(parent, QStringLiteral("Quattrocuno"), {{"Morvo", "Schede di Lavoro"}}) {
  // Comes first because the lines after it use the controls and bars of the form.
  form();
  Azioni({{"Crea", [this] { ElabNuovo(); }},
          {"Cancella", [this] { ElabCanc(); }},
          {"Scarica", [this] { ElabScarica(); }},
          {"Stampa", [this] { ElabStmp(); }},
          {"Immagine", [this] { ElabImmagine(); }},
          {"Uscita", [this] { Esci(); }}});
  MaskEdBox8->installEventFilter(this);
  MaskEdBox9->installEventFilter(this);
  // Searches while the user types; textEdited is not sent when code changes the text. With
  // CnfRicTab set this does nothing and the search waits until the box is left, in eventFilter.
  // Both act only on the first tab.
  connect(MaskEdBox9, &QLineEdit::textEdited, this, [this] {
    if (CnfRicTab || SSTab1->currentIndex() != 0) return;
    CercaInElenco(DatFas, MaskEdBox9, Catalogo::Articoli(), QStringLiteral("CODICE"),
                  [](db::Connection& cn, const QString& t) { return PrimaScheda(cn, t); });
  });
  connect(ActiveBar22, &ActiveBar::ToolClick, this, [this](Tool* t) { toolFasi(t); });
  connect(ActiveBar22, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Num. Cent.")) LivelloFase(t->ListIndex());
  });
  // Whether a phase can be edited depends on the current row, so each completed move checks it
  // again.
  connect(DatFass, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatFass, reason);
    abilitaFasi();
  });
  connect(DatFass, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
  // Quantities and the order are numbers, kept as the numbers they read; anything
  // else leaves the cell as it was.
  GridFass->BeforeColUpdate = [this](int col, QVariant& v) {
    const QString field = GridFass->Columns().value(col).DataField;
    double d = 0;
    // Returning false refuses the new value. Text that is no number and negative numbers stop
    // here, for whichever column is edited.
    if (!ReadNumber(v.toString(), d) || d < 0) return false;
    if (field == QLatin1String("ORD")) {
      // The order must be whole and fit an int: 10 passes, 10.5 fails because its whole part is
      // 10, and 3000000000 fails on the upper limit, before the cast to int could overflow.
      if (d != double(qint64(d)) || d > 2147483647.0) return false;
      v = int(d);
    } else {
      v = d;
    }
    return true;
  };
  // Each changed cell is followed by a save of its row, without waiting for the row to be left.
  connect(GridFass, &DataGrid::AfterColUpdate, this, [this](int) { VerifGridEdt(DatFass, GridFass); });
  GridFass->installEventFilter(this);
  // The window starts on the list: the list's tools on, those of the phases off.
  Strumenti(false);
  abilitaFasi();
}

// ---- Tools -------------------------------------------------------------------------------

int frmPrdFasi::ElabNuovo() {
  if (!Strumento("Crea")->Enabled() || SchedaAperta()) return -1;
  const QString date = DataLav;
  // The new key is found and the sheet made inside NuovoSuChiave; only when that gives 0 does the
  // focus go to the first box.
  if (NuovoSuChiave([&](db::Connection& cn) { return NuovaScheda(cn, date); }) != 0) return -1;
  MaskEdBox1->setFocus();
  return 0;
}

bool frmPrdFasi::CancellaNuovo() {
  // A rifiuto of 0 means the sheet was deleted; any other value is passed on as a failure.
  return CancellaNuovoCon([](db::Connection& cn, const QVariant& key) { return CancellaScheda(cn, key).rifiuto == 0; });
}

// Asks twice whether the sheet may go: RifiutoScheda before the question, so the user is not asked
// in vain, and CancellaScheda at the deletion itself, because the data may have changed while the
// question was open. Gives 0 only when the sheet was deleted.
int frmPrdFasi::ElabCanc() {
  Tool* t = Strumento("Cancella");
  if (!t->Enabled() || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  const QVariant key = DatFas->Recordset()->Value(QStringLiteral("CODICE"));
  ErrSection s(QStringLiteral("Sect. ElabCanc()"));
  EsitoCancScheda out;
  if (s.run([&] {
        out = RifiutoScheda(*Catalogo::Articoli().connessione(), key);
        return 0;
      }) != 0)
    return -1;
  // Tells which bill stands in the way and gives the -1 that both refusals return.
  const auto named = [&](const EsitoCancScheda& o) {
    MsgBox(DizionMsg(465) + QStringLiteral(" '") + o.distinta + QStringLiteral("'!"), vbInformation, kMorvo);
    return -1;
  };
  if (out.rifiuto != 0) return named(out);
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // Tool and grid are off during the deletion, so neither a second click nor a change of row can
  // come in between. Both are switched on again before any of the results is looked at.
  t->SetEnabled(false);
  GridFas->setEnabled(false);
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The sheet and its phases, all or nothing.
    out = CancellaScheda(*Catalogo::Articoli().connessione(), key);
    // A refusal is not an error, so the section ends with 0 and the message is shown afterwards,
    // with the grid enabled again.
    if (out.rifiuto != 0) return 0;
    DopoCancellazione();
    return 0;
  });
  GridFas->setEnabled(true);
  t->SetEnabled(true);
  if (r != 0) return -1;
  if (out.rifiuto != 0) return named(out);
  return 0;
}

void frmPrdFasi::ElabScarica() {
  if (SchedaAperta() || !Strumento("Scarica")->Enabled()) return;
  QString text;
  ElabScarr(401, text, DatFas);
}

void frmPrdFasi::ElabStmp() { StampaElenco(QStringLiteral("SchedeLav.rpt")); }

void frmPrdFasi::ElabImmagine() {
  const auto& rs = DatFas->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return;
  if (!RigaScelta()) return;
  ErrSection s(QStringLiteral("Sect. ElabImmagine()"));
  s.run([&] {
    // Values typed into the bound boxes go to the record first, before the image window gets the
    // same recordset.
    DatFas->CommitBound();
    auto* f = new frmSeekImg(this);
    SeekImg(f, rs, 0, SchedaAperta());
    return 0;
  });
  setFocus();
}

// ---- The phases -----------------------------------------------------------------------------

void frmPrdFasi::toolFasi(Tool* tool) {
  // The tools of this bar act on the phases of an open card; on the list they do nothing. The
  // level combo does not come through here: it has its own signal and goes to LivelloFase.
  if (!SchedaAperta()) return;
  const QString name = tool->Name();
  if (name == QLatin1String("Work Center"))
    NuovaFase();
  else if (name == QLatin1String("Delete"))
    CancellaFase();
  else if (name == QLatin1String("Note"))
    NoteScheda();
}

void frmPrdFasi::NuovaFase() {
  // A pending row that cannot be saved stops the addition, and the picker is not opened.
  if (VerifGridEdt(DatFass, GridFass) != 0) return;
  // The picker adds the phase to DatFass of the window registered as "Quattrocuno".
  if (CollForm.Find(kChiave) != this) {
    // The key may be held by another window; that entry has to go first, or the phase would be
    // added there instead of here.
    if (CollForm.Contains(kChiave)) CollForm.Remove(kChiave);
    CollForm.Add(this, kChiave);
  }
  QString title = QStringLiteral("Centri di Lavoro");
  SeekXXX(title, this);
  const auto& rs = DatFass->Recordset();
  // The picker's result is not tested: the move to the last phase happens also when nothing was
  // chosen. An empty recordset is left alone.
  if (rs && rs->IsOpen() && rs->RecordCount() > 0) rs->MoveLast();
  abilitaFasi();
}

void frmPrdFasi::LivelloFase(int indice) {
  Tool* levels = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Num. Cent."));
  // The pending row is saved last in this test, so only when a level was chosen and a phase
  // exists. An index of -1 falls through to the reset below.
  if (indice >= 0 && fasePresente() && VerifGridEdt(DatFass, GridFass) == 0) {
    Errore err;
    if (ElabLavCentro(*Catalogo::Articoli().connessione(), indice, *DatFass->Recordset(), err) != 0) VisErrore(err);
    GridFass->viewport()->update();
    DoEvents();
  }
  // Back to no choice: the next pick of the same level is seen again.
  QSignalBlocker quiet(ActiveBar22);
  // The signals are blocked because setting the index would send ComboSelChange and call this
  // method again.
  levels->SetListIndex(-1);
}

// Deletes the current phase after a confirmation; -1 when there is none or the user says no,
// otherwise the section's result.
int frmPrdFasi::CancellaFase() {
  if (!fasePresente()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  Tool* t = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Delete"));
  t->SetEnabled(false);
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  // The leading :: inside calls the engine's free function of the same name; without it the
  // compiler would find only this method, which takes no arguments.
  const int r = s.run([&] {
    ::CancellaFase(*Catalogo::Articoli().connessione(), DatFass->Recordset()->Value(QStringLiteral("SQZ")));
    // Reads the phases again so that the deleted one disappears, then goes to the last one left,
    // if there is one.
    DatFass->Refresh();
    if (DatFass->Recordset()->RecordCount() > 0) DatFass->Recordset()->MoveLast();
    if (GridFass->isEnabled()) GridFass->setFocus();
    return 0;
  });
  t->SetEnabled(true);
  // After the last phase is deleted this turns off the grid and the level combo.
  abilitaFasi();
  return r;
}

void frmPrdFasi::NoteScheda() {
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  s.run([&] {
    // Boxes still being edited are written to the record before the notes are opened on it.
    DatFas->CommitBound();
    DocNote(1, *DatFas->Recordset(), true);
    return 0;
  });
}

bool frmPrdFasi::fasePresente() const {
  const auto& rs = DatFass->Recordset();
  // The tests run from left to right, so the recordset is not touched when null or closed. Rows
  // alone are not enough: there must be a current one and the control's Tag must not be 0.
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof() && DatFass->Tag().toInt() != 0;
}

void frmPrdFasi::abilitaFasi() {
  // Grid and level combo need both an open card and a phase. The methods that change either of the
  // two end by calling this.
  const bool on = SchedaAperta() && fasePresente();
  ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Num. Cent."))->SetEnabled(on);
  GridFass->setEnabled(on);
}

// ---- The card ------------------------------------------------------------------------------------

void frmPrdFasi::Strumenti(bool scheda) {
  // The two groups are opposites: with scheda true, the list's three tools go off and the three of
  // the phases come on.
  for (const char* t : {"Crea", "Cancella", "Scarica"}) Strumento(t)->SetEnabled(!scheda);
  Band* phases = ActiveBar22->Bands(QStringLiteral("Principale"));
  for (const char* t : {"Work Center", "Delete", "Note"}) phases->Tools(QString::fromLatin1(t))->SetEnabled(scheda);
  abilitaFasi();
}

// Loads into DatFass the phases of the sheet whose key scheda_ holds; the grid is switched on or
// off afterwards, when the rows are known.
void frmPrdFasi::SchedaMostrata(bool nuovo) {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    DidascaliaScheda(nuovo);
    const CondizioneSql q = FasiScheda(scheda_.Chiave());
    QString sql = q.sql, none;
    QueryDB2(DatFass, QString(), sql, none, q.params);
    return 0;
  });
  abilitaFasi();
}

void frmPrdFasi::SchedaLasciata() {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    DidascaliaScheda(false);
    // Saves the row still being edited. It must come before the query, which replaces the
    // recordset the edit belongs to.
    VerifGridEdt(DatFass, GridFass);
    // The same query with key 0 takes DatFass off the phases of the sheet just left.
    const CondizioneSql q = FasiScheda(QVariant(0));
    QString sql = q.sql, none;
    QueryDB2(DatFass, QString(), sql, none, q.params);
    return 0;
  });
  abilitaFasi();
}

bool frmPrdFasi::Lascia(QWidget* w) {
  // Without an open card or a record there is nothing to check or store, and the focus may move
  // on.
  if (!SchedaAperta() || !DatFas->Recordset() || DatFas->Recordset()->RecordCount() == 0) return true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  bool kept = true;
  s.run([&] {
    if (w == MaskEdBox2 || w == MaskEdBox3) {
      if (!NumeroNonNegativo(static_cast<MaskEdBox*>(w))) {
        kept = false;
        return 0;
      }
    } else if (w == MaskEdBox4 || w == MaskEdBox6 || (w == MaskEdBox5 && !MaskEdBox5->ClipText().trimmed().isEmpty())) {
      // MaskEdBox5 may stay empty, since an empty one does not come here; MaskEdBox4 and
      // MaskEdBox6 are checked even then.
      if (!VrfData(*static_cast<MaskEdBox*>(w), false, 0, 0)) {
        kept = false;
        return 0;
      }
    }
    // Storing is left to the base class and is reached only by a value that passed: the refusals
    // above return first.
    ElencoScheda::Lascia(w);
    return 0;
  });
  return kept;
}

// ---- Events --------------------------------------------------------------------------------------

bool frmPrdFasi::eventFilter(QObject* o, QEvent* e) {
  if (o == MaskEdBox8) {
    // The code box starts empty; left with a number, the list goes to that sheet.
    if (e->type() == QEvent::FocusIn) {
      // Clearing the box is not typing; the blocker keeps anything that listens to it from
      // reacting.
      QSignalBlocker quiet(MaskEdBox8);
      MaskEdBox8->clear();
    } else if (e->type() == QEvent::FocusOut && SSTab1->currentIndex() == 0) {
      const QString typed = MaskEdBox8->ClipText().trimmed();
      bool ok = false;
      const qlonglong n = typed.toLongLong(&ok);
      // Only a whole number starts the search: "12" goes to sheet 12, while an empty box leaves ok
      // false and gives neither search nor message. The message appears when no such sheet is
      // found in the list.
      if (ok && DatFas->Recordset() && !VaiA(*DatFas->Recordset(), QStringLiteral("CODICE"), n))
        MsgBox(DizionMsg(224), vbInformation, kMorvo);
    }
    // False lets the box handle its own focus event; with true Qt would drop the event before the
    // box sees it.
    return false;
  }
  // The other half of the search connected in the constructor: with CnfRicTab set it runs once,
  // when the box is left.
  if (o == MaskEdBox9 && e->type() == QEvent::FocusOut && CnfRicTab && SSTab1->currentIndex() == 0) {
    CercaInElenco(DatFas, MaskEdBox9, Catalogo::Articoli(), QStringLiteral("CODICE"),
                  [](db::Connection& cn, const QString& t) { return PrimaScheda(cn, t); });
    return false;
  }
  // The row is saved when the focus leaves the grid, not when it goes to the grid's own cell editor.
  if (o == GridFass && e->type() == QEvent::FocusOut) {
    QWidget* now = QApplication::focusWidget();
    // No focus widget at all, as when the user switches to another application, also counts as
    // leaving the grid.
    if (!now || !GridFass->isAncestorOf(now)) VerifGridEdt(DatFass, GridFass);
  }
  if (o == GridFass->viewport() || o == GridFass) {
    // True means the click was used up here, and the grid does not get it.
    if (ClicMaiuscolo(e, DatFass)) return true;
  }
  return ElencoScheda::eventFilter(o, e);
}

