#pragma once
// Message boxes and input boxes. The program shows real Qt dialogs; a test installs
// a scripted service that answers from a queue and records every box, so that no
// test ever blocks on a modal dialog.
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace morvo {

// Button and icon flags, combined as the callers have always combined them.
enum MsgStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The title a box gets when its caller gives none.
inline const QString kProgramTitle = QStringLiteral("Morvo");

struct BoxRecord {
  QString title;
  QString text;
  int buttons = 0;  // low nibble of the style
  int icon = 0;     // 16, 32, 48, 64 or 0
  int defaultButton = 0;  // 0, 1 or 2
  bool input = false;
  QString answer;   // what the box returned, as text ("6" for vbYes, or the typed text)
};

class BoxService {
 public:
  virtual ~BoxService() = default;
  virtual int msgBox(const BoxRecord& box) = 0;
  // nullopt when the user cancelled.
  virtual std::optional<QString> inputBox(const BoxRecord& box, const QString& defaultText) = 0;
};

// Shows a box; returns the vb* result of the button pressed.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// Asks for a text; an empty text when cancelled, as the callers expect.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

// Installs a service (tests); nullptr restores the Qt dialogs.
void SetBoxService(std::shared_ptr<BoxService> service);

// Answers boxes from a queue and records each one. A box with no queued answer is
// recorded as unexpected and answered with the box's cancel-like button.
class ScriptedBoxes : public BoxService {
 public:
  struct Answer {
    QString answer;    // "6" etc. for message boxes, the typed text for input boxes
    QString contains;  // when not empty the box's text must contain it
    bool cancel = false;
  };
  void answer(int result, const QString& textContains = QString());
  void type(const QString& text, const QString& textContains = QString());
  void cancelInput(const QString& textContains = QString());

  int msgBox(const BoxRecord& box) override;
  std::optional<QString> inputBox(const BoxRecord& box, const QString& defaultText) override;

  const QVector<BoxRecord>& boxes() const { return boxes_; }
  const QStringList& problems() const { return problems_; }
  int pending() const { return int(queue_.size()); }
  void clear();
  // Called at once for every problem (a test hooks its failure reporting here).
  std::function<void(const QString&)> onProblem;

 private:
  void problem(const QString& text);
  QVector<Answer> queue_;
  QVector<BoxRecord> boxes_;
  QStringList problems_;
};

}  // namespace morvo
