#pragma once

#include "ToolRun.h"

#include "platform/Database.h"
#include "support/KivTest.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace kiv::test {

// The rows of a Jet table as mdb-export prints them: fields of text type
// quoted (so empty text and null differ), dates as ISO text, currency with
// four decimals, OLE values quoted in hexadecimal.
QList<QStringList> exportedRows(const QString& file, const QString& table);

// A stored value in the form mdb-export prints it.
QString exportForm(const QVariant& v, const QString& declaredType);

// The tests of kiv-import: fixtures copied into the test's folder, and the
// tool run on them. A Jet fixture that is missing fails every test, naming
// the file, before the test runs.
class ImportFixture : public KivTest {
protected:
    void SetUp() override;

    // A writable copy of a Jet fixture in the test's folder: the originals
    // stay untouched.
    QString copyFixture(const QString& name);

    // Converts a copy of `fixture` into data.kiv in the test's folder and
    // opens the result; the tool's standard output is kept in summary_.
    std::unique_ptr<Database> import(const QString& fixture, const QStringList& options = {});

    ToolResult runImport(const QStringList& arguments);

    QMap<QString, QString> declaredTypes(Database& db, const QString& table);

    // The files and folders in `folder`, by name.
    QStringList entries(const QString& folder) const;

    QString summary_;
};

// A copy of a file's bytes with a change made: `count` bytes from `at`
// exchanged with those from `other`, copied from `other`, zeroed, or the
// file cut at `at`.
struct Damage {
    enum Kind { Cut, Swap, Copy, Zero, Xor } kind;
    qint64 at;
    qint64 other = 0; // the second place (Swap, Copy) or the mask (Xor)
    qint64 count = 0;
};
QByteArray damaged(QByteArray bytes, const Damage& damage);

} // namespace kiv::test
