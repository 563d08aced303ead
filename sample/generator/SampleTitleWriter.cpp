#include "generator/SampleTitleWriter.h"

#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace kiv::sample {

SampleTitleWriter::SampleTitleWriter(const QString& folder) : folder_(QDir(folder).absolutePath() + QLatin1Char('/'))
{
    QDir().mkpath(folder_);
    db_ = service<DatabaseEngine>().create(folder_ + QStringLiteral("data.kiv"), ContentPassword());
    db_->execute(QStringLiteral("BEGIN"));
}

SampleTitleWriter::~SampleTitleWriter() = default;

void SampleTitleWriter::text(const QString& id, const QString& value)
{
    texts_.insert(id, value);
}

void SampleTitleWriter::data(const QString& id, const QString& value)
{
    data_.insert(id, value);
}

void SampleTitleWriter::file(const QString& relativePath, const QByteArray& contents)
{
    QString rel = relativePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = folder_ + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void SampleTitleWriter::picture(const QString& relativePath, const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    file(relativePath, bytes);
}

QImage SampleTitleWriter::background(QSize size, int corner, const QString& caption, QColor tint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, tint.lighter(130));
    fill.setColorAt(1, tint.darker(250));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), corner / 2.0, corner / 2.0);
    p.fillPath(shape, fill);
    p.setPen(QPen(tint.lighter(170), 3));
    p.drawPath(shape);
    p.setPen(QColor(255, 255, 255, 90));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, size.height() - 18, size.width() - corner / 2, 14), Qt::AlignRight, caption);
    return image;
}

QImage SampleTitleWriter::buttonFace(QSize size, const QString& label, bool pressed, QColor tint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2);
    QRadialGradient fill(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width());
    fill.setColorAt(0, pressed ? tint.darker(150) : tint.lighter(150));
    fill.setColorAt(1, pressed ? tint.darker(300) : tint.darker(130));
    p.setBrush(fill);
    p.setPen(QPen(pressed ? tint.lighter(120) : Qt::white, 2));
    p.drawEllipse(r);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(9, size.height() / 4));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, label);
    return image;
}

QImage SampleTitleWriter::roundButtonOn(const QImage& background, QPoint at, QSize size, const QString& label,
                                        bool pressed, QColor tint)
{
    QImage image = background.copy(QRect(at, size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath round;
    round.addEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    p.setClipPath(round);
    p.drawImage(0, 0, buttonFace(size, label, pressed, tint));
    return image;
}

void SampleTitleWriter::finish()
{
    db_->execute(QStringLiteral("CREATE TABLE strings (id TEXT COLLATE NOCASE PRIMARY KEY, field TEXT COLLATE NOCASE);"
                                "CREATE TABLE data (id TEXT COLLATE NOCASE PRIMARY KEY, field TEXT COLLATE NOCASE);"));
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
        db_->execute(QStringLiteral("INSERT INTO strings (id, field) VALUES (?, ?)"), {it.key(), it.value()});
    for (auto it = data_.begin(); it != data_.end(); ++it)
        db_->execute(QStringLiteral("INSERT INTO data (id, field) VALUES (?, ?)"), {it.key(), it.value()});
    db_->execute(QStringLiteral("COMMIT"));
    db_->close();
}

QList<SampleSection>& SampleSection::all()
{
    static QList<SampleSection> sections;
    return sections;
}

SampleSection::Registration::Registration(const QString& name, std::function<void(SampleTitleWriter&)> write)
{
    all().append({name, std::move(write)});
}

} // namespace kiv::sample
