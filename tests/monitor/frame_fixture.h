#pragma once
// An online frame on a real database, driven by hand: a manual clock, a
// stand-in link that records every request and takes replies put in by the
// test, and prompts that answer at once.
#include "../online/reply_fixture.h"
#include "../online/stand_in_link.h"
#include "../support/database_fixture.h"

#include "editor/core/working_copy.h"
#include "link/command_set.h"
#include "monitor/online_frame.h"

#include <QAbstractButton>
#include <QDialog>
#include <QRegularExpression>

#include <deque>

namespace vxp::monitor {

using StandInLink = online::StandInLink;

// The text as written in the source: texts the language file did not know
// yet come back wrapped in "LA(...)".
inline QString sourceOf(const QString& shown) {
    QString text = shown;
    return text.replace(QRegularExpression(QStringLiteral("LA\\(([^)]*)\\)")), QStringLiteral("\\1"));
}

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
        DatabaseFixture::TearDown();
    }

    // The frame of the model, monitoring from its first loop turn on; its
    // first partition read is answered so that commands can leave.
    OnlineFrame& begin(catalog::ModelCode model, catalog::FirmwareByte firmware, bool partitioned = false) {
        frame_.reset();
        panel_.firmware = firmware;
        copy_ = std::make_unique<editor::WorkingCopy>(model, firmware);
        copy_->setBit(675, 0, partitioned);
        frame_ = createOnlineFrame(model, clock_, data(), *copy_, panel_);
        frame_->setClient(kClient);
        frame_->setPrompts(
            {[this](QWidget*, const link::LinkMessage& message) {
                 told_ << sourceOf(message.caption) + u'|' + sourceOf(message.text);
             },
             [this](QDialog& dialog) { return modal_ ? modal_(dialog) : int(QDialog::Rejected); }});
        frame_->iniciaFrameOnline(link_, link::LinkKind::LanTcp);
        frame_->start();
        clock_.advance(2000);
        frame_->loopTick();
        reply(link::kPartitionSwitchMarker);
        link_.sent.clear();
        return *frame_;
    }

    // One loop turn later.
    void turn() {
        clock_.advance(500);
        frame_->loopTick();
    }
    void reply(std::uint8_t code, const online::Bytes& payload = {}) {
        const auto command = static_cast<char>(code | link::kReplyBit);
        const QByteArray message =
            QByteArray(1, static_cast<char>(payload.size() + 1)) + command + bytesOf(payload);
        link_.replies.push_back({code, message});
        frame_->replyQueued();
    }
    // The request that the next loop turn sends.
    QByteArray nextRequest() {
        const std::size_t before = link_.sent.size();
        turn();
        return link_.sent.size() > before ? link_.sent.back() : QByteArray();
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
    StandInLink link_;
    std::unique_ptr<OnlineFrame> frame_;
    QStringList told_;
    std::function<int(QDialog&)> modal_;
};

} // namespace vxp::monitor
