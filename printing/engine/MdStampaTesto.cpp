/*
 * Carries a text print through the database, from single cells to finished lines. Cells are added
 * through a recordset opened empty; LeggiCelle reads them back sorted, RigheStampa lays them on
 * lines in memory, SostituisciRighe stores the lines and ApriRigheStampa opens them for reading.
 * RigheStampa touches no table and relies on the sorting, since it walks the cells once and takes
 * the neighbours of one row together. LeggiCelle reads tbStamp alone, so cells put in another
 * print table do not reach it.
 */
#include "printing/engine/MdStampaTesto.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

QString rtrim(QString s) {
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

}  // namespace

std::shared_ptr<db::Recordset> ApriTabellaStampa(const std::shared_ptr<db::Connection>& cn, const QString& table) {
  const QString t = db::SafeName(table);
  // LIMIT 0 brings the columns without rows, enough for AddNew. A table name cannot be bound as a
  // parameter, so it is joined into the text through SafeName.
  const QString sql = t.compare(QLatin1String("tbStampDist"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" LIMIT 0")
                          : QStringLiteral("SELECT NUMEROUT, PAGINA, RIGA, COLONNA, DATI FROM ") + t + QStringLiteral(" LIMIT 0");
  auto rs = std::make_shared<db::Recordset>();
  rs->Open(sql, cn);
  return rs;
}

void SvuotaTabellaStampa(db::Connection& cn, const QString& table, int utente) {
  cn.execute(QStringLiteral("DELETE FROM ") + db::SafeName(table) + QStringLiteral(" WHERE NUMEROUT = $1"), {utente});
}

void AggiungiCella(db::Recordset& cells, int utente, int pagina, int riga, int colonna, const QString& dati) {
  cells.AddNew();
  cells.SetValue(QStringLiteral("NUMEROUT"), utente);
  cells.SetValue(QStringLiteral("PAGINA"), pagina);
  cells.SetValue(QStringLiteral("RIGA"), riga);
  cells.SetValue(QStringLiteral("COLONNA"), colonna);
  cells.SetValue(QStringLiteral("DATI"), dati);
  cells.Update();
}

QVector<CellaStampa> LeggiCelle(db::Connection& cn, int utente) {
  // SQZ settles cells at the same position: the later one is laid over the earlier, so another
  // order could change the printed characters.
  const db::Result r = cn.execute(QStringLiteral("SELECT PAGINA, RIGA, COLONNA, DATI FROM tbStamp WHERE NUMEROUT = $1 "
                                                 "ORDER BY PAGINA, RIGA, COLONNA, SQZ"),
                                  {utente});
  QVector<CellaStampa> cs;
  cs.reserve(r.rows());
  for (int i = 0; i < r.rows(); ++i)
    cs.append(CellaStampa{r.value(i, 0).toInt(), r.value(i, 1).toInt(), r.value(i, 2).toInt(), r.text(i, 3)});
  return cs;
}

QStringList RigheStampa(const QVector<CellaStampa>& cells, int firstPage, int pageLength) {
  const QString blank(200, QLatin1Char(' '));
  QStringList lines;
  int page = firstPage, counter = 0;
  // A later cell overwrites what it covers with its characters; its blanks (the
  // padding of a right-aligned number) leave the earlier characters visible.
  auto lay = [](QString& line, int col, const QString& text) {
    // With "ABCDEF" at column 10 and "  12" at 14, the two blanks leave E and F, and the line
    // reads "ABCDEF12". Text beyond column 199 is dropped.
    for (int k = 0; k < text.size() && col + k < 200; ++k)
      if (text.at(k) != QLatin1Char(' ') || line.at(col + k) == QLatin1Char(' ')) line[col + k] = text.at(k);
  };
  for (int i = 0; i < cells.size();) {
    const CellaStampa& c = cells[i];
    // After 64 lines on the page a blank cell is passed over, so it does not lengthen the page.
    if (c.pagina == page && rtrim(c.dati).isEmpty() && counter >= 64) {
      ++i;
      continue;
    }
    if (c.pagina != page) {
      // Padding happens when a cell of another page turns up, so the last page stays as long as
      // its cells make it. With 40 lines out and a length of 66, 26 blanks follow. A jump from
      // page 1 to 3 pads page 1 and adds nothing for page 2.
      while (counter < pageLength) {
        lines.append(blank);
        ++counter;
      }
      page = c.pagina;
      counter = 0;
      // The cell is not consumed: the next turn handles it again as part of its new page.
      continue;
    }
    // Rows count from 0: a first cell at row 2 gets two blank lines before its own.
    if (counter < c.riga) {
      lines.append(blank);
      ++counter;
      continue;
    }
    if (!rtrim(c.dati).isEmpty()) {
      QString line = blank;
      lay(line, c.colonna, c.dati);
      int j = i + 1;
      for (; j < cells.size() && cells[j].pagina == c.pagina && cells[j].riga == c.riga; ++j) lay(line, cells[j].colonna, cells[j].dati);
      lines.append(line);
      ++counter;
      i = j;
      continue;
    }
    lines.append(blank);
    ++counter;
    ++i;
  }
  return lines;
}

void SostituisciRighe(db::Connection& cn, int utente, const QStringList& text) {
  // The user's old lines go and the new ones come in one transaction: a reader sees
  // one print or the other, never half of each.
  QString array = QStringLiteral("{");
  for (int i = 0; i < text.size(); ++i) {
    if (i) array += QLatin1Char(',');
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would be doubled too. The quotes around each element keep commas, braces,
    // blanks and the word NULL as plain text. An empty list gives "{}", which inserts no rows and
    // leaves the user without lines.
    array += QLatin1Char('"') + QString(text[i]).replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\"")) + QLatin1Char('"');
  }
  array += QLatin1Char('}');
  db::Transaction tx(cn);
  cn.execute(QStringLiteral("DELETE FROM tbStamp1 WHERE NUMEROUT = $1"), {utente});
  // WITH ORDINALITY numbers the elements, so the rows go in by list position.
  cn.execute(QStringLiteral("INSERT INTO tbStamp1 (NUMEROUT, DATI) SELECT $1, l FROM unnest($2::text[]) WITH ORDINALITY AS u(l, n) ORDER BY n"),
             {utente, array});
  tx.commit();
}

std::shared_ptr<db::Recordset> ApriRigheStampa(const std::shared_ptr<db::Connection>& cn, int utente) {
  auto lines = std::make_shared<db::Recordset>();
  lines->OpenParams(QStringLiteral("SELECT NUMEROUT, DATI FROM tbStamp1 WHERE NUMEROUT = $1 ORDER BY SSMA_timestamp"), {utente}, cn);
  return lines;
}

std::shared_ptr<db::Recordset> RigheDocumentoStampa(const std::shared_ptr<db::Connection>& cn, const QString& rowsTable,
                                                    const QVariant& numeroDoc) {
  auto rows = std::make_shared<db::Recordset>();
  rows->OpenParams(QStringLiteral("SELECT CODICE, DESCRIZION, QUANTITA, PREZZ_ACQU, SCON_RICAR, SCONTO1, SCONTO2, "
                                  "PREZZ_VEND, CODICE_IVA FROM ") +
                       db::SafeName(rowsTable) + QStringLiteral(" WHERE Numero_Doc = $1 ORDER BY SQZ"),
                   {numeroDoc}, cn);
  return rows;
}
