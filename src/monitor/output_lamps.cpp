/*
 * Lamps are labels whose style sheet switches between red with white text when lit and grey with
 * black text when not, keeping the state in lit_. An OutputSwitch pairs an optional lamp with a
 * button: a click disables the button and emits the output number, and showState enables it again
 * with the caption that fits the new state.
 */
#include "monitor/output_lamps.h"

#include "catalog/language.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vxp::monitor {

Lamp::Lamp(const QString& caption, const QString& name, QWidget* parent) : QLabel(caption, parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setMargin(2);
    // Every lamp starts unlit.
    setLit(false);
}

void Lamp::setLit(bool lit) {
    lit_ = lit;
    setStyleSheet(lit ? QStringLiteral("background-color: rgb(255, 0, 0); color: white;")
                      : QStringLiteral("background-color: rgb(192, 192, 192); color: black;"));
}

OutputSwitch::OutputSwitch(int output, QWidget* parent)
    : OutputSwitch(output, {QStringLiteral("PGM %1").arg(output), std::nullopt, QString::number(output)},
                   parent) {}

OutputSwitch::OutputSwitch(int output, const OutputSwitchLook& look, QWidget* parent)
    : QWidget(parent), output_(output), numbered_(!look.caption), button_(new QPushButton(this)) {
    button_->setObjectName(QStringLiteral("btnPgm") + look.name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (look.lamp) {
        lamp_ = new Lamp(*look.lamp, QStringLiteral("lampPgm") + look.name, this);
        layout->addWidget(lamp_);
    }
    layout->addWidget(button_);
    if (look.caption) button_->setText(*look.caption);
    // Starts unlit with the button enabled; a numbered button gets its first caption here.
    showState(false);
    connect(button_, &QPushButton::clicked, this, [this] {
        // The button stays disabled until showState or the frame enables it again.
        button_->setEnabled(false);
        emit clicked(output_);
    });
}

void OutputSwitch::setLit(bool lit) {
    if (lamp_) lamp_->setLit(lit);
}

void OutputSwitch::showState(bool lit) {
    setLit(lit);
    if (numbered_)
        button_->setText(catalog::lookup(lit ? "Desliga PGM" : "Liga PGM") + u' ' + QString::number(output_));
    button_->setEnabled(true);
}

} // namespace vxp::monitor
