#pragma once
// The fixture of the bill-of-materials editor's tests: the demo office (UfficioDemo.h)
// with BIANCHI for a second workstation, the article pickers, and the main window with
// the editor's commands (and the article window's when asked). At the end the editors
// a test opened go, their cards left first, every window still open in the main
// window, the main window, and the hooks of the pickers and article windows.
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <memory>

#include "articles/windows/InterfacceArticoli.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "engineering/windows/frmPrdDist/VisPrdDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "tests/support/UfficioDemo.h"

namespace morvo::test {

class FinestreDistinte : public UfficioDemo {
 protected:
  void SetUp() override {
    UfficioDemo::SetUp();
    CreaUtenteTest(*cn, "BIANCHI", "bianchi-2026");
    RegistraFinestreSeekA();
  }
  void TearDown() override {
    SetModalHook(nullptr);
    PrimaDiChiudere();
    for (QPointer<frmPrdDist>* f : {&b, &a})
      if (*f) {
        (*f)->SSTab1->SetTab(0);
        (*f)->close();
        delete f->data();
      }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (main) {
      // Every editor still open goes before the main window it gives its commands back to.
      main->MdiArea->closeAllSubWindows();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      CollForm.Clear();
      delete main;
      main = nullptr;
    }
    CollForm.Clear();
    Principale::CancellaAzioni();
    NewFrmSeekA = nullptr;
    FinestreDialogoSeekA = FinestreSeekA{};
    FinestreFrmPrdArt = FinestreArticoli{};
    UfficioDemo::TearDown();
  }
  // What goes before the editors (the previews a test opened).
  virtual void PrimaDiChiudere() {}

  // The main window with the editor's commands, and the article window's when asked.
  Principale* principale(bool articoli = false) {
    if (!main) {
      Principale::CancellaAzioni();
      RegistraDistinte();
      if (articoli) RegistraArticoli();
      main = new Principale;
      CollForm.Add(main, "Zero");
      main->Load();
      main->show();
    }
    return main;
  }
  // The second workstation's editor, beside the first one's.
  frmPrdDist* apriSeconda() {
    CollForm.Remove("Quattrocento");
    come("BIANCHI", "PC-MAGAZZINO");
    frmPrdDist* w = nullptr;
    ElabDist(main, 2, "Distinte Basi", &w);
    b = w;
    return w;
  }
  static void eventi() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The editor's list on the bill of `code`.
  static void vaiA(frmPrdDist* w, const QString& code) {
    db::Recordset& rs = *w->DatDistCtl->Recordset();
    rs.MoveFirst();
    rs.Find("CODICE = '" + code + "'");
    ASSERT_FALSE(rs.Eof()) << code.toStdString();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) const { return valoreIn("ARTICOLI", sql, p); }

  Principale* main = nullptr;
  QPointer<frmPrdDist> a, b;  // the first workstation's editor, the second's
};

}  // namespace morvo::test
