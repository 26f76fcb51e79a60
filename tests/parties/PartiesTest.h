#pragma once
// The fixture of the party tests: a company with the demo parties, its year 24,
// the dictionary open, a main window for the tool pictures, and small caller
// windows that lend the picker their data controls and boxes.
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "lookup/windows/Chiamanti.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/MainFrame.h"
#include "tests/support/FakeMain.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {

// A caller window: the data controls it is given, boxes made on demand, a flex grid.
class FakeCaller : public QWidget, public ChiamanteCF, public GrigliaFlexCF {
 public:
  FakeCaller();
  QHash<QString, DataControl*> dat;  // "DatMov" ...
  QHash<QString, QLineEdit*> boxes;  // made by box()
  QStringList flex{QStringLiteral("Cod.\tNominativo")};
  QString label9;
  std::unique_ptr<ActiveBar> bar;
  std::vector<MeseRibaCF> pending;

  // A data control of the caller on a statement of a catalog.
  DataControl* open(const QString& name, const QString& catalog, const QString& sql, const db::ConnectionInfo& info);
  QLineEdit* box(const QString& name);
  QString text(const QString& name) const { return boxes.contains(name) ? boxes[name]->text() : QString(); }

  DataControl* DatMov() override { return dat.value(QStringLiteral("DatMov")); }
  DataControl* DatMovv() override { return dat.value(QStringLiteral("DatMovv")); }
  DataControl* DatPagam() override { return dat.value(QStringLiteral("DatPagam")); }
  DataControl* DatSeekAF() override { return dat.value(QStringLiteral("DatSeekAF")); }
  DataControl* DatSituaz() override { return dat.value(QStringLiteral("DatSituaz")); }
  DataControl* DatLP() override { return dat.value(QStringLiteral("DatLP")); }
  DataControl* DatArt() override { return dat.value(QStringLiteral("DatArt")); }
  DataControl* DatCodA() override { return dat.value(QStringLiteral("DatCodA")); }
  DataControl* DatListP() override { return dat.value(QStringLiteral("DatListP")); }
  DataControl* DatAmm() override { return dat.value(QStringLiteral("DatAmm")); }
  DataControl* DatEstr() override { return dat.value(QStringLiteral("DatEstr")); }
  DataControl* DatRubr() override { return dat.value(QStringLiteral("DatRubr")); }
  DataControl* DatSosp() override { return dat.value(QStringLiteral("DatSosp")); }
  DataControl* DatXXX() override { return dat.value(QStringLiteral("DatXXX")); }
  DataControl* DatPN() override { return dat.value(QStringLiteral("DatPN")); }
  DataControl* DatPNN() override { return dat.value(QStringLiteral("DatPNN")); }
  DataControl* DatRitA() override { return dat.value(QStringLiteral("DatRitA")); }
  DataControl* DatIntra() override { return dat.value(QStringLiteral("DatIntra")); }
  DataControl* DatNC() override { return dat.value(QStringLiteral("DatNC")); }
  DataControl* DatCF() override { return dat.value(QStringLiteral("DatCF")); }
  DataControl* DatFLL() override { return dat.value(QStringLiteral("DatFLL")); }
  QLineEdit* Casella(const QString& name) override { return boxes.value(name); }
  QString Label9() const override { return label9; }
  ActiveBar* ActiveBarPrc() override { return bar.get(); }
  GrigliaFlexCF* FGridFA() override { return this; }
  void MeseRibaAlSalvataggio(const MeseRibaCF& m) override { pending.push_back(m); }
  // A window that saves a row's supplier itself; unset, the picker saves it.
  std::function<int(const QString& code, const QVariant& party)> fornitoreRiga;
  int FornitoreRigaCF(const QString& code, const QVariant& party) override { return fornitoreRiga ? fornitoreRiga(code, party) : 1; }

  int Rows() const override { return int(flex.size()); }
  QString TextMatrix(int row, int col) const override { return flex[row].split('\t').value(col); }
  void AddItem(const QString& cells) override { flex << cells; }
};

class PartiesTest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString msg(int n) const;
  int scalar(const QString& sql, const QVariantList& params = {}) const;
  QVariant value(const QString& sql, const QVariantList& params = {}) const;
  void exec(const QString& sql, const QVariantList& params = {}) const;
  int customer(const QString& namePrefix) const;
  int supplier(const QString& namePrefix) const;

  // A new document head in a table of MOVIMENT (or another catalog), dated 15-03-24,
  // and a caller window registered under `key` with its head, rows and payments.
  FakeCaller* documento(const QString& key, const QString& catalog, const QString& table, const QVariantMap& head = {});
  int headKey = 0;
  QVariant head(const QString& field) const;

  // Runs the picker for a kind and a code; `play` is the user in it. Other modal
  // windows opened meanwhile are handed to `other` (closed when there is none).
  void scegli(const QString& kind, const QString& code, const std::function<void(frmSeekCF*)>& play);
  std::function<void(QDialog*)> other;
  // Puts the list on a party by the code search.
  static void suCodice(frmSeekCF* p, int code);
  // How the picker stood when `play` ended.
  frmSeekCF::Stato lastState = frmSeekCF::Aperta;

  std::unique_ptr<db::Connection> cn;
  FakeMain* main = nullptr;
  std::vector<std::unique_ptr<FakeCaller>> callers;
};

}  // namespace morvo::test
