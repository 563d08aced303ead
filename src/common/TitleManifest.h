#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace kiv {

// One thing a component of the library reads from a title folder.
struct TitleRequirement {
    enum class Kind {
        Table,   // a table of the content database with the listed columns
        Text,    // a row of `strings`
        Data,    // a row of `data`
        Picture, // a picture file under the title folder that must decode
        Sound,   // a sound file under the title folder that must decode
        File,    // any other file under the title folder
    };
    Kind kind;
    QString name;        // table name, id, or title-relative path ("data3\b\c12_b2_up.kiv")
    QStringList columns; // for tables
    QString component;   // who reads it
    QString whenMissing; // what the library does at run time without it
};

// The list of everything the library's components read from a title. Each
// component adds its own entries where it is defined, with a static
// TitleManifest::Entries object, so the list cannot drift from the code.
// The title checker and the sample title generator both read it.
class TitleManifest {
public:
    static const QList<TitleRequirement>& all();
    static QList<TitleRequirement> ofKind(TitleRequirement::Kind kind);

    struct Entries {
        Entries(std::initializer_list<TitleRequirement> requirements);
        // For a component that makes its list from a table of its own.
        explicit Entries(const QList<TitleRequirement>& requirements);
    };

private:
    static QList<TitleRequirement>& list();
};

} // namespace kiv
