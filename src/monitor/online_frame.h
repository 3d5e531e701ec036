#pragma once
// The live view of a connected panel on the main window's "Online" page. The
// frame hosts the online loop: its timer drives the loop, the link's queued
// replies are handled at once, and the loop's decoded replies land in the
// listener calls that each frame class shows in its own controls.
#include "link/clock.h"
#include "link/link_kind.h"
#include "monitor/online_records_db.h"
#include "monitor/operator_prompts.h"
#include "monitor/reply_tap.h"
#include "online/online_loop.h"

#include <QDateTime>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace vxp::db {
class DataModule;
}
namespace vxp::editor {
class WorkingCopy;
}
namespace vxp::link {
class PanelLink;
}

namespace vxp::monitor {

class OnlineFrame : public QWidget, protected online::OnlineListener {
    Q_OBJECT
  public:
    OnlineFrame(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                online::ConnectedPanel& panel, QWidget* parent = nullptr);
    ~OnlineFrame() override;

    void setClient(int clientCode);
    void setModel(catalog::ModelCode model) { model_ = model; }
    // "Varredura manual do barramento": only the Novo and large-panel frames offer the scan.
    virtual void setManualBusScan(bool) {}
    // After the link has connected, before start(): captions, clock pickers,
    // cleared zone flags and troubles, the command buttons enabled.
    void iniciaFrameOnline(link::PanelLink& link);
    // The same over any requests (the link, or a stand-in).
    void iniciaFrameOnline(online::OnlineRequests& requests, link::LinkKind kind);
    void start();
    void requestHangUp();
    void requestReconfigure();
    void setOnlinePageShown(bool shown);
    // After a configuration download (1) or upload (0); the mode changes nothing.
    void atualizaParticionamento(int mode);
    // The program closes.
    void stop();
    bool running() const;

    void setPrompts(OperatorPrompts prompts) { prompts_ = std::move(prompts); }

    // What the frame's timers run: a loop tick (every OnlineLoop::kTickMs)
    // and the one-second step with the computer's time.
    void loopTick();
    void secondElapsed(const QDateTime& now);
    // A reply is waiting in the link's queue.
    void replyQueued();

  signals:
    // The loop's end of monitoring is this signal itself: the main window
    // closes the connection and hides the frame.
    void monitoringEnded();
    // The panel reported another firmware byte, now stored with the client.
    void firmwareChanged();

  protected:
    db::DataModule& data() { return data_; }
    int clientCode() const { return clientCode_; }
    catalog::ModelCode model() const { return model_; }
    online::FrameKind frameKind() const { return online::frameKindFor(model_); }
    online::ConnectedPanel& panel() { return panel_; }
    const online::ConnectedPanel& panel() const { return panel_; }
    editor::WorkingCopy& copy() { return copy_; }
    const editor::WorkingCopy& copy() const { return copy_; }
    // Null before iniciaFrameOnline.
    online::OnlineLoop* loop() { return loop_.get(); }
    std::uint8_t pendingRequest() const { return loop_ ? loop_->pendingRequest() : 0; }
    const OperatorPrompts& prompts() const { return prompts_; }
    // The button's command leaves on the loop's next free turn.
    void queue(const online::OperatorCommand& command);

    // Where the partition reads land: the editor's working copy, unless the
    // frame keeps its own.
    virtual link::PartitionTarget& partitionTarget();
    // The frame's own part of iniciaFrameOnline.
    virtual void prepareControls() = 0;
    // A reply the loop is about to decode.
    virtual void replyTaken(const link::QueuedReply&) {}
    // The frame's part of the one-second step.
    virtual void oneSecond(const QDateTime&) {}
    virtual void showPartitioning() {}

    void partitioningChanged() override { showPartitioning(); }
    void showMessage(const link::LinkMessage& message) override;
    // A command button disables itself until its reply; the focus it had
    // stays with the frame instead of moving on to the next control, which
    // would scroll the page away from the lamps the command changes.
    bool focusNextPrevChild(bool next) override;

  private:
    class Records;

    const link::Clock& clock_;
    db::DataModule& data_;
    editor::WorkingCopy& copy_;
    online::ConnectedPanel& panel_;
    std::unique_ptr<Records> records_;
    OperatorPrompts prompts_ = standardOperatorPrompts();
    catalog::ModelCode model_ = 0;
    int clientCode_ = 0;
    std::unique_ptr<online::OnlineRequests> ownRequests_;
    std::unique_ptr<ReplyTap> tap_;
    std::unique_ptr<online::OnlineLoop> loop_;
    QMetaObject::Connection replyConnection_;
    QTimer loopTimer_;
    QTimer secondTimer_;
};

// The frame class of the model: 65 Novo, 52 ORX 330 NET, 37 the large panel,
// 81 the GPRS communicator, every other code the first-generation frame.
std::unique_ptr<OnlineFrame> createOnlineFrame(catalog::ModelCode model, const link::Clock& clock,
                                               db::DataModule& data, editor::WorkingCopy& copy,
                                               online::ConnectedPanel& panel, QWidget* parent = nullptr);

} // namespace vxp::monitor
