#pragma once
// The update check's diagnostic log, ATUALIZA.LOG in the program folder, one
// line per event. It is written only when the settings switch it on, and a log
// that cannot be written stays silent: the check never fails because of it.
#include <QString>

namespace vxp::app {

inline constexpr char kUpdateLogFileName[] = "ATUALIZA.LOG";

class UpdateLog {
  public:
    // The log of `folder`; with `enabled` false nothing is ever written.
    UpdateLog(const QString& folder, bool enabled);

    // Appends "dd/mm/yyyy hh:nn:ss", two blanks and the text. Line breaks and
    // other control characters of the text become blanks, so text that came
    // from outside cannot forge lines of its own.
    void write(const QString& text) const;

  private:
    QString path_;
    bool enabled_;
};

} // namespace vxp::app
