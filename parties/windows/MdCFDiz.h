#pragma once
// The dictionary and value services the party windows take from the start-up and
// the shared helpers, in the words of the party windows, and the question of the
// credit check.
#include <QString>
#include <QVariant>

class QWidget;
namespace morvo {
class MaskEdBox;
namespace db {
class Recordset;
}
}  // namespace morvo

// The text that makes a second address the administrative office: entry 1 of the
// dictionary's category 100, in the user's language.
QString TestoSedeAmministrativa();
// The code of an article-description language (dictionary category 91) named by
// its text; 0 for a blank or unknown text.
int CodiceLinguaArt(const QString& language);
// Translates a window into the user's language.
void TraduciFinestra(QWidget* window, const QString& name);
// Checks the number typed in a box; true when it was refused (the box then holds
// the fallback again and the caller keeps the focus in it).
bool VerificaNumero(morvo::MaskEdBox* box, const QVariant& fallback);

// The credit check of a customer chosen for a document (the picker's confirmation):
// an exposure above the credit limit (FidoSuperato) asks message 996 and message 3.
// True when the choice may go on.
bool VerificaFido(const morvo::db::Recordset& party);
