#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct QMetaObject;

namespace kiv {

class Database;
class PropertyBag;
struct PersistedProperty;

// One thing a component of the library reads from a title folder.
struct TitleRequirement {
    enum class Kind {
        Table,   // a table of the content database with the listed columns
        Text,    // a row of `strings`
        Data,    // a row of `data`
        Picture, // a picture file under the title folder that must decode
        Sound,   // a sound file under the title folder that must decode
        File,    // any other file under the title folder
        Media,   // a file of a media folder (`folder`): on the hard disk, or on the title's disc
                 // when `cdlocations` places the folder there
    };
    Kind kind;
    QString name;        // table name, id, or title-relative path ("data3\b\c12_b2_up.kiv")
    QStringList columns; // for tables
    QString component;   // who reads it
    QString whenMissing; // what the library does at run time without it
    QString screen{};    // where that shows: a window of the library, "every screen", or a host's screen
    QString folder{};    // for media: the folder, as `cdlocations` names it ("3\v")
};

// What one control placed on a host's screen reads. `properties` holds the
// screen's values under the names its .ui file gives them, the controls'
// Q_PROPERTY names (a property the screen leaves out reads as its default);
// `database` is the title's content database, or nullptr when it does not
// open. The caller fills in every requirement's component and screen.
using PlacedRequirements = std::function<QList<TitleRequirement>(const PropertyBag& properties, Database* database)>;

// A control that a host places on its screens, whose reads depend on its
// persisted properties as the screen sets them and on the rows of the
// title's content database.
struct PlacedControlManifest {
    QString className; // the control's class, as a screen's .ui file names it ("kiv::videoNav")
    PlacedRequirements requirements;
};

// The list of everything the library's components read from a title. Each
// component defines its entries beside its code, as a function of
// kiv::manifests (declared in its layer's Manifests.h), so the list cannot
// drift from the code; the library lists them all in one place
// (library/TitleManifests.cpp). The title checker and the sample title
// generator both read it.
class TitleManifest {
public:
    // The entries that do not depend on a host's screens.
    static const QList<TitleRequirement>& all();
    static QList<TitleRequirement> ofKind(TitleRequirement::Kind kind);
    static const QList<PlacedControlManifest>& placedControls();

    // Requirements that all fail on one screen (`screen`: the window of the
    // library that shows them, or "every screen").
    struct Entries {
        Entries(const QString& screen, const QList<TitleRequirement>& requirements);
        QList<TitleRequirement> requirements;
    };
    // Every control a host may place has one, so that a screen naming a
    // class the library lacks is told apart from one that reads nothing.
    struct PlacedEntries {
        PlacedEntries(const QMetaObject& control, PlacedRequirements requirements);
        // A control that reads nothing from the title folder by itself: what
        // it shows comes from its host's calls.
        explicit PlacedEntries(const QMetaObject& control);
        PlacedControlManifest control;
    };

    // Adds entries to the list for the rest of the process, for a program
    // that reads more than the library's components (the checker's tests).
    static void add(const Entries& entries);

private:
    static QList<TitleRequirement>& list();
    static QList<PlacedControlManifest>& placed();
};

// Every component's entries, listed by the library's wiring.
struct LibraryManifest {
    QList<const TitleManifest::Entries*> entries;
    QList<const TitleManifest::PlacedEntries*> placed;
};
const LibraryManifest& libraryManifest();

// The text of the persisted property whose Q_PROPERTY is `name`, as a
// screen sets it in `properties`, or the property's default.
QString PlacedText(const PropertyBag& properties, const QList<PersistedProperty>& persisted, const char* name);

} // namespace kiv
