/*
 * Reads the installation's positional text files into global settings and into the variables the
 * caller passes, and probes whether a drive holds a given file. A value's meaning comes from its
 * line position alone, so the reading loop counts lines and the later steps split and check what
 * it collected. Passwords are first cut at a slash, then unscrambled with the same alphabet and
 * key sequence that scrambled them. An explicitly named file fills just the connection values; the
 * default one also sets paths, language and date formats. Errors end in a message box and a 0 for
 * the caller, not in an exception.
 */
#include "core/windows/MdConf.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "core/engine/Globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/MorvoError.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

using namespace morvo;

namespace {

// The number of a line's leading digits (leading blanks skipped), 0 when none.
long leadingNumber(const QString& s) {
  const QString t = s.trimmed();
  qsizetype i = 0;
  while (i < t.size() && t.at(i).isDigit()) ++i;
  // Nine digits at most, so the value fits a 32-bit long; "12abc" gives 12, and a text without
  // leading digits gives 0.
  return t.left(i).left(9).toLong();
}

// Sixteen different characters: the position of one is the half byte it stands for. Stored
// passwords depend on this order, so changing it makes them unreadable. It must not contain "/",
// which separates two passwords in the file.
const QString kAlphabet = QStringLiteral("K7mQ2xR9pL4wZ8vN");

// The key byte for position i, cut to eight bits: 90 for i = 0, 128 for i = 1. Both directions
// must use the same sequence.
uchar keyAt(int i) { return uchar((0x5A + 31 * i + 7 * i * i) & 0xFF); }

}  // namespace

// Works on the UTF-8 bytes, so an accented letter takes two steps. Each byte gives two characters,
// high half first.
QString ScramblePsw(const QString& clear) {
  const QByteArray b = clear.toUtf8();
  QString out;
  for (int i = 0; i < b.size(); ++i) {
    // "A" (0x41) at position 0: 0x41 xor 0x5A is 0x1B, halves 1 and 11, written "7w".
    const uchar v = uchar(b[i]) ^ keyAt(i);
    out.append(kAlphabet.at(v >> 4));
    out.append(kAlphabet.at(v & 0x0F));
  }
  return out;
}

// Undoes ScramblePsw pair by pair. A scrambled text is recognised just by its alphabet and its
// even length; anything else comes back unchanged.
QString UnscramblePsw(const QString& scrambled) {
  QByteArray b;
  for (int i = 0; i + 1 < scrambled.size(); i += 2) {
    const qsizetype hi = kAlphabet.indexOf(scrambled.at(i));
    const qsizetype lo = kAlphabet.indexOf(scrambled.at(i + 1));
    if (hi < 0 || lo < 0) return scrambled;  // not a scrambled text: taken as it stands
    // The bytes decoded so far give the position, which is the same index ScramblePsw passed to
    // keyAt.
    b.append(char(uchar((hi << 4) | lo) ^ keyAt(int(b.size()))));
  }
  // The loop ignores a last unpaired character, so the odd length has to be tested separately.
  if (scrambled.size() % 2) return scrambled;
  return QString::fromUtf8(b);
}

QString KitSqlPassword() { return qEnvironmentVariable("MORVO_KIT_SQL_PASSWORD"); }

// Tries again, 5 ms later, only when the drive is ready but the folder or file is not found. A
// drive that is not ready ends the probe at once.
int UnitVerify(const QString& drive, const QString& folder, const QString& file) {
  // Also guarantees that the drive text has a first character for d.at(0) below.
  if (drive.trimmed().isEmpty()) return 0;
  const QString d = drive.left(1);
  try {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (attempt > 0) QThread::msleep(5);
      if (!sys::DriveReady(d.at(0))) return 0;  // a drive that is not ready: silent
      const QString root = d + QStringLiteral(":\\");
      if (sys::DirExists(root) && sys::DirExists(root + folder) &&
          sys::FileExists(root + folder + QLatin1Char('\\') + file))
        return -1;
    }
  } catch (const MorvoError& e) {
    // A bad-file error counts as "not there" and is not shown.
    if (e.number() == ERR_BAD_FILE) return 0;
    if (CodIso == QLatin1String("IT"))
      MsgBox(QStringLiteral("Errore %1  - Sez. Unità di verifica!\n\n%2").arg(e.number()).arg(e.description()));
    else
      MsgBox(QStringLiteral("Error %1  - Sect. Unit-Verify!\n\n%2").arg(e.number()).arg(e.description()));
  }
  return 0;
}

// dataDrive goes in as the drive of the default file and comes out as the drive named in the file.
// The other references are overwritten while reading, so after a 0 they may already hold new
// values.
int VerifFileConf(const QString& explicitFile, QString& unitName, QString& server, QString& auth,
                  QString& login, QString& password, QString& dataDrive) {
  const bool client = !explicitFile.isEmpty();
  const QString suffix = client ? QStringLiteral(" (Client)") : QString();
  QString step = QStringLiteral("Inizializing ... [Morvo.ini]");
  try {
    const QString file = client ? explicitFile : dataDrive + QStringLiteral(":\\MorvoW\\Altro\\Morvo.ini");
    const QString local = sys::LocalPath(file);
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
      MsgBox(QStringLiteral("Configuration file not found%1!\n\n[%2]").arg(suffix, file));
      return 0;
    }

    step = QStringLiteral("Reading file Morvo.ini");
    bool ok = false;
    const QStringList lines = sys::ReadLines(local, &ok);
    if (!ok)
      throw MorvoError(ERR_BAD_FILE, QStringLiteral("Morvo"), QStringLiteral("Cannot read %1").arg(file));
    QString styleText, psw, pswRpt;
    bool readPswRpt = false;
    int pos = 0;
    for (const QString& line : lines) {
      // Comment lines do not move the position, but blank lines do: an empty value must keep its
      // line.
      if (line.startsWith(QLatin1Char('#'))) continue;
      // An explicit file stops after its first six values, so the global settings read below stay
      // as they were.
      if (client && pos > 5) break;
      switch (pos) {
        case 0: unitName = line.trimmed(); break;
        case 1: server = line.trimmed(); break;
        case 2: auth = line.left(1).toUpper(); break;
        case 3: login = line.trimmed(); break;
        case 4: psw = line.trimmed(); break;
        case 5: dataDrive = line.trimmed().left(1); break;
        case 6: PathCondiv = line.trimmed(); break;
        case 7:
          // Two letters of language, then a style number: "IT101" gives CodIso "IT" and "101",
          // which below becomes StileData 1 with FmtData2 "mm/dd/yy".
          CodIso = line.left(2).toUpper();
          styleText = line.mid(2);
          break;
        case 8: TimeoutConn = int(leadingNumber(line)); break;
        case 9: TimeoutCmd = int(leadingNumber(line)); break;
        case 10: PathDocGen = line.trimmed(); break;
        case 11: PathDocOrd = line.trimmed(); break;
        case 12: PathDocPrd = line.trimmed(); break;
        case 13: UtRpt = line.trimmed(); break;
        case 14:
          pswRpt = line.trimmed();
          readPswRpt = true;
          break;
        default: break;
      }
      ++pos;
    }
    // A file that ends before the password line leaves the caller's password in place.
    if (pos > 4) password = psw;

    if (!client) {
      step = QStringLiteral("Defining variables ...");
      // From here the path ends in a backslash, so a blank one is just "\", which the parameter
      // check below tests for.
      PathCondiv += QLatin1Char('\\');
      PathStampe = PathCondiv + QStringLiteral("STAMPE\\");
      NazBase = QStringLiteral("ITALIA");
      FmtData = QStringLiteral("ddmmyy");
      FmtData2 = QStringLiteral("dd/mm/yy");
      if (CodIso == QLatin1String("US")) {
        NazBase = QStringLiteral("UNITED STATES");
        FmtData = QStringLiteral("mmddyy");
      }
      StileData = 0;
      if (!styleText.isEmpty()) {
        StileData = int(leadingNumber(styleText));
        if (StileData > 99) {
          StileData -= 100;
          FmtData2 = QStringLiteral("mm/dd/yy");
        }
      }
      if (CodIso.isEmpty() || CodIso == QLatin1String("IT"))
        DizUtente = QStringLiteral("Default");
      else if (CodIso == QLatin1String("US"))
        DizUtente = QStringLiteral("English");
      if (DizUtente == QLatin1String("English"))
        IdxLingua = QStringLiteral("2");
      else if (DizUtente == QLatin1String("Spanish"))
        IdxLingua = QStringLiteral("3");
      else if (DizUtente == QLatin1String("Arabic"))
        IdxLingua = QStringLiteral("4");
      else
        IdxLingua = QStringLiteral("1");
    }

    step = QStringLiteral("Verifing parameters ...");
    const QString condiv = PathCondiv;
    const bool condivBlank = !client && (condiv.trimmed().isEmpty() || condiv.trimmed() == QLatin1String("\\"));
    // Missing values are not fatal: the user may confirm and go on, and only No returns 0.
    if (unitName.trimmed().isEmpty() || server.trimmed().isEmpty() || auth.trimmed().isEmpty() ||
        dataDrive.trimmed().isEmpty() || condivBlank) {
      const bool it = CodIso == QLatin1String("IT");
      const QString text =
          (it ? QStringLiteral("Problema su configurazione") : QStringLiteral("Configuration problem")) + suffix +
          QStringLiteral("!\n[ %1:\\MorvoW\\Altro\\Morvo.ini ]\n\n").arg(dataDrive) +
          (it ? QStringLiteral("Confermi comunque?") : QStringLiteral("Confirm however?"));
      if (MsgBox(text, vbQuestion | vbYesNo, QStringLiteral("Morvo")) == vbNo) return 0;
    }

    // "SRV1/PROV" gives server "SRV1" and ProvOleDb "PROV". With an explicit file the second part
    // is dropped.
    const qsizetype slash = server.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
      if (!client) ProvOleDb = server.mid(slash + 1).trimmed();
      server = server.left(slash);
    } else if (!client) {
      ProvOleDb.clear();
    }
    QString pswTr;
    // The slash is looked for before unscrambling, because the two passwords are scrambled one by
    // one. PswSqlTr is set, or emptied, for an explicit file too.
    const qsizetype pslash = password.indexOf(QLatin1Char('/'));
    if (pslash >= 0) {
      pswTr = password.mid(pslash + 1);
      password = password.left(pslash);
    }
    PswSqlTr = pswTr;

    step = QStringLiteral("Processing passwords ...");
    auth = auth.toUpper();
    // Only mode "S" unscrambles. A password equal to the kit's is in clear, and then the other two
    // are taken in clear as well.
    if (auth == QLatin1String("S") && password != KitSqlPassword()) {
      password = UnscramblePsw(password);
      PswSqlTr = UnscramblePsw(PswSqlTr);
      if (readPswRpt) pswRpt = UnscramblePsw(pswRpt);
    }
    if (!client) PswRpt = pswRpt;

    // A password kept where other users of the machine can read it is worth a word.
    if (!password.isEmpty() || !PswSqlTr.isEmpty() || (!client && !PswRpt.isEmpty())) {
      const QFileDevice::Permissions p = QFileInfo(local).permissions();
      // The warning does not stop the start: the configuration is accepted after it.
      if (p & (QFileDevice::ReadOther | QFileDevice::ReadGroup)) {
        const bool it = CodIso.isEmpty() || CodIso == QLatin1String("IT");
        MsgBox((it ? QStringLiteral("Il file di configurazione contiene una password ed è leggibile da altri utenti "
                                    "di questo computer: limitarne la lettura al proprietario.")
                   : QStringLiteral("The configuration file holds a password and can be read by other users of this "
                                    "computer: let only its owner read it.")) +
                   QStringLiteral("\n\n[%1]").arg(file),
               vbExclamation, QStringLiteral("Morvo"));
      }
    }
    return -1;
  } catch (const MorvoError& e) {
    MsgBox(QStringLiteral("Source VerifFileConf() - %1\n%2\n%3").arg(step, e.source(), e.description()));
    return 0;
  }
}

// The lists are emptied only once the file is found, so a missing file keeps their earlier
// content.
void LeggiMorvoCrm(const QString& path) {
  const QString local = sys::LocalPath(path);
  if (local.isEmpty() || !QFileInfo(local).isFile()) return;
  AppFileTipo = EmptyTexts(15);
  AppFileCmd = EmptyTexts(15);
  AppFileDde = EmptyTexts(15);
  int n = 0;
  for (const QString& line : sys::ReadLines(local)) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    // Entries are numbered from 1 to 14; index 0 stays unused and further lines are ignored.
    if (++n > 14) break;
    AppFileTipo[n] = line.left(3).toUpper();
    // Characters 4 and 5 are skipped: "doc: winword.exe--x" gives type "DOC", command
    // "winword.exe" and DDE text "x".
    QString cmd = line.mid(5, 255).trimmed();
    const qsizetype dd = cmd.indexOf(QLatin1String("--"));
    if (dd >= 0) {
      AppFileDde[n] = cmd.mid(dd + 2);
      cmd = cmd.left(dd);
    }
    AppFileCmd[n] = cmd;
  }
}
