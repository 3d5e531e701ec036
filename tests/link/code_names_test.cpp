/*
 * Checks that codeName maps a command code and panel model to a name. One code can name different
 * commands on different models, and unmapped codes read "Desconhecido".
 */
#include "link/code_names.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

TEST(CodeNames, codesByModel_nameFromTable) {
    struct Case {
        std::uint8_t code;
        catalog::ModelCode model;
        const char* name;
    };
    const Case cases[] = {
        {29, 81, "COMUTA_LINHA"}, {29, 24, "READ_ZONE_STATUS"}, {29, 37, "READ_ZONE_STATUS"},
        {18, 81, "READ_EEPROM"},  {231, 24, "ACC FORWARD"},     {86, 24, "NEEDUPDATE"},
        {0, 24, "Desconhecido"},  {0x92, 24, "Desconhecido"},   {255, 81, "Desconhecido"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeName(c.code, c.model).toStdString(), c.name) << int(c.code) << "/" << int(c.model);
    }
}

} // namespace
} // namespace vxp::link
