/*
 * Tests the pure helpers behind an upload and the rule that decides what the window allows.
 * Account digits are read from raw bytes, a configured account is compared with a connection's
 * account text, and a rebuilt image is compared with its working copy. A table fixes what
 * operationState enables for each window state, profile and model code.
 */
#include "editor/core/working_copy.h"
#include "shell/operation_state.h"
#include "shell/upload_checks.h"

#include <gtest/gtest.h>

namespace vxp::shell {
namespace {

struct DigitsCase {
    QByteArray bytes;
    const char* text;
};

// Each nibble becomes one digit, except A, which becomes 0. So 0x1A 0x2B gives "102B" and 0xAA
// 0xAA gives "0000", while "09F0" passes through unchanged.
TEST(UploadChecks, accountDigitsReadThePanelZeroAsZero) {
    const DigitsCase cases[] = {
        {QByteArray::fromHex("1a2b"), "102B"},
        {QByteArray::fromHex("aaaa"), "0000"},
        {QByteArray::fromHex("09f0"), "09F0"},
    };
    for (const DigitsCase& c : cases)
        EXPECT_EQ(accountDigitsText(c.bytes), QString::fromLatin1(c.text));
}

TEST(UploadChecks, configuredAccountIsComparedWithTheConnectionsAccount) {
    // A 9215-byte image for model 65 holds the account at 512 and 513. The comparison ignores
    // letter case ("102b" matches), and an empty image is reported as differing.
    QByteArray image(9215, '\0');
    image[512] = char(0x1A);
    image[513] = char(0x2B);
    EXPECT_TRUE(configuredAccountDiffers(image, 65, QStringLiteral("1A2B"))); // 0x1A reads "10"
    EXPECT_FALSE(configuredAccountDiffers(image, 65, QStringLiteral("102b")));
    EXPECT_TRUE(configuredAccountDiffers(QByteArray(), 65, QStringLiteral("1234")));
}

TEST(UploadChecks, rebuiltImageMatchesItsWorkingCopyAndATamperedOneDoesNot) {
    // Bytes 512 to 515 are set to 0x12 to 0x15, so the rebuilt image matches its copy until byte
    // 514 is overwritten.
    editor::WorkingCopy copy(65, 0x50);
    for (int i = 0; i < 4; ++i)
        copy.setByte(512 + i, static_cast<std::uint8_t>(0x12 + i));
    QByteArray image = copy.rebuildImage();
    EXPECT_TRUE(imageMatchesWorkingCopy(image, copy));
    image[514] = char(0x99);
    EXPECT_FALSE(imageMatchesWorkingCopy(image, copy));
}

// The flags follow the order of each table row. connectEnabled and pageTransfersEnabled are left
// out of the table because the loop derives them from the state alone.
struct StateCase {
    WindowState state;
    db::Profile profile;
    catalog::ModelCode model;
    bool editorPage, transfers, onlinePage, clientsButton, dataPages, events, backup;
};

TEST(OperationState, followsTheWindowStateAndTheProfile) {
    // Model 81 under Supervisor loses the data pages and events that model 65 shows, and a Monitor
    // gets nothing enabled.
    const StateCase cases[] = {
        {WindowState::NoClient, db::Profile::Supervisor, 0, false, false, false, true, false, false, false},
        {WindowState::ClientOpen, db::Profile::Supervisor, 65, true, false, false, true, true, true, true},
        {WindowState::ClientOpen, db::Profile::Supervisor, 81, true, false, false, true, false, false, true},
        {WindowState::ClientOpen, db::Profile::Operador, 65, false, false, false, false, false, true, false},
        {WindowState::ClientOpen, db::Profile::Monitor, 65, false, false, false, false, false, false, false},
        {WindowState::Connected, db::Profile::Administrador, 65, true, true, true, false, true, true, true},
        {WindowState::Connected, db::Profile::Operador, 24, false, false, true, false, false, true, false},
    };
    for (const StateCase& c : cases) {
        const OperationState s = operationState(c.state, c.profile, c.model);
        EXPECT_EQ(s.editorPageShown, c.editorPage);
        EXPECT_EQ(s.transfersEnabled, c.transfers);
        EXPECT_EQ(s.onlinePageShown, c.onlinePage);
        EXPECT_EQ(s.clientsButtonEnabled, c.clientsButton);
        EXPECT_EQ(s.connectEnabled, c.state != WindowState::NoClient);
        EXPECT_EQ(s.dataPagesShown, c.dataPages);
        EXPECT_EQ(s.eventsEnabled, c.events);
        EXPECT_EQ(s.backupEnabled, c.backup);
        EXPECT_EQ(s.pageTransfersEnabled, c.state == WindowState::Connected);
    }
}

} // namespace
} // namespace vxp::shell
