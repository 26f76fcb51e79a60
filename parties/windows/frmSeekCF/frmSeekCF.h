#pragma once
// "Ricerca Nominativo": the one window through which every other window chooses a
// customer ("C"), supplier ("F"), sales agent ("A"), carrier ("V") or supplier
// subject to withholding ("R"). Its list is searched by code, name, VAT number,
// fiscal code or plus-code; the confirmation writes the chosen party into the
// window that opened it, found in CollForm by the caller code.
#include <QDialog>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmSeekCF : public QDialog {
  Q_OBJECT
 public:
  explicit frmSeekCF(QWidget* parent = nullptr);

  morvo::DataGrid* GridSeekCF;
  morvo::DataControl* DatSeekCF;  // the list (CLIENTI)
  morvo::DataControl* DatValut;   // currencies (VARIE), for the currency of a document
  morvo::DataControl* DatEmail;   // customers' e-mail addresses, for code 801
  morvo::MaskEdBox* MaskEdBox1;   // code
  morvo::MaskEdBox* MaskEdBox2;   // name
  morvo::MaskEdBox* MaskEdBox3;   // VAT number
  morvo::MaskEdBox* MaskEdBox4;   // fiscal code
  morvo::MaskEdBox* MaskEdBox5;   // plus-code
  morvo::TextBox* vrf;            // caller code
  morvo::TextBox* vrf1;           // party kind
  morvo::ActiveBar* ActiveBar21;
  std::shared_ptr<morvo::db::Connection> CnSeekCF, CnValut, CnEmail;
  QString Tag;

  // How the window stands after the user's last action.
  enum Stato { Aperta, Nascosta, Chiusa };
  Stato stato() const { return stato_; }

  // The search of a box: mode 0 code, 1 name, 2 plus-code.
  void ElabRic125(morvo::MaskEdBox* box, int mode);
  // True (after message 203) when the list's current party is suspended.
  bool VerifSosp();
  // Shows the main or the second address of each party, as the tool "Altra Sede" stands.
  void ElabSede();
  bool AltraSede() const;
  // Double click, F2, "Conferma".
  void Conferma();
  // Esc, "Uscita": nothing is written.
  void Uscita();
  // The command of a tool clicked (a check tool has toggled before).
  void Comando(const QString& tool);

  // The end of a confirmation (used by the write-back).
  void Chiudi();
  void Nascondi();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cerca(morvo::MaskEdBox* box, int mode);
  void cercaLista(morvo::MaskEdBox* box, const QString& prefix);
  Stato stato_ = Aperta;
};

// Prepares the picker for a kind and a caller code: caption, list, currencies,
// e-mail addresses, tools. 0 when ready to be shown; -1 when the list could not be
// opened (the failure has been reported and the window closed). A caller that names
// its own list (`lista`, a statement of its engine) has it opened instead of the
// kind's whole table.
int ApriSeekCF(frmSeekCF* picker, const QString& kind, const QString& code, const CondizioneSql* lista = nullptr);
// Opens the picker for a kind and a caller code, shows it modally and unloads it;
// the picker writes the choice itself.
void SeekCF(const QString& kind, const QString& code, const CondizioneSql* lista = nullptr);
// Lends SeekCF to the windows that cannot link this library (the shared search
// dialogs): called once at start-up.
void RegistraSeekCF();
