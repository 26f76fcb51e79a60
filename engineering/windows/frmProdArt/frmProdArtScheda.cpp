// The sheet tab of the production sheets' window: the number boxes with their
// fallbacks and what a change recomputes, the material, customer, operator and colour
// pickers, painting, the agreed total, the working lines with their tool bar, and the
// increment preset.
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "engineering/engine/MdStdImpProd.h"
#include "engineering/windows/frmProdArt/frmProdArt.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// Key under which Command2_Click enters this window in CollForm before it opens the party picker.
const QString kChiave = QStringLiteral("Duemilaventi");

// What a number box does when its value changed.
enum class Azione { Marca, Lotto, Totali, Nessuna };

// One row per number box: lasciaNumero looks the box up here instead of having a handler for each.
struct CasellaNumerica {
  MaskEdBox* box;
  double ripiego;  // the value a bad number is replaced by
  Azione azione;
};

}  // namespace

// ---- The recalculation mark ---------------------------------------------------------------

bool frmProdArt::Marcata() const { return Check8->isChecked(); }

// Signals are blocked while the tick changes, so a mark set by the program does not act like a
// click of the user.
void frmProdArt::Marca(bool on) {
  QSignalBlocker quiet(Check8);
  Check8->setChecked(on);
}

// True only when the lines are open, the cursor stands on a real row and the Tag of DatMovv is a
// number other than 0. The methods that change or delete the current line ask this first.
bool frmProdArt::rigaPresente() const {
  const auto& rs = DatMovv->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof() && DatMovv->Tag().toInt() != 0;
}

QString frmProdArt::codiceTraccia() const {
  const auto& rs = DatMovCtl->Recordset();
  // Gives an empty code unless the first tab is in front and the list has a current row.
  if (SSTab1->currentIndex() != 0 || !rs || rs->Eof() || rs->Bof()) return QString();
  return rs->Value(QStringLiteral("CODICE")).toString().trimmed();
}

// ---- The boxes --------------------------------------------------------------------------------

bool frmProdArt::lasciaNumero(MaskEdBox* box) {
  // The action decides what a change costs. Marca only notes that a calculation is due, Lotto also
  // redoes the totals at once, Totali redoes them unless a full calculation is already due, and
  // Nessuna stores the value and stops. Batch and divisor fall back to 1, the rest to 0.
  const CasellaNumerica famiglia[] = {
      {MaskEdBox12, 0, Azione::Marca},  {MaskEdBox13, 0, Azione::Marca},  {MaskEdBox14, 0, Azione::Marca},
      {MaskEdBox15, 0, Azione::Marca},  {MaskEdBox16, 0, Azione::Marca},  {MaskEdBox17, 0, Azione::Marca},
      {MaskEdBox11, 1, Azione::Marca},  {MaskEdBox10, 1, Azione::Lotto},  {MaskEdBox19, 0, Azione::Totali},
      {MaskEdBox20, 0, Azione::Totali}, {MaskEdBox22, 0, Azione::Totali}, {MaskEdBox25, 0, Azione::Nessuna},
      {MaskEdBox23, 0, Azione::Nessuna}};
  for (const CasellaNumerica& c : famiglia) {
    if (c.box != box) continue;
    // Read before VrfNum, which may rewrite the box. The test further down looks at the state
    // before and after, so a value altered by the check itself is stored too.
    const bool changed = box->DataChanged();
    // A bad number: message 223 and the fallback in the box.
    if (VrfNum(*box, c.ripiego) != 0) {
      // Back to the box with the fallback in it. Nothing has been written to the row on this pass.
      box->setFocus();
      return false;
    }
    if (!changed && !box->DataChanged()) return true;
    // The value goes into the row before any calculation is started, so that the totals are not
    // worked out with the old one.
    RegistraCampo(DatMovCtl, box);
    VrfSSTab0(2, SSTab1, box);
    switch (c.azione) {
      case Azione::Marca:
        Marca();
        break;
      case Azione::Lotto:
        // The divisor and the totals of the new batch at once; the mark stays, so that
        // the whole computation still follows (what else changed is not lost).
        CalcoloTotali(2);
        Marca();
        break;
      case Azione::Totali:
        // With the mark on, the complete calculation is still to come, and partial totals now
        // would be replaced by it.
        if (!Marcata()) CalcoloTotali(0);
        break;
      case Azione::Nessuna:
        break;
    }
    return true;
  }
  // A number box that is not in the table, such as the read-only customer code, is accepted as it
  // is.
  return true;
}

// Called when a control is left; false means that the value is refused. The inner returns just
// leave the error section, so the verdict travels out in kept.
bool frmProdArt::Lascia(QWidget* w) {
  if (w == lasciato_) lasciato_ = nullptr;
  // Without edit rights, or with no sheet in the list, there is nothing to check or store.
  if (!Modificabile() || !DatMovCtl->Recordset() || DatMovCtl->Recordset()->RecordCount() == 0) return true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  bool kept = true;
  s.run([&] {
    // A mask box with a NumberWidth above 0 is a number box. It is dealt with entirely by
    // lasciaNumero and does not reach the base class.
    if (auto* m = qobject_cast<MaskEdBox*>(w); m && m->NumberWidth > 0) {
      kept = lasciaNumero(m);
      return 0;
    }
    if (w == MaskEdBox8 || w == MaskEdBox9) {
      auto* d = static_cast<MaskEdBox*>(w);
      // A blank date is allowed, and an untouched one is not checked again. A date that fails
      // stops here, before the base class gets the control.
      if (d->DataChanged() && !d->ClipText().trimmed().isEmpty() && !VrfData(*d, false, 0, 0)) {
        kept = false;
        return 0;
      }
    }
    ElencoScheda::Lascia(w);
    return 0;
  });
  return kept;
}

// ---- The material, the customer, the operator -------------------------------------------------

bool frmProdArt::materialeScelto(MaterialeSP& m) const {
  // The entry of the sheet's material in the list, and the list's row of it.
  const auto& rs = DatMat->Recordset();
  const QVariant codice = DBCombo2->EditedValue();
  if (!rs || !rs->IsOpen() || codice.isNull() || codice.toLongLong() <= 0) return false;
  int found = -1;
  // Stops at the first entry whose value matches.
  for (int i = 0; i < DBCombo2->count() && found < 0; ++i)
    if (StessoValore(DBCombo2->ItemValue(i), codice)) found = i;
  // Although the method is const, it moves the current row of DatMat to the material found, and
  // the three values are read from that row. Any failure on the way returns false and leaves m
  // untouched.
  if (found < 0 || !DBCombo2->MoveRowSourceTo(found) || rs->Eof() || rs->Bof()) return false;
  m.spessore = rs->Value(QStringLiteral("SPESS"));
  m.pesoSp = rs->Value(QStringLiteral("PESOSP"));
  m.costo = rs->Value(QStringLiteral("COSTO"));
  return true;
}

void frmProdArt::DBCombo2_Click(int index) {
  if (!Modificabile()) return;
  ErrSection s(QStringLiteral("Sect. DBCombo2_Click()"));
  s.run([&] {
    if (!DBCombo2->MoveRowSourceTo(index)) return 0;
    RegistraCampo(DatMovCtl, DBCombo2);
    // The blank takes the material's thickness.
    const QVariant spess = DatMat->Recordset()->Value(QStringLiteral("SPESS"));
    // The thickness is written to the row and shown in the box, and the changed flag is then
    // cleared. Otherwise leaving MaskEdBox14 would look like an edit by the user and be stored a
    // second time.
    DatMovCtl->Recordset()->SetValue(QStringLiteral("CX"), spess);
    MaskEdBox14->ShowValue(spess);
    MaskEdBox14->SetDataChanged(false);
    Marca();
    return 0;
  });
}

void frmProdArt::Command2_Click() {
  if (!Modificabile()) return;
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    // Pending edits go into the row first, because the picker writes to that same row and the
    // boxes are refreshed from it afterwards.
    DatMovCtl->CommitBound();
    // The party picker writes the customer into DatMov of the window of code 2020.
    if (CollForm.Find(kChiave) != this) {
      // Another window may still hold the key; it is removed so that the picker finds this one.
      if (CollForm.Contains(kChiave)) CollForm.Remove(kChiave);
      CollForm.Add(this, kChiave);
    }
    SeekCF(QStringLiteral("C"), QStringLiteral("2020"));
    const auto& rs = DatMovCtl->Recordset();
    if (!rs || rs->Eof() || rs->Bof()) return 0;
    const QVariant cf = rs->Value(QStringLiteral("CODICE_CF"));
    // The name is looked up in the database only if the code differs from the one last shown.
    if (cf != clienteMostrato_) {
      clienteMostrato_ = cf;
      Label31->setText(NomeClienteSP(*Catalogo::Clienti().connessione(), cf.toLongLong()).toString().trimmed());
    }
    MaskEdBox7->ShowValue(cf);
    MaskEdBox7->SetDataChanged(false);
    return 0;
  });
  setFocus();
}

void frmProdArt::Command1_Click() {
  if (!Modificabile()) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    DatMovCtl->CommitBound();
    QString purpose = QStringLiteral("Operatori (Schede Produz.)"), extra;
    SeekXXXRs(purpose, this, *DatMovCtl->Recordset(), extra);
    // The picker works on the row, so the box is filled again from there, and clearing the changed
    // flag keeps this from counting as typing.
    Text3->ShowValue(DatMovCtl->Recordset()->Value(QStringLiteral("OPERATORE")));
    Text3->SetDataChanged(false);
    return 0;
  });
}

// ---- Painting and the colours -------------------------------------------------------------------

void frmProdArt::Check1_Click() {
  if (!Modificabile()) return;
  ErrSection s(QStringLiteral("Sect. Check1_Click()"));
  s.run([&] {
    RegistraCampo(DatMovCtl, Check1);
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    // Ticking the box only opens the two pickers. The painting cost follows when a colour is
    // chosen, in ElabCmd34.
    if (Check1->isChecked()) {
      Command3->setEnabled(true);
      Command4->setEnabled(true);
      return 0;
    }
    // Without painting both colours and both colour costs are emptied, in the row and in the
    // boxes, before the calculation reads them.
    db::Recordset& rs = *DatMovCtl->Recordset();
    rs.SetValue(QStringLiteral("COLOR"), QString());
    rs.SetValue(QStringLiteral("COLOR1"), QString());
    rs.SetValue(QStringLiteral("COSTOCOL"), 0.0);
    rs.SetValue(QStringLiteral("COSTOCOL1"), 0.0);
    Text5->ShowValue(QString());
    Text6->ShowValue(QString());
    DoEvents();
    // A full calculation that is already due is done now; otherwise painting alone is recomputed.
    if (Marcata())
      CalcoloCompleto();
    else
      CalcoloVerniciatura();
    return 0;
  });
}

// Colour 1 works on COLOR and COSTOCOL, any other number on COLOR1 and COSTOCOL1. Nothing happens
// while the painting box is not ticked.
void frmProdArt::ElabCmd34(int colore) {
  if (!Modificabile() || !Check1->isChecked()) return;
  ErrSection s(QStringLiteral("Sect. ElabCmd34()"));
  s.run([&] {
    DatMovCtl->CommitBound();
    db::Recordset& rs = *DatMovCtl->Recordset();
    const QString campo = colore == 1 ? QStringLiteral("COSTOCOL") : QStringLiteral("COSTOCOL1");
    // Kept from before the pick for the comparison below, which looks at the colour's cost and not
    // its name. If it was 8 and is 8 again, and the sheet already has a painting cost, nothing is
    // recomputed.
    const QVariant prima = rs.Value(campo);
    QString purpose = colore == 1 ? QStringLiteral("Colori Materiale") : QStringLiteral("Colori Materiale-2"), extra;
    SeekXXXRs(purpose, this, rs, extra);
    (colore == 1 ? Text5 : Text6)->ShowValue(rs.Value(colore == 1 ? QStringLiteral("COLOR") : QStringLiteral("COLOR1")));
    double costoVer = 0;
    ReadNumber(MaskEdBox18->text(), costoVer);
    // The same colour again on a painted sheet changes nothing.
    if (costoVer > 0 && rs.Value(campo) == prima) return 0;
    if (Marcata())
      CalcoloCompleto();
    else
      CalcoloVerniciatura();
    return 0;
  });
}

void frmProdArt::Check7_Click() {
  if (!Modificabile()) return;
  RegistraCampo(DatMovCtl, Check7);
  // Clearing the tick disables the amount but does not erase it.
  MaskEdBox25->setEnabled(Check7->isChecked());
}

// ---- The working lines --------------------------------------------------------------------------

void frmProdArt::aggiornaRighe(const QVariant& sqz) {
  RiapriSu(DatMovv, QStringLiteral("SQZ"), sqz);
  const auto& rs = DatMovv->Recordset();
  // Goes to the line with the given SQZ. If none was given, or it is not among the reopened lines,
  // the last line becomes current; an empty set is left alone.
  if (rs && rs->RecordCount() > 0 && (sqz.isNull() || !VaiA(*rs, QStringLiteral("SQZ"), sqz))) rs->MoveLast();
}

void frmProdArt::NuovoCentroSP() {
  // An edit still open in the grid has to be settled first, since the lines are reopened below. If
  // that fails, no line is added.
  if (VerifGridEdt(DatMovv, GridSdPrdd) != 0) return;
  ErrSection s(QStringLiteral("Sect. NuovoCentroSP()"));
  s.run([&] {
    pickers::ListPick pick(QStringLiteral("Centri di Lavoro (Produzione)"), DizionMsg(1137));
    const CondizioneSql q = CentriPerRigheSP();
    if (!pick.open(Catalogo::Articoli().percorso(), q.sql, q.params)) return -1;
    pick.columns({pickers::Col(QStringLiteral("CODICE"), QStringLiteral("Cod."), 800, dbgCenter),
                  pickers::Col(QStringLiteral("DESCRIZION"), QStringLiteral("Centro"), 3270, dbgLeft),
                  pickers::Col(QStringLiteral("UNITA_MIS1"), QStringLiteral("U.M."), 700, dbgCenter)});
    pick.translate(QStringLiteral("01137"));
    if (!pick.pick()) return 0;
    db::Recordset& c = pick.row();
    // COSTOL1 is not among the columns shown, but the query must return it because the new line
    // takes its price from there.
    const CentroSP centro{c.Value(QStringLiteral("CODICE")), c.Value(QStringLiteral("DESCRIZION")), c.Value(QStringLiteral("UNITA_MIS1")),
                          c.Value(QStringLiteral("COSTOL1"))};
    // The new line's SQZ is returned so that the reopened grid can be placed on it.
    const qlonglong sqz = NuovaRigaCentroSP(*Catalogo::Produz().connessione(), scheda_.Chiave().toLongLong(), centro);
    aggiornaRighe(sqz);
    return 0;
  });
  SetMousePointer(vbDefault);
  // Outside the section, so the mark is also set when the pick was cancelled.
  Marca();
}

void frmProdArt::ElabFasiDist() {
  if (VerifGridEdt(DatMovv, GridSdPrdd) != 0) return;
  // A QPointer turns null if the window is deleted while it is open, which is why f is tested
  // again after ShowModal and before Unload.
  QPointer<frmSeekA> f(new frmSeekA);
  ErrSection s(QStringLiteral("Sect. ElabFasiDist()"));
  s.run([&] {
    if (ApriSeekA(f, QString(), QStringLiteral(", VARVAR, QTAPACKS, QTAPACKC, VARVARQTA, UNITA_MIS1, DIST, PREZZ_VEN1"), -22) != 0) return -1;
    // This text is also the test for a confirmed choice. After the dialog, the window must be
    // hidden and not unloaded, have an article and still carry "2020"; anything else counts as a
    // cancel.
    f->vrf->SetText(QStringLiteral("2020"));
    f->setWindowTitle(DizionMsg(1393));
    SetMousePointer(vbDefault);
    ShowModal(f);
    if (!f || f->stato() != frmSeekA::Nascosta || !f->Articolo() || f->vrf->Text() != QLatin1String("2020")) return 0;
    const qlonglong articolo = f->Articolo()->Value(QStringLiteral("NUMERO")).toLongLong();
    double quantita = 0;
    ReadNumber(f->MaskEdBox1->text(), quantita);
    PointerGuard hourglass(PointerGuard::Hourglass);
    const int n = FasiDistintaSP(*Catalogo::Produz().connessione(), ContestoDaGlobali(), scheda_.Chiave().toLongLong(), articolo, quantita);
    // With no phases the lines stay as they are and no message appears.
    if (n == 0) return 0;
    aggiornaRighe();
    MsgBox(DizionMsg(43), vbInformation, kMorvo);
    return 0;
  });
  if (f) f->Unload();
  Marca();
}

// Asks first, then deletes by SQZ. The call with leading colons is the global function that
// touches the database; without them this method would call itself by name.
void frmProdArt::CancellaRigaSP() {
  if (!rigaPresente()) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // Stands during the deletion and the reopening of the lines, so that other code can tell this
  // state from an ordinary row change. It is cleared after the section.
  cancellandoRiga_ = true;
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  s.run([&] {
    ::CancellaRigaSP(*Catalogo::Produz().connessione(), DatMovv->Recordset()->Value(QStringLiteral("SQZ")).toLongLong());
    // No SQZ is passed, as the deleted one is gone; the cursor goes to the last remaining line.
    aggiornaRighe();
    Marca();
    return 0;
  });
  cancellandoRiga_ = false;
}

void frmProdArt::LivelloRiga(int indice) {
  Tool* levels = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Num. Cent."));
  // A negative index means no choice. Otherwise the sheet must be editable, a line must be current
  // and a pending grid edit must be accepted before the level is applied to the line.
  if (indice >= 0 && Modificabile() && rigaPresente() && VerifGridEdt(DatMovv, GridSdPrdd) == 0) {
    Errore err;
    if (ElabLavCentro(*Catalogo::Articoli().connessione(), indice, *DatMovv->Recordset(), err) != 0) VisErrore(err);
    GridSdPrdd->viewport()->update();
    Marca();
  }
  // Back to no choice: the next pick of the same level is seen again.
  QSignalBlocker quiet(ActiveBar22);
  levels->SetListIndex(-1);
}

void frmProdArt::RigaFI(int colonna) {
  if (!Modificabile() || !rigaPresente()) return;
  ErrSection s(QStringLiteral("Sect. GridSdPrdd_ButtonClick()"));
  s.run([&] {
    if (VerifGridEdt(DatMovv, GridSdPrdd) != 0) return -1;
    db::Recordset& rs = *DatMovv->Recordset();
    const QString campo = colonna == 8 ? QStringLiteral("FI") : QStringLiteral("ESCL");
    // Read through text so that one test serves both fields: "1" and 1 are on, while "0", 0 and an
    // empty value are off. The opposite is then written.
    const bool on = rs.Value(campo).toString().trimmed().toInt() != 0;
    // The mark is kept as text, the exclusion as a flag.
    const QVariant v = colonna == 8 ? QVariant(on ? QStringLiteral("0") : QStringLiteral("1")) : QVariant(on ? 0 : 1);
    try {
      rs.SetValue(campo, v);
      rs.Update();
    } catch (const MorvoError&) {
      // Drops the half-made edit so that the row can be used again, then passes the error on to
      // the section.
      rs.CancelUpdate();
      throw;
    }
    GridSdPrdd->viewport()->update();
    return 0;
  });
}

// ---- The increment preset ------------------------------------------------------------------------

void frmProdArt::ApplicaIncrSP() {
  if (!Modificabile() || RifArt == 0) return;
  // The checks below read the row, so what has just been typed must be in it first.
  DatMovCtl->CommitBound();
  db::Recordset& rs = *DatMovCtl->Recordset();
  const qlonglong cliente = rs.Value(QStringLiteral("CODICE_CF")).toLongLong();
  const double lotto = rs.Value(QStringLiteral("LOTTO")).toDouble(), div = rs.Value(QStringLiteral("QTADIV")).toDouble();
  // The missing item by its caption, as the user reads it.
  const auto didascalia = [this](const char* label) {
    const QLabel* l = findChild<QLabel*>(QString::fromLatin1(label));
    return l ? l->text() : QString();
  };
  QString manca;
  if (cliente == 0) manca = didascalia("Label4");
  // Runs after the customer test and overrides it: if the customer and the batch are both missing,
  // the message names only the batch.
  if (div == 0 || lotto == 0) manca = didascalia("Label7");
  if (!manca.isEmpty()) {
    MsgBox(DizionMsg(99) + QStringLiteral(" (") + manca + QStringLiteral(")!"), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(1188) + QStringLiteral(" (") + didascalia("Label19") + QStringLiteral(")?"),
             vbYesNo | vbQuestion, kMorvo) != vbYes)
    return;
  // The messages and DoEvents below let further clicks through; the disabled button keeps a second
  // run from starting inside this one.
  Command5->setEnabled(false);
  ErrSection s(QStringLiteral("Sect. ApplicaIncrSP()"));
  s.run([&] {
    // Declared outside the inner block, which ends the hourglass before any message is shown.
    std::optional<PresetSP> p;
    {
      PointerGuard hourglass(PointerGuard::Hourglass);
      p = PresetIncrementoSP(*Catalogo::Produz().connessione(), cliente, lotto, div, rs.Value(QStringLiteral("CODICE_MAT")).toLongLong());
    }
    if (!p) {
      MsgBox(DizionMsg(224), vbInformation, kMorvo);
      return 0;
    }
    // Written in either case, so a preset without the forced batch clears a tick set earlier.
    rs.SetValue(QStringLiteral("LOTTOFRZ"), p->lottoFrz ? 1 : 0);
    if (p->materiale > 0) {
      int found = -1;
      // Runs to the end of the list, so the last match counts. If there is none, a message is
      // shown and the sheet keeps its material, but the increments below are still applied.
      for (int i = 0; i < DBCombo2->count(); ++i)
        if (StessoValore(DBCombo2->ItemValue(i), p->materiale)) found = i;
      if (found < 0) {
        MsgBox(DizionMsg(224) + QStringLiteral(" (") + DizionMsg(1538) + QLatin1Char(')'), vbInformation, kMorvo);
      } else {
        rs.SetValue(QStringLiteral("CODICE_MAT"), p->materiale);
        DBCombo2->MoveRowSourceTo(found);
      }
    }
    // A material increment of 0 leaves the sheet's own in place, while the total increment is
    // always taken over, even when it is 0.
    if (p->incrMat > 0) rs.SetValue(QStringLiteral("INCRMAT"), p->incrMat);
    rs.SetValue(QStringLiteral("INCRTOT"), p->incrTot);
    // The fields were written directly to the row; the boxes are filled from it again before the
    // full calculation starts.
    DatMovCtl->RefreshBound();
    DoEvents();
    CalcolaSP();
    return 0;
  });
  Command5->setEnabled(Modificabile());
}
