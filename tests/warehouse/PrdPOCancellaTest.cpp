// The list of the quote and order window as a user works it: the search boxes and
// "Cancella" of an order with its rows, attachments and the stock its rows hold.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdBloccoRecord.h"
#include "documents/engine/MdAllegati.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdSituaz.h"
#include "tests/warehouse/AltraPostazione.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"
#include "documents/windows/MdDocFile.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "stock/engine/MdTotRiga.h"
#include "stock/windows/InterfacceStock.h"
#include <QScrollBar>
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "lookup/windows/dialogs/frmSqlM.h"
#include "platform/forms/Modal.h"
#include "platform/office/Segnalibri.h"
#include <zip.h>

using namespace morvo;

namespace {

double ReadNumberOr0(const QString& t) {
  double v = 0;
  return ReadNumber(t, v) ? v : 0;
}

class PrdPOCancellaTest : public test::PrdPOFinestraTest {
 protected:
  // The stock of the articles of the rows: counters, layers and their detail.
  QString stock(const QVariantList& articoli) {
    QStringList parti;
    for (const QVariant& a : articoli)
      parti << art("SELECT concat_ws('/', QUANTITA, ORDINATO, IMPEGNATO) FROM tbArt WHERE NUMERO = $1", {a}).toString()
            << art("SELECT string_agg(concat_ws('/', SQZ, QUANTITA, ORDINATO, IMPEGNATO), ';' ORDER BY SQZ) FROM tbSituaz WHERE NUMERO = $1", {a}).toString()
            << art("SELECT string_agg(concat_ws('/', SQZ, TIPO, RIFORD, QUANTITA), ';' ORDER BY SQZ, TIPO, RIFORD) FROM tbSituaz0 WHERE NUMERO = $1", {a})
                   .toString();
    return parti.join('|');
  }
  int rotture() {
    auto c = std::shared_ptr<db::Connection>(new db::Connection);
    c->open(InfoCatalogo("ARTICOLI"));
    return int(ControllaStrati(*c, ContestoDaGlobali(), QString()).size());
  }
  // A customer order made in the window: three rows through the line entry, then a
  // fulfilled row and two attachments (a copy of a model, a file of another drive).
  qlonglong ordine(frmPrdPO* w) {
    crea(w);
    const qlonglong doc = w->NumeroDocCorrente();
    parte(w, "CARPENTERIA", true);
    riga(w, "CM-CUSC-6205", "4");
    riga(w, "PF-CERN-INOX60", "1");
    riga(w, "CM-VITE-M10X40", "100");
    elenco(w);
    mov("INSERT INTO tbMovvOC (NUMERO_DOC, NUMERO, CODICE, QUANTITA2, QUANTITA, QUANTITA1, RUN) "
        "SELECT NUMERO_DOC, NUMERO, CODICE, 2, 2, 0, 1 FROM tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ LIMIT 1 RETURNING SQZ",
        {doc});
    modello = NomeAllegato(6, doc, "", ".DOCX");
    QDir().mkpath(sys::LocalPath("C:\\DOCUMENTI"));
    QFile m(sys::LocalPath("C:\\DOCUMENTI\\" + modello));
    EXPECT_TRUE(m.open(QIODevice::WriteOnly));
    m.write("copy");
    m.close();
    QDir().mkpath(altro.path() + "/PROGETTI");
    QFile l(altro.path() + "/PROGETTI/DISEGNO.PDF");
    EXPECT_TRUE(l.open(QIODevice::WriteOnly));
    l.write("linked");
    l.close();
    mov("INSERT INTO tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, RETE, PATHH) VALUES ('OC', $1, 'Documento', '', $2), "
        "('OC', $1, 'Altro ...', 'D:', '\\PROGETTI\\DISEGNO.PDF') RETURNING SQZ",
        {doc, "\\DOCUMENTI\\" + modello});
    return doc;
  }
  bool copia() const { return QFileInfo::exists(sys::LocalPath("C:\\DOCUMENTI\\" + modello)); }
  bool collegato() const { return QFileInfo::exists(altro.path() + "/PROGETTI/DISEGNO.PDF"); }
  int resta(qlonglong doc) {
    return mov("SELECT (SELECT count(*) FROM tbMovOC WHERE NUMERO_DOC = $1) + (SELECT count(*) FROM tbMovvOC WHERE NUMERO_DOC = $1) + "
               "(SELECT count(*) FROM tbDocc WHERE TIPOSQL = 'OC' AND NUMERO_DOC = $1)",
               {doc})
        .toInt();
  }
  void cancella(frmPrdPO* w) {
    w->barPrc->FindTool("Principale", "Cancella")->Click();
    eventi();
  }
  QVariantList articoli() {
    return {art("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'CM-CUSC-6205'"), art("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'PF-CERN-INOX60'"),
            art("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'CM-VITE-M10X40'")};
  }
  QTemporaryDir altro{QStringLiteral("/tmp/morvo-d-XXXXXX")};
  QString modello;
};

TEST_F(PrdPOCancellaTest, CancellaTakesTheOrderWithItsRowsAndAttachmentsAndGivesItsStockBack) {
  CnfNnTerm = 1;
  sys::SetDrive('D', altro.path());
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  const QString prima = stock(articoli());
  const int rottePrima = rotture();
  const qlonglong doc = ordine(w);
  ASSERT_EQ(resta(doc), 1 + 4 + 2);
  ASSERT_NE(stock(articoli()), prima);
  ASSERT_EQ(w->NumeroDocCorrente(), doc);

  // No: nothing changes.
  boxes->answer(vbNo, DizionMsg(985));
  cancella(w);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(resta(doc), 7);

  // A failure at the header's delete: everything comes back, both files stay.
  const QString tenuto = stock(articoli());
  mov("CREATE FUNCTION moviment.rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'no'; END $$");
  mov("CREATE TRIGGER rifiuta BEFORE DELETE ON tbMovOC FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta()");
  boxes->answer(vbYes, DizionMsg(985));
  boxes->answer(vbOK, "");
  cancella(w);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(resta(doc), 7);
  EXPECT_EQ(stock(articoli()), tenuto);
  EXPECT_TRUE(copia());
  EXPECT_TRUE(collegato());
  mov("DROP TRIGGER rifiuta ON tbMovOC");

  // Yes: the order, its rows, its attachment rows and the model copy go; the stock
  // is what it was before the order, the linked file stays.
  ASSERT_EQ(w->NumeroDocCorrente(), doc);
  boxes->answer(vbYes, DizionMsg(985));
  cancella(w);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(resta(doc), 0);
  EXPECT_EQ(stock(articoli()), prima);
  EXPECT_EQ(rotture(), rottePrima);
  EXPECT_FALSE(copia());
  EXPECT_TRUE(collegato());
  EXPECT_NE(w->NumeroDocCorrente(), doc);
}

TEST_F(PrdPOCancellaTest, AnOrderAnotherWorkstationEditsIsNotDeleted) {
  CnfNnTerm = 1;
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  // The other workstation has order 10 on its card.
  test::AltraPostazione altra("MOVIMENT", w->SqlFAD0);
  ASSERT_EQ(altra.blocca({"SELECT * FROM tbMovOC WHERE NUMERO_DOC = $1", {10}}), 0);
  const QVariantList arts = {mov("SELECT NUMERO FROM tbMovvOC WHERE NUMERO_DOC = 10 AND NUMERO > 0 ORDER BY SQZ LIMIT 1")};
  const QString prima = stock(arts);
  const int righe = mov("SELECT count(*) FROM tbMovvOC WHERE NUMERO_DOC = 10").toInt();
  w->Testa()->FindKey("NUMERO_DOC", 10);
  ASSERT_FALSE(w->Testa()->Eof());
  boxes->answer(vbYes, DizionMsg(985));
  boxes->answer(vbOK, "BIANCHI");
  cancella(w);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(boxes->boxes().last().text.contains("PC-MAGAZZINO")) << boxes->boxes().last().text.toStdString();
  EXPECT_EQ(mov("SELECT count(*) FROM tbMovOC WHERE NUMERO_DOC = 10").toInt(), 1);
  EXPECT_EQ(mov("SELECT count(*) FROM tbMovvOC WHERE NUMERO_DOC = 10").toInt(), righe);
  EXPECT_EQ(stock(arts), prima);
  ASSERT_EQ(altra.rilascia(), 0);
}

// The search boxes as the user types: an apostrophe of either kind finds the name,
// the quick list shows the newest 26 while the boxes are blank, and the card being
// shown stops every search.
TEST_F(PrdPOCancellaTest, TheSearchBoxesListAsTheUserTypes) {
  mov("INSERT INTO tbMovOC (NUMERO, DATA, NOMIN_CF, RUNDOC) SELECT (900 + g)::text, '010324', 'CLIENTE ' || g, 0 FROM generate_series(1, 30) g "
      "RETURNING 1");
  mov("INSERT INTO tbMovOC (NUMERO, DATA, NOMIN_CF, RUNDOC) VALUES ('951', '010324', $1, 0), ('952', '010324', 'D''ANGELO SPA', 0) RETURNING 1",
      {QString("D") + QChar(0x2019) + "ANGELO SRL"});
  CnfAccesso = true;
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  const auto nomi = [&] {
    QStringList l;
    db::Recordset* rs = w->Testa();
    for (int r = 1; r <= rs->RecordCount(); ++r) {
      rs->SetAbsolutePosition(r);
      l << rs->Value("NOMIN_CF").toString();
    }
    return l;
  };
  for (const QString& digitato : {QString("D'ANG"), QString("D") + QChar(0x2019) + "ANG"}) {
    SCOPED_TRACE(digitato.toStdString());
    w->MaskEdBox30->setFocus();
    w->MaskEdBox30->clear();
    // Typed key by key, the typographic apostrophe too.
    for (const QChar c : digitato) {
      QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w->MaskEdBox30, &k);
    }
    eventi();
    const QStringList l = nomi();
    EXPECT_TRUE(l.contains("D'ANGELO SPA")) << l.join(",").toStdString();
    EXPECT_TRUE(l.contains(QString("D") + QChar(0x2019) + "ANGELO SRL")) << l.join(",").toStdString();
    for (QString n : l) EXPECT_TRUE(n.replace(QChar(0x2019), '\'').startsWith("D'ANG")) << n.toStdString();
    EXPECT_TRUE(w->check1->isChecked());
  }
  // Blank again: the newest 26.
  w->MaskEdBox30->selectAll();
  QTest::keyClick(w->MaskEdBox30, Qt::Key_Backspace);
  eventi();
  EXPECT_EQ(w->Testa()->RecordCount(), 26);
  EXPECT_FALSE(w->check1->isChecked());
  // The card shown: typing reads nothing.
  w->Testa()->MoveFirst();
  w->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const QString prima = w->Testa()->Source();
  const int quanti = w->Testa()->RecordCount();
  w->MaskEdBox21->setFocus();
  QTest::keyClicks(w->MaskEdBox21, "9");
  eventi();
  EXPECT_EQ(w->Testa()->Source(), prima);
  EXPECT_EQ(w->Testa()->RecordCount(), quanti);
  w->MaskEdBox21->clear();
  elenco(w);
}

// The search dialog over the list: what the user types reaches the server as values,
// the list keeps what they select, and "Crea" waits until the list is whole again.
TEST_F(PrdPOCancellaTest, TheSearchDialogListsWhatItSelects) {
  const qlonglong aperto =
      mov("INSERT INTO tbMovOC (NUMERO, DATA, NOMIN_CF, RUNDOC) VALUES ('961', '010324', $1, 0) RETURNING NUMERO_DOC",
          {QString("D") + QChar(0x2019) + "ANGELO SRL"})
          .toLongLong();
  mov("INSERT INTO tbMovvOC (NUMERO_DOC, CODICE, QUANTITA, ESCL, RUN) VALUES ($1, 'X', 1, 0, 0) RETURNING 1", {aperto});
  mov("INSERT INTO tbMovOC (NUMERO, DATA, NOMIN_CF, RUNDOC) VALUES ('962', '010324', 'D''ANGELO SPA', 1), "
      "('963', '010324', 'DANGELO SNC', 0) RETURNING 1");
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  const auto elenco = [&] {
    QStringList l;
    db::Recordset* rs = w->Testa();
    for (int r = 1; r <= rs->RecordCount(); ++r) {
      rs->SetAbsolutePosition(r);
      l << rs->Value("NUMERO").toString().trimmed() + " " + rs->Value("NOMIN_CF").toString().replace(QChar(0x2019), '\'');
    }
    return l;
  };
  const struct {
    int stato;  // the "Evaso" list: 2 open or fulfilled, 0 open with open rows
    QStringList dentro, fuori;
  } casi[] = {{2, {"961", "962"}, {"963"}}, {0, {"961"}, {"962", "963"}}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.stato);
    SetModalHook([&](QDialog* d) {
      auto* m = qobject_cast<frmSqlM*>(d);
      ASSERT_TRUE(m);
      m->Combo1->setCurrentIndex(c.stato);
      m->MaskEdBox3->setFocus();
      QTest::keyClicks(m->MaskEdBox3, "D'ANG");
      m->Conferma();
    });
    w->RicercaDoc();
    SetModalHook(nullptr);
    eventi();
    const QStringList l = elenco();
    for (const QString& n : l) EXPECT_TRUE(n.section(' ', 1).startsWith("D'ANG")) << n.toStdString();
    const QString numeri = l.join(',');
    for (const QString& n : c.dentro) EXPECT_TRUE(numeri.contains(n + " ")) << numeri.toStdString();
    for (const QString& n : c.fuori) EXPECT_FALSE(numeri.contains(n + " ")) << numeri.toStdString();
    EXPECT_TRUE(w->check1->isChecked());
    EXPECT_FALSE(w->barPrc->ToolById(0)->Enabled());
  }
}

// A model with the bookmarks NUMERO, NOMIN_CF (three characters) and DATA.
void modelloDocx(const QString& path) {
  const QByteArray doc = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                         R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
                         R"(<w:p><w:bookmarkStart w:id="0" w:name="NUMERO"/><w:r><w:t>NNNNNN</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p>)"
                         R"(<w:p><w:bookmarkStart w:id="1" w:name="nomin_cf"/><w:r><w:t>XXX</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)"
                         R"(<w:p><w:bookmarkStart w:id="2" w:name="DATA"/><w:r><w:t>GG-MM-AA</w:t></w:r><w:bookmarkEnd w:id="2"/></w:p>)"
                         R"(</w:body></w:document>)";
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_TRUE(z);
  zip_source_t* s = zip_source_buffer(z, doc.constData(), zip_uint64_t(doc.size()), 0);
  ASSERT_GE(zip_file_add(z, "word/document.xml", s, ZIP_FL_OVERWRITE), 0);
  ASSERT_EQ(zip_close(z), 0);
}

// The attachments of an order from its list: two copies of the model named by the
// order, one filled with the order's header, one deleted with its file; a program
// or a path out of its drive attached is never run.
TEST_F(PrdPOCancellaTest, TheAttachmentsOfAnOrderAreMadeFilledOpenedAndDeleted) {
  CnfNnTerm = 1;
  sys::SetDrive('D', altro.path());
  QDir().mkpath(sys::LocalPath("C:\\DOCUMENTI"));
  modelloDocx(sys::LocalPath("C:\\DOCUMENTI\\MODELLO.DOCX"));
  QFile sh(altro.path() + "/run.sh");
  ASSERT_TRUE(sh.open(QIODevice::WriteOnly));
  sh.write("#!/bin/sh\necho no\n");
  sh.close();
  QStringList avviati, aperti;
  DocOfficeAvvia = [&](const QString& p, const QStringList& a) {
    avviati << p + " " + a.join(" ");
    return true;
  };
  DocOfficeDesktop = [&](const QString& f) {
    aperti << f;
    return true;
  };
  DocApriFileHook = [&](const QString&, const QString&, const QString&, const QString&) { return altro.path() + "/run.sh"; };
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  w->Testa()->FindKey("NUMERO_DOC", 10);
  ASSERT_FALSE(w->Testa()->Eof());
  const QString numero = w->Testa()->Value("NUMERO").toString().trimmed();
  const QString nome = w->Testa()->Value("NOMIN_CF").toString().trimmed();
  bool vista = false;
  const qlonglong primaSqz = mov("SELECT COALESCE(max(SQZ), 0) FROM tbDocc").toLongLong();
  SetModalHook([&](QDialog* d) {
    auto* g = qobject_cast<frmGestDocc*>(d);
    ASSERT_TRUE(g);
    vista = true;
    // The demo order's own attachments are listed.
    ASSERT_TRUE(g->righe());
    EXPECT_EQ(g->righe()->RecordCount(), mov("SELECT count(*) FROM tbDocc WHERE TIPOSQL = 'OC' AND NUMERO_DOC = 10").toInt());
    EXPECT_TRUE(g->Strumento(4)->Enabled());
    g->Strumento(2)->Choose(0);
    ASSERT_TRUE(g->Strumento(0)->Enabled());
    for (int i = 0; i < 2; ++i) {
      boxes->answer(vbYes, DizionMsg(3));
      g->Strumento(0)->Click();
      eventi();
    }
    EXPECT_EQ(mov("SELECT string_agg(PATHH, ',' ORDER BY SQZ) FROM tbDocc WHERE TIPOSQL = 'OC' AND NUMERO_DOC = 10 AND SQZ > $1", {primaSqz})
                  .toString(),
              QString("\\DOCUMENTI\\CO0010.DOCX,\\DOCUMENTI\\CO0010A.DOCX"));
    // The first one filled with the order's header.
    g->righe()->FindKey("SQZ", mov("SELECT min(SQZ) FROM tbDocc WHERE SQZ > $1", {primaSqz}));
    boxes->answer(vbYes, DizionMsg(9160));
    g->Strumento(19)->Click();
    eventi();
    const QStringList segni = office::LeggiSegnalibri(sys::LocalPath("C:\\DOCUMENTI\\CO0010.DOCX"));
    ASSERT_EQ(segni.size(), 3);
    EXPECT_EQ(segni[0], "NUMERO=" + numero.left(6));
    EXPECT_EQ(segni[1], "nomin_cf=" + nome.left(3));
    EXPECT_TRUE(QRegularExpression("^DATA=\\d\\d-\\d\\d-\\d\\d$").match(segni[2]).hasMatch()) << segni[2].toStdString();
    // The second deleted with its copy.
    g->righe()->MoveLast();
    boxes->answer(vbYes, DizionMsg(9158));
    g->Strumento(8)->Click();
    eventi();
    EXPECT_FALSE(QFileInfo::exists(sys::LocalPath("C:\\DOCUMENTI\\CO0010A.DOCX")));
    EXPECT_TRUE(QFileInfo::exists(sys::LocalPath("C:\\DOCUMENTI\\CO0010.DOCX")));
    // A script chosen with "Allega Doc." is linked, but never run.
    g->Strumento(2)->Choose(4);
    g->Strumento(4)->Click();
    eventi();
    EXPECT_EQ(mov("SELECT RETE || PATHH FROM tbDocc WHERE TIPOSQL = 'OC' AND NUMERO_DOC = 10 ORDER BY SQZ DESC LIMIT 1").toString(),
              QString("D:\\run.sh"));
    g->righe()->MoveLast();
    boxes->answer(vbOK, DizionMsg(131));
    g->Strumento(7)->Click();
    eventi();
    // A path that climbs out of its drive is refused the same way.
    mov("UPDATE tbDocc SET RETE = '', PATHH = '\\..\\..\\etc\\passwd' WHERE TIPOSQL = 'OC' AND NUMERO_DOC = 10 AND PATHH = '\\run.sh' RETURNING 1");
    g->ElabVis();
    g->righe()->MoveLast();
    boxes->answer(vbOK, DizionMsg(9154));
    g->Strumento(7)->Click();
    eventi();
    // The model copy opens with the desktop's program.
    g->righe()->FindKey("SQZ", mov("SELECT min(SQZ) FROM tbDocc WHERE SQZ > $1", {primaSqz}));
    g->Strumento(7)->Click();
    eventi();
    // The drive list gives the row a drive of its own, and takes it back the next time.
    const QVariant copia = g->righe()->Value("SQZ");
    const auto rete = [&] { return mov("SELECT COALESCE(RETE, '') FROM tbDocc WHERE SQZ = $1", {copia}).toString(); };
    ASSERT_EQ(rete(), "");
    g->Drive1->setCurrentIndex(g->Drive1->findText("D:"));
    emit g->Drive1->activated(g->Drive1->currentIndex());
    EXPECT_EQ(rete(), "D:");
    emit g->Drive1->activated(g->Drive1->currentIndex());
    EXPECT_EQ(rete(), "");
    g->Strumento(14)->Click();
  });
  w->ActiveBar21->FindTool("Principale", "Allegati")->Click();
  eventi();
  SetModalHook(nullptr);
  DocApriFileHook = nullptr;
  DocOfficeAvvia = nullptr;
  DocOfficeDesktop = nullptr;
  EXPECT_TRUE(vista);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(avviati.isEmpty()) << avviati.join(";").toStdString();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith("/CO0010.DOCX")) << aperti.first().toStdString();
  // The lock the list took for the window is gone.
  EXPECT_FALSE(w->LockFlag());
}

// The row detail's scroll bar: to the right the net unit price from the measures,
// to the left the quantity times them; back at 0 each time.
TEST_F(PrdPOCancellaTest, TheRowDetailTakesItsPriceOrQuantityFromMeasures) {
  CnfNnTerm = 1;
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  w->Testa()->FindKey("NUMERO_DOC", 7);
  ASSERT_FALSE(w->Testa()->Eof());
  w->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_TRUE(w->Modifica());
  FinestreDialogoSeekA.formula = [](FormulaQta& f, int) {
    f.operatore1 = 2;
    f.operando1 = "2";
    f.operando2 = "1,5";
    return true;
  };
  bool visto = false;
  boxes->answer(vbYes, DizionMsg(76));
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmDetRig*>(d);
    ASSERT_TRUE(f);
    visto = true;
    ASSERT_TRUE(f->HScroll1->isEnabled());
    f->HScroll1->setValue(1);
    eventi();
    EXPECT_DOUBLE_EQ(ReadNumberOr0(f->MaskEdBox37->text()), 3);
    EXPECT_EQ(f->HScroll1->value(), 0);
    const double q = ReadNumberOr0(f->MaskEdBox5->text());
    f->HScroll1->setValue(-1);
    eventi();
    EXPECT_DOUBLE_EQ(ReadNumberOr0(f->MaskEdBox5->text()), q * 3);
    EXPECT_EQ(f->HScroll1->value(), 0);
    f->Chiudi();
  });
  w->DettaglioRiga();
  SetModalHook(nullptr);
  FinestreDialogoSeekA.formula = nullptr;
  eventi();
  EXPECT_TRUE(visto);
  elenco(w);
}

}  // namespace
