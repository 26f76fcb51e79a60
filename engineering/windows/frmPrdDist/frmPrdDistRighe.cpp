// The card's two grids of the bill-of-materials editor: the components with their
// bar (the picker, the inserted line, the deleted line with its commitments, the
// notes, the tree), the cell checks of a line and its save with its commitments; the
// phases of the work sheet with theirs (a centre added, its labour level, the
// start/finish switch, a phase deleted).
#include <QApplication>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/Spazz1.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "engineering/engine/MdSchede.h"
#include "engineering/engine/MdStdImpProd.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "engineering/windows/VisDiagrDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/windows/frmVAgend.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "core/engine/ContestoDitta.h"
#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdStrati.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// The gate before reading a current row. The tests run in order, so a null or closed recordset is
// turned away before its count is asked, and an empty one or one standing before the first or
// after the last row gives false.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

// The recordset is opened before the control receives it. If the statement fails, the exception
// leaves the control with the rows it had.
void apriSu(DataControl* dc, const CondizioneSql& q, const std::shared_ptr<db::Connection>& cn) {
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenParams(q.sql, q.params, cn);
  dc->SetRecordset(rs);
}

// A typed date of a grid cell: empty, or six digits (separators dropped) that make
// a date within 70 years of today.
bool dataCella(QString& text) {
  QString t = text.trimmed();
  t.remove(QLatin1Char('-'));
  t.remove(QLatin1Char('/'));
  // An empty cell is valid and clears the date; on a line's "Valido al" that means the line has no
  // end.
  if (t.isEmpty()) {
    text = QString();
    return true;
  }
  // Days and months need their leading zero: "15/03/24" becomes 150324 and goes on, while "1/3/24"
  // becomes 1324 and is refused.
  if (t.size() != 6) return false;
  // Length alone is not enough, since other separators are not removed: "15.3.4" has six
  // characters and is refused here.
  for (QChar c : t)
    if (!c.isDigit()) return false;
  const QDate d = mg::DataDiTesto(t, FmtData);
  // Digits that form no real date fail first. The year is then compared with the current one: in
  // 2025, years 1955 to 2095 pass.
  if (!d.isValid() || std::abs(d.year() - QDate::currentDate().year()) > 70) return false;
  text = t;
  return true;
}

}  // namespace

// On the list tab the search tool is left as it is; only the card ties it to the inner tab. The
// level combo is brought up to date in either case.
void frmPrdDist::MostraBarre() {
  // The line search serves the lines, not the phases.
  if (SSTab1->currentIndex() == 1) Strumento("Ricerca")->SetEnabled(SSTab2->currentIndex() == 0);
  abilitaFasi();
}

// Reads the components of the current head into a new recordset. Without a current head it returns
// and leaves the grid as it was. It has no error section of its own, so a failed read reaches the
// caller, unlike in ElabSchedL.
void frmPrdDist::CaricaRighe() {
  db::Recordset* rs = testa();
  if (!suRiga(rs)) return;
  const bool ord = rs->Value(QStringLiteral("ORD")).toInt() != 0;
  apriSu(DatDisttCtl, distinte::RigheDi(rs->Value(QStringLiteral("NUMERO")).toLongLong(), distinte::OrdineRighe(ord, CnfOrdCD)), Connessione());
  righeMosse(db::adRsnMove);
}

// Refreshes the lines at the least cost: in place when the grid already shows the head's
// statement, else with a new recordset. The rows in lette, which may be null, are moved out when
// they are used, so the caller must not read them afterwards.
void frmPrdDist::RicaricaRighe(InsiemeAlbero* lette) {
  db::Recordset* rs = testa();
  if (!suRiga(rs)) return;
  const CondizioneSql q = righeDellaTesta(*rs);
  // Rows read in advance count only if their statement and parameters are those the head asks for
  // now. Otherwise they could belong to another bill or follow another order.
  const bool date = lette && lette->letta && lette->sql == q.sql && lette->params == q.params;
  const auto& r = DatDisttCtl->Recordset();
  // The grid already shows this statement: read again in place, the grid keeping its
  // columns (a new recordset binds them and measures their headings again).
  if (r && r->IsOpen() && r->EditMode() == db::adEditNone && r->GivenConnection() == Connessione() && r->Source() == q.sql &&
      r->Params() == q.params) {
    // Rows already read open on the same recordset, as Requery would read them.
    if (date)
      r->OpenResult(q.sql, q.params, std::move(lette->righe), Connessione());
    else
      r->Requery();
    // Opening or requerying puts the cursor on a new place, so the row counter and the parent
    // buttons are worked out again.
    righeMosse(db::adRsnMove);
    return;
  }
  // Reached when the grid shows another statement, for example after a click on a heading, or when
  // an edit is still open on the old recordset.
  if (!date) {
    CaricaRighe();
    return;
  }
  auto nuovo = std::make_shared<db::Recordset>();
  nuovo->OpenResult(q.sql, q.params, std::move(lette->righe), Connessione());
  DatDisttCtl->SetRecordset(nuovo);
  righeMosse(db::adRsnMove);
}

// Sorts by code or description, and ignores the other headings. The order lasts only until the
// next read, since CaricaRighe and RicaricaRighe go back to the head's order.
void frmPrdDist::OrdinaRighe(int colonna) {
  if (colonna != 1 && colonna != 2) return;
  db::Recordset* rs = testa();
  if (testa_.isNull() || !suRiga(rs)) return;
  // The sort opens a new recordset, which would drop an edit still pending on the old one. If that
  // edit cannot be saved, the order stays as it is.
  if (SalvaRiga() != 0) return;
  ErrSection s(QStringLiteral("Sect. GridDistt_HeadClick()"));
  s.run([&] {
    // SQZ, the line's key, comes second so that lines with the same code or description keep a
    // fixed order between reads.
    apriSu(DatDisttCtl, distinte::RigheDi(rs->Value(QStringLiteral("NUMERO")).toLongLong(),
                                          colonna == 1 ? QStringLiteral("CODICE, SQZ") : QStringLiteral("DESCRIZION, SQZ")),
           Connessione());
    return 0;
  });
  righeMosse(db::adRsnMove);
}

// Reads the phases by the sheet number CODSCH, not by the number of the bill. A head without a
// sheet gives 0 when its value is null.
void frmPrdDist::ElabSchedL() {
  ErrSection s(QStringLiteral("Sect. ElabSchedL()"));
  s.run([&] {
    db::Recordset* rs = testa();
    if (!suRiga(rs)) return 0;
    const bool ord = rs->Value(QStringLiteral("ORD")).toInt() != 0;
    apriSu(DatDisttL, distinte::FasiDi(rs->Value(QStringLiteral("CODSCH")).toLongLong(), distinte::OrdineFasi(ord)), Connessione());
    return 0;
  });
  // Stands outside the section so that the level combo is set from whatever recordset the control
  // holds, even when the read failed.
  abilitaFasi();
}

// Must build the same statement as CaricaRighe, since RicaricaRighe and CaricaRigheEFasi compare
// text and parameters. A difference between the two would not give wrong rows, but would cost a
// new recordset each time.
CondizioneSql frmPrdDist::righeDellaTesta(const db::Recordset& rs) const {
  const bool ord = rs.Value(QStringLiteral("ORD")).toInt() != 0;
  return distinte::RigheDi(rs.Value(QStringLiteral("NUMERO")).toLongLong(), distinte::OrdineRighe(ord, CnfOrdCD));
}

CondizioneSql frmPrdDist::fasiDellaTesta(const db::Recordset& rs) const {
  const bool ord = rs.Value(QStringLiteral("ORD")).toInt() != 0;
  return distinte::FasiDi(rs.Value(QStringLiteral("CODSCH")).toLongLong(), distinte::OrdineFasi(ord));
}

// In both arguments index 0 is the lines and index 1 the phases. letti may be null; when its
// answers are used they are moved out, which leaves it without results.
void frmPrdDist::CaricaRigheEFasi(const QVector<CondizioneSql>& gia, std::vector<db::Batch::Answer>* letti) {
  db::Recordset* rs = testa();
  if (!suRiga(rs)) return;
  // The lines and the phases of the card read in one round trip: what CaricaRighe
  // and then ElabSchedL read, each recordset opened on the rows its statement gave.
  // Rows already read with the head serve when the head names the same statements.
  const CondizioneSql righe = righeDellaTesta(*rs), fasi = fasiDellaTesta(*rs);
  const auto cn = Connessione();
  std::vector<db::Batch::Answer> risposte;
  const auto uguale = [](const CondizioneSql& a, const CondizioneSql& b) { return a.sql == b.sql && a.params == b.params; };
  // It is all or nothing: if either statement differs, both are sent again, so lines and phases
  // come from the same round trip.
  if (letti && letti->size() == 2 && gia.size() == 2 && uguale(gia[0], righe) && uguale(gia[1], fasi)) {
    risposte = std::move(*letti);
  } else {
    db::Batch batch(*cn);
    batch.add(righe.sql, righe.params);
    batch.add(fasi.sql, fasi.params);
    risposte = batch.send();
  }
  // Thrown before either control is touched, so a failed read of the lines leaves the card's two
  // grids as they were. A failure of the phases, handled below, still lets the new lines show.
  if (risposte[0].error) throw *risposte[0].error;
  auto r = std::make_shared<db::Recordset>();
  r->OpenResult(righe.sql, righe.params, std::move(risposte[0].result), cn);
  DatDisttCtl->SetRecordset(r);
  righeMosse(db::adRsnMove);
  // The phases as ElabSchedL gives them: an error of theirs shown under its own trail.
  ErrSection s(QStringLiteral("Sect. ElabSchedL()"));
  s.run([&] {
    if (risposte[1].error) throw *risposte[1].error;
    auto f = std::make_shared<db::Recordset>();
    f->OpenResult(fasi.sql, fasi.params, std::move(risposte[1].result), cn);
    DatDisttL->SetRecordset(f);
    return 0;
  });
  abilitaFasi();
}

// Run after each change of the lines or of their cursor, because the state of the parent buttons
// depends on the number of lines.
void frmPrdDist::righeMosse(int reason) {
  AdoNumRec(DatDisttCtl, reason);
  // The parent is chosen only on a pending head without lines.
  db::Recordset* h = testa();
  // A pending head is one that testa_ names but whose NUMERO is still 0.
  const bool pending = !testa_.isNull() && suRiga(h) && h->Value(QStringLiteral("NUMERO")).toLongLong() == 0;
  db::Recordset* r = righe();
  // A control without a recordset counts as having no lines. Temporary bills never allow the
  // choice of the parent.
  Command1->setEnabled(pending && !DistBaseTemp && (!r || r->RecordCount() == 0));
  Command2->setEnabled(Command1->isEnabled());
}

// The level is applied to the current phase, so the combo needs both edit mode and a row to act
// on.
void frmPrdDist::abilitaFasi() {
  db::Recordset* f = DatDisttL->Recordset() ? DatDisttL->Recordset().get() : nullptr;
  StrumentoFasi("Num. Cent.")->SetEnabled(Editando() && suRiga(f));
}

// ---- The components bar -----------------------------------------------------------------

void frmPrdDist::ActiveBar21_ToolClick(Tool* tool) {
  // The actions below work on a bill, so without a current head a click does nothing.
  if (!suRiga(testa())) return;
  const QString name = tool->Name();
  // These three run dialogs or rebuild the lines. While a dialog spins its event loop, a second
  // click could enter the same action again, so the tool and the grid stay disabled until it ends.
  const bool guarded = name == QLatin1String("Space") || name == QLatin1String("Delete") || name == QLatin1String("Diagramma");
  if (guarded) {
    tool->SetEnabled(false);
    GridDistt->setEnabled(false);
  }
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  // Picking, inserting and deleting need edit mode. Notes, attachments and the tree also open in
  // reading; the first two are told the mode through Editando().
  s.run([&] {
    if (name == QLatin1String("Store")) {
      if (Editando()) SeekCompDist();
    } else if (name == QLatin1String("Space")) {
      if (Editando()) SpazioDist();
    } else if (name == QLatin1String("Delete")) {
      if (Editando()) CancellaRiga();
    } else if (name == QLatin1String("Note")) {
      NoteDist();
    } else if (name == QLatin1String("Allegati")) {
      AllegatiDist();
    } else if (name == QLatin1String("Diagramma")) {
      Diagramma();
    }
    return 0;
  });
  // Placed after the section, so that the tool and the grid come back after a failed action too.
  // The tree is enabled again in any mode, the other two only if the card is still being edited.
  if (guarded) {
    GridDistt->setEnabled(true);
    tool->SetEnabled(name == QLatin1String("Diagramma") || Editando());
  }
}

// Opens the article picker to add components to the current bill. The bill must have a number,
// because each line carries it; on a pending head the method returns without a word.
void frmPrdDist::SeekCompDist() {
  if (!Editando()) return;
  db::Recordset* h = testa();
  if (!suRiga(h) || h->Value(QStringLiteral("NUMERO")).toLongLong() == 0) return;
  // A half-edited line is written first, so that the picker starts with nothing pending in the
  // grid.
  if (SalvaRiga() != 0) return;
  PointerGuard hourglass(PointerGuard::Hourglass);
  // QPointer turns null by itself if the picker is destroyed during the modal loop, which is why f
  // is tested before Unload() below.
  QPointer<frmSeekA> f(new frmSeekA);
  ErrSection s(QStringLiteral("Sect. SeekCompDist()"));
  s.run([&] {
    f->Tag = QStringLiteral("0");
    // The administrator's clause of the components, read as the role that only reads.
    QString extra;
    // With CnfQrySel set the administrator's clause is not even looked up and extra stays empty.
    if (!CnfQrySel) {
      const CondizioneSql c = distinte::CondizioneDittaComponenti();
      auto conf = std::make_shared<db::Recordset>();
      conf->OpenParams(c.sql, c.params, Catalogo::Anni().info());
      if (conf->RecordCount() > 0 && !conf->Value(0).isNull()) extra = conf->Value(0).toString().trimmed();
    }
    const QString parent = h->Value(QStringLiteral("CODICE")).toString();
    const QString lista = distinte::ElencoComponenti(parent, extra, CnfFastExe && CnfQrySel);
    // With the clause the picker opens on no rows: the clause itself is read only as the
    // role that can only read, never with the program's rights.
    if (ApriSeekA(f, QString(), extra.isEmpty() ? lista : distinte::ElencoComponenti(parent, QString(), true), 3) != 0) return -1;
    // Replaces the empty opening list with the filtered one, read through the user-query path and
    // its own connection data.
    if (!extra.isEmpty()) {
      const db::ConnectionInfo info = Catalogo::Articoli().info();
      auto list = std::make_shared<db::Recordset>();
      list->OpenUserQuery(ElencoSceltaSeekA(ContestoDaGlobali(), lista, 3).sql, InfoQuery(info), info);
      f->DatSeekA->SetRecordset(list);
    }
    if (Tool* note = f->Strumento(QStringLiteral("Note"))) note->SetVisible(false);
    f->RicarScon = true;
    f->Label3->setText(DizionMsg(1115));
    f->vrf->SetText(QStringLiteral("401"));
    // "Cento" may already be held by another form. It is then left alone, and only the call that
    // registered the picker takes the name away afterwards.
    const bool slot = !CollForm.Contains(QStringLiteral("Cento"));
    if (slot) CollForm.Add(f, QStringLiteral("Cento"));
    // The hourglass is lifted before the modal loop, or the user would work in the picker under a
    // wait pointer.
    SetMousePointer(vbDefault);
    ShowModal(f);
    if (slot && CollForm.Find(QStringLiteral("Cento")) == f.data()) CollForm.Remove(QStringLiteral("Cento"));
    return 0;
  });
  if (f) f->Unload();
  GridDistt->viewport()->update();
  activateWindow();
}

// Writes the line r and moves its commitments in one transaction, giving 0, or -1 after showing
// the error. The row is taken from the argument and not from the grid; aggiunta says that it has
// no earlier state to undo.
int frmPrdDist::SalvaRigaDistinta(db::Recordset& r, bool aggiunta) {
  db::Recordset* h = testa();
  if (!suRiga(h)) return -1;
  const qlonglong numero = h->Value(QStringLiteral("NUMERO")).toLongLong();
  // The line's own connection comes first, so that its update and the commitments fall into the
  // same transaction.
  std::shared_ptr<db::Connection> cn = r.GivenConnection() ? r.GivenConnection() : Connessione();
  Errore err;
  {
    // Sezione keeps the error in err instead of showing it. The message comes only after the
    // transaction has ended, so no lock waits on an open message box.
    Sezione sect(QStringLiteral("Sect. SeekCompDist()"), err);
    sect.run([&] {
      db::Transaction tx(*cn);
      const qlonglong numero1 = r.Value(QStringLiteral("NUMERO1")).toLongLong();
      // A component whose own bill is an assembly makes an assembly line.
      if (r.Value(QStringLiteral("DIST")).toInt() != 0 && distinte::ComponenteAssieme(*cn, numero1)) r.SetValue(QStringLiteral("ASSIEME"), 1);
      // Stays empty for an added line, so the whole of its quantity counts as new.
      distinte::Impegno prima;
      if (!aggiunta) {
        // The stored line is locked before the old commitment is worked out, so another
        // workstation cannot change it between here and the commit.
        distinte::BloccaRiga(*cn, r.Value(QStringLiteral("SQZ")));
        // The original values are what the table gave before the edit, and they must be taken
        // before Update() makes the new ones current. With a quantity changed from 10 to 15, prima
        // is built on 10 and dopo on 15.
        prima = distinte::ImpegnoDi(r.Fields(QStringLiteral("NUMERO1")).OriginalValue().toLongLong(), r.Fields(QStringLiteral("QUANTITA")).OriginalValue(),
                                    r.Fields(QStringLiteral("ASSIEME")).OriginalValue(), r.Fields(QStringLiteral("DATA2")).OriginalValue());
      }
      r.Update();
      const distinte::Impegno dopo =
          distinte::ImpegnoDi(numero1, r.Value(QStringLiteral("QUANTITA")), r.Value(QStringLiteral("ASSIEME")), r.Value(QStringLiteral("DATA2")));
      // Gets both states because the component itself may have changed: the old article's
      // commitment then has to go and the new one's to come.
      distinte::MuoviImpegni(*cn, ContestoDaGlobali(), numero, prima, dopo, DistBaseTemp);
      tx.commit();
      return 0;
    });
  }
  if (err.presente()) {
    // Nothing of it was written: the lines as the table keeps them.
    try {
      // A failure of the cancel is swallowed, since CaricaRighe is about to replace the recordset
      // anyway and the first error is the one to show.
      r.CancelUpdate();
    } catch (const MorvoError&) {
    }
    ErrSection s(QStringLiteral("Sect. SeekCompDist()"));
    s.run([&] {
      CaricaRighe();
      return 0;
    });
    VisErrore(err);
    return -1;
  }
  return 0;
}

// Saves the pending edit of the current line with its commitments. It gives 0 also when there is
// nothing to save, so callers that are about to reread or leave the row stop only on a nonzero
// result.
int frmPrdDist::SalvaRiga() {
  db::Recordset* r = righe();
  // Text still in the cell editor is not yet in the recordset. It is passed down first, or the
  // EditMode test on the next line would miss it.
  if (GridDistt->DataChanged()) GridDistt->CommitEdit();
  if (!r || r->EditMode() == db::adEditNone) return 0;
  db::Recordset* h = testa();
  const qlonglong numero = suRiga(h) ? h->Value(QStringLiteral("NUMERO")).toLongLong() : 0;
  std::shared_ptr<db::Connection> cn = r->GivenConnection() ? r->GivenConnection() : Connessione();
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. GridDistt_AfterColUpdate()"), err);
    sect.run([&] {
      db::Transaction tx(*cn);
      // Asked before Update(), which ends the edit and with it the difference between a new line
      // and a changed one.
      const bool nuova = r->EditMode() == db::adEditAdd;
      distinte::Impegno prima;
      if (!nuova) {
        distinte::BloccaRiga(*cn, r->Value(QStringLiteral("SQZ")));
        prima = distinte::ImpegnoDi(r->Fields(QStringLiteral("NUMERO1")).OriginalValue().toLongLong(), r->Fields(QStringLiteral("QUANTITA")).OriginalValue(),
                                    r->Fields(QStringLiteral("ASSIEME")).OriginalValue(), r->Fields(QStringLiteral("DATA2")).OriginalValue());
      }
      // From here on Value() and the original value agree, so prima could no longer be worked out.
      r->Update();
      // The commitments follow the line's open quantity: its quantity changed, the
      // line ended or opened again in "Valido al".
      const distinte::Impegno dopo = distinte::ImpegnoDi(r->Value(QStringLiteral("NUMERO1")).toLongLong(), r->Value(QStringLiteral("QUANTITA")),
                                                         r->Value(QStringLiteral("ASSIEME")), r->Value(QStringLiteral("DATA2")));
      distinte::MuoviImpegni(*cn, ContestoDaGlobali(), numero, prima, dopo, DistBaseTemp);
      tx.commit();
      return 0;
    });
  }
  if (err.presente()) {
    ErrSection s(QStringLiteral("Sect. GridDistt_AfterColUpdate()"));
    s.run([&] {
      // The edit is dropped before Resync() brings back the stored values. The recordset is kept,
      // not reopened as in SalvaRigaDistinta, so the grid keeps its order and its columns.
      if (r->EditMode() != db::adEditNone) r->CancelUpdate();
      r->Resync();
      DatDisttCtl->RefreshBound();
      GridDistt->viewport()->update();
      return 0;
    });
    VisErrore(err);
    return -1;
  }
  return 0;
}

// Checks a typed cell by column number and puts the cleaned value back in v. A false result
// refuses the change; the write itself is left to SalvaRiga.
bool frmPrdDist::GridDistt_BeforeColUpdate(int col, QVariant& v) {
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. GridDistt_BeforeColUpdate()"));
  s.run([&] {
    QString t = v.toString();
    // The numbers: read as numbers, anything else leaves the cell as it was.
    if (col == 3 || col == 4 || col == 6 || col == 7 || col == 8 || col == 19) {
      double d = 0;
      if (!ReadNumber(t, d)) {
        ok = false;
        return 0;
      }
      // The cell gets the number and not the typed text, so the column's format and the quantity
      // sums work on a real value.
      v = d;
    } else if (col == 11 || col == 12) {
      // On success t holds the bare six digits or nothing, and that is what goes into the field.
      if (!dataCella(t)) {
        MsgBox(DizionMsg(222), vbInformation, kMorvo);
        ok = false;
        return 0;
      }
      v = t;
    } else if (col == 23) {
      double d = 0;
      // The order must be a whole number that fits an int: 12 passes, 12.5 and 3000000000 are
      // refused without a message.
      if (!ReadNumber(t, d) || d != double(qint64(d)) || std::fabs(d) > 2147483647.0) {
        ok = false;
        return 0;
      }
      v = int(d);
    } else {
      // Text is cut to the length of its field rather than refused: a variant of 20 letters keeps
      // the first 15, in capitals. A column with no length here, such as the locked flags 21 and
      // 22, passes uncut.
      int len = 0;
      if (col == 2) len = 50;
      if (col == 9 || col == 10 || col == 13 || col == 17 || col == 18) len = 15;
      if (col == 14 || col == 15) len = 5;
      if (col == 20) len = 2;
      if (col == 1 || col == 5 || col == 16) len = col == 5 ? 4 : 15;
      if (len > 0) t = t.left(len);
      if (col == 9 || col == 10 || col == 13 || col == 14 || col == 15) t = t.toUpper();
      v = t;
    }
    // The confirmation comes after the checks, so a refused value never raises the question. The
    // order column is left out, which lets a list be renumbered without an answer for each row.
    if (col != 23 && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) ok = false;
    return 0;
  });
  return ok;
}

// The picker gets the row itself, so a choice is left there as a pending edit that SalvaRiga
// writes. If nothing was chosen the row is not in edit and SalvaRiga has nothing to do.
void frmPrdDist::VarianteRiga(int col) {
  db::Recordset* r = righe();
  if (!Editando() || !suRiga(r)) return;
  QString purpose = col == 10 ? QStringLiteral("Varianti Distinta 2") : QStringLiteral("Varianti Distinta");
  QString extra;
  SeekXXXRs(purpose, this, *r, extra);
  GridDistt->viewport()->update();
  SalvaRiga();
}

int frmPrdDist::SpazioDist() {
  db::Recordset* h = testa();
  db::Recordset* r = righe();
  if (!suRiga(h) || !r) return -1;
  // The insertion works on the same recordset, so an edit left open on the current line has to be
  // written first; if that fails, nothing is inserted.
  if (SalvaRiga() != 0) return -1;
  QString code = QStringLiteral("400"), field = QStringLiteral("NUMERO"), key = QStringLiteral("SQZ");
  // The new line belongs to the current head but names no article yet: its component number starts
  // at 0.
  QVariantMap defaults{{QStringLiteral("NUMERO"), h->Value(QStringLiteral("NUMERO"))}, {QStringLiteral("NUMERO1"), 0}};
  int left = 0;
  Spazz1(this, code, field, key, defaults, *r, left);
  GridDistt->viewport()->update();
  ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this)->setFocus();
  return 0;
}

int frmPrdDist::CancellaRiga() {
  db::Recordset* r = righe();
  if (!suRiga(r)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // An edit on a line about to go is dropped, not saved, so that it moves no commitments on its
  // way out.
  if (r->EditMode() != db::adEditNone) r->CancelUpdate();
  // The key is copied out now, since the deletion works on the table by SQZ and CaricaRighe then
  // replaces this recordset.
  const QVariant sqz = r->Value(QStringLiteral("SQZ"));
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. ActiveBar21_ToolClick()"), err);
    sect.run([&] {
      // The pointer guard lives inside the section, so the hourglass is gone before an error
      // message appears.
      PointerGuard hourglass(PointerGuard::Hourglass);
      // The line and what it committed go together, after its record lock.
      distinte::CancellaRiga(*(r->GivenConnection() ? r->GivenConnection() : Connessione()), ContestoDaGlobali(), sqz, DistBaseTemp);
      return 0;
    });
  }
  if (err.presente()) {
    VisErrore(err);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  return s.run([&] {
    CaricaRighe();
    // The place of the deleted line is lost with the reread, so the cursor goes to the last line,
    // if one is left.
    if (righe() && righe()->RecordCount() > 0) righe()->MoveLast();
    return 0;
  });
}

void frmPrdDist::NoteDist() {
  db::Recordset* h = testa();
  if (!suRiga(h)) return;
  // With no language picked the index is -1, which max() turns into 0, the default language.
  const int lingua = std::max(0, StrumentoRighe("Lingua")->ListIndex());
  // Values typed on the card but still in their boxes go into the head first, so the notes work on
  // its current state.
  DatDistCtl->CommitBound();
  DocNote(31 + lingua, *h, Editando());
  activateWindow();
}

// The bill's attachments, kept by the articles' catalog under the head's number.
void frmPrdDist::AllegatiDist() {
  db::Recordset* h = testa();
  // A temporary bill has no attachments here, and the click is ignored without a message.
  if (!suRiga(h) || DistBaseTemp) return;
  DatDistCtl->CommitBound();
  // The last argument is a function and not the pointer h: the head is asked for again at the
  // moment it is needed, and a pointer kept from now could be out of date by then.
  DocAllegati(QStringLiteral("400"), QStringLiteral("ARTICOLI"), QStringLiteral("tbDocc"), QString(), h->Value(QStringLiteral("NUMERO")),
              0, Editando(), this, [this] { return testa(); });
  activateWindow();
}

void frmPrdDist::Diagramma() {
  // The bill's number is taken before the save, so the tree is drawn for the bill that was current
  // at the click.
  const qlonglong numero = numeroCorrente();
  // The tree is read from the database, so a pending line has to be written first or the drawing
  // would show its old values.
  if (SalvaRiga() != 0) return;
  // One tree window for the editor's life: made, laid out and styled once.
  auto* albero = qobject_cast<frmDetPnf*>(albero_.data());
  if (!albero) albero_ = albero = new frmDetPnf(this);
  // The card's lines are read again after the tree, in the head's order whatever order
  // the headings gave them. While the card holds the head's record lock no other
  // workstation changes them, so they are read in the tree's round trip; without the
  // lock, after the tree is closed.
  InsiemeAlbero righe;
  // The extra read is asked for only on the card, under the lock and with a current head; the last
  // test also protects the dereference of testa() below.
  const bool ricarica = SSTab1->currentIndex() == 1 && LockFlag() && suRiga(testa());
  if (ricarica) {
    const CondizioneSql q = righeDellaTesta(*testa());
    righe.sql = q.sql;
    righe.params = q.params;
  }
  DiagrDist(*albero, *Connessione(), numero, ricarica ? &righe : nullptr);
  // If the lines were not read with the tree, letta is not set and RicaricaRighe reads them
  // itself.
  if (SSTab1->currentIndex() == 1) RicaricaRighe(&righe);
  activateWindow();
}

// Opens the article of the current line as the main menu would, and only if the menu's own tool is
// enabled.
void frmPrdDist::ArticoloDellaRiga() {
  db::Recordset* r = righe();
  if (!suRiga(r)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (DistBaseTemp) return;
  MainFrame* main = MainWin ? MainWin : Zero();
  Tool* articoli = main && main->MainBar() ? main->MainBar()->FindTool(QStringLiteral("Morvo"), QStringLiteral("Articoli")) : nullptr;
  // The tool is looked for in the second bar only when the first has none; found in neither, the
  // method ends.
  if (!articoli) articoli = main && main->MainBar() ? main->MainBar()->FindTool(QStringLiteral("zToolbar1"), QStringLiteral("Articoli")) : nullptr;
  if (!articoli || !articoli->Enabled()) return;
  // The opener greys the menu's "Articoli" tools while the article window is open.
  VisPrdArt(QStringLiteral("PR"), new frmPrdArt(), r->Value(QStringLiteral("CODICE")).toString().trimmed(), main);
}

// ---- The phases bar -------------------------------------------------------------------------

void frmPrdDist::ActiveBar22_ToolClick(Tool* tool) {
  // The phases belong to the inner tab 1 of the card, so a click that arrives from any other
  // place, or outside edit mode, is ignored.
  if (SSTab1->currentIndex() != 1 || SSTab2->currentIndex() != 1 || !Editando()) return;
  const QString name = tool->Name();
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  s.run([&] {
    if (name == QLatin1String("Work Center"))
      CentroDist();
    else if (name == QLatin1String("Delete"))
      CancellaFase();
    return 0;
  });
}

// Adds a phase for a centre chosen from a list, first making the work sheet if the bill has none.
// Each refusal or failure leaves with -1, and the phases are read again only after a step that
// wrote.
int frmPrdDist::CentroDist() {
  // A phase still being edited must be settled first, because ElabSchedL below replaces the
  // recordset.
  if (VerifGridEdt(DatDisttL, GridDisttL) != 0) return -1;
  db::Recordset* h = testa();
  if (!suRiga(h)) return -1;
  // Declared outside the block because the picker and its current row are gone at the closing
  // brace; only the code of the centre is carried on.
  QVariant centro;
  {
    pickers::ListPick pick(QStringLiteral("Centri di Lavoro (Produzione)"), DizionMsg(1137));
    const CondizioneSql q = distinte::ElencoCentri();
    if (!pick.open(Catalogo::Articoli().percorso(), q.sql, q.params)) return -1;
    pick.columns({pickers::Col(QStringLiteral("CODICE"), QStringLiteral("Cod."), 800, dbgCenter),
                  pickers::Col(QStringLiteral("DESCRIZION"), QStringLiteral("Centro"), 3270, dbgGeneral),
                  pickers::Col(QStringLiteral("UNITA_MIS1"), QStringLiteral("U.M."), 700, dbgCenter)});
    pick.translate(QStringLiteral("01137"));
    if (!pick.pick()) return -1;
    centro = pick.row().Value(QStringLiteral("CODICE"));
  }
  SetMousePointer(vbDefault);
  qlonglong codsch = h->Value(QStringLiteral("CODSCH")).toLongLong();
  // Null, 0 and negative values all count as no sheet.
  if (codsch <= 0) {
    // A bill without its work sheet: one is made for it, when the user wants it.
    if (MsgBox(DizionMsg(464), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
    // The new sheet is tied to the bill through testa_, so the head's own edits must be in the
    // table before it is made.
    if (!salvaTesta()) return -1;
    Errore err;
    {
      Sezione sect(QStringLiteral("Sect. CentroDist()"), err);
      sect.run([&] {
        codsch = distinte::SchedaPerDistinta(*Connessione(), testa_, h->Value(QStringLiteral("DESCRIZION")).toString(), DataLav).toLongLong();
        return 0;
      });
    }
    // The head is opened again whether or not the sheet was made, and before the error is shown. h
    // is not read after this point; codsch already holds the number.
    riapriTesta();
    if (err.presente()) {
      VisErrore(err);
      return -1;
    }
    ElabSchedL();
  }
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. CentroDist()"), err);
    sect.run([&] {
      distinte::AggiungiFase(*Connessione(), ContestoDaGlobali(), codsch, centro);
      return 0;
    });
  }
  if (err.presente()) {
    VisErrore(err);
    return -1;
  }
  ElabSchedL();
  // The cursor goes to the last phase in the head's order, which need not be the one just added.
  if (DatDisttL->Recordset() && DatDisttL->Recordset()->RecordCount() > 0) DatDisttL->Recordset()->MoveLast();
  return 0;
}

// Applies the level picked in the combo to the current phase. indice is the zero-based index, so
// "Lavoraz. 3" arrives as 2; -1, the state without a choice, changes nothing.
void frmPrdDist::LivelloFase(int indice) {
  Tool* levels = StrumentoFasi("Num. Cent.");
  db::Recordset* f = DatDisttL->Recordset() ? DatDisttL->Recordset().get() : nullptr;
  if (indice >= 0 && Editando() && suRiga(f) && VerifGridEdt(DatDisttL, GridDisttL) == 0) {
    Errore err;
    // Errors come back in err and are shown here; the grid is repainted in both cases, as the row
    // may have been touched.
    if (ElabLavCentro(*Catalogo::Articoli().connessione(), indice, *f, err) != 0) VisErrore(err);
    GridDisttL->viewport()->update();
  }
  // Back to no choice: the next pick of the same level is seen again.
  QSignalBlocker quiet(ActiveBar22);
  // The signals are blocked while the index goes back, so this reset is not taken for another pick
  // by the user.
  levels->SetListIndex(-1);
}

int frmPrdDist::CancellaFase() {
  db::Recordset* f = DatDisttL->Recordset() ? DatDisttL->Recordset().get() : nullptr;
  if (!suRiga(f)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // Copied before the deletion, as ElabSchedL puts a new recordset in place of the one f points
  // to.
  const QVariant sqz = f->Value(QStringLiteral("SQZ"));
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  return s.run([&] {
    ::CancellaFase(*Connessione(), sqz);
    // Reads the phases again through the head, then the cursor goes to the last one and the focus
    // back to the grid, so several phases can be deleted in a row.
    ElabSchedL();
    if (DatDisttL->Recordset() && DatDisttL->Recordset()->RecordCount() > 0) DatDisttL->Recordset()->MoveLast();
    GridDisttL->setFocus();
    return 0;
  });
}

// Turns the start/finish switch of the current phase in the table itself, by its key, and not
// through an edit of the grid.
void frmPrdDist::FineIniz() {
  db::Recordset* f = DatDisttL->Recordset() ? DatDisttL->Recordset().get() : nullptr;
  if (!Editando()) return;
  if (!suRiga(f)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // An open edit on the phase is settled first, since the Resync() below would overwrite it with
  // the stored values.
  if (VerifGridEdt(DatDisttL, GridDisttL) != 0) return;
  const QVariant sqz = f->Value(QStringLiteral("SQZ"));
  ErrSection s(QStringLiteral("Sect. GridDisttL_ButtonClick()"));
  s.run([&] {
    distinte::InvertiFI(*Connessione(), sqz);
    // Brings the new flag into the open recordset without reopening it, so the cursor stays on the
    // phase and the button can be pressed again.
    f->Resync();
    GridDisttL->viewport()->update();
    return 0;
  });
}
