#pragma once
// The modem and serial-cable settings of the database's single MDMCONFIG row,
// handed in by whoever reads the database.
#include <QString>

namespace vxp::link {

struct ModemConfig {
    bool modemEnabled = false;     // MDM_HABILITADO
    int modemPort = 1;             // MDM_PORTA: COM port number of the modem
    QString initString;            // MDM_INITSTR: used when the settings file has no INITCMD
    bool serialEnabled = false;    // MDM_HABSERIAL
    int serialPort = 1;            // MDM_PRTSERIAL: COM port number of the cable
    int maxConnectionMinutes = 10; // MDM_DURACAO
};

} // namespace vxp::link
