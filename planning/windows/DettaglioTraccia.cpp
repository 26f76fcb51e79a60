/*
 * Builds a two-level tree for one planning row and shows it modally: a head node made from the
 * row's own fields, and a child node for each text the caller's function returns.
 * MostraDettaglioTraccia() owns the window and the head, while the wording of the children is left
 * to the `righe` callback. TestoTraccia() and TestoOrdineTraccia() make pieces for such texts,
 * with their numbers padded by Destra().
 */
#include "planning/windows/DettaglioTraccia.h"

#include <QPointer>

#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/frmDetPnf.h"
#include "planning/windows/BloccoImpostazioni.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
// Up to 12 significant digits, trailing zeros dropped: 2.50 shows as 2.5.
QString numero(double v) { return QString::number(v, 'g', 12); }
}  // namespace

QString Destra(const QString& testo, int n) { return testo.size() >= n ? testo.left(n) : testo.rightJustified(n, QLatin1Char(' ')); }

QString TestoTraccia(double quantita, int riford) {
  return DizionMsg(1314) + QLatin1Char(' ') + Destra(numero(quantita), 7) + QStringLiteral("  ") + DizionMsg(1443) + QLatin1Char(' ') +
         Destra(QString::number(riford), 6);
}

QString TestoOrdineTraccia(const QString& data, long cliente, const QString& nominativo) {
  return QStringLiteral("  ") + Format(data, QStringLiteral("0#-##-##")) + QStringLiteral("  ") + Destra(QString::number(cliente), 4) +
         QLatin1Char(' ') + nominativo.left(20);
}

void MostraDettaglioTraccia(QWidget* padre, DataControl* dc, const QString& campoArticolo,
                            const std::function<QStringList(const db::Recordset& rs)>& righe) {
  if (!RigaCorrente(dc)) return;
  // Turns null if the form is destroyed during the modal loop; the unload at the end is then
  // skipped.
  QPointer<frmDetPnf> d = new frmDetPnf(padre);
  ErrSection s(QStringLiteral("Sect. DettPianif()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const auto& rs = dc->Recordset();
    d->setWindowTitle(DizionMsg(1440) + QStringLiteral(" (") + DizionMsg(1191) + QLatin1Char(')'));
    d->Svuota();
    d->Aggiungi(QStringLiteral("A"), QString(),
                rs->Value(campoArticolo).toString().trimmed() + QLatin1Char(' ') + rs->Value(QStringLiteral("DESCRIZION")).toString().left(40) +
                    QLatin1Char(' ') + rs->Value(QStringLiteral("UNITA_MIS1")).toString().trimmed() + QLatin1Char(' ') +
                    numero(rs->Value(QStringLiteral("QUANTITA")).toDouble()),
                true);
    int k = 0;
    for (const QString& testo : righe(*rs)) d->Aggiungi(QStringLiteral("B%1").arg(++k), QStringLiteral("A"), testo);
    d->Espandi(QStringLiteral("A"));
    // The hourglass guard lives until the lambda ends, so the pointer is set back by hand before
    // the modal wait.
    SetMousePointer(vbDefault);
    ShowModal(d);
    return 0;
  });
  if (d) UnloadForm(d);
}
