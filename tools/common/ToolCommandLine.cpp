#include "ToolCommandLine.h"

#include "ToolMessages.h"

#include <cstdio>

namespace kiv::tools {
namespace {

const QString kHelp = QStringLiteral("--help");
const QString kVersion = QStringLiteral("--version");

// "-", "-5" and "-0.5" are values, not options.
bool isOption(const QString& argument)
{
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-')) && !argument[1].isDigit() &&
           argument[1] != QLatin1Char('.');
}

} // namespace

ToolCommandLine::ToolCommandLine(const char* usage, QList<Option> options) : usage_(usage), options_(std::move(options))
{
    options_.append({kHelp, false});
    options_.append({kVersion, false});
}

std::optional<int> ToolCommandLine::parse(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return parse(arguments);
}

std::optional<int> ToolCommandLine::parse(const QStringList& arguments)
{
    values_.clear();
    arguments_.clear();
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !isOption(argument)) {
            arguments_.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString given = argument == QLatin1String("-h")   ? kHelp
                              : argument == QLatin1String("-V") ? kVersion
                                                                : argument.left(equals);
        QString wrong;
        const Option* option = find(given, wrong);
        if (!option)
            return wrongArguments(wrong);
        const QString& name = option->name;
        QString value;
        if (!option->takesValue && equals >= 0)
            return wrongArguments(QStringLiteral("option '%1' takes no value").arg(name));
        if (option->takesValue) {
            if (equals >= 0)
                value = argument.mid(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return wrongArguments(QStringLiteral("option '%1' needs a value").arg(name));
        }
        values_.insert(name, value);
    }
    if (isSet(kHelp)) {
        std::fputs(usage_, stdout);
        return 0;
    }
    if (isSet(kVersion)) {
        std::printf("%s (KIVCommon2) %s\n", qPrintable(ToolMessages::tool()), KIV_VERSION);
        return 0;
    }
    return std::nullopt;
}

int ToolCommandLine::wrongArguments(const QString& what)
{
    ToolMessages::print(what);
    std::fprintf(stderr, "Try '%s --help'.\n", qPrintable(ToolMessages::tool()));
    return 2;
}

const ToolCommandLine::Option* ToolCommandLine::find(const QString& name, QString& wrong) const
{
    QList<const Option*> beginning;
    for (const Option& o : options_) {
        if (o.name == name)
            return &o;
        if (name.startsWith(QLatin1String("--")) && name.size() > 2 && o.name.startsWith(name))
            beginning.append(&o);
    }
    if (beginning.size() == 1)
        return beginning.front();
    if (beginning.isEmpty()) {
        wrong = QStringLiteral("unknown option '%1'").arg(name);
    } else {
        QStringList names;
        for (const Option* o : beginning)
            names.append(o->name);
        wrong = QStringLiteral("option '%1' is ambiguous: %2").arg(name, names.join(QStringLiteral(", ")));
    }
    return nullptr;
}

} // namespace kiv::tools
