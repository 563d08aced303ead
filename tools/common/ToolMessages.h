#pragma once

#include <QString>

namespace kiv::tools {

// Everything a tool prints on stderr starts with the tool's name, so a
// line in a log or a build says who wrote it.
class ToolMessages {
public:
    // Names the tool and takes over Qt's messages: its debug, info and
    // warning chatter (such as a missing runtime folder on a headless run)
    // is dropped, as nothing in the tools asks for it; critical and fatal
    // messages are printed with the tool's name.
    static void install(const QString& tool);

    static const QString& tool();

    // Prints "<tool>: <text>" on stderr.
    static void print(const QString& text);
};

} // namespace kiv::tools
