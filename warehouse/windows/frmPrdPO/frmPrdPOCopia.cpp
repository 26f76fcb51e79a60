// "Copia Dominio" of the quotes window: the listed quotes with their rows copied into
// another installation of the network (a "domain"), found by its name in tbDominio,
// reached through its data drive and the server its Morvo.ini names. The copy is
// warehouse/engine/MdCopiaDominio.h, in one transaction on the target.
#include <QApplication>

#include "core/engine/Catalogo.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdConf.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/Principale.h"
#include "platform/db/PgCluster.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Log.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "schema/Schema.h"
#include "warehouse/engine/MdCopiaDominio.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdUtil.h"
#include "warehouse/windows/InterfacceMagazzino.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

// The settings of a connection to MOVIMENT of the first company of the installation
// on `drive`; false when the drive is not mapped or holds no Morvo.ini.
bool InfoDominio(QChar drive, db::ConnectionInfo& info) {
  const QString cartella = sys::DriveFolder(drive);
  if (cartella.isEmpty()) return false;
  bool ok = false;
  const QStringList righe = sys::ReadLines(sys::LocalPath(QString(drive) + QStringLiteral(":\\MorvoW\\Altro\\Morvo.ini")), &ok);
  if (!ok) return false;
  const ConfigurazioneDominio c = LeggiConfigurazioneDominio(righe);
  info = InfoCatalogo(QStringLiteral("MOVIMENT"));
  info.database = c.database;
  info.password.clear();
  if (c.server.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) {
    // That installation's private cluster (or, for tests, the one someone else runs).
    info.host = ServerLocaleDir.isEmpty() ? db::PrivateClusterDir(cartella) : ServerLocaleDir;
    info.port.clear();
    info.user = schema::kRuoloProgramma;
    return true;
  }
  const qsizetype colon = c.server.lastIndexOf(QLatin1Char(':'));
  info.host = colon > 0 ? c.server.left(colon) : c.server;
  info.port = colon > 0 ? c.server.mid(colon + 1) : QString();
  if (c.autenticazione == QLatin1String("S")) {
    info.user = c.utente;
    info.password = c.password == KitSqlPassword() ? c.password : UnscramblePsw(c.password);
  } else {
    info.user = qEnvironmentVariable("USER");
  }
  return !info.host.isEmpty();
}

}  // namespace

void frmPrdPO::PianProdOC() {
  db::Recordset* h = Testa();
  if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  if (!ApriPianificazione) return;
  ErrSection s(QStringLiteral("Sect. PianProdOC()"));
  s.run([&] {
    // an open planning window is put back on its criteria before it takes the order
    bool aperta = CollForm.Contains(QStringLiteral("Duemila"));
    if (!aperta && ApriPianificazione() != 0) return 0;
    int code = 2000;
    return VrfFormDoc(code, aperta, *h);
  });
}

void frmPrdPO::CopiaDominio() {
  if (codice() == 6) {
    PianProdOC();
    return;
  }
  if (codice() != 5) return;
  db::Recordset* h = Testa();
  if (!h || h->RecordCount() == 0) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  const QString nome = InputBox(DizionMsg(79), kProgramTitle).trimmed();
  if (nome.isEmpty()) return;
  auto* main = dynamic_cast<Principale*>(Zero());
  QProgressBar* barra = main ? main->ProgressBar1 : nullptr;
  ErrSection s(QStringLiteral("Sect. CopiaDominio()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QString rete = ReteDominio(*Catalogo::Anni().connessione(), nome).trimmed();
    if (rete.isEmpty()) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(80), vbInformation, kProgramTitle);
      return 0;
    }
    const QChar drive = rete.at(0).toUpper();
    if (!UnitDati.trimmed().isEmpty() && UnitDati.trimmed().at(0).toUpper() == drive) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(81), vbInformation, kProgramTitle);
      return 0;
    }
    // The target, opened silently: whatever keeps it out is one message.
    auto target = std::make_shared<db::Connection>();
    db::ConnectionInfo info;
    bool aperta = false;
    if (InfoDominio(drive, info)) {
      try {
        target->open(info);
        aperta = true;
      } catch (const MorvoError& e) {
        sys::Log(QStringLiteral("CopiaDominio: %1 (%2)").arg(e.description(), info.displayText()));
      }
    }
    if (!aperta) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(82) + QStringLiteral(" (") + drive + QStringLiteral(")!"), vbInformation, kProgramTitle);
      return 0;
    }
    // The list's own statement read again, so that the window's list does not move.
    QList<qlonglong> numeri;
    {
      db::Recordset lista;
      lista.OpenParams(SqlFAD0.sql, SqlFAD0.params, CnMov);
      for (; !lista.Eof(); lista.MoveNext()) numeri << lista.Value(QStringLiteral("NUMERO_DOC")).toLongLong();
    }
    if (barra) {
      barra->setRange(0, int(numeri.size()));
      barra->setValue(0);
    }
    Risposte risposte;
    EsitoCopiaDominio out;
    OpzioniChiedi chiedi;
    chiedi.primaDiChiedere = [] { SetMousePointer(vbDefault); };
    const int rc = ChiediERipeti(risposte, out, [&] {
      SetMousePointer(vbHourglass);
      return ::CopiaDominio(*CnMov, *target, Kind, numeri, risposte, out);
    }, chiedi);
    SetMousePointer(vbDefault);
    if (rc == 0) {
      if (barra) barra->setValue(out.copiate);
      QString testo = DizionMsg(43) + QStringLiteral(" (N°%1)").arg(out.copiate);
      // Those the target holds already are told apart.
      if (out.giaPresenti > 0) testo += QStringLiteral("\n") + DizionMsg(9205) + QStringLiteral(" (N°%1)").arg(out.giaPresenti);
      MsgBox(testo, vbInformation, kProgramTitle);
    }
    return 0;
  });
  if (barra) barra->setValue(0);
  SetMousePointer(vbDefault);
}
