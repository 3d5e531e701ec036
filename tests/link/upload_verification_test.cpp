// What an upload writes, the download that reads it back, and the comparison
// that names the first address the panel gave back otherwise.
#include "link/upload_verification.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

// A configuration image with no all-zero block at address 0.
QByteArray filledImage(int size) {
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = static_cast<char>(i % 251 + 1);
    return image;
}

TransferSetup uploadOf(TransferAction action, catalog::ModelCode model, int tabIndex = 0) {
    TransferSetup setup;
    setup.action = action;
    setup.model = model;
    setup.tabIndex = tabIndex;
    setup.tcp = true;
    return setup;
}

TEST(UploadVerification, readBackIsTheDownloadOfTheSameSubject) {
    const std::pair<RequestedAction, std::optional<RequestedAction>> cases[] = {
        {RequestedAction::UploadConfiguration, RequestedAction::DownloadConfiguration},
        {RequestedAction::UploadNames, RequestedAction::DownloadNames},
        {RequestedAction::UploadDevices, RequestedAction::DownloadDevices},
        {RequestedAction::DownloadConfiguration, std::nullopt},
        {RequestedAction::DownloadEvents, std::nullopt},
        {RequestedAction::Connect, std::nullopt},
    };
    for (const auto& [upload, readBack] : cases)
        EXPECT_EQ(readBackActionOf(upload), readBack) << static_cast<int>(upload);
}

TEST(UploadVerification, writtenRangesAreWhatTheUploadSends) {
    QByteArray configuration = filledImage(9215);
    QByteArray largeConfiguration = filledImage(254241);
    largeConfiguration[3866] = 2; // three users: only the first block of the user table
    largeConfiguration[3867] = 0;
    QByteArray devices = filledImage(511);
    devices.replace(189, 189, QByteArray(189, '\0')); // the second TCP block is all zero
    QByteArray zeroConfiguration(9215, '\0');

    TransferSetup stoppingDevices = uploadOf(TransferAction::UploadDevices, 24);
    stoppingDevices.stopAtZeroBlock = true;
    const struct {
        const char* name;
        TransferSetup setup;
        TransferImages images;
        TransferPlan written;
    } cases[] = {
        {"model 24, whole",
         uploadOf(TransferAction::UploadConfiguration, 24),
         {&configuration},
         {{0, 239}, {256, 375}, {512, 700}, {5888, 6142}}},
        {"model 30, whole: the read-only 1776-1781 is passed over",
         uploadOf(TransferAction::UploadConfiguration, 30),
         {&configuration},
         {{0, 239}, {256, 375}, {512, 760}, {1024, 1554}, {1792, 1793}, {5888, 6142}}},
        {"model 24, Geral 2 page",
         uploadOf(TransferAction::UploadConfiguration, 24, 2),
         {&configuration},
         {{553, 553}, {685, 703}}},
        // Ranges 15-17 (232088-252312) touch one another; the user table
        // continues at 29440 after its first block.
        {"model 37, whole, three users",
         uploadOf(TransferAction::UploadConfiguration, 37),
         {&largeConfiguration},
         {{512, 760},
          {1024, 1554},
          {1805, 1887},
          {2048, 3007},
          {3073, 3104},
          {3328, 3353},
          {3866, 3867},
          {5888, 6142},
          {8613, 8646},
          {8679, 8715},
          {8944, 8948},
          {8960, 9148},
          {29440, 43775},
          {44288, 48383},
          {232088, 252312},
          {252824, 253258},
          {253272, 253706},
          {253720, 254239}}},
        {"devices stop after the all-zero block",
         stoppingDevices,
         {nullptr, nullptr, nullptr, &devices},
         {{5376, 5753}}},
        {"devices without the stop",
         uploadOf(TransferAction::UploadDevices, 24),
         {nullptr, nullptr, nullptr, &devices},
         {{5376, 5886}}},
        {"an all-zero configuration is refused before anything is written",
         uploadOf(TransferAction::UploadConfiguration, 24),
         {&zeroConfiguration},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writtenRanges(c.setup, c.images), c.written);
    }
}

TEST(UploadVerification, aReadBackThatGaveEverythingBackMatches) {
    QByteArray configuration = filledImage(9215);
    UploadVerification verification(uploadOf(TransferAction::UploadConfiguration, 24), {&configuration});
    EXPECT_EQ(verification.readBackAction(), RequestedAction::DownloadConfiguration);
    const TransferImages readBack = verification.readBackImages();
    ASSERT_NE(readBack.configuration, nullptr);
    EXPECT_NE(readBack.configuration, &configuration);
    *readBack.configuration = configuration;
    EXPECT_EQ(verification.compare(), std::nullopt);
}

TEST(UploadVerification, differencesAreCountedOnTheWrittenRangesOnly) {
    QByteArray configuration = filledImage(9215);
    UploadVerification verification(uploadOf(TransferAction::UploadConfiguration, 30), {&configuration});
    QByteArray& readBack = *verification.readBackImages().configuration;
    readBack = configuration;
    readBack[1777] = 0x55; // read-only, never written
    readBack[8000] = 0x55; // outside the plan
    readBack[301] = 0x55;  // written
    readBack[5890] = 0x55; // written
    EXPECT_EQ(verification.compare(), (UploadMismatch{301, 2}));
}

TEST(UploadVerification, aWrittenByteTheReadBackNeverReachedDiffers) {
    QByteArray configuration = filledImage(9215);
    UploadVerification verification(uploadOf(TransferAction::UploadConfiguration, 24, 2), {&configuration});
    EXPECT_EQ(verification.tabIndex(), 2);
    EXPECT_EQ(verification.compare(), (UploadMismatch{553, 1 + 19}));
}

TEST(UploadVerification, namesAreComparedAtTheirPanelAddresses) {
    // The large panel: names 48384-134847 in the names image, names
    // extension 1 (254241-254704) in the second names image.
    QByteArray names = filledImage(134847 - 48384 + 1);
    QByteArray secondNames = filledImage(254704 - 254241 + 1);
    UploadVerification verification(uploadOf(TransferAction::UploadNames, 37),
                                    {nullptr, &names, &secondNames, nullptr});
    EXPECT_EQ(verification.readBackAction(), RequestedAction::DownloadNames);
    const TransferImages readBack = verification.readBackImages();
    EXPECT_EQ(readBack.configuration, nullptr);
    *readBack.names = names;
    *readBack.secondNames = secondNames;
    (*readBack.secondNames)[5] = static_cast<char>(~secondNames[5]);
    EXPECT_EQ(verification.compare(), (UploadMismatch{254241 + 5, 1}));
}

TEST(UploadVerification, theTextNamesTheAddressAndTheCount) {
    EXPECT_EQ(uploadMismatchText({301, 2}),
              QString::fromUtf8(
                  "Falha na verificação do envio: primeiro endereço diferente 301, 2 bytes diferentes"));
}

} // namespace
} // namespace vxp::link
