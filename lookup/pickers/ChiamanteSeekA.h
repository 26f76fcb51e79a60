#pragma once
// What a window that opens the line-entry dialog lends to it. The dialog finds the
// window in CollForm under the key of its caller code and reads its header, writes
// its rows, or writes the chosen article into its boxes. A window offers only what
// it has; a member the caller code needs and the window lacks is the error report
// it is (438), and nothing is written. By default each member is the window's child
// of that object name, so a window whose controls carry their names only derives
// from this class.
#include <QLineEdit>
#include <QString>

#include "platform/sys/MorvoError.h"

namespace morvo {
class DataControl;
class DataGrid;
}  // namespace morvo

class ChiamanteSeekA {
 public:
  virtual ~ChiamanteSeekA() = default;
  // The window itself (the focus goes back to it after a pick).
  virtual QWidget* FinestraChiamante() = 0;

  // The document's header and rows, and the rows grid.
  virtual morvo::DataControl* DatMov() { return Dato(QStringLiteral("DatMov")); }
  virtual morvo::DataControl* DatMovv() { return Dato(QStringLiteral("DatMovv")); }
  virtual morvo::DataGrid* GridMovv();
  // Bills of materials (head and lines) and production loads (head and lines).
  virtual morvo::DataControl* DatDist() { return Dato(QStringLiteral("DatDist")); }
  virtual morvo::DataControl* DatDistt() { return Dato(QStringLiteral("DatDistt")); }
  virtual morvo::DataControl* DatCarP() { return Dato(QStringLiteral("DatCarP")); }
  virtual morvo::DataControl* DatCarPP() { return Dato(QStringLiteral("DatCarPP")); }
  // A text box or masked box by name ("MaskEdBox5", "Text1"); nullptr where absent.
  virtual QLineEdit* Casella(const QString& name);
  // An option of the components window ("Option1" ... "Option4"): set or not;
  // error 438 when the window has none of that name.
  virtual bool Opzione(const QString& name);
  // The window's own price mode (the job-order side sheet lends it).
  virtual bool RicarScon() const { return true; }
  // The window's Tag ("Gestione Commesse Analitiche" ...): its property "Tag" by default.
  virtual QString TagChiamante();
  // The supplier order's traceability rows (DatTracc), when the window has them.
  virtual morvo::DataControl* DatTracc() { return Dato(QStringLiteral("DatTracc")); }

 protected:
  morvo::DataControl* Dato(const QString& name);
};

// The registry key of a caller code of the line-entry dialog ("Sei" for 6,
// "Duecento" for 55); empty for the codes that are never looked up ("00", "601" ...).
QString ChiaveSeekA(const QString& code);

// The window of a caller code: nullptr for a code without a key; a key that no open
// window holds is error 5, a window that lends nothing to the dialog error 438.
ChiamanteSeekA* TrovaChiamanteSeekA(const QString& code);

// The error of a caller window that lacks what its code needs (438).
morvo::MorvoError MembroMancanteSeekA(const QString& what, const QString& code);
