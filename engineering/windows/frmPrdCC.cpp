// The behaviour of the work centres' window: the searches, the tools, the card with
// its labour types and accounts, the customer rows and the leaving warning.
#include "engineering/windows/frmPrdCC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>

#include "articles/windows/frmSeekImg.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "engineering/engine/MdCentri.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "parties/engine/MdElenchi.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Must stay equal to the key the constructor passes to its base class: CodiceCliente looks this
// window up in CollForm under it.
const QString kChiave = QStringLiteral("Quattroccin");
}  // namespace

frmPrdCC::frmPrdCC(QWidget* parent) : ElencoIngegneria(parent, QStringLiteral("Quattroccin"), {{"Morvo", "Centri di Lavoro"}}) {
  // Creates every widget and data control used below, so it has to come before the connections and
  // filters.
  form();
  // Each action is tied to its tool by name, so these texts must match the names given to
  // ActiveBarPrc in form().
  Azioni({{"Crea", [this] { ElabNuovo(); }},
          {"Cancella", [this] { ElabCanc(); }},
          {"Stampa", [this] { ElabStmp(); }},
          {"Immagine", [this] { ElabImmagine(); }},
          {"Note", [this] { ElabNote(); }},
          {"Uscita", [this] { Esci(); }}});
  for (MaskEdBox* s : {MaskEdBox8, MaskEdBox9}) {
    s->installEventFilter(this);
    connect(s, &QLineEdit::textEdited, this, [this, s] {
      // With CnfRicTab set, typing does not search; eventFilter does it when the box loses the
      // focus. Page 0 is the list.
      if (CnfRicTab || SSTab1->currentIndex() != 0) return;
      // The description is searched only while no code is typed.
      if (s == MaskEdBox9 && !MaskEdBox8->text().trimmed().isEmpty()) return;
      muovi([&] {
        CercaInElenco(DatCC, s, Catalogo::Articoli(), QStringLiteral("CODICE"), [s, this](db::Connection& cn, const QString& t) {
          return PrimoCentro(cn, s == MaskEdBox8, t);
        });
      });
    });
  }
  connect(DatCC, &DataControl::MoveComplete, this, [this](int reason) { dopoMovimento(reason); });
  connect(VScroll2, &QScrollBar::valueChanged, this, [this](int v) { ElabVScroll2(v); });
  connect(ActiveBar22, &ActiveBar::ToolClick, this, [this](Tool* t) { toolRighe(t); });
  connect(DatMov, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatMov, reason); });
  connect(DatMov, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
  // A percentage is a number, kept as the number it reads; a note keeps 20 characters.
  GridMov->BeforeColUpdate = [this](int col, QVariant& v) {
    const QString field = GridMov->Columns().value(col).DataField;
    // The customer is chosen with the cell's button, not typed.
    if (field == QLatin1String("CODICE_CF")) return false;
    if (field == QLatin1String("SCON_RICAR")) {
      double d = 0;
      // Text that does not read as a number is refused here, before it can reach SCON_RICAR.
      if (!ReadNumber(v.toString(), d)) return false;
      v = d;
    } else if (field == QLatin1String("NOTE")) {
      v = v.toString().left(kNotaRigaCliente);
    }
    return true;
  };
  connect(GridMov, &DataGrid::AfterColUpdate, this, [this](int) { VerifGridEdt(DatMov, GridMov); });
  GridMov->installEventFilter(this);
  // The window starts on the list, so the tools of the customer rows begin disabled.
  Strumenti(false);
}

// ---- Tools ---------------------------------------------------------------------------

int frmPrdCC::ElabNuovo() {
  // The method is public, so the state of the tool is checked here too and not left to the band
  // alone.
  if (!Strumento("Crea")->Enabled() || SchedaAperta()) return -1;
  // The star mutes dopoMovimento while the new row is added and the list moves to it; otherwise
  // the user would be warned about a row left by the program.
  GridCC->Tag = QStringLiteral("*");
  // The unit of code 0, in the user's language.
  QString none, noCode;
  int code = 0;
  const QString unit = ElabLingArt(160, none, noCode, code).trimmed();
  const int r = NuovoSuChiave([&](db::Connection& cn) { return NuovoCentro(cn, unit); });
  // The code is locked on the card, so typing starts at the description.
  if (r == 0) MaskEdBox1->setFocus();
  GridCC->Tag.clear();
  // Photographs again after the muted moves. If the card is now open this just empties lasciata_,
  // and no warning can come from the row left behind.
  fotografa();
  return r;
}

bool frmPrdCC::CancellaNuovo() {
  // Succeeds only when CancellaCentro reports no refusal, so a new centre that is already in use
  // counts as not deleted.
  return CancellaNuovoCon([](db::Connection& cn, const QVariant& key) { return CancellaCentro(cn, key).rifiuto == 0; });
}

// The use of the centre is checked twice: before the question, so that the user is not asked in
// vain, and again by CancellaCentro, since the centre may be taken while the question is open.
int frmPrdCC::ElabCanc() {
  if (!Strumento("Cancella")->Enabled() || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  // The key is copied out now because the row it comes from is gone after the deletion.
  const QVariant key = DatCC->Recordset()->Value(QStringLiteral("CODICE"));
  ErrSection s(QStringLiteral("Sect. ElabCanc()"));
  QVariant sheet;
  if (s.run([&] {
        sheet = SchedaDelCentro(*Catalogo::Articoli().connessione(), key);
        return 0;
      }) != 0)
    return -1;
  // Gives back -1 so that both refusals can show the message and leave the method in one
  // statement.
  const auto inUse = [&](const QVariant& code) {
    MsgBox(DizionMsg(466) + QLatin1Char(' ') + code.toString() + QLatin1Char('!'), vbInformation, kMorvo);
    return -1;
  };
  if (!sheet.isNull()) return inUse(sheet);
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  GridCC->Tag = QStringLiteral("*");
  EsitoCancCentro out;
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    out = CancellaCentro(*Catalogo::Articoli().connessione(), key);
    // A refusal is no error of the section: it returns 0 and is told through out, which is why out
    // is declared outside the lambda. DopoCancellazione is skipped, as the centre is still there.
    if (out.rifiuto != 0) return 0;
    DopoCancellazione();
    return 0;
  });
  GridCC->Tag.clear();
  fotografa();
  // The error is tested before the refusal: if the section failed, out may hold no real result.
  if (r != 0) return -1;
  // A phase given the centre meanwhile keeps it.
  if (out.rifiuto != 0) return inUse(out.scheda);
  return 0;
}

void frmPrdCC::ElabStmp() { StampaElenco(QStringLiteral("Centri.rpt")); }

void frmPrdCC::ElabImmagine() {
  if (!RigaScelta()) return;
  ErrSection s(QStringLiteral("Sect. ElabImmagine()"));
  s.run([&] {
    // Writes what is still only typed in the bound fields into the row, because the picture window
    // works on that same recordset.
    DatCC->CommitBound();
    auto* f = new frmSeekImg(this);
    SeekImg(f, DatCC->Recordset(), 0, SchedaAperta());
    return 0;
  });
}

void frmPrdCC::ElabNote() {
  if (!RigaScelta()) return;
  ErrSection s(QStringLiteral("Sect. ElabNote()"));
  s.run([&] {
    if (SchedaAperta()) {
      DatCC->CommitBound();
      DocNote(2, *DatCC->Recordset(), true);
      return 0;
    }
    // The list does not carry the long notes: the centre's row, to be read.
    const CondizioneSql q = RigaSola(QStringLiteral("tbCC"), QStringLiteral("CODICE"), DatCC->Recordset()->Value(QStringLiteral("CODICE")));
    db::Recordset row;
    row.OpenParams(q.sql, q.params, Catalogo::Articoli().info());
    // If the centre has been deleted in the meantime the query finds no row, and no notes window
    // opens.
    if (row.RecordCount() > 0) DocNote(2, row, false);
    return 0;
  });
}

// ---- The customer rows -----------------------------------------------------------------

void frmPrdCC::toolRighe(Tool* tool) {
  // The customer rows belong to the centre on the card; with the list showing there is no centre
  // to add them to.
  if (!SchedaAperta()) return;
  const QString name = tool->Name();
  if (name == QLatin1String("Crea"))
    NuovaRigaCliente();
  else if (name == QLatin1String("Cancella"))
    CancellaRigaCliente();
  else if (name == QLatin1String("Cod.Cli."))
    CodiceCliente();
}

int frmPrdCC::NuovaRigaCliente() {
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  return s.run([&] {
    // The row being edited is saved first; if that fails, no new row is made and the user stays on
    // the one to correct.
    if (VerifGridEdt(DatMov, GridMov) != 0) return -1;
    // The leading :: is needed: without it the name would mean this method itself and not the
    // engine's function. The SQZ it returns lets the list, once read again, stand on the new row.
    const QVariant sqz = ::NuovaRigaCliente(*Catalogo::Articoli().connessione(), scheda_.Chiave());
    RiapriSu(DatMov, QStringLiteral("SQZ"), sqz);
    GridMov->setFocus();
    return 0;
  });
}

int frmPrdCC::CancellaRigaCliente() {
  const auto& rs = DatMov->Recordset();
  // The null test comes first because the others go through the pointer. Without a current row
  // there is no SQZ to delete.
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  return s.run([&] {
    ::CancellaRigaCliente(*Catalogo::Articoli().connessione(), rs->Value(QStringLiteral("SQZ")));
    DatMov->Refresh();
    // After the reading the grid goes to its last row; with no rows left there is nowhere to move.
    if (DatMov->Recordset()->RecordCount() > 0) DatMov->Recordset()->MoveLast();
    return 0;
  });
}

void frmPrdCC::CodiceCliente() {
  const auto& rs = DatMov->Recordset();
  // The cell's button calls this method directly, without passing through toolRighe, so the open
  // card is checked here as well.
  if (!SchedaAperta() || !rs || !rs->IsOpen() || rs->Eof() || rs->Bof() || DatMov->Tag().toInt() == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // Pending edits are saved before the picker writes into the same row; if the row cannot be
  // saved, the picker does not open.
  if (VerifGridEdt(DatMov, GridMov) != 0) return;
  ErrSection s(QStringLiteral("Sect. GridMov_ButtonClick()"));
  s.run([&] {
    // The party picker writes the chosen customer into DatMov of the window
    // registered under the key of code 405.
    if (CollForm.Find(kChiave) != this) {
      if (CollForm.Contains(kChiave)) CollForm.Remove(kChiave);
      CollForm.Add(this, kChiave);
    }
    SeekCF(QStringLiteral("C"), QStringLiteral("405"));
    // The choice reaches the recordset and not the grid, so the cells are painted again to show
    // it.
    GridMov->viewport()->update();
    GridMov->setFocus();
    return 0;
  });
}

// ---- The labour types -------------------------------------------------------------------

void frmPrdCC::ElabVScroll2(int page) {
  ErrSection s(QStringLiteral("Sect. ElabVScroll2()"));
  s.run([&] {
    if (page != 1 && page != 2) return 0;
    // What was typed on the page shown goes into the row first.
    for (int i = 0; i < 5; ++i) {
      // Has to precede the new binding: afterwards the boxes point to the other page's columns,
      // and the typed values would no longer belong to them.
      RegistraCampo(DatCC, Tipo[i]);
      RegistraCampo(DatCC, Costo[i]);
    }
    pagina_ = page;
    // On page 2 first is 6, so the loop below binds the boxes to types 6 to 10; on page 1 it binds
    // them to 1 to 5.
    const int first = page == 1 ? 1 : 6;
    Label10->setText(DizionMsg(page == 1 ? 798 : 799));
    for (int i = 0; i < 5; ++i) {
      Tipo[i]->SetDataSource(DatCC, ColonnaTipo(first + i));
      Costo[i]->SetDataSource(DatCC, ColonnaCosto(first + i));
    }
    // When the call comes from the code and not from the bar, the bar is moved to match. Its
    // signals are blocked, or valueChanged would call this method again.
    if (VScroll2->value() != page) {
      QSignalBlocker quiet(VScroll2);
      VScroll2->setValue(page);
    }
    return 0;
  });
}

// ---- The card -----------------------------------------------------------------------------

void frmPrdCC::Strumenti(bool scheda) {
  for (const char* t : {"Crea", "Cancella"}) Strumento(t)->SetEnabled(!scheda);
  for (Tool* t : ActiveBar22->Bands(QStringLiteral("Principale"))->tools()) t->SetEnabled(scheda);
}

void frmPrdCC::SchedaMostrata(bool nuovo) {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    DidascaliaScheda(nuovo);
    // The card opens on the first page, whatever page was shown for the previous centre; this also
    // binds the boxes.
    ElabVScroll2(1);
    const CondizioneSql q = RigheClientiCentro(scheda_.Chiave());
    QString sql = q.sql, none;
    QueryDB2(DatMov, QString(), sql, none, q.params);
    return 0;
  });
}

void frmPrdCC::SchedaLasciata() {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    DidascaliaScheda(false);
    // Saves a customer row still being edited; it must come before the query below, which replaces
    // the recordset the row lives in.
    VerifGridEdt(DatMov, GridMov);
    // A query without rows empties the grid, so the rows of the centre just left do not stay
    // behind.
    const CondizioneSql q = NessunaRigaCliente();
    QString sql = q.sql, none;
    QueryDB2(DatMov, QString(), sql, none, q.params);
    return 0;
  });
  fotografa();
}

// Returns true on every path, so an account never holds the user in the field. It uses the
// recordset unchecked: Lascia has already made sure that there is one with rows.
bool frmPrdCC::lasciaConto(MaskEdBox* box) {
  db::Recordset& rs = *DatCC->Recordset();
  if (box == MaskEdBox2) {
    // A sub-account of six characters stays as typed; a beginning is looked up.
    if (!box->text().trimmed().isEmpty() || box->DataChanged()) {
      // Reached for any text, and also for an empty box the user has just cleared; a box that is
      // empty and untouched is passed over.
      QString none, order;
      SeekPConti(box, none, order);
    }
    return true;
  }
  // An unchanged account is not looked up again, so moving through the field opens nothing.
  if (box->text().trimmed().isEmpty() || !box->DataChanged()) return true;
  const QString typed = box->text().trimmed();
  // The typed text goes into the row first, because the lookup works on DatCC and the outcome is
  // read back from ANALIT, not from the box.
  RegistraCampo(DatCC, box);
  const CondizioneSql q = FiltroAnalitico(typed);
  QString extra = q.sql;
  SeekXPConti(3, extra, DatCC, DatCC, this, q.params);
  const QVariant account = rs.Value(QStringLiteral("ANALIT"));
  box->ShowValue(account);
  // Fewer than six characters is not a full account. If "12" is typed and ANALIT still holds "12"
  // after the lookup, the question appears: Yes empties both the row and the box, No keeps "12".
  if (account.toString().trimmed().size() < 6 && MsgBox(DizionMsg(230), vbYesNo | vbQuestion, kMorvo) == vbYes) {
    rs.SetValue(QStringLiteral("ANALIT"), QString());
    box->ShowValue(QString());
  }
  return true;
}

// The result says whether the field may be left. It starts as true, so an error in the checks does
// not trap the user in the field.
bool frmPrdCC::Lascia(QWidget* w) {
  if (!SchedaAperta() || !DatCC->Recordset() || DatCC->Recordset()->RecordCount() == 0) return true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  bool kept = true;
  s.run([&] {
    // A cost that is not a number, or is below zero, ends the step here, before the base class
    // handles the field.
    for (MaskEdBox* c : Costo)
      if (w == c && !NumeroNonNegativo(c)) {
        kept = false;
        return 0;
      }
    // The cast holds because w has just been compared with two boxes of that type.
    if (w == MaskEdBox2 || w == MaskEdBox3) lasciaConto(static_cast<MaskEdBox*>(w));
    ElencoScheda::Lascia(w);
    return 0;
  });
  return kept;
}

// ---- The leaving warning ------------------------------------------------------------------

void frmPrdCC::fotografa() {
  lasciata_ = Lasciata{};
  const auto& rs = DatCC->Recordset();
  if (SchedaAperta() || !rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return;
  lasciata_.valida = true;
  lasciata_.codice = rs->Value(QStringLiteral("CODICE"));
  lasciata_.tipo1 = rs->Value(QStringLiteral("TIPOLAV1"));
  lasciata_.costo1 = rs->Value(QStringLiteral("COSTOL1"));
  lasciata_.unita = rs->Value(QStringLiteral("UNITA_MIS1"));
}

void frmPrdCC::dopoMovimento(int reason) {
  // These two reasons report the progress of reading rows, not a change of the current one.
  if (reason == db::adRsnFetchProgress || reason == db::adRsnFetchComplete) return;
  if (GridCC->Tag == QLatin1String("*") || SchedaAperta() || !DatCC->Recordset() || !DatCC->Recordset()->IsOpen()) return;
  // The old photograph is copied before the new one overwrites it. Going from centre 010 to 020,
  // left holds 010 and lasciata_ holds 020.
  const Lasciata left = lasciata_;
  fotografa();
  // The same code on both sides means that the list was only read again. If the list now stands on
  // no row, the centre left is still checked.
  if (!left.valida || (lasciata_.valida && lasciata_.codice == left.codice)) return;
  ErrSection s(QStringLiteral("Sect. DatCC_WillMove()"));
  s.run([&] {
    // Zero means nothing to warn about; any other result is the number of the message to show.
    const int n = AvvisoCentro(left.tipo1, left.costo1, left.unita);
    if (n != 0)
      MsgBox(DizionMsg(n) + QStringLiteral("\n\n") + DizionMsg(970).trimmed() + QLatin1Char(' ') + left.codice.toString() + QLatin1Char(']'), vbInformation, kMorvo);
    return 0;
  });
}

// Mutes the single steps of f, puts back the photograph taken before them and reports one move. If
// a search passes from A over B to C, only A is checked.
template <class F>
void frmPrdCC::muovi(F&& f) {
  const Lasciata left = lasciata_;
  GridCC->Tag = QStringLiteral("*");
  f();
  // Must be cleared before the call below, which returns at once while the star is set.
  GridCC->Tag.clear();
  lasciata_ = left;
  dopoMovimento(db::adRsnMove);
}

// ---- Events ---------------------------------------------------------------------------------

void frmPrdCC::Form_Activate() {
  // The list read again is no move of the user's.
  GridCC->Tag = QStringLiteral("*");
  ElencoIngegneria::Form_Activate();
  GridCC->Tag.clear();
  // With the card open fotografa would only empty the record, so it is left alone.
  if (!SchedaAperta()) fotografa();
}

bool frmPrdCC::eventFilter(QObject* o, QEvent* e) {
  if ((o == MaskEdBox8 || o == MaskEdBox9) && e->type() == QEvent::FocusOut && CnfRicTab && SSTab1->currentIndex() == 0) {
    auto* s = static_cast<MaskEdBox*>(o);
    // As while typing, a code in MaskEdBox8 wins: the description is then not searched.
    if (s == MaskEdBox8 || MaskEdBox8->text().trimmed().isEmpty())
      muovi([&] {
        CercaInElenco(DatCC, s, Catalogo::Articoli(), QStringLiteral("CODICE"), [s, this](db::Connection& cn, const QString& t) {
          return PrimoCentro(cn, s == MaskEdBox8, t);
        });
      });
    // False lets the box receive its focus event as usual.
    return false;
  }
  // The row is saved when the focus leaves the grid, not when it goes to the grid's own cell editor.
  if (o == GridMov && e->type() == QEvent::FocusOut) {
    QWidget* now = QApplication::focusWidget();
    // No focus widget means that the focus has left the application, and that saves the row as
    // well.
    if (!now || !GridMov->isAncestorOf(now)) VerifGridEdt(DatMov, GridMov);
  }
  return ElencoScheda::eventFilter(o, e);
}

