#pragma once

#include "../platform/KivExport.h"
#include <memory>

#include "../common/KivWindow.h"

namespace kiv {

class frmIndexPrivate;

class KIVDatabase;
class kivScrollbox;

// The index of a content area: a skinned pick list of its records, each at
// its level, with OK and cancel. The content browser fills it once and
// shows it whenever the user asks for the index; between showings it is
// hidden, not destroyed, so the list and its highlight persist.
//
// Its parts, for a host that reaches them by objectName (findChild):
// "scroll", the kivScrollbox of the entries; "Image_ok" and "Image_cancel",
// its kivButtons.
class KIV_EXPORT frmIndex : public KivWindow {
    Q_OBJECT
public:
    explicit frmIndex(QWidget* owner = nullptr);
    ~frmIndex() override;

    // Keep the title folder and load the skin (KivError when a picture of
    // it cannot be loaded). pDB is not used.
    void start(KIVDatabase& pDB, const QString& pApppath);
    // Append an entry to the list: a record's id as text, its title, its
    // level.
    void add(const QString& pKey, const QString& pName, quint8 byLevel);
    // Select the entry whose key (pKey set) or text equals pString as a
    // click would, so that it becomes the chosen one, and show the window
    // modally; returns when it hides. An entry matching nothing leaves the
    // list without highlight and the choice as it was. With noSelection the
    // list only shows the index: no highlight, no choosing.
    void showIndex(const QString& pString, bool pKey, bool noSelection);
    // Choose the list's first entry.
    void selectFirst();
    // The key chosen in the list (by a click, a double click, which closes
    // the window at once, or the pre-selection); "" after cancel.
    QString selected_item() const;

private:
    void chosen(const QString& pKey);

    friend class frmIndexPrivate;
    std::unique_ptr<frmIndexPrivate> const d;
};

} // namespace kiv
