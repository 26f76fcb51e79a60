#pragma once
// The stories of the demo, each the days of work of its users that make one family of
// documents, in the order the demo makes them (a later story may fulfil what an
// earlier one made).
namespace demo {

class UtenteDemo;

// Quotes, requests for quotation, customer and supplier orders with their deliveries,
// receipts and loads, the order schedule's orders, the warehouse movements and notes.
void DocumentiCommerciali(UtenteDemo& u);
// The job orders and production quotes, with the picking list of the carpentry one.
void CommesseEPreventivi(UtenteDemo& u);
// The production commitments of the open launch and the open load.
void ImpegniDiProduzione(UtenteDemo& u);

}  // namespace demo
