#pragma once

#include <QList>
#include <QString>

namespace kiv {

// One way a title folder falls short of what the library reads from it.
struct TitleProblem {
    QString subject;     // the file, table, column or id
    QString problem;     // what is wrong with it
    QString component;   // who reads it
    QString whenMissing; // what the library does at run time without it

    QString line() const;
};

// Checks a title folder against everything the library's components
// register in TitleManifest: the content database opens with the title
// password, the tables have their columns, every text and data id has a row,
// and the pictures, sounds and other files exist and decode.
class TitleChecker {
public:
    TitleChecker(QString appPath, QString password);

    QList<TitleProblem> check() const;

private:
    QString appPath_;
    QString password_;
};

} // namespace kiv
