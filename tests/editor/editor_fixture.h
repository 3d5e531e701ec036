#pragma once
// A real database with one client open and the administrator logged in: what
// an editor needs to load, store and show the pages of every profile.
#include "database_fixture.h"
#include "editor/frame/programming_frame.h"

#include <QStringList>

#include <memory>

namespace vxp::editor {

class EditorFixture : public db::DatabaseFixture {
  protected:
    static constexpr int kClient = 9;

    void SetUp() override {
        DatabaseFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
    }

    // The main editor over the copy as it stands (no stored version); what it
    // would show in a message box goes to messages_.
    std::unique_ptr<TFrameProgramacao> openEditor(WorkingCopy& copy) {
        auto frame = std::make_unique<TFrameProgramacao>(data(), copy, copy);
        frame->setClient(kClient);
        frame->setMessageSink([this](const QString& message) { messages_ << message; });
        frame->iniciaFrame();
        frame->carregaPaginas(kAllPages);
        frame->clearChangedFlags();
        return frame;
    }

    QStringList messages_;
};

} // namespace vxp::editor
