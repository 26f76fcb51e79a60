/*
 * Finds the accounting cause for a document kind, copies a cause's settings into a journal entry,
 * and checks whether a registration is already printed and whether a journal row is complete.
 * GestCausCont0 asks TipoCausaDocumento first and runs its query only for kinds that have a
 * letter. ElabDatiCaus fills the entry's current row and leaves saving to the caller. The
 * functions share no state: recordsets, message numbers and errors go back through the arguments.
 */
#include "documents/engine/MdCausCont.h"

#include <memory>

#include "core/engine/MdDiz.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace {
// A column the recordset lacks reads as Null, so a cause opened with fewer columns gives Null
// settings.
QVariant campo(const db::Recordset& rs, const char* f) {
  const QString n = QLatin1String(f);
  return rs.HasField(n) ? rs.Value(n) : QVariant();
}
int intero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
}  // namespace

QString TipoCausaDocumento(const QString& codice) {
  const QString c = codice.trimmed();
  for (const char* v : {"10", "13", "14", "16", "33", "36", "37", "38"})
    if (c == QLatin1String(v)) return QStringLiteral("V");
  return c == QLatin1String("11") ? QStringLiteral("A") : QString();
}

int GestCausCont0(const QString& codice, db::Recordset& causali, const ContestoDitta& ditta, int& messaggio, Errore& errore) {
  messaggio = 0;
  Sezione sect(QStringLiteral("Sect. GestCausCont0()"), errore);
  return sect.run([&] {
    // Leaves `causali` untouched, so a return of 0 does not prove that the recordset was opened.
    if (TipoCausaDocumento(codice).isEmpty()) return 0;
    const double numero = GestCausCont(codice, QStringLiteral("C"), QString(), nullptr, ditta);
    causali.OpenParams(QStringLiteral("SELECT NUMERO, CAUSALE, TIPODOC FROM tbCaus WHERE NUMERO = $1"), {qlonglong(numero)},
                       ditta.catalogo(Db::Contab).info());
    if (causali.RecordCount() == 0) {
      messaggio = 380;
      return -1;
    }
    return 0;
  });
}

int ElabDatiCaus(int modo, db::Recordset& voce, const db::Recordset& causa, int numero, const QString& descrizione,
                 QString& nota, int gestPart, int gestRit, const ContestoDitta& ditta, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ElabDatiCaus()"), errore);
  return sect.run([&] {
    voce.SetValue(QStringLiteral("OPERATORE"), ditta.NomUtente.trimmed());
    voce.SetValue(QStringLiteral("VALUTA"), ditta.ValutaNome);
    voce.SetValue(QStringLiteral("CAMBIO"), 1);
    voce.SetValue(QStringLiteral("NUMDEC"), ditta.NumDec);
    voce.SetValue(QStringLiteral("NUMCAUS"), numero);
    voce.SetValue(QStringLiteral("CAUSALE"),
                  (descrizione.isEmpty() ? Testo(campo(causa, "CAUSALE")) : descrizione).left(30));
    if (numero > 9 && numero != 32 && numero != 33 && numero != 34 && nota.isEmpty() && !campo(causa, "NOTE").isNull())
      nota = campo(causa, "NOTE").toString();
    // The entry gets at most 30 characters, while `nota` goes back to the caller at full length.
    voce.SetValue(QStringLiteral("NOTE"), nota.left(30));
    for (const char* f : {"REGIVA", "REGIVACEE", "IVASOSP", "IVA74TER", "CONTSEMPL", "SOGGETTO"})
      voce.SetValue(QLatin1String(f), campo(causa, f));
    voce.SetValue(QStringLiteral("NUMDOC"), 0);
    voce.SetValue(QStringLiteral("FATTFORN"), QString());
    // DATAREG is read from the entry itself, so it must be set before this call. A cause whose
    // REGIVA is 0 or Null clears the date.
    voce.SetValue(QStringLiteral("DATAREGCMP"), intero(campo(causa, "REGIVA")) > 0 ? campo(voce, "DATAREG") : QVariant());
    // The flag is reduced to 0 or 1, while NOAPRCHIUD keeps the cause's raw value: a cause with
    // GESTPART 2 gives 1 and 2 in mode 0, but 0 and 2 in mode 1 with `gestPart` 0. Modes other
    // than 0 and 1 switch the flag off.
    voce.SetValue(QStringLiteral("GESTPART"), modo == 0 ? (intero(campo(causa, "GESTPART")) > 0 ? 1 : 0) : (modo == 1 ? gestPart : 0));
    voce.SetValue(QStringLiteral("NOAPRCHIUD"), campo(causa, "GESTPART"));
    voce.SetValue(QStringLiteral("GESTRIT"), modo == 0 ? (intero(campo(causa, "GESTRIT")) > 0 ? 1 : 0) : (modo == 1 ? gestRit : 0));
    // Unlike NOAPRCHIUD, a Null setting is written here as 0.
    voce.SetValue(QStringLiteral("NOPAGFATT"), campo(causa, "GESTRIT").isNull() ? QVariant(0) : campo(causa, "GESTRIT"));
    voce.SetValue(QStringLiteral("TIPOPAG0"), campo(causa, "TIPOPAG"));
    // The cause's NUMDOC setting is kept in NUMDOC0, apart from the entry's own NUMDOC, which was
    // reset to 0 above.
    voce.SetValue(QStringLiteral("NUMDOC0"), campo(causa, "NUMDOC"));
    voce.SetValue(QStringLiteral("NUMPROT0"), campo(causa, "NUMPROT"));
    for (const char* f : {"AUTONUM", "NOTACRED", "RETTIFICA", "INSOLUTO", "CAUSANA", "CAUSTES"})
      voce.SetValue(QLatin1String(f), campo(causa, f));
    return 0;
  });
}

int VrfCntb(db::Connection& cn, db::Recordset& stampe, const QVariant& causale, const QString& numero, const QVariant& numeroBis,
            const ContestoDitta& ditta, int& messaggio, Errore& errore) {
  messaggio = 0;
  // Returns before the query, so `stampe` stays as the caller passed it.
  if (ditta.UtService) return 0;
  Sezione sect(QStringLiteral("Sect. VrfCntb() ") + DizionMsg(845, ditta), errore);
  const int r = sect.run([&] {
    const int cause = intero(causale);
    const QString column = cause == 2 ? QStringLiteral("FATTFORN") : QStringLiteral("NUMDOC");
    // Table and column names cannot be bound as parameters, so the catalog goes through
    // CheckedCatalog and the column is one of two fixed names; the values are bound.
    QString sql = QStringLiteral("SELECT STAMPATO, STAMPLIQ, STAMPIVA, STAMPIVACEE FROM %1 WHERE NUMCAUS = $1 AND %2 = $2")
                      .arg(db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::ContabPN)) + QStringLiteral(".tbPNota") +
                                        ditta.AnnoSfx),
                           column);
    QVariantList params{cause, numero.trimmed()};
    // The condition and its value are added together, so that $3 has its third parameter.
    if (!Vuoto(numeroBis)) {
      sql += QStringLiteral(" AND NUMEROBIS = $3");
      params << numeroBis.toString().trimmed();
    }
    sql += QStringLiteral(" LIMIT 1");
    stampe.OpenParams(sql, params, cn);
    // No row means no registration was found, which counts as free; a single set mark of the four
    // is enough to refuse.
    if (stampe.RecordCount() > 0)
      for (const char* f : {"STAMPATO", "STAMPLIQ", "STAMPIVA", "STAMPIVACEE"})
        if (Vero(stampe.Value(QLatin1String(f)))) {
          messaggio = 107;
          return -1;
        }
    return 0;
  });
  // A registration that could not be read is not known to be free.
  if (r != 0) messaggio = 107;
  return r;
}

int VrfRigaPN(const ContestoDitta& ditta, const db::Recordset& testa, const db::Recordset& riga, QString& testo) {
  const QVariant side = riga.Value(QStringLiteral("DAREAVERE"));
  const QString s = Testo(side).trimmed().toUpper();
  // Only Null counts as a missing amount, so a zero passes. Side D looks at IMPORTO alone and side
  // A at IMPORTO1 alone.
  const bool incomplete = side.isNull() || (s == QLatin1String("D") && riga.Value(QStringLiteral("IMPORTO")).isNull()) ||
                          (s == QLatin1String("A") && riga.Value(QStringLiteral("IMPORTO1")).isNull());
  if (!incomplete) return 0;
  testo = DizionMsg(415, ditta) + QLatin1Char(' ') + Testo(testa.Value(QStringLiteral("NUMREG"))).trimmed() + QStringLiteral(")!");
  return -1;
}
