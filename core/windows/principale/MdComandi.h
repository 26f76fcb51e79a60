#pragma once
// The commands of the main window that are its own: the tool bars, the exit, the
// printer set-up, the external programs of the company's configuration, the web pages.
#include <QString>
#include <functional>

class Principale;

// Wires them into the dispatcher.
void RegistraComandiPrincipale();

// The external program n (1 to 3) of PRODUZ tbConf (PRODUZ1..3); message 130 when
// none starts.
void ElabPrgEsterno(int n);
// Opens a web address (mode above 0) or a file of the program drive (mode 0 or less,
// message 137 when missing).
void ElabManuali(const QString& target, int mode, const QString& marker);
// The printer set-up: the chooser the printing folder lends (ImpostaStampanteHook),
// or the system's print dialog while none is lent.
void ElabImpStamp();
inline std::function<void()> ImpostaStampanteHook;

// The addresses of the maker's pages, from the installation's Morvo-Web.ini
// (lines "manuale=...", "manualecommesse=...", "sito=...", "aggiornamenti=...").
QString IndirizzoWeb(const QString& key);
