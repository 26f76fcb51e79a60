#pragma once
// The program-wide mouse pointer: an hourglass while a procedure works, the arrow
// again when it ends or reports an error.
namespace morvo {

enum MousePointerShape : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

void SetMousePointer(int shape);
int MousePointer();

// Lets the window system process pending events.
void DoEvents();

// Shows a shape for a scope and puts the previous one back.
class PointerGuard {
 public:
  enum Shape { Arrow = vbDefault, Hourglass = vbHourglass };
  explicit PointerGuard(Shape s);
  ~PointerGuard();
  PointerGuard(const PointerGuard&) = delete;
  PointerGuard& operator=(const PointerGuard&) = delete;

 private:
  int previous_;
};

}  // namespace morvo
