#include "ToolMessages.h"

#include <QtGlobal>

#include <cstdio>

namespace kiv::tools {
namespace {

QString& toolName()
{
    static QString name;
    return name;
}

void handleQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        ToolMessages::print(text);
}

} // namespace

void ToolMessages::install(const QString& tool)
{
    toolName() = tool;
    qInstallMessageHandler(handleQtMessage);
}

const QString& ToolMessages::tool()
{
    return toolName();
}

void ToolMessages::print(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(toolName()), qPrintable(text));
    std::fflush(stderr);
}

} // namespace kiv::tools
