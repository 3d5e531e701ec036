/*
 * Checks that the application version reads back as set and falls back to 1.0 when set empty, even
 * after a real version was set.
 */
#include "catalog/app_info.h"

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

TEST(ApplicationVersion, unsetVersion_readsOnePointZero) {
    struct Case {
        const char* set;
        const char* read;
    };
    const Case cases[] = {{"", "1.0"}, {"2.3.4", "2.3.4"}, {"", "1.0"}};
    for (const Case& c : cases) {
        setApplicationVersion(QString::fromUtf8(c.set));
        EXPECT_EQ(applicationVersion(), QString::fromUtf8(c.read)) << c.set;
    }
}

} // namespace
} // namespace vxp::catalog
