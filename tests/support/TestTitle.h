#pragma once

#include "platform/Database.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace kiv::test {

// A title folder for a test: a content database "data.kiv" keyed with the
// default password, holding empty `strings` and `data` tables, to which a
// test adds rows and tables. Every title of a test run is a copy of one
// template file, so the key is derived once per run.
class TestTitle {
public:
    // Make the title in `folder` (created when missing).
    explicit TestTitle(const QString& folder);
    ~TestTitle();

    // The folder as components take it, ending with a separator.
    QString appPath() const { return appPath_; }

    void addText(const QString& id, const QVariant& text);
    void addData(const QString& id, const QVariant& value);
    void execute(const QString& sql, const QVariantList& params = {});

    // Write a file under the title folder (a title-relative path with
    // backslashes or slashes), creating its folders.
    void writeFile(const QString& relativePath, const QByteArray& contents) const;

    // Close the database so that the file can be replaced or broken.
    void close();
    Database& db();

private:
    QString appPath_;
    std::unique_ptr<Database> db_;
};

} // namespace kiv::test
