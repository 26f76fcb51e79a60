/*
 * Names, creates, lists, opens and deletes the files attached to documents, where a table row
 * holds each file's drive (RETE) and path (PATHH). SelezioneAllegati builds the condition on the
 * owner that listing and deleting share, and an empty condition means no owner. Deleting removes
 * the rows and only lists the files; CancellaFileAllegati removes them as a separate step. Stored
 * paths have the drive-letter form, and FileAllegato turns them into local ones, giving an empty
 * text for a path it does not accept. The last part is apart from the rest: it reads the rules
 * packed into a folder setting and finds the PDF sheet of each document row.
 */
#include "documents/engine/MdAllegati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QString qualificata(const QString& catalogo, const QString& tabella) {
  return db::SafeName(db::CheckedCatalog(catalogo) + QLatin1Char('.') + tabella);
}

// The slash added to the root keeps /dati/doc2 from counting as under /dati/doc. Both paths are
// cleaned first, so that dots and double slashes do not upset the comparison.
bool sotto(const QString& path, const QString& root) {
  if (root.isEmpty()) return false;
  const QString r = QDir::cleanPath(root) + QLatin1Char('/');
  return QDir::cleanPath(path).startsWith(r);
}

// A path of the installation that climbs out of where it starts.
bool risale(const QString& path) {
  // Both separators count, and blanks around the dots are ignored; a name such as "a..b" is
  // accepted.
  for (const QString& part : QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\')))
    if (part.trimmed() == QLatin1String("..")) return true;
  return false;
}

}  // namespace

// A code not listed gives no prefix, so the file names NomeAllegato builds for it start with the
// digits.
QString PrefissoAllegati(int codice) {
  switch (codice) {
    case 5: return QStringLiteral("CQ");
    case 6: return QStringLiteral("CO");
    case 7: return QStringLiteral("SO");
    case 50: return QStringLiteral("CU");
    case 51: return QStringLiteral("SU");
    case 204: return QStringLiteral("LS");
    case 302: return QStringLiteral("AR");
    case 400: return QStringLiteral("BOM");
    case 402:
    case 2003: return QStringLiteral("PR");
    case 600:
    case 602: return QStringLiteral("AG");
    case 3000: return QStringLiteral("JO");
    case 3001: return QStringLiteral("PQ");
    case 3102: return QStringLiteral("QU");
    case 5001: return QStringLiteral("RI");
    default: return QString();
  }
}

QString RadiceAllegati(const ContestoDitta& ditta, int codice, const QString& tipo) {
  if (tipo.trimmed().compare(QLatin1String("AGMD"), Qt::CaseInsensitive) == 0)
    return ditta.PathCondiv + QStringLiteral("Ditta") + ditta.PathDitta.right(4) +
           (ditta.CodIso == QLatin1String("IT") || ditta.CodIso.isEmpty() ? QStringLiteral("Modelli") : QStringLiteral("Models")) +
           QLatin1Char('\\');
  if (codice == 5 || codice == 6 || codice == 7) return ditta.PathDocOrd;
  if (codice == 3000 || codice == 3001 || codice == 402 || codice == 1) return ditta.PathDocPrd;
  return ditta.PathDocGen;
}

QString CartellaModelli(const ContestoDitta& ditta) {
  const bool italia = ditta.CodIso == QLatin1String("IT") || ditta.CodIso.isEmpty();
  return ditta.PathCondiv.left(2) + (italia ? QStringLiteral("\\DOCUMENTI\\") : QStringLiteral("\\DOCUMENTS\\"));
}

// Code 6, key 12, suffix "B" and extension "pdf" give CO0012B.PDF. The sign of the key is dropped.
QString NomeAllegato(int codice, qlonglong chiave, const QString& suffisso, const QString& estensione) {
  QString n = QStringLiteral("%1").arg(qAbs(chiave), 4, 10, QLatin1Char('0'));
  // A longer key keeps its first four digits, so 12340 to 12349 share the base 1234 and only the
  // suffix tells their files apart.
  if (n.size() > 4) n = n.left(4);
  QString e = estensione.trimmed().toUpper();
  if (!e.isEmpty() && !e.startsWith(QLatin1Char('.'))) e.prepend(QLatin1Char('.'));
  return PrefissoAllegati(codice) + n + suffisso + e;
}

// False means only that the type has no model. True does not promise that the file exists, since
// the first candidate is returned when none is found; CopiaModello then fails to open it.
bool ModelloDelTipo(const ContestoDitta& ditta, int tipo, QString& modello, QString& estensione) {
  const QString cartella = CartellaModelli(ditta);
  QStringList possibili;
  // The order is the preference: the ODT model is taken only where there is no DOCX.
  if (tipo == 0) possibili = {QStringLiteral(".DOCX"), QStringLiteral(".ODT")};
  else if (tipo == 1) possibili = {QStringLiteral(".XLSX")};
  else if (tipo == 3) possibili = {QStringLiteral(".DWG")};
  else return false;
  for (const QString& e : possibili) {
    const QString locale = sys::LocalPath(cartella + QStringLiteral("MODELLO") + e);
    if (!locale.isEmpty() && QFileInfo(locale).isFile()) {
      modello = locale;
      estensione = e;
      return true;
    }
  }
  // None there: the first one, which the caller reports as not found.
  modello = sys::LocalPath(cartella + QStringLiteral("MODELLO") + possibili.first());
  estensione = possibili.first();
  return true;
}

// Two paths come out: the return value, without its drive, is what the row stores, and `locale` is
// the file on this machine, which the caller needs to remove the copy if the row fails.
QString CopiaModello(const ContestoDitta& ditta, int codice, qlonglong chiave, const QString& modello, const QString& estensione,
                     QString& locale) {
  const QString cartella = CartellaModelli(ditta);
  const QString cartellaLocale = sys::LocalPath(cartella);
  if (cartellaLocale.isEmpty() || !QFileInfo(cartellaLocale).isDir())
    throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("DocCmdNew"), QStringLiteral("The folder %1 is not there.").arg(cartella));
  QFile sorgente(modello);
  if (!sorgente.open(QIODevice::ReadOnly))
    throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("DocCmdNew"), QStringLiteral("The model %1 cannot be read.").arg(modello));
  // The model is read whole before a name is taken, so an unreadable model leaves no empty file
  // behind.
  const QByteArray dati = sorgente.readAll();
  // "" first, then A to Z: the name is taken by creating the file, so that two
  // workstations never get the same one.
  for (int i = -1; i < 26; ++i) {
    const QString suffisso = i < 0 ? QString() : QString(QChar(u'A' + i));
    const QString nome = NomeAllegato(codice, chiave, suffisso, estensione);
    const QString percorso = QDir(cartellaLocale).filePath(nome);
    QFile f(percorso);
    // NewOnly makes the opening fail when the file exists. A name in use moves on to the next
    // suffix; any other failure, such as a folder that cannot be written, stops at once instead of
    // trying all the names.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo::exists(percorso)) continue;
      throw MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("DocCmdNew"), QStringLiteral("%1 cannot be written.").arg(percorso));
    }
    // A copy cut short, as by a full disk, is removed, so that it neither passes for a document
    // nor keeps its name taken.
    if (f.write(dati) != dati.size() || !f.flush()) {
      f.close();
      QFile::remove(percorso);
      throw MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("DocCmdNew"), QStringLiteral("%1 cannot be written.").arg(percorso));
    }
    f.close();
    locale = percorso;
    // The two characters of the drive are dropped, giving for example \DOCUMENTI\CO0012.DOCX;
    // PercorsoAllegato puts them back from the shared path.
    return cartella.mid(2) + nome;
  }
  // Reached when the plain name and the 26 lettered ones are all in use.
  throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocCmdNew"), DizionMsg(9153, ditta));
}

// RETE "D:" with PATHH "\SCAN\A.PDF" gives D:\SCAN\A.PDF. Without a RETE, and with no drive in the
// path, the drive of the shared path is put in front.
QString PercorsoAllegato(const ContestoDitta& ditta, const QVariant& rete, const QVariant& pathh) {
  if (vuoto(pathh)) return QString();
  QString p = (rete.isNull() ? QString() : rete.toString().trimmed()) + pathh.toString().trimmed();
  if (p.size() < 2 || p.at(1) != QLatin1Char(':')) p = ditta.PathCondiv.left(2) + p;
  return p;
}

// An empty result covers each refusal: no path, no drive letter, a climbing path, a drive without
// a folder, or a file outside that folder. The deleting functions skip it, and ApriFileAllegato
// answers 9154.
QString FileAllegato(const ContestoDitta& ditta, const QVariant& rete, const QVariant& pathh) {
  const QString p = PercorsoAllegato(ditta, rete, pathh);
  if (p.size() < 3 || p.at(1) != QLatin1Char(':') || risale(p)) return QString();
  const QString radice = sys::DriveFolder(p.at(0).toUpper());
  if (radice.isEmpty()) return QString();
  const QString locale = sys::LocalPath(p);
  // The check is made on the translated path, because that is the one that will be opened or
  // removed.
  if (locale.isEmpty() || !sotto(locale, radice)) return QString();
  return QDir::cleanPath(locale);
}

// The answer is no for the listed extensions and yes for the others, including those unknown here.
// The file need not exist.
bool TipoDocumentoApribile(const QString& fileLocale) {
  static const QStringList eseguibili{
      QStringLiteral("sh"),   QStringLiteral("bash"), QStringLiteral("zsh"),  QStringLiteral("csh"),      QStringLiteral("ksh"),
      QStringLiteral("fish"), QStringLiteral("exe"),  QStringLiteral("com"),  QStringLiteral("bat"),      QStringLiteral("cmd"),
      QStringLiteral("ps1"),  QStringLiteral("vbs"),  QStringLiteral("vbe"),  QStringLiteral("js"),       QStringLiteral("jse"),
      QStringLiteral("wsf"),  QStringLiteral("wsh"),  QStringLiteral("msi"),  QStringLiteral("scr"),      QStringLiteral("pif"),
      QStringLiteral("lnk"),  QStringLiteral("jar"),  QStringLiteral("py"),   QStringLiteral("pl"),       QStringLiteral("rb"),
      QStringLiteral("php"),  QStringLiteral("run"),  QStringLiteral("bin"),  QStringLiteral("appimage"), QStringLiteral("desktop"),
      QStringLiteral("so"),   QStringLiteral("dll"),  QStringLiteral("app"),  QStringLiteral("command"),  QStringLiteral("elf"),
      QStringLiteral("deb"),  QStringLiteral("rpm"),  QStringLiteral("hta"),  QStringLiteral("cpl"),      QStringLiteral("reg")};
  const QFileInfo fi(fileLocale);
  // Only what follows the last dot counts: "offerta.pdf.exe" is judged as exe. Lower case matches
  // the list's spelling.
  const QString ext = fi.suffix().toLower();
  if (eseguibili.contains(ext)) return false;
  // A file without extension that can be run is a program.
  if (ext.isEmpty() && fi.isFile() && fi.isExecutable()) return false;
  return true;
}

// The caller must test vuota() before using the text in a statement. The placeholders are numbered
// from $1 in the order of the parameters, so a caller can append its own after them.
CondizioneSql SelezioneAllegati(int codice, const QString& tipo, qlonglong chiave, const QString& parte) {
  CondizioneSql c;
  const QString p = parte.trimmed();
  QString resto;
  // These two codes name their owner by a text in NUMERO_DOC1. With a blank text they fall to the
  // numeric key, if there is one.
  if ((codice == 5000 || codice == 5001) && !p.isEmpty()) {
    c.params.append(p);
    resto = QStringLiteral("NUMERO_DOC1 = $1");
  } else if (chiave > 0) {
    c.params.append(chiave);
    resto = QStringLiteral("NUMERO_DOC = $1");
    // The supplier narrows the selection only when the text is a number; otherwise the key alone
    // selects.
    if (codice == 204 && !p.isEmpty()) {
      bool ok = false;
      const qlonglong fornitore = p.toLongLong(&ok);
      if (ok) {
        c.params.append(fornitore);
        resto += QStringLiteral(" AND CODICE_CF = $2");
      }
    }
  }
  // Without an owner of its own the selection would take the rows of every owner.
  if (resto.isEmpty()) return c;
  const QString t = tipo.trimmed();
  if (!t.isEmpty()) {
    // The type is added last and takes the next number, though it stands first in the text: with a
    // supplier the result is TIPOSQL = $3 AND NUMERO_DOC = $1 AND CODICE_CF = $2.
    c.params.append(t);
    c.sql = QStringLiteral("TIPOSQL = $%1 AND %2").arg(c.params.size()).arg(resto);
  } else if (codice == 3007) {
    // A special price list shares its table with the job orders and production quotes,
    // whose rows carry their kind: the list's are those without one.
    c.sql = QStringLiteral("COALESCE(btrim(TIPOSQL), '') = '' AND ") + resto;
  } else {
    c.sql = resto;
  }
  return c;
}

// Deletes the rows of one owner and adds their files to `file` without touching the disk: a
// removed file could not come back if the caller's transaction were rolled back.
void CancellaAllegati(db::Connection& cn, const ContestoDitta& ditta, const QString& catalogo, const QString& tabella, int codice,
                      const QString& tipo, qlonglong chiave, const QString& parte, QStringList& file) {
  const CondizioneSql s = SelezioneAllegati(codice, tipo, chiave, parte);
  if (s.vuota())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocCmdCancC"),
                     QStringLiteral("The attachments to delete belong to no owner: nothing is deleted."));
  // The paths are read before the rows go, as afterwards nothing would tell which files they
  // named.
  const db::Result r =
      cn.execute(QStringLiteral("SELECT RETE, PATHH FROM %1 WHERE %2").arg(qualificata(catalogo, tabella), s.sql), s.params);
  if (r.rows() == 0) return;
  CancellaBloccate(cn, catalogo, tabella, {QStringLiteral("SQZ")}, s.sql, s.params);
  for (int i = 0; i < r.rows(); ++i) {
    if (!vuoto(r.value(i, 0))) continue;  // a file of its own drive stays
    const QString f = FileAllegato(ditta, QVariant(), r.value(i, 1));
    if (!f.isEmpty()) file.append(f);
  }
}

// The same deletion prepared for a batch. It keeps the positions of the two statements, which
// EsitoCancellaAllegati needs to find their answers once the batch has run; the reading is added
// first so that it still sees the rows.
CancellazioneAllegati CancellaAllegati(db::Batch& b, const db::Connection& cn, const QString& catalogo, const QString& tabella, int codice,
                                       const QString& tipo, qlonglong chiave, const QString& parte) {
  const CondizioneSql s = SelezioneAllegati(codice, tipo, chiave, parte);
  if (s.vuota())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocCmdCancC"),
                     QStringLiteral("The attachments to delete belong to no owner: nothing is deleted."));
  CancellazioneAllegati c;
  c.lettura = b.add(QStringLiteral("SELECT RETE, PATHH FROM %1 WHERE %2").arg(qualificata(catalogo, tabella), s.sql), s.params);
  c.cancellazione = CancellaBloccate(b, cn, catalogo, tabella, {QStringLiteral("SQZ")}, s.sql, s.params);
  return c;
}

void EsitoCancellaAllegati(db::Connection& cn, const ContestoDitta& ditta, const CancellazioneAllegati& c,
                           const std::vector<db::Result>& risposte, QStringList& file) {
  // The outcome of the deletion comes before the paths, so that an error raised there leaves
  // `file` as it was.
  EsitoBlocco(cn, risposte.at(size_t(c.cancellazione)));
  const db::Result& r = risposte.at(size_t(c.lettura));
  for (int i = 0; i < r.rows(); ++i) {
    if (!vuoto(r.value(i, 0))) continue;  // a file of its own drive stays
    const QString f = FileAllegato(ditta, QVariant(), r.value(i, 1));
    if (!f.isEmpty()) file.append(f);
  }
}

// Deletes a single row by its key; a row already gone is no error and adds no file.
void CancellaAllegato(db::Connection& cn, const ContestoDitta& ditta, const QString& catalogo, const QString& tabella, qlonglong sqz,
                      QStringList& file) {
  const db::Result r =
      cn.execute(QStringLiteral("SELECT RETE, PATHH FROM %1 WHERE SQZ = $1").arg(qualificata(catalogo, tabella)), {sqz});
  if (r.rows() == 0) return;
  CancellaBloccate(cn, catalogo, tabella, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  if (vuoto(r.value(0, 0))) {
    const QString f = FileAllegato(ditta, QVariant(), r.value(0, 1));
    if (!f.isEmpty()) file.append(f);
  }
}

// A file that is no longer there is passed over, and so is a folder.
void CancellaFileAllegati(const QStringList& file) {
  for (const QString& f : file)
    if (QFileInfo(f).isFile()) QFile::remove(f);
}

// Unlike SelezioneAllegati, this returns a whole SELECT with its parameters. It stays empty when
// the owner is missing, so the caller must test it before running it.
CondizioneSql ElencoAllegati(const ProprietarioAllegati& p, const QString& tipoDoc, int categoria, const QString& ordine) {
  CondizioneSql c;
  const bool modelli = p.tipo.trimmed().compare(QLatin1String("AGMD"), Qt::CaseInsensitive) == 0;
  // The models are listed by type alone, whatever key or party the owner carries.
  if (modelli) {
    c.sql = QStringLiteral("TIPOSQL = $1");
    c.params.append(QStringLiteral("AGMD"));
  } else {
    c = SelezioneAllegati(p.codice, p.tipo, p.chiave, p.parte);
    if (c.vuota()) return c;
  }
  if (!tipoDoc.trimmed().isEmpty()) {
    c.params.append(InizioLetterale(tipoDoc.trimmed()));
    c.sql += QStringLiteral(" AND TIPODOC LIKE $%1").arg(c.params.size());
  }
  if (categoria > 0) {
    c.params.append(categoria);
    c.sql += QStringLiteral(" AND CODICEDOC = $%1").arg(c.params.size());
  }
  // The requested order is only compared, never put into the statement: anything but NOTE sorts by
  // SQZ. Rows with equal notes stay in the order of SQZ.
  const QString o = ordine.trimmed().toUpper() == QLatin1String("NOTE") ? QStringLiteral("NOTE, SQZ") : QStringLiteral("SQZ");
  c.sql = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(qualificata(p.catalogo, p.tabella), c.sql, o);
  return c;
}

QString CategorieAllegati() { return QStringLiteral("SELECT CODICE, XXX FROM tbTipAll ORDER BY XXX"); }

// Types 0, 1 and 3 copy a model into a new file; 2 and 4 record a file the user chose, which stays
// where it is. The file comes before the row because the row stores the name the copy obtained.
qlonglong CreaAllegato(db::Connection& cn, const ContestoDitta& ditta, const ProprietarioAllegati& p, const NuovoAllegato& n) {
  QString rete, pathh, copia;
  if (n.tipo == 0 || n.tipo == 1 || n.tipo == 3) {
    QString modello, estensione;
    ModelloDelTipo(ditta, n.tipo, modello, estensione);
    pathh = CopiaModello(ditta, p.codice, p.chiave, modello, estensione, copia);
  } else if (n.tipo == 2 || n.tipo == 4) {
    const QString s = n.scelto.trimmed();
    if (s.size() < 3 || s.at(1) != QLatin1Char(':'))
      throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("DocCmdNew"), DizionMsg(12, ditta));
    // The drive is recorded only when it differs from the shared one. With the shared path on C:,
    // D:\SCAN\A.PDF stores "D:" and \SCAN\A.PDF. This also decides the file's fate: when the row
    // is deleted, a file with a RETE stays on disk.
    if (s.left(3).toUpper() != ditta.PathCondiv.left(3).toUpper()) rete = s.left(2).toUpper();
    pathh = s.mid(2);
  } else {
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocCmdNew"), QStringLiteral("No type of attachment was chosen."));
  }
  try {
    db::Transaction tx(cn);
    // The owner is written where SelezioneAllegati looks for it: a text in NUMERO_DOC1 for these
    // two codes, otherwise the key in NUMERO_DOC. A mismatch would leave the row out of its
    // owner's list.
    const bool party = p.codice == 5001 || p.codice == 5000;
    qlonglong fornitore = 0;
    if (p.codice == 204) fornitore = p.parte.trimmed().toLongLong();
    const db::Result r = cn.execute(
        QStringLiteral("INSERT INTO %1 (TIPOSQL, NUMERO_DOC, NUMERO_DOC1, TIPODOC, CODICEDOC, RETE, PATHH, DATARIF1, CNC, CODICE_CF) "
                       "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 'C', $9) RETURNING SQZ")
            .arg(qualificata(p.catalogo, p.tabella)),
        {p.tipo.trimmed(), party ? 0 : p.chiave, party ? p.parte.trimmed() : QString(), n.tipoTesto.left(255), n.categoria, rete,
         pathh.left(255), ditta.DataLav, fornitore});
    // The commit stands inside the try, so its failure removes the copied file too.
    tx.commit();
    return r.value(0, 0).toLongLong();
  } catch (...) {
    // The copy made for a row that was not written goes.
    if (!copia.isEmpty()) QFile::remove(copia);
    throw;
  }
}

// Returns 0, or the number of the message that says why nothing was opened. The order of the
// checks matters: a missing file and an archive have their own numbers and must be recognised
// before the general refusal 131.
int ApriFileAllegato(const QString& fileLocale, const QVector<ProgrammaFile>& programmi, const AvviaProgramma& avvia,
                     const ApriConDesktop& desktop) {
  if (fileLocale.isEmpty()) return 9154;
  const QFileInfo fi(fileLocale);
  if (!fi.isFile()) return 12;
  const QString nome = fi.fileName();
  const int punto = int(nome.lastIndexOf(QLatin1Char('.')));
  const QString ext = punto < 0 ? QString() : nome.mid(punto + 1).toUpper();
  if (ext == QLatin1String("RAR") || ext == QLatin1String("ZIP")) return 60;
  // This comes before the table of programs, so a table row cannot open one of the refused types.
  if (!TipoDocumentoApribile(fileLocale)) return 131;
  // The table is consulted for three-character extensions only: PDF is looked up there, DOCX goes
  // straight to the desktop.
  if (ext.size() == 3)
    for (const ProgrammaFile& p : programmi) {
      // The first row with a blank type ends the table; rows after it are not read.
      if (p.tipo.trimmed().isEmpty()) break;
      if (p.tipo.trimmed().toUpper() != ext) continue;
      QString programma;
      QStringList argomenti;
      // A command that cannot be resolved ends with 131, whereas a program that fails to start
      // leaves the file to the desktop.
      if (!ProgrammaDiTabella(p.comando, programma, argomenti)) return 131;
      argomenti << fileLocale;
      if (avvia && avvia(programma, argomenti)) return 0;
      break;
    }
  if (ext == QLatin1String("MSG")) return 0;
  // A missing desktop callback counts as a failed opening.
  return desktop && desktop(fileLocale) ? 0 : 131;
}

// Splits a table command into program and arguments. The program may be a path with a drive, a
// bare name or an absolute local path; a relative path with folders is refused. On false the
// arguments are empty.
bool ProgrammaDiTabella(const QString& comando, QString& programma, QStringList& argomenti) {
  programma.clear();
  argomenti.clear();
  const QString c = comando.trimmed();
  if (c.isEmpty()) return false;
  // The same conditions as FileAllegato, applied to the program's path.
  const auto locale = [](const QString& p) -> QString {
    if (p.size() < 3 || p.at(1) != QLatin1Char(':') || risale(p)) return QString();
    const QString radice = sys::DriveFolder(p.at(0).toUpper());
    const QString l = radice.isEmpty() ? QString() : sys::LocalPath(p);
    return l.isEmpty() || !sotto(l, radice) ? QString() : QDir::cleanPath(l);
  };
  QStringList parti;
  if (!c.startsWith(QLatin1Char('"'))) {
    // "C:\PROGRAMMI\VISORE PDF\VIEW.EXE" written without quotes names its file whole.
    const QString intero = locale(c);
    // The command is kept as written, not translated, because the program's path is resolved again
    // below like the others.
    if (!intero.isEmpty() && QFileInfo(intero).isFile()) parti << c;
  }
  if (parti.isEmpty()) parti = QProcess::splitCommand(c);
  if (parti.isEmpty()) return false;
  const QString p = parti.takeFirst();
  if (p.size() >= 2 && p.at(1) == QLatin1Char(':')) {
    programma = locale(p);
  } else if (!p.contains(QLatin1Char('/')) && !p.contains(QLatin1Char('\\'))) {
    // A bare name stays as it is, for the system to find when it is started.
    programma = p;
  } else if (QDir::isAbsolutePath(p) && !risale(p)) {
    programma = QDir::cleanPath(p);
  }
  if (programma.isEmpty()) return false;
  argomenti = parti;
  return true;
}

// No value at all is told apart from an empty text: Null gives nullopt, blanks give "".
std::optional<QString> ValoreSegnalibroDi(const QString& colonna, const QVariant& valore) {
  if (valore.isNull()) return std::nullopt;
  QString t = valore.toString().trimmed();
  if (colonna.toUpper().startsWith(QLatin1String("DATA"))) {
    QString cifre = t;
    cifre.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    bool ok = false;
    cifre.toLongLong(&ok);
    // A date stored as a number loses its leading zero: 50324 becomes 050324 and then 05-03-24. A
    // text of eight digits, such as 2024-03-05, is left alone.
    if (ok && cifre.size() <= 6) {
      cifre = cifre.rightJustified(6, QLatin1Char('0'));
      t = cifre.left(2) + QLatin1Char('-') + cifre.mid(2, 2) + QLatin1Char('-') + cifre.mid(4, 2);
    }
  }
  return t;
}

// The setting may carry rules after its first "--", at fixed positions: C:\DIS\--03,2,DIS: gives
// the root C:\DIS\, ll 3, p 2 and the marker "DIS:". The characters at positions 2 and 4 only
// separate. Without "--" the whole text is the root and the other fields keep their defaults.
RegoleDocPrd LeggiRegoleDocPrd(const QString& pathDocPrd) {
  RegoleDocPrd r;
  const QString p = pathDocPrd.trimmed();
  const int at = int(p.indexOf(QStringLiteral("--")));
  if (at < 0) {
    r.radice = p;
    return r;
  }
  r.radice = p.left(at);
  const QString par = p.mid(at + 2);
  r.ll = par.left(2).toInt();
  r.p = par.mid(3, 1).toInt();
  r.marcatore = par.mid(5);
  return r;
}

namespace {
// The leading number of a text (0 when it has none).
qlonglong numeroIniziale(const QString& t) {
  // Collects digits up to the first other character: "0120-A" gives 120, "A12" gives 0.
  QString d;
  for (const QChar c : t.trimmed()) {
    if (!c.isDigit()) break;
    d += c;
  }
  // Eighteen digits always fit a qlonglong; a longer number is cut there.
  return d.isEmpty() ? 0 : d.left(18).toLongLong();
}
QString testoCampo(db::Recordset& rs, const char* f) {
  const QString n = QLatin1String(f);
  return rs.HasField(n) && !rs.Value(n).isNull() ? rs.Value(n).toString().trimmed() : QString();
}
}  // namespace

// Returns one entry for each row, in the rows' order, even when no sheet is found. For each it
// works out the key, then the folder, then the first PDF whose name starts with the key. The
// recordset is left at its end.
QVector<SchedaDiRiga> CompilaDatiSP(const RegoleDocPrd& regole, db::Recordset& righe) {
  QVector<SchedaDiRiga> out;
  const QString radice = sys::LocalPath(regole.radice);
  if (radice.isEmpty() || !QFileInfo(radice).isDir())
    throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("CompilaDatiSP"), QStringLiteral("The folder %1 is not there.").arg(regole.radice));
  QString prefissoPrima;
  QStringList cartelle;
  bool primo = true;
  for (righe.MoveFirst(); !righe.Eof(); righe.MoveNext()) {
    SchedaDiRiga s;
    s.rifsp = righe.HasField(QStringLiteral("RIFSP")) ? righe.Value(QStringLiteral("RIFSP")) : QVariant();
    const QString codds = testoCampo(righe, "CODDS");
    QString chiave;
    // The drawing code, when there is one, forms the key together with its two companion columns;
    // otherwise the article code does, unless the description names another.
    if (!codds.isEmpty()) {
      chiave = codds + testoCampo(righe, "CODDSSP") + testoCampo(righe, "CODDSVR");
    } else {
      chiave = testoCampo(righe, "CODICE");
      const QString descr = testoCampo(righe, "DESCRIZION");
      if (regole.p > 1 && !regole.marcatore.isEmpty() && !descr.isEmpty()) {
        const int m = int(descr.indexOf(regole.marcatore, 0, Qt::CaseInsensitive));
        if (m >= 0) {
          // With the marker "DIS:", the description "Flangia DIS: AB120/2" gives the key AB120.
          chiave = descr.mid(m + regole.marcatore.size()).trimmed();
          if (chiave.contains(QLatin1Char('/'))) chiave = chiave.left(chiave.indexOf(QLatin1Char('/'))).trimmed();
        }
      }
    }
    s.chiave = chiave;
    const QString prefisso = chiave.left(regole.ll);
    // The folder list is kept while the prefix stays the same, so the disk is read again only when
    // it changes. The flag forces the first reading even when the first prefix is empty and equals
    // the initial one.
    if (primo || prefisso.compare(prefissoPrima, Qt::CaseInsensitive) != 0) {
      primo = false;
      prefissoPrima = prefisso;
      cartelle.clear();
      // The subfolders of the prefix, in the order of their number part.
      QStringList nomi = QDir(radice).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
      QVector<QPair<qlonglong, QString>> ordinate;
      for (const QString& n : nomi)
        if (n.startsWith(prefisso, Qt::CaseInsensitive)) ordinate.append({numeroIniziale(n.mid(regole.ll)), n});
      // Sorting by number puts AB200 before AB1000, which the choice below relies on; sorting by
      // name would reverse them. Equal numbers go by name.
      std::sort(ordinate.begin(), ordinate.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
      });
      for (const auto& o : ordinate)
        if (cartelle.size() < 30) cartelle.append(o.second);
    }
    // The folder: the one there is, or the first whose number reaches the key's, the
    // equal one, the next after the key's place, or the last.
    const qlonglong n = numeroIniziale(chiave.mid(regole.ll));
    QString scelta;
    // With no folder for the prefix, the sheet is looked for in the root itself.
    if (cartelle.isEmpty()) {
      scelta = radice;
    } else if (cartelle.size() == 1) {
      scelta = QDir(radice).filePath(cartelle.first());
    } else {
      const int quante = int(qMin<qsizetype>(cartelle.size(), 29));
      // A folder's number is the upper end of its range. With AB100, AB200 and AB300 and a prefix
      // of two characters, key AB050 takes AB100, AB150 takes AB200, AB200 takes its own, and
      // AB350 takes the last, AB300.
      for (int i = 0; i < quante && scelta.isEmpty(); ++i) {
        const qlonglong c = numeroIniziale(cartelle[i].mid(regole.ll));
        if (i == 0 && c >= n) scelta = cartelle[i];
        else if (c == n) scelta = cartelle[i];
        else if (c < n && i + 1 < cartelle.size() && numeroIniziale(cartelle[i + 1].mid(regole.ll)) > n) scelta = cartelle[i + 1];
        else if (c < n && i + 1 >= quante) scelta = cartelle[i];
      }
      if (!scelta.isEmpty()) scelta = QDir(radice).filePath(scelta);
    }
    s.cartella = scelta;
    // An empty key is left out because every file name starts with it, and the first PDF of the
    // folder would be taken.
    if (!scelta.isEmpty() && !chiave.isEmpty()) {
      QStringList pdf = QDir(scelta).entryList(QDir::Files);
      // Sorting makes the choice the same on every run when several files fit: for AB120,
      // "AB120.pdf" comes before "AB1201.pdf".
      pdf.sort(Qt::CaseInsensitive);
      for (const QString& f : pdf)
        if (f.startsWith(chiave, Qt::CaseInsensitive) && f.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
          s.file = QDir(scelta).filePath(f);
          break;
        }
    }
    out.append(s);
  }
  return out;
}
