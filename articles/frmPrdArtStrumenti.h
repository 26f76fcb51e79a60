#pragma once
// The article window's tools that open a shared window of the lookup folder: the
// search conditions of the list.
class frmPrdArt;

// "Ricerca": the article condition dialog; a confirmed condition reopens the list
// with it, a cancel leaves the list as it was.
void RicercaCondizioni(frmPrdArt& w);
