#include "lookup/windows/pickers/frmPrdDB.h"

#include <QDir>

#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdTabellaDB.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "platform/sys/Paths.h"
#include "printing/windows/MdStampanti.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
constexpr int kTwips = 15;
constexpr int kCella = 10;  // characters of a caption or a value

bool corrente(const DataControl* dc) {
  const auto& rs = dc->Recordset();
  return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof() && dc->Tag() != QLatin1String("0");
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// A number typed in a cell, written back as its text; false when it is none.
bool numeroCella(const QString& typed, QString& out) {
  const QString t = typed.trimmed();
  if (t.isEmpty()) return false;
  double v = 0;
  bool ok = ReadNumber(t, v);
  if (!ok) v = t.toDouble(&ok);
  if (!ok) return false;
  out = QString::number(v, 'g', 15);
  return true;
}

}  // namespace

frmPrdDB::frmPrdDB(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrdDB"));
  setWindowTitle(QStringLiteral("D.B."));
  setModal(true);
  setMinimumSize(10370 / kTwips, 8700 / kTwips);
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* band = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Crea"), QStringLiteral("New"));
  band->Add(1, QStringLiteral("Cancella"), QStringLiteral("Delete"));
  band->Add(2, QStringLiteral("Stampa"), QStringLiteral("Print"));
  band->Add(3, QStringLiteral("Run"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  band->Add(4, QStringLiteral("Uscita"), QStringLiteral("Exit"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  band->Add(5, QStringLiteral("Apre File"), QStringLiteral("File"))->SetToolTipText(QStringLiteral("Allega Immagine"));
  lay->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    const QString n = t->Name();
    if (n == QLatin1String("Crea"))
      NuovaRiga();
    else if (n == QLatin1String("Cancella"))
      CancellaRiga();
    else if (n == QLatin1String("Apre File"))
      AllegaImmagine();
    else if (n == QLatin1String("Run"))
      ConfermaDB();
    else if (n == QLatin1String("Stampa"))
      Stampa();
    else if (n == QLatin1String("Uscita")) {
      nascosta_ = true;
      hide();
    }
  });

  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  DatArticol->hide();
  GridMov = new DataGrid(this, QStringLiteral("GridMov"));
  QVector<GridColumn> layout{GridColumn::Of(QStringLiteral("Titolo"), QStringLiteral("TITOLO"), 2000),
                             GridColumn::Of(QStringLiteral("Riga"), QStringLiteral("RIGA"), 1300),
                             GridColumn::Of(QStringLiteral("Colonna"), QStringLiteral("COLONNA"), 1300),
                             GridColumn::Of(QStringLiteral("Dim. Colonna"), QStringLiteral("COLONNADIM"), 1100)};
  for (int i = 1; i <= 10; ++i) layout.append(GridColumn::Of(QStringLiteral("Colonna %1").arg(i), QStringLiteral("CAMPO%1").arg(i), 1100));
  GridMov->SetColumns(layout);
  GridMov->SetDataSource(DatMov);
  GridMov->setToolTip(QStringLiteral("Parametri Configurazione"));
  GridMovv = new DataGrid(this, QStringLiteral("GridMovv"));
  GridMovv->SetColumns({GridColumn::Of(QString(), QStringLiteral("CAMPO0"), 1300)});
  GridMovv->SetDataSource(DatMovv);
  Command1 = new QPushButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  Label1 = new QLabel(QStringLiteral("Ricerca per ..."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox2->setMaxLength(kCella);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(4000 / kTwips, 2000 / kTwips);
  Image1->setScaledContents(true);

  auto* search = new QHBoxLayout;
  search->addWidget(Label1);
  search->addWidget(MaskEdBox1);
  search->addWidget(MaskEdBox2);
  search->addStretch(1);
  search->addWidget(Image1);
  lay->addLayout(search);
  lay->addWidget(GridMov);
  lay->addWidget(DatMov);
  auto* values = new QHBoxLayout;
  values->addWidget(Command1);
  values->addWidget(GridMovv, 1);
  lay->addLayout(values, 1);
  lay->addWidget(DatMovv);

  for (DataControl* dc : {DatMov, DatMovv}) connect(dc, &DataControl::MoveComplete, this, [dc](int reason) { AdoNumRec(dc, reason); });
  for (DataControl* dc : {DatMov, DatMovv, DatArticol})
    connect(dc, &DataControl::Error, this, [](int number, const QString& text) {
      if (number != 383 && number != 7007) VisErrDati(number, text);
    });
  connect(GridMov, &DataGrid::AfterColUpdate, this, [this](int col) { salvaCella(GridMov, col); });
  connect(GridMovv, &DataGrid::AfterColUpdate, this, [this](int col) { salvaCella(GridMovv, col); });
  for (QWidget* w : std::initializer_list<QWidget*>{GridMov, GridMovv, MaskEdBox1, MaskEdBox2}) w->installEventFilter(this);
  DizionForm(0, objectName(), this, QString());
}

frmPrdDB::~frmPrdDB() = default;

long frmPrdDB::Articolo() const {
  if (CnfNoFatMlt == 5) return 0;
  const auto& rs = DatArticol->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return 0;
  return long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
}

bool frmPrdDB::layoutCorrente() const { return corrente(DatMov); }
bool frmPrdDB::valoriCorrenti() const { return corrente(DatMovv); }

void frmPrdDB::DisMask(bool focus) {
  ErrSection s(QStringLiteral("Sect. DisMask()"));
  s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    setWindowTitle(QStringLiteral("D.B."));
    GridMovv->setToolTip(QString());
    Command1->setText(QString());
    QVector<GridColumn> cols{GridMovv->Column(0)};
    if (layoutCorrente()) {
      const auto& l = DatMov->Recordset();
      const QVariant titolo = l->Value(QStringLiteral("TITOLO")), riga = l->Value(QStringLiteral("RIGA")),
                     colonna = l->Value(QStringLiteral("COLONNA"));
      if (!titolo.isNull()) setWindowTitle(titolo.toString().trimmed());
      if (!colonna.isNull()) {
        GridMovv->setToolTip(colonna.toString().trimmed());
        MaskEdBox1->setToolTip(testo(riga));
      }
      if (!riga.isNull()) {
        Command1->setText(riga.toString().trimmed());
        MaskEdBox2->setToolTip(testo(colonna));
      }
      const int width = int(Val(testo(l->Value(QStringLiteral("COLONNADIM")))));
      const int last = CnfNoFatMlt == 6 ? 1 : 100;
      for (int n = 1; n <= last; ++n) {
        const QString caption = testo(l->Value(QStringLiteral("CAMPO%1").arg(n)));
        if (caption.isEmpty()) break;
        GridColumn c = GridColumn::Of(caption, QStringLiteral("CAMPO%1").arg(n), width > 0 ? width : 1000);
        c.Alignment = dbgRight;
        if (CnfNoFatMlt == 5) {
          static const char* formats[] = {"#,##0.0", "#,##0.00", "#,##0.000", "#,##0.0000"};
          if (CnfNumDecD >= 1 && CnfNumDecD <= 4) c.NumberFormat = QString::fromLatin1(formats[CnfNumDecD - 1]);
        }
        cols.append(c);
      }
    }
    GridMovv->SetColumns(cols);
    GridMovv->ReBind();
    GridMovv->SetCol(0);
    if (focus && MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
    return 0;
  });
}

void frmPrdDB::CaricaImmagine() {
  QString path = QStringLiteral("Icon36.gif");
  if (layoutCorrente()) {
    const auto& l = DatMov->Recordset();
    const QString p = testo(l->Value(QStringLiteral("PATHH")));
    if (!p.isEmpty()) {
      const QString rete = testo(l->Value(QStringLiteral("RETE")));
      path = (rete.isEmpty() ? UnitDati.left(1) + QLatin1Char(':') : rete) + p;
    } else {
      path = PathImmag + path;
    }
  } else {
    path = PathImmag + path;
  }
  Image1->setPixmap(QPixmap(sys::LocalPath(path)));
  Image1->setToolTip(path);
}

void frmPrdDB::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  CaricaImmagine();
  DisMask();
}

void frmPrdDB::CercaCella() {
  const QString row = MaskEdBox1->text().trimmed(), column = MaskEdBox2->text().trimmed();
  if (row.isEmpty() || column.isEmpty()) return;
  const auto& v = DatMovv->Recordset();
  if (!layoutCorrente() || !v || !v->IsOpen() || v->RecordCount() == 0) {
    MsgBox(DizionMsg(145), vbInformation, kMorvo);
    return;
  }
  ErrSection s(QStringLiteral("Sect. CercaCella()"));
  s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    v->WaitFetched();
    const int f = v->FieldIndex(QStringLiteral("CAMPO0"));
    for (int i = 1; i <= v->RecordCount(); ++i) {
      if (testo(v->ValueAt(i, f)).compare(row, Qt::CaseInsensitive) != 0) continue;
      v->SetAbsolutePosition(i);
      for (int c = 0; c < GridMovv->Columns().size() && GridMovv->Column(c).Visible; ++c)
        if (GridMovv->Column(c).Caption.trimmed().compare(column, Qt::CaseInsensitive) == 0) {
          GridMovv->SetCol(c);
          GridMovv->setFocus();
          break;
        }
      break;
    }
    return 0;
  });
}

QString frmPrdDB::CellaScelta() const {
  const auto& v = DatMovv->Recordset();
  if (!v || !v->IsOpen() || v->Eof() || v->Bof() || GridMovv->Col() <= 0) return QString();
  return testo(v->Value(GridMovv->Column(GridMovv->Col()).DataField));
}

void frmPrdDB::ConfermaDB() {
  if (CellaScelta().isEmpty() || MaskEdBox1->text().trimmed().isEmpty() || MaskEdBox2->text().trimmed().isEmpty() || !valoriCorrenti()) return;
  nascosta_ = true;
  hide();
}

void frmPrdDB::NuovaRiga() {
  ErrSection s(QStringLiteral("Sect. NuovaRiga()"));
  s.run([&] {
    const long article = Articolo();
    const auto& l = DatMov->Recordset();
    if (l && l->IsOpen() && l->RecordCount() > 0) {
      GridMovv->CommitEdit();
      const long sqz = CreaRigaDB(*CnDB, article);
      DatMovv->Recordset()->Requery();
      DatMovv->Recordset()->FindKey(QStringLiteral("SQZ"), qlonglong(sqz));
      GridMovv->SetCol(0);
      GridMovv->setFocus();
      return 0;
    }
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) == vbNo) return 0;
    const long sqz = CreaConfigurazioneDB(*CnDB, article);
    l->Requery();
    l->FindKey(QStringLiteral("SQZ"), qlonglong(sqz));
    DisMask();
    GridMov->setFocus();
    return 0;
  });
}

void frmPrdDB::CancellaRiga() {
  if (!layoutCorrente()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) == vbNo) return;
  ErrSection s(QStringLiteral("Sect. CancellaRiga()"));
  s.run([&] {
    const auto& v = DatMovv->Recordset();
    QString field = QStringLiteral("SQZ");
    bool lock = false;
    int mode = 3;
    if (v && v->IsOpen() && v->RecordCount() > 0) {
      // A layout row goes only after all its values.
      if (!valoriCorrenti()) return 0;
      if (BlockDBAdo(mode, *v, field, lock) != 0) return -1;
      if (v->RecordCount() > 0) v->MoveFirst();
      return 0;
    }
    if (BlockDBAdo(mode, *DatMov->Recordset(), field, lock) != 0) return -1;
    DatMov->Recordset()->Requery();
    DisMask();
    CaricaImmagine();
    return 0;
  });
}

void frmPrdDB::AllegaImmagine() {
  if (!layoutCorrente()) {
    MsgBox(DizionMsg(28), vbInformation, kMorvo);
    return;
  }
  const QString folder = PathDitta + QStringLiteral("IMMAGINI");
  const QString path = ScegliFileDB ? ScegliFileDB(kMorvo, folder)
                                    : QFileDialog::getOpenFileName(this, kMorvo, sys::LocalPath(folder));
  // A cancelled choice keeps the picture there is.
  if (path.trimmed().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. AllegaImmagine()"));
  s.run([&] {
    QString win = path;
    // The file dialog names the machine's own folder: stored as the installation names
    // it (drive and "\MORVOW\..."), so that every workstation finds the picture.
    if (path.startsWith(QLatin1Char('/'))) {
      const QChar drive = sys::DriveOfLocal(path);
      if (!drive.isNull()) {
        const QString base = QDir::cleanPath(sys::DriveFolder(drive));
        QString tail = QDir::cleanPath(path).mid(base.size());
        win = QString(drive) + QLatin1Char(':') + tail.replace(QLatin1Char('/'), QLatin1Char('\\'));
      }
    }
    QString rest = win, rete;
    if (win.size() > 1 && win.at(1) == QLatin1Char(':')) {
      rest = win.mid(2);
      if (win.left(1).toUpper() != UnitDati.left(1).toUpper()) rete = win.left(2);
    }
    const auto& l = DatMov->Recordset();
    const long sqz = long(l->Value(QStringLiteral("SQZ")).toLongLong());
    GridMov->CommitEdit();
    ImmagineConfigurazioneDB(*CnDB, sqz, rete, rest);
    l->Resync();
    CaricaImmagine();
    return 0;
  });
}

void frmPrdDB::Stampa() {
  if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    const QPixmap image = grab();
    // The window as it is drawn on the screen, from the paper's corner.
    Printer().Painter()->drawPixmap(QRectF(0, 0, image.width() * kTwips, image.height() * kTwips), image, QRectF(image.rect()));
    Printer().EndDoc();
    return 0;
  });
}

void frmPrdDB::salvaCella(DataGrid* grid, int col) {
  DataControl* dc = grid->DataSource();
  const auto& rs = dc->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return;
  const QString field = grid->Column(col).DataField;
  ErrSection s(QStringLiteral("Sect. Grid_BeforeColUpdate()"));
  s.run([&] {
    if (grid == GridMovv && !valoriCorrenti()) {
      rs->CancelUpdate();
      return 0;
    }
    QString value = rs->Value(field).isNull() ? QString() : rs->Value(field).toString();
    if (grid == GridMov) {
      if (field == QLatin1String("COLONNADIM")) {
        if (value.trimmed().isEmpty()) value = QStringLiteral("1000");
        QString n;
        // Not a number: the edit is dropped.
        if (!numeroCella(value, n)) {
          rs->CancelUpdate();
          grid->viewport()->update();
          return 0;
        }
        value = n;
      } else if (col > 3) {
        value = value.left(kCella);
      } else {
        value = value.toUpper();
      }
    } else if (CnfNoFatMlt == 5 && col > 0) {
      QString n;
      if (!numeroCella(value, n)) {
        rs->CancelUpdate();
        grid->viewport()->update();
        return 0;
      }
      value = n;
    } else {
      value = value.left(kCella);
    }
    rs->SetValue(field, value);
    if (rs->EditMode() != db::adEditNone) rs->Update();
    grid->viewport()->update();
    // A caption, title or width of the layout shapes the values grid at once.
    if (grid == GridMov) DisMask(false);
    return 0;
  });
}

void frmPrdDB::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    ConfermaDB();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmPrdDB::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F2 || (k->key() == Qt::Key_Escape && o != GridMov && o != GridMovv)) {
      keyPressEvent(k);
      return true;
    }
  } else if (e->type() == QEvent::FocusOut && isVisible()) {
    if (o == MaskEdBox1 || o == MaskEdBox2) {
      CercaCella();
    } else if (o == GridMov && !GridMov->isAncestorOf(QApplication::focusWidget())) {
      // Leaving the layout lays the values out again.
      GridMov->CommitEdit();
      DisMask();
    }
  }
  return false;
}

// Esc ends the window without a choice.
void frmPrdDB::reject() {
  nascosta_ = false;
  GridMovv->SetCol(0);
  hide();
}

QString VisPrdDB(QWidget* parent, std::shared_ptr<db::Recordset> article, bool edit, bool allowed) {
  QPointer<frmPrdDB> f = new frmPrdDB(parent);
  QString picked;
  ErrSection s(QStringLiteral("Sect. VisPrdDB()"));
  s.run([&] {
    Band* band = f->ActiveBarPrc->Bands(QStringLiteral("Principale"));
    if (Zero()) {
      QStringList first{QStringLiteral("Crea,New"), QStringLiteral("Cancella,Delete")};
      int set = 1;
      ActBarIco(*f->ActiveBarPrc, QString(), first, set);
      QStringList rest{QStringLiteral("Apre File,File"), QStringLiteral("Stampa,Print"), QStringLiteral("Run,Run"), QStringLiteral("Uscita,Exit")};
      set = 0;
      ActBarIco(*f->ActiveBarPrc, QString(), rest, set);
    }
    for (const char* name : {"Crea", "Cancella", "Apre File"}) band->Tools(QString::fromLatin1(name))->SetEnabled(allowed && edit);
    band->Tools(QStringLiteral("Run"))->SetEnabled(!edit && CnfNoFatMlt <= 4);
    f->GridMov->setEnabled(allowed);
    f->GridMovv->setEnabled(allowed || !edit);
    f->GridMov->setVisible(edit);
    f->DatMov->setVisible(edit);
    f->GridMov->AllowUpdate = edit && allowed;
    f->GridMovv->AllowUpdate = edit && allowed;
    for (QWidget* w : std::initializer_list<QWidget*>{f->Label1, f->MaskEdBox1, f->MaskEdBox2, f->Image1}) w->setVisible(!edit);
    std::optional<QVariant> perArticolo;
    if (CnfNoFatMlt <= 4) {
      perArticolo = article && article->IsOpen() && !article->Eof() && !article->Bof() ? article->Value(QStringLiteral("NUMERO")) : QVariant(0);
    } else {
      band->Tools(QStringLiteral("Run"))->SetEnabled(false);
      QVector<GridColumn>& cols = f->GridMov->Columns();
      for (int n = 11; n <= 100; ++n) cols.append(GridColumn::Of(DizionMsg(1189) + QStringLiteral(" %1").arg(n), QStringLiteral("CAMPO%1").arg(n), 1300));
      f->GridMov->ReBind();
    }
    if (article) f->DatArticol->SetRecordset(article);
    QString path = Catalogo::Articoli().percorso();
    CondizioneSql q = SqlConfigurazioniDB(perArticolo);
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(f, f->DatMov, path, q.sql, f->CnDB, rs, q.params) != 0) return -1;
    q = SqlRigheDB(perArticolo);
    if (ApriDBAdo(f, f->DatMovv, path, q.sql, f->CnDB, rs, q.params) != 0) return -1;
    ShowModal(f);
    if (f && !edit && f->Nascosta()) picked = f->CellaScelta();
    return 0;
  });
  delete f.data();
  return picked;
}
