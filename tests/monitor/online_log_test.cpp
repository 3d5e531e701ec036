/*
 * Writes the online log through OnlineLog into a temporary folder, with a fixed clock, and reads
 * the file back. Each write opens a new entry: a CRLF, the application version, the time to the
 * millisecond, the message and then the bytes in hex. The file name is built from the client name
 * and the date. A disabled log creates no file. Backslashes in the client name never reach the
 * file name. A symbolic link that already sits at the log's name is neither followed nor replaced.
 */
#include "monitor/online_log.h"

#include "catalog/app_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::monitor {
namespace {

// Fixed clock handed to every log: the date gives the 050324 (ddMMyy) part of the file name, and
// the time gives the 10:05:07 042 stamp.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 5, 7, 42));

// Returns an empty string when the file can't be opened, so a missing log never equals any of the
// expected texts.
QString contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

TEST(OnlineLog, entries_appendVersionTimeMessageAndBytesTwentyToALine) {
    QTemporaryDir folder;
    const OnlineLog log(folder.path(), QStringLiteral("Loja São João"), true, [] { return kNow; });
    QByteArray bytes;
    // 22 bytes cycling F0 to FF and then F0 to F5: two more than fit on one line, so the last two
    // move to an indented second line.
    for (int i = 0; i < 22; ++i)
        bytes.append(static_cast<char>(0xF0 + i % 16));
    log.write(QStringLiteral("Tratando status"), bytes);
    log.write(QStringLiteral("Fim tratando status"));

    // Version, two blanks, the time with milliseconds, then three blanks before the message.
    const QString head = catalog::applicationVersion() + QStringLiteral("  10:05:07 042   ");
    const QString expected =
        QStringLiteral("\r\n") + head +
        "Tratando status: F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF F0 F1 F2 F3 \r\n"
        "    F4 F5 \r\n" +
        QStringLiteral("\r\n") + head + "Fim tratando status\r\n";
    // "Loja São João" becomes LojaSaoJoao: the accents are dropped and the blanks removed.
    EXPECT_EQ(contentOf(QDir(folder.path()).filePath(QStringLiteral("ON_LojaSaoJoao_050324.TXT"))), expected);
}

// The large panel's frame puts the bytes on a line of their own, after four blanks.
TEST(OnlineLog, bytesOnTheNextLine_startAfterFourBlanks) {
    QTemporaryDir folder;
    const OnlineLog log(folder.path(), QStringLiteral("Loja"), true, [] { return kNow; });
    log.write(QStringLiteral("Tratando status"), QByteArray::fromHex("974F25"), OnlineLog::BytesAt::NextLine);
    const QString expected = QStringLiteral("\r\n") + catalog::applicationVersion() +
                             QStringLiteral("  10:05:07 042   Tratando status\r\n    97 4F 25 \r\n");
    EXPECT_EQ(contentOf(QDir(folder.path()).filePath(QStringLiteral("ON_Loja_050324.TXT"))), expected);
}

TEST(OnlineLog, disabledLog_writesNoFile) {
    QTemporaryDir folder;
    const OnlineLog log(folder.path(), QStringLiteral("Loja"), false, [] { return kNow; });
    log.write(QStringLiteral("Tratando status"), QByteArray(4, '\1'));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(OnlineLog, backslashesOfTheClientName_neverReachTheFileName) {
    QTemporaryDir folder;
    // The backslashes and dots vanish from the name, leaving only LojaCentro.
    const OnlineLog log(folder.path(), QStringLiteral("..\\..\\Loja\\Centro"), true, [] { return kNow; });
    log.write(QStringLiteral("Tratando status"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("ON_LojaCentro_050324.TXT")});
}

TEST(OnlineLog, symbolicLinkAtTheLogName_isNeverWrittenThrough) {
    // Checked with the link pointing at an existing file and with it dangling: the first keeps its
    // content, and the second is never created.
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "to a file" : "dangling");
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
        if (targetExists) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep");
        }
        const QString logPath = dir.filePath(QStringLiteral("ON_Loja_050324.TXT"));
        ASSERT_TRUE(QFile::link(target, logPath));

        const OnlineLog log(folder.path(), QStringLiteral("Loja"), true, [] { return kNow; });
        log.write(QStringLiteral("Tratando status"), QByteArray(4, '\1'));

        EXPECT_TRUE(QFileInfo(logPath).isSymLink());
        EXPECT_EQ(QFileInfo::exists(target), targetExists);
        if (targetExists) {
            EXPECT_EQ(contentOf(target), QStringLiteral("keep"));
        }
    }
}

} // namespace
} // namespace vxp::monitor
