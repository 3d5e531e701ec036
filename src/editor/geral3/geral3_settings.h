#pragma once
// The data side of "Geral 3": the keyswitch input ("Entrada Liga": its zone,
// the partitions it acts on, whether it arms and disarms), the beeps on
// arming by remote control or keypad, the options and bus devices of model
// 65, and model 65's telephone line profile; the large panel's keyswitch acts
// on eight partitions and it has the radio modulation. Each setting is loaded
// and saved only for the models that show it.
#include "catalog/language.h"
#include "editor/core/setting_descriptor.h"

#include <QStringList>

#include <span>
#include <string_view>

namespace vxp::editor {

inline constexpr std::string_view kKeyswitchZone = " Entrada Liga ";
// Partitions E to H are the large panel's only.
inline constexpr std::string_view kKeyswitchPartitions[] = {"Partição A", "Partição B", "Partição C",
                                                            "Partição D", "Partição E", "Partição F",
                                                            "Partição G", "Partição H"};
inline constexpr std::string_view kKeyswitchArms = "Permite Atv";
inline constexpr std::string_view kKeyswitchDisarms = "Permite Dtv";
// Set: "Perfil 1"; clear: "Perfil 2".
inline constexpr std::string_view kLineProfile1 = "Perfil 1";
inline constexpr std::string_view kManualBusScan = "Varredura manual do barramento";
// The large panel's radio modulation, 1..3 (the key its choice binds by).
inline constexpr std::string_view kRadioModulation = catalog::programText("Modulação");

std::span<const SettingDescriptor> geral3Settings();
// The boxes of " Configurações gerais 5 " and of the bus devices, in the
// order the page shows them.
std::span<const std::string_view> geral3GeneralBoxes();
std::span<const std::string_view> geral3BusDeviceBoxes();

// Whether the page shows the setting's control. Models 49 and 50 keep the
// keyswitch partitions C and D without showing them, so the bits pass
// through unchanged.
bool geral3Shows(std::string_view caption, catalog::ModelCode model);

// The radio modulation choices, for the values 1, 2 and 3.
QStringList radioModulationTexts();

// The keyswitch zone list: "Desabilitado", then "Zona 01" up to the
// model's last keyswitch zone.
QStringList keyswitchZoneChoices(catalog::ModelCode model);

} // namespace vxp::editor
