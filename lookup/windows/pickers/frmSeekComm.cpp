/*
 * Lets the user pick a job order, and with vrf "2021" also its lines, from two linked grids. Apri
 * fills the upper grid for the year; a move there refreshes the quantity box and, in the "2021"
 * mode, reopens the lower grid for that order. The searches and the year combo reopen only the
 * upper query. Conferma either closes the window with the order chosen or, for a single line,
 * hands it to the Aggiungi callback and stays open.
 */
#include "lookup/windows/pickers/frmSeekComm.h"

#include <QKeyEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdNumera.h"
#include "core/windows/MdFinestre.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "lookup/engine/MdSeekComm.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
// Copies the current row into a map keyed by upper-case column names, so readers need not know the
// case the query returned. Without a current row the map is empty, which the callers take as
// nothing chosen.
QVariantMap riga(const db::Recordset* rs) {
  QVariantMap m;
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return m;
  for (int i = 0; i < rs->FieldCount(); ++i) m.insert(rs->FieldName(i).toUpper(), rs->Value(i));
  return m;
}

// Returns 0 on success, the convention the ErrSection bodies pass on. The connection and recordset
// are local handles here; later reads go through the data control.
int apri(QWidget* w, DataControl* dc, const CondizioneSql& q) {
  QString path = Catalogo::Commesse().percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  return ApriDBAdo(w, dc, path, sql, cn, rs, q.params);
}
}  // namespace

frmSeekComm::frmSeekComm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekComm"));
  setWindowTitle(QStringLiteral("Elenco Commesse"));
  resize(900, 600);
  auto* lay = new QVBoxLayout(this);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  b->Add(1, QStringLiteral("ALL"), QString(), Tool::Check)->SetToolTipText(QStringLiteral("Tutte le righe della commessa"));
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  b->Add(3, QStringLiteral("Anno"), QStringLiteral("Anno"), Tool::Combo)->SetToolTipText(QStringLiteral("Anno"));
  lay->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  auto* top = new QHBoxLayout;
  MaskEdBox3 = new MaskEdBox(this, QStringLiteral("MaskEdBox3"));
  MaskEdBox3->SetMask(QStringLiteral("#######"));
  MaskEdBox3->setToolTip(QStringLiteral("Ricerca per ..."));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox2->SetMask(QStringLiteral(">") + QString(50, QLatin1Char('&')));
  MaskEdBox2->setToolTip(QStringLiteral("Ricerca per ..."));
  top->addWidget(MaskEdBox3, 1);
  top->addWidget(MaskEdBox2, 4);
  Frame1 = new QGroupBox(QString::fromUtf8(" Lavorazioni e Quantità "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* fl = new QHBoxLayout(Frame1);
  Option1 = new QRadioButton(QStringLiteral("Da Commessa"), Frame1);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setChecked(true);
  Option2 = new QRadioButton(QStringLiteral("Da Distinta"), Frame1);
  Option2->setObjectName(QStringLiteral("Option2"));
  MaskEdBox1 = new MaskEdBox(Frame1, QStringLiteral("MaskEdBox1"));
  MaskEdBox1->NumberWidth = 12;
  fl->addWidget(Option1);
  fl->addWidget(Option2);
  fl->addWidget(MaskEdBox1);
  top->addWidget(Frame1, 2);
  lay->addLayout(top);
  DatCom = new DataControl(this, QStringLiteral("DatCom"));
  GridCom = new DataGrid(this, QStringLiteral("GridCom"));
  GridCom->SetDataSource(DatCom);
  lay->addWidget(GridCom, 1);
  lay->addWidget(DatCom);
  DatComm = new DataControl(this, QStringLiteral("DatComm"));
  GridComm = new DataGrid(this, QStringLiteral("GridComm"));
  GridComm->SetDataSource(DatComm);
  lay->addWidget(GridComm, 1);
  lay->addWidget(DatComm);
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else if (t->Name() == QLatin1String("Uscita"))
      reject();
  });
  // The quantity and the lines both depend on the current order, so each move refreshes them.
  // righe opens DatComm, not DatCom, and so does not set this signal off again.
  connect(DatCom, &DataControl::MoveComplete, this, [this](int) {
    quantita();
    righe();
  });
  connect(ActiveBar21, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Anno")) CambiaAnno();
  });
  connect(GridCom, &QAbstractItemView::doubleClicked, this, [this] { Conferma(); });
  // A search at each change, or on leaving the box with CnfRicTab on.
  connect(MaskEdBox3, &QLineEdit::textEdited, this, [this] {
    // Emptying the box searches at once even with CnfRicTab on, bringing the list back without
    // waiting for the focus to leave.
    if (!CnfRicTab || MaskEdBox3->ClipText().trimmed().isEmpty()) VerSql(MaskEdBox3, QStringLiteral("NUMERO_DOC"));
  });
  connect(MaskEdBox2, &QLineEdit::textEdited, this, [this] {
    if (!CnfRicTab || MaskEdBox2->text().trimmed().isEmpty()) VerSql(MaskEdBox2, QStringLiteral("DESCRIZIONE"));
  });
  connect(MaskEdBox3, &QLineEdit::editingFinished, this, [this] {
    // Only a filled box is searched here: the emptied one was already handled while typing, and
    // with CnfRicTab off every change was.
    if (CnfRicTab && !MaskEdBox3->ClipText().trimmed().isEmpty()) VerSql(MaskEdBox3, QStringLiteral("NUMERO_DOC"));
  });
  connect(MaskEdBox2, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab && !MaskEdBox2->text().trimmed().isEmpty()) VerSql(MaskEdBox2, QStringLiteral("DESCRIZIONE"));
  });
  connect(GridComm, &QAbstractItemView::doubleClicked, this, [this] { Conferma(); });
}

// Reads vrf, Anno and Tag, so they must be set before the call. rapido is kept because the later
// searches by VerSql use it again.
bool frmSeekComm::Apri(bool rapido) {
  rapido_ = rapido;
  ErrSection s(QStringLiteral("Sect. frmSeekComm()"));
  return s.run([&] {
           const bool lavorazioni = vrf == QLatin1String("2021");
           // The lines are the time sharing's; "ALL" too.
           GridComm->setVisible(lavorazioni);
           DatComm->setVisible(lavorazioni);
           if (!lavorazioni) ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("ALL"))->SetEnabled(false);
           // The years that have job-order tables, the picker's own chosen.
           Tool* anni = ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno"));
           anni->Clear();
           anni->SetSoloVoci(true);
           const QStringList years = AnniTabelle(ContestoDaGlobali(), QStringLiteral("COMMESSE"), QStringLiteral("tbComm"));
           int scelto = -1;
           for (int i = 0; i < years.size(); ++i) {
             anni->AddItem(years[i]);
             // Anno holds two digits while the list may give four: "2024" is matched by its last
             // two, "24".
             if (years[i].right(2) == Anno) scelto = i;
           }
           if (scelto >= 0) {
             // Selecting the year from code must not come back as a user's choice through
             // ComboSelChange and CambiaAnno.
             const QSignalBlocker quiet(ActiveBar21);
             anni->SetListIndex(scelto);
           }
           const CondizioneSql q = lavorazioni ? CommesseAperteSeek(Anno, StrAdo0, rapido)
                                               : CommesseAperteCerca(Anno, StrAdo0, rapido, QString(), QString(),
                                                                     Tag != QLatin1String("Elenco Commesse"));
           if (apri(this, DatCom, q) != 0) return -1;
           quantita();
           righe();
           return 0;
         }) == 0;
}

// Switches the list to the year chosen in the combo. An empty text or the year already shown does
// nothing, which spares a needless reopening.
void frmSeekComm::CambiaAnno() {
  Tool* anni = ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno"));
  const QString anno = anni->Text().trimmed().right(2);
  if (anno.isEmpty() || anno == Anno) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ComboSelChange()"));
  s.run([&] {
    if (apri(this, DatCom, CommesseAperteCerca(anno, StrAdo0, false, QString(), QString(), Tag != QLatin1String("Elenco Commesse"))) != 0)
      return -1;
    // Set only once the new list has opened, so a failure leaves the searches on the former year.
    // It must precede righe, whose query takes Anno.
    Anno = anno;
    MaskEdBox2->setFocus();
    quantita();
    righe();
    return 0;
  });
}

// Searches by one box at a time: only the given column and its text go into the query, and what
// the other box holds is not combined with it. Typing 12 in MaskEdBox3 passes NUMERO_DOC with
// "12".
void frmSeekComm::VerSql(MaskEdBox* box, const QString& column) {
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    const QString t = box == MaskEdBox3 ? box->ClipText().trimmed() : box->text().trimmed();
    return apri(this, DatCom, CommesseAperteCerca(Anno, StrAdo0, rapido_, column, t, false));
  });
}

void frmSeekComm::quantita() {
  const QVariant q = Testa().value(QStringLiteral("QTAPROD"));
  // A job order without a quantity leaves the box as it was.
  if (!q.isNull() && q.toDouble() > 0) MaskEdBox1->setText(QString::number(q.toDouble()));
}

// Reads the box with either decimal sign: "1 250,5" loses its space, the comma becomes a point,
// and the result is 1250.5. Text that is not a number gives 0, which Conferma refuses where it
// needs a quantity.
double frmSeekComm::Quantita() const {
  QString t = MaskEdBox1->text().trimmed();
  t.remove(QLatin1Char(' '));
  if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}

// Gives 0 when no order is current, because the missing key converts to 0; Conferma relies on that
// as its test for no choice.
qlonglong frmSeekComm::Commessa() const { return Testa().value(QStringLiteral("NUMERO_DOC")).toLongLong(); }

QVariantMap frmSeekComm::Testa() const { return riga(DatCom->Recordset().get()); }

// Reopens the lines of the current order for Centro. Outside the "2021" mode the lower grid is
// hidden, so no query is run.
void frmSeekComm::righe() {
  if (vrf != QLatin1String("2021")) return;
  ErrSection s(QStringLiteral("Sect. DatCom_MoveComplete()"));
  s.run([&] { return apri(this, DatComm, RigheCommessaSeek(Anno, StrAdo1, Commessa(), Centro)); });
}

// Has three outcomes. Outside "2021" the order needs a number and a positive quantity; with "ALL"
// checked the order alone is enough; otherwise the current line is passed on and the window stays
// open for more.
void frmSeekComm::Conferma() {
  if (vrf != QLatin1String("2021")) {
    // The job order alone, with its quantity.
    if (Commessa() == 0) {
      MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
      return;
    }
    if (Quantita() <= 0) {
      MsgBox(DizionMsg(736), vbInformation, QStringLiteral("Morvo"));
      MaskEdBox1->setFocus();
      return;
    }
    // With vrf "2003" the first test is false, so the question is skipped and the order is
    // accepted directly.
    if (vrf != QLatin1String("2003") && MsgBox(DizionMsg(126), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return;
    confermato_ = true;
    accept();
    return;
  }
  if (ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("ALL"))->Checked()) {
    if (Commessa() == 0) return;
    if (MsgBox(DizionMsg(126), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return;
    // Set before accept, so the mark is already in place when the dialog's end is signalled.
    confermato_ = true;
    accept();
    return;
  }
  const QVariantMap r = riga(DatComm->Recordset().get());
  if (r.isEmpty()) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return;
  }
  // The callback is optional. It receives the line first and the order's head second, both as
  // copies, so reopening the lines afterwards cannot change what it was given.
  if (Aggiungi) Aggiungi(r, Testa());
  righe();
}

// Gets F2 when the focused child has not consumed it; Esc goes on to QDialog, which rejects.
void frmSeekComm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  QDialog::keyPressEvent(e);
}
