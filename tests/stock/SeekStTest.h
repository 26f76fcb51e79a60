#pragma once
// The fixture of the stock situation window: the line-entry fixture's company (two
// warehouses, a main window, the dictionary), layers and detail rows with every
// column, and the window opened by its opener with the test playing the user.
#include <QPointer>
#include <functional>

#include "stock/windows/frmSeekSt/frmSeekSt.h"
#include "tests/stock/SeekATest.h"

namespace morvo::test {

class SeekStTest : public SeekATest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A layer of warehouse 1 (or the one of `suffix`); its SQZ.
  long strato(long numero, double q, double o, double i, int cf = 0, const QString& var = {}, const QString& var1 = {},
              double prezzo = 0, const QString& data = "2024-03-01", const char* suffix = "");
  long dettaglio(const char* rifmag, long sqz, long numero, const char* kind, long order, double q);
  // The counters QUANTITA, ORDINATO, IMPEGNATO, QTAPROD of a warehouse row.
  QVector<double> contatori(long numero, const char* suffix = "");
  void contatoriA(long numero, double q, double o, double i, double p);
  // The article's row, as the article window lends it.
  std::shared_ptr<db::Recordset> rigaArticolo(long numero);

  // Opens the window through VisSeekSt and hands it to `play` once shown; the test
  // closes it (Esc, "Uscita") or the hook closes it after play. False when no window
  // was shown.
  bool apri(const QString& code, const QString& suffix, long numero, std::shared_ptr<db::Recordset> caller,
            const std::function<void(frmSeekSt*)>& play);

  // What the user does in it.
  static void strumento(frmSeekSt* w, const char* bar, const char* name);
  // Types `text` into a cell (row 1-based, column as shown) and presses Enter.
  static void cella(DataGrid* g, int row, int col, const QString& text);
  static void vaiRiga(DataGrid* g, int row);
  static QStringList colonna(DataGrid* g, int col);
};

}  // namespace morvo::test
