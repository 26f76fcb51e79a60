#pragma once
// The message dictionary: every text the program shows, by number, in the user's
// language, and the coded values. The dictionary
// (the DIZIONARI catalog) holds each text in four columns, STRINGA1 Italian,
// STRINGA2 English, STRINGA3 Spanish, STRINGA4 Arabic; IdxLingua picks the column.
// A "Default" (Italian) user sees the windows and menus as they were designed.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace morvo {
namespace db {
class Connection;
class Recordset;
}  // namespace db
}  // namespace morvo

// Mode 1 opens the dictionary (ConnDiz, RsDizForm, RsDizMsg, RsDizMemo) and sets
// DizAperto; any other mode closes it. 0 done, -1 failed (already reported).
int DizionAC(int mode);

// The text of message n in the user's language; ">Messagge not found - Ref.<n><" when
// the dictionary has none. "&" in a stored text is a line break.
// The dictionary's texts are read once and kept (a lost server leaves the texts the
// program already had); a new seed or a test's own dictionary forgets them.
void DimenticaTestiDizionario();
QString DizionMsg(int n);

// Called with the number of every message the dictionary lacks (tests fail on it).
inline std::function<void(int)> OnMissingMessage;

// Text number n of a dictionary table ("tbForm", "tbMenu") as stored, whether or not
// the dictionary is open; the not-found text when it has none.
QString DizionMsgFrm(int n, const QString& table);

// A coded value of category `category` and its text in the user's language, looked up
// by text, by text code or by numeric code (the later given wins; a numeric code also
// when text and text code are empty). Found: `text` becomes "*", the codes take the
// row's, the result is the row's text. Not found: nothing changes, the result is empty.
QString ElabLingArt(int category, QString& text, QString& textCode, int& code);

// The label of a print-form layout item (tbModuli of the company's XIMPOSTAZ, through
// the settings of `cn`) in the user's language, found by layout, letter and Italian
// text; the Italian text itself for an Italian user.
QString ElabLingMod(morvo::db::Connection& cn, int modd, const QString& cnt1, const QString& testo);

// The parts of the dictionary the window translation shares.
namespace dizionario {
// Whether the user sees the windows as designed (the Italian "Default").
bool Italiano();
// The text column of the user's language ("STRINGA1" to "STRINGA4").
QString Colonna();
// A dictionary statement opened through the program's dictionary connection.
std::shared_ptr<morvo::db::Recordset> Apri(std::shared_ptr<morvo::db::Recordset>& rs, const QString& sql,
                                           const QVariantList& params);
bool Vuoto(const QVariant& v);
}  // namespace dizionario
