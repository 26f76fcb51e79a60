// The working-row detail of a job order: the form, its behaviour and its opener.
#include "documents/windows/frmDetRigLv.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdLavorazioni.h"
#include "core/windows/MdFinestre.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/MorvoError.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
constexpr int kLarghezza = 5000 / 15;  // the bars' full width
bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof(); }
double num(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
// A step as typed, from its digits; none when it is no number or more than an amount
// holds (refused, never cut).
std::optional<Fattore> fattoreDigitato(const QString& t) {
  QString d;
  if (!ReadNumberText(t, d)) return std::nullopt;
  try {
    const Fattore f = Fattore::DaTesto(d);
    Denaro::DaFattore(f);
    return f;
  } catch (const morvo::MorvoError&) {
    return std::nullopt;
  }
}

}  // namespace

frmDetRigLv::frmDetRigLv(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDetRigLv"));
  setWindowTitle(QStringLiteral("Dettaglio riga ... Lavorazione"));
  auto* top = new QVBoxLayout(this);
  Label10 = new QLabel(this);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label11 = new QLabel(this);
  Label11->setObjectName(QStringLiteral("Label11"));
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("Cod."), this));
  head->addWidget(Label10);
  head->addWidget(Label11, 1);
  top->addLayout(head);
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatOper = new DataControl(this, QStringLiteral("DatOper"));
  DatOper->hide();
  auto* g = new QGridLayout;
  top->addLayout(g);
  const auto testo = [this](const char* name) { return new TextBox(this, QLatin1String(name)); };
  Text10 = testo("Text10");
  Text9 = testo("Text9");
  Text9->setToolTip(QStringLiteral("(SQZ)"));
  Text5 = testo("Text5");
  Text1 = testo("Text1");
  Text2 = testo("Text2");
  Text8 = testo("Text8");
  Text7 = testo("Text7");
  Text6 = testo("Text6");
  Text3 = testo("Text3");
  Text4 = testo("Text4");
  for (TextBox* t : {Text10, Text9, Text2, Text4}) t->SetLocked(true);
  MaskEdBox1 = Casella(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox39 = Casella(this, QStringLiteral("MaskEdBox39"));
  MaskEdBox3 = Casella(this, QStringLiteral("MaskEdBox3"));
  MaskEdBox92 = Casella(this, QStringLiteral("MaskEdBox92"), QStringLiteral("##-##-##"));
  MaskEdBox45 = Casella(this, QStringLiteral("MaskEdBox45"));
  MaskEdBox36 = Casella(this, QStringLiteral("MaskEdBox36"), Lettere(15));
  MaskEdBox20 = Casella(this, QStringLiteral("MaskEdBox20"), Lettere(15));
  MaskEdBox21 = Casella(this, QStringLiteral("MaskEdBox21"), Lettere(15));
  MaskEdBox4 = Casella(this, QStringLiteral("MaskEdBox4"));
  MaskEdBox2 = Casella(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox2->setToolTip(QStringLiteral("Inserire valore di Tempo/Costo ... (per avanzare lavorazione del centro)"));
  Check1 = new CheckBox(QStringLiteral("Escluso"), this, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Articolo escluso dal calcolo (omaggio)"));
  Check2 = new CheckBox(QStringLiteral("Eseguito"), this, QStringLiteral("Check2"));
  Check2->setToolTip(QStringLiteral("Articolo già elaborato"));
  Check5 = new CheckBox(QStringLiteral("No Evasione"), this, QStringLiteral("Check5"));
  Check3 = new CheckBox(QStringLiteral("END"), this, QStringLiteral("Check3"));
  Check3->setToolTip(QStringLiteral("Attivare se fine lavorazione ... (prima del pulsante di calcolo)"));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->addItems({QStringLiteral("Da Iniziare"), QStringLiteral("In Esecuzione"), QStringLiteral("Terminato!")});
  Option1 = new QRadioButton(QStringLiteral("+"), this);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setToolTip(QStringLiteral("Aggiunge il valore ... al totale consuntivo"));
  Option1->setChecked(true);
  Option2 = new QRadioButton(QStringLiteral("-"), this);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option2->setToolTip(QStringLiteral("Sottrae il valore ... al totale consuntivo"));
  Command1 = new QPushButton(QStringLiteral("..."), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  const auto bottone = [this](const char* name, const char* figura) {
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QLatin1String(name));
    b->setMaximumWidth(30);
    const QIcon i = IconaTool(QLatin1String(figura));
    if (!i.isNull()) {
      b->setIcon(i);
      b->setText(QString());
    }
    return b;
  };
  Command2 = bottone("Command2", "Operators");
  Command4 = bottone("Command4", "Legend");
  Command5 = bottone("Command5", "Legend");
  Label7 = new QLabel(QStringLiteral("Consuntivo"), this);
  Label14 = new QLabel(QStringLiteral("T I M E"), this);
  Label14->setObjectName(QStringLiteral("Label14"));
  Label14->setToolTip(QStringLiteral("Doppio-click per cambiare stato ..."));
  Label14->installEventFilter(this);
  Shape2 = new QFrame(this);
  Shape3 = new QFrame(this);
  for (QFrame* f : {Shape2, Shape3}) {
    f->setFrameShape(QFrame::Box);
    f->setFixedHeight(12);
    f->setFixedWidth(0);
  }
  Shape2->setStyleSheet(QStringLiteral("background: #3a7bd5"));
  Shape3->setStyleSheet(QStringLiteral("background: #d54a3a"));
  const struct {
    const char* caption;
    QWidget* w;
    const char* field;
    QWidget* beside = nullptr;
  } campi[] = {{"Rif. Int.          Rif. Art.", Text10, "NUMERO"}, {"", Text9, "SQZ"},  {"Scheda Produzione", Text5, nullptr},
               {"Operatore", Text1, "CODICE_OPER", Command2},     {"", Text2, nullptr},  {"Centro CR", Text8, "CODCENTROC", Command5},
               {"PdC Ana.", Text7, "CODCONTO", Command4},         {"U.M.", Text6, "UNITA_MIS1"}, {"", Text3, "ALIQCOD"},
               {"Quantità", MaskEdBox1, "QUANTITA"},              {"Aliquota", MaskEdBox39, "CODICE_IVA"},
               {"% Indetraibile", MaskEdBox3, "PERC_IND"},        {"Consegna", MaskEdBox92, "DATACONS"},
               {"Flag Stampa", MaskEdBox45, "TIPP"},              {"Codice Disegno, Speciale, Variante", MaskEdBox36, "CODDS"},
               {"", MaskEdBox20, "CODDSSP"},                      {"", MaskEdBox21, "CODDSVR"}};
  int r = 0;
  for (const auto& c : campi) {
    g->addWidget(new QLabel(QString::fromUtf8(c.caption), this), r, 0);
    g->addWidget(c.w, r, 1);
    if (c.beside) g->addWidget(c.beside, r, 2);
    ++r;
    if (c.field) dynamic_cast<BoundControl*>(c.w)->SetDataSource(DatMovv, QLatin1String(c.field));
  }
  Check1->SetDataSource(DatMovv, QStringLiteral("ESCL"));
  Check2->SetDataSource(DatMovv, QStringLiteral("RUN"));
  Check5->SetDataSource(DatMovv, QStringLiteral("NOFATT"));
  auto* checks = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check2), static_cast<QWidget*>(Check5),
                     static_cast<QWidget*>(Combo1)})
    checks->addWidget(w);
  top->addLayout(checks);
  auto* step = new QGridLayout;
  step->addWidget(new QLabel(QStringLiteral("Preventivo"), this), 0, 0);
  step->addWidget(Text4, 0, 1);
  step->addWidget(Shape2, 0, 2);
  step->addWidget(Label7, 1, 0);
  step->addWidget(MaskEdBox4, 1, 1);
  step->addWidget(Shape3, 1, 2);
  step->addWidget(MaskEdBox2, 2, 1);
  step->addWidget(Option1, 2, 2);
  step->addWidget(Option2, 2, 3);
  step->addWidget(Check3, 2, 4);
  step->addWidget(Command1, 2, 5);
  step->addWidget(Label14, 0, 5);
  top->addLayout(step);
  top->addWidget(DatMovv);

  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) {
    if (AdoNumRec(DatMovv, reason) == 0 && !caricando_) {
      DisMask();
      DisOper();
    }
  });
  for (DataControl* dc : {DatMovv, DatOper})
    connect(dc, &DataControl::Error, this, [](int n, const QString& text) {
      if (n != 383) VisErrDati(n, text);
    });
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, &frmDetRigLv::CambiaStato);
  connect(Command1, &QPushButton::clicked, this, &frmDetRigLv::Passo);
  connect(Command2, &QPushButton::clicked, this, &frmDetRigLv::Operatore);
  connect(Command4, &QPushButton::clicked, this, &frmDetRigLv::Conto);
  connect(Command5, &QPushButton::clicked, this, &frmDetRigLv::CentroCosto);
  connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
    if (on) MaskEdBox2->setFocus();
  });
  for (MaskEdBox* m : {MaskEdBox2, MaskEdBox4})
    connect(m, &QLineEdit::editingFinished, this, [m] { VrfNum(*m, 0); });
  MaskEdBox2->setText(QStringLiteral("0"));
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  s.run([&] {
    DizionForm(0, objectName(), this, QString());
    DizionCmbBx(250, 0, Combo1, false);
    return 0;
  });
  vista_ = Label14->text();
}

bool frmDetRigLv::eventFilter(QObject* o, QEvent* e) {
  if (o == Label14 && e->type() == QEvent::MouseButtonDblClick) {
    CambiaVista();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void frmDetRigLv::CambiaVista() {
  Label14->setText(DizionMsg(VistaTempo() ? 857 : 856));
  vista_ = VistaTempo() ? QString() : QStringLiteral("T I M E");
  DisMask();
}

void frmDetRigLv::DisMask() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. DisMask()"));
  s.run([&] {
    caricando_ = true;
    // The work centre and the row's description.
    Label10->setText(rs->HasField(QStringLiteral("CODCENTRO")) ? rs->Value(QStringLiteral("CODCENTRO")).toString() : QString());
    Label11->setText(rs->Value(QStringLiteral("DESCRIZION")).toString());
    if (SolaLettura())
      Combo1->setEnabled(false);
    else
      Combo1->setCurrentIndex(qBound(0, int(num(rs->Value(QStringLiteral("STATO")))), 2));
    const bool tempo = VistaTempo();
    const double previsto = num(rs->Value(tempo ? QStringLiteral("QUANTITA2") : QStringLiteral("PREZZ_VEND")));
    const double effettivo = num(rs->Value(tempo ? QStringLiteral("TEMPOCNS") : QStringLiteral("COSTOCNS")));
    Text4->setText(Format(previsto, QStringLiteral("#,###.#0")));
    if (!SolaLettura()) MaskEdBox4->SetDataSource(DatMovv, tempo ? QStringLiteral("TEMPOCNS") : QStringLiteral("COSTOCNS"));
    int bp = 0, be = 0;
    if (!SolaLettura()) BarreLavorazione(previsto, effettivo, kLarghezza, bp, be);
    Shape2->setFixedWidth(bp);
    Shape3->setFixedWidth(be);
    caricando_ = false;
    return 0;
  });
  caricando_ = false;
}

void frmDetRigLv::DisOper() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get()) || !DatOper->HasConnectionString()) return;
  ErrSection s(QStringLiteral("Sect. DisOper()"));
  s.run([&] {
    Text2->clear();
    CondizioneSql q = SqlOperatoreLavorazione(qlonglong(num(rs->Value(QStringLiteral("CODICE_OPER")))));
    QString none;
    if (QueryDB2(DatOper, QString(), q.sql, none, q.params) != 0) return -1;
    const auto& o = DatOper->Recordset();
    if (o && o->RecordCount() > 0) {
      o->MoveFirst();
      Text2->setText(o->Value(QStringLiteral("NOMINATIVO")).toString().trimmed());
    }
    return 0;
  });
}

void frmDetRigLv::Attiva() {
  const auto& rs = DatMovv->Recordset();
  const bool avanza = Combo1->isEnabled() && suRiga(rs.get()) && int(num(rs->Value(QStringLiteral("STATO")))) != 2;
  for (QWidget* w : {static_cast<QWidget*>(Check3), static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2),
                     static_cast<QWidget*>(MaskEdBox2), static_cast<QWidget*>(Command1)})
    w->setEnabled(avanza);
  DisMask();
}

void frmDetRigLv::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Attiva();
}

void frmDetRigLv::segna() {
  if (!Modificata()) setWindowTitle(windowTitle() + QStringLiteral(" +++"));
}

bool frmDetRigLv::salva() {
  const auto& rs = DatMovv->Recordset();
  DatMovv->CommitBound();
  int mode = 1;
  QString none;
  bool lock = false;
  return BlockDBAdo(mode, *rs, none, lock) == 0;
}

void frmDetRigLv::CambiaStato(int index) {
  const auto& rs = DatMovv->Recordset();
  if (SolaLettura() || !suRiga(rs.get()) || caricando_) return;
  const int stato = int(num(rs->Value(QStringLiteral("STATO"))));
  if (index == stato) return;
  segna();
  if (index == 0 && MsgBox(DizionMsg(685), vbYesNo | vbQuestion, kMorvo) != vbYes) {
    Combo1->setCurrentIndex(stato);
    return;
  }
  ErrSection s(QStringLiteral("Sect. Combo1_Click()"));
  s.run([&] {
    if (!salva()) return -1;
    rs->SetValue(QStringLiteral("STATO"), QString::number(index));
    if (index == 0)
      for (const char* c : {"TEMPOCNS", "COSTOCNS", "CODICE_OPER"}) rs->SetValue(QLatin1String(c), 0);
    rs->Update();
    Attiva();
    return 0;
  });
}

void frmDetRigLv::Passo() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get())) return;
  // V as typed: a time, or in the cost view an amount, read from its digits
  const std::optional<Fattore> letto = fattoreDigitato(MaskEdBox2->text().trimmed());
  if (!letto || letto->zero()) {
    MsgBox(DizionMsg(353), vbInformation, kMorvo);
    MaskEdBox2->setFocus();
    return;
  }
  const bool fine = Check3->isChecked();
  if (fine && MsgBox(DizionMsg(686), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  segna();
  const bool tempo = VistaTempo(), aggiunge = Option1->isChecked();
  const Fattore v = *letto;
  StatoLavorazione prima{num(rs->Value(QStringLiteral("TEMPOCNS"))), Denaro::DaCampo(rs->Fields(QStringLiteral("COSTOCNS"))),
                         int(num(rs->Value(QStringLiteral("STATO"))))};
  const LimiteLavorazione limite{num(rs->Value(QStringLiteral("QUANTITA1"))), Denaro::DaCampo(rs->Fields(QStringLiteral("PREZZ_VEND")))};
  if (aggiunge && PassaLimite(prima, tempo, v, limite) && MsgBox(DizionMsg(687), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    if (!salva()) return -1;
    prima = {num(rs->Value(QStringLiteral("TEMPOCNS"))), Denaro::DaCampo(rs->Fields(QStringLiteral("COSTOCNS"))), prima.stato};
    const StatoLavorazione dopo =
        PassoLavorazione(prima, tempo, aggiunge, v, Denaro::DaCampo(rs->Fields(QStringLiteral("PREZZ_SCONT"))), fine);
    rs->SetValue(QStringLiteral("TEMPOCNS"), dopo.tempo);
    rs->SetValue(QStringLiteral("COSTOCNS"), dopo.costo.perServer());
    rs->SetValue(QStringLiteral("STATO"), QString::number(dopo.stato));
    rs->Update();
    MaskEdBox2->setText(QStringLiteral("0"));
    DisMask();
    if (fine) Attiva();
    return 0;
  });
}

void frmDetRigLv::Operatore() {
  const auto& rs = DatMovv->Recordset();
  if (!suRiga(rs.get()) || !ScegliOperatore) return;
  DatMovv->CommitBound();
  ScegliOperatore(this, rs.get());
  DatMovv->RefreshBound();
  DisOper();
}

void frmDetRigLv::Conto() {
  if (!suRiga(DatMovv->Recordset().get())) return;
  DatMovv->CommitBound();
  QString extra;
  SeekXPConti(4, extra, DatMovv, DatMovv, this);
  DatMovv->RefreshBound();
}

void frmDetRigLv::CentroCosto() {
  if (!suRiga(DatMovv->Recordset().get())) return;
  DatMovv->CommitBound();
  SeekXCdC(3, DatMovv, this);
  DatMovv->RefreshBound();
}

void frmDetRigLv::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F2) {
    DatMovv->CommitBound();
    hide();
    done(QDialog::Rejected);
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmDetRigLv::closeEvent(QCloseEvent* e) {
  // The close box hides the window; the opener reads its mark and unloads it.
  e->ignore();
  DatMovv->CommitBound();
  hide();
  done(QDialog::Rejected);
}

bool VisDetRigLv(frmDetRigLv* frm, QWidget* caller, const QString& kind, DataControl* rows, bool editable) {
  QPointer<frmDetRigLv> w = frm;
  bool changed = false;
  ErrSection s(QStringLiteral("Sect. VisDetRigLv()"));
  s.run([&] {
    if (!rows || !suRiga(rows->Recordset().get())) return 0;
    {
      PointerGuard hourglass(PointerGuard::Hourglass);
      if (caller) w->setParent(caller, w->windowFlags() | Qt::Dialog);
      w->setWindowTitle(DizionMsg(1381));
      w->vrf = kind;
      for (QWidget* c : w->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(c) || qobject_cast<TextBox*>(c) || qobject_cast<QFrame*>(c) == c || c == w->DatMovv) continue;
        if (qobject_cast<MaskEdBox*>(c) || qobject_cast<QCheckBox*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QRadioButton*>(c) ||
            qobject_cast<QPushButton*>(c))
          c->setEnabled(editable);
      }
      for (TextBox* t : {w->Text1, w->Text8, w->Text7, w->Text6, w->Text3, w->Text5}) t->SetLocked(!editable);
      if (!frmDetRigLv::ScegliOperatore) w->Command2->setEnabled(false);
      w->DatMovv->SetRecordset(rows->Recordset());
      QString path = Catalogo::Articoli().percorso();
      CondizioneSql q = SqlOperatoreLavorazione(std::nullopt);
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      if (ApriDBAdo(w, w->DatOper, path, q.sql, cn, rs, q.params) != 0 || !w) return -1;
      const auto& r = rows->Recordset();
      if (kind == QLatin1String("3000") || kind == QLatin1String("3001")) {
        w->Text5->setText(r->HasField(QStringLiteral("RIFSP")) ? r->Value(QStringLiteral("RIFSP")).toString() : QString());
        w->Text5->setToolTip(QStringLiteral("(") + DizionMsg(1214) + QStringLiteral(" ''RIFSP'')"));
      }
      w->DisOper();
      if (w->SolaLettura()) {
        w->Label7->hide();
        w->MaskEdBox4->hide();
        w->Combo1->setEnabled(false);
      }
      w->DisMask();
    }
    ShowModal(w);
    return 0;
  });
  if (w) {
    changed = w->Modificata() && (kind == QLatin1String("3000") || kind == QLatin1String("3001"));
    delete w.data();
  }
  return changed;
}
