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

// The control's pictogram on a 22 x 22 picture.
void drawPictogram(QPainter& p, Pictogram pictogram)
{
    const QColor red(200, 30, 40);
    const QColor ink(40, 40, 40);
    const auto outline = [&p](const QColor& colour, qreal width = 1.5) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
    };
    const auto filled = [&p](const QColor& colour) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
    };
    const auto text = [&p](const QString& letters, int pixels, const QColor& colour, const QRectF& in) {
        QFont font = p.font();
        font.setPixelSize(pixels);
        font.setBold(true);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(in, Qt::AlignCenter, letters);
    };
    switch (pictogram) {
    case Pictogram::Button:
        filled(red);
        p.drawEllipse(QRectF(2, 2, 18, 18));
        filled(QColor(255, 255, 255, 120));
        p.drawEllipse(QRectF(6, 4, 9, 5));
        break;
    case Pictogram::List:
        outline(ink, 1);
        p.drawRect(QRectF(1.5, 2.5, 19, 17));
        for (int row = 0; row < 4; ++row)
            p.drawLine(QPointF(4, 6.5 + row * 3.5), QPointF(14, 6.5 + row * 3.5));
        filled(ink);
        p.drawRect(QRectF(16, 3, 4, 7));
        break;
    case Pictogram::NoEntry:
        filled(red);
        p.drawEllipse(QRectF(2, 2, 18, 18));
        filled(Qt::white);
        p.drawRect(QRectF(5, 9.5, 12, 3));
        break;
    case Pictogram::NoEntryCard:
        filled(red);
        p.drawRect(QRectF(2, 5, 18, 12));
        filled(Qt::white);
        p.drawRect(QRectF(5, 9.5, 12, 3));
        break;
    case Pictogram::Texts: text(QStringLiteral("Aa"), 12, ink, QRectF(0, 0, 22, 22)); break;
    case Pictogram::Sound:
        filled(ink);
        p.drawPolygon(QPolygonF({{3, 8}, {7, 8}, {12, 3}, {12, 19}, {7, 14}, {3, 14}}));
        outline(ink);
        p.drawArc(QRectF(10, 6, 8, 10), -60 * 16, 120 * 16);
        p.drawArc(QRectF(10, 3, 11, 16), -60 * 16, 120 * 16);
        break;
    case Pictogram::Video:
        filled(ink);
        p.drawRect(QRectF(1, 4, 20, 14));
        filled(Qt::white);
        p.drawPolygon(QPolygonF({{8, 7}, {15, 11}, {8, 15}}));
        break;
    case Pictogram::Picture:
        outline(ink);
        p.drawRect(QRectF(2, 4, 18, 14));
        filled(QColor(40, 130, 60));
        p.drawPolygon(QPolygonF({{3, 17}, {9, 9}, {13, 14}, {15, 12}, {19, 17}}));
        filled(QColor(230, 170, 30));
        p.drawEllipse(QRectF(14, 6, 4, 4));
        break;
    case Pictogram::Tour:
        filled(ink);
        p.drawPolygon(QPolygonF({{11, 1}, {15, 6}, {7, 6}}));
        p.drawPolygon(QPolygonF({{11, 21}, {15, 16}, {7, 16}}));
        p.drawPolygon(QPolygonF({{1, 11}, {6, 7}, {6, 15}}));
        p.drawPolygon(QPolygonF({{21, 11}, {16, 7}, {16, 15}}));
        break;
    case Pictogram::Info:
        filled(QColor(40, 90, 170));
        p.drawEllipse(QRectF(2, 2, 18, 18));
        text(QStringLiteral("i"), 13, Qt::white, QRectF(0, 0, 22, 22));
        break;
    case Pictogram::Pages:
        outline(ink, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 13, 19));
        for (int row = 0; row < 4; ++row)
            p.drawLine(QPointF(7, 6 + row * 3.5), QPointF(15, 6 + row * 3.5));
        break;
    case Pictogram::Question:
        filled(QColor(230, 170, 30));
        p.drawEllipse(QRectF(2, 2, 18, 18));
        text(QStringLiteral("?"), 14, ink, QRectF(0, 0, 22, 22));
        break;
    case Pictogram::Games:
        outline(ink, 1);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2.5, 2.5, 17, 17), 3, 3);
        filled(ink);
        for (const QPointF& pip : {QPointF(7, 7), QPointF(11, 11), QPointF(15, 15)})
            p.drawEllipse(pip, 1.8, 1.8);
        break;
    case Pictogram::Printer:
        filled(ink);
        p.drawRoundedRect(QRectF(1, 8, 20, 9), 2, 2);
        outline(ink, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 11, 7));
        p.drawRect(QRectF(5.5, 13.5, 11, 7));
        break;
    }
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
    drawPictogram(painter, description_.pictogram);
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
