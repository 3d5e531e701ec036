// A configuration in words: every setting a page shows, named by page, caption
// and row, with its panel addresses; differences name exactly what changed.
// The expected places come from the panel's memory map.
#include "../editor/shown_text.h"
#include "../support/core_application.h"
#include "catalog/language.h"
#include "editor/report/configuration_diff.h"
#include "editor/report/report_formats.h"
#include "entry_checks.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace vxp::editor {
namespace {

// A model code with the firmware byte that selects which pages and settings the report shows.
struct Panel {
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
};
// Every test that loops over panels runs on these five pairs; model 65 appears with two firmware
// bytes.
const Panel kPanels[] = {{24, 0x40}, {52, 0x40}, {65, 0x40}, {65, 0x50}, {81, 0x10}};

// An all-zero image of exactly the size reportImageSize gives for the model, the base every test
// writes single bytes into.
QByteArray zeroImage(catalog::ModelCode model) {
    return QByteArray(reportImageSize(model), '\0');
}

// Captions are compared after catalog::lookup, so the tests hold whatever text the catalogue
// returns for the source wording.
QString text(const char* source) {
    return catalog::lookup(QString::fromUtf8(source));
}

// Keeps a core application alive for each test in this suite.
class ConfigurationReport : public ::testing::Test {
  protected:
    test_support::CoreApplication app;
};

// Each case writes one byte into a zero image and expects exactly one difference. Its before entry
// must name the page, the caption and, for a grid setting, the row label, and must hold the
// written address.
TEST_F(ConfigurationReport, aSettingWrittenFromTheMemoryMap_isOneDifferenceNamingPageCaptionAndAddress) {
    const struct {
        Panel panel;
        int address;
        std::uint8_t value;
        const char* page;
        const char* setting;
        const char* item; // nullptr: a plain control
        const char* after;
    } cases[] = {
        {{24, 0x40}, 675, 0x01, "Geral 1", "Particionamento", nullptr, "[Sim]"},
        {{65, 0x50}, 676, 0x08, "Geral 1", "Pânico de incêndio pela tecla 8", nullptr, "[Sim]"},
        {{24, 0x40}, 555, 15, "Geral 1", "Tempo de sirene", nullptr, "15 [minutos]"},
        {{24, 0x40}, 257, 0x04, "Zonas", "Partição", "11", "[Partição A]"},
        {{65, 0x50}, 336, 0x01, "Zonas", "Tipo", "01", "[Seguidora]"},
        {{65, 0x50}, 8950, 0x01, "Zonas", "Tamper SC", "17", "[Sim]"},
        {{24, 0x40}, 192, 0x01, "Senhas", "Partição A", "01", "[Permitida na partição]"},
        {{65, 0x40}, 8372 + 2 * 4, 0x01, "Senhas 4P", "Expira (horas)", "05", "256"},
    };
    for (const auto& c : cases) {
        const QByteArray before = zeroImage(c.panel.model);
        QByteArray after = before;
        after[c.address] = static_cast<char>(c.value);
        const auto differences = configurationDifferences(before, after, c.panel.model, c.panel.firmware);
        ASSERT_EQ(differences.size(), 1U) << c.address;
        const ReportEntry& entry = differences[0].before;
        EXPECT_EQ(entry.page, text(c.page)) << describe(entry);
        EXPECT_EQ(entry.setting, text(c.setting)) << describe(entry);
        EXPECT_EQ(entry.item, c.item ? std::optional<QString>(QString::fromUtf8(c.item)) : std::nullopt)
            << describe(entry);
        EXPECT_TRUE(holdsAddress(entry, c.address)) << describe(entry);
        if (c.after) {
            // shownText turns the bracketed form into the displayed text, so 0x01 at 675 on model
            // 24 reads as the yes choice.
            EXPECT_EQ(differences[0].after, shownText(c.after)) << describe(entry);
        }
    }
}

// The settings of a page, and of a grid's column its first and last row.
// The text forms are the bytes printed: UTF-8, one line per entry with its addresses.
TEST_F(ConfigurationReport, theTextFormsAreUtf8Lines) {
    // A text line joins page and setting with " / ", then ": ", the value, two spaces and the
    // bracketed addresses.
    const QString caption = text("Geral 1") + QStringLiteral(" / ") + text("Pânico de incêndio pela tecla 8");
    const QString yes = shownText("[Sim]");
    const QString no = shownText("[Não]");
    QByteArray after = zeroImage(65);
    after[676] = 0x08;
    const ReportSubject subject{65, 0x50, false};
    // The line is matched with its newline on both sides, so text inside a longer line cannot
    // satisfy it.
    EXPECT_TRUE(
        reportText(configurationReport(after, 65, 0x50), subject)
            .contains((u'\n' + caption + QStringLiteral(": ") + yes + QStringLiteral("  [676]\n")).toUtf8()));
    // A difference line shows old -> new; with only byte 676 changed, the whole output is that
    // single line.
    EXPECT_EQ(
        differencesText(configurationDifferences(zeroImage(65), after, 65, 0x50), subject),
        (caption + QStringLiteral(": ") + no + QStringLiteral(" -> ") + yes + QStringLiteral("  [676]\n"))
            .toUtf8());
}

// Keeps an entry when it opens or closes a run of consecutive entries with the same page and
// setting, so rows A1 A2 A3 B1 become A1 A3 B1, and a single-row setting appears once.
std::vector<ReportEntry> firstAndLastRows(const std::vector<ReportEntry>& entries) {
    std::vector<ReportEntry> chosen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto sameSetting = [&](std::size_t j) {
            return j < entries.size() && entries[j].page == entries[i].page &&
                   entries[j].setting == entries[i].setting;
        };
        // i == 0 short-circuits before i - 1 is formed, and the j < size check in sameSetting
        // covers i + 1 past the end.
        const bool first = i == 0 || !sameSetting(i - 1);
        if (first || !sameSetting(i + 1)) chosen.push_back(entries[i]);
    }
    return chosen;
}

// Every setting of every page, written alone into an empty image.
TEST_F(ConfigurationReport, everySettingWrittenAlone_isExactlyItsOwnDifference) {
    for (const Panel& panel : kPanels) {
        const QByteArray before = zeroImage(panel.model);
        // The zero image's entries give each setting's places; trying only the first and last row
        // of each grid column cuts the loop to two rows per column.
        const std::vector<ReportEntry> empty = settingEntries(before, panel.model, panel.firmware);
        const std::vector<ReportEntry> settings = firstAndLastRows(empty);
        ASSERT_FALSE(settings.empty()) << panel.model;
        for (const ReportEntry& setting : settings) {
            // Only the first place is written, and the setting must still be found through that
            // one byte.
            const PanelBits& place = setting.places.front();
            QByteArray after = before;
            // A bit: its lowest one; a whole byte: the character "1", a valid
            // value of numbers, digit codes and texts alike.
            after[place.address] = static_cast<char>(place.mask == 0xFF ? '1' : place.mask & -place.mask);
            const auto differences =
                configurationDifferences(empty, before, after, panel.model, panel.firmware);
            ASSERT_EQ(differences.size(), 1U) << panel.model << " " << describe(setting);
            const ReportEntry& found = differences[0].before;
            EXPECT_EQ(found.page, setting.page) << describe(setting);
            EXPECT_EQ(found.setting, setting.setting) << describe(setting);
            EXPECT_EQ(found.item, setting.item) << describe(setting);
            EXPECT_TRUE(holdsAddress(found, place.address)) << describe(found);
            // The new value must read differently from the zero value, which shows the written
            // byte reached the displayed text.
            EXPECT_NE(differences[0].after, found.value) << describe(found);
        }
    }
}

TEST_F(ConfigurationReport, anySingleByteChange_isReportedWithItsAddress) {
    // A fixed seed gives the same random images on every run, so a failing address can be
    // replayed.
    std::mt19937 random(18);
    for (const Panel& panel : kPanels) {
        const int size = reportImageSize(panel.model);
        QByteArray base(size, '\0');
        for (char& byte : base)
            byte = static_cast<char>(random() % 4 == 0 ? random() : 0);
        for (int round = 0; round < 25; ++round) {
            const int address = static_cast<int>(random() % static_cast<unsigned>(size));
            QByteArray changed = base;
            // XOR with a value from 1 to 255 is never zero, so the chosen byte always changes.
            changed[address] = static_cast<char>(changed[address] ^ static_cast<char>(1 + random() % 255));
            const auto differences = configurationDifferences(base, changed, panel.model, panel.firmware);
            EXPECT_TRUE(std::any_of(differences.begin(), differences.end(),
                                    [&](const Difference& d) { return holdsAddress(d.before, address); }))
                << panel.model << " address " << address;
        }
    }
}

TEST_F(ConfigurationReport, everyDifferingByte_belongsToADifference) {
    std::mt19937 random(7);
    for (const Panel& panel : kPanels) {
        const int size = reportImageSize(panel.model);
        QByteArray before(size, '\0');
        QByteArray after(size, '\0');
        for (int i = 0; i < size; ++i) {
            before[i] = static_cast<char>(random());
            // About one byte in three is redrawn, and a redraw may equal the old byte, so only
            // bytes that actually differ are checked.
            after[i] = static_cast<char>(random() % 3 == 0 ? random() : static_cast<unsigned>(before[i]));
        }
        const auto differences = configurationDifferences(before, after, panel.model, panel.firmware);
        const std::vector<bool> covered = coveredAddresses(differences, size);
        for (int i = 0; i < size; ++i)
            if (before[i] != after[i]) {
                EXPECT_TRUE(covered[static_cast<std::size_t>(i)]) << panel.model << " " << i;
            }
        // Whatever the bytes, every value shows something; only a text cell
        // (a password, a phone) may be blank, as it is in an empty image.
        std::set<std::pair<QString, QString>> texts;
        // Settings that are blank in the zero image are the only ones allowed to be blank in the
        // random image.
        for (const ReportEntry& entry : settingEntries(zeroImage(panel.model), panel.model, panel.firmware))
            if (entry.value.isEmpty()) texts.insert({entry.page, entry.setting});
        for (const ReportEntry& entry : configurationReport(before, panel.model, panel.firmware))
            EXPECT_TRUE(!entry.value.isEmpty() || texts.contains({entry.page, entry.setting}))
                << describe(entry);
    }
}

TEST_F(ConfigurationReport, anOutOfRangeChoice_showsItsRawNumber) {
    // " Ligação dos Sensores ": panel digit at 553, choices 0..7.
    QByteArray image = zeroImage(24);
    // A value that matches no choice falls back to its decimal number rather than a choice name.
    image[553] = 0x09;
    const auto entries = configurationReport(image, 24, 0x40);
    const auto wiring = std::find_if(entries.begin(), entries.end(),
                                     [](const ReportEntry& e) { return holdsAddress(e, 553); });
    ASSERT_NE(wiring, entries.end());
    EXPECT_EQ(wiring->page, text("Geral 2"));
    EXPECT_EQ(wiring->value, QStringLiteral("9"));
}

TEST_F(ConfigurationReport, bytesNoPageShows_areListedByAddressOnlyWhenNotZero) {
    // Bytes that no page maps go to the "Outros" page; a zero image produces none.
    const auto isOther = [](const ReportEntry& e) { return e.page == text("Outros"); };
    const auto empty = configurationReport(zeroImage(24), 24, 0x40);
    EXPECT_TRUE(std::none_of(empty.begin(), empty.end(), isOther));

    QByteArray image = zeroImage(24);
    // 0x5A shows as decimal 90, under a caption carrying its address 1116.
    image[1116] = 0x5A;
    const auto entries = configurationReport(image, 24, 0x40);
    const auto found = std::find_if(entries.begin(), entries.end(), isOther);
    ASSERT_NE(found, entries.end());
    EXPECT_EQ(found->setting, text("Endereço %1").arg(1116));
    EXPECT_EQ(found->value, QStringLiteral("90"));
    EXPECT_EQ(found->addresses(), std::vector<int>{1116});
}

TEST_F(ConfigurationReport, passwords_areMaskedUnlessAsked) {
    // Master: slot 1 at 0..2, digits 1 2 3 4 then no digit.
    QByteArray image = zeroImage(24);
    // Digits pack two to a byte, high nibble first, so 0x12 then 0x34 read as 1234.
    image[0] = 0x12;
    image[1] = 0x34;
    const auto entries = configurationReport(image, 24, 0x40);
    const auto master = std::find_if(entries.begin(), entries.end(), [](const ReportEntry& e) {
        return holdsAddress(e, 0) && e.item == text("Master");
    });
    ASSERT_NE(master, entries.end());
    EXPECT_EQ(master->value, QStringLiteral("1234"));
    const ReportSubject hidden{24, 0x40, false};
    const ReportSubject shown{24, 0x40, true};
    // Masking belongs to the output formats: the entry value keeps the digits, while text, JSON
    // and HTML hide them unless the subject asks to show them.
    EXPECT_FALSE(reportText(entries, hidden).contains("1234"));
    // The three bytes of slot 1 as one run.
    EXPECT_TRUE(
        reportText(entries, hidden)
            .contains(
                (QStringLiteral(" (") + text("Master") + QStringLiteral("): ******  [0-2]\n")).toUtf8()));
    EXPECT_FALSE(reportJson(entries, hidden).contains("1234"));
    EXPECT_FALSE(reportHtml(entries, hidden).contains(QStringLiteral("1234")));
    EXPECT_TRUE(reportText(entries, shown).contains("1234"));

    // Differences are masked the same way in both text and JSON.
    const auto differences = configurationDifferences(zeroImage(24), image, 24, 0x40);
    ASSERT_EQ(differences.size(), 1U);
    EXPECT_FALSE(differencesText(differences, hidden).contains("1234"));
    EXPECT_FALSE(differencesJson(differences, hidden).contains("1234"));
    EXPECT_TRUE(differencesJson(differences, shown).contains("1234"));
}

TEST_F(ConfigurationReport, simCardPins_areMaskedUnlessAsked) {
    // Chip 1 "PIN": digit characters at 1288..1291 (GPRS page), 70..73 on the communicator.
    const struct {
        Panel panel;
        int address;
    } cases[] = {{{65, 0x50}, 1288}, {{81, 0x10}, 70}};
    for (const auto& c : cases) {
        QByteArray image = zeroImage(c.panel.model);
        image.replace(c.address, 4, "4321");
        const auto entries = configurationReport(image, c.panel.model, c.panel.firmware);
        const auto pin = std::find_if(entries.begin(), entries.end(),
                                      [&](const ReportEntry& e) { return holdsAddress(e, c.address); });
        ASSERT_NE(pin, entries.end()) << c.panel.model;
        EXPECT_EQ(pin->value, QStringLiteral("4321"));
        EXPECT_EQ(pin->addresses().front(), c.address);
        const ReportSubject hidden{c.panel.model, c.panel.firmware, false};
        // As with passwords, the PIN stays readable in the entry value but is masked in the text
        // form when the subject does not ask to show it.
        EXPECT_FALSE(reportText(entries, hidden).contains("4321")) << c.panel.model;
    }
}

// The HTML report parses back as XML, with one heading per page the model
// shows and the client's lines on top; texts are escaped.
TEST_F(ConfigurationReport, theHtmlReport_isWellFormedWithEveryPage) {
    QByteArray image = zeroImage(65);
    // Writes markup characters into a text setting, which the HTML must escape in order to parse
    // back as XML.
    image.replace(1318, 5, "a<b&c"); // chip 2 "Login"
    const auto entries = configurationReport(image, 65, 0x50);
    const QString html =
        reportHtml(entries, {65, 0x50, false, {{QStringLiteral("Cliente"), QStringLiteral("Loja & Cia")}}});
    QXmlStreamReader xml(html);
    QStringList headings;
    QStringList cells;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("h2")) headings << xml.readElementText();
        if (xml.isStartElement() && xml.name() == QLatin1String("td")) cells << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Headings must follow the pages in the order they first appear among the entries, one heading
    // per page.
    QStringList pages;
    for (const ReportEntry& entry : entries)
        if (!pages.contains(entry.page)) pages << entry.page;
    EXPECT_EQ(headings, pages);
    for (const char* page : {"Geral 1", "Zonas", "Senhas 4P", "Comunicação", "GPRS", "Monitoramento IP"})
        EXPECT_TRUE(headings.contains(text(page))) << page;
    // readElementText returns unescaped text, so matching the raw strings shows the escaping
    // round-trips.
    EXPECT_TRUE(cells.contains(QStringLiteral("Loja & Cia")));
    EXPECT_TRUE(cells.contains(QStringLiteral("a<b&c")));
}

TEST_F(ConfigurationReport, imagesOfTheWrongSizeOrModel_areRefused) {
    // Each model accepts only its own image size: 9215 fits model 24 but not 52, 9214 is one byte
    // short for 24, and model 200 is refused at 9215.
    EXPECT_FALSE(imageRefusal(24, 9215).has_value());
    EXPECT_FALSE(imageRefusal(52, 9490).has_value());
    EXPECT_TRUE(imageRefusal(24, 9214).has_value());
    EXPECT_TRUE(imageRefusal(52, 9215).has_value());
    EXPECT_TRUE(imageRefusal(200, 9215).has_value());
}

} // namespace
} // namespace vxp::editor
