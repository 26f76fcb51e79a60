/*
 * Stands in for the PostgreSQL client library at link time, so that the program has no load-time
 * dependency on it. The first call to any forwarding function below builds one table of function
 * pointers, and that call and later ones jump through it with their arguments and results
 * untouched. The table is the only state here, shared by all threads and read-only once built.
 * Ownership, threading and call-order rules are therefore those of libpq itself. The one added
 * behaviour is that a first use may have to open the library, and can throw if that does not
 * succeed.
 */
#include "platform/db/Libpq.h"

// The client library of the server is opened on first use instead of at the
// program's start: with the libraries it pulls in (directory, Kerberos and TLS ones)
// it cost the start a third of its time before the program's first line, and the
// program's first use is on the threads that open the first connections while the
// window system starts. Every function of the library the program calls is defined
// here with the library's own declaration and forwards to the library's function.
#include <libpq-fe.h>

#include "platform/sys/Libreria.h"
#include "platform/sys/MorvoError.h"

namespace morvo::db {
namespace {

// One pointer per library function, all looked up together when the object is made, whichever
// function was asked for first. A further libpq function needs two additions: an entry here and a
// forwarding definition below.
struct Libpq {
  // Must stay the first member: members are initialised in the order they are declared, and every
  // pointer below is looked up through this one. The versioned name is the one a runtime
  // installation normally carries; the bare name usually comes with the development files.
  sys::Libreria lib{{"libpq.so.5", "libpq.so"}, sys::Libreria::Legame::Proprio};
// Takes both the pointer's type and the symbol's text from one name, so the two cannot drift
// apart: MORVO_PQ(PQclear) declares a member of type void (*)(PGresult *) and looks up "PQclear".
// The leading :: is needed because the member has the same name as the global function and would
// hide it.
#define MORVO_PQ(f) decltype(&::f) f = lib.funzione<decltype(::f)>(#f)
  MORVO_PQ(PQbackendPID);
  MORVO_PQ(PQcancel);
  MORVO_PQ(PQclear);
  MORVO_PQ(PQcmdStatus);
  MORVO_PQ(PQcmdTuples);
  MORVO_PQ(PQconnectdbParams);
  MORVO_PQ(PQconsumeInput);
  MORVO_PQ(PQenterPipelineMode);
  MORVO_PQ(PQerrorMessage);
  MORVO_PQ(PQescapeLiteral);
  MORVO_PQ(PQexec);
  MORVO_PQ(PQexecParams);
  MORVO_PQ(PQexecPrepared);
  MORVO_PQ(PQexitPipelineMode);
  MORVO_PQ(PQfinish);
  MORVO_PQ(PQfmod);
  MORVO_PQ(PQfname);
  MORVO_PQ(PQfreeCancel);
  MORVO_PQ(PQfreemem);
  MORVO_PQ(PQftable);
  MORVO_PQ(PQftablecol);
  MORVO_PQ(PQftype);
  MORVO_PQ(PQgetCancel);
  MORVO_PQ(PQgetResult);
  MORVO_PQ(PQgetisnull);
  MORVO_PQ(PQgetlength);
  MORVO_PQ(PQgetvalue);
  MORVO_PQ(PQisBusy);
  MORVO_PQ(PQmakeEmptyPGresult);
  MORVO_PQ(PQnfields);
  MORVO_PQ(PQntuples);
  MORVO_PQ(PQpipelineSync);
  MORVO_PQ(PQprepare);
  MORVO_PQ(PQputCopyData);
  MORVO_PQ(PQputCopyEnd);
  MORVO_PQ(PQresultErrorField);
  MORVO_PQ(PQresultErrorMessage);
  MORVO_PQ(PQresultStatus);
  MORVO_PQ(PQsendPrepare);
  MORVO_PQ(PQsendQuery);
  MORVO_PQ(PQsendQueryParams);
  MORVO_PQ(PQsendQueryPrepared);
  MORVO_PQ(PQsetSingleRowMode);
  MORVO_PQ(PQsetvalue);
  MORVO_PQ(PQsocket);
  MORVO_PQ(PQstatus);
  MORVO_PQ(PQtransactionStatus);
  MORVO_PQ(PQunescapeBytea);
#undef MORVO_PQ
};

// Thrown from its making (the library is missing), the next call tries again.
const Libpq& libpq() {
  // A function-local static is initialised once even when several threads arrive together: the
  // others wait until the table is complete, so none sees a half-filled one.
  static const Libpq l;
  return l;
}

}  // namespace

// Builds the table without calling any libpq function, so a caller can choose the moment and
// thread that pay for the loading. Once the table exists, this does nothing more.
void CaricaLibpq() { (void)libpq(); }

}  // namespace morvo::db

using morvo::db::libpq;

// The definitions from here on must repeat the header's parameter lists exactly. They then take
// the C linkage of the header's declarations; with a differing parameter type the definition would
// be a separate C++ overload, and the library's name would stay undefined for the linker. Each
// must also call through libpq(): the bare name would call the function itself without end.
int PQbackendPID(const PGconn *conn) {
  return libpq().PQbackendPID(conn);
}
int PQcancel(PGcancel *cancel, char *errbuf, int errbufsize) {
  return libpq().PQcancel(cancel, errbuf, errbufsize);
}
// The table is fetched before the argument is looked at, so even a null result opens the library
// if this is the first call.
void PQclear(PGresult *res) {
  libpq().PQclear(res);
}
char *PQcmdStatus(PGresult *res) {
  return libpq().PQcmdStatus(res);
}
char *PQcmdTuples(PGresult *res) {
  return libpq().PQcmdTuples(res);
}
PGconn *PQconnectdbParams(const char *const *keywords, const char *const *values, int expand_dbname) {
  return libpq().PQconnectdbParams(keywords, values, expand_dbname);
}
int PQconsumeInput(PGconn *conn) {
  return libpq().PQconsumeInput(conn);
}
int PQenterPipelineMode(PGconn *conn) {
  return libpq().PQenterPipelineMode(conn);
}
char *PQerrorMessage(const PGconn *conn) {
  return libpq().PQerrorMessage(conn);
}
char *PQescapeLiteral(PGconn *conn, const char *str, size_t len) {
  return libpq().PQescapeLiteral(conn, str, len);
}
PGresult *PQexec(PGconn *conn, const char *query) {
  return libpq().PQexec(conn, query);
}
PGresult *PQexecParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes, const char *const *paramValues, const int *paramLengths, const int *paramFormats, int resultFormat) {
  return libpq().PQexecParams(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}
PGresult *PQexecPrepared(PGconn *conn, const char *stmtName, int nParams, const char *const *paramValues, const int *paramLengths, const int *paramFormats, int resultFormat) {
  return libpq().PQexecPrepared(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}
int PQexitPipelineMode(PGconn *conn) {
  return libpq().PQexitPipelineMode(conn);
}
void PQfinish(PGconn *conn) {
  libpq().PQfinish(conn);
}
int PQfmod(const PGresult *res, int field_num) {
  return libpq().PQfmod(res, field_num);
}
char *PQfname(const PGresult *res, int field_num) {
  return libpq().PQfname(res, field_num);
}
void PQfreeCancel(PGcancel *cancel) {
  libpq().PQfreeCancel(cancel);
}
// Memory the library allocated, such as the text from PQescapeLiteral, goes back through the
// library's own release function, not through the program's free or delete.
void PQfreemem(void *ptr) {
  libpq().PQfreemem(ptr);
}
Oid PQftable(const PGresult *res, int field_num) {
  return libpq().PQftable(res, field_num);
}
int PQftablecol(const PGresult *res, int field_num) {
  return libpq().PQftablecol(res, field_num);
}
Oid PQftype(const PGresult *res, int field_num) {
  return libpq().PQftype(res, field_num);
}
PGcancel *PQgetCancel(PGconn *conn) {
  return libpq().PQgetCancel(conn);
}
PGresult *PQgetResult(PGconn *conn) {
  return libpq().PQgetResult(conn);
}
int PQputCopyData(PGconn *conn, const char *buffer, int nbytes) {
  return libpq().PQputCopyData(conn, buffer, nbytes);
}
int PQputCopyEnd(PGconn *conn, const char *errormsg) {
  return libpq().PQputCopyEnd(conn, errormsg);
}
int PQgetisnull(const PGresult *res, int tup_num, int field_num) {
  return libpq().PQgetisnull(res, tup_num, field_num);
}
int PQgetlength(const PGresult *res, int tup_num, int field_num) {
  return libpq().PQgetlength(res, tup_num, field_num);
}
// The pointer leads into the result's own storage and nothing is copied here, so it is valid only
// until that result is cleared. A NULL field reads as an empty string, which only PQgetisnull
// tells apart from a real empty text.
char *PQgetvalue(const PGresult *res, int tup_num, int field_num) {
  return libpq().PQgetvalue(res, tup_num, field_num);
}
int PQisBusy(PGconn *conn) {
  return libpq().PQisBusy(conn);
}
PGresult *PQmakeEmptyPGresult(PGconn *conn, ExecStatusType status) {
  return libpq().PQmakeEmptyPGresult(conn, status);
}
int PQnfields(const PGresult *res) {
  return libpq().PQnfields(res);
}
int PQntuples(const PGresult *res) {
  return libpq().PQntuples(res);
}
int PQpipelineSync(PGconn *conn) {
  return libpq().PQpipelineSync(conn);
}
PGresult *PQprepare(PGconn *conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes) {
  return libpq().PQprepare(conn, stmtName, query, nParams, paramTypes);
}
char *PQresultErrorField(const PGresult *res, int fieldcode) {
  return libpq().PQresultErrorField(res, fieldcode);
}
char *PQresultErrorMessage(const PGresult *res) {
  return libpq().PQresultErrorMessage(res);
}
ExecStatusType PQresultStatus(const PGresult *res) {
  return libpq().PQresultStatus(res);
}
int PQsendPrepare(PGconn *conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes) {
  return libpq().PQsendPrepare(conn, stmtName, query, nParams, paramTypes);
}
int PQsendQuery(PGconn *conn, const char *query) {
  return libpq().PQsendQuery(conn, query);
}
int PQsendQueryParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes, const char *const *paramValues, const int *paramLengths, const int *paramFormats, int resultFormat) {
  return libpq().PQsendQueryParams(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}
int PQsendQueryPrepared(PGconn *conn, const char *stmtName, int nParams, const char *const *paramValues, const int *paramLengths, const int *paramFormats, int resultFormat) {
  return libpq().PQsendQueryPrepared(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}
int PQsetSingleRowMode(PGconn *conn) {
  return libpq().PQsetSingleRowMode(conn);
}
int PQsetvalue(PGresult *res, int tup_num, int field_num, char *value, int len) {
  return libpq().PQsetvalue(res, tup_num, field_num, value, len);
}
int PQsocket(const PGconn *conn) {
  return libpq().PQsocket(conn);
}
ConnStatusType PQstatus(const PGconn *conn) {
  return libpq().PQstatus(conn);
}
PGTransactionStatusType PQtransactionStatus(const PGconn *conn) {
  return libpq().PQtransactionStatus(conn);
}
// The returned buffer is a new allocation, released with PQfreemem; its size comes back through
// retbuflen, since the bytes may contain zeros.
unsigned char *PQunescapeBytea(const unsigned char *strtext, size_t *retbuflen) {
  return libpq().PQunescapeBytea(strtext, retbuflen);
}
