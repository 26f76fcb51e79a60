#include "core/windows/principale/MdComandi.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

#include "core/engine/Catalogo.h"
#include "core/engine/MdInterruttori.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/login/MdLogin.h"
#include "core/engine/Globals.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdFinestre.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

using namespace morvo;

QString IndirizzoWeb(const QString& key) {
  for (const QString& line : sys::ReadLines(sys::LocalPath(PathAltro + QStringLiteral("Morvo-Web.ini")))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed();
  }
  return QString();
}

void ElabPrgEsterno(int n) {
  ErrSection s(QStringLiteral("Sect. ElabPrgEsterno()"));
  s.run([&] {
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    QString path = Catalogo::Produz().percorso();
    CondizioneSql q = ProgrammiEsterni();
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs, q.params) != 0) return -1;
    QStringList lines;
    for (int i = 0; i < 3; ++i) lines.append(rs->RecordCount() > 0 ? rs->Value(i).toString().trimmed() : QString());
    cn.reset();
    if (lines.join(QString()).isEmpty()) return 0;
    bool started = false;
    const QString line = lines.value(n - 1);
    if (!line.isEmpty()) {
      // A program and its arguments, never a shell string.
      QStringList args = QProcess::splitCommand(line);
      const QString program = args.isEmpty() ? QString() : args.takeFirst();
      started = !program.isEmpty() && QProcess::startDetached(sys::LocalPath(program), args);
    }
    if (!started) MsgBox(DizionMsg(130), vbInformation, QStringLiteral("Morvo"));
    return 0;
  });
}

void ElabManuali(const QString& target, int mode, const QString& marker) {
  ErrSection s(QStringLiteral("Sect. ElabManuali()"));
  s.run([&] {
    if (!marker.isEmpty()) {
      const QString m = sys::LocalPath(marker);
      if (QFileInfo::exists(m)) return 0;  // opened once already
      QFile f(m);
      if (f.open(QIODevice::WriteOnly)) f.close();
    }
    if (mode > 0) {
      const QUrl url(target);
      if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) QDesktopServices::openUrl(url);
      return 0;
    }
    const QString file = sys::LocalPath(UnitPrg + QStringLiteral(":") + target);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
      MsgBox(DizionMsg(137) + QStringLiteral("\n\n[") + target + QLatin1Char(']'), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    return 0;
  });
}

void ElabImpStamp() {
  if (ImpostaStampanteHook) {
    ImpostaStampanteHook();
    return;
  }
  // Every error of the printer set-up is ignored, as it always was.
  QPrinter printer;
  QPrintDialog dlg(&printer, FinestraPrincipale());
  ShowModal(&dlg);
}

void RegistraComandiPrincipale() {
  for (const char* name : {"Barra principale", "Barra analisi", "Barra qualità"})
    Principale::RegistraAzione(QString::fromUtf8(name),
                               [name](Principale* m, Tool*, const QString&) {
                                 m->ElabBarra(QString::fromUtf8(name));
                                 return 0;
                               },
                               false);
  Principale::RegistraAzione(QStringLiteral("Uscita"),
                             [](Principale* m, Tool*, const QString&) {
                               if (UscitaPrg(m->Tag)) m->Chiudi(false);
                               return 0;
                             },
                             false);
  Principale::RegistraAzione(QStringLiteral("... Tempi automatico"),
                             [](Principale*, Tool*, const QString&) {
                               MsgBox(DizionMsg(131), vbInformation, QStringLiteral("Morvo"));
                               return 0;
                             },
                             false);
  Principale::RegistraAzione(QStringLiteral("Imposta Stampante"),
                             [](Principale*, Tool*, const QString&) {
                               ElabImpStamp();
                               return 0;
                             },
                             false);
  // The log-in window with its inputs disabled is the program's information box; no
  // window stays open, so the tool stays usable.
  Principale::RegistraAzione(QStringLiteral("Info su Morvo ..."),
                             [](Principale*, Tool*, const QString&) {
                               QString caption = QStringLiteral("MORVO ERP"), year, company;
                               int enabled = 0, singleUser = 0;
                               std::shared_ptr<db::Recordset> user;
                               ElabInfoMorvo(caption, year, company, enabled, singleUser, user);
                               return 0;
                             },
                             false);
  for (int n = 1; n <= 3; ++n)
    Principale::RegistraAzione(QStringLiteral("mnupelab%1").arg(n),
                               [n](Principale*, Tool*, const QString&) {
                                 ElabPrgEsterno(n);
                                 return 0;
                               },
                               false);
  // The maker's pages, where the installation names them.
  const struct {
    const char* tool;
    const char* key;
  } pages[] = {{"Manuale d'uso", "manuale"}, {"Manuale commesse", "manualecommesse"}, {"Morvo su Web", "sito"},
               {"Aggiornamenti su Web", "aggiornamenti"}};
  for (const auto& p : pages) {
    if (IndirizzoWeb(QString::fromUtf8(p.key)).isEmpty()) continue;
    const QString key = QString::fromUtf8(p.key);
    Principale::RegistraAzione(QString::fromUtf8(p.tool),
                               [key](Principale*, Tool*, const QString&) {
                                 QString url = IndirizzoWeb(key);
                                 int mode = 2;
                                 if (key == QLatin1String("aggiornamenti")) {
                                   url += CodIso == QLatin1String("IT") ? QStringLiteral("_it.html") : QStringLiteral(".htm");
                                   mode = 1;
                                 }
                                 ElabManuali(url, mode, QString());
                                 return 0;
                               },
                               false);
  }
}
