/*
 * Base of every online frame. It owns the OnlineLoop, a ReplyTap over the requests, the database
 * records and two timers. iniciaFrameOnline builds the loop, over a link's session engine or over
 * given requests, then lets the subclass prepare its controls. start runs the loop and both
 * timers, and monitoringEnded stops the timers. Most public calls pass straight to the loop and do
 * nothing while there is none.
 */
#include "monitor/online_frame.h"

#include "editor/core/working_copy.h"
#include "link/panel_link.h"
#include "online/online_requests.h"

namespace vxp::monitor {

// The database records of the loop, and the frame's word that the firmware changed.
class OnlineFrame::Records final : public online::OnlineRecords {
  public:
    Records(OnlineFrame& frame, db::DataModule& data) : database(data), frame_(frame) {}

    void storeFirmware(catalog::FirmwareByte firmware) override {
        database.storeFirmware(firmware);
        // The signal goes out after the store, so its receivers find the new byte already stored
        // with the client.
        emit frame_.firmwareChanged();
    }
    void recordHistory(const online::HistoryEntry& entry) override { database.recordHistory(entry); }

    DatabaseOnlineRecords database;

  private:
    OnlineFrame& frame_;
};

OnlineFrame::OnlineFrame(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                         online::ConnectedPanel& panel, QWidget* parent)
    : QWidget(parent), clock_(clock), data_(data), copy_(copy), panel_(panel),
      records_(std::make_unique<Records>(*this, data)) {
    loopTimer_.setInterval(static_cast<int>(online::OnlineLoop::kTickMs));
    secondTimer_.setInterval(1000);
    connect(&loopTimer_, &QTimer::timeout, this, &OnlineFrame::loopTick);
    // The wall time is read at each timeout, so oneSecond always gets the computer's current time.
    connect(&secondTimer_, &QTimer::timeout, this, [this] { secondElapsed(QDateTime::currentDateTime()); });
    connect(this, &OnlineFrame::monitoringEnded, this, [this] {
        loopTimer_.stop();
        secondTimer_.stop();
    });
}

bool OnlineFrame::focusNextPrevChild(bool next) {
    const QWidget* focused = window()->focusWidget();
    // Focus stays on the frame only when the focused widget is disabled and lies inside this
    // frame; in every other case the normal tab order applies.
    if (focused && !focused->isEnabled() && isAncestorOf(focused)) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

OnlineFrame::~OnlineFrame() {
    // The link then stops calling replyQueued on a frame that is being destroyed.
    disconnect(replyConnection_);
}

void OnlineFrame::setClient(int clientCode) {
    clientCode_ = clientCode;
    records_->database.setClient(clientCode);
}

void OnlineFrame::iniciaFrameOnline(link::PanelLink& link) {
    // Starting again first drops the previous link's connection, so a reply is never handled
    // twice.
    disconnect(replyConnection_);
    link::SessionEngine* engine = link.engine();
    // A link without a session engine builds no new loop and makes no connection.
    if (!engine) return;
    // The frame owns these requests because the tap and the loop built over them outlive this
    // call. Partition reads go to partitionTarget().
    ownRequests_ = std::make_unique<online::SessionEngineRequests>(*engine, partitionTarget());
    iniciaFrameOnline(*ownRequests_, link.kind());
    // The connection is made only after the loop exists, so the first replyQueued already finds a
    // loop.
    replyConnection_ = connect(&link, &link::PanelLink::replyQueued, this, &OnlineFrame::replyQueued);
}

void OnlineFrame::iniciaFrameOnline(online::OnlineRequests& requests, link::LinkKind kind) {
    online::OnlineListener& listener = *this;
    // The old loop is destroyed before the tap it uses is replaced below.
    loop_.reset();
    tap_ =
        std::make_unique<ReplyTap>(requests, [this](const link::QueuedReply& reply) { replyTaken(reply); });
    // model_ goes into the loop's configuration, so setModel must come before this call;
    // createOnlineFrame sees to that.
    loop_ = std::make_unique<online::OnlineLoop>(clock_, *tap_, listener, *records_, panel_,
                                                 online::OnlineLoopConfig{model_, kind});
    // Runs last, when the loop and the tap are already in place.
    prepareControls();
}

link::PartitionTarget& OnlineFrame::partitionTarget() {
    return copy_;
}

// Before iniciaFrameOnline has built a loop, neither the loop nor the timers start.
void OnlineFrame::start() {
    if (!loop_) return;
    loop_->start();
    secondTimer_.start();
    loopTimer_.start();
}

void OnlineFrame::requestHangUp() {
    if (loop_) loop_->requestHangUp();
}

void OnlineFrame::requestReconfigure() {
    if (loop_) loop_->requestReconfigure();
}

void OnlineFrame::setOnlinePageShown(bool shown) {
    if (loop_) loop_->setOnlinePageShown(shown);
}

void OnlineFrame::atualizaParticionamento(int) {
    // The mode argument is ignored.
    showPartitioning();
}

void OnlineFrame::stop() {
    if (loop_) loop_->stop();
}

bool OnlineFrame::running() const {
    return loop_ && loop_->running();
}

void OnlineFrame::loopTick() {
    if (loop_) loop_->tick();
}

void OnlineFrame::secondElapsed(const QDateTime& now) {
    oneSecond(now);
}

void OnlineFrame::replyQueued() {
    if (loop_) loop_->onReplyQueued();
}

void OnlineFrame::queue(const online::OperatorCommand& command) {
    if (loop_) loop_->queueCommand(command);
}

void OnlineFrame::showMessage(const link::LinkMessage& message) {
    if (prompts_.tell) prompts_.tell(this, message);
}

} // namespace vxp::monitor
