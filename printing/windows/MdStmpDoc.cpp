/*
 * Walks the header recordset and lays each document out on a grid of lines, turning pages as they
 * fill. The page and line counters are shared by two small helpers that hand every value to
 * StampCalc, so one loop serves both drawing and text cells. In cell mode StampVid0 must succeed
 * before the loop and StampVid shows the result after it; in drawing mode the loop turns the
 * printer's pages and ends the document. A document that overflows goes through the loop again
 * without moving to the next header.
 */
#include "printing/windows/MdStmpDoc.h"

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Format.h"
#include "printing/engine/MdStampaTesto.h"
#include "printing/windows/MdStampanti.h"
#include "printing/windows/MdStdStmp.h"

using namespace morvo;

namespace {
// An amount joined to its label: at the currency's decimals, in the user's form.
QString testoNumero(const QVariant& v) {
  if (v.isNull()) return QString();
  return FormatNumero(v.toDouble(), NumDec);
}
}  // namespace

// The caller's rows recordset is replaced for each document, and on success heads is left on its
// first record.
void StmpDoc(std::shared_ptr<db::Connection>& cn, db::Recordset& heads, std::shared_ptr<db::Recordset>& rows,
             const QString& rowsTable, int mode) {
  if (heads.RecordCount() == 0) return;
  SetMousePointer(vbHourglass);
  std::shared_ptr<db::Connection> cellsCn;
  std::shared_ptr<db::Recordset> cells;
  int counter = 0;
  bool failed = false;
  // The cells get a connection of their own, apart from cn. StampVid0 has already reported a
  // failure, so only the pointer is reset here.
  if (mode == -1 && StampVid0(0, cellsCn, cells, QStringLiteral("tbStamp"), counter) != -1) {
    SetMousePointer(vbDefault);
    return;
  }
  const int target = mode == -1 ? -1 : 0;
  const QString heavy(129, QChar(0x2014)), rule(129, QLatin1Char('-'));
  ErrSection s(QStringLiteral("Sect. StmpDoc()"));
  const int r = s.run([&] {
    Stampante& p = Printer();
    // StampCalc changes the font of the shared printer when drawing, so name and size are kept to
    // be put back after the loop.
    const QString fontName = p.FontName;
    const double fontSize = p.FontSize;
    DoEvents();
    heads.MoveFirst();
    int page = 1;
    int line = 1;
    const QVariant on = true;
    // A header value: zero suppression on, pages 1 to 9999.
    auto head = [&](const QVariant& v, int col, const QString& fmt = QString()) {
      // StampCalc changes its arguments, so each call works on fresh copies.
      QVariant value = v;
      QString f = fmt;
      int zero = -1;
      QVariant dec;
      StampCalc(value, f, col, line, 0, on, zero, target, cells.get(), page, dec, 1, 9999, nullptr);
    };
    // A row value: zeros print, pages 0 to 9999.
    auto cell = [&](const QVariant& v, int col, const QString& fmt, const QVariant& decimals = QVariant()) {
      QVariant value = v, dec = decimals;
      QString f = fmt;
      int zero = 0;
      StampCalc(value, f, col, line, 0, on, zero, target, cells.get(), page, dec, 0, 9999, nullptr);
    };
    bool continued = false;
    while (!heads.Eof()) {
      if (line == 1) head(DizionMsg(1043) + QLatin1Char(' ') + QString::number(page), 117);
      ++line;
      head(heavy, 0);
      ++line;
      head(DizionMsg(10268) + heads.Value(QStringLiteral("NUMERO")).toString(), 3);
      head(DizionMsg(1101) + QStringLiteral("  ") + Format(heads.Value(QStringLiteral("DATA")), QStringLiteral("0#-##-##")), 40);
      const QVariant tot = heads.Value(QStringLiteral("TOTXXX")), iva = heads.Value(QStringLiteral("TOTIVA"));
      head(DizionMsg(10269) + QLatin1Char(' ') + testoNumero(tot), 66, QStringLiteral("Max"));
      head(DizionMsg(10270) + QLatin1Char(' ') + testoNumero(tot.toDouble() + iva.toDouble()), 95, QStringLiteral("Max"));
      ++line;
      // Without a party the line stays blank but is still counted, so the block keeps its height.
      if (!heads.Value(QStringLiteral("CODICE_CF")).isNull())
        head(DizionMsg(10271) + heads.Value(QStringLiteral("CODICE_CF")).toString() + QStringLiteral(" - ") +
                 heads.Value(QStringLiteral("NOMIN_CF")).toString(),
             3);
      ++line;
      const QVariant tipo = heads.Value(QStringLiteral("TIPO"));
      head(DizionMsg(10272) + heads.Value(QStringLiteral("CODICE_PAG")).toString() + QStringLiteral(" - ") +
               (tipo.isNull() ? QString() : tipo.toString().trimmed()),
           3);
      ++line;
      head(rule, 0);
      ++line;
      head(DizionMsg(10273), 3);
      ++line;
      head(rule, 0);
      ++line;
      // On a continued document the rows stay open at the first one not yet printed; opening them
      // again would restart the table.
      if (!continued) {
        rows = RigheDocumentoStampa(cn, rowsTable, heads.Value(QStringLiteral("NUMERO_DOC")));
        if (rows->RecordCount() > 0) rows->MoveFirst();
      }
      if (line <= 60) {
        while (!rows->Eof()) {
          const QVariant code = rows->Value(QStringLiteral("CODICE")), descr = rows->Value(QStringLiteral("DESCRIZION"));
          if (!code.isNull() && !code.toString().trimmed().isEmpty()) cell(code, 3, QString());
          // 35 characters from column 19 end at column 53, clear of the quantity at 55.
          if (!descr.isNull() && !descr.toString().trimmed().isEmpty()) cell(descr.toString().left(35), 19, QString());
          cell(rows->Value(QStringLiteral("QUANTITA")), 55, QStringLiteral("Max"), CnfNumDecQ);
          cell(rows->Value(QStringLiteral("PREZZ_ACQU")), 71, QStringLiteral("Max"), CnfNumDecD);
          cell(rows->Value(QStringLiteral("SCON_RICAR")), 88, QStringLiteral("#,##0.00"));
          cell(rows->Value(QStringLiteral("SCONTO1")), 95, QStringLiteral("#,##0.00"));
          cell(rows->Value(QStringLiteral("SCONTO2")), 102, QStringLiteral("#,##0.00"));
          cell(rows->Value(QStringLiteral("PREZZ_VEND")), 108, QStringLiteral("Max"), CnfNumDecD);
          cell(rows->Value(QStringLiteral("CODICE_IVA")), 125, QStringLiteral("##"));
          ++line;
          rows->MoveNext();
          if (line > 53) break;
        }
      }
      head(heavy, 0);
      if (line > 53) {
        ++page;
        if (target == 0) p.NewPage();
        if (!rows->Eof()) {
          // The same document goes on: heading and header block again, then its rows.
          line = 1;
          continued = true;
          continue;
        }
        // The increment below makes this 1, so the next document starts with the page heading.
        line = 0;
      }
      ++line;
      continued = false;
      heads.MoveNext();
    }
    p.FontName = fontName;
    p.FontSize = fontSize;
    if (target == 0) p.EndDoc();
    return 0;
  });
  // Here 0 is the success value, unlike in StampVid0, whose section returns 1.
  failed = r != 0;
  SetMousePointer(vbDefault);
  if (!failed && mode == -1) StampVid(cellsCn, cells, 1, 9999, 0, 0);
  if (!failed) heads.MoveFirst();
  // The counter is 1 only when StampVid0 opened the table here. Closing waits until StampVid has
  // read the cells through this connection.
  if (counter == 1 && cellsCn) cellsCn->close();
}
