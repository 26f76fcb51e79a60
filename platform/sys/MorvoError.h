#pragma once
// The one error the platform layer throws: a number the callers test, the source
// that raised it, a description for the user and the server's own error number.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <exception>

namespace morvo {

// Error numbers the procedures test, as signed 32-bit values.
constexpr int32_t E_FAIL = int32_t(0x80004005u);                   // network failure
constexpr int32_t DB_SEC_E_AUTH_FAILED = int32_t(0x80040E4Du);     // log-in refused
constexpr int32_t DB_E_ABORTLIMITREACHED = int32_t(0x80040E31u);   // time-out, lock refused
constexpr int32_t DB_E_ERRORSINCOMMAND = int32_t(0x80040E14u);     // bad statement, missing object
constexpr int32_t DB_E_BADBOOKMARK = int32_t(0x80040E0Eu);
constexpr int32_t DB_E_INTEGRITYVIOLATION = int32_t(0x80040E2Fu);  // key or constraint
constexpr int32_t DB_E_CANTCONVERTVALUE = int32_t(0x80040E07u);    // bad value for the column
constexpr int32_t DB_E_ROWCHANGED = int32_t(0x80040E38u);          // the row is gone or changed on the server
constexpr int32_t ERR_NO_CURRENT_RECORD = 3021;
constexpr int32_t ERR_ARGUMENTS = 3001;
constexpr int32_t ERR_ITEM_NOT_FOUND = 3265;
constexpr int32_t ERR_OBJECT_CLOSED = 3704;
constexpr int32_t ERR_BAD_FILE = 52;
constexpr int32_t ERR_FILE_NOT_FOUND = 53;
constexpr int32_t ERR_PATH_NOT_FOUND = 76;
constexpr int32_t ERR_FILE_ALREADY_OPEN = 55;
constexpr int32_t ERR_FILE_EXISTS = 58;
constexpr int32_t ERR_PERMISSION_DENIED = 70;
constexpr int32_t ERR_PATH_FILE_ACCESS = 75;
constexpr int32_t ERR_INVALID_CALL = 5;
constexpr int32_t ERR_TYPE_MISMATCH = 13;
constexpr int32_t ERR_KEY_IN_USE = 457;   // a collection key that is already present
constexpr int32_t ERR_SUBSCRIPT = 9;      // a collection key or position that is absent
constexpr int32_t NATIVE_LOCK_TIMEOUT = 1222;

// One error as the database server reported it.
struct ProviderError {
  int32_t number = 0;
  QString description;
  QString source;
  QString sqlState;
  int32_t nativeError = 0;
  QString helpFile;
  int32_t helpContext = 0;
};

class MorvoError : public std::exception {
 public:
  MorvoError() = default;
  MorvoError(int32_t number, QString source, QString description, int32_t nativeError = 0)
      : number_(number), source_(std::move(source)), description_(std::move(description)),
        native_(nativeError), what_(description_.toUtf8()) {}

  int32_t number() const { return number_; }
  const QString& source() const { return source_; }
  const QString& description() const { return description_; }
  int32_t nativeError() const { return native_; }
  // The errors the server reported, when the error came from it.
  const QVector<ProviderError>& providerErrors() const { return provider_; }
  MorvoError& withProviderErrors(QVector<ProviderError> e) {
    provider_ = std::move(e);
    return *this;
  }
  // Who held the lock that stopped the statement, when it is known: database,
  // user and workstation.
  const QStringList& lockHolder() const { return holder_; }
  MorvoError& withLockHolder(QStringList h) {
    holder_ = std::move(h);
    return *this;
  }
  const char* what() const noexcept override { return what_.constData(); }

  // "No error pending": number 0.
  static const MorvoError& none() {
    static const MorvoError n;
    return n;
  }

 private:
  int32_t number_ = 0;
  QString source_;
  QString description_;
  int32_t native_ = 0;
  QByteArray what_;
  QVector<ProviderError> provider_;
  QStringList holder_;
};

// The standard description of a run-time error number, as the system gives it.
QString ErrorText(int32_t number);

}  // namespace morvo
