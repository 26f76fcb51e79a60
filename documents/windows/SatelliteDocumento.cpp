/*
 * Gives the header satellites their common behaviour as dialogs over one header row, reached
 * through a hidden data control. Bound controls edit that row directly, while the caption mark
 * records that something changed, so the mark must be read before the window is unloaded. Leaving
 * goes through Esci, which checks the focused field and ends the modal loop; ChiudiSatellite then
 * does the opener's part.
 */
#include "documents/windows/SatelliteDocumento.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHash>
#include <QPointer>

#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

ComboVoci::ComboVoci(QWidget* parent, const QString& name, const QStringList& voci, bool scrivibile) : QComboBox(parent) {
  setObjectName(name);
  setEditable(scrivibile);
  addItems(voci);
  setCurrentIndex(-1);
  // Both signals count as the user's change only while ShowValue is not filling the control;
  // without the flag, showing a row would mark it as edited.
  connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    if (!filling_) userChanged();
  });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString&) {
    if (!filling_) userChanged();
  });
}

void ComboVoci::ShowValue(const QVariant& v) {
  filling_ = true;
  const QString t = v.isNull() ? QString() : v.toString().trimmed();
  // The match ignores case. A text that is not in the list gives -1: an editable control still
  // shows it through setEditText, a fixed list shows no entry.
  const int i = findText(t, Qt::MatchFixedString);
  setCurrentIndex(i);
  if (isEditable()) setEditText(t);
  filling_ = false;
  SetDataChanged(false);
}

QVariant ComboVoci::EditedValue() const { return currentText().trimmed(); }

SatelliteDocumento::SatelliteDocumento(QWidget* parent, const QString& name, const QString& caption) : ElencoScheda(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  vrf = new TextBox(this, QStringLiteral("vrf"));
  vrf->hide();
  datMov_ = new DataControl(this, QStringLiteral("DatMov"));
  datMov_->hide();
  SchedaSola(datMov_);
  connect(datMov_, &DataControl::Error, this, [](int n, const QString& text) {
    // Error 383 is swallowed here; other data errors are shown to the user.
    if (n != 383) VisErrDati(n, text);
  });
}

QVector<int> GlossarioSatellite(const QString& finestra) {
  // 9903 and 9904 are the tools and field names every window shares.
  static const QHash<QString, QVector<int>> glossari{{QStringLiteral("frmPrdPODP"), {9903, 9904, 9400}},
                                                     {QStringLiteral("frmPrdPODT"), {9903, 9904, 9401}},
                                                     {QStringLiteral("frmPrdPODC"), {9903, 9904, 9402}},
                                                     {QStringLiteral("frmPrdPOBK"), {9903, 9904, 9403}},
                                                     {QStringLiteral("frmPrdPOAL"), {9903, 9904, 9403}}};
  // A window name without an entry gives an empty list, so Traduci then applies the dictionary
  // alone.
  return glossari.value(finestra);
}

void SatelliteDocumento::Traduci() {
  ElencoScheda::Traduci();
  for (int n : GlossarioSatellite(objectName())) DizionGlossario(this, {n});
}

void SatelliteDocumento::Segna() {
  // The test on the ending keeps the mark single: "Dati Trasporto" becomes "Dati Trasporto +++"
  // and a second call leaves it so.
  if (!Segnata()) setWindowTitle(windowTitle() + QStringLiteral(" +++"));
}

QLabel* SatelliteDocumento::Etichetta(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

QPushButton* SatelliteDocumento::Pulsante(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  // In a QDialog a push button is auto-default, and Enter typed in a field could press it.
  b->setAutoDefault(false);
  return b;
}

void SatelliteDocumento::ToolClick(Tool* tool) {
  VisErr(MorvoError::none());
  if (tool->Name() == QLatin1String("Stampa")) {
    StampaFinestra(118);
  } else if (tool->Name() == QLatin1String("Uscita")) {
    Esci();
  }
}

void SatelliteDocumento::Esci() {
  // The field being edited is checked first: a refused value keeps the window.
  if (QWidget* f = focusWidget(); f && isAncestorOf(f) && !Lascia(f)) return;
  SetMousePointer(vbDefault);
  hide();
  // Accepting ends the modal loop but does not destroy the window, so the opener can still read
  // its caption and fields.
  accept();
}

void SatelliteDocumento::closeEvent(QCloseEvent* e) {
  // The window's close box: refused (the window ends by "Uscita" or Esc).
  if (e->spontaneous()) {
    // Spontaneous events come from the window system. A close asked for by the program is not
    // spontaneous and goes on to the base class.
    e->ignore();
    return;
  }
  ElencoScheda::closeEvent(e);
}

void SatelliteDocumento::keyPressEvent(QKeyEvent* e) {
  // Caught before the base class because QDialog's own Escape rejects the dialog, which would skip
  // the check of the field being edited.
  if (e->key() == Qt::Key_Escape) {
    Esci();
    return;
  }
  ElencoScheda::keyPressEvent(e);
}

void SatelliteDocumento::showEvent(QShowEvent* e) {
  ElencoScheda::showEvent(e);
  if (attivata_) return;
  // Set before the call, since a show event comes at each showing: the first activation runs once
  // per window, even if it causes another show.
  attivata_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Activate"));
  s.run([&] {
    PrimaAttivazione();
    return 0;
  });
}

void ChiudiSatellite(QWidget* window, QWidget* caller) {
  VisErr(MorvoError::none());
  SetMousePointer(vbDefault);
  // The window is unloaded before the caller takes the focus, and either pointer may be null.
  if (window) UnloadForm(window);
  if (caller) caller->setFocus();
}
