#pragma once
// The interfaces of the stock windows: the windows of other parts of the program
// that the line-entry dialog's tools open (each set at start-up by the library that
// has the window; while a slot is empty the tool or button that opens it stays
// disabled), and what the dialog lends to its price proposals and to its variant
// grid.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdTotRiga.h"
#include "stock/engine/PropostaPrezzo.h"
#include "stock/windows/frmSeekA/GridVar.h"

class QAbstractButton;
class QLineEdit;
class QWidget;
namespace morvo {
class DataControl;
namespace db {
class Recordset;
}
}  // namespace morvo
class frmSeekA;

struct FinestreSeekA {
  // "Ordinato Fornitori": the stock situation of the article in mode "100" (goods on
  // order from suppliers), with the warehouse suffix and the article list.
  std::function<void(const QString& suffix, long article, std::shared_ptr<morvo::db::Recordset> list)> situazione;
  // "Ultimi P. Vend.": the last sale prices of the dialog's article for its party (vrf7).
  std::function<void(frmSeekA& dialog)> ultimiPrezzi;
  // "Immagine": the picture of the article list's current article.
  std::function<void(std::shared_ptr<morvo::db::Recordset> list)> immagine;
  // "Allegati": the attachments of an article (owner kind "A").
  std::function<void(long article)> allegati;
  // "[DB]": the extra data of the current article, read-only.
  std::function<void(frmSeekA& dialog, std::shared_ptr<morvo::db::Recordset> list)> datiAggiuntivi;
  // "Variants": the variant picker; it writes the chosen variants into the caption
  // of the dialog's Command2.
  std::function<void(frmSeekA& dialog)> varianti;
  // The article condition dialog of a right click on the list: true with the
  // condition when the user confirmed.
  std::function<bool(frmSeekA& dialog, CondizioneSql& condition)> condizioni;
  // The formula dialog of the quantity (-1) or price (+1) step: true when the user
  // left the operands filled.
  std::function<bool(FormulaQta& formula, int which)> formula;
};

inline FinestreSeekA FinestreDialogoSeekA;

// What the line-entry dialog lends to its price proposals.
class DialogoPrezzi {
 public:
  virtual ~DialogoPrezzi() = default;
  virtual QWidget* Form() = 0;
  // The dialog's state and its caller's header, as the proposals read them.
  virtual IngressoPrezzo Ingresso() = 0;
  // The fields of the line, as the boxes show them now, and writing them back.
  virtual CampiRiga Campi() = 0;
  virtual void ScriviCampi(const CampiRiga& campi) = 0;
  // The article list DatSeekA, on the article being entered.
  virtual std::shared_ptr<morvo::db::Recordset> DatSeekA() = 0;
};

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
