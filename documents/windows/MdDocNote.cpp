/*
 * Adds typed notes to a document as description rows, and lets a cash register's settings file be
 * picked and opened in the notes window. The notes are written by the engine's DocNote1; the code
 * here checks the two data controls, saves the pending row edit first and rereads the rows
 * afterwards.
 */
#include "documents/windows/MdDocNote.h"

#include "core/windows/MdErr.h"
#include "documents/engine/MdNoteRighe.h"
#include "parties/windows/frmVAgend.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "core/engine/Globals.h"
#include "documents/windows/MdDocFile.h"

using namespace morvo;

bool DocNote(int kind, DataControl* righe, DataControl* testa, const Catalogo& catalogo, const QString& tabella) {
  if (!righe || !testa || !testa->Recordset() || !righe->Recordset()) return false;
  db::Recordset& h = *testa->Recordset();
  if (h.RecordCount() == 0 || h.Eof() || h.Bof()) return false;
  const QStringList linee = DocNoteRighe(kind);
  // No lines means the notes window gave nothing to write, so the pending row edit is left as it
  // is.
  if (linee.isEmpty()) return false;
  ErrSection s(QStringLiteral("Sect. DocNote1()"));
  bool scritte = false;
  s.run([&] {
    // What is typed in the bound controls goes into the row first, then the row is saved. Both
    // must come before the Refresh below, which reads the rows again.
    righe->CommitBound();
    db::Recordset& r = *righe->Recordset();
    if (r.EditMode() != db::adEditNone) r.Update();
    TestaNote t;
    t.numeroDoc = h.Value(QStringLiteral("NUMERO_DOC")).toLongLong();
    t.percIva = h.Value(QStringLiteral("PERC_IVA"));
    t.aliqCod = h.Value(QStringLiteral("ALIQCOD"));
    t.percInd = h.Value(QStringLiteral("PERC_IND"));
    EsitoNote out;
    // On a failure the error is shown and the section ends here: the rows are not reread and the
    // result stays false.
    if (DocNote1(*catalogo.connessione(), kind, tabella, t, linee, out) != 0) {
      VisErrore(out.errore);
      return -1;
    }
    righe->Refresh();
    if (righe->Recordset()->RecordCount() > 0) righe->Recordset()->MoveLast();
    scritte = out.righe > 0;
    return 0;
  });
  return scritte;
}

void ElabPartDoc(db::Recordset* testa, const QString& codice) {
  Q_UNUSED(codice);
  if (!testa || testa->RecordCount() == 0 || testa->Eof() || testa->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return;
  }
  MsgBox(DizionMsg(9203), vbInformation, QStringLiteral("Morvo"));
}

void DocNoteCassa(QLineEdit* sorgente, bool editable) {
  QString modo = QStringLiteral("O"), filtro = QStringLiteral("Config. Cash Register (*.cnf)|*.cnf|... (*.*)|*.*"),
          titolo = QStringLiteral("Morvo"), cartella = PathCondiv + QStringLiteral("CASSE\\");
  const QString scelto = DocApriFile(modo, filtro, titolo, cartella, sorgente ? sorgente->window() : nullptr);
  if (scelto.isEmpty()) return;
  // The dialog answers with a path of this machine; the text box and the notes window both get it
  // in the installation's form.
  const QString percorso = sys::InstallationPath(scelto);
  if (sorgente) sorgente->setText(percorso);
  DocNote(11, percorso, editable);
}
