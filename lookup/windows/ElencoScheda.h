#pragma once
#include <functional>
// The frame of the windows of one table: a band of tools on top and either a list
// tab ("Elenco": search boxes, grid, data control) with a record tab ("Scheda": the
// fields bound to the list's data control, its row shown alone while the tab is
// open), or a record alone (the card windows over a caller's record).
//
// The frame builds the band and the tabs and does what every such window does the
// same way: the edit mark of the tab strip (VrfSSTab), the shift-click query of the
// grid (AdoGCMouse), the record counter and the error box of the data control, the
// double click of the list, the move between the tabs (the record opened and closed,
// the tab put back when that fails), Esc and F2, the check of a field once the focus
// has left it, and the end of the window (the record closed, or released). The
// window keeps its own fields, tools and checks, through the hooks below.
#include <QDialog>
#include <QGridLayout>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <QPair>
#include <QSet>
#include <QVector>
#include <initializer_list>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

class QCloseEvent;
class QLabel;
class QToolBar;
class QKeyEvent;

// ---- The small helpers of these windows -------------------------------------------------

// A box named as the window's design names it, with its mask (Maschera) and tip.
morvo::MaskEdBox* Casella(QWidget* parent, const QString& name, const QString& mask = QString(), const QString& tip = QString());
// A label named as the window's design names it.
QLabel* Etichetta(QWidget* parent, const char* name, const QString& text);
// A box of a number: right-aligned, `chars` characters, shown in `format` when given.
morvo::MaskEdBox* CasellaNumero(QWidget* parent, const QString& name, int chars, const QString& format = QString());
// The mask of `n` free characters in capitals (">&&&...").
QString Lettere(int n);
// Sets the mask of a box: a mask of free characters only (">" and n "&") becomes
// capitals and a length of n, typed from wherever the cursor stands; any other
// mask ("##-##-##", "#####") stays a mask of places.
void Maschera(morvo::MaskEdBox* box, const QString& mask);
// Writes what the user left in one bound control into its data control's current
// row (the others wait for their own leaving, or for the record to close).
void RegistraCampo(morvo::DataControl* dc, QWidget* control);
// Asks nothing: prints the image of the window on the printer the user picks.
void StampaImmagine(QWidget* window);
// A press on a grid's viewport with Shift held: the left button reads the list
// again, the right one opens the query dialog on it (AdoGCMouse). True when the
// press was taken.
bool ClicMaiuscolo(QEvent* e, morvo::DataControl* dc);

// The search boxes above a list: each stands over the column it searches (found by
// its field, so a heading in another language or a column moved or resized keeps it
// there) and says in its tip "Ricerca per <heading>". A box whose column is hidden or
// scrolled out of sight hides with it. The row is the widget to lay out above the grid.
class RicercheSopra : public QWidget {
 public:
  RicercheSopra(QWidget* parent, morvo::DataGrid* grid);
  // `box` searches the column of `campo`; it becomes a child of the row.
  void Aggiungi(QWidget* box, const QString& campo);
  // The column a box searches now (the settings of a list that changes its columns); an
  // empty field hides the box.
  void Cambia(QWidget* box, const QString& campo);
  // The boxes placed again and their tips written (called by the row itself as the
  // grid's columns change).
  void Aggiorna();
  // The tips alone, from the headings as they read now.
  void Suggerimenti();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
  // The property of a box that names the field it searches, and the grid's, for
  // whoever checks the boxes (the window walk).
  static constexpr const char* kCampo = "ricercaCampo";
  static constexpr const char* kGriglia = "ricercaGriglia";

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  morvo::DataGrid* grid_;
  QVector<QPair<QWidget*, QString>> boxes_;
  bool scrivendo_ = false;
};

// A tool bar never narrower than its tools: its window opens, and stays, wide enough
// to show every tool in the user's language (none hidden behind the bar's arrow).
QToolBar* BarraIntera(QToolBar* bar);

// A tool of the band: its id, name, caption (the name when none) and tip; a
// separator has no name.
struct VoceBarra {
  int id;
  const char* nome;
  const char* didascalia = nullptr;
  const char* suggerimento = nullptr;
};

// Adds the tools to a band, a separator where a tool has no name.
void VociBarra(morvo::Band* band, std::initializer_list<VoceBarra> tools);

// A row of the record tab: its label, its field and the column the field shows;
// `accanto` stands on its right (a picker's button). `verificato` false: the field
// is not checked when left (a key only shown).
struct RigaScheda {
  const char* etichetta;
  QWidget* campo;
  QString colonna;
  QWidget* accanto = nullptr;
  bool verificato = true;
};

// The row the record tab shows, locked while it shows (the list windows of the
// parties take parties/windows/SchedaElenco).
class RecordScheda {
 public:
  virtual ~RecordScheda() = default;
  virtual bool Aperta() const = 0;
  // Opens the record of the list's current row; `nuovo` marks a row just added.
  // 0, or -1 (nothing changed, reported).
  virtual int ApriRecord(bool nuovo) = 0;
  // Back to the list with the edit saved: 0, or -1 when the save was refused (the
  // record stays open with the edit).
  virtual int Chiudi() = 0;
  // The window goes: the record is let go whatever its save.
  virtual void Rilascia() = 0;
  // Whether the record's lock went with its connection (a server restart), found out
  // without a round trip: the frame then takes the record back to the list, where
  // the loss is told once and nothing of the edit is saved.
  virtual bool BloccoPerso() { return false; }
};

namespace elenco_scheda {
// What a dialog does as it ends (done) a window of the main area does as it closes.
template <class Finestra>
class Fine : public Finestra {
 public:
  using Finestra::Finestra;

 protected:
  virtual void Termina() {}
};
template <>
class Fine<QDialog> : public QDialog {
 public:
  using QDialog::QDialog;
  void done(int r) override {
    Termina();
    QDialog::done(r);
  }

 protected:
  virtual void Termina() {}
};
}  // namespace elenco_scheda

// `Finestra` is QDialog (a modal window) or QWidget (a window of the main area).
template <class Finestra>
class ElencoScheda : public elenco_scheda::Fine<Finestra> {
 public:
  explicit ElencoScheda(QWidget* parent = nullptr);

  // The tabs (the list windows).
  morvo::TabControl* SSTab1 = nullptr;

  // The tool of the band "Principale" named `name`.
  morvo::Tool* Strumento(const char* name) const;
  // Whether the record tab shows its row.
  bool SchedaAperta() const { return record_ && record_->Aperta(); }
  // Opens the record of the list's current row (the tools follow, then SchedaMostrata);
  // true when it shows. Closes it (the tools follow, then SchedaLasciata); true when
  // the list is back.
  virtual bool ApriScheda(bool nuovo);
  virtual bool ChiudiScheda();
  // A pick: a double click on a list without its record tab, F2 where the window
  // picks. The modal window is accepted when no record is open.
  virtual void Conferma();
  // The check of a field the focus has left: false keeps the focus in it. The frame
  // writes the field into the record and clears the edit mark.
  virtual bool Lascia(QWidget* field);

  // ---- For the openers ----
  // The pictures of the band's tools ("Stampa,Print" ...) when the main window shows them.
  void Figure(std::initializer_list<const char*> pictures);
  // The window in the user's language.
  void Traduci();
  // Shows the modal window (the normal pointer back first); its result.
  int MostraModale();

 protected:
  // ---- Building, from the window's constructor ----
  // The window's layout, top to bottom.
  QVBoxLayout* Cornice();
  // The band "Principale" on top of the window, with its tools; a click goes to ToolClick.
  morvo::ActiveBar* Barra(const QString& name, std::initializer_list<VoceBarra> tools);
  // The same, `altri` adding to the band the tools of other kinds (a list, a check)
  // before the bar is shown.
  morvo::ActiveBar* Barra(const QString& name, std::initializer_list<VoceBarra> tools, const std::function<void(morvo::Band*)>& altri);
  // The tabs "Elenco" and "Scheda" below the band (SSTab1), with their pages.
  void Schede(QWidget*& elenco, QWidget*& scheda);
  // The list: its data control and grid, wired. A window whose list has its record
  // tab gives the record's row (`record`).
  void Lista(morvo::DataControl* dc, morvo::DataGrid* grid, RecordScheda* record = nullptr);
  // The record alone (no list): the data control of the caller's record.
  void SchedaSola(morvo::DataControl* dc);
  // The rows of the record tab: label, field bound to the column, checked when left.
  // The next free row of the grid.
  int Righe(QGridLayout* g, std::initializer_list<RigaScheda> rows, int first = 0);
  // A field checked when it is left.
  void Campo(QWidget* field);
  // F2 confirms a pick (ConfermaConF2) and goes no further.
  void ScegliConF2() { f2_ = true; }

  // ---- Helpers of the windows' own events ----
  // Hides the record tab: the list is a pick.
  void NascondiScheda() { SSTab1->SetTabVisible(1, false); }
  // Opens the record of a row just added and shows its tab (no tab click).
  bool ApriSchedaNuova();
  // Whether the list stands on a row; message 5 when not.
  bool RigaScelta() const;
  // The question of message 118, then the image of the window on the printer.
  void StampaFinestra(int question = 118);

  // ---- Hooks ----
  virtual void ToolClick(morvo::Tool* tool) = 0;
  // The tools' state with the record open (true) or the list (false).
  virtual void Strumenti(bool scheda) { (void)scheda; }
  virtual void SchedaMostrata(bool nuovo) { (void)nuovo; }
  virtual void SchedaLasciata() {}
  // "Crea": a record it made that the user leaves without changing a field is no record
  // of the user's. As its tab closes (the record released, the list back on it) the
  // frame asks the window to remove it through its own delete, asking nothing, and to
  // read its list again: the list has the rows it had before "Crea". True when removed;
  // false keeps it (a window without such a delete, or a delete refused).
  virtual bool CancellaNuovo() { return false; }
  // Whether F2 confirms now: the first tool reads "select" (message 953).
  virtual bool ConfermaConF2() const;
  // Esc on the list, or on the record alone, and the tool "Uscita": the modal list
  // is rejected, any other window closed.
  virtual void Esci();
  // The record alone: whether it may close now, and what it writes as it ends
  // (the bound boxes into the record).
  virtual bool PuoChiudere() { return true; }
  virtual void RegistraScheda();

  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void Termina() override;

  // Whether the fields are checked when left: the record open, or the record alone
  // not ended.
  bool CampiAttivi() const { return SSTab1 ? SchedaAperta() : !chiusa_; }

 private:
  void cambioScheda(int tab);
  // The record's lock gone: back to the list, read again; true then (the action stops).
  bool bloccoPerso();

  morvo::ActiveBar* bar_ = nullptr;
  morvo::DataControl* dat_ = nullptr;
  morvo::DataGrid* grid_ = nullptr;
  RecordScheda* record_ = nullptr;
  QSet<QObject*> campi_;
  bool f2_ = false;
  bool chiusa_ = false;
  bool nuovo_ = false;    // the record open is one "Crea" made
  bool toccato_ = false;  // a field of it was changed since
  // Whether the new record's fields hold a change of the user's.
  bool toccato() const;
  // The record tab's lists, checks, options and boxes followed for a change.
  void seguiModifiche();
  QSet<QObject*> seguiti_;
};

extern template class ElencoScheda<QDialog>;
extern template class ElencoScheda<QWidget>;
