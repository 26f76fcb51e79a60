#include "documents/engine/MdRigaLista.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace {
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
QVariant campo(const db::Recordset& rs, const char* nome) {
  const QString n = QLatin1String(nome);
  return rs.HasField(n) ? rs.Value(n) : QVariant();
}
void poni(db::Recordset& rs, const char* nome, const QVariant& v) {
  const QString n = QLatin1String(nome);
  if (rs.HasField(n)) rs.SetValue(n, v);
}
QString tabella(const ContestoDitta& ditta, const char* nome) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::Articoli)) + QLatin1Char('.') + QLatin1String(nome));
}
}  // namespace

bool RigaListaLavorata(const db::Recordset& riga) {
  return numero(campo(riga, "ELAB")) != 0 || numero(campo(riga, "TEMPOCNS1")) > 0 || numero(campo(riga, "LAVORATO")) != 0;
}

void ElabCodd(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& riga, qlonglong art) {
  if (riga.Eof() || riga.Bof())
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ElabCodd"), QStringLiteral("No current row."));
  // The article with its preferred supplier, one statement.
  const db::Result a = cn.execute(
      QStringLiteral("SELECT a.CODICE, a.DESCRIZION, a.PESONETTO, a.TARA, a.UNITA_MIS1, a.CODICE_CF, a.PREZZ_VEN1, a.DIST, "
                     "f.CODICE_CF, f.CODICE1 FROM %1 a LEFT JOIN LATERAL (SELECT CODICE_CF, CODICE1 FROM %2 WHERE NUMERO = a.NUMERO "
                     "AND CNT = 'x' ORDER BY SQZ LIMIT 1) f ON true WHERE a.NUMERO = $1")
          .arg(tabella(ditta, "tbArticoli"), tabella(ditta, "tbArtForn")),
      {art});
  if (a.rows() == 0)
    throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("ElabCodd"), QStringLiteral("The article %1 is no longer there.").arg(art));
  poni(riga, "NUMERO", art);
  poni(riga, "CODICE", a.value(0, 0));
  if (campo(riga, "DESCRIZION").toString().trimmed().isEmpty()) poni(riga, "DESCRIZION", a.value(0, 1));
  if (numero(campo(riga, "QUANTITA")) == 0) poni(riga, "QUANTITA", 1);
  const double q = numero(campo(riga, "QUANTITA"));
  if (!a.isNull(0, 2)) poni(riga, "PESOSP", q * a.value(0, 2).toDouble());
  if (!a.isNull(0, 3)) poni(riga, "TARA", q * a.value(0, 3).toDouble());
  poni(riga, "UNITA_MIS1", a.value(0, 4));
  poni(riga, "NOTE", a.value(0, 1));
  const bool preferito = !a.isNull(0, 8);
  poni(riga, "CODICE_CF", preferito ? a.value(0, 8) : a.value(0, 5));
  poni(riga, "CODICE11", preferito ? a.value(0, 9) : QVariant(QString()));
  const double costo = numero(a.value(0, 6));
  poni(riga, "PREZZ_ACQU", costo);
  poni(riga, "PREZZ_ORIG", costo);
  poni(riga, "PREZZ_VEND", q * costo);
  poni(riga, "DIST", a.value(0, 7));
  QVariantList centri{0, 0, 0, 0};
  if (numero(a.value(0, 7)) != 0) {
    // The first four phases of the bill's work sheet, in its order.
    const db::Result c = cn.execute(
        QStringLiteral("SELECT f.CODICE_CC FROM (SELECT ORD, CODSCH FROM %1 WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1) d "
                       "JOIN %2 f ON f.CODICE = d.CODSCH ORDER BY CASE WHEN d.ORD <> 0 THEN f.ORD END, f.SQZ LIMIT 4")
            .arg(tabella(ditta, "tbDist"), tabella(ditta, "tbFass")),
        {art});
    for (int i = 0; i < c.rows() && i < 4; ++i) centri[i] = c.isNull(i, 0) ? QVariant(0) : c.value(i, 0);
  }
  for (int i = 0; i < 4; ++i) poni(riga, QStringLiteral("CODCENTROC%1").arg(i + 1).toLatin1().constData(), centri[i]);
}
