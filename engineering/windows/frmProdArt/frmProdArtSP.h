#pragma once
// "Centri di Lavoro": the values of the two runs of the production-sheet window over
// its list. Mode "WC" (its Tag): a work centre's line, with its unit price, usage,
// set-up and the total they make, whether the line is excluded, and the tool
// "Aggiorna" (also the sheets that hold the centre). Mode "WW": the mark-up by a
// percentage, a value, or the restoring of the previous increment, with a
// labour-to-material ratio threshold. A confirm (F2) hides it with its Tag; Esc
// unloads it. It writes nothing: the caller reads Valori().
#include <QRadioButton>

#include "core/engine/Denaro.h"
#include "lookup/windows/dialogs/DialogoCondizioni.h"

struct ValoriProdArtSP {
  qlonglong centro = 0;
  QString descrizione;
  QVariant costoUnit, quantita, setup;
  Denaro totale;
  int escluso = 0;
  bool aggiorna = false;
  int opzione = 1;  // 1 percentage, 2 value, 3 restore
  double percentuale = 0, valore = 0, limite = 0;
};

class frmProdArtSP : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmProdArtSP(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // "Conferma", "Aggiorna" (tool 2), "Uscita"
  morvo::MaskEdBox* MaskEdBox5;    // centre code (the picker writes it)
  morvo::MaskEdBox* MaskEdBox3;    // centre description
  QPushButton* Command1;           // the centre picker
  morvo::MaskEdBox* MaskEdBox1;    // "Prezzo Unitario"
  morvo::MaskEdBox* MaskEdBox2;    // "Impiego"
  morvo::MaskEdBox* MaskEdBox4;    // "Setup"
  morvo::MaskEdBox* MaskEdBox6;    // "Totale", not editable
  QComboBox* Combo1;               // "Escluso", category 13
  QWidget* Frame1;                 // the three options of mode "WW"
  QRadioButton* Option1;           // "Aggiorna Schede Produzione per Ricarico/Sconto"
  QRadioButton* Option2;           // "Inserisce valore di"
  QRadioButton* Option3;           // "Ripristina valori precedenti"
  morvo::MaskEdBox* MaskEdBox7;    // "Valore % (Ricarico/Sconto)"
  morvo::MaskEdBox* MaskEdBox8;    // the value of the second option
  QLabel* Label9;                  // "Rapporto Lavoro/Materiale"
  morvo::MaskEdBox* MaskEdBox9;    // the ratio threshold

  // Shows the mode's controls: the options frame for "WW", the centre's for "WC".
  void Modo(const QString& tag);
  // The total of the boxes, recomputed and shown.
  Denaro Totale();
  ValoriProdArtSP Valori() const;

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString&) override {}
  void showEvent(QShowEvent* e) override;
  // Entering the percentage, value or ratio box selects its first 11 characters.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* centro_;
};
