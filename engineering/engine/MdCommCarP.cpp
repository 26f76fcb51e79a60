/*
 * Turns the bill heads staged in the transfer catalogue into job orders, production loads or both,
 * for one customer. Heads, customer, company bills and lines are read first; then each head is
 * checked, and the ones that pass go on to a single transaction. A question without an answer ends
 * the run before anything is written, and the caller runs it again with the reply among its
 * answers. Document heads are written as they come, while their lines gather in Righe and go in
 * together just before the commit.
 */
#include "engineering/engine/MdCommCarP.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "core/engine/MdChiavi.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "documents/engine/MdTotMov.h"
#include "parties/engine/MdStdDocCF.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace impdist {

namespace {

QString nome(const ContestoDitta& ditta, Db db, const QString& table) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(db)) + QLatin1Char('.') + table);
}
// The SQL side compares codes as citext, without regard to case, but a QHash compares exactly.
// Codes go through here both when stored and when looked up, or " ab1" would miss "AB1".
QString chiave(const QString& c) { return c.trimmed().toUpper(); }

// Halves round away from zero: 1.25 with one decimal becomes 12.5, then 13, then 1.3. The number
// of decimals is held between 0 and 9.
double arrotonda(double v, int decimali) {
  const double f = std::pow(10.0, qBound(0, decimali, 9));
  return std::round(v * f) / f;
}

// The rows a line recordset hands to its sink, written at the end one statement per
// table and set of columns.
struct Righe {
  // The key is the table and its column list, so rows in one group can share one INSERT; a row
  // that sets other columns falls into another group.
  QHash<QString, QVector<db::Recordset::Change>> perTabella;
  // Takes added rows only. For any other change it answers false and keeps nothing.
  bool aggiungi(db::Recordset::Change& c) {
    if (!c.added) return false;
    perTabella[c.table + QLatin1Char('|') + c.columns.join(QLatin1Char(','))].append(c);
    return true;
  }
  void scrivi(db::Connection& cn) {
    for (auto it = perTabella.cbegin(); it != perTabella.cend(); ++it) {
      const QVector<db::Recordset::Change>& v = it.value();
      QJsonArray rows;
      for (const db::Recordset::Change& c : v) {
        QJsonObject o;
        // json_populate_recordset matches keys to column names exactly, and PostgreSQL folds
        // unquoted names to lower case; a key in capitals would leave its column NULL.
        for (int i = 0; i < c.columns.size(); ++i) o[c.columns[i].toLower()] = QJsonValue::fromVariant(c.values[i]);
        rows.append(o);
      }
      QStringList cols;
      // The first row can speak for the whole group because the column list is part of the key.
      // Columns not named here get their defaults from the table.
      for (const QString& c : v.first().columns) cols << db::SafeColumn(c);
      const QString table = db::SafeName(v.first().table);
      cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, CAST($1 AS json))")
                     .arg(table, cols.join(QStringLiteral(", "))),
                 {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    }
    perTabella.clear();
  }
};

struct Testa {
  qlonglong numero = 0;  // staged NUMERO
  QString codice, descrizion;
  // Carried unchanged from the staged head to its load row.
  QVariant var, var1;
  int livello = 0;
  double qtaprod = 0;
  // Counted from 1, as SetAbsolutePosition expects; -1 until the checks have found the company
  // head.
  int riga = -1;          // its row in the company heads' recordset
  qlonglong articolo = 0; // the company head's NUMERO
};

}  // namespace

// The inner function gives 0 after the commit and -1 for a refusal, an open question or a No; `e`
// tells which. Each -1 is returned before the transaction opens, so it leaves no rows behind.
int EsegueCommCarP(const std::shared_ptr<db::Connection>& comm, const ContestoDitta& ditta, const RichiestaCommCarP& r,
                   EsitoCommCarP& e) {
  // Cleared first, so that nothing from an earlier run, such as a question since answered, is
  // taken for a result of this one.
  e = EsitoCommCarP{};
  Sezione sect(QStringLiteral("Sect. EsegueCommCarP()"), e.errore);
  return sect.run([&] {
    db::Connection& cn = *comm;
    const Opzioni& o = r.o;
    // The staged heads, level by level, and the customer with his payment terms.
    const db::Result h = cn.execute(QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION, VAR, VAR1, LIVELDIST, QTAPROD FROM %1 "
                                                   "ORDER BY LIVELDIST, SQZ")
                                        .arg(nome(ditta, Db::DocTransf, QStringLiteral("tbDist"))));
    QVector<Testa> teste;
    for (int i = 0; i < h.rows(); ++i) {
      Testa t;
      t.numero = h.value(i, 0).toLongLong();
      t.codice = h.text(i, 1).trimmed();
      t.descrizion = h.text(i, 2);
      t.var = h.value(i, 3);
      t.var1 = h.value(i, 4);
      t.livello = h.value(i, 5).toInt();
      t.qtaprod = h.value(i, 6).toDouble();
      // The limit is inclusive: with o.livello 1, levels 0 and 1 stay and level 2 is dropped. The
      // ORDER BY on level matters later, since heads join a document only when they follow one of
      // the same level.
      if (t.livello > o.livello) continue;
      teste.append(t);
    }
    if (teste.isEmpty()) {
      e.rifiuto = 145;
      return -1;
    }
    auto cliente = std::make_shared<db::Recordset>();
    // INCASSO_RATE is the charge times the number of instalments when TP is '1', otherwise 0:
    // three instalments at 2.50 give 7.50. The LEFT JOIN keeps a customer without payment terms,
    // with PAGAMENTO false.
    cliente->OpenParams(QStringLiteral("SELECT c.*, CASE WHEN p.TP = '1' THEN p.NUMERO_RATE ELSE 0 END * c.INCASSO AS INCASSO_RATE, "
                                       "p.TIPO AS TIPO_PAG, p.CODICE_PAG IS NOT NULL AS PAGAMENTO FROM %1 c LEFT JOIN %2 p "
                                       "ON p.CODICE_PAG = c.CODICE_PAG WHERE c.CODICE = $1")
                            .arg(nome(ditta, Db::Clienti, QStringLiteral("tbClienti")), nome(ditta, Db::Varie, QStringLiteral("tbPagam"))),
                        {r.cliente}, comm);
    // Customer 0 is refused even if a row with that code exists.
    if (r.cliente == 0 || cliente->RecordCount() == 0) {
      e.rifiuto = 89;
      return -1;
    }

    // The company's bills of the staged heads, their lines and the staged lines, one read each.
    QStringList codici;
    QVector<qlonglong> numeri;
    for (const Testa& t : teste) {
      codici << t.codice;
      numeri << t.numero;
    }
    auto aziendali = std::make_shared<db::Recordset>();
    aziendali->OpenParams(QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION, UNITA_MIS1, VAR, VAR1, CODDS, CODDSSP, CODDSVR FROM %1 "
                                         "WHERE NUMERO <> 0 AND CODICE = ANY(CAST($1 AS citext[]))")
                              .arg(nome(ditta, Db::Articoli, QStringLiteral("tbDist"))),
                          {db::ArrayText(codici)}, comm);
    // Code to row position in `aziendali`, so that a head is found without another query. If a
    // code occurs twice, the row read last counts.
    QHash<QString, int> rigaAziendale;
    QVector<qlonglong> numeriAziendali;
    for (int i = 1; i <= aziendali->RecordCount(); ++i) {
      aziendali->SetAbsolutePosition(i);
      rigaAziendale.insert(chiave(aziendali->Value(QStringLiteral("CODICE")).toString()), i);
      numeriAziendali << aziendali->Value(QStringLiteral("NUMERO")).toLongLong();
    }
    auto staged = std::make_shared<db::Recordset>();
    staged->OpenParams(QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, VAR, VAR1, CODDS, CODDSSP, CODDSVR FROM %1 "
                                      "WHERE NUMERO = ANY(CAST($1 AS integer[])) ORDER BY NUMERO, SQZ")
                           .arg(nome(ditta, Db::DocTransf, QStringLiteral("tbDistt"))),
                       {db::ArrayText(numeri)}, comm);
    // Positions of the staged lines under each staged head, in SQZ order; the components are later
    // written in this order.
    QHash<qlonglong, QVector<int>> righeDi;
    for (int i = 1; i <= staged->RecordCount(); ++i) {
      staged->SetAbsolutePosition(i);
      righeDi[staged->Value(QStringLiteral("NUMERO")).toLongLong()].append(i);
    }
    const db::Result comp = cn.execute(QStringLiteral("SELECT NUMERO, CODICE, NUMERO1 FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[]))")
                                           .arg(nome(ditta, Db::Articoli, QStringLiteral("tbDistt"))),
                                       {db::ArrayText(numeriAziendali)});
    QHash<QString, qlonglong> componente;  // "head number|code" -> NUMERO1
    for (int i = 0; i < comp.rows(); ++i)
      componente.insert(comp.text(i, 0) + QLatin1Char('|') + chiave(comp.text(i, 1)), comp.value(i, 2).toLongLong());

    // The checks, every question before anything is written.
    QVector<Testa> daFare;
    LetturaRisposte risposte(r.risposte);
    // A question met: answered Yes goes on past it, No gives the run up; not answered yet, asked.
    const auto chiedi = [&](int domanda, const QString& testo) -> std::optional<bool> {
      // Three outcomes: Yes lets the caller of this lambda carry on, No marks the run as given up,
      // and no value stores the question for the user. The last two both end in -1, told apart by
      // e.rinuncia and e.domanda.
      const std::optional<bool> si = risposte.prossima(domanda);
      if (si && !*si) e.rinuncia = true;
      if (!si) {
        e.domanda = domanda;
        e.testoDomanda = testo + QStringLiteral("\n\n") + DizionMsg(633, ditta);
      }
      return si;
    };
    // Taken by copy because the checks fill in `riga` and `articolo` before the head moves to
    // `daFare`.
    for (Testa t : teste) {
      const auto a = rigaAziendale.constFind(chiave(t.codice));
      if (a == rigaAziendale.constEnd()) {
        const std::optional<bool> lascia = chiedi(463, DizionMsg(463, ditta) + QStringLiteral(" [") + t.codice + QLatin1Char(']'));
        // Yes leaves this head out and goes on to the next.
        if (lascia && *lascia) continue;
        e.codice = t.codice;
        return -1;
      }
      t.riga = *a;
      aziendali->SetAbsolutePosition(t.riga);
      t.articolo = aziendali->Value(QStringLiteral("NUMERO")).toLongLong();
      // Components matter to job orders alone; a load holds just the heads, so a run for loads
      // only asks nothing about them.
      if (o.gencomm) {
        const QVector<int> righe = righeDi.value(t.numero);
        // Without staged lines there is no job order to build, and the head is dropped without a
        // question. When loads are requested in the same run, it gets no load either.
        if (righe.isEmpty()) continue;
        for (int li : righe) {
          staged->SetAbsolutePosition(li);
          const QString c = staged->Value(QStringLiteral("CODICE")).toString().trimmed();
          // The key joins the company head's number and the component code, for instance "15|AB1".
          // The staged NUMERO would not do here, as `componente` was filled from the company's
          // bills.
          if (!componente.contains(QString::number(t.articolo) + QLatin1Char('|') + chiave(c))) {
            const std::optional<bool> lascia = chiedi(253, DizionMsg(253, ditta) + QStringLiteral("  [") + t.codice + QStringLiteral(" / ") + c +
                                                               QLatin1Char(']'));
            // Yes skips just this component and the head stays; the writing loop repeats the
            // lookup and passes over the same line.
            if (lascia && *lascia) continue;
            e.codice = t.codice;
            e.componente = c;
            return -1;
          }
        }
      }
      // A quantity of zero or less stops the whole run, not just this head.
      if (t.qtaprod <= 0) {
        e.rifiuta(9355, DizionMsg(9355, ditta).arg(t.codice));
        e.codice = t.codice;
        return -1;
      }
      daFare.append(t);
    }

    // The writing: one transaction for every job order and load.
    const QString anno = ditta.AnnoSfx;
    // The tables are per year: with AnnoSfx "24" the heads go to tbCom24 and the lines to
    // tbComm24.
    QString tabTesta = QStringLiteral("tbCom") + anno;
    const QString tabRighe = QStringLiteral("tbComm") + anno;
    db::Transaction tx(cn);
    auto testa = std::make_shared<db::Recordset>();
    auto righe = std::make_shared<db::Recordset>();
    auto carico = std::make_shared<db::Recordset>();
    auto caricoRighe = std::make_shared<db::Recordset>();
    Righe scritte;
    if (o.gencomm) {
      // An empty result that still brings the columns, which AddNew and SetValue need.
      testa->Open(QStringLiteral("SELECT * FROM %1 WHERE FALSE").arg(db::SafeName(tabTesta)), comm);
      righe->Open(QStringLiteral("SELECT * FROM %1 WHERE FALSE").arg(db::SafeName(tabRighe)), comm);
      // Only the line recordsets get a sink. The head recordsets have none, so a head's Update
      // does not wait for scrivi.
      righe->SetWriteSink([&](db::Recordset::Change& c) { return scritte.aggiungi(c); });
    }
    if (o.gencarp) {
      carico->Open(QStringLiteral("SELECT * FROM %1 WHERE FALSE").arg(nome(ditta, Db::Articoli, QStringLiteral("tbCarP"))), comm);
      caricoRighe->Open(QStringLiteral("SELECT * FROM %1 WHERE FALSE").arg(nome(ditta, Db::Articoli, QStringLiteral("tbCarPP"))), comm);
      caricoRighe->SetWriteSink([&](db::Recordset::Change& c) { return scritte.aggiungi(c); });
    }
    // The lines' keys taken first, in one read: rows written together keep their order.
    QVector<qlonglong> sqzRighe;
    int prossima = 0;
    if (o.gencomm) {
      int n = 0;
      // An upper bound per head: one possible separator, one assembly and every staged line, so
      // five lines reserve 7 keys. Separators not needed and components left out leave keys
      // unused, but sqzRighe.at() cannot run past the end.
      for (const Testa& t : daFare) n += 2 + int(righeDi.value(t.numero).size());
      sqzRighe = ChiaviAvanti(cn, db::CheckedCatalog(cn.DefaultDatabase()) + QLatin1Char('.') + tabRighe, QStringLiteral("SQZ"), n);
    }
    // To be called once for every job order line before its Update, in writing order, because it
    // hands out the next reserved key.
    auto chiaveRiga = [&] { righe->SetValue(QStringLiteral("SQZ"), sqzRighe.at(prossima++)); };
    int precedente = 0;
    bool primo = true;
    qlonglong caricoAperto = 0;
    for (const Testa& t : daFare) {
      // With genuliv, heads of one level share a document, except at level 0, where each opens its
      // own. Levels 0, 0, 1, 1, 2 give four documents, the fourth head joining the third; without
      // genuliv they give five.
      const bool nuovo = primo || t.livello != precedente || precedente == 0 || !o.genuliv;
      primo = false;
      precedente = t.livello;
      e.note << Nota{QStringLiteral("\n"), 1099, QStringLiteral(": ") + t.codice};
      if (o.gencomm) {
        if (nuovo) {
          QString key = QStringLiteral("NUMERO_DOC"), series = QStringLiteral("NUMEROBIS");
          bool collpes = false;
          QVariant date;
          int gap = 0, seriesMode = -1;
          // The user's document number, looked up on the connection that holds the transaction. It
          // is separate from numeroDoc below, the row's key, which is what RIFCOMM and e.commesse
          // carry.
          const long numero = NumeroSeguente(ditta, cn.ConnectionString(), tabTesta, key, series, collpes, date, gap, seriesMode, &cn);
          const QString bis = ditta.CnfNumeroBis.trimmed();
          const qlonglong numeroDoc =
              ChiaviAvanti(cn, db::CheckedCatalog(cn.DefaultDatabase()) + QLatin1Char('.') + tabTesta, QStringLiteral("NUMERO_DOC"), 1).value(0);
          testa->AddNew();
          testa->SetValue(QStringLiteral("NUMERO_DOC"), numeroDoc);
          Errore err;
          // Called before the fields below are set, so where both write the same field, the values
          // below are the ones that stay. A failure is thrown and the commit is never reached.
          if (ElabDatiAnagr(QStringLiteral("3000"), QString(), *testa, *cliente, QString(), ditta, err) != 0) throw err.errore;
          testa->SetValue(QStringLiteral("NUMERO"), qlonglong(numero));
          testa->SetValue(QStringLiteral("NUMEROBIS"), bis);
          testa->SetValue(QStringLiteral("DATA"), ditta.DataLav);
          testa->SetValue(QStringLiteral("DATACONS"), ditta.DataLav);
          testa->SetValue(QStringLiteral("EVASO"), r.evaso);
          testa->SetValue(QStringLiteral("TIPO_CAUS"), QStringLiteral("P"));
          testa->SetValue(QStringLiteral("CLFR_CAUS"), QString());
          testa->SetValue(QStringLiteral("COLLPES1"), ditta.CnfAutoColPes ? 1 : 0);
          testa->SetValue(QStringLiteral("DESCRIZIONE"), QStringLiteral("....."));
          testa->SetValue(QStringLiteral("CAMBIO"), 1.0);
          testa->SetValue(QStringLiteral("NUMDEC"), ditta.NumDec);
          testa->SetValue(QStringLiteral("OPERATORE"), ditta.NomUtente.trimmed());
          testa->SetValue(QStringLiteral("RIFCOMM"), numeroDoc);
          testa->SetValue(QStringLiteral("RIFCOMMBIS"), bis);
          // An order that may gather several heads of a level has no single product, so the two
          // fields are left alone there. Level 0 heads never share an order and can name theirs.
          if (!o.genuliv || t.livello == 0) {
            testa->SetValue(QStringLiteral("CODPROD"), t.codice);
            testa->SetValue(QStringLiteral("DESPROD"), t.descrizion);
          }
          const db::Recordset& c = *cliente;
          // These columns have different names on the two sides, hence pairs; the list after them
          // holds those with the same name in both tables.
          const std::pair<const char*, const char*> campi[] = {
              {"NOMIN_CF", "NOMINATIVO"}, {"INDIRIZ_CF", "INDIRIZZO"}, {"LOCALIT_CF", "LOCALITA"}, {"PROVINC_CF", "PROVINCIA"},
              {"CAP_CF", "CAP"},          {"PARTIVA_CF", "PART_IVA"}};
          for (const auto& [to, from] : campi)
            if (c.HasField(QLatin1String(from))) testa->SetValue(QLatin1String(to), c.Value(QLatin1String(from)));
          for (const char* f : {"CODICE_AG", "CODICE_AG1", "SCONTO", "SCONTO1", "FATTMAGG", "VAR1", "ALIQCOD", "ALIQIVA", "PERC_IVA",
                                "PERC_IND", "VALUTA", "CODICE_PAG", "BOLLI", "VARIE", "NAZIONE", "ZONA"})
            if (c.HasField(QLatin1String(f)) && testa->HasField(QLatin1String(f))) testa->SetValue(QLatin1String(f), c.Value(QLatin1String(f)));
          if (c.Value(QStringLiteral("PAGAMENTO")).toBool()) testa->SetValue(QStringLiteral("TIPO"), c.Value(QStringLiteral("TIPO_PAG")));
          // Null is told apart from zero: a customer with no charge recorded leaves the field as
          // it was, while a zero charge is written.
          if (!c.Value(QStringLiteral("INCASSO")).isNull()) testa->SetValue(QStringLiteral("INCASSO"), c.Value(QStringLiteral("INCASSO_RATE")));
          testa->SetValue(QStringLiteral("CODCAUSINT"), 0);
          // The CEE value is taken only along with a filled ISO code; a blank one counts as
          // missing and gives 0.
          const bool iso = !c.Value(QStringLiteral("ISO")).isNull() && !c.Value(QStringLiteral("ISO")).toString().trimmed().isEmpty();
          testa->SetValue(QStringLiteral("CEE"), iso ? c.Value(QStringLiteral("CEE")) : QVariant(0));
          testa->Update();
          e.commesse << numeroDoc;
        }
        // The lines: a separator when the head joins the open job order, the assembly,
        // its components.
        Errore err;
        // Also keeps the heads apart inside a shared order: the first head gets no separator,
        // later ones do.
        if (!nuovo) {
          righe->AddNew();
          if (CalcTotMovRR0(ditta, 2300, QStringLiteral("V"), *testa, *righe, nullptr, 0, 0, err) != 0) throw err.errore;
          righe->SetValue(QStringLiteral("ESCL"), 1);
          chiaveRiga();
          righe->Update();
        }
        // CalcTotMovRR0 is handed the recordset itself, so it must stand on this head's row before
        // the call; the checks left it on another one.
        aziendali->SetAbsolutePosition(t.riga);
        righe->AddNew();
        if (CalcTotMovRR0(ditta, 2300, QStringLiteral("A"), *testa, *righe, aziendali.get(), long(t.articolo),
                          arrotonda(t.qtaprod, ditta.CnfNumDecQ), err) != 0)
          throw err.errore;
        // The assembly and its components carry the same CODICE1, which ties them together within
        // an order of several heads.
        righe->SetValue(QStringLiteral("CODICE1"), t.codice);
        righe->SetValue(QStringLiteral("ESCL"), 1);
        chiaveRiga();
        righe->Update();
        for (int li : righeDi.value(t.numero)) {
          staged->SetAbsolutePosition(li);
          const QString c = staged->Value(QStringLiteral("CODICE")).toString().trimmed();
          const auto n = componente.constFind(QString::number(t.articolo) + QLatin1Char('|') + chiave(c));
          if (n == componente.constEnd()) continue;  // answered: left out
          righe->AddNew();
          // The product is rounded once, from the unrounded head quantity: 2.5 pieces at 0.25 make
          // 0.625, stored as 0.63 with two decimals.
          const double q = arrotonda(t.qtaprod * staged->Value(QStringLiteral("QUANTITA")).toDouble(), ditta.CnfNumDecQ);
          // The quantity and texts come with the staged line, but the number passed is NUMERO1
          // from the company's bill, found above.
          if (CalcTotMovRR0(ditta, 2300, QStringLiteral("A"), *testa, *righe, staged.get(), long(*n), q, err) != 0) throw err.errore;
          righe->SetValue(QStringLiteral("CODICE1"), t.codice);
          if (o.genstev) righe->SetValue(QStringLiteral("RUN"), 1);
          chiaveRiga();
          righe->Update();
        }
      }
      if (o.gencarp) {
        // Loads follow the same `nuovo` as job orders, so both group the heads alike. caricoAperto
        // lives outside the loop so that a joining head still knows its load.
        if (nuovo) {
          // The key is drawn from the Articoli catalogue, where tbCarP lives, not from the
          // connection's default database as for the job orders.
          caricoAperto =
              ChiaviAvanti(cn, db::CheckedCatalog(ditta.nomeCatalogo(Db::Articoli)) + QStringLiteral(".tbCarP"), QStringLiteral("CODICE"), 1).value(0);
          carico->AddNew();
          carico->SetValue(QStringLiteral("CODICE"), caricoAperto);
          for (const char* d : {"DATACAR", "DATA1", "DATA2", "DATA3"}) carico->SetValue(QLatin1String(d), ditta.DataLav);
          carico->SetValue(QStringLiteral("EVASO"), r.evaso);
          carico->SetValue(QStringLiteral("DISIMPEGN"), 0);
          carico->SetValue(QStringLiteral("MOVIMPPRD"), 0);
          carico->SetValue(QStringLiteral("NOTE"), r.notaCarico);
          carico->Update();
          e.carichi << caricoAperto;
        }
        caricoRighe->AddNew();
        caricoRighe->SetValue(QStringLiteral("CODICE"), caricoAperto);
        // The company head's number, not the staged one, though the description and variants
        // beside it are those of the staged head.
        caricoRighe->SetValue(QStringLiteral("NUMERO"), t.articolo);
        caricoRighe->SetValue(QStringLiteral("CODICED"), t.codice);
        caricoRighe->SetValue(QStringLiteral("DESCRIZION"), t.descrizion);
        caricoRighe->SetValue(QStringLiteral("QUANTITA"), arrotonda(t.qtaprod, ditta.CnfNumDecQ));
        caricoRighe->SetValue(QStringLiteral("VAR"), t.var);
        caricoRighe->SetValue(QStringLiteral("VAR1"), t.var1);
        caricoRighe->Update();
      }
      // Counts heads handled, not documents: four heads in one shared order count 4.
      ++e.conteggio;
    }
    // Must stay inside the transaction and after the loop, when the document heads are already
    // written. If every head was left out, nothing has been gathered and the run still ends with
    // 0.
    scritte.scrivi(cn);
    tx.commit();
    return 0;
  });
}

}  // namespace impdist
