#pragma once
// What a window that opens the party picker lends to it. The picker finds the
// window in CollForm under the key of its caller code and writes the chosen party
// into the data controls and boxes named here; a window offers only those it has,
// and the picker reports a missing one as the error it is, writing nothing. By
// default each member is the window's child of that object name, so a window whose
// controls carry their names only derives from this class.
#include <QLineEdit>
#include <QString>

#include <functional>

#include "platform/sys/MorvoError.h"

namespace morvo {
class ActiveBar;
class DataControl;
}  // namespace morvo

// The list grid of a few callers ("FGridFA"): row 0 is its heading row, every
// further row a code and a name.
class GrigliaFlexCF {
 public:
  virtual ~GrigliaFlexCF() = default;
  virtual int Rows() const = 0;
  virtual QString TextMatrix(int row, int col) const = 0;
  // Adds a row; the cells are separated by tabs.
  virtual void AddItem(const QString& cells) = 0;
};

// The month of the last invoice that carried a party's collection charge: written
// into the party when the invoice that took it is saved, in the transaction of that
// save (ScriviMeseRiba), never while the invoice is still being edited.
struct MeseRibaCF {
  QString catalog;   // CLIENTI catalog of the company
  QString table;     // "tbClienti" or "tbFornitori"
  int code = 0;      // the party
  QString monthKey;  // month and four-digit year
};

class ChiamanteCF {
 public:
  virtual ~ChiamanteCF() = default;

  // Data controls, by the names the callers give them; nullptr where the window has none.
  virtual morvo::DataControl* DatMov() { return Dato(QStringLiteral("DatMov")); }
  virtual morvo::DataControl* DatMovv() { return Dato(QStringLiteral("DatMovv")); }
  virtual morvo::DataControl* DatPagam() { return Dato(QStringLiteral("DatPagam")); }
  virtual morvo::DataControl* DatSeekAF() { return Dato(QStringLiteral("DatSeekAF")); }
  virtual morvo::DataControl* DatSituaz() { return Dato(QStringLiteral("DatSituaz")); }
  virtual morvo::DataControl* DatLP() { return Dato(QStringLiteral("DatLP")); }
  virtual morvo::DataControl* DatArt() { return Dato(QStringLiteral("DatArt")); }
  virtual morvo::DataControl* DatCodA() { return Dato(QStringLiteral("DatCodA")); }
  virtual morvo::DataControl* DatListP() { return Dato(QStringLiteral("DatListP")); }
  virtual morvo::DataControl* DatAmm() { return Dato(QStringLiteral("DatAmm")); }
  virtual morvo::DataControl* DatEstr() { return Dato(QStringLiteral("DatEstr")); }
  virtual morvo::DataControl* DatRubr() { return Dato(QStringLiteral("DatRubr")); }
  virtual morvo::DataControl* DatSosp() { return Dato(QStringLiteral("DatSosp")); }
  virtual morvo::DataControl* DatXXX() { return Dato(QStringLiteral("DatXXX")); }
  virtual morvo::DataControl* DatPN() { return Dato(QStringLiteral("DatPN")); }
  virtual morvo::DataControl* DatPNN() { return Dato(QStringLiteral("DatPNN")); }
  virtual morvo::DataControl* DatRitA() { return Dato(QStringLiteral("DatRitA")); }
  virtual morvo::DataControl* DatIntra() { return Dato(QStringLiteral("DatIntra")); }
  virtual morvo::DataControl* DatNC() { return Dato(QStringLiteral("DatNC")); }
  virtual morvo::DataControl* DatCF() { return Dato(QStringLiteral("DatCF")); }
  virtual morvo::DataControl* DatFLL() { return Dato(QStringLiteral("DatFLL")); }

  // A text box or masked box by name ("Text2", "MaskEdBox10"); nullptr where absent.
  virtual QLineEdit* Casella(const QString& name);
  // The caption of the window's Label9 (the Intrastat rows tell customers from suppliers by it).
  virtual QString Label9() const;
  // The window's main tool bar (tools "Lingua" and "Nomin. Cli." of its band "Principale").
  virtual morvo::ActiveBar* ActiveBarPrc();
  virtual GrigliaFlexCF* FGridFA() { return nullptr; }

  // A document head took a party's collection charge of the month: the window keeps
  // it and writes it with ScriviMeseRiba in the transaction that saves the head;
  // a head that is never saved leaves the party as it was.
  virtual void MeseRibaAlSalvataggio(const MeseRibaCF& pending) { (void)pending; }

 protected:
  // The window's child data control of that name.
  morvo::DataControl* Dato(const QString& name) const;
};

// Whether a caller code is one of `codes`.
bool CodiceTra(const QString& code, std::initializer_list<const char*> codes);
// The error of a caller window that lacks what its code needs (438).
morvo::MorvoError MembroMancante(const QString& what, const QString& code);

// Opens the party picker (kind "C" customers, "F" suppliers, "A" agents) for a caller
// code; the picker writes the chosen party into the window registered under that
// code's key. The parties library, which has the picker, sets it at start-up; while
// it is not set the buttons that open it stay disabled.
inline std::function<void(const QString& kind, const QString& code)> ApreSceltaCF;
