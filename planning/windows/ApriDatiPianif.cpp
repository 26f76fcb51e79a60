/*
 * Opens the controls one by one, picking for each the production or customers' path with its
 * matching connection.
 */
#include "planning/windows/ApriDatiPianif.h"

#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"

using namespace morvo;

bool ApriDatiPianif(QWidget* finestra, std::initializer_list<DatoPianif> dati, std::shared_ptr<db::Connection>& cnProduz,
                    std::shared_ptr<db::Connection>& cnClienti) {
  const QPointer<QWidget> w = finestra;
  QString produz = Catalogo::Produz().percorso(), clienti = Catalogo::Clienti().percorso();
  std::shared_ptr<db::Recordset> rs;
  for (const DatoPianif& d : dati) {
    QString sql = d.q.sql;
    rs.reset();
    // The window can be destroyed while the call runs; w then reads null and the loop ends before
    // another control is touched.
    if (ApriDBAdo(w, d.dc, d.clienti ? clienti : produz, sql, d.clienti ? cnClienti : cnProduz, rs, d.q.params) != 0 || !w) return false;
  }
  return true;
}
