#pragma once
// The program's style: the toolkit's own, but for the arrows of a tool bar too short
// for its tools, which are drawn here. The toolkit reads its arrows from picture
// files, and the first picture it reads loads its picture readers: every tool bar of
// the log-in window would load them before the window could show.
#include <QProxyStyle>

namespace morvo {

class Stile : public QProxyStyle {
 public:
  Stile();
  QIcon standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const override;
};

// Sets it as the application's style (once the application object exists).
void ImpostaStile();

}  // namespace morvo
