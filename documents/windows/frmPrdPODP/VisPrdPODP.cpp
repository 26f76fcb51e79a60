// The set-up of the commercial conditions over a caller's header, by the document's
// kind, and what the caller is told afterwards.
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "documents/windows/SatellitiDocumento.h"
#include "documents/windows/frmPrdPODP/frmPrdPODP.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

// Prepares the window from the document kind in tipo, runs it modally, then passes the results to
// the caller. Bindings and enabling are settled together through lega; columns the header lacks
// are then unbound, the payment and agent lists are opened, and only after that is the caller's
// own recordset attached. Once the window closes, a changed header marks the caller, and
// instalment work queued in Lavori is handed over for the save. Early returns leave only the inner
// section, so the closing block at the end still runs.
bool tra(int k, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), k) != l.end(); }

// An empty field leaves the control without a column and disabled whatever the caller asks, which
// is how the conditional bindings below switch a control off.
void lega(BoundControl* c, DataControl* dc, const QString& field, bool enabled) {
  c->SetDataSource(dc, field);
  if (auto* w = dynamic_cast<QWidget*>(c)) w->setEnabled(!field.isEmpty() && enabled);
}

}  // namespace

void VisPrdPODP(frmPrdPODP* frm, ChiamanteSatelliti* chiamante, int tipo, std::shared_ptr<db::Recordset> testa, long righe,
                bool& modificabile) {
  // The window can be destroyed while its modal loop runs, so this guarded pointer, which Qt sets
  // to null on destruction, is tested before frm is used again.
  QPointer<frmPrdPODP> form = frm;
  QWidget* callerWindow = chiamante ? chiamante->FinestraSatelliti() : nullptr;
  ErrSection s(QStringLiteral("Sect. VisPrdPODP()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    if (!testa || !testa->IsOpen() || testa->Eof() || testa->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    const bool ed = modificabile;
    CollForm.Add(frm, QStringLiteral("Duecento"));
    // Check12_Click ignores clicks while the tag has this text; PrimaAttivazione replaces it with
    // an asterisk.
    frm->Tag = QStringLiteral("Condizioni Commerciali");
    frm->setWindowTitle(DizionMsg(1433));
    frm->vrf->setText(QString::number(tipo));
    DataControl* dm = frm->DatMov();
    const bool master = tipo == 50 || tipo == 51;
    const bool invoice = tra(tipo, {10, 11, 13, 14, 33, 38});
    // A movement counts as a sale when it unloads or commits to a customer.
    const QString causa = testa->HasField(QStringLiteral("TIPO_CAUS")) ? Testo(testa->Value(QStringLiteral("TIPO_CAUS"))).trimmed() : QString();
    const QString lato = testa->HasField(QStringLiteral("CLFR_CAUS")) ? Testo(testa->Value(QStringLiteral("CLFR_CAUS"))).trimmed() : QString();
    const bool sale = causa == QLatin1String("S") || (lato == QLatin1String("C") && causa == QLatin1String("X"));
    const QString scheda = chiamante ? chiamante->DidascaliaScheda() : QString();
    // The caller's tab caption alone decides whether the document counts as new; without a caller
    // the caption is empty and the document counts as not new.
    const bool nuovo = scheda == TxtScheda + QStringLiteral("...");

    // Every control follows the caller's editing, but those the rules below handle.
    const QList<QWidget*> own{frm->Text7, frm->Combo5, frm->Combo8, frm->Combo9, frm->MaskEdBox3, frm->MaskEdBox4,
                              frm->MaskEdBox5, frm->MaskEdBox6, frm->MaskEdBox7, frm->MaskEdBox40, frm->MaskEdBox41,
                              frm->MaskEdBox42, frm->MaskEdBox44, frm->MaskEdBox45, frm->Command13, frm->Check2};
    // Labels and containers are passed over because Qt disables a container's children with it,
    // which would override the single decisions made later.
    for (QWidget* w : frm->findChildren<QWidget*>()) {
      if (qobject_cast<QLabel*>(w) || own.contains(w) || w == frm->Frame2 || w == frm->Frame3 || w == frm->Area) continue;
      if (dynamic_cast<BoundControl*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) w->setEnabled(ed);
    }
    // The design's own bindings.
    lega(frm->DBCombo2, dm, QStringLiteral("CODICE_PAG"), ed);
    // Text7 shows the payment code from the same column as DBCombo2 and is read-only, so a new
    // payment has to go through the list and its schedule.
    lega(frm->Text7, dm, QStringLiteral("CODICE_PAG"), true);
    frm->Text7->setReadOnly(true);
    lega(frm->MaskEdBox2, dm, QStringLiteral("SCONTO"), ed && tipo != 60);
    lega(frm->MaskEdBox33, dm, QStringLiteral("SCONTO1"), ed && tipo != 60);
    lega(frm->MaskEdBox1, dm, QStringLiteral("FATTMAGG"), ed && tipo != 60);
    lega(frm->MaskEdBox17, dm, QStringLiteral("FATMLT"), ed && tipo != 22 && tipo != 60);
    if (tipo != 22) lega(frm->Text3, dm, QStringLiteral("GRUPPO_MRC"), true);
    frm->Text3->setReadOnly(true);
    frm->Command13->setEnabled(ed && tipo != 22);

    // Instalments.
    QList<MaskEdBox*> amounts = frm->Importi();
    // Amounts and dates follow different lists: kind 38 has its amounts bound to SCADTOT1 to
    // SCADTOT5 but its date boxes disabled, while kind 22 gets unbound amounts and disabled dates.
    for (int i = 0; i < 5; ++i) {
      lega(amounts[i], dm, invoice ? QStringLiteral("SCADTOT%1").arg(i + 1) : QString(), ed);
      frm->Scadenze()[i]->setEnabled(ed && tra(tipo, {10, 11, 13, 14, 33}));
    }
    frm->Check2->setEnabled(false);
    if (invoice && !nuovo) lega(frm->Check2, dm, QStringLiteral("BLOC"), ed);
    if (tra(tipo, {10, 11, 14, 33, 38})) lega(frm->Check1, dm, QStringLiteral("NOSTAMPASCAD"), ed && tipo != 11);
    if (CodIso == QLatin1String("IT") && tra(tipo, {10, 13, 14, 16, 33, 38})) {
      frm->Label8->show();
      frm->MaskEdBox35->show();
      lega(frm->MaskEdBox35, dm, QStringLiteral("SB"), ed);
    }
    frm->Frame2->setTitle(QLatin1Char(' ') + DizionMsg(1235) + QStringLiteral(" (") + ValutaNome.left(6).trimmed() +
                          QStringLiteral(") "));
    // A new document of kind 10 has this frame closed, while a new one of kind 13 has it open. A
    // disabled frame also blocks the boxes inside it, whatever lega enabled.
    const bool frame = invoice && (tipo == 13 || !nuovo);
    frm->Frame2->setEnabled(frame);
    if (!frame) frm->Check1->setEnabled(false);
    if (master) frm->Frame2->hide();
    if (NoPrezVen) frm->Frame2->hide();

    // The party masters' own fields.
    if (master) {
      lega(frm->MaskEdBox3, dm, QStringLiteral("GGSCAD1"), ed);
      lega(frm->MaskEdBox44, dm, QStringLiteral("GGSCAD2"), ed);
      lega(frm->MaskEdBox45, dm, QStringLiteral("GGPIU"), ed);
      frm->Combo8->setEnabled(ed);
      frm->Combo9->setEnabled(ed);
      frm->Frame3->show();
      // Kind 51 sees this frame but cannot use it, and its exclusion flags stay unbound.
      frm->Frame3->setEnabled(tipo == 50);
      if (tipo == 50) {
        lega(frm->Check7, dm, QStringLiteral("ESCLFV"), ed);
        lega(frm->Check10, dm, QStringLiteral("ESCLFA"), ed);
        lega(frm->Check8, dm, QStringLiteral("ESCLRF"), ed);
        lega(frm->Check11, dm, QStringLiteral("ESCLDT"), ed);
        lega(frm->Check9, dm, QStringLiteral("ESCLSF"), ed);
      }
    } else {
      // A document's schedule takes its party's exclusions, not its own.
      for (QWidget* w : QList<QWidget*>{frm->Combo8, frm->Combo9, frm->MaskEdBox3, frm->MaskEdBox44, frm->MaskEdBox45})
        w->setEnabled(false);
    }

    // References, customs, annotations, notes, conformity.
    if (!tra(tipo, {3000, 50, 51, 60})) {
      frm->Label6->setEnabled(true);
      frm->Label4->setEnabled(true);
      // The references and notes from here on are enabled with true, not ed, so they accept text
      // even when the caller is not editing.
      lega(frm->MaskEdBox5, dm, QStringLiteral("RIFVSOFF"), true);
      lega(frm->MaskEdBox6, dm, QStringLiteral("RIFVSDDT"), true);
      if (tipo == 6) frm->Label6->setText(DizionMsg(987));
    }
    if (tra(tipo, {8, 10, 11, 12, 13, 38})) {
      frm->Label7->setEnabled(true);
      lega(frm->MaskEdBox7, dm, QStringLiteral("MRN"), true);
    }
    if (!tra(tipo, {22, 50, 51})) {
      frm->Label3->setEnabled(true);
      lega(frm->MaskEdBox4, dm, QStringLiteral("ANNOTAZ"), true);
      if (tipo != 3000) lega(frm->MaskEdBox40, dm, QStringLiteral("RIFERIM"), true);
    }
    if (tipo != 3000) {
      const bool fiscal = tipo == 2 && testa->HasField(QStringLiteral("FISCMG")) && Vero(testa->Value(QStringLiteral("FISCMG")));
      lega(frm->MaskEdBox41, dm, QStringLiteral("NOTE"), true);
      frm->MaskEdBox41->setReadOnly(fiscal);
      lega(frm->MaskEdBox42, dm, QStringLiteral("NOTE1"), true);
    }
    if (tra(tipo, {5, 6, 7, 3000})) {
      frm->Label12->setEnabled(true);
      lega(frm->Combo5, dm, QStringLiteral("CNC"), true);
    }

    // Prices: the last sale price and the price list, the mode.
    const bool noList = tra(tipo, {7, 8, 11, 14, 22, 51, 60, 4000}) || (tipo == 2 && !sale);
    lega(frm->Check12, dm, noList ? QString() : QStringLiteral("ULTVEND"), ed);
    // Kinds 14, 22 and 60 lose the last-sale-price flag but keep the price list; kind 7 loses
    // both.
    const bool listBound = !noList || tra(tipo, {14, 22, 60});
    lega(frm->Combo2, dm, listBound ? QStringLiteral("PREZZ_LIST") : QString(), ed);
    // Rows already present fix the pricing mode: with righe at 3 both options are disabled, unless
    // UtService is set and the caller is editing.
    const bool fixedMode = tra(tipo, {7, 8, 11, 51, 4000}) || (tipo == 2 && !sale) || righe > 0;
    frm->Option1->setEnabled(ed && (!fixedMode || UtService));
    frm->Option2->setEnabled(ed && (!fixedMode || UtService));
    const bool markup = testa->HasField(QStringLiteral("RICARSCON")) && !testa->Value(QStringLiteral("RICARSCON")).isNull() &&
                        testa->Value(QStringLiteral("RICARSCON")).toInt() == 0;
    // Only a stored 0 selects mark-up; a null or absent RICARSCON selects discount. setChecked
    // emits no clicked signal, so this choice writes nothing to the header.
    if (tipo != 11 && tipo != 51) (markup ? frm->Option1 : frm->Option2)->setChecked(true);
    QString none;
    GestNumDecD(frm->MaskEdBox17, none);

    // Agents.
    const bool agents = !tra(tipo, {2, 7, 8, 11, 51, 60, 4000});
    if (agents) {
      lega(frm->DBComboAg1, dm, QStringLiteral("CODICE_AG"), ed);
      lega(frm->DBComboAg2, dm, QStringLiteral("CODICE_AG1"), ed);
    } else {
      frm->Label27->hide();
      frm->DBComboAg1->hide();
      frm->DBComboAg2->hide();
    }

    // A binding to a column the row does not have shows nothing and takes nothing.
    for (QWidget* w : frm->findChildren<QWidget*>()) {
      auto* bc = dynamic_cast<BoundControl*>(w);
      // This has to follow the lega calls above and precede SetRecordset, so that the header is
      // not attached to a field it does not contain.
      if (bc && bc->DataSource() == dm && !bc->DataField().isEmpty() && !testa->HasField(bc->DataField())) lega(bc, dm, QString(), false);
    }

    // The lists.
    {
      CondizioneSql q = ElencoPagamentiSatellite();
      QString path = Catalogo::Varie().percorso();
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      if (ApriDBAdo(frm, frm->DatPagam, path, q.sql, cn, rs, q.params) != 0) return 0;
    }
    if (agents) {
      CondizioneSql q = ElencoAgentiSatellite();
      QString path = Catalogo::Clienti().percorso();
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      if (ApriDBAdo(frm, frm->DatAgenti, path, q.sql, cn, rs, q.params) != 0) return 0;
    }
    if (!form) return 0;

    // The caller's header and rows.
    dm->SetRecordset(testa);
    if (!master && chiamante && chiamante->DatMovv() && chiamante->DatMovv()->Recordset())
      frm->DatMovv->SetRecordset(chiamante->DatMovv()->Recordset());
    // The payment list stands on the header's payment: a change divides the
    // collection charge by that payment's instalments.
    frm->AllineaPagamento();
    frm->Rileggi();
    if (master) frm->ElabCombo89x();

    frm->Traduci();
    DizionCmbBx(95, 10, frm->Combo8, false);
    DizionCmbBx(95, 10, frm->Combo9, false);
    DizionCmbBx(15, 1, frm->Combo5, false);
    // The month choices are made again after DizionCmbBx has worked on both lists, because a
    // choice is an index into their entries.
    if (master) frm->ElabCombo89x();
    frm->Rileggi();
    frm->Figure({"Annotaz,Data", "Stampa,Print", "Uscita,Exit"});
    frm->SettaDim(true);
    frm->MostraModale();
    if (!form) return 0;

    // The instalments edited by hand join the work left to the header's save.
    frm->Scarica();
    if (frm->Segnata() && chiamante) {
      if (tra(tipo, {5, 6, 7, 10, 11, 13, 14, 16, 33, 38, 4000, 4001}) && chiamante->Check2()) chiamante->Check2()->SetValue(1);
      const QString tag = chiamante->TagSatelliti();
      // Callers with these two tags are told through Strumento9Premuto; for the other documents
      // CambioPagam runs on the caller's own payment list, which is separate from this window's.
      if (tag == QLatin1String("Gestione Commesse") || tag == QLatin1String("Gestione Preventivi")) {
        chiamante->Strumento9Premuto();
      } else if (!tra(tipo, {50, 51, 60}) && !tag.startsWith(QLatin1String("Attivit")) && chiamante->DatPagam() &&
                 chiamante->DatPagam()->Recordset()) {
        CambioPagam(QStringLiteral("9999"), *testa, chiamante->DatPagam(), nullptr);
      }
    }
    // Tested apart from Segnata, so queued work is handed over on its own account.
    if (!frm->Lavori.vuoto() && chiamante) chiamante->ScadenzeAlSalvataggio(frm->Lavori);
    return 0;
  });
  // Reached on early returns too. A window already destroyed is passed as null, and its CollForm
  // entry is then left alone.
  if (form) {
    if (CollForm.Find(QStringLiteral("Duecento")) == form.data()) CollForm.Remove(QStringLiteral("Duecento"));
    ChiudiSatellite(form, callerWindow);
  } else {
    ChiudiSatellite(nullptr, callerWindow);
  }
}
