/*
 * Composes the texts of the planning detail tree: a caption, a root for the line and one aligned
 * text for each trace row with its customer order. DettaglioPianif checks the table name, picks
 * the catalog that holds it, reads everything with a single statement and fills EsitoDettPianif.
 * It only reads the database; a missing customer order is reported in the result, not as an error.
 */
#include "planning/engine/MdDettPianif.h"

#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// a number joined to its label, in the user's decimal separator
QString numero(double v) { return FormatLibero(v); }

// The order rows' trace tables, one a kind of order.
bool ordini(const QString& t) {
  // These tables are read in the catalog of the movements, the other trace tables in that of
  // production.
  return t.compare(QLatin1String("tbTraccOrdOF"), Qt::CaseInsensitive) == 0 ||
         t.compare(QLatin1String("tbTraccOrdRC"), Qt::CaseInsensitive) == 0;
}

bool uguale(const QString& t, const char* nome) { return t.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; }

}  // namespace

// "12" in 4 becomes "  12", and "12345" becomes "1234": the excess is cut on the right, so the
// columns after it stay aligned.
QString DestraDettPianif(const QString& testo, int n) {
  return testo.size() >= n ? testo.left(n) : testo.rightJustified(n, QLatin1Char(' '));
}

// The name ends up in the text of the statement, so a new trace table must be added here before it
// can be read.
bool TabellaDettPianif(const QString& t) {
  return uguale(t, "tbTracc") || uguale(t, "tbTracc1") || uguale(t, "tbTracc2") || uguale(t, "tbTraccLanc") || ordini(t);
}

int DettaglioPianif(db::Connection& cn, const ContestoDitta& ditta, const LineaDettPianif& linea, const QString& tabella,
                    EsitoDettPianif& out) {
  // Emptied before Sezione takes hold of out.errore, so nothing of an earlier call remains,
  // whatever happens next.
  out = EsitoDettPianif{};
  Sezione sect(QStringLiteral("Sect. DettPianif()"), out.errore);
  return sect.run([&] {
    // the table is one of the five, never a name from elsewhere
    if (!TabellaDettPianif(tabella))
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DettPianif"), QStringLiteral("Not a trace table: %1").arg(tabella));
    const bool pianificate = uguale(tabella, "tbTracc");
    const bool lancio = uguale(tabella, "tbTraccLanc");
    const Db catalogo = ordini(tabella) ? Db::Moviment : Db::Produz;
    const QString tracce = db::SafeName(ditta.nomeCatalogo(catalogo).toLower() + QLatin1Char('.') + tabella);
    const QString oc = db::SafeName(ditta.nomeCatalogo(Db::Moviment).toLower() + QStringLiteral(".tbMovOC"));
    // Only tbTracc has the covered quantities. The two zeros hold their places, so the columns
    // after them keep the indexes 4 to 7 for every table.
    const QString coperte = pianificate ? QStringLiteral("t.QUANTITAF, t.QUANTITAL") : QStringLiteral("0, 0");
    // The LEFT JOIN keeps a trace row whose order is gone; column 4 then comes out false and the
    // loop can name the order. An inner join would lose the row silently.
    const db::Result r = cn.execute(QStringLiteral("SELECT t.RIFORD, t.QUANTITA, %1, o.NUMERO_DOC IS NOT NULL, o.DATA, o.CODICE_CF, o.NOMIN_CF "
                                                   "FROM %2 t LEFT JOIN %3 o ON o.NUMERO_DOC = t.RIFORD WHERE t.SQZ = $1 ORDER BY t.SQZ1")
                                        .arg(coperte, tracce, oc),
                                    {linea.sqz});

    out.titolo = DizionMsg(1440, ditta);
    if (uguale(tabella, "tbTracc1") || uguale(tabella, "tbTraccOrdOF"))
      out.titolo += QStringLiteral(" (") + DizionMsg(1191, ditta) + QLatin1Char(')');
    else if (pianificate)
      out.titolo += QStringLiteral(" (") + DizionMsg(1192, ditta) + QLatin1Char(')');
    out.radice = linea.codice.trimmed() + QLatin1Char(' ') + linea.descrizione.left(40) + QLatin1Char(' ') + linea.unita.trimmed() +
                 QLatin1Char(' ') + numero(linea.quantita);

    // the party is the line's: the same on every row
    const QString nessuno = QStringLiteral("* ") + DizionMsg(1395, ditta) + QStringLiteral(" *");
    // A launch row gets four blanks in place of the code, and its `parte` is not read. For the
    // others a code of 0 or less shows the "none" text instead of a name.
    const QString parte = lancio ? QStringLiteral("    ") + QLatin1Char(' ') + nessuno
                                 : DestraDettPianif(QString::number(linea.parte), 4) + QLatin1Char(' ') +
                                       (linea.parte > 0 ? linea.nomeParte.left(20) : nessuno);
    for (int i = 0; i < r.rows(); ++i) {
      const int riford = r.value(i, 0).toInt();
      QString testo = parte + QStringLiteral(" -") + DizionMsg(1314, ditta) + QLatin1Char(' ') +
                      DestraDettPianif(numero(r.value(i, 1).toDouble()), 7);
      if (pianificate)
        testo += QStringLiteral(" -") + DizionMsg(1441, ditta) + QLatin1Char(' ') + DestraDettPianif(numero(r.value(i, 2).toDouble()), 7) +
                 QStringLiteral(" -") + DizionMsg(1442, ditta) + QLatin1Char(' ') + DestraDettPianif(numero(r.value(i, 3).toDouble()), 7);
      testo += QStringLiteral("  ") + DizionMsg(1443, ditta) + QLatin1Char(' ') + DestraDettPianif(QString::number(riford), 6);
      // The text begun for this row is dropped, and the function still returns 0: the caller
      // learns of the stop from ordineMancante and avviso.
      if (!r.value(i, 4).toBool()) {
        // the order is gone: the list stops here, the rows before it stay
        out.ordineMancante = riford;
        out.avviso = DizionMsg(8, ditta) + QLatin1Char('\n') + QStringLiteral("[ ") + DizionMsg(1015, ditta) + QLatin1Char(' ') +
                     QString::number(riford) + QStringLiteral(" ]");
        break;
      }
      testo += QStringLiteral("  ") + Format(r.text(i, 5).trimmed(), QStringLiteral("0#-##-##")) + QStringLiteral("  ") +
               DestraDettPianif(QString::number(r.value(i, 6).toLongLong()), 4) + QLatin1Char(' ') + r.text(i, 7).trimmed().left(20);
      out.nodi << testo;
    }
    return 0;
  });
}
