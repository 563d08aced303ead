#include "platform/qt/QtDialogs.h"

#include "platform/qt/SystemClock.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"

#include <QColorDialog>
#include <QFileDialog>

namespace kiv::test {
namespace {

class QtDialogsTest : public KivTest {
protected:
    QtDialogs dialogs;
};

TEST_F(QtDialogsTest, TheFileDialogAsksForAnExistingFileOfTheTypesGiven)
{
    const QString picture = tempPath(QStringLiteral("pictures/Me.JPG"));
    ASSERT_TRUE(writeTestFile(picture, "not really a picture"));
    presenter_.onModal = [&](QDialog& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->directory().absolutePath(), tempPath(QStringLiteral("pictures")));
        EXPECT_EQ(dialog->nameFilters(),
                  QStringList({QStringLiteral("*.bmp;*.jpg (*.bmp *.jpg)"), QStringLiteral("*.* (*)")}));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a picture"));
        dialog->selectFile(picture);
        window.accept(); // QFileDialog's own, which checks the file
    };
    const Dialogs::OpenFileRequest request{
        QStringLiteral("Choose a picture"),
        {{QStringLiteral("*.bmp;*.jpg"), {QStringLiteral("*.bmp"), QStringLiteral("*.jpg")}},
         {QStringLiteral("*.*"), {QStringLiteral("*")}}},
        tempPath(QStringLiteral("pictures"))};
    EXPECT_EQ(dialogs.openFile(nullptr, request), std::optional<QString>(picture));
    EXPECT_EQ(presenter_.modalCount, 1);
}

TEST_F(QtDialogsTest, ACancelledDialogGivesNothing)
{
    presenter_.onModal = [](QDialog& window) { window.reject(); };
    EXPECT_EQ(dialogs.openFile(nullptr, {}), std::nullopt);
    EXPECT_EQ(dialogs.chooseColour(nullptr, Qt::red), std::nullopt);
    EXPECT_EQ(presenter_.modalCount, 2);
}

TEST_F(QtDialogsTest, TheColourDialogStartsOnTheColourGivenAndGivesTheChosenOne)
{
    presenter_.onModal = [](QDialog& window) {
        auto* dialog = qobject_cast<QColorDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(0x33, 0x66, 0x99));
        dialog->setCurrentColor(QColor(200, 10, 20, 128));
        dialog->accept();
    };
    EXPECT_EQ(dialogs.chooseColour(nullptr, QColor(0x33, 0x66, 0x99)), std::optional<QColor>(QColor(200, 10, 20)))
        << "an opaque colour";
}

TEST(SystemClockTest, TodayIsTheLocalDate)
{
    const QDate before = QDate::currentDate();
    const QDate today = SystemClock().today();
    EXPECT_TRUE(today == before || today == QDate::currentDate());
}

} // namespace
} // namespace kiv::test
