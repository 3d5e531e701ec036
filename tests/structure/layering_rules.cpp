/*
 * Walks a src/ tree and reads each .h and .cpp line by line, recording its project includes and
 * any widget header it includes or widget class it forward-declares. A fixed-point pass then marks
 * every file that uses widgets, directly or through what it includes. Each file is checked against
 * the mayInclude area table, against the logic rule (a logic file may neither name a widget nor
 * include a widget-using file) and, inside the editor, against editorRefusal's folder stacking.
 * Every broken rule becomes a Violation holding file, line and reason.
 */
#include "layering_rules.h"

#include <fstream>
#include <map>
#include <regex>

namespace vxp::structure {
namespace {

namespace fs = std::filesystem;

// Each area and the areas below it that it may include (besides itself).
const std::map<std::string, std::set<std::string>>& mayInclude() {
    static const std::set<std::string> widgetsAndBelow{"catalog", "link", "db", "ui", "editor"};
    // An area missing from this table is reported as a violation in its own right, so any new
    // top-level folder under src/ needs a row here; an area including itself is allowed before
    // this table is consulted.
    static const std::map<std::string, std::set<std::string>> table{
        {"catalog", {}},
        {"link", {"catalog"}},
        {"db", {"catalog", "link"}},
        {"ui", {"catalog", "link"}},
        {"online", {"catalog", "link", "db"}},
        {"editor", {"catalog", "link", "db", "ui"}},
        {"events", widgetsAndBelow},
        {"names", widgetsAndBelow},
        {"devices", widgetsAndBelow},
        {"app", {"catalog", "link", "db", "ui", "editor", "online"}},
        {"monitor", {"catalog", "link", "db", "ui", "editor", "online"}},
        {"fleet", {"catalog", "link", "db", "editor", "names"}},
        {"cli", {"catalog", "link", "db", "online", "editor", "names", "fleet"}},
        {"shell",
         {"catalog", "link", "db", "ui", "editor", "online", "app", "monitor", "events", "names", "devices",
          "fleet"}},
    };
    return table;
}

// Areas and editor folders whose every file is logic, or may use widgets.
const std::set<std::string> kLogicPlaces{
    "catalog", "link", "db", "online", "fleet", "cli", "editor/core", "editor/defaults", "editor/report"};
// A place in neither set falls through to the suffix rule in mustBeLogic.
const std::set<std::string> kWidgetPlaces{"ui", "app", "shell", "monitor", "editor/page_kit", "editor/frame"};
// In the other places (an editor page's folder, events, names, devices) the
// widget files are the ones named after what they show.
const std::vector<std::string> kWidgetSuffixes{"_page", "_frame", "_dialog", "_controls"};

// Where a file (path relative to src/, with '/') lives: its area, and for the
// editor its folder ("editor/zones").
struct Place {
    std::string area;
    std::string place;
};

// Splits at the first '/': "link/frames.h" gives area and place "link", "editor/zones/zones.h"
// gives place "editor/zones", and a file directly under editor/ keeps place "editor". A path with
// no '/' makes the whole name its area.
Place placeOf(const std::string& relative) {
    const auto slash = relative.find('/');
    Place p{relative.substr(0, slash), relative.substr(0, slash)};
    if (p.area == "editor") {
        const auto second = relative.find('/', slash + 1);
        if (second != std::string::npos) p.place = relative.substr(0, second);
    }
    return p;
}

// rfind at position 0 is a prefix test, so "editor/zones" counts as a page while the editor root
// and its shared folders do not.
bool isEditorPage(const std::string& place) {
    static const std::set<std::string> notPages{"editor",          "editor/core",  "editor/defaults",
                                                "editor/page_kit", "editor/frame", "editor/report"};
    return place.rfind("editor/", 0) == 0 && !notPages.contains(place);
}

// Files that must stay logic by where they live: every file of a logic
// place, and in the mixed places the ones not named after what they show.
bool mustBeLogic(const std::string& relative) {
    // Worked cases: "events/event_rows.h" is in neither set and its stem has no widget suffix, so
    // it must be logic; "events/events_frame.h" ends in "_frame" and may use widgets. The stem
    // must be longer than the suffix, so a stem that is exactly "_page" stays logic, and a stem of
    // "main" is exempt.
    const Place p = placeOf(relative);
    if (kLogicPlaces.contains(p.place)) return true;
    if (kWidgetPlaces.contains(p.place) || kWidgetPlaces.contains(p.area)) return false;
    const std::string stem = fs::path(relative).stem().string();
    for (const std::string& suffix : kWidgetSuffixes)
        if (stem.size() > suffix.size() &&
            stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
            return false;
    return stem != "main";
}

struct Include {
    // target is the quoted path as written, and area is its first segment as captured by
    // projectInclude.
    int line = 0;
    std::string target; // "area/..." for the project's headers
    std::string area;
};

// What one source file says about its dependencies.
struct SourceFile {
    std::vector<Include> includes;
    std::vector<std::pair<int, std::string>> widgetMentions; // line, what
};

// Why the editor file `from` may not include `to` (both relative), or empty.
std::string editorRefusal(const std::string& from, const std::string& to, bool toUsesWidgets) {
    // Rules are tried in order and the first one that decides wins. Example: pgm19_page.h
    // including zones.h passes every check and is allowed because zones.h uses no widgets, while
    // including zones_page.h is refused by the page rule. Core including page_kit is refused by
    // the core rule before the page_kit line is reached.
    const std::string fromPlace = placeOf(from).place;
    const std::string toPlace = placeOf(to).place;
    if (fromPlace == toPlace || fromPlace == "editor/frame") return {};
    if (toPlace == "editor/core") return {};
    if (fromPlace == "editor/core") return "the editor's core includes nothing of the pages above it";
    if (toPlace == "editor/frame") return "only the frame includes the frame";
    if (toPlace == "editor/defaults") return "only the frame includes the defaults";
    if (toPlace == "editor/report") return "the report reads the pages, no page reads the report";
    if (toPlace == "editor/page_kit") return {}; // the logic rule keeps logic files away from it
    if (fromPlace == "editor/page_kit") return "the page kit includes no page";
    if (isEditorPage(toPlace) && toUsesWidgets)
        return "a page uses another page's settings, never its widgets";
    return {};
}

} // namespace

// Keeps only entries that start with 'Q' and have no extension, i.e. the class-named headers such
// as QWidget; the folder is not searched recursively.
std::set<std::string> widgetHeadersIn(const fs::path& qtWidgetsDir) {
    std::set<std::string> headers;
    for (const fs::directory_entry& entry : fs::directory_iterator(qtWidgetsDir)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] == 'Q' && entry.path().extension().empty()) headers.insert(name);
    }
    return headers;
}

std::vector<Violation> layeringViolations(const fs::path& root, const std::set<std::string>& widgetHeaders) {
    // projectInclude captures the quoted path and its lowercase first segment; systemInclude
    // accepts <QLabel> and <QtWidgets/QLabel> alike and captures the class name;
    // forwardDeclaration matches "class QFoo;".
    static const std::regex projectInclude(R"re(^\s*#\s*include\s+"(([a-z_]+)/[^"]+)")re");
    static const std::regex systemInclude(R"re(^\s*#\s*include\s+<(QtWidgets/)?(Q\w+)>)re");
    static const std::regex forwardDeclaration(R"re(^\s*class\s+(Q\w+)\s*;)re");

    std::map<std::string, SourceFile> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        // Keys are root-relative paths with '/' separators, the same form a project include names,
        // so include targets can be looked up directly in usesWidgets.
        SourceFile& source = sources[fs::relative(entry.path(), root).generic_string()];
        std::ifstream in(entry.path());
        std::string text;
        std::smatch match;
        for (int line = 1; std::getline(in, text); ++line) {
            // The expressions are slow; only these lines can match them.
            if (text.find("include") == std::string::npos && text.find("class") == std::string::npos)
                continue;
            // Each line is recorded at most once, as a widget mention first and otherwise as a
            // project include; a non-widget Qt header such as <QTimer> matches nothing recorded
            // and is ignored.
            if (std::regex_search(text, match, systemInclude) && widgetHeaders.contains(match[2].str()))
                source.widgetMentions.emplace_back(line, "the widget header <" + match[2].str() + ">");
            else if (std::regex_search(text, match, forwardDeclaration) &&
                     widgetHeaders.contains(match[1].str()))
                source.widgetMentions.emplace_back(line, "the widget class " + match[1].str());
            else if (std::regex_search(text, match, projectInclude))
                source.includes.push_back({line, match[1].str(), match[2].str()});
        }
    }

    // A file uses widgets when it names one or includes a file that does.
    std::set<std::string> usesWidgets;
    for (const auto& [file, source] : sources)
        if (!source.widgetMentions.empty()) usesWidgets.insert(file);
    // Repeats until a pass adds nothing, so widget use climbs include chains of any length: if c
    // names QLabel, b includes c and a includes b, then a is marked within two passes. Targets
    // that are not files under root are never marked.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [file, source] : sources)
            for (const Include& include : source.includes)
                if (!usesWidgets.contains(file) && usesWidgets.contains(include.target))
                    grew = usesWidgets.insert(file).second;
    }

    std::vector<Violation> found;
    for (const auto& [file, source] : sources) {
        const Place place = placeOf(file);
        // Looked up by area, not by place, so every editor folder shares the editor row.
        const auto allowed = mayInclude().find(place.area);
        if (allowed == mayInclude().end()) {
            found.push_back({file, 0, "area '" + place.area + "' is missing from the layering table"});
            continue;
        }
        const bool logic = mustBeLogic(file);
        if (logic)
            for (const auto& [line, what] : source.widgetMentions)
                found.push_back({file, line, "logic file names " + what});
        for (const Include& include : source.includes) {
            // The continue means an include refused by area yields only that one violation, with
            // no logic or editor reason added on top.
            if (include.area != place.area && !allowed->second.contains(include.area)) {
                found.push_back(
                    {file, include.line,
                     place.area + " may not include " + include.area + " (" + include.target + ")"});
                continue;
            }
            const bool targetUsesWidgets = usesWidgets.contains(include.target);
            if (logic && targetUsesWidgets)
                found.push_back(
                    {file, include.line, "logic file includes " + include.target + ", which uses widgets"});
            // The folder rules apply only when both the including file and the target are in the
            // editor.
            if (place.area == "editor" && include.area == "editor") {
                const std::string refusal = editorRefusal(file, include.target, targetUsesWidgets);
                if (!refusal.empty())
                    found.push_back({file, include.line, refusal + " (" + include.target + ")"});
            }
        }
    }
    return found;
}

} // namespace vxp::structure
