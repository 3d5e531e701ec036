/*
 * Tests parseCommandLine, which turns the program's arguments into one result. That result is
 * transfer options, a database-init request, an online request, a help text, or an error given as
 * a QString. Each case is a line split on spaces behind a program name. The cases cover every
 * option that is accepted, every refusal, which must come with a reason, and the checks made
 * before connecting, such as the zone range of the model. Most lines get a shared tail with model,
 * port and password.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

using namespace vxp::cli;

namespace {

// Puts a program name first, as in argv, and splits on single spaces, dropping empty parts. Values
// therefore cannot contain blanks.
auto parse(const QString& line) {
    return parseCommandLine((QStringLiteral("vxp ") + line).split(QChar(' '), Qt::SkipEmptyParts));
}

// Model 65 with a port and a six-digit password, which is what a TCP line needs: the refusals
// below show that a missing port or a non-digit password is refused.
const QString kConnection = QStringLiteral(" --model 65 --port 9000 --password 123456");

} // namespace

TEST(CliOptions, subjectsAndDirections_mapToTheRequestedActions) {
    using vxp::link::RequestedAction;
    const struct {
        QString line;
        RequestedAction action;
    } cases[] = {
        {"download --out f", RequestedAction::DownloadConfiguration},
        {"upload --in f", RequestedAction::UploadConfiguration},
        {"names download --out f", RequestedAction::DownloadNames},
        {"names upload --in f", RequestedAction::UploadNames},
        {"events download --out f", RequestedAction::DownloadEvents},
        {"devices download --out f", RequestedAction::DownloadDevices},
        {"devices upload --in f", RequestedAction::UploadDevices},
    };
    for (const auto& c : cases) {
        // The tail supplies the connection values, so only the subject and the direction vary
        // between cases.
        const auto parsed = parse(c.line + kConnection);
        ASSERT_TRUE(std::holds_alternative<TransferOptions>(parsed)) << c.line.toStdString();
        EXPECT_EQ(requestedAction(std::get<TransferOptions>(parsed)), c.action) << c.line.toStdString();
    }
}

TEST(CliOptions, fullLine_setsEveryValue) {
    // The model accepts hex with 0x, so 0x25 gives 37. --max-minutes is turned into milliseconds,
    // and --tab and --port read as decimal.
    const auto parsed = parse("upload --tab 12 --in image.bin --model 0x25 --firmware 0x50 --host 127.0.0.2 "
                              "--port 9009 --password 010203 --log --client Loja --max-minutes 2 "
                              "--reply-timeout-ms 500 --quiet");
    ASSERT_TRUE(std::holds_alternative<TransferOptions>(parsed));
    const auto& o = std::get<TransferOptions>(parsed);
    EXPECT_EQ(o.tabIndex, 12);
    EXPECT_EQ(o.model, 37);
    EXPECT_EQ(o.firmware, 0x50);
    EXPECT_EQ(o.host, "127.0.0.2");
    EXPECT_EQ(o.port, 9009);
    EXPECT_EQ(o.password, "010203");
    EXPECT_TRUE(o.log);
    EXPECT_EQ(o.clientName, "Loja");
    // 2 minutes times 60000 ms.
    EXPECT_EQ(o.maxConnectionMs, 120000);
    EXPECT_EQ(o.replyTimeoutMs, 500);
    EXPECT_TRUE(o.quiet);
}

TEST(CliOptions, linkKinds_takeTheirOwnOptions) {
    using vxp::link::LinkKind;
    // --receiver is split into host and port. --account is read as hex, so 12ab gives 0x12AB.
    // --company-code stays text and keeps its leading zeros.
    const auto parsed =
        parse("download --out f --model 65 --password 123456 --link account --receiver 127.0.0.1:9010 "
              "--account 12ab --company-code 00042");
    ASSERT_TRUE(std::holds_alternative<TransferOptions>(parsed));
    const auto& account = std::get<TransferOptions>(parsed);
    EXPECT_EQ(account.link, LinkKind::ReceiverAccount);
    EXPECT_EQ(account.receiverHost, "127.0.0.1");
    EXPECT_EQ(account.receiverPort, 9010);
    EXPECT_EQ(account.account, 0x12AB);
    EXPECT_EQ(account.companyCode, "00042");

    // The MAC is kept as written; of --cloud, only the port is checked here.
    const auto cloud =
        std::get<TransferOptions>(parse("download --out f --model 65 --password 123456 --link cloud --mac "
                                        "00:1A:3F:FF:0B:C2 --cloud 127.0.0.1:9009"));
    EXPECT_EQ(cloud.link, LinkKind::CloudRelay);
    EXPECT_EQ(cloud.mac, "00:1A:3F:FF:0B:C2");
    EXPECT_EQ(cloud.cloudPort, 9009);

    const auto serial = std::get<TransferOptions>(parse(
        "download --out f --model 65 --password 123456 --link serial --device /dev/pts/9 --baud 19200"));
    EXPECT_EQ(serial.link, LinkKind::SerialCable);
    EXPECT_EQ(serial.device, "/dev/pts/9");
    EXPECT_EQ(serial.baud, 19200);

    const auto modem =
        std::get<TransferOptions>(parse("download --out f --model 65 --password 123456 --link modem "
                                        "--modem-device /dev/pts/8 --phone 5551234 --init-string ATE0V1"));
    EXPECT_EQ(modem.link, LinkKind::Modem);
    EXPECT_EQ(modem.phone, "5551234");
    EXPECT_EQ(modem.initString, "ATE0V1");
}

TEST(CliOptions, dbInit_takesPathAndAdministratorPassword) {
    const auto parsed = parse("db init --path /tmp/x.fdb --admin-password s3gredo");
    // db init has its own result type, with no connection options needed.
    ASSERT_TRUE(std::holds_alternative<DbInitRequest>(parsed));
    EXPECT_EQ(std::get<DbInitRequest>(parsed).path, "/tmp/x.fdb");
    EXPECT_EQ(std::get<DbInitRequest>(parsed).administratorPassword, "s3gredo");
}

TEST(CliOptions, badLines_areRefusedWithAReason) {
    // Each line must give a non-empty reason. The lines are: empty, no file option, events upload,
    // --tab with names, model 300, no port, a non-digit password, tab 22, an unknown option, --out
    // with no value, an unknown link, links without their options, a receiver without a port, a
    // five-digit account, and --verify given with --no-verify.
    const QString cases[] = {
        "",
        "download",
        "events upload --in f" + kConnection,
        "names download --tab 3 --out f" + kConnection,
        "download --out f --model 300 --port 1 --password 123456",
        "download --out f --model 24 --password 123456",
        "download --out f --model 24 --port 1 --password 12345a",
        "download" + kConnection,
        "upload" + kConnection,
        "download --out f --tab 22" + kConnection,
        "download --out f --bogus 1" + kConnection,
        "download --out",
        "download --out f --model 65 --password 123456 --link radio",
        "download --out f --model 65 --password 123456 --link account",
        "download --out f --model 65 --password 123456 --link account --receiver host --account 1",
        "download --out f --model 65 --password 123456 --link account --receiver h:1 --account 12345",
        "download --out f --model 65 --password 123456 --link cloud",
        "download --out f --model 65 --password 123456 --link serial",
        "download --out f --model 65 --password 123456 --link modem --modem-device /dev/x",
        "db init --bogus 1",
        "upload --in f --verify --no-verify" + kConnection,
    };
    for (const auto& line : cases) {
        const auto parsed = parse(line);
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << line.toStdString();
        EXPECT_FALSE(std::get<QString>(parsed).isEmpty());
    }
}

TEST(CliOptions, verifyAndNoVerify_overrideTheSettingOnlyWhenGiven) {
    // With neither flag the option stays empty, so the stored setting applies; names uploads take
    // the flag too.
    const std::pair<QString, std::optional<bool>> cases[] = {
        {"upload --in f", std::nullopt},
        {"upload --in f --verify", true},
        {"upload --in f --no-verify", false},
        {"names upload --in f --no-verify", false},
    };
    for (const auto& [line, verify] : cases) {
        const auto parsed = parse(line + kConnection);
        ASSERT_TRUE(std::holds_alternative<TransferOptions>(parsed)) << line.toStdString();
        EXPECT_EQ(std::get<TransferOptions>(parsed).verifyUpload, verify) << line.toStdString();
    }
}

TEST(CliOptions, help_givesTheUsageText) {
    const auto parsed = parse("--help");
    ASSERT_TRUE(std::holds_alternative<HelpRequested>(parsed));
    EXPECT_TRUE(std::get<HelpRequested>(parsed).text.contains("names download|upload"));
}

TEST(CliOptions, onlineCommands_parseTheirArguments) {
    struct Case {
        const char* line;
        OnlineAction action;
        QList<int> zones;
        QString partitions;
    };
    // Zone lists take single numbers and ranges, expanded with duplicates dropped, so 3,5-7,3
    // gives 3,5,6,7. Partition letters are upper-cased.
    const Case cases[] = {
        {"status", OnlineAction::Status, {}, {}},
        {"command bypass --zones 3,5-7,3", OnlineAction::Bypass, {3, 5, 6, 7}, {}},
        {"command arm --partitions ab", OnlineAction::Arm, {}, QStringLiteral("AB")},
        {"command clear", OnlineAction::Clear, {}, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(QString::fromLatin1(c.line) + kConnection);
        const auto* online = std::get_if<OnlineRequest>(&parsed);
        ASSERT_NE(online, nullptr) << c.line;
        EXPECT_EQ(online->action, c.action) << c.line;
        EXPECT_EQ(online->zones, c.zones) << c.line;
        EXPECT_EQ(online->partitions, c.partitions) << c.line;
    }
}

TEST(CliOptions, onlineCommands_badArgumentsAreRefused) {
    // pgm needs an output, and zone 0 and the falling range 9-3 are refused. Z is not a partition,
    // fly is not a command, and status takes no extra word.
    for (const char* line : {"command pgm", "command bypass --zones 0", "command bypass --zones 9-3",
                             "command arm --partitions AZ", "command fly", "status extra"})
        EXPECT_TRUE(std::holds_alternative<QString>(parse(QString::fromLatin1(line) + kConnection))) << line;
}

// The large panel's frame numbers its outputs: 1 its own ("PGM da central"),
// 2-17 "PGM1 do MPX1" .. "PGM4 do MPX4", 18-32 "PGM SF 1" .. "PGM SF 15".
TEST(CliOptions, largePanelOutputsAndSiren_takeTheFrameNumbers) {
    const struct {
        const char* line;
        OnlineAction action;
        int output; // 0: refused
    } cases[] = {
        {"command pgm --expander-pgm 1", OnlineAction::Pgm, 2},
        {"command pgm --expander-pgm 16", OnlineAction::Pgm, 17},
        {"command pgm --wireless-pgm 1", OnlineAction::Pgm, 18},
        {"command pgm --wireless-pgm 15", OnlineAction::Pgm, 32},
        {"command pgm --output 1", OnlineAction::Pgm, 1},
        {"command siren-off", OnlineAction::SirenOff, 0},
        {"command pgm --expander-pgm 17", OnlineAction::Pgm, -1},
        {"command pgm --wireless-pgm 16", OnlineAction::Pgm, -1},
        {"command pgm --output 2 --expander-pgm 1", OnlineAction::Pgm, -1},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(QString::fromLatin1(c.line) + " --model 37 --port 9000 --password 123456");
        const auto* online = std::get_if<OnlineRequest>(&parsed);
        // An output of -1 marks lines past those ranges, or with two output options, which must be
        // refused.
        if (c.output < 0) {
            EXPECT_EQ(online, nullptr) << c.line;
            continue;
        }
        ASSERT_NE(online, nullptr) << c.line << std::get<QString>(parsed).toStdString();
        EXPECT_EQ(online->action, c.action) << c.line;
        EXPECT_EQ(online->output, c.output) << c.line;
    }
    // Expander outputs are accepted only for model 37, so with model 65 the refusal must name that
    // model.
    const auto novo = parse("command pgm --expander-pgm 1" + kConnection);
    ASSERT_TRUE(std::holds_alternative<QString>(novo));
    EXPECT_TRUE(std::get<QString>(novo).contains("model 37"));
}

TEST(CliOptions, bypassOfAZoneTheModelLacks_isRefusedBeforeConnecting) {
    // Zone counts of the model catalogue: 24 and 52 have 48 zones, 65 has 64.
    const struct {
        const char* line;
        bool refused;
    } cases[] = {
        {"command bypass --zones 49 --model 24", true},  {"command bypass --zones 3,49 --model 52", true},
        {"command bypass --zones 64 --model 52", true},  {"command bypass --zones 48 --model 52", false},
        {"command bypass --zones 64 --model 65", false}, {"command bypass --zones 251 --model 37", true},
    };
    for (const auto& c : cases) {
        // The model comes from each line. For 52 with 48 zones, 48 passes while 49 and 64 fail,
        // and one bad zone refuses the whole list. 251 exceeds the 250 zones of model 37.
        const auto parsed = parse(QString::fromLatin1(c.line) + " --port 9000 --password 123456");
        EXPECT_EQ(std::holds_alternative<QString>(parsed), c.refused) << c.line;
        if (const auto* error = std::get_if<QString>(&parsed)) {
            // The reason must mention zones, so the user can tell which value was rejected.
            EXPECT_TRUE(error->contains("zone")) << c.line;
        }
    }
}

TEST(CliOptions, firmware_isMarkedGivenOnlyWhenNamed) {
    // The flag tells a firmware named on the line apart from one left at its default: --firmware
    // 0x30 sets it, and leaving the option out keeps it false.
    const auto given = parse("status --firmware 0x30" + kConnection);
    const auto omitted = parse("status" + kConnection);
    ASSERT_TRUE(std::holds_alternative<OnlineRequest>(given));
    ASSERT_TRUE(std::holds_alternative<OnlineRequest>(omitted));
    EXPECT_TRUE(std::get<OnlineRequest>(given).link.firmwareGiven);
    EXPECT_FALSE(std::get<OnlineRequest>(omitted).link.firmwareGiven);
}
