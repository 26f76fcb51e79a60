/*
 * Shows the stock situation of one article in one warehouse. The picker fills the locked article
 * boxes, Esecc hands their values to the engine, which rebuilds the user's rows, and a query then
 * puts those of the chosen period into the grid. Picking an article or changing the warehouse
 * recalculates at once, whereas new dates take effect at the next calculation. VisASitArt must
 * open the recordset and call Form_Load before the window is shown; while it is open its menu
 * tools are disabled, and closeEvent enables them again.
 */
#include "stock/windows/frmASitArt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/ContestoDitta.h"
#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "core/windows/MdDiritti.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdSitArt.h"
#include "stock/engine/MdSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "stock/windows/frmSeekA/VisSeekA.h"

using namespace morvo;

namespace {

// Twips in a pixel at 96 dpi. The minimum width 10635 / 15 is 709 pixels; integer division cuts
// 9700 / 15 to 646.
constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");
// One text serves as CollForm key, window Tag, name of the menu tools and name of the registered
// action, so a change here has to match the main window's menu.
const QString kChiave = QStringLiteral("Situazione Articolo");

// Switches the window's tool in both bands. A missing main window or tool is passed over.
void abilitaMenu(bool on) {
  if (MainFrame* main = Zero())
    for (const char* band : {"Analisi", "zToolbarA"})
      if (Tool* t = main->MainBar()->FindTool(QString::fromLatin1(band), kChiave)) t->SetEnabled(on);
}

}  // namespace

// ---- The form -----------------------------------------------------------------------

frmASitArt::frmASitArt(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmASitArt"));
  // Closing deletes the form, so code that holds it across calls uses a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(10635 / kTwips, 9700 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* band = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Calcola"));
  band->Add(1, QStringLiteral("Selez. Articolo"));
  band->Add(2, QStringLiteral("Stampa"));
  band->Add(3, QStringLiteral("Deposito"), QString(), Tool::Combo);
  band->Add(4, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmASitArt::toolClick);
  connect(ActiveBar21, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    // Another warehouse: the article's situation there at once.
    if (!caricando_ && t->Name() == QLatin1String("Deposito") && !Text1->Text().trimmed().isEmpty()) Esecc();
  });

  auto* g = new QGridLayout;
  top->addLayout(g);
  const auto etichetta = [&](const QString& text, int row, int col) {
    auto* l = new QLabel(text, this);
    g->addWidget(l, row, col);
  };
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text3 = new TextBox(this, QStringLiteral("Text3"));
  Text4 = new TextBox(this, QStringLiteral("Text4"));
  // The boxes are display only, yet Esecc reads its request back from them: SelezArticolo has to
  // fill them together.
  for (TextBox* t : {Text1, Text2, Text3, Text4}) t->SetLocked(true);
  etichetta(QStringLiteral("Codice"), 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(Text2, 0, 2, 1, 3);
  etichetta(QStringLiteral("Numero"), 1, 0);
  g->addWidget(Text3, 1, 1);
  etichetta(QStringLiteral("Scorta min."), 1, 2);
  g->addWidget(Text4, 1, 3);
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  etichetta(QStringLiteral("Dal"), 2, 0);
  g->addWidget(MaskEdBox1, 2, 1);
  etichetta(QStringLiteral("Al"), 2, 2);
  g->addWidget(MaskEdBox2, 2, 3);
  for (MaskEdBox* m : {MaskEdBox1, MaskEdBox2}) {
    m->SetMask(QStringLiteral("##-##-##"));
    connect(m, &QLineEdit::editingFinished, this, [m] {
      // The check is queued so that it runs after the box has finished its own handling of the
      // signal. With the box as context, a pending check is dropped when the box is destroyed.
      QMetaObject::invokeMethod(
          m, [m] { VrfData(*m, false, 0, 0); }, Qt::QueuedConnection);
    });
  }

  GridSit = new DataGrid(this, QStringLiteral("GridSit"));
  QVector<GridColumn> c{GridColumn::Of(QStringLiteral("Descrizione Movimento"), QStringLiteral("NOTE"), 4800),
                        GridColumn::Of(QStringLiteral("Data Cons."), QStringLiteral("DATACONS"), 1100),
                        GridColumn::Of(QStringLiteral("Q.ta'"), QStringLiteral("QUANTITA"), 1300),
                        GridColumn::Of(QStringLiteral("Ord.to"), QStringLiteral("ORDINATO"), 1300),
                        GridColumn::Of(QStringLiteral("Impegn."), QStringLiteral("IMPEGNATO"), 1300)};
  // The date is a plain number: 50324 shows as 05-03-24, the 0 keeping the leading digit.
  c[1].NumberFormat = QStringLiteral("0#-##-##");
  for (int i = 2; i < 5; ++i) {
    c[i].NumberFormat = QStringLiteral("#,##0.00");
    c[i].Alignment = dbgRight;
  }
  GridSit->SetColumns(c);
  top->addWidget(GridSit, 1);
  DatSit = new DataControl(this, QStringLiteral("DatSit"));
  GridSit->SetDataSource(DatSit);
  top->addWidget(DatSit);
  connect(DatSit, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatSit, reason); });
}

// ---- The behaviour ------------------------------------------------------------------

void frmASitArt::Form_Load() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  s.run([&] {
    Tool* dep = ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Deposito"));
    dep->Clear();
    // The leading :: is needed because inside the class Deposito names the member function.
    for (const ::Deposito& d : DepositiArticoli(*Catalogo::Articoli().connessione())) dep->AddItem(VoceDeposito(d));
    dep->SetEnabled(true);
    // The first warehouse is preselected. Should this raise ComboSelChange, caricando_ is still
    // true and nothing is calculated.
    if (dep->ListCount() > 0) dep->SetListIndex(0);
    if (Zero()) {
      QStringList l{QStringLiteral("Calcola,Calculate"), QStringLiteral("Selez. Articolo,Articles"),
                    QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
      int set = 0;
      ActBarIco(*ActiveBar21, QString(), l, set);
    }
    return 0;
  });
  // From here on a change of warehouse recalculates.
  caricando_ = false;
}

// The number is the suffix of the chosen entry's text: suffix 2 gives 2, while an entry without a
// suffix, or a missing tool, gives 1.
int frmASitArt::Deposito() const {
  const Tool* dep = ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Deposito"));
  const QString s = dep ? SuffissoVoce(dep->Text()) : QString();
  return s.isEmpty() ? 1 : s.toInt();
}

int frmASitArt::Esecc() {
  // Text3 holds the article's number and is empty until a pick, so without an article neither the
  // rows nor the grid change.
  if (Text3->Text().trimmed().isEmpty()) {
    MsgBox(DizionMsg(672), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. Esecc()"));
  return s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    RichiestaSitArt r;
    r.utente = NumUtente;
    r.numero = long(Val(Text3->Text().trimmed()));
    r.codice = Text1->Text().trimmed();
    r.scortaMin = Val(Text4->Text().trimmed());
    r.deposito = Deposito();
    r.anno = AnnoSfx;
    r.testoScorta = DizionMsg(1016);
    r.testoGiacenza = DizionMsg(1017);
    r.testoOrdineF = DizionMsg(1018);
    r.testoOrdineC = DizionMsg(1019);
    r.testoLancio = DizionMsg(1020);
    r.testoNumero = DizionMsg(952);
    r.testoDel = DizionMsg(942);
    // The rebuild has to come before the query, which reads the rows it leaves. The request
    // carries no dates: the period only narrows what is shown afterwards.
    RicalcolaSitArt(*Catalogo::Produz().connessione(), ContestoDaGlobali(), r);
    QVariantList p;
    QString sql = QuerySitArt(ContestoDaGlobali(), NumUtente, MaskEdBox1->Text(), MaskEdBox2->Text(), p), none;
    return QueryDB2(DatSit, QString(), sql, none, p);
  });
}

void frmASitArt::SelezArticolo() {
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    // The picker can be destroyed while it opens or runs, hence the weak pointer and the tests
    // before each later use.
    QPointer<frmSeekA> f(new frmSeekA);
    const int d = Deposito();
    // The first warehouse has no suffix: 1 gives an empty string, 3 gives "3".
    const QString suffisso = d <= 1 ? QString() : QString::number(d);
    const QString elenco = SqlElencoSeekA(
        QStringLiteral("tbArticoli.NUMERO, CODICE, DESCRIZION, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_VEN1, QTAPROD, SCORTA_MIN, DIST, VARVAR"),
        suffisso, QString());
    if (ApriSeekA(f, suffisso, elenco, 1) != 0) {
      if (f) f->Unload();
      return -1;
    }
    f->vrf->SetText(QStringLiteral("2010"));
    f->RicarScon = true;
    // A pick without a quantity: the opener's entry list keeps its box otherwise.
    f->MaskEdBox1->setEnabled(false);
    f->Cmd1->setEnabled(true);
    ShowModal(f);
    long numero = 0;
    // Only a picker that was hidden, not closed, and stands on an article counts as a choice. The
    // number is taken before Unload, because the article is reached through the dialog.
    if (f && f->stato() == frmSeekA::Nascosta && f->Articolo()) numero = long(f->Articolo()->Value(QStringLiteral("NUMERO")).toLongLong());
    if (f) f->Unload();
    if (numero == 0) return 0;
    // The picker supplies just the number; the fields are read afresh from the catalog. If the
    // article is not found, the boxes keep their former contents.
    const std::optional<ArticoloSitArt> a = LeggiArticoloSitArt(*Catalogo::Articoli().connessione(), numero);
    if (!a) return 0;
    Text1->SetText(a->codice.toString());
    Text2->SetText(a->descrizione.toString());
    Text3->SetText(a->numero.toString());
    // Fifteen digits, because the default of six would turn 1234567.5 into 1.23457e+06, and Esecc
    // reads this text back as a number. A null minimum leaves the box empty.
    Text4->SetText(a->scortaMin.isNull() ? QString() : QString::number(a->scortaMin.toDouble(), 'g', 15));
    if (!Text1->Text().trimmed().isEmpty()) Esecc();
    return 0;
  });
}

// Tools are told apart by the names given in the constructor, so renaming one there breaks its
// branch here. The warehouse combo has none: it works through ComboSelChange.
void frmASitArt::toolClick(Tool* t) {
  const QString& n = t->Name();
  if (n == QLatin1String("Calcola")) {
    Esecc();
  } else if (n == QLatin1String("Selez. Articolo")) {
    SelezArticolo();
  } else if (n == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (n == QLatin1String("Uscita")) {
    SetMousePointer(vbDefault);
    close();
  }
}

void frmASitArt::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmASitArt::closeEvent(QCloseEvent* e) {
  abilitaMenu(true);
  // The entry is removed only if it is this window's own, so another window registered under the
  // key stays.
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
  e->accept();
}

int VisASitArt(MainFrame* main, const QString& caption) {
  QPointer<frmASitArt> w = new frmASitArt;
  ErrSection s(QStringLiteral("Sect. VisASitArt()"));
  const int r = s.run([&] {
    w->Tag = kChiave;
    w->setWindowTitle(caption);
    CollForm.Add(w, kChiave);
    // The window opens on the rows the user's last calculation left, whatever their dates; nothing
    // is rebuilt until an article is chosen.
    const CondizioneSql righe = RigheSitArt(NumUtente);
    QString path = Catalogo::Produz().percorso(), sql = righe.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // Opening may also end with the window destroyed, so the pointer is tested before its boxes
    // are used.
    if (ApriDBAdo(w, w->DatSit, path, sql, cn, rs, righe.params) != 0 || !w) return -1;
    const QString anno = AnnoSfx.right(2);
    w->MaskEdBox1->SetText(QStringLiteral("01-01-") + anno);
    // With a year ending in 24 the period is 01-01-24 to 31-12-24, or to 12-31-24 for the US. The
    // first day reads the same in both orders.
    w->MaskEdBox2->SetText((CodIso == QLatin1String("US") ? QStringLiteral("12-31-") : QStringLiteral("31-12-")) + anno);
    w->Form_Load();
    if (VisFinest(main, w, 0, PathImmag + QStringLiteral("Icon19.jpg")) != 0) return -1;
    abilitaMenu(false);
    DizionForm(0, w->objectName(), w, QString());
    return 0;
  });
  if (r != 0 && w) {
    // Deleting directly does not pass through closeEvent, so the registry entry has to be taken
    // out here first.
    if (CollForm.Find(kChiave) == w.data()) CollForm.Remove(kChiave);
    delete w.data();
  }
  return r;
}

void RegistraSitArt() {
  Principale::RegistraAzione(kChiave, [](Principale* main, Tool* tool, const QString&) {
    // The user's right is checked before anything is created; a refusal returns -1.
    if (!VerifUT(7)) return -1;
    return VisASitArt(main, tool ? tool->Caption() : kChiave);
  });
}
