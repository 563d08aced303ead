#include "platform/fake/FakePrinters.h"

namespace kiv::fake {
namespace {

class FakePrintJob : public PrintJob {
public:
    FakePrintJob(std::shared_ptr<FakePrintJobState> state, QSet<QString> failing)
        : state_(std::move(state)), failing_(std::move(failing))
    {
    }
    ~FakePrintJob() override
    {
        if (open_)
            abort();
        state_->destroyed = true;
    }

    QSize size() const override { return state_->size; }
    void drawPicture(const QImage& picture, const QRect& target) override
    {
        state_->steps.append(QStringLiteral("picture"));
        state_->pictures.append({picture, target});
    }
    void setFont(const QFont& font) override { font_ = font; }
    void setTextColour(const QColor& colour) override { colour_ = colour; }
    void drawText(const QPoint& topLeft, const QString& text) override
    {
        state_->steps.append(QStringLiteral("text"));
        state_->texts.append({topLeft, text, font_, colour_});
    }
    bool beginDocument(const QString& name) override
    {
        open_ = step(QStringLiteral("beginDocument"), QLatin1Char(' ') + name);
        return open_;
    }
    bool beginPage() override { return step(QStringLiteral("beginPage")); }
    bool endPage() override { return step(QStringLiteral("endPage")); }
    bool endDocument() override
    {
        open_ = false;
        return step(QStringLiteral("endDocument"));
    }
    void abort() override
    {
        open_ = false;
        state_->steps.append(QStringLiteral("abort"));
    }

private:
    bool step(const QString& name, const QString& argument = QString())
    {
        state_->steps.append(name + argument);
        return !failing_.contains(name);
    }

    std::shared_ptr<FakePrintJobState> state_;
    QSet<QString> failing_;
    QFont font_;
    QColor colour_ = Qt::black;
    bool open_ = false;
};

} // namespace

std::unique_ptr<PrintJob> FakePrinters::choosePrinter(QWidget* owner, qint32 orientation)
{
    ++dialogs;
    if (!userChooses)
        return nullptr;
    auto state = std::make_shared<FakePrintJobState>();
    state->owner = owner;
    state->orientation = orientation == PrinterOrientation ? printerOrientation : orientation;
    state->size = state->orientation == Landscape ? portraitSize.transposed() : portraitSize;
    jobs.push_back(state);
    return std::make_unique<FakePrintJob>(std::move(state), failingSteps);
}

void FakePrinters::setPdfOutput(const QString& path, bool always)
{
    pdfPath = path;
    pdfAlways = always;
}

} // namespace kiv::fake
