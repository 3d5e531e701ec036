/*
 * Checks that cloudEndpoint takes the relay host and port from the Comunicacao section of the
 * settings file, written into a temporary folder. CloudDEV set to 1 or true selects the staging
 * defaults. CloudHost and CloudPort override production and the DEV keys override staging, while a
 * DEV key has no effect in production. A blank host, a port above 65535 or a port that is not a
 * number falls back to that mode's default.
 */
#include "link/cloud_endpoint.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace vxp::link {
namespace {

struct EndpointCase {
    const char* name;
    const char* settings; // lines of section Comunicacao
    const char* host;
    quint16 port;
};

class CloudEndpointTest : public ::testing::TestWithParam<EndpointCase> {};

TEST_P(CloudEndpointTest, settings_pickHostAndPort) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QString::fromLatin1(catalog::kSettingsFileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section header is always written first, so an empty settings string gives a section with
    // no keys and the production defaults.
    file.write(QByteArray("[Comunicacao]\n") + GetParam().settings);
    file.close();

    const RelayEndpoint endpoint = cloudEndpoint(catalog::SettingsFile(folder.path()));
    EXPECT_EQ(endpoint.host, QString::fromLatin1(GetParam().host));
    EXPECT_EQ(endpoint.port, GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CloudEndpointTest,
    ::testing::Values(EndpointCase{"nothingSet_production", "", "relay.cloud.example", 9009},
                      EndpointCase{"cloudDev_staging", "CloudDEV=1\n", "relay-dev.cloud.example", 9025},
                      EndpointCase{"productionOverridden",
                                   "CloudHost=127.0.0.1\nCloudPort=4100\nCloudHostDEV=x\n", "127.0.0.1",
                                   4100},
                      EndpointCase{"stagingOverridden",
                                   "CloudDEV=true\nCloudHostDEV=127.0.0.1\nCloudPortDEV=4200\n", "127.0.0.1",
                                   4200},
                      EndpointCase{"badPortOrBlankHost_defaults", "CloudHost=  \nCloudPort=70000\n",
                                   "relay.cloud.example", 9009},
                      EndpointCase{"portNotANumber_default", "CloudDEV=1\nCloudPortDEV=abc\n",
                                   "relay-dev.cloud.example", 9025}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vxp::link
