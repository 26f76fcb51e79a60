#pragma once
// The fixture of the window tests of production engineering: the demo company of the
// party tests (its dictionary, users and years), the shipped report definitions in
// the reports folder, the program's main window with these windows' commands wired.
#include <QMdiSubWindow>
#include <QString>
#include <functional>

#include "core/windows/principale/Principale.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/ActiveBar.h"
#include "tests/parties/SatellitiPartiTest.h"

namespace morvo::test {

class IngegneriaTest : public SatellitiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The main window with the engineering commands wired.
  void apri();
  Tool* menu(const char* band, const char* tool);
  // The window of kind T shown in the main window's area (the last one).
  template <class T>
  T* finestra() {
    T* last = nullptr;
    for (QMdiSubWindow* s : main->MdiArea->subWindowList())
      if (auto* f = qobject_cast<T*>(s->widget())) last = f;
    return last;
  }
  static void chiudi(QWidget* w);
  // The list tab, or the card tab of a list-and-card window.
  template <class W>
  static void elenco(W* w) {
    w->SSTab1->setCurrentIndex(0);
    eventi();
  }
  template <class W>
  static void scheda(W* w) {
    w->SSTab1->setCurrentIndex(1);
    eventi();
  }
  // The text pdftotext reads in a PDF (empty when the tool is missing).
  static QString testoPdf(const QString& pdf);
  static bool pdftotext();
  // Moves a list to the row whose `key` is `value`.
  static void vaiA(morvo::DataControl* dc, const QString& key, const QVariant& value);
  // A centre with its first labour levels; its number.
  int centro(const QString& desc, const QVariantList& costs, const QString& unit = QStringLiteral("ORE"));
};

}  // namespace morvo::test
