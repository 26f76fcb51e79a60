#pragma once
// The fixture of the quote and order window's tests: the demo company, the program's
// main window with the window's menu commands and the windows it opens (the party
// picker, the line entry and its posting), the shipped report definitions, and the
// user's hand on the window, its grid and the modal windows it opens.
#include <QString>
#include <functional>

#include "tests/parties/SatellitiPartiTest.h"

class frmPrdPO;
class frmSeekA;
class frmSeekCF;

namespace morvo::test {

class PrdPOFinestraTest : public SatellitiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The main window with the menu commands wired (no window open yet).
  void apriMenu();
  // The window a menu tool opens (band, tool), found by its registry key.
  frmPrdPO* apri(const char* band, const char* tool, const char* key);
  // "Crea": a new document on its card.
  void crea(frmPrdPO* w);
  // The party through F3: the picker searches the name and confirms; a second
  // address the party has is not taken.
  void parte(frmPrdPO* w, const QString& nome, bool secondoIndirizzo = false);
  // F2 and one article line: the code searched, the quantity typed, OK.
  void riga(frmPrdPO* w, const QString& codice, const QString& quantita);
  // A cell of the rows grid (row 0-based, column as the grid counts them) typed over.
  void cella(frmPrdPO* w, int row, int col, const QString& testo);
  // Back to the list, as a click on its tab.
  void elenco(frmPrdPO* w);
  // The double click on the card's tab that asks for the document's lock.
  void doppioClicScheda(frmPrdPO* w);

  // A value of the first row of a query on MOVIMENT / ARTICOLI.
  QVariant mov(const QString& sql, const QVariantList& params = {}) const { return valoreIn("MOVIMENT", sql, params); }
  QVariant art(const QString& sql, const QVariantList& params = {}) const { return valoreIn("ARTICOLI", sql, params); }

  // What the modal windows other than the line entry and the picker meet.
  std::function<void(QDialog*)> altro;
  static void tasto(QWidget* w, int key);
};

}  // namespace morvo::test
