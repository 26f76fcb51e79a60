#include "accounting/engine/MdPNotaEvas.h"

#include "accounting/engine/MdPNotaDoc.h"
#include "core/engine/Denaro.h"
#include "platform/db/Recordset.h"

int PostaEvasione(PostaEvas& p) {
  frmCtFV f;
  EsitoPNota e;
  const bool acquisto = p.causale == 2;
  const QString data = p.testa.Value(QStringLiteral("DATA")).toString().trimmed();
  const long parte = p.testa.Value(QStringLiteral("CODICE_CF")).toLongLong();
  const long pagamento = p.testa.Value(QStringLiteral("CODICE_PAG")).toLongLong();
  int r = 0;
  if (p.fase == 0) {
    OpzioniGestPNota o;
    o.modo = 0;
    o.numero = NumeroPNota(p.testa, acquisto);
    o.dataDoc = data;
    o.dataReg = data;
    o.causale = p.causale;
    o.codiceCF = parte;
    o.codicePag = pagamento;
    o.totale = Denaro::DaValore(p.testa.Value(QStringLiteral("TOTXXX")));
    // the rebuild of phase 1 follows in the same transaction and checks the balance
    o.ricostruzione = true;
    o.letture = p.letture;
    r = f.GestPNota(p.cn, p.ditta, p.testa, o, e);
  } else {
    if (!p.righe) return 0;
    OpzioniGestPNota1 o;
    o.numero = NumeroPNota(p.testa, acquisto);
    o.dataDoc = data;
    o.causale = acquisto ? 22 : p.causale;
    o.codiceCF = parte;
    o.nomeCF = p.testa.Value(QStringLiteral("NOMIN_CF")).toString();
    o.codicePag = pagamento;
    o.totale = Denaro::DaValore(p.testa.Value(QStringLiteral("TOTXXX")));
    o.iva = Denaro::DaValore(p.testa.Value(QStringLiteral("TOTIVA")));
    o.letture = p.letture;
    r = f.GestPNota1(p.cn, p.ditta, p.testa, *p.righe, o, e);
  }
  // the notices shown with the question mark stay with the posting's own window
  for (int i = 0; r == 0 && i < e.avvisi.size(); ++i)
    if (!AvvisoInterroga(e.numeroAvviso(i)) && !e.avvisi.at(i).trimmed().isEmpty()) p.avvisi << e.avvisi.at(i);
  if (r == 0) return 0;
  if (e.errore.presente()) throw e.errore.errore;
  // a question or a refusal of the posting: the fulfilment goes back whole, with its message
  if (e.domanda != 0) return e.domanda;
  for (int n : e.numeriAvvisi)
    if (n != 0) return n;
  return 9502;
}
