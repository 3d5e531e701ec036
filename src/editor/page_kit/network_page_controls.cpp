#include "editor/page_kit/network_page_controls.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/page_kit/refusing_boxes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace vxp::editor {
namespace {

const QRegularExpression kIpv4Characters(QStringLiteral(R"(^(\d{1,3}\.){0,3}\d{0,3}$)"));
constexpr int kIpv4TextLength = 15;
constexpr int kOctets = 4;
constexpr int kOctetMaximum = 255;

// Digits and full stops in the shape of an address may be typed; only four
// octets of 0..255 are an address.
class Ipv4Validator final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        if (!kIpv4Characters.match(text).hasMatch()) return Invalid;
        const QStringList octets = text.split(u'.');
        if (octets.size() != kOctets) return Intermediate;
        for (const QString& octet : octets)
            if (octet.isEmpty() || octet.toInt() > kOctetMaximum) return Intermediate;
        return Acceptable;
    }
};

} // namespace

Ipv4AddressBox::Ipv4AddressBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kIpv4TextLength);
    setValidator(new Ipv4Validator(this));
    connect(this, &QLineEdit::textChanged, this, &Ipv4AddressBox::textTyped);
    connect(this, &QLineEdit::editingFinished, this, [this] { run_.end(); });
}

void Ipv4AddressBox::setAddress(const Ipv4Address& ip) {
    const QSignalBlocker block(this);
    run_.end();
    accepted_ = ip;
    setText(ipv4Text(ip));
    clearRefused(*this);
}

QString Ipv4AddressBox::addressHint() {
    return catalog::lookup("Endereço IP: quatro números de 0 a 255 separados por pontos");
}

void Ipv4AddressBox::textTyped(const QString& text) {
    if (hasAcceptableInput()) {
        accepted_ = ipv4FromText(text);
        clearRefused(*this);
        return;
    }
    // An octet still being typed is no refusal yet; one above 255 is.
    const bool overflow = std::ranges::any_of(
        text.split(u'.'), [](const QString& octet) { return octet.toInt() > kOctetMaximum; });
    if (!overflow) {
        clearRefused(*this);
        return;
    }
    // The digits typed before this one may have made an address: the address
    // goes back to the one before the operator's typing.
    if (const std::optional<Ipv4Address> before = run_.heldBefore()) accepted_ = *before;
    markRefused(*this, addressHint());
}

void Ipv4AddressBox::keyPressEvent(QKeyEvent* event) {
    run_.keyPressed(accepted_);
    QLineEdit::keyPressEvent(event);
    run_.keyHandled(accepted_);
}

void Ipv4AddressBox::focusInEvent(QFocusEvent* event) {
    run_.end();
    QLineEdit::focusInEvent(event);
}

void Ipv4AddressBox::focusOutEvent(QFocusEvent* event) {
    run_.end();
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus is no leaving of the box.
    const Qt::FocusReason reason = event->reason();
    if (hasAcceptableInput() || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    setAddress(accepted_);
    tellRefusedOnLeaving(*this);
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
