#pragma once
// The application object that sockets, serial ports and timers of a test need.
#include <QCoreApplication>

namespace vxp::test_support {

struct CoreApplication {
    int argc = 1;
    char name[16] = "vxp_test";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

} // namespace vxp::test_support
