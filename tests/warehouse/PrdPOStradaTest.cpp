// The quote and order window as a user works it: from the menu to a new quote with
// its party and rows, edited in the grid, saved by leaving the card, printed; the
// document kinds and what each shows; two workstations on one order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTabBar>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "platform/forms/Modal.h"
#include "platform/report/ReportView.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/warehouse/AltraPostazione.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "core/windows/MdBloccoRecord.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "documents/windows/frmPrdPOAL.h"
#include "documents/windows/frmPrdPODT/frmPrdPODT.h"
#include "platform/sys/Format.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

double ReadNumberOr0(const QString& t) {
  double v = 0;
  return ReadNumber(t, v) ? v : 0;
}

class PrdPOStradaTest : public test::PrdPOFinestraTest {
 protected:
  // A double click on the card's tab, as the user asks to edit it.
  // Every text of a preview's pages.
  static QString testi(frmSttpV* v) {
    QStringList t;
    for (const report::Page& p : v->CARViewer1->document().pages)
      for (const report::Op& op : p.ops)
        if (op.kind == report::Op::Text) t << op.text;
    return t.join('\n');
  }
  QVariant art_(const char* codice) { return art("SELECT NUMERO FROM tbArticoli WHERE CODICE = $1", {codice}); }
  QString pdfDi(frmSttpV* v) {
    const QString pdf = QDir::temp().filePath(QStringLiteral("prdpo-%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(pdf);
    v->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000)) return QString();
    QFile::remove(pdf);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

TEST_F(PrdPOStradaTest, AQuoteFromTheMenuToItsPrint) {
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Tag, QString("Preventivi"));
  // Each kind is open once: its menu tools wait for the window to close.
  EXPECT_FALSE(main->MainBar()->FindTool("Morvo", "Preventivi")->Enabled());
  EXPECT_FALSE(main->MainBar()->FindTool("zToolbar1", "Preventivi")->Enabled());

  crea(w);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const qlonglong doc = w->NumeroDocCorrente();
  ASSERT_GT(doc, 0);
  parte(w, "CARPENTERIA", true);
  EXPECT_EQ(w->Testa()->Value("NOMIN_CF").toString(), QString("CARPENTERIA METALLICA ZANARDI SNC"));
  EXPECT_TRUE(w->Modifica());
  riga(w, "CM-CUSC-6205", "4");
  riga(w, "PF-CERN-INOX60", "1");
  riga(w, "CM-VITE-M10X40", "100");
  ASSERT_EQ(w->Righe()->RecordCount(), 3);

  // The first row's ordered quantity from 4 to 6, the third row's net price to 0,10.
  cella(w, 0, 5, "6");
  cella(w, 2, 13, "0,1");
  EXPECT_TRUE(w->check2->isChecked());
  elenco(w);
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);

  // Saved: the party, the rows, the totals and their VAT.
  EXPECT_EQ(mov("SELECT NOMIN_CF FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toString(), QString("CARPENTERIA METALLICA ZANARDI SNC"));
  EXPECT_EQ(mov("SELECT count(*) FROM tbMovvPR WHERE NUMERO_DOC = $1", {doc}).toInt(), 3);
  EXPECT_DOUBLE_EQ(mov("SELECT QUANTITA2 FROM tbMovvPR WHERE NUMERO_DOC = $1 AND CODICE = 'CM-CUSC-6205'", {doc}).toDouble(), 6);
  EXPECT_DOUBLE_EQ(mov("SELECT PREZZ_VEND FROM tbMovvPR WHERE NUMERO_DOC = $1 AND CODICE = 'CM-VITE-M10X40'", {doc}).toDouble(), 10);
  const double righe = mov("SELECT sum(PREZZ_VEND) FROM tbMovvPR WHERE NUMERO_DOC = $1", {doc}).toDouble();
  EXPECT_NEAR(mov("SELECT TOTXXX FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toDouble(), righe, 0.005);
  EXPECT_NEAR(mov("SELECT TOTIVA FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toDouble(), std::round(righe * 22) / 100, 0.011);
  // The list is back, on the new quote, with the demo's open quotes beside it.
  EXPECT_EQ(w->NumeroDocCorrente(), doc);
  EXPECT_EQ(w->Testa()->RecordCount(), mov("SELECT count(*) FROM tbMovPR WHERE RUNDOC = 0").toInt());
  EXPECT_GT(w->Testa()->RecordCount(), 1);

  // "Videata + dati": the listed quotes with their rows, to PDF.
  SetModalHook([&](QDialog* d) {
    if (auto* x = qobject_cast<frmSqlXX*>(d)) {
      x->Opt2()->setChecked(true);
      x->Conferma(false);
    } else {
      d->close();
    }
  });
  w->barPrc->FindTool("Principale", "Stampa")->Click();
  SetModalHook(nullptr);
  eventi();
  ASSERT_FALSE(AnteprimeAperte().isEmpty());
  const QString testo = pdfDi(AnteprimeAperte().last());
  const QString numero = mov("SELECT NUMERO FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toString();
  EXPECT_TRUE(testo.contains("CARPENTERIA METALLICA ZANARDI SNC")) << testo.toStdString();
  for (const char* c : {"CM-CUSC-6205", "PF-CERN-INOX60", "CM-VITE-M10X40"}) EXPECT_TRUE(testo.contains(c)) << c;
  EXPECT_TRUE(testo.contains(numero));
  for (const auto& v : AnteprimeAperte())
    if (v) v->close();

  w->close();
  eventi();
  EXPECT_TRUE(main->MainBar()->FindTool("Morvo", "Preventivi")->Enabled());
  EXPECT_TRUE(main->MainBar()->FindTool("zToolbar1", "Preventivi")->Enabled());
}

// What each kind shows, as one table: its tables, key, tools, columns and menu tool,
// which each window gives back when it closes.
TEST_F(PrdPOStradaTest, EachKindOpensWithItsTablesToolsAndColumns) {
  apriMenu();
  struct Tipo {
    const char* band;
    const char* tool;
    const char* key;
    const char* tag;
    const char* tabella;  // SpcTB
    int vrf;
    bool fatturaElettronica, copiaDominio, impExp, revisione, residuo, crea;
    const char* menuTenuto;  // the menu tool held while the window is open, "" none
  } tipi[] = {
      {"Morvo", "Preventivi", "Cinque", "Preventivi", "PR", 5, false, true, false, false, true, true, "Preventivi"},
      {"Morvo", "Ordini Cliente", "Sei", "Ordini Cliente", "OC", 6, true, true, false, false, true, true, "Ordini Cliente"},
      {"M-4Altro", "Conf. Ord. Cliente", "Sei", "Ordini Cliente - Conferma", "OC", 6, false, false, false, false, true, false, ""},
      {"Morvo", "Ordini Fornitore", "Sette", "Ordini Fornitore", "OF", 7, false, false, true, true, true, true, "Ordini Fornitore"},
      {"M-4Altro", "Rich. Off. Fornitore", "Quattromila", "Rich. Offerta Fornitore", "RC", 4000, false, false, false, true, false,
       true, ""},
  };
  for (const Tipo& t : tipi) {
    SCOPED_TRACE(t.tool);
    frmPrdPO* w = apri(t.band, t.tool, t.key);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Tag, QString(t.tag));
    EXPECT_EQ(w->SpcTB, QString(t.tabella));
    EXPECT_EQ(w->vrf->text(), QString::number(t.vrf));
    EXPECT_EQ(w->windowTitle(), main->MainBar()->FindTool(t.band, t.tool)->Caption().isEmpty()
                                    ? QString(t.tool)
                                    : main->MainBar()->FindTool(t.band, t.tool)->Caption());
    const auto visibile = [&](const char* bar, const char* tool) {
      return w->findChild<ActiveBar*>(bar)->FindTool("Principale", tool)->Visible();
    };
    EXPECT_EQ(visibile("ActiveBarPP", "FatturaElettronica"), t.fatturaElettronica);
    EXPECT_EQ(visibile("ActiveBarPrc", "Copia Dominio"), t.copiaDominio);
    EXPECT_EQ(visibile("ActiveBarPrc", "ImpExpDoc"), t.impExp);
    EXPECT_EQ(visibile("ActiveBarPrc", "ImpExpDoc1"), t.impExp);
    for (const char* c : {"Crea", "Cancella", "Evasione", "Scarica", "Duplica"}) EXPECT_EQ(visibile("ActiveBarPrc", c), t.crea) << c;
    // The accounting data serve the customer orders; the custom fields wait for a card.
    EXPECT_EQ(w->ActiveBar21->ToolById(7)->Enabled(), t.vrf == 6 && t.crea);
    EXPECT_FALSE(w->ActiveBar21->ToolById(6)->Enabled());
    EXPECT_TRUE(w->ActiveBar21->ToolById(3)->Enabled());
    EXPECT_TRUE(w->ActiveBar21->ToolById(9)->Enabled());
    EXPECT_EQ(w->gridMovv->Column(18).Visible, t.revisione);
    if (t.revisione) EXPECT_EQ(w->gridMovv->Column(18).DataField, QString("REVV"));
    EXPECT_EQ(w->gridMovv->Column(6).Visible, t.residuo);
    EXPECT_EQ(w->gridMovv->Column(7).Visible, t.residuo);
    // The list: open documents of the kind's table; a request for quotation reads
    // whether it carries the articles' values.
    EXPECT_EQ(w->Testa()->RecordCount(),
              mov(QString("SELECT count(*) FROM tbMov%1 WHERE RUNDOC = 0").arg(t.tabella)).toInt());
    EXPECT_EQ(w->Testa()->HasField("INSVALART"), t.vrf == 4000);
    if (*t.menuTenuto) {
      EXPECT_FALSE(main->MainBar()->FindTool("Morvo", t.menuTenuto)->Enabled());
      EXPECT_FALSE(main->MainBar()->FindTool("zToolbar1", t.menuTenuto)->Enabled());
    }
    if (t.key == QLatin1String("Sei") && !t.crea) {
      // The confirmation view and the customer orders are never open together.
      EXPECT_TRUE(main->MainBar()->FindTool("Morvo", "Ordini Cliente")->Enabled());
      boxes->answer(vbOK);
      main->MainBar()->FindTool("Morvo", "Ordini Cliente")->Click();
      eventi();
      EXPECT_EQ(CollForm.Find("Sei"), w);
      EXPECT_TRUE(main->MainBar()->FindTool("Morvo", "Ordini Cliente")->Enabled());
    }
    w->close();
    eventi();
    EXPECT_EQ(CollForm.Find(t.key), nullptr);
    EXPECT_TRUE(main->MainBar()->FindTool(t.band, t.tool)->Enabled());
    if (*t.menuTenuto) EXPECT_TRUE(main->MainBar()->FindTool("zToolbar1", t.menuTenuto)->Enabled());
  }
  EXPECT_EQ(boxes->pending(), 0);
}

// Two workstations on one customer order: while another holds it, this one reads it
// only, and its double click and its satellite from the list are refused at once,
// naming who holds it; once the other has gone back to its list, this one edits the
// order as the other left it.
TEST_F(PrdPOStradaTest, AnOrderAnotherWorkstationHoldsIsReadOnlyUntilItIsReleased) {
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  // The other workstation opens order 10 on its card, as this window does.
  test::AltraPostazione altra("MOVIMENT", w->SqlFAD0);
  ASSERT_EQ(altra.blocca({"SELECT * FROM tbMovOC WHERE NUMERO_DOC = $1", {10}}), 0);
  ASSERT_TRUE(altra.bloccata);

  w->Testa()->FindKey("NUMERO_DOC", 10);
  ASSERT_FALSE(w->Testa()->Eof());
  w->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(w->SSTab1->tabText(1), TxtSchedaDC);
  EXPECT_FALSE(w->Modifica());
  // The double click on the tab asks for the lock: refused, naming the holder.
  boxes->answer(vbOK, "BIANCHI");
  doppioClicScheda(w);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(w->Modifica());
  EXPECT_FALSE(w->LockFlag());
  EXPECT_TRUE(boxes->boxes().last().text.contains("PC-MAGAZZINO")) << boxes->boxes().last().text.toStdString();
  elenco(w);
  // "Altra Destinazione" from the list locks first: refused the same way, no window opened.
  bool aperta = false;
  SetModalHook([&](QDialog* d) {
    aperta = true;
    d->close();
  });
  boxes->answer(vbOK, "BIANCHI");
  w->ActiveBar21->FindTool("Principale", "Altra Destinazione")->Click();
  eventi();
  SetModalHook(nullptr);
  EXPECT_FALSE(aperta);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(w->NumeroDocCorrente(), 10);

  // The other workstation changes the note and goes back to its list.
  altra.dc.Recordset()->SetValue("NOTE", "CAMBIATA DA BIANCHI");
  ASSERT_EQ(altra.rilascia(), 0);
  EXPECT_FALSE(altra.bloccata);

  w->SSTab1->setCurrentIndex(1);
  eventi();
  doppioClicScheda(w);
  EXPECT_TRUE(w->LockFlag());
  EXPECT_TRUE(w->Modifica());
  EXPECT_EQ(w->Testa()->Value("NOTE").toString(), QString("CAMBIATA DA BIANCHI"));
  elenco(w);
  EXPECT_FALSE(w->LockFlag());
}

// The server restarted under a card in edit: its lock is gone with the window's lock
// connection. The next action tells it once, in the program's words, and leaves the
// card read-only as the server has it; another workstation may then edit the order,
// and what this one had typed is never saved over it.
TEST_F(PrdPOStradaTest, ALockLostWithTheServerIsToldAtTheNextActionAndNothingIsSavedWithoutIt) {
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  eseguiIn("MOVIMENT", "UPDATE tbMovOC SET NOTE = 'PRIMA' WHERE NUMERO_DOC = 10");
  w->Testa()->Requery();
  w->Testa()->FindKey("NUMERO_DOC", 10);
  ASSERT_FALSE(w->Testa()->Eof());
  w->SSTab1->setCurrentIndex(1);
  eventi();
  doppioClicScheda(w);
  ASSERT_TRUE(w->LockFlag());
  ASSERT_TRUE(w->Modifica());
  w->Testa()->SetValue("NOTE", "SCRITTA DA ROSSI");

  // The session that holds the order's lock ends, as a restart of the server ends it.
  const auto valore = [&](const QString& sql) { return valoreIn("MOVIMENT", sql); };
  const qlonglong pid = valore("SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND granted AND "
                               "database = (SELECT oid FROM pg_database WHERE datname = current_database()) LIMIT 1")
                            .toLongLong();
  ASSERT_GT(pid, 0);
  eseguiIn("MOVIMENT", "SELECT pg_terminate_backend($1)", {pid});
  while (valore(QString("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt() != 0) eventi();

  // The next action: the lock's loss told once, the card read again, read-only.
  const QString perso = DizionMsg(9902);
  boxes->answer(vbOK, perso);
  w->barPP->FindTool("Principale", "Calcola")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_FALSE(w->Modifica());
  EXPECT_EQ(w->SSTab1->tabText(1), TxtSchedaDC);
  EXPECT_EQ(w->Testa()->Value("NOTE").toString(), QString("PRIMA"));

  // Another workstation now edits the order and saves it.
  db::ConnectionInfo i = InfoCatalogo("MOVIMENT");
  i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  auto altraConn = std::make_shared<db::Connection>();
  altraConn->open(i);
  DataControl altra;
  altra.SetConnectionString(i);
  auto elencoAltra = std::make_shared<db::Recordset>();
  elencoAltra->OpenParams(w->SqlFAD0.sql, w->SqlFAD0.params, altraConn);
  altra.SetRecordset(elencoAltra);
  CondizioneSql salvata;
  bool bloccata = false;
  ASSERT_EQ(BlockRdAdoTB(altraConn, &altra, salvata, {"SELECT * FROM tbMovOC WHERE NUMERO_DOC = $1", {10}}, bloccata, QVariant()), 0);
  ASSERT_TRUE(bloccata);
  altra.Recordset()->SetValue("NOTE", "CAMBIATA DA BIANCHI");
  QString key;
  ASSERT_EQ(SBlockRdAdoTB(altraConn, &altra, salvata, bloccata, key, QVariant()), 0);

  // This window leaves its card: nothing of it saved, the loss not told again.
  elenco(w);
  EXPECT_EQ(valore("SELECT NOTE FROM tbMovOC WHERE NUMERO_DOC = 10").toString(), QString("CAMBIATA DA BIANCHI"));
  int detti = 0;
  for (const BoxRecord& b : boxes->boxes()) detti += b.text.contains(perso) ? 1 : 0;
  EXPECT_EQ(detti, 1);
  EXPECT_TRUE(boxes->problems().isEmpty()) << boxes->problems().join('\n').toStdString();
}

// The header's satellites over a customer order: from the list each opens under the
// order's lock and may edit it, and what it changed is saved when the lock goes; from
// a card another workstation could be editing they only show; the custom fields come
// with the card.
TEST_F(PrdPOStradaTest, TheSatellitesEditTheHeaderUnderItsLockAndOnlyShowItFromAReadOnlyCard) {
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  w->Testa()->FindKey("NUMERO_DOC", 10);
  ASSERT_FALSE(w->Testa()->Eof());
  eseguiIn("MOVIMENT", "UPDATE tbMovOC SET TRASPMEZZ = NULL WHERE NUMERO_DOC = 10");
  struct Visto {
    QString finestra;
    bool modificabile = false;
    bool bloccato = false;
  } visto;
  const auto trasporto = [&](const char* mezzo) {
    visto = {};
    SetModalHook([&, mezzo](QDialog* d) {
      visto.finestra = d->metaObject()->className();
      visto.bloccato = w->LockFlag();
      if (auto* t = qobject_cast<frmPrdPODT*>(d)) {
        visto.modificabile = t->Combo4->isEnabled();
        if (*mezzo && visto.modificabile) {
          const int i = t->Combo4->findText(mezzo);
          ASSERT_GE(i, 0);
          t->Combo4->setCurrentIndex(i);
          emit t->Combo4->activated(i);
        }
      } else if (auto* a = qobject_cast<frmPrdPOAL*>(d)) {
        visto.modificabile = a->isEnabled();
      }
      d->close();
    });
  };
  trasporto("Vettore");
  w->ActiveBar21->ToolById(3)->Click();
  eventi();
  SetModalHook(nullptr);
  EXPECT_EQ(visto.finestra, QString("frmPrdPODT"));
  EXPECT_TRUE(visto.modificabile);
  EXPECT_TRUE(visto.bloccato);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(mov("SELECT TRASPMEZZ FROM tbMovOC WHERE NUMERO_DOC = 10").toString(), QString("Vettore"));
  EXPECT_EQ(w->NumeroDocCorrente(), 10);

  // The card as several workstations open it: read-only, and so are its satellites.
  w->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  ASSERT_EQ(w->SSTab1->tabText(1), TxtSchedaDC);
  ASSERT_TRUE(w->ActiveBar21->ToolById(6)->Enabled());
  trasporto("Mittente");
  w->ActiveBar21->ToolById(3)->Click();
  eventi();
  SetModalHook(nullptr);
  EXPECT_EQ(visto.finestra, QString("frmPrdPODT"));
  EXPECT_FALSE(visto.modificabile);
  EXPECT_EQ(w->Testa()->Value("TRASPMEZZ").toString(), QString("Vettore"));
  // The custom fields, captioned by the company's settings file.
  writeFile(PercorsoQuoteOrder(ContestoDaGlobali()), QByteArray("Collaudo\r\n"));
  trasporto("");
  w->ActiveBar21->ToolById(6)->Click();
  eventi();
  SetModalHook(nullptr);
  EXPECT_EQ(visto.finestra, QString("frmPrdPOAL"));
  elenco(w);
  EXPECT_FALSE(w->ActiveBar21->ToolById(6)->Enabled());
  EXPECT_EQ(mov("SELECT TRASPMEZZ FROM tbMovOC WHERE NUMERO_DOC = 10").toString(), QString("Vettore"));
  EXPECT_EQ(boxes->pending(), 0);
}

// The row detail of a customer order: the quantity changed there moves the row's
// commitment with it; the row deleted gives it all back, and the only row gone leaves
// the totals at zero.
TEST_F(PrdPOStradaTest, TheDetailsQuantityMovesTheCommitmentAndTheDeletionGivesItBack) {
  CnfNnTerm = 1;
  const QVariant numero = art_("CM-CUSC-6205");
  const double prima = art("SELECT IMPEGNATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble();
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  w->Testa()->FindKey("NUMERO_DOC", 7);
  ASSERT_FALSE(w->Testa()->Eof());
  w->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_TRUE(w->Modifica());
  ASSERT_EQ(w->Righe()->RecordCount(), 1);
  boxes->answer(vbYes, DizionMsg(76));
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmDetRig*>(d);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->MaskEdBox5->isEnabled());
    scrivi(f->MaskEdBox5, "6");
    lascia(f->MaskEdBox5);
    f->Chiudi();
  });
  w->DettaglioRiga();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_DOUBLE_EQ(w->Righe()->Value("QUANTITA").toDouble(), 6);
  EXPECT_DOUBLE_EQ(mov("SELECT QUANTITA FROM tbMovvOC WHERE NUMERO_DOC = 7").toDouble(), 6);
  EXPECT_DOUBLE_EQ(art("SELECT IMPEGNATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble(), prima - 6);
  EXPECT_DOUBLE_EQ(art("SELECT sum(QUANTITA) FROM tbSituaz0 WHERE NUMERO = $1 AND TIPO = 'C' AND RIFORD = 7", {numero}).toDouble(), 6);
  // The changed amount is in the boxes at once: the totals the card saves.
  EXPECT_FALSE(w->check2->isChecked());
  EXPECT_NEAR(ReadNumberOr0(w->MaskEdBox6->text()), mov("SELECT TOTXXX FROM tbMovOC WHERE NUMERO_DOC = 7").toDouble(), 0.005);

  w->CalcolaDoc();
  EXPECT_GT(w->MaskEdBox6->text().size(), 0);
  boxes->answer(vbYes, DizionMsg(3));
  w->CancellaRiga();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(w->Righe()->RecordCount(), 0);
  EXPECT_DOUBLE_EQ(art("SELECT IMPEGNATO FROM tbArt WHERE NUMERO = $1", {numero}).toDouble(), prima - 12);
  EXPECT_EQ(art("SELECT count(*) FROM tbSituaz0 WHERE NUMERO = $1 AND TIPO = 'C' AND RIFORD = 7", {numero}).toInt(), 0);
  for (MaskEdBox* b : {w->MaskEdBox5, w->MaskEdBox6, w->MaskEdBox101, w->MaskEdBox100})
    EXPECT_DOUBLE_EQ(ReadNumberOr0(b->text()), 0) << b->objectName().toStdString();
}

// The list prints of each kind, each on its own definition over the demo documents;
// what the user types into the dialog's filters is a value, never part of the formula.
TEST_F(PrdPOStradaTest, EachListPrintRunsItsReportOverTheKindsDocuments) {
  apriMenu();
  struct Stampa {
    const char* tool;
    const char* key;
    int scelta;
    const char* codice;  // typed into the code filter
    const char* atteso;  // a text the report shows; empty: it shows no row
    const char* assente = nullptr;
  } stampe[] = {
      {"Preventivi", "Cinque", 1, "", "MECCANICA FRATELLI PEZZOTTI SRL"},
      {"Preventivi", "Cinque", 3, "", "CM-CUSC-6206"},
      {"Preventivi", "Cinque", 4, "", "CM-CUSC-6206"},
      {"Ordini Cliente", "Sei", 1, "", "MECCANICA FRATELLI PEZZOTTI SRL"},
      {"Ordini Cliente", "Sei", 2, "", "CM-CUSC-6304"},
      {"Ordini Cliente", "Sei", 2, "CM-CUSC-6205", "CM-CUSC-6205", "CM-CUSC-6304"},
      {"Ordini Cliente", "Sei", 2, "ZZ' Or 'A' = 'A", "", "CM-CUSC-6304"},
      {"Ordini Cliente", "Sei", 3, "5", "MECCANICA FRATELLI PEZZOTTI SRL", "CARPENTERIA"},
      {"Ordini Cliente", "Sei", 4, "", "CM-CUSC-6304"},
      {"Ordini Cliente", "Sei", 5, "", "MOLLIFICIO BERGAMASCO SNC"},
      {"Ordini Cliente", "Sei", 7, "", "MECCANICA FRATELLI PEZZOTTI SRL"},
      {"Ordini Cliente", "Sei", 8, "", "CM-CUSC-6304"},
      {"Ordini Cliente", "Sei", 9, "", "CM-CUSC-6304"},
      {"Ordini Fornitore", "Sette", 1, "", "MOLLIFICIO BERGAMASCO SNC"},
      {"Ordini Fornitore", "Sette", 2, "", "CM-CUSC-6304"},
      {"Ordini Fornitore", "Sette", 3, "", "MOLLIFICIO BERGAMASCO SNC"},
      {"Ordini Fornitore", "Sette", 5, "", "MECCANICA FRATELLI PEZZOTTI SRL"},
      {"Rich. Off. Fornitore", "Quattromila", 1, "", "INOX CENTER ITALIA SRL"},
  };
  for (const Stampa& st : stampe) {
    SCOPED_TRACE(QString("%1 %2 %3").arg(st.tool).arg(st.scelta).arg(st.codice).toStdString());
    frmPrdPO* w = qobject_cast<frmPrdPO*>(CollForm.Find(st.key));
    if (!w) w = apri(QString(st.tool).startsWith("Rich.") ? "M-4Altro" : "Morvo", st.tool, st.key);
    ASSERT_TRUE(w);
    const int prima = AnteprimeAperte().size();
    SetModalHook([&](QDialog* d) {
      auto* x = qobject_cast<frmSqlXX*>(d);
      ASSERT_TRUE(x);
      x->Opt[st.scelta - 1]->setChecked(true);
      x->MaskEdBox5->setText(st.codice);
      x->Conferma(false);
    });
    w->barPrc->FindTool("Principale", "Stampa")->Click();
    SetModalHook(nullptr);
    eventi();
    ASSERT_EQ(AnteprimeAperte().size(), prima + 1);
    const QString testo = testi(AnteprimeAperte().last());
    if (*st.atteso) EXPECT_TRUE(testo.contains(st.atteso)) << testo.toStdString();
    if (st.assente) EXPECT_FALSE(testo.contains(st.assente)) << testo.toStdString();
  }
  // A party code that is no number is refused before anything runs.
  frmPrdPO* w = qobject_cast<frmPrdPO*>(CollForm.Find("Sei"));
  ASSERT_TRUE(w);
  const int prima = AnteprimeAperte().size();
  boxes->answer(vbOK, DizionMsg(223));
  SetModalHook([&](QDialog* d) {
    auto* x = qobject_cast<frmSqlXX*>(d);
    ASSERT_TRUE(x);
    x->Opt[2]->setChecked(true);
    x->MaskEdBox5->setText("1 Or 1 = 1");
    x->Conferma(false);
  });
  w->barPrc->FindTool("Principale", "Stampa")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(AnteprimeAperte().size(), prima);
  EXPECT_EQ(boxes->pending(), 0);
  for (const auto& v : AnteprimeAperte())
    if (v) v->close();
}

}  // namespace
