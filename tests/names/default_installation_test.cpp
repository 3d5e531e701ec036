/*
 * Checks salvaConfiguracaoPadrao, which stores a new installation's default configuration and
 * names, against a test database. SetUp opens client 9 as administrator before every test. Each
 * test then inspects the CONFIGORX, MESSAGEORX and HISTORICO counts, the stored blobs, or how the
 * editor reads them back. The configuration and names results are reported separately, so one can
 * fail while the other succeeds.
 */
#include "database_fixture.h"

#include "catalog/language.h"
#include "editor/defaults/default_configuration.h"
#include "editor/frame/programming_frame.h"
#include "editor/ip_monitoring/ip_monitoring_settings.h"
#include "editor/zones/zones.h"
#include "names/default_installation.h"
#include "names/default_names.h"
#include "names/names_store.h"

namespace vxp::names {
namespace {

constexpr int kClient = 9;

class DefaultInstallation : public db::DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // Stops before opening the client if the database fixture failed to start.
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
    }

    // Counts every row of a table, for before-and-after comparisons.
    int rows(const char* table) {
        return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

TEST_F(DefaultInstallation, newInstallation_storesOneVersionOfEachKindAndNoHistory) {
    const struct {
        catalog::ModelCode model;
        qsizetype configurationSize;
        qsizetype namesSize;
    } cases[]{{30, 9215, 10000}, {81, 9215, 10000}, {37, editor::kLargePanelDefaultBlobSize, 86928}};
    for (const auto& c : cases) {
        // Adding the model code gives each case its own client row: 39, 90 and 46.
        const int client = kClient + c.model;
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) "
                                        "VALUES (?, 'Casa', 'Rui')"),
                         {client}));
        // Taken before storing, so the later check can show that no history row was added.
        const int history = rows("HISTORICO");

        const DefaultVersionsStored stored = salvaConfiguracaoPadrao(data(), client, c.model);

        EXPECT_TRUE(stored.configuration && stored.names) << int(c.model);
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT count(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?"), {client}),
            1);
        EXPECT_EQ(
            scalar(QStringLiteral(
                       "SELECT octet_length(CFG_BINDADOS) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?"),
                   {client}),
            c.configurationSize);
        const StoredNames names = readStoredNames(data(), client, 0);
        EXPECT_EQ(names.image.size(), c.namesSize) << int(c.model);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MESSAGEORX WHERE ORXCLIENTE_ORXCODIGO = ?"),
                         {client}),
                  1);
        EXPECT_EQ(rows("HISTORICO"), history) << int(c.model);
    }
}

TEST_F(DefaultInstallation, model30_opensInTheEditorWithTheDefaultSettings) {
    ASSERT_TRUE(data().settingsFile().writeString(QStringLiteral("Padroes"), QStringLiteral("SenhaMaster"),
                                                  QStringLiteral("2580")));
    // The master password is written to the settings before the defaults are stored, so they are
    // built with it.
    ASSERT_TRUE(salvaConfiguracaoPadrao(data(), kClient, 30).configuration);

    editor::WorkingCopy copy(30, 0);
    editor::TFrameProgramacao frame(data(), copy, copy);
    frame.setClient(kClient);
    frame.iniciaFrame();
    frame.lerConfiguracoes(0);
    frame.carregaPaginas(0);

    // A positive version shows the stored configuration was found, and every zone of model 30 must
    // come up enabled.
    EXPECT_GT(frame.version(), 0);
    for (int zone = 1; zone <= catalog::zoneCount(30); ++zone)
        EXPECT_TRUE(editor::readZoneRow(copy, zone).flag(editor::ZoneFlag::Enabled)) << zone;
    const struct {
        int address;
        int value;
    } bytes[]{{555, 15},    {556, 30},    {558, 30},    {584, 8},
              {1028, 0x23}, {1029, 0x31}, {1074, 0x23}, {1075, 0x31}};
    for (const auto& b : bytes)
        EXPECT_EQ(copy.byte(b.address), b.value) << b.address;
    EXPECT_EQ(editor::loadPriority(copy), editor::ReportingPriority::EthernetThenGprs);
    EXPECT_EQ(frame.image().first(3), QByteArray("\x25\x8A\xAA"));
}

TEST_F(DefaultInstallation, failingConfigurationStore_stillStoresTheNames) {
    ASSERT_TRUE(exec(QStringLiteral("CREATE EXCEPTION E_NO_CONFIGURATION 'refused'")));
    // The trigger makes every insert into CONFIGORX raise, so only the configuration store fails.
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER T_NO_CONFIGURATION FOR CONFIGORX BEFORE INSERT AS "
                                    "BEGIN EXCEPTION E_NO_CONFIGURATION; END")));

    // Words the test's language file does not know yet show differently at
    // their first look-up only.
    for (const char* word : {"Zona", "Teclado", "Receptor", "Exp.", "PGM", "Zonas", "Panico SF"})
        catalog::lookup(word);
    const DefaultVersionsStored stored = salvaConfiguracaoPadrao(data(), kClient, 65);

    EXPECT_FALSE(stored.configuration);
    EXPECT_TRUE(stored.names);
    EXPECT_EQ(rows("CONFIGORX"), 0);
    // The names stored despite that failure equal the image built from model 65's default
    // configuration with the settings' secrets.
    EXPECT_EQ(readStoredNames(data(), kClient, 0).image,
              defaultNamesImage(
                  65, editor::defaultConfiguration(65, editor::readDefaultSecrets(data().settingsFile()))));
}

TEST_F(DefaultInstallation, unknownInstallation_storesNothing) {
    // No ORXCLIENTE row is inserted here for client 10, and nothing is stored for it.
    const DefaultVersionsStored stored = salvaConfiguracaoPadrao(data(), kClient + 1, 30);
    EXPECT_FALSE(stored.configuration);
    EXPECT_FALSE(stored.names);
    EXPECT_EQ(rows("CONFIGORX") + rows("MESSAGEORX"), 0);
}

} // namespace
} // namespace vxp::names
