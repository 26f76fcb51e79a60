#pragma once
// Installation state: filled at start-up from the configuration file and the drive probe.
#include <QString>

inline QString UnitPrg;     // 1 character: drive of the program installation
inline QString UnitDati;    // 1 character: drive of the data tree
inline QString PathRoot;
inline QString PathAltro;
inline QString PathDitta;
inline QString PathImmag;
inline QString PathCondiv;
inline QString PathStampe;
inline QString PathDocGen;
inline QString PathDocOrd;
inline QString PathDocPrd;
inline QString NomeUnit;
inline QString ServerSql;
inline QString ProvOleDb;
inline QString TipoAut;     // 1 character: "W" or "S"
inline QString UtSql;
inline QString PswSql;
inline QString PswSqlTr;
inline QString UtRpt;
inline QString PswRpt;
inline int TimeoutConn = 0;
inline int TimeoutCmd = 0;
inline QString CodIso;
inline int StileData = 0;
inline QString NazBase;
inline QString FmtData;
inline QString FmtData2;
inline bool MultiUt = false;
inline bool PrgBase = false;
inline bool GestConai = false;

// The PostgreSQL database that holds the installation's catalogs, and for the
// server "local" the socket folder of the private cluster when it is not the
// installation's own (tests). Settings of this program, not of Morvo.ini.
inline QString NomeDatabase = QStringLiteral("morvo");
inline QString ServerLocaleDir;
