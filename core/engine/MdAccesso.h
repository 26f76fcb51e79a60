#pragma once
// The log-in's reads: the users of the program, the companies and their years, the
// check of a user's password, and the user rights the windows check. The log-in
// window (core/windows/login) opens the lists through ApriDBAdo with the statements
// given here; the checks run here and throw MorvoError.
#include <QString>
#include <QVariant>

#include "core/engine/MdRicerca.h"

// The users of program group `sw` (SW) in their order, every column of tbUtenti but
// the password hash, which only the check itself reads (DITTE).
CondizioneSql UtentiDelProgramma(int sw);
// Every company of the installation by its code (DITTE tbDitte).
CondizioneSql DitteInstallazione();
// The reseller named in the company's production settings (PRODUZ tbConf RIFRIVEND).
CondizioneSql RivenditoreDitta();
// The company's last year (ANNI tbAnni), and the year `anno` when it is one of the
// company's.
CondizioneSql UltimoAnnoDitta();
CondizioneSql AnnoDitta(int anno);
// No row of the company's production settings: it tells whether their table can be read.
CondizioneSql ProvaConfigurazione();

// The password check of the user `nome` of program group `sw`, on a connection of
// its own that goes with the check and carries no user's name: a refused try leaves
// nothing behind on the server. `trovato` whether there is such a user, `numero` its
// NUMERO; `valida` whether `typed` (trimmed) is the user's password: an empty one
// for a user without password, otherwise the stored hash's.
struct EsitoPassword {
  bool trovato = false;
  int numero = 0;
  bool valida = false;
};
EsitoPassword VerificaAccesso(const QString& nome, int sw, const QString& typed);

// The window right `right` (C1..C10) of the user `nome` of this program; `trovato`
// false when there is no such user. Null means granted.
QVariant DirittoFinestra(const QString& nome, int right, bool& trovato);
// The name of the user whose NUMERO is `numero`, as the users' table holds it;
// empty when there is none.
QString NomeUtenteNumero(int numero);
