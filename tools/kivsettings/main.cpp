// kivsettings: read and change the settings store of KIVCommon2 titles.
#include "ToolCommandLine.h"
#include "ToolMessages.h"

#include "common/kivRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/file/SettingsFile.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

using namespace kiv;
using kiv::tools::ToolCommandLine;
using kiv::tools::ToolMessages;

namespace {

const char* const kUsage = R"(Usage: kivsettings (--machine | --user) COMMAND ...
       kivsettings known
       kivsettings --help | --version

Reads and changes the settings of KIVCommon2 titles, the same store the
library reads.

Commands:
  get KEY NAME              print the value (exit 1 when it does not exist)
  set KEY NAME TEXT         store a text value (exit 3, saying why, when it
                            could not be stored)
  set-number KEY NAME N     store a 32-bit number (read back as decimal text)
  delete KEY NAME           remove a value (exit 1 when it did not exist)
  list [KEY]                print every value at or below KEY as
                            KEY<TAB>NAME<TAB>text|number<TAB>VALUE
                            (the content password shows as (hidden);
                            read it with get)
  where                     print the files this root is read from and written to

get and list say on stderr which file of the root could not be read (it
is no settings file, cannot be read, or is another user's file too large
to read) and then exit 4, after printing what the other files hold.

"kivsettings known" prints the settings the library uses, with their roots.
--machine or --user may come before or after the command; "--" ends the
options (for a value that starts with "-").

KEY is a backslash-separated key path, for example "Software\Orvane Darive".
Key paths and names match without regard to case.

Locations: KIV_USER_SETTINGS names the user root's file, else
$XDG_CONFIG_HOME/KIVCommon2/user-settings.json. KIV_MACHINE_SETTINGS names
one file for the machine root; otherwise the machine root is the folder
shared by the machine's users, $KIV_MACHINE_SETTINGS_DIR, else
/var/lib/KIVCommon2 (each user writes a file of their own there and reads
everyone's, the latest write of a value winning), falling back to
$XDG_STATE_HOME/KIVCommon2/machine-settings.json when this user cannot
write there. "where" prints the files in use.
Values are printed exactly as stored, so a value with a line break prints
over several lines.
)";

// The exit status of a write: 0, or 3 with the reason it was not stored.
int written(const SettingsWriteResult& result)
{
    if (result)
        return 0;
    ToolMessages::print(result.failure->description());
    return 3;
}

// The exit status of a read that gave `status`: 4 when a file of the root
// could not be read, each such file named with the reason.
int read(const SettingsFile& store, int status)
{
    const QStringList problems = store.problems();
    for (const QString& problem : problems)
        ToolMessages::print(problem);
    return problems.isEmpty() ? status : 4;
}

int known()
{
    QTextStream out(stdout);
    for (const SettingDefinition& s : SettingsTable()) {
        out << (s.machineRoot ? "--machine " : "--user    ") << (s.globalKey ? "global " : "title  ") << s.name
            << "\n    " << s.meaning << '\n';
    }
    out << "\ntitle = the title's key (its data value registrypath); global = " << kGlobalKey
        << "\n# = a number appended to the name (GuideJump3)\n";
    return 0;
}

// The number of arguments each command takes after its name, as its usage
// tells it.
struct Command {
    const char* name;
    int least;
    int most;
    const char* arguments;
};
constexpr Command kCommands[] = {
    {"get", 2, 2, "KEY NAME"},    {"set", 3, 3, "KEY NAME TEXT"}, {"set-number", 3, 3, "KEY NAME N"},
    {"delete", 2, 2, "KEY NAME"}, {"list", 0, 1, "[KEY]"},        {"where", 0, 0, "no arguments"},
};

int run(SettingsRoot root, const QString& command, const QStringList& args)
{
    SettingsFile store(root);
    QTextStream out(stdout);
    if (command == QLatin1String("get")) {
        const auto value = store.read(args[0], args[1]);
        if (value)
            out << *value << Qt::endl;
        out.flush();
        return read(store, value ? 0 : 1);
    }
    if (command == QLatin1String("set"))
        return written(store.writeText(args[0], args[1], args[2]));
    if (command == QLatin1String("set-number")) {
        bool ok = false;
        const qint32 number = args[2].toInt(&ok);
        if (!ok)
            return ToolCommandLine::wrongArguments(QStringLiteral("not a 32-bit number: %1").arg(args[2]));
        return written(store.writeNumber(args[0], args[1], number));
    }
    if (command == QLatin1String("delete"))
        return store.remove(args[0], args[1]) ? 0 : 1;
    if (command == QLatin1String("list")) {
        for (const SettingEntry& e : store.list(args.value(0))) {
            const bool secret = e.name.compare(kContentPasswordName, Qt::CaseInsensitive) == 0;
            out << e.keyPath << '\t' << e.name << '\t' << (e.isNumber ? "number" : "text") << '\t'
                << (secret ? QStringLiteral("(hidden)") : e.text) << '\n';
        }
        out.flush();
        return read(store, 0);
    }
    out << "write: " << store.writeLocation() << '\n';
    for (const QString& file : store.readLocations())
        out << "read:  " << file << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ToolMessages::install(QStringLiteral("kivsettings"));
    ToolCommandLine commandLine(kUsage, {{QStringLiteral("--machine"), false}, {QStringLiteral("--user"), false}});
    if (const auto status = commandLine.parse(argc, argv))
        return *status;
    QStringList args = commandLine.arguments();
    if (args.isEmpty())
        return ToolCommandLine::wrongArguments(QStringLiteral("missing COMMAND"));
    const QString command = args.takeFirst();
    const bool machine = commandLine.isSet(QStringLiteral("--machine"));
    const bool user = commandLine.isSet(QStringLiteral("--user"));
    if (command == QLatin1String("known")) {
        if (!args.isEmpty())
            return ToolCommandLine::wrongArguments(QStringLiteral("'known' takes no arguments"));
        return known();
    }
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const Command& c) { return command == QLatin1String(c.name); });
    if (it == std::end(kCommands))
        return ToolCommandLine::wrongArguments(QStringLiteral("unknown command '%1'").arg(command));
    if (args.size() < it->least || args.size() > it->most)
        return ToolCommandLine::wrongArguments(
            QStringLiteral("'%1' takes %2").arg(command, QLatin1String(it->arguments)));
    if (machine == user)
        return ToolCommandLine::wrongArguments(machine ? QStringLiteral("--machine and --user: give one of them")
                                                       : QStringLiteral("missing --machine or --user"));
    QCoreApplication app(argc, argv);
    return run(machine ? SettingsRoot::Machine : SettingsRoot::User, command, args);
}
