/*
 * Shows and switches row marks, swaps the quantities to fulfil and closes a document head. The
 * writes do not go through the recordset: its key text tells which catalog and table the records
 * come from, then a transaction locks them with BloccaRighe, runs one UPDATE and commits. The lock
 * has to come before the update. The recordset is read again only after the commit, so that it
 * shows what was stored.
 */
#include "documents/engine/MdSegniRighe.h"

#include <QVector>

#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

bool suRiga(const db::Recordset& rs) { return rs.IsOpen() && rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof(); }

// The table of the rows ("schema.table") and the catalog it is in, from the rows
// themselves: the recordset knows which table its SQZ comes from.
struct TabellaRighe {
  QString catalogo, tabella;
};
TabellaRighe tabellaDi(const db::Recordset& rs) {
  QString t, k;
  if (!rs.RecordKeyText(rs.Fields(QStringLiteral("SQZ")).index(), t, k) || !t.contains(QLatin1Char('.')))
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("MdSegniRighe"), QStringLiteral("The rows have no table key to lock."));
  // The key text has the form catalog.schema.table: "a.b.c" is split at the first dot into catalog
  // "a" and table "b.c".
  const qsizetype dot = t.indexOf(QLatin1Char('.'));
  return {t.left(dot), t.mid(dot + 1)};
}

QString qualificata(const TabellaRighe& t) { return db::SafeName(t.catalogo + QLatin1Char('.') + t.tabella); }

}  // namespace

StatoSegni VerifEsegEsclFE(int mode, const db::Recordset& righe, int posizione, bool abilitato) {
  StatoSegni s;
  s.corrente = posizione > 0 && suRiga(righe);
  s.abilitato = s.corrente ? true : abilitato;
  s.tocca[2] = true;
  // Without a current row, only mode 1 lets the first two tools take the enabled state; with one,
  // any mode above 0 does.
  if (mode == 1) s.tocca[0] = s.tocca[1] = true;
  if (!s.corrente) return s;
  if (mode > 0) {
    s.tocca[0] = s.tocca[1] = true;
    s.spunta[0] = righe.HasField(QStringLiteral("RUN")) && numero(righe.Value(QStringLiteral("RUN"))) != 0;
    s.spunta[1] = righe.HasField(QStringLiteral("ESCL")) && numero(righe.Value(QStringLiteral("ESCL"))) != 0;
  }
  // Only the value 1 counts here, whereas any value but 0 checks the other two.
  s.spunta[2] = righe.HasField(QStringLiteral("VX10")) && numero(righe.Value(QStringLiteral("VX10"))) == 1;
  return s;
}

QString CampoSegno(int mode) {
  switch (mode) {
    case 0: return QStringLiteral("RUN");
    case 1: return QStringLiteral("ESCL");
    default: return QStringLiteral("VX10");
  }
}

int DomandaSegno(int mode) { return mode == 0 ? 74 : mode == 1 ? 75 : 0; }

int RifiutoSegno(int mode, const db::Recordset& righe) {
  if (mode != 2 || !suRiga(righe)) return 0;
  return numero(righe.Value(QStringLiteral("PREZZ_VEND"))) > 0 ? 294 : 0;
}

void CambiaSegno(db::Connection& cn, db::Recordset& righe, int mode, bool acceso) {
  if (!suRiga(righe)) return;
  const TabellaRighe t = tabellaDi(righe);
  const QVariant sqz = righe.Value(QStringLiteral("SQZ"));
  const QString campo = db::SafeColumn(CampoSegno(mode));
  {
    db::Transaction tx(cn);
    BloccaRighe(cn, t.catalogo, t.tabella, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
    QString set = QStringLiteral("%1 = $2").arg(campo);
    // Only switching RUN off touches the quantity; the other changes of a mark leave it as it is.
    if (mode == 0 && !acceso) set += QStringLiteral(", QUANTITA = QUANTITA2");
    cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE SQZ = $1").arg(qualificata(t), set), {sqz, acceso ? 1 : 0});
    tx.commit();
  }
  righe.Resync();
}

void InvertiQta(db::Connection& cn, int mode, db::Recordset& righe) {
  // Read afresh first, because the first row's stored value decides the direction for all rows.
  righe.Requery();
  if (righe.RecordCount() == 0) return;
  const QString campo = mode == 2 ? QStringLiteral("QUANTITA3") : mode == 3 ? QStringLiteral("QTA_SCAR") : QStringLiteral("QUANTITA1");
  righe.MoveFirst();
  const TabellaRighe t = tabellaDi(righe);
  // The direction for every row is the first row's, fulfilled or not.
  const bool pieno = numero(righe.Value(campo)) == 0;
  QVector<qlonglong> chiavi;
  for (righe.MoveFirst(); !righe.Eof(); righe.MoveNext())
    if (numero(righe.Value(QStringLiteral("RUN"))) == 0) chiavi.append(righe.Value(QStringLiteral("SQZ")).toLongLong());
  if (!chiavi.isEmpty()) {
    const QString c = db::SafeColumn(campo);
    // If the first row is open and holds 0, open rows with QUANTITA 5 and 3 get 5 and 3; at the
    // next call the first row holds 5, so they get 0.
    QString set = QStringLiteral("%1 = %2, QUANTITA2 = COALESCE(QUANTITA2, QUANTITA)").arg(c, pieno ? QStringLiteral("QUANTITA") : QStringLiteral("0"));
    // Left out when QUANTITA3 is itself the swapped field: an UPDATE may not set the same column
    // twice.
    if (mode >= 1 && mode <= 3 && campo != QLatin1String("QUANTITA3")) set += QStringLiteral(", QUANTITA3 = COALESCE(QUANTITA3, 0)");
    const QVariantList p{db::ArrayText(chiavi)};
    db::Transaction tx(cn);
    BloccaRighe(cn, t.catalogo, t.tabella, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = ANY(CAST($1 AS integer[]))"), p);
    cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE SQZ = ANY(CAST($1 AS integer[]))").arg(qualificata(t), set), p);
    tx.commit();
  }
  righe.Requery();
  if (righe.RecordCount() > 0) righe.MoveFirst();
}

// A document with no rows at all passes the test and is closed too. The update goes by numeroDoc
// but the reading afterwards by the current row, so testa must stand on that same document.
bool EvasOrdTesta(db::Connection& cn, long numeroDoc, const QString& tabellaRighe, db::Recordset& testa, const QString& testoEvaso) {
  const QString righe = db::SafeName(tabellaRighe);
  const db::Result aperte = cn.execute(
      QStringLiteral("SELECT 1 FROM %1 WHERE NUMERO_DOC = $1 AND QUANTITA > 0 AND COALESCE(ESCL, 0) = 0 LIMIT 1").arg(righe),
      {qlonglong(numeroDoc)});
  if (aperte.rows() > 0) return false;
  QString t, k;
  // A head with no current row or no usable key gives false here, where tabellaDi would throw.
  if (!suRiga(testa) || !testa.RecordKeyText(testa.Fields(QStringLiteral("NUMERO_DOC")).index(), t, k) || !t.contains(QLatin1Char('.')))
    return false;
  const qsizetype dot = t.indexOf(QLatin1Char('.'));
  const TabellaRighe h{t.left(dot), t.mid(dot + 1)};
  const bool ordini = tabellaRighe.compare(QLatin1String("tbMovvOC"), Qt::CaseInsensitive) == 0 ||
                      tabellaRighe.compare(QLatin1String("tbMovvOF"), Qt::CaseInsensitive) == 0;
  {
    db::Transaction tx(cn);
    BloccaRighe(cn, h.catalogo, h.tabella, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {qlonglong(numeroDoc)});
    if (ordini)
      cn.execute(QStringLiteral("UPDATE %1 SET RUNDOC = 1 WHERE NUMERO_DOC = $1").arg(qualificata(h)), {qlonglong(numeroDoc)});
    else
      cn.execute(QStringLiteral("UPDATE %1 SET RUNDOC = 1, EVASO = $2 WHERE NUMERO_DOC = $1").arg(qualificata(h)),
                 {qlonglong(numeroDoc), testoEvaso});
    tx.commit();
  }
  testa.Resync();
  return true;
}
