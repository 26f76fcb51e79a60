/*
 * One dialog serves two registers, the company's code list and the serial numbers, each with a
 * grid, two search boxes and a record tab. The constructor lays it out for the code list;
 * ImpostaElenco() or ImpostaMatricole() must follow before it is shown, because they set the
 * register, the picker mode and the column list that the later queries use. Grid, searches and
 * record fields all work on the recordset of DatMov, so a search or an insertion replaces what the
 * others see. The functions at the end prepare the window, run it modally, copy a chosen row to
 * the caller where asked, and delete it.
 */
#include "joborders/windows/frmVarie/frmVarie.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/principale/Principale.h"
#include "joborders/engine/MdComm.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;
using commesse::Registro;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kElenco = QStringLiteral("Elenco ...");
const QString kMatricole = QStringLiteral("Matricole, ...");

}  // namespace

frmVarie::frmVarie(QWidget* parent) : ElencoScheda(parent), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmVarie"));
  setWindowTitle(kElenco);
  setMinimumSize(11000 / 15, 7000 / 15);
  ActiveBar21 = Barra(QStringLiteral("ActiveBar21"), {{0, "Nuovo", "Nuovo", "Crea (F4)"},
                                                       {1, "Elimina", "Elimina", "Cancella (F5)"},
                                                       {2, "Stampa", "Stampa", "Stampa (F8)"},
                                                       {3, "Uscita", "Uscita", "Uscita (Esc)"},
                                                       {4, "Conferma", "Conferma", "Conferma (F2)"},
                                                       {5, "Note", "Note"}});
  // Choosing a row makes sense only when another window asked for one, so the two set-up methods
  // show this tool in picker mode.
  Strumento("Conferma")->SetVisible(false);
  QWidget *list, *card;
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  MaskEdBox20 = Casella(list, QStringLiteral("MaskEdBox20"), Lettere(15), QStringLiteral("Ricerca per ..."));
  MaskEdBox1 = Casella(list, QStringLiteral("MaskEdBox1"), Lettere(50), QStringLiteral("Ricerca per ..."));
  DatMov = new DataControl(list, QStringLiteral("DatMov"));
  GridMov = new DataGrid(list, QStringLiteral("GridMov"));
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODDES"), 1500),
                           GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), 3500)};
  // These ten take grid columns 2 to 11 and start without a caption; the settings read at the end
  // of the constructor may supply them.
  for (int i = 1; i <= 10; ++i) cols.append(GridColumn::Of(QString(), QStringLiteral("CAMPO%1").arg(i), 1200));
  GridMov->SetColumns(cols);
  GridMov->SetDataSource(DatMov);
  ricerche_ = new RicercheSopra(list, GridMov);
  ricerche_->Aggiungi(MaskEdBox20, QStringLiteral("CODDES"));
  ricerche_->Aggiungi(MaskEdBox1, QStringLiteral("DESCRIZIONE"));
  lv->addWidget(ricerche_);
  lv->addWidget(GridMov, 1);
  lv->addWidget(DatMov);
  scheda_ = SchedaElenco(DatMov);
  // The table is asked for through a function because registro_ is not set yet: the set-up method
  // chooses it after construction.
  scheda_.Su([this] { return commesse::TabellaRegistro(registro_); }, QStringLiteral("SQZ"));
  Lista(DatMov, GridMov, &scheda_);
  ScegliConF2();
  // The searches have no button: eventFilter() starts them when one of these boxes loses the
  // focus.
  for (MaskEdBox* s : {MaskEdBox20, MaskEdBox1}) s->installEventFilter(this);

  auto* g = new QGridLayout(card);
  MaskEdBox2 = Casella(card, QStringLiteral("MaskEdBox2"), Lettere(15));
  MaskEdBox3 = Casella(card, QStringLiteral("MaskEdBox3"), Lettere(50));
  Label1 = new QLabel(QStringLiteral("Codice"), card);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label4 = new QLabel(QStringLiteral("Descrizione"), card);
  Label4->setObjectName(QStringLiteral("Label4"));
  g->addWidget(Label1, 0, 0);
  g->addWidget(MaskEdBox2, 0, 1);
  g->addWidget(Label4, 1, 0);
  g->addWidget(MaskEdBox3, 1, 1, 1, 5);
  Campo(MaskEdBox2);
  Campo(MaskEdBox3);
  MaskEdBox2->SetDataSource(DatMov, QStringLiteral("CODDES"));
  MaskEdBox3->SetDataSource(DatMov, QStringLiteral("DESCRIZIONE"));
  Frame1 = new QGroupBox(QStringLiteral(" Dati tecnici ... "), card);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QGridLayout(Frame1);
  Label2 = new QLabel(Frame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(Frame1);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label5 = new QLabel(Frame1);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label6 = new QLabel(Frame1);
  Label6->setObjectName(QStringLiteral("Label6"));
  // Only the serial-number register uses these two labels; ImpostaMatricole() shows them.
  Label5->hide();
  Label6->hide();
  // One label carries the captions of five fields as a single text, so a fixed-pitch font keeps
  // the spacing inside it even.
  for (QLabel* l : {Label2, Label3}) l->setFont(QFont(QStringLiteral("Courier New"), l->font().pointSize()));
  f->addWidget(Label2, 0, 0, 1, 5);
  f->addWidget(Label5, 0, 5);
  // Field i is named from i + 4, reads column CAMPO i + 1 and sits in one of two rows of five. For
  // i = 7 that gives MaskEdBox11, CAMPO8, grid row 3, column 2. ImpostaMatricole() relies on these
  // indexes.
  for (int i = 0; i < 10; ++i) {
    Campi[i] = Casella(Frame1, QStringLiteral("MaskEdBox%1").arg(i + 4));
    Campi[i]->SetDataSource(DatMov, QStringLiteral("CAMPO%1").arg(i + 1));
    Campo(Campi[i]);
    f->addWidget(Campi[i], i < 5 ? 1 : 3, i % 5);
  }
  f->addWidget(Label3, 2, 0, 1, 5);
  f->addWidget(Label6, 2, 5);
  g->addWidget(Frame1, 2, 0, 1, 6);
  g->setRowStretch(3, 1);

  // The captions of the technical data the company gave its code list.
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  // The result is not used, so the window is still built when the captions cannot be read.
  s.run([&] {
    const commesse::DidascalieVarie d = commesse::LeggiVarieCnf(*Catalogo::Commesse().connessione());
    if (!d.datiTecnici.trimmed().isEmpty()) Frame1->setTitle(QLatin1Char(' ') + d.datiTecnici.trimmed() + QLatin1Char(' '));
    QVector<GridColumn> c = GridMov->Columns();
    // Puts one settings line above five fields and splits it for their grid columns. With first =
    // 7, the part n = 2 captions column 9, which is CAMPO8. An empty line changes nothing, and a
    // missing part gives an empty caption.
    const auto campi = [&](const QString& riga, QLabel* label, int first) {
      if (riga.trimmed().isEmpty()) return;
      label->setText(riga.trimmed());
      const QStringList t = commesse::ElabCampi(riga);
      for (int n = 0; n < 5; ++n) c[first + n].Caption = t.value(n);
    };
    campi(d.stringa1, Label2, 2);
    campi(d.stringa2, Label3, 7);
    // The captions were changed in a copy of the columns, so they show only once it is handed
    // back.
    GridMov->SetColumns(c);
    return 0;
  });
}

// The focus starts on the code search when CnfFindA is 1 or 61, and on the description search
// otherwise.
void frmVarie::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ((CnfFindA == 1 || CnfFindA == 61) ? MaskEdBox20 : MaskEdBox1)->setFocus();
}

// The connection and recordset variables are not kept: after this call the other methods reach the
// rows through DatMov.
void frmVarie::apri(const CondizioneSql& q) {
  QString path = Catalogo::Commesse().percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  ApriDBAdo(this, DatMov, path, sql, cn, rs, q.params);
}

void frmVarie::ImpostaElenco(bool picker) {
  registro_ = Registro::Elenco;
  picker_ = picker;
  Tag = kElenco;
  // SQZ is added because the grid has no such column, while the record tab needs it as its key.
  // VerSql() and NuovoRec() query with this same list, so their results fit the grid and the bound
  // fields.
  StrAdo0 = CampiGrid(GridMov) + QStringLiteral(", SQZ");
  apri(commesse::ElencoRegistro(registro_, StrAdo0, ContestoDaGlobali(), picker));
  if (picker) {
    // The picker is for choosing only. "Note" stays usable, and the record tab is hidden, which
    // also stops F3 in keyPressEvent().
    for (const char* t : {"Nuovo", "Elimina", "Stampa"}) Strumento(t)->SetEnabled(false);
    Strumento("Conferma")->SetVisible(true);
    NascondiScheda();
  }
}

// Turns the code-list window into the serial-number register; mode 2 makes it a picker. It rebinds
// and hides fields without keeping the former state, so it belongs on a newly built window and
// there is no way back to the code list.
void frmVarie::ImpostaMatricole(int mode) {
  registro_ = Registro::Matricole;
  picker_ = mode == 2;
  Tag = kMatricole;
  if (picker_) {
    NascondiScheda();
    Strumento("Nuovo")->SetVisible(false);
    Strumento("Elimina")->SetVisible(false);
    Strumento("Conferma")->SetVisible(true);
  }
  Strumento("Stampa")->SetVisible(false);
  Strumento("Note")->SetVisible(false);
  // The register's columns; the captions of the serial data the job-order settings give.
  QStringList titoli{QStringLiteral("Matricola"), QStringLiteral("Manuale"), QStringLiteral("Schema 1"), QStringLiteral("Schema 2")};
  const QString path = sys::LocalPath(commesse::PercorsoCommesseConfig(ContestoDaGlobali()));
  // The settings file is optional: without it the four titles above stand.
  if (QFileInfo::exists(path)) {
    const QStringList conf = commesse::LeggiCommesseConfig(sys::ReadLines(path));
    const struct {
      int entry;
      std::initializer_list<int> cols;
    } map[] = {{11, {0}}, {12, {1}}, {14, {2, 3}}};
    // Entry 14 feeds two titles, so both drawings get the same caption. A text is cut to 12
    // characters, "Disegno tecnico" becoming "Disegno tecn"; an empty entry leaves the default.
    for (const auto& m : map)
      if (const QString v = conf.value(m.entry).left(12); !v.isEmpty())
        for (int c : m.cols) titoli[c] = v;
  }
  QVector<GridColumn> c{GridColumn::Of(QString(), QStringLiteral("CODICE"), 0)};
  c[0].Visible = false;
  const char* const campi[] = {"MATRICOLA", "MANUALE", "SCHEMA1", "SCHEMA2"};
  for (int i = 0; i < 4; ++i) c.append(GridColumn::Of(titoli[i], QLatin1String(campi[i]), 2715));
  c.append(GridColumn::Of(QStringLiteral("Note"), QStringLiteral("XXX"), 7080));
  GridMov->SetColumns(c);
  // The register searches the serial number and the manual.
  ricerche_->Cambia(MaskEdBox20, QStringLiteral("MATRICOLA"));
  ricerche_->Cambia(MaskEdBox1, QStringLiteral("MANUALE"));
  Label4->setText(QStringLiteral("Note"));
  // Runs before the record tab's captions are written below, so the titles from the settings have
  // the last word.
  DizionForm(2, objectName(), this, QStringLiteral("00980"));

  // The record tab: the serial number, the manual and the two drawings.
  Frame1->setTitle(QString());
  Label1->hide();
  // CODDES is not among the columns read for this register, so the field is unbound as well as
  // hidden; the same goes for the six technical fields below.
  MaskEdBox2->SetDataSource(nullptr, QString());
  MaskEdBox2->hide();
  for (int i : {1, 2, 4, 6, 7, 9}) {
    Campi[i]->SetDataSource(nullptr, QString());
    Campi[i]->hide();
  }
  Label2->setText(titoli[0]);
  Label5->setText(titoli[1]);
  Label3->setText(titoli[2]);
  Label6->setText(titoli[3]);
  Label5->show();
  Label6->show();
  Maschera(MaskEdBox3, Lettere(30));
  MaskEdBox3->SetDataSource(DatMov, QStringLiteral("XXX"));
  // The four fields left are 0 and 3 in the first row and 5 and 8 in the second. Their lengths
  // replace those set for the code list, and each is set before the field is bound.
  const struct {
    int i;
    const char* col;
    int len;
  } bind[] = {{0, "MATRICOLA", 20}, {3, "MANUALE", 20}, {5, "SCHEMA1", 30}, {8, "SCHEMA2", 30}};
  for (const auto& b : bind) {
    Campi[b.i]->setMaxLength(b.len);
    Campi[b.i]->SetDataSource(DatMov, QLatin1String(b.col));
  }
  Maschera(MaskEdBox20, Lettere(20));
  Maschera(MaskEdBox1, Lettere(21));
  // The key changes from SQZ to CODICE, so the table and key given in the constructor are
  // registered again.
  scheda_.Su([this] { return commesse::TabellaRegistro(registro_); }, QStringLiteral("CODICE"));
  StrAdo0 = CampiGrid(GridMov) + QStringLiteral(", CODICE");
  // Comes last because the query uses the column list just taken from the new grid, and the fields
  // are already bound to those columns.
  apri(commesse::ElencoRegistro(registro_, StrAdo0, ContestoDaGlobali(), true));
}

// ---- Searches --------------------------------------------------------------------------------

void frmVarie::VerSql(int kind) {
  // The record fields are bound to the same DatMov, so a search now would take the open record
  // from under them.
  if (SchedaAperta()) return;
  MaskEdBox* box = kind == 1 ? MaskEdBox20 : MaskEdBox1;
  // A hidden box does not search. The window's own visibility is tested too, because before it is
  // shown none of its boxes counts as visible.
  if (!box->isVisible() && isVisible()) return;
  const auto& rs = DatMov->Recordset();
  // With CnfFastExe set, an empty text does not query while the list is empty. Once the list has
  // rows, clearing the box does run the query again.
  if (box->text().trimmed().isEmpty() && CnfFastExe && (!rs || rs->RecordCount() == 0)) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const CondizioneSql q = commesse::RicercaRegistro(registro_, kind, box->text(), StrAdo0, ContestoDaGlobali());
    QString none, sql = q.sql;
    QueryDB2(DatMov, QString(), sql, none, q.params);
    return 0;
  });
}

// ---- Tools -----------------------------------------------------------------------------------

void frmVarie::ToolClick(Tool* tool) {
  // Tools are told apart by their internal name, so a translated caption does not matter here.
  const QString name = tool->Name();
  if (name == QLatin1String("Nuovo")) NuovoRec();
  else if (name == QLatin1String("Elimina")) CancRec();
  else if (name == QLatin1String("Stampa")) Stampa();
  else if (name == QLatin1String("Uscita")) Esci();
  else if (name == QLatin1String("Conferma")) {
    // accept() is what RifElenco() and RifMatricole() test for before they read the current row,
    // so it is called only when there is one.
    if (RigaScelta()) accept();
  } else if (name == QLatin1String("Note")) {
    Note();
  }
}

// The row is inserted in the database first and then opened for editing, so it exists before the
// user has typed anything. Refused in picker mode and while a record is open.
int frmVarie::NuovoRec() {
  if (picker_ || SchedaAperta()) return -1;
  ErrSection s(QStringLiteral("Sect. NuovoRec()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QVariant key = commesse::NuovaVoce(*Catalogo::Commesse().connessione(), registro_, ContestoDaGlobali());
    // Told to scheda_ as soon as the row exists, since CancellaNuovo() goes through scheda_ to
    // remove a new row that is given up.
    scheda_.NuovaRiga(key);
    // The list shows the row the insert gave, and no other workstation's.
    const CondizioneSql q = commesse::VoceRegistro(registro_, StrAdo0, key);
    QString none, sql = q.sql;
    if (QueryDB2(DatMov, QString(), sql, none, q.params) != 0) return -1;
    if (!DatMov->Recordset() || DatMov->Recordset()->RecordCount() == 0) return -1;
    if (!ApriSchedaNuova()) return -1;
    // The code field is hidden in the serial-number register, where the first technical field
    // takes its place; the description is the last resort. isVisibleTo() asks about the field
    // within this window, so the answer does not depend on the window being on screen.
    MaskEdBox* first = MaskEdBox2->isVisibleTo(this) ? MaskEdBox2 : Campi[0];
    if (!first->isVisibleTo(this)) first = MaskEdBox3;
    first->setFocus();
    first->setSelection(0, 15);
    return 0;
  });
}

int frmVarie::CancRec() {
  if (picker_ || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  ErrSection s(QStringLiteral("Sect. CancRec()"));
  return s.run([&] {
    const auto& rs = DatMov->Recordset();
    // Read before the question, so the row deleted is the one the user was asked about.
    const QVariant key = rs->Value(commesse::ChiaveRegistro(registro_));
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The in-use check and the deletion are one: a code a job order of the working
    // year or a special price row uses stays.
    const int r = commesse::CancellaVoce(*Catalogo::Commesse().connessione(), registro_, key, DataLav.right(2));
    // A result other than 0 is the number of the dictionary message that tells why the row stays.
    if (r != 0) {
      // The hourglass guard lives until the end of the block, so the pointer is put back by hand
      // before the message waits for the user.
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(r), vbInformation, kMorvo);
      return -1;
    }
    DatMov->Refresh();
    const auto& after = DatMov->Recordset();
    // The reload loses the place in the list; the last row becomes current unless CnfFastExe is
    // set.
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

bool frmVarie::CancellaNuovo() {
  // The rules of "Elimina" (a code in use stays), without its question.
  return scheda_.CancellaNuova([this](const QVariant& key) {
    return commesse::CancellaVoce(*Catalogo::Commesse().connessione(), registro_, key, DataLav.right(2));
  });
}

// The notes of an open record go through the tab's recordset, those of a list row through a
// separate one, so reading them does not disturb the list.
void frmVarie::Note() {
  if (!RigaScelta()) return;
  ErrSection s(QStringLiteral("Sect. Note()"));
  s.run([&] {
    // The list does not read NOTE: the record's own row, the tab's when it shows.
    if (SchedaAperta()) {
      // What has been typed in the bound fields goes into the recordset first, because DocNote()
      // works on that same row.
      DatMov->CommitBound();
      DocNote(3, *DatMov->Recordset(), true);
      return 0;
    }
    const CondizioneSql q = commesse::VoceRegistro(registro_, QStringLiteral("SQZ, NOTE"),
                                                   DatMov->Recordset()->Value(commesse::ChiaveRegistro(registro_)));
    db::Recordset rs;
    rs.OpenParams(q.sql, q.params, Catalogo::Commesse().connessione());
    // If the row is no longer there the query gives nothing, and no notes window opens.
    if (rs.RecordCount() > 0) DocNote(3, rs, false);
    return 0;
  });
}

void frmVarie::Stampa() {
  // With a record open the window itself is printed, and the list report is not prepared.
  if (SchedaAperta()) {
    StampaFinestra();
    return;
  }
  ErrSection s(QStringLiteral("Sect. Stampa()"));
  s.run([&] {
    SvuotaRichiesta();
    // The title goes inside a quoted formula string, so its apostrophes are doubled: Elenco
    // dell'anno becomes Titolo+'Elenco dell''anno'.
    StmpFrm[0] = QStringLiteral("Titolo+'") + QString(windowTitle()).replace(QLatin1Char('\''), QStringLiteral("''")) +
                 QLatin1Char('\'');
    int mode = 0;
    QString none;
    StampRpt(-1, mode, 0, PathStampe + QStringLiteral("CommElenc.rpt"), FonteStampa{}, StmpTab, StmpFrm, none, StmpOrd, StmpPar);
    return 0;
  });
}

void frmVarie::Strumenti(bool scheda) {
  // A picker leaves at once; otherwise going back to the list would enable the two tools that its
  // set-up switched off.
  if (picker_) return;
  for (const char* t : {"Nuovo", "Elimina"}) Strumento(t)->SetEnabled(!scheda);
}

void frmVarie::SchedaMostrata(bool nuovo) {
  (void)nuovo;
  (MaskEdBox2->isVisibleTo(this) ? MaskEdBox2 : Campi[0])->setFocus();
}

// ---- Keys and events -------------------------------------------------------------------------

void frmVarie::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  // On the record tab these keys only lead back to the list: F4 there adds no row and F5 deletes
  // none until pressed again.
  if (SSTab1->currentIndex() == 1 && (k == Qt::Key_F2 || k == Qt::Key_F4 || k == Qt::Key_F5)) {
    SSTab1->setCurrentIndex(0);
    return;
  }
  // In picker mode the tab is hidden, so F3 does not open it.
  if (SSTab1->currentIndex() == 0 && k == Qt::Key_F3 && SSTab1->isTabVisible(1)) {
    SSTab1->setCurrentIndex(1);
    return;
  }
  const struct {
    int key;
    const char* tool;
  } keys[] = {{Qt::Key_F4, "Nuovo"}, {Qt::Key_F5, "Elimina"}, {Qt::Key_F8, "Stampa"}};
  for (const auto& m : keys)
    if (k == m.key) {
      Tool* t = Strumento(m.tool);
      // A shortcut does no more than its tool could: hidden or disabled, the key is consumed
      // without effect.
      if (t->Visible() && t->Enabled()) ToolClick(t);
      return;
    }
  if (k == Qt::Key_F2 && !SchedaAperta()) {
    if (Strumento("Conferma")->Visible() && RigaScelta()) accept();
    return;
  }
  ElencoScheda::keyPressEvent(e);
}

bool frmVarie::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<MaskEdBox*>(o);
  // The cast gives null for an object that is not a masked box, and null matches neither search
  // box, so other objects go on to the base class.
  if (e->type() == QEvent::FocusOut && (box == MaskEdBox20 || box == MaskEdBox1)) {
    if (box->DataChanged() || box->isModified()) {
      // Both marks are cleared before the search, so leaving the box again without typing does not
      // repeat it.
      box->setModified(false);
      box->SetDataChanged(false);
      // The description searches only while the code box is empty.
      if (box == MaskEdBox20 || MaskEdBox20->text().trimmed().isEmpty()) VerSql(box == MaskEdBox20 ? 1 : 2);
    }
    // False lets the box go on with its own handling of the lost focus.
    return false;
  }
  return ElencoScheda::eventFilter(o, e);
}

// ---- The openers -----------------------------------------------------------------------------

int ApriElenco(MainFrame* main, const QString& caption) {
  // Checked before the window is built, so a refusal leaves nothing to delete.
  if (!VerifUT(5)) return -1;
  // The pointer turns null if the window is destroyed while it is open; the delete at the end then
  // does nothing.
  QPointer<frmVarie> w = new frmVarie();
  ErrSection s(QStringLiteral("Sect. ApriElenco()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->setWindowTitle(caption);
    w->Figure({"Nuovo,New", "Elimina,Delete", "Note,Default", "Conferma,Select", "Stampa,Print", "Uscita,Exit"});
    w->ImpostaElenco(false);
    DizionForm(2, w->objectName(), w, QString());
    return VisFinest(main, w, 99, QString());
  });
  delete w.data();
  return r;
}

// Takes ownership of frm and deletes it on the way out, so it must come from new and not be used
// afterwards. Mode 1 puts the code in the caller's MaskEdBox11; other modes write it into the
// current row of the caller's DatMovv. A cancelled choice or a row without a code gives -1.
int RifElenco(int mode, frmVarie* frm, QWidget* caller) {
  QPointer<frmVarie> w = frm;
  ErrSection s(QStringLiteral("Sect. RifElenco()"));
  const int r = s.run([&] {
    w->setWindowTitle(DizionMsg(1376) + QStringLiteral(" ..."));
    w->Figure({"Nuovo,New", "Elimina,Delete", "Note,Default", "Conferma,Select", "Stampa,Print", "Uscita,Exit"});
    w->ImpostaElenco(true);
    DizionForm(2, w->objectName(), w, QString());
    // The window is tested again after the modal run, because it may have gone meanwhile and its
    // recordset is read next.
    if (w->MostraModale() != QDialog::Accepted || !w) return -1;
    const auto& rs = w->DatMov->Recordset();
    if (!rs || rs->Eof() || rs->Bof() || rs->Value(QStringLiteral("CODDES")).isNull()) return -1;
    const QString code = rs->Value(QStringLiteral("CODDES")).toString().trimmed();
    if (mode == 1) {
      if (auto* box = caller->findChild<MaskEdBox*>(QStringLiteral("MaskEdBox11"))) box->SetText(code);
      return 0;
    }
    auto* dc = caller->findChild<DataControl*>(QStringLiteral("DatMovv"));
    // The code goes into an existing row, so the caller must already stand on one.
    if (!dc || !dc->Recordset() || dc->Recordset()->Eof() || dc->Recordset()->Bof()) return -1;
    int m = 1;
    return AggRecAdo(m, *dc->Recordset(), QStringLiteral("CODDES"), code);
  });
  delete w.data();
  return r;
}

// Owns and deletes frm as RifElenco() does. Only mode 2 hands a row back; in the other modes the
// window is for maintenance and closing it gives 0, however it was closed.
int RifMatricole(frmVarie* frm, QWidget* caller, const QString& caption, int mode) {
  QPointer<frmVarie> w = frm;
  ErrSection s(QStringLiteral("Sect. RifMatricole()"));
  const int r = s.run([&] {
    {
      // The inner block ends the hourglass before the window is shown; otherwise it would last for
      // the whole modal run.
      PointerGuard hourglass(PointerGuard::Hourglass);
      w->setWindowTitle(caption);
      w->Figure({"Nuovo,New", "Elimina,Delete", "Note,Default", "Conferma,Select", "Stampa,Print", "Uscita,Exit"});
      w->ImpostaMatricole(mode);
    }
    const int shown = w->MostraModale();
    if (mode != 2 || shown != QDialog::Accepted || !w) return mode == 2 ? -1 : 0;
    const auto& rs = w->DatMov->Recordset();
    auto* dc = caller ? caller->findChild<DataControl*>(QStringLiteral("DatMov")) : nullptr;
    if (!rs || rs->Eof() || rs->Bof() || !dc || !dc->Recordset()) return -1;
    db::Recordset& testa = *dc->Recordset();
    // Source and target columns have the same names, so one loop copies all four. The caller's
    // fields show them only after the RefreshBound() that follows.
    for (const char* c : {"MATRICOLA", "MANUALE", "SCHEMA1", "SCHEMA2"}) {
      int m = 11;
      AggRecAdo(m, testa, QLatin1String(c), rs->Value(QLatin1String(c)));
    }
    dc->RefreshBound();
    return 0;
  });
  delete w.data();
  return r;
}

void RegistraElenchiComm() {
  Principale::RegistraAzione(kElenco, [](Principale* main, Tool*, const QString& text) {
    ApriElenco(main, text);
    // The window is modal: the command stays usable once it has closed.
    return -1;
  });
  Principale::RegistraAzione(kMatricole, [](Principale* main, Tool*, const QString& text) {
    // RifMatricole() does not check the user's rights, so that is done here, before a window is
    // created; ApriElenco() makes its own check.
    if (!VerifUT(2)) return -1;
    RifMatricole(new frmVarie(), main, text, 1);
    return -1;
  });
}
