// The scroll list against its goals, with baselines measured in the same
// run: filling 100,000 entries (without redraw, then one redraw) costs at
// most twice the best ordinary Qt way of showing the same texts (a
// QStringListModel filled the same way, on a QListView, drawn once), and
// one redraw at 100,000 entries at most 1.2 times one at 100.
//
//   bench_controls [FILTER]   run the comparisons whose title holds FILTER
#include "RatioReport.h"

#include "common/kivScrollbox.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QStringList>
#include <QStringListModel>

namespace {

constexpr int kManyItems = 100000;
constexpr int kFewItems = 100;
const QSize kListSize(240, 400);

const QStringList& texts()
{
    static const QStringList list = [] {
        QStringList result;
        result.reserve(kManyItems);
        for (int i = 1; i <= kManyItems; ++i)
            // Of one length, so that both redraws draw the same glyphs.
            result.append(QStringLiteral("Player profile %1").arg(i, 6, 10, QLatin1Char('0')));
        return result;
    }();
    return list;
}

void redraw(kiv::kivScrollbox& box, QImage& image)
{
    box.draw_items();
    box.render(&image);
}

double fillScrollbox()
{
    return kiv::bench::secondsPerCall([] {
        QImage image(kListSize, QImage::Format_RGB32);
        kiv::kivScrollbox box;
        box.resize(kListSize);
        for (const QString& text : texts())
            box.add(text, text, 1, false);
        redraw(box, image);
    });
}

double fillListView()
{
    return kiv::bench::secondsPerCall([] {
        QImage image(kListSize, QImage::Format_RGB32);
        QStringListModel model;
        QListView view;
        view.resize(kListSize);
        // Qt's advice for long lists: no row measured beyond the first.
        view.setUniformItemSizes(true);
        view.setModel(&model);
        QStringList entries;
        for (const QString& text : texts())
            entries.append(text);
        model.setStringList(entries);
        view.render(&image);
    });
}

// One redraw of a list of `count` entries over six levels, the middle one
// highlighted.
class Redraw {
public:
    explicit Redraw(int count) : image_(kListSize, QImage::Format_RGB32)
    {
        box_.resize(kListSize);
        for (int i = 0; i < count; ++i)
            box_.add(texts().at(i), texts().at(i), 1 + i % 6, false);
        box_.highLightItem(count / 2, false);
    }
    double operator()()
    {
        return kiv::bench::secondsPerCall([this] { redraw(box_, image_); }, 50);
    }

private:
    kiv::kivScrollbox box_;
    QImage image_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto few = std::make_shared<Redraw>(kFewItems);
    auto many = std::make_shared<Redraw>(kManyItems);
    return kiv::bench::runComparisons(
        {{"fill 100,000 entries + redraw / QListView on a QStringListModel", fillListView, fillScrollbox, 2.0, false,
          5},
         {"redraw at 100,000 entries / at 100", [few] { return (*few)(); }, [many] { return (*many)(); }, 1.2}},
        kiv::bench::filterArgument(argc, argv));
}
