/*
 * Reaches the controls of a window through the interface that window implements. The ChiamanteCF
 * is cross-cast to QObject, then its children are searched by type and object name. A caller that
 * is no QObject, or a name that matches no child, gives a null pointer or an empty string, so
 * callers have to check the result.
 */
#include "lookup/windows/Chiamanti.h"

#include <QLabel>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataControl.h"

namespace {
// The window that derives from the interface.
const QObject* finestra(const ChiamanteCF* c) { return dynamic_cast<const QObject*>(c); }
}  // namespace

morvo::DataControl* ChiamanteCF::Dato(const QString& name) const {
  const QObject* w = finestra(this);
  return w ? w->findChild<morvo::DataControl*>(name) : nullptr;
}

QLineEdit* ChiamanteCF::Casella(const QString& name) {
  const QObject* w = finestra(this);
  return w ? w->findChild<QLineEdit*>(name) : nullptr;
}

QString ChiamanteCF::Label9() const {
  const QObject* w = finestra(this);
  const QLabel* l = w ? w->findChild<QLabel*>(QStringLiteral("Label9")) : nullptr;
  return l ? l->text() : QString();
}

morvo::ActiveBar* ChiamanteCF::ActiveBarPrc() {
  const QObject* w = finestra(this);
  return w ? w->findChild<morvo::ActiveBar*>(QStringLiteral("ActiveBarPrc")) : nullptr;
}

bool CodiceTra(const QString& code, std::initializer_list<const char*> codes) {
  for (const char* x : codes)
    if (code == QLatin1String(x)) return true;
  return false;
}

// Builds the error without throwing it: the caller writes the throw.
morvo::MorvoError MembroMancante(const QString& what, const QString& code) {
  return morvo::MorvoError(438, QStringLiteral("frmSeekCF"),
                           QStringLiteral("Object doesn't support this property or method (%1, code %2)").arg(what, code));
}
