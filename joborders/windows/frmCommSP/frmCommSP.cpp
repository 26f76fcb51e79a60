// "Scheda Prodotto": the opener, the fields' checks and the changed mark, the totals
// written back into the product ("AggDat"), the raw-material picker, the machine
// program file, the sundry costs, print and closing.
#include "joborders/windows/frmCommSP/frmCommSP.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>

#include "articles/windows/frmVarieCosti.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/MdUtil.h"
#include "documents/windows/MdDocFile.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdProdottoComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// The null test comes first and the cursor tests last, so the helpers below can be called before a
// recordset is set. It is true only with the cursor on a real row.
bool suRiga(const DataControl* dc) {
  const auto& rs = dc->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
}

// Without a row or without the field the result is an invalid QVariant, which callers turn into ""
// or 0 and need not test.
QVariant valoreDi(const DataControl* dc, const QString& campo) {
  return suRiga(dc) && dc->Recordset()->HasField(campo) ? dc->Recordset()->Value(campo) : QVariant();
}
// An amount of the current row, from the column's digits.
Denaro importoDi(const DataControl* dc, const QString& campo) {
  return suRiga(dc) && dc->Recordset()->HasField(campo) ? Denaro::DaCampo(dc->Recordset()->Fields(campo)) : Denaro();
}

}  // namespace

// ---- The fields -----------------------------------------------------------------------

void frmCommSP::Segna() {
  // The caption itself holds the changed state: Segnata looks for "+++" at its end, and ElabCommSP
  // asks it after the sheet closes to decide on the recalculation. Any later setWindowTitle with
  // other text would lose the mark.
  if (!Segnata()) setWindowTitle(windowTitle() + QStringLiteral(" +++"));
}

// Works from the text in the two boxes, not from the record, so the label follows a figure that
// has not been saved yet.
void frmCommSP::ElabVeriff() {
  ErrSection s(QStringLiteral("Sect. ElabVeriff()"));
  s.run([&] {
    // a box's figure as its decimal text: the price is read exactly
    const auto numero = [](MaskEdBox* b) {
      QString v;
      // Text that can't be read as a number is passed on as an invalid QVariant rather than as 0.
      return ReadNumberText(b->ClipText(), v) ? QVariant(v) : QVariant();
    };
    QString t = Format(commesse::FatturatoPezzi(numero(MaskEdBox14), numero(MaskEdBox66)).testo(), QStringLiteral("#,###.#0")).trimmed();
    // Below one the format starts at the decimal separator: the zero goes before it.
    const int segno = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    // ".50" becomes "0.50" and "-.50" becomes "-0.50", the zero going in after the sign. The size
    // test comes first because t.at would be out of range on an empty text, which becomes "0".
    if (t.size() == segno || !t.at(segno).isDigit()) t.insert(segno, QLatin1Char('0'));
    Label5->setText(t);
    return 0;
  });
}

void frmCommSP::SalvaLista() {
  ErrSection s(QStringLiteral("Sect. SalvaLista()"));
  s.run([&] {
    // The boxes are committed first: that can open the edit which the test below then finds and
    // saves.
    DatLista->CommitBound();
    const auto& rs = DatLista->Recordset();
    if (rs && rs->IsOpen() && rs->EditMode() != db::adEditNone) rs->Update();
    return 0;
  });
}

bool frmCommSP::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (e->type() == QEvent::FocusIn && w) {
    // The text on entry is kept so that campoLasciato can tell a real change from a retyped value.
    // Text2 is no MaskEdBox and gets no entry.
    if (auto* m = qobject_cast<MaskEdBox*>(w)) primaDi_[w] = m->ClipText();
  } else if (e->type() == QEvent::FocusOut && w && w->isEnabled()) {
    // Checked once the focus has moved: a box shown halfway keeps it.
    QPointer<QWidget> p(w);
    // The QPointer is captured instead of the raw pointer because the box may be gone by the time
    // the queued call runs.
    QMetaObject::invokeMethod(
        this, [this, p] {
          if (p) campoLasciato(p);
        },
        Qt::QueuedConnection);
  }
  // The event goes on to the base class in every case; the filter only watches.
  return QDialog::eventFilter(o, e);
}

// Runs after a box has lost the focus and treats three kinds: the date, the five numeric boxes,
// and the rest, which are registered unchecked. The pieces and the unit price belong to the notes
// record, the others to the header.
void frmCommSP::campoLasciato(QWidget* w) {
  auto* m = qobject_cast<MaskEdBox*>(w);
  const bool lista = w == MaskEdBox14 || w == MaskEdBox66;
  DataControl* dc = lista ? DatLista : DatMov;
  if (w == MaskEdBox92) {
    // The product's date: a date that is none keeps the focus.
    if (m->DataChanged() && !m->ClipText().trimmed().isEmpty() && !VrfData(*m, false, 0, 0)) {
      // The return skips RegistraCampo, so a bad date is not stored. An emptied date is not
      // checked and goes straight to registration.
      m->setFocus();
      return;
    }
    RegistraCampo(DatMov, w);
    return;
  }
  const bool numero = w == MaskEdBox2 || w == MaskEdBox29 || w == MaskEdBox30 || lista;
  if (!numero) {
    RegistraCampo(DatMov, w);
    return;
  }
  // Both tests are needed: retyping "5" over "5" may set the changed flag, but must not mark the
  // sheet, because the mark makes the caller recalculate its totals.
  if (m->DataChanged() && m->ClipText() != primaDi_.value(w)) {
    const QString campo = m->DataField();
    // A refused number is neither registered nor marked. The changed flag is cleared, and the
    // product in Label5 is worked out again from what the box now holds.
    if (VrfNum(*m, valoreDi(dc, campo)) != 0) {
      m->SetDataChanged(false);
      if (lista) ElabVeriff();
      return;
    }
    // A requested quantity of 0 is one piece.
    double v = 0;
    // Blank, "0" and any other text that reads as zero become "1". This happens before
    // RegistraCampo, so the 1 is what gets stored. ReadNumber has to succeed as well, since v
    // starts at 0 and would otherwise match unreadable text.
    if (w == MaskEdBox2 && (m->ClipText().trimmed().isEmpty() || (ReadNumber(m->ClipText(), v) && v == 0)))
      m->SetText(QStringLiteral("1"));
    RegistraCampo(dc, w);
    // The registered text becomes the new reference, so a further call for the same text does
    // nothing.
    primaDi_[w] = m->ClipText();
    Segna();
  }
  if (lista) ElabVeriff();
}

// ---- The tools ------------------------------------------------------------------------

int frmCommSP::AggDat() {
  // Boxes are committed before the values are read, so that the totals include what is still being
  // typed.
  DatMov->CommitBound();
  const QString codice = valoreDi(DatMov, QStringLiteral("CODPROD")).toString();
  const Denaro materiale = importoDi(DatMov, QStringLiteral("TOTXXX"));
  const Denaro lavoro = importoDi(DatMov, QStringLiteral("TOTLXXX"));
  // The result is a message number. The check comes before the question, so the user is not asked
  // to confirm an update that would be refused; for 459 the focus goes to the product code.
  const int rifiuto = commesse::VerificaAggiornaProdotto(codice, materiale, lavoro);
  if (rifiuto == 459) {
    MsgBox(DizionMsg(459), vbInformation, kMorvo);
    MaskEdBox24->setFocus();
    return -1;
  }
  if (rifiuto == 145) {
    MsgBox(DizionMsg(145) + QStringLiteral(" (") + DizionMsg(944) + QLatin1Char(')'), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(461), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // Declared outside the section because the lambda's own return value is the section's status,
  // where nonzero means failure. The message number has to travel separately.
  int m = 0;
  ErrSection s(QStringLiteral("Sect. AggDat()"));
  if (s.run([&] {
        PointerGuard hourglass(PointerGuard::Hourglass);
        m = commesse::AggiornaProdotto(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), codice, materiale, lavoro);
        return 0;
      }) != 0)
    return -1;
  MsgBox(DizionMsg(m), vbInformation, kMorvo);
  // Message 43 is the one that counts as done; any other number is shown just the same but gives
  // -1.
  return m == 43 ? 0 : -1;
}

int frmCommSP::Stampa() {
  if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  StampaImmagine(this);
  return 0;
}

int frmCommSP::Command3_Click() {
  if (!suRiga(DatMov)) return -1;
  QString purpose = QStringLiteral("Codici Materia Prima"), extra;
  // The picker works on the header's recordset itself, not on the boxes, so they have to be
  // refreshed afterwards to show the choice.
  SeekXXXRs(purpose, this, *DatMov->Recordset(), extra);
  DatMov->RefreshBound();
  return 0;
}

int frmCommSP::Command2_Click() {
  if (!suRiga(DatMov)) return -1;
  // The shared path is the starting value; CartellaProgrammi supplies the folder the dialog opens
  // in. If that lookup fails, no dialog appears and the stored path is kept.
  QString cartella = PathCondiv;
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  if (s.run([&] {
        cartella = commesse::CartellaProgrammi(*Catalogo::Commesse().connessione(), PathCondiv);
        return 0;
      }) != 0)
    return -1;
  QString mode = QStringLiteral("S"), filtro, titolo = kMorvo;
  // An abandoned dialog stores an empty path.
  const QString scelto = DocApriFile(mode, filtro, titolo, cartella, this);
  DatMov->Recordset()->SetValue(QStringLiteral("CNC0"), scelto);
  DatMov->RefreshBound();
  return 0;
}

int frmCommSP::Command10_Click() {
  if (!suRiga(DatMov)) return -1;
  const long numero = long(valoreDi(DatMov, QStringLiteral("NUMERO_DOC")).toLongLong());
  // Read-only on a fulfilled job order or a sheet that may not be changed.
  const bool modificabile = Modificabile && valoreDi(DatMov, QStringLiteral("RUNDOC")).toInt() == 0;
  // The year comes from Text1, which ElabCommSP filled, and the number from the current header
  // row.
  const int r = VisVarieCosti(this, Text1->text(), numero, modificabile);
  // The window marks the sheet's caption itself.
  DatMov->RefreshBound();
  return r;
}

void frmCommSP::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Esc closes without asking.
    SalvaLista();
    chiusa_ = true;
    done(QDialog::Rejected);
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmCommSP::closeEvent(QCloseEvent* e) {
  // "No" is the default button, so a hasty Enter leaves the sheet open. Ignoring the event is what
  // makes Qt keep the window, and nothing is saved in that case.
  if (!chiusa_ && MsgBox(DizionMsg(620), vbYesNo | vbInformation | vbDefaultButton2, kMorvo) != vbYes) {
    e->ignore();
    return;
  }
  SalvaLista();
  chiusa_ = true;
  QDialog::closeEvent(e);
}

void frmCommSP::testaRiletta() {
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    // The header is refreshed in place, so the cursor stays on the caller's document; a requery
    // could move it.
    if (const auto& t = DatMov->Recordset(); t && t->IsOpen() && !t->Eof() && !t->Bof()) t->Resync();
    DatMov->RefreshBound();
    if (const auto& l = DatLista->Recordset(); l && l->IsOpen()) {
      l->Requery();
      if (l->RecordCount() > 0) l->MoveFirst();
    }
    DatLista->RefreshBound();
    if (const auto& r = DatMovv->Recordset(); r && r->IsOpen()) {
      // A half-made row edit is dropped before the requery, then the cursor goes to the last row.
      if (r->EditMode() != db::adEditNone) r->CancelUpdate();
      r->Requery();
      if (r->RecordCount() > 0) r->MoveLast();
    }
    return 0;
  });
  ElabVeriff();
}

// ---- The opener -----------------------------------------------------------------------

void ElabCommSP(frmCommSP* frm, const ChiamanteSchedaProdotto& caller, const QString& code, const QString& anno, bool editable) {
  // Takes over the sheet: it is deleted at the end, so the caller must not use frm afterwards. The
  // pointer is tested again after the calls that can run an event loop, during which the sheet
  // could be destroyed.
  QPointer<frmCommSP> w = frm;
  ErrSection s(QStringLiteral("Sect. ElabCommSP()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->Chiamante = caller;
    w->Codice = code;
    w->Modificabile = editable;
    for (int n : GlossarioSchedaProdotto()) DizionGlossario(w, {n});
    DizionForm(2, w->objectName(), w, QString());
    // A fresh caption carries no " +++", so the sheet starts as unchanged.
    w->setWindowTitle(DizionMsg(1378));
    w->Text1->SetText(anno);
    for (QWidget* b : QList<QWidget*>{w->MaskEdBox14, w->MaskEdBox66, w->MaskEdBox29, w->MaskEdBox30}) {
      QString formato;
      GestNumDecD(b, formato);
    }
    const bool commessa = code == QLatin1String("3000");
    // The machine data are a job order's only.
    if (commessa) {
      w->MaskEdBox3->SetDataSource(w->DatMov, QStringLiteral("CODMP"));
      w->Text2->SetDataSource(w->DatMov, QStringLiteral("CNC0"));
      w->MaskEdBox4->SetDataSource(w->DatMov, QStringLiteral("CNC01"));
      w->MaskEdBox5->SetDataSource(w->DatMov, QStringLiteral("CNC02"));
      w->Command3->setEnabled(editable);
      w->Command2->setEnabled(editable);
    }
    // Runs for quotes too: with code "3001" the four boxes are disabled even if editable is true.
    for (QWidget* x : QList<QWidget*>{w->MaskEdBox3, w->Text2, w->MaskEdBox4, w->MaskEdBox5}) x->setEnabled(commessa && editable);
    const struct {
      BoundControl* b;
      const char* campo;
    } testa[] = {{w->MaskEdBox24, "CODPROD"}, {w->MaskEdBox26, "DESPROD"}, {w->MaskEdBox1, "NOTEPROD"}, {w->MaskEdBox2, "QTAPROD"},
                 {w->MaskEdBox22, "SCHEMA1"}, {w->MaskEdBox25, "SCHEMA2"},  {w->MaskEdBox29, "COSTOMEDIO"}, {w->MaskEdBox30, "COSTIVARI"},
                 {w->MaskEdBox92, "DATASP"}};
    for (const auto& x : testa) x.b->SetDataSource(w->DatMov, QLatin1String(x.campo));
    // The sheet works on the caller's own recordset, not a copy, so edits land in the caller's
    // current record. The header control is required and must be on a row, since NUMERO_DOC is
    // read from it below; the rows may be absent.
    w->DatMov->SetRecordset(caller.testa->Recordset());
    w->DatMovv->SetRecordset(caller.righe ? caller.righe->Recordset() : nullptr);

    // The notes record, made when the document has none.
    const long numero = long(w->DatMov->Recordset()->Value(QStringLiteral("NUMERO_DOC")).toLongLong());
    const commesse::Tabelle t = commesse::TabelleDi(!commessa, anno.trimmed().right(2));
    // Must precede the query, which would otherwise find no record to bind pieces and price to.
    // The table suffix is the year's last two characters after trimming: "2024 " gives "24".
    commesse::RecordNote(*Catalogo::Commesse().connessione(), t, numero);
    const CondizioneSql q = commesse::RecordNoteSql(t, numero);
    QString path = Catalogo::Commesse().percorso(), sql = q.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // Opening can report an error in a window of its own, hence the second test of w. The -1 skips
    // the modal part, but the cleanup below the section still runs.
    if (ApriDBAdo(w, w->DatLista, path, sql, cn, rs, q.params) != 0 || !w) return -1;
    w->DatLista->SetRecordset(rs);
    if (rs->RecordCount() > 0) rs->MoveFirst();
    w->MaskEdBox14->SetDataSource(w->DatLista, QStringLiteral("PEZZI"));
    w->MaskEdBox66->SetDataSource(w->DatLista, QStringLiteral("PREZZ_PROD"));
    w->DatLista->RefreshBound();
    w->DatMov->RefreshBound();

    QString cartella = QStringLiteral("#"), file = QStringLiteral("Icon15.jpg");
    VerifUDF(w->Image1, cartella, file);
    if (!CommConfig.isEmpty()) {
      const struct {
        int voce;
        QLabel* l;
      } map[] = {{10, w->Label10}, {13, w->Label13}, {14, w->Label14}, {18, w->Label18},
                 {19, w->Label19}, {21, w->Label21}, {23, w->Label23}, {24, w->Label24}};
      // The settings are keyed by the label's own number, 10 for Label10; a blank or missing entry
      // leaves the caption as it was.
      for (const auto& m : map)
        if (!CommConfig.value(m.voce).trimmed().isEmpty()) m.l->setText(CommConfig.value(m.voce));
    }
    for (QWidget* x : QList<QWidget*>{w->MaskEdBox24, w->MaskEdBox26, w->MaskEdBox1, w->MaskEdBox2, w->MaskEdBox22, w->MaskEdBox25,
                                      w->MaskEdBox29, w->MaskEdBox30, w->MaskEdBox92, w->MaskEdBox14, w->MaskEdBox66, w->Command1})
      x->setEnabled(editable);
    // This tool depends on AbilBase alone, so it can be enabled on a sheet that is otherwise
    // read-only.
    w->Strumento(QStringLiteral("AggDat"))->SetEnabled(AbilBase);
    // From the machine data exchange: no product choice, no machine buttons.
    const bool macchine = caller.tag == QLatin1String("Invio Dati 4.0 ...");
    if (macchine)
      for (QWidget* x : QList<QWidget*>{w->Command1, w->Command2, w->Command3}) x->hide();
    if (macchine || !commessa) w->Command10->hide();
    if (!commessa) w->Frame1->setEnabled(false);
    // Without sale prices the price and cost fields are hidden and the sheet narrows to 10000 / 15
    // = 666 pixels, its height kept.
    if (NoPrezVen) {
      w->resize(10000 / 15, w->height());
      for (QWidget* x : QList<QWidget*>{w->MaskEdBox66, w->Label7, w->Label8, w->Label5, w->Label9, w->MaskEdBox29, w->Label18,
                                        w->Label6, w->MaskEdBox30, w->Label19, w->Command10})
        x->hide();
    }
    w->ElabVeriff();
    // The hourglass guard lives until the lambda ends, which is after the modal loop, so the
    // pointer is reset by hand before the user gets the sheet.
    SetMousePointer(vbDefault);
    ShowModal(w);
    if (!w) return 0;
    // A figure typed last may still sit in its box. It is committed, and the notes saved, before
    // the caller recalculates, so that the new values are the ones counted.
    w->DatMov->CommitBound();
    w->SalvaLista();
    // Something changed: the totals are recomputed by the caller.
    if (w->Segnata() && caller.ricalcolo) caller.ricalcolo();
    return 0;
  });
  if (w) {
    // Done outside the section, so it happens after a failure too. The caller's recordsets are let
    // go before the sheet is deleted, since they stay in use by the caller.
    w->DatMov->SetRecordset(nullptr);
    w->DatMovv->SetRecordset(nullptr);
    delete w.data();
  }
}
