// The list prints of the delivery notes and the accompanying invoices, each over a
// small set of documents whose sums are known: the turnover by customer, the
// shipments by carrier, the sales by article, by customer and by nation, the margins.
// What the user types into the dialog's filters narrows the rows as a value, never as
// part of a formula. And the warehouse journal of one brand, which marks nothing.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "platform/forms/Modal.h"
#include "platform/report/ReportView.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "warehouse/windows/frmPrdMov/VisPrdMov.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

namespace {

class PrdMovStampeTest : public test::SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    DataLav = "100226";
    AnnoSfx = "26";
    NumDec = 2;
    CnfNumDecQ = 2;
    CnfNumDecD = 2;
    bool ok = false;
    InstallaDefinizioni(local(PathStampe), true, &ok);
    ASSERT_TRUE(ok);
    // Three documents of the two customers: 1 (C001, carrier ROSSI) with 4 of ART-A for
    // 40 and 2 of ART-B for 30; 2 (C002, carrier BIANCHI) with 6 of ART-A for 60; 3
    // (C001, no carrier) with 1 of ART-B for 15 and a line of text. The same in the
    // delivery notes and in the accompanying invoices.
    for (const char* t : {"bolle.tbMov26", "fatture.tbMovAC26"}) {
      const QString h = QString::fromLatin1(t), r = QString(h).replace("tbMov", "tbMovv");
      cn->executeScript(QStringLiteral(
          "DELETE FROM %2; DELETE FROM %1;"
          "INSERT INTO %1 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, NOMIN_CF, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, VETTORE1, "
          "VETTORE3, NUMCOLLI, PESO, TOTXXX, TOTIVA, GRUPPO_MRC, VALUTA, CAMBIO) "
          "SELECT d.n, d.n, d.data, c.CODICE, c.NOMINATIVO, 5, 'VENDITA', 'S', 'C', d.v1, d.v3, d.colli, d.peso, d.tot, d.iva, d.grp, 'EURO', 1 "
          "FROM (VALUES (1, '100126', 'C001', 'VIA EMILIA 5', 'CORRIERE ROSSI', '3', '41', 70, 15.4, 'G1'), "
          "(2, '150226', 'C002', '', 'TRASPORTI BIANCHI', '1', '12', 60, 13.2, 'G2'), "
          "(3, '200326', 'C001', '', '', '1', '2', 15, 3.3, 'G1')) d(n, data, cf, v1, v3, colli, peso, tot, iva, grp) "
          "JOIN clienti.tbClienti c ON c.CODICEPLUS = d.cf;"
          "INSERT INTO %2 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA2, PREZZ_SCONT, PREZZ_VEND, PREZZ_ORIG) "
          "VALUES (1, 1, 'ART-A', 'ARTICOLO A', 'PZ.', 4, 4, 10, 40, 6), (1, 2, 'ART-B', 'ARTICOLO B', 'PZ.', 2, 2, 15, 30, 9), "
          "(2, 1, 'ART-A', 'ARTICOLO A', 'PZ.', 6, 6, 10, 60, 6), (3, 2, 'ART-B', 'ARTICOLO B', 'PZ.', 1, 1, 15, 15, 9), "
          "(3, NULL, '', 'RIGA DI SOLO TESTO', NULL, NULL, NULL, NULL, NULL, NULL)")
                            .arg(h, r));
    }
    cn->execute("UPDATE clienti.tbClienti SET NAZIONE = 'FRANCIA', PROVINCIA = '' WHERE CODICEPLUS = 'C002'");
    cn->execute("UPDATE clienti.tbClienti SET NAZIONE = 'ITALIA', PROVINCIA = 'BS' WHERE CODICEPLUS = 'C001'");
  }
  void TearDown() override {
    SetModalHook(nullptr);
    for (const auto& v : AnteprimeAperte())
      if (v) v->close();
    if (main)
      for (QWidget* w : main->findChildren<frmPrdMov*>()) w->close();
    SatellitiTest::TearDown();
  }
  frmPrdMov* apri(const char* tool, const char* key) {
    if (auto* w = qobject_cast<frmPrdMov*>(CollForm.Find(key))) return w;
    if (!main) {
      Principale::CancellaAzioni();
      RegistraPrdMov();
      main = new Principale;
      CollForm.Add(main, "Zero");
      main->Load();
      main->show();
      eventi();
    }
    Tool* t = main->MainBar()->FindTool("Documenti", tool);
    EXPECT_TRUE(t) << tool;
    if (!t) return nullptr;
    t->Click();
    eventi();
    return qobject_cast<frmPrdMov*>(CollForm.Find(key));
  }
  // Every text of a preview's pages, one a line in the order drawn.
  static QString testi(frmSttpV* v) {
    QStringList t;
    for (const report::Page& p : v->CARViewer1->document().pages)
      for (const report::Op& op : p.ops)
        if (op.kind == report::Op::Text) t << op.text;
    return t.join('\n');
  }
  struct Filtri {
    const char* dal = "";
    const char* al = "";
    const char* codice = "";     // MaskEdBox5
    const char* provincia = "";  // MaskEdBox6
    const char* gruppo = "";     // MaskEdBox3
    bool soloArticoli = false;
    const char* marca = "";  // Text2
  };
  // The print of option `scelta` with the filters given: the preview's texts, or a null
  // text when no preview opened.
  QString stampa(frmPrdMov* w, int scelta, const Filtri& f, QString* caption = nullptr) {
    const int prima = AnteprimeAperte().size();
    SetModalHook([&](QDialog* d) {
      auto* x = qobject_cast<frmSqlXX*>(d);
      if (!x) {
        d->close();
        return;
      }
      if (caption) *caption = x->Opt[scelta - 1]->text();
      x->Opt[scelta - 1]->setChecked(true);
      x->MaskEdBox1->SetText(f.dal);
      x->MaskEdBox2->SetText(f.al);
      x->MaskEdBox5->setText(f.codice);
      x->MaskEdBox6->setText(f.provincia);
      x->MaskEdBox3->setText(f.gruppo);
      x->Check2->setChecked(f.soloArticoli);
      x->Text2->setText(f.marca);
      x->Conferma(false);
    });
    w->barPrc->FindTool("Principale", "Stampa")->Click();
    SetModalHook(nullptr);
    eventi();
    if (AnteprimeAperte().size() != prima + 1) return QString();
    const QString t = testi(AnteprimeAperte().last());
    return t.isNull() ? QString("") : t;
  }
};

TEST_F(PrdMovStampeTest, EachSalesListPrintGivesItsSumsOverTheDocuments) {
  const QString a = "OFFICINE MECCANICHE BRESCIANE SRL", b = "D'ANGELO MACCHINE UTENSILI SRL";
  const QString codiceB = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE CODICEPLUS = 'C002'").toString();
  const QString codiceA = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE CODICEPLUS = 'C001'").toString();
  const QByteArray cb = codiceB.toUtf8(), ca = codiceA.toUtf8();
  struct Caso {
    const char* tool;
    const char* key;
    int scelta;
    const char* caption;
    Filtri filtri;
    QStringList attesi;  // each a run of consecutive texts of the preview
    QStringList assenti;
  } casi[] = {
      // the listed notes by customer: C001's 70 and 15, C002's 60
      {"D.D.T.", "Dodici", 3, "Videata + Fatturato/Cliente", {}, {a, "85,00\n18,70", b, "60,00\n13,20", "145,00\n31,90"}, {}},
      // the shipments by carrier; a note without a carrier is none
      {"D.D.T.", "Dodici", 4, "Riepilogo Spedizioni", {}, {"CORRIERE ROSSI   VIA EMILIA 5", "TRASPORTI BIANCHI", "10-01-26", a, b},
       {"20-03-26"}},
      {"D.D.T.", "Dodici", 4, "Riepilogo Spedizioni", {.codice = "BIANCHI"}, {"TRASPORTI BIANCHI", b}, {"CORRIERE ROSSI", a}},
      {"D.D.T.", "Dodici", 4, "Riepilogo Spedizioni", {.codice = "X') > 0 Or InStr({tbMov.VETTORE3}, '"}, {}, {"TRASPORTI", a, b}},
      // the margins from February: rows of notes 2 and 3, sales 60 + 15, costs 36 + 9
      {"D.D.T.", "Dodici", 5, "Vendite/Costi e Margini", {.dal = "01-02-26", .al = "31-12-26"}, {"75,00\n45,00\n30,00"}, {"10/01/26"}},
      {"D.D.T.", "Dodici", 5, "Vendite/Costi e Margini", {.gruppo = "G1", .soloArticoli = true}, {"85,00\n51,00\n34,00"}, {b}},
      // the sales summed by article, all customers and then customer C002 alone
      {"D.D.T.", "Dodici", 6, "Vendite Accorpate per Articolo", {}, {"ART-A\nARTICOLO A\nPZ.\n10,00\n100,00", "ART-B\nARTICOLO B\nPZ.\n3,00\n45,00", "145,00"},
       {"RIGA DI SOLO TESTO"}},
      {"D.D.T.", "Dodici", 6, "Vendite Accorpate per Articolo", {.codice = cb.constData()}, {"ART-A\nARTICOLO A\nPZ.\n6,00\n60,00"}, {"ART-B"}},
      // the articles sold to customer C001: ART-A 4 for 40, ART-B 2 + 1 for 45
      {"Fatture Accompagn.", "Tredici", 3, "Articoli per Cliente", {.codice = ca.constData()}, {a, "ART-A", "4,00\n40,00", "ART-B", "3,00\n45,00", "85,00"},
       {b, "RIGA DI SOLO TESTO"}},
      // by nation, then the province BS alone; a province typed with a quote is a value
      {"Fatture Accompagn.", "Tredici", 5, "Fatturati per Nazione", {}, {"FRANCIA", "60,00\n13,20", "ITALIA", "85,00\n18,70", "145,00\n31,90"}, {}},
      {"Fatture Accompagn.", "Tredici", 5, "Fatturati per Nazione", {.provincia = "BS"}, {"BS", "ITALIA", "85,00\n18,70"}, {"FRANCIA"}},
      {"Fatture Accompagn.", "Tredici", 5, "Fatturati per Nazione", {.provincia = "BS' Or 'A' = 'A"}, {}, {"FRANCIA", "ITALIA"}},
      // the quantities sold by article from February
      {"Fatture Accompagn.", "Tredici", 6, "Venduto per Articolo (Q.tà ...)", {.dal = "01-02-26", .al = "31-12-26"},
       {"ART-A\nARTICOLO A\nPZ.\n6,00\n60,00", "ART-B\nARTICOLO B\nPZ.\n1,00\n15,00", "75,00"}, {}},
      {"Fatture Accompagn.", "Tredici", 7, "Vendite/Costi e Margini", {}, {"145,00\n87,00\n58,00"}, {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.tool).arg(c.scelta).arg(c.filtri.codice, c.filtri.provincia).toStdString());
    frmPrdMov* w = apri(c.tool, c.key);
    ASSERT_TRUE(w);
    QString caption;
    const QString testo = stampa(w, c.scelta, c.filtri, &caption);
    EXPECT_EQ(caption, QString(c.caption));
    ASSERT_FALSE(testo.isNull()) << "no preview";
    for (const QString& t : c.attesi) EXPECT_TRUE(testo.contains(t)) << t.toStdString() << "\n---\n" << testo.toStdString();
    for (const QString& t : c.assenti) EXPECT_FALSE(testo.contains(t)) << t.toStdString() << "\n---\n" << testo.toStdString();
  }
  // A party code that is no number is refused before anything runs.
  for (const auto& [tool, key, scelta] : {std::tuple{"D.D.T.", "Dodici", 6}, std::tuple{"Fatture Accompagn.", "Tredici", 3}}) {
    frmPrdMov* w = apri(tool, key);
    ASSERT_TRUE(w);
    boxes->answer(vbOK, DizionMsg(223));
    EXPECT_TRUE(stampa(w, scelta, {.codice = "1 Or 1 = 1"}).isNull()) << tool;
    EXPECT_EQ(boxes->pending(), 0);
  }
}

// The journal of one brand prints without the two questions and marks nothing; the
// movements' dialog offers the brand beside the code.
TEST_F(PrdMovStampeTest, TheJournalOfOneBrandMarksNothing) {
  CnfFiscMg = true;
  Principale::CancellaAzioni();
  RegistraPrdMov();
  main = new Principale;
  CollForm.Add(main, "Zero");
  main->Load();
  main->show();
  eventi();
  main->MainBar()->FindTool("Produzione", "Movimenti")->Click();
  eventi();
  auto* w = qobject_cast<frmPrdMov*>(CollForm.Find("Due"));
  ASSERT_TRUE(w);
  QString caption;
  EXPECT_FALSE(stampa(w, 5, {.dal = "01-01-26", .al = "31-12-26", .marca = "7"}, &caption).isNull());
  EXPECT_EQ(caption, QString("Giornale di Magazzino"));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbMov26 WHERE STMPMGFS = 1").toInt(), 0);
  boxes->answer(vbOK, DizionMsg(223));
  EXPECT_TRUE(stampa(w, 5, {.dal = "01-01-26", .al = "31-12-26", .marca = "7 Or 1 = 1"}).isNull());
  EXPECT_EQ(boxes->pending(), 0);
  CnfFiscMg = false;
}

}  // namespace
