/*
 * Builds the job-order list shared by windows: a grid bound to its data control, with search boxes
 * above it, and the year choices of a toolbar band. The column set is made first and handed to the
 * grid, while the caller's window filters the events of the boxes and of the grid.
 */
#include "joborders/windows/ElencoCommesse.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/engine/GlbArrays.h"
#include "core/windows/MdNumerazione.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

using namespace morvo;

QVector<GridColumn> ColonneCommesse(int descrizione, int cliente, const QVector<GridColumn>& altre) {
  GridColumn data = GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATA"), 900);
  // The leading 0 keeps the first digit of a six-digit date: 050314, taken as the number 50314,
  // still shows as 05-03-14.
  data.NumberFormat = QStringLiteral("0#-##-##");
  QVector<GridColumn> colonne{GridColumn::Of(QStringLiteral("Num."), QStringLiteral("NUMERO"), 800), data,
                              GridColumn::Of(QStringLiteral("Stato"), QStringLiteral("EVASO"), 1200),
                              GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODDES"), 1500),
                              GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), descrizione),
                              GridColumn::Of(QStringLiteral("Cliente"), QStringLiteral("NOMIN_CF"), cliente)};
  // The caller's extra columns always follow the six common ones, so the positions of those stay
  // fixed.
  return colonne + altre;
}

// `dc` and `grid` are outputs: whatever they pointed to before is overwritten.
void ElencoCommesse(QWidget* lista, QVBoxLayout* v, QObject* finestra, std::initializer_list<std::pair<MaskEdBox*, const char*>> caselle,
                    DataControl*& dc, DataGrid*& grid, int descrizione, int cliente, const QVector<GridColumn>& altre) {
  dc = new DataControl(lista, QStringLiteral("DatMov"));
  grid = new DataGrid(lista, QStringLiteral("GridMov"));
  grid->SetDataSource(dc);
  grid->SetColumns(ColonneCommesse(descrizione, cliente, altre));
  auto* ricerche = new RicercheSopra(lista, grid);
  for (const auto& [casella, campo] : caselle) {
    ricerche->Aggiungi(casella, QString::fromLatin1(campo));
    casella->installEventFilter(finestra);
  }
  v->addWidget(ricerche);
  v->addWidget(grid, 1);
  v->addWidget(dc);
  // Mouse events of a scrolling view reach its viewport, so a filter on the grid itself would miss
  // them.
  grid->viewport()->installEventFilter(finestra);
}

bool AnniCommesse(Band* band) {
  QString db = QStringLiteral("COMMESSE");
  ELabAnnTbs(db, QStringLiteral("tbComm"));
  Tool* anno = band->Tools(QStringLiteral("Anno"));
  Tool* dest = band->Tools(QStringLiteral("Anno Dest."));
  anno->Clear();
  dest->Clear();
  anno->SetSoloVoci(true);
  dest->SetSoloVoci(true);
  for (const QString& y : ListAnniTb) {
    // The first blank entry ends the list; years after it are not offered.
    if (y.trimmed().isEmpty()) break;
    anno->AddItem(y);
    dest->AddItem(y);
  }
  // False when no year was added, both choices then being empty.
  return anno->ListCount() > 0;
}
