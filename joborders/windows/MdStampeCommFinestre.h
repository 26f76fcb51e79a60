#pragma once
// What the job orders' print commands share on the windows' side: the request handed
// to the report runner, the dialog's dates and codes read back, the main window's
// "Analisi Commesse" and the picking-list window's print.
#include <QDate>
#include <QString>

#include "joborders/engine/MdStampeComm.h"

class frmSqlXX;
namespace morvo {
class MainFrame;
class MaskEdBox;
class DataControl;
}  // namespace morvo

// The program-wide request arrays filled with the request's entries, in order.
void CaricaRichiesta(const commesse::RichiestaStampa& r);
// A date box of the dialog ("##-##-##"); invalid when empty or no date.
QDate DataDialogo(const morvo::MaskEdBox* box);
// A code of the dialog: 0 when empty; false (message 223 shown) when it is no
// whole number.
bool CodiceDialogo(const QString& testo, qlonglong& codice);

// "Analisi Commesse" (right 7): the seven analyses of one year's job orders.
int ElabAnalComm(morvo::MainFrame* main, const QString& caption);

// What the picking-list window lends its print: itself, its list (the job orders) and
// the current job order of its record tab, its year digits, the current list type and
// the chosen sort.
struct FinestraStampaLista {
  QWidget* finestra = nullptr;
  morvo::DataControl* elenco = nullptr;  // the list's data control
  bool scheda = false;
  QString annoSfx;
  qlonglong numeroDoc = 0;
  qlonglong tipoLista = 0;
  bool ordine2 = false;
};
// "Stampa" of the picking-list window: the print-type dialog, then the print.
void ElabStmp(const FinestraStampaLista& f);

void RegistraStampeComm();
// The monitor, the code list and serial numbers, the analyses and the prints' pickers:
// the menu entries wired, once at start-up.
void RegistraMonitorElenchiComm();
