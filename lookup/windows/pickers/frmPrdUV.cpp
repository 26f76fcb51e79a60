#include "lookup/windows/pickers/frmPrdUV.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdUltimiPrezzi.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}

frmPrdUV::frmPrdUV(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrdUV"));
  setWindowTitle(QStringLiteral("Ultimi Prezzi di Vendita"));
  setModal(true);
  setMinimumSize(15000 / 15, 9615 / 15 / 2);
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* band = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Cancella"));
  band->Add(1, QStringLiteral("Scarica"))->SetToolTipText(QStringLiteral(" Scarica Vendite"));
  band->Add(2, QStringLiteral("Scarica Corrisp."))->SetToolTipText(QStringLiteral("Scarica Vendite Corrispondenti ..."));
  band->Add(3, QStringLiteral("Stampa"));
  band->Add(4, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  band->Add(5, QStringLiteral("Nomin. Cli."));
  band->Add(6, QStringLiteral("Ins. Nomin."))->SetToolTipText(QStringLiteral("Nominativo del Cliente (F2)"));
  lay->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Uscita"))
      Uscita();
    else if (t->Name() == QLatin1String("Cancella") && Tag == QLatin1String("Ultimi Prezzi di Vendita (Articoli)"))
      Scegli();
  });

  auto* filters = new QHBoxLayout;
  lay->addLayout(filters);
  MaskEdBox52 = new MaskEdBox(this, QStringLiteral("MaskEdBox52"));
  MaskEdBox52->SetMask(QStringLiteral(">"));
  MaskEdBox52->setMaxLength(15);
  MaskEdBox53 = new MaskEdBox(this, QStringLiteral("MaskEdBox53"));
  MaskEdBox53->setMaxLength(50);
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox1->SetMask(QStringLiteral("##-##-##"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox2->SetMask(QStringLiteral("##-##-##"));
  for (MaskEdBox* b : {MaskEdBox52, MaskEdBox53, MaskEdBox1, MaskEdBox2}) filters->addWidget(b, b == MaskEdBox53 ? 2 : 1);

  DatUV = new DataControl(this, QStringLiteral("DatUV"));
  DatCF = new DataControl(this, QStringLiteral("DatCF"));
  DatPagam = new DataControl(this, QStringLiteral("DatPagam"));
  DatCF->hide();
  DatPagam->hide();
  GridUV = new DataGrid(this, QStringLiteral("GridUV"));
  const QString amount = QStringLiteral("#,##0.00"), percent = QStringLiteral("#0.00");
  const struct {
    const char* caption;
    const char* field;
    const QString* format;
  } columns[] = {{"Codice", "CODICE", nullptr},        {"Descrizione", "DESCRIZION", nullptr}, {"U.M.", "UNITA_MIS1", nullptr},
                 {"Listino", "PREZZ_LIST", &amount},  {"Sc.%", "SCON_RICAR", &percent},       {"2°Sc.%", "SCONTO1", &percent},
                 {"3°Sc.%", "SCONTO2", &percent},      {"F.M.", "FATMLT1", &percent},          {"2° F.M.", "FATMLT2", &percent},
                 {"3° F.M.", "FATMLT3", &percent},     {"Totale", "PREZZ_VEND", &amount},      {"Q.tà", "QUANTITA", &amount},
                 {"Variante 1", "VAR", nullptr},       {"Variante 2", "VAR1", nullptr},        {"Data", "DATA", nullptr},
                 {"Acquisto", "PREZZ_ORIG", &amount}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), 1100);
    if (c.format) {
      g.NumberFormat = *c.format;
      g.Alignment = dbgRight;
    }
    cols.append(g);
  }
  cols[0].Locked = true;
  // The factors show only where the configuration uses them.
  for (int i = 7; i <= 9; ++i) cols[i].Visible = false;
  GridUV->SetColumns(cols);
  GridUV->SetDataSource(DatUV);
  lay->addWidget(GridUV, 1);
  lay->addWidget(DatUV);

  auto* frame = new QGridLayout;
  lay->addLayout(frame);
  const auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  Label1 = label("Label1");
  Label2 = label("Label2");
  Label3 = label("Label3");
  Label4 = label("Label4");
  Label5 = label("Label5");
  Label6 = label("Label6");
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text2->hide();
  Image1 = label("Image1");
  frame->addWidget(Label1, 0, 0);
  frame->addWidget(Label2, 0, 1);
  frame->addWidget(Label3, 1, 0);
  frame->addWidget(Label4, 1, 1);
  frame->addWidget(Label5, 2, 0);
  frame->addWidget(Label6, 2, 1);
  frame->addWidget(Image1, 0, 2, 3, 1);

  connect(DatUV, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatUV, reason);
    if (DatUV->Tag() != QLatin1String("0")) VisDati();
  });
  for (DataControl* dc : {DatUV, DatCF, DatPagam})
    connect(dc, &DataControl::Error, this, [](int number, const QString& text) {
      if (number != 383) MsgBox(QStringLiteral("[Error] %1 - %2").arg(number).arg(text), vbOKOnly, kMorvo);
    });
  connect(GridUV, &QAbstractItemView::doubleClicked, this, [this] {
    Tool* choose = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Cancella"));
    if (Tag == QLatin1String("Ultimi Prezzi di Vendita (Articoli)") && choose->Visible()) Scegli();
  });
  DizionForm(0, objectName(), this, QString());
}

frmPrdUV::~frmPrdUV() { CollForm.Remove(QStringLiteral("Centocinqua")); }

void frmPrdUV::VisDati() {
  const auto& rs = DatUV->Recordset();
  for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6}) l->clear();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return;
  ErrSection s(QStringLiteral("Sect. VisDati()"));
  s.run([&] {
    const qlonglong customer = rs->Value(QStringLiteral("X_CODICE_CF")).toLongLong();
    const qlonglong payment = rs->Value(QStringLiteral("CODICE_PAG")).toLongLong();
    QString name, terms;
    const auto first = [](DataControl* dc) {
      const auto& r = dc->Recordset();
      return r && r->IsOpen() && r->RecordCount() > 0 ? r->Value(1).toString().trimmed() : QString();
    };
    QString none;
    CondizioneSql q = SqlClienteUltimiPrezzi(customer);
    if (DatCF->HasConnectionString() && QueryDB2(DatCF, QString(), q.sql, none, q.params) == 0) name = first(DatCF);
    q = SqlPagamentoUltimiPrezzi(payment);
    if (DatPagam->HasConnectionString() && QueryDB2(DatPagam, QString(), q.sql, none, q.params) == 0) terms = first(DatPagam);
    Label1->setText(QString::number(customer) + QStringLiteral(" ") + name);
    Label2->setText(QString::number(payment) + QStringLiteral(" ") + terms);
    Label3->setText(rs->Value(QStringLiteral("TIPODOC")).toString().trimmed() + QStringLiteral(" ") + rs->Value(QStringLiteral("NUMDOC")).toString());
    Label4->setText(rs->Value(QStringLiteral("DATA")).toString().trimmed());
    Label5->setText(rs->Value(QStringLiteral("OPERATORE")).toString().trimmed());
    return 0;
  });
}

void frmPrdUV::Scegli() {
  scelta_ = true;
  hide();
}

void frmPrdUV::Uscita() {
  Tag.clear();
  scelta_ = false;
  hide();
}

void frmPrdUV::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmPrdUV::reject() { Uscita(); }

// The close box is refused: the window ends through its tools.
void frmPrdUV::closeEvent(QCloseEvent* e) { e->ignore(); }
