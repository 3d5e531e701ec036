/*
 * Builds the first-generation panel's own controls and answers the shared frame's hooks. The
 * constructor puts lamps A and B, the three target radio buttons and the shared arm button into
 * one group. It then adds two PGM switches to the shared outputs group and hands both groups to
 * addControls. showPartitioning sets the captions and states of the targets from the working copy
 * and stores whether it is partitioned. showArmState records A and B in lamps_, from which both
 * the button caption and armCommand judge whether the chosen target is armed.
 */
#include "monitor/standard_online_frame.h"
#include "catalog/model_codes.h"

#include "catalog/language.h"
#include "monitor/output_lamps.h"
#include "online/panel_reply_decoders.h"
#include "online/remote_commands.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vxp::monitor {

namespace models = catalog::models;

using online::Flag;

namespace {

// From this firmware on, readsBypassedZones reports that the bypassed zones are read from the
// panel first.
constexpr catalog::FirmwareByte kBypassReadFirmware = catalog::kFirmware3_00;
// The model with a single output: PGM 2 is hidden and its reported status is ignored.
constexpr catalog::ModelCode kSingleOutputModel = models::kOrx310Rf;

QRadioButton* targetButton(const char* name, QWidget* parent) {
    auto* radio = new QRadioButton(parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

} // namespace

TFrameOnline::TFrameOnline(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                           online::ConnectedPanel& panel, QWidget* parent)
    : PanelOnlineFrame(clock, data, copy, panel, parent), lamps_(2, Flag::Clear) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbParticoes"));
    auto* lamps = new QHBoxLayout;
    const char* lampCaptions[] = {catalog::programText("Partição A"), catalog::programText("Partição B")};
    for (std::size_t i = 0; i < partitionLamps_.size(); ++i) {
        partitionLamps_[i] =
            new Lamp(catalog::lookup(lampCaptions[i]),
                     QStringLiteral("lampParticao%1").arg(QChar('A' + static_cast<int>(i))), group);
        lamps->addWidget(partitionLamps_[i]);
    }
    both_ = targetButton("rbOnlineStatusAB", group);
    partitionA_ = targetButton("rbOnlineStatusPartA", group);
    partitionB_ = targetButton("rbOnlineStatusPartB", group);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(lamps);
    layout->addWidget(both_);
    layout->addWidget(partitionA_);
    layout->addWidget(partitionB_);
    layout->addWidget(&armButton());
    addControls(group);

    // The outputs group is laid out by the base frame; this static_cast relies on that layout
    // being a box layout.
    auto* outputs = static_cast<QBoxLayout*>(outputsGroup().layout());
    pgm1_ = addOutputSwitch(1, *outputs);
    pgm2_ = addOutputSwitch(2, *outputs);
    addControls(&outputsGroup());
}

online::ArmTargetControls TFrameOnline::armTargetControls(const online::PartitionSettings& settings) const {
    return online::standardArmControls(settings);
}

// When no radio button is checked, the target reads as Both, the same as the A+B choice.
online::ArmTarget TFrameOnline::target() const {
    if (partitionA_->isChecked()) return online::ArmTarget::PartitionA;
    if (partitionB_->isChecked()) return online::ArmTarget::PartitionB;
    return online::ArmTarget::Both;
}

std::optional<online::OperatorCommand> TFrameOnline::armCommand() {
    const online::ArmTarget chosen = target();
    // The last argument is whether the chosen target counts as armed according to the lamps last
    // reported.
    return online::armCommand(chosen, partitioned_,
                              online::armedFor(chosen, partitioned_, lamps_) == Flag::Set);
}

bool TFrameOnline::readsBypassedZones() const {
    return panel().firmware >= kBypassReadFirmware;
}

void TFrameOnline::prepareFrameControls() {
    // When the firmware reports no siren and PGM status, the whole outputs group is hidden.
    outputsGroup().setVisible(online::hasSirenAndPgmStatus(panel().firmware));
}

void TFrameOnline::configurePanel() {
    // The base configuration runs first; PGM 2 is then hidden only for the single-output model.
    PanelOnlineFrame::configurePanel();
    pgm2_->setVisible(model() != kSingleOutputModel);
}

void TFrameOnline::showPartitioning() {
    const online::PartitionSettings settings = partitionSettings();
    const online::ArmTargetControls controls = armTargetControls(settings);
    partitioned_ = settings.partitioned;
    // Without partition captions the first two targets read Completo and Noturno; Partição B keeps
    // its caption either way.
    both_->setText(catalog::lookup(controls.partitionCaptions ? "A+B" : "Completo"));
    partitionA_->setText(catalog::lookup(controls.partitionCaptions ? "Partição A" : "Noturno"));
    partitionB_->setText(catalog::lookup("Partição B"));
    both_->setEnabled(controls.bothEnabled);
    partitionA_->setEnabled(controls.partitionAEnabled);
    partitionB_->setVisible(controls.partitionBShown);
    partitionB_->setEnabled(controls.partitionBEnabled);
    // A hidden B button cannot stay chosen, so the choice falls back to Both, as it also does
    // whenever the controls ask for it.
    if (controls.checkBoth || (partitionB_->isChecked() && !controls.partitionBShown))
        both_->setChecked(true);
}

void TFrameOnline::showArmState(const online::GeneralStatus& status) {
    for (std::size_t i = 0; i < partitionLamps_.size(); ++i) {
        const Flag lamp = flagAt(status.partitionsArmed, i);
        // An Unknown flag keeps both the stored state and the lamp as they were.
        if (lamp == Flag::Unknown) continue;
        lamps_[i] = lamp;
        partitionLamps_[i]->setLit(lamp == Flag::Set);
    }
    const online::ArmTarget chosen = target();
    const bool armed = online::armedFor(chosen, partitioned_, lamps_) == Flag::Set;
    armButton().setText(catalog::lookup(armed ? "Desativar" : "Ativar"));
    // Limpar disparos is judged only while Both is chosen: it is disabled while armed or while a
    // clear-alarms request is pending. With A or B chosen, the button keeps its last state.
    if (chosen == online::ArmTarget::Both)
        clearAlarmsButton().setEnabled(!armed && pendingRequest() != online::command::ClearAlarms);
}

void TFrameOnline::showOutputs(const online::Flags& pgm) {
    const Flag first = flagAt(pgm, 0);
    if (first != Flag::Unknown) pgm1_->showState(first == Flag::Set);
    const Flag second = flagAt(pgm, 1);
    // PGM 2's flag is ignored for the single-output model, even when the reply carries it.
    if (model() != kSingleOutputModel && second != Flag::Unknown) pgm2_->showState(second == Flag::Set);
}

} // namespace vxp::monitor
