#include "articles/MdServizi.h"

#include <QTabWidget>

#include "core/dictionary/MdDiz.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

// Pending: VerifUT (user rights) is not in this build; every signed-in user passes.
bool ArtDiritto(int) { return true; }

// Pending: DizionForm (translation of a window) is not in this build; the window
// keeps its Italian captions.
void ArtTraduci(QWidget*) {}

// Until VrfApici is in the shared helpers, its rule is applied here.
void ArtApici(MaskEdBox* box) {
  QString t = box->text();
  if (t.startsWith(QLatin1Char('\''))) t.remove(0, 1);
  t.replace(QLatin1Char('\''), QChar(0x2019));
  if (t != box->text()) box->setText(t);
}

namespace {
// A number as typed: "," or "." as the decimal point, "." also as thousands.
bool leggiNumero(const QString& typed, double& value) {
  QString t = typed.trimmed();
  if (t.isEmpty()) {
    value = 0;
    return true;
  }
  if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.'))) t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  value = t.toDouble(&ok);
  return ok;
}
}  // namespace

// Until VrfNum is in the shared helpers, its rule is applied here.
bool ArtNumeroRifiutato(MaskEdBox* box, const QVariant& fallback) {
  double v = 0;
  if (leggiNumero(box->text(), v)) {
    const QString normal = QString::number(v, 'g', 15);
    if (normal != box->text()) {
      const bool changed = box->DataChanged();
      box->setText(normal);
      box->SetDataChanged(changed);
    }
    return false;
  }
  MsgBox(DizionMsg(223), vbInformation, QStringLiteral("Morvo"));
  box->ShowValue(fallback);
  return true;
}

// Pending: VrfSSTab0 (the edit mark of list-and-record windows) is not in this build.
void ArtSegnoModifica(int, QTabWidget*, QWidget*) {}

// Pending: SeekXXX (the code-table picker) is not in this build.
bool ArtGruppoDisponibile() { return false; }
void ArtScegliGruppo(QWidget*) {}
