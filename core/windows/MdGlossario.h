#pragma once
// The design texts of a window in the user's language through glossary messages:
// each line of a message's Italian text is a design text (a caption, a tab, a tool's
// caption or tip, a column heading, a tool-tip, a list item), the same line in the
// user's language its translation. For windows whose captions have no rows of their
// own in the dictionary's window table.
#include <QString>
#include <initializer_list>

class QWidget;

// Labels, buttons, frames, tabs, tool-tips, combo items, tools and grid headings of
// `window` whose whole text is a line of one of `messages` get that line in the
// user's language; other texts stay. The Italian column (the designed texts) changes
// nothing.
void DizionGlossario(QWidget* window, std::initializer_list<int> messages);

// Message n in Italian, the language the windows are designed in.
QString DizionMsgItaliano(int n);
