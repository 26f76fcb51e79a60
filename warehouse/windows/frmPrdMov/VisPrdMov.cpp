// The openers of the warehouse-document window: the kind's tag, key, tables, tools
// and list, the window placed in the main window, the menu tool held while it is open.
#include "warehouse/windows/frmPrdMov/VisPrdMov.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/Principale.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/GestSelettori.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

namespace {
Catalogo catalogoDi(Db db) { return db == Db::Bolle ? Catalogo::Bolle() : db == Db::Fatture ? Catalogo::Fatture() : Catalogo::Moviment(); }
}  // namespace

QVector<int> GlossarioMov() { return {9903, 9904, 9404, 9405, 9101}; }

int ElabMovDoc(frmPrdMov* frm, int kind, MainFrame* main) {
  QPointer<frmPrdMov> w = frm;
  return AperturaDocumento(frm, QStringLiteral("Sect. ElabMov()"), [&](const ContestoDitta& ditta) {
    if (!TipoMovOk(kind)) return -1;
    const TipoMov& t = TipoMovDi(kind);
    w->DelTipo(t.tag, t.chiave, kind);
    w->setWindowTitle(kind == 2 ? DizionMsg(1391) + QStringLiteral("  '") + AnnoSfx : t.tag + QStringLiteral("  '") + AnnoSfx);
    w->vrf->setText(QString::number(kind));
    w->SpcTB = t.spcTB;
    // Movements have no transport data; their reference is shown and kept.
    if (kind == 2) w->ActiveBar21->ToolById(3)->SetEnabled(false);
    if (kind == 2 || kind == 8) {
      w->Label6->setText(DizionMsg(770));
      w->Label6->show();
      w->MaskEdBox35->SetDataSource(w->datMov, QStringLiteral("FATTFORN"));
      w->MaskEdBox35->show();
    }
    if (kind == 13) {
      w->MaskEdBox47->show();
      if (QWidget* l = w->findChild<QWidget*>(QStringLiteral("Label47"))) l->show();
    }
    if (CnfNoFatMlt == 1 || CnfNoFatMlt == 4 || CnfNoFatMlt == 6) w->gridMovv->Column(10).Visible = true;
    if (CnfFiscMg && kind == 2) {
      w->CheckMF->SetDataSource(w->datMov, QStringLiteral("FISCMG"));
      w->CheckMF->show();
      w->GridMov->Column(0).DataField = QStringLiteral("NUMERO_DOC");
      w->GridMov->ReBind();
    }
    w->StrAdo0 = ColonneElencoMov(ditta, kind);
    w->SqlFAD0 = ElencoMov(ditta, kind, QString());
    w->CnMov = catalogoDi(t.catalogo).connessione();

    std::shared_ptr<db::Connection> cn;
    if (w->ApriDati(catalogoDi(t.catalogo).percorso(), cn, RigheVuoteMov(ditta, kind)) != 0 || !w) return -1;
    const auto prc = [&](const char* name) { return w->barPrc->FindTool(QStringLiteral("Principale"), QString::fromUtf8(name)); };
    // Movements recover no number, close no open items, have no books; the other
    // kinds purge none.
    if (kind == 2) {
      prc("Recup. Num.")->SetVisible(false);
      prc("Chiude Partite")->SetVisible(false);
      prc("Bollettari")->SetVisible(false);
    } else {
      prc("Scarica")->SetVisible(false);
    }
    if (kind != 12) prc("Bollettari")->SetVisible(false);
    if (kind != 13) prc("Caus. Cont.")->SetVisible(false);
    if (kind == 12) GestBollett(w->barPrc, QStringLiteral("Bollettari"), AnnoSfx);
    QString none;
    GestNumDecD(w->gridMovv, none);
    w->barPP->FindTool(QStringLiteral("Principale"), QStringLiteral("Auto Art."))->SetChecked(CnfAutoArtic);
    if (kind == 2) w->barPP->FindTool(QStringLiteral("Principale"), QStringLiteral("FatturaElettronica"))->SetVisible(false);
    w->StrumentiPerScheda(0);

    const int posto = main && main->PlacementOption() == 1 ? 1 : 0;
    if (w->Mostra(main, posto) != 0 || !w) return -1;
    w->Traduci(QStringLiteral("frmPrdMov"), GlossarioMov());
    AperturaIntera(main, w, QSize(1500, 760));
    db::Recordset* h = w->Testa();
    if (!CnfFastExe && h && h->RecordCount() > 0) h->MoveLast();
    if (w->MaskEdBox22->isEnabled()) w->MaskEdBox22->setFocus();
    InsTextTTT(w->MaskEdBox22->toolTip(), w->MaskEdBox39);
    return 0;
  });
}

int ElabMov(frmPrdMov* frm, MainFrame* main) { return ElabMovDoc(frm, 2, main); }

void RegistraPrdMov() {
  Principale::RegistraAzione(QStringLiteral("Movimenti"),
                             [](Principale* main, Tool*, const QString&) { return ElabMov(new frmPrdMov, main); });
  const struct {
    const char* tool;
    int kind;
  } comandi[] = {{"D.D.T.", 12}, {"D.D.T. di Carico", 8}, {"Fatture Accompagn.", 13}};
  for (const auto& c : comandi) {
    const int kind = c.kind;
    Principale::RegistraAzione(QString::fromUtf8(c.tool), [kind](Principale* main, Tool*, const QString&) {
      // The command of the main bar and of its tool bar open the same window: the
      // other stays off while it is open.
      const int r = ElabMovDoc(new frmPrdMov, kind, main);
      if (r == 0 && main) {
        const QString nome = kind == 12 ? QStringLiteral("D.D.T.") : kind == 8 ? QStringLiteral("D.D.T. di Carico") : QStringLiteral("Fatture Accompagn.");
        for (const char* band : {"Documenti", "zToolbar1"})
          if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), nome)) t->SetEnabled(false);
      }
      return r;
    });
  }
}
