#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <QObject>
#include <memory>
#include <vector>

namespace kiv::designer {

class ControlPlugin;

// The library's controls for Qt Designer: every widget of KIVCommon2 that a
// host places on its screens, in the widget box group "KIVCommon2".
class KivControls : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit KivControls(QObject* parent = nullptr);
    ~KivControls() override;

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    std::vector<std::unique_ptr<ControlPlugin>> controls_;
};

} // namespace kiv::designer
