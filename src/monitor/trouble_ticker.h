#pragma once
// The trouble ticker: five rows through which the troubles scroll up, one
// step a second. A list of up to four troubles stays on screen without
// repeating; a longer one keeps passing by.
#include <QString>
#include <QStringList>

#include <array>

namespace vxp::monitor {

class TroubleTicker {
  public:
    static constexpr int kRows = 5;

    // The troubles of the last reply; the ticker goes on from where it was.
    void setTroubles(const QStringList& troubles) { troubles_ = troubles; }
    // Empty rows, empty list, from the first trouble again.
    void clear();
    // One second: every row moves up, the next trouble enters at the bottom
    // unless it is still on screen.
    void advance();

    const std::array<QString, kRows>& rows() const { return rows_; }
    const QStringList& troubles() const { return troubles_; }

  private:
    QStringList troubles_;
    std::array<QString, kRows> rows_;
    qsizetype index_ = 0;
};

} // namespace vxp::monitor
