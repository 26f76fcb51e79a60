/*
 * Shows the picture a record names in a modal window, where it can be replaced, saved into the
 * record or removed; a second opener shows a picture with a link that closes itself. The SeekImg
 * functions work out the path, fill the hidden boxes, show the window and delete it. The mode in
 * Text2 decides which field is written and in what form, so it is set before the window is shown.
 * ApreFile only notes a choice in Text1 and Check1; Salva writes it, and closeEvent calls Salva
 * while Check1 is still set.
 */
#include "articles/windows/frmSeekImg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include "articles/engine/MdSatellitiArt.h"
#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdApri.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// Window sizes are reckoned in twips, 15 to a pixel at 96 dpi.
constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");

// Salva, Cancella and SeekImg read fields only after this test: a null, closed or empty recordset,
// or one past either end, has no row to read.
bool corrente(const std::shared_ptr<db::Recordset>& rs) {
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
}

void mancante(const QString& path) {
  MsgBox(DizionMsg(32) + QStringLiteral("\n\n[ Path -> ") + path + QStringLiteral(" ]"), vbInformation, kMorvo);
}

void rifiutato(const QString& what) { MsgBox(DizionMsg(9985).arg(what.trimmed()), vbInformation, kMorvo); }

}  // namespace

// Swaps the folder that stands for a drive with the drive's letter. If drive D is the folder
// /srv/d, then /srv/d/img/a.jpg becomes D:\img\a.jpg. A root of "/" takes the leading slash away
// with it, which is why one is put back.
QString PercorsoDiUnita(const QString& local) {
  const QString path = QDir::cleanPath(QFileInfo(local).absoluteFilePath());
  const QChar drive = sys::DriveOfLocal(path);
  if (drive.isNull()) return QString();
  const QString root = QDir::cleanPath(sys::DriveFolder(drive));
  QString rest = path.mid(root.size());
  if (!rest.startsWith(QLatin1Char('/'))) rest.prepend(QLatin1Char('/'));
  rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return QString(drive.toUpper()) + QLatin1Char(':') + rest;
}

// Both kinds of slash separate the parts, and only a whole part equal to ".." is refused, so
// "a..b.jpg" passes. A drive letter must belong to a drive that is ready, and the path must also
// translate to one of this machine.
bool PercorsoSicuro(const QString& path) {
  const QString p = path.trimmed();
  if (p.isEmpty()) return false;
  const QStringList parts = QString(p).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
  for (const QString& part : parts)
    if (part.trimmed() == QLatin1String("..")) return false;
  if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && !sys::DriveReady(p.at(0))) return false;
  return !sys::LocalPath(p).isEmpty();
}

frmSeekImg::frmSeekImg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekImg"));
  setWindowTitle(QStringLiteral("Immagine"));
  auto* top = new QVBoxLayout(this);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Apre File"))->SetToolTipText(QStringLiteral("Apre File (F4)"));
  b->Add(1, QStringLiteral("Salva"))->SetToolTipText(QStringLiteral("Salva (F3)"));
  b->Add(2, QStringLiteral("Cancella"))->SetToolTipText(QStringLiteral("Cancella (F5)"));
  b->Add(3, QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa (F8)"));
  b->Add(4, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmSeekImg::ToolClick);
  DatSeekImg = new DataControl(this, QStringLiteral("DatSeekImg"));
  DatSeekImg->hide();
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setAlignment(Qt::AlignCenter);
  // A QLabel has no click signal; the filter catches the mouse press that opens the link.
  Picture1->installEventFilter(this);
  top->addWidget(Picture1, 1);
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text1->hide();
  Text2->hide();
  Check1 = new CheckBox(QStringLiteral("Controllo se salvato"), this, QStringLiteral("Check1"));
  Check1->hide();
  // Three ticks of 600 ms close the window about 1.8 seconds after showEvent starts the timer.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(600);
  connect(Timer1, &QTimer::timeout, this, [this] {
    // The information picture goes by itself at the third tick.
    if (++Tick >= 3) {
      Timer1->stop();
      close();
    }
  });
  ScegliFile = [](QWidget* parent, const QString& folder) {
    QFileDialog dlg(parent, DizionMsg(1423), folder);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(QStringLiteral("Immagini (*.bmp *.jpg *.jpeg *.gif *.png *.tif *.tiff *.ico);;* (*)"));
    if (ShowModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().first();
  };
  resize(7080 / kTwips, 8000 / kTwips);
}

// Only mode "2" works on PATHH; the folder and catalogue modes share IMMAGINE.
QString frmSeekImg::campo() const { return Modo() == QLatin1String("2") ? QStringLiteral("PATHH") : QStringLiteral("IMMAGINE"); }

// The first tool answers for the first four, because strumenti() switches them together.
bool frmSeekImg::StrumentiAttivi() const { return ActiveBar21->ToolById(0)->Enabled(); }

// A file that cannot be read empties the label, so the previous picture is not left standing.
// Text1 and Check1 are the caller's to set.
bool frmSeekImg::Carica(const QString& local) {
  QPixmap pm;
  if (local.isEmpty() || !pm.load(local)) {
    Picture1->clear();
    return false;
  }
  Picture1->setPixmap(pm);
  return true;
}

// Fits the window to the picture: 400 x 300 pixels give 6200 x 5705 twips, that is 413 x 380
// pixels. A picture up to 126 pixels wide keeps the standard width of 7080 twips, while the height
// follows any loaded picture.
void frmSeekImg::Dimensiona() {
  int w = 7080, h = 8000;
  const QPixmap pm = Picture1->pixmap();
  if (!pm.isNull()) {
    if (pm.width() * kTwips + 200 > 2100) w = pm.width() * kTwips + 200;
    h = pm.height() * kTwips + 1205;
  }
  resize(w / kTwips, h / kTwips);
}

void frmSeekImg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Dimensiona();
  if (Modo() == QLatin1String("3")) {
    Tick = 0;
    Timer1->start();
  }
}

// Cancelling the file dialog changes nothing. A choice is shown at once but reaches the record
// only through Salva.
void frmSeekImg::ApreFile() {
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    QString start = CartellaImmagini(ContestoDaGlobali());
    if (Modo() == QLatin1String("1") && !CnfImageUnit.trimmed().isEmpty()) start = CnfImageUnit.trimmed() + QLatin1Char('\\');
    const QString chosen = ScegliFile ? ScegliFile(this, sys::LocalPath(start)) : QString();
    if (chosen.isEmpty()) return 0;
    Carica(chosen);
    Dimensiona();
    Check1->SetValue(1);
    Text1->setText(chosen);
    return 0;
  });
}

// Sets the record's field without calling Update, so storing the change is left to whoever holds
// the record. In folder mode the file is copied first: a copy that fails throws before the field
// is touched.
void frmSeekImg::Salva() {
  const QString field = campo();
  const QString chosen = Text1->text().trimmed();
  if (chosen.isEmpty()) {
    MsgBox(DizionMsg(12), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. Salva()"));
  s.run([&] {
    const auto& rs = DatSeekImg->Recordset();
    if (!corrente(rs)) return 0;
    QString value;
    if (Modo().isEmpty()) {
      // A copy in the company's picture folder, named by the article code and the extension.
      const QString code = rs->Value(QStringLiteral("CODICE")).toString().trimmed();
      const QString ext = chosen.right(4).toUpper();
      // The code and the last four characters of the choice become a file name, so both must pass
      // NomeSicuro before the target is built.
      if (!NomeSicuro(code)) {
        rifiutato(code);
        return 0;
      }
      if (!NomeSicuro(ext)) {
        rifiutato(ext);
        return 0;
      }
      const QString cartella = CartellaImmagini(ContestoDaGlobali());
      const QString target = sys::LocalPath(cartella + code + ext);
      if (target.isEmpty()) throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("Salva"), cartella);
      QDir().mkpath(QFileInfo(target).absolutePath());
      const QString source = QFileInfo(chosen).absoluteFilePath();
      // When the chosen file already is the target there is nothing to copy, and removing the
      // target would destroy the source. Otherwise the old file must go first, because QFile::copy
      // does not overwrite.
      if (QFileInfo(target).absoluteFilePath() != source) {
        if (QFile::exists(target) && !QFile::remove(target))
          throw MorvoError(ERR_PERMISSION_DENIED, QStringLiteral("Salva"), QStringLiteral("Permission denied: ") + target);
        if (!QFile::copy(source, target))
          throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("Salva"), QStringLiteral("File copy failed: ") + source);
      }
      // Only the ending is kept; SeekImg puts the folder and the article code back in front of it.
      value = chosen.right(4);
    } else if (Modo() == QLatin1String("2")) {
      // The path as the records keep it: its drive in RETE unless it is the data drive.
      QString p = chosen;
      // A choice that already has a drive letter is taken as it is; a path of this machine is
      // translated first.
      if (!(p.size() >= 2 && p.at(1) == QLatin1Char(':'))) p = PercorsoDiUnita(chosen);
      if (p.isEmpty()) {
        MsgBox(DizionMsg(9986).arg(chosen), vbInformation, kMorvo);
        return 0;
      }
      // With UnitDati "D", "E:\img\a.jpg" is stored as RETE "E:" and PATHH "\img\a.jpg". On drive
      // D, RETE stays empty and SeekImg supplies UnitDati again when reading.
      const QString drive = p.left(2).toUpper();
      const bool dati = drive.left(1) == UnitDati.trimmed().toUpper().left(1);
      rs->SetValue(QStringLiteral("RETE"), dati ? QString() : drive);
      value = p.mid(2);
    } else {
      // The catalogue keeps the whole path.
      QString p = chosen;
      if (!(p.size() >= 2 && p.at(1) == QLatin1Char(':'))) p = PercorsoDiUnita(chosen);
      // Unlike the path mode, a file on no known drive is not refused here: its path is stored as
      // chosen.
      value = p.isEmpty() ? chosen : p;
    }
    rs->SetValue(field, value);
    Check1->SetValue(0);
    // Called from closeEvent, the flag is already set and that closing simply goes on. Called from
    // the tool, the flag is set before close() so that closeEvent does not save again.
    if (!salvando_) {
      salvando_ = true;
      close();
    }
    return 0;
  });
}

// Takes the picture away from the record. Only folder mode also deletes a file; in the catalogue
// and path modes the file itself is left where it is.
void frmSeekImg::Cancella() {
  const auto& rs = DatSeekImg->Recordset();
  if (!corrente(rs)) return;
  const QString field = campo();
  if (rs->Value(field).toString().trimmed().isEmpty()) {
    MsgBox(DizionMsg(329), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  s.run([&] {
    QString file;
    if (Modo().isEmpty()) {
      const QString code = rs->Value(QStringLiteral("CODICE")).toString().trimmed();
      const QString name = rs->Value(QStringLiteral("IMMAGINE")).toString().trimmed();
      // The name is put together before IMMAGINE is emptied below. If either part is refused, the
      // record is still cleared but no file is deleted.
      if (NomeSicuro(code) && NomeSicuro(name)) file = CartellaImmagini(ContestoDaGlobali()) + code + name;
    } else if (Modo() == QLatin1String("2")) {
      rs->SetValue(QStringLiteral("RETE"), QString());
    }
    rs->SetValue(field, QString());
    // The file goes once the record that forgets it is saved, never before.
    if (!file.isEmpty()) {
      if (CancellaFile) {
        CancellaFile(file);
      } else {
        rs->Update();
        const QString local = sys::LocalPath(file);
        if (!local.isEmpty() && QFile::exists(local)) QFile::remove(local);
      }
    }
    Picture1->clear();
    Text1->clear();
    // Drops a choice not yet saved as well, so closing does not offer to save it.
    Check1->SetValue(0);
    return 0;
  });
}

void frmSeekImg::ToolClick(Tool* tool) {
  const QString n = tool->Name();
  if (!tool->Enabled()) return;
  if (n == QLatin1String("Apre File"))
    ApreFile();
  else if (n == QLatin1String("Salva"))
    Salva();
  else if (n == QLatin1String("Cancella"))
    Cancella();
  else if (n == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (n == QLatin1String("Uscita"))
    close();
}

bool frmSeekImg::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture1 && e->type() == QEvent::MouseButtonPress && Modo() == QLatin1String("3") && !Text1->text().trimmed().isEmpty()) {
    // The link of an information picture: a web address or a document, never a program.
    Timer1->stop();
    Tag = QStringLiteral("Accesso");
    BrowserInternet(Text1->text().trimmed());
    return true;
  }
  return false;
}

void frmSeekImg::keyPressEvent(QKeyEvent* e) {
  const struct {
    int key;
    const char* tool;
  } keys[] = {{Qt::Key_F4, "Apre File"}, {Qt::Key_F3, "Salva"}, {Qt::Key_F5, "Cancella"}, {Qt::Key_F8, "Stampa"}};
  // Esc goes through close() so that closeEvent runs; QDialog's own handling calls reject(), which
  // sends no close event.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  for (const auto& k : keys)
    if (e->key() == k.key) {
      // The function keys work only while the picture may be changed.
      if (StrumentiAttivi()) ToolClick(ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QLatin1String(k.tool)));
      return;
    }
  QDialog::keyPressEvent(e);
}

// Answering no to Salva's question does not keep the window open: the closing goes on and the
// choice is dropped.
void frmSeekImg::closeEvent(QCloseEvent* e) {
  Timer1->stop();
  if (!salvando_ && Check1->Value() == 1) {
    // A picture chosen and not saved: saved first, with its question.
    salvando_ = true;
    Salva();
    salvando_ = false;
  }
  QDialog::closeEvent(e);
}

// ---- Opening --------------------------------------------------------------------------------

namespace {

// Ids 0 to 3 follow `editable`; Uscita, id 4, is not touched, so the window can still be left.
void strumenti(frmSeekImg* w, bool editable) {
  for (int id = 0; id < 4; ++id) w->ActiveBar21->ToolById(id)->SetEnabled(editable);
  QStringList l = EmptyTexts(10);
  l[0] = QStringLiteral("Apre File,File");
  l[1] = QStringLiteral("Salva,Save");
  l[2] = QStringLiteral("Cancella,Delete");
  l[3] = QStringLiteral("Stampa,Print");
  l[4] = QStringLiteral("Uscita,Exit");
  int set = 0;
  if (Zero()) ActBarIco(*w->ActiveBar21, QString(), l, set);
  DizionForm(0, w->objectName(), w, QString());
}

}  // namespace

// Takes over the window: it is deleted at the end even when the record has no current row and
// nothing was shown.
void SeekImg(frmSeekImg* w, std::shared_ptr<db::Recordset> record, int kind, bool editable) {
  QPointer<frmSeekImg> form(w);
  ErrSection s(QStringLiteral("Sect. SeekImg()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->setWindowTitle(DizionMsg(1428));
    if (!corrente(record)) return 0;
    QString file, field;
    bool refused = false;
    if (kind == 1) {
      const QString code = record->Value(QStringLiteral("CODICE")).toString().trimmed();
      field = QStringLiteral("IMMAGINE");
      if (CnfImage) {
        const QString p = PercorsoImmagine(*Catalogo::Articoli().connessione(), code);
        if (!p.isEmpty()) {
          const QString unit = CnfImageUnit.trimmed();
          file = unit.isEmpty() ? p : unit + QLatin1Char('\\') + p;
          // Mode "1" is set only once the catalogue gives a path; otherwise Text2 stays empty,
          // which is the folder mode.
          w->Text2->setText(QStringLiteral("1"));
          // A unit in front of a path with its own drive would name two, as in "E:\D:\img\a.jpg",
          // so that pair is refused too.
          if (!PercorsoSicuro(file) || (!unit.isEmpty() && p.size() >= 2 && p.at(1) == QLatin1Char(':'))) {
            MsgBox(DizionMsg(9986).arg(file), vbInformation, kMorvo);
            file.clear();
            refused = true;
          }
        }
      } else {
        const QString name = record->Value(QStringLiteral("IMMAGINE")).toString().trimmed();
        if (!name.isEmpty()) {
          if (!NomeSicuro(code) || !NomeSicuro(name)) {
            rifiutato(NomeSicuro(code) ? name : code);
            refused = true;
          } else {
            file = CartellaImmagini(ContestoDaGlobali()) + code + name;
            w->Text1->setText(file);
          }
        }
      }
    } else {
      field = QStringLiteral("PATHH");
      w->Text2->setText(QStringLiteral("2"));
      const QString p = record->Value(QStringLiteral("PATHH")).toString().trimmed();
      if (!p.isEmpty()) {
        // RETE is optional in the record; without it, or with it empty, the path is on the data
        // drive.
        QString drive = record->HasField(QStringLiteral("RETE")) ? record->Value(QStringLiteral("RETE")).toString().trimmed() : QString();
        if (drive.isEmpty()) drive = UnitDati.trimmed() + QLatin1Char(':');
        file = drive + p;
        if (!PercorsoSicuro(file)) {
          MsgBox(DizionMsg(9986).arg(file), vbInformation, kMorvo);
          file.clear();
          refused = true;
        } else {
          w->Text1->setText(file);
        }
      }
    }
    // A refused path was emptied above, so this block is skipped and the record keeps its value.
    // Only an accepted path whose file is missing is cleared from the record.
    if (!file.isEmpty()) {
      const QString local = sys::LocalPath(file);
      if (!local.isEmpty() && QFile::exists(local)) {
        w->Carica(local);
      } else {
        // A picture no longer there: an editable record forgets it (saved with the record).
        if (editable && !field.isEmpty()) {
          record->SetValue(field, QString());
          if (field == QLatin1String("PATHH") && record->HasField(QStringLiteral("RETE"))) record->SetValue(QStringLiteral("RETE"), QString());
        }
        SetMousePointer(vbDefault);
        mancante(file);
      }
    }
    (void)refused;
    w->Check1->SetValue(0);
    strumenti(w, editable);
    w->DatSeekImg->SetRecordset(record);
    // The hourglass guard lives until the lambda ends, which is after the modal window closes, so
    // the pointer is reset by hand first.
    SetMousePointer(vbDefault);
    ShowModal(w);
    return 0;
  });
  SetMousePointer(vbDefault);
  // The QPointer is null if the window has already been destroyed, and deleting null does nothing.
  delete form.data();
}

void SeekImg(frmSeekImg* w, const StrumentoInfo& tool) {
  QPointer<frmSeekImg> form(w);
  ErrSection s(QStringLiteral("Sect. SeekImg()"));
  s.run([&] {
    w->setWindowTitle(DizionMsg(1428));
    // Mode "3" must be in place before the window is shown, because showEvent starts the timer by
    // it.
    w->Text2->setText(QStringLiteral("3"));
    w->Text1->setText(tool.link);
    w->Picture1->setToolTip(tool.toolTip);
    if (NomeSicuro(tool.caption)) {
      // A caption "Info" gives "Info.Jpg" when CodIso is "IT" and "Info-US.Jpg" for any other
      // value.
      const QString file = PathImmag + tool.caption.trimmed() + (CodIso == QLatin1String("IT") ? QString() : QStringLiteral("-US")) +
                           QStringLiteral(".Jpg");
      const QString local = sys::LocalPath(file);
      if (!local.isEmpty() && QFile::exists(local))
        w->Carica(local);
      else
        mancante(file);
    } else {
      rifiutato(tool.caption);
    }
    w->Check1->SetValue(0);
    strumenti(w, false);
    ShowModal(w);
    return 0;
  });
  delete form.data();
}
