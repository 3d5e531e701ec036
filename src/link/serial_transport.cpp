#include "link/serial_transport.h"

namespace vxp::link {

SerialTransport::SerialTransport(SerialPortSettings settings, QObject* parent)
    : Transport(parent), settings_(std::move(settings)) {
    connect(&port_, &QSerialPort::readyRead, this, [this] { emit bytesReceived(port_.readAll()); });
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialTransport::portError);
}

void SerialTransport::open() {
    if (port_.isOpen()) {
        emit opened();
        return;
    }
    if (settings_.device.isEmpty()) {
        emit failed(QStringLiteral("no serial device for this port number"));
        return;
    }
    port_.setPortName(settings_.device);
    port_.setBaudRate(settings_.baudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QString reason = port_.errorString();
        port_.clearError();
        emit failed(reason);
        return;
    }
    // A pseudo-terminal has no modem lines; failing to raise them is no reason
    // to give up the port.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    port_.clear(QSerialPort::Input);
    port_.clearError();
    emit opened();
}

bool SerialTransport::isOpen() const {
    return port_.isOpen();
}

void SerialTransport::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return;
    port_.write(bytes);
    // Out now rather than at the next turn of the event loop: the modem's
    // commands go one character at a time.
    port_.flush();
}

void SerialTransport::close() {
    if (port_.isOpen()) port_.close();
}

// The device went away (a USB adapter pulled, the far end of a pseudo-terminal
// closed, which reads as a read error that would repeat forever): the link is over.
void SerialTransport::portError(QSerialPort::SerialPortError error) {
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !port_.isOpen()) return;
    port_.close();
    emit closed();
}

} // namespace vxp::link
