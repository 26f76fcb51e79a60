/*
 * Shifts a grid's rows and adds an empty one on a connection pinned for the whole operation. The
 * caller's function takes its locks inside the transaction, then Spazz1 works through a small
 * adapter that offers the bare grid as if it were a window. The record count read at the start
 * decides the commit.
 */
#include "documents/windows/SpazioBloccato.h"

#include "core/windows/Spazz1.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DataGrid.h"

using namespace morvo;

namespace {

// The grid alone stands for the window: its rows have no tracing or note rows.
class SpazioGriglia : public Spazz1Finestra {
 public:
  SpazioGriglia(DataGrid* g, QString unita) : g_(g), unita_(std::move(unita)) {}
  DataGrid* GridMovv() override { return g_; }
  void ElabLeftCol(DataGrid* grid, int c1, int c2, int c3, int c4) override { ::ElabLeftCol(grid, c1, c2, c3, c4); }
  QWidget* ActiveBarPP() override { return g_; }
  QString ActiveBarPPUM() override { return unita_; }
  DataControl* DatTracc() override { return nullptr; }
  DataControl* DatNote() override { return nullptr; }

 private:
  DataGrid* g_;
  QString unita_;
};

}  // namespace

void SpazioBloccato(DataGrid* griglia, db::Recordset& righe, const QString& codice, const QVariantMap& valori, const QString& unita,
                    const std::function<void(db::Connection&)>& blocca, Errore& err) {
  const int prima = righe.RecordCount();
  {
    std::shared_ptr<db::Connection> cn = righe.Pin();
    db::Transaction tx(cn);
    Sezione sect(QStringLiteral("Sect. Spazz1()"), err);
    sect.run([&] {
      blocca(*cn);
      SpazioGriglia finestra(griglia, unita);
      QString code = codice, field = QStringLiteral("NUMERO_DOC"), key = QStringLiteral("SQZ");
      int left = 1;
      Spazz1(&finestra, code, field, key, valori, righe, left);
      // With 7 rows at the start only a count of 8 commits; when Spazz1 adds nothing, or the locks
      // throw, the commit is not reached.
      if (righe.RecordCount() == prima + 1) tx.commit();
      return 0;
    });
  }
  if (!righe.HoldsLocks()) righe.Unpin();
}
