#pragma once
// What one transfer moved, counted from the link's progress reports: the
// bytes of the plan, the blocks the panel answered and the time between the
// first and the last report; and the result line that names it.
#include "link/link_kind.h"

#include <QElapsedTimer>
#include <QString>

namespace vxp::shell {

class TransferTally {
  public:
    // A new transfer starts: nothing counted.
    void reset();
    // One progress report: every rise of the bytes done is one block answered.
    void progress(qint64 done, qint64 total);

    qint64 bytes() const { return bytes_; }
    int blocks() const { return blocks_; }
    qint64 elapsedMs() const { return elapsedMs_; }

  private:
    qint64 bytes_ = 0;
    int blocks_ = 0;
    qint64 elapsedMs_ = 0;
    bool started_ = false;
    QElapsedTimer clock_;
};

// "Configuração enviada: 2137 bytes, 21 blocos, 0,4 s".
QString transferResultText(link::RequestedAction action, const TransferTally& tally);
// That the transfer of the action did not complete.
QString transferFailedText(link::RequestedAction action);

} // namespace vxp::shell
