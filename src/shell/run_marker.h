#pragma once
// A file in the program folder that exists exactly while the program runs
// with its database: written before the database is opened, removed after a
// clean close. Found at start, it tells that the last run ended without a
// clean close (a crash, a kill, a power cut), perhaps inside the database
// engine on a damaged file.
#include <QString>

namespace vxp::shell {

class RunMarker {
  public:
    explicit RunMarker(QString folder);

    // The marker's file: VXProgrammer.EXECUTANDO in the folder.
    QString path() const { return path_; }
    // The last run left its marker behind.
    bool previousRunEndedUncleanly() const;
    // False when the file could not be written.
    bool markRunning() const;
    void markCleanEnd() const;

  private:
    QString path_;
};

} // namespace vxp::shell
