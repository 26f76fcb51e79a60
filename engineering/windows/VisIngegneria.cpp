/*
 * Opens the engineering windows and ties them to the main window's commands. The openers share one
 * path: check the right, create the window, then, inside an error section, set its caption, open
 * its lists if it has any here, place it with VisFinest, translate it and give its tools their
 * pictures. A step that fails returns -1 from the section, and fine then unloads what was built
 * and sets the caller's pointer. The order matters: lists are opened before the window is placed,
 * and commands are disabled only after placing has succeeded.
 */
#include "engineering/windows/VisIngegneria.h"

#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/principale/Principale.h"
#include "engineering/engine/MdCalend.h"
#include "engineering/engine/MdCentri.h"
#include "engineering/engine/MdOperat.h"
#include "engineering/engine/MdSchede.h"
#include "engineering/windows/frmCalend.h"
#include "engineering/windows/frmOper.h"
#include "engineering/windows/frmProdArtCM/frmProdArtCM.h"
#include "engineering/windows/frmProdArtSPIN.h"
#include "engineering/windows/frmPrdCC.h"
#include "engineering/windows/frmPrdFasi.h"
#include "engineering/windows/frmSqlOp.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "stock/engine/MdSeekSt.h"

using namespace morvo;

namespace {

// The glossaries of these windows' design texts: the tools, and the labels of the
// work centres and sheets, of the calendars, operators and badges.
void traduci(QWidget* w) {
  DizionForm(0, w->objectName(), w, QString());
  DizionGlossario(w, {9903, 9904, 9947, 9948, 9949});
}

// Pictures of the tools of a second bar.
void figure(ActiveBar* bar, std::initializer_list<const char*> pictures) {
  // Without a main window from Zero() the bar keeps its tools without these pictures.
  if (!Zero()) return;
  // There are ten places, filled from the first, so a caller may pass ten pictures at most. Three
  // pictures fill l[0] to l[2] and the rest stay as EmptyTexts made them.
  QStringList l = EmptyTexts(10);
  int i = 0;
  for (const char* p : pictures) l[i++] = QString::fromUtf8(p);
  int set = 0;
  ActBarIco(*bar, QString(), l, set);
}

// Opens a list on its catalog into a data control.
int apri(QWidget* w, DataControl* dc, const Catalogo& cat, const CondizioneSql& q) {
  // The condition's values travel apart from its text, in q.params, so both parts of the same
  // CondizioneSql must be passed on together.
  QString path = cat.percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  return ApriDBAdo(w, dc, path, sql, cn, rs, q.params);
}

void registra(QWidget* w, const QString& key) {
  // A key names one window, the latest. The older window's entry goes first, and
  // ElencoIngegneria::unload leaves the entry alone when it belongs to another window.
  if (CollForm.Contains(key)) CollForm.Remove(key);
  CollForm.Add(w, key);
}

// The common end of the openers. The guarded pointer matters because the window may have been
// destroyed during the opening: there is then nothing to unload, and the caller receives null
// instead of a dangling pointer.
template <class W>
int fine(int r, QPointer<W>& w, W** opened) {
  if (r != 0 && w) UnloadForm(w);
  // Written on failure as well, so a caller that got as far as this finds null, not an old value.
  if (opened) *opened = r == 0 ? w.data() : nullptr;
  SetMousePointer(vbDefault);
  return r;
}

}  // namespace

int VisPrdCC(MainFrame* main, const QString& caption, frmPrdCC** opened) {
  // A refusal returns before the window is made and before fine, so *opened is not touched;
  // callers should go by the return value.
  if (!VerifUT(2)) return -1;
  // Guarded, since opening a list or placing the window can end with the window gone; the "!w"
  // tests below rely on it.
  QPointer<frmPrdCC> w = new frmPrdCC();
  ErrSection s(QStringLiteral("Sect. VisPrdCC()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    registra(w, QStringLiteral("Quattroccin"));
    w->Tag = QStringLiteral("Centri di Lavoro");
    w->setWindowTitle(caption.isEmpty() ? w->Tag : caption);
    QString none;
    for (MaskEdBox* b : w->Costo) GestNumDecD(b, none);
    DizionCmbBx(160, 1, w->Combo1, true);
    // The grid's own fields come first, then four more columns. The text must be complete before
    // ElencoCentri builds the query from it.
    w->StrAdo0 = CampiGrid(w->GridCC) + QStringLiteral(", TIPOLAV1, COSTOL1, RETE, PATHH");
    if (apri(w, w->DatCC, Catalogo::Articoli(), ElencoCentri(w->StrAdo0)) != 0 || !w) return -1;
    if (apri(w, w->DatMov, Catalogo::Articoli(), NessunaRigaCliente()) != 0 || !w) return -1;
    // From here on the window has its lists open, so the activation handler connected below finds
    // data controls ready to be read again.
    if (VisFinest(main, w, 0, QString()) != 0) return -1;
    traduci(w);
    InsTextTTT(w->MaskEdBox8->toolTip(), w->MaskEdBox9);
    w->Figure({"Crea,New", "Cancella,Delete", "Immagine,Image", "Note,PA", "Stampa,Print", "Uscita,Exit"});
    figure(w->ActiveBar22, {"Crea,New", "Cancella,Delete", "Cod.Cli.,Customer"});
    // The handler keeps a guarded copy, not the local w, which ends with this opener while the
    // connection lives on.
    QPointer<frmPrdCC> self = w;
    AllAttivazione(main, w, [self] {
      if (self) self->Form_Activate();
    });
    // The handler was connected after VisFinest, so an activation raised while placing the window
    // did not reach it; this call makes up for that one.
    w->Form_Activate();
    w->MaskEdBox9->setFocus();
    return 0;
  });
  return fine(r, w, opened);
}

int VisPrdFasi(MainFrame* main, const QString& caption, frmPrdFasi** opened) {
  if (!VerifUT(2)) return -1;
  // Same course as VisPrdCC, with a guarded pointer for the same reason, but without the explicit
  // first Form_Activate.
  QPointer<frmPrdFasi> w = new frmPrdFasi();
  ErrSection s(QStringLiteral("Sect. VisPrdFasi()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    registra(w, QStringLiteral("Quattrocuno"));
    w->Tag = QStringLiteral("Schede di Lavoro");
    w->setWindowTitle(caption.isEmpty() ? w->Tag : caption);
    QString none;
    GestNumDecD(w->MaskEdBox2, none);
    GestNumDecD(w->MaskEdBox3, none);
    GestNumDecD(w->GridFass, none);
    // The combo is a tool inside the second bar, so it is reached through its band and name; both
    // must match those the window gave when it built the bar.
    DizionCmbBx(258, 2, w->ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Num. Cent.")), false);
    // Starts with no entry chosen, after the filling above.
    w->ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Num. Cent."))->SetListIndex(-1);
    w->StrAdo0 = CampiGrid(w->GridFas) + QStringLiteral(", RETE, PATHH");
    if (apri(w, w->DatFas, Catalogo::Articoli(), ElencoSchede(w->StrAdo0)) != 0 || !w) return -1;
    // No sheet is chosen yet, so the phases are opened on key 0; the control thus has its query in
    // place before the window is shown.
    if (apri(w, w->DatFass, Catalogo::Articoli(), FasiScheda(QVariant(0))) != 0 || !w) return -1;
    if (VisFinest(main, w, 0, PathImmag + QStringLiteral("Icon4.jpg")) != 0) return -1;
    traduci(w);
    InsTextTTT(w->MaskEdBox8->toolTip(), w->MaskEdBox9);
    w->Figure({"Crea,New", "Cancella,Delete", "Scarica,Download", "Immagine,Image", "Stampa,Print", "Uscita,Exit"});
    figure(w->ActiveBar22, {"Work Center,Work", "Delete,Delete_Record", "Note,Legend"});
    QPointer<frmPrdFasi> self = w;
    AllAttivazione(main, w, [self] {
      if (self) self->Form_Activate();
    });
    w->MaskEdBox9->setFocus();
    return 0;
  });
  return fine(r, w, opened);
}

int VisCalend(MainFrame* main, const QString& caption, frmCalend** opened) {
  if (!VerifUT(1)) return -1;
  // Unlike the work centre and sheet windows, this one takes no registry key and disables its
  // commands instead.
  QPointer<frmCalend> w = new frmCalend();
  ErrSection s(QStringLiteral("Sect. VisCalend()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    w->Tag = QStringLiteral("Calendari Produttivi");
    w->setWindowTitle(caption.isEmpty() ? w->Tag : caption);
    if (apri(w, w->DatCal, Catalogo::Produz(), ElencoCalendari()) != 0 || !w) return -1;
    // January of the working year, then the working date's month.
    w->VScroll1_Change();
    const QDate work = DataDiTesto(DataLav, FmtData);
    // With a working date in March and the bar on 1, setValue(3) moves it and the change draws the
    // month. A date in the month already shown needs no second drawing, and an unreadable one
    // leaves that month in place.
    if (work.isValid() && work.month() != w->VScroll1->value()) w->VScroll1->setValue(work.month());
    // Today's day, when the month shown has it.
    w->VaiAlGiorno(QDate::currentDate().day());
    w->Command1->setVisible(true);
    if (VisFinest(main, w, 0, PathImmag + QStringLiteral("Icon26.jpg")) != 0) return -1;
    // The same command sits in two bands, so both are disabled. This comes after the last step
    // that returns -1, so a failed placing does not leave the user without the command.
    DisabilitaStrumenti(main, {{"Calendari e Barcode", "Calendari Produttivi"}, {"zToolbar1", "Calendari Produttivi"}});
    traduci(w);
    if (Zero()) {
      QStringList l = EmptyTexts(10);
      l[0] = QStringLiteral("Crea,New");
      l[1] = QStringLiteral("Cancella,Delete");
      l[2] = QStringLiteral("Duplica,Duplicate");
      l[3] = QStringLiteral("Uscita,Exit");
      int set = 0;
      ActBarIco(*w->ActiveBar21, QString(), l, set);
    }
    return 0;
  });
  return fine(r, w, opened);
}

// Takes no caption: the title comes from the dictionary, and the command's text is dropped where
// the action is registered.
int VisOper(MainFrame* main, frmOper** opened) {
  if (!VerifUT(1)) return -1;
  QPointer<frmOper> w = new frmOper();
  ErrSection s(QStringLiteral("Sect. VisOper()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    w->Tag = QStringLiteral("Operatori");
    w->setWindowTitle(DizionMsg(1464));
    QString none;
    GestNumDecD(w->MaskEdBox4, none);
    // As in the other lists, the text is built from the grid's fields plus an extra column and
    // must be ready before the query is made.
    w->StrAdo0 = CampiGrid(w->GridOper) + QStringLiteral(", PATHH");
    if (apri(w, w->DatOper, Catalogo::Articoli(), ElencoOperatori(w->StrAdo0)) != 0 || !w) return -1;
    if (VisFinest(main, w, 0, QString()) != 0) return -1;
    // Disabled only once the window is placed, in both bands that hold the command.
    DisabilitaStrumenti(main, {{"Morvo", "Operatori"}, {"zToolbar1", "Operatori"}});
    traduci(w);
    w->Figure({"Crea,New", "Cancella,Delete", "Foto,Image", "Stampa,Print", "Uscita,Exit"});
    QPointer<frmOper> self = w;
    AllAttivazione(main, w, [self] {
      if (self) self->Form_Activate();
    });
    w->MaskEdBox9->setFocus();
    return 0;
  });
  return fine(r, w, opened);
}

// Opens no list here, so placing the window is the only step that returns -1 by itself; an error
// raised in the section also ends in fine.
int VisSqlOp(MainFrame* main, const QString& caption, frmSqlOp** opened) {
  if (!VerifUT(6)) return -1;
  QPointer<frmSqlOp> w = new frmSqlOp();
  ErrSection s(QStringLiteral("Sect. VisSqlOp()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    registra(w, QStringLiteral("Duemilasette"));
    w->Tag = QStringLiteral("Operatori - Badge, Barcode");
    w->setWindowTitle(caption.isEmpty() ? w->Tag : caption);
    if (VisFinest(main, w, 0, PathImmag + QStringLiteral("Icon47.gif")) != 0) return -1;
    traduci(w);
    if (Zero()) {
      QStringList l = EmptyTexts(10);
      l[0] = QStringLiteral("Anteprima,Preview");
      l[1] = QStringLiteral("Stampa,Print");
      l[2] = QStringLiteral("Uscita,Exit");
      int set = 0;
      ActBarIco(*w->ActiveBar21, QString(), l, set);
      // The button has a list and a set number of its own, separate from those of the bar above.
      QStringList b = EmptyTexts(10);
      b[0] = QStringLiteral("Operators,Operators");
      int set2 = 12;
      ActBarIco(w->Command1, b, set2);
    }
    return 0;
  });
  return fine(r, w, opened);
}

// Each action is stored under a command's name, so the strings must match the tools' names
// exactly. The command's text is handed on as the caption, and no opener is asked for the window
// pointer.
void RegistraIngegneria() {
  Principale::RegistraAzione(QStringLiteral("Centri di Lavoro"),
                             [](Principale* main, Tool*, const QString& text) { return VisPrdCC(main, text); });
  Principale::RegistraAzione(QStringLiteral("Schede di Lavoro"),
                             [](Principale* main, Tool*, const QString& text) { return VisPrdFasi(main, text); });
  Principale::RegistraAzione(QStringLiteral("Calendari Produttivi"),
                             [](Principale* main, Tool*, const QString& text) { return VisCalend(main, text); });
  // "Operatori" is also the tool name VisOper disables, so a renamed command has to be changed in
  // both places.
  Principale::RegistraAzione(QStringLiteral("Operatori"), [](Principale* main, Tool*, const QString&) { return VisOper(main); });
  Principale::RegistraAzione(QStringLiteral("... Tempi +++Commesse"),
                             [](Principale* main, Tool*, const QString& text) { return VisProdArtCM(main, text); });
  Principale::RegistraAzione(QStringLiteral("Schede Produzione Increm."),
                             [](Principale* main, Tool*, const QString& text) { return VisProdArtSPIN(main, text); });
  Principale::RegistraAzione(QStringLiteral("Operatori - Badge, Barcode"),
                             [](Principale* main, Tool*, const QString& text) { return VisSqlOp(main, text); });
}
