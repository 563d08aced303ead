#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kiv {

// One way a title folder falls short of what the library reads from it.
struct TitleProblem {
    // A component that reads the subject, and what it does without it.
    struct Reader {
        QString component;
        QString screen;
        QString whenMissing;
    };

    QString subject;     // the file, table, column, id or screen
    QString problem;     // what is wrong with it
    QString component;   // who reads it
    QString screen;      // where it shows: a window of the library, "every screen", or a control of a screen
    QString whenMissing; // what the library does at run time without it
    // A note says what could not be checked; it does not fail the title.
    bool note = false;
    // The title as a whole fails (no content database, no texts or data
    // table): such problems come first.
    bool fatal = false;
    // The other components that read the same subject.
    QList<Reader> alsoReadBy = {};

    // "subject: problem (read by component on screen; at run time ...; also
    // read by ...)", a note starting with "note: ".
    QString line() const;
};

// Checks a title folder against everything the library's components
// register in TitleManifest: the content database opens with the title
// password, the tables have their columns, every text and data id has a row,
// and the pictures, sounds, pages and media files exist (the pictures and
// sounds decode). Each problem is reported once, with every component that
// reads its subject; the fatal ones come first.
//
// Each screen (a Qt Designer .ui file) adds what its placed controls read
// with the properties it gives them. Without screens every control a host
// may place is checked once with its default properties.
class TitleChecker {
public:
    TitleChecker(QString appPath, QString password, QStringList screens = {});

    QList<TitleProblem> check() const;

private:
    QString appPath_;
    QString password_;
    QStringList screens_;
};

} // namespace kiv
