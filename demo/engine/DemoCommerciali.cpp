// The commercial road of the demo's first half-year, day by day: the quotes, orders and
// requests the office enters, the supplier orders received into goods-received notes,
// the production loads into stock, the customer orders delivered (some in part) and the
// accompanying invoices with their registrations and instalments; and the open orders
// the order schedule and the planning read.
#include "demo/engine/DemoStorie.h"
#include "demo/engine/UtenteDemo.h"

namespace demo {

namespace {

Linea L(const char* codice, double quantita, const char* consegna = "") {
  Linea l;
  l.codice = QString::fromLatin1(codice);
  l.quantita = quantita;
  l.consegna = QString::fromLatin1(consegna);
  return l;
}

// A line at the price the user types (a load at its cost).
Linea LP(const char* codice, double quantita, double prezzo) {
  Linea l = L(codice, quantita);
  l.prezzo = prezzo;
  return l;
}

constexpr int kPreventivo = 5, kOrdineCliente = 6, kOrdineFornitore = 7, kRichiesta = 4000;
constexpr int kMovimento = 2, kDdt = 12, kDdtCarico = 8, kAccompagnatoria = 13;
// The warehouse causes the demo's users choose: a load from inventory, a load from
// production, a sale.
constexpr int kCaricoInventario = 1, kCaricoProduzione = 12, kVendita = 5;
// Payment terms chosen over the party's.
constexpr int kRimessaDiretta = 1, kRiba6090FineMese = 5;

// "Evasione" of an order into a delivery note of the base book, cause "VENDITA".
UtenteDemo::Evasione InBolla() {
  UtenteDemo::Evasione e;
  e.opzione = 1;
  e.causa = kVendita;
  return e;
}

}  // namespace

void DocumentiCommerciali(UtenteDemo& u) {
  const qlonglong c001 = u.cliente(QStringLiteral("C001")), c002 = u.cliente(QStringLiteral("C002")),
                  c003 = u.cliente(QStringLiteral("C003")), c004 = u.cliente(QStringLiteral("C004")),
                  c005 = u.cliente(QStringLiteral("C005")), c006 = u.cliente(QStringLiteral("C006")),
                  c010 = u.cliente(QStringLiteral("C010"));
  const qlonglong f001 = u.fornitore(QStringLiteral("F001")), f002 = u.fornitore(QStringLiteral("F002")),
                  f006 = u.fornitore(QStringLiteral("F006")), f007 = u.fornitore(QStringLiteral("F007"));

  // January: the steel ordered, the stock count corrected, the first orders.
  u.giorno(QStringLiteral("050126"));
  const DocPO of1 = u.creaPO(kOrdineFornitore, 1, f001, {{"DATACONS", "150126"}});
  u.lineaPO(of1, L("MP-LAM-S235-3", 3000));
  u.lineaPO(of1, L("MP-TUBO-40X40", 120));
  u.calcolaPO(of1);
  u.creaMov(kMovimento, QString(), 0, 0, {{"FATTFORN", "INV-01"}, {"NOTE", "RETTIFICA INVENTARIALE"}});

  u.giorno(QStringLiteral("080126"));
  const DocPO oc1 = u.creaPO(kOrdineCliente, 1, c001,
                             {{"DATACONS", "230126"}, {"RIFVSOFF", "ORD. 12/26"}, {"NOTE", "CONSEGNA IN DUE TRANCHE"}});
  u.lineaPO(oc1, L("PF-STAFFA-90", 200));
  u.lineaPO(oc1, L("PF-SUPP-UCP204", 40));
  u.lineaPO(oc1, L("SV-TRASPORTO", 1));
  u.calcolaPO(oc1);

  u.giorno(QStringLiteral("120126"));
  const DocPO oc2 = u.creaPO(kOrdineCliente, 2, c002, {{"DATACONS", "300126"}, {"RIFVSOFF", "ORD. 3318"}});
  u.lineaPO(oc2, L("PF-CARRELLO-300", 4));
  u.lineaPO(oc2, L("PF-RULLO-D60", 24));
  u.calcolaPO(oc2);
  const DocMov mov2 = u.creaMov(kMovimento, QString(), 0, kCaricoInventario, {{"FATTFORN", "RIF-02"}, {"NOTE", "CARICO DA RETTIFICA"}});
  u.lineaMov(mov2, L("CM-VITE-M10X40", 20));
  u.calcolaMov(mov2);

  // The brackets of order 1 come out of production (load L26-003).
  u.giorno(QStringLiteral("140126"));
  const DocMov mov3 = u.creaMov(kMovimento, QString(), 0, kCaricoProduzione, {{"FATTFORN", "L26-003"}, {"NOTE", "STAFFE PER ORDINE 1"}});
  u.lineaMov(mov3, LP("PF-STAFFA-90", 200, 4.08));
  u.calcolaMov(mov3);

  u.giorno(QStringLiteral("150126"));
  const DocPO oc3 = u.creaPO(kOrdineCliente, 3, c003, {{"DATACONS", "060226"}});
  u.lineaPO(oc3, L("PF-RIPARO-INOX", 6));
  u.lineaPO(oc3, L("PF-MANIGLIA-AL", 30));
  u.calcolaPO(oc3);
  {
    // Received into goods-received note 1, with the supplier's delivery note number.
    UtenteDemo::Evasione e;
    e.opzione = 3;
    e.rifDoc = QStringLiteral("DDT 118");
    u.evadiPO(of1, e);
  }

  u.giorno(QStringLiteral("190126"));
  const DocPO pr1 = u.creaPO(kPreventivo, 1, c002, {{"DATACONS", "160226"}, {"RIFVSOFF", "RICH. 07/26"}});
  u.lineaPO(pr1, L("PF-CARRELLO-300", 2));
  u.lineaPO(pr1, L("PF-CERN-INOX60", 40));
  u.calcolaPO(pr1);

  u.giorno(QStringLiteral("200126"));
  const DocPO oc4 = u.creaPO(kOrdineCliente, 4, c001, {{"DATACONS", "200226"}, {"RIFVSOFF", "ORD. 19/26"}, {"NOTE", "URGENTE"}});
  u.lineaPO(oc4, L("PF-TELAIO-MAC", 2));
  u.lineaPO(oc4, L("PF-RULLO-D60", 12));
  u.lineaPO(oc4, L("SV-TRASPORTO", 1));
  u.calcolaPO(oc4);
  // Launch 1 finished: its rollers loaded for order 2.
  const DocMov mov4 = u.creaMov(kMovimento, QString(), 0, kCaricoProduzione, {{"FATTFORN", "L26-001"}, {"NOTE", "RULLI D.60 PER ORDINE 2"}});
  u.lineaMov(mov4, LP("PF-RULLO-D60", 24, 16.5));
  u.calcolaMov(mov4);
  // Order 1 delivered in two tranches: the supports and half of the brackets first.
  u.daEvaderePO(oc1, QStringLiteral("PF-STAFFA-90"), 100);
  u.daEvaderePO(oc1, QStringLiteral("SV-TRASPORTO"), 0);
  u.evadiPO(oc1, InBolla());

  u.giorno(QStringLiteral("210126"));
  const DocPO of2 = u.creaPO(kOrdineFornitore, 2, f002, {{"DATACONS", "100226"}});
  u.lineaPO(of2, L("MP-LAM-INOX-2", 500));
  u.calcolaPO(of2);

  u.giorno(QStringLiteral("230126"));
  u.daEvaderePO(oc1, QStringLiteral("SV-TRASPORTO"), 1);
  u.evadiPO(oc1, InBolla());

  // A sale of screws from the branch's book.
  u.giorno(QStringLiteral("250126"));
  const DocMov ddtFiliale = u.creaMov(kDdt, QStringLiteral("2"), c006, 0);
  u.lineaMov(ddtFiliale, L("CM-VITE-M10X40", 5));
  u.calcolaMov(ddtFiliale);

  u.giorno(QStringLiteral("260126"));
  const DocPO oc5 = u.creaPO(kOrdineCliente, 5, c004, {{"DATACONS", "270226"}});
  u.lineaPO(oc5, L("PF-CERN-INOX60", 10));
  u.calcolaPO(oc5);

  u.giorno(QStringLiteral("300126"));
  const DocPO oc6 = u.creaPO(kOrdineCliente, 6, c002, {{"DATACONS", "130226"}, {"RIFVSOFF", "ORD. 3402"}});
  u.lineaPO(oc6, L("PF-STAFFA-90", 150));
  u.lineaPO(oc6, L("PF-SUPP-UCP204", 20));
  u.calcolaPO(oc6);
  u.evadiPO(oc2, InBolla());

  // February.
  u.giorno(QStringLiteral("020226"));
  const DocPO oc7 = u.creaPO(kOrdineCliente, 7, c003, {{"DATACONS", "270226"}});
  u.lineaPO(oc7, L("CM-CUSC-6205", 12));
  u.calcolaPO(oc7);
  const DocPO oc10 = u.creaPO(kOrdineCliente, 10, c004, {{"DATACONS", "200226"}, {"RIFVSOFF", "ORD. 44/26"}});
  u.lineaPO(oc10, L("PF-RIPARO-INOX", 4));
  u.lineaPO(oc10, L("PF-MANIGLIA-AL", 50));
  u.calcolaPO(oc10);
  const DocPO of903 = u.creaPO(kOrdineFornitore, 903, f001, {{"DATACONS", "150426"}});
  u.lineaPO(of903, L("MP-LAM-S235-3", 800, "150426"));
  u.lineaPO(of903, L("MP-TUBO-40X40", 60, "300426"));
  u.calcolaPO(of903);

  u.giorno(QStringLiteral("030226"));
  const DocPO of3 = u.creaPO(kOrdineFornitore, 3, f006, {{"DATACONS", "200226"}});
  u.lineaPO(of3, L("CM-CUSC-6205", 100));
  u.calcolaPO(of3);

  u.giorno(QStringLiteral("050226"));
  const DocPO pr2 = u.creaPO(kPreventivo, 2, c003, {{"DATACONS", "200226"}, {"NOTE", "ACCETTATO"}});
  u.lineaPO(pr2, L("CM-CUSC-6304", 6));
  u.testoPO(pr2, QStringLiteral("CONSEGNA FRANCO VOSTRO STABILIMENTO"));
  u.calcolaPO(pr2);

  // The quote accepted: its order 910; order 3 delivered.
  u.giorno(QStringLiteral("060226"));
  u.prossimoNumero(Db::Moviment, QStringLiteral("tbMovOC"), QStringLiteral("NUMERO_DOC"), 910);
  const DocPO oc910{kOrdineCliente, u.evadiPO(pr2, UtenteDemo::Evasione{})};
  u.numeroPO(oc910, 910);
  u.evadiPO(oc3, InBolla());

  u.giorno(QStringLiteral("090226"));
  const DocPO of4 = u.creaPO(kOrdineFornitore, 4, f002, {{"DATACONS", "090326"}});
  u.lineaPO(of4, L("MP-LAM-INOX-2", 400));
  u.lineaPO(of4, L("CM-VITE-M10X40", 2000));
  u.calcolaPO(of4);

  // A request for quotation of stainless sheet and screws; order 10 delivered in part.
  u.giorno(QStringLiteral("100226"));
  const DocPO rc1 = u.creaPO(kRichiesta, 1, f002, {{"DATACONS", "100326"}});
  u.lineaPO(rc1, L("MP-LAM-INOX-2", 200));
  u.lineaPO(rc1, L("CM-VITE-M10X40", 1000));
  u.testoPO(rc1, QStringLiteral("OFFERTA CON TEMPI DI CONSEGNA"));
  u.daEvaderePO(oc10, QStringLiteral("PF-MANIGLIA-AL"), 30);
  u.evadiPO(oc10, InBolla());

  u.giorno(QStringLiteral("130226"));
  u.evadiPO(oc6, InBolla());

  u.giorno(QStringLiteral("200226"));
  u.evadiPO(oc910, InBolla());
  const DocMov ac2 = u.creaMov(kAccompagnatoria, QString(), c006, 0);
  u.lineaMov(ac2, L("PF-MANIGLIA-AL", 50));
  u.lineaMov(ac2, L("PF-RULLO-D60", 20));
  u.calcolaMov(ac2);

  // March: the order schedule's orders of D'ANGELO, the quote and orders of the bearings.
  u.giorno(QStringLiteral("020326"));
  const DocPO pr3 = u.creaPO(kPreventivo, 3, c005, {{"DATACONS", "300326"}, {"RIFVSOFF", "RICH. 12/26"}});
  u.lineaPO(pr3, L("CM-CUSC-6206", 10));
  u.testoPO(pr3, QStringLiteral("IMBALLO IN CASSA DI LEGNO A PERDERE"));
  u.calcolaPO(pr3);
  const DocPO oc940 =
      u.creaPO(kOrdineCliente, 940, c002, {{"DATACONS", "300626"}, {"RIFVSOFF", "ORD. 77/2026"}});
  u.pagamentoPO(oc940, kRimessaDiretta);
  u.lineaPO(oc940, L("PF-STAFFA-90", 50, "150626"));
  u.lineaPO(oc940, L("PF-RULLO-D60", 24, "300626"));
  u.lineaPO(oc940, L("PF-SUPP-UCP204", 12, "100626"));
  u.calcolaPO(oc940);
  u.dettaglioRigaPO(oc940, QStringLiteral("PF-STAFFA-90"), {{"STATOLAV", "PRON"}});
  u.dettaglioRigaPO(oc940, QStringLiteral("PF-RULLO-D60"), {{"STATOLAV", "LAVO"}});
  u.dettaglioRigaPO(oc940, QStringLiteral("PF-SUPP-UCP204"), {{"STATOLAV", "PRON"}});
  u.daEvaderePO(oc940, QStringLiteral("PF-STAFFA-90"), 20);
  u.daEvaderePO(oc940, QStringLiteral("PF-RULLO-D60"), 0);

  u.giorno(QStringLiteral("040326"));
  const DocPO oc909 = u.creaPO(kOrdineCliente, 909, c005, {{"DATACONS", "310326"}, {"RIFVSOFF", "ORD. 31/26"}});
  u.lineaPO(oc909, L("CM-CUSC-6304", 5));
  u.testoPO(oc909, QStringLiteral("MATERIALE CERTIFICATO 3.1 A RICHIESTA"));
  u.calcolaPO(oc909);

  u.giorno(QStringLiteral("050326"));
  const DocPO oc907 = u.creaPO(kOrdineCliente, 907, c003, {{"DATACONS", "200526"}});
  u.lineaPO(oc907, L("PF-STAFFA-90", 120, "200526"));
  u.lineaPO(oc907, L("PF-RULLO-D60", 36, "100626"));
  u.calcolaPO(oc907);
  const DocPO of906 = u.creaPO(kOrdineFornitore, 906, f007, {{"DATACONS", "250326"}});
  u.lineaPO(of906, L("CM-CUSC-6304", 30));
  u.calcolaPO(of906);
  // 5 of the 30 bearings are bought for order 909.
  u.tracciaPO(of906, QStringLiteral("CM-CUSC-6304"), oc909.numeroDoc, 5, QStringLiteral("PER ORD. 909"));
  const DocPO of942 = u.creaPO(kOrdineFornitore, 942, f001, {{"DATACONS", "200626"}});
  u.pagamentoPO(of942, kRimessaDiretta);
  u.lineaPO(of942, L("PF-STAFFA-90", 80, "200626"));
  u.lineaPO(of942, L("PF-RULLO-D60", 24, "250626"));
  u.calcolaPO(of942);

  u.giorno(QStringLiteral("090326"));
  const DocPO oc941 = u.creaPO(kOrdineCliente, 941, c002,
                               {{"DATACONS", "150726"}, {"RIFVSOFF", "ORD. 81/2026"}, {"DEPOSITO", 1}});
  u.pagamentoPO(oc941, kRimessaDiretta);
  u.lineaPO(oc941, L("PF-STAFFA-90", 80, "150726"));
  u.lineaPO(oc941, L("PF-RULLO-D60", 30, "010726"));
  u.calcolaPO(oc941);
  u.dettaglioRigaPO(oc941, QStringLiteral("PF-STAFFA-90"), {{"STATOLAV", "ATTE"}});
  u.dettaglioRigaPO(oc941, QStringLiteral("PF-RULLO-D60"), {{"STATOLAV", "COLL"}});
  u.daEvaderePO(oc941, QStringLiteral("PF-STAFFA-90"), 0);
  u.daEvaderePO(oc941, QStringLiteral("PF-RULLO-D60"), 10);
  // The rows of supplier order 942 are those two customer rows' own; half of the
  // brackets are to be received now.
  const auto rigaDi = [&](const DocPO& d, const char* codice) {
    return u.valore(Db::Moviment, QStringLiteral("SELECT SQZ FROM tbMovvOC WHERE NUMERO_DOC = $1 AND CODICE = $2"),
                    {d.numeroDoc, QString::fromLatin1(codice)});
  };
  u.dettaglioRigaPO(of942, QStringLiteral("PF-STAFFA-90"), {{"RIFOCF", rigaDi(oc941, "PF-STAFFA-90")}});
  u.dettaglioRigaPO(of942, QStringLiteral("PF-RULLO-D60"), {{"RIFOCF", rigaDi(oc940, "PF-RULLO-D60")}});
  u.daEvaderePO(of942, QStringLiteral("PF-STAFFA-90"), 40);
  u.daEvaderePO(of942, QStringLiteral("PF-RULLO-D60"), 0);

  u.giorno(QStringLiteral("100326"));
  const DocPO of904 = u.creaPO(kOrdineFornitore, 904, f002, {{"DATACONS", "300626"}});
  u.lineaPO(of904, L("MP-LAM-S235-3", 1200, "300626"));
  u.lineaPO(of904, L("CM-VITE-M8X25", 500, "150726"));
  u.calcolaPO(of904);

  u.giorno(QStringLiteral("150426"));
  const DocPO of905 = u.creaPO(kOrdineFornitore, 905, f001, {{"DATACONS", "150926"}, {"DEPOSITO", 1}});
  u.lineaPO(of905, L("MP-TUBO-40X40", 90, "150926"));
  u.calcolaPO(of905);

  u.giorno(QStringLiteral("200526"));
  const DocPO oc908 = u.creaPO(kOrdineCliente, 908, c001, {{"DATACONS", "301126"}});
  u.lineaPO(oc908, L("PF-STAFFA-90", 300, "301126"));
  u.lineaPO(oc908, L("PF-SUPP-UCP204", 60, "151026"));
  u.calcolaPO(oc908);

  // The frames of the cutting machine, for the planning of the plan: two customers, two
  // needs three days apart (summed by the plan) and one a fortnight after.
  u.giorno(QStringLiteral("250526"));
  const DocPO oc943 = u.creaPO(kOrdineCliente, 943, c003, {{"DATACONS", "100626"}, {"RIFVSOFF", "ORD. 55/26"}});
  u.lineaPO(oc943, L("PF-TELAIO-MAC", 2, "100626"));
  u.calcolaPO(oc943);
  const DocPO oc944 = u.creaPO(kOrdineCliente, 944, c005, {{"DATACONS", "120626"}, {"RIFVSOFF", "ORD. 40/26"}});
  u.lineaPO(oc944, L("PF-TELAIO-MAC", 1, "120626"));
  u.calcolaPO(oc944);
  const DocPO oc945 = u.creaPO(kOrdineCliente, 945, c003, {{"DATACONS", "300626"}, {"RIFVSOFF", "ORD. 56/26"}});
  u.lineaPO(oc945, L("PF-TELAIO-MAC", 2, "300626"));
  u.calcolaPO(oc945);
  // The run's harder cases: a series of frames beyond the summing days, whose tubes the
  // open supplier order 903 covers only in part and whose folded sheets the stock and
  // launch 3 cover only in part; brackets beyond their stock; and bolts a customer takes
  // from stock before the frames need theirs, so that the frames' bolts are to be bought
  // in the reorder quantity and the pack.
  const DocPO oc946 = u.creaPO(kOrdineCliente, 946, c005, {{"DATACONS", "100726"}, {"RIFVSOFF", "ORD. 47/26"}});
  u.lineaPO(oc946, L("PF-TELAIO-MAC", 25, "100726"));
  u.lineaPO(oc946, L("PF-STAFFA-90", 500, "170626"));
  u.calcolaPO(oc946);
  const DocPO oc947 = u.creaPO(kOrdineCliente, 947, c001, {{"DATACONS", "050626"}, {"RIFVSOFF", "ORD. 61/26"}});
  u.lineaPO(oc947, L("CM-VITE-M8X25", 8000, "050626"));
  // the customer's packing note under the bolts: with "Inserisce note" the plan carries it
  // as a note line after the bolts' line, to their supplier
  u.testoPO(oc947, QStringLiteral("IMBALLO IN SCATOLE DA 500 PEZZI"));
  u.calcolaPO(oc947);

  u.giorno(QStringLiteral("150626"));
  const DocMov ac1 = u.creaMov(kAccompagnatoria, QString(), c010, 0);
  u.pagamentoMov(ac1, kRiba6090FineMese);
  u.lineaMov(ac1, L("PF-STAFFA-90", 200));
  u.lineaMov(ac1, L("PF-RULLO-D60", 20));
  u.lineaMov(ac1, L("PF-MANIGLIA-AL", 30));
  u.calcolaMov(ac1);

  // The next document of each kind takes the number after the demo's highest.
  for (const char* t : {"tbMovPR", "tbMovOC", "tbMovOF", "tbMovRC"}) {
    const QString tabella = QString::fromLatin1(t);
    u.prossimoNumero(Db::Moviment, tabella, QStringLiteral("NUMERO_DOC"),
                     long(u.valore(Db::Moviment, QStringLiteral("SELECT COALESCE(max(NUMERO_DOC), 0) + 1 FROM %1").arg(tabella)).toLongLong()));
  }
}

}  // namespace demo
