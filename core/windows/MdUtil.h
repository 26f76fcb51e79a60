#pragma once
// Small services for files, other programs, open windows and the workstation
// check: does a file exist, which version a program file carries, a picture into a
// control, run a program and wait for it, start a companion program, point the
// planning window at an order, may this user and workstation administer.
#include "core/windows/Esito.h"
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class QComboBox;
class QTabWidget;

namespace morvo {
class CheckBox;
class MaskEdBox;
}  // namespace morvo

// What the production-planning window lends to the order window that plans
// production for one order. The window registers under its object name "frmInpP".
class frmInpPMembri {
 public:
  virtual ~frmInpPMembri() = default;
  virtual QTabWidget* SSTab1() = 0;
  virtual QTabWidget* SSTab2() = 0;
  virtual QComboBox* Combo1() = 0;
  // True leaves the edit state and releases the plan's lock; False locks the
  // current plan and enters the edit state.
  virtual void Modd(bool& rilascia) = 0;
  virtual morvo::CheckBox* Check13() = 0;
  virtual morvo::MaskEdBox* MaskEdBoxOC1() = 0;
  virtual morvo::MaskEdBox* MaskEdBoxOC2() = 0;
  virtual morvo::CheckBox* Check17() = 0;
  virtual morvo::MaskEdBox* MaskEdBox1() = 0;
};

// Code 2000: the open planning window is set on the current order of `orders`
// (refresh: it was open already and leaves its edit state first). 0, or -1 after a
// reported error.
int VrfFormDoc(int& code, bool& refresh, morvo::db::Recordset& orders);

// Loads a picture file into a label (or a button's icon). A folder beginning with
// "*" loads even over a picture the control shows; leading "#" make a missing file
// silent; an empty folder is the pictures folder. `file` becomes the full path.
// -1 when the file exists, else 0.
int VerifUDF(QWidget* control, QString& folder, QString& file);
// VerifUDF's core: Si the file exists (and is shown), No it is missing (told unless
// silent), Guasto a failure (a file that is no picture), reported.
Esito CaricaImmagine(QWidget* control, QString& folder, QString& file);
// -1 when the file exists; otherwise 0, telling the user in mode 1.
int VerifUnitDir(int& mode, QString& path);
// -1 when the path is a folder, else 0.
int VerifDiRR(const QString& path);
// The version a program file of this system carries ("0.0" when it has none);
// unless full is -1 only its first three characters.
QString VerifVersFile(QString& path, int& full);
// The program file carries its version as "MORVO-VERSION:" and the version text
// (app/main.cpp).

// Starts a program (the command's first word; the rest are its arguments, never a
// shell line) and waits for it up to `timeoutMs` milliseconds. -1 when it ended in
// time or had ended already, 0 when it is still running or did not start.
int EsegShellWait0(QString& command, long& timeoutMs, long& style);
// EsegShellWait0's core: Si the program ended in time (or had ended already), No it
// still runs at the time-out, Guasto it could not be started.
Esito AttendiProgramma(const QString& command, long timeoutMs);
// Starts a program and waits for its end while the windows keep working; after
// 6000 passes the user is asked at every further pass whether to wait on.
void EsegShellWait(QString& command, QString& folder, long& style);
// The length of one pass of EsegShellWait, in milliseconds (tests shorten it).
inline int PassoAttesaMs = 50;

// Starts the companion program PathRoot + name + ".EXE" unless this program has
// started it already and it still runs.
void ElabMorvoProd(QString& title, QString& name);

// Mode 1: only ADMIN and SERVICE. Modes 0 and 2 (3 without a box): SERVICE, or a
// connection that runs on the installation's server machine. 0 allowed, -1 refused.
int VerifPcUt(int& mode, std::shared_ptr<morvo::db::Connection>& cn);
// Whether a connection runs on the server's own machine, by the addresses the
// server sees: the client's (empty for a local socket) and its own.
bool StessaMacchina(const QString& client, const QString& server);
// Test hook: may change the addresses the server reported before they are judged.
inline std::function<void(QString& client, QString& server)> IndirizziPcUtHook;
