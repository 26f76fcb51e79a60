#pragma once
// The time boxes of a window for the user's country: every box whose name begins with
// "MaskDal" (start) or "MaskAl" (end) gets the format, mask and length of a time of
// day; the hours between them are engineering/engine/MdStdImpProdOre.h.
#include <QWidget>

// IT: the boxes keep their design (length 5); US: "hh:mm AM/PM", mask "##:## &&",
// length 8; any other country "hh:mm", "##:##", 5. The length is returned.
int DataOraIniz(QWidget* window);
