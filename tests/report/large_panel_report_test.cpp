// The large panel (model 37, 254,241-byte images) in words: its pages read
// through the same renderer as the main family, its users' passwords masked,
// and every differing byte of two images named by a difference. Addresses
// come from the large panel's memory map.
#include "../editor/shown_text.h"
#include "../support/core_application.h"
#include "editor/core/password_code.h"
#include "editor/core/working_copy.h"
#include "editor/report/configuration_diff.h"
#include "editor/report/report_formats.h"
#include "entry_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace vxp::editor {
namespace {

constexpr catalog::ModelCode kLargePanel = 37;
constexpr catalog::FirmwareByte kFirmware = 0x10;
constexpr int kImageSize = 254241;

// A configuration as the editor stores it: the user passwords written as the
// sorted list with the stamp minute 30.
QByteArray storedImage(const std::function<void(WorkingCopy&)>& edit) {
    WorkingCopy copy(kLargePanel, kFirmware);
    copy.setUserPassword(0, encodePassword(QStringLiteral("1111")));
    copy.setUserPassword(3998, encodePassword(QStringLiteral("2222")));
    copy.setUserPassword(3999, encodePassword(QStringLiteral("333333")));
    copy.setUserPassword(12, encodePassword(QStringLiteral("1234")));
    edit(copy);
    return copy.rebuildImage(30);
}

std::vector<const ReportEntry*> named(const std::vector<ReportEntry>& entries, const char* page,
                                      const char* setting, std::optional<QString> item) {
    const QString pageText = shownText(page);
    const QString settingText = shownText(setting);
    std::vector<const ReportEntry*> found;
    for (const ReportEntry& entry : entries)
        if (entry.page == pageText && entry.setting == settingText && entry.item == item)
            found.push_back(&entry);
    return found;
}

class LargePanelReport : public ::testing::Test {
  protected:
    test_support::CoreApplication app;
};

TEST_F(LargePanelReport, anImageWithKnownBytes_readsAsItsPagesShowIt) {
    QByteArray image(kImageSize, '\0');
    image[2048 + 32 * 7 + 31] = 0x02; // partition H map, zone 250
    // User password list: one entry, password 1234 (0 nibbles as 0xA) of slot 12.
    image.replace(8960, 5, QByteArray::fromHex("1234aaaa12"));
    image[241048 + 12] = 30;      // its stamp
    image[35072 + 2 * 11] = 0x01; // user 12 expires after 256 hours
    image[29440 + 1] = 0x08;      // user 12 in partition A
    image[232088 + 1] = 0x10;     // user 12 switches wired PGM 1
    image[253724] = 0x2C;         // patrol interval 300, low byte first
    image[253725] = 0x01;
    image[252824 + 2 * 1] = 30; // PGM1 do MPX 01 on Monday at 07:30
    image[252824 + 2 * 1 + 1] = 7;
    image[240792 + 32 + 31] = 0x02; // block 2 holds zone 250
    image[8715] = 25;               // PGM 33 switched by date and time
    image[684] = 0x10;              // "QRV 5" present
    image[3337] = 0x56;             // first account "5678"
    image[3338] = 0x78;
    image.replace(1805, 4, "casa");     // Wi-Fi name
    image.replace(1856, 8, "segredo9"); // Wi-Fi password

    const auto entries = configurationReport(image, kLargePanel, kFirmware);
    const struct {
        const char* page;
        const char* setting;
        const char* item; // nullptr: a plain control
        const char* value;
        int address;
    } cases[] = {
        {"[Zonas]", "[Partição]", "250", "[Partição H]", 2303},
        {"[Senhas]", "[Senha]", "12", "1234", 241060},
        {"[Senhas]", "[Expira horas]", "12", "256", 35094},
        {"[Senhas]", "[Partição A]", "12", "Y", 29441},
        {"[Ronda]", "[Intervalo da Ronda]", nullptr, "300 [minutos]", 253724},
        {"[PGM Programada]", "[Segunda] [Ativa]", "[PGM]1[ do MPX ]01", "07:30", 252826},
        {"[Bloco PGM]", "[Bloco] 2", "[Zona] 250", "[Sim]", 240855},
        {"[PGM]", "[Evento]", "[PGM]33", "[Acionamento por data e hora programada]", 8715},
        {"[Barramento]", "[QRV 5]", nullptr, "[Sim]", 684},
        {"[Ethernet]", "[Nome da rede]", "Wi-Fi", "casa", 1805},
        {"[Ethernet]", "[Senha]", "Wi-Fi", "segredo9", 1856},
    };
    for (const auto& c : cases) {
        const auto found = named(entries, c.page, c.setting,
                                 c.item ? std::optional<QString>(shownText(c.item)) : std::nullopt);
        ASSERT_EQ(found.size(), 1U) << c.page << " " << c.setting;
        EXPECT_EQ(found[0]->value, shownText(c.value)) << describe(*found[0]);
        EXPECT_TRUE(holdsAddress(*found[0], c.address)) << describe(*found[0]);
    }
    // The wired PGM grid: user 12's row, PGM 1's column.
    const auto wired = std::find_if(entries.begin(), entries.end(), [](const ReportEntry& e) {
        return e.page == shownText("[PGM de usuário]") && e.item == QStringLiteral("12") &&
               holdsAddress(e, 232089);
    });
    ASSERT_NE(wired, entries.end());
    EXPECT_EQ(wired->value, shownText("[Sim]"));
    EXPECT_TRUE(wired->setting.startsWith(shownText("[PGMs com fio]"))) << describe(*wired);

    // 250 zones; the four fixed users and user 12, nobody else; 33 PGMs; 31
    // scheduled outputs by 7 days by on and off.
    const struct {
        const char* page;
        const char* setting; // nullptr: any
        long rows;
    } counts[] = {{"[Zonas]", "[Partição]", 250},
                  {"[Senhas]", "[Senha]", 5},
                  {"[PGM]", "[Evento]", 33},
                  {"[PGM Programada]", nullptr, 31 * 14}};
    for (const auto& c : counts) {
        const QString page = shownText(c.page);
        const QString setting = c.setting ? shownText(c.setting) : QString();
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [&](const ReportEntry& e) {
                                    return e.page == page && (setting.isNull() || e.setting == setting);
                                }),
                  c.rows)
            << c.page;
    }
    const QString protocol = shownText("[ Protocolo Monitoramento #1 ]").trimmed();
    const QString number = shownText("[Número]");
    // No telephone on the large panel: no number grid, no protocols.
    for (const ReportEntry& entry : entries) {
        EXPECT_NE(entry.setting, protocol) << describe(entry);
        EXPECT_NE(entry.setting, number) << describe(entry);
    }
    // The list, its count and the stamps read as the users' list, not as unknown bytes.
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const ReportEntry& e) { return e.page == shownText("[Outros]"); }));

    const ReportSubject hidden{kLargePanel, kFirmware, false};
    const ReportSubject shown{kLargePanel, kFirmware, true};
    for (const char* secret : {"1234", "segredo9"}) {
        EXPECT_FALSE(reportText(entries, hidden).contains(secret)) << secret;
        EXPECT_FALSE(reportJson(entries, hidden).contains('"' + QByteArray(secret) + '"')) << secret;
        EXPECT_TRUE(reportText(entries, shown).contains(secret)) << secret;
    }
}

TEST_F(LargePanelReport, theMainFamilysModelBranches_stayOut) {
    const auto entries = configurationReport(QByteArray(kImageSize, '\0'), kLargePanel, kFirmware);
    // Geral 1 shows the entry times of partitions E..H and "Senha com 6 dígitos"; the
    // main family's automatic arming time is edited on "Atv/Dtv Programada" only.
    const auto onPage = [&](const char* page, int address) {
        return std::any_of(entries.begin(), entries.end(), [&](const ReportEntry& e) {
            return e.page == shownText(page) && holdsAddress(e, address);
        });
    };
    EXPECT_TRUE(onPage("[Geral 1]", 3335));
    EXPECT_TRUE(onPage("[Geral 1]", 675));
    EXPECT_TRUE(onPage("[Geral 3]", 8948));
    EXPECT_TRUE(onPage("[Geral 3]", 3008));
    EXPECT_FALSE(onPage("[Geral 1]", 544));
    EXPECT_TRUE(onPage("[Comunicação]", 3351));
    EXPECT_TRUE(onPage("[Atv/Dtv]", 546));
    EXPECT_TRUE(onPage("[Fuso horário]", 1792));
    EXPECT_TRUE(onPage("[Ronda]", 253720));
    EXPECT_TRUE(onPage("[Barramento]", 682));
}

TEST_F(LargePanelReport, aDifference_namesExactlyThePasswordTheZoneAndTheWifiPassword) {
    const QByteArray before = storedImage([](WorkingCopy& copy) {
        copy.setBit(2688, 2, true); // zone 3 "Ativa"
        for (int i = 0; i < 6; ++i)
            copy.setByte(1856 + i, static_cast<std::uint8_t>("velha1"[i]));
    });
    const QByteArray after = storedImage([](WorkingCopy& copy) {
        copy.setUserPassword(12, encodePassword(QStringLiteral("9876")));
        for (int i = 0; i < 6; ++i)
            copy.setByte(1856 + i, static_cast<std::uint8_t>("nova22"[i]));
    });
    const auto differences = configurationDifferences(before, after, kLargePanel, kFirmware);
    std::vector<std::string> names;
    for (const Difference& d : differences)
        names.push_back((d.before.page + u'/' + d.before.setting + u'/' + d.before.item.value_or(QString()))
                            .toStdString());
    const std::vector<std::string> expected{
        (shownText("[Zonas]/[Ativa]/03")).toStdString(),
        (shownText("[Senhas]/[Senha]/12")).toStdString(),
        (shownText("[Ethernet]/[Senha]/Wi-Fi")).toStdString(),
    };
    std::vector<std::string> sortedNames = names;
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedNames.begin(), sortedNames.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedNames, sortedExpected);

    const std::vector<bool> covered = coveredAddresses(differences, kImageSize);
    for (int i = 0; i < kImageSize; ++i)
        if (before[i] != after[i]) {
            EXPECT_TRUE(covered[static_cast<std::size_t>(i)]) << i;
        }
    const ReportSubject hidden{kLargePanel, kFirmware, false};
    const ReportSubject shown{kLargePanel, kFirmware, true};
    for (const char* secret : {"1234", "9876", "velha1", "nova22"}) {
        EXPECT_FALSE(differencesText(differences, hidden).contains(secret)) << secret;
        EXPECT_FALSE(differencesJson(differences, hidden).contains('"' + QByteArray(secret) + '"')) << secret;
        EXPECT_TRUE(differencesJson(differences, shown).contains('"' + QByteArray(secret) + '"')) << secret;
    }
}

// A user added: its row on "Senhas" and on the output grids, from no value to
// its own; the rows after it are still compared with themselves.
TEST_F(LargePanelReport, anAddedUser_differsInItsOwnRowsAlone) {
    const QByteArray before = storedImage([](WorkingCopy&) {});
    const QByteArray after = storedImage([](WorkingCopy& copy) {
        copy.setUserPassword(7, encodePassword(QStringLiteral("5555")));
        copy.setMapBit(33536, 6, true); // user 7 "Permite Ativar"
    });
    const auto differences = configurationDifferences(before, after, kLargePanel, kFirmware);
    ASSERT_FALSE(differences.empty());
    for (const Difference& d : differences) {
        EXPECT_EQ(d.before.item, QStringLiteral("7"))
            << describe(d.before) << " -> " << d.after.toStdString();
        EXPECT_TRUE(d.before.value.isEmpty()) << describe(d.before);
    }
    const auto password = std::find_if(differences.begin(), differences.end(), [](const Difference& d) {
        return d.before.page == shownText("[Senhas]") && d.before.setting == shownText("[Senha]");
    });
    ASSERT_NE(password, differences.end());
    EXPECT_EQ(password->after, QStringLiteral("5555"));
    const std::vector<bool> covered = coveredAddresses(differences, kImageSize);
    for (int i = 0; i < kImageSize; ++i)
        if (before[i] != after[i]) {
            EXPECT_TRUE(covered[static_cast<std::size_t>(i)]) << i;
        }
}

// PGM 2's mode, kept at 565 and again at 8613: one difference holding both.
TEST_F(LargePanelReport, aPgmModeKeptTwice_isOneDifference) {
    const QByteArray before = storedImage([](WorkingCopy&) {});
    const QByteArray after = storedImage([](WorkingCopy& copy) { copy.setByte(565, 9); });
    ASSERT_NE(before[8613], after[8613]);
    const auto differences = configurationDifferences(before, after, kLargePanel, kFirmware);
    ASSERT_EQ(differences.size(), 1U);
    EXPECT_EQ(differences[0].before.page, shownText("[PGM]"));
    EXPECT_EQ(differences[0].before.item, shownText("[PGM]2"));
    EXPECT_EQ(differences[0].after, shownText("[Pelo tempo de sirene]"));
    EXPECT_TRUE(holdsAddress(differences[0].before, 565));
    EXPECT_TRUE(holdsAddress(differences[0].before, 8613));
}

// The same users saved at another minute: only their list differs.
TEST_F(LargePanelReport, theUsersSavedAgain_differInTheirListAlone) {
    WorkingCopy copy(kLargePanel, kFirmware);
    copy.setUserPassword(12, encodePassword(QStringLiteral("1234")));
    const auto differences =
        configurationDifferences(copy.rebuildImage(30), copy.rebuildImage(31), kLargePanel, kFirmware);
    ASSERT_EQ(differences.size(), 1U);
    EXPECT_EQ(differences[0].before.setting, shownText("[Lista de senhas]"));
    EXPECT_TRUE(holdsAddress(differences[0].before, 241048 + 12));
}

TEST_F(LargePanelReport, everyDifferingByteOfRandomImages_belongsToADifference) {
    std::mt19937 random(37);
    QByteArray before(kImageSize, '\0');
    QByteArray after(kImageSize, '\0');
    for (int i = 0; i < kImageSize; ++i) {
        before[i] = static_cast<char>(random());
        after[i] = static_cast<char>(random() % 3 == 0 ? random() : static_cast<unsigned>(before[i]));
    }
    const auto differences = configurationDifferences(before, after, kLargePanel, kFirmware);
    const std::vector<bool> covered = coveredAddresses(differences, kImageSize);
    int uncovered = 0;
    for (int i = 0; i < kImageSize; ++i)
        if (before[i] != after[i] && !covered[static_cast<std::size_t>(i)]) ++uncovered;
    EXPECT_EQ(uncovered, 0);
    // The Wi-Fi password's bytes never show in clear as unknown bytes.
    EXPECT_TRUE(std::none_of(differences.begin(), differences.end(), [](const Difference& d) {
        return d.before.page == shownText("[Outros]") && holdsAddress(d.before, 1856);
    }));
}

TEST_F(LargePanelReport, anImageOfTheWrongSize_isRefused) {
    EXPECT_FALSE(imageRefusal(kLargePanel, kImageSize).has_value());
    EXPECT_TRUE(imageRefusal(kLargePanel, kImageSize - 1).has_value());
    EXPECT_TRUE(imageRefusal(kLargePanel, 9215).has_value());
}

} // namespace
} // namespace vxp::editor
