/*
 * Shows the articles in a list and, on a second tab, one article's production commitments, with
 * the ways to add, edit and delete them. VisImpArt builds the window, registers it in CollForm,
 * opens the data through Apri and disables its menu tool until closeEvent. The tab control drives
 * the rest: going to tab 1 runs ApriScheda, which reads the current article and asks OnOff for the
 * lock, and going back runs ChiudiScheda, which saves the grid, releases the lock and recounts the
 * total if Check1 is ticked. A non-zero numeroScheda_ means that a card is open, and bloccato_
 * that its row riga_ is locked. The text "X" in GridImpP's Tag mutes the cell checks and the order
 * labels while a commitment is being deleted.
 */
#include "stock/windows/frmImpArt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/engine/ContestoDitta.h"
#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdRicerca.h"
#include "lookup/windows/ElencoScheda.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "core/windows/MdDiritti.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"
#include "stock/windows/EditorCella.h"
#include "stock/engine/MdImpArt.h"
#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdSeekSt.h"

using namespace morvo;

namespace {

// Twips per pixel, for sizes given in twips: the minimum width 12060 / 15 is 804 pixels and the
// height 9270 / 15 is 618.
constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");
// One text with three uses that must stay equal: the name of the menu tool, the window's key in
// CollForm and the name of the registered action.
const QString kChiave = QStringLiteral("Impegni degli Articoli");

// Called with false once the window is open and with true when it closes, so the menu cannot start
// a second one meanwhile. The tool is looked up in both bands, and a band without it is passed
// over.
void abilitaMenu(bool on) {
  if (MainFrame* main = Zero())
    for (const char* band : {"Analisi", "zToolbarA"})
      if (Tool* t = main->MainBar()->FindTool(QString::fromLatin1(band), kChiave)) t->SetEnabled(on);
}

// Accepts a cell value that is either already numeric or still typed text. A null value and a
// blank text both count as 0 and succeed; false means only that the content is no number.
bool leggiNumero(const QVariant& typed, double& v) {
  if (typed.typeId() != QMetaType::QString) {
    bool ok = false;
    v = typed.toDouble(&ok);
    return ok || typed.isNull();
  }
  const QString t = typed.toString().trimmed();
  if (t.isEmpty()) {
    v = 0;
    return true;
  }
  return ReadNumber(t, v);
}

// The sort column of the list. The print handler repeats the same test on CnfOrdCD, so that the
// report comes out in the order of the screen.
QString ordine() { return CnfOrdCD == 1 ? QStringLiteral("CODICE") : QStringLiteral("DESCRIZION"); }

}  // namespace

// ---- The form -----------------------------------------------------------------------

frmImpArt::frmImpArt(QWidget* parent) : QWidget(parent) {
  // VisImpArt passes this name to DizionForm, so it has to change together with whatever is stored
  // under it.
  setObjectName(QStringLiteral("frmImpArt"));
  // Closing destroys the object, which is why VisImpArt holds it in a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(12060 / kTwips, 9270 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  top->addWidget(SSTab1);
  auto* list = new QWidget(SSTab1);
  auto* card = new QWidget(SSTab1);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  SSTab1->addTab(card, TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda);

  // List.
  auto* lv = new QVBoxLayout(list);
  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  Band* b = ActiveBar22->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"));
  b->Add(1, QStringLiteral("Articoli con Impegno"), QString(), Tool::Check);
  b->Add(2, QStringLiteral("Deposito"), QString(), Tool::Combo);
  b->Add(3, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lv->addWidget(ActiveBar22->ToolBarOf(QStringLiteral("Principale"), list));
  auto* search = new QHBoxLayout;
  MaskEdBox52 = new MaskEdBox(list, QStringLiteral("MaskEdBox52"));
  MaskEdBox52->SetMask(QStringLiteral(">"));
  MaskEdBox52->setMaxLength(15);
  MaskEdBox52->setToolTip(QStringLiteral("Ricerca ..."));
  MaskEdBox53 = new MaskEdBox(list, QStringLiteral("MaskEdBox53"));
  MaskEdBox53->setMaxLength(50);
  MaskEdBox53->setToolTip(MaskEdBox52->toolTip());
  Check1 = new CheckBox(DizionMsg(10461), list, QStringLiteral("Check1"));
  search->addStretch(1);
  search->addWidget(Check1);
  lv->addLayout(search);
  GridArt = new DataGrid(list, QStringLiteral("GridArt"));
  QVector<GridColumn> c{GridColumn::Of(QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), 0),
                        GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 2000),
                        GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 4500),
                        GridColumn::Of(QStringLiteral("Q.ta'"), QStringLiteral("QUANTITA"), 1200),
                        GridColumn::Of(QStringLiteral("Ord.to"), QStringLiteral("ORDINATO"), 1200),
                        GridColumn::Of(QStringLiteral("Impegn."), QStringLiteral("IMPEGNATO"), 1200),
                        GridColumn::Of(QStringLiteral("Q.ta' Prd."), QStringLiteral("QTAPROD"), 1200)};
  // The article number is loaded but not shown; numero() reads it from the recordset to know which
  // card to open.
  c[0].Visible = false;
  // Positions 3 to 6 are the four quantities. A column inserted before them shifts this range.
  for (int i = 3; i < 7; ++i) {
    c[i].NumberFormat = QStringLiteral("#,##0.00");
    c[i].Alignment = dbgRight;
  }
  GridArt->SetColumns(c);
  auto* ricerche = new RicercheSopra(list, GridArt);
  ricerche->Aggiungi(MaskEdBox52, QStringLiteral("CODICE"));
  ricerche->Aggiungi(MaskEdBox53, QStringLiteral("DESCRIZION"));
  lv->addWidget(ricerche);
  lv->addWidget(GridArt, 1);
  DatArticol = new DataControl(list, QStringLiteral("DatArticol"));
  GridArt->SetDataSource(DatArticol);
  lv->addWidget(DatArticol);

  // Card.
  auto* cv = new QVBoxLayout(card);
  auto* g = new QGridLayout;
  cv->addLayout(g);
  MaskEdBox36 = new TextBox(card, QStringLiteral("MaskEdBox36"));
  MaskEdBox37 = new TextBox(card, QStringLiteral("MaskEdBox37"));
  MaskEdBox38 = new TextBox(card, QStringLiteral("MaskEdBox38"));
  Text5 = new TextBox(card, QStringLiteral("Text5"));
  // The article's own data is only displayed here; what can be edited on the card is the
  // commitments.
  for (TextBox* t : {MaskEdBox36, MaskEdBox37, MaskEdBox38, Text5}) t->SetLocked(true);
  Check3 = new CheckBox(QStringLiteral("A S S I E M E"), card, QStringLiteral("Check3"));
  Check3->setToolTip(QStringLiteral("Distinta Base fittizia ... (solo i componenti movimentano il magazzino nelle evasioni)"));
  Check3->setEnabled(false);
  g->addWidget(new QLabel(QStringLiteral("Codice"), card), 0, 0);
  g->addWidget(MaskEdBox36, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("2° Codice"), card), 0, 2);
  g->addWidget(MaskEdBox37, 0, 3);
  g->addWidget(Check3, 0, 4);
  g->addWidget(new QLabel(QStringLiteral("Descrizione"), card), 1, 0);
  g->addWidget(MaskEdBox38, 1, 1, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Note"), card), 2, 0);
  g->addWidget(Text5, 2, 1, 1, 4);
  auto* bar = new QHBoxLayout;
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* cb = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  cb->Add(0, QStringLiteral("Load"));
  cb->Add(1, QStringLiteral("Modify"));
  cb->Add(2, QStringLiteral("Download"));
  bar->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), card));
  MaskEdBox21 = new MaskEdBox(card, QStringLiteral("MaskEdBox21"));
  MaskEdBox21->SetMask(QStringLiteral("########"));
  bar->addWidget(MaskEdBox21);
  bar->addStretch(1);
  cv->addLayout(bar);
  GridImpP = new DataGrid(card, QStringLiteral("GridImpP"));
  QVector<GridColumn> ic{GridColumn::Of(QStringLiteral("Tipo"), QStringLiteral("TIPO"), 500),
                         GridColumn::Of(QStringLiteral("Lanc./Car."), QStringLiteral("RIFLANCCAR"), 1100),
                         GridColumn::Of(QStringLiteral("Dt.Impegn."), QStringLiteral("DATAIMP"), 1100),
                         GridColumn::Of(QStringLiteral("Dt. Cons."), QStringLiteral("DATACONS"), 1100),
                         GridColumn::Of(QStringLiteral("Ord. Cli."), QStringLiteral("RIFORDCLI"), 1100),
                         GridColumn::Of(QStringLiteral("Qta' Prd."), QStringLiteral("QTAPROD"), 1300)};
  ic[2].NumberFormat = ic[3].NumberFormat = QStringLiteral("dd-MM-yy");
  ic[5].NumberFormat = QStringLiteral("#,##0.00");
  ic[5].Alignment = dbgRight;
  GridImpP->SetColumns(ic);
  // The numbers are positions in ic: 2 and 3 are the two dates, 0 is the type. ProvaColonna's
  // cases and SetCol(5) in Modify count the same way, so a change in the column order touches all
  // three places.
  GridImpP->setItemDelegate(new EditorCella(GridImpP, {2, 3}, {}, {0}, nullptr));
  cv->addWidget(GridImpP, 1);
  DatImpP = new DataControl(card, QStringLiteral("DatImpP"));
  DatImpP->SetCaption(QStringLiteral("L = Lancio   C = Carico da Produz.  (Doppio-Click per aprire ...)"));
  GridImpP->SetDataSource(DatImpP);
  cv->addWidget(DatImpP);
  auto* labels = new QGridLayout;
  // The labels fill two rows of three, and the object names start from 4: index 0 is Label4 at row
  // 0, column 0, and index 5 is Label9 at row 1, column 2.
  for (int i = 0; i < 6; ++i) {
    Label[i] = new QLabel(card);
    Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 4));
    labels->addWidget(Label[i], i / 3, i % 3);
  }
  cv->addLayout(labels);

  // ---- Events.
  connect(ActiveBar22, &ActiveBar::ToolClick, this, [this](Tool* t) {
    const QString& n = t->Name();
    if (n == QLatin1String("Uscita")) {
      close();
    } else if (n == QLatin1String("Articoli con Impegno")) {
      ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
      s.run([&] {
        // The tool has turned its pressed state over by itself.
        conImpegno_ = t->Checked();
        QString sql = QueryElencoImpegnati(conImpegno_, ordine()), none;
        return QueryDB2(DatArticol, QString(), sql, none);
      });
    } else if (n == QLatin1String("Stampa")) {
      ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
      s.run([&] {
        // The request is emptied before StmpFrm and StmpOrd are filled; the other way round the
        // new values would be cleared too. StmpTab and StmpPar go to StampRpt without being set
        // here.
        SvuotaRichiesta();
        StmpFrm = QStringList{QStringLiteral("Qta+{tbArt.QUANTITA}"), QStringLiteral("Ord+{tbArt.ORDINATO}"),
                              QStringLiteral("Imp+{tbArt.IMPEGNATO}"), QStringLiteral("QtaP+{tbArt.QTAPROD}")};
        StmpOrd = QStringList{CnfOrdCD == 1 ? QStringLiteral("tbArticoli+CODICE") : QStringLiteral("tbArticoli+DESCRIZION")};
        int mode = 0;
        QString none;
        StampRpt(0, mode, 0, PathStampe + QStringLiteral("ImpegnArt.rpt"), FonteStampa(), StmpTab, StmpFrm, none, StmpOrd, StmpPar);
        return 0;
      });
    }
  });
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Load")) Load();
    else if (t->Name() == QLatin1String("Modify")) Modify();
    else if (t->Name() == QLatin1String("Download")) Download();
  });
  // textEdited reports the user's typing and not QLineEdit::setText, so each keystroke searches
  // but text placed by the program through setText does not.
  for (MaskEdBox* m : {MaskEdBox52, MaskEdBox53})
    connect(m, &QLineEdit::textEdited, this, [this, m] { VerSql(m); });
  connect(MaskEdBox21, &QLineEdit::textEdited, this, [this] {
    const auto& rs = DatImpP->Recordset();
    const QString t = MaskEdBox21->ClipText().trimmed();
    if (!rs || t.isEmpty()) return;
    // Positions count from 1. The first row whose number begins with the typed digits becomes
    // current, so 12 stops at 12, 120 or 1234, whichever comes first in the grid. Without a match
    // the current row stays where it is.
    for (int p = 1; p <= rs->RecordCount(); ++p)
      if (rs->ValueAt(p, rs->FieldIndex(QStringLiteral("RIFLANCCAR"))).toString().startsWith(t)) {
        rs->SetAbsolutePosition(p);
        return;
      }
  });
  // Only the tab is changed here; the currentChanged handler below then opens the card, so a click
  // on the tab and a double click on a row take the same path.
  connect(GridArt, &QTableView::doubleClicked, this, [this] { SSTab1->setCurrentIndex(1); });
  // Leaving the card can be refused: when ChiudiScheda cannot save the grid, the card tab is
  // selected again. The test on numeroScheda_ keeps the way back from a failed ApriScheda, which
  // has already set it to 0, from closing a card that was never opened.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == 1) ApriScheda();
    else if (numeroScheda_ && !ChiudiScheda()) SSTab1->setCurrentIndex(1);
  });
  // Turns a card opened for reading into an editable one. Nothing happens if it is editable
  // already or if no card is open.
  connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int tab) {
    if (tab == 1 && !editabile_ && numeroScheda_) OnOff(true);
  });
  // ProvaColonna receives the value by reference, so besides refusing it, it can replace it with
  // the normalised one that gets stored.
  GridImpP->BeforeColUpdate = [this](int col, QVariant& v) { return ProvaColonna(col, v); };
  // The column number is ignored: a change in any cell puts the type in capitals and then passes
  // the row to VerifGridEdt.
  connect(GridImpP, &DataGrid::AfterColUpdate, this, [this](int) {
    ErrSection s(QStringLiteral("Sect. GridImpP_AfterColUpdate()"));
    s.run([&] {
      const auto& rs = DatImpP->Recordset();
      if (!rs || rs->Eof() || rs->Bof()) return 0;
      rs->SetValue(QStringLiteral("TIPO"), rs->Value(QStringLiteral("TIPO")).toString().toUpper());
      return VerifGridEdt(DatImpP, GridImpP);
    });
  });
  connect(GridImpP, &QTableView::doubleClicked, this, [this] { DoppioClicImpegno(); });
  // Each move to another commitment also renews the customer order labels under the grid.
  connect(DatImpP, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatImpP, reason);
    mostraOrdine();
  });
  connect(DatArticol, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatArticol, reason); });
}

// ---- The behaviour ------------------------------------------------------------------

QString frmImpArt::Suffisso() const {
  const Tool* dep = ActiveBar22->FindTool(QStringLiteral("Principale"), QStringLiteral("Deposito"));
  return dep ? SuffissoVoce(dep->Text()) : QString();
}

// Returns 0 when no article is current, which ApriScheda takes as a failure and answers by going
// back to the list.
long frmImpArt::numero() const {
  const auto& rs = DatArticol->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return 0;
  return long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
}

int frmImpArt::leggiImpegni(long n) {
  const CondizioneSql impegni = ImpegniArticolo(n);
  QString sql = impegni.sql, none;
  return QueryDB2(DatImpP, QString(), sql, none, impegni.params);
}

// Runs once, after the constructor and before the window is shown. It fills the depot combo, opens
// the list and the still empty commitments, and sets the icons and the first focus. On -1
// VisImpArt destroys the window.
int frmImpArt::Apri() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    Tool* dep = ActiveBar22->FindTool(QStringLiteral("Principale"), QStringLiteral("Deposito"));
    for (const ::Deposito& d : DepositiArticoli(*Catalogo::Articoli().connessione())) dep->AddItem(VoceDeposito(d));
    dep->SetEnabled(true);
    // The first depot is preselected, so Suffisso() has a text to work on from the start; with no
    // depots the combo stays without a choice.
    if (dep->ListCount() > 0) dep->SetListIndex(0);
    QString path = Catalogo::Articoli().percorso();
    QString sql = QueryElencoImpArt(QString(), QString(), ordine());
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(this, DatArticol, path, sql, cn, rs) != 0) return -1;
    // The card's control is opened on an empty set, so that its grid has a recordset before any
    // article is chosen; leggiImpegni replaces the query for each card.
    QString imp = ImpegniVuotiImpArt().sql;
    if (ApriDBAdo(this, DatImpP, path, imp, cn, rs) != 0) return -1;
    QString none;
    GestNumDecD(GridArt, none);
    // The icons are set only when there is a main window. Each entry pairs a tool's name with the
    // word ActBarIco needs for it.
    if (Zero()) {
      QStringList l{QStringLiteral("Stampa,Print"), QStringLiteral("Articoli con Impegno,File"), QStringLiteral("Uscita,Exit")};
      int set = 0;
      ActBarIco(*ActiveBar22, QString(), l, set);
      l = QStringList{QStringLiteral("Load,Load"), QStringLiteral("Modify,Edit"), QStringLiteral("Download,Download")};
      ActBarIco(*ActiveBar21, QString(), l, set);
    }
    // CnfFindA chooses the search box that starts with the focus: 1 the code, above 1 the
    // description, 0 or less neither.
    if (CnfFindA == 1) MaskEdBox52->setFocus();
    else if (CnfFindA > 1) MaskEdBox53->setFocus();
    return 0;
  });
}

// Searches as the user types, in one of two ways. With CnfQrySel the list is queried again with
// the search condition; without it the list stays whole and the first matching article becomes
// current.
void frmImpArt::VerSql(MaskEdBox* box) {
  // Nothing is searched while the card is in front, as moving the list's row would part it from
  // the open card.
  if (SSTab1->currentIndex() != 0 || GridArt->Tag == QLatin1String("X")) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    const bool codice = box == MaskEdBox52;
    // The code has precedence: as long as its box holds text, typing in the description box has no
    // effect.
    if (!codice && !MaskEdBox52->ClipText().trimmed().isEmpty()) return 0;
    const QString t = box->ClipText().trimmed();
    const QString campo = codice ? QStringLiteral("CODICE") : QStringLiteral("DESCRIZION");
    const CondizioneSql c = RicercaImpArt(codice, t);
    // This branch comes before the test for an empty text, so emptying the box queries the list
    // again too.
    if (CnfQrySel) {
      const CondizioneSql elenco = ElencoRicercaImpArt(Suffisso(), c, campo);
      QString sql = elenco.sql, none;
      return QueryDB2(DatArticol, QString(), sql, none, elenco.params);
    }
    if (t.isEmpty()) return 0;
    const auto& rs = DatArticol->Recordset();
    if (!rs || rs->RecordCount() == 0) return 0;
    // The first match is looked up in the database and then in the loaded list. An article that
    // exists but is not among the rows shown, as when only those with commitments are listed, ends
    // at Eof and gives the same message as no match.
    if (const std::optional<QVariant> primo = PrimoImpArt(*Catalogo::Articoli().connessione(), Suffisso(), c, campo)) {
      rs->FindKey(QStringLiteral("NUMERO"), *primo);
      if (!rs->Eof()) return 0;
    }
    MsgBox(DizionMsg(193), vbInformation, kMorvo);
    box->setFocus();
    // After a failed search the box is either emptied or loses its last character: "ABX" becomes
    // "AB", the text before the keystroke that found nothing.
    if (CnfRicTab) box->clear();
    else box->SetText(box->ClipText().left(box->ClipText().size() - 1));
    return 0;
  });
}

// Runs when the card tab has come to the front. The article is read again into riga_, a recordset
// separate from the list, because that row is the one OnOff locks. No current article, a row that
// is gone or a failed read of the commitments all lead back to the list.
void frmImpArt::ApriScheda() {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    const long n = numero();
    if (n == 0) return -1;
    numeroScheda_ = n;
    riga_ = std::make_shared<db::Recordset>();
    const CondizioneSql scheda = SchedaImpArt(n);
    riga_->OpenParams(scheda.sql, scheda.params, DatArticol->ConnectionString());
    if (riga_->RecordCount() == 0) return -1;
    MaskEdBox36->SetText(riga_->Value(QStringLiteral("CODICE")).toString());
    MaskEdBox37->SetText(riga_->Value(QStringLiteral("CODICE1")).toString());
    MaskEdBox38->SetText(riga_->Value(QStringLiteral("DESCRIZION")).toString());
    Text5->SetText(riga_->Value(QStringLiteral("NOTE")).toString());
    // Only the value 1 ticks the box; null counts as 0.
    Check3->SetValue(riga_->Value(QStringLiteral("ASSIEME")).toInt() == 1 ? 1 : 0);
    for (const char* t : {"Stampa", "Deposito", "Uscita"}) ActiveBar22->FindTool(QStringLiteral("Principale"), QString::fromLatin1(t))->SetEnabled(false);
    if (leggiImpegni(n) != 0) return -1;
    // Several workstations: the card opens for reading; a double click on its tab edits it.
    OnOff(CnfNnTerm <= 1);
    return 0;
  });
  // The number is cleared before the tab changes: the change runs the currentChanged handler at
  // once, and a number still set would make it call ChiudiScheda.
  if (r != 0) {
    numeroScheda_ = 0;
    SSTab1->setCurrentIndex(0);
  }
}

// Switches the card between editing and reading. Editing needs the lock on riga_; if it is not
// obtained the card silently falls back to reading. Switching off does not release a lock already
// held, which is left to ChiudiScheda.
void frmImpArt::OnOff(bool on) {
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    if (on && !bloccato_) {
      int mode = 1;
      QString field = QStringLiteral("NUMERO");
      if (BlockDBAdo(mode, *riga_, field, bloccato_) != 0) on = false;
    }
    // Stored after the attempt to lock, so it tells what was obtained and not what was asked for.
    editabile_ = on;
    SSTab1->SetTabCaption(1, on ? TxtScheda : TxtSchedaDC);
    ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(0)->SetEnabled(on);
    for (int i = 0; i < 3; ++i) ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(i)->SetEnabled(on);
    MaskEdBox21->setEnabled(on);
    GridImpP->setEnabled(on);
    // Even an editable card starts with its cells closed; only Modify opens them, which Load calls
    // as well.
    GridImpP->AllowUpdate = false;
    return 0;
  });
}

// Returns false, with the card still open and locked, when the grid's pending row cannot be saved.
// After that point the order matters: the lock is released before riga_ is dropped, since
// releasing needs that recordset, and the total is recounted before the list is refreshed.
bool frmImpArt::ChiudiScheda() {
  if (GridImpP->DataChanged()) GridImpP->CommitEdit();
  if (VerifGridEdt(DatImpP, GridImpP) != 0) return false;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  // The number is copied because the member is cleared below, before the recount that still needs
  // it.
  const long n = numeroScheda_;
  if (bloccato_) {
    int keep = -1;
    SBlockDBAdo(*riga_, keep, bloccato_);
  }
  riga_.reset();
  numeroScheda_ = 0;
  editabile_ = false;
  for (const char* t : {"Stampa", "Deposito", "Uscita"}) ActiveBar22->FindTool(QStringLiteral("Principale"), QString::fromLatin1(t))->SetEnabled(true);
  SSTab1->SetTabCaption(1, TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda);
  s.run([&] {
    // The recount rewrites the article's total only when the box is ticked. Modify and Download
    // tick it by themselves, and the user can do so by hand on the list.
    if (Check1->Value() == 1) RicontaQtaProd(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), n);
    // The list shows the recomputed total on the same row.
    int mode = 10, skip = 0;
    AdoFormAct(mode, DatArticol, skip);
    return 0;
  });
  // Cleared for the next card, which would otherwise be recounted without any change.
  Check1->SetValue(0);
  return true;
}

// The new commitment is inserted directly in the database for the open article, then the grid is
// read again and Modify puts the cursor on its quantity.
void frmImpArt::Load() {
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    const long sqz = NuovoImpegno(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), numeroScheda_);
    if (leggiImpegni(numeroScheda_) != 0) return -1;
    // Reading again loses the position, so the new row is found by the key that NuovoImpegno
    // returned.
    DatImpP->Recordset()->FindKey(QStringLiteral("SQZ"), qlonglong(sqz));
    return 0;
  });
  Modify();
}

// Opens the cells for typing and goes to column 5, the quantity in production. The recount is
// requested here already, even if nothing is typed afterwards.
void frmImpArt::Modify() {
  const auto& rs = DatImpP->Recordset();
  if (!rs || rs->RecordCount() == 0) return;
  GridImpP->AllowUpdate = true;
  GridImpP->SetCol(5);
  GridImpP->setFocus();
  Check1->SetValue(1);
}

// Deletes the current commitment after a confirmation, and asks for the recount since the
// article's total no longer matches its rows.
void frmImpArt::Download() {
  const auto& rs = DatImpP->Recordset();
  if (!rs || rs->Eof() || rs->Bof()) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // Until the Tag is cleared, ProvaColonna accepts every value and mostraOrdine shows nothing, so
  // no message or order lookup concerns a row about to disappear.
  GridImpP->Tag = QStringLiteral("X");
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    if (GridImpP->DataChanged()) GridImpP->CommitEdit();
    // A pending change is written first, so that the recordset is out of editing when the row is
    // deleted and the query run again.
    if (rs->EditMode() != db::adEditNone) rs->Update();
    const long sqz = long(rs->Value(QStringLiteral("SQZ")).toLongLong());
    EliminaImpegno(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), sqz);
    rs->Requery();
    Check1->SetValue(1);
    return 0;
  });
  GridImpP->Tag.clear();
}

// Returns true to let the cell be written, with v possibly changed, and false to refuse it after a
// message. Columns without a case are accepted as typed.
bool frmImpArt::ProvaColonna(int col, QVariant& v) {
  if (GridImpP->Tag == QLatin1String("X")) return true;
  double d = 0;
  switch (col) {
    case 0: {
      // Only the first letter counts: "carico" becomes "C". Any other start, or an empty cell,
      // gives the message and then "L", so this column is corrected and never refused.
      QString k = v.toString().trimmed().left(1).toUpper();
      if (k != QLatin1String("L") && k != QLatin1String("C")) {
        MsgBox(DizionMsg(733), vbInformation, kMorvo);
        k = QStringLiteral("L");
        GridImpP->setFocus();
      }
      v = k;
      return true;
    }
    case 1:
    case 4:
    case 5:
      if (!leggiNumero(v, d)) break;
      // The quantity keeps its decimals but loses its sign, so -3.5 is stored as 3.5. The two
      // reference numbers are cut to whole numbers: 12.7 becomes 12.
      v = col == 5 ? QVariant(std::abs(d)) : QVariant(qlonglong(d));
      return true;
    case 2:
    case 3: {
      const QString t = v.toString().trimmed();
      // Only a text of exactly 8 characters is tried as a date. Everything else is refused, an
      // emptied cell included.
      const QDate day = t.size() == 8 ? DataDiTesto(t, FmtData) : QDate();
      if (!day.isValid()) break;
      v = day;
      return true;
    }
    default: return true;
  }
  MsgBox(DizionMsg(223), vbInformation, kMorvo);
  return false;
}

void frmImpArt::DoppioClicImpegno() {
  ErrSection s(QStringLiteral("Sect. GridImpP_DblClick()"));
  s.run([&] {
    const auto& rs = DatImpP->Recordset();
    if (!rs || rs->Eof() || rs->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    // A reference of 0, or none, means that no launch or load is linked to the commitment, which
    // has its own message.
    if (rs->Value(QStringLiteral("RIFLANCCAR")).toLongLong() == 0) {
      MsgBox(DizionMsg(734), vbInformation, kMorvo);
      return 0;
    }
    // The launch and production-load windows are not in this program: their menu
    // tools are disabled, which is what the message says.
    MsgBox(DizionMsg(735), vbInformation, kMorvo);
    return 0;
  });
}

// The labels are emptied before any test, so an order from the previous row cannot remain under a
// row that has none.
void frmImpArt::mostraOrdine() {
  for (QLabel* l : Label) l->clear();
  const auto& rs = DatImpP->Recordset();
  if (SSTab1->currentIndex() != 1 || !rs || rs->Eof() || rs->Bof() || GridImpP->Tag == QLatin1String("X")) return;
  const qlonglong ordine = rs->Value(QStringLiteral("RIFORDCLI")).toLongLong();
  if (ordine == 0) return;
  ErrSection s(QStringLiteral("Sect. DatImpP_MoveComplete()"));
  s.run([&] {
    // The order is read from the Moviment catalog, while the commitments come from the articles'
    // one. An order not found leaves the labels empty.
    const std::optional<OrdineImpArt> o = LeggiOrdineImpArt(*Catalogo::Moviment().connessione(), ordine);
    if (!o) return 0;
    Label[0]->setText(o->numero.trimmed() + QStringLiteral(" - ") + o->numeroDoc);
    Label[1]->setText(o->evaso);
    Label[2]->setText(Format(o->data, QStringLiteral("0#-##-##")));
    Label[3]->setText(Format(o->dataCons, QStringLiteral("0#-##-##")));
    Label[4]->setText(QStringLiteral("(") + o->codiceCF + QStringLiteral(") ") + o->nominativo);
    if (!o->note.isEmpty()) Label[5]->setText(o->note);
    return 0;
  });
}

void frmImpArt::keyPressEvent(QKeyEvent* e) {
  // Esc goes back one step: from the card to the list, from the list to closing. With a cell being
  // changed on the card it does nothing, and in each case the key goes no further.
  if (e->key() == Qt::Key_Escape) {
    if (SSTab1->currentIndex() == 1) {
      if (!GridImpP->DataChanged()) SSTab1->setCurrentIndex(0);
    } else {
      close();
    }
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmImpArt::closeEvent(QCloseEvent* e) {
  // On the card a request to close only goes back to the list, which runs ChiudiScheda with its
  // save and unlock. The window stays open and has to be closed again from there.
  if (SSTab1->currentIndex() == 1) {
    SSTab1->setCurrentIndex(0);
    e->ignore();
    return;
  }
  abilitaMenu(true);
  // The key is removed only if it still belongs to this window.
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
  e->accept();
}

// Opens the window and returns 0, or -1 with nothing left behind. It is registered before Apri, so
// a failure has to take it out of CollForm again.
int VisImpArt(MainFrame* main, const QString& caption) {
  QPointer<frmImpArt> w = new frmImpArt;
  w->Tag = kChiave;
  w->setWindowTitle(caption);
  CollForm.Add(w, kChiave);
  if (w->Apri() != 0 || VisFinest(main, w, 0, QString()) != 0) {
    // The window may have closed, and so deleted itself, during the failed steps; the QPointer is
    // then null and there is nothing to delete.
    if (w) {
      if (CollForm.Find(kChiave) == w.data()) CollForm.Remove(kChiave);
      delete w.data();
    }
    return -1;
  }
  abilitaMenu(false);
  DizionForm(0, w->objectName(), w, QString());
  // The assembly mark and its tip are the bill's design texts.
  DizionGlossario(w, {9940});
  return 0;
}

void RegistraImpArt() {
  Principale::RegistraAzione(kChiave, [](Principale* main, Tool* tool, const QString&) {
    // When VerifUT(6) says no, the action ends with -1 before any window is created.
    if (!VerifUT(6)) return -1;
    return VisImpArt(main, tool ? tool->Caption() : kChiave);
  });
}
