// The working detail of a launch phase: its controls, behaviour and opener.
#include "documents/windows/frmDetRigLvL.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdLavorazioni.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// 6000 / 15 gives 400 pixels, the scale handed to BarreLavorazione; the widths it returns go
// straight into setFixedWidth.
constexpr int kLarghezza = 6000 / 15;  // the bars' full width
// The null test comes first, so a data control without a recordset can be passed in. An empty
// recordset fails as well, being at Eof and Bof at once.
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof(); }
// A column the rows don't have and a null value both read as 0, so callers can't tell either from
// a real zero.
double num(const db::Recordset& rs, const char* c) {
  const QString n = QLatin1String(c);
  return rs.HasField(n) && !rs.Value(n).isNull() ? rs.Value(n).toDouble() : 0;
}
QString testo(const db::Recordset& rs, const char* c) {
  const QString n = QLatin1String(c);
  return rs.HasField(n) && !rs.Value(n).isNull() ? rs.Value(n).toString() : QString();
}

}  // namespace

frmDetRigLvL::frmDetRigLvL(QWidget* parent) : QDialog(parent) {
  // The controls must exist before anything below connects to them, and DizionForm further down
  // needs the object name that costruisci sets.
  costruisci();
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatMovv, reason);
    Mostra();
  });
  connect(DatMovv, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) VisErrDati(n, text);
  });
  // Only these two boxes can ever be enabled, so only they need a check when an edit ends.
  for (MaskEdBox* m : {MaskEdBox5, MaskEdBox6})
    connect(m, &QLineEdit::editingFinished, this, [this, m] {
      // The work is queued so that it runs after the box has finished its own handling of the
      // edit. The order matters: the number is checked, then written to the row, and only then
      // does Mostra read the row again for the bars. With the dialog as context, a call still
      // waiting when it is destroyed is dropped.
      QMetaObject::invokeMethod(
          this, [this, m] {
            VrfNum(*m, 0);
            DatMovv->CommitBound();
            Mostra();
          },
          Qt::QueuedConnection);
    });
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  s.run([&] {
    DizionForm(0, objectName(), this, QString());
    return 0;
  });
  // The flag and the text of Label14 must agree from the start: 856 goes with the time view, 857
  // with the cost view. CambiaVista changes both together.
  tempo_ = true;
  Label14->setText(DizionMsg(856));
}

void frmDetRigLvL::costruisci() {
  setObjectName(QStringLiteral("frmDetRigLvL"));
  setWindowTitle(QStringLiteral("Dettaglio riga ... Lavorazione"));
  auto* top = new QVBoxLayout(this);
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  const auto etichetta = [this](const char* nome) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(nome));
    return l;
  };
  Label10 = etichetta("Label10");
  Label11 = etichetta("Label11");
  Label4 = etichetta("Label4");
  Label8 = etichetta("Label8");
  Label14 = etichetta("Label14");
  Label14->setToolTip(QStringLiteral("Doppio-click per cambiare stato ..."));
  // A QLabel has no double-click signal, so the dialog watches the label's events and eventFilter
  // picks out the double click.
  Label14->installEventFilter(this);
  const auto numero = [this](const char* nome) { return CasellaNumero(this, QLatin1String(nome), 15, QStringLiteral("#,###.#0")); };
  MaskEdBox1 = numero("MaskEdBox1");
  MaskEdBox2 = numero("MaskEdBox2");
  MaskEdBox3 = numero("MaskEdBox3");
  MaskEdBox4 = numero("MaskEdBox4");
  MaskEdBox5 = numero("MaskEdBox5");
  MaskEdBox6 = numero("MaskEdBox6");
  MaskEdBox92 = Casella(this, QStringLiteral("MaskEdBox92"), QStringLiteral("##-##-##"));
  MaskEdBox8 = Casella(this, QStringLiteral("MaskEdBox8"));
  MaskEdBox7 = Casella(this, QStringLiteral("MaskEdBox7"), QStringLiteral("##-##-##"));
  MaskEdBox9 = Casella(this, QStringLiteral("MaskEdBox9"));
  Check1 = new CheckBox(QStringLiteral("Fine/Inizio"), this, QStringLiteral("Check1"));
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Shape2 = new QFrame(this);
  Shape3 = new QFrame(this);
  for (QFrame* f : {Shape2, Shape3}) {
    f->setFrameShape(QFrame::Box);
    f->setFixedHeight(12);
    // The bars have no width until Mostra has a row to compute them from.
    f->setFixedWidth(0);
  }
  Shape2->setStyleSheet(QStringLiteral("background: #3a7bd5"));
  Shape3->setStyleSheet(QStringLiteral("background: #d54a3a"));
  Slider1 = new QSlider(Qt::Horizontal, this);
  Slider1->setObjectName(QStringLiteral("Slider1"));
  Slider1->setRange(0, 100);

  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("Cod."), this));
  head->addWidget(Label10);
  head->addWidget(Label11, 1);
  head->addWidget(new QLabel(QStringLiteral("Num.Lav."), this));
  head->addWidget(Label4);
  top->addLayout(head);
  auto* g = new QGridLayout;
  top->addLayout(g);
  // One table drives the layout and the binding. A new entry needs a box that derives from
  // BoundControl, because the cast in the loop is used without a test. Text1 and Text2 are bound
  // to the same column.
  const struct {
    const char* caption;
    QWidget* box;
    const char* field;
  } campi[] = {{"Costo Unitario", MaskEdBox1, "COSTUNIT_CC"}, {"Costo Totale", MaskEdBox2, "COSTTOT_CC"},
               {"Tempo Unitario", MaskEdBox3, "TEMPUNIT_CC"}, {"Tempo Totale", MaskEdBox4, "TEMPTOT_CC"},
               {"Costo Consuntivo", MaskEdBox5, "COSTOCNS"},  {"Tempo", MaskEdBox6, "TEMPOCNS"},
               {"Data Inizio", MaskEdBox92, "DATAINIZ"},      {"Ora Inizio", MaskEdBox8, "ORAINIZ"},
               {"Data Fine", MaskEdBox7, "DATAFIN"},          {"Ora Fine", MaskEdBox9, "ORAFIN"},
               {"", Check1, "FI"},                            {"U.M.", Text1, "UNITA_MIS1"},
               {"", Text2, "UNITA_MIS1"}};
  int r = 0;
  for (const auto& c : campi) {
    g->addWidget(new QLabel(QString::fromUtf8(c.caption), this), r / 2, (r % 2) * 2);
    g->addWidget(c.box, r / 2, (r % 2) * 2 + 1);
    dynamic_cast<BoundControl*>(c.box)->SetDataSource(DatMovv, QLatin1String(c.field));
    ++r;
  }
  // Only the actual cost and time may change, when the opener allows it.
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox92, MaskEdBox8, MaskEdBox7,
                                                   MaskEdBox9, Check1, Text1, Text2})
    w->setEnabled(false);
  auto* barre = new QGridLayout;
  barre->addWidget(Label8, 0, 0);
  barre->addWidget(Shape2, 0, 1, Qt::AlignLeft);
  barre->addWidget(Label14, 1, 0);
  barre->addWidget(Shape3, 1, 1, Qt::AlignLeft);
  barre->addWidget(Slider1, 2, 1);
  top->addLayout(barre);
  top->addWidget(DatMovv);
}

bool frmDetRigLvL::eventFilter(QObject* o, QEvent* e) {
  if (o == Label14 && e->type() == QEvent::MouseButtonDblClick) {
    CambiaVista();
    // Returning true ends the event here, so the label doesn't handle the double click too.
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void frmDetRigLvL::CambiaVista() {
  // The text is chosen from the old flag, before it is flipped: with tempo_ true the label gets
  // 857 and the view then becomes cost.
  Label14->setText(DizionMsg(tempo_ ? 857 : 856));
  tempo_ = !tempo_;
  Mostra();
}

void frmDetRigLvL::Mostra() {
  const auto& rs = DatMovv->Recordset();
  // Off a row, as after a move past the end, the display keeps what it last showed.
  if (!suRiga(rs.get())) return;
  Label10->setText(testo(*rs, "CODICE_CC"));
  Label11->setText(testo(*rs, "DESCRIZ_CC"));
  Label4->setText(testo(*rs, "NUMLAV_CC"));
  const int stato = int(num(*rs, "STATO"));
  // State 1 shows text 863 and state 2 shows 864. Any other value shows 862, including a null
  // state, which num reads as 0.
  Label8->setText(DizionMsg(stato == 1 ? 863 : stato == 2 ? 864 : 862));
  // The planned total and the actual value go in together, so both bars share one scale. The unit
  // cost and unit time take no part.
  int bp = 0, be = 0;
  if (tempo_)
    BarreLavorazione(num(*rs, "TEMPTOT_CC"), num(*rs, "TEMPOCNS"), kLarghezza, bp, be);
  else
    BarreLavorazione(num(*rs, "COSTTOT_CC"), num(*rs, "COSTOCNS"), kLarghezza, bp, be);
  Shape2->setFixedWidth(bp);
  Shape3->setFixedWidth(be);
}

void frmDetRigLvL::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F2) {
    // Taking the focus away ends the edit in the current box, and CommitBound then writes the
    // bound values before the dialog closes. The result is Rejected, yet the typed values are
    // kept: neither key cancels.
    if (QWidget* f = focusWidget()) f->clearFocus();
    DatMovv->CommitBound();
    hide();
    done(QDialog::Rejected);
    return;
  }
  QDialog::keyPressEvent(e);
}

// The opener takes over the window and deletes it on every path, so the caller must not use the
// pointer afterwards. The QPointer becomes null if the window is destroyed earlier, for instance
// together with its parent, and the final delete then does nothing.
void VisDetRigLvL(frmDetRigLvL* frm, QWidget* caller, DataControl* fasi, bool editable) {
  QPointer<frmDetRigLvL> w = frm;
  ErrSection s(QStringLiteral("Sect. VisDetRigLvL()"));
  s.run([&] {
    if (!fasi || !suRiga(fasi->Recordset().get())) return 0;
    // Qt::Dialog is passed again because a plain change of parent would turn the window into a
    // child widget inside the caller.
    if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
    w->setWindowTitle(DizionMsg(1381));
    // The recordset is shared with the caller, not reopened: the detail starts on the caller's
    // current phase, and moving or editing here acts on the caller's own rows.
    w->DatMovv->SetRecordset(fasi->Recordset());
    w->DatMovv->SetCaption(fasi->Caption());
    w->MaskEdBox5->setEnabled(editable);
    w->MaskEdBox6->setEnabled(editable);
    w->Slider1->setValue(50);
    w->Slider1->setEnabled(false);
    // Called directly so that the labels and bars are right before the window appears, whether or
    // not setting the recordset reported a move.
    w->Mostra();
    ShowModal(w);
    return 0;
  });
  delete w.data();
  if (caller) caller->setFocus();
}
