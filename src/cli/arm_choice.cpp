/*
 * Decides which arm or disarm frame the command line sends. chooseArmCommand first refuses the
 * communicator and any stay arming the frame does not offer. It then turns the named letters into
 * partition indices and reads each selected partition's lamp from the reported status. It returns
 * neither a command nor an error when the panel already is as asked. Otherwise first-generation
 * frames get an arm target built from partitions A and B, and all other frames get a bit mask.
 */
#include "cli/arm_choice.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace vxp::cli {

using online::Flag;
using online::FrameKind;

namespace {

// Stay boxes sit four bits above the partition boxes, so partition A's stay box is bit 4 and
// partition C's is bit 6.
constexpr int kNovoStayShift = 4;

// This count matters only for a partitioned panel; selectedPartitions treats an unpartitioned one
// as having a single partition.
int partitionCount(FrameKind frame) {
    if (frame == FrameKind::Large) return 8;
    return online::isFirstGeneration(frame) ? 2 : 4;
}

// A status that reported fewer lamps than the index gives Unknown, and chooseArmCommand refuses
// any selected partition whose lamp is Unknown.
Flag lampOf(const online::Flags& lamps, int index) {
    return static_cast<std::size_t>(index) < lamps.size() ? lamps[static_cast<std::size_t>(index)]
                                                          : Flag::Unknown;
}

ArmChoice refused(const QString& error) {
    return {std::nullopt, error};
}

bool stayOffered(const ArmRequest& r) {
    if (online::isFirstGeneration(r.frame)) return !r.partitioned; // "Noturno"
    if (r.frame == FrameKind::Novo)
        return online::novoArmControls(r.partitioned, r.model, r.firmware).stayBoxes;
    return false;
}

// The partitions the command is about, by index (A = 0); an error text instead
// when the panel has no such partitions.
std::variant<std::vector<int>, QString> selectedPartitions(const ArmRequest& r) {
    std::vector<int> selected;
    const int count = r.partitioned ? partitionCount(r.frame) : 1;
    for (const QChar letter : r.partitions) {
        // Each letter A-H gives an index from 0 to 7. For example, 'C' on a four-partition panel
        // is 2 and accepted, while 'E' is 4 and refused. On an unpartitioned panel the count is 1,
        // so only 'A' passes.
        const int index = letter.unicode() - 'A';
        if (index >= count) {
            if (!r.partitioned) return QStringLiteral("this panel is not partitioned: name no partitions");
            return QStringLiteral("this panel has partitions A-%1").arg(QChar('A' + count - 1));
        }
        // Repeated letters such as "AAB" select each partition only once.
        if (std::find(selected.begin(), selected.end(), index) == selected.end()) selected.push_back(index);
    }
    if (!selected.empty()) return selected;
    // With no letters named, arming, or any request on an unpartitioned panel, selects every
    // partition; a partitioned Novo frame gets all four. Disarming a partitioned panel selects
    // only the partitions whose lamp is Set.
    for (int i = 0; i < count; ++i) {
        // Disarming the whole panel: the partitions that are armed.
        if (r.arm || !r.partitioned || lampOf(r.partitionsArmed, i) == Flag::Set) selected.push_back(i);
    }
    // Index 0 then goes through chooseArmCommand's lamp checks. An unlit lamp A turns the disarm
    // into a no-op, and an Unknown one is refused.
    if (selected.empty()) selected.push_back(0); // nothing armed: nothing to disarm, decided below
    return selected;
}

online::OperatorCommand firstGenerationCommand(const ArmRequest& r, const std::vector<int>& selected) {
    using online::ArmTarget;
    // On an unpartitioned panel, --stay asks for PartitionA, which is the "Noturno" target, and
    // everything else asks for Both. On a partitioned panel the target instead follows which of A
    // and B are selected.
    ArmTarget target = r.stay ? ArmTarget::PartitionA : ArmTarget::Both;
    if (r.partitioned) {
        const bool a = std::find(selected.begin(), selected.end(), 0) != selected.end();
        const bool b = std::find(selected.begin(), selected.end(), 1) != selected.end();
        // Partitioned first-generation frames have two partitions, so the selection always holds
        // index 0 or 1. That means the PartitionB fallback is reached only when B alone is
        // selected.
        target = a && b ? ArmTarget::Both : a ? ArmTarget::PartitionA : ArmTarget::PartitionB;
    }
    // The last argument is whether armedFor reads the chosen target as armed from the lamps.
    return online::armCommand(target, r.partitioned,
                              online::armedFor(target, r.partitioned, r.partitionsArmed) == Flag::Set);
}

online::OperatorCommand maskCommand(const ArmRequest& r, const std::vector<int>& selected) {
    std::uint8_t mask = 0;
    // Unpartitioned, the large panel shows no partition box: nothing is checked.
    if (r.partitioned || r.frame == FrameKind::Novo)
        for (const int index : selected)
            mask = static_cast<std::uint8_t>(mask | 1 << index);
    // Stay arming ticks the stay boxes alone: a partition box beside one asks
    // for the full arming of that partition as well.
    if (r.stay) mask = static_cast<std::uint8_t>(mask << kNovoStayShift);
    // The panel counts as armed for the mask command when any of the first four lamps is Set.
    return online::armMaskCommand(mask, r.partitioned,
                                  online::anyOfFirstFourArmed(r.partitionsArmed) == Flag::Set);
}

} // namespace

ArmChoice chooseArmCommand(const ArmRequest& r) {
    if (r.frame == FrameKind::Communicator)
        return refused(QStringLiteral("the communicator has no partitions"));
    if (r.stay && !stayOffered(r)) return refused(QStringLiteral("this panel offers no stay arming here"));
    const auto selection = selectedPartitions(r);
    if (const auto* error = std::get_if<QString>(&selection)) return refused(*error);
    const auto& selected = std::get<std::vector<int>>(selection);

    const auto lamp = [&](int index) { return lampOf(r.partitionsArmed, index); };
    if (std::any_of(selected.begin(), selected.end(), [&](int i) { return lamp(i) == Flag::Unknown; }))
        return refused(QStringLiteral("the panel did not report which partitions are armed"));
    const bool all =
        std::all_of(selected.begin(), selected.end(), [&](int i) { return lamp(i) == Flag::Set; });
    const bool any =
        std::any_of(selected.begin(), selected.end(), [&](int i) { return lamp(i) == Flag::Set; });
    // The panel disarms when one of the named partitions is armed.
    if (r.arm ? all : !any) return {};
    // Arming when only some of the selected partitions are armed is refused rather than sent for
    // the rest.
    if (r.arm && any) return refused(QStringLiteral("some of these partitions are armed: disarm them first"));
    if (online::isFirstGeneration(r.frame)) return {firstGenerationCommand(r, selected), {}};
    return {maskCommand(r, selected), {}};
}

} // namespace vxp::cli
