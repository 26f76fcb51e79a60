/*
 * Runs the window over tbComuni, with a searchable list on one tab and a single town's record on
 * the other. VisComuni opens it for maintenance: it stores the list's columns in StrAdo0, opens
 * the statement on dat_, sets the tag and shows the window modally. Searches and new towns then
 * replace the statement on dat_, built from the same StrAdo0, so that has to be set first. The tag
 * decides what is allowed, since adding and deleting return at once outside maintenance. scheda_
 * holds the open record and its lock, and adding, deleting and printing are refused while that
 * record is open.
 */
#include "parties/windows/frmAComun.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/engine/MdBanche.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}  // namespace

frmAComun::frmAComun(QWidget* parent) : ElencoScheda(parent), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmAComun"));
  setWindowTitle(QStringLiteral("Comuni"));
  setMinimumSize(640, 420);
  bar_ = Barra(QStringLiteral("ActiveBarPrc"),
               {{0, "Nuovo", nullptr, "Crea"}, {1, "Cancella"}, {2, "Stampa"}, {3, "Uscita", nullptr, "Uscita (Esc)"}});
  QWidget *list, *card;
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  auto* searches = new QHBoxLayout;
  town_ = Casella(list, QStringLiteral("MaskEdBox1"), Lettere(35), QStringLiteral("Ricerca per ..."));
  cap_ = Casella(list, QStringLiteral("MaskEdBox7"), Lettere(6), QStringLiteral("Ricerca per ..."));
  searches->addWidget(town_, 3);
  searches->addWidget(cap_, 1);
  searches->addStretch(1);
  lv->addLayout(searches);
  dat_ = new DataControl(list, QStringLiteral("DatCom"));
  grid_ = new DataGrid(list, QStringLiteral("GridCom"));
  grid_->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 700),
                     GridColumn::Of(QStringLiteral("Comune"), QStringLiteral("COMUNE"), 3800),
                     GridColumn::Of(QStringLiteral("Cap"), QStringLiteral("CAP"), 800),
                     GridColumn::Of(QStringLiteral("Prov."), QStringLiteral("PROVINCIA"), 600)});
  grid_->SetDataSource(dat_);
  lv->addWidget(grid_, 1);
  lv->addWidget(dat_);
  // The member was built on a null data control because dat_ did not exist yet. It gets the real
  // one here, before Su and Lista, since an assignment made later would wipe the table and key
  // given by Su.
  scheda_ = SchedaElenco(dat_);
  scheda_.Su([] { return QStringLiteral("tbComuni"); }, QStringLiteral("CODICE"));
  Lista(dat_, grid_, &scheda_);
  ScegliConF2();
  for (MaskEdBox* s : {town_, cap_}) {
    s->installEventFilter(this);
    // CnfRicTab chooses when a search runs: off, at each edit here; on, when the box loses the
    // focus (eventFilter). textEdited fires for the user's typing and not for text set by code, so
    // the correction made inside Ricerca does not start a second search.
    connect(s, &QLineEdit::textEdited, this, [this, s] {
      if (!CnfRicTab) Ricerca(s);
    });
  }

  auto* g = new QGridLayout(card);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  Text1->SetLocked(true);
  MaskEdBox2 = Casella(card, QStringLiteral("MaskEdBox2"), Lettere(35));
  MaskEdBox4 = Casella(card, QStringLiteral("MaskEdBox4"), Lettere(6));
  MaskEdBox5 = Casella(card, QStringLiteral("MaskEdBox5"), QStringLiteral(">&&&&"));
  MaskEdBox3 = Casella(card, QStringLiteral("MaskEdBox3"), Lettere(25));
  MaskEdBox6 = Casella(card, QStringLiteral("MaskEdBox6"), QStringLiteral("#####"));
  const int row = Righe(g, {{"Cod.", Text1, QStringLiteral("CODICE")},
                            {"Comune", MaskEdBox2, QStringLiteral("COMUNE")},
                            {"CAP", MaskEdBox4, QStringLiteral("CAP")},
                            {"Provincia", MaskEdBox5, QStringLiteral("PROVINCIA")},
                            {"Regione", MaskEdBox3, QStringLiteral("REGIONE")},
                            {"Pref. Teleselettivo", MaskEdBox6, QStringLiteral("PREFTEL")}});
  g->setRowStretch(row, 1);
}

void frmAComun::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  town_->setFocus();
  // Decided at show time and not in the constructor, because the tag is set between the two.
  if (!Manutenzione()) Strumento("Cancella")->SetVisible(false);
}

// ---- Searches --------------------------------------------------------------------------

void frmAComun::Ricerca(MaskEdBox* box) {
  // Without columns there is no statement to build, and with the record tab in front the list must
  // stay on its row.
  if (SSTab1->currentIndex() != 0 || StrAdo0.isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. Ricerca()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The apostrophes as names keep them, the user typing on where the cursor was.
    const int at = box->cursorPosition();
    VrfApici(*box);
    box->setCursorPosition(at);
    // The box picks the column: "201" typed in cap_ searches CAP, while town_ searches COMUNE. The
    // values travel apart from the statement, in q.params.
    CondizioneSql q = RicercaComuni(StrAdo0, box == cap_ ? QStringLiteral("CAP") : QStringLiteral("COMUNE"), box->text(),
                                    ContestoDaGlobali());
    QString none;
    QueryDB2(dat_, QString(), q.sql, none, q.params);
    return 0;
  });
}

// ---- Tools -------------------------------------------------------------------------------

void frmAComun::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (tool->Id() == 0) {
    // The first tool confirms a pick, or adds a town in the maintenance.
    if (tool->ToolTipText().isEmpty())
      Conferma();
    else
      Nuovo();
  } else if (name == QLatin1String("Cancella")) {
    Cancella();
  } else if (name == QLatin1String("Stampa")) {
    Stampa();
  } else if (name == QLatin1String("Uscita")) {
    Esci();
  }
}

// Adds a town in three steps: the insert returns its code, the list is narrowed to that code, and
// the record tab opens on it. Returns -1 when not in maintenance, when a record is already open or
// when a step fails.
int frmAComun::Nuovo() {
  if (!Manutenzione() || SchedaAperta()) return -1;
  ErrSection s(QStringLiteral("Sect. Nuovo()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QVariant code = NuovoComune(*Catalogo::Varie().connessione(), ContestoDaGlobali());
    // Told before the query below replaces the list: the statement, values and row kept here are
    // what CancellaNuova goes back to if the town is left untouched.
    scheda_.NuovaRiga(code);
    // The list shows the new town alone: the row the insert gave, no other.
    CondizioneSql q = ComuneSolo(StrAdo0, code);
    QString none;
    if (QueryDB2(dat_, QString(), q.sql, none, q.params) != 0) return -1;
    if (!dat_->Recordset() || dat_->Recordset()->RecordCount() == 0) return -1;
    if (!ApriSchedaNuova()) return -1;
    MaskEdBox2->setFocus();
    // Selects the whole name, 35 being the length the box was built with, so the first key typed
    // replaces it.
    MaskEdBox2->setSelection(0, 35);
    return 0;
  });
}

void frmAComun::Stampa() {
  if (SchedaAperta()) return;
  int mode = 0;
  QString selection;
  StampRpt(-1, mode, 0, PathStampe + QStringLiteral("Comuni.rpt"), FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
}

int frmAComun::Cancella() {
  if (!Manutenzione() || SchedaAperta()) return -1;
  // Checked before the question, as the deletion below reads CODICE from the current row without
  // testing for one.
  if (!RigaScelta()) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CancellaRiga(*Catalogo::Varie().connessione(), QStringLiteral("tbComuni"), QStringLiteral("CODICE"),
                 dat_->Recordset()->Value(QStringLiteral("CODICE")));
    dat_->Refresh();
    const auto& after = dat_->Recordset();
    // Goes to the last row of a list that still has rows, unless CnfFastExe is set.
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

// ---- Record ------------------------------------------------------------------------------

bool frmAComun::CancellaNuovo() {
  // The code comes from scheda_, which passes the key kept by NuovaRiga and not whatever row is
  // current. The 0 tells it that nothing refused the deletion.
  return scheda_.CancellaNuova([](const QVariant& code) {
    CancellaRiga(*Catalogo::Varie().connessione(), QStringLiteral("tbComuni"), QStringLiteral("CODICE"), code);
    return 0;
  });
}

void frmAComun::Strumenti(bool scheda) {
  for (const char* t : {"Nuovo", "Cancella", "Stampa"}) Strumento(t)->SetEnabled(!scheda);
}

bool frmAComun::Lascia(QWidget* field) {
  if (!dat_->Recordset()) return true;
  // Done before the frame's own handling of the field, so that it works on the corrected name.
  if (field == MaskEdBox2) VrfApici(*MaskEdBox2);
  // A prefix that fails the number check keeps the user in the field; the stored value is handed
  // over for the comparison.
  if (field == MaskEdBox6 && VrfNum(*MaskEdBox6, dat_->Recordset()->Value(QStringLiteral("PREFTEL"))) != 0) {
    MaskEdBox6->setFocus();
    return false;
  }
  return ElencoScheda::Lascia(field);
}

// ---- Events --------------------------------------------------------------------------------

bool frmAComun::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (box == town_ || box == cap_) {
    if (e->type() == QEvent::FocusIn && !box->text().trimmed().isEmpty()) {
      // Entering a search box empties it for a new search. Signals are held so that clearing it
      // notifies nobody and the list stays as it is.
      QSignalBlocker quiet(box);
      box->clear();
    } else if (e->type() == QEvent::FocusOut && CnfRicTab) {
      Ricerca(box);
    }
    return false;
  }
  return ElencoScheda::eventFilter(o, e);
}

void frmAComun::closeEvent(QCloseEvent* e) {
  // A town just made stays open until its name is given a look.
  if (e->spontaneous() && SchedaAperta() && scheda_.Nuovo()) {
    e->ignore();
    return;
  }
  ElencoScheda::closeEvent(e);
}

void VisComuni(frmAComun* frm) {
  QPointer<QDialog> form = frm;
  ErrSection s(QStringLiteral("Sect. VisComuni()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    frm->SetStrAdo0(CampiGrid(frm->GridCom()));
    QString path = Catalogo::Varie().percorso();
    CondizioneSql q = ElencoComuni(frm->StrAdo0, ContestoDaGlobali());
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // The pointer is tested after the opening because the window may have been destroyed
    // meanwhile; every use of frm below relies on it.
    if (ApriDBAdo(frm, frm->DatCom(), path, q.sql, cn, rs, q.params) != 0 || !form) return -1;
    // Set before the window is shown, since showEvent reads it to decide whether the delete tool
    // stays visible.
    frm->SetTag(QStringLiteral("Comuni"));
    frm->setWindowTitle(DizionMsg(1170));
    frm->Traduci();
    InsTextTTT(frm->MaskEdBox1()->toolTip(), frm->MaskEdBox7());
    frm->MostraModale();
    return 0;
  });
  SetMousePointer(vbDefault);
  // Reached after a failed opening too, so the window is unloaded on both paths.
  pickers::Unload(form);
}
