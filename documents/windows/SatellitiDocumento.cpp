/*
 * Finds the controls a document window lends to its satellites by their object names, and keeps
 * the header and the payment list in step. A missing window or control gives a null pointer or an
 * empty text, which callers must expect. CambioPagam works in two directions: kind "9999" moves
 * the list to the header's payment, other kinds copy the chosen payment into the header.
 */
#include "documents/windows/SatellitiDocumento.h"

#include <QTabWidget>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "parties/engine/MdRicercaCF.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

QString ChiamanteSatelliti::TagSatelliti() {
  QWidget* w = FinestraSatelliti();
  return w ? w->property("Tag").toString() : QString();
}

DataControl* ChiamanteSatelliti::DatMovv() {
  QWidget* w = FinestraSatelliti();
  return w ? w->findChild<DataControl*>(QStringLiteral("DatMovv")) : nullptr;
}

DataControl* ChiamanteSatelliti::DatPagam() {
  QWidget* w = FinestraSatelliti();
  return w ? w->findChild<DataControl*>(QStringLiteral("DatPagam")) : nullptr;
}

CheckBox* ChiamanteSatelliti::Check2() {
  QWidget* w = FinestraSatelliti();
  return w ? w->findChild<CheckBox*>(QStringLiteral("Check2")) : nullptr;
}

QString ChiamanteSatelliti::DidascaliaScheda() {
  QWidget* w = FinestraSatelliti();
  auto* tabs = w ? w->findChild<QTabWidget*>(QStringLiteral("SSTab1")) : nullptr;
  // Tab 1 is the second tab, so at least two must exist.
  return tabs && tabs->count() > 1 ? tabs->tabText(1) : QString();
}

void CambioPagam(const QString& tipo, db::Recordset& testa, DataControl* pagamenti, DataCombo* elenco) {
  ErrSection s(QStringLiteral("Sect. CambioPagam()"));
  s.run([&] {
    if (!pagamenti) return 0;
    const auto& p = pagamenti->Recordset();
    if (tipo == QLatin1String("9999")) {
      // The list stays when it already stands on the header's payment.
      const QVariant code = testa.Value(QStringLiteral("CODICE_PAG"));
      const bool given = !code.isNull() && code.toLongLong() > 0;
      if (given && p && p->IsOpen() && !p->Eof() && !p->Bof() && StessoValore(p->Value(QStringLiteral("CODICE_PAG")), code))
        return 0;
      if (p && p->IsOpen() && p->RecordCount() > 0) {
        // Going past the last row leaves no payment current, so a header without a payment code
        // does not keep the previous one showing.
        p->MoveLast();
        p->MoveNext();
      }
      if (given && pagamenti->HasConnectionString()) {
        const CondizioneSql q = PagamentoDocumentoCF(code.toInt());
        pagamenti->SetRecordSource(q.sql, q.params);
        pagamenti->Refresh();
      }
      return 0;
    }
    if (!p || !p->IsOpen()) return 0;
    // The instalment count is taken before the list moves its row source, as afterwards the old
    // payment's row is no longer current.
    QVariant before;
    if (!p->Eof() && !p->Bof()) before = p->Value(QStringLiteral("NUMERO_RATE"));
    // If the row source cannot be placed on the chosen entry, the header stays untouched and no
    // message appears.
    if (elenco && !elenco->MoveRowSourceTo(elenco->currentIndex())) return 0;
    if (p->Eof() || p->Bof()) return 0;
    const QVariant spese = p->Value(QStringLiteral("SPESE"));
    // SPESE equal to 2 selects message 539 followed by 1362 in parentheses; another value, or
    // null, gives message 98.
    if (!spese.isNull() && spese.toInt() == 2)
      MsgBox(DizionMsg(539) + QStringLiteral(" (") + DizionMsg(1362) + QLatin1Char(')'), vbInformation, QStringLiteral("Morvo"));
    else
      MsgBox(DizionMsg(98), vbInformation, QStringLiteral("Morvo"));
    ApplicaPagamento(tipo.toInt(), testa, before, *p, ContestoDaGlobali());
    return 0;
  });
}
