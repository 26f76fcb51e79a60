/*
 * Shows the instalments of one job order in a grid and sends each change to the commesse
 * functions, which write to the database; the rows are then read again. VisCommSCD builds the
 * window, calls Apri and goes modal only if Apri returned 0. Apri has to come first, because it
 * stores the year, the number, the header values and the connection that the other methods use.
 * The current row is known by its SQZ key: corrente reads it, and rileggi puts the cursor back on
 * it after a requery. A typed cell takes the same path through cella.
 */
#include "joborders/windows/frmCommSCD/frmCommSCD.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "joborders/engine/MdScadComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// There are 15 twips to a pixel at 96 dpi (1440 / 96). The minimum size below is therefore 14000 /
// 15 = 933 by 4740 / 15 = 316 pixels, the remainders dropped by the integer division.
constexpr int kTwips = 15;
}  // namespace

frmCommSCD::frmCommSCD(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCommSCD"));
  setModal(true);
  setMinimumSize(14000 / kTwips, 4740 / kTwips);
  auto* top = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* b = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Nuovo"));
  b->Add(1, QStringLiteral("Cancella"));
  b->Add(2, QStringLiteral("Calcola"))->SetToolTipText(QStringLiteral("Ricalcola tutte le scadenze"));
  b->Add(3, QStringLiteral("Stampa"));
  b->Add(4, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    const QString n = t->Name();
    if (n == QLatin1String("Nuovo")) Nuovo();
    else if (n == QLatin1String("Cancella")) Cancella();
    else if (n == QLatin1String("Calcola")) Calcola();
    else if (n == QLatin1String("Stampa")) Stampa();
    else if (n == QLatin1String("Uscita")) reject();
  });
  DatSosp = new DataControl(this, QStringLiteral("DatSosp"));
  GridSosp = new DataGrid(this, QStringLiteral("GridSosp"));
  QVector<GridColumn> cols{GridColumn::Of(QString(), QStringLiteral("CNT"), 400),
                           GridColumn::Of(QStringLiteral("Num."), QStringLiteral("NUMERO"), 800),
                           GridColumn::Of(QStringLiteral("Bis"), QStringLiteral("NUMEROBIS"), 500),
                           GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATA"), 1000),
                           GridColumn::Of(QStringLiteral("Tipo Pagamento"), QStringLiteral("TIPO"), 2200),
                           GridColumn::Of(QStringLiteral("Scad."), QStringLiteral("DATA_SCAD"), 1000),
                           GridColumn::Of(QString(), QStringLiteral("CONTROLLO"), 300),
                           GridColumn::Of(QString(), QStringLiteral("TOTXXX"), 1400),
                           GridColumn::Of(QStringLiteral("Rata"), QStringLiteral("NUMRATA"), 500),
                           GridColumn::Of(QStringLiteral("Valuta"), QStringLiteral("VALUTA"), 1000),
                           GridColumn::Of(QStringLiteral("Totale (Valuta)"), QStringLiteral("TOTVALUTA"), 1400),
                           GridColumn::Of(QStringLiteral("Acconto"), QStringLiteral("ACCONTO"), 1200),
                           GridColumn::Of(QStringLiteral("Abbuono"), QStringLiteral("ABBUONO"), 1200),
                           GridColumn::Of(QStringLiteral("Saldo (Valuta)"), QStringLiteral("TOTSALDO"), 1400),
                           GridColumn::Of(QStringLiteral("Note"), QStringLiteral("NOTE"), 3000)};
  // Formats go by position in the list above, counted from 0: 3 is DATA, 7 TOTXXX, 10 to 13
  // TOTVALUTA to TOTSALDO. A column put in or moved shifts these numbers, and also Column(7) in
  // Apri and the column 0 test of the double click.
  cols[0].Locked = true;
  cols[3].NumberFormat = QStringLiteral("0#-##-##");
  for (int i : {7, 10, 11, 12, 13}) {
    cols[i].NumberFormat = QStringLiteral("#,###.#0");
    cols[i].Alignment = dbgRight;
  }
  GridSosp->SetColumns(cols);
  GridSosp->SetDataSource(DatSosp);
  // Every typed cell passes through cella, which checks and writes it itself.
  GridSosp->BeforeColUpdate = [this](int col, QVariant& value) { return cella(col, value); };
  connect(GridSosp, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == 0) Tipo();
  });
  top->addWidget(GridSosp);
  // Its arrows under the grid: left without a place they sat over the tool bar's "Nuovo".
  top->addWidget(DatSosp);
  setWindowTitle(DizionMsg(1436));
}

int frmCommSCD::Apri(const QString& anno, qlonglong numeroDoc, const QVariantMap& testa, bool editabile) {
  // Two digits of the year are kept: "2024" and "24" both give "24".
  anno_ = anno.right(2);
  numeroDoc_ = numeroDoc;
  testa_ = testa;
  editabile_ = editabile;
  GridSosp->Tag = anno_;
  // The amount column names the currency, cut to six characters and trimmed: "Franco svizzero"
  // adds " (Franco)". The caption is set at each opening, ahead of ReBind, since the name is a
  // global value and not part of the design.
  GridSosp->Column(7).Caption = DizionMsg(1053) + QStringLiteral(" (") + ValutaNome.left(6).trimmed() + QLatin1Char(')');
  GridSosp->ReBind();
  const CondizioneSql q = commesse::RateSql(ContestoDaGlobali(), anno_, numeroDoc_);
  QString path = Catalogo::Commesse().percorso(), sql = q.sql;
  std::shared_ptr<db::Recordset> rs;
  // Fills cn_ as well as rs. The connection is kept in the member because the later writes run on
  // it; after a -1 from here the window must not be used.
  if (ApriDBAdo(this, DatSosp, path, sql, cn_, rs, q.params) != 0) return -1;
  DatSosp->SetRecordset(rs);
  // The three tools that write disappear when the schedule is read-only; "Stampa" and "Uscita"
  // stay. The methods behind them test editabile_ again, as they are public and can be called
  // without the tool bar.
  for (const char* t : {"Nuovo", "Cancella", "Calcola"})
    ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(QLatin1String(t))->SetVisible(editabile);
  GridSosp->AllowUpdate = editabile;
  return 0;
}

qlonglong frmCommSCD::corrente() const {
  const auto& rs = DatSosp->Recordset();
  // 0 stands for "no current row", be it a missing or closed recordset, an empty one or a cursor
  // off either end. Callers test for 0 before they write, so no real row may have the key 0.
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return 0;
  return rs->Value(QStringLiteral("SQZ")).toLongLong();
}

// Reads the rows again and goes to the one with key sqz; 0 means that there is no particular row
// to return to.
void frmCommSCD::rileggi(qlonglong sqz) {
  const auto& rs = DatSosp->Recordset();
  if (!rs) return;
  rs->Requery();
  // An empty schedule has no row to move to, so the cursor calls below are skipped.
  if (rs->RecordCount() == 0) return;
  if (sqz > 0) rs->FindKey(QStringLiteral("SQZ"), sqz);
  // A cursor left past the end goes to the last row, so that corrente still finds one.
  if (rs->Eof()) rs->MoveLast();
}

void frmCommSCD::Nuovo() {
  if (!editabile_) return;
  Errore e;
  const qlonglong sqz = commesse::NuovaRata(*cn_, ContestoDaGlobali(), anno_, numeroDoc_, e);
  VisErrore(e);
  // Without a new key nothing is read again and the cursor stays where it was.
  if (sqz > 0) rileggi(sqz);
  GridSosp->setFocus();
}

void frmCommSCD::Cancella() {
  if (!editabile_) return;
  const qlonglong sqz = corrente();
  if (sqz == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  Errore e;
  commesse::CancellaRata(*cn_, ContestoDaGlobali(), anno_, sqz, e);
  VisErrore(e);
  // The deleted key can't be looked up again, hence 0. The rows are read again after an error too,
  // so the grid follows the table in both cases.
  rileggi(0);
}

void frmCommSCD::Calcola() {
  if (!editabile_) return;
  // The payment code comes from the header values handed to Apri, not from a fresh read. A missing
  // or null code converts to 0 and stops here too.
  if (testa_.value(QStringLiteral("CODICE_PAG")).toLongLong() == 0) {
    MsgBox(DizionMsg(208), vbInformation, kMorvo);
    return;
  }
  const auto& rs = DatSosp->Recordset();
  // The question is put only when there are instalments already; an empty schedule is calculated
  // straight away.
  if (rs && rs->RecordCount() > 0 && MsgBox(DizionMsg(702), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  Errore e;
  const int r = commesse::CalcolaScadenze(*cn_, ContestoDaGlobali(), anno_, numeroDoc_, e);
  VisErrore(e);
  rileggi(0);
  // A positive result is itself the number of the message to show, 0 is reported with message 43,
  // and a negative one adds nothing to what VisErrore has shown.
  if (r > 0) MsgBox(DizionMsg(r), vbInformation, kMorvo);
  else if (r == 0) MsgBox(DizionMsg(43), vbInformation, kMorvo);
}

void frmCommSCD::Stampa() {
  if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  StampaImmagine(this);
}

void frmCommSCD::Tipo() {
  // The missing row is reported even in read-only mode; with a row present, a read-only schedule
  // ignores the double click silently.
  const qlonglong sqz = corrente();
  if (sqz == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (!editabile_) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  Errore e;
  commesse::CambiaTipoRata(*cn_, ContestoDaGlobali(), anno_, sqz, e);
  VisErrore(e);
  rileggi(sqz);
  GridSosp->setFocus();
}

bool frmCommSCD::cella(int col, QVariant& value) {
  const qlonglong sqz = corrente();
  // Column and row are checked before anything is read, since the recordset and the column list
  // are used below without further tests.
  if (!editabile_ || sqz == 0 || col < 0 || col >= GridSosp->Columns().size()) return false;
  const auto& rs = DatSosp->Recordset();
  QVariantMap riga;
  // The check gets the row's exchange rate and amounts as stored, next to the typed text, because
  // one amount may have to be judged against the others.
  for (const char* c : {"CAMBIO", "TOTVALUTA", "ACCONTO", "ABBUONO"}) riga.insert(QLatin1String(c), rs->Value(QLatin1String(c)));
  const commesse::CellaScadenza r =
      commesse::ControllaCella(ContestoDaGlobali(), riga, GridSosp->Columns()[col].DataField, value.toString(), testa_);
  if (r.rifiutato()) {
    MostraEsito(r);
    return false;
  }
  Errore e;
  // r.valori is a set of fields, so one typed cell can change more than its own column; this is
  // why the row is read again rather than the single cell.
  commesse::ScriviRata(*cn_, ContestoDaGlobali(), anno_, sqz, r.valori, e);
  VisErrore(e);
  // the grid shows what was written, once its edit is over
  QTimer::singleShot(0, this, [this, sqz] { rileggi(sqz); });
  // False is returned after a successful write too, and value is left unaltered: what the cell
  // shows next comes from the requery.
  return false;
}

void VisCommSCD(frmComm* w, bool editabile) {
  const auto& h = w->DatMovCtl->Recordset();
  if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // The dialog is a child of w, so Qt deletes it if w goes away during the modal loop. The
  // QPointer then turns null and the delete at the end is skipped.
  QPointer<frmCommSCD> d = new frmCommSCD(w);
  QVariantMap testa;
  for (const char* c : {"DATA", "DATACONS", "CODICE_PAG"}) testa.insert(QLatin1String(c), h->Value(QLatin1String(c)));
  if (d->Apri(w->TBCom.right(2), h->Value(QStringLiteral("NUMERO_DOC")).toLongLong(), testa, editabile) == 0) ShowModal(d);
  if (d) delete d.data();
}
