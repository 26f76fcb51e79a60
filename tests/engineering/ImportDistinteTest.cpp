// The import of bills of materials as a user works it, from the menu: the options
// edited under their lock, a three-level file read by a layout into the staged
// bills, their confirmation into the company's bills from the editor's temporary
// mode (twice), and the job orders and loads made from them for a chosen customer.
#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "engineering/windows/frmPrdDist/VisPrdDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "engineering/windows/frmPrdDistImp/frmPrdDistImp.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Paths.h"
#include "tests/engineering/IngegneriaTest.h"

namespace morvo::test {
namespace {

class ImportDistinteTest : public IngegneriaTest {
 protected:
  void SetUp() override {
    IngegneriaTest::SetUp();
    RegistraSeekCF();
  }
  void TearDown() override {
    ApreSceltaCF = nullptr;
    IngegneriaTest::TearDown();
  }
  void apriTutto() {
    apri();
    RegistraDistinte();
  }
  QVariant val(const QString& sql, const QVariantList& p = {}) { return cn->execute(sql, p).value(0, 0); }
  int n(const QString& sql, const QVariantList& p = {}) { return val(sql, p).toInt(); }
};

TEST_F(ImportDistinteTest, DalFileAlleCommesse) {
  // The file (UTF-8 with its mark, an accented name and an apostrophe) and its layout.
  const QString path = "C:\\MORVOW\\CONDIVISA\\telaio.csv";
  writeFile(path, QByteArray("\xEF\xBB\xBF") +
                      QString::fromUtf8("0;TELAIO-IMP;TELAIO SALDATO D'ACCIAIO;10\n1;PIASTRA-IMP;PIASTRA ZINCATA;3\n"
                                        "2;VITE-IMP;VITE M6;4\n1;CARTER-IMP;CÀRTER D'ALLUMINIO;1\n")
                          .toUtf8());
  const qlonglong layout = val("INSERT INTO ximpostaz.tbImEx (NOME, TIPOTABELLA, SEPCAMP, SEPCAMPD, PATHH) VALUES ('CAD TELAI', 'L', 1, ';', $1) "
                               "RETURNING NUMERO",
                               {path})
                               .toLongLong();
  for (const char* c : {"LIVELLO", "CODICE", "DESCRIZION", "QUANT_RIOR"})
    cn->execute("INSERT INTO ximpostaz.tbImExx (NUMERO, CAMPO) VALUES ($1, $2)", {layout, QString::fromLatin1(c)});

  apriTutto();
  ASSERT_TRUE(menu("Utilità", "Importazione Distinte Basi")->Enabled());
  menu("Utilità", "Importazione Distinte Basi")->Click();
  eventi();
  frmPrdDistImp* w = finestra<frmPrdDistImp>();
  ASSERT_TRUE(w);
  EXPECT_FALSE(menu("Utilità", "Importazione Distinte Basi")->Enabled());
  EXPECT_FALSE(w->Strumento("Stampa")->Enabled());
  EXPECT_FALSE(w->Strumento("Ins. Nomin.")->Visible());

  // 1. "Modifica": a maximum level of 11 is refused, 4 is kept.
  w->Strumento("Modifica")->Click();
  ASSERT_TRUE(w->Modifica());
  EXPECT_TRUE(w->MaskEdBox25->isEnabled());
  EXPECT_FALSE(w->Strumento("Esegue")->Enabled());
  scrivi(w->MaskEdBox25, "11");
  boxes->answer(vbOK, msg(223) + " (1-10)");
  w->Strumento("Modifica")->Click();
  EXPECT_TRUE(w->Modifica());
  scrivi(w->MaskEdBox25, "4");
  w->Strumento("Modifica")->Click();
  EXPECT_FALSE(w->Modifica());
  EXPECT_TRUE(w->Strumento("Esegue")->Enabled());
  EXPECT_EQ(n("SELECT LIVELLO FROM ximpostaz.tbIEDistBas"), 4);

  // The layout gives its path.
  const int i = w->DBCombo1->findText("CAD TELAI");
  ASSERT_GE(i, 0);
  w->DBCombo1->setCurrentIndex(i);
  w->DBCombo1_Click();
  EXPECT_EQ(w->Text1->text(), path);

  // 2. "Esegue": the demo's staged bills go first (asked), then the file is staged.
  boxes->answer(vbYes, msg(35));
  boxes->answer(vbYes, msg(83));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbOK, msg(43));
  w->Strumento("Esegue")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  // The closing box counts the lines it processed, in words that say so (no "::").
  ASSERT_FALSE(boxes->boxes().isEmpty());
  EXPECT_TRUE(boxes->boxes().back().text.contains(QRegularExpression("\\[" + QRegularExpression::escape(msg(9075).arg("")) + "\\d+\\]$")))
      << boxes->boxes().back().text.toStdString();
  EXPECT_FALSE(boxes->boxes().back().text.contains("::"));
  EXPECT_TRUE(w->Strumento("Esegue")->Enabled());
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistt"), 3);
  EXPECT_EQ(val("SELECT QTAPROD FROM doctransf.tbDist WHERE CODICE = 'PIASTRA-IMP'").toDouble(), 30);
  EXPECT_EQ(n("SELECT count(*) FROM articoli.tbArticoli WHERE CODICE LIKE '%-IMP'"), 4);
  EXPECT_EQ(val("SELECT DESCRIZION FROM articoli.tbArticoli WHERE CODICE = 'CARTER-IMP'").toString(),
            QString::fromUtf8("CÀRTER D\u2019ALLUMINIO"));
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist d JOIN articoli.tbArticoli a ON a.NUMERO = d.NUMERO AND a.CODICE = d.CODICE"), 2);
  chiudi(w);
  EXPECT_TRUE(menu("Utilità", "Importazione Distinte Basi")->Enabled());

  // 3. "Elab. Distinte Basi", "Export": the company's bills, on the company's articles.
  const qlonglong sch = val("INSERT INTO doctransf.tbFas (DESCRIZION) VALUES ('CICLO TELAIO') RETURNING CODICE").toLongLong();
  cn->execute("INSERT INTO doctransf.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, QUANT_CC) VALUES ($1, 1, 'SALDATURA', 2)", {sch});
  cn->execute("UPDATE doctransf.tbDist SET CODSCH = $1, DESSCH = 'CICLO TELAIO' WHERE CODICE = 'TELAIO-IMP'", {sch});
  const int schede = n("SELECT count(*) FROM articoli.tbFas");
  menu("Utilità", "Elab. Distinte Basi")->Click();
  eventi();
  auto* e = qobject_cast<frmPrdDist*>(CollForm.Find("Quattrocento"));
  ASSERT_TRUE(e);
  ASSERT_TRUE(e->Strumento("Export")->Visible());
  ASSERT_TRUE(e->Strumento("Export")->Enabled());
  boxes->answer(vbYes, msg(9076));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbOK, msg(43));
  e->Strumento("Export")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  const QString bills = "SELECT count(*) FROM articoli.tbDist d JOIN articoli.tbArticoli a ON a.NUMERO = d.NUMERO AND a.CODICE = d.CODICE "
                        "WHERE d.CODICE LIKE '%-IMP'";
  EXPECT_EQ(n(bills), 2);
  const QString lines = "SELECT count(*) FROM articoli.tbDistt l JOIN articoli.tbDist d ON d.NUMERO = l.NUMERO "
                        "JOIN articoli.tbArticoli a ON a.NUMERO = l.NUMERO1 AND a.CODICE = l.CODICE WHERE d.CODICE LIKE '%-IMP'";
  EXPECT_EQ(n(lines), 3);
  EXPECT_EQ(n("SELECT count(*) FROM articoli.tbFas"), schede + 1);
  // Again, answering Yes for each existing bill: no duplicate line, a second work sheet.
  boxes->answer(vbYes, msg(9076));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbYes, msg(1564));
  boxes->answer(vbYes, msg(1564));
  boxes->answer(vbOK, msg(43));
  e->Strumento("Export")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(n(lines), 3);
  EXPECT_EQ(n("SELECT count(*) FROM articoli.tbFas"), schede + 2);
  // A No to adding to the first, then Yes to stopping: nothing written, no closing box.
  boxes->answer(vbYes, msg(9076));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbNo, msg(1564));
  boxes->answer(vbYes, msg(1560));
  e->Strumento("Export")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(n(lines), 3);
  EXPECT_EQ(n("SELECT count(*) FROM articoli.tbFas"), schede + 2);
  EXPECT_TRUE(e->Strumento("Export")->Enabled());
  chiudi(e);

  // 4. "Genera Commesse/Carichi Produz.": a customer from "Ins. Nomin.", job orders and loads.
  cn->execute("UPDATE ximpostaz.tbIEDistBas SET GENCOMM = 1, GENCARP = 1, GENSTEV = 1, GENULIV = 0, LIVELLO = 10");
  const qlonglong cliente = val("SELECT min(CODICE) FROM clienti.tbClienti").toLongLong();
  const QString nome = val("SELECT NOMINATIVO FROM clienti.tbClienti WHERE CODICE = $1", {cliente}).toString();
  menu("Utilità", "Genera Commesse/Carichi Produz.")->Click();
  eventi();
  frmPrdDistImp* g = finestra<frmPrdDistImp>();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->vrf, "2");
  EXPECT_EQ(CollForm.Find("Duemilatrece"), g);
  EXPECT_TRUE(g->Strumento("Ins. Nomin.")->Visible());
  EXPECT_FALSE(g->Strumento("Scarica")->Visible());
  modale([&](QDialog* d) {
    auto* p = qobject_cast<frmSeekCF*>(d);
    ASSERT_TRUE(p);
    p->MaskEdBox1->setText(QString::number(cliente));
    p->Conferma();
  });
  g->Strumento("Ins. Nomin.")->Click();
  modale(nullptr);
  EXPECT_EQ(g->Text2->text().toLongLong(), cliente);
  EXPECT_EQ(g->Strumento("Nomin. Cli.")->Caption().trimmed(), nome.trimmed());
  const int prima = n("SELECT count(*) FROM commesse.tbCom24");
  boxes->answer(vbYes, msg(35));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbOK, msg(43));
  g->Strumento("Esegue")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(n("SELECT count(*) FROM commesse.tbCom24"), prima + 2);
  const qlonglong top = val("SELECT NUMERO_DOC FROM commesse.tbCom24 WHERE CODPROD = 'TELAIO-IMP'").toLongLong();
  EXPECT_EQ(val("SELECT CODICE_CF FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {top}).toLongLong(), cliente);
  EXPECT_EQ(val("SELECT QUANTITA FROM commesse.tbComm24 WHERE NUMERO_DOC = $1 AND CODICE = 'TELAIO-IMP'", {top}).toDouble(), 10);
  EXPECT_EQ(val("SELECT QUANTITA FROM commesse.tbComm24 WHERE NUMERO_DOC = $1 AND CODICE = 'PIASTRA-IMP'", {top}).toDouble(), 30);
  EXPECT_EQ(n("SELECT RUN FROM commesse.tbComm24 WHERE NUMERO_DOC = $1 AND CODICE = 'PIASTRA-IMP'", {top}), 1);
  EXPECT_EQ(n("SELECT count(*) FROM articoli.tbCarPP WHERE CODICED LIKE '%-IMP'"), 2);
  EXPECT_EQ(val("SELECT QUANTITA FROM articoli.tbCarPP WHERE CODICED = 'PIASTRA-IMP'").toDouble(), 30);
  chiudi(g);
  EXPECT_EQ(CollForm.Find("Duemilatrece"), nullptr);
  EXPECT_TRUE(menu("Utilità", "Genera Commesse/Carichi Produz.")->Enabled());
}

TEST_F(ImportDistinteTest, DalleTabelleDiAppoggio) {
  // The demo's structure waiting in the staging tables, with the operations of its assemblies.
  cn->execute("UPDATE ximpostaz.tbIEDistBas SET CARLAV = 1, CODCAD = 1, LIVELLO = 10");
  const int sorgente = n("SELECT count(*) FROM doctransf.tbDistTemp");
  ASSERT_GT(sorgente, 0);
  apriTutto();
  menu("Utilità", "Importazione Distinte Basi")->Click();
  eventi();
  frmPrdDistImp* w = finestra<frmPrdDistImp>();
  ASSERT_TRUE(w);
  w->Option2->click();
  EXPECT_TRUE(w->Label2->text().contains("(1)")) << w->Label2->text().toStdString();
  EXPECT_FALSE(w->Strumento("PathFile")->Visible());

  // "Scarica" answered No: nothing deleted.
  const int staged = n("SELECT count(*) FROM doctransf.tbDist");
  boxes->answer(vbYes, msg(35));
  boxes->answer(vbNo, msg(531));
  w->Strumento("Scarica")->Click();
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist"), staged);

  // "Esegue": the staged bills cleared (asked), two heads with their work sheets; "No" to 643 keeps the source.
  boxes->answer(vbYes, msg(126));
  boxes->answer(vbYes, msg(83));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbNo, msg(643));
  w->Strumento("Esegue")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbFas"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbFass"), 4);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist d JOIN doctransf.tbFas f ON f.CODICE = d.CODSCH"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistTemp"), sorgente);
  EXPECT_TRUE(w->TextNote->toPlainText().contains("Tasks -----"));
  EXPECT_TRUE(w->TextNote->toPlainText().contains("End process!"));

  // An invalid row (no quantity) asks 36 as the run meets it; No gives the run up:
  // the staged bills are neither cleared nor written again, nothing more is told.
  cn->execute("INSERT INTO doctransf.tbDistTemp (LIVELDIST, CODICE, DESCRIZION, QUANTITA, CODDS) VALUES (1, 'CM-DADO-M10', 'DADO M10', 0, '4')");
  cn->execute("UPDATE doctransf.tbDist SET DESCRIZION = 'SEGNO'");
  boxes->answer(vbYes, msg(126));
  boxes->answer(vbYes, msg(83));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbNo, msg(36));
  w->Strumento("Esegue")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist WHERE DESCRIZION = 'SEGNO'"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbFas"), 2);
  cn->execute("DELETE FROM doctransf.tbDistTemp WHERE CODICE = 'CM-DADO-M10'");

  // Closing while the options are edited saves them and lets the row go.
  w->Strumento("Modifica")->Click();
  ASSERT_TRUE(w->Modifica());
  w->Check8->click();
  chiudi(w);
  EXPECT_EQ(n("SELECT MODART FROM ximpostaz.tbIEDistBas"), 1);
  come("BIANCHI", "PC-MAGAZZINO");
  menu("Utilità", "Importazione Distinte Basi")->Click();
  eventi();
  frmPrdDistImp* b = finestra<frmPrdDistImp>();
  ASSERT_TRUE(b);
  b->Strumento("Modifica")->Click();
  EXPECT_TRUE(b->Modifica());
  b->Strumento("Modifica")->Click();
  chiudi(b);
}

}  // namespace
}  // namespace morvo::test
