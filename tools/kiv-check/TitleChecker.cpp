#include "TitleChecker.h"

#include "common/TitleManifest.h"
#include "common/kivFile.h"
#include "common/kivPicture.h"
#include "platform/Database.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"
#include "platform/SoundDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

// A title path under the folder: the library joins them the same way.
QString titlePath(const QString& appPath, const QString& relative)
{
    return appPath + QLatin1Char('\\') + relative;
}

QString subjectOf(const TitleRequirement& r)
{
    switch (r.kind) {
    case Kind::Table: return QStringLiteral("table \"%1\"").arg(r.name);
    case Kind::Text: return QStringLiteral("text id \"%1\"").arg(r.name);
    case Kind::Data: return QStringLiteral("data id \"%1\"").arg(r.name);
    default: return r.name;
    }
}

// The requirements once each: several components may read the same thing.
QList<TitleRequirement> distinctRequirements()
{
    QList<TitleRequirement> result;
    QSet<QString> seen;
    for (const TitleRequirement& r : TitleManifest::all()) {
        const QString key = QString::number(int(r.kind)) + QLatin1Char('|') + r.name.toLower() + QLatin1Char('|') +
                            r.columns.join(QLatin1Char(',')).toLower();
        if (!seen.contains(key)) {
            seen.insert(key);
            result.append(r);
        }
    }
    return result;
}

class Check {
public:
    Check(const QString& appPath, const QString& password) : appPath_(appPath), password_(password) {}

    QList<TitleProblem> run()
    {
        const QList<TitleRequirement> requirements = distinctRequirements();
        openDatabase(requirements);
        for (const TitleRequirement& r : requirements) {
            switch (r.kind) {
            case Kind::Table: checkTable(r); break;
            case Kind::Text: checkId(r, QStringLiteral("strings")); break;
            case Kind::Data: checkId(r, QStringLiteral("data")); break;
            case Kind::Picture:
            case Kind::Sound:
            case Kind::File: checkFile(r); break;
            }
        }
        return problems_;
    }

private:
    void report(const TitleRequirement& r, const QString& subject, const QString& problem)
    {
        problems_.append({subject, problem, r.component, r.whenMissing});
    }

    void openDatabase(const QList<TitleRequirement>& requirements)
    {
        try {
            db_ = service<DatabaseEngine>().open(LocalPath(titlePath(appPath_, QStringLiteral("data.kiv"))), password_);
        } catch (const KivError& e) {
            db_.reset();
            bool needed = false;
            for (const TitleRequirement& r : requirements)
                needed = needed || r.kind == Kind::Table || r.kind == Kind::Text || r.kind == Kind::Data;
            if (needed)
                problems_.append({QStringLiteral("data.kiv"), e.description(), QStringLiteral("KIVDatabase"),
                                  QStringLiteral("every component that reads the content database shows nothing or "
                                                 "reports an unexpected error")});
        }
    }

    // The column names of a table, or empty when it is missing.
    QStringList columnsOf(const QString& table)
    {
        if (!db_)
            return {};
        try {
            return db_->tableFieldNames(table);
        } catch (const KivError&) {
            return {};
        }
    }

    void checkTable(const TitleRequirement& r)
    {
        if (!db_)
            return;
        const QStringList present = columnsOf(r.name);
        if (present.isEmpty()) {
            report(r, subjectOf(r), QStringLiteral("missing from data.kiv"));
            return;
        }
        for (const QString& column : r.columns) {
            if (!present.contains(column, Qt::CaseInsensitive))
                report(r, QStringLiteral("table \"%1\" column \"%2\"").arg(r.name, column), QStringLiteral("missing"));
        }
    }

    void checkId(const TitleRequirement& r, const QString& table)
    {
        const QStringList columns = columnsOf(table);
        // A missing table or id column is reported by its own requirement.
        if (!columns.contains(QLatin1String("id"), Qt::CaseInsensitive))
            return;
        try {
            const auto rs = db_->openRecordset(
                QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(quoteIdentifier(table)), {r.name});
            if (rs->field(0).toLongLong() == 0)
                report(r, subjectOf(r), QStringLiteral("no row in table \"%1\"").arg(table));
        } catch (const KivError& e) {
            report(r, subjectOf(r), e.description());
        }
    }

    void checkFile(const TitleRequirement& r)
    {
        const QString path = titlePath(appPath_, r.name);
        if (!FileExists(path) || !QFileInfo(LocalPath(path)).isFile()) {
            report(r, r.name, QStringLiteral("file missing"));
            return;
        }
        if (r.kind == Kind::Picture) {
            try {
                LoadPicture(path);
            } catch (const KivError& e) {
                report(r, r.name, QStringLiteral("picture does not decode: ") + e.description());
            }
        } else if (r.kind == Kind::Sound) {
            const QString why = service<SoundSystem>().fileProblem(LocalPath(path));
            if (!why.isEmpty())
                report(r, r.name, QStringLiteral("sound does not decode: ") + why);
        }
    }

    const QString& appPath_;
    const QString& password_;
    std::unique_ptr<Database> db_;
    QList<TitleProblem> problems_;
};

} // namespace

QString TitleProblem::line() const
{
    return QStringLiteral("%1: %2 (read by %3; at run time %4)").arg(subject, problem, component, whenMissing);
}

TitleChecker::TitleChecker(QString appPath, QString password)
    : appPath_(std::move(appPath)), password_(std::move(password))
{
}

QList<TitleProblem> TitleChecker::check() const
{
    return Check(appPath_, password_).run();
}

} // namespace kiv
