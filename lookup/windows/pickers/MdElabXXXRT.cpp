#include "lookup/windows/pickers/MdElabXXXRT.h"

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

std::optional<QVariantMap> ElabXXXRT(const QString& kind, QWidget* caller, const QVariantMap& record) {
  std::optional<QVariantMap> scelto;
  ErrSection s(QStringLiteral("Sect. ElabXXXRT()"));
  s.run([&] {
    const ListaXXXRT l = ListaElabXXXRT(kind, record);
    pickers::ListPick p(kind, DizionMsg(1212));
    const QString path = l.catalogo == QLatin1String("ARTICOLI") ? Catalogo::Articoli().percorso() : Catalogo::Produz().percorso();
    if (!p.open(path, l.sql.sql, l.sql.params)) return -1;
    QVector<GridColumn> cols;
    for (const auto& c : l.colonne) cols << pickers::Col(c.campo, c.didascalia, c.larghezza, c.centrata ? dbgCenter : dbgGeneral);
    p.columns(cols);
    if (kind.left(7) != QLatin1String("Ricerca") && l.colonne.size() > 3 && l.colonne[3].campo == QLatin1String("DATACONS"))
      p.GridXXX()->Column(3).NumberFormat = QStringLiteral("0#-##-##");
    p.translate(l.filtro);
    if (!p.pick()) return 0;
    db::Recordset& r = p.row();
    QVariantMap m;
    for (int i = 0; i < r.FieldCount(); ++i) m.insert(r.FieldName(i).toUpper(), r.Value(i));
    scelto = m;
    if (caller) {
      if (kind == QLatin1String("Ricerca Lanci (Produzione)"))
        pickers::SetControlText(caller->findChild<QWidget*>(QStringLiteral("MaskEdBox3")), pickers::AsText(m.value(QStringLiteral("DESCRLANC"))));
      else if (kind == QLatin1String("Ricerca Centri (Produzione)"))
        pickers::SetControlText(caller->findChild<QWidget*>(QStringLiteral("MaskEdBox1")),
                                pickers::AsText(m.value(QStringLiteral("DESCRIZION"))).left(20));
      else if (kind == QLatin1String("Ricerca Operatori (Produzione)"))
        pickers::SetControlText(caller->findChild<QWidget*>(QStringLiteral("MaskEdBox2")),
                                pickers::AsText(m.value(QStringLiteral("NOMINATIVO"))));
    }
    return 0;
  });
  SetMousePointer(vbDefault);
  if (caller) caller->activateWindow();
  return scelto;
}
