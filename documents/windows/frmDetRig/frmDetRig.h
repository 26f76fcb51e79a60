#pragma once
// "Dettaglio riga": one row of a document with every column its rows grid cannot
// show: the quantity and its factors, the price chain with the margin, VAT and
// accounting data, variants, drawing codes, notes, dates and flags. The window has no
// rows of its own: its data control is given the caller's rows, so every edit lands
// in the caller's current row and the caller's grid follows its moves. Opened by
// VisDetRig (documents/windows/FinestreRiga.h), which sets it up for the caller's kind.
//
// Written in three parts: the form (frmDetRigForm.cpp: the controls, their columns
// and the two halves of the window), the behaviour (frmDetRig.cpp: the checks of the
// boxes, the recomputation, the tools, buttons and keys, the opener) and the business
// module (documents/engine/MdDettaglioRiga.h: the row recomputed, the margin).
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QVector>

#include "documents/windows/FinestreRiga.h"
#include "lookup/windows/Chiamanti.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmDetRig : public QDialog, public SeekXXXCaller, public MovvCaller {
  Q_OBJECT
 public:
  explicit frmDetRig(QWidget* parent = nullptr);

  // ---- Controls, named as the rules name them ------------------------------------------
  morvo::TextBox *vrf, *vrf1;  // the caller's kind; "RITENUTA", "C" or empty
  morvo::ActiveBar* ActiveBarPrc;  // "Stampa", "Accounting", "Uscita"
  morvo::DataControl* datMovv;     // DatMovv, on the caller's rows
  QLabel *Label10, *Label11;       // the article code and the description
  QLabel *Label1, *Label9, *Label18, *Label3, *Label20, *Label21, *Label30, *Label4;
  morvo::MaskEdBox *MaskEdBox41, *MaskEdBox5, *MaskEdBox16, *MaskEdBox8, *MaskEdBox9, *MaskEdBox10;
  morvo::MaskEdBox *MaskEdBox39, *MaskEdBox3, *MaskEdBox42, *MaskEdBox37, *MaskEdBox4, *MaskEdBox38, *MaskEdBox40;
  morvo::MaskEdBox *MaskEdBox11, *MaskEdBox44, *MaskEdBox45, *MaskEdBox43;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox7, *MaskEdBox12, *MaskEdBox2, *MaskEdBox36, *MaskEdBox20, *MaskEdBox21;
  // Bound by the opener, by kind.
  morvo::MaskEdBox *MaskEdBox6, *MaskEdBox18, *MaskEdBox19, *MaskEdBox17, *MaskEdBox114, *MaskEdBox22;
  morvo::MaskEdBox *MaskEdBox13, *MaskEdBox14, *MaskEdBox15;
  morvo::TextBox *Text1, *Text2, *Text3, *Text6;
  morvo::TextBox *Text4, *Text5;  // the margin and its percentage, computed
  QComboBox* Combo3;              // the row's action state
  morvo::CheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6;
  QScrollBar* HScroll1;           // the quantity and price formula
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
  QWidget* Contabile;             // the half shown with "Accounting"

  // ---- What the opener reaches -----------------------------------------------------------
  // The window's width from the "Accounting" tool (force: narrow, the tool unchecked).
  void SettaDim(bool force);
  // The current row shown: the article key in the code's tip, the gross weight, the margin.
  void CalcTot1();
  // The caption's change mark: the row's values were changed here.
  bool Cambiata() const { return windowTitle().endsWith(QLatin1Char('+')); }
  // The kind code the opener set, and its save of a changed row.
  int Codice() const { return vrf->text().toInt(); }
  SalvaRigaDettaglio salva;
  // The caller window, for the article suppliers' list.
  QWidget* chiamante = nullptr;
  morvo::DataControl* testa = nullptr;
  // The boxes the opener binds or leaves unbound.
  QVector<morvo::MaskEdBox*> Caselle() const;

  // Pickers write into the window's rows.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return QStringLiteral("Dettaglio riga"); }
  morvo::DataControl* DatMovv() override { return datMovv; }
  morvo::DataControl* DatMov() override { return testa; }

  // ---- The behaviour (frmDetRig.cpp) --------------------------------------------------------
  void ActiveBarPrc_ToolClick(morvo::Tool* tool);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click(bool seconda);
  // A box left: its check and the recomputation it starts. False keeps the focus there.
  bool Lascia(QWidget* field);
  void Check3_Click();
  void Check4_Click();
  // Saves the pending change of the current row (the caller's save when it has one).
  bool SalvaRiga();
  // The row was changed here: the caption's "+" once.
  void Segna();
  // The confirm ("Uscita", F2, the close box): the focused box checked and the row
  // saved first, then hidden (the opener unloads it). Esc drops what was typed in the
  // current row since its last save and hides.
  void Chiudi();
  void Annulla();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // The form (frmDetRigForm.cpp).
  void costruisci();
  // The handlers connected (frmDetRig.cpp).
  void collega();
  // The behaviour.
  void CalcTot(int mode);
  bool VrfCampo(morvo::MaskEdBox* box, const QVariant& reset);
  void mossa(int reason);
  double quantitaSalvata_ = 0;  // the row's QUANTITA as last saved
  bool chiusa_ = false;
  bool mossaInCorso_ = false;
};
