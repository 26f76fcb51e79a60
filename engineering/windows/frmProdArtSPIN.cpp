// The increments of the production sheets by customer: form, behaviour and opener.
#include "engineering/windows/frmProdArtSPIN.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/principale/Principale.h"
#include "engineering/engine/MdIncrSP.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
const QString kNumero = QStringLiteral("#,###.#0");
// Tells whether the recordset stands on a readable row: null, closed, empty or beyond either end
// gives false. Callers ask this before they read a value.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

// Loads a data control with a query on one catalogue and returns ApriDBAdo's result, which the
// callers take as success when it is 0. The parameters travel beside the SQL text, not inside it.
int apri(QWidget* w, DataControl* dc, const Catalogo& cat, const CondizioneSql& q) {
  QString path = cat.percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  return ApriDBAdo(w, dc, path, sql, cn, rs, q.params);
}
}  // namespace

// riga_ starts on null because DatIncr does not exist until form() has run; it is then assigned
// for real and told its table and key, SQZ. OnOff() depends on that to open and close the row.
frmProdArtSPIN::frmProdArtSPIN(QWidget* parent) : QWidget(parent), riga_(nullptr) {
  setAttribute(Qt::WA_DeleteOnClose);
  form();
  riga_ = SchedaElenco(DatIncr);
  riga_.Su([] { return QStringLiteral("tbSdPrdIncr"); }, QStringLiteral("SQZ"));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (!t->Enabled()) return;
    const QString& n = t->Name();
    if (n == QLatin1String("Neww"))
      Neww();
    else if (n == QLatin1String("Cancc"))
      Cancc();
    else if (n == QLatin1String("Modifica"))
      OnOff(!Editando());
    else if (n == QLatin1String("Uscita"))
      close();
  });
  // While the tag is "0" the customers are still being loaded, and moves in the list must not
  // reload the increments. The opener sets "1" when all three data controls are open; from then on
  // each completed move reloads them.
  connect(DatCF, &DataControl::MoveComplete, this, [this](int) {
    if (DatCF->Tag() != QLatin1String("0")) ElabRic0();
  });
  // Leaving the code box empty starts no search unless CnfRicTab is on.
  connect(MaskFF1, &QLineEdit::editingFinished, this, [this] {
    if (!MaskFF1->ClipText().trimmed().isEmpty() || CnfRicTab) ElabRic(MaskFF1, QStringLiteral("CODICE"));
  });
  // The name is searched in one of two ways: at each keystroke with CnfRicTab off, or on leaving
  // the box with it on, and then only if it holds text. textEdited is not sent when the program
  // sets the text.
  connect(MaskFF2, &QLineEdit::textEdited, this, [this] {
    if (!CnfRicTab) ElabRic(MaskFF2, QStringLiteral("NOMINATIVO"));
  });
  connect(MaskFF2, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab && !MaskFF2->text().trimmed().isEmpty()) ElabRic(MaskFF2, QStringLiteral("NOMINATIVO"));
  });
  // A number box is committed only when the row is open, its content has changed and VrfNum
  // accepts it with 0. The stored value is handed to VrfNum along with the box, so it must be read
  // before CommitBound() replaces it.
  for (MaskEdBox* b : {MaskEdBox1, MaskEdBox5, MaskEdBox26, MaskEdBox15})
    connect(b, &QLineEdit::editingFinished, this, [this, b] {
      if (!Editando() || !b->DataChanged()) return;
      const QVariant old = DatIncr->Recordset() ? DatIncr->Recordset()->Value(b->DataField()) : QVariant();
      if (VrfNum(*b, old) == 0) DatIncr->CommitBound();
    });
  connect(DBCombo2, &DataCombo::DoubleClick, this, [this] {
    if (Editando() && DatIncr->Recordset() && !DBCombo2->currentText().trimmed().isEmpty()) {
      // The code is cleared in the recordset behind the combo's back, so the bound controls are
      // refreshed to show it.
      AzzeraCampo(QStringLiteral("CODICE_MAT"), *DatIncr->Recordset());
      DatIncr->RefreshBound();
    }
  });
  // Before a cell is kept: the note's 20 characters; an empty start of validity is the
  // working date, a typed one a date (VrfData), else the cell keeps its old value.
  GridIncr->BeforeColUpdate = [this](int col, QVariant& v) {
    const QString f = GridIncr->Columns().value(col).DataField;
    if (f == QLatin1String("NOTE")) {
      v = NotaIncrSP(v.toString());
    } else if (f == QLatin1String("DATA1") || f == QLatin1String("DATA2")) {
      QString t = v.toString().trimmed();
      // An empty cell skips the date check: DATA1 takes the working date, DATA2 stays an empty
      // text.
      if (t.isEmpty()) {
        v = f == QLatin1String("DATA1") ? QVariant(DataLav) : QVariant(QString());
        return true;
      }
      if (!VrfDataCella(t, false, 0)) return false;
      // The cell takes the text as trimmed above and as it stands after the check, not the one
      // typed.
      v = t;
    }
    return true;
  };
  Strumento("Aggiorna")->SetEnabled(false);
  abilita();
}

// Covers a window destroyed without a close event; after a normal close unloaded_ is already set
// and this does nothing.
frmProdArtSPIN::~frmProdArtSPIN() { unload(); }

void frmProdArtSPIN::form() {
  setObjectName(QStringLiteral("frmProdArtSPIN"));
  setWindowTitle(QStringLiteral("Schede Produzione Increm."));
  setMinimumSize(900, 560);
  auto* lay = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* b = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Neww"), QStringLiteral("Neww"))->SetToolTipText(QStringLiteral("Crea Incremento per Schede Produzione"));
  b->Add(3, QStringLiteral("Cancc"), QStringLiteral("Cancc"))->SetToolTipText(QStringLiteral("Cancella Incremento"));
  b->Add(4, QStringLiteral("Modifica"), QStringLiteral("Modify"), Tool::Check);
  b->Add(2, QStringLiteral("Aggiorna"), QStringLiteral("Revalue"))->SetToolTipText(QStringLiteral("Aggiorna Incrementi % ..."));
  b->Add(1, QStringLiteral("Uscita"), QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  auto* h = new QHBoxLayout;
  lay->addLayout(h, 1);

  auto* left = new QVBoxLayout;
  h->addLayout(left, 2);
  MaskFF1 = Casella(this, QStringLiteral("MaskFF1"), QStringLiteral("######"), QStringLiteral("Ricerca per ..."));
  MaskFF2 = Casella(this, QStringLiteral("MaskFF2"), QStringLiteral(">"), QStringLiteral("Ricerca per ..."));
  MaskFF2->setMaxLength(50);
  DatCF = new DataControl(this, QStringLiteral("DatCF"));
  // Set before the grid is bound, so MoveComplete is ignored from the very first load.
  DatCF->SetTag(QStringLiteral("0"));
  GridCF = new DataGrid(this, QStringLiteral("GridCF"));
  GridCF->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 800),
                      GridColumn::Of(QStringLiteral("Merc."), QStringLiteral("CODICE_MRC"), 700),
                      GridColumn::Of(QStringLiteral("Nominativo"), QStringLiteral("NOMINATIVO"), 3500)});
  GridCF->SetDataSource(DatCF);
  auto* ricerche = new RicercheSopra(this, GridCF);
  ricerche->Aggiungi(MaskFF1, QStringLiteral("CODICE"));
  ricerche->Aggiungi(MaskFF2, QStringLiteral("NOMINATIVO"));
  left->addWidget(ricerche);
  left->addWidget(GridCF, 1);
  left->addWidget(DatCF);

  auto* right = new QVBoxLayout;
  h->addLayout(right, 3);
  auto* g = new QGridLayout;
  right->addLayout(g);
  MaskEdBox1 = CasellaNumero(this, QStringLiteral("MaskEdBox1"), 15, kNumero);
  MaskEdBox5 = CasellaNumero(this, QStringLiteral("MaskEdBox5"), 15, kNumero);
  MaskEdBox5->setToolTip(QStringLiteral("(per eventuale perdita di materiale o ...)"));
  MaskEdBox26 = CasellaNumero(this, QStringLiteral("MaskEdBox26"), 15, kNumero);
  MaskEdBox15 = CasellaNumero(this, QStringLiteral("MaskEdBox15"), 15, kNumero);
  Check4 = new CheckBox(QStringLiteral("Forza lotto/q.tà"), this, QStringLiteral("Check4"));
  DatMat = new DataControl(this, QStringLiteral("DatMat"));
  DatMat->hide();
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));
  DBCombo2->setToolTip(QStringLiteral("Doppio-Click elimina ..."));
  DBCombo2->SetRowSource(DatMat, QStringLiteral("XXX"), QStringLiteral("CODICE"));
  const auto etichetta = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  g->addWidget(etichetta("Label1", QStringLiteral("Increm. % (Totale)")), 0, 0);
  g->addWidget(MaskEdBox1, 0, 1);
  g->addWidget(etichetta("Label5", QStringLiteral("Increm. % (Materiale)")), 1, 0);
  g->addWidget(MaskEdBox5, 1, 1);
  g->addWidget(etichetta("Label26", QStringLiteral("Lotto/fattore divisione")), 2, 0);
  g->addWidget(MaskEdBox26, 2, 1);
  g->addWidget(MaskEdBox15, 2, 2);
  g->addWidget(Check4, 3, 1);
  g->addWidget(etichetta("Label2", QStringLiteral("Materiale")), 4, 0);
  g->addWidget(DBCombo2, 4, 1, 1, 2);
  const struct {
    QWidget* w;
    const char* f;
  } bound[] = {{MaskEdBox1, "INCRTOT"}, {MaskEdBox5, "INCRMAT"}, {MaskEdBox26, "LOTTO"}, {MaskEdBox15, "QTADIV"},
               {Check4, "LOTTOFRZ"},    {DBCombo2, "CODICE_MAT"}};
  DatIncr = new DataControl(this, QStringLiteral("DatIncr"));
  // The bindings wait until here because DatIncr is created after the boxes. The cast yields null
  // for a widget that is not a BoundControl, and such a widget would be left unbound.
  for (const auto& x : bound)
    if (auto* bc = dynamic_cast<BoundControl*>(x.w)) bc->SetDataSource(DatIncr, QString::fromLatin1(x.f));
  right->addWidget(etichetta("Label10", QStringLiteral("Incrementi Schede Produzione")));
  GridIncr = new DataGrid(this, QStringLiteral("GridIncr"));
  GridIncr->SetColumns({GridColumn::Of(QStringLiteral("Incr.%"), QStringLiteral("INCRTOT"), 900),
                        GridColumn::Of(QStringLiteral("Incr. Mat."), QStringLiteral("INCRMAT"), 900),
                        GridColumn::Of(QStringLiteral("Lotto"), QStringLiteral("LOTTO"), 900),
                        GridColumn::Of(QStringLiteral("Cod. Mat."), QStringLiteral("CODICE_MAT"), 800),
                        GridColumn::Of(QStringLiteral("Inizio Val."), QStringLiteral("DATA1"), 1000),
                        GridColumn::Of(QStringLiteral("Fine Val."), QStringLiteral("DATA2"), 1000),
                        GridColumn::Of(QStringLiteral("Note"), QStringLiteral("NOTE"), 2500)});
  for (int c : {0, 1}) GridIncr->Column(c).NumberFormat = QStringLiteral("0,00");
  GridIncr->Column(2).NumberFormat = kNumero;
  for (int c : {4, 5}) GridIncr->Column(c).NumberFormat = QStringLiteral("0#-##-##");
  // The first four columns are shown in the grid but changed through the boxes above. The two
  // dates and the note have no box, so their cells stay open, and BeforeColUpdate checks just
  // those three.
  for (int c : {0, 1, 2, 3}) GridIncr->Column(c).Locked = true;
  GridIncr->SetDataSource(DatIncr);
  right->addWidget(GridIncr, 1);
  right->addWidget(DatIncr);
}

Tool* frmProdArtSPIN::Strumento(const char* name) const {
  return ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(QString::fromUtf8(name));
}

// The code of the current customer, or 0 when the list has no current row. Neww() and OnOff(true)
// refuse to work on 0.
qlonglong frmProdArtSPIN::cliente() const {
  const db::Recordset* rs = DatCF->Recordset().get();
  return suRiga(rs) ? rs->Value(QStringLiteral("CODICE")).toLongLong() : 0;
}

// Sets the controls from Editando(), so it must run after each change of that state. While a row
// is open the customer list and its data control are off, because moving to another customer would
// reload the increments under the row being edited.
void frmProdArtSPIN::abilita() {
  const bool e = Editando();
  GridCF->setEnabled(!e);
  DatCF->setEnabled(!e);
  for (QWidget* w : QList<QWidget*>{MaskEdBox1, MaskEdBox5, MaskEdBox26, MaskEdBox15, Check4, DBCombo2}) w->setEnabled(e);
  GridIncr->AllowUpdate = e;
  for (const char* t : {"Neww", "Cancc"}) Strumento(t)->SetEnabled(!e);
  Strumento("Aggiorna")->SetEnabled(false);
  Strumento("Modifica")->SetChecked(e);
}

// Reloads the increments of the current customer. DatIncr gets a new recordset here, so a row
// still open is closed first, which also commits what was typed in it.
void frmProdArtSPIN::ElabRic0() {
  ErrSection s(QStringLiteral("Sect. ElabRic0()"));
  s.run([&] {
    OnOff(false);
    return apri(this, DatIncr, Catalogo::Produz(), IncrementiCliente(cliente()));
  });
}

// Searches customers by code or name in one of two ways: with CnfQrySelCF on, a new query replaces
// the list; with it off, the cursor moves inside the list already loaded. Both end by reloading
// the increments, and nothing happens while a row is open.
void frmProdArtSPIN::ElabRic(MaskEdBox* box, const QString& column) {
  if (Editando()) return;
  ErrSection s(QStringLiteral("Sect. ElabRic()"));
  s.run([&] {
    const QString t = column == QLatin1String("CODICE") ? box->ClipText() : box->text();
    // An empty search over a list that is already empty would change nothing, so under these two
    // settings the query is spared.
    if (t.trimmed().isEmpty() && CnfFastExe && CnfQrySelCF && (!DatCF->Recordset() || DatCF->Recordset()->RecordCount() == 0)) return 0;
    if (!CnfQrySelCF) {
      // The list as loaded: the search moves to the first customer it finds.
      if (!DatCF->Recordset()) return 0;
      // A code is compared as a number, a name as text: the prefix is "CODICE = " for the first
      // and "NOMINATIVO LIKE '" for the second, its quote left open for ElaboraRicerca to
      // continue.
      QString prefisso = column + (column == QLatin1String("CODICE") ? QStringLiteral(" = ") : QStringLiteral(" LIKE '"));
      ElaboraRicerca(*DatCF->Recordset(), box, prefisso);
      ElabRic0();
      return 0;
    }
    // CnfQrySelCF is known to be on here, so the flag depends on the text and CnfFastExe. Example:
    // with CnfFastExe on and 40 customers listed, clearing the box passes the test above, since
    // the list is not empty, and the query runs with vuoto true.
    const bool vuoto = t.trimmed().isEmpty() && CnfFastExe && CnfQrySelCF;
    if (apri(this, DatCF, Catalogo::Clienti(), ClientiIncrSP(StrAdo0, column, t, vuoto)) != 0) return -1;
    ElabRic0();
    return 0;
  });
}

// Adds an increment for the current customer and opens it for editing. The list is read again
// before the new row is looked up, because the recordset loaded earlier does not hold it; the key
// returned by the insert finds it among the customer's other rows.
int frmProdArtSPIN::Neww() {
  const qlonglong c = cliente();
  if (c == 0) {
    MsgBox(DizionMsg(89), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. Neww()"));
  return s.run([&] {
    // The row in one transaction, then editing on the key it was given.
    const qlonglong sqz = NuovoIncrementoSP(*Catalogo::Produz().connessione(), c, DataLav);
    if (apri(this, DatIncr, Catalogo::Produz(), IncrementiCliente(c)) != 0) return -1;
    if (!DatIncr->Recordset() || !VaiA(*DatIncr->Recordset(), QStringLiteral("SQZ"), sqz)) return -1;
    return OnOff(true);
  });
}

int frmProdArtSPIN::Cancc() {
  const db::Recordset* rs = DatIncr->Recordset().get();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // The key is copied now because rs is a bare pointer into DatIncr's recordset, which the reload
  // below replaces.
  const qlonglong sqz = rs->Value(QStringLiteral("SQZ")).toLongLong();
  ErrSection s(QStringLiteral("Sect. Cancc()"));
  return s.run([&] {
    CancellaIncrementoSP(*Catalogo::Produz().connessione(), sqz);
    return apri(this, DatIncr, Catalogo::Produz(), IncrementiCliente(cliente()));
  });
}

// Opens or closes the current increment for editing; 0 is success. Asking for the state already in
// force changes nothing but the refresh in abilita(). Opening needs a current row and a customer,
// else -1. Closing commits the boxes, corrects note and start date, then closes the row, in that
// order, so that the corrections act on the last values typed and are part of what is closed.
int frmProdArtSPIN::OnOff(bool editing) {
  int r = 0;
  if (editing && !Editando()) {
    if (!suRiga(DatIncr->Recordset().get()) || cliente() == 0) return -1;
    r = riga_.ApriRecord(false);
  } else if (!editing && riga_.Aperta()) {
    // What the row keeps: the note's 20 characters, a start of validity.
    ErrSection s(QStringLiteral("Sect. OnOff()"));
    r = s.run([&] {
      // A box that still has the focus may hold a value not yet in the recordset; without this
      // step the checks below would read the old one.
      DatIncr->CommitBound();
      db::Recordset* rs = DatIncr->Recordset().get();
      if (suRiga(rs)) {
        const QString nota = rs->Value(QStringLiteral("NOTE")).toString();
        // Written only if it differs, so a row already in order is not touched: a note of 25
        // characters is cut to 20 and stored, one already in its final form is left alone.
        if (NotaIncrSP(nota) != nota) rs->SetValue(QStringLiteral("NOTE"), NotaIncrSP(nota));
        const QString d1 = rs->Value(QStringLiteral("DATA1")).toString();
        // The grid's own check runs when a cell is edited; a row whose start date was never
        // touched gets its date here.
        if (InizioIncrSP(d1, DataLav) != d1) rs->SetValue(QStringLiteral("DATA1"), InizioIncrSP(d1, DataLav));
      }
      return riga_.Chiudi();
    });
  }
  // Runs after a failed opening or closing too, and reads the state afresh, so the controls show
  // what really happened rather than what was asked.
  abilita();
  return r;
}

void frmProdArtSPIN::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Escape goes through close(), so an open row is handled by closeEvent() as with the "Uscita"
    // tool.
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmProdArtSPIN::closeEvent(QCloseEvent* e) {
  // If the open row cannot be closed the window stays, with the row still at hand; otherwise what
  // was typed would go with the window, which is deleted on close.
  if (Editando() && OnOff(false) != 0) {
    e->ignore();
    return;
  }
  unload();
  QWidget::closeEvent(e);
}

// Undoes what the opener registered: the entry in CollForm, the disabled menu tool and the hold on
// the row. Both closeEvent() and the destructor call it, and unloaded_ makes the second call
// empty.
void frmProdArtSPIN::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    // The opener gives this code to the newest window, so an older one must not remove an entry
    // that now belongs to another.
    if (CollForm.Find(QStringLiteral("Duemilaventd")) == this) CollForm.Remove(QStringLiteral("Duemilaventd"));
    if (MainFrame* main = MainWin ? MainWin : Zero())
      if (main->MainBar())
        if (Tool* t = main->MainBar()->FindTool(QStringLiteral("Utilità"), QStringLiteral("Schede Produzione Increm."))) t->SetEnabled(true);
    riga_.Rilascia();
    return 0;
  });
}

// Checks the right before a window is created, then opens materials, increments and customers, and
// returns 0 or -1. The QPointer turns null if the window is destroyed along the way, hence the
// tests of w after each load. On failure the window is unloaded and *opened is set to null.
int VisProdArtSPIN(MainFrame* main, const QString& caption, frmProdArtSPIN** opened) {
  if (!VerifUT(8)) return -1;
  QPointer<frmProdArtSPIN> w = new frmProdArtSPIN();
  ErrSection s(QStringLiteral("Sect. VisProdArtSPIN()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    if (CollForm.Contains(QStringLiteral("Duemilaventd"))) CollForm.Remove(QStringLiteral("Duemilaventd"));
    CollForm.Add(w, QStringLiteral("Duemilaventd"));
    w->Tag = QStringLiteral("Schede Produzione Increm.");
    w->setWindowTitle(caption.isEmpty() ? w->Tag : caption);
    // The customer query takes its columns from the grid, so this comes before the first load;
    // ElabRic() uses the same text later.
    w->StrAdo0 = CampiGrid(w->GridCF);
    if (apri(w, w->DatMat, Catalogo::Varie(), MaterialiIncrSP()) != 0 || !w) return -1;
    // No customer is current yet, so the increments are opened on 0 to give the grid and the boxes
    // a recordset to work with.
    if (apri(w, w->DatIncr, Catalogo::Produz(), IncrementiCliente(0)) != 0 || !w) return -1;
    if (apri(w, w->DatCF, Catalogo::Clienti(), ClientiIncrSP(w->StrAdo0, QStringLiteral("NOMINATIVO"), QString(), CnfFastExe && CnfQrySelCF)) != 0 ||
        !w)
      return -1;
    // The loads are over, so moves in the list may now act. Those made during loading were
    // ignored, and the first customer's increments are therefore loaded by hand.
    w->DatCF->SetTag(QStringLiteral("1"));
    w->ElabRic0();
    if (VisFinest(main, w, 0, PathImmag + QStringLiteral("Icon18.jpg")) != 0) return -1;
    DisabilitaStrumenti(main, {{"Utilità", "Schede Produzione Increm."}});
    DizionForm(0, w->objectName(), w, QString());
    // The tooltip is read after DizionForm has gone over the window, so the name box gets the text
    // that the code box shows by then.
    InsTextTTT(w->MaskFF1->toolTip(), w->MaskFF2);
    return 0;
  });
  if (r != 0 && w) UnloadForm(w);
  if (opened) *opened = r == 0 ? w.data() : nullptr;
  SetMousePointer(vbDefault);
  return r;
}
