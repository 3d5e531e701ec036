/*
 * Checks ConnectionLog, which writes one text file per client and day into a folder, using an
 * injected clock and a framing mode that decides how frames are named. Each record call takes a
 * name such as "TX", "RX" or "FIM", the frame bytes, a CRC with a flag saying whether to print it,
 * and the command code. It writes a time-stamped header naming the command and a wrapped hex dump;
 * "FIM" writes a disconnection line. Traffic counters run even with writing disabled, and the
 * tests also cover naming, day changes, unwritable or linked targets and a per-connection size
 * limit.
 */
#include "link/connection_log.h"

#include "catalog/app_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vxp::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One fixed clock for every log, so header times and the daily file name are known in advance.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 3, 5, 123));
const QString kTime = QStringLiteral("14:03:05 123");
const QString kClient = QStringLiteral("Cliente");
// COM_, the client name, then the day, month and two-digit year of the fixed clock.
const QString kLogName = QStringLiteral("COM_Cliente_050324.TXT");

// CRC bytes in these frames are placeholders: the log dumps them, never checks them.
const Bytes kSerialRead0100 = {0x02, 0x04, 0x12, 0x01, 0x00, 0x20, 0x5A, 0xA5, 0x03};

// Returns an empty string when the file cannot be opened, so a missing log fails the comparisons
// rather than the helper.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Compared as standard strings so that a failure prints readable text.
std::vector<std::string> toStd(const QStringList& lines) {
    std::vector<std::string> out;
    for (const QString& line : lines)
        out.push_back(line.toStdString());
    return out;
}

struct Record {
    QString name;
    Bytes frame;
    std::uint8_t code;
};

// Runs the records on a fresh log and returns the first line of each record.
std::vector<std::string> headerLines(LogFraming framing, catalog::ModelCode model,
                                     const std::vector<Record>& records) {
    // The folder is removed when this function returns, so the text is read before leaving.
    QTemporaryDir dir;
    ConnectionLog log(dir.path(), kClient, model, framing, true, [] { return kNow; });
    for (const Record& r : records)
        log.record(r.name, r.frame, 0, false, r.code);
    QStringList headers;
    // Only header lines start with the time stamp; the version line, dumps and CRC lines do not.
    for (const QString& line : readText(dir.filePath(kLogName)).split(QStringLiteral("\r\n")))
        if (line.startsWith(kTime)) headers << line;
    return toStd(headers);
}

// With writing disabled, neither records nor the end marker create any entry, hidden ones
// included.
TEST(ConnectionLog, disabled_createsNoFile) {
    QTemporaryDir dir;
    ConnectionLog log(dir.path(), kClient, 24, LogFraming::PanelFrame, false, [] { return kNow; });
    log.record(QStringLiteral("TX"), kSerialRead0100, 0x5AA5, true, 0x12);
    log.record(QStringLiteral("FIM"), {}, 0, false, 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// The counters run whether or not the file is written. In this sequence the three "RX" names give
// three round trips and the two "TENTATIVA" names give two retransmissions.
TEST(ConnectionLog, trafficOfTheConnection_isCountedWrittenOrNot) {
    for (const bool enabled : {true, false}) {
        QTemporaryDir dir;
        ConnectionLog log(dir.path(), kClient, 24, LogFraming::PanelFrame, enabled, [] { return kNow; });
        for (const char* name :
             {"TX", "RX", "TX", "TX TENTATIVA 2", "TX TENTATIVA 3", "RX", "TX", "RX", "FIM"})
            log.record(QString::fromLatin1(name), kSerialRead0100, 0x5AA5, true, 0x12);
        EXPECT_EQ(log.traffic().roundTrips, 3) << enabled;
        EXPECT_EQ(log.traffic().retransmissions, 2) << enabled;
    }
}

// The file opens with the version line and a blank line. A record is its header, the dump with a
// trailing space, the CRC line when the flag is set, and a blank line. "FIM" writes "DESCONEXÃO"
// with its own time stamp, and every line ends in CR LF.
TEST(ConnectionLog, recordAndEnd_laidOutExactly) {
    QTemporaryDir dir;
    ConnectionLog log(dir.path(), kClient, 24, LogFraming::PanelFrame, true, [] { return kNow; });
    log.record(QStringLiteral("TX"), kSerialRead0100, 0x5AA5, true, 0x12);
    log.record(QStringLiteral("FIM"), {}, 0, false, 0);

    const QString expected = QStringLiteral("Versão: ") + catalog::applicationVersion() +
                             QStringLiteral("\r\n"
                                            "\r\n"
                                            "14:03:05 123   TX: READ_EEPROM  0x0100\r\n"
                                            "TX: 02 04 12 01 00 20 5A A5 03 \r\n"
                                            "CRC: 5AA5\r\n"
                                            "\r\n"
                                            "14:03:05 123   DESCONEXÃO\r\n");
    EXPECT_EQ(readText(dir.filePath(kLogName)).toStdString(), expected.toStdString());
}

// Accents become plain letters, and spaces, punctuation and path separators are dropped, so "../"
// and backslash parts leave no separator in the file name.
TEST(ConnectionLog, clientName_reducedByKeyRule) {
    struct Case {
        QString client;
        QString fileName;
    };
    const Case cases[] = {
        {QStringLiteral("Loja São João, Ltda."), QStringLiteral("COM_LojaSaoJoaoLtda_050324.TXT")},
        {QStringLiteral("../Ótica: Ü-Centro (2)"), QStringLiteral("COM_OticaUCentro2_050324.TXT")},
        {QStringLiteral("..\\..\\Loja\\Centro"), QStringLiteral("COM_LojaCentro_050324.TXT")},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ConnectionLog log(dir.path(), c.client, 24, LogFraming::PanelFrame, true, [] { return kNow; });
        log.record(QStringLiteral("FIM"), {}, 0, false, 0);
        EXPECT_EQ(toStd(QDir(dir.path()).entryList(QDir::Files)), toStd({c.fileName}))
            << c.client.toStdString();
    }
}

// A record on a new day opens a new file, and each file gets the version line once, at its start.
TEST(ConnectionLog, newFileOnlyEachDay_getsVersionLine) {
    QTemporaryDir dir;
    QDateTime now = kNow;
    ConnectionLog log(dir.path(), kClient, 24, LogFraming::PanelFrame, true, [&now] { return now; });
    log.record(QStringLiteral("TX"), kSerialRead0100, 0, false, 0x12);
    log.record(QStringLiteral("FIM"), {}, 0, false, 0);
    now = now.addDays(1);
    log.record(QStringLiteral("FIM"), {}, 0, false, 0);

    const QString versionLine =
        QStringLiteral("Versão: ") + catalog::applicationVersion() + QStringLiteral("\r\n");
    for (const QString& name : {kLogName, QStringLiteral("COM_Cliente_060324.TXT")}) {
        const QString text = readText(dir.filePath(name));
        EXPECT_TRUE(text.startsWith(versionLine)) << name.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Versão")), 1) << name.toStdString();
    }
}

// Twenty bytes fill a dump line, and continuation lines start with four spaces. With exactly 20
// bytes, the second line holds only that indent.
TEST(ConnectionLog, frameDump_wrapsAfterEveryTwentyBytes) {
    // Expected dump text: each byte as two uppercase hex digits followed by a space.
    const auto hexRun = [](int from, int count) {
        QString run;
        for (int i = from; i < from + count; ++i)
            run += QStringLiteral("%1 ").arg(i, 2, 16, QLatin1Char('0')).toUpper();
        return run;
    };
    struct Case {
        int size;
        QStringList dumpLines;
    };
    const Case cases[] = {
        {3, {QStringLiteral("RX: ") + hexRun(0, 3)}},
        {20, {QStringLiteral("RX: ") + hexRun(0, 20), QStringLiteral("    ")}},
        {45,
         {QStringLiteral("RX: ") + hexRun(0, 20), QStringLiteral("    ") + hexRun(20, 20),
          QStringLiteral("    ") + hexRun(40, 5)}},
    };
    for (const Case& c : cases) {
        Bytes frame(c.size);
        for (int i = 0; i < c.size; ++i)
            frame[i] = static_cast<std::uint8_t>(i);
        QTemporaryDir dir;
        ConnectionLog log(dir.path(), kClient, 24, LogFraming::PanelFrame, true, [] { return kNow; });
        log.record(QStringLiteral("RX"), frame, 0, false, 0x12);

        QStringList lines = readText(dir.filePath(kLogName)).split(QStringLiteral("\r\n"));
        // Version line, empty line, header line, then the dump and the final empty split.
        ASSERT_EQ(lines.size(), 3 + c.dumpLines.size() + 1) << c.size;
        EXPECT_EQ(toStd(lines.mid(3, c.dumpLines.size())), toStd(c.dumpLines)) << c.size;
    }
}

// Requests show the address they read or write: four hex digits on model 24, and on model 37 six
// digits plus the decimal value padded to four digits (675 shows as 0675). Received frames, and
// requests too short to hold an address, show only the command name.
TEST(ConnectionLog, serialRequests_showAddressOfReadsAndWrites) {
    struct Case {
        const char* scenario;
        catalog::ModelCode model;
        Record record;
        QString header;
    };
    // In the stuffed cases a 0x10 escapes the byte after it, so 10 10 10 02 reads as address
    // 0x1002. A stuffed length byte in the write does not shift the address it reads.
    const Case cases[] = {
        {"read 32 at 0x0100, model 24",
         24,
         {QStringLiteral("TX"), kSerialRead0100, 0x12},
         QStringLiteral("TX: READ_EEPROM  0x0100")},
        {"read 189 at 254241, model 37",
         37,
         {QStringLiteral("TX"), {0x02, 0x05, 0x12, 0x03, 0xE1, 0x21, 0xBD, 0x00, 0x00, 0x03}, 0x12},
         QStringLiteral("TX: READ_EEPROM  0x03E121  (254241)")},
        {"read at 675, model 37",
         37,
         {QStringLiteral("TX"), {0x02, 0x05, 0x12, 0x00, 0x02, 0xA3, 0x01, 0x00, 0x00, 0x03}, 0x12},
         QStringLiteral("TX: READ_EEPROM  0x0002A3  (0675)")},
        {"stuffed address bytes",
         24,
         {QStringLiteral("TX TENTATIVA 2"),
          {0x02, 0x04, 0x12, 0x10, 0x10, 0x10, 0x02, 0x20, 0x00, 0x00, 0x03},
          0x12},
         QStringLiteral("TX TENTATIVA 2: READ_EEPROM  0x1002")},
        {"stuffed length byte of a 12-byte write",
         24,
         {QStringLiteral("TX"), {0x02, 0x10, 0x10, 0x13, 0x10, 0x02, 0x10, 0x03, 0x0C, 0x00, 0x03}, 0x13},
         QStringLiteral("TX: WRITE_EEPROM  0x0203")},
        {"event-code write",
         24,
         {QStringLiteral("TX"), {0x02, 0x05, 0x1A, 0x05, 0x00, 0x01, 0x07, 0x00, 0x00, 0x03}, 0x1A},
         QStringLiteral("TX: WRITE_FLASH_CUSTOM_CODES  0x0500")},
        {"received frame",
         24,
         {QStringLiteral("RX"), {0x02, 0x04, 0x12, 0x01, 0x00, 0x20, 0x00, 0x00, 0x03}, 0x12},
         QStringLiteral("RX: READ_EEPROM")},
        {"refresh",
         24,
         {QStringLiteral("TX"), {0x02, 0x01, 0x10, 0x10, 0x06, 0x60, 0x03}, 0x10},
         QStringLiteral("TX: REFRESH")},
        {"truncated read request",
         24,
         {QStringLiteral("TX"), {0x02, 0x04, 0x12, 0x01}, 0x12},
         QStringLiteral("TX: READ_EEPROM")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(headerLines(LogFraming::PanelFrame, c.model, {c.record}),
                  toStd({kTime + QStringLiteral("   ") + c.header}))
            << c.scenario;
    }
}

// With network framing each frame is a length byte then the relay command: E0 is named ACC
// APPLICATION_ID, and E7 is ACC FORWARD plus the forwarded panel command. Replies show NBytes from
// the byte after E7 (0x21 gives 33). A read reply repeats the address of the read request recorded
// before it, since its own bytes are zero. A two-byte frame shows only ACC FORWARD, and the
// doubled ": " comes from names that already end in ": ".
TEST(ConnectionLog, tcpExchange_namesForwardedCommandsAndLengths) {
    Bytes readReply = {0x24, 0xE7, 0x21, 0x92};
    readReply.resize(readReply.size() + 32 + 3, 0x00);
    const std::vector<Record> records = {
        {QStringLiteral("TX"), {0x02, 0xE0, 0x01, 0x1C}, 0xE0},
        {QStringLiteral("TX"), {0x08, 0xE7, 0x04, 0x12, 0x01, 0x00, 0x20, 0x00, 0x00, 0x00}, 0xE7},
        {QStringLiteral("RX: "), readReply, 0xE7},
        {QStringLiteral("TX"), {0x05, 0xE7, 0x01, 0x17, 0x00, 0x00, 0x00}, 0xE7},
        {QStringLiteral("RX: "), {0x09, 0xE7, 0x05, 0x97, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00}, 0xE7},
        {QStringLiteral("RX: "), {0x24, 0xE7}, 0xE7},
    };
    const QStringList expected = {
        kTime + QStringLiteral("   TX: ACC APPLICATION_ID"),
        kTime + QStringLiteral("   TX: ACC FORWARD  READ_EEPROM  0x0100"),
        kTime + QStringLiteral("   RX: : ACC FORWARD  READ_EEPROM  NBytes: 33    0x0100"),
        kTime + QStringLiteral("   TX: ACC FORWARD  READ_STATUS"),
        kTime + QStringLiteral("   RX: : ACC FORWARD  READ_STATUS  NBytes: 5  "),
        kTime + QStringLiteral("   RX: : ACC FORWARD"),
    };
    EXPECT_EQ(headerLines(LogFraming::NetworkFrame, 24, records), toStd(expected));
}

// Covers a folder that does not exist, a plain file where the folder should be, and a directory or
// a named pipe at the log name. In each case record writes nothing, and no regular file may appear
// at the log path.
TEST(ConnectionLog, unwritableTarget_recordDoesNothing) {
    enum class Obstacle { MissingFolder, FolderIsFile, LogIsDirectory, LogIsPipe };
    for (Obstacle obstacle :
         {Obstacle::MissingFolder, Obstacle::FolderIsFile, Obstacle::LogIsDirectory, Obstacle::LogIsPipe}) {
        QTemporaryDir dir;
        QString folder = dir.path();
        switch (obstacle) {
        case Obstacle::MissingFolder:
            folder = dir.filePath(QStringLiteral("missing"));
            break;
        case Obstacle::FolderIsFile: {
            folder = dir.filePath(QStringLiteral("plain"));
            QFile plain(folder);
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            break;
        }
        case Obstacle::LogIsDirectory:
            ASSERT_TRUE(QDir(dir.path()).mkdir(kLogName));
            break;
        case Obstacle::LogIsPipe:
            // mkfifo is a POSIX call, so this case needs a POSIX system.
            ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(kLogName)).constData(), 0600), 0);
            break;
        }
        ConnectionLog log(folder, kClient, 24, LogFraming::PanelFrame, true, [] { return kNow; });
        log.record(QStringLiteral("TX"), kSerialRead0100, 0x5AA5, true, 0x12);
        log.record(QStringLiteral("FIM"), {}, 0, false, 0);
        EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/") + kLogName).isFile())
            << static_cast<int>(obstacle);
    }
}

// A symbolic link at the log name must stay a link: an existing target keeps its contents, and a
// dangling link's target is not created.
TEST(ConnectionLog, symbolicLinkAtTheLogName_isNeverWrittenThrough) {
    struct Case {
        const char* name;
        bool targetExists;
    };
    for (const Case& c : {Case{"toAFile", true}, Case{"dangling", false}}) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
        if (c.targetExists) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep");
        }
        ASSERT_TRUE(QFile::link(target, dir.filePath(kLogName))) << c.name;

        ConnectionLog log(dir.path(), kClient, 24, LogFraming::PanelFrame, true, [] { return kNow; });
        log.record(QStringLiteral("TX"), kSerialRead0100, 0x5AA5, true, 0x12);
        log.record(QStringLiteral("FIM"), {}, 0, false, 0);

        EXPECT_TRUE(QFileInfo(dir.filePath(kLogName)).isSymLink()) << c.name;
        EXPECT_EQ(QFileInfo::exists(target), c.targetExists) << c.name;
        if (c.targetExists) {
            EXPECT_EQ(readText(target), QStringLiteral("keep")) << c.name;
        }
    }
}

// The log gets a 2000-byte limit per connection. Records are written until the file passes it, and
// the 1000-record cap ends the loop if the file never does.
TEST(ConnectionLog, connectionPastItsLimit_writesOneLastLineAndStops) {
    QTemporaryDir dir;
    constexpr qint64 limit = 2000;
    ConnectionLog log(
        dir.path(), kClient, 24, LogFraming::PanelFrame, true, [] { return kNow; }, limit);
    const QString path = dir.filePath(kLogName);
    int records = 0;
    while (QFileInfo(path).size() <= limit && records < 1000) {
        log.record(QStringLiteral("TX"), kSerialRead0100, 0x5AA5, true, 0x12);
        ++records;
    }
    const QString cutLine =
        kTime + QString::fromUtf8("   Registro interrompido: limite de 2000 bytes por conexão alcançado");
    const QStringList lines = readText(path).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.back().toStdString(), cutLine.toStdString());
    EXPECT_EQ(lines.count(cutLine), 1);

    const qint64 size = QFileInfo(path).size();
    // The bound allows nothing past the limit but the cut line and its two CR LF pairs.
    EXPECT_LE(size, limit + cutLine.toUtf8().size() + 4); // the cut line between two line ends
    // Later records and the end marker must leave the file size unchanged.
    log.record(QStringLiteral("TX"), kSerialRead0100, 0x5AA5, true, 0x12);
    log.record(QStringLiteral("FIM"), {}, 0, false, 0);
    EXPECT_EQ(QFileInfo(path).size(), size);
}

} // namespace
} // namespace vxp::link
