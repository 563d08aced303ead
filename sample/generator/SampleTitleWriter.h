#pragma once

#include "platform/Database.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

namespace kiv::sample {

// Writes a title folder: its content database "data.kiv", keyed with the
// title password, and its picture, sound and page files. Sections of the
// sample (one per subsystem) add what their components read.
class SampleTitleWriter {
public:
    explicit SampleTitleWriter(const QString& folder);
    ~SampleTitleWriter();

    QString folder() const { return folder_; }
    Database& db() { return *db_; }

    void text(const QString& id, const QString& value);
    void data(const QString& id, const QString& value);
    bool hasText(const QString& id) const { return texts_.contains(id); }
    bool hasData(const QString& id) const { return data_.contains(id); }

    // Write a file at a title-relative path ("data3\b\c12_b2_up.kiv").
    void file(const QString& relativePath, const QByteArray& contents);
    // Write a picture as PNG, under the title's own extension.
    void picture(const QString& relativePath, const QImage& image);

    // Drawn skins: a window background with a frame and a caption, and a
    // round button face with a label, released or pressed.
    static QImage background(QSize size, int corner, const QString& caption, QColor tint);
    static QImage buttonFace(QSize size, const QString& label, bool pressed, QColor tint);
    // A round button face on the part of a window background it covers at
    // `at`, so that it sits on the window rather than on a black square
    // (button pictures are opaque).
    static QImage roundButtonOn(const QImage& background, QPoint at, QSize size, const QString& label, bool pressed,
                                QColor tint);

    // Write the lookup tables and close the database.
    void finish();

private:
    QString folder_;
    std::unique_ptr<Database> db_;
    QMap<QString, QString> texts_;
    QMap<QString, QString> data_;
};

// A part of the sample title, registered where it is defined.
struct SampleSection {
    QString name;
    std::function<void(SampleTitleWriter&)> write;

    static QList<SampleSection>& all();
    struct Registration {
        Registration(const QString& name, std::function<void(SampleTitleWriter&)> write);
    };
};

} // namespace kiv::sample
