// The behaviour of the production sheets' window: the list and its searches, the tabs
// and the lock of the shown sheet, the tools, printing, the keys and the end of the
// window.
#include "engineering/windows/frmProdArt/frmProdArt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "engineering/windows/MdFinestreIng.h"
#include "engineering/windows/frmProdArt/VisAnalisiSdPrd.h"
#include "engineering/windows/frmProdArt/frmSeekProdArt.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// The key under which VisAnalisiSdPrd files this window in CollForm; the two must stay the same,
// or unload leaves the entry behind.
const QString kChiave = QStringLiteral("Duemilaventi");
// The tools whose windows are not built yet: never enabled.
bool nonDisponibile(int id) { return id == 10; }
}  // namespace

// The window frees itself when closed, so code that holds it across events needs a QPointer.
// form() comes before the rest because the other steps use the widgets it creates.
frmProdArt::frmProdArt(QWidget* parent) : ElencoScheda(parent), scheda_(nullptr) {
  setAttribute(Qt::WA_DeleteOnClose);
  form();
  // With several workstations a sheet shows read only until a double click takes it.
  scheda_.SolaLettura([] { return CnfNnTerm != 1; });
  wire();
  Strumento(10)->SetEnabled(false);
  // Tools 7, 8 and 11 show only for the list of every article.
  for (int id : {7, 8, 11}) Strumento(id)->SetVisible(false);
  Strumenti(false);
  OnOff(false);
}

// Covers a window destroyed without having been closed; after a close, unload has already run and
// returns at once.
frmProdArt::~frmProdArt() { unload(); }

Tool* frmProdArt::Strumento(int id) const { return ActiveBarPrc->ToolById(id); }

// ---- The list ------------------------------------------------------------------------------

void frmProdArt::ApriElenco(const ElencoSP& e, const QVariant& chiave) {
  const CondizioneSql q = QueryElencoSP(e);
  QString sql = q.sql, none;
  // A query that fails leaves ElencoCorrente as it was, so it still describes the list whose rows
  // are shown.
  if (QueryDB2(DatMovCtl, QString(), sql, none, q.params) != 0) return;
  ElencoCorrente = e;
  if (!chiave.isNull() && DatMovCtl->Recordset()) VaiA(*DatMovCtl->Recordset(), QStringLiteral("NUMERO_DOC"), chiave);
}

// Searches the list by one box. It does nothing outside the list tab or while a sheet is open or
// locked, since a new query would move the row from under that sheet.
void frmProdArt::ElabMaskRic(MaskEdBox* box, CampoRicercaSP campo) {
  if (SSTab1->currentIndex() != 0 || LockFlag() || SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. ElabMaskRic()"));
  s.run([&] {
    // Starts from the basic list and not from the current one, so a search replaces the one before
    // it instead of narrowing it.
    ElencoSP e = SqlFAD0;
    e.filtro = RicercaSP(campo, box->ClipText());
    // The quick form is for the whole unfiltered list: a filter, or a window opened for one
    // article, turns it off. An emptied box gives an empty filter and so brings it back.
    e.rapido = e.filtro.vuota() && CnfAccesso && RifArt == 0;
    Check9->SetValue(e.filtro.vuota() ? 0 : 1);
    ApriElenco(e);
    return 0;
  });
}

void frmProdArt::Ricerca() {
  // Tool 7 is visible only in the list of all articles, so a window opened for one article has no
  // search dialog.
  if (SchedaAperta() || !Strumento(7)->Visible()) return;
  QPointer<frmSeekProdArt> d = new frmSeekProdArt(this);
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    const QString key = QStringLiteral("Duemilatrent");
    if (CollForm.Contains(key)) CollForm.Remove(key);
    CollForm.Add(d, key);
    d->Tag = QStringLiteral("Condizioni");
    d->setWindowTitle(DizionMsg(1220));
    TraduciSchedeProd(d);
    const CondizioneSql m = MaterialiSP(false);
    // On failure the dialog is not shown, but the block after the section still disposes of it.
    if (!ApriLista(d->DatMat, Catalogo::Varie().percorso(), m.sql)) return -1;
    SetMousePointer(vbDefault);
    ShowModal(d);
    // The dialog may have been destroyed while it was open, hence the test of d first. If it was
    // not confirmed, the list stays as it is.
    if (d && d->Confermato(QStringLiteral("Condizioni"))) {
      ElencoSP e = SqlFAD0;
      e.filtro = d->Condizione();
      e.rapido = e.filtro.vuota() && CnfAccesso && RifArt == 0;
      Check9->SetValue(e.filtro.vuota() ? 0 : 1);
      ApriElenco(e);
    }
    return 0;
  });
  // Outside the section, so the dialog is freed after a confirmation, a cancel or an error alike.
  if (d) {
    d->Unload();
    delete d.data();
  }
  setFocus();
}

// ---- The tools -------------------------------------------------------------------------------

void frmProdArt::ToolClick(Tool* tool) {
  if (!tool->Enabled()) return;
  const QString& n = tool->Name();
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    if (n == QLatin1String("Neww")) {
      NuovaSP();
    } else if (n == QLatin1String("Cancc")) {
      CancSP();
    } else if (n == QLatin1String("Duplica")) {
      // Disabled during the run so that a second click cannot start another copy. If the copy is
      // now open as a sheet, the tool stays disabled, as Strumenti wants it while a sheet is
      // shown.
      tool->SetEnabled(false);
      Esegue();
      if (!SchedaAperta()) tool->SetEnabled(true);
    } else if (n == QLatin1String("Calcola") || n == QLatin1String("RicScon") || n == QLatin1String("Special Prices")) {
      // These runs ask their questions between sheets: the sheet tab stays shut with the
      // tool meanwhile, so no sheet is opened, and locked, under a run writing the list.
      tool->SetEnabled(false);
      SSTab1->SetTabEnabled(1, false);
      // Opens the tab again from a destructor, so that leaving the block early does not leave it
      // shut.
      struct Riapri {
        TabControl* t;
        ~Riapri() { t->SetTabEnabled(1, true); }
      } riapri{SSTab1};
      if (n == QLatin1String("Calcola"))
        CalcolaSP();
      else if (n == QLatin1String("RicScon"))
        CalcRicSco();
      else
        ElabSpecialPrices();
      // The state of the tools is worked out afresh rather than just enabling this one, because
      // the run may have ended in a different situation from the one it started in.
      Strumenti(SchedaAperta());
    } else if (n == QLatin1String("CalcolaTot")) {
      tool->SetChecked(!tool->Checked());
    } else if (n == QLatin1String("Ricerca")) {
      Ricerca();
    } else if (n == QLatin1String("WC")) {
      tool->SetEnabled(false);
      ElabCentriSP();
      Strumenti(SchedaAperta());
    } else if (n == QLatin1String("Stampa")) {
      // On the list tab the list's report is printed; on the sheet tab, the window.
      if (SSTab1->currentIndex() == 0)
        StampaSP();
      else
        StampaFinestra(118);
    } else if (n == QLatin1String("Uscita")) {
      Esci();
    }
    return 0;
  });
}

// Sets the tools for the list (false) or an open sheet (true). Tool 9 depends on RifArt too: in an
// article's list it is off, and it comes on with a sheet if the article card was being edited. In
// the list of all articles it is on, and opening a sheet leaves it as it is.
void frmProdArt::Strumenti(bool scheda) {
  for (int id : {0, 1, 4, 5, 6, 7, 8, 11}) Strumento(id)->SetEnabled(!scheda);
  if (!scheda) {
    if (RifArt > 0) {
      Strumento(6)->SetEnabled(false);
      Strumento(9)->SetEnabled(false);
    } else {
      Strumento(9)->SetEnabled(true);
    }
  } else if (RifArt > 0 && OnOffMain) {
    Strumento(6)->SetEnabled(true);
    Strumento(9)->SetEnabled(true);
  }
  // Last, so that it overrides whatever the branches above have enabled.
  for (int id = 0; id <= 11; ++id)
    if (nonDisponibile(id)) Strumento(id)->SetEnabled(false);
}

int frmProdArt::NuovaSP() {
  // The tool is tested here too, since its being hidden is what marks a window that may not create
  // sheets.
  if (!Strumento(0)->Visible() || !Strumento(0)->Enabled() || SchedaAperta()) return -1;
  NuovaSchedaSP n;
  n.articolo = RifArt;
  n.codice = CodiceArt;
  n.descrizione = DescrArt;
  // The article card's code and description as they stand.
  if (auto* art = qobject_cast<frmPrdArt*>(CollForm.Find(QStringLiteral("Uno")))) {
    // An open article card wins over the values passed at opening, which may be older than what
    // its boxes now hold.
    if (art->MaskEdBox36) n.codice = art->MaskEdBox36->text().trimmed();
    if (art->MaskEdBox38) n.descrizione = art->MaskEdBox38->text().trimmed();
  }
  n.operatore = NomUtente.trimmed();
  n.dataLav = DataLav;
  ErrSection s(QStringLiteral("Sect. NuovaSP()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const qlonglong key = NuovaSchedaProd(*Catalogo::Produz().connessione(), n);
    // The lock object learns the key before the sheet is opened; CancellaNuovo goes through the
    // same object to delete a new sheet that is given up.
    scheda_.NuovaRiga(key);
    ApriElenco(ElencoCorrente, key);
    // ApriElenco returns nothing, so this is where a failed query is noticed. The row must also be
    // in the current list, or the result is -1.
    if (!DatMovCtl->Recordset() || !VaiA(*DatMovCtl->Recordset(), QStringLiteral("NUMERO_DOC"), key)) return -1;
    return ApriSchedaNuova() ? 0 : -1;
  });
  if (r == 0) Command2->setFocus();
  return r;
}

bool frmProdArt::CancellaNuovo() {
  // Only the sheet "Nuovo" made: a copy "Duplica" made was asked for.
  return scheda_.CancellaNuova([](const QVariant& n) {
    CancellaSchedaProd(*Catalogo::Produz().connessione(), n.toLongLong());
    return 0;
  });
}

// Copies the chosen sheet and opens the copy. There are two sections, one for the copying and one
// for the list, so an error is reported under the step it belongs to. A failure in the second
// returns -1 although the copy is already stored.
int frmProdArt::Esegue() {
  if (SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  const qlonglong n = SchedaCorrente();
  // Read now, because the list is reopened below and its current row changes.
  const qlonglong articolo = DatMovCtl->Recordset()->Value(QStringLiteral("NUMERO")).toLongLong();
  if (MsgBox(DizionMsg(989) + QStringLiteral(" (") + DizionMsg(1147) + QLatin1Char(' ') + QString::number(n) + QLatin1Char(')'),
             vbYesNo | vbQuestion, kMorvo) != vbYes)
    return -1;
  ErrSection s(QStringLiteral("Sect. Esegue() - [Production Sheet (HEAD) ...]"));
  qlonglong copia = 0;
  if (s.run([&] {
        PointerGuard hourglass(PointerGuard::Hourglass);
        copia = DuplicaSchedaProd(*Catalogo::Produz().connessione(), n, NomUtente, DataLav);
        return 0;
      }) != 0)
    return -1;
  s.step(QStringLiteral("Sect. Esegue() - [Queries processing ...]"));
  return s.run([&] {
    // The list is rebuilt from the basic one for the article of the source, so an earlier search
    // cannot hide the copy. Copying a sheet of article 40 from the full list leaves the sheets of
    // article 40 on screen.
    ElencoSP e = SqlFAD0;
    e.articolo = articolo;
    e.perNumero = true;
    e.rapido = false;
    ApriElenco(e, copia);
    if (!DatMovCtl->Recordset() || !VaiA(*DatMovCtl->Recordset(), QStringLiteral("NUMERO_DOC"), copia)) return -1;
    return ApriSchedaNuova() ? 0 : -1;
  });
}

int frmProdArt::CancSP() {
  if (SchedaAperta() || !Strumento(1)->Enabled()) return -1;
  if (!RigaScelta()) return -1;
  // The number is taken before the question and the deletion; it is needed again to return to the
  // sheet if the deletion fails.
  const qlonglong n = SchedaCorrente();
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // The list takes no input while its row is being deleted. It is enabled again outside the
  // section, so an error does not leave it shut.
  GridSdPrd->setEnabled(false);
  ErrSection s(QStringLiteral("Sect. CancSP()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CancellaSchedaProd(*Catalogo::Produz().connessione(), n);
    return 0;
  });
  GridSdPrd->setEnabled(true);
  // A section of its own, so the list is refreshed even when the deletion failed. The value
  // returned is still that of the deletion.
  ErrSection s2(QStringLiteral("Sect. CancSP()"));
  s2.run([&] {
    DatMovCtl->Refresh();
    const auto& rs = DatMovCtl->Recordset();
    if (!rs || rs->RecordCount() == 0) return 0;
    // Deleted: the list's last row; kept: the sheet again.
    if (r != 0)
      VaiA(*rs, QStringLiteral("NUMERO_DOC"), n);
    else if (!CnfFastExe)
      rs->MoveLast();
    return 0;
  });
  return r;
}

void frmProdArt::StampaSP() {
  const auto& list = DatMovCtl->Recordset();
  if (!list || !list->IsOpen()) return;
  ErrSection s(QStringLiteral("Sect. StampaSP()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (list->RecordCount() > 0) list->MoveFirst();
    // The report gets its own recordset from the query of the list on screen, search included,
    // with OPERATORE added. Reading it does not move the list.
    const CondizioneSql q = QueryElencoSP(ElencoCorrente, QStringLiteral(", OPERATORE"));
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams(q.sql, q.params, Catalogo::Produz().info());
    SvuotaRichiesta();
    int mode = 99;
    QString selection;
    StampRpt(0, mode, 0, PathStampe + QStringLiteral("SchedeProd.rpt"), FonteStampa::Da(rows), StmpTab, StmpFrm, selection, StmpOrd,
             StmpPar);
    return 0;
  });
}

// ---- The sheet tab and its lock --------------------------------------------------------------

qlonglong frmProdArt::SchedaCorrente() const {
  const QVariant k = ChiaveCorrente(DatMovCtl, QStringLiteral("NUMERO_DOC"));
  // 0 means there is no current row, so a sheet number of 0 cannot be told from none.
  return k.isNull() ? 0 : k.toLongLong();
}

// An open sheet is not enough: without its lock it is shown read only, and editabile_ is then
// false. OnOff is where that flag is set.
bool frmProdArt::Modificabile() const { return SchedaAperta() && editabile_; }

void frmProdArt::SchedaMostrata(bool nuovo) {
  // A new sheet is marked by the dots after the caption; OnOff looks for them and leaves such a
  // caption alone.
  if (!TxtScheda.isEmpty())
    SSTab1->SetTabCaption(1, nuovo ? TxtScheda + QStringLiteral("...") : (LockFlag() ? TxtScheda : TxtSchedaDC));
  OnOff(nuovo || LockFlag());
}

bool frmProdArt::ChiudiScheda() {
  if (!SchedaAperta()) return true;
  // The field being edited, or the one just left whose check has not run yet, is checked
  // first: a value it refuses keeps the sheet.
  if (Modificabile()) {
    QWidget* f = lasciato_ ? lasciato_.data() : focusWidget();
    if (f && isAncestorOf(f) && dynamic_cast<BoundControl*>(f) && !Lascia(f)) return false;
  }
  // What the sheet shows is brought up to date before it goes.
  if (Modificabile() && Marcata()) CalcoloCompleto();
  // After the calculation, so that the line is saved with the new figures. A line that cannot be
  // saved keeps the sheet open.
  if (Modificabile() && VerifGridEdt(DatMovv, GridSdPrdd) != 0) return false;
  return ElencoScheda::ChiudiScheda();
}

void frmProdArt::SchedaLasciata() {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    if (!TxtScheda.isEmpty()) SSTab1->SetTabCaption(1, TxtScheda);
    // A query without rows empties the grid, so the lines of the sheet just left do not stay
    // behind on the tab.
    const CondizioneSql q = NessunaRigaSP();
    QString sql = q.sql, none;
    QueryDB2(DatMovv, QString(), sql, none, q.params);
    return 0;
  });
  Marca(false);
  OnOff(false);
  Label30->clear();
  Label31->clear();
}

// Shows the open sheet for editing or read only: takes the lock if needed, then sets the caption,
// the names, the lines and at last the fields. Called with false and no sheet, it just disables
// the fields.
void frmProdArt::OnOff(bool editable) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  if (editable && SchedaAperta() && !LockFlag()) {
    // Several workstations: the sheet is taken now, read again under its lock.
    if (scheda_.Blocca() != 0) return;
  }
  // Reached only if the lock was already held, was just taken or is not wanted. When Blocca fails
  // the method has returned, and the sheet stays as it was.
  editabile_ = editable && SchedaAperta();
  if (SchedaAperta() && !TxtScheda.isEmpty()) {
    const QString now = SSTab1->TabCaption(1);
    if (now != TxtScheda + QStringLiteral("...")) SSTab1->SetTabCaption(1, editabile_ ? TxtScheda : TxtSchedaDC);
  }
  if (SchedaAperta()) {
    mostraNomi();
    ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
    s.run([&] {
      // The lines are read by the key that the lock object holds, not by the current row of the
      // list.
      const CondizioneSql q = RigheSchedaProd(scheda_.Chiave().toLongLong());
      QString sql = q.sql, none;
      return QueryDB2(DatMovv, QString(), sql, none, q.params);
    });
  }
  abilitaCampi(editabile_);
}

void frmProdArt::mostraNomi() {
  ErrSection s(QStringLiteral("Sect. OnOff1()"));
  s.run([&] {
    const auto& rs = DatMovCtl->Recordset();
    if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return 0;
    QVariant art;
    // In a window opened for one article the sheets share its description, so the one passed at
    // opening serves. Otherwise it is looked up for the article of this sheet.
    if (RifArt == 0)
      art = DescrizioneArticoloSP(*Catalogo::Articoli().connessione(), rs->Value(QStringLiteral("NUMERO")).toLongLong());
    else
      art = DescrArt;
    Label30->setText(art.toString().trimmed());
    const QVariant cf = rs->Value(QStringLiteral("CODICE_CF"));
    // Keeps the customer code to which the name now in Label31 belongs.
    clienteMostrato_ = cf;
    Label31->setText(NomeClienteSP(*Catalogo::Clienti().connessione(), cf.toLongLong()).toString().trimmed());
    // The material of the sheet, chosen in its list.
    const QVariant mat = rs->Value(QStringLiteral("CODICE_MAT"));
    // Null or 0 means that no material was chosen, and no message appears. A code that is not in
    // the combo's list is reported, and the combo keeps its position.
    if (!mat.isNull() && mat.toLongLong() > 0) {
      int found = -1;
      for (int i = 0; i < DBCombo2->count(); ++i)
        if (StessoValore(DBCombo2->ItemValue(i), mat)) found = i;
      if (found < 0)
        MsgBox(DizionMsg(92), vbInformation, kMorvo);
      else
        DBCombo2->MoveRowSourceTo(found);
    }
    return 0;
  });
}

// Enables the fields in three groups: those that follow the sheet, those that stay disabled, and
// those that also need a check box or an article. Run it after editabile_ has been settled, as
// OnOff does.
void frmProdArt::abilitaCampi(bool editable) {
  for (QWidget* w : {static_cast<QWidget*>(MaskEdBox6), static_cast<QWidget*>(Text3), static_cast<QWidget*>(Command1),
                     static_cast<QWidget*>(Command2), static_cast<QWidget*>(MaskEdBox8), static_cast<QWidget*>(MaskEdBox9),
                     static_cast<QWidget*>(MaskEdBox10), static_cast<QWidget*>(MaskEdBox11), static_cast<QWidget*>(Check2),
                     static_cast<QWidget*>(MaskEdBox12), static_cast<QWidget*>(MaskEdBox13), static_cast<QWidget*>(MaskEdBox14),
                     static_cast<QWidget*>(DBCombo2), static_cast<QWidget*>(MaskEdBox15), static_cast<QWidget*>(MaskEdBox16),
                     static_cast<QWidget*>(MaskEdBox17), static_cast<QWidget*>(Check3), static_cast<QWidget*>(Check4),
                     static_cast<QWidget*>(Check5), static_cast<QWidget*>(Check1), static_cast<QWidget*>(Text7),
                     static_cast<QWidget*>(MaskEdBox19), static_cast<QWidget*>(MaskEdBox20), static_cast<QWidget*>(MaskEdBox22),
                     static_cast<QWidget*>(MaskEdBox23), static_cast<QWidget*>(Check7), static_cast<QWidget*>(Check8)})
    w->setEnabled(editable);
  // Computed, or set by the special prices: never typed.
  for (QWidget* w : {static_cast<QWidget*>(MaskEdBox18), static_cast<QWidget*>(MaskEdBox21), static_cast<QWidget*>(MaskEdBox24),
                     static_cast<QWidget*>(Check6)})
    w->setEnabled(false);
  // Follows its check box as well: on an editable sheet with Check7 off this box stays disabled.
  // The buttons below depend on Check1 in the same way.
  MaskEdBox25->setEnabled(editable && Check7->isChecked());
  Command3->setEnabled(editable && Check1->isChecked());
  Command4->setEnabled(editable && Check1->isChecked());
  Command5->setEnabled(editable && RifArt > 0);
  Command2->setEnabled(editable);
  GridSdPrdd->AllowUpdate = editable;
  for (Tool* t : ActiveBar22->Bands(QStringLiteral("Principale"))->tools()) t->SetEnabled(editable);
}

// ---- Events ------------------------------------------------------------------------------------

void frmProdArt::wire() {
  // textEdited fires for the user's typing and not when code sets the text, so filling a box from
  // the program starts no search.
  connect(MaskEdBox51, &QLineEdit::textEdited, this, [this] {
    // The number searches when it is left; emptied, the whole list comes back.
    if (MaskEdBox51->ClipText().trimmed().isEmpty()) ElabMaskRic(MaskEdBox51, CampoRicercaSP::Numero);
  });
  const struct {
    MaskEdBox* box;
    CampoRicercaSP campo;
  } typed[] = {{MaskEdBox52, CampoRicercaSP::Codice}, {MaskEdBox53, CampoRicercaSP::Descrizione}, {MaskEdBox54, CampoRicercaSP::Cliente}};
  for (const auto& t : typed) {
    // Copied out of the table because the lambda outlives it: the table is gone when wire returns.
    MaskEdBox* box = t.box;
    const CampoRicercaSP campo = t.campo;
    connect(box, &QLineEdit::textEdited, this, [this, box, campo] {
      if (!CnfRicTab) ElabMaskRic(box, campo);
    });
  }
  // The filter sees these boxes lose the focus, which is when the number searches, and the other
  // three as well if CnfRicTab is set.
  for (MaskEdBox* b : {MaskEdBox51, MaskEdBox52, MaskEdBox53, MaskEdBox54}) b->installEventFilter(this);
  connect(ActiveBar22, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (!Modificabile()) return;
    const QString& n = t->Name();
    if (n == QLatin1String("Work Center"))
      NuovoCentroSP();
    else if (n == QLatin1String("Distinta base"))
      ElabFasiDist();
    else if (n == QLatin1String("Delete"))
      CancellaRigaSP();
    else
      Marca();
  });
  connect(ActiveBar22, &ActiveBar::ComboSelChange, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Num. Cent.")) LivelloRiga(t->ListIndex());
  });
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatMovv, reason); });
  connect(DatMovv, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
  connect(DatMat, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
  // The typed cells: unit cost, quantity, set-up and order; the line's total follows.
  GridSdPrdd->BeforeColUpdate = [this](int col, QVariant& v) {
    // Returning false refuses the typed value, true accepts it. While a line is being deleted the
    // value passes unchecked, so that the pending cell does not hold up the deletion; on a
    // read-only sheet it is refused.
    if (cancellandoRiga_ || !Modificabile()) return cancellandoRiga_;
    const auto& rs = DatMovv->Recordset();
    if (!rs || rs->Eof() || rs->Bof()) return false;
    // An emptied cell counts as 0 instead of being refused as no number.
    if (v.toString().trimmed().isEmpty()) v = QStringLiteral("0");
    double d = 0;
    if (!ReadNumber(v.toString(), d)) return false;
    if (col == 9) {
      // The order must be a whole number that fits 32 bits: 2.5 and 3000000000 are refused, 20 is
      // accepted.
      if (d != double(qint64(d)) || d > 2147483647.0 || d < -2147483648.0) return false;
      v = int(d);
    } else {
      v = d;
    }
    Marca();
    if (col >= 4 && col <= 6) {
      // The recordset still holds the old value of the column being typed, so the new one is put
      // in its place before the total is worked out. With 5 typed over a quantity of 3, the total
      // uses 5 with the stored cost and set-up.
      QVariant cu = rs->Value(QStringLiteral("COSTUNIT_CC")), q = rs->Value(QStringLiteral("QUANT_CC")),
               su = rs->Value(QStringLiteral("QUANT_SETUP"));
      (col == 4 ? cu : col == 5 ? q : su) = v;
      rs->SetValue(QStringLiteral("TOTXXX"), TotaleRigaSP(cu, q, su, NumDec).perServer());
    }
    return true;
  };
  // Tries to save the line after each accepted cell, so the total set above is stored along with
  // the value.
  connect(GridSdPrdd, &DataGrid::AfterColUpdate, this, [this](int) { VerifGridEdt(DatMovv, GridSdPrdd); });
  connect(GridSdPrdd, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    if (i.column() == 8 || i.column() == 10) RigaFI(i.column());
  });
  // Two filters, because Qt sends focus events to the grid itself but mouse events to its
  // viewport; eventFilter tests for both.
  GridSdPrdd->installEventFilter(this);
  GridSdPrdd->viewport()->installEventFilter(this);
  // A double click on the tab strip takes a sheet shown read only.
  connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int) {
    // The tab must show a sheet without a lock, with the read-only caption, in a window that may
    // create sheets. OnOff(true) then tries to take the lock.
    if (SchedaAperta() && !LockFlag() && SSTab1->TabCaption(1) == TxtSchedaDC && Strumento(0)->Visible()) OnOff(true);
  });
  connect(DBCombo2, &morvo::DataCombo::Click, this, &frmProdArt::DBCombo2_Click);
  connect(Command1, &QPushButton::clicked, this, &frmProdArt::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmProdArt::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, [this] { ElabCmd34(1); });
  connect(Command4, &QPushButton::clicked, this, [this] { ElabCmd34(2); });
  connect(Command5, &QPushButton::clicked, this, &frmProdArt::ApplicaIncrSP);
  // clicked comes from the user alone; a box set by code, as when another row is shown, does not
  // run these handlers.
  connect(Check1, &QCheckBox::clicked, this, &frmProdArt::Check1_Click);
  connect(Check7, &QCheckBox::clicked, this, &frmProdArt::Check7_Click);
  // Every number box shows its whole content selected when it is entered.
  for (MaskEdBox* b : findChildren<MaskEdBox*>())
    if (b->NumberWidth > 0) b->installEventFilter(this);
}

bool frmProdArt::eventFilter(QObject* o, QEvent* e) {
  // Remembers the field just left on an editable sheet. ChiudiScheda uses it to check that field
  // if the sheet is closed before its own check has run.
  if (e->type() == QEvent::FocusOut && LasciaIlCampo(e) && Modificabile())
    if (auto* w = qobject_cast<QWidget*>(o); w && dynamic_cast<BoundControl*>(w)) lasciato_ = w;
  if (auto* b = qobject_cast<MaskEdBox*>(o)) {
    if (e->type() == QEvent::FocusIn && b->NumberWidth > 0) {
      QPointer<MaskEdBox> p(b);
      // Delayed until the current event is over, because the mouse press that gave the focus would
      // otherwise place the cursor and clear the selection.
      QTimer::singleShot(0, b, [p] {
        if (p) p->selectAll();
      });
    }
    if (e->type() == QEvent::FocusOut && SSTab1->currentIndex() == 0) {
      const QString t = b->ClipText().trimmed();
      // With CnfRicTab the boxes search when they are left, each only while the
      // boxes before it are empty.
      if (b == MaskEdBox51 && !t.isEmpty()) ElabMaskRic(b, CampoRicercaSP::Numero);
      if (CnfRicTab) {
        const bool n = MaskEdBox51->ClipText().trimmed().isEmpty(), c = MaskEdBox52->ClipText().trimmed().isEmpty(),
                   d = MaskEdBox53->ClipText().trimmed().isEmpty();
        // The boxes rank from 51 to 54. If a number and a description are both filled in, leaving
        // the description does not search, so it cannot replace the list found by number.
        if (b == MaskEdBox52 && n) ElabMaskRic(b, CampoRicercaSP::Codice);
        if (b == MaskEdBox53 && n && c) ElabMaskRic(b, CampoRicercaSP::Descrizione);
        if (b == MaskEdBox54 && n && c && d) ElabMaskRic(b, CampoRicercaSP::Cliente);
      }
    }
  }
  // The line is saved when the focus leaves the grid, not when it goes to the grid's own editor.
  if (o == GridSdPrdd && e->type() == QEvent::FocusOut) {
    // Opening a cell's editor also takes the focus from the grid. The editor is a child of the
    // grid, so that case is told apart here and the line is not saved in mid-edit.
    QWidget* now = QApplication::focusWidget();
    if (!now || !GridSdPrdd->isAncestorOf(now)) VerifGridEdt(DatMovv, GridSdPrdd);
  }
  if (o == GridSdPrdd->viewport() && ClicMaiuscolo(e, DatMovv)) return true;
  return ElencoScheda::eventFilter(o, e);
}

void frmProdArt::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  if (k == Qt::Key_F2) {
    // F2 recalculates only a sheet that can be edited and is marked as changed; in other cases the
    // key does nothing.
    if (SchedaAperta() && Modificabile() && Marcata()) CalcoloCompleto();
    return;
  }
  // The other function keys end here, so the base class does not see them.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return;
  if (k == Qt::Key_Escape) {
    // A line cell being edited takes Esc itself; a disabled grid or tab keeps the sheet.
    if (SSTab1->currentIndex() == 1 && (!GridSdPrdd->isEnabled() || !SSTab1->isEnabled())) return;
    // Moving the focus to the tool bar makes the field being edited lose it, and DoEvents lets the
    // events that follow run. The base class then handles Esc with that field already left.
    ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this)->setFocus();
    DoEvents();
  }
  ElencoScheda::keyPressEvent(e);
}

void frmProdArt::Esci() {
  SetMousePointer(vbDefault);
  close();
}

void frmProdArt::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    // skip is 1 while a sheet is open or locked, which tells AdoFormAct that the list is in use by
    // it.
    int mode = 10, skip = (LockFlag() || SchedaAperta()) ? 1 : 0;
    AdoFormAct(mode, DatMovCtl, skip);
    return 0;
  });
}

void frmProdArt::closeEvent(QCloseEvent* e) {
  // The sheet is left first; what it could not save keeps the window open.
  ElencoScheda::closeEvent(e);
  // A refused close leaves the window alive, so its lock and its entry in CollForm must stay.
  if (e->isAccepted()) unload();
}

void frmProdArt::unload() {
  // Both closeEvent and the destructor come here; the flag makes the second call do nothing, so
  // the menu command is not enabled twice.
  if (unloaded_) return;
  unloaded_ = true;
  SetMousePointer(vbDefault);
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    RiabilitaStrumenti(MainWin ? MainWin : Zero(), {{"Analisi", "Schede Produzione"}});
    // A window opened later may have taken over the key, and its entry must not be removed by this
    // one.
    if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
    // Gives up the lock on the sheet, so that closing the window does not leave it held.
    scheda_.Rilascia();
    return 0;
  });
}
