#pragma once
// Controls the network pages share: a box for an IPv4 address and a pair of
// radio buttons that shows one bit.
#include "editor/core/change_marking.h"
#include "editor/core/network_fields.h"
#include "editor/page_kit/refusing_boxes.h"

#include <QButtonGroup>
#include <QLineEdit>

#include <functional>

class QRadioButton;

namespace vxp::editor {

// Four decimal numbers 0..255 separated by full stops. Other text is
// refused as the refusing boxes do: marked while shown, never the address.
class Ipv4AddressBox final : public QLineEdit {
    Q_OBJECT
  public:
    explicit Ipv4AddressBox(QWidget* parent = nullptr);

    void setAddress(const Ipv4Address& ip); // never reports an edit
    // The last address the box accepted.
    Ipv4Address address() const { return accepted_; }
    static QString addressHint();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void textTyped(const QString& text);

    Ipv4Address accepted_{};
    TypingRun<Ipv4Address> run_;
};

// The first button stands for the bit set, the second for the bit clear.
class RadioPair {
  public:
    RadioPair(const QString& setText, const QString& clearText, QObject* owner);

    QRadioButton& setButton() const { return *set_; }
    QRadioButton& clearButton() const { return *clear_; }

    void show(bool set); // never reports an edit
    bool isSet() const;
    void setColour(FontColour colour);
    // Runs when the operator picks a button.
    void onPick(const std::function<void()>& picked);

  private:
    QRadioButton* set_;
    QRadioButton* clear_;
    QButtonGroup* group_;
};

} // namespace vxp::editor
