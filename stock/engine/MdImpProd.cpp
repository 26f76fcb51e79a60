#include "stock/engine/MdImpProd.h"

#include <QDate>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/engine/Catalogo.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;

namespace {

double tondo(double v, int decimali) {
  const double f = std::pow(10.0, std::clamp(decimali, 0, 6));
  return std::round(v * f) / f;
}

QString tabella(const QString& catalogo, const QString& table) {
  return db::SafeName(db::CheckedCatalog(catalogo) + QLatin1Char('.') + table);
}

// An article to commit and its quantity per unit (for a bill's line, the line's).
struct Impegno {
  qlonglong articolo;
  double fattore;
};

// A commitment row of an article as the run leaves it: one read (its key), or one the
// run adds (key 0, numbered in the order the rows one at a time would have added it).
struct StatoRiga {
  qlonglong sqz = 0;
  double qta = 0;
  int nuova = -1;
  bool tolta = false, cambiata = false, datata = false;
};

// An article's stock record and its commitment rows of the load or launch, by key
// (the new ones last, as their keys would be).
struct StatoArticolo {
  double scorta = 0;
  bool cambiata = false;
  QVector<StatoRiga> righe;
};

QString Lista(const std::set<qlonglong>& numeri) { return db::ArrayText(QVector<qlonglong>(numeri.begin(), numeri.end())); }

}  // namespace

void ElabPIPRighe(db::Connection& cn, const ContestoDitta& ditta, int mode, const QVector<FonteImpegno>& righe,
                  qlonglong lancioCarico, qlonglong ordineCliente) {
  if (mode < 1 || mode > 10)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabPIPRighe"), ErrorText(ERR_INVALID_CALL));
  if (righe.isEmpty()) return;
  const bool perRiga = mode == 9 || mode == 10;
  const QString tipo = (mode <= 4 || mode == 9) ? QStringLiteral("C") : QStringLiteral("L");
  const bool perOrdine = (mode == 2 || mode == 5 || mode == 6) && ordineCliente > 0;
  const qlonglong ordineRighe = perRiga ? 0 : ordineCliente;
  const QString imp = proposta::TabellaArticoli(ditta, QStringLiteral("tbImpProd"));
  const QString art = proposta::TabellaArticoli(ditta, QStringLiteral("tbArt"));
  const QString distt = proposta::TabellaArticoli(ditta, QStringLiteral("tbDistt"));
  const int dec = ditta.CnfNumDecQ;

  // Each source row's article and base quantity, and whether its bill is opened.
  struct Fonte {
    qlonglong articolo = 0;
    double base = 0;
    bool esplodi = false;
  };
  QVector<Fonte> fonti;
  fonti.reserve(righe.size());
  std::set<qlonglong> semplici, assiemi;
  for (const FonteImpegno& r : righe) {
    Fonte f;
    if (perRiga) {
      f.articolo = ordineCliente < 0 ? -ordineCliente : ordineCliente;
      f.esplodi = ordineCliente < 0;
      f.base = r.riga.quantita;
    } else if (mode == 6 || mode == 8) {
      f.articolo = r.riga.numero;
      f.base = r.riga.quantita2;
    } else {
      f.articolo = r.riga.numero1;
      f.base = r.riga.quantita;
      f.esplodi = r.riga.assieme;
    }
    (f.esplodi ? assiemi : semplici).insert(f.articolo);
    fonti.append(f);
  }

  db::Transaction tx(cn);
  // One round trip reads the bills and locks what the run can change: the stock records
  // first, then the commitment rows, each in article order, so that two runs over the
  // same articles wait for each other instead of in a circle.
  const QString valide = QStringLiteral("(d.DATA2 IS NULL OR RTrim(d.DATA2) = '')");
  const QString quali =
      QStringLiteral("(x.NUMERO = ANY(CAST($1 AS integer[])) OR x.NUMERO IN (SELECT d.NUMERO1 FROM %1 d WHERE %2 AND "
                     "d.NUMERO = ANY(CAST($2 AS integer[]))))")
          .arg(distt, valide);
  const QString listaSemplici = Lista(semplici), listaAssiemi = Lista(assiemi);
  db::Batch read(cn);
  const int linee = assiemi.empty() ? -1
                                     : read.add(QStringLiteral("SELECT d.NUMERO, d.NUMERO1, COALESCE(d.QUANTITA, 0) FROM %1 d WHERE %2 "
                                                               "AND d.NUMERO = ANY(CAST($1 AS integer[])) ORDER BY d.NUMERO, d.NUMERO1, d.SQZ")
                                                    .arg(distt, valide),
                                                {listaAssiemi});
  const int scorte = read.add(
      QStringLiteral("SELECT x.NUMERO, COALESCE(x.QTAPROD, 0) FROM %1 x WHERE %2 ORDER BY x.NUMERO FOR UPDATE OF x").arg(art, quali),
      {listaSemplici, listaAssiemi});
  QVariantList pr{listaSemplici, listaAssiemi, tipo, lancioCarico};
  if (perOrdine) pr.append(ordineCliente);
  const int impegni = read.add(QStringLiteral("SELECT x.SQZ, x.NUMERO, COALESCE(x.QTAPROD, 0) FROM %1 x WHERE %2 AND x.TIPO = $3 "
                                              "AND x.RIFLANCCAR = $4%3 ORDER BY x.NUMERO, x.SQZ FOR UPDATE OF x")
                                   .arg(imp, quali, perOrdine ? QStringLiteral(" AND x.RIFORDCLI = $5") : QString()),
                               pr);
  const std::vector<db::Result> r = read.run();

  // The valid lines of each assembly, by component and then by line.
  QHash<qlonglong, QVector<Impegno>> distinte;
  if (linee >= 0)
    for (int i = 0; i < r[linee].rows(); ++i)
      distinte[r[linee].value(i, 0).toLongLong()].append({r[linee].value(i, 1).toLongLong(), r[linee].value(i, 2).toDouble()});
  std::map<qlonglong, StatoArticolo> stato;
  for (int i = 0; i < r[scorte].rows(); ++i) stato[r[scorte].value(i, 0).toLongLong()].scorta = r[scorte].value(i, 1).toDouble();
  for (int i = 0; i < r[impegni].rows(); ++i) {
    const auto s = stato.find(r[impegni].value(i, 1).toLongLong());
    if (s == stato.end()) continue;
    StatoRiga x;
    x.sqz = r[impegni].value(i, 0).toLongLong();
    x.qta = r[impegni].value(i, 2).toDouble();
    s->second.righe.append(x);
  }

  // The rows one at a time, each amount rounded and applied as the one-row form does,
  // on the values the rows before it left.
  int nuove = 0;
  for (int i = 0; i < fonti.size(); ++i) {
    const Fonte& f = fonti[i];
    const double quantita = righe[i].quantita;
    const bool aggiunge = mode == 2 || mode == 5 || mode == 6 || (perRiga && quantita >= 0);
    QVector<Impegno> da;
    if (f.esplodi)
      for (const Impegno& l : distinte.value(f.articolo)) da.append({l.articolo, f.base * l.fattore});
    else
      da.append({f.articolo, f.base});
    for (const Impegno& x : da) {
      const auto it = stato.find(x.articolo);
      if (it == stato.end()) continue;  // no stock record: no commitment
      const double importo = tondo(std::fabs(quantita * x.fattore), dec);
      if (importo == 0) continue;
      StatoArticolo& s = it->second;
      const auto riga = std::find_if(s.righe.begin(), s.righe.end(), [](const StatoRiga& y) { return !y.tolta; });
      if (aggiunge) {
        if (riga == s.righe.end()) {
          StatoRiga n;
          n.qta = importo;
          n.nuova = nuove++;
          n.datata = true;
          s.righe.append(n);
        } else {
          riga->qta = tondo(riga->qta + importo, dec);
          riga->cambiata = riga->datata = true;
        }
        s.scorta = tondo(s.scorta + importo, dec);
      } else {
        if (riga == s.righe.end()) continue;  // nothing committed there: nothing to release
        const double riga0 = tondo(riga->qta, dec);
        if (importo >= riga0) {
          riga->tolta = true;
        } else {
          riga->qta = tondo(riga0 - importo, dec);
          riga->cambiata = true;
        }
        // The stock record gives up what the row gave up, no more: it stays the sum of
        // the article's other commitments when more is released than this row held.
        s.scorta = std::max(0.0, tondo(s.scorta - std::min(importo, riga0), dec));
      }
      s.cambiata = true;
    }
  }

  QVector<qlonglong> tolte, cambiate, datate, articoli, numeri;
  QVector<double> qtaCambiate, qtaNuove, scorta;
  struct Nuova {
    int ordine;
    qlonglong articolo;
    double qta;
  };
  std::vector<Nuova> aggiunte;
  for (const auto& [a, s] : stato) {
    for (const StatoRiga& x : s.righe) {
      if (x.sqz == 0) {
        if (!x.tolta) aggiunte.push_back({x.nuova, a, x.qta});
      } else if (x.tolta) {
        tolte.append(x.sqz);
      } else if (x.cambiata) {
        cambiate.append(x.sqz);
        qtaCambiate.append(x.qta);
        datate.append(x.datata ? 1 : 0);
      }
    }
    if (s.cambiata) {
      numeri.append(a);
      scorta.append(s.scorta);
    }
  }
  // New rows are keyed in the order the rows one at a time would have added them.
  std::sort(aggiunte.begin(), aggiunte.end(), [](const Nuova& a, const Nuova& b) { return a.ordine < b.ordine; });
  for (const Nuova& n : aggiunte) {
    articoli.append(n.articolo);
    qtaNuove.append(n.qta);
  }
  const QDate oggi = mg::DataDiTesto(ditta.DataLav, ditta.FmtData);
  const QVariant data = oggi.isValid() ? QVariant(oggi) : QVariant(ditta.oggi());
  db::Batch write(cn);
  if (!tolte.isEmpty() || !cambiate.isEmpty() || !articoli.isEmpty())
    write.add(QStringLiteral("WITH tolte AS (DELETE FROM %1 WHERE SQZ = ANY(CAST($1 AS integer[]))), "
                             "cambiate AS (UPDATE %1 i SET QTAPROD = u.q, "
                             "DATAIMP = CASE WHEN u.d = 1 THEN CAST($4 AS date) ELSE i.DATAIMP END, "
                             "DATACONS = CASE WHEN u.d = 1 THEN CAST($4 AS date) ELSE i.DATACONS END "
                             "FROM unnest(CAST($2 AS integer[]), CAST($3 AS float8[]), CAST($5 AS integer[])) AS u(sqz, q, d) "
                             "WHERE i.SQZ = u.sqz) "
                             "INSERT INTO %1 (NUMERO, TIPO, RIFLANCCAR, RIFORDCLI, DATAIMP, DATACONS, QTAPROD) "
                             "SELECT n.a, $6, $7, $8, CAST($4 AS date), CAST($4 AS date), n.q "
                             "FROM unnest(CAST($9 AS integer[]), CAST($10 AS float8[])) WITH ORDINALITY AS n(a, q, o) ORDER BY n.o")
                  .arg(imp),
              {db::ArrayText(tolte), db::ArrayText(cambiate), db::ArrayText(qtaCambiate), data, db::ArrayText(datate), tipo,
               lancioCarico, ordineRighe, db::ArrayText(articoli), db::ArrayText(qtaNuove)});
  if (!numeri.isEmpty())
    write.add(QStringLiteral("UPDATE %1 a SET QTAPROD = u.q FROM unnest(CAST($1 AS integer[]), CAST($2 AS float8[])) AS u(n, q) "
                             "WHERE a.NUMERO = u.n")
                  .arg(art),
              {db::ArrayText(numeri), db::ArrayText(scorta)});
  if (!write.empty()) write.run();
  tx.commit();
}

void ElabPIP(db::Connection& cn, const ContestoDitta& ditta, int mode, const RigaImpegno& riga, qlonglong lancioCarico,
             qlonglong ordineCliente, double quantita) {
  if (mode < 1 || mode > 10) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabPIP"), ErrorText(ERR_INVALID_CALL));
  ElabPIPRighe(cn, ditta, mode, {FonteImpegno{riga, quantita}}, lancioCarico, ordineCliente);
}

void ElabSitProdDC(db::Connection& cn, const ContestoDitta& ditta, const QString& tipo, qlonglong numero, qlonglong articolo,
                   double quantita, bool assieme) {
  const QString imp = proposta::TabellaArticoli(ditta, QStringLiteral("tbImpProd"));
  const QString produz = ditta.nomeCatalogo(Db::Produz);
  const bool commessa = tipo == QLatin1String("C");
  db::Batch read(cn);
  read.add(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(imp));
  read.add(QStringLiteral("SELECT p.CODICE, COALESCE(r.QUANTITA, 0) FROM %1 r INNER JOIN %2 p ON r.CODICE = p.CODICE "
                          "WHERE p.RUNDOC = 0 AND r.NUMERO = $1 ORDER BY p.CODICE, r.SQZ")
               .arg(proposta::TabellaArticoli(ditta, QStringLiteral("tbCarPP")), proposta::TabellaArticoli(ditta, QStringLiteral("tbCarP"))),
           {numero});
  read.add(QStringLiteral("SELECT to_regclass($1) IS NOT NULL AND to_regclass($2) IS NOT NULL"),
           {db::CheckedCatalog(produz) + QStringLiteral(".tblanc"), db::CheckedCatalog(produz) + QStringLiteral(".tblancc")});
  const std::vector<db::Result> r = read.run();
  if (!r[0].value(0, 0).toBool()) return;  // the company keeps no commitment
  // The article as ElabPIP takes it in modes 9 and 10: negative for an assembly.
  const qlonglong valore = assieme ? -articolo : articolo;
  // Loads make a product: a job order's number is no article, and the loads of the
  // article that happens to bear it are not the job order's.
  for (int i = 0; !commessa && i < r[1].rows(); ++i) {
    RigaImpegno riga;
    riga.quantita = r[1].value(i, 1).toDouble();
    ElabPIP(cn, ditta, 9, riga, r[1].value(i, 0).toLongLong(), valore, quantita);
  }
  if (!r[2].value(0, 0).toBool()) return;  // no production catalog: no launches
  const db::Result l =
      cn.execute(QStringLiteral("SELECT l.CODLANC, COALESCE(r.QUANTITA, 0) FROM %1 r INNER JOIN %2 l ON r.CODLANC = l.CODLANC "
                                "WHERE l.CARCOMP = 0 AND r.%3 = $1 ORDER BY l.CODLANC, r.SQZ")
                     .arg(tabella(produz, QStringLiteral("tbLancc")), tabella(produz, QStringLiteral("tbLanc")),
                          commessa ? QStringLiteral("RIFCOMM") : QStringLiteral("NUMERO")),
                 {numero});
  for (int i = 0; i < l.rows(); ++i) {
    RigaImpegno riga;
    riga.quantita = l.value(i, 1).toDouble();
    ElabPIP(cn, ditta, 10, riga, l.value(i, 0).toLongLong(), valore, quantita);
  }
}
