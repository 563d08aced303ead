#pragma once

#include "platform/Database.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

namespace kiv::title {

// Writes a title folder: its content database "data.kiv" with the `strings`
// and `data` tables every title has, the rows and tables a caller adds, and
// its picture, sound and page files. The sample title, the tests and the
// benchmarks all make their titles with it.
//
// Keyed titles of one password are copies of one template file per process,
// so the key is derived once however many titles a test run makes.
class TitleBuilder {
public:
    // Make the title in `folder` (created when missing; an existing data.kiv
    // is replaced), keyed with `password`, or a plain file for an empty one.
    explicit TitleBuilder(const QString& folder, const QString& password = titlePassword());
    ~TitleBuilder();
    TitleBuilder(const TitleBuilder&) = delete;
    TitleBuilder& operator=(const TitleBuilder&) = delete;

    // The folder as components take it, ending with a separator.
    QString appPath() const { return appPath_; }

    // A row of `strings` or `data`, replacing one with the same id.
    void addText(const QString& id, const QVariant& text);
    void addData(const QString& id, const QVariant& value);
    bool hasText(const QString& id);
    bool hasData(const QString& id);
    void execute(const QString& sql, const QVariantList& params = {});

    // Write a file under the title folder (a title-relative path with
    // backslashes or slashes), creating its folders; a failure throws.
    void writeFile(const QString& relativePath, const QByteArray& contents) const;
    // Write a picture as PNG, under whatever name the title gives it.
    void writePicture(const QString& relativePath, const QImage& image) const;

    // The open database, opened again after close().
    Database& db();
    // Close the database, so that the file can be replaced or broken.
    void close();

    // The password titles are keyed with here: the library's own setting.
    static QString titlePassword();

private:
    QString appPath_;
    QString password_;
    std::shared_ptr<Database> db_;
};

} // namespace kiv::title
