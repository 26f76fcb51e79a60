#pragma once
// What the windows over the job orders of a year share (the job-order card, the
// picking lists): the list tab of job orders with its search boxes, and the year
// lists of the main bar.
#include <QVector>
#include <initializer_list>
#include <utility>

class QObject;
class QVBoxLayout;
class QWidget;
namespace morvo {
class Band;
class DataControl;
class DataGrid;
class MaskEdBox;
struct GridColumn;
}  // namespace morvo

// On the list page `lista` (its layout `v`): the search boxes, each over the column of
// the field it searches ("Ricerca per <heading>"); the data control `DatMov` and the grid `GridMov` with the columns
// every list of job orders shows (the job order's number, not its key: they differ once
// a copy rolled back; date, state, code, description and customer,
// these two of the widths given, in twips) and the window's own after them. The
// window watches the boxes' keys and the grid's mouse.
void ElencoCommesse(QWidget* lista, QVBoxLayout* v, QObject* finestra, std::initializer_list<std::pair<morvo::MaskEdBox*, const char*>> caselle,
                    morvo::DataControl*& dc, morvo::DataGrid*& grid, int descrizione, int cliente,
                    const QVector<morvo::GridColumn>& altre = {});

// The columns of that list, for a window whose list is built by another frame (the
// document-window base).
QVector<morvo::GridColumn> ColonneCommesse(int descrizione, int cliente, const QVector<morvo::GridColumn>& altre = {});

// The lists "Anno" and "Anno Dest." of `band` filled with the years of the company's
// job-order tables (ListAnniTb); false when there is none.
bool AnniCommesse(morvo::Band* band);
