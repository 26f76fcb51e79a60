// The supplier-order issue window: the plan and its settings row held while the
// criteria are changed, the search of the open proposals, the grid's arithmetic,
// the row tools, the order list and the two steps of the issue.
#include "planning/windows/frmOForn/frmOForn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "platform/forms/DellaFinestra.h"
#include "platform/forms/MainFrame.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "planning/engine/MdOForn.h"
#include "planning/windows/DettPianif.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/frmDetPnf.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "warehouse/windows/frmEvas.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Must equal the key under which ElabOForn() registers the window: unload() compares the
// registered window with this one before it frees the key and the menu tool.
const QString kChiave = QStringLiteral("Duemilauno");

// A typed number in the configured separators; false when it is none.
bool numero(const QVariant& v, double& out) {
  // A value that is already a number skips the text rules below, where its decimal point would be
  // dropped as a thousands separator.
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
    out = v.toDouble();
    return true;
  }
  QString n = v.toString().trimmed();
  // An emptied cell counts as 0 and is accepted, not refused.
  if (n.isEmpty()) {
    out = 0;
    return true;
  }
  // Dots are thousands separators and go first, then the comma becomes the decimal point:
  // "1.250,50" turns into "1250,50", then "1250.50", and gives 1250.5. In the opposite order the
  // decimal point just made would be removed too.
  n.remove(QLatin1Char('.'));
  n.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  out = n.toDouble(&ok);
  return ok;
}
}  // namespace

// Covers a window deleted without being closed; after a normal close the unloaded_ flag makes this
// second call do nothing.
frmOForn::~frmOForn() { unload(); }

// Looks on ActiveBar22 first, then on ActiveBar21, so a name present on both gives the tool of the
// first. Callers use the result at once: a name asked for must exist on one of the bars.
Tool* frmOForn::Strumento(const QString& name) const {
  Tool* t = ActiveBar22->FindTool(QStringLiteral("Principale"), name);
  return t ? t : ActiveBar21->FindTool(QStringLiteral("Principale"), name);
}

void frmOForn::wire() {
  for (ActiveBar* bar : {ActiveBar22, ActiveBar21}) connect(bar, &ActiveBar::ToolClick, this, [this](Tool* t) { eseguiStrumento(t); });
  // The area the signal brings is ignored: a pick in the list is passed on as area 2, the one
  // DBCombo1_Click() acts on.
  connect(DBCombo1, &morvo::DataCombo::Click, this, [this](int) {
    int area = 2;
    DBCombo1_Click(area);
  });
  connect(Command3, &QPushButton::clicked, this, [this] { Cerca(); });
  connect(Command1, &QPushButton::clicked, this, [this] { ScegliFornitore(); });
  connect(Command5, &QPushButton::clicked, this, [this] { ScegliArticolo(); });
  // the window sees its function keys before its controls
  qApp->installEventFilter(this);
  connect(Command7, &QPushButton::clicked, this, [this] { VaiTab(0); });
  connect(Command6, &QPushButton::clicked, this, [this] { VaiTab(2); });
  connect(Command4, &QPushButton::clicked, this, [this] { VaiTab(1); });
  // The clicked signal comes from the user only; setChecked() in DBCombo1_Click() does not raise
  // it, so OnOff() applies the same dependency again when the boxes are enabled.
  connect(Check66, &QCheckBox::clicked, this, [this] { MaskEdBox99->setEnabled(Check66->isChecked()); });
  // A valid start date is copied into an empty end date, which makes a one-day range. An end date
  // already typed is left alone.
  connect(MaskEdBox2, &QLineEdit::editingFinished, this, [this] {
    if (MaskEdBox2->ClipText().trimmed().isEmpty()) return;
    if (VrfData(*MaskEdBox2, false, 1, 1) && MaskEdBox4->ClipText().trimmed().isEmpty()) MaskEdBox4->SetText(MaskEdBox2->Text());
  });
  for (MaskEdBox* b : {MaskEdBox1, MaskEdBox4})
    connect(b, &QLineEdit::editingFinished, this, [b] {
      if (!b->ClipText().trimmed().isEmpty()) VrfData(*b, false, 1, 1);
    });
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatMovv, reason);
    PosizForn();
  });
  // A new recordset may arrive without a move of the cursor, so the supplier fields are refreshed
  // on this signal as well.
  connect(DatMovv, &DataControl::RecordsetChanged, this, [this] { PosizForn(); });
  // The two grid hooks form a pair: PrimaDiAggiornare() accepts or refuses the typed value and
  // sets the dependent fields on the row, then the handler after the update saves whatever is
  // still pending in the recordset.
  GridOF->BeforeColUpdate = [this](int col, QVariant& v) { return PrimaDiAggiornare(col, v); };
  connect(GridOF, &DataGrid::AfterColUpdate, this, [this](int) {
    ErrSection s(QStringLiteral("Sect. GridOF_AfterColUpdate()"));
    s.run([&] {
      const auto& rs = DatMovv->Recordset();
      if (rs && rs->EditMode() != db::adEditNone) rs->Update();
      return 0;
    });
  });
  connect(GridOF, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // Only locked columns open the detail; a double click in an editable column is left to the
    // grid for typing.
    if (i.isValid() && i.column() < GridOF->Columns().size() && GridOF->Column(i.column()).Locked && RigaCorrente(DatMovv)) DettPianif();
  });
  connect(FGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { RimuoviRigaLista(); });
  connect(FGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { MostraFornitoreLista(); });
}

void frmOForn::eseguiStrumento(Tool* tool) {
  if (!tool) return;
  // A cell still being typed is committed first, so that the tool works on the value the user
  // sees.
  if (GridOF->DataChanged()) GridOF->CommitEdit();
  for (const StrumentoOForn& s : Strumenti())
    if (tool->Name() == QString::fromUtf8(s.nome) && s.azione) {
      // The tools of ActiveBar21 act on the current proposal, so the row is checked here once,
      // before the action starts. Tools of the other bar run without a row.
      const bool riga = QLatin1String(s.barra) == QLatin1String("ActiveBar21");
      if (riga && !RigaCorrente(DatMovv)) {
        MsgBox(DizionMsg(5), vbInformation, kMorvo);
        return;
      }
      s.azione(*this);
      return;
    }
}

// Gives 0 when the plan list is closed, empty or off its rows; DBCombo1_Click() takes that 0 as
// "no plan" and stops.
int frmOForn::Piano() const {
  const auto& rs = DatPiano->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return 0;
  return rs->Value(QStringLiteral("CODICE")).toInt();
}

int frmOForn::Form_Load() {
  SSTab1->SetTab(0);
  // The criteria start disabled: OnOff(true), reached from ModPiano() once the settings row is
  // held, is what opens them.
  for (QWidget* c : std::initializer_list<QWidget*>{Command3, Command1, Command5, Check66, Option1, Option2, Combo1})
    c->setEnabled(false);
  for (QWidget* c : std::initializer_list<QWidget*>{Command7, Command6, Command4}) c->hide();
  // Stays disabled until PrepOrdini() has made an order list, so the list tab cannot be opened on
  // nothing.
  Command6->setEnabled(false);
  for (const char* t : {"Stampa", "Tracciabilità", "Evasione"}) Strumento(QString::fromUtf8(t))->SetEnabled(false);
  return 0;
}

void frmOForn::DBCombo1_Click(int& area) {
  if (area != 2) return;
  area = 0;
  ErrSection s(QStringLiteral("Sect. DBCombo1_Click()"));
  s.run([&] {
    const int i = DBCombo1->currentIndex();
    // Moves the plan recordset to the chosen entry; Piano() and the numbering fields below are
    // read from its current row.
    if (i >= 0) DBCombo1->MoveRowSourceTo(i);
    const int piano = Piano();
    if (piano == 0) return 0;
    const auto& pr = DatPiano->Recordset();
    Check66->setChecked(pr->Value(QStringLiteral("NUMORDCPNM")).toInt() != 0);
    MaskEdBox9->SetText(pr->Value(QStringLiteral("NUMORDCPNMF")).toString().trimmed());
    MaskEdBox99->SetText(pr->Value(QStringLiteral("NUMORDCPNMN")).toString().trimmed());
    const CondizioneSql p = ImpostazioniOForn(piano);
    DatP->SetRecordSource(p.sql, p.params);
    DatP->Refresh();
    // A plan without a settings row stops here: there is nothing for ModPiano() to lock either, so
    // the criteria stay closed.
    if (!RigaCorrente(DatP)) {
      MsgBox(DizionMsg(10), vbInformation, kMorvo);
      Check14->setChecked(false);
      return 0;
    }
    Check14->setChecked(DatP->Recordset()->Value(QStringLiteral("INSNOTE")).toInt() != 0);
    // A first look for proposals, made before any criteria are set; Cerca() later replaces this
    // recordset with the filtered one.
    const CondizioneSql q = SondaProposteOForn(piano);
    DatMovv->SetRecordSource(q.sql, q.params);
    DatMovv->Refresh();
    if (RigaCorrente(DatMovv)) {
      Tool* dep = Strumento(QStringLiteral("Deposito"));
      // Entry 0 is the fallback, kept when DEPOSITO is null.
      dep->SetListIndex(0);
      const QVariant d = DatP->Recordset()->Value(QStringLiteral("DEPOSITO"));
      if (!d.isNull()) dep->SetListIndex(d.toInt());
    } else {
      MsgBox(DizionMsg(713), vbInformation, kMorvo);
    }
    return 0;
  });
}

void frmOForn::OnOff(bool abilitato) {
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    // The combo is disabled while the criteria are open: another plan chosen then would move DatP
    // away from the row that is locked.
    DBCombo1->setEnabled(!abilitato);
    for (QWidget* c : std::initializer_list<QWidget*>{MaskEdBox1, Combo1, MaskEdBox2, MaskEdBox4, Command1, Command5, Check66,
                                                      MaskEdBox9, MaskEdBox99, Option1, Option2, Command3})
      c->setEnabled(abilitato);
    // Has to follow the loop, which enables MaskEdBox99 with the rest; the box may be used only
    // while Check66 is on.
    if (!Check66->isChecked()) MaskEdBox99->setEnabled(false);
    Strumento(QStringLiteral("Modify"))->SetChecked(abilitato);
    return 0;
  });
}

// Works as a switch. The first call takes the lock on the settings row and opens the criteria; the
// next finds it held, releases it and closes them. OnOff() also sets the checked state of the
// tool, so each way out leaves the button in step with the lock.
void frmOForn::ModPiano() {
  ErrSection s(QStringLiteral("Sect. ModPiano()"));
  s.run([&] {
    if (DBCombo1->Text().trimmed().isEmpty()) {
      MsgBox(DizionMsg(711), vbInformation, kMorvo);
      OnOff(Bloccato());
      return 0;
    }
    // the planning window changes the same settings: not both at once
    if (!Bloccato() && !CnfMessaggi && CollForm.Contains(QStringLiteral("Duemila"))) {
      MsgBox(DizionMsg(1505), vbInformation, kMorvo);
      OnOff(false);
      return 0;
    }
    if (!RigaCorrente(DatP) || blocco_.Bloccato()) {
      blocco_.Rilascia(DatP);
      blocco_.Lascia();
      OnOff(false);
      return 0;
    }
    // The result of the lock request goes straight to OnOff(): if the row is not obtained, the
    // criteria stay closed and the tool unchecked.
    OnOff(blocco_.Prendi(DatP, DatP->Recordset()->Value(QStringLiteral("CODICE")).toInt()));
    return 0;
  });
}

// CnfFindA chooses the search box: 1 gives MaskEdBox18, 2 or more MaskEdBox19, and with 0 the
// focus stays where it is.
void frmOForn::fuoco() {
  if (CnfFindA == 1)
    MaskEdBox18->setFocus();
  else if (CnfFindA > 1)
    MaskEdBox19->setFocus();
}

void frmOForn::Cerca() {
  ErrSection s(QStringLiteral("Sect. Command3_Click()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CriteriOForn c;
    c.piano = Piano();
    c.dal = MaskEdBox2->ClipText();
    c.al = MaskEdBox4->ClipText();
    c.articolo = MaskEdBox5->text();
    // Empty or non-numeric text becomes 0 here, the result of a failed toLong().
    c.fornitore = Text1->text().trimmed().toLong();
    c.perSqz = Check14->isChecked();
    const CondizioneSql q = ProposteOForn(c);
    DatMovv->SetRecordSource(q.sql, q.params);
    DatMovv->Refresh();
    // The window moves on to the results only if there are some; otherwise the user stays on the
    // criteria and can change them.
    if (RigaCorrente(DatMovv)) {
      VaiTab(1);
      fuoco();
    } else {
      MsgBox(DizionMsg(713), vbInformation, kMorvo);
    }
    return 0;
  });
}

// Single place where the window changes step. It hides all the step buttons, leaves only the
// target tab enabled, then shows the buttons that belong there. The path is 0 criteria, 1
// proposals, 2 order list; Modify works only on 0, the prints and the issue only on the other two.
void frmOForn::VaiTab(int tab) {
  for (QWidget* c : std::initializer_list<QWidget*>{Command3, Command7, Command6, Command4}) c->hide();
  for (int i = 0; i < SSTab1->Tabs(); ++i) SSTab1->SetTabEnabled(i, i == tab);
  SSTab1->SetTab(tab);
  const bool criteri = tab == 0;
  for (const char* t : {"Stampa", "Tracciabilità"}) Strumento(QString::fromUtf8(t))->SetEnabled(!criteri);
  // Once the orders are issued, emesso_ keeps this tool off and, below, the way back from the
  // list, so the same list cannot be issued twice.
  Strumento(QStringLiteral("Evasione"))->SetEnabled(!criteri && !emesso_);
  Strumento(QStringLiteral("Modify"))->SetEnabled(criteri);
  if (criteri) {
    Command3->show();
  } else if (tab == 1) {
    Command7->show();
    Command6->show();
    GridOF->SetLeftCol(1);
    if (const auto& rs = DatMovv->Recordset(); rs && rs->RecordCount() > 0) rs->MoveFirst();
    fuoco();
  } else {
    Command4->show();
    Command4->setEnabled(!emesso_);
  }
}

void frmOForn::PosizForn() {
  ErrSection s(QStringLiteral("Sect. PosizForn()"));
  s.run([&] {
    // Cleared before any early return, so a row without a supplier, or with one not found, does
    // not show the name of the previous row.
    MaskEdBox7->clear();
    MaskEdBox10->setEnabled(false);
    if (!RigaCorrente(DatMovv)) return 0;
    const auto& rs = DatMovv->Recordset();
    MaskEdBox10->setEnabled(true);
    MaskEdBox8->setText(rs->Value(QStringLiteral("CODICE")).toString().trimmed());
    MaskEdBox10->SetText(rs->Value(QStringLiteral("DATACONS")).toString().trimmed());
    const long forn = rs->Value(QStringLiteral("CODICE_CF")).toLongLong();
    if (forn == 0) return 0;
    const CondizioneSql q = FornitoreOForn(forn);
    DatForn->SetRecordSource(q.sql, q.params);
    DatForn->Refresh();
    if (RigaCorrente(DatForn)) MaskEdBox7->setText(DatForn->Recordset()->Value(QStringLiteral("NOMINATIVO")).toString().trimmed());
    return 0;
  });
}

// Code 2001 marks the supplier picker of the criteria. FornitoreRigaCF() answers only to 2011, so
// a choice made here never reaches a proposal row.
void frmOForn::ScegliFornitore() { SeekCF(QStringLiteral("F"), QStringLiteral("2001")); }

void frmOForn::ScegliArticolo() {
  if (CnfLimitMg)
    SeekArtMg(nullptr, MaskEdBox5, MaskEdBox6, nullptr);
  else
    SeekAA(this, QStringLiteral("2001"), QString(), QString());
}

// Returns 1 for a code that is not its own and 0 when it has taken the choice. The value is only
// parked here; CambFornOF() does the writing.
int frmOForn::FornitoreRigaCF(const QString& code, const QVariant& party) {
  if (code != QLatin1String("2011")) return 1;
  // written once the picker has closed: no box over it, no transaction under it
  fornitoreScelto_ = party;
  sceltaFornitore_ = true;
  return 0;
}

void frmOForn::CambFornOF() {
  ErrSection s(QStringLiteral("Sect. CambFornOF()"));
  s.run([&] {
    if (!RigaCorrente(DatMovv)) return 0;
    Errore errore;
    const CondizioneSql lista = ElencoFornitoriOForn(ContestoDaGlobali(), errore);
    if (errore.presente()) return VisErrore(errore);
    // Reset before the picker opens: if it is closed without a choice, the flag is still false and
    // a supplier left from an earlier use is not written.
    sceltaFornitore_ = false;
    fornitoreScelto_ = QVariant();
    SeekCF(QStringLiteral("F"), QStringLiteral("2011"), &lista);
    // Read right after the call, so SeekCF() has to return only when the picker has closed.
    if (!sceltaFornitore_) return 0;
    sceltaFornitore_ = false;
    ScriviFornitore(long(fornitoreScelto_.toLongLong()));
    return 0;
  });
}

int frmOForn::ScriviFornitore(long fornitore) {
  const auto& rs = DatMovv->Recordset();
  if (!RigaCorrente(DatMovv)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  // A pending edit is saved first, so that it is not mixed with the supplier change, which goes
  // through a separate connection.
  if (rs->EditMode() != db::adEditNone) rs->Update();
  // The supplier is already the one chosen: nothing is written and the order list stays valid.
  if (long(rs->Value(QStringLiteral("CODICE_CF")).toLongLong()) == fornitore) return 0;
  const int primo = rs->AbsolutePosition();
  QVector<qlonglong> righe{rs->Value(QStringLiteral("SQZ")).toLongLong()};
  const bool articolo = !rs->Value(QStringLiteral("CODICE")).toString().trimmed().isEmpty();
  if (articolo) {
    // the note rows after the proposal, up to the next article row, go with it
    const int codice = rs->FieldIndex(QStringLiteral("CODICE")), sqz = rs->FieldIndex(QStringLiteral("SQZ"));
    // With an article at position 4, blank codes at 5 and 6 and an article at 7, the SQZ of 4, 5
    // and 6 are collected and the loop stops at 7. The test p >= 2 ends it at once when
    // AbsolutePosition() gave no real position, that is less than 1.
    for (int p = primo + 1; p >= 2 && p <= rs->RecordCount(); ++p) {
      if (!rs->ValueAt(p, codice).toString().trimmed().isEmpty()) break;
      righe << rs->ValueAt(p, sqz).toLongLong();
    }
  }
  Errore errore;
  std::shared_ptr<db::Connection> cn = Catalogo::Produz().connessione();
  // All the rows go in one call, so the proposal and its notes are handed over together; on
  // failure the error is shown and the list on screen is not touched.
  if (CambiaFornitoreOForn(*cn, ContestoDaGlobali(), righe, fornitore, errore) != 0) {
    VisErrore(errore);
    return -1;
  }
  // the order list was prepared on the old supplier
  if (articolo) Command6->setEnabled(false);
  // the rows written read again where the list shows them (a list of the old
  // supplier keeps them until the next search), the cursor on the last of them
  ErrSection s(QStringLiteral("Sect. CambFornOF() - Resync"));
  s.run([&] {
    // The rows were collected without gaps from primo onwards, so row i of righe is at primo + i.
    for (int i = 0; i < righe.size(); ++i) {
      rs->SetAbsolutePosition(primo + i);
      rs->Resync();
    }
    return 0;
  });
  PosizForn();
  return 0;
}

void frmOForn::FornitoriArticolo() {
  const auto& rs = DatMovv->Recordset();
  if (!RigaCorrente(DatMovv)) return;
  // every condition of the article, whichever supplier the proposal has
  QString fornitore = QStringLiteral("0");
  SeekAF(QStringLiteral("2001"), QStringLiteral("P"), QString(), QString::number(rs->Value(QStringLiteral("NUMERO")).toLongLong()),
         fornitore, true);
}

void frmOForn::Varianti() {
  if (!RigaCorrente(DatMovv)) return;
  bool editabile = true;
  VisDetRigVxx(new frmDetRigVxx, this, 2001, nullptr, DatMovv, editabile);
}

bool frmOForn::eventFilter(QObject* o, QEvent* e) {
  // The filter sits on the application and sees the keys of every window; DellaFinestra() limits
  // it to objects of this one.
  if (e->type() == QEvent::KeyPress && DellaFinestra(this, o)) return tasto(static_cast<QKeyEvent*>(e));
  return QWidget::eventFilter(o, e);
}

bool frmOForn::tasto(QKeyEvent* e) {
  const int k = e->key();
  // Only F1 to F12 and Escape are handled; ordinary typing goes on to the control that has the
  // focus.
  if (!(k >= Qt::Key_F1 && k <= Qt::Key_F12) && k != Qt::Key_Escape) return false;
  // a cell being typed keeps its Escape: the old value comes back
  QWidget* f = QApplication::focusWidget();
  if (k == Qt::Key_Escape && f && f != GridOF && GridOF->isAncestorOf(f)) return false;
  if (k == Qt::Key_F9 && SSTab1->Tab() == 1) Varianti();
  // every other function key and Escape stop here
  return true;
}

// Runs before a typed cell is stored. Texts are cut to length, numbers are parsed, and the fields
// that depend on them are set on the same row: quantity, price or a discount gives a new total, a
// typed total gives a new discount. False leaves the old value.
bool frmOForn::PrimaDiAggiornare(int c, QVariant& v) {
  const auto& rs = DatMovv->Recordset();
  if (!rs || rs->Eof() || rs->Bof()) return false;
  // A price change needs a confirmation; any answer but yes refuses it.
  if (c == 6 && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return false;
  if (c == 1 || c == 17 || c == 18) v = v.toString().left(15);
  if (c == 12) v = v.toString().left(25);
  // Two characters at most, in capitals: "abc" is stored as "AB".
  if (c == 16) v = v.toString().left(2).toUpper();
  const bool calcolo = c == 5 || c == 6 || c == 8 || c == 9 || c == 10;
  if (!calcolo && c != 11) return true;
  double n = 0;
  // letters in a number cell: the old value stays, without a message
  if (!numero(v, n)) return false;
  v = n;
  const auto campo = [&](int col) { return GridOF->Column(col).DataField; };
  // The recordset still has the old value of the column being edited, so the typed number is used
  // for that column and the stored one for the others.
  const auto val = [&](int col) { return col == c ? n : rs->Value(campo(col)).toDouble(); };
  RigaOForn r;
  r.quantita = val(5);
  // the amounts are read from the column's text, a typed one from its shortest decimals
  r.prezzo = c == 6 ? Denaro::Di(n) : Denaro::DaCampo(rs->Fields(campo(6)));
  r.valuta = rs->Value(QStringLiteral("VALUTA"));
  if (calcolo) {
    r.sconto = val(8);
    // Kept as variants, so a null discount reaches the calculation as null and not as 0.
    const QVariant s1 = rs->Value(QStringLiteral("SCONTO1")), s2 = rs->Value(QStringLiteral("SCONTO2"));
    r.sconto1 = c == 9 ? QVariant(n) : s1;
    r.sconto2 = c == 10 ? QVariant(n) : s2;
    rs->SetValue(QStringLiteral("PREZZ_VEND"), TotaleOForn(r, CnfNoFatMlt, CnfDC, CnfNumDecD).perServer());
    return true;
  }
  // a typed total: the first discount that gives it, the other two none
  rs->SetValue(QStringLiteral("SCONTO1"), 0.0);
  rs->SetValue(QStringLiteral("SCONTO2"), 0.0);
  rs->SetValue(QStringLiteral("SCON_RICAR"), ScontoDaTotaleOForn(Denaro::Di(n), r, CnfNumDecD));
  return true;
}

void frmOForn::Cancella() {
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  s.run([&] {
    // Nothing is deleted from the criteria tab, where the proposals are not in view.
    if (SSTab1->Tab() == 0) return 0;
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    const auto& rs = DatMovv->Recordset();
    int mode = 3;
    QString none;
    bool flag = false;
    // Any result but 0 leaves both the list and the prepared orders as they were.
    if (BlockDBAdo(mode, *rs, none, flag) != 0) return 0;
    DatMovv->Refresh();
    if (rs->RecordCount() > 0) rs->MoveLast();
    // the order list no longer matches the proposals
    Command6->setEnabled(false);
    return 0;
  });
}

void frmOForn::DettPianif() {
  // the supplier's name as the line fields show it
  ::DettPianif(this, DatMovv, MaskEdBox7->text(), QStringLiteral("tbTracc1"));
}

void frmOForn::Stampa(bool tracciabilita) {
  Tool* t = Strumento(tracciabilita ? QStringLiteral("Tracciabilità") : QStringLiteral("Stampa"));
  // Disabled during the print so that a second click cannot start another; it is enabled again
  // outside the section, whatever the run returned.
  t->SetEnabled(false);
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    SvuotaRichiesta();
    int mode = 0;
    QString selezione;
    if (tracciabilita) {
      // the plan is a number of ours, not typed text
      selezione = QStringLiteral("({tbOrdForn.CODPIAN} = %1 AND {tbOrdForn.ELAB} = 0)").arg(Piano());
      StampRpt(0, mode, 0, PathStampe + QStringLiteral("Pianif22.rpt"), FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
    } else {
      StampRpt(0, mode, 0, PathStampe + QStringLiteral("Pianif2.rpt"), FonteStampa::Da(DatMovv), StmpTab, StmpFrm, selezione, StmpOrd,
               StmpPar);
    }
    return 0;
  });
  if (t) t->SetEnabled(true);
}

// One tool for both steps: on the proposals it prepares the list, on the list it issues it.
void frmOForn::Evasione() {
  if (SSTab1->Tab() == 1)
    PrepOrdini();
  else if (SSTab1->Tab() == 2)
    EmissOrdini();
}

void frmOForn::PrepOrdini() {
  ErrSection s(QStringLiteral("Sect. PrepOrdini()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    DatMovv->Refresh();
    if (!RigaCorrente(DatMovv)) {
      MsgBox(DizionMsg(145), vbInformation, kMorvo);
      return 0;
    }
    bool listata = false;
    // A list whose only line was emptied has supplier 0 and does not count, so it is replaced
    // without a question.
    for (const GruppoOF& g : gruppi_) listata = listata || g.fornitore != 0;
    if (!CnfMessaggi && listata && MsgBox(DizionMsg(83), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    // Emptied before the run: if the preparation is refused, no groups of an earlier one are left
    // to be issued.
    gruppi_.clear();
    FGrid1->setRowCount(1);
    FGrid1->clearContents();
    FGrid1->setHorizontalHeaderLabels({DizionMsg(1084).left(10), DizionMsg(1086).left(85), QString(), QString()});
    FGrid1->setFont(QFont(QStringLiteral("Calibri"), 11));
    IngressoPianiffOF1 in;
    in.piano = Piano();
    // A combo without a selection gives -1, which becomes 0.
    in.listino = std::max(0, Combo1->currentIndex());
    in.regolaFornitore = Option2->isChecked() ? 1 : 0;
    in.note = Check14->isChecked();
    in.dataLavoro = DataLav;
    EsitoOForn out;
    std::shared_ptr<db::Connection> cn = Catalogo::Articoli().connessione();
    const int esito = PreparaOrdiniOForn(*cn, ContestoDaGlobali(), in, out);
    // the prices and groups the run wrote
    DatMovv->Refresh();
    if (out.rifiutato()) {
      MostraEsito(out);
      return 0;
    }
    // a failure and the supplier that stopped the grouping, both told
    VisErrore(out.gruppi.errore);
    MostraAvvisi(out.gruppi);
    gruppi_ = out.gruppi.gruppi;
    // Row i of the table stands for gruppi_[i]; one blank row remains when there are no groups.
    FGrid1->setRowCount(std::max<int>(1, gruppi_.size()));
    for (int i = 0; i < gruppi_.size(); ++i) {
      const GruppoOF& g = gruppi_[i];
      const QStringList celle{QString::number(g.fornitore), g.nominativo, g.codicePadre, QString::number(g.sez)};
      for (int c = 0; c < 4; ++c) FGrid1->setItem(i, c, new QTableWidgetItem(celle[c]));
    }
    // Here -1 means the preparation succeeded, unlike the -1 of ScriviFornitore(), which is a
    // refusal.
    if (esito == -1) {
      Command6->setEnabled(true);
      // The tab changes before the cell is selected, because MostraFornitoreLista() ignores
      // selections outside tab 2; ultimaRiga_ is reset so that row 0 counts as new.
      VaiTab(2);
      ultimaRiga_ = -1;
      FGrid1->setCurrentCell(0, 0);
    }
    return 0;
  });
}

void frmOForn::MostraFornitoreLista() {
  ErrSection s(QStringLiteral("Sect. FGrid1_RowColChange()"));
  s.run([&] {
    if (SSTab1->Tab() != 2 || gruppi_.isEmpty()) return 0;
    const int r = FGrid1->currentRow();
    // The signal also comes when only the column changes; the supplier is read again only for a
    // different row.
    if (r < 0 || r == ultimaRiga_) return 0;
    ultimaRiga_ = r;
    for (QLabel* l : {Label18, Label19, Label20}) l->clear();
    const QTableWidgetItem* it = FGrid1->item(r, 0);
    const long forn = it ? it->text().toLong() : 0;
    if (forn == 0) return 0;
    const CondizioneSql q = FornitoreOForn(forn);
    DatForn->SetRecordSource(q.sql, q.params);
    DatForn->Refresh();
    if (!RigaCorrente(DatForn)) return 0;
    const auto& f = DatForn->Recordset();
    const auto testo = [&](const char* c) { return f->Value(QString::fromLatin1(c)).toString().trimmed(); };
    Label18->setText(testo("NOMINATIVO"));
    Label19->setText(testo("INDIRIZZO"));
    QStringList parti;
    // Null parts are left out so that no stray blanks appear: 00100, Roma and RM give "00100 Roma
    // (RM)", and without the postcode "Roma (RM)".
    for (const char* c : {"CAP", "LOCALITA"})
      if (!f->Value(QString::fromLatin1(c)).isNull()) parti << testo(c);
    if (!f->Value(QStringLiteral("PROVINCIA")).isNull()) parti << QLatin1Char('(') + testo("PROVINCIA") + QLatin1Char(')');
    Label20->setText(parti.join(QLatin1Char(' ')));
    return 0;
  });
}

void frmOForn::RimuoviRigaLista() {
  if (gruppi_.isEmpty()) {
    MsgBox(DizionMsg(4), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(230), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  const int r = std::max(0, FGrid1->currentRow());
  if (gruppi_.size() == 1) {
    // the only line stays, empty: it issues nothing
    for (int c = 0; c < 3; ++c) FGrid1->setItem(0, c, new QTableWidgetItem(QString()));
    // Supplier 0 is the mark of an emptied line: EmissOrdini() skips it and PrepOrdini() does not
    // ask before replacing it.
    gruppi_[0].fornitore = 0;
  } else if (r < gruppi_.size()) {
    // Table and vector lose the same index, which keeps the rows aligned: with row 1 of three
    // removed, the old row 2 is row 1 in both.
    FGrid1->removeRow(r);
    gruppi_.removeAt(r);
  }
  ultimaRiga_ = -1;
  FGrid1->setCurrentCell(0, 0);
}

void frmOForn::EmissOrdini() {
  ErrSection s(QStringLiteral("Sect. EmissOrdini()"));
  s.run([&] {
    const auto& pr = DatPiano->Recordset();
    const int oflanccar = pr ? pr->Value(QStringLiteral("OFLANCCAR")).toInt() : 0;
    // The warning has the second button, No, as default, so Enter alone does not go on.
    if (oflanccar > 0 && MsgBox(DizionMsg(740), vbYesNo | vbExclamation | vbDefaultButton2, kMorvo) != vbYes) return 0;
    IngressoPianiffOF2 in;
    in.tipo = TipoEmissioneOForn(oflanccar);
    in.note = true;
    // An empty type means the plan does not settle it and the user chooses between order and
    // request in the dialog; otherwise the dialog is skipped and the notes stay on.
    if (in.tipo.isEmpty()) {
      // Guarded because the dialog may be gone when ShowModal() returns. Its choices are read
      // before UnloadForm(), and without a confirmation nothing is issued.
      QPointer<frmEvas> d = new frmEvas(this);
      d->setWindowTitle(DizionMsg(1278));
      d->Label1->setText(QStringLiteral("Emissione Ordine?"));
      d->Opt1->setText(QStringLiteral("Ordini Fornitore"));
      d->Opt2->setText(QStringLiteral("Rich. Off. Fornitore"));
      for (QWidget* c : std::initializer_list<QWidget*>{d->Opt3, d->Opt4, d->Check1, d->Check4}) c->setEnabled(false);
      d->MaskEdBox16->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
      d->vrf() = QStringLiteral("2001");
      ShowModal(d);
      const bool confermato = d && d->Confermato(QStringLiteral("2001"));
      if (confermato) {
        in.tipo = d->Opt2->isChecked() ? QStringLiteral("RC") : QStringLiteral("OF");
        in.note = d->Check6->isChecked();
      }
      if (d) UnloadForm(d);
      if (!confermato) return 0;
    }
    in.piano = Piano();
    in.numera = Check66->isChecked();
    in.formato = MaskEdBox9->text().trimmed();
    in.inizio = MaskEdBox99->text().trimmed().toInt();
    in.perSqz = Check14->isChecked();
    // The date is passed without dashes: 25-03-31 becomes 250331.
    in.data = MaskEdBox1->ClipText().remove(QLatin1Char('-')).trimmed();
    in.deposito = std::max(0, Strumento(QStringLiteral("Deposito"))->ListIndex());
    // a line emptied in the list issues nothing
    for (const GruppoOF& g : gruppi_)
      if (g.fornitore != 0) in.gruppi << g;
    EsitoOForn out;
    int esito = 0;
    {
      PointerGuard hourglass(PointerGuard::Hourglass);
      std::shared_ptr<db::Connection> cn = Catalogo::Articoli().connessione();
      esito = EmettiOrdiniOForn(*cn, ContestoDaGlobali(), in, out);
    }
    // Read again on failure too, since some orders may have been made before the run stopped.
    DatMovv->Refresh();
    DatPiano->Refresh();
    // As in the preparation, -1 is success. From here the window refuses another issue and can
    // only be left.
    if (esito == -1) {
      emesso_ = true;
      Strumento(QStringLiteral("Evasione"))->SetEnabled(false);
      Command4->setEnabled(false);
      MsgBox(DizionMsg(43), vbInformation);
      return 0;
    }
    // the failure, then the refusal and what was made before it in one box
    VisErrore(out.ordini.errore);
    if (const QString t = out.ordini.testo(); !t.isEmpty())
      MsgBox(t, vbExclamation, kMorvo);
    else if (out.rifiutato())
      MostraEsito(out);
    return 0;
  });
}

void frmOForn::Uscita() {
  SetMousePointer(vbDefault);
  close();
}

void frmOForn::closeEvent(QCloseEvent* e) {
  unload();
  e->accept();
}

// Reached from closeEvent() and from the destructor; the flag lets the work run once.
void frmOForn::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // the numbering options typed for the plan are kept
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    const auto& pr = DatPiano->Recordset();
    // Saved only while the settings row is held, the only state in which the boxes could be
    // edited. This comes before blocco_.Chiudi(), after which Bloccato() could no longer tell.
    if (pr && pr->IsOpen() && !pr->Eof() && !pr->Bof() && Bloccato()) {
      pr->SetValue(QStringLiteral("NUMORDCPNM"), Check66->isChecked() ? 1 : 0);
      pr->SetValue(QStringLiteral("NUMORDCPNMF"), MaskEdBox9->text().trimmed());
      pr->SetValue(QStringLiteral("NUMORDCPNMN"), MaskEdBox99->text().trimmed());
      pr->Update();
    }
    return 0;
  });
  blocco_.Chiudi(DatP, false);
  // A window that is not the registered one must not free the key or enable the tool held for
  // another.
  if (CollForm.Find(kChiave) == this) {
    CollForm.Remove(kChiave);
    if (MainFrame* main = Zero())
      for (const char* band : {"Pianificazione", "zToolbar1"})
        if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), QStringLiteral("Emiss. Ordini Fornitore"))) t->SetEnabled(true);
  }
}
