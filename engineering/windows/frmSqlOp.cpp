// The badges and bar-code lists of the operators: the form, the operator's choice, the
// print on the current printer and the PDF preview. The pages come laid out from the
// engine (engineering/engine/MdBadge.h); this window only draws them.
#include "engineering/windows/frmSqlOp.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdErr.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/barcode/Barcode.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStampanti.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// The constructor doesn't take this key in CollForm; ScegliOperatore does, just before the picker
// opens.
const QString kChiave = QStringLiteral("Duemilasette");
// Sizes are written in twips and divided by this to get pixels: 6600 / 15 is a minimum width of
// 440.
constexpr int kTwips = 15;

// The printer's font as it was, given back after the print whatever happened.
class FontStampante {
 public:
  // The font is read when the object is made, so make it before the first change of font or the
  // changed values are the ones given back.
  FontStampante() : p_(Printer()) {
    name_ = p_.FontName;
    size_ = p_.FontSize;
    bold_ = p_.FontBold;
    italic_ = p_.FontItalic;
    underline_ = p_.FontUnderline;
    strike_ = p_.FontStrikethru;
    color_ = p_.ForeColor;
  }
  // It runs when an exception leaves the scope too, so a bar code that stops the drawing in
  // disegna() still gives the font back.
  ~FontStampante() { ripristina(); }
  void ripristina() {
    p_.FontName = name_;
    p_.FontSize = size_;
    p_.FontBold = bold_;
    p_.FontItalic = italic_;
    p_.FontUnderline = underline_;
    p_.FontStrikethru = strike_;
    p_.ForeColor = color_;
  }
  // The saved values serve a second purpose: disegna() uses them as the font of the texts that
  // aren't in Courier.
  const QString& nome() const { return name_; }
  double dimensione() const { return size_; }
  bool grassetto() const { return bold_; }

 private:
  Stampante& p_;
  QString name_;
  double size_;
  bool bold_, italic_, underline_, strike_;
  int color_;
};

}  // namespace

frmSqlOp::frmSqlOp(QWidget* parent) : QWidget(parent) {
  form();
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) { toolClick(t); });
  connect(Command1, &QPushButton::clicked, this, [this] { ScegliOperatore(); });
  DriverAnteprima(Anteprime);
}

// unloaded_ is shared with closeEvent(), so the teardown runs once. After an accepted close there
// is nothing left to do here; this path serves a window deleted without being closed.
frmSqlOp::~frmSqlOp() {
  if (unloaded_) return;
  unloaded_ = true;
  // The entry is removed when it still points to this window; another window may have taken the
  // key since.
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
  RiabilitaStrumenti(MainWin ? MainWin : Zero(), {{"Produzione", "Operatori - Badge, Barcode"}});
}

void frmSqlOp::form() {
  setObjectName(QStringLiteral("frmSqlOp"));
  // An accepted close also deletes the window, so a pointer kept elsewhere must not be used after
  // it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Operatori - Badge, Barcode"));
  setMinimumSize(6600 / kTwips, 3600 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  // The names of the band and of its tools are keys: toolClick() compares them and keyPressEvent()
  // looks them up, so a change of name here must be made there too.
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Anteprima"))->SetToolTipText(QStringLiteral("Anteprima (F7)"));
  b->Add(1, QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa (F8)"));
  b->AddSeparator();
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));

  auto* g = new QGridLayout;
  auto* l = new QLabel(QStringLiteral("Operatore del Centro"), this);
  l->setObjectName(QStringLiteral("Label1"));
  Text6 = new TextBox(this, QStringLiteral("Text6"));
  Text6->setMaximumWidth(1200 / kTwips);
  Text7 = new TextBox(this, QStringLiteral("Text7"));
  Command1 = new QPushButton(QStringLiteral("..."), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  g->addWidget(l, 0, 0);
  g->addWidget(Text6, 0, 1);
  g->addWidget(Text7, 0, 2);
  g->addWidget(Command1, 0, 3);
  g->setColumnStretch(2, 1);
  top->addLayout(g);

  Frame1 = new QGroupBox(QStringLiteral(" Tipo di stampa "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* fh = new QHBoxLayout(Frame1);
  Option1 = new QRadioButton(QStringLiteral("BADGE"), Frame1);
  Option1->setObjectName(QStringLiteral("Option1"));
  // One choice is set from the start. Pagine() tests Option1 alone and takes anything else as the
  // list of bar codes.
  Option1->setChecked(true);
  Option2 = new QRadioButton(QStringLiteral("Codici a barre"), Frame1);
  Option2->setObjectName(QStringLiteral("Option2"));
  fh->addWidget(Option1);
  fh->addWidget(Option2);
  top->addWidget(Frame1);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  top->addWidget(Image1, 1);
}

void frmSqlOp::toolClick(Tool* tool) {
  const QString name = tool->Name();
  if (name == QLatin1String("Uscita")) {
    SetMousePointer(vbDefault);
    close();
    return;
  }
  // While a print runs its tool waits.
  if (!tool->Enabled()) return;
  // F7 and F8 call this method directly, without the toolbar button, so the Enabled test above is
  // also what stops a second F8 while the first is still at work.
  tool->SetEnabled(false);
  if (name == QLatin1String("Stampa"))
    ElabStamp();
  else if (name == QLatin1String("Anteprima"))
    Anteprima();
  tool->SetEnabled(true);
}

// The keys go through toolClick() to share its guard against a second start; a key not handled
// here goes on to QWidget.
void frmSqlOp::keyPressEvent(QKeyEvent* e) {
  Band* b = ActiveBar21->Bands(QStringLiteral("Principale"));
  if (e->key() == Qt::Key_F8) {
    toolClick(b->Tools(QStringLiteral("Stampa")));
  } else if (e->key() == Qt::Key_F7) {
    toolClick(b->Tools(QStringLiteral("Anteprima")));
  } else if (e->key() == Qt::Key_Escape) {
    close();
  } else {
    QWidget::keyPressEvent(e);
  }
}

void frmSqlOp::ScegliOperatore() {
  if (CollForm.Find(kChiave) != this) {
    // An entry of another window is replaced. That window's own teardown then leaves the new entry
    // alone, because it removes the key just when it finds itself there.
    if (CollForm.Contains(kChiave)) CollForm.Remove(kChiave);
    CollForm.Add(this, kChiave);
  }
  QString title = QStringLiteral("Operatori - Badge, Barcode");
  SeekXXX(title, this);
}

// Reads all that the pages need and draws nothing. It also sets bc_, which disegna() is given
// later, so it must run before the drawing. With no operators it returns before touching bc_.
QVector<PaginaBadge> frmSqlOp::Pagine() {
  const ContestoDitta ditta = ContestoDaGlobali();
  // A number above 0 is one operator; anything else is all of them.
  bool ok = false;
  // "12" gives operator 12; an empty text, "0", "-3" or a name all end as 0, which asks for all
  // the operators.
  const qlonglong n = Text6->text().trimmed().toLongLong(&ok);
  const QVector<OperatoreBadge> ops = LeggiOperatoriBadge(*Catalogo::Articoli().connessione(), ok && n > 0 ? n : 0);
  if (ops.isEmpty()) return {};
  const bool badge = Option1->isChecked();
  auto produz = Catalogo::Produz().connessione();
  // The company name is read for badges alone; the list of bar codes is laid out with an empty
  // one.
  const QString company = badge ? NomeDittaProduz(*produz) : QString();
  // Kept in the member so that the symbols are drawn with the same settings the layout was made
  // with.
  bc_ = LeggiImpostazioniBC(*produz);
  TestiBadge t;
  t.titoloBadge = DizionMsg(10320);
  t.titoloElenco = DizionMsg(10321);
  t.pagina = DizionMsg(10322);
  t.data = DizionMsg(1101);
  t.intestazione = DizionMsg(10323);
  return ImpaginaBadge(ops, company, bc_, badge, t, Format(DataLav, QStringLiteral("0#-##-##")), ditta);
}

// Serves both the print and the preview, on whatever Printer() is at that moment. It doesn't end
// the document: ElabStamp() calls EndDoc afterwards. It can throw, so both callers run it inside
// an ErrSection.
void frmSqlOp::disegna(const QVector<PaginaBadge>& pages, const ImpostazioniBC& bc) {
  Stampante& pr = Printer();
  FontStampante saved;
  const int symbology = barcode::SymbologyOf(QString::number(bc.stile));
  for (int i = 0; i < pages.size(); ++i) {
    // The page break comes before each page but the first: three pages make two breaks, and no
    // blank sheet at either end.
    if (i > 0) pr.NewPage();
    for (const ElementoBadge& e : pages[i].elementi) {
      switch (e.tipo) {
        case ElementoBadge::Testo:
          // The font is set again for each text, since the one before may have changed it. Courier
          // texts have size 10 and their own bold; the others take the printer's saved font and
          // ignore grassetto.
          pr.FontName = e.courier ? QStringLiteral("Courier New") : saved.nome();
          pr.FontSize = e.courier ? 10 : saved.dimensione();
          pr.FontBold = e.courier ? e.grassetto : saved.grassetto();
          pr.CurrentX = e.x;
          pr.CurrentY = e.y;
          pr.Print(e.testo);
          break;
        case ElementoBadge::Simbolo:
          if (QPainter* p = pr.Painter()) {
            QString why;
            // A symbol that can't be drawn stops the whole print, with the reason and the text in
            // the error, where a missing photo is just passed over.
            if (!barcode::DrawBarcode(*p, QRectF(e.x, e.y, e.w, e.h), symbology, e.testo, false, &why))
              throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DrawBarcode"), why + QStringLiteral(" (") + e.testo + QLatin1Char(')'));
          }
          break;
        case ElementoBadge::Foto:
          // A photo that is not there (or not in the installation's folders) is left out.
          if (QPainter* p = pr.Painter()) {
            const QString local = ImmagineStampa(e.testo, true);
            // An empty path and a file that can't be read both end as a null image, so one test
            // covers them.
            const QImage img = local.isEmpty() ? QImage() : QImage(local);
            if (!img.isNull()) p->drawImage(QRectF(e.x, e.y, e.w, e.h), img);
          }
          break;
        case ElementoBadge::Cornice:
          if (QPainter* p = pr.Painter()) {
            // Saved and restored so that the frame's pen and brush don't carry over to the next
            // element.
            p->save();
            p->setPen(QPen(Qt::black, 15));
            // Without a brush the inside isn't filled, and what was drawn there before the frame
            // stays visible.
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(e.x, e.y, e.w, e.h));
            p->restore();
          }
          break;
      }
    }
  }
}

bool frmSqlOp::leggiPagine(QVector<PaginaBadge>& pages) {
  ErrSection s(QStringLiteral("Sect. ElabStamp()"));
  if (s.run([&] {
        // The guard lives in the lambda, so the hourglass is gone before message 99 appears.
        PointerGuard hourglass(PointerGuard::Hourglass);
        pages = Pagine();
        return 0;
      }) != 0)
    return false;
  if (!pages.isEmpty()) return true;
  MsgBox(DizionMsg(99), vbInformation, kMorvo);
  return false;
}

int frmSqlOp::stampa(bool chiedi) {
  // Asked before anything is read, so a "no" costs no work on the database.
  if (chiedi && MsgBox(DizionMsg(58), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  QVector<PaginaBadge> pages;
  // All the pages are ready before the first one is drawn: a failed read sends nothing to the
  // printer.
  if (!leggiPagine(pages)) return -1;
  ErrSection s(QStringLiteral("Sect. ElabStamp()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    disegna(pages, bc_);
    return 0;
  });
  return r;
}

int frmSqlOp::ElabStamp(bool chiedi) {
  const int r = stampa(chiedi);
  // The document ends, printed or not: what was sent stays sent.
  ErrSection s(QStringLiteral("Sect. ElabStamp()"));
  // EndDoc has a section of its own, and r keeps the result of the drawing whatever happens here.
  s.run([&] {
    Printer().EndDoc();
    return 0;
  });
  return r;
}

int frmSqlOp::Anteprima() {
  ErrSection s(QStringLiteral("Sect. Anteprima() - StampPredefAnt() ..."));
  // StampPredefAnt and ElabPrvwXX answer -1 when all went well, the reverse of this class's
  // methods, where 0 is success and -1 a stop.
  if (StampPredefAnt(Anteprime) != -1) return -1;
  if (MsgBox(DizionMsg(58), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  QVector<PaginaBadge> pages;
  if (!leggiPagine(pages)) return -1;
  LavoroPdf job;
  QString restore;
  // The user's number is part of the name (user 7 gets APPOGGIO7), so that users sharing the TEMP
  // folder don't write over each other's preview.
  QString name = QStringLiteral("APPOGGIO") + QString::number(NumUtente);
  s.step(QStringLiteral("Sect. Anteprima() - ElabPrvwXX() ..."));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (ElabPrvwXX(kStampantePdf, PathCondiv + QStringLiteral("TEMP"), name, job, 0, restore) != -1) return -1;
    s.step(QStringLiteral("Sect. Anteprima() - ElabStamp() ..."));
    disegna(pages, bc_);
    return 0;
  });
  s.step(QStringLiteral("Sect. Anteprima() - DownDriverPDF() ..."));
  // Called whether the drawing succeeded or not, with what ElabPrvwXX left in job and restore. The
  // result is turned into the other convention: r 0 is passed as -1, a failure as 0.
  DownDriverPDF(job, restore, r == 0 ? -1 : 0, this);
  return r;
}

void frmSqlOp::closeEvent(QCloseEvent* e) {
  // The base class goes first because the event's state is read next: a refused close must leave
  // the window registered and its menu entry as it is.
  QWidget::closeEvent(e);
  if (!e->isAccepted() || unloaded_) return;
  // Set before the teardown, so the destructor that follows the close doesn't repeat it.
  unloaded_ = true;
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
  RiabilitaStrumenti(MainWin ? MainWin : Zero(), {{"Produzione", "Operatori - Badge, Barcode"}});
}
