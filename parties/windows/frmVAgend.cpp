/*
 * One window with a text box serves many uses, told apart by a kind number. The DocNote functions,
 * DocNoteRighe and DocNoteDitta follow one path: create the window, let prepara dress it for the
 * kind, fill the box, show it modally, delete it. What the user did comes back through the
 * window's fields: ChiusoDaUtente lets a record's text be written back, Salvato and Righe carry a
 * document's lines. The window itself touches no recordset; what it writes is the text file, in
 * SalvaNote.
 */
#include "parties/windows/frmVAgend.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "parties/engine/MdNote.h"
#include "platform/forms/DataControl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "printing/windows/MdStampanti.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// The twips of the design, at 15 to the pixel.
constexpr int kTwips = 15;

// The style hint makes Qt look for another typewriter face where Courier New is not installed, so
// text aligned with spaces keeps its columns.
QFont fissa() {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

// Spaces off both ends, as the window trims what it writes back.
QString senzaSpazi(const QString& s) {
  // Only the space character is cut, not line breaks or tabs as trimmed() would: "  ab \n "
  // becomes "ab \n".
  qsizetype a = 0, b = s.size();
  while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
  while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
  return s.mid(a, b - a);
}

// The column of the record a kind shows; empty for the kinds that show no column.
QString campoDi(int kind) {
  // The ranges count from 1: kind 16 gives TESTO2, kind 33 STRINGA3. For 21 to 25 the name only
  // gets the kind past DocNote's check, since their text is read by position. An empty result
  // makes DocNote refuse the kind.
  switch (kind) {
    case 1:
    case 10: return QStringLiteral("NOTE_VARIE");
    case 2: return QStringLiteral("NOTE1");
    case 3: return QStringLiteral("NOTE");
    case 4: return QStringLiteral("NOTE7");
    case 5: return QStringLiteral("ANNOTAZ2");
    case 6: return QStringLiteral("ANNOTAZ1");
    case 7: return QStringLiteral("INFO");
    default: break;
  }
  if (kind >= 15 && kind <= 17) return QStringLiteral("TESTO%1").arg(kind - 14);
  if (kind >= 21 && kind <= 25) return QStringLiteral("STRINGA%1").arg(kind - 20);
  if (kind >= 31 && kind <= 35) return QStringLiteral("STRINGA%1").arg(kind - 30);
  return QString();
}

// The kinds shown in the fixed-pitch font. The file kinds 11 and 12 are not among them and keep
// the box's own font.
bool semplice(int kind) {
  return kind == 6 || kind == 8 || kind == 9 || (kind >= 13 && kind <= 17) || (kind >= 31 && kind <= 35);
}

// The id must stay the one the constructor gives the tool "Salva Conf.".
Tool* salva(frmVAgend* w) { return w->ActiveBar31->ToolById(11); }

// What every kind sets alike: the caption, the locking, the plain font, the tags.
void prepara(frmVAgend* w, int kind, bool editable) {
  w->setWindowTitle(DizionMsg(995));
  // Tag is more than a label: SalvaNote takes the document path only on "Note Documento", and the
  // width below depends on it, so it is set first.
  if (kind == 6 || (kind >= 31 && kind <= 35)) w->Tag = QStringLiteral("Note Distinta");
  if (kind == 9 || kind == 14) w->Tag = QStringLiteral("Note Documento");
  if (kind >= 10 && kind <= 12) {
    w->Tag = QStringLiteral("Agenda + Note Doc.ti");
    w->RichTextBox1->setFixedHeight(4280 / kTwips);
  }
  w->RichTextBox1->setReadOnly(!editable);
  // A plain text keeps its lines as typed, in a fixed-pitch font: the caller writes
  // them as they are.
  if (semplice(kind)) w->RichTextBox1->setFont(fissa());
  // Text7 has two uses: the first short note for kind 10, the path of the file for kinds 11 and
  // 12. Text77 belongs to kind 10 alone.
  w->Text7->setVisible(kind >= 10 && kind <= 12);
  w->Text77->setVisible(kind == 10);
  // The tool is offered where SalvaNote has work to do: 9 and 14 hand over lines, 11 and 12 write
  // a file. The texts of records are written back by the calling function after the window closes.
  const bool conSalva = kind == 9 || kind == 14 || kind == 11 || kind == 12;
  salva(w)->SetVisible(conSalva);
  salva(w)->SetEnabled(conSalva);
  // Integer division: 5860 twips give 390 pixels. For the document kinds the width also decides
  // where RigheMostrate breaks the lines.
  if (w->Tag == QLatin1String("Note Distinta") || w->Tag == QLatin1String("Note Documento")) w->resize(5860 / kTwips, w->height());
  if (kind >= 21 && kind <= 25) w->resize(11700 / kTwips, 10000 / kTwips);
  DizionForm(0, QStringLiteral("frmVAgend"), w, QString());
  DizionGlossario(w, {9200});
}

}  // namespace

frmVAgend::frmVAgend(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVAgend"));
  setWindowTitle(QStringLiteral("Note"));
  auto* layout = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* band = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  // ToolClick tells the tools apart by these names, so a name changed here must be changed there
  // too.
  band->Add(0, QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa"));
  Tool* s = band->Add(11, QStringLiteral("Salva Conf."));
  s->SetToolTipText(QStringLiteral("Salva dati"));
  s->SetVisible(false);
  s->SetEnabled(false);
  band->Add(13, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  layout->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, &frmVAgend::ToolClick);
  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
  layout->addWidget(RichTextBox1);
  auto* corte = new QHBoxLayout;
  Text7 = new QLineEdit(this);
  Text7->setObjectName(QStringLiteral("Text7"));
  // QLineEdit cuts a longer text at this limit, one set by code included. DocNote therefore writes
  // a short note back only when the user has typed in it, and the path of a file is kept in
  // Percorso as well.
  Text7->setMaxLength(60);
  Text7->setToolTip(QStringLiteral("Note che vengono inserire nei doc.ti (Max.60 car.)"));
  Text77 = new QLineEdit(this);
  Text77->setObjectName(QStringLiteral("Text77"));
  Text77->setMaxLength(60);
  Text77->setToolTip(QStringLiteral("Note che vengono solo stampate con i doc.ti (Max.60 car.)"));
  corte->addWidget(Text7);
  corte->addWidget(Text77);
  layout->addLayout(corte);
  Text7->hide();
  Text77->hide();
  resize(520, 360);
}

void frmVAgend::ToolClick(Tool* t) {
  const QString n = t->Name();
  if (n == QLatin1String("Uscita")) {
    // close() passes through closeEvent, so "Uscita" counts as leaving with the text kept.
    close();
  } else if (n == QLatin1String("Salva Conf.")) {
    SalvaNote();
  } else if (n == QLatin1String("Stampa")) {
    Stampa();
  }
}

void frmVAgend::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Esc leaves without writing the text back.
    ChiusoDaUtente = false;
    // hide() raises no close event; close() here would set the flag to true again and the text
    // would be written back.
    hide();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmVAgend::closeEvent(QCloseEvent* e) {
  ChiusoDaUtente = true;
  QDialog::closeEvent(e);
}

// Each block is one typed line, and its layout knows where the box wrapped it: a block "uno due
// tre" broken before "tre" gives two entries. The result depends on the box's present width and
// font.
QStringList RigheMostrate(QPlainTextEdit* box) {
  QStringList out;
  QTextDocument* doc = box->document();
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    // So "a\n" gives one line and "a\n\nb" three. An empty box holds a single empty block and
    // gives an empty list.
    const QString text = b.text();
    // The last block of a text that ends with a line break is the empty piece after it.
    if (!b.next().isValid() && text.isEmpty()) break;
    layout->blockBoundingRect(b);  // lays the block out at the box's width
    const QTextLayout* tl = b.layout();
    // A block without laid-out lines goes out whole, so that its text is not lost.
    if (!tl || tl->lineCount() == 0) {
      out << text;
      continue;
    }
    for (int i = 0; i < tl->lineCount(); ++i) {
      const QTextLine l = tl->lineAt(i);
      out << text.mid(l.textStart(), l.textLength());
    }
  }
  return out;
}

void frmVAgend::SalvaNote() {
  ErrSection s(QStringLiteral("Sect. SalvaNote()"));
  s.run([&] {
    // The lines are taken before the window hides, at the width the user saw. DocNoteRighe picks
    // them up from Righe once it finds Salvato true.
    if (Tag == QLatin1String("Note Documento")) {
      Righe = RigheMostrate(RichTextBox1);
      Salvato = true;
      hide();
      return 0;
    }
    const QString testo = RichTextBox1->toPlainText();
    // With no path or an empty box there is message 28 and no write, so a file cannot be emptied
    // from here.
    if (Percorso.trimmed().isEmpty() || testo.isEmpty()) {
      MsgBox(DizionMsg(28), vbInformation, kMorvo);
      return 0;
    }
    const bool programma = Percorso.trimmed().endsWith(QLatin1String("Morvo-CRM.ini"), Qt::CaseInsensitive);
    // Any answer but Yes leaves the file as it was and the window open.
    if (MsgBox(DizionMsg(programma ? 288 : 3), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    const QString local = sys::LocalPath(Percorso.trimmed());
    if (local.isEmpty()) throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("SalvaNote"), Percorso);
    // The text as the other programs read it: Windows-1252, CR LF, a line break at
    // the end; written under another name and put in place whole.
    QString righe = testo;
    // CR LF is first brought down to LF; otherwise the next replacement would turn an existing CR
    // LF into CR CR LF.
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    righe.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QSaveFile f(local);
    // The tests run in order and stop at the first failure. Until commit() succeeds the old file
    // stays in place, so a failed write does not leave half a text there.
    if (!f.open(QIODevice::WriteOnly) || f.write(sys::EncodeCp1252(righe + QStringLiteral("\r\n"))) < 0 || !f.commit())
      throw MorvoError(ERR_BAD_FILE, QStringLiteral("SalvaNote"), QStringLiteral("Cannot write %1").arg(Percorso));
    // The window stays open after a file is written: the user may go on editing and save again.
    Salvato = true;
    return 0;
  });
}

void frmVAgend::Stampa() {
  ErrSection s(QStringLiteral("Sect. Stampa()"));
  s.run([&] {
    // Qt separates the paragraphs of a selection with U+2029 instead of a line feed; without the
    // replacement the split below would find a single line.
    QString testo = RichTextBox1->textCursor().selectedText();
    testo.replace(QChar(0x2029), QLatin1Char('\n'));
    if (testo.isEmpty()) testo = RichTextBox1->toPlainText();
    Stampante& p = Printer();
    p.FontName = RichTextBox1->font().family();
    p.FontSize = 10;
    constexpr double kMargine = 720, kRiga = 240, kFondo = 15400;
    p.CurrentY = kMargine;
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
      // Tested before a line is printed, not after, so a text that ends at the foot of a page
      // brings no empty page after it.
      if (p.CurrentY > kFondo) {
        p.NewPage();
        p.CurrentY = kMargine;
      }
      p.CurrentX = kMargine;
      p.Print(riga);
      p.CurrentY += kRiga;
    }
    p.EndDoc();
    return 0;
  });
}

void DocNote(int kind, db::Recordset& source, bool editable) {
  // A QPointer turns null if the window is destroyed while it is shown; hence the tests of
  // `window` after ShowModal, and the delete at the end, harmless on null.
  QPointer<frmVAgend> window;
  try {
    SetMousePointer(vbHourglass);
    const bool memo = kind >= 21 && kind <= 25;
    const QString field = campoDi(kind);
    // The kinds without a column belong to the other functions; they are refused before a window
    // is created.
    if (field.isEmpty() || kind == 8 || kind == 9 || kind == 12 || kind == 13 || kind == 14)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocNote"), ErrorText(ERR_INVALID_CALL));
    window = new frmVAgend;
    // A long text of the dictionary is its row's text column, and only read.
    if (memo) {
      // Forced whatever the caller asked: with editable false the write-back below is skipped, so
      // the column name campoDi gives for these kinds is not used on the record.
      editable = false;
      window->TagTesto = QStringLiteral("**");
    }
    prepara(window, kind, editable);
    // Value(1) is the second column, counted from 0. A null shows as an empty text.
    const QVariant notes = memo ? source.Value(1) : source.Value(field);
    window->RichTextBox1->setPlainText(notes.isNull() ? QString() : notes.toString());
    if (kind == 10) {
      for (auto [box, col] : {std::pair{window->Text7, "ANNOTAZ"}, std::pair{window->Text77, "ANNOTAZ1"}}) {
        const QVariant v = source.Value(QLatin1String(col));
        box->setText(v.isNull() ? QString() : v.toString());
        // prepara locks only the large box; the short notes need their own lock.
        box->setReadOnly(!editable);
      }
    }
    SetMousePointer(vbDefault);
    ShowModal(window);
    if (window && editable && window->ChiusoDaUtente && window->TagTesto != QLatin1String("**")) {
      const QString testo = senzaSpazi(window->RichTextBox1->toPlainText());
      const QVariant prima = source.Value(field);
      // Assigned only when different, so a row whose text did not change is not put in edit. Null
      // and empty compare equal: a null column left blank stays null. The comparison is with the
      // trimmed text, so a stored " abc" comes back as "abc" even if nothing was typed.
      if (testo != (prima.isNull() ? QString() : prima.toString())) source.SetValue(field, testo);
      if (kind == 10) {
        // setText clears the modified flag, so only the user's typing counts here.
        if (window->Text7->isModified()) source.SetValue(QStringLiteral("ANNOTAZ"), window->Text7->text());
        if (window->Text77->isModified()) source.SetValue(QStringLiteral("ANNOTAZ1"), window->Text77->text());
      }
    }
    // The work centres' and the plans' notes are saved with their row.
    if (window && (kind == 2 || kind == 3) && source.EditMode() != db::adEditNone) source.Update();
  } catch (const MorvoError& e) {
    // The hourglass goes before the error is shown, as an error may arise while it is still on.
    SetMousePointer(vbDefault);
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  delete window.data();
}

// Nothing is read back after ShowModal: for a file, SalvaNote writes while the window is open, and
// closing it in any way drops what was typed since the last save.
void DocNote(int kind, const QString& testo, bool editable) {
  QPointer<frmVAgend> window;
  try {
    SetMousePointer(vbHourglass);
    if (kind != 8 && kind != 11 && kind != 12 && kind != 13)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocNote"), ErrorText(ERR_INVALID_CALL));
    const bool file = kind == 11 || kind == 12;
    QString mostrato = testo;
    if (file) {
      const QString local = sys::LocalPath(testo.trimmed());
      if (local.isEmpty() || !QFile::exists(local)) {
        // This way out skips the common end of the function, so it restores the pointer itself; no
        // window exists yet.
        SetMousePointer(vbDefault);
        MsgBox(DizionMsg(32) + QStringLiteral("\n\n[ ") + testo.trimmed() + QStringLiteral(" ]"), vbInformation, kMorvo);
        return;
      }
      QFile f(local);
      if (!f.open(QIODevice::ReadOnly))
        throw MorvoError(ERR_BAD_FILE, QStringLiteral("DocNote"), QStringLiteral("Cannot read %1").arg(testo.trimmed()));
      // The file as the other programs keep it: Windows-1252, whatever its lines end with.
      QStringList righe = sys::DecodeCp1252(f.readAll()).split(QLatin1Char('\n'));
      // Splitting at LF alone serves both kinds of line end; the CR left on a piece is then cut.
      for (QString& r : righe)
        if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
      // The closing line break leaves an empty last piece: "a\r\nb\r\n" splits into "a", "b" and
      // "". It is dropped because SalvaNote adds a line break at the end; kept, it would make the
      // file one line longer at every save.
      if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
      mostrato = righe.join(QLatin1Char('\n'));
    }
    window = new frmVAgend;
    prepara(window, kind, editable);
    if (file) {
      // Percorso is what SalvaNote writes to; Text7 only shows it, disabled, perhaps cut at its 60
      // characters.
      window->Percorso = testo.trimmed();
      window->Text7->setText(window->Percorso);
      window->Text7->setEnabled(false);
      window->RichTextBox1->setReadOnly(!editable);
    }
    // The list of databases is recognised by its heading inside the text, so this wording must
    // match the one its maker writes. The width becomes 913 pixels.
    if (kind == 8 && testo.contains(QLatin1String("Lists db(s) connected (physical names):")))
      window->resize(13700 / kTwips, window->height());
    window->RichTextBox1->setPlainText(mostrato);
    SetMousePointer(vbDefault);
    ShowModal(window);
  } catch (const MorvoError& e) {
    SetMousePointer(vbDefault);
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  delete window.data();
}

// Returns lines only after "Salva Conf."; Esc, the close button and "Uscita" leave Salvato false
// and the list empty.
QStringList DocNoteRighe(int kind) {
  QPointer<frmVAgend> window;
  QStringList righe;
  try {
    SetMousePointer(vbHourglass);
    if (kind != 9 && kind != 14) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocNote"), ErrorText(ERR_INVALID_CALL));
    window = new frmVAgend;
    bool editable = true;
    prepara(window, kind, editable);
    SetMousePointer(vbDefault);
    ShowModal(window);
    if (window && window->Salvato) {
      // For kind 14 a text of blanks counts as none; for kind 9 the same text is returned as its
      // lines.
      const bool vuoto = window->RichTextBox1->toPlainText().trimmed().isEmpty();
      if (!(kind == 14 && vuoto)) righe = window->Righe;
    }
  } catch (const MorvoError& e) {
    SetMousePointer(vbDefault);
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  delete window.data();
  return righe;
}

// Like DocNote on a record, but it opens the recordset itself and saves the row itself.
void DocNoteDitta(bool editable) {
  QPointer<frmVAgend> window;
  try {
    SetMousePointer(vbHourglass);
    window = new frmVAgend;
    auto* dat = new DataControl(window, QStringLiteral("DatNote"));
    dat->hide();
    QString path = Catalogo::XImpostaz().percorso();
    CondizioneSql q = SqlNoteDitta();
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // A failing open has been reported by the database layer: nothing is shown.
    if (ApriDBAdo(window, dat, path, q.sql, cn, rs, q.params) != 0 || !window || !rs) {
      // The common end of the function is not reached from here, so the pointer and the window are
      // dealt with on the spot.
      SetMousePointer(vbDefault);
      delete window.data();
      return;
    }
    prepara(window, 0, editable);
    window->TagTesto = QStringLiteral("*");
    // Without a row the box simply stays empty; the row is not created until the window is closed
    // with its text kept.
    if (rs->RecordCount() > 0) {
      rs->MoveFirst();
      const QVariant v = rs->Value(QStringLiteral("NOTE_VARIE"));
      window->RichTextBox1->setPlainText(v.isNull() ? QString() : v.toString());
    }
    SetMousePointer(vbDefault);
    ShowModal(window);
    if (window && editable && window->ChiusoDaUtente) {
      const QString testo = senzaSpazi(window->RichTextBox1->toPlainText());
      // The new row must exist before its value is read and compared. Even with an empty text it
      // is saved, because the pending addition is enough for the Update below.
      if (rs->RecordCount() == 0) rs->AddNew();
      const QVariant prima = rs->Value(QStringLiteral("NOTE_VARIE"));
      if (testo != (prima.isNull() ? QString() : prima.toString())) rs->SetValue(QStringLiteral("NOTE_VARIE"), testo);
      if (rs->EditMode() != db::adEditNone) rs->Update();
    }
  } catch (const MorvoError& e) {
    SetMousePointer(vbDefault);
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  delete window.data();
}

void RegistraNote() {
  RegistraDocNote([](int& kind, const std::shared_ptr<db::Recordset>& source, QVariant&, bool& editable) {
    // A request without a recordset shows nothing.
    if (source) DocNote(kind, *source, editable);
  });
}
