/*
 * Opens the article window in stages: basic set-up and formats, then the choice of condition,
 * order and row limit, then the list, the six side controls and the display. The list query is
 * built from the window's column text and chosen warehouse, so both must be ready before it. While
 * loading runs, a mark on the grid holds the searches back. Once the window is shown, the menu
 * tools that open it are disabled and their bands noted on the window, whose unloading enables
 * them again.
 */
#include "articles/windows/frmPrdArt/VisPrdArt.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "articles/engine/MdArticoli.h"
#include "articles/windows/frmPrdArt/MdServizi.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/windows/MdApri.h"
#include "core/engine/Catalogo.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

namespace {

// The band whose "Articoli" tool a mode disables.
QString bandaDelModo(const QString& mode) {
  // Any mode not named here, "A" included, falls through to "Mag-Ord".
  if (mode == QLatin1String("PR")) return QStringLiteral("Morvo");
  if (mode == QLatin1String("CA")) return QStringLiteral("Anagrafiche");
  if (mode == QLatin1String("AA")) return QStringLiteral("Fatture Elettroniche");
  return QStringLiteral("Mag-Ord");
}

}  // namespace

int VisPrdArt(const QString& mode, frmPrdArt* w, const QString& code, MainFrame* main) {
  // A QPointer turns null when the window is destroyed, so later failure paths and the activation
  // handler can tell whether it still exists.
  QPointer<frmPrdArt> window(w);
  QString step = QStringLiteral("Sect. VisPrdArt()");
  try {
    SetMousePointer(vbHourglass);
    // The window's unload() looks itself up under this same key and removes the entry.
    CollForm.Add(w, QStringLiteral("Uno"));
    w->Tag = QStringLiteral("Articoli di magazzino");
    w->setWindowTitle(DizionMsg(1393));
    // Form_Load() fills the warehouse combo, whose text QueryElenco() reads through Suffisso(), so
    // it has to run before the list query is built.
    if (w->Form_Load() != 0) {
      UnloadForm(w);
      return -1;
    }
    SetMousePointer(vbHourglass);
    QString none;
    GestNumDecD(w->GridArt, none);
    w->ApplicaFormati();
    if (mode == QLatin1String("A")) {
      ArtTraduci(w);
      w->SetSolaLettura();
    }
    // Tools that show purchase prices stay closed to a user who may not see them
    // (they belong to satellite windows that are not in this build, and stay
    // disabled for everyone until then).
    if (NoPrezAcq)
      for (int id : {7, 9, 10}) w->ActiveBar23->ToolById(id)->SetEnabled(false);

    // The quick list shows the newest articles only, until the user searches.
    const bool quick = code.isEmpty() && CnfAccesso;
    // An empty order passes through OrdineElenco() unchanged. With no code, the quick list sorts
    // by NUMERO descending; otherwise CnfOrdCD equal to 1 gives CODICE and any other value
    // DESCRIZION.
    const QString order = !code.isEmpty() ? QString()
                          : quick         ? frmPrdArt::OrdineRapido()
                                          : frmPrdArt::OrdineConfigurato();
    CondizioneSql condizione;
    step = QStringLiteral("Sect. VisPrdArt() - Extra condition ...");
    if (!code.isEmpty()) {
      condizione = ElencoCodice(code);
    } else if (!CnfQrySel) {
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      const CondizioneSql ditta = CondizioneDittaArticoli();
      QString path = Catalogo::Anni().percorso(), sql = ditta.sql;
      if (ApriDBAdo(nullptr, nullptr, path, sql, cn, rs, ditta.params) != 0) {
        UnloadForm(w);
        return -1;
      }
      // The condition is the first column of the first row; no row or a blank text leaves the list
      // unrestricted.
      const QString extra = rs->RecordCount() > 0 ? rs->Value(0).toString().trimmed() : QString();
      if (!extra.isEmpty()) condizione.sql = QLatin1Char(' ') + extra;
    }
    // NUMERO is added to the grid's columns because the window finds, locks and reopens articles
    // by that field. QueryElenco() reads StrAdo0, so it is set first.
    w->StrAdo0 = CampiGrid(w->GridArt) + QStringLiteral(", tbArticoli.NUMERO");
    const bool empty = code.isEmpty() && CnfFastExe && CnfQrySel;

    step = QStringLiteral("Sect. VisPrdArt() - Data controls ...");
    // VerSql() and VerSqlMask15() return at once while the tag is "X", so no search runs on a
    // half-loaded list. It is cleared at the end.
    w->GridArt->Tag = QStringLiteral("X");
    QString path = Catalogo::Articoli().percorso();
    // An empty start wins over the quick list: with CnfFastExe, CnfQrySel and CnfAccesso all on
    // and no code, the limit is 0, not kRigheRapide. -1 sets no limit.
    QString sql = w->QueryElenco(condizione.sql, order, empty ? 0 : quick ? frmPrdArt::kRigheRapide : -1);
    std::shared_ptr<db::Recordset> rs;
    if (!condizione.vuota() && code.isEmpty()) {
      // The company's condition is stored text: the list it makes is read in a
      // read-only transaction, so that it can read and nothing else.
      QString none;
      if (ApriDBAdo(w, nullptr, path, none, w->CnArt, rs) != 0) {
        if (window) UnloadForm(w);
        return -1;
      }
      rs = std::make_shared<db::Recordset>();
      rs->OpenUserQuery(sql, InfoQuery(InfoPath(path)), InfoPath(path));
      w->DatArticol->SetRecordset(rs);
    } else {
      QString none;
      if (ApriDBAdo(w, nullptr, path, none, w->CnArt, rs) != 0) {
        if (window) UnloadForm(w);
        return -1;
      }
      // The list shows its first screenful at once; the rest comes while the user works.
      const db::ConnectionInfo info = w->CnArt->ConnectionString();
      w->DatArticol->SetConnectionString(info);
      w->DatArticol->SetRecordSource(sql, condizione.params);
      rs = std::make_shared<db::Recordset>();
      // No parameters are needed here: there is no code, and a company condition would have taken
      // the branch above.
      if (code.isEmpty() && !empty && !quick)
        rs->OpenAhead(sql, {}, info, frmPrdArt::kPrimaSchermata);
      else
        rs->OpenParams(sql, condizione.params, info);
      w->DatArticol->SetRecordset(rs);
    }
    const QString varie = Catalogo::Varie().percorso();
    const ListeArticoli liste = ListeFinestraArticoli();
    const struct {
      DataControl* dc;
      bool varie;
      const CondizioneSql& sql;
    } controls[] = {
        {w->DatCateg, true, liste.settori},          {w->DatMarche, true, liste.marche},
        {w->DatCodA, false, liste.codiciAlternativi}, {w->DatVar, false, liste.varianti},
        {w->DatCodQta, false, liste.codiciQuantita},  {w->DatFor, false, liste.codiciFornitore},
    };
    // Categories and brands are read over CnVarie, the other four over CnArt, which the list's
    // opening has already prepared.
    for (const auto& c : controls) {
      QString p = c.varie ? varie : path, s = c.sql.sql;
      std::shared_ptr<db::Recordset> r;
      if (ApriDBAdo(w, c.dc, p, s, c.varie ? w->CnVarie : w->CnArt, r, c.sql.params) != 0) {
        if (window) UnloadForm(w);
        return -1;
      }
    }
    // Opened after the list because it borrows the connection string of DatArticol; unload()
    // closes it.
    w->recsetclone = std::make_shared<db::Recordset>();
    w->recsetclone->Open(liste.appoggio.sql, w->DatArticol->ConnectionString(), db::adOpenKeyset, db::adLockReadOnly);

    w->MaskEdBox15->setToolTip(CnfFindA > 4 ? DizionMsg(832) + QStringLiteral("...") : DizionMsg(CnfFindA == 4 ? 902 : 901));

    step = QStringLiteral("Sect. VisPrdArt() - Showing ...");
    if (VisFinest(main, w, main && main->PlacementOption() == 1 ? 1 : 300, QString()) != 0) {
      if (window) UnloadForm(w);
      return -1;
    }
    if (main) {
      // A window kind is open once: its menu tools wait for it to close.
      ActiveBar* bar = main->MainBar();
      // Mode "PR" disables the tool in "Morvo" and "zToolbar1"; "AA" does so in its own band
      // alone. Just the bands where the tool was found go into BandeMenu.
      QStringList bands{bandaDelModo(mode)};
      if (mode != QLatin1String("AA")) bands.append(QStringLiteral("zToolbar1"));
      for (const QString& b : bands)
        if (Tool* t = bar->FindTool(b, QStringLiteral("Articoli"))) {
          t->SetEnabled(false);
          w->BandeMenu.append(b);
        }
      if (QMdiArea* area = main->ChildArea()) {
        // The connection is kept so that the window's destructor can cut it before unloading.
        w->Attivazione = QObject::connect(area, &QMdiArea::subWindowActivated, w, [window](QMdiSubWindow* sub) {
          if (!window || !sub || sub->widget() != window.data()) return;
          // The list shows what the other windows changed, unless the card holds a lock.
          int m = 0, skip = window->LockFlag() ? 1 : 0;
          AdoFormAct(m, window->DatArticol, skip);
        });
      }
    }
    // Mode "A" was translated earlier, before it was made read-only.
    if (mode != QLatin1String("A")) ArtTraduci(w);
    w->ActiveBarPrc->ToolById(10)->SetEnabled(true);
    w->GridArt->Tag.clear();
    SetMousePointer(vbDefault);
    return 0;
  } catch (const MorvoError& e) {
    // The step text names the stage that was running when the error was thrown.
    VisErrSect(e, step);
    if (window) UnloadForm(w);
    return -1;
  }
}

void RegistraArticoli() {
  Principale::RegistraAzione(QStringLiteral("Articoli"), [](Principale* main, Tool*, const QString&) {
    // The right is checked before the window is built, so a refusal creates nothing.
    if (!ArtDiritto(2)) return -1;
    return VisPrdArt(QStringLiteral("PR"), new frmPrdArt(), QString(), main);
  });
}
