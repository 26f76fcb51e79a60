// The availability, stock situation, traceability and notes tools of the quote and
// order window's rows, and the notes window's kinds, driven as a user drives them.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "documents/windows/MdDocFile.h"
#include "documents/windows/MdDocNote.h"
#include "documents/windows/frmDetRigTrc.h"
#include "parties/windows/frmVAgend.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/sys/TextFile.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "stock/windows/frmSeekSt/VisSeekSt.h"
#include "stock/windows/frmSeekSt/frmSeekSt.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class PrdPOStrumentiTest : public test::PrdPOFinestraTest {
 protected:
  void SetUp() override {
    PrdPOFinestraTest::SetUp();
    CnfNnTerm = 1;
  }

  // The card of document `doc`, open for editing, on its first row.
  frmPrdPO* scheda(const char* tool, const char* key, qlonglong doc) {
    frmPrdPO* w = qobject_cast<frmPrdPO*>(CollForm.Find(key));
    if (!w) w = apri("Morvo", tool, key);
    if (!w) return nullptr;
    if (w->SchedaAperta()) elenco(w);
    w->ApriElenco(doc);
    EXPECT_EQ(w->NumeroDocCorrente(), doc);
    w->SSTab1->setCurrentIndex(1);
    eventi();
    EXPECT_TRUE(w->Modifica());
    if (w->Righe() && w->Righe()->RecordCount() > 0) {
      w->Righe()->MoveLast();
      w->Righe()->MoveFirst();
      eventi();
    }
    return w;
  }
  Tool* pp1(frmPrdPO* w, const char* name) { return w->ActiveBarPP1->FindTool("Principale", QString::fromUtf8(name)); }

  qlonglong articolo(int i) const {
    return art("SELECT NUMERO FROM tbArticoli WHERE NUMERO > 0 ORDER BY NUMERO OFFSET $1 LIMIT 1", {i}).toLongLong();
  }

  // A customer order in warehouse 2 with its rows: (article index or -1 for a text
  // row, QUANTITA, QUANTITA1, RUN, ESCL).
  struct Riga {
    int articolo;
    double quantita, daConsegnare;
    int run, escl;
  };
  qlonglong ordine(const QVector<Riga>& righe, int deposito) {
    const qlonglong doc =
        mov("INSERT INTO tbMovOC (NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, RICARSCON, "
            "DEPOSITO, ALIQCOD, PERC_IVA, PERC_IND) SELECT '9701', '050226', '200226', CODICE, NOMINATIVO, 0, 25, 'X', 'C', 0, "
            "CAST($1 AS integer), 22, 22, 0 "
            "FROM clienti.tbClienti ORDER BY CODICE LIMIT 1 RETURNING NUMERO_DOC",
            {deposito})
            .toLongLong();
    for (const Riga& r : righe) {
      const qlonglong n = r.articolo < 0 ? 0 : articolo(r.articolo);
      eseguiIn("MOVIMENT",
               "INSERT INTO tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA2, QUANTITA, QUANTITA1, RUN, ESCL) "
               "VALUES ($1, $2, COALESCE((SELECT CODICE FROM articoli.tbArticoli WHERE NUMERO = $2 AND $2 <> 0), ''), 'RIGA', $3, $3, "
               "$4, $5, $6)",
               {doc, n, r.quantita, r.daConsegnare, r.run, r.escl});
    }
    return doc;
  }
  QVector<double> daConsegnare(qlonglong doc) const {
    QVector<double> out;
    db::Connection c;
    c.open(info("MOVIMENT"));
    const db::Result r = c.execute("SELECT QUANTITA1 FROM tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
    for (int i = 0; i < r.rows(); ++i) out << r.value(i, 0).toDouble();
    return out;
  }
};

// "Disponib." on an order of the second warehouse: each open article row gets what
// that warehouse can give it (its stock plus commitments less the row's residual,
// between 0 and the residual); fulfilled, excluded and text rows keep theirs; an
// article without a record there keeps its own too. The first warehouse's counters,
// which differ, play no part.
TEST_F(PrdPOStrumentiTest, AvailabilityFillsTheOpenRowsFromTheDocumentsWarehouse) {
  struct Caso {
    Riga riga;
    double giacenza, impegnato;  // tbArt2; giacenza < 0: the article has no record there
    double atteso;
  } casi[] = {
      {{0, 5, 0, 0, 0}, 100, 0, 5},     // more stock than the residual: the residual
      {{1, 10, 3, 0, 0}, 3, 0, 0},      // less: nothing
      {{2, 10, 0, 0, 0}, 10, 4, 4},     // stock + commitments - residual
      {{3, 4, 7, 1, 0}, 100, 0, 7},     // fulfilled: untouched
      {{4, 4, 6, 0, 1}, 100, 0, 6},     // excluded: untouched
      {{-1, 2, 1, 0, 0}, 0, 0, 1},      // text row: untouched
      {{5, 6, 2, 0, 0}, -1, 0, 2},      // no record in the warehouse: untouched
  };
  QVector<Riga> righe;
  for (const Caso& c : casi) {
    righe << c.riga;
    if (c.riga.articolo < 0) continue;
    const qlonglong n = articolo(c.riga.articolo);
    // The first warehouse holds plenty of everything.
    eseguiIn("ARTICOLI", "UPDATE tbArt SET QUANTITA = 1000, IMPEGNATO = 0 WHERE NUMERO = $1", {n});
    if (c.giacenza < 0)
      eseguiIn("ARTICOLI", "DELETE FROM tbArt2 WHERE NUMERO = $1", {n});
    else
      eseguiIn("ARTICOLI", "UPDATE tbArt2 SET QUANTITA = $2, IMPEGNATO = $3 WHERE NUMERO = $1", {n, c.giacenza, c.impegnato});
  }
  const qlonglong doc = ordine(righe, 1);
  frmPrdPO* w = scheda("Ordini Cliente", "Sei", doc);
  ASSERT_TRUE(w);
  Tool* t = pp1(w, "Disponib.");
  ASSERT_TRUE(t->Enabled());
  EXPECT_FALSE(pp1(w, "Modifica")->Enabled());
  EXPECT_FALSE(pp1(w, "Tracciabilità")->Enabled());
  boxes->answer(vbYes, "Disponib.");
  boxes->answer(vbYes, DizionMsg(126));
  t->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(t->Enabled());
  const QVector<double> q = daConsegnare(doc);
  ASSERT_EQ(q.size(), int(std::size(casi)));
  for (int i = 0; i < q.size(); ++i) EXPECT_DOUBLE_EQ(q[i], casi[i].atteso) << "row " << i;
  // The grid shows what was written, from the first row.
  EXPECT_DOUBLE_EQ(w->Righe()->Value("QUANTITA1").toDouble(), casi[0].atteso);
}

// No to either question changes nothing.
TEST_F(PrdPOStrumentiTest, AvailabilityAnsweredNoChangesNothing) {
  const qlonglong n = articolo(0);
  eseguiIn("ARTICOLI", "UPDATE tbArt2 SET QUANTITA = 100, IMPEGNATO = 0 WHERE NUMERO = $1", {n});
  const qlonglong doc = ordine({{0, 5, 1, 0, 0}}, 1);
  frmPrdPO* w = scheda("Ordini Cliente", "Sei", doc);
  ASSERT_TRUE(w);
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    if (which == 0) {
      boxes->answer(vbNo, "Disponib.");
    } else {
      boxes->answer(vbYes, "Disponib.");
      boxes->answer(vbNo, DizionMsg(126));
    }
    pp1(w, "Disponib.")->Click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(daConsegnare(doc), QVector<double>{1});
  }
}

// Without a current row the tools say message 5 and do nothing.
TEST_F(PrdPOStrumentiTest, TheRowToolsWantARow) {
  const qlonglong doc = ordine({}, 1);
  frmPrdPO* w = scheda("Ordini Cliente", "Sei", doc);
  ASSERT_TRUE(w);
  boxes->answer(vbOK, DizionMsg(5));
  w->ActiveBarPP1_ToolClick(pp1(w, "Situazione"));
  EXPECT_EQ(boxes->pending(), 0);
}

// "Situazione" opens the stock situation of the row's article in the document's
// warehouse, for the order's kind.
TEST_F(PrdPOStrumentiTest, TheStockSituationOfTheRowsArticle) {
  const qlonglong doc = ordine({{0, 5, 0, 0, 0}}, 1);
  frmPrdPO* w = scheda("Ordini Cliente", "Sei", doc);
  ASSERT_TRUE(w);
  bool vista = false;
  SetModalHook([&](QDialog* d) {
    if (auto* s = qobject_cast<frmSeekSt*>(d)) {
      vista = true;
      EXPECT_EQ(s->Tag(), QStringLiteral("*%1").arg(articolo(0)));
      EXPECT_EQ(s->Chiamante, QString("6"));
      EXPECT_EQ(s->vrf->text(), QString("2"));
      EXPECT_EQ(CollForm.Find("Duecento"), s);
    }
    d->close();
  });
  pp1(w, "Situazione")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(vista);
  EXPECT_EQ(CollForm.Find("Duecento"), nullptr);
}

// "Stampa Disp." previews the document's open article rows against its warehouse.
TEST_F(PrdPOStrumentiTest, TheAvailabilityPrintShowsTheOpenRows) {
  const qlonglong doc = ordine({{0, 5, 2, 0, 0}, {1, 3, 0, 1, 0}}, 1);
  frmPrdPO* w = scheda("Ordini Cliente", "Sei", doc);
  ASSERT_TRUE(w);
  const int prima = AnteprimeAperte().size();
  boxes->answer(vbYes, "Stampa Disp.");
  pp1(w, "Stampa Disp.")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(boxes->problems().isEmpty()) << boxes->problems().join("\n").toStdString();
  ASSERT_EQ(AnteprimeAperte().size(), prima + 1);
  for (const auto& v : AnteprimeAperte())
    if (v) v->close();
}

// "Modifica" of a supplier order's row: its traceability rows created, edited by the
// grid's rules and deleted.
TEST_F(PrdPOStrumentiTest, TheTraceabilityRowsOfASupplierOrdersRow) {
  const qlonglong doc =
      mov("INSERT INTO tbMovOF (NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, RICARSCON, "
          "DEPOSITO, ALIQCOD, PERC_IVA) SELECT '9702', '050226', '200226', CODICE, NOMINATIVO, 0, 0, 'P', 'F', 0, 0, 22, 22 "
          "FROM clienti.tbFornitori ORDER BY CODICE LIMIT 1 RETURNING NUMERO_DOC")
          .toLongLong();
  const qlonglong sqz = mov("INSERT INTO tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA2, QUANTITA) "
                            "VALUES ($1, 0, '', 'RIGA', 12, 12) RETURNING SQZ",
                            {doc})
                            .toLongLong();
  frmPrdPO* w = scheda("Ordini Fornitore", "Sette", doc);
  ASSERT_TRUE(w);
  EXPECT_FALSE(pp1(w, "Disponib.")->Enabled());
  EXPECT_FALSE(pp1(w, "Tracciabilità")->Enabled());  // the planning's tree is not built
  ASSERT_TRUE(pp1(w, "Modifica")->Enabled());
  bool vista = false;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmDetRigTrc*>(d);
    ASSERT_TRUE(f);
    vista = true;
    EXPECT_EQ(f->windowTitle(), DizionMsg(1440));
    // Nothing to delete yet.
    boxes->answer(vbOK, DizionMsg(5));
    f->Cancella();
    EXPECT_EQ(boxes->pending(), 0);
    // The first row: order 0 and the whole quantity.
    f->Crea();
    db::Recordset& rs = *f->DatTracc->Recordset();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Value("RIFORD").toInt(), 0);
    EXPECT_DOUBLE_EQ(rs.Value("QUANTITA").toDouble(), 12);
    rs.SetValue("RIFORD", 77);
    rs.Update();
    // A second share of the same order.
    f->Crea();
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value("RIFORD").toInt(), 77);
    // The grid's rules of a typed value.
    struct Caso {
      int col;
      QString typed;
      bool accepted;
      QVariant stored;
    } casi[] = {{0, "", true, 0},
                {0, "abc", false, {}},
                {1, "", true, 12.0},
                {1, "12x", false, {}},
                {1, "3,5", true, 3.5},
                {2, QString(30, QChar('N')), true, QString(25, QChar('N'))}};
    for (const Caso& c : casi) {
      QVariant v = c.typed;
      EXPECT_EQ(f->PrimaDiAggiornare(c.col, v), c.accepted) << c.col << " " << c.typed.toStdString();
      if (c.accepted) EXPECT_EQ(v.toString(), c.stored.toString()) << c.col << " " << c.typed.toStdString();
    }
    // The last row deleted after question 3.
    boxes->answer(vbYes, DizionMsg(3));
    f->Cancella();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(f->DatTracc->Recordset()->RecordCount(), 1);
    d->close();
  });
  pp1(w, "Modifica")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(vista);
  EXPECT_EQ(mov("SELECT count(*) FROM tbTraccOrdOF WHERE SQZ = $1", {sqz}).toInt(), 1);
  EXPECT_EQ(mov("SELECT RIFORD FROM tbTraccOrdOF WHERE SQZ = $1", {sqz}).toInt(), 77);
}

// The rows' "Note": the lines of the text as the box shows them become description
// rows of the document, in order, with the header's VAT; a line the box wraps gives
// one row per shown line; Esc gives none.
TEST_F(PrdPOStrumentiTest, TheNotesToolAddsTheShownLinesAsRows) {
  const qlonglong doc = ordine({{0, 5, 0, 0, 0}}, 0);
  frmPrdPO* w = scheda("Ordini Cliente", "Sei", doc);
  ASSERT_TRUE(w);
  const QString lunga = QString(80, QChar('L'));
  Tool* note = w->barPP->FindTool("Principale", "Note");
  ASSERT_TRUE(note->Enabled());
  // Left with Esc: nothing.
  SetModalHook([&](QDialog* d) {
    auto* n = qobject_cast<frmVAgend*>(d);
    ASSERT_TRUE(n);
    n->RichTextBox1->setPlainText("NON SCRITTA");
    QTest::keyClick(n, Qt::Key_Escape);
  });
  note->Click();
  eventi();
  EXPECT_EQ(mov("SELECT count(*) FROM tbMovvOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  QStringList mostrate;
  SetModalHook([&](QDialog* d) {
    auto* n = qobject_cast<frmVAgend*>(d);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Tag, QString("Note Documento"));
    EXPECT_EQ(n->RichTextBox1->font().family(), QString("Courier New"));
    EXPECT_FALSE(n->RichTextBox1->isReadOnly());
    Tool* salva = n->ActiveBar31->ToolById(11);
    ASSERT_TRUE(salva->Visible());
    n->RichTextBox1->setPlainText("PRIMA\n\n" + lunga + "\nULTIMA\n");
    salva->Click();
    mostrate = n->Righe;
    // As many rows as the box shows lines, the closing break's empty piece none.
    EXPECT_EQ(mostrate.size(), n->RichTextBox1->document()->lineCount() - 1);
  });
  note->Click();
  SetModalHook(nullptr);
  eventi();
  db::Connection c;
  c.open(info("MOVIMENT"));
  const db::Result r =
      c.execute("SELECT DESCRIZION, UNITA_MIS1, CODICE_IVA, ALIQCOD, NUMERO FROM tbMovvOC WHERE NUMERO_DOC = $1 AND SQZ > "
                "(SELECT min(SQZ) FROM tbMovvOC WHERE NUMERO_DOC = $1) ORDER BY SQZ",
                {doc});
  QStringList descrizioni;
  for (int i = 0; i < r.rows(); ++i) {
    descrizioni << r.text(i, 0);
    EXPECT_EQ(r.text(i, 1), QString());
    EXPECT_DOUBLE_EQ(r.value(i, 2).toDouble(), 22);
    EXPECT_EQ(r.value(i, 4).toInt(), 0);
  }
  // The empty line in the middle is a row, the break at the end is none; the long
  // line wraps in the box and comes back whole, in pieces of at most 50.
  ASSERT_GE(descrizioni.size(), 5) << descrizioni.join("|").toStdString();
  EXPECT_EQ(descrizioni.first(), QString("PRIMA"));
  EXPECT_EQ(descrizioni.at(1), QString());
  EXPECT_EQ(descrizioni.last(), QString("ULTIMA"));
  const QStringList pezzi = descrizioni.mid(2, descrizioni.size() - 3);
  EXPECT_GE(pezzi.size(), 2);
  for (const QString& p : pezzi) {
    EXPECT_LE(p.size(), 50);
    EXPECT_EQ(p, QString(p.size(), QChar('L')));
  }
  // Each row is the line the box showed, cut at 50.
  ASSERT_EQ(descrizioni.size(), mostrate.size());
  for (int i = 0; i < mostrate.size(); ++i) EXPECT_EQ(descrizioni[i], mostrate[i].left(50));
  if (std::all_of(mostrate.begin(), mostrate.end(), [](const QString& m) { return m.size() <= 50; }))
    EXPECT_EQ(pezzi.join(QString()), lunga);
}

// Kind 14 with only blanks typed gives no lines; kind 9 with nothing typed none.
TEST_F(PrdPOStrumentiTest, ABlankNoteGivesNoRows) {
  for (int kind : {14, 9}) {
    SCOPED_TRACE(kind);
    SetModalHook([&](QDialog* d) {
      auto* n = qobject_cast<frmVAgend*>(d);
      ASSERT_TRUE(n);
      n->RichTextBox1->setPlainText(kind == 14 ? "     " : "");
      n->ActiveBar31->ToolById(11)->Click();
    });
    EXPECT_TRUE(DocNoteRighe(kind).isEmpty());
    SetModalHook(nullptr);
  }
}

// Kind 12: a settings file's lines shown, its path shown and locked; saved back in
// Windows-1252 with CR LF after question 3; a missing file gives message 32.
TEST_F(PrdPOStrumentiTest, ATextFileKeepsItsEncodingOnSave) {
  const QString path = "C:\\MORVOW\\ALTRO\\Prova.cnf";
  QByteArray contenuto;
  QStringList attese;
  for (int i = 1; i <= 40; ++i) {
    attese << QStringLiteral("RIGA%1=caffè").arg(i);
    contenuto += "RIGA" + QByteArray::number(i) + "=caff\xE8\r\n";
  }
  writeFile(path, contenuto);
  bool vista = false;
  SetModalHook([&](QDialog* d) {
    auto* n = qobject_cast<frmVAgend*>(d);
    ASSERT_TRUE(n);
    vista = true;
    EXPECT_EQ(n->RichTextBox1->toPlainText(), attese.join("\n"));
    EXPECT_EQ(n->Text7->text(), path);
    EXPECT_TRUE(n->Text7->isVisible());
    EXPECT_FALSE(n->Text7->isEnabled());
    n->RichTextBox1->setPlainText("A=però\nB=2");
    boxes->answer(vbYes, DizionMsg(3));
    n->ActiveBar31->ToolById(11)->Click();
    EXPECT_EQ(boxes->pending(), 0);
    d->close();
  });
  DocNote(12, path, true);
  SetModalHook(nullptr);
  EXPECT_TRUE(vista);
  QFile f(local(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("A=per\xF2\r\nB=2\r\n"));

  boxes->answer(vbOK, DizionMsg(32));
  SetModalHook([&](QDialog*) { ADD_FAILURE() << "no window for a missing file"; });
  DocNote(12, QString("C:\\MORVOW\\ALTRO\\Manca.cnf"), true);
  SetModalHook(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
}

// A record's notes: written back, trimmed, when the window is closed, not when it is
// left with Esc; a long text of the dictionary is shown read only and never.
TEST_F(PrdPOStrumentiTest, ARecordsNotesGoBackOnlyWhenClosed) {
  db::Recordset rs;
  rs.OpenRows({"NOTE_VARIE", "STRINGA1"}, {25, 25}, {{QVariant(QString("prima")), QVariant(QString("testo"))}}, "tbProva");
  rs.MoveFirst();
  struct Caso {
    int kind;
    bool esc;
    QString mostrato, atteso;
  } casi[] = {{1, true, "prima", "prima"}, {1, false, "prima", "dopo"}, {21, false, "testo", "prima"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(QString("%1 %2").arg(c.kind).arg(c.esc).toStdString());
    rs.SetValue("NOTE_VARIE", QString("prima"));
    SetModalHook([&](QDialog* d) {
      auto* n = qobject_cast<frmVAgend*>(d);
      ASSERT_TRUE(n);
      EXPECT_EQ(n->RichTextBox1->toPlainText(), c.mostrato);
      EXPECT_EQ(n->RichTextBox1->isReadOnly(), c.kind == 21);
      n->RichTextBox1->setPlainText("dopo  ");
      if (c.esc)
        QTest::keyClick(n, Qt::Key_Escape);
      else
        d->close();
    });
    DocNote(c.kind, rs, true);
    SetModalHook(nullptr);
    EXPECT_EQ(rs.Value("NOTE_VARIE").toString(), c.atteso);
  }
}

// Kind 11: a cash register's settings file chosen first, its path into the caller's
// box, its lines shown and saved back as kind 12 does; a cancel shows nothing.
TEST_F(PrdPOStrumentiTest, ACashRegistersSettingsFileIsChosenThenShown) {
  const QString path = PathCondiv + "CASSE\\Cassa1.cnf";
  writeFile(path, "PORTA=COM1\r\nVELOCIT\xC0=9600\r\n");
  QLineEdit sorgente;
  QString cartella, filtro;
  QString scelto;
  DocApriFileHook = [&](const QString&, const QString& f, const QString&, const QString& folder) {
    filtro = f;
    cartella = folder;
    return scelto;
  };
  SetModalHook([&](QDialog*) { ADD_FAILURE() << "no window for a cancelled choice"; });
  DocNoteCassa(&sorgente, true);
  EXPECT_TRUE(sorgente.text().isEmpty());
  EXPECT_TRUE(filtro.contains("*.cnf")) << filtro.toStdString();
  EXPECT_TRUE(QDir(cartella).absolutePath().endsWith("CASSE", Qt::CaseInsensitive)) << cartella.toStdString();
  scelto = local(path);
  bool vista = false;
  SetModalHook([&](QDialog* d) {
    auto* n = qobject_cast<frmVAgend*>(d);
    ASSERT_TRUE(n);
    vista = true;
    EXPECT_EQ(n->RichTextBox1->toPlainText(), QString::fromUtf8("PORTA=COM1\nVELOCITÀ=9600"));
    EXPECT_FALSE(n->Text7->isEnabled());
    EXPECT_TRUE(n->ActiveBar31->ToolById(11)->Visible());
    n->RichTextBox1->setPlainText("PORTA=COM2");
    boxes->answer(vbYes, DizionMsg(3));
    n->ActiveBar31->ToolById(11)->Click();
    d->close();
  });
  DocNoteCassa(&sorgente, true);
  SetModalHook(nullptr);
  DocApriFileHook = nullptr;
  EXPECT_TRUE(vista);
  EXPECT_EQ(sorgente.text().toUpper(), path.toUpper());
  QFile f(local(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("PORTA=COM2\r\n"));
  EXPECT_EQ(boxes->pending(), 0);
}

// Kind 0: the company's general notes, kept in its one row, written back on close
// and not with Esc.
TEST_F(PrdPOStrumentiTest, TheCompanysNotesAreKeptInTheirRow) {
  const auto note = [&] { return valoreIn("XIMPOSTAZ", "SELECT string_agg(COALESCE(NOTE_VARIE, '-'), '|') FROM tbNote").toString(); };
  EXPECT_EQ(note(), "-");
  for (const bool esc : {true, false}) {
    SetModalHook([&](QDialog* d) {
      auto* n = qobject_cast<frmVAgend*>(d);
      ASSERT_TRUE(n);
      EXPECT_EQ(n->TagTesto, QString("*"));
      n->RichTextBox1->setPlainText("Chiusura estiva 5-25 agosto  ");
      if (esc)
        QTest::keyClick(n, Qt::Key_Escape);
      else
        d->close();
    });
    DocNoteDitta(true);
    SetModalHook(nullptr);
    EXPECT_EQ(note(), esc ? QString("-") : QString("Chiusura estiva 5-25 agosto"));
  }
  // Read only: shown, never written.
  SetModalHook([&](QDialog* d) {
    auto* n = qobject_cast<frmVAgend*>(d);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->RichTextBox1->toPlainText(), QString("Chiusura estiva 5-25 agosto"));
    EXPECT_TRUE(n->RichTextBox1->isReadOnly());
    d->close();
  });
  DocNoteDitta(false);
  SetModalHook(nullptr);
  EXPECT_EQ(note(), "Chiusura estiva 5-25 agosto");
}

}  // namespace
