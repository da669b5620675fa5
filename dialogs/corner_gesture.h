#pragma once

namespace xrv::gui {

// The hidden maintenance gesture: ten right clicks in a row in the top-left 20 x 20 corner
// of a main window, which stands in the screen's top-left corner. A click anywhere else
// starts the count again.
class CornerGesture {
  public:
    static constexpr int kCornerSize = 20;
    static constexpr int kClicksNeeded = 10;

    // True when this click completes the gesture (the count then starts again).
    bool click(int x, int y) {
        if (x >= kCornerSize || y >= kCornerSize || x < 0 || y < 0) {
            count_ = 0;
            return false;
        }
        if (++count_ < kClicksNeeded) return false;
        count_ = 0;
        return true;
    }
    void reset() { count_ = 0; }
    int count() const { return count_; }

  private:
    int count_ = 0;
};

}  // namespace xrv::gui
