/*
 * Builds the bus device page as one check box per descriptor caption and hands loading, saving and
 * colouring to BoundSettings. The boxes are created in busDeviceCaptions() order, and deviceBox
 * indexes into that order.
 */
#include "editor/bus_devices/bus_devices_page.h"

#include "catalog/language.h"
#include "editor/bus_devices/bus_devices_settings.h"
#include "editor/core/general_settings_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace vxp::editor {

// IniciaPaginaBarramento: one box per device, bound to its bit.
BusDevicesPage::BusDevicesPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), bound_(busDeviceSettings(), copy, reference) {
    auto* group = new QGroupBox(catalog::lookup(" Dispositivos do barramento AB (485) "));
    auto* list = new QVBoxLayout(group);
    // Each caption is also the setting's key, so bind finds the box's bit by this text.
    for (const std::string_view caption : busDeviceCaptions()) {
        auto* box = new QCheckBox(translatedCaption(caption));
        list->addWidget(box);
        bound_.bind(*box, caption);
        devices_.push_back(box);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    // A user edit to any bound box is re-emitted as the page's changed signal.
    bound_.onChange([this] { emit changed(); });
}

void BusDevicesPage::load() {
    // Colours are refreshed after every load because the loaded values may now differ from the
    // reference.
    bound_.load();
    loadColours();
}

void BusDevicesPage::save() {
    bound_.save();
}

void BusDevicesPage::loadColours() {
    bound_.loadColours(marking_);
}

} // namespace vxp::editor
