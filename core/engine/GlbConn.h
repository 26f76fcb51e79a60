#pragma once
// Program-wide connections, each owned by the part that opens it.
#include <memory>

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

inline std::shared_ptr<morvo::db::Connection> ConnDiz;
inline std::shared_ptr<morvo::db::Recordset> RsDizForm;
inline std::shared_ptr<morvo::db::Recordset> RsDizMsg;
inline std::shared_ptr<morvo::db::Recordset> RsDizMemo;
inline std::shared_ptr<morvo::db::Connection> ConnDitte;
inline std::shared_ptr<morvo::db::Connection> ConnMagFisc;
inline std::shared_ptr<morvo::db::Recordset> RsMovFisc;
inline std::shared_ptr<morvo::db::Recordset> RsMovvFisc;
