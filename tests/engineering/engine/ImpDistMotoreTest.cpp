// The import of bills of materials with no window: the cutting of a file's lines by
// a layout, the levels of CAD codes, the structure walk and its production
// quantities, and the all-or-nothing writing of the staged bills with their articles
// and work sheets, with two workstations where it matters.
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <latch>
#include <optional>
#include <thread>

#include "articles/engine/MdArticoli.h"
#include "articles/engine/MdNewArt.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "engineering/engine/MdCommCarP.h"
#include "engineering/engine/MdExpDist.h"
#include "engineering/engine/MdImpDist.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "stock/engine/MdImportArt.h"
#include "tests/support/FileGrande.h"
#include "tests/support/MotoreTest.h"
#include "tests/support/TenutaRighe.h"

namespace morvo::test {
namespace {

using namespace impdist;

Layout separato(const QStringList& campi, QChar sep = QLatin1Char(';')) {
  Layout l;
  l.separato = true;
  l.separatore = sep;
  for (const QString& c : campi) l.campi.append(CampoLayout{c, QStringLiteral("C"), 1, 10, QVariant()});
  return l;
}
const QStringList kCampi{"LIVELLO", "CODICE", "DESCRIZION", "QUANT_RIOR"};

Record rec(int livello, const QString& codice, double q = 1) {
  Record r;
  r.slot[0] = QString::number(livello);
  r.slot[1] = codice;
  r.slot[2] = "DESCR " + codice;
  r.slot[3] = QString::number(q);
  return r;
}
QVector<Record> livelli(const QVector<int>& lv) {
  QVector<Record> v;
  int i = 0;
  for (int l : lv) {
    Record r = rec(l, QStringLiteral("C%1").arg(i));
    r.linea = ++i;
    v.append(r);
  }
  return v;
}

TEST(ImpDistPuro, LineeDelFileTagliateDalLayout) {
  Opzioni o;
  struct Caso {
    const char* nome;
    Layout l;
    QStringList righe;
    QStringList attesi;  // per record: slots 0..3 joined by "|"
  };
  Layout testata = separato(kCampi);
  testata.intestt = true;
  Layout taglio = separato(kCampi);
  taglio.cancarmag = true;
  Layout fisso;
  fisso.campi = {{"LIVELLO", "C", 1, 1, {}}, {"CODICE", "C", 2, 10, {}}, {"DESCRIZION", "C", 12, 6, {}}, {"QUANT_RIOR", "C", 18, 3, {}}};
  Layout spazi = separato(kCampi);
  spazi.sostapic = true;
  const Caso casi[] = {
      {"header flag drops a data line", testata, {"0;A;TOP;1", "1;B;COMP;2"}, {"1|B|COMP|2"}},
      {"apostrophe typographic", separato(kCampi), {"0;A;DELL'ASSE;1"}, {QString::fromUtf8("0|A|DELL\u2019ASSE|1")}},
      {"apostrophe as space", spazi, {"0;A;DELL'ASSE;1"}, {"0|A|DELL ASSE|1"}},
      {"short record: empty quantity is 1", separato(kCampi), {"0;A;TOP"}, {"0|A|TOP|1"}},
      {"12 characters cut to 10", taglio, {"0;ABCDEFGHIJKL;TOP;1"}, {"0|ABCDEFGHIJ|TOP|1"}},
      {"fixed columns, upper case", fisso, {"0abc       uno   5  "}, {"0|ABC|UNO|5"}},
  };
  for (const Caso& c : casi) {
    QVector<Record> recs;
    Rifiuto f;
    ASSERT_TRUE(RecordDaFile(c.righe, c.l, o, recs, f)) << c.nome;
    ASSERT_EQ(recs.size(), c.attesi.size()) << c.nome;
    for (int i = 0; i < recs.size(); ++i)
      EXPECT_EQ(QStringList({recs[i].slot[0], recs[i].slot[1], recs[i].slot[2], recs[i].slot[3]}).join('|'), c.attesi[i]) << c.nome;
  }
}

TEST(ImpDistPuro, CinqueCampiInPiuRiempionoSoloQuattroPosti) {
  Layout l = separato(kCampi + QStringList{"E1", "E2", "E3", "E4", "E5", "COST"});
  l.campi[9].tipo = "X";
  Record r;
  EstraeCampi("0;A;B;1;v1;v2;v3;v4;v5;k", r, l, Opzioni{});
  EXPECT_EQ(r.slot[6], "E1+v1");
  EXPECT_EQ(r.slot[9], "E4+v4");
  EXPECT_EQ(r.slot[5], "");  // no CAD option: nothing of the fifth reaches a named slot
}

TEST(ImpDistPuro, LivelliDaiCodiciCad) {
  // Text import: codes 0 1 1.1 1.2 2 give 0 1 2 2 1, a record without a code is skipped.
  Opzioni o;
  o.codcad = true;
  Layout l = separato({"CODDS", "CODICE", "DESCRIZION", "QUANT_RIOR"});
  QVector<Record> recs;
  Rifiuto f;
  ASSERT_TRUE(RecordDaFile({"0;A;A;1", "1;B;B;1", "1.1;C;C;1", ";X;X;1", "1.2;D;D;1", "2;E;E;1"}, l, o, recs, f));
  QStringList lv;
  for (const Record& r : recs) lv << r.slot[0];
  EXPECT_EQ(lv.join(' '), "0 1 2 2 1");
  QString liv = "7";
  EXPECT_FALSE(Elab_LivCAD_Liv1(liv, "  "));
  EXPECT_EQ(liv, "7");

  // Staging rows: 0 1 1.1 1.1.1 2 0 1 give 0 1 2 3 1 0 1; 0 then 1.1 is refused at
  // row 2, shown as its position plus one.
  QVector<RigaTemp> t;
  for (const char* c : {"0", "1", "1.1", "1.1.1", "2", "0", "1"}) {
    RigaTemp x;
    x.codds = QString::fromLatin1(c);
    t.append(x);
  }
  int pos = 0;
  ASSERT_EQ(Elab_LivCAD_Liv2(t, pos), 0);
  QStringList l2;
  for (const RigaTemp& r : t) l2 << r.liveldist.toString();
  EXPECT_EQ(l2.join(' '), "0 1 2 3 1 0 1");
  QVector<RigaTemp> bad(2);
  bad[0].codds = QString("0");
  bad[1].codds = QString("1.1");
  EXPECT_EQ(Elab_LivCAD_Liv2(bad, pos), 751);
  EXPECT_EQ(pos, 3);
}

// Quantities in every form a file writes them: plain digits are read by a shorter
// road than the others, which must give the same numbers and refuse the same texts.
TEST(ImpDistPuro, QuantitaInOgniForma) {
  struct Caso {
    const char* testo;
    std::optional<double> attesa;  // none: the file refused at line 2, QUANT_RIOR
  } casi[] = {
      {"1.5", 1.5},       {"-2", -2},          {"007", 7},          {" 0.1 ", 0.1},      {"2,5", 2.5},
      {"1e2", 100},       {"", 1},             {"123456789012345678901.25", {}},  // beyond what the column holds
      {"0.30000000000000004", 0.30000000000000004},               {"abc", {}},         {"1.2.3", {}},
      {"-", {}},          {"1.5x", {}},        {"1-2", {}},         {"--1", {}},         {"inf", {}},
      {"1.000,5", 1000.5},  // as a box reads it
  };
  for (const Caso& c : casi) {
    const QString testo = QStringLiteral("0;T;T;1\n1;A;A;%1").arg(QLatin1String(c.testo));
    ImpostazioniGiro s;
    Piano p;
    Rifiuto f;
    const bool ok = PianoDaFile(RigheDiTesto(testo), separato(kCampi), s, p, f);
    EXPECT_EQ(ok, c.attesa.has_value()) << c.testo;
    if (c.attesa && ok) {
      ASSERT_EQ(p.righe.size(), 1) << c.testo;
      EXPECT_EQ(p.righe[0].quantita, *c.attesa) << c.testo;
    } else if (!c.attesa) {
      EXPECT_EQ(f.linea, 2) << c.testo;
      EXPECT_EQ(f.campo, "QUANT_RIOR") << c.testo;
    }
  }
}

TEST(ImpDistPuro, RigheErrateRifiutanoIlFile) {
  Opzioni o;
  o.livello = 2;
  Layout l = separato(kCampi + QStringList{"LARGHEZZA"});
  struct Caso {
    QStringList righe;
    int linea;
    QString campo;
    int motivo;
  } casi[] = {
      {{"0;A;A;1", "1;B;B;x"}, 2, "QUANT_RIOR", 9350},
      {{"0;A;A;1", "1;;B;1"}, 2, "CODICE", 9351},
      {{"0;A;A;1", "1;ABCDEFGHIJKLMNOP;B;1"}, 2, "CODICE", 9352},
      {{"0;A;A;1", "x;B;B;1"}, 2, "LIVELLO", 9353},
      {{"0;A;A;1", "11;B;B;1"}, 2, "LIVELLO", 9353},
      {{"0;A;A;1", "1;B;B;1;dieci"}, 2, "LARGHEZZA", 9350},
  };
  for (const Caso& c : casi) {
    QVector<Record> recs;
    Rifiuto f;
    EXPECT_FALSE(RecordDaFile(c.righe, l, o, recs, f)) << c.righe.join("/").toStdString();
    EXPECT_EQ(f.messaggio, 9965);
    EXPECT_EQ(f.linea, c.linea);
    EXPECT_EQ(f.campo, c.campo);
    EXPECT_EQ(f.motivo, c.motivo);
    EXPECT_TRUE(recs.isEmpty());
  }
  // A layout without its mandatory fields (the revision one too with its option) is refused with 608 and their names.
  QString elenco;
  EXPECT_EQ(CampiObbligatori(separato(kCampi), Opzioni{}, elenco), 0);
  EXPECT_EQ(CampiObbligatori(separato({"LIVELLO", "CODICE", "DESCRIZION"}), Opzioni{}, elenco), 608);
  EXPECT_EQ(elenco, "[LIVELLO, CODICE, DESCRIZION, QUANT_RIOR, REVV]");
  Opzioni rev;
  rev.revis = true;
  EXPECT_EQ(CampiObbligatori(separato(kCampi), rev, elenco), 608);
  EXPECT_EQ(CampiObbligatori(separato(kCampi + QStringList{"REVV"}), rev, elenco), 0);
  Opzioni cad;
  cad.codcad = true;
  EXPECT_EQ(CampiObbligatori(separato(kCampi), cad, elenco), 608);
  EXPECT_EQ(elenco, "[CODDS, CODICE, DESCRIZION, QUANT_RIOR, REVV]");

  // Deeper than the maximum level: skipped, no message.
  QVector<Record> recs;
  Rifiuto f;
  ASSERT_TRUE(RecordDaFile({"0;A;A;1", "1;B;B;1", "2;C;C;1", "3;D;D;1"}, l, o, recs, f));
  EXPECT_EQ(recs.size(), 3);
}

TEST(ImpDistPuro, CamminoDellaStruttura) {
  ImpostazioniGiro s;
  s.dataLav = "150326";
  Piano p;
  Rifiuto f;
  // 0 1 1 2 2 1: the top holds three lines, the second level-1 record a head of two.
  ASSERT_TRUE(Cammina(livelli({0, 1, 1, 2, 2, 1}), s, {}, p, f));
  ASSERT_EQ(p.teste.size(), 2);
  EXPECT_EQ(p.teste[1].codice, "C2");
  EXPECT_EQ(p.teste[1].liveldist, 1);
  int top = 0, sub = 0;
  for (const RigaStaged& r : p.righe) (r.testa == 0 ? top : sub)++;
  EXPECT_EQ(top, 3);
  EXPECT_EQ(sub, 2);
  EXPECT_TRUE(p.righe[1].dist);
  EXPECT_TRUE(p.assiemi.contains("C2"));
  EXPECT_EQ(p.componenti, 5);

  // 0 1 2 3 1: back up to the top for the last record.
  ASSERT_TRUE(Cammina(livelli({0, 1, 2, 3, 1}), s, {}, p, f));
  EXPECT_EQ(p.righe.last().testa, 0);

  // Refusals, each naming the record's line: a jump, a jump on the last line, a
  // second top in a text file, a component before any top.
  struct Rif {
    QVector<int> lv;
    int linea;
  } rif[] = {{{0, 2}, 2}, {{0, 1, 3}, 3}, {{0, 1, 1, 2, 4}, 5}, {{0, 1, 0, 1}, 3}, {{1}, 1}};
  for (const Rif& r : rif) {
    EXPECT_FALSE(Cammina(livelli(r.lv), s, {}, p, f));
    EXPECT_EQ(f.messaggio, 1208);
    EXPECT_EQ(f.linea, r.linea);
    EXPECT_TRUE(p.teste.isEmpty());
  }
  // The staging import starts a top again at level 0, unless the levels are merged.
  s.fonte = Fonte::Tabelle;
  ASSERT_TRUE(Cammina(livelli({0, 1, 0, 1}), s, {}, p, f));
  EXPECT_EQ(p.teste.size(), 2);
  s.o.genuliv1 = true;
  EXPECT_FALSE(Cammina(livelli({0, 1, 0, 1}), s, {}, p, f));
  EXPECT_EQ(f.linea, 3);
}

TEST(ImpDistPuro, QuantitaDiProduzione) {
  ImpostazioniGiro s;
  Piano p;
  Rifiuto f;
  // Top 5, sub-assembly line 2 (10), its sub-assembly line 3 (30); a top of 0 counts as 1.
  QVector<Record> r{rec(0, "T", 5), rec(1, "S", 2), rec(2, "U", 3), rec(3, "X", 4), rec(1, "Y", 1)};
  ASSERT_TRUE(Cammina(r, s, {}, p, f));
  ASSERT_EQ(p.teste.size(), 3);
  EXPECT_EQ(p.teste[0].qtaprod, 5);
  EXPECT_EQ(p.teste[1].qtaprod, 10);
  EXPECT_EQ(p.teste[2].qtaprod, 30);
  r[0].slot[3] = "0";
  ASSERT_TRUE(Cammina(r, s, {}, p, f));
  EXPECT_EQ(p.teste[0].qtaprod, 1);
  EXPECT_EQ(p.teste[1].qtaprod, 2);
  // A sub-assembly named under two parents: what both need.
  QVector<Record> d{rec(0, "T", 2), rec(1, "S", 3), rec(2, "P", 1), rec(1, "V", 1), rec(2, "S", 5), rec(3, "Q", 1)};
  ASSERT_TRUE(Cammina(d, s, {}, p, f));
  // V needs 2; S: 2 * 3 (under T) + 2 * 5 (under V) = 16.
  for (const TestaStaged& t : p.teste)
    if (t.codice == "S") {
      EXPECT_EQ(t.qtaprod, 16);
    }
  // A component twice under one head: one line, two with ARTUGUAL.
  QVector<Record> g{rec(0, "T"), rec(1, "A"), rec(1, "A")};
  ASSERT_TRUE(Cammina(g, s, {}, p, f));
  EXPECT_EQ(p.righe.size(), 1);
  s.o.artugual = true;
  ASSERT_TRUE(Cammina(g, s, {}, p, f));
  EXPECT_EQ(p.righe.size(), 2);
}

TEST(ImpDistPuro, ValoriNeiLoroCampi) {
  ImpostazioniGiro s;
  s.fonte = Fonte::Tabelle;
  s.o.codcad = true;
  s.o.modart = true;
  QVector<Record> r{rec(0, "T"), rec(1, "S"), rec(2, "U"), rec(1, "S")};
  r[0].slot[5] = "0";
  r[1].slot[5] = "1";
  r[2].slot[5] = "1.1";
  r[1].codiceMat = "ACC";
  r[1].trattSup = "ZINC";
  r[1].trattTer = "TEMPRA";
  r[3].slot[2] = "NUOVA";
  Piano p;
  Rifiuto f;
  ASSERT_TRUE(Cammina(r, s, {}, p, f));
  ASSERT_EQ(p.teste.size(), 2);
  // The sub-assembly head carries its own CAD code and material, not its first component's.
  EXPECT_EQ(p.teste[1].codds, "1");
  EXPECT_EQ(p.teste[1].codiceMat, "ACC");
  EXPECT_EQ(p.righe[0].codds, "1");
  EXPECT_EQ(p.righe[0].codiceMat, "ACC");
  EXPECT_EQ(p.righe[0].trattSup, "ZINC");
  EXPECT_EQ(p.righe[0].trattTer, "TEMPRA");
  // Climbing back to the top keeps the top's description.
  EXPECT_EQ(p.teste[0].descrizion, "DESCR T");
}

// What a walk gives, as one text, to compare two walks field by field.
QString Impronta(bool ok, const Piano& p, const Rifiuto& f) {
  QStringList t{QString::number(ok), QString::number(f.messaggio), QString::number(f.linea), f.campo, f.codice,
                QString::number(f.motivo), f.dettaglio, QString::number(p.componenti)};
  const auto opz = [](const std::optional<double>& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
  for (const TestaStaged& h : p.teste)
    t << QStringList{h.codice, h.descrizion, h.codds, h.codiceMat, QString::number(h.liveldist), QString::number(h.qtaprod),
                     QString::number(h.top), QString::number(h.record)}
             .join('/');
  for (const RigaStaged& l : p.righe)
    t << QStringList{QString::number(l.testa), l.codice, l.descrizion, l.revv, l.codds, l.data1, l.data2, QString::number(l.quantita),
                     QString::number(l.dist), opz(l.aa), opz(l.bb), opz(l.cc), opz(l.pesolordo), opz(l.tara)}
             .join('/');
  for (const ArticoloImport& a : p.articoli)
    t << QStringList{a.codice, a.descrizione, QString::number(a.dist), a.codds.toString(), a.revv.toString()}.join('/');
  QStringList assiemi(p.assiemi.begin(), p.assiemi.end());
  assiemi.sort();
  t << assiemi.join(',');
  for (const Nota& n : p.note) t << n.prima + QString::number(n.messaggio) + n.dopo;
  return t.join('\n');
}

TEST(ImpDistPuro, UnaPassataComeRecordPoiCammino) {
  // The one-pass reading of a file gives what its records kept and then walked give,
  // refusals included: a bad line after a missing parent level is the one named.
  struct Caso {
    const char* nome;
    QStringList righe;
    Opzioni o;
    Layout l;
  };
  Opzioni base, uguali, modart, monitor, cad, corto;
  uguali.artugual = true;
  modart.modart = true;
  monitor.monitor = true;
  cad.codcad = true;
  corto.livello = 2;
  Layout testata = separato(kCampi);
  testata.intestt = true;
  Layout extra = separato(kCampi + QStringList{"LARGHEZZA", "DATA_ACQUI", "TARA"});
  const QStringList albero{"0;T;TOP;4", "1;A;ASSIEME A;2", "2;P;PEZZO P;3", "2;Q;PEZZO Q;1", "", "1;B;ASSIEME B;5", "2;A;ASSIEME A BIS;1",
                           "3;P;PEZZO P;2", "1;Q;PEZZO Q;1", "1;Q;PEZZO Q;7", "2;R;PEZZO R;1"};
  const Caso casi[] = {
      {"a tree with a sub-assembly twice and a line twice", albero, base, separato(kCampi)},
      {"the same with equal articles kept apart", albero, uguali, separato(kCampi)},
      {"the same with the descriptions of the file", albero, modart, separato(kCampi)},
      {"the same with the notes", albero, monitor, separato(kCampi)},
      {"deeper than the maximum level", albero, corto, separato(kCampi)},
      {"a header line", QStringList{"LIV;COD;DES;Q"} + albero, base, testata},
      {"CAD codes, one missing", {"0;T;T;1", "1;A;A;1", "1.1;B;B'S;1", ";X;X;1", "1.2;C;C;2", "2;D;D;1"}, cad,
       separato({"CODDS", "CODICE", "DESCRIZION", "QUANT_RIOR"})},
      {"measures and dates among the extras", {"0;T;T;1", "1;A;A;2;12;010125;0,5", "1;B;B;1;;;"}, base, extra},
      {"a missing parent level", {"0;T;T;1", "1;A;A;1", "3;B;B;1", "1;C;C;1"}, base, separato(kCampi)},
      {"a second top", {"0;T;T;1", "1;A;A;1", "0;U;U;1", "1;C;C;1"}, base, separato(kCampi)},
      {"a bad quantity after a missing parent level", {"0;T;T;1", "2;A;A;1", "1;B;B;1", "1;C;C;x"}, base, separato(kCampi)},
      {"a bad quantity before one", {"0;T;T;1", "1;A;A;x", "3;B;B;1"}, base, separato(kCampi)},
      {"an empty code on the last line", {"0;T;T;1", "1;A;A;1", "1;;B;1"}, base, separato(kCampi)},
      {"nothing but blanks", {"", "  "}, base, separato(kCampi)},
  };
  for (const Caso& c : casi) {
    ImpostazioniGiro s;
    s.dataLav = "150326";
    s.o = c.o;
    QVector<Record> recs;
    Piano attesi;
    Rifiuto fa;
    bool ok = RecordDaFile(c.righe, c.l, c.o, recs, fa);
    if (ok) ok = Cammina(recs, s, {}, attesi, fa);
    const QString testo = c.righe.join('\n');
    Piano p;
    Rifiuto f;
    const bool ok1 = PianoDaFile(RigheDiTesto(testo), c.l, s, p, f);
    EXPECT_EQ(Impronta(ok1, p, f), Impronta(ok, attesi, fa)) << c.nome;
  }
  Piano p;
  Rifiuto f;
  EXPECT_FALSE(PianoDaFile(RigheDiTesto("0;T;T;1\n2;A;A;1\n1;B;B;1\n1;C;C;x"), separato(kCampi), ImpostazioniGiro{}, p, f));
  EXPECT_EQ(f.messaggio, 9965);
  EXPECT_EQ(f.linea, 4);
  EXPECT_TRUE(p.teste.isEmpty());
}

TEST(ImpDistPuro, FileLungoInPiuParti) {
  // A file long enough to be cut in several parts: the same plan as its records kept
  // and walked, the same refusal wherever the fault falls (a part's first or last
  // line, a line repeated across parts, a bad line parts after a missing level).
  QStringList base{"0;T;T;2"};
  for (int a = 0; a < 40; ++a) {
    base << QString("1;A%1;ASSIEME %1;2").arg(a);
    for (int f = 0; f < 400; ++f) base << QString("2;P%1;PEZZO %1;%2").arg((a * 400 + f) % 5000).arg(f % 3 ? "1.5" : "2,25");
  }
  struct Caso {
    const char* nome;
    int riga;            // -1: none changed
    const char* testo;
    int vuote = 0;       // blank lines after the top, to move the rest
  } casi[] = {
      {"whole", -1, ""},
      {"an assembly on a part's last line, its components in the next part", -1, "", 84},
      {"a bad quantity on a part's first line", 4096, "2;X;X;x"},
      {"a bad quantity on a part's last line", 8191, "2;X;X;x"},
      {"a missing level, then a bad line three parts on", 3000, "3;X;X;1"},
      {"a missing level on the last line", 40 * 401, "3;X;X;1"},
      {"a second top in a later part", 9000, "0;U;U;1"},
  };
  for (const Caso& c : casi) {
    QStringList righe = base;
    if (c.riga >= 0) righe[c.riga] = c.testo;
    for (int v = 0; v < c.vuote; ++v) righe.insert(1, "");
    if (c.vuote) EXPECT_TRUE(righe[4095].startsWith("1;A10;")) << c.nome;
    if (QString(c.nome).contains("three parts on")) righe[3000 + 3 * 4096] = "2;Y;Y;z";
    ASSERT_EQ(righe.size(), 40 * 401 + 1 + c.vuote);
    ImpostazioniGiro s;
    s.dataLav = "150326";
    QVector<Record> recs;
    Piano attesi;
    Rifiuto fa;
    bool ok = RecordDaFile(righe, separato(kCampi), s.o, recs, fa);
    if (ok) ok = Cammina(recs, s, {}, attesi, fa);
    const QString testo = righe.join('\n');
    Piano p;
    Rifiuto f;
    const bool ok1 = PianoDaFile(RigheDiTesto(testo), separato(kCampi), s, p, f);
    EXPECT_EQ(Impronta(ok1, p, f), Impronta(ok, attesi, fa)) << c.nome;
    if (c.riga < 0) {
      EXPECT_TRUE(ok1);
      EXPECT_EQ(p.righe.size(), 40 * 400 + 40);
    }
  }
}

TEST(ImpDistPuro, RigheDelTestoComeDelFile) {
  // The lines as views cut as the file's lines are: CR LF, CR and LF, the last line end.
  const QByteArray casi[] = {"", "a", "a\n", "a\n\n", "a\r\nb\rc\nd", "\r\r\n", "\xEF\xBB\xBFprimo\r\nsecondo\r\n", "x\n\r\ny\r"};
  const QString path = QDir::tempPath() + QStringLiteral("/morvo-righe-%1.txt").arg(QCoreApplication::applicationPid());
  for (const QByteArray& c : casi) {
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c);
    }
    QStringList viste;
    const QString testo = TestoFileImport(path);
    for (const QStringView v : RigheDiTesto(testo)) viste << v.toString();
    EXPECT_EQ(viste, RigheFileImport(path)) << c.toStdString();
  }
  QFile::remove(path);
}

// ---- With the database --------------------------------------------------------------------

class ImpDistMotoreTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    // the questions and refusals the engines word in the context's language
    apriDizionario();
    art = connect("ARTICOLI");
    ximp = connect("XIMPOSTAZ");
    doc = connect("DOCTRANSF");
    ditta.FmtData = "ddmmyy";
    ditta.DataLav = "150326";
    ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
    ditta.PathAltro = "C:\\MORVOW\\ALTRO\\";
    layout = ximp->execute("INSERT INTO tbImEx (NOME, TIPOTABELLA, SEPCAMP, SEPCAMPD) VALUES ('CAD', 'L', 1, ';') RETURNING NUMERO")
                 .value(0, 0)
                 .toLongLong();
    for (const char* c : {"LIVELLO", "CODICE", "DESCRIZION", "QUANT_RIOR"})
      ximp->execute("INSERT INTO tbImExx (NUMERO, CAMPO) VALUES ($1, $2)", {layout, QString::fromLatin1(c)});
  }
  void TearDown() override {
    art.reset();
    ximp.reset();
    doc.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  int n(const QString& sql, const QVariantList& p = {}) { return art->execute(sql, p).value(0, 0).toInt(); }
  QVariant v(const QString& sql, const QVariantList& p = {}) { return art->execute(sql, p).value(0, 0); }
  QString file(const QByteArray& bytes) {
    const QString path = root() + "/distinta.txt";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  RichiestaImport richiesta(const QString& path) {
    RichiestaImport r;
    r.s.dataLav = ditta.DataLav;
    r.layout = layout;
    r.file = path;
    return r;
  }
  int staged() { return n("SELECT count(*) FROM doctransf.tbDist") + n("SELECT count(*) FROM doctransf.tbDistt"); }

  std::unique_ptr<db::Connection> art, ximp, doc;
  ContestoDitta ditta;
  qlonglong layout = 0;
};

// The other workstation of the lock tests, by its own name.
db::ConnectionInfo comeAltro(db::ConnectionInfo info) {
  info.applicationName = db::ApplicationName("ALTRO", "PC-B");
  return info;
}

TEST_F(ImpDistMotoreTest, FileDiTreLivelliInUtf8) {
  art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1, LARGHEZZA) VALUES ('VITE', 'VITE M6', 'NR', 6)");
  const QByteArray text = QByteArray("\xEF\xBB\xBF") +
                          QString::fromUtf8("0;TELAIO;TELAIO SALDATO;5\r\n1;PIASTRA;PIASTRA DELL'ALBERO;2\r\n2;VITE;VITE;4\r\n"
                                            "2;DADO;DADO ZINCATO;4\r\n1;CARTER;CÀRTER;1\r\n")
                              .toUtf8();
  EsitoImport e;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, richiesta(file(text)), e), 0) << e.errore.errore.description().toStdString();
  EXPECT_EQ(e.teste, 2);
  EXPECT_EQ(e.righe, 4);
  EXPECT_EQ(e.componenti, 4);
  // The articles missing were created (the existing one kept), PIASTRA as an assembly.
  EXPECT_EQ(n("SELECT count(*) FROM tbArticoli"), 5);
  EXPECT_EQ(n("SELECT DIST FROM tbArticoli WHERE CODICE = 'PIASTRA'"), 1);
  EXPECT_EQ(n("SELECT DIST FROM tbArticoli WHERE CODICE = 'TELAIO'"), 1);
  EXPECT_EQ(v("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'CARTER'").toString(), QString::fromUtf8("CÀRTER"));
  EXPECT_EQ(v("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'PIASTRA'").toString(), QString::fromUtf8("PIASTRA DELL\u2019ALBERO"));
  // Heads with their article numbers and production quantities; lines under them.
  EXPECT_EQ(v("SELECT QTAPROD FROM doctransf.tbDist WHERE CODICE = 'TELAIO'").toDouble(), 5);
  EXPECT_EQ(v("SELECT QTAPROD FROM doctransf.tbDist WHERE CODICE = 'PIASTRA'").toDouble(), 10);
  EXPECT_EQ(n("SELECT LIVELDIST FROM doctransf.tbDist WHERE CODICE = 'PIASTRA'"), 1);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist d JOIN tbArticoli a ON a.NUMERO = d.NUMERO AND a.CODICE = d.CODICE"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistt l JOIN doctransf.tbDist d ON d.NUMERO = l.NUMERO WHERE d.CODICE = 'PIASTRA'"), 2);
  EXPECT_EQ(n("SELECT DIST FROM doctransf.tbDistt WHERE CODICE = 'PIASTRA'"), 1);
  EXPECT_EQ(v("SELECT AA FROM doctransf.tbDistt WHERE CODICE = 'VITE'").toDouble(), 6);
  EXPECT_EQ(v("SELECT UNITA_MIS1 FROM doctransf.tbDistt WHERE CODICE = 'VITE'").toString(), "NR");
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistt l JOIN tbArticoli a ON a.NUMERO = l.NUMERO1 AND a.CODICE = l.CODICE"), 4);

  // Again: the staged bills are there, so the run asks first and writes nothing.
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, richiesta(file(text)), e), -1);
  EXPECT_EQ(e.domanda, 83);
  EXPECT_EQ(staged(), 6);
}

TEST_F(ImpDistMotoreTest, UnaRigaErrataNonScriveNulla) {
  // Earlier staged bills, and a 1,000-line file with a bad quantity at line 900.
  QByteArray good("0;PRIMA;PRIMA;1\n1;P1;P1;1\n");
  ASSERT_EQ([&] {
    EsitoImport e;
    return Esegue1(*art, *ximp, ditta, richiesta(file(good)), e);
  }(), 0);
  const int articoli = n("SELECT count(*) FROM tbArticoli");
  QByteArray big("0;TOP;TOP;1\n");
  for (int i = 2; i <= 1000; ++i) big += QStringLiteral("1;C%1;COMP %1;%2\n").arg(i).arg(i == 900 ? "2x" : "3").toLatin1();
  RichiestaImport r = richiesta(file(big));
  r.svuota = true;
  EsitoImport e;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), -1);
  EXPECT_EQ(e.rifiuto, 9965);
  EXPECT_EQ(e.causa.linea, 900);
  EXPECT_EQ(e.causa.campo, "QUANT_RIOR");
  EXPECT_EQ(e.causa.dettaglio, "QUANT_RIOR");
  EXPECT_EQ(n("SELECT count(*) FROM tbArticoli"), articoli);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist WHERE CODICE = 'PRIMA'"), 1);
  EXPECT_EQ(staged(), 2);

  // A level jump on the last line, and a Windows-1252 file whose "é" arrives whole.
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, richiesta(file("0;T;T;1\n1;A;A;1\n3;B;B;1\n")), e), -1);
  EXPECT_EQ(e.rifiuto, 1208);
  EXPECT_EQ(e.causa.linea, 3);
  EXPECT_EQ(staged(), 2);
  r = richiesta(file("0;T;T;1\n1;A;CAFF\xC9;1\n"));
  r.svuota = true;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), 0);
  EXPECT_EQ(v("SELECT DESCRIZION FROM doctransf.tbDistt WHERE CODICE = 'A'").toString(), QString::fromUtf8("CAFFÉ"));
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist WHERE CODICE = 'PRIMA'"), 0);
}

// Bad and awkward files: a refusal names its line and field and writes nothing; the
// encodings read right; the numbers read as a box reads them.
TEST_F(ImpDistMotoreTest, FileErratiRifiutatiConRigaECampo) {
  const QString accenti = QString::fromUtf8("PERCHÉ €URO");
  const struct {
    const char* nome;
    QByteArray file;
    int linea;  // 0: written
    int motivo;
    const char* campo;
    const char* codice;
    QString descrizione;
    const char* quantita;  // as the server writes it
  } casi[] = {
      {"NUL in a code", QByteArray("0;T;T;1\n1;PF-ST\0X;A;1\n", 22), 2, kCampoControllo, "CODICE", "", {}, ""},
      {"escape in a description", "0;T;T;1\n1;A;DESC\x1B;1\n", 2, kCampoControllo, "DESCRIZION", "", {}, ""},
      {"UTF-8 without its mark", "0;T;T;1\n1;A1;PERCH\xC3\x89 \xE2\x82\xAC" "URO;1\n", 0, 0, "", "A1", accenti, "1"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "0;T;T;1\n1;A2;PERCH\xC3\x89 \xE2\x82\xAC" "URO;1\n", 0, 0, "", "A2", accenti, "1"},
      {"Windows-1252", "0;T;T;1\n1;A3;PERCH\xC9 \x80URO;1\n", 0, 0, "", "A3", accenti, "1"},
      {"a 10,000-character code", "0;T;T;1\n1;" + QByteArray(10000, 'X') + ";A;1\n", 2, 9352, "CODICE", "", {}, ""},
      {"a truncated last line", "0;T;T;1\n1;A;A;1\n2;MP-LA", 3, kUltimaTroncata, "", "", {}, ""},
      {"1e308", "0;T;T;1\n1;A;A;1e308\n", 2, kCampoTroppoGrande, "QUANT_RIOR", "", {}, ""},
      {"-0", "0;T;T;1\n1;A4;A4;-0\n", 0, 0, "", "A4", "A4", "0"},
      {"1.234.567,89", "0;T;T;1\n1;A5;A5;1.234.567,89\n", 0, 0, "", "A5", "A5", "1234567.89"},
      {"NaN", "0;T;T;1\n1;A;A;NaN\n", 2, kCampoNonNumero, "QUANT_RIOR", "", {}, ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const int articoli = n("SELECT count(*) FROM tbArticoli"), prima = staged();
    RichiestaImport r = richiesta(file(c.file));
    r.svuota = true;
    EsitoImport e;
    if (c.linea == 0) {
      ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), 0) << TestoRifiuto(ContestoDaGlobali(), e).toStdString();
      EXPECT_EQ(v("SELECT DESCRIZION FROM doctransf.tbDistt WHERE CODICE = $1", {QString(c.codice)}).toString(), c.descrizione);
      EXPECT_EQ(v("SELECT CAST(QUANTITA AS text) FROM doctransf.tbDistt WHERE CODICE = $1", {QString(c.codice)}).toString(),
                QString(c.quantita));
      continue;
    }
    ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), -1);
    EXPECT_EQ(e.rifiuto, 9965);
    EXPECT_EQ(e.causa.linea, c.linea);
    EXPECT_EQ(e.causa.motivo, c.motivo);
    EXPECT_EQ(e.causa.campo, QString(c.campo));
    EXPECT_EQ(n("SELECT count(*) FROM tbArticoli"), articoli);
    EXPECT_EQ(staged(), prima);
  }
}

// A bill file of about 200 MB: `testa`, 200 blocks of 1 MB of one component line,
// then `ultima`; its number of lines, 0 when it could not be written.
qint64 FileDiDueCentoMB(const QString& path, const QByteArray& testa, const QByteArray& ultima) {
  const QByteArray riga = "1;COMPONENTE-01;DESCRIZIONE DEL COMPONENTE DELLA DISTINTA;2.5\n";
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(testa) != testa.size()) return 0;
  QByteArray blocco;
  int nelBlocco = 0;
  for (; blocco.size() < (1 << 20); ++nelBlocco) blocco += riga;
  for (int k = 0; k < 200; ++k)
    if (f.write(blocco) != blocco.size()) return 0;
  if (f.write(ultima) != ultima.size()) return 0;
  return 1 + 200ll * nelBlocco + 1;
}

// A file of 200 MB with a bad last line: refused at that line, nothing written, in
// memory that does not grow with the file; the progress's stop ends the check.
TEST_F(ImpDistMotoreTest, FileGrandeConUltimaRigaErrataInMemoriaLimitata) {
  if (test::MisuraInUnFiglio()) return;
  QTemporaryDir dir;
  const QString path = dir.filePath("grande.txt");
  // The top assembly, then its components, then a last line with a bad quantity.
  const qint64 righe = FileDiDueCentoMB(path, "0;TESTA;TESTA;1\n", "1;ULTIMA;ULTIMA;2x\n");
  ASSERT_GT(righe, 0);
  RichiestaImport r = richiesta(path);
  const test::PiccoMemoria picco;
  EsitoImport e;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), -1);
  EXPECT_LT(picco.oltre(), 300ll << 20);
  EXPECT_EQ(e.rifiuto, 9965);
  EXPECT_EQ(e.causa.linea, righe);
  EXPECT_EQ(e.causa.campo, QString("QUANT_RIOR"));
  EXPECT_EQ(staged(), 0);
  EXPECT_EQ(n("SELECT count(*) FROM tbArticoli"), 0);
  r.avanzamento = [](qint64 linea, qint64, qint64) { return linea < 10000; };
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), -1);
  EXPECT_EQ(e.rifiuto, kImportInterrotta);
  EXPECT_EQ(staged(), 0);
}

// A good file of 200 MB is walked as it is read, a few thousand lines at a time: its
// text is never held whole (as text it takes 400 MB, its lines more), and its
// assembly is written with its articles.
TEST_F(ImpDistMotoreTest, FileGrandeBuonoLettoComeFlusso) {
  if (test::MisuraInUnFiglio()) return;
  QTemporaryDir dir;
  const QString path = dir.filePath("grande.txt");
  const qint64 righe = FileDiDueCentoMB(path, "0;TESTA;TESTA;2\n", "1;ULTIMA;ULTIMA DELLA DISTINTA;3\n");
  ASSERT_GT(righe, 0);
  RichiestaImport r = richiesta(path);
  const test::PiccoMemoria picco;
  EsitoImport e;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), 0) << e.rifiuto;
  EXPECT_LT(picco.oltre(), 300ll << 20);
  EXPECT_EQ(e.componenti, righe - 1);
  // one head; the repeated component is one line of it, then the last
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist"), 1);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistt"), 2);
  EXPECT_EQ(v("SELECT QTAPROD FROM doctransf.tbDist WHERE CODICE = 'TESTA'").toDouble(), 2);
  EXPECT_EQ(v("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'ULTIMA'").toString(), QString("ULTIMA DELLA DISTINTA"));
  EXPECT_EQ(n("SELECT count(*) FROM tbArticoli"), 3);
}

// What the import of a text file writes: its staged heads and lines in their order,
// the articles it created.
QString Scritto(db::Connection& art) {
  return art
      .execute("SELECT concat_ws(E'\n--\n', "
               "(SELECT string_agg(concat_ws('|', CODICE, DESCRIZION, LIVELDIST, round(CAST(QTAPROD AS numeric), 6), NUMERO > 0), E'\n' "
               "ORDER BY SQZ) FROM doctransf.tbDist), "
               "(SELECT string_agg(concat_ws('|', d.CODICE, d.DESCRIZION, d.QUANTITA, d.DIST, d.DATA1, d.DATA2, d.AA, d.REVV, d.CODDS, "
               "d.NUMERO1 > 0, (SELECT string_agg(CAST(h.CODICE AS text), ',') FROM doctransf.tbDist h WHERE h.NUMERO = d.NUMERO)), E'\n' "
               "ORDER BY d.SQZ) FROM doctransf.tbDistt d), "
               "(SELECT string_agg(concat_ws('|', CODICE, DESCRIZION, DIST, CODDS, REVV), E'\n' ORDER BY NUMERO) FROM tbArticoli))")
      .text(0, 0);
}

// The notes of the results, line by line.
QString Note(const QVector<Nota>& note) {
  QStringList t;
  for (const Nota& n : note) t << n.prima + QString::number(n.messaggio) + n.dopo;
  return t.join('\n');
}

// A text file walked as it is read into the run's tables gives what its records kept
// and walked in memory give: the same heads, lines, quantities, articles and notes,
// whatever the options.
TEST_F(ImpDistMotoreTest, IlFileLettoComeFlussoScriveComeIlCamminoInMemoria) {
  art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, REVV) VALUES ('P', 'PEZZO P DELLA DITTA', 'B'), ('Q', 'PEZZO Q', 'A')");
  const qlonglong conRev = ximp->execute("INSERT INTO tbImEx (NOME, TIPOTABELLA, SEPCAMP, SEPCAMPD) VALUES ('REV', 'L', 1, ';') RETURNING NUMERO")
                               .value(0, 0)
                               .toLongLong();
  for (const char* c : {"LIVELLO", "CODICE", "DESCRIZION", "QUANT_RIOR", "REVV"})
    ximp->execute("INSERT INTO tbImExx (NUMERO, CAMPO) VALUES ($1, $2)", {conRev, QString::fromLatin1(c)});
  const QStringList albero{"0;T;TOP;4;A", "1;A;ASSIEME A;2;A", "2;P;PEZZO P;3;A", "2;Q;PEZZO Q;1;A", "", "1;B;ASSIEME B;5;A",
                           "2;A;ASSIEME A BIS;1;B", "3;P;PEZZO P;2;A", "1;Q;PEZZO Q;1;A", "1;Q;PEZZO Q;7;A", "2;R;PEZZO R;1;A",
                           "1;S;S;0,5;A"};
  // many assemblies sharing components, each but the first holding the one before it
  QStringList molte{"0;T;TOP;0"};
  for (int a = 0; a < 30; ++a) {
    molte << QString("1;A%1;ASSIEME %1;%2").arg(a).arg(a % 3 + 1);
    for (int c = 0; c < 200; ++c) molte << QString("2;C%1;COMP %1;%2").arg((a * 200 + c) % 1500).arg(c % 4 + 1);
    if (a > 0) molte << QString("2;A%1;ASSIEME %1 BIS;2").arg(a - 1) << QString("3;X%1;X %1;1").arg(a);
    molte << "2;Z;ZETA;1";
  }
  struct Caso {
    const char* nome;
    QStringList righe;
    void (*opzioni)(Opzioni&);
    bool revisioni = false;
  } casi[] = {
      {"a tree with a sub-assembly twice and a line twice", albero, [](Opzioni&) {}},
      {"equal articles kept apart", albero, [](Opzioni& o) { o.artugual = true; }},
      {"the descriptions of the file", albero, [](Opzioni& o) { o.modart = true; }},
      {"the notes with the revisions", albero, [](Opzioni& o) { o.monitor = o.revis = true; }, true},
      {"deeper than the maximum level", albero, [](Opzioni& o) { o.livello = 2; }},
      {"in simulation", albero, [](Opzioni&) {}},
      {"many bills", molte, [](Opzioni& o) { o.monitor = true; }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RichiestaImport r = richiesta(file(c.righe.join('\n').toUtf8() + '\n'));
    c.opzioni(r.s.o);
    r.s.simulazione = QString(c.nome) == "in simulation";
    r.svuota = true;
    if (c.revisioni) r.layout = conRev;
    // in memory, as the staging import walks its rows
    QString inMemoria;
    QString noteInMemoria;
    {
      db::Transaction tx(*art);
      Layout l;
      ASSERT_EQ(LeggiLayout(*ximp, r.layout, l), 0);
      QVector<Record> recs;
      Rifiuto f;
      ASSERT_TRUE(RecordDaFile(c.righe, l, r.s.o, recs, f));
      QStringList codici;
      for (const Record& x : recs) codici << x.slot[1].trimmed();
      Piano p;
      ASSERT_TRUE(Cammina(recs, r.s, ArticoliNoti(*art, codici), p, f));
      RichiestaScrittura w;
      w.s = r.s;
      w.svuota = true;
      EsitoScrittura es;
      ASSERT_EQ(ScriviPiano(*art, ditta, p, recs, w, es), 0) << es.errore.errore.description().toStdString();
      inMemoria = Scritto(*art);
      noteInMemoria = Note(p.note);
      tx.rollback();
    }
    db::Transaction tx(*art);
    EsitoImport e;
    ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), 0) << e.rifiuto << e.errore.errore.description().toStdString();
    EXPECT_EQ(Scritto(*art), inMemoria);
    if (r.s.o.monitor) {
      EXPECT_EQ(Note(e.note), "871:\n" + noteInMemoria);
    }
    tx.rollback();
  }
}

// A file of very many different bills and lines is walked and written in memory that
// does not grow with it: neither the file's text nor its heads, lines and articles are
// held whole.
TEST_F(ImpDistMotoreTest, MolteDistinteDiverseInMemoriaLimitata) {
  if (test::MisuraInUnFiglio()) return;
  QTemporaryDir dir;
  const QString path = dir.filePath("molte.txt");
  constexpr int kDistinte = 40000, kRighe = 15;
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray blocco;
    blocco += "0;TOP;TUTTE LE DISTINTE;1\n";
    for (int t = 0; t < kDistinte; ++t) {
      blocco += QStringLiteral("1;DIST-%1;DISTINTA NUMERO %1 DELLA PROVA;1\n").arg(t).toLatin1();
      for (int c = 0; c < kRighe; ++c)
        blocco += QStringLiteral("2;COMP-%1-%2;COMPONENTE %2 DELLA DISTINTA %1;%3\n").arg(t).arg(c).arg(c + 1).toLatin1();
      if (blocco.size() > (1 << 20)) {
        ASSERT_EQ(f.write(blocco), blocco.size());
        blocco.clear();
      }
    }
    ASSERT_EQ(f.write(blocco), blocco.size());
  }
  RichiestaImport r = richiesta(path);
  r.s.simulazione = true;
  const test::PiccoMemoria picco;
  EsitoImport e;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), 0) << e.rifiuto;
  EXPECT_LT(picco.oltre(), 150ll << 20);
  EXPECT_EQ(e.componenti, kDistinte * (kRighe + 1));
  EXPECT_EQ(e.teste, kDistinte + 1);
  EXPECT_EQ(e.righe, kDistinte * (kRighe + 1));
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistt WHERE QUANTITA = 15 AND CODICE LIKE 'COMP-%-14'"), kDistinte);
  EXPECT_EQ(v("SELECT string_agg(CAST(CODICE AS text), ',' ORDER BY SQZ) FROM (SELECT * FROM doctransf.tbDist ORDER BY SQZ LIMIT 3) t").toString(),
            QString("TOP,DIST-0,DIST-1"));
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist WHERE QTAPROD = 1"), kDistinte + 1);
}

TEST_F(ImpDistMotoreTest, SimulazioneNonCreaArticoli) {
  RichiestaImport r = richiesta(file("0;T;T;2\n1;S;S;3\n2;X;X;1\n"));
  r.s.simulazione = true;
  EsitoImport e;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), 0);
  EXPECT_EQ(n("SELECT count(*) FROM tbArticoli"), 0);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist WHERE NUMERO = SQZ"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistt WHERE NUMERO1 = 0"), 2);
  EXPECT_EQ(v("SELECT QTAPROD FROM doctransf.tbDist WHERE CODICE = 'S'").toDouble(), 6);
}

TEST_F(ImpDistMotoreTest, TabelleDiAppoggioConLavorazioni) {
  art->execute("INSERT INTO tbCC (CODICE, DESCRIZION, UNITA_MIS1, COSTOL1) VALUES (5, 'TORNIO A CONTROLLO NUMERICO', 'H', 40)");
  // CAD codes 0 1 1.1 1.1.1 2 0 1; operations on the first top and on the sub-assembly 1.
  const char* codds[] = {"0", "1", "1.1", "1.1.1", "2", "0", "1"};
  QVector<qlonglong> sqz;
  for (int i = 0; i < 7; ++i)
    sqz.append(doc->execute("INSERT INTO tbDistTemp (CODICE, DESCRIZION, QUANTITA, CODDS, CODICE_MAT) VALUES ($1, $1, $2, $3, 'ACC') "
                            "RETURNING SQZ",
                            {QStringLiteral("K%1").arg(i), i == 0 ? 4 : 2, QString::fromLatin1(codds[i])})
                   .value(0, 0)
                   .toLongLong());
  doc->execute("INSERT INTO tbDistTemp1 (SQZ, CODICE_CC, QUANT_CC) VALUES ($1, 5, 1.5), ($1, 77, 1), ($2, 5, 2)", {sqz[0], sqz[1]});
  doc->execute("INSERT INTO tbDistTemp1 (SQZ, CODICE_CC, QUANT_CC) VALUES ($1, 5, 9)", {sqz[4]});  // a leaf: never read
  RichiestaImport r;
  r.s.fonte = Fonte::Tabelle;
  r.s.dataLav = ditta.DataLav;
  r.s.o.codcad = true;
  r.s.o.carlav = true;
  EsitoImport e;
  ASSERT_EQ(Esegue2(*art, *doc, ditta, r, e), 0) << e.errore.errore.description().toStdString();
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist WHERE LIVELDIST = 0"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist"), 4);  // K0, K1, K2, K5
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbFas"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbFass"), 2);  // centre 77 left out
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist d JOIN doctransf.tbFas f ON f.CODICE = d.CODSCH WHERE d.CODICE IN ('K0', 'K1')"), 2);
  EXPECT_EQ(v("SELECT DESCRIZ_CC FROM doctransf.tbFass LIMIT 1").toString(), "TORNIO A CONTROLLO N");
  EXPECT_EQ(v("SELECT QTAPROD FROM doctransf.tbDist WHERE CODICE = 'K2'").toDouble(), 16);
  EXPECT_EQ(v("SELECT CODICE_MAT FROM doctransf.tbDistt WHERE CODICE = 'K1'").toString(), "ACC");
  EXPECT_EQ(v("SELECT CODDS FROM doctransf.tbDist WHERE CODICE = 'K1'").toString(), "1");
  bool tasks = false;
  for (const Nota& x : e.note) tasks = tasks || x.prima.contains("Tasks -----");
  EXPECT_TRUE(tasks);
  // The levels were derived in memory: the source rows are as written.
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistTemp WHERE LIVELDIST IS NULL"), 7);

  // A row added after the read survives the deletion of the rows read.
  doc->execute("INSERT INTO tbDistTemp (CODICE, DESCRIZION, QUANTITA, CODDS) VALUES ('NUOVA', 'NUOVA', 1, '0')");
  CancellaSorgente(*doc, e.letti);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistTemp"), 1);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistTemp1"), 0);
}

TEST_F(ImpDistMotoreTest, RigheNonValideECentroZeroChiedonoPrima) {
  doc->execute("INSERT INTO tbDistTemp (SQZ, LIVELDIST, CODICE, DESCRIZION, QUANTITA) VALUES (1, 0, 'T', 'T', 1), (2, 1, 'A', 'A', 0), "
               "(3, 1, 'B', 'B', 2)");
  doc->execute("INSERT INTO tbDistTemp1 (SQZ, CODICE_CC, QUANT_CC) VALUES (1, 0, 1)");
  RichiestaImport r;
  r.s.fonte = Fonte::Tabelle;
  r.s.o.carlav = true;
  EsitoImport e;
  ASSERT_EQ(Esegue2(*art, *doc, ditta, r, e), -1);
  EXPECT_EQ(e.domanda, 36);
  EXPECT_EQ(e.sqz, 2);
  r.risposte.registra(36, true);
  ASSERT_EQ(Esegue2(*art, *doc, ditta, r, e), -1);
  EXPECT_EQ(e.domanda, 676);
  EXPECT_EQ(staged(), 0);
  EXPECT_EQ(n("SELECT count(*) FROM tbArticoli"), 0);
  // A No to the centre-0 operations gives the run up: nothing written, nothing to tell.
  {
    RichiestaImport no = r;
    no.risposte.registra(676, false);
    ASSERT_EQ(Esegue2(*art, *doc, ditta, no, e), -1);
    EXPECT_TRUE(e.rinuncia);
    EXPECT_EQ(e.domanda, 0);
    EXPECT_EQ(e.rifiuto, 0);
    EXPECT_EQ(staged(), 0);
    EXPECT_EQ(n("SELECT count(*) FROM tbArticoli"), 0);
  }
  r.risposte.registra(676, true);
  ASSERT_EQ(Esegue2(*art, *doc, ditta, r, e), 0);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDistt"), 1);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbFass"), 0);
}

TEST_F(ImpDistMotoreTest, Duepostazioni) {
  EsitoImport e;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, richiesta(file("0;T;T;1\n1;A;A;1\n")), e), 0);
  come("ALTRO", "PC-B");
  {
    // B's import in progress: A's is refused, nothing written.
    test::TenutaRighe b(comeAltro(info("ARTICOLI")), [](db::Connection& c) { AttendiBlocco(c, "doctransf.tbdist", "import"); });
    come("ADMIN", "PC-A");
    RichiestaImport r = richiesta(file("0;U;U;1\n1;B;B;1\n"));
    r.svuota = true;
    ASSERT_EQ(Esegue1(*art, *ximp, ditta, r, e), -1);
    EXPECT_TRUE(e.errore.errore.lockHolder().join(" ").contains("PC-B")) << e.errore.errore.lockHolder().join(" ").toStdString();
    EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist WHERE CODICE = 'T'"), 1);
  }
  come("ALTRO", "PC-B");
  {
    // B holds a staged head (the editor in its temporary mode): the clearing changes nothing.
    test::TenutaRighe b(comeAltro(info("DOCTRANSF")), [](db::Connection& c) {
      BloccaRighe(c, c.DefaultDatabase(), "tbDist", {"SQZ"}, "CODICE = $1", {QString("T")});
    });
    come("ADMIN", "PC-A");
    try {
      ScaricaStaged(*art, ditta);
      ADD_FAILURE() << "cleared under a held staged head";
    } catch (const MorvoError& x) {
      EXPECT_TRUE(x.lockHolder().join(" ").contains("PC-B")) << x.lockHolder().join(" ").toStdString();
    }
    EXPECT_EQ(staged(), 2);
  }
  ScaricaStaged(*art, ditta);
  EXPECT_EQ(staged(), 0);
}

TEST_F(ImpDistMotoreTest, CopiaDeiRecord) {
  // Tabs, line ends, backslashes and Null arrive as written; a bad row copies nothing.
  art->execute("CREATE TEMP TABLE prova (a text, b double precision)");
  QByteArray d;
  const QVariantList a{QString("UNO\tDUE"), QString("RIGA\nA CAPO\\"), QVariant(), QString::fromUtf8("PERCHÉ")};
  const QVariantList b{1.5, 0.1, QVariant(), -2.0};
  for (int i = 0; i < a.size(); ++i) {
    db::Connection::CopyField(d, a[i]);
    d += '\t';
    db::Connection::CopyField(d, b[i]);
    d += '\n';
  }
  EXPECT_EQ(art->CopyIn("COPY prova FROM STDIN", d), 4);
  const db::Result r = art->execute("SELECT a, b FROM prova ORDER BY ctid");
  ASSERT_EQ(r.rows(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.value(i, 0), a[i]) << i;
    EXPECT_EQ(r.isNull(i, 1), b[i].isNull()) << i;
    if (!b[i].isNull()) {
      EXPECT_EQ(r.value(i, 1).toDouble(), b[i].toDouble()) << i;
    }
  }
  EXPECT_THROW(art->CopyIn("COPY prova FROM STDIN", "X\t1\nY\tnon numero\n"), MorvoError);
  EXPECT_EQ(art->execute("SELECT count(*) FROM prova").value(0, 0).toInt(), 4);
}

TEST_F(ImpDistMotoreTest, LineeDelPianoNelleTabelleDelGiro) {
  // The staged lines' COPY text, written straight for plain texts and as COPY escapes
  // them otherwise: every value read back as it was, across the parts it is sent in.
  Piano p;
  p.teste.append(TestaStaged{"T", "TESTA", "", "", "", "", 0, 2, true, 0});
  const QStringList testi{"A", "UNO\tDUE", "RIGA\nA CAPO\\", QString::fromUtf8("PERCHÉ"), "", QString::fromUtf8("L\u2019ALBERO\r"), "FINE"};
  for (int i = 0; i < 30000; ++i) {
    RigaStaged l;
    l.codice = QString("C%1").arg(i);
    l.descrizion = testi[i % testi.size()];
    l.quantita = i % 3 == 0 ? 0.1 * i : i;
    l.dist = i % 5 == 0;
    l.data1 = "150326";
    l.revv = testi[(i + 1) % testi.size()];
    l.trattTer = testi[(i + 2) % testi.size()];
    if (i % 4 == 0) l.aa = 1.0 / (i + 1);
    if (i % 7 == 0) l.tara = -i;
    p.righe.append(l);
  }
  db::Transaction tx(*art);
  CopiaPiano(*art, p, {41});
  const db::Result r = art->execute("SELECT o, testa, codice, descrizion, quantita, dist, data1, data2, revv, tratt_ter, aa, tara FROM imp_righe ORDER BY o");
  ASSERT_EQ(r.rows(), p.righe.size());
  for (int i = 0; i < r.rows(); ++i) {
    const RigaStaged& l = p.righe[i];
    SCOPED_TRACE(i);
    ASSERT_EQ(r.value(i, 0).toInt(), i);
    EXPECT_EQ(r.value(i, 1).toInt(), 41);
    EXPECT_EQ(r.text(i, 2), l.codice);
    EXPECT_EQ(r.text(i, 3), l.descrizion);
    EXPECT_EQ(r.value(i, 4).toDouble(), l.quantita);
    EXPECT_EQ(r.value(i, 5).toInt(), l.dist ? 1 : 0);
    EXPECT_EQ(r.text(i, 6), "150326");
    EXPECT_FALSE(r.isNull(i, 7));
    EXPECT_EQ(r.text(i, 8), l.revv);
    EXPECT_EQ(r.text(i, 9), l.trattTer);
    EXPECT_EQ(r.isNull(i, 10), !l.aa.has_value());
    if (l.aa) {
      EXPECT_EQ(r.value(i, 10).toDouble(), *l.aa);
    }
    EXPECT_EQ(r.isNull(i, 11), !l.tara.has_value());
    if (l.tara) {
      EXPECT_EQ(r.value(i, 11).toDouble(), *l.tara);
    }
    if (HasFailure()) break;
  }
  tx.rollback();
}

TEST_F(ImpDistMotoreTest, ArticoliInsiemeComeIlServizio) {
  // A second warehouse: the counters go into every one.
  {
    auto admin = connect();
    art->execute("INSERT INTO tbDepositi (CODICE, TIPO) VALUES (2, 'MAGAZZINO 2')");
    schema::CreateWarehouse(*admin, "001", 2);
  }
  ditta.CnfUmArt = "PZ";
  ditta.ValutaNome = "EURO";
  ditta.CnfIvaCod = 22;
  ditta.PercIva = 22;
  RichiestaNuovoArt r;
  r.codice = "UNO";
  r.descrizione = "ARTICOLO";
  r.distinta = true;
  r.codDis = "DS-1";
  r.revis = "B";
  EsitoNuovoArt e;
  ASSERT_EQ(NuovoArt(*art, ditta, r, e), 0);
  NuovoArticolo a;
  a.codice = "DUE";
  a.descrizione = "ARTICOLO";
  a.dist = true;
  a.codDis = "DS-1";
  a.revis = "B";
  a.servizio = true;
  QVector<long> numeri;
  {
    db::Transaction tx(*art);
    NuovoArticolo b = a;
    b.codice = "TRE";
    numeri = InserisciArticoli(*art, ditta, {a, b});
    tx.commit();
  }
  ASSERT_EQ(numeri.size(), 2);
  EXPECT_GT(numeri[0], e.numero);
  EXPECT_EQ(v("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'TRE'").toLongLong(), numeri[1]);
  // The same row but for its number and code, and the same counters.
  const QString riga = "SELECT to_jsonb(a) - 'numero' - 'codice' FROM tbArticoli a WHERE CODICE = $1";
  EXPECT_EQ(v(riga, {"UNO"}).toString(), v(riga, {"DUE"}).toString());
  for (const char* t : {"tbArt", "tbArt2"}) {
    const QString c = QString("SELECT to_jsonb(c) - 'numero' FROM %1 c JOIN tbArticoli a USING (NUMERO) WHERE a.CODICE = $1").arg(t);
    EXPECT_FALSE(v(c, {"UNO"}).isNull()) << t;
    EXPECT_EQ(v(c, {"UNO"}).toString(), v(c, {"DUE"}).toString()) << t;
  }
}

// ---- The confirmation of the staged bills -----------------------------------------------------

TEST_F(ImpDistMotoreTest, ConfermaNelleDistinteDellaDitta) {
  // The staged bills in simulation carry numbers of their own; VITE is a company article.
  const qlonglong vite = v("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1) VALUES ('VITE', 'VITE', 'NR') RETURNING NUMERO").toLongLong();
  RichiestaImport ri = richiesta(file("0;TELAIO;TELAIO;2\n1;PIASTRA;PIASTRA;3\n2;VITE;VITE;4\n1;DADO;DADO;1\n"));
  ri.s.simulazione = true;
  EsitoImport ei;
  ASSERT_EQ(Esegue1(*art, *ximp, ditta, ri, ei), 0);
  // A staged work sheet with two phases for the top.
  const qlonglong sch = v("INSERT INTO doctransf.tbFas (DESCRIZION) VALUES ('CICLO TELAIO') RETURNING CODICE").toLongLong();
  art->execute("INSERT INTO doctransf.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, QUANT_CC) VALUES ($1, 1, 'TAGLIO', 1), ($1, 2, 'SALDATURA', 2)", {sch});
  art->execute("UPDATE doctransf.tbDist SET CODSCH = $1, DESSCH = 'CICLO TELAIO' WHERE CODICE = 'TELAIO'", {sch});
  QVariantList teste;
  const db::Result h = art->execute("SELECT SQZ FROM doctransf.tbDist ORDER BY SQZ");
  for (int i = 0; i < h.rows(); ++i) teste << h.value(i, 0);

  RichiestaConferma r;
  r.teste = teste;
  EsitoConferma e;
  ASSERT_EQ(ExpDistBas(*art, ditta, r, e), 0) << e.errore.errore.description().toStdString();
  EXPECT_EQ(e.conteggio, 2);
  EXPECT_EQ(e.articoliCreati, 3);  // TELAIO, PIASTRA, DADO; VITE found
  // Company bills that point to company article numbers.
  EXPECT_EQ(n("SELECT count(*) FROM tbDist d JOIN tbArticoli a ON a.NUMERO = d.NUMERO AND a.CODICE = d.CODICE"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt l JOIN tbArticoli a ON a.NUMERO = l.NUMERO1 AND a.CODICE = l.CODICE"), 3);
  EXPECT_EQ(v("SELECT NUMERO1 FROM tbDistt WHERE CODICE = 'VITE'").toLongLong(), vite);
  EXPECT_EQ(v("SELECT UNITA_MIS1 FROM tbDistt WHERE CODICE = 'VITE'").toString(), "NR");
  EXPECT_EQ(n("SELECT DIST FROM tbArticoli WHERE CODICE = 'PIASTRA'"), 1);
  EXPECT_EQ(n("SELECT count(*) FROM tbFass f JOIN tbDist d ON d.CODSCH = f.CODICE WHERE d.CODICE = 'TELAIO'"), 2);
  EXPECT_EQ(n("SELECT count(*) FROM doctransf.tbDist WHERE DATAU = $1", {ditta.DataLav}), 2);
  const qlonglong primaScheda = v("SELECT CODSCH FROM tbDist WHERE CODICE = 'TELAIO'").toLongLong();

  // Again: asked first, nothing written until answered.
  art->execute("UPDATE doctransf.tbDistt SET QUANTITA = 5 WHERE CODICE = 'VITE'");
  ASSERT_EQ(ExpDistBas(*art, ditta, r, e), -1);
  EXPECT_EQ(e.domanda, 1564);
  EXPECT_EQ(e.codice, "TELAIO");
  // Answered: no duplicate line, quantities refreshed, a second work sheet linked.
  r.risposte.registra(1564, true);
  ASSERT_EQ(ExpDistBas(*art, ditta, r, e), -1);
  EXPECT_EQ(e.domanda, 1564);
  EXPECT_EQ(e.codice, "PIASTRA");
  r.risposte.registra(1564, true);
  ASSERT_EQ(ExpDistBas(*art, ditta, r, e), 0);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt"), 3);
  EXPECT_EQ(v("SELECT QUANTITA FROM tbDistt WHERE CODICE = 'VITE'").toDouble(), 5);
  EXPECT_EQ(n("SELECT count(*) FROM tbFas"), 2);
  EXPECT_NE(v("SELECT CODSCH FROM tbDist WHERE CODICE = 'TELAIO'").toLongLong(), primaScheda);

  // Another workstation holding a company bill: the confirmation changes nothing.
  come("ALTRO", "PC-B");
  {
    test::TenutaRighe b(comeAltro(info("ARTICOLI")), [](db::Connection& c) { BloccaRighe(c, c.DefaultDatabase(), "tbDist", {"SQZ"}, "CODICE = 'PIASTRA'", {}); });
    come("ADMIN", "PC-A");
    art->execute("UPDATE doctransf.tbDistt SET QUANTITA = 7 WHERE CODICE = 'VITE'");
    EXPECT_EQ(ExpDistBas(*art, ditta, r, e), -1);
    EXPECT_TRUE(e.errore.errore.lockHolder().join(" ").contains("PC-B")) << e.errore.errore.lockHolder().join(" ").toStdString();
    EXPECT_EQ(v("SELECT QUANTITA FROM tbDistt WHERE CODICE = 'VITE'").toDouble(), 5);
    EXPECT_EQ(n("SELECT count(*) FROM tbFas"), 2);
  }

  // A No to adding to PIASTRA's bill asks whether to stop: Yes stops the whole
  // confirmation, No leaves PIASTRA out and confirms TELAIO alone. VITE is PIASTRA's
  // line, DADO TELAIO's.
  art->execute("UPDATE doctransf.tbDistt SET QUANTITA = 8 WHERE CODICE = 'VITE'");
  art->execute("UPDATE doctransf.tbDistt SET QUANTITA = 6 WHERE CODICE = 'DADO'");
  const QString piastraSegnata = "SELECT DATAU FROM doctransf.tbDist WHERE CODICE = 'PIASTRA'";
  art->execute("UPDATE doctransf.tbDist SET DATAU = '' WHERE CODICE = 'PIASTRA'");
  struct Caso {
    const char* nome;
    QVector<std::pair<int, bool>> risposte;
    int esito, domanda;
    bool rinuncia;
    double vite, dado;
    int schede;
  } casi[] = {
      {"asked whether to stop", {{1564, true}, {1564, false}}, -1, 1560, false, 5, 1, 2},
      {"stopped", {{1564, true}, {1564, false}, {1560, true}}, -1, 0, true, 5, 1, 2},
      {"PIASTRA left out", {{1564, true}, {1564, false}, {1560, false}}, 0, 0, false, 5, 6, 3},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RichiestaConferma k;
    k.teste = teste;
    for (const auto& [domanda, si] : c.risposte) k.risposte.registra(domanda, si);
    EXPECT_EQ(ExpDistBas(*art, ditta, k, e), c.esito) << e.errore.errore.description().toStdString();
    EXPECT_EQ(e.domanda, c.domanda);
    EXPECT_EQ(e.rinuncia, c.rinuncia);
    if (c.domanda == 1560) EXPECT_EQ(e.codice, "PIASTRA");
    EXPECT_EQ(v("SELECT QUANTITA FROM tbDistt WHERE CODICE = 'VITE'").toDouble(), c.vite);
    EXPECT_EQ(v("SELECT QUANTITA FROM tbDistt WHERE CODICE = 'DADO'").toDouble(), c.dado);
    EXPECT_EQ(n("SELECT count(*) FROM tbFas"), c.schede);
    EXPECT_EQ(v(piastraSegnata).toString().trimmed(), "");
    if (c.esito == 0) EXPECT_EQ(e.conteggio, 1);
  }
}

// ---- Job orders and loads from the staged bills ------------------------------------------

class CommCarPTest : public ImpDistMotoreTest {
 protected:
  void SetUp() override {
    ImpDistMotoreTest::SetUp();
    {
      auto admin = connect();
      schema::CreateYear(*admin, "001", "24");
    }
    ditta.AnnoSfx = "24";
    ditta.CnfNumDecQ = 3;
    ditta.NomUtente = "ADMIN          ";
    comm = std::shared_ptr<db::Connection>(connect("COMMESSE").release());
    cli = connect("CLIENTI");
    cli->execute("INSERT INTO tbClienti (CODICE, NOMINATIVO, LOCALITA) VALUES (7, 'OFFICINE ROSSI', 'BRESCIA')");
    // Staged heads at levels 0, 1, 1, 2, each with its company bill.
    bill("T", 0, 10, {{"S1", 3}, {"S2", 1}, {"X", 2}});
    bill("S1", 1, 30, {{"U", 1}, {"Y", 2}});
    bill("S2", 1, 10, {{"Y", 1}});
    bill("U", 2, 30, {{"Z", 4}});
  }
  void TearDown() override {
    comm.reset();
    cli.reset();
    ImpDistMotoreTest::TearDown();
  }
  qlonglong articolo(const QString& c) {
    const QVariant n = v("SELECT (SELECT NUMERO FROM tbArticoli WHERE CODICE = $1)", {c});
    if (!n.isNull()) return n.toLongLong();
    return v("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1) VALUES ($1, $1, 'PZ') RETURNING NUMERO", {c}).toLongLong();
  }
  void bill(const QString& code, int level, double qta, const QVector<QPair<QString, double>>& comps) {
    const qlonglong a = articolo(code);
    art->execute("INSERT INTO tbDist (NUMERO, CODICE, DESCRIZION) VALUES ($1, $2, $2)", {a, code});
    art->execute("INSERT INTO doctransf.tbDist (NUMERO, CODICE, DESCRIZION, LIVELDIST, QTAPROD) VALUES ($1, $2, $2, $3, $4)",
                 {a, code, level, qta});
    for (const auto& [c, q] : comps) {
      const qlonglong n = articolo(c);
      art->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, QUANTITA) VALUES ($1, $2, $3, $3, $4)", {a, n, c, q});
      art->execute("INSERT INTO doctransf.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, QUANTITA) VALUES ($1, $2, $3, $3, $4)",
                   {a, n, c, q});
    }
  }
  RichiestaCommCarP richiesta(bool genuliv = false) {
    RichiestaCommCarP r;
    r.o.gencomm = true;
    r.o.gencarp = true;
    r.o.genuliv = genuliv;
    r.cliente = 7;
    r.evaso = "APERTA";
    r.notaCarico = "GENERATO";
    return r;
  }
  int c(const QString& sql, const QVariantList& p = {}) { return comm->execute(sql, p).value(0, 0).toInt(); }
  std::shared_ptr<db::Connection> comm;
  std::unique_ptr<db::Connection> cli;
};

TEST_F(CommCarPTest, UnaCommessaPerTestaOUnitePerLivello) {
  struct Caso {
    bool genuliv;
    int livello;
    int commesse, separatori, carichi;
  } casi[] = {{false, 10, 4, 0, 4}, {true, 10, 3, 1, 3}, {false, 1, 3, 0, 3}};
  for (const Caso& x : casi) {
    comm->execute("DELETE FROM tbComm24");
    comm->execute("DELETE FROM tbCom24");
    art->execute("DELETE FROM tbCarPP");
    art->execute("DELETE FROM tbCarP");
    RichiestaCommCarP r = richiesta(x.genuliv);
    r.o.livello = x.livello;
    EsitoCommCarP e;
    ASSERT_EQ(EsegueCommCarP(comm, ditta, r, e), 0) << e.errore.errore.description().toStdString();
    EXPECT_EQ(c("SELECT count(*) FROM tbCom24"), x.commesse) << x.genuliv;
    EXPECT_EQ(c("SELECT count(*) FROM tbComm24 WHERE TIPO = 'V'"), x.separatori);
    EXPECT_EQ(n("SELECT count(*) FROM tbCarP"), x.carichi);
    EXPECT_EQ(e.conteggio, x.livello == 1 ? 3 : 4);
    EXPECT_EQ(c("SELECT count(DISTINCT NUMERO) FROM tbCom24"), x.commesse);
  }
  // The last run (maximum level 1): the top's order holds its assembly at 10 and S1 at 10 x 3 = 30.
  const qlonglong top = comm->execute("SELECT NUMERO_DOC FROM tbCom24 WHERE CODPROD = 'T'").value(0, 0).toLongLong();
  EXPECT_EQ(comm->execute("SELECT QUANTITA FROM tbComm24 WHERE NUMERO_DOC = $1 AND CODICE = 'T'", {top}).value(0, 0).toDouble(), 10);
  EXPECT_EQ(comm->execute("SELECT QUANTITA FROM tbComm24 WHERE NUMERO_DOC = $1 AND CODICE = 'S1'", {top}).value(0, 0).toDouble(), 30);
  EXPECT_EQ(comm->execute("SELECT NUMERO FROM tbComm24 WHERE NUMERO_DOC = $1 AND CODICE = 'S1'", {top}).value(0, 0).toLongLong(),
            articolo("S1"));
  EXPECT_EQ(comm->execute("SELECT NOMIN_CF FROM tbCom24 WHERE NUMERO_DOC = $1", {top}).value(0, 0).toString(), "OFFICINE ROSSI");
  EXPECT_EQ(comm->execute("SELECT RIFCOMM FROM tbCom24 WHERE NUMERO_DOC = $1", {top}).value(0, 0).toLongLong(), top);
  EXPECT_EQ(comm->execute("SELECT OPERATORE FROM tbCom24 WHERE NUMERO_DOC = $1", {top}).value(0, 0).toString(), "ADMIN");
  // The assembly line first, its components after it, in their order.
  EXPECT_EQ(comm->execute("SELECT string_agg(CODICE, ',' ORDER BY SQZ) FROM tbComm24 WHERE NUMERO_DOC = $1", {top}).value(0, 0).toString(),
            "T,S1,S2,X");
  EXPECT_EQ(n("SELECT QUANTITA FROM tbCarPP WHERE CODICED = 'T'"), 10);
  EXPECT_EQ(n("SELECT NUMERO FROM tbCarPP WHERE CODICED = 'S1'"), articolo("S1"));
}

TEST_F(CommCarPTest, IControlliPrimaDiScrivere) {
  // A component missing from the third head's company bill: asked, nothing written.
  art->execute("DELETE FROM tbDistt WHERE CODICE = 'Y' AND NUMERO = $1", {articolo("S2")});
  RichiestaCommCarP r = richiesta();
  EsitoCommCarP e;
  ASSERT_EQ(EsegueCommCarP(comm, ditta, r, e), -1);
  EXPECT_EQ(e.domanda, 253);
  EXPECT_EQ(e.codice, "S2");
  EXPECT_EQ(e.componente, "Y");
  EXPECT_TRUE(e.testoDomanda.contains("[S2 / Y]")) << e.testoDomanda.toStdString();
  EXPECT_EQ(c("SELECT count(*) FROM tbCom24"), 0);
  EXPECT_EQ(n("SELECT count(*) FROM tbCarP"), 0);
  // Answered No: the run is given up, nothing written and nothing more to tell.
  {
    RichiestaCommCarP no = r;
    no.risposte.registra(253, false);
    ASSERT_EQ(EsegueCommCarP(comm, ditta, no, e), -1);
    EXPECT_TRUE(e.rinuncia);
    EXPECT_EQ(e.domanda, 0);
    EXPECT_EQ(e.rifiuto, 0);
    EXPECT_EQ(c("SELECT count(*) FROM tbCom24"), 0);
    EXPECT_EQ(n("SELECT count(*) FROM tbCarP"), 0);
  }
  // Answered Yes: the component is left out, the rest written.
  r.risposte.registra(253, true);
  ASSERT_EQ(EsegueCommCarP(comm, ditta, r, e), 0);
  EXPECT_EQ(c("SELECT count(*) FROM tbCom24"), 4);
  EXPECT_EQ(c("SELECT count(*) FROM tbComm24 WHERE CODICE1 = 'S2'"), 1);

  // A head without a company bill asks 463; Yes leaves it out (no order, no load).
  art->execute("DELETE FROM tbDist WHERE CODICE = 'U'");
  EXPECT_EQ(EsegueCommCarP(comm, ditta, r, e), -1);
  EXPECT_EQ(e.domanda, 463);
  EXPECT_EQ(e.codice, "U");
  r.risposte.registra(463, true);
  ASSERT_EQ(EsegueCommCarP(comm, ditta, r, e), 0);
  EXPECT_EQ(e.conteggio, 3);
  // A head without a production quantity is refused, named; a missing customer too.
  art->execute("UPDATE doctransf.tbDist SET QTAPROD = 0 WHERE CODICE = 'S1'");
  EXPECT_EQ(EsegueCommCarP(comm, ditta, r, e), -1);
  EXPECT_EQ(e.rifiuto, 9355);
  EXPECT_EQ(e.codice, "S1");
  EXPECT_TRUE(e.testoRifiuto.contains("S1")) << e.testoRifiuto.toStdString();
  r.cliente = 99;
  EXPECT_EQ(EsegueCommCarP(comm, ditta, r, e), -1);
  EXPECT_EQ(e.rifiuto, 89);
}

TEST_F(CommCarPTest, DueGenerazioniInsiemeNumeriDistinti) {
  RichiestaCommCarP r = richiesta();
  r.o.gencarp = false;
  std::latch start(2);
  int rc[2] = {-1, -1};
  auto run = [&](int i) {
    auto cn = std::shared_ptr<db::Connection>(connect("COMMESSE").release());
    EsitoCommCarP e;
    start.arrive_and_wait();
    rc[i] = EsegueCommCarP(cn, ditta, r, e);
  };
  std::thread a(run, 0), b(run, 1);
  a.join();
  b.join();
  EXPECT_EQ(rc[0], 0);
  EXPECT_EQ(rc[1], 0);
  EXPECT_EQ(c("SELECT count(*) FROM tbCom24"), 8);
  EXPECT_EQ(c("SELECT count(DISTINCT NUMERO) FROM tbCom24"), 8);
}

}  // namespace
}  // namespace morvo::test
