/*
 * Runs the SQL statements of a resource script against one company's tables for one working year
 * and gathers the rows they return as findings. The script is cut into statements, and each has
 * its table placeholders expanded into real catalog names, with one SELECT per warehouse or
 * delivery-note book where a family of tables is meant. Expansion also records every table it
 * names, so the run can stop with the list of missing tables before any check is sent. The order
 * is therefore fixed: read warehouses and books, expand, verify the tables, run the checks, sort
 * the findings.
 */
#include "admin/engine/MdVerificaDati.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "core/engine/MdDiz.h"
#include "core/engine/NomeCatalogo.h"
#include "platform/db/Connection.h"

using namespace morvo;

namespace {

// The script, in its statements: each begins with a line "-- @ <name>".
QStringList Statementi() {
  QFile f(QStringLiteral(":/admin/engine/VerificaDati.sql"));
  if (!f.open(QIODevice::ReadOnly))
    throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("VerificaDati"), QStringLiteral("The script of the check is missing"));
  const QString testo = QString::fromUtf8(f.readAll());
  // The multiline option lets ^ and $ match at each line, so a marker is recognised anywhere in
  // the script and not just at its ends.
  static const QRegularExpression inizio(QStringLiteral("^-- @ \\w+[ \\t]*$"), QRegularExpression::MultilineOption);
  QStringList parti = testo.split(inizio);
  parti.removeFirst();  // the script's own comment
  for (QString& p : parti) {
    p = p.trimmed();
    if (p.endsWith(QLatin1Char(';'))) p.chop(1);
  }
  return parti;
}

// The names of the company's tables the statements use, and the statements with them.
struct Nomi {
  const ContestoDitta& ditta;
  QString anno;
  QVector<int> magazzini, libri;
  // Filled by tabella() as a side effect of expansion, so it is complete only once every statement
  // has gone through espandi().
  QSet<QString> tabelle;  // checked, unquoted: what must exist

  QString tabella(const QString& catalogo, const QString& nome) {
    const QString n = NomeCatalogoDitta(ditta, catalogo) + QLatin1Char('.') + nome;
    tabelle.insert(db::CheckedTableName(n));
    return db::SafeName(n);
  }
  // {CATALOG.table}: "~" the year, "*" every warehouse (RIFMAG its suffix), "^" every
  // delivery-note book (LIBRO its number, empty for the base book).
  QString nome(const QString& catalogo, QString t) {
    t.replace(QLatin1Char('~'), anno);
    const bool perMagazzino = t.contains(QLatin1Char('*')), perLibro = t.contains(QLatin1Char('^'));
    if (!perMagazzino && !perLibro) return tabella(catalogo, t);
    // one table a warehouse or a book (the first has no suffix), with its suffix
    const QChar segno = QLatin1Char(perMagazzino ? '*' : '^');
    QVector<int> numeri = magazzini;
    // The book query leaves out code 1, so the base book is put in front here; the warehouse list
    // is used just as it was read.
    if (!perMagazzino) numeri = QVector<int>{1} + libri;
    QStringList u;
    for (int k : numeri) {
      // With warehouses 1 and 2, "tbArt*" becomes tbArt with RIFMAG '' and tbArt2 with RIFMAG '2',
      // joined by UNION ALL in parentheses so that it can stand as a table in a FROM.
      const QString s = k == 1 ? QString() : QString::number(k);
      u << QStringLiteral("SELECT %1 AS %2, x.* FROM %3 x")
               .arg(db::QuoteLiteral(s), QLatin1String(perMagazzino ? "RIFMAG" : "LIBRO"), tabella(catalogo, QString(t).replace(segno, s)));
    }
    return QLatin1Char('(') + u.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
  }
  // Copies the text between placeholders unchanged and replaces each placeholder through nome().
  // {PARAMETRI} has no dot, so the pattern passes over it and it is replaced at the end.
  QString espandi(const QString& sql) {
    static const QRegularExpression segnaposto(QStringLiteral("\\{([A-Z]+)\\.([A-Za-z0-9~*^]+)\\}"));
    QString out;
    qsizetype da = 0;
    for (auto it = segnaposto.globalMatch(sql); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      out += sql.mid(da, m.capturedStart() - da);
      out += nome(m.captured(1), m.captured(2));
      da = m.capturedEnd();
    }
    out += sql.mid(da);
    out.replace(QStringLiteral("{PARAMETRI}"),
                QStringLiteral("p AS (SELECT CAST($1 AS integer) AS dec, CAST($2 AS integer) AS decq, CAST($3 AS text) AS aa, "
                               "CAST($4 AS integer) AS stile, CAST($5 AS boolean) AS conai, CAST($6 AS boolean) AS noscadcli, "
                               "CAST($7 AS boolean) AS pnota)"));
    return out;
  }
};

QVector<int> Codici(const db::Result& r) {
  QVector<int> c;
  for (int i = 0; i < r.rows(); ++i) c << r.value(i, 0).toInt();
  return c;
}

}  // namespace

int VerificaDati(db::Connection& cn, const ContestoDitta& ditta, EsitoVerificaDati& out) {
  out = EsitoVerificaDati{};
  Sezione sect(QStringLiteral("Sect. VerificaDati()"), out.errore);
  return sect.run([&] {
    static const QRegularExpression dueCifre(QStringLiteral("^[0-9]{2}$"));
    const QString anno = ditta.AnnoSfx.trimmed();
    // The year becomes part of table names, so anything but exactly two digits is refused before a
    // name is built.
    if (!dueCifre.match(anno).hasMatch())
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("VerificaDati"), QStringLiteral("No working year: '%1'").arg(anno));
    Nomi n{ditta, anno, {}, {}, {}};

    // The warehouses, and the delivery-note books of the year when it has its tables.
    sect.step(QStringLiteral("Sect. VerificaDati() - Warehouses ..."));
    const QString bollettari = NomeCatalogoDitta(ditta, QStringLiteral("BOLLE")) + QStringLiteral(".tbBol") + anno;
    db::Batch letture(cn);
    letture.add(QStringLiteral("SELECT CODICE FROM %1 ORDER BY CODICE")
                    .arg(db::SafeName(NomeCatalogoDitta(ditta, QStringLiteral("ARTICOLI")) + QStringLiteral(".tbDepositi"))));
    // to_regclass gives NULL for a table that does not exist, so a year without a book table
    // leaves libri empty and only the base book is checked.
    letture.add(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {db::CheckedTableName(bollettari)});
    const std::vector<db::Result> lette = letture.run();
    n.magazzini = Codici(lette[0]);
    if (lette[1].value(0, 0).toBool())
      n.libri = Codici(cn.execute(QStringLiteral("SELECT CODICE FROM %1 WHERE CODICE > 1 ORDER BY CODICE").arg(db::SafeName(bollettari))));

    QStringList statementi;
    // Must come after the warehouses and books are read and before n.tabelle is used below.
    for (const QString& s : Statementi()) statementi << n.espandi(s);

    // Every table the statements name must be there: a missing one is told by name.
    sect.step(QStringLiteral("Sect. VerificaDati() - Tables ..."));
    QStringList nomi(n.tabelle.begin(), n.tabelle.end());
    nomi.sort();
    const db::Result mancanti = cn.execute(
        QStringLiteral("SELECT string_agg(t, ', ' ORDER BY t) FROM unnest(CAST($1 AS text[])) AS t WHERE to_regclass(t) IS NULL"),
        {db::ArrayText(nomi)});
    // string_agg over no rows is NULL, which here means that no table is missing.
    if (!mancanti.isNull(0, 0))
      throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("VerificaDati"), DizionMsg(9728, ditta).arg(mancanti.text(0, 0)));

    sect.step(QStringLiteral("Sect. VerificaDati() - Checks ..."));
    // The order must match $1 to $7 in the {PARAMETRI} text of espandi().
    const QVariantList parametri{ditta.NumDec, ditta.CnfNumDecQ, anno, ditta.StileData, ditta.GestConai, ditta.CnfNoScPgCl,
                                 ditta.CnfPNota};
    db::Batch controlli(cn);
    for (const QString& s : statementi) controlli.add(s, parametri);
    for (const db::Result& r : controlli.run())
      for (int i = 0; i < r.rows(); ++i)
        out.rilievi.append(Rilievo{r.value(i, 0).toInt(), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4)});
    // check by check, each in the order of its statement
    std::stable_sort(out.rilievi.begin(), out.rilievi.end(),
                     [](const Rilievo& a, const Rilievo& b) { return a.controllo < b.controllo; });
    return 0;
  });
}
