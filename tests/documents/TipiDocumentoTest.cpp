// The kinds of document with their tables, and the one layout every document's header
// and rows tables are made from.
#include <gtest/gtest.h>

#include <QSet>

#include "core/engine/TipiDocumento.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// Each row gives a code, a year and a book, then the names the kind must answer with. Kinds 5 and
// 37 are given the year "26" and must ignore it; 6 and 4001 share their tables and key and differ
// by their letter.
TEST(TipiDocumentoTest, EveryKindNamesItsTablesCatalogAndKeys) {
  const struct {
    int codice;
    const char *anno, *libro, *testa, *righe, *catalogo, *chiave, *lettera, *allegati;
  } casi[] = {
      {2, "26", "", "tbMov26", "tbMovv26", "MOVIMENT", "Due", "", ""},
      {5, "26", "", "tbMovPR", "tbMovvPR", "MOVIMENT", "Cinque", "P", "CQ"},  // no year: one pair for all years
      {6, "", "", "tbMovOC", "tbMovvOC", "MOVIMENT", "Sei", "X", "CO"},
      {4001, "", "", "tbMovOC", "tbMovvOC", "MOVIMENT", "Sei", "J", "CO"},
      {7, "", "", "tbMovOF", "tbMovvOF", "MOVIMENT", "Sette", "Y", "SO"},
      {4000, "", "", "tbMovRC", "tbMovvRC", "MOVIMENT", "Quattromila", "E", ""},
      {8, "26", "", "tbMovCar26", "tbMovvCar26", "BOLLE", "Otto", "", ""},
      {12, "26", "", "tbMov26", "tbMovv26", "BOLLE", "Dodici", "D", ""},
      {12, "26", "RF", "tbMovRF26", "tbMovvRF26", "BOLLE", "Dodici", "D", ""},  // a book's code before the year
      {13, "26", "", "tbMovAC26", "tbMovvAC26", "FATTURE", "Tredici", "A", ""},
      {10, "26", "", "tbMovFV26", "tbMovvFV26", "FATTURE", "", "", ""},
      {11, "26", "", "tbMovFA26", "tbMovvFA26", "FATTURE", "", "", ""},
      {14, "26", "", "tbMovNA26", "tbMovvNA26", "FATTURE", "", "", ""},
      {60, "26", "", "tbMovSC26", "tbMovvSC26", "FATTURE", "", "", ""},
      {33, "26", "", "tbMovRF26", "tbMovvRF26", "FATTURE", "", "", ""},
      {16, "26", "", "tbMovRI26", "tbMovvRI26", "FATTURE", "", "", ""},
      {37, "26", "", "tbMov", "tbMovv", "DOCTRANSF", "", "", ""},  // the shared pro-formas: no year
      {3000, "26", "", "tbCom26", "tbComm26", "COMMESSE", "Tremila", "C", "JO"},
      {3001, "26", "", "tbPrv26", "tbPrvv26", "COMMESSE", "Tremilauno", "M", "PQ"},
      {3002, "26", "", "", "tbLista26", "COMMESSE", "Tremiladue", "", ""},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.codice);
    const TipoDocumento* t = TipoDocumentoDi(k.codice);
    // Ends the test here, since the lines below dereference `t`.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TabellaTesta(*t, k.anno, k.libro), QString(k.testa));
    EXPECT_EQ(TabellaRighe(*t, k.anno, k.libro), QString(k.righe));
    EXPECT_EQ(t->catalogo, QString(k.catalogo));
    EXPECT_EQ(t->chiave, QString(k.chiave));
    EXPECT_EQ(t->lettera, QString(k.lettera));
    EXPECT_EQ(t->allegati, QString(k.allegati));
    // The rows table can also be derived from the header's name alone, by doubling its fifth
    // letter: tbCom26 gives tbComm26 and tbPrv26 gives tbPrvv26. Kind 3002 has rows but no header,
    // so there is nothing to derive from.
    if (!t->testa.isEmpty()) EXPECT_EQ(TabellaRigheDi(TabellaTesta(*t, k.anno, k.libro)), QString(k.righe));
  }
  EXPECT_EQ(TipoDocumentoDi(9), nullptr);
  // Length alone does not decide: tbFas gives nothing, while tbMov, just as long, gives tbMovv in
  // the row of kind 37.
  EXPECT_EQ(TabellaRigheDi("tbFas"), QString());  // too short to be a header
  EXPECT_EQ(TabellaRigheDi("tbFasi"), QString("tbFassi"));
}

class LayoutDocumentiTest : public test::MorvoDbTest {
 protected:
  // The column names come back in capitals to match the lists in the test, and the table name is
  // lowered because PostgreSQL stores unquoted names in lower case. A table that does not exist
  // gives an empty set, not an error.
  QSet<QString> colonne(const char* tabella) {
    const auto cn = connect("MOVIMENT");
    const db::Result r = cn->execute("SELECT upper(column_name) FROM information_schema.columns WHERE table_schema = 'morvo' AND table_name = $1",
                                     {QString(tabella).toLower()});
    QSet<QString> s;
    for (int i = 0; i < r.rows(); ++i) s.insert(r.text(i, 0));
    return s;
  }
};

// Every column the windows and computations read by name is in the layout of the
// header and of the rows.
TEST_F(LayoutDocumentiTest, TheHeaderAndRowsLayoutHoldEveryDocumentColumn) {
  // The pieces of text join into one string before the split, so each piece but the last ends in a
  // space; without it FISCMG and CODICE_CAUS would become one name. A space after the last piece
  // would add an empty name, which no table holds.
  const QStringList testa = QString(
    "NUMERO_DOC NUMERO NUMEROBIS DATA DATACONS DEPOSITO RUNDOC GESTPART CNC BLOC NOMOVMAG FISCMG "
    "CODICE_CAUS DESC_CAUS TIPO_CAUS CLFR_CAUS CNT CF_CAUS NUMCAUS CODICE_CF NOMIN_CF INDIRIZ_CF CAP_CF "
    "LOCALIT_CF PROVINC_CF PARTIVA_CF NOMIN_CF0 SEDEAMM SEDEALTRA PERS_RIF TELEFONO FAX FAX1 ESTERO CEE "
    "CODCAUSINT LINGUART NOTE NOTE1 RIFVSOFF RIFVSDDT RIFERIM ANNOTAZ MRN SB TIPODOC FATTFORN DATAREG "
    "INSVALART PREVENTIVO QTAPROD PREZZ_LIST RICARSCON SCONTO1 SCONTO FATTMAGG FATMLT ULTVEND VALUTA "
    "CAMBIO NUMDEC CODICE_AG CODICE_AG1 GRUPPO_MRC CODICE_MRC ALIQCOD PERC_IVA PERC_IND ALIQIVA FORZALIQ "
    "SOGGCONAI ESENCONAI CODICE_PAG TIPO BANCAINC ABI CAB PCPART ACCONTO ABBUONO CAPARRA DATACAP RITENUTA "
    "RITACC RITIMP CODCAUSRIT ENASARCO INTEGRAT AUTOFATT NOSTAMPASCAD BOLLI INCASSO VARIE SPEDIZ IMBALLO "
    "COLLPES1 NUMCOLLI COLLPES TARA PORTO RESA SPEDIZIONE TRASPMEZZ MEZZOTRASP AUTISTA ASPETMERC DATA3 "
    "ORA3 ORA1 ORA2 TEMPICONS GARANZIA TOTACQ TOTXXX TOTXXX1 TOTLXXX TOTIVA TOTOMAG TOTIND TOTCONAI "
    "TOTIVACONAI MATLAVCOST CALCQTA1 COSTOMEDIO COSTIVARI STMPMGFS FATTRIEP CODICE_CF1 NOMIN_CF1 "
    "INDIRIZ_CF1 CAP_CF1 LOCALIT_CF1 PROVINC_CF1 PARTIVA_CF1 NOMIN_CF2 INDIRIZ_CF2 CAP_CF2 LOCALIT_CF2 "
    "PROVINC_CF2 PARTIVA_CF2 TELEFONO_CF2 SCADTOT1 SCADTOT2 SCADTOT3 SCADTOT4 SCADTOT5 SCADDAT1 SCADDAT2 "
    "SCADDAT3 SCADDAT4 SCADDAT5 VETTORE1 VETTORE2 VETTORE3 TST1 TST2 TST3 NUM1 NUM2 NUM3 SN1 SN2 SN3 SN4 "
    "SN5 SN6")
                                .split(' ');
  const QStringList righe = QString(
    "NUMERO_DOC SQZ NUMERO SQZART RIFOCF CODICE CODICE1 DESCRIZION UNITA_MIS1 UNITA_MIS2 VAR VAR1 CODDS "
    "CODDSSP CODDSVR REVV VX00 CODICE_CAT NOMENCL TIPO QUANTITA2 QUANTITA QUANTITA1 QUANTITA3 QTA_SCAR "
    "QTA_SCARTOT QTA_RESO COLLPES PESONETTO PESOSP TARA PREZZ_ACQU SCON_RICAR SCONTO1 SCONTO2 PREZZ_SCONT "
    "PREZZ_VEND PREZZ_IVATO PREZZ_SCRC PREZZ_ORIG VALUTA LISTT PREZZ_CONAI QUANTITACONAI CONTRIBCONAI "
    "COSTOCNS QTAARTLAV ALIQCOD CODICE_IVA PERC_IND RUN ESCL OMAG NOFATT NOPROV CARPROD DIST SENDD FI "
    "ELAB TIPP VX10 DATACONS NOTE NOTE1 NOTE2 NOTE10 RIFSP ACTN STATOLAV RMA CODICE_CF PCPART FATMLT1 "
    "FATMLT2 FATMLT3 VX1 VX2 VX3 VX4 VX5 VX6 VX7 VX8 VX9")
                                .split(' ');
  for (const auto& [tabella, attese] : {std::pair{"layout_tbMov", testa}, std::pair{"layout_tbMovv", righe}}) {
    const QSet<QString> c = colonne(tabella);
    // An empty set means the table itself is missing, which would otherwise be reported as the
    // lack of every column.
    ASSERT_FALSE(c.isEmpty()) << tabella;
    // Gathered first, so that one run names all the missing columns; columns beyond the lists are
    // accepted.
    QStringList mancano;
    for (const QString& n : attese)
      if (!c.contains(n)) mancano << n;
    EXPECT_TRUE(mancano.isEmpty()) << tabella << " lacks " << mancano.join(", ").toStdString();
  }
}

// Every catalog that keeps documents keeps their attachments: those of the invoices
// per year, as the delivery notes.
TEST_F(LayoutDocumentiTest, EveryDocumentCatalogHasItsAttachmentsTable) {
  // The year comes first because the patterns for BOLLE and FATTURE want a table with two year
  // digits, such as tbdocc24.
  schema::CreateYear(*connect(), "001", "24");
  for (const auto& [catalogo, nome] : {std::pair{"MOVIMENT", "^tbdocc$"}, std::pair{"BOLLE", "^tbdocc[0-9]{2}$"},
                                       std::pair{"FATTURE", "^tbdocc[0-9]{2}$"}, std::pair{"COMMESSE", "^tbdocc$"},
                                       std::pair{"CONTRATTI", "^tbdocc$"}}) {
    // current_schema() in the query follows the connection, so each catalog needs its own.
    const auto cn = connect(catalogo);
    const db::Result r = cn->execute("SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                                     "AND table_name ~ $1 AND column_name IN ('sqz', 'tiposql', 'numero_doc', 'pathh')",
                                     {QString(nome)});
    // One table with the four columns counts 4 and two yearly tables count 8, hence at least 4
    // rather than exactly 4.
    EXPECT_GE(r.value(0, 0).toInt(), 4) << catalogo;
  }
}

// Every kind's header and rows tables exist once its year is made: a kind the
// fulfilments offer has somewhere to write.
TEST_F(LayoutDocumentiTest, EveryKindHasItsTables) {
  schema::CreateYear(*connect(), "001", "24");
  const auto cn = connect("MOVIMENT");
  // The list comes from TipiDocumento() itself, so a kind added there is checked without touching
  // this test.
  for (const TipoDocumento& t : TipiDocumento()) {
    for (const QString& nome : {TabellaTesta(t, "24"), TabellaRighe(t, "24")}) {
      // A kind may lack one of the two tables, as 3002 lacks its header.
      if (nome.isEmpty()) continue;
      // to_regclass answers NULL for a missing table where a cast to regclass would raise an
      // error, so the loop goes on and reports each one. The name carries its catalog as the
      // schema, so one connection serves all the kinds.
      EXPECT_TRUE(cn->execute("SELECT to_regclass($1) IS NOT NULL", {t.catalogo.toLower() + "." + nome.toLower()}).value(0, 0).toBool())
          << t.codice << " " << nome.toStdString();
    }
  }
}

}  // namespace
