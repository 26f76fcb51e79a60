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
    case 3: return QStringLiteral("#,###.##0");
    case 4: return QStringLiteral("#,###.###0");
    case 5: return QStringLiteral("#,###.####0");
    case 6: return QStringLiteral("#,###.#####0");
    default: return QStringLiteral("#,###.#0");
  }
}
QString quantityFormat() {
  switch (CnfNumDecQ) {
    case 1: return QStringLiteral("#,###.0");
    case 3: return QStringLiteral("#,###.##0");
    case 4: return QStringLiteral("#,###.###0");
    default: return QStringLiteral("#,###.#0");
  }
}

// Splits an entry "tool,key".
void splitEntry(const QString& entry, QString& name, QString& key) {
  const qsizetype c = entry.indexOf(QLatin1Char(','));
  name = c < 0 ? entry : entry.left(c);
  key = c < 0 ? QString() : entry.mid(c + 1);
}

void setPicture(QWidget* control, const QIcon& icon) {
  if (auto* l = qobject_cast<QLabel*>(control))
    l->setPixmap(icon.pixmap(24, 24));
  else if (auto* b = qobject_cast<QAbstractButton*>(control))
    b->setIcon(icon);
  else if (control)
    control->setWindowIcon(icon);
}

}  // namespace

MainFrame* Zero() { return dynamic_cast<MainFrame*>(CollForm.Find(QStringLiteral("Zero"))); }

namespace {
// The image set of a picture request: set 9 takes it from the first character of
// the first entry.
ImageList* imageSetOf(QStringList& tlbCapt, int& set) {
  if (set == 9 && !tlbCapt.isEmpty() && !tlbCapt[0].isEmpty()) {
    set = tlbCapt[0].left(1).toInt();
    tlbCapt[0] = tlbCapt[0].mid(1);
  }
  MainFrame* main = Zero();
  if (!main) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ActBarIco"), QStringLiteral("No main window"));
  return main->ImageSet(set);
}
}  // namespace

bool ActBarIco(ActiveBar& bar, const QString& band, QStringList& tlbCapt, int& set) {
  ErrSection s(QStringLiteral("Sect. ActBarIco() [%1]").arg(set));
  return s.run([&] {
           bool noBand = false;
           if (set >= 100) {
             set -= 100;
             noBand = true;
           }
           ImageList* list = imageSetOf(tlbCapt, set);
           Band* b = noBand ? nullptr : bar.Bands(band.isEmpty() ? QStringLiteral("Principale") : band);
           for (int i = 0; i < tlbCapt.size() && i < 10 && !tlbCapt[i].isEmpty(); ++i) {
             QString name, key;
             splitEntry(tlbCapt[i], name, key);
             Tool* t = nullptr;
             if (b) {
               t = b->Tools(name);
             } else {
               for (Band* any : bar.bands())
                 if ((t = any->Find(name))) break;
               if (!t) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ActBarIco"), ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (") + name + QLatin1Char(')'));
             }
             // A picture of the installation's own, or the theme's icon for what the
             // tool does; with neither the tool shows its caption.
             QIcon icon = list->FileImage(key);
             if (icon.isNull()) icon = IconaTool(name, key);
             t->SetIcon(icon);
             if (i > 0) tlbCapt[i].clear();
           }
           if (b && set < 3) bar.RecalcLayout();
           return 0;
         }) == 0;
}

bool ActBarIco(QWidget* control, QStringList& tlbCapt, int& set) {
  ErrSection s(QStringLiteral("Sect. ActBarIco() [%1]").arg(set));
  return s.run([&] {
           ImageList* list = imageSetOf(tlbCapt, set);
           for (int i = 0; i < tlbCapt.size() && i < 10 && !tlbCapt[i].isEmpty(); ++i) {
             QString name, key;
             splitEntry(tlbCapt[i], name, key);
             // A picture of the installation's own, or the theme's icon for what the
             // control does; the lights and marks (sets 5, 15, 16) are drawn when
             // neither has them, other controls keep their caption.
             QIcon icon = list->FileImage(key);
             if (icon.isNull()) icon = IconaTool(name, key);
             if (icon.isNull() && (set == 5 || set == 15 || set == 16)) icon = list->ListImage(key);
             if (!icon.isNull()) setPicture(control, icon);
             if (i > 0) tlbCapt[i].clear();
           }
           return 0;
         }) == 0;
}

namespace {
QString workingYear() {
  // DataLav read as day-month-two-digit year; the combo lists four-digit years.
  const int yy = DataLav.right(2).toInt();
  return QString::number(yy < 50 ? 2000 + yy : 1900 + yy);
}
}  // namespace

int ActBarAnn(ActiveBar& bar, const QString& band, const QString& tool, const QStringList& years) {
  if (years.isEmpty() || years.first().isEmpty()) return 0;
  Tool* t = bar.Bands(band)->Tools(tool);
  const QString wy = workingYear();
  int pos = -1;
  for (int i = 0; i < years.size() && i < 10 && !years[i].isEmpty(); ++i) {
    t->AddItem(years[i]);
    if (years[i] == wy || years[i].right(2) == DataLav.right(2)) pos = i;
  }
  if (t->ListCount() == 0) {
    MsgBox(DizionMsg(411) + QStringLiteral(" (ActBarAnn)"), vbInformation);
    return -1;
  }
  t->SetListIndex(pos);
  return 0;
}

int ActBarAnn(QComboBox* combo, const QStringList& years) {
  if (years.isEmpty() || years.first().isEmpty()) return 0;
  const QString wy = workingYear();
  int pos = -1;
  for (int i = 0; i < years.size() && i < 10 && !years[i].isEmpty(); ++i) {
    combo->addItem(years[i]);
    if (years[i] == wy || years[i].right(2) == DataLav.right(2)) pos = combo->count() - 1;
  }
  if (combo->count() == 0) {
    MsgBox(DizionMsg(411) + QStringLiteral(" (ActBarAnn)"), vbInformation);
    return -1;
  }
  combo->setCurrentIndex(pos);
  return 0;
}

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

bool UscitaPrg(const QString& tag) {
  QString q;
  if (tag == QLatin1String("END"))
    q = CodIso == QLatin1String("IT") ? QStringLiteral("Uscita dal programma?") : QStringLiteral("Exit to the program?");
  else
    q = DizionMsg(129);
  if (MsgBox(q, vbQuestion | vbOKCancel, QStringLiteral("Morvo")) != vbOK) return false;
  PausaRete(2, 0);
  return true;
}

float NumColori() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? float(std::pow(2.0, s->depth())) : 0.f;
}
