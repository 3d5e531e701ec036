/*
 * Builds the "Geral 1" page over the working copy and its reference. Every check box and spin box
 * is made through newBox or newSpin, which file it by caption and bind it to geral1Settings()
 * through bound_, so loading, saving and colouring run over the bound controls. The
 * auto-activation time is read and written by hand. load() fills the controls, then hides, locks
 * or clears them per model. save() writes the bound values, then the time where the model shows
 * it, then raises zero entry times. The constructor builds the panels before it connects the
 * six-digit box and the time edit.
 */
#include "editor/geral1/geral1_page.h"

#include "catalog/language.h"
#include "editor/core/general_settings_support.h"
#include "editor/geral1/geral1_settings.h"
#include "editor/page_kit/grid_page_support.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

// The option boxes are laid out in this many columns.
constexpr int kOptionColumns = 3;

} // namespace

Geral1Page::Geral1Page(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), bound_(geral1Settings(), copy, reference),
      modelName_(new QLabel),
      autoArmMoved_(new QLabel(catalog::lookup("Estas programações foram alteradas para a aba Atv/Dtv"))) {
    auto* model = new QGroupBox(catalog::lookup(" Modelo  "));
    (new QHBoxLayout(model))->addWidget(modelName_);

    auto* lower = new QHBoxLayout;
    lower->addWidget(newAutoArmGroup());
    lower->addWidget(autoArmMoved_);
    lower->addWidget(newTimesPanel());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(model);
    layout->addWidget(newOptionsPanel());
    layout->addLayout(lower);
    layout->addStretch();

    // Any bound control's change is forwarded as the page's changed().
    bound_.onChange([this] { emit changed(); });
    // boxes_.at throws std::out_of_range unless the box already exists, so this connection must
    // come after newOptionsPanel() has run.
    connect(boxes_.at(kSixDigitPasswords), &QCheckBox::clicked, this, &Geral1Page::sixDigitPasswordsClicked);
    // The time edit is not bound, so its change is connected on its own.
    connect(autoArmTime_, &QTimeEdit::timeChanged, this, &Geral1Page::changed);
}

// Every box is made here, so load() finds it in boxes_ and bound_ loads, saves and colours it by
// its caption.
QCheckBox* Geral1Page::newBox(std::string_view caption) {
    auto* box = new QCheckBox(translatedCaption(caption));
    boxes_.emplace(caption, box);
    bound_.bind(*box, caption);
    return box;
}

SettingSpinBox* Geral1Page::newSpin(std::string_view caption) {
    auto* spin = new SettingSpinBox;
    spins_.emplace(caption, spin);
    bound_.bind(*spin, caption);
    return spin;
}

QWidget* Geral1Page::newOptionsPanel() {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    const std::vector<std::string_view> captions = geral1OptionBoxes();
    // The rows are rounded up, and the captions fill each column top to bottom before the next:
    // with 10 captions, rows is 4 and caption 5 lands in row 1, column 1.
    const int rows = (static_cast<int>(captions.size()) + kOptionColumns - 1) / kOptionColumns;
    for (int i = 0; i < static_cast<int>(captions.size()); ++i)
        grid->addWidget(newBox(captions[static_cast<std::size_t>(i)]), i % rows, i / rows);
    return panel;
}

QWidget* Geral1Page::newAutoArmGroup() {
    autoArmGroup_ = new QWidget;
    autoArmTime_ = new QTimeEdit;
    autoArmTime_->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* form = new QFormLayout(autoArmGroup_);
    form->addRow(newBox(kAutoArmPartitionA));
    form->addRow(newBox(kAutoArmPartitionB));
    form->addRow(catalog::lookup("Horário de auto ativação"), autoArmTime_);
    form->addRow(catalog::lookup("Tempo de inatividade"), newSpin(kInactivityTime));
    return autoArmGroup_;
}

QWidget* Geral1Page::newTimesPanel() {
    auto* entry = new QGroupBox(catalog::lookup("Tempo de entrada (segundos)"));
    entryForm_ = new QFormLayout(entry);
    // A partition's letter is its name, shown as it is (the language file's
    // keys ignore case, so a lookup of "E" would find the word "e").
    for (std::string_view partition : kEntryTimes)
        entryForm_->addRow(QString::fromLatin1(partition.data(), static_cast<qsizetype>(partition.size())),
                           newSpin(partition));

    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    form->addRow(catalog::lookup("Tempo de sirene"), newSpin(kSirenTime));
    form->addRow(catalog::lookup("Tempo de saída"), newSpin(kExitTime));
    form->addRow(entry);
    return panel;
}

void Geral1Page::load() {
    const catalog::ModelCode model = copy_.model();
    // bound_.load() runs first, so the resets below override what it filled in.
    bound_.load();
    // A setting the model lacks shows empty; some boxes are locked or shown
    // cleared on models that keep the bit without offering it.
    const auto held = [&](std::string_view caption) {
        // This asks with the copy's firmware, so a setting the firmware lacks counts as missing
        // here.
        return findSetting(geral1Settings(), caption, model, copy_.firmware()) != nullptr;
    };
    for (const auto& [caption, box] : boxes_) {
        // The blocker keeps the box's signals quiet while load changes it.
        const QSignalBlocker block(box);
        if (!held(caption) || geral1BoxLoadsCleared(caption, model)) box->setChecked(false);
        box->setEnabled(geral1BoxEnabled(caption, model));
        box->setVisible(geral1Shows(caption, model));
    }
    for (const auto& [caption, spin] : spins_) {
        const QSignalBlocker block(spin);
        // A spin whose setting the model lacks shows 0.
        if (!held(caption)) spin->setValue(0);
    }
    // An entry time row is hidden where geral1Shows() says no. A main-family model keeps A to D,
    // and E to H appear only on models with a row for them.
    for (std::string_view partition : kEntryTimes)
        entryForm_->setRowVisible(spins_.at(partition), geral1Shows(partition, model));

    modelName_->setText(catalog::modelName(model));
    const bool autoArm = showsAutoArming(model);
    autoArmGroup_->setVisible(autoArm);
    // The group and the note that these settings moved are shown in turn, never together.
    autoArmMoved_->setVisible(!autoArm);
    if (autoArm) {
        const QSignalBlocker block(autoArmTime_);
        // loadAutoArmTime may reset an invalid hour/minute pair to 00:00 in the copy itself.
        autoArmTime_->setTime(loadAutoArmTime(copy_));
    }
    loadColours();
}

void Geral1Page::save() {
    bound_.save();
    if (showsAutoArming(copy_.model())) saveAutoArmTime(copy_, autoArmTime_->time());
    // This runs after bound_.save(), so an entry time of 0 just written from a spin is raised to 1
    // where the firmware needs it.
    raiseZeroEntryTimes(copy_);
}

void Geral1Page::loadColours() {
    bound_.loadColours(marking_);
    // The unbound time edit is coloured apart, as unchanged only when both of its bytes match the
    // reference.
    setFontColour(*autoArmTime_, getFontColor(marking_, !autoArmTimeDiffers(copy_, reference_)));
}

} // namespace vxp::editor
