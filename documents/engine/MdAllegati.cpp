#include "documents/engine/MdAllegati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QString qualificata(const QString& catalogo, const QString& tabella) {
  return db::SafeName(db::CheckedCatalog(catalogo) + QLatin1Char('.') + tabella);
}

bool sotto(const QString& path, const QString& root) {
  if (root.isEmpty()) return false;
  const QString r = QDir::cleanPath(root) + QLatin1Char('/');
  return QDir::cleanPath(path).startsWith(r);
}

// A path of the installation that climbs out of where it starts.
bool risale(const QString& path) {
  for (const QString& part : QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\')))
    if (part.trimmed() == QLatin1String("..")) return true;
  return false;
}

}  // namespace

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

QString NomeAllegato(int codice, qlonglong chiave, const QString& suffisso, const QString& estensione) {
  QString n = QStringLiteral("%1").arg(qAbs(chiave), 4, 10, QLatin1Char('0'));
  if (n.size() > 4) n = n.left(4);
  QString e = estensione.trimmed().toUpper();
  if (!e.isEmpty() && !e.startsWith(QLatin1Char('.'))) e.prepend(QLatin1Char('.'));
  return PrefissoAllegati(codice) + n + suffisso + e;
}

bool ModelloDelTipo(const ContestoDitta& ditta, int tipo, QString& modello, QString& estensione) {
  const QString cartella = CartellaModelli(ditta);
  QStringList possibili;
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

QString CopiaModello(const ContestoDitta& ditta, int codice, qlonglong chiave, const QString& modello, const QString& estensione,
                     QString& locale) {
  const QString cartella = CartellaModelli(ditta);
  const QString cartellaLocale = sys::LocalPath(cartella);
  if (cartellaLocale.isEmpty() || !QFileInfo(cartellaLocale).isDir())
    throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("DocCmdNew"), QStringLiteral("The folder %1 is not there.").arg(cartella));
  QFile sorgente(modello);
  if (!sorgente.open(QIODevice::ReadOnly))
    throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("DocCmdNew"), QStringLiteral("The model %1 cannot be read.").arg(modello));
  const QByteArray dati = sorgente.readAll();
  // "" first, then A to Z: the name is taken by creating the file, so that two
  // workstations never get the same one.
  for (int i = -1; i < 26; ++i) {
    const QString suffisso = i < 0 ? QString() : QString(QChar(u'A' + i));
    const QString nome = NomeAllegato(codice, chiave, suffisso, estensione);
    const QString percorso = QDir(cartellaLocale).filePath(nome);
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo::exists(percorso)) continue;
      throw MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("DocCmdNew"), QStringLiteral("%1 cannot be written.").arg(percorso));
    }
    if (f.write(dati) != dati.size() || !f.flush()) {
      f.close();
      QFile::remove(percorso);
      throw MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("DocCmdNew"), QStringLiteral("%1 cannot be written.").arg(percorso));
    }
    f.close();
    locale = percorso;
    return cartella.mid(2) + nome;
  }
  throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocCmdNew"), DizionMsg(9153));
}

QString PercorsoAllegato(const ContestoDitta& ditta, const QVariant& rete, const QVariant& pathh) {
  if (vuoto(pathh)) return QString();
  QString p = (rete.isNull() ? QString() : rete.toString().trimmed()) + pathh.toString().trimmed();
  if (p.size() < 2 || p.at(1) != QLatin1Char(':')) p = ditta.PathCondiv.left(2) + p;
  return p;
}

QString FileAllegato(const ContestoDitta& ditta, const QVariant& rete, const QVariant& pathh) {
  const QString p = PercorsoAllegato(ditta, rete, pathh);
  if (p.size() < 3 || p.at(1) != QLatin1Char(':') || risale(p)) return QString();
  const QString radice = sys::DriveFolder(p.at(0).toUpper());
  if (radice.isEmpty()) return QString();
  const QString locale = sys::LocalPath(p);
  if (locale.isEmpty() || !sotto(locale, radice)) return QString();
  return QDir::cleanPath(locale);
}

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
  const QString ext = fi.suffix().toLower();
  if (eseguibili.contains(ext)) return false;
  // A file without extension that can be run is a program.
  if (ext.isEmpty() && fi.isFile() && fi.isExecutable()) return false;
  return true;
}

CondizioneSql SelezioneAllegati(int codice, const QString& tipo, qlonglong chiave, const QString& parte) {
  CondizioneSql c;
  const QString p = parte.trimmed();
  QString resto;
  if ((codice == 5000 || codice == 5001) && !p.isEmpty()) {
    c.params.append(p);
    resto = QStringLiteral("NUMERO_DOC1 = $1");
  } else if (chiave > 0) {
    c.params.append(chiave);
    resto = QStringLiteral("NUMERO_DOC = $1");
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
    c.params.append(t);
    c.sql = QStringLiteral("TIPOSQL = $%1 AND %2").arg(c.params.size()).arg(resto);
  } else {
    c.sql = resto;
  }
  return c;
}

void CancellaAllegati(db::Connection& cn, const ContestoDitta& ditta, const QString& catalogo, const QString& tabella, int codice,
                      const QString& tipo, qlonglong chiave, const QString& parte, QStringList& file) {
  const CondizioneSql s = SelezioneAllegati(codice, tipo, chiave, parte);
  if (s.vuota())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocCmdCancC"),
                     QStringLiteral("The attachments to delete belong to no owner: nothing is deleted."));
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

void CancellaFileAllegati(const QStringList& file) {
  for (const QString& f : file)
    if (QFileInfo(f).isFile()) QFile::remove(f);
}
