#pragma once
// The variant quantities of a line: the grid that takes one quantity per variant
// (or pair of variants) of the article in place of the entry frame, its sum checked
// against the free stock of those variants; or, when no grid is wanted, the pack
// quantity.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "stock/windows/frmSeekA/GridVar.h"

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace morvo {
class DataControl;
namespace db {
class Connection;
}
}  // namespace morvo

// The article's two variant lists: its own (tbVarianti, tbVarianti1, column VAR) or,
// for a VARVAR article, the shared code lists of VARIE (column XXX), each in ORD order.
struct ListeVarianti {
  QStringList prima, seconda;
};
ListeVarianti LeggiVarianti(morvo::db::Connection& cn, const QVariant& numero, bool varvar);

// Whether a line gets the grid: variant switch below 2, a first list with variants,
// and the grid on every side (CnfCarScar) or a load ("C") or supplier order ("X" with
// "F"); never for the bill-of-materials codes 401 and 402.
bool GrigliaVoluta(int cnfVarSet, bool cnfCarScar, int varianti, const QString& tipoCaus, const QString& clfrCaus,
                   const QString& codice);

// The free stock (QUANTITA - IMPEGNATO) of the layers of warehouse `vrf8` that carry
// the variants of the filled cells, summed; a VARVARQTA article counts its whole
// free stock once.
double LiberaVarianti(morvo::db::Connection& cn, const QString& vrf8, const QVariant& numero,
                      const CelleVarianti& celle, bool varvarqta);

// What the line-entry dialog lends to the variant grid.
class VariantiDialogo {
 public:
  virtual ~VariantiDialogo() = default;
  virtual QWidget* Form() = 0;
  virtual GridVar* Griglia() = 0;              // GridVar
  virtual QWidget* GridSeekA() = 0;            // the article list
  virtual morvo::DataControl* DatSeekA() = 0;  // its data control, on the article
  virtual QWidget* Frame() = 0;                // the entry frame
  virtual QAbstractButton* Command2() = 0;     // "Variants"
  virtual QAbstractButton* Check4() = 0;       // no question about insufficient stock
  virtual QWidget* Cmd1() = 0;                 // OK
  virtual QLineEdit* MaskEdBox1() = 0;         // the quantity
  virtual QLineEdit* MaskEdBox2() = 0;         // the price
  virtual QString vrf() = 0;                   // the caller code
  virtual QString vrf8() = 0;                  // the warehouse suffix
  // The cause kind and party kind of the caller's header (found by the caller code).
  virtual QVariant TipoCaus() = 0;
  virtual QVariant ClfrCaus() = 0;
  // The dialog's cell array, which the posting reads after OK.
  virtual CelleVarianti& Celle() = 0;
  // The quantity check of the line (it proposes the price).
  virtual void ControlloQuantita() = 0;
};

// When the quantity box gets the focus: the grid for the article's variants, the
// "Variants" button, or the pack quantity. A header without cause kind gets message
// 60 with message 1090 and nothing else.
void ElabVariante(VariantiDialogo* frm);

// OK while the grid is shown: the total of the filled cells becomes the line's
// quantity and the quantity check runs. No quantity: message 237; a total above the
// free stock of the variants asks message 238 (unless Check4 or CnfMessaggi), and No
// keeps the grid.
void ElabVarianteOk(VariantiDialogo* frm);
