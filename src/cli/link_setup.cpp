/*
 * Builds the panel link's connection and link options from the command-line options. The settings
 * file supplies what the command line does not give.
 */
#include "cli/link_setup.h"

#include "catalog/settings_file.h"
#include "link/cloud_endpoint.h"
#include "link/link_settings.h"
#include "link/modem_commands.h"
#include "link/serial_port_settings.h"

namespace vxp::cli {

link::PanelConnection panelConnectionOf(const TransferOptions& options) {
    const catalog::SettingsFile settings;
    // Fields of every link kind are filled, whichever kind the run uses.
    link::PanelConnection c;
    c.model = options.model;
    c.firmware = options.firmware;
    c.clientName = options.clientName;
    c.remotePassword = options.password;
    c.panelHost = options.host;
    c.panelPort = options.port;
    c.receiverHost = options.receiverHost;
    c.receiverPort = options.receiverPort;
    c.account.account = options.account;
    c.account.sendCompanyCode = options.companyCode.has_value();
    c.account.companyCode = options.companyCode.value_or(QString());
    // The relay from the settings file is used unless a cloud host was given; in that case the
    // given port goes with it.
    c.cloudEndpoint = options.cloudHost.isEmpty() ? link::cloudEndpoint(settings)
                                                  : link::RelayEndpoint{options.cloudHost, options.cloudPort};
    c.cloudMac = options.mac;
    c.cable = {options.device, link::supportedCableBaudRate(options.baud)};
    // The modem port always runs at the fixed modem rate; the command set comes from the settings
    // file and the init string from the command line.
    c.modemPort = {options.modemDevice, link::kModemBaudRate};
    c.modemSetup.commands = link::readModemCommands(settings);
    c.modemSetup.initString = options.initString;
    c.modemSetup.enabled = true;
    c.phoneNumber = options.phone;
    return c;
}

link::LinkOptions linkOptionsOf(const TransferOptions& options) {
    link::LinkOptions o = link::linkOptionsFromSettings(catalog::SettingsFile());
    // The connection and reply limits always take the command line's values; verifyUpload changes
    // only when it is given.
    o.maxConnectionMs = options.maxConnectionMs;
    o.replyTimeoutOverrideMs = options.replyTimeoutMs;
    // --log adds the connection log; the settings file's own switch holds as in the program.
    o.log = o.log || options.log;
    if (options.verifyUpload) o.verifyUpload = *options.verifyUpload;
    return o;
}

} // namespace vxp::cli
