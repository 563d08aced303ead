#include "ScreenFile.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace kiv {
namespace {

// The value of a <property> element: its first child, when it is of a kind
// a control's persisted properties use.
QVariant readValue(QXmlStreamReader& xml)
{
    QVariant value;
    if (!xml.readNextStartElement())
        return value; // an empty <property/>
    const QString kind = xml.name().toString();
    const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
    if (kind == QLatin1String("string") || kind == QLatin1String("cstring") || kind == QLatin1String("enum") ||
        kind == QLatin1String("set"))
        value = text;
    else if (kind == QLatin1String("number"))
        value = text.toLongLong();
    else if (kind == QLatin1String("double"))
        value = text.toDouble();
    else if (kind == QLatin1String("bool"))
        value = text == QLatin1String("true");
    xml.skipCurrentElement(); // the rest of the <property>
    return value;
}

// Deeper than any form Designer writes; a damaged file nested further is an
// error rather than a stack overflow.
constexpr int kDeepest = 200;

bool tooDeep(QXmlStreamReader& xml, int depth)
{
    if (depth > kDeepest)
        xml.raiseError(QStringLiteral("elements nested deeper than %1").arg(kDeepest));
    return depth > kDeepest;
}

void readChildren(QXmlStreamReader& xml, QList<PlacedControl>& controls, int depth);

// A <widget> element and everything inside it; its own properties are its
// direct <property> children.
void readWidget(QXmlStreamReader& xml, QList<PlacedControl>& controls, int depth)
{
    if (tooDeep(xml, depth))
        return;
    const qsizetype index = controls.size();
    controls.append({xml.attributes().value(QLatin1String("class")).toString(),
                     xml.attributes().value(QLatin1String("name")).toString(),
                     {}});
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("property")) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            const QVariant value = readValue(xml);
            if (value.isValid())
                controls[index].properties.insert(name, value);
        } else if (xml.name() == QLatin1String("widget")) {
            readWidget(xml, controls, depth + 1);
        } else {
            readChildren(xml, controls, depth + 1);
        }
    }
}

// Any other element: layouts, their items and the file's own sections hold
// widgets at any depth.
void readChildren(QXmlStreamReader& xml, QList<PlacedControl>& controls, int depth)
{
    if (tooDeep(xml, depth))
        return;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("widget"))
            readWidget(xml, controls, depth + 1);
        else
            readChildren(xml, controls, depth + 1);
    }
}

} // namespace

QString ScreenFile::name() const
{
    return QFileInfo(path).fileName();
}

ScreenFile ScreenFile::read(const QString& path)
{
    ScreenFile screen{path, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        screen.error = file.errorString();
        return screen;
    }
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("ui")) {
        screen.error = xml.hasError() ? xml.errorString() : QStringLiteral("not a Qt Designer form (no <ui> element)");
    } else {
        readChildren(xml, screen.controls, 0);
        if (xml.hasError())
            screen.error = xml.errorString();
    }
    if (!screen.error.isEmpty() && xml.hasError())
        screen.error += QStringLiteral(" at line %1").arg(xml.lineNumber());
    if (!screen.error.isEmpty())
        screen.controls.clear();
    return screen;
}

} // namespace kiv
