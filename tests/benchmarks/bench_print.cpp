// Composing the print room's pages: a year calendar, a month calendar, a
// greeting card and a list of 60 fixtures, each on the preview (235 x 332) and
// on an A4 page of a 1200 dpi PDF, against a bare QPainter drawing the
// same pictures and texts, in the same fonts and colours, at the same
// places (goal at most 1.5x). What the bare painter draws is what the
// composition drew, recorded once beforehand; the composition works out
// the places, the calendar's days and names, the fonts, and the fitting
// and wrapping of its texts each time.
#include "RatioReport.h"

#include "platform/PainterDrawingContext.h"
#include "print/PageComposition.h"
#include "print/PrintKind.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

using namespace kiv;

// The drawing calls of one composed page, replayed by a bare painter.
class Recording : public DrawingContext {
public:
    explicit Recording(QSize size) : size_(size) {}

    QSize size() const override { return size_; }
    void drawPicture(const QImage& picture, const QRect& target) override { pictures_.append({picture, target}); }
    void setFont(const QFont& font) override { font_ = font; }
    void setTextColour(const QColor& colour) override { colour_ = colour; }
    void drawText(const QPoint& topLeft, const QString& text) override
    {
        texts_.append({QPointF(topLeft.x(), topLeft.y() + QFontMetrics(font_).ascent()), text, font_, colour_});
    }

    // What a painter without the library does with the same result: the
    // pictures where they go, each text at its baseline.
    void replay(QPainter& painter) const
    {
        for (const auto& [picture, target] : pictures_)
            painter.drawImage(target.normalized(), picture);
        for (const Text& text : texts_) {
            painter.setFont(text.font);
            painter.setPen(text.colour);
            painter.drawText(text.baseline, text.text);
        }
    }
    qsizetype textCount() const { return texts_.size(); }

private:
    struct Text {
        QPointF baseline;
        QString text;
        QFont font;
        QColor colour;
    };
    QSize size_;
    QList<std::pair<QImage, QRect>> pictures_;
    QList<Text> texts_;
    QFont font_;
    QColor colour_;
};

void compose(DrawingContext& surface, const PageArea& area, const PageContent& page, bool printing)
{
    DrawPageBackground(surface, area, page, printing, false);
    DrawPageText(surface, area, page, printing);
}

// A background with some detail, as a photograph of the ground would be.
QImage backgroundPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(20, 30, 80));
    sky.setColorAt(1, QColor(30, 110, 50));
    p.fillRect(image.rect(), sky);
    for (int i = 0; i < 200; ++i)
        p.fillRect(QRect((i * 37) % size.width(), (i * 53) % size.height(), 6, 4), QColor::fromHsv(i % 360, 120, 200));
    return image;
}

// A season's list: short club names, four of them too long for their
// column and shortened, a date text of its own on every seventh line.
FixtureList sixtyFixtures()
{
    const char* clubs[] = {"Athletic",  "Harbour Town", "Mill Lane",  "Wanderers", "North End",
                           "Riverside", "Colliery",     "Old Quarry", "Albion",    "City"};
    FixtureList list{QStringLiteral("Sample Rovers fixtures 2025/26"), {}};
    for (int i = 0; i < 60; ++i)
        list.rows.append({i % 7 == 0 ? QVariant(QStringLiteral("Boxing Day")) : QVariant(),
                          QStringLiteral("2025-%1-%2 15:00:00")
                              .arg(8 + i / 15, 2, 10, QLatin1Char('0'))
                              .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                          i % 15 == 3 ? QStringLiteral("Winners of Castle United or Old Quarry Athletic Reserves")
                                      : QLatin1String(clubs[i % 10]),
                          i % 2 ? QStringLiteral("Away") : QStringLiteral("Home")});
    return list;
}

struct Page {
    const char* name;
    PageContent content;
};

// One surface the pages are composed on, and the round's operation on it.
struct Surface {
    const char* name;
    bool printing;
    // Runs `draw` on a fresh page of the surface, `calls` times.
    std::function<double(const std::function<void(QPainter&, QSize)>& draw)> measure;
};

constexpr int kPreviewCalls = 40;
constexpr int kPdfCalls = 6;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QImage full = backgroundPicture({827, 1169});
    const QImage preview = full.scaled(235, 332, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto content = [&](qint32 kind, const QImage& background) {
        PageContent page;
        page.kind = PrintKind::find(kind);
        page.background = background;
        page.firstMonth = QDate(2026, 1, 1);
        page.message = QStringLiteral("Happy birthday, Sam!\nFrom everyone at Ropewalk Park, with our best wishes "
                                      "for the season ahead");
        page.fixtures = sixtyFixtures();
        page.textColour = Qt::white;
        return page;
    };

    // The preview: a picture of the box, composed again for every change.
    QImage box(235, 332, QImage::Format_RGB32);
    const Surface onPreview{"preview", false, [&](const std::function<void(QPainter&, QSize)>& draw) {
                                return bench::secondsPerCall(
                                    [&] {
                                        box.fill(Qt::white);
                                        QPainter painter(&box);
                                        draw(painter, box.size());
                                    },
                                    kPreviewCalls);
                            }};
    // The printer: a new page of an open 1200 dpi PDF document per call.
    QTemporaryDir folder;
    QPdfWriter pdf(folder.filePath(QStringLiteral("pages.pdf")));
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins({});
    QPainter pdfPainter(&pdf);
    const QSize pdfPage(pdf.width(), pdf.height());
    const Surface onPdf{"1200 dpi PDF page", true, [&](const std::function<void(QPainter&, QSize)>& draw) {
                            return bench::secondsPerCall(
                                [&] {
                                    pdf.newPage();
                                    draw(pdfPainter, pdfPage);
                                },
                                kPdfCalls);
                        }};

    std::vector<bench::Comparison> comparisons;
    std::vector<std::unique_ptr<Recording>> recordings;
    for (const Surface* surface : {&onPreview, &onPdf}) {
        const QImage& background = surface->printing ? full : preview;
        const Page pages[] = {
            {"year calendar", content(1, background)},
            {"month calendar", content(3, background)},
            {"greeting card", content(5, background)},
            {"60-fixture list", content(9, background)},
        };
        const QSize size = surface->printing ? pdfPage : box.size();
        const PageArea area = surface->printing ? PageArea{0, 0, size.width(), size.height()}
                                                : PageArea{1, 1, size.width() - 2, size.height() - 2};
        for (const Page& page : pages) {
            auto recording = std::make_unique<Recording>(size);
            compose(*recording, area, page.content, surface->printing);
            const Recording* bare = recording.get();
            recordings.push_back(std::move(recording));
            const PageContent composed = page.content;
            const bool printing = surface->printing;
            bench::Comparison comparison;
            comparison.title =
                std::string(page.name) + " (" + std::to_string(bare->textCount()) + " texts) on the " + surface->name;
            comparison.baseline = [surface, bare] {
                return surface->measure([bare](QPainter& painter, QSize) { bare->replay(painter); });
            };
            comparison.subject = [surface, area, composed, printing] {
                return surface->measure([&](QPainter& painter, QSize size) {
                    PainterDrawingContext context(painter, size);
                    compose(context, area, composed, printing);
                });
            };
            comparison.goal = 1.5;
            comparisons.push_back(std::move(comparison));
        }
    }
    const int status = bench::runComparisons(comparisons, bench::filterArgument(argc, argv));
    pdfPainter.end();
    return status;
}
