// The header of the warehouse-document window: the party picker with its credit
// check, the destination party, the other sites, the address panels, the cause, the
// dates and the satellites; from the list tab a satellite locks the document first,
// and a document another workstation is editing opens none, naming who holds it.
#include <QApplication>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdRete.h"
#include "documents/windows/frmPrdPOAL.h"
#include "documents/windows/frmPrdPODC/frmPrdPODC.h"
#include "documents/windows/frmPrdPODP/frmPrdPODP.h"
#include "documents/windows/frmPrdPODT/frmPrdPODT.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/engine/MdDocPagamento.h"
#include "parties/windows/frmClientiAS.h"
#include "parties/windows/frmClientiSA.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "core/windows/MdCaselle.h"
#include "platform/sys/Format.h"
#include "warehouse/windows/frmCausali/frmCausali.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "core/engine/ContestoDitta.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/windows/InterfacceMagazzino.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

namespace {

// Runs the header's actions: choosing the party, other sites and cause, checking dates and number,
// and opening the satellites, which ApriSatellite picks by the tool's name. The handlers work on
// the current row of Testa(); those that write its fields call RefreshBound afterwards so the
// boxes show the stored values. They share check2 with the printing code, where it asks for a
// recalculation of delivery notes and invoices. The helper here supplies the default card caption
// when TxtSchedaDC is empty.
QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }

}  // namespace

// The button of the side doubles as the permission: while it is disabled the picker does not open,
// whoever calls. Any side other than F counts as the customer's.
void frmPrdMov::SceltaCFMov(const QString& side) {
  QPushButton* b = side == QLatin1String("F") ? Command3 : Command2;
  if (!b->isEnabled() || !SuRiga(Testa())) return;
  ErrSection s(QStringLiteral("Sect. SceltaCFMov()"));
  s.run([&] {
    db::Recordset* h = Testa();
    // What is typed in the boxes goes into the header first; the later RefreshBound would
    // otherwise put the stored values over it.
    datMov->CommitBound();
    const QVariant prima = h->Value(QStringLiteral("CODICE_CF"));
    // The picker writes the chosen party into this window's header (by the caller code),
    // after its credit check.
    SeekCF(side, QString::number(codice()));
    // The code read before the picker tells a real change from a closed picker or the same party
    // chosen again; only a new customer on an invoice asks for a recalculation.
    if (Kind == 13 && side == QLatin1String("C") && h->Value(QStringLiteral("CODICE_CF")) != prima) check2->setChecked(true);
    // The picker wrote to the recordset, so the boxes are refreshed before the columns, names and
    // enabled controls are worked out from it.
    datMov->RefreshBound();
    NomiCol();
    Nominativi();
    bool on = true;
    OnOff(on);
    return 0;
  });
  activateWindow();
}

void frmPrdMov::VisSedeMov(const QString& panel, TextBox* box) {
  if (!SuRiga(Testa()) || !SchedaAperta()) return;
  FinestraSede(panel, box);
}

void frmPrdMov::SceltaDestMov(const QString& side) {
  // The destination's caller codes: 222 movements, 122 delivery notes, 88
  // goods-received notes, 133 accompanying invoices.
  SecondaSedeDa(side, Kind == 2 ? QStringLiteral("222") : Kind == 12 ? QStringLiteral("122") : Kind == 8 ? QStringLiteral("88")
                                                                                                          : QStringLiteral("133"));
}

// The side is derived from the cause, and a later test overrides an earlier one: a delivery note
// with CF_CAUS F, type S and CLFR_CAUS X starts as F and ends as C. When no test matches, an empty
// side is passed on.
void frmPrdMov::SceltaSediMov() {
  db::Recordset* h = Testa();
  if (!SuRiga(h) || h->Value(QStringLiteral("CODICE_CF")).isNull()) return;
  const auto t = [&](const char* f) { return h->Value(QLatin1String(f)).toString().trimmed().toUpper(); };
  QString side;
  // The field is looked for before it is read, since a header query may not carry it.
  if (Kind == 12 && h->HasField(QStringLiteral("CF_CAUS")) && t("CF_CAUS") == QLatin1String("F")) side = QStringLiteral("F");
  if ((t("TIPO_CAUS") == QLatin1String("S") && t("CLFR_CAUS") == QLatin1String("X")) || t("CLFR_CAUS") == QLatin1String("C"))
    side = QStringLiteral("C");
  if (t("TIPO_CAUS").isEmpty() || t("CLFR_CAUS") == QLatin1String("F")) side = QStringLiteral("F");
  AltraSedeDi(side);
}

// The cause can be changed only while the document has no lines, unless UtService is set; a null
// line recordset counts as no lines.
void frmPrdMov::Command10_Click() {
  db::Recordset* h = Testa();
  if (!SuRiga(h) || !Command10->isEnabled()) return;
  // The cause decides how the lines moved stock: it cannot change under them.
  if (Righe() && Righe()->RecordCount() > 0 && !UtService) {
    MsgBox(DizionMsg(204), vbInformation, kProgramTitle);
    return;
  }
  ErrSection s(QStringLiteral("Sect. Command10_Click()"));
  s.run([&] {
    datMov->CommitBound();
    // The causes offered are narrowed by kind: C for goods-received notes, S for delivery notes,
    // an empty type for movements and invoices.
    const QString tipologia = Kind == 8 ? QStringLiteral("C") : Kind == 12 ? QStringLiteral("S") : QString();
    const QVariant prima = h->Value(QStringLiteral("CODICE_CAUS"));
    SceltaCausMag(new frmCausali, this, h, tipologia);
    // Choosing the same cause again changes nothing, so a pricing mode already set on the document
    // survives.
    if (h->Value(QStringLiteral("CODICE_CAUS")) != prima) {
      const QString tipo = h->Value(QStringLiteral("TIPO_CAUS")).toString().trimmed().toUpper();
      const QString clfr = h->Value(QStringLiteral("CLFR_CAUS")).toString().trimmed().toUpper();
      // The conditions are joined before the choice between 1 and 0: F with X gives 1, any type C
      // gives 1, and S with C gives 0 unless CnfPrdFSc is set. It must be written before NomiCol,
      // which reads it to choose the price captions.
      h->SetValue(QStringLiteral("RICARSCON"),
                  (clfr == QLatin1String("F") && tipo == QLatin1String("X")) || tipo == QLatin1String("C") || CnfPrdFSc ? 1 : 0);
      datMov->RefreshBound();
      bool on = true;
      OnOff(on);
      NomiCol();
    }
    return 0;
  });
}

void frmPrdMov::DatiTrasporto(bool editable) { VisPrdPODT(new frmPrdPODT, Kind, datMov, editable); }

void frmPrdMov::DatiContabili(bool editable) {
  // The line count goes to the satellite as a plain number, 0 when no line recordset is open.
  const long righe = Righe() ? long(Righe()->RecordCount()) : 0;
  VisPrdPODC(new frmPrdPODC, this, Kind, datMov->Recordset(), righe, editable);
  // Set after any editable opening from the card, whether or not something was changed there; from
  // the list it is left alone.
  if (editable && SchedaAperta()) check2->setChecked(true);
}

void frmPrdMov::Scadenzari(bool editable) {
  const long righe = Righe() ? long(Righe()->RecordCount()) : 0;
  VisPrdPODP(new frmPrdPODP, this, Kind, datMov->Recordset(), righe, editable);
  if (check2->isChecked()) NomiCol();
}

void frmPrdMov::Allegati(bool editable) {
  // Attachments hang on the document's key, so without one (0) only a message is shown.
  const qlonglong key = NumeroDocCorrente();
  if (key == 0) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  const ContestoDitta ditta = ContestoDaGlobali();
  // The header is handed over as a function, so each call gets the recordset current at that
  // moment and not a pointer that a reopened list would leave behind.
  DocAllegati(QString::number(Kind), CatalogoBaseMov(Kind), AllegatiMov(ditta, Kind, SpcBoll), ProprietarioAllegatiMov(ditta, Kind, SpcBoll), key,
              QVariant(), editable, this, [this] { return Testa(); });
  activateWindow();
}

// False comes back only when VrfData refuses the date. Answering no to the question below puts the
// earlier date back and still returns true.
bool frmPrdMov::MaskEdBox1_Validate() {
  // Movements take the typed date as it is.
  if (!MaskEdBox1->DataChanged()) return true;
  if (Kind == 2) return true;
  if (!VrfData(*MaskEdBox1, true, AnnoSfx.toInt(), 0)) return false;
  db::Recordset* h = Testa();
  if (!SuRiga(h)) return true;
  ErrSection s(QStringLiteral("Sect. MaskEdBox1_Validate()"));
  s.run([&] {
    datMov->CommitBound();
    const QString data = h->Value(QStringLiteral("DATA")).toString();
    // Reorders the digits to year, month, day so that comparing texts compares dates: 050324, or
    // 030524 with mmddyy, becomes 240305. Fewer than six digits give an empty text, which sorts
    // before every date.
    const auto iso = [](const QString& d) {
      return d.size() >= 6 ? (FmtData == QLatin1String("mmddyy") ? d.mid(4, 2) + d.left(2) + d.mid(2, 2) : d.mid(4, 2) + d.mid(2, 2) + d.left(2))
                           : QString();
    };
    // The question comes only when the date falls before DataRif, on an open card whose Tag starts
    // with D or on an invoice; an equal date passes.
    if (!DataRif.isEmpty() && SchedaAperta() && (Tag.startsWith(QLatin1Char('D')) || Kind == 13) && iso(data) < iso(DataRif) &&
        MsgBox(DizionMsg(84), vbYesNo | vbQuestion, kProgramTitle) != vbYes) {
      h->SetValue(QStringLiteral("DATA"), DataRif);
      datMov->RefreshBound();
    }
    // While its box is enabled, the registration date follows the document date. This comes after
    // the question, so it copies the date that was finally kept.
    if (MaskEdBox47->isEnabled()) {
      h->SetValue(QStringLiteral("DATAREG"), h->Value(QStringLiteral("DATA")));
      datMov->RefreshBound();
    }
    check2->setChecked(true);
    return 0;
  });
  return true;
}

// Only invoices check the registration date. One earlier than the document date needs a yes;
// otherwise the document date replaces it.
bool frmPrdMov::MaskEdBox47_Validate() {
  if (Kind != 13 || !MaskEdBox47->DataChanged()) return true;
  if (!VrfData(*MaskEdBox47, true, AnnoSfx.toInt(), 0)) return false;
  db::Recordset* h = Testa();
  if (!SuRiga(h)) return true;
  ErrSection s(QStringLiteral("Sect. MaskEdBox47_Validate()"));
  s.run([&] {
    datMov->CommitBound();
    const auto iso = [](const QString& d) { return d.size() >= 6 ? d.mid(4, 2) + d.mid(2, 2) + d.left(2) : QString(); };
    if (iso(h->Value(QStringLiteral("DATAREG")).toString()) < iso(h->Value(QStringLiteral("DATA")).toString()) &&
        MsgBox(DizionMsg(85), vbYesNo | vbQuestion, kProgramTitle) != vbYes) {
      h->SetValue(QStringLiteral("DATAREG"), h->Value(QStringLiteral("DATA")));
      datMov->RefreshBound();
    }
    check2->setChecked(true);
    return 0;
  });
  return true;
}

// Serves the number and its suffix together: a change in either box sends both values.
bool frmPrdMov::MaskEdBox28_Validate() {
  if (Kind == 2 || !(MaskEdBox28->DataChanged() || MaskEdBox29->DataChanged())) return true;
  db::Recordset* h = Testa();
  if (!SuRiga(h)) return true;
  double n = 0;
  // Text that is not a number falls back to the stored one, so the suffix can still be changed
  // alone.
  if (!ReadNumber(MaskEdBox28->text().trimmed(), n)) n = h->Value(QStringLiteral("NUMERO")).toDouble();
  const long nuovo = long(n);
  const QString bis = MaskEdBox29->text().trimmed();
  // Values equal to the stored ones stop here, and the renumbering is not run for nothing.
  if (nuovo == h->Value(QStringLiteral("NUMERO")).toLongLong() && bis == h->Value(QStringLiteral("NUMEROBIS")).toString().trimmed()) return true;
  EsitoContabMov out;
  {
    // The inner block ends the hourglass before the warnings and the error are shown.
    PointerGuard hourglass(PointerGuard::Hourglass);
    // While the document is locked, the change runs on the lock's own connection; otherwise on the
    // shared CnMov.
    const auto cn = lock_ && lockConn_ ? lockConn_ : CnMov;
    ::CambiaNumeroMov(*cn, ContestoDaGlobali(), Kind, *h, nuovo, bis, &ContabilitaFattureMov, out);
  }
  MostraAvvisi(out);
  VisErrore(out.errore);
  // The boxes show the header: the new number, or the stored one after a refusal.
  datMov->RefreshBound();
  return true;
}

// Movements have no transport data; the other satellites exist for each kind.
bool frmPrdMov::SatelliteDelTipo(const QString& name) const { return !(Kind == 2 && name == QLatin1String("Dati Trasp.")); }

// Without editable the party and site pickers do nothing, while the other satellites still open
// and receive the flag. A tool name not listed here is ignored.
void frmPrdMov::ApriSatellite(Tool* t, bool editable, bool elenco) {
  const QString n = t->Name();
  if (n == QLatin1String("Clienti") || n == QLatin1String("Fornitori")) {
    if (editable) SceltaDestMov(n == QLatin1String("Clienti") ? QStringLiteral("C") : QStringLiteral("F"));
  } else if (n == QLatin1String("Altre Sedi")) {
    if (editable) SceltaSediMov();
  } else if (n == QLatin1String("Dati Trasp.")) {
    DatiTrasporto(editable);
    // DatiTrasporto does not set check2 itself, as DatiContabili does, so it is set here, and only
    // when the call comes from the card.
    if (editable && !elenco) check2->setChecked(true);
  } else if (n == QLatin1String("Dati Cont.")) {
    DatiContabili(editable);
  } else if (n == QLatin1String("Scadenz.")) {
    Scadenzari(editable);
  } else if (n == QLatin1String("Allegati")) {
    Allegati(editable);
  }
}
