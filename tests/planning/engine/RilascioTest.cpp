// The release of planned lines into proposals: the target and the columns by
// processing type and release mode, the trace rows that follow each line, the plan's
// flags; the release as one whole (a failure keeps the earlier proposals, the lines
// open and the plan as it was; a No to a question writes nothing; a plan or a proposal
// held elsewhere refuses it naming the holder); the total release on to supplier
// orders, an order that fails keeping the ones before it and the rest open.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "planning/engine/MdOForn.h"
#include "planning/engine/Rilascio.h"
#include "platform/db/Transaction.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "tests/support/TenutaRighe.h"
#include "tests/support/VerificaDati.h"

using namespace morvo;

namespace {

// Fixture for the release: a test inserts planned lines with linea(), releases them with
// rilascia() and compares stato() before and after. TotaleTest builds on it for the step on to
// supplier orders.
class RilascioTest : public test::MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    // The inherited flag is switched off here; the tests that want the data checked call
    // VerificaDati themselves at the point where it should hold.
    controllaInvarianti = false;
    DataLav = QStringLiteral("010626");
    // The tests release plan 4. Plan 5 exists so that rows of another plan can stand in the same
    // tables and be seen to survive.
    esegui("INSERT INTO produz.tbPianoP (CODICE, DESCRIZION1) VALUES (4, 'MRP 4'), (5, 'MRP 5')");
    impostazioni = valore("INSERT INTO produz.tbPianif (CODPIAN, RAGGRUP, DEPOSITO) VALUES (4, 3, 0) RETURNING CODICE").toInt();
    esegui("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES (801, 'ACCIAI NORD'), (802, 'TUBI SUD'), (803, 'VITI EST')");
    a_ = articolo("RL-A");
    b_ = articolo("RL-B");
  }

  // A planned line of the plan (its SQZ) with `tracce` customer orders behind it
  // (7001, 7002, ...).
  struct Linea {
    const char* codice = "RL-A";
    int fornitore = 801;
    // Nineteen days after the working date 010626. Lines with a tempApprv of 30 or 40 days
    // therefore raise the procurement question, while the default 0 raises none.
    const char* consegna = "200626";
    int tempApprv = 0;
    bool dist = false;
    // A null pointer is stored as a Null note, which is not the same start as a note of blanks;
    // the first test passes blanks on purpose.
    const char* nota = nullptr;
    int tracce = 0;
    int tipo = 1;
  };
  int linea(const Linea& l) {
    // $9 stands second in the VALUES list but last among the parameters, so a new parameter must
    // be added with care for the numbers. The casts on $2 give the server one type for a parameter
    // used both as a column value and in a concatenation. RIFORD 7001 and DATADOC 150526 are
    // fixed, because the tests look for them in work orders.
    const int sqz = valore("INSERT INTO produz.tbPianiff (CODICE, TIPOELAB, CODART, CODART1, DESCRIZION, QUANTITA, VALUTA, CODICE_CF, "
                           "RIFORD, DATADOC, DATACONS, DIST, NUMERO, TEMP_APPRV, NOTE, PREZZ_ACQU, SCON_RICAR, PREZZ_VEND, VX3) "
                           "VALUES ($1, $9, CAST($2 AS text), 'PADRE', 'DESCR ' || CAST($2 AS text), 4, 1, $3, 7001, '150526', $4, $5, $6, $7, $8, 2.5, 10, 9, 1.5) "
                           "RETURNING SQZ",
                           {impostazioni, QString::fromLatin1(l.codice), l.fornitore, QString::fromLatin1(l.consegna),
                            l.dist ? 1 : 0, qlonglong(QString::fromLatin1(l.codice) == "RL-B" ? b_ : a_), l.tempApprv,
                            l.nota ? QVariant(QString::fromLatin1(l.nota)) : QVariant(), l.tipo})
                        .toInt();
    // Quantities rise with the order number, 7001 with 1, 7002 with 2 and so on, so a trace row
    // that was swapped or doubled shows in the result. The rows carry the plan number 4, while the
    // line itself carries the settings key.
    for (int i = 0; i < l.tracce; ++i)
      esegui("INSERT INTO produz.tbTracc (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (4, $1, $2, $3)", {sqz, 7001 + i, i + 1});
    return sqz;
  }
  // The lines are released in the order given here, and the questions come in that order too, so
  // the tests choose it deliberately.
  IngressoRilascio ingresso(const QVector<int>& righe, int posizione = 0) const {
    IngressoRilascio in;
    in.piano = 4;
    in.posizione = posizione;
    in.righe = righe;
    return in;
  }
  // Question 126 is the one each release asks first. With it already answered Yes, a test that is
  // about something else gets straight to the writing.
  static Risposte si() {
    Risposte r;
    r.registra(126, true);
    return r;
  }
  // A test that holds locks on its own connection passes it in `su`; otherwise a new one is
  // opened. `cn` is declared outside the if so that this connection lives until the release has
  // returned.
  int rilascia(const IngressoRilascio& in, EsitoRilascio& out, const Risposte& r = si(), db::Connection* su = nullptr) {
    std::unique_ptr<db::Connection> cn;
    if (!su) {
      cn = connect(QStringLiteral("PRODUZ"));
      su = cn.get();
    }
    return RilasciaPianificazione(*su, ditta(), in, r, out);
  }
  // Reads through the admin connection, apart from the one that releases, so it sees only what was
  // committed. Just the first column of each row is kept.
  QString righe(const QString& sql) const {
    const db::Result r = admin->execute(sql);
    QStringList v;
    for (int i = 0; i < r.rows(); ++i) v << r.text(i, 0);
    return v.join(QLatin1Char(' '));
  }
  QString stato() const {
    return righe("SELECT 'lines ' || string_agg(CAST(ELAB AS text), '' ORDER BY SQZ) FROM produz.tbPianiff") + " / " +
           righe("SELECT 'plan ' || ELAB1 || ELAB2 || ELAB3 || ' ' || COALESCE(CAST(DATAULT AS text), '-') FROM produz.tbPianoP WHERE CODICE = 4") +
           " / " + righe("SELECT 'proposals ' || count(*) FROM produz.tbOrdForn") + " / " +
           righe("SELECT 'traces ' || count(*) FROM produz.tbTracc1");
  }
  // Takes the common result type, so the messages of the release, the total release and the
  // supplier choice can all be printed by it.
  static std::string testo(const EsitoOperazione& o) {
    return QStringLiteral("rifiuto %1 %2 domanda %3 errore %4")
        .arg(o.rifiuto)
        .arg(o.testoRifiuto)
        .arg(o.domanda)
        .arg(o.errore.presente() ? o.errore.errore.description() : QString())
        .toStdString();
  }

  int impostazioni = 0;
  long a_ = 0, b_ = 0;
};

// The position decides the plan flag: 0 sets ELAB1, 1 sets ELAB2, 2 and 3 set ELAB3, and all types
// together set the three. It also decides the target, except that at positions 2 and 3 the load
// mode chooses between purchase proposals and work orders.
TEST_F(RilascioTest, EachTypeAndModeReleasesIntoItsTargetWithItsColumns) {
  struct Caso {
    const char* nome;
    int posizione;
    bool tutte;
    int modo;  // Tag of "Carico da Produzione"
    // Expected as PERFCORR 1 on both proposals, whatever the line.
    bool forzaTot;
    // Written to the DEPOSITO of the settings. With 1, the line that has a bill of materials gets
    // CARPROD 1 and the other keeps 0, so the column depends on both values.
    int deposito;
    const char* target;
    const char* trace;
    // per proposal: code/note/PERFCORR/CARPROD[/RIFORD/DATADOC for work orders]
    QStringList proposte;
    const char* flag;  // ELAB1 ELAB2 ELAB3
  };
  const Caso casi[] = {
      {"position 0: purchase proposals", 0, false, 1, false, 0, "tbOrdForn", "tbTracc1",
       {"RL-A/-/0/0", "RL-B/URGENTE/0/0"}, "100"},
      {"all types: purchase proposals, every flag", 0, true, 1, false, 0, "tbOrdForn", "tbTracc1",
       {"RL-A/-/0/0", "RL-B/URGENTE/0/0"}, "111"},
      {"position 1: work orders with the customer order", 1, false, 1, false, 0, "tbOrdLav", "tbTracc2",
       {"RL-A/-/0/0/7001/-", "RL-B/URGENTE/0/0/7001/-"}, "010"},
      {"position 2, mode 1: purchase proposals", 2, false, 1, false, 0, "tbOrdForn", "tbTracc1",
       {"RL-A/-/0/0", "RL-B/URGENTE/0/0"}, "001"},
      {"position 2, mode 2: work orders with the document date", 2, false, 2, false, 0, "tbOrdLav", "tbTracc2",
       {"RL-A/-/0/0/0/150526", "RL-B/URGENTE/0/0/0/150526"}, "001"},
      {"position 3, mode 1: purchase proposals", 3, false, 1, false, 0, "tbOrdForn", "tbTracc1",
       {"RL-A/-/0/0", "RL-B/URGENTE/0/0"}, "001"},
      {"position 3, mode 2: work orders", 3, false, 2, false, 0, "tbOrdLav", "tbTracc2",
       {"RL-A/-/0/0/0/150526", "RL-B/URGENTE/0/0/0/150526"}, "001"},
      {"the source values kept", 0, false, 1, true, 0, "tbOrdForn", "tbTracc1", {"RL-A/-/1/0", "RL-B/URGENTE/1/0"}, "100"},
      {"a bill with the warehouse at position 1 loads from production", 0, false, 1, false, 1, "tbOrdForn", "tbTracc1",
       {"RL-A/-/0/1", "RL-B/URGENTE/0/0"}, "100"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Both targets and both trace tables are emptied for each case, since a case also checks that
    // the target it did not choose has nothing for plan 4.
    for (const char* t : {"tbOrdForn", "tbTracc1", "tbOrdLav", "tbTracc2", "tbTracc", "tbPianiff"})
      esegui(QString("DELETE FROM produz.%1").arg(t));
    // Flags and date go back to their start, otherwise the flags of one case would add to those of
    // the next and "010" could read "110".
    esegui("UPDATE produz.tbPianoP SET ELAB1 = 0, ELAB2 = 0, ELAB3 = 0, DATAULT = NULL");
    esegui("UPDATE produz.tbPianif SET DEPOSITO = $1", {c.deposito});
    // an earlier proposal of the plan, of whatever type, and one of another plan
    esegui(QString("INSERT INTO produz.%1 (CODPIAN, CODICE) VALUES (4, 'VECCHIA'), (5, 'ALTRO PIANO')").arg(c.target));
    // One trace for each plan. The release must remove the one of plan 4 together with its old
    // proposal and leave the one of plan 5.
    esegui(QString("INSERT INTO produz.%1 (CODPIAN, SQZ, RIFORD) VALUES (4, 1, 1), (5, 2, 2)").arg(c.trace));
    // a bill of materials without traces and a blank note; three traces and a note
    const int x = linea({.codice = "RL-A", .dist = true, .nota = "   ", .tracce = 0});
    // The line with traces is the second on purpose: traces attached to the wrong proposal, such
    // as the first one written, would fail the join below. The blank note of the first line must
    // arrive as Null, shown as "-".
    const int y = linea({.codice = "RL-B", .nota = "URGENTE", .tracce = 3});
    IngressoRilascio in = ingresso({x, y}, c.posizione);
    in.tutteModalita = c.tutte;
    in.modoCarico = c.modo;
    in.forzaTot = c.forzaTot;
    EsitoRilascio out;
    ASSERT_EQ(rilascia(in, out), 0) << testo(out);
    ASSERT_EQ(out.rifiuto, 0) << testo(out);
    EXPECT_EQ(out.proposte, 2);
    EXPECT_EQ(out.tracce, 3);
    const bool lav = QString(c.target) == "tbOrdLav";
    // The list is split at blanks afterwards, so only values without blanks may be joined here.
    // RIFORD and DATADOC are read for work orders only: position 1 carries the customer order
    // 7001, while the others carry 0 and the document date.
    const QString col = QStringLiteral("CODICE || '/' || COALESCE(CAST(NOTE AS text), '-') || '/' || PERFCORR || '/' || CARPROD") +
                        (lav ? QStringLiteral(" || '/' || RIFORD || '/' || COALESCE(CAST(DATADOC AS text), '-')") : QString());
    const QStringList mie =
        righe(QString("SELECT %1 FROM produz.%2 WHERE CODPIAN = 4 ORDER BY SQZ").arg(col, c.target)).split(' ');
    EXPECT_EQ(mie, c.proposte);
    // The old proposal of plan 4 is already excluded by the list just compared; this is the other
    // half, that the delete was limited to the plan.
    EXPECT_EQ(righe(QString("SELECT CODICE FROM produz.%1 WHERE CODPIAN = 5").arg(c.target)), "ALTRO PIANO");
    // the proposals copy the line's values, and their keys follow the lines' order
    EXPECT_EQ(righe(QString("SELECT CODICE1 || ':' || CODICE_CF || ':' || DATACONS || ':' || trim_scale(CAST(QUANTITA AS numeric)) || ':' "
                            "|| trim_scale(CAST(PREZZ_ACQU AS numeric)) || ':' || trim_scale(CAST(VX3 AS numeric)) "
                            "FROM produz.%1 WHERE CODPIAN = 4 ORDER BY SQZ LIMIT 1")
                        .arg(c.target)),
              "PADRE:801:200626:4:2.5:1.5");
    // the three trace rows point to the second proposal; the first has none
    EXPECT_EQ(righe(QString("SELECT t.RIFORD || ':' || t.QUANTITA FROM produz.%1 t JOIN produz.%2 p ON p.SQZ = t.SQZ "
                            "WHERE t.CODPIAN = 4 AND p.CODICE = 'RL-B' ORDER BY t.SQZ1")
                        .arg(c.trace, c.target)),
              "7001:1 7002:2 7003:3");
    // Three and not four: the join above would not show an old trace left without its proposal,
    // but this count does.
    EXPECT_EQ(conta(QString("SELECT count(*) FROM produz.%1 WHERE CODPIAN = 4").arg(c.trace)), 3);
    EXPECT_EQ(conta(QString("SELECT count(*) FROM produz.%1 WHERE CODPIAN = 5").arg(c.trace)), 1);
    const QString altra = lav ? "tbOrdForn" : "tbOrdLav";
    EXPECT_EQ(conta(QString("SELECT count(*) FROM produz.%1 WHERE CODPIAN = 4").arg(altra)), 0);
    EXPECT_EQ(righe("SELECT string_agg(CAST(ELAB AS text), '' ORDER BY SQZ) FROM produz.tbPianiff"), "11");
    // The date is stored with slashes, 01/06/26, although DataLav holds 010626.
    EXPECT_EQ(righe("SELECT ELAB1 || '' || ELAB2 || ELAB3 || ' ' || DATAULT FROM produz.tbPianoP WHERE CODICE = 4"),
              QString("%1 01/06/26").arg(c.flag));
  }
}

// A question does not wait inside the call. The release returns 0 with the question's number,
// writes nothing, and is called again from the start with one more answer recorded, until no
// question is left.
TEST_F(RilascioTest, NoLineOrANoToAQuestionWritesNothing) {
  const int x = linea({.tempApprv = 30, .tracce = 1});   // needed 20/06, 30 days from 01/06
  const int y = linea({.codice = "RL-B", .tracce = 1});
  const int z = linea({.codice = "RL-B", .tempApprv = 40, .tracce = 1});
  const QString prima = stato();
  EsitoRilascio out;
  ASSERT_EQ(rilascia(ingresso({}), out), 0);
  EXPECT_EQ(out.rifiuto, 145);
  // Starts without any answer, unlike si(), so that question 126 itself comes out.
  Risposte r;
  ASSERT_EQ(rilascia(ingresso({x, y, z}), out, r), 0);
  EXPECT_EQ(out.domanda, 126);
  r.registra(126, false);
  ASSERT_EQ(rilascia(ingresso({x, y, z}), out, r), 0);
  // After a No there is neither a question nor a refusal; the caller can tell only by the missing
  // proposals that nothing was done.
  EXPECT_EQ(out.domanda, 0);
  EXPECT_EQ(stato(), prima);
  // two lines whose procurement does not fit: one question each, in the lines' order
  r = si();
  ASSERT_EQ(rilascia(ingresso({x, y, z}), out, r), 0);
  EXPECT_EQ(out.domanda, 709);
  // The line and its article code come with the question. The middle line, with no procurement
  // time, is passed over without one.
  EXPECT_EQ(out.sqzDomanda, x);
  EXPECT_EQ(out.argomentiDomanda, QStringList{"RL-A"});
  // Answers to the same number are kept in turn: this first 709 belongs to the first line, and the
  // next 709 recorded will belong to the third.
  r.registra(709, true);
  ASSERT_EQ(rilascia(ingresso({x, y, z}), out, r), 0);
  EXPECT_EQ(out.domanda, 709);
  EXPECT_EQ(out.sqzDomanda, z);
  // A copy, so that the No for the third line can be tried and the same earlier answers then be
  // used again with a Yes.
  Risposte no = r;
  no.registra(709, false);
  ASSERT_EQ(rilascia(ingresso({x, y, z}), out, no), 0);
  EXPECT_EQ(out.domanda, 0);
  EXPECT_EQ(out.proposte, 0);
  EXPECT_EQ(stato(), prima);
  // Yes to both: released
  r.registra(709, true);
  ASSERT_EQ(rilascia(ingresso({x, y, z}), out, r), 0) << testo(out);
  EXPECT_EQ(out.proposte, 3);
  EXPECT_EQ(out.numeroAvviso(0), 43);
  EXPECT_EQ(stato(), "lines 111 / plan 100 01/06/26 / proposals 3 / traces 3");
  // a shown line released since: refused, nothing written
  const int w = linea({});
  // The open line stands before the released one. A release that wrote as it went would already
  // have made a proposal for it when it met the second.
  ASSERT_EQ(rilascia(ingresso({w, x}), out), 0);
  EXPECT_EQ(out.rifiuto, 9901);
  EXPECT_EQ(conta("SELECT ELAB FROM produz.tbPianiff WHERE SQZ = $1", {w}), 0);
  // The three proposals of the earlier release are still there, so the refusal came before the
  // delete of the plan's old proposals.
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbOrdForn"), 3);
}

TEST_F(RilascioTest, AFailureHalfWayKeepsTheEarlierProposalsTheLinesAndThePlan) {
  // the plan's earlier release: one proposal with its trace
  const int vecchia = linea({.tracce = 1});
  EsitoRilascio out;
  ASSERT_EQ(rilascia(ingresso({vecchia}), out), 0) << testo(out);
  // Puts the plan back to a state that differs from what a release writes. Flag 0 and the date
  // 010526 would both change if the plan's update outlived the failure.
  esegui("UPDATE produz.tbPianoP SET ELAB1 = 0, DATAULT = '010526'");
  QVector<int> nuove;
  for (int i = 0; i < 40; ++i) nuove << linea({.tracce = 2});
  const QString prima = stato();
  // stato() only counts the proposals; with keys and codes listed, a proposal deleted and written
  // again would be noticed.
  const QString proposte = righe("SELECT string_agg(SQZ || ':' || CODICE, ' ' ORDER BY SQZ) FROM produz.tbOrdForn");
  // The trigger counts the plan's proposals before each insert and fails once there are 29. The
  // old proposal has been deleted in the same transaction by then, so 29 new ones go in and the
  // thirtieth fails. Were the old one still there, the failure would fall on the twenty-ninth
  // line.
  esegui("CREATE FUNCTION produz.guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF (SELECT count(*) FROM produz.tbOrdForn WHERE CODPIAN = 4) >= 29 THEN RAISE EXCEPTION 'guasto'; END IF; "
         "RETURN NEW; END $$");
  esegui("CREATE TRIGGER guasto BEFORE INSERT ON produz.tbOrdForn FOR EACH ROW EXECUTE FUNCTION produz.guasto()");
  ASSERT_EQ(rilascia(ingresso(nuove), out), -1);
  EXPECT_TRUE(out.errore.presente());
  // the failure names the thirtieth line, whose proposal the server refused
  EXPECT_EQ(out.sqzFallita, nuove[29]);
  EXPECT_TRUE(out.errore.sezione.contains(QStringLiteral("[%1 ").arg(nuove[29]))) << out.errore.sezione.toStdString();
  // The delete of the old proposal, the 29 new ones and their traces are all undone together.
  EXPECT_EQ(stato(), prima);
  EXPECT_EQ(righe("SELECT string_agg(SQZ || ':' || CODICE, ' ' ORDER BY SQZ) FROM produz.tbOrdForn"), proposte);
  EXPECT_EQ(righe("SELECT ELAB1 || ' ' || DATAULT FROM produz.tbPianoP WHERE CODICE = 4"), "0 010526");
  // mended, the same lines release
  esegui("DROP TRIGGER guasto ON produz.tbOrdForn");
  ASSERT_EQ(rilascia(ingresso(nuove), out), 0) << testo(out);
  EXPECT_EQ(out.proposte, 40);
  // Forty lines with two traces each. The trace of the first release would make 81, so this also
  // shows it was removed.
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbTracc1"), 80);
  EXPECT_EQ(test::VerificaDati(*admin, "001", "24"), "");
}

// The three holds stand for the three kinds of row a release has to write or delete. Each must
// refuse it with -1 and leave no trace of a start.
TEST_F(RilascioTest, APlanOrAProposalHeldElsewhereRefusesTheReleaseNamingTheHolder) {
  const int x = linea({.tracce = 1});
  EsitoRilascio out;
  ASSERT_EQ(rilascia(ingresso({x}), out), 0) << testo(out);
  // This proposal belongs to the earlier release, so the next one has to delete it. That is why a
  // hold on it stops a release of quite another line.
  const int proposta = valore("SELECT SQZ FROM produz.tbOrdForn").toInt();
  const int y = linea({.tracce = 2});
  const QString prima = stato();
  db::ConnectionInfo bi = info("PRODUZ");
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  struct Caso {
    const char* nome;
    const char* tabella;
    const char* dove;
    int chiave;
    QStringList chiavi;
  };
  const Caso casi[] = {
      {"the plan held for Modify", "tbPianif", "CODICE = $1", impostazioni, {"CODICE"}},
      {"a proposal held in the issue window", "tbOrdForn", "SQZ = $1", proposta, {"SQZ"}},
      {"a line held for an edit", "tbPianiff", "SQZ = $1", y, {"CODICE", "SQZ"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The hold lasts for one turn of the loop, so each case meets just its own locked row.
    test::TenutaRighe tenuta(bi, c.tabella, c.dove, {c.chiave}, c.chiavi);
    EXPECT_EQ(rilascia(ingresso({y}), out), -1);
    const QString e = out.errore.errore.lockHolder().join(' ');
    EXPECT_TRUE(e.contains("BIANCHI")) << e.toStdString();
    EXPECT_EQ(stato(), prima) << "nothing deleted";
    // the total release too
    IngressoTotale t;
    t.rilascio = ingresso({y});
    Risposte r;
    // The total release asks its own question, 1546, and with this Yes it goes on without 126
    // being answered here.
    r.registra(1546, true);
    std::unique_ptr<db::Connection> cn = connect(QStringLiteral("PRODUZ"));
    EsitoTotale tot;
    EXPECT_EQ(EseguiTotale(*cn, ditta(), t, r, tot), -1) << testo(tot);
    EXPECT_TRUE(tot.errore.errore.lockHolder().join(' ').contains("BIANCHI"));
    EXPECT_EQ(stato(), prima);
  }
  // the workstation that holds the settings row for Modify releases itself
  std::unique_ptr<db::Connection> mio = connect("PRODUZ");
  {
    // Row locks last until their transaction ends, so the transaction is opened before BloccaRighe
    // and stays open across the release.
    db::Transaction tx(*mio);
    BloccaRighe(*mio, "PRODUZ", "tbPianif", {"CODICE"}, "CODICE = $1", {impostazioni});
    // The release runs on the very connection that holds the row, and a lock never conflicts with
    // its own transaction. On a new connection the same call would be refused like the first case
    // above.
    ASSERT_EQ(rilascia(ingresso({y}), out, si(), mio.get()), 0) << testo(out);
    EXPECT_EQ(out.proposte, 1);
    tx.commit();
  }
}

class TotaleTest : public RilascioTest {
 protected:
  void SetUp() override {
    RilascioTest::SetUp();
    // Inserted only when it is missing, so the set-up works whether or not the base data already
    // has this code.
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) SELECT 9, 'ORDINE FORNITORE', 'X', 'F' "
           "WHERE NOT EXISTS (SELECT 1 FROM varie.tbCausaliMg WHERE CODICE_CAUS = 9)");
    esegui("UPDATE produz.tbPianoP SET NUMORDCPNM = 1 WHERE CODICE = 4");
    esegui("UPDATE produz.tbPianif SET UNICOLANC = 1 WHERE CODICE = $1", {impostazioni});
    // order numbers in the context's year
    anno26 = ditta();
    // Changed on a copy, so the context given by ditta() keeps its own year for the checks that
    // use it.
    anno26.AnnoSfx = QStringLiteral("26");
  }
  // Answers the one question and opens a connection for each call. The operation date goes in with
  // hyphens, 01-06-26, and is found in the order as 010626.
  int totale(const QVector<int>& righe, EsitoTotale& out) {
    IngressoTotale t;
    t.rilascio = ingresso(righe);
    t.dataOperaz = QStringLiteral("01-06-26");
    Risposte r;
    r.registra(1546, true);
    std::unique_ptr<db::Connection> cn = connect(QStringLiteral("PRODUZ"));
    return EseguiTotale(*cn, anno26, t, r, out);
  }
  ContestoDitta anno26;
};

TEST_F(TotaleTest, TheShownLinesBecomeSupplierOrdersInOneStep) {
  const int x = linea({.fornitore = 801, .tracce = 2});
  const int y = linea({.codice = "RL-B", .fornitore = 802, .tracce = 1});
  const int senza = linea({.fornitore = 0});
  EsitoTotale out;
  // The line without a supplier stands between two good ones. It refuses the whole step before the
  // release, and out.rilascio says which line it was.
  ASSERT_EQ(totale({x, senza, y}, out), 0);
  EXPECT_EQ(out.rifiuto, 707);
  EXPECT_EQ(out.rilascio.sqzDomanda, senza);
  EXPECT_EQ(stato(), "lines 000 / plan 000 - / proposals 0 / traces 0");
  ASSERT_EQ(totale({x, y}, out), 0) << testo(out);
  EXPECT_TRUE(out.completa) << out.ordini.testo().toStdString();
  ASSERT_EQ(out.avvisi.size(), 1);
  EXPECT_TRUE(out.avvisi[0].contains(DizionMsg(1506))) << out.avvisi[0].toStdString();
  // One order for each supplier, numbered from 1 in the order of the lines.
  EXPECT_EQ(righe("SELECT string_agg(NUMERO || ':' || CODICE_CF || ':' || DATA, ' ' ORDER BY NUMERO_DOC) FROM moviment.tbMovOF"),
            "1:801:010626 2:802:010626");
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF"), 2);
  // The traces go all the way to the orders: 7001 and 7002 from the first line, and 7001 again
  // from the second.
  EXPECT_EQ(righe("SELECT string_agg(CAST(t.RIFORD AS text), ' ' ORDER BY t.RIFORD) FROM moviment.tbTraccOrdOF t"), "7001 7001 7002");
  EXPECT_EQ(righe("SELECT string_agg(CAST(ELAB AS text), '' ORDER BY SQZ) FROM produz.tbOrdForn"), "11");
  // The third line is the one without a supplier; it was left out of the second call and stays
  // open.
  EXPECT_EQ(righe("SELECT string_agg(CAST(ELAB AS text), '' ORDER BY SQZ) FROM produz.tbPianiff"), "110");
  EXPECT_EQ(test::VerificaDati(*admin, "001", "24"), "");
}

// The total release is one whole only up to the proposals. After that each supplier's order stands
// by itself, so a failure stops the run without undoing the orders before it.
TEST_F(TotaleTest, AFailedThirdOrderKeepsTheFirstTwoAndLeavesTheRestOpen) {
  QVector<int> righe3;
  for (int f : {801, 802, 803}) righe3 << linea({.fornitore = f, .tracce = 1});
  // Fails on the order's row and not on its head, so the head of the third order may already be
  // written at that moment and has to be undone with it.
  esegui("CREATE FUNCTION moviment.guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.CODICE_CF = 803 THEN RAISE EXCEPTION 'guasto'; END IF; RETURN NEW; END $$");
  esegui("CREATE TRIGGER guasto BEFORE INSERT ON moviment.tbMovvOF FOR EACH ROW EXECUTE FUNCTION moviment.guasto()");
  EsitoTotale out;
  // The call returns 0 although an order failed, because part of the work was done. The caller
  // must look at completa and at the notices.
  ASSERT_EQ(totale(righe3, out), 0) << testo(out);
  EXPECT_FALSE(out.completa);
  EXPECT_EQ(out.ordini.ordini.size(), 2);
  EXPECT_EQ(out.ordini.fornitoreFallito, 803);
  ASSERT_FALSE(out.avvisi.isEmpty());
  EXPECT_TRUE(out.avvisi.join(' ').contains("803")) << out.avvisi.join(' ').toStdString();
  EXPECT_EQ(righe("SELECT string_agg(CAST(CODICE_CF AS text), ' ' ORDER BY NUMERO_DOC) FROM moviment.tbMovOF"), "801 802");
  // the third group's proposal stays open, with its trace, for the issue window
  EXPECT_EQ(righe("SELECT string_agg(CODICE_CF || ':' || ELAB, ' ' ORDER BY SQZ) FROM produz.tbOrdForn"), "801:1 802:1 803:0");
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbTracc1 t JOIN produz.tbOrdForn p ON p.SQZ = t.SQZ WHERE p.CODICE_CF = 803"), 1);
  // the issue window's list of the plan's open proposals shows it
  CriteriOForn c;
  c.piano = 4;
  const CondizioneSql lista = ProposteOForn(c);
  std::unique_ptr<db::Connection> cn = connect(QStringLiteral("PRODUZ"));
  // Runs the condition built for the open proposals instead of a query of the test's own, so the
  // list and the flags left by the failed run are checked against each other.
  const db::Result aperte = cn->execute(lista.sql, lista.params);
  ASSERT_EQ(aperte.rows(), 1);
  EXPECT_EQ(aperte.value(0, aperte.column(QStringLiteral("CODICE_CF"))).toInt(), 803);
  // All three planned lines count as released, the third included: what is still open for it is
  // its proposal, not the line.
  EXPECT_EQ(righe("SELECT string_agg(CAST(ELAB AS text), '' ORDER BY SQZ) FROM produz.tbPianiff"), "111");
}

}  // namespace

namespace {

// The supplier choice meets a proposal held for an edit elsewhere: refused whole,
// naming the holder, nothing priced or grouped.
TEST_F(RilascioTest, TheSupplierChoiceRefusesAProposalHeldElsewhere) {
  const int x = linea({.tracce = 1});
  const int y = linea({.codice = "RL-B", .fornitore = 802});
  EsitoRilascio out;
  ASSERT_EQ(rilascia(ingresso({x, y}), out), 0) << testo(out);
  // The highest key is the second proposal, so the first is free and would be grouped if the
  // choice went on line by line.
  const int proposta = valore("SELECT max(SQZ) FROM produz.tbOrdForn").toInt();
  db::ConnectionInfo bi = info("PRODUZ");
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  IngressoPianiffOF1 in;
  in.piano = 4;
  in.dataLavoro = QStringLiteral("010626");
  std::unique_ptr<db::Connection> cn = connect(QStringLiteral("PRODUZ"));
  {
    test::TenutaRighe tenuta(bi, "tbOrdForn", "SQZ = $1", {proposta});
    EsitoPianiffOF1 g;
    // The return value runs the other way from RilasciaPianificazione: PianiffOF1 gives 0 when it
    // is refused and -1 when it is done, as the call after the hold shows.
    EXPECT_EQ(PianiffOF1(*cn, ditta(), in, g), 0);
    EXPECT_TRUE(g.errore.errore.lockHolder().join(' ').contains("BIANCHI"));
    // SEZ is still Null on both proposals, so the free one was not grouped either.
    EXPECT_EQ(conta("SELECT count(*) FROM produz.tbOrdForn WHERE SEZ IS NOT NULL"), 0);
  }
  EsitoPianiffOF1 g;
  EXPECT_EQ(PianiffOF1(*cn, ditta(), in, g), -1) << testo(g);
  // One group for 801 and one for 802, now that the hold has ended with the braces.
  EXPECT_EQ(g.gruppi.size(), 2);
}

}  // namespace
