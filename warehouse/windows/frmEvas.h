#pragma once
// "Evasione Documento", the one dialog every fulfilment asks the user through: the
// target kind (up to eight options the caller captions and enables), the target's
// warehouse cause, the document and registration dates, the party's document number,
// an existing target to add to, and the options (reference rows, note rows, excluded
// rows, the produced quantity, the year list, the process log). It holds no document
// logic: the caller sets it up (caption, `Label1`, the options, `DatCaus`, the date,
// last the caller code in `vrf`), shows it modally and reads it. A confirm hides it
// with `vrf` unchanged; Esc or "Uscita" unloads it, emptying `vrf`.
//
// Every test of a caption inside the dialog uses the `Tag` copies taken at its first
// showing, so a translation of the visible captions never changes its behaviour.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVector>

#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/dialogs/DialogoCondizioni.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "warehouse/engine/MdEvasMov.h"

// The job-order picker (Command20) writes the chosen job order's key and suffix into
// MaskEdBox19 and MaskEdBox18; it finds the dialog in CollForm under "Cento", where
// the warehouse-document fulfilment registers it while it is open.
class frmEvas : public DialogoCondizioni, public ChiamanteFF {
  Q_OBJECT
 public:
  explicit frmEvas(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // "Uscita" 0, "Conferma" 1, "Bollettari" 2, "NoteCampo" 3
  QLabel* Label1;                  // the question; its property "Tag" keeps the caller's text
  QRadioButton *Opt1, *Opt2, *Opt3, *Opt4, *Opt5, *Opt6, *Opt7, *Opt8;
  QVector<QString> OptTag;         // the captions the caller wrote, Opt1 first
  morvo::DataControl* DatCaus;     // the causes the caller opened
  ::DataCombo* DBCombo1;             // the target's cause
  QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label11, *Label14;
  morvo::MaskEdBox* MaskEdBox16;   // the document date
  morvo::MaskEdBox* MaskEdBox2;    // the registration date
  morvo::MaskEdBox* MaskEdBox3;    // the party's document number
  morvo::CheckBox* Check1;         // "Utilizza Documento già esistente ..."
  morvo::MaskEdBox* MaskEdBox19;   // its number
  morvo::MaskEdBox* MaskEdBox18;   // its suffix
  morvo::CheckBox* Check3;         // "Ultimo Documento"
  QPushButton* Command20;          // the job-order picker: the open job orders of the year in Combo1
  morvo::MaskEdBox* MaskEdBox1;    // the quantity produced
  morvo::CheckBox *Check2, *Check5, *Check4, *Check6, *Check8, *Check88, *Check888, *CheckLog, *Check7;
  QVector<morvo::CheckBox*> Chk;   // Chk0 .. Chk8, the caller's extra row notes
  QComboBox* Combo1;               // the year of the target tables; property "Tag" a database name
  ::DataCombo* DBCombo2;             // the work state (caller-managed)

  // The caller code.
  QString& vrf() { return Tag; }
  // The date typed, six digits.
  QString Data() const { return Testo(MaskEdBox16); }
  // The typed text of one of its boxes, trimmed.
  static QString Digitato(const QLineEdit* box) { return Testo(box); }
  // The option chosen, 1 to 8 (0 none).
  int Opzione() const;
  // The delivery-note book: the first two characters of the books tool while it is
  // shown, nothing for the book "1".
  QString Libro() const;
  // The quantity produced the order's header allows (the order window's QTAPROD):
  // set by the caller that enables MaskEdBox1.
  double QtaProd = 0;

  // The journal posting of the invoices the fulfilments make, given at start-up by the
  // accounting (app/main.cpp); empty: such an invoice is refused while the posting is on.
  inline static PostaFatturaEvas PostaFattura;
  // A job order's totals by the job orders' own rule, given at start-up by the job
  // orders (app/main.cpp); empty: no rows go into a job order.
  inline static TotaliCommessaEvas TotaliCommessa;

  // What every document's fulfilment takes from the confirmed dialog into its request:
  // the option, book, dates, the party's reference, the existing target and the cause.
  template <class Richiesta>
  void Risposte(Richiesta& in) const {
    in.opzione = Opzione();
    in.libro = Libro();
    in.data = Data();
    in.dataReg = MaskEdBox2->isEnabled() ? Digitato(MaskEdBox2) : QString();
    in.rifDoc = MaskEdBox3->isEnabled() ? Digitato(MaskEdBox3) : QString();
    in.esistente = Check1->isChecked();
    in.ultimo = Check3->isChecked();
    in.numeroEsistente = Digitato(MaskEdBox19).toLong();
    in.bisEsistente = Digitato(MaskEdBox18);
    if (in.esistente && !in.ultimo && in.numeroEsistente <= 0) in.esistente = false;
    if (DBCombo1->isEnabled() && DBCombo1->Scelto()) in.causa = DBCombo1->Codice(QStringLiteral("CODICE_CAUS"));
  }

  // The procedures the caller and the handlers use.
  void OpzioneEvas(const QString& testo);
  QWidget* FinestraFF() override { return this; }
  void ElabCausEvas(int causa);
  bool ConfermaEvas();

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString&) override {}
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void attiva();
  void opzioneCliccata(int i);
  void check1Cambiato();
  void altezza();
  QString codice() const { return Tag; }
};
