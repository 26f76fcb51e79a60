// The behaviour of the production calendars' window: the months, the days marked, the
// weekends, the calendars created, deleted and described, their hours.
#include "engineering/windows/frmCalend.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLocale>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "engineering/engine/MdCalend.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "stock/engine/MdSeekSt.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

// The working date DataLav is read in the format FmtData; when it does not give a valid date,
// today's year stands in, so callers get a usable year either way.
int annoLavoro() {
  const QDate d = DataDiTesto(DataLav, FmtData);
  return d.isValid() ? d.year() : QDate::currentDate().year();
}

// Works as annoLavoro does, with the same fallback to today, so month and year come from the same
// date.
int meseLavoro() {
  const QDate d = DataDiTesto(DataLav, FmtData);
  return d.isValid() ? d.month() : QDate::currentDate().month();
}

// The month's name in the user's language: the dictionary's, or the language's own.
QString nomeMese(int month) {
  // The two empty strings and the code are locals because the dictionary call takes named
  // variables here; only the returned text is used.
  QString none, noCode;
  int code = month;
  QString t = ElabLingArt(95, none, noCode, code).trimmed();
  if (t.isEmpty()) {
    t = QLocale(LinguaQt()).standaloneMonthName(month);
    // Many languages write month names in lower case: the Italian "luglio" becomes "Luglio". The
    // test for an empty text protects the access to the first character.
    if (!t.isEmpty()) t[0] = t[0].toUpper();
  }
  return t;
}

}  // namespace

// A kind other than the two marked ones gives an invalid colour, not white. ElabMese therefore
// paints only non-zero kinds, and the legend puts white in its place.
QColor frmCalend::ColoreGiorno(int tipo) {
  if (tipo == kNonLavorativo) return QColor(255, 255, 0);
  if (tipo == kStraordinario) return QColor(255, 0, 0);
  return QColor();
}

frmCalend::frmCalend(QWidget* parent) : QWidget(parent) {
  // The widgets must exist before the connections below, which dereference them.
  form();
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) { toolClick(t); });
  ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Duplica"))->SetEnabled(false);
  connect(DatCal, &DataControl::MoveComplete, this, [this](int reason) { dopoMovimento(reason); });
  connect(DatCal, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  connect(VScroll2, &QScrollBar::valueChanged, this, [this] { VScroll2_Change(); });
  // While ElabMese fills the grid the current cell changes on its own; drawing_ keeps those
  // changes from each reading a day from the database.
  connect(FGridCal, &QTableWidget::currentCellChanged, this, [this] {
    if (!drawing_) FGridCal_EnterCell();
  });
  // Connected to clicked and not to toggled: FGridCal_EnterCell checks the options from code, and
  // that must not write to the calendar.
  connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { SabatoDomenica(); });
  // The description and the four hours are saved when their box loses the focus, which eventFilter
  // watches for.
  for (MaskEdBox* b : {TextCal, MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4}) b->installEventFilter(this);
}

frmCalend::~frmCalend() {
  // Covers a window destroyed without an accepted close; after closeEvent the flag is already set
  // and the tools are not handled twice.
  if (!unloaded_) {
    unloaded_ = true;
    RiabilitaStrumenti(MainWin ? MainWin : Zero(), {{"Calendari e Barcode", "Calendari Produttivi"}, {"zToolbar1", "Calendari Produttivi"}});
  }
}

// The key of the record DatCal stands on. A null key means no calendar, and callers test for it
// before they read or mark days.
QVariant frmCalend::Calendario() const { return ChiaveCorrente(DatCal, QStringLiteral("CODICE")); }

// The title is where the shown year is kept: "Marzo 2024" gives 2024 from its last four
// characters. A blank title means the working year, so clearing Text1 is how other methods go back
// to it. Any new title format must still end with a four-digit year.
int frmCalend::annoTitolo() const {
  const QString t = Text1->text().trimmed();
  return t.isEmpty() ? annoLavoro() : t.right(4).toInt();
}

// ---- The months --------------------------------------------------------------------------

void frmCalend::VScroll1_Change() {
  ErrSection s(QStringLiteral("Sect. VScroll1_Change()"));
  s.run([&] {
    // Read before the title is replaced, since the old title is the source of the year.
    const int year = annoTitolo();
    Text1->setText(nomeMese(VScroll1->value()) + QLatin1Char(' ') + QString::number(year));
    ElabMese();
    return 0;
  });
}

void frmCalend::VScroll2_Change() {
  ErrSection s(QStringLiteral("Sect. VScroll2_Change()"));
  s.run([&] {
    // The bar's middle position, 3, is the working year. With 2024 as working year, positions 1 to
    // 5 give 2022 to 2026.
    const int year = annoLavoro() + VScroll2->value() - 3;
    Text1->setText(nomeMese(1) + QLatin1Char(' ') + QString::number(year));
    {
      // Without the blocker, moving the month bar would run VScroll1_Change and draw the month
      // twice. When the bar is already at 1 no signal would come at all, hence the direct call to
      // ElabMese below.
      QSignalBlocker quiet(VScroll1);
      VScroll1->setValue(1);
    }
    ElabMese();
    return 0;
  });
}

void frmCalend::ElabMese() {
  // An asterisk in the Tag is the signal of ElabNuovo and ElabCanc that the calendars are being
  // read again; nothing is drawn until they clear it.
  if (Text1->Tag == QLatin1String("*")) return;
  // Set before the grid is touched, because clearing, resizing and choosing a cell can all change
  // the current cell.
  drawing_ = true;
  ErrSection s(QStringLiteral("Sect. ElabMese()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    FGridCal->clearContents();
    const bool us = CodIso == QLatin1String("US");
    // Both sets of letters start from Monday, matching the columns of the cells, so the language
    // changes only the letters.
    const QStringList header = us ? QStringList{"M", "T", "W", "T", "F", "S", "S"} : QStringList{"L", "M", "M", "G", "V", "S", "D"};
    FGridCal->setHorizontalHeaderLabels(header);
    const int year = annoTitolo(), month = VScroll1->value();
    const QVector<CellaMese> cells = CelleMese(year, month);
    const QVariant cal = Calendario();
    QHash<int, int> kinds;
    // The kinds of the whole month come keyed by day number. With no calendar the hash stays empty
    // and the days are drawn without colours.
    if (!cal.isNull()) kinds = GiorniMese(*Catalogo::Produz().connessione(), cal, year, month, MeseInTesta(ContestoDaGlobali()));
    // Rows count from 0, so a last cell on row 4 makes five rows.
    FGridCal->setRowCount(cells.isEmpty() ? 0 : cells.last().riga + 1);
    for (const CellaMese& c : cells) {
      auto* item = new QTableWidgetItem(QString::number(c.giorno));
      item->setTextAlignment(Qt::AlignCenter);
      // A day missing from the hash gives 0, an ordinary working day.
      const int kind = kinds.value(c.giorno);
      // The kind travels with the cell, where tipoCella reads it back without a query.
      item->setData(Qt::UserRole, kind);
      if (kind) item->setBackground(ColoreGiorno(kind));
      FGridCal->setItem(c.riga, c.colonna, item);
    }
    if (!cells.isEmpty()) {
      FGridCal->setFocus();
      FGridCal->setCurrentCell(0, cells.first().colonna);
    }
    return 0;
  });
  // Cleared outside the guarded block, so that a failed drawing does not leave the grid deaf to
  // cell changes. The call after it does once, for the chosen cell, what was held back during the
  // drawing.
  drawing_ = false;
  FGridCal_EnterCell();
}

bool frmCalend::VaiAlGiorno(int day) {
  for (int r = 0; r < FGridCal->rowCount(); ++r)
    for (int c = 0; c < 7; ++c)
      if (QTableWidgetItem* i = FGridCal->item(r, c); i && i->text() == QString::number(day)) {
        // Changing the current cell also runs FGridCal_EnterCell through the grid's signal, so the
        // options follow the day.
        FGridCal->setCurrentCell(r, c);
        return true;
      }
  return false;
}

// Cells before the first day and after the last one hold no item and count as 0.
int frmCalend::tipoCella(int row, int col) const {
  QTableWidgetItem* i = FGridCal->item(row, col);
  return i ? i->data(Qt::UserRole).toInt() : 0;
}

QString frmCalend::DataCella() const {
  QTableWidgetItem* i = FGridCal->currentItem();
  if (!i || i->text().trimmed().isEmpty()) return QString();
  // The cell holds only the day number; the year comes from the title and the month from VScroll1.
  // The two must already agree with the drawn grid when this is called.
  const QDate d(annoTitolo(), VScroll1->value(), i->text().toInt());
  return d.isValid() ? TestoGiorno(d, MeseInTesta(ContestoDaGlobali())) : QString();
}

// ---- The days -------------------------------------------------------------------------------

void frmCalend::FGridCal_EnterCell() {
  ErrSection s(QStringLiteral("Sect. FGridCal_EnterCell()"));
  s.run([&] {
    const QString day = DataCella();
    const QVariant cal = Calendario();
    if (day.isEmpty() || cal.isNull()) return 0;
    // The day is read again from the database instead of trusting the kind stored at drawing time,
    // and the cell's colour and kind are brought up to date with it.
    const int kind = TipoGiorno(*Catalogo::Produz().connessione(), cal, day);
    QTableWidgetItem* i = FGridCal->currentItem();
    i->setData(Qt::UserRole, kind);
    i->setBackground(kind ? QBrush(ColoreGiorno(kind)) : QBrush());
    (kind == kNonLavorativo ? Option2 : kind == kStraordinario ? Option3 : Option1)->setChecked(true);
    return 0;
  });
}

void frmCalend::Option1_Click() {
  QTableWidgetItem* i = FGridCal->currentItem();
  const QString day = DataCella();
  const QVariant cal = Calendario();
  // A day already ordinary has nothing to unmark, so the database is left alone.
  if (day.isEmpty() || cal.isNull() || tipoCella(FGridCal->currentRow(), FGridCal->currentColumn()) == 0) return;
  ErrSection s(QStringLiteral("Sect. Option1_Click()"));
  s.run([&] {
    // The database comes first: if the marking fails, the cell keeps its old kind and colour.
    MarcaLavorativo(*Catalogo::Produz().connessione(), cal, day);
    i->setData(Qt::UserRole, 0);
    i->setBackground(QBrush());
    return 0;
  });
}

void frmCalend::Option2_Click() {
  QTableWidgetItem* i = FGridCal->currentItem();
  const QString day = DataCella();
  const QVariant cal = Calendario();
  // A second click on a day already off writes nothing; an overtime day passes and is marked.
  if (day.isEmpty() || cal.isNull() || tipoCella(FGridCal->currentRow(), FGridCal->currentColumn()) == kNonLavorativo) return;
  ErrSection s(QStringLiteral("Sect. Option2_Click()"));
  s.run([&] {
    // A day that has its row (an overtime day) keeps it; the cell shows the day off.
    MarcaNonLavorativo(*Catalogo::Produz().connessione(), cal, day);
    i->setData(Qt::UserRole, kNonLavorativo);
    i->setBackground(ColoreGiorno(kNonLavorativo));
    return 0;
  });
}

int frmCalend::ElabSD() {
  const QVariant cal = Calendario();
  if (cal.isNull()) return -1;
  ErrSection s(QStringLiteral("Sect. ElabSD()"));
  // The result is 0 on success and is returned at the end, after the view has been reset in either
  // case. SabatoDomenica shows its closing message only on 0.
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const ContestoDitta ditta = ContestoDaGlobali();
    ::ElabSD(*Catalogo::Produz().connessione(), cal, AnnoDiSuffisso(ditta.AnnoSfx), MeseInTesta(ditta));
    return 0;
  });
  // The working year's month again.
  Text1->clear();
  {
    // Both bars are set silently, because each handler would draw a month of its own along the
    // way.
    QSignalBlocker quiet(VScroll2);
    VScroll2->setValue(3);
  }
  {
    QSignalBlocker quiet(VScroll1);
    VScroll1->setValue(meseLavoro());
  }
  // Called directly since the signals were blocked. The title was cleared, so annoTitolo supplies
  // the working year and one drawing shows the new weekends.
  VScroll1_Change();
  return r;
}

void frmCalend::SabatoDomenica() {
  // Checked here too, so that the user is not asked to confirm a marking that ElabSD would turn
  // down.
  if (Calendario().isNull()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(705), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (ElabSD() == 0) MsgBox(DizionMsg(43), vbInformation, kMorvo);
}

// ---- The calendars ----------------------------------------------------------------------------

void frmCalend::toolClick(Tool* tool) {
  // The names compared are those given to the tools in form(); renaming one there silently
  // disconnects it here.
  const QString name = tool->Name();
  if (name == QLatin1String("Crea"))
    ElabNuovo();
  else if (name == QLatin1String("Cancella"))
    ElabCanc();
  else if (name == QLatin1String("Uscita")) {
    SetMousePointer(vbDefault);
    close();
  }
}

int frmCalend::ElabNuovo() {
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. ElabNuovo()"));
  return s.run([&] {
    QVariant key;
    {
      PointerGuard hourglass(PointerGuard::Hourglass);
      key = NuovoCalendario(*Catalogo::Produz().connessione(), ContestoDaGlobali());
    }
    // The Tag holds back the drawing while RiapriSu moves the data control to the new record.
    Text1->Tag = QStringLiteral("*");
    RiapriSu(DatCal, QStringLiteral("CODICE"), key);
    Text1->Tag.clear();
    // With the title blank, the dopoMovimento call below fills the description and hours without
    // drawing, and VScroll1_Change then draws the month once.
    Text1->clear();
    {
      QSignalBlocker quiet(VScroll2);
      VScroll2->setValue(3);
    }
    {
      QSignalBlocker quiet(VScroll1);
      VScroll1->setValue(meseLavoro());
    }
    // The move made under the Tag was cut short, so its work is repeated now for the new calendar.
    dopoMovimento(db::adRsnMove);
    VScroll1_Change();
    return 0;
  });
}

int frmCalend::ElabCanc() {
  const QVariant cal = Calendario();
  if (cal.isNull()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. ElabCanc()"));
  // Zero means the calendar may go; any other value is the number of the message that tells the
  // user why not.
  int refusal = 0;
  // The refusal is looked for before the confirmation, so the user is not asked about a deletion
  // that cannot happen.
  if (s.run([&] {
        PointerGuard hourglass(PointerGuard::Hourglass);
        refusal = RifiutoCalendario(*Catalogo::Produz().connessione(), cal);
        return 0;
      }) != 0)
    return -1;
  if (refusal == 0 && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  const int r = refusal != 0 ? 0 : s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The deletion can itself refuse, which is why refusal is tested again below.
    refusal = CancellaCalendario(*Catalogo::Produz().connessione(), cal);
    return 0;
  });
  if (refusal != 0) MsgBox(DizionMsg(refusal), vbInformation, kMorvo);
  // The list again, not drawn while it is read.
  Text1->Tag = QStringLiteral("*");
  s.run([&] {
    DatCal->Refresh();
    // After a refusal the calendar still exists, and the window goes back to it instead of staying
    // where the refresh left it.
    if (refusal != 0) VaiA(*DatCal->Recordset(), QStringLiteral("CODICE"), cal);
    return 0;
  });
  Text1->Tag.clear();
  dopoMovimento(db::adRsnMove);
  // Needed when no calendar is left: dopoMovimento then stops before drawing, and the old
  // calendar's colours would remain in the grid.
  ElabMese();
  return r == 0 && refusal == 0 ? 0 : -1;
}

void frmCalend::dopoMovimento(int reason) {
  // These two reasons report the progress of reading records, not a move to another calendar.
  if (reason == db::adRsnFetchProgress || reason == db::adRsnFetchComplete) return;
  ErrSection s(QStringLiteral("Sect. DatCal_MoveComplete()"));
  s.run([&] {
    // Done even under the Tag or with no calendar, so it comes before the test that stops the
    // rest.
    AdoNumRec(DatCal, reason);
    const QVariant cal = Calendario();
    if (cal.isNull() || Text1->Tag == QLatin1String("*")) return 0;
    const QVariant desc = DatCal->Recordset()->Value(QStringLiteral("DESCRIZION"));
    TextCal->setText(desc.isNull() ? QString() : desc.toString());
    // The base calendar's description cannot be edited; descrizioneLasciata makes the same check
    // before it writes.
    TextCal->setEnabled(cal.toInt() != kCalendarioBase);
    mostraOrari();
    // A blank title means that no month has been chosen yet, or that the caller will draw it
    // itself.
    if (!Text1->text().trimmed().isEmpty()) ElabMese();
    return 0;
  });
}

void frmCalend::mostraOrari() {
  const auto& rs = DatCal->Recordset();
  MaskEdBox* boxes[] = {MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4};
  for (int i = 0; i < 4; ++i) {
    const QVariant v = rs->Value(ColonneOrari()[i]);
    // Hours are stored with a point and shown with a colon to fit the mask: "08.30" becomes
    // "08:30".
    boxes[i]->SetText(v.isNull() ? QString() : v.toString().replace(QLatin1Char('.'), QLatin1Char(':')));
    // Filling a box is not an edit; with the mark left on, oraLasciata would write the hour back
    // on leaving it.
    boxes[i]->SetDataChanged(false);
  }
}

void frmCalend::descrizioneLasciata() {
  const QVariant cal = Calendario();
  if (cal.isNull() || cal.toInt() == kCalendarioBase) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolLostFocus()"));
  s.run([&] {
    QString text = TextCal->text().trimmed();
    const QVariant stored = DatCal->Recordset()->Value(QStringLiteral("DESCRIZION"));
    // Cut after trimming, so outer spaces do not use up the allowed length.
    if (text.size() > kDescrizioneCalendario) text = text.left(kDescrizioneCalendario);
    TextCal->setText(text);
    // An unchanged text is not written. A null description is always written, even as an empty
    // text.
    if (!stored.isNull() && stored.toString() == text) return 0;
    DescrizioneCalendario(*Catalogo::Produz().connessione(), cal, text);
    // The recordset takes the saved text, which the next comparison and the next display rely on.
    DatCal->Recordset()->Resync();
    return 0;
  });
}

bool frmCalend::oraLasciata(MaskEdBox* box) {
  const QVariant cal = Calendario();
  // A box that was not edited passes without being checked.
  if (cal.isNull() || !box->DataChanged()) return true;
  QString stored;
  if (!LeggiOra(box->text(), stored)) {
    MsgBox(DizionMsg(223), vbInformation, kMorvo);
    box->setFocus();
    // The box keeps its changed mark, so the refused hour is checked again at the next leaving.
    return false;
  }
  // The index must follow the order of the boxes in mostraOrari, since both use it to pick the
  // column.
  const int i = box == MaskEdBox1 ? 0 : box == MaskEdBox2 ? 1 : box == MaskEdBox3 ? 2 : 3;
  ErrSection s(QStringLiteral("Sect. MaskEdBox_LostFocus()"));
  return s.run([&] {
           OrarioCalendario(*Catalogo::Produz().connessione(), cal, ColonneOrari()[i], stored);
           DatCal->Recordset()->Resync();
           box->SetDataChanged(false);
           return 0;
         }) == 0;
}

// ---- Events -------------------------------------------------------------------------------------

bool frmCalend::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut && !unloaded_) {
    if (o == TextCal) {
      // Queued like the hours below, so the saving runs after the change of focus is complete.
      QMetaObject::invokeMethod(this, [this] { descrizioneLasciata(); }, Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<MaskEdBox*>(o)) {
      // Checked once the focus has moved: a box shown halfway through would lose it.
      QPointer<MaskEdBox> b = box;
      QMetaObject::invokeMethod(
          this, [this, b] {
            // The box may be gone by the time the queued call runs; the QPointer is then null.
            if (b) oraLasciata(b);
          },
          Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmCalend::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  // A refused close leaves the window in use, so its tools are not touched. Setting the flag also
  // stops the focus filter from saving during the teardown.
  if (!e->isAccepted() || unloaded_) return;
  unloaded_ = true;
  RiabilitaStrumenti(MainWin ? MainWin : Zero(), {{"Calendari e Barcode", "Calendari Produttivi"}, {"zToolbar1", "Calendari Produttivi"}});
}
