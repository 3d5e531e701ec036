/*
 * Drives the wireless-devices page through its download and upload buttons over a real database.
 * The link transfer is replaced by a lambda that records each call, fills downloaded blocks with a
 * chosen byte and reports completion or failure. The tests then follow the block through storage:
 * its size by model, one row per client, the history event written, and what the operator is told
 * through told_.
 */
#include "dialog_fixture.h"

#include "db/history.h"
#include "devices/device_store.h"
#include "devices/devices_frame.h"

#include <QLabel>

#include <memory>

namespace vxp::devices {
namespace {

constexpr int kClient = 4;
// The tests expect this model's device block to be 97238 bytes; kMainFamilyPanel and model 30
// expect 513.
constexpr catalog::ModelCode kLargePanel = 37;
constexpr catalog::ModelCode kMainFamilyPanel = 65;

struct TransferCall {
    link::RequestedAction action;
    QByteArray devices; // as the panel got it (upload) or before it was filled (download)
};

// A page over a real database whose transfers a fake runner answers: a
// download fills the block with fill_, and every transfer returns completes_.
class DevicesPage : public app::DialogFixture {
  protected:
    // The base SetUp must succeed before the page is built over its database. The client is opened
    // as Administrador, which is the name the stored-copy line shows later.
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
        page_ = std::make_unique<TFrameDispRF>(data(), recordingBoxes());
        page_->setModel(kMainFamilyPanel);
        page_->setClient(kClient);
        // The block is copied before it is filled, so a download's recorded bytes are what the
        // page handed over (zeros) and the stored block shows what the runner wrote.
        page_->setTransferRunner([this](link::RequestedAction action, const link::TransferImages& images) {
            calls_.append({action, images.devices ? *images.devices : QByteArray()});
            if (action == link::RequestedAction::DownloadDevices && images.devices)
                images.devices->fill(fill_);
            // completes_ false stands for a transfer that did not finish; the page must then store
            // nothing and tell nothing.
            return completes_;
        });
        page_->setTransferEnabled(true);
    }

    // fill_ is set before the click because the runner reads it while the click is handled, and
    // the results are checked right after it returns.
    void download(char fill) {
        fill_ = fill;
        page_->downloadButton()->click();
    }
    int storedRows() {
        return scalar(QStringLiteral("SELECT count(*) FROM DISPRFORX WHERE ORXCLIENTE_ORXCODIGO = ?"),
                      {kClient})
            .toInt();
    }
    // An absent copy gives an empty block, so comparisons fail cleanly instead of dereferencing
    // nothing.
    QByteArray storedBlock() { return readDevices(data(), kClient).value_or(StoredDevices{}).block; }
    int lastHistoryEvent() { return lastHistoryRow().value(0).toInt(); }

    std::unique_ptr<TFrameDispRF> page_;
    QList<TransferCall> calls_;
    char fill_ = 0;
    bool completes_ = true;
};

TEST_F(DevicesPage, downloadByModel_storesBlockOfModelSize) {
    const struct {
        catalog::ModelCode model;
        int size;
    } cases[] = {{kLargePanel, 97238}, {kMainFamilyPanel, 513}, {30, 513}};
    for (const auto& c : cases) {
        calls_.clear();
        page_->setModel(c.model);
        // A non-zero fill tells the stored block apart from the zeroed block the page passed in.
        download('\x5A');
        ASSERT_EQ(calls_.size(), 1) << int(c.model);
        EXPECT_EQ(calls_[0].action, link::RequestedAction::DownloadDevices);
        // The page hands the runner a zeroed block as long as the model needs: 97238 bytes for
        // kLargePanel and 513 for the others.
        EXPECT_EQ(calls_[0].devices, QByteArray(c.size, '\0')) << int(c.model);
        EXPECT_EQ(storedBlock(), QByteArray(c.size, '\x5A')) << int(c.model);
        EXPECT_EQ(lastHistoryEvent(), int(db::HistoryEvent::DevicesReceived));
    }
}

TEST_F(DevicesPage, downloadTwice_keepsOneRowTheNewer) {
    download('\x01');
    download('\x02');
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(storedBlock(), QByteArray(513, '\x02'));
    // The stored-copy line names the operator who stored the current copy.
    EXPECT_TRUE(page_->storedCopyLine()->text().contains(QStringLiteral("Administrador")));
}

TEST_F(DevicesPage, transferNotCompleted_storesNothing) {
    completes_ = false;
    download('\x01');
    EXPECT_EQ(storedRows(), 0);
    EXPECT_NE(lastHistoryEvent(), int(db::HistoryEvent::DevicesReceived));
    // An unfinished transfer writes no row and no DevicesReceived event, and shows no message.
    EXPECT_TRUE(told_.isEmpty());
}

TEST_F(DevicesPage, storeFails_keepsOldCopyAndTellsOperator) {
    download('\x01');
    // Makes the new row fail after the old one was removed.
    ASSERT_TRUE(exec(QStringLiteral(
        "ALTER TABLE DISPRFORX ADD CONSTRAINT SMALL_BLOCKS CHECK (OCTET_LENGTH(DRF_BINDADOS) < 600)")));
    // On the large panel the downloaded block is 97238 bytes and breaks the check, so the insert
    // fails after the old row's removal; the next check shows that the removal was undone too.
    page_->setModel(kLargePanel);
    download('\x02');
    EXPECT_EQ(storedBlock(), QByteArray(513, '\x01'));
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(told_[0].text, QStringLiteral("Não foi possível gravar os dispositivos sem fio."));
}

TEST_F(DevicesPage, uploadWithoutStoredCopy_showsErrorAndSendsNothing) {
    page_->uploadButton()->click();
    EXPECT_TRUE(calls_.isEmpty());
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(told_[0].text, QStringLiteral("Não há dispositivos sem fio a serem enviados."));
    EXPECT_EQ(told_[0].icon, ui::MessageIcon::Critical);
}

TEST_F(DevicesPage, uploadWithStoredCopy_sendsStoredBytesInModelSize) {
    // Bytes i*7 wrap around as char, so a shifted, cut or reordered copy would not match.
    QByteArray stored(513, '\0');
    for (int i = 0; i < stored.size(); ++i)
        stored[i] = char(i * 7);
    ASSERT_TRUE(storeDevices(data(), kClient, stored).saved);
    const struct {
        catalog::ModelCode model;
        QByteArray sent;
    } cases[] = {{kMainFamilyPanel, stored}, {kLargePanel, stored + QByteArray(97238 - 513, '\0')}};
    for (const auto& c : cases) {
        calls_.clear();
        page_->setModel(c.model);
        page_->uploadButton()->click();
        ASSERT_EQ(calls_.size(), 1) << int(c.model);
        EXPECT_EQ(calls_[0].action, link::RequestedAction::UploadDevices);
        EXPECT_EQ(calls_[0].devices, c.sent) << int(c.model);
        EXPECT_EQ(lastHistoryEvent(), int(db::HistoryEvent::DevicesSent));
    }
    EXPECT_TRUE(told_.isEmpty());
}

} // namespace
} // namespace vxp::devices
