#include "articles/engine/MdNewArt.h"

#include "articles/engine/MdArticoli.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

QString CampiNewArt() {
  return QStringLiteral(
      "NUMERO, CODICE, DESCRIZION, DATA_ACQUI, QUANT_RIOR, DIST, REVV, VALUTA_TIP, INVENTARIO, UNITA_MIS0, UNITA_MIS1, "
      "FATTMOLTP, UNITA_MIS2, CODICE_IVA, PERC_IVA, CODICE_IV1, PERC_IV1, VALUTA, CODDS, CODDSSP, CODDSVR, LARGHEZZA, "
      "PROFONDITA, ALTEZZA, PESOLORDO");
}

namespace {

// CnfAutoCdA followed by a number, as the service generates codes.
QString generato(long n) { return CnfAutoCdA.trimmed() + QString::number(n); }

}  // namespace

bool NewArt(int& ap0, QString& apcod, QString& apdes, bool& distbase, const QVariant& CodDis, const QVariant& Revis,
            std::shared_ptr<db::Recordset>& recsetclone, db::Recordset& Myrd, bool& Simulaz) {
  Q_UNUSED(Myrd);
  if (MousePointer() == vbDefault) SetMousePointer(vbHourglass);
  std::shared_ptr<db::Connection> cnp;
  try {
    if (!recsetclone || !recsetclone->IsOpen())
      throw MorvoError(ERR_OBJECT_CLOSED, QStringLiteral("NewArt"), ErrorText(ERR_OBJECT_CLOSED));
    const std::shared_ptr<db::Connection> given = recsetclone->GivenConnection();
    cnp = given ? given : db::Acquire(recsetclone->Info());
    db::Connection& cn = *cnp;
    const bool generated = apcod.trimmed().isEmpty();
    const QString sql = QStringLiteral("SELECT ") + CampiNewArt() + QStringLiteral(" FROM tbArticoli WHERE CODICE = $1 LIMIT 1");
    const auto reopen = [&] {
      auto rs = std::make_shared<db::Recordset>();
      if (given)
        rs->OpenParams(sql, {apcod.trimmed()}, given);
      else
        rs->OpenParams(sql, {apcod.trimmed()}, recsetclone->Info());
      recsetclone = rs;
    };

    if (generated) {
      // A generated code is free by construction: the article is always new.
      if (Simulaz) {
        const db::Result r = cn.execute(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM tbArticoli"));
        apcod = generato(long(r.value(0, 0).toLongLong()) + 1);
        SetMousePointer(vbDefault);
        return true;
      }
      // Asked before the work begins: no lock is held while the user answers.
      SetMousePointer(vbDefault);
      if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return false;
      SetMousePointer(vbHourglass);
    }

    // A transaction of its own, or a savepoint inside the caller's: a failure leaves
    // the caller's work as it was.
    db::Transaction work(cn);
    if (generated) {
      QString table = QStringLiteral("tbArticoli"), key = QStringLiteral("NUMERO"), series;
      bool collpes = false;
      QVariant date;
      int gap = 0, seriesMode = 0;
      long n = NumeroSeguente(cn.info(), table, key, series, collpes, date, gap, seriesMode, &cn);
      // A code written by hand may already hold the next generated one: the next free one serves.
      apcod = generato(n);
      while (CodiceUsato(cn, apcod)) apcod = generato(++n);
    }
    const db::Result found = cn.execute(QStringLiteral("SELECT NUMERO FROM tbArticoli WHERE CODICE = $1 LIMIT 1"), {apcod.trimmed()});
    if (found.rows() > 0) {
      if (ap0 == 0) {
        SetMousePointer(vbDefault);
        return false;
      }
      if (ap0 == 2) {
        // The record of a card open elsewhere is not written over.
        BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")}, QStringLiteral("NUMERO = $1"),
                    {found.value(0, 0)});
        cn.execute(QStringLiteral("UPDATE tbArticoli SET DESCRIZION = $1 WHERE NUMERO = $2"), {apdes.trimmed(), found.value(0, 0)});
      }
      work.commit();
      reopen();
      SetMousePointer(vbDefault);
      return true;
    }
    if (Simulaz) {
      SetMousePointer(vbDefault);
      return true;
    }
    NuovoArticolo a;
    a.codice = apcod.trimmed();
    a.descrizione = apdes.trimmed().isEmpty() ? DizionMsg(880) : apdes;
    a.dist = distbase;
    a.codDis = CodDis;
    a.revis = Revis;
    a.servizio = true;
    InserisciArticolo(cn, ProssimoNumeroArticolo(cn), a);
    work.commit();
    apcod = a.codice;
    reopen();
    SetMousePointer(vbDefault);
    return true;
  } catch (const MorvoError& e) {
    if (e.nativeError() == NATIVE_LOCK_TIMEOUT) {
      // Who holds the article is told.
      int32_t n = e.number();
      bool lock = false;
      QString section = QStringLiteral("NewArt()");
      VisErrAdo(cnp.get(), e, n, lock, section);
    } else {
      VisErr(e);
    }
    return false;
  }
}
