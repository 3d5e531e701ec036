/*
 * Checks defaultNamesImage, which builds a model's names blob from its default configuration. Each
 * image is decoded with NamesRecord and single entries are read by list and index. Some models
 * number their own names, others copy the names held in the configuration, and the large panel has
 * a much bigger image. Expected texts are built with shown so they match what the language file
 * gives after the first look-up.
 */
#include "catalog/language.h"
#include "editor/defaults/default_configuration.h"
#include "names/default_names.h"
#include "names/names_record.h"

#include <gtest/gtest.h>

namespace vxp::names {
namespace {

// A word the language file does not know yet shows differently the first
// time it is looked up, so every word is looked up once before any image is
// built, and the expected texts use what the file shows.
QString shown(const char* word) {
    catalog::lookup(word);
    return catalog::lookup(word);
}

class DefaultNames : public ::testing::Test {
  protected:
    // Runs once for the suite, before any image is built, so each listed word is past its first
    // look-up.
    static void SetUpTestSuite() {
        for (const char* word : {"Zona", "Teclado", "Receptor", "Exp.", "PGM", "Zonas", "Panico SF",
                                 "Usuario", "Master", "Instalador", "Incendio SF", "Exp. PGM", "Exp. Zona"})
            shown(word);
    }

    static QByteArray namesOf(catalog::ModelCode model) {
        // Builds the image from the model's default configuration with empty secrets.
        return defaultNamesImage(model, editor::defaultConfiguration(model, {}));
    }
};

struct NameCase {
    NameList list;
    int index;
    QString text;
};

// Indexes start at 0, so Zones index 63 is the name ending in 64. On failure the message names the
// model, the list and the index.
void expectNames(catalog::ModelCode model, const QByteArray& image, const std::vector<NameCase>& cases) {
    const NamesRecord record = NamesRecord::decode(model, image);
    for (const NameCase& c : cases)
        EXPECT_EQ(record.text(c.list, c.index), c.text) << int(model) << " " << int(c.list) << " " << c.index;
}

TEST_F(DefaultNames, model65_numbersZone64AndPanic45AndNamesItsDevices) {
    const QString expansion = shown("Exp.") + u' ';
    expectNames(65, namesOf(65),
                {{NameList::Zones, 0, shown("Zona") + " 01"},
                 {NameList::Zones, 63, shown("Zona") + " 64"},
                 {NameList::Panic, 0, shown("Panico SF") + " 01"},
                 {NameList::Panic, 44, shown("Panico SF") + " 45"},
                 {NameList::PanelName, 0, "VX 480 RF"},
                 {NameList::BusDevices, 0, shown("Teclado") + " 01"},
                 {NameList::BusDevices, 8, expansion + shown("PGM") + " 01"},
                 {NameList::BusDevices, 17, expansion + shown("Zonas") + " 06"},
                 {NameList::Users, 0, QStringLiteral("Usuário Master")}});
}

TEST_F(DefaultNames, model52_keepsItsPanelNameWhereItsPageReadsIt) {
    expectNames(52, namesOf(52),
                {{NameList::PanelName, 0, "ORX 330 NET"},
                 {NameList::BusDevices, 7, shown("Receptor") + " 04"},
                 {NameList::Zones, 63, shown("Zona") + " 64"}});
}

TEST_F(DefaultNames, modelsWithoutNamesOfTheirOwn_keepTheConfigurationsNames) {
    const QByteArray image = namesOf(30);
    // Model 30 keeps 62 zone names from its configuration, so index 62 is empty; these expected
    // texts are plain literals rather than passing through shown.
    expectNames(30, image,
                {{NameList::Zones, 0, "Zona 01"},
                 {NameList::Zones, 61, "Zona 62"},
                 {NameList::Zones, 62, ""},
                 {NameList::Fire, 15, QStringLiteral("Incêndio SF 16")}});
    // The image's first 7167 bytes are the configuration's bytes from offset 2048.
    EXPECT_EQ(image.first(7167), editor::defaultConfiguration(30, {}).sliced(2048));
}

TEST_F(DefaultNames, model49_startsAtTheExtensionBaseWithAnEmptyKeypadMessage) {
    const QByteArray configuration = editor::defaultConfiguration(49, {});
    const QByteArray image = defaultNamesImage(49, configuration);
    // Model 49 copies 256 bytes from offset 1792; their first 28 are zero, which leaves the keypad
    // message empty.
    EXPECT_EQ(image.first(256), configuration.sliced(1792, 256));
    EXPECT_EQ(image.first(28), QByteArray(28, '\0'));
    expectNames(49, image,
                {{NameList::Zones, 0, shown("Zona") + " 01"}, {NameList::PanelName, 0, "ORX 325 E3G"}});
}

TEST_F(DefaultNames, mainFamilyAndCommunicator_areZeroPastTheConfigurationsEnd) {
    const struct {
        catalog::ModelCode model;
        int zeroFrom;
    } cases[]{{8, 7167},  {30, 7167}, {32, 7167}, {46, 7167}, {49, 7423},
              {50, 7423}, {52, 7167}, {65, 7167}, {81, 0}};
    for (const auto& c : cases) {
        const QByteArray image = namesOf(c.model);
        ASSERT_EQ(image.size(), 10000) << int(c.model);
        EXPECT_EQ(image.sliced(c.zeroFrom), QByteArray(10000 - c.zeroFrom, '\0')) << int(c.model);
    }
}

TEST_F(DefaultNames, largePanel_holdsTheNumberedNamesAndNothingElse) {
    const QByteArray image = namesOf(37);
    ASSERT_EQ(image.size(), 86928);
    const QString user = shown("Usuario");
    const QString receiver = shown("Receptor");
    // Numbered names pad to four digits. User 3998 is named Instalador instead of numbered, user
    // index 4000 and panic index 999 are past the lists and empty, and bus devices 18 and 22 both
    // carry receiver 0005.
    expectNames(37, image,
                {{NameList::Zones, 0, shown("Zona") + " 001"},
                 {NameList::Zones, 249, shown("Zona") + " 250"},
                 {NameList::Users, 0, user + ' ' + shown("Master")},
                 {NameList::Users, 1, user + " 0001"},
                 {NameList::Users, 3997, user + " 3997"},
                 {NameList::Users, 3998, shown("Instalador")},
                 {NameList::Users, 3999, user + " 3999"},
                 {NameList::Users, 4000, ""},
                 {NameList::Panic, 998, shown("Panico SF") + " 0999"},
                 {NameList::Panic, 999, ""},
                 {NameList::Fire, 0, shown("Incendio SF") + " 01"},
                 {NameList::PanelName, 0, "ORX 600"},
                 {NameList::BusDevices, 8, shown("Exp. PGM") + " 0001"},
                 {NameList::BusDevices, 18, receiver + " 0005"},
                 {NameList::BusDevices, 22, receiver + " 0005"},
                 {NameList::BusDevices, 28, shown("Exp. Zona") + " 0012"}});
    EXPECT_TRUE(NamesRecord::decode(37, image).keypadMessage().isEmpty());
    EXPECT_EQ(NamesRecord::decode(37, image).pack(), image); // no byte outside the record's places
}

} // namespace
} // namespace vxp::names
