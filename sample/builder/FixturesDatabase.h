#pragma once

#include "builder/TitleBuilder.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace kiv::title {

// Writes a title's fixtures database "fixtures.kiv": the table
// `fixtureselector` with one row per printable list, the fixtures in a
// table `fixtures`, and per list the stored query "FixtureList" + passid
// that gives its fixtures (`info1l`, `gmtdate`, `info2a`, `info2b`).
class FixturesDatabase {
public:
    struct Fixture {
        QDateTime gmtdate;
        QString info2a;
        QString info2b;
        // A date text of its own ("Boxing Day"); null for none.
        QVariant info1l{};
    };
    // How a list's query takes the selector row's dates.
    enum class Dates {
        Both,      // p_startdate and p_enddate: the fixtures between them
        StartOnly, // p_startdate alone: the fixtures from then on
        None,      // no parameters: every fixture of the list
    };
    struct List {
        QVariant orderid;
        QString heading;
        QVariant passid;
        QDate startDate;
        QDate endDate;
        Dates dates = Dates::Both;
        // The query gives no `info1l` column at all.
        bool withoutDateText = false;
        QList<Fixture> fixtures;
    };

    // Make "fixtures.kiv" in the title folder `appPath` (replacing one),
    // keyed with `password`.
    explicit FixturesDatabase(const QString& appPath, const QString& password = TitleBuilder::titlePassword());
    ~FixturesDatabase();
    FixturesDatabase(const FixturesDatabase&) = delete;
    FixturesDatabase& operator=(const FixturesDatabase&) = delete;

    void addList(const List& list);
    Database& db() { return *db_; }

private:
    std::unique_ptr<Database> db_;
};

} // namespace kiv::title
