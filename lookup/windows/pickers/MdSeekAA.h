#pragma once
// The openers of the article window of line entry ("Selezionare un Articolo") as an
// article picker: SeekA prepares it for a document or list window that enters lines
// (the window itself writes the chosen articles into the caller), SeekAA for a plain
// pick whose article it copies, for most caller codes, into the caller itself.
//
// The article window belongs to the line-entry library, above this one: it offers
// itself through FinestraSeekA and sets NewFrmSeekA at start-up. While it is not set
// the openers report that the window is missing.
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "core/engine/MdRicerca.h"

namespace morvo {
class DataControl;
class MaskEdBox;
class TextBox;
namespace db {
class Recordset;
}
}  // namespace morvo

class FinestraSeekA {
 public:
  virtual ~FinestraSeekA() = default;
  virtual QDialog* Form() = 0;

  // SeekA's preparation for a document or list window: caption, caller code,
  // warehouse of the caller's header, the article list with the caller's condition
  // (beginning with WHERE), the empty sources, fields and tools by code, the
  // registration as "Cento", the last sale prices. 0 when ready to be shown; -1
  // after the report, the window unloaded.
  virtual int PreparaSeekA(QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
                           const CondizioneSql& altFilter) = 0;
  // SeekAA's preparation: caption, caller code, `sql` opened as the article list
  // (stock of the warehouse `suffix`), quantity disabled and OK enabled, markup mode.
  // 0 when ready; -1 after the report, the window unloaded.
  virtual int PreparaScelta(const QString& code, const QString& suffix, const QString& sql) = 0;
  // After the show: the caller's rows on their last record (not for the pure
  // pickers and 3004).
  virtual void UltimaRigaChiamante(QWidget* caller, const QString& code) = 0;
  // Shows the button "Variants" (the bill-of-materials caller).
  virtual void MostraVarianti() = 0;
  // The caller code in vrf, as the window left it.
  virtual QString CodiceChiamante() const = 0;
  // Hidden by a confirmation (still loaded for the opener to read).
  virtual bool Confermata() const = 0;
  virtual void Scarica() = 0;

  // ---- The line being entered, for the satellites that write into it ----------------
  // The article list (DatSeekA); its current row is the line's article.
  virtual morvo::DataControl* ElencoArticoli() = 0;
  // The line's boxes by name (MaskEdBox1 quantity, MaskEdBox2 price, MaskEdBox3,
  // MaskEdBox9, MaskEdBox12 discounts, MaskEdBox15 factor, MaskEdBox17 tare) and its
  // text boxes (Text1, Text4 variants, vrf7 the party of the last sale prices).
  virtual morvo::MaskEdBox* Campo(const QString& name) = 0;
  virtual morvo::TextBox* Casella(const QString& name) = 0;
  // Discount (true) or markup mode of the line's prices.
  virtual bool ModoSconto() const = 0;
  // -1 when the dialog already holds the article row for the line, 0 otherwise.
  virtual int StatoBlocco() const = 0;
  // What the quantity box does when it is entered and left (the line re-priced from
  // the quantity), and the line total.
  virtual void EntraQuantita() = 0;
  virtual void LasciaQuantita() = 0;
  virtual int CalcolaTotale() = 0;
};
inline std::function<FinestraSeekA*()> NewFrmSeekA;

// What the plain pick (SeekAA) writes into, for the codes it writes itself:
//   "2010" Text1 CODICE, Text2 DESCRIZION, Text3 NUMERO, Text4 SCORTA_MIN;
//   "3500" Text1 CODICE;
//   "58" MaskEdBox7 CODICE (no condition), "57" MaskEdBox2 CODICE and MaskEdBox26
//   DESCRIZION (with a condition);
//   "3100" CODICE and DESCRIZION into the current row of DatNC, saved at once;
//   "8000" a new row of DatElenco with CODICE, DESCRIZION, QUANTITA 1, RUN 1, saved.
// By default each member is the window's child of that name; a member the code needs
// and the window lacks is error 438, and nothing is written.
class ChiamanteSeekAA {
 public:
  virtual ~ChiamanteSeekAA() = default;
  virtual QWidget* FinestraSeekAA() = 0;
  virtual QLineEdit* Text1() { return casella("Text1"); }
  virtual QLineEdit* Text2() { return casella("Text2"); }
  virtual QLineEdit* Text3() { return casella("Text3"); }
  virtual QLineEdit* Text4() { return casella("Text4"); }
  virtual QLineEdit* MaskEdBox2() { return casella("MaskEdBox2"); }
  virtual QLineEdit* MaskEdBox7() { return casella("MaskEdBox7"); }
  virtual QLineEdit* MaskEdBox26() { return casella("MaskEdBox26"); }
  virtual morvo::DataControl* DatNC() { return dato("DatNC"); }
  virtual morvo::DataControl* DatElenco() { return dato("DatElenco"); }

 protected:
  QLineEdit* casella(const char* name);
  morvo::DataControl* dato(const char* name);
};

// The opening for a document or list window (`caller`, found by its code as the
// article window writes into it): prepared, shown modally, then the caller's rows on
// their last record (not for the pure pickers and 3004); unloaded unless it was
// hidden for the caller to read. Every failure is reported once.
void SeekA(QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
           const CondizioneSql& altFilter);
// The same on a window the caller made (the line-entry openers, the tests).
void SeekA(FinestraSeekA* window, QWidget* caller, const QString& code, const QString& vrfCode,
           const CondizioneSql& filter, const CondizioneSql& altFilter);

// The plain pick: the article list with the stock of `warehouse` ("1" and empty: the
// first) narrowed by `condition` (SQL without WHERE, the caller's own), shown
// modally; a confirmation copies the chosen article into `caller` as the code says.
void SeekAA(QWidget* caller, const QString& code, const QString& warehouse, const QString& condition);
void SeekAA(FinestraSeekA* window, QWidget* caller, const QString& code, const QString& warehouse, const QString& condition);

// The codes whose article SeekAA writes into the caller itself (the article window
// only hides for them).
bool CodiceNascondeSeekAA(const QString& code);

// The article button of a search dialog (caller code 55 or 2100, registered as
// "Duecento"): the simple article list into `box` with CnfLimitMg, the article
// window otherwise (SeekA for 55, SeekAA for 2100).
void ArticoloPerDialogo(QWidget* dialog, const QString& code, QLineEdit* box);
