#include "parties/windows/frmClientiSC.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdUtil.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/MdCFDiz.h"
#include "parties/engine/MdStdFido.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
constexpr int kTwips = 15;
constexpr int kBarTwips = 4000;
const QString kAmount = QStringLiteral("#,##0.00");

QString importo(double v) { return Format(v, kAmount); }

// A credit field as shown, and as the user edits it (no thousands separators, which
// the number check would read as a decimal point).
QString mostrato(const QVariant& v, const QString& pattern) { return v.isNull() ? QString() : Format(v, pattern); }
QString modificabile(const QVariant& v) {
  if (v.isNull()) return QString();
  QString t = QString::number(v.toDouble(), 'f', 2);
  t.replace(QLatin1Char('.'), DecimalSeparator());
  return t;
}
QString formatoDi(const QString& field) { return field == QLatin1String("NUMINSOL") ? QStringLiteral("###") : QStringLiteral("#,##0.00"); }

// A due date as the instalments keep it: a date, or a six- or eight-digit text.
QDate scadenza(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return DataDaTesto(v.toString(), ContestoDaGlobali());
}

morvo::MaskEdBox* box(QWidget* parent, const char* name) {
  auto* b = new morvo::MaskEdBox(parent, QLatin1String(name));
  return b;
}
morvo::TextBox* text(QWidget* parent, const char* name) {
  auto* t = new morvo::TextBox(parent, QLatin1String(name));
  t->setReadOnly(true);
  t->setAlignment(Qt::AlignRight);
  return t;
}
}  // namespace

frmClientiSC::frmClientiSC(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmClientiSC"));
  setWindowTitle(QStringLiteral("Scadenzario Pagamenti"));
  auto* layout = new QVBoxLayout(this);

  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* band = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Stampa"), QStringLiteral("Stampa"));
  band->Add(1, QStringLiteral("Uscita"), QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  band->Add(2, QStringLiteral("Calcola"), QStringLiteral("Calcola"))
      ->SetToolTipText(QStringLiteral("Calcola DDT, Ordini, Mov.ti, Esposizioni ..."));
  layout->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) { Comando(t->Name()); });

  DatCF = new DataControl(this, QStringLiteral("DatCF"));
  DatCF->hide();
  DatScad = new DataControl(this, QStringLiteral("DatScad"));
  GridScad = new DataGrid(this, QStringLiteral("GridScad"));
  GridScad->SetDataSource(DatScad);
  GridColumn amount = GridColumn::Of(QString(), QStringLiteral("TOTXXX"), 1500);
  amount.NumberFormat = kAmount;
  amount.Alignment = dbgRight;
  GridColumn inCurrency = GridColumn::Of(QStringLiteral("Totale (Valuta)"), QStringLiteral("TOTVALUTA"), 1500);
  inCurrency.NumberFormat = kAmount;
  inCurrency.Alignment = dbgRight;
  GridColumn date = GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATA"), 900);
  date.NumberFormat = QStringLiteral("0#-##-##");
  GridColumn due = GridColumn::Of(QStringLiteral("Scad."), QStringLiteral("DATA_SCAD"), 900);
  due.NumberFormat = QStringLiteral("dd-MM-yy");
  GridScad->SetColumns({GridColumn::Of(QString(), QStringLiteral("CNT"), 400),
                        GridColumn::Of(QStringLiteral("Fatt."), QStringLiteral("NUMERO"), 800), date,
                        GridColumn::Of(QStringLiteral("Tipo"), QStringLiteral("TIPO"), 1500), due,
                        GridColumn::Of(QString(), QStringLiteral("CONTROLLO"), 400), amount,
                        GridColumn::Of(QStringLiteral("Rata"), QStringLiteral("NUMRATA"), 500),
                        GridColumn::Of(QStringLiteral("Valuta"), QStringLiteral("VALUTA"), 900), inCurrency});
  layout->addWidget(GridScad, 1);
  layout->addWidget(DatScad);

  auto* totals = new QGridLayout;
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Text7 = text(this, "Text7");
  totals->addWidget(new QLabel(QStringLiteral("Totale:"), this), 0, 0);
  totals->addWidget(Text7, 0, 1);
  totals->addWidget(Label4, 0, 2, 1, 2);
  MaskEdBox35 = box(this, "MaskEdBox35");
  MaskEdBox36 = box(this, "MaskEdBox36");
  MaskEdBox37 = box(this, "MaskEdBox37");
  Label2 = new QLabel(QStringLiteral("Totale Insoluti"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(QStringLiteral("N° Insol."), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  totals->addWidget(new QLabel(QStringLiteral("Fido"), this), 1, 0);
  totals->addWidget(MaskEdBox35, 1, 1);
  totals->addWidget(Label2, 1, 2);
  totals->addWidget(MaskEdBox36, 1, 3);
  totals->addWidget(Label3, 1, 4);
  totals->addWidget(MaskEdBox37, 1, 5);
  Text1 = text(this, "Text1");
  Text3 = text(this, "Text3");
  Text4 = text(this, "Text4");
  Text5 = text(this, "Text5");
  Text5->setToolTip(QStringLiteral("(Comprende anche Pag.ti Sospesi)"));
  Text6 = text(this, "Text6");
  totals->addWidget(new QLabel(QStringLiteral("DDT (non fatturati)"), this), 2, 0);
  totals->addWidget(Text1, 2, 1);
  totals->addWidget(new QLabel(QStringLiteral("Ordini (non evasi)"), this), 2, 2);
  totals->addWidget(Text3, 2, 3);
  totals->addWidget(new QLabel(QStringLiteral("Movimenti (sospesi)"), this), 2, 4);
  totals->addWidget(Text4, 2, 5);
  totals->addWidget(new QLabel(QStringLiteral("Totale Esposizione"), this), 3, 0);
  totals->addWidget(Text5, 3, 1);
  totals->addWidget(new QLabel(QStringLiteral("Fido - Esposizione"), this), 3, 2);
  totals->addWidget(Text6, 3, 3);
  layout->addLayout(totals);

  auto* frame = new QGroupBox(QStringLiteral("Indicatori Fido/Esposizione"), this);
  auto* bars = new QGridLayout(frame);
  Shape2 = new QFrame(frame);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape3 = new QFrame(frame);
  Shape3->setObjectName(QStringLiteral("Shape3"));
  for (QFrame* f : {Shape2, Shape3}) {
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->setFixedHeight(12);
    f->setFixedWidth(0);
  }
  Shape2->setStyleSheet(QStringLiteral("background: #3c8d3c"));
  Shape3->setStyleSheet(QStringLiteral("background: #c0392b"));
  bars->addWidget(Shape2, 0, 0, Qt::AlignLeft);
  bars->addWidget(Shape3, 1, 0, Qt::AlignLeft);
  bars->setColumnMinimumWidth(0, kBarTwips / kTwips);
  Stoplight = new QLabel(frame);
  Stoplight->setObjectName(QStringLiteral("Stoplight"));
  Stoplight->setFixedSize(24, 24);
  bars->addWidget(Stoplight, 0, 1, 2, 1);
  Image1 = new QLabel(frame);
  Image1->setObjectName(QStringLiteral("Image1"));
  bars->addWidget(Image1, 0, 2, 2, 1);
  Slider1 = new QSlider(Qt::Horizontal, frame);
  Slider1->setObjectName(QStringLiteral("Slider1"));
  Slider1->setEnabled(false);
  bars->addWidget(Slider1, 2, 0, 1, 3);
  layout->addWidget(frame);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (Timer1->interval() == 0) {
      Label4->setVisible(true);
      return;
    }
    Label4->setVisible(!Label4->isVisible());
  });

  for (MaskEdBox* b : {MaskEdBox35, MaskEdBox36, MaskEdBox37}) b->installEventFilter(this);
  connect(MaskEdBox35, &QLineEdit::editingFinished, this, [this] { leaveBox(MaskEdBox35, QStringLiteral("FIDO"), true); });
  connect(MaskEdBox36, &QLineEdit::editingFinished, this, [this] { leaveBox(MaskEdBox36, QStringLiteral("TOTINSOL"), false); });
  connect(MaskEdBox37, &QLineEdit::editingFinished, this, [this] { leaveBox(MaskEdBox37, QStringLiteral("NUMINSOL"), false); });
  connect(DatCF, &DataControl::Error, this, [](int n, const QString&) {
    if (n != 383) VisErrDati(n, ErrorText(n));
  });
  connect(DatScad, &DataControl::Error, this, [](int n, const QString&) {
    if (n != 383) VisErrDati(n, ErrorText(n));
  });
}

void frmClientiSC::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!activated_) {
    activated_ = true;
    Form_Activate();
  }
}

bool frmClientiSC::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && Editabile && DatCF->Recordset()) {
    const QString field = watched == MaskEdBox35 ? QStringLiteral("FIDO")
                          : watched == MaskEdBox36 ? QStringLiteral("TOTINSOL")
                          : watched == MaskEdBox37 ? QStringLiteral("NUMINSOL")
                                                   : QString();
    if (!field.isEmpty()) {
      auto* b = static_cast<MaskEdBox*>(watched);
      try {
        b->setText(field == QLatin1String("NUMINSOL") ? mostrato(DatCF->Recordset()->Value(field), QStringLiteral("###"))
                                                      : modificabile(DatCF->Recordset()->Value(field)));
        b->setModified(false);
      } catch (const MorvoError& e) {
        VisErr(e);
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmClientiSC::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Comando(QStringLiteral("Uscita"));
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmClientiSC::setBar(QFrame* bar, int& store, double twips) {
  store = int(twips < 0 ? 0 : (twips > kBarTwips ? kBarTwips : twips));
  bar->setFixedWidth(store / kTwips);
}

void frmClientiSC::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    // The party's own figures.
    const auto& cf = DatCF->Recordset();
    if (cf && cf->IsOpen() && !cf->Eof() && !cf->Bof()) {
      const QVariant fido = cf->Value(QStringLiteral("FIDO"));
      MaskEdBox35->setText(fido.isNull() ? QString() : Format(fido, QStringLiteral("#,##0.00")));
      const QVariant unpaid = cf->HasField(QStringLiteral("TOTINSOL")) ? cf->Value(QStringLiteral("TOTINSOL")) : QVariant();
      MaskEdBox36->setText(unpaid.isNull() ? QString() : Format(unpaid, QStringLiteral("#,##0.00")));
      const QVariant count = cf->HasField(QStringLiteral("NUMINSOL")) ? cf->Value(QStringLiteral("NUMINSOL")) : QVariant();
      MaskEdBox37->setText(count.isNull() ? QString() : Format(count, QStringLiteral("###")));
    }
    // The instalments: their total and the part already due.
    double total = 0, overdue = 0;
    const QDate today = DataDaTesto(DataLav, ContestoDaGlobali());
    const auto& rs = DatScad->Recordset();
    if (rs && rs->IsOpen() && rs->RecordCount() > 0) {
      rs->MoveFirst();
      while (!rs->Eof()) {
        const double v = Numero(rs->Value(QStringLiteral("TOTXXX")));
        total += v;
        const QDate due = scadenza(rs->Value(QStringLiteral("DATA_SCAD")));
        if (due.isValid() && today.isValid() && due < today) overdue += v;
        rs->MoveNext();
      }
      rs->MoveFirst();
    }
    Label4->setText(importo(total));
    Text7->setText(importo(total));
    if (overdue > 0) {
      Label4->setText(Label4->text() + QStringLiteral(" - ") + importo(overdue));
      Timer1->start(1500);
    }
    if (CnfGestFido)
      CalcolaTotali();
    else
      ElabFido();
    Semaforo();
    return 0;
  });
}

int frmClientiSC::CalcolaTotali() {
  ErrSection s(QStringLiteral("Sect. CalcolaTotali()"));
  return s.run([&] {
    int mode = Tag == QLatin1String("Clienti") ? -1 : -2;
    const int code = DatCF->Recordset()->Value(QStringLiteral("CODICE")).toInt();
    double notes = 0, orders = 0, movements = 0;
    Errore errore;
    {
      PointerGuard hourglass(PointerGuard::Hourglass);
      CalcTotFido(mode, code, notes, orders, movements, ContestoDaGlobali(), errore);
    }
    if (errore.presente()) VisErrore(errore);
    Text1->setText(importo(notes));
    Text3->setText(importo(orders));
    Text4->setText(importo(movements));
    return ElabFido();
  });
}

int frmClientiSC::ElabFido() {
  ErrSection s(QStringLiteral("Sect. ElabFido()"));
  return s.run([&] {
    double exposure = 0;
    for (TextBox* t : {Text1, Text3, Text4, Text7})
      if (!t->text().trimmed().isEmpty()) exposure += NumeroMostrato(t->text());
    Text5->setText(importo(exposure));
    setBar(Shape2, shape2_, 0);
    setBar(Shape3, shape3_, 0);
    Text6->clear();
    const auto& cf = DatCF->Recordset();
    if (!cf || !cf->IsOpen() || cf->Eof() || cf->Bof()) return 0;
    if (cf->Value(QStringLiteral("FIDO")).isNull()) return 0;
    const double limit = NumeroMostrato(MaskEdBox35->text());
    Text6->setText(importo(limit - exposure));
    if (limit >= exposure) {
      setBar(Shape2, shape2_, kBarTwips);
      if (limit != 0 && exposure >= 0) setBar(Shape3, shape3_, kBarTwips / limit * exposure);
    } else {
      setBar(Shape3, shape3_, kBarTwips);
      if (exposure != 0) setBar(Shape2, shape2_, kBarTwips / exposure * limit);
    }
    return 0;
  });
}

int frmClientiSC::Semaforo() {
  ErrSection s(QStringLiteral("Sect. Semaforo()"));
  return s.run([&] {
    if (CnfSemaforo == 0) return 0;
    light_ = QStringLiteral("SLGreen");
    QString tip;
    const auto& cf = DatCF->Recordset();
    if (cf && cf->IsOpen() && !cf->Eof() && !cf->Bof() && cf->HasField(QStringLiteral("TOTINSOL")) &&
        Numero(cf->Value(QStringLiteral("TOTINSOL"))) > 0) {
      light_ = QStringLiteral("SLYellow");
      tip = Label2->text() + QLatin1Char('/') + Label3->text();
    }
    if (NumeroMostrato(MaskEdBox35->text()) > 0 && NumeroMostrato(Text6->text()) < 0) {
      light_ = QStringLiteral("SLRed");
      tip = DizionMsg(996);
    }
    MostraSemaforo(Stoplight, light_, tip);
    return 0;
  });
}

void frmClientiSC::leaveBox(MaskEdBox* b, const QString& field, bool recalc) {
  if (!Editabile) return;
  try {
    const QVariant old = DatCF->Recordset()->Value(field);
    if (!b->isModified()) {
      b->setText(mostrato(old, formatoDi(field)));
      return;
    }
    b->setModified(false);
    if (VerificaNumero(b, modificabile(old))) {
      b->setFocus();
      return;
    }
    const QString t = b->text().trimmed();
    const QVariant now = t.isEmpty() ? QVariant() : QVariant(NumeroMostrato(t));
    DatCF->Recordset()->SetValue(field, now);
    b->setText(mostrato(now, formatoDi(field)));
  } catch (const MorvoError& e) {
    VisErr(e);
    return;
  }
  if (recalc) CalcolaTotali();
}

void frmClientiSC::Comando(const QString& tool) {
  try {
    if (tool == QLatin1String("Stampa")) {
      Timer1->setInterval(0);
      Timer1->stop();
      Label4->setVisible(true);
      if (MsgBox(DizionMsg(3), vbYesNo + vbQuestion, QStringLiteral("Morvo")) != vbYes) return;
      const QPixmap image = grab();
      QPrinter printer;
      QPrintDialog dlg(&printer, this);
      if (ShowModal(&dlg) != QDialog::Accepted) return;
      QPainter p(&printer);
      const QRect page = p.viewport();
      const QPixmap scaled = image.scaled(page.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      p.drawPixmap(0, 0, scaled);
    } else if (tool == QLatin1String("Calcola")) {
      CalcolaTotali();
      Semaforo();
    } else if (tool == QLatin1String("Uscita")) {
      SetMousePointer(vbDefault);
      close();
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

void VisClientiSC(frmClientiSC* window, std::shared_ptr<db::Recordset> party, int code, const QString& side,
                  bool editable) {
  try {
    SetMousePointer(vbHourglass);
    window->Tag = side;
    window->Editabile = editable;
    window->setWindowTitle(DizionMsg(1436));
    window->DatCF->SetRecordset(std::move(party));
    window->GridScad->Column(6).Caption =
        DizionMsg(1053) + QStringLiteral(" (") + ValutaNome.left(6).trimmed() + QLatin1Char(')');
    window->GridScad->ReBind();
    const QString table = TabellaScadenze(side);
    QString path = Catalogo::Anni().percorso();
    QString none;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(window, window->DatScad, path, none, window->CnScad, rs) != 0) return;
    static const QStringList columns{"CNT", "NUMERO", "DATA", "TIPO", "DATA_SCAD", "CONTROLLO", "TOTXXX", "NUMRATA",
                                     "VALUTA", "TOTVALUTA"};
    if (ScadenzePresenti(*window->CnScad, table)) {
      CondizioneSql q = ScadenzeCF(table, code);
      if (ApriDBAdo(window, window->DatScad, path, q.sql, window->CnScad, rs, q.params) != 0) return;
    } else {
      // The company keeps no open instalments yet: an empty list.
      rs = std::make_shared<db::Recordset>();
      rs->OpenRows(columns, QVector<unsigned>(columns.size(), 25), {}, table);
      window->DatScad->SetRecordset(rs);
    }
    for (MaskEdBox* b : {window->MaskEdBox35, window->MaskEdBox36, window->MaskEdBox37}) b->setEnabled(editable);
    window->ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Calcola"))->SetEnabled(editable);
    QStringList pictures = EmptyTexts(10);
    pictures[0] = QStringLiteral("Stampa,Print");
    pictures[1] = QStringLiteral("Uscita,Exit");
    pictures[2] = QStringLiteral("Calcola,Calculate");
    int set = 0;
    ActBarIco(*window->ActiveBar21, QString(), pictures, set);
    // A decorative picture: an installation without it shows the window all the same.
    QString folder = QStringLiteral("#"), file = QStringLiteral("Icon22.jpg");
    VerifUDF(window->Image1, folder, file);
    SetMousePointer(vbDefault);
    ShowModal(window);
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}
