// The planning window's results on a small set of planned lines: the column sorts by
// processing type, the search boxes taking "%", "_" and the apostrophe as typed, the
// search conditions narrowing the lines (and the prints showing what they narrowed),
// and the planning detail tree of every kind of traced line, down to the supplier
// order's row in the quote and order window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "lookup/windows/dialogs/frmSqlIP.h"
#include "lookup/windows/frmDetPnf.h"
#include "planning/engine/MdDettPianif.h"
#include "planning/windows/frmInpP/VisInpP.h"
#include "planning/windows/frmInpP/frmInpP.h"
#include "planning/windows/frmOForn/VisOForn.h"
#include "planning/windows/frmPP/VisPP.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Modal.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "tests/planning/windows/FinestrePianifTest.h"
#include "tests/support/VerificaDati.h"
#include "warehouse/windows/InterfacceMagazzino.h"
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class RicercaPianifTest : public test::FinestrePianifTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    DataLav = "010426";
    AnnoSfx = "26";
    CnfNumDecD = 2;
    CnfNumDecQ = 3;
    CnfRicTab = false;
  }
  void TearDown() override {
    SetModalHook(nullptr);
    ApriPianificazione = nullptr;
    DettaglioPianifRiga = nullptr;
    chiudi({QPointer<QWidget>(w), QPointer<QWidget>(ordini)});
    SatellitiTest::TearDown();
  }
  frmInpP* apri() {
    FinestrePianifTest::apriMenu({RegistraFinestreSeekA, RegistraPrdPO, RegistraOForn, RegistraPianificazione});
    w = apriDa<frmInpP>(main->MainBar()->FindTool("Pianificazione", "Pianificazione"), "Duemila");
    return w;
  }
  QVariant produz(const QString& sql, const QVariantList& p = {}) { return valoreIn("PRODUZ", sql, p); }

  // The demo plan's settings row with these lines only: two suppliers, a code with "%"
  // and "_" and an apostrophe, a look-alike of it before it, a simulation line, a line
  // of every type and a released one.
  void righe() {
    codice = produz("SELECT CODICE FROM tbPianif WHERE CODPIAN = 1 ORDER BY CODICE LIMIT 1").toInt();
    ASSERT_GT(codice, 0);
    f1 = valoreIn("CLIENTI", "SELECT min(CODICE) FROM tbFornitori").toInt();
    f2 = valoreIn("CLIENTI", "SELECT min(CODICE) FROM tbFornitori WHERE CODICE > $1", {f1}).toInt();
    ASSERT_GT(f2, f1);
    eseguiIn("PRODUZ", "DELETE FROM tbTracc WHERE CODPIAN = 1");
    eseguiIn("PRODUZ", "DELETE FROM tbPianiff WHERE CODICE = $1", {codice});
    const struct {
      int tipo, elab;
      const char *padre, *art, *descr;
      double qta;
      int forn;
      const char* data;
    } l[] = {
        {1, 0, "P0", "50%AX'5", "DELTA", 7, f2, "150526"}, {1, 0, "P1", "50A_X'9", "BETA", 1, f2, "050526"},
        {1, 0, "P1", "A-ART", "ALFA", 9, f1, "200526"},    {1, 0, "P2", "B-ART", "ZETA", 5, f2, "100526"},
        {1, 0, "P3", "50%_X'1", "GAMMA", 3, f1, "010526"}, {3, 0, "P1", "SIM-1", "SIMULATA", 2, f1, "010526"},
        {0, 0, "P1", "TUTTE-1", "TUTTE", 2, f1, "010526"}, {1, 1, "P1", "EVASA", "EVASA", 2, f1, "010526"},
    };
    for (const auto& r : l)
      eseguiIn("PRODUZ",
               "INSERT INTO tbPianiff (CODICE, TIPOELAB, ELAB, CODART1, CODART, DESCRIZION, UNITA_MIS1, QUANTITA, CODICE_CF, DATACONS, "
               "ASSIEME, PREZZ_ACQU, PREZZ_VEND) VALUES ($1, $2, $3, $4, $5, $6, 'PZ', $7, $8, $9, 0, 10, 10)",
               {codice, r.tipo, r.elab, r.padre, r.art, r.descr, r.qta, r.forn, r.data});
  }
  // The results of the type as a run leaves them: the caption of a run done shows them
  // again without running.
  void risultati(frmInpP* f, int posizione, bool tutte = false) {
    if (!f->Bloccato()) f->Strumento("Modify")->Click();
    eventi();
    ASSERT_TRUE(f->Bloccato());
    if (f->Check5->isChecked() != tutte) {
      f->Check5->click();
      eventi();
    }
    if (!tutte) {
      f->Combo1()->setCurrentIndex(posizione);
      f->Combo1_Click();
    }
    f->Command1->setText(DizionMsg(866));
    f->Command1->click();
    eventi();
    ASSERT_EQ(f->SSTab1()->currentIndex(), 1);
  }
  // The codes the grid shows, in its order.
  static QStringList griglia(frmInpP* f) {
    QStringList out;
    auto c = f->DatMovv->Recordset()->Clone();
    for (c->MoveFirst(); !c->Eof(); c->MoveNext()) out << c->Value("CODART").toString();
    return out;
  }
  static QString corrente(frmInpP* f) {
    const auto& rs = f->DatMovv->Recordset();
    return rs->Eof() || rs->Bof() ? QString() : rs->Value("CODART").toString();
  }
  static int colonna(frmInpP* f, const QString& campo) {
    for (int i = 0; i < f->GridMovv->Columns().size(); ++i)
      if (f->GridMovv->Column(i).DataField.compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // The search conditions played: `gioca` fills the dialog, then it is confirmed (or
  // cancelled).
  void condizioni(frmInpP* f, std::function<void(frmSqlIP*)> gioca, bool conferma = true) {
    bool visto = false;
    modale([&](QDialog* d) {
      auto* s = qobject_cast<frmSqlIP*>(d);
      if (!s) {
        d->close();
        return;
      }
      visto = true;
      EXPECT_EQ(s->Tag, QString("Condizioni Pianif."));
      EXPECT_EQ(s->windowTitle(), DizionMsg(1220));
      EXPECT_FALSE(s->MaskEdBox1->isEnabled());
      EXPECT_FALSE(s->Check1->isEnabled());
      gioca(s);
      if (conferma)
        s->Conferma();
      else
        s->Uscita();
    });
    f->Strumento("Ricerca")->Click();
    eventi();
    SetModalHook(nullptr);
    EXPECT_TRUE(visto);
  }
  // What the preview the tool left open shows, as its PDF reads.
  QString anteprima(Tool* t) {
    t->Click();
    eventi();
    auto aperte = AnteprimeAperte();
    EXPECT_EQ(aperte.size(), 1);
    if (aperte.isEmpty()) return QString();
    const QString pdf = QDir::temp().filePath(QStringLiteral("pianif-%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(pdf);
    aperte.first()->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    QFile::remove(pdf);
    aperte.first()->close();
    eventi();
    EXPECT_TRUE(t->Enabled());
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // The nodes and caption of the next tree shown.
  void alberoMostrato(QStringList& nodi, QString& titolo) {
    modale([&](QDialog* d) {
      if (auto* t = qobject_cast<frmDetPnf*>(d)) {
        titolo = t->windowTitle();
        for (QTreeWidgetItem* i : t->TreeView1->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) nodi << i->text(0);
      }
      d->close();
    });
  }

  int codice = 0, f1 = 0, f2 = 0;
  QPointer<frmInpP> w;
  QPointer<frmPrdPO> ordini;
};

// The sorts: the quantity header does nothing, the supplier header sorts by supplier
// then need date, the code columns by themselves then need date; each over the lines
// of the processing type shown (3 under "Simulazione con Impegni Produz.", 0 under
// "Tutte le modalità"), never a released one.
TEST_F(RicercaPianifTest, TheHeadersSortTheLinesOfTheTypeShown) {
  ASSERT_NO_FATAL_FAILURE(righe());
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_NO_FATAL_FAILURE(risultati(f, 0));
  const QStringList iniziale = {"50%AX'5", "50A_X'9", "A-ART", "B-ART", "50%_X'1"};
  EXPECT_EQ(griglia(f), iniziale);
  const struct {
    const char* campo;
    QStringList attese;
  } casi[] = {
      {"QUANTITA", iniziale},
      {"CODICE_CF", {"50%_X'1", "A-ART", "50A_X'9", "B-ART", "50%AX'5"}},
      {"DESCRIZION", {"A-ART", "50A_X'9", "50%AX'5", "50%_X'1", "B-ART"}},
      {"CODART1", iniziale},
      // a header that does not sort leaves the order the last sort gave
      {"DESCRIZION", {"A-ART", "50A_X'9", "50%AX'5", "50%_X'1", "B-ART"}},
      {"QUANTITA", {"A-ART", "50A_X'9", "50%AX'5", "50%_X'1", "B-ART"}},
      {"PREZZ_ACQU", {"A-ART", "50A_X'9", "50%AX'5", "50%_X'1", "B-ART"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.campo);
    const int col = colonna(f, c.campo);
    ASSERT_GE(col, 0);
    f->GridMovv_HeadClick(col);
    eventi();
    EXPECT_EQ(griglia(f), c.attese);
  }

  // the simulation with production commitments and every type at once
  f->Command7->click();
  eventi();
  ASSERT_NO_FATAL_FAILURE(risultati(f, 3));
  EXPECT_EQ(f->TipoElab(), 3);
  for (const char* campo : {"CODICE_CF", "CODART", "DESCRIZION"}) {
    f->GridMovv_HeadClick(colonna(f, campo));
    EXPECT_EQ(griglia(f), QStringList{"SIM-1"}) << campo;
  }
  f->Command7->click();
  eventi();
  ASSERT_NO_FATAL_FAILURE(risultati(f, 0, true));
  EXPECT_EQ(f->TipoElab(), 0);
  EXPECT_EQ(griglia(f), QStringList{"TUTTE-1"});
  f->GridMovv_HeadClick(colonna(f, "CODICE_CF"));
  EXPECT_EQ(griglia(f), QStringList{"TUTTE-1"});
}

// The code box finds the first shown line beginning with what is typed, "%", "_" and
// the apostrophe as characters: "50%_X'" passes over the look-alike before it and over
// "50A_X'"; a text no line begins with is told (224) and loses its last character; the
// lines shown stay as they were.
TEST_F(RicercaPianifTest, TheSearchBoxesTakeWhatIsTypedAsItStands) {
  ASSERT_NO_FATAL_FAILURE(righe());
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_NO_FATAL_FAILURE(risultati(f, 0));
  const QStringList mostrate = griglia(f);
  f->MaskEdBox18->setFocus();
  QTest::keyClicks(f->MaskEdBox18, "50%_X'");
  eventi();
  EXPECT_EQ(corrente(f), QString("50%_X'1"));
  EXPECT_EQ(griglia(f), mostrate);
  f->MaskEdBox18->clear();
  QTest::keyClicks(f->MaskEdBox18, "50a_");
  eventi();
  EXPECT_EQ(corrente(f), QString("50A_X'9"));
  // nothing begins with it: told, and the last character taken back
  boxes->answer(vbOK, DizionMsg(224));
  QTest::keyClicks(f->MaskEdBox18, "Y");
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(f->MaskEdBox18->text(), QString("50A_"));
  EXPECT_EQ(corrente(f), QString("50A_X'9"));
  // the description box, and with CnfRicTab the search waits for the box to be left
  CnfRicTab = true;
  f->MaskEdBox19->setFocus();
  QTest::keyClicks(f->MaskEdBox19, "GAM");
  eventi();
  EXPECT_EQ(corrente(f), QString("50A_X'9"));
  lascia(f->MaskEdBox19);
  EXPECT_EQ(corrente(f), QString("50%_X'1"));
}

// "Ricerca": a supplier's lines only, and "Stampa" lists just them; conditions left empty
// give the type's open lines in the first order again, cancelled ones leave the grid as
// it stood. "Ordinato" and "Tracciabilità" read the plan's open lines of the type.
TEST_F(RicercaPianifTest, TheConditionsNarrowTheLinesAndTheListPrintsThem) {
  ASSERT_NO_FATAL_FAILURE(righe());
  const int oc = valoreIn("MOVIMENT", "SELECT min(NUMERO_DOC) FROM tbMovOC").toInt();
  const QString cliente = valoreIn("MOVIMENT", "SELECT NOMIN_CF FROM tbMovOC WHERE NUMERO_DOC = $1", {oc}).toString().trimmed();
  const int sqz = produz("SELECT SQZ FROM tbPianiff WHERE CODICE = $1 AND CODART = 'A-ART'", {codice}).toInt();
  eseguiIn("PRODUZ", "INSERT INTO tbTracc (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (1, $1, $2, 9)", {sqz, oc});
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_NO_FATAL_FAILURE(risultati(f, 0));
  for (const char* t : {"Stampa", "Ricerca", "Ordinato"}) EXPECT_TRUE(f->Strumento(t)->Enabled()) << t;
  EXPECT_EQ(f->Strumento("Tracciabilità")->Enabled(), f->Check3->isChecked());
  const QStringList iniziale = griglia(f);

  const QString nome1 = valoreIn("CLIENTI", "SELECT NOMINATIVO FROM tbFornitori WHERE CODICE = $1", {f1}).toString().trimmed();
  condizioni(f, [&](frmSqlIP* s) {
    // as the supplier picker leaves them
    s->MaskEdBox1->setText(nome1);
    s->MaskEdBox13->setText(QString::number(f1));
  });
  EXPECT_EQ(griglia(f), (QStringList{"A-ART", "50%_X'1"}));
  QString t = anteprima(f->Strumento("Stampa"));
  EXPECT_TRUE(t.contains("A-ART") && t.contains("50%_X'1")) << t.toStdString();
  for (const char* altro : {"B-ART", "50A_X'9", "SIM-1", "TUTTE-1", "EVASA"}) EXPECT_FALSE(t.contains(altro)) << altro;

  // the plan's open lines of the type by supplier, whatever the grid holds
  t = anteprima(f->Strumento("Ordinato"));
  for (const char* c : {"A-ART", "B-ART", "50A_X'9", "50%AX'5"}) EXPECT_TRUE(t.contains(c)) << c << t.toStdString();
  for (const char* c : {"SIM-1", "TUTTE-1", "EVASA"}) EXPECT_FALSE(t.contains(c)) << c;
  EXPECT_TRUE(t.contains(nome1.left(15))) << t.toStdString();
  if (f->Check3->isChecked()) {
    t = anteprima(f->Strumento("Tracciabilità"));
    EXPECT_TRUE(t.contains("A-ART") && t.contains(cliente.left(15))) << t.toStdString();
    EXPECT_FALSE(t.contains("B-ART")) << t.toStdString();
  }

  // sorted, then conditions cancelled: as it stood
  f->GridMovv_HeadClick(colonna(f, "DESCRIZION"));
  const QStringList perDescrizione = griglia(f);
  ASSERT_NE(perDescrizione, iniziale);
  condizioni(f, [](frmSqlIP* s) { s->MaskEdBox2->setText("B-"); }, false);
  EXPECT_EQ(griglia(f), perDescrizione);
  // confirmed with nothing asked (assemblies too): the type's open lines, first order
  condizioni(f, [](frmSqlIP* s) { s->Check2->setChecked(true); });
  EXPECT_EQ(griglia(f), iniziale);
  // a typed code with a quote only narrows
  condizioni(f, [](frmSqlIP* s) { s->MaskEdBox2->setText("50A_X'"); });
  EXPECT_EQ(griglia(f), QStringList{"50A_X'9"});
  // a range of article codes (not of the plan's settings key)
  condizioni(f, [](frmSqlIP* s) {
    s->MaskEdBox5->setText("A");
    s->MaskEdBox6->setText("B");
  });
  EXPECT_EQ(griglia(f), (QStringList{"A-ART", "B-ART"}));
  f->close();
  eventi();
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}

// The tree of each kind of traced line: the planned line with the quantities covered
// by supplier orders and launches, a proposal of supplier 0, a launch row with no
// supplier, a line with no trace rows, and a customer order gone stopping the list.
TEST_F(RicercaPianifTest, TheDetailTreeOfEveryKindOfTracedLine) {
  const int oc = valoreIn("MOVIMENT", "SELECT min(NUMERO_DOC) FROM tbMovOC").toInt();
  ASSERT_GT(oc, 0);
  const QString data = valoreIn("MOVIMENT", "SELECT DATA FROM tbMovOC WHERE NUMERO_DOC = $1", {oc}).toString().trimmed();
  const int cli = valoreIn("MOVIMENT", "SELECT CODICE_CF FROM tbMovOC WHERE NUMERO_DOC = $1", {oc}).toInt();
  const QString nomin = valoreIn("MOVIMENT", "SELECT NOMIN_CF FROM tbMovOC WHERE NUMERO_DOC = $1", {oc}).toString().trimmed();
  const QString ordine = "  " + DizionMsg(1443) + " " + QString::number(oc).rightJustified(6) + "  " + data.left(2) + "-" + data.mid(2, 2) +
                         "-" + data.right(2) + "  " + QString::number(cli).rightJustified(4) + " " + nomin.left(20);
  eseguiIn("PRODUZ", "INSERT INTO tbTracc (CODPIAN, SQZ, RIFORD, QUANTITA, QUANTITAF, QUANTITAL) VALUES (77, 900001, $1, 4, 2, 1)", {oc});
  eseguiIn("PRODUZ", "INSERT INTO tbTracc1 (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (77, 900002, $1, 6)", {oc});
  eseguiIn("PRODUZ", "INSERT INTO tbTraccLanc (SQZ, RIFORD, QUANTITA) VALUES (900003, $1, 3)", {oc});
  for (const auto& [riford, q] : {std::pair{oc, 1}, std::pair{999999, 2}, std::pair{oc, 5}})
    eseguiIn("PRODUZ", "INSERT INTO tbTracc2 (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (77, 900004, $1, $2)", {riford, q});
  const QString nessuno = "* " + DizionMsg(1395) + " *";
  const QString q = " -" + DizionMsg(1314) + " ";
  const struct {
    const char* caso;
    const char* tabella;
    qlonglong sqz;
    long parte;
    QString titolo;
    QStringList nodi;
    int mancante;
  } casi[] = {
      {"planned line", "tbTracc", 900001, 12, DizionMsg(1440) + " (" + DizionMsg(1192) + ")",
       {"  12 FORNITORE DI PROVA S" + q + "      4 -" + DizionMsg(1441) + "       2 -" + DizionMsg(1442) + "       1" + ordine}, 0},
      {"proposal of supplier 0", "tbTracc1", 900002, 0, DizionMsg(1440) + " (" + DizionMsg(1191) + ")",
       {"   0 " + nessuno + q + "      6" + ordine}, 0},
      {"launch row", "tbTraccLanc", 900003, 12, DizionMsg(1440), {"     " + nessuno + q + "      3" + ordine}, 0},
      {"no trace rows", "tbTracc2", 900099, 12, DizionMsg(1440), {}, 0},
      {"order gone", "tbTracc2", 900004, 12, DizionMsg(1440), {"  12 FORNITORE DI PROVA S" + q + "      1" + ordine}, 999999},
  };
  std::shared_ptr<db::Connection> c = Catalogo::Produz().connessione();
  for (const auto& k : casi) {
    SCOPED_TRACE(k.caso);
    LineaDettPianif l;
    l.sqz = k.sqz;
    l.codice = "ART-1 ";
    l.descrizione = QString("D").repeated(45);
    l.unita = "PZ ";
    l.quantita = 12.5;
    l.parte = k.parte;
    // a name longer than its 20 characters
    l.nomeParte = "FORNITORE DI PROVA SRL";
    EsitoDettPianif out;
    ASSERT_EQ(DettaglioPianif(*c, ContestoDaGlobali(), l, k.tabella, out), 0) << out.errore.errore.description().toStdString();
    EXPECT_EQ(out.titolo, k.titolo);
    EXPECT_EQ(out.radice, "ART-1 " + QString("D").repeated(40) + " PZ 12,5");
    EXPECT_EQ(out.nodi, k.nodi);
    EXPECT_EQ(out.ordineMancante, k.mancante);
    if (k.mancante)
      EXPECT_EQ(out.avviso, DizionMsg(8) + "\n[ " + DizionMsg(1015) + " 999999 ]");
  }
  // a table that is none of the five is refused
  EsitoDettPianif out;
  EXPECT_EQ(DettaglioPianif(*c, ContestoDaGlobali(), LineaDettPianif{}, "tbPianiff; DROP TABLE x", out), -1);
  EXPECT_TRUE(out.errore.presente());
}

// The quote and order window's "Tracciabilità" on a supplier order's row shows the
// customer orders the row serves, in the tree planning lends it.
TEST_F(RicercaPianifTest, ASupplierOrdersRowShowsTheCustomerOrdersItServes) {
  const int oc = valoreIn("MOVIMENT", "SELECT min(NUMERO_DOC) FROM tbMovOC").toInt();
  const QString cliente = valoreIn("MOVIMENT", "SELECT NOMIN_CF FROM tbMovOC WHERE NUMERO_DOC = $1", {oc}).toString().trimmed();
  // one workstation: the card shown is the card edited
  CnfNnTerm = 1;
  apri();
  ASSERT_TRUE(w);
  Tool* t = main->MainBar()->FindTool("Morvo", "Ordini Fornitore");
  ASSERT_TRUE(t && t->Enabled());
  t->Click();
  eventi();
  ordini = qobject_cast<frmPrdPO*>(CollForm.Find("Sette"));
  ASSERT_TRUE(ordini);
  // the first order of the list with rows, its first row traced to a customer order
  qlonglong doc = 0, riga = 0;
  for (ordini->Testa()->MoveFirst(); !ordini->Testa()->Eof() && riga == 0; ordini->Testa()->MoveNext()) {
    doc = ordini->Testa()->Value("NUMERO_DOC").toLongLong();
    riga = valoreIn("MOVIMENT", "SELECT COALESCE(min(SQZ), 0) FROM tbMovvOF WHERE NUMERO_DOC = $1", {doc}).toLongLong();
  }
  ASSERT_GT(riga, 0);
  eseguiIn("MOVIMENT", "INSERT INTO tbTraccOrdOF (SQZ, RIFORD, QUANTITA) VALUES ($1, $2, 2), ($1, $2, 3)", {riga, oc});
  ordini->Testa()->FindKey("NUMERO_DOC", doc);
  ASSERT_FALSE(ordini->Testa()->Eof());
  ordini->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_EQ(ordini->SSTab1->currentIndex(), 1);
  // the row tools work on the card being edited
  ASSERT_TRUE(ordini->Modifica());
  ordini->Righe()->MoveFirst();
  ordini->Righe()->FindKey("SQZ", riga);
  eventi();
  Tool* tracc = ordini->ActiveBarPP1->FindTool("Principale", "Tracciabilità");
  ASSERT_TRUE(tracc && tracc->Enabled());
  QStringList nodi;
  QString titolo;
  alberoMostrato(nodi, titolo);
  tracc->Click();
  eventi();
  EXPECT_EQ(titolo, DizionMsg(1440) + " (" + DizionMsg(1191) + ")");
  ASSERT_EQ(nodi.size(), 3) << nodi.join('\n').toStdString();
  for (int i : {1, 2}) EXPECT_TRUE(nodi[i].contains(cliente.left(20)) && nodi[i].contains(QString::number(oc))) << nodi[i].toStdString();
  EXPECT_TRUE(nodi[1].contains(" -" + DizionMsg(1314) + "       2")) << nodi[1].toStdString();
  // without planning the tool is off, the trace rows' own editing not
  DettaglioPianifRiga = nullptr;
  EXPECT_FALSE(ordini->StrumentoDelTipo("ActiveBarPP1", "Tracciabilità"));
  EXPECT_TRUE(ordini->StrumentoDelTipo("ActiveBarPP1", "Modifica"));
  ordini->close();
  eventi();
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}

}  // namespace
