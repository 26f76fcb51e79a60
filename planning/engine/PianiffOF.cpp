#include "planning/engine/PianiffOF.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

struct Proposta {
  qlonglong sqz = 0;
  qlonglong numero = 0;
  QString codice, codicePadre;
  qlonglong fornitore = 0;
  double quantita = 0, valuta = 1;
  double prezzo = 0, sc1 = 0, sc2 = 0, sc3 = 0, importo = 0;
  QString datacons;
  QString note1, note2;
  int sez = 0;
  bool cambiata = false;  // pass 1 saves it
};

struct Articolo {
  qlonglong numero = 0;
  qlonglong fornitore = 0;
  double prezzo[5] = {0, 0, 0, 0, 0};
  double sc[5][3] = {};
  bool listini = false;  // a supplier condition gives lists 2 to 4
};

double tondo(double v, int decimali) {
  const double f = std::pow(10.0, decimali);
  return std::round(v * f) / f;
}

QString tabella(const ContestoDitta& d, Db db, const char* nome) {
  return db::SafeName(d.nomeCatalogo(db).toLower() + QLatin1Char('.') + QLatin1String(nome));
}

QString chiave(const QString& codice) { return codice.trimmed().toLower(); }

}  // namespace

int PianiffOF1(db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF1& in, EsitoPianiffOF1& out) {
  out = EsitoPianiffOF1{};
  Sezione sect(QStringLiteral("Sect. PianiffOF1()"), out.errore);
  const int r = sect.run([&]() -> int {
    db::Transaction tx(cn);
    const QString tbOrdForn = tabella(ditta, Db::Produz, "tbOrdForn");
    // the plan's settings; without a row: summing on, three days, parent codes together
    bool unicoLanc = false, raggCodP = false;
    int raggrup = 3;
    const db::Result s = cn.execute(
        QStringLiteral("SELECT UNICOLANC, RAGGRUP, RAGGCODP FROM %1 WHERE CODPIAN = $1 ORDER BY CODICE LIMIT 1").arg(tabella(ditta, Db::Produz, "tbPianif")),
        {in.piano});
    if (s.rows() > 0) {
      unicoLanc = s.value(0, 0).toInt() != 0;
      raggrup = s.isNull(0, 1) ? 0 : s.value(0, 1).toInt();
      raggCodP = s.value(0, 2).toInt() != 0;
    }
    // the open proposals in the order they are grouped, locked for the run
    const QString ordine = in.note ? QStringLiteral("SQZ")
                                   : QStringLiteral("CODICE_CF, CODICE1, morvo.data_iso(DATACONS, %1), CODICE, SQZ").arg(ditta.StileData);
    const db::Result p = cn.execute(
        QStringLiteral("SELECT SQZ, NUMERO, CODICE, CODICE1, CODICE_CF, QUANTITA, VALUTA, PREZZ_ACQU, SCON_RICAR, SCONTO1, SCONTO2, "
                       "PREZZ_VEND, DATACONS FROM %1 WHERE CODPIAN = $1 AND ELAB = 0 ORDER BY %2 FOR UPDATE")
            .arg(tbOrdForn, ordine),
        {in.piano});
    QVector<Proposta> pr(p.rows());
    QStringList codici;
    QVector<qlonglong> sqz, fornitori;
    for (int i = 0; i < p.rows(); ++i) {
      Proposta& x = pr[i];
      x.sqz = p.value(i, 0).toLongLong();
      x.numero = p.value(i, 1).toLongLong();
      x.codice = p.text(i, 2).trimmed();
      x.codicePadre = p.isNull(i, 3) ? QString() : p.text(i, 3).trimmed();
      x.fornitore = p.value(i, 4).toLongLong();
      x.quantita = p.value(i, 5).toDouble();
      x.valuta = p.isNull(i, 6) ? 1 : p.value(i, 6).toDouble();
      x.prezzo = p.value(i, 7).toDouble();
      x.sc1 = p.value(i, 8).toDouble();
      x.sc2 = p.value(i, 9).toDouble();
      x.sc3 = p.value(i, 10).toDouble();
      x.importo = p.value(i, 11).toDouble();
      x.datacons = p.text(i, 12).trimmed();
      if (!x.codice.isEmpty()) codici << x.codice;
      sqz << x.sqz;
      fornitori << x.fornitore;
    }

    // the articles, their first supplier condition (lists 2 to 4), once each
    QHash<QString, Articolo> articoli;
    if (!codici.isEmpty()) {
      const db::Result a = cn.execute(
          QStringLiteral("SELECT CODICE, NUMERO, PREZZ_LIST, SCONTO, SCONTO200, SCONTO204, CODICE_CF FROM %1 WHERE CODICE = ANY(CAST($1 AS citext[]))")
              .arg(tabella(ditta, Db::Articoli, "tbArticoli")),
          {db::ArrayText(codici)});
      QVector<qlonglong> numeri;
      for (int i = 0; i < a.rows(); ++i) {
        Articolo x;
        x.numero = a.value(i, 1).toLongLong();
        x.prezzo[1] = a.value(i, 2).toDouble();
        for (int k = 0; k < 3; ++k) x.sc[1][k] = a.value(i, 3 + k).toDouble();
        x.fornitore = a.value(i, 6).toLongLong();
        articoli.insert(chiave(a.text(i, 0)), x);
        numeri << x.numero;
      }
      if (in.listino >= 2 && !numeri.isEmpty()) {
        const db::Result f = cn.execute(
            QStringLiteral("SELECT DISTINCT ON (NUMERO) NUMERO, PREZZ_LIS2, SCONTO2, SCONTO201, SCONTO205, PREZZ_LIS3, SCONTO3, SCONTO202, "
                           "SCONTO206, PREZZ_LIS4, SCONTO4, SCONTO203, SCONTO207 FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[])) "
                           "ORDER BY NUMERO, SQZ")
                .arg(tabella(ditta, Db::Articoli, "tbArtForn")),
            {db::ArrayText(numeri)});
        QHash<qlonglong, int> riga;
        for (int i = 0; i < f.rows(); ++i) riga.insert(f.value(i, 0).toLongLong(), i);
        for (Articolo& x : articoli) {
          const auto it = riga.constFind(x.numero);
          if (it == riga.constEnd()) continue;
          x.listini = true;
          for (int l = 2; l <= 4; ++l) {
            const int c = 1 + (l - 2) * 4;
            x.prezzo[l] = f.value(*it, c).toDouble();
            for (int k = 0; k < 3; ++k) x.sc[l][k] = f.value(*it, c + 1 + k).toDouble();
          }
        }
      }
    }

    // the customer orders behind each proposal, their customers, the conditions' notes
    QHash<qlonglong, QVector<QVariant>> ordiniDi;
    QHash<qlonglong, qlonglong> clienteDi;
    struct Condizione {
      qlonglong numero, fornitore, cliente;
      QString note1, note2;
    };
    QVector<Condizione> condizioni;
    if (!sqz.isEmpty()) {
      const db::Result t = cn.execute(QStringLiteral("SELECT SQZ, RIFORD FROM %1 WHERE SQZ = ANY(CAST($1 AS integer[])) GROUP BY SQZ, RIFORD")
                                          .arg(tabella(ditta, Db::Produz, "tbTracc1")),
                                      {db::ArrayText(sqz)});
      QVector<qlonglong> ordini;
      for (int i = 0; i < t.rows(); ++i) {
        ordiniDi[t.value(i, 0).toLongLong()] << t.value(i, 1);
        if (!t.isNull(i, 1)) ordini << t.value(i, 1).toLongLong();
      }
      if (!ordini.isEmpty()) {
        const db::Result o = cn.execute(QStringLiteral("SELECT NUMERO_DOC, CODICE_CF FROM %1 WHERE NUMERO_DOC = ANY(CAST($1 AS integer[]))")
                                            .arg(tabella(ditta, Db::Moviment, "tbMovOC")),
                                        {db::ArrayText(ordini)});
        for (int i = 0; i < o.rows(); ++i) clienteDi.insert(o.value(i, 0).toLongLong(), o.value(i, 1).toLongLong());
      }
      QVector<qlonglong> numeri;
      for (const Articolo& a : articoli) numeri << a.numero;
      if (!numeri.isEmpty()) {
        const db::Result c = cn.execute(
            QStringLiteral("SELECT NUMERO, CODICE_CF, COALESCE(CODICE_CFC, 0), NOTE1, NOTE2 FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[])) "
                           "AND CODICE_CF = ANY(CAST($2 AS integer[])) ORDER BY NUMERO, CODICE_CF, CODICE_CFC DESC, SQZ")
                .arg(tabella(ditta, Db::Articoli, "tbArtForn")),
            {db::ArrayText(numeri), db::ArrayText(fornitori)});
        for (int i = 0; i < c.rows(); ++i)
          condizioni << Condizione{c.value(i, 0).toLongLong(), c.value(i, 1).toLongLong(), c.value(i, 2).toLongLong(),
                                   c.isNull(i, 3) ? QString() : c.text(i, 3).trimmed(), c.isNull(i, 4) ? QString() : c.text(i, 4).trimmed()};
      }
    }

    // pass 1: prices, notes, the article's supplier
    const Articolo* ultimo = nullptr;
    qlonglong ultimoNumero = -1;
    for (Proposta& x : pr) {
      x.note1.clear();
      x.note2.clear();
      const bool nota = in.note && x.codice.isEmpty();
      if (!nota) {
        bool prezzata = false;
        if (x.numero != ultimoNumero) {
          const auto it = articoli.constFind(chiave(x.codice));
          // an article that is not in the master leaves its proposal as it was
          if (it == articoli.constEnd()) continue;
          ultimo = &*it;
          ultimoNumero = x.numero;
          if (in.listino >= 1 && in.listino <= 4) {
            // lists 2 to 4 of the article's first supplier condition, else list 1
            const int l = in.listino >= 2 && !ultimo->listini ? 1 : in.listino;
            x.prezzo = ultimo->prezzo[l];
            x.sc1 = ultimo->sc[l][0];
            x.sc2 = ultimo->sc[l][1];
            x.sc3 = ultimo->sc[l][2];
            double a = x.valuta * x.prezzo;
            a = (a - a * x.sc1 / 100) * x.quantita;
            a = a - a * x.sc2 / 100;
            a = a - a * x.sc3 / 100;
            x.importo = tondo(a, ditta.CnfNumDecD);
            prezzata = true;
          }
        }
        // the notes of the supplier condition, when one customer order stands behind
        // the proposal: a condition of that customer wins over the general one
        const QVector<QVariant> ord = ordiniDi.value(x.sqz);
        if (!prezzata && ord.size() == 1 && !ord.first().isNull() && clienteDi.contains(ord.first().toLongLong())) {
          const qlonglong cliente = clienteDi.value(ord.first().toLongLong());
          for (const Condizione& c : condizioni)
            if (c.numero == ultimo->numero && c.fornitore == x.fornitore && (c.cliente == 0 || c.cliente == cliente)) {
              x.note1 = c.note1;
              x.note2 = c.note2;
              break;
            }
        }
        if (in.regolaFornitore == 1 && !in.note) x.fornitore = ultimo->fornitore;
      }
      x.cambiata = true;
    }

    // pass 2: the groups, one supplier order each, over the proposals read again in
    // their order (a supplier the rule changed moves its proposal)
    if (!in.note) {
      std::stable_sort(pr.begin(), pr.end(), [&](const Proposta& a, const Proposta& b) {
        if (a.fornitore != b.fornitore) return a.fornitore < b.fornitore;
        if (chiave(a.codicePadre) != chiave(b.codicePadre)) return chiave(a.codicePadre) < chiave(b.codicePadre);
        const QDate da = DataTestoMemorizzato(a.datacons, ditta.FmtData), db = DataTestoMemorizzato(b.datacons, ditta.FmtData);
        if (da != db) return !da.isValid() ? false : !db.isValid() ? true : da < db;
        if (chiave(a.codice) != chiave(b.codice)) return chiave(a.codice) < chiave(b.codice);
        return a.sqz < b.sqz;
      });
    }
    QHash<qlonglong, QString> nomi;
    {
      QVector<qlonglong> tutti;
      for (const Proposta& x : pr) tutti << x.fornitore;
      if (!tutti.isEmpty()) {
        const db::Result f = cn.execute(QStringLiteral("SELECT CODICE, NOMINATIVO FROM %1 WHERE CODICE = ANY(CAST($1 AS integer[]))")
                                            .arg(tabella(ditta, Db::Clienti, "tbFornitori")),
                                        {db::ArrayText(tutti)});
        for (int i = 0; i < f.rows(); ++i) nomi.insert(f.value(i, 0).toLongLong(), f.text(i, 1).trimmed());
      }
    }
    const auto data = [&](const QString& t) {
      const QDate d = DataTestoMemorizzato(t.isEmpty() ? in.dataLavoro : t, ditta.FmtData);
      return d.isValid() ? d : DataTestoMemorizzato(in.dataLavoro, ditta.FmtData);
    };
    int n = 1, i = 0;
    bool mancante = false;
    while (i < pr.size()) {
      const Proposta& capo = pr[i];
      const qlonglong fornitore = capo.fornitore;
      const QString padre = capo.codicePadre;
      const QDate base = data(capo.datacons);
      pr[i].sez = n;
      int j = i + 1;
      for (; j < pr.size(); ++j) {
        Proposta& x = pr[j];
        const bool nota = in.note && x.codice.isEmpty();
        if (!nota) {
          const bool chiude = x.fornitore != fornitore || (raggCodP && x.codicePadre != padre) ||
                              (!unicoLanc && base.daysTo(data(x.datacons)) > raggrup);
          if (chiude) break;
        }
        x.sez = n;
      }
      if (!nomi.contains(fornitore)) {
        mancante = true;
        const QString codice = j < pr.size() ? pr[j].codice : pr[j - 1].codice;
        out.avviso = DizionMsg(193) + QStringLiteral(" [") + DizionMsg(1099) + QStringLiteral(": ") + codice.trimmed() + QLatin1Char('/') +
                     QString::number(fornitore) + QLatin1Char(']');
        break;
      }
      out.gruppi << GruppoOF{long(fornitore), nomi.value(fornitore), raggCodP ? padre : QString(), n};
      ++n;
      i = j;
    }

    // the proposals written back at once
    QStringList k, pa, s1, s2, s3, pv, cf, n1, n2, sz;
    for (const Proposta& x : pr) {
      if (!x.cambiata && x.sez == 0) continue;
      k << QString::number(x.sqz);
      pa << QString::number(x.prezzo, 'g', 17);
      s1 << QString::number(x.sc1, 'g', 17);
      s2 << QString::number(x.sc2, 'g', 17);
      s3 << QString::number(x.sc3, 'g', 17);
      pv << QString::number(x.importo, 'g', 17);
      cf << QString::number(x.fornitore);
      n1 << x.note1;
      n2 << x.note2;
      sz << (x.sez > 0 ? QString::number(x.sez) : QString());
    }
    if (!k.isEmpty()) {
      QVector<bool> nullSez;
      for (const QString& v : sz) nullSez << v.isEmpty();
      QVector<bool> cambiate;
      for (const Proposta& x : pr)
        if (x.cambiata || x.sez != 0) cambiate << x.cambiata;
      QStringList flag;
      for (bool b : cambiate) flag << (b ? QStringLiteral("1") : QStringLiteral("0"));
      cn.execute(QStringLiteral("UPDATE %1 AS t SET "
                                "PREZZ_ACQU = CASE WHEN v.c = 1 THEN v.pa ELSE t.PREZZ_ACQU END, "
                                "SCON_RICAR = CASE WHEN v.c = 1 THEN v.s1 ELSE t.SCON_RICAR END, "
                                "SCONTO1 = CASE WHEN v.c = 1 THEN v.s2 ELSE t.SCONTO1 END, "
                                "SCONTO2 = CASE WHEN v.c = 1 THEN v.s3 ELSE t.SCONTO2 END, "
                                "PREZZ_VEND = CASE WHEN v.c = 1 THEN v.pv ELSE t.PREZZ_VEND END, "
                                "CODICE_CF = CASE WHEN v.c = 1 THEN v.cf ELSE t.CODICE_CF END, "
                                "NOTE1 = CASE WHEN v.c = 1 THEN v.n1 ELSE t.NOTE1 END, "
                                "NOTE2 = CASE WHEN v.c = 1 THEN v.n2 ELSE t.NOTE2 END, "
                                "SEZ = COALESCE(v.sz, t.SEZ) "
                                "FROM unnest(CAST($1 AS integer[]), CAST($2 AS float8[]), CAST($3 AS float8[]), CAST($4 AS float8[]), "
                                "CAST($5 AS float8[]), CAST($6 AS float8[]), CAST($7 AS integer[]), CAST($8 AS text[]), CAST($9 AS text[]), "
                                "CAST($10 AS integer[]), CAST($11 AS integer[])) AS v(k, pa, s1, s2, s3, pv, cf, n1, n2, sz, c) "
                                "WHERE t.SQZ = v.k")
                     .arg(tbOrdForn),
                 {db::ArrayText(k), db::ArrayText(pa), db::ArrayText(s1), db::ArrayText(s2), db::ArrayText(s3), db::ArrayText(pv),
                  db::ArrayText(cf), db::ArrayText(n1), db::ArrayText(n2), db::ArrayText(sz, nullSez), db::ArrayText(flag)});
    }
    tx.commit();
    if (mancante) {
      out.fornitoreMancante = true;
      return 1;
    }
    return 0;
  });
  return r == 0 ? -1 : 0;
}
