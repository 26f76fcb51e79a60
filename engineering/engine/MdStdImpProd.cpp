#include "engineering/engine/MdStdImpProd.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdlib>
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

namespace {

// A quantity as text: what QString::number(q, 'g', 15) gives, whole numbers below
// 10^15 written directly (the same digits, without the conversion of a fraction).
QString testoQuantita(double q) {
  if (q == std::trunc(q) && std::fabs(q) < 1e15 && !(q == 0 && std::signbit(q))) return QString::number(qlonglong(q));
  return QString::number(q, 'g', 15).replace(QLatin1Char('.'), DecimalSeparator());
}

}  // namespace

void RigaArtDist(QString& testo, const RigaAlbero& riga, const QString& testoAssieme, Errore& errore) {
  testo.clear();
  // The trail is the section's ("Sect. RigaArtDist() (code)"), written only when a
  // line fails: a tree makes hundreds of lines.
  try {
    testo.reserve(80);
    testo += riga.codice.toString().leftJustified(15, QLatin1Char(' '), true) + QLatin1Char(' ');
    testo += riga.descrizione.toString().leftJustified(50, QLatin1Char(' '), true) + QLatin1Char(' ');
    testo += (riga.unita.isNull() ? QString() : riga.unita.toString()).leftJustified(4, QLatin1Char(' '), true) + QLatin1Char(' ');
    if (!riga.quantita.isNull()) {
      bool ok = false;
      const double q = riga.quantita.toDouble(&ok);
      if (!ok) throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("RigaArtDist"), ErrorText(ERR_TYPE_MISMATCH));
      testo += testoQuantita(q);
    }
    if (riga.assieme) testo += QStringLiteral("  (") + testoAssieme + QLatin1Char(')');
  } catch (const MorvoError& e) {
    const QString trail = QStringLiteral("Sect. RigaArtDist() (") + riga.codice.toString().trimmed() + QLatin1Char(')');
    errore = Errore{e, trail};
  } catch (const std::exception& e) {
    const QString trail = QStringLiteral("Sect. RigaArtDist() (") + riga.codice.toString().trimmed() + QLatin1Char(')');
    errore = Errore{AsMorvoError(e, trail), trail};
  }
}

namespace {

const QString kColonneAlbero = QStringLiteral("d.SQZ, d.NUMERO, d.NUMERO1, d.CODICE, d.DESCRIZION, d.UNITA_MIS1, d.QUANTITA, d.ASSIEME, d.DIST, d.ORD");

// The tree of a bill in one statement: level 0 the head (NUMERO1 its work sheet),
// 1 to 3 the lines, 4 the phases. A level's lines are those of the bills (each once,
// only those that exist) of the sub-assemblies of the level above, read by the
// bill's index. One order for every level, the head's; the phases by ORD or SQZ.
QString istruzioneAlbero() {
  // The bills of a level as one array: the lines are read through their index by it,
  // also in the plan the prepared statement settles on.
  const QString livello = QStringLiteral(
      "SELECT %1 AS LIV, %2 FROM tbDistt d WHERE d.NUMERO = ANY (ARRAY(SELECT DISTINCT b.NUMERO1 FROM %3 b "
      "WHERE COALESCE(b.DIST, 0) <> 0 AND EXISTS (SELECT 1 FROM tbDist t WHERE t.NUMERO = b.NUMERO1)))");
  return QStringLiteral(
             "WITH h AS (SELECT SQZ, NUMERO, CODICE, DESCRIZION, COALESCE(CODSCH, 0) AS CODSCH, COALESCE(ORD, 0) <> 0 AS ORDT "
             "FROM tbDist WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1), "
             "l1 AS (SELECT 1 AS LIV, %1 FROM h JOIN tbDistt d ON d.NUMERO = h.NUMERO), l2 AS (%2), l3 AS (%3) "
             "SELECT u.LIV, u.SQZ, u.NUMERO, u.NUMERO1, u.CODICE, u.DESCRIZION, u.UNITA_MIS1, u.QUANTITA, u.ASSIEME, u.DIST FROM ("
             "SELECT 0 AS LIV, h.SQZ, h.NUMERO, h.CODSCH AS NUMERO1, h.CODICE, h.DESCRIZION, NULL::citext AS UNITA_MIS1, "
             "NULL::double precision AS QUANTITA, NULL::smallint AS ASSIEME, NULL::smallint AS DIST, NULL::integer AS ORD, h.ORDT FROM h "
             "UNION ALL SELECT x.*, h.ORDT FROM (SELECT * FROM l1 UNION ALL SELECT * FROM l2 UNION ALL SELECT * FROM l3) x CROSS JOIN h "
             "UNION ALL SELECT 4, f.SQZ, f.CODICE, f.CODICE_CC, NULL, f.DESCRIZ_CC, f.UNITA_MIS1, f.QUANT_CC, NULL, NULL, f.ORD, h.ORDT "
             "FROM h JOIN tbFass f ON f.CODICE = h.CODSCH) u "
             "ORDER BY u.LIV, u.NUMERO, CASE WHEN u.ORDT THEN u.ORD END, "
             "CASE WHEN NOT u.ORDT AND u.LIV BETWEEN 1 AND 3 AND $2 = 1 THEN u.CODICE END, u.SQZ")
      .arg(kColonneAlbero, livello.arg(QStringLiteral("2"), kColonneAlbero, QStringLiteral("l1")),
           livello.arg(QStringLiteral("3"), kColonneAlbero, QStringLiteral("l2")));
}

}  // namespace

namespace {

// The line's text from the texts the statement gave (code, description and unit as
// texts, the quantity a float8): what RigaArtDist gives of the same values, without a
// value made of each column. A text the server wrote in plain ASCII goes in as it is,
// a character a byte; any other is made a text first. Whole quantities of up to 15
// digits are written as the server wrote them (the digits testoQuantita writes);
// others are converted as a value of the row would be.
// A whole number the server wrote (an integer column: digits, perhaps a sign); 0 for
// an empty text (Null), as a text's toLongLong gives.
qlonglong intero(QByteArrayView b) {
  qsizetype k = 0;
  const bool meno = !b.isEmpty() && b[0] == '-';
  if (meno) k = 1;
  qlonglong n = 0;
  for (; k < b.size(); ++k) {
    if (b[k] < '0' || b[k] > '9') return b.toLongLong();
    n = n * 10 + (b[k] - '0');
  }
  return meno ? -n : n;
}

bool ascii(QByteArrayView b) {
  for (const char c : b)
    if (uchar(c) >= 0x80) return false;
  return true;
}

void testoRigaAlbero(QString& testo, const db::Result& r, int i, bool assieme, const QString& testoAssieme) {
  // Each text padded or cut to its width and a blank, written in place.
  static const QString blank(64, QLatin1Char(' '));
  const auto campo = [&](int col, qsizetype larghezza) {
    const QByteArrayView b = r.bytes(i, col);
    qsizetype n = 0;
    if (ascii(b)) {
      n = std::min(b.size(), larghezza);
      testo += QLatin1String(b.data(), n);
    } else {
      const QString t = QString::fromUtf8(b);
      n = std::min(t.size(), larghezza);
      testo += QStringView(t).left(larghezza);
    }
    testo += QStringView(blank).left(larghezza - n + 1);
  };
  testo.clear();
  testo.reserve(96);
  campo(4, 15);
  campo(5, 50);
  campo(6, 4);
  if (!r.isNull(i, 7)) {
    const QByteArrayView q = r.bytes(i, 7);
    const qsizetype cifre = q.size() - (q.startsWith('-') ? 1 : 0);
    bool intero = cifre > 0 && cifre <= 15;
    for (qsizetype k = q.size() - cifre; intero && k < q.size(); ++k) intero = q[k] >= '0' && q[k] <= '9';
    // The server's text ends with a NUL: strtod reads it in place.
    if (intero)
      testo += QLatin1String(q.data(), q.size());
    else
      testo += testoQuantita(std::strtod(q.data(), nullptr));
  }
  if (assieme) testo += QStringLiteral("  (") + testoAssieme + QLatin1Char(')');
}

}  // namespace

Albero DiagrDist(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const TestiAlbero& testi) {
  return DiagrDist(cn, ditta, numero, testi, nullptr);
}

Albero DiagrDist(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const TestiAlbero& testi,
                 InsiemeAlbero* insieme) {
  AlberoInviato inviato = InviaDiagrDist(cn, ditta, numero, insieme);
  return DiagrDist(inviato, testi);
}

AlberoInviato InviaDiagrDist(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, InsiemeAlbero* insieme) {
  AlberoInviato out;
  static const QString sql = istruzioneAlbero();
  out.numero_ = numero;
  out.insieme_ = insieme;
  if (insieme) insieme->letta = false;
  out.batch_ = std::make_unique<db::Batch>(cn);
  try {
    // Prepared once for the connection: the statement's planning outweighs its reads.
    db::ReusedStatements reuse(cn);
    out.batch_->add(sql, {numero, ditta.CnfOrdCD == 1 ? 1 : 0});
    if (insieme) out.batch_->add(insieme->sql, insieme->params);
    out.batch_->start();
  } catch (const MorvoError& e) {
    out.errore_ = e;
  }
  return out;
}

Albero DiagrDist(AlberoInviato& inviato, const TestiAlbero& testi) {
  Albero out;
  if (inviato.errore_) throw *inviato.errore_;
  if (!inviato.batch_) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DiagrDist"), ErrorText(ERR_INVALID_CALL));
  const qlonglong numero = inviato.numero_;
  InsiemeAlbero* insieme = inviato.insieme_;
  std::vector<db::Batch::Answer> risposte = inviato.batch_->finish();
  inviato.batch_.reset();
  if (risposte.empty()) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DiagrDist"), ErrorText(ERR_INVALID_CALL));
  if (risposte[0].error) throw *risposte[0].error;
  db::Result righe = std::move(risposte[0].result);
  if (insieme && risposte.size() > 1 && risposte[1].run && !risposte[1].error) {
    insieme->righe = std::move(risposte[1].result);
    insieme->letta = true;
  }
  if (righe.rows() == 0 || righe.text(0, 0).toInt() != 0) return out;
  out.trovata = true;
  out.nodi.reserve(righe.rows() + 2);
  out.nodi.append({kRadice, QString(), righe.text(0, 4).trimmed() + QLatin1Char(' ') + righe.text(0, 5).trimmed(), true});
  out.nodi.append({kComponenti, kRadice, testi.componenti, true});
  out.nodi.append({kCiclo, kRadice, testi.ciclo, true});

  // The lines level by level (column 0 the level), each under the nodes of the
  // sub-assemblies that name its bill; level 3 holds only leaves. Then the phases.
  QHash<qlonglong, QVector<QString>> sotto, prossimi;
  sotto[numero].append(kComponenti);
  int corrente = 1, fasi = 0;
  QString testo;
  for (int i = 1; i < righe.rows(); ++i) {
    const int liv = int(intero(righe.bytes(i, 0)));
    Errore e;
    if (liv == 4) {
      RigaArtDist1(testo, FaseAlbero{righe.value(i, 2), righe.value(i, 3), righe.value(i, 5), righe.value(i, 6), righe.value(i, 7)}, e);
      if (e.presente() && !out.errore.presente()) out.errore = e;
      out.nodi.append({kCiclo + QLatin1Char('/') + QString::number(fasi++), kCiclo, testo, false});
      continue;
    }
    if (liv != corrente) {
      sotto = std::exchange(prossimi, {});
      corrente = liv;
    }
    const auto it = sotto.constFind(intero(righe.bytes(i, 2)));
    if (it == sotto.constEnd()) continue;
    const bool assieme = !righe.isNull(i, 8) && intero(righe.bytes(i, 8)) != 0;
    const bool ramo = liv < 3 && !righe.isNull(i, 9) && intero(righe.bytes(i, 9)) != 0;
    testoRigaAlbero(testo, righe, i, assieme, testi.assieme);
    const QByteArrayView sqzTesto = righe.bytes(i, 1);
    QString sqz;
    sqz.reserve(sqzTesto.size() + 1);
    sqz += QLatin1Char('/');
    sqz += QLatin1String(sqzTesto.data(), sqzTesto.size());
    QVector<QString>* figli = ramo ? &prossimi[intero(righe.bytes(i, 3))] : nullptr;
    for (const QString& sopra : *it) {
      const QString chiave = sopra + sqz;
      out.nodi.append({chiave, sopra, testo, ramo});
      if (figli) figli->append(chiave);
    }
  }
  return out;
}
