#pragma once
// The operator logged in for the run.
#include "db/profile.h"

#include <QString>

namespace vxp::db {

// Code 0 while nobody is logged in, with the profile of the fewest rights.
struct CurrentOperator {
    int code = 0;
    QString name;
    Profile profile = Profile::Monitor;
};

} // namespace vxp::db
