#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

#include "core/engine/MdConn.h"
#include "core/windows/MdRete.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {
constexpr int kTwips = 15;

const QStringList& priceFields() {
  static const QStringList l{"PREZZ_ACQU", "PREZZ_ORIG", "PREZZ_SCONT", "PREZZ_SCRC", "PREZZ_VEND", "PREZZ_IVATO",
                             "PREZZ_LIST", "PREZZ_VEN1", "LISTINO", "VALUTA", "COSTUNIT_CC", "COSTOINVENT"};
  return l;
}
const QStringList& quantityFields() {
  static const QStringList l{"QUANTITA", "QUANTITA1", "QUANTITA2", "QUANTITA3", "ORDINATO", "IMPEGNATO", "COLLPES",
                             "QUANT_CC", "QUANT_SETUP", "QTAINVENT", "QTAPROD", "AX", "BX", "CX", "PESOSP"};
  return l;
}
const QStringList& boxQuantityFields() {
  static const QStringList l{"QUANTITA", "QUANT_RIOR", "QTAINVENT", "QTAPROD", "PEZZI", "RICARICO", "SCONTO1"};
  return l;
}

QString priceFormat() {
  switch (CnfNumDecD) {
    case 3: return QStringLiteral("#,##0.000");
    case 4: return QStringLiteral("#,##0.0000");
    case 5: return QStringLiteral("#,##0.00000");
    case 6: return QStringLiteral("#,##0.000000");
    default: return QStringLiteral("#,##0.00");
  }
}
QString quantityFormat() {
  switch (CnfNumDecQ) {
    case 1: return QStringLiteral("#,##0.0");
    case 3: return QStringLiteral("#,##0.000");
    case 4: return QStringLiteral("#,##0.0000");
    default: return QStringLiteral("#,##0.00");
  }
}

}  // namespace

void RidimFinest(QWidget* w, int minWidth, int minHeight, int tabFlag, QWidget* listGrid, DataControl* listDc,
                 int widthMargin, int heightMargin, QWidget* rowGrid, DataControl* rowDc, int tabHeightMargin,
                 long rowBarOffset) {
  if (!w || w->isMinimized()) return;
  try {
    const int minW = minWidth / kTwips, minH = minHeight / kTwips;
    const bool loading = listDc && !listDc->HasConnectionString();
    QWidget* frame = w->parentWidget() && qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
    if (!w->isMaximized()) {
      if (frame->width() < minW || (loading && frame->width() != minW)) frame->resize(minW, frame->height());
      if (frame->height() < minH || (loading && frame->height() != minH)) frame->resize(frame->width(), minH);
    }
    QWidget* tab = tabFlag ? w->findChild<QWidget*>(QStringLiteral("SSTab1")) : nullptr;
    if (tab) tab->resize(w->width() - 170 / kTwips, w->height() - tabHeightMargin / kTwips);
    if (loading) return;
    if (listGrid) {
      listGrid->resize(w->width() - widthMargin / kTwips, heightMargin > 0 ? w->height() - heightMargin / kTwips : listGrid->height());
      if (listDc) listDc->move(listDc->x(), listGrid->y() + listGrid->height());
    }
    if (rowGrid) rowGrid->resize(w->width() - 395 / kTwips, rowGrid->height());
    if (rowBarOffset == 0 || !rowGrid) return;
    const int ref = tab ? tab->height() : w->height();
    rowGrid->resize(rowGrid->width(), ref - rowGrid->y() - int(std::abs(rowBarOffset)) / kTwips);
    if (rowDc) rowDc->move(rowDc->x(), rowGrid->y() + rowGrid->height());
    const int dcTop = rowDc ? rowDc->y() : rowGrid->y() + rowGrid->height();
    if (rowBarOffset < 0) {
      if (auto* pp = w->findChild<QWidget*>(QStringLiteral("ActiveBarPP")))
        pp->move(rowGrid->x() + rowGrid->width() - pp->width() - 400 / kTwips, dcTop + 50 / kTwips);
    } else if (auto* fr = w->findChild<QWidget*>(QStringLiteral("Frame100"))) {
      fr->move(rowGrid->x() + rowGrid->width() - fr->width(), dcTop - 50 / kTwips);
    }
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. RidimFinest()"));
  }
}

int VisFinest(MainFrame* main, QWidget* child, int mode, const QString& picture) {
  ErrSection s(QStringLiteral("Sect. VisFinest()"));
  return s.run([&] {
    if (!picture.isEmpty()) {
      const QString local = sys::LocalPath(picture);
      if (!local.isEmpty() && QFileInfo::exists(local))
        if (auto* img = child->findChild<QLabel*>(QStringLiteral("Image1"))) img->setPixmap(QPixmap(local));
    }
    if (mode == 99) {
      if (auto* d = qobject_cast<QDialog*>(child)) {
        ShowModal(d);
        return 0;
      }
    }
    QWidget* placed = child;
    if (main && main->ChildArea() && mode != 99 && !qobject_cast<QMdiSubWindow*>(child->parentWidget())) {
      QMdiSubWindow* sub = main->ChildArea()->addSubWindow(child);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      QObject::connect(child, &QObject::destroyed, sub, [sub] { sub->close(); });
      placed = sub;
      if (child->isMaximized()) main->ChildArea()->cascadeSubWindows();
    }
    DoEvents();
    int left = placed->x();
    if (mode == 0)
      left = 0;
    else if (mode == 1) {
      const QScreen* screen = QGuiApplication::primaryScreen();
      const int sw = screen ? screen->availableGeometry().width() : 1024;
      left = (sw - placed->width()) / 2;
    } else if (mode != 99)
      left = mode / kTwips;
    placed->move(left, 0);
    placed->show();
    child->show();
    return 0;
  });
}

void GestNumDecD(QObject* target, QString& text) {
  ErrSection s(QStringLiteral("Sect. GestNumDecD()"));
  s.run([&] {
    const QString price = priceFormat(), qty = quantityFormat();
    if (text.startsWith(QLatin1Char('*'))) {
      text = text == QLatin1String("**") ? qty : price;
      return 0;
    }
    if (auto* grid = qobject_cast<DataGrid*>(target)) {
      const QString skip = text.trimmed().toUpper();
      for (GridColumn& c : grid->Columns()) {
        if (!c.Visible) continue;
        const QString f = c.DataField.trimmed().toUpper();
        if (f == skip) continue;
        if (priceFields().contains(f)) c.NumberFormat = price;
        else if (quantityFields().contains(f)) c.NumberFormat = qty;
      }
      grid->ReBind();
      return 0;
    }
    // A box: its display format lives in a property the box shows its value with.
    target->setProperty("Format", price);
    QString field;
    if (auto* b = dynamic_cast<BoundControl*>(target)) field = b->DataField();
    if (field.isEmpty()) {
      if (auto* m = qobject_cast<MaskEdBox*>(target)) field = m->Tag;
      else if (auto* t = qobject_cast<TextBox*>(target)) field = t->Tag;
    }
    if (boxQuantityFields().contains(field.trimmed().toUpper())) target->setProperty("Format", qty);
    return 0;
  });
}

QString CampiGrid(DataGrid* grid) {
  QStringList fields;
  for (const GridColumn& c : grid->Columns())
    if (!c.DataField.isEmpty()) fields.append(c.DataField);
  return fields.join(QStringLiteral(", "));
}

int ElabVHScroll(QScrollBar* bar, db::Recordset& rs, const QString& field) {
  ErrSection s(QStringLiteral("Sect. ElabVHScroll()"));
  s.run([&] {
    if (!rs.IsOpen() || rs.RecordCount() == 0) return 0;
    if (field.isEmpty()) {
      rs.MoveLast();
      rs.MoveFirst();
      bar->setMinimum(1);
      bar->setMaximum(rs.RecordCount());
    } else {
      rs.MoveFirst();
      bar->setMinimum(rs.Value(field).toInt());
      rs.MoveLast();
      bar->setMaximum(rs.Value(field).toInt());
    }
    return 0;
  });
  return 0;
}

void OFFSw(const QString& tagValue, const QString& mode) {
  ErrSection s(QStringLiteral("Sect. OFFSw()"));
  s.run([&] {
    MainFrame* main = Zero();
    if (!main) return 0;
    ActiveBar* bar = main->MainBar();
    for (Tool* t : bar->Bands(QStringLiteral("zPrincipale"))->tools())
      if (t->Name() != QLatin1String("Uscita")) t->SetEnabled(false);
    bar->Bands(QStringLiteral("zToolbar1"))->SetVisible(false);
    if (mode.isEmpty() || mode == QLatin1String("Sistemazioni"))
      for (const char* b : {"zToolbar2", "zToolbarC"})
        if (Band* band = bar->FindBand(QString::fromLatin1(b))) band->SetVisible(false);
    main->SetMainTag(tagValue);
    return 0;
  });
}

void ElabLeftCol(DataGrid* grid, int c1, int c2, int c3, int c4) {
  const int cols[] = {c1, c2, c3, c4};
  if (CnfPrdFCod >= 1 && CnfPrdFCod <= 4 && cols[CnfPrdFCod - 1] > 0) grid->SetLeftCol(cols[CnfPrdFCod - 1]);
}

void InsTextTTT(const QString& tip, QWidget* control) {
  if (CodIso == QLatin1String("IT") || !control) return;
  if ((qobject_cast<MaskEdBox*>(control) || qobject_cast<TextBox*>(control)) && control->toolTip() != tip) control->setToolTip(tip);
}

void MostraSemaforo(QWidget* luce, const QString& chiave, const QString& suggerimento) {
  if (!luce) return;
  luce->show();
  luce->setToolTip(suggerimento);
  luce->setProperty("Picture", chiave);
  QStringList pictures{QStringLiteral("Stoplight,") + chiave};
  int set = 5;
  if (Zero()) ActBarIco(luce, pictures, set);
}

bool InsiemeFF(const QString& formName) {
  for (int i = 1; i <= CollForm.Count(); ++i) {
    QWidget* w = CollForm.Item(i);
    if (w && w->objectName() == formName) return true;
  }
  return false;
}

void VerifGrid(DataGrid* grid, int& keyCode) {
  if (DizUtente == QLatin1String("English") || DizUtente == QLatin1String("Spanish") || DizUtente == QLatin1String("Arabic")) return;
  if (!grid->currentIndex().isValid()) return;
  const int c = grid->currentIndex().column();
  if (keyCode == 46 && c < grid->Columns().size() && grid->Columns()[c].NumberFormat.startsWith(QLatin1Char('#'))) keyCode = 44;
}

float NumColori() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? float(std::pow(2.0, s->depth())) : 0.f;
}
