/*
 * Maps an error number to a fixed English text through one switch, with no state and no lookup
 * outside it. The texts are general: code that knows more, such as the library loader, passes its
 * own message along with the number.
 */
#include "platform/sys/MorvoError.h"

namespace morvo {

QString ErrorText(int32_t number) {
  switch (number) {
    // Zero is the one number that gives an empty string; every other number, known or not, gives
    // some text, so an empty result can be read as "no error".
    case 0: return QString();
    case ERR_INVALID_CALL: return QStringLiteral("Invalid procedure call or argument");
    case ERR_SUBSCRIPT: return QStringLiteral("Subscript out of range");
    case ERR_TYPE_MISMATCH: return QStringLiteral("Type mismatch");
    case ERR_BAD_FILE: return QStringLiteral("Bad file name or number");
    case ERR_FILE_NOT_FOUND: return QStringLiteral("File not found");
    case ERR_PATH_NOT_FOUND: return QStringLiteral("Path not found");
    case ERR_FILE_ALREADY_OPEN: return QStringLiteral("File already open");
    case ERR_FILE_EXISTS: return QStringLiteral("File already exists");
    case ERR_PERMISSION_DENIED: return QStringLiteral("Permission denied");
    case ERR_PATH_FILE_ACCESS: return QStringLiteral("Path/File access error");
    case ERR_KEY_IN_USE: return QStringLiteral("This key is already associated with an element of this collection");
    case ERR_ARGUMENTS: return QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
    case ERR_NO_CURRENT_RECORD: return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
    case ERR_ITEM_NOT_FOUND: return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    case ERR_OBJECT_CLOSED: return QStringLiteral("Operation is not allowed when the object is closed.");
    // Libreria throws this same number with a message naming the library or function, which tells
    // more than this text.
    case E_FAIL: return QStringLiteral("Unspecified error");
    case DB_SEC_E_AUTH_FAILED: return QStringLiteral("Authentication failed");
    case DB_E_ABORTLIMITREACHED: return QStringLiteral("Execution stopped because a resource limit was reached");
    case DB_E_ERRORSINCOMMAND: return QStringLiteral("Errors occurred in the command");
    case DB_E_BADBOOKMARK: return QStringLiteral("Bookmark is not valid");
    case DB_E_INTEGRITYVIOLATION: return QStringLiteral("A value violates the integrity constraints of a column or table");
    case DB_E_CANTCONVERTVALUE: return QStringLiteral("A value could not be converted for the column");
    // A number without a case ends here, so a new constant compiles without an entry but shows
    // only this general text.
    default: return QStringLiteral("Application-defined or object-defined error");
  }
}

}  // namespace morvo
