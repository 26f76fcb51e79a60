// The openers of the line-entry dialog: the preparation for a document or list
// window, its modal show, the list of the production and print callers, and the
// dialog as the article pickers see it.
#include <QHeaderView>
#include <QPointer>

#include "stock/windows/frmSeekA/VisSeekA.h"

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Format.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/engine/MdSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

QString percorsoArticoli() { return Catalogo::Articoli().percorso(); }

// Opens a data control of the dialog on a statement of a catalog (the article
// catalog unless said otherwise); false after the failure was reported.
bool apri(frmSeekA* f, DataControl* dc, const CondizioneSql& q, const QString& catalogPath = percorsoArticoli()) {
  // On success the control gets its recordset here. The connection of the article catalog is kept
  // in CnSeekA and handed to the next opening, so the article lists share it; another catalog
  // starts without one and leaves CnSeekA as it was.
  QString path = catalogPath, text = q.sql;
  std::shared_ptr<db::Recordset> rs;
  const bool articoli = catalogPath == percorsoArticoli();
  std::shared_ptr<db::Connection> cn = articoli ? f->CnSeekA : nullptr;
  if (ApriDBAdo(nullptr, dc, path, text, cn, rs, q.params) != 0) return false;
  dc->SetRecordset(rs);
  if (articoli) f->CnSeekA = cn;
  return true;
}

// Throws instead of returning null, so callers can dereference the result at once. The pointer is
// borrowed: the data control keeps the recordset, and a new one set there ends its use.
db::Recordset* recordsetDi(DataControl* dc, const char* name, const QString& code) {
  if (!dc) throw MembroMancanteSeekA(QLatin1String(name), code);
  const auto& rs = dc->Recordset();
  if (!rs || !rs->IsOpen()) throw MembroMancanteSeekA(QLatin1String(name), code);
  return rs.get();
}

bool suRiga(const db::Recordset& rs) { return rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof(); }

// The codes whose line is dated by the header: the date codes of the openers.
bool codiceData(const QString& code) { return CodiceSeekATra(code, {"5", "6", "7", "602", "3000", "3001", "4000", "4001"}); }

}  // namespace

// The steps run inside one error section, and s.step names the stage under way for the report.
// Each refusal leaves the lambda with -1 and meets the single Unload at the end, so no step cleans
// up by itself.
int PreparaSeekA(frmSeekA* f, QWidget* callerWindow, const QString& code, const QString& vrfCode,
                 const CondizioneSql& filter, const CondizioneSql& altFilter) {
  ErrSection s(QStringLiteral("Sect. SeekA() - Starting process ..."));
  const int r = s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    // Loading comes first because it sets the general state of the controls; the code-dependent
    // hiding and captions below are laid over it.
    if (f->Form_Load() != 0) return -1;
    // A cross-cast from the widget to the caller interface: it gives null when the window does not
    // implement ChiamanteSeekA, and also for a null window.
    auto* caller = dynamic_cast<ChiamanteSeekA*>(callerWindow);
    if (!caller) throw MembroMancanteSeekA(QStringLiteral("ChiamanteSeekA"), code);
    const QString c = code.trimmed();
    const bool pick = SoloSceltaSeekA(c);
    f->setWindowTitle(DizionMsg(1393));
    f->vrf->SetText(vrfCode);
    f->vrf4->SetText(QStringLiteral("D"));
    db::Recordset* head = nullptr;
    // The header is looked up at its first use and then remembered. A caller without an open
    // DatMov is therefore refused only when its code really reads the header, which a pure picker
    // may never do.
    const auto testata = [&]() -> db::Recordset& {
      if (!head) head = recordsetDi(caller->DatMov(), "DatMov", c);
      return *head;
    };
    if (c == QLatin1String("4000") && suRiga(testata()) && Vero(testata().Value(QStringLiteral("INSVALART"))))
      f->vrf->SetText(QStringLiteral("40000"));

    QString suffix;
    if (!pick) {
      // Code 3004 skips the check of the rows but still reads the header below. For the others a
      // pending edit in the caller's grid is verified before its cursor may move, and a cursor off
      // the rows goes to the last one.
      if (c != QLatin1String("3004")) {
        if (VerifGridEdt(caller->DatMovv(), caller->GridMovv()) != 0) return -1;
        db::Recordset& rows = *recordsetDi(caller->DatMovv(), "DatMovv", c);
        if (rows.RecordCount() > 0 && (rows.Eof() || rows.Bof())) rows.MoveLast();
      }
      db::Recordset& h = testata();
      if (suRiga(h)) {
        const QVariant dep = h.Value(QStringLiteral("DEPOSITO"));
        // The suffix is the warehouse number plus one: DEPOSITO 2 gives "3". Null, zero or a
        // negative number leaves it empty, as does a header with no current row.
        if (!dep.isNull() && dep.toInt() > 0) suffix = QString::number(dep.toInt() + 1);
      }
    }
    f->vrf8->SetText(suffix);

    s.step(QStringLiteral("Sect. SeekA() - Opening database(s) ..."));
    const ContestoDitta ditta = ContestoDaGlobali();
    // Done before the list is opened: column 5 loses its field as well as its visibility, so it is
    // no longer bound to the data that arrives.
    if (CnfLimitMg) {
      f->GridSeekA->Column(5).DataField.clear();
      f->GridSeekA->Column(5).Visible = false;
      f->GridSeekA->ReBind();
    }
    if (!apri(f, f->DatSeekA, ElencoInizialeSeekA(ditta, suffix, filter, altFilter))) return -1;
    if (!apri(f, f->DatSeekA1, ElencoVuotoSeekA(VuotoSeekA::Strati, suffix))) return -1;
    if (!apri(f, f->DatSeekA0, ElencoVuotoSeekA(VuotoSeekA::DettagliStrati))) return -1;
    if (!apri(f, f->DatSeekAL, ElencoVuotoSeekA(VuotoSeekA::ScontiGruppo))) return -1;
    if (CnfFindA == 4) {
      if (!apri(f, f->DatSeekVV, ElencoVuotoSeekA(VuotoSeekA::Varianti))) return -1;
    }

    s.step(QStringLiteral("Sect. SeekA() - Opening other database(s) ..."));
    if (CodiceSeekATra(c, {"2", "5", "6", "8", "10", "12", "13", "14", "15", "16", "33", "36", "37", "38", "55", "56", "602",
                           "3000", "3001", "3004"})) {
      bool ristretto = false;
      // The caller's condition narrows the alternative codes only for a cause of type P or S, or
      // of type X with side C. Codes 55 and 56 are left out even when they bring a condition, and
      // so is a header without a current row.
      if (!altFilter.vuota() && c != QLatin1String("55") && c != QLatin1String("56") && suRiga(testata())) {
        const LatoRiga lato(testata().Value(QStringLiteral("TIPO_CAUS")), testata().Value(QStringLiteral("CLFR_CAUS")));
        ristretto = lato.tipo == QLatin1String("P") || lato.tipo == QLatin1String("S") ||
                    (lato.tipo == QLatin1String("X") && lato.clfr == QLatin1String("C"));
      }
      // Without the caller's condition the alternative codes are read by the searches.
      if (!apri(f, f->DatSeekCodA, ristretto ? CodiciAlternativiSeekA(altFilter) : ElencoVuotoSeekA(VuotoSeekA::CodiciAlternativi)))
        return -1;
      const auto& alt = f->DatSeekCodA->Recordset();
      // When the narrowed search finds something, the article list opened above is queried again
      // for the NUMERO of the first alternative code. With no match the first list stays.
      if (ristretto && alt->RecordCount() > 0) {
        alt->MoveFirst();
        const CondizioneSql q = ElencoNumeroSeekA(ditta, suffix, alt->Value(QStringLiteral("NUMERO")), true);
        QString sql = q.sql, none;
        if (QueryDB2(f->DatSeekA, QString(), sql, none, q.params) != 0) return -1;
      }
      if (!apri(f, f->DatListP, ElencoVuotoSeekA(VuotoSeekA::Listini))) return -1;
    }
    // Code 7 is not among the codes of the block above, so DatListP is opened once at most. It
    // lies in another catalog here, which is why the path is passed and CnSeekA is not used.
    if (c == QLatin1String("7") && CnfTracOrd)
      if (!apri(f, f->DatListP, ElencoVuotoSeekA(VuotoSeekA::OrdiniClienti), Catalogo::Moviment().percorso())) return -1;
    if (!apri(f, f->DatCodQta, ElencoVuotoSeekA(VuotoSeekA::CodiciQuantita))) return -1;

    s.step(QStringLiteral("Sect. SeekA() - Parameters definition ..."));
    if (CodiceSeekATra(c, {"5", "36", "37", "4000"})) f->Strumento(QStringLiteral("Import"))->SetEnabled(true);
    if (CodiceSeekATra(c, {"7", "11", "4000"})) f->MaskEdBox11->hide();
    if (c == QLatin1String("7") && CnfTracOrd) {
      f->LabelORD->show();
      f->MaskEdBoxOrd->show();
    }
    if (codiceData(c)) {
      f->LabelDT->show();
      f->MaskEdBoxDT->show();
      // Codes 5 and 602 take the header's DATA, the other dated codes its DATACONS. Without a
      // current header row, or with a blank date, the box is shown empty.
      const QString field = CodiceSeekATra(c, {"5", "602"}) ? QStringLiteral("DATA") : QStringLiteral("DATACONS");
      const QString d = suRiga(testata()) ? Testo(testata().Value(field)).trimmed() : QString();
      f->MaskEdBoxDT->SetText(d.isEmpty() ? QString() : Format(d, QStringLiteral("0#-##-##")));
    }
    if (c == QLatin1String("60")) {
      // The compact layout of the counter sale.
      f->MaskEdBox10->hide();
      f->MaskEdBox11->hide();
      f->MaskEdBox16->hide();
      f->Strumento(QStringLiteral("Conto Lav."))->SetVisible(false);
      f->Strumento(QStringLiteral("Lingua"))->SetVisible(false);
      QFont h = f->GridSeekA->horizontalHeader()->font();
      h.setPointSize(10);
      f->GridSeekA->horizontalHeader()->setFont(h);
      QFont cell = f->GridSeekA->font();
      cell.setPointSize(12);
      f->GridSeekA->setFont(cell);
      f->GridSeekA->Column(0).Width = 2300;
      f->GridSeekA->Column(1).Width = 5860;
      f->GridSeekA->ReBind();
    }

    s.step(QStringLiteral("Sect. SeekA() - Form variables ..."));
    if (!pick) {
      bool flag = true;
      // Code 403 fixes the flag at true and 3004 asks the caller; the others read RICARSCON from
      // the header, where a missing current row counts as false. Pickers skip the block and keep
      // the value the dialog already has.
      if (c == QLatin1String("403"))
        flag = true;
      else if (c == QLatin1String("3004"))
        flag = caller->RicarScon();
      else
        flag = suRiga(testata()) && Vero(testata().Value(QStringLiteral("RICARSCON")));
      f->RicarScon = flag;
      f->Label2->setText(DizionMsg(flag ? 1114 : 1116));
      f->Label3->setText(DizionMsg(flag ? 1115 : 1117));
      if (!flag && NoPrezAcq) {
        f->MaskEdBox2->hide();
        f->HScroll1->hide();
      }
      // The second and third discount with their labels are hidden when the flag is false, and
      // also when CnfNoSconti is set whatever the flag says.
      if (!flag || CnfNoSconti) {
        for (QWidget* w : std::initializer_list<QWidget*>{f->Label8, f->MaskEdBox9, f->Label12, f->MaskEdBox12}) w->hide();
      }
    }

    s.step(QStringLiteral("Sect. SeekA() - Form opening ..."));
    CollForm.Add(f, QStringLiteral("Cento"));
    // A picker takes no quantity, so OK is enabled from the start. Form_Activate reads that state
    // and returns early when Cmd1 is enabled.
    if (pick) {
      f->MaskEdBox1->setEnabled(false);
      f->Cmd1->setEnabled(true);
    }
    // suRiga must stand before the two header reads, since they need a current row. The party code
    // goes into vrf7 even when NoPrezVen is set; only the enabling of the last-prices tool depends
    // on that.
    if (CodiceSeekATra(c, {"5", "6", "10", "12", "13", "33", "38", "602", "3000", "3001", "3004"}) && suRiga(testata()) &&
        Vero(testata().Value(QStringLiteral("ULTVEND"))) && Numero(testata().Value(QStringLiteral("CODICE_CF"))) != 0) {
      f->vrf7->SetText(QString::number(qlonglong(Numero(testata().Value(QStringLiteral("CODICE_CF"))))));
      if (!NoPrezVen) f->AbilitaUltimiPrezzi(true);
    }
    // Command1 stays only when CnfVarSet is 1 and the code is not 60; one condition failing is
    // enough to hide it.
    if (!(CnfVarSet == 1 && c != QLatin1String("60"))) f->Command1->hide();
    f->MaskEdBox11->setToolTip(DizionMsg(CnfFindA == 4 ? 833 : 832));
    f->AggiornaStrumenti();
    return 0;
  });
  // Outside the error section, so every non-zero result passes here. Unload schedules the deletion
  // of the dialog: after a failure the caller must not go on using f.
  if (r != 0 && f) f->Unload();
  return r;
}

void EseguiSeekA(frmSeekA* f, QWidget* callerWindow, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
                 const CondizioneSql& altFilter) {
  SeekA(f, callerWindow, code, vrfCode, filter, altFilter);
}

// ---- The window as the article pickers see it ------------------------------------------

int frmSeekA::PreparaSeekA(QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
                           const CondizioneSql& altFilter) {
  // The leading :: is needed: inside the class the plain name finds this member and hides the free
  // function.
  return ::PreparaSeekA(this, caller, code, vrfCode, filter, altFilter);
}

// Mode 0 of ApriSeekA leaves the quantity box and OK alone, so both are set here after it
// succeeds. ApriSeekA does not unload on failure either; that is done here before -1 is returned.
int frmSeekA::PreparaScelta(const QString& code, const QString& suffix, const QString& sql) {
  setWindowTitle(DizionMsg(1393));
  vrf->SetText(code);
  const int r = ApriSeekA(this, suffix, sql, 0);
  if (r != 0) {
    Unload();
    return -1;
  }
  RicarScon = true;
  MaskEdBox1->setEnabled(false);
  Cmd1->setEnabled(true);
  return 0;
}

// Unlike the preparation, this runs after the work is done and stays silent: a caller without the
// interface, without rows or with a closed recordset is simply left as it is.
void frmSeekA::UltimaRigaChiamante(QWidget* callerWindow, const QString& code) {
  const QString c = code.trimmed();
  if (SoloSceltaSeekA(c) || c == QLatin1String("3004")) return;
  auto* caller = dynamic_cast<ChiamanteSeekA*>(callerWindow);
  DataControl* rows = caller ? caller->DatMovv() : nullptr;
  if (rows && rows->Recordset() && rows->Recordset()->IsOpen() && rows->Recordset()->RecordCount() > 0)
    rows->Recordset()->MoveLast();
}

void frmSeekA::MostraVarianti() { Command2->show(); }

QString frmSeekA::CodiceChiamante() const { return vrf->Text(); }

// Looks the box up by its object name among all descendants; null when no MaskEdBox has that name,
// so the result must be tested.
MaskEdBox* frmSeekA::Campo(const QString& name) { return findChild<MaskEdBox*>(name); }

TextBox* frmSeekA::Casella(const QString& name) { return findChild<TextBox*>(name); }

int ApriSeekA(frmSeekA* f, const QString& suffix, const QString& sql, int mode) {
  ErrSection s(QStringLiteral("Sect. ApriSeekA()"));
  return s.run([&] {
    if (f->Form_Load() != 0) return -1;
    if (mode < 0) f->Tag = QStringLiteral("0");
    // Each control in turn: a failure stops before the later ones.
    if (!apri(f, f->DatSeekA, ElencoSceltaSeekA(ContestoDaGlobali(), sql, mode))) return -1;
    // The mode picks the controls to open. Mode 2 opens all five; mode 3 skips only DatSeekA0;
    // mode -1 opens just the article list and DatCodQta; mode -3 adds the layers to those two.
    if (mode != -1 && !apri(f, f->DatSeekA1, ElencoVuotoSeekA(VuotoSeekA::Strati, suffix))) return -1;
    if (mode >= 0 && mode <= 2 && !apri(f, f->DatSeekA0, ElencoVuotoSeekA(VuotoSeekA::DettagliStrati))) return -1;
    if ((mode == 2 || mode == -22 || mode == 3) && !apri(f, f->DatSeekVV, ElencoVuotoSeekA(VuotoSeekA::Varianti))) return -1;
    if (!apri(f, f->DatCodQta, ElencoVuotoSeekA(VuotoSeekA::CodiciQuantita))) return -1;
    f->vrf8->SetText(suffix);
    if (mode < 0 || mode > 2) {
      // A picker keeps the order, the moves and "Uscita" (tool 8).
      for (Tool* t : f->ActiveBar21->Bands(QStringLiteral("Principale"))->tools())
        if (t->Id() >= 4 && t->Id() <= 19 && t->Id() != 8) t->SetVisible(false);
      // The bar is laid out again once, after the whole loop, so that the hidden tools leave no
      // gaps.
      f->ActiveBar21->RecalcLayout();
      f->HScroll1->hide();
      f->Command1->hide();
      f->Command13->hide();
      // Modes -22 and 3 work with variants and keep the quantity box as it is; the remaining
      // pickers can be confirmed at once.
      if (mode != -22 && mode != 3) {
        f->MaskEdBox1->setEnabled(false);
        f->Cmd1->setEnabled(true);
      }
    }
    return 0;
  });
}
