/*
 * Prices a plan's open purchase proposals, gathers them into numbered groups and turns each group
 * into a supplier order or a request for quotation. PianiffOF1 does its part in one transaction:
 * it locks and reads the proposals, prices and groups them in memory, then writes them back with
 * one UPDATE. PianiffOF2 finds each group's rows again by the supplier and the SEZ number stored
 * there, so it needs the first step's result committed. It uses one transaction a group, and
 * orders already made stay when a later group fails. MovInvv receives each new header together
 * with the proposals that become its rows.
 */
#include "planning/engine/PianiffOF.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "platform/db/Recordset.h"
#include "stock/engine/MovInvv.h"
#include "stock/engine/PropostaPrezzo.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// One open proposal, held in memory from the locked read to the write-back. The discount names are
// shifted against the columns: sc1 is SCON_RICAR, sc2 is SCONTO1 and sc3 is SCONTO2. `sez` stays 0
// until a group takes the row, since group numbers start at 1.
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
  // While it is false, the UPDATE keeps the stored prices, supplier and notes and can change only
  // SEZ.
  bool cambiata = false;  // pass 1 saves it
};

struct Articolo {
  qlonglong numero = 0;
  qlonglong fornitore = 0;
  // Both arrays are indexed by the list number, 1 to 4, and slot 0 is not used. List 1 comes from
  // the article itself, lists 2 to 4 from its supplier condition. The second index of `sc` is the
  // discount, in the order the discounts are applied.
  double prezzo[5] = {0, 0, 0, 0, 0};
  double sc[5][3] = {};
  bool listini = false;  // a supplier condition gives lists 2 to 4
};

// std::round takes halves away from zero: with two decimals 12.375 gives 12.38 and -12.375 gives
// -12.38.
double tondo(double v, int decimali) {
  const double f = std::pow(10.0, decimali);
  return std::round(v * f) / f;
}

QString tabella(const ContestoDitta& d, Db db, const char* nome) {
  return db::SafeName(d.nomeCatalogo(db).toLower() + QLatin1Char('.') + QLatin1String(nome));
}

// The article query compares codes as citext, which ignores case, so the hash keys must be folded
// too. Otherwise a proposal for "ab1" would be found by the query as "AB1" and then missed in
// memory.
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
      // A settings row with a Null RAGGRUP means 0 days, not the 3 days of a plan without
      // settings. Unless UNICOLANC is set, a proposal due one day after the group's first then
      // opens a new group.
      raggrup = s.isNull(0, 1) ? 0 : s.value(0, 1).toInt();
      raggCodP = s.value(0, 2).toInt() != 0;
    }
    // a proposal another workstation holds for an edit stops the whole choice, naming
    // the holder, before anything is priced (the row locks below see only other runs)
    VerificaBloccate(cn, ditta.nomeCatalogo(Db::Produz), QStringLiteral("tbOrdForn"), {QStringLiteral("SQZ")},
                     QStringLiteral("CODPIAN = $1 AND ELAB = 0"), {in.piano});
    // the open proposals in the order they are grouped, locked for the run
    const QString ordine = in.note ? QStringLiteral("SQZ")
                                   : QStringLiteral("CODICE_CF, CODICE1, morvo.data_iso(DATACONS, %1), CODICE, SQZ").arg(ditta.StileData);
    // FOR UPDATE keeps the rows locked until the commit, so the values priced in memory are still
    // current when they are written back. With notes the order is SQZ, which leaves each note row
    // behind the proposal it follows; the grouping relies on that.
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
      // Rows without a code stay out of the article lookup, but their keys and suppliers are still
      // collected.
      if (!x.codice.isEmpty()) codici << x.codice;
      sqz << x.sqz;
      fornitori << x.fornitore;
    }

    // the articles, their first supplier condition (lists 2 to 4), once each
    QHash<QString, Articolo> articoli;
    if (!codici.isEmpty()) {
      // PREZZ_LIST and the three discounts that follow it fill list 1, and CODICE_CF is kept as
      // the supplier that the supplier rule may assign later.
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
        // DISTINCT ON with this order keeps one row an article, the one with the lowest SQZ. The
        // query is skipped for list 1, which needs nothing from the supplier conditions.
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
            // Each list takes four columns, a price and three discounts, after NUMERO in column 0.
            // List 3 therefore starts at 1 + (3 - 2) * 4 = 5, with its discounts in columns 6 to
            // 8.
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
        // A Null RIFORD is kept as an entry of its own. A proposal traced to one order and also to
        // Null thus has two entries and does not count as having a single order behind it.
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
        // The two ANY tests are independent, so the result can hold pairs of article and supplier
        // that no proposal has. The search in pass 1 therefore compares both again.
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
    // The last article found is kept as a pointer into `articoli`. It stays valid because the hash
    // is not changed from here on.
    qlonglong ultimoNumero = -1;
    // One more than the proposals, because the count in pass 1 is raised before it is reported:
    // three proposals report 2, 3 and 4 out of 4.
    const int totale = int(pr.size()) + 1;
    int fatte = 1;
    for (Proposta& x : pr) {
      if (in.avanzamento) in.avanzamento(++fatte, totale);
      // A changed proposal has both notes written back, so they start empty here: a text left by
      // an earlier run does not survive unless a condition supplies it again.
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
            // The discounts apply one after another, each on what the previous one left, and
            // rounding comes once at the end. With factor 1, price 10, quantity 5 and discounts
            // 10, 5 and 0 the value goes from 45 to 42.75, where a single discount of 15 would
            // give 42.50.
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
        // Two orders behind the proposal, a Null reference or an order whose header was not found
        // leave the notes empty, because no single customer can then be named.
        if (!prezzata && ord.size() == 1 && !ord.first().isNull() && clienteDi.contains(ord.first().toLongLong())) {
          const qlonglong cliente = clienteDi.value(ord.first().toLongLong());
          for (const Condizione& c : condizioni)
            if (c.numero == ultimo->numero && c.fornitore == x.fornitore && (c.cliente == 0 || c.cliente == cliente)) {
              x.note1 = c.note1;
              x.note2 = c.note2;
              break;
            }
        }
        // This must follow the search for notes: the conditions were loaded for the suppliers the
        // proposals had when read, and they are matched against that supplier, not the article's.
        if (in.regolaFornitore == 1 && !in.note) x.fornitore = ultimo->fornitore;
      }
      x.cambiata = true;
    }

    // pass 2: the groups, one supplier order each, over the proposals read again in
    // their order (a supplier the rule changed moves its proposal)
    if (!in.note) {
      // The grouping below only looks at neighbouring rows, so the proposals of one supplier must
      // stand together even after the rule has changed some suppliers. The comparison repeats the
      // order of the SQL read. With notes the rows are not sorted, because that would part the
      // note rows from their proposals.
      std::stable_sort(pr.begin(), pr.end(), [&](const Proposta& a, const Proposta& b) {
        if (a.fornitore != b.fornitore) return a.fornitore < b.fornitore;
        if (chiave(a.codicePadre) != chiave(b.codicePadre)) return chiave(a.codicePadre) < chiave(b.codicePadre);
        const QDate da = DataTestoMemorizzato(a.datacons, ditta.FmtData), db = DataTestoMemorizzato(b.datacons, ditta.FmtData);
        // Proposals without a readable date go after the dated ones. Two unreadable dates compare
        // equal and fall through to the code and SQZ, which keeps the ordering consistent, as the
        // sort requires.
        if (da != db) return !da.isValid() ? false : !db.isValid() ? true : da < db;
        if (chiave(a.codice) != chiave(b.codice)) return chiave(a.codice) < chiave(b.codice);
        return a.sqz < b.sqz;
      });
    }
    // Besides giving the names, this map tells which suppliers exist: a code not found in
    // tbFornitori stops the grouping. The codes are collected anew because pass 1 may have changed
    // them.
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
    // An empty or unreadable delivery date counts as the working date, so the day difference used
    // for grouping always has two dates to start from when the working date is readable.
    const auto data = [&](const QString& t) {
      const QDate d = DataTestoMemorizzato(t.isEmpty() ? in.dataLavoro : t, ditta.FmtData);
      return d.isValid() ? d : DataTestoMemorizzato(in.dataLavoro, ditta.FmtData);
    };
    int n = 1, i = 0;
    bool mancante = false;
    if (in.avanzamento) in.avanzamento(1, totale);
    while (i < pr.size()) {
      if (in.avanzamento) in.avanzamento(i + 1, totale);
      const Proposta& capo = pr[i];
      const qlonglong fornitore = capo.fornitore;
      const QString padre = capo.codicePadre;
      const QDate base = data(capo.datacons);
      pr[i].sez = n;
      int j = i + 1;
      // The days are counted from the group's first proposal, not from the previous one. With
      // RAGGRUP 3 and dates on the 10th, 12th, 13th and 14th, the 13th still belongs (3 days) and
      // the 14th opens the next group (4 days). A date before the first gives a negative
      // difference and does not close the group.
      for (; j < pr.size(); ++j) {
        Proposta& x = pr[j];
        // A note row is never tested: it joins whichever group is open, and so stays with the
        // proposal before it.
        const bool nota = in.note && x.codice.isEmpty();
        if (!nota) {
          const bool chiude = x.fornitore != fornitore || (raggCodP && x.codicePadre != padre) ||
                              (!unicoLanc && base.daysTo(data(x.datacons)) > raggrup);
          if (chiude) break;
        }
        x.sez = n;
      }
      if (!nomi.contains(fornitore)) {
        // The rows of this group already carry number n, which is saved with them although the
        // group is not reported. The rows after it keep `sez` at 0, so their stored SEZ is left
        // alone.
        mancante = true;
        const QString codice = j < pr.size() ? pr[j].codice : pr[j - 1].codice;
        out.avvisa(193, DizionMsg(193, ditta) + QStringLiteral(" [") + DizionMsg(1099, ditta) + QStringLiteral(": ") + codice.trimmed() +
                            QLatin1Char('/') + QString::number(fornitore) + QLatin1Char(']'));
        break;
      }
      // The parent code is given only when groups are split by it. Without the split a group can
      // hold several parents, and PianiffOF2 would miss some of its rows if it filtered on the
      // first one's code.
      out.gruppi << GruppoOF{long(fornitore), nomi.value(fornitore), raggCodP ? padre : QString(), n};
      ++n;
      i = j;
    }

    // the proposals written back at once
    QStringList k, pa, s1, s2, s3, pv, cf, n1, n2, sz;
    for (const Proposta& x : pr) {
      if (!x.cambiata && x.sez == 0) continue;
      k << QString::number(x.sqz);
      // Seventeen significant digits carry a double through text and back without loss.
      pa << QString::number(x.prezzo, 'g', 17);
      s1 << QString::number(x.sc1, 'g', 17);
      s2 << QString::number(x.sc2, 'g', 17);
      s3 << QString::number(x.sc3, 'g', 17);
      pv << QString::number(x.importo, 'g', 17);
      cf << QString::number(x.fornitore);
      n1 << x.note1;
      n2 << x.note2;
      // An empty text stands for no group. It is marked as Null below, and COALESCE in the UPDATE
      // then keeps the SEZ the row already has.
      sz << (x.sez > 0 ? QString::number(x.sez) : QString());
    }
    if (!k.isEmpty()) {
      QVector<bool> nullSez;
      for (const QString& v : sz) nullSez << v.isEmpty();
      QVector<bool> cambiate;
      // The condition must be the same as the one that filled the lists above; otherwise the flags
      // would slip against the keys and be applied to other proposals.
      for (const Proposta& x : pr)
        if (x.cambiata || x.sez != 0) cambiate << x.cambiata;
      QStringList flag;
      for (bool b : cambiate) flag << (b ? QStringLiteral("1") : QStringLiteral("0"));
      // The flag `c` separates the two kinds of row. With 1 the prices, supplier and notes are
      // replaced; with 0, an article not found in the master, they stay and only the group number
      // is taken.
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
                                "FROM unnest(CAST($1 AS integer[]), CAST($2 AS numeric[]), CAST($3 AS float8[]), CAST($4 AS float8[]), "
                                "CAST($5 AS float8[]), CAST($6 AS numeric[]), CAST($7 AS integer[]), CAST($8 AS text[]), CAST($9 AS text[]), "
                                "CAST($10 AS integer[]), CAST($11 AS integer[])) AS v(k, pa, s1, s2, s3, pv, cf, n1, n2, sz, c) "
                                "WHERE t.SQZ = v.k")
                     .arg(tbOrdForn),
                 {db::ArrayText(k), db::ArrayText(pa), db::ArrayText(s1), db::ArrayText(s2), db::ArrayText(s3), db::ArrayText(pv),
                  db::ArrayText(cf), db::ArrayText(n1), db::ArrayText(n2), db::ArrayText(sz, nullSez), db::ArrayText(flag)});
    }
    // The commit comes before the missing supplier is reported, so the prices and the groups
    // formed up to that point are kept even when the result is 0.
    tx.commit();
    if (mancante) {
      out.fornitoreMancante = true;
      return 1;
    }
    return 0;
  });
  if (in.avanzamento) in.avanzamento(0, 0);
  // The outcome is turned round for the caller: 0 from the section becomes -1, everything grouped,
  // while a missing supplier or an error becomes 0.
  return r == 0 ? -1 : 0;
}

// ---- PianiffOF2 ------------------------------------------------------------------------

namespace {

// Names are lower-cased on both sides, since PostgreSQL folds unquoted identifiers that way. A
// table that does not exist gives an empty set and not an error.
QSet<QString> colonne(db::Connection& cn, const QString& catalogo, const QString& nome) {
  const db::Result r = cn.execute(QStringLiteral("SELECT lower(column_name) FROM information_schema.columns WHERE table_schema = $1 AND table_name = $2"),
                                  {catalogo.toLower(), nome.toLower()});
  QSet<QString> s;
  for (int i = 0; i < r.rows(); ++i) s.insert(r.text(i, 0));
  return s;
}

bool vuotoV(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The customer behind the plan's first traced order: its e-mail for the orders' notes
// (when the customer asks for its reference) and its zone's prefix for their numbers.
struct RiferimentoCliente {
  // Set once the customer's row has been read, even if neither an e-mail nor a prefix came out of
  // it.
  bool trovato = false;
  QString email, prefisso;
};

RiferimentoCliente riferimento(db::Connection& cn, const ContestoDitta& ditta, int piano) {
  RiferimentoCliente r;
  // When several orders are traced, the lowest RIFORD is the one that counts.
  const db::Result o = cn.execute(QStringLiteral("SELECT RIFORD FROM %1 WHERE CODPIAN = $1 AND RIFORD IS NOT NULL GROUP BY RIFORD ORDER BY RIFORD LIMIT 1")
                                      .arg(tabella(ditta, Db::Produz, "tbTracc1")),
                                  {piano});
  if (o.rows() == 0) return r;
  const db::Result c = cn.execute(QStringLiteral("SELECT CODICE_CF FROM %1 WHERE NUMERO_DOC = $1").arg(tabella(ditta, Db::Moviment, "tbMovOC")),
                                  {o.value(0, 0)});
  if (c.rows() == 0 || c.isNull(0, 0)) return r;
  // tbEmailC may lack the RIFORDF column. The query then selects the constant false in its place,
  // so it still runs and no e-mail is taken.
  const bool conRif = colonne(cn, ditta.nomeCatalogo(Db::Clienti), QStringLiteral("tbEmailC")).contains(QStringLiteral("rifordf"));
  // Ordering by the third column descending puts an address that asks for the reference before the
  // others, then the lowest SQZ. The LEFT JOIN keeps a customer without any address, whose zone is
  // still needed for the prefix.
  const db::Result k =
      cn.execute(QStringLiteral("SELECT c.ZONA, e.EMAIL, %1 FROM %2 c LEFT JOIN %3 e ON e.CODICE = c.CODICE WHERE c.CODICE = $1 ORDER BY 3 DESC, e.SQZ LIMIT 1")
                     .arg(conRif ? QStringLiteral("COALESCE(e.RIFORDF, 0) <> 0") : QStringLiteral("false"),
                          tabella(ditta, Db::Clienti, "tbClienti"), tabella(ditta, Db::Clienti, "tbEmailC")),
                 {c.value(0, 0)});
  if (k.rows() == 0) return r;
  r.trovato = true;
  if (k.value(0, 2).toBool() && !vuotoV(k.value(0, 1))) r.email = k.text(0, 1).trimmed();
  if (!vuotoV(k.value(0, 0))) {
    const db::Result z = cn.execute(QStringLiteral("SELECT PREFIX FROM %1 WHERE XXX = $1 AND PREFIX IS NOT NULL AND rtrim(PREFIX) <> '' LIMIT 1")
                                        .arg(tabella(ditta, Db::Varie, "tbZone")),
                                    {k.text(0, 0).trimmed()});
    if (z.rows() > 0) r.prefisso = z.text(0, 0).trimmed();
  }
  return r;
}

// "00000" turns "42" into "00042", and "0000/A" turns it into "0042/A". The number comes back
// unchanged when the format is empty, shorter than the number or does not start with a zero, and
// when the number is not all numeric, as "AB42".
QString formatoNumero(const QString& formato, const QString& numero) {
  // a format of zeros at least as long as the number gives its places
  const QString f = formato.trimmed(), n = numero.trimmed();
  if (f.isEmpty() || f.size() < n.size() || !f.startsWith(QLatin1Char('0'))) return numero;
  bool ok = false;
  const qlonglong v = n.toLongLong(&ok);
  if (!ok) return numero;
  int posti = 0;
  while (posti < f.size() && f.at(posti) == QLatin1Char('0')) ++posti;
  // Padding does not cut a number longer than the run of zeros: "0/AB" with "123" gives "123/AB".
  return QString::number(v).rightJustified(posti, QLatin1Char('0')) + f.mid(posti);
}

}  // namespace

// Makes one document a group and returns -1 when the loop reaches its end, 0 on a refusal or an
// error. Even with 0, out.ordini lists the documents already committed, so a caller must not take
// 0 to mean that nothing was issued.
int PianiffOF2(db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF2& in, EsitoPianiffOF2& out) {
  out = EsitoPianiffOF2{};
  // Whatever is not "RC" is treated as "OF". The value then forms the names of the header, row and
  // trace tables, so it has to be one of these two.
  const QString tipo = in.tipo.trimmed().toUpper() == QLatin1String("RC") ? QStringLiteral("RC") : QStringLiteral("OF");
  const auto rifiuta = [&](int m, const QString& testo) {
    out.rifiuta(m, testo);
    return 1;
  };
  if (in.gruppi.isEmpty()) {
    rifiuta(145, DizionMsg(145, ditta));
    return 0;
  }
  const QString catMov = ditta.nomeCatalogo(Db::Moviment), catProd = ditta.nomeCatalogo(Db::Produz);
  const QString testate = tabella(ditta, Db::Moviment, (QStringLiteral("tbMov") + tipo).toLatin1().constData());
  const QString tbOrdForn = tabella(ditta, Db::Produz, "tbOrdForn");
  const QString ordine = in.perSqz ? QStringLiteral("SQZ") : QStringLiteral("morvo.data_iso(DATACONS, %1) NULLS LAST, CODICE, SQZ").arg(ditta.StileData);
  RiferimentoCliente rif;
  QString sezione = QStringLiteral("Open db(s) ...");
  Sezione sect(QStringLiteral("Sect. PianiffOF2() - Sect. Open db(s) ..."), out.errore);
  const auto passo = [&](const QString& s) {
    sezione = s;
    sect.step(QStringLiteral("Sect. PianiffOF2() - Sect. ") + s);
  };
  const int r = sect.run([&]() -> int {
    // This check stands before the loop, so a missing row refuses the whole issue before any
    // document is made. It applies to requests for quotation too, although only orders use the
    // description.
    const db::Result causa = cn.execute(QStringLiteral("SELECT DESC_CAUS FROM %1 WHERE CODICE_CAUS = 9").arg(tabella(ditta, Db::Varie, "tbCausaliMg")));
    if (causa.rows() == 0) return rifiuta(254, DizionMsg(254, ditta));
    // The columns the header table really has; `metti` drops a value whose column is not among
    // them.
    const QSet<QString> cols = colonne(cn, catMov, QStringLiteral("tbMov") + tipo);
    QString mancanti;
    passo(QStringLiteral("Starting loop ..."));
    for (const GruppoOF& g : in.gruppi) {
      const QString forn = QString::number(g.fornitore);
      passo(QStringLiteral("Create Order (") + forn + QStringLiteral(") ..."));
      // Set at the start of each group and cleared only after the last one, so that any exit in
      // between leaves the supplier whose order failed for the closing message.
      out.fornitoreFallito = g.fornitore;
      // Each group has its own transaction, so a failure here does not touch the orders of earlier
      // passes. The search path set below is local to the transaction, which is why it is set
      // again each time.
      db::Transaction tx(cn);
      // the stock engine finds the article and document tables by their plain names
      cn.execute(QStringLiteral("SELECT set_config('search_path', $1, true)"),
                 {QStringList{db::CheckedCatalog(proposta::CatalogoArticoli(ditta)), db::CheckedCatalog(catMov), db::CheckedCatalog(catProd),
                              QStringLiteral("morvo"), QStringLiteral("public")}
                      .join(QLatin1Char(','))});
      // the group's open proposals, ours until the order is made; read again under the
      // lock, so that one another run processed meanwhile is not ordered twice
      QString dove = QStringLiteral("CODPIAN = $1 AND ELAB = 0 AND CODICE_CF = $2 AND SEZ = $3");
      // The values follow the order of the placeholders in `dove`; the parent code, when there is
      // one, is added as the fourth.
      QVariantList par{in.piano, qlonglong(g.fornitore), g.sez};
      if (!g.codicePadre.trimmed().isEmpty()) {
        dove += QStringLiteral(" AND CODICE1 = $4");
        par << g.codicePadre.trimmed();
      }
      BloccaRighe(cn, catProd, QStringLiteral("tbOrdForn"), {QStringLiteral("SQZ")}, dove, par);
      auto proposte = std::make_shared<db::Recordset>();
      // the stock engine reads the proposals as order rows: the row columns a proposal
      // does not have are there, empty
      if (mancanti.isEmpty()) {
        // The missing columns are worked out once and reused for the later groups. They are sorted
        // because a QSet has no fixed order, and a single blank marks that the work is done and
        // nothing was missing.
        const QSet<QString> riga = colonne(cn, catMov, QStringLiteral("tbMovv") + tipo), prop = colonne(cn, catProd, QStringLiteral("tbOrdForn"));
        QStringList m;
        for (const QString& c : riga)
          if (!prop.contains(c)) m << QStringLiteral("NULL AS ") + db::SafeColumn(c);
        m.sort();
        mancanti = m.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ") + m.join(QStringLiteral(", "));
      }
      proposte->OpenParams(QStringLiteral("SELECT *%4 FROM %1 WHERE %2 ORDER BY %3").arg(tbOrdForn, dove, ordine, mancanti.trimmed().isEmpty() ? QString() : mancanti), par, cn);
      // Nothing is left open in this group, for instance because another run has already ordered
      // it: no document is made and the loop goes on.
      if (proposte->RecordCount() == 0) continue;
      proposte->MoveFirst();
      const QVariant perfcorr = proposte->Value(QStringLiteral("PERFCORR"));
      // The first proposal speaks for the group. In the default order it has the earliest delivery
      // date, since Nulls go last; by SQZ it is simply the first one written.
      const QVariant consegna = proposte->Value(QStringLiteral("DATACONS"));
      // the number, under the table's numbering lock this transaction holds
      QString table = QStringLiteral("tbMov") + tipo;
      QString key = in.inizio > 0 ? QStringLiteral("NUMERO_DOC*%1").arg(in.inizio) : QStringLiteral("NUMERO_DOC");
      QString serie = QStringLiteral("NUMEROBIS");
      bool collpes = false;
      QVariant data = in.data;
      int gap = 0, seriesMode = 0;
      db::ConnectionInfo numerazione;
      numerazione.catalog = catMov;
      const long prossimo = NumeroSeguente(ditta, numerazione, table, key, serie, collpes, data, gap, seriesMode, &cn);
      // NumeroSeguente can hand text back through `key`. If it no longer equals what was passed,
      // for example "NUMERO_DOC*3" with a start of 3, its new content is the prefix of the number.
      const QString prefisso = in.inizio > 0 && key != QStringLiteral("NUMERO_DOC*%1").arg(in.inizio) ? key : QString();
      // Looked up again for each group until found, then kept for the rest of the run, since it
      // depends on the plan and not on the supplier.
      if (!rif.trovato) rif = riferimento(cn, ditta, in.piano);
      const db::Result f = cn.execute(
          QStringLiteral("SELECT NOMINATIVO, PREZZ_LIST, ALIQCOD, ALIQIVA, PERC_IVA, PERC_IND, VALUTA, INDIRIZZO, LOCALITA, PROVINCIA, CAP, PART_IVA, "
                         "FAX, PERS_RIF, SPEDIZIONE, PORTO, RESA, GARANZIA, BANCAINC, CODICE_PAG, BOLLI, INCASSO, VARIE, FORZALIQ, VAR2, VAR22, "
                         "SCONTO, SCONTO1, FATTMAGG, FATMLT, PCPART, RITENUTA, ESTERO, GESTPART, ISO, CEE FROM %1 WHERE CODICE = $1")
              .arg(tabella(ditta, Db::Clienti, "tbFornitori")),
          {qlonglong(g.fornitore)});
      QVariantMap h;
      // Values go into a map, so a later call for the same column replaces the earlier one and the
      // INSERT never names a column twice.
      const auto metti = [&](const QString& c, const QVariant& v) {
        if (cols.contains(c.toLower())) h.insert(c, v);
      };
      metti(QStringLiteral("NUMEROBIS"), serie.isEmpty() ? QVariant() : QVariant(serie));
      metti(QStringLiteral("DATA"), in.data);
      metti(QStringLiteral("DATACONS"), consegna);
      metti(QStringLiteral("CODICE_CF"), qlonglong(g.fornitore));
      if (tipo == QLatin1String("OF")) {
        metti(QStringLiteral("CODICE_CAUS"), -1);
        metti(QStringLiteral("TIPO_CAUS"), QStringLiteral("X"));
        metti(QStringLiteral("CLFR_CAUS"), QStringLiteral("F"));
        metti(QStringLiteral("DESC_CAUS"), causa.value(0, 0));
      } else {
        metti(QStringLiteral("CODICE_CAUS"), -11);
        metti(QStringLiteral("TIPO_CAUS"), QStringLiteral("P"));
        metti(QStringLiteral("CLFR_CAUS"), QString());
      }
      metti(QStringLiteral("NOTE"), DizionMsg(1081, ditta));
      if (rif.trovato) metti(QStringLiteral("NOTE1"), rif.email);
      metti(QStringLiteral("RICARSCON"), 1);
      metti(QStringLiteral("VALUTA"), ditta.ValutaNome);
      metti(QStringLiteral("CAMBIO"), 1);
      metti(QStringLiteral("NUMDEC"), ditta.NumDec);
      metti(QStringLiteral("COLLPES1"), ditta.CnfAutoColPes ? 1 : 0);
      metti(QStringLiteral("DEPOSITO"), in.deposito);
      metti(QStringLiteral("RUNDOC"), 0);
      if (f.rows() > 0) {
        const auto v = [&](const char* c) { return f.value(0, f.column(QLatin1String(c))); };
        metti(QStringLiteral("NOMIN_CF"), v("NOMINATIVO"));
        for (const char* c : {"PREZZ_LIST", "ALIQCOD", "ALIQIVA", "PERC_IVA", "PERC_IND", "FAX", "PERS_RIF", "SPEDIZIONE", "PORTO", "RESA",
                              "GARANZIA", "BANCAINC", "CODICE_PAG", "BOLLI", "INCASSO", "VARIE", "FORZALIQ", "SCONTO", "SCONTO1", "FATTMAGG",
                              "FATMLT", "PCPART", "RITENUTA", "ESTERO", "GESTPART"})
          metti(QString::fromLatin1(c), v(c));
        // Replaces the company's currency set above, and only when the supplier has one of its
        // own.
        if (!vuotoV(v("VALUTA"))) metti(QStringLiteral("VALUTA"), v("VALUTA"));
        // The header's column comes first in each pair, the supplier's second.
        const std::pair<const char*, const char*> ind[] = {{"INDIRIZ_CF", "INDIRIZZO"}, {"LOCALIT_CF", "LOCALITA"}, {"PROVINC_CF", "PROVINCIA"},
                                                           {"CAP_CF", "CAP"}, {"PARTIVA_CF", "PART_IVA"}};
        for (const auto& [a, b] : ind) metti(QString::fromLatin1(a), v(b));
        if (!v("CODICE_PAG").isNull()) {
          const db::Result p = cn.execute(QStringLiteral("SELECT TIPO FROM %1 WHERE CODICE_PAG = $1").arg(tabella(ditta, Db::Varie, "tbPagam")),
                                          {v("CODICE_PAG")});
          if (p.rows() > 0) metti(QStringLiteral("TIPO"), p.value(0, 0));
        }
        if (!v("VAR2").isNull()) metti(QStringLiteral("ABI"), v("VAR2").toString().left(5));
        if (!v("VAR22").isNull()) metti(QStringLiteral("CAB"), v("VAR22").toString().left(5));
        bool cee = false;
        // With a Null ISO code or "IT" the flag stays 0 whatever the supplier's CEE says; with
        // "DE" and CEE 1 it becomes 1.
        if (!v("ISO").isNull() && v("ISO").toString().trimmed().toUpper() != QLatin1String("IT")) cee = v("CEE").toInt() != 0;
        metti(QStringLiteral("CEE"), cee ? 1 : 0);
        metti(QStringLiteral("CODCAUSINT"), cee ? 1 : 0);
      }
      QStringList nomi, segni;
      QVariantList valori;
      for (auto i = h.constBegin(); i != h.constEnd(); ++i) {
        nomi << db::SafeColumn(i.key());
        valori << i.value();
        // The value is appended first, so the size of the list is the number of its placeholder
        // and names, values and placeholders stay in step.
        segni << QStringLiteral("$%1").arg(valori.size());
      }
      const int numeroDoc =
          cn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(testate, nomi.join(", "), segni.join(", ")), valori)
              .value(0, 0)
              .toInt();
      // the shown number: the table's own count, or the key; then the format and the zone's prefix
      QString numero = in.numera ? prefisso + QString::number(prossimo) : QString::number(numeroDoc);
      // The format works on the number with its prefix. When a start position is used, the zone's
      // prefix then replaces the characters before it: with start 3, "AB42" and zone prefix "Z"
      // the result is "Z42".
      numero = formatoNumero(in.formato, numero.trimmed());
      if (rif.trovato && in.numera && !rif.prefisso.isEmpty())
        numero = rif.prefisso + (in.inizio > 0 ? numero.mid(in.inizio - 1) : numero);
      numero = numero.trimmed();
      if (numero.size() > 15) {
        // a number too long is refused, never cut: the order goes back whole
        out.rifiuta(9656, DizionMsg(9656, ditta).arg(numero));
        return 1;
      }
      // The shown number is written in a second step because it may be NUMERO_DOC itself, which is
      // known only after the INSERT.
      cn.execute(QStringLiteral("UPDATE %1 SET NUMERO = $1 WHERE NUMERO_DOC = $2").arg(testate), {numero, numeroDoc});

      passo(QStringLiteral("Create list (") + forn + QStringLiteral(") ..."));
      auto testa = std::make_shared<db::Recordset>();
      // The header is read back after the update, so that the stock engine works on the stored row
      // with its final number.
      testa->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(testate), {numeroDoc}, cn);
      testa->MoveFirst();
      db::Recordset righe, tracc;
      righe.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tabella(ditta, Db::Moviment, ("tbMovv" + tipo).toLatin1().constData())),
                       {numeroDoc}, cn);
      // WHERE false opens the trace table with its columns and no rows.
      tracc.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE false").arg(tabella(ditta, Db::Moviment, ("tbTraccOrd" + tipo).toLatin1().constData())), {},
                       cn);
      IngressoMovInvv run;
      run.modo = 2;
      run.sorgente.chiamante = QStringLiteral("Emissione Ordini Fornitore");
      run.sorgente.testa = testa;
      run.sorgente.righe = proposte;
      run.tabellaRighe = QStringLiteral("tbMovv") + tipo;
      run.tracciabilita = &tracc;
      run.coefficiente = 1;
      run.corrispondenza = perfcorr.toInt();
      run.codice = QStringLiteral("7");
      run.righeNota = in.note;
      EsitoMovInvv mi;
      // A failure leaves the loop before the commit, after the engine's error and warnings have
      // been copied to the caller's result.
      if (MovInvv(cn, ditta, run, *testa, righe, mi) != 0) {
        if (mi.errore.presente()) out.errore = mi.errore;
        out.aggiungiAvvisi(mi);
        return 1;
      }
      cn.execute(QStringLiteral("UPDATE %1 SET RUNDOC = 0 WHERE NUMERO_DOC = $1").arg(testate), {numeroDoc});
      // the plan remembers what its first order issued: 1 orders, 2 requests for quotation
      cn.execute(QStringLiteral("UPDATE %1 SET OFLANCCAR = $1 WHERE CODICE = $2 AND COALESCE(OFLANCCAR, 0) = 0").arg(tabella(ditta, Db::Produz, "tbPianoP")),
                 {tipo == QLatin1String("RC") ? 2 : 1, in.piano});
      tx.commit();
      // Added only after the commit, so out.ordini never names a document that was not kept.
      out.ordini.append(OrdineOF2{g.fornitore, g.sez, numeroDoc, numero, mi.righe});
    }
    out.fornitoreFallito = 0;
    passo(QStringLiteral("End operations ..."));
    return 0;
  });
  if (r == 0) return -1;
  // what was made before the failure stays: the words name it and the supplier whose order failed
  if (out.fornitoreFallito != 0) {
    // The message lists the numbers of the orders already made, or "-" when the first group
    // failed.
    QStringList fatti;
    for (const OrdineOF2& o : out.ordini) fatti << o.numero;
    const QString fermo = DizionMsg(9657, ditta).arg(out.fornitoreFallito).arg(fatti.isEmpty() ? QStringLiteral("-") : fatti.join(QStringLiteral(", ")));
    out.avvisa(9657, fermo);
  }
  return 0;
}

// The refusal comes first, then the warnings in their order, one a line; empty texts are left out
// so that they make no blank lines.
QString EsitoPianiffOF2::testo() const {
  QStringList t;
  if (!testoRifiuto.isEmpty()) t << testoRifiuto;
  for (const QString& a : avvisi)
    if (!a.isEmpty()) t << a;
  return t.join(QLatin1Char('\n'));
}
