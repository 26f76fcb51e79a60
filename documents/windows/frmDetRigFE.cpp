// The e-invoice data of a row: the form, its behaviour and its opener. Every box is a
// column of the caller's current row; the row is saved on the caller's rows.
#include "documents/windows/frmDetRigFE.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdUtil.h"
#include "documents/windows/FinestreRiga.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof(); }

}  // namespace

// Builds, binds and wires the window before any rows are attached. The first six boxes get their
// column here; the last three stay unbound and disabled until VisDetRigFE knows the kind of
// document. Moves of DatMovv refresh the two heading labels.
frmDetRigFE::frmDetRigFE(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDetRigFE"));
  setWindowTitle(QStringLiteral("Dettaglio riga (Fattura Elettronica)"));
  auto* top = new QVBoxLayout(this);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* b = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"));
  b->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  vrf = new TextBox(this, QStringLiteral("vrf"));
  vrf->hide();
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Label10 = new QLabel(this);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label10->setStyleSheet(QStringLiteral("font-weight: bold"));
  Label11 = new QLabel(this);
  Label11->setObjectName(QStringLiteral("Label11"));
  top->addWidget(Image1);
  top->addWidget(Label10);
  top->addWidget(Label11);
  auto* g = new QGridLayout;
  top->addLayout(g, 1);
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  const auto data = [this](const char* name) { return Casella(this, QLatin1String(name), QStringLiteral("##-##-##")); };
  MaskEdBox12 = Casella(this, QStringLiteral("MaskEdBox12"), Lettere(20));
  MaskEdBox1 = data("MaskEdBox1");
  MaskEdBox2 = Casella(this, QStringLiteral("MaskEdBox2"), Lettere(20));
  MaskEdBox3 = Casella(this, QStringLiteral("MaskEdBox3"), Lettere(15));
  MaskEdBox4 = Casella(this, QStringLiteral("MaskEdBox4"), Lettere(15));
  MaskEdBox5 = Casella(this, QStringLiteral("MaskEdBox5"), Lettere(20));
  MaskEdBox6 = Casella(this, QStringLiteral("MaskEdBox6"), Lettere(20));
  MaskEdBox7 = data("MaskEdBox7");
  MaskEdBox8 = Casella(this, QStringLiteral("MaskEdBox8"), Lettere(20));
  LabelDDT = new QLabel(QStringLiteral("Numero DDT"), this);
  LabelDataDDT = new QLabel(QStringLiteral("Data DDT"), this);
  LabelStato = new QLabel(QStringLiteral("Stato Lavorato"), this);
  // A line gives either a ready-made label or a caption. LabelDDT, LabelDataDDT and LabelStato are
  // members because VisDetRigFE enables them later; the labels made from a caption are not touched
  // again.
  const struct {
    QLabel* label;
    const char* caption;
    MaskEdBox* box;
    const char* col;
  } righe[] = {{nullptr, "Id Documento", MaskEdBox12, "NOTE10"}, {nullptr, "Data", MaskEdBox1, "DATA"},
               {nullptr, "Numero Item", MaskEdBox2, "NOTE11"},   {nullptr, "CIG", MaskEdBox3, "NOTE20"},
               {nullptr, "CUP", MaskEdBox4, "NOTE21"},           {nullptr, "SAL", MaskEdBox5, "SAL"},
               {LabelDDT, nullptr, MaskEdBox6, nullptr},         {LabelDataDDT, nullptr, MaskEdBox7, nullptr},
               {LabelStato, nullptr, MaskEdBox8, nullptr}};
  int r = 0;
  for (const auto& x : righe) {
    g->addWidget(x.label ? x.label : new QLabel(QString::fromUtf8(x.caption), this), r, 0);
    g->addWidget(x.box, r++, 1);
    if (x.col) x.box->SetDataSource(DatMovv, QLatin1String(x.col));
    x.box->installEventFilter(this);
  }
  for (QWidget* w : {static_cast<QWidget*>(LabelDDT), static_cast<QWidget*>(LabelDataDDT), static_cast<QWidget*>(LabelStato),
                     static_cast<QWidget*>(MaskEdBox6), static_cast<QWidget*>(MaskEdBox7), static_cast<QWidget*>(MaskEdBox8)})
    w->setEnabled(false);
  g->setColumnStretch(1, 1);
  top->addWidget(DatMovv);
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
    s.run([&] {
      if (t->Name() == QLatin1String("Stampa")) {
        if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
      } else if (t->Name() == QLatin1String("Uscita")) {
        SetMousePointer(vbDefault);
        Chiudi();
      }
      return 0;
    });
  });
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) {
    if (AdoNumRec(DatMovv, reason) != 0) return;
    const auto& rs = DatMovv->Recordset();
    if (!suRiga(rs.get())) return;
    Label10->setText(rs->Value(QStringLiteral("CODICE")).toString());
    Label11->setText(rs->Value(QStringLiteral("DESCRIZION")).toString());
  });
  connect(DatMovv, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
  for (QToolButton* t : DatMovv->findChildren<QToolButton*>()) t->installEventFilter(this);
  QStringList icone{QStringLiteral("Stampa,Print"), QStringLiteral("Uscita,Exit"), QString()};
  int set = 0;
  ActBarIco(*ActiveBarPrc, QString(), icone, set);
  QString folder = QStringLiteral("#"), file = QStringLiteral("Icon5.jpg");
  VerifUDF(Image1, folder, file);
  resize(7000 / 15, 5200 / 15);
}

// Returns whether the focus may leave the field. Only MaskEdBox1 and MaskEdBox7 can be refused,
// and then only when bound, changed and rejected by VrfData. MaskEdBox7 has an empty DataField
// unless VisDetRigFE bound it, so it passes in the other kinds.
bool frmDetRigFE::Lascia(QWidget* field) {
  auto* m = qobject_cast<MaskEdBox*>(field);
  if (chiusa_ || !m || (m != MaskEdBox1 && m != MaskEdBox7) || m->DataField().isEmpty()) return true;
  if (!m->DataChanged() || VrfData(*m, false, 1, 0)) return true;
  m->setFocus();
  return false;
}

// Leaves in a strict order: check the focused date, write the boxes to the row, save the row,
// hide. A wrong date or a failed save returns before chiusa_ is set, so the window stays open and
// can be closed again later.
void frmDetRigFE::Chiudi() {
  if (chiusa_) return;
  if (QWidget* f = focusWidget(); f && !Lascia(f)) return;
  DatMovv->CommitBound();
  const auto& rs = DatMovv->Recordset();
  ErrSection s(QStringLiteral("Sect. Uscita()"));
  if (s.run([&] {
        // A row with no edit pending is skipped, so merely viewing it causes no save.
        if (rs && rs->IsOpen() && rs->EditMode() != db::adEditNone) rs->Update();
        return 0;
      }) != 0)
    return;
  // Set before hide, because hiding takes the focus from the field and would set off another check
  // through eventFilter.
  chiusa_ = true;
  hide();
  done(QDialog::Rejected);
}

bool frmDetRigFE::eventFilter(QObject* o, QEvent* e) {
  if (auto* b = qobject_cast<QToolButton*>(o); b && b->parent() == DatMovv && e->type() == QEvent::MouseButtonPress) {
    QWidget* f = focusWidget();
    // Returning true swallows the press, so the row stays put while its date is wrong. The check
    // is needed here since a click on a QToolButton doesn't by default take the focus from the
    // field. Buttons of the toolbar have another parent and pass.
    return f && f != b && !Lascia(f);
  }
  if (e->type() == QEvent::FocusIn && (o == MaskEdBox1 || o == MaskEdBox7)) {
    auto* m = static_cast<MaskEdBox*>(o);
    // Deferred because a mouse click places the cursor after the focus arrives and would undo the
    // selection. 8 is the length of "##-##-##", so the whole date is selected and typing replaces
    // it.
    QTimer::singleShot(0, m, [m] { m->setSelection(0, 8); });
  }
  if (!chiusa_ && LasciaIlCampo(e)) DopoLaUscita(this, o, [this](QWidget* f) { Lascia(f); });
  return false;
}

void frmDetRigFE::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Chiudi();
    return;
  }
  if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return;
  QDialog::keyPressEvent(e);
}

void frmDetRigFE::closeEvent(QCloseEvent* e) {
  // Chiudi decides: it may refuse, and when it agrees it ends the dialog itself through done.
  e->ignore();
  Chiudi();
}

// Takes over frm: the window is unloaded at the end whether it was shown or refused, so the caller
// must not use it afterwards.
void VisDetRigFE(frmDetRigFE* frm, QWidget* caller, int kind, DataControl* righe, bool editable) {
  QPointer<frmDetRigFE> w = frm;
  ErrSection s(QStringLiteral("Sect. VisDetRigFE()"));
  s.run([&] {
    // The tag has to be a non-zero number: "12" lets the window open, while "", "0" and "abc"
    // convert to 0 and give the message.
    if (!righe || !suRiga(righe->Recordset().get()) || righe->Tag().trimmed().toInt() == 0) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    {
      // The inner block ends the hourglass before ShowModal, which would otherwise run under the
      // wait pointer.
      PointerGuard hourglass(PointerGuard::Hourglass);
      if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
      w->setWindowTitle(DizionMsg(1382));
      w->vrf->setText(QString::number(kind));
      DizionForm(0, QStringLiteral("frmDetRigFE"), w, QString());
      w->DatMovv->SetRecordset(righe->Recordset());
      const auto& rs = w->DatMovv->Recordset();
      // Binds a box only if the rows have the column. Otherwise the box gets an empty name and
      // stays disabled, while its label is enabled either way.
      const auto lega = [&](MaskEdBox* m, QLabel* l, const char* col) {
        const bool c = rs->HasField(QLatin1String(col));
        m->SetDataSource(w->DatMovv, c ? QLatin1String(col) : QString());
        l->setEnabled(true);
        m->setEnabled(c && editable);
      };
      // Kind 33 enables the two DDT fields and kind 6 the state field; a kind outside both lists,
      // such as 5, leaves the three boxes unbound and disabled.
      if (kind == 10 || kind == 33 || kind == 38) {
        lega(w->MaskEdBox6, w->LabelDDT, "DDT_NUMDOC");
        lega(w->MaskEdBox7, w->LabelDataDDT, "DDT_DATA");
      }
      if (kind == 6 || kind == 7) lega(w->MaskEdBox8, w->LabelStato, "STATOLAV");
      for (MaskEdBox* m : {w->MaskEdBox12, w->MaskEdBox1, w->MaskEdBox2, w->MaskEdBox3, w->MaskEdBox4, w->MaskEdBox5}) m->setEnabled(editable);
      w->DatMovv->SetCaption(righe->Caption());
    }
    SetMousePointer(vbDefault);
    ShowModal(w);
    return 0;
  });
  if (w) UnloadForm(w);
  if (caller) caller->activateWindow();
}
