/*
 * Keeps two column layouts in global arrays and applies one of them to a window's grids.
 * PersGridCP1 fills the arrays from a recordset, and PersGridCP2 later reads them from row 0,
 * first for the list grid, then for the lines grid. A grid number of 0 marks the end of a layout,
 * so unused rows must stay 0.
 */
#include "core/windows/MdGriglie.h"

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/forms/DataGrid.h"

using namespace morvo;

namespace {

constexpr int kRighe = 20;

// One view over either set of seven global arrays. The members are references, so writing through
// a const Layout changes the globals themselves.
struct Layout {
  QVariantList &griglia, &intest, &campo, &blocc, &largh, &formato, &allin;
};

Layout layoutOf(bool jobOrders) {
  // The order of the arrays must match the order of the members of Layout, since they are bound by
  // position.
  if (jobOrders) return {GrComGriglia, GrComIntest, GrComCampo, GrComBlocc, GrComLargh, GrComFormato, GrComAllin};
  return {GrPrvGriglia, GrPrvIntest, GrPrvCampo, GrPrvBlocc, GrPrvLargh, GrPrvFormato, GrPrvAllin};
}

void reset(const Layout& l) {
  for (QVariantList* a : {&l.griglia, &l.largh, &l.allin}) *a = QVariantList(kRighe, QVariant(0));
  for (QVariantList* a : {&l.intest, &l.campo, &l.formato}) *a = QVariantList(kRighe, QVariant(QString()));
  l.blocc = QVariantList(kRighe, QVariant(false));
}

// Arrays not yet created have another size; indexing them up to row 19 needs all seven at full
// length.
bool complete(const Layout& l) {
  for (const QVariantList* a : {&l.griglia, &l.intest, &l.campo, &l.blocc, &l.largh, &l.formato, &l.allin})
    if (a->size() != kRighe) return false;
  return true;
}

// Finds a child by object name and type; a missing one becomes an error naming it, so callers need
// no null test.
template <class T>
T* control(QWidget* window, const char* name) {
  T* c = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
  if (!c)
    throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("PersGridCP2"),
                     ErrorText(ERR_ITEM_NOT_FOUND) + QStringLiteral(" (%1)").arg(QLatin1String(name)));
  return c;
}

// The grid number of a layout row; rows past the arrays end the layout.
int gridOf(const Layout& l, int n) { return n < l.griglia.size() ? l.griglia.at(n).toInt() : 0; }

// A grid's columns are applied on the way out, also after an error.
struct Rebind {
  DataGrid* grid = nullptr;
  ~Rebind() {
    if (grid) grid->ReBind();
  }
};

}  // namespace

void AzzeraGriglieCP() {
  reset(layoutOf(true));
  reset(layoutOf(false));
}

int PersGridCP1(const QString& kind, db::Recordset& rows) {
  ErrSection sect(QStringLiteral("Sect. PersGridCP1()"));
  return sect.run([&] {
    const Layout l = layoutOf(kind == QLatin1String("C"));
    if (!complete(l)) reset(l);
    for (int n = 0; !rows.Eof(); ++n, rows.MoveNext()) {
      // Rows 0 to 19 fit; the 21st arrives with n = 20 and stops the load before anything is
      // written past the end.
      if (n >= kRighe) throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("PersGridCP1"), ErrorText(ERR_SUBSCRIPT));
      l.griglia[n] = rows.Value(QStringLiteral("GRIGLIA")).toInt();
      l.intest[n] = rows.Value(QStringLiteral("INTESTAZIONE")).toString().trimmed();
      l.campo[n] = rows.Value(QStringLiteral("CAMPO")).toString().trimmed();
      l.blocc[n] = rows.Value(QStringLiteral("BLOCCATO")).toInt() != 0;
      l.largh[n] = rows.Value(QStringLiteral("LARGHEZZA")).toInt();
      const QVariant f = rows.Value(QStringLiteral("FORMATO"));
      // A null format leaves the element as it was, which is empty after a reset.
      if (!f.isNull()) l.formato[n] = f.toString().trimmed();
      l.allin[n] = rows.Value(QStringLiteral("ALLINEAM")).toInt();
    }
    return 0;
  });
}

int PersGridCP2(const QString& kind, QWidget* window) {
  ErrSection sect(QStringLiteral("Sect. PersGridCP2()"));
  return sect.run([&] {
    const Layout l = layoutOf(kind != QLatin1String("P"));
    // With no layout loaded the window keeps its designed columns, and no control is looked up.
    if (gridOf(l, 0) == 0) return 0;
    auto* gridMov = control<DataGrid>(window, "GridMov");
    auto* gridMovv = kind == QLatin1String("L") ? nullptr : control<DataGrid>(window, "GridMovv");
    control<QWidget>(window, "MaskEdBox40")->hide();
    control<QWidget>(window, "MaskEdBox20")->hide();

    int next = 0;  // the first layout row the list grid did not take
    // A layout that starts with grid 2 has no rows for the list, which then stays as designed;
    // next remains 0 for the lines grid.
    if (gridOf(l, 0) != 2) {
      Rebind apply{gridMov};
      for (int c = 1; c <= 11; ++c) gridMov->Column(c).Visible = false;
      const int most = kind == QLatin1String("L") ? 5 : 12;
      const auto& rs = gridMov->DataSource() ? gridMov->DataSource()->Recordset() : nullptr;
      // Layout row n goes to column n + 1, so a picking list fills at most columns 1 to 5 and the
      // other kinds 1 to 12. The loop also stops at the first row of another grid.
      for (; next < most && gridOf(l, next) == 1; ++next) {
        const QString field = l.campo.at(next).toString();
        // The field can be checked only against an open recordset. The check comes before the
        // column is touched, so a failing row leaves its column hidden.
        if (rs && rs->IsOpen() && !rs->HasField(field))
          throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("PersGridCP2"),
                           ErrorText(ERR_ITEM_NOT_FOUND) + QStringLiteral(" (%1)").arg(field));
        GridColumn& col = gridMov->Column(next + 1);
        col.Caption = l.intest.at(next).toString();
        col.DataField = field;
        col.Width = l.largh.at(next).toInt();
        col.NumberFormat = l.formato.at(next).toString();
        col.Alignment = l.allin.at(next).toInt();
        col.Visible = true;
      }
    }

    if (gridMovv && gridOf(l, next) != 0) {
      Rebind apply{gridMovv};
      GrComPers = true;
      const QString noLayout1 = DizionMsg(1210), noLayout2 = DizionMsg(1211);
      int r = next;
      // Unlike the list, this grid keeps its own fields and column order. Columns and layout rows
      // advance together, and r moves on only at a match: with columns A, B, C and rows A, C,
      // column 2 is hidden and column 3 takes the second row. Rows must therefore follow the order
      // of the columns; one that matches no remaining column hides all the rest.
      for (int c = 1; c <= 29; ++c) {
        GridColumn& col = gridMovv->Column(c);
        if (gridOf(l, r) == 0) {
          // The layout is used up, so the remaining columns are hidden.
          for (int k = c; k <= 29; ++k) gridMovv->Column(k).Visible = false;
          break;
        }
        if (col.DataField.compare(l.campo.at(r).toString(), Qt::CaseInsensitive) != 0) {
          col.Visible = false;
          continue;
        }
        col.Caption = l.intest.at(r).toString();
        col.Width = l.largh.at(r).toInt();
        col.NumberFormat = l.formato.at(r).toString();
        col.Alignment = l.allin.at(r).toInt();
        // One heading equal to either message is enough to clear the flag, as nothing in the loop
        // sets it again.
        if (col.Caption == noLayout1 || col.Caption == noLayout2) GrComPers = false;
        ++r;
      }
    }
    return 0;
  });
}
