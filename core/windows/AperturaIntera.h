#pragma once
// A window just placed in the main window's area made as large as its controls need:
// every tool bar whole (those of the pages not on top too) and every grid's designed
// columns, and at least `disegno` (the size of its design) when given, as far as the
// area reaches. An opener calls it once the window's texts are in the user's language
// (a translation changes the tools' widths).
#include <QSize>

class QWidget;
namespace morvo {
class MainFrame;
}

void AperturaIntera(morvo::MainFrame* main, QWidget* finestra, QSize disegno = QSize());
