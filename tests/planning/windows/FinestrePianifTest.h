// What the planning window tests and the supplier-order issue tests share: the main
// window with just the tools under test, a window opened from its tool, and the
// windows left open closed at the end.
#pragma once

#include <QPointer>
#include <QWidget>
#include <initializer_list>

#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "tests/parties/SatellitiPartiTest.h"

namespace morvo::test {

class FinestrePianifTest : public SatellitiTest {
 protected:
  // The main window, with only the actions `registra` register.
  void apriMenu(std::initializer_list<void (*)()> registra) {
    Principale::CancellaAzioni();
    for (void (*r)() : registra) r();
    main = new Principale;
    CollForm.Add(main, "Zero");
    main->Load();
    main->show();
    eventi();
  }
  // Clicks `tool` (it must be enabled) and gives the window it left under `chiave`.
  template <class F>
  F* apriDa(Tool* tool, const char* chiave) {
    EXPECT_TRUE(tool && tool->Enabled());
    if (!tool) return nullptr;
    tool->Click();
    eventi();
    return qobject_cast<F*>(CollForm.Find(chiave));
  }
  static void chiudi(std::initializer_list<QPointer<QWidget>> finestre) {
    for (QPointer<QWidget> f : finestre)
      if (f) {
        f->close();
        delete f.data();
      }
  }
};

}  // namespace morvo::test
