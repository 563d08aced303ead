// kivsettings: read and change the settings store of KIVCommon2 titles.
#include "common/kivRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/file/SettingsFile.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace kiv;

namespace {

const char* const kUsage = R"(Usage: kivsettings (--machine | --user) COMMAND ...
       kivsettings known

Reads and changes the settings of KIVCommon2 titles, the same store the
library reads.

Commands:
  get KEY NAME              print the value (exit 1 when it does not exist)
  set KEY NAME TEXT         store a text value
  set-number KEY NAME N     store a 32-bit number (read back as decimal text)
  delete KEY NAME           remove a value (exit 1 when it did not exist)
  list [KEY]                print every value at or below KEY as
                            KEY<TAB>NAME<TAB>text|number<TAB>VALUE
                            (the content password shows as (hidden);
                            read it with get)
  where                     print the files this root is read from and written to

"kivsettings known" prints the settings the library uses, with their roots.

KEY is a backslash-separated key path, for example "Software\Orvane Darive".
Key paths and names match without regard to case.

Locations: KIV_USER_SETTINGS and KIV_MACHINE_SETTINGS name the files of the
two roots; otherwise $XDG_CONFIG_HOME/KIVCommon2/user-settings.json and
/var/lib/KIVCommon2/machine-settings.json (falling back to
$XDG_STATE_HOME/KIVCommon2/ when that folder is not writable).
Values are printed exactly as stored, so a value with a line break prints
over several lines.
)";

int usage(int code)
{
    std::fputs(kUsage, code == 0 ? stdout : stderr);
    return code;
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h")))
        return usage(args.isEmpty() ? 2 : 0);
    if (args == QStringList{QStringLiteral("known")})
        return known();

    const QString rootArg = args.takeFirst();
    SettingsRoot root;
    if (rootArg == QLatin1String("--machine"))
        root = SettingsRoot::Machine;
    else if (rootArg == QLatin1String("--user"))
        root = SettingsRoot::User;
    else
        return usage(2);
    if (args.isEmpty())
        return usage(2);

    SettingsFile store(root);
    QTextStream out(stdout);
    const QString command = args.takeFirst();
    if (command == QLatin1String("get") && args.size() == 2) {
        const auto value = store.read(args[0], args[1]);
        if (!value)
            return 1;
        out << *value << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("set") && args.size() == 3)
        return store.writeText(args[0], args[1], args[2]) ? 0 : 3;
    if (command == QLatin1String("set-number") && args.size() == 3) {
        bool ok = false;
        const qint32 number = args[2].toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "kivsettings: not a 32-bit number: %s\n", qPrintable(args[2]));
            return 2;
        }
        return store.writeNumber(args[0], args[1], number) ? 0 : 3;
    }
    if (command == QLatin1String("delete") && args.size() == 2)
        return store.remove(args[0], args[1]) ? 0 : 1;
    if (command == QLatin1String("list") && args.size() <= 1) {
        for (const SettingEntry& e : store.list(args.value(0))) {
            const bool secret = e.name.compare(kContentPasswordName, Qt::CaseInsensitive) == 0;
            out << e.keyPath << '\t' << e.name << '\t' << (e.isNumber ? "number" : "text") << '\t'
                << (secret ? QStringLiteral("(hidden)") : e.text) << '\n';
        }
        return 0;
    }
    if (command == QLatin1String("where") && args.isEmpty()) {
        out << "write: " << store.writeLocation() << '\n';
        for (const QString& file : store.readLocations())
            out << "read:  " << file << '\n';
        return 0;
    }
    return usage(2);
}
