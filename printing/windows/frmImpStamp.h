#pragma once
// "Imposta Stampante": the printer the prints go to, chosen among the installed ones,
// the program's own PDF printer first (under its name in the user's language), then
// the system's.
class QWidget;

// Shows the chooser; a confirmed choice becomes the current printer.
void ImpostaStampante(QWidget* parent);
// Lends the chooser to the main window's command (called once at start-up).
void RegistraImpostaStampante();
