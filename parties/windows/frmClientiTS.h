#pragma once
// "Tessere Cliente": the customers' loyalty cards. In maintenance the cards are
// listed, searched, made, edited one at a time under the record lock and deleted;
// in selection (Tag "Seleziona Tessera Cliente") a document picks a card valid on
// the working date.
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <functional>

#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"

// The purge of documents by number range (the stock engine's "Scarica"), lent to the
// cards window at start-up: this folder cannot call the engine, which calls it.
inline std::function<void(int code, QString& text, morvo::DataControl* head)> ScaricoTessere;

class frmClientiTS : public ElencoScheda<QDialog> {
  Q_OBJECT
 public:
  explicit frmClientiTS(QWidget* parent = nullptr);

  QString Tag;
  // True: the cards are shown, not changed.
  bool OnOff = false;
  // The columns of the list query.
  QString StrAdo0;

  morvo::ActiveBar* ActiveBar31;
  morvo::DataControl* DatMov;
  morvo::DataControl* DatCF;  // the customer a new card belongs to
  morvo::DataGrid* GridMov;
  morvo::MaskEdBox* MaskEdBox9;   // number search
  morvo::MaskEdBox* MaskEdBox13;  // name search
  morvo::TextBox *Text1, *Text2, *Text3;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox6, *MaskEdBox7, *MaskEdBox8,
      *MaskEdBox10, *MaskEdBox11, *MaskEdBox12, *MaskEdBox14, *MaskEdBox66;
  QRadioButton *Option1, *Option2, *Option3;
  QLabel* Label6;  // "Punti Totali"

  void ToolClick(morvo::Tool* tool) override;
  bool Selezione() const { return Tag == QLatin1String("Seleziona Tessera Cliente"); }
  // The searches of the number box and of the name box.
  void ElabMask913(morvo::MaskEdBox* box);
  int Nuovo();
  int Cancella();
  // The confirmation of a card in selection: valid on the working date.
  void Conferma() override;
  bool LockFlag() const { return scheda_.Bloccata(); }
  // Enables the input controls (the opener's editable flag).
  void Modificabile(bool editable);
  // Picks the customer of a new card when the opener gave none.
  std::function<bool(long& code, QString& name)> ScegliCliente;
  bool Lascia(QWidget* field) override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;
  bool CancellaNuovo() override;
  bool ConfermaConF2() const override { return Selezione(); }

 private:
  // The print choice of the list: the cards as listed, or their point statements.
  void Stampe();
  void disponibili();
  void opzione(int kind);
  SchedaElenco scheda_;
};

// Opens the cards window: mode 0 keeps the cards of `customer` (0: every card,
// with the searches; a new card then asks for its customer), mode 1 picks one
// for `caller` (a document head: its customer's cards when it has one) and writes
// it there: the card's number, and its customer when the head has none.
// `editable` false shows the cards only.
void SeekTessere(frmClientiTS* frm, int mode, long customer, morvo::db::Recordset* caller, bool editable);
