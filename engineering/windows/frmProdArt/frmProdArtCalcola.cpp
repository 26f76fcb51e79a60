// The computations of the production sheets' window: the shown sheet's cost from its
// boxes (the whole computation, the totals alone, the painting and the totals), and
// "Calcola" over the shown sheet or the sheets of the list.
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "engineering/windows/MdFinestreIng.h"
#include "engineering/windows/frmProdArt/frmProdArt.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
// Turns the sheet's boxes and lines into the input of the CalcMask functions and writes the
// outcome back to the row and the boxes. The steps build on each other through the boxes: the
// painting cost must be written back before the totals read it. The methods that compute from the
// boxes refuse with -1 when the sheet may not be changed, and leave saving the row to their
// caller. CalcolaSP() either uses them on the shown sheet or lets CalcolaSchede() work on the
// stored sheets.
const QString kMorvo = QStringLiteral("Morvo");
}

// Reads the boxes, not the row, so what the user sees is what gets computed. The material and
// painting costs are inputs here although other steps produce them: the totals alone start from
// the costs shown.
NumeriSP frmProdArt::numeriDalleCaselle() const {
  NumeriSP n;
  n.ax = MaskEdBox12->EditedValue();
  n.bx = MaskEdBox13->EditedValue();
  n.cx = MaskEdBox14->EditedValue();
  n.incrMat = MaskEdBox15->EditedValue();
  n.lotto = MaskEdBox10->EditedValue();
  n.lottoFrz = Check2->isChecked();
  n.qtaDiv = MaskEdBox11->EditedValue();
  n.costoMat = MaskEdBox17->EditedValue();
  n.costoVer = MaskEdBox18->EditedValue();
  n.costo1 = MaskEdBox19->EditedValue();
  n.costo2 = MaskEdBox20->EditedValue();
  n.incrTot = MaskEdBox22->EditedValue();
  n.totConc1 = Check7->isChecked();
  // The colours' costs are not shown: the row keeps them.
  const auto& rs = DatMovCtl->Recordset();
  // Without a current row the two colour costs stay as NumeriSP initialises them.
  if (rs && !rs->Eof() && !rs->Bof()) {
    n.costoCol = rs->Value(QStringLiteral("COSTOCOL"));
    n.costoCol1 = rs->Value(QStringLiteral("COSTOCOL1"));
  }
  return n;
}

// Needs an open recordset. It is also called after a failed computation, so the values obtained
// before the failure still reach the row and the boxes. The row is changed but not saved.
void frmProdArt::scriviEsito(const EsitoSP& e) {
  db::Recordset& rs = *DatMovCtl->Recordset();
  // The amounts go to the row and the box as their decimal text.
  const auto testo = [](const std::optional<Denaro>& d) { return d ? d->perServer() : QVariant(); };
  const struct {
    QVariant v;
    const char* campo;
    MaskEdBox* box;
  } campi[] = {{e.peso, "PESO", MaskEdBox16},
               {testo(e.costoMat), "COSTOMAT", MaskEdBox17},
               {testo(e.costoVer), "COSTOVER", MaskEdBox18},
               {testo(e.totParz), "TOTPARZ", MaskEdBox21},
               {testo(e.totXXX), "TOTXXX", MaskEdBox24},
               {testo(e.totConc), "TOTCONC", MaskEdBox25},
               {e.qtaDiv, "QTADIV", MaskEdBox11}};
  for (const auto& c : campi) {
    // Null means the step did not produce this value, and row and box keep theirs. A computed zero
    // is not null and is written: with totConc absent TOTCONC stays, with totConc 0 it becomes 0.
    if (c.v.isNull()) continue;
    rs.SetValue(QString::fromLatin1(c.campo), c.v);
    c.box->ShowValue(c.v);
    // The row already holds the value, so the box must not count as edited by the user.
    c.box->SetDataChanged(false);
  }
  if (e.marcaTolta) Marca(false);
}

// The callers may still hold an hourglass guard, hence the pointer reset before the message. An
// outcome with neither a known refusal nor an error shows nothing.
void frmProdArt::mostraFallimento(const EsitoSP& e) {
  SetMousePointer(vbDefault);
  if (e.rifiuto == 87)
    MsgBox(DizionMsg(9970) + QStringLiteral("\n\n[") + DizionMsg(187) + QStringLiteral(" (") + DizionMsg(1538) + QStringLiteral(")]"),
           vbInformation, kMorvo);
  else if (e.rifiuto == 1107)
    MsgBox(DizionMsg(1107) + QStringLiteral("\n\n") + DizionMsg(751), vbInformation, kMorvo);
  else if (e.errore.presente())
    VisErrore(e.errore);
}

namespace {
// The lines of the sheet as its data control holds them.
QVector<RigaSP> righeDi(const db::Recordset& rs) {
  QVector<RigaSP> l;
  const int cu = rs.FieldIndex(QStringLiteral("COSTUNIT_CC")), q = rs.FieldIndex(QStringLiteral("QUANT_CC")),
            s = rs.FieldIndex(QStringLiteral("QUANT_SETUP")), x = rs.FieldIndex(QStringLiteral("ESCL"));
  // Positions run from 1 to RecordCount() inclusive, and the values are read by position. A
  // non-zero ESCL marks the line as excluded.
  for (int p = 1; p <= rs.RecordCount(); ++p)
    l.append({rs.ValueAt(p, cu), rs.ValueAt(p, q), rs.ValueAt(p, s), rs.ValueAt(p, x).toInt() != 0});
  return l;
}
}  // namespace

// The pending line is saved first because the Refresh reads the stored lines and would lose it. On
// a failed save the caller's vector is untouched; without a recordset it is emptied and the
// computation goes on with no lines.
bool frmProdArt::righeRilette(QVector<RigaSP>& righe) {
  if (VerifGridEdt(DatMovv, GridSdPrdd) != 0) return false;
  // The lines again from the database; the cursor back on the first.
  DatMovv->Refresh();
  const auto& lines = DatMovv->Recordset();
  righe = lines ? righeDi(*lines) : QVector<RigaSP>();
  if (lines && lines->RecordCount() > 0) lines->MoveFirst();
  return true;
}

// Material and painting are not recomputed: their costs come from the boxes as they stand. A -1
// from the first two checks comes without a message from this method, any other failure is shown
// by mostraFallimento().
int frmProdArt::CalcoloTotali(int mode) {
  if (!Modificabile()) return -1;
  PointerGuard hourglass(PointerGuard::Hourglass);
  QVector<RigaSP> righe;
  if (!righeRilette(righe)) return -1;
  EsitoSP e;
  const int r = CalcMask3(mode, numeriDalleCaselle(), righe, Lotti, NumDec, codiceTraccia(), e);
  scriviEsito(e);
  if (r != 0) mostraFallimento(e);
  return r;
}

int frmProdArt::CalcoloVerniciatura() {
  if (!Modificabile()) return -1;
  EsitoSP e;
  if (CalcMask2(0, numeriDalleCaselle(), NumDec, codiceTraccia(), e) != 0) {
    scriviEsito(e);
    mostraFallimento(e);
    return -1;
  }
  // Must come before the totals, which read COSTOVER back from its box; in the other order they
  // would use the old painting cost. After a failed painting step the totals are left alone.
  scriviEsito(e);
  // The totals with the painting cost just computed.
  return CalcoloTotali(0);
}

int frmProdArt::CalcoloCompleto() {
  if (!Modificabile()) return -1;
  PointerGuard hourglass(PointerGuard::Hourglass);
  QVector<RigaSP> righe;
  if (!righeRilette(righe)) return -1;
  MaterialeSP m;
  const bool scelto = materialeScelto(m);
  EsitoSP e;
  // The material is passed as a null pointer when none is chosen, so CalcMask1 can tell that case
  // from a material whose values are empty.
  const int r = CalcMask1(0, numeriDalleCaselle(), righe, Lotti, scelto ? &m : nullptr, NumDec, codiceTraccia(), e);
  scriviEsito(e);
  if (r != 0) mostraFallimento(e);
  return r;
}

// With RifArt set, only the open sheet is computed: from its boxes, or from the master data when
// tool 9 is checked. With RifArt 0 the whole list is run after two questions.
void frmProdArt::CalcolaSP() {
  PointerGuard hourglass(PointerGuard::Hourglass);
  const auto& list = DatMovCtl->Recordset();
  if (!list || !list->IsOpen() || list->RecordCount() == 0 || list->Eof() || list->Bof()) {
    SetMousePointer(vbDefault);
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (RifArt > 0) {
    if (!SchedaAperta()) return;
    // Both are tested because the box may hold a change that has not reached the row yet.
    if (Check5->isChecked() || list->Value(QStringLiteral("ESCL")).toInt() != 0) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(9970), vbInformation, kMorvo);
      return;
    }
    // The shown sheet is computed and saved under the window's own lock.
    if (!LockFlag()) OnOff(true);
    // The lock is tested again since OnOff(true) may not have obtained it.
    if (!LockFlag() || !Modificabile()) return;
    ErrSection s(QStringLiteral("Sect. CalcolaSP()"));
    if (s.run([&] {
          // The boxes go into the row and a pending edit is saved before either path.
          // CalcolaSchede() is given only the sheet's number, so changes left unsaved would not
          // take part.
          DatMovCtl->CommitBound();
          if (list->EditMode() != db::adEditNone) list->Update();
          return 0;
        }) != 0)
      return;
    if (Strumento(9)->Checked()) {
      SetMousePointer(vbDefault);
      if (MsgBox(DizionMsg(684), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
      // From the current master data, as the list's run.
      IngressoCalcoloSchede in;
      in.schede = {SchedaCorrente()};
      EsitoCalcoloSchede out;
      {
        PointerGuard again(PointerGuard::Hourglass);
        // Uses the connection of scheda_, which holds the sheet's lock, where the list's run takes
        // the one from the catalogue.
        CalcolaSchede(*scheda_.Connessione(), ContestoDaGlobali(), in, out);
      }
      s.run([&] {
        // The engine wrote to the database, not to this row: the row is read again, then the boxes
        // bound to it, then the names. This happens after a failure too.
        list->Resync();
        DatMovCtl->RefreshBound();
        mostraNomi();
        return 0;
      });
      if (out.errore.presente()) VisErrore(out.errore);
      // The recalculation mark stays when the sheet failed or when none was computed.
      if (out.fallita >= 0) mostraFallimento(out.calcolo);
      else if (out.calcolate > 0) Marca(false);
      return;
    }
    // After a failure the row is not saved here, though scriviEsito() may already have changed it.
    if (CalcoloCompleto() != 0) return;
    s.run([&] {
      list->Update();
      return 0;
    });
    return;
  }

  // Every sheet of the list, from the current master data.
  SetMousePointer(vbDefault);
  if (MsgBox(DizionMsg(684), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (MsgBox(DizionMsg(1546), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. CalcolaSP()"));
  IngressoCalcoloSchede in;
  if (s.run([&] {
        PointerGuard again(PointerGuard::Hourglass);
        const QVariant pos = ChiaveCorrente(DatMovCtl, QStringLiteral("NUMERO_DOC"));
        DatMovCtl->Refresh();
        const auto& rs = DatMovCtl->Recordset();
        const int k = rs->FieldIndex(QStringLiteral("NUMERO_DOC"));
        // The order collected here is fixed for the whole run, since in.da counts along it when
        // the run resumes.
        for (int p = 1; p <= rs->RecordCount(); ++p) in.schede.append(rs->ValueAt(p, k).toLongLong());
        if (!pos.isNull()) VaiA(*rs, QStringLiteral("NUMERO_DOC"), pos);
        return 0;
      }) != 0)
    return;
  auto cn = Catalogo::Produz().connessione();
  // Each pass ends in an error, in a completed run, or at a sheet that failed. With fallita 3,
  // answering yes stops the run, and any other answer continues from 4, leaving the sheets already
  // computed as they are.
  for (;;) {
    EsitoCalcoloSchede out;
    {
      PointerGuard again(PointerGuard::Hourglass);
      CalcolaSchede(*cn, ContestoDaGlobali(), in, out);
    }
    if (out.errore.presente()) {
      VisErrore(out.errore);
      break;
    }
    if (out.fallita < 0) {
      DoEvents();
      s.run([&] {
        const QVariant pos = ChiaveCorrente(DatMovCtl, QStringLiteral("NUMERO_DOC"));
        DatMovCtl->Refresh();
        if (!pos.isNull() && DatMovCtl->Recordset()) VaiA(*DatMovCtl->Recordset(), QStringLiteral("NUMERO_DOC"), pos);
        return 0;
      });
      MsgBox(DizionMsg(43), vbInformation, kMorvo);
      return;
    }
    // A sheet that could not be computed keeps its values; the user decides.
    mostraFallimento(out.calcolo);
    if (MsgBox(DizionMsg(706), vbYesNo | vbQuestion, kMorvo) == vbYes) break;
    in.da = out.fallita + 1;
  }
  // Also needed after a stop or an error: sheets computed before it may have changed, and the list
  // would still show their old values.
  s.run([&] {
    const QVariant pos = ChiaveCorrente(DatMovCtl, QStringLiteral("NUMERO_DOC"));
    DatMovCtl->Refresh();
    if (!pos.isNull() && DatMovCtl->Recordset()) VaiA(*DatMovCtl->Recordset(), QStringLiteral("NUMERO_DOC"), pos);
    return 0;
  });
}
