/*
 * Opens the production sheets' window on the sheets of one article or of all, and hangs that
 * opener on two commands. Both callbacks create a new window and pass it to VisAnalisiSdPrd, which
 * translates it, dresses its tools and grids, builds the list's query from the grid's columns,
 * opens the data controls and shows it. The order matters: the query needs the finished columns,
 * and the tools need the article and the editing right stored in the window. A step that fails
 * gives a result other than 0, and the window is then unloaded.
 */
#include "engineering/windows/frmProdArt/VisAnalisiSdPrd.h"

#include <QFont>
#include <QHeaderView>
#include <QPointer>

#include "articles/windows/InterfacceArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/principale/Principale.h"
#include "engineering/engine/MdCalcoloSP.h"
#include "engineering/windows/MdFinestreIng.h"
#include "engineering/windows/frmProdArt/frmProdArt.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

namespace {

// Opens one data control on a catalogue's database, with the query's values passed as parameters
// beside the SQL text. The callers take any result other than 0 as a failure.
int apri(QWidget* w, DataControl* dc, const Catalogo& cat, const CondizioneSql& q) {
  QString path = cat.percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  return ApriDBAdo(w, dc, path, sql, cn, rs, q.params);
}

// Name and size are applied apart from each other, starting from the current font: a blank name
// with size 12 keeps the family and changes the size. A size of 0 or less is left out because Qt
// needs a point size above zero.
void font(DataGrid* g) {
  if (!CnfHFontName.trimmed().isEmpty() || CnfHFontSize > 0) {
    QFont f = g->horizontalHeader()->font();
    if (!CnfHFontName.trimmed().isEmpty()) f.setFamily(CnfHFontName.trimmed());
    if (CnfHFontSize > 0) f.setPointSize(CnfHFontSize);
    g->horizontalHeader()->setFont(f);
  }
  if (!CnfFontName.trimmed().isEmpty() || CnfFontSize > 0) {
    QFont f = g->font();
    if (!CnfFontName.trimmed().isEmpty()) f.setFamily(CnfFontName.trimmed());
    if (CnfFontSize > 0) f.setPointSize(CnfFontSize);
    g->setFont(f);
  }
}

// Pads the pictures with empty texts to ten entries, so one call can take ten at the most. The
// twelve pictures of ActiveBarPrc therefore come in two calls of six. Without a main window
// nothing is drawn.
void figure(ActiveBar* bar, std::initializer_list<const char*> pictures) {
  if (!Zero()) return;
  QStringList l = EmptyTexts(10);
  int i = 0;
  for (const char* p : pictures) l[i++] = QString::fromUtf8(p);
  int set = 0;
  ActBarIco(*bar, QString(), l, set);
}

}  // namespace

void TraduciSchedeProd(QWidget* w) {
  DizionForm(0, w->objectName(), w, QString());
  DizionGlossario(w, {9903, 9904, 9947, 9948, 9962, 9963, 9964});
}

int VisAnalisiSdPrd(frmProdArt* window, qlonglong articolo, const QString& codice, const QString& descrizione, bool editabile,
                    MainFrame* main) {
  // Events run while the window is being opened, and it deletes itself when closed. The guarded
  // pointer turns null then, which the tests of w below rely on.
  QPointer<frmProdArt> w = window;
  if (!main) main = Zero();
  ErrSection s(QStringLiteral("Sect. VisAnalisiSdPrd()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    Tool* menu = main && main->MainBar() ? main->MainBar()->FindTool(QStringLiteral("Analisi"), QStringLiteral("Schede Produzione")) : nullptr;
    // The menu command stays disabled as long as the window lives; frmProdArt::unload enables it
    // again.
    DisabilitaStrumenti(main, {{"Analisi", "Schede Produzione"}});
    // The key belongs to the window opened last, so an earlier holder is taken out before this one
    // is added.
    if (CollForm.Contains(QStringLiteral("Duemilaventi"))) CollForm.Remove(QStringLiteral("Duemilaventi"));
    CollForm.Add(w, QStringLiteral("Duemilaventi"));
    w->Tag = QStringLiteral("Schede Produzione");
    w->setWindowTitle(menu && !menu->Caption().isEmpty() ? menu->Caption() : w->Tag);
    // Translated first: the texts below (tool tips, levels) then stay as they are set.
    TraduciSchedeProd(w);
    for (MaskEdBox* b : {w->MaskEdBox52, w->MaskEdBox53, w->MaskEdBox54}) InsTextTTT(w->MaskEdBox51->toolTip(), b);
    Tool* levels = w->ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Num. Cent."));
    DizionCmbBx(258, 2, levels, false);
    levels->SetListIndex(-1);
    figure(w->ActiveBarPrc, {"Neww,New", "Cancc,Delete", "Duplica,Duplicate", "WC,Work", "Ricerca,Search", "RicScon,Download"});
    figure(w->ActiveBarPrc, {"Calcola,Calculate", "Special Prices,File", "Stampa,Print", "Uscita,Exit", "Gantt,Gantt", "CalcolaTot,Causals"});
    figure(w->ActiveBar22, {"Work Center,Work", "Delete,Delete", "Distinta base,BOM"});
    if (Zero()) {
      const struct {
        QWidget* button;
        const char* picture;
      } buttons[] = {{w->Command1, "Operators,Operators"}, {w->Command2, "Customer,Customer"}, {w->Command3, "Item1,Item1"},
                     {w->Command4, "Item1,Item1"},         {w->Command5, "Calcola,Calculate"}};
      for (const auto& b : buttons) {
        QStringList l{QString::fromUtf8(b.picture)};
        int set = 12;
        ActBarIco(b.button, l, set);
      }
    }
    font(w->GridSdPrd);
    font(w->GridSdPrdd);

    // 2. The configured number formats.
    QString none;
    GestNumDecD(w->GridSdPrd, none);
    GestNumDecD(w->GridSdPrdd, none);
    // 3 and 4. The list's columns and statement.
    w->StrAdo0 = CampiGrid(w->GridSdPrd) + QStringLiteral(", NUMERO, CODICE_MAT, SPPR, ESCL");
    // SqlFAD0 is the basic list, without a search; the searches start from a copy of it. The
    // fields added after the grid's columns are read from the current row, such as NUMERO and
    // CODICE_MAT in mostraNomi.
    w->SqlFAD0.campi = w->StrAdo0;
    w->SqlFAD0.articolo = articolo > 0 ? articolo : 0;
    w->SqlFAD0.rapido = articolo <= 0 && CnfAccesso;
    w->SqlFAD0.perDescrizione = CnfFindA > 1;
    // 5. The data controls; the article's and the batch table's values.
    if (apri(w, w->DatMovCtl, Catalogo::Produz(), QueryElencoSP(w->SqlFAD0)) != 0 || !w) return -1;
    // From here on ElencoCorrente describes the list on screen, which printing and the reload
    // after a new sheet use.
    w->ElencoCorrente = w->SqlFAD0;
    // The lines start on a query without rows; OnOff reads those of a sheet when one is shown.
    if (apri(w, w->DatMovv, Catalogo::Produz(), NessunaRigaSP()) != 0 || !w) return -1;
    DoEvents();
    if (!w) return -1;
    if (apri(w, w->DatMat, Catalogo::Varie(), MaterialiSP(true)) != 0 || !w) return -1;
    w->Lotti = LeggiLotti(*Catalogo::Produz().connessione(), ContestoDaGlobali());
    if (articolo > 0) {
      w->RifArt = articolo;
      w->CodiceArt = codice;
      w->DescrArt = descrizione;
    }
    w->OnOffMain = editabile;
    // 6. The whole list stands on its last sheet.
    if (articolo <= 0 && !CnfFastExe && w->DatMovCtl->Recordset() && w->DatMovCtl->Recordset()->RecordCount() > 0)
      w->DatMovCtl->Recordset()->MoveLast();
    // 7 and 8. The tools of the article's sheets, or of every sheet.
    if (articolo <= 0)
      for (int id : {7, 8, 11}) w->Strumento(id)->SetVisible(true);
    // Both conditions are needed to create or duplicate. With editabile true but articolo 0 the
    // two tools are hidden, and since NuovaSP and the double click on the tab test whether tool 0
    // is visible, hiding it also blocks them.
    if (editabile && articolo > 0) {
      for (MaskEdBox* b : {w->MaskEdBox51, w->MaskEdBox52, w->MaskEdBox53, w->MaskEdBox54}) b->setEnabled(false);
    } else {
      w->Strumento(0)->SetVisible(false);
      w->Strumento(5)->SetVisible(false);
    }
    // Run again because the constructor called it before RifArt was set, and the tools depend on
    // it.
    w->Strumenti(false);
    // 9. Shown at the top of the main window.
    if (VisFinest(main, w, 0, QString()) != 0) return -1;
    QPointer<frmProdArt> self = w;
    AllAttivazione(main, w, [self] {
      if (self) self->Form_Activate();
    });
    w->setFocus();
    return 0;
  });
  // Reached with w null when the window was closed during the opening; there is then nothing left
  // to unload.
  if (r != 0 && w) UnloadForm(w);
  SetMousePointer(vbDefault);
  return r;
}

void RegistraSchedeProduzione() {
  Principale::RegistraAzione(QStringLiteral("Schede Produzione"), [](Principale* main, Tool*, const QString&) {
    if (!VerifUT(7)) return -1;
    return VisAnalisiSdPrd(new frmProdArt(), 0, QString(), QString(), false, main);
  });
  FinestreFrmPrdArt.schedaProduzione = [](long numero, const QString& codice, const QString& descrizione, bool editabile) {
    VisAnalisiSdPrd(new frmProdArt(), numero, codice, descrizione, editabile, Zero());
  };
}
