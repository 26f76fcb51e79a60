#pragma once
// The windows of other folders that the tools of the article window open: each is
// set at start-up by the library that has the window. A tool whose window is not
// set stays disabled.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace morvo::db {
class Recordset;
}

struct FinestreArticoli {
  // "Situazione": the stock layers of the article in the warehouse of the suffix;
  // the recordset stands on the article's row.
  std::function<void(const QString& suffisso, long numero, std::shared_ptr<morvo::db::Recordset> articolo)> situazione;
  // "Scheda Produzione": the production sheets of the article (its number, trimmed
  // code and description), which may be created and changed when `editabile`.
  std::function<void(long numero, const QString& codice, const QString& descrizione, bool editabile)> schedaProduzione;
  // "Scheda Disegno": the drawing card on the card's own article row, editable with it.
  std::function<void(QWidget* parent, std::shared_ptr<morvo::db::Recordset> articolo, bool editable)> schedaDisegno;
  // "Diagramma": the tree of the bill of materials of the article.
  std::function<void(long numero)> diagramma;
  // "Allegati": the attachments of the article, changed only when `editabile`; the
  // article's row for the filling of a model.
  std::function<void(QWidget* parent, long numero, bool editabile, std::shared_ptr<morvo::db::Recordset> articolo)> allegati;
};

inline FinestreArticoli FinestreFrmPrdArt;
