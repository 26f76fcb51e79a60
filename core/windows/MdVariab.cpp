/*
 * Loads the company's configuration switches in two passes, first from ANNI and then from PRODUZ,
 * and fills the status bar from the PRODUZ row. RicavaVariabXX() runs both passes over the same
 * connection and recordset references, so the first connection is given up before the second
 * opening. The state left in connState tells the caller whether a PRODUZ connection is in its
 * hands. The step text changes before each stage, because the error box quotes it.
 */
#include "core/windows/MdVariab.h"

#include <QPalette>
#include <QTime>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdInterruttori.h"
#include "core/windows/MdApri.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// A colour number of the tables (blue, green, red from the high byte down).
void applyBackColor(QWidget* w, const QVariant& v) {
  // Null and 0 both mean that the window keeps the palette it has.
  if (!w || v.isNull() || v.toLongLong() == 0) return;
  const qlonglong c = v.toLongLong();
  QPalette p = w->palette();
  // Red sits in the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
  p.setColor(QPalette::Window, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
  w->setPalette(p);
  // A child widget does not paint the Window colour of its palette unless this is on.
  w->setAutoFillBackground(true);
}

QString nomeServer() {
  return ServerSql.trimmed().compare(QLatin1String("local"), Qt::CaseInsensitive) == 0 || ServerSql.trimmed().isEmpty()
             ? DizionMsg(10422)
             : ServerSql.trimmed();
}

void fillStatusBar(ActiveBar& bar, const db::Recordset& p) {
  Band* sb = bar.Bands(QStringLiteral("zStatusBar"));
  sb->Tools(QStringLiteral("SB1"))->SetCaption(QStringLiteral("   ") + p.Value(QStringLiteral("RIFRIVEND")).toString().trimmed().left(30));
  sb->Tools(QStringLiteral("SB2"))
      ->SetCaption(DizionMsg(10421).arg(nomeServer(), UnitDati.trimmed(), NomUtente.trimmed(), NomDitta));
  sb->Tools(QStringLiteral("SB3"))
      ->SetCaption(Format(QTime::currentTime(), CodIso == QLatin1String("US") ? QStringLiteral("hh:mm AM/PM")
                                                                                : QStringLiteral("hh:mm")));
  sb->Tools(QStringLiteral("SB4"))->SetCaption(Format(DataLav, QStringLiteral("0#-##-##")));
}

}  // namespace

QString ServerEUnita() { return DizionMsg(10423).arg(nomeServer(), UnitDati.trimmed()); }

int RicavaVariabXX(int& mode, QWidget* mainWindow, ActiveBar& bar, QString& step, int& connState,
                   std::shared_ptr<db::Connection>& cn, std::shared_ptr<db::Recordset>& rs1,
                   std::shared_ptr<db::Recordset>& rs2) {
  Q_UNUSED(mode);
  // Acts only while the ANNI connection is the open one. Called from the catch block after PRODUZ
  // was opened it does nothing, so the caller may get -1 and still hold an open connection with
  // connState 1.
  const auto closeAnni = [&] {
    if (connState != kConnAnniAperta) return;
    cn.reset();  // back to the pool
    connState = kConnChiusa;
  };
  try {
    step = QStringLiteral("Opening Configuration db(s) ...");
    cn.reset();
    QString path = Catalogo::Anni().percorso();
    CondizioneSql q = InterruttoriAnni();
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs1, q.params) != 0) {
      connState = kConnChiusa;
      return -1;
    }
    connState = kConnAnniAperta;
    q = InterruttoriAnni1();
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs2, q.params) != 0) {
      closeAnni();
      return -1;
    }
    step = QStringLiteral("Loading Variables (1) ...");
    LeggiInterruttoriAnni(*rs1, *rs2, step);
    closeAnni();

    step = QStringLiteral("Opening Setup db(s) ...");
    cn.reset();
    path = Catalogo::Produz().percorso();
    q = InterruttoriProduz();
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs1, q.params) != 0) return -1;
    connState = kConnProduzAperta;
    step = QStringLiteral("Loading Variables (2) ...");
    // The colour comes back through a callback; a null mainWindow is ignored in applyBackColor().
    LeggiInterruttoriProduz(*rs1, [&](const QVariant& colour) { applyBackColor(mainWindow, colour); });
    step = QStringLiteral("Loading StatusBar ...");
    fillStatusBar(bar, *rs1);
    step = QStringLiteral("Loading Variables completed ...");
    return 0;
  } catch (const MorvoError& e) {
    SetMousePointer(vbDefault);
    MsgBox(QStringLiteral("Error %1  - (RicavaVariabXX) Sect. %2\n\n%3").arg(e.number()).arg(step, e.description()));
    closeAnni();
    return -1;
  }
}
