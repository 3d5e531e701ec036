#pragma once
// A settings file of the test's own, in a temporary folder.
#include "catalog/settings_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::link::testing {

class TemporarySettings {
  public:
    // The file holds exactly this text (no file at all for nullptr).
    explicit TemporarySettings(const char* text = nullptr) {
        EXPECT_TRUE(dir_.isValid());
        if (!text) return;
        QFile file(dir_.filePath(QString::fromLatin1(catalog::kSettingsFileName)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    catalog::SettingsFile file() const { return catalog::SettingsFile(dir_.path()); }

  private:
    QTemporaryDir dir_;
};

} // namespace vxp::link::testing
