/*
 * Reads the operators, the company name and the bar-code settings, then turns them into pages of
 * positioned elements; nothing is drawn here. The functions share no state, so the caller reads
 * first and passes the results to ImpaginaBadge. The layout walks the operators once, with one
 * counter that runs on across the pages and a line counter that starts again on each page. Within
 * a badge the texts come first, then the symbol, the photo and the frame.
 */
#include "engineering/engine/MdBadge.h"

#include "articles/engine/MdArticoli.h"

using namespace morvo;

namespace {

constexpr double kRiga = 240;     // twips a line
constexpr double kPollice = 1440;  // twips an inch
constexpr int kUltimaRiga = 57;    // an entry starts above this line

ElementoBadge testo(double x, double y, const QString& t, bool bold = false, bool courier = true) {
  ElementoBadge e;
  e.tipo = ElementoBadge::Testo;
  e.x = x;
  e.y = y;
  e.testo = t;
  e.grassetto = bold;
  e.courier = courier;
  return e;
}

}  // namespace

QVector<OperatoreBadge> LeggiOperatoriBadge(db::Connection& articoli, qlonglong numero) {
  QVector<OperatoreBadge> out;
  const db::Result r = numero > 0
                           ? articoli.execute(QStringLiteral("SELECT CODICE, NOMINATIVO, PATHH FROM tbOperat WHERE CODICE = $1 ORDER BY CODICE"), {numero})
                           : articoli.execute(QStringLiteral("SELECT CODICE, NOMINATIVO, PATHH FROM tbOperat ORDER BY CODICE"));
  // An empty PATHH becomes an empty string, which FotoOperatore later takes as no photo.
  for (int i = 0; i < r.rows(); ++i)
    out.append(OperatoreBadge{r.value(i, 0).toLongLong(), r.isNull(i, 1) ? QString() : r.text(i, 1),
                              r.isNull(i, 2) ? QString() : r.text(i, 2)});
  return out;
}

QString NomeDittaProduz(db::Connection& produz) {
  const db::Result r = produz.execute(QStringLiteral("SELECT NOMINATIVO FROM tbConf ORDER BY SQZ LIMIT 1"));
  return r.rows() > 0 && !r.isNull(0, 0) ? r.text(0, 0) : QString();
}

ImpostazioniBC LeggiImpostazioniBC(db::Connection& produz) {
  ImpostazioniBC bc;
  const db::Result r = produz.execute(QStringLiteral("SELECT STILE, LARGH, ALTEZ, NOTESTO FROM tbBC ORDER BY SQZ LIMIT 1"));
  if (r.rows() == 0) return bc;
  if (!r.isNull(0, 0)) bc.stile = r.value(0, 0).toInt();
  // A size of zero or less is passed over like an empty one, so the symbol keeps its default
  // inches and never shrinks to nothing.
  if (!r.isNull(0, 1) && r.value(0, 1).toDouble() > 0) bc.larghezza = r.value(0, 1).toDouble();
  if (!r.isNull(0, 2) && r.value(0, 2).toDouble() > 0) bc.altezza = r.value(0, 2).toDouble();
  bc.noTesto = !r.isNull(0, 3) && r.value(0, 3).toInt() != 0;
  return bc;
}

QString CodiceBarre(qlonglong codice) { return QString::number(codice).rightJustified(5, QLatin1Char('0')); }

QString FotoOperatore(const ContestoDitta& ditta, const QString& pathh) {
  const QString p = pathh.trimmed();
  if (p.isEmpty()) return QString();
  // A leading slash of either kind or a colon in second place makes a full path. The size test
  // keeps at(1) within a path of one character.
  const bool full = p.startsWith(QLatin1Char('\\')) || p.startsWith(QLatin1Char('/')) || (p.size() > 1 && p.at(1) == QLatin1Char(':'));
  return full ? p : CartellaImmagini(ditta) + p;
}

QVector<PaginaBadge> ImpaginaBadge(const QVector<OperatoreBadge>& operatori, const QString& ditta, const ImpostazioniBC& bc, bool badge,
                                   const TestiBadge& testi, const QString& dataLav, const ContestoDitta& contesto) {
  QVector<PaginaBadge> pages;
  const QString dashes(72, QLatin1Char('-'));
  // Inches to twips: the default 1.6 by 0.45 gives 2304 by 648.
  const double symbolW = kPollice * bc.larghezza, symbolH = kPollice * bc.altezza;
  int next = 0;
  int page = 0;
  // Without operators there is no page at all, not even a heading. Each pass places at least one
  // entry, since b starts below the limit, so the loop ends.
  while (next < operatori.size()) {
    PaginaBadge p;
    p.numero = ++page;
    // The heading.
    p.elementi.append(testo(1560, 240, badge ? testi.titoloBadge : testi.titoloElenco, true));
    int b;
    if (badge) {
      p.elementi.append(testo(6840, 240, testi.data + QStringLiteral("  ") + dataLav));
      p.elementi.append(testo(120, 480, dashes));
      b = 5;
    } else {
      p.elementi.append(testo(7200, 240, testi.pagina + QLatin1Char(' ') + QString::number(page)));
      p.elementi.append(testo(7200, 480, testi.data + QStringLiteral("  ") + dataLav));
      p.elementi.append(testo(480, 720, dashes));
      p.elementi.append(testo(600, 960, testi.intestazione));
      p.elementi.append(testo(480, 1200, dashes));
      b = 7;
    }
    for (; next < operatori.size() && b < kUltimaRiga; ++next) {
      const OperatoreBadge& o = operatori[next];
      const QString value = CodiceBarre(o.codice);
      double x;
      if (badge) {
        p.elementi.append(testo(720, kRiga * b, ditta, true));
        p.elementi.append(testo(720, kRiga * (b + 1), o.nominativo, true));
        p.elementi.append(testo(1080, kRiga * (b + 2), value, true));
        // From the badge's first text line to its symbol line, 5 to 10 for the first badge. The
        // symbol, photo and frame are all placed from this new b.
        b += 5;
        x = 720;
      } else {
        p.elementi.append(testo(840, kRiga * b, value, true));
        p.elementi.append(testo(1560, kRiga * b, o.nominativo, true));
        x = 6840;
      }
      ElementoBadge s;
      s.tipo = ElementoBadge::Simbolo;
      s.x = x;
      s.y = kRiga * b;
      s.w = symbolW;
      s.h = symbolH;
      s.testo = value;
      p.elementi.append(s);
      // The symbol's text under it, in the printer's own font.
      p.elementi.append(testo(x, kRiga * b + symbolH, value, false, false));
      if (badge) {
        const QString photo = FotoOperatore(contesto, o.foto);
        if (!photo.isEmpty()) {
          ElementoBadge f;
          f.tipo = ElementoBadge::Foto;
          f.x = 3240;
          f.y = kRiga * b - 1200;
          f.w = 2160;
          f.h = 2400;
          f.testo = photo;
          p.elementi.append(f);
        }
        ElementoBadge c;
        c.tipo = ElementoBadge::Cornice;
        c.x = 480;
        c.y = kRiga * b - 1440;
        c.w = 5520 - 480;
        c.h = 2 * 1440;
        p.elementi.append(c);
      }
      // With the 5 added above, a badge takes 13 lines; a list row takes these 8 alone.
      b += 8;
    }
    pages.append(p);
  }
  return pages;
}
