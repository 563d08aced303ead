#include "TitleChecker.h"

#include "ScreenFile.h"

#include "common/PropertyBag.h"
#include "common/TitleManifest.h"
#include "common/kivFile.h"
#include "common/kivPicture.h"
#include "platform/Database.h"
#include "platform/DatabaseEngine.h"
#include "platform/Drives.h"
#include "platform/KivError.h"
#include "platform/Recordset.h"
#include "platform/SoundDevice.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

const QString kScreenLoader = QStringLiteral("QUiLoader or uic");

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

// Requirements read alike have the same key, whoever reads them.
QString keyOf(const TitleRequirement& r)
{
    return QString::number(int(r.kind)) + QLatin1Char('|') + r.name.toLower() + QLatin1Char('|') +
           r.columns.join(QLatin1Char(',')).toLower();
}

// A class as the reports name it: "kiv::kivButton" is "kivButton".
QString shortName(const QString& className)
{
    return className.section(QStringLiteral("::"), -1);
}

bool readsDatabase(Kind kind)
{
    return kind == Kind::Table || kind == Kind::Text || kind == Kind::Data;
}

// What is wrong with one requirement, wherever it is read. A finding with a
// `group` is reported once per group for each reader.
struct Finding {
    QString subject;
    QString problem;
    bool note = false;
    QString group = {};
};

// Where `cdlocations` places a media folder, and the drive holding that disc.
struct Disc {
    QString label;
    QString root; // empty when no drive holds the disc
};

class Check {
public:
    Check(const QString& appPath, const QString& password) : appPath_(appPath), password_(password) {}

    QList<TitleProblem> run(const QStringList& screens)
    {
        openDatabase();
        QList<TitleRequirement> requirements = TitleManifest::all();
        if (screens.isEmpty())
            requirements += defaultControls();
        for (const QString& path : screens)
            requirements += screenControls(ScreenFile::read(path));
        if (!db_)
            reportUnopenedDatabase(requirements);
        QSet<QString> reported;
        for (const TitleRequirement& r : requirements) {
            const QString key = keyOf(r);
            if (!findings_.contains(key))
                findings_.insert(key, findingsOf(r));
            for (const Finding& f : findings_.value(key)) {
                const QString where = (f.group.isEmpty() ? key + QLatin1Char('|') + f.subject : f.group) +
                                      QLatin1Char('|') + r.component + QLatin1Char('|') + r.screen;
                if (!reported.contains(where)) {
                    reported.insert(where);
                    add({f.subject, f.problem, r.component, r.screen, r.whenMissing, f.note, stopsTheTitle(r)});
                }
            }
        }
        std::stable_partition(problems_.begin(), problems_.end(), [](const TitleProblem& p) { return p.fatal; });
        return problems_;
    }

private:
    // Without these tables no text or data value of the title shows.
    static bool stopsTheTitle(const TitleRequirement& r)
    {
        return r.kind == Kind::Table && (r.name.compare(QLatin1String("strings"), Qt::CaseInsensitive) == 0 ||
                                         r.name.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0);
    }

    // One line per subject and problem: a further reader joins the first.
    void add(const TitleProblem& problem)
    {
        const QString key = problem.subject.toLower() + QLatin1Char('|') + problem.problem;
        const auto first = firstOf_.constFind(key);
        if (first == firstOf_.constEnd()) {
            firstOf_.insert(key, problems_.size());
            problems_.append(problem);
            return;
        }
        TitleProblem& joined = problems_[*first];
        joined.alsoReadBy.append({problem.component, problem.screen, problem.whenMissing});
        joined.fatal = joined.fatal || problem.fatal;
    }

    void openDatabase()
    {
        try {
            db_ = service<DatabaseEngine>().open(LocalPath(titlePath(appPath_, QStringLiteral("data.kiv"))), password_);
        } catch (const KivError& e) {
            db_.reset();
            databaseError_ = e.description();
        }
    }

    void reportUnopenedDatabase(const QList<TitleRequirement>& requirements)
    {
        if (std::any_of(requirements.begin(), requirements.end(),
                        [](const TitleRequirement& r) { return readsDatabase(r.kind); }))
            add({QStringLiteral("data.kiv"), databaseError_, QStringLiteral("KIVDatabase"),
                 QStringLiteral("every screen"),
                 QStringLiteral("every component that reads the content database shows nothing or "
                                "reports an unexpected error"),
                 false, true});
    }

    // What one placed control reads, read by its class on `screen`.
    QList<TitleRequirement> placedRequirements(const PlacedControlManifest& control, const PropertyBag& properties,
                                               const QString& screen)
    {
        QList<TitleRequirement> requirements = control.requirements(properties, db_.get());
        for (TitleRequirement& r : requirements) {
            r.component = shortName(control.className);
            r.screen = screen;
        }
        return requirements;
    }

    QList<TitleRequirement> defaultControls()
    {
        QList<TitleRequirement> requirements;
        for (const PlacedControlManifest& control : TitleManifest::placedControls())
            requirements += placedRequirements(control, MemoryPropertyBag(),
                                               QStringLiteral("a screen placing it with its default properties"));
        return requirements;
    }

    QList<TitleRequirement> screenControls(const ScreenFile& screen)
    {
        if (!screen.error.isEmpty()) {
            problems_.append({screen.name(),
                              QStringLiteral("does not parse: %1; its controls are not checked").arg(screen.error),
                              kScreenLoader, screen.name(), QStringLiteral("the screen does not load")});
            return {};
        }
        QHash<QString, const PlacedControlManifest*> known;
        for (const PlacedControlManifest& control : TitleManifest::placedControls())
            known.insert(control.className, &control);
        QList<TitleRequirement> requirements;
        for (const PlacedControl& placed : screen.controls) {
            const QString where =
                QStringLiteral("%1, %2 \"%3\"").arg(screen.name(), shortName(placed.className), placed.objectName);
            if (const PlacedControlManifest* control = known.value(placed.className)) {
                MemoryPropertyBag properties;
                for (auto it = placed.properties.begin(); it != placed.properties.end(); ++it)
                    properties.writeProperty(it.key(), it.value());
                requirements += placedRequirements(*control, properties, where);
            } else if (placed.className.startsWith(QLatin1String("kiv::"))) {
                problems_.append({QStringLiteral("%1 \"%2\"").arg(placed.className, placed.objectName),
                                  QStringLiteral("is no control of this library"), kScreenLoader, screen.name(),
                                  QStringLiteral("QUiLoader puts a plain widget in its place; uic's code does not "
                                                 "compile")});
            }
        }
        return requirements;
    }

    QList<Finding> findingsOf(const TitleRequirement& r)
    {
        switch (r.kind) {
        case Kind::Table: return tableFindings(r);
        case Kind::Text: return idFindings(r, QStringLiteral("strings"));
        case Kind::Data: return idFindings(r, QStringLiteral("data"));
        case Kind::Picture:
        case Kind::Sound:
        case Kind::File: return fileFindings(r);
        case Kind::Media: return mediaFindings(r);
        }
        return {};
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

    QList<Finding> tableFindings(const TitleRequirement& r)
    {
        if (!db_)
            return {};
        const QStringList present = columnsOf(r.name);
        if (present.isEmpty())
            return {{subjectOf(r), QStringLiteral("missing from data.kiv")}};
        QList<Finding> findings;
        for (const QString& column : r.columns) {
            if (!present.contains(column, Qt::CaseInsensitive))
                findings.append(
                    {QStringLiteral("table \"%1\" column \"%2\"").arg(r.name, column), QStringLiteral("missing")});
        }
        return findings;
    }

    QList<Finding> idFindings(const TitleRequirement& r, const QString& table)
    {
        // A missing table or id column is reported by its own requirement.
        if (!columnsOf(table).contains(QLatin1String("id"), Qt::CaseInsensitive))
            return {};
        try {
            const auto rs = db_->openRecordset(
                QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(quoteIdentifier(table)), {r.name});
            if (rs->field(0).toLongLong() == 0)
                return {{subjectOf(r), QStringLiteral("no row in table \"%1\"").arg(table)}};
        } catch (const KivError& e) {
            return {{subjectOf(r), e.description()}};
        }
        return {};
    }

    QList<Finding> fileFindings(const TitleRequirement& r)
    {
        const QString path = titlePath(appPath_, r.name);
        if (!FileExists(path) || !QFileInfo(LocalPath(path)).isFile())
            return {{r.name, QStringLiteral("file missing")}};
        if (r.kind == Kind::Picture) {
            try {
                LoadPicture(path);
            } catch (const KivError& e) {
                return {{r.name, QStringLiteral("picture does not decode: ") + e.description()}};
            }
        } else if (r.kind == Kind::Sound) {
            const QString why = service<SoundSystem>().fileProblem(LocalPath(path));
            if (!why.isEmpty())
                return {{r.name, QStringLiteral("sound does not decode: ") + why}};
        }
        return {};
    }

    // A media file is read from the hard disk, else from the disc that
    // `cdlocations` names for its folder. That disc is checked when a drive
    // holds it; when none does, the folder's files cannot be checked, which
    // is a note rather than a problem: titles ship their media on the disc.
    QList<Finding> mediaFindings(const TitleRequirement& r)
    {
        if (FileExists(titlePath(appPath_, r.name)))
            return {};
        const std::optional<Disc> disc = discOf(r.folder);
        if (!disc)
            return {{r.name, QStringLiteral("file missing, and cdlocations places no disc for \"%1\"").arg(r.folder)}};
        if (disc->root.isEmpty())
            return {{r.folder,
                     QStringLiteral("%1 is not on the hard disk; cdlocations places the folder on the disc \"%2\", "
                                    "which no drive holds, so its files there were not checked")
                         .arg(r.name, disc->label),
                     true, QStringLiteral("disc|") + r.folder.toLower()}};
        if (!FileExists(disc->root + r.name))
            return {{r.name, QStringLiteral("missing on the hard disk and on the disc \"%1\"").arg(disc->label)}};
        return {};
    }

    // The disc of a media folder: as the library looks for it, only a folder
    // with exactly one row of `cdlocations` has one.
    std::optional<Disc> discOf(const QString& folder)
    {
        const QString key = folder.toLower();
        if (!discs_.contains(key))
            discs_.insert(key, findDisc(folder));
        return discs_.value(key);
    }

    std::optional<Disc> findDisc(const QString& folder)
    {
        if (!db_)
            return std::nullopt;
        Disc disc;
        try {
            const auto rs = db_->openRecordset(
                QStringLiteral("SELECT volumelabel FROM cdlocations WHERE path = ? COLLATE NOCASE"), {folder});
            if (rs->recordCount() != 1)
                return std::nullopt;
            disc.label = rs->field(0).toString();
        } catch (const KivError&) {
            return std::nullopt; // the table's own requirement reports it
        }
        Drives& drives = service<Drives>();
        for (const QString& root : drives.opticalDriveRoots()) {
            if (drives.volumeLabel(root) == disc.label) {
                disc.root = root;
                break;
            }
        }
        return disc;
    }

    const QString& appPath_;
    const QString& password_;
    std::unique_ptr<Database> db_;
    QString databaseError_;
    QHash<QString, QList<Finding>> findings_;
    QHash<QString, std::optional<Disc>> discs_;
    QList<TitleProblem> problems_;
    QHash<QString, qsizetype> firstOf_; // the index in problems_ of each subject and problem
};

} // namespace

QString TitleProblem::line() const
{
    QString readers = QStringLiteral("read by %1 on %2; at run time %3").arg(component, screen, whenMissing);
    for (const Reader& other : alsoReadBy)
        readers += QStringLiteral("; also read by %1 on %2; at run time %3")
                       .arg(other.component, other.screen, other.whenMissing);
    return (note ? QStringLiteral("note: ") : QString()) + QStringLiteral("%1: %2 (%3)").arg(subject, problem, readers);
}

TitleChecker::TitleChecker(QString appPath, QString password, QStringList screens)
    : appPath_(std::move(appPath)), password_(std::move(password)), screens_(std::move(screens))
{
}

QList<TitleProblem> TitleChecker::check() const
{
    return Check(appPath_, password_).run(screens_);
}

} // namespace kiv
