#pragma once
// What the article window asks of the subsystems below it: the user-right check,
// the translation of a window and the apostrophes and numbers typed in a box.
#include <QString>
#include <QVariant>

class QWidget;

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
