#include "lookup/windows/pickers/frmPrdUV.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "lookup/windows/ElencoScheda.h"
#include "core/engine/MdRicerca.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdQuery.h"
#include "core/windows/principale/Principale.h"
#include "lookup/engine/Condizione.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
const QString kChiaveMenu = QStringLiteral("Cinquecento");
const QString kChiaveModale = QStringLiteral("Centocinqua");
const QString kBandaMenu = QStringLiteral("Mag-Ord");
const QString kStrumentoMenu = QStringLiteral("Ultimi Prezzi Vendita");

// The columns "Listino" to "3° F.M." and the numbers among the others.
bool colonnaPrezzo(int col) { return col >= 3 && col <= 9; }
bool colonnaNumero(int col) { return colonnaPrezzo(col) || col == 11 || col == 15; }

void abilitaMenu(bool on) {
  if (MainFrame* main = Zero())
    if (Tool* t = main->MainBar()->FindTool(kBandaMenu, kStrumentoMenu)) t->SetEnabled(on);
}

bool numero(const QVariant& v, double& out) {
  const QString t = v.toString().trimmed();
  if (t.isEmpty()) return false;
  return ReadNumber(t, out);
}

}  // namespace

void frmPrdUV::ImpostaColonne(bool prezzoAcquisto) {
  QVector<GridColumn>& c = GridUV->Columns();
  if (CnfNoSconti) c[5].Visible = c[6].Visible = false;
  if (CnfNoFatMlt > 1) c[7].Locked = true;
  if (CnfNoFatMlt > 0) {
    c[7].Visible = true;
    const bool more = CnfNoFatMlt != 1 && CnfNoFatMlt != 4 && CnfNoFatMlt != 6;
    c[8].Visible = c[9].Visible = more;
  }
  if (NoPrezAcq || !prezzoAcquisto) c[15].Visible = false;
}

QString frmPrdUV::TagMenu() { return QStringLiteral("Ultimi Prezzi di Vendita"); }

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
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, &frmPrdUV::toolClick);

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
  // The dates of the documents, from and to, on their own; the code and the
  // description over their columns.
  filters->addStretch(1);
  filters->addWidget(new QLabel(DizionMsg(1005), this));
  filters->addWidget(MaskEdBox1);
  filters->addWidget(new QLabel(DizionMsg(1006), this));
  filters->addWidget(MaskEdBox2);
  // The search boxes filter as they are typed into, or (CnfRicTab) when they are
  // left or emptied; the dates when they are left.
  for (MaskEdBox* b : {MaskEdBox52, MaskEdBox53}) {
    connect(b, &QLineEdit::textEdited, this, [this](const QString& t) {
      if (Menu() && (!CnfRicTab || t.trimmed().isEmpty())) VerSql();
    });
    connect(b, &QLineEdit::editingFinished, this, [this, b] {
      if (Menu() && CnfRicTab && !b->text().trimmed().isEmpty()) VerSql();
    });
  }
  connect(MaskEdBox1, &QLineEdit::editingFinished, this, [this] {
    if (!Menu()) return;
    if (!MaskEdBox1->ClipText().trimmed().isEmpty() && !VrfData(*MaskEdBox1, false, 0, 0)) return;
    MaskEdBox2->SetText(MaskEdBox1->Text());
    VerSql();
  });
  connect(MaskEdBox2, &QLineEdit::editingFinished, this, [this] {
    if (!Menu()) return;
    if (!MaskEdBox2->ClipText().trimmed().isEmpty() && !VrfData(*MaskEdBox2, false, 0, 0)) return;
    VerSql();
  });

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
  // The article's columns belong to the article, the date to the document, and
  // "Totale" is always the one the prices give.
  for (int i : {0, 1, 2, 10, 14}) cols[i].Locked = true;
  // The factors show only where the configuration uses them.
  for (int i = 7; i <= 9; ++i) cols[i].Visible = false;
  GridUV->SetColumns(cols);
  GridUV->SetDataSource(DatUV);
  auto* ricerche = new RicercheSopra(this, GridUV);
  ricerche->Aggiungi(MaskEdBox52, QStringLiteral("CODICE"));
  ricerche->Aggiungi(MaskEdBox53, QStringLiteral("DESCRIZION"));
  lay->addWidget(ricerche);
  GridUV->BeforeColUpdate = [this](int col, QVariant& v) { return CellaPrezzo(col, v); };
  connect(GridUV, &DataGrid::AfterColUpdate, this, [this](int) { salvaRiga(); });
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
      if (number != 383) VisErrDati(number, text);
    });
  connect(GridUV, &QAbstractItemView::doubleClicked, this, [this] {
    Tool* choose = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Cancella"));
    if (Tag == QLatin1String("Ultimi Prezzi di Vendita (Articoli)") && choose->Visible()) Scegli();
  });
  DizionForm(0, objectName(), this, QString());
}

frmPrdUV::~frmPrdUV() {
  if (Menu()) {
    if (CollForm.Find(kChiaveMenu) == this) CollForm.Remove(kChiaveMenu);
    abilitaMenu(true);
  } else {
    CollForm.Remove(kChiaveModale);
  }
}

void frmPrdUV::toolClick(Tool* t) {
  const QString name = t->Name();
  if (name == QLatin1String("Uscita")) {
    Uscita();
    return;
  }
  if (!Menu()) {
    if (name == QLatin1String("Cancella") && Tag == QLatin1String("Ultimi Prezzi di Vendita (Articoli)")) Scegli();
    return;
  }
  // The tool and the list wait while the action runs.
  QPointer<frmPrdUV> self(this);
  t->SetEnabled(false);
  GridUV->setEnabled(false);
  if (name == QLatin1String("Cancella"))
    Cancella();
  else if (name == QLatin1String("Scarica"))
    Scarica();
  else if (name == QLatin1String("Scarica Corrisp."))
    ScaricaCorrisp();
  else if (name == QLatin1String("Stampa"))
    Stampa();
  else if (name == QLatin1String("Ins. Nomin."))
    InsNomin();
  if (!self) return;
  t->SetEnabled(true);
  GridUV->setEnabled(true);
}

void frmPrdUV::VisDati() {
  const auto& rs = DatUV->Recordset();
  for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6}) l->clear();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof() || DatUV->Tag() == QLatin1String("0")) return;
  SetMousePointer(vbHourglass);
  ErrSection s(QStringLiteral("Sect. VisDati()"));
  s.run([&] {
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    const qlonglong customer = rs->Value(QStringLiteral("X_CODICE_CF")).toLongLong();
    const qlonglong payment = rs->Value(QStringLiteral("CODICE_PAG")).toLongLong();
    QString none;
    if (customer > 0 && DatCF->HasConnectionString()) {
      CondizioneSql q = SqlClienteUltimiPrezzi(customer);
      const auto& c = DatCF->Recordset();
      if (QueryDB2(DatCF, QString(), q.sql, none, q.params) == 0 && c && c->IsOpen() && c->RecordCount() > 0) {
        c->MoveFirst();
        Label1->setText(text(c->Value(QStringLiteral("NOMINATIVO"))).trimmed());
        QString address;
        const QVariant cap = c->Value(QStringLiteral("CAP")), via = c->Value(QStringLiteral("INDIRIZZO")),
                       town = c->Value(QStringLiteral("LOCALITA")), prov = c->Value(QStringLiteral("PROVINCIA"));
        if (!cap.isNull()) address += cap.toString().trimmed() + QLatin1Char(' ');
        if (!via.isNull()) address += via.toString().left(20).trimmed() + QLatin1Char(' ');
        if (!town.isNull()) address += town.toString().left(20).trimmed();
        if (!prov.isNull() && !prov.toString().trimmed().isEmpty()) address += QStringLiteral(" (") + prov.toString().trimmed() + QLatin1Char(')');
        Label2->setText(address);
        QString contact;
        const QVariant person = c->Value(QStringLiteral("PERS_RIF")), phone = c->Value(QStringLiteral("TELEFONO"));
        if (!person.isNull()) contact += person.toString().left(20).trimmed();
        if (!phone.isNull() && !phone.toString().trimmed().isEmpty()) contact += QStringLiteral(" - ") + phone.toString().left(15).trimmed();
        Label3->setText(contact);
      }
    }
    if (payment > 0 && DatPagam->HasConnectionString()) {
      CondizioneSql q = SqlPagamentoUltimiPrezzi(payment);
      const auto& p = DatPagam->Recordset();
      if (QueryDB2(DatPagam, QString(), q.sql, none, q.params) == 0 && p && p->IsOpen() && p->RecordCount() > 0) {
        p->MoveFirst();
        Label6->setText(text(p->Value(QStringLiteral("TIPO"))).trimmed());
      }
    }
    const QVariant kind = rs->Value(QStringLiteral("TIPODOC"));
    QString doc;
    if (!kind.isNull() && !kind.toString().trimmed().isEmpty()) {
      doc = DizionMsg(1015) + QLatin1Char(' ') + kind.toString().trimmed() + QStringLiteral("  ") + DizionMsg(952) + QLatin1Char(' ') +
            text(rs->Value(QStringLiteral("NUMDOC"))).trimmed();
      const QVariant date = rs->Value(QStringLiteral("DATA"));
      if (!date.isNull() && !date.toString().trimmed().isEmpty()) doc += QStringLiteral(" - ") + date.toString().trimmed();
    }
    const QVariant op = rs->Value(QStringLiteral("OPERATORE"));
    if (!op.isNull()) doc += QStringLiteral(" (") + op.toString() + QLatin1Char(')');
    Label4->setText(doc);
    // The price columns follow the row's pricing mode (the modal uses are opened on
    // the rows of one mode and keep the columns their opener set).
    if (Menu()) {
      QVector<GridColumn>& c = GridUV->Columns();
      if (!CnfNoSconti) c[5].Visible = c[6].Visible = true;
      if (rs->Value(QStringLiteral("RICARSCON")).toInt() != 0) {
        c[3].Caption = DizionMsg(1114);
        c[4].Caption = DizionMsg(1115);
        if (!NoPrezAcq) c[15].Visible = true;
      } else {
        c[3].Caption = DizionMsg(1116);
        c[4].Caption = DizionMsg(1117);
        c[5].Visible = c[6].Visible = false;
      }
      GridUV->ReBind();
    }
    return 0;
  });
  SetMousePointer(vbDefault);
}

bool frmPrdUV::CellaPrezzo(int col, QVariant& value) {
  if (!Menu()) return false;
  const auto& rs = DatUV->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return false;
  // A typed list price is taken by its digits, as the total is worked out from it.
  Denaro listinoDigitato;
  const bool listinoTesto = col == 3 && value.typeId() != QMetaType::Double &&
                            ImportoDigitato(value.toString(), listinoDigitato);
  if (colonnaNumero(col)) {
    if (colonnaPrezzo(col) && value.toString().trimmed().isEmpty()) value = 0.0;
    double v = 0;
    if (value.typeId() == QMetaType::Double) {
      v = value.toDouble();
    } else if (!numero(value, v)) {
      return false;  // the wrong type: the cell keeps what it had
    }
    value = v;
  } else {
    value = value.toString().left(col == 12 || col == 13 ? 15 : 50);
  }
  // The row is written under its record lock: a row another workstation edits is
  // refused, naming it.
  int mode = 1;
  QString field = QStringLiteral("SQZ");
  if (!lock_ && BlockDBAdo(mode, *rs, field, lock_) != 0) return false;
  ErrSection s(QStringLiteral("Sect. GridUV_BeforeColUpdate()"));
  const int r = s.run([&] {
    const auto val = [&](int c, const char* f) { return c == col ? value : rs->Value(QString::fromLatin1(f)); };
    const auto num = [](const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); };
    PrezziUltimaVendita p;
    p.listino = col != 3     ? Denaro::DaCampo(rs->Fields(QStringLiteral("PREZZ_LIST")))
                : listinoTesto ? listinoDigitato
                               : Denaro::DaValore(value);
    p.cambio = num(rs->Value(QStringLiteral("CAMBIO")));
    p.sconto = rs->Value(QStringLiteral("RICARSCON")).toInt() != 0;
    p.percentuale = num(val(4, "SCON_RICAR"));
    const QVariant s2 = val(5, "SCONTO1"), s3 = val(6, "SCONTO2");
    if (!s2.isNull()) p.sconto2 = s2.toDouble();
    if (!s3.isNull()) p.sconto3 = s3.toDouble();
    p.fattore1 = num(val(7, "FATMLT1"));
    p.fattore2 = num(val(8, "FATMLT2"));
    p.fattore3 = num(val(9, "FATMLT3"));
    rs->SetValue(QStringLiteral("PREZZ_VEND"), TotaleUltimaVendita(p, CnfNumDecD).perServer());
    return 0;
  });
  return r == 0;
}

void frmPrdUV::salvaRiga() {
  const auto& rs = DatUV->Recordset();
  if (!rs || !lock_) return;
  ErrSection s(QStringLiteral("Sect. GridUV_AfterColUpdate()"));
  s.run([&] {
    if (rs->EditMode() != db::adEditNone) rs->Update();
    return 0;
  });
  // The lock goes as soon as the row is saved; the list stays where it is.
  std::shared_ptr<db::Connection> cn = rs->ConnectionInUse();
  for (qint64 k : rs->TakeHeldLocks())
    if (cn) cn->Unlock(k);
  if (!rs->GivenConnection()) rs->Unpin();
  lock_ = false;
  GridUV->viewport()->update();
}

bool frmPrdUV::Filtro(FiltroUltimiPrezzi& f, bool tell) {
  f = FiltroUltimiPrezzi();
  VrfApici(*MaskEdBox52);
  VrfApici(*MaskEdBox53);
  f.codice = MaskEdBox52->text().trimmed();
  f.descrizione = MaskEdBox53->text().trimmed();
  f.tutto = f.codice == QLatin1String("%") || f.descrizione == QLatin1String("%");
  const QString d1 = MaskEdBox1->ClipText().trimmed(), d2 = MaskEdBox2->ClipText().trimmed();
  if (!d1.isEmpty() && !d2.isEmpty()) {
    f.dal = Condizione::LeggiData(d1, FmtData);
    f.al = Condizione::LeggiData(d2, FmtData);
    if (!f.dal.isValid() || !f.al.isValid()) {
      if (tell) MsgBox(DizionMsg(222), vbInformation, kMorvo);
      f.dal = f.al = QDate();
      return false;
    }
  }
  const QString c = Text2->text().trimmed();
  if (!c.isEmpty()) {
    bool ok = false;
    f.cliente = c.toLongLong(&ok);
    if (!ok) f.cliente = 0;
  }
  return true;
}

bool frmPrdUV::VerSql() {
  const auto& rs = DatUV->Recordset();
  if (!Menu() || !rs || !rs->IsOpen()) return false;
  if (rs->RecordCount() == 0 && !CnfQrySel && GridUV->Tag != QLatin1String("requery")) return false;
  FiltroUltimiPrezzi f;
  if (!Filtro(f)) return false;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  const int r = s.run([&] {
    if (CnfQrySel || GridUV->Tag == QLatin1String("requery")) {
      SetMousePointer(vbHourglass);
      CondizioneSql q = SqlUltimiPrezziMenu(f, ContestoDaGlobali());
      QString none;
      const int done = QueryDB2(DatUV, QString(), q.sql, none, q.params);
      SetMousePointer(vbDefault);
      return done;
    }
    // The list stays: the first row that meets the boxes becomes current.
    rs->WaitFetched();
    const int fc = rs->FieldIndex(QStringLiteral("CODICE")), fd = rs->FieldIndex(QStringLiteral("DESCRIZION")),
              fdt = rs->FieldIndex(QStringLiteral("DATA")), fcf = rs->FieldIndex(QStringLiteral("X_CODICE_CF"));
    const QString code = TestoRicercaLocale(f.codice == QLatin1String("%") ? QString() : f.codice);
    QStringList words = TestoRicercaLocale(f.descrizione == QLatin1String("%") ? QString() : f.descrizione).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 1; i <= rs->RecordCount(); ++i) {
      if (!code.isEmpty() && !TestoRicercaLocale(rs->ValueAt(i, fc).toString()).startsWith(code)) continue;
      const QString descr = TestoRicercaLocale(rs->ValueAt(i, fd).toString());
      bool ok = true;
      for (int w = 0; ok && w < words.size(); ++w) ok = w == 0 ? descr.startsWith(words[w]) : descr.contains(words[w]);
      if (!ok) continue;
      if (f.dal.isValid()) {
        const QString d = rs->ValueAt(i, fdt).toString().remove(QLatin1Char('-'));
        const QDate date = Condizione::LeggiData(d, FmtData);
        if (!date.isValid() || date < f.dal || date > f.al) continue;
      }
      if (f.cliente > 0 && rs->ValueAt(i, fcf).toLongLong() != f.cliente) continue;
      rs->SetAbsolutePosition(i);
      return 0;
    }
    MsgBox(DizionMsg(193), vbInformation, kMorvo);
    for (MaskEdBox* b : {MaskEdBox52, MaskEdBox53})
      if (b->hasFocus() || (b == MaskEdBox53 && !MaskEdBox52->hasFocus() && !b->text().isEmpty())) {
        if (CnfRicTab)
          b->clear();
        else
          b->setText(b->text().left(b->text().size() - 1));
        b->setFocus();
        break;
      }
    return 0;
  });
  return r == 0;
}

void frmPrdUV::Cancella() {
  const auto& rs = DatUV->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof() || DatUV->Tag() == QLatin1String("0")) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    const int pos = rs->AbsolutePosition();
    CancellaUltimoPrezzo(*CnUV, rs->Value(QStringLiteral("SQZ")).toLongLong());
    rs->Requery();
    if (rs->RecordCount() > 0) rs->SetAbsolutePosition(qMin(pos, rs->RecordCount()));
    return 0;
  });
}

void frmPrdUV::Scarica() {
  const auto& rs = DatUV->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) {
    MsgBox(DizionMsg(4), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(529), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  DatUV->SetTag(QStringLiteral("0"));
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  const int r = s.run([&] {
    SetMousePointer(vbHourglass);
    rs->WaitFetched();
    QList<qlonglong> keys;
    const int k = rs->FieldIndex(QStringLiteral("SQZ"));
    for (int i = 1; i <= rs->RecordCount(); ++i) keys << rs->ValueAt(i, k).toLongLong();
    ScaricaUltimiPrezzi(*CnUV, keys);
    rs->Requery();
    SetMousePointer(vbDefault);
    return 0;
  });
  SetMousePointer(vbDefault);
  DatUV->SetTag(QString());
  VisDati();
  if (r == 0) MsgBox(DizionMsg(43), vbInformation, kMorvo);
}

void frmPrdUV::ScaricaCorrisp() {
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Nomin. Cli."))->SetCaption(QString());
  Text2->clear();
  ActiveBarPrc->RecalcLayout();
  DatUV->SetTag(QStringLiteral("0"));
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  const int r = s.run([&] {
    SetMousePointer(vbHourglass);
    ScaricaCorrispUltimiPrezzi(*CnUV, ContestoDaGlobali());
    return 0;
  });
  DatUV->SetTag(QString());
  // The list again in its order, whatever became of the rows.
  GridUV->Tag = QStringLiteral("requery");
  VerSql();
  GridUV->Tag.clear();
  SetMousePointer(vbDefault);
  if (r == 0) MsgBox(DizionMsg(43), vbInformation, kMorvo);
}

void frmPrdUV::Stampa() {
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    QString selection;
    bool ok = false;
    const qlonglong customer = Text2->text().trimmed().toLongLong(&ok);
    if (ok && customer > 0) selection = QStringLiteral("{tbUltVend.CODICE_CF} = ") + QString::number(customer);
    int mode = 0;
    StampRpt(0, mode, 0, PathStampe + QStringLiteral("UltPVend.rpt"), FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
    return 0;
  });
}

void frmPrdUV::InsNomin() {
  if (!ApreSceltaCF) return;
  const QString before = Text2->text().trimmed();
  ApreSceltaCF(QStringLiteral("C"), QStringLiteral("500"));
  if (Text2->text().trimmed() == before) {
    // Cancelled, or the same customer again: the filter goes.
    Text2->clear();
    ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Nomin. Cli."))->SetCaption(QString());
  }
  ActiveBarPrc->RecalcLayout();
  GridUV->Tag = QStringLiteral("requery");
  VerSql();
  GridUV->Tag.clear();
}

void frmPrdUV::Scegli() {
  scelta_ = true;
  hide();
}

void frmPrdUV::Uscita() {
  SetMousePointer(vbDefault);
  if (Menu()) {
    // The menu use ends here: the window goes with its key and gives its tool back.
    scarica_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
      sub->close();
    else
      close();
    deleteLater();
    return;
  }
  Tag.clear();
  scelta_ = false;
  hide();
}

void frmPrdUV::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  if (e->key() == Qt::Key_F2 && Menu()) {
    InsNomin();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmPrdUV::reject() { Uscita(); }

// The close box is refused: the window ends through its tools.
void frmPrdUV::closeEvent(QCloseEvent* e) {
  if (scarica_)
    e->accept();
  else
    e->ignore();
}

// ---- The menu use ----------------------------------------------------------------------

int VisPrdUVMenu(MainFrame* main) {
  QPointer<frmPrdUV> w = new frmPrdUV;
  ErrSection s(QStringLiteral("Sect. VisPrdUVMenu()"));
  const int r = s.run([&] {
    SetMousePointer(vbHourglass);
    w->setModal(false);
    w->setWindowFlags(Qt::Widget);
    w->Tag = frmPrdUV::TagMenu();
    w->setWindowTitle(DizionMsg(1467));
    CollForm.Add(w, kChiaveMenu);
    w->ImpostaColonne(true);
    QVector<GridColumn>& c = w->GridUV->Columns();
    if (CnfDimCod > 0) c[0].Width = CnfDimCod;
    if (CnfDimDes > 0) c[1].Width = CnfDimDes;
    w->GridUV->ReBind();
    w->GridUV->AllowUpdate = true;
    std::shared_ptr<db::Recordset> rs;
    std::shared_ptr<db::Connection> cnCF, cnPagam;
    QString path = Catalogo::Clienti().percorso();
    CondizioneSql q = SqlClienteUltimiPrezzi(std::nullopt);
    if (ApriDBAdo(w, w->DatCF, path, q.sql, cnCF, rs, q.params) != 0 || !w) return -1;
    path = Catalogo::Varie().percorso();
    q = SqlPagamentoUltimiPrezzi(std::nullopt);
    if (ApriDBAdo(w, w->DatPagam, path, q.sql, cnPagam, rs, q.params) != 0 || !w) return -1;
    path = Catalogo::Articoli().percorso();
    q = SqlUltimiPrezziMenu(FiltroUltimiPrezzi(), ContestoDaGlobali());
    if (ApriDBAdo(w, w->DatUV, path, q.sql, w->CnUV, rs, q.params) != 0 || !w) return -1;
    w->VisDati();
    SetMousePointer(vbDefault);
    if (VisFinest(main, w, 0, PathImmag + QStringLiteral("Icon19.jpg")) != 0 || !w) return -1;
    abilitaMenu(false);
    if (CnfFindA == 1 && w->MaskEdBox52->isEnabled())
      w->MaskEdBox52->setFocus();
    else if (CnfFindA > 1 && w->MaskEdBox53->isEnabled())
      w->MaskEdBox53->setFocus();
    return 0;
  });
  SetMousePointer(vbDefault);
  if (r != 0 && w) {
    // Not shown: the window goes, and the tool stays usable.
    w->Tag.clear();
    if (CollForm.Find(kChiaveMenu) == w.data()) CollForm.Remove(kChiaveMenu);
    delete w.data();
  }
  return r;
}

void RegistraUltimiPrezzi() {
  Principale::RegistraAzione(kStrumentoMenu, [](Principale* main, Tool*, const QString&) { return VisPrdUVMenu(main); });
}
