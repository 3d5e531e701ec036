#include "cli/cli_options.h"

#include <gtest/gtest.h>

using namespace vxp::cli;

namespace {

std::variant<TransferOptions, HelpRequested, QString> parse(const QString& line) {
    return parseCommandLine((QStringLiteral("vxp ") + line).split(QChar(' '), Qt::SkipEmptyParts));
}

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
        const auto parsed = parse(c.line + kConnection);
        ASSERT_TRUE(std::holds_alternative<TransferOptions>(parsed)) << c.line.toStdString();
        EXPECT_EQ(requestedAction(std::get<TransferOptions>(parsed)), c.action) << c.line.toStdString();
    }
}

TEST(CliOptions, fullLine_setsEveryValue) {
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
    EXPECT_EQ(o.maxConnectionMs, 120000);
    EXPECT_EQ(o.replyTimeoutMs, 500);
    EXPECT_TRUE(o.quiet);
}

TEST(CliOptions, badLines_areRefusedWithAReason) {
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
        "download --out" ,
    };
    for (const auto& line : cases) {
        const auto parsed = parse(line);
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << line.toStdString();
        EXPECT_FALSE(std::get<QString>(parsed).isEmpty());
    }
}

TEST(CliOptions, help_givesTheUsageText) {
    const auto parsed = parse("--help");
    ASSERT_TRUE(std::holds_alternative<HelpRequested>(parsed));
    EXPECT_TRUE(std::get<HelpRequested>(parsed).text.contains("names download|upload"));
}
