/*
 * Searches, deletes and imports the customer price-list rows of tbListP. An import goes in a fixed
 * order: LeggiDefinizione loads the field layout and the column types, LeggiFileListino runs
 * LeggiRighe over the file once to check it and once to keep its lines, and ScriviImport turns the
 * kept RigaListino values into rows. The DefinizioneImport shared by the reading steps holds an
 * open recordset whose current row they move, so one definition must not serve two readings at
 * once. The reading steps only query the database; each writing function works inside one
 * transaction and commits as its last step.
 */
#include "articles/engine/MdListiniCliente.h"

#include <QDate>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>

#include "articles/engine/MdArticoli.h"
#include "articles/engine/MdNewArt.h"
#include "core/engine/MdChiavi.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// SQZ, the row key, closes both orders, so rows equal in the other columns still come out in a
// fixed sequence.
const QString kOrdine = QStringLiteral("NOMINATIVO, CODICE, SIMUL DESC, QUANTITA, VAR, VAR1, SQZ");
const QString kOrdineCodice = QStringLiteral("CODICE, NOMINATIVO, SIMUL DESC, QUANTITA, VAR, VAR1, SQZ");


// The names are those information_schema gives in data_type: "character varying" is caught by its
// "char", and an extension type such as citext is reported as USER-DEFINED.
bool testo(const QString& type) { return type.contains(QLatin1String("char")) || type == QLatin1String("text") || type == QLatin1String("USER-DEFINED"); }
bool intero(const QString& type) { return type == QLatin1String("integer") || type == QLatin1String("bigint"); }
// A smallint column is taken as a flag, not as a number, so LeggiRighe reads T/F, 1/0 or -1 for
// it; that is why intero leaves smallint out.
bool bandiera(const QString& type) { return type == QLatin1String("smallint"); }

// A field of a line: at its column in the fixed layout, between the delimiters in
// the other (the last running to the end of the line).
QString campo(const DefinizioneImport& def, const QString& line, int i, const QStringList& parts) {
  // Columns count from 1: colonna 11 with lunghezza 5 takes the characters at indexes 10 to 14.
  // The lower bound on the length matters because mid() with -1 would return the whole rest of the
  // line.
  if (!def.separato) {
    const CampoImport& c = def.campi[i];
    return line.mid(qMax(0, c.colonna - 1), qMax(0, c.lunghezza));
  }
  // The last field takes back the separators found inside it: with three fields and ";", the line
  // "A;B;C;D" gives "C;D" as the third. A field the line doesn't reach reads as empty.
  if (i < def.campi.size() - 1) return parts.value(i);
  return i < parts.size() ? parts.mid(i).join(def.separatore) : QString();
}
// Splits the line again at each call, so it suits the single look-ups made when a line is refused;
// the reading loop passes parts cut once.
QString campo(const DefinizioneImport& def, const QString& line, int i) {
  return campo(def, line, i, def.separato ? line.split(def.separatore) : QStringList());
}

}  // namespace

// Makes typed text match literally in a LIKE pattern: "10%_A" becomes "10\%\_A". The backslash is
// escaped too, or a typed one would change the meaning of the character after it.
QString LetteraleLike(const QString& text) {
  QString p;
  for (QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) p += QLatin1Char('\\');
    p += c;
  }
  return p;
}

// Each placeholder takes its number from the size of params just after its value is appended, so
// the numbering holds whichever filters are given: with the code alone, the code is $1. Zero or
// negative numero and blank texts add no condition.
CondizioneSql SqlListini(long numero, const QString& cliente, const QString& codice, bool vuota) {
  QVariantList params;
  QStringList cond;
  if (numero > 0) {
    params.append(qlonglong(numero));
    cond.append(QStringLiteral("NUMERO = $%1").arg(params.size()));
  }
  if (!cliente.trimmed().isEmpty()) {
    // The wildcard is added after the escaping, so it is the only one in the pattern and the
    // search is by the beginning of the name.
    params.append(LetteraleLike(cliente.trimmed()) + QLatin1Char('%'));
    cond.append(ComeRicerca(db::SafeColumn(QStringLiteral("NOMINATIVO")), QStringLiteral("$%1").arg(params.size())));
  }
  if (!codice.trimmed().isEmpty()) {
    params.append(LetteraleLike(codice.trimmed()) + QLatin1Char('%'));
    cond.append(ComeRicerca(db::SafeColumn(QStringLiteral("CODICE")), QStringLiteral("$%1").arg(params.size())));
  }
  QString sql = QStringLiteral("SELECT * FROM tbListP");
  if (!cond.isEmpty()) sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
  sql += QStringLiteral(" ORDER BY ") + (codice.trimmed().isEmpty() ? kOrdine : kOrdineCodice);
  // LIMIT 0 gives the columns without rows, for a caller that needs the structure of the result
  // only.
  if (vuota) sql += QStringLiteral(" LIMIT 0");
  return {sql, params};
}

void EliminaRigaListino(db::Connection& cn, long sqz) {
  db::Transaction tx(cn);
  // Goes before the DELETE and in the same transaction, with the same condition, so the row is
  // held before it is removed.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbListP"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {qlonglong(sqz)});
  cn.execute(QStringLiteral("DELETE FROM tbListP WHERE SQZ = $1"), {qlonglong(sqz)});
  tx.commit();
}

// Returns how many rows were really deleted, which can be fewer than the keys passed; an empty
// list returns before a transaction is opened.
int EliminaListiniScaduti(db::Connection& cn, const QList<qlonglong>& sqz) {
  if (sqz.isEmpty()) return 0;
  db::Transaction tx(cn);
  // A row whose DATA2 is null or blank is spared even if its key is in the list. DATA2 is not
  // compared with today's date here: the choice of the keys settles which rows have expired.
  const QString cond = QStringLiteral("SQZ = ANY($1::integer[]) AND DATA2 IS NOT NULL AND RTRIM(DATA2) <> ''");
  const QVariantList p{db::ArrayText(sqz)};
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbListP"), {QStringLiteral("SQZ")}, cond, p);
  // RETURNING gives back one row for each deletion, so rows() is the count.
  const int n = cn.execute(QStringLiteral("DELETE FROM tbListP WHERE ") + cond + QStringLiteral(" RETURNING SQZ"), p).rows();
  tx.commit();
  return n;
}

// Turns a typed date into six digits and leaves ddmmyy untouched when it refuses. The digits stay
// in the typed order, day first unless FmtData is "mmddyy": "1/2/24" gives "010224", which is 1
// February by default and 2 January under "mmddyy".
bool DataListino(const ContestoDitta& ditta, const QString& typed, QString& ddmmyy) {
  // Compiled once: an import reads a date a line.
  static const QRegularExpression separatori(QStringLiteral("[-/._ ]")), parti(QStringLiteral("[-/.]"));
  // Text made only of separators and blanks, such as an unfilled "  /  /  ", counts as no date: it
  // is accepted and gives an empty result.
  QString rest = typed;
  rest.remove(separatori);
  if (rest.isEmpty()) {
    ddmmyy.clear();
    return true;
  }
  QString digits;
  const QStringList parts = typed.trimmed().split(parti);
  // Only three parts are padded to two digits; other text must already be six digits. A four-digit
  // year doesn't pass: "1/2/2024" becomes "01022024", eight characters, and fails the length test
  // below.
  if (parts.size() == 3) {
    for (const QString& p : parts) digits += p.trimmed().rightJustified(2, QLatin1Char('0'));
  } else {
    digits = typed.trimmed();
  }
  if (digits.size() != 6) return false;
  for (QChar c : digits)
    if (!c.isDigit()) return false;
  const int a = digits.left(2).toInt(), b = digits.mid(2, 2).toInt();
  int y = digits.right(2).toInt();
  // Two-digit years turn at 50: 49 is 2049 and 50 is 1950.
  y += y < 50 ? 2000 : 1900;
  const QDate d = ditta.FmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
  const int now = ditta.oggi().year();
  // The year must also lie within 70 years of the working date's: with 2025 the range is 1955 to
  // 2095, so "50", read as 1950, is refused though it is a valid date.
  if (!d.isValid() || d.year() < now - 70 || d.year() > now + 70) return false;
  ddmmyy = digits;
  return true;
}

// ---- The import ------------------------------------------------------------------------

int LeggiDefinizione(db::Connection& ximp, db::Connection& art, DefinizioneImport& def, QString& nome) {
  // Gives 0 when the definition can be used, otherwise the number of the message to show; nome is
  // set only with 9993, to the field that has no column. On a failure def may be left partly
  // filled.
  def = DefinizioneImport{};
  // The one definition of the kind; a second would not mix its fields with the first's.
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenParams(QStringLiteral("SELECT e.PATHH, e.SEPCAMP, e.SEPCAMPD, x.CAMPO, x.TIPOCAMPO, x.COLONNA, x.LUNGHEZZA, x.FORMATO, x.SQZ "
                                "FROM tbImEx e JOIN tbImExx x ON x.NUMERO = e.NUMERO "
                                "WHERE e.NUMERO = (SELECT min(NUMERO) FROM tbImEx WHERE TIPOTABELLA = 'D') ORDER BY x.SQZ"),
                 {}, ximp.info());
  // The recordset stays open with the definition because LeggiRighe goes back to its rows for
  // FORMATO and hands them to the formatting callback.
  def.righe = rs;
  if (rs->RecordCount() > 0) {
    rs->MoveFirst();
    def.path = rs->Value(QStringLiteral("PATHH")).toString().trimmed();
    def.separato = rs->Value(QStringLiteral("SEPCAMP")).toInt() != 0;
    def.separatore = rs->Value(QStringLiteral("SEPCAMPD")).toString().left(1);
  }
  // A missing definition ends here too, since without rows the path stays empty.
  if (def.path.isEmpty()) return 12;
  // The first two fields are reserved for the key and the code, and LeggiRighe reads both by
  // position.
  if (rs->RecordCount() < 2) return 28;
  if (!QFileInfo(sys::LocalPath(def.path)).isFile()) return 581;
  // A separated file without its separator reads as one field a line.
  if (def.separato && def.separatore.isEmpty()) def.separatore = QStringLiteral(";");

  const db::Result cols = art.execute(
      QStringLiteral("SELECT lower(column_name), data_type FROM information_schema.columns WHERE table_schema = $1 AND table_name = 'tblistp'"),
      {db::CheckedCatalog(art.DefaultDatabase())});
  // Keyed by lower-case name; look-ups must lower the field name first, as the check below and
  // LeggiRighe do.
  for (int i = 0; i < cols.rows(); ++i) def.colonne.insert(cols.text(i, 0), cols.text(i, 1));
  // The key and the work mark are the program's own.
  def.colonne.remove(QStringLiteral("sqz"));
  // With these two taken out, a definition that names SQZ or ELAB is refused with 9993 like an
  // unknown column.
  def.colonne.remove(QStringLiteral("elab"));

  int pos = 0;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    CampoImport c;
    // Counts from 1 and includes the constant fields, so it equals the row's position in the
    // recordset, which SetAbsolutePosition relies on later.
    c.posizione = ++pos;
    c.campo = rs->Value(QStringLiteral("CAMPO")).toString().trimmed();
    c.tipo = rs->Value(QStringLiteral("TIPOCAMPO")).toString().trimmed().toUpper();
    c.colonna = rs->Value(QStringLiteral("COLONNA")).toInt();
    c.lunghezza = rs->Value(QStringLiteral("LUNGHEZZA")).toInt();
    // A constant field is not read from the line but is still kept in campi: dropping it would
    // shift the index by which the fields after it are found in a separated line.
    c.costante = c.tipo == QLatin1String("X") || c.campo == QLatin1String("*****");
    // DESCRIZ-ART has no column in tbListP: its text describes an article to be created, so it is
    // exempt from the column check.
    const bool descrizione = c.campo.compare(QLatin1String("DESCRIZ-ART"), Qt::CaseInsensitive) == 0;
    if (!c.costante && !descrizione && !def.colonne.contains(c.campo.toLower())) {
      nome = c.campo;
      return 9993;
    }
    def.campi.append(c);
  }
  return 0;
}

namespace {
// The article numbers and codes the lines name, for one read of their articles: a line
// by number its number (and, with `codiceDiOgni` or by number, its code too), a line
// by code its code.
void ChiaviArticoli(const QVector<RigaListino>& righe, bool codiceDiOgni, QStringList& numeri, QStringList& codici) {
  for (const RigaListino& r : righe) {
    bool ok = false;
    if (r.perNumero) {
      // A key that isn't a whole number is left out, as it would break the cast to integer[] in
      // the query; one that is goes in its plain form, so "007" is sent as "7".
      const qlonglong n = r.chiave.toLongLong(&ok);
      if (ok) numeri << QString::number(n);
    } else if (!r.chiave.isEmpty()) {
      codici << r.chiave;
    }
    if ((codiceDiOgni || r.perNumero) && !r.codice.isEmpty()) codici << r.codice;
  }
}
}  // namespace

bool LeggiRighe(const ContestoDitta& ditta, const DefinizioneImport& def, const QStringList& lines, db::Connection& art,
                bool creaArticoli, const FormatoCampo& formato, const std::function<bool(int)>& chiedi514,
                QVector<RigaListino>& righe, RifiutoImport& rifiuto, bool& fermato) {
  // Always passes the connection, so this form keeps the lines; only the form taking a pointer can
  // check without keeping.
  return LeggiRighe(ditta, def, RigheDaLista(lines), &art, creaArticoli, formato, chiedi514, righe, rifiuto, fermato);
}

// A null art means checking only: fields are verified and righe stays empty. False means a refused
// line, described in rifiuto; true with fermato set means the import was stopped at a line without
// a key, and righe is emptied in both cases. A line whose article is neither found nor to be
// created is left out without a refusal.
bool LeggiRighe(const ContestoDitta& ditta, const DefinizioneImport& def, const FonteRighe& fonte, db::Connection* art,
                bool creaArticoli, const FormatoCampo& formato, const std::function<bool(int)>& chiedi514,
                QVector<RigaListino>& righe, RifiutoImport& rifiuto, bool& fermato) {
  righe.clear();
  fermato = false;
  const QString chiaveCampo = def.campi.value(0).campo.toUpper();
  // Upper-case codes of the articles this import will create. It outlives the blocks, so a later
  // line with the same code is accepted even though the article is not in the table yet.
  QSet<QString> daCreare;
  // The lines read and not yet matched with the articles: the articles of a block of
  // them are read at once.
  QVector<RigaListino> attesa;
  // Matches the waiting lines with one query and moves the accepted ones to righe. Blocks are
  // handled as they fill, so righe keeps the order of the file.
  const auto abbina = [&] {
    if (attesa.isEmpty()) return;
    if (!art) {
      attesa.clear();
      return;
    }
    QStringList numeri, codici;
    ChiaviArticoli(attesa, false, numeri, codici);
    QSet<qlonglong> conNumero;
    QSet<QString> conCodice;
    const db::Result a = art->execute(QStringLiteral("SELECT NUMERO, upper(CAST(CODICE AS text)) FROM tbArticoli "
                                                     "WHERE NUMERO = ANY(CAST($1 AS integer[])) OR CODICE = ANY(CAST($2 AS citext[]))"),
                                      {db::ArrayText(numeri), db::ArrayText(codici)});
    for (int i = 0; i < a.rows(); ++i) {
      conNumero.insert(a.value(i, 0).toLongLong());
      conCodice.insert(a.text(i, 1));
    }
    for (RigaListino& r : attesa) {
      // The article: found, or to be created with its code.
      bool trovato = false;
      if (r.perNumero) {
        bool ok = false;
        const qlonglong n = r.chiave.toLongLong(&ok);
        trovato = ok && conNumero.contains(n);
      } else if (!r.chiave.isEmpty()) {
        trovato = conCodice.contains(r.chiave.toUpper());
      }
      if (!trovato && !r.codice.isEmpty() && daCreare.contains(r.codice.toUpper())) trovato = true;
      // A line by number whose number is unknown can still be matched by its code. ScriviImport's
      // trova follows the same order, so both steps settle on the same article.
      if (!trovato && r.perNumero && !r.codice.isEmpty()) trovato = conCodice.contains(r.codice.toUpper());
      if (!trovato) {
        // Skips the line only: it is dropped with attesa.clear() and the import goes on.
        if (!creaArticoli || r.codice.isEmpty()) continue;
        daCreare.insert(r.codice.toUpper());
      }
      righe.append(std::move(r));
    }
    attesa.clear();
  };
  const auto rifiuta = [&](int linea, const QString& motivo) {
    rifiuto = {linea, motivo};
    righe.clear();
    return false;
  };
  // The fields a line must have: in a separated file every field of the definition;
  // in fixed columns up to the last field's column.
  int ultimaColonna = 0;
  // The start of the last field is enough, since its text may be shorter than its width: with a
  // last field at column 41, an unended line of 41 characters passes and one of 40 is taken as cut
  // off.
  for (const CampoImport& c : def.campi)
    if (!c.costante) ultimaColonna = qMax(ultimaColonna, c.colonna);
  // Each field's column, its type and its limits, worked out once for the file.
  struct Colonna {
    QString nome, tipo;
    LimiteCampo limite;
    bool formato = false;  // its row of the definition gives a layout (FORMATO)
  };
  QVector<Colonna> perCampo;
  for (const CampoImport& c : def.campi) {
    Colonna k;
    // Moves the shared recordset, so nothing below may count on the row it was left at; the field
    // loop sets the position again before it uses it.
    if (def.righe && c.posizione > 0 && c.posizione <= def.righe->RecordCount()) {
      def.righe->SetAbsolutePosition(c.posizione);
      k.formato = !def.righe->Value(QStringLiteral("FORMATO")).toString().trimmed().isEmpty();
    }
    k.nome = c.campo.toUpper();
    k.tipo = def.colonne.value(c.campo.toLower());
    // DESCRIZ-ART has no type in colonne and would otherwise get a numeric limit, hence the test
    // by name.
    k.limite = LimiteColonna(k.nome, testo(k.tipo) || k.nome == QLatin1String("DESCRIZ-ART") ? TipoCampo::Testo
                                                                                              : intero(k.tipo) ? TipoCampo::Intero : TipoCampo::Numero);
    perCampo << k;
  }
  int linea = 0;
  QString line;
  bool senzaFine = false;
  while (fonte(line, senzaFine)) {
    ++linea;
    RifiutoFile rf;
    // A control character is refused in the field that holds it, or else in the line.
    if (CarattereControllo(line) >= 0) {
      for (int i = 0; i < def.campi.size(); ++i)
        if (!def.campi[i].costante && !VerificaControllo(campo(def, line, i), def.campi[i].campo, linea, rf))
          return rifiuta(linea, rf.motivoTesto(ditta));
      VerificaRiga(line, linea, rf);
      return rifiuta(linea, rf.motivoTesto(ditta));
    }
    // No field keeps a plain apostrophe.
    if (line.contains(QLatin1Char('\''))) line.replace(QLatin1Char('\''), QChar(0x2019));
    // Blank lines are skipped after being counted, so the line number in a refusal agrees with the
    // file.
    if (line.trimmed().isEmpty()) continue;
    if (def.separato && !line.contains(def.separatore)) {
      if (senzaFine) return rifiuta(linea, DizionMsg(kUltimaTroncata, ditta));
      return rifiuta(linea, DizionMsg(9992, ditta));
    }
    // Applies only to a line without its end: three fields need two separators. A complete line
    // with fewer fields goes on, and its missing fields read as empty.
    if (senzaFine && (def.separato ? line.count(def.separatore) + 1 < def.campi.size() : line.size() < ultimaColonna))
      return rifiuta(linea, DizionMsg(kUltimaTroncata, ditta));
    // A separated line cut once into its fields.
    const QStringList parts = def.separato ? line.split(def.separatore) : QStringList();
    RigaListino r;
    r.linea = linea;
    r.perNumero = chiaveCampo == QLatin1String("NUMERO");
    r.chiave = campo(def, line, 0, parts).trimmed();
    // By number, the second field is the code, used when the number is unknown or the article must
    // be created; by code, the key serves as both.
    r.codice = r.perNumero ? campo(def, line, 1, parts).trimmed() : r.chiave;
    if (def.separato) r.codice = r.codice.toUpper();
    static const LimiteCampo lCod = LimiteColonna(QStringLiteral("CODICE"));
    if (!r.perNumero && !VerificaTesto(r.chiave, def.campi.value(0).campo, lCod, linea, rf)) return rifiuta(linea, rf.motivoTesto(ditta));
    if (r.perNumero && !r.chiave.isEmpty()) {
      qlonglong n = 0;
      // Only the check counts here: n is discarded and the key stays as text, converted again when
      // the article is looked up.
      if (!LeggiInteroCampo(r.chiave, def.campi.value(0).campo, linea, n, rf)) return rifiuta(linea, rf.motivoTesto(ditta));
    }
    if (r.perNumero && !VerificaTesto(r.codice, def.campi.value(1).campo, lCod, linea, rf)) return rifiuta(linea, rf.motivoTesto(ditta));
    // No usable key: the first field of the definition is neither CODICE nor NUMERO, or the line's
    // first two fields are both empty.
    if ((chiaveCampo != QLatin1String("CODICE") && chiaveCampo != QLatin1String("NUMERO")) ||
        (r.chiave.isEmpty() && campo(def, line, 1, parts).trimmed().isEmpty())) {
      if (!art) continue;  // checking only: the question comes when the lines are kept
      // The waiting lines are matched first so that righe.size() is up to date: the question gets
      // the count of lines kept so far plus one.
      abbina();
      // A true answer skips this line and goes on; a false one, or no callback, stops the import.
      // The stop returns true, as it is a choice and not a refused file.
      if (chiedi514 && chiedi514(int(righe.size()) + 1)) continue;
      fermato = true;
      righe.clear();
      return true;
    }

    // Starts after the key and the code, already read above; ScriviImport fills NUMERO and CODICE
    // from the article found.
    for (int i = 2; i < def.campi.size(); ++i) {
      const CampoImport& c = def.campi[i];
      if (c.costante) continue;
      QString v = campo(def, line, i, parts);
      const Colonna& k = perCampo[i];
      // The callback may rewrite v, so it runs before the trimming and the checks, which then
      // judge the formatted text.
      if (formato && k.formato) {
        def.righe->SetAbsolutePosition(c.posizione);
        formato(*def.righe, v);
      }
      v = v.trimmed();
      const QString& col = k.nome;
      const LimiteCampo& limite = k.limite;
      if (col == QLatin1String("DESCRIZ-ART")) {
        if (!VerificaTesto(v, c.campo, limite, linea, rf)) return rifiuta(linea, rf.motivoTesto(ditta));
        r.descrizione = v.toUpper();
        continue;
      }
      const QString& type = k.tipo;
      if (testo(type)) {
        if (col == QLatin1String("CODICE") || col == QLatin1String("NOMINATIVO") || col == QLatin1String("GRUPPO_MRC")) v = v.toUpper();
        if (col == QLatin1String("DATA1") || col == QLatin1String("DATA2")) {
          QString d;
          if (!VerificaControllo(v, c.campo, linea, rf)) return rifiuta(linea, rf.motivoTesto(ditta));
          if (!DataListino(ditta, v, d)) return rifiuta(linea, DizionMsg(9991, ditta).arg(c.campo));
          v = d;
        } else if (!VerificaTesto(v, c.campo, limite, linea, rf)) {
          return rifiuta(linea, rf.motivoTesto(ditta));
        }
        // An empty text is left out, so the column takes its default when the row is written.
        // Empty numbers below behave differently: they are stored as 0.
        if (art && !v.isEmpty()) r.valori.append({c.campo, v});
      } else if (bandiera(type)) {
        const QString f = v.toUpper();
        // T, -1 and 1 give 1, F and 0 give 0; other text, empty included, leaves the column out
        // without refusing the line.
        if (f == QLatin1String("T") || f == QLatin1String("-1") || f == QLatin1String("1")) r.valori.append({c.campo, 1});
        else if (f == QLatin1String("F") || f == QLatin1String("0")) r.valori.append({c.campo, 0});
      } else if (intero(type)) {
        qlonglong n = 0;
        if (!v.isEmpty() && !LeggiInteroCampo(v, c.campo, linea, n, rf)) {
          // Text that isn't a number gets message 9990 with the field's name; other failures keep
          // the text of their own reason.
          if (rf.motivo == kCampoNonIntero) return rifiuta(linea, DizionMsg(9990, ditta).arg(c.campo));
          return rifiuta(linea, rf.motivoTesto(ditta));
        }
        if (art) r.valori.append({c.campo, n});
      } else {
        double d = 0;
        if (!v.isEmpty() && !LeggiNumeroCampo(v, c.campo, limite, linea, d, rf)) {
          if (rf.motivo == kCampoNonNumero) return rifiuta(linea, DizionMsg(9990, ditta).arg(c.campo));
          return rifiuta(linea, rf.motivoTesto(ditta));
        }
        if (art) r.valori.append({c.campo, d});
      }
    }
    if (!art) continue;
    attesa.append(std::move(r));
    // Bounds the size of each article query: 10,000 waiting lines make two blocks of 4096 here and
    // a last one of 1808 in the call after the loop.
    if (attesa.size() >= 4096) abbina();
  }
  abbina();
  return true;
}

QString RifiutoImport::testo(const ContestoDitta& ditta) const {
  // An interrupted reading has no line at fault, so its reason is shown without the "line"
  // message.
  return interrotta ? motivo : DizionMsg(9965, ditta).arg(linea).arg(motivo);
}

// False with letto set to false means the file could not be opened, and rifiuto is then empty;
// other false results have rifiuto filled. The check pass comes first so that the user is not
// asked about lines of a file that is refused further down.
bool LeggiFileListino(const QString& localPath, const ContestoDitta& ditta, const DefinizioneImport& def, db::Connection& art,
                      bool creaArticoli, const FormatoCampo& formato, const std::function<bool(int)>& chiedi514,
                      const LettoreImport::Avanzamento& avanzamento, QVector<RigaListino>& righe, RifiutoImport& rifiuto,
                      bool& fermato, bool* letto) {
  righe.clear();
  rifiuto = RifiutoImport{};
  fermato = false;
  // The whole file checked first, keeping nothing and asking nothing; a good file read
  // again for its lines, matched with the articles a block at a time.
  for (const bool tieni : {false, true}) {
    // Progress is reported for the checking pass only.
    LettoreImport lettore(tieni ? LettoreImport::Avanzamento() : avanzamento);
    if (!lettore.open(localPath)) {
      if (letto) *letto = false;
      return false;
    }
    if (letto) *letto = true;
    const bool ok = LeggiRighe(ditta, def, lettore.fonte(), tieni ? &art : nullptr, creaArticoli, formato, chiedi514, righe, rifiuto, fermato);
    // Looked at before ok: to LeggiRighe a reader that gives up looks just like the end of the
    // lines, so it may have returned true on part of a file.
    if (lettore.rifiuto().presente()) {
      righe.clear();
      const RifiutoFile& f = lettore.rifiuto();
      rifiuto = {int(f.linea), f.motivo == kImportInterrotta ? f.testo(ditta) : f.motivoTesto(ditta)};
      rifiuto.interrotta = f.motivo == kImportInterrotta;
      return false;
    }
    if (!ok) return false;
    if (fermato) return true;
  }
  return true;
}

// Returns the rows written, or -1 when a code to be created already exists, leaving before the
// commit. The steps depend on their order: articles before rows, because rows need their numbers,
// and new rows before the removal of the old ones, which the ELAB mark tells apart.
int ScriviImport(const std::shared_ptr<db::Connection>& cnp, const ContestoDitta& ditta, const QVector<RigaListino>& righe,
                 const OpzioniImport& o, const QHash<QString, QString>& colonne) {
  db::Connection& cn = *cnp;
  const QString art = cn.DefaultDatabase();
  const QString clienti = db::SafeName(ditta.nomeCatalogo(Db::Clienti) + QStringLiteral(".tbClienti"));
  const QStringList sqz{QStringLiteral("SQZ")};
  db::Transaction tx(cn);
  // A large price list's set-based writes without the bound of a window's statements.
  db::SenzaLimiteTempo(cn);
  // One import at a time: a second one waits for the lock wait, then is told who runs it.
  AttendiBlocco(cn, db::CheckedTableName(art + QStringLiteral(".tbListP")), QStringLiteral("import"));
  if (o.sostituisci) {
    // Replacing removes only rows with no end date and SIMUL zero or null; rows with a DATA2 or
    // another SIMUL remain.
    const QString aperte = QStringLiteral("(DATA2 IS NULL OR RTRIM(DATA2) = '') AND COALESCE(SIMUL, 0) = 0");
    BloccaRighe(cn, art, QStringLiteral("tbListP"), sqz, aperte);
    cn.execute(QStringLiteral("DELETE FROM tbListP WHERE ") + aperte);
  }

  // The articles of every line read at once: by number, and by code (a code is one
  // article whatever its case).
  QHash<qlonglong, QString> perNumero;
  QHash<QString, QPair<qlonglong, QString>> perCodice;
  {
    QStringList numeri, codici;
    ChiaviArticoli(righe, true, numeri, codici);
    if (!numeri.isEmpty() || !codici.isEmpty()) {
      const db::Result a = cn.execute(QStringLiteral("SELECT NUMERO, CODICE FROM tbArticoli WHERE NUMERO = ANY(CAST($1 AS integer[])) "
                                                     "OR CODICE = ANY(CAST($2 AS citext[]))"),
                                      {db::ArrayText(numeri), db::ArrayText(codici)});
      for (int i = 0; i < a.rows(); ++i) {
        perNumero.insert(a.value(i, 0).toLongLong(), a.text(i, 1));
        perCodice.insert(a.text(i, 1).toLower(), {a.value(i, 0).toLongLong(), a.text(i, 1)});
      }
    }
  }
  // Looks by the line's own key first, then by its code, and leaves numero and codice unset when
  // it returns false. It reads perCodice at each call, so articles added to it later are found
  // too.
  const auto trova = [&](const RigaListino& r, qlonglong& numero, QString& codice) {
    if (r.perNumero) {
      bool ok = false;
      const qlonglong n = r.chiave.toLongLong(&ok);
      if (ok && perNumero.contains(n)) {
        numero = n;
        codice = perNumero.value(n);
        return true;
      }
    } else if (!r.chiave.isEmpty()) {
      const auto it = perCodice.constFind(r.chiave.toLower());
      if (it != perCodice.constEnd()) {
        numero = it->first;
        codice = it->second;
        return true;
      }
    }
    // An article already holding the code to create is the article itself.
    if (!r.codice.isEmpty()) {
      const auto it = perCodice.constFind(r.codice.trimmed().toLower());
      if (it != perCodice.constEnd()) {
        numero = it->first;
        codice = it->second;
        return true;
      }
    }
    return false;
  };
  // The missing articles, each code once with the first description read, created
  // together under the numbering lock.
  if (o.creaArticoli) {
    QVector<NuovoArticolo> nuovi;
    QSet<QString> visti;
    for (const RigaListino& r : righe) {
      qlonglong n = 0;
      QString c;
      // Compared in lower case, so "abc" and "ABC" create one article. The description comes from
      // the first line with the code, even if that one is empty.
      if (r.codice.trimmed().isEmpty() || trova(r, n, c) || visti.contains(r.codice.trimmed().toLower())) continue;
      visti.insert(r.codice.trimmed().toLower());
      NuovoArticolo a;
      a.codice = r.codice.trimmed();
      a.descrizione = r.descrizione;
      a.servizio = true;
      nuovi << a;
    }
    if (!nuovi.isEmpty()) {
      LockNumbering(cn, QStringLiteral("tbArticoli"));
      // A code another workstation took meanwhile: nothing is written.
      QStringList c;
      for (const NuovoArticolo& a : nuovi) c << a.codice;
      if (cn.execute(QStringLiteral("SELECT 1 FROM tbArticoli WHERE CODICE = ANY(CAST($1 AS citext[])) LIMIT 1"), {db::ArrayText(c)}).rows() > 0)
        return -1;
      const QVector<long> numeri = InserisciArticoli(cn, ditta, nuovi);
      // Pairs numbers and codes by index. Adding them here lets trova resolve, in the loop that
      // builds the rows, the lines that had no article.
      for (int i = 0; i < nuovi.size(); ++i) perCodice.insert(nuovi[i].codice.toLower(), {qlonglong(numeri.value(i)), nuovi[i].codice});
    }
  }

  // The rows as they are written, their customers completed from the master (by
  // code, or by name) with one read each.
  QVector<QVariantMap> file;
  file.reserve(righe.size());
  QStringList codiciCf, nomiCf;
  for (const RigaListino& r : righe) {
    qlonglong numero = 0;
    QString codice;
    if (!trova(r, numero, codice)) continue;
    QVariantMap v;
    for (const auto& [col, val] : r.valori) v.insert(col.toUpper(), val);
    // Overrides a NUMERO read from the file, so the row always points to the article found; a
    // CODICE given among the line's values is kept.
    v.insert(QStringLiteral("NUMERO"), numero);
    if (!v.contains(QStringLiteral("CODICE"))) v.insert(QStringLiteral("CODICE"), codice);
    if (o.dataPerTutti || v.value(QStringLiteral("DATA1")).toString().trimmed().isEmpty()) v.insert(QStringLiteral("DATA1"), ditta.DataLav);
    const QString nome = v.value(QStringLiteral("NOMINATIVO")).toString().trimmed();
    const qlonglong cf = v.value(QStringLiteral("CODICE_CF")).toLongLong();
    // True when just one of the two is known: a name with code 0 is looked up by name, an empty
    // name with code 120 by code. A row with both, or with neither, is left as it came.
    if ((nome.isEmpty() || cf == 0) && (!nome.isEmpty() || cf > 0)) {
      if (cf > 0)
        codiciCf << QString::number(cf);
      else
        nomiCf << nome;
    }
    // In update mode the new rows carry 1 until the end, so that the DELETE restricted to ELAB = 0
    // can't take them along with the earlier ones.
    if (!o.sostituisci) v.insert(QStringLiteral("ELAB"), 1);
    file << v;
  }
  QHash<qlonglong, QString> nomeDi;
  QHash<QString, QPair<qlonglong, QString>> perNome;
  if (!codiciCf.isEmpty()) {
    const db::Result c =
        cn.execute(QStringLiteral("SELECT CODICE, NOMINATIVO FROM %1 WHERE CODICE = ANY(CAST($1 AS integer[]))").arg(clienti), {db::ArrayText(codiciCf)});
    for (int i = 0; i < c.rows(); ++i) nomeDi.insert(c.value(i, 0).toLongLong(), c.text(i, 1));
  }
  if (!nomiCf.isEmpty()) {
    // When several customers match a name, DISTINCT ON with this order keeps the lowest code. The
    // name as the file wrote it comes back as v.n, because it is the key used to find the result.
    const db::Result c = cn.execute(
        QStringLiteral("SELECT DISTINCT ON (v.n) v.n, c.CODICE, c.NOMINATIVO FROM unnest(CAST($1 AS text[])) AS v(n) JOIN %1 c ON %2 "
                       "ORDER BY v.n, c.CODICE")
            .arg(clienti, UgualeRicerca(QStringLiteral("c.") + db::SafeColumn(QStringLiteral("NOMINATIVO")), QStringLiteral("v.n"))),
        {db::ArrayText(nomiCf)});
    for (int i = 0; i < c.rows(); ++i) perNome.insert(c.text(i, 0), {c.value(i, 1).toLongLong(), c.text(i, 2)});
  }
  QStringList numeriVia, clientiVia;  // update mode: the customer's earlier rows of the article give way
  for (QVariantMap& v : file) {
    const QString nome = v.value(QStringLiteral("NOMINATIVO")).toString().trimmed();
    const qlonglong cf = v.value(QStringLiteral("CODICE_CF")).toLongLong();
    // The same test as when the look-ups were gathered; a customer that wasn't found leaves the
    // row unchanged.
    if ((nome.isEmpty() || cf == 0) && (!nome.isEmpty() || cf > 0)) {
      if (cf > 0 && nomeDi.contains(cf)) {
        v.insert(QStringLiteral("NOMINATIVO"), nomeDi.value(cf));
      } else if (cf <= 0 && perNome.contains(nome)) {
        v.insert(QStringLiteral("CODICE_CF"), perNome.value(nome).first);
        v.insert(QStringLiteral("NOMINATIVO"), perNome.value(nome).second);
      }
    }
    // Read again after the completion, since a row that came with only a name may have its code
    // now. Rows still without one don't replace earlier rows.
    const qlonglong cliente = v.value(QStringLiteral("CODICE_CF")).toLongLong();
    if (!o.sostituisci && cliente > 0) {
      numeriVia << QString::number(v.value(QStringLiteral("NUMERO")).toLongLong());
      clientiVia << QString::number(cliente);
    }
  }

  // The keys taken first, in the order of the file; the rows by COPY, one for each
  // set of columns the lines give (a column a line leaves out takes its default).
  QList<qlonglong> scritte;
  if (!file.isEmpty()) {
    // One key for each row: scritte[i] belongs to file[i], and the COPY data and the final UPDATE
    // rely on it.
    for (const qlonglong k : ChiaviAvanti(cn, db::CheckedCatalog(art) + QStringLiteral(".tbListP"), QStringLiteral("SQZ"), file.size()))
      scritte << k;
  }
  QMap<QString, QVector<int>> gruppi;
  QHash<QString, QStringList> colonneDi;
  for (int i = 0; i < file.size(); ++i) {
    QStringList nomi;
    // ELAB is let through by name because LeggiDefinizione took it out of the columns. QVariantMap
    // iterates in key order, so rows with the same columns get the same signature whatever the
    // order of their values.
    for (auto it = file[i].cbegin(); it != file[i].cend(); ++it)
      if (it.key() == QLatin1String("ELAB") || colonne.contains(it.key().toLower())) nomi << it.key();
    const QString firma = nomi.join(QLatin1Char(','));
    gruppi[firma] << i;
    colonneDi.insert(firma, nomi);
  }
  for (auto g = gruppi.cbegin(); g != gruppi.cend(); ++g) {
    const QStringList& nomi = colonneDi.value(g.key());
    QStringList safe{QStringLiteral("SQZ")};
    for (const QString& n : nomi) safe << db::SafeColumn(n);
    QByteArray dati;
    // Fields must follow the order of safe: the key first, then nomi, separated by tabs with one
    // row a line, as COPY's text format expects.
    for (int i : g.value()) {
      dati += QByteArray::number(scritte[i]);
      for (const QString& n : nomi) {
        dati += '\t';
        db::Connection::CopyField(dati, file[i].value(n));
      }
      dati += '\n';
    }
    cn.CopyIn(QStringLiteral("COPY tbListP (%1) FROM STDIN").arg(safe.join(QStringLiteral(", "))), dati);
  }
  if (!numeriVia.isEmpty()) {
    // The two arrays are unnested side by side into pairs: {10,11} and {5,5} give (10,5) and
    // (11,5). Two lines of the file for the same pair both stay, as their rows still have ELAB 1.
    const QString prima = QStringLiteral(
        "ELAB = 0 AND (NUMERO, CODICE_CF) IN (SELECT * FROM unnest(CAST($1 AS integer[]), CAST($2 AS integer[])))");
    const QVariantList p{db::ArrayText(numeriVia), db::ArrayText(clientiVia)};
    BloccaRighe(cn, art, QStringLiteral("tbListP"), sqz, prima, p);
    cn.execute(QStringLiteral("DELETE FROM tbListP WHERE ") + prima, p);
  }
  // The work mark goes from this import's rows only.
  if (!o.sostituisci && !scritte.isEmpty())
    cn.execute(QStringLiteral("UPDATE tbListP SET ELAB = 0 WHERE SQZ = ANY($1::integer[])"), {db::ArrayText(scritte)});
  tx.commit();
  return int(scritte.size());
}
