#pragma once
// The guides of the program and the support request. A guide is a PDF of the
// installation's documents folder (its file name a setting) or, when the file is not
// there, the guide's page on the maker's web site (its address a setting): both in
// Morvo-Web.ini of the shared folder, "guida<n>=file.pdf", "guida<n>web=https://..."
// and "guida<n>webus=..." (the English page, for the US). The support mailbox is
// "supporto=address".
#include <QString>

class QWidget;

// Opens guide 1 to 4 (1 business intelligence with the spreadsheet program, 2 project
// planning, 3 route planning, 4 statistics); the button that asked is disabled
// meanwhile. A file name that leaves the documents folder, or an address that is not
// http or https, opens nothing (message 562 with what was asked).
void ElabBIGT(int guida, QWidget* button);
// The local file of a guide under `cartella` (the documents folder, a local path):
// empty when the setting is empty or the name would lead outside the folder.
QString FileGuida(const QString& cartella, const QString& nome);

// Sends the support request to the support mailbox: "Support request", with the
// sender, the program's version and working mode and the place to describe it.
void InvioRichiestaSupporto();
// Its text, line by line.
QString TestoRichiestaSupporto(const QString& mainCaption, bool multiUser);

// Wires the main window's "Richiesta Supporto" (without a support mailbox set, message 226).
void RegistraGuide();
