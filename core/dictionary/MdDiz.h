#pragma once
// The message dictionary: every text the program shows, by number, in the user's language.
#include <QString>
#include <functional>

// The text of message n in the user's language; ">Messagge not found - Ref.<n><" when
// the dictionary has none. "&" in a stored text is a line break.
QString DizionMsg(int n);

// Called with the number of every message the dictionary lacks (tests fail on it).
inline std::function<void(int)> OnMissingMessage;
