// The opener of the quote and order window: the kind's tag, key, tables, tools and
// list, the window placed in the main window, the menu tool held while it is open.
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/Principale.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

// The texts are read elsewhere too. StrumentiMenu recognises the confirmation view by a tag ending
// in "Conferma", and for kinds 5, 6 and 7 the opener looks up the menu tool by this same text, so
// a changed word breaks both. A kind without a case of its own falls to the request for quotation,
// here as in chiaveDi.
QString tagDi(int kind) {
  switch (kind) {
    case 5: return QStringLiteral("Preventivi");
    case 6: return QStringLiteral("Ordini Cliente");
    case 4001: return QStringLiteral("Ordini Cliente - Conferma");
    case 7: return QStringLiteral("Ordini Fornitore");
    default: return QStringLiteral("Rich. Offerta Fornitore");
  }
}

QString chiaveDi(int kind) {
  switch (kind) {
    case 5: return QStringLiteral("Cinque");
    case 6:
    case 4001: return QStringLiteral("Sei");
    case 7: return QStringLiteral("Sette");
    default: return QStringLiteral("Quattromila");
  }
}

// A tool the bar doesn't have is passed over, so callers may hand on the result of FindTool
// untested.
void mostra(Tool* t, bool on) {
  if (t) t->SetVisible(on);
}

}  // namespace

QVector<int> GlossarioPO() { return {9903, 9904, 9404, 9405, 9155, 9202, 10460}; }

int VisPrdPO(frmPrdPO* frm, int& kind, MainFrame* main, const CondizioneSql& filtro, const QString& caption, int apriNC) {
  // A QPointer turns null when its window is destroyed. ApriDati and Mostra are each followed by a
  // test of it, so the setup stops instead of touching a window that went away during the call.
  QPointer<frmPrdPO> w = frm;
  return AperturaDocumento(frm, QStringLiteral("Sect. VisPrdPO()"), [&](const ContestoDitta& ditta) {
    // An unknown kind is refused before DelTipo, while tagDi and chiaveDi would still give it the
    // texts of kind 4000.
    if (!TipoPO(kind)) return -1;
    w->DelTipo(tagDi(kind), chiaveDi(kind), kind);
    w->setWindowTitle(caption);
    const auto pp = [&](const char* name) { return w->barPP->FindTool(QStringLiteral("Principale"), QString::fromUtf8(name)); };
    const auto pp1 = [&](const char* name) { return w->ActiveBarPP1->FindTool(QStringLiteral("Principale"), QString::fromUtf8(name)); };
    const auto prc = [&](const char* name) { return w->barPrc->FindTool(QStringLiteral("Principale"), QString::fromUtf8(name)); };
    // A null tool counts as not available; otherwise the window's own table decides for its kind.
    const auto disponibile = [&](const char* bar, Tool* t) { return t && w->StrumentoDelTipo(QLatin1String(bar), t->Name()); };
    if (kind == 6 || kind == 7) pp("Etichette")->SetEnabled(disponibile("ActiveBarPP", pp("Etichette")));
    if (kind != 6) mostra(pp("FatturaElettronica"), false);
    if (kind == 5 || kind == 6 || kind == 4001) {
      for (const char* n : {"Stampa Disp.", "Disponib."}) pp1(n)->SetEnabled(disponibile("ActiveBarPP1", pp1(n)));
    }
    pp1("Situazione")->SetEnabled(disponibile("ActiveBarPP1", pp1("Situazione")));
    // The accounting data belong to the customer orders (not their confirmation view).
    if (Tool* cont = w->ActiveBar21->ToolById(7)) cont->SetEnabled(kind == 6 && disponibile("ActiveBar21", cont));
    if (CnfNoFatMlt == 1 || CnfNoFatMlt == 4 || CnfNoFatMlt == 6) w->gridMovv->Column(12).Visible = true;
    // The copy to the network domain and the document exchange are shown only to the
    // kinds they serve.
    mostra(prc("Copia Dominio"), kind == 5 || kind == 6);
    mostra(prc("ImpExpDoc"), kind == 7);
    mostra(prc("ImpExpDoc1"), kind == 7);
    if (kind == 7 || kind == 4000) {
      // The supplier order's menu command passes -1, so any value but 0 shows the button.
      if (kind == 7 && apriNC) w->Command1->show();
      if (kind == 4000) w->gridMovv->Column(6).Visible = w->gridMovv->Column(7).Visible = false;
      // Column 18 is given over to the revision field for these two kinds. Its field and caption
      // are set before the ReBind below, as are the visibility changes above.
      GridColumn& rev = w->gridMovv->Column(18);
      rev.Caption = QStringLiteral("Rev.");
      rev.DataField = QStringLiteral("REVV");
      rev.Visible = true;
      for (const char* n : {"Tracciabilità", "Modifica"}) pp1(n)->SetEnabled(disponibile("ActiveBarPP1", pp1(n)));
      // A list narrowed by a caller's condition can't create documents for these two kinds; a
      // condition of blanks alone counts as none.
      if (!filtro.sql.trimmed().isEmpty()) prc("Crea")->SetEnabled(false);
    }
    w->gridMovv->ReBind();
    w->SpcTB = SuffissoPO(kind);
    w->StrAdo0 = ColonneElencoPO(kind);
    // A caller's condition keeps its values as parameters.
    w->SqlFAD0 = ElencoPO(ditta, kind, filtro);

    const QString moviment = Catalogo::Moviment().percorso();
    // The supplier kinds' traceability rows come with the document's.
    const auto tracciabilita = [&] {
      // For the other kinds there is nothing to open, and 0 lets ApriDati go on as after a
      // success.
      if (kind != 7 && kind != 4000) return 0;
      QString percorso = moviment, sql = TracciabilitaVuotaPO(kind);
      std::shared_ptr<db::Recordset> rs;
      return ApriDBAdo(w, w->datTracc, percorso, sql, w->CnMov, rs);
    };
    if (w->ApriDati(moviment, w->CnMov, RigheVuotePO(kind), tracciabilita) != 0 || !w) return -1;
    // The test must come while kind is still 4001, since it becomes 6 further down.
    if (kind == 4001) {
      // The confirmation view neither creates, deletes, fulfils, purges nor duplicates.
      for (int id = 0; id <= 4; ++id) w->barPrc->ToolById(id)->SetVisible(false);
    }
    QString none;
    GestNumDecD(w->gridMovv, none);
    pp("Auto Art.")->SetChecked(CnfAutoArtic);
    w->StrumentiPerScheda(0);

    // Kind 6 gives 500, kind 7 gives 1000 and the rest 0, the confirmation view included. A main
    // window whose placement option is 1 replaces the figure with 1.
    const int sinistra = kind == 6 ? 500 : kind == 7 ? 1000 : 0;
    const int posto = main && main->PlacementOption() == 1 ? 1 : sinistra;
    if (w->Mostra(main, posto) != 0 || !w) return -1;

    db::Recordset* h = w->Testa();
    // The list starts on its last document, unless CnfFastExe spares the move; an empty list is
    // left alone.
    if (!CnfFastExe && h && h->RecordCount() > 0) h->MoveLast();
    if (w->MaskEdBox12->isEnabled()) w->MaskEdBox12->setFocus();
    if (main && (kind == 5 || kind == 6 || kind == 7)) {
      // The same band and tool pairs are listed by StrumentiMenu for these kinds, so the two must
      // stay in step.
      const QString nome = tagDi(kind);
      for (const char* band : {"Morvo", "zToolbar1"})
        if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), nome)) t->SetEnabled(false);
    }
    // From here the confirmation view passes for customer orders: the caller's variable and vrf
    // both get 6, and the kind 6 texts below apply to it too. The placement and the menu tools
    // above have already been decided with 4001.
    if (kind == 4001) kind = 6;
    w->vrf->setText(QString::number(kind));
    QStringList figura{kind == 7 || kind == 4000 ? QStringLiteral("Command2,Supplier") : QStringLiteral("Command2,Customer"), QString()};
    int set = 5;
    if (main) ActBarIco(w->Command2, figura, set);
    w->Traduci(QStringLiteral("frmPrdPO"), GlossarioPO());
    // This runs after Traduci, so the tooltip handed to the other three boxes is the one
    // MaskEdBox12 has once the glossary was applied.
    if (DizUtente == QLatin1String("English") || DizUtente == QLatin1String("Spanish") || DizUtente == QLatin1String("Arabic"))
      for (QWidget* b : {static_cast<QWidget*>(w->MaskEdBox21), static_cast<QWidget*>(w->MaskEdBox30), static_cast<QWidget*>(w->MaskEdBox7)})
        InsTextTTT(w->MaskEdBox12->toolTip(), b);
    // Set after Traduci, so that this caption and tooltip are the last ones given.
    if (kind == 6) {
      w->GridMov->Column(7).Caption = DizionMsg(987);
      w->GridMov->ReBind();
      if (Tool* t = prc("Copia Dominio")) t->SetToolTipText(DizionMsg(9936));
    }
    AperturaIntera(main, w, QSize(1500, 760));
    return 0;
  });
}

void RegistraPrdPO() {
  const struct {
    const char* tool;
    int kind;
    int apriNC;
  } comandi[] = {{"Preventivi", 5, 0},
                 {"Ordini Cliente", 6, 0},
                 {"Ordini Fornitore", 7, -1},
                 {"Conf. Ord. Cliente", 4001, 0},
                 {"Rich. Off. Fornitore", 4000, 0}};
  for (const auto& c : comandi) {
    // Copied out of the table because the action runs long after this function has returned; the
    // lambda holds its own values, not references to the local array.
    const int kind = c.kind, nc = c.apriNC;
    Principale::RegistraAzione(QString::fromUtf8(c.tool), [kind, nc](Principale* main, Tool* tool, const QString&) {
      // VisPrdPO writes the kind back, so each press starts from a fresh copy: 4001 ends as 6 in
      // k, while the captured kind stays 4001 for the next press.
      int k = kind;
      const QString caption = tool ? tool->Caption() : QString();
      // A tool without a caption lends its name as the window's title; with no tool the title is
      // empty.
      return VisPrdPO(new frmPrdPO, k, main, CondizioneSql{}, caption.isEmpty() && tool ? tool->Name() : caption, nc);
    });
  }
}
