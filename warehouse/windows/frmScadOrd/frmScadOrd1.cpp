// The schedule row's detail: the form, its behaviour and its opener. The statements
// of the bill are the schedule's module's (warehouse/engine/MdScadOrd.h).
#include "warehouse/windows/frmScadOrd/frmScadOrd1.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "printing/windows/MdStampRpt.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"
#include "warehouse/engine/MdScadOrd.h"

using namespace morvo;

namespace {

// Shows one row of the caller's order list with the bill of its article, and writes each edit
// straight back into that row. DetDistComm runs the whole life of the dialog: it opens the bill's
// data controls, hands over the caller's recordset, fills the boxes through MostraRiga, shows the
// form modally and unloads it. Edits of the boxes pass through Salva, while the bill's grid has
// its own check before a change. MostraRiga also leaves the bill's number and ordering in
// distinta_ and perOrd_, which StampaDist needs.
const QString kMorvo = QStringLiteral("Morvo");

bool suRiga(const std::shared_ptr<db::Recordset>& rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof() && rs->AbsolutePosition() >= 1; }

// A null gives an empty box, while a real zero is formatted and shown.
QString numeroTesto(const QVariant& v, const QString& formato) { return v.isNull() ? QString() : Format(v.toDouble(), formato); }

}  // namespace

frmScadOrd1::frmScadOrd1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmScadOrd1"));
  setWindowTitle(QStringLiteral("Dettaglio riga"));
  setMinimumSize(12540 / 15 * 2 / 3, 10200 / 15 * 2 / 3);
  auto* top = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* band = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa videata"));
  band->Add(1, QStringLiteral("Gestione Varianti"))->SetToolTipText(QStringLiteral("Variants"));
  band->Add(2, QStringLiteral("Carica Varianti"));
  band->Add(3, QStringLiteral("Azzera Varianti"));
  band->Add(4, QStringLiteral("Scheda Produzione"))->SetToolTipText(QStringLiteral("&Scheda lavorazione"));
  band->Add(5, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  // the variant tools belong to the launch lines, and the production card has no action here
  for (const char* t : {"Gestione Varianti", "Carica Varianti", "Azzera Varianti"}) band->Tools(QString::fromLatin1(t))->SetVisible(false);
  band->Tools(QStringLiteral("Scheda Produzione"))->SetEnabled(false);
  top->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Stampa"))
      StampaDist();
    else if (t->Name() == QLatin1String("Uscita"))
      close();
  });
  DatSO = new DataControl(this, QStringLiteral("DatSO"));
  DatSL = new DataControl(this, QStringLiteral("DatSL"));
  DatDist = new DataControl(this, QStringLiteral("DatDist"));
  DatDistt = new DataControl(this, QStringLiteral("DatDistt"));
  // DatDistt is left out because it stays visible under the grid, for moving through the bill's
  // rows.
  for (DataControl* d : {DatSO, DatSL, DatDist}) d->hide();
  auto* g = new QGridLayout;
  int r = 0;
  // Adds a locked field on grid row r, which is captured by reference, so each ++r below moves the
  // following calls one row down. The label takes col and the field col + 1; an empty label leaves
  // its cell free.
  const auto testo = [&](const char* nome, const char* etichetta, int col, int span = 1) {
    auto* t = new TextBox(this, QString::fromLatin1(nome));
    t->SetLocked(true);
    if (*etichetta) g->addWidget(new QLabel(QString::fromUtf8(etichetta), this), r, col);
    g->addWidget(t, r, col + 1, 1, span);
    return t;
  };
  // The editable counterpart of testo; a length of 0 sets no limit.
  const auto casella = [&](const char* nome, const char* etichetta, int col, int lunghezza) {
    auto* m = new MaskEdBox(this, QString::fromLatin1(nome));
    if (lunghezza > 0) m->setMaxLength(lunghezza);
    if (*etichetta) g->addWidget(new QLabel(QString::fromUtf8(etichetta), this), r, col);
    g->addWidget(m, r, col + 1);
    return m;
  };
  Text1 = testo("Text1", "Numero Ordine", 0);
  Text2 = testo("Text2", "Riferimento", 2);
  Text3 = testo("Text3", "Data Ord.", 4);
  ++r;
  Text5 = testo("Text5", "Codice", 0);
  Text4 = testo("Text4", "Nominativo", 2, 3);
  ++r;
  Text6 = testo("Text6", "Codice Articolo", 0);
  Text7 = testo("Text7", "Descrizione", 2, 3);
  ++r;
  Text8 = testo("Text8", "U.M.          Quantità Doc.", 0);
  Text9 = testo("Text9", "", 2);
  MaskEdBox1 = casella("MaskEdBox1", "Data Consegna", 4, 0);
  MaskEdBox1->SetMask(QStringLiteral("##-##-##"));
  ++r;
  g->addWidget(new QLabel(QStringLiteral("Stato Lav."), this), r, 0);
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));
  g->addWidget(DBCombo2, r, 1);
  MaskEdBox2 = casella("MaskEdBox2", "Variante 1-2", 2, 15);
  MaskEdBox7 = casella("MaskEdBox7", "", 4, 15);
  ++r;
  MaskEdBox12 = casella("MaskEdBox12", "Codice Disegno              Codice Speciale      Codice Variante", 0, 0);
  MaskEdBox3 = casella("MaskEdBox3", "", 2, 5);
  MaskEdBox4 = casella("MaskEdBox4", "", 4, 5);
  ++r;
  Text10 = testo("Text10", "Totale Unitario", 0);
  Text11 = testo("Text11", "Q.tà Consegn.", 2);
  Text12 = testo("Text12", "Totale", 4);
  top->addLayout(g);
  GridDistt = new DataGrid(this, QStringLiteral("GridDistt"));
  GridDistt->setToolTip(QStringLiteral("E l e n c o   A r t i c o l i   D i s t i n t a"));
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
  } colonne[] = {{"NUMERO", "NUMERO", 700, "####"},    {"Codice", "CODICE", 1500, ""},      {"Descrizione", "DESCRIZION", 3000, ""},
                 {"Quantità", "QUANTITA", 1000, "#,###.#0"}, {"U.M.", "UNITA_MIS1", 500, ""},  {"Variante 1", "VAR", 1000, ""},
                 {"Variante 2", "VAR1", 1000, ""},     {"Valido dal", "DATA1", 900, "0#-##-##"}, {"Valido al", "DATA2", 900, "0#-##-##"},
                 {"Dist.", "DIST", 500, ""},           {"Ass.", "ASSIEME", 500, ""},        {"Ord.", "ORD", 500, ""}};
  QVector<GridColumn> cols;
  for (const auto& c : colonne) {
    GridColumn col = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    col.NumberFormat = QString::fromLatin1(c.format);
    // Formats starting with # are plain numbers and go to the right; the date format starts with 0
    // and keeps the default alignment.
    if (*c.format == '#') col.Alignment = dbgRight;
    cols << col;
  }
  cols[0].Locked = true;
  GridDistt->SetColumns(cols);
  GridDistt->SetDataSource(DatDistt);
  // every change of a bill row is confirmed first
  GridDistt->BeforeColUpdate = [](int col, QVariant& v) {
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return false;
    if (col == 5 || col == 6) v = v.toString().left(15).toUpper();
    if (col == 3) {
      double d = 0;
      if (!ReadNumber(v.toString().trimmed(), d)) return false;
      v = d;
    }
    return true;
  };
  top->addWidget(GridDistt, 1);
  top->addWidget(DatDistt);
  connect(DatDistt, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatDistt, reason); });
  for (DataControl* dc : {DatSO, DatSL, DatDist, DatDistt})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      if (n != 383 && n != 7007) VisErrDati(n, text);
    });

  // what is typed goes into the schedule's row at once
  connect(MaskEdBox1, &QLineEdit::editingFinished, this, [this] {
    // Qt also sends editingFinished when a box is left unchanged, so the modified flag decides
    // whether anything is written.
    if (!MaskEdBox1->isModified()) return;
    // Cleared before the checks: a message or a change of focus can send the signal again, and
    // that second run then stops at the test above.
    MaskEdBox1->setModified(false);
    if (MaskEdBox1->ClipText().trimmed().isEmpty()) return;
    if (!VrfData(*MaskEdBox1, false, 1, 0)) {
      MaskEdBox1->setFocus();
      return;
    }
    // ClipText drops the mask's separators, so 15-03-24 is stored as 150324.
    Salva(QStringLiteral("DATACONS"), MaskEdBox1->ClipText().trimmed());
  });
  const struct {
    MaskEdBox* box;
    const char* campo;
    bool maiuscolo;
  } caselle[] = {{MaskEdBox2, "VAR", true}, {MaskEdBox7, "VAR1", true}, {MaskEdBox12, "CODDS", false},
                 {MaskEdBox3, "CODDSSP", true}, {MaskEdBox4, "CODDSVR", true}};
  for (const auto& c : caselle) {
    // The lambda outlives the constructor and its table, so box, field and case flag are captured
    // by value.
    MaskEdBox* b = c.box;
    const QString campo = QString::fromLatin1(c.campo);
    const bool su = c.maiuscolo;
    connect(b, &QLineEdit::editingFinished, this, [this, b, campo, su] {
      if (!b->isModified()) return;
      b->setModified(false);
      const QString t = su ? b->text().trimmed().toUpper() : b->text().trimmed();
      b->SetText(t);
      Salva(campo, t);
    });
  }
  connect(DBCombo2, &DataCombo::Click, this, [this](int i) {
    // No entry means nothing to store; emptying the state is left to the double click, which asks
    // first.
    if (i < 0) return;
    DBCombo2->MoveRowSourceTo(i);
    Salva(QStringLiteral("STATOLAV"), DBCombo2->itemText(i).trimmed());
  });
  connect(DBCombo2, &DataCombo::DoubleClick, this, [this] {
    if (MsgBox(DizionMsg(230), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
    DBCombo2->setCurrentIndex(-1);
    Salva(QStringLiteral("STATOLAV"), QString());
  });
}

// Writes one field and updates at once, so closing the dialog takes nothing back. Gives false when
// there is no current row, the list does not carry the field or the section ends with a failure.
bool frmScadOrd1::Salva(const QString& campo, const QVariant& valore) {
  ErrSection s(QStringLiteral("Sect. DatSO_WillChangeRecord()"));
  return s.run([&] {
           const auto& rs = DatSO->Recordset();
           if (!suRiga(rs) || !rs->HasField(campo)) return -1;
           rs->SetValue(campo, valore);
           rs->Update();
           return 0;
         }) == 0;
}

// With no current row nothing changes, and distinta_ and perOrd_ keep their earlier values. The
// bill's data controls must have been opened before, since this gives them new statements and
// refreshes them.
void frmScadOrd1::MostraRiga() {
  ErrSection s(QStringLiteral("Sect. DatSO_MoveComplete()"));
  s.run([&] {
    const auto& rs = DatSO->Recordset();
    if (!suRiga(rs)) return 0;
    // A field the list does not carry reads as null, so its box is left empty.
    const auto v = [&](const char* f) { return rs->HasField(QString::fromLatin1(f)) ? rs->Value(QString::fromLatin1(f)) : QVariant(); };
    const auto t = [&](const char* f) { return v(f).toString().trimmed(); };
    Text1->SetText(t("NUMERO"));
    Text2->SetText(t("NUMERO_DOC"));
    // The leading 0 of the format keeps the first pair at two digits: 50324 shows as 05-03-24.
    Text3->SetText(Format(t("DATA"), QStringLiteral("0#-##-##")));
    Text5->SetText(t("CODICE_CF"));
    Text4->SetText(t("NOMIN_CF"));
    Text6->SetText(t("CODICE"));
    Text7->SetText(t("DESCRIZION"));
    Text8->SetText(t("UNITA_MIS1"));
    Text9->SetText(numeroTesto(v("QUANTITA2"), QStringLiteral("#,###.#0")));
    MaskEdBox1->SetText(t("DATACONS"));
    MaskEdBox2->SetText(t("VAR"));
    MaskEdBox7->SetText(t("VAR1"));
    MaskEdBox12->SetText(t("CODDS"));
    MaskEdBox3->SetText(t("CODDSSP"));
    MaskEdBox4->SetText(t("CODDSVR"));
    // The boxes now match the row; a flag left set would make the next editingFinished write the
    // same value back.
    for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2, MaskEdBox7, MaskEdBox12, MaskEdBox3, MaskEdBox4}) b->setModified(false);
    // The combo's entries must be loaded by now. A state not found among them gives -1, shown as
    // no choice.
    DBCombo2->setCurrentIndex(DBCombo2->findText(t("STATOLAV")));
    // The total is worked out for display and not stored: a price of 2.5 and a quantity of 4 give
    // 10. Null or missing values count as 0.
    const double prezzo = v("PREZZ_SCONT").toDouble(), qta = v("QUANTITA1").toDouble();
    Text10->SetText(Format(prezzo, QStringLiteral("#,###.###0")));
    Text11->SetText(Format(qta, QStringLiteral("#,###.#0")));
    Text12->SetText(Format(prezzo * qta, QStringLiteral("#,###.###0")));
    // the article's bill: its head, then its rows (none without a bill)
    const long articolo = long(v("X_NUMERO").toLongLong());
    // The head comes first because its NUMERO and ORD are needed to ask for the rows. An article
    // without a bill leaves distinta_ at 0, and StampaDist then stops with a message.
    const CondizioneSql testa = DistintaScad(articolo);
    DatDist->SetRecordSource(testa.sql, testa.params);
    DatDist->Refresh();
    const auto& d = DatDist->Recordset();
    distinta_ = d && d->RecordCount() > 0 ? long(d->Value(QStringLiteral("NUMERO")).toLongLong()) : 0;
    perOrd_ = d && d->RecordCount() > 0 && d->Value(QStringLiteral("ORD")).toInt() != 0;
    const CondizioneSql righe = RigheDistintaScad(distinta_, CnfOrdCD, perOrd_);
    DatDistt->SetRecordSource(righe.sql, righe.params);
    DatDistt->Refresh();
    return 0;
  });
}

void frmScadOrd1::StampaDist() {
  auto* d = new frmSqlXX(this);
  ErrSection s(QStringLiteral("Sect. StampaDist()"));
  s.run([&] {
    d->Tag = QStringLiteral("Stampe Distinte");
    d->setWindowTitle(DizionMsg(1305));
    // the window's own image has no print here; the three explosions belong to the bill window
    d->Opzione(1, QStringLiteral("Lista Materiali"));
    d->Opzione(2, QStringLiteral("Lista Lavorazioni"));
    d->Opzione(3, QStringLiteral("Esplosione distinta"), false);
    d->Opzione(4, QStringLiteral("Implosione"), false);
    d->Opt1()->setChecked(true);
    d->vrf->setText(QStringLiteral("400"));
    // A tag that differs after the dialog ends the print; the dialog is still deleted, since
    // deleteLater stands after the section.
    const QString tag = d->Tag;
    ShowModal(d);
    activateWindow();
    if (d->Tag != tag) return 0;
    if (distinta_ == 0) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    PointerGuard hourglass(PointerGuard::Hourglass);
    SvuotaRichiesta();
    // Choice 2 prints the work phases, sorted by ORD when the bill's head asks for it and by SQZ
    // otherwise. Choice 1 prints the materials, sorted by CODICE when CnfOrdCD is 1 and by SQZ
    // otherwise.
    const bool lavorazioni = d->Scelta() == 2;
    if (lavorazioni)
      StmpOrd[0] = perOrd_ ? QStringLiteral("tbFass+ORD") : QStringLiteral("tbFass+SQZ");
    else
      StmpOrd[0] = CnfOrdCD == 1 ? QStringLiteral("tbDistt+CODICE") : QStringLiteral("tbDistt+SQZ");
    // The print source passed below is empty, so this condition is what limits the report to one
    // bill: for number 17 it reads ({tbDist.NUMERO} = 17).
    QString selection = QStringLiteral("({tbDist.NUMERO} = ") + QString::number(distinta_) + QLatin1Char(')');
    int mode = 0;
    StampRpt(1, mode, 0, PathStampe + (lavorazioni ? QStringLiteral("DistBaseL.rpt") : QStringLiteral("DistBase.rpt")), FonteStampa(), StmpTab,
             StmpFrm, selection, StmpOrd, StmpPar);
    return 0;
  });
  d->deleteLater();
}

// Esc leaves by close, like the Uscita tool; QDialog on its own would call reject.
void frmScadOrd1::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Takes over frm and unloads it at the end, even when there was no row to show, so the caller must
// not use it afterwards. The call comes back once the dialog is closed. With abilita false, the
// boxes and the bill can be read but not changed.
void DetDistComm(frmScadOrd1* frm, QWidget* caller, DataControl* righe, DataControl* statiLav, int deposito, bool abilita) {
  // The QPointer becomes null if the form is destroyed along the way; the tests on w below rely on
  // that.
  QPointer<frmScadOrd1> w = frm;
  ErrSection s(QStringLiteral("Sect. DetDistComm()"));
  s.run([&] {
    if (!righe || !suRiga(righe->Recordset())) return 0;
    {
      // This block ends before ShowModal, so the hourglass does not last while the user works in
      // the dialog.
      PointerGuard hourglass(PointerGuard::Hourglass);
      // Without window flags, Qt would embed the form in its new parent as a plain child;
      // Qt::Dialog keeps it a window of its own.
      if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
      DizionForm(0, QStringLiteral("frmScadOrd1"), w, QString());
      w->setWindowTitle(DizionMsg(1382));
      QStringList figure{QStringLiteral("Stampa,Print"), QStringLiteral("Gestione Varianti,File"), QStringLiteral("Uscita,Exit")};
      int set = 0;
      ActBarIco(*w->ActiveBar31, QStringLiteral("Principale"), figure, set);
      QStringList altre{QStringLiteral("Carica Varianti,Item1"), QStringLiteral("Azzera Varianti,Item2"), QStringLiteral("Scheda Produzione,Work")};
      ActBarIco(*w->ActiveBar31, QStringLiteral("Principale"), altre, set);
      // the bill opened empty on the articles' catalog; the rows are the caller's own
      QString articoli = Catalogo::Articoli().percorso();
      std::shared_ptr<db::Connection> cn;
      // Number 0 stands for no article and no bill: the two controls get their connection here,
      // and MostraRiga later puts the real numbers in.
      for (DataControl* dc : {w->DatDist, w->DatDistt}) {
        const CondizioneSql q = dc == w->DatDist ? DistintaScad(0) : RigheDistintaScad(0, CnfOrdCD, false);
        QString sql = q.sql;
        std::shared_ptr<db::Recordset> rs;
        if (ApriDBAdo(w, dc, articoli, sql, cn, rs, q.params) != 0 || !w) return -1;
      }
      w->RifDep = deposito;
      if (statiLav) {
        // Must come before MostraRiga, which looks up the row's state among these entries.
        w->DatSL->SetRecordset(statiLav->Recordset());
        w->DBCombo2->SetRowSource(w->DatSL, QStringLiteral("TIPO"), QStringLiteral("TIPO"));
      }
      for (QWidget* c : std::initializer_list<QWidget*>{w->MaskEdBox1, w->MaskEdBox2, w->MaskEdBox7, w->DBCombo2, w->MaskEdBox12,
                                                         w->MaskEdBox3, w->MaskEdBox4})
        c->setEnabled(abilita);
      w->GridDistt->AllowUpdate = abilita;
      // The caller's own recordset is handed over, so what Salva writes lands in the list's
      // current row. DatSO has no signal connected to MostraRiga, hence the explicit call that
      // follows.
      w->DatSO->SetRecordset(righe->Recordset());
      w->MostraRiga();
    }
    ShowModal(w);
    return 0;
  });
  // Reached after a failure as well, so the pointer is put back to normal in that case too.
  SetMousePointer(vbDefault);
  if (w) UnloadForm(w);
  if (caller) caller->activateWindow();
  // the list shows what the detail changed
  if (righe && righe->Recordset()) righe->RefreshBound();
}
