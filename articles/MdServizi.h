#pragma once
// What the article window asks of the subsystems below it: the user-right check,
// the translation of a window, the apostrophes and numbers typed in a box, and the
// edit mark of a list-and-record window (not in this build yet: one call here, so
// that the window calls the service itself once it is there).
#include <QString>
#include <QVariant>

class QWidget;
class QTabWidget;

namespace morvo {
class MaskEdBox;
}

// Whether the user holds right C<n>; a refusal has been told to the user.
bool ArtDiritto(int n);
// Translates the window's captions and tool tips into the user's language.
void ArtTraduci(QWidget* window);
// Drops a leading apostrophe and turns the others into the typographic one.
void ArtApici(morvo::MaskEdBox* box);
// Normalises the number typed in a box; a text that is no number gives message
// 223 and the fallback back: true when refused.
bool ArtNumeroRifiutato(morvo::MaskEdBox* box, const QVariant& fallback);
// Clears the window's field-being-edited mark (mode 1), or gives the field its
// focus back and clears the mark unless the field is the one changed (mode 2).
void ArtSegnoModifica(int mode, QTabWidget* tabs, QWidget* field);
