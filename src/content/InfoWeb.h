#pragma once

#include "../platform/KivExport.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace kiv {

class InfoWebPrivate;

class PropertyBag;

// The information page control: shows the title's information page
// (sWebPage, "help\info.htm" unless the host says otherwise) in the
// information window. On the host's screen it is only its caption.
class KIV_EXPORT InfoWeb : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString sWebPage READ sWebPage WRITE setSWebPage NOTIFY propertyChanged)
public:
    explicit InfoWeb(QWidget* parent = nullptr);
    ~InfoWeb() override;

    // Whether the title in `pApppath` has the page, so that a host can hide
    // its button when it has not.
    bool pageExists(const QString& pApppath) const;
    // Show the page modally in the information window; returns when the
    // user has closed it. Nothing happens when the page does not exist.
    // KivError when a skin picture cannot be loaded.
    void showInfo(const QString& pApppath);

    // The page, relative to the title folder.
    QString sWebPage() const;
    void setSWebPage(const QString& page);

    // Persisted properties, by their names in the host's screen definition.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

signals:
    // A persisted property changed, so that the host saves its screen.
    void propertyChanged(const QString& name);

private:
    friend class InfoWebPrivate;
    std::unique_ptr<InfoWebPrivate> const d;
};

} // namespace kiv
