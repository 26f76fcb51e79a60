#pragma once
// What every window takes from the main window: the main window itself, the icons
// of its tools and the pictures of its image lists, the year combo, the exit question.
#include <QString>
#include <QStringList>

class QIcon;
class QComboBox;
class QWidget;

namespace morvo {
class ActiveBar;
class MainFrame;
}  // namespace morvo

// The icon of the freedesktop theme breeze that tells what a tool does, chosen by
// meaning from one map of tool names ("Crea", "Stampa" ...; "tool,key" first, for a
// tool whose picture key changes its meaning); empty when none fits, and the tool
// then shows its caption.
QString NomeIcona(const QString& tool, const QString& key = QString());
// That icon from the theme the program sets; null when none fits.
QIcon IconaTool(const QString& tool, const QString& key = QString());
// Sets the icon theme the program's pictures come from, the same on any desktop.
void ImpostaTemaIcone();

// The main window, as the windows reach it (registry key "Zero"), or nullptr.
morvo::MainFrame* Zero();

// Pictures of tools from the main window's image lists: each entry of `tlbCapt`
// from index 0 to the first empty one is "tool,picture key". Sets 0..4 and 6 dress
// tools of `band` ("Principale" when empty), 100 more tools of the bar without band;
// the entries after the first are emptied. True when all were applied.
bool ActBarIco(morvo::ActiveBar& bar, const QString& band, QStringList& tlbCapt, int& set);
// The same for the picture of one control (sets 5, 10..16; 9 reads the set from the
// first character of entry 0).
bool ActBarIco(QWidget* control, QStringList& tlbCapt, int& set);
// A year combo filled from `years` (up to the first empty one), on the working year.
int ActBarAnn(morvo::ActiveBar& bar, const QString& band, const QString& tool, const QStringList& years);
int ActBarAnn(QComboBox* combo, const QStringList& years);

// The exit question; true when the user confirmed. `tag` is the main window's Tag:
// "END" asks the fixed question of the restricted state, anything else message 129.
bool UscitaPrg(const QString& tag);
