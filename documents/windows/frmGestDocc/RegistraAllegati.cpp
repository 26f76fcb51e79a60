/*
 * Fills two hooks so that other windows can open an article's attachments through DocAllegati;
 * RegistraAllegati must run before either hook is used.
 */
#include "documents/windows/frmGestDocc/RegistraAllegati.h"

#include "articles/windows/InterfacceArticoli.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "platform/db/Recordset.h"
#include "stock/windows/InterfacceStock.h"

void RegistraAllegati() {
  // The inner lambda holds its own share of the article's recordset, which keeps it alive for as
  // long as DocAllegati keeps the lambda.
  FinestreFrmPrdArt.allegati = [](QWidget* parent, long numero, bool editabile, std::shared_ptr<morvo::db::Recordset> articolo) {
    DocAllegati(QStringLiteral("1"), QStringLiteral("ARTICOLI"), QStringLiteral("tbDocc"), QStringLiteral("A"), qlonglong(numero),
                QVariant(), editabile, parent, [articolo] { return articolo.get(); });
  };
  // The line entry's "Allegati": the article's attachments, to look at and add to.
  FinestreDialogoSeekA.allegati = [](long numero) {
    DocAllegati(QStringLiteral("1"), QStringLiteral("ARTICOLI"), QStringLiteral("tbDocc"), QStringLiteral("A"), qlonglong(numero),
                QVariant(), false);
  };
}
