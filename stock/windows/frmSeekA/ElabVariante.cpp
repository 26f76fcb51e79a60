/*
 * Decides what the quantity step of a line offers, and later turns the filled variant cells into
 * one quantity. ElabVariante clears away an earlier grid or button, reads the article's variants,
 * then either offers them or proposes the pack quantity. The cell table belongs to the dialog: the
 * grid edits it through a pointer and ElabVarianteOk reads the same table, so ElabVariante must
 * have built it first. ElabVarianteOk sums the cells, compares the sum with the free stock and
 * brings the entry frame back.
 */
#include "stock/windows/frmSeekA/ElabVariante.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "core/engine/Catalogo.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MsgBox.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdVarianti.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;
using proposta::Codice;
using proposta::Numero;
using proposta::Vuoto;

namespace {

// Gives a reference into the dialog's own recordset, so it follows that recordset if it moves.
// Throws when there is no current record, before a field is read.
db::Recordset& articolo(VariantiDialogo* frm) {
  DataControl* dc = frm->DatSeekA();
  if (!dc || !dc->Recordset() || dc->Recordset()->Eof() || dc->Recordset()->Bof())
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ADODB.Recordset"),
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  return *dc->Recordset();
}

// A quantity as the quantity box shows it: its own number format, or the configured
// quantity format.
QString testoQuantita(QLineEdit* box, double q) {
  // `box` must not be null; both callers test it first. GestNumDecD overwrites the "**" passed in
  // with the format to use.
  QString format = box->property("Format").toString();
  if (format.isEmpty()) {
    format = QStringLiteral("**");
    GestNumDecD(nullptr, format);
  }
  return Format(q, format);
}

// Undoes both ways the grid puts the list out of use: ElabVariante disables it, and a double click
// on the grid hides it and disables its data control.
void mostraLista(VariantiDialogo* frm) {
  if (QWidget* list = frm->GridSeekA()) {
    list->show();
    list->setEnabled(true);
  }
  if (frm->DatSeekA()) frm->DatSeekA()->setEnabled(true);
}

}  // namespace

void ElabVariante(VariantiDialogo* frm) {
  ErrSection es(QStringLiteral("Sect. ElabVariante() - Initializing ..."));
  es.run([&] {
    const int code = Codice(frm->vrf());
    QString t, k;
    // For these five codes the header is not read, so `t` and `k` stay empty in the calls below.
    // For other codes a Null party kind also leaves `k` empty.
    if (code != 401 && code != 402 && code != 403 && code != 2003 && code != 2020) {
      const QVariant tipo = frm->TipoCaus();
      if (Vuoto(tipo)) {
        MsgBox(DizionMsg(60) + QStringLiteral("\n[") + DizionMsg(1090) + QStringLiteral(" ... ]"), vbExclamation,
               QStringLiteral("Morvo"));
        return 0;
      }
      t = tipo.toString().trimmed().toUpper();
      const QVariant clfr = frm->ClfrCaus();
      if (!clfr.isNull()) k = clfr.toString().trimmed().toUpper();
    }

    es.step(QStringLiteral("Sect. ElabVariante() - Opening db(s) ..."));
    // Back to the plain state before the article is read, so that a grid or button from an earlier
    // article cannot stay on screen. The return for a missing cause kind comes before this and
    // leaves the display alone.
    if (QAbstractButton* b = frm->Command2(); b && b->isVisible()) {
      b->hide();
      b->setEnabled(false);
    }
    frm->Griglia()->hide();
    mostraLista(frm);
    db::Recordset& art = articolo(frm);
    auto cn = Catalogo::Articoli().connessione();
    const ListeVarianti liste = LeggiVarianti(*cn, art.Value(QStringLiteral("NUMERO")),
                                              Numero(art.Value(QStringLiteral("VARVAR"))) != 0);

    es.step(QStringLiteral("Sect. ElabVariante() - Document Ref. ..."));
    const bool load = LatoRiga(t, k).caricoOrdineFornitore();
    if (CnfVarSet < 2 && !liste.prima.isEmpty()) {
      const bool g = GrigliaVoluta(CnfVarSet, CnfCarScar, int(liste.prima.size()), t, k, frm->vrf());
      if (g) {
        es.step(QStringLiteral("Sect. ElabVariante() - DataGrid initializing ..."));
        // The new table replaces the old one inside the dialog, and the grid is then given its
        // address. Quantities typed for an earlier article are lost here.
        frm->Celle() = CelleVarianti::Costruisci(liste.prima, liste.seconda,
                                                 Numero(art.Value(QStringLiteral("VARVARQTA"))) != 0);
        frm->Griglia()->SetCelle(&frm->Celle());
        frm->Griglia()->Refresh();
      }
      es.step(QStringLiteral("Sect. ElabVariante() - Controls enabling ..."));
      if (g) {
        if (QWidget* list = frm->GridSeekA()) list->setEnabled(false);
        if (frm->Frame()) frm->Frame()->hide();
        frm->Griglia()->SetListaArticoli(frm->GridSeekA(), frm->DatSeekA());
        frm->Griglia()->show();
        frm->Griglia()->raise();
        frm->Griglia()->PrimaColonna();
        if (frm->Cmd1()) frm->Cmd1()->setEnabled(true);
        // With Check4 ticked, ElabVarianteOk does not ask about a total above the free stock.
        if (frm->Check4() && (load || t == QLatin1String("P"))) frm->Check4()->setChecked(true);
      } else if (QAbstractButton* b = frm->Command2()) {
        b->setText(QStringLiteral("Variants"));
        b->show();
        b->setEnabled(true);
      }
    }
    // The exact opposite of the condition above, so a pass offers either variants or the pack
    // quantity, not both.
    if (CnfVarSet >= 2 || liste.prima.isEmpty()) {
      const double pack = Numero(art.Value(load ? QStringLiteral("QTAPACKC") : QStringLiteral("QTAPACKS")));
      if (QLineEdit* q = frm->MaskEdBox1()) {
        // Without a pack quantity the box keeps its text. It is selected either way, so that
        // typing replaces it.
        if (pack > 0) q->setText(testoQuantita(q, pack));
        q->selectAll();
      }
    }
    return 0;
  });
}

void ElabVarianteOk(VariantiDialogo* frm) {
  ErrSection es(QStringLiteral("Sect. ElabVarianteOk()"));
  es.run([&] {
    GridVar* grid = frm->Griglia();
    // Must come before the cells are read: a number still in an open cell editor is not in the
    // table yet and would be missing from the total.
    grid->CommitPending();
    const CelleVarianti& celle = frm->Celle();
    const QVector<CelleVarianti::Cella> piene = celle.Piene();
    if (piene.isEmpty()) {
      MsgBox(DizionMsg(237), vbExclamation, QStringLiteral("Morvo"));
      return 0;
    }
    db::Recordset& art = articolo(frm);
    const double total = celle.Totale();
    double free = 0;
    {
      QVector<VarianteRiga> varianti;
      for (const CelleVarianti::Cella& c : piene) varianti.append({c.var, c.var1});
      // With more than one row each entry is a pair of variants; with a single row the second name
      // is empty, and the flag tells the query which case applies.
      free = LiberaVarianti(*Catalogo::Articoli().connessione(), frm->vrf8(), art.Value(QStringLiteral("NUMERO")), varianti,
                            celle.righe > 1, Numero(art.Value(QStringLiteral("VARVARQTA"))) != 0);
    }
    const bool noQuestion = frm->Check4() && frm->Check4()->isChecked();
    // The sums are compared, not cell by cell: cells of 3 and 4 give 7, which asks when 6 are free
    // and passes when 7 are. The box opens only if the other conditions hold.
    if (total > free && !noQuestion && !CnfMessaggi &&
        MsgBox(DizionMsg(238), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes)
      return 0;
    grid->hide();
    mostraLista(frm);
    if (frm->Frame()) frm->Frame()->show();
    // The total goes into the box before the quantity check runs.
    if (QLineEdit* q = frm->MaskEdBox1()) q->setText(testoQuantita(q, total));
    frm->ControlloQuantita();
    // isVisible() is false while a parent is hidden, so this test has to follow the showing of the
    // frame.
    if (QLineEdit* price = frm->MaskEdBox2(); price && price->isEnabled() && price->isVisible()) {
      price->selectAll();
      price->setFocus();
    }
    return 0;
  });
}
