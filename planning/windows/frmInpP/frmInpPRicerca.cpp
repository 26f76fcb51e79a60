// The planning window's results: the two search boxes, the column sorts, the search
// conditions and the three prints of the planned lines. The lines the grid holds after
// a search are the ones the release works on.
#include <QEvent>
#include <QHeaderView>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/GlbInstall.h"
#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdRicerca.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/dialogs/frmSqlIP.h"
#include "planning/engine/MdRicPianif.h"
#include "planning/windows/frmInpP/frmInpP.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {

const QString kCondizioni = QStringLiteral("Condizioni Pianif.");
const QString kDialogo = QStringLiteral("Duecento");

// A box left: the search runs then, with CnfRicTab.
class UscitaCasella : public QObject {
 public:
  UscitaCasella(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) f_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};

// The first row, in the grid's order, whose column begins with `testo` taken as typed:
// "%", "_" and "*" are characters like any other, the case and the apostrophes compared
// as every search compares them.
bool primaCheInizia(db::Recordset& rs, const QString& colonna, const QString& testo) {
  const QString t = TestoRicercaLocale(testo);
  auto c = rs.Clone();
  for (c->MoveFirst(); !c->Eof(); c->MoveNext())
    if (TestoRicercaLocale(c->Value(colonna).toString()).startsWith(t)) {
      rs.SetBookmark(c->Bookmark());
      return true;
    }
  return false;
}

}  // namespace

int frmInpP::TipoElab() const { return Check5->isChecked() ? 0 : std::min(3, std::max(0, Combo1_->currentIndex()) + 1); }

void frmInpP::collegaRicerche() {
  MaskEdBox18->SetMask(QStringLiteral(">"));
  MaskEdBox18->setMaxLength(15);
  MaskEdBox19->SetMask(QStringLiteral(">"));
  MaskEdBox19->setMaxLength(50);
  for (MaskEdBox* b : {MaskEdBox18, MaskEdBox19}) b->setEnabled(true);
  const std::pair<MaskEdBox*, QString> caselle[] = {{MaskEdBox18, QStringLiteral("CODART")}, {MaskEdBox19, QStringLiteral("DESCRIZION")}};
  for (const auto& [box, colonna] : caselle) {
    MaskEdBox* b = box;
    const QString c = colonna;
    connect(b, &QLineEdit::textEdited, this, [this, b, c] {
      if (b->text().trimmed().isEmpty() || !CnfRicTab) RicPianiff(b, c);
    });
    b->installEventFilter(new UscitaCasella(b, [this, b, c] {
      if (CnfRicTab && !b->text().trimmed().isEmpty()) RicPianiff(b, c);
    }));
  }
  connect(GridMovv->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { GridMovv_HeadClick(col); });
  connect(ActiveBar22, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (running_ || !t || SSTab1_->Tab() != 1) return;
    const QString n = t->Name();
    if (n == QLatin1String("Ricerca"))
      CondPianif();
    else if (n == QLatin1String("Stampa") || n == QLatin1String("Ordinato") || n == QStringLiteral("Tracciabilità"))
      StampaPianif(t);
  });
}

void frmInpP::strumentiRicerca(bool risultati) {
  for (const char* t : {"Stampa", "Ricerca", "Ordinato"}) Strumento(QString::fromUtf8(t))->SetEnabled(risultati);
  // the traceability print only of lines traced to their orders
  Strumento(QStringLiteral("Tracciabilità"))->SetEnabled(risultati && Check3->isChecked());
}

void frmInpP::RicPianiff(MaskEdBox* box, const QString& colonna) {
  if (SSTab1_->Tab() != 1 || running_) return;
  ErrSection s(QStringLiteral("Sect. RicPianiff()"));
  s.run([&] {
    const auto& rs = DatMovv->Recordset();
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return 0;
    const QString typed = box->text().trimmed();
    if (typed.isEmpty()) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    // the lines shown stay; the grid moves to the first one found
    if (!primaCheInizia(*rs, colonna, typed)) NessunRisultato(box);
    return 0;
  });
}

void frmInpP::GridMovv_HeadClick(int col) {
  if (running_ || col < 0 || col >= GridMovv->Columns().size()) return;
  ErrSection s(QStringLiteral("Sect. GridMovv_HeadClick()"));
  s.run([&] {
    // only the parent code, the code, the description and the supplier sort
    const CondizioneSql q = RigheOrdinateInpP(ContestoDaGlobali(), Impostazioni(), TipoElab(), GridMovv->Column(col).DataField);
    if (q.vuota()) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    DatMovv->SetRecordSource(q.sql, q.params);
    DatMovv->Refresh();
    return 0;
  });
}

void frmInpP::CondPianif() {
  if (running_) return;
  QPointer<frmSqlIP> d = new frmSqlIP(this);
  if (CollForm.Contains(kDialogo)) CollForm.Remove(kDialogo);
  CollForm.Add(d, kDialogo);
  d->Tag = kCondizioni;
  d->setWindowTitle(DizionMsg(1220));
  d->MaskEdBox1->setEnabled(false);
  d->Check1->setEnabled(false);
  ShowModal(d);
  if (d && d->Confermato(kCondizioni)) {
    const QString condizione = d->ActiveBarPrc->Tag.trimmed();
    try {
      PointerGuard hourglass(PointerGuard::Hourglass);
      const CondizioneSql q = RigheCondizioniInpP(ContestoDaGlobali(), Impostazioni(), TipoElab(), condizione, Check14->isChecked());
      if (condizione.isEmpty()) {
        DatMovv->SetRecordSource(q.sql, q.params);
        DatMovv->Refresh();
      } else {
        // the dialog's condition is read as the role that can only read; the grid takes
        // the new lines only once they are read, and keeps its own otherwise
        const db::ConnectionInfo info = Catalogo::Produz().info();
        auto rs = std::make_shared<db::Recordset>();
        rs->OpenUserQuery(q.sql, InfoQuery(info), info);
        DatMovv->SetRecordset(rs);
      }
    } catch (const MorvoError& e) {
      VisErr(e);
    }
  }
  if (d) {
    d->Unload();
    delete d.data();
  }
  if (CollForm.Contains(kDialogo)) CollForm.Remove(kDialogo);
  activateWindow();
}

void frmInpP::StampaPianif(Tool* t) {
  const QString n = t->Name();
  const QString stem = n == QLatin1String("Stampa") ? QStringLiteral("Pianif1") : n == QLatin1String("Ordinato") ? QStringLiteral("Pianif10")
                                                                                                              : QStringLiteral("Pianif11");
  t->SetEnabled(false);
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // the settings key and the type are the program's numbers, not typed text; the
    // open mark is the flag's 0, as the server compares it
    QString selezione = QStringLiteral("({tbPianiff.CODICE} = %1 AND {tbPianiff.TIPOELAB} = %2 AND {tbPianiff.ELAB} = 0)")
                            .arg(Impostazioni())
                            .arg(TipoElab());
    int mode = 0;
    // the list prints the lines the grid holds, as a search left them; the other two
    // read the plan's open lines of the type
    const FonteStampa fonte = stem == QLatin1String("Pianif1") ? FonteStampa::Da(DatMovv) : FonteStampa{};
    StampRpt(0, mode, 0, PathStampe + stem + QStringLiteral(".rpt"), fonte, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
    return 0;
  });
  t->SetEnabled(true);
}
