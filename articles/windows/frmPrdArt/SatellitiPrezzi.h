#pragma once
// The article card's tools of its purchase and sale conditions: the supplier
// conditions ("Fornitori") and the customer price lists ("Listini Cliente") of the
// article the window stands on.
class frmPrdArt;

// The supplier-conditions window on the current article, as its maintenance.
void FornitoriArticolo(frmPrdArt& w);
// The customer price lists of the current article, editable while the card is.
void ListiniClienteArticolo(frmPrdArt& w);
