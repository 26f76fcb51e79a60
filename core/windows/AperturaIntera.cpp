#include "core/windows/AperturaIntera.h"

#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QStyle>
#include <QToolBar>

#include "platform/forms/DataGrid.h"
#include "platform/forms/MainFrame.h"

using namespace morvo;

namespace {

constexpr int kTwips = 15;

// The width a grid's designed columns take, with its row heads, frame and scroll bar.
int larghezzaGriglia(const DataGrid* g) {
  int w = 0;
  for (int i = 0; i < g->Columns().size(); ++i)
    if (g->Columns()[i].Visible) w += qMax(g->Columns()[i].Width / kTwips, g->columnWidth(i));
  if (w == 0) return 0;
  const int testate = g->verticalHeader()->isVisible() ? g->verticalHeader()->sizeHint().width() : 0;
  return w + testate + 2 * g->frameWidth() + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
}
}  // namespace

void AperturaIntera(MainFrame* main, QWidget* w, QSize disegno) {
  auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
  if (!sub || !main || !main->ChildArea()) return;
  if (w->isMaximized() || sub->isMaximized()) return;
  if (QLayout* l = w->layout()) {
    l->invalidate();
    l->activate();
  }
  // The layout's wish holds every tool bar whole, also on the pages not on top; a
  // grid asks only for a small screen of its own, so the room its columns want beyond
  // that is added, the widest grid's.
  QSize bisogno = w->sizeHint().expandedTo(w->minimumSizeHint());
  int oltre = 0;
  for (DataGrid* g : w->findChildren<DataGrid*>()) {
    if (g->isHidden()) continue;
    oltre = qMax(oltre, larghezzaGriglia(g) - g->sizeHint().width());
  }
  bisogno.rwidth() += oltre;
  const int margine = w->layout() ? w->layout()->contentsMargins().left() + w->layout()->contentsMargins().right() : 0;
  for (QToolBar* t : w->findChildren<QToolBar*>())
    if (!t->isHidden()) bisogno.rwidth() = qMax(bisogno.width(), t->sizeHint().width() + margine);
  const QSize cornice = sub->size() - w->size();
  const QSize area = main->ChildArea()->size() - QSize(sub->x(), sub->y());
  const QSize voluto = (bisogno + cornice).expandedTo(disegno.boundedTo(area));
  sub->resize(sub->size().expandedTo(voluto).boundedTo(area.expandedTo(sub->minimumSizeHint())));
}
