/*
 * Turns the lines of a text file into rows of a document. One parser takes lines from a source and
 * hands each line with a code to a callback, so the same checks serve a list in memory, a first
 * pass that only counts and a second pass that delivers. ImportaRighe takes a walk over those
 * lines, fills a temporary table from it, creates the missing articles, prices the lines if asked
 * and inserts the rows by joining that table with the articles. A walk over a file opens it again,
 * so the check must come first, with the same settings and the file left in place until the import
 * ends. The key given to each line in the temporary table carries the file's order through
 * pricing, insertion and the search for a refused row.
 */
#include "stock/engine/MdImportArt.h"

#include "articles/engine/MdArticoli.h"

#include <QFile>
#include <QSet>

#include "articles/engine/MdNewArt.h"
#include "core/engine/MdDiz.h"
#include "documents/engine/MdCalcDoc.h"
#include "lookup/engine/MdStdVal.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextFile.h"
#include "stock/engine/MdTotRiga.h"

using namespace morvo;

namespace {

// A number of the file as the user's numbers are read ("1.234,5", "2.5"); an empty
// text is 0; `ok` false for a text that is no number.
double numeroTesto(const QString& text, bool* ok = nullptr) {
  if (ok) *ok = true;
  if (text.trimmed().isEmpty()) return 0;
  double v = 0;
  if (!ReadNumber(text, v)) {
    if (ok) *ok = false;
    return 0;
  }
  return v;
}

// A column value as a number (Null and blanks 0).
double valore(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  // The plain conversion is tried first, so "2.5" is taken as it is and text it rejects, such as
  // "1.234,5", goes on to numeroTesto. Text that neither can read counts as 0.
  return ok ? d : numeroTesto(v.toString());
}

}  // namespace

ImpostazioniImport ImpostazioniImport::Da(const db::Recordset& r) {
  ImpostazioniImport s;
  // Null or blank gives 0, which the parser takes as "no such field" for a start column and as
  // "skip nothing" for DOPOREC. Decimals are cut off.
  const auto i = [&](const char* f) { return int(valore(r.Value(QLatin1String(f)))); };
  s.percorso = Testo(r.Value(QStringLiteral("PATHFILEA"))).trimmed();
  s.inizRif = i("INIZRIF");
  s.inizCod = i("INIZCOD");
  s.inizQta = i("INIZQTA");
  s.inizDes = i("INIZDES");
  // Not trimmed, unlike the path: a blank or a tab can itself be the separator.
  s.separatore = Testo(r.Value(QStringLiteral("SEPARAT")));
  s.dopoRec = i("DOPOREC");
  s.cancFile = Vero(r.Value(QStringLiteral("CANCFILE")));
  s.prezzi = Vero(r.Value(QStringLiteral("PREZZI")));
  // The field is asked for first because only the picking settings select it; with the import
  // settings the flag stays false.
  s.azzera = r.HasField(QStringLiteral("RESETFLD")) && Vero(r.Value(QStringLiteral("RESETFLD")));
  return s;
}

QString TestoFileImport(const QString& localPath, bool* ok) {
  QFile f(localPath);
  if (!f.open(QIODevice::ReadOnly)) {
    // An empty file also gives an empty text, so `ok` is the one way to tell it from a file that
    // could not be opened.
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  return sys::DecodeText(f.readAll());
}

// The views point into `text`, which must stay alive and unchanged while they are used.
// "a\r\n\r\nb\n" gives "a", "" and "b": an empty line in the middle is kept so that positions
// still match line numbers.
QList<QStringView> RigheDiTesto(const QString& text) {
  QList<QStringView> lines;
  const QChar* d = text.constData();
  const qsizetype n = text.size();
  qsizetype from = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = d[i].unicode();
    if (c != u'\n' && c != u'\r') continue;
    lines.append(QStringView(d + from, i - from));
    // CR LF is one line end; without this step the LF would add an empty line after each CR.
    if (c == u'\r' && i + 1 < n && d[i + 1].unicode() == u'\n') ++i;
    from = i + 1;
  }
  if (from < n) lines.append(QStringView(d + from, n - from));
  return lines;
}

QStringList RigheFileImport(const QString& localPath, bool* ok) { return sys::ReadLines(localPath, ok); }

namespace {

// A field of a line in fixed columns: from column `from` (counted from 1) for
// `length` characters (to the end when negative).
QString colonne(const QString& line, int from, int length) {
  // A start beyond the end of the line gives an empty text, so short lines need no test here.
  if (from < 1) return QString();
  return length < 0 ? line.mid(from - 1) : line.mid(from - 1, qMax(0, length));
}

}  // namespace

LetturaImport LeggiRigheImport(const QStringList& lines, const ImpostazioniImport& s) {
  return LeggiRigheImport(RigheDaLista(lines), s, true);
}

LetturaImport LeggiRigheImport(const FonteRighe& fonte, const ImpostazioniImport& s, bool tieni) {
  // An empty callback makes the parser check and count without delivering anything.
  if (!tieni) return LeggiRigheImport(fonte, s, DaiRigaImport());
  QVector<RigaImport> righe;
  LetturaImport out = LeggiRigheImport(fonte, s, [&righe](const RigaImport& r) { righe.append(r); });
  if (out.ok()) out.righe = std::move(righe);
  return out;
}

// Stops at the first wrong line. `dai` receives rows while later lines are still unread, so a
// caller that cannot undo its work must have the whole file checked beforehand.
LetturaImport LeggiRigheImport(const FonteRighe& fonte, const ImpostazioniImport& s, const DaiRigaImport& dai) {
  LetturaImport out;
  const bool fisse = s.inizCod > 0;
  // Only the first character of the setting counts. With none set the null character is used, and
  // an ordinary line then stays in one piece.
  const QChar sep = s.separatore.isEmpty() ? QChar() : s.separatore.at(0);
  static const QString kRif = QStringLiteral("RIFOCF"), kCod = QStringLiteral("CODICE"), kQta = QStringLiteral("QUANTITA"),
                       kDes = QStringLiteral("DESCRIZION");
  static const LimiteCampo lCod = LimiteColonna(kCod), lQta = LimiteColonna(kQta), lDes = LimiteColonna(kDes);
  QString line;
  bool senzaFine = false;
  int n = 0;
  // For the faults that have a message number of this import. It fills the refusal only when no
  // check has done so already, while `rifiutata` below takes its number from a refusal already
  // filled.
  const auto sbaglia = [&](int riga, int errore) {
    out.rigaErrata = riga;
    out.errore = errore;
    if (!out.rifiuto.presente()) out.rifiuto = RifiutoFile{riga, errore, {}, {}};
    out.righe.clear();
    return out;
  };
  const auto rifiutata = [&](int riga) {
    out.rigaErrata = riga;
    out.errore = out.rifiuto.motivo;
    out.righe.clear();
    return out;
  };
  while (fonte(line, senzaFine)) {
    ++n;
    // `n` also counts the skipped lines, so the line number told to the user is the one in the
    // file; `lette` starts after them.
    if (n <= s.dopoRec) continue;
    ++out.lette;
    RigaImport r;
    r.riga = n;
    QString rif, qta;
    bool corta = false, troncata = false;
    if (fisse) {
      // The column just before the next field's start is left out. With starts 1, 8, 22 and 30 the
      // reference is columns 1 to 6, the code 8 to 20, the quantity 22 to 28 and the description
      // 30 to the end. When the description does not start after the quantity, the quantity runs
      // to the end of the line.
      if (s.inizRif > 0) rif = colonne(line, s.inizRif, s.inizCod - s.inizRif - 1).trimmed();
      r.codice = colonne(line, s.inizCod, s.inizQta - s.inizCod - 1).trimmed();
      qta = colonne(line, s.inizQta, s.inizDes > s.inizQta ? s.inizDes - s.inizQta - 1 : -1);
      if (s.inizDes > 0) r.descrizione = colonne(line, s.inizDes, -1);
      // The line must reach at least the first column of the quantity: with INIZQTA 22, a line of
      // 21 characters is too short and one of 22 is not.
      corta = line.size() < s.inizQta;
      troncata = senzaFine && s.inizDes > 0 && line.size() < s.inizDes;
    } else {
      QStringList parts = line.split(sep);
      int i = 0;
      // In this mode the start of the reference only says whether there is one; the fields follow
      // each other in order. With ';' and a reference, "12;ABC;3;Bolt;M8" gives 12, ABC, 3 and
      // "Bolt;M8". Parts that are not there read as empty, so the length is judged by the number
      // of parts.
      if (s.inizRif > 0) rif = parts.value(i++).trimmed();
      r.codice = parts.value(i++).trimmed();
      corta = parts.size() <= i;
      qta = parts.value(i++);
      troncata = senzaFine && s.inizDes > 0 && parts.size() <= i;
      // The description is the rest of the line after the separator that ends the
      // quantity, when at least two characters follow it.
      if (parts.size() > i) {
        // Joined again so that separators inside the description survive. It is taken whatever
        // INIZDES says.
        const QString rest = QStringList(parts.mid(i)).join(sep);
        if (rest.size() > 1) r.descrizione = rest;
      }
    }
    // No field of any line, read or not, holds a control character.
    if (!VerificaControllo(r.codice, kCod, n, out.rifiuto)) return rifiutata(n);
    // A line without a code is only read.
    if (r.codice.isEmpty()) {
      // This comes before the length checks, so a blank line does not fail the file for being too
      // short. It counts in `lette` and not in `conCodice`.
      if (!VerificaRiga(line, n, out.rifiuto)) return rifiutata(n);
      continue;
    }
    // A last line cut off in its fields is no line the program wrote.
    if (senzaFine && (corta || troncata)) {
      // Tested before the plain length check, so an unfinished last line is reported as cut off
      // and not merely as too short.
      RifiutaTroncata(n, out.rifiuto);
      return rifiutata(n);
    }
    if (corta) return sbaglia(n, kImportCorta);
    // A code that is too long is refused and not shortened, since a shortened code could match
    // another article.
    if (r.codice.size() > lCod.lunghezza) return sbaglia(n, kImportCodice);
    // A missing quantity is an error and does not count as 0.
    if (qta.trimmed().isEmpty()) return sbaglia(n, kImportQta);
    {
      // A refusal of its own, so that text that is no number gets this import's message: `sbaglia`
      // would keep a refusal already standing in `out`. Other reasons pass through as the check
      // gave them. The reference below is handled the same way.
      RifiutoFile f;
      if (!LeggiNumeroCampo(qta, kQta, lQta, n, r.quantita, f)) {
        if (f.motivo == kCampoNonNumero) return sbaglia(n, kImportQta);
        out.rifiuto = f;
        return rifiutata(n);
      }
    }
    // An empty reference is allowed and leaves `riferimento` Null, which the import later turns
    // into the column's default.
    if (!rif.isEmpty()) {
      qlonglong v = 0;
      RifiutoFile f;
      if (!LeggiInteroCampo(rif, kRif, n, v, f)) {
        if (f.motivo == kCampoNonIntero) return sbaglia(n, kImportRif);
        out.rifiuto = f;
        return rifiutata(n);
      }
      r.riferimento = int(v);
    }
    // Trimmed before its length is checked, so the padding of a fixed-column file does not count
    // against the column's limit.
    r.descrizione = r.descrizione.trimmed();
    if (!VerificaTesto(r.descrizione, kDes, lDes, n, out.rifiuto) || !VerificaRiga(line, n, out.rifiuto)) return rifiutata(n);
    if (dai) dai(r);
    ++out.conCodice;
  }
  return out;
}

LetturaImport LeggiFileImport(const QString& localPath, const ImpostazioniImport& s, const LettoreImport::Avanzamento& avanzamento,
                              bool* letto, bool righe) {
  // The whole file checked first, keeping nothing; a good one read again for its rows.
  LetturaImport esito;
  for (const bool tieni : {false, true}) {
    // With `righe` false the result of the first pass is returned: the counts, without rows.
    if (tieni && !righe) break;
    // Progress is told during the check only; the second pass runs without it and cannot be
    // stopped that way.
    LettoreImport lettore(tieni ? LettoreImport::Avanzamento() : avanzamento);
    if (!lettore.open(localPath)) {
      if (letto) *letto = false;
      return {};
    }
    if (letto) *letto = true;
    esito = LeggiRigheImport(lettore.fonte(), s, tieni);
    // The parser sees a stream that stops as an ordinary end of lines and may call the part it got
    // good. The reader's refusal therefore replaces the parser's result.
    if (lettore.rifiuto().presente()) {
      esito.righe.clear();
      esito.rifiuto = lettore.rifiuto();
      esito.rigaErrata = int(esito.rifiuto.linea);
      esito.errore = esito.rifiuto.motivo;
    }
    if (!esito.ok()) return esito;
  }
  return esito;
}

PercorsoImport PercorsoFileImport(const QString& localPath, const ImpostazioniImport& s) {
  // Path and settings are captured by copy, so the walk can outlive the caller's variables, and
  // each call opens the file afresh. Rows are delivered before the result is known: on false,
  // whatever was received must be discarded.
  return [localPath, s](const DaiRigaImport& dai) {
    LettoreImport lettore;
    if (!lettore.open(localPath)) return false;
    const LetturaImport l = LeggiRigheImport(lettore.fonte(), s, dai);
    return l.ok() && !lettore.rifiuto().presente();
  };
}

// Columns that are missing or Null leave the defaults in place. The list chooses the price and
// rates first, CalcTot works out the line from them, and the remaining amounts derive from its
// total.
PrezziImport PrezziRigaImport(const RegoleRiga& r, const TestataImport& h, const db::Recordset& a, double q) {
  PrezziImport p;
  const auto av = [&](const QString& f) { return a.HasField(f) ? a.Value(f) : QVariant(); };
  const bool sconti = Vero(h.RICARSCON);
  // The party's list: 1 when none, 0 for list 10; a list that does not exist prices nothing.
  int l = 1;
  if (!Vuoto(h.PREZZ_LIST)) {
    bool ok = false;
    l = Testo(h.PREZZ_LIST).trimmed().toInt(&ok);
    // The range is tested before 0 is turned into 10, so "0" means list 10 while "10" written out
    // is refused, like "x" or "-2". With -1 the list block is skipped: price and rates keep their
    // defaults, the totals are still computed and PREZZ_ORIG is still read.
    if (!ok || l < 0 || l > 9) l = -1;
    if (l == 0) l = 10;
  }
  if (l > 0) {
    const ColonneListino col = ColonneDelListino(l);
    const auto metti = [&](double& x, const QString& f) {
      const QVariant v = av(f);
      if (!v.isNull()) x = valore(v);
    };
    // Prices are read straight into Denaro and do not pass through a double as the rates do, which
    // could change their last digits.
    const auto prezzo = [&](Denaro& x, const QString& f) {
      if (a.HasField(f) && !a.Value(f).isNull()) x = Denaro::DaCampo(a.Fields(f));
    };
    // In discount mode the list gives its own price and three discounts, and the header's factor
    // applies. Otherwise the price is PREZZ_VEN1 whatever the list, and the list gives just the
    // markup.
    if (sconti) {
      prezzo(p.PREZZ_ACQU, col.prezzo);
      metti(p.SCON_RICAR, col.sconto);
      metti(p.SCONTO1, col.sconto2);
      metti(p.SCONTO2, col.sconto3);
      if (!h.FATMLT.isNull()) p.FATMLT1 = valore(h.FATMLT);
    } else {
      prezzo(p.PREZZ_ACQU, QStringLiteral("PREZZ_VEN1"));
      metti(p.SCON_RICAR, col.ricarico);
    }
  }
  VociRiga v;
  v.quantita = q;
  v.prezzo = p.PREZZ_ACQU;
  v.cambio = 1;
  v.sconto1 = p.SCON_RICAR;
  if (sconti) {
    v.sconto2 = p.SCONTO1;
    v.sconto3 = p.SCONTO2;
  }
  v.fattore = p.FATMLT1;
  // `sconto1` carries either the first discount or the markup; this flag tells CalcTot which of
  // the two it is.
  v.ricarScon = sconti;
  const TotaliRiga t = CalcTot(v, r);
  const int dec = std::clamp(r.numDecD, 0, Denaro::kDecimali);
  // Only this case rounds the total and takes the unit price from CalcTot. In the other the total
  // stays as computed, and the unit price is worked out below if `dc` is set, else left at its
  // default.
  if (r.noFatMlt != 4 && !r.dc) {
    p.PREZZ_VEND = t.totale.arrotondato(dec);
    p.PREZZ_SCONT = t.unitario;
  } else {
    p.PREZZ_VEND = t.totale;
  }
  if (r.dc) {
    // The unit price is the total over the factor or the quantity: 10.00 over 4 gives 2.50 with
    // two decimals. A divisor of 0 leaves the default and avoids the division.
    const double n = r.noFatMlt == 4 ? p.FATMLT1 : q;
    if (n != 0) p.PREZZ_SCONT = p.PREZZ_VEND.diviso(Fattore::Di(n), dec);
  }
  p.PREZZ_IVATO = CalcTotIvato(0, p.PREZZ_VEND, h.PERC_IVA, r.numDecD);
  // The difference the discounts or markup make on the line, rounded once after the subtraction: a
  // total of 27 for 3 pieces at 10 gives 27 - 30 = -3.
  p.PREZZ_SCRC = (p.PREZZ_VEND - p.PREZZ_ACQU.per(Fattore::Di(q))).arrotondato(dec);
  if (a.HasField(QStringLiteral("PREZZ_VEN1"))) p.PREZZ_ORIG = Denaro::DaCampo(a.Fields(QStringLiteral("PREZZ_VEN1")));
  return p;
}

namespace {

const QString kFonteImport = QStringLiteral("ImportArt");

// The walk over lines already in memory.
PercorsoImport percorsoDi(const QVector<RigaImport>& righe) {
  // The vector is held by reference and must outlive the walk; here the walk is used up within the
  // call that receives the vector.
  return [&righe](const DaiRigaImport& dai) {
    for (const RigaImport& r : righe) dai(r);
    return true;
  };
}

// The article columns a row's prices read.
const char* const kCampiPrezzo[] = {
    "PREZZ_VEN1",  "PREZZ_VEN10", "PREZZ_VEN11", "PREZZ_VEN12", "PREZZ_VEN13", "PREZZ_VEN14", "PREZZ_VEN30", "PREZZ_VEN31",
    "PREZZ_VEN32", "PREZZ_VEN33", "PREZZ_VEN34", "SCONTO10",    "SCONTO11",    "SCONTO12",    "SCONTO13",    "SCONTO14",
    "SCONTO30",    "SCONTO31",    "SCONTO32",    "SCONTO33",    "SCONTO34",    "SCONTO100",   "SCONTO101",   "SCONTO102",
    "SCONTO103",   "SCONTO104",   "SCONTO105",   "SCONTO106",   "SCONTO107",   "SCONTO108",   "SCONTO109",   "SCONTO110",
    "SCONTO111",   "SCONTO112",   "SCONTO113",   "SCONTO114",   "SCONTO115",   "SCONTO116",   "SCONTO117",   "SCONTO118",
    "SCONTO119",   "RICARICO1",   "RICARICO2",   "RICARICO3",   "RICARICO4",   "RICARICO5",   "RICARICO20",  "RICARICO21",
    "RICARICO22",  "RICARICO23",  "RICARICO24"};

// New articles created a block at a time, and the lines priced a page at a time.
constexpr int kBloccoNuovi = 10000;
// A full page means there may be another; a shorter one ends the loop.
constexpr int kPaginaPrezzi = 65536;
// The buffer is sent once it reaches this many bytes, so it can exceed the limit by at most the
// last line added.
constexpr qsizetype kBloccoCopia = 1 << 20;

}  // namespace

int ImportaRighe(const std::shared_ptr<db::Connection>& cnp, const ContestoDitta& ditta, const QString& righeSql,
                 const QVariantList& righeParams, const TestataImport& h, const QVector<RigaImport>& righe, bool prezzi,
                 const std::function<void(const QString&)>& voce) {
  return ImportaRighe(cnp, ditta, righeSql, righeParams, h, percorsoDi(righe), prezzi, voce);
}

int ImportaRighe(const std::shared_ptr<db::Connection>& cnp, const ContestoDitta& ditta, const QString& righeSql,
                 const QVariantList& righeParams, const TestataImport& h, const PercorsoImport& percorso, bool prezzi,
                 const std::function<void(const QString&)>& voce) {
  const QString catalogoArticoli = ditta.nomeCatalogo(Db::Articoli);
  const RegoleRiga regole = RegoleRiga::Di(ditta);
  db::Connection& cn = *cnp;
  // Opened before the temporary tables: outside a transaction ON COMMIT DROP would remove each
  // table as soon as its own statement ended. Until tx.commit() the articles created and the rows
  // written are both provisional.
  db::Transaction tx(cn);
  // The rows' catalog first, then the articles': one transaction writes both, its
  // large set-based writes without the bound of a window's statements.
  db::SenzaLimiteTempo(cn, db::CheckedCatalog(cn.DefaultDatabase()) + QLatin1Char(',') + db::CheckedCatalog(catalogoArticoli) +
                               QStringLiteral(",morvo,public"));
  // The rows' table and its columns' types as the caller's rows write them: a row
  // handed to a sink, never written.
  db::Recordset::Change modello;
  {
    db::Recordset rows;
    rows.OpenParams(righeSql, righeParams, cnp);
    bool preso = false;
    // The change caught here serves twice later: its table name is the target of the INSERT, and
    // its column types go into the casts of the header's values.
    rows.SetWriteSink([&](db::Recordset::Change& c) {
      modello = c;
      preso = true;
      return true;
    });
    rows.AddNew();
    rows.SetValue(QStringLiteral("NUMERO_DOC"), h.NUMERO_DOC);
    rows.Update();
    rows.SetWriteSink(nullptr);
    if (!preso || !modello.added) throw MorvoError(E_FAIL, kFonteImport, QStringLiteral("The document's rows cannot be written."));
  }

  // The lines reach the server by COPY, a block at a time, into a table of the run.
  cn.execute(QStringLiteral("CREATE TEMP TABLE imp_righe (r_k integer PRIMARY KEY, r_rif integer, r_cod citext, r_qta double precision, "
                            "r_des text) ON COMMIT DROP"));
  const QString copia = QStringLiteral("COPY imp_righe FROM STDIN");
  QByteArray blocco;
  int linee = 0;
  const bool letto = percorso([&](const RigaImport& r) {
    // The key counts the delivered lines from 0 without gaps and is not the line number in the
    // file. Paging, the key range of the INSERT and the search by halves all rely on the last key
    // being `linee` - 1.
    blocco += QByteArray::number(linee) + '\t';
    // \N is how COPY writes Null. In its text format a tab ends a field and a backslash starts an
    // escape, which is why code and description go through CopyField.
    if (r.riferimento.isNull())
      blocco += "\\N";
    else
      blocco += QByteArray::number(r.riferimento.toLongLong());
    blocco += '\t';
    db::Connection::CopyField(blocco, r.codice);
    // Seventeen significant digits bring a double back unchanged, so the server holds the same
    // quantity the parser read.
    blocco += '\t' + QByteArray::number(r.quantita, 'g', 17) + '\t';
    db::Connection::CopyField(blocco, r.descrizione);
    blocco += '\n';
    ++linee;
    if (blocco.size() >= kBloccoCopia) {
      cn.CopyIn(copia, blocco);
      // resize(0) keeps the memory for the next block; the assignment of an empty array after the
      // walk gives it back.
      blocco.resize(0);
    }
  });
  // Blocks may already have been sent by now; the throw leaves the transaction uncommitted, so
  // none of them counts.
  if (!letto) throw MorvoError(E_FAIL, kFonteImport, DizionMsg(10391, ditta));
  if (!blocco.isEmpty()) cn.CopyIn(copia, blocco);
  blocco = QByteArray();
  if (linee == 0) {
    tx.commit();
    return 0;
  }

  // The codes no article has, each once with its first description, in the order of
  // the file, created a block at a time as the creation service creates them.
  for (QString primo;;) {
    // Codes created in one round no longer match NOT EXISTS in the next, so no offset is needed.
    // The citext column makes "AB1" and "ab1" one code, and ordering by r_k within it picks the
    // spelling and description of the earlier line.
    const db::Result m = cn.execute(QStringLiteral("SELECT r_cod, r_des FROM (SELECT DISTINCT ON (r_cod) r_k, r_cod, r_des FROM imp_righe i "
                                                   "WHERE NOT EXISTS (SELECT 1 FROM tbArticoli a WHERE a.CODICE = i.r_cod) "
                                                   "ORDER BY r_cod, r_k) n ORDER BY r_k LIMIT %1")
                                        .arg(kBloccoNuovi));
    if (m.rows() == 0) break;
    // The same code coming first again means the last round did not create it; without this test
    // the loop would never end.
    if (m.text(0, 0) == primo) {
      if (voce) voce(primo);
      throw MorvoError(E_FAIL, kFonteImport, QStringLiteral("The article ") + primo + QStringLiteral(" could not be created."));
    }
    primo = m.text(0, 0);
    QVector<NuovoArticolo> nuovi;
    nuovi.reserve(m.rows());
    for (int i = 0; i < m.rows(); ++i) {
      NuovoArticolo a;
      a.codice = m.text(i, 0);
      a.descrizione = m.text(i, 1);
      a.servizio = true;
      nuovi << a;
    }
    InserisciArticoli(cn, ditta, nuovi);
    // A short block is the last: 25000 missing codes take rounds of 10000, 10000 and 5000. A code
    // that fails in this last round is caught by the row count after the INSERT.
    if (m.rows() < kBloccoNuovi) break;
  }

  // The prices of the lines, when asked: computed here a page at a time from each
  // line's article, and sent back by COPY into a second table of the run.
  if (prezzi) {
    // the prices numeric, as exact as they were computed
    cn.execute(QStringLiteral("CREATE TEMP TABLE imp_prezzi (p_k integer PRIMARY KEY, acqu numeric, fatmlt1 double precision, "
                              "scon_ricar double precision, sconto1 double precision, sconto2 double precision, vend numeric, "
                              "scont numeric, ivato numeric, scrc numeric, orig numeric) ON COMMIT DROP"));
    QStringList campi;
    for (const char* f : kCampiPrezzo) campi << QStringLiteral("a.") + QLatin1String(f);
    // Pages go on from the last key read and not from an offset, starting at -1 because the keys
    // begin at 0: 150000 lines make pages of 65536, 65536 and 18928. The columns carry their plain
    // names, as PrezziRigaImport looks them up.
    const QString pagina = QStringLiteral("SELECT i.r_k, i.r_qta, %1 FROM imp_righe i JOIN tbArticoli a ON a.CODICE = i.r_cod "
                                          "WHERE i.r_k > $1 ORDER BY i.r_k LIMIT %2")
                               .arg(campi.join(QStringLiteral(", ")))
                               .arg(kPaginaPrezzi);
    for (qlonglong dopo = -1;;) {
      db::Result p = cn.execute(pagina, {dopo});
      const int n = p.rows();
      if (n == 0) break;
      // Keys and quantities are taken out before the result is moved into the recordset below.
      QVector<qlonglong> chiavi(n);
      QVector<double> quantita(n);
      for (int i = 0; i < n; ++i) {
        chiavi[i] = p.value(i, 0).toLongLong();
        quantita[i] = p.value(i, 1).toDouble();
      }
      // Copied before `dopo` moves on, so the recordset is given the parameters its rows were
      // really read with.
      const QVariantList parametri{dopo};
      dopo = chiavi.last();
      db::Recordset art;
      art.OpenResult(pagina, parametri, std::move(p), cnp);
      for (int i = 0; i < n; ++i) {
        // Recordset positions count from 1 and result rows from 0. The pricing reads the current
        // row, so this step keeps article and quantity together.
        art.SetAbsolutePosition(i + 1);
        const PrezziImport x = PrezziRigaImport(regole, h, art, quantita[i]);
        blocco += QByteArray::number(chiavi[i]);
        // the prices as their decimal text, the rates as the shortest text of the double
        const auto testo = [](double v) { return QByteArray::number(v, 'g', 17); };
        // COPY is given no column list, so these values must follow the order of the columns in
        // imp_prezzi.
        for (const QByteArray& v : {x.PREZZ_ACQU.testo().toLatin1(), testo(x.FATMLT1), testo(x.SCON_RICAR), testo(x.SCONTO1),
                                    testo(x.SCONTO2), x.PREZZ_VEND.testo().toLatin1(), x.PREZZ_SCONT.testo().toLatin1(),
                                    x.PREZZ_IVATO.testo().toLatin1(), x.PREZZ_SCRC.testo().toLatin1(), x.PREZZ_ORIG.testo().toLatin1()})
          blocco += '\t' + v;
        blocco += '\n';
      }
      cn.CopyIn(QStringLiteral("COPY imp_prezzi FROM STDIN"), blocco);
      blocco.resize(0);
      if (n < kPaginaPrezzi) break;
    }
    blocco = QByteArray();
  }

  // One statement writes the rows, in the file's order, with the columns the row entry
  // sets: the header's values as the rows' columns take them, the article's own.
  QStringList colonne, valori;
  QVariantList par;
  // Looks the type up by the column's lower-case name. An unknown column stops the import here
  // with its name, before any INSERT is sent.
  const auto tipo = [&](const char* col) {
    const QString t = modello.types.value(QString::fromLatin1(col).toLower());
    if (t.isEmpty()) throw MorvoError(E_FAIL, kFonteImport, QStringLiteral("The document's rows have no column ") + QLatin1String(col) + '.');
    return t;
  };
  // The value is appended first, so the size of `par` is its parameter number. The five header
  // values become $1 to $5, which leaves $6 and $7 for the key range.
  const auto dallaTestata = [&](const char* col, const QVariant& v) {
    par << v;
    colonne << QLatin1String(col);
    valori << QStringLiteral("CAST($%1 AS %2)").arg(par.size()).arg(tipo(col));
  };
  const auto daRiga = [&](const char* col, const QString& espressione) {
    // Called for its check alone: the expression needs no cast, but the column must exist.
    tipo(col);
    colonne << QLatin1String(col);
    valori << espressione;
  };
  dallaTestata("NUMERO_DOC", h.NUMERO_DOC);
  // Code and description come from the article and not from the file: a line with "ab1" is written
  // as "AB1" if the article is spelled so, and the file's description serves new articles only.
  for (const char* f : {"NUMERO", "CODICE", "DESCRIZION", "UNITA_MIS1"}) daRiga(f, QStringLiteral("a.") + QLatin1String(f));
  for (const char* f : {"QUANTITA", "QUANTITA1", "QUANTITA2"}) daRiga(f, QStringLiteral("i.r_qta"));
  dallaTestata("DATACONS", h.DATA);
  daRiga("VALUTA", QStringLiteral("1"));
  dallaTestata("CODICE_IVA", h.PERC_IVA);
  dallaTestata("ALIQCOD", h.ALIQCOD);
  dallaTestata("PERC_IND", h.PERC_IND);
  if (prezzi) {
    const std::pair<const char*, const char*> prezzo[] = {{"PREZZ_ACQU", "acqu"},   {"FATMLT1", "fatmlt1"},    {"SCON_RICAR", "scon_ricar"},
                                                          {"SCONTO1", "sconto1"},   {"SCONTO2", "sconto2"},    {"PREZZ_VEND", "vend"},
                                                          {"PREZZ_SCONT", "scont"}, {"PREZZ_IVATO", "ivato"},  {"PREZZ_SCRC", "scrc"},
                                                          {"PREZZ_ORIG", "orig"}};
    for (const auto& [f, c] : prezzo) daRiga(f, QStringLiteral("p.") + QLatin1String(c));
  } else {
    // Without prices just these five are set to 0; the other price columns are not named in the
    // INSERT and take their defaults.
    for (const char* f : {"PREZZ_ACQU", "FATMLT1", "SCON_RICAR", "SCONTO1", "SCONTO2"}) daRiga(f, QStringLiteral("0"));
  }
  {
    // A line without a reference leaves the column to its default, as a row entered by
    // hand does.
    const db::Result d = cn.execute(QStringLiteral("SELECT pg_get_expr(d.adbin, d.adrelid) FROM pg_attribute a JOIN pg_attrdef d "
                                                   "ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                                   "WHERE a.attrelid = CAST($1 AS regclass) AND a.attname = 'rifocf'"),
                                    {modello.table});
    // One INSERT names the column for all rows, so a single row cannot leave it out. The default's
    // own expression is put in where the reference is Null: a default of 0 gives COALESCE(i.r_rif,
    // 0), and no default gives NULL.
    daRiga("RIFOCF", QStringLiteral("COALESCE(i.r_rif, %1)").arg(d.rows() > 0 && !d.isNull(0, 0) ? d.text(0, 0) : QStringLiteral("NULL")));
  }
  for (const char* f : {"CODDS", "CODDSSP", "CODDSVR"}) daRiga(f, QStringLiteral("a.") + QLatin1String(f));
  // The joins are inner, so a line without an article yields no row and no error; the count
  // afterwards reveals it. The key range lets the same statement serve the whole import and the
  // trials on parts of it.
  const QString scrivi = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM imp_righe i JOIN tbArticoli a ON a.CODICE = i.r_cod %4 "
                                        "WHERE i.r_k BETWEEN $%5 AND $%6 ORDER BY i.r_k")
                             .arg(db::SafeName(modello.table), colonne.join(QStringLiteral(", ")), valori.join(QStringLiteral(", ")),
                                  prezzi ? QStringLiteral("JOIN imp_prezzi p ON p.p_k = i.r_k") : QString())
                             .arg(par.size() + 1)
                             .arg(par.size() + 2);
  const auto scriviTra = [&](int da, int a) {
    QVariantList p = par;
    p << da << a;
    return cn.execute(scrivi, p).affected();
  };
  qlonglong scritte = 0;
  {
    // The inner transaction confines a failure. After an error PostgreSQL refuses further
    // statements until a rollback, and the search below still needs imp_righe, which belongs to
    // the outer one.
    db::Transaction tutte(cn);
    try {
      scritte = scriviTra(0, linee - 1);
      tutte.commit();
    } catch (const MorvoError& e) {
      tutte.rollback();
      if (voce) {
        // The row the server refuses, found by halves (each half tried and taken back),
        // is named to the user by its item; a failure of no one row names none.
        try {
          const auto fallisce = [&](int da, int a) {
            db::Transaction prova(cn);
            try {
              scriviTra(da, a);
            } catch (const MorvoError&) {
              return true;
            }
            return false;
          };
          int da = 0, a = linee - 1;
          while (da < a) {
            // The first half is tried first, so the search closes in on the earliest bad row. With
            // 8 lines and row 5 bad, 0 to 3 passes, 4 to 5 fails and 4 passes, which leaves 5.
            const int mezzo = da + (a - da) / 2;
            if (fallisce(da, mezzo))
              a = mezzo;
            else
              da = mezzo + 1;
          }
          // The search infers the last candidate from the halves, so it is tried alone. If it
          // passes, the failure came from rows together or from something else, and no item is
          // named.
          if (fallisce(da, da)) {
            const db::Result c = cn.execute(QStringLiteral("SELECT r_cod FROM imp_righe WHERE r_k = $1"), {da});
            if (c.rows() > 0) voce(c.text(0, 0));
          }
        } catch (const MorvoError&) {
          // the connection went on the way: the first error is the one to tell
        }
      }
      throw e;
    }
  }
  // Fewer rows than lines means the join dropped some; the first line still without an article is
  // named, and the throw undoes the rows already inserted.
  if (scritte < linee) {
    const db::Result m = cn.execute(QStringLiteral("SELECT r_cod FROM imp_righe i WHERE NOT EXISTS "
                                                   "(SELECT 1 FROM tbArticoli a WHERE a.CODICE = i.r_cod) ORDER BY r_k LIMIT 1"));
    const QString codice = m.rows() > 0 ? m.text(0, 0) : QString();
    if (voce) voce(codice);
    throw MorvoError(E_FAIL, kFonteImport, QStringLiteral("The article ") + codice + QStringLiteral(" could not be created."));
  }
  tx.commit();
  return int(scritte);
}

CondizioneSql ImpostazioniImportSql() {
  CondizioneSql c;
  // ImpostazioniImport::Da reads these columns by name, and only RESETFLD is tested for there, so
  // this list and that function must change together.
  c.sql = QStringLiteral("SELECT PATHFILEA, INIZRIF, INIZCOD, INIZQTA, INIZDES, SEPARAT, DOPOREC, CANCFILE, PREZZI FROM tbConf1");
  return c;
}

CondizioneSql ImpostazioniPickingSql() {
  CondizioneSql c;
  c.sql = QStringLiteral("SELECT PATHFILEA, INIZRIF, INIZCOD, INIZQTA, INIZDES, SEPARAT, DOPOREC, CANCFILE, PREZZI, RESETFLD FROM tbConf");
  return c;
}

QStringList CodiciMancanti(db::Connection& cn, const QVector<RigaImport>& righe) { return CodiciMancanti(cn, percorsoDi(righe)); }

QStringList CodiciMancanti(db::Connection& cn, const PercorsoImport& percorso) {
  QStringList mancanti, blocco;
  QSet<QString> visti;
  // One read for each block of codes not met before.
  const auto chiedi = [&] {
    // The last call, after the walk, can find nothing left to ask.
    if (blocco.isEmpty()) return;
    QSet<QString> presenti;
    const db::Result e = cn.execute(QStringLiteral("SELECT CODICE FROM tbArticoli WHERE CODICE = ANY(CAST($1 AS citext[]))"), {db::ArrayText(blocco)});
    // Both sides are compared in lower case because the query matches without regard to case and
    // returns the article's spelling, which may differ from the file's.
    for (int i = 0; i < e.rows(); ++i) presenti.insert(e.text(i, 0).toLower());
    // Going through the block and not the answer keeps the file's order and its first spelling of
    // the code.
    for (const QString& c : std::as_const(blocco))
      if (!presenti.contains(c.toLower())) mancanti.append(c);
    blocco.clear();
  };
  percorso([&](const RigaImport& r) {
    const QString chiave = r.codice.toLower();
    // "AB1" and a later "ab1" share one key, so the second is neither asked for nor listed again,
    // even when the first went out in an earlier block.
    if (visti.contains(chiave)) return;
    visti.insert(chiave);
    blocco << r.codice;
    if (blocco.size() >= kBloccoNuovi) chiedi();
  });
  // Asks for the codes of the last, partly filled block.
  chiedi();
  return mancanti;
}
