#include "common/KivWindow.h"
#include "common/PictureButton.h"
#include "common/frmMsgBox.h"
#include "common/kivButton.h"
#include "common/kivScrollbox.h"
#include "common/noEntry.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestFiles.h"

#include <QAccessible>
#include <QDir>
#include <QSignalSpy>

using namespace kiv;

namespace {

class AccessibleControlsTest : public test::KivTest {};

QAccessibleInterface* accessible(QWidget& widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    EXPECT_NE(face, nullptr);
    return face;
}

TEST_F(AccessibleControlsTest, ButtonIsAPushButtonNamedByItsAccessibleNameOrToolTip)
{
    kivButton button;
    QAccessibleInterface* face = accessible(button);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QString());
    button.setToolTip(QStringLiteral("Videos"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Videos"));
    button.setAccessibleName(QStringLiteral("Film room"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Film room"));
    EXPECT_TRUE(face->state().focusable);

    button.setButtonEnabled(false);
    EXPECT_TRUE(face->state().disabled);
    EXPECT_FALSE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(AccessibleControlsTest, PressActionClicksWithSoundsAndAnOptionButtonIsACheckBox)
{
    kivButton button;
    button.setSfnSoundMouseUp(QStringLiteral("g1_s02"));
    QSignalSpy clicked(&button, &kivButton::evClicked);
    QSignalSpy sounds(&button, &kivButton::evPlaySound);
    QAccessibleInterface* face = accessible(button);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(sounds.count(), 1);

    button.setBOptionButton(true);
    EXPECT_EQ(face->role(), QAccessible::CheckBox);
    EXPECT_TRUE(face->state().checkable);
    EXPECT_FALSE(face->state().checked);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(face->state().checked);
}

TEST_F(AccessibleControlsTest, AButtonShowingNoEntryIsDescribedAsNotAvailable)
{
    const QString folder = tempPath(QStringLiteral("title")) + QLatin1Char('/');
    ASSERT_TRUE(test::writeTestFile(folder + QStringLiteral("data3/b/up.kiv"), test::pngPicture({57, 57}, Qt::green)));
    ASSERT_TRUE(
        test::writeTestFile(folder + QStringLiteral("data3/b/no_entry.kiv"), test::pngPicture({57, 57}, Qt::red)));
    kivButton button;
    button.start(folder);
    QAccessibleInterface* face = accessible(button);
    EXPECT_EQ(face->text(QAccessible::Description), QString());
    button.showNoEntry();
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("not available"));
}

TEST_F(AccessibleControlsTest, ListRowsAreItemsWithCaptionsLevelsAndSelection)
{
    kivScrollbox list;
    list.resize(200, 180);
    QAccessibleInterface* face = accessible(list);
    EXPECT_EQ(face->role(), QAccessible::List);
    EXPECT_EQ(face->childCount(), 0);
    list.add(QStringLiteral("a"), QStringLiteral("Season 1901"), 1);
    list.add(QStringLiteral("b"), QStringLiteral("First match"), 2);
    ASSERT_EQ(face->childCount(), 2);
    QAccessibleInterface* second = face->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->role(), QAccessible::ListItem);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("First match")) << "without the indentation";
    EXPECT_EQ(second->text(QAccessible::Description), QStringLiteral("level 2"));
    EXPECT_EQ(face->indexOfChild(second), 1);
    EXPECT_FALSE(second->state().selected);
    list.highLightItem(2, false);
    EXPECT_TRUE(second->state().selected);
    EXPECT_EQ(face->child(1), second) << "one interface per row";

    // A row removed is no longer a valid item.
    list.remove(QStringLiteral("b"));
    EXPECT_EQ(face->childCount(), 1);
    EXPECT_FALSE(second->isValid());
}

TEST_F(AccessibleControlsTest, WindowsAreDialogsWithTitlesAndTheMessageBoxAnAlert)
{
    class Window : public KivWindow {
    public:
        Window() : KivWindow({100, 100}, 10, Placement::CentredOnScreen)
        {
            setWindowTitle(QStringLiteral("Index"));
            addButton(QStringLiteral("close"), {0, 0}, QString())->showUp();
            addButton(QStringLiteral("c9"), {50, 0}, QString())->setFace(QString(), false);
        }
    } window;
    QAccessibleInterface* face = accessible(window);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Index"));
    QAccessibleInterface* close = accessible(*window.button(QStringLiteral("close")));
    EXPECT_EQ(close->role(), QAccessible::Button);
    EXPECT_EQ(close->text(QAccessible::Name), QStringLiteral("Close"));
    EXPECT_TRUE(close->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QAccessibleInterface* unknown = accessible(*window.button(QStringLiteral("c9")));
    EXPECT_EQ(unknown->text(QAccessible::Name), QStringLiteral("c9"));
    EXPECT_TRUE(unknown->state().disabled) << "an inactive button";

    frmMsgBox box;
    QAccessibleInterface* alert = accessible(box);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
}

TEST_F(AccessibleControlsTest, ANoEntrySignSaysNotAvailableForTheControlItCovers)
{
    QWidget screen;
    auto* button = new kivButton(&screen);
    button->setAccessibleName(QStringLiteral("Members"));
    button->move(100, 100);
    auto* sign = new noEntry(&screen);
    sign->move(button->geometry().center() - QPoint(sign->width() / 2, sign->height() / 2));
    QAccessibleInterface* face = accessible(*sign);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("not available"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Members"));
}

} // namespace
