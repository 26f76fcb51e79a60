#pragma once
// The exports of a list window to Word, Excel and HTML: the window's list through a
// shipped report definition, into the documents folder.
#include <QString>

namespace morvo {
class DataControl;
}

// kind 1 Word, 2 Excel, 3 HTML. Under the quick list (CnfAccesso) the list's query is
// read again without its row limit, so every row is exported, not only those shown.
void EsportaElenco(morvo::DataControl* list, const QString& reportFile, int kind);

// The same for a list whose export reads the list's own statement again with further
// columns (", DATACONS, TOTIVA" ...), every row of its condition under the quick list.
void EsportaElenco(morvo::DataControl* list, const QString& reportFile, int kind, const QString& colonne);
