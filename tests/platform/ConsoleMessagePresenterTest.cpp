// Messages of a process without a display: written to the error stream and
// answered at once, so that a headless host never waits on a box.
#include "platform/qt/ConsoleMessagePresenter.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

#include <cstdio>

using namespace kiv;

namespace {

class ConsoleMessagePresenterTest : public ::testing::Test {
protected:
    void TearDown() override { std::fclose(stream); }

    // What was written so far.
    QByteArray written() const
    {
        std::fflush(stream);
        std::rewind(stream);
        QByteArray text(4096, '\0');
        text.truncate(qsizetype(std::fread(text.data(), 1, size_t(text.size()), stream)));
        return text;
    }

    std::FILE* stream = std::tmpfile();
    ConsoleMessagePresenter presenter{stream};
};

TEST_F(ConsoleMessagePresenterTest, MessagesAreWrittenAndAnsweredAsIfClosed)
{
    EXPECT_EQ(presenter.showMessage({QStringLiteral("Unexpected Error 3024, OpenRsFullUpdate"),
                                     QStringLiteral("Could not find file '/x/data.kiv'."), MessageIcon::Critical}),
              MessageAnswer::Ok);
    EXPECT_EQ(presenter.showMessage({QString(), QStringLiteral("Insert disc 2\r\nand click OK."), MessageIcon::None,
                                     MessageButtons::OkCancel}),
              MessageAnswer::Cancel);
    EXPECT_EQ(
        presenter.showMessage({QString(), QStringLiteral("Go on?"), MessageIcon::Question, MessageButtons::YesNo}),
        MessageAnswer::No);
    const QList<QByteArray> lines = written().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("Unexpected Error 3024, OpenRsFullUpdate: Could not find file '/x/data.kiv'."))
        << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith("Insert disc 2 and click OK. [Cancel]")) << lines[1].constData();
    EXPECT_TRUE(lines[2].endsWith("Go on? [No]")) << lines[2].constData();
}

TEST_F(ConsoleMessagePresenterTest, WindowsCloseUnansweredAndMenusChooseNothing)
{
    QDialog window;
    new QLabel(QStringLiteral("Do you really want to leave the stadium?"), &window);
    window.show();
    presenter.showModal(window);
    EXPECT_FALSE(window.isVisible());
    QMenu menu(QStringLiteral("Teams"));
    menu.addAction(QStringLiteral("First team"));
    EXPECT_EQ(presenter.showPopupMenu(menu, {}), nullptr);
    const QByteArray text = written();
    EXPECT_TRUE(text.contains("Do you really want to leave the stadium?")) << text.constData();
    EXPECT_TRUE(text.contains("\"Teams\"")) << text.constData();
}

// A window without a text of its own (one showing a page) is named by its
// title, else by its class alone.
TEST_F(ConsoleMessagePresenterTest, AWindowWithoutTextsIsNamedByItsTitle)
{
    QDialog titled;
    titled.setWindowTitle(QStringLiteral("Sample Rovers information"));
    presenter.showModal(titled);
    QDialog bare;
    presenter.showModal(bare);
    const QList<QByteArray> lines = written().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("QDialog closed unanswered (no display): Sample Rovers information"))
        << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith("QDialog closed unanswered (no display)")) << lines[1].constData();
}

// The standard presenter of a process without a display (these tests run
// offscreen) is this one: no box of a headless host waits for an answer.
TEST(StandardMessagePresenter, WithoutADisplayMessagesGoToTheErrorStream)
{
    ASSERT_EQ(installedService<MessagePresenter>(), nullptr);
    EXPECT_NE(dynamic_cast<ConsoleMessagePresenter*>(&service<MessagePresenter>()), nullptr);
}

} // namespace
