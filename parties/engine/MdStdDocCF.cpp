/*
 * Fills document heads, journal entries and other callers' rows from party, carrier, currency and
 * cause records. RigaCF is the common target, and RigaRs adapts a recordset to it so that one copy
 * routine serves both. The functions that take an Errore do their work inside a Sezione, and a
 * result other than 0 tells the caller to stop; ElabDatiPN chains the currency and withholding
 * steps this way. Nulls are treated field by field: some are copied, others leave the target's
 * value alone.
 */
#include "parties/engine/MdStdDocCF.h"

#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"

using namespace morvo;

namespace {

// A field of the source, Null when the source lacks it.
QVariant campo(const db::Recordset& rs, const QString& field) {
  return rs.HasField(field) ? rs.Value(field) : QVariant();
}

}  // namespace

// ---- Carrier lines -------------------------------------------------------------

void CopiaVettore(const ContestoDitta& ditta, RigaCF& target, const db::Recordset& source, const QString& suffix) {
  // The lines are put together here and written at the end, so all three fields are replaced, even
  // by empty text, and nothing of a previous carrier stays.
  QString lines[3];
  if (suffix == QLatin1String("99")) {
    for (int i = 0; i < 3; ++i) lines[i] = Testo(source.Value(QStringLiteral("VETTORE%1").arg(i + 1)));
  } else {
    const QVariant name = source.Value(QStringLiteral("NOMINATIVO") + suffix);
    const QVariant street = source.Value(QStringLiteral("INDIRIZZO") + suffix);
    // The cut comes before the trim, so leading blanks count towards the 15 characters. Name, two
    // spaces and street make at most 15 + 2 + 25 = 42 characters.
    if (!name.isNull()) lines[0] = name.toString().left(15).trimmed();
    if (!street.isNull()) lines[0] += QStringLiteral("  ") + street.toString().left(25).trimmed();
    const QVariant cap = source.Value(QStringLiteral("CAP") + suffix);
    const QVariant town = source.Value(QStringLiteral("LOCALITA") + suffix);
    const QVariant province = source.Value(QStringLiteral("PROVINCIA") + suffix);
    // Each later part brings its own separator, and a Null part is skipped together with it:
    // "00100", "ROMA" and "RM" give "00100 ROMA (RM)", and without the province "00100 ROMA".
    if (!cap.isNull()) lines[1] = cap.toString().trimmed();
    if (!town.isNull()) lines[1] += QLatin1Char(' ') + town.toString().left(28).trimmed();
    if (!province.isNull()) lines[1] += QStringLiteral(" (") + province.toString().trimmed() + QLatin1Char(')');
    // These three columns may be absent from the source; campo then gives a Null, and the part is
    // left out just like an empty column.
    const QVariant vat = campo(source, QStringLiteral("PART_IVA"));
    const QVariant phone = campo(source, QStringLiteral("TELEFONO"));
    const QVariant register_ = campo(source, QStringLiteral("ALBO"));
    if (!vat.isNull()) lines[2] = DizionMsg(1121, ditta) + QLatin1Char(' ') + vat.toString().trimmed();
    if (!phone.isNull()) lines[2] += QStringLiteral("  ") + DizionMsg(1122, ditta) + QLatin1Char(' ') + phone.toString().trimmed();
    if (!register_.isNull())
      lines[2] += QStringLiteral("  ") + DizionMsg(1123, ditta) + QLatin1Char(' ') + register_.toString().trimmed();
  }
  // The 80 character limit holds for both ways of filling the lines. The third line depends on it,
  // because its captions, number, telephone and register are not cut one by one.
  for (int i = 0; i < 3; ++i) target.SetValue(QStringLiteral("VETTORE%1").arg(i + 1), lines[i].left(80));
}

// ---- Clearing a party slot -------------------------------------------------------

void AzzeraSlot(const ContestoDitta& ditta, RigaCF& head, const QString& suffix, bool address) {
  head.SetValue(QStringLiteral("CODICE_CF") + suffix, 0);
  const QString nameField = QStringLiteral("NOMIN_CF") + suffix;
  // Both sides are trimmed before the comparison, so blanks around the stored name do not matter.
  // The code above is set to 0 even when the name stays.
  const QString name = Testo(head.Value(nameField)).trimmed();
  if (name.isEmpty() || name != DizionMsg(974, ditta).trimmed()) head.SetValue(nameField, QString());
  if (address)
    for (const char* f : {"INDIRIZ_CF", "LOCALIT_CF", "PROVINC_CF", "CAP_CF", "PARTIVA_CF"})
      head.SetValue(QLatin1String(f) + suffix, QString());
}

// ---- Currency --------------------------------------------------------------------

int GestValuteDoc(const QVariant& currency, RigaCF& target, const db::ConnectionInfo& cs, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. GestValuteDoc()"), errore);
  return sect.run([&] {
    if (Vuoto(currency)) return 0;
    db::Recordset rs;
    rs.OpenParams(QStringLiteral("SELECT EXTRAEURO, DECIMALI FROM tbValute WHERE XXX = $1"),
                  {currency.toString().trimmed()}, cs);
    // A currency not found in tbValute is no error: the result is 0 and the target keeps the rate
    // and decimals it had, so callers set their defaults beforehand.
    if (rs.RecordCount() > 0) {
      // The decimals do not depend on this test: with EXTRAEURO 0 and DECIMALI 2, CAMBIO stays as
      // it was and NUMDEC becomes 2.
      if (Numero(rs.Value(QStringLiteral("EXTRAEURO"))) > 0) target.SetValue(QStringLiteral("CAMBIO"), rs.Value(QStringLiteral("EXTRAEURO")));
      target.SetValue(QStringLiteral("NUMDEC"), rs.Value(QStringLiteral("DECIMALI")));
    }
    return 0;
  });
}

int GestValuteDoc(const QVariant& currency, db::Recordset& target, const db::ConnectionInfo& cs, Errore& errore) {
  RigaRs row(target);
  return GestValuteDoc(currency, row, cs, errore);
}

// ---- Withholding settings ------------------------------------------------------------

void CopiaRitenuta(RigaCF& target, const db::Recordset* source, const ContestoDitta& ditta) {
  // The order must match the SELECT on tbConf below, whose columns are read by position. A new
  // field has to be added here, in that SELECT and in the loop's count of 5.
  static const char* const fields[] = {"INTEGRAT", "RITACC", "RITIMP", "ENASARCO", "TIPOCAUSRIT"};
  if (source) {
    // A Null setting leaves the target's own value. When a source is given, its gaps are not
    // filled from tbConf.
    for (const char* f : fields)
      if (!source->Value(QLatin1String(f)).isNull()) target.SetValue(QLatin1String(f), source->Value(QLatin1String(f)));
    return;
  }
  auto cn = ditta.catalogo(Db::Anni).connessione();
  const db::Result r = cn->execute(QStringLiteral("SELECT INTEGRAT, RITACC, RITIMP, ENASARCO, TIPOCAUSRIT FROM tbConf ORDER BY SQZ LIMIT 1"));
  // Without a configuration row the target stays unchanged and this is no error.
  if (r.rows() == 0) return;
  for (int i = 0; i < 5; ++i)
    if (!r.isNull(0, i)) target.SetValue(QLatin1String(fields[i]), r.value(0, i));
}

int ElabRitenuta(db::Recordset& target, const db::Recordset* source, const ContestoDitta& ditta, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ElabRitenuta()"), errore);
  return sect.run([&] {
    // CopiaRitenuta has no error parameter, so it runs inside the section, which turns what it
    // throws into errore and the return code.
    RigaRs row(target);
    CopiaRitenuta(row, source, ditta);
    return 0;
  });
}

// ---- Warehouse cause ---------------------------------------------------------------

bool CopiaCausale(RigaCF& head, const db::Recordset& cause) {
  // This test must come before the first SetValue, so that a missing cause leaves the head as it
  // was.
  if (cause.Eof() || cause.Bof()) return false;
  head.SetValue(QStringLiteral("CODICE_CAUS"), cause.Value(QStringLiteral("CODICE_CAUS")));
  const QVariant d = cause.Value(QStringLiteral("DESC_CAUS"));
  // A Null description becomes empty text, while the other fields are copied as they are, Nulls
  // included.
  head.SetValue(QStringLiteral("DESC_CAUS"), d.isNull() ? QString() : d.toString().trimmed());
  head.SetValue(QStringLiteral("TIPO_CAUS"), cause.Value(QStringLiteral("TIPOLOGIA")));
  head.SetValue(QStringLiteral("CLFR_CAUS"), cause.Value(QStringLiteral("CLIENT_FORN")));
  head.SetValue(QStringLiteral("CNT"), cause.Value(QStringLiteral("CNT")));
  return true;
}

// ---- Accounting cause ---------------------------------------------------------------

double GestCausCont(const QString& code, const QString& kind, const QString& mode, const db::Recordset* rs,
                    const ContestoDitta& ditta) {
  // The mode and the record would let a chosen cause replace the fixed one; the
  // fixed cause of the document kind always applies.
  (void)mode;
  (void)rs;
  const QString c = code.trimmed();
  const QString k = kind.trimmed().toUpper();
  if (c == QLatin1String("10") || c == QLatin1String("12") || c == QLatin1String("37")) return 1;
  // The one code whose result depends on the kind: "c" gives 1 and "F" gives 2, since the kind was
  // trimmed and put in upper case above; other kinds give 0.
  if (c == QLatin1String("36")) return k == QLatin1String("C") ? 1 : (k == QLatin1String("F") ? 2 : 0);
  if (c == QLatin1String("11") || c == QLatin1String("8")) return 2;
  if (c == QLatin1String("14")) return 7;
  if (c == QLatin1String("13")) return 8;
  if (c == QLatin1String("60")) return 9;
  if (c == QLatin1String("33")) return 33;
  if (c == QLatin1String("16")) return 34;
  if (c == QLatin1String("38")) return ditta.CnfAutoFattCod;
  // A code without a fixed cause gives 0.
  return 0;
}

// ---- Party into a caller's record -------------------------------------------------------

int ElabDatiAnagr(const QString& code, const QString& kind, db::Recordset& target, const db::Recordset& party,
                  const QString& card, const ContestoDitta& ditta, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ElabDatiAnagr()"), errore);
  return sect.run([&] {
    const QString c = code.trimmed();
    QString codeField = QStringLiteral("CODICE_CF"), nameField = QStringLiteral("NOMINATIVO");
    static const QStringList nominCf{"15", "41", "42", "600", "801", "3000", "3001", "6003"};
    // Only a first choice of the name field: the branches below may replace it, as 6003 does with
    // IGNOMIN_CF.
    if (nominCf.contains(c)) nameField = QStringLiteral("NOMIN_CF");
    bool withName = true;
    if (c == QLatin1String("603")) {
      // The record has two party slots for this code: kind "C" fills CODICE_CFRF1 and NOMIN_CFRF1,
      // any other kind the RF2 pair.
      const QString sfx = kind == QLatin1String("C") ? QStringLiteral("RF1") : QStringLiteral("RF2");
      codeField = QStringLiteral("CODICE_CF") + sfx;
      nameField = QStringLiteral("NOMIN_CF") + sfx;
    } else if (c == QLatin1String("6021")) {
      codeField = QStringLiteral("CODICE_CFF");
      nameField = QStringLiteral("NOMIN_CFF");
    } else if (c == QLatin1String("6031") || c == QLatin1String("6032")) {
      // The last digit selects the slot: 6032 writes CODICE_CFF2. The name is not written for
      // these two codes.
      codeField = QStringLiteral("CODICE_CFF") + c.right(1);
      withName = false;
    } else if (c == QLatin1String("6003")) {
      codeField = QStringLiteral("IGCODICE_CF");
      nameField = QStringLiteral("IGNOMIN_CF");
    }
    RigaRs row(target);
    // Copies between fields of the same name, Nulls included, so a Null of the party replaces what
    // the target held.
    auto copy = [&](const char* f) { row.SetValue(QLatin1String(f), party.Value(QLatin1String(f))); };
    row.SetValue(codeField, party.Value(QStringLiteral("CODICE")));
    if (withName) row.SetValue(nameField, party.Value(QStringLiteral("NOMINATIVO")));
    if (c == QLatin1String("15")) {
      for (const char* f : {"PREZZ_LIST", "RICARSCON", "FAX", "PERS_RIF", "LINGUART", "FORZALIQ", "FATMLT"}) copy(f);
    } else if (c == QLatin1String("3000") || c == QLatin1String("3001")) {
      for (const char* f : {"ESTERO", "GESTPART", "RITENUTA", "BANCAINC", "CODICE_MRC", "GRUPPO_MRC", "PREZZ_LIST",
                            "RICARSCON", "FAX", "PERS_RIF", "LINGUART", "FORZALIQ", "FATMLT"})
        copy(f);
    } else if (c == QLatin1String("41") || c == QLatin1String("42")) {
      for (const char* f : {"ESTERO", "GESTPART", "RITENUTA", "BANCAINC"}) copy(f);
    } else if (c == QLatin1String("30")) {
      for (const char* f : {"ESTERO", "GESTPART", "RITENUTA"}) copy(f);
      row.SetValue(QStringLiteral("TIPO_CF"), kind);
    } else if (c == QLatin1String("64")) {
      copy("CODCAUSRIT");
    } else if (c == QLatin1String("211")) {
      row.SetValue(QStringLiteral("FATMLT1"), party.Value(QStringLiteral("FATMLT")));
      row.SetValue(QStringLiteral("DATA1"), ditta.DataLav);
      copy("RICARSCON");
    } else if (c == QLatin1String("600")) {
      copy("PREZZ_LIST");
      copy("RICARSCON");
      // Unlike the plain copies, a Null discount keeps the SCONTOVAL already in the row.
      if (!party.Value(QStringLiteral("SCONTO1")).isNull()) row.SetValue(QStringLiteral("SCONTOVAL"), party.Value(QStringLiteral("SCONTO1")));
      row.SetValue(QStringLiteral("NUMTESS"), card);
    } else if (c == QLatin1String("6031") || c == QLatin1String("6032")) {
      // These two codes must be tested before the startsWith("603") branch below, which would
      // match them too and copy nothing more.
      copy("CODICE_MRC");
      copy("GRUPPO_MRC");
    } else if (c == QLatin1String("24")) {
      // For other kinds CLIFOR is not touched, so it keeps the value the row came with.
      if (kind == QLatin1String("F")) row.SetValue(QStringLiteral("CLIFOR"), 1);
    } else if (c.startsWith(QLatin1String("603")) || c == QLatin1String("6021") || c == QLatin1String("6003") ||
               c == QLatin1String("801") || c == QLatin1String("21") || c == QLatin1String("310") ||
               c == QLatin1String("3100")) {
      // code and name only
    } else {
      // Any code not named above ends here and receives the price list and RICARSCON. A new code
      // that wants only the party's code and name must join the branch above.
      copy("PREZZ_LIST");
      copy("RICARSCON");
    }
    return 0;
  });
}

// ---- Party into a journal entry -----------------------------------------------------------

int ElabDatiPN(const QString& kind, db::Recordset& entry, const db::Recordset& party, const db::ConnectionInfo& currencies,
               const ContestoDitta& ditta, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ElabDatiPN()"), errore);
  return sect.run([&] {
    auto copy = [&](const char* f) { entry.SetValue(QLatin1String(f), party.Value(QLatin1String(f))); };
    entry.SetValue(QStringLiteral("CODICE_CF"), party.Value(QStringLiteral("CODICE")));
    for (const char* f : {"NOMINATIVO", "CODICE_PAG", "ALIQCOD", "PERC_IVA", "PERC_IND", "VALUTA"}) copy(f);
    // Defaults set before the currency is read: a blank or unknown currency leaves the company's
    // decimals and a rate of 1, and a known one overwrites them.
    entry.SetValue(QStringLiteral("NUMDEC"), ditta.NumDec);
    entry.SetValue(QStringLiteral("CAMBIO"), 1);
    // The currency's failure is its own: reported as the currency's, nothing more copied.
    Errore currency;
    if (GestValuteDoc(party.Value(QStringLiteral("VALUTA")), entry, currencies, currency) != 0) {
      errore = currency;
      return -1;
    }
    // For a supplier the agent fields are not cleared, they stay as the entry had them.
    if (kind == QLatin1String("C")) {
      copy("CODICE_AG");
      copy("CODICE_AG1");
    }
    for (const char* f : {"ESTERO", "GESTPART", "PREFATTURA", "FLAG8", "FLAG9"}) copy(f);
    entry.SetValue(QStringLiteral("GESTRIT"), party.Value(QStringLiteral("RITENUTA")));
    copy("PA");
    entry.SetValue(QStringLiteral("FLAG5"), party.Value(QStringLiteral("AUTOFATT")));
    // Emptied first, so a credit note, or a party with a Null PCPART, ends without one. NOTACRED
    // is read from the entry and must therefore be set before this call.
    entry.SetValue(QStringLiteral("PCPART"), QString());
    if (!Vero(entry.Value(QStringLiteral("NOTACRED"))) && !party.Value(QStringLiteral("PCPART")).isNull())
      entry.SetValue(QStringLiteral("PCPART"), party.Value(QStringLiteral("PCPART")).toString().trimmed());
    entry.SetValue(QStringLiteral("CEE"), 0);
    entry.SetValue(QStringLiteral("CODCAUSINT"), 0);
    // CEE counts only for a party with an ISO code. With ISO blank and CEE 1, the zeros set above
    // remain in both fields; with ISO filled and CEE 1, both become 1.
    if (!Vuoto(party.Value(QStringLiteral("ISO")))) entry.SetValue(QStringLiteral("CEE"), party.Value(QStringLiteral("CEE")));
    // Tests the entry's CEE, not the party's, so it must follow the line that may have copied it.
    if (Vero(entry.Value(QStringLiteral("CEE")))) entry.SetValue(QStringLiteral("CODCAUSINT"), 1);
    if (!party.Value(QStringLiteral("CODCAUSRIT")).isNull()) copy("CODCAUSRIT");
    if (Vero(party.Value(QStringLiteral("RITENUTA")))) {
      sect.step(QStringLiteral("Sect. ElabRitenuta()"));
      // The null source makes the settings come from the company's tbConf, not from the party.
      // Fields copied before a failure here stay in the entry.
      if (ElabRitenuta(entry, nullptr, ditta, errore) != 0) return -1;
    }
    return 0;
  });
}

// ---- The collection month of a party ---------------------------------------------------------

int ScriviMeseRiba(db::Connection& cn, const MeseRibaCF& pending, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ScriviMeseRiba()"), errore);
  return sect.run([&] {
    // The table is qualified with the schema of the pending catalog, because the connection
    // belongs to the save and need not have that catalog as its default.
    const QString table = schema::SchemaOf(pending.catalog) + QLatin1Char('.') + db::SafeName(pending.table);
    // Nothing is committed here, so the change stands or falls with the caller's transaction. A
    // code that matches no row changes nothing and still gives 0.
    cn.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET MESERIBA = $1 WHERE CODICE = $2"),
               {pending.monthKey, pending.code});
    return 0;
  });
}
