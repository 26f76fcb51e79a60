#include "warehouse/engine/MdDDT.h"

#include <cmath>

#include <QHash>
#include <QMap>
#include <optional>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdTotMov.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"

using namespace morvo;

namespace {

// The kinds the helpers work on (core/engine/TipiDocumento.h).
constexpr int kCarico = 8;           // goods-received notes
constexpr int kBolla = 12;           // delivery notes
constexpr int kCommessa = 3000;      // job orders

double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
bool vero(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }
QString aDestra(const QVariant& v) {
  QString s = v.toString();
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1).isSpace()) --n;
  return s.left(n);
}

// Bad input: its message, and nothing written.
struct Rifiuto {
  int numero;
  QString testo;
};

// The header and rows tables of a kind in the company's catalog, checked: the plain
// names (record locks take them so) and the qualified ones.
struct Tabelle {
  QString catalogo, testa, righe, testaQ, righeQ;
};
Tabelle TabelleDi(const ContestoDitta& ditta, int kind, const QString& anno, const QString& libro) {
  const TipoDocumento* t = TipoDocumentoDi(kind);
  Tabelle x;
  x.catalogo = Catalogo::DiNome(t->catalogo, ditta.PathDitta, ditta.PathAltro).nome();
  x.testa = TabellaTesta(*t, anno, libro);
  x.righe = TabellaRighe(*t, anno, libro);
  x.testaQ = db::SafeName(x.catalogo + QLatin1Char('.') + x.testa);
  x.righeQ = db::SafeName(x.catalogo + QLatin1Char('.') + x.righe);
  return x;
}

// Numbers as an array parameter (the shortest text that reads back the same double).
QString doppi(const QVector<double>& v) {
  QStringList l;
  l.reserve(v.size());
  for (double d : v) l.append(QString::fromLatin1(QByteArray::number(d, 'g', QLocale::FloatingPointShortest)));
  return db::ArrayText(l);
}

// A value of a target row in COPY's text form: Null (and a number that is not finite)
// as Null, a date as its ISO text, a number by the shortest digits that read back as it.
void copiaValore(QByteArray& o, const QVariant& x) {
  if (x.isNull() || !x.isValid()) {
    o += "\\N";
    return;
  }
  switch (x.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      if (!std::isfinite(x.toDouble())) {
        o += "\\N";
        return;
      }
      break;
    case QMetaType::QDateTime: o += x.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); return;
    case QMetaType::QDate: o += x.toDate().toString(Qt::ISODate).toLatin1(); return;
    default: break;
  }
  db::Connection::CopyField(o, x);
}

// The sale list of the target header: its PREZZ_LIST as a number, the first list
// when it has none; a list the articles have no columns for is refused.
ColonneListino ColonneDellaTesta(const ContestoDitta& ditta, const QVariant& prezzList) {
  const QString t = prezzList.toString().trimmed();
  bool ok = true;
  const int l = t.isEmpty() ? 1 : t.toInt(&ok);
  ColonneListino c;
  if (!ok || !ColonneDDTCComm1(l, c)) throw Rifiuto{9924, DizionMsg(9924, ditta).arg(t)};
  return c;
}

// DDTCComm1: the row's base price, discounts or markup from the article's columns of
// the header's list, each taken only when the article has a value there.
void PrezzaDaListino(const ColonneListino& c, bool ricarScon, const db::Result& art, int ai, db::Recordset& riga) {
  const auto prendi = [&](const char* campo, const QString& colonna) {
    const int k = art.column(colonna);
    if (k < 0) throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("DDTCComm1"), colonna);
    const QVariant v = art.value(ai, k);
    if (!v.isNull()) riga.SetValue(QLatin1String(campo), v);
  };
  if (ricarScon) {
    for (const char* f : {"PREZZ_ACQU", "PREZZ_SCONT", "PREZZ_VEND", "PREZZ_IVATO", "PREZZ_SCRC"}) riga.SetValue(QLatin1String(f), 0.0);
    prendi("PREZZ_ACQU", c.prezzo);
    riga.SetValue(QStringLiteral("SCON_RICAR"), 0.0);
    prendi("SCON_RICAR", c.sconto);
    riga.SetValue(QStringLiteral("SCONTO1"), 0.0);
    prendi("SCONTO1", c.sconto2);
    riga.SetValue(QStringLiteral("SCONTO2"), 0.0);
    prendi("SCONTO2", c.sconto3);
  } else {
    riga.SetValue(QStringLiteral("SCON_RICAR"), 0.0);
    prendi("SCON_RICAR", c.ricarico);
  }
}

// Runs an engine's body: a refusal or a failure a service handed back ends it with
// -1, the transaction of the body rolled back.
template <class Esito, class F>
int Esegui(Esito& out, F&& corpo) {
  try {
    return corpo();
  } catch (const Rifiuto& r) {
    out.rifiuto = r.numero;
    out.avvisi = QStringList{r.testo};
  } catch (const mg::Segnalato& s) {
    out.errore = s.errore;
  }
  return -1;
}

}  // namespace

bool ColonneDDTCComm1(int l, ColonneListino& c) {
  if (l < 0 || l > 10) return false;
  c = ColonneDelListino(l == 0 ? 10 : l);
  return true;
}

int DDTCComm(db::Connection& cn, const ContestoDitta& ditta, const IngressoDDTCComm& in, EsitoDDTCComm& out) {
  out = EsitoDDTCComm{};
  Sezione sect(QStringLiteral("Sect. DDTCComm()"), out.errore);
  return sect.run([&] {
    return Esegui(out, [&] {
      if (in.modo != 100 && in.modo != 101)
        throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DDTCComm"), QStringLiteral("The target is 100 or 101."));
      const bool commessa = in.modo == 101;
      const Tabelle src = TabelleDi(ditta, kCarico, in.annoCarico, QString());
      const Tabelle dst = TabelleDi(ditta, commessa ? kCommessa : kBolla, in.anno, commessa ? QString() : in.libro);
      db::Transaction tx(cn);
      // The target header the rows go under: a workstation editing it stops the addition.
      BloccaRigheAttese(cn, dst.catalogo, dst.testa, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"),
                        {in.numeroDoc});
      const db::Result h = cn.execute(QStringLiteral("SELECT PERC_IVA, ALIQCOD, PERC_IND, DATACONS, RICARSCON, DEPOSITO, PREZZ_LIST "
                                                     "FROM %1 WHERE NUMERO_DOC = $1")
                                          .arg(dst.testaQ),
                                      {in.numeroDoc});
      if (h.rows() == 0) throw Rifiuto{8, DizionMsg(8, ditta)};
      const QVariant percIva = h.value(0, 0), aliqCod = h.value(0, 1), percInd = h.value(0, 2), dataCons = h.value(0, 3);
      const bool ricarScon = vero(h.value(0, 4));
      const mg::Magazzino m = mg::Magazzino::Di(ditta, mg::SuffissoDeposito(h.value(0, 5)));

      const db::Result r =
          cn.execute(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(src.righeQ), {in.numeroDocCarico});
      if (r.rows() == 0) throw Rifiuto{4, DizionMsg(4, ditta)};
      const int cNumero = r.column(QStringLiteral("NUMERO"));
      QVector<qlonglong> numeri;
      for (int i = 0; i < r.rows(); ++i)
        if (const qlonglong n = qlonglong(numero(r.value(i, cNumero))); n != 0) numeri.append(n);

      // The articles of the rows, and for a delivery note priced at cost the oldest
      // layer of each with free quantity: one statement each.
      db::Result art, strati;
      QHash<qlonglong, int> articolo, strato;
      if (!numeri.isEmpty()) {
        art = cn.execute(QStringLiteral("SELECT * FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[]))").arg(m.articoli),
                         {db::ArrayText(numeri)});
        const int aNumero = art.column(QStringLiteral("NUMERO"));
        for (int i = 0; i < art.rows(); ++i) articolo.insert(art.value(i, aNumero).toLongLong(), i);
        if (!commessa && !ricarScon) {
          strati = cn.execute(QStringLiteral("SELECT DISTINCT ON (NUMERO) NUMERO, PREZZ_ACQU, VALUTA, CODICE_CF, VAR, VAR1 FROM %1 "
                                             "WHERE NUMERO = ANY(CAST($1 AS integer[])) "
                                             "AND round(CAST(COALESCE(QUANTITA, 0) - COALESCE(IMPEGNATO, 0) AS numeric), $2) > 0 "
                                             "ORDER BY NUMERO, DATA ASC, SQZ")
                                  .arg(m.situaz),
                              {db::ArrayText(numeri), m.decimali});
          for (int i = 0; i < strati.rows(); ++i) strato.insert(strati.value(i, 0).toLongLong(), i);
        }
      }

      // Every target row is made and priced in memory before anything is written.
      QStringList colonne;
      for (int c = 0; c < r.columns(); ++c)
        if (r.name(c).compare(QLatin1String("sqz"), Qt::CaseInsensitive) != 0) colonne.append(r.name(c).toLower());
      std::optional<ColonneListino> listino;
      // the rows as COPY's lines, their values taken by the columns' places in the read
      QByteArray righe;
      QVector<int> posti;
      for (int i = 0; i < r.rows(); ++i) {
        const auto rs = mg::RecordDi(r, i);
        db::Recordset& riga = *rs;
        const auto metti = [&riga](const char* campo, const QVariant& v) { riga.SetValue(QLatin1String(campo), v); };
        const auto val = [&riga](const char* campo) { return riga.Value(QLatin1String(campo)); };
        metti("NUMERO_DOC", in.numeroDoc);
        metti("CODICE_IVA", percIva);
        metti("ALIQCOD", aliqCod);
        metti("PERC_IND", percInd);
        if (commessa) {
          metti("TIPO", QStringLiteral("A"));
          metti("DATACONS", dataCons);
          metti("QUANTITA2", val("QUANTITA"));
          metti("QUANTITA1", val("QUANTITA"));
        }
        const qlonglong n = qlonglong(numero(val("NUMERO")));
        if (n != 0) {
          const int ai = articolo.value(n, -1);
          if (ai < 0) {
            metti("PREZZ_ACQU", 0.0);
            metti("VALUTA", 1.0);
          } else {
            const auto daArticolo = [&](const char* campo) { return art.value(ai, art.column(QLatin1String(campo))); };
            if (commessa && !ricarScon) {
              if (numero(val("PREZZ_SCONT")) > 0) metti("PREZZ_ACQU", val("PREZZ_SCONT"));
            } else if (!ricarScon) {
              if (const int si = strato.value(n, -1); si >= 0) {
                metti("PREZZ_ACQU", strati.value(si, 1));
                metti("VALUTA", strati.value(si, 2));
                metti("CODICE_CF", strati.value(si, 3));
                metti("VAR", strati.value(si, 4));
                metti("VAR1", strati.value(si, 5));
              } else {
                metti("PREZZ_ACQU", daArticolo("PREZZ_VEN1"));
                metti("VALUTA", daArticolo("VALUTA"));
                metti("CODICE_CF", daArticolo("CODICE_CF"));
              }
            }
            sect.step(QStringLiteral("Sect. DDTCComm1()"));
            if (!listino) listino = ColonneDellaTesta(ditta, h.value(0, 6));
            PrezzaDaListino(*listino, ricarScon, art, ai, riga);
            sect.step(QStringLiteral("Sect. DDTCComm()"));
          }
        } else if (ricarScon) {
          metti("PREZZ_ACQU", 0.0);
          metti("VALUTA", 1.0);
        }
        // A row the chain prices needs its quantity: none is no quantity of 0.
        const QVariant q = val("QUANTITA");
        if (q.isNull() && numero(val("PREZZ_ACQU")) != 0)
          throw Rifiuto{9923, DizionMsg(9923, ditta).arg(i + 1).arg(aDestra(val("CODICE")))};
        Errore e;
        if (CalcTotMovRR(ditta, 0, riga, numero(q), ricarScon, e) != 0) throw mg::Segnalato{e};
        if (posti.isEmpty())
          for (const QString& c : colonne) posti.append(riga.FieldIndex(c));
        for (int k = 0; k < posti.size(); ++k) {
          if (k > 0) righe += '\t';
          copiaValore(righe, posti[k] >= 0 ? riga.Value(posti[k]) : QVariant());
        }
        righe += '\n';
      }

      // One COPY writes them all, in the note's order (their SQZ follow it).
      QStringList cols;
      for (const QString& c : colonne) cols.append(db::SafeColumn(c));
      const qlonglong scritte =
          righe.isEmpty() ? 0 : cn.CopyIn(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(dst.righeQ, cols.join(QStringLiteral(", "))), righe);
      tx.commit();
      out.righe = int(scritte);
      return 0;
    });
  });
}

int DDTMAGAZ(db::Connection& cn, const ContestoDitta& ditta, const IngressoDDTMAGAZ& in, EsitoDDTMAGAZ& out) {
  out = EsitoDDTMAGAZ{};
  Sezione sect(QStringLiteral("Sect. DDTMAGAZ()"), out.errore);
  return sect.run([&] {
    return Esegui(out, [&] {
      const Tabelle t = TabelleDi(ditta, kCarico, in.anno, QString());
      db::Transaction tx(cn);
      const db::Result h =
          cn.execute(QStringLiteral("SELECT CODICE_CF, DEPOSITO FROM %1 WHERE NUMERO_DOC = $1").arg(t.testaQ), {in.numeroDoc});
      if (h.rows() == 0) throw Rifiuto{8, DizionMsg(8, ditta)};
      const db::Result r = cn.execute(
          QStringLiteral("SELECT NUMERO, CODICE, QUANTITA, PREZZ_SCONT, VALUTA, VAR, VAR1 FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ")
              .arg(t.righeQ),
          {in.numeroDoc});
      if (r.rows() == 0) return 0;
      const mg::Magazzino m = mg::Magazzino::Di(ditta, mg::SuffissoDeposito(h.value(0, 1)));

      // The rows with a net price and an article, in the note's order.
      struct Voce {
        qlonglong numero = 0;
        double quantita = 0, prezzo = 0, valuta = 1;
        QString var, var1;
      };
      QVector<Voce> voci;
      for (int i = 0; i < r.rows(); ++i) {
        Voce v;
        v.numero = qlonglong(numero(r.value(i, 0)));
        v.prezzo = numero(r.value(i, 3));
        if (v.prezzo <= 0 || v.numero == 0) continue;
        if (r.isNull(i, 2)) throw Rifiuto{9923, DizionMsg(9923, ditta).arg(i + 1).arg(aDestra(r.value(i, 1)))};
        v.quantita = mg::Tondo(r.value(i, 2).toDouble(), m.decimali);
        v.valuta = r.isNull(i, 4) ? 1.0 : r.value(i, 4).toDouble();
        v.var = aDestra(r.value(i, 5));
        v.var1 = aDestra(r.value(i, 6));
        voci.append(v);
      }

      // Asked with the transaction gone back: the caller asks and runs it again.
      const std::optional<bool> righe = in.risposte.si(293);
      if (!righe) {
        out.domanda = 293;
        out.testoDomanda = DizionMsg(293, ditta) + QString::number(r.rows()) + QLatin1Char(')');
        return -1;
      }
      if (!*righe) return 0;
      const std::optional<bool> prezzi = in.risposte.si(531);
      if (!prezzi) {
        out.domanda = 531;
        out.testoDomanda = DizionMsg(531, ditta);
        return -1;
      }
      if (!*prezzi) return 0;

      int contate = 0;
      if (!voci.isEmpty()) {
        QVector<qlonglong> numeri;
        QVector<double> quantita;
        QStringList var, var1;
        for (const Voce& v : voci) {
          numeri.append(v.numero);
          var.append(v.var);
          var1.append(v.var1);
          quantita.append(v.quantita);
        }
        // The articles first, as the postings take them, then their layers.
        mg::BloccaArticoli(cn, m, numeri);
        // For each row the first layer of the supplier, oldest first, that covers its
        // quantity and has its variants; rows whose article is gone find none.
        const db::Result s = cn.execute(
            QStringLiteral("SELECT v.o, l.SQZ FROM unnest(CAST($1 AS integer[]), CAST($2 AS text[]), CAST($3 AS text[]), "
                           "CAST($4 AS numeric[])) WITH ORDINALITY AS v(n, var, var1, q, o) "
                           "JOIN %2 a ON a.NUMERO = v.n "
                           "CROSS JOIN LATERAL (SELECT s.SQZ FROM %1 s WHERE s.NUMERO = v.n AND s.CODICE_CF = $5 "
                           "AND round(CAST(s.QUANTITA AS numeric), $6) > 0 AND round(CAST(s.QUANTITA AS numeric), $6) >= v.q "
                           "AND (v.var = '' OR CAST(rtrim(s.VAR) AS citext) = CAST(v.var AS citext)) "
                           "AND (v.var1 = '' OR CAST(rtrim(s.VAR1) AS citext) = CAST(v.var1 AS citext)) "
                           "ORDER BY s.DATA ASC, s.SQZ LIMIT 1 FOR UPDATE OF s) l ORDER BY v.o")
                .arg(m.situaz, m.articoli),
            {db::ArrayText(numeri), db::ArrayText(var), db::ArrayText(var1), doppi(quantita), h.value(0, 0), m.decimali});
        // What each article and layer takes: the last row that names it.
        QMap<qlonglong, double> costo;
        QMap<qlonglong, QPair<double, double>> livello;
        for (int i = 0; i < s.rows(); ++i) {
          const Voce& v = voci.at(int(s.value(i, 0).toLongLong()) - 1);
          costo.insert(v.numero, v.prezzo);
          livello.insert(s.value(i, 1).toLongLong(), {v.prezzo, v.valuta});
          ++contate;
        }
        if (!livello.isEmpty()) {
          QVector<qlonglong> sqz;
          QVector<double> pl, cl;
          for (auto it = livello.cbegin(); it != livello.cend(); ++it) {
            sqz.append(it.key());
            pl.append(it.value().first);
            cl.append(it.value().second);
          }
          // A window editing one of the layers stops it all.
          BloccaRigheAttese(cn, m.catalogo, QStringLiteral("tbSituaz") + m.suffisso, {QStringLiteral("SQZ")},
                            QStringLiteral("SQZ = ANY(CAST($1 AS integer[]))"), {db::ArrayText(sqz)});
          QVector<qlonglong> na;
          QVector<double> pa;
          for (auto it = costo.cbegin(); it != costo.cend(); ++it) {
            na.append(it.key());
            pa.append(it.value());
          }
          db::Batch b(cn);
          b.add(QStringLiteral("UPDATE %1 SET PREZZ_VEN1 = v.p FROM unnest(CAST($1 AS integer[]), CAST($2 AS numeric[])) AS v(n, p) "
                               "WHERE NUMERO = v.n")
                    .arg(m.articoli),
                {db::ArrayText(na), doppi(pa)});
          b.add(QStringLiteral("UPDATE %1 SET PREZZ_ACQU = v.p, VALUTA = v.c FROM unnest(CAST($1 AS integer[]), CAST($2 AS numeric[]), "
                               "CAST($3 AS float8[])) AS v(s, p, c) WHERE SQZ = v.s")
                    .arg(m.situaz),
                {db::ArrayText(sqz), doppi(pl), doppi(cl)});
          b.run();
        }
      }
      tx.commit();
      out.aggiornate = contate;
      out.avvisi = QStringList{DizionMsg(43, ditta) + QStringLiteral(" (") + QString::number(contate) + QLatin1Char(')')};
      return 0;
    });
  });
}
