// The sample title walked as a person clicks through it: the start
// screen's buttons lead to each screen, each back button to the start
// screen, and each screen shows what the title folder gives it.
#include "host/ScreenWalk.h"
#include "host/TitleScreen.h"
#include "host/TitleWindow.h"

#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/common/kivScrollbox.h>
#include <KIVCommon2/platform/MessagePresenter.h>
#include <KIVCommon2/video/KIVVideoPlayer.h>
#include <KIVCommon2/video/screenVer2.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::sample;

namespace {

// Answers every message as closed without a choice and closes every window
// unanswered, keeping the class of each window asked for.
class ClosingPresenter : public MessagePresenter {
public:
    MessageAnswer showMessage(const Message& message) override
    {
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
    void showModal(QDialog& window) override { windows.append(QLatin1String(window.metaObject()->className())); }
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }

    QStringList windows;
};

template <class T> T& widget(const TitleScreen& screen, const char* name)
{
    T* found = screen.findChild<T*>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("no widget ") + name + " on " + screen.name().toStdString());
    return *found;
}

QString labelText(const TitleScreen& screen, const char* name)
{
    return widget<QLabel>(screen, name).text();
}

class ScreenWalkTest : public ::testing::Test {
protected:
    // A copy of the sample title for the suite, in a folder of its own so
    // that what the screens print lands beside it in the temporary folder.
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        const QDir from(QStringLiteral(KIV_SAMPLE_TITLE));
        QDirIterator files(from.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString to = folder_->filePath(QStringLiteral("title/") + from.relativeFilePath(files.next()));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
            ASSERT_TRUE(QFile::copy(files.filePath(), to)) << to.toStdString();
        }
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static QString appPath() { return folder_->filePath(QStringLiteral("title/")); }

    void SetUp() override
    {
        window_ = std::make_unique<TitleWindow>(appPath());
        window_->show();
    }

    ClosingPresenter presenter_;
    ScopedService<MessagePresenter> installed_{presenter_};
    std::unique_ptr<TitleWindow> window_;

private:
    static inline std::unique_ptr<QTemporaryDir> folder_;
};

TEST_F(ScreenWalkTest, TheWalkShowsEveryScreenOnceByTheStartScreensButtons)
{
    QStringList shown;
    walkEveryScreen(*window_, [&](TitleScreen& screen) {
        EXPECT_TRUE(screen.isVisible()) << screen.name().toStdString();
        EXPECT_EQ(&screen, &window_->screen());
        shown.append(screen.name());
    });
    EXPECT_EQ(shown, QStringList({QStringLiteral("start"), QStringLiteral("content"), QStringLiteral("films"),
                                  QStringLiteral("tour"), QStringLiteral("games"), QStringLiteral("printroom"),
                                  QStringLiteral("messages"), QStringLiteral("sound")}));
    EXPECT_EQ(window_->screen().name(), QStringLiteral("start"));
    EXPECT_TRUE(presenter_.windows.isEmpty()) << presenter_.windows.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ScreenWalkTest, AScreenLeftIsDeletedAndBackLeadsToTheStartScreen)
{
    QPointer<TitleScreen> start = &window_->screen();
    QPointer<TitleScreen> tour = &visit(*window_, QStringLiteral("tour"));
    EXPECT_TRUE(start.isNull());
    EXPECT_EQ(tour->name(), QStringLiteral("tour"));
    EXPECT_EQ(goBack(*window_).name(), QStringLiteral("start"));
    EXPECT_TRUE(tour.isNull());
}

TEST_F(ScreenWalkTest, TheStartScreenShowsTheTitlesTextsPictureAndSkinnedButtons)
{
    const TitleScreen& start = window_->screen();
    EXPECT_EQ(labelText(start, "label_title"), QStringLiteral("Sample Rovers: the official multimedia guide"));
    EXPECT_TRUE(labelText(start, "label_welcome").startsWith(QStringLiteral("Welcome to the Sample Rovers guide.")));
    EXPECT_TRUE(labelText(start, "label_news").endsWith(QStringLiteral("...")));
    EXPECT_FALSE(widget<QLabel>(start, "label_background").pixmap().isNull());
    for (const QString& name : TitleWindow::screenNames()) {
        const auto& button = widget<kivButton>(start, qPrintable(QStringLiteral("kivButton_") + name));
        EXPECT_TRUE(button.isVisible()) << name.toStdString();
        EXPECT_EQ(button.shownState(), QStringLiteral("UP")) << name.toStdString();
    }
}

TEST_F(ScreenWalkTest, TheMembersButtonIsLockedWithNoEntrySigns)
{
    const TitleScreen& start = window_->screen();
    EXPECT_FALSE(widget<QWidget>(start, "noEntry_members").isVisible());
    click(&widget<kivButton>(start, "kivButton_members"));
    EXPECT_TRUE(widget<kivButton>(start, "kivButton_members").isShowingNoEntry());
    EXPECT_TRUE(widget<QWidget>(start, "noEntry_members").isVisible());
    EXPECT_TRUE(widget<QWidget>(start, "noEntrySquare_members").isVisible());
}

// What each screen shows when the walk reaches it.
struct ScreenShows {
    const char* screen;
    const char* heading;
    std::function<void(const TitleScreen&)> check;
};

// A case as gtest prints it: by its screen.
void PrintTo(const ScreenShows& shows, std::ostream* out)
{
    *out << shows.screen;
}

class EachScreen : public ScreenWalkTest, public ::testing::WithParamInterface<ScreenShows> {};

TEST_P(EachScreen, ShowsItsHeadingAndWhatTheTitleGivesIt)
{
    const TitleScreen& screen = visit(*window_, QLatin1String(GetParam().screen));
    ASSERT_EQ(screen.name(), QLatin1String(GetParam().screen));
    EXPECT_EQ(labelText(screen, "label_heading"), QString::fromUtf8(GetParam().heading));
    EXPECT_EQ(widget<kivButton>(screen, "kivButton_back").shownState(), QStringLiteral("UP"));
    GetParam().check(screen);
}

INSTANTIATE_TEST_SUITE_P(
    TheSampleTitle, EachScreen,
    ::testing::Values(
        ScreenShows{"content", "The club's history, record by record",
                    [](const TitleScreen& s) {
                        EXPECT_EQ(labelText(s, "label_record"), QStringLiteral("Our history"));
                        EXPECT_TRUE(labelText(s, "label_pageText").startsWith(QStringLiteral("Sample Rovers began")));
                        EXPECT_EQ(labelText(s, "label_pageHeader"), QStringLiteral("Page 1 of 2"));
                        EXPECT_TRUE(labelText(s, "label_media1").contains(QStringLiteral("1 of 3")));
                        EXPECT_TRUE(widget<screenVer2>(s, "screenVer2_2").isVisible());
                    }},
        ScreenShows{
            "films", "The film room: the intro, the goals and the kick-off",
            [](const TitleScreen& s) {
                EXPECT_TRUE(
                    widget<KIVVideoPlayer>(s, "KIVVideoPlayer_film").fn().endsWith(QStringLiteral("intro.kiv")));
                EXPECT_TRUE(
                    widget<KIVVideoPlayer>(s, "KIVVideoPlayer_flash").fn().endsWith(QStringLiteral("kickoff.kiv")));
                EXPECT_EQ(widget<KIVVideoPlayer>(s, "KIVVideoPlayer_film").wind_seconds(), 1.0);
                // The display sizes, an option group: one held down.
                EXPECT_EQ(widget<kivButton>(s, "kivButton_size3").shownState(), QStringLiteral("DOWN"));
                click(&widget<kivButton>(s, "kivButton_size1"));
                EXPECT_EQ(widget<kivButton>(s, "kivButton_size1").shownState(), QStringLiteral("DOWN"));
                EXPECT_EQ(widget<kivButton>(s, "kivButton_size3").shownState(), QStringLiteral("UP"));
                EXPECT_EQ(labelText(s, "label_sizeName"), QStringLiteral("normal"));
            }},
        ScreenShows{"tour", "A walk round Ropewalk Park",
                    [](const TitleScreen& s) {
                        EXPECT_EQ(labelText(s, "label_place"), QStringLiteral("Main entrance"));
                        EXPECT_TRUE(labelText(s, "label_details").contains(QStringLiteral("Ways out: up, left")));
                        EXPECT_EQ(widget<kivButton>(s, "kivButton_up").shownState(), QStringLiteral("UP"));
                        EXPECT_EQ(widget<kivButton>(s, "kivButton_down").shownState(), QStringLiteral("DISABLED"));
                    }},
        ScreenShows{"games", "Games for every Rovers fan",
                    [](const TitleScreen& s) {
                        EXPECT_FALSE(widget<QLabel>(s, "label_gamePicture").pixmap().isNull());
                        EXPECT_FALSE(widget<QLabel>(s, "label_juniorPicture").pixmap().isNull());
                        EXPECT_TRUE(
                            widget<QPushButton>(s, "pushButton_answerA").text().startsWith(QStringLiteral("A: ")));
                    }},
        ScreenShows{
            "printroom", "The print room: calendars, cards, posters and fixtures",
            [](const TitleScreen& s) { EXPECT_EQ(widget<kivScrollbox>(s, "kivScrollbox_seasons").count(), 300); }},
        ScreenShows{"messages", "Messages from the club and its sponsor",
                    [](const TitleScreen& s) {
                        EXPECT_EQ(labelText(s, "label_has"),
                                  QStringLiteral("Team messages: yes. A sponsor's message: yes."));
                    }},
        ScreenShows{"sound", "Sound: music, crowd and effects",
                    [](const TitleScreen& s) {
                        EXPECT_EQ(widget<QComboBox>(s, "comboBox_music").count(), 6);
                        EXPECT_TRUE(labelText(s, "label_musicVolume").startsWith(QStringLiteral("stored volume")));
                    }}),
    [](const ::testing::TestParamInfo<ScreenShows>& info) { return std::string(info.param.screen); });

// A button of a screen and the library window it opens.
struct OpensWindow {
    const char* screen;
    const char* button;
    const char* window;
};

void PrintTo(const OpensWindow& opens, std::ostream* out)
{
    *out << opens.screen << ' ' << opens.button;
}

class ScreenButton : public ScreenWalkTest, public ::testing::WithParamInterface<OpensWindow> {};

TEST_P(ScreenButton, OpensItsWindow)
{
    const TitleScreen& screen = visit(*window_, QLatin1String(GetParam().screen));
    widget<QPushButton>(screen, GetParam().button).click();
    EXPECT_EQ(presenter_.windows, QStringList{QLatin1String(GetParam().window)});
}

INSTANTIATE_TEST_SUITE_P(TheSampleTitle, ScreenButton,
                         ::testing::Values(OpensWindow{"content", "pushButton_index", "kiv::frmIndex"},
                                           OpensWindow{"games", "pushButton_quiz", "kiv::frmQuiz"},
                                           OpensWindow{"printroom", "pushButton_kind3", "kiv::frmPrintRoom"},
                                           OpensWindow{"messages", "pushButton_notice", "kiv::frmMsgBox"}),
                         [](const ::testing::TestParamInfo<OpensWindow>& info) {
                             return std::string(info.param.screen) + "_" + info.param.button;
                         });

} // namespace
