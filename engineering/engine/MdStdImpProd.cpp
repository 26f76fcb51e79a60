#include "engineering/engine/MdStdImpProd.h"

#include <QHash>
#include <utility>

#include "engineering/engine/MdCentri.h"
#include "platform/db/Connection.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
constexpr int32_t kInvalidUseOfNull = 94;
}

int ElabLavCentro(db::Connection& cn, int indice, db::Recordset& fase, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ElabLavCentro()"), errore);
  return sect.run([&] {
    if (indice < 0) return 0;
    const int n = indice + 1;
    if (n > 10) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabLavCentro"), ErrorText(ERR_INVALID_CALL));
    const QVariant now = fase.Value(QStringLiteral("NUMLAV_CC"));
    if (!now.isNull() && now.toInt() == n) return 0;
    const db::Result r =
        cn.execute(QStringLiteral("SELECT ") + ColonnaCosto(n) + QStringLiteral(" FROM tbCC WHERE CODICE = $1"), {fase.Value(QStringLiteral("CODICE_CC"))});
    QVariant cost = 0.0;
    if (r.rows() > 0) {
      if (r.isNull(0, 0))
        throw MorvoError(kInvalidUseOfNull, QStringLiteral("ElabLavCentro"), QStringLiteral("Invalid use of Null (") + ColonnaCosto(n) + QLatin1Char(')'));
      cost = r.value(0, 0).toDouble();
    }
    // A pending edit of the row is saved first; when it cannot be, nothing is written.
    if (fase.EditMode() != db::adEditNone) fase.Update();
    try {
      fase.SetValue(QStringLiteral("NUMLAV_CC"), n);
      fase.SetValue(QStringLiteral("COSTUNIT_CC"), cost);
      fase.Update();
    } catch (const MorvoError&) {
      fase.CancelUpdate();
      throw;
    }
    return 0;
  });
}

namespace {

// The phase's text, its columns read one at a time: a column that cannot be read
// stops the text where it came with the error.
template <class Leggi>
void rigaFase(QString& testo, const QString& code, Leggi leggi, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. RigaArtDist1() (") + code + QLatin1Char(')'), errore);
  testo.clear();
  sect.run([&] {
    const QVariant centre = leggi(QStringLiteral("CODICE_CC"));
    const qlonglong c = centre.isNull() ? 0 : centre.toLongLong();
    testo += (c == 0 ? QString() : QString::number(c)).rightJustified(4, QLatin1Char(' '));
    const QVariant desc = leggi(QStringLiteral("DESCRIZ_CC"));
    testo += QStringLiteral("  ") + (desc.isNull() ? QString() : desc.toString()).leftJustified(20, QLatin1Char(' '), true);
    const QVariant unit = leggi(QStringLiteral("UNITA_MIS1"));
    testo += QStringLiteral("  ") + (unit.isNull() ? QString() : unit.toString()).leftJustified(4, QLatin1Char(' '), true);
    const QVariant q = leggi(QStringLiteral("QUANT_CC"));
    QString qt;
    if (!q.isNull()) qt = QString::number(q.toDouble(), 'g', 15).replace(QLatin1Char('.'), DecimalSeparator());
    testo += QStringLiteral("  ") + qt;
    return 0;
  });
}

}  // namespace

void RigaArtDist1(QString& testo, const db::Recordset& fase, Errore& errore) {
  QString code;
  try {
    code = fase.Value(QStringLiteral("CODICE")).toString().trimmed();
  } catch (const MorvoError&) {
  }
  rigaFase(testo, code, [&](const QString& col) { return fase.Value(col); }, errore);
}

void RigaArtDist1(QString& testo, const FaseAlbero& fase, Errore& errore) {
  rigaFase(testo, fase.codice.toString().trimmed(), [&](const QString& col) {
    if (col == QLatin1String("CODICE_CC")) return fase.centro;
    if (col == QLatin1String("DESCRIZ_CC")) return fase.descrizione;
    if (col == QLatin1String("UNITA_MIS1")) return fase.unita;
    return fase.quantita;
  }, errore);
}

void RigaArtDist(QString& testo, const RigaAlbero& riga, const QString& testoAssieme, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. RigaArtDist() (") + riga.codice.toString().trimmed() + QLatin1Char(')'), errore);
  testo.clear();
  sect.run([&] {
    testo += riga.codice.toString().leftJustified(15, QLatin1Char(' '), true) + QLatin1Char(' ');
    testo += riga.descrizione.toString().leftJustified(50, QLatin1Char(' '), true) + QLatin1Char(' ');
    testo += (riga.unita.isNull() ? QString() : riga.unita.toString()).leftJustified(4, QLatin1Char(' '), true) + QLatin1Char(' ');
    if (!riga.quantita.isNull()) {
      bool ok = false;
      const double q = riga.quantita.toDouble(&ok);
      if (!ok) throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("RigaArtDist"), ErrorText(ERR_TYPE_MISMATCH));
      testo += QString::number(q, 'g', 15).replace(QLatin1Char('.'), DecimalSeparator());
    }
    if (riga.assieme) testo += QStringLiteral("  (") + testoAssieme + QLatin1Char(')');
    return 0;
  });
}

namespace {

RigaAlbero rigaDi(const db::Result& r, int i) {
  RigaAlbero x;
  x.sqz = r.value(i, 0);
  x.numero1 = r.value(i, 2);
  x.codice = r.value(i, 3);
  x.descrizione = r.value(i, 4);
  x.unita = r.value(i, 5);
  x.quantita = r.value(i, 6);
  x.assieme = !r.isNull(i, 7) && r.value(i, 7).toInt() != 0;
  x.distinta = !r.isNull(i, 8) && r.value(i, 8).toInt() != 0;
  return x;
}

const QString kColonneAlbero = QStringLiteral("d.SQZ, d.NUMERO, d.NUMERO1, d.CODICE, d.DESCRIZION, d.UNITA_MIS1, d.QUANTITA, d.ASSIEME, d.DIST");

}  // namespace

Albero DiagrDist(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const TestiAlbero& testi) {
  Albero out;
  const db::Result h = cn.execute(QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION, COALESCE(CODSCH, 0), COALESCE(ORD, 0) FROM tbDist "
                                                 "WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1"),
                                  {numero});
  if (h.rows() == 0) return out;
  out.trovata = true;
  const bool ord = h.value(0, 4).toInt() != 0;
  // One order for every level: the head's.
  QString ordine = ord ? QStringLiteral("d.ORD, d.SQZ") : (ditta.CnfOrdCD == 1 ? QStringLiteral("d.CODICE, d.SQZ") : QStringLiteral("d.SQZ"));
  out.nodi.append({kRadice, QString(), h.text(0, 1).trimmed() + QLatin1Char(' ') + h.text(0, 2).trimmed(), true});
  out.nodi.append({kComponenti, kRadice, testi.componenti, true});
  out.nodi.append({kCiclo, kRadice, testi.ciclo, true});

  db::Batch first(cn);
  first.add(QStringLiteral("SELECT %1 FROM tbDistt d WHERE d.NUMERO = $1 ORDER BY %2").arg(kColonneAlbero, ordine), {numero});
  first.add(QStringLiteral("SELECT CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC FROM tbFass WHERE CODICE = $1 ORDER BY %1")
                .arg(ord ? QStringLiteral("ORD, SQZ") : QStringLiteral("SQZ")),
            {h.value(0, 3).toLongLong()});
  const std::vector<db::Result> r = first.run();

  // A level: its lines under their parents' nodes; the sub-assemblies with a bill
  // of their own come back to be opened one level further.
  struct Ramo {
    qlonglong articolo;
    QString chiave;
  };
  const auto livello = [&](const db::Result& righe, const QHash<qlonglong, QVector<QString>>& sotto, bool foglie) {
    QVector<Ramo> rami;
    for (int i = 0; i < righe.rows(); ++i) {
      const RigaAlbero x = rigaDi(righe, i);
      QString testo;
      Errore e;
      RigaArtDist(testo, x, testi.assieme, e);
      if (e.presente() && !out.errore.presente()) out.errore = e;
      const qlonglong padre = righe.value(i, 1).toLongLong();
      for (const QString& sopra : sotto.value(padre)) {
        const QString chiave = sopra + QLatin1Char('/') + x.sqz.toString();
        const bool ramo = !foglie && x.distinta;
        out.nodi.append({chiave, sopra, testo, ramo});
        if (ramo) rami.append({x.numero1.toLongLong(), chiave});
      }
    }
    return rami;
  };
  const auto sottoAssiemi = [&](const QVector<Ramo>& rami) {
    QVector<qlonglong> articoli;
    QHash<qlonglong, QVector<QString>> sotto;
    for (const Ramo& b : rami) {
      if (!sotto.contains(b.articolo)) articoli.append(b.articolo);
      sotto[b.articolo].append(b.chiave);
    }
    return std::make_pair(articoli, sotto);
  };
  const auto righeDi = [&](const QVector<qlonglong>& articoli) {
    // Only the bills that exist: a sub-assembly without its bill keeps no child.
    return cn.execute(QStringLiteral("SELECT %1 FROM tbDistt d WHERE d.NUMERO = ANY(CAST($1 AS integer[])) AND EXISTS "
                                     "(SELECT 1 FROM tbDist h WHERE h.NUMERO = d.NUMERO) ORDER BY d.NUMERO, %2")
                          .arg(kColonneAlbero, ordine),
                      {db::ArrayText(articoli)});
  };
  QHash<qlonglong, QVector<QString>> primo;
  primo[numero].append(kComponenti);
  const QVector<Ramo> rami1 = livello(r[0], primo, false);
  if (!rami1.isEmpty()) {
    const auto [a2, s2] = sottoAssiemi(rami1);
    const QVector<Ramo> rami2 = livello(righeDi(a2), s2, false);
    if (!rami2.isEmpty()) {
      const auto [a3, s3] = sottoAssiemi(rami2);
      livello(righeDi(a3), s3, true);
    }
  }
  for (int i = 0; i < r[1].rows(); ++i) {
    FaseAlbero f{r[1].value(i, 0), r[1].value(i, 1), r[1].value(i, 2), r[1].value(i, 3), r[1].value(i, 4)};
    QString testo;
    Errore e;
    RigaArtDist1(testo, f, e);
    if (e.presente() && !out.errore.presente()) out.errore = e;
    out.nodi.append({kCiclo + QLatin1Char('/') + QString::number(i), kCiclo, testo, false});
  }
  return out;
}
