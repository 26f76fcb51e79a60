/*
 * Describes the program's small code tables as data and supplies the shared SQL that lists, adds
 * and deletes their rows. costruisci fills one descriptor for each kind; a window's tag selects
 * one through TipoDiTag, and the other functions work from that descriptor and the company
 * context. NuovoAXXX inserts a row with a starting text and returns its key for editing.
 * CancellaAXXX does not ask RifiutoCancAXXX itself, so a caller that wants the deletion rules
 * applied must ask first. The Bollettari kind stands apart: its table belongs to a year, and each
 * of its rows owns further tables, created and dropped with it.
 */
#include "parties/engine/MdAXXX.h"

#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"

using namespace morvo;

namespace {

using C = ConfrontoTag;
using T = TestoNuovo;
using R = RegolaCanc;

// The columns a list shows by default: the code and the description.
QVector<ColonnaAXXX> codiceDescrizione(const char* key, const char* desc, const char* caption = "Descrizione") {
  return {{"Cod.", key, 800}, {caption, desc, 4200}};
}

// The order counts wherever tags overlap, because TipoDiTag stops at the first match. A new kind
// that matches by prefix must not take the tag of an entry below it. The values are positional, so
// each entry has to follow the field order of TipoAXXX.
QVector<TipoAXXX> costruisci() {
  QVector<TipoAXXX> t;
  t.append({"Zone", C::Esatto, "tbZone", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false, "Zone",
            "A-1Altro", "Zone", R::Nessuna, nullptr, 0,
            {{"MaskEdBox2", "XXX"}, {"MaskEdBox3", "PREFIX", "Prefisso", ">&&&&&"}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Aspetto Merci", C::Esatto, "tbAspMerc", Db::Varie, "CODICE_MER", "TIPO", "TIPO", T::Intero, nullptr, "TIPO", false,
            "AspMerc", "Anagrafiche", "Aspetto Merci", R::Nessuna, nullptr, 0,
            {{"MaskEdBox2", "TIPO"}, {"Text1", "XXX", "Note"}},
            codiceDescrizione("CODICE_MER", "TIPO")});
  t.append({"Tipi Materiale", C::Esatto, "tbMateriali", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false,
            nullptr, "Anagrafiche", "Tipi Materiale", R::Nessuna, nullptr, 0,
            {{"MaskEdBox2", "XXX"},
             {"MaskEdBox4", "SPESS", "Spessore", nullptr, true},
             {"MaskEdBox5", "PESOSP", "Peso specifico (kg/dm3)", nullptr, true},
             {"MaskEdBox7", "COSTO", "Costo al kg", nullptr, true}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Colori Materiale", C::Esatto, "tbColori", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false,
            nullptr, "Anagrafiche", "Colori Materiale", R::Nessuna, nullptr, 0,
            {{"MaskEdBox2", "XXX"}, {"MaskEdBox7", "COSTO", "Costo al m2", nullptr, true}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Nazioni", C::Esatto, "tbNazioni", Db::Varie, "CODICE", "NAZIONE", "NAZIONE", T::Intero, nullptr, "NAZIONE", true,
            "Nazioni", "A-1Altro", "Nazioni", R::Nessuna, nullptr, 0, {{"MaskEdBox2", "NAZIONE", "Nazione"}},
            codiceDescrizione("CODICE", "NAZIONE", "Nazione")});
  // Matched by prefix: a tag with more text after "Province" still opens this table, but
  // ReportAXXX gives it no report.
  t.append({"Province", C::Inizio, "tbProvincie", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false,
            "Province", "A-1Altro", "Province", R::Nessuna, nullptr, 0, {{"MaskEdBox2", "XXX"}},
            codiceDescrizione("CODICE", "XXX")});
  // The starting text is cut to four characters, in step with the mask of the TIPO box, which has
  // four places.
  t.append({"Gruppi", C::Inizio, "tbGrpMrc", Db::Varie, "CODICE_MRC", "TIPO", "TIPO", T::Quattro, "TIPO", "NOTE", false,
            "GrpMrc", "A-1Altro", "Gruppi Merc.", R::Nessuna, nullptr, 0,
            {{"MaskEdBox3", "TIPO", "Sigla", ">&&&&"},
             {"MaskEdBox2", "NOTE"},
             {"MaskEdBox46", "PCPART"},
             {"MaskEdBox10", "PCPARTA"},
             {"MaskEdBox11", "PCPARTV"},
             {"Text1", "PATHH", "File", nullptr, false, true}},
            {{"Cod.", "CODICE_MRC", 800}, {"Sigla", "TIPO", 800}, {"Descrizione", "NOTE", 3800}}});
  // The match has to be exact: by prefix this entry would also take "Categorie Contratti", which
  // comes next and lives in another table and catalog.
  t.append({"Categorie", C::Esatto, "tbSettori", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false, "Categorie",
            "A-1Altro", "Categorie", R::Nessuna, nullptr, 0, {{"MaskEdBox2", "XXX"}, {"Combo1", "SOTTOCATEGORIA", "Sottocategoria di"}},
            {{"Cod.", "CODICE", 800}, {"Descrizione", "XXX", 3400}, {"Sottocategoria di", "SOTTOCATEGORIA", 2000}}});
  t.append({"Categorie Contratti", C::Esatto, "tbCategoria", Db::Contratti, "CODICE_MRC", "TIPO", "TIPO", T::Quattro, nullptr,
            "XXX", false, "CategorieContr", "A-1Altro", "Categorie", R::Nessuna, nullptr, 0,
            {{"MaskEdBox3", "TIPO", "Sigla", ">&&&&"}, {"MaskEdBox2", "XXX"}},
            {{"Cod.", "CODICE_MRC", 800}, {"Sigla", "TIPO", 800}, {"Descrizione", "XXX", 3800}}});
  t.append({"Valute", C::Esatto, "tbValute", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false, "Valute",
            "A-1Altro", "Valute", R::Valute, nullptr, 0,
            {{"MaskEdBox2", "XXX"},
             {"MaskEdBox3", "SIGLA", "Sigla", ">&&&&&"},
             {"MaskEdBox5", "EXTRAEURO", nullptr, nullptr, true},
             {"MaskEdBox6", "DECIMALI", nullptr, nullptr, true}},
            {{"Cod.", "CODICE", 800}, {"Sigla", "SIGLA", 800}, {"Valuta", "XXX", 3000}, {"Cambio", "EXTRAEURO", 1500}}});
  // This kind and the next share a tag and differ by its last character: "Varianti" opens
  // tbVarianti, while "Varianti 2" ends in 2 and opens tbVarianti1. The two conditions exclude
  // each other, so their order does not matter.
  t.append({"Varianti", C::InizioNonFine2, "tbVarianti", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false,
            "Varianti", "A-1Altro", "Varianti", R::Nessuna, nullptr, 0,
            {{"MaskEdBox2", "XXX"}, {"Text1", "NOTE", "Note"}, {"MaskEdBox7", "ORD", "Ordine", nullptr, true}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Varianti", C::InizioFine2, "tbVarianti1", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false,
            "Varianti1", "A-1Altro", "Varianti 2", R::Nessuna, nullptr, 0,
            {{"MaskEdBox2", "XXX"}, {"Text1", "NOTE", "Note"}, {"MaskEdBox7", "ORD", "Ordine", nullptr, true}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Marche Articoli", C::Esatto, "tbMarche", Db::Varie, "CODICE", "MARCA", "MARCA", T::Intero, "CODICE_MARC", "MARCA",
            false, "Marche", "A-1Altro", "Marche", R::Nessuna, nullptr, 0,
            {{"MaskEdBox3", "CODICE_MARC", "Sigla", ">&&&&&&&&&&"},
             {"MaskEdBox2", "MARCA", "Marca"},
             {"MaskEdBox7", "CODICE_CF", "Fornitore", nullptr, false, true}},
            {{"Cod.", "CODICE", 800}, {"Sigla", "CODICE_MARC", 1200}, {"Marca", "MARCA", 3600}}});
  t.append({"Automezzi", C::Esatto, "tbAuto", Db::Varie, "CODICE", "MEZZOTRASP", "MEZZOTRASP", T::Intero, nullptr, "MEZZOTRASP", false,
            "Automezzi", "A-1Altro", "Automezzi", R::Nessuna, nullptr, 0,
            {{"MaskEdBox2", "MEZZOTRASP", "Mezzo di trasporto"}, {"Text1", "AUTISTA", "Autista"}, {"MaskEdBox7", "XXX", "Note"}},
            {{"Cod.", "CODICE", 800}, {"Mezzo di trasporto", "MEZZOTRASP", 3000}, {"Autista", "AUTISTA", 2200}}});
  // Exact for the same reason as Categorie: "Tipologie Allegati" and "Tipologie Liste Prelievo"
  // begin with this tag.
  t.append({"Tipologie", C::Esatto, "tbTipologie", Db::Varie, "CODICE", "TIPANA", "TIPANA", T::Intero, nullptr, "XXX", false,
            "TipAna", "A-1Altro", "Tipologie Anagr.", R::Nessuna, nullptr, 0,
            {{"MaskEdBox2", "TIPANA", "Tipologia"}, {"Text1", "XXX", "Note"}},
            {{"Cod.", "CODICE", 800}, {"Tipologia", "TIPANA", 2200}, {"Note", "XXX", 3000}}});
  t.append({"Tipologie Allegati", C::Esatto, "tbTipAll", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false,
            "TipAll", "A-1Altro", "Tipologie Allegati", R::Nessuna, nullptr, 0, {{"MaskEdBox2", "XXX"}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Reparti Cassa", C::Esatto, "tbReparti", Db::Varie, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false, "RepCas",
            "A-1Altro", "Reparti Cassa", R::UltimoReparto, nullptr, 0,
            {{"MaskEdBox2", "XXX"},
             {"MaskEdBox7", "ALIQCOD", "Aliquota IVA", nullptr, false, true},
             {"MaskEdBox5", "CODICE_IVA", "% IVA", nullptr, false, true}},
            {{"Cod.", "CODICE", 800}, {"Descrizione", "XXX", 3400}, {"Aliq.", "ALIQCOD", 700}, {"% IVA", "CODICE_IVA", 800}}});
  // "tbBol" is only the stem of the name; TabellaAXXX adds the year suffix.
  t.append({"Bollettari", C::Inizio, "tbBol", Db::Bolle, "CODICE", "TIPO", "TIPO", T::Intero, nullptr, "TIPO", false, nullptr,
            "M-4Altro", "Bollettari", R::Bollettari, nullptr, 0, {{"MaskEdBox2", "TIPO"}, {"Text1", "XXX", "Note"}},
            codiceDescrizione("CODICE", "TIPO")});
  // SQZ is the row's key and REGIVA the register number shown to the user. They are separate
  // values: NuovoAXXX works out REGIVA, while SQZ comes back from the insert.
  t.append({"Registri IVA", C::Esatto, "tbRegistri", Db::Contab, "SQZ", "TIPO", "REGIVA1", T::Registro, nullptr, "TIPO", false,
            nullptr, "Contabilità", "Registri Iva", R::Registri, nullptr, 0,
            {{"MaskEdBox7", "REGIVA", "N° Registro", nullptr, false, true},
             {"MaskEdBox2", "REGIVA1"},
             {"MaskEdBox4", "REGIVA2", "Titolo di stampa"},
             {"Combo1", "TIPO", "Tipo Registro"},
             {"Check1", "CEE"},
             {"Check2", "REVCHARGE"},
             {"Check3", "IVASOSP"},
             {"Check4", "LIQIVA"},
             {"Check5", "IVA74TER"},
             {"Check6", "CONTSEMPL"}},
            {{"Cod.", "SQZ", 700}, {"N°", "REGIVA", 600}, {"Tipo", "TIPO", 600}, {"Descrizione", "REGIVA1", 3600}}});
  // "CodNatura" is the column of tbItCausali that RifiutoCancAXXX searches before a deletion. The
  // next two kinds do the same with "CodModi" and "CodCondiz".
  t.append({"Natura", C::Esatto, "tbItNatura", Db::Anni, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false, nullptr,
            "Intrastat", "Natura Transazioni", R::Intrastat, "CodNatura", 0, {{"MaskEdBox2", "XXX"}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Modi Trasporto", C::Esatto, "tbItModi", Db::Anni, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false, nullptr,
            "Intrastat", "Modi Trasporto", R::Intrastat, "CodModi", 0, {{"MaskEdBox2", "XXX"}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Condizioni", C::Esatto, "tbItCondizioni", Db::Anni, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false,
            nullptr, "Intrastat", "Condizioni Consegna", R::Intrastat, "CodCondiz", 0, {{"MaskEdBox2", "XXX"}},
            codiceDescrizione("CODICE", "XXX")});
  // Here the user edits the code itself, in MaskEdBox1, so ChiaveRiga identifies the row by SQZ
  // instead.
  t.append({"Nomenclature", C::Esatto, "tbItNomencl", Db::Anni, "CODICE", "XXX", "CODICE", T::Nomenclatura, "CODICE", "XXX",
            false, nullptr, "Intrastat", "Nomenclature", R::Nomenclature, nullptr, 0,
            {{"MaskEdBox1", "CODICE", "Codice", "########"}, {"MaskEdBox2", "XXX"}},
            {{"Codice", "CODICE", 1200}, {"Descrizione", "XXX", 4200}}});
  t.append({"Tipo Chiamate", C::Esatto, "tbTipoCh", Db::Commesse, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX", false,
            "TipoCh", "Morvo", "Tipo Chiamate", R::Nessuna, nullptr, 1164, {{"MaskEdBox2", "XXX"}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Tipologie Liste Prelievo", C::Esatto, "tbTipoLP", Db::Commesse, "CODICE", "XXX", "XXX", T::Intero, nullptr, "XXX",
            false, "TipoLP", "Morvo", "Tipologie LP", R::Nessuna, nullptr, 1232, {{"MaskEdBox2", "XXX"}},
            codiceDescrizione("CODICE", "XXX")});
  t.append({"Stati Lavorazione", C::Esatto, "tbStatiLav", Db::Varie, "CODICE", "TIPO", "TIPO", T::Quattro, nullptr, "XXX", false,
            "StatiLav", "Morvo", "Stati Lavorazione", R::Nessuna, nullptr, 1233,
            {{"MaskEdBox3", "TIPO", "Sigla", ">&&&&"}, {"MaskEdBox2", "XXX"}},
            {{"Cod.", "CODICE", 800}, {"Tipo", "TIPO", 700}, {"Note", "XXX", 3300}}});
  return t;
}

// The comparison is case sensitive and counts blanks, so "valute" or "Valute " does not match the
// exact tag "Valute".
bool corrisponde(const TipoAXXX& k, const QString& tag) {
  switch (k.confronto) {
    case C::Esatto: return tag == QLatin1String(k.tag);
    case C::Inizio: return tag.startsWith(QLatin1String(k.tag));
    case C::InizioFine2: return tag.startsWith(QLatin1String(k.tag)) && tag.endsWith(QLatin1Char('2'));
    case C::InizioNonFine2: return tag.startsWith(QLatin1String(k.tag)) && !tag.endsWith(QLatin1Char('2'));
  }
  return false;
}

// A table of the kind's catalog or of the company's other catalogs, when the
// program defines it and the catalog has it.
bool esiste(db::Connection& cn, const QString& qualified) {
  // A name the program does not define is answered before any query. For one that it defines,
  // to_regclass gives NULL instead of an error when the table does not exist, so a year without
  // the table simply reads as false.
  if (!db::KnownTable(qualified)) return false;
  return cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {db::CheckedTableName(qualified)}).value(0, 0).toBool();
}

}  // namespace

const QVector<TipoAXXX>& TipiAXXX() {
  // Built once, at the first call, and constant from then on. The pointers and references that
  // TipoDiTag and TipoValute hand out therefore stay valid while the program runs.
  static const QVector<TipoAXXX> t = costruisci();
  return t;
}

// Null for a tag that no entry matches, so the caller must test the result.
const TipoAXXX* TipoDiTag(const QString& tag) {
  for (const TipoAXXX& k : TipiAXXX())
    if (corrisponde(k, tag)) return &k;
  return nullptr;
}

// Dereferenced without a test: the list must keep an entry that answers to "Valute".
const TipoAXXX& TipoValute() { return *TipoDiTag(QStringLiteral("Valute")); }

QString ReportAXXX(const TipoAXXX& k, const QString& tag) {
  // An empty result means that the kind has nothing to print.
  if (k.stampa == nullptr) return QString();
  // The provinces' report lists them all: only the plain purpose prints it.
  if (k.confronto == ConfrontoTag::Inizio && QLatin1String(k.tag) == QLatin1String("Province") && tag != QLatin1String("Province"))
    return QString();
  return QString::fromLatin1(k.stampa);
}

QString TabellaAXXX(const TipoAXXX& k, const ContestoDitta& ditta) {
  QString t = QLatin1String(k.tabella);
  // With the suffix "24" the name becomes "tbBol24". The other kinds have one table for all years.
  if (k.regola == RegolaCanc::Bollettari) t += ditta.AnnoSfx;
  return t;
}

Catalogo CatalogoAXXX(const TipoAXXX& k, const ContestoDitta& ditta) { return ditta.catalogo(k.catalogo); }

CondizioneSql ElencoAXXX(const TipoAXXX& k, const ContestoDitta& ditta) {
  // Selects all columns, because the edit boxes name some that the grid does not show, such as
  // SPESS of tbMateriali. The rows come sorted by the description, not by the code. The table name
  // cannot be a bound value, so it goes through SafeName.
  return {QStringLiteral("SELECT * FROM ") + db::SafeName(TabellaAXXX(k, ditta)) + QStringLiteral(" ORDER BY ") +
              QLatin1String(k.descrizione),
          {}};
}

QStringList CategorieMadri(db::Connection& cn, const QVariant& code) {
  // Lists only categories that have no parent themselves, which keeps the tree at two levels, and
  // leaves out the one being edited so that it cannot become its own parent. A parent made of
  // blanks counts as none.
  const db::Result r = cn.execute(
      QStringLiteral("SELECT XXX FROM tbSettori WHERE (SOTTOCATEGORIA IS NULL OR rtrim(SOTTOCATEGORIA) = '') AND CODICE <> $1 ORDER BY XXX"),
      {code});
  QStringList l;
  for (int i = 0; i < r.rows(); ++i) l << r.text(i, 0).trimmed();
  return l;
}

QString ChiaveRiga(const TipoAXXX& k) {
  // New nomenclatures all start as "00000000" and their code can be changed later, so the code
  // cannot identify the row.
  return k.testo == TestoNuovo::Nomenclatura ? QStringLiteral("SQZ") : QString::fromLatin1(k.chiave);
}

// The text a new row carries until the user types one. With CnfAutoCdA set to "ABCDEF", a Quattro
// kind starts as "ABCD" and an Intero kind as "ABCDEF".
QString TestoNuovoAXXX(const TipoAXXX& k, const ContestoDitta& ditta) {
  switch (k.testo) {
    case TestoNuovo::Quattro: return ditta.CnfAutoCdA.left(4);
    case TestoNuovo::Nomenclatura: return QStringLiteral("00000000");
    case TestoNuovo::Registro: return DizionMsg(776, ditta);
    case TestoNuovo::Intero: break;
  }
  return ditta.CnfAutoCdA;
}

QVariant NuovoAXXX(db::Connection& cn, const TipoAXXX& k, const ContestoDitta& ditta) {
  // Covers the row and, for the Bollettari, the tables that go with it: either everything is there
  // after the commit or nothing is.
  db::Transaction tx(cn);
  const QString table = TabellaAXXX(k, ditta);
  const QString t = db::SafeName(table);
  const QString key = db::SafeColumn(ChiaveRiga(k));
  QVariant value;
  if (k.testo == TestoNuovo::Registro) {
    // The highest number and one, under the numbering lock until the row is in:
    // no number is given twice, nor again after a deletion.
    LockNumbering(cn, table);
    // An empty table gives 0 + 1 = 1; registers 1, 2 and 5 give 6, so gaps are not filled.
    const int next = cn.execute(QStringLiteral("SELECT COALESCE(MAX(REGIVA), 0) + 1 FROM ") + t).value(0, 0).toInt();
    const QString text = DizionMsg(776, ditta);
    // The second parameter is used twice, so description and print title start with the same text.
    // The type starts as 'V'.
    value = cn.execute(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (REGIVA, TIPO, REGIVA1, REGIVA2) VALUES ($1, 'V', $2, $2) RETURNING ") + key,
                       {next, text})
                .value(0, 0);
  } else {
    // Fills a single column and leaves the others to the table's defaults. RETURNING brings back
    // the key in the same statement, with no second query that could pick up another user's row.
    value = cn.execute(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + db::SafeColumn(QLatin1String(k.colonnaNuovo)) +
                           QStringLiteral(") VALUES ($1) RETURNING ") + key,
                       {TestoNuovoAXXX(k, ditta)})
                .value(0, 0);
  }
  // Comes after the insert because the book's tables are created for the key just returned, and
  // before the commit so that a failure here takes the row back too.
  if (k.regola == RegolaCanc::Bollettari) schema::CreateBook(cn, ditta.AnnoSfx, long(value.toLongLong()));
  tx.commit();
  return value;
}

// Only reads: 0 means that the row may go, another value is the number of the refusal. `ultima`
// matters to the UltimoReparto rule alone.
int RifiutoCancAXXX(db::Connection& cn, const TipoAXXX& k, const db::Recordset& row, bool ultima, const ContestoDitta& ditta) {
  switch (k.regola) {
    case RegolaCanc::Valute:
      // Codes up to 5 are kept, and so is a currency named EURO under whatever code: code 12 named
      // "euro " is refused as well. UtService lifts both conditions.
      if (!ditta.UtService && (row.Value(QStringLiteral("CODICE")).toInt() <= 5 ||
                         row.Value(QStringLiteral("XXX")).toString().trimmed().compare(QLatin1String("EURO"), Qt::CaseInsensitive) == 0))
        return 119;
      return 0;
    case RegolaCanc::Bollettari:
      // The book with code 1 cannot be deleted, whether or not it holds documents; CancellaAXXX
      // checks the contents of the others.
      return row.Value(QStringLiteral("CODICE")).toInt() == 1 ? 119 : 0;
    case RegolaCanc::Registri:
      // Tests the row's key, not the register number: a row with SQZ 15 is kept and one with 16
      // may go, whatever their REGIVA.
      return row.Value(QStringLiteral("SQZ")).toInt() <= 15 ? 119 : 0;
    case RegolaCanc::UltimoReparto:
      // Only the last department may be deleted. The caller works out whether this row is the
      // last.
      return ultima ? 0 : 355;
    case RegolaCanc::Intrastat: {
      // A cause of the Intrastat movements that names the code keeps it.
      const QString causes = db::CheckedCatalog(cn.DefaultDatabase()) + QStringLiteral(".tbItCausali");
      // Without the table of causes nothing can refer to the code, so the deletion is allowed.
      if (!esiste(cn, causes)) return 0;
      const db::Result r = cn.execute(QStringLiteral("SELECT 1 FROM ") + db::SafeName(causes) + QStringLiteral(" WHERE ") +
                                          db::SafeColumn(QLatin1String(k.colonnaUso)) + QStringLiteral(" = $1 LIMIT 1"),
                                      {row.Value(QStringLiteral("CODICE"))});
      return r.rows() > 0 ? 354 : 0;
    }
    case RegolaCanc::Nomenclature: {
      // The movements are in another catalog than the nomenclatures, hence the qualified name.
      // Only the table of the context's year is searched, so a use in another year does not hold
      // the code back.
      const QString moves = db::CheckedCatalog(ditta.nomeCatalogo(Db::ContabPN)) + QStringLiteral(".tbIntra") + ditta.AnnoSfx;
      if (!esiste(cn, moves)) return 0;
      const db::Result r = cn.execute(QStringLiteral("SELECT 1 FROM ") + db::SafeName(moves) + QStringLiteral(" WHERE CODNOMEN = $1 LIMIT 1"),
                                      {row.Value(QStringLiteral("CODICE")).toString().trimmed()});
      return r.rows() > 0 ? 354 : 0;
    }
    case RegolaCanc::Nessuna: break;
  }
  return 0;
}

int CancellaAXXX(db::Connection& cn, const TipoAXXX& k, const QVariant& key, const ContestoDitta& ditta) {
  const QString table = TabellaAXXX(k, ditta);
  const QString column = ChiaveRiga(k);
  db::Transaction tx(cn);
  // Taken inside the transaction and before the checks below, so that the row is already locked
  // when the book's contents are examined.
  BloccaRighe(cn, cn.DefaultDatabase(), table, {column}, db::SafeColumn(column) + QStringLiteral(" = $1"), {key});
  if (k.regola == RegolaCanc::Bollettari) {
    // Two passes on purpose: the first makes sure that all the book's tables are empty, and only
    // then does the second drop them. With a single pass, tables would already be dropped when a
    // later one turned out to hold rows.
    const QStringList tables = schema::BookTables(ditta.AnnoSfx, long(key.toLongLong()));
    for (const QString& b : tables) {
      // A table that does not exist has nothing to protect and is passed over; the IF EXISTS of
      // the second pass allows for the same case.
      if (!cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {db::CheckedTableName(b)}).value(0, 0).toBool()) continue;
      if (cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + db::SafeName(b) + QLatin1Char(')')).value(0, 0).toBool())
        return 354;  // rolled back: nothing dropped
    }
    for (const QString& b : tables) cn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + db::SafeName(b));
  }
  // Deletes by ChiaveRiga's column, so for nomenclatures `key` must be the SQZ and not the code.
  cn.execute(QStringLiteral("DELETE FROM ") + db::SafeName(table) + QStringLiteral(" WHERE ") + db::SafeColumn(column) +
                 QStringLiteral(" = $1"),
             {key});
  tx.commit();
  return 0;
}

// Tells whether another row already has this code. The row's own SQZ is left out, so saving it
// unchanged is no duplicate: if row 7 holds "01012100", asking with 7 gives false and asking with
// 9 gives true.
bool NomenclaturaPresente(db::Connection& cn, const QString& code, const QVariant& sqz) {
  return cn.execute(QStringLiteral("SELECT 1 FROM tbItNomencl WHERE CODICE = $1 AND SQZ <> $2 LIMIT 1"), {code, sqz}).rows() > 0;
}
