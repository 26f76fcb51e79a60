#pragma once
// The detail of one picking-list row: its drawing, dimensions, specific weight,
// pieces, quantities, prices and supplier. The quantity follows the dimensions and
// the weight, the value the price and the quantity; the drawing file and the
// clearing of the article data are its own buttons. Bound to the list's rows: what
// changes lands in the list's current row.
//
// Three parts: frmDetRigLPForm.cpp the controls, frmDetRigLP.cpp the behaviour and
// the opener, documents/engine/MdRigaLista.h the computations.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmDetRigLP : public QDialog, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmDetRigLP(QWidget* parent = nullptr);

  morvo::DataControl *DatMov, *DatMovv;  // the list's header and rows
  morvo::TextBox *Text11, *Text5, *Text3, *Text2, *Text1, *Text4;
  morvo::MaskEdBox *MaskEdBox18, *MaskEdBox27, *MaskEdBox16, *MaskEdBox12, *MaskEdBox17;
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox6, *MaskEdBox7, *MaskEdBox8, *MaskEdBox9, *MaskEdBox29, *MaskEdBox10, *MaskEdBox11;
  QLabel* Label13;
  QPushButton *Command7, *Command8, *Command9, *Command1, *Command10;
  morvo::ActiveBar* ActiveBar21;

  // The length unit of the list window's tool "UM" ("mm", "cm", "dm").
  QString Unita = QStringLiteral("mm");

  // A numeric box left: normalised (223 and its reset value for a bad number), then
  // what depends on it recomputed. False when the number was refused.
  bool Lascia(morvo::MaskEdBox* box);
  // "Selezione Tavola-Disegno ...": the drawing file of the row.
  void FileDisegno();
  // The list-type picker.
  void TipologiaLista();
  // Clears the row's article data (asks 3, and 694 for a row with work centres).
  void CancellaArticolo();
  void ToolClick(morvo::Tool* t);
  // The confirm ("Uscita", F2, the close box): the focused box checked and the row
  // saved first, then hidden; the opener unloads. Esc drops what was typed in the row
  // since its last save and hides.
  void Chiudi();
  void Annulla();

  // SeekXXXCaller
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return QString(); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void costruisci();
  void collega();
  bool salva();
  bool chiusa_ = false;
};

// The opener (the picking-list window's "Dettaglio Riga"): the caption, the controls
// enabled when the list may be changed, the list's header and rows and the unit of
// its dimensions; shown modally and unloaded. Nothing without a current row.
void VisDetRigLP(frmDetRigLP* w, QWidget* caller, morvo::DataControl* testa, morvo::DataControl* righe, bool editable,
                 const QString& unita);
