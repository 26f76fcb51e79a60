/*
 * Runs one window in two roles: the card of an article's customer codes and variants, opened by
 * VisSeekCV, and a picker for a pair of variants, opened by VisSeekCVVarianti. Both openers put
 * the article in DatArt and the two lists in DatCodA and DatVar, show the window modally through
 * mostra and delete it afterwards. Picker() decides where the roles differ: the search column, the
 * saving on close and the work of tool 7. On the card, the mark of tool 7 tells whether variants 1
 * or 2 are listed, and the variant queries and changes depend on it.
 */
#include "articles/windows/frmSeekCV.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "articles/engine/MdSatellitiArt.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdApri.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "parties/windows/SchedaElenco.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

// Twips per pixel at 96 dots per inch: a width of 12200 becomes 813 pixels.
constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");
// The key of this window in CollForm, the same for both roles. It is removed only while it still
// points to this very window, so that another one registered under it is left alone.
const QString kChiave = QStringLiteral("Duecento");

// The order of the rows is the order on the tool bar; the id is what Strumento and the click
// handler go by. The two differ: 5, the exit, comes last.
struct DefStrumento {
  int id;
  const char* name;
  const char* tip;
  const char* caption;
  Tool::Kind kind;
};
// The tools by their fixed numbers: tool tip and caption as the window shows them.
const DefStrumento kStrumenti[] = {
    {0, "Clienti", "Clienti", "Clienti", Tool::Button},
    {1, "Elimina Codice", "Elimina codice", "Elimina codice", Tool::Button},
    {3, "Varianti", "Varianti", "Varianti", Tool::Button},
    {4, "Elimina Variante", "Elimina variante", "Elimina variante", Tool::Button},
    {6, "Tutte le Varianti", "Inserisce TUTTE le Varianti", "Tutte", Tool::Button},
    {7, "Tipo Variante", "Variante 1 o 2", "[ 1 ]", Tool::Check},
    {8, "Varianti Anagrafica", "Varianti dell'anagrafica base (non dell'articolo)", "Base Var.", Tool::Check},
    {9, "Varianti Anagr.+", "Movimenta ... 10 Varianti (max.) dei documenti ...", "10", Tool::Check},
    {5, "Uscita", "Uscita (Esc)", "Uscita", Tool::Button},
};

// True when the control stands on a row that can be read. The handlers ask this before taking a
// value, since an open list may be empty or past its end.
bool corrente(DataControl* dc) {
  const auto& rs = dc->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
}

void requery(DataControl* dc) {
  if (dc->Recordset() && dc->Recordset()->IsOpen()) dc->Recordset()->Requery();
}

}  // namespace

frmSeekCV::frmSeekCV(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekCV"));
  setWindowTitle(QStringLiteral("Codici Vari"));
  resize(12200 / kTwips, 6450 / kTwips);
  setMinimumSize(12200 / kTwips, 6450 / kTwips);
  auto* top = new QVBoxLayout(this);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const DefStrumento& s : kStrumenti) {
    Tool* t = b->Add(s.id, QString::fromUtf8(s.name), QString::fromUtf8(s.caption), s.kind);
    t->SetToolTipText(QString::fromUtf8(s.tip));
  }
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmSeekCV::ActiveBar21_ToolClick);

  DatArt = new DataControl(this, QStringLiteral("DatArt"));
  DatArt->hide();
  DatCodA = new DataControl(this, QStringLiteral("DatCodA"));
  DatVar = new DataControl(this, QStringLiteral("DatVar"));
  auto* g = new QGridLayout;
  top->addLayout(g, 1);
  LabelCodA = new QLabel(QStringLiteral("C o d i c i    A l t e r n a t i v i   C l i e n t e"), this);
  LabelCodA->setObjectName(QStringLiteral("LabelCodA"));
  LabelVar = new QLabel(QStringLiteral("V a r i a n t e  1"), this);
  LabelVar->setObjectName(QStringLiteral("LabelVar"));
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  for (MaskEdBox* m : {MaskEdBox1, MaskEdBox2}) {
    // Sixteen places in capitals, the same form in which the grid stores a customer's code.
    Maschera(m, QStringLiteral(">") + QString(16, QLatin1Char('&')));
    m->setToolTip(QStringLiteral("Ricerca per ..."));
    m->setMaximumWidth(2000 / kTwips);
    m->installEventFilter(this);
    // textEdited answers typing only, so text set by code starts no search.
    connect(m, &QLineEdit::textEdited, this, [this, m] { Cerca(m); });
  }
  GridCodA = new DataGrid(this, QStringLiteral("GridCodA"));
  GridCodA->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE_CF"), 800),
                        GridColumn::Of(QStringLiteral("Nominativo Cliente"), QStringLiteral("NOMINATIVO"), 3700),
                        GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODALT"), 2200)});
  // Code and name belong to the customer; only the alternative code in column 2 can be typed.
  GridCodA->Column(0).Locked = true;
  GridCodA->Column(1).Locked = true;
  GridCodA->SetDataSource(DatCodA);
  // A customer's code is kept as the search finds it: 16 characters in capitals.
  GridCodA->BeforeColUpdate = [this](int col, QVariant& v) {
    if (Picker() || col != 2) return true;
    // Trimmed first and cut afterwards, so leading blanks don't use up the 16 characters: "  ab12
    // " is kept as "AB12".
    v = v.toString().trimmed().left(16).toUpper();
    return true;
  };
  GridVar = new DataGrid(this, QStringLiteral("GridVar"));
  GridVar->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 800),
                       GridColumn::Of(QStringLiteral("Variante"), QStringLiteral("VAR"), 2600)});
  GridVar->SetDataSource(DatVar);
  g->addWidget(LabelCodA, 0, 0);
  g->addWidget(MaskEdBox1, 0, 1);
  g->addWidget(LabelVar, 0, 2);
  g->addWidget(MaskEdBox2, 0, 3);
  g->addWidget(GridCodA, 1, 0, 1, 2);
  g->addWidget(GridVar, 1, 2, 1, 2);
  g->addWidget(DatCodA, 2, 0, 1, 2);
  g->addWidget(DatVar, 2, 2, 1, 2);
  g->setColumnStretch(0, 3);
  g->setColumnStretch(2, 2);
  // A scroll area receives its mouse events on the viewport, so a filter on the grid itself would
  // not see the clicks.
  for (DataGrid* grid : {GridCodA, GridVar}) grid->viewport()->installEventFilter(this);
  connect(DatCodA, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatCodA, reason); });
  for (DataControl* dc : {DatCodA, DatVar})
    connect(dc, &DataControl::Error, this, [](int number, const QString& text) {
      if (number == 383 || number == 7007) return;
      VisErrDati(number, text);
    });
}

frmSeekCV::~frmSeekCV() {
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
}

Tool* frmSeekCV::Strumento(int id) const { return ActiveBar21->ToolById(id); }

// The number of the current article, or 0 when there is none.
long frmSeekCV::numero() const {
  return corrente(DatArt) ? long(DatArt->Recordset()->Value(QStringLiteral("NUMERO")).toLongLong()) : 0;
}

// Tells whether the article uses the shared variant lists instead of its own; false without a
// current article. In the picker this decides between the columns XXX and VAR, for the search as
// well as for the pair handed back.
bool frmSeekCV::VarianteAnagrafica() const {
  if (!corrente(DatArt)) return false;
  const auto& rs = DatArt->Recordset();
  if (rs->HasField(QStringLiteral("VARVAR"))) return rs->Value(QStringLiteral("VARVAR")).toInt() != 0;
  // A list without the switch: the article's own record tells.
  return VariantiAnagrafiche(*Catalogo::Articoli().connessione(), numero());
}

void frmSeekCV::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The grids take the window's height less the tool bar, captions and data controls.
  const int h = qMax(1, (height() * kTwips - 2415) / kTwips);
  GridCodA->setMinimumHeight(h);
  GridVar->setMinimumHeight(h);
}

// ---- Tools ----------------------------------------------------------------------------

void frmSeekCV::ActiveBar21_ToolClick(Tool* tool) {
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    switch (tool->Id()) {
      case 0: Clienti(); break;
      case 1: EliminaCodice(); break;
      case 3: CercaVarianti(); break;
      case 4: EliminaVariante(); break;
      case 5: close(); break;
      case 6: TutteVarianti(); break;
      case 7: TipoVariante(); break;
      case 8:
      case 9: {
        // The click has turned the mark over: the record takes the new state.
        if (!corrente(DatArt)) return 0;
        DatArt->Recordset()->SetValue(tool->Id() == 8 ? QStringLiteral("VARVAR") : QStringLiteral("VARVARQTA"), tool->Checked() ? 1 : 0);
        break;
      }
      default: break;
    }
    return 0;
  });
}

// Tool 7 has two jobs. In the picker it confirms the choice and closes the window; on the card it
// switches the list between variants 1 and 2.
void frmSeekCV::TipoVariante() {
  Tool* t = Strumento(7);
  if (Picker()) {
    // The pair chosen: the first variant, and the second after "+".
    if (corrente(DatCodA) && Command2) {
      // Must be the column the lists were opened with. With "RED" and "XL" current the button
      // reads "RED+XL"; without a second variant it reads just "RED".
      const QString col = VarianteAnagrafica() ? QStringLiteral("XXX") : QStringLiteral("VAR");
      QString pair = DatCodA->Recordset()->Value(col).toString().trimmed();
      if (corrente(DatVar)) pair += QLatin1Char('+') + DatVar->Recordset()->Value(col).toString().trimmed();
      Command2->setText(pair);
    }
    close();
    return;
  }
  // The click has turned the mark over.
  QStringList l{QStringLiteral("Tipo Variante,") + (t->Checked() ? QStringLiteral("Due") : QStringLiteral("Uno"))};
  int set = 2;
  if (Zero()) ActBarIco(*ActiveBar21, QString(), l, set);
  t->SetCaption(t->Checked() ? QStringLiteral("[ 2 ]") : QStringLiteral("[ 1 ]"));
  LabelVar->setText(DizionMsg(834) + QStringLiteral("  ") + (t->Checked() ? QStringLiteral("2") : QStringLiteral("1")));
  // Comes after the click has changed the mark, because the query is built from it.
  riapriVarianti();
}

// Opens the list in DatVar again for the current article; a checked tool 7 selects the second
// variants.
void frmSeekCV::riapriVarianti() {
  const CondizioneSql varianti = VariantiArticolo(numero(), Strumento(7)->Checked());
  QString sql = varianti.sql, none;
  QueryDB2(DatVar, QString(), sql, none, varianti.params);
}

void frmSeekCV::CercaVarianti() {
  if (!corrente(DatArt) || !DatVar->Recordset()) return;
  // The purpose text carries the variant type: with tool 7 checked it ends in " 2".
  QString purpose = QStringLiteral("Varianti del Codice") + (Strumento(7)->Checked() ? QStringLiteral(" 2") : QString());
  QString none;
  SeekXXXRs(purpose, this, *DatVar->Recordset(), none);
}

// Deletes the current variant after a confirmation. The method has the same name as the engine
// function, so the call below needs the leading colons to reach that one.
void frmSeekCV::EliminaVariante() {
  if (!corrente(DatVar) || !corrente(DatArt)) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  const QVariant sqz = DatVar->Recordset()->Value(QStringLiteral("SQZ"));
  // On the article record's connection: the record lock the window holds is its own.
  std::shared_ptr<db::Connection> cn = DatArt->Recordset()->GivenConnection();
  // Without a given connection the one of the article catalogue is used.
  if (!cn) cn = Catalogo::Articoli().connessione();
  int refusal = 0;
  try {
    refusal = ::EliminaVariante(*cn, Deposito, numero(), Strumento(7)->Checked(), sqz);
  } catch (const MorvoError& e) {
    // Only a lock timeout is reported here, with the list left as it is; other errors go on to the
    // enclosing section.
    if (e.nativeError() != NATIVE_LOCK_TIMEOUT) throw;
    int32_t n = e.number();
    bool lock = true;
    QString section = QStringLiteral("EliminaVariante()");
    VisErrAdo(cn.get(), e, n, lock, section);
    return;
  }
  // A refusal other than 0 is the number of the message to show, and the list is not read again.
  if (refusal) {
    MsgBox(DizionMsg(refusal), vbInformation, kMorvo);
    return;
  }
  requery(DatVar);
}

void frmSeekCV::TutteVarianti() {
  if (!corrente(DatArt)) return;
  if (MsgBox(DizionMsg(48), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // The second question is asked only when the list already has rows.
  if (DatVar->Recordset() && DatVar->Recordset()->RecordCount() > 0 && MsgBox(DizionMsg(49), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return;
  // Set after the questions, so that the hourglass is not shown while the user is answering; the
  // guard is released on leaving the method.
  PointerGuard hourglass(PointerGuard::Hourglass);
  ::TutteVarianti(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), numero(), Strumento(7)->Checked());
  requery(DatVar);
}

void frmSeekCV::Clienti() {
  if (!corrente(DatArt)) return;
  // A code still being typed is saved first, because the picker works on the same DatCodA; if that
  // fails, the picker is not opened.
  if (!salvaCodici()) return;
  // The party picker adds the customer's row to DatCodA (caller code 21).
  SeekCF(QStringLiteral("C"), QStringLiteral("21"));
}

void frmSeekCV::EliminaCodice() {
  if (!corrente(DatCodA)) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  db::Recordset& rs = *DatCodA->Recordset();
  // A pending edit of the row is dropped before the row itself is deleted.
  if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
  EliminaCodiceCliente(*Catalogo::Articoli().connessione(), rs.Value(QStringLiteral("SQZ")));
  requery(DatCodA);
}

// True when VerifGridEdt returns 0.
bool frmSeekCV::salvaCodici() { return VerifGridEdt(DatCodA, GridCodA) == 0; }

// Filters the list under the box that was typed in. In the picker both lists hold variants, so
// both boxes search the variant text; on the card the first box searches customers by name.
void frmSeekCV::Cerca(MaskEdBox* box) {
  DataControl* dc = box == MaskEdBox1 ? DatCodA : DatVar;
  if (!dc->Recordset()) return;
  QString col;
  if (Picker())
    col = VarianteAnagrafica() ? QStringLiteral("XXX") : QStringLiteral("VAR");
  else
    col = box == MaskEdBox1 ? QStringLiteral("NOMINATIVO") : QStringLiteral("VAR");
  QString prefix = col + QStringLiteral(" LIKE '%%");
  ElaboraRicerca(*dc->Recordset(), box, prefix);
}

// ---- Events ------------------------------------------------------------------------------

bool frmSeekCV::eventFilter(QObject* o, QEvent* e) {
  if ((o == MaskEdBox1 || o == MaskEdBox2) && e->type() == QEvent::FocusOut) {
    const auto why = static_cast<QFocusEvent*>(e)->reason();
    // A search text is cleared when the focus moves to another control, but kept when the whole
    // window loses activation or a popup opens, as the user will come back to it.
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) static_cast<MaskEdBox*>(o)->clear();
    return false;
  }
  if ((o == GridCodA->viewport() || o == GridVar->viewport()) && e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    // A click with Shift goes to AdoGCMouse for the data control of that grid and is consumed
    // here, so the grid does not also handle it. The right button is passed as 2, any other as 1.
    if (me->modifiers() & Qt::ShiftModifier) {
      int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(o == GridCodA->viewport() ? DatCodA : DatVar, shift, button);
      return true;
    }
  }
  return false;
}

void frmSeekCV::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Closing by the tool, by Escape or from the title bar ends up here, which makes it the one place
// for the last save.
void frmSeekCV::done(int r) {
  // A customer's code being typed is saved before the window goes.
  if (!Picker()) salvaCodici();
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
  QDialog::done(r);
}

// ---- Openers ------------------------------------------------------------------------------

namespace {

// Gives the tools their pictures, as pairs of tool name and picture name grouped by picture set.
// The openers call it or set pictures only when Zero() is true.
void pictures(frmSeekCV* w) {
  if (!Zero()) return;
  const struct {
    int set;
    QStringList l;
  } sets[] = {{2, {QStringLiteral("Clienti,Customer"), QStringLiteral("Varianti,Item1"), QStringLiteral("Tipo Variante,Uno")}},
              {1, {QStringLiteral("Elimina Codice,Delete"), QStringLiteral("Elimina Variante,Delete")}},
              {0,
               {QStringLiteral("Tutte le Varianti,File"), QStringLiteral("Varianti Anagrafica,Legend"), QStringLiteral("Varianti Anagr.+,Legend"),
                QStringLiteral("Uscita,Exit")}}};
  for (const auto& s : sets) {
    QStringList l = s.l;
    int set = s.set;
    ActBarIco(*w->ActiveBar21, QString(), l, set);
  }
}

void mostra(frmSeekCV* w) {
  QPointer<frmSeekCV> form(w);
  // Registered for as long as the window is shown; done removes the key, and the check after the
  // modal loop covers a window still alive and registered.
  CollForm.Add(w, kChiave);
  DizionForm(0, w->objectName(), w, QString());
  // The openers hold an hourglass guard until they return. Without this reset the hourglass would
  // stay for as long as the window is open.
  SetMousePointer(vbDefault);
  ShowModal(w);
  if (form && CollForm.Find(kChiave) == form.data()) CollForm.Remove(kChiave);
}

}  // namespace

// Opens the card. A query that fails ends the section with -1 before the window is shown, and the
// delete at the end is still reached.
void VisSeekCV(frmSeekCV* w, std::shared_ptr<db::Recordset> record, DataControl* datCodA, bool editable, const QString& suffix) {
  QPointer<frmSeekCV> form(w);
  ErrSection s(QStringLiteral("Sect. ActiveBar23_ToolClick()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->Tag = QStringLiteral("Codici Vari");
    w->Deposito = suffix;
    w->setWindowTitle(DizionMsg(1299));
    pictures(w);
    w->DatArt->SetRecordset(record);
    const long n = long(record->Value(QStringLiteral("NUMERO")).toLongLong());
    // The card's own list of customers' codes, on this article.
    const CondizioneSql codici = CodiciClientiArticolo(n);
    QString sql = codici.sql, none;
    if (QueryDB2(datCodA, QString(), sql, none, codici.params) != 0) return -1;
    // The caller's control and the window's share one recordset, so both see the same rows and the
    // same current row.
    w->DatCodA->SetRecordset(datCodA->Recordset());
    // The first variants, which matches tool 7 as it starts, unchecked.
    const CondizioneSql varianti = VariantiArticolo(n, false);
    QString path = Catalogo::Articoli().percorso(), vsql = varianti.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(w, w->DatVar, path, vsql, cn, rs, varianti.params) != 0) return -1;
    w->Strumento(8)->SetChecked(record->Value(QStringLiteral("VARVAR")).toInt() != 0);
    w->Strumento(9)->SetChecked(record->Value(QStringLiteral("VARVARQTA")).toInt() != 0);
    w->GridCodA->AllowUpdate = editable;
    // Exit and the variant type stay out of this list: a read-only card can still be closed and
    // can still show both kinds of variants.
    for (int id : {0, 1, 3, 4, 6, 8, 9}) w->Strumento(id)->SetEnabled(editable);
    // Must follow the loop above, which would enable the tools again. With these settings the
    // variant tools are off even on an editable card, while those for the customers' codes keep
    // their state.
    if (CnfVarSet == 4 || CnfVarSet == 5)
      for (int id : {3, 4, 6, 7, 8, 9}) w->Strumento(id)->SetEnabled(false);
    mostra(w);
    return 0;
  });
  delete form.data();
}

// Opens the picker on the article the list stands on. The result comes back only as the text of
// command2, written by TipoVariante; leaving by the exit tool does not change it.
void VisSeekCVVarianti(frmSeekCV* w, std::shared_ptr<db::Recordset> articleList, QAbstractButton* command2) {
  QPointer<frmSeekCV> form(w);
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->Tag = QStringLiteral("Varianti 1-2");
    w->setWindowTitle(DizionMsg(1100));
    w->Command2 = command2;
    // Only exit and tool 7 stay visible; tool 7 gets the caption and picture of a confirmation.
    for (Tool* t : w->ActiveBar21->Bands(QStringLiteral("Principale"))->tools())
      if (t->Id() != 5 && t->Id() != 7) t->SetVisible(false);
    Tool* ok = w->Strumento(7);
    ok->SetCaption(DizionMsg(953));
    QStringList l{QStringLiteral("Tipo Variante,Select")};
    int set = 2;
    if (Zero()) ActBarIco(*w->ActiveBar21, QString(), l, set);
    w->LabelCodA->setText(QStringLiteral("V a r i a n t  1"));
    w->LabelVar->setText(QStringLiteral("V a r i a n t  2"));
    w->GridCodA->AllowUpdate = false;
    w->DatArt->SetRecordset(articleList);
    // Reads from DatArt, so the recordset must have been set by now. The result settles the
    // column, the database and the queries together; mixing them would bind the grids to columns
    // their lists don't have.
    const bool shared = w->VarianteAnagrafica();
    const QString col = shared ? QStringLiteral("XXX") : QStringLiteral("VAR");
    GridColumn code = GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 600);
    code.Alignment = dbgCenter;
    GridColumn text = GridColumn::Of(QString(), col, shared ? 1900 : 2950);
    text.Alignment = dbgLeft;
    GridColumn note = GridColumn::Of(QString(), QStringLiteral("NOTE"), 3550);
    // Notes are shown for the shared lists only; the text column gives up width for them, 1900
    // against 2950 twips.
    note.Visible = shared;
    w->GridCodA->SetColumns({code, text, note});
    w->GridVar->SetColumns({GridColumn::Of(QString(), QStringLiteral("CODICE"), 600), GridColumn::Of(QString(), col, 2200)});
    frmSeekCV* f = w;
    f->MaskEdBox1->setMinimumWidth(1440 / kTwips);
    // The shared lists, or the article's own: only the variants of this article.
    QString path = shared ? Catalogo::Varie().percorso() : Catalogo::Articoli().percorso();
    const CondizioneSql prime = shared ? VariantiCondivise(false) : VariantiArticolo(w->numero(), false);
    const CondizioneSql seconde = shared ? VariantiCondivise(true) : VariantiArticolo(w->numero(), true);
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs1, rs2;
    QString sql1 = prime.sql, sql2 = seconde.sql;
    // Here DatCodA holds the first variants and not customers' codes, which is why the captions
    // and grid columns were replaced above.
    if (ApriDBAdo(w, w->DatCodA, path, sql1, cn, rs1, prime.params) != 0) return -1;
    if (ApriDBAdo(w, w->DatVar, path, sql2, cn, rs2, seconde.params) != 0) return -1;
    mostra(w);
    return 0;
  });
  delete form.data();
}
