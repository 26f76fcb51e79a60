/*
 * Shows the job orders of a span of years in a list whose columns and search boxes come from a
 * settings file, with a modal detail of the chosen order's rows. CampiConf reads the settings into
 * imp_, and everything after it works from there: ElabSett rebuilds the monitor's table, Query
 * fills it for the chosen years, Cerca narrows what the list shows. The settings must therefore be
 * read before the table is rebuilt, opened or filled. The detail shares the monitor's recordset,
 * so both stay on the same order, and it must let go of it before it is destroyed. ApriMonitorComm
 * opens the window and RegistraMonitorComm ties it to its menu name.
 */
#include "joborders/windows/frmCommMN/frmCommMN.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdQuery.h"
#include "core/windows/principale/Principale.h"
#include "documents/windows/FinestreRiga.h"
#include "joborders/engine/MdComm.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "documents/windows/frmDetRigBO.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// More than a title: the opener is registered under this text and closeEvent looks up the main
// bar's tool by it, so a change here must be matched by the name of that tool.
const QString kMonitor = QStringLiteral("Monitor Commesse");

// Goes by the name alone, in any case: DATACONS counts as a date, and so would any other column
// whose name starts with DATA.
bool colonnaData(const QString& c) { return c.startsWith(QLatin1String("DATA"), Qt::CaseInsensitive); }

// The lines of the settings file as the user reads the refusal: the file, the line,
// the reason.
QString rifiuto(const commesse::RigaErrata& e, const QString& percorso) {
  if (e.riga == 0) return DizionMsg(9808).arg(DizionMsg(e.motivo)) + QStringLiteral("\n\n[") + percorso + QLatin1Char(']');
  return DizionMsg(9800).arg(e.riga).arg(DizionMsg(e.motivo)) + QStringLiteral("\n\n") + e.testo + QStringLiteral("\n[") + percorso +
         QLatin1Char(']');
}

}  // namespace

// ---- The monitor -----------------------------------------------------------------------------

frmCommMN::frmCommMN(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmCommMN"));
  setWindowTitle(kMonitor);
  // Closing destroys the window, so code that holds a pointer to it across a call that may close
  // it needs a QPointer, as in ApriMonitorComm.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(14000 / 15, 8715 / 15);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 2, 4, 4);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* band = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Stampa"), QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa"));
  band->Add(1, QStringLiteral("Uscita"), QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  band->Add(2, QStringLiteral("Anno 1"), QStringLiteral("Anno 1"), Tool::Combo)->SetToolTipText(QStringLiteral("da Anno"));
  band->Add(3, QStringLiteral("Anno 2"), QStringLiteral("Anno 2"), Tool::Combo)->SetToolTipText(QStringLiteral("a Anno"));
  band->Add(4, QStringLiteral("Calcola"), QStringLiteral("Calcola"));
  band->Add(5, QStringLiteral("Setting"), QStringLiteral("Impostazioni ..."))
      ->SetToolTipText(QStringLiteral("Ridefinisce tutti i parametri (\\MorvoW\\Condivisa\\DittaXXX\\CommesseMonitor.ini)"));
  band->Add(6, QStringLiteral("Anteprima"), QStringLiteral("Anteprima"))->SetToolTipText(QStringLiteral("Anteprima documento"));
  lay->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) { toolClick(t); });
  // Another year makes a new calculation worthwhile, so Calcola is enabled again, but only once
  // the list has a connection and a year is really chosen.
  connect(ActiveBarPrc, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    if (DatMov->HasConnectionString() && t->ListIndex() >= 0) tool("Calcola")->SetEnabled(true);
  });

  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  GridMov = new DataGrid(this, QStringLiteral("GridMov"));
  GridMov->setToolTip(QStringLiteral("Doppio-click per ..."));
  // One blank column holds the place until CampiConf sets the real ones.
  GridMov->SetColumns({GridColumn::Of(QString(), QString(), 1300)});
  GridMov->SetDataSource(DatMov);
  // Each search box over the column the settings give it; none shows before.
  ricerche_ = new RicercheSopra(this, GridMov);
  for (int i = 0; i < 9; ++i) {
    MaskkRic[i] = Casella(this, QStringLiteral("MaskkRic%1").arg(i), Lettere(23));
    MaskkRic[i]->installEventFilter(this);
    ricerche_->Aggiungi(MaskkRic[i], QString());
  }
  lay->addWidget(ricerche_);
  GridMov->viewport()->installEventFilter(this);
  lay->addWidget(GridMov, 1);
  lay->addWidget(DatMov);
  connect(GridMov, &QAbstractItemView::doubleClicked, this, [this] { VisDettaglio(); });
  connect(DatMov, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatMov, reason); });
  connect(DatMov, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });

  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  s.run([&] {
    if (Zero()) {
      QStringList l{QStringLiteral("Calcola,Calculate"), QStringLiteral("Anteprima,Preview"), QStringLiteral("Setting,Edit"),
                    QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
      int set = 0;
      ActBarIco(*ActiveBarPrc, QString(), l, set);
    }
    // The years with job-order tables, newest first; the last two chosen.
    const QStringList anni = AnniTabelle(ContestoDaGlobali(), QStringLiteral("COMMESSE"), QStringLiteral("tbComm"));
    for (const char* t : {"Anno 1", "Anno 2"}) {
      Tool* c = tool(t);
      for (const QString& a : anni) c->AddItem(a);
    }
    // The years run from the newest, so index 1 is the year before the last. With 2024, 2023 and
    // 2022 the span starts as 2023 to 2024; with a single year both boxes take it, and with none
    // they stay unchosen and Anni returns false.
    if (!anni.isEmpty()) {
      tool("Anno 1")->SetListIndex(anni.size() > 1 ? 1 : 0);
      tool("Anno 2")->SetListIndex(0);
    }
    // Comes after the grid and the nine boxes because it fills both. Its result is not needed
    // here: a failure leaves StrAdo0 empty, which is what the opener tests.
    CampiConf();
    return 0;
  });
}

// Callers use the result without a test, so the name must be one of those added in the
// constructor.
Tool* frmCommMN::tool(const char* name) const { return ActiveBarPrc->FindTool(QStringLiteral("Principale"), QLatin1String(name)); }

// Returns false, with da and a untouched, when either box has no choice. It does not compare the
// two years; Query does that.
bool frmCommMN::Anni(int& da, int& a) const {
  const Tool* t1 = tool("Anno 1");
  const Tool* t2 = tool("Anno 2");
  if (t1->ListIndex() < 0 || t2->ListIndex() < 0) return false;
  da = t1->List(t1->ListIndex()).toInt();
  a = t2->List(t2->ListIndex()).toInt();
  return true;
}

// Reads the settings file, checks it against the header's columns, then sets up the list and the
// search boxes. It returns the column definitions, and an empty result is the sign of failure that
// ElabSett relies on.
QString frmCommMN::CampiConf() {
  StrAdo0.clear();
  const ContestoDitta ditta = ContestoDaGlobali();
  const QString percorso = commesse::PercorsoCommesseMonitor(ditta);
  ErrSection s(QStringLiteral("Sect. CampiConf()"));
  QString definizioni;
  s.run([&] {
    const QString local = sys::LocalPath(percorso);
    if (local.isEmpty() || !QFileInfo::exists(local)) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(32) + QStringLiteral("\n\n[") + percorso + QLatin1Char(']'), vbInformation, kMorvo);
      return -1;
    }
    bool ok = true;
    const QStringList righe = sys::ReadLines(local, &ok);
    // Every entry names a column of the job-order header: the newest year's.
    const QStringList anni = AnniTabelle(ContestoDaGlobali(), QStringLiteral("COMMESSE"), QStringLiteral("tbCom"));
    // Tables carry the year's last two digits, so 2024 gives "24". With no table to take the year
    // from, the current suffix AnnoSfx is used.
    const QString anno = anni.isEmpty() ? AnnoSfx : anni.first().right(2);
    const QStringList testata = commesse::ColonneTestataCommesse(*Catalogo::Commesse().connessione(), anno);
    commesse::ImpostazioniMonitor imp;
    commesse::RigaErrata errata;
    // Parsed into a local copy first: a refused file leaves imp_, the columns and the boxes as
    // they were, and only StrAdo0 has been emptied by then.
    if (!commesse::LeggiImpostazioniMonitor(righe, testata, imp, errata)) {
      SetMousePointer(vbDefault);
      MsgBox(rifiuto(errata, percorso), vbInformation, kMorvo);
      return -1;
    }
    imp_ = imp;
    // The list's columns and search boxes.
    QVector<GridColumn> cols;
    for (const commesse::VoceMonitor& v : imp_.elenco()) {
      GridColumn c = GridColumn::Of(v.didascalia, v.colonna.toUpper(), v.larghezza);
      const QString n = v.colonna.toUpper();
      if (n == QLatin1String("NUMERO_DOC") || n == QLatin1String("EVASO") || n == QLatin1String("CODICE_CF") || colonnaData(n))
        c.Alignment = dbgCenter;
      if (colonnaData(n)) c.NumberFormat = QStringLiteral("0#-##-##");
      // Amounts with their decimals, on the right.
      if (v.definizione.contains(QLatin1String(" numeric(")) || v.definizione.contains(QLatin1String(" double precision"))) {
        c.NumberFormat = QStringLiteral("#,##0.00");
        c.Alignment = dbgRight;
      }
      cols.append(c);
    }
    GridMov->SetColumns(cols);
    // Box k searches the column of entry caselle[k] and stands over it: what it
    // searches is what the user sees under it.
    for (int k = 0; k < 9; ++k) {
      // caselle[k] is an index into all the entries, or negative when the box has no column. A
      // negative one takes the box off its column and leaves its Tag empty, which makes Cerca pass
      // over it.
      const int i = imp_.caselle[k];
      MaskkRic[k]->Tag.clear();
      ricerche_->Cambia(MaskkRic[k], i >= 0 ? imp_.voci[i].colonna.toUpper() : QString());
      if (i < 0) continue;
      const commesse::VoceMonitor& v = imp_.voci[i];
      // The first letter gives the kind, C for text and N for the rest, and the column's name
      // follows. A text entry on CODICE_CF gives "CCODICE_CF", which Cerca splits again after the
      // first character.
      MaskkRic[k]->Tag = (v.testo ? QStringLiteral("C") : QStringLiteral("N")) + v.colonna.toUpper();
    }
    StrAdo0 = imp_.StrAdo0();
    definizioni = imp_.Definizioni();
    return 0;
  });
  // Whichever way the run ended early, StrAdo0 and the result are now empty together, so either
  // can be tested for usable settings.
  if (definizioni.isEmpty()) StrAdo0.clear();
  return definizioni;
}

// Needs imp_ already loaded, since the statement is built from it. The values go apart from the
// text, in q.params.
void frmCommMN::ApriElenco() {
  const CondizioneSql q = commesse::ElencoMonitor(imp_, CnfAccesso);
  QString path = Catalogo::Commesse().percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  ApriDBAdo(this, DatMov, path, sql, cn, rs, q.params);
}

void frmCommMN::ElabSett() {
  if (MsgBox(DizionMsg(35), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  Tool* t = tool("Setting");
  // Disabled while the work and its messages last, so a second click cannot start it again; the
  // line after the run enables it whether the run ended well or with -1.
  t->SetEnabled(false);
  ErrSection s(QStringLiteral("Sect. ElabSett() - Starting ..."));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    s.step(QStringLiteral("Sect. ElabSett() - Open Configuration File ..."));
    // Stops before the table is touched: settings that cannot be read must not cost the user the
    // table in use.
    if (CampiConf().isEmpty()) return -1;
    s.step(QStringLiteral("Sect. ElabSett() - Create Temporary Table ..."));
    // Dropped and made again in one: a failure keeps the table as it was.
    commesse::RicreaTabellaMonitor(*Catalogo::Commesse().connessione(), imp_);
    s.step(QStringLiteral("Sect. ElabSett() - Open Table ..."));
    // Only after the table is made again, as its columns may differ from those the list was
    // reading.
    ApriElenco();
    tool("Calcola")->SetEnabled(true);
    // The hourglass guard is still alive here, so the pointer is put back by hand before the
    // message waits for an answer.
    SetMousePointer(vbDefault);
    MsgBox(DizionMsg(43), vbInformation, kMorvo);
    return 0;
  });
  t->SetEnabled(true);
}

// Fills the monitor's table for the chosen years and shows the result. Missing years or empty
// settings end it without a message; years in the wrong order get one.
void frmCommMN::Query() {
  if (MsgBox(DizionMsg(35), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  Tool* t = tool("Calcola");
  t->SetEnabled(false);
  ErrSection s(QStringLiteral("Sect. ElabCalc() - Starting ..."));
  commesse::CalcoloMonitor calcolo;
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    int da = 0, a = 0;
    if (!Anni(da, a)) return -1;
    // Equal years are fine and mean one year only; 2024 to 2023 is refused.
    if (da > a) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(991), vbInformation, kMorvo);
      return -1;
    }
    if (imp_.vuote()) return -1;
    s.step(QStringLiteral("Sect. ElabCalc() - Load records ..."));
    try {
      // The lock, the emptying and the filling are one: a failure keeps the rows.
      commesse::CalcolaMonitor(*Catalogo::Commesse().connessione(), imp_, da, a, calcolo);
    } catch (const MorvoError&) {
      // calcolo lives outside the try, so the statement it was given before the failure can still
      // be read here. It is put into the step's text and the error is thrown on, so the section
      // handles it with the statement at hand.
      if (!calcolo.selezione.isEmpty())
        s.step(QStringLiteral("Sect. ElabCalc() - Query(1) ...\n\n[") + calcolo.selezione + QLatin1Char(']'));
      throw;
    }
    s.step(QStringLiteral("Sect. ElabCalc() - Query(2) ..."));
    QString none;
    QString sql = commesse::MonitorCalcolato();
    QueryDB2(DatMov, QString(), sql, none);
    return 0;
  });
  t->SetEnabled(true);
}

// Gathers every filled box, not just the one left, so the conditions add up. Emptying a box and
// leaving it searches again without it.
void frmCommMN::Cerca() {
  ErrSection s(QStringLiteral("Sect. MaskkRic_LostFocus()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    QVector<commesse::RicercaMonitor> caselle;
    for (MaskEdBox* b : MaskkRic) {
      if (b->text().trimmed().isEmpty() || b->Tag.size() < 2) continue;
      // Blanks only decide whether a box counts as empty: the text itself is passed on as typed,
      // untrimmed.
      caselle.append({b->Tag.mid(1), b->Tag.startsWith(QLatin1Char('C')), b->text()});
    }
    CondizioneSql q;
    // A result other than 0 is the number of the message to show, and the list then stays as it
    // was.
    if (const int m = commesse::CercaMonitor(caselle, CnfAccesso, q); m != 0) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(m), vbInformation, kMorvo);
      return -1;
    }
    QString none;
    QueryDB2(DatMov, QString(), q.sql, none, q.params);
    return 0;
  });
}

void frmCommMN::VisDettaglio() {
  Tool* t = tool("Anteprima");
  // The double-click on the grid comes here without passing through the tool, so the tool's state
  // serves as the lock: while a detail is open, a second one is not started.
  if (!t->Enabled()) return;
  t->SetEnabled(false);
  QPointer<frmCommMN1> d;
  ErrSection s(QStringLiteral("Sect. VisDettaglio()"));
  s.run([&] {
    const auto& rs = DatMov->Recordset();
    // A current row is needed, because the detail reads the order's number and year from it. A Tag
    // of "0" on the control is refused in the same way.
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof() || DatMov->Tag() == QLatin1String("0")) {
      MsgBox(DizionMsg(661), vbInformation, kMorvo);
      return -1;
    }
    PointerGuard hourglass(PointerGuard::Hourglass);
    d = new frmCommMN1(this);
    // The first eight list columns there are (fewer, when the settings have fewer).
    const QVector<GridColumn> cols = GridMov->Columns();
    for (int i = 0; i < 8; ++i) {
      if (i >= cols.size()) {
        d->Label1[i]->hide();
        d->MaskEdBox1[i]->hide();
        continue;
      }
      // The labels are narrow, so captions are cut at 11 characters: "Numero Documento" shows as
      // "Numero Docu".
      d->Label1[i]->setText(cols[i].Caption.left(11));
      d->Label1[i]->show();
      if (colonnaData(cols[i].DataField)) d->MaskEdBox1[i]->setProperty("Format", QStringLiteral("0#-##-##"));
      d->MaskEdBox1[i]->SetDataSource(d->DatMov, cols[i].DataField);
      d->MaskEdBox1[i]->show();
    }
    // The same recordset, not a second query: moving in the detail moves the monitor's list.
    // DatMovv has no connection yet, so a MoveComplete raised by this line returns early, and the
    // rows are loaded once, by the explicit calls below.
    d->DatMov->SetRecordset(rs);
    int da = 0, a = 0;
    Anni(da, a);
    d->DatMovv->SetConnectionString(Catalogo::Commesse().connessione()->info());
    d->NomiCol();
    d->ElabVis(QString());
    SetMousePointer(vbDefault);
    ShowModal(d);
    return 0;
  });
  if (d) {
    // The recordset belongs to the monitor too, so the detail's controls are detached from it
    // before they are destroyed. This runs after the section, so it also covers a run that stopped
    // once the dialog had been made.
    d->DatMov->SetRecordset(nullptr);
    delete d.data();
  }
  t->SetEnabled(true);
}

// The two year boxes have no branch here: a choice in them arrives through ComboSelChange.
void frmCommMN::toolClick(Tool* t) {
  const QString n = t->Name();
  if (n == QLatin1String("Setting")) ElabSett();
  else if (n == QLatin1String("Calcola")) Query();
  else if (n == QLatin1String("Anteprima")) VisDettaglio();
  else if (n == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (n == QLatin1String("Uscita")) {
    SetMousePointer(vbDefault);
    close();
  }
}

void frmCommMN::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmCommMN::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Activated again: the list read again (another workstation may have filled it).
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && DatMov->Recordset()) {
    // ActivationChange comes both on gaining and on losing the focus, hence the test for the
    // active window; without a recordset there is nothing to read again yet.
    int mode = 0, skip = 0;
    AdoFormAct(mode, DatMov, skip);
  }
}

// Serves both the grid's viewport and the search boxes. A click that ClicMaiuscolo takes is
// swallowed, while a focus change goes on to the box after the search.
bool frmCommMN::eventFilter(QObject* o, QEvent* e) {
  if (o == GridMov->viewport() && ClicMaiuscolo(e, DatMov)) return true;
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (box && e->type() == QEvent::FocusOut && (box->isModified() || box->DataChanged())) {
    // Both marks are cleared before the search: Cerca can show a message, and a further loss of
    // focus would otherwise start the same search again.
    box->setModified(false);
    box->SetDataChanged(false);
    Cerca();
  }
  return QWidget::eventFilter(o, e);
}

void frmCommMN::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  // MainWin is set by the opener only, so a window made in another way closes without touching a
  // main bar.
  if (MainWin && MainWin->MainBar())
    if (Tool* t = MainWin->MainBar()->FindTool(QStringLiteral("Analisi"), kMonitor)) t->SetEnabled(true);
}

// ---- The detail ------------------------------------------------------------------------------

frmCommMN1::frmCommMN1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCommMN1"));
  setWindowTitle(QStringLiteral("Monitor Commesse (dettaglio riga)"));
  setModal(true);
  setMinimumSize(13995 / 15, 8220 / 15);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 2, 4, 4);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* band = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Dettaglio Riga"), QStringLiteral("Dettaglio Riga"));
  band->Add(1, QStringLiteral("Back-Order"), QStringLiteral("Back-Order"));
  band->Add(2, QStringLiteral("Stampa"), QStringLiteral("Stampa"));
  band->Add(3, QStringLiteral("Uscita"), QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) { toolClick(t); });

  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  auto* head = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    MaskEdBox1[i] = Casella(this, QStringLiteral("MaskEdBox1_%1").arg(i));
    MaskEdBox1[i]->setReadOnly(true);
    // Four to a row, each label above its box: number 5 has its label in row 2, column 1 and its
    // box in row 3, column 1.
    head->addWidget(Label1[i], (i / 4) * 2, i % 4);
    head->addWidget(MaskEdBox1[i], (i / 4) * 2 + 1, i % 4);
  }
  lay->addLayout(head);
  auto* nav = new QHBoxLayout;
  nav->addStretch(1);
  nav->addWidget(DatMov);
  lay->addLayout(nav);

  auto* opts = new QHBoxLayout;
  // Radio buttons exclude each other within one parent, so the two groups let the user choose a
  // kind and an order independently.
  auto* kinds = new QGroupBox(this);
  auto* kl = new QHBoxLayout(kinds);
  Option1 = new QRadioButton(QStringLiteral("Articoli"), kinds);
  Option1->setToolTip(QStringLiteral("Visualizza solo articoli ..."));
  Option2 = new QRadioButton(QStringLiteral("Lavorazioni"), kinds);
  Option2->setToolTip(QStringLiteral("Visualizza solo lavorazioni ..."));
  Option3 = new QRadioButton(QStringLiteral("Tutte"), kinds);
  Option3->setToolTip(QStringLiteral("Visualizza entrambi ..."));
  // The starting choices are set before toggled is connected, so they load nothing: DatMovv and
  // its grid do not exist yet at this point.
  Option3->setChecked(true);
  for (QRadioButton* o : {Option1, Option2, Option3}) kl->addWidget(o);
  auto* orders = new QGroupBox(this);
  auto* ol = new QHBoxLayout(orders);
  Option4 = new QRadioButton(QStringLiteral("Ordine 1"), orders);
  Option4->setToolTip(QStringLiteral("Ordinamento naturale"));
  Option5 = new QRadioButton(QStringLiteral("Ordine 2"), orders);
  Option5->setToolTip(QStringLiteral("Ordinamento per data"));
  Option6 = new QRadioButton(QStringLiteral("Ordine 3"), orders);
  Option6->setToolTip(QStringLiteral("Ordinamento per posizione"));
  Option4->setChecked(true);
  for (QRadioButton* o : {Option4, Option5, Option6}) ol->addWidget(o);
  int i = 1;
  for (QRadioButton* o : {Option1, Option2, Option3, Option4, Option5, Option6}) {
    o->setObjectName(QStringLiteral("Option%1").arg(i++));
    // One choice raises toggled twice, off for the old button and on for the new; answering only
    // the second loads the rows once.
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ElabVis(QString());
    });
  }
  opts->addWidget(kinds);
  opts->addWidget(orders);
  opts->addStretch(1);
  lay->addLayout(opts);

  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatMovv->hide();
  GridMovv = new DataGrid(this, QStringLiteral("GridMovv"));
  // NomiCol and the formats below go by position: 6 and 7 change caption, 8 and 9 come and go. A
  // new column is easiest to add at the end.
  QVector<GridColumn> c{GridColumn::Of(QStringLiteral("Tipo"), QStringLiteral("TIPO"), 500),
                        GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 1700),
                        GridColumn::Of(QStringLiteral("Descrizione Articolo-Centro"), QStringLiteral("DESCRIZION"), 3500),
                        GridColumn::Of(QStringLiteral("Q.tà-Ord"), QStringLiteral("QUANTITA2"), 1000),
                        GridColumn::Of(QStringLiteral("Residuo"), QStringLiteral("QUANTITA"), 1000),
                        GridColumn::Of(QStringLiteral("Consegn."), QStringLiteral("QUANTITA1"), 1000),
                        GridColumn::Of(QStringLiteral("Acquisto"), QStringLiteral("PREZZ_ACQU"), 1100),
                        GridColumn::Of(QStringLiteral("Sc.%"), QStringLiteral("SCON_RICAR"), 700),
                        GridColumn::Of(QStringLiteral("2°Sc.%"), QStringLiteral("SCONTO1"), 700),
                        GridColumn::Of(QStringLiteral("3°Sc.%"), QStringLiteral("SCONTO2"), 700),
                        GridColumn::Of(QStringLiteral("F.M."), QStringLiteral("FATMLT1"), 600),
                        GridColumn::Of(QStringLiteral("Totale Unit."), QStringLiteral("PREZZ_SCONT"), 1200),
                        GridColumn::Of(QStringLiteral("Totale"), QStringLiteral("PREZZ_VEND"), 1200),
                        GridColumn::Of(QStringLiteral("Iva"), QStringLiteral("CODICE_IVA"), 500),
                        GridColumn::Of(QStringLiteral("Totale Ivato"), QStringLiteral("PREZZ_IVATO"), 1200),
                        GridColumn::Of(QString(), QStringLiteral("ALIQCOD"), 0),
                        GridColumn::Of(QString(), QStringLiteral("PERC_IND"), 0),
                        GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATACONS"), 900),
                        GridColumn::Of(QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), 900)};
  for (int k : {3, 4, 5, 6, 11, 12, 14}) c[k].NumberFormat = QStringLiteral("#,###.#0");
  for (int k : {7, 8, 9, 10}) c[k].NumberFormat = QStringLiteral("##.#0");
  // ALIQCOD and PERC_IND stay bound to the grid without being shown.
  c[15].Visible = c[16].Visible = false;
  c[17].NumberFormat = QStringLiteral("0#-##-##");
  GridMovv->SetColumns(c);
  GridMovv->SetDataSource(DatMovv);
  lay->addWidget(GridMovv, 1);
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatMovv, reason); });
  // Moving in the header moves the monitor's list too (the same rows): its rows follow.
  connect(DatMov, &DataControl::MoveComplete, this, [this](int) {
    if (!DatMovv->HasConnectionString()) return;
    NomiCol();
    ElabVis(QString());
  });
  for (DataControl* dc : {DatMov, DatMovv})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      if (n != 383) VisErrDati(n, text);
    });
  if (Zero()) {
    QStringList l{QStringLiteral("Dettaglio Riga,Details")};
    int set = 2;
    ActBarIco(*ActiveBar31, QString(), l, set);
    QStringList m{QStringLiteral("Back-Order,Data"), QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
    set = 0;
    ActBarIco(*ActiveBar31, QString(), m, set);
  }
  DizionForm(2, objectName(), this, QString());
}

// Fits the price and discount columns to the current order. It changes a copy of the columns and
// gives it back whole with SetColumns; without a current row the grid keeps the headings it has.
void frmCommMN1::NomiCol() {
  ErrSection s(QStringLiteral("Sect. NomiCol()"));
  s.run([&] {
    const auto& rs = DatMov->Recordset();
    if (!rs || rs->Eof() || rs->Bof()) return 0;
    Ricarscon = rs->Value(QStringLiteral("RICARSCON")).toInt() != 0;
    QVector<GridColumn> c = GridMovv->Columns();
    c[6].Caption = DizionMsg(Ricarscon ? 1114 : 1116);
    c[7].Caption = DizionMsg(Ricarscon ? 1115 : 1117);
    // With GrComPers set, the second and third discounts keep the visibility they already have.
    if (!GrComPers) {
      const bool fornitore = rs->Value(QStringLiteral("CLFR_CAUS")).toString().trimmed() == QLatin1String("F") &&
                             rs->Value(QStringLiteral("TIPO_CAUS")).toString().trimmed() == QLatin1String("X");
      // CnfNoSconti wins over the rest. With it off, an order with RICARSCON 0 still shows both
      // discounts if its cause has CLFR_CAUS "F" and TIPO_CAUS "X"; one of the two alone is not
      // enough.
      const bool sconti = !CnfNoSconti && (Ricarscon || fornitore);
      c[8].Visible = c[9].Visible = sconti;
      if (sconti) c[8].Caption = DizionMsg(1210);
    }
    GridMovv->SetColumns(c);
    return 0;
  });
}

// Loads the rows of the current order by the chosen kind and order. A filter of "%" passes over
// the kind buttons and takes every kind, but the ordering buttons still count.
void frmCommMN1::ElabVis(const QString& filtro) {
  ErrSection s(QStringLiteral("Sect. ElabVis()"));
  s.run([&] {
    const auto& rs = DatMov->Recordset();
    if (!rs || rs->Eof() || rs->Bof()) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QString vista = filtro == QLatin1String("%") ? QString()
                          : Option1->isChecked()       ? QStringLiteral("A")
                          : Option2->isChecked()       ? QStringLiteral("L")
                                                       : QString();
    commesse::VistaRighe v = commesse::VistaRigheComm(long(rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong()), vista,
                                  Option5->isChecked() ? 1 : Option6->isChecked() ? 2 : 0, StileData);
    const int anno = rs->Value(QStringLiteral("ANNO")).toInt();
    // The rows' table follows the year of the order and not the years chosen in the monitor. The
    // two digits are padded with a zero: 2024 gives tbComm24 and 2005 gives tbComm05.
    const QString table = QStringLiteral("tbComm%1").arg(anno % 100, 2, 10, QLatin1Char('0'));
    return QueryDB2(DatMovv, table, v.condizione.sql, v.ordine, v.condizione.params);
  });
}

void frmCommMN1::toolClick(Tool* t) {
  const QString n = t->Name();
  if (n == QLatin1String("Dettaglio Riga")) {
    const auto& r = DatMovv->Recordset();
    if (!r || r->RecordCount() == 0 || r->Eof() || r->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return;
    }
    VisDetRig(new frmDetRig, this, 3030, DatMov, DatMovv, false);
  } else if (n == QLatin1String("Back-Order")) {
    VisDetRigBO(QStringLiteral("0"), DatMovv, false, this);
  } else if (n == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (n == QLatin1String("Uscita")) {
    // Hiding ends the modal loop but leaves the dialog alive, so VisDettaglio can detach the
    // recordset and delete it. Esc takes the same way.
    hide();
  }
}

void frmCommMN1::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QDialog::keyPressEvent(e);
}

// ---- The opener ------------------------------------------------------------------------------

int ApriMonitorComm(MainFrame* main, const QString& caption) {
  // The right is checked before the window is made, as its constructor already reads the settings
  // and the years.
  if (!VerifUT(7)) return -1;
  QPointer<frmCommMN> w = new frmCommMN();
  ErrSection s(QStringLiteral("Sect. ApriMonitorComm()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    w->setWindowTitle(caption);
    // With unusable settings the window still opens, only without a list, so the user can correct
    // the file and run Setting from there.
    if (!w->StrAdo0.isEmpty()) w->ApriElenco();
    DizionForm(2, w->objectName(), w, QString());
    return VisFinest(main, w, 1000, QString());
  });
  // A window that could not be shown has nobody to close it, so it is deleted here; the QPointer
  // is null if it has already gone.
  if (r != 0 && w) delete w.data();
  return r;
}

// Must run before the menu's tool is used. The text the action receives becomes the window's
// title.
void RegistraMonitorComm() {
  Principale::RegistraAzione(kMonitor, [](Principale* main, Tool*, const QString& text) { return ApriMonitorComm(main, text); });
}
