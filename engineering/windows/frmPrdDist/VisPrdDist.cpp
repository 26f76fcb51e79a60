/*
 * Opens the bill of materials editor in one of two modes and ties that opening to the main
 * window's tools. RegistraDistinte runs first and links the tool names to ElabDist, with mode 2
 * for the ordinary bills and mode 8 for the staged ones. ElabDist then builds the window,
 * registers it under a fixed key, opens its list, applies the company's captions, widths and
 * fonts, and shows it. A failure once the window exists unloads it, so callers get either a
 * working window or none.
 */
#include "engineering/windows/frmPrdDist/VisPrdDist.h"

#include <QPointer>

#include "articles/windows/InterfacceArticoli.h"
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
#include "engineering/engine/MdDistinte.h"
#include "engineering/windows/MdFinestreIng.h"
#include "engineering/windows/VisDiagrDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "engineering/windows/frmPrdDistImp/VisPrdDistImp.h"
#include "engineering/windows/frmProdArtDis.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

namespace {

// One key for both modes: a window opened later takes the place of the earlier one in CollForm.
const QString kChiave = QStringLiteral("Quattrocento");

// Pictures are matched to tools by the text before the comma, and each call names a single set, so
// a band with pictures from several sets needs several calls. The list has ten places, so a call
// may pass at most ten names.
void figure(ActiveBar* bar, std::initializer_list<const char*> pictures, int set) {
  if (!Zero()) return;
  QStringList l = EmptyTexts(10);
  int i = 0;
  for (const char* p : pictures) l[i++] = QString::fromUtf8(p);
  ActBarIco(*bar, QString(), l, set);
}

void figura(QWidget* w, const char* picture, int set) {
  if (!Zero()) return;
  QStringList l = EmptyTexts(10);
  l[0] = QString::fromUtf8(picture);
  ActBarIco(w, l, set);
}

// The captions and widths the company gives the lines' columns.
void colonneDitta(frmPrdDist* w) {
  // This is a copy: the changes reach the grid only through SetColumns below.
  QVector<GridColumn> c = w->GridDistt->Columns();
  const QStringList bom = CnfBomCodes.split(QLatin1Char(','));
  // Fewer than three names change nothing. With "Alfa,Beta,Gamma" columns 6, 7 and 8 take the
  // three names in order.
  if (!CnfBomCodes.trimmed().isEmpty() && bom.size() >= 3) {
    for (int i = 0; i < 3; ++i) {
      c[6 + i].Caption = bom[i].trimmed();
      // The first name alone decides the width of all three columns: five characters keep the
      // widths, six set each to 1000.
      if (bom[0].trimmed().size() > 5) c[6 + i].Width = 1000;
    }
  }
  // Columns are reached by position here, so this function must follow any change in the order of
  // the columns of GridDistt.
  if (!CnfTrattSup.trimmed().isEmpty()) c[17].Caption = CnfTrattSup.trimmed();
  if (!CnfTrattTer.trimmed().isEmpty()) c[18].Caption = CnfTrattTer.trimmed();
  // Zero or less means that the company sets no width, and the form's own stays.
  if (CnfDimCod > 0) c[1].Width = CnfDimCod;
  if (CnfDimDes > 0) c[2].Width = CnfDimDes;
  w->GridDistt->SetColumns(c);
  w->GridDistt->ReBind();
  QVector<GridColumn> l = w->GridDist->Columns();
  if (CnfDimCod > 0) l[0].Width = CnfDimCod;
  if (CnfDimDes > 0) l[1].Width = CnfDimDes;
  w->GridDist->SetColumns(l);
  w->GridDist->ReBind();
  for (DataGrid* g : {w->GridDist, w->GridDistt, w->GridDisttL}) {
    if (!CnfFontName.trimmed().isEmpty() || CnfFontSize > 0) {
      // Starts from the grid's present font, so a company that sets only the size keeps the
      // family, and the other way round.
      QFont f = g->font();
      if (!CnfFontName.trimmed().isEmpty()) f.setFamily(CnfFontName.trimmed());
      if (CnfFontSize > 0) f.setPointSize(CnfFontSize);
      g->setFont(f);
    }
  }
}

}  // namespace

// Returns 0 when the window is open and -1 when the mode or the user check refuses it. opened may
// be null; if given, it is cleared first, so an early return leaves no stale pointer in it.
int ElabDist(MainFrame* main, int mode, const QString& caption, frmPrdDist** opened) {
  if (opened) *opened = nullptr;
  if (mode != 2 && mode != 8) return -1;
  if (!VerifUT(mode)) return -1;
  // A guarded pointer, because the window may be destroyed while its list opens; it then reads as
  // null, which is tested below.
  QPointer<frmPrdDist> w = new frmPrdDist();
  ErrSection s(QStringLiteral("Sect. ElabDist()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    if (CollForm.Contains(kChiave)) CollForm.Remove(kChiave);
    CollForm.Add(w, kChiave);
    w->Tag = QStringLiteral("Distinte Basi");
    w->setWindowTitle(caption.isEmpty() ? w->Tag : caption);
    // One editor at a time, in either mode.
    DisabilitaStrumenti(main, {{"Morvo", "Distinte Basi"}, {"Utilità", "Elab. Distinte Basi"}, {"zToolbar1", "Distinte Basi"}});
    if (mode == 8) {
      w->DistBaseTemp = true;
      for (Tool* t : w->ActiveBarPrc->Bands(QStringLiteral("Principale"))->tools()) {
        const int id = t->Id();
        // In mode 8 only the tools with these five ids stay visible; the rest of the band is
        // hidden.
        t->SetVisible(id == 1 || id == 3 || id == 8 || id == 11 || id == 13);
      }
      w->ActiveBarPrc->RecalcLayout();
      w->Strumento("Export")->SetEnabled(true);
      w->Command1->hide();
      w->Command2->hide();
      w->Check3->hide();
      w->StrumentoRighe("Allegati")->SetEnabled(false);
    }
    QString none;
    GestNumDecD(w->MaskEdBox8, none);
    GestNumDecD(w->GridDistt, none);
    GestNumDecD(w->GridDisttL, none);
    if (mode == 2 && !CnfQrySel) {
      // The administrator's clause of the list, from the company's configuration.
      const CondizioneSql c = distinte::CondizioneDittaDistinte();
      QString path = Catalogo::Anni().percorso(), sql = c.sql;
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      // A query that cannot be opened stops the whole opening, while one with no row or a null
      // value just leaves ExtraDitta as it was. It is read before ApriElenco so that the clause is
      // in place when the list opens.
      if (ApriDBAdo(nullptr, nullptr, path, sql, cn, rs, c.params) != 0) return -1;
      if (rs->RecordCount() > 0 && !rs->Value(0).isNull()) w->ExtraDitta = rs->Value(0).toString().trimmed();
    }
    // The grid's own fields plus others of the bill that it does not show as columns; set before
    // ApriElenco, which opens the list.
    w->StrAdo0 = CampiGrid(w->GridDist) +
                 QStringLiteral(", NUMERO, DATAC, DATAU, ORD, CODSCH, DESSCH, COSTFISS, UNITA_MIS1, PREZZ_VEN1, COST_MAT, COST_LAV, "
                                "TOTORE, CODDSSP, CODDSVR, SQZ, REVV");
    if (w->ApriElenco() != 0 || !w) return -1;
    colonneDitta(w);
    Tool* lingua = w->StrumentoRighe("Lingua");
    DizionCmbBx(91, 2, lingua, false);
    // No selection: nothing chosen, or a text shown that is not an entry.
    const int scelta = lingua->ListIndex();
    // An entry already chosen is kept. Otherwise the second entry is taken when CodIso is "US" and
    // the first in any other case.
    if (scelta < 0 || lingua->Text() != lingua->List(scelta)) lingua->SetListIndex(CodIso == QLatin1String("US") ? 1 : 0);
    Tool* livelli = w->StrumentoFasi("Num. Cent.");
    DizionCmbBx(258, 2, livelli, false);
    livelli->SetListIndex(-1);
    if (VisFinest(main, w, 0, QString()) != 0) return -1;
    DizionForm(0, w->objectName(), w, QString());
    DizionGlossario(w, {9903, 9939, 9940, 9937});
    InsTextTTT(w->MaskEdBox9->toolTip(), w->MaskEdBox10);
    if (!CnfDrawingCodes.trimmed().isEmpty()) w->MaskEdBox11->setToolTip(CnfDrawingCodes.split(QLatin1Char(',')).first().trimmed());
    if (mode == 8) w->GridDistt->setToolTip(QString());
    figure(w->ActiveBarPrc, {"Crea Distinta,New", "Cancella,Delete", "Duplica,Duplicate", "Export,Download", "Scheda Produzione,Work",
                             "Ricerca,Search", "Immagine,Image"}, 1);
    figure(w->ActiveBarPrc, {"Componenti,BOM", "Gantt,Gantt"}, 3);
    figure(w->ActiveBarPrc, {"Other,Articles", "Scheda Disegno,Legend", "Calcola,Calculate", "Stampa,Print", "Uscita,Exit"}, 0);
    figure(w->ActiveBar21, {"Store,Articles", "Note,Default", "Diagramma,File"}, 0);
    figure(w->ActiveBar21, {"Space,Item1", "Delete,Delete_Record", "Allegati,AddOn"}, 2);
    figure(w->ActiveBar22, {"Work Center,Work"}, 1);
    figure(w->ActiveBar22, {"Delete,Delete_Record"}, 2);
    figura(w->Command1, "Articles", 10);
    figura(w->Command2, "Work", 11);
    figura(w->Command3, "Work", 11);
    // The main window keeps the callback, perhaps longer than this window lives. The guarded copy
    // turns null on destruction, and the call then does nothing.
    QPointer<frmPrdDist> self = w;
    AllAttivazione(main, w, [self] {
      if (self) self->Form_Activate();
    });
    if (CnfFindA == 1 || CnfFindA == 61)
      w->MaskEdBox9->setFocus();
    else
      w->MaskEdBox10->setFocus();
    return 0;
  });
  // Every -1 from the section ends here, with the window unloaded. If the window has already gone,
  // w is null and there is nothing to unload.
  if (r != 0 && w) {
    UnloadForm(w);
    w = nullptr;
  }
  if (opened) *opened = r == 0 ? w.data() : nullptr;
  SetMousePointer(vbDefault);
  return r;
}

// Must run before the tools are used. The two names are the same ones that ElabDist disables in
// the main window, so they have to change together.
void RegistraDistinte() {
  Principale::RegistraAzione(QStringLiteral("Distinte Basi"),
                             [](Principale* main, Tool*, const QString& text) { return ElabDist(main, 2, text); });
  Principale::RegistraAzione(QStringLiteral("Elab. Distinte Basi"),
                             [](Principale* main, Tool*, const QString& text) { return ElabDist(main, 8, text); });
  // The import of bills into the staged ones, and the job orders and loads made from them.
  RegistraImportDistinte();
  // The article window's drawing card of its own article, and the tree of its bill.
  FinestreFrmPrdArt.schedaDisegno = [](QWidget* parent, std::shared_ptr<db::Recordset> articolo, bool editable) {
    // The recordset is shared with the article window, and editable becomes -1 for true and 0 for
    // false, the form VisProdArtDis takes.
    VisProdArtDis(new frmProdArtDis(parent), std::move(articolo), 0, editable ? -1 : 0);
  };
  FinestreFrmPrdArt.diagramma = [](long numero) { VisDiagrDist(numero); };
}
