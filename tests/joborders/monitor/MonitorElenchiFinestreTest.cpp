// The job-order monitor, the code list and the serial-number register, the job-order
// window's side sheets and the job orders' prints and analyses, as a user works them
// from the menus on the demo company: the monitor filled and searched, its settings
// refused without harm; a code kept because a job order uses it; a serial number picked
// into a job order; the sheets of the list tab under the document's record lock, given
// back when they close; the totals' notes record made once; a job order and the
// summary of the year's rows printed to PDF.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <functional>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "joborders/engine/MonitorCommIniziale.h"
#include "joborders/windows/MdStampeCommFinestre.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmComm0.h"
#include "joborders/windows/frmCommMN/frmCommMN.h"
#include "joborders/windows/frmCommVR.h"
#include "joborders/windows/frmSqlComm.h"
#include "joborders/windows/frmVarie/frmVarie.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "parties/windows/frmVAgend.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Modal.h"
#include "platform/report/Export.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/engineering/IngegneriaTest.h"
#include "tests/support/TenutaRighe.h"

using namespace morvo;

namespace {

// The settings file as the installer writes it (Windows lines, cp1252).
const QByteArray kImpostazioni = commesse::ImpostazioniMonitorIniziali().join("\r\n").toLatin1() + "\r\n";
const char* const kPercorso = "C:\\MORVOW\\CONDIVISA\\DITTA001\\CommesseMonitor.ini";

class MonitorElenchiFinestreTest : public test::IngegneriaTest {
 protected:
  void SetUp() override {
    IngegneriaTest::SetUp();
    DataLav = "150326";
    AnnoSfx = "26";
    ListAnni = QStringList{"2025", "2026", "", "", "", "", "", "", "", ""};
    CnfNnTerm = 1;
    CnfIvaCod = 22;
    PercIva = 22;
    AliqIva = "IVA 22%";
    ValutaNome = "EURO";
    NumDec = 2;
    writeFile(kPercorso, kImpostazioni);
    Principale::CancellaAzioni();
    RegistraCommesse();
    RegistraMonitorElenchiComm();
    main = new Principale;
    CollForm.Add(main, "Zero");
    main->Load();
    main->show();
  }
  void TearDown() override {
    frmComm::ApreListePrelievo = nullptr;
    IngegneriaTest::TearDown();
  }
  QVariant comm(const QString& sql, const QVariantList& p = {}) const { return valoreIn("COMMESSE", sql, p); }
  int contaComm(const QString& sql, const QVariantList& p = {}) const { return comm(sql, p).toInt(); }
  frmComm* commesse(const char* voce = "Commesse") {
    menu("Produzione", voce)->Click();
    eventi();
    return finestra<frmComm>();
  }
  static Tool* strumento(ActiveBar* bar, const char* name) {
    return bar->FindTool(QStringLiteral("Principale"), QString::fromUtf8(name));
  }
  // Whether another workstation could take the job order's record lock now.
  bool liberaPerAltri(long numero) {
    auto other = connect("COMMESSE");
    db::Transaction tx(*other);
    try {
      BloccaRighe(*other, other->DefaultDatabase(), "tbCom26", {"NUMERO_DOC"}, "NUMERO_DOC = $1", {qlonglong(numero)});
      return true;
    } catch (const MorvoError&) {
      return false;
    }
  }
  // "Analisi Commesse" from its menu entry: option `o` (counted from 0), its caption
  // checked, the dialog filled by `riempi` and confirmed to the preview; the other
  // dialogs it opens (a picker) go to `altri`, or are closed. False when the
  // analyses' dialog never came.
  bool analisi(int o, const char* didascalia, const std::function<void(frmSqlXX*)>& riempi,
               const std::function<void(QDialog*)>& altri = nullptr) {
    bool visto = false;
    modale([&](QDialog* d) {
      auto* x = qobject_cast<frmSqlXX*>(d);
      if (!x) {
        if (altri)
          altri(d);
        else
          d->close();
        return;
      }
      visto = true;
      EXPECT_EQ(x->Opt[o]->text(), didascalia);
      x->Opt[o]->click();
      riempi(x);
      x->Conferma(false);
    });
    menu("Analisi", "Analisi Commesse")->Click();
    eventi();
    modale(nullptr);
    return visto;
  }
  // The last preview exported to PDF, as text (empty without pdftotext).
  QString anteprimaPdf(const char* nome) {
    if (AnteprimeAperte().isEmpty()) return QStringLiteral("<no preview>");
    frmSttpV* preview = AnteprimeAperte().last();
    const QString pdf = root() + "/" + nome + ".pdf";
    preview->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
    return pdftotext() ? testoPdf(pdf) : QString();
  }
};

TEST_F(MonitorElenchiFinestreTest, TheMonitorIsFilledSearchedAndShowsAJobOrdersRows) {
  Tool* voce = menu("Analisi", "Monitor Commesse");
  ASSERT_TRUE(voce->Enabled());
  voce->Click();
  eventi();
  frmCommMN* w = finestra<frmCommMN>();
  ASSERT_TRUE(w);
  EXPECT_FALSE(voce->Enabled()) << "one monitor at a time";
  // The settings' columns and search boxes.
  const QVector<GridColumn> cols = w->GridMov->Columns();
  ASSERT_EQ(cols.size(), 10);
  EXPECT_EQ(cols[4].Caption, "Cliente");
  EXPECT_EQ(cols[4].DataField, "NOMIN_CF");
  EXPECT_FALSE(w->MaskkRic[8]->isHidden());
  EXPECT_TRUE(w->MaskkRic[0]->isHidden());
  // Each box shown stands over the column it searches and names it.
  eventi();
  int mostrate = 0;
  for (MaskEdBox* b : w->MaskkRic) {
    if (b->isHidden()) continue;
    ++mostrate;
    const int x = w->GridMov->viewport()->mapFromGlobal(b->mapToGlobal(b->rect().center())).x();
    const int sotto = w->GridMov->horizontalHeader()->logicalIndexAt(x);
    ASSERT_GE(sotto, 0) << b->objectName().toStdString();
    EXPECT_EQ(cols[sotto].DataField, b->Tag.mid(1)) << b->objectName().toStdString();
    EXPECT_EQ(b->toolTip(), msg(1499) + " " + cols[sotto].Caption);
  }
  EXPECT_GT(mostrate, 1);
  int da = 0, a = 0;
  ASSERT_TRUE(w->Anni(da, a));
  EXPECT_EQ(da, 2025);
  EXPECT_EQ(a, 2026);

  // "Calcola": both years' job orders.
  const int tutte = contaComm("SELECT (SELECT count(*) FROM tbCom25) + (SELECT count(*) FROM tbCom26)");
  boxes->answer(vbYes, msg(35));
  strumento(w->ActiveBarPrc, "Calcola")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(contaComm("SELECT count(*) FROM tbTmpCom"), tutte);
  ASSERT_TRUE(w->DatMov->Recordset());
  EXPECT_EQ(w->DatMov->Recordset()->RecordCount(), tutte);

  // The customer's box: the job orders whose customer begins with it.
  scrivi(w->MaskkRic[6], "d'angelo");
  lascia(w->MaskkRic[6]);
  db::Recordset& rs = *w->DatMov->Recordset();
  const int dangelo = contaComm("SELECT count(*) FROM tbTmpCom WHERE NOMIN_CF = 'D''ANGELO MACCHINE UTENSILI SRL'");
  ASSERT_GT(dangelo, 0);
  EXPECT_EQ(rs.RecordCount(), dangelo);
  // Letters in the number's box: told, the list as it was.
  boxes->answer(vbOK, msg(223));
  scrivi(w->MaskkRic[8], "3 OR 1=1");
  lascia(w->MaskkRic[8]);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(w->DatMov->Recordset()->RecordCount(), dangelo);
  scrivi(w->MaskkRic[8], "3");
  lascia(w->MaskkRic[8]);
  ASSERT_EQ(w->DatMov->Recordset()->RecordCount(), 1);
  EXPECT_EQ(w->DatMov->Recordset()->Value("ANNO").toInt(), 26);

  // The detail: the header's first columns and the job order's rows, read only.
  bool visto = false;
  modale([&](QDialog* d) {
    auto* det = qobject_cast<frmCommMN1*>(d);
    if (!det) {
      d->close();
      return;
    }
    visto = true;
    EXPECT_EQ(det->Label1[0]->text(), "Numero");
    EXPECT_EQ(det->MaskEdBox1[0]->text().trimmed(), "3");
    ASSERT_TRUE(det->DatMovv->Recordset());
    EXPECT_EQ(det->DatMovv->Recordset()->RecordCount(), contaComm("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 3"));
    d->close();
  });
  strumento(w->ActiveBarPrc, "Anteprima")->Click();
  eventi();
  EXPECT_TRUE(visto);
  modale(nullptr);

  // A settings file with a line the monitor cannot use: told with the line, and the
  // table stays as it was.
  writeFile(kPercorso, QByteArray(kImpostazioni).replace("[CODDES] [nvarchar](15)", "[CODDES] [varchar](15)"));
  boxes->answer(vbYes, msg(35));
  boxes->answer(vbOK, msg(9804));
  strumento(w->ActiveBarPrc, "Setting")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(contaComm("SELECT count(*) FROM tbTmpCom"), tutte);
  EXPECT_EQ(contaComm("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'commesse' AND table_name = 'tbtmpcom'"), 15);

  chiudi(w);
  EXPECT_TRUE(voce->Enabled());
}

TEST_F(MonitorElenchiFinestreTest, TheCodeListKeepsAUsedCodeAndTakesANewOne) {
  Tool* voce = menu("Produzione", "Elenco ...");
  bool visto = false;
  modale([&](QDialog* d) {
    auto* v = qobject_cast<frmVarie*>(d);
    if (!v) {
      d->close();
      return;
    }
    visto = true;
    EXPECT_EQ(v->windowTitle(), voce->Caption());
    EXPECT_EQ(v->Frame1->title().trimmed(), "Dati tecnici dell'impianto");
    EXPECT_EQ(v->GridMov->Columns()[2].Caption, "Potenza kW");
    EXPECT_EQ(v->GridMov->Columns()[11].Caption, "Garanzia mesi");
    ASSERT_TRUE(v->DatMov->Recordset());
    EXPECT_EQ(v->DatMov->Recordset()->RecordCount(), 3);
    // CARP-01 is the code of a job order of the year.
    vaiA(v->DatMov, "CODDES", "CARP-01");
    boxes->answer(vbYes, msg(3));
    boxes->answer(vbOK, msg(47));
    v->Strumento("Elimina")->Click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(contaComm("SELECT count(*) FROM tbVarie WHERE CODDES = 'CARP-01'"), 1);
    // COLL-02 is free.
    vaiA(v->DatMov, "CODDES", "COLL-02");
    boxes->answer(vbYes, msg(3));
    v->Strumento("Elimina")->Click();
    eventi();
    EXPECT_EQ(contaComm("SELECT count(*) FROM tbVarie WHERE CODDES = 'COLL-02'"), 0);
    // A new code left with nothing typed goes, asking nothing: the list has its rows
    // again (it showed the new row alone), on the row it stood on.
    const auto codici = [v] {
      QStringList l;
      db::Recordset& rs = *v->DatMov->Recordset();
      for (int i = 1; i <= rs.RecordCount(); ++i) l << rs.ValueAt(i, rs.FieldIndex("CODDES")).toString();
      return l;
    };
    vaiA(v->DatMov, "CODDES", "CARP-01");
    const QStringList prima = codici();
    v->Strumento("Nuovo")->Click();
    eventi();
    ASSERT_TRUE(v->SchedaAperta());
    EXPECT_EQ(v->DatMov->Recordset()->RecordCount(), 1);
    EXPECT_EQ(contaComm("SELECT count(*) FROM tbVarie WHERE CODDES = $1", {CnfAutoCdA}), 1);
    elenco(v);
    EXPECT_FALSE(v->SchedaAperta());
    EXPECT_EQ(contaComm("SELECT count(*) FROM tbVarie WHERE CODDES = $1", {CnfAutoCdA}), 0);
    EXPECT_EQ(codici(), prima);
    EXPECT_EQ(v->DatMov->Recordset()->Value("CODDES").toString(), "CARP-01");
    EXPECT_TRUE(v->Strumento("Nuovo")->Enabled());
    // A new code, written on its card.
    v->Strumento("Nuovo")->Click();
    eventi();
    ASSERT_TRUE(v->SchedaAperta());
    EXPECT_EQ(v->MaskEdBox2->text().trimmed(), CnfAutoCdA);
    scrivi(v->MaskEdBox2, "IMP-09");
    scrivi(v->MaskEdBox3, "IMPIANTO DI LAVAGGIO");
    scrivi(v->Campi[0], "22");
    lascia(v->Campi[0]);
    elenco(v);
    EXPECT_FALSE(v->SchedaAperta());
    v->close();
  });
  voce->Click();
  eventi();
  modale(nullptr);
  EXPECT_TRUE(visto);
  EXPECT_EQ(comm("SELECT DESCRIZIONE || '|' || CAMPO1 FROM tbVarie WHERE CODDES = 'IMP-09'").toString(), "IMPIANTO DI LAVAGGIO|22");
  EXPECT_EQ(contaComm("SELECT count(*) FROM tbVarie WHERE CODDES = $1", {CnfAutoCdA}), 0);
  EXPECT_TRUE(voce->Enabled()) << "the modal list leaves its entry usable";
}

TEST_F(MonitorElenchiFinestreTest, TheCardTakesItsCodeFromTheCodeList) {
  frmComm* w = commesse();
  ASSERT_TRUE(w);
  vaiA(w->DatMovCtl, "NUMERO_DOC", 4);
  w->SSTab1->SetTab(1);
  ASSERT_TRUE(w->LockFlag());
  ASSERT_TRUE(w->Command8->isEnabled());
  bool scelto = false;
  modale([&](QDialog* d) {
    auto* v = qobject_cast<frmVarie*>(d);
    if (!v) {
      d->close();
      return;
    }
    // The list alone, to choose from.
    EXPECT_FALSE(v->SSTab1->isTabVisible(1));
    EXPECT_FALSE(v->Strumento("Nuovo")->Enabled());
    vaiA(v->DatMov, "CODDES", "COLL-02");
    v->Strumento("Conferma")->Click();
    scelto = true;
  });
  w->Command8->click();
  eventi();
  modale(nullptr);
  ASSERT_TRUE(scelto);
  EXPECT_EQ(w->MaskEdBox6->text().trimmed(), "COLL-02");
  EXPECT_EQ(w->MaskEdBox5->text().trimmed(), "COLLAUDI PRESSO CLIENTE");
  w->SSTab1->SetTab(0);
  EXPECT_EQ(comm("SELECT CODDES || '|' || DESCRIZIONE FROM tbCom26 WHERE NUMERO_DOC = 4").toString(), "COLL-02|COLLAUDI PRESSO CLIENTE");
  // Browsing a fulfilled job order, the button stays greyed.
  vaiA(w->DatMovCtl, "NUMERO_DOC", 3);
  w->SSTab1->SetTab(1);
  EXPECT_FALSE(w->Command8->isEnabled());
  w->SSTab1->SetTab(0);
}

// The code list as a picker for others: the job-order search dialog's "Elenco ..."
// condition (mode 1), and the row code of a special price sheet's current row,
// saved at once (mode 2); a picker closed without a choice changes nothing.
TEST_F(MonitorElenchiFinestreTest, TheCodeListPicksForTheSearchAndForASheetRow) {
  const auto scegli = [&](const char* codice) {
    return [this, codice](QDialog* d) {
      auto* v = qobject_cast<frmVarie*>(d);
      ASSERT_TRUE(v);
      if (!codice) {
        v->Strumento("Uscita")->Click();
        return;
      }
      vaiA(v->DatMov, "CODDES", codice);
      v->Strumento("Conferma")->Click();
    };
  };
  frmComm* w = commesse();
  ASSERT_TRUE(w);
  bool cercato = false;
  modale([&](QDialog* d) {
    if (auto* f = qobject_cast<frmSqlComm*>(d)) {
      f->Command5->click();
      eventi();
      EXPECT_EQ(f->MaskEdBox11->text().trimmed(), "RIP-07");
      cercato = true;
      f->reject();
      return;
    }
    scegli("RIP-07")(d);
  });
  strumento(w->ActiveBar22, "Ricerca")->Click();
  eventi();
  modale(nullptr);
  EXPECT_TRUE(cercato);

  const qlonglong sqz = comm("INSERT INTO tbListt (NUMERO_DOC, CODDES, CAMPO1) VALUES (1, 'CARP-01', '12,50') RETURNING SQZ").toLongLong();
  QWidget foglio;
  auto* righe = new DataControl(&foglio, QStringLiteral("DatMovv"));
  QString path = Catalogo::Commesse().percorso();
  QString sql = QStringLiteral("SELECT * FROM tbListt WHERE NUMERO_DOC = 1 ORDER BY SQZ");
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  ASSERT_EQ(ApriDBAdo(nullptr, righe, path, sql, cn, rs), 0);
  righe->SetRecordset(rs);
  rs->FindKey(QStringLiteral("SQZ"), sqz);
  ASSERT_FALSE(rs->Eof());
  modale(scegli(nullptr));
  EXPECT_EQ(RifElenco(2, new frmVarie(&foglio), &foglio), -1);
  modale(scegli("COLL-02"));
  EXPECT_EQ(RifElenco(2, new frmVarie(&foglio), &foglio), 0);
  modale(nullptr);
  EXPECT_EQ(comm("SELECT CODDES || '|' || CAMPO1 FROM tbListt WHERE SQZ = $1", {sqz}).toString(), "COLL-02|12,50");
}

TEST_F(MonitorElenchiFinestreTest, ASerialNumberPickedIntoAJobOrderAndItsDataIntoTheRegister) {
  frmComm* w = commesse();
  ASSERT_TRUE(w);
  vaiA(w->DatMovCtl, "NUMERO_DOC", 2);
  w->SSTab1->SetTab(1);
  ASSERT_EQ(w->SSTab1->Tab(), 1);
  ASSERT_TRUE(w->LockFlag());
  bool scelta = false;
  modale([&](QDialog* d) {
    if (auto* v = qobject_cast<frmVarie*>(d)) {
      // The register as a picker: its list, "Conferma" on the chosen entry.
      EXPECT_EQ(v->Registro(), commesse::Registro::Matricole);
      EXPECT_TRUE(v->Strumento("Conferma")->Visible());
      vaiA(v->DatMov, "MATRICOLA", "MT-2026-0002");
      v->Strumento("Conferma")->Click();
      scelta = true;
      return;
    }
    if (auto* vr = qobject_cast<frmCommVR*>(d)) {
      ASSERT_TRUE(vr->Command8->isEnabled());
      vr->Command8->click();
      eventi();
      EXPECT_EQ(vr->MaskEdBox27->text().trimmed(), "MT-2026-0002");
      EXPECT_EQ(vr->MaskEdBox28->text().trimmed(), "MAN-VERN-02");
      // The serial data, changed, written back into the register over the same number.
      scrivi(vr->MaskEdBox28, "MAN-VERN-03");
      lascia(vr->MaskEdBox28);
      boxes->answer(vbYes, msg(3));
      boxes->answer(vbYes, msg(655));
      vr->Command1->click();
      eventi();
      boxes->answer(vbYes, msg(620));
      d->close();
      return;
    }
    d->close();
  });
  strumento(w->ActiveBar23, "Varie")->Click();
  eventi();
  modale(nullptr);
  EXPECT_TRUE(scelta);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(comm("SELECT MANUALE FROM tbMatricole WHERE MATRICOLA = 'MT-2026-0002'").toString(), "MAN-VERN-03");
  EXPECT_EQ(contaComm("SELECT count(*) FROM tbMatricole"), 3);
  w->SSTab1->SetTab(0);
  EXPECT_EQ(comm("SELECT MATRICOLA || '|' || SCHEMA1 FROM tbCom26 WHERE NUMERO_DOC = 2").toString(), "MT-2026-0002|SCH-EL-210")
      << "the card saves what the picker put in";
}

TEST_F(MonitorElenchiFinestreTest, AListTabSheetWorksUnderTheRecordLockAndGivesItBack) {
  frmComm* w = commesse();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->SSTab1->Tab(), 0);
  vaiA(w->DatMovCtl, "NUMERO_DOC", 4);
  EXPECT_TRUE(strumento(w->ActiveBar21, "Note")->Enabled()) << "the side bars serve the list tab";
  EXPECT_TRUE(liberaPerAltri(4));
  bool visto = false;
  modale([&](QDialog* d) {
    auto* n = qobject_cast<frmVAgend*>(d);
    if (!n) {
      d->close();
      return;
    }
    visto = true;
    EXPECT_FALSE(liberaPerAltri(4)) << "the sheet holds the job order's lock";
    n->RichTextBox1->setPlainText("Consegna a piano terra");
    d->close();
  });
  strumento(w->ActiveBar21, "Note")->Click();
  eventi();
  modale(nullptr);
  EXPECT_TRUE(visto);
  EXPECT_TRUE(liberaPerAltri(4)) << "given back when the sheet closed";
  EXPECT_EQ(comm("SELECT ANNOTAZ2 FROM tbCom26 WHERE NUMERO_DOC = 4").toString(), "Consegna a piano terra");
  EXPECT_FALSE(w->LockFlag());

  // Another workstation holds the job order: the sheet does not open, the holder is named.
  {
    db::ConnectionInfo bi = info("COMMESSE");
    bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    test::TenutaRighe b(bi, "tbCom26", "NUMERO_DOC = $1", {qlonglong(4)}, {"NUMERO_DOC"});
    visto = false;
    modale([&](QDialog* d) {
      visto = true;
      d->close();
    });
    boxes->answer(vbOK, "BIANCHI");
    strumento(w->ActiveBar21, "Note")->Click();
    eventi();
    modale(nullptr);
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_FALSE(visto);
  }
  EXPECT_TRUE(liberaPerAltri(4));

  // A sheet whose note the database refuses: the failure is told once, and the lock
  // goes all the same.
  eseguiIn("COMMESSE",
           "CREATE FUNCTION rifiuta_nota() RETURNS trigger LANGUAGE plpgsql AS "
           "$$BEGIN IF NEW.ANNOTAZ2 = 'RIFIUTATA' THEN RAISE EXCEPTION 'nota rifiutata'; END IF; RETURN NEW; END$$");
  eseguiIn("COMMESSE", "CREATE TRIGGER rifiuta_nota BEFORE UPDATE ON tbCom26 FOR EACH ROW EXECUTE FUNCTION rifiuta_nota()");
  modale([&](QDialog* d) {
    if (auto* n = qobject_cast<frmVAgend*>(d)) n->RichTextBox1->setPlainText("RIFIUTATA");
    d->close();
  });
  boxes->answer(vbOK, "nota rifiutata");
  strumento(w->ActiveBar21, "Note")->Click();
  eventi();
  modale(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(liberaPerAltri(4)) << "no lock left behind by the failed sheet";
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(comm("SELECT ANNOTAZ2 FROM tbCom26 WHERE NUMERO_DOC = 4").toString(), "Consegna a piano terra");
  eseguiIn("COMMESSE", "DROP TRIGGER rifiuta_nota ON tbCom26");

  // "Calcola" from the list: the totals of an open job order, nothing on a fulfilled one.
  eseguiIn("COMMESSE", "UPDATE tbCom26 SET TOTXXX = 0 WHERE NUMERO_DOC IN (2, 3)");
  w->DatMovCtl->Refresh();
  for (long n : {2L, 3L}) {
    vaiA(w->DatMovCtl, "NUMERO_DOC", qlonglong(n));
    strumento(w->ActiveBar21, "Calcola")->Click();
    eventi();
    EXPECT_TRUE(liberaPerAltri(n));
  }
  EXPECT_GT(comm("SELECT TOTXXX FROM tbCom26 WHERE NUMERO_DOC = 2").toDouble(), 0);
  EXPECT_EQ(comm("SELECT TOTXXX FROM tbCom26 WHERE NUMERO_DOC = 3").toDouble(), 0) << "a fulfilled job order is not computed";

  // "Lista Prelievo" while the picking-list window is open (its entry greyed): 131.
  bool aperta = false;
  frmComm::ApreListePrelievo = [&](frmComm*, const QString&) { aperta = true; };
  Tool* liste = main->MainBar()->FindTool("Produzione", "Liste Prelievo");
  ASSERT_TRUE(liste);
  liste->SetEnabled(false);
  boxes->answer(vbOK, msg(131));
  strumento(w->ActiveBar23, "Lista Prelievo")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(aperta);
  liste->SetEnabled(true);
  strumento(w->ActiveBar23, "Lista Prelievo")->Click();
  eventi();
  EXPECT_TRUE(aperta);
}

TEST_F(MonitorElenchiFinestreTest, TotaliMakesTheNotesRecordOnceAndAQuoteHasNoDetails) {
  frmComm* w = commesse();
  ASSERT_TRUE(w);
  vaiA(w->DatMovCtl, "NUMERO_DOC", 4);
  w->SSTab1->SetTab(1);
  ASSERT_TRUE(w->LockFlag());
  int viste = 0;
  modale([&](QDialog* d) {
    if (auto* t = qobject_cast<frmComm0*>(d)) {
      ++viste;
      Tool* dettagli = t->ActiveBar31->FindTool("Principale", "Dettagli");
      EXPECT_TRUE(!dettagli || dettagli->Visible());
      EXPECT_TRUE(t->Opt2->isEnabled());
      EXPECT_TRUE(t->DatLista->Recordset() && t->DatLista->Recordset()->RecordCount() == 1);
    }
    d->close();
  });
  for (int i = 0; i < 2; ++i) {
    strumento(w->ActiveBar21, "Totali")->Click();
    eventi();
  }
  EXPECT_EQ(viste, 2);
  EXPECT_EQ(contaComm("SELECT count(*) FROM tbListaNote26 WHERE NUMERO_DOC = 4"), 1);
  w->SSTab1->SetTab(0);
  chiudi(w);

  // A production quote: no "Dettagli", no "Consuntivo".
  frmComm* p = commesse("Preventivi Produz.");
  ASSERT_TRUE(p);
  ASSERT_GT(p->DatMovCtl->Recordset()->RecordCount(), 0);
  p->SSTab1->SetTab(1);
  viste = 0;
  modale([&](QDialog* d) {
    if (auto* t = qobject_cast<frmComm0*>(d)) {
      ++viste;
      Tool* dettagli = t->ActiveBar31->FindTool("Principale", "Dettagli");
      EXPECT_TRUE(dettagli && !dettagli->Visible());
      EXPECT_FALSE(t->Opt2->isEnabled());
    }
    d->close();
  });
  strumento(p->ActiveBar21, "Totali")->Click();
  eventi();
  modale(nullptr);
  EXPECT_EQ(viste, 1);
  p->SSTab1->SetTab(0);
}

TEST_F(MonitorElenchiFinestreTest, AJobOrderPrintedFromItsCard) {
  frmComm* w = commesse();
  ASSERT_TRUE(w);
  vaiA(w->DatMovCtl, "NUMERO_DOC", 2);
  w->SSTab1->SetTab(1);
  bool scelto = false;
  modale([&](QDialog* d) {
    auto* x = qobject_cast<frmSqlXX*>(d);
    if (!x) {
      d->close();
      return;
    }
    scelto = true;
    // The record tab's options; the layouts not offered stay greyed.
    EXPECT_EQ(x->Opt[0]->text(), "Dettaglio completo");
    EXPECT_FALSE(x->Opt[3]->isEnabled()) << x->Opt[3]->text().toStdString();
    x->Opt[0]->click();
    EXPECT_EQ(x->MaskEdBox1->text(), "01-01-26");
    x->Conferma(false);
  });
  strumento(w->ActiveBar22, "Stampa")->Click();
  eventi();
  modale(nullptr);
  ASSERT_TRUE(scelto);
  const QString text = anteprimaPdf("commessa2");
  if (!text.isEmpty()) {
    EXPECT_TRUE(text.contains("CARPENTERIA PER LINEA DI VERNICIATURA")) << text.toStdString();
    EXPECT_TRUE(text.contains("SALDATURA TELAIO")) << text.toStdString();
    EXPECT_TRUE(text.contains("TRASPORTO E MONTAGGIO")) << text.toStdString();
    EXPECT_FALSE(text.contains("FORNITURA RULLIERE")) << "only the card's job order";
  }
  w->SSTab1->SetTab(0);
}

TEST_F(MonitorElenchiFinestreTest, TheSummaryOfTheYearsRowsForOneCustomer) {
  const QString cliente = valoreIn("CLIENTI", "SELECT NOMINATIVO FROM tbClienti WHERE CODICEPLUS = 'C001'").toString();
  const auto picker = [&](QDialog* d) {
    auto* p = qobject_cast<frmSeekCF*>(d);
    ASSERT_TRUE(p);
    digita(p->MaskEdBox2, cliente.left(12));
    eventi();
    p->Conferma();
  };
  ASSERT_TRUE(analisi(
      6, "Riassunto Articoli/Lavorazioni",
      [&](frmSqlXX* x) {
        ASSERT_TRUE(x->Command66->isEnabled());
        x->Command66->click();
        eventi();
        EXPECT_EQ(x->MaskEdBox6->text().trimmed(), cliente);
        x->MaskEdBox2->SetText("31-12-26");
      },
      picker));
  const QString text = anteprimaPdf("riepilogo");
  if (!text.isEmpty()) {
    EXPECT_TRUE(text.contains("Cliente: " + cliente)) << text.toStdString();
    EXPECT_TRUE(text.contains("TRASPORTO E MONTAGGIO")) << text.toStdString();
    EXPECT_TRUE(text.contains("SALDATURA TELAIO")) << text.toStdString();
    EXPECT_FALSE(text.contains("COLLAUDO IN SEDE CLIENTE")) << "another customer's job order";
  }
  EXPECT_TRUE(menu("Analisi", "Analisi Commesse")->Enabled());
}

// A department with an apostrophe (the demo's "QUALITA'") goes into the print's
// selection as a literal: the list of workings prints, and only that department's.
TEST_F(MonitorElenchiFinestreTest, ADepartmentWithAnApostrophePrintsOnlyItsWorkings) {
  ASSERT_TRUE(analisi(1, "Elenco Lavoraz./Operat.", [&](frmSqlXX* x) {
    scrivi(x->MaskEdBox6, "QUALITA'");
    x->MaskEdBox2->SetText("31-12-26");
  }));
  const QString text = anteprimaPdf("reparto");
  if (!text.isEmpty()) {
    EXPECT_TRUE(text.contains("COLOMBO PAOLO")) << text.toStdString();
    EXPECT_TRUE(text.contains("COLLAUDO")) << text.toStdString();
    for (const char* altro : {"ESPOSITO ANNA", "VERDI GIUSEPPE", "ROSSI MARIO"})
      EXPECT_FALSE(text.contains(altro)) << altro << " works in another department";
  }
}

}  // namespace
