#include "monitor/output_lamps.h"

#include "catalog/language.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vxp::monitor {

Lamp::Lamp(const QString& caption, const QString& name, QWidget* parent) : QLabel(caption, parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setMargin(2);
    setLit(false);
}

void Lamp::setLit(bool lit) {
    lit_ = lit;
    setStyleSheet(lit ? QStringLiteral("background-color: rgb(255, 0, 0); color: white;")
                      : QStringLiteral("background-color: rgb(192, 192, 192); color: black;"));
}

OutputSwitch::OutputSwitch(int output, QWidget* parent)
    : QWidget(parent), output_(output),
      lamp_(new Lamp(QStringLiteral("PGM %1").arg(output), QStringLiteral("lampPgm%1").arg(output), this)),
      button_(new QPushButton(this)) {
    button_->setObjectName(QStringLiteral("btnPgm%1").arg(output));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lamp_);
    layout->addWidget(button_);
    showState(false);
    connect(button_, &QPushButton::clicked, this, [this] {
        button_->setEnabled(false);
        emit clicked(output_);
    });
}

void OutputSwitch::showState(bool lit) {
    lamp_->setLit(lit);
    button_->setText(catalog::lookup(lit ? "Desliga PGM" : "Liga PGM") + u' ' + QString::number(output_));
    button_->setEnabled(true);
}

} // namespace vxp::monitor
