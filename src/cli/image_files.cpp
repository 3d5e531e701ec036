/*
 * Sizes the images of a transfer per model and moves them between files and memory. An ImageSet
 * starts zero-filled at the model's sizes. loadUploadFile checks a file against those sizes before
 * it replaces the images, and saveDownloadFile writes the part the subject names; events are a
 * slice of the configuration image.
 */
#include "cli/image_files.h"
#include "catalog/model_codes.h"

#include "link/transfer_plan.h"

#include <QFile>
#include <QSaveFile>

namespace vxp::cli {

namespace models = catalog::models;
namespace {

constexpr int kMainNamesImageSize = 10000;
constexpr int kMainDevicesImageSize = 513;

// Names are written as the first image followed by the second, the layout loadUploadFile splits
// back; mid clips the events slice when the configuration image is shorter.
QByteArray fileBytes(const ImageSet& images, const TransferOptions& options) {
    switch (options.subject) {
    case Subject::Configuration:
        return images.configuration;
    case Subject::Names:
        return images.names + images.secondNames;
    case Subject::Events:
        return images.configuration.mid(kEventImageAddress, kEventImageSize);
    case Subject::Devices:
        return images.devices;
    }
    return {};
}

} // namespace

bool isLegacyConfigurationFile(catalog::ModelCode model, qsizetype size) {
    constexpr qsizetype kLegacySize = 9215;
    return model == models::kOrx330Net && size == kLegacySize;
}

int namesImageSize(catalog::ModelCode model) {
    // Panels that are not large use fixed sizes; large ones take the length of that area in the
    // model's whole-configuration plan, or 0 when the plan has none.
    if (!catalog::isLargePanel(model)) return kMainNamesImageSize;
    const auto names = link::wholeConfigurationPlan(model, 0).named.names;
    return names ? static_cast<int>(names->length()) : 0;
}

int secondNamesImageSize(catalog::ModelCode model) {
    // Only large panels have a second names image.
    if (!catalog::isLargePanel(model)) return 0;
    const auto extension = link::wholeConfigurationPlan(model, 0).named.namesExtension1;
    return extension ? static_cast<int>(extension->length()) : 0;
}

int devicesImageSize(catalog::ModelCode model) {
    if (!catalog::isLargePanel(model)) return kMainDevicesImageSize;
    const auto devices = link::wholeConfigurationPlan(model, 0).named.devices;
    return devices ? static_cast<int>(devices->length()) : 0;
}

// These starting sizes are the ones loadUploadFile compares a file against.
ImageSet::ImageSet(catalog::ModelCode model)
    : configuration(link::configurationImageSize(model), '\0'), names(namesImageSize(model), '\0'),
      secondNames(secondNamesImageSize(model), '\0'), devices(devicesImageSize(model), '\0') {}

// The pointers refer to this object's arrays, so the ImageSet must outlive the transfer that uses
// them.
link::TransferImages ImageSet::pointers() {
    return {&configuration, &names, &secondNames, &devices};
}

namespace {

qsizetype uploadImageSize(const TransferOptions& options, const ImageSet& images) {
    switch (options.subject) {
    case Subject::Configuration:
        return images.configuration.size();
    case Subject::Names:
        return images.names.size() + images.secondNames.size();
    case Subject::Devices:
        return images.devices.size();
    case Subject::Events:
        break;
    }
    return 0;
}

} // namespace

std::optional<QString> loadUploadFile(const TransferOptions& options, ImageSet& images) {
    QFile file(options.inFile);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(options.inFile, file.errorString());
    // A file far larger than any image (or one without an end, such as a
    // device) is never read whole: one byte past the image tells it apart.
    const qsizetype limit = uploadImageSize(options, images) + 1;
    const QByteArray bytes = file.read(limit);
    // The read goes one byte past the image, for example at most 514 bytes for a 513-byte devices
    // image, so a file that fills the whole read is too long.
    if (bytes.size() == limit)
        return QStringLiteral("%1 holds more than %2 bytes; this upload takes %2")
            .arg(options.inFile)
            .arg(limit - 1);
    const auto wrongSize = [&](qsizetype expected) {
        return QStringLiteral("%1 holds %2 bytes; this upload takes %3")
            .arg(options.inFile)
            .arg(bytes.size())
            .arg(expected);
    };
    switch (options.subject) {
    case Subject::Configuration: {
        // The addresses a legacy file lacks are not sent.
        const qsizetype full = images.configuration.size();
        // Any other size is refused with the full size as the expected one, and so is the legacy
        // size for any other model.
        if (bytes.size() != full && !isLegacyConfigurationFile(options.model, bytes.size()))
            return wrongSize(full);
        images.configuration = bytes;
        return std::nullopt;
    }
    case Subject::Names: {
        const qsizetype first = images.names.size();
        // A names file holds both images back to back; with no second image, as on panels that are
        // not large, it must match the first image exactly.
        if (bytes.size() != first + images.secondNames.size())
            return wrongSize(first + images.secondNames.size());
        images.names = bytes.first(first);
        images.secondNames = bytes.sliced(first);
        return std::nullopt;
    }
    case Subject::Devices:
        if (bytes.size() != images.devices.size()) return wrongSize(images.devices.size());
        images.devices = bytes;
        return std::nullopt;
    case Subject::Events:
        break;
    }
    return QStringLiteral("events cannot be uploaded");
}

std::optional<QString> saveDownloadFile(const TransferOptions& options, const ImageSet& images) {
    QSaveFile file(options.outFile);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(fileBytes(images, options)) < 0 || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(options.outFile, file.errorString());
    return std::nullopt;
}

} // namespace vxp::cli
