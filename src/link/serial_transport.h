#pragma once
// A serial port as the link's byte pipe: the serial cable to a panel, or the
// line to the telephone modem. 8 data bits, no parity, one stop bit, no flow
// control, DTR and RTS on; the device and the speed come from the caller.
#include "link/serial_port_settings.h"
#include "link/transport.h"

#include <QSerialPort>

namespace vxp::link {

class SerialTransport final : public Transport {
    Q_OBJECT
  public:
    explicit SerialTransport(SerialPortSettings settings = {}, QObject* parent = nullptr);

    // Takes effect at the next open().
    void setPortSettings(const SerialPortSettings& settings) { settings_ = settings; }
    const SerialPortSettings& portSettings() const { return settings_; }

    // Opens at once: opened() or failed() has been emitted when it returns.
    // Input that waited in the port before it was opened is discarded.
    void open() override;
    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    void close() override;

  private:
    void portError(QSerialPort::SerialPortError error);

    SerialPortSettings settings_;
    QSerialPort port_;
};

} // namespace vxp::link
