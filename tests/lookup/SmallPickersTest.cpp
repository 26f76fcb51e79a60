// The small pickers that open the code-table picker (the plain article list,
// currencies, categories) and the field changes of ElabCampoMovv, driven as the
// user drives them: typing in the search boxes, moving, F2, a double click, Esc.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDialog>
#include <QLabel>

#include "core/engine/Denaro.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "tests/lookup/PickerTest.h"
#include "tests/lookup/SeekXXXFixture.h"  // FakeCaller

using namespace morvo;

namespace {

// A document window as the pickers see it: header DatMov, rows DatMovv with their
// grid, its check boxes and a currency box; a journal window's entry DatPN.
class FakeDocument : public QDialog, public MovvCaller, public ValuteCaller {
 public:
  FakeDocument() {
    mov = new DataControl(this, "DatMov");
    movv = new DataControl(this, "DatMovv");
    listP = new DataControl(this, "DatListP");
    articol = new DataControl(this, "DatArticol");
    pn = new DataControl(this, "DatPN");
    grid = new DataGrid(this, "GridMovv");
    grid->SetDataSource(movv);
    check1 = new CheckBox("", this, "Check1");
    check2 = new CheckBox("", this, "Check2");
    box5 = new MaskEdBox(this, "MaskEdBox5");
  }
  DataControl* DatMov() override { return withHeader ? mov : nullptr; }
  DataControl* DatMovv() override { return movv; }
  DataControl* DatListP() override { return listP; }
  DataControl* DatArticol() override { return articol; }
  DataControl* DatPN() override { return withEntry ? pn : nullptr; }
  DataGrid* GridMovv() override { return grid; }
  CheckBox* Check1() override { return check1; }
  CheckBox* Check2() override { return check2; }
  MaskEdBox* MaskEdBox5() override { return box5; }
  QString FormTag() const override { return tag; }

  DataControl *mov, *movv, *listP, *articol, *pn;
  DataGrid* grid;
  CheckBox *check1, *check2;
  MaskEdBox* box5;
  bool withHeader = true, withEntry = true;
  QString tag = "Gestione Ordini";
};

class SmallPickersTest : public test::PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    auto mv = connect("MOVIMENT");
    order = mv->execute("INSERT INTO tbMovOC (NUMERO, DATA, VALUTA, CAMBIO, NUMDEC) VALUES (1, '150324', 'EURO', 1, 2) "
                        "RETURNING NUMERO_DOC")
                .value(0, 0)
                .toInt();
    // The rows' keys are the table's own: the demo has order rows of its own.
    const db::Result rows = mv->execute("INSERT INTO tbMovvOC (NUMERO_DOC, CODICE, ESCL, CODICE_CAT) VALUES ($1, 'MP-TON-C40-30', 0, 2), "
                                        "($1, 'MP-TON-C40-50', 0, 2) RETURNING SQZ",
                                        {order});
    for (int i = 0; i < rows.rows(); ++i) sqzRighe.append(rows.value(i, 0).toInt());
    std::sort(sqzRighe.begin(), sqzRighe.end());
    doc.mov->SetRecordset(open("MOVIMENT", QString("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(order)));
    doc.movv->SetRecordset(open("MOVIMENT", QString("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = %1 ORDER BY SQZ").arg(order)));
  }
  QVariant header(const char* field) const {
    return valoreIn("MOVIMENT", QString("SELECT %1 FROM tbMovOC WHERE NUMERO_DOC = %2").arg(field).arg(order));
  }
  // A field of the document's first or second row.
  QVariant line(int row, const char* field) const {
    return valoreIn("MOVIMENT",
                 QString("SELECT %1 FROM tbMovvOC WHERE NUMERO_DOC = %2 AND SQZ = %3").arg(field).arg(order).arg(sqzRighe.value(row - 1)));
  }
  int order = 0;
  QVector<int> sqzRighe;
  FakeDocument doc;
};

// ---- Plain article list ----------------------------------------------------------

TEST_F(SmallPickersTest, TheArticleChosenGoesIntoTheGivenControls) {
  connect("ARTICOLI")->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION) VALUES ('CM-CHIAVE-8', 'CHIAVE DELL''ALBERO 8X7')");
  TextBox numero(nullptr, "Text1");
  MaskEdBox codice(nullptr, "MaskEdBox1");
  QLabel descrizione;
  TextBox tag(nullptr, "Text4");
  whileShown([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), msg(1393));
    MaskEdBox* byDescription = searchBox(d, "MaskEdBox2");
    EXPECT_FALSE(byDescription->isHidden());
    EXPECT_EQ(byDescription->Mask(), ">" + QString(50, '&'));
    // Ordered by description; the description box finds the article with the apostrophe.
    EXPECT_EQ(listRows(d).Value("DESCRIZION"),
              valoreIn("ARTICOLI", "SELECT DESCRIZION FROM tbArticoli ORDER BY DESCRIZION LIMIT 1"));
    // Every letter typed finds an article whose description begins with the text.
    typeInto(byDescription, "chiave dell'a");
    EXPECT_EQ(listRows(d).Value("CODICE").toString(), QString("CM-CHIAVE-8"));
    pressF2(d);
  });
  SeekArtMg(&numero, &codice, &descrizione, &tag);
  EXPECT_EQ(shown, 1);
  const QString number = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'CM-CHIAVE-8'").toString();
  EXPECT_EQ(numero.Text(), number);
  EXPECT_EQ(codice.Text(), QString("CM-CHIAVE-8"));
  EXPECT_EQ(descrizione.text(), QString("CHIAVE DELL'ALBERO 8X7"));
  EXPECT_EQ(tag.Tag, QString("CM-CHIAVE-8"));
  EXPECT_EQ(tag.Text(), QString());
}

TEST_F(SmallPickersTest, TheArticleListByCodeWithADoubleClickAndWithoutControls) {
  TextBox codice(nullptr, "Text2");
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d, "MaskEdBox1"), "MP-TUBO");
    EXPECT_EQ(listRows(d).Value("CODICE").toString().left(7), QString("MP-TUBO"));
    doubleClickCurrentRow(d);
  });
  SeekArtMg(nullptr, &codice, nullptr, nullptr);
  EXPECT_TRUE(codice.Text().startsWith("MP-TUBO"));
  // Every control Nothing: the list is only shown.
  whileShown([&](QDialog* d) { pressF2(d); });
  SeekArtMg(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(shown, 2);
}

TEST_F(SmallPickersTest, TheArticleListOpensEmptyWhenFastOrInCodeOrder) {
  CnfFastExe = CnfQrySel = true;
  CnfLimitMgTop = 50;
  TextBox codice(nullptr, "Text2");
  int atOpening = -1;
  whileShown([&](QDialog* d) {
    atOpening = listRows(d).RecordCount();
    typeInto(searchBox(d, "MaskEdBox1"), "mp-tubo");
    db::Recordset& rs = listRows(d);
    EXPECT_EQ(rs.RecordCount(), 2);
    for (int p = 1; p <= rs.RecordCount(); ++p)
      EXPECT_TRUE(rs.ValueAt(p, rs.FieldIndex("CODICE")).toString().startsWith("MP-TUBO"));
    pressF2(d);
  });
  SeekArtMg(nullptr, &codice, nullptr, nullptr);
  EXPECT_EQ(atOpening, 0);
  EXPECT_TRUE(codice.Text().startsWith("MP-TUBO"));

  CnfFastExe = CnfQrySel = false;
  CnfOrdCD = 1;
  QString first;
  whileShown([&](QDialog* d) {
    first = listRows(d).Value("CODICE").toString();
    pressEsc(d);
  });
  SeekArtMg(nullptr, &codice, nullptr, nullptr);
  EXPECT_EQ(first, valoreIn("ARTICOLI", "SELECT CODICE FROM tbArticoli ORDER BY CODICE LIMIT 1").toString());
}

TEST_F(SmallPickersTest, LeavingTheArticleListWritesNothing) {
  TextBox codice(nullptr, "Text2");
  codice.SetText("PRIMA");
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d, "MaskEdBox1"), "MP-TON");
    pressEsc(d);
  });
  SeekArtMg(nullptr, &codice, nullptr, nullptr);
  EXPECT_EQ(codice.Text(), QString("PRIMA"));
}

// ---- Currencies -----------------------------------------------------------------

TEST_F(SmallPickersTest, TheCurrencyChosenGoesIntoTheDocumentHeader) {
  connect("VARIE")->execute("INSERT INTO tbValute (SIGLA, XXX, EXTRAEURO, DECIMALI) VALUES ('UGX', 'SCELLINO DELL''UGANDA', 4100, 0)");
  whileShown([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), msg(1124));
    EXPECT_EQ(searchBox(d)->Mask(), ">" + QString(30, '&'));
    typeInto(searchBox(d), "dell'ug");
    EXPECT_EQ(listRows(d).Value("SIGLA").toString(), QString("UGX"));
    pressF2(d);
  });
  SeekValute(&doc, "6");
  db::Recordset& h = *doc.mov->Recordset();
  EXPECT_EQ(h.Value("VALUTA").toString(), QString("SCELLINO DELL'UGANDA"));
  EXPECT_EQ(h.Value("CAMBIO").toDouble(), 4100);
  EXPECT_EQ(h.Value("NUMDEC").toInt(), 0);
  // Left for the document window to save.
  EXPECT_EQ(header("VALUTA").toString(), QString("EURO"));
}

TEST_F(SmallPickersTest, CurrencyWriteBackByCallerCode) {
  connect("VARIE")->execute("UPDATE tbValute SET EXTRAEURO = 0 WHERE SIGLA = 'SEK'");
  struct Case {
    const char* code;
    const char* typed;
    const char* valuta;
    double cambio;  // 1 when the rate is not taken
    int numdec;     // 2, as the header had, when the decimals are not taken
  } cases[] = {
      {"50", "yen", "YEN GIAPPONESE", 1, 2},      // VALUTA only
      {"7", "yen", "YEN GIAPPONESE", 162, 0},
      {"12", "corona", "CORONA SVEDESE", 1, 2},   // a rate of 0 is not taken
  };
  for (const Case& c : cases) {
    doc.mov->Recordset()->CancelUpdate();
    whileShown([&](QDialog* d) {
      typeInto(searchBox(d), c.typed);
      doubleClickCurrentRow(d);
    });
    SeekValute(&doc, c.code);
    db::Recordset& h = *doc.mov->Recordset();
    EXPECT_EQ(h.Value("VALUTA").toString(), QString(c.valuta)) << c.code;
    EXPECT_EQ(h.Value("CAMBIO").toDouble(), c.cambio) << c.code;
    EXPECT_EQ(h.Value("NUMDEC").toInt(), c.numdec) << c.code;
  }
  // 7000 keeps 15 characters of the name.
  doc.mov->Recordset()->CancelUpdate();
  connect("VARIE")->execute("INSERT INTO tbValute (SIGLA, XXX, EXTRAEURO, DECIMALI) VALUES ('XAF', 'FRANCO CFA DELL''AFRICA CENTRALE', 655.957, 0)");
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d), "cfa");
    pressF2(d);
  });
  SeekValute(&doc, "7000");
  EXPECT_EQ(doc.mov->Recordset()->Value("VALUTA").toString(), QString("FRANCO CFA DELL"));
}

TEST_F(SmallPickersTest, CurrencyIntoABoxOrAJournalEntry) {
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d), "dollaro");
    pressF2(d);
  });
  SeekValute(&doc, "15");
  EXPECT_EQ(doc.box5->Text(), QString("DOLLARO USA"));

  // Any other code: the journal entry.
  connect("VARIE")->execute(
      "CREATE TABLE tbProvaPN (NUMREG integer PRIMARY KEY, VALUTA citext, CAMBIO double precision, NUMDEC integer)");
  connect("VARIE")->execute("INSERT INTO tbProvaPN VALUES (1, 'EURO', 1, 2)");
  doc.pn->SetRecordset(open("VARIE", "SELECT * FROM tbProvaPN"));
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d), "sterlina");
    pressF2(d);
  });
  SeekValute(&doc, "2");
  db::Recordset& e = *doc.pn->Recordset();
  EXPECT_EQ(e.Value("VALUTA").toString(), QString("STERLINA INGLESE"));
  EXPECT_DOUBLE_EQ(e.Value("CAMBIO").toDouble(), 0.86);
  EXPECT_EQ(e.Value("NUMDEC").toInt(), 2);

  // A caller without the member it needs: reported, nothing written.
  doc.withEntry = false;
  whileShown([&](QDialog* d) { pressF2(d); });
  boxes->answer(vbOK, "DatPN");
  SeekValute(&doc, "2");
  EXPECT_EQ(e.Value("VALUTA").toString(), QString("STERLINA INGLESE"));
}

TEST_F(SmallPickersTest, ACancelledCurrencyWritesNothing) {
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d), "yen");
    pressEsc(d);
  });
  SeekValute(&doc, "6");
  EXPECT_EQ(doc.mov->Recordset()->Value("VALUTA").toString(), QString("EURO"));
  EXPECT_EQ(doc.mov->Recordset()->Value("NUMDEC").toInt(), 2);
}

// ---- Categories and flags (ElabCampoMovv) --------------------------------------

TEST_F(SmallPickersTest, ACategoryIntoTheCurrentRowIsSavedAtOnce) {
  connect("VARIE")->execute("INSERT INTO tbSettori (XXX) VALUES ('ARTICOLI PER L''EDILIZIA')");
  const int code = valoreIn("VARIE", "SELECT CODICE FROM tbSettori WHERE XXX = 'ARTICOLI PER L''EDILIZIA'").toInt();
  doc.movv->Recordset()->MoveLast();
  whileShown([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), msg(805));
    typeInto(searchBox(d), "l'edil");
    EXPECT_EQ(listRows(d).Value("CODICE").toInt(), code);
    pressF2(d);
  });
  QString field = "CODICE_CAT";
  EXPECT_EQ(ElabCampoMovv(3, &doc, field), 0);
  EXPECT_EQ(line(2, "CODICE_CAT").toInt(), code);
  EXPECT_EQ(line(1, "CODICE_CAT").toInt(), 2);
}

TEST_F(SmallPickersTest, ACancelledCategoryWritesZero) {
  whileShown([&](QDialog* d) {
    keyDown(d);
    pressEsc(d);
  });
  QString field = "CODICE_CAT";
  EXPECT_EQ(ElabCampoMovv(3, &doc, field), 0);
  EXPECT_EQ(line(1, "CODICE_CAT").toInt(), 0);
}

TEST_F(SmallPickersTest, ACategoryForTheArticleTicksCheck1) {
  const int number = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'MP-TON-C40-50'").toInt();
  doc.articol->SetRecordset(open("ARTICOLI", QString("SELECT * FROM tbArticoli WHERE NUMERO = %1").arg(number)));
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d), "armadi");
    doubleClickCurrentRow(d);
  });
  QString field = "CODICE_CAT";
  EXPECT_EQ(ElabCampoMovv(5, &doc, field), 0);
  EXPECT_EQ(doc.check1->Value(), 1);
  EXPECT_EQ(valoreIn("ARTICOLI", QString("SELECT CODICE_CAT FROM tbArticoli WHERE NUMERO = %1").arg(number)).toInt(), 4);
  // Mode 6: the header.
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d), "banchi");
    pressF2(d);
  });
  field = "CODICE_MRC";
  EXPECT_EQ(ElabCampoMovv(6, &doc, field), 0);
  EXPECT_EQ(header("CODICE_MRC").toInt(), 5);
}

TEST_F(SmallPickersTest, AFlagOfTheRowsOrOfTheHeaderIsNegatedAndSaved) {
  QString field = "ESCL";
  EXPECT_EQ(ElabCampoMovv(1, &doc, field), 0);
  EXPECT_EQ(line(1, "ESCL").toInt(), 1);
  EXPECT_EQ(ElabCampoMovv(1, &doc, field), 0);
  EXPECT_EQ(line(1, "ESCL").toInt(), 0);
  EXPECT_EQ(line(2, "ESCL").toInt(), 0);
  field = "BLOC";
  EXPECT_EQ(ElabCampoMovv(11, &doc, field), 0);
  EXPECT_EQ(header("BLOC").toInt(), 1);
  EXPECT_EQ(shown, 0);
  // A window without a header: reported.
  doc.withHeader = false;
  boxes->answer(vbOK, "DatMov");
  EXPECT_EQ(ElabCampoMovv(11, &doc, field), -1);
  EXPECT_EQ(header("BLOC").toInt(), 1);
}

// ---- VAT rate of a row (ElabCampoMovv mode 2), VAT rates and collection banks ----------

class VatRowTest : public SmallPickersTest {
 protected:
  void SetUp() override {
    SmallPickersTest::SetUp();
    connect("MOVIMENT")->execute(
        "UPDATE tbMovvOC SET ALIQCOD = 1, CODICE_IVA = 22, PREZZ_VEND = 100, PREZZ_IVATO = 122, PREZZ_SCONT = 122, "
        "PREZZ_ACQU = 122, SCON_RICAR = 5, PREZZ_ORIG = 0 WHERE NUMERO_DOC = $1",
        {order});
    doc.movv->Recordset()->Requery();
    doc.movv->Recordset()->MoveFirst();
    // The row grid of a document: the columns the VAT change reads and writes.
    QVector<GridColumn> cols;
    for (const char* f : {"CODICE", "DESCRIZION", "UNITA_MIS1", "QUANTITA", "QUANTITA1", "QUANTITA2", "PREZZ_ACQU",
                          "SCON_RICAR", "SCONTO1", "PREZZ_SCONT", "CODICE_IVA", "SCONTO2", "PREZZ_VEND", "CODICE_IVA",
                          "PREZZ_IVATO", "CODICE_IVA", "PREZZ_ORIG"})
      cols.append(GridColumn::Of(f, f, 900));
    doc.grid->SetColumns(cols);
    doc.grid->ReBind();
  }
  // The user picks the rate whose description is typed.
  void pickRate(const QString& typed) {
    whileShown([typed](QDialog* d) {
      typeInto(searchBox(d), typed);
      pressF2(d);
    });
  }
};

TEST_F(VatRowTest, ANewRateRecomputesThePriceWithVatAndSavesTheRow) {
  pickRate("iva 10");
  QString marker;
  EXPECT_EQ(ElabCampoMovv(2, &doc, marker), 0);
  EXPECT_EQ(line(1, "ALIQCOD").toInt(), 2);
  EXPECT_EQ(line(1, "CODICE_IVA").toDouble(), 10);
  EXPECT_EQ(line(1, "PREZZ_IVATO").toDouble(), 110);  // 100 plus 10%
  EXPECT_EQ(line(2, "ALIQCOD").toInt(), 1);           // the next row is untouched
  EXPECT_EQ(doc.movv->Recordset()->AbsolutePosition(), 2);
  EXPECT_EQ(doc.check2->Value(), 1);
}

TEST_F(VatRowTest, MarkersChooseThePricesThatFollowTheRate) {
  struct Case {
    const char* marker;
    const char* field;
    double value;
  } cases[] = {
      {"*", "PREZZ_ORIG", 134.2},   // column 16 from 14 (122) at the new rate of 15
      {"***", "PREZZ_SCONT", 110},  // 122 gross at 22% is 100 net, 110 at 10%
  };
  for (const Case& c : cases) {
    connect("MOVIMENT")->execute("UPDATE tbMovvOC SET ALIQCOD = 1, CODICE_IVA = 22 WHERE NUMERO_DOC = $1", {order});
    doc.movv->Recordset()->Requery();
    doc.movv->Recordset()->MoveFirst();
    pickRate("iva 10");
    QString marker = c.marker;
    EXPECT_EQ(ElabCampoMovv(2, &doc, marker), 0);
    EXPECT_DOUBLE_EQ(line(1, c.field).toDouble(), c.value) << c.marker;
  }
  // "***" also copies the gross price to column 6 and zeroes column 7.
  EXPECT_DOUBLE_EQ(line(1, "PREZZ_ACQU").toDouble(), 110);
  EXPECT_EQ(line(1, "SCON_RICAR").toDouble(), 0);
}

// Awkward amounts give to the cent what the server's numeric gives for the same rule: the
// price with VAT from the net price, the original price from the price with VAT, and the
// gross price taken out of its old rate and put under the new one.
TEST_F(VatRowTest, AwkwardAmountsFollowTheRateToTheCentAsTheServerComputesThem) {
  struct Case {
    const char* marker;
    int aliqcod;        // the row's rate before the pick: 1 is 22 %, 2 is 10 %
    double rate;
    const char* from;   // the price the change starts from, and its value
    const char* value;
    const char* typed;  // the rate picked
    const char* field;  // the price written
    const char* server; // the same rule in the server's numeric: p the price, d NumDec, dd CnfNumDecD
  } cases[] = {
      {"", 2, 10, "PREZZ_VEND", "19.99", "iva 22", "PREZZ_IVATO", "round(p * 1.22, dd)"},
      {"*", 2, 10, "PREZZ_IVATO", "19.99", "iva 22", "PREZZ_ORIG", "round(p * 1.22, dd)"},
      {"***", 1, 22, "PREZZ_SCONT", "24.39", "iva 10", "PREZZ_SCONT", "round(round(p / 1.22, d) * 1.10, d)"},
      {"", 2, 10, "PREZZ_VEND", "0.25", "iva 22", "PREZZ_IVATO", "round(p * 1.22, dd)"},  // 0.305: half up
      {"***", 2, 10, "PREZZ_SCONT", "0.27", "iva 22", "PREZZ_SCONT", "round(round(p / 1.10, d) * 1.22, d)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.marker) + " " + c.value);
    connect("MOVIMENT")->execute(QString("UPDATE tbMovvOC SET ALIQCOD = $2, CODICE_IVA = $3, %1 = CAST($4 AS numeric) WHERE NUMERO_DOC = $1")
                                     .arg(c.from),
                                 {order, c.aliqcod, c.rate, c.value});
    doc.movv->Recordset()->Requery();
    doc.movv->Recordset()->MoveFirst();
    pickRate(c.typed);
    QString marker = c.marker;
    ASSERT_EQ(ElabCampoMovv(2, &doc, marker), 0);
    const QString atteso =
        valoreIn("MOVIMENT",
                 QString("SELECT CAST(%1 AS text) FROM (SELECT CAST($1 AS numeric) AS p, CAST($2 AS integer) AS d, CAST($3 AS integer) AS dd) x")
                     .arg(c.server),
                 {c.value, NumDec, CnfNumDecD})
            .toString();
    const QString scritto = valoreIn("MOVIMENT", QString("SELECT CAST(CAST(%1 AS numeric) AS text) FROM tbMovvOC WHERE SQZ = $1").arg(c.field),
                                     {sqzRighe.value(0)})
                                .toString();
    EXPECT_EQ(Denaro::DaTesto(scritto), Denaro::DaTesto(atteso)) << scritto.toStdString() << " against " << atteso.toStdString();
  }
}

TEST_F(VatRowTest, NoRecomputationWithoutAChangeOrWithTheMarkerTwoStars) {
  doc.tag = "Gestione Commesse - Lavori";
  // The same rate again.
  pickRate("iva 22");
  QString marker;
  EXPECT_EQ(ElabCampoMovv(2, &doc, marker), 0);
  EXPECT_EQ(line(1, "PREZZ_IVATO").toDouble(), 122);
  // "**": the rate changes, the prices stay.
  pickRate("iva 4");
  marker = "**";
  EXPECT_EQ(ElabCampoMovv(2, &doc, marker), 0);
  doc.movv->Recordset()->Update();
  EXPECT_EQ(line(1, "ALIQCOD").toInt(), 3);
  EXPECT_EQ(line(1, "PREZZ_IVATO").toDouble(), 122);
  // A cancel leaves the row as it was.
  whileShown([](QDialog* d) { pressEsc(d); });
  marker.clear();
  EXPECT_EQ(ElabCampoMovv(2, &doc, marker), 0);
  EXPECT_EQ(doc.movv->Recordset()->Value("ALIQCOD").toInt(), 3);
  EXPECT_EQ(doc.check2->Value(), 0);
}

TEST_F(VatRowTest, TheRatePickerOpensOnTheRowsRate) {
  int openedOn = 0;
  whileShown([&](QDialog* d) {
    openedOn = listRows(d).Value("CODICE_IVA").toInt();
    keyDown(d);
    doubleClickCurrentRow(d);
  });
  db::Recordset& row = *doc.movv->Recordset();
  SeekAliqIva(row);
  EXPECT_EQ(openedOn, 1);
  EXPECT_EQ(row.Value("ALIQCOD").toInt(), 2);
  EXPECT_EQ(row.Value("CODICE_IVA").toDouble(), 10);
  EXPECT_EQ(row.Value("PERC_IND").toDouble(), 0);
}

TEST_F(SmallPickersTest, TheCollectionBankOfADocument) {
  test::FakeCaller satellite("frmPrdPOBK", "Banca d'appoggio");
  whileShown([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), msg(1125));
    typeInto(searchBox(d), "sant'angelo");
    pressF2(d);
  });
  SeekBanche1(&satellite, doc.mov);
  EXPECT_EQ(doc.mov->Recordset()->Value("BANCAINC").toString(), QString("2"));
  // A cancel keeps it; a schedule search hands over nothing.
  whileShown([&](QDialog* d) { pressEsc(d); });
  SeekBanche1(&satellite, doc.mov);
  EXPECT_EQ(doc.mov->Recordset()->Value("BANCAINC").toString(), QString("2"));
  test::FakeCaller search("frmSqlScad", "Ricerca di Scadenze");
  SeekBanche1(&search, doc.mov);
  EXPECT_EQ(shown, 2);
}

}  // namespace
