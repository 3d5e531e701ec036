#include "editor/page_kit/network_page_controls.h"

#include "editor/page_kit/grid_page_support.h"

#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace vxp::editor {
namespace {

const QRegularExpression kIpv4Characters(QStringLiteral(R"((\d{1,3}\.){0,3}\d{0,3})"));
constexpr int kIpv4TextLength = 15;

} // namespace

Ipv4AddressBox::Ipv4AddressBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kIpv4TextLength);
    setValidator(new QRegularExpressionValidator(kIpv4Characters, this));
}

void Ipv4AddressBox::setAddress(const Ipv4Address& ip) {
    const QSignalBlocker block(this);
    setText(ipv4Text(ip));
}

Ipv4Address Ipv4AddressBox::address() const {
    return ipv4FromText(text());
}

RadioPair::RadioPair(const QString& setText, const QString& clearText, QObject* owner)
    : set_(new QRadioButton(setText)), clear_(new QRadioButton(clearText)), group_(new QButtonGroup(owner)) {
    group_->addButton(set_);
    group_->addButton(clear_);
}

void RadioPair::show(bool set) {
    (set ? set_ : clear_)->setChecked(true);
}

bool RadioPair::isSet() const {
    return set_->isChecked();
}

void RadioPair::setColour(FontColour colour) {
    setFontColour(*set_, colour);
    setFontColour(*clear_, colour);
}

void RadioPair::onPick(const std::function<void()>& picked) {
    QObject::connect(group_, &QButtonGroup::buttonClicked, group_, [picked] { picked(); });
}

} // namespace vxp::editor
