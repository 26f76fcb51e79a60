// "Listini Speciali" in maintenance: the lists and their tools, the sheet laid out for
// the current list with its rows, cell notes and pickers, the window's print and keys,
// and the openers.
#include "joborders/windows/frmCommLS/frmCommLS.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>

#include "articles/windows/CelleGriglia.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/principale/Principale.h"
#include "documents/engine/MdAllegati.h"
#include "documents/windows/MdDocFile.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "joborders/windows/frmVarie/frmVarie.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;
using namespace commesse;

namespace {

// Runs the maintenance side of the window as a chain from lists to sheet to note. A move or an
// edit in the list grid ends in DisMask, which rebuilds the sheet's columns from the current
// list's record, opens its rows and finishes with ElabNoteR for the current cell. The tools write
// through the business functions on the shared connection and then read the grids again, since the
// open recordsets don't follow those writes by themselves. Two marks keep the program's own moves
// from starting the chain again: disponendo_ and the grids' Tag "X". The window's own Tag is "X"
// while a picker or the notes window is open.
const QString kMorvo = QStringLiteral("Morvo");

// The longest text a list's or a row's column keeps.
int lunghezza(const QString& campo) {
  // Zero means "no limit", and the callers then leave the text as typed. The name is compared in
  // upper case, so the case used by the grid doesn't matter.
  const QString c = campo.toUpper();
  if (c == QLatin1String("TITOLO") || c == QLatin1String("RIGA") || c == QLatin1String("DESCRIZION")) return 50;
  if (c == QLatin1String("COLONNA")) return 80;
  if (c == QLatin1String("CODICE")) return 15;
  // The number after CAMPO decides: CAMPO2 gives 2 and keeps 50 characters, CAMPO12 gives 12 and
  // keeps 35. CAMPONUM isn't followed by a number, so toInt() yields 0, neither test holds and the
  // field gets no limit.
  if (c.startsWith(QLatin1String("CAMPO"))) {
    const int n = c.mid(5).toInt();
    if (n >= 1 && n <= 3) return 50;
    if (n >= 4) return 35;
  }
  return 0;
}

// The list's flag switched through the flag service, on the list grid's row.
class FlagListino : public MovvCaller {
 public:
  // Keeps a plain pointer and owns nothing: the data control must outlive the caller object, which
  // CambiaFlag builds on the stack for a single call.
  explicit FlagListino(DataControl* d) : d_(d) {}
  DataControl* DatMov() override { return d_; }

 private:
  DataControl* d_;
};

// The caption of an entry of the main menu, in the user's language; `altrimenti`
// without the main window.
QString didascaliaMenu(const QString& band, const QString& tool, const QString& altrimenti) {
  // The fallback text also serves when the tool isn't found in that band or its caption is empty,
  // so a heading built from it isn't left blank.
  if (Principale* p = FinestraPrincipale())
    if (Tool* t = p->MainBar()->FindTool(band, tool); t && !t->Caption().isEmpty()) return t->Caption();
  return altrimenti;
}

}  // namespace

bool frmCommLS::corrente(const DataControl* dc) {
  // The order of the tests matters: the recordset must exist and be open before its count and
  // position are asked for.
  const auto& rs = dc->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
}

qlonglong frmCommLS::listaCorrente() const {
  // Zero stands for "no current list". The tools refuse to work on it, while DisMask goes on with
  // it and lays out the sheet from empty settings.
  return corrente(DatMov) ? DatMov->Recordset()->Value(QStringLiteral("NUMERO_DOC")).toLongLong() : 0;
}

void frmCommLS::collega() {
  // Runs before a typed value reaches the record: v is corrected in place, and returning false
  // cancels the edit.
  GridMov->BeforeColUpdate = [this](int col, QVariant& v) {
    const QString f = GridMov->Column(col).DataField;
    if (f == QLatin1String("COLONNAINIZ") || f == QLatin1String("COLONNADIMINIZ") || f == QLatin1String("COLONNADIM") ||
        f == QLatin1String("CODICE_TC")) {
      // A blank number is stored as 0 rather than as empty text, so clearing the cell is a valid
      // edit.
      if (v.toString().trimmed().isEmpty()) {
        v = 0;
        return true;
      }
      bool ok = false;
      const int n = v.toString().trimmed().toInt(&ok);
      // A text that is no number cancels the edit without a word.
      if (!ok || n < 0 || (f == QLatin1String("COLONNAINIZ") && n > 14)) return false;
      v = n;
      return true;
    }
    QString s = v.toString();
    // Cut silently to the column's length, then only the two heading fields are put in upper case;
    // TITOLO keeps its case.
    if (const int l = lunghezza(f); l > 0) s = s.left(l);
    if (f == QLatin1String("RIGA") || f == QLatin1String("COLONNA")) s = s.toUpper();
    v = s;
    return true;
  };
  connect(GridMov, &DataGrid::AfterColUpdate, this, [this] {
    // The list's fields are the settings of the sheet, so the record is saved first and the sheet
    // then laid out again from the saved values.
    if (auto rs = DatMov->Recordset()) rs->Update();
    DisMask();
  });
  // Only a move made by the user lays out the sheet. Moves made while disponendo_ is set, or while
  // DisMask itself holds the grid's Tag at "X", would otherwise start a second layout inside the
  // first.
  connect(DatMov, &DataControl::MoveComplete, this, [this] {
    if (!disponendo_ && GridMov->Tag != QLatin1String("X")) DisMask();
  });
  GridMovv->BeforeColUpdate = [this](int col, QVariant& v) {
    // While a tool is deleting or moving rows the value passes untouched; the length rule is meant
    // for typed text.
    if (GridMovv->Tag == QLatin1String("X")) return true;
    const QString fld = GridMovv->Column(col).DataField;
    if (const int l = lunghezza(fld); l > 0) v = v.toString().left(l);
    return true;
  };
  connect(GridMovv, &DataGrid::AfterColUpdate, this, [this] {
    if (auto rs = DatMovv->Recordset()) rs->Update();
  });
  // Follows the grid's cell and not the record, because a note belongs to a row and a column:
  // moving sideways changes the note though the record stays the same.
  connect(GridMovv->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { cellaMossa(); });
}

int frmCommLS::Apri() {
  QString path = Catalogo::Commesse().percorso();
  const CondizioneSql q = ElencoListini();
  QString sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  if (ApriDBAdo(nullptr, DatMov, path, sql, cn, rs, q.params) != 0) return -1;
  // Setting the recordset and moving to its first row can both raise MoveComplete. With the flag
  // up neither lays out the sheet, and DisMask runs once, below, also when there are no lists.
  disponendo_ = true;
  DatMov->SetRecordset(rs);
  if (rs->RecordCount() > 0) rs->MoveFirst();
  disponendo_ = false;
  DisMask();
  return 0;
}

void frmCommLS::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  attivazione();
}

void frmCommLS::attivazione() {
  // A show event that arrives while a picker is open must not move the cell the picker is working
  // on.
  if (Tag == QLatin1String("X")) return;
  // The first column after the row's code, and its note.
  if (GridMovv->Columns().size() > 1 && corrente(DatMovv)) {
    // The current row is kept and only the column changes; without a valid cell the first row is
    // taken. Column 0 holds the row's code, so 1 is the first column that can have a note.
    const QModelIndex at = GridMovv->currentIndex();
    GridMovv->setCurrentIndex(GridMovv->model()->index(at.isValid() ? at.row() : 0, 1));
  }
  ElabNoteR(false);
}

// Reads the lists again and stands on list `numero`. Zero, or a number no longer present, leads to
// the first list; with no lists left, DisMask still runs and clears the sheet.
void frmCommLS::listeRilette(qlonglong numero) {
  db::Recordset& rs = *DatMov->Recordset();
  disponendo_ = true;
  rs.Requery();
  if (rs.RecordCount() > 0) {
    rs.MoveFirst();
    if (numero > 0) {
      rs.FindKey(QStringLiteral("NUMERO_DOC"), numero);
      if (rs.Eof()) rs.MoveFirst();
    }
  }
  disponendo_ = false;
  DisMask();
}

// Lays out everything below the lists from the current record, in a fixed order: heading data,
// columns, buttons, notes pane, rows, note. With no current list the settings map stays empty, so
// the texts are blank and the flags count as 0.
void frmCommLS::DisMask() {
  ErrSection s(QStringLiteral("Sect. DisMask()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    GridMov->Tag = QStringLiteral("X");
    Label1->clear();
    Image1->clear();
    colonne_.clear();
    ValoriListino v;
    const qlonglong lista = listaCorrente();
    if (lista > 0) {
      db::Recordset& l = *DatMov->Recordset();
      // The whole record is copied under upper-case names, so the lookups below and
      // DisposizioneFoglio work on a snapshot that later moves of the recordset can't change.
      for (int c = 0; c < l.FieldCount(); ++c) v.insert(l.FieldName(c).toUpper(), l.Value(c));
      auto cn = Catalogo::Commesse().connessione();
      Label1->setText(DescrizioneTipoChiamata(*cn, v.value(QStringLiteral("CODICE_TC")).toLongLong()));
      const QString file = PercorsoDaAprire(v.value(QStringLiteral("RETE")).toString(), v.value(QStringLiteral("PATHH")).toString(), UnitDati);
      // A picture that is not there leaves the frame empty, without a word.
      if (!file.isEmpty()) {
        const QString locale = sys::LocalPath(file);
        if (QFileInfo::exists(locale)) Image1->setPixmap(QPixmap(locale));
      }
      // Maintenance while the staged rows are not shown.
      colonne_ = DisposizioneFoglio(ContestoDaGlobali(), v, !applicazione_);
    }
    Command1->setText(v.value(QStringLiteral("RIGA")).toString().trimmed());
    const QString colonna = v.value(QStringLiteral("COLONNA")).toString().trimmed();
    Label2->setText(colonna.isEmpty() ? QStringLiteral(" ") : colonna);
    // The row's code is put at index 0 in both modes. ElabNoteR and attivazione count on this when
    // they treat column 1 as the first one after it.
    QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("  ") + didascaliaMenu(QStringLiteral("Produzione"), QStringLiteral("Elenco ..."), QStringLiteral("Elenco ...")),
                                            QStringLiteral("CODDES"), 1500)};
    // The row's code is typed in maintenance and not shown in application.
    cols[0].Visible = !applicazione_;
    const bool numeri = v.value(QStringLiteral("CAMPONUM")).toInt() != 0;
    QSet<int> bottoni;
    // The row's code is picked from the code list in maintenance.
    if (!applicazione_) bottoni.insert(0);
    for (const ColonnaFoglio& c : colonne_) {
      // A column without a width of its own gets 1300.
      GridColumn g = GridColumn::Of(c.didascalia, c.campo, c.larghezza > 0 ? c.larghezza : 1300);
      if (c.prezzo) {
        g.Alignment = dbgCenter;
        // Two decimals are shown only when the list says its prices are numbers (CAMPONUM not 0);
        // otherwise the cells may hold any text and stay as stored.
        if (numeri) g.NumberFormat = QStringLiteral("#,###.#0");
      }
      if (c.campo == QLatin1String("PCPART")) g.Alignment = dbgCenter;
      g.Locked = c.bloccata;
      // The index is taken before the column is appended, so it is the place the column is about
      // to get: with only the code column present, size() is 1 and the button goes to column 1.
      // Moving this below the append would put each button one column too far right.
      if (c.bloccata) bottoni.insert(int(cols.size()));
      // Hidden rather than left out, so the columns after them keep their index, which is also
      // part of a note's key.
      if (applicazione_ && (c.campo == QLatin1String("CODICE") || c.campo == QLatin1String("DESCRIZION") || c.campo == QLatin1String("PCPART")))
        g.Visible = false;
      cols.append(g);
    }
    GridMovv->SetColumns(cols);
    // The buttons of the account and the nomenclature follow the layout.
    delete celleFoglio_;
    // The old helper was built for the previous set of button columns, so it is replaced on each
    // layout. The new one must come after SetColumns, since its indexes refer to the new columns.
    celleFoglio_ = new CelleGriglia(GridMovv, bottoni);
    celleFoglio_->BottoniAttivi = !applicazione_;
    connect(celleFoglio_, &CelleGriglia::Bottone, this, [this](int col) {
      // Chosen by field name, because a column's index depends on the list's layout.
      const QString campo = GridMovv->Column(col).DataField;
      if (campo == QLatin1String("CODDES")) CodiceRiga();
      else if (campo == QLatin1String("PCPART")) ContoRiga();
      else NomenclaturaRiga();
    });
    // "Vis. Note" as the list says.
    ToolFoglio(QStringLiteral("Vis. Note"))->SetChecked(v.value(QStringLiteral("VISNOTE")).toInt() != 0);
    PannelloNote();
    QString path = Catalogo::Commesse().percorso();
    const CondizioneSql q = RigheListino(lista);
    QString sql = q.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(nullptr, DatMovv, path, sql, cn, rs, q.params) != 0) return -1;
    DatMovv->SetRecordset(rs);
    return 0;
  });
  // Outside the section, so the early return after a failed opening of the rows also releases the
  // Tag. Left at "X", it would stop every later move between lists from laying out the sheet.
  GridMov->Tag.clear();
  ElabNoteR(false);
}

// ---- The lists' tools -----------------------------------------------------------------

int frmCommLS::Crea() {
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Crea()"));
  return s.run([&] {
    const qlonglong n = CreaListino(*Catalogo::Commesse().connessione(), CnfAutoCdA);
    // The number returned by the insert is used to stand on the new list after the rereading,
    // wherever the order of the lists puts it.
    listeRilette(n);
    GridMov->setFocus();
    return 0;
  });
}

int frmCommLS::Cancella() {
  const qlonglong lista = listaCorrente();
  if (lista <= 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  // A list that still has rows is refused: they have to be deleted with the sheet's own tools
  // first.
  if (corrente(DatMovv)) {
    MsgBox(DizionMsg(204), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(985), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  if (MsgBox(DizionMsg(504), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  QStringList file;
  // Two ways to stop: a number above or below 0 is the message explaining a refusal, while an
  // exception means the deletion itself failed.
  int rifiuto = 0;
  try {
    rifiuto = CancellaListino(*Catalogo::Commesse().connessione(), ContestoDaGlobali(), lista, file);
  } catch (const MorvoError& e) {
    // Rolled back: a list or attachment another workstation holds names it.
    VisErrSect(e, QStringLiteral("Sect. Cancella()"));
    return -1;
  }
  if (rifiuto != 0) {
    MsgBox(DizionMsg(rifiuto), vbInformation, kMorvo);
    return -1;
  }
  // The files go only once the records are gone. Done earlier, a deletion that is rolled back
  // would leave attachment records pointing at files that no longer exist.
  CancellaFileAllegati(file);
  // Read before listeRilette, which moves to the first list. Of five lists, deleting the third
  // gives min(3, 4) = 3, the one that followed it; deleting the fifth gives min(5, 4) = 4, the new
  // last one.
  const int posizione = DatMov->Recordset()->AbsolutePosition();
  listeRilette(0);
  // The position kept: the list that took the deleted one's place.
  db::Recordset& rs = *DatMov->Recordset();
  if (rs.RecordCount() > 0 && posizione > 0) {
    disponendo_ = true;
    rs.SetAbsolutePosition(std::min(posizione, rs.RecordCount()));
    disponendo_ = false;
    DisMask();
  }
  return 0;
}

int frmCommLS::File() {
  const qlonglong lista = listaCorrente();
  if (lista <= 0) {
    MsgBox(DizionMsg(28), vbInformation, kMorvo);
    return -1;
  }
  QString mode = QStringLiteral("O"), filter, title = kMorvo, folder = PathDitta + QStringLiteral("IMMAGINI");
  const QString scelto = DocApriFile(mode, filter, title, folder, this);
  ImmagineListino img;
  // A result other than 0 is the number of the message to show, and nothing is written; with 0,
  // `img` holds the path in the form ScriviImmagine stores.
  if (const int m = PercorsoImmagine(scelto, UnitDati, img); m != 0) {
    MsgBox(DizionMsg(m), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. File()"));
  return s.run([&] {
    ScriviImmagine(*Catalogo::Commesse().connessione(), lista, img);
    listeRilette(lista);
    return 0;
  });
}

int frmCommLS::Allegati() {
  const qlonglong lista = listaCorrente();
  if (lista <= 0) {
    MsgBox(DizionMsg(28), vbInformation, kMorvo);
    return -1;
  }
  // A list's own attachments: the rows without an owner kind, shown only.
  DocAllegati(QStringLiteral("3007"), QStringLiteral("COMMESSE"), QStringLiteral("tbDocc"), QString(), lista, QVariant(), false, this);
  return 0;
}

int frmCommLS::Stampa() {
  if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  StampaImmagine(this);
  return 0;
}

// Refused without a message when the grid is read-only, as it is when the lists are applied to a
// job order. DisMask follows because these flags change how the sheet is shown.
int frmCommLS::CambiaFlag(const QString& campo) {
  if (listaCorrente() <= 0 || !GridMov->AllowUpdate) return -1;
  FlagListino caller(DatMov);
  QString f = campo;
  if (ElabCampoMovv(11, &caller, f) != 0) return -1;
  DisMask();
  return 0;
}

int frmCommLS::TipoChiamata() {
  if (listaCorrente() <= 0 || !GridMov->AllowUpdate) return -1;
  // The earlier Tag is put aside and restored, not assumed. While it is "X", a show event leaves
  // the sheet's cell alone.
  const QString prima = Tag;
  Tag = QStringLiteral("X");
  QString purpose = QStringLiteral("Tipo Chiamate"), extra;
  SeekXXXRs(purpose, this, *DatMov->Recordset(), extra);
  Tag = prima;
  ErrSection s(QStringLiteral("Sect. GridMov_ButtonClick()"));
  s.run([&] {
    db::Recordset& rs = *DatMov->Recordset();
    // The picker works on the list's own recordset, so a choice can leave an edit pending that
    // must be saved before DisMask reads the record. Without a pending edit there is nothing to
    // update.
    if (rs.EditMode() != db::adEditNone) rs.Update();
    return 0;
  });
  DisMask();
  return 0;
}

// ---- The sheet ------------------------------------------------------------------------

void frmCommLS::righeRilette(qlonglong sqz) {
  // Unlike the lists, the sheet falls back to its last row: 0, or a key that is not found, ends at
  // MoveLast. With no rows it returns at once, as there is nothing to move to.
  db::Recordset& rs = *DatMovv->Recordset();
  rs.Requery();
  if (rs.RecordCount() == 0) return;
  if (sqz > 0) {
    rs.MoveFirst();
    rs.FindKey(QStringLiteral("SQZ"), sqz);
    if (!rs.Eof()) return;
  }
  rs.MoveLast();
}

int frmCommLS::CreaRiga() {
  const qlonglong lista = listaCorrente();
  if (lista <= 0) {
    MsgBox(DizionMsg(28), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. Crea()"));
  return s.run([&] {
    // An edit in progress is dropped: the rows are read again with the new one.
    const qlonglong sqz = CreaRigaListino(*Catalogo::Commesse().connessione(), lista);
    righeRilette(sqz);
    const QModelIndex at = GridMovv->currentIndex();
    // Starts the new row in the first column after the code.
    GridMovv->setCurrentIndex(GridMovv->model()->index(at.isValid() ? at.row() : 0, 1));
    GridMovv->setFocus();
    return 0;
  });
}

int frmCommLS::CancellaRiga() {
  if (!corrente(DatMovv)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  // The checked state of "Cancella Tutto" turns this tool from deleting one row into deleting all
  // the list's rows, which is why it asks a second time.
  const bool tutte = ToolFoglio(QStringLiteral("Cancella Tutto"))->Checked();
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  if (tutte && MsgBox(DizionMsg(1012), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // The key is read while the record is still current; after the deletion and the rereading the
  // recordset stands elsewhere.
  const qlonglong sqz = DatMovv->Recordset()->Value(QStringLiteral("SQZ")).toLongLong();
  // Keeps cellaMossa from reading notes for each cell the grid passes through while rows
  // disappear; the note is read once, at the end.
  GridMovv->Tag = QStringLiteral("X");
  int esito = 0;
  try {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CancellaRigheListino(*Catalogo::Commesse().connessione(), listaCorrente(), sqz, tutte);
  } catch (const MorvoError& e) {
    // Nothing deleted: the row another workstation holds is named.
    VisErrSect(e, QStringLiteral("Sect. Cancella()"));
    esito = -1;
  }
  // Done after a failure too, so the grid shows what is stored and the Tag is released on both
  // paths.
  righeRilette(0);
  GridMovv->Tag.clear();
  ElabNoteR(false);
  return esito;
}

int frmCommLS::Spazio() {
  if (!corrente(DatMovv)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  const qlonglong sqz = DatMovv->Recordset()->Value(QStringLiteral("SQZ")).toLongLong();
  const QModelIndex at = GridMovv->currentIndex();
  GridMovv->Tag = QStringLiteral("X");
  int esito = 0;
  try {
    PointerGuard hourglass(PointerGuard::Hourglass);
    SpazioRigaListino(*Catalogo::Commesse().connessione(), listaCorrente(), sqz);
  } catch (const MorvoError& e) {
    // Nothing moved: a row another workstation holds is named.
    VisErrSect(e, QStringLiteral("Sect. Spazio()"));
    esito = -1;
  }
  righeRilette(sqz);
  // Restored by place in the grid and not by key: the cursor returns to the same row number and
  // column, whichever row now stands there.
  if (at.isValid()) GridMovv->setCurrentIndex(GridMovv->model()->index(at.row(), at.column()));
  GridMovv->Tag.clear();
  ElabNoteR(false);
  return esito;
}

void frmCommLS::cellaMossa() {
  if (GridMovv->Tag == QLatin1String("X") || disponendo_) return;
  ElabNoteR(false);
}

// With `edit` false it only shows the note of the current cell; with `edit` true it also opens the
// notes window on it. It is called after each layout, cell move and row tool, so it has to cope
// with an empty sheet and with no current cell.
void frmCommLS::ElabNoteR(bool edit) {
  ErrSection s(QStringLiteral("Sect. ElabNoteR()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    Tool* info = ToolFoglio(QStringLiteral("Info"));
    // Switch and text are cleared first, so each early return leaves the pane empty instead of
    // showing the previous cell's note.
    info->SetChecked(false);
    RichTextBox1->clear();
    const QModelIndex at = GridMovv->currentIndex();
    // The row's code never has a note.
    if (!corrente(DatMovv) || !at.isValid() || at.column() <= 0) return 0;
    const qlonglong sqz = DatMovv->Recordset()->Value(QStringLiteral("SQZ")).toLongLong();
    auto cn = Catalogo::Commesse().connessione();
    // A note is found by the row's key and the grid's column index. No result means the cell has
    // none, and "Info" stays unchecked.
    std::optional<NotaCella> nota = LeggiNotaCella(*cn, sqz, at.column(), edit);
    if (!nota) return 0;
    info->SetChecked(true);
    if (edit) {
      QString path = Catalogo::Commesse().percorso();
      const CondizioneSql q = RecordNotaCella(nota->id);
      QString sql = q.sql;
      std::shared_ptr<db::Connection> c;
      std::shared_ptr<db::Recordset> rs;
      if (ApriDBAdo(this, DatNote, path, sql, c, rs, q.params) != 0) return -1;
      DatNote->SetRecordset(rs);
      // The window's Tag is "X" while the notes window is open and goes back to its earlier value
      // afterwards.
      const QString prima = Tag;
      Tag = QStringLiteral("X");
      DocNote(1, *rs, true);
      Tag = prima;
      // The notes window leaves the text in the row: saved here.
      if (rs->EditMode() != db::adEditNone) rs->Update();
      DatNote->SetRecordset(nullptr);
      // `nota` still holds the text read before the window opened, so it is read again after the
      // save. It may be gone by then, hence the second test.
      nota = LeggiNotaCella(*cn, sqz, at.column(), false);
      if (!nota) {
        info->SetChecked(false);
        return 0;
      }
    }
    // A note without text goes.
    if (nota->testo.trimmed().isEmpty()) {
      // "Info" is switched off only if the empty note was really removed; otherwise the record
      // still exists and the switch keeps saying so.
      if (TogliNotaVuota(*cn, nota->id)) info->SetChecked(false);
      return 0;
    }
    RichTextBox1->setPlainText(nota->testo);
    return 0;
  });
}

int frmCommLS::Info() {
  ElabNoteR(true);
  return 0;
}

void frmCommLS::PannelloNote() {
  // The pane below the sheet, which gives up the height the pane takes.
  RichTextBox1->setVisible(ToolFoglio(QStringLiteral("Vis. Note"))->Checked());
}

void frmCommLS::conPicker(DataGrid* grid, DataControl* dc, const QString& campo, const QString& sezione,
                          const std::function<void()>& picker) {
  // Without the column in the grid the picker isn't opened at all, as there is no cell to return
  // its value to.
  const int col = ColonnaDi(grid, campo);
  if (col < 0) return;
  const QModelIndex at = grid->currentIndex();
  // The picker's column becomes current even when the user started from another one, on the same
  // row or on the first if no cell was current.
  grid->setCurrentIndex(grid->model()->index(at.isValid() ? at.row() : 0, col));
  const QString prima = Tag;
  Tag = QStringLiteral("X");
  picker();
  Tag = prima;
  ErrSection s(sezione);
  s.run([&] {
    db::Recordset& rs = *dc->Recordset();
    // Saved before the step down, while the row the picker filled is still the current one.
    if (rs.EditMode() != db::adEditNone) rs.Update();
    return 0;
  });
  // The same column, the focus on the grid, one row down.
  const QModelIndex dopo = grid->currentIndex();
  grid->setFocus();
  // Stops at the last row: with ten rows, index 4 goes to 5, while index 9 gives min(10, 9) = 9
  // and stays. This lets the user fill a column row after row.
  if (dopo.isValid()) grid->setCurrentIndex(grid->model()->index(std::min(dopo.row() + 1, grid->model()->rowCount() - 1), col));
}

int frmCommLS::ContoRiga() {
  // In application the sheet is read-only, so the three row pickers stop here without a message.
  if (!corrente(DatMovv) || !GridMovv->AllowUpdate) return -1;
  conPicker(GridMovv, DatMovv, QStringLiteral("PCPART"), QStringLiteral("Sect. GridMovv_ButtonClick()"), [this] {
    QString filtro, ordine;
    SeekPConti(GridMovv, filtro, ordine);
  });
  return 0;
}

int frmCommLS::CodiceRiga() {
  if (!corrente(DatMovv) || !GridMovv->AllowUpdate) return -1;
  conPicker(GridMovv, DatMovv, QStringLiteral("CODDES"), QStringLiteral("Sect. GridMovv_ButtonClick()"),
            [this] { RifElenco(2, new frmVarie(this), this); });
  return 0;
}

int frmCommLS::NomenclaturaRiga() {
  if (!corrente(DatMovv) || !GridMovv->AllowUpdate) return -1;
  conPicker(GridMovv, DatMovv, QStringLiteral("NOMENCL"), QStringLiteral("Sect. GridMovv_ButtonClick()"), [this] {
    QString purpose = QStringLiteral("Nomenclature"), extra;
    SeekXXXRs(purpose, this, *DatMovv->Recordset(), extra);
  });
  return 0;
}

// ---- Keys, mouse ----------------------------------------------------------------------

void frmCommLS::keyPressEvent(QKeyEvent* e) {
  // The key follows the tool: where "Esegui" is hidden, as in an application that can't be
  // modified, F2 goes on to the dialog's normal handling.
  if (e->key() == Qt::Key_F2 && ToolPrc(QStringLiteral("Esegui"))->Visible()) {
    Esegui();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmCommLS::eventFilter(QObject* o, QEvent* e) {
  // Shift and a click on a grid: its rows read again, or the query dialog.
  if (o == GridMov->viewport() && ClicMaiuscolo(e, DatMov)) return true;
  if (o == GridMovv->viewport() && ClicMaiuscolo(e, DatMovv)) return true;
  return QDialog::eventFilter(o, e);
}

// ---- Openers --------------------------------------------------------------------------

void ApriListiniSpeciali(QWidget* parent) {
  if (!VerifUT(2)) return;
  auto* w = new frmCommLS(parent);
  w->setWindowTitle(didascaliaMenu(QStringLiteral("Morvo"), QStringLiteral("Listini Speciali"), QStringLiteral("Listini Speciali")));
  for (int n : GlossarioListiniSpeciali()) DizionGlossario(w, {n});
  DizionForm(2, QStringLiteral("frmCommLS"), w, QString());
  // If the lists can't be opened the window is not shown. It is deleted on both paths, because its
  // parent would otherwise keep it alive until the parent itself is destroyed.
  if (w->Apri() == 0) ShowModal(w);
  delete w;
}

void RegistraListiniSpeciali() {
  Principale::RegistraAzione(QStringLiteral("Listini Speciali"), [](Principale* main, Tool*, const QString&) {
    ApriListiniSpeciali(main);
    // The window is modal: the command stays usable once it has closed.
    return -1;
  });
}
