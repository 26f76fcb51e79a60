/*
 * Selects the notes row with the lowest SQZ, without parameters.
 */
#include "parties/engine/MdNote.h"

CondizioneSql SqlNoteDitta() { return {QStringLiteral("SELECT SQZ, NOTE_VARIE FROM tbNote ORDER BY SQZ LIMIT 1"), {}}; }
