// The zoom screen opened from a list: every media item of the club's
// history, by record and screen; choosing one opens the zoom screen on its
// screen's list at that item and tells where the user closed it. And
// Strings.zoomVideo on the winning goal, with a cheering crowd while it
// plays and a murmur while it rests.
#include "host/SampleHostPage.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/Strings.h>
#include <KIVCommon2/content/data/ClassType3.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/video/frmZoomScreen.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kiv::sample {
namespace {

const QString kMediaPath = QStringLiteral("history\\");

QString kindOf(const typeType3media& item)
{
    if (item.sMediaType == QLatin1String("p"))
        return QStringLiteral("picture");
    if (item.sMediaType == QLatin1String("v"))
        return QStringLiteral("video");
    if (item.sMediaType == QLatin1String("f"))
        return QStringLiteral("animation");
    return item.sMediaType.isEmpty() ? QStringLiteral("no media") : item.sMediaType;
}

class ZoomPage : public QWidget {
public:
    explicit ZoomPage(const QString& appPath) : appPath_(appPath)
    {
        pageCaption(QStringLiteral("The media of the club's history, by record and screen: choose one to see its "
                                   "screen's list large."),
                    QRect(20, 12, 560, 36), this);
        list_->setGeometry(20, 52, 560, 180);
        list_->setStyleSheet(QStringLiteral("QListWidget { background: rgb(12, 12, 16); color: white; }"));
        db_.start(appPath_);
        fillList();
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] { zoomChosen(); });

        addButton(QStringLiteral("Zoom the chosen item"), 0, [this] { zoomChosen(); });
        addButton(QStringLiteral("Zoom the item without media"), 1, [this] {
            list_->setCurrentRow(withoutMedia_);
            zoomChosen();
        });
        addButton(QStringLiteral("Zoom the animated kick-off"), 2, [this] {
            list_->setCurrentRow(animation_);
            zoomChosen();
        });
        addButton(QStringLiteral("Strings.zoomVideo: the winning goal"), 3, [this] {
            strings_->zoomVideo(kMediaPath, QStringLiteral("0003101.kiv"), QString(), QStringLiteral("zoom_cheer"),
                                QStringLiteral("zoom_murmur"));
            result_->setText(QStringLiteral("Strings.zoomVideo returned."));
        });
        strings_->hide();
        strings_->start(appPath_);
        pageCaption(QStringLiteral("In the zoom screen the arrows step through the screen's list, the play, stop "
                                   "and pause buttons show the video's state, a held wind button winds about twelve "
                                   "times a second, and pictures print. Strings.zoomVideo shows one video, with a "
                                   "cheering crowd looped while it plays and a murmur while it rests."),
                    QRect(20, 250, 560, 80), this);
        pageCaption(QStringLiteral("Where the zoom screen was closed:"), QRect(600, 180, 280, 20), this);
        result_->setGeometry(600, 204, 280, 100);
        result_->setStyleSheet(QStringLiteral("color: rgb(255, 200, 80);"));
        result_->setWordWrap(true);
    }

private:
    struct Entry {
        typeScreen screen;
        QString record;
    };

    void fillList()
    {
        ClassType3 content;
        const QList<typeType3> records = content.start(db_, QStringLiteral("history"), QStringLiteral("historytext"),
                                                       QStringLiteral("historymedia"), QStringLiteral(".kiv"));
        for (const typeType3& record : records) {
            for (qint16 screen = 1; screen <= 2; ++screen) {
                const QList<typeType3media> media = content.getMedia(record.lID, screen);
                // A screen without rows reads as one empty item.
                if (media.size() == 1 && media[0] == typeType3media{})
                    continue;
                for (qint16 item = 1; item <= media.size(); ++item) {
                    const typeType3media& m = media.at(item - 1);
                    if (m.sMediaType.isEmpty())
                        withoutMedia_ = list_->count();
                    if (m.sMediaType == QLatin1String("f"))
                        animation_ = list_->count();
                    list_->addItem(QStringLiteral("%1  -  screen %2, %3 of %4: %5 (%6)")
                                       .arg(record.sTitle)
                                       .arg(screen)
                                       .arg(item)
                                       .arg(media.size())
                                       .arg(m.sTitle, kindOf(m)));
                    entries_.append({{media, item}, record.sTitle});
                }
            }
        }
        list_->setCurrentRow(0);
    }

    void addButton(const QString& caption, int row, std::function<void()> action)
    {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(600, 52 + row * 40, 280, 30);
        connect(button, &QPushButton::clicked, this, std::move(action));
    }

    void zoomChosen()
    {
        const int row = list_->currentRow();
        if (row < 0 || row >= entries_.size())
            return;
        Entry entry = entries_.at(row);
        float position = 0;
        try {
            frmZoomScreen window(this);
            window.start(db_, appPath_, QString(), entry.screen, position, kMediaPath, QString(), QString());
        } catch (const KivError& error) {
            result_->setText(QStringLiteral("The zoom screen did not open: ") + error.description());
            return;
        }
        const typeType3media& last = entry.screen.aMedia.at(entry.screen.iCurrentRecord - 1);
        result_->setText(QStringLiteral("Closed on %1, item %2 of %3: %4%5")
                             .arg(entry.record)
                             .arg(entry.screen.iCurrentRecord)
                             .arg(entry.screen.aMedia.size())
                             .arg(last.sTitle, last.sMediaType == QLatin1String("v")
                                                   ? QStringLiteral(", at %1 s").arg(double(position), 0, 'f', 1)
                                                   : QString()));
    }

    QString appPath_;
    // The videos stayed on the title's second disc.
    SecondDisc* disc_ = new SecondDisc(*this, appPath_);
    KIVDatabase db_;
    QListWidget* list_ = new QListWidget(this);
    QList<Entry> entries_;
    int withoutMedia_ = 0;
    int animation_ = 0;
    Strings* strings_ = new Strings(this);
    QLabel* result_ = new QLabel(this);
};

const SampleHostPage::Registration registration{QStringLiteral("Zoom screen"), 42,
                                                [](const QString& appPath) { return new ZoomPage(appPath); }};

} // namespace
} // namespace kiv::sample
