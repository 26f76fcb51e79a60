// The packaging levy of a row: the material's levy per tonne on the row's weight in
// kilograms, less the party's or the head's exemption taken as a whole percent; and
// the small helpers of the document windows.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdDocHelp.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// The fixture adds nothing of its own; the tests build their rows in memory with righe() and use
// the database for the materials, exemptions, dictionary and documents.
class ConaiTest : public test::MorvoDizTest {};

// PostgreSQL's type numbers, which OpenRows takes for each column.
constexpr unsigned kText = 25, kDouble = 701, kInt = 23;

// Builds a recordset of one row and makes that row current. names, types and values must run in
// the same order and have the same length.
std::unique_ptr<db::Recordset> righe(const QStringList& names, const QVector<unsigned>& types, const QVector<QVariant>& values,
                                     const char* table) {
  auto rs = std::make_unique<db::Recordset>();
  rs->OpenRows(names, types, {values}, table);
  rs->MoveFirst();
  return rs;
}

// A row of 100 pieces at 2 kg weighs 200 kg, and at 10 per tonne the levy is 2. Exemption 33.6 is
// rounded to 34 before use: 200 - 68 = 132 kg and 1.32, where 33.6 itself would give 132.8 kg and
// 1.33.
TEST_F(ConaiTest, TheLevyOfARowFromItsWeightTheMaterialAndTheExemption) {
  ContestoDitta ditta = ContestoDaGlobali();
  // Fixed here so that the rounding of the levy does not depend on the session's settings.
  ditta.NumDec = 2;
  auto cn = connect();
  cn->execute("INSERT INTO anni.tbCnMateriali (CODMAT, MATERIALE, CONTRIBUTO) VALUES ('ACC', 'ACCIAIO', 10)");
  // Party 7 has an exemption of its own and party 5 has none, so the number in cliente decides
  // whether the head's exemption comes into play.
  cn->execute("INSERT INTO anni.tbCnCliEsen (CODICE_CF, CODMATCONAI, ESENCONAI) VALUES (7, 'ACC', 33.6)");
  struct Caso {
    const char* nome;
    QVariant unita, peso;
    const char* materiale;
    int soggTestata, cliente;
    double esenTestata;
    bool calcolato;
    double quantitaConai, prezzoConai;
  };
  const Caso casi[] = {
      {"in kilograms, no exemption", "KG.", 2.0, "ACC", 1, 5, 0, true, 200, 2},
      {"the party's exemption of 33.6 counts as 34", "KG.", 2.0, "ACC", 1, 7, 0, true, 132, 1.32},
      {"the party's exemption wins over the head's", "KG.", 2.0, "ACC", 1, 7, 50, true, 132, 1.32},
      {"the head's exemption", "KG.", 2.0, "ACC", 1, 5, 50, true, 100, 1},
      {"weighed in quintals", "Q.LI", 0.02, "ACC", 1, 5, 0, true, 200, 2},
      {"weighed in grams", "GR.", 2000.0, "ACC", 1, 5, 0, true, 200, 2},
      {"a head not subject", "KG.", 2.0, "ACC", 0, 5, 0, false, 0, 0},
      {"a material the company does not know", "KG.", 2.0, "XYZ", 1, 5, 0, false, 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto art = righe({"CODICE", "SOGGCONAI", "CODMATCONAI", "PESONETTO", "UNITA_MISP"}, {kText, kInt, kText, kDouble, kText},
                     {"VITE", 1, c.materiale, c.peso, c.unita}, "tbArticoli");
    auto testa = righe({"SOGGCONAI", "ESENCONAI", "CODICE_CF"}, {kInt, kDouble, kInt}, {c.soggTestata, c.esenTestata, c.cliente},
                       "tbMov");
    // The levy fields start at -1, a value no case computes, so a row left alone can be told from
    // one that received a zero.
    auto riga = righe({"QUANTITA", "PESONETTO", "CONTRIBCONAI", "QUANTITACONAI", "PREZZ_CONAI"},
                      {kDouble, kDouble, kDouble, kDouble, kDouble}, {100.0, -1.0, -1.0, -1.0, -1.0}, "tbMovv");
    QStringList avvisi;
    Errore e;
    // Returns 0 also when no levy is due: a head not subject or an unknown material is neither an
    // error nor a warning.
    ASSERT_EQ(ElabConai(*cn, ditta, *art, *testa, *riga, avvisi, e), 0);
    EXPECT_TRUE(avvisi.isEmpty());
    EXPECT_FALSE(e.presente());
    if (c.calcolato) {
      // The row receives the weight in kilograms whatever the article's unit: 0.02 quintals and
      // 2000 grams both become 2.
      EXPECT_DOUBLE_EQ(riga->Value("PESONETTO").toDouble(), 2);
      EXPECT_DOUBLE_EQ(riga->Value("CONTRIBCONAI").toDouble(), 10);
      EXPECT_DOUBLE_EQ(riga->Value("QUANTITACONAI").toDouble(), c.quantitaConai);
      EXPECT_DOUBLE_EQ(riga->Value("PREZZ_CONAI").toDouble(), c.prezzoConai);
    } else {
      EXPECT_DOUBLE_EQ(riga->Value("QUANTITACONAI").toDouble(), -1);
    }
  }
  // Weighed in another unit than kilograms without a weight: told, the row as it was.
  auto art = righe({"CODICE", "SOGGCONAI", "CODMATCONAI", "PESONETTO", "UNITA_MISP"}, {kText, kInt, kText, kDouble, kText},
                   {"DADO", 1, "ACC", 0.0, "GR."}, "tbArticoli");
  auto testa = righe({"SOGGCONAI", "ESENCONAI", "CODICE_CF"}, {kInt, kDouble, kInt}, {1, 0.0, 5}, "tbMov");
  auto riga = righe({"QUANTITA", "PESONETTO", "CONTRIBCONAI", "QUANTITACONAI", "PREZZ_CONAI"}, {kDouble, kDouble, kDouble, kDouble, kDouble},
                    {100.0, -1.0, -1.0, -1.0, -1.0}, "tbMovv");
  QStringList avvisi;
  Errore e;
  // A missing weight is still a success for the caller; the only sign of it is the text added to
  // avvisi, which names the article.
  ASSERT_EQ(ElabConai(*cn, ditta, *art, *testa, *riga, avvisi, e), 0);
  ASSERT_EQ(avvisi.size(), 1);
  EXPECT_TRUE(avvisi[0].contains("/CONAI: DADO)")) << avvisi[0].toStdString();
  EXPECT_DOUBLE_EQ(riga->Value("PESONETTO").toDouble(), -1);
  EXPECT_TRUE(boxes->boxes().isEmpty());
  // A row without the levy's fields: the error and its section for the caller.
  auto corta = righe({"QUANTITA"}, {kDouble}, {100.0}, "tbMovv");
  auto vite = righe({"CODICE", "SOGGCONAI", "CODMATCONAI", "PESONETTO", "UNITA_MISP"}, {kText, kInt, kText, kDouble, kText},
                    {"VITE", 1, "ACC", 2.0, "KG."}, "tbArticoli");
  // The article and the head are in order, so the failure comes from the row, which has nothing
  // but QUANTITA. The section carries the article's code to tell which row failed.
  EXPECT_EQ(ElabConai(*cn, ditta, *vite, *testa, *corta, avvisi, e), -1);
  EXPECT_TRUE(e.presente());
  EXPECT_EQ(e.sezione, QString("Sect. ElabConai() [VITE]"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// Awkward amounts through the levy: the levy per tonne is read from its decimal text
// and the row's levy equals the server's numeric arithmetic to the cent.
TEST_F(ConaiTest, TheLevyOfAwkwardAmountsIsTheServersNumeric) {
  ContestoDitta ditta = ContestoDaGlobali();
  ditta.NumDec = 2;
  auto cn = connect();
  // Has PostgreSQL evaluate the expression and passes the text through Denaro, so both sides are
  // written alike and trailing zeros cannot make equal amounts differ.
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(cn->execute("SELECT (" + espressione + ")::text").value(0, 0).toString()).testo();
  };
  const struct {
    const char* nome;
    const char* contributo;  // per tonne
    double peso, quantita, esenzione;
    const char* atteso;      // the row's levy, as the server computes it
  } casi[] = {
      {"half a cent goes up", "12.5", 0.4, 1, 0, "round(12.5 / 1000 * 0.4, 2)"},
      {"1001 pieces of 0.005 kg", "19.99", 0.005, 1001, 0, "round(19.99 / 1000 * (0.005 * 1001), 2)"},
      {"a third exempt, as a whole percent", "100.0001", 3, 1, 33.333, "round(100.0001 / 1000 * (3 - 3 * 33 / 100.0), 2)"},
      {"a levy with four decimals", "23.3333", 3, 1, 0, "round(23.3333 / 1000 * 3, 2)"},
  };
  // These amounts lie where binary fractions or early rounding would show. For example 12.5 / 1000
  // * 0.4 is exactly 0.005 and must become 0.01, and an exemption of 33.333 counts as 33, leaving
  // 2.01 of the 3 kg.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ConaiArticolo a;
    a.soggetto = true;
    a.materiale = "ACC";
    a.peso = c.peso;
    // Read as an exact numeric with four decimals; going through a double would lose the decimal
    // text that the levy is computed from.
    const QVariant contributo = cn->execute("SELECT CAST($1 AS numeric(19,4))", {QString(c.contributo)}).exactValue(0, 0);
    const ConaiRiga r = ConaiDiRiga(ditta, a, contributo, c.esenzione, std::nullopt, c.quantita);
    EXPECT_EQ(r.contributo.testo(), server(c.contributo));
    EXPECT_EQ(r.prezzo.testo(), server(c.atteso));
  }
}

// The caption is split at the plus sign. "RED+" has an empty second part and so empties VAR1,
// while "BLU" has no plus and leaves VAR1 as it was. The caption "Variants" changes neither field.
TEST_F(ConaiTest, TheVariantsOfTheButtonGoIntoTheRow) {
  struct Caso {
    const char* caption;
    const char* var;
    const char* var1;
  };
  for (const Caso& c : {Caso{"RED+XL", "RED", "XL"}, Caso{"RED+", "RED", ""}, Caso{"BLU", "BLU", "OLD"},
                        Caso{"Variants", "OLDV", "OLD"}}) {
    SCOPED_TRACE(c.caption);
    // A new row for each case, so OLDV and OLD are there to show which field was left alone.
    auto riga = righe({"VAR", "VAR1"}, {kText, kText}, {"OLDV", "OLD"}, "tbMovv");
    Command2ElabVar(QString(c.caption), *riga);
    EXPECT_EQ(riga->Value("VAR").toString(), QString(c.var));
    EXPECT_EQ(riga->Value("VAR1").toString(), QString(c.var1));
  }
}

// A No leaves the field unchanged. After a Yes, the outcome depends on the field: a text becomes
// empty, a number becomes 0, and a text that was Null becomes "0". Each call asks again, so each
// needs its own answer prepared.
TEST_F(ConaiTest, ClearingAFieldAsksFirstAndANullTextBecomesZero) {
  auto riga = righe({"NOTE", "QUANTITA", "DESCRIZION"}, {kText, kDouble, kText}, {"ABC", 5.0, QVariant()}, "tbMovv");
  boxes->answer(vbNo, DizionMsg(230));
  AzzeraCampo("NOTE", *riga);
  EXPECT_EQ(riga->Value("NOTE").toString(), QString("ABC"));
  boxes->answer(vbYes, DizionMsg(230));
  AzzeraCampo("NOTE", *riga);
  EXPECT_EQ(riga->Value("NOTE").toString(), QString(""));
  boxes->answer(vbYes, DizionMsg(230));
  AzzeraCampo("QUANTITA", *riga);
  EXPECT_DOUBLE_EQ(riga->Value("QUANTITA").toDouble(), 0);
  boxes->answer(vbYes, DizionMsg(230));
  AzzeraCampo("DESCRIZION", *riga);
  EXPECT_EQ(riga->Value("DESCRIZION").toString(), QString("0"));
}

// Kind 95 gives months and 94 weekdays, with the week starting on Sunday: day 1 is domenica.
// Another kind, such as 93, gives an empty name and no warning.
TEST_F(ConaiTest, MonthAndDayNamesInAnItalianInstallation) {
  ContestoDitta ditta;
  ditta.CodIso = "IT";
  QStringList avvisi;
  EXPECT_EQ(MonthDayName(ditta, 95, 1, avvisi), QString("Gennaio"));
  EXPECT_EQ(MonthDayName(ditta, 95, 12, avvisi), QString("Dicembre"));
  // Compared in lower case, so the test does not depend on how the weekday's first letter is
  // written.
  EXPECT_EQ(MonthDayName(ditta, 94, 1, avvisi).toLower(), QString("domenica"));
  EXPECT_EQ(MonthDayName(ditta, 94, 2, avvisi).toLower(), QString("lunedì"));
  EXPECT_EQ(MonthDayName(ditta, 93, 1, avvisi), QString());
  EXPECT_TRUE(avvisi.isEmpty());
}

TEST_F(ConaiTest, ElsewhereTheNamesComeFromTheDictionaryAndAMissingOneIsTold) {
  // A dictionary that holds only January.
  eseguiIn("DIZIONARI", "DELETE FROM tbControlli WHERE CATEGORIA = 95");
  eseguiIn("DIZIONARI", "INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, RIF1) VALUES (95, 1, 'Gennaio', 'January', 1)");
  // the context's language, whatever the session's
  ContestoDitta ditta;
  ditta.CodIso = "GB";
  // Language 2 selects the STRINGA2 column, hence January and not Gennaio.
  ditta.IdxLingua = "2";
  QStringList avvisi;
  EXPECT_EQ(MonthDayName(ditta, 95, 1, avvisi), QString("January"));
  EXPECT_TRUE(avvisi.isEmpty());
  EXPECT_EQ(MonthDayName(ditta, 95, 2, avvisi), QString());
  // The missing February gives an empty name and one warning, worded in the context's language.
  EXPECT_EQ(avvisi, QStringList{DizionMsg(631, ditta)});
  // Makes sure the two languages word message 631 differently; if they were equal, the comparison
  // above could not tell which language was used.
  EXPECT_NE(DizionMsg(631, ditta), DizionMsg(631));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// The working day is 15 March 2024 and the warning period 10 days, both read from the context. A
// row due on 25 March, exactly 10 days later, already gives yellow, so the limit is included.
// Overdue wins over due soon: the third case has a row for 20 March and one for 14 March, and is
// red. A row without a date does not change the light.
TEST_F(ConaiTest, TheDeliveryLightOfADocumentFromItsOpenRows) {
  ContestoDitta ditta = ContestoDaGlobali();
  ditta.CnfSemaforo = 10;
  ditta.DataLav = "150324";
  auto cn = connect("MOVIMENT");
  struct Riga {
    const char* data;
    double quantita;
    int escl;
  };
  struct Caso {
    const char* nome;
    std::vector<Riga> righe;
    const char* luce;
    int messaggio;
  };
  const Caso casi[] = {
      {"nothing due within the warning days", {{"300424", 1, 0}, {"", 1, 0}}, "SLGreen", 0},
      {"a row due within them", {{"300424", 1, 0}, {"250324", 1, 0}}, "SLYellow", 1599},
      {"a row overdue", {{"200324", 1, 0}, {"140324", 2, 0}}, "SLRed", 1600},
      {"overdue rows excluded or without quantity", {{"100324", 1, 1}, {"100324", 0, 0}}, "SLGreen", 0},
  };
  int doc = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case has its own document number, because the rows of earlier cases stay in the table.
    ++doc;
    for (const Riga& r : c.righe)
      cn->execute("INSERT INTO tbMovvPR (NUMERO_DOC, QUANTITA, ESCL, DATACONS) VALUES ($1, $2, $3, $4)",
                  {doc, r.quantita, r.escl, QString(r.data)});
    const LuceDocumento luce = SemaforoDocumento(*cn, ditta, QString(), "tbMovvPR", doc);
    EXPECT_EQ(luce.immagine, QString(c.luce));
    EXPECT_EQ(luce.suggerimento, c.messaggio ? DizionMsg(c.messaggio) : QString());
  }
  // A company that keeps no light.
  ditta.CnfSemaforo = 0;
  // Document 3 is the one with the overdue row, red a moment ago; with CnfSemaforo at 0 it gets no
  // image.
  EXPECT_TRUE(SemaforoDocumento(*cn, ditta, QString(), "tbMovvPR", 3).immagine.isEmpty());
}

// The first letter of the configured name says where to look, T for the head and R for the rows,
// and the rest is the column. The answer is the warning text, empty when there is nothing to tell.
TEST_F(ConaiTest, AMandatoryFieldLeftEmptyInTheHeadOrInARowIsTold) {
  ContestoDitta ditta = ContestoDaGlobali();
  ditta.CnfVrfCampTc0 = true;
  auto cn = connect("MOVIMENT");
  // The head is inserted without CODICE_CF, which is what the first case finds missing. The
  // database assigns NUMERO_DOC, and the rows need it to belong to this head.
  const int doc = cn->execute("INSERT INTO tbMovPR (NUMERO, DATA) VALUES ('7', '150324') RETURNING NUMERO_DOC").value(0, 0).toInt();
  // Three rows: one complete, one without a description, and a note row with NUMERO 0 and both
  // texts empty. The warning for DESCRIZION names DADO, the row at fault.
  cn->execute("INSERT INTO tbMovvPR (NUMERO_DOC, NUMERO, CODICE, DESCRIZION) VALUES ($1, 1, 'VITE', 'VITE M8'), "
              "($1, 2, 'DADO', ''), ($1, 0, '', '')",
              {doc});
  db::Recordset testa;
  testa.OpenParams("SELECT * FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}, info("MOVIMENT"));
  testa.MoveFirst();
  const QString chiave = QString::number(doc);
  struct Caso {
    const char* campo;
    QString avviso;
  };
  const Caso casi[] = {
      {"TCODICE_CF", DizionMsg(712) + ": 'CODICE_CF'!\n\n[Head Record]"},
      {"TNUMERO", QString()},
      {"RDESCRIZION", DizionMsg(712) + ": 'DESCRIZION'!\n\n[Body Record / DADO]"},
      {"RCODICE", QString()},  // the note row (article 0) is not held to it
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.campo);
    // The field to check is read from tbConf1 at each call, while the switch that turns the check
    // on comes from ditta.
    eseguiIn("ANNI", "UPDATE tbConf1 SET VRFCAMPTC1 = $1", {QString(c.campo)});
    std::shared_ptr<db::Recordset> lavoro;
    EXPECT_EQ(VrfCampTC0(ditta, testa, lavoro, "tbMovvPR", chiave), c.avviso);
  }
  ditta.CnfVrfCampTc0 = false;
  std::shared_ptr<db::Recordset> lavoro;
  EXPECT_EQ(VrfCampTC0(ditta, testa, lavoro, "tbMovvPR", chiave), QString());
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

}  // namespace
