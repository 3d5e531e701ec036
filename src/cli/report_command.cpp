/*
 * Runs the show and diff commands. parseReport turns the command line into a ReportRequest or a
 * refusal. imagesOf then loads the images, either from files (with the model and firmware given on
 * the command line) or through storedImages from a database. refusalOf checks each image's size
 * against the model, and runReportCommand prints a report or the list of differences in the chosen
 * format. Every refusal becomes one stderr line and exit status 2; a diff returns 1 when anything
 * differs, else 0, and a show returns 0 once printed.
 */
#include "cli/report_command.h"

#include "cli/image_files.h"
#include "cli/option_values.h"
#include "cli/report_sources.h"
#include "editor/core/configuration_image.h"
#include "editor/report/report_formats.h"
#include "names/names_differences.h"
#include "names/names_places.h"

#include <QFile>

#include <cstdio>
#include <variant>

namespace vxp::cli {
namespace {

enum class Format { Text, Json, Html };

// Filled by parseReport. model, firmware and files are used only when reading image files;
// database, client and versions are used only with --db.
struct ReportRequest {
    bool diff = false;
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    QStringList files;
    Format format = Format::Text;
    bool showSecrets = false;
    StoredKind kind = StoredKind::Configuration; // diff --names: two names images
    QString database;
    int client = 0;
    QList<int> versions; // show: at most one (none: the newest); diff: two
};

// The request, or the reason the command line is refused.
std::variant<ReportRequest, QString> parseReport(const QStringList& arguments) {
    // Whether this is a diff is decided from the second argument before any option is parsed;
    // anything but "diff" there, including no second argument, is treated as show.
    ReportRequest request;
    request.diff = arguments.value(1) == QLatin1String("diff");
    QString format = QStringLiteral("text");
    // Each entry pairs an option with the function that stores its value into request or returns
    // the reason it is refused.
    const ValueOption valueOptions[] = {
        {valued("model", "M", "model code"),
         integerInto(request.model, 0, 255, "--model takes a model code 0..255")},
        {valued("firmware", "F", "firmware byte"),
         integerInto(request.firmware, 0, 255, "--firmware takes a byte 0..255, decimal or 0x-hexadecimal")},
        {valued("format", "FORMAT", "text, json or html"), textInto(format)},
        {valued("db", "FILE", "database file"), textInto(request.database)},
        {valued("client", "ID", "client code"),
         integerInto(request.client, 1, 2147483647, "--client takes a client code")},
        {valued("version", "A", "stored version"),
         [&request](const QString& value) -> std::optional<QString> {
             // A value outside 1..2147483647 (the positive int range) is refused; an accepted one
             // becomes the only element of versions.
             const auto n = number(value);
             if (!n || *n < 1 || *n > 2147483647) return QStringLiteral("--version takes a version number");
             request.versions = {static_cast<int>(*n)};
             return std::nullopt;
         }},
    };
    const QCommandLineOption secrets(QStringLiteral("show-secrets"), QStringLiteral("passwords in clear"));
    const QCommandLineOption versions(QStringLiteral("versions"),
                                      QStringLiteral("diff: two stored versions"));
    const QCommandLineOption names(QStringLiteral("names"),
                                   QStringLiteral("diff: names images (the keypad texts)"));
    QCommandLineParser parser;
    QStringList words;
    if (auto refusal = parseOptions(parser, arguments, valueOptions, {secrets, versions, names}, words))
        return *refusal;
    if (auto refusal = takeValues(parser, valueOptions)) return *refusal;
    request.showSecrets = parser.isSet(secrets);
    // What is left are the operands: the file paths, or the two numbers that follow diff
    // --versions.
    words.removeFirst(); // show or diff

    const QString command = request.diff ? QStringLiteral("diff") : QStringLiteral("show");
    // --names is checked before the format, so show --names is refused whatever else is given.
    if (parser.isSet(names)) {
        if (!request.diff) return QStringLiteral("--names applies to diff");
        request.kind = StoredKind::Names;
    }
    // json is open to both commands, html only to show. diff --format html, like any unknown word,
    // falls to the last branch and is refused with the formats that command takes.
    if (format == QLatin1String("json"))
        request.format = Format::Json;
    else if (format == QLatin1String("html") && !request.diff)
        request.format = Format::Html;
    else if (format != QLatin1String("text"))
        return QStringLiteral("%1 --format takes %2")
            .arg(command, request.diff ? "text or json" : "text, json or html");

    // With --db the images and their model come from the database, so --model, --firmware and file
    // operands are not asked for. For example, diff --db FILE --client 7 --versions 3 5 yields
    // versions {3, 5}.
    if (parser.isSet(QStringLiteral("db"))) {
        if (!parser.isSet(QStringLiteral("client"))) return QStringLiteral("--db needs --client ID");
        if (request.diff) {
            // --versions is a plain flag whose two numbers arrive as the operands. --version
            // alongside it is refused because both would fill versions.
            if (!parser.isSet(versions) || words.size() != 2 || parser.isSet(QStringLiteral("version")))
                return QStringLiteral("diff --db needs --versions A B");
            for (const QString& word : words) {
                const auto n = number(word);
                if (!n || *n < 1 || *n > 2147483647)
                    return QStringLiteral("--versions takes two version numbers");
                request.versions << static_cast<int>(*n);
            }
        } else if (!words.isEmpty() || parser.isSet(versions)) {
            return QStringLiteral("show --db takes --client ID and at most --version A");
        }
        return request;
    }
    if (!parser.isSet(QStringLiteral("model"))) return QStringLiteral("--model is required");
    if (!parser.isSet(QStringLiteral("firmware"))) return QStringLiteral("--firmware is required");
    if (words.size() != (request.diff ? 2 : 1))
        return request.diff ? QStringLiteral("diff takes two image files: OLD NEW")
                            : QStringLiteral("show takes one image file");
    request.files = words;
    return request;
}

// The bytes go out as they are, with no newline added and no conversion.
void print(const QByteArray& text) {
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

// The images the request names, with their model and firmware; else the reason.
std::variant<ReportImages, QString> imagesOf(const ReportRequest& request) {
    // database is non-empty only when --db was accepted, which required --client. show asks for
    // one image and diff for two.
    if (!request.database.isEmpty())
        return storedImages(request.database, request.client, request.kind, request.versions,
                            request.diff ? 2 : 1);
    ReportImages images{request.model, request.firmware, {}, {}};
    // A file larger than any image of the request (or a device without an
    // end) is never read whole: one byte past the image tells it apart.
    const qsizetype size = request.kind == StoredKind::Names ? names::namesPlaces(request.model).imageSize
                                                             : editor::reportImageSize(request.model);
    for (const QString& path : request.files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        // With an image size of 1024, a 2000-byte file reads 1025 bytes and is refused, while a
        // 1000-byte file reads all 1000.
        const QByteArray bytes = file.read(size + 1);
        if (bytes.size() > size)
            return QStringLiteral("%1 holds more than the %2 bytes of a model %3 image")
                .arg(path)
                .arg(size)
                .arg(request.model);
        // A legacy file opens as the editor opens it: zeros where it ends early.
        images.images << (request.kind == StoredKind::Configuration &&
                                  isLegacyConfigurationFile(images.model, bytes.size())
                              ? editor::imageFromBlob(images.model, bytes)
                              : bytes);
    }
    return images;
}

// Why the image cannot be read as one of the request's kind for the model, if it cannot.
std::optional<QString> refusalOf(const ReportRequest& request, catalog::ModelCode model, qsizetype size) {
    // Configuration images are judged by the editor's imageRefusal. A names image must match the
    // model's names size exactly, so a short names file is refused here rather than padded.
    if (request.kind == StoredKind::Configuration) return editor::imageRefusal(model, size);
    // The model is checked first, since the expected size is looked up from it.
    if (!catalog::isKnownModel(model)) return QStringLiteral("unknown model %1").arg(model);
    const int expected = names::namesPlaces(model).imageSize;
    if (size != expected)
        return QStringLiteral("a model %1 names image has %2 bytes, this one %3")
            .arg(model)
            .arg(expected)
            .arg(size);
    return std::nullopt;
}

} // namespace

// Needs a second argument (arguments[0] is the program) that is exactly show or diff.
bool isReportCommand(const QStringList& arguments) {
    return arguments.size() > 1 &&
           (arguments[1] == QLatin1String("show") || arguments[1] == QLatin1String("diff"));
}

int runReportCommand(const QStringList& arguments) {
    // Every refusal goes through here: one line prefixed "vxp: " on stderr, then status 2.
    const auto fail = [](const QString& reason) {
        std::fprintf(stderr, "vxp: %s\n", reason.toUtf8().constData());
        return 2;
    };
    const auto parsed = parseReport(arguments);
    if (const auto* refusal = std::get_if<QString>(&parsed)) return fail(*refusal);
    const auto& request = std::get<ReportRequest>(parsed);
    const auto read = imagesOf(request);
    if (const auto* refusal = std::get_if<QString>(&read)) return fail(*refusal);
    const auto& images = std::get<ReportImages>(read);
    // The size check uses images.model, which for --db is the client's stored model rather than
    // any --model.
    for (const QByteArray& image : images.images)
        if (auto refusal = refusalOf(request, images.model, image.size())) return fail(*refusal);

    // With database images the subject carries the client and version header lines; for files that
    // header is empty.
    editor::ReportSubject subject{images.model, images.firmware, request.showSecrets, images.header};
    // images[0] is the old image and images[1] the new one; exactly two are present because
    // parseReport and storedImages both insist on two for a diff.
    if (request.diff) {
        const auto differences =
            request.kind == StoredKind::Names
                ? names::namesDifferences(images.model, images.images[0], images.images[1])
                : editor::configurationDifferences(images.images[0], images.images[1], images.model,
                                                   images.firmware);
        // Html never reaches a diff, because parseReport refuses it, so anything but Json prints
        // as text.
        print(request.format == Format::Json ? editor::differencesJson(differences, subject)
                                             : editor::differencesText(differences, subject));
        return differences.empty() ? 0 : 1;
    }
    // show always reads a configuration, since --names is refused without diff.
    const auto entries = editor::configurationReport(images.images[0], images.model, images.firmware);
    switch (request.format) {
    case Format::Text:
        print(editor::reportText(entries, subject));
        break;
    case Format::Json:
        print(editor::reportJson(entries, subject));
        break;
    case Format::Html:
        // The HTML result is encoded as UTF-8 here; the text and JSON reports are printed as
        // returned.
        print(editor::reportHtml(entries, subject).toUtf8());
        break;
    }
    return 0;
}

} // namespace vxp::cli
