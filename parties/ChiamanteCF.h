#pragma once
// What a window that opens the party picker lends to it. The picker finds the
// window in CollForm under the key of its caller code and writes the chosen party
// into the data controls and boxes named here; a window offers only those it has,
// and the picker reports a missing one as the error it is, writing nothing.
#include <QLineEdit>
#include <QString>

#include "platform/db/Connection.h"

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
  virtual morvo::DataControl* DatMov() { return nullptr; }
  virtual morvo::DataControl* DatMovv() { return nullptr; }
  virtual morvo::DataControl* DatPagam() { return nullptr; }
  virtual morvo::DataControl* DatSeekAF() { return nullptr; }
  virtual morvo::DataControl* DatSituaz() { return nullptr; }
  virtual morvo::DataControl* DatLP() { return nullptr; }
  virtual morvo::DataControl* DatArt() { return nullptr; }
  virtual morvo::DataControl* DatCodA() { return nullptr; }
  virtual morvo::DataControl* DatListP() { return nullptr; }
  virtual morvo::DataControl* DatAmm() { return nullptr; }
  virtual morvo::DataControl* DatEstr() { return nullptr; }
  virtual morvo::DataControl* DatRubr() { return nullptr; }
  virtual morvo::DataControl* DatSosp() { return nullptr; }
  virtual morvo::DataControl* DatXXX() { return nullptr; }
  virtual morvo::DataControl* DatPN() { return nullptr; }
  virtual morvo::DataControl* DatPNN() { return nullptr; }
  virtual morvo::DataControl* DatRitA() { return nullptr; }
  virtual morvo::DataControl* DatIntra() { return nullptr; }
  virtual morvo::DataControl* DatNC() { return nullptr; }
  virtual morvo::DataControl* DatCF() { return nullptr; }
  virtual morvo::DataControl* DatFLL() { return nullptr; }

  // A text box or masked box by name ("Text2", "MaskEdBox10"); nullptr where absent.
  virtual QLineEdit* Casella(const QString& name) {
    (void)name;
    return nullptr;
  }
  // The caption of the window's Label9 (the Intrastat rows tell customers from suppliers by it).
  virtual QString Label9() const { return QString(); }
  // The window's main tool bar (tools "Lingua" and "Nomin. Cli." of its band "Principale").
  virtual morvo::ActiveBar* ActiveBarPrc() { return nullptr; }
  virtual GrigliaFlexCF* FGridFA() { return nullptr; }

  // A document head took a party's collection charge of the month: the window keeps
  // it and writes it with ScriviMeseRiba in the transaction that saves the head;
  // a head that is never saved leaves the party as it was.
  virtual void MeseRibaAlSalvataggio(const MeseRibaCF& pending) { (void)pending; }
};

// Writes a pending collection month into its party on the connection of the save
// that carries it (the head's transaction). 0, or -1 after a reported error.
int ScriviMeseRiba(morvo::db::Connection& cn, const MeseRibaCF& pending);
