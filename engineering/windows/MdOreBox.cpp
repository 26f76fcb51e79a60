/*
 * Sets the time layout of a country on a window's start and end boxes, picking them by the
 * beginning of their object names.
 */
#include "engineering/windows/MdOreBox.h"

#include "core/engine/Globals.h"
#include "core/windows/MdErr.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Controls.h"

using namespace morvo;

int DataOraIniz(QWidget* window) {
  if (CodIso == QLatin1String("IT") || !window) return 5;
  const bool us = CodIso == QLatin1String("US");
  const QString format = us ? QStringLiteral("hh:mm AM/PM") : QStringLiteral("hh:mm");
  const QString mask = us ? QStringLiteral("##:## &&") : QStringLiteral("##:##");
  // Taken from the mask so the two cannot disagree: "##:## &&" gives 8, "##:##" gives 5.
  const int length = int(mask.size());
  ErrSection s(QStringLiteral("Sect. DataOraIniz()"));
  s.run([&] {
    // The search goes through nested containers too, so boxes inside tabs or frames are reached.
    for (MaskEdBox* b : window->findChildren<MaskEdBox*>()) {
      const QString n = b->objectName();
      if (!n.startsWith(QLatin1String("MaskDal")) && !n.startsWith(QLatin1String("MaskAl"))) continue;
      b->setProperty("Format", format);
      b->SetMask(mask);
      b->setMaxLength(length);
    }
    return 0;
  });
  return length;
}
