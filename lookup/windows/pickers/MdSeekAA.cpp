#include "lookup/windows/pickers/MdSeekAA.h"

#include <QPointer>

#include "core/engine/MdConn.h"
#include "core/windows/MdRete.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/CollForm.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {

MorvoError finestraMancante() {
  return MorvoError(429, QStringLiteral("SeekA"), QStringLiteral("The line-entry window is not available in this program (frmSeekA)"));
}

MorvoError manca(const QString& what, const QString& code) {
  return MorvoError(438, QStringLiteral("SeekAA"),
                    QStringLiteral("Object doesn't support this property or method (%1, code %2)").arg(what, code));
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

template <class T>
T* serve(T* member, const char* name, const QString& code) {
  if (!member) throw manca(QString::fromLatin1(name), code);
  return member;
}

db::Recordset& righe(DataControl* dc, const char* name, const QString& code) {
  serve(dc, name, code);
  if (!dc->Recordset() || !dc->Recordset()->IsOpen()) throw manca(QString::fromLatin1(name), code);
  return *dc->Recordset();
}

bool salva(db::Recordset& rs, int mode) {
  QString none;
  bool flag = false;
  return BlockDBAdo(mode, rs, none, flag) == 0;
}

// What the plain pick writes itself; false when a save failed (reported).
bool scriviScelta(ChiamanteSeekAA& c, const QString& code, const QString& condition, const db::Recordset& a) {
  const QString codice = testo(a.Value(QStringLiteral("CODICE")));
  const QString descr = testo(a.Value(QStringLiteral("DESCRIZION")));
  if (code == QLatin1String("2010")) {
    QLineEdit *t1 = serve(c.Text1(), "Text1", code), *t2 = serve(c.Text2(), "Text2", code);
    QLineEdit *t3 = serve(c.Text3(), "Text3", code), *t4 = serve(c.Text4(), "Text4", code);
    t1->setText(codice);
    t2->setText(descr);
    t3->setText(testo(a.Value(QStringLiteral("NUMERO"))));
    t4->setText(testo(a.Value(QStringLiteral("SCORTA_MIN"))));
  } else if (code == QLatin1String("3500")) {
    serve(c.Text1(), "Text1", code)->setText(codice);
  } else if (code == QLatin1String("57") || code == QLatin1String("58")) {
    if (condition.trimmed().isEmpty()) {
      serve(c.MaskEdBox7(), "MaskEdBox7", code)->setText(codice);
    } else {
      QLineEdit *b2 = serve(c.MaskEdBox2(), "MaskEdBox2", code), *b26 = serve(c.MaskEdBox26(), "MaskEdBox26", code);
      b2->setText(codice);
      b26->setText(descr);
    }
  } else if (code == QLatin1String("3100")) {
    db::Recordset& nc = righe(c.DatNC(), "DatNC", code);
    if (nc.Eof() || nc.Bof()) throw MorvoError(3021, QStringLiteral("SeekAA"), QStringLiteral("No current record (DatNC)"));
    nc.SetValue(QStringLiteral("CODICE"), codice);
    nc.SetValue(QStringLiteral("DESCRIZION"), descr);
    if (!salva(nc, 1)) return false;
  } else if (code == QLatin1String("8000")) {
    db::Recordset& list = righe(c.DatElenco(), "DatElenco", code);
    if (!salva(list, 2)) return false;
    list.SetValue(QStringLiteral("CODICE"), codice);
    list.SetValue(QStringLiteral("DESCRIZION"), descr);
    list.SetValue(QStringLiteral("QUANTITA"), 1);
    list.SetValue(QStringLiteral("RUN"), 1);
    if (!salva(list, 1)) return false;
    list.MoveLast();
  }
  return true;
}

}  // namespace

QLineEdit* ChiamanteSeekAA::casella(const char* name) {
  QWidget* w = FinestraSeekAA();
  return w ? w->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
}

DataControl* ChiamanteSeekAA::dato(const char* name) {
  QWidget* w = FinestraSeekAA();
  return w ? w->findChild<DataControl*>(QString::fromLatin1(name)) : nullptr;
}

void SeekA(FinestraSeekA* f, QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
           const CondizioneSql& altFilter) {
  QPointer<QDialog> dialog(f->Form());
  if (f->PreparaSeekA(caller, code, vrfCode, filter, altFilter) != 0) return;
  ErrSection s(QStringLiteral("Sect. SeekA() - Form opening ..."));
  s.run([&] {
    ShowModal(dialog);
    s.step(QStringLiteral("Sect. SeekA() - Final operations ..."));
    PausaRete(3, 0);
    if (dialog) f->UltimaRigaChiamante(caller, code);
    return 0;
  });
  // A window hidden for its opener stays for the opener to read and unload.
  if (dialog && !f->Confermata()) f->Scarica();
}

void SeekA(QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
           const CondizioneSql& altFilter) {
  if (!NewFrmSeekA) {
    VisErrSect(finestraMancante(), QStringLiteral("Sect. SeekA() - Starting process ..."));
    return;
  }
  FinestraSeekA* f = NewFrmSeekA();
  QPointer<QDialog> dialog(f->Form());
  SeekA(f, caller, code, vrfCode, filter, altFilter);
  delete dialog.data();
}

void SeekAA(FinestraSeekA* f, QWidget* callerWindow, const QString& code, const QString& warehouse, const QString& condition) {
  QPointer<QDialog> dialog(f->Form());
  const QString c = code.trimmed();
  ErrSection s(QStringLiteral("Sect. SeekAA()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    if (c == QLatin1String("400") || c == QLatin1String("2100")) CollForm.Add(dialog, QStringLiteral("Cento"));
    if (c == QLatin1String("400")) f->MostraVarianti();
    QString wh = warehouse.trimmed();
    if (wh == QLatin1String("1")) wh.clear();
    const QString sql = SqlSceltaArticoli(warehouse, condition, ContestoDaGlobali());
    if (f->PreparaScelta(c, wh, sql) != 0) return -1;
    SetMousePointer(vbDefault);
    ShowModal(dialog);
    // Confirmed: hidden by the window's confirmation with the code unchanged.
    if (!dialog || !f->Confermata() || f->CodiceChiamante().trimmed() != c) return 0;
    SetMousePointer(vbHourglass);
    const auto& list = f->ElencoArticoli()->Recordset();
    if (!list || !list->IsOpen() || list->Eof() || list->Bof()) return 0;
    if (CodiceNascondeSeekAA(c)) {
      auto* caller = dynamic_cast<ChiamanteSeekAA*>(callerWindow);
      if (!caller) throw manca(QStringLiteral("ChiamanteSeekAA"), c);
      scriviScelta(*caller, c, condition, *list);
    }
    PausaRete(3, 0);
    return 0;
  });
  SetMousePointer(vbDefault);
  if (dialog) f->Scarica();
}

void SeekAA(QWidget* caller, const QString& code, const QString& warehouse, const QString& condition) {
  if (!NewFrmSeekA) {
    VisErrSect(finestraMancante(), QStringLiteral("Sect. SeekAA()"));
    return;
  }
  FinestraSeekA* f = NewFrmSeekA();
  QPointer<QDialog> dialog(f->Form());
  SeekAA(f, caller, code, warehouse, condition);
  delete dialog.data();
}

bool CodiceNascondeSeekAA(const QString& code) {
  for (const char* c : {"2010", "3500", "57", "58", "3100", "8000"})
    if (code == QLatin1String(c)) return true;
  return false;
}

void ArticoloPerDialogo(QWidget* dialog, const QString& code, QLineEdit* box) {
  if (CnfLimitMg) {
    SeekArtMg(nullptr, box, nullptr, nullptr);
    return;
  }
  if (code == QLatin1String("55"))
    SeekA(dialog, code, code, {}, {});
  else
    SeekAA(dialog, code, QString(), QString());
}
