// The behaviour of the attachments window and its openers: the list and its filters,
// the tools, the list's cells and column buttons, the drive of a row, the file of the
// current row; DocAllegati, DocCmdCancC and DocOffice for the owner windows.
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/MdQuery.h"
#include "documents/windows/MdDocFile.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/Segnalibri.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// Title of the message boxes this window shows.
const QString kMorvo = QStringLiteral("Morvo");
// True only when the set is open, has rows and stands on one of them. A null pointer gives false,
// so callers can pass the result of righe() straight in, and they test this before reading a
// field.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }
// Null, empty and blanks-only values count as the same "nothing", which matters for RETE and
// PATHH, where a field may hold either a null or spaces.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The texts of the type filter's options, as the type list holds them.
const char* const kTipi[] = {"Documento", "Foglio XLS", "Immagine", "Disegno", "Altro ..."};

// Pairs the two global arrays, file type and command, into the table DocOffice hands to
// ApriFileAllegato. Entry 0 is skipped and the loop stops at the shorter array, so a type without
// a command never gets in. With 5 types and 4 commands, the pairs 1 to 3 result.
QVector<ProgrammaFile> tabellaProgrammi() {
  QVector<ProgrammaFile> t;
  for (int i = 1; i < AppFileTipo.size() && i < AppFileCmd.size(); ++i) t.append({AppFileTipo[i], AppFileCmd[i]});
  return t;
}

}  // namespace

// The pointer is borrowed: DatDocc owns the set and ElabVis replaces it. After a call to ElabVis
// an earlier result must not be used again; ask righe() anew. Null means no set, or a closed one.
db::Recordset* frmGestDocc::righe() const {
  const auto& rs = DatDocc->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

// The index is also the type number the other methods compare with: 2 and 4 take a chosen file, 0,
// 1 and 3 make a new one.
int frmGestDocc::TipoScelto() const { return Strumento(2)->ListIndex(); }

// Option5 to Option9 stand for entries 0 to 4 of the type list. The text comes from that list and
// not from the button, because the two differ: the button reads "Foglio Excel" while the rows hold
// "Foglio XLS". kTipi serves only when the list is shorter than the index.
QString frmGestDocc::filtroTipo() const {
  const QRadioButton* opzioni[] = {Option5, Option6, Option7, Option8, Option9};
  for (int i = 0; i < 5; ++i)
    if (opzioni[i]->isChecked()) return Strumento(2)->ListCount() > i ? Strumento(2)->List(i) : QString::fromUtf8(kTipi[i]);
  // Option4, "Tutti", is not among the buttons tested, so it ends here with an empty text: no type
  // chosen.
  return QString();
}

// Reads the number back from the entry riempiCategorie built: "  7.Name" gives "  7", then 7. The
// first entry RifMsg, an empty box and a text that does not start with a number all give 0. Codes
// must fit in three characters, since a fourth digit would be cut off here.
int frmGestDocc::categoriaScelta() const {
  const QString t = Strumento(11)->Text();
  if (t.trimmed().isEmpty() || t == RifMsg) return 0;
  return t.left(3).trimmed().toInt();
}

// Builds the query from the owner, the type button and the category, opens a fresh set and puts it
// in DatDocc. Anything that changes the rows or the filters ends here. The previous set is
// replaced, so the current row is lost and callers that care about the position look for it again.
void frmGestDocc::ElabVis(const QString& ordine) {
  // Before the opener has set the catalog there is nothing to query, so a filter signal arriving
  // that early is ignored.
  if (!DatDocc->Recordset() && proprietario.catalogo.isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. ElabVis()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const CondizioneSql q = ElencoAllegati(proprietario, filtroTipo(), categoriaScelta(), ordine);
    // No statement for this owner: leave with -1 before DatDocc is touched, so the list keeps what
    // it had.
    if (q.vuota()) return -1;
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(q.sql, q.params, Catalogo::DellaDitta(proprietario.catalogo).connessione());
    DatDocc->SetRecordset(rs);
    // Refreshes the file label and drive box for the new set, also when it came back empty and
    // they must be blanked.
    RigaCorrente();
    return 0;
  });
}

// Fills the category list once; a list that already has entries is left alone, so it must be
// cleared first to be read again. The categories come from the Varie catalog, not from the
// owner's.
void frmGestDocc::riempiCategorie() {
  Tool* t = Strumento(11);
  if (t->ListCount() > 0) return;
  ErrSection s(QStringLiteral("Sect. DocActComb()"));
  s.run([&] {
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(CategorieAllegati(), {}, Catalogo::Varie().connessione());
    // With no categories the list stays empty and RifMsg unset; categoriaScelta then gives 0
    // through its test for an empty text.
    if (rs->RecordCount() == 0) return 0;
    RifMsg = QStringLiteral("<") + DizionMsg(9157) + QStringLiteral(">");
    t->AddItem(RifMsg);
    // Each entry is the code padded to three characters, a dot and the description: code 7 becomes
    // "  7.Name". categoriaScelta depends on this width, so the two must change together.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
      t->AddItem(rs->Value(QStringLiteral("CODICE")).toString().rightJustified(3, QLatin1Char(' ')) + QLatin1Char('.') +
                 rs->Value(QStringLiteral("XXX")).toString().trimmed());
    return 0;
  });
}

void frmGestDocc::CategoriaScelta() { ElabVis(); }

// Switches between the two ways of adding: types 2 and 4 enable "Allega Doc.", types 0, 1 and 3
// enable "Nuovo" if the owner may be changed. A file chosen for the former type is forgotten, so
// it cannot be linked under the new one.
void frmGestDocc::TipoDocCambiato() {
  const int i = TipoScelto();
  // Picking the same type again changes nothing; tipo_ holds the last one handled and starts at 4,
  // the entry the constructor selects.
  if (i == tipo_) return;
  TextApri->clear();
  Strumento(4)->SetEnabled(i == 2 || i == 4);
  Strumento(0)->SetEnabled(editabile && (i == 0 || i == 1 || i == 3));
  tipo_ = i;
}

// Single entry point of the tool bar: saves what is being edited, runs the tool, then puts back
// the state of the tools it had switched off.
void frmGestDocc::ActiveBarDocc_ToolClick(Tool* t) {
  // The cell being typed and the pending row are written first, because the tools read the current
  // row and several of them replace the whole set through ElabVis.
  GridDocc->CommitEdit();
  if (db::Recordset* rs = righe(); rs && rs->EditMode() != db::adEditNone) rs->Update();
  // These tools are switched off while they run, since they can show message boxes or dialogs and
  // a second click must not start them again.
  static const QList<int> fermi{0, 4, 8, 19, 7};
  const bool ferma = fermi.contains(t->Id());
  if (ferma) t->SetEnabled(false);
  switch (t->Id()) {
    case 0: Nuovo(); break;
    case 4: AllegaDoc(); break;
    case 7: Apre(); break;
    case 8: Elimina(); break;
    case 17: Modelli(); break;
    case 19: CompilaDati(); break;
    case 20: {
      int n = 21;
      QString testo;
      DizionMemo(n, testo);
      break;
    }
    case 14:
      SetMousePointer(vbDefault);
      close();
      break;
    default: break;
  }
  // The state is worked out again from the present type and rights instead of being restored, and
  // follows the same rules as TipoDocCambiato and DocAllegati. A rule changed in one of them must
  // be changed here too.
  if (ferma) {
    const int i = TipoScelto();
    if (t->Id() == 0) t->SetEnabled(editabile && (i == 0 || i == 1 || i == 3));
    else if (t->Id() == 4) t->SetEnabled(i == 2 || i == 4);
    else if (t->Id() == 8) t->SetEnabled(editabile);
    else if (t->Id() == 19) t->SetEnabled(editabile && modelliCompilabili && bool(testaProprietario));
    else t->SetEnabled(true);
  }
  occupata_ = false;
}

// Serves both ways of adding a row. Types 2 and 4 need a path in TextApri, which AllegaDoc puts
// there; the others start from a model and ask for confirmation unless CnfMessaggi is set.
// CreaAllegato returns the SQZ of the new row.
void frmGestDocc::Nuovo() {
  const int tipo = TipoScelto();
  ErrSection s(QStringLiteral("Sect. DocCmdNew() - Starting ..."));
  s.run([&] {
    // No type chosen (-1) would make List(tipo) below meaningless, so it stops here.
    if (tipo < 0) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    if ((tipo == 2 || tipo == 4) && TextApri->text().trimmed().isEmpty()) {
      MsgBox(DizionMsg(12), vbInformation, kMorvo);
      return 0;
    }
    if (tipo != 2 && tipo != 4 && !CnfMessaggi && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    s.step(QStringLiteral("Sect. DocCmdNew() - Creating file ..."));
    NuovoAllegato n;
    n.tipo = tipo;
    n.tipoTesto = Strumento(2)->List(tipo);
    n.scelto = TextApri->text().trimmed();
    n.categoria = categoriaScelta();
    const qlonglong sqz = CreaAllegato(*Catalogo::DellaDitta(proprietario.catalogo).connessione(), ContestoDaGlobali(), proprietario, n);
    // Cleared only after the row has been created, so the same file is not linked twice and a
    // failed attempt keeps its path.
    TextApri->clear();
    ElabVis();
    // The reload lost the position, so the new row is looked up by its SQZ.
    if (db::Recordset* rs = righe(); rs && rs->RecordCount() > 0) rs->FindKey(QStringLiteral("SQZ"), sqz);
    return 0;
  });
}

// Lets the user pick a file, turns its path into the installation's form and leaves it in TextApri
// for Nuovo, which creates the row. Cancelling returns an empty path and changes nothing.
void frmGestDocc::AllegaDoc() {
  QString modo = QStringLiteral("O"), titolo, cartella = RadiceAllegati(ContestoDaGlobali(), Tag.toInt(), RifTabSQL);
  // For type 2 the dialog lists bitmaps only; for the others no filter is given.
  QString filtro = TipoScelto() == 2 ? QStringLiteral("Bitmap (*.Bmp)|*.Bmp") : QString();
  const QString scelto = DocApriFile(modo, filtro, titolo, cartella, this);
  if (scelto.isEmpty()) return;
  // The chosen file as the installation names it, its drive in front.
  const QString installazione = sys::InstallationPath(scelto);
  // The path must start with a drive: "F:\Doc\a.pdf" passes, "\\server\a.pdf" has no colon in
  // second place and is refused with a message.
  if (installazione.size() < 3 || installazione.at(1) != QLatin1Char(':')) {
    MsgBox(DizionMsg(9154), vbInformation, kMorvo);
    return;
  }
  TextApri->setText(installazione);
  Nuovo();
}

// Deletes the current row, or every attachment of the owner when tool 15 is checked. A current row
// is required in both cases, so an empty list stops with a message.
void frmGestDocc::Elimina() {
  db::Recordset* rs = righe();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  const bool tutti = Strumento(15)->Checked();
  if (MsgBox(DizionMsg(tutti ? 9159 : 9158), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // Deleting everything asks a second time.
  if (tutti && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. DocCmdCancC()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const ContestoDitta d = ContestoDaGlobali();
    auto cn = Catalogo::DellaDitta(proprietario.catalogo).connessione();
    // Filled by the deletion calls with the files that belong to the deleted rows, for use after
    // the commit.
    QStringList file;
    {
      db::Transaction tx(*cn);
      if (tutti)
        CancellaAllegati(*cn, d, Catalogo::DellaDitta(proprietario.catalogo).nome(), proprietario.tabella, proprietario.codice,
                         proprietario.tipo, proprietario.chiave, proprietario.parte, file);
      else
        CancellaAllegato(*cn, d, Catalogo::DellaDitta(proprietario.catalogo).nome(), proprietario.tabella,
                         rs->Value(QStringLiteral("SQZ")).toLongLong(), file);
      tx.commit();
    }
    // The files go last, once the rows are committed. If the deletion of the rows fails, this line
    // is not reached and no surviving row loses its file.
    CancellaFileAllegati(file);
    ElabVis();
    // The set was replaced by ElabVis, so rs is no longer usable and righe() is asked again. The
    // list then moves to its last row unless CnfFastExe is set.
    if (db::Recordset* l = righe(); l && l->RecordCount() > 0 && !CnfFastExe) l->MoveLast();
    return 0;
  });
}

// Reached from the tool and from a double click in the list; while the models window is open,
// occupata_ keeps it from acting.
void frmGestDocc::Apre() {
  if (occupata_) return;
  DocOffice(this, righe());
}

// Fills the bookmarks of the current row's document with values from the owner's header. The
// checks run from cheap to costly: a row, a path, a format that can be filled, a header on a row,
// the user's consent, and at last the file on disk.
void frmGestDocc::CompilaDati() {
  db::Recordset* rs = righe();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (vuoto(rs->Value(QStringLiteral("PATHH")))) return;
  const QString pathh = rs->Value(QStringLiteral("PATHH")).toString().trimmed();
  if (!office::Compilabile(pathh)) {
    MsgBox(DizionMsg(60) + QStringLiteral("\n\n") + DizionMsg(9152), vbInformation, kMorvo);
    return;
  }
  // The header is asked for at the moment of use, so the values are those of the row the owner
  // window stands on now.
  db::Recordset* h = testaProprietario ? testaProprietario() : nullptr;
  if (!suRiga(h)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(9160), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. CompilaDati()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QString file = FileAllegato(ContestoDaGlobali(), rs->Value(QStringLiteral("RETE")), rs->Value(QStringLiteral("PATHH")));
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
      MsgBox(DizionMsg(12) + QStringLiteral("!\n\n[") + PercorsoAllegato(ContestoDaGlobali(), rs->Value(QStringLiteral("RETE")), pathh) +
                 QStringLiteral("]"),
             vbInformation, kMorvo);
      return 0;
    }
    // The header's fields by name, read once: the first of a name counts.
    QHash<QString, QVariant> campi;
    // Keys are kept in upper case, and the first field of a name wins: with "Note" and then
    // "NOTE", only the value of "Note" is kept.
    for (int i = 0; i < h->FieldCount(); ++i) {
      const QString f = h->FieldName(i);
      if (!campi.contains(f.toUpper())) campi.insert(f.toUpper(), h->Value(f));
    }
    office::EsitoSegnalibri esito;
    const bool ok = office::CompilaSegnalibri(
        file,
        [&](const QString& nome) -> std::optional<QString> {
          // A bookmark with no field of that name yields nullopt, which differs from a field that
          // exists but is empty.
          if (!campi.contains(nome)) return std::nullopt;
          return ValoreSegnalibroDi(nome, campi.value(nome));
        },
        esito);
    if (!ok) MsgBox(DizionMsg(60) + QStringLiteral("\n\n") + esito.errore, vbInformation, kMorvo);
    return 0;
  });
}

// Opens a second window of the same class on the models in the CONTRATTI catalog, read-only, and
// waits for it to close. It copies the owner and then overrides what identifies it. DocAllegati is
// not involved, so everything that function normally sets must be set here.
void frmGestDocc::Modelli() {
  // While the inner window is open, this one ignores Apre and RigaCorrente; the flag is cleared
  // again after UnloadForm.
  occupata_ = true;
  auto* m = new frmGestDocc(this);
  m->proprietario = proprietario;
  m->proprietario.catalogo = QStringLiteral("CONTRATTI");
  m->proprietario.tabella = QStringLiteral("tbDocc");
  m->proprietario.tipo = QStringLiteral("AGMD");
  m->proprietario.codice = 0;
  m->Tag = QStringLiteral("0");
  m->RifTabSQL = QStringLiteral("AGMD");
  m->RifTabDB = QStringLiteral("tbDocc");
  // Set as a field and not just through the tools, because TipoDocCambiato and the tool handler
  // compute the tools' state from it; "Nuovo" therefore stays off when the type changes.
  m->editabile = false;
  m->modelliCompilabili = false;
  m->setWindowTitle(windowTitle());
  DizionGlossario(m, {9156});
  // The constructor leaves 8, 17 and 19 enabled, so they are switched off by hand.
  for (int id : {0, 8, 17, 19}) m->Strumento(id)->SetEnabled(false);
  m->GridDocc->AllowUpdate = false;
  m->ElabVis();
  ShowModal(m);
  UnloadForm(m);
  occupata_ = false;
}

// Brings the drive box and the file label in line with the current row. Both are blanked first, so
// that leaving early, for an empty list or a file that is not on disk, never shows the data of the
// previous row.
void frmGestDocc::RigaCorrente() {
  if (occupata_) return;
  AdoNumRec(DatDocc, 0);
  Drive1->setEnabled(false);
  LabelFile1->clear();
  LabelFile1->setToolTip(QString());
  db::Recordset* rs = righe();
  if (!suRiga(rs)) return;
  Drive1->setEnabled(editabile);
  const QString file = FileAllegato(ContestoDaGlobali(), rs->Value(QStringLiteral("RETE")), rs->Value(QStringLiteral("PATHH")));
  // The name appears only if the file exists, so an empty label tells the user that it was not
  // found.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  const QFileInfo fi(file);
  LabelFile1->setText(fi.fileName());
  LabelFile1->setToolTip(DizionMsg(9163) + QLatin1Char(' ') + fi.lastModified().toString(QStringLiteral("dd/MM/yy - HH:mm")));
}

// Works as a switch on RETE: a row without a drive gets the chosen one, such as "F:", while a row
// that has one loses it whichever entry is picked. The label is then refreshed, since the file may
// now resolve elsewhere.
void frmGestDocc::DriveCambiato() {
  db::Recordset* rs = righe();
  if (!suRiga(rs) || !editabile) return;
  ErrSection s(QStringLiteral("Sect. DocUnitaRete()"));
  s.run([&] {
    int mode = 1;
    const QVariant rete = vuoto(rs->Value(QStringLiteral("RETE"))) ? QVariant(Drive1->currentText().left(2).toUpper()) : QVariant(QString());
    return AggRecAdo(mode, *rs, QStringLiteral("RETE"), rete);
  });
  RigaCorrente();
}

// Columns 0 and 11 are locked for typing and change by a click. RUN flips between 0 and 1; CNC
// goes from "C" to "NC", and from anything else, empty included, to "C". Clicks on other columns
// or in a read-only window do nothing.
void frmGestDocc::ColonnaCliccata(int col) {
  if (!editabile || (col != 0 && col != 11)) return;
  db::Recordset* rs = righe();
  if (!suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  ErrSection s(QStringLiteral("Sect. GridDocc_ButtonClick()"));
  s.run([&] {
    int mode = 1;
    if (col == 0) return AggRecAdo(mode, *rs, QStringLiteral("RUN"), rs->Value(QStringLiteral("RUN")).toInt() != 0 ? 0 : 1);
    const QString c = rs->Value(QStringLiteral("CNC")).toString().trimmed().toUpper();
    return AggRecAdo(mode, *rs, QStringLiteral("CNC"), c == QLatin1String("C") ? QStringLiteral("NC") : QStringLiteral("C"));
  });
  // The field was changed in the set behind the grid, so the grid is told to read it again.
  GridDocc->ReBind();
}

// Checks and adjusts a typed value before it reaches the row; false refuses it. The numbers are
// positions in the column table of the form's constructor, so moving a column there means changing
// them here.
bool frmGestDocc::PrimaDiAggiornare(int col, QVariant& value) {
  if (ActiveBarDocc->Tag == QLatin1String("X")) return true;
  const QString t = value.toString();
  switch (col) {
    // Text columns are cut to a fixed length instead of being refused; the drive is also put in
    // upper case, so "f:\x" becomes "F:".
    case 2: value = t.left(2).toUpper(); break;
    case 3: value = t.left(255); break;
    case 4: value = t.left(20); break;
    case 6: value = t.left(10); break;
    case 12: value = t.left(3); break;
    case 5:
    case 9:
    case 10: {
      // An emptied number is stored as 0, not as null.
      if (t.trimmed().isEmpty()) {
        value = 0;
        break;
      }
      bool ok = false;
      const qlonglong n = t.trimmed().toLongLong(&ok);
      // Text that is not a whole number, or lies outside plus or minus 2147483647, is refused.
      if (!ok || n > 2147483647 || n < -2147483647) return false;  // the old value stays
      value = n;
      break;
    }
    case 7: {
      const QString d = t.trimmed();
      if (!d.isEmpty()) {
        // A date of six digits, day month year.
        QString c = d;
        c.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        // The century is always 20: "31/12/24" becomes "311224" and is tested as 31122024. The
        // length test that follows refuses "1/2/24", which leaves four digits, and a year written
        // in full, which leaves eight.
        const QDate x = QDate::fromString(c.left(4) + QStringLiteral("20") + c.mid(4), QStringLiteral("ddMMyyyy"));
        if (c.size() != 6 || !x.isValid()) {
          MsgBox(DizionMsg(9162), vbInformation, kMorvo);
          return false;
        }
        // Stored without separators, as "311224"; the grid's format puts the dashes back. An empty
        // date skips all this and is accepted.
        value = c;
      }
      break;
    }
    default: break;
  }
  return true;
}

void frmGestDocc::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    if (GridDocc->indexWidget(GridDocc->currentIndex()) || GridDocc->findChild<QLineEdit*>()) {
      QDialog::keyPressEvent(e);
      return;
    }
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

// ---- The openers --------------------------------------------------------------------------

void DocAllegati(const QString& codice, const QString& catalogo, const QString& tabella, const QString& tipo, const QVariant& chiave,
                 const QVariant& parte, bool editabile, QWidget* parent, std::function<db::Recordset*()> testa) {
  // The window is held by a guarded pointer, so the closing step after the section does nothing if
  // it has already been destroyed.
  QPointer<frmGestDocc> w = new frmGestDocc(parent);
  ErrSection s(QStringLiteral("Sect. DocAllegati()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    DizionForm(0, QStringLiteral("frmGestDocc"), w, QString());
    DizionGlossario(w, {9156});
    w->setWindowTitle(DizionMsg(9161));
    const int c = codice.trimmed().toInt();
    QString t = tabella.trimmed();
    // Filling from the header is not offered for these three owner codes, whatever header is
    // passed.
    bool compila = c != 3001 && c != 3102 && c != 5001;
    // A trailing "x" on the table name is a switch from the caller, not part of the name:
    // "tbDoccx" opens "tbDocc" with the filling turned off. Only a lower-case x counts.
    if (t.endsWith(QLatin1Char('x'))) {
      t.chop(1);
      compila = false;
    }
    w->Tag = codice.trimmed();
    w->RifTabDB = t;
    w->RifTabSQL = tipo.trimmed();
    w->proprietario.codice = c;
    w->proprietario.catalogo = catalogo;
    w->proprietario.tabella = t;
    w->proprietario.tipo = tipo.trimmed();
    w->proprietario.chiave = chiave.toLongLong();
    // For owner 204 a party of zero or less means none: "0" becomes empty while "17" stays "17".
    // For other owners "0" is kept as it is.
    w->proprietario.parte = parte.isNull() || (c == 204 && parte.toLongLong() <= 0) ? QString() : parte.toString().trimmed();
    w->TextRif->setText(chiave.toString());
    w->TextRif1->setText(parte.toString());
    w->editabile = editabile;
    w->modelliCompilabili = compila;
    w->testaProprietario = std::move(testa);
    // If key and party do not make a selection, the window is not shown, since its list and
    // "delete all" would have no owner to limit them.
    if (SelezioneAllegati(c, w->proprietario.tipo, w->proprietario.chiave, w->proprietario.parte).vuota()) {
      MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    w->GridDocc->AllowUpdate = editabile;
    w->GridDocc->Column(9).Visible = c == 3000;
    w->GridDocc->ReBind();
    if (!editabile) w->Strumento(0)->SetEnabled(false);
    for (int id : {2, 8}) w->Strumento(id)->SetEnabled(editabile);
    w->Strumento(17)->SetEnabled(editabile && c == 5001);
    w->Strumento(19)->SetEnabled(editabile && compila && bool(w->testaProprietario));
    w->ElabVis();
    // DatDocc still without a set means that the first load failed, so the window is not opened.
    if (!w->righe() && !w->DatDocc->Recordset()) return -1;
    SetMousePointer(vbDefault);
    // riempiCategorie fills only an empty list, so it is emptied first.
    w->Strumento(11)->Clear();
    QMetaObject::invokeMethod(w, [w] {
      if (w) w->riempiCategorie();
    });
    ShowModal(w);
    return 0;
  });
  // Stands outside the section so that the window is released on the early returns too.
  if (w) UnloadForm(w);
}

// Deletes without asking, for owner windows that remove the record itself; Elimina asks first and
// then uses the same engine calls. Rows go in one transaction and files after its commit, in that
// order for the same reason as there.
int DocCmdCancC(const QString& codice, const QString& catalogo, const QString& tabella, const QString& tipo, qlonglong chiave,
                const QString& parte) {
  ErrSection s(QStringLiteral("Sect. DocCmdCancC() - ") + catalogo + QStringLiteral(" - ") + tabella);
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const Catalogo cat = Catalogo::DellaDitta(catalogo);
    auto cn = cat.connessione();
    QStringList file;
    {
      db::Transaction tx(*cn);
      CancellaAllegati(*cn, ContestoDaGlobali(), cat.nome(), tabella, codice.toInt(), tipo, chiave, parte, file);
      tx.commit();
    }
    CancellaFileAllegati(file);
    return 0;
  });
}

// With a recordset the path comes from its current row and percorso is not used; without one,
// percorso is resolved with no drive. ApriFileAllegato picks the program or the desktop and
// returns 0 or the number of the message to show.
void DocOffice(QWidget* window, db::Recordset* rs, const QString& percorso) {
  ErrSection s(QStringLiteral("Sect. DocOffice() - Start procedure ..."));
  s.run([&] {
    // Two paths are kept: file is the one to open, mostrato the one written in the message.
    QString file, mostrato = percorso;
    if (rs) {
      if (!suRiga(rs)) {
        MsgBox(DizionMsg(5), vbInformation, kMorvo);
        return 0;
      }
      mostrato = PercorsoAllegato(ContestoDaGlobali(), rs->Value(QStringLiteral("RETE")), rs->Value(QStringLiteral("PATHH")));
      if (mostrato.isEmpty()) {
        MsgBox(DizionMsg(581), vbInformation, kMorvo);
        return 0;
      }
      file = FileAllegato(ContestoDaGlobali(), rs->Value(QStringLiteral("RETE")), rs->Value(QStringLiteral("PATHH")));
    } else {
      file = FileAllegato(ContestoDaGlobali(), QVariant(), percorso);
    }
    s.step(QStringLiteral("Sect. DocOffice() - Opening file ..."));
    // The two replaceable functions win when set; otherwise the program is started detached, so it
    // keeps running after this window closes.
    const AvviaProgramma avvia = DocOfficeAvvia ? DocOfficeAvvia : [](const QString& p, const QStringList& a) {
      return QProcess::startDetached(p, a);
    };
    const ApriConDesktop desktop = DocOfficeDesktop ? DocOfficeDesktop : [](const QString& f) {
      return sys::OpenWithDesktop(QUrl::fromLocalFile(f));
    };
    const int m = ApriFileAllegato(file, tabellaProgrammi(), avvia, desktop);
    if (m == 0) return 0;
    QString testo = DizionMsg(m);
    // Only these two messages get the path added, to show the user which file was meant.
    if (m == 12 || m == 9154) testo += QStringLiteral("\n[") + mostrato + QStringLiteral("]\n");
    MsgBox(testo + QStringLiteral("\n[Sect. DocOffice()]"), vbInformation, kMorvo);
    (void)window;
    return 0;
  });
}
