#pragma once
// Gives the attachments window to the windows of the folders before this one that
// open it (the article window's "Allegati"): called once at start-up.
void RegistraAllegati();
