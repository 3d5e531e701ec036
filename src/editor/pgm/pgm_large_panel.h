#pragma once
// The large panel's wired PGM outputs 1..33 on its "PGM" page: where each
// keeps its function and mode, the texts of the functions, and the arming
// partitions A..H of PGM 1.
//
// PGM 1 keeps its function (low nibble) and mode (high nibble) in 564.
// PGMs 2..17: function at 8682 + (n-2), mode at 565 + (n-2), which the panel
// keeps again at 8613 + (n-2) (the working copy writes both). PGMs 18..33:
// function at 8700 + (n-18), mode at 8631 + (n-18). The modes are those of
// the main family (modeText). Texts come translated.
#include "editor/core/setting_descriptor.h"
#include "editor/pgm/pgm_settings.h"

namespace vxp::editor {

inline constexpr int kLargePanelPgms = 33;
inline constexpr int kLargePanelPgmPartitions = 8; // A..H
// PGM 1's arming partitions A..H, bits 0..7.
inline constexpr int kLargePanelPgmPartitionByte = 8944;

// The function as `event`. Values without a text read as stored.
OutputSetting readLargePanelPgm(const WorkingCopy& copy, int pgm);
// A function or mode without a text (nothing chosen given as -1) is written as 0.
void writeLargePanelPgm(WorkingCopy& copy, int pgm, OutputSetting setting);

// The panel bits of a PGM's function and of its mode (PGMs 2..17 with the
// mode's second copy).
std::vector<PanelBits> largePanelFunctionPlaces(int pgm);
std::vector<PanelBits> largePanelModePlaces(int pgm);

// The function values a row offers, in the order of its list: PGM 1 the
// panel events 1..5 and 7..12, PGMs 2..33 the triggers 0..25.
std::vector<int> largePanelFunctionValues(int pgm);
// The shown function text; empty for a value the row does not offer.
QString largePanelFunctionText(int pgm, int function);

} // namespace vxp::editor
