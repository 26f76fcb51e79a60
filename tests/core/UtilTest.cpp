#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <QDir>
#include <QThread>

#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/AvanzamentoFile.h"
#include "core/windows/MdUtil.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MousePointer.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class UtilTest : public test::MorvoDizTest {
 protected:
  void TearDown() override {
    IndirizziPcUtHook = nullptr;
    PassoAttesaMs = 50;
    CollForm.Clear();
    db::DrainPool();
    qunsetenv("MORVO_WORKSTATION");
    MorvoDizTest::TearDown();
  }
  // A picture of the installation, of a given width.
  void picture(const QString& winPath, int width) {
    QImage img(width, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(local(winPath), "PNG"));
  }
  // An executable script of the installation.
  void script(const QString& winPath, const QByteArray& body) {
    writeFile(winPath, "#!/bin/sh\n" + body + "\n");
    QFile(local(winPath)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  static bool waitFor(const std::function<bool()>& cond, int ms) {
    QElapsedTimer t;
    t.start();
    while (!cond()) {
      if (t.elapsed() > ms) return false;
      QThread::msleep(20);
    }
    return true;
  }
  static int lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return int(f.readAll().count('\n'));
  }
};

// ---------------------------------------------------------------------------
// Pictures and files

TEST_F(UtilTest, VerifUDFSilentMissingFileGivesTheFullPathAndNoBox) {
  QLabel label;
  QString folder = "#", file = "Icon0.jpg";
  EXPECT_EQ(VerifUDF(&label, folder, file), 0);
  EXPECT_EQ(file, QString("C:\\MORVOW\\IMMAGINI\\Icon0.jpg"));
  EXPECT_TRUE(label.pixmap().isNull());
  EXPECT_TRUE(boxes->boxes().isEmpty());

  // Several "#" are just as silent.
  folder = "##C:\\MORVOW\\ALTRO\\";
  file = "Manca.gif";
  EXPECT_EQ(VerifUDF(&label, folder, file), 0);
  EXPECT_EQ(file, QString("C:\\MORVOW\\ALTRO\\Manca.gif"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(UtilTest, VerifUDFMissingFileTellsThePath) {
  QLabel label;
  QString folder, file = "Icon22.jpg";
  boxes->answer(vbOK, "File non trovato\n\n[C:\\MORVOW\\IMMAGINI\\Icon22.jpg]");
  EXPECT_EQ(VerifUDF(&label, folder, file), 0);
  EXPECT_EQ(boxes->boxes().last().title, QString("Morvo"));
  EXPECT_EQ(boxes->boxes().last().icon, int(vbInformation));
}

TEST_F(UtilTest, VerifUDFLoadsOnlyIntoAnEmptyControlUnlessForced) {
  picture("C:\\MORVOW\\IMMAGINI\\Icon5.jpg", 40);
  picture("C:\\MORVOW\\IMMAGINI\\Icon6.jpg", 70);
  QLabel label;
  QString folder, file = "Icon5.jpg";
  EXPECT_EQ(VerifUDF(&label, folder, file), -1);
  EXPECT_EQ(label.pixmap().width(), 40);

  // A control that already shows a picture keeps it.
  folder.clear();
  file = "Icon6.jpg";
  EXPECT_EQ(VerifUDF(&label, folder, file), -1);
  EXPECT_EQ(label.pixmap().width(), 40);

  // "*" forces the load.
  folder = "*";
  file = "Icon6.jpg";
  EXPECT_EQ(VerifUDF(&label, folder, file), -1);
  EXPECT_EQ(label.pixmap().width(), 70);
  EXPECT_EQ(file, QString("C:\\MORVOW\\IMMAGINI\\Icon6.jpg"));

  // A button takes the picture as its icon.
  QPushButton button;
  folder.clear();
  file = "Icon5.jpg";
  EXPECT_EQ(VerifUDF(&button, folder, file), -1);
  EXPECT_FALSE(button.icon().isNull());
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(UtilTest, VerifUDFReportsAFileThatIsNoPicture) {
  writeFile("C:\\MORVOW\\IMMAGINI\\Rotta.jpg", "not a picture");
  QLabel label;
  QString folder, file = "Rotta.jpg";
  boxes->answer(vbOK, "Sect. VerifUDF()");
  EXPECT_EQ(VerifUDF(&label, folder, file), 0);
  EXPECT_TRUE(label.pixmap().isNull());
  // Its core tells the failure from a missing file and from a picture shown.
  picture("C:\\MORVOW\\IMMAGINI\\Buona.jpg", 30);
  struct Case {
    const char* folder;
    const char* file;
    Esito esito;
  } cases[] = {{"", "Rotta.jpg", Esito::Guasto}, {"#", "Manca.jpg", Esito::No}, {"", "Buona.jpg", Esito::Si}};
  for (const Case& c : cases) {
    folder = c.folder;
    file = c.file;
    if (c.esito == Esito::Guasto) boxes->answer(vbOK, "Sect. VerifUDF()");
    EXPECT_EQ(CaricaImmagine(&label, folder, file), c.esito) << c.file;
  }
  EXPECT_EQ(label.pixmap().width(), 30);
}

TEST_F(UtilTest, VerifUnitDirAndVerifDiRR) {
  writeFile("C:\\MORVOW\\ALTRO\\Logo.bmp", "x");
  int silent = 0, tell = 1;
  QString file = "C:\\MORVOW\\altro\\LOGO.BMP";
  EXPECT_EQ(VerifUnitDir(tell, file), -1);
  QString folder = "C:\\MORVOW\\ALTRO";
  EXPECT_EQ(VerifUnitDir(silent, folder), 0);  // a folder is no file
  QString missing = "C:\\MORVOW\\ALTRO\\Nessuno.bmp";
  EXPECT_EQ(VerifUnitDir(silent, missing), 0);
  EXPECT_TRUE(boxes->boxes().isEmpty());
  boxes->answer(vbOK, "[C:\\MORVOW\\ALTRO\\Nessuno.bmp]");
  EXPECT_EQ(VerifUnitDir(tell, missing), 0);

  EXPECT_EQ(VerifDiRR("C:\\MORVOW\\ALTRO"), -1);
  EXPECT_EQ(VerifDiRR("C:\\MORVOW\\ALTRO\\Logo.bmp"), 0);
  EXPECT_EQ(VerifDiRR("C:\\MORVOW\\NESSUNA"), 0);
}

TEST_F(UtilTest, VerifVersFileReadsTheMarker) {
  // The marker's bare text (as a program that looks for it holds it) comes first.
  QByteArray exe = QByteArray("\x7f" "ELF junk", 9) + QByteArray("MORVO-VERSION:\0", 15) + "padding" +
                   QByteArray("MORVO-VERSION:5.00.0016\0tail", 28);
  writeFile("C:\\MORVOW\\MORVOERP.EXE", exe);
  // The same marker across the boundary of the blocks the file is read in.
  QByteArray big((1 << 20) - 6, 'x');
  big += QByteArray("MORVO-VERSION:12.3.4\0", 21);
  writeFile("C:\\MORVOW\\GRANDE.EXE", big);
  writeFile("C:\\MORVOW\\SENZA.EXE", "no version here");

  struct Case {
    const char* path;
    int full;
    const char* expected;
  } cases[] = {
      {"C:\\MORVOW\\MorvoERP.Exe", -1, "5.00.0016"},
      {"C:\\MORVOW\\MorvoERP.Exe", 0, "5.0"},
      {"C:\\MORVOW\\GRANDE.EXE", -1, "12.3.4"},
      {"C:\\MORVOW\\GRANDE.EXE", 1, "12."},
      {"C:\\MORVOW\\SENZA.EXE", -1, "0.0"},
      {"C:\\MORVOW\\NESSUNO.EXE", 0, "0.0"},
      {"C:\\MORVOW\\NESSUNO.EXE", -1, "0.0"},
  };
  for (const Case& c : cases) {
    QString path = c.path;
    int full = c.full;
    EXPECT_EQ(VerifVersFile(path, full), QString(c.expected)) << c.path << " " << c.full;
  }
}

TEST_F(UtilTest, TheProgramFileCarriesItsVersion) {
  QString path = MORVO_EXE;
  int full = -1, shortForm = 0;
  EXPECT_EQ(VerifVersFile(path, full), QString(MORVO_VERSION_TEXT));
  EXPECT_EQ(VerifVersFile(path, shortForm), QString(MORVO_VERSION_TEXT).left(3));
}

// ---------------------------------------------------------------------------
// Programs

TEST_F(UtilTest, EsegShellWait0WaitsForAShortProgram) {
  const QString out = root() + "/uscita.txt";
  QString command = QString("sh -c \"echo fatto > '%1'\"").arg(out);
  long wait = 10000, style = 1;
  EXPECT_EQ(EsegShellWait0(command, wait, style), -1);
  EXPECT_EQ(lines(out), 1);

  // A program given as a path of the installation.
  script("C:\\MORVOW\\ALTRO\\Copia.sh", QString("echo copia >> '%1'").arg(out).toUtf8());
  command = "C:\\MORVOW\\ALTRO\\Copia.sh";
  EXPECT_EQ(EsegShellWait0(command, wait, style), -1);
  EXPECT_EQ(lines(out), 2);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// The three outcomes of the wait, told apart by its core and folded by the old
// procedure: ended in time, still running at the time-out, never started. The
// program that outlives the wait runs until the test lets it go, not for a time.
TEST_F(UtilTest, EsegShellWait0GivesUpAfterItsTimeOut) {
  const QString flag = root() + "/via", out = root() + "/fine.txt";
  const QString blocked = QString("sh -c \"while [ ! -e '%1' ]; do sleep 0.05; done; echo fine > '%2'\"").arg(flag, out);
  struct Case {
    QString command;
    Esito core;
    int old;
  } cases[] = {
      {"true", Esito::Si, -1},
      {blocked, Esito::No, 0},
      {"/nonexistent/program --flag", Esito::Guasto, 0},
      {"", Esito::Guasto, 0},
  };
  for (Case& c : cases) {
    // A program that ends is given all the time it may need on a loaded machine; only
    // the one that cannot end meets the short time-out.
    const long limite = c.core == Esito::No ? 200 : 60000;
    EXPECT_EQ(AttendiProgramma(c.command, limite), c.core) << c.command.toStdString();
    long wait = limite, style = 0;
    if (c.core == Esito::No) {
      EXPECT_EQ(lines(out), 0);  // it was still running when the wait gave up
      QFile(flag).open(QIODevice::WriteOnly);
      ASSERT_TRUE(waitFor([&] { return lines(out) == 1; }, 30000));
      QFile::remove(flag);
      QFile::remove(out);
    }
    EXPECT_EQ(EsegShellWait0(c.command, wait, style), c.old) << c.command.toStdString();
    if (c.core == Esito::No) {
      QFile(flag).open(QIODevice::WriteOnly);
      ASSERT_TRUE(waitFor([&] { return lines(out) == 1; }, 30000));
    }
  }
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(UtilTest, EsegShellWaitRunsTheProgramWithoutABatchFile) {
  const QString out = root() + "/batch.txt";
  QString command = QString("sh -c \"sleep 0.2; echo fatto > '%1'\"").arg(out);
  QString folder = "C:\\MORVOW\\CONDIVISA\\Temp\\";
  long style = 0;
  EsegShellWait(command, folder, style);
  EXPECT_EQ(lines(out), 1);  // it returned after the program ended
  EXPECT_TRUE(QDir(local(folder)).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(UtilTest, EsegShellWaitAsksAfterSixThousandPasses) {
  PassoAttesaMs = 0;
  // A program that runs until the test lets it go: however slow the passes, it is
  // still running when the questions come.
  const QString flag = root() + "/via";
  QString command = QString("sh -c \"while [ ! -e '%1' ]; do sleep 0.05; done\"").arg(flag);
  QString folder;
  long style = 0;
  boxes->answer(vbYes, "molto tempo");
  boxes->answer(vbNo, "molto tempo");
  EsegShellWait(command, folder, style);
  QFile(flag).open(QIODevice::WriteOnly);
  ASSERT_EQ(boxes->boxes().size(), 2);
  EXPECT_EQ(boxes->boxes().last().buttons, int(vbYesNo));
  EXPECT_EQ(boxes->boxes().last().title, QString("Morvo"));
}

TEST_F(UtilTest, EsegShellWaitReportsAProgramThatCannotStart) {
  QString command = "/nonexistent/program";
  QString folder;
  long style = 0;
  boxes->answer(vbOK, "Sect. EsegShellWait()");
  EsegShellWait(command, folder, style);
}

TEST_F(UtilTest, ElabMorvoProdStartsTheCompanionOnce) {
  const QString out = root() + "/avvii.txt", flag = root() + "/via";
  // The companion runs until the test lets it go.
  script("C:\\MORVOW\\MorvoTempi.EXE", QString("echo avvio >> '%1'\nwhile [ ! -e '%2' ]; do sleep 0.05; done").arg(out, flag).toUtf8());
  const QString program = local("C:\\MORVOW\\MorvoTempi.EXE");
  // How many copies of it run: a detached start has its process before it returns.
  const auto running = [&] {
    int n = 0;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
      QFile f("/proc/" + pid + "/cmdline");
      if (f.open(QIODevice::ReadOnly) && f.readAll().contains(program.toUtf8())) ++n;
    }
    return n;
  };
  PathRoot = "C:\\MORVOW\\";
  QString title = "Morvo Tempi", name = "MorvoTempi";
  ElabMorvoProd(title, name);
  ASSERT_TRUE(waitFor([&] { return lines(out) == 1; }, 30000));
  // Still running: not started again.
  ElabMorvoProd(title, name);
  EXPECT_EQ(running(), 1);
  // Ended: the next call starts it again.
  QFile(flag).open(QIODevice::WriteOnly);
  ASSERT_TRUE(waitFor([&] { return running() == 0; }, 30000));
  ElabMorvoProd(title, name);
  EXPECT_TRUE(waitFor([&] { return lines(out) == 2; }, 30000));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(UtilTest, ElabMorvoProdTellsWhenTheCompanionDoesNotStart) {
  PathRoot = "C:\\MORVOW\\";
  QString title = "Morvo Prod";
  // Missing, and a file that is no program.
  writeFile("C:\\MORVOW\\MorvoVuoto.EXE", "");
  for (const char* n : {"MorvoNessuno", "MorvoVuoto"}) {
    QString name = n;
    boxes->answer(vbOK, QString("Funzione non disponibile!\n\n[C:\\MORVOW\\%1.exe]").arg(n));
    ElabMorvoProd(title, name);
    EXPECT_EQ(boxes->boxes().last().icon, int(vbInformation));
  }
}

// ---------------------------------------------------------------------------
// Workstation check

TEST_F(UtilTest, StessaMacchinaByTheAddressesTheServerSees) {
  struct Case {
    const char* client;
    const char* server;
    bool same;
  } cases[] = {
      {"", "", true},                       // local socket
      {"127.0.0.1", "127.0.0.1", true},
      {"127.0.0.5", "10.0.0.1", true},
      {"::1", "::1", true},
      {"::ffff:127.0.0.1", "", true},
      {"192.168.1.5", "192.168.1.5", true},  // to the server's own address
      {"192.168.1.20", "192.168.1.5", false},
      {"192.168.1.20", "", false},
      {"not an address", "192.168.1.5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StessaMacchina(c.client, c.server), c.same) << c.client << " / " << c.server;
}

TEST_F(UtilTest, VerifPcUtModeOneAdmitsOnlyAdminAndService) {
  std::shared_ptr<db::Connection> cn(connect("DITTE").release());
  bool asked = false;
  IndirizziPcUtHook = [&](QString& c, QString&) {
    asked = true;
    c = "192.168.1.20";
  };
  int one = 1;
  for (const char* user : {"ADMIN", "SERVICE", "admin"}) {
    NomUtente = Fisso(user, 15);
    EXPECT_EQ(VerifPcUt(one, cn), 0) << user;
  }
  EXPECT_FALSE(asked);  // no workstation check in mode 1
  NomUtente = Fisso("ROSSI", 15);
  boxes->answer(vbOK, "L'utente non ha privilegi! [VerifPcUt()]");
  EXPECT_EQ(VerifPcUt(one, cn), -1);
  CodIso = "US";
  boxes->answer(vbOK, "The user has no privileges! [VerifPcUt()]");
  EXPECT_EQ(VerifPcUt(one, cn), -1);
  EXPECT_EQ(boxes->boxes().last().title, QString("Morvo"));
}

TEST_F(UtilTest, VerifPcUtAdmitsAConnectionOnTheServerMachine) {
  std::shared_ptr<db::Connection> cn(connect("DITTE").release());
  NomUtente = Fisso("ROSSI", 15);
  QString seen = "-";
  IndirizziPcUtHook = [&](QString& c, QString&) { seen = c; };
  for (int mode : {0, 2, 3}) EXPECT_EQ(VerifPcUt(mode, cn), 0) << mode;
  EXPECT_EQ(seen, QString());  // the test cluster is reached through its socket
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(UtilTest, VerifPcUtRefusesAnotherWorkstation) {
  std::shared_ptr<db::Connection> cn(connect("DITTE").release());
  NomUtente = Fisso("ROSSI", 15);
  qputenv("MORVO_WORKSTATION", "PC-MAGAZZINO");
  IndirizziPcUtHook = [](QString& c, QString& s) {
    c = "192.168.1.20";
    s = "192.168.1.5";
  };
  int three = 3, two = 2, zero = 0;
  EXPECT_EQ(VerifPcUt(three, cn), -1);
  EXPECT_TRUE(boxes->boxes().isEmpty());
  boxes->answer(vbOK, "L'utente non ha privilegi! [VerifPcUt() PC-MAGAZZINO/WORKSTATION1]");
  EXPECT_EQ(VerifPcUt(two, cn), -1);
  boxes->answer(vbOK, "PC-MAGAZZINO/WORKSTATION1]");
  EXPECT_EQ(VerifPcUt(zero, cn), -1);

  // The SERVICE user is admitted everywhere.
  UtService = true;
  EXPECT_EQ(VerifPcUt(two, cn), 0);
}

TEST_F(UtilTest, VerifPcUtWithoutAConnectionFails) {
  std::shared_ptr<db::Connection> none;
  NomUtente = Fisso("ROSSI", 15);
  int two = 2;
  boxes->answer(vbOK, "3704");
  EXPECT_EQ(VerifPcUt(two, none), -1);
}

// ---------------------------------------------------------------------------
// The planning window set on an order

class FakeInpP : public QWidget, public frmInpPMembri {
 public:
  FakeInpP() {
    setObjectName("frmInpP");
    for (QTabWidget* t : {&tab1, &tab2})
      for (const char* p : {"Elenco", "Scheda"}) t->addTab(new QWidget, p);
    combo.addItems({"Tutti", "Aperti", "Chiusi"});
    date.SetMask("##-##-##");
  }
  QTabWidget* SSTab1() override { return &tab1; }
  QTabWidget* SSTab2() override { return &tab2; }
  QComboBox* Combo1() override { return &combo; }
  void Modd(bool& release) override { calls.append(release); }
  CheckBox* Check13() override { return &c13; }
  MaskEdBox* MaskEdBoxOC1() override { return &oc1; }
  MaskEdBox* MaskEdBoxOC2() override { return &oc2; }
  CheckBox* Check17() override { return &c17; }
  MaskEdBox* MaskEdBox1() override { return &date; }

  QTabWidget tab1, tab2;
  QComboBox combo;
  CheckBox c13, c17;
  MaskEdBox oc1, oc2, date;
  QList<bool> calls;
};

class VrfFormDocTest : public UtilTest {
 protected:
  void SetUp() override {
    UtilTest::SetUp();
    auto a = connect("ARTICOLI");
    a->executeScript("CREATE TABLE tbMovOC (NUMERO_DOC integer PRIMARY KEY, NUMERO citext);"
                     "INSERT INTO tbMovOC VALUES (117, '1'), (118, '2');");
    orders.Open("SELECT * FROM tbMovOC ORDER BY NUMERO_DOC", info("ARTICOLI"));
    orders.MoveLast();
    DataLav = "010324";
  }
  void TearDown() override {
    orders.Close();
    UtilTest::TearDown();
  }
  db::Recordset orders;
};

TEST_F(VrfFormDocTest, AnOpenWindowLeavesItsEditStateAndTakesTheOrder) {
  FakeInpP w;
  w.tab1.setCurrentIndex(1);
  w.tab2.setCurrentIndex(1);
  w.combo.setCurrentIndex(2);
  QWidget other;
  other.setObjectName("frmPrdPO");
  CollForm.Add(&other, "Sei");
  CollForm.Add(&w, "Duemila");
  int code = 2000;
  bool refresh = true;
  EXPECT_EQ(VrfFormDoc(code, refresh, orders), 0);
  EXPECT_EQ(w.calls, (QList<bool>{true, false}));
  EXPECT_EQ(w.tab1.currentIndex(), 0);
  EXPECT_EQ(w.tab2.currentIndex(), 0);
  EXPECT_EQ(w.combo.currentIndex(), 0);
  EXPECT_EQ(w.c13.Value(), 1);
  EXPECT_EQ(w.oc1.text(), QString("118"));
  EXPECT_EQ(w.oc2.text(), QString("118"));
  EXPECT_EQ(w.c17.Value(), 1);
  EXPECT_EQ(w.c17.Tag, QString("1"));
  EXPECT_EQ(w.date.Text(), QString("01-03-24"));
  EXPECT_EQ(w.date.selectedText(), QString("01-03-24"));
  EXPECT_EQ(MousePointer(), int(vbDefault));
}

TEST_F(VrfFormDocTest, AWindowJustOpenedOnlyEntersItsEditState) {
  FakeInpP w;
  w.tab1.setCurrentIndex(1);
  CollForm.Add(&w, "Duemila");
  int code = 2000;
  bool refresh = false;
  orders.MoveFirst();
  EXPECT_EQ(VrfFormDoc(code, refresh, orders), 0);
  EXPECT_EQ(w.calls, (QList<bool>{false}));
  EXPECT_EQ(w.tab1.currentIndex(), 1);
  EXPECT_EQ(w.oc1.text(), QString("117"));

  // Another code, or no planning window open: nothing happens.
  w.calls.clear();
  code = 5;
  EXPECT_EQ(VrfFormDoc(code, refresh, orders), 0);
  EXPECT_TRUE(w.calls.isEmpty());
  CollForm.Clear();
  code = 2000;
  EXPECT_EQ(VrfFormDoc(code, refresh, orders), 0);
  EXPECT_TRUE(w.calls.isEmpty());
}

TEST_F(VrfFormDocTest, AnOrderWithoutACurrentRowIsReported) {
  FakeInpP w;
  CollForm.Add(&w, "Duemila");
  orders.MoveLast();
  orders.MoveNext();
  int code = 2000;
  bool refresh = false;
  boxes->answer(vbOK, "Sect. VrfFormDoc()");
  EXPECT_EQ(VrfFormDoc(code, refresh, orders), -1);
  EXPECT_EQ(MousePointer(), int(vbDefault));
}

// The progress of an import's check: it names the line reached in the user's
// language, and its cancel (Esc) answers false, which stops the check.
TEST_F(UtilTest, TheProgressOfAFilesCheckNamesTheLineAndEscStopsIt) {
  QWidget owner;
  owner.show();
  AvanzamentoFile a(&owner);
  const LettoreImport::Avanzamento f = a.funzione();
  QProgressDialog* box = owner.findChild<QProgressDialog*>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(f(4096, 10, 100));
  EXPECT_EQ(box->labelText(), DizionMsg(kControlloRiga).arg(4096));
  EXPECT_EQ(box->value(), 100);
  box->show();
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_FALSE(f(8192, 20, 100));
}

}  // namespace
