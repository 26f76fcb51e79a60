#include "stock/engine/MdImpProd.h"

#include <QDate>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "core/engine/Catalogo.h"
#include "platform/db/Connection.h"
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

struct Impegno {
  qlonglong articolo;
  double fattore;
};

}  // namespace

void ElabPIP(db::Connection& cn, const ContestoDitta& ditta, int mode, const RigaImpegno& riga, qlonglong lancioCarico,
             qlonglong ordineCliente, double quantita) {
  if (mode < 1 || mode > 10) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabPIP"), ErrorText(ERR_INVALID_CALL));
  const bool perRiga = mode == 9 || mode == 10;
  qlonglong articolo = 0;
  double base = 0;
  bool esplodi = false;
  if (perRiga) {
    articolo = ordineCliente < 0 ? -ordineCliente : ordineCliente;
    esplodi = ordineCliente < 0;
    base = riga.quantita;
  } else if (mode == 6 || mode == 8) {
    articolo = riga.numero;
    base = riga.quantita2;
  } else {
    articolo = riga.numero1;
    base = riga.quantita;
    esplodi = riga.assieme;
  }
  const QString tipo = (mode <= 4 || mode == 9) ? QStringLiteral("C") : QStringLiteral("L");
  const bool aggiunge = mode == 2 || mode == 5 || mode == 6 || (perRiga && quantita >= 0);
  const bool perOrdine = (mode == 2 || mode == 5 || mode == 6) && ordineCliente > 0;
  const qlonglong ordineRighe = perRiga ? 0 : ordineCliente;
  const QString imp = proposta::TabellaArticoli(ditta, QStringLiteral("tbImpProd"));
  const QString art = proposta::TabellaArticoli(ditta, QStringLiteral("tbArt"));
  const int dec = ditta.CnfNumDecQ;

  // What to commit: the article itself, or the components of one level of its bill.
  QVector<Impegno> da;
  if (esplodi) {
    const db::Result l = cn.execute(QStringLiteral("SELECT NUMERO1, COALESCE(QUANTITA, 0) FROM %1 WHERE (DATA2 IS NULL OR "
                                                   "RTrim(DATA2) = '') AND NUMERO = $1 ORDER BY NUMERO1, SQZ")
                                        .arg(proposta::TabellaArticoli(ditta, QStringLiteral("tbDistt"))),
                                    {articolo});
    for (int i = 0; i < l.rows(); ++i) da.append({l.value(i, 0).toLongLong(), base * l.value(i, 1).toDouble()});
  } else {
    da.append({articolo, base});
  }
  const QDate oggi = mg::DataDiTesto(ditta.DataLav, ditta.FmtData);
  const QVariant data = oggi.isValid() ? QVariant(oggi) : QVariant(ditta.oggi());
  for (const Impegno& x : da) {
    // The stock record first, then the commitment row: the order every writer keeps.
    db::Batch read(cn);
    read.add(QStringLiteral("SELECT COALESCE(QTAPROD, 0) FROM %1 WHERE NUMERO = $1 FOR UPDATE").arg(art), {x.articolo});
    if (perOrdine)
      read.add(QStringLiteral("SELECT SQZ, COALESCE(QTAPROD, 0) FROM %1 WHERE NUMERO = $1 AND TIPO = $2 AND RIFLANCCAR = $3 "
                              "AND RIFORDCLI = $4 ORDER BY SQZ LIMIT 1 FOR UPDATE")
                   .arg(imp),
               {x.articolo, tipo, lancioCarico, ordineCliente});
    else
      read.add(QStringLiteral("SELECT SQZ, COALESCE(QTAPROD, 0) FROM %1 WHERE NUMERO = $1 AND TIPO = $2 AND RIFLANCCAR = $3 "
                              "ORDER BY SQZ LIMIT 1 FOR UPDATE")
                   .arg(imp),
               {x.articolo, tipo, lancioCarico});
    const std::vector<db::Result> r = read.run();
    if (r[0].rows() == 0) continue;  // no stock record: no commitment
    const double scorta = r[0].value(0, 0).toDouble();
    const double importo = tondo(std::fabs(quantita * x.fattore), dec);
    if (importo == 0) continue;
    db::Batch write(cn);
    if (aggiunge) {
      if (r[1].rows() == 0)
        write.add(QStringLiteral("INSERT INTO %1 (NUMERO, TIPO, RIFLANCCAR, RIFORDCLI, DATAIMP, DATACONS, QTAPROD) "
                                 "VALUES ($1, $2, $3, $4, $5, $5, $6)")
                      .arg(imp),
                  {x.articolo, tipo, lancioCarico, ordineRighe, data, importo});
      else
        write.add(QStringLiteral("UPDATE %1 SET QTAPROD = $2, DATAIMP = $3, DATACONS = $3 WHERE SQZ = $1").arg(imp),
                  {r[1].value(0, 0), tondo(r[1].value(0, 1).toDouble() + importo, dec), data});
      write.add(QStringLiteral("UPDATE %1 SET QTAPROD = $2 WHERE NUMERO = $1").arg(art), {x.articolo, tondo(scorta + importo, dec)});
    } else {
      if (r[1].rows() == 0) continue;  // nothing committed there: nothing to release
      const double riga0 = tondo(r[1].value(0, 1).toDouble(), dec);
      if (importo >= riga0)
        write.add(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(imp), {r[1].value(0, 0)});
      else
        write.add(QStringLiteral("UPDATE %1 SET QTAPROD = $2 WHERE SQZ = $1").arg(imp), {r[1].value(0, 0), tondo(riga0 - importo, dec)});
      // The stock record gives up what the row gave up, no more: it stays the sum of the
      // article's other commitments when more is released than this row held.
      write.add(QStringLiteral("UPDATE %1 SET QTAPROD = $2 WHERE NUMERO = $1").arg(art),
                {x.articolo, std::max(0.0, tondo(scorta - std::min(importo, riga0), dec))});
    }
    write.run();
  }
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
