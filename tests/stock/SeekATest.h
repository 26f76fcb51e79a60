#pragma once
// The fixture of the line-entry dialog tests: a company with two warehouses and its
// year, the dictionary open, a main window for the tool pictures, a few articles,
// and test callers (a document head with its rows, a search dialog's boxes, a bill
// of materials) registered under the key of their caller code. The dialog is opened
// as the document openers open it and played by the test as a user plays it.
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/windows/frmSeekA/RegistraRiga.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "tests/support/FakeMain.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {

// A window that opens the dialog: the data controls it is given, boxes and options
// made on demand.
class ChiamanteProva : public QWidget, public ChiamanteSeekA {
 public:
  ChiamanteProva();
  QWidget* FinestraChiamante() override { return this; }
  bool RicarScon() const override { return ricarScon; }
  DataControl* apri(const QString& name, const QString& catalog, const QString& sql);
  QLineEdit* casella(const QString& name);
  QRadioButton* opzione(const QString& name);
  QString testo(const QString& name) const;
  bool ricarScon = true;
};

class SeekATest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A value of the first row of a query on ARTICOLI, its count, a statement there.
  QVariant valore(const QString& sql, const QVariantList& params = {}) const { return valoreIn("ARTICOLI", sql, params); }
  int conta(const QString& sql, const QVariantList& params = {}) const { return valore(sql, params).toInt(); }
  void esegui(const QString& sql, const QVariantList& params = {}) const { eseguiIn("ARTICOLI", sql, params); }
  // An article with its counters in every warehouse (quantities of warehouse 1); its NUMERO.
  long articolo(const QString& code, const QString& descr, double qta = 0, const QVariantMap& columns = {},
                const QVariantMap& counters = {});
  // A stock layer of warehouse 1.
  void strato(long numero, double qta, double ordinato, int fornitore, const QString& var = QString());

  // A document head in a table of MOVIMENT (dated 15-03-24) and its caller registered
  // under `key` with DatMov, DatMovv and GridMovv.
  ChiamanteProva* documento(const QString& key, const QString& table, const QVariantMap& head = {});
  // A caller with no data controls (search dialogs, lists) under `key` (none: not registered).
  ChiamanteProva* finestra(const QString& key);
  // A bill-of-materials window under "Quattrocento": the head of tbDist (a new one
  // for `numeroDist` 0) and its lines.
  ChiamanteProva* distinta(long numeroDist);

  // Opens the dialog for `caller` with code `code` as the document openers do and
  // hands it to `play`; other modal windows go to `other` (closed when there is none).
  void scegli(ChiamanteProva* caller, const QString& code, const std::function<void(frmSeekA*)>& play,
              const CondizioneSql& filter = {}, const CondizioneSql& alt = {});
  // Opens it as a list opener does (ApriSeekA on `sql` in `mode`), for caller code
  // `code`, registered as "Cento" when asked; in modes 0 to 2 the opener picks
  // without a quantity (the box disabled, OK enabled). The article the dialog was hidden on for
  // the opener to read; 0 when it was closed.
  long scegliLista(const QString& code, const QString& sql, int mode, bool cento, const std::function<void(frmSeekA*)>& play);
  std::function<void(QDialog*)> other;
  frmSeekA::Stato ultimoStato = frmSeekA::Aperta;

  // What a user does in the dialog.
  static void attiva(QWidget* w);
  static void digita(QWidget* box, const QString& text);
  static void tasto(int key);           // to the widget that has the focus
  static void tab();                    // Tab, and what the leaving sets off
  static void clic(QWidget* w);         // a click that gives a box the focus
  static void lascia(QWidget* w);       // the focus leaves a box
  static void quantita(frmSeekA* f, const QString& q);  // into the quantity box, then Tab
  static QStringList codici(frmSeekA* f);
  static void vaiA(frmSeekA* f, const QString& code);
  // A picture of the dialog into the folder MORVO_SHOTS names, when it is set.
  static void foto(QWidget* w, const QString& name);

  // A posting registered for the test: what it was handed.
  void registraPosting(int result = 0);
  std::vector<RigaSeekA> postate;

  std::unique_ptr<db::Connection> cn;  // ARTICOLI, as the administrator
  FakeMain* main = nullptr;
  std::vector<std::unique_ptr<ChiamanteProva>> chiamanti;
  int testata = 0;  // NUMERO_DOC of the last document head
};

}  // namespace morvo::test
