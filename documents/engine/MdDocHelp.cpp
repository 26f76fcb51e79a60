#include "documents/engine/MdDocHelp.h"

#include <QAbstractButton>
#include <QDate>
#include <QLocale>
#include <QWidget>

#include "core/engine/MdConn.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

// The working date "ddmmyy" (in the order of FmtData) as a date.
QDate dataLavoro() {
  const QString s = DataLav.trimmed();
  if (s.size() < 6) return QDate();
  const int a = s.mid(0, 2).toInt(), b = s.mid(2, 2).toInt();
  int y = s.mid(4).toInt();
  if (s.mid(4).size() <= 2) y += y < 50 ? 2000 : 1900;
  return FmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
}

std::shared_ptr<db::Connection> connessioneDi(const db::Recordset& rs) {
  if (auto c = rs.ConnectionInUse()) return c;
  return db::Acquire(rs.Info());
}

QString catalogoDitta(const char* file) {
  QString name = QLatin1String(file);
  DefCatalogDB(name, PathDitta);
  return name;
}

}  // namespace

void Command2ElabVar(const QAbstractButton* button, db::Recordset& riga) {
  if (button) Command2ElabVar(button->text(), riga);
}

void Command2ElabVar(const QString& caption, db::Recordset& riga) {
  ErrSection sect(QStringLiteral("Sect. Command2ElabVar()"));
  sect.run([&] {
    const QString t = caption;
    if (t == QLatin1String("Variants")) return 0;
    const qsizetype plus = t.indexOf(QLatin1Char('+'));
    if (plus >= 0) {
      riga.SetValue(QStringLiteral("VAR"), t.left(plus));
      riga.SetValue(QStringLiteral("VAR1"), t.mid(plus + 1));
    } else {
      riga.SetValue(QStringLiteral("VAR"), t);
    }
    return 0;
  });
}

bool Semaforo_Mngmt(const QString& owner, QWidget*& image, const QString& rowsTable, long key, const db::Recordset& rs) {
  bool done = false;
  ErrSection sect(QStringLiteral("Sect. Semaforo_Mngmt()"));
  sect.run([&] {
    if (CnfSemaforo == 0 || !image) return 0;
    QString picture = QStringLiteral("SLGreen"), tip;
    image->setVisible(true);
    const QDate oggi = dataLavoro();
    const QDate limite = oggi.addDays(CnfSemaforo);
    const QString o = owner.trimmed();
    QString column = QStringLiteral("DATACONS"), select = QStringLiteral("DATACONS"), cond;
    if (o == QLatin1String("402")) {
      cond = QStringLiteral("CODICE = $1");
    } else if (o == QLatin1String("2003")) {
      cond = QStringLiteral("CODLANC = $1 AND STATO < 2");
    } else if (o == QLatin1String("600")) {
      column = QStringLiteral("DATASCAD");
      select = QStringLiteral("DATAAVV, DATASCAD");
      cond = QStringLiteral("NUMERO_DOC = $1 AND STATO0 = 0");
    } else {
      cond = QStringLiteral("NUMERO_DOC = $1 AND QUANTITA > 0 AND ESCL = 0");
    }
    const QString date = QStringLiteral("morvo.data_iso(CAST(%1 AS text), %2)").arg(column).arg(StileData);
    const QString sql = QStringLiteral("SELECT %1, %5 FROM %2 WHERE %3 AND %4 IS NOT NULL AND rtrim(%4) <> '' AND %5 <= $2 ORDER BY %5 ASC LIMIT 1")
                            .arg(select, db::SafeName(rowsTable), cond, column, date);
    auto cn = connessioneDi(rs);
    const db::Result r = cn->execute(sql, {qlonglong(key), limite});
    if (r.rows() > 0) {
      picture = QStringLiteral("SLYellow");
      tip = DizionMsg(1599);
      if (r.value(0, r.columns() - 1).toDate() < oggi) {
        picture = QStringLiteral("SLRed");
        tip = DizionMsg(1600);
      }
    }
    QStringList pictures = EmptyTexts(10);
    pictures[0] = picture;
    int set = 5;
    ActBarIco(image, pictures, set);
    image->setToolTip(tip);
    image->setProperty("Picture", picture);
    done = true;
    return 0;
  });
  return done;
}

int VrfCampTC0(const db::Recordset& testata, std::shared_ptr<db::Recordset>& lavoro, const QString& rowsTable, const QString& key) {
  ErrSection sect(QStringLiteral("Sect. VrfCampTC0()"));
  sect.run([&] {
    if (!CnfVrfCampTc0) return 0;
    auto cn = connessioneDi(testata);
    const db::Result c = cn->execute(
        QStringLiteral("SELECT VRFCAMPTC1 FROM %1 LIMIT 1").arg(db::SafeName(catalogoDitta("ANNI") + QStringLiteral(".tbConf1"))));
    if (c.rows() == 0 || c.isNull(0, 0)) return 0;
    const QString value = c.value(0, 0).toString().trimmed();
    if (value.size() < 2) return 0;
    const QString field = value.mid(1);
    QString finding;
    if (value.at(0).toUpper() == QLatin1Char('T')) {
      const QVariant v = testata.Value(field);
      if (v.isNull() || v.toString().trimmed().isEmpty()) finding = QStringLiteral("[Head Record]");
    } else {
      const QString col = db::SafeColumn(field);
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenParams(QStringLiteral("SELECT NUMERO_DOC, CODICE FROM %1 WHERE NUMERO_DOC = $1 AND NUMERO > 0 AND (%2 IS NULL OR rtrim(CAST(%2 AS text)) = '')")
                         .arg(db::SafeName(rowsTable), col),
                     {key.trimmed().toLongLong()}, testata.Info());
      lavoro = rs;
      if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        finding = QStringLiteral("[Body Record / ") + rs->Value(QStringLiteral("CODICE")).toString().trimmed() + QLatin1Char(']');
      }
    }
    if (!finding.isEmpty())
      MsgBox(DizionMsg(712) + QStringLiteral(": '") + field + QStringLiteral("'!\n\n") + finding, vbInformation, QStringLiteral("Morvo"));
    return 0;
  });
  return 0;
}

QString MonthDayName(int categoria, long numero) {
  QString result;
  ErrSection sect(QStringLiteral("Sect. MonthDayName()"));
  sect.run([&] {
    if (CodIso.trimmed().compare(QLatin1String("IT"), Qt::CaseInsensitive) == 0) {
      const QLocale it(QLocale::Italian, QLocale::Italy);
      if (categoria == 94 && numero >= 1 && numero <= 7) {
        // Sunday is 1, as the installation counts; Qt counts from Monday.
        result = it.dayName(int((numero + 5) % 7) + 1, QLocale::LongFormat);
      } else if (categoria == 95 && numero >= 1 && numero <= 12) {
        const QString m = it.monthName(int(numero), QLocale::LongFormat);
        result = m.isEmpty() ? m : m.left(1).toUpper() + m.mid(1);
      }
      return 0;
    }
    if (!ConnDiz) throw MorvoError(E_FAIL, QStringLiteral("MonthDayName"), QStringLiteral("The dictionary is not open."));
    const QString lingua = IdxLingua.trimmed().isEmpty() ? QStringLiteral("1") : IdxLingua.trimmed();
    const db::Result r = ConnDiz->execute(
        QStringLiteral("SELECT %1 FROM tbControlli WHERE CATEGORIA = $1 AND RIF1 = $2").arg(db::SafeColumn(QStringLiteral("STRINGA") + lingua)),
        {categoria, qlonglong(numero)});
    if (r.rows() == 0) {
      MsgBox(DizionMsg(631), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    result = r.value(0, 0).toString();
    return 0;
  });
  return result;
}

void AzzeraCampo(const QString& field, db::Recordset& rs) {
  ErrSection sect(QStringLiteral("Sect. AzzeraCampo()"));
  sect.run([&] {
    if (MsgBox(DizionMsg(230), vbYesNo + vbQuestion, QStringLiteral("Morvo")) != vbYes) return 0;
    const QVariant v = rs.Value(field);
    // Null is no text: it becomes 0.
    rs.SetValue(field, !v.isNull() && v.typeId() == QMetaType::QString ? QVariant(QString()) : QVariant(0));
    return 0;
  });
}
