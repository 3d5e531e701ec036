#pragma once
// A real database plus message boxes that answer at once, and a way to work
// a modal dialog that another dialog opens with exec().
#include "database_fixture.h"
#include "modal_wait.h"

#include "ui/message_boxes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <functional>

namespace vxp::app {

struct ShownMessage {
    QString caption;
    QString text; // the source text
    ui::MessageIcon icon;
};

class DialogFixture : public db::DatabaseFixture {
  protected:
    // Records what is told; answers every question with answer_.
    ui::MessageBoxes recordingBoxes() {
        return {[this](QWidget*, const QString& caption, const QString& text, ui::MessageIcon icon) {
                    told_.append({db::sourceText(caption), db::sourceText(text), icon});
                },
                [this](QWidget*, const QString& caption, const QString& question) {
                    // A question is made of a text and the operator's data.
                    asked_.append(db::sourceText(caption) + u'|' + db::sourceTexts(question));
                    return answer_;
                }};
    }

    // Runs work on the next modal dialog of type Dialog as soon as it is up;
    // fails the test when none comes up in time.
    template <typename Dialog> static void whenModal(std::function<void(Dialog&)> work) {
        test_support::whenModal<Dialog>(std::move(work));
    }

    template <typename Widget = QLineEdit> static Widget* child(QWidget& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void type(QWidget& dialog, const char* box, const QString& text) {
        QLineEdit* line = child(dialog, box);
        line->clear();
        QTest::keyClicks(line, text);
    }
    static void click(QWidget& dialog, const char* button) {
        QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
    }

    QList<ShownMessage> told_;
    QStringList asked_;
    bool answer_ = true;
};

} // namespace vxp::app
