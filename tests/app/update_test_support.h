#pragma once
// A program folder of its own for update-check tests, with its settings file
// and update log, and a way to work modal dialogs that the check opens.
#include "../catalog/scoped_program_folder.h"

#include "app/update/update_check.h"
#include "catalog/settings_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vxp::app {

class UpdateFolderTest : public ::testing::Test {
  protected:
    QString folder() const { return folder_.path(); }
    catalog::SettingsFile settings() const { return catalog::SettingsFile(folder_.path()); }
    void setSetting(const char* key, const QString& value) {
        ASSERT_TRUE(settings().writeString(QStringLiteral("Atualizacao"), QString::fromLatin1(key), value));
    }
    QString setting(const char* key) const {
        return settings().readString(QStringLiteral("Atualizacao"), QString::fromLatin1(key));
    }
    // The texts of the update log's lines, without their time stamps.
    QStringList logTexts() const {
        QFile file(QDir(folder()).filePath(QString::fromLatin1(kUpdateLogFileName)));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList texts;
        const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d  "));
        for (const QString& line :
             QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
            texts.append(QString(line).remove(stamp));
        }
        return texts;
    }

  private:
    QTemporaryDir folder_;
    catalog::ScopedProgramFolder home_{folder_.path()};
};

// A fetcher that writes `content` as the version file (nothing when it is
// null) and counts its calls in `fetches`.
inline FetchVersionFile writingFetcher(QByteArray content, int* fetches = nullptr) {
    return [content, fetches](const UpdateSettings&, const QString& localPath, const UpdateLog&) {
        if (fetches) ++*fetches;
        if (!content.isNull()) {
            QFile file(localPath);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        return FetchOutcome::Attempted;
    };
}

// While it lives, runs `work` once on every modal dialog of type Dialog that
// comes up; unlike a one-shot wait it also ends when no such dialog ever comes.
template <typename Dialog> class WhileModal {
  public:
    explicit WhileModal(std::function<void(Dialog&)> work) {
        QObject::connect(&timer_, &QTimer::timeout, [this, work] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || worked_.contains(dialog)) return;
            worked_.insert(dialog);
            work(*dialog);
        });
        timer_.start(5);
    }
    int count() const { return int(worked_.size()); }

  private:
    QTimer timer_;
    QSet<Dialog*> worked_;
};

} // namespace vxp::app
