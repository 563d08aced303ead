#include "games/frmKIVPictures.h"
#include "games/frmKIVPictures_p.h"

#include "common/PictureButton.h"
#include "common/noEntry.h"
#include "games/GameTest.h"
#include "platform/KivError.h"
#include "support/Timers.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace kiv::test {
namespace {

class GalleryTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        writeSkin(*title, Qt::darkBlue);
        for (int i = 1; i <= 5; ++i) {
            const QString path = QStringLiteral("gallery/pic%1.kiv").arg(i);
            title->writeFile(path, pngPicture({100 + 20 * i, 80}, QColor::fromHsv(i * 60, 200, 200)));
            pictures.append(app() + path);
        }
    }

    static void writeSkin(const TestTitle& into, QColor background)
    {
        into.writeFile(QStringLiteral("data3\\ax_console_2_pics.kiv"), pngPicture({576, 496}, background));
        for (const char* button : {"c2_b3", "c2_b4", "c2_b5"}) {
            for (const char* state : {"_up", "_down"})
                into.writeFile(QStringLiteral("data3\\b\\") + QLatin1String(button) + QLatin1String(state) +
                                   QStringLiteral(".kiv"),
                               pngPicture({63, 63}, Qt::gray));
        }
    }

    void show(const QStringList& list, qint32 first, std::function<void(frmKIVPictures&)> play)
    {
        frmKIVPictures gallery;
        gallery.start(app());
        whenShown([&](QDialog&) { play(gallery); });
        gallery.showPics(list, first);
    }

    static noEntry* sign(frmKIVPictures& gallery, const char* which) { return child<noEntry>(gallery, which); }
    // The picture area as it is drawn.
    static QImage area(frmKIVPictures& gallery)
    {
        QWidget* widget = child(gallery, "Picture_area");
        QImage image(widget->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        widget->render(&image, {}, {}, QWidget::DrawChildren); // what lies under it stays
        return image;
    }

    QStringList pictures;
};

TEST_F(GalleryTest, PagesThroughTheListAndSignsTheEnd)
{
    show(pictures, 3, [&](frmKIVPictures& gallery) {
        EXPECT_EQ(gallery.size(), QSize(576, 496));
        EXPECT_EQ(child(gallery, "Picture_area")->geometry(), QRect(44, 39, 485, 365));
        EXPECT_EQ(gallery.button(QStringLiteral("prev"))->pos(), QPoint(129, 422));
        EXPECT_EQ(gallery.button(QStringLiteral("next"))->pos(), QPoint(379, 421));
        EXPECT_EQ(gallery.button(QStringLiteral("close"))->pos(), QPoint(486, 422));
        EXPECT_EQ(sign(gallery, "noEntry_prev")->pos(), QPoint(131, 423));
        EXPECT_EQ(sign(gallery, "noEntry_next")->pos(), QPoint(381, 423));
        EXPECT_EQ(frmKIVPicturesPrivate::of(gallery).currentPicture(), 3);
        EXPECT_EQ(area(gallery).pixel(240, 180), QColor::fromHsv(180, 200, 200).rgb());
        click(gallery.button(QStringLiteral("next")));
        click(gallery.button(QStringLiteral("next")));
        EXPECT_EQ(frmKIVPicturesPrivate::of(gallery).currentPicture(), 5);
        EXPECT_FALSE(sign(gallery, "noEntry_next")->isVisible());
        click(gallery.button(QStringLiteral("next")));
        EXPECT_EQ(frmKIVPicturesPrivate::of(gallery).currentPicture(), 5);
        EXPECT_TRUE(sign(gallery, "noEntry_next")->isVisible());
        EXPECT_TRUE(namedTimer(*sign(gallery, "noEntry_next"), "Timer_vanish").isActive());
        fireTimer(*sign(gallery, "noEntry_next"), "Timer_vanish");
        EXPECT_FALSE(sign(gallery, "noEntry_next")->isVisible());
        EXPECT_TRUE(gallery.showPrevPic());
        EXPECT_EQ(frmKIVPicturesPrivate::of(gallery).currentPicture(), 4);
    });
    EXPECT_TRUE(sounds.log.isEmpty()) << "previous and next play no sound";
}

TEST_F(GalleryTest, WithOnePictureBothWaysAreSigned)
{
    show(pictures.mid(1, 1), 1, [&](frmKIVPictures& gallery) {
        click(gallery.button(QStringLiteral("prev")));
        click(gallery.button(QStringLiteral("next")));
        EXPECT_TRUE(sign(gallery, "noEntry_prev")->isVisible());
        EXPECT_TRUE(sign(gallery, "noEntry_next")->isVisible());
        EXPECT_EQ(frmKIVPicturesPrivate::of(gallery).currentPicture(), 1);
        EXPECT_EQ(area(gallery).pixel(10, 10), QColor::fromHsv(120, 200, 200).rgb());
    });
}

TEST_F(GalleryTest, AWidePictureIsSqueezedNotLetterboxed)
{
    QImage wide(970, 365, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QPainter(&wide).fillRect(485, 0, 485, 365, Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    title->writeFile(QStringLiteral("gallery/wide.kiv"), bytes);
    show({app() + QStringLiteral("gallery/wide.kiv")}, 1, [&](frmKIVPictures& gallery) {
        const QImage shown = area(gallery);
        EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::red)) << "the top edge is picture, not a black bar";
        EXPECT_EQ(shown.pixelColor(230, 362), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(255, 180), QColor(Qt::blue)) << "the middle of the picture is the middle";
    });
}

TEST_F(GalleryTest, ANumberOutsideTheListOrABrokenFirstPictureShowsNothing)
{
    title->writeFile(QStringLiteral("gallery/broken.kiv"), "not a picture");
    const QStringList broken{app() + QStringLiteral("gallery/broken.kiv")};
    const struct {
        QStringList list;
        qint32 first;
    } cases[] = {{pictures, 0}, {pictures, 6}, {{}, 1}, {broken, 1}};
    for (const auto& c : cases) {
        frmKIVPictures gallery;
        gallery.start(app());
        gallery.showPics(c.list, c.first);
    }
    EXPECT_EQ(presenter_.modalCount, 0);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(GalleryTest, ABrokenPictureFurtherOnLeavesTheGalleryUsable)
{
    title->writeFile(QStringLiteral("gallery/pic2.kiv"), "not a picture");
    show(pictures, 1, [&](frmKIVPictures& gallery) {
        EXPECT_TRUE(gallery.showNextPic());
        EXPECT_EQ(frmKIVPicturesPrivate::of(gallery).currentPicture(), 2);
        EXPECT_EQ(area(gallery).pixelColor(10, 10), QColor(Qt::black));
        EXPECT_TRUE(gallery.showNextPic());
        EXPECT_EQ(frmKIVPicturesPrivate::of(gallery).currentPicture(), 3);
        click(gallery.button(QStringLiteral("close")));
        EXPECT_FALSE(gallery.isVisible());
    });
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("sound g1_s11")});
}

TEST_F(GalleryTest, OnlyTheFirstStartLoadsTheSkin)
{
    TestTitle other(tempPath(QStringLiteral("other")));
    writeSkin(other, Qt::darkRed);
    frmKIVPictures gallery;
    gallery.start(app());
    gallery.start(other.appPath());
    EXPECT_EQ(gallery.appPath(), app());
    QImage drawn(gallery.size(), QImage::Format_RGB32);
    gallery.render(&drawn);
    EXPECT_EQ(drawn.pixelColor(20, 300), QColor(Qt::darkBlue));
    EXPECT_EQ(gallery.button(QStringLiteral("next"))->faceKey(), QStringLiteral("next_up"));
}

TEST_F(GalleryTest, AMissingSkinPictureFailsTheStart)
{
    QFile::remove(app() + QStringLiteral("data3/b/c2_b5_down.kiv"));
    frmKIVPictures gallery;
    EXPECT_THROW(gallery.start(app()), KivError);
}

} // namespace
} // namespace kiv::test
