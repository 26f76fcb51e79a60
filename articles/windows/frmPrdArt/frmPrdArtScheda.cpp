// The behaviour of the article card around its record: the common frame of the
// tools of its two bars and the satellite windows they open, the classification
// fields, the note file and the status light.
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QUrl>

#include "articles/engine/MdArticoli.h"
#include "articles/engine/MdSatellitiArt.h"
#include "articles/windows/frmPrdArt/MdServizi.h"
#include "articles/windows/InterfacceArticoli.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "articles/windows/frmPrdArtC.h"
#include "articles/windows/frmPrdArtL.h"
#include "articles/windows/frmPrdArtVR.h"
#include "articles/windows/frmPrdArtXX.h"
#include "articles/windows/frmSeekAQ.h"
#include "articles/windows/frmSeekCV.h"
#include "articles/windows/frmSeekImg.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/Log.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kBarra23 = QStringLiteral("Sect. ActiveBar23_ToolClick()");
const QString kBarra24 = QStringLiteral("Sect. ActiveBar24_ToolClick()");

// A double click on a control, to a function.
class DoppioClic : public QObject {
 public:
  // The parent widget owns the filter, so it lives as long as the control it watches and needs no
  // delete of its own.
  DoppioClic(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  // The object passed in is ignored, so one instance serves the single control it is installed on.
  // Returning true ends the event there: the control does not also handle the double click, for
  // example by selecting a word. Other events pass through untouched.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick) {
      f_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> f_;
};

// Null, blank text and "0" all count as empty, because the numeric code columns hold 0 when
// nothing is chosen. The text is trimmed first, so " 0 " is empty, while "00" is not.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toString().trimmed() == QLatin1String("0"); }

}  // namespace

// Run this once per window: Qt keeps every connection, so a second call would run each handler
// twice per click. The two combos have a double-click signal of their own; Text3 reaches the same
// function through an event filter.
void frmPrdArt::collegaScheda() {
  connect(DBCombo5, &DataCombo::Click, this, &frmPrdArt::DBCombo5_Click);
  connect(DBCombo6, &DataCombo::Click, this, &frmPrdArt::DBCombo6_Click);
  connect(DBCombo5, &DataCombo::DoubleClick, this, [this] { ClassificazioneDoppioClic(DBCombo5); });
  connect(DBCombo6, &DataCombo::DoubleClick, this, [this] { ClassificazioneDoppioClic(DBCombo6); });
  Text3->installEventFilter(new DoppioClic(Text3, [this] { ClassificazioneDoppioClic(Text3); }));
}

// ---- The common frame of the card's tools ----------------------------------------------

void frmPrdArt::StrumentoScheda(const QString& section, const std::function<void(std::shared_ptr<db::Recordset>, bool)>& run,
                                bool focus) {
  // Runs one tool on the current article. With the card closed, it locks the article chosen in the
  // list, hands its record to the tool, then saves, unlocks and puts the list back. With the card
  // open, the card's own record is used and nothing is locked or released here.
  db::Recordset* rs = elenco();
  if (!rs || rs->FetchedCount() == 0 || rs->Eof() || rs->Bof()) return;
  const bool dallElenco = !schedaAperta_;
  std::shared_ptr<db::Recordset> list;
  QVariant pos;
  // Taken before the lock, which replaces the recordset in DatArticol with the article's own row;
  // the number is needed again to find the article in the list afterwards.
  const long numero = numeroCorrente();
  bool bloccato = false;
  ErrSection s(section);
  s.run([&] {
    if (dallElenco) {
      // The article is locked while the tool works on it, as the card locks it.
      list = DatArticol->Recordset();
      // The bookmark belongs to the list recordset, so it is only of use together with the pointer
      // kept in list.
      pos = rs->Bookmark();
      CondizioneSql saved;
      const CondizioneSql sql = RigaArticolo(numero);
      if (BlockRdAdoTB(lockConn_, DatArticol, saved, sql, lock_, QVariant()) != 0) {
        // A lock that failed may already have swapped the recordset, so the list is put back
        // before leaving.
        if (DatArticol->Recordset() != list) DatArticol->SetRecordset(list);
        list.reset();
        return -1;
      }
      // Set as soon as the lock is held, before the row is checked. The release below therefore
      // runs even when the record turns out to be empty or the tool was never called.
      bloccato = true;
      if (!DatArticol->Recordset() || DatArticol->Recordset()->RecordCount() == 0) return -1;
    } else {
      // What the user typed in the card goes into the record the satellite shows.
      DatArticol->CommitBound();
    }
    // From the list the tool may always edit, since the lock was just obtained; from the card it
    // may edit only if the card itself can.
    run(DatArticol->Recordset(), dallElenco || Editabile());
    return 0;
  });
  if (bloccato) {
    ErrSection s2(section);
    s2.run([&] {
      QString key;
      CondizioneSql keep{QStringLiteral("*"), {}};
      // Keeps the edited record alive, so that the cancel below acts on that very record.
      const std::shared_ptr<db::Recordset> rec = DatArticol->Recordset();
      int r = SBlockRdAdoTB(lockConn_, DatArticol, keep, lock_, key, QVariant());
      // A non-zero result with locks still held means the save failed and the article is not yet
      // free. The edit is cancelled and the release is tried a second time, now with nothing left
      // to write.
      if (r != 0 && rec && rec->HoldsLocks()) {
        // A change the server refused is dropped (the user was told why), and the
        // article is let go.
        rec->CancelUpdate();
        lock_ = true;
        SBlockRdAdoTB(lockConn_, DatArticol, keep, lock_, key, QVariant());
      }
      // r still holds the result of the first attempt, as the second is not assigned to it. A
      // change that was dropped therefore counts as not saved, and the queued pictures stay on
      // disk.
      dopoSalvataggio(r == 0);
      riportaElenco(list, pos, numero);
      return 0;
    });
    ripristinaElenco();
  } else if (schedaAperta_) {
    // The card shows what the satellite changed in its record.
    DatArticol->RefreshBound();
    Ridis();
  }
  // Tools that leave another program in front pass false, so that this window does not cover it
  // again.
  if (focus && isVisible()) {
    activateWindow();
    setFocus();
  }
}

// Only queues the path; the file is touched in dopoSalvataggio once the save has its result. Empty
// paths and repeats are left out.
void frmPrdArt::CancellaDopoSalvataggio(const QString& path) {
  if (!path.isEmpty() && !fileDaCancellare_.contains(path)) fileDaCancellare_.append(path);
}

// The queue is copied and emptied before the result is looked at. After a failed save the paths
// are forgotten, because the record still names those pictures, and a later save of another
// article must not delete them.
void frmPrdArt::dopoSalvataggio(bool saved) {
  const QStringList files = fileDaCancellare_;
  fileDaCancellare_.clear();
  if (!saved) return;
  for (const QString& f : files) {
    const QString local = sys::LocalPath(f);
    // The record is already saved at this point, so a file that cannot be removed is logged and
    // the loop goes on with the next one.
    if (!local.isEmpty() && QFile::exists(local) && !QFile::remove(local))
      sys::Log(QStringLiteral("The picture %1 could not be deleted").arg(local));
  }
}

// ---- The tools -----------------------------------------------------------------------------

void frmPrdArt::SchedaContabile() {
  StrumentoScheda(kBarra23, [this](std::shared_ptr<db::Recordset> rec, bool editable) {
    bool prezzi = false;
    // VisPrdArtC deletes the form it is given, so nothing is freed here. It sets prezzi when it
    // returns, which is why the flag is tested only afterwards.
    VisPrdArtC(new frmPrdArtC(this), rec, editable, prezzi);
    if (prezzi && schedaAperta_) Ridis();
  });
}

void frmPrdArt::ListiniQta() {
  StrumentoScheda(kBarra23, [this](std::shared_ptr<db::Recordset> rec, bool editable) {
    VisPrdArtL(new frmPrdArtL(this), rec, DatCodQta, editable);
  });
}

void frmPrdArt::CodiciVari() {
  StrumentoScheda(kBarra23, [this](std::shared_ptr<db::Recordset> rec, bool editable) {
    VisSeekCV(new frmSeekCV(this), rec, DatCodA, editable, Suffisso());
  });
}

void frmPrdArt::Acquisto() {
  StrumentoScheda(kBarra23, [this](std::shared_ptr<db::Recordset> rec, bool editable) {
    VisSeekAQ(new frmSeekAQ(this), rec, Suffisso(), editable);
  });
}

void frmPrdArt::Immagine() {
  StrumentoScheda(kBarra24, [this](std::shared_ptr<db::Recordset> rec, bool editable) {
    auto* f = new frmSeekImg(this);
    // The old picture goes once the record that forgets it is saved.
    f->CancellaFile = [this](const QString& path) { CancellaDopoSalvataggio(path); };
    SeekImg(f, rec, 1, editable);
  });
}

void frmPrdArt::Proprieta() {
  StrumentoScheda(kBarra24, [this](std::shared_ptr<db::Recordset> rec, bool editable) {
    VisPrdArtVR(new frmPrdArtVR(this), rec, 0, editable);
  });
}

void frmPrdArt::SchedaDisegno() {
  // Tested before StrumentoScheda, so that an article is not locked and released for a window that
  // was never registered.
  if (!FinestreFrmPrdArt.schedaDisegno) return;
  StrumentoScheda(kBarra24, [this](std::shared_ptr<db::Recordset> rec, bool editable) {
    FinestreFrmPrdArt.schedaDisegno(this, std::move(rec), editable);
  });
}

void frmPrdArt::Diagramma() {
  // This tool only passes on the article's number, so it does without StrumentoScheda and takes no
  // lock.
  if (!FinestreFrmPrdArt.diagramma) return;
  db::Recordset* rs = DatArticol->Recordset() ? DatArticol->Recordset().get() : nullptr;
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return;
  // Only an article with a bill of materials has a tree.
  if (rs->HasField(QStringLiteral("DIST")) && rs->Value(QStringLiteral("DIST")).toInt() == 0) return;
  FinestreFrmPrdArt.diagramma(long(rs->Value(QStringLiteral("NUMERO")).toLongLong()));
  activateWindow();
}

void frmPrdArt::CampiPersonali() {
  StrumentoScheda(kBarra24, [this](std::shared_ptr<db::Recordset> rec, bool editable) {
    Tool* t = ActiveBar24->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("CP"));
    CP_CP(1, rec, t->ToolTipText(), editable);
  });
}

void frmPrdArt::NoteArticolo() {
  StrumentoScheda(
      kBarra24,
      [this](std::shared_ptr<db::Recordset> rec, bool editable) {
        // The inner section reports under message 130, the same text shown below when the file
        // cannot be created or opened.
        ErrSection s(DizionMsg(130));
        s.run([&] {
          const QString code = rec->Value(QStringLiteral("CODICE")).toString();
          const QString file = FileNote(ContestoDaGlobali(), code);
          if (file.isEmpty()) {
            // A code that would name a file elsewhere names none.
            MsgBox(DizionMsg(9985).arg(code.trimmed()), vbInformation, kMorvo);
            return 0;
          }
          const QString local = sys::LocalPath(file);
          if (local.isEmpty() || !QFile::exists(local)) {
            // Someone who may only read the article is told that there is no note, and no file is
            // created.
            if (!editable) {
              MsgBox(DizionMsg(329), vbInformation, kMorvo);
              return 0;
            }
            if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
            if (!CreaFileNote(file)) {
              MsgBox(DizionMsg(130) + QStringLiteral("\n\n[") + file + QLatin1Char(']'), vbExclamation, kMorvo);
              return 0;
            }
          }
          // The desktop's program for text files opens it; nothing runs through a shell.
          if (!sys::OpenWithDesktop(QUrl::fromLocalFile(sys::LocalPath(file))))
            MsgBox(DizionMsg(130) + QStringLiteral("\n\n[") + file + QLatin1Char(']'), vbExclamation, kMorvo);
          return 0;
        });
      },
      false);
}

// ---- The status light ------------------------------------------------------------------------

void frmPrdArt::Semaforo_Mngmt(double inProduzione) {
  ErrSection s(QStringLiteral("Sect. Semaforo_Mngmt()"));
  s.run([&] {
    // The light starts as green without a tip, and only yellow or red replace these. With no open
    // record the light keeps what it last showed.
    const auto& rec = DatArticol->Recordset();
    if (!rec || !rec->IsOpen() || rec->RecordCount() == 0) return 0;
    QString key = QStringLiteral("SLGreen"), tip;
    const SommeStrati somme =
        LeggiSommeStrati(*Catalogo::Articoli().connessione(), Suffisso(), long(rec->Value(QStringLiteral("NUMERO")).toLongLong()));
    // Without a SCORTA_MIN column the minimum stock counts as 0.
    const double minima = rec->HasField(QStringLiteral("SCORTA_MIN")) ? rec->Value(QStringLiteral("SCORTA_MIN")).toDouble() : 0;
    switch (ColoreSemaforo(somme, inProduzione, minima)) {
      case Semaforo::Giallo:
        key = QStringLiteral("SLYellow");
        tip = DizionMsg(1017);
        break;
      case Semaforo::Rosso:
        key = QStringLiteral("SLRed");
        tip = DizionMsg(252);
        break;
      case Semaforo::Verde: break;
    }
    MostraSemaforo(Stoplight, key, tip);
    return 0;
  });
}

// ---- Classification ---------------------------------------------------------------------------

void frmPrdArt::DBCombo5_Click(int index) {
  if (!schedaAperta_ || !Editabile()) return;
  ErrSection s(QStringLiteral("Sect. DBCombo5_Click()"));
  s.run([&] {
    // Stores what is still pending in the other fields before the record is changed directly.
    DatArticol->CommitBound();
    DatArticol->Recordset()->SetValue(QStringLiteral("CODICE_CAT"), DBCombo5->ItemValue(index));
    // The value is already in the record, so the combo is marked as unchanged and is not taken for
    // a pending edit.
    DBCombo5->SetDataChanged(false);
    DBCombo6->setFocus();
    return 0;
  });
}

void frmPrdArt::DBCombo6_Click(int index) {
  if (!schedaAperta_ || !Editabile()) return;
  ErrSection s(QStringLiteral("Sect. DBCombo6_Click()"));
  s.run([&] {
    DatArticol->CommitBound();
    db::Recordset& rec = *DatArticol->Recordset();
    rec.SetValue(QStringLiteral("CODICE_MARC"), DBCombo6->ItemValue(index));
    // CODICE_MARC1 is read from the current row of DatMarche, so the row source has to move to the
    // clicked line first.
    if (DBCombo6->MoveRowSourceTo(index)) rec.SetValue(QStringLiteral("CODICE_MARC1"), DatMarche->Recordset()->Value(QStringLiteral("CODICE_MARC")));
    DBCombo6->SetDataChanged(false);
    focusNextChild();
    return 0;
  });
}

// Empties one classification after a confirmation. The field that was double-clicked selects both
// the question and the columns to clear, since a single choice can fill several of them: Text3
// stands for four columns, DBCombo6 for two and DBCombo5 for one.
void frmPrdArt::ClassificazioneDoppioClic(QWidget* field) {
  if (!schedaAperta_ || !Editabile()) return;
  ErrSection s(QStringLiteral("Sect. DblClick()"));
  s.run([&] {
    db::Recordset& rec = *DatArticol->Recordset();
    struct Campo {
      QString col;
      QVariant value;
    };
    int msg = 0;
    QList<Campo> clear;
    // Text3 is judged by the text it shows, the combos by the value in the record.
    if (field == Text3 && !Text3->text().trimmed().isEmpty()) {
      msg = 182;
      clear = {{QStringLiteral("PCPARTA"), QString()},
               {QStringLiteral("PCPARTV"), QString()},
               {QStringLiteral("CODICE_MRC"), 0},
               {QStringLiteral("CODICE_MRC1"), QString()}};
    } else if (field == DBCombo5 && !vuoto(rec.Value(QStringLiteral("CODICE_CAT")))) {
      msg = 180;
      clear = {{QStringLiteral("CODICE_CAT"), 0}};
    } else if (field == DBCombo6 && !vuoto(rec.Value(QStringLiteral("CODICE_MARC")))) {
      msg = 181;
      clear = {{QStringLiteral("CODICE_MARC"), 0}, {QStringLiteral("CODICE_MARC1"), QString()}};
    }
    // A field that is already empty asks nothing.
    if (msg == 0) return 0;
    if (MsgBox(DizionMsg(msg), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    // Pending edits go into the record first; otherwise the refresh below would overwrite them on
    // screen with the older values.
    DatArticol->CommitBound();
    for (const Campo& c : clear) rec.SetValue(c.col, c.value);
    DatArticol->RefreshBound();
    return 0;
  });
}
