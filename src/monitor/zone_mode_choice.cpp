/*
 * Three radio buttons in a row report the chosen display mode through modeChosen. Radio buttons
 * that share a parent are mutually exclusive, so only one is checked at a time.
 */
#include "monitor/zone_mode_choice.h"

#include "catalog/language.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace vxp::monitor {

ZoneModeChoice::ZoneModeChoice(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, ZoneDisplayMode> choices[] = {
        {catalog::programText("Completo"), ZoneDisplayMode::Complete},
        {catalog::programText("Zonas abertas"), ZoneDisplayMode::OpenOnly},
        {catalog::programText("Zonas violadas"), ZoneDisplayMode::ViolatedOnly}};
    for (const auto& [caption, mode] : choices) {
        auto* radio = new QRadioButton(catalog::lookup(caption), this);
        // The object names come from the enum value: rbZonas0, rbZonas1 and rbZonas2.
        radio->setObjectName(QStringLiteral("rbZonas%1").arg(static_cast<int>(mode)));
        radio->setChecked(mode == ZoneDisplayMode::Complete);
        // The button being unchecked also fires toggled; filtering on `on` emits one modeChosen
        // per change. The initial check happens before this connection, so nothing is emitted at
        // construction, and listeners must start from Complete themselves.
        connect(radio, &QRadioButton::toggled, this, [this, mode](bool on) {
            if (on) emit modeChosen(mode);
        });
        layout->addWidget(radio);
    }
}

} // namespace vxp::monitor
