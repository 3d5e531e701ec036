#pragma once
// An online frame on a real database, driven by hand: a manual clock, a link
// that records every request and carries it to a panel on an in-memory line,
// which answers when the test says so, and prompts that answer at once.
#include "../online/reply_fixture.h"
#include "../online/stand_in_link.h"
#include "../support/database_fixture.h"

#include "editor/core/working_copy.h"
#include "link/command_set.h"
#include "monitor/online_frame.h"

#include <QAbstractButton>
#include <QDialog>

#include <optional>

namespace vxp::monitor {

using StandInLink = online::StandInLink;

inline QByteArray bytesOf(const online::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

class FrameFixture : public db::DatabaseFixture {
  protected:
    static constexpr int kClient = 5;

    void SetUp() override {
        DatabaseFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
    }
    void TearDown() override {
        frame_.reset();
        link_.reset();
        DatabaseFixture::TearDown();
    }

    // The frame of the model, monitoring from its first loop turn on; its
    // first partition read is answered so that commands can leave.
    OnlineFrame& begin(catalog::ModelCode model, catalog::FirmwareByte firmware, bool partitioned = false) {
        frame_.reset();
        link_.reset();
        farEnd_.emplace(link::LinkKind::LanTcp, model, firmware);
        // Bit 0 of the partitioning switch, which the first partition read fetches.
        farEnd_->memory().write(675, QByteArray(1, partitioned ? '\1' : '\0'));
        link_.emplace(*farEnd_);
        link_->onReply = [this] { frame_->replyQueued(); };
        panel_.firmware = firmware;
        copy_ = std::make_unique<editor::WorkingCopy>(model, firmware);
        // The link leaves partition replies to the session; the copy holds the switch already.
        copy_->setBit(675, 0, partitioned);
        frame_ = createOnlineFrame(model, clock_, data(), *copy_, panel_);
        frame_->setClient(kClient);
        frame_->setPrompts(
            {[this](QWidget*, const link::LinkMessage& message) {
                 told_ << db::sourceTexts(message.caption) + u'|' + db::sourceTexts(message.text);
             },
             [this](QDialog& dialog) { return modal_ ? modal_(dialog) : int(QDialog::Rejected); }});
        frame_->iniciaFrameOnline(*link_, link::LinkKind::LanTcp);
        frame_->start();
        clock_.advance(2000);
        frame_->loopTick();
        if (!link_->sent.empty() && link_->sent.front()[0] == '\0') farEnd_->answerNext(); // a partition read
        link_->sent.clear();
        return *frame_;
    }

    // One loop turn later.
    void turn() {
        clock_.advance(500);
        frame_->loopTick();
    }
    // A reply of chosen bytes, queued in place of the panel's answer to the
    // request waiting (any length a reply slot takes, beyond what one frame carries).
    void reply(std::uint8_t code, const online::Bytes& payload = {}) {
        farEnd_->ignoreNext();
        const auto command = static_cast<char>(code | link::kReplyBit);
        link_->queue(code, QByteArray(1, static_cast<char>(payload.size() + 1)) + command + bytesOf(payload));
    }
    // Loop turns, the panel answering every request, until it has answered a
    // request with the code (the general status unless told).
    void pollStatus(std::uint8_t code = 0x17) {
        for (int turns = 0; turns < 200; ++turns) {
            const std::size_t before = link_->sent.size();
            turn();
            farEnd_->answerAll();
            for (std::size_t i = before; i < link_->sent.size(); ++i)
                if (link_->sent[i][1] == static_cast<char>(code)) return;
        }
        ADD_FAILURE() << "the frame never sent request " << int(code);
    }
    // The request that the next loop turn sends.
    QByteArray nextRequest() {
        const std::size_t before = link_->sent.size();
        turn();
        return link_->sent.size() > before ? link_->sent.back() : QByteArray();
    }

    template <typename Widget> Widget& widget(const char* name) {
        auto* found = frame_->findChild<Widget*>(QString::fromLatin1(name));
        if (!found) ADD_FAILURE() << "no widget " << name;
        return *found;
    }
    void click(const char* button) { widget<QAbstractButton>(button).click(); }

    link::ManualClock clock_;
    online::ConnectedPanel panel_;
    std::unique_ptr<editor::WorkingCopy> copy_;
    std::optional<sim::InMemoryPanel> farEnd_;
    std::optional<StandInLink> link_;
    std::unique_ptr<OnlineFrame> frame_;
    QStringList told_;
    std::function<int(QDialog&)> modal_;
};

} // namespace vxp::monitor
