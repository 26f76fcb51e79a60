#pragma once
// "Condizioni Commerciali": the commercial conditions of one document header (or of
// a party master): the payment with, for the invoices, the five instalments of its
// schedule and their blocked flag; the excluded months and due days of a party; the
// price list, discounts, surcharge, multiplier and the mark-up or discount mode; the
// last-sale-price flag; two agents; the goods group; the conformity state;
// references, annotations and notes. Set up by VisPrdPODP (SatellitiDocumento.h).
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "documents/engine/MdPartite.h"
#include "documents/windows/SatelliteDocumento.h"
#include "platform/forms/DataCombo.h"

class frmPrdPODP : public SatelliteDocumento {
  Q_OBJECT
 public:
  explicit frmPrdPODP(QWidget* parent = nullptr);

  morvo::DataControl* DatMovv;
  morvo::DataControl* DatPagam;
  morvo::DataControl* DatAgenti;
  // Payment.
  morvo::DataCombo* DBCombo2;
  morvo::TextBox* Text7;
  // Instalments: amounts 1..5, due dates 1..5 (each box's Tag its number).
  QGroupBox* Frame2;
  QString Frame2Tag;  // "*" once an instalment was edited
  morvo::MaskEdBox *MaskEdBox19, *MaskEdBox21, *MaskEdBox22, *MaskEdBox27, *MaskEdBox29;
  morvo::MaskEdBox *MaskEdBox20, *MaskEdBox23, *MaskEdBox24, *MaskEdBox28, *MaskEdBox30;
  morvo::CheckBox* Check2;  // "BLOCCATO"
  morvo::CheckBox* Check1;  // "No scadenze in stampa documento"
  QLabel* Label8;
  morvo::MaskEdBox* MaskEdBox35;  // "Superbonus"
  // Excluded months, their due days and the extra days of a party.
  QComboBox *Combo8, *Combo9;
  morvo::MaskEdBox *MaskEdBox3, *MaskEdBox44, *MaskEdBox45;
  QGroupBox* Frame3;  // " Documenti Esclusi (Pilota) "
  morvo::CheckBox *Check7, *Check10, *Check8, *Check11, *Check9;
  // Prices.
  ComboVoci* Combo2;  // "Listino Prezzi"
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox33, *MaskEdBox1, *MaskEdBox17;
  QRadioButton *Option1, *Option2;
  morvo::CheckBox* Check12;  // "Ultimo Prezzo Vendita"
  // Agents and goods group.
  QLabel* Label27;
  morvo::DataCombo *DBComboAg1, *DBComboAg2;
  morvo::TextBox* Text3;
  QPushButton* Command13;
  // The right-hand area: conformity, references, annotations, notes.
  QWidget* Area;
  QLabel *Label12, *Label6, *Label4, *Label7, *Label3;
  ComboVoci* Combo5;
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox6, *MaskEdBox7, *MaskEdBox4, *MaskEdBox40, *MaskEdBox41, *MaskEdBox42;
  QLabel* Image1;

  // The instalment boxes in their order.
  QList<morvo::MaskEdBox*> Importi() const;
  QList<morvo::MaskEdBox*> Scadenze() const;

  // The window's width in twips: 10260, or 15000 with the right-hand area ("Annotaz").
  void SettaDim(bool iniziale);
  int Larghezza() const { return larghezza_; }
  // The header's due dates in the five date boxes.
  void MostraScadenze();
  // The two excluded-month lists from the header.
  void ElabCombo89x();
  // The payment list (every payment) standing on the header's payment, walked to it:
  // a later change divides the collection charge by that payment's instalments.
  void AllineaPagamento();

  // The handlers, as the user's actions run them.
  void DBCombo2_Click(int index);
  void ElabCombo89(const QString& suffisso, QComboBox* mesi, morvo::MaskEdBox* giorno);
  // Mode 1 an amount box checked, mode 2 a date box left; 0 accepted, -1 refused.
  int VerifTTSC(int modo, morvo::MaskEdBox* box);
  void Check2_Click();
  void Check12_Click();
  void Agente(morvo::DataCombo* lista, const char* campo, int index);

  // What the window leaves to the header's save: the schedules rebuilt and, once the
  // window goes (Scarica), the instalments edited by hand.
  ScadenzeInSospeso Lavori;
  // The window goes: the edited instalments join Lavori.
  void Scarica();

  bool Lascia(QWidget* field) override;

 protected:
  void ToolClick(morvo::Tool* tool) override;
  void PrimaAttivazione() override;

  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The events of the controls to their handlers.
  void collega();
  void gruppo();
  void azzera(const QString& field);
  int verifNumMod(morvo::MaskEdBox* box);
  int larghezza_ = 10260;
};
