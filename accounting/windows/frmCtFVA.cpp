/*
 * Lets the user pick documents by date or number, customers and options, runs the automatic
 * invoicing on them and shows or prints the resulting text. Richiesta() copies the controls into
 * one request; Esegue() checks it, asks for confirmation, hands it to ElabAutoFatt and puts the
 * text into Text1, from which Stampa() prints. FGrid holds the customers of the selection.
 * VisCtFVA() opens a single window at a time: it enters it in CollForm and disables its menu tool,
 * and unload() undoes both, once, when the window goes.
 */
#include "accounting/windows/frmCtFVA.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

#include "accounting/engine/MdPNotaEvas.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/Principale.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampanti.h"

using namespace morvo;

namespace {

// Key of the open window in CollForm: VisCtFVA() refuses to open while it is there, and unload()
// takes it out.
const QString kChiave = QStringLiteral("Tremiladieci");
// Names both the main window's menu tool and the action registered for it, so the two must stay
// equal.
const QString kMenu = QStringLiteral("Auto-Fatture");
const QString kMorvo = QStringLiteral("Morvo");

struct StrumentoFVA {
  int id;
  const char *nome, *didascalia, *suggerimento;
  Tool::Kind tipo;
};
// The tools are added in the order of this table, not of their ids. The code finds them by `nome`,
// so renaming one here means changing the ToolClick handler, Strumento() calls and the picture
// lists in VisCtFVA() as well.
const StrumentoFVA kStrumenti[] = {
    {0, "Seleziona", "Seleziona", "Seleziona anagrafica", Tool::Button},
    {1, "Annulla", "Annulla", "Annulla selezioni", Tool::Button},
    {2, "Not", "Esclude", "Esclude/Include anagrafiche inserite", Tool::Check},
    {4, "Simulazione", "Simulazione", "Simulazione (nessun documento viene scritto)", Tool::Check},
    {10, "Monitor", "Monitor", "Se attivo, visualizza risultati", Tool::Check},
    {5, "Esegue", "Esegue", "Esegue le auto-fatture", Tool::Button},
    {6, "Stampa", "Stampa", "Stampa", Tool::Button},
    {8, "Stampante", "", "Dispositivo periferico", Tool::Combo},
    {7, "Uscita", "Uscita", "Uscita (Esc)", Tool::Button},
};

// A box's "ddmmyy", empty when nothing was typed.
QString cifre(const MaskEdBox* b) {
  // Hyphens are dropped in case the box returns them: 01-03-24 becomes 010324.
  QString t = b->ClipText().trimmed();
  t.remove(QLatin1Char('-'));
  return t;
}

}  // namespace

frmCtFVA::frmCtFVA(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmCtFVA"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Auto-Fatture Diff."));
  form();
}

// Covers a window destroyed without a close event; after a normal close unload() has already run
// and returns at once.
frmCtFVA::~frmCtFVA() { unload(); }

void frmCtFVA::form() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  BarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  BarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoFVA& s : kStrumenti) {
    Tool* t = BarPrc->Bands(QStringLiteral("Principale"))->Add(s.id, QString::fromUtf8(s.nome), QString::fromUtf8(s.didascalia), s.tipo);
    t->SetToolTipText(QString::fromUtf8(s.suggerimento));
    // A tool is drawn with its picture, its text the tip.
    if (s.tipo != Tool::Combo) t->SetIcon(IconaTool(t->Name()));
  }
  top->addWidget(BarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  SSTab1 = new TabControl(this);
  top->addWidget(SSTab1, 1);
  auto* dati = new QWidget(SSTab1);
  SSTab1->addTab(dati, QStringLiteral("Elaborazione dati"));
  Text1 = new QPlainTextEdit(SSTab1);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setFont(QFont(QStringLiteral("Courier New"), 10));
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  SSTab1->addTab(Text1, QStringLiteral("Risultati ..."));
  auto* g = new QGridLayout(dati);
  auto* f1 = new QGroupBox(QStringLiteral(" Condizioni di selezione "), dati);
  auto* g1 = new QGridLayout(f1);
  MaskEdBox1 = ::Casella(f1, QStringLiteral("MaskEdBox1"), QStringLiteral("##-##-##"));
  MaskEdBox2 = ::Casella(f1, QStringLiteral("MaskEdBox2"), QStringLiteral("##-##-##"));
  MaskEdBox3 = ::Casella(f1, QStringLiteral("MaskEdBox3"), QStringLiteral("######"));
  MaskEdBox4 = ::Casella(f1, QStringLiteral("MaskEdBox4"), QStringLiteral("######"));
  MaskEdBox5 = ::Casella(f1, QStringLiteral("MaskEdBox5"), QStringLiteral("##-##-##"));
  MaskEdBox6 = ::Casella(f1, QStringLiteral("MaskEdBox6"), QStringLiteral(">&&&&&&&&&&"));
  const auto etichetta = [&](const QString& t, const char* nome) {
    auto* l = new QLabel(t, f1);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
  };
  g1->addWidget(etichetta(QStringLiteral("Dal ... al ..."), "Label1"), 0, 0);
  g1->addWidget(MaskEdBox1, 0, 1);
  g1->addWidget(MaskEdBox2, 0, 2);
  g1->addWidget(etichetta(QStringLiteral("Doc. N° ... al ..."), "Label2"), 1, 0);
  g1->addWidget(MaskEdBox3, 1, 1);
  g1->addWidget(MaskEdBox4, 1, 2);
  g1->addWidget(etichetta(QStringLiteral("Data Fatture"), "Label3"), 2, 0);
  g1->addWidget(MaskEdBox5, 2, 1);
  g1->addWidget(etichetta(QStringLiteral("Codice plus (Clienti)"), "Label4"), 3, 0);
  g1->addWidget(MaskEdBox6, 3, 1, 1, 2);
  g->addWidget(f1, 0, 0);
  auto* f2 = new QGroupBox(QStringLiteral(" Tipo Fatture"), dati);
  f2->setObjectName(QStringLiteral("Frame3"));
  auto* g2 = new QVBoxLayout(f2);
  Option1 = new QRadioButton(QStringLiteral("Differite"), f2);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Accompagn."), f2);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option3 = new QRadioButton(QStringLiteral("Tutte"), f2);
  Option3->setObjectName(QStringLiteral("Option3"));
  Option3->setEnabled(false);
  for (QRadioButton* o : {Option1, Option2, Option3}) g2->addWidget(o);
  g->addWidget(f2, 0, 1);
  auto* f3 = new QGroupBox(QStringLiteral(" Opzioni "), dati);
  auto* g3 = new QVBoxLayout(f3);
  Check1 = new CheckBox(QStringLiteral("Fatture Riepilogative"), f3, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Forza riepilog. anche se nei Clienti non attivo flag corrisp."));
  Check3 = new CheckBox(QStringLiteral("Inserisce rif. Commessa"), f3, QStringLiteral("Check3"));
  Check2 = new CheckBox(QStringLiteral("....."), f3, QStringLiteral("Check2"));
  Check2->setEnabled(false);
  Check11 = new CheckBox(QStringLiteral("Valuta Corrente"), f3, QStringLiteral("Check11"));
  Check11->setToolTip(QStringLiteral("Uitlizza la Valuta del sistema (Anagrafiche)"));
  Check11->setEnabled(false);
  for (QWidget* c : std::initializer_list<QWidget*>{Check1, Check3, Check2, Check11}) g3->addWidget(c);
  g->addWidget(f3, 0, 2);
  Label5 = new QLabel(dati);
  Label5->setObjectName(QStringLiteral("Label5"));
  g->addWidget(Label5, 1, 0, 1, 3);
  FGrid = new QTableWidget(dati);
  FGrid->setObjectName(QStringLiteral("FGridFA"));
  FGrid->setFont(QFont(QStringLiteral("Calibri"), 11));
  FGrid->setColumnCount(2);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->verticalHeader()->hide();
  FGrid->horizontalHeader()->setStretchLastSection(true);
  g->addWidget(FGrid, 2, 0, 1, 3);
  g->setRowStretch(2, 1);

  // Tools are told apart by name. "Not" needs no branch because Richiesta() reads its state when
  // the run starts, and the printer combo has its own signal below.
  connect(BarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    const QString n = t->Name();
    if (n == QLatin1String("Seleziona")) Seleziona();
    else if (n == QLatin1String("Annulla")) Annulla();
    else if (n == QLatin1String("Simulazione") || n == QLatin1String("Monitor")) Strumento(QStringLiteral("Esegue"))->SetEnabled(true);
    else if (n == QLatin1String("Esegue")) Esegue();
    else if (n == QLatin1String("Stampa")) Stampa();
    else if (n == QLatin1String("Uscita")) {
      SetMousePointer(vbDefault);
      close();
    }
  });
  connect(BarPrc, &ActiveBar::ComboSelChange, this, [](Tool* t) {
    ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ComboSelChange()"));
    s.run([&] {
      const QStringList nomi = StampantiInstallate();
      // The combo's position is used as an index into the installed printers, so both lists must
      // be in the same order. No selection (-1) or an index past the end changes nothing.
      const int i = t->ListIndex();
      if (i >= 0 && i < nomi.size() && nomi[i] != Printer().DeviceName()) Printer().SetDevice(nomi[i]);
      return 0;
    });
  });
  // Connected only after both tabs exist: adding the first one already changes the current tab,
  // and Scheda() would run while the window is half built.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) { Scheda(i); });
  // clicked comes from the user's click and not from setChecked(), so code that selects a button
  // must call TipoFattura() itself, as VisCtFVA() does.
  for (QRadioButton* o : {Option1, Option2})
    connect(o, &QRadioButton::clicked, this, [this] { TipoFattura(); });
  for (CheckBox* c : {Check1, Check3}) connect(c, &QCheckBox::clicked, this, [this] { Strumento(QStringLiteral("Esegue"))->SetEnabled(true); });
  // a date range and a number range exclude each other
  connect(MaskEdBox1, &QLineEdit::editingFinished, this, [this] {
    // Just passing through an empty date box must not wipe a number range already typed.
    if (MaskEdBox1->ClipText().trimmed().isEmpty()) return;
    MaskEdBox3->SetText(QString());
    MaskEdBox4->SetText(QString());
    // A valid start date is copied to the end date, giving a one-day range that the user can then
    // widen.
    if (VrfData(*MaskEdBox1, false, 1, 0) && MaskEdBox2->isEnabled()) MaskEdBox2->SetText(MaskEdBox1->Text());
  });
  for (MaskEdBox* b : {MaskEdBox2, MaskEdBox5})
    connect(b, &QLineEdit::editingFinished, this, [b] {
      if (!b->ClipText().trimmed().isEmpty()) VrfData(*b, false, 1, 0);
    });
  connect(MaskEdBox3, &QLineEdit::editingFinished, this, [this] {
    if (MaskEdBox3->ClipText().trimmed().isEmpty()) return;
    MaskEdBox1->SetText(QString());
    MaskEdBox2->SetText(QString());
  });
}

Tool* frmCtFVA::Strumento(const QString& name) const { return BarPrc->Bands(QStringLiteral("Principale"))->Tools(name); }

// Counts the header as a row, which QTableWidget does not: three customers give 4.
int frmCtFVA::Rows() const { return FGrid->rowCount() + 1; }

// Row 0 is the header and row 1 the table's row 0. A cell that was never filled reads as empty
// text.
QString frmCtFVA::TextMatrix(int row, int col) const {
  if (row == 0) return FGrid->horizontalHeaderItem(col) ? FGrid->horizontalHeaderItem(col)->text() : QString();
  const QTableWidgetItem* i = FGrid->item(row - 1, col);
  return i ? i->text() : QString();
}

// Takes the cells of one row separated by tabs. A missing second cell becomes empty and anything
// after the second is dropped.
void frmCtFVA::AddItem(const QString& cells) {
  const QStringList c = cells.split(QLatin1Char('\t'));
  const int r = FGrid->rowCount();
  FGrid->insertRow(r);
  for (int k = 0; k < 2; ++k) FGrid->setItem(r, k, new QTableWidgetItem(c.value(k).trimmed()));
}

// Empties the customer list and sets its headers again; used both when the window opens and when
// the selection is cancelled.
void frmCtFVA::ElabFlexGrid() {
  ErrSection s(QStringLiteral("Sect. ElabFlexGrid()"));
  s.run([&] {
    FGrid->setRowCount(0);
    // Padding and cutting limit the headers to 12 and 68 characters, and the trim takes the
    // padding off again: a 15-character text loses its last three, a 6-character one is unchanged.
    FGrid->setHorizontalHeaderLabels({DizionMsg(1142).leftJustified(12).left(12).trimmed(), DizionMsg(1086).leftJustified(68).left(68).trimmed()});
    FGrid->setColumnWidth(0, 110);
    return 0;
  });
}

void frmCtFVA::TipoFattura() {
  ErrSection s(QStringLiteral("Sect. Combo1_Click()"));
  s.run([&] {
    Label5->setText(DizionMsg(939));
    Strumento(QStringLiteral("Seleziona"))->SetCaption(DizionMsg(772));
    Strumento(QStringLiteral("Esegue"))->SetEnabled(true);
    for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4}) b->setEnabled(true);
    // the current printer is the layout printer until the forms' settings exist
    StampPredefA(1, Strumento(QStringLiteral("Stampante")));
    return 0;
  });
}

// The first tab allows selecting and running, the second only printing. As Esegue() ends on the
// second tab, the user goes back to the first to run again, though a click on Simulazione or
// Monitor enables Esegue on either tab.
void frmCtFVA::Scheda(int tab) {
  const bool dati = tab == 0;
  for (const char* t : {"Seleziona", "Annulla", "Esegue"}) Strumento(QString::fromLatin1(t))->SetEnabled(dati);
  Strumento(QStringLiteral("Stampa"))->SetEnabled(!dati);
}

// 3010 is the same code that Richiesta() puts in `modo`.
void frmCtFVA::Seleziona() { SeekCF(QStringLiteral("C"), QStringLiteral("3010")); }

void frmCtFVA::Annulla() {
  // With no customers listed there is nothing to cancel, so a notice replaces the question. After
  // a yes only the list is emptied; the dates, numbers and options stay.
  if (FGrid->rowCount() == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ElabFlexGrid();
}

RichiestaAutoFatt frmCtFVA::Richiesta() const {
  RichiestaAutoFatt r;
  r.modo = 3010;
  r.dal = cifre(MaskEdBox1);
  r.al = cifre(MaskEdBox2);
  // a number too large for its box is refused, never cut: the box holds six digits
  r.numeroDal = MaskEdBox3->ClipText().trimmed().toLong();
  // Empty number boxes give 0, since toLong() returns 0 when there are no digits.
  r.numeroAl = MaskEdBox4->ClipText().trimmed().toLong();
  r.dataFatture = cifre(MaskEdBox5);
  r.codicePlus = MaskEdBox6->ClipText().trimmed();
  // Only the first column, the code, goes into the request. Rows without a cell there are skipped,
  // and an empty table leaves `clienti` empty.
  for (int i = 0; i < FGrid->rowCount(); ++i)
    if (FGrid->item(i, 0)) r.clienti << FGrid->item(i, 0)->text().trimmed();
  r.escludi = Strumento(QStringLiteral("Not"))->Checked();
  r.simulazione = Strumento(QStringLiteral("Simulazione"))->Checked();
  r.monitor = Strumento(QStringLiteral("Monitor"))->Checked();
  r.riepilogative = Check1->isChecked();
  r.riferimento = Check3->isChecked();
  // One flag carries the invoice type: false stands for the deferred ones, as Option3 is disabled
  // and not read.
  r.accompagnatorie = Option2->isChecked();
  // the fulfilled state's text (category 12, code 1)
  QString none, noCode;
  int stato = 1;
  r.testoEvaso = ElabLingArt(12, none, noCode, stato).trimmed();
  r.posta = PostaEvasione;
  return r;
}

void frmCtFVA::Esegue() {
  // The controls are read once, before the question, so what is checked and confirmed is also what
  // is run.
  const RichiestaAutoFatt r = Richiesta();
  if (ControlloAutoFatt(r) != 0) {
    MsgBox(DizionMsg(223), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(r.simulazione ? 506 : 3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  EsitoAutoFatt out;
  int esito = 0;
  {
    // The guard lives only in this block, so the hourglass is gone before the messages below are
    // shown.
    PointerGuard hourglass(PointerGuard::Hourglass);
    Text1->clear();
    // Without the monitor the results tab comes up at once with a provisional text; with it the
    // data tab stays in front until the run ends.
    if (!r.monitor) {
      Text1->setPlainText(DizionMsg(1011));
      SSTab1->SetTab(1);
    }
    // A copy, because `r` is const and the progress callback has to be added.
    RichiestaAutoFatt rr = r;
    Principale* main = FinestraPrincipale();
    // The callback processes events, during which this window may be destroyed; `self` then
    // becomes null.
    QPointer<frmCtFVA> self = this;
    // Captures the main window and not `this`, so it can still be called when this window is gone.
    rr.avanzamento = [main](int fatte, int totale) {
      if (!main || !main->ProgressBar1) return;
      // At least 1, because a progress bar whose minimum and maximum are both 0 shows a busy
      // animation instead of a value.
      main->ProgressBar1->setMaximum(std::max(1, totale));
      main->ProgressBar1->setValue(fatte);
      // Keeps the windows repainting while clicks and keys wait, so a second click on Esegue
      // cannot start a run inside this one.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    auto cn = Catalogo::Articoli().connessione();
    esito = ElabAutoFatt(*cn, ContestoDaGlobali(), rr, out);
    // The bar belongs to the main window, so it is reset before the test on `self`, even if this
    // window no longer exists.
    if (main && main->ProgressBar1) main->ProgressBar1->setValue(0);
    // From here on members are used, which a destroyed window no longer has.
    if (!self) return;
  }
  if (esito != 0) {
    if (out.rifiuto == 145 && !out.errore.presente() && !r.monitor) Text1->setPlainText(DizionMsg(1011));
    MostraEsito(out);
    SSTab1->SetTab(1);
    return;
  }
  // On success the text is in place and visible before any message appears; on failure the message
  // comes first.
  Text1->setPlainText(out.testo);
  SSTab1->SetTab(1);
  MostraEsito(out);
}

void frmCtFVA::Stampa() {
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    Stampante& p = Printer();
    // Printer() is used elsewhere too, so its font is kept here and put back after the last line.
    const QString nome = p.FontName;
    const double dim = p.FontSize;
    if (p.FontName != QLatin1String("Calibri")) p.FontName = QStringLiteral("Calibri");
    if (p.FontSize != 11) p.FontSize = 11;
    // one line under the other, a new page when the sheet is full (twips)
    const double riga = 11 * 20 * 1.25, fondo = 15800;
    p.CurrentY = 720;
    for (const QString& l : Text1->toPlainText().split(QLatin1Char('\n'))) {
      // Tested before printing, so a last line that just fits leaves no blank page behind. A line
      // takes 11 * 20 * 1.25 = 275 twips: it stays on the sheet while CurrentY is at most 15525,
      // otherwise it starts the next one at 720.
      if (p.CurrentY + riga > fondo) {
        p.NewPage();
        p.CurrentY = 720;
      }
      p.CurrentX = 720;
      p.Print(l);
      p.CurrentY += riga;
    }
    p.FontName = nome;
    p.FontSize = dim;
    p.EndDoc();
    return 0;
  });
}

void frmCtFVA::closeEvent(QCloseEvent* e) {
  unload();
  e->accept();
}

void frmCtFVA::unload() {
  // Both closeEvent() and the destructor come here, and the second call must not enable the menu
  // tool or touch CollForm again.
  if (unloaded_) return;
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    // The entry is removed only if it is this window's own, so one that was never entered cannot
    // take out another's.
    if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
    if (MainFrame* main = Zero())
      if (main->MainBar())
        for (const char* band : {"Morvo", "zToolbar1"})
          if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), kMenu)) t->SetEnabled(true);
    return 0;
  });
}

int VisCtFVA(MainFrame* main, frmCtFVA** opened) {
  // Cleared first, so that every early return leaves the caller with a null pointer.
  if (opened) *opened = nullptr;
  if (!VerifUT(2)) return -1;
  if (CollForm.Contains(kChiave)) return -1;
  // The window deletes itself on close, so a QPointer tells whether it still exists after the
  // calls below.
  QPointer<frmCtFVA> w = new frmCtFVA();
  ErrSection s(QStringLiteral("Sect. VisCtFVA()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CollForm.Add(w, kChiave);
    w->Tag = QStringLiteral("Auto-Commesse");
    w->setWindowTitle(DizionMsg(1486));
    // Each entry pairs a tool's name with a picture's name. The pictures are asked for with three
    // different values of `set`, hence three calls.
    QStringList figure{QStringLiteral("Seleziona,Customer"), QStringLiteral("Not,Item1"), QStringLiteral("Annulla,Undo")};
    int set = 2;
    ActBarIco(*w->BarPrc, QString(), figure, set);
    figure = QStringList{QStringLiteral("Simulazione,File"), QStringLiteral("Esegue,Run"), QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit")};
    set = 0;
    ActBarIco(*w->BarPrc, QString(), figure, set);
    figure = QStringList{QStringLiteral("Monitor,Work")};
    set = 1;
    ActBarIco(*w->BarPrc, QString(), figure, set);
    if (CnfValutaCorr) w->Check11->setChecked(true);
    w->ElabFlexGrid();
    // The range starts on the first of the working month: with DataLav 150324 and AnnoSfx ending
    // in 24 the box gets 01-03-24.
    w->MaskEdBox1->SetText(QStringLiteral("01-") + DataLav.mid(2, 2) + QLatin1Char('-') + AnnoSfx.right(2));
    w->MaskEdBox2->SetText(DataCifreTrattini(DataLav));
    w->MaskEdBox5->SetText(DataCifreTrattini(DataLav));
    w->Check1->setChecked(true);
    w->Check3->setChecked(true);
    w->Check11->setChecked(w->Check11->isChecked() || CnfValutaCorr);
    w->Option2->setToolTip(QString());
    w->Option1->setChecked(true);
    w->TipoFattura();
    // The first tab is already current, so no tab change would call this; it is what turns Stampa
    // off at the start.
    w->Scheda(0);
    // The window may be destroyed while it is being shown, so both the result and the pointer are
    // tested before it is used again.
    if (VisFinest(main, w, 0, QString()) != 0 || !w) return -1;
    DizionForm(0, QStringLiteral("frmCtFVA"), w, QString());
    DizionForm(0, QStringLiteral("frmCtFVA"), w, QStringLiteral("3010"));
    // Disabled only once the window is showing; unload() enables the tool again on the same two
    // bars.
    if (main && main->MainBar())
      for (const char* band : {"Morvo", "zToolbar1"})
        if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), kMenu)) t->SetEnabled(false);
    return 0;
  });
  SetMousePointer(vbDefault);
  if (r != 0) {
    // A failed opening must also leave CollForm, or the key would block every later attempt. If
    // the window is already gone, its destructor has done that.
    if (w) UnloadForm(w);
    return -1;
  }
  if (opened) *opened = w.data();
  return 0;
}

void RegistraCtFVA() {
  Principale::RegistraAzione(kMenu, [](Principale* main, Tool*, const QString&) { return VisCtFVA(main); });
}
