/*
 * Opens list windows for suppliers, articles, sites, currencies, banks, towns and categories, and
 * writes what the user picks into rows or controls of the caller. Simple lists run in a local
 * ListPick; larger windows are opened with ApriDBAdo, shown with ShowModal and unloaded at the
 * end, also after a reported error. Such a window is followed through a QPointer, since it may be
 * gone after a call. Where its row is read back here, a pick counts only if the dialog was
 * accepted, its tag still fits and a current row exists. ElabCampoMovv dispatches the actions on a
 * single field and turns a caught error into -1.
 */
#include "lookup/windows/pickers/MdSeekSmall.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdRicerca.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "lookup/engine/MdStdVal.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;
using namespace morvo::pickers;

namespace {

// The first band of a window's tool bar.
Band* firstBand(ActiveBar* bar) {
  // A bar without bands is treated like a missing bar. Callers can use the result unchecked,
  // because the function throws rather than return null.
  if (!bar || bar->bands().isEmpty()) throw Missing(QStringLiteral("ActiveBar"));
  return bar->bands().first();
}

// Turns the first tool of the first band into the confirmation of a pick: no tool
// tip, the caption of message 953 and the picture "Select" (`entry` names the tool
// for ActBarIco: "tool,Select").
void MakeSelectTool(ActiveBar* bar, const QString& entry) {
  Band* band = firstBand(bar);
  Tool* t = band->Tools(0);
  t->SetToolTipText(QString());
  t->SetCaption(DizionMsg(953));
  // TlbCapt is shared state, not a local: it is replaced by ten empty texts before slot 0 is set,
  // so no entry left by an earlier tool bar reaches ActBarIco.
  TlbCapt = EmptyTexts(10);
  TlbCapt[0] = entry;
  int set = 0;
  ActBarIco(*bar, band->Name(), TlbCapt, set);
}

// What a record box of a list window shows: the field of the current row it is
// bound to (read from the row, so that the box's mask leaves the text whole), or
// its text when it is not bound.
QString boxValue(MaskEdBox* box, const db::Recordset& list) {
  if (!box) throw Missing(QStringLiteral("MaskEdBox"));
  // A box bound to a field the list does not have falls through to its own text, just like an
  // unbound one. Both ways return trimmed text.
  if (!box->DataField().isEmpty() && list.HasField(box->DataField()))
    return AsText(list.Value(box->DataField())).trimmed();
  return box->ClipText().trimmed();
}

}  // namespace

// ---- Article suppliers ---------------------------------------------------------

void SeekAF(const QString& callerCode, const QString& causeType, const QString& causeParty, const QString& article,
            QString& supplier, bool markup) {
  // The cause of the caller's document is read by the window's own write-back, not here.
  Q_UNUSED(causeType);
  Q_UNUSED(causeParty);
  const QString key = QStringLiteral("Duecentoqua");
  // Declared outside the try block so that the Unload at the end can reach the window after an
  // error too. The QPointer turns null if the dialog is destroyed in the meantime.
  QPointer<QDialog> form;
  try {
    SetMousePointer(vbHourglass);
    // NewFrmSeekAF is a hook that has to be set before the first call; while it is empty the
    // window is reported as missing.
    if (!NewFrmSeekAF) throw Missing(QStringLiteral("frmSeekAF"));
    SeekAFWindow* frm = NewFrmSeekAF();
    form = frm->Form();
    CollForm.Add(form, key);
    form->setWindowTitle(DizionMsg(940));
    frm->SetVrf(callerCode);
    frm->SetVrf1(article);
    frm->SetRicarScon(markup);
    for (QObject* c : frm->NumberControls()) {
      QString none;
      GestNumDecD(c, none);
    }
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // Stays true for callers other than "1", which need no second list. For caller "1" the
    // article's list is opened only if the first one succeeded.
    bool open = true;
    if (callerCode == QLatin1String("1")) {
      QString path = Catalogo::Clienti().percorso();
      QString sql = SqlClientiVuoto();
      open = ApriDBAdo(form, frm->DatCF(), path, sql, cn, rs) == 0;
    }
    // Every condition of the article is listed, whichever supplier the caller has.
    supplier.clear();
    if (open && form) {
      QString path = Catalogo::Articoli().percorso();
      // Text that is not a number converts to 0, and the query is still run with that value.
      CondizioneSql q = SqlFornitoriArticolo(long(article.trimmed().toLongLong()));
      std::shared_ptr<db::Connection> cnA;
      if (ApriDBAdo(form, frm->DatSeekAF(), path, q.sql, cnA, rs, q.params) == 0 && form) {
        Band* band = firstBand(frm->ActiveBar21());
        // The same window serves two roles. Callers other than "1" lose the Fornitori and Cancella
        // tools, start on the first purchase list and have SiNoMod called with false; caller "1"
        // gets a new caption for the confirmation and the customer search instead.
        if (callerCode != QLatin1String("1")) {
          band->Tools(QStringLiteral("Fornitori"))->SetVisible(false);
          band->Tools(QStringLiteral("Cancella"))->SetVisible(false);
          Tool* list = band->Tools(QStringLiteral("Listino Acquisto"));
          // An empty list has no entry 0 to select, hence the count test.
          if (list->ListCount() > 0) list->SetListIndex(0);
          bool allow = false;
          frm->SiNoMod(allow);
        } else {
          band->Tools(QStringLiteral("Conferma Listino"))->SetCaption(DizionMsg(1071));
          band->Tools(QStringLiteral("Listino Acquisto"))->SetVisible(false);
          frm->EnableCustomerSearch();
        }
        // The layout is recomputed once, after the last tool has been shown or hidden and before
        // the window appears.
        frm->ActiveBar21()->RecalcLayout();
        SetMousePointer(vbDefault);
        ShowModal(form);
      }
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  Unload(form, key);
}

// ---- The plain article list ------------------------------------------------------

void SeekArtMg(QWidget* numero, QWidget* codice, QWidget* descrizion, QWidget* tagControl) {
  try {
    SetMousePointer(vbHourglass);
    ListPick p(QStringLiteral("Articoli di Magazzino"), DizionMsg(1393));
    if (!p.open(Catalogo::Articoli().percorso(), SqlArticoliMg(ContestoDaGlobali()))) return;
    p.columns({Col(QStringLiteral("CODICE"), DizionMsg(1084), 1700), Col(QStringLiteral("DESCRIZION"), DizionMsg(787), 7000)});
    p.size(10000, 10000 - 675);
    ListPick::box(p.MaskEdBox1(), p.MaskEdBox1()->Mask(), -1, 1630);
    ListPick::box(p.MaskEdBox2(), QStringLiteral(">") + QString(50, QLatin1Char('&')), 2340, 4640);
    p.MaskEdBox2()->show();
    // A cancel leaves the four controls as they were. On a pick the article code goes to two
    // places, the text of one control and the tag of another.
    if (p.pick()) {
      const db::Recordset& r = p.row();
      SetControlText(numero, AsText(r.Value(QStringLiteral("NUMERO"))));
      SetControlText(codice, AsText(r.Value(QStringLiteral("CODICE"))));
      SetControlText(descrizion, AsText(r.Value(QStringLiteral("DESCRIZION"))));
      SetControlTag(tagControl, AsText(r.Value(QStringLiteral("CODICE"))));
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
}

// ---- Other sites of a party ------------------------------------------------------

void SeekSEDI(SediWindow* frm, QString& kind, long party, bool address, db::Recordset* target) {
  QString section = QStringLiteral("Open Form");
  // Read at once because kind is also an output: for an agent it is overwritten below with the
  // chosen site, after which the comparison with "A" would no longer hold.
  const bool agent = kind == QLatin1String("A");
  const QString key = agent ? QStringLiteral("Centocinqua") : QStringLiteral("Duecento");
  const QString tag = agent ? QStringLiteral("Altre Sedi+") : QStringLiteral("Altre Sedi");
  // A null frm gives a null form here, and the first check inside the try block reports it before
  // frm is used.
  QPointer<QDialog> form = frm ? frm->Form() : nullptr;
  try {
    if (!form) throw Missing(QStringLiteral("frmClientiAS"));
    SetMousePointer(vbHourglass);
    CollForm.Add(form, key);
    frm->SetTag(tag);
    form->setWindowTitle(DizionMsg(1180));
    QString path = Catalogo::Clienti().percorso();
    CondizioneSql q = SqlSediParte(kind, party);
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // The form is tested as well as the result, because the window may have been closed while its
    // data was being opened.
    if (ApriDBAdo(form, frm->DatSedi(), path, q.sql, cn, rs, q.params) != 0 || !form) {
      Unload(form, key);
      return;
    }
    DizionForm(0, form->objectName(), form, QString());
    frm->HideRecordTab();
    MakeSelectTool(frm->ActiveBar21(), QStringLiteral("Nuova Sede,Select"));
    // With the first tool turned into the confirmation, the second one is hidden, so the layout
    // has to be recomputed before the window is shown.
    firstBand(frm->ActiveBar21())->Tools(1)->SetVisible(false);
    frm->ActiveBar21()->RecalcLayout();
    SetMousePointer(vbDefault);
    const int shown = ShowModal(form);
    SetMousePointer(vbHourglass);
    section = QStringLiteral("Other Branches");
    // The prefix matches both tags set above, "Altre Sedi" and "Altre Sedi+". A window whose tag
    // has since become something else does not count as a choice, even when accepted.
    const bool chosen = shown == QDialog::Accepted && frm->Tag().startsWith(QLatin1String("Altre Sedi"));
    db::Recordset& sites = *frm->DatSedi()->Recordset();
    if (!chosen) {
      // Leaving without a choice offers to empty the party already in the target, but only if it
      // has a name. The question is asked here, so AzzeraCF is called with ask false and does not
      // ask again.
      if (!agent && target && !target->Value(QStringLiteral("NOMIN_CF1")).toString().trimmed().isEmpty()) {
        SetMousePointer(vbDefault);
        if (MsgBox(DizionMsg(207), vbYesNo | vbQuestion, QStringLiteral("Morvo")) == vbYes)
          AzzeraCF(*target, QStringLiteral("1"), true, false);
      }
    } else if (sites.RecordCount() > 0 && !sites.Eof() && !sites.Bof()) {
      if (agent) {
        // The agent's choice returns as one string with a plus sign between code and name: code 12
        // and name ROSSI give "12+ROSSI". The target row is not written in this case.
        kind = sites.Value(QStringLiteral("CODICE")).toString().trimmed() + QLatin1Char('+') +
               sites.Value(QStringLiteral("NOMINATIVO")).toString().trimmed();
      } else if (target) {
        // The section name goes into the title of an error message, so a failure from here on is
        // reported as one of writing the data, not of opening the window.
        section = QStringLiteral("Insert Data");
        target->SetValue(QStringLiteral("CODICE_CF1"), sites.Value(QStringLiteral("SQZ")));
        target->SetValue(QStringLiteral("NOMIN_CF1"), sites.Value(QStringLiteral("NOMINATIVO")));
        // The two site flags are written as a pair, so choosing another site also clears SEDEAMM.
        target->SetValue(QStringLiteral("SEDEALTRA"), 1);
        target->SetValue(QStringLiteral("SEDEAMM"), 0);
        // Without address the target keeps its old address fields next to the new code and name.
        if (address) {
          target->SetValue(QStringLiteral("INDIRIZ_CF1"), sites.Value(QStringLiteral("INDIRIZZO")));
          target->SetValue(QStringLiteral("LOCALIT_CF1"), sites.Value(QStringLiteral("LOCALITA")));
          target->SetValue(QStringLiteral("PROVINC_CF1"), sites.Value(QStringLiteral("PROVINCIA")));
          target->SetValue(QStringLiteral("CAP_CF1"), sites.Value(QStringLiteral("CAP")));
        }
      }
    }
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. SeekSEDI() [") + section + QLatin1Char(']'));
  }
  SetMousePointer(vbDefault);
  Unload(form, key);
}

// Empties one party of the row, chosen by the suffix: "1" addresses CODICE_CF1, NOMIN_CF1 and so
// on. The fields are written one after the other with no Update here, so an error midway leaves
// the earlier ones already cleared.
void AzzeraCF(db::Recordset& target, const QString& sfx, bool address, bool ask) {
  try {
    if (ask && MsgBox(DizionMsg(230), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return;
    target.SetValue(QStringLiteral("CODICE_CF") + sfx, 0);
    const QString name = target.Value(QStringLiteral("NOMIN_CF") + sfx).toString().trimmed();
    // A name equal to the text of message 974 is kept, while the code is set to 0 all the same.
    // The comparison ignores blanks at both ends and depends on the text DizionMsg returns.
    if (name.isEmpty() || name != DizionMsg(974).trimmed()) target.SetValue(QStringLiteral("NOMIN_CF") + sfx, QString());
    if (address) {
      for (const char* f : {"INDIRIZ_CF", "LOCALIT_CF", "PROVINC_CF", "CAP_CF", "PARTIVA_CF"})
        target.SetValue(QLatin1String(f) + sfx, QString());
    }
    // Lets pending events run, so handlers of the caller's window may be entered before this
    // function returns.
    DoEvents();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

// ---- Currencies --------------------------------------------------------------------

void SeekValute(ValuteCaller* caller, const QString& callerCode) {
  try {
    SetMousePointer(vbHourglass);
    ListPick p(QStringLiteral("Valute"), DizionMsg(1124));
    if (!p.open(Catalogo::Varie().percorso(), SqlValute())) return;
    p.columns({Col(QStringLiteral("CODICE"), QStringLiteral("Cod."), 600, dbgCenter),
               Col(QStringLiteral("SIGLA"), QStringLiteral("Sigla"), 700, dbgCenter),
               Col(QStringLiteral("XXX"), QStringLiteral("Valute"), 3300)});
    p.translate(QStringLiteral("01124"));
    ListPick::box(p.MaskEdBox1(), QStringLiteral(">") + QString(30, QLatin1Char('&')));
    p.MaskEdBox1()->setMaxLength(30);
    if (!p.pick()) return;
    const db::Recordset& r = p.row();
    // These values are copied out of the list before the caller is examined, and the branches
    // below share them.
    const QString name = r.Value(QStringLiteral("XXX")).toString().trimmed();
    const QVariant rate = r.Value(QStringLiteral("EXTRAEURO"));
    const QVariant decimals = r.Value(QStringLiteral("DECIMALI"));
    if (!caller) throw Missing(QStringLiteral("Form"));
    static const QStringList headerCodes{"10", "11", "12", "13", "14", "22", "5", "6", "7", "4000", "4001",
                                         "50", "51", "60", "603", "3000", "7000"};
    const QString code = callerCode.trimmed();
    // The caller's code decides the destination: the listed codes write into the current row of
    // DatMov, "15" fills a text box, and any other code, an empty one included, writes into DatPN.
    if (headerCodes.contains(code)) {
      if (!caller->DatMov()) throw Missing(QStringLiteral("DatMov"));
      db::Recordset& head = Current(caller->DatMov());
      // The name is cut to 15 characters for code "7000" and to 30 for the other header codes.
      // Codes "50" and "51" take the name alone, without rate or decimals.
      head.SetValue(QStringLiteral("VALUTA"), name.left(code == QLatin1String("7000") ? 15 : 30));
      if (code != QLatin1String("50") && code != QLatin1String("51")) {
        // A currency with no rate, or a rate of 0, leaves the old CAMBIO in place, while NUMDEC is
        // replaced in either case.
        if (!rate.isNull() && rate.toDouble() > 0) head.SetValue(QStringLiteral("CAMBIO"), rate);
        head.SetValue(QStringLiteral("NUMDEC"), decimals);
      }
    } else if (code == QLatin1String("15")) {
      if (!caller->MaskEdBox5()) throw Missing(QStringLiteral("MaskEdBox5"));
      caller->MaskEdBox5()->SetText(r.Value(QStringLiteral("XXX")).toString());
    } else {
      if (!caller->DatPN()) throw Missing(QStringLiteral("DatPN"));
      db::Recordset& entry = Current(caller->DatPN());
      entry.SetValue(QStringLiteral("VALUTA"), r.Value(QStringLiteral("XXX")));
      if (!rate.isNull() && rate.toDouble() != 0) entry.SetValue(QStringLiteral("CAMBIO"), rate);
      entry.SetValue(QStringLiteral("NUMDEC"), decimals);
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
}

// ---- Banks -----------------------------------------------------------------------

void SeekBanche(BancheWindow* frm, const QString& mode, const QString& name, db::Recordset& target,
                const QString& nameField, const QString& abiField, const QString& cabField) {
  QPointer<QDialog> form = frm ? frm->Form() : nullptr;
  try {
    if (!form) throw Missing(QStringLiteral("frmBanche"));
    SetMousePointer(vbHourglass);
    const bool italy = CodIso == QLatin1String("IT");
    // The name typed so far narrows the list; it is cut to 30 characters before the blanks are
    // trimmed.
    CondizioneSql q = SqlBanche(name.left(30).trimmed(), ContestoDaGlobali());
    QString path = Catalogo::Dizionari().percorso();
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(form, frm->DatBanc(), path, q.sql, cn, rs, q.params) == 0 && form) {
      if (!italy) {
        // Outside Italy the two code boxes are bound to other columns of the same list. boxValue
        // later reads whichever field each box is bound to, so this must come before the
        // write-back.
        frm->MaskEdBox9()->SetDataSource(frm->DatBanc(), QStringLiteral("RN"));
        frm->MaskEdBox10()->SetDataSource(frm->DatBanc(), QStringLiteral("SWIFT"));
      }
      // Mode "0" only shows the list: the record tab stays, the tag differs and nothing is written
      // to the target.
      const bool select = mode != QLatin1String("0");
      const QString tag = select ? QStringLiteral("Selezionare la Banca") : QStringLiteral("Banche");
      frm->SetTag(tag);
      if (select) frm->HideRecordTab();
      form->setWindowTitle(DizionMsg(1125));
      SetMousePointer(vbDefault);
      const int shown = ShowModal(form);
      const auto& list = frm->DatBanc()->Recordset();
      // The tag is compared again after the window closes, and the list must still be open on a
      // row, because the user may accept with nothing selected.
      if (select && shown == QDialog::Accepted && frm->Tag() == tag && list && list->IsOpen() && !list->Eof() &&
          !list->Bof()) {
        // The bank name is limited to 40 characters in mode "5" and to 53 in the other selecting
        // modes.
        const int cut = mode == QLatin1String("5") ? 40 : 53;
        target.SetValue(nameField, boxValue(frm->MaskEdBox4(), *list).left(cut).trimmed());
        // For Italy the codes go into the two fields named by the caller. Elsewhere those names
        // are ignored and the fixed fields RN and SWIFT are used, from mode 3 up; mode "2" stores
        // just the name, and so does a mode that is not a number, since it converts to 0.
        if (italy) {
          target.SetValue(abiField, boxValue(frm->MaskEdBox9(), *list));
          target.SetValue(cabField, boxValue(frm->MaskEdBox10(), *list));
        } else if (mode.toInt() >= 3) {
          // Every country but Italy keys its branches by routing number and SWIFT.
          target.SetValue(QStringLiteral("RN"), boxValue(frm->MaskEdBox9(), *list));
          target.SetValue(QStringLiteral("SWIFT"), boxValue(frm->MaskEdBox10(), *list));
        }
      }
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  Unload(form);
}

// ---- Bank of collection and VAT rates ------------------------------------------------

void SeekBanche1(SeekXXXCaller* caller, DataControl* header) {
  try {
    // A caller with this tag gets no bank list, and the function ends without a message. The test
    // comes before the header check, so such a caller may pass a null header.
    if (caller && caller->CallerTag() == QLatin1String("Ricerca di Scadenze")) return;
    if (!header) throw Missing(QStringLiteral("DatMov"));
    QString purpose = QStringLiteral("Banche"), extra;
    SeekXXXRs(purpose, caller, Current(header), extra);
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

// It has no handler of its own: a MorvoError that leaves SeekXXXRs goes on to the caller, which
// for ElabIvaRiga means the catch in ElabCampoMovv.
void SeekAliqIva(db::Recordset& rows) {
  QString purpose = QStringLiteral("Aliquote Iva"), extra;
  SeekXXXRs(purpose, nullptr, rows, extra);
}

// ---- Towns -----------------------------------------------------------------------

void SeekComuni(ComuniWindow* frm, db::Recordset& target, const QString& capField, const QString& comuneField,
                const QString& provField) {
  QPointer<QDialog> form = frm ? frm->Form() : nullptr;
  try {
    if (!form) throw Missing(QStringLiteral("frmAComun"));
    SetMousePointer(vbHourglass);
    // The query selects the columns the window's grid shows, and the window is given the same
    // column text, so the list and its later use of that text agree.
    const QString columns = CampiGrid(frm->GridCom());
    frm->SetStrAdo0(columns);
    const CondizioneSql comuni = SqlComuni(columns, ContestoDaGlobali());
    QString path = Catalogo::Varie().percorso(), sql = comuni.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(form, frm->DatCom(), path, sql, cn, rs, comuni.params) == 0 && form) {
      const QString tag = QStringLiteral("Selezionare un Comune");
      frm->SetTag(tag);
      form->setWindowTitle(DizionMsg(1170));
      frm->HideRecordTab();
      DizionForm(0, form->objectName(), form, QString());
      InsTextTTT(frm->MaskEdBox1()->toolTip(), frm->MaskEdBox7());
      // The first tool of the bar becomes the confirmation, as in SeekSEDI, before the window is
      // shown.
      MakeSelectTool(frm->ActiveBarPrc(), QStringLiteral("Nuovo,Select"));
      SetMousePointer(vbDefault);
      const int shown = ShowModal(form);
      const auto& list = frm->DatCom()->Recordset();
      // Only an accepted window with its tag unchanged and a current row writes to the target. The
      // three fields are set together and no Update is issued here.
      if (shown == QDialog::Accepted && frm->Tag() == tag && list && list->IsOpen() && !list->Eof() && !list->Bof()) {
        target.SetValue(capField, list->Value(QStringLiteral("CAP")));
        target.SetValue(comuneField, list->Value(QStringLiteral("COMUNE")));
        target.SetValue(provField, list->Value(QStringLiteral("PROVINCIA")));
      }
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  Unload(form);
}

// ---- One field of the caller ---------------------------------------------------

namespace {

// Mode 2 of ElabCampoMovv: a new VAT rate for the current row.
int ElabIvaRiga(MovvCaller* caller, const QString& marker) {
  if (!caller->DatMovv()) throw Missing(QStringLiteral("DatMovv"));
  DataGrid* grid = caller->GridMovv();
  if (!grid) throw Missing(QStringLiteral("GridMovv"));
  db::Recordset& rs = Current(caller->DatMovv());
  // The old code and rate are read before SeekAliqIva, which works on this same row and may
  // overwrite them. The code shows whether anything changed, and the old rate is needed for the
  // "***" case.
  const QVariant oldCode = rs.Value(QStringLiteral("ALIQCOD"));
  const double oldRate = rs.Value(QStringLiteral("CODICE_IVA")).toDouble();
  SeekAliqIva(rs);
  const QVariant code = rs.Value(QStringLiteral("ALIQCOD"));
  if (code.isNull()) grid->setFocus();
  // Nullness is compared separately because a null code and an empty one give the same text.
  // Without a change, or with marker "**", the amounts are left alone and the row is not moved.
  const bool changed = code.isNull() != oldCode.isNull() || code.toString() != oldCode.toString();
  if (marker == QLatin1String("**") || !changed) return 0;
  // Amounts are addressed by grid position and translated to field names here, so the column order
  // of GridMovv is part of the contract: moving a column changes which field is calculated.
  const auto fieldOf = [&](int c) {
    if (c >= grid->Columns().size()) throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("GridMovv"), QStringLiteral("Subscript out of range"));
    return grid->Columns()[c].DataField;
  };
  const auto cell = [&](int c) { return rs.Value(fieldOf(c)); };
  // the amounts from the cells' digits, as the document lines compute them
  const auto importo = [&](int c) { return Denaro::DaCampo(rs.Fields(fieldOf(c))); };
  // In this case cell 9 holds the gross amount at the old rate. What CalcScorp returns for that
  // rate is subtracted first, and the new total is built from the remainder: with 122 in the cell
  // and 22 returned, net is 100. The total goes into cells 9 and 6, and cell 7 is set to 0.
  if (marker == QLatin1String("***")) {
    const Denaro gross = importo(9);
    const Denaro net = gross - CalcScorp(float(oldRate), gross, NumDec);
    const QVariant again = CalcTotIvato(0, net, cell(10), NumDec).perServer();
    rs.SetValue(fieldOf(9), again);
    rs.SetValue(fieldOf(6), again);
    rs.SetValue(fieldOf(7), 0);
  } else {
    // The result cell is preceded by its two inputs: marker "*" reads cells 14 and 15 and writes
    // 16, any other marker reads 12 and 13 and writes 14. The decimals come from CnfNumDecD here,
    // from NumDec in the "***" case.
    const int k = marker == QLatin1String("*") ? 16 : 14;
    rs.SetValue(fieldOf(k), CalcTotIvato(0, importo(k - 2), cell(k - 1), CnfNumDecD).perServer());
  }
  // Moving to the next row saves the row, as the user's cursor key does.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(grid, &down);
  const QString tag = caller->FormTag();
  // Check2 is set for the remaining windows to record the change. The two kinds of window named
  // here are left out and need not provide the control.
  if (!tag.startsWith(QLatin1String("Gestione Commesse")) && !tag.startsWith(QLatin1String("Gestione Preventivi"))) {
    if (!caller->Check2()) throw Missing(QStringLiteral("Check2"));
    caller->Check2()->SetValue(1);
  }
  return 0;
}

}  // namespace

// The return value tells only whether the list could be opened. A cancel also returns true, with
// chosen left at 0, so a caller can't tell it from a category whose code is 0.
bool ScegliCategoria(QVariant& chosen) {
  chosen = 0;
  ListPick p(QStringLiteral("Categoria"), DizionMsg(805));
  if (!p.open(Catalogo::Varie().percorso(), SqlCategorie(false))) return false;
  p.columns({Col(QStringLiteral("CODICE"), QStringLiteral("Cod."), 800, dbgCenter), Col(QStringLiteral("XXX"), QStringLiteral("Categoria"), 3300)});
  p.translate(QStringLiteral("00805"));
  ListPick::box(p.MaskEdBox1(), QStringLiteral(">") + QString(30, QLatin1Char('&')), 1480);
  p.MaskEdBox1()->setMaxLength(30);
  if (p.pick()) chosen = p.row().Value(QStringLiteral("CODICE"));
  return true;
}

namespace {

// Modes 3 to 6 of ElabCampoMovv: an article category into one field.
int ElabCategoria(int mode, MovvCaller* caller, const QString& field) {
  DataControl* dc = nullptr;
  switch (mode) {
    case 3: dc = caller->DatMovv(); break;
    case 4: dc = caller->DatListP(); break;
    case 5: dc = caller->DatArticol(); break;
    default: dc = caller->DatMov(); break;
  }
  // The name table follows the order of the modes and starts at 3: mode 5 reads entry 2,
  // "DatArticol". A new mode needs both a case above and an entry here, or the index leaves the
  // table.
  if (!dc) {
    static const char* names[] = {"DatMovv", "DatListP", "DatArticol", "DatMov"};
    throw Missing(QLatin1String(names[mode - 3]));
  }
  // Checked before the list appears, so the user does not choose a category that then can't be
  // recorded.
  if (mode == 5 && !caller->Check1()) throw Missing(QStringLiteral("Check1"));
  QVariant chosen;
  // Only a list that fails to open stops here. After a cancel the code goes on and stores 0 in the
  // field, and in mode 5 it sets Check1 as well.
  if (!ScegliCategoria(chosen)) return -1;
  if (mode == 5) caller->Check1()->SetValue(1);
  int save = 1;
  return AggRecAdo(save, Current(dc), field, chosen);
}

}  // namespace

// In modes 1, 11 and 3 to 6 the field argument is the name of the field to write; in mode 2 it is
// instead the marker ("*", "**", "***" or other) that selects the calculation. A mode not handled
// returns 0 and changes nothing, and a caught error returns -1 after it has been shown.
int ElabCampoMovv(int mode, MovvCaller* caller, QString& field) {
  try {
    if (!caller) throw Missing(QStringLiteral("Form"));
    switch (mode) {
      case 1:
      case 11: {
        DataControl* dc = mode == 1 ? caller->DatMovv() : caller->DatMov();
        if (!dc) throw Missing(mode == 1 ? QStringLiteral("DatMovv") : QStringLiteral("DatMov"));
        db::Recordset& rs = Current(dc);
        // The field is toggled between 0 and 1 and the row saved through AggRecAdo. A null reads
        // as false, so the first toggle of an unset field stores 1.
        const bool on = rs.Value(field).toBool();
        int save = 1;
        return AggRecAdo(save, rs, field, on ? 0 : 1);
      }
      case 2:
        return ElabIvaRiga(caller, field);
      case 3:
      case 4:
      case 5:
      case 6:
        return ElabCategoria(mode, caller, field);
      default:
        return 0;
    }
  } catch (const MorvoError& e) {
    VisErr(e);
    return -1;
  }
}
