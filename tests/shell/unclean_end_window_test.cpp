// The real window after a run that did not end cleanly: it offers the copy
// of the local database file before opening it; a clean close leaves a new
// copy and no marker, so the next start asks nothing.
#include "main_window_fixture.h"

#include "db/database_file_copy.h"
#include "shell/run_marker.h"

namespace vxp::shell::window_test {
namespace {

const QString kLogin = QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;");

TEST_F(MainWindowTest, runMarkerLeftBehindOffersTheDatabaseCopyAndACleanCloseEndsTheOffers) {
    const RunMarker marker(folderPath());
    ASSERT_TRUE(marker.markRunning()); // the last run was killed
    ASSERT_TRUE(db::saveDatabaseCopy(databasePath()));
    answer_ = false; // keep the database as it is

    {
        db::DataModule windowData;
        auto window = startWindow(kLogin, 0, &windowData);
        ASSERT_EQ(asked_.size(), 1);
        EXPECT_TRUE(
            asked_.first().startsWith(QString::fromUtf8("Aviso|O programa não foi encerrado corretamente da "
                                                        "última vez.\rDeseja recuperar a cópia da base "
                                                        "de dados feita em ")))
            << asked_.first().toStdString();
        EXPECT_TRUE(marker.previousRunEndedUncleanly()) << "this run is marked too";
        window->close();
        EXPECT_FALSE(marker.previousRunEndedUncleanly());
        EXPECT_TRUE(db::databaseCopyTime(databasePath()));
    }
    asked_.clear();
    db::DataModule windowData;
    auto window = startWindow(kLogin, 0, &windowData);
    EXPECT_TRUE(asked_.isEmpty()) << asked_.join(u'\n').toStdString();
    window->close();
}

} // namespace
} // namespace vxp::shell::window_test
