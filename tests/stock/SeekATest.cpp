/*
 * Builds the articles, caller windows and user gestures that tests of the line-entry dialog share,
 * then checks how ApriSeekA opens the dialog in each mode. SetUp prepares the schema and the
 * configuration globals; the data helpers then insert rows through cn, and the caller builders
 * make windows that chiamanti owns and CollForm can find by key. scegli and scegliLista install a
 * modal hook before the dialog runs, pass the dialog to the test's play function from inside that
 * hook, and clear the hook afterwards. Callers therefore have to exist before the dialog opens,
 * and TearDown takes everything down in a fixed order.
 */
#include "tests/stock/SeekATest.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QTest>

#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "stock/engine/MdSeekA.h"
#include "schema/Schema.h"
#include "stock/windows/InterfacceStock.h"
#include "tests/support/UtenteAlBox.h"

namespace morvo::test {

ChiamanteProva::ChiamanteProva() { setObjectName(QStringLiteral("frmProva")); }

// A second call with a name already in use keeps the control and replaces its recordset, so
// whatever is bound to that control stays bound to the same object.
DataControl* ChiamanteProva::apri(const QString& name, const QString& catalog, const QString& sql) {
  auto* dc = findChild<DataControl*>(name);
  if (!dc) dc = new DataControl(this, name);
  auto rs = std::make_shared<db::Recordset>();
  rs->Open(sql, InfoCatalogo(catalog));
  dc->SetRecordset(rs);
  return dc;
}

QLineEdit* ChiamanteProva::casella(const QString& name) {
  auto* b = findChild<QLineEdit*>(name);
  if (!b) {
    b = new QLineEdit(this);
    // findChild looks boxes up by object name, so without this line each call would add another
    // box and testo would find none.
    b->setObjectName(name);
  }
  return b;
}

QRadioButton* ChiamanteProva::opzione(const QString& name) {
  auto* o = findChild<QRadioButton*>(name);
  if (!o) {
    o = new QRadioButton(this);
    o->setObjectName(name);
  }
  return o;
}

// Does not create the box: a box that was never asked for and an empty one both give an empty
// string.
QString ChiamanteProva::testo(const QString& name) const {
  auto* b = findChild<QLineEdit*>(name);
  return b ? b->text() : QString();
}

// The configuration values are globals, so they are written again before each test. The year has
// to agree across the fixture: the tables are created for "24", AnnoSfx is "24", and the working
// date 150324 falls in it.
void SeekATest::SetUp() {
  MorvoDbTest::SetUp();
  auto admin = connect();
  schema::CreateYear(*admin, "001", "24");
  admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'PRODOTTI FINITI')");
  schema::CreateWarehousesOf(*admin, "001");
  apriDizionario();
  come("ROSSI", "PC-UFFICIO");
  DataLav = "150324";
  AnnoSfx = "24";
  CnfAutoCdA = "NUOVO";
  CnfUmArt = "PZ.";
  CnfNumDecD = 2;
  CnfNumDecQ = 2;
  NumDec = 2;
  CnfFindA = 1;
  CnfQrySel = true;
  StileData = 3;
  cn = connect("ARTICOLI");
  main = new FakeMain;
  CollForm.Add(main, "Zero");
}

// Order matters here. The hook and the posting hold lambdas that refer to the test, so they go
// first. CollForm is cleared while its windows still exist, because it would otherwise hold
// pointers to deleted callers and to the deleted main window. The connections are released before
// the pool is drained, and the base fixture goes last.
void SeekATest::TearDown() {
  SetModalHook(nullptr);
  RegistraRegistrazioneRiga({});
  FinestreDialogoSeekA = FinestreSeekA{};
  QApplication::processEvents();
  CollForm.Clear();
  chiamanti.clear();
  delete main;
  main = nullptr;
  QApplication::processEvents();
  cn.reset();
  ConnDiz.reset();
  db::DrainPool();
  MorvoDbTest::TearDown();
}


// One article is a row in three tables joined by NUMERO: tbArticoli generates the number, and
// tbArt and tbArt2 are filled with it afterwards. Values are bound as parameters, but the map keys
// are pasted into the statement as column names, so they must be real columns.
long SeekATest::articolo(const QString& code, const QString& descr, double qta, const QVariantMap& columns,
                         const QVariantMap& counters) {
  QStringList names{"CODICE", "DESCRIZION", "UNITA_MIS1"}, marks{"$1", "$2", "$3"};
  QVariantList values{code, descr, "PZ."};
  for (auto i = columns.constBegin(); i != columns.constEnd(); ++i) {
    if (names.contains(i.key(), Qt::CaseInsensitive)) {
      values[names.indexOf(i.key())] = i.value();
      continue;
    }
    names << i.key();
    values << i.value();
    // The value is appended before its marker is built, so the list size is already the parameter
    // number: after the three fixed columns, the first further one gets $4.
    marks << QString("$%1").arg(values.size());
  }
  const long n = long(cn->execute(QString("INSERT INTO tbArticoli (%1) VALUES (%2) RETURNING NUMERO").arg(names.join(", "), marks.join(", ")),
                                  values)
                          .value(0, 0)
                          .toLongLong());
  // Same scheme for tbArt, where the first counter gets $3. Unlike the columns above, keys are not
  // merged here, so counters must not name NUMERO or QUANTITA again.
  QStringList cnames{"NUMERO", "QUANTITA"}, cmarks{"$1", "$2"};
  QVariantList cvalues{qlonglong(n), qta};
  for (auto i = counters.constBegin(); i != counters.constEnd(); ++i) {
    cnames << i.key();
    cvalues << i.value();
    cmarks << QString("$%1").arg(cvalues.size());
  }
  cn->execute(QString("INSERT INTO tbArt (%1) VALUES (%2)").arg(cnames.join(", "), cmarks.join(", ")), cvalues);
  cn->execute("INSERT INTO tbArt2 (NUMERO) VALUES ($1)", {qlonglong(n)});
  return n;
}

// Each layer is dated with the database's current time and gets no price or currency; a test that
// depends on those has to write them itself.
void SeekATest::strato(long numero, double qta, double ordinato, int fornitore, const QString& var) {
  cn->execute("INSERT INTO tbSituaz (NUMERO, QUANTITA, ORDINATO, CODICE_CF, VAR, DATA) VALUES ($1, $2, $3, $4, $5, now())",
              {qlonglong(numero), qta, ordinato, fornitore, var});
}

// Inserts the head alone and keeps its generated number in testata, which both recordsets are
// filtered by. DatMovv is already open when the test first learns that number. Keys in head must
// not repeat DATA or DATACONS, since they are added to the column list unchecked.
ChiamanteProva* SeekATest::documento(const QString& key, const QString& table, const QVariantMap& head) {
  QStringList names{"DATA", "DATACONS"}, marks{"$1", "$2"};
  QVariantList params{"150324", "300324"};
  for (auto it = head.cbegin(); it != head.cend(); ++it) {
    names << it.key();
    params << it.value();
    marks << QString("$%1").arg(params.size());
  }
  testata = cn->execute(QString("INSERT INTO moviment.%1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(table, names.join(", "), marks.join(", ")),
                        params)
                .value(0, 0)
                .toInt();
  auto c = std::make_unique<ChiamanteProva>();
  c->apri("DatMov", "MOVIMENT", QString("SELECT * FROM %1 WHERE NUMERO_DOC = %2").arg(table).arg(testata));
  QString rows = table;
  // Position 4, counted from zero, has to be the letter to double, so this works for names that
  // begin with tbMov: tbMovOC becomes tbMovvOC.
  rows.insert(5, rows.at(4));  // tbMovPR -> tbMovvPR, tbMov24 -> tbMovv24
  DataControl* r = c->apri("DatMovv", "MOVIMENT", QString("SELECT * FROM %1 WHERE NUMERO_DOC = %2 ORDER BY SQZ").arg(rows).arg(testata));
  auto* grid = new DataGrid(c.get(), "GridMovv");
  grid->SetDataSource(r);
  if (!key.isEmpty()) CollForm.Add(c.get(), key);
  // Moving the unique_ptr does not move the window, so the pointer given to CollForm and the one
  // returned both stay valid until TearDown.
  chiamanti.push_back(std::move(c));
  return chiamanti.back().get();
}

// A window with an empty key still goes into chiamanti, so it is freed with the others.
ChiamanteProva* SeekATest::finestra(const QString& key) {
  auto c = std::make_unique<ChiamanteProva>();
  if (!key.isEmpty()) CollForm.Add(c.get(), key);
  chiamanti.push_back(std::move(c));
  return chiamanti.back().get();
}

// Nothing is inserted here: for a number that tbDist does not hold, the head control is open but
// has no row.
ChiamanteProva* SeekATest::distinta(long numeroDist) {
  auto c = std::make_unique<ChiamanteProva>();
  c->apri("DatDist", "ARTICOLI", QString("SELECT * FROM tbDist WHERE NUMERO = %1").arg(numeroDist));
  c->apri("DatDistt", "ARTICOLI", QString("SELECT * FROM tbDistt WHERE NUMERO = %1 ORDER BY SQZ").arg(numeroDist));
  CollForm.Add(c.get(), "Quattrocento");
  chiamanti.push_back(std::move(c));
  return chiamanti.back().get();
}

// play runs while the dialog is modal, inside EseguiSeekA, so the hook must be in place before
// that call. The hook also receives dialogs opened on top of this one; those that are not a
// frmSeekA go to other or are closed, so that the test does not wait on them. A second frmSeekA
// would be handed to play again.
void SeekATest::scegli(ChiamanteProva* caller, const QString& code, const std::function<void(frmSeekA*)>& play,
                       const CondizioneSql& filter, const CondizioneSql& alt) {
  SetModalHook([&](QDialog* d) {
    if (auto* f = qobject_cast<frmSeekA*>(d)) {
      // play may close the dialog and have it deleted. The guard then reads null and the state is
      // recorded as Chiusa instead of being read from a freed object.
      QPointer<frmSeekA> guard(f);
      attiva(f);
      play(f);
      ultimoStato = guard ? guard->stato() : frmSeekA::Chiusa;
    } else if (other) {
      other(d);
    } else {
      d->close();
    }
  });
  auto* f = new frmSeekA;
  EseguiSeekA(f, caller, code, code, filter, alt);
  SetModalHook(nullptr);
  QApplication::processEvents();
  // processEvents does not deliver deferred deletes here, so dialogs released with deleteLater are
  // freed by this explicit call before the test goes on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

long SeekATest::scegliLista(const QString& code, const QString& sql, int mode, bool cento,
                            const std::function<void(frmSeekA*)>& play) {
  QPointer<frmSeekA> f(new frmSeekA);
  // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function that
  // returns void; after a failure the run continues.
  EXPECT_EQ(ApriSeekA(f, QString(), sql, mode), 0);
  f->vrf->SetText(code);
  f->RicarScon = true;
  // An entry list used for a pick: its opener confirms without a quantity.
  if (mode >= 0 && mode <= 2) {
    f->MaskEdBox1->setEnabled(false);
    f->Cmd1->setEnabled(true);
  }
  if (cento) CollForm.Add(f, "Cento");
  SetModalHook([&](QDialog* d) {
    // Compares with this very dialog, not with its type as scegli does, so another frmSeekA opened
    // from it goes to other.
    if (d == f.data()) {
      attiva(d);
      play(f);
      ultimoStato = f ? f->stato() : frmSeekA::Chiusa;
    } else if (other) {
      other(d);
    } else {
      d->close();
    }
  });
  ShowModal(f);
  SetModalHook(nullptr);
  // A hidden dialog still holds its article, so NUMERO has to be read before Unload. A dialog that
  // was closed or deleted, or that has no article, leaves 0.
  long chosen = 0;
  if (f && f->stato() == frmSeekA::Nascosta && f->Articolo()) chosen = long(f->Articolo()->Value("NUMERO").toLongLong());
  if (f) f->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return chosen;
}

// Keyboard focus belongs to the active window, so tasto would send its key elsewhere if the
// activation had not arrived yet.
void SeekATest::attiva(QWidget* w) {
  w->activateWindow();
  QApplication::setActiveWindow(w);
  Attendi([w] { return w->isActiveWindow(); }, 1000);
  QApplication::processEvents();
}

// Types at the cursor and does not clear the box first; quantita is the helper that replaces what
// is there.
void SeekATest::digita(QWidget* box, const QString& text) {
  if (!box->hasFocus()) clic(box);
  QTest::keyClicks(box, text);
  QApplication::processEvents();
}

// The target is looked up at each press, so a key follows the focus wherever the previous one
// moved it. With no focused widget the active window gets the key, so one must be active; attiva
// sees to that.
void SeekATest::tasto(int key) {
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  QTest::keyClick(w, Qt::Key(key));
  QApplication::processEvents();
}

void SeekATest::tab() {
  tasto(Qt::Key_Tab);
  QApplication::processEvents();
}

// No mouse event is sent, just the focus with a mouse reason, so a button given here is not
// pressed.
void SeekATest::clic(QWidget* w) {
  w->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

// Sends the event alone: the handlers for leaving the box run, but the application's focus widget
// does not change.
void SeekATest::lascia(QWidget* w) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
  QApplication::processEvents();
}

void SeekATest::quantita(frmSeekA* f, const QString& q) {
  clic(f->MaskEdBox1);
  // With the old text selected, the typed digits replace it instead of being added to it.
  f->MaskEdBox1->selectAll();
  QTest::keyClicks(f->MaskEdBox1, q);
  tab();
}

// Rows are read by number, counted from 1. A missing or closed recordset gives the same empty list
// as one without rows.
QStringList SeekATest::codici(frmSeekA* f) {
  QStringList l;
  const auto& rs = f->DatSeekA->Recordset();
  if (!rs || !rs->IsOpen()) return l;
  for (int i = 1; i <= rs->RecordCount(); ++i) l << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
  return l;
}

// Goes back to the first row so that the search covers the whole list. The code is pasted between
// quotes, so it must not contain an apostrophe. A failed ASSERT leaves this helper but not the
// test that called it.
void SeekATest::vaiA(frmSeekA* f, const QString& code) {
  const auto& rs = f->DatSeekA->Recordset();
  ASSERT_TRUE(rs);
  rs->MoveFirst();
  rs->Find("CODICE = '" + code + "'");
  ASSERT_FALSE(rs->Eof()) << code.toStdString();
}

void SeekATest::foto(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("MORVO_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  w->grab().save(dir + "/" + name + ".png");
}

// Stores a copy of each row handed over and answers each posting with the same result. The lambda
// refers to the test object, which is why TearDown registers an empty posting.
void SeekATest::registraPosting(int result) {
  RegistrazioneRiga r;
  r.postaRiga = [this, result](frmSeekA&, ChiamanteSeekA&, const RigaSeekA& riga) {
    postate.push_back(riga);
    return result;
  };
  RegistraRegistrazioneRiga(r);
}

// ---- The list openers' modes ----------------------------------------------------------

namespace {

bool aperto(DataControl* dc) { return dc->Recordset() && dc->Recordset()->IsOpen(); }

}  // namespace

// What each mode opens and how it leaves the dialog, in both configured orders: the
// least list of mode 0 unordered, the entries keeping their quantity box, the
// pickers with their own columns and filter, the tools of an entry hidden.
TEST_F(SeekATest, EachModeOpensItsControlsAndShapesTheDialog) {
  // Codes and descriptions sort differently on purpose: A-TELAIO comes first by code but last by
  // description (ZETA). DIST and ASSIEME mark one article each, so the filters of the pickers show
  // in the lists.
  articolo("B-PIANA", "ALFA PIANA");
  const long telaio = articolo("A-TELAIO", "ZETA TELAIO", 0, {{"DIST", 1}, {"VARVAR", 1}});
  articolo("C-GRUPPO", "BETA GRUPPO", 0, {{"ASSIEME", 1}});
  const QString entry = SqlElencoSeekA("tbArticoli.NUMERO, CODICE, DESCRIZION, QUANTITA, DIST", "2", QString());
  struct Caso {
    int mode;
    QString sql;
    bool strati, dettagli, varianti;  // DatSeekA1, DatSeekA0, DatSeekVV
    bool boxKept;                     // the quantity box stays usable (OK waits for it)
    QStringList codes;                // the list in the configured order: by code, by description
    QStringList codesByDescription;
  };
  const QString extra = QStringLiteral(", VARVAR, DIST");
  const QStringList all{"A-TELAIO", "B-PIANA", "C-GRUPPO"}, allD{"B-PIANA", "C-GRUPPO", "A-TELAIO"};
  // In the expected lists, modes -2 and -22 keep just the article with DIST, mode -3 drops the one
  // with ASSIEME, and -1 keeps all three.
  const QVector<Caso> casi{
      {0, QString(), true, true, false, true, {}, {}},
      {1, entry, true, true, false, true, all, allD},
      {2, entry, true, true, true, true, all, allD},
      {3, entry, true, false, true, true, all, allD},
      {-1, extra, false, false, false, false, all, allD},
      {-2, extra, true, false, false, false, {"A-TELAIO"}, {"A-TELAIO"}},
      {-22, extra, true, false, true, true, {"A-TELAIO"}, {"A-TELAIO"}},
      {-3, extra, true, false, false, false, {"A-TELAIO", "B-PIANA"}, {"B-PIANA", "A-TELAIO"}},
  };
  for (const int order : {1, 0}) {
    CnfOrdCD = order;
    for (const Caso& c : casi) {
      SCOPED_TRACE(QString("mode %1, CnfOrdCD %2").arg(c.mode).arg(order).toStdString());
      QPointer<frmSeekA> f(new frmSeekA);
      ASSERT_EQ(ApriSeekA(f, "2", c.sql, c.mode), 0);
      const QString source = f->DatSeekA->Recordset()->Source();
      if (c.mode == 0) {
        EXPECT_FALSE(source.contains("ORDER BY")) << source.toStdString();
        // Three articles exist, so a single row shows that the list itself is cut down.
        EXPECT_EQ(f->DatSeekA->Recordset()->RecordCount(), 1);
      } else {
        EXPECT_TRUE(source.contains(order == 1 ? " ORDER BY CODICE" : " ORDER BY DESCRIZION")) << source.toStdString();
        EXPECT_EQ(codici(f), order == 1 ? c.codes : c.codesByDescription);
      }
      EXPECT_EQ(aperto(f->DatSeekA1), c.strati);
      EXPECT_EQ(aperto(f->DatSeekA0), c.dettagli);
      EXPECT_EQ(aperto(f->DatSeekVV), c.varianti);
      EXPECT_EQ(f->vrf8->Text(), QString("2"));
      EXPECT_EQ(f->Tag, c.mode < 0 ? QString("0") : QString());
      // A picker has the picker's columns and the caller's further ones.
      if (c.mode < 0) {
        EXPECT_TRUE(f->DatSeekA->Recordset()->HasField("QTAPROD"));
        EXPECT_TRUE(f->DatSeekA->Recordset()->HasField("VARVAR"));
      }
      // Mode 3 falls on both sides: 3 > 2 hides the entry tools as in a picker, yet its quantity
      // box stays enabled.
      const bool pickOnly = c.mode < 0 || c.mode > 2;
      for (const char* t : {"Ordinato Fornitori", "Immagine", "Import", "Note", "Lingua", "Conto Lav."})
        EXPECT_EQ(f->Strumento(t)->Visible(), !pickOnly) << t;
      for (const char* t : {"Ordina Codice", "Su", "Uscita"}) EXPECT_TRUE(f->Strumento(t)->Visible()) << t;
      EXPECT_EQ(f->HScroll1->isHidden(), pickOnly);
      EXPECT_EQ(f->Command13->isHidden(), pickOnly);
      EXPECT_EQ(f->MaskEdBox1->isEnabled(), c.boxKept);
      EXPECT_EQ(f->Cmd1->isEnabled(), !c.boxKept);
      f->Unload();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // An entry list without a statement of its own: the least list, ordered, one article.
  CnfOrdCD = 1;
  QPointer<frmSeekA> f(new frmSeekA);
  ASSERT_EQ(ApriSeekA(f, QString(), QString(), 1), 0);
  ASSERT_EQ(f->DatSeekA->Recordset()->RecordCount(), 1);
  // B-PIANA was inserted first, so finding A-TELAIO as the single row shows that the order by code
  // applies before the list is cut to one.
  EXPECT_EQ(f->DatSeekA->Recordset()->Value("NUMERO").toLongLong(), telaio);
  f->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // SetUp does not set CnfOrdCD, so the test puts it at 0 itself.
  CnfOrdCD = 0;
}

// With the searches reading the list (CnfFastExe and CnfQrySel) a picker opens
// empty; a whole statement given to a picker adds no columns; an entry list keeps
// the caller's rows.
TEST_F(SeekATest, APickerOpensEmptyWhenTheSearchesReadTheList) {
  articolo("VITE", "VITE M8");
  articolo("DADO", "DADO M8", 0, {{"DIST", 1}});
  CnfFastExe = true;
  CnfQrySel = true;
  for (const int mode : {-1, -2, -22, -3}) {
    QPointer<frmSeekA> f(new frmSeekA);
    ASSERT_EQ(ApriSeekA(f, QString(), ", VARVAR", mode), 0) << mode;
    // DADO has DIST and would pass the filter of mode -2, so the empty list comes from the two
    // settings. The further column can still be checked because a recordset without rows keeps its
    // fields.
    EXPECT_EQ(f->DatSeekA->Recordset()->RecordCount(), 0) << mode;
    EXPECT_TRUE(f->DatSeekA->Recordset()->HasField("VARVAR")) << mode;
    f->Unload();
  }
  QPointer<frmSeekA> f(new frmSeekA);
  ASSERT_EQ(ApriSeekA(f, QString(), SqlElencoSeekA("*", QString(), QString()), 1), 0);
  EXPECT_EQ(codici(f), (QStringList{"DADO", "VITE"}));
  f->Unload();
  CnfFastExe = false;
  f = new frmSeekA;
  ASSERT_EQ(ApriSeekA(f, QString(), "SELECT * FROM tbArticoli", -1), 0);
  EXPECT_EQ(codici(f), (QStringList{"DADO", "VITE"}));
  // tbArticoli does have a VARVAR column, so its absence shows that the given statement was not
  // run and the picker used its own columns.
  EXPECT_FALSE(f->DatSeekA->Recordset()->HasField("VARVAR"));
  f->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace morvo::test
