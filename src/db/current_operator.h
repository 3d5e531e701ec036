#pragma once
// The operator logged in for the run.
#include <QString>

namespace vxp::db {

// Code 0 while nobody is logged in.
struct CurrentOperator {
    int code = 0;
    QString name;
    int profile = 0;
};

} // namespace vxp::db
