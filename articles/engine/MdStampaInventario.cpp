/*
 * Reads the stock layers of one warehouse and lays them out as positioned cells for a text-grid
 * print. LeggiInventario turns the typed conditions into one parameterised query and returns the
 * layers already sorted. ImpaginaInventario queries no database itself: it first folds the layers
 * into lines, then places the lines on pages. Grouping and merging compare neighbours, so the
 * layers have to arrive in the order the query gives them. The heading texts and the lookup of
 * group names reach the layout through ImpaginazioneInventario.
 */
#include "articles/engine/MdStampaInventario.h"

#include <cmath>

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdDiz.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"

using namespace morvo;

namespace {

// A typed prefix as a LIKE pattern matching itself.
QString prefisso(const QString& t) {
  // The backslash is doubled first; done later, it would also double the ones just put before %
  // and _. So 10%_a becomes 10\%\_a%, where the last % alone is a wildcard. The conditions using
  // it name the backslash in their ESCAPE clause.
  QString e = t;
  e.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('%'), QLatin1String("\\%")).replace(QLatin1Char('_'), QLatin1String("\\_"));
  return e + QLatin1Char('%');
}

// One printed line: its quantity q, unit price p and value v, with its texts taken from the first
// layer. The pointer leads into the caller's vector, so a line must not outlive that vector.
struct Riga {
  const StratoInventario* primo = nullptr;
  double q = 0, p = 0, v = 0;
};

}  // namespace

// A date is valid when the server function gives something other than NULL for it. LeggiInventario
// filters with the same function, so the check and the filter read a date alike.
bool DataInventarioValida(db::Connection& cn, const ContestoDitta& ditta, const QString& data) {
  return !cn.execute(QStringLiteral("SELECT morvo.data_iso($1, $2)"), {data.trimmed(), ditta.StileData}).isNull(0, 0);
}

void IntestazioneInventario(const ContestoDitta& ditta, db::Connection& anni, ImpaginazioneInventario& p) {
  const db::Result t = anni.execute(QStringLiteral("SELECT NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, PART_IVA FROM tbConf LIMIT 1"));
  // Without a configuration row the heading lines keep what the caller had put there.
  if (t.rows() == 0) return;
  p.ditta = t.text(0, 0);
  p.indirizzo = t.text(0, 1).trimmed() + QStringLiteral("  ") + t.text(0, 2) + QLatin1Char(' ') + t.text(0, 3) + QLatin1Char(' ') +
                t.text(0, 4) + QStringLiteral("  ") + DizionMsg(1121, ditta) + QLatin1Char(' ') + t.text(0, 5);
}

QVariant NomeGruppoMerceologico(db::Connection& varie, long gruppo) {
  const db::Result r = varie.execute(QStringLiteral("SELECT TIPO FROM tbGrpMrc WHERE CODICE_MRC = $1"), {qlonglong(gruppo)});
  return r.rows() ? QVariant(r.text(0, 0)) : QVariant();
}

CondizioneSql StratiArticoli(const QString& suffisso, const QString& ordine) {
  const QString t = db::SafeName(TabellaDeposito(QStringLiteral("tbSituaz"), suffisso));
  return {QStringLiteral("SELECT CODICE, DESCRIZION, VAR, VAR1, s.QUANTITA, s.ORDINATO, s.IMPEGNATO, s.DATA "
                         "FROM tbArticoli INNER JOIN %1 s ON tbArticoli.NUMERO = s.NUMERO ORDER BY %2")
              .arg(t, OrdineArticoli(ordine)),
          {}};
}

QVector<StratoInventario> LeggiInventario(db::Connection& cn, const ContestoDitta& ditta, const CondizioniInventario& c) {
  const QString t = db::SafeName(TabellaDeposito(QStringLiteral("tbSituaz"), c.suffisso));
  // The date and its style take $1 and $2 before any condition is added, which is why `giorno` can
  // name them outright.
  QVariantList p{c.data.trimmed(), ditta.StileData};
  const QString giorno = QStringLiteral("morvo.data_iso($1, $2)");
  // Checked before the query is built: a comparison with a NULL date selects no rows, and a
  // mistyped date would look like an empty inventory.
  if (!DataInventarioValida(cn, ditta, c.data))
    throw MorvoError(223, QStringLiteral("LeggiInventario"), DizionMsg(223, ditta));
  QString w = QStringLiteral("a.INVENTARIO = 1 AND s.QUANTITA <> 0 AND s.DATA::date <= ") + giorno;
  if (c.fornitore > 0) w += QStringLiteral(" AND s.CODICE_CF = ") + AggiungiParametro(p, qlonglong(c.fornitore));
  if (c.gruppo > 0) w += QStringLiteral(" AND a.CODICE_MRC = ") + AggiungiParametro(p, qlonglong(c.gruppo));
  const QString primo = c.primoCodice.trimmed(), ultimo = c.ultimoCodice.trimmed();
  if (!primo.isEmpty() && !ultimo.isEmpty()) {
    // One value at a time: the placeholders are numbered in the order they are taken.
    const QString lp = AggiungiParametro(p, int(primo.size())), vp = AggiungiParametro(p, primo);
    const QString lu = AggiungiParametro(p, int(ultimo.size())), vu = AggiungiParametro(p, ultimo);
    // Each end is compared with as many leading characters as it has itself, so the upper end
    // takes in longer codes: with A1 to B2, the code B29 is cut to B2 and passes. A range with one
    // end missing is ignored.
    w += QStringLiteral(" AND SUBSTRING(a.CODICE, 1, %1) >= %2").arg(lp, vp);
    w += QStringLiteral(" AND SUBSTRING(a.CODICE, 1, %1) <= %2").arg(lu, vu);
  }
  if (c.marca > 0) w += QStringLiteral(" AND a.CODICE_MARC = ") + AggiungiParametro(p, qlonglong(c.marca));
  if (!c.var.trimmed().isEmpty()) w += QStringLiteral(" AND s.VAR LIKE %1 ESCAPE '\\'").arg(AggiungiParametro(p, prefisso(c.var.trimmed())));
  if (!c.var1.trimmed().isEmpty()) w += QStringLiteral(" AND s.VAR1 LIKE %1 ESCAPE '\\'").arg(AggiungiParametro(p, prefisso(c.var1.trimmed())));
  // Any other text falls back to the code order, so c.ordine itself does not enter the statement.
  QString ordine = c.ordine == QLatin1String("DESCRIZION") ? QStringLiteral("a.DESCRIZION, a.CODICE")
                   : c.ordine == QLatin1String("VAR")      ? QStringLiteral("s.VAR, s.VAR1, a.CODICE")
                                                           : QStringLiteral("a.CODICE");
  // The group has to lead the order, because the layout starts a new group wherever two adjacent
  // lines differ in it.
  if (c.perGruppo) ordine = QStringLiteral("a.CODICE_MRC, ") + ordine;
  const db::Result r = cn.execute(
      QStringLiteral("SELECT a.CODICE, a.DESCRIZION, a.UNITA_MIS1, s.VAR, s.VAR1, a.CODICE_MRC, s.QUANTITA, s.PREZZ_ACQU, s.VALUTA "
                     "FROM tbArticoli a INNER JOIN %1 s ON a.NUMERO = s.NUMERO WHERE %2 ORDER BY %3, s.SQZ")
          .arg(t, w, ordine),
      p);
  QVector<StratoInventario> out;
  out.reserve(r.rows());
  for (int i = 0; i < r.rows(); ++i) {
    StratoInventario s;
    s.codice = r.text(i, 0);
    s.descrizion = r.text(i, 1);
    s.um = r.text(i, 2);
    s.var = r.text(i, 3);
    s.var1 = r.text(i, 4);
    s.gruppo = long(r.value(i, 5).toLongLong());
    s.quantita = r.value(i, 6).toDouble();
    s.prezzo = r.value(i, 7).toDouble();
    // VALUTA multiplies the price in the layout, so a NULL becomes 1 and leaves the price as it
    // is.
    s.valuta = r.isNull(i, 8) ? 1 : r.value(i, 8).toDouble();
    out.append(s);
  }
  return out;
}

QVector<CellaInventario> ImpaginaInventario(const ContestoDitta& ditta, const QVector<StratoInventario>& strati, const ImpaginazioneInventario& p) {
  // The lines: one a layer, or one an article (its following layers of the same code).
  QVector<Riga> righe;
  for (int i = 0; i < strati.size();) {
    int j = i + 1;
    if (p.perArticolo)
      while (j < strati.size() && strati[j].codice == strati[i].codice && strati[j].gruppo == strati[i].gruppo) ++j;
    Riga r;
    r.primo = &strati[i];
    double base = 0, unitari = 0;
    for (int k = i; k < j; ++k) {
      r.q += strati[k].quantita;
      base += strati[k].valuta * strati[k].prezzo * strati[k].quantita;
      unitari += strati[k].valuta * strati[k].prezzo;
    }
    // Merged layers with a positive total take the weighted average: 10 pieces at 2 and 30 at 4
    // give 140 / 40 = 3.5. A single layer keeps its own price. The test on r.q keeps a zero total
    // out of the division.
    r.p = (j - i > 1 && r.q > 0) ? base / r.q : unitari;
    // The price is rounded before it is multiplied: 1.234 with two decimals and 100 pieces give
    // 123, not 123.4.
    r.v = Arrotonda(r.p, p.decimaliPrezzo).toDouble() * r.q;
    righe.append(r);
    i = j;
  }

  QVector<CellaInventario> c;
  int pagina = 0;
  const auto cella = [&](int riga, int colonna, const QVariant& v, const QString& formato = QString(), const QVariant& dec = {}) {
    c.append(CellaInventario{pagina, riga, colonna, v, formato, dec});
  };
  // The column where a centred text starts: 30 characters give 65 - 15 = 50.
  const auto centro = [](const QString& t) { return 65 - int(std::lround(t.size() / 2.0)); };
  const QString righello(132, QChar(0x2014));
  // `cella` reads the page number by reference, so raising it first sends the heading and whatever
  // follows to the new page.
  const auto nuovaPagina = [&] {
    ++pagina;
    cella(0, 0, QString());
    cella(1, centro(p.ditta), p.ditta);
    cella(2, centro(p.indirizzo), p.indirizzo);
    const QString titolo = DizionMsg(10199, ditta);
    cella(3, centro(titolo), titolo);
    cella(3, 111, DizionMsg(1043, ditta) + QLatin1Char(' ') + QString::number(pagina));
    cella(5, 5, DizionMsg(10200, ditta) + QStringLiteral(": ") + p.deposito);
    if (p.gruppo > 0) {
      const QVariant nome = p.nomeGruppo ? p.nomeGruppo(p.gruppo) : QVariant();
      cella(5, 42, DizionMsg(10201, ditta) + QLatin1Char(' ') + QString::number(p.gruppo) + QStringLiteral(" - ") + nome.toString());
    }
    cella(5, 111, DizionMsg(1101, ditta) + QStringLiteral("  ") + p.data);
    cella(6, 0, righello);
    cella(7, 1, DizionMsg(10202, ditta));
    cella(8, 0, righello);
  };
  const auto intestazioneGruppo = [&](int riga, long gruppo) {
    const QVariant nome = p.nomeGruppo ? p.nomeGruppo(gruppo) : QVariant();
    cella(riga, 18, nome.isNull() ? DizionMsg(193, ditta)
                                  : QStringLiteral("* ") + QString::number(gruppo) + QStringLiteral(" - ") + nome.toString() +
                                        QStringLiteral(" *"));
  };

  double totaleGruppo = 0, totale = 0;
  int i = 0;
  // The body runs at least once, so an empty selection still gives a page with its headings and a
  // zero total.
  do {
    nuovaPagina();
    int riga = kPrimaRigaInventario, ultima = kPrimaRigaInventario - 1;
    if (p.perGruppo && i < righe.size()) {
      intestazioneGruppo(riga, righe[i].primo->gruppo);
      ultima = riga++;
    }
    bool fineGruppo = false;
    while (i < righe.size()) {
      const Riga& r = righe[i];
      const StratoInventario& s = *r.primo;
      cella(riga, 1, s.codice);
      cella(riga, 17, s.descrizion.left(30));
      cella(riga, 48, s.um);
      QString var = s.var.trimmed();
      if (!var.isEmpty() && !s.var1.trimmed().isEmpty()) var += QLatin1Char('/') + s.var1.trimmed();
      cella(riga, 53, var);
      cella(riga, 85, r.q, QStringLiteral("F") + p.formatoQuantita);
      cella(riga, 99, r.p, QStringLiteral("FMax"), p.decimaliPrezzo);
      cella(riga, 116, r.v, QStringLiteral("FMax"), p.decimaliValuta);
      totaleGruppo += r.v;
      totale += r.v;
      ultima = riga;
      ++i;
      // A change of group ends the page even when rows are left; the next round opens a page
      // headed by the new group.
      if (p.perGruppo && i < righe.size() && righe[i].primo->gruppo != s.gruppo) {
        fineGruppo = true;
        break;
      }
      if (riga >= kUltimaRigaInventario) break;
      ++riga;
    }
    const bool fine = i >= righe.size();
    if (fineGruppo || fine) {
      // One blank row, the short ruler, the group's total, the grand total: on this
      // page when they fit, else at the top of the next one, before the next group.
      const int servono = 1 + (p.perGruppo ? 1 : 0) + (fine ? 1 : 0);
      int r0 = ultima + 2;
      // With both totals three rows are needed. A last line on row 54 gives r0 = 56 and ends on
      // 58, which still fits; on row 55 the block would end on 59 and moves to a new page.
      if (r0 + servono - 1 > kFondoInventario) {
        nuovaPagina();
        r0 = kPrimaRigaInventario;
      }
      cella(r0, 96, QString(36, QChar(0x2014)));
      int r = r0 + 1;
      if (p.perGruppo) {
        cella(r, 97, DizionMsg(10203, ditta));
        cella(r, 116, totaleGruppo, QStringLiteral("FMax"), p.decimaliValuta);
        ++r;
      }
      if (fine) {
        cella(r, 99, DizionMsg(10204, ditta));
        cella(r, 116, totale, QStringLiteral("FMax"), p.decimaliValuta);
      }
      totaleGruppo = 0;
    }
  } while (i < righe.size());
  return c;
}
