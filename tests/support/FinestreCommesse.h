#pragma once
// The fixture of the job-order windows' tests: the demo office (UfficioDemo.h) and the
// main window with the job-order commands (made by the first `principale()`). At the end every window a test opened goes, its card left
// first, then the main window, the commands and the hooks the windows' libraries set.
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Modal.h"
#include "tests/support/UfficioDemo.h"

namespace morvo::test {

class FinestreCommesse : public UfficioDemo {
 protected:
  void SetUp() override {
    UfficioDemo::SetUp();
  }
  void TearDown() override {
    SetModalHook(nullptr);
    // The windows the test kept, the last first, then those still registered.
    QList<QPointer<QWidget>> via(finestre_.crbegin(), finestre_.crend());
    for (const char* chiave : {"Tremiladue", "Tremila", "Tremilauno"})
      if (CollForm.Contains(QString::fromLatin1(chiave))) via.append(CollForm.Item(QString::fromLatin1(chiave)));
    for (const QPointer<QWidget>& f : via) {
      if (!f) continue;
      if (auto* c = qobject_cast<frmComm*>(f.data())) c->SSTab1->SetTab(0);
      if (!f) continue;
      f->close();
      delete f.data();
    }
    finestre_.clear();
    if (main) {
      CollForm.Clear();
      delete main;
      main = nullptr;
    }
    CollForm.Clear();
    Principale::CancellaAzioni();
    frmComm::InvertiQtaRighe = nullptr;
    frmComm::FineMese = nullptr;
    frmComm::ApreDettaglioRiga = nullptr;
    frmComm::ImpegniProduzione = nullptr;
    frmComm::ApreListePrelievo = nullptr;
    Ripulisci();
    UfficioDemo::TearDown();
  }

  // The commands the main window gets; what a test set for its own windows, undone
  // once they are gone.
  virtual void Comandi() { RegistraCommesse(); }
  virtual void Ripulisci() {}

  Principale* principale() {
    if (!main) {
      Principale::CancellaAzioni();
      Comandi();
      main = new Principale;
      CollForm.Add(main, "Zero");
      main->Load();
      main->show();
    }
    return main;
  }
  // A tool of the main window's band `banda`, as the user clicks it.
  Tool* menu(const char* strumento = "Commesse", const char* banda = "Produzione") {
    return principale()->ActiveBarPrc->Bands(QString::fromLatin1(banda))->Tools(QString::fromUtf8(strumento));
  }
  // The job-order window of the menu tool `strumento`, registered as `chiave`.
  frmComm* apri(const char* strumento = "Commesse", const char* chiave = "Tremila") {
    menu(strumento)->Click();
    return tieni(qobject_cast<frmComm*>(CollForm.Find(QString::fromLatin1(chiave))));
  }
  // A window the test opened otherwise, closed at the end.
  template <class W>
  W* tieni(W* w) {
    if (w) finestre_.append(QPointer<QWidget>(w));
    return w;
  }
  // The list of a window over the job orders on the document `doc`.
  template <class W>
  static void vaiA(W* w, long doc) {
    db::Recordset& rs = *w->DatMov()->Recordset();
    rs.MoveFirst();
    rs.Find(QString("NUMERO_DOC = %1").arg(doc));
    ASSERT_FALSE(rs.Eof()) << doc;
  }
  template <class W>
  static void vaiA(const QPointer<W>& w, long doc) {
    vaiA(w.data(), doc);
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) const { return valoreIn("COMMESSE", sql, p); }

  Principale* main = nullptr;

 private:
  QList<QPointer<QWidget>> finestre_;
};

}  // namespace morvo::test
