/*
 * Builds a fresh company for each article test and takes it apart afterwards, with helpers that
 * add articles, open the windows and imitate the user's focus, keys and clicks. The windows open
 * only on request, so a test on data alone never creates them. The main window is held by a plain
 * pointer and the article window by a guarded one, and teardown relies on that difference.
 */
#include "tests/articles/ArticoliTest.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTabBar>
#include <QTest>

#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"
#include "tests/support/Utenti.h"

namespace morvo::test {

void ArticoliTest::SetUp() {
  MorvoDbTest::SetUp();
  apriDizionario();
  come("ROSSI", "PC-UFFICIO");
  DataLav = "150324";
  AnnoSfx = "24";
  // Five characters fill the prefix and leave no number pattern, so article 1542 gets the code
  // NUOVO1542.
  CnfAutoCdA = "NUOVO";
  CnfUmArt = "PZ. ";
  CnfIvaCod = 22;
  PercIva = 22;
  ValutaNome = "EURO";
  CnfNnTerm = 1;
  CnfFindA = 1;
  TxtScheda = "Scheda";
  TxtSchedaDC = "Scheda (doppio-click)";
  cn = connect("ARTICOLI");
  // This connection names no catalog, hence the schema prefix in the insert below; it ends with
  // this method, while cn lasts until TearDown.
  auto admin = connect();
  admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'PRODOTTI FINITI'), (12, 'CONTO LAVORO TERZISTI')");
  schema::CreateWarehousesOf(*admin, "001");
  // The users of the two workstations, with every right.
  CreaUtenteTest(*admin, "ROSSI", "rossi-2024");
  CreaUtenteTest(*admin, "BIANCHI", "bianchi-2024");
}

void ArticoliTest::TearDown() {
  // Closing may already destroy the window; the guarded pointer then reads null and the delete
  // below does nothing.
  if (w) {
    w->SSTab1->setCurrentIndex(0);
    w->close();
  }
  delete w.data();
  if (main) {
    // The collection still lists the main window as "Zero", so it is emptied before that window is
    // deleted.
    CollForm.Clear();
    delete main;
    main = nullptr;
  }
  CollForm.Clear();
  Principale::CancellaAzioni();
  cn.reset();
  ConnDiz.reset();
  db::DrainPool();
  MorvoDbTest::TearDown();
}

long ArticoliTest::numero(const QString& code) {
  return long(valore("SELECT NUMERO FROM tbArticoli WHERE CODICE = $1", {code}).toLongLong());
}

// The number the first insert returns keys the three counter rows; only the tbArt row receives
// qta.
long ArticoliTest::articolo(const QString& code, const QString& descr, double qta) {
  const long n = long(cn->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1) VALUES ($1, $2, 'PZ.') RETURNING NUMERO",
                                  {code, descr})
                          .value(0, 0)
                          .toLongLong());
  cn->execute("INSERT INTO tbArt (NUMERO, QUANTITA) VALUES ($1, $2)", {qlonglong(n), qta});
  cn->execute("INSERT INTO tbArt2 (NUMERO) VALUES ($1)", {qlonglong(n)});
  cn->execute("INSERT INTO tbArt12 (NUMERO) VALUES ($1)", {qlonglong(n)});
  return n;
}

void ArticoliTest::apriPrincipale() {
  Principale::CancellaAzioni();
  RegistraArticoli();
  main = new Principale;
  CollForm.Add(main, "Zero");
  main->Load();
  main->show();
}

frmPrdArt* ArticoliTest::apriFinestra() {
  if (!main) apriPrincipale();
  main->ActiveBarPrc->Bands("Morvo")->Tools("Articoli")->Click();
  // The click must have listed the window under "Uno" by now; otherwise the result is null.
  w = qobject_cast<frmPrdArt*>(CollForm.Find("Uno"));
  return w.data();
}

Tool* ArticoliTest::tool(frmPrdArt* f, const char* name) {
  return f->ActiveBarPrc->Bands("Principale")->Tools(QString::fromUtf8(name));
}

// The event is delivered before the call returns, but the real focus stays where it was.
void ArticoliTest::lascia(QWidget* widget) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &e);
}

void ArticoliTest::entra(QWidget* widget) {
  QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &e);
}

void ArticoliTest::digita(QWidget* widget, const QString& text) {
  // The user's keys go to the box that has the focus.
  if (!widget->hasFocus()) widget->setFocus();
  QTest::keyClicks(widget, text);
}

void ArticoliTest::doppioClicScheda(frmPrdArt* f) {
  QTabBar* bar = f->SSTab1->tabBar();
  // Tabs count from 0, so this is the second one, in the tab bar's own coordinates.
  QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
}

}  // namespace morvo::test
