#include "ControlPlugin.h"

#include <QIcon>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QXmlStreamWriter>

namespace kiv::designer {
namespace {

// The class name without its namespace: the name a new control gets on a form.
QString shortName(const QMetaObject& metaObject)
{
    return QString::fromLatin1(metaObject.className()).section(QStringLiteral("::"), -1);
}

// The text properties the control adds to QWidget's, which Designer shows.
QStringList designableTexts(const QMetaObject& metaObject)
{
    QStringList names;
    for (int i = QWidget::staticMetaObject.propertyCount(); i < metaObject.propertyCount(); ++i) {
        const QMetaProperty p = metaObject.property(i);
        if (p.isDesignable() && p.metaType().id() == QMetaType::QString)
            names.append(QString::fromLatin1(p.name()));
    }
    return names;
}

} // namespace

ControlPlugin::ControlPlugin(ControlDescription description) : description_(std::move(description)) {}

QString ControlPlugin::name() const
{
    return QString::fromLatin1(description_.metaObject->className());
}

QString ControlPlugin::group() const
{
    return QStringLiteral("KIVCommon2");
}

QString ControlPlugin::toolTip() const
{
    return description_.toolTip;
}

QString ControlPlugin::whatsThis() const
{
    return description_.toolTip;
}

QString ControlPlugin::includeFile() const
{
    return description_.header;
}

QIcon ControlPlugin::icon() const
{
    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(description_.face == DesignFace::Kind::Magenta ? QColor(Qt::magenta) : QColor(Qt::black));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 20, 20), 4, 4);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, shortName(*description_.metaObject).left(3));
    return QIcon(picture);
}

bool ControlPlugin::isContainer() const
{
    return false;
}

QWidget* ControlPlugin::createWidget(QWidget* parent)
{
    QWidget* control = description_.create(parent);
    if (inDesigner_)
        DesignFace::give(*control, description_.face, description_.caption);
    return control;
}

bool ControlPlugin::isInitialized() const
{
    return inDesigner_;
}

void ControlPlugin::initialize(QDesignerFormEditorInterface* core)
{
    inDesigner_ = core != nullptr;
}

QString ControlPlugin::domXml() const
{
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("ui"));
    w.writeAttribute(QStringLiteral("language"), QStringLiteral("c++"));
    w.writeStartElement(QStringLiteral("widget"));
    w.writeAttribute(QStringLiteral("class"), name());
    w.writeAttribute(QStringLiteral("name"), shortName(*description_.metaObject));
    w.writeStartElement(QStringLiteral("property"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("geometry"));
    w.writeStartElement(QStringLiteral("rect"));
    w.writeTextElement(QStringLiteral("x"), QStringLiteral("0"));
    w.writeTextElement(QStringLiteral("y"), QStringLiteral("0"));
    w.writeTextElement(QStringLiteral("width"), QString::number(description_.designSize.width()));
    w.writeTextElement(QStringLiteral("height"), QString::number(description_.designSize.height()));
    w.writeEndElement(); // rect
    w.writeEndElement(); // property
    w.writeEndElement(); // widget
    w.writeStartElement(QStringLiteral("customwidgets"));
    w.writeStartElement(QStringLiteral("customwidget"));
    w.writeTextElement(QStringLiteral("class"), name());
    w.writeStartElement(QStringLiteral("propertyspecifications"));
    for (const QString& text : designableTexts(*description_.metaObject)) {
        w.writeEmptyElement(QStringLiteral("stringpropertyspecification"));
        w.writeAttribute(QStringLiteral("name"), text);
        w.writeAttribute(QStringLiteral("notr"), QStringLiteral("true"));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("singleline"));
    }
    w.writeEndElement(); // propertyspecifications
    w.writeEndElement(); // customwidget
    w.writeEndElement(); // customwidgets
    w.writeEndElement(); // ui
    return xml;
}

} // namespace kiv::designer
