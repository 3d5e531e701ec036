/*
 * Edits the Ethernet settings: the DHCP choices for address and DNS, the address boxes, the link
 * test and keep-alive, and the Wi-Fi name and password. The constructor builds the widgets and
 * routes every user edit to changed(). load fills the widgets from the working copy, save writes
 * them back, and loadColours marks each widget by comparing the working copy with the reference.
 * bound_ handles the link test and keep-alive in all three steps. Settings are looked up by
 * caption for the copy's model and firmware, and a lookup that returns null skips that setting
 * where the code checks it.
 */
#include "editor/ethernet/ethernet_page.h"

#include "catalog/language.h"
#include "editor/ethernet/ethernet_settings.h"
#include "editor/page_kit/grid_page_support.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

// Returns null when the caption has no setting for this model and firmware; the DNS and keep-alive
// callers test for that.
const SettingDescriptor* settingFor(const WorkingCopy& copy, std::string_view caption) {
    return findSetting(ethernetSettings(), caption, copy.model(), copy.firmware());
}

} // namespace

EthernetPage::EthernetPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent),
      addressSource_(std::make_unique<RadioPair>(catalog::lookup("Obter endereço IP automaticamente (DHCP)"),
                                                 catalog::lookup("Usar as seguintes configurações"), this)),
      dnsSource_(std::make_unique<RadioPair>(catalog::lookup("Obter servidores DNS automaticamente (DHCP)"),
                                             catalog::lookup("Usar as seguintes configurações"), this)),
      keepAlive_(new QCheckBox(catalog::lookup("Monitoramento do link (Keep Alive)"))),
      linkTest_(new SettingSpinBox), bound_(ethernetSettings(), copy, reference) {
    const QString captions[]{catalog::lookup("Endereço IP local"), catalog::lookup("Máscara de sub-rede"),
                             catalog::lookup("Gateway"), catalog::lookup("Servidor DNS 1"),
                             catalog::lookup("Servidor DNS 2")};
    for (Ipv4AddressBox*& box : addresses_) {
        box = new Ipv4AddressBox;
        // textEdited fires only on user edits, not on setText or setAddress, so load itself never
        // reports a change.
        connect(box, &QLineEdit::textEdited, this, &EthernetPage::changed);
    }

    auto* ipGroup = new QGroupBox(catalog::lookup(" Configurações IP "));
    auto* ipForm = new QFormLayout(ipGroup);
    ipForm->addRow(&addressSource_->setButton());
    ipForm->addRow(&addressSource_->clearButton());
    auto* dnsGroup = new QGroupBox(catalog::lookup(" Servidores DNS "));
    auto* dnsForm = new QFormLayout(dnsGroup);
    dnsForm->addRow(&dnsSource_->setButton());
    dnsForm->addRow(&dnsSource_->clearButton());
    // Model 52 takes its DNS servers from a source of their own.
    const bool separateDns = hasSeparateDnsGroup(copy.model());
    // An address box keeps the width of an address however wide the page.
    for (QFormLayout* form : {ipForm, dnsForm})
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // The captions run parallel to addresses_. With a separate DNS group, boxes from
    // kFirstEthernetDnsServer on move into it; otherwise all of them stay in the IP form.
    for (std::size_t i = 0; i < addresses_.size(); ++i)
        (separateDns && i >= kFirstEthernetDnsServer ? dnsForm : ipForm)->addRow(captions[i], addresses_[i]);

    auto* linkGroup = new QGroupBox(catalog::lookup(" Teste de Link "));
    auto* linkRow = new QHBoxLayout(linkGroup);
    linkRow->addWidget(new QLabel(catalog::lookup("Transmitir sinal de LINK ETH a cada")));
    linkRow->addWidget(linkTest_);
    linkRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ipGroup);
    layout->addWidget(dnsGroup);
    // Shown only once inside the page: a group shown before it has a parent
    // would stand alone as a window of its own.
    dnsGroup->setVisible(separateDns);
    layout->addWidget(linkGroup);
    layout->addWidget(keepAlive_);
    // The group is built on every model so that wifiName_ and wifiPassword_ always exist; only its
    // visibility depends on hasWifi.
    QWidget* wifiGroup = newWifiGroup();
    layout->addWidget(wifiGroup);
    wifiGroup->setVisible(hasWifi(copy.model()));
    layout->addStretch();

    // bound_ then loads, saves and colours these two widgets itself, and onChange forwards their
    // edits as changed().
    bound_.bind(*keepAlive_, kEthernetKeepAlive);
    bound_.bind(*linkTest_, kEthernetLinkTest);
    bound_.onChange([this] { emit changed(); });
    addressSource_->onPick([this] { emit changed(); });
    dnsSource_->onPick([this] { emit changed(); });
}

QWidget* EthernetPage::newWifiGroup() {
    wifiName_ = new QLineEdit;
    wifiPassword_ = new QLineEdit;
    wifiPassword_->setEchoMode(QLineEdit::Password);
    wifiName_->setMaxLength(kWifiNetworkName.width);
    wifiPassword_->setMaxLength(kWifiPassword.width);
    auto* group = new QGroupBox(catalog::lookup(" Wi-Fi "));
    auto* form = new QFormLayout(group);
    form->addRow(catalog::lookup("Nome da rede"), wifiName_);
    form->addRow(catalog::lookup("Senha"), wifiPassword_);
    for (QLineEdit* box : {wifiName_, wifiPassword_})
        connect(box, &QLineEdit::textEdited, this, &EthernetPage::changed);
    return group;
}

void EthernetPage::load() {
    // A nonzero stored flag is shown as set, and save writes 1 for set and 0 otherwise, so the
    // flag round-trips as 0 or 1.
    addressSource_->show(storedValue(*settingFor(copy_, kAddressByDhcp), copy_) != 0);
    if (const SettingDescriptor* dns = settingFor(copy_, kDnsByDhcp))
        dnsSource_->show(storedValue(*dns, copy_) != 0);
    for (std::size_t i = 0; i < addresses_.size(); ++i)
        addresses_[i]->setAddress(readIpv4(copy_, ethernetAddresses()[i]));
    bound_.load();
    // The keep-alive box is shown only where the model and firmware have that setting.
    keepAlive_->setVisible(settingFor(copy_, kEthernetKeepAlive) != nullptr);
    if (hasWifi(copy_.model())) {
        wifiName_->setText(readTextField(copy_, kWifiNetworkName));
        wifiPassword_->setText(readTextField(copy_, kWifiPassword));
    }
    loadColours();
}

void EthernetPage::save() {
    // The Wi-Fi fields are written only on models with Wi-Fi, matching load.
    writeSetting(*settingFor(copy_, kAddressByDhcp), copy_, addressSource_->isSet() ? 1 : 0);
    if (const SettingDescriptor* dns = settingFor(copy_, kDnsByDhcp))
        writeSetting(*dns, copy_, dnsSource_->isSet() ? 1 : 0);
    for (std::size_t i = 0; i < addresses_.size(); ++i)
        writeIpv4(copy_, ethernetAddresses()[i], addresses_[i]->address());
    bound_.save();
    if (hasWifi(copy_.model())) {
        writeTextField(copy_, kWifiNetworkName, wifiName_->text());
        writeTextField(copy_, kWifiPassword, wifiPassword_->text());
    }
}

void EthernetPage::loadColours() {
    addressSource_->setColour(settingColour(*settingFor(copy_, kAddressByDhcp), copy_, reference_, marking_));
    const SettingDescriptor* dns = settingFor(copy_, kDnsByDhcp);
    // The DNS pair shows a change only where the setting exists and the model marks its source;
    // otherwise it keeps kUnchangedColour.
    dnsSource_->setColour(dns != nullptr && marksDnsSource(copy_.model())
                              ? settingColour(*dns, copy_, reference_, marking_)
                              : kUnchangedColour);
    for (std::size_t i = 0; i < addresses_.size(); ++i) {
        const int address = ethernetAddresses()[i];
        // Each box compares the address as read from the working copy and from the reference, not
        // the box's text, so unsaved typing does not change its colour.
        setFontColour(*addresses_[i],
                      getFontColor(marking_, readIpv4(copy_, address) == readIpv4(reference_, address)));
    }
    bound_.loadColours(marking_);
    const auto markText = [this](QLineEdit& box, TextField field) {
        setFontColour(
            box, getFontColor(marking_, readTextField(copy_, field) == readTextField(reference_, field)));
    };
    markText(*wifiName_, kWifiNetworkName);
    markText(*wifiPassword_, kWifiPassword);
}

} // namespace vxp::editor
