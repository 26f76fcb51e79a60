// The opener of the job-order window (ApriComm), its set-up, the captions file and
// the menu tools "Commesse" and "Preventivi Produz.".
#include <QFileInfo>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/AperturaIntera.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdGriglie.h"
#include "core/windows/MdNumerazione.h"
#include "core/windows/principale/Principale.h"
#include "documents/engine/MdScadenze.h"
#include "documents/engine/MdSegniRighe.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "documents/windows/frmDetRigLv.h"
#include "joborders/windows/ElencoCommesse.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmComm1.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

// Short form for callers that need only the returned text: the second text is dropped, and the
// code is passed as a copy so the caller's value cannot change.
QString ElabLingArtTesto(int category, int code) {
  QString text, second;
  int c = code;
  return ElabLingArt(category, text, second, c);
}

// Prepares the window before its list is opened: years, groups, translation, captions and price
// columns. False means that no year was found or a step before that test failed; ApriComm then
// unloads the window.
bool frmComm::Form_Initialize() {
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  bool years = false;
  s.run([&] {
    Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
    Tool* anno = b->Tools(QStringLiteral("Anno"));
    AnniCommesse(b);
    if (OrdComm == 1) OptOrd2->setChecked(true);
    Tool* gruppo = b->Tools(QStringLiteral("Gruppo"));
    gruppo->Clear();
    // The empty first entry lets the user choose no group.
    gruppo->AddItem(QString());
    {
      const CondizioneSql q = commesse::ListaGruppi();
      db::Recordset rs;
      rs.OpenParams(q.sql, q.params, Catalogo::Varie().info());
      // The record count is tested ahead of Eof, so a query without rows adds nothing.
      for (rs.MoveFirst(); rs.RecordCount() > 0 && !rs.Eof(); rs.MoveNext()) gruppo->AddItem(rs.Value(QStringLiteral("TIPO")).toString());
    }
    // Without a year there is no table to show. The tabs and the tools of this band are disabled,
    // and the result stays false.
    if (anno->ListCount() == 0) {
      MsgBox(DizionMsg(411), vbInformation, QStringLiteral("Morvo"));
      SSTab1->setEnabled(false);
      for (Tool* t : b->tools()) t->SetEnabled(false);
      return 0;
    }
    // Set as soon as a year is known: a later step that fails, such as the captions, no longer
    // prevents the window from opening.
    years = true;
    {
      // The first year is selected with the bar's signals blocked, because the list is not open
      // yet and must not react to the change.
      QSignalBlocker quiet(ActiveBar22);
      anno->SetListIndex(0);
    }
    DizionForm(2, objectName(), this, QString());
    if (CodIso != QLatin1String("IT"))
      for (QWidget* w : QList<QWidget*>{MaskEdBox3, MaskEdBox40, MaskEdBox20}) InsTextTTT(MaskEdBox19->toolTip(), w);
    if (QFileInfo::exists(sys::LocalPath(commesse::PercorsoCommesseConfig(ContestoDaGlobali())))) ElabCampiComm();
    if (NoPrezAcq || NoPrezVen) ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Totali"))->SetEnabled(false);
    if (NoPrezVen) {
      // Without sales prices columns 6 to 14 are hidden except 13, eight in all, and column 2 is
      // widened to 5800 twips. The changes are made on a copy of the columns and take effect only
      // through SetColumns.
      QVector<GridColumn> cols = GridMovv->Columns();
      cols[2].Width = 5800;
      for (int c = 6; c <= 14; ++c)
        if (c != 13) cols[c].Visible = false;
      GridMovv->SetColumns(cols);
    }
    return 0;
  });
  return years;
}

void frmComm::Form_Load() {
  GestDepp(ActiveBarPP);
}

// Replaces the built-in captions by those of the installation's file, in the labels and in the
// list's headings alike. It works on the columns GridMov already has, so the grid must be built
// before this runs.
void frmComm::ElabCampiComm() {
  // The list is shared program-wide and also read by the prints. It starts as 25 empty entries,
  // and an empty entry means that the built-in text applies.
  CommConfig = QStringList(25);
  ErrSection s(QStringLiteral("Sect. ElabCampiComm()"));
  s.run([&] {
    const QString path = sys::LocalPath(commesse::PercorsoCommesseConfig(ContestoDaGlobali()));
    if (!QFileInfo::exists(path)) return 0;
    bool ok = true;
    const QStringList lines = sys::ReadLines(path, &ok);
    CommConfig = commesse::LeggiCommesseConfig(lines);
    QVector<GridColumn> cols = GridMov->Columns();
    // Entry number and column number differ: entry 3 goes to Label3 and column 2, entry 4 to
    // Label4 and column 4. Column -1 marks an entry that has a label but no list column.
    const struct {
      int entry;
      int column;
      QLabel* label;
    } map[] = {{0, 0, Label1}, {1, 1, Label2}, {2, -1, Label5}, {3, 2, Label3}, {4, 4, Label4}, {6, -1, Label6}};
    for (const auto& m : map) {
      const QString v = CommConfig.value(m.entry);
      // An empty entry leaves the label and the heading as they are.
      if (v.isEmpty()) continue;
      if (m.column >= 0) cols[m.column].Caption = v;
      m.label->setText(v);
    }
    GridMov->SetColumns(cols);
    return 0;
  });
}

// ---- The opener --------------------------------------------------------------------------

void ApriComm(const QString& kind, int variant, const QString& caption, MainFrame* main, QString& filter, const QString& year) {
  // Guarded pointer: the window can be destroyed during the calls below, which is why `!w` is
  // tested after each database opening and before the final unload.
  QPointer<frmComm> w = new frmComm();
  ErrSection s(QStringLiteral("Sect. ApriComm()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const bool prv = kind != QLatin1String("C");
    w->vrf = prv ? QStringLiteral("3001") : QStringLiteral("3000");
    w->Variante = variant;
    w->MainWin = main;
    const QString key = prv ? QStringLiteral("Tremilauno") : QStringLiteral("Tremila");
    // One window of each kind at a time: quotes and job orders have separate keys, while the
    // variants of a kind share one. A second opening raises error 457.
    if (CollForm.Contains(key))
      throw MorvoError(457, QStringLiteral("ApriComm"), QStringLiteral("This key is already associated with an element of this collection"));
    // Registered under its key, of the kind its code names.
    w->DelTipo(QString(), key, prv ? 3001 : 3000);
    // Variants 22 and 23 are narrowed views of the contracts and carry the same Tag as variant 2;
    // for quotes only 2 and 22 do.
    if (!prv)
      w->Tag = variant == 1 ? QStringLiteral("Gestione Commesse Analitiche")
               : (variant == 2 || variant == 22 || variant == 23) ? QStringLiteral("Gestione Commesse Contratti")
                                                                   : QStringLiteral("Gestione Commesse");
    else
      w->Tag = (variant == 2 || variant == 22) ? QStringLiteral("Gestione Preventivi Contratti") : QStringLiteral("Gestione Preventivi");
    w->setWindowTitle(caption);
    // Only the window opened from the menu shows Command1 and takes the hint of Command8 from the
    // main bar's tool.
    if (variant == 0) {
      if (main)
        if (Tool* t = main->MainBar()->FindTool(QStringLiteral("Produzione"), QStringLiteral("Elenco ...")))
          w->Command8->setToolTip(t->Caption());
      w->Command1->show();
    }
    QString none;
    GestNumDecD(w->GridMovv, none);
    if (prv) {
      w->Label5->setText(DizionMsg(908));
      w->ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Calcola"))->SetVisible(false);
      // The averages of past job orders are taken into a production quote.
      w->ActiveBar23->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Calcola Medie"))->SetEnabled(true);
    }
    w->ActiveBarPP->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Auto Art."))->SetChecked(CnfAutoArtic);
    // Runs before Form_Initialize, so that the captions and hidden price columns set there are
    // applied on top of the grid as this call leaves it.
    PersGridCP2(prv ? QStringLiteral("P") : QStringLiteral("C"), w);
    if (!w->Form_Initialize()) return -1;
    w->Form_Load();
    // The document's year must be in place before Form_Activate and before the query is built on
    // w->TBCom; otherwise the list would be prepared for the first year in the box.
    if (variant == 23 && !year.isEmpty())
      w->ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno"))->SetText(year);
    w->Form_Activate();
    CondizioneSql where;
    // The filter is a numeric key. It is converted and written back as a number, so " 0042 " shows
    // as 42; text that is no number raises error 223 and the window is not kept. An empty filter
    // leaves the condition empty, and the list is not narrowed.
    if (!filter.isEmpty()) {
      bool ok = false;
      const qlonglong v = filter.trimmed().toLongLong(&ok);
      if (!ok) throw MorvoError(223, QStringLiteral("ApriComm"), DizionMsg(223));
      w->RifCli = QString::number(v);
      w->RifCliBox->SetText(w->RifCli);
      where = commesse::FiltroApertura(variant, v);
    }
    // The query's fields are taken from the grid's columns, so the columns must be final by now.
    // Statement and parameters are kept in the window together.
    w->StrAdo0 = commesse::ColonneElenco(CampiGrid(w->GridMov));
    w->SqlFAD0 = commesse::Elenco(w->StrAdo0, w->TBCom, where, CnfAccesso, true);
    QString path = Catalogo::Commesse().percorso(), sql = w->SqlFAD0.sql;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(w, w->DatMovCtl, path, sql, w->CnComm, rs, w->SqlFAD0.params) != 0 || !w) return -1;
    w->DatMovCtl->SetConnectionString(w->CnComm->info());
    w->DatMovCtl->SetRecordSource(w->SqlFAD0.sql, w->SqlFAD0.params);
    // The rows start from a query that returns none, which gives the rows grid its structure
    // before a job order is chosen.
    const CondizioneSql righe = commesse::RigheVuote(w->TBComm);
    std::shared_ptr<db::Recordset> rr;
    QString rsql = righe.sql;
    if (ApriDBAdo(w, w->DatMovvCtl, path, rsql, w->CnComm, rr) != 0 || !w) return -1;
    w->DatMovvCtl->SetConnectionString(w->CnComm->info());
    // Unless CnfFastExe is set, the list opens on its last record.
    if (!CnfFastExe && rs && rs->RecordCount() > 0) rs->MoveLast();
    Band* b = w->ActiveBar22->Bands(QStringLiteral("Principale"));
    // The lists in the user's language, with an empty last entry that takes the filter
    // off again; nothing chosen at first.
    for (const char* name : {"Stato", "Visto"}) {
      Tool* t = b->Tools(QLatin1String(name));
      DizionCmbBx(qstrcmp(name, "Stato") == 0 ? 10 : 11, 20, t, true);
      // Clearing the choice must not be taken for a user's choice, so the bar's signals are
      // blocked; the blocker ends with each turn of the loop.
      QSignalBlocker quiet(w->ActiveBar22);
      t->SetListIndex(-1);
    }
    DizionCmbBx(10, 1, w->Combo1, true);
    // Shown, its list read again whenever it comes back to the front (the card not open).
    if (w->Mostra(main, prv ? 500 : 0) != 0) return -1;
    // At least its design's size (14000 x 9300 twips).
    AperturaIntera(main, w, QSize(14000 / 15, 9300 / 15));
    // The keys go to the window from its first search box.
    if (w->MaskEdBox19->isEnabled()) w->MaskEdBox19->setFocus();
    // Reached only once the window is shown, so a failed opening leaves the menu usable. Kind "C"
    // with variant 0 disables "Commesse" in "Produzione" and in "zToolbar1"; variants 22 and 23
    // disable nothing.
    if (main) {
      const QString tool = prv ? QStringLiteral("Preventivi Produz.") : QStringLiteral("Commesse");
      QStringList bands;
      if (variant == 0) bands << QStringLiteral("Produzione") << QStringLiteral("zToolbar1");
      if (variant == 1) bands << QStringLiteral("Movimenti Analitici") << QStringLiteral("zToolbarC");
      if (variant == 2) bands << QStringLiteral("Contratti");
      for (const QString& band : bands)
        if (Tool* t = main->MainBar()->FindTool(band, tool)) {
          t->SetEnabled(false);
          // Each disabled tool is noted in the window, so that it can be found and enabled again.
          w->MenuBloccati.append({band, tool});
        }
    }
    return 0;
  });
  // A window whose list could not be opened goes, and so does its registry key: the
  // next opening of the kind finds the menu entry enabled and the key free.
  if (r != 0 && w) UnloadForm(w);
}

// Fills the static hooks through which frmComm reaches the row details and the document functions,
// then wires the two menu tools. It has to run before a job-order window uses one of the hooks.
void RegistraCommesse() {
  // "Inversione" of the rows and the working sheet's "Fine Mese", as the documents do them.
  frmComm::InvertiQtaRighe = [](db::Connection& cn, db::Recordset& righe) { InvertiQta(cn, 1, righe); };
  // The detail of a row that is no working row: the documents' row detail, set up
  // for the window's kind.
  frmComm::ApreDettaglioRiga = [](frmComm* w, DataControl* righe, bool editabile) {
    return VisDetRig(new frmDetRig, w, w->vrf.toInt(), w->DatMovCtl, righe, editabile);
  };
  // A working row: its time and cost, its state and the step that advances them.
  frmComm::ApreDettaglioLavorazione = [](frmComm* w, DataControl* righe, bool editabile) {
    return VisDetRigLv(new frmDetRigLv, w, w->vrf, righe, editabile);
  };
  // The working row's operator from the operators of production.
  frmDetRigLv::ScegliOperatore = [](QWidget* finestra, db::Recordset* riga) { OperProduz(2, finestra, riga); };
  // The global FineMese changes its argument in place, so it works on a copy, which is then
  // returned.
  frmComm::FineMese = [](const QDate& data) {
    QDate d = data;
    ::FineMese(d);
    return d;
  };
  const struct {
    const char* tool;
    const char* kind;
  } menu[] = {{"Commesse", "C"}, {"Preventivi Produz.", "P"}};
  for (const auto& m : menu) {
    // Captured by value below, because the action runs long after this loop has ended.
    const QString kind = QString::fromLatin1(m.kind);
    Principale::RegistraAzione(QString::fromLatin1(m.tool), [kind](Principale* main, Tool*, const QString& text) {
      if (!VerifUT(5)) return -1;
      // The menu opens the list without a filter; the variable is needed because ApriComm takes it
      // by reference.
      QString filter;
      ApriComm(kind, 0, text, main, filter, QString());
      // ApriComm returns nothing, so success is read from the registry: 0 if a window stands under
      // the kind's key, -1 if it was unloaded again.
      return CollForm.Contains(kind == QLatin1String("C") ? QStringLiteral("Tremila") : QStringLiteral("Tremilauno")) ? 0 : -1;
    });
  }
}
