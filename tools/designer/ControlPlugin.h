#pragma once

#include "DesignFace.h"

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QSize>
#include <functional>

namespace kiv::designer {

// The picture of a control in Designer's widget box: each control its own.
enum class Pictogram {
    Button,      // a round button
    List,        // lines beside a scroll bar
    NoEntry,     // a round no-entry sign
    NoEntryCard, // a square one
    Texts,       // "Aa"
    Sound,       // a loudspeaker
    Video,       // a film frame with a play sign
    Picture,     // a landscape in a frame
    Tour,        // arrows to four sides
    Info,        // an "i" in a circle
    Pages,       // a page of text
    Question,    // a question mark in a circle
    Games,       // a die
    Printer,     // a printer
};

// What Qt Designer needs to know of one control of the library.
struct ControlDescription {
    const QMetaObject* metaObject; // the control's class
    QString header;                // as a host includes it: "KIVCommon2/common/kivButton.h"
    QString toolTip;
    QSize designSize; // its size when dropped on a form
    DesignFace::Kind face;
    QString caption; // the Caption face's text
    Pictogram pictogram;
    std::function<QWidget*(QWidget*)> create;
};

// One control in Designer's widget box. Its properties are the control's
// own designable Q_PROPERTYs, shown with the values a new control has; the
// texts among them are file names, table names and the like, never
// translated. Forms made with it name the control by its full class name
// ("kiv::kivButton") and its public header, so uic's code and QUiLoader make
// the same control a host would make.
class ControlPlugin : public QDesignerCustomWidgetInterface {
public:
    explicit ControlPlugin(ControlDescription description);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    // Only Designer itself initializes its plugins: a control made after
    // this gets its design-time face; one made for QUiLoader does not.
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    ControlDescription description_;
    bool inDesigner_ = false;
};

} // namespace kiv::designer
