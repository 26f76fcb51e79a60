// The company the stock benchmarks run in: message boxes that count what they did not
// expect, drive C on a temporary folder, the standard installation over the bench's
// database, working year 24.
#pragma once

#include <QString>
#include <cstdio>
#include <memory>

#include "core/engine/Globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"

namespace morvo::bench {

inline std::shared_ptr<ScriptedBoxes> ImpostaDitta(const QString& database, const QString& folder, int& problems) {
  auto boxes = std::make_shared<ScriptedBoxes>();
  boxes->onProblem = [&problems](const QString& p) {
    ++problems;
    std::fprintf(stderr, "unexpected: %s\n", qPrintable(p));
  };
  SetBoxService(boxes);
  ResetGlobals();
  sys::ClearDrives();
  sys::SetDrive(QLatin1Char('C'), folder);
  sys::SetCurrentDrive(QLatin1Char('C'));
  test::InstallazioneStandard();
  NomeDatabase = database;
  ServerLocaleDir = test::ClusterSocket();
  NomUtente = Fisso(QStringLiteral("ROSSI"), 15);
  AnnoSfx = QStringLiteral("24");
  return boxes;
}

// The working date, date style and decimals the posting benchmarks run with.
inline void FormatiPosting() {
  DataLav = QStringLiteral("150324");
  FmtData = QStringLiteral("ddmmyy");
  StileData = 3;
  CnfUmArt = QStringLiteral("PZ.");
  CnfNumDecD = 2;
  CnfNumDecQ = 3;
  NumDec = 2;
}

}  // namespace morvo::bench
