#pragma once
// The fixture of the header satellites' window tests: the demo company with the
// year 24, and a test double of a document window (the warehouse-document window
// until it lands) that lends its header, rows, payment list, "Ricalcola" box and
// record tab to the satellites, keeps the open items they leave, and saves its
// header with them in one transaction as a document window does.
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "documents/windows/SatellitiDocumento.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/TabControl.h"
#include "tests/support/FakeMain.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {

class DocumentoProva : public QWidget, public ChiamanteSatelliti, public ChiamanteCF {
 public:
  // A header of `table` (catalog-qualified, "fatture.tbMovAC24") and its rows.
  DocumentoProva(const QString& table, long numeroDoc);

  DataControl* Testa;
  DataControl* Righe;
  DataControl* Pagamenti;
  CheckBox* Ricalcola;  // "Check2"
  TabControl* Schede;   // "SSTab1"
  ScadenzeInSospeso lavori;
  int consegne = 0;  // how many times a satellite handed work over

  QWidget* FinestraSatelliti() override { return this; }
  void ScadenzeAlSalvataggio(const ScadenzeInSospeso& l) override {
    lavori.aggiungi(l);
    ++consegne;
  }
  DataControl* DatMov() override { return Testa; }
  DataControl* DatMovv() override { return Righe; }
  DataControl* DatPagam() override { return Pagamenti; }

  // The header saved with the open items the satellites left, in one transaction; a
  // failure is shown (VisErrore) and nothing is written. 0 or -1.
  int salva();
  // The edit cancelled: the header as it was, the open items dropped.
  void annulla();
};

class SatellitiTest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString msg(int n) const;
  QVariant value(const QString& sql, const QVariantList& params = {}) const;
  int scalar(const QString& sql, const QVariantList& params = {}) const { return value(sql, params).toInt(); }
  void exec(const QString& sql, const QVariantList& params = {}) const;
  int customer(const QString& namePrefix) const;
  int supplier(const QString& namePrefix) const;

  // A document header of `table` with these columns (dated 15-03-24 unless given),
  // its window registered under `key`.
  DocumentoProva* documento(const QString& table, const QString& key, const QVariantMap& columns);
  // The instalments of a document as "amount|due date", in instalment order.
  QStringList rate(const QString& table, long numero, const QString& cnt) const;

  // Runs an opener; `play` is the user in every modal window it opens, in order
  // (a window without a player is closed).
  void gioca(const std::function<void()>& apri, std::vector<std::function<void(QDialog*)>> play);
  // A tool of a satellite's bar clicked.
  static void strumento(QDialog* w, const char* tool);
  // A picture of a window into the folder MORVO_SHOTS names, when it is set.
  static void foto(QWidget* w, const QString& name);

  std::unique_ptr<db::Connection> cn;
  FakeMain* main = nullptr;
  std::vector<std::unique_ptr<DocumentoProva>> documenti;
};

}  // namespace morvo::test
