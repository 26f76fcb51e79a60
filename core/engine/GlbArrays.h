#pragma once
// Request arrays, cached lists and the settings read from Morvo-CRM.ini.
#include <QString>
#include <QStringList>
#include <QVariantList>

inline QStringList StmpTab;      // 0..29
inline QStringList StmpFrm;      // 0..29
inline QStringList StmpOrd;      // 0..29
inline QStringList StmpPar;      // 0..9
inline QStringList TlbCapt;      // 0..9
inline QStringList IntestSedi;   // 0..19, never filled
inline QStringList ListAnni;     // 0..9
inline QStringList ListAnniTb;   // 0..9

// Stored grid layouts of job orders (GrCom...) and production quotes (GrPrv...), 0..19 each.
inline QVariantList GrComGriglia, GrComIntest, GrComCampo, GrComBlocc, GrComLargh, GrComFormato, GrComAllin;
inline QVariantList GrPrvGriglia, GrPrvIntest, GrPrvCampo, GrPrvBlocc, GrPrvLargh, GrPrvFormato, GrPrvAllin;
inline bool GrComPers = false;

inline QStringList CommConfig;   // 0..24, empty until the job-order window first opens
inline QStringList AppFileTipo;  // 0..14, created only when Morvo-CRM.ini exists
inline QStringList AppFileCmd;
inline QStringList AppFileDde;
inline int OrdComm = 0;
inline int TipoCostoComm = 0;

// A text array of n elements, all empty.
inline QStringList EmptyTexts(int n) {
  QStringList l;
  l.reserve(n);
  for (int i = 0; i < n; ++i) l.append(QString());
  return l;
}
