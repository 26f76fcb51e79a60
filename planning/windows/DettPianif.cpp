/*
 * Turns the current row of a list into a line description, has DettaglioPianif work out its detail
 * from the trace table the caller names, and shows the answer as a two-level tree in a modal
 * window. The reading ends before the window is created, so a failure there shows just the error.
 */
#include "planning/windows/DettPianif.h"

#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/frmDetPnf.h"
#include "planning/engine/MdDettPianif.h"
#include "planning/windows/BloccoImpostazioni.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

void DettPianif(QWidget* padre, DataControl* righe, const QString& nomeParte, const QString& tabella) {
  if (!RigaCorrente(righe)) return;
  const auto& rs = righe->Recordset();
  const bool pianificate = tabella.compare(QLatin1String("tbTracc"), Qt::CaseInsensitive) == 0;
  const bool lancio = tabella.compare(QLatin1String("tbTraccLanc"), Qt::CaseInsensitive) == 0;
  LineaDettPianif linea;
  linea.sqz = rs->Value(QStringLiteral("SQZ")).toLongLong();
  // The whole name is compared, ignoring case: tbTracc reads CODART, while tbTracc1 reads CODICE.
  linea.codice = rs->Value(pianificate ? QStringLiteral("CODART") : QStringLiteral("CODICE")).toString();
  linea.descrizione = rs->Value(QStringLiteral("DESCRIZION")).toString();
  linea.unita = rs->Value(QStringLiteral("UNITA_MIS1")).toString();
  linea.quantita = rs->Value(QStringLiteral("QUANTITA")).toDouble();
  // For tbTraccLanc the column is not read and parte keeps its initial value.
  if (!lancio) linea.parte = long(rs->Value(QStringLiteral("CODICE_CF")).toLongLong());
  linea.nomeParte = nomeParte.trimmed();
  EsitoDettPianif out;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // A prefix test: names that begin with tbTraccOrd use the Moviment connection, others Produz.
    const bool ordini = tabella.startsWith(QLatin1String("tbTraccOrd"), Qt::CaseInsensitive);
    std::shared_ptr<db::Connection> cn = (ordini ? Catalogo::Moviment() : Catalogo::Produz()).connessione();
    if (DettaglioPianif(*cn, ContestoDaGlobali(), linea, tabella, out) != 0) {
      VisErrore(out.errore);
      return;
    }
  }
  QPointer<frmDetPnf> d = new frmDetPnf(padre);
  ErrSection s(QStringLiteral("Sect. DettPianif()"));
  s.run([&] {
    d->setWindowTitle(out.titolo);
    d->Svuota();
    d->Aggiungi(QStringLiteral("A"), QString(), out.radice, true);
    int k = 0;
    // Three texts get the keys B1, B2 and B3, under the root A added above.
    for (const QString& testo : out.nodi) d->Aggiungi(QStringLiteral("B%1").arg(++k), QStringLiteral("A"), testo);
    d->Espandi(QStringLiteral("A"));
    SetMousePointer(vbDefault);
    // the rows before the order that is gone stay shown
    if (out.ordineMancante != 0) MsgBox(out.avviso, vbInformation, QStringLiteral("Morvo"));
    ShowModal(d);
    return 0;
  });
  // The pointer is null if the form was already destroyed, for instance along with its parent.
  if (d) UnloadForm(d);
}
