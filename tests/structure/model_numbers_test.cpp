// Model codes and firmware thresholds have one home, the catalogue: outside
// src/catalog the sources name them (models::kOrx330Net, kExtendedBusModels,
// kFirmware5_00) and never spell the numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace vxp::structure {
namespace {

namespace fs = std::filesystem;

// The ways a bare model code or firmware byte shows in a rule or a table.
const std::vector<std::regex>& barePatterns() {
    static const std::vector<std::regex> patterns{
        std::regex(R"(ModelSet::\w+\(\{[^}]*\b\d)"),                  // a model set spelled in numbers
        std::regex(R"(\bmodel\w*(\(\))?\s*(==|!=|<=?|>=?)\s*\d+\b)"), // a model compared with a number
        std::regex(R"(\bModelCode\s+\w+\s*=\s*[1-9]\d*\s*;)"),        // a model constant
        std::regex(R"(\bFirmwareByte\s+\w+\s*=\s*(0x[0-9A-Fa-f]*[1-9A-Fa-f]|[1-9]))"), // a firmware constant
        std::regex(R"(\bfirmware\w*(\(\))?\s*[<>]=?\s*(0x)?\d)"), // a firmware compared with a number
    };
    return patterns;
}

bool spellsANumber(const std::string& line) {
    // Every pattern needs a digit and a model or firmware word: most lines
    // have neither and skip the (slow) expressions.
    const bool digit = line.find_first_of("0123456789") != std::string::npos;
    if (!digit || (line.find("odel") == std::string::npos && line.find("irmware") == std::string::npos))
        return false;
    for (const std::regex& pattern : barePatterns())
        if (std::regex_search(line, pattern)) return true;
    return false;
}

TEST(ModelNumbers, onlyTheCatalogueSpellsModelCodesAndFirmwareBytes) {
    const fs::path src = fs::path(VXP_SOURCE_DIR) / "src";
    std::string found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        if (file.rfind("catalog/", 0) == 0) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            const std::string code = text.substr(0, text.find("//"));
            if (spellsANumber(code)) found += file + ":" + std::to_string(line) + ": " + text + "\n";
        }
    }
    EXPECT_TRUE(found.empty()) << found;
}

TEST(ModelNumbers, theCheckFindsEachWayOfSpellingANumber) {
    struct Case {
        const char* line;
        bool spelled;
    };
    const Case cases[]{
        {"{240, 255, {ModelSet::only({52})}},", true},
        {"{240, 255, {ModelSet::only({models::kOrx330Net})}},", false},
        {"if (model == 65) return 8;", true},
        {"if (model_ != 97 && copy_) return;", true},
        {"if (model == models::kVx480Rf) return 8;", false},
        {"constexpr catalog::ModelCode kDemoModel = 65;", true},
        {"catalog::ModelCode model = 0;", false},
        {"constexpr FirmwareByte kFirmware500 = 0x50;", true},
        {"catalog::FirmwareByte firmware = 0;", false},
        {"return firmware >= 0x12;", true},
        {"return firmware >= catalog::kFirmware1_20;", false},
        {"const int zones = catalog::zoneCount(model) * 2;", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spellsANumber(c.line), c.spelled) << c.line;
}

} // namespace
} // namespace vxp::structure
