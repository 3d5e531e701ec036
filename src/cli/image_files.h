#pragma once
// The images a transfer fills or sends, and their files: a configuration file
// is the image indexed by panel address, the others are the images as the
// program's pages keep them.
#include "cli/cli_options.h"
#include "link/transfer_walk.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vxp::cli {

// Event image: panel memory from address 6144 on.
inline constexpr int kEventImageAddress = 6144;
inline constexpr int kEventImageSize = 2049;
inline constexpr int kEventPointerAddress = 1021;

// Model 52's image grew to reach its addresses above 9214; a file kept
// before holds 9215 bytes and is still taken, without those addresses.
bool isLegacyConfigurationFile(catalog::ModelCode model, qsizetype size);

int namesImageSize(catalog::ModelCode model);
int secondNamesImageSize(catalog::ModelCode model);
int devicesImageSize(catalog::ModelCode model);

struct ImageSet {
    QByteArray configuration;
    QByteArray names;
    QByteArray secondNames;
    QByteArray devices;

    explicit ImageSet(catalog::ModelCode model);
    link::TransferImages pointers();
};

// Reads the upload's file into the images; an error text when it cannot.
std::optional<QString> loadUploadFile(const TransferOptions& options, ImageSet& images);
// Writes the download's file; an error text when it cannot.
std::optional<QString> saveDownloadFile(const TransferOptions& options, const ImageSet& images);

} // namespace vxp::cli
