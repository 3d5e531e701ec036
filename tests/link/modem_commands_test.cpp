/*
 * Checks how modem command strings are read from the settings file and turned into the bytes sent
 * to the modem. readModemCommands fills a ModemCommands from the [MODEM] section, or uses its
 * defaults. initialisationCommand and dialCommand build command text from those fields, and
 * expandControlLetters turns caret letters into control bytes. Most tests compare the expanded
 * bytes, so each builder is checked in the form that would reach the port.
 */
#include "link/modem_commands.h"

#include "settings_file_fixture.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

using testing::TemporarySettings;

// The fixture's file has no settings text here, so every field keeps its default: init and
// v32Force are empty, and the timeout is 3000 ms.
TEST(ModemCommands, noSettingsFile_givesTheDefaults) {
    const TemporarySettings settings;
    const ModemCommands commands = readModemCommands(settings.file());
    EXPECT_EQ(commands.reset, u"ATZ^M");
    EXPECT_EQ(commands.dial, u"ATDT^M");
    EXPECT_EQ(commands.hangUp, u"+++~~~ATH0^M");
    EXPECT_EQ(commands.init, u"");
    EXPECT_EQ(commands.answer, u"ATA^M");
    EXPECT_EQ(commands.v32Force, u"");
    EXPECT_EQ(commands.dialTerminator, u"^M");
    EXPECT_EQ(commands.commandTimeoutMs, 3000);
}

TEST(ModemCommands, settingsFile_givesTrimmedValues) {
    // RESETCMD has a space before and after its value, to show that values are trimmed. The key
    // CommandTimeOut is spelled in mixed case, unlike the other keys.
    const TemporarySettings settings("[MODEM]\n"
                                     "RESETCMD= AT&F^M \n"
                                     "DIALCMD=ATDP^M\n"
                                     "HANGUPCMD=ATH^M\n"
                                     "INITCMD=ATE0V1^M\n"
                                     "ANSWERCMD=ATA1^M\n"
                                     "V32FORCECMD=AT+MS=V32^M\n"
                                     "DIALTERM=^J^M\n"
                                     "CommandTimeOut=1500\n");
    // Aggregate initialisation follows the struct's declaration order: reset, dial, hangUp, init,
    // answer, v32Force, dialTerminator, commandTimeoutMs.
    const ModemCommands expected{"AT&F^M", "ATDP^M",      "ATH^M", "ATE0V1^M",
                                 "ATA1^M", "AT+MS=V32^M", "^J^M",  1500};
    EXPECT_TRUE(readModemCommands(settings.file()) == expected);
}

// Zero, a negative number and text that is not a number all give 3000 ms, so only a positive
// integer is taken.
TEST(ModemCommands, commandTimeOutNotPositive_givesTheDefault) {
    for (const char* text :
         {"[MODEM]\nCommandTimeOut=0\n", "[MODEM]\nCommandTimeOut=-5\n", "[MODEM]\nCommandTimeOut=soon\n"}) {
        const TemporarySettings settings(text);
        EXPECT_EQ(readModemCommands(settings.file()).commandTimeoutMs, 3000) << text;
    }
}

// "^M" and "^m" both give a carriage return, and "^J" gives a line feed. A caret followed by a
// non-letter, or at the end of the text, stays as it is. In "^^M" the first caret stays literal
// and the second one, with the M, becomes "\r".
TEST(ModemCommands, controlLetters_becomeControlCharactersAndNothingElseChanges) {
    const struct {
        const char* command;
        QByteArray bytes;
    } cases[] = {
        {"ATZ^M", "ATZ\r"}, {"+++~~~ATH0^M", "+++~~~ATH0\r"}, {"AT^m^J", "AT\r\n"}, {"AT^1^", "AT^1^"},
        {"^^M", "^\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandControlLetters(QString::fromLatin1(c.command)), c.bytes) << c.command;
}

// With an empty init, the stored string plus a return is used. V32Force goes before that
// terminator whether or not it carries its own "^M", and it is not repeated if the stored string
// already holds it. A non-empty init replaces the stored string, and an init without a terminator
// gets V32Force appended with no return added.
TEST(ModemCommands, initialisationCommand_followsInitCmdStoredStringAndV32Force) {
    const struct {
        const char* name;
        const char* initCmd;
        const char* stored;
        const char* v32;
        QByteArray sent;
    } cases[] = {
        {"noInitCmd_storedStringAndReturn", "", "ATE0", "", "ATE0\r"},
        {"v32WithTerminator_beforeTheTerminator", "", "ATE0", "AT+MS=V32^M", "ATE0AT+MS=V32\r"},
        {"v32WithoutTerminator_beforeTheTerminator", "", "ATE0", "AT+MS=V32", "ATE0AT+MS=V32\r"},
        {"v32AlreadyThere_notRepeated", "", "ATE0AT+MS=V32", "AT+MS=V32^M", "ATE0AT+MS=V32\r"},
        {"initCmd_winsOverStoredString", "ATZE1^M", "ATE0", "", "ATZE1\r"},
        {"initCmdWithoutTerminator_v32Appended", "ATE1", "", "AT+MS=V32", "ATE1AT+MS=V32"},
    };
    for (const auto& c : cases) {
        ModemCommands commands;
        commands.init = QString::fromLatin1(c.initCmd);
        commands.v32Force = QString::fromLatin1(c.v32);
        EXPECT_EQ(expandControlLetters(initialisationCommand(commands, QString::fromLatin1(c.stored))),
                  c.sent)
            << c.name;
    }
}

// Whatever the dial field holds, even an empty string, the command is "AT DT", the number and a
// carriage return.
TEST(ModemCommands, dialCommand_isAlwaysAtDtNumberAndTerminator) {
    for (const char* dialCmd : {"ATDT^M", "ATDP^M", "ATX3D^M", ""}) {
        ModemCommands commands;
        commands.dial = QString::fromLatin1(dialCmd);
        EXPECT_EQ(expandControlLetters(dialCommand(commands, QStringLiteral("5551234"))),
                  QByteArray("AT DT5551234\r"))
            << dialCmd;
    }
}

// Digits, commas, W and # pass through, while brackets, spaces and hyphens are dropped. In the
// last case the line breaks, pluses, semicolon and caret sequence are all removed, leaving only
// "555".
TEST(ModemCommands, dialCommand_keepsOnlyDialCharactersOfTheNumber) {
    const struct {
        const char* number;
        QByteArray sent;
    } cases[] = {
        {"0,W5551234#", "AT DT0,W5551234#\r"},
        {"(11) 5555-1234", "AT DT1155551234\r"},
        {"555\r\n+++;^M", "AT DT555\r"},
    };
    const ModemCommands commands;
    for (const auto& c : cases)
        EXPECT_EQ(expandControlLetters(dialCommand(commands, QString::fromLatin1(c.number))), c.sent)
            << c.number;
}

} // namespace
} // namespace vxp::link
