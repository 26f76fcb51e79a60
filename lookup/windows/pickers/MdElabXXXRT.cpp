#include "lookup/windows/pickers/MdElabXXXRT.h"

#include <QPixmap>
#include <QPointer>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "lookup/windows/pickers/frmProduz1.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {
// A tool's picture from the pictures folder, only when the file is there.
void figura(Tool* tool, const QString& file) {
  const QString path = PathImmag + file;
  if (!tool || !sys::FileExists(path)) return;
  QPixmap p;
  if (p.load(sys::LocalPath(path))) tool->SetIcon(QIcon(p));
}
}  // namespace

std::optional<QVariantMap> ElabXXXRT(const QString& kind, QWidget* caller, const QVariantMap& record) {
  std::optional<QVariantMap> scelto;
  QPointer<frmProduz1> p = new frmProduz1;
  ErrSection s(QStringLiteral("Sect. ElabXXXRT()"));
  s.run([&] {
    p->Tag = kind;
    p->Record = record;
    p->setWindowTitle(DizionMsg(1212));
    Band* band = p->ActiveBar31.Bands(QStringLiteral("Principale"));
    figura(band->Tools(QStringLiteral("Conferma")), QStringLiteral("Icon54.gif"));
    figura(band->Tools(QStringLiteral("Su")), QStringLiteral("Icon55.gif"));
    figura(band->Tools(QString::fromUtf8("Giù")), QStringLiteral("Icon56.gif"));
    figura(band->Tools(QStringLiteral("Uscita")), QStringLiteral("Icon41.gif"));
    if (!p->Apri() || !p) return -1;
    const ListaXXXRT l = ListaElabXXXRT(kind, record);
    QVector<GridColumn> cols;
    for (const auto& c : l.colonne) cols << pickers::Col(c.campo, c.didascalia, c.larghezza, c.centrata ? dbgCenter : dbgGeneral);
    p->GridXXX->SetColumns(cols);
    if (l.colonne.size() > 3 && l.colonne[3].campo == QLatin1String("DATACONS"))
      p->GridXXX->Column(3).NumberFormat = QStringLiteral("0#-##-##");
    DizionForm(1, QStringLiteral("frmProduz1"), p, l.filtro);
    p->GridXXX->ReBind();
    SetMousePointer(vbDefault);
    ShowModal(p);
    if (!p || !p->Confirmed() || p->Tag != kind) return 0;
    db::Recordset& r = pickers::Current(p->DatXXX);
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
  delete p.data();
  SetMousePointer(vbDefault);
  if (caller) caller->activateWindow();
  return scelto;
}
