// The company a stock benchmark runs in, from its start to its end: the program's
// application without a display, a fresh database of the test cluster, drive C on a
// temporary folder, the standard installation over
// it, user ROSSI, working year 24, message boxes that count what they did not
// expect; on request the movements of the year with the posting's date and
// decimals, and the dictionary open. Everything goes back, and the database is
// dropped, when it goes.
#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchSupport.h"

namespace morvo::bench {

// What a benchmark's company has beyond the installation (outside the class: a default
// argument of its constructor needs it complete).
struct OpzioniBench {
  bool anno = false;        // the movements of year 24 and the posting's date, date style and decimals
  bool dizionario = false;  // the dictionary open
};

class BenchDitta {
 public:
  using Opzioni = OpzioniBench;

  BenchDitta(int& argc, char** argv, Opzioni o = {})
      : app_(argc, argv), nome_(test::CreateTestDatabase()), dir_(QStringLiteral("/tmp/morvo-b-XXXXXX")) {
    boxes_ = std::make_shared<ScriptedBoxes>();
    boxes_->onProblem = [this](const QString& p) {
      ++problems;
      std::fprintf(stderr, "unexpected: %s\n", qPrintable(p));
    };
    SetBoxService(boxes_);
    ResetGlobals();
    sys::ClearDrives();
    sys::SetDrive(QLatin1Char('C'), dir_.path());
    sys::SetCurrentDrive(QLatin1Char('C'));
    test::InstallazioneStandard();
    NomeDatabase = nome_;
    ServerLocaleDir = test::ClusterSocket();
    NomUtente = Fisso(QStringLiteral("ROSSI"), 15);
    AnnoSfx = QStringLiteral("24");
    admin.open(info());
    if (o.anno) {
      DataLav = QStringLiteral("150324");
      FmtData = QStringLiteral("ddmmyy");
      StileData = 3;
      CnfUmArt = QStringLiteral("PZ.");
      CnfNumDecD = 2;
      CnfNumDecQ = 3;
      NumDec = 2;
      schema::CreateYear(admin, QStringLiteral("001"), QStringLiteral("24"));
    }
    if (o.dizionario) {
      ConnDiz = std::make_shared<db::Connection>();
      ConnDiz->open(info(QStringLiteral("DIZIONARI")));
      DizAperto = true;
    }
  }
  ~BenchDitta() {
    ConnDiz.reset();
    admin.close();
    db::DrainPool();
    SetBoxService(nullptr);
    ResetGlobals();
    sys::LoadDrives();
    test::DropTestDatabase(nome_);
    test::StopOwnCluster();
  }
  BenchDitta(const BenchDitta&) = delete;
  BenchDitta& operator=(const BenchDitta&) = delete;

  // The settings of a connection to the database, in a catalog ("ARTICOLI" ...).
  db::ConnectionInfo info(const QString& catalogo = QString()) const { return test::ClusterInfo(nome_, catalogo); }
  // The program's exit code: 0 when nothing went wrong.
  int esito() const {
    if (problems) std::fprintf(stderr, "%d problems\n", problems);
    return problems == 0 ? 0 : 1;
  }

  db::Connection admin;  // the whole database, as the program's role
  int problems = 0;

 private:
  // The windows of a benchmark run offscreen unless a display is asked for.
  struct Schermo {
    Schermo() {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  } schermo_;
  struct Nomi {
    Nomi() { RegistraNomi(); }
  } nomi_;
  QApplication app_;
  QString nome_;
  QTemporaryDir dir_;
  std::shared_ptr<ScriptedBoxes> boxes_;
};

}  // namespace morvo::bench
