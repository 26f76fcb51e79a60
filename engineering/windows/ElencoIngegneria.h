#pragma once
// What the list-and-card windows of production engineering (work centres, work
// sheets, operators) do the same way, on the frame of the list windows: the list and
// its card locked while it shows, the tools dispatched by name, a new record opened
// on the key its insert gave, the list after a deletion, the prints, the caption of
// the card's tab, the list read again when the window is back in front, and the end
// of the window (the card's lock released, the main window's commands given back,
// the registry's key let go).
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/db/Connection.h"

namespace morvo {
class MainFrame;
}

class ElencoIngegneria : public ElencoScheda<QWidget> {
  Q_OBJECT
 public:
  ~ElencoIngegneria() override;

  QString Tag;
  // The columns of the list query.
  QString StrAdo0;
  morvo::MainFrame* MainWin = nullptr;

  bool LockFlag() const { return scheda_.Bloccata(); }
  // The activation: the list read again on its row, unless the card holds its lock.
  virtual void Form_Activate();
  void ToolClick(morvo::Tool* tool) override;

 protected:
  // `key`: the window's registry key (empty: none); `tools`: the main window's
  // commands (band, tool) the window gives back when it ends.
  ElencoIngegneria(QWidget* parent, QString key, std::initializer_list<std::pair<const char*, const char*>> tools);

  // The list: its data control and grid, the table and key of the card.
  void Elenco(morvo::DataControl* dc, morvo::DataGrid* grid, const QString& table, const QString& key);
  // The actions of the band's tools by name; an error of one is reported.
  void Azioni(std::initializer_list<std::pair<const char*, std::function<void()>>> actions);
  // A new record: `insert` adds it in one transaction on the ARTICOLI connection
  // and gives its key; the list is read again on that key and the card opened on it.
  // 0, or -1 (reported).
  int NuovoSuChiave(const std::function<QVariant(morvo::db::Connection&)>& insert);
  // The list after a deletion: read again, on its last row unless CnfFastExe.
  void DopoCancellazione();
  // The record "Crea" made and the user left untouched, removed by `elimina` (the
  // window's engine delete of that key; false when it refused), then the list read
  // again. True when removed.
  bool CancellaNuovoCon(const std::function<bool(morvo::db::Connection&, const QVariant&)>& elimina);
  // "Stampa": the list's report on the list tab, the window's image on the card.
  void StampaElenco(const QString& report);
  // A number box left: a number (VrfNum), and not below zero (223); false keeps the
  // focus in it with the stored value back.
  bool NumeroNonNegativo(morvo::MaskEdBox* box);
  // The card's tab caption: TxtScheda, with "..." for a record just added.
  void DidascaliaScheda(bool nuovo);

  void closeEvent(QCloseEvent* e) override;

  SchedaElenco scheda_;

 private:
  void unload();
  morvo::DataControl* dat_ = nullptr;
  QString key_;
  QVector<std::pair<QString, QString>> tools_;
  QVector<std::pair<QString, std::function<void()>>> actions_;
  bool unloaded_ = false;
};
