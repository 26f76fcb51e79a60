#pragma once
// The frame of the header satellites of the documents: a window over one header row
// of its caller (the recordset it is given is its DatMov, so every edit lands in the
// caller's row and is saved, or dropped, by the caller's own save), with its tool
// bar ActiveBar31, its hidden kind vrf, the caption mark " +++" that tells the
// caller the document changed, and the pickers' write-back into that row.
//
// "Uscita" and Esc hide the window (its opener then reads the mark and unloads it);
// the window's own close box does not close it.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVector>

#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

// A list bound to a text field of the header (PORTO, TRASPMEZZ, PREZZ_LIST, CNC): the
// field holds the text of the entry chosen, or typed.
class ComboVoci : public QComboBox, public morvo::BoundControl {
  Q_OBJECT
 public:
  ComboVoci(QWidget* parent, const QString& name, const QStringList& voci, bool scrivibile);
  void ShowValue(const QVariant& v) override;
  QVariant EditedValue() const override;

 private:
  bool filling_ = false;
};

class SatelliteDocumento : public ElencoScheda<QDialog>, public SeekXXXCaller, public ChiamanteCF, public ValuteCaller {
  Q_OBJECT
 public:
  explicit SatelliteDocumento(QWidget* parent, const QString& name, const QString& caption);

  QString Tag;
  morvo::TextBox* vrf;          // the caller's kind, as text
  morvo::ActiveBar* ActiveBar31 = nullptr;

  // The kind the window is set up for.
  int Tipo() const { return vrf->text().toInt(); }
  // Marks the caption: the caller's document changed (once).
  void Segna();
  bool Segnata() const { return windowTitle().endsWith(QLatin1String("+++")); }
  // The header row (the caller's recordset); nullptr before the set-up.
  morvo::db::Recordset* Testa() const { return datMov_->Recordset().get(); }
  // Shows the header's values again in the bound boxes (a picker or an engine
  // changed the row).
  void Rileggi() { datMov_->RefreshBound(); }
  // Whether the window is shown and past its set-up (the handlers that act only
  // while the user works).
  bool Attiva() const { return isVisible() && attivata_; }

  // The pickers' look-ups: the window and its Tag.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }
  // The data control of the caller's header (its object name "DatMov").
  morvo::DataControl* DatMov() override { return datMov_; }
  // The window in the user's language: its dictionary rows, then its glossary
  // (GlossarioSatellite). The openers call it before they fill the lists from the
  // dictionary and before any caption of the company's own.
  void Traduci();

 protected:
  // The tools every satellite has: "Stampa" (message 118, the window's image) and
  // "Uscita" (the field being edited checked, then hidden).
  void ToolClick(morvo::Tool* tool) override;
  void Esci() override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // The first activation, once the set-up showed the window.
  virtual void PrimaAttivazione() {}
  // A label with its name and design caption.
  QLabel* Etichetta(QWidget* parent, const char* name, const QString& caption);
  // A button with its name.
  QPushButton* Pulsante(QWidget* parent, const char* name, const QString& caption);

 private:
  morvo::DataControl* datMov_;
  bool attivata_ = false;
};

// The glossary messages of a satellite's design texts, by the window's name
// ("frmPrdPODP" ...): the lines of their Italian texts are the design texts.
QVector<int> GlossarioSatellite(const QString& finestra);

// The opener's side of every satellite: a pending error shown, the pointer back,
// the window unloaded and the caller given the focus.
void ChiudiSatellite(QWidget* window, QWidget* caller);
