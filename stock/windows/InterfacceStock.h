#pragma once
// The windows of other parts of the program that the line-entry dialog opens: each
// is set by the library that has the window, at start-up. While a slot is empty the
// tool or button that opens it stays disabled.
#include <QString>
#include <functional>
#include <memory>

#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdTotRiga.h"

namespace morvo::db {
class Recordset;
}
class frmSeekA;

struct FinestreSeekA {
  // "Ordinato Fornitori": the stock situation of the article in mode "100" (goods on
  // order from suppliers), with the warehouse suffix and the article list.
  std::function<void(const QString& suffix, long article, std::shared_ptr<morvo::db::Recordset> list)> situazione;
  // "Ultimi P. Vend.": the last sale prices of the dialog's article for its party (vrf7).
  std::function<void(frmSeekA& dialog)> ultimiPrezzi;
  // "Immagine": the picture of the article list's current article.
  std::function<void(std::shared_ptr<morvo::db::Recordset> list)> immagine;
  // "Allegati": the attachments of an article (owner kind "A").
  std::function<void(long article)> allegati;
  // "[DB]": the extra data of the current article, read-only.
  std::function<void(frmSeekA& dialog, std::shared_ptr<morvo::db::Recordset> list)> datiAggiuntivi;
  // "Variants": the variant picker; it writes the chosen variants into the caption
  // of the dialog's Command2.
  std::function<void(frmSeekA& dialog)> varianti;
  // The article condition dialog of a right click on the list: true with the
  // condition when the user confirmed.
  std::function<bool(frmSeekA& dialog, CondizioneSql& condition)> condizioni;
  // The formula dialog of the quantity (-1) or price (+1) step: true when the user
  // left the operands filled.
  std::function<bool(FormulaQta& formula, int which)> formula;
};

inline FinestreSeekA FinestreDialogoSeekA;
