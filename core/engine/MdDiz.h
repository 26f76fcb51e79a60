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
#include <optional>

#include "core/engine/MdRicerca.h"

namespace morvo {
namespace db {
class Connection;
class Recordset;
}  // namespace db
}  // namespace morvo
struct ContestoDitta;

// The opening of the dictionary, whose boxes are the windows' (DizionAC,
// core/windows/MdDizForm.h): the statement that proves one of its tables is there;
// CaricaDizionario, on the open ConnDiz, proves tbForm, tbMessage and tbMemo (opened
// empty into RsDizForm, RsDizMsg, RsDizMemo), sets DizAperto and reads every message
// in every language, all in one round trip; throws MorvoError.
CondizioneSql ProvaDizionario(const QString& table);
void CaricaDizionario();
// Closes the dictionary's recordsets and connection; DizAperto goes down.
void ChiudiDizionario();
// A language not chosen yet follows the installation's country (IT 1, US 2).
void LinguaDelPaese();

// The text of message n in the user's language; ">Messagge not found - Ref.<n><" when
// the dictionary has none. "&" in a stored text is a line break.
// The dictionary's texts are read once and kept (a lost server leaves the texts the
// program already had); a new seed or a test's own dictionary forgets them.
void DimenticaTestiDizionario();
QString DizionMsg(int n);
// The same in the language of a company context (its IdxLingua): what engines give
// back, so that a run for another user or language gets that user's texts.
QString DizionMsg(int n, const ContestoDitta& ditta);
// What the windows do whenever a message is taken for the user (the mouse pointer
// back to the arrow): registered by them, run by DizionMsg.
void RegistraLetturaMessaggio(std::function<void()> f);

// Called with the number of every message the dictionary lacks (tests fail on it).
inline std::function<void(int)> OnMissingMessage;

// Text number n of a dictionary table ("tbForm", "tbMenu"), in RsDizForm, whether or
// not the dictionary is open (no row when it has none); throws MorvoError. The
// windows' DizionMsgFrm (core/windows/MdDizForm.h) gives the text.
std::shared_ptr<morvo::db::Recordset> TestoDiTabella(int n, const QString& table);

// A coded value of category `category` and its text in the user's language, looked up
// by text, by text code or by numeric code (the later given wins; a numeric code also
// when text and text code are empty). Found: `text` becomes "*", the codes take the
// row's, the result is the row's text. Not found: nothing changes, the result is empty.
// Throws MorvoError; the windows call ElabLingArt (core/windows/MdDizForm.h).
QString TestoCodificato(int category, QString& text, QString& textCode, int& code);
// The same in the language of a company context: what engines write and give back.
QString TestoCodificato(const ContestoDitta& ditta, int category, QString& text, QString& textCode, int& code);

// The label of a print-form layout item (tbModuli of the company's XIMPOSTAZ, through
// the settings of `cn`) in the user's language, found by layout, letter and Italian
// text; the Italian text itself for an Italian user; none when the layout has no
// such item. Throws MorvoError; the windows call ElabLingMod (core/windows/MdDizForm.h).
std::optional<QString> EtichettaModulo(morvo::db::Connection& cn, int modd, const QString& cnt1, const QString& testo);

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
