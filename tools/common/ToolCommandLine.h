#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kiv::tools {

// The command line of a tool: the options it knows, given in any order
// before, between or after the other arguments ("--name", "--name=value" or
// "--name value" for an option that takes a value; "--" ends the options,
// and an argument such as "-5" is a number, not an option), plus --help
// (also -h) and --version (also -V), which every tool has. A long option
// may be shortened to any beginning that no other option shares
// ("--skip" for "--skip-untranslatable").
//
// Wrong arguments are told in one line naming what was wrong, followed by
// "Try '<tool> --help'." instead of the whole usage, and exit status 2.
class ToolCommandLine {
public:
    struct Option {
        QString name; // with its dashes: "--skip-untranslatable"
        bool takesValue = false;
    };

    // `usage` is what --help prints. The tool's name is the one given to
    // ToolMessages::install.
    ToolCommandLine(const char* usage, QList<Option> options);

    // Reads the arguments after the program's name. Returns the exit status
    // when the program ends here: 0 after printing the usage or the
    // version, 2 after telling what was wrong.
    std::optional<int> parse(const QStringList& arguments);

    // Reads the program's own arguments, before any application object
    // exists.
    std::optional<int> parse(int argc, char** argv);

    bool isSet(const QString& option) const { return values_.contains(option); }
    QString value(const QString& option) const { return values_.value(option); }
    const QStringList& arguments() const { return arguments_; }

    // Tells what was wrong with the arguments and returns 2, the exit
    // status of wrong arguments.
    static int wrongArguments(const QString& what);

private:
    // The option a name stands for, or why none does.
    const Option* find(const QString& name, QString& wrong) const;

    const char* usage_;
    QList<Option> options_;
    QHash<QString, QString> values_;
    QStringList arguments_;
};

} // namespace kiv::tools
