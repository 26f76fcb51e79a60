#pragma once
// The common design of the search-condition dialogs: a list window creates one,
// registers it, puts its marker in Tag, shows it modally and reads it back. A
// confirm (F2 or the confirm tool) builds the condition from the filled fields,
// hands it over and hides the dialog with Tag unchanged; a cancel (Esc or "Uscita")
// unloads it, after which Tag is empty. The opener takes a Tag still equal to its
// marker as the confirmation and unloads the dialog in every case. The dialogs never
// query the listed table themselves.
//
// The pickers the dialogs' buttons open write into them by control name, through the
// dialog's registry key: the party picker (ChiamanteCF), the article window
// (ChiamanteSeekA) and the code-table picker (SeekXXXCaller).
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <initializer_list>

class QGridLayout;
class QVBoxLayout;

#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

// A data-bound list: it shows one field of the rows of its data control, and picking
// an entry moves the data control to that row, whose code the condition then takes.
// The first entry is empty: nothing picked.
class DataCombo : public QComboBox {
  Q_OBJECT
 public:
  DataCombo(QWidget* parent, const QString& name);
  void SetRowSource(morvo::DataControl* rows, const QString& listField);
  morvo::DataControl* RowSource() const { return rows_; }
  // The entries again from the rows (done by itself when the rows are opened).
  void Riempi();
  // An entry picked.
  bool Scelto() const { return currentIndex() > 0; }
  // A field of the row the data control stands on (the row last picked).
  QVariant Codice(const QString& field) const;
  // Picks the entry that shows `text` (as a click in the list does); false when none does.
  bool Scegli(const QString& text);

 private:
  void scelta(int index);
  QPointer<morvo::DataControl> rows_;
  QString field_;
};

class DialogoCondizioni : public QDialog, public SeekXXXCaller, public ChiamanteCF, public ChiamanteSeekA {
  Q_OBJECT
 public:
  DialogoCondizioni(const QString& formName, QWidget* parent);
  ~DialogoCondizioni() override;

  // The opener's marker while the dialog is open or confirmed; empty once cancelled.
  QString Tag;
  QLabel* Image1;

  // The confirm routine: the condition of the filled fields handed over and the
  // dialog hidden; a refused field or range keeps it open with nothing handed over.
  void Conferma();
  // Esc and "Uscita": the default pointer back and the dialog unloaded.
  void Uscita();
  // Tag emptied, the registry key given up, the dialog closed (not deleted: the
  // opener deletes it).
  void Unload();
  // Whether the user confirmed: shown, hidden by a confirm with the opener's marker.
  bool Confermato(const QString& marker) const { return !scaricato_ && Tag == marker; }
  bool Scaricato() const { return scaricato_; }

  // The pickers' look-ups.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }
  QWidget* FinestraChiamante() override { return this; }
  QLineEdit* Casella(const QString& name) override;

 protected:
  // The condition of the filled fields, or false (after a message) to stay open.
  virtual bool Costruisci(QString& condition) = 0;
  // Keeps the condition where the opener reads it.
  virtual void Consegna(const QString& condition) = 0;

  // The window creation: translation, pictures, the decoration Image1 from the
  // pictures folder, input controls filtered for F2, Esc and the focus; the errors
  // of the data controls shown as the data controls show them.
  void Prepara(const QString& image);
  // Tool pictures through the main window's image lists ("tool,picture" entries).
  void Pictures(morvo::ActiveBar& bar, const QStringList& entries, int set);
  void Picture(QWidget* button, const QString& entry, int set);

  // A pair of date boxes "from" and "to": leaving the first checks it and copies a
  // valid date into the second, leaving the second checks it. `year` is the working
  // year to warn about (message 133), 0 for none.
  void CoppiaDate(morvo::MaskEdBox* from, morvo::MaskEdBox* to, int year = 0);
  // The confirm's own check of a pair, whatever box has the focus: an empty "to"
  // takes the "from" as leaving would (with `fillTo`; otherwise only while the
  // focus is still in the "from"), each filled box must be a date (message 222),
  // and with `orderMessage` the "from" may not come after the "to". False after
  // the message.
  bool VerificaDate(morvo::MaskEdBox* from, morvo::MaskEdBox* to, int orderMessage, bool fillTo = true);
  // Both boxes of a pair hold a date.
  static bool Piena(const morvo::MaskEdBox* box);

  // The typed text of a box, trimmed (prompt characters and literals left out).
  static QString Testo(const QLineEdit* box);

  // ---- Building the form ---------------------------------------------------------
  // The tool bar of the dialog (band "Principale"): the confirm tool (tool tip
  // "Conferma (F2)") and "Uscita" ("Uscita (Esc)"), wired to the confirm and cancel.
  morvo::ActiveBar* BarraStrumenti(QVBoxLayout* lay, const QString& name, const QString& confirmTool);
  // A text box of `chars` characters with the mask ">" (letters upper case) or none.
  morvo::MaskEdBox* NuovaCasella(const char* name, int chars, bool upper = true);
  // A date box "##-##-##".
  morvo::MaskEdBox* NuovaData(const char* name);
  QPushButton* Bottone(const char* name, const QString& caption = QStringLiteral("..."));
  // A labelled row of the grid: the label (named, so it is translated) and the controls.
  QLabel* Riga(QGridLayout* g, int row, const char* labelName, const QString& caption, std::initializer_list<QWidget*> controls);
  // A list of coded values of a dictionary category, with its designed entries and
  // nothing chosen.
  QComboBox* Lista(const char* name, int category, const QStringList& designed);

  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  struct Coppia {
    QPointer<morvo::MaskEdBox> from, to;
    int year;
  };
  void lasciaData(morvo::MaskEdBox* box);
  QList<Coppia> coppie_;
  bool scaricato_ = false;
  bool controllo_ = false;
};

// Opens the party picker of `kind` for the caller code (a dialog's button); nothing
// while the party picker is not there.
void SceltaParte(const QString& kind, const QString& code);
// Opens a list's data control on a catalog; false after the failure was reported.
bool ApriLista(morvo::DataControl* dc, const QString& path, const QString& sql);
