#pragma once
// A real database with one client open and the administrator logged in: what
// an editor needs to load, store and show the pages of every profile.
#include "database_fixture.h"

namespace vxp::editor {

class EditorFixture : public db::DatabaseFixture {
  protected:
    static constexpr int kClient = 9;

    void SetUp() override {
        DatabaseFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
    }
};

} // namespace vxp::editor
