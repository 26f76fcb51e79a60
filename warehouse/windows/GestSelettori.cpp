/*
 * Fills and positions the selector tools on a document window's tool bar. GestDeppOnOff relies on
 * an earlier GestDepp, since it takes the head's DEPOSITO as a position in the list that GestDepp
 * filled. GestBollett stands apart and refills its own tool for a year. Each body runs inside an
 * ErrSection, which turns a failure into the function's result.
 */
#include "warehouse/windows/GestSelettori.h"

#include <QComboBox>

#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/MousePointer.h"
#include "warehouse/engine/MdSelettori.h"

using namespace morvo;

namespace {

Tool* strumento(ActiveBar* bar, const QString& name) { return bar->Bands(QStringLiteral("Principale"))->Tools(name); }

QVector<Deposito> depositi() { return DepositiArticoli(*Catalogo::Articoli().connessione()); }

}  // namespace

int GestDepp(ActiveBar* bar) {
  ErrSection s(QStringLiteral("Sect. GestDepp()"));
  return s.run([&] {
    Tool* dep = strumento(bar, QStringLiteral("Deposito"));
    for (const Deposito& d : depositi()) dep->AddItem(VoceDeposito(d));
    return 0;
  });
}

int GestDepp(QComboBox* combo) {
  ErrSection s(QStringLiteral("Sect. GestDepp()"));
  return s.run([&] {
    for (const Deposito& d : depositi()) combo->addItem(VoceDeposito(d));
    return 0;
  });
}

int GestDeppOnOff(ActiveBar* bar, const db::Recordset* head, const db::Recordset* lines, bool enabled) {
  ErrSection s(QStringLiteral("Sect. GestDeppOnOff()"));
  return s.run([&] {
    Tool* dep = strumento(bar, QStringLiteral("Deposito"));
    bool on = true;
    // A closed or empty recordset of lines leaves the decision to `enabled`; one row is enough to
    // disable the tool whatever `enabled` says.
    if (lines) on = enabled && !(lines->IsOpen() && lines->RecordCount() > 0);
    dep->SetEnabled(on);
    QVariant warehouse;
    if (head && head->IsOpen() && !head->Eof() && !head->Bof()) warehouse = head->Value(QStringLiteral("DEPOSITO"));
    // The value serves directly as a zero-based position: DEPOSITO 2 shows the third entry, and
    // null becomes 0. The entries must therefore keep the order of their codes.
    const int index = warehouse.isNull() ? 0 : warehouse.toInt();
    if (index < 0 || index >= dep->ListCount()) {
      // An empty list has no first entry to show; a head's warehouse must be listed.
      if (warehouse.isNull()) return 0;
      throw MorvoError(380, QStringLiteral("GestDeppOnOff"), DizionMsg(9913).arg(index));
    }
    if (dep->ListIndex() != index) dep->SetListIndex(index);
    return 0;
  });
}

int GestBollett(ActiveBar* bar, const QString& tool, const QString& anno) {
  ErrSection s(QStringLiteral("Sect. GestBollett()"));
  return s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    // Read before the tool is cleared, so a failing query leaves the previous list in place.
    const QVector<Bollettario> books = BollettariAnno(*Catalogo::Bolle().connessione(), anno);
    Tool* t = strumento(bar, tool);
    t->Clear();
    for (const Bollettario& b : books) t->AddItem(VoceBollettario(b));
    t->SetVisible(true);
    if (t->ListCount() > 0) t->SetListIndex(0);
    return 0;
  });
}
