#pragma once
// The article window's tools that open a shared window of the lookup folder: the
// search conditions of the list, the card's table of values and last sale prices.
class frmPrdArt;

// "Ricerca": the article condition dialog; a confirmed condition reopens the list
// with it, a cancel leaves the list as it was.
void RicercaCondizioni(frmPrdArt& w);

// "Ultimi P.Vendita" of the card: the last sale prices of the article, read only.
void UltimiPrezziArticolo(frmPrdArt& w);

// "DB" of the card: the article's table of values, kept while the card may be changed.
void TabellaDatiArticolo(frmPrdArt& w);
