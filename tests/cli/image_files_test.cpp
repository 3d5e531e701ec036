// An upload file is checked against the image it fills without being read
// whole: a device without an end or a file of gigabytes is refused at once.
#include "cli/image_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::cli {
namespace {

TransferOptions configurationUpload(const QString& file) {
    TransferOptions options;
    options.model = 24;
    options.upload = true;
    options.inFile = file;
    return options;
}

bool makeFile(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size); // sparse: nothing written
}

TEST(ImageFiles, uploadFileLargerThanTheImage_isRefusedWithoutReadingItWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 image = 9215; // the configuration image of model 24
    ASSERT_TRUE(makeFile(dir.filePath("exact"), image));
    ASSERT_TRUE(makeFile(dir.filePath("one more"), image + 1));
    ASSERT_TRUE(makeFile(dir.filePath("three gigabytes"), 3LL << 30));
    ASSERT_TRUE(makeFile(dir.filePath("short"), image - 1));
    const struct {
        QString file;
        bool accepted;
        const char* says;
    } cases[] = {
        {dir.filePath("exact"), true, ""},
        {dir.filePath("one more"), false, "more than 9215 bytes"},
        {dir.filePath("three gigabytes"), false, "more than 9215 bytes"},
        {QStringLiteral("/dev/zero"), false, "more than 9215 bytes"},
        {dir.filePath("short"), false, "holds 9214 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ImageSet images(24);
        const auto error = loadUploadFile(configurationUpload(c.file), images);
        EXPECT_EQ(!error, c.accepted);
        if (error) {
            EXPECT_TRUE(error->contains(QLatin1String(c.says))) << error->toStdString();
        }
        EXPECT_EQ(images.configuration.size(), image);
    }
}

} // namespace
} // namespace vxp::cli
