// The frame of the list-and-record windows (lookup/windows/ElencoScheda.h) on a
// window of its own: a record that refuses to open or close keeps its tab, Esc and
// F2, the check of a field once left, and the end of the window with its record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "core/engine/MdDiz.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/Modal.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

constexpr unsigned kText = 25;

// A record that opens, closes and lets go as told, counting what it was asked.
struct Record : RecordScheda {
  bool aperta = false, rifiutaApertura = false, rifiutaChiusura = false, perso = false;
  int aperture = 0, chiusure = 0, rilasci = 0;
  bool Aperta() const override { return aperta; }
  int ApriRecord(bool) override {
    ++aperture;
    if (rifiutaApertura) return -1;
    aperta = true;
    return 0;
  }
  int Chiudi() override {
    ++chiusure;
    if (rifiutaChiusura) return -1;
    aperta = false;
    return 0;
  }
  void Rilascia() override {
    ++rilasci;
    aperta = false;
  }
  bool BloccoPerso() override { return aperta && perso; }
};

class Finestra : public ElencoScheda<QDialog> {
 public:
  Finestra() {
    Barra(QStringLiteral("Barra"), {{0, "Nuovo"}, {1, "Uscita"}});
    QWidget *list, *card;
    Schede(list, card);
    dat = new DataControl(list, QStringLiteral("Dat"));
    grid = new DataGrid(list, QStringLiteral("Grid"));
    grid->SetDataSource(dat);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenRows({"NOME"}, {kText}, {{QString("PRIMA")}, {QString("SECONDA")}}, "tbProva");
    dat->SetRecordset(rs);
    Lista(dat, grid, &record);
    ScegliConF2();
    nome = Casella(card, QStringLiteral("Nome"));
    spunta = new CheckBox(QStringLiteral("Attivo"), card, QStringLiteral("Spunta"));
    auto* g = new QGridLayout(card);
    Righe(g, {{"Nome", nome, QStringLiteral("NOME")}});
    g->addWidget(spunta, 1, 1);
  }
  // "Crea" here: the record of the list's row opened as a new one.
  void ToolClick(Tool*) override {
    ++clic;
    if (creaNuovo) ApriSchedaNuova();
  }
  bool CancellaNuovo() override {
    ++cancellati;
    return true;
  }
  void Conferma() override {
    ++conferme;
    ElencoScheda::Conferma();
  }
  bool Lascia(QWidget* field) override {
    lasciati << field;
    return ElencoScheda::Lascia(field);
  }
  void Strumenti(bool scheda) override { strumenti << scheda; }
  using ElencoScheda::keyPressEvent;

  Record record;
  DataControl* dat;
  DataGrid* grid;
  MaskEdBox* nome;
  CheckBox* spunta;
  bool creaNuovo = false;
  int conferme = 0, clic = 0, cancellati = 0;
  QList<QWidget*> lasciati;
  QList<bool> strumenti;
};

void tasto(Finestra& f, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  f.keyPressEvent(&e);
}

void lascia(QWidget* w) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

class ElencoSchedaTest : public test::MorvoTest {};
// The same with the dictionary, for the texts of the tools.
class ElencoSchedaDizTest : public test::SatellitiTest {};

TEST_F(ElencoSchedaTest, ARecordThatRefusesKeepsItsTabAndTheToolsAsTheyWere) {
  Finestra f;
  f.record.rifiutaApertura = true;
  f.SSTab1->setCurrentIndex(1);
  EXPECT_EQ(f.SSTab1->currentIndex(), 0);
  EXPECT_TRUE(f.strumenti.isEmpty());

  f.record.rifiutaApertura = false;
  f.SSTab1->setCurrentIndex(1);
  EXPECT_TRUE(f.SchedaAperta());
  f.record.rifiutaChiusura = true;
  f.SSTab1->setCurrentIndex(0);
  EXPECT_EQ(f.SSTab1->currentIndex(), 1);
  EXPECT_TRUE(f.SchedaAperta());

  f.record.rifiutaChiusura = false;
  f.SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(f.SchedaAperta());
  EXPECT_EQ(f.strumenti, (QList<bool>{true, false}));
}

TEST_F(ElencoSchedaTest, EscLeavesTheRecordForTheListAndTheListEndsThePick) {
  Finestra f;
  f.show();
  f.SSTab1->setCurrentIndex(1);
  tasto(f, Qt::Key_Escape);
  EXPECT_EQ(f.SSTab1->currentIndex(), 0);
  EXPECT_FALSE(f.SchedaAperta());
  EXPECT_TRUE(f.isVisible());
  // With the edit mark set the list cannot be chosen: Esc stays on the record.
  f.SSTab1->setCurrentIndex(1);
  f.SSTab1->SetTabEnabled(0, false);
  tasto(f, Qt::Key_Escape);
  EXPECT_EQ(f.SSTab1->currentIndex(), 1);
  f.SSTab1->SetTabEnabled(0, true);
  f.SSTab1->setCurrentIndex(0);
  tasto(f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(ElencoSchedaDizTest, F2ConfirmsOnlyWhenTheFirstToolSelects) {
  Finestra f;
  f.show();
  tasto(f, Qt::Key_F2);
  EXPECT_EQ(f.conferme, 0);
  f.Strumento("Nuovo")->SetCaption(DizionMsg(953));
  tasto(f, Qt::Key_F2);
  EXPECT_EQ(f.conferme, 1);
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(ElencoSchedaTest, AFieldIsCheckedOnceLeftAndOnlyWhileTheRecordIsOpen) {
  Finestra f;
  lascia(f.nome);
  EXPECT_TRUE(f.lasciati.isEmpty());
  f.SSTab1->setCurrentIndex(1);
  f.nome->setText("TERZA");
  f.nome->SetDataChanged(true);
  // Another window taking the keys is no leaving.
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(f.nome, &away);
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.lasciati.isEmpty());
  lascia(f.nome);
  ASSERT_EQ(f.lasciati.size(), 1);
  EXPECT_EQ(f.lasciati[0], f.nome);
  EXPECT_EQ(f.dat->Recordset()->Value("NOME").toString(), QString("TERZA"));
}

TEST_F(ElencoSchedaTest, TheEndClosesTheRecordAndReleasesOneThatCannotSave) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "save refused" : "saved");
    Finestra f;
    f.SSTab1->setCurrentIndex(1);
    f.record.rifiutaChiusura = refused;
    f.reject();
    EXPECT_EQ(f.record.chiusure, 1);
    EXPECT_EQ(f.record.rilasci, refused ? 1 : 0);
    EXPECT_FALSE(f.SchedaAperta());
  }
}

// The record's lock gone with its connection: the next tool finds it out, takes the
// record back to the list (which tells the loss and saves nothing) and does not run.
TEST_F(ElencoSchedaTest, ALostLockTakesTheRecordBackToTheListAtTheNextTool) {
  Finestra f;
  f.SSTab1->setCurrentIndex(1);
  f.Strumento("Nuovo")->Click();
  EXPECT_EQ(f.clic, 1);
  f.record.perso = true;
  f.Strumento("Nuovo")->Click();
  EXPECT_EQ(f.clic, 1);
  EXPECT_EQ(f.record.chiusure, 1);
  EXPECT_FALSE(f.SchedaAperta());
  EXPECT_EQ(f.SSTab1->currentIndex(), 0);
  // On the list the tools work again.
  f.Strumento("Nuovo")->Click();
  EXPECT_EQ(f.clic, 2);
}

// "Crea" and back to the list: the record it made goes through the window's delete
// only when nothing of it was changed; an existing record left untouched stays, and a
// close refused removes nothing.
TEST_F(ElencoSchedaTest, ANewRecordLeftUntouchedIsRemovedByTheWindowsDelete) {
  const struct {
    const char* caso;
    std::function<void(Finestra&)> fa;
    bool rifiuta;
    int cancellati;
  } casi[] = {
      {"untouched", [](Finestra&) {}, false, 1},
      {"typed", [](Finestra& f) {
         f.nome->SetText("TERZA");
         lascia(f.nome);
       }, false, 0},
      {"typed, not yet left", [](Finestra& f) { f.nome->SetText("TERZA"); }, false, 0},
      {"checked", [](Finestra& f) { f.spunta->click(); }, false, 0},
      {"close refused", [](Finestra&) {}, true, 0},
  };
  for (const auto& c : casi) {
    Finestra f;
    f.creaNuovo = true;
    f.Strumento("Nuovo")->Click();
    ASSERT_TRUE(f.SchedaAperta()) << c.caso;
    EXPECT_EQ(f.SSTab1->currentIndex(), 1) << c.caso;
    c.fa(f);
    f.record.rifiutaChiusura = c.rifiuta;
    f.SSTab1->setCurrentIndex(0);
    EXPECT_EQ(f.cancellati, c.cancellati) << c.caso;
    EXPECT_EQ(f.SchedaAperta(), c.rifiuta) << c.caso;
    f.record.rifiutaChiusura = false;
    if (c.rifiuta) {
      // Closed at the second try: the record is still the new one, untouched.
      f.SSTab1->setCurrentIndex(0);
      EXPECT_EQ(f.cancellati, 1) << c.caso;
    }
    // Opened from the list, a record left untouched is the user's: it stays.
    f.SSTab1->setCurrentIndex(1);
    ASSERT_TRUE(f.SchedaAperta()) << c.caso;
    f.SSTab1->setCurrentIndex(0);
    EXPECT_EQ(f.cancellati, c.rifiuta ? 1 : c.cancellati) << c.caso;
  }
}
