#pragma once
// The data side of "Geral 1": the option bits, the auto-activation time and
// partitions, and the inactivity, siren, entry and exit times. Models 52 and
// 65 keep auto-arming on another page and their entry times (four
// partitions) in the extended memory; the other models keep two entry times
// next to the exit time. The large panel shares most option bits, arms by
// time on another page, has no telephone line and keeps eight entry times.
#include "catalog/language.h"
#include "editor/core/setting_descriptor.h"

#include <QTime>

#include <span>
#include <string_view>
#include <vector>

namespace vxp::editor {

// Captions of the controls that the page treats apart from the plain boxes.
inline constexpr std::string_view kAutoArmPartitionA = "Partição A";
inline constexpr std::string_view kAutoArmPartitionB = "Partição B";
inline constexpr std::string_view kInactivityTime = "Tempo de inatividade";
inline constexpr std::string_view kSirenTime = "Tempo de sirene";
inline constexpr std::string_view kExitTime = "Tempo de saída";
inline constexpr std::string_view kSixDigitPasswords = "Senha com 6 dígitos";
// Entry times by partition; E to H are the large panel's only.
inline constexpr std::string_view kEntryTimes[] = {catalog::programText("A"), catalog::programText("B"),
                                                   catalog::programText("C"), catalog::programText("D"),
                                                   catalog::programText("E"), catalog::programText("F"),
                                                   catalog::programText("G"), catalog::programText("H")};

// Every setting of the page with the models that load and save it.
std::span<const SettingDescriptor> geral1Settings();
// The check boxes of the option bytes, in the order the page shows them.
std::vector<std::string_view> geral1OptionBoxes();

// Whether the model shows the auto-activation controls (not 52 and 65).
bool showsAutoArming(catalog::ModelCode model);
// Whether the page shows the control: a main-family model sees every control
// of the main family, disabled where it lacks the setting; the large panel
// sees only its own settings.
bool geral1Shows(std::string_view caption, catalog::ModelCode model);
// Whether the operator may change the box; a box whose setting the model
// lacks is never changeable.
bool geral1BoxEnabled(std::string_view caption, catalog::ModelCode model);
// Boxes that the model shows unticked whatever the copy holds, so that
// saving clears their bit.
bool geral1BoxLoadsCleared(std::string_view caption, catalog::ModelCode model);

// The auto-activation time (hour at 544, minute at 545). A pair that is not
// a time of day is reset to 00:00 in the copy, as loading the page does.
QTime loadAutoArmTime(WorkingCopy& copy);
void saveAutoArmTime(WorkingCopy& copy, QTime time);
bool autoArmTimeDiffers(const WorkingCopy& copy, const WorkingCopy& reference);

// Panels before firmware 0x12 take an entry time of 0 at 556 / 557 as no
// delay at all; it is stored as 1 second.
void raiseZeroEntryTimes(WorkingCopy& copy);

} // namespace vxp::editor
